// A handler of a chart or of its series that frees the chart, the series or the chart it is
// joining: the code that called the handler does nothing more with what went. Run under the
// sanitizers, a step past a freed part is a report; in the plain build it is a crash at times.
#include "ToolTestSupport.h"

#include "chart/engine/chart/ChartLegend.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/PaintBox.h"
#include "platform/controls/Printer.h"
#include "platform/rtl/Exception.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace {

// A chart and a series of two points on it, both free-standing and freed by the case's
// handler or at the end of the case.
struct THandlerFreesFixture {
    THandlerFreesFixture() {
        chart = new TChart(nullptr);
        chart->SetBounds(0, 0, 400, 300);
        watch.Watch(chart);
        series = new TDotSeries(nullptr);
        watch.Watch(series);
        series->AddXY(0, 0);
        series->AddXY(1, 1);
        series->SetParentChart(chart);
    }
    ~THandlerFreesFixture() {
        delete watch.Live(series);
        delete watch.Live(other);
        delete watch.Live(chart);
    }
    // Owns the extra series of a case (not the chart: one that frees the chart would free them
    // while they are being freed).
    TComponent owner{nullptr};
    TComponentWatch watch;
    TChart* chart = nullptr;
    TChartSeries* series = nullptr;
    TChart* other = nullptr;
};

struct THandlerFreesCase {
    const char* Name;
    // Which part the handler frees.
    enum TGone { Chart, Series, Other } Gone;
    // Sets the handler (Free frees the part) and makes what the action needs.
    std::function<void(THandlerFreesFixture&, std::function<void()> Free)> Arrange;
    std::function<void(THandlerFreesFixture&)> Act;
    // The action ends with the silent abort of a freed part's path.
    bool Aborts;
};

} // namespace

TEST(HandlerFreesPart, TheCallerGoesNoFurtherWithWhatWent) {
    using F = THandlerFreesFixture;
    using Free = std::function<void()>;
    // The series moves to another chart, whose old chart's removal handler frees a part.
    const auto toOther = [](F& f, Free Go) {
        f.other = new TChart(nullptr);
        f.watch.Watch(f.other);
        f.chart->OnRemoveSeries = [Go](TCustomChartSeries*) { Go(); };
    };
    const auto moveToOther = [](F& f) { f.series->SetParentChart(f.other); };
    const THandlerFreesCase cases[] = {
        {"OnAddSeries by AddSeries", THandlerFreesCase::Chart,
         [](F& f, Free Go) {
             f.series->SetParentChart(nullptr);
             f.chart->OnAddSeries = [Go](TCustomChartSeries*) { Go(); };
         },
         [](F& f) { f.chart->AddSeries(f.series); }, true},
        {"OnAddSeries by TellAdded", THandlerFreesCase::Chart,
         [](F& f, Free Go) {
             f.series->SetParentChart(nullptr);
             f.chart->ListQuietly(f.series);
             f.chart->OnAddSeries = [Go](TCustomChartSeries*) { Go(); };
         },
         [](F& f) { f.chart->TellAdded(f.series); }, false},
        {"OnRemoveSeries by TellRemoved", THandlerFreesCase::Chart,
         [](F& f, Free Go) {
             f.chart->UnlistQuietly(f.series);
             f.chart->OnRemoveSeries = [Go](TCustomChartSeries*) { Go(); };
         },
         [](F& f) { f.chart->TellRemoved(f.series); }, false},
        {"OnRemoveSeries by RemoveSeries", THandlerFreesCase::Chart,
         [](F& f, Free Go) { f.chart->OnRemoveSeries = [Go](TCustomChartSeries*) { Go(); }; },
         [](F& f) { f.chart->RemoveSeries(f.series); }, false},
        {"OnRemoveSeries frees the series it tells of", THandlerFreesCase::Series, toOther, moveToOther, true},
        {"OnRemoveSeries frees the chart the series joins", THandlerFreesCase::Other, toOther, moveToOther, false},
        {"OnRemoveSeries by RemoveAllSeries", THandlerFreesCase::Chart,
         [](F& f, Free Go) {
             (new TDotSeries(&f.owner))->SetParentChart(f.chart);
             f.chart->OnRemoveSeries = [Go](TCustomChartSeries*) { Go(); };
         },
         [](F& f) { f.chart->RemoveAllSeries(); }, false},
        {"OnRemoveSeries by FreeAllSeries", THandlerFreesCase::Chart,
         [](F& f, Free Go) {
             (new TDotSeries(&f.owner))->SetParentChart(f.chart);
             (new TDotSeries(&f.owner))->SetParentChart(f.chart);
             f.chart->OnRemoveSeries = [Go](TCustomChartSeries*) { Go(); };
         },
         [](F& f) { f.chart->FreeAllSeries(); }, false},
        {"OnPageChange by MaxPointsPerPage", THandlerFreesCase::Chart,
         [](F& f, Free Go) {
             f.chart->SetMaxPointsPerPage(1);
             f.chart->SetPage(2);
             f.chart->OnPageChange = [Go](TObject*) { Go(); };
         },
         [](F& f) { f.chart->SetMaxPointsPerPage(2); }, false},
        {"OnBeforeAdd frees the chart", THandlerFreesCase::Chart,
         [](F& f, Free Go) { f.series->OnBeforeAdd = [Go](TChartSeries*, bool&) { Go(); }; },
         [](F& f) { f.series->AddXY(2, 2); }, true},
        {"OnBeforeAdd frees the series", THandlerFreesCase::Series,
         [](F& f, Free Go) { f.series->OnBeforeAdd = [Go](TChartSeries*, bool&) { Go(); }; },
         [](F& f) { f.series->AddXY(2, 2); }, true},
        {"OnAfterAdd frees the series", THandlerFreesCase::Series,
         [](F& f, Free Go) { f.series->OnAfterAdd = [Go](TChartSeries*, int) { Go(); }; },
         [](F& f) { f.series->AddXY(2, 2); }, true},
        {"OnClearValues by a copy from a source", THandlerFreesCase::Series,
         [](F& f, Free Go) { f.series->OnClearValues = [Go](TChartSeries*) { Go(); }; },
         [](F& f) {
             TDotSeries source(nullptr);
             for (int i = 0; i < 3; ++i)
                 source.AddXY(i, i);
             f.series->AddValues(&source);
         },
         true},
        {"OnBeforeAdd in an array of values", THandlerFreesCase::Series,
         [](F& f, Free Go) { f.series->OnBeforeAdd = [Go](TChartSeries*, bool&) { Go(); }; },
         [](F& f) { f.series->AddArray({1, 2, 3}); }, true},
        {"OnClearValues frees the chart", THandlerFreesCase::Chart,
         [](F& f, Free Go) { f.series->OnClearValues = [Go](TChartSeries*) { Go(); }; },
         [](F& f) { f.series->Clear(); }, true},
        {"OnMouseEnter by the chart's pointer check", THandlerFreesCase::Chart,
         [](F& f, Free Go) {
             f.chart->BottomAxis()->SetMinMax(0, 1);
             f.chart->LeftAxis()->SetMinMax(0, 1);
             TBitmap bitmap;
             bitmap.SetSize(400, 300);
             f.chart->Draw(bitmap.Canvas(), TRect{0, 0, 400, 300});
             f.series->OnMouseEnter = [Go](TObject*) { Go(); };
         },
         [](F& f) { f.chart->CheckMouseSeries(f.series->CalcXPos(0), f.series->CalcYPos(0)); }, true},
    };
    for (const THandlerFreesCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THandlerFreesFixture f;
        bool freed = false;
        const auto go = [&f, &freed, gone = c.Gone] {
            if (freed) return;
            freed = true;
            TObject* part = gone == THandlerFreesCase::Chart    ? static_cast<TObject*>(f.chart)
                            : gone == THandlerFreesCase::Series ? static_cast<TObject*>(f.series)
                                                                 : static_cast<TObject*>(f.other);
            delete part;
        };
        c.Arrange(f, go);
        if (c.Aborts)
            EXPECT_THROW(c.Act(f), EAbort);
        else
            EXPECT_NO_THROW(c.Act(f));
        EXPECT_TRUE(freed);
    }
}

// A press whose click handler frees the chart ends with the handler: the chart's own
// handling (zoom, the background click) does not run on what went.
TEST_F(ShownChart, AClickHandlerThatFreesTheChartEndsThePress) {
    struct Case {
        const char* Name;
        bool OnSeries;
        std::function<void(TChart*, std::function<void()>)> Arrange;
    };
    const Case cases[] = {
        {"series OnClick", true,
         [this](TChart*, std::function<void()> Go) {
             series->OnClick = [Go](TChartSeries*, int, TMouseButton, TShiftState, int, int) { Go(); };
         }},
        {"chart OnClickSeries", true,
         [](TChart* C, std::function<void()> Go) {
             C->OnClickSeries = [Go](TCustomChart*, TChartSeries*, int, TMouseButton, TShiftState, int, int) {
                 Go();
             };
         }},
        {"chart OnClickBackground", false,
         [](TChart* C, std::function<void()> Go) {
             C->OnClickBackground = [Go](TCustomChart*, TMouseButton, TShiftState, int, int) { Go(); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!chart) SetUp();
        TComponentWatch watch{chart};
        TChart* target = chart;
        c.Arrange(chart, [&] { delete watch.Live(target); });
        const int x = c.OnSeries ? X(100) : X(50), y = c.OnSeries ? Y(100) : Y(20);
        EXPECT_NO_THROW(chart->Perform(WM_LBUTTONDOWN, MK_LBUTTON, ChartPointParam(x, y)));
        EXPECT_FALSE(watch.Alive(target));
        // The chart freed its series with it.
        chart = nullptr;
        series = nullptr;
    }
}

namespace {

// A chart drawn with every part whose handlers run while it draws: a series of two points with
// its marks shown, drawn on a custom vertical axis, and the legend. Free-standing, or on a shown
// form so that it can be painted.
struct TDrawFreesFixture {
    explicit TDrawFreesFixture(bool OnForm) {
        if (OnForm) {
            form = new TForm(nullptr, 0);
            form->SetClientSize(420, 320);
            form->Show();
            QCoreApplication::processEvents();
        }
        chart = new TChart(nullptr);
        if (form) chart->SetParent(form);
        chart->SetBounds(0, 0, 400, 300);
        chart->SetView3D(false);
        axis = static_cast<TChartAxis*>(chart->CustomAxes()->Add());
        series = new TDotSeries(nullptr);
        series->AddXY(0, 0);
        series->AddXY(1, 1);
        series->SetParentChart(chart);
        series->SetVertAxis(aCustomVertAxis);
        series->SetCustomVertAxis(axis);
        series->Marks()->SetVisible(true);
        watch.Watch(chart);
        watch.Watch(axis);
        watch.Watch(series);
    }
    ~TDrawFreesFixture() {
        delete watch.Live(series);
        delete watch.Live(chart);
        FreeObject(form);
    }
    void Draw() {
        TBitmap bitmap;
        bitmap.SetSize(400, 300);
        chart->Draw(bitmap.Canvas(), TRect{0, 0, 400, 300});
    }
    // The window's own paint pass, as when the window system asks for the chart's image.
    void PaintWindow() {
        chart->Invalidate();
        chart->Repaint();
    }
    TForm* form = nullptr;
    TComponentWatch watch;
    TChart* chart = nullptr;
    TChartAxis* axis = nullptr;
    TChartSeries* series = nullptr;
};

// A handler that runs while the chart draws, set to call Free, and the parts it may free ('C'
// the chart, 'S' the series, 'A' the axis).
struct TDrawHandlerCase {
    const char* Name;
    const char* Gone;
    std::function<void(TDrawFreesFixture&, std::function<void()> Free)> Set;
    // The handler runs only when the chart prints.
    bool PrintOnly = false;
};

// How the drawing starts.
enum class TDrawnBy { Bitmap, Paint, Print };

} // namespace

// A handler run while the chart draws, paints or prints that frees the chart, the series or the
// axis ends the drawing: nothing more is drawn with what went, the clean-ups on the way out
// leave what went alone and put back what stayed, a paint ends quietly, a drawing to a bitmap
// or a print ends with the silent abort.
TEST(HandlerFreesPart, ADrawingHandlerThatFreesAPartEndsTheDrawing) {
    using F = TDrawFreesFixture;
    using Free = std::function<void()>;
    const TDrawHandlerCase cases[] = {
        {"series BeforeDrawValues", "CS",
         [](F& f, Free Go) { f.series->BeforeDrawValues = [Go](TObject*) { Go(); }; }},
        {"series AfterDrawValues", "CS",
         [](F& f, Free Go) { f.series->AfterDrawValues = [Go](TObject*) { Go(); }; }},
        {"series OnGetMarkText", "CS",
         [](F& f, Free Go) { f.series->OnGetMarkText = [Go](TChartSeries*, int, String&) { Go(); }; }},
        {"axis OnDrawLabel", "CA",
         [](F& f, Free Go) {
             f.axis->OnDrawLabel = [Go](TChartAxis*, int&, int&, int&, String&, bool&) { Go(); };
         }},
        {"axis OnCalcMaxLabel", "CA",
         [](F& f, Free Go) { f.axis->OnCalcMaxLabel = [Go](TChartAxis*, int, double&, bool&) { Go(); }; }},
        {"axis OnDrawAxis", "CA", [](F& f, Free Go) { f.axis->OnDrawAxis = [Go](TObject*) { Go(); }; }},
        {"axis OnDrawGrids", "CA", [](F& f, Free Go) { f.axis->OnDrawGrids = [Go](TChartAxis*) { Go(); }; }},
        // The chart's axis handlers free when they are asked about the custom axis.
        {"chart OnGetAxisLabel", "CA",
         [](F& f, Free Go) {
             f.chart->OnGetAxisLabel = [Go, a = f.axis](TChartAxis* A, TChartSeries*, int, String&) {
                 if (A == a) Go();
             };
         }},
        {"chart OnGetAxisLabel of a series' label", "CAS",
         [](F& f, Free Go) {
             f.series->Clear();
             f.series->AddXY(0, 0, "first");
             f.series->AddXY(1, 1, "second");
             f.axis->SetLabelStyle(talText);
             f.chart->OnGetAxisLabel = [Go, a = f.axis](TChartAxis* A, TChartSeries* S, int, String&) {
                 if (S && A == a) Go();
             };
         }},
        {"chart OnGetNextAxisLabel", "CA",
         [](F& f, Free Go) {
             f.chart->OnGetNextAxisLabel = [Go, a = f.axis](TChartAxis* A, int, double&, bool&) {
                 if (A == a) Go();
             };
         }},
        {"chart OnBeforeDrawChart", "C",
         [](F& f, Free Go) { f.chart->OnBeforeDrawChart = [Go](TObject*) { Go(); }; }},
        {"chart OnBeforeDrawAxes", "C",
         [](F& f, Free Go) { f.chart->OnBeforeDrawAxes = [Go](TObject*) { Go(); }; }},
        {"chart OnBeforeDrawSeries", "C",
         [](F& f, Free Go) { f.chart->OnBeforeDrawSeries = [Go](TObject*) { Go(); }; }},
        {"chart OnAfterDraw", "C", [](F& f, Free Go) { f.chart->OnAfterDraw = [Go](TObject*) { Go(); }; }},
        {"chart OnGetLegendText", "C",
         [](F& f, Free Go) {
             f.chart->OnGetLegendText = [Go](TCustomAxisPanel*, TLegendStyle, int, String&) { Go(); };
         }},
        {"chart OnGetLegendRect", "C",
         [](F& f, Free Go) { f.chart->OnGetLegendRect = [Go](TCustomChart*, TRect&) { Go(); }; }},
        {"chart OnGetLegendPos", "C",
         [](F& f, Free Go) {
             f.chart->OnGetLegendPos = [Go](TCustomChart*, int, int&, int&, int&) { Go(); };
         }},
        {"legend OnCalcSize", "C",
         [](F& f, Free Go) { f.chart->Legend()->OnCalcSize = [Go](TCustomChartLegend*, int&) { Go(); }; }},
        {"legend symbol OnDraw", "CS",
         [](F& f, Free Go) {
             f.chart->Legend()->Symbol()->OnDraw = [Go](TObject*, TChartSeries*, int, const TRect&) { Go(); };
         }},
        {"chart OnBeforePrint", "C",
         [](F& f, Free Go) {
             f.chart->OnBeforePrint = [Go](TCustomTeePanel*, TCanvas*, const TRect&) { Go(); };
         },
         true},
    };
    const QTemporaryDir dir;
    const String pdf = dir.filePath("printed.pdf");
    const TPrinterSource oldSource = SetPrinterSource([pdf] {
        return std::vector<TPrinterTarget>{{"PDF", pdf}};
    });
    SetPrinter(new TPrinter);
    for (const TDrawHandlerCase& c : cases) {
        for (const char* g = c.Gone; *g; ++g) {
            for (const TDrawnBy by : {TDrawnBy::Bitmap, TDrawnBy::Paint, TDrawnBy::Print}) {
                if (c.PrintOnly && by != TDrawnBy::Print) continue;
                SCOPED_TRACE(std::string(c.Name) + " frees " + *g + " drawn by " +
                             (by == TDrawnBy::Bitmap  ? "bitmap"
                              : by == TDrawnBy::Paint ? "paint"
                                                      : "print"));
                F f(by == TDrawnBy::Paint);
                TObject* part = *g == 'C'   ? static_cast<TObject*>(f.chart)
                                : *g == 'S' ? static_cast<TObject*>(f.series)
                                            : static_cast<TObject*>(f.axis);
                bool freed = false;
                c.Set(f, [&] {
                    if (freed) return;
                    freed = true;
                    delete part;
                });
                switch (by) {
                case TDrawnBy::Bitmap:
                    EXPECT_THROW(f.Draw(), EAbort);
                    break;
                case TDrawnBy::Paint:
                    EXPECT_NO_THROW(f.PaintWindow());
                    // The frame cut short is not left on the window: the window is stale
                    // again, so that its next paint draws the chart.
                    if (f.watch.Alive(f.chart)) {
                        int drawn = 0;
                        f.chart->OnAfterDraw = [&drawn](TObject*) { ++drawn; };
                        f.chart->Update();
                        EXPECT_EQ(drawn, 1);
                        f.chart->OnAfterDraw = nullptr;
                    }
                    break;
                case TDrawnBy::Print:
                    EXPECT_THROW(f.chart->Print(), EAbort);
                    EXPECT_FALSE(Printer()->Printing());
                    break;
                }
                EXPECT_TRUE(freed);
                EXPECT_FALSE(f.watch.Alive(part));
                // What stayed is left as before the drawing, and draws again (the handler, if it
                // stayed, frees nothing more).
                if (f.watch.Alive(f.chart)) {
                    EXPECT_TRUE(f.chart->AutoRepaint());
                    EXPECT_NO_THROW(f.Draw());
                }
            }
        }
    }
    SetPrinterSource(oldSource);
    SetPrinter(new TPrinter);
}

// A zoom or scroll handler that frees the chart, or the axis it is asked about, ends the input
// that zoomed or scrolled: the chart's own handling after it (the repaint, the next axis, the
// tools) does not run on what went.
TEST_F(ShownChart, AZoomOrScrollHandlerThatFreesThePartEndsTheInput) {
    using Free = std::function<void(TChartAxis*)>;
    struct Case {
        const char* Name;
        // Sets the handler, which calls Free with the axis it is asked about (or none).
        std::function<void(Free)> Arrange;
        std::function<void()> Act;
        bool AsksAboutAnAxis;
    };
    // The move scrolls; the release follows while the chart is there.
    const auto pan = [this] {
        const TComponentWatch watch{chart};
        chart->SetScrollMouseButton(mbMiddle);
        Down(X(50), Y(50), WM_MBUTTONDOWN, MK_MBUTTON);
        const int x = X(60), y = Y(40);
        Move(x, y, MK_MBUTTON);
        if (watch.Alive(chart)) Up(x, y, WM_MBUTTONUP);
    };
    const auto wheel = [this] {
        chart->Perform(WM_MOUSEWHEEL, WPARAM(unsigned(-120) << 16), ChartPointParam(10, 10));
    };
    const auto allowScroll = [this](Free Go) {
        chart->OnAllowScroll = [Go](TChartAxis* A, double&, double&, bool&) { Go(A); };
    };
    const Case cases[] = {
        {"OnZoom by a drag", [this](Free Go) { chart->OnZoom = [Go](TObject*) { Go(nullptr); }; },
         [this] { Drag(X(20), Y(70), X(60), Y(30)); }, false},
        {"OnUndoZoom by a drag back",
         [this](Free Go) { chart->OnUndoZoom = [Go](TObject*) { Go(nullptr); }; },
         [this] { Drag(X(60), Y(30), X(20), Y(70)); }, false},
        {"OnScroll by panning", [this](Free Go) { chart->OnScroll = [Go](TObject*) { Go(nullptr); }; }, pan,
         false},
        {"OnAllowScroll by panning", allowScroll, pan, true},
        {"OnAllowScroll by the wheel", allowScroll, wheel, true},
    };
    for (const Case& c : cases) {
        for (const bool axisGoes : {false, true}) {
            if (axisGoes && !c.AsksAboutAnAxis) continue;
            SCOPED_TRACE(std::string(c.Name) + (axisGoes ? ", the axis goes" : ", the chart goes"));
            if (!chart) SetUp();
            TChartAxis* custom = nullptr;
            if (axisGoes) {
                custom = static_cast<TChartAxis*>(chart->CustomAxes()->Add());
                series->SetVertAxis(aCustomVertAxis);
                series->SetCustomVertAxis(custom);
                custom->SetMinMax(0, 100);
                Paint();
            }
            TComponentWatch watch{chart};
            watch.Watch(custom);
            TObject* gone = axisGoes ? static_cast<TObject*>(custom) : chart;
            bool freed = false;
            c.Arrange([&freed, gone, custom](TChartAxis* A) {
                if (freed || (custom && A != custom)) return;
                freed = true;
                delete gone;
            });
            // The messages are the program's own calls of the chart's window procedure: one
            // whose handler freed the chart ends with the silent abort, one whose handler
            // freed the axis goes on.
            try {
                c.Act();
            } catch (const EAbort&) {
                EXPECT_FALSE(watch.Alive(chart));
            }
            EXPECT_TRUE(freed);
            EXPECT_FALSE(watch.Alive(gone));
            if (watch.Alive(chart)) delete chart;
            chart = nullptr;
        }
    }
}

// A 3-D drawing panel whose paint or after-draw handler frees it ends its drawing there: the
// drawing's clean-up leaves the freed panel alone.
TEST(HandlerFreesPart, ADrawingPanelHandlerThatFreesThePanelEndsTheDrawing) {
    const std::function<void(TDraw3D*, std::function<void()>)> handlers[] = {
        [](TDraw3D* P, std::function<void()> Go) { P->OnPaint = [Go](TObject*, const TRect&) { Go(); }; },
        [](TDraw3D* P, std::function<void()> Go) { P->OnAfterDraw = [Go](TObject*) { Go(); }; },
    };
    for (const auto& set : handlers) {
        auto* panel = new TDraw3D(nullptr);
        panel->SetBounds(0, 0, 200, 100);
        const TComponentWatch watch{panel};
        set(panel, [panel] { delete panel; });
        TBitmap bitmap;
        bitmap.SetSize(200, 100);
        EXPECT_THROW(panel->Draw(bitmap.Canvas(), TRect{0, 0, 200, 100}), EAbort);
        EXPECT_FALSE(watch.Alive(panel));
    }
}

// A label handler asked about one series' label that frees another series of the axis: the
// labels go on with the series still there, and the drawing ends as usual.
TEST(HandlerFreesPart, ALabelHandlerThatFreesAnotherSeriesOfTheAxisLeavesItOut) {
    TChart chart(nullptr);
    chart.SetBounds(0, 0, 400, 300);
    chart.BottomAxis()->SetLabelStyle(talText);
    // The first series has no labels, so the second is asked about each one.
    auto* first = new TDotSeries(nullptr);
    first->AddXY(0, 0);
    first->AddXY(1, 1);
    first->AddXY(2, 2);
    first->SetParentChart(&chart);
    TDotSeries second(nullptr);
    second.AddXY(0, 1, "a");
    second.AddXY(1, 2, "b");
    second.AddXY(2, 3, "c");
    second.SetParentChart(&chart);
    const TComponentWatch watch{first};
    int asked = 0;
    chart.OnGetAxisLabel = [&](TChartAxis*, TChartSeries* S, int, String&) {
        if (S != &second) return;
        ++asked;
        delete watch.Live(first);
    };
    TBitmap bitmap;
    bitmap.SetSize(400, 300);
    EXPECT_NO_THROW(chart.Draw(bitmap.Canvas(), TRect{0, 0, 400, 300}));
    EXPECT_FALSE(watch.Alive(first));
    EXPECT_EQ(asked, 3);
}

// A chart drawn by another control's paint handler (a paint box's), whose series' drawing
// handler frees the series: the series' abort ends the chart's drawing, not the paint box's
// paint, whose canvas is let go and unlocked as after any paint, and paints again.
TEST(HandlerFreesPart, ASeriesFreedWhileAPaintBoxDrawsItsChartLeavesThePaintBoxAsAfterAnyPaint) {
    TForm form(nullptr, 0);
    form.SetClientSize(420, 320);
    auto* box = new TPaintBox(&form);
    box->SetParent(&form);
    box->SetBounds(0, 0, 400, 300);
    TChart chart(nullptr);
    chart.SetBounds(0, 0, 400, 300);
    auto* series = new TDotSeries(nullptr);
    series->AddXY(0, 0);
    series->AddXY(1, 1);
    series->SetParentChart(&chart);
    const TComponentWatch watch{series};
    series->BeforeDrawValues = [&watch, series](TObject*) { delete watch.Live(series); };
    int paints = 0;
    box->OnPaint = [&](TObject*) {
        ++paints;
        chart.Draw(box->Canvas(), TRect{0, 0, 400, 300});
    };
    form.Show();
    QCoreApplication::processEvents();
    form.Invalidate();
    EXPECT_NO_THROW(form.Repaint());
    EXPECT_FALSE(watch.Alive(series));
    ASSERT_GE(paints, 1);
    EXPECT_EQ(box->Canvas()->LockCount(), 0);
    EXPECT_FALSE(box->Canvas()->HandleAllocated());
    const int before = paints;
    form.Invalidate();
    EXPECT_NO_THROW(form.Repaint());
    EXPECT_EQ(paints, before + 1);
}
