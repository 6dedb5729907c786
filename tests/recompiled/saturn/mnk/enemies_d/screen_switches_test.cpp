// Scroll-screen switches in the register image and the motion reset by keep mask.
#include "tests/recompiled/saturn/mnk/enemies_d/kit_fixture.h"

namespace kit_d_test {
namespace {

// Runs the two screen-switch routines over a register image halfword and the motion reset over a
// slot, checking exact memory and register results. Each case writes its own starting values
// before the call, so cases don't depend on one another. The table rows hold the mask together
// with the outcome it must give.
class ScreenSwitchTest : public KitTest {};

TEST_F(ScreenSwitchTest, only_the_six_screen_bits_change_and_the_image_is_always_dirty) {
    struct Case {
        // Bits outside 0x3F are dropped from the mask: 0xFFFFFFC4 switches on only 0x0004, and
        // 0x40 leaves 0x1234 as it was.
        bool on;
        u32 mask, before, after;
    } const cases[] = {
        {true, 0xFF, 0x0100, 0x013F},  {false, 63, 0x1F3F, 0x1F00}, {true, 0x40, 0x1234, 0x1234},
        {false, 0, 0x1234, 0x1234},    {true, 9, 0x8002, 0x800B},   {false, 31, 0xFFFF, 0xFFE0},
        {true, 0xFFFFFFC4, 0, 0x0004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.on << " " << std::hex << c.mask << " " << c.before);
        put16(kBgonImage, c.before);
        // Starting from 2 rather than 0 shows that the flag is overwritten with 1, even when the
        // mask changes no image bit.
        put16(kVdp2Dirty, 2);
        call(c.on ? f_06044304 : f_06044318, c.mask);
        EXPECT_EQ(get16(kBgonImage), c.after);
        EXPECT_EQ(get16(kVdp2Dirty), 1u);
    }
}

TEST_F(ScreenSwitchTest, keep_mask_bits_keep_their_groups) {
    const u32 groups[3][3] = {{64, 68, 72}, {76, 80, 84}, {0xA4, 0xA8, 0xAC}};
    const u32 steps[3] = {0xB0, 0xB4, 0xB8};
    // Bit 0 keeps the velocity, bit 4 the second group and bit 8 the extra group. 0xFEEE has every
    // other low bit set and still keeps nothing, and 0x00010000 shows that the high half is
    // ignored.
    struct Case {
        u32 mask;
        bool velocity, second, extra; // kept
    } const cases[] = {
        {0, false, false, false},          {16, false, true, false},       {0x0111, true, true, true},
        {0x00010000, false, false, false}, {0x0100, false, false, true},   {0x0001, true, false, false},
        {0xFEEE, false, false, false},     {0xFFFFFFFF, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mask);
        for (u32 g = 0; g < 3; g++)
            for (u32 i = 0; i < 3; i++)
                put32(kSlot + groups[g][i], 0x1000 + 16 * g + i);
        for (u32 i = 0; i < 3; i++)
            put32(kSlot + steps[i], 0x2000 + i);
        // This word lies just below the first group and must survive every mask.
        put32(kSlot + 52, 0x5555);
        call(f_0604432E, kSlot, c.mask);
        const bool kept[3] = {c.velocity, c.second, c.extra};
        for (u32 g = 0; g < 3; g++)
            for (u32 i = 0; i < 3; i++)
                EXPECT_EQ(get32(kSlot + groups[g][i]), kept[g] ? 0x1000 + 16 * g + i : 0) << g << " " << i;
        for (u32 i = 0; i < 3; i++)
            EXPECT_EQ(get32(kSlot + steps[i]), c.extra ? 0x2000 + i : 0) << i;
        EXPECT_EQ(get32(kSlot + 52), 0x5555u);
        EXPECT_EQ(ctx.r[6], exts16(c.mask));
        EXPECT_EQ(ctx.r[7], 0u);
        EXPECT_EQ(ctx.r[4], kSlot);
        if (!c.extra) { EXPECT_EQ(ctx.r[5], 0u); }
    }
}

} // namespace
} // namespace kit_d_test
