// The stage's layer callbacks: the depth kept against the travel position,
// entry 1's sideways scroll, entry 2's ratio countdown and release, and the
// colour-ratio ramp object.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

// The third entry of a table whose entries are 0x140 bytes each.
constexpr u32 kEntry = 0x060C970C + 2 * 0x140;
constexpr u32 kTravel = 0x060D1D64, kSpeed = 0x06090100;
constexpr u32 kChanged = 0x060D94DC, kCcrr = 0x060D94C6, kCcrsa = 0x060D94BA, kCcctl = 0x060D94A8;
constexpr u32 kRemainder = 0x060566F0, kScreenConfiguration = 0x0605EFC4;

// Takes the dividend in r1 and the divisor in r0, both signed. C's remainder keeps the sign of the
// dividend, so -30 by 5 still gives 0.
void remainder(SH2Context& c) {
    log().push_back({kRemainder, c.r[1], c.r[0], 0, 0, 0});
    c.r[0] = u32(i32(c.r[1]) % i32(c.r[0]));
    rts(c);
}

class LayerTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        stand_in(kRemainder, remainder);
        record<kScreenConfiguration>();
        put16(kEntry, 0x8000);
        // The low bits hold the phase, here 0, and the top bit stays set as the phase advances to
        // 0x81 and 0x82.
        put8_(kEntry + 0xBD, 0x80);
    }
    static void put8_(u32 a, u32 v) { put_bytes(a, {u8(v)}); }
};

// The first call computes constant minus travel, stores it at 44 and stores it plus the speed at
// 32. Later calls move the old value from 32 to 44 and add the speed again. With constant 0 that
// is 0xFFEDCBAA, then 0xFFEFCBAA.
TEST_F(LayerTest, depth_placed_once_then_moved_by_the_stage_speed) {
    struct Case {
        SH2Fn fn;
        u32 constant;
    } const cases[] = {
        {p_stg_s::f_060E01C2, 0}, {p_stg_s::f_060E015A, 0xFFF00000}, {p_stg_s::f_060E0072, 0xF8000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.constant);
        put_bytes(kEntry + 0xBD, {0x80});
        put32(kTravel, 0x00123456);
        put32(kSpeed, 0x00020000);
        run(c.fn, kEntry);
        const u32 first = c.constant - 0x00123456;
        EXPECT_EQ(get32(kEntry + 44), first);
        EXPECT_EQ(get32(kEntry + 32), first + 0x00020000);
        EXPECT_EQ(get8(kEntry + 0xBD), 0x81u);
        // From then on travel_position is not read.
        put32(kTravel, 0x7FFF0000);
        put32(kSpeed, 0xFFFF8000);
        run(c.fn, kEntry);
        EXPECT_EQ(get32(kEntry + 44), first + 0x00020000);
        EXPECT_EQ(get32(kEntry + 32), first + 0x00018000);
        EXPECT_EQ(get8(kEntry + 0xBD), 0x81u);
    }
}

// The position is 16.16 fixed point, so 64 is 0x00400000. The counter is tested before it is
// incremented. 0x03C00000 + 0x00400000 reaches 0x04000000, or 1024, and wraps to 0, while
// 0xFFC00000 is -64 and simply arrives at 0.
TEST_F(LayerTest, entry_1_scrolls_64_on_multiples_of_5_and_wraps) {
    struct Case {
        u32 counter, x, expected_x;
    } const cases[] = {
        {0, 0x03C00000, 0},          {5, 0xFFC00000, 0},        {u32(-30), 0xFFE00000, 0x00200000},
        {1, 0x00100000, 0x00100000}, {32767, 0x10000, 0x10000}, {u32(-32765), 0x00010000, 0x00410000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        log().clear();
        put_bytes(kEntry + 0xBD, {0x81});
        put16(kEntry + 0xC8, c.counter);
        put32(kEntry + 24, c.x);
        run(p_stg_s::f_060E015A, kEntry);
        EXPECT_EQ(get32(kEntry + 24), c.expected_x);
        EXPECT_EQ(get16(kEntry + 0xC8), u16(c.counter + 1));
        EXPECT_EQ(log(), (std::vector<Call>{{kRemainder, exts16(c.counter), 5, 0, 0, 0}}));
    }
}

TEST_F(LayerTest, entry_2_waits_for_the_signal_then_counts_down_and_releases) {
    put32(kEntry + 0xC0, 0x060E0072);
    put_bytes(kChanged, {0});
    run(p_stg_s::f_060E0072, kEntry);
    EXPECT_EQ(get16(kCcrr), 17u);
    EXPECT_EQ(get8(kChanged), 0x08u);
    EXPECT_EQ(get16(kEntry + 0xCA), 17u);
    // Phase 1 without the signal: the counter does not run.
    put16(kEntry + 0xC8, 28);
    for (int i = 0; i < 3; i++)
        run(p_stg_s::f_060E0072, kEntry);
    EXPECT_EQ(get16(kEntry + 0xC8), 28u);
    EXPECT_EQ(get8(kEntry + 0xBD), 0x81u);
    // The top bit of this word is the signal. The call that sees it changes the phase but leaves
    // the counter at 28.
    put16(kEntry + 0xB0, 0x8000);
    run(p_stg_s::f_060E0072, kEntry);
    EXPECT_EQ(get8(kEntry + 0xBD), 0x82u);

    std::vector<u32> ratios;
    int calls = 0;
    while (get16(kEntry) != 0 && calls < 1000) {
        // Cleared before each call, so a flag found afterwards belongs to the ratio change of that
        // call.
        put_bytes(kChanged, {0});
        const u32 before = get16(kCcrr);
        run(p_stg_s::f_060E0072, kEntry);
        calls++;
        if (get16(kCcrr) != before) {
            ratios.push_back(get16(kCcrr));
            EXPECT_EQ(get8(kChanged), 0x08u);
        }
    }
    const std::vector<u32> expected = {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(ratios, expected);
    // The first step at counter 30 (the third call), then every 30 calls.
    EXPECT_EQ(calls, 3 + 16 * 30);
    EXPECT_EQ(get8(kEntry + 0xBD), 0u);
    EXPECT_EQ(get32(kEntry + 0xC0), 0u);
    EXPECT_EQ(get16(kCcrr), 1u);
    const std::vector<Call> configured = calls_to(kScreenConfiguration);
    ASSERT_EQ(configured.size(), 1u);
    EXPECT_EQ(configured[0].r4, 1u);
    EXPECT_EQ(configured[0].r5, 0x0606D954u);
}

TEST_F(LayerTest, entry_2_above_phase_2_only_keeps_the_depth) {
    put_bytes(kEntry + 0xBD, {0x83});
    put16(kEntry + 0xC8, 0);
    put32(kEntry + 32, 0x100);
    put32(kSpeed, 0x10);
    run(p_stg_s::f_060E0072, kEntry);
    EXPECT_EQ(get16(kEntry + 0xC8), 0u);
    EXPECT_EQ(get32(kEntry + 32), 0x110u);
    EXPECT_TRUE(log().empty());
}

using RampTest = StgSTest;

// The ratio is the incremented counter divided by 8, kept to five bits: 7 becomes 8 and gives 1,
// 255 becomes 256 and gives 0. A negative counter works too, as -9 becomes -8 and gives 31.
TEST_F(RampTest, ratios_climb_over_256_frames_and_wrap) {
    struct Case {
        u32 counter_before, ratio;
    } const cases[] = {{0, 0}, {6, 0}, {7, 1}, {247, 31}, {254, 31}, {255, 0}, {32767, 0}, {u32(-9), 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter_before);
        put_bytes(kSlot + 2, {1});
        put16(kSlot + 0x7A, c.counter_before);
        // The starting values show which bits survive. The first register is replaced whole, the
        // second keeps its low byte 0x34, and the changed flags are added to the 0x01 already
        // there.
        put16(kCcrr, 0xAB00);
        put16(kCcrsa, 0xFF34);
        put16(kCcctl, 0x0000);
        put_bytes(kChanged, {0x01});
        run(p_stg_s::f_060E0000);
        EXPECT_EQ(get16(kSlot + 0x7A), u16(c.counter_before + 1));
        EXPECT_EQ(get16(kCcrr), c.ratio);
        EXPECT_EQ(get16(kCcrsa), c.ratio << 8 | 0x34);
        EXPECT_EQ(get16(kCcctl), 0x0200u);
        EXPECT_EQ(get8(kChanged), 0x99u);
        EXPECT_EQ(ctx.r[0], c.ratio << 8 | 0x34);
    }
}

// Phase 0 resets the counter, and later phases leave it alone. The result is the phase byte
// zero-extended, so even 255 comes back as 0xFF and can't be taken for -1.
TEST_F(RampTest, other_phases_touch_nothing_and_never_return_minus_one) {
    put16(kSlot + 0x7A, 77);
    put_bytes(kSlot + 2, {0});
    run(p_stg_s::f_060E0000);
    EXPECT_EQ(get16(kSlot + 0x7A), 0u);
    EXPECT_EQ(ctx.r[0], 0u);
    for (u32 phase : {2u, 255u}) {
        put16(kSlot + 0x7A, 77);
        put_bytes(kSlot + 2, {u8(phase)});
        run(p_stg_s::f_060E0000);
        EXPECT_EQ(get16(kSlot + 0x7A), 77u);
        EXPECT_EQ(get8(kChanged), 0u);
        EXPECT_EQ(ctx.r[0], phase);
    }
    // Called as an event condition with the game progress in r4.
    run(p_stg_s::f_060E0000, 0x00000040);
    EXPECT_NE(ctx.r[0], u32(-1));
}

} // namespace
} // namespace stg_s_test
