// The wait of the device and acceptance tests' virtual clock for the simulated boxes: it returns
// only once the boxes are quiet, however many times it finds them busy, and never before.
#include "tests/support/QuietBoxes.h"

#include <gtest/gtest.h>

namespace {

// Boxes quiet at once, or busy for one ask, a few or many: the wait returns having asked until
// they were quiet, and not once more.
TEST(QuietBoxesWait, ReturnsOnlyOnceTheBoxesAreQuiet) {
    for (const int busyAsks : {0, 1, 5, 200}) {
        SCOPED_TRACE(busyAsks);
        int asks = 0;
        TQuietBoxes boxes([&] { return ++asks > busyAsks; });
        boxes.Wait();
        EXPECT_EQ(asks, busyAsks + 1);
    }
}

} // namespace
