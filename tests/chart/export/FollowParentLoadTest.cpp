// A chart that follows its form's font and colour keeps following them through a chart file
// as the file says: saved while following and read onto another form, it follows that form;
// a load turns following off only where reading the file straight over the chart does.
#include "chart/series/LineSeries.h"
#include "platform/controls/Panel.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A chart on a form (a panel standing for one) with a font and colour of its own, the chart
// following both.
struct TFollowingChart {
    TPanel Form{nullptr};
    TChart* Chart;
    explicit TFollowingChart(const char* FontName, TColor Color) {
        Form.SetBounds(0, 0, 420, 320);
        Form.Font()->SetName(QString::fromLatin1(FontName));
        Form.Font()->SetSize(11);
        Form.SetColor(Color);
        Chart = new TChart(&Form);
        Chart->SetParent(&Form);
        Chart->SetBounds(0, 0, 400, 300);
        Chart->SetParentFont(true);
        Chart->SetParentColor(true);
    }
};

// Which of the form's settings the chart shows, and whether it follows them.
std::string Following(TChart* Chart) {
    return "font " + Chart->Font()->Name().toStdString() + " " + std::to_string(Chart->Font()->Size()) +
           (Chart->ParentFont() ? " followed" : " own") + ", colour " + std::to_string(int(Chart->Color())) +
           (Chart->ParentColor() ? " followed" : " own");
}

// How many pixels two charts drawn at 400 x 300 differ in.
int ChartPixelsApart(TChart* A, TChart* B) {
    const TRect r{0, 0, 400, 300};
    std::unique_ptr<TBitmap> a(A->TeeCreateBitmap(clWhite, r));
    std::unique_ptr<TBitmap> b(B->TeeCreateBitmap(clWhite, r));
    int apart = 0;
    for (int row = 0; row < a->Image().height(); ++row)
        for (int col = 0; col < a->Image().width(); ++col)
            if (a->Image().pixel(col, row) != b->Image().pixel(col, row)) ++apart;
    return apart;
}

// The form's font and colour changed once the file is in.
void ChangeForm(TFollowingChart& F) {
    F.Form.Font()->SetName(QStringLiteral("Times New Roman"));
    F.Form.Font()->SetSize(14);
    F.Form.SetColor(TColor(0x30A040));
}

} // namespace

TEST(FollowParentLoad, AChartSavedWhileFollowingItsFormFollowsTheFormItIsReadOnto) {
    for (bool text : {false, true}) {
        SCOPED_TRACE(text ? "text" : "binary");
        TFollowingChart saved("Courier New", TColor(0x203040));
        CreateNewSeries(saved.Chart, saved.Chart, TLineSeries::StaticClass())->FillSampleValues(5);
        const QByteArray file = SaveChartBytes(saved.Chart, true, text);
        for (bool load : {false, true}) {
            SCOPED_TRACE(load ? "loaded" : "read straight");
            TFollowingChart other("Arial", TColor(0x604020));
            if (load)
                LoadChartBytes(other.Chart, file);
            else
                StraightRead(other.Chart, file);
            EXPECT_EQ(Following(other.Chart), "font Arial 11 followed, colour " + std::to_string(0x604020) + " followed");
            ChangeForm(other);
            EXPECT_EQ(Following(other.Chart),
                      "font Times New Roman 14 followed, colour " + std::to_string(0x30A040) + " followed");
        }
    }
}

// Files that follow the form, have a colour or font of their own, or are an empty chart's, each
// loaded into a chart that follows a Courier form and read straight over another, then the
// forms' font and colour changed: the chart follows what the straight read follows and draws
// the same pixels.
TEST(FollowParentLoad, ALoadFollowsTheFormWhereTheStraightReadDoes) {
    // A line series in a chart on a form that the chart follows, changed by Make.
    const auto onForm = [](const std::function<void(TChart*)>& Make) {
        TFollowingChart source("Arial", TColor(0x604020));
        Make(source.Chart);
        CreateNewSeries(source.Chart, source.Chart, TLineSeries::StaticClass())->FillSampleValues(5);
        return SaveChartBytes(source.Chart, true, true);
    };
    const std::vector<std::pair<const char*, QByteArray>> files = {
        {"an empty chart", SaveChartBytes(std::make_unique<TChart>(nullptr).get(), true, true)},
        // Red is the first colour a series takes: on a red chart a series takes the next one, in
        // the load as in the straight read.
        {"a chart of its own colour", onForm([](TChart* C) { C->SetColor(clRed); })},
        {"a chart of its own font", onForm([](TChart* C) { C->Font()->SetName(QStringLiteral("Verdana")); })},
        {"a chart following its form", onForm([](TChart*) {})},
    };
    for (const auto& [what, file] : files) {
        SCOPED_TRACE(what);
        TFollowingChart loaded("Courier New", TColor(0x203040));
        TFollowingChart read("Courier New", TColor(0x203040));
        LoadChartBytes(loaded.Chart, file);
        StraightRead(read.Chart, file);
        ChangeForm(loaded);
        ChangeForm(read);
        EXPECT_EQ(Following(loaded.Chart), Following(read.Chart));
        EXPECT_EQ(ChartPixelsApart(loaded.Chart, read.Chart), 0);
    }
}
