/*
 * Escapes text for XML or HTML and turns any text into an XML name. Both escape functions share
 * one helper, which differs only in how the apostrophe is written. The helper first maps reserved
 * characters and tab, line feed and carriage return to entities and drops the other characters XML
 * 1.0 cannot carry. A second pass then keeps surrogates only as complete pairs. Name conversion
 * keeps ASCII letters, digits, "_", "-" and "." and replaces every other character with "_".
 */
#include "chart/export/TeeXMLText.h"

namespace {
String escape(const String& Text, bool Html) {
    String out;
    out.reserve(Text.size());
    for (QChar c : Text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case '\'':
            out += Html ? QStringLiteral("&#39;") : QStringLiteral("&apos;");
            break;
        case '\t':
            out += QStringLiteral("&#9;");
            break;
        case '\n':
            out += QStringLiteral("&#10;");
            break;
        case '\r':
            out += QStringLiteral("&#13;");
            break;
        default:
            // Control characters and the two non-characters have no place in XML 1.0.
            if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) break;
            out += c;
        }
    }
    // A lone surrogate cannot be encoded; it is left out as well.
    String clean;
    clean.reserve(out.size());
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        // A valid pair is copied together, and the index moves past its low half. Any other
        // surrogate, whether a high one with no low one after it or a low one on its own, falls
        // through and is dropped.
        if (c.isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate()) {
            clean += c;
            clean += out[++i];
        } else if (!c.isSurrogate()) {
            clean += c;
        }
    }
    return clean;
}
} // namespace

String TeeXMLEscape(const String& Text) {
    return escape(Text, false);
}

String TeeHTMLEscape(const String& Text) {
    return escape(Text, true);
}

namespace {
bool isNameStart(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}
bool isNameChar(QChar c) {
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}
} // namespace

String TeeXMLName(const String& Text) {
    if (Text.isEmpty()) return QStringLiteral("_");
    String out;
    out.reserve(Text.size() + 1);
    // Only a digit, "-" or "." leads to the prefix. Any other character that cannot start a name
    // is not a name character either, so the loop turns it into "_", which can start a name. For
    // example, "3d" gives "_3d" and "#x" gives "_x".
    if (!isNameStart(Text[0]) && isNameChar(Text[0])) out += u'_';
    for (QChar c : Text)
        out += isNameChar(c) ? c : u'_';
    return out;
}
