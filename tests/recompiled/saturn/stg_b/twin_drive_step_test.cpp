// The twin-drive enemy's drive step: the drive modes' cases and their
// transitions, and the tail's steering, limits, patterns, turn and velocity.
#include "tests/recompiled/saturn/stg_b/large_enemy_fixture.h"

namespace stg_b_test {
namespace {
using large::answers;
using large::queued;
using large::recorder;

constexpr u32 kSideStep = 0x06045168, kScript = 0x060344D4, kVelocity = 0x06045F14, kOnScreen = 0x0604EC70,
              kCarry = 0x06015A52, kMove = 0x060163C2, kRandom = 0x0605B91E, kFollow = 0x06045D66;
constexpr u32 kPatterns = 0x060EA81C, kLimits = 0x060EA840;

// The real word step, recorded.
void side_step(SH2Context& c) {
    // Logged before the real step runs, while the registers still hold the arguments. Because the
    // step really runs, tests can check both the target asked for and the speed that results.
    log().push_back({kSideStep, c.r[4], c.r[5], c.r[6], 0, 0});
    p_mnk::f_06045168(c);
}

class DriveStepTest : public StgBTest {
  protected:
    void SetUp() override {
        StgBTest::SetUp();
        queued().clear();
        answers().clear();
        stand_in(kSideStep, side_step);
        stand_in(kScript, recorder<kScript>);
        stand_in(kVelocity, recorder<kVelocity>);
        stand_in(kOnScreen, recorder<kOnScreen>);
        stand_in(kCarry, recorder<kCarry>);
        stand_in(kMove, recorder<kMove>);
        stand_in(kRandom, recorder<kRandom>);
        stand_in(kFollow, recorder<kFollow>);
        // Pattern i is 0x100 + i, so a stored pattern shows its index; index 8 belongs to speeds
        // near 0.
        for (u32 i = 0; i < 17; i++)
            put16(kPatterns + 2 * i, 0x100 + i);
        put32(kLimits, fx(-40));
        put32(kLimits + 4, fx(-60));
        // By default the enemy is not on screen, so mode 64 stays in its mode unless a test
        // answers 0.
        answers()[kOnScreen] = 0xFFFFFFFF;
    }
    // Calls the entry directly and checks its contract: the saved registers, the stack pointer and
    // the return address must all come back as they were. The mode is written on each call,
    // because the step may have changed it in the one before.
    void drive(u32 mode, SH2Fn entry = p_stg_b::f_060E4C56) {
        put16(kSlot + 0x74, mode);
        log().clear();
        mark_saved();
        ctx.r[4] = kSlot;
        entry(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    void sides(i16 first, i16 second) {
        put16(child(0) + 0x48, u16(first));
        put16(child(1) + 0x48, u16(second));
    }
    i32 side(u32 i) const { return i16(get16(child(i) + 0x48)); }
    // Targets come back as raw register values, so negative ones are compared as u32(-200) and the
    // like.
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(kSideStep))
            out.push_back(c.r5);
        return out;
    }
    u32 mode() const { return get16(kSlot + 0x74); }
};

// A side moves by at most 16 a frame and stops at its target: toward 100, a speed of 0 becomes 16,
// while 90 lands on 100 instead of passing it.
TEST_F(DriveStepTest, modes_without_a_case_ease_both_sides_toward_the_speed) {
    put16(kSlot + 0x58, 100);
    for (u32 m : {9u, 63u, 65u, 127u, 129u, 256u, 384u, 0xFFFFu}) {
        SCOPED_TRACE(m);
        sides(0, 90);
        drive(m);
        EXPECT_EQ(targets(), (std::vector<u32>{100, 100}));
        EXPECT_EQ(side(0), 16);
        EXPECT_EQ(side(1), 100);
        EXPECT_EQ(mode(), m);
    }
}

// Modes 0, 8 and 257 run both sides toward the speed, 320 toward 0, and 576 and 400 toward the
// negated speed. Mode 1 is still waiting on its height and steps neither. Only modes 0 and 8 call
// kFollow here.
TEST_F(DriveStepTest, the_cases_pick_their_targets) {
    struct Case {
        u32 mode;
        std::vector<u32> targets;
    } cases[] = {{0, {200, 200}},
                 {8, {200, 200}},
                 {1, {}},
                 {257, {200, 200}},
                 {320, {0, 0}},
                 {576, {u32(-200), u32(-200)}},
                 {400, {u32(-200), u32(-200)}}};
    put16(kSlot + 0x58, 200);
    put32(kSlot + 0x38, fx(100)); // above both height limits
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        drive(k.mode);
        EXPECT_EQ(targets(), k.targets);
        EXPECT_EQ(calls_to(kFollow).size(), k.mode <= 8 && k.mode != 1 ? 1u : 0u);
    }
}

// Modes 1 and 2 wait at their own limits, -40.0 and -60.0, and go on only when the height is
// strictly less. Going on adds 256 to the mode, 1 to 257 and 2 to 258, and sets the halfword at
// +0x8C to 1. The sides are not stepped even in the frame of the change.
TEST_F(DriveStepTest, the_height_wait_ends_one_unit_below_its_limit) {
    struct Case {
        u32 mode, y, after;
    } cases[] = {{1, fx(-40), 1}, {1, fx(-40) - 1, 257}, {2, fx(-60), 2}, {2, fx(-61), 258}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode * 1000 + k.after);
        put32(kSlot + 0x38, k.y);
        put16(kSlot + 0x8C, 9);
        drive(k.mode);
        EXPECT_EQ(mode(), k.after);
        EXPECT_EQ(get16(kSlot + 0x8C), k.after > 2 ? 1u : 9u);
        EXPECT_TRUE(calls_to(kSideStep).empty());
        EXPECT_EQ(calls_to(kScript).size(), 1u); // bit 6 clear either way
    }
}

// An answer of 0 means on screen. Mode 64 then becomes 320, the frame counter at +0x7A restarts
// for the stop, and bit 14 of the parameter is cleared, the bit that holds fire in the handler's
// volley test. The sides are stepped in both cases.
TEST_F(DriveStepTest, entering_the_screen_moves_to_the_stop) {
    for (u32 answer : {0u, 0xFFFFFFFFu}) {
        put16(kSlot + 0x7A, 7);
        put16(kSlot + 0x70, 0xC123);
        answers()[kOnScreen] = answer;
        drive(64);
        EXPECT_EQ(calls_to(kOnScreen)[0].r5, u32(-14));
        EXPECT_EQ(mode(), answer == 0 ? 320u : 64u);
        EXPECT_EQ(get16(kSlot + 0x70), answer == 0 ? 0x8123u : 0xC123u);
        EXPECT_EQ(get16(kSlot + 0x7A), answer == 0 ? 0u : 7u);
        EXPECT_EQ(targets().size(), 2u);
        EXPECT_TRUE(calls_to(kScript).empty()); // bit 6 set in both values
    }
}

// The offset is compared by size, so both signs behave alike: anything short of 180.0 is carried,
// and exactly 180.0 drops. While carried, the speed at +0x40 is added to the offset and +0x50 is
// set to -25.0. Once dropping, the value at +0x44 goes from 0x7000 to 0x8000, the normal move runs
// and the counter goes up by one.
TEST_F(DriveStepTest, a_carried_enemy_rides_until_180_then_drops) {
    struct Case {
        u32 offset;
        bool carried;
    } cases[] = {
        {0x00B3FFFF, true}, {u32(-0x00B3FFFF), true}, {0x00B40000, false}, {u32(-0x00B40000), false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.offset);
        put32(kSlot + 0x4C, k.offset);
        put32(kSlot + 0x40, 0x100);
        put32(kSlot + 0x44, 0x7000);
        put16(kSlot + 0x7A, 3);
        answers()[kRandom] = 1; // no release
        drive(128);
        EXPECT_EQ(calls_to(kCarry).size(), k.carried ? 1u : 0u);
        EXPECT_EQ(get32(kSlot + 0x4C), k.carried ? k.offset + 0x100 : k.offset);
        if (k.carried) {
            EXPECT_EQ(get32(kSlot + 0x50), 0xFFE70000u);
        } else {
            EXPECT_EQ(get32(kSlot + 0x44), 0x8000u);
            EXPECT_EQ(calls_to(kMove).size(), 1u);
            EXPECT_EQ(get16(kSlot + 0x7A), 4u);
        }
        EXPECT_EQ(mode(), 128u);
    }
}

// A first draw with its low four bits clear releases the enemy; with the counter at 16 even a draw
// of 5 does. The mode goes from 128 to 384 plus 0, 2 or 3: heading 0x8000 with variant 0 and draw
// 0x7FFFFFFF gives 387. Variant 1 takes no second draw, so the number of draws is checked too.
TEST_F(DriveStepTest, a_release_adds_by_heading_and_variant_with_its_draws) {
    struct Case {
        u16 heading, variant, counter;
        std::vector<u32> randoms;
        u32 after;
    } cases[] = {
        {0x7FFF, 0, 0, {0x10, 0x80000000}, 384},
        {0x8000, 0, 0, {0x20, 0x7FFFFFFF}, 387},
        {0x0000, 1, 0, {0x30}, 384},
        {0x0000, 2, 0, {0x40, 0xFFFFFFFF}, 386},
        {0x0000, 3, 16, {0x5, 0x1}, 386},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.after * 10 + k.variant);
        // At the 180.0 limit, so the enemy is already dropping and may be released.
        put32(kSlot + 0x4C, 0x00B40000);
        put16(kSlot + 0x5E, k.heading);
        put16(kSlot + 0x7C, k.variant);
        put16(kSlot + 0x7A, k.counter);
        // Cleared first, so the flag bytes seen below must come from the release.
        put_bytes(kSlot + 0x90, {0, 0});
        queued()[kRandom] = {k.randoms.begin(), k.randoms.end()};
        drive(128);
        EXPECT_EQ(calls_to(kRandom).size(), k.randoms.size());
        EXPECT_EQ(mode(), k.after);
        EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
        EXPECT_EQ(get8(kSlot + 0x91), 0x85u);
        EXPECT_EQ(get16(kSlot + 0x8C), 1u);
        EXPECT_EQ(calls_to(kScript).size(), 1u); // the new mode runs the script at once
    }
}

// A depth of 48.0 loses 1.5, a thirty-second of itself, in one frame. Small depths of either sign,
// such as 0.5 or -33 raw units, go straight to 0, so the easing does not linger near the end.
TEST_F(DriveStepTest, the_forward_modes_ease_depth_to_zero) {
    struct Case {
        u32 z, after;
    } cases[] = {{0x00300000, 0x002E8000}, {0x00008000, 0}, {0xFFFFFFDF, 0}, {0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.z);
        put32(kSlot + 0x3C, k.z);
        drive(257);
        EXPECT_EQ(get32(kSlot + 0x3C), k.after);
    }
}

// The counter starts at 0 and the mode holds for 90 frames; the 91st adds 256, making 576, and
// sets the velocity in that same frame.
TEST_F(DriveStepTest, the_stop_turns_into_the_reverse_in_its_91st_frame) {
    put16(kSlot + 0x7A, 0);
    for (u32 frame = 1; frame <= 91; frame++) {
        drive(320);
        if (mode() != 320u) {
            EXPECT_EQ(frame, 91u);
            EXPECT_EQ(mode(), 576u);
            EXPECT_EQ(calls_to(kVelocity).size(), 1u);
            return;
        }
    }
    FAIL() << "the stop never ended";
}

// Steering compares the wanted heading with the body's. Up to 511 apart it settles: both sides
// take the speed at +0x58, the body takes the heading, and +0x72 records it. From 512 on, the
// sides are pushed apart by 256 or 512. The difference 17000 - (-20000) = 37000 would be negative
// in 16 bits, yet it turns the body the same way as 512 does.
TEST_F(DriveStepTest, steering_settles_within_512_and_otherwise_pushes_a_side) {
    struct Case {
        i16 heading, body;
        i32 first_after, second_after;
        bool settles;
    } cases[] = {
        {0x0100, 0, 300, 300, true},
        {511, 0, 300, 300, true},
        {512, 0, 300 + 256, 300, false},
        {17000, -20000, 300, 300 - 256, false},
        {-9000, 0, 300 - 256, 300 + 256, false},
    };
    put32(kSlot + 0x38, fx(100)); // mode 1 waits: its case steps no side
    for (const Case& k : cases) {
        SCOPED_TRACE(k.heading);
        put16(kSlot + 0x58, 300);
        put16(kSlot + 0x5E, u16(k.heading));
        put16(kSlot + 0x72, 0x1234);
        put16(child(2) + 0x4C, u16(k.body));
        sides(k.settles ? 7 : 300, k.settles ? 9 : 300);
        drive(1);
        EXPECT_EQ(side(0), k.first_after);
        EXPECT_EQ(side(1), k.second_after);
        EXPECT_EQ(get16(kSlot + 0x72), k.settles ? u16(k.heading) : 0x1234u);
        // The body turns by the first side's speed minus the second's, after the push. For 512
        // that is 556 - 300 = 256.
        const u16 body = u16((k.settles ? k.heading : k.body) + k.first_after - k.second_after);
        EXPECT_EQ(get16(child(2) + 0x4C), body);
    }
}

// Both sides are held within 1024 either way before anything else uses them. The mean rounds
// toward zero, so -127 and -128 give -127, and -1 and 0 give 0. Each pattern index is 8 plus the
// speed divided by 128, and the second side's pattern is 41 further on.
TEST_F(DriveStepTest, the_tail_limits_shows_turns_and_moves_by_the_side_speeds) {
    struct Case {
        i16 first, second;
        i32 first_after, second_after, mean;
    } cases[] = {
        {1100, 1100, 1024, 1024, 1024},
        {-1030, 0, -1024, 0, -512},
        {-127, -128, -127, -128, -127},
        {-3, 0, -3, 0, -1},
        {-1, 0, -1, 0, 0},
        {1, 0, 1, 0, 0},
        {0x20, 0, 0x20, 0, 16},
    };
    put32(kSlot + 0x38, fx(100));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.first * 10000 + k.second);
        sides(k.first, k.second);
        // Equal to the heading at +0x5E, so steering has nothing to do and the speeds reach the
        // tail as set.
        put16(kSlot + 0x72, 0x1111);
        put16(kSlot + 0x5E, 0x1111);
        // Close to the sign change: with speeds 0x20 and 0 the body becomes 0x8010, which the
        // velocity call must receive sign-extended.
        put16(child(2) + 0x4C, 0x7FF0);
        drive(1);
        EXPECT_EQ(side(0), k.first_after);
        EXPECT_EQ(side(1), k.second_after);
        EXPECT_EQ(get16(child(0) + 4), u32(0x108 + k.first_after / 128));
        EXPECT_EQ(get16(child(1) + 4), u32(0x108 + k.second_after / 128 + 41));
        const u16 body = u16(0x7FF0 + k.first_after - k.second_after);
        EXPECT_EQ(get16(child(2) + 0x4C), body);
        for (u32 r = 0; r < 3; r++)
            EXPECT_EQ(get16(child(r) + 0x4E), u16(body + 0x8000)) << r;
        const auto velocity = calls_to(kVelocity);
        ASSERT_EQ(velocity.size(), 1u);
        EXPECT_EQ(velocity[0].r4, kSlot + 0x40);
        EXPECT_EQ(velocity[0].r5, u32(i32(i16(body))));
        EXPECT_EQ(velocity[0].r6, u32(k.mean));
    }
}

// Modes 0 and 384 have their low seven bits clear. The heading differs from +0x72 here, which
// would start steering in mode 1, but it is left alone. The script still runs, since bit 6 is
// clear.
TEST_F(DriveStepTest, modes_with_no_low_bits_neither_steer_nor_set_the_velocity) {
    put16(kSlot + 0x58, 50);
    put16(kSlot + 0x5E, 0x4000);
    put16(kSlot + 0x72, 0);
    for (u32 m : {0u, 384u}) {
        SCOPED_TRACE(m);
        sides(50, 50);
        put16(child(2) + 0x4C, 0);
        drive(m);
        EXPECT_TRUE(calls_to(kVelocity).empty());
        EXPECT_EQ(get16(kSlot + 0x72), 0u);
        EXPECT_EQ(calls_to(kScript).size(), 1u);
    }
}

// This entry lies two bytes, one SH-2 instruction, before the normal one. The two registers add up
// to 0x060A1000, where the byte is planted. Mode 9 has no case of its own, so both sides ease from
// 10 to 20, within the 16 allowed in a frame.
TEST_F(DriveStepTest, the_early_entry_loads_a_byte_into_r0_and_runs_the_same_step) {
    put_bytes(0x060A1000, {0x80});
    sides(10, 10);
    put16(kSlot + 0x58, 20);
    ctx.r[0] = 0x060A0F00;
    ctx.r[11] = 0x100;
    drive(9, p_stg_b::f_060E4C54);
    EXPECT_EQ(side(0), 20);
    EXPECT_EQ(side(1), 20);
}

} // namespace
} // namespace stg_b_test
