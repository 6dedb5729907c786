/*
 * Runs the routine f_0603F0B4, which changes a body's depth according to its state word and picks
 * a banked picture from its sideways speed. A test writes the state, position and view depth,
 * calls frame() for one pass and reads back the fields and recorded calls. The low byte of the
 * state selects the behaviour, and adding 0x100 marks a depth move as finished. Cases within a
 * test share one slot, so bits left by one case must be overwritten before the next.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {
using namespace large_slot;
using namespace part_carrier;

constexpr u32 kApproach = 0x06044E10;
constexpr u32 kAccelerate = 0x060451CC;
constexpr u32 kAddVz = 0x060450D4;
constexpr u32 kEffect = large_callee::kSidePart;
constexpr u32 kView = kLinkedEntryTable + 3 * kLinkedEntrySize;
constexpr u32 kRec0 = kRecordAddress;
// Positions and speeds are 16.16 fixed point, so this is 1.0.
constexpr u32 kOne = 0x10000;

// Gives each table entry a value that reveals its index. The table has 27 entries with level
// flight at 13, so a bank can go 13 steps to either side.
u32 picture(u32 index) {
    return 0x300 + index;
}

class DepthAndBankTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        for (u32 a : {kApproach, kAccelerate, kAddVz})
            stand_in(a, stand_ins().at(a));
        for (u32 i = 0; i < 27; i++)
            put16(kBankPictures + 2 * i, picture(i));
        put32(kShadowPlane1, kView);
        // The long at +32 is the depth that the body's z is compared with.
        put32(kView + 32, 0);
        put_bytes(kSlot, {kKind, 0, 1});
        set_l(kFirstRecord, kRec0);
        set_w(kStateWord, 0x100); // no depth behaviour
    }
    static std::map<u32, SH2Fn>& stand_ins() {
        static std::map<u32, SH2Fn> m = {{kApproach, recorder<kApproach>},
                                         {kAccelerate, recorder<kAccelerate>},
                                         {kAddVz, recorder<kAddVz>}};
        return m;
    }
    void frame() {
        calls().clear();
        run(f_0603F0B4);
    }
    // Checks that the effect was requested exactly once or not at all. The ASSERT leaves only this
    // helper, not the calling test, but it does keep effects[0] from being read when the list is
    // empty.
    void expect_effect(bool drawn) {
        const auto effects = calls_to(kEffect);
        ASSERT_EQ(effects.size(), drawn ? 1u : 0u);
        if (!drawn) return;
        EXPECT_EQ(effects[0].r4, kSlot + kRecord);
        EXPECT_EQ(effects[0].r5, 0u);
        EXPECT_EQ(effects[0].r6, 60u);
        EXPECT_EQ(effects[0].r7, 0x0180u);
        EXPECT_EQ(effects[0].stack, 0xFFFF8000u);
    }
};

TEST_F(DepthAndBankTest, the_bank_ramps_the_side_speed_and_picks_its_picture_truncating) {
    // A non-zero ramp moves one step toward 0 and changes the side speed by 1002 in its own
    // direction. The index is 13 + speed / 5700, truncated toward zero, so -5699 still gives 13
    // and -5700 gives 12. For example, ramp 75 turns 74148 into 75150, and 75150 / 5700 is 13,
    // which selects the last entry, 26.
    struct Case {
        u32 ramp, side, ramp_after, side_after, index;
    } cases[] = {
        {0, 5699, 0, 5699, 13},
        {0, 5700, 0, 5700, 14},
        {0, u32(-5699), 0, u32(-5699), 13},
        {0, u32(-5700), 0, u32(-5700), 12},
        {3, 4698, 2, 5700, 14},
        {u32(-1) & 0xFFFF, u32(-4698), 0, u32(-5700), 12},
        {75, 74148, 74, 75150, 26},
    };
    for (const Case& k : cases) {
        set_w(kPartMode, 0x0080);
        set_w(kSideRamp, k.ramp);
        set_l(kSideSpeed, k.side);
        frame();
        EXPECT_EQ(w(kSideRamp), k.ramp_after) << k.side;
        EXPECT_EQ(l(kSideSpeed), k.side_after);
        EXPECT_EQ(l(kVx), k.side_after);
        EXPECT_EQ(w(kPattern), picture(k.index)) << k.side;
        EXPECT_EQ(get16(kRec0 + 4), picture(k.index));
        EXPECT_EQ(get16(kRec0 + 100), picture(k.index));
        EXPECT_EQ(calls_to(large_callee::kDivide).size(), 1u);
    }
}

TEST_F(DepthAndBankTest, stage_6_banks_the_body_only_and_clear_flags_bank_nothing) {
    put32(kStagePhase, 6);
    set_w(kPartMode, 0x0010);
    set_l(kSideSpeed, 5700);
    // Marker values that must survive, since at this stage the two records keep their own
    // pictures.
    put16(kRec0 + 4, 1);
    put16(kRec0 + 100, 2);
    frame();
    EXPECT_EQ(w(kPattern), picture(14));
    EXPECT_EQ(get16(kRec0 + 4), 1u);
    EXPECT_EQ(get16(kRec0 + 100), 2u);

    // This mode has neither bit 0x10 nor bit 0x80 set, so the ramp, the speed and the picture must
    // all stay as written.
    set_w(kPartMode, 0x0F01);
    set_w(kSideRamp, 4);
    set_l(kVx, 0x777);
    set_w(kPattern, 9);
    frame();
    EXPECT_EQ(w(kSideRamp), 4u);
    EXPECT_EQ(l(kVx), 0x777u);
    EXPECT_EQ(w(kPattern), 9u);
    EXPECT_TRUE(calls().empty());
}

TEST_F(DepthAndBankTest, settling_steps_z_by_a_32nd_at_least_1_and_releases_the_script_on_arrival) {
    // Settling applies while y is below a threshold: -35 for states 0 and 1, 25 for states 2 and
    // 3. From 1000 the step is 31.25, leaving 968.75; from 20 the minimum step of 1 applies. A
    // distance smaller than the step, such as 0.5, ends at 0 and counts as arrival at once, which
    // adds 0x100 and cuts the script countdown from 9 to 1.
    struct Case {
        u32 state, y, z, z_after, state_after;
    } cases[] = {
        {0, 0xFFDCFFFF, 20 * kOne, 19 * kOne, 0},
        {1, 0xFF000000, 64 * kOne, 62 * kOne, 1},
        {0, 0xFFDCFFFF, u32(-64 * i32(kOne)), u32(-62 * i32(kOne)), 0},
        {2, 0x00180000, kOne / 2, 0, 0x102},
        {3, 0, 0, 0, 0x103},
        {2, 0x0018FFFF, 1000 * kOne, 968 * kOne + 0xC000, 2},
    };
    for (const Case& k : cases) {
        set_w(kStateWord, k.state);
        set_l(kY, k.y);
        set_l(kZ, k.z);
        set_w(kScriptCountdown, 9);
        frame();
        EXPECT_EQ(l(kZ), k.z_after) << k.state << " " << k.z;
        EXPECT_EQ(w(kStateWord), k.state_after);
        EXPECT_EQ(w(kScriptCountdown), k.state_after != k.state ? 1u : 9u);
    }
    // A distance equal to the step lands on 0 but reports arrival a frame later.
    set_w(kStateWord, 0);
    set_l(kY, 0xFF000000);
    set_l(kZ, kOne);
    frame();
    EXPECT_EQ(l(kZ), 0u);
    EXPECT_EQ(w(kStateWord), 0u);
    frame();
    EXPECT_EQ(w(kStateWord), 0x100u);
}

TEST_F(DepthAndBankTest, at_or_past_the_threshold_a_body_near_the_view_depth_is_pushed_away) {
    const u32 v = 100 * kOne;
    // These y values lie on or beyond the thresholds, so settling is off. A body 7 from the view's
    // depth ends up 14 away on the same side; at 8 or more it stays, and at exactly the same depth
    // there is no side to move to.
    struct Case {
        u32 state, y, z, z_after;
    } cases[] = {
        {0, 0xFFDD0000, v + 7 * kOne, v + 14 * kOne},
        {2, 0x00190000, v - 7 * kOne, v - 14 * kOne},
        {0, 0, v + 8 * kOne, v + 8 * kOne},
        {0, 0, v - 8 * kOne, v - 8 * kOne},
        {0, 0, v, v},
    };
    put32(kView + 32, v);
    for (const Case& k : cases) {
        set_w(kStateWord, k.state);
        set_l(kY, k.y);
        set_l(kZ, k.z);
        frame();
        EXPECT_EQ(l(kZ), k.z_after) << k.z;
        EXPECT_EQ(count(large_callee::kStepLong), 0u);
    }
}

TEST_F(DepthAndBankTest, the_effect_part_shows_while_the_view_is_within_24_of_the_body) {
    // The limit is exclusive: a distance of exactly 24 hides the effect and one 65536th less shows
    // it. The distance counts, not the absolute depth, and the rule holds for the 0x200 states as
    // well as for settling ones.
    struct Case {
        u32 state, view, z;
        bool near;
    } cases[] = {
        {0x200, 24 * kOne, 0, false}, {0x201, 0x0017FFFF, 0, true}, {0x203, 0, kOne, true},
        {0x202, 0, 0, true},          {0, 24 * kOne, 0, false},     {1, 0x0017FFFF, 0, true},
    };
    for (const Case& k : cases) {
        put32(kView + 32, k.view);
        set_w(kStateWord, k.state);
        set_l(kY, 0xFF000000);
        set_l(kZ, k.z);
        frame();
        expect_effect(k.near);
    }
}

TEST_F(DepthAndBankTest, step_states_move_z_by_their_step_toward_0_or_128) {
    // States 5 and 9 step by 2 down to a screen y of -121, and state 6 steps by 1.5 down to -99;
    // beyond that z rests. With 0x100 added, states 5, 6, 7 and 9 step back out by 1 and set the
    // leave marks. The effect depends on vy: state 7 shows it for -1 but not for 0, and 0x107
    // doesn't show it for 1.
    struct Case {
        u32 state;
        u16 screen_y;
        u32 vy, z_after;
        bool effect, leave_marks;
    } cases[] = {
        {4, 0, 0, 9 * kOne, false, false},
        {5, u16(-121), 0, 8 * kOne, false, false},
        {5, u16(-122), 0, 10 * kOne, false, false},
        {9, u16(-121), 0, 8 * kOne, false, false},
        {6, u16(-99), 0, 8 * kOne + kOne / 2, false, false},
        {6, u16(-100), 0, 10 * kOne, false, false},
        {7, 0, 0xFFFFFFFF, 8 * kOne, true, false},
        {7, 0, 0, 8 * kOne, false, false},
        {0x105, 0, 1, 11 * kOne, true, true},
        {0x106, 0, 0, 11 * kOne, false, true},
        {0x109, 0, u32(-5), 11 * kOne, true, true},
        {0x107, 0, 1, 11 * kOne, false, true},
        {0x100, 0, 1, 10 * kOne, false, false},
        {0x101, 0, 1, 10 * kOne, false, false},
        {0x110, 0, 1, 10 * kOne, false, false},
    };
    put32(kView + 32, 0x7FFF0000); // far from every body
    for (const Case& k : cases) {
        set_w(kStateWord, k.state);
        set_w(kScreenY, k.screen_y);
        set_l(kVy, k.vy);
        set_l(kZ, 10 * kOne);
        // Bit 0x0100 is preset in both words to show that the marks are added and not stored over
        // it: 0x0100 becomes 0x01C0 in one and 0x0110 in the other.
        set_w(kOptions, 0x0100);
        set_w(kPartMode, 0x0100);
        frame();
        EXPECT_EQ(l(kZ), k.z_after) << k.state;
        expect_effect(k.effect);
        EXPECT_EQ(w(kOptions), k.leave_marks ? 0x01C0u : 0x0100u) << k.state;
        EXPECT_EQ(w(kPartMode), k.leave_marks ? 0x0110u : 0x0100u);
        EXPECT_EQ(w(kStateWord), k.state);
    }
}

TEST_F(DepthAndBankTest, state_8_limits_vx_to_3_and_banks_the_body_by_it) {
    // The speed is limited before the picture is chosen: 0x38000 becomes 0x30000, and 196608 /
    // 15123 is 13, which selects entry 26. Truncation again keeps 15122 at the level picture,
    // while -15123 moves one entry down.
    struct Case {
        u32 vx, vx_after, index;
    } cases[] = {
        {0x00038000, 0x00030000, 26},
        {u32(-0x30000), u32(-0x30000), 0},
        {15122, 15122, 13},
        {u32(-15123), u32(-15123), 12},
    };
    for (const Case& k : cases) {
        set_w(kStateWord, 8);
        set_l(kVx, k.vx);
        set_l(kZ, 0);
        put16(kRec0 + 4, 1);
        frame();
        EXPECT_EQ(l(kVx), k.vx_after);
        EXPECT_EQ(w(kPattern), picture(k.index)) << k.vx;
        EXPECT_EQ(get16(kRec0 + 4), 1u);
        EXPECT_EQ(calls_to(0x0602AE54)[0].r5, 0x00030000u);
    }
}

TEST_F(DepthAndBankTest, the_leave_states_start_for_one_frame_then_accelerate_away) {
    struct Case {
        // Adding 1 to the start state makes the preparation run only once. The two targets are
        // -128 and +128 in 16.16.
        u32 start;
        u32 target;
    } cases[] = {{0x1000, 0xFF800000}, {0x2000, 0x00800000}};
    for (const Case& k : cases) {
        set_w(kStateWord, k.start);
        set_l(kVz, 0x1234);
        set_w(kOptions, 0);
        set_w(kPartMode, 0);
        frame();
        EXPECT_EQ(w(kStateWord), k.start + 1);
        EXPECT_EQ(l(kVz), 0u);
        EXPECT_EQ(w(kOptions), 0x00C0u);
        EXPECT_EQ(w(kPartMode), 0x0010u);
        frame();
        EXPECT_EQ(w(kStateWord), k.start + 1);
        // The first frame set bit 0x10 in the part mode, so this one also banks the body and
        // divides; that call is filtered out to leave the depth motion. The speed must be updated
        // before it is added to z.
        EXPECT_EQ(order({large_callee::kDivide}), (std::vector<u32>{kAccelerate, kAddVz}));
        const Call a = calls_to(kAccelerate)[0];
        EXPECT_EQ(a.r4, kSlot + kVz);
        EXPECT_EQ(a.r5, kSlot + kZ);
        EXPECT_EQ(a.r6, k.target);
        EXPECT_EQ(a.r7, 0x2666u);
        EXPECT_EQ(calls_to(kAddVz)[0].r4, kSlot + kRecord);
    }
}

TEST_F(DepthAndBankTest, the_approach_runs_at_an_eighth_of_the_scroll_and_restores_hits_when_near) {
    struct Case {
        // The rate is an eighth of the scroll but at least 0x0CCC: 0x10000 gives 0x2000, while
        // 0x6000 would give 0x0C00 and is raised. Zero and negative scroll also use the minimum.
        u32 scroll, rate, view;
        bool near;
    } cases[] = {
        {0, 0x0CCC, 24 * kOne, false},
        {0x00010000, 0x2000, 0x0017FFFF, true},
        {0x6000, 0x0CCC, 0, true},
        {0xFFFF0000, 0x0CCC, 0, true},
    };
    for (const Case& k : cases) {
        set_w(kStateWord, 0x10);
        put32(0x06090100, k.scroll);
        put32(kView + 32, k.view);
        set_l(kZ, 0);
        // Cleared for each case so that 0x20 and 0xC5 can only come from this frame; until the
        // body is near, both bytes must stay 0.
        put_bytes(kSlot + kHitFlags, {0, 0});
        frame();
        const Call a = calls_to(kApproach)[0];
        EXPECT_EQ(a.r4, kSlot);
        EXPECT_EQ(a.r5, kSlot + kOptions);
        EXPECT_EQ(a.r6, 0u);
        EXPECT_EQ(a.r7, k.rate) << k.scroll;
        EXPECT_EQ(a.stack, 24u);
        expect_effect(k.near);
        EXPECT_EQ(get8(kSlot + kHitFlags), k.near ? 0x20u : 0u);
        EXPECT_EQ(get8(kSlot + kHitMask), k.near ? 0xC5u : 0u);
    }
}

TEST_F(DepthAndBankTest, sub_modes_2_and_3_settled_hold_the_weapon_parts) {
    for (u32 state : {0x102u, 0x103u}) {
        set_w(kStateWord, state);
        // Rewritten on each turn, as the 0x40 bit set by the first state would otherwise hide a
        // failure in the second.
        set_w(kOptions, 0x0100);
        frame();
        EXPECT_EQ(w(kOptions), 0x0140u);
        EXPECT_TRUE(calls().empty());
    }
}

} // namespace
} // namespace large_enemies_test
