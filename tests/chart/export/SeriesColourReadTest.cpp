// A chart saved and read shows every series in the colour it had. A series keeping its automatic
// colour is read with the first palette colour the series read before it leave, which is not
// always the one it has: a series before it recoloured (to a colour of one after it or of one
// before it, or to a free one), removed, or the colours given again, or the chart given its
// colour. Each registered series
// class, three series of it, read straight and loaded, from binary and text files; the oracle is
// each series' colour before the save. A file stores only the colours a read would not give
// back, and a file written without them reads as it always did.
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/export/ChartFiles.h"
#include "platform/controls/Panel.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Every registered series class once.
std::vector<TClass> ColourSeriesClasses() {
    std::vector<TClass> classes;
    std::set<TClass> seen;
    for (int i = 0; i < TeeSeriesTypes()->Count(); ++i) {
        TTeeSeriesType* t = TeeSeriesTypes()->Get(i);
        if (t->SeriesClass && !t->FunctionClass && seen.insert(t->SeriesClass).second)
            classes.push_back(t->SeriesClass);
    }
    return classes;
}

// What the user does to a chart of three series, which took the first three palette colours
// (but for a class that gives its series a colour of its own).
struct TColourChange {
    std::string Name;
    std::function<void(TChart*)> Change;
};

std::vector<TColourChange> ColourChanges() {
    std::vector<TColourChange> changes{{"nothing changed", [](TChart*) {}}};
    // Each series to each of the first four palette colours but its own: an earlier series'
    // colour, a later one's, or one no series has.
    for (int series = 0; series < 3; ++series)
        for (int colour = 0; colour < 4; ++colour) {
            if (colour == series) continue;
            changes.push_back({"series " + std::to_string(series + 1) + " set to palette colour " +
                                   std::to_string(colour + 1),
                               [series, colour](TChart* C) {
                                   C->Series(series)->SetSeriesColor(C->GetDefaultColor(colour));
                               }});
        }
    changes.push_back({"the first series freed", [](TChart* C) { delete C->Series(0); }});
    // A series does not take its chart's colour as it is read.
    changes.push_back({"the chart's colour set to the second series'",
                       [](TChart* C) { C->SetPanelColor(C->GetDefaultColor(1)); }});
    changes.push_back(
        {"the colours given again after the second series was set to the first's", [](TChart* C) {
             C->Series(1)->SetSeriesColor(C->GetDefaultColor(0));
             C->ColorPaletteChanged();
         }});
    return changes;
}

std::vector<TColor> SeriesColours(TChart* Chart) {
    std::vector<TColor> colours;
    for (int i = 0; i < Chart->SeriesCount(); ++i)
        colours.push_back(Chart->Series(i)->SeriesColor());
    return colours;
}

// File loaded into Chart, or read straight over it.
void ReadColoursFile(TChart* Chart, const QByteArray& File, bool Load) {
    if (Load)
        LoadChartBytes(Chart, File);
    else
        StraightRead(Chart, File);
}

} // namespace

TEST(SeriesColourRead, EverySeriesIsReadInTheColourItHad) {
    for (TClass cls : ColourSeriesClasses()) {
        for (const TColourChange& change : ColourChanges()) {
            SCOPED_TRACE(cls->ClassName().toStdString() + ", " + change.Name);
            TComponent owner(nullptr);
            TChart saved(&owner);
            for (int i = 0; i < 3; ++i)
                CreateNewSeries(&owner, &saved, cls);
            change.Change(&saved);
            const std::vector<TColor> expected = SeriesColours(&saved);
            for (bool text : {false, true}) {
                const QByteArray file = SaveChartBytes(&saved, false, text);
                for (bool load : {false, true}) {
                    SCOPED_TRACE(std::string(text ? "text, " : "binary, ") +
                                 (load ? "loaded" : "read straight"));
                    TComponent owner2(nullptr);
                    TChart read(&owner2);
                    ReadColoursFile(&read, file, load);
                    EXPECT_EQ(SeriesColours(&read), expected);
                    // What the chart says a read gives a series is what the reader gave it.
                    for (int i = 0; i < read.SeriesCount(); ++i) {
                        TChartSeries* s = read.Series(i);
                        if (s->Color() != clTeeColor) continue;
                        EXPECT_EQ(read.ReadSeriesColor(s), s->SeriesColor()) << i;
                    }
                }
            }
        }
    }
}

// A series whose colour is the one a read gives it stores none: three series keeping their
// colours store no colour, and with the last one recoloured only its own is stored.
TEST(SeriesColourRead, OnlyColoursAReadWouldNotGiveAreStored) {
    TComponent owner(nullptr);
    TChart chart(&owner);
    for (int i = 0; i < 3; ++i)
        CreateNewSeries(&owner, &chart, TeeSeriesTypes()->Get(0)->SeriesClass);
    EXPECT_EQ(SaveChartBytes(&chart, false, true).count("SeriesColor"), 0);
    chart.Series(2)->SetSeriesColor(chart.GetDefaultColor(5));
    EXPECT_EQ(SaveChartBytes(&chart, false, true).count("SeriesColor"), 1);
    // The first series freed: the others take the colour of the one before them when read, so
    // both store theirs.
    delete chart.Series(0);
    EXPECT_EQ(SaveChartBytes(&chart, false, true).count("SeriesColor"), 2);
}

// A file written without the colours of series that kept theirs reads as it always did: each
// such series takes the first palette colour the series before it leave.
TEST(SeriesColourRead, AFileWithoutTheColoursReadsAsItDid) {
    const QByteArray untouched = "object TChart\r\n"
                                 "  object Series1: TLineSeries\r\n"
                                 "  end\r\n"
                                 "  object Series2: TLineSeries\r\n"
                                 "  end\r\n"
                                 "  object Series3: TLineSeries\r\n"
                                 "  end\r\n"
                                 "end\r\n";
    const QByteArray recoloured = "object TChart\r\n"
                                  "  object Series1: TLineSeries\r\n"
                                  "  end\r\n"
                                  "  object Series2: TLineSeries\r\n"
                                  "    SeriesColor = clRed\r\n"
                                  "  end\r\n"
                                  "  object Series3: TLineSeries\r\n"
                                  "  end\r\n"
                                  "end\r\n";
    TComponent owner(nullptr);
    TChart like(&owner);
    const TColor first = like.GetDefaultColor(0), second = like.GetDefaultColor(1),
                 third = like.GetDefaultColor(2);
    ASSERT_EQ(first, clRed);
    const std::vector<std::pair<QByteArray, std::vector<TColor>>> files{
        {untouched, {first, second, third}},
        {recoloured, {first, clRed, second}},
    };
    for (const auto& [file, colours] : files)
        for (bool load : {false, true}) {
            SCOPED_TRACE(file.toStdString() + (load ? "loaded" : "read straight"));
            TChart read(&owner);
            ReadColoursFile(&read, file, load);
            EXPECT_EQ(SeriesColours(&read), colours);
        }
}

// A file whose chart follows its parent's colour, loaded into a chart on a form, gives its
// series the colours reading it straight over that chart gives: the series are read against
// the form's colour, not against the colour the file gave the chart before it followed.
TEST(SeriesColourRead, AChartFollowingItsParentsColourLoadsItsSeriesAsReadStraight) {
    const QByteArray file = "object TChart\r\n"
                            "  Color = clRed\r\n"
                            "  ParentColor = True\r\n"
                            "  object Series1: TLineSeries\r\n"
                            "  end\r\n"
                            "  object Series2: TLineSeries\r\n"
                            "  end\r\n"
                            "end\r\n";
    for (bool follows : {true, false}) {
        SCOPED_TRACE(follows ? "the chart following its form's colour"
                             : "the chart with a colour of its own");
        std::vector<TColor> colours[2];
        for (bool load : {false, true}) {
            TPanel form(nullptr);
            form.SetColor(clBtnFace);
            auto* chart = new TChart(&form);
            chart->SetParent(&form);
            if (follows)
                chart->SetParentColor(true);
            else
                chart->SetColor(clGreen);
            ReadColoursFile(chart, file, load);
            EXPECT_TRUE(chart->ParentColor());
            EXPECT_EQ(chart->Color(), clBtnFace);
            colours[load] = SeriesColours(chart);
        }
        EXPECT_EQ(colours[true], colours[false]);
        EXPECT_EQ(colours[false], (std::vector<TColor>{clRed, clGreen}));
    }
}
