// The pictures of series types and tools in the editor's lists: drawn from the class when
// the program has no bitmap for it, one per class, different for different kinds.
#include "chart/editor/EditorIcons.h"

#include "EditorPagesTestSupport.h"

#include "chart/editor/ChartListBox.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/RotateTool.h"
#include "platform/controls/Application.h"
#include "platform/graphics/Bitmap.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The picture's pixels as text, to compare pictures; empty when there is none.
std::vector<TColor> Pixels(TObject* Element) {
    TBitmap b;
    if (!TeeGetEditorIcon(Element, &b)) return {};
    EXPECT_EQ(b.Width(), TeeEditorIconSize);
    EXPECT_EQ(b.Height(), TeeEditorIconSize);
    std::vector<TColor> p;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            p.push_back(ColorToRGB(b.Canvas()->Pixels(x, y)));
    return p;
}

int Coloured(const std::vector<TColor>& P) {
    int n = 0;
    for (TColor c : P)
        n += c != clWhite;
    return n;
}

TEST(EditorIcons, EachSeriesTypeAndEachKindOfToolHasItsOwnPicture) {
    TLineSeries line(nullptr), line2(nullptr);
    TBarSeries bar(nullptr);
    TPieSeries pie(nullptr);
    TCursorTool cursor(nullptr);
    TAxisArrowTool arrow(nullptr);
    TRotateTool rotate(nullptr);
    TObject* elements[] = {&line, &bar, &pie, &cursor, &arrow, &rotate};
    std::vector<std::vector<TColor>> pictures;
    for (TObject* e : elements) {
        SCOPED_TRACE(e->ClassName().toStdString());
        pictures.push_back(Pixels(e));
        ASSERT_FALSE(pictures.back().empty());
        EXPECT_GT(Coloured(pictures.back()), 8) << "something is drawn";
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << elements[i]->ClassName().toStdString() << " and "
                                                << elements[j]->ClassName().toStdString();
    EXPECT_EQ(Pixels(&line2), pictures[0]) << "one picture per class";
    TObject plain;
    EXPECT_TRUE(Pixels(&plain).empty());
}

// The drawn pictures belong to the application and go with its components (as when the
// program ends, before the graphics system does); a later row draws its picture anew.
TEST(EditorIcons, ThePicturesGoWithTheApplication) {
    TLineSeries line(nullptr);
    ASSERT_FALSE(Pixels(&line).empty());
    TComponent* pictures = Application->FindComponent(QStringLiteral("TeeEditorIcons"));
    ASSERT_TRUE(pictures);
    FreeObject(pictures);
    EXPECT_FALSE(Application->FindComponent(QStringLiteral("TeeEditorIcons")));
    EXPECT_GT(Coloured(Pixels(&line)), 8);
    EXPECT_TRUE(Application->FindComponent(QStringLiteral("TeeEditorIcons")));
}

TEST_F(EditorPageFixture, TheSeriesListDrawsEachSeriesTypeInItsRow) {
    auto* bar = new TBarSeries(form);
    bar->SetParentChart(chart);
    bar->FillSampleValues(4);
    auto* line = new TLineSeries(form);
    line->SetParentChart(chart);
    line->FillSampleValues(4);
    auto* list = new TChartListBox(form);
    list->SetParent(form);
    list->SetBounds(300, 0, 300, 200);
    list->SetItemHeight(24);
    list->SetChart(chart);
    EditorScreenshot(list, "series-list");
    QCoreApplication::processEvents();
    const QImage shown = list->Widget()->grab().toImage();
    const QRgb back = shown.pixel(shown.width() / 2, 24 + 22);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        // The icon section is the row's first: before the check box, at its left.
        int coloured = 0;
        for (int y = row * 24 + 4; y < row * 24 + 20; ++y)
            for (int x = 2; x < 22; ++x)
                coloured += shown.pixel(x, y) != back;
        EXPECT_GT(coloured, 8);
    }
}

} // namespace
