// Charts whose series read other series, saved with a reader stored before a series it reads
// (the order the series were made in), loaded back in text and binary form, with the readers'
// own points stored or left out, by the chart-file loader and by the component reader alone
// (as a form holding the chart reads it): every series holds what it held when saved, as its
// function or its DataSource gives it. And a chart of every type reads back to its saved form.
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/LoadBudget.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Reader.h"
#include "platform/win/MessageBox.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

namespace {

TChartSeries* NewLine(TComponent* Owner, TChart* Chart, TClass Function = nullptr) {
    return CreateNewSeries(Owner, Chart, TLineSeries::StaticClass(), Function);
}

// Points 0, 1, 2 ... with the given values, each labelled Prefix and its index.
void Fill(TChartSeries* Series, const std::vector<double>& Values, const char* Prefix) {
    for (size_t i = 0; i < Values.size(); ++i)
        Series->AddXY(double(i), Values[i], QString::fromLatin1(Prefix) + QString::number(i));
}

// What a series holds: its X and Y values and its labels.
struct Held {
    std::vector<double> X, Y;
    QStringList Labels;
    bool operator==(const Held&) const = default;
};

Held HeldBy(TChartSeries* Series) {
    Held h;
    for (int i = 0; i < Series->Count(); ++i) {
        h.X.push_back(Series->XValues()->Value(i));
        h.Y.push_back(Series->YValues()->Value(i));
        h.Labels << Series->XLabel(i);
    }
    return h;
}

std::string Describe(const Held& H) {
    std::string s;
    for (size_t i = 0; i < H.Y.size(); ++i)
        s += " (" + std::to_string(H.X[i]) + ", " + std::to_string(H.Y[i]) + ", '" +
             H.Labels[qsizetype(i)].toStdString() + "')";
    return s.empty() ? " nothing" : s;
}

// The text form of a chart file without the stored points of the series that read others (as
// a file written with only the points entered by hand has them): they get theirs from their
// sources when loaded.
QByteArray WithoutReadersPoints(const QByteArray& Text) {
    QByteArray out;
    bool reader = false, inData = false;
    for (const QByteArray& line : Text.split('\n')) {
        if (line.startsWith("  object ")) reader = false;
        if (line.startsWith("    DataSource")) reader = true;
        if (reader && line.startsWith("    Data = {")) inData = true;
        if (!inData) out += line + '\n';
        if (inData && line.trimmed().endsWith('}')) inData = false;
    }
    out.chop(1);
    return out;
}

QByteArray ToBinary(const QByteArray& Text) {
    TMemoryStream in, out;
    in.WriteBuffer(Text.constData(), int(Text.size()));
    in.SetPosition(0);
    ConvertTeeToBinary(&in, &out);
    return StreamBytes(out);
}

// Reads a chart's text form as a form holding the chart reads it: the component reader alone,
// into the chart as its root.
void ReadAsComponent(TChart* Chart, const QByteArray& Text) {
    TMemoryStream in, binary;
    in.WriteBuffer(Text.constData(), int(Text.size()));
    in.SetPosition(0);
    ObjectTextToBinary(&in, &binary);
    binary.SetPosition(0);
    TReader reader(&binary, 4096);
    reader.ReadRootComponent(Chart);
}

struct StoredChart {
    const char* Name;
    // Makes the chart's series, in the order they are stored.
    std::function<void(TComponent*, TChart*)> Make;
};

const StoredChart Charts[] = {
    {"a copy stored before its source",
     [](TComponent* O, TChart* C) {
         TChartSeries* copy = NewLine(O, C);
         TChartSeries* source = NewLine(O, C);
         Fill(source, {1, 2, 3}, "s");
         copy->SetDataSource(source);
     }},
    {"an average stored before its source",
     [](TComponent* O, TChart* C) {
         TChartSeries* average = NewLine(O, C, TAverageTeeFunction::StaticClass());
         average->FunctionType()->SetPeriod(2);
         TChartSeries* source = NewLine(O, C);
         Fill(source, {1, 3, 5, 9}, "s");
         average->SetDataSource(source);
     }},
    {"a copy of a copy, stored last to first",
     [](TComponent* O, TChart* C) {
         TChartSeries* second = NewLine(O, C);
         TChartSeries* first = NewLine(O, C);
         TChartSeries* source = NewLine(O, C);
         Fill(source, {4, 5}, "s");
         first->SetDataSource(source);
         second->SetDataSource(first);
     }},
    {"a plain series with two sources stored before its second source",
     [](TComponent* O, TChart* C) {
         TChartSeries* a = NewLine(O, C);
         TChartSeries* both = NewLine(O, C);
         TChartSeries* b = NewLine(O, C);
         Fill(a, {1, 2, 3}, "a");
         Fill(b, {7, 8}, "b");
         both->DataSources()->Add(a);
         both->DataSources()->Add(b);
     }},
    {"a sum of two series stored before its second source",
     [](TComponent* O, TChart* C) {
         TChartSeries* a = NewLine(O, C);
         TChartSeries* sum = NewLine(O, C, TAddTeeFunction::StaticClass());
         TChartSeries* b = NewLine(O, C);
         Fill(a, {1, 2, 3}, "a");
         Fill(b, {10, 20, 30}, "b");
         sum->DataSources()->Add(a);
         sum->DataSources()->Add(b);
     }},
    {"a sum stored before both of its sources",
     [](TComponent* O, TChart* C) {
         TChartSeries* sum = NewLine(O, C, TAddTeeFunction::StaticClass());
         TChartSeries* a = NewLine(O, C);
         TChartSeries* b = NewLine(O, C);
         Fill(a, {1, 2}, "a");
         Fill(b, {10, 20}, "b");
         sum->DataSources()->Add(a);
         sum->DataSources()->Add(b);
     }},
};

class SeriesSourcesLoad : public ::testing::TestWithParam<StoredChart> {};

} // namespace

TEST_P(SeriesSourcesLoad, EverySeriesHoldsWhatItHeldWhenSaved) {
    TComponent owner(nullptr);
    TChart chart(&owner);
    chart.SetBounds(0, 0, 400, 300);
    GetParam().Make(&owner, &chart);
    std::vector<Held> saved;
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        saved.push_back(HeldBy(chart.Series(i)));
        ASSERT_GT(chart.Series(i)->Count(), 0) << i;
    }
    const QByteArray text = SaveChartBytes(&chart, true, true);
    ASSERT_EQ(text.count("    Data = {"), chart.SeriesCount());
    const QByteArray sourcesOnly = WithoutReadersPoints(text);
    ASSERT_LT(sourcesOnly.count("    Data = {"), chart.SeriesCount());
    const struct {
        const char* Name;
        QByteArray Bytes;
        void (*Read)(TChart*, const QByteArray&);
    } loads[] = {
        {"as saved", text, LoadChartBytes},
        {"as saved, binary", SaveChartBytes(&chart, true, false), LoadChartBytes},
        {"with only the sources' points", sourcesOnly, LoadChartBytes},
        {"with only the sources' points, binary", ToBinary(sourcesOnly), LoadChartBytes},
        {"as saved, by the component reader", text, ReadAsComponent},
        {"with only the sources' points, by the component reader", sourcesOnly, ReadAsComponent},
    };
    for (const auto& load : loads) {
        SCOPED_TRACE(load.Name);
        TComponent owner2(nullptr);
        TChart loaded(&owner2);
        load.Read(&loaded, load.Bytes);
        ASSERT_EQ(loaded.SeriesCount(), chart.SeriesCount());
        for (int i = 0; i < loaded.SeriesCount(); ++i) {
            const Held now = HeldBy(loaded.Series(i));
            EXPECT_EQ(now, saved[size_t(i)]) << chart.Series(i)->Name().toStdString() << " holds"
                                             << Describe(now) << ", saved with" << Describe(saved[size_t(i)]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SeriesSourcesLoad, ::testing::ValuesIn(Charts),
                         [](const ::testing::TestParamInfo<StoredChart>& Info) {
                             std::string name;
                             for (const char* p = Info.param.Name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

namespace {

// A line series that notes, at each refill from its sources, the points they hold together.
class TRefillNotingSeries : public TLineSeries {
    ORVO_CLASS(TRefillNotingSeries, TLineSeries)
public:
    explicit TRefillNotingSeries(TComponent* AOwner) : TLineSeries(AOwner) {}
    void AddValues(TChartSeries* Source) override {
        Refills.push_back(SourcePoints());
        TLineSeries::AddValues(Source);
    }
    int SourcePoints() const {
        int points = 0;
        for (int i = 0; i < DataSources()->Count(); ++i)
            if (auto* s = dynamic_cast<TChartSeries*>(DataSources()->Get(i))) points += s->Count();
        return points;
    }
    std::vector<int> Refills;
};

// Series 0 .. Count-1 stored in the order Stored gives, series i reading the series Sources
// gives it: through a function adding them up, or as a plain copy of the first.
struct ReaderNetwork {
    const char* Name;
    int Count;
    std::function<std::vector<int>(int)> Sources;
    std::vector<int> Stored;
    bool Function;
};

std::vector<int> IndexesUp(int Count) {
    std::vector<int> order;
    for (int i = 0; i < Count; ++i)
        order.push_back(i);
    return order;
}

std::vector<int> IndexesDown(int Count) {
    std::vector<int> order = IndexesUp(Count);
    std::reverse(order.begin(), order.end());
    return order;
}

std::vector<int> ReadsPrevious(int I) {
    return I ? std::vector<int>{I - 1} : std::vector<int>{};
}

const ReaderNetwork ReaderNetworks[] = {
    {"a sum stored before its sixty sources", 61,
     [](int i) {
         std::vector<int> all = IndexesUp(61);
         return i ? std::vector<int>{} : std::vector<int>(all.begin() + 1, all.end());
     },
     IndexesUp(61), true},
    {"a chain of copies stored last to first", 30, ReadsPrevious, IndexesDown(30), false},
    // Series 7i mod 30: some stored after their source, some before it.
    {"a chain of sums stored out of order", 30, ReadsPrevious,
     [] {
         std::vector<int> order;
         for (int i = 0; i < 30; ++i)
             order.push_back(i * 7 % 30);
         return order;
     }(),
     true},
    {"a sum of two sums of one series, stored last to first", 4,
     [](int i) {
         return i == 3 ? std::vector<int>{1, 2} : ReadsPrevious(std::min(i, 1));
     },
     IndexesDown(4), true},
    {"sums each of the two series before them, stored last to first", 12,
     [](int i) {
         return i < 2 ? ReadsPrevious(i) : std::vector<int>{i - 2, i - 1};
     },
     IndexesDown(12), true},
};

} // namespace

// A chart file whose series read others, stored before or after what they read: loaded, each
// reader is refilled once, when every series it reads holds what the load gives it, and holds
// what refilling every reader after the load gives.
TEST(SeriesSourcesLoad, EachReaderIsRefilledOnceAfterWhatItReads) {
    RegisterClass(TRefillNotingSeries::StaticClass());
    struct TUnregister {
        ~TUnregister() { UnRegisterClass(TRefillNotingSeries::StaticClass()); }
    } unregister;
    for (const ReaderNetwork& net : ReaderNetworks) {
        TComponent owner(nullptr);
        TChart chart(&owner);
        std::vector<TChartSeries*> series(size_t(net.Count));
        for (int i : net.Stored)
            series[size_t(i)] = CreateNewSeries(
                &owner, &chart, TRefillNotingSeries::StaticClass(),
                net.Function && !net.Sources(i).empty() ? TAddTeeFunction::StaticClass() : nullptr);
        for (int i = 0; i < net.Count; ++i)
            if (net.Sources(i).empty()) Fill(series[size_t(i)], {double(i), 2, double(i % 5)}, "p");
        for (int i : IndexesDown(net.Count))
            for (int from : net.Sources(i))
                series[size_t(i)]->DataSources()->Add(series[size_t(from)]);
        const QByteArray text = SaveChartBytes(&chart, true, true);
        for (const QByteArray& file : {text, WithoutReadersPoints(text), ToBinary(text)}) {
            SCOPED_TRACE(testing::Message() << net.Name
                                            << (file == text     ? ""
                                                : file[0] == 'o' ? ", without the readers' points"
                                                                 : ", binary"));
            TComponent owner2(nullptr);
            TChart loaded(&owner2);
            LoadChartBytes(&loaded, file);
            ASSERT_EQ(loaded.SeriesCount(), net.Count);
            std::vector<Held> held;
            for (int i = 0; i < loaded.SeriesCount(); ++i) {
                auto* s = dynamic_cast<TRefillNotingSeries*>(loaded.Series(i));
                ASSERT_TRUE(s);
                held.push_back(HeldBy(s));
                if (s->DataSources()->Count() == 0) continue;
                EXPECT_EQ(s->Refills, std::vector<int>{s->SourcePoints()}) << s->Name().toStdString();
                EXPECT_GT(s->Count(), 0) << s->Name().toStdString();
            }
            for (int i = 0; i < loaded.SeriesCount(); ++i)
                if (loaded.Series(i)->DataSources()->Count() == 0) loaded.Series(i)->RefreshSeries();
            for (int i = 0; i < loaded.SeriesCount(); ++i)
                EXPECT_EQ(HeldBy(loaded.Series(i)), held[size_t(i)])
                    << loaded.Series(i)->Name().toStdString();
        }
    }
}

// While a file is read into one chart, code that runs meanwhile (the caller's error callback,
// the message box an old file's multiplier shows) may change another chart's series: a copy
// there follows its source at once, whether the load then goes through or is refused, and
// after it. Nothing of the copy counts in the file's budget: the small file fits in it, the
// copy's points would not.
TEST(SeriesSourcesLoad, AnotherChartsCopyFollowsItsSourceWhileAFileIsRead) {
    constexpr Int64 Budget = 256 << 10;
    constexpr int SourcePoints = 20000;
    struct Case {
        const char* what;
        bool multiplier;   // the file's first series holds an old multiplier
        bool unknown;      // the file's copy holds a setting no series has
        bool stopAtErrors; // the callback refuses the load at a reading error
    };
    const Case cases[] = {
        {"the error callback, skipping the error", false, true, false},
        {"the error callback, refusing the load", false, true, true},
        {"the multiplier's message box", true, false, true},
        {"the multiplier's message box, then the error callback refusing the load", true, true, true},
    };
    QByteArray text;
    {
        TComponent owner(nullptr);
        TChart saved(&owner);
        TChartSeries* first = NewLine(&owner, &saved);
        Fill(first, {1, 2, 3}, "f");
        NewLine(&owner, &saved)->SetDataSource(first);
        text = SaveChartBytes(&saved, true, true);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray file = text;
        if (c.multiplier)
            file.replace("object Series1: TLineSeries\r\n",
                         "object Series1: TLineSeries\r\n    XValues.Multiplier = 2.000000000000000000\r\n");
        if (c.unknown)
            file.replace("object Series2: TLineSeries\r\n",
                         "object Series2: TLineSeries\r\n    NoSuchSetting = 5\r\n");
        ASSERT_NE(file, text);
        const bool refused = c.unknown && c.stopAtErrors;

        TComponent owner(nullptr);
        TChart other(&owner), target(&owner);
        TChartSeries* source = NewLine(&owner, &other);
        for (int i = 0; i < SourcePoints; ++i)
            source->AddXY(i, i % 7);
        TChartSeries* copy = NewLine(&owner, &other);
        copy->SetDataSource(source);
        ASSERT_EQ(copy->Count(), SourcePoints);
        // Adds a point to the other chart's source and refreshes it: the copy, refilled, holds
        // it at once.
        int changes = 0;
        const auto change = [&] {
            source->AddXY(SourcePoints + changes, 1);
            source->RefreshSeries();
            ++changes;
            EXPECT_EQ(copy->Count(), source->Count());
        };
        const TMessageBoxHook before = SetMessageBoxHook([&](void*, const String&, const String&, unsigned) {
            change();
            return IDOK;
        });
        String message;
        {
            const TLoadBudgetScope budget(Budget);
            TMemoryStream m;
            try {
                LoadChartFromStreamCheck(&target, StreamOf(m, file), [&](const String&, bool& Skip) {
                    change();
                    Skip = !c.stopAtErrors;
                });
            } catch (const Exception& e) {
                message = e.Message;
            }
        }
        SetMessageBoxHook(before);
        EXPECT_EQ(changes, int(c.multiplier) + int(c.unknown));
        EXPECT_FALSE(message.contains(QStringLiteral("one load may take"))) << message.toStdString();
        EXPECT_EQ(message.isEmpty(), !refused) << message.toStdString();
        EXPECT_EQ(target.SeriesCount(), refused ? 0 : 2);
        if (!refused && target.SeriesCount() == 2) {
            EXPECT_EQ(HeldBy(target.Series(1)), HeldBy(target.Series(0)));
        }
        EXPECT_EQ(copy->Count(), source->Count());
        change();
        source->Delete(0);
        EXPECT_EQ(HeldBy(copy), HeldBy(source));
    }
}

ORVO_IMPLEMENT_CLASS(TRefillNotingSeries, TLineSeries)
ORVO_PUBLISHED(TRefillNotingSeries) {}

namespace {

// The stored points of a chart's text form: each series' name with its "Data" block.
QByteArray StoredPoints(const QByteArray& Text) {
    QByteArray out;
    bool inData = false;
    for (const QByteArray& line : Text.split('\n')) {
        if (line.trimmed().startsWith("object ")) out += line + '\n';
        if (line.trimmed().startsWith("Data = {")) inData = true;
        if (inData) out += line + '\n';
        if (inData && line.trimmed().endsWith('}')) inData = false;
    }
    return out;
}

} // namespace

// A chart of every type saved with its points reads back to the same saved form: nothing the
// writer stores is dropped by the reader (a label set past a gauge's only point among them).
TEST(SavedChart, ReadsBackToTheSameForm) {
    TComponent owner(nullptr);
    TChart chart(&owner);
    FillEveryType(&owner, &chart);
    const QByteArray text = SaveChartBytes(&chart, true, true);
    {
        TComponent owner2(nullptr);
        TChart back(&owner2);
        ReadAsComponent(&back, text);
        EXPECT_EQ(SaveChartBytes(&back, true, true).toStdString(), text.toStdString());
    }
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "loaded from the binary form" : "loaded from the text form");
        TComponent owner2(nullptr);
        TChart back(&owner2);
        LoadChartBytes(&back, binary ? SaveChartBytes(&chart, true, false) : text);
        EXPECT_EQ(StoredPoints(SaveChartBytes(&back, true, true)).toStdString(),
                  StoredPoints(text).toStdString());
    }
}
