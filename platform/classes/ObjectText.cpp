/*
 * Converts a component stream between its binary form and its text form. BinaryToText reads an
 * object record through TReader recursively and builds indented text. TextParser splits text into
 * tokens with one token of lookahead, and TextToBinary drives it, writing each record through
 * TWriter in a single pass. Both converters count the nesting of objects, lists and collections
 * and raise an error past MaxNesting. Non-finite floats get a sign, and singles, dates and
 * currency get a suffix letter, so that the parser reads each one back as the same kind of value.
 */
#include "platform/classes/ObjectText.h"

#include "platform/classes/Reader.h"
#include "platform/classes/Streams.h"
#include "platform/classes/Writer.h"

#include <QStringDecoder>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Strings longer than this are cut into lines joined with " +".
constexpr int LineLength = 64;
// Deeper than any real form or chart: each level of objects, lists and collections takes
// the stack, so a crafted stream or text must not nest without end.
constexpr int MaxNesting = 256;

// to_chars with no format or precision gives the shortest text that reads back to the same value,
// for example 0.1 gives "0.1".
template <class F> String shortest(F v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

// Example: 3.0 gives "3" from to_chars and becomes "3.0"; "1e+20" already has an 'e' and is left
// as it is.
String markFloat(String s) {
    // A float must not read back as an integer.
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1Char('n')))
        s += QStringLiteral(".0");
    return s;
}

// The text of a float: digits when finite, else a sign and "inf" or "nan", which the parser
// reads as a number (without the sign the word would read as an identifier).
template <class F> String floatText(F v) {
    if (std::isnan(v)) return std::signbit(v) ? QStringLiteral("-nan") : QStringLiteral("+nan");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-inf") : QStringLiteral("+inf");
    return markFloat(shortest(v));
}

// Whether Text holds at At the word "inf" or "nan" (any case), perhaps with the suffix of a
// single or a date, ending there: what follows a sign in the text of a float that is not
// finite. Its length, or 0.
qsizetype nonFiniteWord(const String& Text, qsizetype At) {
    if (At + 3 > Text.size()) return 0;
    const QStringView word = QStringView(Text).mid(At, 3);
    if (word.compare(QLatin1String("inf"), Qt::CaseInsensitive) != 0 &&
        word.compare(QLatin1String("nan"), Qt::CaseInsensitive) != 0)
        return 0;
    qsizetype end = At + 3;
    if (end < Text.size() &&
        (Text[end].toLower() == QLatin1Char('s') || Text[end].toLower() == QLatin1Char('d')))
        ++end;
    // A longer word that only starts with inf or nan is not taken, so its sign is left to become a
    // char token.
    if (end < Text.size() && (Text[end].isLetterOrNumber() || Text[end] == QLatin1Char('_'))) return 0;
    return end - At;
}

// ---- binary to text ---------------------------------------------------------------------------

class BinaryToText {
public:
    // Holds the reader by reference and appends all output to out_; depth_ counts the objects,
    // lists and collections open.
    BinaryToText(TReader& r) : r_(r) {}

    // Reads the prefix, class and name, then two lists, each closed by a list end: the properties,
    // then the child objects, each child one level deeper. depth_ is lowered only on a normal
    // return.
    void ConvertObject(int level) {
        enter();
        TFilerFlags flags;
        int childPos = 0;
        r_.ReadPrefix(flags, childPos);
        const String cls = r_.ReadStr();
        const String name = r_.ReadStr();
        // The header, for example "object Chart1: TChart [2]"; an empty name leaves out "Name: ".
        indent(level);
        if (flags.Contains(ffInherited))
            out_ += QStringLiteral("inherited ");
        else if (flags.Contains(ffInline))
            out_ += QStringLiteral("inline ");
        else
            out_ += QStringLiteral("object ");
        if (!name.isEmpty()) out_ += name + QStringLiteral(": ");
        out_ += cls;
        if (flags.Contains(ffChildPos)) out_ += QStringLiteral(" [%1]").arg(childPos);
        out_ += QLatin1String(sLineBreak);
        while (!r_.EndOfList())
            ConvertProperty(level + 1);
        r_.ReadListEnd();
        while (!r_.EndOfList())
            ConvertObject(level + 1);
        r_.ReadListEnd();
        indent(level);
        out_ += QStringLiteral("end");
        out_ += QLatin1String(sLineBreak);
        --depth_;
    }

    String Text() const { return out_; }

private:
    // Counts each object, list and collection as it opens; past 256 it raises EReadError before
    // going deeper, which bounds the recursion on the stack.
    void enter() {
        if (++depth_ > MaxNesting)
            throw EReadError(
                QStringLiteral("Invalid stream format: nested deeper than %1 levels").arg(MaxNesting));
    }
    // Two spaces per level.
    void indent(int level) { out_ += String(level * 2, QLatin1Char(' ')); }
    void newLine(int level) {
        out_ += QLatin1String(sLineBreak);
        indent(level);
    }

    // Name, " = " and value on one line; a value that spans lines indents its own lines.
    void ConvertProperty(int level) {
        indent(level);
        out_ += r_.ReadStr();
        out_ += QStringLiteral(" = ");
        ConvertValue(level);
        out_ += QLatin1String(sLineBreak);
    }

    // Writes quoted runs of printable characters and #code for control characters, the quote and
    // DEL, with nothing between them (e.g. 'a'#13'b'), which readString joins again. A string
    // longer than LineLength starts on a new line one level in. k is the index where the current
    // output line began, and once a line holds LineLength characters it ends with " +".
    void ConvertString(const String& s, int level) {
        const int len = int(s.size());
        if (len == 0) {
            out_ += QStringLiteral("''");
            return;
        }
        const int inner = level + 1;
        if (len > LineLength) newLine(inner);
        int i = 0, k = 0;
        while (i < len) {
            bool lineBreak = false;
            const QChar c = s[i];
            // A quote is written as #39 and is never doubled.
            if (c.unicode() >= 32 && c != QLatin1Char('\'') && c.unicode() != 127) {
                const int j = i;
                do {
                    ++i;
                } while (i < len && s[i].unicode() >= 32 && s[i] != QLatin1Char('\'') &&
                         s[i].unicode() != 127 && i - k < LineLength);
                // The run stopped at the line length with more left, so the line breaks. Example:
                // 100 printable characters give a run up to 64, a break with k = 64, then a run
                // from 64 to 100.
                if (i - k >= LineLength && i < len) {
                    lineBreak = true;
                    // Never split a surrogate pair.
                    if (s[i].isLowSurrogate() && i - 1 > j) --i;
                }
                out_ += QLatin1Char('\'');
                out_ += s.mid(j, i - j);
                out_ += QLatin1Char('\'');
            } else {
                out_ += QLatin1Char('#') + QString::number(c.unicode());
                ++i;
                if (i - k >= LineLength) lineBreak = true;
            }
            if (lineBreak && i < len) {
                out_ += QStringLiteral(" +");
                newLine(inner);
                k = i;
            }
        }
    }

    // Picks the output by the value tag ahead; the list, set, currency and collection cases take
    // the tag with ReadValue before their contents.
    void ConvertValue(int level) {
        switch (r_.NextValue()) {
        // Each item goes on its own line one level deeper, between "(" and ")".
        case vaList:
            enter();
            r_.ReadValue();
            out_ += QLatin1Char('(');
            while (!r_.EndOfList()) {
                newLine(level + 1);
                ConvertValue(level + 1);
            }
            r_.ReadListEnd();
            out_ += QLatin1Char(')');
            --depth_;
            break;
        // Integers of every size are written as one decimal Int64.
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64:
            out_ += QString::number(r_.ReadInt64());
            break;
        // An extended and a double both come out without a suffix, so the parser writes each back
        // through WriteFloat.
        case vaExtended:
            out_ += FloatToObjectText(r_.ReadFloat());
            break;
        case vaDouble:
            out_ += floatText(r_.ReadDouble());
            break;
        // The suffix letters 's' (single) and 'd' (date) are what readNumber and readNonFinite
        // keep in suffix_, e.g. "1.5s" or "+infd".
        case vaSingle:
            out_ += floatText(r_.ReadSingle()) + QLatin1Char('s');
            break;
        case vaDate:
            out_ += floatText(r_.ReadDouble()) + QLatin1Char('d');
            break;
        // The raw 8 bytes are the value times 10000. Example: -12345 gives a = 12345; 12345 %
        // 10000 = 2345 and 12345 / 10000 = 1, so the text is "-1.2345c". Negating through UInt64
        // is defined for the most negative value too.
        case vaCurrency: {
            r_.ReadValue();
            std::int64_t v = 0;
            r_.Read(&v, 8);
            // Exactly four decimals of the scaled integer.
            const bool neg = v < 0;
            const UInt64 a = neg ? UInt64(0) - UInt64(v) : UInt64(v);
            String digits = QString::number(a % 10000).rightJustified(4, QLatin1Char('0'));
            // Trailing zeros go but one digit stays: 50000 gives "5.0c", which still reads back as
            // a float with the c suffix.
            while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
                digits.chop(1);
            out_ += (neg ? QStringLiteral("-") : String()) + QString::number(a / 10000) + QLatin1Char('.') +
                    digits + QLatin1Char('c');
            break;
        }
        case vaString:
        case vaLString:
        case vaWString:
        case vaUTF8String:
            ConvertString(r_.ReadString(), level);
            break;
        // True, false, nil, null and other identifiers are all written as bare words.
        case vaIdent:
        case vaFalse:
        case vaTrue:
        case vaNil:
        case vaNull:
            out_ += r_.ReadIdent();
            break;
        // Written as "[a, b]"; an empty set gives "[]".
        case vaSet: {
            r_.ReadValue();
            out_ += QLatin1Char('[');
            bool first = true;
            for (const String& n : r_.ReadSetNames()) {
                if (!first) out_ += QStringLiteral(", ");
                out_ += n;
                first = false;
            }
            out_ += QLatin1Char(']');
            break;
        }
        // 32 bytes per line, as 64 upper-case hex digits; empty data gives "{}".
        case vaBinary: {
            const std::vector<Byte> data = r_.ReadBinary();
            out_ += QLatin1Char('{');
            for (std::size_t i = 0; i < data.size(); i += 32) {
                newLine(level + 1);
                const std::size_t n = std::min<std::size_t>(32, data.size() - i);
                out_ += QString::fromLatin1(
                    QByteArray(reinterpret_cast<const char*>(data.data() + i), qsizetype(n))
                        .toHex()
                        .toUpper());
            }
            out_ += QLatin1Char('}');
            break;
        }
        // Written as "<", then for each item "item", then " [n]" when an 8-, 16- or 32-bit integer
        // comes first (read as the item's index), then its properties at level + 2 and "end", then
        // ">".
        case vaCollection:
            enter();
            r_.ReadValue();
            out_ += QLatin1Char('<');
            while (!r_.EndOfList()) {
                newLine(level + 1);
                out_ += QStringLiteral("item");
                const TValueType v = r_.NextValue();
                if (v == vaInt8 || v == vaInt16 || v == vaInt32) {
                    out_ += QStringLiteral(" [");
                    out_ += QString::number(r_.ReadInteger());
                    out_ += QLatin1Char(']');
                }
                out_ += QLatin1String(sLineBreak);
                // Takes the list tag that opens the item's properties.
                r_.ReadListBegin();
                while (!r_.EndOfList())
                    ConvertProperty(level + 2);
                r_.ReadListEnd();
                indent(level + 1);
                out_ += QStringLiteral("end");
            }
            r_.ReadListEnd();
            out_ += QLatin1Char('>');
            --depth_;
            break;
        // Any other tag makes the stream invalid.
        default:
            throw EReadError(QStringLiteral("Invalid stream format"));
        }
    }

    TReader& r_;
    String out_;
    int depth_ = 0;
};

// ---- text to binary ---------------------------------------------------------------------------

enum TokenKind { tkEOF, tkSymbolTok, tkStringTok, tkIntegerTok, tkFloatTok, tkCharTok };

// The constructor reads the first token, and next() moves on. kind, text, intValue, floatValue and
// floatSuffix describe the current token. line_ counts newlines for error messages.
class TextParser {
public:
    explicit TextParser(const String& text) : s_(text) { next(); }

    TokenKind kind() const { return kind_; }
    const String& text() const { return text_; }
    // A null QChar when the token is not a single character.
    QChar ch() const { return kind_ == tkCharTok ? text_[0] : QChar(); }
    bool isChar(char c) const { return kind_ == tkCharTok && text_[0] == QLatin1Char(c); }
    // Keywords match in any case: "OBJECT" and "Object" are both object.
    bool isSymbol(const char* name) const {
        return kind_ == tkSymbolTok && text_.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    }
    QChar floatSuffix() const { return suffix_; }
    Int64 intValue() const { return int_; }
    Extended floatValue() const { return float_; }

    [[noreturn]] void error(const String& what) const {
        throw EReadError(QStringLiteral("%1 on line %2").arg(what).arg(line_));
    }
    void expectChar(char c) {
        if (!isChar(c)) error(QStringLiteral("'%1' expected").arg(QLatin1Char(c)));
        next();
    }
    String expectSymbol() {
        if (kind_ != tkSymbolTok) error(QStringLiteral("Identifier expected"));
        String t = text_;
        next();
        return t;
    }

    // Reads the hex digits of a binary value up to "}" (the "{" was the current token).
    QByteArray hexBlock() {
        QByteArray out;
        int nibble = -1;
        for (;;) {
            if (pos_ >= s_.size()) error(QStringLiteral("'}' expected"));
            const QChar c = s_[pos_++];
            if (c == QLatin1Char('}')) break;
            if (c == QLatin1Char('\n')) ++line_;
            if (c.isSpace()) continue;
            const int d = hexDigit(c);
            if (d < 0) error(QStringLiteral("Invalid binary value"));
            if (nibble < 0)
                nibble = d;
            else {
                out.append(char(nibble * 16 + d));
                nibble = -1;
            }
        }
        if (nibble >= 0) error(QStringLiteral("Invalid binary value"));
        next();
        return out;
    }

    // The order of the tests decides the token: a letter or underscore starts a symbol, a quote or
    // # starts a string, and a digit, $, or - before a digit or $ starts a number. A + or - before
    // inf or nan starts a non-finite float, and anything else is a one-character token.
    void next() {
        skipBlanks();
        suffix_ = QChar();
        if (pos_ >= s_.size()) {
            kind_ = tkEOF;
            text_.clear();
            return;
        }
        const QChar c = s_[pos_];
        if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = pos_;
            // Dots are kept, so "Title.Font.Color" is one symbol; ConvertProperty rejects a
            // trailing or doubled dot.
            while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == QLatin1Char('_') ||
                                        s_[pos_] == QLatin1Char('.')))
                ++pos_;
            text_ = s_.mid(start, pos_ - start);
            kind_ = tkSymbolTok;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
            readString();
        } else if (c.isDigit() || c == QLatin1Char('$') ||
                   (c == QLatin1Char('-') && pos_ + 1 < s_.size() &&
                    (s_[pos_ + 1].isDigit() || s_[pos_ + 1] == QLatin1Char('$')))) {
            readNumber();
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && nonFiniteWord(s_, pos_ + 1)) {
            readNonFinite();
        } else {
            text_ = String(c);
            kind_ = tkCharTok;
            ++pos_;
        }
    }

private:
    // Only ASCII hex digits count; anything else gives -1.
    static int hexDigit(QChar c) {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9') return u - '0';
        if (u >= 'a' && u <= 'f') return u - 'a' + 10;
        if (u >= 'A' && u <= 'F') return u - 'A' + 10;
        return -1;
    }

    // Skips every code unit up to 32 (controls and space) and the byte-order mark U+FEFF, counting
    // each '\n' for line_.
    void skipBlanks() {
        while (pos_ < s_.size()) {
            const QChar c = s_[pos_];
            if (c == QLatin1Char('\n')) ++line_;
            if (c.unicode() > 32 && c != QChar(0xFEFF)) break;
            ++pos_;
        }
    }

    // Joins adjacent quoted runs and #codes that have nothing between them: 'It''s'#13#10'ok'
    // gives "It's\r\nok". A quoted run may not cross a line end. The loop ends at the first
    // character that starts neither.
    void readString() {
        String out;
        for (;;) {
            if (pos_ < s_.size() && s_[pos_] == QLatin1Char('\'')) {
                ++pos_;
                for (;;) {
                    if (pos_ >= s_.size() || s_[pos_] == QLatin1Char('\n') || s_[pos_] == QLatin1Char('\r'))
                        error(QStringLiteral("Unterminated string"));
                    const QChar c = s_[pos_++];
                    if (c == QLatin1Char('\'')) {
                        // A doubled quote inside quoted text stands for one quote.
                        if (pos_ < s_.size() && s_[pos_] == QLatin1Char('\'')) {
                            out += c;
                            ++pos_;
                        } else {
                            break;
                        }
                    } else {
                        out += c;
                    }
                }
            } else if (pos_ < s_.size() && s_[pos_] == QLatin1Char('#')) {
                ++pos_;
                uint code = 0;
                int digits = 0;
                // "#$" starts a hex code, e.g. #$41.
                const bool hex = pos_ < s_.size() && s_[pos_] == QLatin1Char('$');
                if (hex) ++pos_;
                while (pos_ < s_.size()) {
                    const int d =
                        hex ? hexDigit(s_[pos_]) : (s_[pos_].isDigit() ? s_[pos_].digitValue() : -1);
                    if (d < 0 || d > 15) break;
                    code = code * (hex ? 16 : 10) + uint(d);
                    // Checked after every digit, so the next multiplication stays within uint: at
                    // most 0x10FFFF * 16 + 15.
                    if (code > 0x10FFFF) error(QStringLiteral("Invalid character code"));
                    ++digits;
                    ++pos_;
                }
                if (!digits) error(QStringLiteral("Invalid character code"));
                // A code above 0xFFFF becomes a surrogate pair: #128512 is 0x1F600, which takes
                // two UTF-16 units.
                if (code > 0xFFFF) {
                    const char32_t cp = char32_t(code);
                    out += QString::fromUcs4(&cp, 1);
                } else {
                    out += QChar(char16_t(code));
                }
            } else {
                break;
            }
        }
        text_ = out;
        kind_ = tkStringTok;
    }

    // A sign and "inf" or "nan" (see nonFiniteWord).
    void readNonFinite() {
        const qsizetype start = pos_;
        const bool neg = s_[pos_] == QLatin1Char('-');
        const bool nan = s_[pos_ + 1].toLower() == QLatin1Char('n');
        pos_ += 4;
        const Extended magnitude =
            nan ? std::numeric_limits<Extended>::quiet_NaN() : std::numeric_limits<Extended>::infinity();
        float_ = neg ? -magnitude : magnitude;
        text_ = s_.mid(start, pos_ - start);
        kind_ = tkFloatTok;
        if (pos_ < s_.size() && s_[pos_].isLetter()) {
            suffix_ = s_[pos_].toLower();
            ++pos_;
        }
    }

    // "$" starts a hex integer, which may be negative: "-$FF" gives -255. toULongLong fails on no
    // digits or more than 64 bits, which gives "Invalid integer".
    void readNumber() {
        const qsizetype start = pos_;
        bool neg = false;
        if (s_[pos_] == QLatin1Char('-')) {
            neg = true;
            ++pos_;
        }
        if (pos_ < s_.size() && s_[pos_] == QLatin1Char('$')) {
            ++pos_;
            const qsizetype digitsStart = pos_;
            while (pos_ < s_.size() && hexDigit(s_[pos_]) >= 0)
                ++pos_;
            bool ok = false;
            const UInt64 v = s_.mid(digitsStart, pos_ - digitsStart).toULongLong(&ok, 16);
            if (!ok) error(QStringLiteral("Invalid integer"));
            // The negation goes through UInt64, so it wraps in a defined way: "$FFFFFFFFFFFFFFFF"
            // gives -1.
            int_ = neg ? Int64(UInt64(0) - v) : Int64(v);
            text_ = s_.mid(start, pos_ - start);
            kind_ = tkIntegerTok;
            return;
        }
        bool isFloat = false;
        // Collects ASCII digits and dots, plus an 'e' only when a digit or sign follows, so "1e"
        // stops before the 'e'. "1.2.3" is collected whole, then from_chars leaves text unread and
        // it fails as "Invalid number".
        while (pos_ < s_.size()) {
            const QChar c = s_[pos_];
            if (c.isDigit() && c.unicode() < 128)
                ++pos_;
            else if (c == QLatin1Char('.')) {
                isFloat = true;
                ++pos_;
            } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && pos_ + 1 < s_.size() &&
                       (s_[pos_ + 1].isDigit() || s_[pos_ + 1] == QLatin1Char('+') ||
                        s_[pos_ + 1] == QLatin1Char('-'))) {
                isFloat = true;
                pos_ += 2;
            } else
                break;
        }
        text_ = s_.mid(start, pos_ - start);
        const QByteArray latin = text_.toLatin1();
        if (!isFloat) {
            std::int64_t v = 0;
            auto r = std::from_chars(latin.constData(), latin.constData() + latin.size(), v);
            // Example: "9223372036854775808" does not fit and goes on as the float
            // 9.223372036854775808e18.
            if (r.ec != std::errc() || r.ptr != latin.constData() + latin.size()) {
                // Too large for Int64: a float, as the original parser made it.
                isFloat = true;
            } else {
                int_ = v;
                kind_ = tkIntegerTok;
            }
        }
        if (isFloat) {
            long double v = 0;
            auto r = std::from_chars(latin.constData(), latin.constData() + latin.size(), v);
            // An exponent out of range is not an error here: strtold's overflowed or underflowed
            // value is kept.
            if (r.ec == std::errc::result_out_of_range) {
                v = std::strtold(latin.constData(), nullptr); // C locale is not needed: no separator
            } else if (r.ec != std::errc() || r.ptr != latin.constData() + latin.size()) {
                error(QStringLiteral("Invalid number"));
            }
            float_ = v;
            kind_ = tkFloatTok;
            // Only a float takes a suffix: "12.5c" is currency, while "5s" is the integer 5
            // followed by the symbol "s".
            if (pos_ < s_.size()) {
                const QChar sfx = s_[pos_].toLower();
                if (sfx == QLatin1Char('s') || sfx == QLatin1Char('c') || sfx == QLatin1Char('d')) {
                    suffix_ = sfx;
                    ++pos_;
                }
            }
        }
    }

    // Holds a reference, so the text must outlive the parser.
    const String& s_;
    qsizetype pos_ = 0;
    int line_ = 1;
    TokenKind kind_ = tkEOF;
    String text_;
    Int64 int_ = 0;
    Extended float_ = 0;
    QChar suffix_;
};

// Writes each record as it parses it, with no tree in between, in the order BinaryToText reads:
// prefix, class, name, properties, list end, children, list end.
class TextToBinary {
public:
    TextToBinary(TextParser& p, TWriter& w) : p_(p), w_(w) {}

    // Takes the keyword, then "Name: Class" or just "Class" (an empty name). Properties run until
    // a keyword that opens a child or ends the object, then the children run until "end", which is
    // consumed last.
    void ConvertObject() {
        enter();
        TFilerFlags flags;
        if (p_.isSymbol("inherited"))
            flags << ffInherited;
        else if (p_.isSymbol("inline"))
            flags << ffInline;
        else if (!p_.isSymbol("object"))
            p_.error(QStringLiteral("'object' expected"));
        p_.next();
        String name;
        String cls = p_.expectSymbol();
        // The first symbol is a name only when ':' follows it.
        if (p_.isChar(':')) {
            p_.next();
            name = cls;
            cls = p_.expectSymbol();
        }
        int childPos = 0;
        if (p_.isChar('[')) {
            p_.next();
            if (p_.kind() != tkIntegerTok) p_.error(QStringLiteral("Integer expected"));
            childPos = int(p_.intValue());
            p_.next();
            p_.expectChar(']');
            flags << ffChildPos;
        }
        w_.WritePrefix(flags, childPos);
        w_.WriteStr(cls);
        w_.WriteStr(name);
        while (!(p_.isSymbol("end") || p_.isSymbol("object") || p_.isSymbol("inherited") ||
                 p_.isSymbol("inline")))
            ConvertProperty();
        w_.WriteListEnd();
        while (!p_.isSymbol("end"))
            ConvertObject();
        w_.WriteListEnd();
        p_.next();
        --depth_;
    }

private:
    void enter() {
        if (++depth_ > MaxNesting) p_.error(QStringLiteral("Nested deeper than %1 levels").arg(MaxNesting));
    }

    // Checking for EOF first gives "'end' expected" rather than a missing identifier. "A.B" is
    // accepted, but "A." and "A..B" are not.
    void ConvertProperty() {
        if (p_.kind() == tkEOF) p_.error(QStringLiteral("'end' expected"));
        const String name = p_.expectSymbol();
        if (name.endsWith(QLatin1Char('.')) || name.contains(QStringLiteral("..")))
            p_.error(QStringLiteral("Invalid property name"));
        w_.WriteStr(name);
        p_.expectChar('=');
        ConvertValue();
    }

    // Chooses by the kind of token; a char token goes on to a second switch on the character.
    void ConvertValue() {
        switch (p_.kind()) {
        case tkIntegerTok:
            w_.WriteInteger(p_.intValue());
            p_.next();
            return;
        case tkFloatTok: {
            const QChar sfx = p_.floatSuffix();
            // The suffix picks the writer: s writes a single (narrowed to float), c currency, d a
            // date, and no suffix WriteFloat; "1.5d" is a date.
            if (sfx == QLatin1Char('s'))
                w_.WriteSingle(float(p_.floatValue()));
            else if (sfx == QLatin1Char('c'))
                w_.WriteCurrency(p_.floatValue());
            else if (sfx == QLatin1Char('d'))
                w_.WriteDate(double(p_.floatValue()));
            else
                w_.WriteFloat(p_.floatValue());
            p_.next();
            return;
        }
        case tkStringTok: {
            String s = p_.text();
            p_.next();
            // Each "+" must be followed by a string and joins it on, undoing the line cuts of
            // ConvertString: 'a' + 'b' gives "ab".
            while (p_.isChar('+')) {
                p_.next();
                if (p_.kind() != tkStringTok) p_.error(QStringLiteral("String expected"));
                s += p_.text();
                p_.next();
            }
            w_.WriteString(s);
            return;
        }
        // A bare word, True or Color for example, is written as an identifier.
        case tkSymbolTok:
            w_.WriteIdent(p_.text());
            p_.next();
            return;
        case tkCharTok:
            break;
        case tkEOF:
            // error never returns, so there is no fall-through.
            p_.error(QStringLiteral("Value expected"));
        }
        const char c = char(p_.ch().unicode());
        switch (c) {
        // "[]" gives an empty set. Otherwise names are separated by commas, and a trailing comma
        // gives "Identifier expected". The next() after the loop consumes the ']'.
        case '[': {
            p_.next();
            std::vector<String> names;
            if (!p_.isChar(']')) {
                for (;;) {
                    names.push_back(p_.expectSymbol());
                    if (p_.isChar(']')) break;
                    p_.expectChar(',');
                }
            }
            p_.next();
            w_.WriteSet(names);
            return;
        }
        // Values run until ')', and each nested list counts toward MaxNesting.
        case '(':
            enter();
            p_.next();
            w_.WriteListBegin();
            while (!p_.isChar(')'))
                ConvertValue();
            p_.next();
            w_.WriteListEnd();
            --depth_;
            return;
        // hexBlock reads from just past the '{' and leaves the token after '}' current.
        case '{': {
            const QByteArray data = p_.hexBlock();
            w_.WriteBinary(data.constData(), int(data.size()));
            return;
        }
        // Each element is "item", an optional "[n]" index, properties, and "end"; the '>' closes
        // the collection.
        case '<':
            enter();
            p_.next();
            w_.WriteValue(vaCollection);
            while (!p_.isChar('>')) {
                if (!p_.isSymbol("item")) p_.error(QStringLiteral("'item' expected"));
                p_.next();
                if (p_.isChar('[')) {
                    p_.next();
                    if (p_.kind() != tkIntegerTok) p_.error(QStringLiteral("Integer expected"));
                    w_.WriteInteger(p_.intValue());
                    p_.next();
                    p_.expectChar(']');
                }
                w_.WriteListBegin();
                while (!p_.isSymbol("end"))
                    ConvertProperty();
                p_.next();
                w_.WriteListEnd();
            }
            p_.next();
            w_.WriteListEnd();
            --depth_;
            return;
        default:
            p_.error(QStringLiteral("Invalid property value"));
        }
    }

    TextParser& p_;
    TWriter& w_;
    int depth_ = 0;
};

// Tries UTF-8 first; when any sequence is invalid, the bytes are read as Latin-1, one character
// per byte.
String decodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    String s = utf8(bytes);
    if (!utf8.hasError()) return s;
    return QString::fromLatin1(bytes);
}

} // namespace

// Same text as a double gets: "+inf", "-nan", "3.0".
String FloatToObjectText(Extended Value) {
    return floatText(Value);
}

// The text is built in full before anything is written, so a stream that raises EReadError writes
// nothing to Output.
void ObjectBinaryToText(TStream* Input, TStream* Output) {
    String text;
    {
        TReader reader(Input, 4096);
        reader.ReadSignature();
        BinaryToText conv(reader);
        conv.ConvertObject(0);
        text = conv.Text();
    }
    const QByteArray bytes = text.toUtf8();
    Output->WriteBuffer(bytes.constData(), int(bytes.size()));
}

void ObjectTextToBinary(TStream* Input, TStream* Output) {
    // Reads from the current position to the end; a position past the end gives a negative size,
    // which is rejected.
    const Int64 size = Input->Size() - Input->Position();
    if (size < 0 || size > INT32_MAX) throw EReadError(QStringLiteral("Invalid stream format"));
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (size) Input->ReadBuffer(bytes.data(), int(size));
    const String text = decodeText(bytes);
    TextParser parser(text);
    TWriter writer(Output, 4096);
    writer.WriteSignature();
    TextToBinary conv(parser, writer);
    conv.ConvertObject();
}

// Peeks at up to 4 bytes and restores the position. The filer signature means binary, and a UTF-8
// byte-order mark means UTF-8 text. Otherwise ASCII blanks are skipped within those 4 bytes, and
// an 'o' or 'i' (object, inherited, inline) means text. More than three leading blanks give
// sofUnknown.
TStreamOriginalFormat TestStreamFormat(TStream* Stream) {
    const Int64 pos = Stream->Position();
    char head[4] = {};
    const int n = Stream->Read(head, 4);
    Stream->SetPosition(pos);
    if (n == 4 && std::memcmp(head, FilerSignature, 4) == 0) return sofBinary;
    // A text form starts with one of its openers, perhaps after a byte-order mark.
    int i = 0;
    if (n >= 3 && Byte(head[0]) == 0xEF && Byte(head[1]) == 0xBB && Byte(head[2]) == 0xBF) return sofUTF8Text;
    while (i < n && (head[i] == ' ' || head[i] == '\t' || head[i] == '\r' || head[i] == '\n'))
        ++i;
    if (i < n) {
        // OR-ing 0x20 turns ASCII capitals to lower case: 'O' (0x4F) becomes 'o' (0x6F).
        const char c = char(head[i] | 0x20);
        if (c == 'o' || c == 'i') return sofText;
    }
    return sofUnknown;
}
