// An editor's pointer moved from one object to another (a page shown for another series, a
// dialog given another pen): the object it left may then be freed without the editor hearing
// of it, and the pointer still answers the object it holds now.
#include "chart/editor/EditedObject.h"
#include "platform/classes/Component.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/Persistent.h"

#include <gtest/gtest.h>

#include <functional>

TEST(EditedObjectMove, TheObjectLeftGoesUnheard) {
    struct Case {
        const char* name;
        // Makes an object of the kind the case watches.
        std::function<TObject*()> make;
        // Whether the pointer moves to another object (else it is cleared).
        bool toAnother;
    };
    const Case cases[] = {
        {"a component moved to another", [] { return new TComponent(nullptr); }, true},
        {"a component cleared", [] { return new TComponent(nullptr); }, false},
        {"a plain object moved to another", [] { return new TPersistent; }, true},
        {"a plain object cleared", [] { return new TPersistent; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TObject* left = c.make();
        TObject* now = c.toAnother ? c.make() : nullptr;
        TEditedObject<TObject> edited(left);
        int freed = 0;
        edited.OnFree() = TNotifyEvent([&](TObject*) { ++freed; });
        edited = now;
        FreeObject(left);
        EXPECT_EQ(freed, 0);
        EXPECT_EQ(edited.Get(), now);
        if (!now) continue;
        // The object it holds now is still heard of when it goes.
        FreeObject(now);
        EXPECT_EQ(freed, 1);
        EXPECT_EQ(edited.Get(), nullptr);
    }
}
