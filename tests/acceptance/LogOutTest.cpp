// SIGTERM (what a desktop sends at log-out) in each state a user can leave the tool in: while it
// connects, while the device choice shows, during a map transfer, while a message box shows,
// while the settings dialog shows, and while the Save As dialog asks whether to replace a file
// (a question Qt asks inside the dialog's own code); and a second SIGTERM while the tool writes
// its settings at its end. The dialogs are the real ones, whose loops run the program's timers,
// and the signal goes through the program's own watch. The tool ends and its settings are
// written; no SIGTERM reaches the action that was in place before the program (the default one
// ends a process unsaved); a watchdog only ends a hang.
#include "tests/acceptance/AcceptanceHarness.h"

#include "app/ApplicationSettings.h"
#include "app/forms/ChipTuningForm.h"
#include "app/forms/FormSettings.h"
#include "app/forms/FrameTools.h"
#include "controls/XcThread.h"
#include "device/bluetooth/FrmMultipleBtDevices.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Dialogs.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Watchdog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>
#include <utility>

namespace acceptance {
namespace {

enum class LeftIn {
    Connecting,
    DeviceChoice,
    MapTransfer,
    MessageBox,
    SettingsDialog,
    OverwriteQuestion,
    SettingsWrite
};

struct TLogOutCase {
    const char* name;
    LeftIn state;
};

std::string CaseName(const ::testing::TestParamInfo<TLogOutCase>& info) {
    return info.param.name;
}

bool ShowsModally(TCustomForm* form) {
    return form && form->FormState().Contains(fsModal) && form->Visible();
}

bool Received(const sim::Box& box, int command) {
    const std::vector<int> sent = Commands(box, sim::Transport::Bt);
    return std::find(sent.begin(), sent.end(), command) != sent.end();
}

// SIGTERMs that reach the action in place before the program: with the default one, each
// would have ended the tool there and then.
std::atomic<int> g_termsPast{0};

void CountTermPast(int) {
    ++g_termsPast;
}

// For its life, SIGTERM outside the program's watch is counted instead of ending the process.
class TTermCounted {
public:
    TTermCounted() {
        g_termsPast = 0;
        struct sigaction action {};
        action.sa_handler = CountTermPast;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGTERM, &action, &previous_);
    }
    ~TTermCounted() { ::sigaction(SIGTERM, &previous_, nullptr); }
    TTermCounted(const TTermCounted&) = delete;
    TTermCounted& operator=(const TTermCounted&) = delete;

private:
    struct sigaction previous_ {};
};

// The program's settings, which raise a second SIGTERM as they are about to be written at the
// tool's end (the file is written when the object goes).
class TTermOnSettingsWrite : public TApplicationSettings {
public:
    ~TTermOnSettingsWrite() override { std::raise(SIGTERM); }
};

// The Save As dialog's overwrite question: a message box that Qt opens over the file dialog.
bool OverwriteQuestionShows() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && qobject_cast<QFileDialog*>(box->parentWidget());
}

class LogOut : public TTool, public ::testing::WithParamInterface<TLogOutCase> {};

TEST_P(LogOut, EndsTheToolAndWritesItsSettings) {
    const LeftIn state = GetParam().state;
    const Watchdog watchdog{std::chrono::seconds(120)};
    // The state on the user-interface thread (a dialog showing), or on the box's side (a request
    // arrived whose reply comes late, while the tool waits for it).
    std::function<bool()> shows, boxWaits;
    // One box over Bluetooth whose first reply to Command comes late.
    const auto lateReply = [&](std::uint8_t Command) {
        sim::Box& box = AddBtBox().box;
        sim::FaultRule late;
        late.command = Command;
        late.times = 1;
        late.action.delayMs = 100;
        box.AddFault(late);
        boxWaits = [&box, Command] { return Received(box, Command); };
    };
    switch (state) {
    case LeftIn::Connecting:
        lateReply(0x90);
        break;
    case LeftIn::DeviceChoice:
        AddBtBox();
        AddBtBox();
        shows = [] { return ShowsModally(frmMultipleBtDevices); };
        break;
    case LeftIn::MapTransfer:
        lateReply(0x08);
        break;
    case LeftIn::MessageBox: {
        // The map reads are refused: the failure's message box shows.
        sim::FaultRule refused;
        refused.command = 0x02;
        refused.action.status = sim::StatusInvalidParameter;
        UsbBox().AddFault(refused);
        shows = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; };
        break;
    }
    case LeftIn::SettingsDialog:
        UsbBox();
        shows = [] { return ShowsModally(FormSettings); };
        break;
    case LeftIn::OverwriteQuestion:
        UsbBox();
        shows = OverwriteQuestionShows;
        break;
    case LeftIn::SettingsWrite:
        // The first SIGTERM at once; the second comes with the settings write.
        UsbBox();
        shows = [] { return true; };
        break;
    }
    // A map file the Save As dialog is told to save over: the question, cancelled, keeps it.
    const String existing = config.filePath(QStringLiteral("kept.map"));
    const QByteArray kept("a map file the user keeps");
    ASSERT_TRUE(PutFile(existing, kept));
    const TTermCounted termsPast;
    std::atomic<bool> signalled{false};
    RunProgram([&] {
        // The real dialogs, as the user meets them.
        SetShowModalHook({});
        SetCommonDialogHook({});
        InstallDialogMessageBox();
        if (state == LeftIn::SettingsWrite) {
            // The program's settings object with the second signal, made as the program makes
            // its own (under the program file's title, set later), so that it writes the same
            // file; only the write at the end makes that file.
            const String title = Application->Title();
            Application->SetTitle(QFileInfo(SettingsPath()).completeBaseName());
            TApplicationSettings* const raising = new TTermOnSettingsWrite();
            Application->SetTitle(title);
            raising->LoadSettings();
            delete std::exchange(ApplicationSettings, raising);
            EXPECT_EQ(raising->IniFilePath(), SettingsPath());
            QFile::remove(SettingsPath());
        }
        // The Save As dialog is told the existing file and accepts it; the question follows.
        bool named = false;
        // Once the state is there, SIGTERM as the desktop sends it; after it the clock moves on in
        // real time, so that the program's timers tick inside whatever loop runs.
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (signalled)
                clock.Advance(200);
            else if (shows && shows() && !signalled.exchange(true))
                std::raise(SIGTERM);
            else if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                     files && !named) {
                named = true;
                files->selectFile(existing);
                QMetaObject::invokeMethod(files, &QDialog::accept, Qt::QueuedConnection);
            }
        });
        driver.start(10);
        // A box-side state holds while the user-interface thread waits for the box.
        std::atomic<bool> over{false};
        std::thread watcher;
        if (boxWaits)
            watcher = std::thread([&] {
                while (!over && !boxWaits())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (!over && !signalled.exchange(true)) std::raise(SIGTERM);
            });
        Tick();
        if (state == LeftIn::MapTransfer || state == LeftIn::MessageBox) {
            // Connected over Bluetooth by the worker, or over USB at once; the next tick reads
            // the maps.
            if (WaitUntil([&] { return signalled || State() != ConnectRequested; })) Tick();
        }
        if (state == LeftIn::SettingsDialog && ConnectAndPoll()) Click(Tools()->btnSettings);
        if (state == LeftIn::OverwriteQuestion && ConnectAndPoll()) Click(Tools()->btnSave);
        // Bounded only to end a hang of the scenario itself.
        EXPECT_TRUE(WaitUntil([&] { return Application->Terminated(); }, 60000));
        over = true;
        if (watcher.joinable()) watcher.join();
        EXPECT_EQ(Application->ModalLevel(), 0);
    });
    EXPECT_TRUE(signalled) << "the state was never reached";
    EXPECT_TRUE(SettingsFile().contains("Language=en"));
    EXPECT_EQ(g_termsPast, 0) << "a SIGTERM would have ended the tool outside its watch";
    EXPECT_EQ(FileBytes(existing), kept);
}

INSTANTIATE_TEST_SUITE_P(States, LogOut,
                         ::testing::Values(TLogOutCase{"Connecting", LeftIn::Connecting},
                                           TLogOutCase{"DeviceChoice", LeftIn::DeviceChoice},
                                           TLogOutCase{"MapTransfer", LeftIn::MapTransfer},
                                           TLogOutCase{"MessageBox", LeftIn::MessageBox},
                                           TLogOutCase{"SettingsDialog", LeftIn::SettingsDialog},
                                           TLogOutCase{"OverwriteQuestion", LeftIn::OverwriteQuestion},
                                           TLogOutCase{"SettingsWrite", LeftIn::SettingsWrite}),
                         CaseName);

} // namespace
} // namespace acceptance
