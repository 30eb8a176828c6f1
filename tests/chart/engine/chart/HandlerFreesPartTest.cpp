// A handler of a chart or of its series that frees the chart, the series or the chart it is
// joining: the code that called the handler does nothing more with what went. Run under the
// sanitizers, a step past a freed part is a report; in the plain build it is a crash at times.
#include "ToolTestSupport.h"

#include "platform/classes/ComponentWatch.h"
#include "platform/rtl/Exception.h"

#include <functional>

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
         [](F& f) { f.chart->AddSeries(f.series); }, false},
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
        {"OnRemoveSeries frees the series it tells of", THandlerFreesCase::Series, toOther, moveToOther, false},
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
