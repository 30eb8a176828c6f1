#include "platform/classes/LoadBudget.h"
#include "StreamingFixture.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Streams.h"
#include "tests/platform/classes/RegisteredForTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

// A component that takes its Take property, in MB, from the budget of the load that reads
// it, as a decoder takes a picture's pixels: the bytes are only counted, never allocated.
class TBudgetTaker : public TComponent {
    ORVO_CLASS(TBudgetTaker, TComponent)
public:
    using TComponent::TComponent;
    int Take() const { return take_; }
    void SetTake(int Value) {
        if (!TakeLoadBudget(Value, Int64(1) << 20)) throw EReadError(LoadTooLargeMessage());
        take_ = Value;
    }

private:
    int take_ = 0;
};

// A component whose Loaded fails, as one refused for its size while it fills itself.
class TFailingLoaded : public TComponent {
    ORVO_CLASS(TFailingLoaded, TComponent)
public:
    using TComponent::TComponent;

protected:
    void Loaded() override {
        TComponent::Loaded();
        throw EReadError(LoadTooLargeMessage());
    }
};

ORVO_IMPLEMENT_CLASS(TBudgetTaker, TComponent)
ORVO_IMPLEMENT_CLASS(TFailingLoaded, TComponent)

namespace {

ORVO_PUBLISHED(TBudgetTaker) {
    P.Property("Take", &TBudgetTaker::Take, &TBudgetTaker::SetTake).Default(0);
}

TEST(LoadBudget, OneBudgetPerLoadSharedByTheScopesInsideIt) {
    // Outside a load nothing is counted.
    EXPECT_TRUE(TakeLoadBudget(INT64_MAX, INT64_MAX));
    EXPECT_EQ(LoadBudgetLeft(), -1);
    {
        const TLoadBudgetScope load(100);
        EXPECT_TRUE(TakeLoadBudget(60));
        {
            // A scope inside a load joins it: its own limit does not hold.
            const TLoadBudgetScope inner(1000);
            EXPECT_TRUE(TakeLoadBudget(10, 3));
            EXPECT_EQ(LoadBudgetLeft(), 10);
        }
        // Another thread runs no load of this one.
        std::thread([] { EXPECT_TRUE(TakeLoadBudget(INT64_MAX)); }).join();
        EXPECT_FALSE(LoadBudgetRefused());
        EXPECT_FALSE(TakeLoadBudget(INT64_MAX, INT64_MAX)) << "a product past 64 bits fits nowhere";
        EXPECT_EQ(LoadBudgetLeft(), 10) << "a refused take takes nothing";
        EXPECT_TRUE(LoadBudgetRefused());
        EXPECT_FALSE(TakeLoadBudget(1)) << "a refused load stays refused";
    }
    EXPECT_FALSE(LoadBudgetRefused());
    EXPECT_TRUE(TakeLoadBudget(INT64_MAX));
    {
        const TLoadBudgetScope next(100);
        EXPECT_TRUE(TakeLoadBudget(100)) << "each load has a budget of its own";
        // What was freed again goes back, never past the limit.
        GiveBackLoadBudget(10, 3);
        EXPECT_EQ(LoadBudgetLeft(), 30);
        EXPECT_TRUE(TakeLoadBudget(30));
        GiveBackLoadBudget(INT64_MAX, INT64_MAX);
        EXPECT_EQ(LoadBudgetLeft(), 100);
        EXPECT_FALSE(TakeLoadBudget(101));
        GiveBackLoadBudget(1);
        EXPECT_FALSE(TakeLoadBudget(1)) << "a refused load stays refused";
    }
    GiveBackLoadBudget(1);
    EXPECT_EQ(LoadBudgetLeft(), -1) << "nothing is given back outside a load";
}

// What the components of one stream take adds up in one budget (the default one, opened by
// the reader), and a load refused for it ends whatever the error hook answers.
TEST(LoadBudget, TheReaderReadsARootWithinOneBudgetThatNoErrorHookSkips) {
    RegisterFixture();
    const TRegisteredForTest registered{TBudgetTaker::StaticClass()};
    struct Case {
        int first, second; // MB
        bool refused;
    };
    // Making the components takes a little of the budget too: 1023 MB leave room for it.
    const Case cases[] = {{400, 400, false}, {600, 600, true}, {1023, 0, false}, {1024, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " MB + " << c.second << " MB");
        const QByteArray text = QStringLiteral("object Form: TFxForm\r\n"
                                               "  object A: TBudgetTaker\r\n    Take = %1\r\n  end\r\n"
                                               "  object B: TBudgetTaker\r\n    Take = %2\r\n  end\r\n"
                                               "end\r\n")
                                    .arg(c.first)
                                    .arg(c.second)
                                    .toUtf8();
        TMemoryStream in, bin;
        in.WriteBuffer(text.constData(), int(text.size()));
        in.SetPosition(0);
        ObjectTextToBinary(&in, &bin);
        bin.SetPosition(0);
        TFxForm form(nullptr);
        TReader reader(&bin, 4096);
        int asked = 0;
        reader.OnError = TReaderError([&](TReader*, const String&, bool& Handled) {
            ++asked;
            Handled = true;
        });
        if (!c.refused) {
            EXPECT_NO_THROW(reader.ReadRootComponent(&form));
            EXPECT_EQ(form.ComponentCount(), 2);
            continue;
        }
        try {
            reader.ReadRootComponent(&form);
            ADD_FAILURE() << "the load was taken";
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Message.contains(QStringLiteral("more than the 1024 MB one load may take")))
                << e.Message.toStdString();
        }
        EXPECT_EQ(asked, 0) << "a refused load is not offered to the error hook";
        EXPECT_EQ(form.FindComponent(QStringLiteral("B")), nullptr);
        EXPECT_FALSE(LoadBudgetRefused()) << "the budget ends with the load";
    }
}

// A Loaded that fails ends the read with its error, and leaves none of the components read
// loading: those after it would otherwise never draw or fill again.
TEST(LoadBudget, AFailingLoadedLeavesNoComponentLoading) {
    RegisterFixture();
    const TRegisteredForTest registered{TBudgetTaker::StaticClass(), TFailingLoaded::StaticClass()};
    const QByteArray text = "object Form: TFxForm\r\n"
                            "  object A: TFailingLoaded\r\n  end\r\n"
                            "  object B: TBudgetTaker\r\n  end\r\n"
                            "end\r\n";
    TMemoryStream in, bin;
    in.WriteBuffer(text.constData(), int(text.size()));
    in.SetPosition(0);
    ObjectTextToBinary(&in, &bin);
    bin.SetPosition(0);
    TFxForm form(nullptr);
    TReader reader(&bin, 4096);
    EXPECT_THROW(reader.ReadRootComponent(&form), EReadError);
    for (const char* name : {"A", "B"}) {
        TComponent* c = form.FindComponent(QString::fromLatin1(name));
        ASSERT_NE(c, nullptr) << name;
        EXPECT_FALSE(c->ComponentState().Contains(csLoading)) << name;
    }
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
}

} // namespace
