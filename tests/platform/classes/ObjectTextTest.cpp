/*
 * Tests the conversion between the text and binary forms of streamed objects. It checks that
 * canonical text round-trips byte for byte, that long strings are wrapped and rejoined, that
 * values have fixed binary layouts, that floats ignore the locale, and that floats which are not
 * finite and their older spellings read back. It also checks that malformed text raises EReadError
 * and that TestStreamFormat recognises a stream's form without moving its position. OneValue and
 * ReadOneFloat build and parse a one-object, one-property binary stream with TWriter and TReader,
 * so single value encodings can be compared.
 */
#include "StreamingSupport.h"

#include <clocale>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {
// The text form ends lines with CRLF, and the tests write literals with \n. This helper turns
// "a\nb" into "a\r\nb".
QByteArray crlf(const char* text) {
    return QByteArray(text).replace("\n", "\r\n");
}
} // namespace

// Text in the canonical form converts to binary and back byte for byte, for every value
// type the text form has.
TEST(ObjectText, EveryValueTypeConvertsBothWaysByteForByte) {
    // Each property line covers one value kind. These are sized integers, extended floats and
    // floats with the s, c and d suffixes, strings with # character codes and non-ASCII text,
    // identifiers, booleans, nil, sets, lists, binary data, and collections with an optional
    // [index]. Nested object, inherited and inline children follow, and so does one object without
    // a name.
    const QByteArray text = crlf("object Form1: TForm1\n"
                                 "  Int8 = -5\n"
                                 "  Int16 = 200\n"
                                 "  Int32 = -70000\n"
                                 "  Int64 = 5000000000\n"
                                 "  Ext = 1.5\n"
                                 "  Tiny = 1e-20\n"
                                 "  Whole = 100.0\n"
                                 "  Sgl = 0.25s\n"
                                 "  Cur = 12.3456c\n"
                                 "  Dat = 45000.5d\n"
                                 "  Quote = 'It'#39's'\n"
                                 "  Lines = 'a'#13#10'b'\n"
                                 "  Empty = ''\n"
                                 "  Uni = 'Grüße 日本'\n"
                                 "  Ident = alClient\n"
                                 "  Yes = True\n"
                                 "  No = False\n"
                                 "  Ref = nil\n"
                                 "  Font.Style = [fsBold, fsItalic]\n"
                                 "  None = []\n"
                                 "  Items.Strings = (\n"
                                 "    'one'\n"
                                 "    2)\n"
                                 "  Nested = (\n"
                                 "    (\n"
                                 "      1))\n"
                                 "  Data = {\n"
                                 "    0A1BFF}\n"
                                 "  NoData = {}\n"
                                 "  Panels = <\n"
                                 "    item\n"
                                 "      Width = 200\n"
                                 "    end\n"
                                 "    item [3]\n"
                                 "    end>\n"
                                 "  Empty2 = <>\n"
                                 "  object Panel1: TPanel [2]\n"
                                 "    object Inner: TLabel\n"
                                 "    end\n"
                                 "  end\n"
                                 "  inherited Old: TButton\n"
                                 "  end\n"
                                 "  inline Frame1: TFrame1\n"
                                 "    inherited Label1: TLabel\n"
                                 "      Caption = 'x'\n"
                                 "    end\n"
                                 "  end\n"
                                 "  object TTimer\n"
                                 "  end\n"
                                 "end\n");
    // Equality with the input means this text is already exactly what BinaryToText produces, so
    // any change in formatting fails here.
    const QByteArray bin = TextToBinary(text);
    EXPECT_EQ(BinaryToText(bin), text);
}

TEST(ObjectText, LongStringsAreCutIntoLinesAndJoinedBack) {
    // The 150 x characters are too long for one text line, so BinaryToText has to cut the string
    // into pieces. The CRLF in the middle must also come through the round trip.
    const QString longText =
        QString(150, QLatin1Char('x')) + QStringLiteral("\r\n") + QString(10, QLatin1Char('y'));
    TMemoryStream m;
    {
        // The writer lives in its own block, so it is destroyed and done with m before StreamBytes
        // reads the stream.
        TWriter w(&m);
        // The calls follow the binary layout: signature, class name, object name, one property
        // name and its value, then one list end for the properties and one for the object.
        w.WriteSignature();
        w.WriteStr("TForm1");
        w.WriteStr("Form1");
        w.WritePropName("Caption");
        w.WriteString(longText);
        w.WriteListEnd();
        w.WriteListEnd();
    }
    const QByteArray bin = StreamBytes(m);
    const QByteArray text = BinaryToText(bin);
    // A cut piece ends with ' + and the next piece starts on a new, further indented line.
    EXPECT_TRUE(text.contains("' +\r\n    'xxxx")) << text.constData();
    // Joining the pieces back must give the original bytes, not merely an equal string.
    EXPECT_EQ(TextToBinary(text), bin);
}

// The bytes are the class library's layout for the same text.
TEST(ObjectText, BinaryLayout) {
    struct Case {
        const char* value;
        QByteArray bytes;
    } cases[] = {
        {"5", QByteArray("\x02\x05", 2)},
        {"-129", QByteArray("\x03\x7f\xff", 3)},
        {"70000", QByteArray("\x04\x70\x11\x01\x00", 5)},
        {"$7FFFFFFFF", QByteArray("\x13\xff\xff\xff\xff\x07\x00\x00\x00", 9)},
        {"'ab'", QByteArray("\x06\x02"
                            "ab",
                            4)},
        {"'é'", QByteArray("\x14\x02\x00\x00\x00\xc3\xa9", 7)},
        {"True", QByteArray("\x09", 1)},
        {"False", QByteArray("\x08", 1)},
        {"nil", QByteArray("\x0d", 1)},
        {"alTop", QByteArray("\x07\x05"
                             "alTop",
                             7)},
        {"[a]", QByteArray("\x0b\x01"
                           "a\x00",
                           4)},
        {"(1)", QByteArray("\x01\x02\x01\x00", 4)},
        {"{FF}", QByteArray("\x0a\x01\x00\x00\x00\xff", 6)},
        {"<item X = 1 end>", QByteArray("\x0e\x01\x01X\x02\x01\x00\x00", 8)},
        {"1.0", QByteArray("\x05\x00\x00\x00\x00\x00\x00\x00\x80\xff\x3f", 11)},
    };
    // Each value becomes property X of object A of class TB. The expected bytes are a fixed header
    // for that object and property, then the case's bytes, then two zero bytes.
    for (const Case& k : cases) {
        const QByteArray bin = TextToBinary(QByteArray("object A: TB\r\n  X = ") + k.value + "\r\nend\r\n");
        const QByteArray expected = QByteArray("TPF0\x02TB\x01"
                                               "A\x01X",
                                               11) +
                                    k.bytes + QByteArray(2, '\0');
        // Hex strings are compared so that a failure prints readable bytes.
        EXPECT_EQ(bin.toHex(), expected.toHex()) << k.value;
    }
    // An inline root with an index takes prefix bytes before its class name. The whole stream is
    // compared at once.
    EXPECT_EQ(TextToBinary("inline F: TF [7] end").toHex(), QByteArray("TPF0\xf6\x02\x07\x02TF\x01"
                                                                       "F\x00\x00",
                                                                       14)
                                                                .toHex());
}

TEST(ObjectText, FloatsUseAPointWhateverTheLocale) {
    // Passing nullptr only queries the locale. The name is copied because the next setlocale call
    // may overwrite the returned string.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    // Where the locale is not installed, setlocale fails and the checks run under the previous
    // locale.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // where installed, "," is its separator
    EXPECT_EQ(FloatToObjectText(2.5L), "2.5");
    // A whole number keeps a .0, so -3 gives -3.0 and is not written as the integer -3.
    EXPECT_EQ(FloatToObjectText(-3), "-3.0");
    const QByteArray text = crlf("object A: TB\n  X = 0.1\nend\n");
    EXPECT_EQ(BinaryToText(TextToBinary(text)), text);
    // The EXPECT checks above do not abort, so this line always restores the saved locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

namespace {
// A stream of one object A of class TB whose property X is written by Value.
QByteArray OneValue(const std::function<void(TWriter&)>& Value) {
    TMemoryStream m;
    {
        TWriter w(&m, 64);
        w.WriteSignature();
        w.WritePrefix({}, 0);
        w.WriteStr(QStringLiteral("TB"));
        w.WriteStr(QStringLiteral("A"));
        w.WriteStr(QStringLiteral("X"));
        // Value writes only the value of X. The two list ends then close the property list and the
        // object.
        Value(w);
        w.WriteListEnd();
        w.WriteListEnd();
    }
    return StreamBytes(m);
}

// The value of X in such a stream, read as a float.
Extended ReadOneFloat(const QByteArray& Binary) {
    TMemoryStream m;
    LoadBytes(m, Binary);
    TReader r(&m, 64);
    r.ReadSignature();
    TFilerFlags flags;
    int childPos = 0;
    // ReadPrefix mirrors the WritePrefix in OneValue. The three ReadStr calls then skip the class,
    // object and property names, leaving the reader at the value.
    r.ReadPrefix(flags, childPos);
    r.ReadStr();
    r.ReadStr();
    r.ReadStr();
    return r.ReadFloat();
}

bool SameFloat(Extended A, Extended B) {
    // A NaN never equals itself, so two NaNs count as the same when their sign bits agree, and
    // +nan and -nan differ. Other values compare with ==, so inf matches inf.
    return std::isnan(A) ? std::isnan(B) && std::signbit(A) == std::signbit(B) : A == B;
}
} // namespace

// A float that is not finite, of each width the binary form has, converts to text and back
// to the same bytes; the text is a number (not a word, which would read as an identifier).
TEST(ObjectText, FloatsThatAreNotFiniteConvertBothWays) {
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    struct Case {
        Extended value;
        const char* text;
    };
    // Negating the quiet NaN flips only its sign bit, which gives the -nan case.
    const Case cases[] = {{inf, "+inf"}, {-inf, "-inf"}, {nan, "+nan"}, {-nan, "-nan"}};
    // A double has no text of its own: its text reads back as an extended.
    struct Width {
        const char* suffix;
        std::function<void(TWriter&, Extended)> write, readBack;
    };
    // Each width holds a writer for the case and readBack, the writer whose bytes TextToBinary
    // must reproduce. A nullptr readBack means the same writer as write.
    const auto extended = [](TWriter& w, Extended v) { w.WriteFloat(v); };
    const Width widths[] = {
        {"", extended, extended},
        {"", [](TWriter& w, Extended v) { w.WriteDouble(double(v)); }, extended},
        {"s", [](TWriter& w, Extended v) { w.WriteSingle(float(v)); }, nullptr},
        {"d", [](TWriter& w, Extended v) { w.WriteDate(TDateTime(double(v))); }, nullptr},
    };
    for (const Case& c : cases)
        for (const Width& width : widths) {
            SCOPED_TRACE(std::string(c.text) + width.suffix);
            // For each case and width, the test writes the binary form and converts it to text. It
            // checks the text of the value with the width's suffix, converts the text back,
            // compares the bytes with what readBack writes, and finally checks that the value
            // itself survives.
            const QByteArray binary = OneValue([&](TWriter& w) { width.write(w, c.value); });
            const QByteArray text = BinaryToText(binary);
            EXPECT_TRUE(text.contains(QByteArray("X = ") + c.text + width.suffix + "\r\n"))
                << text.toStdString();
            QByteArray back;
            ASSERT_NO_THROW(back = TextToBinary(text));
            const auto readBack = width.readBack ? width.readBack : width.write;
            EXPECT_EQ(back.toHex(), OneValue([&](TWriter& w) { readBack(w, c.value); }).toHex());
            EXPECT_TRUE(SameFloat(ReadOneFloat(back), c.value));
        }
    EXPECT_EQ(FloatToObjectText(inf), "+inf");
    EXPECT_EQ(FloatToObjectText(-inf), "-inf");
}

// The text form once wrote them as the words inf and nan (and -inf, which did not parse):
// such text still reads, with their values; a word that only starts alike is no number.
TEST(ObjectText, OldWordsForFloatsThatAreNotFiniteStillRead) {
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const struct {
        const char* text;
        Extended value;
    } cases[] = {{"inf", inf}, {"INF", inf}, {"-inf", -inf}, {"nan", nan}, {"NaN", nan}, {"-nan", -nan}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QByteArray binary;
        ASSERT_NO_THROW(
            binary = TextToBinary(crlf((std::string("object A: TB\n  X = ") + c.text + "\nend\n").c_str())));
        EXPECT_TRUE(SameFloat(ReadOneFloat(binary), c.value));
    }
    // Identifiers that start as the words do stay identifiers.
    const QByteArray words = crlf("object A: TB\n  X = info\n  Y = nanny\nend\n");
    // info and nanny begin like inf and nan, yet they must round trip unchanged as identifiers.
    EXPECT_EQ(BinaryToText(TextToBinary(words)), words);
    // Reading X as a float fails, which shows that info was stored as an identifier and not as
    // infinity.
    EXPECT_THROW(ReadOneFloat(TextToBinary(crlf("object A: TB\n  X = info\nend\n"))), EReadError);
    // A sign in front of a word that is not inf or nan cannot start a number, so the conversion
    // itself fails.
    EXPECT_THROW(TextToBinary(crlf("object A: TB\n  X = +info\nend\n")), EReadError);
}

TEST(ObjectText, MalformedTextRaisesAReadError) {
    // Each case breaks one rule. In order: empty input, no name, unknown keyword, no value,
    // unclosed string, bad hex digit, odd hex length, unclosed list, no final end, item keyword
    // missing, set without comma, character code out of range, empty name part after a dot, and
    // non-numeric index.
    const char* cases[] = {
        "",
        "object",
        "thing A: TB end",
        "object A: TB\r\n  X = \r\nend",
        "object A: TB\r\n  X = 'open\r\nend",
        "object A: TB\r\n  X = {0G}\r\nend",
        "object A: TB\r\n  X = {0A1}\r\nend",
        "object A: TB\r\n  X = (1 2\r\n",
        "object A: TB\r\n  X = 1",
        "object A: TB\r\n  X = <thing end>\r\nend",
        "object A: TB\r\n  X = [a b]\r\nend",
        "object A: TB\r\n  X = #99999999\r\nend",
        "object A: TB\r\n  X. = 1\r\nend",
        "object A: TB [x]\r\nend",
    };
    for (const char* c : cases)
        EXPECT_THROW(TextToBinary(c), EReadError) << c;
    // 100000 open parentheses nest lists very deeply, and this still ends in EReadError.
    EXPECT_THROW(TextToBinary("object A: TB\r\n  X = " + QByteArray(100000, '(')), EReadError);
}

TEST(ObjectText, StreamFormatIsRecognised) {
    struct Case {
        QByteArray bytes;
        TStreamOriginalFormat format;
    } cases[] = {{"TPF0\x02TB", sofBinary},           {"object A: TB", sofText},  {"  inherited", sofText},
                 {"\xef\xbb\xbfobject", sofUTF8Text}, {"PK\x03\x04", sofUnknown}, {"", sofUnknown}};
    for (const Case& k : cases) {
        TMemoryStream m;
        LoadBytes(m, k.bytes);
        EXPECT_EQ(TestStreamFormat(&m), k.format) << k.bytes.constData();
        // In every case TestStreamFormat leaves the stream at position 0, so a reader can start
        // from the head.
        EXPECT_EQ(m.Position(), 0);
    }
}
