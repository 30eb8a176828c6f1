/*
 * Tests for saving charts to binary and text chart files, loading them back, converting between
 * the two forms and to XML, and detecting a chart file's header. Most tests use the ChartFiles
 * fixture, which names a chart and fills it with one series of each plain registered series type
 * and one tool of each registered tool class before each test. Bytes pass through in-memory
 * streams using the fixture's helpers. Round trips check that a load followed by a save gives the
 * same bytes again. Failure tests check that the chart's name, repainting and save flags are as
 * they were before the call. TFailingSeries throws from WriteData so that a writer fails partway
 * through a chart.
 */
#include "chart/export/ChartFiles.h"
#include "chart/engine/series/SeriesDataStream.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/export/ChartXML.h"
#include "platform/classes/ReplaceFileStream.h"
#include "tests/chart/export/ChartFilesFixture.h"
#include "tests/chart/export/SettingPlaces.h"
#include "tests/chart/export/XmlWellFormed.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every series' save flags are off.
void ExpectFlagsOff(TChart* Chart) {
    // Called after saves, including ones that throw: a save must leave neither flag set on any
    // series.
    for (int i = 0; i < Chart->SeriesCount(); ++i) {
        EXPECT_FALSE(Chart->Series(i)->ForceSaveData()) << i;
        EXPECT_FALSE(Chart->Series(i)->DontSaveData()) << i;
    }
}

// A well-formed document, read through by an XML parser; returns its error text.
String XmlError(const QByteArray& Bytes) {
    // Tests compare the result with "", which is what they expect when the parser reports no
    // error.
    return String::fromStdString(XmlWellFormedError(Bytes));
}

// Hidden files are listed as well, so the directory check also counts a leftover file whose name
// begins with a dot.
QStringList DirEntries(const QTemporaryDir& Dir) {
    return QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden);
}

// A series whose points cannot be stored: the writer fails in the middle of the chart.
class TFailingSeries : public TChartSeries {
    ORVO_CLASS(TFailingSeries, TChartSeries)
public:
    explicit TFailingSeries(TComponent* AOwner) : TChartSeries(AOwner) {}
    // Throwing here makes a save fail after the chart and the series before this one have begun
    // writing. The failure tests need exactly this to check what the save restores.
    void WriteData(TStream*) override { throw EWriteError(QStringLiteral("disk full")); }
};
ORVO_IMPLEMENT_CLASS(TFailingSeries, TChartSeries)

class ChartFiles : public ::testing::Test {
protected:
    // The name is set before filling; the round-trip test checks at its end that saves and loads
    // left "Chart1" in place.
    void SetUp() override {
        chart.SetName(QStringLiteral("Chart1"));
        FillEveryType(&owner, &chart);
    }
    // Members are built in declaration order, so owner exists before chart takes it as its owner;
    // FillEveryType also creates its series with owner as their owner.
    TComponent owner{nullptr};
    TChart chart{&owner};
};

} // namespace

// Every boolean of Part at any depth turned the other way, where the part takes it.
void TurnBooleans(TPersistent* Part) {
    // ForEachPlace visits each persistent part at any depth; collection objects are passed over.
    // Only writable enumeration properties of boolean type are flipped. A setter that throws
    // leaves that property as it was.
    ForEachPlace(Part, [](const TPath&, TPersistent* Object) {
        if (dynamic_cast<TCollection*>(Object)) return;
        for (PPropInfo p : GetPropList(Object, TTypeKinds{tkEnumeration}))
            if (PropType(p)->Data.IsBoolean && p->Writable()) try {
                    SetOrdProp(Object, p, !GetOrdProp(Object, p));
                } catch (const Exception&) {
                }
    });
}

TEST_F(ChartFiles, BinaryAndTextRoundTripToTheSameBytes) {
    // These guards make sure the registries really filled the chart, so the loops below are not
    // run over a handful of items.
    ASSERT_GT(chart.SeriesCount(), 10);
    ASSERT_GT(chart.Tools()->Count(), 5);
    // Each series with its booleans away from what a new one has (points shown on a line,
    // marks hidden on a bar), which a file must carry whatever the declared defaults. (Every
    // setting of every part is moved in the generated round trip.)
    for (int i = 0; i < chart.SeriesCount(); ++i)
        TurnBooleans(chart.Series(i));
    // Values compared again after a change only up to the last one given to a new part: the
    // bytes of comparing all of them again.
    EXPECT_TRUE(ChartRecordBytes(&chart, false) == ChartRecordBytes(&chart, true));
    // The data flag decides whether points are stored. The binary form shows this by whether
    // "Data" appears, and the text form by one "Data = {" block per series.
    for (bool data : {true, false}) {
        SCOPED_TRACE(data ? "with data" : "without data");
        const QByteArray binary = SaveChartBytes(&chart, data, false);
        ASSERT_GE(binary.size(), 8);
        // The same eight-byte header appears as a binary chart file in the header test's cases.
        EXPECT_EQ(binary.left(8), QByteArray("\x60\x30\x57\x01TPF0", 8));
        EXPECT_EQ(binary.contains("Data"), data);
        ExpectFlagsOff(&chart);
        const QByteArray text = SaveChartBytes(&chart, data, true);
        EXPECT_TRUE(text.startsWith("object TChart\r\n")) << text.left(40).toStdString();
        // The four-space indent is the depth of a series property inside the root object, so each
        // block counted here belongs to one series.
        EXPECT_EQ(text.count("    Data = {\r\n"), data ? chart.SeriesCount() : 0);
        for (const QByteArray* form : {&binary, &text}) {
            TComponent owner2(nullptr);
            TChart loaded(&owner2);
            // The load reads the file over this chart without taking the stored name, so "Kept"
            // survives.
            loaded.SetName(QStringLiteral("Kept"));
            LoadChartBytes(&loaded, *form);
            EXPECT_EQ(loaded.Name().toStdString(), "Kept");
            EXPECT_EQ(loaded.SeriesCount(), chart.SeriesCount());
            EXPECT_EQ(loaded.Tools()->Count(), chart.Tools()->Count());
            // Because of the data condition in the loop test, the point checks run only when
            // points were stored.
            for (int i = 0; data && i < loaded.SeriesCount(); ++i) {
                EXPECT_EQ(loaded.Series(i)->Count(), chart.Series(i)->Count()) << i;
                // Shapes and gauges keep fewer points than the sample asked for.
                if (chart.Series(i)->Count() < 4) continue;
                EXPECT_EQ(loaded.Series(i)->XLabel(1), chart.Series(i)->XLabel(1)) << i;
                // FillEveryType put the quoted label at index 1 and a null at index 3.
                EXPECT_TRUE(loaded.Series(i)->IsNull(3)) << i;
            }
            // Loaded and saved again, the chart gives the same bytes as the saved chart, and
            // from then on.
            const QByteArray again = SaveChartBytes(&loaded, data, false);
            // Compared as std::string, so a failure prints both texts.
            EXPECT_EQ(SaveChartBytes(&loaded, data, true).toStdString(), text.toStdString());
            TComponent owner3(nullptr);
            TChart third(&owner3);
            // A third generation loaded from the resaved binary shows that the bytes stay stable
            // after the first round, not only in it.
            LoadChartBytes(&third, again);
            EXPECT_EQ(SaveChartBytes(&third, data, false), again);
            EXPECT_EQ(SaveChartBytes(&third, data, true), SaveChartBytes(&loaded, data, true));
        }
        // Both conversions, and each onto its own form unchanged.
        TMemoryStream in, out;
        // The four pairs are binary to text, text to binary, and each form onto itself. toText
        // chooses the converter, so a text stream converted to text must come back unchanged.
        for (auto [from, to, toText] :
             {std::tuple{&binary, &text, true}, std::tuple{&text, &binary, false},
              std::tuple{&binary, &binary, false}, std::tuple{&text, &text, true}}) {
            // Both streams are reused across pairs. Clearing them and rewinding the input makes
            // each converter start from an empty output and the first input byte.
            in.Clear();
            out.Clear();
            in.WriteBuffer(from->constData(), int(from->size()));
            in.SetPosition(0);
            toText ? ConvertTeeToText(&in, &out) : ConvertTeeToBinary(&in, &out);
            EXPECT_EQ(StreamBytes(out), *to);
        }
        // The XML form of both reads as XML.
        TMemoryStream xml;
        // The XML is written from the source chart; only its opening line and the parser's verdict
        // are checked.
        SaveChartToXMLStream(&chart, &xml, data, true);
        EXPECT_TRUE(StreamBytes(xml).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TChart>"));
        EXPECT_EQ(XmlError(StreamBytes(xml)).toStdString(), "");
    }
    // After all the saves and loads, the source chart still has the name SetUp gave it.
    EXPECT_EQ(chart.Name().toStdString(), "Chart1");
}

TEST_F(ChartFiles, ChartWithoutOwnerIsItsOwnRootAndCompatibilityClassesLoad) {
    // With no owner the chart is the root of its own stream, so its series is written as a nested
    // object two spaces in.
    TChart alone(nullptr);
    alone.SetName(QStringLiteral("Alone"));
    // The series class is that of the first registered type, whatever it is; it gets three sample
    // points.
    CreateNewSeries(nullptr, &alone, TeeSeriesTypes()->Get(0)->SeriesClass)->FillSampleValues(3);
    const QByteArray text = SaveChartBytes(&alone, true, true);
    EXPECT_TRUE(text.contains("  object Series1: ")) << text.toStdString();
    TChart back(nullptr);
    LoadChartBytes(&back, text);
    ASSERT_EQ(back.SeriesCount(), 1);
    EXPECT_EQ(back.Series(0)->Count(), 3);
    // A stream whose root class is one of the old chart classes loads as well.
    for (const char* root : {"TChartChart", "TODBCChart"}) {
        // Only the root object's class name is replaced, so the rest of the stream is unchanged.
        QByteArray renamed = text;
        renamed.replace("object TChart", QByteArray("object ") + root);
        TChart other(nullptr);
        LoadChartBytes(&other, renamed);
        EXPECT_EQ(other.SeriesCount(), 1) << root;
    }
}

TEST(ChartFileNames, CheckExtension) {
    // A name without an extension gets ".tee", and an existing extension is kept in any letter
    // case. A dot in a directory name does not count as an extension, and an empty name becomes
    // ".tee" alone.
    const std::pair<const char*, const char*> cases[] = {
        {"chart", "chart.tee"},
        {"chart.dat", "chart.dat"},
        {"/tmp/x.y/chart", "/tmp/x.y/chart.tee"},
        {"chart.TEE", "chart.TEE"},
        {"", ".tee"},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(TeeCheckExtension(QString::fromUtf8(in)).toStdString(), out) << in;
}

TEST(ChartFileHeader, FormsAndRefusals) {
    struct Case {
        QByteArray bytes;
        bool chart, binary;
    };
    // Each case gives the bytes, whether IsTeeStream takes them as a chart file, and whether as
    // binary. Four bytes are needed either way: "obje" and "Oxyz" count as text, while "o", "ob"
    // and a three-byte binary prefix are refused. A leading "TPF0" without the header, or the
    // first two header bytes reversed, is not a chart.
    const Case cases[] = {
        {QByteArray("\x60\x30\x57\x01TPF0", 8), true, true},
        {QByteArray("\x60\x30\x00\x00", 4), true, true},
        {"object : TChart\r\nend\r\n", true, false},
        {"obje", true, false},
        {"Oxyz", true, false},
        {"TPF0xxxx", false, false},
        {"\x30\x60zz", false, false},
        {"", false, false},
        {"o", false, false},
        {"ob", false, false},
        {QByteArray("\x60\x30\x57", 3), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        TMemoryStream m;
        if (!c.bytes.isEmpty()) m.WriteBuffer(c.bytes.constData(), int(c.bytes.size()));
        m.SetPosition(0);
        // This starts true so the check shows IsTeeStream setting it to false for text and for
        // refusals alike.
        bool binary = true;
        EXPECT_EQ(IsTeeStream(&m, binary), c.chart);
        EXPECT_EQ(binary, c.binary);
        // Detection must leave the position at 0 so a following load or conversion reads from the
        // first byte.
        EXPECT_EQ(m.Position(), 0);
        // Loading refuses what is no chart file before the chart is touched: 1 to 3 bytes
        // are a wrong format, not a read error.
        if (c.chart) continue;
        TChart target(nullptr);
        target.AddSeries(CreateNewSeries(nullptr, &target, TeeSeriesTypes()->Get(0)->SeriesClass));
        try {
            LoadChartFromStream(&target, &m);
            ADD_FAILURE() << "loaded";
        } catch (const ChartException& e) {
            EXPECT_EQ(e.Message, c.bytes.isEmpty() ? TeeMsg_EmptyTeeFile : TeeMsg_WrongTeeFileFormat);
        }
        EXPECT_EQ(target.SeriesCount(), 1);
        EXPECT_TRUE(target.AutoRepaint());
        TMemoryStream out;
        // An empty stream is not converted; every non-empty refusal must make both converters
        // throw ChartException.
        if (!c.bytes.isEmpty()) {
            EXPECT_THROW(ConvertTeeToText(&m, &out), ChartException);
            EXPECT_THROW(ConvertTeeToBinary(&m, &out), ChartException);
        }
    }
    // These pin the message texts that the load refusals above compare against.
    EXPECT_EQ(TeeMsg_EmptyTeeFile.toStdString(), "Empty *.tee file");
    EXPECT_EQ(TeeMsg_WrongTeeFileFormat.toStdString(), "Wrong *.tee file format");
}

TEST_F(ChartFiles, FailingSaveGivesBackNameAndFlags) {
    // The failing series is owned like the others and is added after all of them, with one point
    // so it has data to write.
    auto* failing = new TFailingSeries(&owner);
    failing->SetName(QStringLiteral("Failing"));
    failing->SetParentChart(&chart);
    failing->AddXY(1, 2);
    for (bool text : {false, true}) {
        TMemoryStream m;
        // Binary and text saves both pass on the series' EWriteError, and afterwards the name and
        // flags are as before.
        EXPECT_THROW(SaveChartToStream(&chart, &m, true, text), EWriteError);
        EXPECT_EQ(chart.Name().toStdString(), "Chart1");
        ExpectFlagsOff(&chart);
    }
}

TEST_F(ChartFiles, FailingLoadRepaintsAgainAndKeepsTheName) {
    // The replacement puts in an object of an unknown class that ends at once, and the real first
    // series becomes "object X". Reading stops at the unknown class because the callback clears
    // Skip.
    QByteArray text = SaveChartBytes(&chart, false, true);
    text.replace("object Series1", "object Series1: TNoSuchSeriesClass\r\nend\r\nobject X");
    TProcTeeCheckError refuse = [&](const String&, bool& Skip) { Skip = false; };
    TComponent owner2(nullptr);
    TChart loaded(&owner2);
    loaded.SetName(QStringLiteral("Target"));
    TMemoryStream m;
    m.WriteBuffer(text.constData(), int(text.size()));
    m.SetPosition(0);
    EXPECT_ANY_THROW(LoadChartFromStreamCheck(&loaded, &m, refuse, false));
    // After the failed load, repainting is back on and the target keeps its own name.
    EXPECT_TRUE(loaded.AutoRepaint());
    EXPECT_EQ(loaded.Name().toStdString(), "Target");
    // Damaged text fails in the conversion, before any reading.
    m.Clear();
    // The 26 bytes cover exactly the text, whose list is opened but never closed.
    m.WriteBuffer("object : TChart\r\n  Foo = (\r\n", 26);
    m.SetPosition(0);
    EXPECT_THROW(LoadChartFromStream(&loaded, &m), EReadError);
    EXPECT_TRUE(loaded.AutoRepaint());
}

TEST_F(ChartFiles, UnknownPropertiesAreSkippedOrLeftToTheCallback) {
    QByteArray text = SaveChartBytes(&chart, true, true);
    // The unknown property goes directly under the root object's header line.
    text.replace("object TChart\r\n", "object TChart\r\n  NoSuchProperty = 5\r\n");
    for (bool skip : {true, false}) {
        TComponent owner2(nullptr);
        TChart loaded(&owner2);
        TMemoryStream m;
        m.WriteBuffer(text.constData(), int(text.size()));
        m.SetPosition(0);
        int asked = 0;
        // In both runs, asked ending at 1 shows that the callback is consulted once for the one
        // unknown property, whether it skips or stops.
        TProcTeeCheckError check = [&](const String&, bool& Skip) {
            ++asked;
            Skip = skip;
        };
        if (skip) {
            LoadChartFromStreamCheck(&loaded, &m, check, false);
            EXPECT_EQ(loaded.SeriesCount(), chart.SeriesCount());
        } else {
            EXPECT_ANY_THROW(LoadChartFromStreamCheck(&loaded, &m, check, false));
        }
        EXPECT_EQ(asked, 1);
    }
    // Without a callback the unknown property is skipped and every series loads.
    TChart plain(nullptr);
    LoadChartBytes(&plain, text);
    EXPECT_EQ(plain.SeriesCount(), chart.SeriesCount());
}

TEST_F(ChartFiles, PointBlocksAfterTheStreamAreReadOnRequest) {
    // The chart is saved without points, and each series' point block is then appended after the
    // chart stream in series order.
    QByteArray bytes = SaveChartBytes(&chart, false, false);
    TMemoryStream m;
    m.WriteBuffer(bytes.constData(), int(bytes.size()));
    for (int i = 0; i < chart.SeriesCount(); ++i)
        WriteSeriesData(chart.Series(i), &m);
    m.SetPosition(0);
    TComponent owner2(nullptr);
    TChart loaded(&owner2);
    // Passing true makes the load go on to read the appended blocks into the series.
    LoadChartFromStreamCheck(&loaded, &m, {}, true);
    ASSERT_EQ(loaded.SeriesCount(), chart.SeriesCount());
    for (int i = 0; i < loaded.SeriesCount(); ++i) {
        EXPECT_EQ(loaded.Series(i)->Count(), chart.Series(i)->Count()) << i;
        for (int p = 0; p < chart.Series(i)->Count(); ++p)
            EXPECT_EQ(loaded.Series(i)->XLabel(p), chart.Series(i)->XLabel(p)) << i;
    }
}

TEST_F(ChartFiles, FilesAreReplacedWholeAndConversionsMayWriteOntoTheirSource) {
    QTemporaryDir dir;
    const QString base = dir.filePath("chart");
    // The base name has no extension; the file is found under base plus ".tee", as
    // TeeCheckExtension gives for such a name.
    SaveChartToFile(&chart, base, true, false);
    const QByteArray binary = FileBytes(base + ".tee");
    EXPECT_EQ(binary, SaveChartBytes(&chart, true, false));
    // Source and destination are the same file, which is replaced by the text form, byte for byte
    // a text save.
    ConvertTeeFileToText(base + ".tee", base + ".tee");
    EXPECT_EQ(FileBytes(base + ".tee"), SaveChartBytes(&chart, true, true));
    ConvertTeeFileToBinary(base + ".tee", base + ".tee");
    EXPECT_EQ(FileBytes(base + ".tee"), binary);
    TComponent owner2(nullptr);
    TChart loaded(&owner2);
    LoadChartFromFile(&loaded, base);
    EXPECT_EQ(loaded.SeriesCount(), chart.SeriesCount());
    // Unlike the stream save in the round-trip test, this file starts directly at the root
    // element.
    SaveChartToXMLFile(&chart, dir.filePath("chart.xml"), false, false);
    EXPECT_TRUE(FileBytes(dir.filePath("chart.xml")).startsWith("<TChart>"));

    // Writers failing midway leave the old file byte-identical and no temporary file.
    auto* failing = new TFailingSeries(&owner);
    failing->SetParentChart(&chart);
    failing->AddXY(1, 2);
    EXPECT_THROW(SaveChartToFile(&chart, base, true, true), EWriteError);
    EXPECT_THROW(SaveChartToXMLFile(&chart, base, true, true), EWriteError);
    EXPECT_EQ(FileBytes(base + ".tee"), binary);
    // Half the binary and the first 300 bytes of the text are cut short; converting them throws
    // EReadError and must not replace chart.tee.
    ASSERT_TRUE(PutFile(dir.filePath("damaged.tee"), binary.left(binary.size() / 2)));
    EXPECT_THROW(ConvertTeeFileToText(dir.filePath("damaged.tee"), base + ".tee"), EReadError);
    ASSERT_TRUE(PutFile(dir.filePath("damaged.txt"), SaveChartBytes(&chart, false, true).left(300)));
    EXPECT_THROW(ConvertTeeFileToBinary(dir.filePath("damaged.txt"), base + ".tee"), EReadError);
    EXPECT_EQ(FileBytes(base + ".tee"), binary);
    // Only the files the test wrote remain: the failed XML save to the extensionless name left no
    // file, and no write left a temporary behind.
    EXPECT_EQ(DirEntries(dir), (QStringList{"chart.tee", "chart.xml", "damaged.tee", "damaged.txt"}));
}

TEST(ChartXML, NestedPropertiesAndEmptyObjects) {
    // Dotted names become nested elements that share their common prefix, and values become value
    // attributes. A quoted string keeps its quotes as &apos;. An object with no properties becomes
    // a self-closing element named by its class, and the unnamed root gets Name="".
    const QByteArray text = "object : TChart\r\n"
                            "  Title.Font.Color = clRed\r\n"
                            "  Title.Font.Name = 'Arial'\r\n"
                            "  Title.Visible = False\r\n"
                            "  Color = clWhite\r\n"
                            "  object Series1: TLineSeries\r\n"
                            "  end\r\n"
                            "end\r\n";
    TMemoryStream m;
    m.WriteBuffer(text.constData(), int(text.size()));
    // With false the output starts at the root element, and it has no line break after the closing
    // tag.
    ConvertTextToXML(&m, false);
    EXPECT_EQ(StreamBytes(m).toStdString(), "<TChart Name=\"\">\r\n"
                                            "  <Title>\r\n"
                                            "    <Font>\r\n"
                                            "      <Color value=\"clRed\"/>\r\n"
                                            "      <Name value=\"&apos;Arial&apos;\"/>\r\n"
                                            "    </Font>\r\n"
                                            "    <Visible value=\"False\"/>\r\n"
                                            "  </Title>\r\n"
                                            "  <Color value=\"clWhite\"/>\r\n"
                                            "  <TLineSeries Name=\"Series1\"/>\r\n"
                                            "</TChart>");
}

TEST(ChartXML, ValuesEscapedAndUnclosedBlocksStopAtTheEnd) {
    struct Case {
        const char* name;
        QByteArray text;
    };
    // Each text is awkward or cut short, yet the converter must give well-formed XML. Unclosed
    // lists, point blocks and collections are closed at the end, extra ends are passed over, and
    // names are made into valid XML names.
    const Case cases[] = {
        {"quote, < and &", "object A: TChart\r\n  Text = 'a \"<b>\" & c'\r\n  X.Y = '<'\r\nend\r\n"},
        {"list never closed", "object A: TChart\r\n  Lines.Strings = (\r\n    'a'\r\n    'b'\r\n"},
        {"binary never closed", "object A: TChart\r\n  Data = {\r\n    0011\r\n"},
        {"collection never closed", "object A: TChart\r\n  Items = <\r\n    item\r\n      V = 1\r\n"},
        {"nested collection and list",
         "object A: TChart\r\n  Items = <\r\n    item\r\n      L = (\r\n"
         "        'x')\r\n      C = <\r\n        item\r\n        end>\r\n    end>\r\n"
         "end\r\n"},
        {"too many ends", "end\r\nend>\r\nend\r\nobject A: TChart\r\nend\r\nend\r\n"},
        {"names that are no XML names", "object 1: T<x>\r\n  [a b].c = 1\r\n  Output [V] = 2\r\nend\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryStream m;
        m.WriteBuffer(c.text.constData(), int(c.text.size()));
        ConvertTextToXML(&m, true);
        const QByteArray xml = StreamBytes(m);
        EXPECT_EQ(XmlError(xml).toStdString(), "") << xml.toStdString();
        // This looks for a closing tag indented by a single space, which would show the depth
        // falling out of step with the ends read.
        EXPECT_FALSE(xml.contains("\r\n </")) << "negative indent";
    }
}

// Names as long and as deep as a text may make them: a class name past the 4,096 characters
// Qt's reader takes, and a property of 3,000 dotted parts, whose elements nest that deep.
// Both give well-formed XML, and the nested one costs no more than the text's length allows
// (each part walked once, the indent held).
TEST(ChartXML, LongAndDeeplyDottedNamesStayWellFormedAndLinear) {
    // The class name is "T" followed by 4096 x's, one past the length the comment above gives for
    // Qt's reader.
    const QByteArray longClass = "object A: T" + QByteArray(4096, 'x') + "\r\n  V = 1\r\nend\r\n";
    const int parts = 3000;
    const QByteArray deep = "object A: TChart\r\n  " + QByteArray("p.").repeated(parts) + "v = 1\r\nend\r\n";
    for (const QByteArray& text : {longClass, deep}) {
        TMemoryStream m;
        m.WriteBuffer(text.constData(), int(text.size()));
        ConvertTextToXML(&m, true);
        const QByteArray xml = StreamBytes(m);
        EXPECT_EQ(XmlError(xml).toStdString(), "");
        // The deep text is about 6,000 bytes, so the bound is about 1.8 million. An indent of two
        // spaces per level over 3,000 opening and 3,000 closing tags would add about 18 million
        // bytes on its own, so this fails unless the indent is held.
        EXPECT_LT(xml.size(), 300 * text.size()) << "output grows faster than the text";
    }
    TMemoryStream m;
    m.WriteBuffer(longClass.constData(), int(longClass.size()));
    // Read without the declaration, the long class name appears whole as the root element's name.
    ConvertTextToXML(&m, false);
    EXPECT_TRUE(
        StreamBytes(m).startsWith("<T" + QByteArray(4096, 'x') + " Name=\"A\">\r\n  <V value=\"1\"/>"));
}

TEST(ChartXML, StringsStack) {
    // Pop on an empty stack returns an empty String. Push returns the index the item was stored
    // at, and items come back last in, first out.
    TStringsStack s;
    EXPECT_EQ(s.Pop(), String());
    EXPECT_EQ(s.Push("a"), 0);
    EXPECT_EQ(s.Push("b"), 1);
    EXPECT_EQ(s.Pop().toStdString(), "b");
    EXPECT_EQ(s.Pop().toStdString(), "a");
    EXPECT_EQ(s.Count(), 0);
}
