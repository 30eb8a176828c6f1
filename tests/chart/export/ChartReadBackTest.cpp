// Settings that a chart file must give back, each saved in both forms and read three ways:
// straight into a new chart, loaded into a new chart, and loaded into a chart of a user's that
// holds a series and a tool of its own and was drawn. What is read back is compared with the
// chart that was saved (never a save with another save), and is drawn before it is compared:
// what drawing works out must not move what was read. A case of several cycles saves what it
// read again and reads that, each cycle compared with the first chart.
#include "chart/tools/AntiAliasCanvas.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/CursorTool.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// How a file is read back.
enum class TReadWay { StraightIntoNew, LoadIntoNew, LoadIntoUsers };

const char* WayName(TReadWay Way) {
    switch (Way) {
    case TReadWay::StraightIntoNew:
        return "read straight into a new chart";
    case TReadWay::LoadIntoNew:
        return "loaded into a new chart";
    case TReadWay::LoadIntoUsers:
        return "loaded into a user's chart";
    }
    return "";
}

// A chart of a user's: a line series with points and an active anti-alias tool, drawn.
TChart* UsersChart(TComponent* Owner) {
    auto* chart = new TChart(Owner);
    chart->SetBounds(0, 0, 300, 200);
    TChartSeries* series = CreateNewSeries(Owner, chart, TeeSeriesTypes()->Get(0)->SeriesClass);
    for (int i = 0; i < 5; ++i)
        series->AddXY(i, 3 * i * i);
    chart->Tools()->Add(TAntiAliasTool::StaticClass());
    DrawnPixels(chart);
    return chart;
}

// File read back the given way into a chart that Owner owns.
TChart* ReadBack(TComponent* Owner, const QByteArray& File, TReadWay Way) {
    TChart* chart = Way == TReadWay::LoadIntoUsers ? UsersChart(Owner) : new TChart(Owner);
    if (Way == TReadWay::StraightIntoNew)
        StraightRead(chart, File);
    else
        LoadChartBytes(chart, File);
    return chart;
}

// Lines "what: saved ..., read ..." for the values that differ.
struct TDiffs {
    std::string Text;
    template <class T> void Same(const std::string& What, const T& Saved, const T& Read) {
        if (!(Saved == Read))
            Text += What + ": saved " + std::to_string(Saved) + ", read " + std::to_string(Read) + "\n";
    }
    void SameFloat(const std::string& What, double Saved, double Read) {
        const bool same =
            std::isnan(Saved) ? std::isnan(Read) && std::signbit(Saved) == std::signbit(Read) : Saved == Read;
        if (!same)
            Text += What + ": saved " + std::to_string(Saved) + ", read " + std::to_string(Read) + "\n";
    }
};

void SameTitle(TDiffs& D, const std::string& What, TChartTitle* Saved, TChartTitle* Read) {
    D.Same(What + ".CustomPosition", Saved->CustomPosition(), Read->CustomPosition());
    D.Same(What + ".Left", Saved->Left(), Read->Left());
    D.Same(What + ".Top", Saved->Top(), Read->Top());
    D.Same(What + ".Alignment", int(Saved->Alignment()), int(Read->Alignment()));
}

// The place of Series in Chart's list, or -1 (also for none).
int SeriesIndex(TChart* Chart, TChartSeries* Series) {
    for (int i = 0; i < Chart->SeriesCount(); ++i)
        if (Chart->Series(i) == Series) return i;
    return -1;
}

// The tool of Chart of class T, or null.
template <class T> T* ToolOf(TChart* Chart) {
    for (int i = 0; i < Chart->Tools()->Count(); ++i)
        if (auto* t = dynamic_cast<T*>(Chart->Tools()->Get(i))) return t;
    return nullptr;
}

struct TCase {
    std::string Name;
    // Puts the settings into Saved (Owner owns whatever else the case needs).
    std::function<void(TComponent* Owner, TChart* Saved)> Make;
    // The settings of Read that are not those of Saved.
    std::function<void(TDiffs& D, TChart* Saved, TChart* Read)> Compare;
    int Cycles = 1;
};

// The four title blocks placed by the program from Left, each with Alignment and a line of
// a width of its own (the widths of "i", "l" and "." apart), so that some are odd: a centred
// block once moved by one pixel for an odd width.
TCase PlacedTitles(const char* Name, TAlignment Alignment, int Left) {
    const auto blocks = [](TChart* C) {
        return std::vector<TChartTitle*>{C->Title(), C->SubTitle(), C->Foot(), C->SubFoot()};
    };
    return {
        Name,
        [=](TComponent*, TChart* C) {
            const char* lines[] = {"A placed title", "A placed titlei", "A placed titlel", "A placed title."};
            int k = 0;
            for (TChartTitle* t : blocks(C)) {
                t->SetCaption(QString::fromLatin1(lines[k]));
                t->SetAlignment(Alignment);
                t->SetLeft(Left + 17 * k);
                t->SetTop(12 + 40 * k);
                ++k;
            }
            C->SubTitle()->Text()->Add(QStringLiteral("a longer second line"));
        },
        [=](TDiffs& D, TChart* Saved, TChart* Read) {
            const char* names[] = {"Title", "SubTitle", "Foot", "SubFoot"};
            const std::vector<TChartTitle*> saved = blocks(Saved), read = blocks(Read);
            for (int k = 0; k < 4; ++k) {
                // Drawing the saved chart does not move its blocks either.
                D.Same(std::string("saved ") + names[k] + ".Left", Left + 17 * k, saved[k]->Left());
                SameTitle(D, names[k], saved[k], read[k]);
            }
        },
        4};
}

std::vector<TCase> Cases() {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<TCase> cases = {
        PlacedTitles("left-justified titles", taLeftJustify, 30),
        PlacedTitles("centred titles", taCenter, 40),
        PlacedTitles("right-justified titles", taRightJustify, 120),
        PlacedTitles("centred titles left of the chart", taCenter, -271),
        PlacedTitles("right-justified titles left of the chart", taRightJustify, -271),
        {"a mark hidden through its item",
         [](TComponent* O, TChart* C) {
             TChartSeries* s = CreateNewSeries(O, C, TeeSeriesTypes()->Get(0)->SeriesClass);
             s->FillSampleValues(4);
             s->Marks()->SetVisible(true);
             s->Marks()->Items()->Item(1)->SetVisible(false);
             s->Marks()->Items()->Item(2)->Font()->SetColor(clRed);
         },
         [](TDiffs& D, TChart* Saved, TChart* Read) {
             D.Same("series", Saved->SeriesCount(), Read->SeriesCount());
             if (Read->SeriesCount() == 0) return;
             TSeriesMarks* saved = Saved->Series(0)->Marks();
             TSeriesMarks* read = Read->Series(0)->Marks();
             for (int i = 0; i < 4; ++i) {
                 D.Same("Marks.Items[" + std::to_string(i) + "].Visible", saved->MarkItem(i)->Visible(),
                        read->MarkItem(i)->Visible());
                 D.Same("Marks.Items[" + std::to_string(i) + "].Font.Color",
                        int(saved->MarkItem(i)->Font()->Color()), int(read->MarkItem(i)->Font()->Color()));
             }
         }},
        {"an inactive anti-alias tool that smooths",
         [](TComponent*, TChart* C) {
             auto* tool = static_cast<TAntiAliasTool*>(C->Tools()->Add(TAntiAliasTool::StaticClass()));
             tool->SetActive(false);
             tool->SetAntiAlias(true);
         },
         [](TDiffs& D, TChart* Saved, TChart* Read) {
             auto* saved = ToolOf<TAntiAliasTool>(Saved);
             auto* read = ToolOf<TAntiAliasTool>(Read);
             D.Same("anti-alias tools", saved != nullptr, read != nullptr);
             if (!saved || !read) return;
             D.Same("Active", saved->Active(), read->Active());
             D.Same("AntiAlias", saved->AntiAlias(), read->AntiAlias());
             const auto smooths = [](TChart* C) {
                 auto* canvas = dynamic_cast<TAntiAliasCanvas*>(C->Canvas());
                 return canvas && canvas->AntiAlias() == aaYes;
             };
             D.Same("the chart smooths", smooths(Saved), smooths(Read));
         }},
        {"a tool's series owned by another component",
         [](TComponent* O, TChart* C) {
             auto* other = new TComponent(O);
             other->SetName(QStringLiteral("Other"));
             TChartSeries* first = CreateNewSeries(O, C, TeeSeriesTypes()->Get(0)->SeriesClass);
             first->FillSampleValues(3);
             TChartSeries* foreign = CreateNewSeries(other, C, TeeSeriesTypes()->Get(0)->SeriesClass);
             foreign->SetName(QStringLiteral("L1"));
             foreign->FillSampleValues(3);
             auto* tool = static_cast<TCursorTool*>(C->Tools()->Add(TCursorTool::StaticClass()));
             tool->SetSeries(foreign);
         },
         [](TDiffs& D, TChart* Saved, TChart* Read) {
             auto* saved = ToolOf<TCursorTool>(Saved);
             auto* read = ToolOf<TCursorTool>(Read);
             D.Same("cursor tools", saved != nullptr, read != nullptr);
             if (!saved || !read) return;
             D.Same("the place of the tool's series", SeriesIndex(Saved, saved->Series()),
                    SeriesIndex(Read, read->Series()));
         }},
    };
    for (const double v : {inf, -inf, nan})
        cases.push_back({"a colour line at " + std::to_string(v),
                         [v](TComponent*, TChart* C) {
                             auto* tool =
                                 static_cast<TColorLineTool*>(C->Tools()->Add(TColorLineTool::StaticClass()));
                             tool->SetAxis(C->LeftAxis());
                             tool->SetValue(v);
                         },
                         [](TDiffs& D, TChart* Saved, TChart* Read) {
                             auto* saved = ToolOf<TColorLineTool>(Saved);
                             auto* read = ToolOf<TColorLineTool>(Read);
                             D.Same("colour lines", saved != nullptr, read != nullptr);
                             if (saved && read) D.SameFloat("Value", saved->Value(), read->Value());
                         }});
    return cases;
}

TEST(ChartReadBack, EachSettingReadsBackAsSavedInEveryFormAndWay) {
    for (const TCase& c : Cases())
        for (const bool text : {true, false})
            for (const TReadWay way :
                 {TReadWay::StraightIntoNew, TReadWay::LoadIntoNew, TReadWay::LoadIntoUsers}) {
                SCOPED_TRACE(c.Name + ", " + (text ? "text" : "binary") + ", " + WayName(way));
                TComponent owner(nullptr);
                auto* saved = new TChart(&owner);
                saved->SetBounds(0, 0, 300, 200);
                c.Make(&owner, saved);
                DrawnPixels(saved);
                TChart* from = saved;
                // Each chart read on a form of its own: the names of what it reads are its own.
                std::vector<std::unique_ptr<TComponent>> forms;
                for (int cycle = 1; cycle <= c.Cycles; ++cycle) {
                    SCOPED_TRACE("cycle " + std::to_string(cycle));
                    QByteArray file;
                    ASSERT_NO_THROW(file = SaveChartBytes(from, true, text));
                    forms.push_back(std::make_unique<TComponent>(nullptr));
                    TChart* read = nullptr;
                    try {
                        read = ReadBack(forms.back().get(), file, way);
                    } catch (const Exception& e) {
                        FAIL() << "not read: " << e.Message.toStdString();
                    }
                    DrawnPixels(read);
                    TDiffs diffs;
                    c.Compare(diffs, saved, read);
                    EXPECT_EQ(diffs.Text, "");
                    from = read;
                }
            }
}

} // namespace
