// Weapon kinds and the switch, the lock-on reach and the aim steering.
#include "tests/recompiled/arcade/stv/weapons_status/weapons_fixture.h"

namespace stv_test {
namespace {

// Checks how ship and mode decide the weapon kind, how a button press switches it at once or after
// the lock-on phase, and how kind and charge set the cone, the range and the aim. WeaponKinds
// fills the game's tables with values that reveal the index read, and WeaponSwitch builds on it
// from a fixed starting weapon. Reach wraps two routines that answer in r0, while Aim logs the
// helper calls so that their arguments can be compared. Per-player halfwords lie 2 bytes apart, so
// + 2 addresses player index 1.
constexpr u32 kShip = 0x0607B9C0 + 0xC0 * 12;

class WeaponKinds : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        for (u32 k = 0; k < 6; k++)
            put16(kThresholds + 2 * k, 100 + k);
        // Ship s gets capacity 4 + s, interval 20 + s, kind s for mode 0 and kind s + 3 for mode
        // 1. Ship 1 thus has kinds 1 and 4, and ship 3 in mode 1 yields 6, past the last valid
        // kind.
        for (u32 s = 0; s < 4; s++) {
            put16(kCapacities + 2 * s, 4 + s);
            put16(kIntervals + 2 * s, 20 + s);
            put32(kKindTable + 8 * s, s);
            put32(kKindTable + 8 * s + 4, s + 3);
        }
        stand_in(kSoundEffect, logged<kSoundEffect>);
        stand_in(kTextPrint, logged<kTextPrint>);
        put32(kTextPlane, 0x25E40000);
        // The names are 0x10 apart, so the pointer passed to the print gives the kind away:
        // 0x06071040 is kind 4.
        for (u32 k = 0; k < 6; k++)
            put32(kWeaponNames + 4 * k, 0x06071000 + 0x10 * k);
    }
    // Makes p both the current player and the r5 argument. The caller sets the current ship
    // beforehand.
    void apply(u32 p, u32 kind) {
        put32(p_stv::kCurrentPlayer, p);
        mark_saved();
        ctx.r[5] = p;
        ctx.r[6] = kind;
        run(f_0601BEDE);
        expect_saved();
    }
};

// The kind is cut to 16 bits before the range check: 0x00010003 is kind 3, while 6 and 0xFFFF
// become 0.
TEST_F(WeaponKinds, apply_takes_the_low_word_and_reads_kinds_above_five_as_zero) {
    struct Case {
        u32 r6, kind;
    };
    const Case cases[] = {{6, 0}, {7, 0}, {0xFFFF, 0}, {0x00010003, 3}, {5, 5}};
    for (const Case& c : cases) {
        put32(p_stv::kCurrentShip, 1);
        // Nonzero leftovers, so that the zeros checked below can come only from the routine. The
        // mode is set as well, but has to survive.
        put16(kLockCharge + 2, 55);
        put16(kLockCountdown + 2, 3);
        put16(p_stv::kAimAngle + 2, 0x1234);
        put16(kLockAimTarget + 2, 0x4321);
        put16(kWeaponMode + 2, 1);
        apply(1, c.r6);
        EXPECT_EQ(get16(kWeaponKind + 2), c.kind) << c.r6;
        EXPECT_EQ(get16(kWeaponKindNext + 2), c.kind);
        // The threshold follows the kind, the cap is 200 for each kind tried, and capacity and
        // interval follow ship 1.
        EXPECT_EQ(get16(kLockChargeThreshold + 2), 100 + c.kind);
        EXPECT_EQ(get16(kLockChargeCap + 2), 200u);
        EXPECT_EQ(get16(kLockCapacity + 2), 5u);
        EXPECT_EQ(get16(kLockInterval + 2), 21u);
        for (u32 a : {kLockCharge, kLockCountdown, p_stv::kAimAngle, kLockAimTarget})
            EXPECT_EQ(get16(a + 2), 0u);
        EXPECT_EQ(get16(kWeaponMode + 2), 1u);
    }
}

// For the fourth ship the capacity is 9 and the interval 1, in place of the 6 and 22 that the
// tables hold for ship 2.
TEST_F(WeaponKinds, the_fourth_ship_is_decided_by_the_current_player) {
    roster::fourth[1] = true;
    put32(p_stv::kCurrentShip, 2);
    apply(1, 1);
    EXPECT_EQ(get16(kLockCapacity + 2), 9u);
    EXPECT_EQ(get16(kLockInterval + 2), 1u);
    put32(p_stv::kCurrentShip, 0);
    apply(0, 1);
    EXPECT_EQ(get16(kLockCapacity), 4u);
    EXPECT_EQ(get16(kLockInterval), 20u);
    // An index other than 0 or 1 never flies the fourth ship.
    roster::fourth[0] = true;
    // The argument r5 still names player 0, whose fourth-ship flag is set, yet the table's
    // capacity of 4 is used: the current player cell decides, not r5.
    put32(p_stv::kCurrentPlayer, 2);
    ctx.r[5] = 0;
    ctx.r[6] = 1;
    run(f_0601BEDE);
    EXPECT_EQ(get16(kLockCapacity), 4u);
}

TEST_F(WeaponKinds, start_frees_all_entries_whatever_the_capacity) {
    // The table gives ship 3 a capacity of 7, yet eight entries must come out free, so the
    // clearing does not follow the capacity.
    put32(p_stv::kCurrentShip, 3);
    put32(p_stv::kCurrentPlayer, 1);
    // Nine entries are filled, one more than the block holds, to catch a clear that runs on.
    for (u32 i = 0; i < 9; i++)
        put8(entry_at(1, i), 7);
    put8(entry_at(0, 0), 7);
    mark_saved();
    ctx.r[5] = 1;
    ctx.r[6] = 1;
    run(f_0601BF3E);
    expect_saved();
    EXPECT_EQ(get16(kWeaponMode + 2), 1u);
    EXPECT_EQ(get16(kWeaponKind + 2), 0u); // ship 3, mode 1: kind 6 applies as 0
    for (u32 i = 0; i < 8; i++)
        EXPECT_EQ(get8(entry_at(1, i)), 0u) << i;
    EXPECT_EQ(get8(entry_at(1, 8)), 7u); // player 1's block ends at entry 7
    EXPECT_EQ(get8(entry_at(0, 0)), 7u);
}

// With the fourth ship the start also clears the ninth entry, which lives in ostrel_lock_state()
// and not in the work RAM block.
TEST_F(WeaponKinds, start_with_the_fourth_ship_reads_the_window_and_frees_nine) {
    roster::fourth[0] = true;
    put32(p_stv::kCurrentShip, 2);
    put32(p_stv::kCurrentPlayer, 0);
    ostrel_lock_state()[0] = 7; // player 0's ninth entry
    put8(entry_at(0, 3), 7);
    ctx.r[5] = 0;
    ctx.r[6] = 1;
    run(f_0601BF3E);
    // The kind table would give 3 + 2 = 5 for ship 2 in mode 1, so a 2 shows that the value came
    // from elsewhere.
    EXPECT_EQ(get16(kWeaponKind), 2u); // the window's long for mode 1
    EXPECT_EQ(get16(kLockCapacity), 9u);
    EXPECT_EQ(ostrel_lock_state()[0], 0u);
    EXPECT_EQ(get8(entry_at(0, 3)), 0u);
}

// Player 2 on the fourth ship opens the window for both players: player 1's
// weapon keeps its ship's kind and capacity, and its entries, reached through
// the window, are the same bytes as without it, the ninth one past them.
TEST_F(WeaponKinds, the_other_players_fourth_ship_leaves_player_1_its_own_weapon_and_entries) {
    roster::fourth[1] = true;
    put32(p_stv::kCurrentShip, 1);
    // Index 0 is the player 1 of the comment above.
    put32(p_stv::kCurrentPlayer, 0);
    for (u32 i = 0; i < 8; i++)
        put8(entry_at(0, i), 7);
    put8(entry_at(1, 0), 7);
    ostrel_lock_state()[0] = 7; // player 1's ninth entry
    ctx.r[5] = 0;
    ctx.r[6] = 1;
    run(f_0601BF3E);
    EXPECT_EQ(get16(kWeaponKind), 4u); // ship 1, mode 1
    // The capacity stays 5, yet the eight entries and the ninth one are cleared.
    EXPECT_EQ(get16(kLockCapacity), 5u);
    EXPECT_EQ(get16(kLockInterval), 21u);
    for (u32 i = 0; i < 8; i++)
        EXPECT_EQ(get8(entry_at(0, i)), 0u) << i;
    EXPECT_EQ(ostrel_lock_state()[0], 0u);
    EXPECT_EQ(get8(entry_at(1, 0)), 7u);
}

// Starts on ship 1 in mode 0 with kind 1 both in force and next, so one press leads to mode 1 and
// kind 4.
class WeaponSwitch : public WeaponKinds {
  protected:
    void SetUp() override {
        WeaponKinds::SetUp();
        put32(p_stv::kCurrentPlayer, 0);
        put32(p_stv::kCurrentShip, 1); // kinds 1 and 4
        put16(kWeaponKind, 1);
        put16(kWeaponKindNext, 1);
        put16(kWeaponMode, 0);
    }
    // Flags, timer and buttons are written anew at each step. From one step to the next only the
    // weapon cells carry over, notably mode, kind and next kind.
    void step(u16 flags, u16 timer, bool press) {
        put16(kShip + slot::kShipFlags, flags);
        put16(kShip + slot::kPhaseTimer, timer);
        put16(kPressedButtons, press ? kSwitchButton : 0);
        mark_saved();
        ctx.r[4] = kShip;
        run(f_0601C430);
        expect_saved();
    }
};

// The flags hold kEndPhase without kPhaseRuns, so nothing is waited for: kind 4 applies in the
// same call and the flag goes out.
TEST_F(WeaponSwitch, outside_the_lock_on_phase_the_kind_changes_at_once) {
    put8(entry_at(0, 0), 7);
    put16(kLockCharge, 90);
    step(kEndPhase, 3, true);
    EXPECT_EQ(get16(kWeaponMode), 1u);
    EXPECT_EQ(get16(kWeaponKind), 4u);
    EXPECT_EQ(get16(kLockCharge), 0u);
    EXPECT_EQ(get16(kShip + slot::kShipFlags), 0u);
    // A switch resets the charge but keeps held locks, unlike the weapon start, which frees them.
    EXPECT_EQ(get8(entry_at(0, 0)), 7u);
    const std::vector<Call> expected{{kTextPrint, 0x25E40000 + 0x184, 0x06071040, 0, 0}};
    ASSERT_EQ(calls_to(kTextPrint), 1u);
    // Only r4 and r5 are compared, since r6 and r7 hold whatever the routine left there. The
    // indices also fix the order: the name first, then the sound.
    EXPECT_EQ(g_calls[0].r4, expected[0].r4);
    EXPECT_EQ(g_calls[0].r5, expected[0].r5);
    ASSERT_EQ(calls_to(kSoundEffect), 1u);
    EXPECT_EQ(g_calls[1].r4, 11u);
}

TEST_F(WeaponSwitch, during_the_lock_on_phase_the_kind_waits) {
    struct Case {
        u16 timer, after;
    };
    // A timer above 15 is cut to 14 and 15 stays, so the phase ends soon but is not prolonged.
    for (const Case c : {Case{15, 15}, Case{16, 14}, Case{40, 14}}) {
        // The press has just toggled the mode, so mode and next kind go back for each case to
        // switch from 1 to 4 again.
        put16(kWeaponMode, 0);
        put16(kWeaponKindNext, 1);
        step(kPhaseRuns, c.timer, true);
        EXPECT_EQ(get16(kWeaponKind), 1u);
        EXPECT_EQ(get16(kWeaponKindNext), 4u);
        EXPECT_EQ(get16(kShip + slot::kShipFlags), kPhaseRuns | kEndPhase);
        EXPECT_EQ(get16(kShip + slot::kPhaseTimer), c.after) << c.timer;
    }
    // Pressed again: back to the kind in force, nothing applied.
    put16(kLockCharge, 50);
    // The second press toggles the mode back, so the next kind equals the one in force and
    // kEndPhase is withdrawn. The charge of 50 would be 0 had the weapon been applied again.
    step(kPhaseRuns | kEndPhase, 20, true);
    EXPECT_EQ(get16(kWeaponKindNext), 1u);
    EXPECT_EQ(get16(kShip + slot::kShipFlags), kPhaseRuns);
    EXPECT_EQ(get16(kLockCharge), 50u);
    // The wait ends when the phase has ended.
    step(kPhaseRuns, 20, true);
    // This step clears both flags and presses nothing, so what makes kind 4 apply is the
    // difference between next kind and kind.
    step(0, 0, false);
    EXPECT_EQ(get16(kWeaponKind), 4u);
    EXPECT_EQ(get16(kShip + slot::kShipFlags), 0u);
}

// Player and kind are both read as low words: 0x10000 acts as player 0 and 0x10003 as kind 3.
// Player 1's name goes 0x40 bytes after player 0's, and player 2 prints nothing.
TEST_F(WeaponSwitch, the_name_shows_only_for_players_0_and_1) {
    for (u32 p : {0u, 1u, 2u, 0x10000u}) {
        g_calls.clear();
        mark_saved();
        ctx.r[4] = p;
        ctx.r[5] = 0x10003;
        run(f_0601F37C);
        expect_saved();
        if (p == 0 || p == 0x10000) {
            ASSERT_EQ(g_calls.size(), 1u);
            EXPECT_EQ(g_calls[0].r4, 0x25E40184u);
            EXPECT_EQ(g_calls[0].r5, 0x06071030u);
        } else if (p == 1) {
            ASSERT_EQ(g_calls.size(), 1u);
            EXPECT_EQ(g_calls[0].r4, 0x25E401C4u);
        } else {
            EXPECT_TRUE(g_calls.empty());
        }
    }
}

class Reach : public WeaponsTest {
  protected:
    u32 cone(u32 kind, u32 charge) {
        mark_saved();
        ctx.r[4] = kind;
        ctx.r[5] = charge;
        run(f_0601C1FA);
        expect_saved();
        return ctx.r[0];
    }
    u32 range(u32 kind, u32 charge) {
        mark_saved();
        ctx.r[4] = kind;
        ctx.r[5] = charge;
        run(f_0601BFB8);
        expect_saved();
        return ctx.r[0];
    }
};

// Kinds 0, 3 and 5 widen with the charge, kind 1 gives 0 and kinds 2 and 4 a fixed 90. Kind 6
// comes back as 6. Segments are 15 charge units long: 44 falls in segment 2 and 45 in segment 3,
// and from 180 on the last one holds, even for 0xFFFF.
TEST_F(Reach, cone_half_angle_by_kind_and_segment) {
    // Segments 0-12 name the seven formulas in turn.
    const u16 displacements[13] = {30, 36, 36, 52, 52, 68, 68, 68, 84, 84, 100, 100, 116};
    for (u32 q = 0; q < 13; q++)
        put16(kConeSegmentBase + 4 + 2 * q, displacements[q]);
    struct Case {
        u32 kind, charge, r0;
    };
    const Case cases[] = {
        {1, 100, 0},  {2, 0, 90},   {4, 200, 90}, {6, 50, 6},      {0, 0, 10},  {3, 14, 10},
        {5, 15, 10},  {0, 44, 19},  {0, 45, 20},  {0, 75, 23},     {0, 119, 27}, {0, 120, 27},
        {0, 150, 30}, {0, 179, 39}, {0, 180, 39}, {0, 195, 39},    {3, 200, 39}, {5, 0xFFFF, 39},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cone(c.kind, c.charge), c.r0) << c.kind << " " << c.charge;
}

TEST_F(Reach, cone_with_an_unknown_displacement_continues_there) {
    put16(kConeSegmentBase + 4, 200);
    stand_in(kConeSegmentBase + 200, logged<kConeSegmentBase + 200>);
    g_answers[kConeSegmentBase + 200] = 77;
    EXPECT_EQ(cone(0, 3), 77u);
    EXPECT_EQ(calls_to(kConeSegmentBase + 200), 1u);
}

TEST_F(Reach, range_along_the_two_tables) {
    // An entry is three halfwords: start, factor and base. The range is base + factor x (charge -
    // start); charge 20 in table A uses entry 1 and gives 130 + 2 x 5 = 140.
    for (u32 q = 0; q < 13; q++) { // A: start 15q, factor 2, base 100 + 30q
        put16(kRangeTableA + 6 * q, 15 * q);
        put16(kRangeTableA + 6 * q + 2, 2);
        put16(kRangeTableA + 6 * q + 4, 100 + 30 * q);
    }
    for (u32 q = 0; q < 14; q++) { // B: even entries multiply, odd divide by 3
        put16(kRangeTableB + 6 * q, 15 * q);
        // The top bit of the factor turns it into a divisor: charge 20 in table B gives 10 + 5 / 3
        // = 11, the quotient cut to a whole number.
        put16(kRangeTableB + 6 * q + 2, q % 2 ? 0x8003 : 4);
        put16(kRangeTableB + 6 * q + 4, 10 * q);
    }
    struct Case {
        u32 kind, charge, r0;
    };
    // Kinds 0, 3 and 5 use table A with the charge held at 170, so 200 still gives 430 + 2 x 5 =
    // 440. Kinds 1, 2 and 4 use table B with the charge held at 190, giving 120 + 4 x 10 = 160.
    // Kind 6 comes back as 6.
    const Case cases[] = {
        {0, 0, 100},   {3, 20, 140},  {5, 170, 100 + 330 + 10}, {0, 200, 440}, {0, 0xFFFF, 440},
        {1, 0, 0},     {2, 20, 11},   {4, 190, 160},            {1, 200, 160}, {6, 9, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(range(c.kind, c.charge), c.r0) << c.kind << " " << c.charge;
    // The copies stay below the caller's stack.
    EXPECT_EQ(get16(kStack - 176), 0u);
    // The first copy is table B, 14 entries of 6 bytes or 84 in all, so this reads the start of
    // the second entry in the copy behind it.
    EXPECT_EQ(get16(kStack - 176 + 84 + 6), 15u);
}

TEST_F(Reach, range_of_the_short_kinds_is_held_at_255_by_its_low_word) {
    struct Case {
        u16 factor, base;
        u32 r0;
    };
    // Charge 0 of entry 0: the sum is the base.
    const Case cases[] = {{1, 255, 255}, {1, 256, 255}, {1, 0xFFFF, 255}, {0x8000, 7, 7}};
    for (const Case& c : cases) {
        put16(kRangeTableB, 0);
        put16(kRangeTableB + 2, c.factor);
        put16(kRangeTableB + 4, c.base);
        put32(p_stv::kRuntimeErrorWord, 0);
        EXPECT_EQ(range(1, 0), c.r0) << c.base;
    }
    // The word is cleared in each round, so this sees the last case.
    EXPECT_EQ(get32(p_stv::kRuntimeErrorWord), 0x44Eu); // the divisor of 0
    // A sum of 0x10005 comes back whole: 0x8001 x 2 + 3... through the factor.
    put16(kRangeTableB, 0);
    put16(kRangeTableB + 2, 0x7FFF);
    put16(kRangeTableB + 4, 0x0007);
    // The sum is 0x10005. Its low word, 5, is under 255, so the limit does not act and the full
    // value is returned.
    EXPECT_EQ(range(1, 2), 0x7FFFu * 2 + 7);
}

// The steps are held to 0 to 31 before the subtraction: 40 acts as 31, and 7 - 31 = -24 wraps to
// 8, while -3 acts as 0. With no steps the index comes back as given, even 40.
TEST_F(Reach, ring_index_steps_back_within_32) {
    struct Case {
        u32 index, steps, r0;
    };
    const Case cases[] = {{3, 5, 30}, {31, 31, 0}, {0, 1, 31}, {7, 40, 8}, {7, 0, 7}, {7, u32(-3), 7}, {40, 0, 40}};
    for (const Case& c : cases) {
        ctx.r[4] = c.index;
        ctx.r[5] = c.steps;
        run(f_0601C822);
        EXPECT_EQ(ctx.r[0], c.r0) << c.index << " " << c.steps;
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

// The four helpers only log and answer from g_answers, or 0 without an entry. A target written
// back from a helper is therefore the value that the test chose.
class Aim : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        stand_in(kLimit, logged<kLimit>);
        stand_in(kStepToZero, logged<kStepToZero>);
        stand_in(kTurnToward, logged<kTurnToward>);
        stand_in(kEase, logged<kEase>);
        put32(p_stv::kCurrentPlayer, 1);
    }
    void steer(u32 kind, u32 stick) {
        put16(kWeaponKind + 2, kind);
        // The stick direction occupies the bits from 4 up. The 1 below is another button, which
        // must not affect the steering.
        put16(kHeldButtons, stick << 4 | 1);
        g_calls.clear();
        mark_saved();
        run(f_0601C0C4);
        expect_saved();
    }
};

TEST_F(Aim, target_moves_by_the_kind_and_the_aim_eases) {
    // A steering value counts in units of 256: 2 moves the target from 4000 to 4512, which is
    // handed to the limit helper. A value of 0, as for stick 9, makes kinds 4 and 5 step back to
    // zero instead.
    put16(kSteering + 2 * 6, 2);
    put16(kSteering + 2 * 9, 0);
    put16(kStickAngles + 2 * 9, 0x8000);
    put16(kLockAimTarget + 2, 4000);
    g_answers[kLimit] = 4096;
    steer(0, 6);
    ASSERT_EQ(g_calls.size(), 2u);
    // Passing the logged r6 and r7 back in leaves them out of the comparison.
    EXPECT_EQ(g_calls[0], (Call{kLimit, 4000 + 512, 4096, g_calls[0].r6, g_calls[0].r7}));
    EXPECT_EQ(get16(kLockAimTarget + 2), 4096u);
    EXPECT_EQ(g_calls[1].address, kEase);
    EXPECT_EQ(g_calls[1].r4, p_stv::kAimAngle + 2);
    EXPECT_EQ(g_calls[1].r5, 4096u);
    EXPECT_EQ(g_calls[1].r6, 256u);

    put16(kLockAimTarget + 2, u16(-200));
    steer(5, 9);
    EXPECT_EQ(g_calls[0], (Call{kStepToZero, u32(-200), 256, g_calls[0].r6, g_calls[0].r7}));
    steer(2, 6);
    // Kind 2 has a wider limit than the 4096 of kind 0, and kind 4 below returns in smaller steps
    // than the 256 of kind 5.
    EXPECT_EQ(g_calls[0].r5, 6144u);
    steer(4, 9);
    EXPECT_EQ(g_calls[0].r5, 192u);

    steer(3, 9);
    // This helper gets the address of the target, not its value, and the stick's angle
    // sign-extended: 0x8000 becomes 0xFFFF8000.
    EXPECT_EQ(g_calls[0], (Call{kTurnToward, kLockAimTarget + 2, 0xFFFF8000, 20480, g_calls[0].r7}));
    EXPECT_EQ(g_calls[1].r6, 640u);

    // For kind 1 the target stays as it is and only the easing call is made.
    put16(kLockAimTarget + 2, 0x1111);
    steer(1, 9);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].address, kEase);
    EXPECT_EQ(get16(kLockAimTarget + 2), 0x1111u);
}

// Stick 0 ends the routine without a call for kind 0, and so does kind 6 with the stick held.
TEST_F(Aim, centred_stick_or_unknown_kind_changes_nothing) {
    put16(kLockAimTarget + 2, 300);
    put16(p_stv::kAimAngle + 2, 5);
    steer(0, 0);
    steer(6, 9);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get16(kLockAimTarget + 2), 300u);
    EXPECT_EQ(get16(p_stv::kAimAngle + 2), 5u);
}

} // namespace
} // namespace stv_test
