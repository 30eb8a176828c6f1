// Where the editor's free-standing dialogs open: over the window that holds the control that
// opens them, or, for the dialogs made to open in the middle of the screen, there.
#include "PropertyDialogsFixture.h"

#include "chart/editor/AxisIncrement.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/CustomShapeEditor.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/FormTeeAxis.h"
#include "chart/editor/FormTeePage.h"
#include "chart/editor/FormTeeTools.h"
#include "chart/editor/FormatEditor.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/StringsEditor.h"
#include "chart/editor/TeeExportForm.h"
#include "chart/editor/TeeFontEditor.h"
#include "chart/editor/TeeGalleryPanel.h"
#include "chart/editor/TeeGally.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/pictures/TeeFilters.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace dialogs_test;

namespace {

struct Free {
    void operator()(TObject* O) const { FreeObject(O); }
};

// A window at a known place holding an embedded page with a button on it; the button opens
// the dialogs, as the editor's pages do.
struct DialogPlacement : ::testing::Test {
    std::unique_ptr<TForm, Free> window{new TForm(nullptr, 0)};
    TForm* page = nullptr;
    TButton* button = nullptr;
    TChart* chart = nullptr;
    void SetUp() override {
        window->SetPosition(poDesigned);
        window->SetBounds(300, 200, 400, 300);
        page = new TForm(window.get(), 0);
        page->SetBorderStyle(bsNone);
        page->SetParent(window.get());
        page->SetBounds(10, 10, 300, 250);
        button = new TButton(page);
        button->SetParent(page);
        button->SetBounds(5, 5, 60, 24);
        chart = new TChart(window.get());
        chart->SetParent(window.get());
        chart->SetBounds(0, 0, 100, 100);
        page->Show();
        window->Show();
        window->SetFocus();
    }
};

} // namespace

TEST_F(DialogPlacement, DialogsOpenOverTheirOwnersWindowOrWhereTheyAreMadeToOpen) {
    TBitmap picture;
    TFilterItems filters(nullptr);
    TStringList lines;
    String text;
    String format;
    TChartPen pen;
    TChartBrush brush;
    TTeeGradient gradient;
    TTeeShadow shadow;
    TTeeFont font;
    auto* axisPage = new TFormTeeAxis(window.get(), chart->LeftAxis());
    axisPage->AfterConstruction();
    axisPage->SetParent(page);
    axisPage->Show();
    const struct {
        const char* name;
        std::function<void()> open;
        bool overOwner; // else in the middle of the screen's work area
    } cases[] = {
        {"filters", [&] { ShowFiltersEditor(button, &picture, &filters); }, true},
        {"strings", [&] { TeeEditStrings(button, &lines); }, true},
        {"text", [&] { TeeEditStrings(button, text); }, true},
        // These belong to no component (the form that opens them may go meanwhile), and
        // still open over the window the user works in.
        {"pen", [&] { EditChartPen(button, &pen); }, true},
        {"brush", [&] { EditChartBrush(button, &brush); }, true},
        {"gradient", [&] { EditTeeGradient(button, &gradient); }, true},
        {"shadow", [&] { EditTeeShadow(button, &shadow); }, true},
        {"font", [&] { EditTeeFontEx(button, &font); }, true},
        {"format", [&] { TFormatEditor::Change(button, QStringLiteral("0.00"), format, true); }, false},
        {"axis range", [&] { axisPage->BAxisMinClick(axisPage->BAxisMin); }, false},
        {"export", [&] { TeeExport(button, chart); }, false},
        {"print preview", [&] { ChartPreview(button, chart); }, false},
    };
    const TRect screen = Screen->WorkAreaRect();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRect shown;
        {
            ModalDriver driver([&](TCustomForm* f) { shown = f->BoundsRect(); });
            c.open();
            ASSERT_EQ(driver.Shown, 1);
        }
        const TRect area = c.overOwner ? window->BoundsRect() : screen;
        EXPECT_EQ(shown.Left, area.Left + (area.Width() - shown.Width()) / 2);
        EXPECT_EQ(shown.Top, area.Top + (area.Height() - shown.Height()) / 2);
        window->SetFocus();
    }
}

// The dialogs that belong to no form, so that the page that opens them may go while they show
// (the galleries, the shape and increment dialogs, the property dialogs), open centred over the
// window they are opened from, the active one, whether a control of it is named as their
// opener or the program names none; kept on the work area.
TEST_F(DialogPlacement, DialogsOfNoFormOpenOverTheWindowTheyAreOpenedFrom) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    editortest::EditorEnvironment environment(dir);
    auto* series = new TLineSeries(window.get());
    series->SetParentChart(chart);
    auto* tools = new TFormTeeTools(window.get());
    tools->AfterConstruction();
    tools->Tools = chart->Tools();
    tools->SetParent(page);
    tools->Show();
    const auto seriesGallery = [&](int Mode, TComponent* Opener) {
        return [=] {
            TChartGalleryPanel::SaveMode(Mode);
            TClass seriesClass = nullptr, functionClass = nullptr;
            bool show3D = false;
            int sub = 0, palette = 0;
            GetChartGalleryClass(Opener, nullptr, true, seriesClass, show3D, functionClass, false, sub,
                                 palette);
            TChartGalleryPanel::SaveMode(0);
        };
    };
    TChartSeries* retyped = series;
    const struct {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        {"series gallery", seriesGallery(0, button)},
        {"series gallery, opened by the program", seriesGallery(0, nullptr)},
        {"alternate series gallery", seriesGallery(1, button)},
        {"change type gallery", [&] { ChangeSeriesTypeGallery(button, retyped); }},
        {"function gallery", [&] { GetChartGalleryFunction(button); }},
        {"tools gallery", [&] { tools->BAddClick(tools->BAdd); }},
        {"shape, opened by the program", [&] { EditTeeCustomShape(nullptr, chart->Title()); }},
        {"axis increment, opened by the program",
         [&] { TAxisIncrement::ChangeIncrement(nullptr, chart->LeftAxis()); }},
    };
    const TRect work = Screen->WorkAreaRect();
    const TRect opener = window->BoundsRect();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->SetFocus();
        TRect shown;
        {
            ModalDriver driver([&](TCustomForm* f) { shown = f->BoundsRect(); });
            c.open();
            ASSERT_EQ(driver.Shown, 1);
        }
        const int left = opener.Left + (opener.Width() - shown.Width()) / 2;
        const int top = opener.Top + (opener.Height() - shown.Height()) / 2;
        EXPECT_EQ(shown.Left, std::max(work.Left, std::min(left, work.Right - shown.Width())));
        EXPECT_EQ(shown.Top, std::max(work.Top, std::min(top, work.Bottom - shown.Height())));
    }
}
