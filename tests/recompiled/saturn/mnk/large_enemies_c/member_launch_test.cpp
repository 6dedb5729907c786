/*
 * Checks the launch of a new member, f_06042200, and the short flight step f_0604240C. The launch
 * takes its speed from the second-group flag and the spread number, then its heading from that
 * number. A spread of zero aims at a placed point, while burst pieces share a split heading kept
 * in work memory and add a random deviation. Velocity and movement use the heading before the
 * deviation, so the substitute velocity step saves the heading it sees.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {

constexpr u32 kVelocityStep = 0x06034D22;
constexpr u32 kStepXY = 0x060163C2;
constexpr u32 kDirection = 0x060355B8;
constexpr u32 kMemberX = 0x00500000;
constexpr u32 kMemberY = 0xFFE00000;

// The substitute is a plain function without access to the test object, so the heading passes
// through this static.
u32& heading_at_velocity() {
    static u32 v;
    return v;
}
void velocity_step(SH2Context& c) {
    record(c, kVelocityStep);
    // r4 is slot + 16, so this reads slot + 94, the heading at the time of the call.
    heading_at_velocity() = get16(c.r[4] + 78);
    rts(c);
}
// A placement that puts the point at made-up coordinates.
void aim_point(SH2Context& c) {
    record(c, wave_callee::kPlaceAtRandom);
    put32(c.r[4], 0x00700000);
    put32(c.r[4] + 4, 0xFFD00000);
    // The aim compares x and y alone, so this z must not show up in the direction call.
    put32(c.r[4] + 8, 0x12345678);
    rts(c);
}

class MemberLaunchTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        stand_in(kVelocityStep, velocity_step);
        stand_in(kStepXY, recorder<kStepXY>);
        stand_in(wave_callee::kPlaceAtRandom, aim_point);
        set_l(large_slot::kX, kMemberX);
        set_l(large_slot::kY, kMemberY);
        // Five different longs, 0x01010101 to 0x05050505, make the copy on the stack recognisable.
        for (u32 k = 0; k < 5; k++)
            put32(kMemberAimBlock + 4 * k, 0x01010101 * (k + 1));
    }
    void launch(u32 g, u32 n) {
        set_w(wave_slot::kSecondGroup, g);
        set_w(wave_slot::kSpread, n);
        run(f_06042200);
    }
};

TEST_F(MemberLaunchTest, speed_follows_the_second_group_flag_and_the_spread_number) {
    // With the flag set, 4 gives 0x2000 and the lower numbers 0x1000. Without it the steps lie at
    // 7 and 4. The number is signed: 0xFFFE is -2 and takes the lowest speed.
    struct Case {
        u32 g, n, speed;
    } cases[] = {
        {1, 4, 0x2000}, {1, 3, 0x1000}, {1, 0, 0x1000}, {1, 0xFFFF, 0x1000}, {0, 7, 0x1A00},
        {0, 8, 0x1A00}, {0, 6, 0x0C00}, {0, 4, 0x0C00}, {0, 3, 0x0700},      {0, 0xFFFE, 0x0700},
    };
    for (const Case& k : cases) {
        launch(k.g, k.n);
        EXPECT_EQ(w(wave_slot::kSpeed), k.speed) << k.g << " " << k.n;
    }
}

TEST_F(MemberLaunchTest, burst_pieces_turn_from_the_split_heading_and_step_before_the_deviation) {
    // The first piece of a group draws a heading and stores its low byte as the split heading; the
    // others turn from that. For n = 7 the turn is 0x80: 0xF0 + 0x80 keeps 0x70. Below 7, a
    // remainder by 3 of 1 adds 0x55 and of 2 adds 0xAA, so for 5, 0xFA + 0xAA keeps 0xA4. The
    // deviation is the draw's signed remainder by 64 for 7 and 8, otherwise by 21, and its sum is
    // not cut to a byte.
    struct Case {
        u32 n, split;
        std::vector<u32> draws;
        u32 launch_heading, split_after, heading_after;
    } cases[] = {
        {8, 0x10, {0x123456F0, 0xFFFFFFC1}, 0xF0, 0xF0, 0xF0 - 63}, // -63 by 64
        {7, 0xF0, {0x00000050}, 0x70, 0xF0, 0x70 + 16},             // 80 by 64
        {6, 0x20, {0x000000FA, 20}, 0xFA, 0xFA, 0xFA + 20},         // a plain sum: 270
        {5, 0xFA, {0xFFFFFFEC}, 0xA4, 0xFA, 0xA4 - 20},
        {4, 0xFA, {41}, 0x4F, 0xFA, 0x4F + 20},            // 41 by 21
        {3, 0x00, {0x05, 0xFFFFFFEC}, 0x05, 0x05, 0xFFF1}, // 5 - 20 = -15
        {2, 0x05, {0}, 0xAF, 0x05, 0xAF},
        {1, 0x05, {0}, 0x5A, 0x05, 0x5A},
        {0xFFFD, 0x33, {0x44, 0}, 0x44, 0x44, 0x44}, // n = -3 goes as n = 3
    };
    for (const Case& k : cases) {
        calls().clear();
        put16(wave_work::kSplitHeading, k.split);
        // A leftover heading that no case expects, so each must write its own.
        set_w(wave_slot::kHeading, 0x7777);
        for (u32 d : k.draws)
            queue(large_callee::kRandom, {d});
        launch(0, k.n);
        EXPECT_EQ(count(large_callee::kRandom), k.draws.size()) << k.n;
        EXPECT_EQ(get16(wave_work::kSplitHeading), k.split_after) << k.n;
        EXPECT_EQ(w(wave_slot::kHeading), k.heading_after & 0xFFFF) << k.n;
        const auto remainders = calls_to(large_callee::kSignedRemainder);
        ASSERT_EQ(remainders.size(), 2u);
        // The velocity and the step come before the deviation's draw.
        std::vector<u32> seq = order({large_callee::kSignedRemainder});
        // Counted from the end, because a piece that starts a group has one more draw at the
        // front.
        EXPECT_EQ(seq.back(), large_callee::kRandom) << k.n;
        EXPECT_EQ(seq[seq.size() - 2], kStepXY) << k.n;
        EXPECT_EQ(seq[seq.size() - 3], kVelocityStep) << k.n;
        EXPECT_EQ(calls_to(kVelocityStep)[0].r4, kSlot + 16);
        EXPECT_EQ(calls_to(kStepXY)[0].r4, kSlot);
        EXPECT_EQ(heading_at_velocity(), k.launch_heading) << k.n;
    }
}

TEST_F(MemberLaunchTest, spread_zero_aims_at_a_point_of_the_aim_block_and_moves_nothing) {
    put16(wave_work::kSplitHeading, 0x42);
    set_l(large_slot::kVx, 0x1111);
    queue(kDirection, {0xFFFFFFC0});
    launch(0, 0);
    const auto aimed = calls_to(kDirection);
    ASSERT_EQ(aimed.size(), 1u);
    // The aim runs from the member to the point: 0x200000 across and -0x100000 in y.
    EXPECT_EQ(aimed[0].r4, 0x00700000u - kMemberX);
    EXPECT_EQ(aimed[0].r5, 0xFFD00000u - kMemberY);
    EXPECT_EQ(w(wave_slot::kHeading), 0xFFC0u);
    EXPECT_EQ(l(large_slot::kVx), 0x1111u);
    EXPECT_EQ(l(large_slot::kX), kMemberX);
    EXPECT_EQ(get16(wave_work::kSplitHeading), 0x42u);
    EXPECT_EQ(count(kVelocityStep), 0u);
    const auto placed = calls_to(wave_callee::kPlaceAtRandom);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].stack, 0x01010101u); // the aim block's copy is on the stack
    // The stack pointer must be back where it was after the block's copy is dropped.
    EXPECT_EQ(ctx.r[15], kStack);
}

TEST_F(MemberLaunchTest, a_negative_remainder_writes_only_the_speed) {
    // As signed numbers -1, -2 and -4 leave remainders of -1, -2 and -1 by 3, which match no
    // heading case. By contrast -3 leaves 0 and launches like 3.
    for (u32 n : {0xFFFFu, 0xFFFEu, 0xFFFCu}) {
        calls().clear();
        set_w(wave_slot::kHeading, 0x1234);
        put16(wave_work::kSplitHeading, 0x99);
        launch(1, n);
        EXPECT_EQ(w(wave_slot::kSpeed), 0x1000u);
        EXPECT_EQ(w(wave_slot::kHeading), 0x1234u);
        EXPECT_EQ(get16(wave_work::kSplitHeading), 0x99u);
        EXPECT_EQ(count(large_callee::kRandom), 0u);
        EXPECT_EQ(count(kVelocityStep), 0u);
    }
}

TEST_F(MemberLaunchTest, the_heading_flight_step_is_velocity_then_step) {
    run(f_0604240C);
    EXPECT_EQ(order(), (std::vector<u32>{kVelocityStep, kStepXY}));
    EXPECT_EQ(calls()[0].r4, kSlot + 16);
    EXPECT_EQ(calls()[1].r4, kSlot);
}

} // namespace
} // namespace large_enemies_test
