// The tools column inside the real main window: the window answers for the state, the device,
// the curve editors and the message panel.
#include "ToolsFrameTestSupport.h"
#include "app/forms/ChipTuningForm.h"
#include "controls/SBPro.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/Panel.h"
#include "platform/controls/SizeConstraints.h"
#include "platform/controls/Timer.h"
#include "platform/win/Clock.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace toolstest;

// A curve editor as the main window holds it, with the tools column's operations beside.
class TWindowEditor : public IChipTuningEditor, public TFakeEditor {
public:
    explicit TWindowEditor(std::uint16_t code) : TFakeEditor(code), frame_(new TPanel(nullptr)) {}
    ~TWindowEditor() override { FreeObject(frame_); }
    TControl* Frame() override { return frame_; }
    bool ReadMapAllChannels(int) override { return true; }

private:
    TPanel* frame_;
};

// The real main window with scripted devices, recording curve editors and the real tools
// column, on a fake clock.
class ToolsFrameInMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ChipTuningParts().CreateUsbDevice = [this] { return box = new TScriptedBtDevice; };
        ChipTuningParts().CreateBtDevice = [] { return new TScriptedBtDevice; };
        ChipTuningParts().CreateEditor = [this](TChipTuningForm*, int channel) {
            return editors[channel - 1] = new TWindowEditor(std::uint16_t(channel * 100));
        };
        ChipTuningParts().CreateTools = [this](TChipTuningForm*) -> TControl* {
            tools = new TFrameTools(nullptr);
            tools->AfterConstruction();
            return tools;
        };
        ChipTuningForm = new TChipTuningForm(nullptr);
        ChipTuningForm->AfterConstruction();
        ASSERT_TRUE(tools && box && editors[0] && editors[1]);
    }
    void TearDown() override {
        FreeAndNil(ChipTuningForm);
        ChipTuningParts() = saved;
        Application->ProcessMessages();
    }
    TFakeClock clock{1000};
    TClockOverride useClock{&clock};
    const TChipTuningParts saved = ChipTuningParts();
    TScriptedBtDevice* box = nullptr;
    TWindowEditor* editors[2] = {};
    TFrameTools* tools = nullptr;
};

// In the main window the column asks the window: its state, its device, its editors and its
// message panel.
TEST_F(ToolsFrameInMainWindow, AsksTheWindow) {
    EXPECT_EQ(tools->Parent(), ChipTuningForm->PanelChart);
    ChipTuningForm->ConnectionState = Connected;
    ChipTuningForm->CurrentDevice = box;
    box->BoxState(true, 2);
    clock.Advance(1000);
    CheckTimers();
    EXPECT_EQ(box->Calls, QStringList({"05", "0C"}));
    EXPECT_EQ(ChipTuningForm->StatusBarPro1->Panels()->GetByName(QStringLiteral("PanelMsgs"))->Text(),
              "Tuning is OFF --- Active: Map 2");
    tools->btnMoveL2R->Click();
    EXPECT_EQ(editors[1]->Shown, CurvePoints(CurveLength, 100));
}

// The main window is never made so low that the tools column cuts off a button: at its
// designed size, lower still, and well above what the column needs, every visible button
// shows above the status bar.
TEST_F(ToolsFrameInMainWindow, ShowsEveryButtonAboveTheStatusBar) {
    for (const int height : {428, 200, 1000}) {
        SCOPED_TRACE(height);
        ChipTuningForm->SetClientSize(827, height);
        if (height == 1000) {
            EXPECT_EQ(ChipTuningForm->ClientHeight(), height);
        }
        const int statusNow = ChipTuningForm->StatusBarPro1->ClientToParent(TPoint{0, 0}, ChipTuningForm).Y;
        int shown = 0;
        for (int i = 0; i < tools->PanelTools->ControlCount(); ++i) {
            TControl* button = tools->PanelTools->Controls(i);
            if (!button->Visible()) continue;
            ++shown;
            const TPoint bottom = button->ClientToParent(TPoint{0, button->Height()}, ChipTuningForm);
            EXPECT_LE(bottom.Y, statusNow) << button->Name().toStdString();
        }
        EXPECT_GT(shown, 0);
    }
    // The window manager is told the least height too, so that the user cannot drag the
    // window lower.
    ChipTuningForm->HandleNeeded();
    EXPECT_EQ(ChipTuningForm->Widget()->minimumHeight(), ChipTuningForm->Constraints()->MinHeight());
}

} // namespace
