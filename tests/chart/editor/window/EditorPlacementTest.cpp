// The chart editor's place on a real X server: under the window managers of the window tests'
// table (with a panel that takes a strip off the work area), and with no window manager.
#include "tests/chart/editor/window/EditorWindowSupport.h"

#include "chart/editor/EditChart.h"
#include "chart/editor/EditChartForm.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/series/LineSeries.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Screen.h"
#include "platform/controls/Splitter.h"
#include "platform/controls/TreeView.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

using namespace windowtest;

namespace {

class EditorPlacementFixture : public ManagerFixture {};

// The editor shown by EditChart, once its window is on the screen (taken by the manager when
// one runs) and keeps its place: its frame and client size as the X server has them, and the
// form's Left, Top and Width.
struct Opened {
    QRect frame;
    QSize client;
    QPoint place;
    int width = 0;
    int treeWidth = 0; // the tree and its splitter, in tree mode
    bool shown = false;
};

TChartEditForm* ShownEditor() {
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* e = dynamic_cast<TChartEditForm*>(Screen->Forms(i)); e && e->Visible()) return e;
    return nullptr;
}

// Shows the chart's editor as EditChart does, cancelled after Milliseconds if still shown.
void EditChartWithin(TCustomForm* Owner, TChart* Chart, int Milliseconds) {
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] {
        if (TChartEditForm* editor = ShownEditor()) editor->SetModalResult(mrCancel);
    });
    limit.start(Milliseconds);
    EditChart(Owner, Chart);
}

Opened OpenEditor(TCustomForm* Owner, TChart* Chart, bool Managed) {
    static int shots = 0;
    Opened result;
    SteadyWatch watch([] { return ShownEditor(); }, Managed,
                      [&](TCustomForm* Form) {
                          auto* editor = static_cast<TChartEditForm*>(Form);
                          const int tree =
                              editor->TreeMode() ? editor->Tree->Width() + editor->TreeSplitter->Width() : 0;
                          result = {ServerFrame(editor),
                                    ServerPlace(editor).size(),
                                    QPoint(editor->Left(), editor->Top()),
                                    editor->Width(),
                                    tree,
                                    true};
                          // The whole screen, when asked for, to see the editor beside the panel.
                          ScreenShot(QStringLiteral("editor-placement-%1").arg(++shots));
                          editor->SetModalResult(mrCancel);
                      });
    EditChartWithin(Owner, Chart, 10000);
    return result;
}

// Reopened at a stored place beyond the work area's bottom-right corner, or a little below
// it, in tab and in tree mode, the editor's whole frame lies on the work area: its buttons are
// not under the panel, nor past the screen's edge.
TEST_P(EditorPlacementFixture, StoredPlaceKeepsTheWholeFrameOnTheWorkArea) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    editortest::EditorEnvironment environment(dir);
    QScreen* screen = QGuiApplication::primaryScreen();
    std::optional<DockPanel> panel;
    if (Manager()) {
        panel.emplace(26);
        ASSERT_TRUE(WaitFor([&] {
            return screen->availableGeometry().height() == screen->geometry().height() - 26;
        })) << "the panel reserves no strip";
    }
    const QRect area = screen->availableGeometry();
    // The program's main window, framed first.
    MainWindow main(Manager());
    const struct {
        bool tree;
        QPoint stored;
        const char* name;
    } cases[] = {
        {false, QPoint(area.right() - 40, area.bottom() - 30), "tab mode, beyond the bottom-right corner"},
        {false, QPoint(20, area.bottom() - 8), "tab mode, a little below"},
        {true, QPoint(area.right() - 40, area.bottom() - 30), "tree mode, beyond the bottom-right corner"},
        {true, QPoint(20, area.bottom() - 8), "tree mode, a little below"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TeeSaveBoolOption(QStringLiteral("TreeMode"), c.tree);
        TeeSaveIntegerOption(QStringLiteral("Left"), c.stored.x());
        TeeSaveIntegerOption(QStringLiteral("Top"), c.stored.y());
        const Opened opened = OpenEditor(main.form.get(), main.chart, Manager());
        ASSERT_TRUE(opened.shown);
        EXPECT_TRUE(area.contains(opened.frame))
            << ::testing::PrintToString(opened.frame) << " on " << ::testing::PrintToString(area);
        EXPECT_EQ(opened.place, opened.frame.topLeft());
    }
}

// The editor opens, in tab and in tree mode (a new user's default), with its frame where it
// was asked to be, to the pixel: centred on the work area when it has no stored place, at the
// work area's corner when stored there; in tree mode widened by its tree before it shows. Each
// time it is opened again at the place it stored on closing, it opens there again: it does not
// creep by its frame, whichever window manager runs (one that frames it, one that tells its
// frame only after showing it, one that leaves it undecorated) or none.
TEST_P(EditorPlacementFixture, OpensAndReopensWhereAsked) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    MainWindow main(Manager());
    const struct {
        bool tree;
        std::optional<QPoint> stored; // none: centred
        const char* name;
    } cases[] = {
        {false, std::nullopt, "tab mode, centred"},
        {true, std::nullopt, "tree mode, centred"},
        {true, QPoint(0, 0), "tree mode, stored at the corner"},
        {false, QPoint(0, 0), "tab mode, stored at the corner"},
    };
    int pagesWidth = 0; // the editor's width in tab mode
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        editortest::EditorEnvironment environment(dir);
        TeeSaveBoolOption(QStringLiteral("TreeMode"), c.tree);
        if (c.stored) {
            TeeSaveIntegerOption(QStringLiteral("Left"), c.stored->x());
            TeeSaveIntegerOption(QStringLiteral("Top"), c.stored->y());
        }
        std::optional<QPoint> want = c.stored;
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            const Opened opened = OpenEditor(main.form.get(), main.chart, Manager());
            ASSERT_TRUE(opened.shown);
            if (!want)
                want = QPoint(area.x() + (area.width() - opened.width) / 2,
                              area.y() + (area.height() - opened.client.height()) / 2);
            EXPECT_EQ(opened.frame.topLeft(), *want) << ::testing::PrintToString(opened.frame);
            EXPECT_EQ(opened.place, *want);
            EXPECT_EQ(opened.client.width(), opened.width);
            if (!c.tree) pagesWidth = opened.width;
            EXPECT_EQ(opened.client.width(), pagesWidth + opened.treeWidth)
                << "the pages keep their width beside the tree";
            EXPECT_TRUE(area.contains(opened.frame)) << ::testing::PrintToString(opened.frame);
            EXPECT_EQ(QPoint(TeeReadIntegerOption(QStringLiteral("Left"), -999),
                             TeeReadIntegerOption(QStringLiteral("Top"), -999)),
                      *want)
                << "stored on closing";
        }
    }
}

// Shown centred on a small work area and then turned to its print page, which grows it to show
// the preview, the editor keeps its whole frame on the work area: it grows no further than
// the frame fits, and moves up as much as its growth would take it past the area's bottom.
TEST_P(EditorPlacementFixture, PrintPageKeepsTheWholeFrameOnASmallWorkArea) {
    if (!Manager()) GTEST_SKIP() << "only a window manager takes a panel's strip off the work area";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    editortest::EditorEnvironment environment(dir);
    QScreen* screen = QGuiApplication::primaryScreen();
    const int areaHeight = 520;
    DockPanel panel(screen->geometry().height() - areaHeight);
    ASSERT_TRUE(WaitFor([&] { return screen->availableGeometry().height() == areaHeight; }))
        << "the panel reserves no strip";
    const QRect area = screen->availableGeometry();
    MainWindow main(true);
    TeeSaveBoolOption(QStringLiteral("TreeMode"), false);
    QRect before, after;
    QPoint place;
    bool turned = false;
    std::unique_ptr<SteadyWatch> printing;
    const SteadyWatch shown([] { return ShownEditor(); }, true,
                            [&](TCustomForm* form) {
                                if (turned) return;
                                turned = true;
                                before = ServerFrame(form);
                                // As a click on the page's tab does.
                                auto* editor = static_cast<TChartEditForm*>(form);
                                editor->MainPage->SetActivePage(editor->TabPrint);
                                editor->MainPageChange(editor->MainPage);
                                printing = std::make_unique<SteadyWatch>([] { return ShownEditor(); }, true,
                                                                         [&](TCustomForm* grown) {
                                                                             after = ServerFrame(grown);
                                                                             place = QPoint(grown->Left(),
                                                                                            grown->Top());
                                                                             grown->SetModalResult(mrCancel);
                                                                         });
                            });
    EditChartWithin(main.form.get(), main.chart, 10000);
    ASSERT_TRUE(turned);
    ASSERT_FALSE(after.isNull()) << "the print page never settled";
    EXPECT_GT(after.height(), before.height()) << "the print page did not grow the editor";
    EXPECT_TRUE(area.contains(after))
        << ::testing::PrintToString(before) << " grew to " << ::testing::PrintToString(after) << " on "
        << ::testing::PrintToString(area);
    EXPECT_EQ(place, after.topLeft());
}

// Resized and moved by its user near the work area's bottom-right corner (by other programs'
// requests, as xdotool sends them), then turned to its print page, which grows it, the editor
// keeps its whole frame on the work area, moved up only as far as its growth took it past the
// area's bottom, whichever window manager runs, or none.
TEST_P(EditorPlacementFixture, PrintPageGrowsAnEditorTheUserPlacedOnTheWorkArea) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    editortest::EditorEnvironment environment(dir);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    MainWindow main(Manager());
    TeeSaveBoolOption(QStringLiteral("TreeMode"), false);
    const QSize resized(535, 300);
    QPoint at;
    QRect frame;
    QSize grown;
    QPoint place;
    bool placed = false;
    const SteadyWatch shown([] { return ShownEditor(); }, Manager(),
                            [&](TCustomForm* form) {
                                if (std::exchange(placed, true)) return;
                                auto* editor = static_cast<TChartEditForm*>(form);
                                const auto settled = [&] {
                                    if (!ResizedByTheUser(editor, resized)) return false;
                                    const QSize outer = ServerFrame(editor).size();
                                    at = area.bottomRight() + QPoint(1, 1) - QPoint(10, 10) -
                                         QPoint(outer.width(), outer.height());
                                    return MovedByTheUser(editor, at);
                                };
                                if (settled()) {
                                    // As a click on the page's tab does.
                                    editor->MainPage->SetActivePage(editor->TabPrint);
                                    editor->MainPageChange(editor->MainPage);
                                    if (SteadyCorner(editor, true)) {
                                        frame = ServerFrame(editor);
                                        grown = ServerPlace(editor).size();
                                        place = QPoint(editor->Left(), editor->Top());
                                    }
                                }
                                editor->SetModalResult(mrCancel);
                            });
    EditChartWithin(main.form.get(), main.chart, 20000);
    ASSERT_TRUE(placed) << "the editor never showed";
    ASSERT_FALSE(frame.isNull()) << "the user's size and place or the print page's never settled";
    EXPECT_GT(grown.height(), resized.height()) << "the print page did not grow the editor";
    EXPECT_TRUE(area.contains(frame))
        << ::testing::PrintToString(frame) << " on " << ::testing::PrintToString(area);
    EXPECT_EQ(frame.topLeft(), QPoint(at.x(), std::min(at.y(), area.bottom() + 1 - frame.height())))
        << ::testing::PrintToString(frame);
    EXPECT_EQ(place, frame.topLeft());
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, EditorPlacementFixture, AllManagers(), ManagerParamName);

} // namespace
