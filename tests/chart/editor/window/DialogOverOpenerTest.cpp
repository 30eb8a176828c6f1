// Where the editor's galleries open on a real X server, under the window managers of the
// window tests' table and with none: they belong to no form (the page that opens them may go
// while they show), and still open over the editor the user opened them from.
#include "tests/chart/editor/window/EditorWindowSupport.h"

#include "chart/editor/ChartListBox.h"
#include "chart/editor/FormTeeTools.h"
#include "platform/controls/Button.h"
#include "platform/controls/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace windowtest;

namespace {

class DialogOverOpenerFixture : public ManagerFixture {};

// The modal dialog shown over Opener, if any.
TCustomForm* ShownDialog(const TCustomForm* Opener) {
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (TCustomForm* f = Screen->Forms(i);
            f != Opener && f->FormState().Contains(fsModal) && f->Visible())
            return f;
    return nullptr;
}

// The frames of a dialog and of its opener, once the dialog keeps still.
struct Frames {
    QRect dialog, opener;
};

// Runs Open, which shows a dialog modally over Opener, and gives the frames once the dialog
// keeps still, the dialog then cancelled (a null dialog frame when none showed).
Frames DialogFrames(TCustomForm* Opener, bool Managed, const std::function<void()>& Open) {
    Frames frames;
    const SteadyWatch shown([Opener] { return ShownDialog(Opener); }, Managed,
                            [&](TCustomForm* Dialog) {
                                frames = {ServerFrame(Dialog), ServerFrame(Opener)};
                                Dialog->SetModalResult(mrCancel);
                            });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [Opener] {
        if (TCustomForm* d = ShownDialog(Opener)) d->SetModalResult(mrCancel);
    });
    limit.start(10000);
    Open();
    return frames;
}

// Moved by its user near the work area's top-left corner, the editor opens each gallery
// centred on its own frame (as far as the work area lets the gallery's frame be there), not
// in the middle of the screen. The editor is made small enough for the two to differ on the
// tests' small screen.
TEST_P(DialogOverOpenerFixture, GalleriesOpenOverTheEditorTheUserMoved) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    editortest::EditorEnvironment environment(dir);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    MainWindow main(Manager());
    const auto editor = NewEditor(main.chart);
    ShowSteady(editor.get(), Manager());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ResizedByTheUser(editor.get(), QSize(535, 300))) << "the user's size did not hold";
    ASSERT_TRUE(MovedByTheUser(editor.get(), area.topLeft() + QPoint(20, 20)))
        << "the user's move did not hold";
    // The chart's series chosen, as Change... asks.
    editor->LBSeries->SelectSeries(0);
    editor->LBSeriesClick(editor->LBSeries);
    const struct {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        {"Add...", [&] { editortest::Click(editor->BAddSeries); }},
        {"Change...", [&] { editortest::Click(editor->BChangeTypeSeries); }},
        {"Tools > Add...",
         [&] {
             ClickTab(editor->MainPage, editor->TabTools);
             ASSERT_NE(editor->ToolsPage(), nullptr);
             editortest::Click(editor->ToolsPage()->BAdd);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [frame, opener] = DialogFrames(editor.get(), Manager(), c.open);
        ASSERT_FALSE(frame.isNull()) << "the gallery never showed";
        QRect want(QPoint(), frame.size());
        want.moveCenter(opener.center());
        want.moveTo(std::max(area.left(), std::min(want.left(), area.right() + 1 - want.width())),
                    std::max(area.top(), std::min(want.top(), area.bottom() + 1 - want.height())));
        // Half the difference of the two windows' frames (a manager may leave dialogs
        // undecorated) apart at most.
        constexpr int Tolerance = 16;
        EXPECT_LE(std::abs(frame.center().x() - want.center().x()), Tolerance)
            << ::testing::PrintToString(frame) << " over " << ::testing::PrintToString(opener);
        EXPECT_LE(std::abs(frame.center().y() - want.center().y()), Tolerance)
            << ::testing::PrintToString(frame) << " over " << ::testing::PrintToString(opener);
        EXPECT_TRUE(area.contains(frame)) << ::testing::PrintToString(frame);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, DialogOverOpenerFixture, AllManagers(), ManagerParamName);

} // namespace
