// The colour offset reset: which bits and words it clears, what it keeps, and
// the changed mark it leaves for the frame commit.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/display_list/colour_offset.h"
#include "tests/recompiled/saturn/mnk/display_list/quads_fixture.h"

namespace {
using namespace quads_test;
using namespace p_mnk;

class ColourOffset : public QuadsTest {};

TEST_F(ColourOffset, clears_the_screen_bits_and_colours_and_keeps_everything_else) {
    struct Case {
        u16 enable, select, colour;
        u8 changed;
    };
    const Case kCases[] = {
        {0x0000, 0x0000, 0x0000, 0x00}, // already off: written again, still marked
        {0x007F, 0x007F, 0x00FF, 0x00},
        {0xFFFF, 0xFFAA, 0x01F0, 0xFB}, // bits 7-15 and other groups' marks survive
        {0xA555, 0x5A2A, 0xFF00, 0x80},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message()
                     << std::hex << c.enable << " " << c.select << " " << int(c.changed));
        put16(kColourOffsetEnable - 2, 0x1357);
        put16(kColourOffsetEnable, c.enable);
        put16(kColourOffsetEnable + 2, c.select);
        for (u32 o = 4; o <= 14; o += 2)
            put16(kColourOffsetEnable + o, c.colour);
        put16(kColourOffsetEnable + 16, 0x2468);
        put_bytes(kVdp2ChangedGroups, {c.changed});
        ctx.t = 1;
        ctx.macl = 0x12345678;
        run(f_06010F38);
        EXPECT_EQ(get16(kColourOffsetEnable), c.enable & 0xFF80u);
        EXPECT_EQ(get16(kColourOffsetEnable + 2), c.select & 0xFF80u);
        for (u32 o = 4; o <= 14; o += 2)
            EXPECT_EQ(get16(kColourOffsetEnable + o), 0u) << o;
        EXPECT_EQ(get16(kColourOffsetEnable - 2), 0x1357u);
        EXPECT_EQ(get16(kColourOffsetEnable + 16), 0x2468u);
        EXPECT_EQ(get8(kVdp2ChangedGroups), c.changed | 4u);
        EXPECT_EQ(ctx.r[0], exts8(c.changed | 4u));
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ctx.macl, 0x12345678u);
    }
}

TEST_F(ColourOffset, leaves_its_registers_as_the_callers_see_them) {
    run(f_06010F38);
    const u32 want[8] = {0x04, 0xFFEF, 0xFFF7, 0xFFDF, kColourOffsetEnable, kVdp2ChangedGroups, 0, 0xFFBF};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(ctx.r[i], want[i]) << "r" << i;
}

// A frame commit between writes sees the mark set before each write, so it
// never clears the mark of a write that is yet to come.
TEST_F(ColourOffset, marks_the_group_changed_before_every_write) {
    struct Watch {
        static void on_store(u32 address, u32, int, const void*) {
            if (address >= kColourOffsetEnable && address < kColourOffsetEnable + 16) {
                EXPECT_EQ(get8(kVdp2ChangedGroups) & 4u, 4u) << std::hex << address;
                put_bytes(kVdp2ChangedGroups, {0}); // what a commit would do
                writes()++;
            }
        }
        static int& writes() {
            static int n = 0;
            return n;
        }
    };
    Watch::writes() = 0;
    sh2_set_watch(kColourOffsetEnable, 16);
    g_sh2_watch_report = Watch::on_store;
    run(f_06010F38);
    EXPECT_EQ(Watch::writes(), 20);
    EXPECT_EQ(get8(kVdp2ChangedGroups), 4u);
}

} // namespace
