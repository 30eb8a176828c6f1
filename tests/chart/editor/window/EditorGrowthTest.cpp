// The chart editor grown by the pages it shows, on a real X server: under the window managers
// of the window tests' table, with none, and after the manager exits, every growth ends with
// the editor's whole frame on the work area.
#include "tests/chart/editor/window/EditorWindowSupport.h"

#include "chart/editor/CustomShapeEditor.h"
#include "chart/editor/FormTeeTitle.h"
#include "chart/editor/TeeFontEditor.h"
#include "chart/engine/canvas/TeeFont.h"
#include "platform/controls/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace windowtest;

namespace {

class EditorGrowthFixture : public ManagerFixture {};

// The font editor on the title page's Text tab, once the user has clicked that tab.
TTeeFontEditor* TitleFontEditor(TChartEditForm& Editor) {
    auto* titles = dynamic_cast<TFormTeeTitle*>(Editor.ChartPageForm(Editor.TabTitle));
    if (!titles || !titles->ITeeObject) return nullptr;
    TTabSheet* text = titles->ITeeObject->TabText;
    ClickTab(titles->PageControl1, text);
    for (int i = 0; i < text->ControlCount(); ++i)
        if (auto* fonts = dynamic_cast<TTeeFontEditor*>(text->Controls(i))) return fonts;
    return nullptr;
}

// Resized small and moved by its user 10 pixels from the work area's bottom-right corner (by
// other programs' requests, as xdotool sends them), the editor is grown by what the user
// clicks next: a page of the editor that needs more room than it has (the Titles page; the
// other pages grow it the same way, the print page's growth has a test of its own), and the
// font editor's pages on it. The grown editor's whole frame lies on the work area, moved up
// or left only as far as its growth took it past the area's edge, and the form follows where
// its window is.
TEST_P(EditorGrowthFixture, EveryGrowthKeepsTheWholeFrameOnTheWorkArea) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    editortest::EditorEnvironment environment(dir);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    MainWindow main(Manager());
    const auto fontPages = [](TChartEditForm& E) {
        ClickTab(E.SubPage, E.TabTitle);
        TTeeFontEditor* fonts = TitleFontEditor(E);
        ASSERT_NE(fonts, nullptr) << "no font editor on the Text tab";
        ClickTab(fonts->PageControl1, fonts->TabShadow);
        ClickTab(fonts->PageControl1, fonts->TabGradient);
    };
    const struct {
        const char* name;
        std::function<void(TChartEditForm&)> grow;
        bool managerExits = false;
    } cases[] = {
        {"Titles", [](TChartEditForm& E) { ClickTab(E.SubPage, E.TabTitle); }},
        {"Titles > Text > Shadow, Gradient", fontPages},
        // Last: the manager is gone for the rest of the test.
        {"Titles > Text > Shadow, Gradient, after the manager exits", fontPages, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.managerExits && !Manager()) continue;
        const auto editor = NewEditor(main.chart);
        ShowSteady(editor.get(), Manager());
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ResizedByTheUser(editor.get(), QSize(535, 300))) << "the user's size did not hold";
        if (c.managerExits) {
            TearDown();
            ASSERT_TRUE(SteadyCorner(editor.get())) << "the editor never kept still once the manager left";
        }
        const QSize outer = ServerFrame(editor.get()).size();
        const QPoint at =
            area.bottomRight() + QPoint(1, 1) - QPoint(10, 10) - QPoint(outer.width(), outer.height());
        ASSERT_TRUE(MovedByTheUser(editor.get(), at)) << "the user's move did not hold";
        c.grow(*editor);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(SteadyCorner(editor.get(), true)) << "the grown editor never kept still";
        const QRect frame = ServerFrame(editor.get());
        ScreenShot(QStringLiteral("editor-growth-%1").arg(QString::fromUtf8(c.name)));
        EXPECT_TRUE(frame.width() > outer.width() || frame.height() > outer.height())
            << "the page did not grow the editor";
        EXPECT_TRUE(area.contains(frame))
            << ::testing::PrintToString(frame) << " on " << ::testing::PrintToString(area);
        // Never moved right or down from where the user put it. With no manager the frame moves
        // only as far as the growth needs. A manager answers the two growths of the font pages
        // late on a busy server, and the frame may then end higher than the least move (20 to
        // 44 px seen in a few runs of many, under openbox and fluxbox): still on the work area.
        EXPECT_LE(frame.x(), at.x());
        EXPECT_LE(frame.y(), at.y());
        if (Kind() == TManager::None) {
            EXPECT_EQ(frame.topLeft(), QPoint(std::min(at.x(), area.right() + 1 - frame.width()),
                                              std::min(at.y(), area.bottom() + 1 - frame.height())))
                << ::testing::PrintToString(frame);
        }
        EXPECT_EQ(QPoint(editor->Left(), editor->Top()), frame.topLeft());
    }
}

// The font dialog grows itself by its Shadow and Gradient pages. Opened over the main window the
// user moved 10 pixels from the work area's bottom-right corner, where the work area keeps it,
// it grows with its whole frame staying on the work area.
TEST_P(EditorGrowthFixture, TheFontDialogGrownByItsPagesStaysOnTheWorkArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    MainWindow main(Manager());
    ASSERT_TRUE(SteadyCorner(main.form.get()));
    const QSize outer = ServerFrame(main.form.get()).size();
    ASSERT_TRUE(MovedByTheUser(main.form.get(), area.bottomRight() + QPoint(1, 1) - QPoint(10, 10) -
                                                    QPoint(outer.width(), outer.height())))
        << "the user's move did not hold";
    const auto shownDialog = []() -> TCustomForm* {
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* f = dynamic_cast<TTeeFontEditor*>(Screen->Forms(i)); f && f->Visible()) return f;
        return nullptr;
    };
    QRect before, after;
    QPoint place;
    const SteadyWatch shown(shownDialog, Manager(), [&](TCustomForm* Dialog) {
        auto* fonts = static_cast<TTeeFontEditor*>(Dialog);
        before = ServerFrame(Dialog);
        ClickTab(fonts->PageControl1, fonts->TabShadow);
        ClickTab(fonts->PageControl1, fonts->TabGradient);
        if (SteadyCorner(Dialog, true)) {
            after = ServerFrame(Dialog);
            place = QPoint(Dialog->Left(), Dialog->Top());
        }
        Dialog->SetModalResult(mrCancel);
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&] {
        if (TCustomForm* d = shownDialog()) d->SetModalResult(mrCancel);
    });
    limit.start(10000);
    TTeeFont font;
    EditTeeFontEx(main.form.get(), &font);
    ASSERT_FALSE(after.isNull()) << "the dialog never showed, or never kept still once grown";
    EXPECT_TRUE(after.width() > before.width() || after.height() > before.height())
        << "its pages did not grow the dialog";
    EXPECT_TRUE(area.contains(after))
        << ::testing::PrintToString(before) << " grew to " << ::testing::PrintToString(after) << " on "
        << ::testing::PrintToString(area);
    EXPECT_EQ(place, after.topLeft());
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, EditorGrowthFixture, AllManagers(), ManagerParamName);

} // namespace
