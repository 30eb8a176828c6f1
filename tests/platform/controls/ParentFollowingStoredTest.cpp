// What a control takes from its parent is not its own setting to store: every registered
// control class, following its parent's font or colour, stores neither, however it publishes
// them; once it has its own, it stores it.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Control.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ParentFollowing, AControlFollowingItsParentStoresNeitherItsFontNorItsColour) {
    struct Following {
        const char* setting;
        const char* follows;
    };
    const Following pairs[] = {{"Font", "ParentFont"}, {"Color", "ParentColor"}};
    int checked = 0;
    for (TClass cls : RegisteredClasses()) {
        if (!cls->InheritsFrom(TControl::StaticClass()) || !cls->CreateComponent) continue;
        const std::unique_ptr<TObject, void (*)(TObject*)> made(cls->CreateComponent(nullptr), FreeObject);
        auto* control = dynamic_cast<TControl*>(made.get());
        if (!control) continue;
        for (const Following& p : pairs) {
            PPropInfo setting = GetPropInfo(control, p.setting);
            PPropInfo follows = GetPropInfo(control, p.follows);
            if (!setting || !follows) continue;
            SCOPED_TRACE(cls->ClassName().toStdString() + "." + p.setting);
            SetOrdProp(control, follows, 1);
            EXPECT_FALSE(IsStoredProp(control, setting));
            SetOrdProp(control, follows, 0);
            EXPECT_TRUE(IsStoredProp(control, setting));
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}
