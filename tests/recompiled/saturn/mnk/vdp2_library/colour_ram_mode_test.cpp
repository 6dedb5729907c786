// The colour RAM mode setter and query on the RAMCTL image.
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

// Exercises the setter at f_0605D1A2 and the query at f_0605D6B4, which share the RAMCTL image.
// The setter keeps the low twelve bits and puts the mode above them, then raises the pending word
// if that was 0; the query only extracts the two mode bits. Registers and the T flag left on
// return are compared along with memory.
class ColourRamMode : public Vdp2Test {};

TEST_F(ColourRamMode, setter_rebuilds_the_mode_bits_and_raises_the_pending_word) {
    struct Case {
        const char* name;
        u32 mode;
        u16 image, dirty;
        u16 image_after, dirty_after;
        u32 r0, r2, r3, t;
    };
    // For modes 0 to 2 the result is the image's low twelve bits with the mode shifted up by 12,
    // so 0x8300 with mode 1 gives 0x1300. The whole long word is tested: 0x101 is refused although
    // its low byte is 1. A refused mode leaves the image alone but still raises the pending word,
    // and r0 then holds the mode, not the image.
    const Case cases[] = {
        {"mode 0 clears CRKTE and CRMD", 0, 0xB3FF, 0, 0x03FF, 1, 0x03FF, 1, 0, 1},
        {"mode 1", 1, 0x8300, 0, 0x1300, 1, 0x1300, 1, 0, 1},
        {"mode 2", 2, 0x1000, 0, 0x2000, 1, 0x2000, 1, 0, 1},
        {"mode 3 is refused", 3, 0x1234, 0, 0x1234, 1, 3, 1, 0, 1},
        {"0x101 is no mode 1", 0x101, 0x1234, 0, 0x1234, 1, 0x101, 1, 0, 1},
        {"-1 is refused", 0xFFFFFFFF, 0x1234, 0, 0x1234, 1, 0xFFFFFFFF, 1, 0, 1},
        {"a pending commit is kept", 1, 0x0000, 2, 0x1000, 2, 0x1000, 0x77, 2, 0},
        {"a negative pending word is kept", 1, 0x0000, 0xFFFF, 0x1000, 0xFFFF, 0x1000, 0x77, 0xFFFFFFFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kRamctlImage, c.image);
        put16(kVdp2Dirty, c.dirty);
        ctx.r[4] = c.mode;
        // r2 takes the 1 that is stored in the pending word. If a commit is already pending no
        // store happens, and this 0x77 has to come through.
        ctx.r[2] = 0x77;
        ctx.r[1] = 0x11;
        ctx.r[7] = 0x17;
        run(f_0605D1A2);
        EXPECT_EQ(get16(kRamctlImage), c.image_after);
        EXPECT_EQ(get16(kVdp2Dirty), c.dirty_after);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[2], c.r2);
        // r3 carries the earlier pending word sign-extended, so 0xFFFF comes back as 0xFFFFFFFF,
        // and T tells whether that word was 0.
        EXPECT_EQ(ctx.r[3], c.r3);
        EXPECT_EQ(ctx.t, c.t);
        EXPECT_EQ(ctx.r[4], kVdp2Dirty);
        EXPECT_EQ(ctx.r[5], c.image & 0x0FFFu);
        EXPECT_EQ(ctx.r[6], kVdp2RegisterImage);
        EXPECT_EQ(ctx.r[1], 0x11u);
        EXPECT_EQ(ctx.r[7], 0x17u);
    }
}

TEST_F(ColourRamMode, setter_writes_the_image_before_the_pending_word) {
    watch(kVdp2Dirty, kRamctlImage + 2 - kVdp2Dirty);
    ctx.r[4] = 1;
    run(f_0605D1A2);
    ASSERT_EQ(g_stores.size(), 2u);
    // The image has to hold the new mode before the pending word announces it; a commit running
    // between the two stores in the other order would find the old mode.
    EXPECT_EQ(g_stores[0], (Store{kRamctlImage, 0x1000, 2}));
    EXPECT_EQ(g_stores[1], (Store{kVdp2Dirty, 1, 2}));
}

TEST_F(ColourRamMode, query_reads_the_mode_back_from_the_image) {
    struct Case {
        u16 image;
        u32 mode;
    };
    // Bits 12 and 13 alone count: 0xF000 reads as 3, and 0x8FFF as 0 although every bit below them
    // is set.
    const Case cases[] = {{0x1234, 1}, {0x3000, 3}, {0xF000, 3}, {0x8FFF, 0}, {0x2000, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        put16(kRamctlImage, c.image);
        for (int i = 4; i <= 7; i++)
            ctx.r[i] = 0x100u * i;
        ctx.t = 1;
        run(f_0605D6B4);
        EXPECT_EQ(ctx.r[0], c.mode);
        EXPECT_EQ(ctx.t, 0u);
        EXPECT_EQ(ctx.r[1], 0x06057DBAu);
        EXPECT_EQ(ctx.r[2], 0x3000u);
        EXPECT_EQ(ctx.r[3], kRamctlImage);
        for (int i = 4; i <= 7; i++)
            EXPECT_EQ(ctx.r[i], 0x100u * i);
        EXPECT_EQ(ctx.pr, kReturn);
        // The return address is pushed just below the stack top and remains in memory after the
        // return.
        EXPECT_EQ(get32(kStack - 4), kReturn);
    }
}

} // namespace
