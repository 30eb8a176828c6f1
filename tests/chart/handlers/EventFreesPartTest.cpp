// Every published event of every registered chart part -- the chart, its axes, each series and
// gauge class of the gallery, each function and each tool -- with a handler that frees the part,
// its chart, or the series or axis it works on. Each handler is fired by what reaches it: the
// chart's window painted by its own paint pass, the mouse and the keys on the window, the focus
// and the program's calls. The table is made from the type information, so an event added later
// is in it. Under the sanitizers a step past anything freed is a report; in every build the code
// of what stayed goes on: the chart, when it stayed, and a chart beside it on the form draw again.
#include "EventHandlerFactory.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/series/SeriesPointer.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/gauges/CustomGauge.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/SeriesAnimationTool.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Printer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysMath.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class TPartKind { Chart, Axis, Series, Function, Tool };

// A registered class whose published events the table fires.
struct TPartClass {
    TPartKind Kind;
    TClass Class;
};

std::string ClassName(TClass C) {
    return C->ClassName().toStdString();
}

std::vector<TPartClass> PartClasses() {
    std::vector<TPartClass> result{{TPartKind::Chart, TChart::StaticClass()},
                                   {TPartKind::Axis, TChartAxis::StaticClass()}};
    std::set<TClass> seen;
    const auto add = [&](TPartKind Kind, TClass C) {
        if (C && seen.insert(C).second) result.push_back({Kind, C});
    };
    TTeeSeriesTypes* types = TeeSeriesTypesList();
    for (int i = 0; i < types->Count(); ++i) {
        add(TPartKind::Series, types->Get(i)->SeriesClass);
        add(TPartKind::Function, types->Get(i)->FunctionClass);
    }
    TTeeToolTypes* tools = TeeToolTypesList();
    for (int i = 0; i < tools->Count(); ++i)
        add(TPartKind::Tool, tools->Get(i));
    return result;
}

// The places on a grid over the chart that the series' own hit test takes: a series drawn as
// a whole (a pie, a shape, a gauge) is where they are, the middle one away from its edges.
std::vector<QPoint> HitsOf(TChart* Chart, TChartSeries* S) {
    std::vector<QPoint> hits;
    for (int y = 4; y < Chart->Height(); y += 6)
        for (int x = 4; x < Chart->Width(); x += 6)
            if (S->Clicked(x, y) != -1) hits.emplace_back(x, y);
    return hits;
}

// A form holding the chart the part works on and a chart beside it. The chart has a line
// series of six points (marks and pointers shown, drawn on a custom vertical axis) and the
// part: the chart itself, that axis, a series of the class, a series fed through a function
// of the class from the line series, or a tool of the class working on the line series and the
// left axis.
struct TWorld {
    explicit TWorld(const TPartClass& P) {
        // The same sample values in every cell: a part the mouse reaches in one cell is
        // reached in the next (random values may make a shape of no width).
        SetRandSeed(1);
        form = new TForm(nullptr, 0);
        form->SetClientSize(640, 320);
        chart = MakeChart(0);
        chart->Title()->Text()->Add(QStringLiteral("Title"));
        other = MakeChart(420);
        axis = static_cast<TChartAxis*>(chart->CustomAxes()->Add());
        line = new TLineSeries(nullptr);
        line->Pointer()->SetVisible(true);
        line->Marks()->SetVisible(true);
        for (int i = 0; i < 6; ++i)
            line->AddXY(i, (i * 37) % 10);
        line->SetParentChart(chart);
        line->SetVertAxis(aCustomVertAxis);
        line->SetCustomVertAxis(axis);
        auto* beside = new TLineSeries(other);
        beside->FillSampleValues(6);
        beside->SetParentChart(other);
        switch (P.Kind) {
        case TPartKind::Chart:
            part = chart;
            break;
        case TPartKind::Axis:
            part = axis;
            break;
        case TPartKind::Series: {
            auto* s = static_cast<TChartSeries*>(P.Class->CreateComponent(nullptr));
            s->SetParentChart(chart);
            s->FillSampleValues(6);
            s->Marks()->SetVisible(true);
            if (auto* c = dynamic_cast<TCustomSeries*>(s)) c->Pointer()->SetVisible(true);
            part = s;
            series = s;
            break;
        }
        case TPartKind::Function: {
            auto* s = new TLineSeries(nullptr);
            s->SetParentChart(chart);
            auto* f = static_cast<TTeeFunction*>(P.Class->CreateComponent(nullptr));
            s->SetFunction(f);
            s->SetDataSource(line);
            part = f;
            series = s;
            break;
        }
        case TPartKind::Tool: {
            auto* t = static_cast<TTeeCustomTool*>(P.Class->CreateComponent(nullptr));
            if (auto* st = dynamic_cast<TTeeCustomToolSeries*>(t)) st->SetSeries(line);
            if (auto* at = dynamic_cast<TTeeCustomToolAxis*>(t)) at->SetAxis(chart->LeftAxis());
            t->SetParentChart(chart);
            part = t;
            series = line;
            break;
        }
        }
        for (TObject* o :
             {static_cast<TObject*>(chart), static_cast<TObject*>(other), part, static_cast<TObject*>(series),
              static_cast<TObject*>(line), static_cast<TObject*>(axis)})
            watch.Watch(o);
        // What a user sets for the part to answer the mouse at all: a cursor that snaps to the
        // points, and a colour band over the middle third of its axis with both edges to drag.
        if (auto* c = dynamic_cast<TCursorTool*>(part)) c->SetSnap(true);
        form->Show();
        QCoreApplication::processEvents();
        // Sample values may make a series the mouse cannot point at (a shape of no width): it
        // takes others, as a user would draw it again.
        for (int i = 0; i < 5 && P.Kind == TPartKind::Series && HitsOf(chart, series).empty(); ++i) {
            series->FillSampleValues(6);
            chart->Repaint();
        }
        if (auto* b = dynamic_cast<TColorBandTool*>(part); b && b->Axis()) {
            const double min = b->Axis()->Minimum(), max = b->Axis()->Maximum();
            b->SetStartValue(min + (max - min) / 3);
            b->SetEndValue(min + (max - min) * 2 / 3);
            b->SetResizeStart(true);
            b->SetResizeEnd(true);
        }
    }
    ~TWorld() {
        // What is left goes: the part first, then the series and the charts.
        if (part != chart && part != axis) delete watch.Live(part);
        if (series != line) delete watch.Live(series);
        delete watch.Live(line);
        delete watch.Live(chart);
        delete watch.Live(other);
        delete form;
    }
    TChart* MakeChart(int Left) {
        auto* c = new TChart(nullptr);
        c->SetParent(form);
        c->SetBounds(Left, 0, 400, 300);
        c->SetView3D(false);
        return c;
    }

    TForm* form = nullptr;
    TChart* chart = nullptr;
    TChart* other = nullptr;
    TChartAxis* axis = nullptr;
    TLineSeries* line = nullptr;
    TChartSeries* series = nullptr;
    TObject* part = nullptr;
    TComponentWatch watch;
    // Set while the table asks the parts where they are: a handler that their hit tests run
    // then is no input's.
    bool probing = false;
};

// ---- what fires the handlers -----------------------------------------------------------------

void Send(QWidget* W, QEvent::Type Type, QPoint P, Qt::MouseButton Button = Qt::LeftButton) {
    const QPointF local(P);
    const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Button;
    const Qt::MouseButtons buttons =
        Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Button);
    QMouseEvent e(Type, local, local, W->mapToGlobal(local), button,
                  Type == QEvent::MouseMove && Button == Qt::NoButton ? Qt::NoButton : buttons,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(W, &e);
}

// One way of reaching handlers; it stops when the world's chart went (the mouse has no window
// to go to then).
struct TAction {
    const char* Name;
    std::function<void(TWorld&)> Run;
};

QPoint PointOf(TChartSeries* S, int Index) {
    return {S->CalcXPos(Index), S->CalcYPos(Index)};
}

// The places on the chart's window where the part, or the series it works on, says it is:
// each point of the series, a place its own hit test takes, its marks, the middles of the
// part's edges and of its box (annotations, rectangles, colour bands), the axis arrows, the
// middles of the drawn lines and the cursor.
std::vector<QPoint> Spots(TWorld& W) {
    std::vector<QPoint> spots;
    if (!W.watch.Alive(W.chart)) return spots;
    W.probing = true;
    const auto box = [&spots](const TRect& R) {
        if (R.Right <= R.Left || R.Bottom <= R.Top) return;
        const int x = (R.Left + R.Right) / 2, y = (R.Top + R.Bottom) / 2;
        // The middle last: a drag there moves the box off the places of its edges.
        spots.insert(spots.end(), {{R.Left, y}, {R.Right, y}, {x, R.Top}, {x, R.Bottom}, {x, y}});
    };
    TChartSeries* s = W.series ? W.series : W.line;
    if (W.watch.Alive(s)) {
        for (int i = 0; i < s->Count(); ++i)
            spots.push_back(PointOf(s, i));
        if (const std::vector<QPoint> hits = HitsOf(W.chart, s); !hits.empty())
            spots.push_back(hits[hits.size() / 2]);
        TSeriesMarksPositions* marks = s->Marks()->Positions();
        for (int i = 0; i < marks->Count(); ++i)
            if (TSeriesMarkPosition* m = marks->Get(i); m && m->Width > 0 && m->Height > 0) {
                const TRect r = m->Bounds();
                spots.emplace_back((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
            }
    }
    TObject* part = W.watch.Live(W.part);
    if (auto* a = dynamic_cast<TAnnotationTool*>(part)) box(a->Bounds());
    if (auto* b = dynamic_cast<TColorBandTool*>(part)) box(b->BoundsRect());
    if (auto* t = dynamic_cast<TAxisArrowTool*>(part); t && t->Axis()) {
        TChartAxis* axis = t->Axis();
        for (const int along : {axis->IStartPos + t->Length() / 2, axis->IEndPos - t->Length() / 2})
            spots.push_back(axis->Horizontal() ? QPoint(along, axis->PosAxis())
                                               : QPoint(axis->PosAxis(), along));
    }
    if (auto* d = dynamic_cast<TDrawLineTool*>(part); d && d->GetHorizAxis() && d->GetVertAxis())
        for (int i = 0; i < d->Lines()->Count(); ++i) {
            const TDrawLine* l = d->Lines()->Line(i);
            spots.emplace_back(d->GetHorizAxis()->CalcXPosValue((l->StartPos.X + l->EndPos.X) / 2),
                               d->GetVertAxis()->CalcYPosValue((l->StartPos.Y + l->EndPos.Y) / 2));
        }
    if (auto* c = dynamic_cast<TCursorTool*>(part)) spots.emplace_back(c->Position().X, c->Position().Y);
    W.probing = false;
    return spots;
}

void Drag(TWorld& W, QPoint From, QPoint To, Qt::MouseButton Button) {
    QWidget* w = W.chart->Widget();
    Send(w, QEvent::MouseButtonPress, From, Button);
    for (int i = 1; i <= 3 && W.watch.Alive(W.chart); ++i)
        Send(w, QEvent::MouseMove, From + (To - From) * i / 3, Button);
    if (W.watch.Alive(W.chart)) Send(w, QEvent::MouseButtonRelease, To, Button);
}

// Source, set to be dragged by the mouse, pressed at From and dragged to the screen point To.
void DragAndDrop(TWorld& W, TChart* Source, QPoint From, QPoint To) {
    Source->SetDragMode(dmAutomatic);
    QWidget* w = Source->Widget();
    Send(w, QEvent::MouseButtonPress, From);
    const QPoint to = w->mapFromGlobal(To);
    for (int i = 1; i <= 3 && W.watch.Alive(Source); ++i)
        Send(w, QEvent::MouseMove, From + (to - From) * i / 3);
    if (W.watch.Alive(Source)) Send(w, QEvent::MouseButtonRelease, to);
    if (W.watch.Alive(Source)) Source->SetDragMode(dmManual);
}

// The process-wide printer writing to a PDF file of its own while it lives.
struct TPdfPrinter {
    TPdfPrinter() {
        const String pdf = dir.filePath(QStringLiteral("chart.pdf"));
        old = SetPrinterSource([pdf] { return std::vector<TPrinterTarget>{{QStringLiteral("PDF"), pdf}}; });
        SetPrinter(new TPrinter);
    }
    ~TPdfPrinter() {
        SetPrinterSource(old);
        SetPrinter(new TPrinter);
    }
    QTemporaryDir dir;
    TPrinterSource old;
};

const std::vector<TAction>& Actions() {
    static const std::vector<TAction> actions{
        {"the window's paint pass",
         [](TWorld& W) {
             W.chart->Invalidate();
             W.chart->Repaint();
         }},
        {"the mouse moving over the part and off it",
         [](TWorld& W) {
             for (const QPoint& p : Spots(W)) {
                 if (!W.watch.Alive(W.chart)) return;
                 Send(W.chart->Widget(), QEvent::MouseMove, p, Qt::NoButton);
                 // And off it again, to a corner of the chart.
                 if (W.watch.Alive(W.chart)) Send(W.chart->Widget(), QEvent::MouseMove, {2, 2}, Qt::NoButton);
             }
         }},
        {"clicks on the title, the legend, an axis, the background and all over",
         [](TWorld& W) {
             const TRect r = W.chart->ChartRect;
             const TRect legend = W.chart->Legend()->ShapeBounds;
             const TRect title = W.chart->Title()->ShapeBounds;
             const QPoint points[] = {{(title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2},
                                      {(legend.Left + legend.Right) / 2, (legend.Top + legend.Bottom) / 2},
                                      {r.Left - 3, (r.Top + r.Bottom) / 2},
                                      {(r.Left + r.Right) / 2, r.Bottom + 3},
                                      {r.Left + 5, r.Top + 5}};
             std::vector<QPoint> all(std::begin(points), std::end(points));
             // And across the whole window, where the tools draw their shapes and arrows.
             for (int x = 10; x < 400; x += 40)
                 for (int y = 10; y < 300; y += 40)
                     all.emplace_back(x, y);
             for (const QPoint& p : all) {
                 if (!W.watch.Alive(W.chart)) return;
                 Send(W.chart->Widget(), QEvent::MouseButtonPress, p);
                 if (W.watch.Alive(W.chart)) Send(W.chart->Widget(), QEvent::MouseButtonRelease, p);
             }
         }},
        {"a drag across the points and back",
         [](TWorld& W) {
             TChartSeries* s = W.series ? W.series : W.line;
             const TRect r = W.chart->ChartRect;
             const QPoint from = s->Count() > 2 ? PointOf(s, 2) : QPoint(r.Left + 10, r.Top + 10);
             Drag(W, from, {r.Right - 10, r.Bottom - 10}, Qt::LeftButton);
             if (W.watch.Alive(W.chart))
                 Drag(W, {r.Right - 10, r.Bottom - 10}, {r.Left + 5, r.Top + 5}, Qt::LeftButton);
         }},
        {"a click and a double click on the part",
         [](TWorld& W) {
             for (const QPoint& p : Spots(W)) {
                 QWidget* w = W.chart->Widget();
                 for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                                 QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
                     if (!W.watch.Alive(W.chart)) return;
                     Send(w, type, p);
                 }
             }
         }},
        {"a drag of the part",
         [](TWorld& W) {
             for (const QPoint& p : Spots(W)) {
                 if (!W.watch.Alive(W.chart)) return;
                 Drag(W, p, p + QPoint(15, 10), Qt::LeftButton);
             }
         }},
        {"a pan with the right button",
         [](TWorld& W) {
             const TRect r = W.chart->ChartRect;
             Drag(W, {r.Left + 50, r.Top + 50}, {r.Left + 80, r.Top + 20}, Qt::RightButton);
         }},
        {"the mouse entering, the wheel down and up, and the mouse leaving",
         [](TWorld& W) {
             QWidget* w = W.chart->Widget();
             const QPointF p(150, 150);
             QEnterEvent enter(p, p, w->mapToGlobal(p));
             QCoreApplication::sendEvent(w, &enter);
             for (const int delta : {-120, 120}) {
                 if (!W.watch.Alive(W.chart)) return;
                 QWheelEvent e(p, w->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
                 QCoreApplication::sendEvent(w, &e);
             }
             if (!W.watch.Alive(W.chart)) return;
             QEvent leave(QEvent::Leave);
             QCoreApplication::sendEvent(w, &leave);
         }},
        {"the chart beside dragged onto the chart and dropped, and the chart dragged and let go",
         [](TWorld& W) {
             // A target takes a drop only when its OnDragOver accepts it.
             const bool accepting = !W.chart->OnDragOver;
             if (accepting)
                 W.chart->OnDragOver =
                     TDragOverEvent([](TObject*, TObject*, int, int, TDragState, bool& A) { A = true; });
             const QPoint middle(200, 150);
             DragAndDrop(W, W.other, {50, 50}, W.chart->Widget()->mapToGlobal(middle));
             if (!W.watch.Alive(W.chart)) return;
             if (accepting) W.chart->OnDragOver = nullptr;
             DragAndDrop(W, W.chart, middle, W.chart->Widget()->mapToGlobal(middle + QPoint(30, 20)));
         }},
        {"the program changing the points",
         [](TWorld& W) {
             TChartSeries* s = W.series ? W.series : W.line;
             s->AddXY(6, 4);
             if (W.watch.Alive(s) && s->Count() > 0) s->Delete(0);
             if (W.watch.Alive(s)) s->Clear();
             if (W.watch.Alive(s)) s->FillSampleValues(6);
             // A series joining the chart and leaving it.
             auto* joining = new TLineSeries(nullptr);
             const TComponentWatch joiner{joining};
             if (W.watch.Alive(W.chart)) W.chart->AddSeries(joining);
             if (W.watch.Alive(W.chart) && joiner.Alive(joining)) W.chart->RemoveSeries(joining);
             delete joiner.Live(joining);
             if (auto* g = dynamic_cast<TCustomGauge*>(W.watch.Live(W.part)); g) g->SetValue(42);
             if (auto* f = dynamic_cast<TTeeFunction*>(W.watch.Live(W.part)); f) f->ReCalculate();
             if (auto* a = dynamic_cast<TSeriesAnimationTool*>(W.watch.Live(W.part)); a) {
                 a->SetSteps(2);
                 a->SetDelay(0);
                 a->Execute();
             }
         }},
        {"the program paging, zooming and switching the part",
         [](TWorld& W) {
             W.chart->Pages()->SetMaxPointsPerPage(2);
             if (W.watch.Alive(W.chart)) W.chart->Pages()->NextPage();
             if (W.watch.Alive(W.chart)) W.chart->Pages()->SetMaxPointsPerPage(0);
             if (W.watch.Alive(W.chart)) W.chart->ZoomPercent(120);
             if (W.watch.Alive(W.chart)) W.chart->UndoZoom();
             if (auto* t = dynamic_cast<TTeeCustomTool*>(W.watch.Live(W.part)); t) {
                 t->SetActive(false);
                 if (W.watch.Alive(t)) t->SetActive(true);
             }
         }},
        {"the focus coming and going, with keys between",
         [](TWorld& W) {
             W.chart->SetFocus();
             for (const auto& [key, text] :
                  {std::pair{Qt::Key_Left, QString()}, std::pair{Qt::Key_A, QStringLiteral("a")}})
                 for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                     if (!W.watch.Alive(W.chart)) return;
                     QKeyEvent e(type, key, Qt::NoModifier, text);
                     QCoreApplication::sendEvent(W.chart->Widget(), &e);
                 }
             if (W.watch.Alive(W.chart)) W.other->SetFocus();
         }},
        {"the program resizing the chart",
         [](TWorld& W) {
             W.chart->SetBounds(0, 0, 390, 290);
             if (W.watch.Alive(W.chart)) W.chart->SetBounds(0, 0, 400, 300);
         }},
        {"the program drawing the chart",
         [](TWorld& W) {
             TBitmap bitmap;
             bitmap.SetSize(400, 300);
             W.chart->Draw(bitmap.Canvas(), TRect{0, 0, 400, 300});
         }},
        {"a print",
         [](TWorld& W) {
             const TPdfPrinter printer;
             W.chart->Print();
         }},
    };
    return actions;
}

// What a case's handler frees.
enum class TGone { Part, Chart, Series, Axis };

const char* GoneName(TGone G) {
    switch (G) {
    case TGone::Part:
        return "itself";
    case TGone::Chart:
        return "its chart";
    case TGone::Series:
        return "its series";
    case TGone::Axis:
        return "its axis";
    }
    return "";
}

TObject* Target(TWorld& W, TGone G) {
    switch (G) {
    case TGone::Part:
        return W.part;
    case TGone::Chart:
        return W.chart;
    case TGone::Series:
        return W.series;
    case TGone::Axis:
        return W.axis;
    }
    return nullptr;
}

std::vector<TGone> Targets(TPartKind Kind) {
    switch (Kind) {
    case TPartKind::Chart:
        return {TGone::Part};
    case TPartKind::Axis:
        return {TGone::Part, TGone::Chart};
    case TPartKind::Series:
        return {TGone::Part, TGone::Chart, TGone::Axis};
    case TPartKind::Function:
    case TPartKind::Tool:
        return {TGone::Part, TGone::Chart, TGone::Series};
    }
    return {};
}

// Events that no input of this platform fires on the parts, each with its reason. A listed
// event that an input reaches fails the table as an unlisted one that none reaches does.
const std::map<std::string, const char*>& Unreachable() {
    static const std::map<std::string, const char*> listed{
        {"TArrowSeries.OnClickPointer", "an arrow series draws arrows and no pointer to click on"},
        {"TArrowSeries.OnGetPointerStyle", "an arrow series draws arrows and asks no pointer's style"},
    };
    return listed;
}

class EventFreesPart : public ::testing::TestWithParam<TPartClass> {};

} // namespace

// Each event of the class, its handler freeing each part it may free: the first firing frees
// it; nothing freed is touched afterwards, and what stayed draws again. An event none of the
// inputs reaches fails the table unless it is listed with its reason.
TEST_P(EventFreesPart, NothingFreedIsTouchedAndWhatStayedGoesOn) {
    const TPartClass& p = GetParam();
    const TPropList events = GetPropList(p.Class, TTypeKinds{tkMethod});
    for (PPropInfo event : events) {
        const std::string key = ClassName(p.Class) + "." + event->Name.toStdString();
        const auto listed = Unreachable().find(key);
        for (const TGone gone : Targets(p.Kind)) {
            const std::string name = key + " frees " + GoneName(gone);
            SCOPED_TRACE(name);
            TWorld w(p);
            TObject* target = Target(w, gone);
            ASSERT_NE(target, nullptr);
            bool fired = false;
            TMethod handler;
            ASSERT_TRUE(MakeFreeingHandler(
                event->PropType,
                [&fired, &w, target] {
                    // A hit test the table itself asks runs no input's handler.
                    if (fired || w.probing) return;
                    fired = true;
                    delete target;
                },
                handler))
                << "no handler of the type of " << event->PropType->Name.toStdString();
            event->SetMeth(w.part, handler);
            std::string firedBy;
            for (const TAction& a : Actions()) {
                if (fired || !w.watch.Alive(w.chart)) break;
                try {
                    a.Run(w);
                } catch (const EAbort&) {
                    // The program's call ends with the silent abort when its handler freed the
                    // part it called.
                }
                if (fired) firedBy = a.Name;
            }
            if (listed != Unreachable().end()) {
                EXPECT_FALSE(fired) << key << " is listed as reached by no input (" << listed->second
                                    << "), but " << firedBy << " fires it";
                // The other cells of the event take the same ways.
                break;
            }
            if (!fired) {
                ADD_FAILURE() << "no input reaches " << key
                              << ": the input that should fire it does not, or it needs an input here, "
                                 "or a reason in the list of events no input fires";
                break;
            }
            EXPECT_FALSE(w.watch.Alive(target)) << firedBy;
            // What stayed goes on: the chart draws on its window and into a bitmap, and so does
            // the chart beside it.
            for (TChart* c : {w.chart, w.other}) {
                if (!w.watch.Alive(c)) continue;
                // A handler left on a part that stayed frees nothing more.
                EXPECT_NO_THROW({
                    c->Invalidate();
                    c->Repaint();
                    TBitmap bitmap;
                    bitmap.SetSize(400, 300);
                    c->Draw(bitmap.Canvas(), TRect{0, 0, 400, 300});
                }) << firedBy;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Part, EventFreesPart, ::testing::ValuesIn(PartClasses()),
                         [](const ::testing::TestParamInfo<TPartClass>& Info) {
                             return ClassName(Info.param.Class);
                         });
