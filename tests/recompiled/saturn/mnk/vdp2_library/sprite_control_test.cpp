// Sprite control and sprite shadow: the bits each argument reaches, the
// spill of out-of-range bytes, and the marking before every word change.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

class SpriteControl : public Vdp2Test {};

TEST_F(SpriteControl, type_colour_mode_and_window_reach_their_bits) {
    struct Case {
        u16 before;
        u32 type, colour_mode, window;
        u32 after;
    };
    const Case cases[] = {
        {0xFFFF, 3, 0, 0, 0xFFC3},
        {0x0000, 1, 1, 1, 0x0031},
        {0x0000, 0x103, 0x100, 0, 0x0003},
        // Bits 4 and 5 of a wide type are rewritten, bits 6 and 7 stay.
        {0x0000, 0xF3, 0, 0, 0x00C3},
        // Colour mode 2 sets bit 6 and leaves bit 5 clear.
        {0x0000, 0, 2, 0, 0x0040},
        // Window 2 sets bit 5 after the colour-mode step.
        {0x0000, 0, 0, 2, 0x0020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        put16(kSpctlImage, c.before);
        put_bytes(kVdp2ChangedGroups, {0x04});
        ctx.r[4] = c.type;
        ctx.r[5] = c.colour_mode;
        ctx.r[6] = c.window;
        ctx.r[14] = 0x1234;
        run(f_0605E6F0);
        EXPECT_EQ(get16(kSpctlImage), c.after);
        EXPECT_EQ(get8(kVdp2ChangedGroups), 0x84u);
        EXPECT_EQ(ctx.r[14], 0x1234u);
    }
}

TEST_F(SpriteControl, shadow_replaces_the_selection) {
    struct Case {
        u16 before;
        u32 mask, after;
    };
    const Case cases[] = {
        {0xFFFF, 0, 0xFEC0},          {0x0000, 0x40, 0x0100},       {0x0000, 0x2, 0x0101},
        {0x0000, 0x80, 0x0102},       {0x0000, 0x5, 0x0111},        {0x0000, 0x80000, 0x0120},
        {0x0000, 0xFFFFFFFF, 0x013F}, {0xFEC0, 0xFFFFFFFF, 0xFFFF}, {0x003F, 0x10, 0x0104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        put16(kSdctlImage, c.before);
        put_bytes(kVdp2ChangedGroups, {0x00});
        ctx.r[4] = c.mask;
        run(f_0605E598);
        EXPECT_EQ(get16(kSdctlImage), c.after);
        EXPECT_EQ(get8(kVdp2ChangedGroups), 0x80u);
    }
}

TEST_F(SpriteControl, shadow_marks_before_each_of_its_writes) {
    struct Case {
        u32 mask;
        size_t writes;
    };
    // Seven clears, then the transparent-shadow bit and one per tested bit.
    const Case cases[] = {{0, 7}, {0x40, 8}, {0x6, 10}, {0xFFFFFFFF, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        g_stores.clear();
        watch(kSpctlImage, 0x41);
        ctx.r[4] = c.mask;
        run(f_0605E598);
        ASSERT_EQ(g_stores.size(), 2 * c.writes);
        for (size_t i = 0; i < g_stores.size(); i += 2) {
            EXPECT_EQ(g_stores[i].address, kVdp2ChangedGroups);
            EXPECT_EQ(g_stores[i + 1].address, kSdctlImage);
        }
    }
}

} // namespace
