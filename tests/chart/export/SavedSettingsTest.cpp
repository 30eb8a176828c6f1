// Charts set away from the defaults that saving used to lose: each is stored and read back in
// binary and text form, with and without points, and must come back property by property and
// pixel by pixel; the XML form must carry the same settings.
#include "chart/engine/series/SeriesGroups.h"
#include "chart/export/ChartFiles.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/gauges/NumericGauge.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/BubbleSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/RotateTool.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {


// Answers the first series, in list order, that is a T, else the first tool that is one, else
// null. The checks call it on the saved and the loaded chart alike, so the two are compared only
// if both list their matches in the same order.
template <class T> T* Find(TChart* Chart) {
    for (int i = 0; i < Chart->SeriesCount(); ++i)
        if (auto* s = dynamic_cast<T*>(Chart->Series(i))) return s;
    for (int i = 0; i < Chart->Tools()->Count(); ++i)
        if (auto* t = dynamic_cast<T*>(Chart->Tools()->Get(i))) return t;
    return nullptr;
}

// One chart setting to round-trip: Set builds it, Check compares the loaded chart with the saved
// one, InXml must appear in the XML form and NotStored, when not null, must appear in no binary or
// text form.
struct TSavedCase {
    const char* Name;
    // Gets the owner as well as the chart: series made through CreateNewSeries are owned by the
    // owner, not by the chart.
    std::function<void(TComponent*, TChart*)> Set;
    // Compares the loaded chart with the saved one.
    std::function<void(TChart*, TChart*)> Check;
    // A text the XML form holds.
    const char* InXml;
    // A text no form holds.
    const char* NotStored = nullptr;
};

// A small JPEG file's bytes, as a picture read from disk has them.
QByteArray JpegBytes() {
    // Only the left half of the 24 x 16 bitmap is filled red, so the JPEG holds more than one
    // colour.
    TBitmap b(24, 16);
    b.Canvas()->Brush()->SetColor(clRed);
    b.Canvas()->FillRect(TRect{0, 0, 12, 16});
    TJPEGImage jpg;
    jpg.Assign(&b);
    // Set before SaveToStream, so the saved bytes are encoded at quality 40; the JPEG case later
    // asks for exactly these bytes back.
    jpg.SetCompressionQuality(40);
    TMemoryStream m;
    jpg.SaveToStream(&m);
    return StreamBytes(m);
}

// The bytes Graphic writes of itself; the JPEG case compares them with the file bytes to show the
// picture was kept, not encoded again.
QByteArray GraphicBytes(TGraphic* Graphic) {
    TMemoryStream m;
    Graphic->SaveToStream(&m);
    return StreamBytes(m);
}

// For each case, the chart is drawn once as the reference, then saved with and without points in
// binary and text form. Each form is loaded into a fresh chart of the same size and checked, and
// the XML form is checked once for each choice of points.
TEST(SavedSettings, ComeBackFromEveryForm) {
    const QByteArray jpeg = JpegBytes();
    const std::vector<TSavedCase> cases{
        {"gauges with values",
         [](TComponent* Owner, TChart* Chart) {
             auto* circular = new TCircularGauge(Owner);
             circular->SetParentChart(Chart);
             circular->SetValue(63.5);
             auto* numeric = new TNumericGauge(Owner);
             numeric->SetParentChart(Chart);
             // 42.25 is the text this case's InXml looks for in the XML form.
             numeric->SetValue(42.25);
         },
         [](TChart* Saved, TChart* Loaded) {
             ASSERT_TRUE(Find<TCircularGauge>(Loaded) && Find<TNumericGauge>(Loaded));
             EXPECT_EQ(Find<TCircularGauge>(Loaded)->Value(), Find<TCircularGauge>(Saved)->Value());
             EXPECT_EQ(Find<TNumericGauge>(Loaded)->Value(), Find<TNumericGauge>(Saved)->Value());
             EXPECT_EQ(Find<TNumericGauge>(Loaded)->ValueMarker()->Text(),
                       Find<TNumericGauge>(Saved)->ValueMarker()->Text());
         },
         "42.25"},
        {"rotate tool with a visible pen, image tool with its hidden one",
         [](TComponent*, TChart* Chart) {
             Chart->Tools()->Add(TRotateTool::StaticClass())->Pen()->SetVisible(true);
             // The image tool's pen is left untouched. Check wants it hidden after the load, while
             // NotStored forbids "Visible = False" in every form, so the hidden state must come
             // back without being written.
             Chart->Tools()->Add(TChartImageTool::StaticClass());
         },
         [](TChart*, TChart* Loaded) {
             ASSERT_TRUE(Find<TRotateTool>(Loaded) && Find<TChartImageTool>(Loaded));
             EXPECT_TRUE(Find<TRotateTool>(Loaded)->Pen()->Visible());
             EXPECT_FALSE(Find<TChartImageTool>(Loaded)->Pen()->Visible());
         },
         "Pen", "Visible = False"},
        {"swapped series of one group",
         [](TComponent* Owner, TChart* Chart) {
             // Three series of the first registered type, all in one group, with distinct titles
             // and colours: 0x402000, 0x804000 and 0xC06000 for i = 0, 1, 2.
             TSeriesGroup* group = Chart->SeriesGroups()->Add();
             for (int i = 0; i < 3; ++i) {
                 TChartSeries* s = CreateNewSeries(Owner, Chart, TeeSeriesTypes()->Get(0)->SeriesClass);
                 s->SetTitle(QStringLiteral("S%1").arg(i));
                 s->SetSeriesColor(TColor(0x402000 * (i + 1)));
                 s->FillSampleValues(5);
                 group->Add(s);
             }
             // After the swap the chart lists S2, S1, S0, while the group was filled as S0, S1,
             // S2.
             Chart->ExchangeSeries(0, 2);
         },
         [](TChart* Saved, TChart* Loaded) {
             ASSERT_EQ(Loaded->SeriesCount(), Saved->SeriesCount());
             for (int i = 0; i < Saved->SeriesCount(); ++i)
                 EXPECT_EQ(Loaded->Series(i)->Title(), Saved->Series(i)->Title()) << i;
             // Each group member is compared with the saved chart's series at the same index, so
             // the loaded group must list its members in the chart's swapped order.
             TCustomSeriesList* members = Loaded->SeriesGroups()->Get(0)->Series();
             ASSERT_EQ(members->Count(), 3);
             for (int i = 0; i < 3; ++i)
                 EXPECT_EQ(static_cast<TChartSeries*>(members->Get(i))->Title(), Saved->Series(i)->Title())
                     << i;
         },
         "S2"},
        {"a JPEG back image",
         [&jpeg](TComponent*, TChart* Chart) {
             // The back image is read from the exact JPEG bytes, so the check can ask the loaded
             // picture to write those same bytes.
             TMemoryStream m;
             m.WriteBuffer(jpeg.constData(), int(jpeg.size()));
             m.SetPosition(0);
             TJPEGImage read;
             read.LoadFromStream(&m);
             Chart->BackImage()->SetGraphic(&read);
         },
         [&jpeg](TChart*, TChart* Loaded) {
             auto* read = dynamic_cast<TJPEGImage*>(Loaded->BackImage()->Graphic());
             ASSERT_NE(read, nullptr);
             EXPECT_EQ(GraphicBytes(read), jpeg) << "the picture is stored as it was read";
         },
         "BackImage"},
        {"axis label items",
         [](TComponent* Owner, TChart* Chart) {
             // Two points from 0 to 30 make the left axis span both item values, 10 and 20.5.
             TChartSeries* s = CreateNewSeries(Owner, Chart, TeeSeriesTypes()->Get(0)->SeriesClass);
             s->SetSeriesColor(clBlue);
             s->AddXY(0, 0);
             s->AddXY(30, 30);
             Chart->LeftAxis()->Items()->Add(10, QStringLiteral("ten"));
             Chart->LeftAxis()->Items()->Add(20.5, QStringLiteral("twenty and a half"));
         },
         [](TChart* Saved, TChart* Loaded) {
             TAxisItems* items = Loaded->LeftAxis()->Items();
             // The loaded left axis must report its items as not automatic, while the bottom axis,
             // which was given no items, must stay automatic.
             EXPECT_FALSE(items->Auto());
             ASSERT_EQ(items->Count(), Saved->LeftAxis()->Items()->Count());
             for (int i = 0; i < items->Count(); ++i) {
                 EXPECT_EQ(items->Item(i)->Value(), Saved->LeftAxis()->Items()->Item(i)->Value()) << i;
                 EXPECT_EQ(items->Item(i)->Text(), Saved->LeftAxis()->Items()->Item(i)->Text()) << i;
             }
             EXPECT_TRUE(Loaded->BottomAxis()->Items()->Auto());
         },
         "twenty and a half"},
    };
    for (const TSavedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TComponent owner(nullptr);
        TChart chart(&owner);
        // The saved chart and each loaded chart are sized 300 x 200, so their drawn pixels can be
        // compared.
        chart.SetBounds(0, 0, 300, 200);
        c.Set(&owner, &chart);
        const std::vector<TColor> picture = DrawnPixels(&chart);
        for (bool data : {true, false}) {
            for (bool text : {false, true}) {
                SCOPED_TRACE(std::string(data ? "with data, " : "without data, ") +
                             (text ? "text" : "binary"));
                const QByteArray form = SaveChartBytes(&chart, data, text);
                // NotStored is null for most cases, which skips this check.
                if (c.NotStored) {
                    EXPECT_FALSE(form.contains(c.NotStored));
                }
                TComponent owner2(nullptr);
                TChart loaded(&owner2);
                loaded.SetBounds(0, 0, 300, 200);
                // Each form loads into a new chart with a new owner, so nothing from an earlier
                // form's load carries over into the next.
                LoadChartBytes(&loaded, form);
                c.Check(&chart, &loaded);
                // Pixels are compared only when points were saved; without them the loaded chart
                // has no values to draw.
                if (data) {
                    EXPECT_TRUE(DrawnPixels(&loaded) == picture) << "the picture differs";
                }
            }
            // Written once per choice of points, after both the binary and the text forms have
            // been checked.
            TMemoryStream xml;
            SaveChartToXMLStream(&chart, &xml, data, true);
            EXPECT_TRUE(StreamBytes(xml).contains(c.InXml));
        }
    }
}

TEST(SavedSettings, ExchangeSeriesOutsideTheListRaises) {
    TComponent owner(nullptr);
    TChart chart(&owner);
    CreateNewSeries(&owner, &chart, TeeSeriesTypes()->Get(0)->SeriesClass);
    CreateNewSeries(&owner, &chart, TeeSeriesTypes()->Get(0)->SeriesClass);
    // With two series, index 2 lies past the end and -1 before the start; both must raise
    // EListError, not swap anything.
    EXPECT_THROW(chart.ExchangeSeries(0, 2), EListError);
    EXPECT_THROW(chart.ExchangeSeries(-1, 1), EListError);
}

} // namespace

// A series of each kind with its colours set away from the defaults (its own colour, the
// palette colour of each point switched over, one point's own colour) comes back with them
// from every form. Its own colour may be the one the chart gave it: read alone, the series would
// take the first palette colour, which the removed series before it had.
TEST(SavedSettings, SeriesColoursComeBack) {
    const std::vector<std::pair<const char*, TClass>> kinds{
        {"line", TLineSeries::StaticClass()},
        {"bar", TBarSeries::StaticClass()},
        {"pie", TPieSeries::StaticClass()},
        {"area", TAreaSeries::StaticClass()},
        {"point", TPointSeries::StaticClass()},
        {"fast line", TFastLineSeries::StaticClass()},
        {"bubble", TBubbleSeries::StaticClass()},
        {"gantt", TGanttSeries::StaticClass()},
        {"circular gauge", TCircularGauge::StaticClass()},
        {"linear gauge", TLinearGauge::StaticClass()},
    };
    for (const auto& [kind, seriesClass] : kinds) {
        for (bool given : {false, true}) {
            SCOPED_TRACE(std::string(kind) +
                         (given ? ", the colour the chart gave" : ", a colour of its own"));
            TComponent owner(nullptr);
            TChart chart(&owner);
            // A line series is made first, so the series under test is the second one the chart
            // colours.
            auto* before = CreateNewSeries(&owner, &chart, TLineSeries::StaticClass());
            TChartSeries* saved = CreateNewSeries(&owner, &chart, seriesClass);
            // Once before is deleted, the series under test is the only one, which is why the
            // loaded chart must list exactly one.
            delete before;
            saved->FillSampleValues(5);
            // With given, the series keeps the colour the chart assigned it; otherwise it takes
            // 0x3366CC.
            saved->SetSeriesColor(given ? saved->SeriesColor() : TColor(0x3366CC));
            // Flipped from whatever the kind's default is, so a value differing from the default
            // is what gets saved.
            saved->SetColorEachPoint(!saved->ColorEachPoint());
            // Point 0 gets a colour of its own, on top of the palette or series colour of the
            // others.
            saved->SetValueColor(0, TColor(0x00A0F0));
            for (bool data : {true, false}) {
                for (bool text : {false, true}) {
                    SCOPED_TRACE(std::string(data ? "with data, " : "without data, ") +
                                 (text ? "text" : "binary"));
                    TComponent owner2(nullptr);
                    TChart loaded(&owner2);
                    LoadChartBytes(&loaded, SaveChartBytes(&chart, data, text));
                    ASSERT_EQ(loaded.SeriesCount(), 1);
                    TChartSeries* read = loaded.Series(0);
                    EXPECT_EQ(read->SeriesColor(), saved->SeriesColor());
                    EXPECT_EQ(read->ColorEachPoint(), saved->ColorEachPoint());
                    // Without points nothing per point was saved, so only the series colour and
                    // ColorEachPoint are compared.
                    if (!data) continue;
                    ASSERT_EQ(read->Count(), saved->Count());
                    for (int i = 0; i < saved->Count(); ++i)
                        EXPECT_EQ(read->ValueColor(i), saved->ValueColor(i)) << i;
                }
            }
        }
    }
}
