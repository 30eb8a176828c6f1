/*
 * Runs the whole program under test and restores the process afterwards. SetUp swaps in a
 * temporary configuration folder, the virtual clock, the fake Bluetooth lookup, an empty USB bus,
 * recording hooks and a fresh application object, and TearDown puts each back. RunProgram posts
 * the scenario onto the Qt event loop before calling WinMain, so the body runs inside the
 * program's own loop once any start-up boxes are answered; EndProgram then closes the window as a
 * user would. Tick moves virtual time only after the boxes are quiet and then handles messages.
 * TickUntil and WaitUntil repeat it, or real-time message handling, within HangLimit.
 */
#include "tests/acceptance/AcceptanceHarness.h"
#include "tests/support/TestFiles.h"

#include "app/ApplicationSettings.h"
#include "app/ChipTuning.h"
#include "app/forms/ChipTuningForm.h"
#include "app/forms/FrameTools.h"
#include "controls/SBPro.h"
#include "controls/XcSpeedButton.h"
#include "device/usb/ChipTuningUsb.h"
#include "platform/controls/Application.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Messages.h"
#include "platform/win/MessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <thread>

namespace acceptance {

namespace {

// The hooks in place before a test, given back after it.
struct TSavedHooks {
    TMessageBoxHook messageBox;
    TShowModalHook modal;
    TCommonDialogHook fileDialog;
};
// A function-local static, so a single slot is shared by every fixture: SetUp fills it and
// TearDown reads it back.
TSavedHooks& SavedHooks() {
    static TSavedHooks hooks;
    return hooks;
}

} // namespace

// While held, this spins in real time, checking every 50 µs. After HangLimit it records a failure
// and lets itself go, so a hold that is never released cannot hang the run. A Sleep(0) still moves
// the clock by SleepZeroStep rather than by nothing.
void TAcceptanceClock::Sleep(DWORD ms) {
    const auto giveUp = std::chrono::steady_clock::now() + HangLimit;
    while (held_) {
        if (std::chrono::steady_clock::now() > giveUp) {
            ADD_FAILURE() << "the device's waits were held for a hang's time";
            held_ = false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    Step(ms == 0 ? SleepZeroStep : ms);
}

// Blocks until the boxes have answered what was sent to them; only then does virtual time advance.
void TAcceptanceClock::Step(UInt64 ms) {
    quiet_.Wait();
    Advance(ms);
}

String TBtBox::Line(const char* label) const {
    return String::fromStdString(server.Path()) + QStringLiteral(": ") + NormalizeBluetoothAddress(address) +
           QStringLiteral(" ") + QString::fromUtf8(label);
}

// A request too short to hold a command byte gives -1, so each entry stays at the same index as
// its request in Requests(). Example: the USB request {0x00, 0x03, 0x05, ...} gives 5.
std::vector<int> Commands(const sim::Box& box, sim::Transport transport) {
    // USB: length (2 bytes), command; Bluetooth: sync, length (2 bytes), command.
    const std::size_t at = transport == sim::Transport::Usb ? 2 : 3;
    std::vector<int> out;
    for (const sim::Bytes& r : box.Requests())
        out.push_back(r.size() > at ? int(r[at]) : -1);
    return out;
}

// Writes 512 little-endian 16-bit codes into bytes 0..1023, so MapBytes must be at least 1024.
// Example: code 0x1234 at i = 3 sets image[6] = 0x34 and image[7] = 0x12.
sim::Bytes MapOf(const std::function<std::uint16_t(int)>& code) {
    sim::Bytes image(sim::MapBytes);
    for (int i = 0; i < 512; ++i) {
        const std::uint16_t c = code(i);
        image[std::size_t(2 * i)] = std::uint8_t(c & 0xFF);
        image[std::size_t(2 * i + 1)] = std::uint8_t(c >> 8);
    }
    return image;
}

std::string LinkName(const ::testing::TestParamInfo<Link>& info) {
    return info.param == Link::Usb ? "Usb" : "Bluetooth";
}

void TTool::SetUp() {
    ASSERT_TRUE(config.isValid());
    // Whether the variable was set and its value are saved separately, so TearDown can tell an
    // unset variable from an empty one.
    hadConfig_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    previousConfig_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    useClock_ = std::make_unique<TClockOverride>(&clock);
    previousLookup_ = SetBluetoothLookup(&lookup);
    // Drops any USB handle a previous test left open before the bus is emptied.
    UsbClose();
    sim::FakeUsb::SetBuses({});
    // Each hook is cleared while its previous value is kept; InstallHooks then sets the recording
    // ones.
    SavedHooks().messageBox = SetMessageBoxHook({});
    SavedHooks().modal = SetShowModalHook({});
    SavedHooks().fileDialog = SetCommonDialogHook({});
    InstallHooks();
    // A fresh application object: its title, main form and forms are the program's own.
    previousApplication_ = Application;
    Application = new TApplication(nullptr);
}

// The components are destroyed and their pending messages handled before the application object is
// deleted, so deferred work still finds an application. The rest is restored roughly in reverse
// order of SetUp.
void TTool::TearDown() {
    // The forms go as they go after the program's main function has returned.
    Application->DestroyComponents();
    Application->ProcessMessages();
    delete Application;
    Application = previousApplication_;
    UsbClose();
    sim::FakeUsb::SetBuses({});
    SetMessageBoxHook(SavedHooks().messageBox);
    SetShowModalHook(SavedHooks().modal);
    SetCommonDialogHook(SavedHooks().fileDialog);
    SetBluetoothLookup(previousLookup_);
    {
        // Taken under the lock because BtBoxesQuiet reads btBoxes from the device's threads.
        const std::lock_guard<std::mutex> lock(btBoxesLock_);
        btBoxes.clear();
    }
    // The clock override goes only after the boxes are gone, since the clock's quiet check reads
    // btBoxes.
    useClock_.reset();
    if (hadConfig_)
        qputenv("XDG_CONFIG_HOME", previousConfig_);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

// A message box is always answered IDOK. A modal form is answered mrCancel unless onModal is set.
// A file dialog counts as cancelled when onFileDialog is unset or gives an empty name.
void TTool::InstallHooks() {
    SetMessageBoxHook([this](void*, const String& text, const String& caption, unsigned) {
        messages.push_back({text, caption});
        if (onMessage) {
            onMessage(messages.back());
            Application->ProcessMessages();
        }
        return IDOK;
    });
    SetShowModalHook([this](TCustomForm* form) {
        modals << form->ClassName();
        return onModal ? onModal(form) : int(mrCancel);
    });
    SetCommonDialogHook([this](TCommonDialog* dialog) {
        const String name = onFileDialog ? onFileDialog(dialog) : String();
        if (name.isEmpty()) return false;
        static_cast<TOpenDialog*>(dialog)->SetFileName(name);
        return true;
    });
}

// start refers to itself and to started, which are locals. It is posted as a queued call, so it
// runs once WinMain's loop spins. While a start-up box is up, start records and closes it, then
// posts itself again to retry after the box has gone.
void TTool::RunProgram(const std::function<void()>& body) {
    ran_ = true;
    bool started = false;
    std::function<void()> start;
    start = [this, body, &start, &started] {
        // The application object installed its own message box at start-up.
        InstallHooks();
        if (QWidget* box = QApplication::activeModalWidget()) {
            // A box of the start-up: recorded and answered as the user would; the start-up
            // goes on (or ends, when the box told why it failed).
            const auto* shown = qobject_cast<QMessageBox*>(box);
            messages.push_back({shown ? shown->text() : String(), shown ? shown->windowTitle() : String()});
            box->close();
            QMetaObject::invokeMethod(qApp, start, Qt::QueuedConnection);
            return;
        }
        started = true;
        body();
        EndProgram();
    };
    QMetaObject::invokeMethod(qApp, start, Qt::QueuedConnection);
    EXPECT_EQ(WinMain(), 0);
    // started stays false when the loop ended before body ran.
    if (!started) {
        // Start-up failed and the program showed why.
        QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
        ADD_FAILURE() << "start-up failed: " << MessageTexts().join(u'|').toStdString();
    }
}

// Does nothing when the loop has already ended or there is no main form. Close may be refused and
// finished on a later tick, so this ticks until the application terminates. If that never happens,
// it records a failure and forces Terminate so WinMain returns.
void TTool::EndProgram() {
    if (Application->Terminated() || !ChipTuningForm) return;
    if (Window()->Visible()) {
        Window()->Close();
        TickUntil([] { return Application->Terminated(); });
    }
    if (!Application->Terminated()) {
        ADD_FAILURE() << "the main window did not close";
        Application->Terminate();
    }
}

// Created on the first call and installed as the only box on the fake bus; later calls return the
// same box.
sim::Box& TTool::UsbBox() {
    if (!usbBox) {
        usbBox = std::make_unique<sim::Box>();
        sim::FakeUsb::SetSingleBox(*usbBox);
    }
    return *usbBox;
}

// The box's reply delays read the virtual clock. Its address ends in its one-based count: the
// third box gets "00:11:22:AA:BB:03".
TBtBox& TTool::AddBtBox(sim::WirePacing pacing) {
    TBtBox* added = nullptr;
    {
        const std::lock_guard<std::mutex> lock(btBoxesLock_);
        btBoxes.push_back(std::make_unique<TBtBox>(pacing, [this] { return clock.Milliseconds(); }));
        added = btBoxes.back().get();
    }
    TBtBox& b = *added;
    b.address = QStringLiteral("00:11:22:AA:BB:%1").arg(btBoxes.size(), 2, 10, QLatin1Char('0'));
    lookup.AddDevice(QStringLiteral("ChipTuning"), b.address, String::fromStdString(b.server.Path()));
    return b;
}

// True when there are no boxes, because all_of over an empty range is true.
bool TTool::BtBoxesQuiet() {
    const std::lock_guard<std::mutex> lock(btBoxesLock_);
    return std::all_of(btBoxes.begin(), btBoxes.end(),
                       [](const std::unique_ptr<TBtBox>& b) { return b->server.Quiet(); });
}

void TTool::Tick(int ms) {
    clock.Step(UInt64(ms));
    Application->ProcessMessages();
}

// cond is checked before each tick, so no tick runs when it already holds. The limit is in real
// time, not virtual time.
bool TTool::TickUntil(const std::function<bool()>& cond, int ms) {
    const auto giveUp = std::chrono::steady_clock::now() + HangLimit;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        Tick(ms);
    }
    return true;
}

// The test itself moves no virtual time here; only the device link's waits do.
bool TTool::WaitUntil(const std::function<bool()>& cond, int realMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Application->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Three phases: a real-time wait for the opening thread to leave ConnectRequested, ticks until
// Connected, then ticks until the poll's message appears.
bool TTool::ConnectAndPoll() {
    if (!WaitUntil([this] { return State() != ConnectRequested; })) return false;
    if (!TickUntil([this] { return State() == Connected; })) return false;
    // The tools column's poll has run once the message shows.
    return TickUntil([this] { return !MessagePanelText().isEmpty(); });
}

TChipTuningForm* TTool::Window() {
    return ChipTuningForm;
}

TFrameTools* TTool::Tools() {
    // Null when there is no main form.
    return ChipTuningForm ? dynamic_cast<TFrameTools*>(ChipTuningForm->FrameTools) : nullptr;
}

int TTool::State() {
    // -1 when there is no main form.
    return ChipTuningForm ? ChipTuningForm->ConnectionState : -1;
}

TStatusPanelPro* TTool::StatusPanel() {
    return Window()->StatusBarPro1->Panels()->GetByName(QStringLiteral("PanelStatus"));
}

String TTool::StatusText() {
    return StatusPanel()->Text();
}

String TTool::MessagePanelText() {
    return Window()->StatusBarPro1->Panels()->GetByName(QStringLiteral("PanelMsgs"))->Text();
}

// A negative coordinate means the centre: a control 80 pixels wide is clicked at x = 40.
void TTool::Click(TControl* control, int x, int y) {
    if (x < 0) x = control->Width() / 2;
    if (y < 0) y = control->Height() / 2;
    control->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MouseAt(x, y));
    control->Perform(WM_LBUTTONUP, 0, MouseAt(x, y));
    Application->ProcessMessages();
}

void TTool::ClickStatusPanel() {
    // PanelStatus is the first panel, 200 pixels wide.
    Click(Window()->StatusBarPro1, 100, Window()->StatusBarPro1->Height() / 2);
}

// Expects Tools() to be non-null. Example: with map 2 down and tuning on, the result is {"2",
// "T"}, taken from each button's Tag.
QStringList TTool::DownButtons() {
    QStringList down;
    TFrameTools* t = Tools();
    for (TXcSpeedButton* b : {t->btnMap1, t->btnMap2, t->btnMap3, t->btnMap4})
        if (b->Down()) down << QString::number(b->Tag());
    if (t->btnTuningOn->Down()) down << QStringLiteral("T");
    return down;
}

String TTool::SettingsPath() {
    // Named after the application's default title: the program file's name up to its first
    // dot, lower case after the first letter.
    String title = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Example: a program file "AcceptanceTests.bin" gives the title "Acceptancetests" and the path
    // <config>/Acceptancetests/Acceptancetests.ini.
    if (const int dot = int(title.indexOf(u'.')); dot >= 0) title.truncate(dot);
    title = title.left(1) + title.mid(1).toLower();
    return config.filePath(title + QStringLiteral("/") + title + QStringLiteral(".ini"));
}

void TTool::WriteSettings(const QByteArray& text) {
    ASSERT_TRUE(PutFile(SettingsPath(), text));
}

QByteArray TTool::SettingsFile() {
    return FileBytes(SettingsPath());
}

void TTool::Screenshot(TCustomForm* form, const char* name) {
    const QString folder = qEnvironmentVariable("ORVO_SCREENSHOTS");
    if (folder.isEmpty() || !form) return;
    QDir().mkpath(folder);
    // Pending messages are handled first, so the grab shows the form's current state.
    Application->ProcessMessages();
    const QPixmap shot = form->Widget()->grab();
    EXPECT_TRUE(shot.save(QDir(folder).filePath(QString::fromUtf8(name) + QStringLiteral(".png")), "PNG"));
}

QStringList TTool::MessageTexts() const {
    QStringList out;
    for (const TShownMessage& m : messages)
        out << m.text;
    return out;
}

sim::Box& TToolOverLink::Box() {
    // The transport is chosen on the first call and the pointer kept. A Bluetooth box is owned by
    // btBoxes, so it lives until TearDown.
    if (!box_) box_ = GetParam() == Link::Usb ? &UsbBox() : &AddBtBox().box;
    return *box_;
}

} // namespace acceptance
