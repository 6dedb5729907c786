// The scatter-and-return flight and the wandering particle: their phases, the
// random draws each path takes, and where the record ends up.
#include "tests/recompiled/saturn/mnk/enemies_d/parts_fixture.h"

namespace kit_d_test {
namespace {

constexpr u32 kRec = kRun;
constexpr u32 kTarget = 0x06032300;
constexpr u32 kSignedRemainder = 0x060566F0;
constexpr u32 kDirection = 0x060355B8;
constexpr u32 kPerspective = 0x0600DF42;

void signed_remainder(SH2Context& c) {
    part_stand_ins::note(c, kSignedRemainder);
    if (c.r[0] == 0) {
        put32(kRuntimeError, 0x44E);
        c.r[0] = 0;
    } else {
        c.r[0] = u32(i32(c.r[1]) % i32(c.r[0]));
    }
    rts(c);
}

class FlightTest : public PartTest {
  protected:
    void SetUp() override {
        PartTest::SetUp();
        stand_in(kSignedRemainder, signed_remainder);
        stand_in(kDirection, part_stand_ins::answering<kDirection>);
        stand_in(kPerspective, part_stand_ins::answering<kPerspective>);
        // Direction 0: straight along x; 0x40: straight along y.
        put_direction(0, 0x100, 0);
        put_direction(0x40, 0, 0x100);
        put16(kRec + 4, 1);
    }
    u32 random_draws() { return calls()[helper_callee::kRandom]; }
};

TEST_F(FlightTest, a_throw_moves_out_along_the_heading_aims_back_and_is_not_drawn) {
    put_bytes(kRec, {1});
    put_vec(kRec + 36, fx(10), fx(20), fx(30));
    put16(kRec + 78, 0x0000);
    put_vec(kTarget, fx(0), fx(20), fx(40));
    put32(kRec + 56, 0x12345678);
    answer()[kDirection] = 0x40; // toward -x in this made-up table: any value is passed on
    // Spread 0: both offsets are 0 and the division error is recorded.
    EXPECT_EQ(call_stacked(f_06048414, kRec, kTarget, 0x0200, 0x0004, {0x12340000}), 0u);
    EXPECT_EQ(get32(kRuntimeError), 0x44Eu);
    EXPECT_EQ(random_draws(), 2u);
    EXPECT_EQ(get8(kRec), 2u);
    EXPECT_EQ(get32(kRec + 36), fx(10) + 0x100 * 4); // distance 4 along direction 0
    EXPECT_EQ(get32(kRec + 44), fx(30) + 0x100 * 4); // the depth offset: x factor of 0 times 4
    EXPECT_EQ(get32(kRec + 48), 0u);                 // direction 0x40: x factor 0
    EXPECT_EQ(get32(kRec + 52), 0u - 0x100 * 0x200);
    EXPECT_EQ(get32(kRec + 56), 0u);
    const auto aim = calls_to(kDirection);
    ASSERT_EQ(aim.size(), 1u);
    EXPECT_EQ(aim[0].r4, fx(0) - (fx(10) + 0x400));
    EXPECT_EQ(aim[0].r5, 0u);
    EXPECT_EQ(queued(), 0u);
    EXPECT_TRUE(calls_to(kPerspective).empty());
}

TEST_F(FlightTest, flight_steps_toward_the_target_and_arrives_once_x_and_y_are_stopped) {
    put_bytes(kRec, {2});
    put_vec(kRec + 36, fx(0), fx(0), fx(10));
    put_vec(kRec + 48, fx(2), 0, 0);
    put_vec(kTarget, fx(4.5), 0, 0);
    std::vector<u32> results, xs;
    for (int i = 0; i < 4; i++) {
        results.push_back(call_stacked(f_06048414, kRec, kTarget, 0x0100, 0, {0}));
        xs.push_back(get32(kRec + 36));
    }
    // y at rest from the start; x stops within 1.0 of the target.
    EXPECT_EQ(results, (std::vector<u32>{1, 1, 1, 2}));
    EXPECT_EQ(xs[0], fx(2));
    EXPECT_EQ(xs[1], fx(4));
    EXPECT_EQ(xs[2], fx(4)); // stopped on this call: no x movement
    EXPECT_EQ(xs[3], fx(4));
    EXPECT_EQ(get8(kRec), 1u);
    // The depth stepped toward 0 by 1.0 (speed 0x100 << 8) a call, not on arrival.
    EXPECT_EQ(get32(kRec + 44), fx(7));
    EXPECT_EQ(calls_to(kPerspective).size(), 3u);
    EXPECT_EQ(random_draws(), 0u);
}

TEST_F(FlightTest, any_phase_but_1_flies) {
    for (u8 phase : {0, 3, 255}) {
        put_bytes(kRec, {phase});
        put_vec(kRec + 48, 0, 0, 0);
        EXPECT_EQ(call_stacked(f_06048414, kRec, kTarget, 0, 0, {0}), 2u) << int(phase);
        EXPECT_EQ(get8(kRec), 1u);
    }
}

class WanderTest : public FlightTest {
  protected:
    void SetUp() override {
        FlightTest::SetUp();
        put_bytes(kRec, {1});
        put_vec(kRec + 36, fx(50), fx(60), 0);
        put32(kRec + 60, fx(1));
        put32(kRec + 64, fx(2));
        put16(kRec + 78, 0x0000);
        put_direction(0xC0, 0, 0xFF00); // heading - a quarter turn
    }
};

TEST_F(WanderTest, placement_sideways_or_ahead_by_the_first_remainder) {
    // Lateral range 9: sideways for 1 to 4, ahead for 0 and 5 to 8.
    for (u32 t = 0; t < 9; t++) {
        SCOPED_TRACE(t);
        calls().clear();
        put_bytes(kRec, {1});
        put_vec(kRec + 36, fx(50), fx(60), 0);
        // The first draw's value modulo 9 is t.
        put32(kRandomSeed, seed_before(0x00000900 + t));
        EXPECT_EQ(call(f_060484F2, kRec, 0x0180, 9, 5), 0u);
        const bool ahead = t == 0 || t >= 5;
        EXPECT_EQ(get8(kRec), ahead ? 3u : 2u);
        EXPECT_EQ(random_draws(), ahead ? 5u : 4u);
        EXPECT_GE(get8(kRec + 2), 15u);
        EXPECT_LE(get8(kRec + 2), 30u);
        EXPECT_EQ(get16(kRec + 72), 0x0180u);
        EXPECT_EQ(get32(kRec + 48), 0x100u * 0x180);
        EXPECT_EQ(get32(kRec + 68), 0u);
        EXPECT_EQ(queued(), 0u);
    }
}

TEST_F(WanderTest, travel_ends_past_the_forward_range_and_the_wander_returns_home) {
    put_bytes(kRec, {2});
    put_vec(kRec + 48, fx(1), 0, 0);
    put32(kRec + 68, 0);
    std::vector<u32> phases;
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(call(f_060484F2, kRec, 0x0100, 9, 2), 1u);
        phases.push_back(get8(kRec));
    }
    // 0x100, 0x200 are not above 2 * 256; 0x300 is.
    EXPECT_EQ(phases, (std::vector<u32>{2, 2, 3}));
    EXPECT_EQ(get32(kRec + 36), fx(53));
    EXPECT_EQ(queued(), 3u);
    EXPECT_EQ(random_draws(), 0u);

    put16(kRec + 74, 2); // no drift
    put_bytes(kRec + 2, {2});
    put16(kRec + 72, 0x0100);
    EXPECT_EQ(call(f_060484F2, kRec, 0x0100, 9, 2), 1u);
    EXPECT_EQ(random_draws(), 1u);
    EXPECT_EQ(call(f_060484F2, kRec, 0x0100, 9, 2), 2u);
    EXPECT_EQ(random_draws(), 1u);
    EXPECT_EQ(get8(kRec), 1u);
    EXPECT_EQ(get32(kRec + 36), fx(1));
    EXPECT_EQ(get32(kRec + 40), fx(2));
    EXPECT_EQ(queued(), 4u);
}

TEST_F(WanderTest, wander_speed_jitter_stops_at_8_and_a_zero_countdown_wraps) {
    put_bytes(kRec, {3});
    put16(kRec + 74, 2);
    put_bytes(kRec + 2, {0});
    put16(kRec + 72, 8);
    put32(kRandomSeed, seed_before(0)); // s = 0: slow down, but not below 8
    EXPECT_EQ(call(f_060484F2, kRec, 0x0100, 9, 2), 1u);
    EXPECT_EQ(get8(kRec + 2), 255u);
    EXPECT_EQ(get16(kRec + 72), 8u);
}

TEST_F(WanderTest, other_phases_return_themselves_untouched) {
    for (u8 phase : {0, 4, 200}) {
        put_bytes(kRec, {phase});
        EXPECT_EQ(call(f_060484F2, kRec, 0x0100, 9, 2), u32(phase));
        EXPECT_EQ(get32(kRec + 36), fx(50));
    }
    EXPECT_EQ(random_draws(), 0u);
}

} // namespace
} // namespace kit_d_test
