// The tool's modal windows block the window they were opened from: with the Settings dialog
// or the chart editor up, clicks and keys that the window system gives to the window behind
// reach nothing there, so neither opens a second time.
#include "FrameChartTestSupport.h"
#include "app/forms/ChipTuningForm.h"
#include "app/forms/FormSettings.h"
#include "app/forms/FrameChart.h"
#include "app/forms/FrameTools.h"
#include "chart/editor/EditChartForm.h"
#include "chart/engine/chart/Chart.h"
#include "platform/classes/Registry.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/Screen.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace charttest;

// A left click at Control's centre, given to its window as the window system gives it.
void ClickOn(TWinControl* Control) {
    QWidget* w = Control->Widget();
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      w->mapTo(w->window(), w->rect().center()));
}

// Space and Enter typed into Control's window (they press a focused button).
void PressKeysIn(TWinControl* Control) {
    QWindow* window = Control->Widget()->window()->windowHandle();
    QTest::keyClick(window, Qt::Key_Space);
    QTest::keyClick(window, Qt::Key_Return);
}

// Runs Body inside the next modal loop.
void WhileModal(std::function<void()> Body) {
    QTimer::singleShot(0, [Body] { Body(); });
}

int ChartEditorsShown() {
    int n = 0;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (dynamic_cast<TChartEditForm*>(Screen->Forms(i)) && Screen->Forms(i)->Showing()) ++n;
    return n;
}

class TNoHost : public IToolsHost {
public:
    int ConnectionState() override { return Disconnected; }
    TOrvoTuningDevice* CurrentDevice() override { return nullptr; }
    IToolsCurveEditor* FrameChartLeft() override { return nullptr; }
    IToolsCurveEditor* FrameChartRight() override { return nullptr; }
    void SetStatusMessage(const String&) override {}
};

class ModalWindows : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        SetRegistryFileName(dir.filePath(QStringLiteral("registry.ini")));
        form = new TForm(nullptr, 0);
        form->SetBounds(50, 50, 800, 500);
    }
    void TearDown() override {
        FreeObject(form);
        SetRegistryFileName(QString());
        EditorTest::TearDown();
    }
    QTemporaryDir dir;
    TForm* form = nullptr;
};

} // namespace

TEST_F(ModalWindows, SettingsGearClickedAgainWhileSettingsShowsDoesNothing) {
    FormSettings = new TFormSettings(nullptr);
    FormSettings->AfterConstruction();
    TNoHost host;
    auto* tools = new TFrameTools(nullptr);
    tools->AfterConstruction();
    tools->SetHost(&host);
    tools->SetParent(form);
    form->Show();
    int level = 0;
    bool settingsShowing = false;
    WhileModal([&] {
        settingsShowing = FormSettings->Showing();
        ClickOn(tools->btnSettings);
        PressKeysIn(tools->btnSettings);
        level = Application->ModalLevel();
        FormSettings->SetModalResult(mrCancel);
    });
    // Opened by its handler: a click here would still be in Qt's delivery when the loop's
    // clicks come, which then count as its double click.
    tools->btnSettings->Click();
    EXPECT_TRUE(settingsShowing);
    EXPECT_EQ(level, 1);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'|').toStdString();
    EXPECT_FALSE(FormSettings->Showing());
    EXPECT_EQ(Application->ModalLevel(), 0);
    FreeAndNil(FormSettings);
}

TEST_F(ModalWindows, ChartHostClickedWhileItsEditorShowsOpensNoSecondEditor) {
    TEditorBox box;
    TFakeEditorHost host;
    host.Device = &box;
    box.Maps[{1, 1}] = Image(Curve({{0, 0}, {100, 0.5}, {300, -0.5}, {511, 0}}));
    auto* frame = new TFrameChart(nullptr);
    frame->AfterConstruction();
    frame->SetHost(&host);
    frame->SetParent(form);
    // The curve editor's Edit button (hidden in the tool's resource) opens the chart editor.
    frame->btnEdit->SetVisible(true);
    form->Show();
    ASSERT_TRUE(frame->ReadMapAllChannels(1));
    // Editors shown when the queued close runs: inside a second editor's loop had the clicks
    // opened one, else in the first editor's.
    int editors = 0;
    WhileModal([&] {
        QTimer::singleShot(0, [&] {
            editors = ChartEditorsShown();
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (auto* editor = dynamic_cast<TChartEditForm*>(Screen->Forms(i));
                    editor && editor->Showing())
                    editor->SetModalResult(mrCancel);
        });
        ClickOn(frame->btnEdit);
        PressKeysIn(frame->btnEdit);
        ClickOn(frame->Chart1);
    });
    frame->btnEdit->Click();
    EXPECT_EQ(editors, 1);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'|').toStdString();
    EXPECT_EQ(ChartEditorsShown(), 0);
    EXPECT_EQ(Application->ModalLevel(), 0);
}
