/*
 * Implements the fixture controls and input helpers declared in the header. It registers the
 * fixture classes and publishes the form fields and methods by name, so streamed forms can bind to
 * them. Each test control writes what reaches it into the shared Log() list. TTestBox and
 * TTestSpot build their mouse lines with the same formatters, so windowed and graphic controls log
 * alike, and TTestButton adds default and cancel key handling on top of TTestBox::Dispatch. The
 * Send helpers build Qt events and deliver them at once to a control's widget; PostMouse queues
 * its event instead.
 */
#include "ControlFixture.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Canvas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

ORVO_IMPLEMENT_CLASS(TTestBox, TCustomControl)
ORVO_IMPLEMENT_CLASS(TTestSpot, TGraphicControl)
ORVO_IMPLEMENT_CLASS(TTestButton, TTestBox)
ORVO_IMPLEMENT_CLASS(TLayoutForm, TForm)
ORVO_IMPLEMENT_CLASS(TKeyForm, TForm)

ORVO_PUBLISHED(TTestButton) {
    P.Property("Default", &TTestButton::Default, &TTestButton::SetDefault).Default(false);
    P.Property("Cancel", &TTestButton::Cancel, &TTestButton::SetCancel).Default(false);
}

// Fields and handlers are listed by the names a streamed form uses, so loading can fill the
// pointers and attach FormCreate and FormResize.
ORVO_PUBLISHED(TLayoutForm) {
    P.Field("Right1", &TLayoutForm::Right1);
    P.Field("Left1", &TLayoutForm::Left1);
    P.Field("Mid1", &TLayoutForm::Mid1);
    P.Field("Bottom1", &TLayoutForm::Bottom1);
    P.Field("Bottom2", &TLayoutForm::Bottom2);
    P.Field("Top1", &TLayoutForm::Top1);
    P.Field("Top2", &TLayoutForm::Top2);
    P.Field("Client1", &TLayoutForm::Client1);
    P.Field("Corner", &TLayoutForm::Corner);
    P.Field("Stretch", &TLayoutForm::Stretch);
    P.Method("FormCreate", &TLayoutForm::FormCreate);
    P.Method("FormResize", &TLayoutForm::FormResize);
}

ORVO_PUBLISHED(TKeyForm) {
    P.Field("Group", &TKeyForm::Group);
    P.Field("Edit1", &TKeyForm::Edit1);
    P.Field("Edit2", &TKeyForm::Edit2);
    P.Field("Edit3", &TKeyForm::Edit3);
    P.Field("NoStop", &TKeyForm::NoStop);
    P.Field("OkButton", &TKeyForm::OkButton);
    P.Field("CancelButton", &TKeyForm::CancelButton);
    P.Method("OkClick", &TKeyForm::OkClick);
    P.Method("CancelClick", &TKeyForm::CancelClick);
}

// A function-local static, so one list is shared by every caller and every test; nothing here
// clears it.
QStringList& Log() {
    static QStringList l;
    return l;
}

namespace {
// The letters always come in the order S, C, A, D: Shift+Ctrl on a double click gives "SCD", and
// an empty set gives an empty string.
QString shiftText(TShiftState s) {
    QString t;
    if (s.Contains(ssShift)) t += u'S';
    if (s.Contains(ssCtrl)) t += u'C';
    if (s.Contains(ssAlt)) t += u'A';
    if (s.Contains(ssDouble)) t += u'D';
    return t;
}

// The log lines of a control's mouse handlers, the same for windowed and graphic controls.
QString downText(const String& Name, TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The format is name, button as an integer, X,Y, then the shift letters; with no shift keys
    // the line ends in a trailing space.
    return QStringLiteral("%1.Down %2 %3,%4 %5")
        .arg(Name)
        .arg(int(Button))
        .arg(X)
        .arg(Y)
        .arg(shiftText(Shift));
}

QString moveText(const String& Name, int X, int Y) {
    return QStringLiteral("%1.Move %2,%3").arg(Name).arg(X).arg(Y);
}

// Logs "Name.Enter" and "Name.Leave" when the mouse enters or leaves the control itself.
void logHover(TControl* Self, const TMessage& Message) {
    // LParam names the control the enter or leave is about, and any other control is ignored, so
    // only the control itself is logged.
    if (reinterpret_cast<TControl*>(Message.LParam) != Self) return;
    if (Message.Msg == CM_MOUSEENTER) Log() << Self->Name() + QStringLiteral(".Enter");
    if (Message.Msg == CM_MOUSELEAVE) Log() << Self->Name() + QStringLiteral(".Leave");
}

QString upText(const String& Name, int X, int Y) {
    return QStringLiteral("%1.Up %2,%3").arg(Name).arg(X).arg(Y);
}
} // namespace

// With csAcceptsControls set, a box can be the parent of other controls in the test forms.
TTestBox::TTestBox(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle << csAcceptsControls;
}

void TTestBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    // Answers with the configured DlgCode and skips the base, so each test decides which keys the
    // box claims.
    case WM_GETDLGCODE:
        Message.Result = DlgCode;
        return;
    case CM_DIALOGKEY:
        // Only the single configured key is taken and marked handled with Result 1. Every other
        // dialog key breaks out to TCustomControl::Dispatch.
        if (TakesDialogKey && Message.WParam == TakesDialogKey) {
            Log() << QStringLiteral("%1.DialogKey %2").arg(Name()).arg(Message.WParam);
            Message.Result = 1;
            return;
        }
        break;
    // Hover is logged, and the message still goes on to the base class.
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        logHover(this, Message);
        break;
    // This private message is logged with its WParam and never passed on.
    case WM_USER + 100:
        Log() << QStringLiteral("%1.User %2").arg(Name()).arg(Message.WParam);
        return;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

void TTestBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    Log() << downText(Name(), Button, Shift, X, Y);
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TTestBox::MouseMove(TShiftState Shift, int X, int Y) {
    Log() << moveText(Name(), X, Y);
    TCustomControl::MouseMove(Shift, X, Y);
}

void TTestBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    Log() << upText(Name(), X, Y);
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TTestBox::KeyDown(Word& Key, TShiftState Shift) {
    Log() << QStringLiteral("%1.KeyDown %2 %3").arg(Name()).arg(Key).arg(shiftText(Shift));
    TCustomControl::KeyDown(Key, Shift);
}

void TTestBox::KeyPress(QChar& Key) {
    Log() << QStringLiteral("%1.KeyPress %2").arg(Name()).arg(Key.unicode());
    TCustomControl::KeyPress(Key);
}

void TTestBox::DoEnter() {
    Log() << Name() + QStringLiteral(".DoEnter");
    TCustomControl::DoEnter();
}

void TTestBox::Paint() {
    // Counts the paints so tests can check whether a repaint happened.
    ++Paints;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

void TTestButton::Dispatch(TMessage& Message) {
    // Enter on a default button or Escape on a cancel button clicks it only when the key data
    // holds no shift state. Shift+Enter, for example, goes on to TTestBox::Dispatch.
    if (Message.Msg == CM_DIALOGKEY && KeyDataToShiftState(Message.LParam).empty() &&
        ((Message.WParam == WPARAM(VK_RETURN) && FDefault) ||
         (Message.WParam == WPARAM(VK_ESCAPE) && FCancel))) {
        Click();
        Message.Result = 1;
        return;
    }
    TTestBox::Dispatch(Message);
}

TTestSpot::TTestSpot(TComponent* AOwner) : TGraphicControl(AOwner) {}

void TTestSpot::Dispatch(TMessage& Message) {
    // logHover filters by message and LParam itself, so every message can go through it before the
    // base.
    logHover(this, Message);
    TGraphicControl::Dispatch(Message);
}

void TTestSpot::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    Log() << downText(Name(), Button, Shift, X, Y);
    TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TTestSpot::MouseMove(TShiftState Shift, int X, int Y) {
    Log() << moveText(Name(), X, Y);
    TGraphicControl::MouseMove(Shift, X, Y);
}

void TTestSpot::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    Log() << upText(Name(), X, Y);
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TTestSpot::Paint() {
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(Rect(0, 0, Width(), Height()));
}

TLayoutForm::TLayoutForm(TComponent* AOwner) : TForm(AOwner) {
    // FormCreate copies this flag, which shows that OnCreate ran after the constructor had
    // finished.
    ConstructorDone = true;
}

void TLayoutForm::FormCreate(TObject*) {
    CreateAfterConstructor = ConstructorDone;
    // Checks that Client1 had already been streamed in and is owned by the form when OnCreate
    // runs.
    CreateSawControls = Client1 != nullptr && Client1->Owner() == this;
}

void TLayoutForm::FormResize(TObject*) {
    // Stores Client1's width only when the field is bound; otherwise ClientWidthAtResize keeps -1.
    if (Client1) ClientWidthAtResize = Client1->Width();
}

void RegisterFixtureClasses() {
    // The static flag makes repeated calls from MakeForm register the classes only once per
    // process.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterClasses({TTestBox::StaticClass(), TTestSpot::StaticClass(), TTestButton::StaticClass()});
}

void SendMouse(TWinControl* Target, int Type, int X, int Y, Qt::MouseButton Button,
               Qt::KeyboardModifiers Mods) {
    QWidget* w = Target->Widget();
    const QPointF local(X, Y);
    const QPointF global = w->mapToGlobal(local);
    // Releases and moves report no held buttons, while a press reports Button as held. A move also
    // carries NoButton as its own button.
    Qt::MouseButtons buttons =
        Type == QEvent::MouseButtonRelease || Type == QEvent::MouseMove ? Qt::NoButton : Button;
    QMouseEvent e(QEvent::Type(Type), local, local, global, Type == QEvent::MouseMove ? Qt::NoButton : Button,
                  buttons, Mods);
    QCoreApplication::sendEvent(w, &e);
}

void PostMouse(TWinControl* Target, int Type, int X, int Y) {
    QWidget* w = Target->Widget();
    const QPointF local(X, Y);
    // Posted rather than sent, so it is handled only when the event loop next runs. Qt takes
    // ownership of the event allocated with new.
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::Type(Type), local, local, w->mapToGlobal(local),
                                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

void SendWheel(TWinControl* Target, int X, int Y, int Delta) {
    QWidget* w = Target->Widget();
    const QPointF local(X, Y);
    // Delta is the vertical angle delta with an empty pixel delta; in Qt, 120 is one wheel notch.
    QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

namespace {
void sendKeyTo(QWidget* w, int QtKey, Qt::KeyboardModifiers Mods, const QString& Text) {
    // Press and release are sent at once with the same key and text. Text carries the character,
    // such as "\r" for Return, which character handling needs.
    QKeyEvent down(QEvent::KeyPress, QtKey, Mods, Text);
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, QtKey, Mods, Text);
    QCoreApplication::sendEvent(w, &up);
}
} // namespace

void SendKey(TWinControl* Target, int QtKey, Qt::KeyboardModifiers Mods, const QString& Text) {
    sendKeyTo(Target->Widget(), QtKey, Mods, Text);
}

void SendKeyToFocus(int QtKey, Qt::KeyboardModifiers Mods, const QString& Text) {
    // The events before the key (a window's activation) are handled first.
    QCoreApplication::processEvents();
    QWidget* w = QApplication::focusWidget();
    // With no focus widget the helper records a non-fatal failure and drops the key instead of
    // dereferencing null.
    if (!w) {
        ADD_FAILURE() << "no widget has the keyboard";
        return;
    }
    sendKeyTo(w, QtKey, Mods, Text);
}

void THeldPressClock::Wait(int Ms) {
    // Moves in whole 50 ms steps and drops the remainder: Wait(1000) runs 20 steps, Wait(120) runs
    // 2 steps (100 ms), and Wait(30) does nothing.
    for (int i = 0; i < Ms / 50; ++i) {
        clock.Advance(50);
        Application->ProcessMessages();
    }
}
