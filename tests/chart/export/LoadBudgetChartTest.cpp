// What one chart file may decode and generate in all: its pictures and the points its
// functions make add up in one budget, and a file past it is refused with the load's message
// before the memory is taken, leaving the chart as it was; an ordinary chart of millions of
// points with pictures loads. And chart files nested deeper than the readers go are refused,
// or converted to XML, without running out of stack.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/series/SeriesDataStream.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/engine/series/ValueRelease.h"
#include "chart/export/ChartXML.h"
#include "chart/export/TeeStore.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/LoadBudget.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/Writer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "tests/chart/export/ChartFilesFixture.h"
#include "tests/chart/export/XmlWellFormed.h"
#include "tests/support/AllocatedBytes.h"
#include "tests/support/TestMemoryCap.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

void PutLe32(QByteArray& b, int at, quint32 v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i));
}

// A picture's stored data: its class name, then a bitmap of Side x Side in 64 bytes of RLE,
// each pixel of it 5 bytes to decode (the picture and its palette index).
QByteArray RleBitmapData(int Side) {
    QByteArray bmp(58, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    PutLe32(bmp, 2, 60);
    PutLe32(bmp, 10, 58);
    PutLe32(bmp, 14, 40);
    PutLe32(bmp, 18, quint32(Side));
    PutLe32(bmp, 22, quint32(Side));
    bmp[26] = 1;
    bmp[28] = 8;
    PutLe32(bmp, 30, 1); // RLE8
    PutLe32(bmp, 46, 1);
    bmp += QByteArray::fromHex("0001");
    QByteArray data = QByteArray(1, char(7)) + "TBitmap" + QByteArray(4, '\0');
    PutLe32(data, 8, quint32(bmp.size()));
    return data + bmp;
}

// A chart text whose panel and walls hold Count such pictures.
QByteArray PicturesFile(int Side, int Count) {
    const char* places[] = {"BackImage", "BackWall.Picture", "LeftWall.Picture", "BottomWall.Picture",
                            "RightWall.Picture"};
    QByteArray text = "object TChart\r\n";
    for (int i = 0; i < Count; ++i)
        text += QByteArray("  ") + places[i] + ".Data = {" + RleBitmapData(Side).toHex().toUpper() + "}\r\n";
    return text + "end\r\n";
}

// Reads Text into a chart of its own within a budget of Limit bytes, as every load starts
// (with Load, into Chart as the user's chart), with a caller that stops at the first reading
// error or one that skips them all; the error's message, "" when it went through.
String ReadWithin(TChart* Chart, const QByteArray& Text, Int64 Limit, bool StopAtErrors, bool Load) {
    const TLoadBudgetScope budget(Limit);
    TMemoryStream m;
    m.WriteBuffer(Text.constData(), int(Text.size()));
    m.SetPosition(0);
    const TProcTeeCheckError check = [StopAtErrors](const String&, bool& Skip) { Skip = !StopAtErrors; };
    try {
        if (Load) {
            LoadChartFromStreamCheck(Chart, &m, check);
        } else {
            // The component stream, after the file's four header bytes.
            TMemoryStream binary;
            ConvertTeeToBinary(&m, &binary);
            binary.SetPosition(4);
            ReadChartRoot(Chart, &binary, check);
        }
    } catch (const Exception& e) {
        return e.Message.isEmpty() ? QStringLiteral("(no message)") : e.Message;
    }
    return String();
}

TEST(ChartLoadBudget, PicturesOfOneFileAddUp) {
    constexpr Int64 MB = Int64(1) << 20;
    struct Case {
        const char* what;
        std::function<QByteArray()> file;
        Int64 limit;
        bool refused;
    };
    const Case cases[] = {
        {"five pictures of 5 MB within 25 MB", [] { return PicturesFile(1024, 5); }, 25 * MB, false},
        {"five pictures of 5 MB within 12 MB", [] { return PicturesFile(1024, 5); }, 12 * MB, true},
        // Each just inside the bound of one picture: refused before the first is decoded.
        {"five pictures of 8192 x 8192 within 300 MB", [] { return PicturesFile(8192, 5); }, 300 * MB, true},
    };
    for (const Case& c : cases) {
        const QByteArray file = c.file();
        for (const bool stop : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << c.what << (stop ? ", stopping at errors" : ", skipping errors"));
            {
                TChart read(nullptr);
                const String message = ReadWithin(&read, file, c.limit, stop, false);
                EXPECT_EQ(message.contains(QStringLiteral("one load may take")), c.refused)
                    << message.toStdString();
                if (!c.refused) {
                    EXPECT_EQ(message.toStdString(), "");
                }
            }
            if (!c.refused) continue;
            // The user's chart stays as it was.
            TComponent owner(nullptr);
            auto* chart = new TChart(&owner);
            CreateNewSeries(&owner, chart, TLineSeries::StaticClass())->FillSampleValues(5);
            const QByteArray before = SaveChartBytes(chart, true, true);
            const String message = ReadWithin(chart, file, c.limit, stop, true);
            EXPECT_TRUE(message.contains(QStringLiteral("one load may take"))) << message.toStdString();
            EXPECT_EQ(SaveChartBytes(chart, true, true).toStdString(), before.toStdString());
        }
    }
}

// Functions that group X in ranges of a millionth over two points make a million points
// each: within a load their series take what their value lists allocate from its budget before
// the lists grow, and past it raise the load's message with no point more added.
TEST(ChartLoadBudget, PointsAFunctionMakesAddUpInTheLoad) {
    constexpr Int64 MB = Int64(1) << 20;
    for (const Int64 limit : {Int64(40) * MB, Int64(16) * MB, Int64(-1)}) {
        SCOPED_TRACE(testing::Message() << "budget " << limit);
        TComponent owner(nullptr);
        auto* chart = new TChart(&owner);
        TChartSeries* source = CreateNewSeries(&owner, chart, TLineSeries::StaticClass());
        source->AddXY(0, 1);
        source->AddXY(1, 2);
        std::vector<TChartSeries*> made;
        String message;
        {
            std::unique_ptr<TLoadBudgetScope> load(limit < 0 ? nullptr : new TLoadBudgetScope(limit));
            try {
                for (int i = 0; i < 2; ++i) {
                    TChartSeries* s = CreateNewSeries(&owner, chart, TLineSeries::StaticClass(),
                                                      TAddTeeFunction::StaticClass());
                    made.push_back(s);
                    s->FunctionType()->SetPeriodStyle(psRange);
                    s->FunctionType()->SetPeriod(1e-6);
                    s->SetDataSource(source);
                }
            } catch (const EReadError& e) {
                message = e.Message;
            }
        }
        const int points = 1000000;
        if (limit != 16 * MB) {
            // Outside a load, or within one that holds them, every point is made.
            EXPECT_EQ(message.toStdString(), "");
            ASSERT_EQ(made.size(), 2u);
            EXPECT_EQ(made[0]->Count(), points);
            EXPECT_EQ(made[1]->Count(), points);
            continue;
        }
        EXPECT_TRUE(message.contains(QStringLiteral("more than the 16 MB one load may take")))
            << message.toStdString();
        ASSERT_EQ(made.size(), 2u);
        EXPECT_EQ(made[0]->Count(), points);
        // The second stops with its lists full, where growing them would pass the budget.
        const Int64 held = made[0]->HeldBytes() + made[1]->HeldBytes();
        const Int64 growth = made[1]->XValues()->GrowthBytes() + made[1]->YValues()->GrowthBytes();
        EXPECT_EQ(made[1]->Count(), made[1]->XValues()->Capacity()) << "no point past the budget";
        EXPECT_LE(held, 16 * MB);
        EXPECT_GT(held + growth, 16 * MB);
    }
}

// A chart of two million points, a function that groups them by X and pictures loads within
// the budget every load has.
TEST(ChartLoadBudget, AnOrdinaryChartOfMillionsOfPointsAndPicturesLoads) {
    QByteArray file;
    {
        TComponent owner(nullptr);
        auto* chart = new TChart(&owner);
        TChartSeries* source = CreateNewSeries(&owner, chart, TLineSeries::StaticClass());
        source->BeginUpdate();
        for (int i = 0; i < 2000000; ++i)
            source->AddXY(i, i % 1000);
        source->EndUpdate();
        TChartSeries* average =
            CreateNewSeries(&owner, chart, TLineSeries::StaticClass(), TAverageTeeFunction::StaticClass());
        average->FunctionType()->SetPeriodStyle(psRange);
        average->FunctionType()->SetPeriod(20);
        average->SetDataSource(source);
        TBitmap picture;
        picture.SetSize(1600, 1200);
        chart->BackImage()->Assign(&picture);
        chart->BackWall()->Picture()->Assign(&picture);
        file = SaveChartBytes(chart, true, false);
    }
    TComponent owner(nullptr);
    auto* chart = new TChart(&owner);
    LoadChartBytes(chart, file);
    ASSERT_EQ(chart->SeriesCount(), 2);
    EXPECT_EQ(chart->Series(0)->Count(), 2000000);
    EXPECT_EQ(chart->Series(1)->Count(), 100000);
    EXPECT_EQ(chart->BackImage()->Width(), 1600);
    EXPECT_EQ(chart->BackWall()->Picture()->Width(), 1600);
}

// A chart text of a two-point series and Count series that group it into X ranges of a
// millionth: a million points each.
QByteArray MillionPointFunctions(int Count) {
    TComponent owner(nullptr);
    auto* chart = new TChart(&owner);
    TChartSeries* source = CreateNewSeries(&owner, chart, TLineSeries::StaticClass());
    source->AddXY(0, 1);
    source->AddXY(1, 2);
    const QByteArray saved = SaveChartBytes(chart, true, true);
    QByteArray functions;
    for (int i = 1; i <= Count; ++i) {
        const QByteArray n = QByteArray::number(i);
        functions +=
            "  object Grouped" + n + ": TLineSeries\r\n    DataSource = Series1\r\n    object Ranges" + n +
            ": TAddTeeFunction\r\n      Period = 1E-6\r\n      PeriodStyle = psRange\r\n    end\r\n  end\r\n";
    }
    return saved.left(saved.lastIndexOf("end")) + functions + "end\r\n";
}

// The points a file's functions make are taken from the load's budget while the file is read,
// through the chart-file reader and the panel stream reader alike: past the budget the load
// is refused and the chart keeps its series and points; within it the chart gets the file's
// series with their points, made once.
TEST(ChartLoadBudget, PointsOfAFilesFunctionsAreTakenBeforeTheChartChanges) {
    constexpr Int64 MB = Int64(1) << 20;
    const QByteArray file = MillionPointFunctions(3);
    for (const bool panelStream : {false, true}) {
        for (const Int64 limit : {16 * MB, 64 * MB}) {
            const bool refused = limit == 16 * MB;
            SCOPED_TRACE(testing::Message() << (panelStream ? "panel stream" : "chart file") << ", budget "
                                            << limit / MB << " MB");
            TComponent owner(nullptr);
            auto* chart = new TChart(&owner);
            TChartSeries* line = CreateNewSeries(&owner, chart, TLineSeries::StaticClass());
            line->FillSampleValues(5);
            TChartSeries* sum =
                CreateNewSeries(&owner, chart, TLineSeries::StaticClass(), TAddTeeFunction::StaticClass());
            sum->SetDataSource(line);
            const QByteArray before = SaveChartBytes(chart, true, true);
            String message;
            {
                const TLoadBudgetScope budget(limit);
                TMemoryStream text;
                text.WriteBuffer(file.constData(), int(file.size()));
                text.SetPosition(0);
                TMemoryStream binary;
                try {
                    if (panelStream) {
                        ConvertTeeToBinary(&text, &binary);
                        binary.SetPosition(4);
                        LoadTeeFromStream(chart, &binary);
                    } else {
                        LoadChartFromStream(chart, &text);
                    }
                } catch (const Exception& e) {
                    message = e.Message;
                }
            }
            if (refused) {
                EXPECT_TRUE(message.contains(QStringLiteral("more than the 16 MB one load may take")))
                    << message.toStdString();
                ASSERT_EQ(chart->SeriesCount(), 2);
                EXPECT_EQ(chart->Series(0), line);
                EXPECT_EQ(chart->Series(1), sum);
                EXPECT_EQ(SaveChartBytes(chart, true, true).toStdString(), before.toStdString());
                continue;
            }
            EXPECT_EQ(message.toStdString(), "");
            ASSERT_EQ(chart->SeriesCount(), 4);
            EXPECT_EQ(chart->Series(0)->Count(), 2);
            for (int i = 1; i < 4; ++i)
                EXPECT_EQ(chart->Series(i)->Count(), 1000000);
        }
    }
}

// Two series of Points stored points each (X 0 .. Points-1), then Generators in the chart's
// text, as a chart file's text.
QByteArray StoredPointsAnd(int Points, const QByteArray& Generators) {
    TComponent owner(nullptr);
    auto* chart = new TChart(&owner);
    for (int s = 0; s < 2; ++s) {
        TChartSeries* series = CreateNewSeries(&owner, chart, TLineSeries::StaticClass());
        for (int i = 0; i < Points; ++i)
            series->AddXY(i, (i + s) % 7);
    }
    const QByteArray saved = SaveChartBytes(chart, true, true);
    return saved.left(saved.lastIndexOf("end")) + Generators + "end\r\n";
}

// A binary chart file of a series of Points points followed by a block of them, with or
// without the same points stored in the series as well.
QByteArray TrailingPoints(int Points, bool AlsoStored) {
    TComponent owner(nullptr);
    auto* chart = new TChart(&owner);
    TChartSeries* series = CreateNewSeries(&owner, chart, TLineSeries::StaticClass());
    for (int i = 0; i < Points; ++i)
        series->AddXY(i, i % 7);
    TMemoryStream m;
    SaveChartToStream(chart, &m, AlsoStored, false);
    WriteSeriesData(series, &m);
    return StreamBytes(m);
}

int PointsOf(TChart* Chart) {
    int points = 0;
    for (int i = 0; i < Chart->SeriesCount(); ++i)
        points += Chart->Series(i)->Count();
    return points;
}

// A chart text of a series of Points points and Copies series copying it; with Labelled, each
// point of the first has a label and a colour of its own.
QByteArray CopiesOf(int Points, int Copies, bool Labelled) {
    TComponent owner(nullptr);
    auto* chart = new TChart(&owner);
    TChartSeries* source = CreateNewSeries(&owner, chart, TLineSeries::StaticClass());
    for (int i = 0; i < Points; ++i)
        source->AddXY(i, i % 7, Labelled ? QStringLiteral("p%1").arg(i) : String(),
                      Labelled ? TColor(0x10101 * (i % 200)) : clTeeColor);
    for (int i = 0; i < Copies; ++i)
        CreateNewSeries(&owner, chart, TLineSeries::StaticClass())->SetDataSource(source);
    return SaveChartBytes(chart, true, true);
}

// What a chart's series hold, in bytes, and at the least what their storage takes: the value
// lists' whole length, a text per label and a colour per coloured point.
Int64 HeldBytesOf(TChart* Chart) {
    Int64 bytes = 0;
    for (int i = 0; i < Chart->SeriesCount(); ++i)
        bytes += Chart->Series(i)->HeldBytes();
    return bytes;
}

Int64 StorageBytesOf(TChart* Chart) {
    Int64 bytes = 0;
    for (int i = 0; i < Chart->SeriesCount(); ++i) {
        TChartSeries* s = Chart->Series(i);
        for (int l = 0; l < s->ValuesList()->Count(); ++l)
            bytes += Int64(s->ValuesList()->Get(l)->Capacity()) * Int64(sizeof(double));
        bytes += Int64(s->Labels()->Count()) * Int64(sizeof(String));
        if (s->HasColors()) bytes += Int64(s->Count()) * Int64(sizeof(TColor));
    }
    return bytes;
}

// What a load's series allocate for their points is taken from its budget once, whatever
// makes the points: read with the series or after the stream, copied from another series,
// computed by a function of one or of several sources, or by a function grouping X in ranges.
// A load goes through within a budget of exactly what its series hold once loaded (value lists
// of a thousand values for a single point, labels, colours) and what making them takes; a byte
// less is refused with the load's message and the user's chart is left as it was. Points a
// series reads and then reads again in place (a block after the stream over the stored ones,
// a copy's stored points refilled from its source) count once.
TEST(ChartLoadBudget, EveryPointALoadMakesIsTakenOnce) {
    const int n = 1000;
    struct Case {
        const char* what;
        QByteArray file;
        int points;
    };
    const Case cases[] = {
        {"stored points", StoredPointsAnd(n, ""), 2 * n},
        {"a series copying another",
         StoredPointsAnd(n, "  object Copy: TLineSeries\r\n    DataSource = Series1\r\n  end\r\n"), 3 * n},
        {"a function of one source",
         StoredPointsAnd(n, "  object Average: TLineSeries\r\n    DataSource = Series1\r\n"
                            "    object AverageOf: TAverageTeeFunction\r\n      Period = 1\r\n    end\r\n"
                            "  end\r\n"),
         3 * n},
        {"a function of two sources",
         StoredPointsAnd(n, "  object Difference: TLineSeries\r\n    DataSources = (\r\n      'Series1'\r\n"
                            "      'Series2')\r\n    object DifferenceOf: TSubtractTeeFunction\r\n    end\r\n"
                            "  end\r\n"),
         3 * n},
        // Ranges of half a unit over X 0 .. n-1: 2n-1 of them, the empty ones a zero each.
        {"a function grouping by a period",
         StoredPointsAnd(n, "  object Ranges: TLineSeries\r\n    DataSource = Series1\r\n"
                            "    object RangesOf: TAddTeeFunction\r\n      Period = 0.5\r\n"
                            "      PeriodStyle = psRange\r\n    end\r\n  end\r\n"),
         4 * n - 1},
        {"points after the stream", TrailingPoints(n, false), n},
        {"stored points read again after the stream", TrailingPoints(n, true), n},
        // The copy's stored points are cleared and it is refilled before the series copying
        // it is filled.
        {"a copy storing points, refilled and then copied",
         StoredPointsAnd(n, "  object CopyOfCopy: TLineSeries\r\n    DataSource = Series2\r\n  end\r\n")
             .replace("object Series2: TLineSeries\r\n",
                      "object Series2: TLineSeries\r\n    DataSource = Series1\r\n"),
         3 * n},
        {"fifty copies of a one-point series", CopiesOf(1, 50, false), 51},
        {"copies of labelled and coloured points", CopiesOf(n, 3, true), 4 * n},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With a caller that stops at the first reading error, or with none (each skipped).
        auto load = [&c](TChart* Chart, bool StopAtErrors) {
            TMemoryStream m;
            TProcTeeCheckError stop;
            if (StopAtErrors) stop = [](const String&, bool& Skip) { Skip = false; };
            LoadChartFromStreamCheck(Chart, StreamOf(m, c.file), stop, true);
        };
        Int64 held = 0;
        {
            TChart plain(nullptr);
            load(&plain, true);
            ASSERT_EQ(PointsOf(&plain), c.points) << "the file as meant";
            EXPECT_GE(HeldBytesOf(&plain), StorageBytesOf(&plain));
            // What the load takes in all: the points and what making its parts allocates.
            const TLoadBudgetScope measured(kLoadBudgetBytes);
            TChart again(nullptr);
            load(&again, true);
            held = kLoadBudgetBytes - LoadBudgetLeft();
            EXPECT_GE(held, HeldBytesOf(&again) + again.SeriesCount() * TLineSeries::StaticClass()->MadeBytes);
        }
        for (const bool refused : {true, false}) {
            for (const bool stop : {true, false}) {
                SCOPED_TRACE(testing::Message() << (refused ? "a byte short" : "exactly within")
                                                << (stop ? ", stopping at errors" : ", skipping errors"));
                TComponent owner(nullptr);
                auto* chart = new TChart(&owner);
                TChartSeries* mine = CreateNewSeries(&owner, chart, TLineSeries::StaticClass());
                mine->FillSampleValues(5);
                const QByteArray before = SaveChartBytes(chart, true, true);
                String message;
                {
                    const TLoadBudgetScope budget(held - (refused ? 1 : 0));
                    try {
                        load(chart, stop);
                    } catch (const Exception& e) {
                        message = e.Message;
                    }
                }
                if (!refused) {
                    EXPECT_EQ(message.toStdString(), "");
                    EXPECT_EQ(PointsOf(chart), c.points);
                    continue;
                }
                EXPECT_TRUE(message.contains(QStringLiteral("one load may take"))) << message.toStdString();
                EXPECT_TRUE(chart->SeriesCount() == 1 && chart->Series(0) == mine);
                EXPECT_EQ(SaveChartBytes(chart, true, true).toStdString(), before.toStdString());
            }
        }
    }
}

// The collections Object holds, directly or through its published sub-objects (not through
// another component), added to Found.
void CollectionsOf(TObject* Object, std::vector<TCollection*>& Found, std::unordered_set<TObject*>& Seen,
                   bool Root = true) {
    if (!Object || !Seen.insert(Object).second || (!Root && dynamic_cast<TComponent*>(Object))) return;
    if (auto* collection = dynamic_cast<TCollection*>(Object)) {
        Found.push_back(collection);
        return;
    }
    for (PPropInfo p : GetPropList(Object, TTypeKinds{tkClass}))
        CollectionsOf(GetObjectProp(Object, p), Found, Seen, false);
}

// Making any part a chart file holds, within a load, takes from its budget at least what making
// it allocates, and not twice as much: a series of each registered type, a function of each
// registered class, a tool of each, and an item of each collection a chart, its series and its
// tools hold (custom axes, series groups, lines drawn...).
TEST(ChartLoadBudget, MakingAPartTakesWhatItAllocates) {
    struct Kind {
        std::string what;
        std::function<void(TComponent*, TChart*)> make;
        int count;
    };
    std::vector<Kind> kinds;
    TTeeSeriesTypes* types = TeeSeriesTypes();
    std::unordered_set<TClass> functions;
    for (int i = 0; i < types->Count(); ++i) {
        const TTeeSeriesType* t = types->Get(i);
        if (t->FunctionClass && functions.insert(t->FunctionClass).second)
            kinds.push_back({t->FunctionClass->ClassName().toStdString(),
                             [cls = t->FunctionClass](TComponent* Owner, TChart*) { cls->CreateComponent(Owner); },
                             20});
        if (!t->SeriesClass || t->FunctionClass || t->SubIndex != 0) continue;
        kinds.push_back({t->SeriesClass->ClassName().toStdString(),
                         [cls = t->SeriesClass](TComponent* Owner, TChart* Chart) {
                             CreateNewSeries(Owner, Chart, cls);
                         },
                         100});
    }
    TTeeToolTypes* tools = TeeToolTypes();
    for (int i = 0; i < tools->Count(); ++i)
        kinds.push_back({tools->Get(i)->ClassName().toStdString(),
                         [cls = tools->Get(i)](TComponent* Owner, TChart*) { cls->CreateComponent(Owner); }, 20});
    // The collections, found in a chart holding a series of each type and a tool of each class.
    TComponent holder(nullptr);
    auto* full = new TChart(&holder);
    for (int i = 0; i < types->Count(); ++i)
        if (types->Get(i)->SeriesClass && !types->Get(i)->FunctionClass && types->Get(i)->SubIndex == 0)
            CreateNewSeries(&holder, full, types->Get(i)->SeriesClass);
    for (int i = 0; i < tools->Count(); ++i)
        full->Tools()->Add(tools->Get(i));
    std::vector<TCollection*> collections;
    std::unordered_set<TObject*> seen;
    for (int i = 0; i < holder.ComponentCount(); ++i)
        CollectionsOf(holder.Components(i), collections, seen);
    for (int i = 0; i < full->Tools()->Count(); ++i)
        CollectionsOf(full->Tools()->Get(i), collections, seen);
    std::unordered_set<TClass> items;
    for (TCollection* c : collections)
        if (c->ItemClass()->CreateItem && items.insert(c->ItemClass()).second)
            kinds.push_back({c->GetNamePath().toStdString() + " items", [c](TComponent*, TChart*) { c->Add(); }, 20});
    EXPECT_GE(items.size(), 3u) << "custom axes, series groups and lines drawn at least";

    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        // The round that allocated least of three: what the process holds also grows by what
        // its other threads allocate meanwhile, and by a list's room as it grows (an item joins
        // the same collection in every round, whose list has room to spare by the last).
        Int64 each = std::numeric_limits<Int64>::max();
        Int64 taken = 0;
        for (int round = 0; round < 3; ++round) {
            TComponent owner(nullptr);
            auto* chart = new TChart(&owner);
            const TLoadBudgetScope budget(kLoadBudgetBytes);
            // Nothing freed meanwhile on the release thread.
            WaitForReleasedValues();
            const Int64 allocated = AllocatedBytes();
            for (int n = 0; n < k.count; ++n)
                k.make(&owner, chart);
            const Int64 roundEach = (AllocatedBytes() - allocated) / k.count;
            if (roundEach < each) {
                each = roundEach;
                taken = (kLoadBudgetBytes - LoadBudgetLeft()) / k.count;
            }
        }
        EXPECT_GE(taken, each);
        EXPECT_LT(taken, 2 * each);
    }
}

// A chart text of Count records of Record (each a part named P<i>), or of a collection of
// Count empty items when Collection is given.
QByteArray EmptyPartsFile(int Count, const QByteArray& Record, const QByteArray& Collection = {}) {
    QByteArray text = "object TChart\r\n";
    if (!Collection.isEmpty()) {
        text += "  " + Collection + " = <";
        for (int i = 0; i < Count; ++i)
            text += "\r\n    item\r\n    end";
        return text + ">\r\nend\r\n";
    }
    for (int i = 0; i < Count; ++i)
        text += "  object P" + QByteArray::number(i) + ": " + Record + "\r\n  end\r\n";
    return text + "end\r\n";
}

// A file of many parts without content (series without points, tools, functions, custom axes,
// series groups) takes what making them allocates: past its budget it is refused with the
// load's message before the user's chart changes, while a file of a few of them loads.
TEST(ChartLoadBudget, PartsWithoutContentAddUp) {
    constexpr Int64 MB = Int64(1) << 20;
    struct Case {
        const char* what;
        QByteArray record;
        QByteArray collection;
        int refused; // parts of a file refused within 1 MB
        int loaded;  // parts of one that loads within 1 MB
    };
    const Case cases[] = {
        {"line series", "TLineSeries", {}, 300, 20},
        {"gauges", "TCircularGauge", {}, 40, 5},
        {"functions", "TAddTeeFunction", {}, 8000, 20},
        {"cursor tools", "TCursorTool", {}, 2000, 20},
        {"annotation tools", "TAnnotationTool", {}, 2000, 20},
        {"custom axes", {}, "CustomAxes", 2000, 20},
        {"series groups", {}, "SeriesGroups", 8000, 20},
    };
    for (const Case& c : cases) {
        for (const bool refused : {true, false}) {
            const int count = refused ? c.refused : c.loaded;
            const QByteArray file = EmptyPartsFile(count, c.record, c.collection);
            for (const bool stop : {true, false}) {
                SCOPED_TRACE(testing::Message() << count << " " << c.what
                                                << (stop ? ", stopping at errors" : ", skipping errors"));
                TComponent owner(nullptr);
                auto* chart = new TChart(&owner);
                CreateNewSeries(&owner, chart, TLineSeries::StaticClass())->FillSampleValues(5);
                const QByteArray before = SaveChartBytes(chart, true, true);
                const String message = ReadWithin(chart, file, MB, stop, true);
                if (!refused) {
                    EXPECT_EQ(message.toStdString(), "");
                    continue;
                }
                EXPECT_TRUE(message.contains(QStringLiteral("one load may take"))) << message.toStdString();
                EXPECT_EQ(SaveChartBytes(chart, true, true).toStdString(), before.toStdString());
            }
        }
    }
}

// What a load takes from an open budget, as a load run within another load takes it (a
// program's error callback may load another chart): Load into Chart, or with Chart null the
// file read straight into a new chart.
Int64 TakenBy(TChart* Chart, const QByteArray& File) {
    const TLoadBudgetScope budget(kLoadBudgetBytes);
    const Int64 left = LoadBudgetLeft();
    if (Chart) {
        LoadChartBytes(Chart, File);
    } else {
        TChart fresh(nullptr);
        StraightRead(&fresh, File);
    }
    return left - LoadBudgetLeft();
}

// A load takes from the budget it runs within what the file makes, whatever the chart it loads
// into holds: what it copies of the chart into its stand-ins (hundreds of custom axes of the
// chart's own) is the load's work, not the file's. A file's parts are made once, as reading the
// file straight into a new chart makes them: its custom axes move into the chart, and the
// commit, which gives the chart the file's series groups, takes nothing from a budget of a load
// it runs within. (The file's other settings are tried on a stand-in too, which holds a second
// copy of what they make.)
TEST(ChartLoadBudget, ALoadTakesWhatTheFileMakesWhateverTheChartHolds) {
    const struct {
        const char* Name;
        QByteArray File;
        bool PartsOnly;
    } files[] = {
        {"a file of a few settings",
         "object TChart\r\n  Title.Text.Strings = (\r\n    'small')\r\n  LeftAxis.Grid.Visible = False\r\n"
         "  Legend.Visible = False\r\nend\r\n",
         false},
        {"a file of 200 custom axes", EmptyPartsFile(200, {}, "CustomAxes"), true},
        {"a file of 200 series groups", EmptyPartsFile(200, {}, "SeriesGroups"), true},
        {"a file of 20 series", EmptyPartsFile(20, "TLineSeries"), true},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.Name);
        Int64 intoNew = -1;
        for (int ownAxes : {0, 100}) {
            SCOPED_TRACE(testing::Message() << "into a chart of " << ownAxes << " custom axes");
            TChart chart(nullptr);
            for (int i = 0; i < ownAxes; ++i)
                chart.CustomAxes()->Add();
            const Int64 taken = TakenBy(&chart, f.File);
            EXPECT_GT(taken, 0);
            if (intoNew < 0) intoNew = taken;
            EXPECT_EQ(taken, intoNew);
            if (f.PartsOnly) {
                EXPECT_EQ(taken, TakenBy(nullptr, f.File));
            }
        }
    }
}

QByteArray Repeated(const QByteArray& Part, int Count) {
    QByteArray out;
    out.reserve(Part.size() * Count);
    for (int i = 0; i < Count; ++i)
        out += Part;
    return out;
}

// A chart file of Depth series each nested in the one before, in binary form.
QByteArray NestedSeriesBinary(int Depth) {
    TChart plain(nullptr);
    const QByteArray header = SaveChartBytes(&plain, false, false).left(4);
    TMemoryStream m;
    {
        TWriter w(&m, 4096);
        w.WriteSignature();
        w.WritePrefix({}, 0);
        w.WriteStr(QStringLiteral("TChart"));
        w.WriteStr(String());
        w.WriteListEnd();
        for (int i = 0; i < Depth; ++i) {
            w.WritePrefix({}, 0);
            w.WriteStr(QStringLiteral("TLineSeries"));
            w.WriteStr(QStringLiteral("S%1").arg(i));
            w.WriteListEnd();
        }
        for (int i = 0; i <= Depth; ++i)
            w.WriteListEnd();
        w.FlushBuffer();
    }
    return header + StreamBytes(m);
}

// 20,000 levels of nested collections, objects or series: the conversion to XML (which
// recursed once per collection and overflowed the stack) gives well-formed XML, and every
// reader and converter refuses them with a message naming the bound.
TEST(ChartLoadNesting, DeepChartFilesAreRefusedAndConvertedWithoutTheStack) {
    const int depth = 20000;
    const QByteArray collections = "object TChart\r\n  " + Repeated("Items = <\r\n  item\r\n  ", depth) +
                                   "X = 1\r\n" + Repeated("end>\r\n", depth) + "end\r\n";
    const QByteArray objects = Repeated("object S: TLineSeries\r\n", depth) + Repeated("end\r\n", depth);
    const QByteArray binary = NestedSeriesBinary(depth);
    for (const QByteArray& text : {collections, objects}) {
        TMemoryStream m;
        m.WriteBuffer(text.constData(), int(text.size()));
        ConvertTextToXML(&m, true);
        EXPECT_EQ(XmlWellFormedError(StreamBytes(m)), "");
    }
    struct Case {
        const char* what;
        QByteArray file;
        std::function<void(TStream*)> read;
    };
    const Case cases[] = {
        {"text, loaded", collections,
         [](TStream* s) {
             TChart chart(nullptr);
             LoadChartFromStream(&chart, s);
         }},
        {"objects in text, loaded", objects,
         [](TStream* s) {
             TChart chart(nullptr);
             LoadChartFromStream(&chart, s);
         }},
        {"binary, loaded", binary,
         [](TStream* s) {
             TChart chart(nullptr);
             LoadChartFromStream(&chart, s);
         }},
        {"text, to binary", collections,
         [](TStream* s) {
             TMemoryStream out;
             ConvertTeeToBinary(s, &out);
         }},
        {"binary, to text", binary,
         [](TStream* s) {
             TMemoryStream out;
             ConvertTeeToText(s, &out);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMemoryStream m;
        m.WriteBuffer(c.file.constData(), int(c.file.size()));
        m.SetPosition(0);
        try {
            c.read(&m);
            ADD_FAILURE() << "taken";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message.contains(QStringLiteral("ested deeper than 256 levels")))
                << e.Message.toStdString();
        }
    }
}

} // namespace
