// A class that publishes an inherited property again keeps the rule for when it is stored
// unless it gives one of its own.
#include "StreamingFixture.h"

#include <gtest/gtest.h>

namespace {
class TFxRestatedControl : public TFxControl {
    ORVO_CLASS(TFxRestatedControl, TFxControl)
public:
    using TFxControl::TFxControl;
};
} // namespace

ORVO_IMPLEMENT_CLASS(TFxRestatedControl, TFxControl)
ORVO_PUBLISHED(TFxRestatedControl) {
    // Never stored in the parent; said again without a rule.
    P.Property("Hidden", &TFxControl::Hidden);
    // Always stored in the parent; said again with a rule of its own.
    P.Property("Caption", &TFxControl::Caption).Stored([](TFxRestatedControl* C) {
        return C->Caption != QStringLiteral("auto");
    });
}

TEST(TypInfoRestated, KeepsTheInheritedStoredRuleUnlessItGivesItsOwn) {
    TFxControl parent(nullptr);
    TFxRestatedControl restated(nullptr);
    for (TFxControl* c : {&parent, static_cast<TFxControl*>(&restated)}) {
        c->Hidden = QStringLiteral("x");
        c->Caption = QStringLiteral("auto");
    }
    EXPECT_FALSE(IsStoredProp(&parent, "Hidden"));
    EXPECT_FALSE(IsStoredProp(&restated, "Hidden"));
    EXPECT_TRUE(IsStoredProp(&parent, "Caption"));
    EXPECT_FALSE(IsStoredProp(&restated, "Caption"));
    restated.Caption = QStringLiteral("set");
    EXPECT_TRUE(IsStoredProp(&restated, "Caption"));
}
