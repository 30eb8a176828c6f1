// The watch over objects held across a call that may free them: components through their free
// notification, any other object through its destructor.
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/Component.h"
#include "platform/classes/Persistent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// A freed object, told apart by kind: a plain object or a component.
TObject* Make(bool Component) {
    if (Component) return new TComponent(nullptr);
    return new TPersistent;
}
} // namespace

TEST(ComponentWatch, EveryWatchOfAFreedObjectIsToldOnceAndAsksNoMore) {
    for (bool component : {false, true}) {
        SCOPED_TRACE(component ? "component" : "plain object");
        TObject* freed = Make(component);
        TObject* kept = Make(component);
        TComponentWatch first{freed, kept};
        TComponentWatch second{freed};
        std::vector<TObject*> toldFirst, toldSecond;
        first.OnFree = TNotifyEvent([&](TObject* o) { toldFirst.push_back(o); });
        second.OnFree = TNotifyEvent([&](TObject* o) { toldSecond.push_back(o); });
        EXPECT_TRUE(first.Alive(freed));
        EXPECT_EQ(first.Live(kept), kept);
        FreeObject(freed);
        EXPECT_EQ(toldFirst, std::vector<TObject*>{freed});
        EXPECT_EQ(toldSecond, std::vector<TObject*>{freed});
        EXPECT_FALSE(first.Alive(freed));
        EXPECT_FALSE(second.Alive(freed));
        EXPECT_EQ(first.Live(freed), nullptr);
        EXPECT_TRUE(first.Alive(kept));
        EXPECT_FALSE(second.Alive(kept)); // never watched there
        delete kept;
        EXPECT_EQ(toldFirst.size(), 2u);
    }
}

TEST(ComponentWatch, ForgottenObjectsAndObjectsOutlivingTheWatchAreNotTold) {
    for (bool component : {false, true}) {
        SCOPED_TRACE(component ? "component" : "plain object");
        std::unique_ptr<TObject> forgotten(Make(component));
        std::unique_ptr<TObject> outliving(Make(component));
        int told = 0;
        {
            TComponentWatch watch{forgotten.get()};
            watch.OnFree = TNotifyEvent([&](TObject*) { ++told; });
            watch.Forget(forgotten.get());
            EXPECT_FALSE(watch.Alive(forgotten.get()));
            forgotten.reset();
            TComponentWatch gone{outliving.get()};
            gone.OnFree = TNotifyEvent([&](TObject*) { ++told; });
        }
        outliving.reset();
        EXPECT_EQ(told, 0);
    }
}

// A watch's handler may free another watch of the same object: that one is not told.
TEST(ComponentWatch, AHandlerMayFreeAnotherWatchOfTheSameObject) {
    auto* pen = new TPersistent;
    auto* first = new TComponentWatch{pen};
    auto* second = new TComponentWatch{pen};
    int told = 0;
    first->OnFree = TNotifyEvent([&](TObject*) {
        ++told;
        delete second;
        second = nullptr;
    });
    second->OnFree = TNotifyEvent([&](TObject*) {
        ++told;
        delete first;
        first = nullptr;
    });
    delete pen;
    EXPECT_EQ(told, 1);
    delete first;
    delete second;
}
