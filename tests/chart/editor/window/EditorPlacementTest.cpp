// The chart editor's place on a real X server: with a window manager that frames it and a
// panel that takes a strip off the work area, and with no window manager.
#include "tests/chart/editor/EditorBaseTestSupport.h"
#include "tests/platform/window/WindowManagerFixture.h"

#include "chart/editor/EditChart.h"
#include "chart/editor/EditChartForm.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/series/LineSeries.h"
#include "platform/controls/Screen.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace windowtest;

namespace {

class EditorPlacementFixture : public WindowManagerFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool Manager() const override { return GetParam(); }
};

// The editor shown by EditChart, once its window is on the screen (framed, under a manager)
// and keeps its place: its frame as the X server has it, and the form's Left and Top.
struct Opened {
    QRect frame;
    QPoint place;
    bool shown = false;
};

Opened OpenEditor(TCustomForm* Owner, TChart* Chart, bool Framed) {
    static int shots = 0;
    Opened result;
    QRect last;
    int steady = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        TChartEditForm* editor = nullptr;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* e = dynamic_cast<TChartEditForm*>(Screen->Forms(i)); e && e->Visible()) editor = e;
        if (!editor) return;
        QWidget* w = editor->Widget();
        const bool ready = w->windowHandle() && w->windowHandle()->isExposed() &&
                           (!Framed || w->frameGeometry() != w->geometry());
        steady = ready && w->frameGeometry() == last ? steady + 1 : 0;
        last = w->frameGeometry();
        if (steady < 20) return;
        result = {ServerFrame(editor), QPoint(editor->Left(), editor->Top()), true};
        // The whole screen, when asked for, to see the editor beside the panel.
        if (const QString folder = qEnvironmentVariable("ORVO_SCREENSHOTS"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            w->screen()->grabWindow(0).save(
                QDir(folder).filePath(QStringLiteral("editor-placement-%1.png").arg(++shots)));
        }
        editor->SetModalResult(mrCancel);
    });
    poll.start();
    EditChart(Owner, Chart);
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
    std::unique_ptr<TForm, Free> main(new TForm(nullptr, 0));
    main->SetPosition(poDesigned);
    main->SetBounds(10, 10, 300, 200);
    auto* chart = new TChart(main.get());
    chart->SetParent(main.get());
    chart->SetAlign(alClient);
    auto* series = new TLineSeries(main.get());
    series->SetParentChart(chart);
    series->AddXY(1, 2, String(), clTeeColor);
    if (Manager()) {
        ASSERT_TRUE(ShowFramed(main.get()));
    } else {
        main->Show();
    }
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
        const Opened opened = OpenEditor(main.get(), chart, Manager());
        ASSERT_TRUE(opened.shown);
        EXPECT_TRUE(area.contains(opened.frame))
            << ::testing::PrintToString(opened.frame) << " on " << ::testing::PrintToString(area);
        EXPECT_EQ(opened.place, opened.frame.topLeft());
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, EditorPlacementFixture, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                             return std::string(Info.param ? "OpenboxWithPanel" : "NoWindowManager");
                         });

} // namespace
