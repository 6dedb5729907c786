// The stage 3 scenery object: its set-up by spawn word and depth, the wait
// for y above 0, the exit test and the carry by its layer entry before the
// tail jump to the flat or the perspective draw.
#include "tests/recompiled/arcade/arcade_2/overlay_fixture.h"

namespace {
using namespace arcade_2_test;

constexpr u32 kSlot = slot_at(40);
constexpr u32 kPlace = 0x06027428, kLink = 0x060136A4, kOffScreen = 0x06014634;
constexpr u32 kPerspective = 0x0600DBAE, kFlat = 0x0600ECAA;
// Layer entry 3; the entries are 0x140 bytes apart.
constexpr u32 kEntry = 0x060C1BB4 + 3 * 0x140;

class Scenery : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        record<kPlace, kLink, kOffScreen, kPerspective, kFlat>();
        put8(kSlot, 1);
        put32(kSlot + 0xA0, kEntry);
    }
    void call() { handler(p_arcade_2::f_060E0464, kSlot); }
};

TEST_F(Scenery, set_up_picks_variant_pattern_and_colour_and_draws_nothing) {
    // Spawn word 4 takes the flat variant whatever the depth, and 0xFFFF counts as -1 and so stays
    // with the perspective one. There the depth picks the pattern: 1 above -768.0, 2 from -768.0
    // down to just above -1024.0, and 3 from -1024.0 on. The flat variant alone writes the word at
    // +0x62, and the others must leave 0xAAAA in place.
    struct Case {
        const char* what;
        u32 spawn, z, pattern, colour, word98;
    } cases[] = {
        {"flat: spawn word 4", 4, 0xFF000000, 4, 0x24F0, 0x0100},
        {"perspective: spawn word 3, near", 3, 0xFD000001, 1, 0x24E0, 0xAAAA},
        {"exactly -768.0 is the middle band", 0, 0xFD000000, 2, 0x24F0, 0xAAAA},
        {"just above -1024.0", 0xFFFF, 0xFC000001, 2, 0x24F0, 0xAAAA},
        {"exactly -1024.0 is the far band", 1, 0xFC000000, 3, 0x24F0, 0xAAAA},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        put16(kSlot + 0x70, k.spawn);
        // The depth arrives in the y field and set-up moves it to z at +0x3C, as checked below.
        put32(kSlot + 0x38, k.z); // the spawner's depth
        put16(kSlot + 0x62, 0xAAAA);
        // A leftover value, so that the 0 expected later proves a write.
        put16(kSlot + 0x7A, 0x5555);
        call();
        EXPECT_EQ(order(), (std::vector<u32>{kPlace, kLink}));
        EXPECT_EQ(g_calls[0], (Call{kPlace, kSlot + 0x10, 0x0100, g_calls[0].r6, g_calls[0].r7}));
        EXPECT_EQ(g_calls[1], (Call{kLink, kSlot, 4, g_calls[1].r6, g_calls[1].r7}));
        EXPECT_EQ(get32(kSlot + 0x3C), k.z);
        EXPECT_EQ(get16(kSlot + 0x14), k.pattern);
        EXPECT_EQ(get16(kSlot + 0x18), k.colour);
        EXPECT_EQ(get16(kSlot + 0x62), k.word98);
        EXPECT_EQ(get8(kSlot + 0x10), 0x80u);
        EXPECT_EQ(get16(kSlot + 0x16), 0x80u);
        EXPECT_EQ(get32(kSlot + 0x6C), 0x060EDAC8u);
        EXPECT_EQ(get16(kSlot + 0x7A), 0u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        TearDown();
    }
}

TEST_F(Scenery, frames_wait_for_y_above_zero_then_test_the_exit_before_carrying) {
    // Phase 1 does not test the exit, not even in the frame that moves on to phase 2. The move is
    // decided before the carry: y 1 passes although the carry then takes it below 0. In phase 2 an
    // answer of -1 frees the slot, while 1 does not.
    struct Case {
        const char* what;
        u32 phase, y, spawn, off;
        std::vector<u32> calls;
        u32 phase_after, kind;
        bool carried;
    } cases[] = {
        {"phase 1, y 0 stays", 1, 0, 0, 0, {kPerspective}, 1, 1, true},
        {"phase 1, y above 0 moves on", 1, 1, 0, 0, {kPerspective}, 2, 1, true},
        {"phase 2 in view, flat", 2, 0x100, 5, 0, {kOffScreen, kFlat}, 2, 1, true},
        {"phase 2 out of view is freed unmoved", 2, 0x100, 0, 0xFFFFFFFF, {kOffScreen}, 2, 0, false},
        {"phase 2, a result of 1 is not out", 2, 0x100, 0, 1, {kOffScreen, kPerspective}, 2, 1, true},
        {"phase 9 only carries and draws", 9, 0x100, 0, 0, {kPerspective}, 9, 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        put8(kSlot + 2, k.phase);
        put32(kSlot + 0x38, k.y);
        put16(kSlot + 0x70, k.spawn);
        // The carry multiplies the two layer values: 0x20000 x 0x180 >> 16 is 0x300, which is
        // subtracted from y.
        put32(kEntry + 0x34, 0x00020000);  // 2.0
        put32(kEntry + 0x54, 0x00018000); // >> 8 = 0x180 (1/256 x 1.5)
        g_answers[kOffScreen] = k.off;
        call();
        EXPECT_EQ(order(), k.calls);
        EXPECT_EQ(get8(kSlot + 2), k.phase_after);
        EXPECT_EQ(get8(kSlot), k.kind);
        // 2.0 x (0x180 / 65536) = 0x300.
        EXPECT_EQ(get32(kSlot + 0x38), k.carried ? k.y - 0x300 : k.y);
        const Call& last = g_calls.back();
        // The last call is the draw, which takes the drawing fields at +0x10; in the freed case it
        // is the exit test, which is skipped here.
        if (last.at != kOffScreen) { EXPECT_EQ(last.r4, kSlot + 0x10); }
        TearDown();
    }
}

} // namespace
