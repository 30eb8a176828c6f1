// SIGTERM (what a desktop sends at log-out) in each state a user can leave the tool in: while it
// connects, while the device choice shows, during a map transfer, while a message box shows and
// while the settings dialog shows. The dialogs are the real ones, whose loops run the program's
// timers, and the signal goes through the program's own watch. The tool ends and its settings
// are written; a watchdog only ends a hang.
#include "tests/acceptance/AcceptanceHarness.h"

#include "app/forms/ChipTuningForm.h"
#include "app/forms/FormSettings.h"
#include "app/forms/FrameTools.h"
#include "controls/XcThread.h"
#include "device/bluetooth/FrmMultipleBtDevices.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Dialogs.h"
#include "tests/support/Watchdog.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

namespace acceptance {
namespace {

enum class LeftIn { Connecting, DeviceChoice, MapTransfer, MessageBox, SettingsDialog };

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
    }
    std::atomic<bool> signalled{false};
    RunProgram([&] {
        // The real dialogs, as the user meets them.
        SetShowModalHook({});
        InstallDialogMessageBox();
        // Once the state is there, SIGTERM as the desktop sends it; after it the clock moves on in
        // real time, so that the program's timers tick inside whatever loop runs.
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (signalled)
                clock.Advance(200);
            else if (shows && shows() && !signalled.exchange(true))
                std::raise(SIGTERM);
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
        // Bounded only to end a hang of the scenario itself.
        EXPECT_TRUE(WaitUntil([&] { return Application->Terminated(); }, 60000));
        over = true;
        if (watcher.joinable()) watcher.join();
        EXPECT_EQ(Application->ModalLevel(), 0);
    });
    EXPECT_TRUE(signalled) << "the state was never reached";
    EXPECT_TRUE(SettingsFile().contains("Language=en"));
}

INSTANTIATE_TEST_SUITE_P(States, LogOut,
                         ::testing::Values(TLogOutCase{"Connecting", LeftIn::Connecting},
                                           TLogOutCase{"DeviceChoice", LeftIn::DeviceChoice},
                                           TLogOutCase{"MapTransfer", LeftIn::MapTransfer},
                                           TLogOutCase{"MessageBox", LeftIn::MessageBox},
                                           TLogOutCase{"SettingsDialog", LeftIn::SettingsDialog}),
                         CaseName);

} // namespace
} // namespace acceptance
