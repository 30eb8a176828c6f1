#include "chart/export/ChartXML.h"

#include "chart/export/TeeXMLText.h"
#include "platform/classes/Streams.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <vector>

ORVO_IMPLEMENT_CLASS(TStringsStack, TStringList)

int TStringsStack::Push(const String& Text) {
    Add(Text);
    return Count() - 1;
}

String TStringsStack::Pop() {
    if (Count() == 0) return String();
    const String last = Strings(Count() - 1);
    Delete(Count() - 1);
    return last;
}

namespace {

class TTextToXML {
public:
    explicit TTextToXML(QStringList Lines) : FLines(std::move(Lines)) {}

    QStringList Convert(bool XMLHeader) {
        if (XMLHeader) FOut << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        while (FNext < FLines.size()) {
            const String line = FLines[FNext++].trimmed();
            if (line.isEmpty()) continue;
            if (FCollections.empty())
                Line(line);
            else
                ItemLine(line);
        }
        // A text that ends inside a collection or an object still gives a well-formed document.
        while (!FCollections.empty())
            EndCollection();
        ClosePath(0);
        while (FObjects.Count() > 0)
            Close(FObjects.Pop());
        return FOut;
    }

private:
    // Lines are indented two blanks a level, up to kMaxIndent: deeper elements (only a
    // damaged or made-up text nests that far) line up there, so that the output stays
    // linear in the text however deep it nests.
    static constexpr int kMaxIndent = 64;
    void Write(const String& Text) { FOut << String(std::min(FIndent, kMaxIndent), u' ') + Text; }
    void Open(const String& Name) {
        Write(u'<' + Name + u'>');
        FIndent += 2;
    }
    void Close(const String& Name) {
        FIndent = std::max(0, FIndent - 2);
        Write(QStringLiteral("</") + Name + u'>');
    }
    void ClosePath(int Level) {
        while (FPath.Count() > Level)
            Close(FPath.Pop());
    }
    void Value(const String& Name, const String& Value) {
        Write(u'<' + TeeXMLName(Name) + QStringLiteral(" value=\"") + TeeXMLEscape(Value) +
              QStringLiteral("\"/>"));
    }
    void Line(String line) {
        if (line.left(6).toUpper() == QStringLiteral("OBJECT")) {
            Object(line.mid(6));
            return;
        }
        // The dotted parts before the '=' are walked by position: copying the rest of the
        // line at each dot would cost the square of the number of parts.
        const qsizetype eq = line.indexOf(u'=');
        qsizetype start = 0;
        qsizetype dot = line.indexOf(u'.');
        if (eq >= 0 && dot >= 0 && dot < eq) {
            int level = 0;
            while (dot >= 0 && dot < eq) {
                const String component = TeeXMLName(line.mid(start, dot - start).trimmed());
                if (level >= FPath.Count() || FPath.Strings(level) != component) {
                    ClosePath(level);
                    FPath.Push(component);
                    Open(component);
                }
                start = dot + 1;
                ++level;
                dot = line.indexOf(u'.', start);
            }
            ClosePath(level);
        } else {
            ClosePath(0);
        }
        if (eq >= 0) {
            Property(line.mid(start, eq - start).trimmed(), line.mid(eq + 1).trimmed());
        } else if (line.toUpper() == QStringLiteral("END")) {
            ClosePath(0);
            if (FObjects.Count() > 0) Close(FObjects.Pop());
        }
    }

    void Object(const String& Rest) {
        ClosePath(0);
        const qsizetype colon = Rest.indexOf(u':');
        String className, element;
        if (colon >= 0) {
            className = TeeXMLName(Rest.mid(colon + 1).trimmed());
            element =
                className + QStringLiteral(" Name=\"") + TeeXMLEscape(Rest.left(colon).trimmed()) + u'"';
        } else {
            className = TeeXMLName(Rest.trimmed());
            element = className;
        }
        if (FNext < FLines.size() && FLines[FNext].trimmed().toUpper() == QStringLiteral("END")) {
            ++FNext;
            Write(u'<' + element + QStringLiteral("/>"));
        } else {
            Write(u'<' + element + u'>');
            FIndent += 2;
            FObjects.Push(className);
        }
    }

    void Property(const String& Name, const String& Value) {
        if (Value == QStringLiteral("{") || Value == QStringLiteral("(")) {
            List(TeeXMLName(Name));
        } else if (Value == QStringLiteral("<")) {
            // The lines up to its "end>" are its items, two blanks in from its element.
            const String name = TeeXMLName(Name);
            FPath.Push(name);
            Write(u'<' + name + u'>');
            FIndent += 2;
            FCollections.push_back({name, {}});
        } else {
            this->Value(Name, Value == QStringLiteral("<>") ? String() : Value);
        }
    }

    // The lines of a list or binary value up to the one that ends it (or the end of the text).
    void List(const String& Name) {
        Open(Name);
        FPath.Push(Name);
        while (FNext < FLines.size()) {
            const String line = FLines[FNext++].trimmed();
            const bool last = line.endsWith(u')') || line.endsWith(u'}');
            Write(QStringLiteral("<String value=\"") + TeeXMLEscape(last ? line.chopped(1) : line) +
                  QStringLiteral("\"/>"));
            if (last) break;
        }
        FPath.Pop();
        Close(Name);
    }

    // One line of the innermost open collection. Lists and collections inside an item are
    // written as they are outside one; a collection inside an item is held on the stack of
    // open collections, not on the program's stack, however deep a text nests them.
    void ItemLine(const String& line) {
        const String upper = line.toUpper();
        const qsizetype eq = line.indexOf(u'=');
        std::vector<String>& items = FCollections.back().Items;
        if (eq >= 0) {
            const String name = line.left(eq).trimmed();
            const String value = line.mid(eq + 1).trimmed();
            if (value == QStringLiteral("{") || value == QStringLiteral("(") || value == QStringLiteral("<"))
                Property(name, value);
            else
                Value(name, value == QStringLiteral("<>") ? String() : value);
        } else if (upper == QStringLiteral("END") || upper == QStringLiteral("END>")) {
            if (!items.empty()) {
                Close(items.back());
                items.pop_back();
            }
            if (upper == QStringLiteral("END>")) EndCollection();
        } else {
            const String item = TeeXMLName(line);
            Write(u'<' + item + u'>');
            items.push_back(item);
            FIndent += 2;
        }
    }

    // Closes the innermost open collection, with the items a damaged text left open.
    void EndCollection() {
        const TCollectionState done = std::move(FCollections.back());
        FCollections.pop_back();
        for (auto item = done.Items.rbegin(); item != done.Items.rend(); ++item)
            Close(*item);
        FPath.Pop();
        Close(done.Name);
    }

    struct TCollectionState {
        String Name;
        std::vector<String> Items; // the items open in it, innermost last
    };

    QStringList FLines;
    qsizetype FNext = 0;
    QStringList FOut;
    int FIndent = 0;
    TStringsStack FPath;
    TStringsStack FObjects;
    std::vector<TCollectionState> FCollections;
};

} // namespace

void ConvertTextToXML(TStream* Stream, bool XMLHeader) {
    Stream->SetPosition(0);
    const Int64 size = Stream->Size();
    QByteArray bytes(qsizetype(std::max<Int64>(size, 0)), Qt::Uninitialized);
    if (size > 0) Stream->ReadBuffer(bytes.data(), int(size));
    String text = String::fromUtf8(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    const QByteArray xml =
        TTextToXML(std::move(lines)).Convert(XMLHeader).join(QStringLiteral("\r\n")).toUtf8();
    Stream->SetPosition(0);
    Stream->SetSize(0);
    if (!xml.isEmpty()) Stream->WriteBuffer(xml.constData(), int(xml.size()));
}
