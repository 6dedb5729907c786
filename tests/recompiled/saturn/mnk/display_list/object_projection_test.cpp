// The object projection: camera-relative x and y over the depth, the
// reciprocal truncated first, only the low 16 bits kept, nothing tested.
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/display_list/draw_fixture.h"

namespace {
using namespace draw_test;

class ObjectProjection : public DrawTest {};

TEST_F(ObjectProjection, screen_words_are_256_times_the_offset_over_the_depth) {
    struct Case {
        const char* name;
        u32 x, y, depth;
        u16 sx, sy;
    } cases[] = {
        {"at the camera's x and y", fx(3), fx(-5), fx(77), 0, 0},
        {"10 at 256", fx(13), fx(-5), fx(256), 10, 0},
        {"-10 at 256", fx(-7), fx(-15), fx(256), u16(-10), u16(-10)},
        {"1 at 16", fx(4), fx(-4), fx(16), 16, 16},
        {"the reciprocal is truncated first", fx(53), fx(-5), fx(100), 127, 0},
        {"only the low 16 bits are kept", fx(3 + 200), fx(-5), fx(1), u16(51200), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kCameraX, fx(3));
        put32(kCameraY, fx(-5));
        put32(kCameraZ, fx(1000));
        put32(kRecord + record::kPositionX, c.x);
        put32(kRecord + record::kPositionY, c.y);
        put32(kRecord + record::kPositionZ, fx(1000) - c.depth);
        ctx.r[4] = kRecord;
        run(f_0600C1F4);
        EXPECT_EQ(get16(kRecord + record::kScreenX), c.sx);
        EXPECT_EQ(get16(kRecord + record::kScreenY), c.sy);
        EXPECT_EQ(ctx.r[0], u32(c.sy));
        // The vector it projected stays below the saved r14 and PR.
        EXPECT_EQ(get32(kStack - 8 - 12), c.x - fx(3));
        EXPECT_EQ(get32(kStack - 8 - 4), c.depth);
    }
}

TEST_F(ObjectProjection, charges_its_blocks_and_polls_before_the_call) {
    set({.combat = 1});
    put32(kCameraZ, fx(100));
    ctx.r[4] = kRecord;
    run(f_0600C1F4);
    // Its two blocks, then the projection's own.
    EXPECT_GT(units(), 38u + 8u);
    set({});
    ctx.poll_budget = kBudget;
    ctx.r[4] = kRecord;
    run(f_0600C1F4);
    EXPECT_EQ(ticks(), 1); // the branch poll before the call, outside combat
}

} // namespace
