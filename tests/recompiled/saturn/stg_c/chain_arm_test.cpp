// The chain arm: set-up of the slot and its ten records, opening on the
// controller's mode, the reach goals, hits and breaking, and the explosions
// from the head back to the base.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

// Steps an arm made of a slot and a run of ten records through its life: set-up, folded, opening,
// reaching, folding again, and breaking up. The controller's mode word picks the way out of the
// opening phase, and its phase 14 forces the break. Recorders replace the callees, so tests check
// the phase reached, the goals written into the records, and the number of segment, hit and sound
// calls. Phase and records persist between frames, which lets a test run a sequence such as the
// explosions.
constexpr u32 kPlace = 0x06015B4E, kReserve = 0x06017716, kHitPoints = 0x0602AE7C, kClear = 0x0602AD64,
              kDirection = 0x060355B8, kSound = 0x060505D4, kStart = 0x0601617C, kStep = 0x0601612A,
              kInterval = 0x0602AEAA, kTimer = 0x0602B56C, kVolley = 0x06032562, kCount = 0x06015928,
              kLink = 0x06015F70, kDraw = 0x0600F03E, kHead = 0x06016032, kPattern = 0x06031F9E,
              kAim = 0x0602B0E8, kFragment = 0x0602B58E, kHit = 0x06027D42, kScore = 0x0602A246,
              kTouch = 0x0602865A, kTurnSound = 0x060120EC;
constexpr u32 kProgress = 0x06090120;

// The phase tables' offsets, as the overlay image holds them.
constexpr u16 kFirst[16] = {46,   586,  586,  660,  864,  936,  1110, 1230,
                            1304, 1414, 2258, 2384, 2448, 1922, 2152, 2162};
// Like the table above it holds one halfword for each of the 16 phases; phase 3, for instance, has
// 660 there and 86 here.
constexpr u16 kSecond[16] = {82, 86, 86, 86, 294, 294, 294, 294, 294, 294, 126, 126, 86, 146, 46, 82};

class ChainArmTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kPlace, recorder<kPlace>);
        stand_in(kReserve, recorder<kReserve>);
        stand_in(kHitPoints, recorder<kHitPoints>);
        stand_in(kClear, recorder<kClear>);
        stand_in(kDirection, recorder<kDirection>);
        stand_in(kSound, recorder<kSound>);
        stand_in(kStart, recorder<kStart>);
        stand_in(kStep, recorder<kStep>);
        stand_in(kInterval, recorder<kInterval>);
        stand_in(kTimer, recorder<kTimer>);
        stand_in(kVolley, recorder<kVolley>);
        stand_in(kCount, recorder<kCount>);
        stand_in(kLink, recorder<kLink>);
        stand_in(kDraw, recorder<kDraw>);
        stand_in(kHead, recorder<kHead>);
        stand_in(kPattern, recorder<kPattern>);
        stand_in(kAim, recorder<kAim>);
        stand_in(kFragment, recorder<kFragment>);
        stand_in(kHit, recorder<kHit>);
        stand_in(kScore, recorder<kScore>);
        stand_in(kTouch, recorder<kTouch>);
        stand_in(kTurnSound, recorder<kTurnSound>);
        // Both tables have to be in memory before the first frame(), since the offsets are looked
        // up by phase.
        for (u32 p = 0; p < 16; p++) {
            put16(0x060E12D0 + 2 * p, kFirst[p]);
            put16(0x060E1D68 + 2 * p, kSecond[p]);
        }
        put8(kSlot, 122);
        put32(kSlot + 132, kControllerSlot);
        // Tests that start past phase 0 skip the reservation, so the run of records is linked to
        // the slot here. The reservation answers with the same run, which makes record(k) valid in
        // either case.
        put32(kSlot + 188, kRun);
        put16(kSlot + 102, 0x700);
        answers()[kReserve] = kRun;
        answers()[kTimer] = 1;
        for (u32 k = 0; k < 10; k++)
            put8(record(k), 0x80);
    }
    void frame() {
        log().clear();
        run(p_stg_c::f_060E1264);
    }
    void phase(u32 p) { put8(kSlot + 2, p); }
    u32 phase() const { return get8(kSlot + 2); }
    // The mode is signed, and -1 is stored as 0xFFFF.
    void mode(i16 m) { put16(kControllerSlot + 130, u16(m)); }
    std::vector<Call> calls(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : log())
            if (c.address == address) out.push_back(c);
        return out;
    }
};

// Records 1 to 8 are the segments, and their first byte counts down along the arm: 0x87 in record
// 1, 0x80 in record 8. Their length of 0x380 is stored twice, at + 18 and + 72. Record 0 belongs
// to the base, and record 9 takes over the 50 and the draw word 0x700 that the slot itself has.
TEST_F(ChainArmTest, set_up_fills_the_slot_and_its_ten_records) {
    phase(0);
    put16(kSlot + 20, 0x1234);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kReserve, kHitPoints, kClear}));
    EXPECT_EQ(log()[1].r5, 10u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kSlot + 20), 50u);
    EXPECT_EQ(get16(kSlot + 142), 4u);
    EXPECT_EQ(get16(kSlot + 158), 0x800u);
    EXPECT_EQ(get32(kSlot + 132), kControllerSlot); // the parent's parent
    EXPECT_EQ(get16(record(0) + 78), 0x8000u);
    for (u32 k = 1; k <= 8; k++) {
        EXPECT_EQ(get8(record(k)), 0x80 + 8 - k) << k;
        EXPECT_EQ(get16(record(k) + 4), 70u);
        EXPECT_EQ(get16(record(k) + 18), 0x380u);
        EXPECT_EQ(get16(record(k) + 72), 0x380u);
        EXPECT_EQ(get32(record(k) + 92), 0x060E7F04u);
    }
    EXPECT_EQ(get8(record(9)), 0x80u);
    EXPECT_EQ(get16(record(9) + 4), 50u);
    EXPECT_EQ(get16(record(9) + 8), 0x700u);
}

// An answer of 0 from the reservation frees the slot before hit points are set, so no half-built
// arm is left behind.
TEST_F(ChainArmTest, no_room_for_the_records_frees_the_slot) {
    phase(0);
    answers()[kReserve] = 0;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kReserve}));
}

// The placing call comes first in a frame, and -1 from it frees the slot even while the arm is
// breaking or exploding.
TEST_F(ChainArmTest, parent_gone_ends_the_arm_without_drawing) {
    for (u32 p : {1u, 13u, 15u}) {
        put8(kSlot, 122);
        phase(p);
        answers()[kPlace] = 0xFFFFFFFF;
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kPlace}));
        EXPECT_EQ(get8(kSlot), 0u);
    }
}

// A folded arm still draws its eight segments and tests for touching, but cannot be hit. The first
// nonzero mode is stored in slot + 126, and the sound goes out once with the direction raised by
// 0x40: 0x30 becomes 0x70.
TEST_F(ChainArmTest, folded_arm_opens_on_a_mode_with_one_sound) {
    phase(1);
    mode(0);
    frame();
    EXPECT_TRUE(calls(kSound).empty());
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(calls(kLink).size(), 8u);
    EXPECT_TRUE(calls(kHit).empty());
    EXPECT_EQ(calls(kTouch).size(), 1u);
    mode(2);
    answers()[kDirection] = 0x30;
    frame();
    ASSERT_EQ(calls(kSound).size(), 1u);
    EXPECT_EQ(calls(kSound)[0].r4, 66u);
    EXPECT_EQ(calls(kSound)[0].r5, 0x70u);
    EXPECT_EQ(calls(kStart)[0].r5, 0x060E67CCu);
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get16(kSlot + 126), 2u);
}

// When the opening animation ends, mode 0 folds the arm again, 1 leads to phase 4, 2 and 5 to
// phase 6, and 6 breaks it. Modes 7 and -1 match nothing and leave it in phase 3, yet slot + 144
// is raised to 0x20 in those cases too.
TEST_F(ChainArmTest, opening_acts_on_the_mode) {
    struct Case {
        i16 mode;
        u32 next;
    } const cases[] = {{0, 12}, {1, 4}, {2, 6}, {5, 6}, {6, 13}, {7, 3}, {-1, 3}};
    put32(kProgress, 0);
    // With progress at 0 the first entries of two tables are read: the 9 goes to slot + 150 in
    // mode 2, and the 4 to slot + 124 in mode 1.
    put8(0x060E5BB0, 9);
    put16(0x060E5BF8, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        phase(3);
        mode(c.mode);
        put8(kSlot + 144, 0);
        put16(kParentSlot + 94, 0x1000);
        answers()[kStep] = 0xFFFFFFFF;
        frame();
        EXPECT_EQ(phase(), c.next);
        EXPECT_EQ(get8(kSlot + 144), 0x20u);
        if (c.mode == 1) {
            EXPECT_EQ(get16(kSlot + 124), 4u);
        }
        if (c.mode == 2) {
            EXPECT_EQ(get8(kSlot + 150), 9u);
        }
    }
}

// The goal is distance / 8, held between 2 and 20, times 0x100. So 23 gives 2 and 0x200, 24 gives
// 3 and 0x300, 100 gives 12 and 0x0C00, and from 160 on it stays at 0x1400.
TEST_F(ChainArmTest, reach_sets_length_goals_by_the_players_distance) {
    struct Case {
        u16 distance;
        u32 length;
    } const cases[] = {{0, 0x200}, {23, 0x200}, {24, 0x300}, {100, 0x0C00}, {160, 0x1400}, {0x7FFF, 0x1400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        phase(9);
        mode(2);
        put16(kSlot + 118, c.distance);
        // The length goal is chosen anew when this countdown has run out; it is then reloaded with
        // at most 15. The two set below it stay at 5 so that nothing else falls due.
        put16(kSlot + 128, 0);
        put16(kSlot + 130, 5);
        put16(kSlot + 126, 5);
        frame();
        for (u32 k = 1; k <= 8; k++)
            EXPECT_EQ(get16(record(k) + 24), c.length) << k;
        EXPECT_LE(get16(kSlot + 128), 15u);
    }
}

// The bend is the aim measured from straight ahead, which is 0x8000 away from the base angle,
// shared among eight segments. Aim 0 is -0x8000 off, or -0x1000 each, and is cut to -0xE00. Aim
// 0x8100 is 0x100 off, which gives 0x20.
TEST_F(ChainArmTest, bend_goal_is_limited_per_segment) {
    phase(9);
    mode(2);
    put16(kSlot + 128, 3);
    // This countdown at 0 makes the bend goal due, while the length countdown above is still
    // running.
    put16(kSlot + 130, 0);
    put16(kSlot + 126, 5);
    put16(kParentSlot + 94, 0);
    put16(kSlot + 120, 0); // half a turn from the base: the most bend
    frame();
    EXPECT_EQ(i16(get16(record(1) + 28)), -0xE00);
    put16(kSlot + 130, 0);
    put16(kSlot + 120, 0x8100);
    frame();
    EXPECT_EQ(i16(get16(record(1) + 28)), 0x20);
}

// The hit answer stays at -1 for the second frame, but phase 13 no longer asks for it, so the
// 50000 points cannot be awarded twice. Bit 0x10 in the controller's word reports the loss.
TEST_F(ChainArmTest, destroying_hit_scores_once_and_breaks_the_arm) {
    phase(6);
    mode(2);
    put16(kSlot + 128, 3);
    put16(kSlot + 130, 3);
    put16(kSlot + 126, 3);
    answers()[kHit] = 0xFFFFFFFF;
    put16(kSlot + 112, 1);
    frame();
    ASSERT_EQ(calls(kScore).size(), 1u);
    EXPECT_EQ(calls(kScore)[0].r5, 50000u);
    EXPECT_EQ(phase(), 13u);
    EXPECT_EQ(get16(kControllerSlot + 118), 0x10u);
    frame();
    EXPECT_TRUE(calls(kScore).empty());
    EXPECT_TRUE(calls(kHit).empty());
}

// The break is applied again in every frame in which the controller is in phase 14. The timer
// seeded with 100 returns to 180 or more even when the arm is already in phase 13, so the
// explosions cannot start until the controller moves on.
TEST_F(ChainArmTest, controller_in_phase_14_breaks_every_frame) {
    put8(kControllerSlot + 2, 14);
    for (u32 p : {1u, 4u, 12u, 13u}) {
        phase(p);
        put16(kSlot + 140, 100);
        frame();
        EXPECT_EQ(phase(), 13u) << p;
        EXPECT_GE(get16(kSlot + 140), 180u);
        EXPECT_TRUE(calls(kHit).empty());
    }
}

// After the head, one record explodes per frame, from record 8 down to record 0. The arm shrinks
// with it: frame j draws 8 - j segments, so 7 remain after the first and none from the eighth on.
// The slot must stay live until the ninth frame, when the base goes.
TEST_F(ChainArmTest, explosions_run_from_the_head_back_to_the_base) {
    phase(13);
    put16(kSlot + 140, 0);
    frame(); // the timer runs out: all eight drawn, the head explodes
    EXPECT_EQ(phase(), 14u);
    EXPECT_EQ(calls(kLink).size(), 8u);
    ASSERT_EQ(calls(kPattern).size(), 2u);
    EXPECT_EQ(calls(kPattern)[0].r5, 0x060E68E4u);
    EXPECT_EQ(calls(kPattern)[1].r5, 0x0606FB60u);
    EXPECT_TRUE(calls(kTouch).empty());
    for (u32 j = 1; j <= 9; j++) {
        SCOPED_TRACE(j);
        frame();
        ASSERT_EQ(calls(kPattern).size(), 1u);
        EXPECT_EQ(calls(kPattern)[0].r4, record(9 - j));
        EXPECT_EQ(calls(kPattern)[0].r5, 0x060E68F4u);
        if (j < 9) {
            EXPECT_EQ(phase(), 15u);
            EXPECT_EQ(calls(kLink).size(), j < 8 ? 8 - j : 0u);
            EXPECT_EQ(get8(kSlot), 122u);
        } else {
            EXPECT_EQ(get8(kSlot), 0u);
            EXPECT_TRUE(calls(kLink).empty());
        }
        EXPECT_TRUE(calls(kHead).empty());
    }
}

// The records already hold the folded values, length 0x380 and no bend, so there is nothing to
// wait for and the folding animation starts at once.
TEST_F(ChainArmTest, straight_segments_start_folding_in_the_first_frame) {
    phase(10);
    mode(0);
    for (u32 k = 1; k <= 8; k++) {
        put16(record(k) + 18, 0x380);
        put16(record(k) + 20, 0);
        put16(record(k) + 22, 0);
    }
    put16(record(8) + 18, 0x999); // the last record is never compared
    frame();
    EXPECT_EQ(phase(), 12u);
    EXPECT_EQ(calls(kStart).back().r5, 0x060E67E4u);
}

// The sound is tied to how far the head turns within a frame. Going from 0 to 0x1000 is more than
// 0x800 and requests it; the second frame begins at the heading just reached, turns no further and
// stays silent.
TEST_F(ChainArmTest, head_turning_past_0x800_requests_sound_32) {
    phase(4);
    mode(1);
    put16(record(8) + 78, 0);
    put16(kSlot + 90, 0x3000); // outside the arc: brought to 0x1000 at once
    put16(kSlot + 120, 0x1000);
    frame();
    EXPECT_EQ(get16(kSlot + 90), 0x1000u);
    EXPECT_EQ(calls(kTurnSound).size(), 1u);
    frame();
    EXPECT_TRUE(calls(kTurnSound).empty());
}

} // namespace
} // namespace stg_c_test
