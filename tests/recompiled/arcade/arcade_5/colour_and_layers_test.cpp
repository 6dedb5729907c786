// The colour-ratio cycle at the overlay's base and the three layer frame
// callbacks: start depths behind the scroll, the scroll tail, layer 1's x
// steps across the counter's wrap and layer 2's ratio countdown to its end.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(40);
constexpr u32 kChanged = 0x060D193C, kCcctl = 0x060D1908, kCcrr = 0x060D1926, kCcrsa = 0x060D191A;
constexpr u32 kPosition = 0x060CA20C, kSpeed = 0x0608DB80;
// The layer entries are 0x140 bytes apart, and the tests use the third.
constexpr u32 kEntry = 0x060C1BB4 + 2 * 0x140, kConfigure = 0x0605B820;

class ColourCycle : public ObjectTest {};

TEST_F(ColourCycle, phase_one_steps_both_ratios_every_eight_frames) {
    // The ratio is bits 3 to 7 of the counter after its step: 7 becomes 8 and gives 8 / 8 = 1,
    // 0x00F8 gives 31, and 256 / 8 = 32 wraps back to 0.
    struct Case {
        u32 counter, after, ratio;
    } cases[] = {{0, 1, 0}, {7, 8, 1}, {255, 256, 0}, {0x00F7, 0x00F8, 31}, {0x7FFF, 0x8000, 0}, {0xFFFF, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        SetUp();
        put8(kSlot + 2, 1);
        put16(kSlot + 0x7A, c.counter);
        // The mask clears bit 9, so the register starts at 0x1034 and the expected 0x1234 shows
        // that the cycle sets the bit and leaves the others alone.
        put16(kCcctl, 0xFDFF & 0x1234);
        put16(kCcrr, 0x1F);
        // The high byte 0xAB must be replaced by the ratio while the low byte 0x77 stays.
        put16(kCcrsa, 0xAB77);
        put8(kChanged, 0x01);
        ctx.r[4] = kSlot;
        run(p_arcade_5::f_060E0000);
        EXPECT_EQ(get16(kSlot + 0x7A), c.after);
        EXPECT_EQ(get16(kCcctl), 0x1234u | 0x0200);
        EXPECT_EQ(get16(kCcrr), c.ratio);
        EXPECT_EQ(get16(kCcrsa), 0x0077u | c.ratio << 8) << "sprite ratio 0 is kept";
        // 0x99 is the old 0x01 with 0x98 added, so flags that were already waiting are not lost.
        EXPECT_EQ(get8(kChanged), 0x99u);
        EXPECT_EQ(ctx.r[0], get16(kCcrsa));
        EXPECT_NE(ctx.r[0], 0xFFFFFFFFu);
        TearDown();
    }
}

TEST_F(ColourCycle, other_phases_answer_their_phase_and_only_phase_zero_writes) {
    // 0x80 and 0xFF check that the phase comes back as an unsigned byte, without sign extension.
    // Phase 0 clears the counter but leaves the phase at 0, so the step to phase 1 is not taken
    // here.
    for (u32 phase : {0u, 2u, 0x80u, 0xFFu}) {
        SCOPED_TRACE(phase);
        SetUp();
        put8(kSlot + 2, phase);
        put16(kSlot + 0x7A, 0x1234);
        ctx.r[4] = kSlot;
        run(p_arcade_5::f_060E0000);
        EXPECT_EQ(ctx.r[0], phase);
        EXPECT_EQ(get16(kSlot + 0x7A), phase == 0 ? 0u : 0x1234u);
        EXPECT_EQ(get8(kChanged), 0u);
        EXPECT_EQ(get8(kSlot + 2), phase);
        TearDown();
    }
}

class Layers : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kConfigure>();
        // The scroll position is 3.0 and the speed 0.5 in 16.16 fixed point, so one call moves the
        // depth by 0x8000.
        put32(kPosition, 0x00030000);
        put32(kSpeed, 0x00008000);
    }
    void call(SH2Fn fn) {
        mark_saved();
        ctx.r[4] = kEntry;
        run(fn);
        expect_saved();
    }
};

TEST_F(Layers, the_first_call_sets_the_start_depth_then_the_tail_moves_it) {
    struct Case {
        SH2Fn fn;
        u32 start;
    } cases[] = {{p_arcade_5::f_060E01C2, 0}, {p_arcade_5::f_060E015A, 0xFFF00000}, {p_arcade_5::f_060E0072, 0xF8000000}};
    for (const Case& c : cases) {
        SetUp();
        put8(kEntry + 0xBD, 0x80);
        // A junk depth, which the first call must overwrite and not add to.
        put32(kEntry + 32, 0x12345678);
        put16(kEntry + 0xC8, 1);
        call(c.fn);
        // For the second case this is 0xFFF00000 - 0x00030000 = 0xFFED0000. The field at + 44 gets
        // the depth before the tail's step and + 32 the depth after it, so on the next call + 44
        // takes over the old + 32.
        const u32 z = c.start - 0x00030000;
        EXPECT_EQ(get32(kEntry + 44), z);
        EXPECT_EQ(get32(kEntry + 32), z + 0x8000);
        EXPECT_EQ(get8(kEntry + 0xBD), 0x81u);
        // The next call only follows the scroll.
        call(c.fn);
        EXPECT_EQ(get32(kEntry + 44), z + 0x8000);
        EXPECT_EQ(get32(kEntry + 32), z + 0x10000);
        EXPECT_EQ(get8(kEntry + 0xBD), 0x81u);
        TearDown();
    }
}

TEST_F(Layers, layer_one_steps_x_on_counts_that_are_multiples_of_five) {
    // From 32765: remainders 0, 1, 2, -3, -2, -1 (past the wrap), then 0 at -32765.
    put8(kEntry + 0xBD, 0x81);
    put16(kEntry + 0xC8, 32765);
    // A step adds 64.0 and keeps x below 1024.0: 0x03FF0000 + 0x00400000 = 0x043F0000 becomes
    // 0x003F0000. The remainder must be a signed one, as an unsigned 32770 would already step on
    // the sixth call.
    put32(kEntry + 24, 0x03FF0000);
    std::vector<u32> xs;
    for (int i = 0; i < 7; i++) {
        call(p_arcade_5::f_060E015A);
        xs.push_back(get32(kEntry + 24));
    }
    EXPECT_EQ(xs, (std::vector<u32>{0x003F0000, 0x003F0000, 0x003F0000, 0x003F0000, 0x003F0000, 0x003F0000,
                                    0x007F0000}));
    EXPECT_EQ(get16(kEntry + 0xC8), 0x8004u);
}

TEST_F(Layers, layer_two_waits_for_its_signal_then_counts_the_ratio_down_and_ends) {
    put8(kEntry + 0xBD, 0x80);
    // The first word stays nonzero while the layer lives, and the loop below waits for it to
    // become 0. The callback's own address at + 0xC0 must be cleared with it.
    put16(kEntry + 0, 0x8000);
    put32(kEntry + 0xC0, 0x060E0072);
    call(p_arcade_5::f_060E0072);
    EXPECT_EQ(get16(kCcrr), 17u);
    EXPECT_EQ(get16(kEntry + 0xCA), 17u);
    EXPECT_EQ(get8(kChanged), 0x08u);
    put16(kEntry + 0xB0, 0x7FFF);
    call(p_arcade_5::f_060E0072);
    EXPECT_EQ(get8(kEntry + 0xBD), 0x81u) << "bit 15 of the signal only";
    put16(kEntry + 0xB0, 0x8000);
    call(p_arcade_5::f_060E0072);
    EXPECT_EQ(get8(kEntry + 0xBD), 0x82u);
    // The countdown: a step whenever the counter passes a multiple of 30.
    put16(kEntry + 0xC8, 0);
    std::vector<u32> ratios;
    int calls = 0;
    // Runs until the layer ends itself, with 1000 calls as a stop for a layer that never does.
    while (get16(kEntry) != 0 && calls < 1000) {
        // Cleared before the call, so a nonzero flag afterwards means that this call wrote a
        // ratio.
        put8(kChanged, 0);
        call(p_arcade_5::f_060E0072);
        if (get8(kChanged) != 0) ratios.push_back(get16(kCcrr));
        calls++;
    }
    // Sixteen steps of 30 calls take the ratio from 17 down to 1, and one more call ends the
    // layer.
    EXPECT_EQ(calls, 16 * 30 + 1);
    EXPECT_EQ(ratios.size(), 16u);
    EXPECT_EQ(ratios.front(), 16u);
    EXPECT_EQ(ratios.back(), 1u);
    EXPECT_EQ(get16(kCcrr), 1u) << "the end writes no ratio";
    EXPECT_EQ(get8(kEntry + 0xBD), 0u);
    EXPECT_EQ(get32(kEntry + 0xC0), 0u);
    // call does not clear g_calls, so this covers the whole test: the screen is configured once,
    // at the end.
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].r4, 1u);
    EXPECT_EQ(g_calls[0].r5, 0x0606460Cu);
    EXPECT_EQ(get32(kEntry + 44) + 0x8000, get32(kEntry + 32)) << "the tail runs in the last call too";
}

} // namespace
