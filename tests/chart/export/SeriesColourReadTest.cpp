// A chart saved and read shows every series in the colour it had. A series keeping its automatic
// colour is read with the first palette colour the series read before it leave, which is not
// always the one it has: a series before it recoloured (to a colour of one after it or of one
// before it, or to a free one), removed, or the colours given again, or the chart given its
// colour. Each registered series
// class, three series of it, read straight and loaded, from binary and text files; the oracle is
// each series' colour before the save. A file stores only the colours a read would not give
// back, and a file written without them reads as it always did. A series keeping its
// automatic colour reads back automatic: it follows a palette given after the read as the
// saved series does, and a chart of another palette reads it in that palette.
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/export/ChartFiles.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Panel.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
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

// An ordinal setting of Object through the type information, at a path of published names
// ("LinePen.Color"); -1 where Object has none there.
Int64 OrdSetting(TObject* Object, const QString& Path) {
    const QStringList names = Path.split(QLatin1Char('.'));
    for (int i = 0; Object && i < names.size(); ++i) {
        PPropInfo p = GetPropInfo(Object, names[i]);
        if (!p) return -1;
        if (i + 1 == names.size()) return GetOrdProp(Object, p);
        Object = GetObjectProp(Object, p);
    }
    return -1;
}

// Each series' colour as the type information reads it, and whether it has one of its own.
std::vector<std::pair<Int64, bool>> ColourSettings(TChart* Chart) {
    std::vector<std::pair<Int64, bool>> settings;
    for (int i = 0; i < Chart->SeriesCount(); ++i)
        settings.emplace_back(OrdSetting(Chart->Series(i), QStringLiteral("SeriesColor")),
                              Chart->Series(i)->Color() != clTeeColor);
    return settings;
}

// A few classes for the reads that are also drawn: lines, bars, a pie and fast lines.
std::vector<TClass> DrawnColourClasses() {
    std::vector<TClass> classes;
    for (TClass cls : ColourSeriesClasses()) {
        const String name = cls->ClassName();
        if (name == QLatin1String("TLineSeries") || name == QLatin1String("TBarSeries") ||
            name == QLatin1String("TPieSeries") || name == QLatin1String("TFastLineSeries"))
            classes.push_back(cls);
    }
    return classes;
}

// File loaded into Chart, or read straight over it.
void ReadColoursFile(TChart* Chart, const QByteArray& File, bool Load) {
    if (Load)
        LoadChartBytes(Chart, File);
    else
        StraightRead(Chart, File);
}

// A chart on Form, which is given the colour of a form's face.
TChart* ChartOnForm(TPanel& Form) {
    Form.SetColor(clBtnFace);
    auto* chart = new TChart(&Form);
    chart->SetParent(&Form);
    return chart;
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
                    // What the chart says a read gives a series is what the reader gave it
                    // (where the file stores none).
                    for (int i = 0; i < read.SeriesCount(); ++i) {
                        TChartSeries* s = read.Series(i);
                        if (s->Color() != clTeeColor || s->KeepsStoredColor()) continue;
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
    EXPECT_EQ(SaveChartBytes(&chart, false, true).count("AutoSeriesColor"), 0);
    // The first series freed: the others take the colour of the one before them when read, so
    // both store theirs, the one keeping its automatic colour as automatic.
    delete chart.Series(0);
    EXPECT_EQ(SaveChartBytes(&chart, false, true).count("SeriesColor"), 2);
    EXPECT_EQ(SaveChartBytes(&chart, false, true).count("AutoSeriesColor"), 1);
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
            TChart* chart = ChartOnForm(form);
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

// The same with the automatic colour of the first series stored: it stays that series' colour
// (and automatic), and the second series takes the first colour free against the form's.
TEST(SeriesColourRead, AStoredAutomaticColourStaysThroughTheParentsColour) {
    TComponent owner(nullptr);
    TChart like(&owner);
    const TColor stored = like.GetDefaultColor(2);
    const QByteArray file = "object TChart\r\n"
                            "  Color = clRed\r\n"
                            "  ParentColor = True\r\n"
                            "  object Series1: TLineSeries\r\n"
                            "    AutoSeriesColor = " +
                            QByteArray::number(int(stored)) +
                            "\r\n"
                            "  end\r\n"
                            "  object Series2: TLineSeries\r\n"
                            "  end\r\n"
                            "end\r\n";
    for (bool load : {false, true}) {
        SCOPED_TRACE(load ? "loaded" : "read straight");
        TPanel form(nullptr);
        TChart* chart = ChartOnForm(form);
        chart->SetColor(clGreen);
        ReadColoursFile(chart, file, load);
        EXPECT_EQ(SeriesColours(chart), (std::vector<TColor>{stored, clRed}));
        EXPECT_EQ(chart->Series(0)->Color(), clTeeColor);
    }
}

// A series that kept its automatic colour keeps it after a save and a read, and follows the
// chart's palette as it did: the chart read and given a palette shows, setting for setting and
// pixel for pixel, what the saved chart given the same palette shows. The oracle is the saved
// chart itself, given the palette once its files are written.
TEST(SeriesColourRead, AutomaticColoursReadBackFollowThePalette) {
    constexpr int kPalette = 3;
    for (TClass cls : DrawnColourClasses()) {
        for (const TColourChange& change : ColourChanges()) {
            SCOPED_TRACE(cls->ClassName().toStdString() + ", " + change.Name);
            TComponent owner(nullptr);
            TChart saved(&owner);
            saved.SetBounds(0, 0, 300, 200);
            for (int i = 0; i < 3; ++i)
                CreateNewSeries(&owner, &saved, cls)->FillSampleValues(5);
            change.Change(&saved);
            const std::vector<std::pair<Int64, bool>> asSaved = ColourSettings(&saved);
            const QByteArray files[] = {SaveChartBytes(&saved, true, false),
                                        SaveChartBytes(&saved, true, true)};
            TColorPalettes::ApplyPalette(&saved, kPalette);
            const std::vector<std::pair<Int64, bool>> expected = ColourSettings(&saved);
            const std::vector<TColor> pixels = DrawnPixels(&saved);
            for (bool text : {false, true})
                for (bool load : {false, true}) {
                    SCOPED_TRACE(std::string(text ? "text, " : "binary, ") +
                                 (load ? "loaded" : "read straight"));
                    TComponent owner2(nullptr);
                    TChart read(&owner2);
                    read.SetBounds(0, 0, 300, 200);
                    ReadColoursFile(&read, files[text], load);
                    EXPECT_EQ(ColourSettings(&read), asSaved);
                    TColorPalettes::ApplyPalette(&read, kPalette);
                    EXPECT_EQ(ColourSettings(&read), expected);
                    if (!text) {
                        EXPECT_TRUE(DrawnPixels(&read) == pixels) << "drawn otherwise";
                    }
                }
        }
    }
}

// A file opened into a chart that already has a palette (chosen from the list, or given by
// the program) shows its series in that palette only, as the file's series keeping their
// automatic colours take it: each such series in a colour of the chart's palette, each series
// with a colour of its own in that colour; loaded as read straight.
TEST(SeriesColourRead, AFileReadIntoAChartWithAPaletteShowsThatPaletteOnly) {
    constexpr int kPalette = 3;
    for (const TColourChange& change : ColourChanges()) {
        SCOPED_TRACE(change.Name);
        TComponent owner(nullptr);
        TChart saved(&owner);
        for (int i = 0; i < 3; ++i)
            CreateNewSeries(&owner, &saved, TeeSeriesTypes()->Get(0)->SeriesClass);
        change.Change(&saved);
        const std::vector<std::pair<Int64, bool>> asSaved = ColourSettings(&saved);
        const QByteArray file = SaveChartBytes(&saved, false, false);
        for (bool listed : {true, false}) {
            std::vector<TColor> colours[2];
            for (bool load : {false, true}) {
                SCOPED_TRACE(std::string(listed ? "listed palette, " : "program's palette, ") +
                             (load ? "loaded" : "read straight"));
                TComponent owner2(nullptr);
                TChart read(&owner2);
                if (listed)
                    TColorPalettes::ApplyPalette(&read, kPalette);
                else
                    TColorPalettes::ApplyPalette(&read, PaletteColors(kPalette));
                ReadColoursFile(&read, file, load);
                const std::vector<std::pair<Int64, bool>> got = ColourSettings(&read);
                ASSERT_EQ(got.size(), asSaved.size());
                for (std::size_t i = 0; i < got.size(); ++i) {
                    EXPECT_EQ(got[i].second, asSaved[i].second) << i;
                    if (asSaved[i].second)
                        EXPECT_EQ(got[i].first, asSaved[i].first) << i;
                    else
                        EXPECT_TRUE(read.IsPaletteColor(TColor(got[i].first))) << i << ": " << got[i].first;
                }
                colours[load] = SeriesColours(&read);
            }
            EXPECT_EQ(colours[true], colours[false]);
        }
    }
}

// A file whose chart follows its parent's colour, loaded into a chart on a form of another
// colour, gives its fast lines' pens and its shapes' brushes the colours the file stores, as
// reading it straight does: the series colours the load gives against the form's colour reach
// only the series colours. Settings through the type information, and the pixels drawn.
TEST(SeriesColourRead, AChartFollowingItsParentsColourLoadsItsPensAsReadStraight) {
    const QByteArray file = "object TChart\r\n"
                            "  Color = clRed\r\n"
                            "  ParentColor = True\r\n"
                            "  object Series1: TFastLineSeries\r\n"
                            "  end\r\n"
                            "  object Series2: TFastLineSeries\r\n"
                            "  end\r\n"
                            "  object Series3: TChartShape\r\n"
                            "  end\r\n"
                            "end\r\n";
    const QString settings[] = {QStringLiteral("SeriesColor"), QStringLiteral("LinePen.Color"),
                                QStringLiteral("Brush.Color")};
    std::vector<Int64> read[2];
    std::vector<TColor> pixels[2];
    for (bool load : {false, true}) {
        TPanel form(nullptr);
        TChart* chart = ChartOnForm(form);
        chart->SetBounds(0, 0, 300, 200);
        chart->SetColor(clGreen);
        ReadColoursFile(chart, file, load);
        ASSERT_EQ(chart->SeriesCount(), 3);
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            for (int x = 0; x < 6; ++x)
                chart->Series(i)->AddXY(x, (x * 7 + i * 3) % 10);
            for (const QString& setting : settings)
                read[load].push_back(OrdSetting(chart->Series(i), setting));
        }
        pixels[load] = DrawnPixels(chart);
    }
    EXPECT_EQ(read[true], read[false]);
    EXPECT_TRUE(pixels[true] == pixels[false]) << "drawn otherwise";
}
