// The colour RAM mode in the RAMCTL image: set with the request for the
// commit, and read back before any commit has run.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

// Runs the mode setter (f_060599FA) and the getter (f_06059F10) on the RAMCTL image. The setter
// changes the image and raises the request word but sends nothing itself, while the getter reads
// the same image, so a new mode is visible before a commit.
constexpr u32 kRamctl = kVdp2RegisterImage + 0x0E;
constexpr u32 kShift = 0x06054022;

// The arithmetic shift right by 12, as the program's shift routine does it.
void shift_right_12(SH2Context& ctx) {
    // T takes the last bit shifted out, bit 11 of the value.
    ctx.t = (ctx.r[0] >> 11) & 1;
    ctx.r[0] = u32(i32(ctx.r[0]) >> 12);
    rts(ctx);
}

class ColourRamMode : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        stand_in(kShift, shift_right_12);
    }
};

TEST_F(ColourRamMode, rebuilds_the_mode_bits_and_asks_for_the_commit) {
    struct Case {
        u32 mode, image, dirty;
        u32 image_after, dirty_after;
    };
    // Modes 0 to 2 replace the whole top nibble: mode 1 turns 0xB3C5 into 0x13C5, dropping bit 15
    // too. The other values tried leave the word as it was but still raise the request. A request
    // already at 1 or 2 keeps its value.
    const Case cases[] = {
        {1, 0xB3C5, 0, 0x13C5, 1}, {0, 0xB3C5, 0, 0x03C5, 1},          {2, 0xB3C5, 0, 0x23C5, 1},
        {3, 0xB3C5, 0, 0xB3C5, 1}, {0xFFFFFFFF, 0xB3C5, 0, 0xB3C5, 1}, {0x101, 0xB3C5, 0, 0xB3C5, 1},
        {1, 0x0000, 2, 0x1000, 2}, {1, 0x0000, 1, 0x1000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        put16(kRamctl, c.image);
        put16(kVdp2Dirty, c.dirty);
        ctx.r[4] = c.mode;
        run(f_060599FA);
        EXPECT_EQ(get16(kRamctl), c.image_after);
        EXPECT_EQ(get16(kVdp2Dirty), c.dirty_after);
        EXPECT_TRUE(g_stores.empty());
    }
}

TEST_F(ColourRamMode, reads_the_mode_from_the_image) {
    struct Case {
        u32 image, mode;
    };
    // Bits 14 and 15 must not leak into the answer: 0xF000 gives 3 and 0x9000 gives 1. Images
    // 0x2FFF and 0x0FFF have bit 11 set, yet T must be 0 at the return.
    for (const Case& c : {Case{0xF000, 3}, Case{0x9000, 1}, Case{0x2FFF, 2}, Case{0x0FFF, 0}}) {
        SCOPED_TRACE(c.image);
        put16(kRamctl, c.image);
        ctx.r[8] = 0x88;
        run(f_06059F10);
        EXPECT_EQ(ctx.r[0], c.mode);
        EXPECT_EQ(ctx.t, 0u);
        EXPECT_EQ(ctx.r[8], 0x88u);
    }
}

TEST_F(ColourRamMode, the_getter_answers_the_new_mode_at_once) {
    put16(kRamctl, 0x2345);
    ctx.r[4] = 1;
    run(f_060599FA);
    run(f_06059F10);
    EXPECT_EQ(ctx.r[0], 1u);
}

} // namespace
