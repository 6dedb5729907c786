// Eased depth moves: the start's plan and snap, the step's profile, its end
// before the arrival window and its repeated arrival, the scroll-relative
// twins, and the controller's out-and-back cycle by its flags word.
#include "tests/recompiled/arcade/stv/enemies_f/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kFlags = kValue;
constexpr u32 kNone = 0xFFFFFFFF;
constexpr u32 kHalf = 0x8000;

class EasedDepth : public KitTest {
  protected:
    void place(u32 z, u32 v = 0, u32 mid = 0, u32 dir = 0x5555) {
        put32(kRecord + rec::kZ, z);
        put32(kRecord + rec::kVelocityZ, v);
        put32(kRecord + rec::kMidpoint, mid);
        put16(kRecord + rec::kDirection, dir);
    }
    u32 z() const { return get32(kRecord + rec::kZ); }
    u32 v() const { return get32(kRecord + rec::kVelocityZ); }
    u32 mid() const { return get32(kRecord + rec::kMidpoint); }
    u32 dir() const { return get16(kRecord + rec::kDirection); }
    u32 control(u32 base, u32 offset_word) {
        return run_kit(f_0604146A, kRecord, kFlags, base, kHalf, {offset_word});
    }
};

TEST_F(EasedDepth, StartPlansOrSnaps) {
    place(0x50000, 0x1234, 0x777, 0x5555);
    run_kit(f_06041FC0, kRecord, 0x50000, kHalf); // target at the position: nothing written
    EXPECT_EQ(v(), 0x1234u);
    EXPECT_EQ(mid(), 0x777u);
    EXPECT_EQ(dir(), 0x5555u);
    EXPECT_TRUE(calls_of(enemies_entry::kDivide).empty());

    place(0, 0x1234);
    run_kit(f_06041FC0, kRecord, 0xFFF00000, kHalf);
    EXPECT_EQ(dir(), 0xFFFFu);
    EXPECT_EQ(mid(), 0xFFF80000u);
    EXPECT_EQ(z(), 0u);

    place(0, 0x1234);
    run_kit(f_06041FC0, kRecord, 0x10000, 0xFFFF7FFF); // |h| 0.5 below |rate|: snap
    EXPECT_EQ(dir(), 1u);
    EXPECT_EQ(z(), 0x10000u);
    EXPECT_EQ(v(), 0u);
    EXPECT_EQ(mid(), 0u);

    // One unit above: the sign divides by zero and the direction is 0.
    place(0x40000, 0x1234);
    run_kit(f_06041FC0, kRecord, 0x40001, kHalf);
    EXPECT_EQ(dir(), 0u);
    EXPECT_EQ(z(), 0x40001u);
    EXPECT_EQ(calls_of(enemies_entry::kDivide).back(), (Call{enemies_entry::kDivide, 0, 0, 0}));
}

TEST_F(EasedDepth, StepFollowsTheWorkedProfile) {
    place(0);
    run_kit(f_06041FC0, kRecord, 0xA0000, kHalf);
    EXPECT_EQ(mid(), 0x50000u);
    EXPECT_EQ(dir(), 1u);
    const u32 velocities[] = {0x8000, 0x10000, 0x18000, 0x20000, 0x20000, 0x18000};
    const u32 positions[] = {0x8000, 0x18000, 0x30000, 0x50000, 0x70000, 0x88000};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(run_kit(f_060420F4, kRecord, 0xA0000, kHalf), 0u) << i;
        EXPECT_EQ(v(), velocities[i]) << i;
        EXPECT_EQ(z(), positions[i]) << i;
    }
    EXPECT_EQ(run_kit(f_060420F4, kRecord, 0xA0000, kHalf), 1u); // the window snaps
    EXPECT_EQ(z(), 0xA0000u);
    EXPECT_EQ(v(), 0u);
    EXPECT_EQ(mid(), 0x50000u);
    EXPECT_EQ(run_kit(f_060420F4, kRecord, 0xA0000, kHalf), 1u); // and ends once more
    EXPECT_EQ(mid(), 0u);
    EXPECT_EQ(run_kit(f_060420F4, kRecord, 0xA0000, kHalf), 0u);
    EXPECT_EQ(z(), 0xA0000u);
}

TEST_F(EasedDepth, StepWithoutMoveAndShortEnds) {
    struct Case {
        u32 z, v, target, want_z, want_r0;
    } idle[] = {
        {0x10000, 0x100, 0x20000, 0x10100, 0},      // within 1.0 below
        {0x30000, 0, 0x20000, 0x30000, 0},          // exactly 1.0 above
        {0x30001, 0, 0x20000, 0x30001, kNone},      // beyond 1.0
    };
    for (const Case& c : idle) {
        place(c.z, c.v, 0);
        EXPECT_EQ(run_kit(f_060420F4, kRecord, c.target, kHalf), c.want_r0) << std::hex << c.z;
        EXPECT_EQ(z(), c.want_z) << std::hex << c.z;
    }
    // Less than 1.0 below the target ends the move without a snap, either way.
    for (u32 direction : {1u, 0xFFFFu}) {
        place(0x98000, 0x4000, 0x50000, direction);
        EXPECT_EQ(run_kit(f_060420F4, kRecord, 0xA0000, kHalf), 1u);
        EXPECT_EQ(z(), 0x98000u);
        EXPECT_EQ(v(), 0u);
        EXPECT_EQ(mid(), 0u);
    }
    // Decelerating never reaches rest: past the midpoint at the rate, v stays.
    place(0x60000, kHalf, 0x50000, 1);
    run_kit(f_060420F4, kRecord, 0xA0000, kHalf);
    EXPECT_EQ(v(), kHalf);
    // A direction of 0 has no arrival window.
    place(0x9F000, 0, 0x50000, 0);
    run_kit(f_060420F4, kRecord, 0xB0000, kHalf);
    EXPECT_EQ(z(), 0x9F000u - kHalf);
}

TEST_F(EasedDepth, ScrollRelativeTwinsHoldAgainstTheScroll) {
    put32(p_stv::enemies_f::kDepthScrollSpeed, 0x3000);
    place(0, 0x1234);
    run_kit(f_06041F3A, kRecord, 0x10000, 0x8001);
    EXPECT_EQ(z(), 0x10000u);
    EXPECT_EQ(v(), u32(-0x3000));
    EXPECT_EQ(mid(), 0u);
    EXPECT_EQ(ctx.r[4], kRecord);
    EXPECT_EQ(ctx.r[5], 0x10000u);
    EXPECT_EQ(ctx.r[6], 0x8001u);
    place(0, 0x1234);
    run_kit(f_06041F3A, kRecord, 0x10000, kHalf); // |h| equals |rate|: a move
    EXPECT_EQ(mid(), 0x8000u);
    EXPECT_EQ(z(), 0u);

    // Arrival leaves the position still from call to call.
    place(0x90000, 0x10000, 0x50000, 1);
    EXPECT_EQ(run_kit(f_06042016, kRecord, 0xA0000, kHalf), 1u);
    EXPECT_EQ(v(), u32(-0x3000));
    EXPECT_EQ(run_kit(f_06042016, kRecord, 0xA0000, kHalf), 1u);
    EXPECT_EQ(v(), u32(-0x3000)); // the short end keeps the velocity
    EXPECT_EQ(mid(), 0u);
    EXPECT_EQ(run_kit(f_06042016, kRecord, 0xA0000, kHalf), 0u);
    EXPECT_EQ(z(), 0xA0000u);
    // The exception tests take the scroll off the velocity.
    place(0x10000, 0x2000, 0x50000, 0xFFFF);
    run_kit(f_06042016, kRecord, 0xFFF00000, kHalf); // v - s + R = 0x7000 >= 0: kept
    EXPECT_EQ(v(), 0x2000u);
    EXPECT_EQ(z(), 0x15000u);
}

TEST_F(EasedDepth, ControllerGoesOutAndBack) {
    put16(kFlags, 0x3);
    place(0, 0, 0);
    control(0, 24);
    EXPECT_EQ(get16(kFlags), 0x7u);
    EXPECT_EQ(mid(), 0xC0000u);
    EXPECT_EQ(dir(), 1u);
    for (int call = 2; call <= 12; call++)
        control(0, 24);
    EXPECT_EQ(get16(kFlags), 0x7u);
    control(0, 24); // the thirteenth arrives and starts the return
    EXPECT_EQ(z(), 0x180000u);
    EXPECT_EQ(get16(kFlags), 0x6u);
    EXPECT_EQ(mid(), 0xC0000u);
    EXPECT_EQ(dir(), 0xFFFFu);
    for (int call = 14; call <= 25; call++)
        control(0, 24);
    EXPECT_EQ(z(), 0u);
    for (int call = 0; call < 5; call++)
        control(0, 24);
    EXPECT_EQ(z(), 0u);
    EXPECT_EQ(get16(kFlags), 0x6u);
    put16(kFlags, 0x7);
    control(0, 24); // 24.0 from the new target with no move: inactive
    EXPECT_EQ(get16(kFlags), 0x3u);
    control(0, 24);
    EXPECT_EQ(get16(kFlags), 0x7u);
}

TEST_F(EasedDepth, ControllerHoldsCoastsAndWaits) {
    put16(kFlags, 0xFF08);
    place(0x10000, 0x2000);
    control(0x500000, 0);
    EXPECT_EQ(z(), 0x12000u);
    EXPECT_EQ(get16(kFlags), 0xFF08u);
    EXPECT_TRUE(g_calls.empty());

    // An idle velocity a whole multiple of the rate decays to 0 and returns.
    put16(kFlags, 0);
    place(0, 0x10000);
    control(0x500000, 0);
    EXPECT_EQ(v(), kHalf);
    control(0x500000, 0);
    EXPECT_EQ(v(), 0u);
    EXPECT_EQ(get16(kFlags), 0u);
    control(0x500000, 0);
    EXPECT_EQ(get16(kFlags), 0x4u);
    EXPECT_EQ(mid(), 0x18000u + (0x500000u - 0x18000u) / 2);
    // A velocity that is not a multiple ends and starts in the same call.
    put16(kFlags, 0);
    place(0, 0x9000);
    control(0x500000, 0);
    control(0x500000, 0);
    EXPECT_EQ(v(), 0u);
    EXPECT_EQ(get16(kFlags), 0x4u);

    // Two targets, not outbound: waits while at or below B + O.
    for (auto [z0, want] : {std::pair{0xFFE80000u, 0x2u}, {0xFFE80001u, 0x6u}}) {
        put16(kFlags, 0x2);
        place(z0);
        control(0, 0xFFE8);
        EXPECT_EQ(get16(kFlags), want) << std::hex << z0;
    }
}

TEST_F(EasedDepth, ZeroMidpointMoveNeverRuns) {
    put16(kFlags, 0);
    place(0xFFFB0000);
    control(0x50000, 0);
    EXPECT_EQ(get16(kFlags), 0x4u);
    EXPECT_EQ(mid(), 0u);
    control(0x50000, 0);
    EXPECT_EQ(get16(kFlags), 0x0u);
    control(0x50000, 0);
    EXPECT_EQ(get16(kFlags), 0x4u);
    EXPECT_EQ(z(), 0xFFFB0000u);
}

} // namespace
} // namespace kit_test
