// What the tests of objects freed under the editor share: steps run one at a time from Qt's
// loop (inside whatever modal loop runs then), the modal form of a class showing now, and
// a user's clicks around a form.
#pragma once

#include "EditorBaseTestSupport.h"

#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Screen.h"

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace editortest {

// Runs steps one at a time, each from a timer of Qt's loop. The timer of the next step
// starts before a step runs, so that it fires inside a dialog the step opens; it waits while
// the step is still running in the loop it started in (a step that lets pending events run
// must not find the next step run under it). The last step given ends whatever modal form is
// still up (the case failed then: it should have ended).
class TLoopSteps {
public:
    explicit TLoopSteps(std::vector<std::function<void()>> Steps) : FSteps(std::move(Steps)) {
        FSteps.push_back([this] { EndModalForms(); });
        Next();
    }
    // Whether the last step had to end a modal form.
    bool LeftOpen() const { return FLeftOpen; }
    // Whether every step has run.
    bool Finished() const { return FNext >= FSteps.size(); }
    // The index of the step to run next.
    std::size_t NextStep() const { return FNext; }
    // While it answers false, the next step waits (it fires again later). A step that waits
    // on and on (what it waits for never comes) runs after all, and finds it missing.
    std::function<bool()> Ready;

private:
    static constexpr int MaxWaits = 20000;

    void Next() {
        if (FNext >= FSteps.size()) return;
        QTimer::singleShot(1, &FContext, [this] {
            const bool underStep = !FRunning.empty() && Application->ModalLevel() <= FRunning.back();
            if (underStep || (Ready && !Ready() && ++FWaits < MaxWaits)) {
                Next();
                return;
            }
            FWaits = 0;
            const std::function<void()> step = FSteps[FNext++];
            FRunning.push_back(Application->ModalLevel());
            Next();
            step();
            FRunning.pop_back();
        });
    }
    void EndModalForms() {
        bool any = false;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (TCustomForm* f = Screen->Forms(i); f->FormState().Contains(fsModal)) {
                f->SetModalResult(mrCancel);
                any = true;
            }
        if (!any) return;
        FLeftOpen = true;
        // A form under the one ended is ended by the step after.
        FSteps.push_back([this] { EndModalForms(); });
        Next();
    }

    std::vector<std::function<void()>> FSteps;
    std::size_t FNext = 0;
    // The modal level each step still running started at, innermost last.
    std::vector<int> FRunning;
    int FWaits = 0;
    bool FLeftOpen = false;
    QObject FContext;
};

// The modal form of class F showing now, or null.
template <class F> F* ShownModal() {
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* f = dynamic_cast<F*>(Screen->Forms(i)); f && f->FormState().Contains(fsModal)) return f;
    return nullptr;
}

// A click on each check box and each tab of Root's controls, and on every list's first
// rows, as a user goes on clicking; controls freed on the way are skipped. With IntoEachTab,
// each tab chosen is painted with its form and the controls it shows are clicked in turn;
// else the controls on every tab are clicked as they stand, those not shown passed over.
inline void ClickAround(TWinControl* Root, bool IntoEachTab = false) {
    std::vector<TControl*> found;
    std::function<void(TWinControl*)> collect = [&](TWinControl* Parent) {
        for (int i = 0; i < Parent->ControlCount(); ++i) {
            TControl* c = Parent->Controls(i);
            if (dynamic_cast<TCheckBox*>(c) || dynamic_cast<TCustomTabControl*>(c) ||
                dynamic_cast<TCustomListBox*>(c))
                found.push_back(c);
            // What a tab control shows is clicked once its tab is chosen.
            if (IntoEachTab && dynamic_cast<TCustomTabControl*>(c)) continue;
            if (auto* w = dynamic_cast<TWinControl*>(c)) collect(w);
        }
    };
    collect(Root);
    TComponentWatch watch;
    for (TControl* c : found)
        watch.Watch(c);
    for (TControl* c : found) {
        if (!watch.Alive(c)) continue;
        auto* w = dynamic_cast<TWinControl*>(c);
        if (!w || !w->Showing() || !w->Widget()) continue;
        if (auto* tabs = dynamic_cast<TCustomTabControl*>(c)) {
            for (int t = 0; t < tabs->Tabs()->Count() && watch.Alive(c); ++t) {
                const TRect r = tabs->TabRect(t);
                if (r.IsEmpty()) continue;
                editortest::Click(tabs, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
                if (!IntoEachTab) continue;
                if (!watch.Alive(c) || !tabs->Showing()) break;
                (void)tabs->Widget()->window()->grab();
                if (watch.Alive(c) && tabs->Showing()) ClickAround(tabs);
            }
        } else if (auto* list = dynamic_cast<TCustomListBox*>(c)) {
            for (int row = 0; row < std::min(3, list->Items()->Count()) && watch.Alive(c); ++row) {
                const TRect r = list->ItemRect(row);
                editortest::Click(list, r.Left + 30, (r.Top + r.Bottom) / 2);
            }
        } else {
            editortest::Click(w);
        }
    }
}

// How the user leaves a dialog that is still up.
enum class TWayOut { Ok, Cancel, CloseBox, Escape };

inline const char* WayOutName(TWayOut Way) {
    switch (Way) {
    case TWayOut::Ok:
        return "Ok";
    case TWayOut::Cancel:
        return "Cancel";
    case TWayOut::CloseBox:
        return "CloseBox";
    case TWayOut::Escape:
        return "Escape";
    }
    return "";
}

// The button of Form whose click gives Result, or null.
inline TButton* ResultButton(TWinControl* Parent, TModalResult Result) {
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        TControl* c = Parent->Controls(i);
        if (auto* b = dynamic_cast<TButton*>(c); b && b->ModalResult() == Result) return b;
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (TButton* b = ResultButton(w, Result)) return b;
    }
    return nullptr;
}

inline void LeaveBy(TCustomForm* Form, TWayOut Way) {
    switch (Way) {
    case TWayOut::Ok:
    case TWayOut::Cancel: {
        const TModalResult result = Way == TWayOut::Ok ? mrOk : mrCancel;
        if (TButton* b = ResultButton(Form, result); b && b->Showing())
            b->Click();
        else
            Form->SetModalResult(result);
        break;
    }
    case TWayOut::CloseBox:
        // As the window manager's close button reaches the form (a close() of the widget
        // would only hide it, leaving its modal loop running).
        if (Form->Widget()->isEnabled()) Form->Perform(WM_CLOSE, 0, 0);
        break;
    case TWayOut::Escape:
        SendKey(Form, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        break;
    }
}

} // namespace editortest
