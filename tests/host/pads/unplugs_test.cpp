// "--virtual-unplug" schedules: which values are taken and the steps they give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/host/virtual_pads.h"

namespace {

// A range must end after it starts, and pads run from 1 to 12. One pad's ranges may touch and come
// in either order, but may not overlap, while different pads may be out together.
TEST(ParseUnplugs, accepts_and_rejects) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"", true},
        {"1:10-20", true},
        {"12:0-1", true},
        {"1:10-20,1:20-30", true}, // ranges that touch
        {"1:20-30,1:10-20", true},
        {"1:5-9,2:6-8", true},
        {"1:0-18446744073709551615", true},
        {"1:20-10", false},
        {"1:10-10", false},
        {"0:1-2", false},
        {"13:1-2", false},
        {"1:5-9,1:8-12", false}, // pad 1 out twice at once
        {"1:10-20,", false},
        {",1:10-20", false},
        {"1:10-20,,2:1-2", false},
        {"1:1-2x", false},
        {"1:1-", false},
        {"1:1", false},
        {"1-2", false},
        {"+1:1-2", false},
        {"1:-1-2", false},
        {" 1:1-2", false},
        {"1: 1-2", false},
        {"1:1-18446744073709551616", false}, // past 64 bits
        {"18446744073709551617:1-2", false},
        {"99999999999999999999999:1-2", false},
    };
    for (const Case& c : cases) {
        // The vector already holds a step, so the verdict must not depend on starting empty.
        std::vector<PlugStep> steps{{1, 1, true}};
        EXPECT_EQ(parse_unplugs(c.text, steps), c.ok) << '"' << c.text << '"';
    }
}

TEST(ParseUnplugs, steps_in_vblank_order_with_plugs_first) {
    std::vector<PlugStep> steps;
    ASSERT_TRUE(parse_unplugs("1:20-30,2:5-20,1:10-20", steps));
    // Pads count from 1 in the text and from 0 here. At VBlank 20 pad 1 ends 10-20 and begins
    // 20-30: were the unplug sorted first, the plug would cancel it at once.
    struct Want {
        u64 vblank;
        i32 pad;
        bool plug;
    } want[] = {{5, 1, false}, {10, 0, false}, {20, 1, true}, {20, 0, true}, {20, 0, false}, {30, 0, true}};
    // Stops here on a wrong count, so the loop cannot index past want.
    ASSERT_EQ(steps.size(), std::size(want));
    for (size_t i = 0; i < steps.size(); i++) {
        EXPECT_EQ(steps[i].vblank, want[i].vblank) << i;
        EXPECT_EQ(steps[i].pad, want[i].pad) << i;
        EXPECT_EQ(steps[i].plug, want[i].plug) << i;
    }
    // The six earlier steps are still in the vector, and an empty schedule has to clear them.
    ASSERT_TRUE(parse_unplugs("", steps));
    EXPECT_TRUE(steps.empty());
}

} // namespace
