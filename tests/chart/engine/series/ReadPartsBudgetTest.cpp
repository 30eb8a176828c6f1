// What a read makes outside the class factories takes from the load's budget what it
// allocates, as a part made through its class does: an axis' own labels, the items of series
// marks and their texts, and the lines of a string list. Reading many of them is refused
// within the budget instead of held.
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/series/ValueRelease.h"
#include "platform/classes/Filer.h"
#include "platform/classes/LoadBudget.h"
#include "platform/classes/StringList.h"
#include "tests/chart/engine/StreamingSupport.h"
#include "tests/chart/engine/series/SeriesTestSupport.h"
#include "tests/support/AllocatedBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

// A part a chart file holds many of, made outside any class factory: Fill gives Root Count of
// them, written to a file; Root makes an empty root to read the file into. Base, where given,
// gives Root what the parts are measured against (the same marks items without their texts),
// else nothing.
struct TReadPart {
    const char* Name;
    std::function<TComponent*()> Root;
    std::function<void(TComponent*, int)> Fill;
    std::function<void(TComponent*, int)> Base = {};
};

void GiveMarksItems(TComponent* C, int N) {
    for (int i = 0; i < N; ++i)
        static_cast<TChartSeries*>(C)->Marks()->Items()->Item(i)->SetTransparent(true);
}

const std::vector<TReadPart>& ReadParts() {
    static const std::vector<TReadPart> parts = {
        {"axis labels", [] { return new TChart(nullptr); },
         [](TComponent* C, int N) {
             for (int i = 0; i < N; ++i)
                 static_cast<TChart*>(C)->LeftAxis()->Items()->Add(i, QStringLiteral("L%1").arg(i));
         }},
        {"marks items", [] { return new TRecordingSeries(nullptr); }, GiveMarksItems},
        // Measured against the same items without texts: what the text lists hold is taken.
        {"marks item texts", [] { return new TRecordingSeries(nullptr); },
         [](TComponent* C, int N) {
             GiveMarksItems(C, N);
             for (int i = 0; i < N; ++i)
                 static_cast<TChartSeries*>(C)->Marks()->Items()->Item(i)->Text()->Add(QStringLiteral("t"));
         },
         GiveMarksItems},
        {"string list lines", [] { return new TChart(nullptr); },
         [](TComponent* C, int N) {
             for (int i = 0; i < N; ++i)
                 static_cast<TChart*>(C)->Title()->Text()->Add(QStringLiteral("line %1").arg(i));
         }},
    };
    return parts;
}

QByteArray FileOf(const TReadPart& Part, int Count) {
    std::unique_ptr<TComponent> source(Part.Root());
    Part.Fill(source.get(), Count);
    return WriteRoot(source.get());
}

// The file the parts are measured against: what Base gives, else the root alone.
QByteArray BaseFileOf(const TReadPart& Part, int Count) {
    std::unique_ptr<TComponent> source(Part.Root());
    if (Part.Base) Part.Base(source.get(), Count);
    return WriteRoot(source.get());
}

// Runs Check on every part kind with a file of Count of them.
void ForEachReadPart(int Count, const std::function<void(const TReadPart&, const QByteArray&)>& Check) {
    for (const TReadPart& part : ReadParts()) {
        SCOPED_TRACE(part.Name);
        Check(part, FileOf(part, Count));
    }
}

} // namespace

// Reading a file of many parts takes from the budget at least what the parts hold once read,
// and not twice as much (the round that allocated least of three: other threads allocate too).
TEST(ReadPartsBudget, ReadingAPartTakesWhatItHolds) {
    constexpr int n = 2000;
    ForEachReadPart(n, [](const TReadPart& Part, const QByteArray& file) {
        const QByteArray empty = BaseFileOf(Part, n);
        Int64 held = std::numeric_limits<Int64>::max(), taken = 0;
        for (int round = 0; round < 3; ++round) {
            // What reading the root without the parts (or with what they are measured against)
            // takes and holds is not theirs.
            Int64 baseTaken = 0, baseHeld = 0;
            Int64 allTaken = 0, allHeld = 0;
            for (const QByteArray* f : {&empty, &file}) {
                std::unique_ptr<TComponent> root(Part.Root());
                WaitForReleasedValues();
                const Int64 before = AllocatedBytes();
                const TLoadBudgetScope budget(kLoadBudgetBytes);
                ReadRoot(*f, root.get());
                (f == &empty ? baseTaken : allTaken) = kLoadBudgetBytes - LoadBudgetLeft();
                (f == &empty ? baseHeld : allHeld) = AllocatedBytes() - before;
            }
            if (allHeld - baseHeld < held) {
                held = allHeld - baseHeld;
                taken = allTaken - baseTaken;
            }
        }
        EXPECT_GE(taken, held);
        EXPECT_LT(taken, 2 * held);
    });
}

// Under a budget smaller than what the parts hold, the read is refused (EReadError with the
// load's message); under one large enough, it reads them all.
TEST(ReadPartsBudget, ManyPartsAreRefusedWithinTheBudget) {
    constexpr int n = 4000;
    ForEachReadPart(n, [](const TReadPart& Part, const QByteArray& file) {
        {
            std::unique_ptr<TComponent> root(Part.Root());
            const TLoadBudgetScope budget(n * 16);
            EXPECT_THROW(ReadRoot(file, root.get()), EReadError);
            EXPECT_TRUE(LoadBudgetRefused());
        }
        std::unique_ptr<TComponent> root(Part.Root());
        const TLoadBudgetScope budget(kLoadBudgetBytes);
        EXPECT_NO_THROW(ReadRoot(file, root.get()));
    });
}
