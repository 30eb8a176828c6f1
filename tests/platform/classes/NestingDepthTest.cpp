#include "StreamingFixture.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Streams.h"
#include "platform/classes/Writer.h"
#include "tests/platform/classes/RegisteredForTest.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <vector>

// A collection item holding a collection of its own kind, so that collections nest.
class TNestItem : public TCollectionItem {
    ORVO_CLASS(TNestItem, TCollectionItem)
public:
    explicit TNestItem(TCollection* C) : TCollectionItem(C) {}
    TCollection* Items() { return items_.get(); }

private:
    std::unique_ptr<TCollection> items_ = std::make_unique<TCollection>(TNestItem::StaticClass());
};

class TNestHolder : public TComponent {
    ORVO_CLASS(TNestHolder, TComponent)
public:
    using TComponent::TComponent;
    TCollection* Items() { return items_.get(); }

private:
    std::unique_ptr<TCollection> items_ = std::make_unique<TCollection>(TNestItem::StaticClass());
};

ORVO_IMPLEMENT_CLASS(TNestItem, TCollectionItem)
ORVO_IMPLEMENT_CLASS(TNestHolder, TComponent)

namespace {

ORVO_PUBLISHED(TNestItem) {
    P.Property("Items", &TNestItem::Items);
}
ORVO_PUBLISHED(TNestHolder) {
    P.Property("Items", &TNestHolder::Items);
}

enum TNesting { nComponents, nCollections, nLists };

// A binary component stream nesting Depth levels below its root: child components, items
// of collections in items, or lists in lists.
QByteArray NestedBinary(TNesting Kind, int Depth) {
    TMemoryStream m;
    {
        TWriter w(&m, 4096);
        w.WriteSignature();
        w.WritePrefix({}, 0);
        w.WriteStr(Kind == nCollections ? QStringLiteral("TNestHolder") : QStringLiteral("TFxControl"));
        w.WriteStr(QStringLiteral("Root"));
        switch (Kind) {
        case nComponents:
            w.WriteListEnd();
            for (int i = 0; i < Depth; ++i) {
                w.WritePrefix({}, 0);
                w.WriteStr(QStringLiteral("TFxControl"));
                w.WriteStr(QStringLiteral("C%1").arg(i));
                w.WriteListEnd();
            }
            for (int i = 0; i < Depth; ++i)
                w.WriteListEnd();
            break;
        case nCollections:
            for (int i = 0; i < Depth; ++i) {
                w.WriteStr(QStringLiteral("Items"));
                w.WriteValue(vaCollection);
                w.WriteListBegin();
            }
            for (int i = 0; i < Depth; ++i) {
                w.WriteListEnd(); // the item's properties
                w.WriteListEnd(); // the collection
            }
            w.WriteListEnd();
            break;
        case nLists:
            w.WriteStr(QStringLiteral("Items.Strings"));
            for (int i = 0; i < Depth; ++i)
                w.WriteListBegin();
            for (int i = 0; i < Depth; ++i)
                w.WriteListEnd();
            w.WriteListEnd();
            break;
        }
        w.WriteListEnd();
        w.FlushBuffer();
    }
    QByteArray bytes(int(m.Size()), Qt::Uninitialized);
    m.SetPosition(0);
    m.ReadBuffer(bytes.data(), int(bytes.size()));
    return bytes;
}

// The three ways a stream is read: into components, to text, and (from that text) back.
enum TWay { wRead, wToText, wToBinary };

// Reads or converts Binary the given way; the error's message, "" when it went through.
String ReadNested(TWay Way, const QByteArray& Binary) {
    try {
        TMemoryStream in, out;
        in.WriteBuffer(Binary.constData(), int(Binary.size()));
        in.SetPosition(0);
        switch (Way) {
        case wRead: {
            TReader reader(&in, 4096);
            // A list where strings belong is skipped, so that only the nesting counts.
            reader.OnError = TReaderError([](TReader*, const String&, bool& Handled) { Handled = true; });
            std::unique_ptr<TComponent> root(reader.ReadRootComponent(nullptr));
            break;
        }
        case wToText:
            ObjectBinaryToText(&in, &out);
            break;
        case wToBinary: {
            // The text of the same nesting, made level by level (the binary-to-text
            // conversion itself refuses deep input).
            ObjectBinaryToText(&in, &out);
            out.SetPosition(0);
            TMemoryStream back;
            ObjectTextToBinary(&out, &back);
            break;
        }
        }
    } catch (const Exception& e) {
        return e.Message;
    }
    return String();
}

// Runs Fn on a thread of its own with a stack of Bytes, as std::thread gives by default.
void OnThread(std::size_t Bytes, const std::function<void()>& Fn) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, Bytes);
    pthread_t thread;
    auto call = [](void* f) -> void* {
        (*static_cast<const std::function<void()>*>(f))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, call, const_cast<std::function<void()>*>(&Fn)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// Every reader and converter of component streams takes nesting up to its bound, and past
// it refuses with a message instead of running out of stack: on the main thread and on a
// thread of 8 MB.
TEST(NestingDepth, DeepStreamsAreReadUpToTheBoundAndRefusedPastIt) {
    RegisterFixture();
    const TRegisteredForTest registered{TNestHolder::StaticClass(), TNestItem::StaticClass()};
    struct Case {
        TNesting kind;
        const char* name;
    };
    const Case kinds[] = {{nComponents, "components"}, {nCollections, "collections"}, {nLists, "lists"}};
    const struct {
        TWay way;
        const char* name;
    } ways[] = {{wRead, "read"}, {wToText, "to text"}, {wToBinary, "to text and back"}};
    for (const Case& k : kinds)
        for (const auto& w : ways)
            for (const bool thread : {false, true}) {
                SCOPED_TRACE(testing::Message() << k.name << ", " << w.name << (thread ? ", thread" : ""));
                auto check = [&] {
                    EXPECT_EQ(ReadNested(w.way, NestedBinary(k.kind, 255)).toStdString(), "");
                    // Deeper streams stop at the first conversion (the text is tested below);
                    // 20,000 levels overflowed the stack of a thread without the bound.
                    if (w.way == wToBinary) return;
                    for (int depth : {300, 20000}) {
                        const String message = ReadNested(w.way, NestedBinary(k.kind, depth));
                        EXPECT_TRUE(message.contains(QStringLiteral("nested deeper than 256 levels")))
                            << depth << ": " << message.toStdString();
                    }
                };
                if (thread)
                    OnThread(8 << 20, check);
                else
                    check();
            }
}

// The text form is bounded as it is read: a text of 20,000 nested objects, lists or
// collections is refused with the line where it goes too deep.
TEST(NestingDepth, DeepTextIsRefusedWithTheLine) {
    struct Case {
        const char* name;
        QByteArray open, close;
    };
    const Case cases[] = {
        {"objects", "object A: TFxControl\r\n", "end\r\n"},
        {"lists", "(\r\n", ")\r\n"},
        {"collections", "<\r\nitem\r\nX = ", "end>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool object = c.open.startsWith("object");
        QByteArray text = object ? QByteArray() : QByteArray("object A: TFxControl\r\nX = ");
        text += c.open.repeated(20000);
        if (!object) text += "1\r\n";
        text += c.close.repeated(20000);
        if (!object) text += "end\r\n";
        TMemoryStream in, out;
        in.WriteBuffer(text.constData(), int(text.size()));
        in.SetPosition(0);
        try {
            ObjectTextToBinary(&in, &out);
            ADD_FAILURE() << "taken";
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Nested deeper than 256 levels on line ")))
                << e.Message.toStdString();
        }
    }
}

} // namespace
