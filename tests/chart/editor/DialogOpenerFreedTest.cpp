// Dialogs opened from the series page of the chart editor, whose opener, form, series or chart
// a timer frees while they show, as a program's own timers and device events can. The page is
// the editor's own (it hears the series leave the chart), the buttons are pressed with the
// mouse, each dialog runs its own modal loop, and the timers fire from Qt's loop inside the
// innermost dialog's (the platform timer on the fake clock, whose move is an event of that
// loop). The questions of the series list are answered after the list or another series went.
#include "EditorBaseTestSupport.h"

#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditChart.h"
#include "chart/editor/EditChartForm.h"
#include "chart/editor/FormTeeSeries.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/SeriesPointer.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/series/BarSeries.h"
#include "chart/series/ChartShape.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Screen.h"
#include "platform/controls/Timer.h"
#include "platform/win/Clock.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <map>
#include <optional>
#include <utility>
#include <vector>

using namespace editortest;

namespace {

String Plain(const String& Caption) {
    String s = Caption;
    return s.remove(QLatin1Char('&'));
}

// Each control under Root, windowed or not, visible or not.
void ForEachControl(TWinControl* Root, const std::function<void(TControl*)>& F) {
    for (int i = 0; i < Root->ControlCount(); ++i) {
        TControl* c = Root->Controls(i);
        F(c);
        if (auto* w = dynamic_cast<TWinControl*>(c)) ForEachControl(w, F);
    }
}

// Shows each tab sheet on C's way up, so that C can be pressed.
void Reveal(TControl* C) {
    for (TWinControl* p = C->Parent(); p; p = p->Parent())
        if (auto* tab = dynamic_cast<TTabSheet*>(p); tab && tab->PageControl())
            tab->PageControl()->SetActivePage(tab);
    Application->ProcessMessages();
}

// Opens the shown tab named Caption under Root with a click on it, as the user does (the
// page fills it then).
bool OpenTab(TWinControl* Root, const String& Caption) {
    TTabSheet* found = nullptr;
    ForEachControl(Root, [&](TControl* c) {
        if (auto* tab = dynamic_cast<TTabSheet*>(c);
            tab && !found && tab->TabVisible() && Plain(tab->Caption()) == Caption)
            found = tab;
    });
    if (!found) return false;
    Reveal(found);
    TPageControl* pages = found->PageControl();
    const TRect r = pages->TabRect(found->TabIndex());
    Click(pages, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    Application->ProcessMessages();
    return pages->ActivePage() == found;
}

// The control named Name under Root whose form is of class FormClass.
TControl* FindOn(TWinControl* Root, const String& FormClass, const String& Name) {
    TControl* found = nullptr;
    ForEachControl(Root, [&](TControl* c) {
        if (found || c->Name() != Name) return;
        TCustomForm* form = nullptr;
        for (TWinControl* p = c->Parent(); p && !form; p = p->Parent())
            form = dynamic_cast<TCustomForm*>(p);
        if (form && form->ClassName() == FormClass) found = c;
    });
    return found;
}

// The form a control sits on (the innermost one).
TCustomForm* FormOf(TControl* C) {
    for (TWinControl* p = C->Parent(); p; p = p->Parent())
        if (auto* f = dynamic_cast<TCustomForm*>(p)) return f;
    return nullptr;
}

enum class TFreed { Series, Retype, Detach, Chart, Opener, Form };

const char* FreedName(TFreed F) {
    switch (F) {
    case TFreed::Series:
        return "series freed";
    case TFreed::Retype:
        return "series retyped";
    case TFreed::Detach:
        return "series taken off the chart";
    case TFreed::Chart:
        return "chart freed";
    case TFreed::Opener:
        return "button freed";
    case TFreed::Form:
        return "button's form freed";
    }
    return "";
}

enum class TKind { Line, Bar, Pie, Shape, Gauge };

struct OpenerFreedWhileDialogShows : ::testing::Test {
    QTemporaryDir dir;
    std::optional<EditorEnvironment> environment;
    TFakeClock clock{1000};
    std::optional<TClockOverride> clockOverride;
    TForm* form = nullptr;
    QPointer<QWidget> chartWidget;
    TChart* chart = nullptr;
    TChartSeries* series = nullptr;

    void SetUp() override {
        environment.emplace(dir);
        clockOverride.emplace(&clock);
        TeeSaveBoolOption(QStringLiteral("TreeMode"), false);
        form = new TForm(nullptr, 0);
        form->SetClientSize(400, 300);
        chart = new TChart(form);
        chart->SetParent(form);
        chart->SetBounds(0, 0, 400, 300);
        form->Show();
    }
    void TearDown() override {
        FreeObject(form);
        clockOverride.reset();
        environment.reset();
    }
    void MakeSeries(TKind Kind) {
        switch (Kind) {
        case TKind::Line: {
            auto* line = new TLineSeries(form);
            line->Pointer()->SetVisible(true);
            series = line;
            break;
        }
        case TKind::Bar:
            series = new TBarSeries(form);
            break;
        case TKind::Pie:
            series = new TPieSeries(form);
            break;
        case TKind::Shape:
            series = new TChartShape(form);
            break;
        case TKind::Gauge:
            series = new TLinearGauge(form);
            break;
        }
        series->SetName(QStringLiteral("Series1"));
        series->SetParentChart(chart);
        series->FillSampleValues(5);
    }
};

// The form whose window is Widget (null for Qt's own dialogs).
TCustomForm* FormOfWindow(const QWidget* Widget) {
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (TCustomForm* f = Screen->Forms(i); f->HandleAllocated() && f->Widget() == Widget) return f;
    return nullptr;
}

// Drives the dialogs a button's click opens, each from a timer of Qt's loop inside that
// dialog's own modal loop: the first modal form of class InnerForm gets Inner pressed (a dialog
// that opens another one); the first other dialog starts Timer on the fake clock, whose
// handler takes the object away from inside that dialog's loop; once it has, Meanwhile runs
// and every dialog on top is answered with OK or Cancel, pressed with the mouse.
struct TDialogDriver {
    TDialogDriver(TFakeClock& AClock, TTimer* ATimer, const String& AInnerForm, const String& AInner,
                  bool AOk, std::function<void()> AMeanwhile)
        : Clock(AClock), Timer(ATimer), InnerForm(AInnerForm), Inner(AInner), Ok(AOk),
          Meanwhile(std::move(AMeanwhile)) {}
    TFakeClock& Clock;
    TTimer* Timer;
    String InnerForm, Inner;
    bool Ok;
    std::function<void()> Meanwhile;
    // Set by the timer's handler once the object is gone.
    bool Lost = false;
    int Dialogs = 0;
    bool Stopped = false;
    bool innerPressed = false, started = false, told = false;
    std::vector<QPointer<QWidget>> seen;
    // The pending steps go with the driver.
    QObject steps;

    void Start() { Next(); }
    void Next() {
        if (!Stopped) QTimer::singleShot(1, &steps, [this] { Step(); });
    }
    void Step() {
        QWidget* top = QApplication::activeModalWidget();
        if (!top) return Next();
        if (std::none_of(seen.begin(), seen.end(), [&](const QPointer<QWidget>& w) { return w == top; })) {
            seen.emplace_back(top);
            ++Dialogs;
            TCustomForm* form = FormOfWindow(top);
            if (form && !innerPressed && !Inner.isEmpty() && form->ClassName() == InnerForm) {
                innerPressed = true;
                TControl* inner = FindOn(form, InnerForm, Inner);
                if (!inner) inner = dynamic_cast<TControl*>(form->FindComponent(Inner));
                EXPECT_NE(inner, nullptr) << qPrintable(Inner);
                Next();
                // Opens the inner dialog, whose loop the next steps run in.
                if (inner) Click(inner);
                return;
            }
            if (!started) {
                started = true;
                Timer->SetEnabled(true);
                Clock.Advance(50);
                return Next();
            }
        }
        if (started && !Lost) return Next();
        if (!told) {
            told = true;
            Meanwhile();
        }
        Answer(top);
        Next();
    }
    void Answer(QWidget* Top) {
        const QPointer<QWidget> top(Top);
        if (TCustomForm* form = FormOfWindow(Top)) {
            static const QStringList okNames{"BOk", "BOK", "BOK1"}, cancelNames{"BCancel"};
            for (const QString& name : Ok ? okNames : cancelNames)
                if (auto* b = dynamic_cast<TWinControl*>(form->FindComponent(name)); b && b->Showing()) {
                    Click(b);
                    break;
                }
            if (top && QApplication::activeModalWidget() == top && form->ModalResult() == mrNone)
                form->SetModalResult(Ok ? mrOk : mrCancel);
            return;
        }
        if (auto* d = qobject_cast<QDialog*>(Top)) {
            if (Ok && qobject_cast<QColorDialog*>(d))
                d->accept();
            else
                d->reject();
        }
    }
};

} // namespace

// The ways of taking something away while a dialog shows, each a part of the table below that
// CTest's shards of the program run side by side.
constexpr TFreed kFreedWays[] = {TFreed::Series, TFreed::Retype, TFreed::Detach,
                                 TFreed::Chart,  TFreed::Opener, TFreed::Form};

struct OpenerFreedWhilePressedDialogShows : OpenerFreedWhileDialogShows, ::testing::WithParamInterface<int> {};

TEST_P(OpenerFreedWhilePressedDialogShows, PressedWithTheMouseNothingFreedIsUsed) {
    struct Case {
        const char* name;
        TKind kind;
        const char* tab;       // the series page's tabs to open, '/' between nested ones
        const char* formClass; // the form the button is on
        const char* button;
        const char* innerForm = ""; // a dialog of the first dialog, pressed there
        const char* inner = "";
        bool seriesForm = true; // on a form of the series, that goes with it
    };
    const Case cases[] = {
        {"line Border", TKind::Line, "Format", "TCustomSeriesEditor", "BLineBorder"},
        {"line Color", TKind::Line, "Format", "TCustomSeriesEditor", "BLineColor"},
        {"line Pattern", TKind::Line, "Format", "TCustomSeriesEditor", "BBrush"},
        {"line Pattern, its picture", TKind::Line, "Format", "TCustomSeriesEditor", "BBrush", "TBrushDialog",
         "Button1"},
        {"line Gradient", TKind::Line, "Format", "TCustomSeriesEditor", "BGradient"},
        {"line Outline", TKind::Line, "Format", "TCustomSeriesEditor", "BOutline"},
        {"line Shadow", TKind::Line, "Format", "TCustomSeriesEditor", "Button1"},
        {"pointer Pattern", TKind::Line, "Point", "TSeriesPointerEditor", "BPointFillColor"},
        {"pointer Border", TKind::Line, "Point", "TSeriesPointerEditor", "BPoinPenCol"},
        {"pointer Gradient", TKind::Line, "Point", "TSeriesPointerEditor", "BGradient"},
        {"pointer Shadow", TKind::Line, "Point", "TSeriesPointerEditor", "Button2"},
        {"bar Pattern", TKind::Bar, "Format", "TBarSeriesEditor", "BBarBrush"},
        {"bar Color", TKind::Bar, "Format", "TBarSeriesEditor", "BBarColor"},
        {"bar Gradient", TKind::Bar, "Format", "TBarSeriesEditor", "BGradient"},
        {"bar Border", TKind::Bar, "Format", "TBarSeriesEditor", "BBarPen"},
        {"pie Legend", TKind::Pie, "Format", "TPieSeriesEditor", "Button2"},
        {"pie Border", TKind::Pie, "Format", "TPieSeriesEditor", "BPen"},
        {"pie Gradient", TKind::Pie, "Format", "TPieSeriesEditor", "BGradient"},
        {"marks font", TKind::Bar, "Marks/Text", "TTeeFontEditor", "Button3", "", "", false},
        {"shape text Edit...", TKind::Shape, "Format", "TChartShapeEditor", "Button1"},
        {"shape text Edit..., its Load..", TKind::Shape, "Format", "TChartShapeEditor", "Button1",
         "TStringsEditor", "BLoad"},
        {"shape Border", TKind::Shape, "Format", "TChartShapeEditor", "BShapePen"},
        {"shape Pattern", TKind::Shape, "Format", "TChartShapeEditor", "BShapeBrush"},
        {"gauge Value area", TKind::Gauge, "Format", "TLinearGaugeEditor", "BValueArea"},
    };
    const int way = GetParam();
    const TFreed what = kFreedWays[way];
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const Case& c = cases[row];
        // OK and Cancel take turns along the table of every case and way.
        const bool ok = (row * std::size(kFreedWays) + std::size_t(way)) % 2 == 0;
        SCOPED_TRACE(testing::Message()
                     << c.name << ", " << FreedName(what) << (ok ? ", OK" : ", Cancel"));
        MakeSeries(c.kind);
        bool shown = false;
        const bool opened = WhileEditorShows<TChartEditForm>(
            [&] { EditSeries(form, series); },
            [&](TChartEditForm& E) {
                TFormTeeSeries* page = E.SeriesPage();
                ASSERT_NE(page, nullptr);
                for (const QString& tab : QString::fromLatin1(c.tab).split(QLatin1Char('/')))
                    if (tab != QStringLiteral("Format")) {
                        ASSERT_TRUE(OpenTab(page, tab));
                    }
                TControl* button = FindOn(page, c.formClass, c.button);
                ASSERT_NE(button, nullptr) << c.button;
                Reveal(button);
                ASSERT_TRUE(button->Showing());
                TCustomForm* opener = FormOf(button);
                TDialogDriver* driver = nullptr;
                TTimer timer(nullptr);
                timer.SetEnabled(false);
                timer.SetInterval(10);
                timer.SetOnTimer(TNotifyEvent([&](TObject*) {
                    timer.SetEnabled(false);
                    switch (what) {
                    case TFreed::Series:
                        FreeObject(series);
                        break;
                    case TFreed::Retype:
                        ChangeSeriesType(series, TPointSeries::StaticClass());
                        break;
                    case TFreed::Detach:
                        series->SetParentChart(nullptr);
                        break;
                    case TFreed::Chart:
                        FreeObject(chart);
                        chart = nullptr;
                        break;
                    case TFreed::Opener:
                        FreeObject(button);
                        break;
                    case TFreed::Form:
                        FreeObject(opener);
                        break;
                    }
                    series = nullptr;
                    driver->Lost = true;
                }));
                // The series' forms go as it leaves the chart, but not the button inside
                // its own click: that one goes once its click has returned, in the next
                // pass of the editor's loop.
                const bool seriesGoes = what == TFreed::Series || what == TFreed::Retype;
                const TComponentWatch buttonWatch{button};
                TDialogDriver run(clock, &timer, c.innerForm, c.inner, ok, [&] {
                    if (seriesGoes) {
                        EXPECT_TRUE(buttonWatch.Alive(button));
                    }
                });
                driver = &run;
                {
                    // The dialogs run their own modal loops.
                    ModalHook modal{TShowModalHook()};
                    DialogHook common{TCommonDialogHook()};
                    run.Start();
                    Click(button);
                    run.Stopped = true;
                    // A pass of the editor's loop, the click over: what was taken away goes.
                    Application->ProcessMessages();
                }
                driver = nullptr;
                // Every dialog ended, and every window takes input again.
                EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                EXPECT_GE(run.Dialogs, 1);
                EXPECT_TRUE(run.Lost);
                for (int i = 0; i < Screen->FormCount(); ++i)
                    if (TCustomForm* f = Screen->Forms(i); !f->Parent() && f->Showing()) {
                        EXPECT_TRUE(f->Widget()->isEnabled()) << qPrintable(f->ClassName());
                    }
                if (seriesGoes && c.seriesForm) {
                    EXPECT_FALSE(buttonWatch.Alive(button));
                }
                shown = run.Dialogs > 0;
                // The editor still paints, and its page still edits the series left.
                (void)E.Widget()->grab();
                if (E.SeriesPage()) (void)E.SeriesPage()->Widget()->grab();
            });
        EXPECT_TRUE(opened);
        EXPECT_TRUE(shown);
        // Whatever was left is put back for the next case.
        TearDown();
        SetUp();
    }
}

std::string FreedWayName(const ::testing::TestParamInfo<int>& Info) {
    static const char* const names[] = {"Series", "Retype", "Detach", "Chart", "Opener", "Form"};
    return names[Info.param];
}

INSTANTIATE_TEST_SUITE_P(Freed, OpenerFreedWhilePressedDialogShows, ::testing::Range(0, int(std::size(kFreedWays))),
                         FreedWayName);

// The modal editor's series page shows one series after another, each with the forms of its
// kind (its own editor and the tabs that editor inserts). The page switches many times, from a
// pass of the editor's loop: with the series list, or from a dialog that a button of the shown
// series' form opened. What the page let go is freed once the handler that switched is back in
// the editor's loop, not when the editor ends: after each switch the forms alive are as many as
// when that series was first shown. Switched from the dialog, the button's form stays until the
// button's click has returned.
TEST_F(OpenerFreedWhileDialogShows, SwitchingTheSeriesKeepsOnlyTheShownSeriesForms) {
    struct Kind {
        TChartSeries* series;
        const char* formClass; // the shown series' form and its button that opens a dialog
        const char* button;
    };
    auto add = [&](TChartSeries* S, const char* Name) {
        S->SetName(QString::fromLatin1(Name));
        S->SetParentChart(chart);
        S->FillSampleValues(5);
        return S;
    };
    auto* line = new TLineSeries(form);
    line->Pointer()->SetVisible(true);
    const Kind kinds[] = {
        {add(line, "Series1"), "TCustomSeriesEditor", "BLineBorder"},
        {add(new TBarSeries(form), "Series2"), "TBarSeriesEditor", "BBarPen"},
        {add(new TPieSeries(form), "Series3"), "TPieSeriesEditor", "BPen"},
    };
    const int rows = int(std::size(kinds));
    for (bool fromDialog : {false, true}) {
        SCOPED_TRACE(fromDialog ? "switched from a dialog of the shown series' form"
                                : "switched with the list");
        // The forms alive when each series was first shown; the switches after which more were.
        std::map<TChartSeries*, int> firstShown;
        QStringList grown;
        int switches = 0;
        bool buttonLeftInItsClick = true, buttonFreedAfter = true;
        // Runs inside a dialog that the button opened (the modal hook stands for its loop).
        std::function<void()> inDialog;
        ModalHook hook([&](TCustomForm* F) {
            auto* editor = dynamic_cast<TChartEditForm*>(F);
            if (!editor) {
                if (inDialog) std::exchange(inDialog, nullptr)();
                return int(mrCancel);
            }
            editor->Show();
            Application->ProcessMessages();
            TFormTeeSeries* page = editor->SeriesPage();
            if (!page || page->CBSeries->Items()->Count() != rows) {
                ADD_FAILURE() << "the series page lists the chart's series";
                return int(mrCancel);
            }
            TComboFlat* list = page->CBSeries;
            int step = 1;
            // Down the list and back up, four times over each series.
            for (int i = 0; i < 4 * rows; ++i) {
                const int now = list->ItemIndex();
                if (now + step < 0 || now + step >= rows) step = -step;
                const int key = step > 0 ? Qt::Key_Down : Qt::Key_Up;
                TControl* button = nullptr;
                if (fromDialog) {
                    for (const Kind& k : kinds)
                        if (k.series == page->TheSeries) button = FindOn(page, k.formClass, k.button);
                    if (!button) {
                        ADD_FAILURE()
                            << "no dialog button on the form of " << qPrintable(page->TheSeries->Name());
                        return int(mrCancel);
                    }
                    Reveal(button);
                }
                const TComponentWatch watch{button};
                bool done = false;
                // An event of the editor's loop, handled by one pass of it.
                QTimer::singleShot(0, [&] {
                    if (!button) {
                        SendKey(list, key);
                    } else {
                        inDialog = [&] {
                            SendKey(list, key);
                            if (!watch.Alive(button)) buttonLeftInItsClick = false;
                        };
                        Click(button);
                    }
                    done = true;
                });
                while (!done)
                    Application->HandleMessage();
                if (button && watch.Alive(button)) buttonFreedAfter = false;
                ++switches;
                const int forms = Screen->FormCount();
                const auto [seen, first] = firstShown.emplace(page->TheSeries, forms);
                if (!first && seen->second != forms)
                    grown << QStringLiteral("switch %1 to %2: %3 forms, %4 when first shown")
                                 .arg(switches)
                                 .arg(page->TheSeries->Name())
                                 .arg(forms)
                                 .arg(seen->second);
            }
            editor->Hide();
            return int(mrCancel);
        });
        EditSeries(form, kinds[0].series);
        EXPECT_EQ(firstShown.size(), std::size(kinds));
        EXPECT_TRUE(grown.isEmpty()) << grown.join(QStringLiteral("; ")).toStdString();
        if (fromDialog) {
            EXPECT_TRUE(buttonLeftInItsClick) << "a button's form was freed under its click";
            EXPECT_TRUE(buttonFreedAfter) << "a button's form stayed after its click had returned";
        }
    }
}

namespace {

struct SeriesListAsks : ::testing::Test {
    QTemporaryDir dir;
    std::optional<EditorEnvironment> environment;
    TForm* form = nullptr;
    TChart* chart = nullptr;
    TChartListBox* list = nullptr;
    std::vector<TChartSeries*> series;

    void SetUp() override {
        environment.emplace(dir);
        form = new TForm(nullptr, 0);
        form->SetClientSize(700, 300);
        chart = new TChart(form);
        chart->SetParent(form);
        chart->SetBounds(0, 0, 300, 300);
        for (int i = 0; i < 3; ++i) {
            auto* s = new TBarSeries(form);
            s->SetName(QStringLiteral("Series%1").arg(i + 1));
            s->SetParentChart(chart);
            series.push_back(s);
        }
        list = new TChartListBox(form);
        list->SetParent(form);
        list->SetBounds(300, 0, 390, 300);
        list->SetChart(chart);
        form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        FreeObject(form);
        series.clear();
        environment.reset();
    }
};

TClass (*gChangeType)(TComponent*, TChartSeries*&) = nullptr;
std::function<void()> gWhileGallery;
TClass ChangeTypeGallery(TComponent*, TChartSeries*&) {
    gWhileGallery();
    return TPointSeries::StaticClass();
}

} // namespace

// Each question of the series list is answered after the list, or a series other than the one
// asked about, went meanwhile: the answer goes to the series asked about, in its row.
TEST_F(SeriesListAsks, AnsweredAfterTheListOrAnotherSeriesWent) {
    struct Case {
        const char* name;
        std::function<void(SeriesListAsks&)> run;
    };
    const Case cases[] = {
        {"rename by name, an earlier series freed",
         [](SeriesListAsks& f) {
             f.list->SetNames(true);
             f.list->SelectSeries(2);
             const TInputQueryHook previous =
                 SetInputQueryHook([&](const String&, const String&, String& Value) {
                     FreeObject(f.series[0]);
                     Value = QStringLiteral("Boost");
                     return true;
                 });
             EXPECT_TRUE(f.list->RenameSeries());
             SetInputQueryHook(previous);
             EXPECT_EQ(f.series[2]->Name(), QStringLiteral("Boost"));
             ASSERT_EQ(f.list->Items()->Count(), 2);
             EXPECT_EQ(f.list->Items()->Strings(0), QStringLiteral("Series2"));
             EXPECT_EQ(f.list->Items()->Strings(1), QStringLiteral("Boost"));
         }},
        {"rename by name, a series added before it",
         [](SeriesListAsks& f) {
             f.list->SetNames(true);
             f.list->SelectSeries(1);
             const TInputQueryHook previous =
                 SetInputQueryHook([&](const String&, const String&, String& Value) {
                     auto* s = new TBarSeries(f.form);
                     s->SetName(QStringLiteral("Series9"));
                     s->SetParentChart(f.chart);
                     f.chart->ExchangeSeries(f.chart->SeriesCount() - 1, 0);
                     Value = QStringLiteral("Boost");
                     return true;
                 });
             EXPECT_TRUE(f.list->RenameSeries());
             SetInputQueryHook(previous);
             EXPECT_EQ(f.series[1]->Name(), QStringLiteral("Boost"));
             const int row = f.list->Items()->IndexOfObject(f.series[1]);
             ASSERT_GE(row, 0);
             EXPECT_EQ(f.list->Items()->Strings(row), QStringLiteral("Boost"));
             for (int i = 0; i < f.list->Items()->Count(); ++i)
                 EXPECT_EQ(f.list->Items()->Strings(i),
                           static_cast<TComponent*>(f.list->Items()->Objects(i))->Name());
         }},
        {"rename, the list freed",
         [](SeriesListAsks& f) {
             f.list->SelectSeries(0);
             const TInputQueryHook previous =
                 SetInputQueryHook([&](const String&, const String&, String& Value) {
                     FreeObject(f.list);
                     Value = QStringLiteral("Boost");
                     return true;
                 });
             const String title = f.series[0]->Title();
             EXPECT_FALSE(f.list->RenameSeries());
             SetInputQueryHook(previous);
             EXPECT_EQ(f.series[0]->Title(), title);
         }},
        {"delete, the list freed",
         [](SeriesListAsks& f) {
             f.list->SelectSeries(0);
             MessageHook question([&](const TMessageDlgRequest&) {
                 FreeObject(f.list);
                 return int(mrYes);
             });
             EXPECT_FALSE(f.list->DeleteSeries());
             EXPECT_EQ(f.chart->SeriesCount(), 3);
         }},
        {"change type, the list freed",
         [](SeriesListAsks& f) {
             f.list->SelectSeries(0);
             gWhileGallery = [&] { FreeObject(f.list); };
             gChangeType = TeeChangeGalleryProc;
             TeeChangeGalleryProc = &ChangeTypeGallery;
             f.list->ChangeTypeSeries(nullptr);
             TeeChangeGalleryProc = gChangeType;
             EXPECT_EQ(f.chart->SeriesCount(), 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(*this);
        Application->ProcessMessages();
        TearDown();
        SetUp();
    }
}
