// Test entry point: a GUI application object on Qt's offscreen platform (unless the test
// environment chose another), so that tests of every floor can use events, timers and widgets.
// The libraries the test program links are started as the tool starts them, so their classes are
// found by name as in the tool.
//
// Each test program's memory is capped (TestMemoryCap.h): a runaway allocation in one test fails
// that test instead of taking the memory of the machine and of every program running beside it.
//
// Each run has folders of its own (home, configuration, cache, data, runtime and temporary
// files), made fresh and removed at the end: CTest runs several parts of one program side by
// side, and a file one writes (the chart editor's registry.ini, say) must not reach another,
// nor the user's own configuration. And no run has a session bus (UsePrivateFolders says why).
//
// ORVO_TEST_LATE_EXPOSE_MS=<n> makes each window's first showing reach Qt n milliseconds late
// on an X server (LateExpose.h), as on a loaded machine.
#include "LateExpose.h"
#include "TestMemoryCap.h"
// The entry point is built without the libraries' include path: the header by its place.
#include "../../platform/rtl/LeakCheck.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include <sys/resource.h>

void OrvoProgramStartup();

namespace {

// Points HOME, the XDG folders and TMPDIR into Root, each a new folder of its own.
void UsePrivateFolders(const QTemporaryDir& Root) {
    const struct {
        const char* Variable;
        const char* Folder;
    } folders[] = {{"HOME", "home"},
                   {"XDG_CONFIG_HOME", "home/.config"},
                   {"XDG_CACHE_HOME", "home/.cache"},
                   {"XDG_DATA_HOME", "home/.local/share"},
                   {"XDG_RUNTIME_DIR", "runtime"},
                   {"TMPDIR", "tmp"}};
    for (const auto& f : folders) {
        const QString path = Root.filePath(QString::fromLatin1(f.Folder));
        QDir().mkpath(path);
        qputenv(f.Variable, QFile::encodeName(path));
    }
    // The runtime folder is the user's alone (mode 0700): Qt warns of and ignores any other.
    QFile::setPermissions(Root.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // No session bus: an address where none listens. Without an address, libdbus starts a bus
    // for the X display (dbus-launch) the first time Qt asks for one (its accessibility bridge,
    // its theme's menu and tray checks): a daemon that outlives the run, and calls to it still
    // in flight when the program ends, which the leak check then reports (Qt's own pending
    // calls). No test uses a session service; on the offscreen platform, with no display to
    // start a bus for, every run was already without one.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            "unix:path=" + QFile::encodeName(Root.filePath(QStringLiteral("runtime/no-bus"))));
}

// A test that starts the program again to run one of its tests (a child with a filter) wants that
// test run: the GoogleTest shard of this run, chosen before the tests start, is not the child's.
class ShardNotInherited : public ::testing::Environment {
    void SetUp() override {
        qunsetenv("GTEST_TOTAL_SHARDS");
        qunsetenv("GTEST_SHARD_INDEX");
    }
};

} // namespace

#if ORVO_TEST_UNDER_ASAN
// AddressSanitizer reserves terabytes of address space for its shadow, so no address-space or
// data limit can be set under it: its own limits stop the program with a report instead, one on
// any single allocation past the cap and one on the resident memory (checked ten times a second).
// ASAN_OPTIONS set by the caller still add to or override these.
extern "C" const char* __asan_default_options() {
    return "max_allocation_size_mb=" ORVO_TEST_MEMORY_CAP_MB_TEXT
           ":hard_rss_limit_mb=" ORVO_TEST_MEMORY_CAP_MB_TEXT;
}
#endif

int main(int argc, char** argv) {
#if !ORVO_TEST_UNDER_ASAN
    // The data limit counts every private writable mapping (heap, anonymous maps, thread stacks)
    // but not mapped files, shared memory or reserved address space that is never made writable:
    // an allocation past it fails (std::bad_alloc, which fails the test that asked for it).
    rlimit data{};
    if (getrlimit(RLIMIT_DATA, &data) == 0 &&
        (data.rlim_cur == RLIM_INFINITY || data.rlim_cur > kTestMemoryCapBytes)) {
        data.rlim_cur = kTestMemoryCapBytes;
        setrlimit(RLIMIT_DATA, &data);
    }
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A death test's child, started afresh from the same program, keeps its parent's folders:
    // what it writes there is for the parent to read.
    std::optional<QTemporaryDir> folders;
    if (qEnvironmentVariableIsEmpty("ORVO_TEST_FOLDERS")) {
        folders.emplace(QDir::tempPath() + QStringLiteral("/orvo-test-XXXXXX"));
        if (!folders->isValid()) {
            std::fprintf(stderr, "cannot make the test's own folders under %s\n",
                         qPrintable(QDir::tempPath()));
            return 1;
        }
        UsePrivateFolders(*folders);
        qputenv("ORVO_TEST_FOLDERS", QFile::encodeName(folders->path()));
    }
    QApplication app(argc, argv);
    const int lateExpose = qEnvironmentVariableIntValue("ORVO_TEST_LATE_EXPOSE_MS");
    TLateExpose late(lateExpose);
    if (lateExpose > 0 && QGuiApplication::platformName() == QStringLiteral("xcb"))
        app.installNativeEventFilter(&late);
    OrvoProgramStartup();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ShardNotInherited);
    const int result = RUN_ALL_TESTS();
    // While the threads Qt made still run: see LeakCheck.h.
    CheckLeaksAtMainsEnd();
    return result;
}
