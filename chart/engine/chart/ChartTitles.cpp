// Positioned shapes and the chart's title blocks: their layout, drawing and streaming.
#include "chart/engine/chart/ChartTitles.h"

#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/panel/CustomTeePanel.h"
#include "chart/engine/panel/HtmlText.h"
#include "chart/engine/panel/TeePanelExtended.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"

#include <QStringList>

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TTeeCustomShapePosition, TTeeCustomShape)
ORVO_IMPLEMENT_CLASS(TChartTitle, TTeeCustomShapePosition)
ORVO_IMPLEMENT_CLASS(TChartFootTitle, TChartTitle)

// ---- TTeeCustomShapePosition ---------------------------------------------------------------

void TTeeCustomShapePosition::Assign(TPersistent* Source) {
    // When the source has a custom position, this shape moves to the source's Left and Top but
    // keeps its own width and height. For example, own bounds 0,0,100,20 with source Left 30 and
    // Top 40 give 30,40,130,60. The base Assign then runs for every source.
    if (auto* s = dynamic_cast<TTeeCustomShapePosition*>(Source)) {
        FCustomPosition = s->FCustomPosition;
        if (FCustomPosition) {
            const int w = ShapeBounds.Right - ShapeBounds.Left;
            const int h = ShapeBounds.Bottom - ShapeBounds.Top;
            ShapeBounds.Left = s->Left();
            ShapeBounds.Top = s->Top();
            ShapeBounds.Right = ShapeBounds.Left + w;
            ShapeBounds.Bottom = ShapeBounds.Top + h;
        }
    }
    TTeeCustomShape::Assign(Source);
}

// With a parent, the change goes through the parent's SetBooleanProperty; without one, the field
// is set directly.
void TTeeCustomShapePosition::SetCustomPosition(bool Value) {
    if (FParent)
        FParent->SetBooleanProperty(FCustomPosition, Value);
    else
        FCustomPosition = Value;
}

// A position is held within the pixel limit; the shape keeps its width, its far edge held
// there too.
void TTeeCustomShapePosition::SetLeft(int Value) {
    // Example: bounds Left 10 and Right 110 with SetLeft(50) give Right 110 + 50 - 10 = 150 and
    // Left 50. The sum is taken in Int64 so a large Value cannot overflow before ClampPx. Setting
    // Left always makes the position custom, and a repaint happens even when only that flag
    // changed.
    Value = ClampPx(Value);
    const bool changed = Value != ShapeBounds.Left || !FCustomPosition;
    ShapeBounds.Right = ClampPx(Int64(ShapeBounds.Right) + Value - ShapeBounds.Left);
    ShapeBounds.Left = Value;
    FCustomPosition = true;
    if (changed) Repaint();
}

// Same as SetLeft for the vertical edge: the height is kept and the position becomes custom.
void TTeeCustomShapePosition::SetTop(int Value) {
    Value = ClampPx(Value);
    const bool changed = Value != ShapeBounds.Top || !FCustomPosition;
    ShapeBounds.Bottom = ClampPx(Int64(ShapeBounds.Bottom) + Value - ShapeBounds.Top);
    ShapeBounds.Top = Value;
    FCustomPosition = true;
    if (changed) Repaint();
}

// ---- TChartTitle -----------------------------------------------------------------------------

TChartTitle::TChartTitle(TCustomTeePanel* Chart) : TTeeCustomShapePosition(Chart) {
    // The text list reports each change to TextChanged, which repaints. The list is owned here and
    // deleted by the destructor.
    FText = new TStringList();
    FText->OnChange = TNotifyEvent(this, &TChartTitle::TextChanged);
    SetTransparent(true);
    DefaultTransparent = true;
    // IDefColor records the starting colour as the font's default colour.
    Font()->SetColor(clBlue);
    Font()->IDefColor = clBlue;
}

TChartTitle::~TChartTitle() {
    delete FText;
}

void TChartTitle::TextChanged(TObject*) {
    Repaint();
}

void TChartTitle::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TChartTitle*>(Source)) {
        FAdjustFrame = s->FAdjustFrame;
        FAlignment = s->FAlignment;
        FText->Assign(s->FText);
        FVertMargin = s->FVertMargin;
    }
    TTeeCustomShapePosition::Assign(Source);
}

TStrings* TChartTitle::Text() const {
    return FText;
}

void TChartTitle::SetText(TStrings* Value) {
    FText->Assign(Value);
    Repaint();
}

bool TChartTitle::IsTextStored() const {
    return FText->Count() > 0;
}

void TChartTitle::SetAdjustFrame(bool Value) {
    if (FParent)
        FParent->SetBooleanProperty(FAdjustFrame, Value);
    else
        FAdjustFrame = Value;
}

void TChartTitle::SetAlignment(TAlignment Value) {
    SetAndRepaint(FAlignment, Value);
}

void TChartTitle::SetVertMargin(int Value) {
    SetAndRepaint(FVertMargin, Value);
}

// The caption is only the first line; an empty text gives an empty string.
String TChartTitle::Caption() const {
    return FText->Count() > 0 ? FText->Strings(0) : String();
}

// BeginUpdate and EndUpdate fold the clear and the add into one change, so there is one repaint.
// An empty Value leaves no lines, and DrawTitle then draws nothing.
void TChartTitle::SetCaption(const String& Value) {
    FText->BeginUpdate();
    FText->Clear();
    if (!Value.isEmpty()) FText->Add(Value);
    FText->EndUpdate();
}

// Hit-tests against the bounds worked out by the last DrawTitle, edges included. A hidden title
// never matches.
bool TChartTitle::Clicked(int X, int Y) const {
    return Visible() && X >= ShapeBounds.Left && X <= ShapeBounds.Right && Y >= ShapeBounds.Top &&
           Y <= ShapeBounds.Bottom;
}

// Lays out and draws the title. For a title placed by the chart, it also moves the chart
// rectangle's top or bottom edge to make room. Nothing happens with no chart, when hidden, or with
// no lines.
void TChartTitle::DrawTitle() {
    TCustomTeePanel* chart = ParentChart();
    const int lines = FText->Count();
    if (!chart || !Visible() || lines == 0) return;
    TCanvas3D* canvas = chart->Canvas();

    // f is the frame width, or the bevel width when there is a bevel, which takes over even from a
    // visible frame.
    int f = Frame()->Visible() && Frame()->Color() != clNone ? Frame()->Width() : 0;
    if (Bevel() != bvNone) f = BevelWidth();
    const bool custom = CustomPosition();
    TRect& b = ShapeBounds;
    if (!custom) {
        b = chart->ChartRect;
        if (IOnTop) b.Top += f;
    }
    canvas->AssignFont(Font());
    canvas->SetTextAlign(TA_LEFT | TA_TOP);
    const int h = canvas->TextHeight(QStringLiteral("W"));
    // A top or placed title grows down from its top edge, and a foot title grows up from its
    // bottom edge; one line is the height of W. Example: a top title with 2 lines, h 14,
    // ChartRect.Top 10 and f 1 gets Top 11 and Bottom 39, then 10 to 40 once grown by f.
    if (IOnTop || custom)
        b.Bottom = b.Top + lines * h;
    else
        b.Top = b.Bottom - lines * h;
    if (!custom) b = TRect{b.Left - f, b.Top - f, b.Right + f, b.Bottom + f};

    const int w = canvas->TextWidth(QStringLiteral("W"));
    // A line with more characters than the surface has pixels across cannot show whole: only
    // the part that may show (by the alignment: its start, its end or its middle) is measured
    // and drawn, so that the cost of a line stays bound by the surface, not by the file.
    const qsizetype most =
        2 * qsizetype(std::max<Int64>(1, Int64(canvas->Bounds().Right) - canvas->Bounds().Left)) + 16;
    // With a surface 500 pixels wide, most is 2 * 500 + 16 = 1016 characters, and a centred line
    // of 2016 characters keeps the 1016 starting at position 500.
    auto shown = [&](const String& Line) {
        if (Line.size() <= most) return Line;
        switch (FAlignment) {
        case taLeftJustify:
            return Line.left(most);
        case taRightJustify:
            return Line.right(most);
        case taCenter:
            break;
        }
        return Line.mid((Line.size() - most) / 2, most);
    };
    // AdjustFrame fits the block to the widest shown line plus one W width and the frame width. A
    // placed title changes only its right edge; otherwise the alignment picks the edge that stays.
    // Example: centred, Left 0, Right 400 and a = 101 give c 200, Left 150 and Right 250, so an
    // odd width loses a pixel.
    if (FAdjustFrame) {
        int m = 0;
        for (int k = 0; k < lines; ++k)
            m = std::max(m, canvas->TextWidth(shown(FText->Strings(k))));
        const int a = w + f + m;
        if (custom) {
            // A block placed by the program starts at its Left whatever its alignment, which
            // places its lines within it: moving Left here would move the block again at each
            // paint, and a save would store the moved place.
            b.Right = b.Left + a;
        } else {
            switch (FAlignment) {
            case taLeftJustify:
                b.Right = b.Left + a;
                break;
            case taRightJustify:
                b.Left = b.Right - a;
                break;
            case taCenter: {
                const int c = (b.Left + b.Right) / 2;
                b.Left = c - a / 2;
                b.Right = c + a / 2;
                break;
            }
            }
        }
    }

    // Draw paints the shape in the bounds found above, before the text goes on top.
    Draw();
    canvas->SetBackMode(cbmTransparent);
    // Drawing the shape may change the font (an HTML text, a font shadow): take it again.
    canvas->AssignFont(Font());
    canvas->SetTextAlign(TA_LEFT | TA_TOP);
    // Lines of a top or placed title count down from the top inside the frame. Lines of a foot
    // title count up from the bottom, so the last line sits at Bottom - h - f.
    auto lineY = [&](int k) {
        return IOnTop || custom ? b.Top + f + k * h : b.Bottom - h - (f + (lines - 1 - k) * h);
    };
    // HTML text goes out as one string with the lines joined by <br>, at the left inner margin
    // whatever the alignment, and it is not cut down by shown.
    if (TextFormat() == ttfHtml) {
        QStringList all;
        for (int k = 0; k < lines; ++k)
            all << FText->Strings(k);
        HtmlTextOut(canvas, b.Left + w / 2, lineY(0), all.join(QStringLiteral("<br>")));
    } else {
        for (int k = 0; k < lines; ++k) {
            const String line = shown(FText->Strings(k));
            int x = 0;
            // Left and right alignment keep half a W width of inner margin on their side; centred
            // lines are placed by the block's middle alone.
            switch (FAlignment) {
            case taLeftJustify:
                x = b.Left + w / 2;
                break;
            case taRightJustify:
                x = b.Right - canvas->TextWidth(line) - w / 2;
                break;
            case taCenter:
                x = (b.Left + b.Right) / 2 - canvas->TextWidth(line) / 2;
                break;
            }
            canvas->TextOut(x, lineY(k), line);
        }
    }

    // Only a chart-placed title moves the chart rectangle, and only when that rectangle is not
    // custom. The gap is VertMargin plus f, plus the shadow's vertical size for an opaque title.
    // Continuing the earlier example with VertMargin 5 and no shadow, ChartRect.Top becomes 40 + 6
    // = 46. ReCalcWidthHeight runs even when the rectangle was not moved.
    if (!custom) {
        int g = FVertMargin + f;
        if (!Transparent() && Shadow() && Shadow()->Visible()) g += Shadow()->VertSize();
        if (!chart->CustomChartRect()) {
            if (IOnTop)
                chart->ChartRect.Top = b.Bottom + g;
            else
                chart->ChartRect.Bottom = b.Bottom - g - lines * h;
        }
        chart->ReCalcWidthHeight();
    }
}

// IOnTop false makes the title lay out from the chart rectangle's bottom edge and shrink the
// rectangle from below.
TChartFootTitle::TChartFootTitle(TCustomTeePanel* Chart) : TChartTitle(Chart) {
    IOnTop = false;
    Font()->SetColor(clRed);
    Font()->IDefColor = clRed;
    Font()->SetStyle(TFontStyles() << fsItalic);
    Font()->IDefStyle = TFontStyles() << fsItalic;
}

// ---- published -------------------------------------------------------------------------------

ORVO_PUBLISHED(TChartTitle) {
    using T = TChartTitle;
    P.Property("AdjustFrame", &T::AdjustFrame, &T::SetAdjustFrame).Default(true);
    P.Property("Alignment", &T::Alignment, &T::SetAlignment).Default(taCenter);
    P.Property("Bevel", &T::Bevel, &T::SetBevel).Default(bvNone);
    P.Property("BevelWidth", &T::BevelWidth, &T::SetBevelWidth).Default(2);
    P.Property("Brush", &T::Brush, &T::SetBrush);
    P.Property("Color", &T::Color, &T::SetColor).Type(TypeInfoTColor()).Default(clWhite);
    P.Property("CustomPosition", &T::CustomPosition, &T::SetCustomPosition).Stored(&T::IsCustomStored);
    P.Property("Font", &T::Font, &T::SetFont);
    P.Property("Frame", &T::Frame, &T::SetFrame);
    P.Property("Gradient", &T::Gradient, &T::SetGradient).Present(&T::HasGradient);
    P.Property("Left", &T::Left, &T::SetLeft).Stored(&T::IsPosStored);
    P.Property("Picture", &T::Picture, &T::SetPicture).Present(&T::HasPicture);
    P.Property("Shadow", &T::Shadow, &T::SetShadow);
    P.Property("ShapeStyle", &T::ShapeStyle, &T::SetShapeStyle).Default(fosRectangle);
    // Text is written only when IsTextStored finds at least one line.
    P.Property("Text", &T::Text, &T::SetText).Stored(&T::IsTextStored);
    P.Property("TextFormat", &T::TextFormat, &T::SetTextFormat).Default(ttfNormal);
    P.Property("Top", &T::Top, &T::SetTop).Stored(&T::IsPosStored);
    P.Property("Transparency", &T::Transparency, &T::SetTransparency).Default(0);
    P.Property("Transparent", &T::Transparent, &T::SetTransparent).Stored(&T::IsTransparentStored);
    P.Property("VertMargin", &T::VertMargin, &T::SetVertMargin).Default(5);
    P.Property("Visible", &T::Visible, &T::SetVisible).Default(true);
}
