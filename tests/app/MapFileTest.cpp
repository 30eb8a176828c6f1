// Map files byte for byte, both readers, the files they refuse, and saving that never leaves a
// half-written file.
#include "app/MapFile.h"
#include "AppTestSupport.h"
#include "tests/support/Fifo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Curve of a reset channel: every entry is CurveNoPoint except the two ends, 0 at the first and
// 4095 at the last.
CurvePoints NeutralCurve() {
    CurvePoints c(CurveLength, CurveNoPoint);
    c.front() = 0;
    c.back() = 4095;
    return c;
}

// A curve mixing points and gaps: indices divisible by 5 (0, 5, 10, ...) get CurveNoPoint, the
// rest i * 8, so index 511 gives 4088, still within 4095.
CurvePoints RampCurve() {
    CurvePoints c(CurveLength);
    for (int i = 0; i < CurveLength; ++i)
        c[std::size_t(i)] = i % 5 == 0 ? CurveNoPoint : std::uint16_t(i * 8);
    return c;
}

// Low byte first: WordBytes(513) is {0x01, 0x02}.
std::vector<unsigned char> WordBytes(unsigned w) {
    return {std::uint8_t(w & 0xFF), std::uint8_t(w >> 8)};
}
// The 4-byte count, also low byte first: Count(512) is {0x00, 0x02, 0x00, 0x00}.
std::vector<unsigned char> Count(unsigned n) {
    return {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
}
// A curve's entries as the file stores them, two bytes each, so a 512-entry curve makes 1024
// bytes.
std::vector<unsigned char> Entries(const CurvePoints& c) {
    std::vector<unsigned char> out;
    for (std::uint16_t e : c) {
        const auto w = WordBytes(e);
        out.insert(out.end(), w.begin(), w.end());
    }
    return out;
}
// Concatenates the parts in order, to build both expected files and malformed ones.
std::vector<unsigned char> Join(std::initializer_list<std::vector<unsigned char>> parts) {
    std::vector<unsigned char> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(MapFile, TheFileOfAResetChannelIs1030Bytes) {
    // Format word 0, count 512 and the first entry 0; the 510 middle entries then store
    // CurveNoPoint as FF FF and the last entry 4095 as FF 0F, giving 2 + 4 + 512 * 2 = 1030 bytes.
    std::vector<unsigned char> expected = {0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00};
    for (int i = 1; i < 511; ++i) {
        expected.push_back(0xFF);
        expected.push_back(0xFF);
    }
    expected.push_back(0xFF);
    expected.push_back(0x0F);
    EXPECT_EQ(MapFileBytes({NeutralCurve()}), expected);
    EXPECT_EQ(expected.size(), 1030u);
}

TEST(MapFile, BothChannelsMakeAFormatOneFileOf2058Bytes) {
    // Two curves make format word 1, and each curve carries its own count: 2 + 2 * (4 + 1024) =
    // 2058 bytes.
    const auto bytes = MapFileBytes({NeutralCurve(), RampCurve()});
    EXPECT_EQ(bytes, Join({WordBytes(1), Count(512), Entries(NeutralCurve()), Count(512), Entries(RampCurve())}));
    EXPECT_EQ(bytes.size(), 2058u);
    // Only one or two curves can be written; none or three throw.
    EXPECT_THROW(MapFileBytes({}), std::invalid_argument);
    EXPECT_THROW(MapFileBytes({NeutralCurve(), NeutralCurve(), NeutralCurve()}), std::invalid_argument);
}

TEST(MapFile, ReadersTakeTheCurvesTheyNeed) {
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        TMapFileScope scope;
        std::vector<CurvePoints> curves;
    };
    // The ramp comes first in both files, so a reader that returned the neutral curve in its place
    // would not match.
    const auto one = MapFileBytes({RampCurve()});
    const auto two = MapFileBytes({RampCurve(), NeutralCurve()});
    // FirstCurve ignores whatever follows the first curve: a second curve, a second curve cut off
    // at byte 1030, or the unknown format word 7; bytes after the last curve read are ignored too.
    const Case cases[] = {
        {"format 0, first curve", one, TMapFileScope::FirstCurve, {RampCurve()}},
        {"format 0, all curves", one, TMapFileScope::AllCurves, {RampCurve()}},
        {"format 1, first curve only", two, TMapFileScope::FirstCurve, {RampCurve()}},
        {"format 1, both curves", two, TMapFileScope::AllCurves, {RampCurve(), NeutralCurve()}},
        {"format 1 without its second curve, first curve only",
         std::vector<unsigned char>(two.begin(), two.begin() + 1030),
         TMapFileScope::FirstCurve,
         {RampCurve()}},
        {"format word 7, first curve",
         Join({WordBytes(7), Count(512), Entries(RampCurve())}),
         TMapFileScope::FirstCurve,
         {RampCurve()}},
        {"trailing bytes", Join({one, {1, 2, 3}}), TMapFileScope::AllCurves, {RampCurve()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CurvePoints> curves;
        EXPECT_TRUE(ParseMapFile(c.bytes.data(), c.bytes.size(), c.scope, curves));
        EXPECT_EQ(curves, c.curves);
    }
}

TEST(MapFile, FilesWithoutWholeValidCurvesAreRefusedAndChangeNothing) {
    const auto ramp = Entries(RampCurve());
    CurvePoints badCode = RampCurve();
    // One above 4095, the highest code the readers accept.
    badCode[300] = 4096;
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        TMapFileScope scope;
    };
    // Wrong, short or out-of-range counts and codes; "count 512 + 2^16" would read as 512 if only
    // the low 16 bits counted, so the count is checked in full. Format words 2 and 7 are refused
    // when all curves are asked for, and format 1 needs a whole, valid second curve.
    const Case cases[] = {
        {"empty", {}, TMapFileScope::FirstCurve},
        {"format word only", WordBytes(0), TMapFileScope::FirstCurve},
        {"short count", Join({WordBytes(0), {0x00, 0x02}}), TMapFileScope::FirstCurve},
        {"short curve", Join({WordBytes(0), Count(512), std::vector<unsigned char>(ramp.begin(), ramp.end() - 1)}),
         TMapFileScope::FirstCurve},
        {"count 0", Join({WordBytes(0), Count(0)}), TMapFileScope::FirstCurve},
        {"count 511", Join({WordBytes(0), Count(511), ramp}), TMapFileScope::FirstCurve},
        {"count 513", Join({WordBytes(0), Count(513), ramp, WordBytes(0)}), TMapFileScope::FirstCurve},
        {"count 2^32 - 1", Join({WordBytes(0), Count(0xFFFFFFFF), ramp}), TMapFileScope::FirstCurve},
        {"count 512 + 2^16", Join({WordBytes(0), Count(512 + 65536), ramp}), TMapFileScope::FirstCurve},
        {"code above 4095", Join({WordBytes(0), Count(512), Entries(badCode)}), TMapFileScope::FirstCurve},
        {"format word 2", Join({WordBytes(2), Count(512), ramp}), TMapFileScope::AllCurves},
        {"format word 7", Join({WordBytes(7), Count(512), ramp}), TMapFileScope::AllCurves},
        {"second count 600", Join({WordBytes(1), Count(512), ramp, Count(600), ramp}), TMapFileScope::AllCurves},
        {"second curve missing", Join({WordBytes(1), Count(512), ramp}), TMapFileScope::AllCurves},
        {"second curve with a bad code", Join({WordBytes(1), Count(512), ramp, Count(512), Entries(badCode)}),
         TMapFileScope::AllCurves},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Prefilled with a curve, so a refusal can be seen to leave the output untouched.
        std::vector<CurvePoints> curves = {NeutralCurve()};
        EXPECT_FALSE(ParseMapFile(c.bytes.data(), c.bytes.size(), c.scope, curves));
        EXPECT_EQ(curves, std::vector<CurvePoints>{NeutralCurve()});
    }
}

TEST(MapFile, SavedFilesLoadBackAndReplaceTheOldFileWhole) {
    QTemporaryDir dir;
    const String name = dir.path() + "/both.map";
    // A one-curve save followed by a two-curve save over it must leave exactly the second file,
    // 2058 bytes, with nothing of the first.
    ASSERT_TRUE(SaveMapFile(name, {NeutralCurve()}));
    EXPECT_EQ(FileBytes(name).size(), 1030);
    ASSERT_TRUE(SaveMapFile(name, {RampCurve(), NeutralCurve()}));
    EXPECT_EQ(FileBytes(name).size(), 2058);
    std::vector<CurvePoints> curves;
    ASSERT_TRUE(LoadMapFile(name, TMapFileScope::AllCurves, curves));
    EXPECT_EQ(curves, (std::vector<CurvePoints>{RampCurve(), NeutralCurve()}));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("both.map")});
}

// Lets the process write files of at most Bytes bytes until destroyed; a longer write fails
// (EFBIG) instead of raising SIGXFSZ.
class TFileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit is lowered, so the first write past it fails instead of
    // ending the test process; only the soft limit changes, the hard limit stays.
    explicit TFileSizeLimit(rlim_t Bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = Bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit before the handler, the reverse of the constructor, so SIGXFSZ stays
    // ignored while the small limit is in force.
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    // The limit as it was before the change, restored whole with both soft and hard values.
    rlimit old_{};
    // The handler in place before SIGXFSZ was ignored.
    void (*oldHandler_)(int) = nullptr;
};

TEST(MapFile, AWriteThatStopsShortKeepsTheOldFileWhole) {
    QTemporaryDir dir;
    const String name = dir.path() + "/kept.map";
    // Saved before the limit is set; its 1030 bytes would not fit under it either.
    ASSERT_TRUE(SaveMapFile(name, {NeutralCurve()}));
    const QByteArray old = FileBytes(name);
    bool saved = true;
    {
        // Room for 1000 bytes: a format-1 file (2058 bytes) is cut short.
        TFileSizeLimit limit(1000);
        // The limit covers the whole process, so writing the copy fails partway; the save must
        // report failure, keep the old bytes and remove the partial copy.
        saved = SaveMapFile(name, {RampCurve(), RampCurve()});
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(FileBytes(name), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.map")});
}

TEST(MapFile, FilesThatCannotBeWrittenOrReadReportFailure) {
    QTemporaryDir dir;
    std::vector<CurvePoints> curves = {RampCurve()};
    // A missing file and a folder both fail to load.
    EXPECT_FALSE(LoadMapFile(dir.path() + "/missing.map", TMapFileScope::FirstCurve, curves));
    EXPECT_FALSE(LoadMapFile(dir.path(), TMapFileScope::FirstCurve, curves));
    // What is not a regular file is refused at once: a FIFO would wait for a writer, a
    // device could be read without end.
    TFifoGuard fifo(dir.path() + "/pipe.map");
    ASSERT_TRUE(fifo.Made());
    EXPECT_FALSE(LoadMapFile(dir.path() + "/pipe.map", TMapFileScope::FirstCurve, curves));
    EXPECT_FALSE(fifo.Released());
    EXPECT_FALSE(LoadMapFile(QStringLiteral("/dev/zero"), TMapFileScope::AllCurves, curves));
    // None of the failed loads changed the output.
    EXPECT_EQ(curves, std::vector<CurvePoints>{RampCurve()});

    // A save into a folder that does not exist fails rather than creating the folders.
    EXPECT_FALSE(SaveMapFile(dir.path() + "/no/such/folder/a.map", {RampCurve()}));
    // A folder in the file's place stays as it is.
    QDir(dir.path()).mkdir(QStringLiteral("taken.map"));
    EXPECT_FALSE(SaveMapFile(dir.path() + "/taken.map", {RampCurve()}));
    // The failed save leaves the folder in place instead of replacing it.
    EXPECT_TRUE(QFileInfo(dir.path() + "/taken.map").isDir());
}

// A save killed between writing its temporary copy and renaming it leaves the copy behind;
// the next save into the folder removes the copies of savers that are gone, whichever file
// they were saving, and nothing else.
TEST(MapFile, TheNextSaveRemovesCopiesThatDeadSaversLeft) {
    QTemporaryDir dir;
    // A child that exits at once and is reaped leaves a process ID that no running saver holds.
    const pid_t dead = fork();
    // _exit skips the exit handlers and stdio flushing the child inherited from the test process.
    if (dead == 0) _exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const QByteArray deadPid = QByteArray::number(dead);
    const QByteArray ownPid = QByteArray::number(getpid());
    const QByteArray parentPid = QByteArray::number(getppid());
    const QList<QByteArray> stale = {
        "a.map.tmp-" + deadPid + "-0", "a.map.tmp-" + deadPid + "-12",
        "other.bin.tmp-" + deadPid + "-3", // another file of the folder
    };
    // Names that must survive: live owners (the parent and this process), a non-numeric or missing
    // counter, an empty PID, an empty file name, and names outside the copy pattern altogether.
    const QList<QByteArray> kept = {
        "a.map.tmp-" + parentPid + "-1", // a saver that still runs
        "a.map.tmp-" + ownPid + "-7",    // this process may be saving on another thread
        "a.map.tmp-" + deadPid + "-x",
        "a.map.tmp-" + deadPid,
        "a.map.tmp--1",
        ".tmp-" + deadPid + "-0",
        "a.map.bak",
        "a.map.XYZ123",
    };
    // Every name gets the same 1030 bytes, so only the name tells stale copies from kept files.
    for (const QByteArray& name : stale + kept)
        ASSERT_TRUE(PutFile(dir.path() + u'/' + QString::fromLatin1(name), QByteArray(1030, 'x')));
    // A folder named like a dead saver's copy; it must survive, since the cleanup removes only
    // files.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("b.map.tmp-") + QString::fromLatin1(deadPid) + "-2"));

    // Besides cleaning up, the save must still write a.map whole.
    ASSERT_TRUE(SaveMapFile(dir.path() + "/a.map", {NeutralCurve()}));
    std::vector<CurvePoints> curves;
    ASSERT_TRUE(LoadMapFile(dir.path() + "/a.map", TMapFileScope::AllCurves, curves));
    EXPECT_EQ(curves, std::vector<CurvePoints>{NeutralCurve()});
    for (const QByteArray& name : stale)
        EXPECT_FALSE(QFileInfo::exists(dir.path() + u'/' + QString::fromLatin1(name))) << name.toStdString();
    for (const QByteArray& name : kept)
        EXPECT_TRUE(QFileInfo::exists(dir.path() + u'/' + QString::fromLatin1(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo(dir.path() + "/b.map.tmp-" + QString::fromLatin1(deadPid) + "-2").isDir());
}

} // namespace
