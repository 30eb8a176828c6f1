// A part that styles the chart it joins (a gauge its axis, a pie its 3-D view) does so when a
// program adds it, never while it or its chart is read: the axis and view settings a user
// gave the chart after adding it (the gauge editor's labels, increment, labels font and axis
// title; the 3-D page's view) come back from a chart file as they were saved, read straight or
// loaded, into a new chart or one holding such a part.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/gauges/CustomGauge.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/series/PieSeries.h"
#include "platform/classes/Collection.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// "Path=value" of every published setting of Instance at every depth of its sub-objects
// (components and collections are not its settings), from its type information.
void SettingsOf(TPersistent* Instance, const std::string& Path, std::string& Out, int Depth = 0) {
    if (Depth > 8) return;
    for (PPropInfo p : GetPropList(Instance)) {
        const std::string path = Path + p->Name.toStdString();
        switch (PropType(p)->Kind) {
        case tkMethod:
            break;
        case tkClass: {
            TObject* held = IsPropPresent(Instance, p) ? GetObjectProp(Instance, p) : nullptr;
            auto* sub = dynamic_cast<TPersistent*>(held);
            if (sub && sub != Instance && !dynamic_cast<TComponent*>(held) && !dynamic_cast<TCollection*>(held))
                SettingsOf(sub, path + ".", Out, Depth + 1);
            break;
        }
        case tkFloat:
            Out += path + "=" + std::to_string(double(GetFloatProp(Instance, p))) + "\n";
            break;
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString:
            Out += path + "=" + GetStrProp(Instance, p).toStdString() + "\n";
            break;
        default:
            Out += path + "=" + std::to_string(GetOrdProp(Instance, p)) + "\n";
        }
    }
}

// The settings a part styles when it joins a chart: every axis and the 3-D view. The ends of
// the automatic axes are left out: the chart works them out from its points.
std::string AxesAndView(TChart* Chart) {
    std::string all;
    for (int i = 0; i < Chart->Axes()->Count(); ++i)
        SettingsOf(Chart->Axes()->Get(i), "Axis" + std::to_string(i) + ".", all);
    SettingsOf(Chart->View3DOptions(), "View3DOptions.", all);
    std::string out;
    std::size_t start = 0;
    for (std::size_t end; (end = all.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = all.substr(start, end - start + 1);
        if (line.find(".Minimum=") == std::string::npos && line.find(".Maximum=") == std::string::npos)
            out += line;
    }
    return out;
}

// The lines of Read that Saved does not hold, and those of Saved that Read does not.
std::string SettingsApart(const std::string& Saved, const std::string& Read) {
    std::string apart;
    std::size_t si = 0, ri = 0;
    const auto next = [](const std::string& Text, std::size_t& At) {
        const std::size_t end = Text.find('\n', At);
        std::string line = Text.substr(At, end - At);
        At = end == std::string::npos ? Text.size() : end + 1;
        return line;
    };
    // Both list the same settings in the same order.
    while (si < Saved.size() && ri < Read.size()) {
        const std::string s = next(Saved, si), r = next(Read, ri);
        if (s != r) apart += "saved " + s + ", read " + r + "\n";
    }
    return apart;
}

// How many pixels two charts drawn at 400 x 300 differ in.
int PixelsApart(TChart* A, TChart* B) {
    const TRect r{0, 0, 400, 300};
    std::unique_ptr<TBitmap> a(A->TeeCreateBitmap(clWhite, r));
    std::unique_ptr<TBitmap> b(B->TeeCreateBitmap(clWhite, r));
    const QImage& x = a->Image();
    const QImage& y = b->Image();
    int apart = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if (x.pixel(col, row) != y.pixel(col, row)) ++apart;
    return apart;
}

// What the gauge editor and the 3-D page let a user set once the part is in the chart: on
// every axis the labels hidden, an increment of 11.5, a labels font and a title; the view
// turned.
void EditorSettings(TChart* Chart) {
    for (int i = 0; i < Chart->Axes()->Count(); ++i) {
        TChartAxis* axis = Chart->Axes()->Get(i);
        axis->SetLabels(false);
        axis->SetIncrement(11.5);
        axis->LabelsFont()->SetName(QStringLiteral("Courier New"));
        axis->LabelsFont()->SetSize(13);
        axis->LabelsFont()->SetColor(clRed);
        axis->LabelsFont()->SetStyle(TFontStyles{fsItalic});
        axis->Title()->SetCaption(QStringLiteral("Speed"));
        axis->Title()->SetVisible(true);
    }
    Chart->View3DOptions()->SetOrthogonal(true);
    Chart->View3DOptions()->SetElevation(330);
    Chart->View3DOptions()->SetRotation(340);
}

// A part of each class that styles its chart: every registered gauge class (the linear one
// also upright, its scale on the other axis) and the pie.
struct TStylingPart {
    std::string Name;
    TClass Class;
    std::function<void(TChartSeries*)> Shape;
};

std::vector<TStylingPart> StylingParts() {
    std::vector<TStylingPart> parts;
    TTeeSeriesTypes* types = TeeSeriesTypes();
    for (int i = 0; i < types->Count(); ++i) {
        TTeeSeriesType* t = types->Get(i);
        if (!t->SeriesClass || t->FunctionClass || t->SubIndex != 0 ||
            !t->SeriesClass->InheritsFrom(TCustomGauge::StaticClass()))
            continue;
        parts.push_back({t->SeriesClass->ClassName().toStdString(), t->SeriesClass, {}});
    }
    parts.push_back({"upright TLinearGauge", TLinearGauge::StaticClass(),
                     [](TChartSeries* S) { static_cast<TLinearGauge*>(S)->SetHorizontal(false); }});
    parts.push_back({"TPieSeries", TPieSeries::StaticClass(), {}});
    return parts;
}

TChartSeries* AddPart(TComponent* Owner, TChart* Chart, const TStylingPart& Part) {
    TChartSeries* s = CreateNewSeries(Owner, Chart, Part.Class);
    if (Part.Shape) Part.Shape(s);
    s->FillSampleValues(4);
    return s;
}

} // namespace

TEST(PartsStylingOnJoin, TheSettingsSavedForTheirChartAreRead) {
    const std::vector<TStylingPart> parts = StylingParts();
    ASSERT_GE(parts.size(), 4u);
    for (const TStylingPart& part : parts) {
        SCOPED_TRACE(part.Name);
        for (bool text : {false, true}) {
            SCOPED_TRACE(text ? "text" : "binary");
            const std::vector<std::pair<const char*, std::function<void(TChart*, const QByteArray&)>>> reads = {
                {"read straight into a new chart", [](TChart* C, const QByteArray& File) { StraightRead(C, File); }},
                {"loaded into a new chart", [](TChart* C, const QByteArray& File) { LoadChartBytes(C, File); }},
                {"loaded into a chart holding one added by program",
                 [&part](TChart* C, const QByteArray& File) {
                     AddPart(C, C, part);
                     LoadChartBytes(C, File);
                 }},
            };
            for (const auto& [how, read] : reads) {
                SCOPED_TRACE(how);
                // Drawing works out some axis settings (a gauge's ticks), so each chart is
                // compared before it is drawn.
                TComponent owner(nullptr);
                auto* saved = new TChart(&owner);
                saved->SetBounds(0, 0, 400, 300);
                AddPart(&owner, saved, part);
                EditorSettings(saved);
                const QByteArray file = SaveChartBytes(saved, true, text);
                auto* chart = new TChart(&owner);
                chart->SetBounds(0, 0, 400, 300);
                read(chart, file);
                EXPECT_EQ(SettingsApart(AxesAndView(saved), AxesAndView(chart)), "");
                EXPECT_EQ(PixelsApart(saved, chart), 0);
            }
        }
    }
}

// Added by a program, to a new chart or to one a file was loaded into, each part styles the
// chart as it always did.
TEST(PartsStylingOnJoin, AddedByProgramTheyStyleTheChart) {
    const QByteArray emptyFile = SaveChartBytes(std::make_unique<TChart>(nullptr).get(), true, true);
    const std::vector<std::pair<const char*, std::function<void(TChart*)>>> styled = {
        {"TCircularGauge",
         [](TChart* C) {
             EXPECT_EQ(C->BottomAxis()->Increment(), 10);
             EXPECT_TRUE(C->BottomAxis()->LabelsFont()->Style().Contains(fsBold));
             EXPECT_EQ(C->BottomAxis()->LabelsFont()->Size(), 10);
         }},
        {"TLinearGauge",
         [](TChart* C) {
             EXPECT_EQ(C->BottomAxis()->Title()->Caption(), QStringLiteral("Axis Title %"));
             EXPECT_TRUE(C->BottomAxis()->LabelsFont()->Style().Contains(fsBold));
         }},
        {"upright TLinearGauge",
         [](TChart* C) {
             EXPECT_EQ(C->LeftAxis()->Title()->Caption(), QStringLiteral("Axis Title %"));
             EXPECT_TRUE(C->LeftAxis()->LabelsFont()->Style().Contains(fsBold));
         }},
        {"TPieSeries",
         [](TChart* C) {
             EXPECT_FALSE(C->View3DOptions()->Orthogonal());
             EXPECT_EQ(C->View3DOptions()->Elevation(), 315);
         }},
    };
    const std::vector<TStylingPart> parts = StylingParts();
    for (const auto& [name, expect] : styled) {
        SCOPED_TRACE(name);
        const std::string wanted = name;
        const auto part =
            std::find_if(parts.begin(), parts.end(), [&wanted](const TStylingPart& P) { return P.Name == wanted; });
        ASSERT_NE(part, parts.end());
        for (bool loaded : {false, true}) {
            SCOPED_TRACE(loaded ? "a chart a file was loaded into" : "a new chart");
            TComponent owner(nullptr);
            auto* chart = new TChart(&owner);
            if (loaded) LoadChartBytes(chart, emptyFile);
            AddPart(&owner, chart, *part);
            expect(chart);
        }
    }
}
