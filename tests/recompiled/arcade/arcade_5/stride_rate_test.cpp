// The walker enemy's stride rate: the random walk of mode 0, the ramp of
// modes 1 and 3, the stop at the vertical bounds and the sign. The limit and
// the division are the main program's own.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(60);
// The division routine leaves its error code here, which the last test reads after a division by
// zero.
constexpr u32 kErrorWord = 0x060D0924;

class StrideRate : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        put8(kSlot, 1);
        // Well inside its bounds: home 100.0, range 50.0, at 80.0.
        put32(kSlot + 56, 80u << 16);
        put32(kSlot + 80, 100u << 16);
        // With home at 100.0 and a range of 50.0, the position may lie from 50.0 to 100.0, both
        // ends included. The values are 16.16 fixed point.
        put32(kSlot + 76, 50u << 16);
    }
    // Runs one frame. The mode is the low four bits at +112; the bits of 0xC0F0 are set around it
    // so that a routine that forgot to mask them would fail. The rate is rewritten on each call,
    // so a test that needs it to carry on must pass rate() back in.
    void step(u32 mode, i32 rate, u32 direction = 0) {
        put16(kSlot + 112, 0xC0F0 | mode);
        put16(kSlot + 126, u32(rate));
        ctx.r[5] = direction;
        handler(p_arcade_5::f_060E67D4, kSlot);
    }
    // The halfword has to be sign-extended: a rate of -64 is stored as 0xFFC0.
    i32 rate() const { return i16(get16(kSlot + 126)); }
    i32 sign() const { return i16(get16(kSlot + 128)); }
    // The limit and the division run as real code and leave no record, so the recorded calls are
    // the random draws.
    size_t draws() const { return g_calls.size(); }
};

TEST_F(StrideRate, mode_0_walks_the_rate_by_one_or_two_draws) {
    // Rates move in steps of 64. Values next to each other test the comparisons: 0x44444445 takes
    // -64 to -128, while 0x44444444 leaves -128 alone. Directions 0x3FFF and 0x4000, both from
    // -192, lie on either side of the change from the first rule to the second.
    struct Case {
        const char* what;
        i32 rate;
        u32 direction;
        std::deque<u32> randoms;
        i32 after;
        size_t draws;
    } cases[] = {
        {"first rule adds, back to -64", -64, 0, {0xAAAAAAAB}, -64, 1},
        {"first rule subtracts", -64, 0, {0x44444445}, -128, 1},
        {"first rule keeps at the edge", -128, 0, {0x44444444}, -128, 1},
        {"first rule limited", -192, 0x3FFF, {0x50000000}, -192, 1},
        {"first rule, positive rate", 128, 0xFFFF8000, {0x80000000, 0x7FFFFFFF}, -64, 2},
        {"second rule from -192 down", -192, 0x4000, {0xD0000001, 0x80000000}, -128, 2},
        {"second rule from -192 up", -192, 0xC000, {0x70000001, 0xFFFFFFFF}, -128, 2},
        {"second rule keeps", -192, 0x4000, {0x70000000, 0x80000000}, -128, 2},
        {"second rule adds", 64, 0x4000, {0x70000001, 0x80000000}, 128, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g_randoms = c.randoms;
        step(0, c.rate, c.direction);
        EXPECT_EQ(rate(), c.after);
        EXPECT_EQ(draws(), c.draws);
        // No case ends at 0, because mode 0 does not leave the walker standing: the first one adds
        // 64 to -64 and is put back to -64.
        EXPECT_EQ(sign(), c.after < 0 ? -1 : 1);
        EXPECT_EQ(i32(ctx.r[0]), sign());
        EXPECT_EQ(get32(kStack - 28), kSlot + 126) << "the local below the six saves holds the rate's address";
        TearDown();
    }
}

TEST_F(StrideRate, the_ramp_waits_for_the_screen_then_goes_down_and_back_on_even_counts) {
    for (u32 mode : {1u, 3u}) {
        SCOPED_TRACE(mode);
        SetUp();
        // Mode 1 waits for the halfword at +30 to pass -45 and mode 3 for -30. The comparison is
        // signed and strict, so the threshold itself still waits and threshold + 1 starts the
        // ramp.
        const i32 threshold = mode == 1 ? -45 : -30;
        put16(kSlot + 30, u32(threshold));
        step(mode, 0);
        EXPECT_EQ(get16(kSlot + 116), 0u) << "at the threshold it still waits";
        put16(kSlot + 30, u32(threshold + 1));
        step(mode, 0);
        EXPECT_EQ(get16(kSlot + 116), 1u);
        std::vector<i32> rates;
        for (int k = 0; k < 12; k++) {
            // The count at +92 goes up by one per step and the rate changes on even counts: -64 at
            // 2, -128 at 4, -192 at 6, then back through -128 at 8 and -64 at 10 to 0 at 12.
            // Reaching 0 also puts the state at +116 back to 0.
            step(mode, rate());
            rates.push_back(rate());
        }
        EXPECT_EQ(rates, (std::vector<i32>{0, -64, -64, -128, -128, -192, -192, -128, -128, -64, -64, 0}));
        EXPECT_EQ(get16(kSlot + 116), 0u);
        EXPECT_EQ(get16(kSlot + 92), 12u);
        EXPECT_TRUE(g_calls.empty()) << "no random draws";
        TearDown();
    }
}

TEST_F(StrideRate, other_modes_and_states_only_stop_at_the_bounds_and_take_the_sign) {
    // The bounds are tested at the edge and 1/65536 beyond it. Exactly at home or at the top the
    // rate is kept; one unit further, moving outward, both the rate and the state become 0. Mode 1
    // in state 5 neither waits nor ramps, so it passes through like the other modes.
    struct Case {
        const char* what;
        u32 mode, state;
        i32 rate;
        u32 y;
        i32 after;
        u32 state_after;
    } cases[] = {
        {"mode 2 inside", 2, 7, 128, 80u << 16, 128, 7},
        {"mode 15 rising at home", 15, 7, 64, 100u << 16, 64, 7},
        {"rising past home", 4, 7, 64, (100u << 16) + 1, 0, 0},
        {"falling at the top", 2, 7, -64, 50u << 16, -64, 7},
        {"falling past the top", 2, 7, -64, (50u << 16) - 1, 0, 0},
        {"mode 1 in state 5", 1, 5, -128, 80u << 16, -128, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        put16(kSlot + 116, c.state);
        put32(kSlot + 56, c.y);
        step(c.mode, c.rate);
        EXPECT_EQ(rate(), c.after);
        EXPECT_EQ(get16(kSlot + 116), c.state_after);
        EXPECT_EQ(sign(), c.after > 0 ? 1 : c.after < 0 ? -1 : 0);
        EXPECT_TRUE(g_calls.empty());
        TearDown();
    }
}

TEST_F(StrideRate, a_rate_of_0_takes_sign_0_through_the_zero_divisor) {
    // Starts at 1 so that the 0 expected below must have been written by this step.
    put16(kSlot + 128, 1);
    step(2, 0);
    EXPECT_EQ(sign(), 0);
    EXPECT_EQ(ctx.r[0], 0u);
    // The sign comes from a division whose divisor is 0 when the rate is 0. The division then
    // answers 0, which is the sign wanted, and leaves this code behind.
    EXPECT_EQ(get32(kErrorWord), 0x44Eu);
}

} // namespace
