// TChartAxis: label texts and the label phase of a drawing (which values get a label, where
// it goes, how it is drawn), the widest-label measure. The label phase also fills the tick
// array from which ticks and grid lines are drawn.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/ChartValueList.h"
#include "chart/engine/series/HandlerWatch.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/SysMath.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// Lines of a label: the separators, plus one when text follows the last one.
int CountLines(const String& Text) {
    // An empty text has no lines and so no height; after splitting, a trailing separator leaves an
    // empty last piece that is not counted, so text, separator, text gives 2 and text, separator
    // gives 1.
    if (Text.isEmpty()) return 0;
    const QStringList lines = TeeSplitLines(Text);
    return int(lines.size()) - (lines.last().isEmpty() ? 1 : 0);
}

// Restores a chart's OnGetAxisLabel on every exit of a measure that detaches it, unless a handler
// freed the chart meanwhile.
class TDetachLabelEvent {
public:
    // Clears the chart's label handler for the life of this object, so that texts measured
    // meanwhile are not passed through it; the watch covers the chart alone.
    explicit TDetachLabelEvent(TCustomAxisPanel* Chart)
        : FChart(Chart), FOld(Chart->OnGetAxisLabel), FWatch({Chart}) {
        FChart->OnGetAxisLabel = TAxisOnGetLabel();
    }
    // Restoring in the destructor puts the handler back on a normal return and also when an
    // exception leaves the measure; a chart freed meanwhile is not written to.
    ~TDetachLabelEvent() {
        if (FWatch.AllThere()) FChart->OnGetAxisLabel = FOld;
    }
    // A copy would restore the same saved handler a second time.
    TDetachLabelEvent(const TDetachLabelEvent&) = delete;
    TDetachLabelEvent& operator=(const TDetachLabelEvent&) = delete;

private:
    TCustomAxisPanel* FChart;
    TAxisOnGetLabel FOld;
    THandlerWatch FWatch;
};
} // namespace

// The chart's label handler, which may free the chart, this axis or the series it is asked about:
// the path that asked then ends.
void TChartAxis::GetAxisLabel(TChartSeries* Series, int ValueIndex, String& Text) {
    TCustomAxisPanel* chart = FParentChart;
    // The watch list names the axis, the chart and the series, each of which the handler may free;
    // the chart is read into a local first, so the call does not read FParentChart.
    chart->OnGetAxisLabel.FireOrStop({this, chart, Series}, this, Series, ValueIndex, Text);
}

String TChartAxis::LabelValue(double Value) {
    String result;
    // A date-time axis with no format of its own takes one chosen from the range, so the text
    // depends on IRange as well as on Value.
    if (IAxisDateTime) {
        const String format = FDateTimeFormat.isEmpty() ? DateTimeDefaultFormat(IRange) : FDateTimeFormat;
        result = FormatDateTime(format, Value);
    } else {
        result = FormatFloat(FAxisValuesFormat, Value);
    }
    // The handler gets no series and index -1, since this text is for a value, not a point; it
    // runs before the split below, so spaces it writes also become line breaks.
    if (FParentChart && FParentChart->OnGetAxisLabel) GetAxisLabel(nullptr, -1, result);
    // With multi-line labels each space starts a new line: "12 kg" becomes two lines, and
    // MultiLineTextWidth and CountLines then measure it as two.
    if (FLabelsMultiLine) result.replace(QChar(u' '), QChar(TeeLineSeparator));
    return result;
}

TAxisLabelStyle TChartAxis::CalcLabelStyle() {
    return FLabelStyle == talAuto ? InternalCalcLabelStyle() : FLabelStyle;
}

TAxisLabelStyle TChartAxis::InternalCalcLabelStyle() {
    TAxisLabelStyle result = talNone;
    if (!FParentChart) return result;
    // Any active series on this axis makes the style talValue; the first such series with no Z
    // values, whose labels run along this axis (a Y-mandatory series on a horizontal axis, or the
    // reverse) and which has a non-empty label, returns talText at once. With no such series the
    // result stays talNone and DrawAxisLabels draws nothing.
    for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
        TChartSeries* s = FParentChart->GetSeries(i);
        if (!s->Active() || !s->AssociatedToAxis(this)) continue;
        result = talValue;
        const bool otherAxis = FHorizontal ? s->YMandatory() : !s->YMandatory();
        if (!s->HasZValues() && otherAxis) {
            for (int k = 0; k < s->Labels()->Count(); ++k)
                if (!s->Labels()->Label(k).isEmpty()) return talText;
        }
    }
    return result;
}

int TChartAxis::DepthAxisAlign() {
    return FOtherSide ? TA_LEFT : TA_RIGHT;
}

// The depth axis sits at its z offset below the top of the chart rectangle, or above the bottom on
// the other side.
int TChartAxis::DepthAxisPos() {
    if (!FParentChart) return 0;
    return FOtherSide ? FParentChart->ChartRect.Bottom - CalcZPos()
                      : FParentChart->ChartRect.Top + CalcZPos();
}

// ---- the label phase -------------------------------------------------------------------------------

void TChartAxis::DrawLabelAt(int p, const String& Text, TAxisItem* Item, double Value) {
    TCanvas3D* canvas = FParentChart->Canvas();
    // With FTickOnLabelsOnly the tick is recorded here, for drawn labels only; callers record it
    // only when that flag is off, so each position enters Tick once.
    if (FTickOnLabelsOnly) Tick.push_back(p);
    // A given item supplies its own font; an automatic label keeps the canvas font and the item
    // recorded for it becomes its format; a custom list without an item uses the list's format
    // font.
    if (Item) {
        canvas->AssignFont(Item->Font());
    } else if (FItems->Auto()) {
        // Record the automatic label; the list stays automatic.
        Item = FItems->Add(Value, Text);
        FItems->SetAuto(true);
    } else {
        canvas->AssignFont(FItems->Format()->Font());
    }
    // Clear brush and transparent background mode, so the text is drawn without a filled box
    // behind it.
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    TTeeCustomShape* format = Item;
    // On the depth axis the label's position along the axis is passed as its z, with y at
    // DepthAxisPos; in a front (360) or orthogonal view it is moved by half a font height.
    if (IDepthAxis) {
        canvas->SetTextAlign(DepthAxisAlign());
        TView3DOptions* view = FParentChart->View3DOptions();
        if (view->Rotation() == 360 || view->Orthogonal()) p += canvas->FontHeight() / 2;
        const int w = canvas->TextWidth(QStringLiteral("W"));
        // Off the other side the label column is moved left by half a W plus 2 pixels.
        const int x = FOtherSide ? FPosLabels : FPosLabels - w / 2 - 2;
        DrawAxisLabel(x, DepthAxisPos(), FLabelsAngle, Text, format, p);
        return;
    }
    int cross = FPosLabels;
    // Alternate labels go on two rows: every second label is shifted by a font height on a
    // horizontal axis or by the widest label on a vertical one, the sign set by the side. Because
    // DrawAxisLabels starts FAlternateRow at FHorizontal, the first label of a horizontal axis
    // stays put and the first of a vertical axis moves.
    if (FLabelsAlternate) {
        if (!FAlternateRow) {
            if (FHorizontal)
                cross += FOtherSide ? -canvas->FontHeight() : canvas->FontHeight();
            else
                cross += FOtherSide ? MaxLabelsWidth() : -MaxLabelsWidth();
        }
        FAlternateRow = !FAlternateRow;
    }
    if (FHorizontal)
        DrawAxisLabel(p, cross, FLabelsAngle, Text, format, 0);
    else
        DrawAxisLabel(cross, p, FLabelsAngle, Text, format, 0);
}

void TChartAxis::DrawAxisLabels() {
    // Tick is emptied before any early return, so an axis that draws no labels leaves no stale
    // ticks; ticks and grid lines come from what this pass records.
    Tick.clear();
    FAlternateRow = FHorizontal;
    if (!FParentChart || !FParentChart->Canvas()) return;
    // A custom item list is drawn as given; otherwise the automatic items are rebuilt on each pass
    // by DrawLabelAt.
    if (!FItems->Auto()) {
        DrawCustomLabels();
        return;
    }
    FItems->Clear();
    FItems->SetAuto(true);
    const TAxisLabelStyle style = CalcLabelStyle();
    if (style == talNone) return;
    // The label font is set before CalcIncrement, because the increment comes from measuring label
    // texts on the canvas.
    FParentChart->Canvas()->AssignFont(FItems->Format()->Font());
    const double increment = CalcIncrement();
    TDateTimeStep step = dtNone;
    // With exact date-time steps, the desired increment picks a calendar step, which is then
    // raised one step at a time until its length is at least the computed increment, stopping at
    // one year.
    if (IAxisDateTime && FExactDateTime && FDesiredIncrement != 0) {
        step = FindDateTimeStep(FDesiredIncrement);
        if (step != dtNone)
            while (step < dtOneYear && increment > DateTimeStep[step])
                step = TDateTimeStep(step + 1);
    }
    // Calendar steps from half a month to a year let drawing go on even when the increment is not
    // positive.
    const bool calendar = step >= dtHalfMonth && step <= dtOneYear;
    if (!((increment > 0 || calendar) && IMaximum >= IMinimum)) return;
    switch (style) {
    case talValue:
        // A next-label handler that supplies at least one value replaces the normal labels; if it
        // stops on its first call, the ordinary labels are drawn.
        if (FParentChart->OnGetNextAxisLabel && DrawEventLabels()) break;
        // Powers of the base are used only when no increment is requested; a desired increment on
        // a log axis gives evenly stepped labels.
        if (FLogarithmic && FDesiredIncrement == 0)
            DrawLogLabels();
        else
            DrawValueLabels(increment, step);
        break;
    case talMark:
        DrawSeriesLabels(style);
        break;
    case talText:
        if (IDepthAxis)
            DrawDepthLabels();
        else
            DrawSeriesLabels(style);
        break;
    default:
        break;
    }
}

namespace {
// A label value within rounding of 0 is 0, so that no "-0" label appears and a rounding
// error does not move the label off zero.
double SnapToZero(double Value, double Tolerance) {
    return std::fabs(Value) <= Tolerance ? 0.0 : Value;
}
} // namespace

void TChartAxis::DrawValueLabels(double Increment, TDateTimeStep Step) {
    const double d = Increment;
    if (!(d > 0) && Step == dtNone) return;
    // More than 10000 steps across the range, or a NaN ratio, draws nothing.
    if (d > 0 && !(std::fabs(IRange / d) < 10000)) return;
    if (!std::isfinite(IMinimum) || !std::isfinite(IMaximum)) return;

    // A label strictly inside the axis ends, or anywhere with FLabelsOnAxis, gets a tick (unless
    // DrawLabelAt records it) and, when labels are shown, its text.
    auto label = [&](double v) {
        const int p = CalcPosValue(v);
        if (FLabelsOnAxis || (p > IStartPos && p < IEndPos)) {
            if (!FTickOnLabelsOnly) Tick.push_back(p);
            if (Labels()) DrawLabelAt(p, LabelValue(v), nullptr, v);
        }
    };
    const bool dateSteps = IAxisDateTime && Step != dtNone;
    auto stepDown = [&](double v) {
        IncDecDateTime(false, v, d, Step);
        return v;
    };

    double t;
    // The first candidate is the top value: a calendar-rounded maximum, the maximum itself when
    // rounding is off or the range prints as one number, or else the largest multiple of the step
    // not above it, e.g. maximum 7.3 and step 2 give 3 × 2 = 6.
    if (IAxisDateTime && FExactDateTime && Step >= dtOneDay && Step <= dtOneYear)
        t = TeeRoundDate(IMaximum, Step);
    else if (FloatToStr(IMinimum) == FloatToStr(IMaximum) || !FRoundFirstLabel)
        t = IMaximum;
    else {
        // A quotient within rounding of a whole number is that number: 2 / 0.1 is 20, not
        // 19.999..., so that the top label is not lost.
        double q = IMaximum / d;
        const double whole = std::round(q);
        if (std::fabs(q - whole) <= 1e-9 * std::max(1.0, std::fabs(q))) q = whole;
        t = std::trunc(q) * d;
    }
    // Rounding slack: a billionth of the step, or of the range when the step is larger.
    const double tolerance = std::min(std::fabs(d), std::fabs(IRange)) * 1e-9;
    // Date steps get no slack, since a rounded date may lie past the maximum; the loop walks down
    // one step at a time, at most 10000 times, until the candidate is at or below it.
    const double above = dateSteps ? 0 : tolerance;
    for (int guard = 0; t > IMaximum + above && guard < 10000; ++guard)
        t = dateSteps ? stepDown(t) : t - d;

    // A zero range gets a single label.
    if (IRangeZero) {
        label(t);
        return;
    }
    if (OnCalcMaxLabel) {
        double value = t;
        bool stop = false;
        OnCalcMaxLabel.FireOrStop({this, FParentChart}, this, -1, value, stop);
        value = t + value;
        OnCalcMaxLabel.FireOrStop({this, FParentChart}, this, -1, value, stop);
        t = t + value;
    }
    // When the range is near zero or one step leaves the printed value unchanged, e.g. t 1 and
    // step 1e-20, every label would repeat one text, so only one is drawn.
    if (std::fabs(IMaximum - IMinimum) < 1e-10 || FloatToStr(t) == FloatToStr(t - d)) {
        label(t);
        return;
    }
    // With a minimum of 0 the bound is -MinAxisIncrement / (MinAxisIncrement + 1); a negative
    // minimum is used as is.
    const double limit = IMinimum >= 0 ? (IMinimum - MinAxisIncrement) / (MinAxisIncrement + 1) : IMinimum;
    if (dateSteps) {
        // Calendar steps are walked down from the top by IncDecDateTime, at most 10000 labels.
        for (int guard = 0; t >= limit && guard < 10000; ++guard) {
            label(t);
            t = stepDown(t);
        }
        return;
    }
    // Each value is computed from the first one, not by repeated subtraction, so that the
    // lowest label is not lost to accumulated rounding; the lower end is compared with a
    // tolerance relative to the step on either sign.
    const double t0 = t;
    for (int k = 0; k < 10000; ++k) {
        // Example: t0 0.3 and step 0.1 give, at k 3, 0.3 - 0.30000000000000004, about -5.6e-17;
        // with a tolerance of 1e-10 that becomes 0 and is labelled "0", not "-0".
        const double v = SnapToZero(t0 - k * d, tolerance);
        if (v < limit - tolerance) break;
        label(v);
    }
}

void TChartAxis::DrawLogLabels() {
    // An empty range gets no log labels.
    if (IMinimum == IMaximum) return;
    double f;
    // f is the power of the base nearest the minimum, rounded on the log scale, so it may lie
    // above the minimum.
    if (IMinimum > 0) {
        f = RoundLogPower(IMinimum);
    } else {
        // A minimum of 0 or below is overwritten in IMinimum itself, so the rest of this pass and
        // later readers of IMinimum see the new value.
        IMinimum = IMinimum < 0 ? RoundLogPower(MinAxisRange) : 0.1;
        f = IMinimum;
    }
    if (!std::isfinite(f) || !(f > 0)) return;
    const double base = FLogarithmicBase;
    // For the minor grid a tick is added one power below the minimum when f is not below it: base
    // 10 and minimum 5 give f 10 and an extra tick at 0.5.
    if (FMinorGrid->Visible()) {
        double g = f;
        if (g >= IMinimum) g = std::pow(base, std::log(IMinimum) / std::log(base) - 1);
        if (g < IMinimum) Tick.push_back(CalcPosValue(g));
    }
    auto label = [&](double v) {
        const int p = CalcPosValue(v);
        if (FLabelsOnAxis || (p > IStartPos && p < IEndPos)) {
            if (!FTickOnLabelsOnly) Tick.push_back(p);
            if (Labels()) DrawLabelAt(p, LabelValue(v), nullptr, v);
        }
    };
    int drawn = 0;
    // Only a base above 1 grows; a label goes at each power from f up to the maximum, those below
    // the minimum skipped: minimum 5 and maximum 500 give 10 and 100.
    if (base > 1) {
        double v = f;
        for (int guard = 0; v <= IMaximum && guard < 10000 && std::isfinite(v); ++guard) {
            if (v >= IMinimum) {
                label(v);
                ++drawn;
            }
            v *= base;
        }
        // If no power falls in the range, even steps of f/base are drawn from f: minimum 20 and
        // maximum 80 give f 10 and step 1, so labels 20 to 80.
        if (drawn == 0) {
            const double add = f / base;
            v = f;
            for (int guard = 0; v <= IMaximum && guard < 10000 && add > 0; ++guard) {
                if (v >= IMinimum) label(v);
                v += add;
            }
        }
    }
    // A nearest power above the maximum still gets a minor-grid tick, e.g. minimum 60 and maximum
    // 80 give f 100.
    if (FMinorGrid->Visible() && f > IMaximum) Tick.push_back(CalcPosValue(f));
}

bool TChartAxis::DrawEventLabels() {
    double value = IMinimum;
    // The handler starts at the minimum with stop set; each call gets index i and the previous
    // value, and must clear stop and set the next value. A stop on the first call returns false so
    // the caller draws its own labels; a later stop, or a value outside the range by more than
    // 1e-7, returns true; at most 2001 calls are made.
    bool stop = true;
    for (int i = 0; i <= 2000; ++i) {
        TCustomAxisPanel* chart = FParentChart;
        chart->OnGetNextAxisLabel.FireOrStop({this, chart}, this, i, value, stop);
        if (stop) return i > 0;
        if (value < IMinimum - 1e-7 || value > IMaximum + 1e-7) return true;
        const int p = CalcPosValue(value);
        if (FLabelsOnAxis || (p > IStartPos && p < IEndPos)) {
            if (!FTickOnLabelsOnly) Tick.push_back(p);
            if (Labels()) DrawLabelAt(p, LabelValue(value), nullptr, value);
        }
    }
    return true;
}

void TChartAxis::DrawSeriesLabels(TAxisLabelStyle Style) {
    // Only active series on this axis take part; first and last span the visible indexes of all of
    // them, so an index may lie outside some series.
    ISeriesList.clear();
    for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
        TChartSeries* s = FParentChart->GetSeries(i);
        if (s->Active() && s->AssociatedToAxis(this)) ISeriesList.push_back(s);
    }
    int first = -1;
    int last = -1;
    for (TChartSeries* s : ISeriesList) {
        s->CalcFirstLastVisibleIndex();
        if (s->FirstValueIndex() == -1) continue;
        first = first == -1 ? s->FirstValueIndex() : std::min(first, s->FirstValueIndex());
        last = std::max(last, s->LastValueIndex());
    }
    TCanvas3D* canvas = FParentChart->Canvas();
    // along: the text width lies along the axis when the text is unrotated on a horizontal axis or
    // turned 90 or 270 on a vertical one; otherwise the line count times the font height does.
    const bool along = (FLabelsAngle == 90 || FLabelsAngle == 270) ? !FHorizontal : FHorizontal;
    int lastPos = -1;
    int lastHalf = 0;
    bool anyDrawn = false;
    // A label or mark-text handler may free a listed series other than the one it is asked
    // about: the labels go on with the series still there.
    std::optional<TComponentWatch> listed;
    if (FParentChart->OnGetAxisLabel || Style == talMark) {
        listed.emplace();
        for (TChartSeries* s : ISeriesList)
            listed->Watch(s);
    }
    for (int i = first; first != -1 && i <= last; ++i) {
        String text;
        double value = 0;
        bool found = false;
        // At each index the first listed series with a non-empty text there gives the text and the
        // value, its X on a horizontal axis and Y otherwise; a handler that empties the text
        // passes the index to the next series.
        for (TChartSeries* s : ISeriesList) {
            if (listed && !listed->Alive(s)) continue;
            if (s->FirstValueIndex() == -1 || i < s->FirstValueIndex() || i > s->LastValueIndex()) continue;
            if (i >= s->Count()) continue;
            text = Style == talMark ? s->GetMarkText(i) : s->Labels()->Label(i);
            if (FParentChart->OnGetAxisLabel) GetAxisLabel(s, i, text);
            if (!text.isEmpty()) {
                value = FHorizontal ? s->XValues()->Value(i) : s->YValues()->Value(i);
                found = true;
                break;
            }
        }
        // Values outside the axis range are skipped; a tick is recorded even for a label that the
        // overlap test below drops.
        if (!found || value < IMinimum || value > IMaximum) continue;
        const int p = CalcPosValue(value);
        if (!FTickOnLabelsOnly) Tick.push_back(p);
        if (!Labels() || text.isEmpty()) continue;
        int lines = 0;
        const int size = along ? FParentChart->MultiLineTextWidth(text, lines)
                               : canvas->FontHeight() * std::max(1, CountLines(text));
        // Overlap test: the half-extent grows by FLabelsSeparation percent of the size, e.g. size
        // 40 and separation 10 give (40 + 8) / 2 = 24; with the last drawn label at 60 and half
        // 20, a label at 100 needs 100 - 24 >= 80 and is dropped. Only drawn labels become the
        // reference.
        if (FLabelsSeparation != 0 && anyDrawn) {
            const int h = (size + int(Trunc(size * 0.02 * FLabelsSeparation))) / 2;
            const bool clear = p < lastPos ? lastPos - lastHalf >= p + h : p - h >= lastPos + lastHalf;
            if (!clear) continue;
            lastHalf = h;
        } else {
            lastHalf = size / 2;
        }
        lastPos = p;
        anyDrawn = true;
        DrawLabelAt(p, text, nullptr, value);
    }
    // The list is emptied after use, so it holds no series pointers between passes.
    ISeriesList.clear();
}

void TChartAxis::DrawDepthLabels() {
    if (FParentChart->CountActiveSeries() == 0) return;
    // One label per series slot from the truncated minimum, at most 10001, each half a unit below
    // IMaximum - k: with IMaximum 3, slot 0 is at 2.5 and slot 1 at 1.5.
    const Int64 from = Trunc(IMinimum);
    const Int64 to = std::min<Int64>(Trunc(IMaximum), from + 10000);
    for (Int64 k = from; k <= to; ++k) {
        const double value = IMaximum - double(k) - 0.5;
        const int p = CalcPosValue(value);
        if (!FTickOnLabelsOnly) Tick.push_back(p);
        if (!Labels()) continue;
        // The text is the series title; the handler gets no series and the slot index.
        String text = FParentChart->SeriesTitleLegend(int(k), true);
        if (FParentChart->OnGetAxisLabel) GetAxisLabel(nullptr, int(k), text);
        DrawLabelAt(p, text, nullptr, value);
    }
}

void TChartAxis::DrawCustomLabels() {
    for (int i = 0; i < FItems->Count(); ++i) {
        TAxisItem* item = FItems->Item(i);
        const double v = item->Value();
        // Custom items are filtered by FMinimumValue and FMaximumValue, not the inner range; an
        // invisible item still gets its tick, and an empty text shows the formatted value.
        if (v < FMinimumValue || v > FMaximumValue) continue;
        const int p = CalcPosValue(v);
        if (!FTickOnLabelsOnly) Tick.push_back(p);
        if (item->Visible()) DrawLabelAt(p, item->Text().isEmpty() ? LabelValue(v) : item->Text(), item, v);
    }
}

// ---- one label -------------------------------------------------------------------------------------

void TChartAxis::DrawAxisLabel(int x, int y, int Angle, const String& St, TTeeCustomShape* Format, int z) {
    TCanvas3D* canvas = FParentChart->Canvas();
    // h is half a font height, used to centre a line on its tick.
    const int h = canvas->FontHeight() / 2;
    const bool os = FOtherSide;
    const bool hz = FHorizontal;
    int align = TA_LEFT;
    switch (Angle) {
    case 0:
    case 360:
        // A vertical axis with alOpposite anchors the label SizeLabels away, at the far edge of
        // the label area, and aligns it to that edge.
        if (!hz && FLabelsAlign == alOpposite) {
            align = os ? TA_RIGHT : TA_LEFT;
            x = os ? x + SizeLabels() : x - SizeLabels();
            if (!IDepthAxis) y -= h;
        } else {
            align = hz ? (os ? TA_CENTER + TA_BOTTOM : TA_CENTER) : (os ? TA_LEFT : TA_RIGHT);
            if (!hz && !IDepthAxis) y -= h;
        }
        break;
    // At 45 degrees only a horizontal axis is shifted: by the width of "Wj" up and left on the
    // other side, or otherwise left and down by the text width times sin 45 degrees.
    case 45:
        align = TA_LEFT;
        if (hz) {
            if (os) {
                const int w = CheckedInt(Round(double(canvas->TextWidth(QStringLiteral("Wj")))));
                x -= w;
                y -= w;
            } else {
                const int w = CheckedInt(Round(canvas->TextWidth(St) * std::sin(M_PI / 4)));
                x -= w;
                y += w;
            }
        }
        break;
    case 90:
        align = hz ? (os ? TA_LEFT : TA_RIGHT) : (os ? TA_CENTER : TA_CENTER + TA_BOTTOM);
        if (hz)
            x -= h;
        else if (IDepthAxis)
            y += h;
        break;
    case 180:
        align = hz ? (os ? TA_CENTER : TA_CENTER + TA_BOTTOM) : (os ? TA_RIGHT : TA_LEFT);
        if (!hz) y += h;
        if (IDepthAxis) y += h;
        break;
    case 270:
        align = hz ? (os ? TA_RIGHT : TA_LEFT) : (os ? TA_CENTER + TA_BOTTOM : TA_CENTER);
        if (hz)
            x += h;
        else if (IDepthAxis)
            y += h;
        break;
    default:
        align = TA_LEFT;
        break;
    }
    // A depth axis draws at the z given by its caller; other axes at IZPos.
    const int depth = IDepthAxis ? z : IZPos;
    int n = CountLines(St);
    // v is the line step; it is negative at 180 and 270, where the lines of turned text stack the
    // other way.
    int v = canvas->FontHeight();
    if (Angle == 180 || Angle == 270) v = -v;
    // The start is moved back by whole or half blocks of lines so that the per-line steps below
    // land the block on the anchor; e.g. a vertical axis at 0 degrees with 3 lines and v 12 moves
    // y up by 24, and the lines fall at y-12, y and y+12.
    if (hz) {
        if (Angle == 0)
            y -= os ? CheckedInt(Round(double(v) * n)) : v;
        else if (Angle == 90 || Angle == 270)
            x -= CheckedInt(Round(v * 0.5 * (n + 1)));
        else if (Angle == 180)
            y -= os ? v : CheckedInt(Round(double(v) * n));
    } else {
        if (Angle == 0 || Angle == 180)
            y -= CheckedInt(Round(v * 0.5 * (n + 1)));
        else if (Angle == 90)
            x -= os ? v : CheckedInt(Round(double(v) * n));
        else if (Angle == 270)
            x -= os ? CheckedInt(Round(double(v) * n)) : v;
    }
    TTeeCustomShape* format = Format ? Format : FItems->Format();
    // A frame is built only for a format other than the list's own: the multi-line text width by n
    // font heights, placed for the angle and alignment, widened by half a W on each side,
    // projected by CalcRect3D off the front plane, stored in ShapeBounds and drawn unless the
    // format is transparent.
    if (format != FItems->Format()) {
        const int W = canvas->TextWidth(QStringLiteral("W"));
        const int w2 = W / 2;
        const int th = canvas->FontHeight() * n;
        int tw = 0;
        int lines = 0;
        tw = FParentChart->MultiLineTextWidth(St, lines);
        const int a = align & ~TA_BOTTOM;
        TRect r;
        r.Left = x;
        r.Top = y + v;
        if (align & TA_BOTTOM) r.Top -= th;
        if (Angle == 90) {
            if (a == TA_CENTER) {
                r.Left = os ? x + th + w2 : x + th / 2;
                r.Top = y - tw / 2 + th + w2;
            } else if (a == TA_RIGHT) {
                r.Left = x + tw - W;
                r.Top = y + th + W;
            } else {
                r.Left = x - th / 2 + w2;
                r.Top = y - 2 * th;
            }
        } else if (Angle == 180) {
            if (a == TA_CENTER) {
                r.Top = (align & TA_BOTTOM) ? y - th : y - 2 * th;
            } else if (a == TA_RIGHT) {
                r.Left = x + tw + w2 / 2;
                r.Top = y - 2 * th;
            } else {
                r.Left = x - tw;
                r.Top = y - 2 * th;
            }
        } else if (Angle == 270) {
            if (a == TA_CENTER) {
                r.Left = os ? x - th / 2 : x - tw / 2;
                r.Top = y - W;
            } else if (a == TA_RIGHT) {
                r.Top = y - tw / 2 - W;
            } else {
                r.Left = x - tw + W;
                r.Top = y + th + W;
            }
        }
        r.Right = r.Left + tw;
        r.Bottom = r.Top + th;
        // Right alignment extends the box leftward from its anchor; centred alignment moves it
        // back by half its width.
        if (a == TA_RIGHT) {
            r.Right = r.Left;
            r.Left -= tw;
        } else if (a == TA_CENTER) {
            const int half = (r.Right - r.Left) / 2;
            r.Left -= half;
            r.Right -= half;
        }
        r.Left -= w2;
        r.Right += w2;
        if (depth != 0) r = canvas->CalcRect3D(r, depth);
        format->ShapeBounds = r;
        if (!format->Transparent()) {
            format->DrawRectRotated(r, Angle, depth);
            // The brush is cleared again after the frame, so the text is drawn without a fill.
            canvas->Brush()->SetStyle(bsClear);
        }
    }
    canvas->SetTextAlign(align);
    String text = St;
    bool drawLabel = true;
    int zz = depth;
    // The draw handler may move the anchor, change the z and the text, or veto drawing; the line
    // count is taken again from the text it returns.
    if (OnDrawLabel) {
        OnDrawLabel.FireOrStop({this, FParentChart}, this, x, y, zz, text, drawLabel);
        n = CountLines(text);
    }
    if (drawLabel) {
        const QStringList pieces = TeeSplitLines(text);
        for (int line = 0; line < n; ++line) {
            const String piece = line < pieces.size() ? pieces[line] : String();
            if (Angle == 0) {
                y += v;
                // With FLabelsExponent, a line holding an E, e.g. a value printed as 1.5E3, is
                // drawn as a mantissa and a raised exponent at three quarters of the font size
                // (size 8 gives 6).
                if (FLabelsExponent && piece.toUpper().contains(QChar(u'E'))) {
                    const int e = canvas->FontHeight() - 1;
                    const int upper = int(piece.toUpper().indexOf(QChar(u'E')));
                    const String mantissa = piece.left(upper);
                    const String exponent = piece.mid(upper + 1);
                    TFont* font = canvas->Font();
                    const int size = font->Size();
                    // Left-aligned text grows rightward, so the exponent follows the mantissa; for
                    // right or centred alignment the exponent sits at the anchor and the mantissa
                    // ends one exponent width to its left.
                    if ((align & ~TA_BOTTOM) == TA_LEFT) {
                        canvas->TextOut3D(x, y, zz, mantissa);
                        const int m = canvas->TextWidth(mantissa) + 1;
                        font->SetSize(size - size / 4);
                        canvas->TextOut3D(x + m, y - e / 2 + 2, zz, exponent);
                    } else {
                        font->SetSize(size - size / 4);
                        const int m = canvas->TextWidth(exponent) + 1;
                        const int c = (align & ~TA_BOTTOM) == TA_CENTER ? m / 2 : 0;
                        canvas->TextOut3D(x + c, y - e / 2 + 2, zz, exponent);
                        font->SetSize(size);
                        canvas->TextOut3D(x - m, y, zz, mantissa);
                    }
                    // The font size is restored for the next line.
                    font->SetSize(size);
                } else {
                    canvas->TextOut3D(x, y, zz, piece);
                }
            } else {
                // Turned lines step across the text: x at 90 and 270, y at 180.
                if (Angle == 90 || Angle == 270)
                    x += v;
                else if (Angle == 180)
                    y += v;
                canvas->RotateLabel3D(x, y, zz, piece, Angle);
            }
        }
    }
    // Alignment is reset to left for whatever the canvas draws next.
    canvas->SetTextAlign(TA_LEFT);
}

// ---- widest label ----------------------------------------------------------------------------------

int TChartAxis::MaxLabelsWidth() {
    if (!FParentChart || !FParentChart->Canvas()) return 0;
    TCanvas3D* canvas = FParentChart->Canvas();
    int lines = 0;
    // Custom items are measured each in its own font; the canvas keeps the last item's font
    // afterwards.
    if (!FItems->Auto()) {
        int result = 0;
        for (int i = 0; i < FItems->Count(); ++i) {
            TAxisItem* item = FItems->Item(i);
            canvas->AssignFont(item->Font());
            const String text = item->Text().isEmpty() ? LabelValue(item->Value()) : item->Text();
            result = std::max(result, FParentChart->MultiLineTextWidth(text, lines));
        }
        return result;
    }
    switch (CalcLabelStyle()) {
    case talValue: {
        const double d = CalcIncrement();
        double first = IMinimum;
        double last = IMaximum;
        // Rounded first labels start the measure at multiples of the increment, as the drawn
        // labels do.
        if (d != 0 && ((IAxisDateTime && FExactDateTime) || FRoundFirstLabel)) {
            first = Int(IMinimum / d) * d;
            last = Int(IMaximum / d) * d;
        }
        // The label handler is detached for the rest of this branch, so these texts are measured
        // without it.
        TDetachLabelEvent detached(FParentChart);
        int result = 0;
        if (d != 0 && std::isfinite(first) && std::isfinite(last)) {
            // Values are stepped down from the last one, at most 5000, with the same zero snapping
            // and tolerance as DrawValueLabels.
            for (int k = 0; k < 5000; ++k) {
                const double v = SnapToZero(last - k * d, std::fabs(d) * 1e-9);
                if (v < first - std::fabs(d) * 1e-9) break;
                result = std::max(result, FParentChart->MultiLineTextWidth(LabelValue(v), lines));
            }
        } else {
            result = std::max(FParentChart->MultiLineTextWidth(LabelValue(first), lines),
                              FParentChart->MultiLineTextWidth(LabelValue(last), lines));
        }
        // One space width is added as a margin.
        return result + canvas->TextWidth(QStringLiteral(" "));
    }
    case talMark:
        return FParentChart->MaxMarkWidth();
    case talText: {
        // Without a label handler the chart's widest text is used; with one, every label of every
        // series, active or not, is passed through the handler with no series and index -1 and
        // then measured.
        if (!FParentChart->OnGetAxisLabel) return FParentChart->MaxTextWidth();
        int result = 0;
        for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
            TChartSeries* s = FParentChart->GetSeries(i);
            for (int k = 0; k < s->Labels()->Count(); ++k) {
                String text = s->Labels()->Label(k);
                GetAxisLabel(nullptr, -1, text);
                result = std::max(result, FParentChart->MultiLineTextWidth(text, lines));
            }
        }
        return result;
    }
    default:
        return 0;
    }
}
