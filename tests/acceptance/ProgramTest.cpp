// The built program itself, as a separate process on the offscreen platform: BlueZ is
// python3-dbusmock's BlueZ service on a private system bus with one paired box, whose port is
// a pseudo-terminal served by the simulated box. Seen from the box's side, the program
// identifies the box, reads and polls it; SIGTERM (what a desktop sends at log-out) makes it
// disconnect and end normally, its settings file written. So it does when the box has come to
// answer every request a second late (a link in a power-saving mode or at the edge of its
// range), each voltage poll then taking far longer than its interval.
#include "app/forms/ChipTuningForm.h"
#include "tests/sim/PtyBox.h"
#include "tests/support/Elapsed.h"
#include "tests/support/MockBlueZ.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ostream>
#include <set>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::set<int> CommandsSeen(const sim::Box& box) {
    std::set<int> seen;
    for (const sim::Bytes& r : box.Requests())
        if (r.size() > 3) seen.insert(r[3]);
    return seen;
}

struct TProgramCase {
    const char* name;
    // How late the box answers once the program polls it (0: at once).
    int lateMs;
};

void PrintTo(const TProgramCase& C, std::ostream* Os) {
    *Os << C.name;
}

class Program : public ::testing::TestWithParam<TProgramCase> {};

TEST_P(Program, ConnectsOverBluetoothPollsTheBoxAndEndsOnSigterm) {
    TMockBlueZ bluez;
    if (const QString why = bluez.Start(); !why.isEmpty()) {
        if (bluez.Installed()) FAIL() << why.toStdString();
        GTEST_SKIP() << why.toStdString();
    }
    const QString address = QStringLiteral("00:11:22:AA:BB:01");
    ASSERT_EQ(bluez.Mock(QStringLiteral("AddAdapter"), {QStringLiteral("hci0"), QStringLiteral("desk")}),
              QString());
    ASSERT_EQ(bluez.Mock(QStringLiteral("AddDevice"),
                         {QStringLiteral("hci0"), address, QStringLiteral("ChipTuning")}),
              QString());
    ASSERT_EQ(bluez.Mock(QStringLiteral("PairDevice"), {QStringLiteral("hci0"), address, 0x1F00}), QString());

    sim::Box box;
    sim::PtyBox server(box);
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QString::fromLatin1(bluez.Address()));
    env.insert(QStringLiteral("ORVO_RFCOMM_PORTS"),
               address + QStringLiteral("=") + QString::fromStdString(server.Path()));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(ORVO_TUNING_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(int(HangMs)));

    // Identified, then polled for the tuning flag and the active map (after the map reads
    // and with the voltage reads of the curve editors when the program has them).
    std::set<int> wanted{0x90, 0x05, 0x0C};
    if (ChipTuningParts().CreateEditor) wanted.insert({0x08, 0x03});
    const auto start = Clock::now();
    std::set<int> seen;
    while (Clock::now() - start < HangLimit) {
        seen = CommandsSeen(box);
        if (std::includes(seen.begin(), seen.end(), wanted.begin(), wanted.end())) break;
        QThread::msleep(50);
    }
    EXPECT_TRUE(std::includes(seen.begin(), seen.end(), wanted.begin(), wanted.end()));
    EXPECT_EQ(program.state(), QProcess::Running);
    if (const int late = GetParam().lateMs; late > 0) {
        sim::FaultRule rule;
        rule.action.delayMs = late;
        box.AddFault(rule);
        // Two late replies answered: the program's polls now wait on the box.
        const unsigned polled = box.Exchanges() + 2;
        const auto since = Clock::now();
        while (box.Exchanges() < polled && Clock::now() - since < HangLimit)
            QThread::msleep(50);
        ASSERT_GE(box.Exchanges(), polled);
    }

    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(int(HangMs)));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // After the exit the box hears nothing more: once it has taken in and answered what the
    // program wrote before it ended (bytes on their way through the terminal included), its
    // terminal stays quiet and its count of exchanges stays.
    const auto quiet = [&server] {
        const auto giveUp = Clock::now() + HangLimit;
        while (!server.Quiet() && Clock::now() < giveUp)
            QThread::msleep(1);
        return server.Quiet();
    };
    ASSERT_TRUE(quiet());
    const unsigned exchanges = box.Exchanges();
    EXPECT_TRUE(quiet());
    EXPECT_EQ(box.Exchanges(), exchanges);
    QFile settings(config.filePath(QStringLiteral("orvo-tuning/orvo-tuning.ini")));
    QStringList files;
    for (QDirIterator it(config.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << files.join(u' ').toStdString();
    EXPECT_TRUE(settings.readAll().contains("[GUI]\nLanguage=en\n"));
}

INSTANTIATE_TEST_SUITE_P(Replies, Program,
                         ::testing::Values(TProgramCase{"Prompt", 0}, TProgramCase{"ASecondLate", 1000}),
                         [](const ::testing::TestParamInfo<TProgramCase>& I) { return std::string(I.param.name); });

} // namespace
