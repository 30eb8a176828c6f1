// The circular gauge editor: its form over the linear one, the angles, the hand's geometry,
// the label and face switches, and the one "&Hand..." button left once the form has shown.
#include "NumericGaugeEditorTestSupport.h"

#include "chart/editor/CircularGaugeEditor.h"
#include "chart/editor/SeriesPointerEditor.h"
#include "chart/gauges/CircularGauge.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/Timer.h"
#include "platform/controls/UpDown.h"
#include "tests/support/Elapsed.h"

#include <QElapsedTimer>

#include <functional>

namespace {
// The visible buttons on Parent captioned Caption.
int VisibleButtons(TWinControl* Parent, const char* Caption) {
    // Counts only direct children of Parent that are visible TButtons whose caption matches
    // exactly, ampersand included; buttons inside nested containers are not counted.
    int n = 0;
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        auto* b = dynamic_cast<TButton*>(Parent->Controls(i));
        if (b && b->Visible() && b->Caption() == QLatin1String(Caption)) ++n;
    }
    return n;
}
} // namespace

class CircularGaugeEditor : public GaugeEditorFixture<TCircularGauge, TCircularGaugeEditor> {
protected:
    // Lets the editor's one-shot timer run.
    void RunTimer() {
        // Polls until the editor's timer disables itself or HangMs has passed, so a timer that
        // never stops ends the wait instead of hanging the test; events run in slices of up to 10
        // ms.
        QElapsedTimer clock;
        clock.start();
        while (editor->Timer1->Enabled() && clock.elapsed() < HangMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};

TEST_F(CircularGaugeEditor, ShowsOneHandButtonAndNoLinearExtras) {
    ShowEditor();
    // A 1 ms interval means the timer's work runs only after the form has shown, so the button
    // checks below come after RunTimer.
    EXPECT_EQ(editor->Timer1->Interval(), 1u);
    RunTimer();
    EXPECT_FALSE(editor->Timer1->Enabled());
    // Exactly one visible "&Hand..." button is expected, so a duplicate left behind by the timer's
    // work would fail here, and again after ShowAgain.
    EXPECT_EQ(VisibleButtons(editor->TabOptions, "&Hand..."), 1);
    EXPECT_TRUE(editor->BHand->Visible());
    EXPECT_FALSE(editor->BValueArea->Visible());
    EXPECT_FALSE(editor->BMaxIndicator->Visible());
    EXPECT_FALSE(editor->RGFont->Visible());
    EXPECT_FALSE(editor->TabMarkers->TabVisible());
    // Another visit leaves it so.
    ShowAgain();
    RunTimer();
    EXPECT_EQ(VisibleButtons(editor->TabOptions, "&Hand..."), 1);
}

TEST_F(CircularGaugeEditor, ControlsFollowAndChangeTheGauge) {
    gauge->SetTotalAngle(270);
    gauge->SetRotationAngle(45);
    gauge->Hand()->SetDistance(12);
    gauge->Hand()->SetOffset(40);
    gauge->SetLabelsInside(false);
    ShowEditor();
    EXPECT_EQ(editor->UDTotalAngle->Position(), 270);
    EXPECT_EQ(editor->UDRotAngle->Position(), 45);
    EXPECT_EQ(editor->UDHandDist->Position(), 12);
    EXPECT_EQ(editor->UDHandOff->Position(), 40);
    EXPECT_FALSE(editor->CBLabelsInside->Checked());
    EXPECT_EQ(editor->CBRotateLabels->Checked(), gauge->RotateLabels());
    EXPECT_EQ(editor->CBCircled->Checked(), gauge->Circled());

    struct Case {
        TEdit* edit;
        const char* text;
        std::function<double()> value;
        double expected;
    };
    // The rows run in order: the "x" row expects 180 because the row before it set that value, so
    // text that is not a number must leave the total angle unchanged.
    const Case cases[] = {
        {editor->ETotalAngle, "180", [&] { return gauge->TotalAngle(); }, 180},
        {editor->ETotalAngle, "x", [&] { return gauge->TotalAngle(); }, 180},
        {editor->Edit4, "90", [&] { return gauge->RotationAngle(); }, 90},
        {editor->Edit1, "25", [&] { return double(gauge->Hand()->Distance()); }, 25},
        {editor->Edit3, "60", [&] { return double(gauge->Hand()->Offset()); }, 60},
    };
    for (const Case& c : cases) {
        c.edit->SetText(QLatin1String(c.text));
        EXPECT_DOUBLE_EQ(c.value(), c.expected) << c.text;
    }
    // The angles wrap round at the ends of 0 to 360.
    editor->UDTotalAngle->SetPosition(360);
    // From 360 a single step up wraps to 0 rather than stopping, and the gauge's TotalAngle
    // follows the up-down to 0.
    editor->UDTotalAngle->Step(btNext);
    EXPECT_EQ(editor->UDTotalAngle->Position(), 0);
    EXPECT_DOUBLE_EQ(gauge->TotalAngle(), 0);
    EXPECT_TRUE(editor->UDRotAngle->Wrap());

    editor->CBLabelsInside->SetChecked(true);
    EXPECT_TRUE(gauge->LabelsInside());
    // Toggling against the gauge's current value keeps this check valid whatever the defaults of
    // RotateLabels and Circled are.
    editor->CBRotateLabels->SetChecked(!gauge->RotateLabels());
    EXPECT_EQ(editor->CBRotateLabels->Checked(), gauge->RotateLabels());
    editor->CBCircled->SetChecked(!gauge->Circled());
    EXPECT_EQ(editor->CBCircled->Checked(), gauge->Circled());
}

TEST_F(CircularGaugeEditor, PointerButtonsOpenThePointerDialogOnTheirPointer) {
    ShowEditor();
    TDialogsAnswered dialogs;
    TObject* edited = nullptr;
    // The hook stands in for the modal loop: it records the object tagged on any pointer editor it
    // sees and answers OK, so nothing blocks.
    dialogs.OnModal = [&](TCustomForm* f) {
        if (dynamic_cast<TSeriesPointerEditor*>(f)) edited = TeeFormTagObject(f);
        return int(mrOk);
    };
    struct Case {
        TButton* button;
        TSeriesPointer* pointer;
    };
    const Case cases[] = {
        {editor->BHand, gauge->Hand()},
        {editor->BCenter, gauge->Center()},
        {editor->Button3, gauge->EndPoint()},
    };
    for (const Case& c : cases) {
        // Reset for each case, so that a button opening no pointer editor is not credited with the
        // pointer the previous button opened.
        edited = nullptr;
        c.button->Click();
        EXPECT_EQ(edited, c.pointer) << c.button->Caption().toStdString();
    }
}

TEST_F(CircularGaugeEditor, Screenshots) {
    // The bounds are fixed before showing, and RunTimer runs before the page switches so the
    // Options screenshot has its final set of buttons.
    host->SetBounds(300, 0, 420, 320);
    ShowEditor();
    RunTimer();
    editor->PageControl1->SetActivePage(editor->TabOptions);
    EditorScreenshot(form, "CircularGaugeEditor-Options");
    editor->PageControl1->SetActivePage(editor->TabFrame);
    EditorScreenshot(form, "CircularGaugeEditor-Frame");
    editor->PageControl1->SetActivePage(editor->TabRed);
    EditorScreenshot(form, "CircularGaugeEditor-RedLine");
}
