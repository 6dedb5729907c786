// The large object's attack selection: fight stage and time-out by the
// frames fought, the opening choice, the table's action codes by destroyed
// pairs, the long attack, and the draws each path makes.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kSlot = slot_at(230);
constexpr u32 kCoreFire = 0x060EB366, kCycle = 0x060EB368, kSelector = 0x0608DB70, kRank = 0x0608DBA4;
// Sixteen rows of four action codes: the lost parts choose the row and the low two bits of a draw
// the column.
constexpr u32 kActions = 0x060E5990;
constexpr u32 kWithdraw = 0x060E39A8, kPatternWord = 0x060E3762, kWindUp = 0x060E3800,
              kPartAttack = 0x060E3860, kRoam = 0x060E38DE;

// decide() first sets the fight stage from the frames at +126, then branches on kCycle: 0 is the
// opening choice, 1 the action table, 2 the long attack, and 3 is used here for no action. It
// returns 0, or 0xFFFFFFFF on time-out.
class AttackSelection : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // Phase 3 and timer 0x4444 are marks that show when a path leaves them untouched.
        put8(kSlot + 2, 3);
        put16(kSlot + 140, 0x4444);
    }
    u32 decide() {
        routine(p_arcade_3::f_060E39BE, kSlot);
        return ctx.r[0];
    }
    // Replaces the set-up routines with recorders, so a test sees which one was chosen without its
    // effects on the slot.
    void record_setups() { record<kWithdraw, kPatternWord, kWindUp, kPartAttack, kRoam>(); }
    // Drops the random draws, which are counted separately, and keeps the order of the set-ups.
    std::vector<u32> setups() const {
        std::vector<u32> v;
        for (const Call& c : g_calls)
            if (c.at != kRandom) v.push_back(c.at);
        return v;
    }
};

// The limits are strict: 2400 is still stage 0 and 2401 is stage 1. 0x8000 and 0xFFFF count as
// negative, so they stay in stage 0 instead of timing out.
TEST_F(AttackSelection, fight_stage_and_time_out_by_the_signed_frame_count) {
    struct Case {
        u16 frames;
        u32 stage, result;
    } cases[] = {{2400, 0, 0}, {2401, 1, 0},          {4800, 1, 0},   {4801, 2, 0},
                 {7200, 2, 0}, {7201, 2, 0xFFFFFFFF}, {0x8000, 0, 0}, {0xFFFF, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        SetUp();
        record_setups();
        put16(kCycle, 3); // no action: only the stage and the withdrawal
        put16(kSlot + 126, c.frames);
        EXPECT_EQ(decide(), c.result);
        EXPECT_EQ(get16(kSlot + 116), c.stage);
        // One draw is made even on time-out, so the random sequence advances the same way on both
        // paths.
        EXPECT_EQ(count(kRandom), 1u);
        if (c.result) {
            EXPECT_EQ(get8(kSlot + 2), 15u);
            EXPECT_TRUE(setups().empty()) << "no withdrawal on time-out";
        } else {
            EXPECT_EQ(get8(kSlot + 2), 3u);
            EXPECT_EQ(setups(), std::vector<u32>{kWithdraw});
            EXPECT_EQ(get16(kSlot + 140), 0x4444u);
        }
    }
}

// The part attack is forced when both bits of 0x30 are set or the stage is past 0; that path moves
// kCycle to 1 and saves the second draw. Otherwise the draw mod 3 picks: 3 gives 0 (part attack),
// 4 gives 1 (wind-up), 5 gives 2 (roaming), and kCycle stays 0 for another opening.
TEST_F(AttackSelection, opening_forces_the_part_attack_or_chooses_at_random) {
    struct Case {
        u16 frames, lost;
        // The remainder is unsigned: 0xFFFFFFFF is divisible by 3 and picks the part attack, where
        // a signed -1 would not.
        u32 draw; // the second draw, its remainder by 3 picks
        u32 setup, cycle, kind, draws;
    } cases[] = {
        {0, 0x30, 0, kPartAttack, 1, 4, 1},       {2401, 0, 0, kPartAttack, 1, 4, 1},
        {0, 0x10, 3, kPartAttack, 0, 4, 2},       {0, 0x20, 4, kWindUp, 0, 0x5555, 2},
        {0, 0, 0xFFFFFFFF, kPartAttack, 0, 4, 2}, {0, 0, 5, kRoam, 0, 0x5555, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " " << c.lost << " " << c.draw);
        SetUp();
        record_setups();
        put16(kSlot + 126, c.frames);
        put16(kSlot + 118, c.lost);
        put16(kSlot + 112, 0x5555);
        g_randoms = {0, c.draw};
        EXPECT_EQ(decide(), 0u);
        EXPECT_EQ(setups(), (std::vector<u32>{kWithdraw, c.setup}));
        EXPECT_EQ(get16(kCycle), c.cycle);
        EXPECT_EQ(get16(kSlot + 112), c.kind);
        EXPECT_EQ(count(kRandom), c.draws);
    }
}

// Bits 0-1 add 1 to the row, bit 6 adds 2, bits 2-3 add 4 and bits 4-5 add 8. A pair counts only
// when both its bits are set, so 0x0015 gives row 0 and 0x003F gives 1 + 4 + 8 = 13.
TEST_F(AttackSelection, table_row_follows_the_destroyed_pairs) {
    struct Case {
        u16 lost;
        u32 row;
    } cases[] = {{0x0003, 1}, {0x0040, 2}, {0x003F, 13}, {0x007F, 15}, {0x0015, 0}, {0x000C, 4}, {0x0030, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lost);
        SetUp();
        record_setups();
        put16(kCycle, 1);
        put16(kSlot + 118, c.lost);
        for (u32 k = 0; k < 64; k++)
            put8(kActions + k, 0x90); // no action
        // The draw 0xFFFFFFFE has low bits 2, hence column 2. Code 6 is the one entry with an
        // effect, so phase 8 proves that both row and column are right.
        put8(kActions + 4 * c.row + 2, 6);
        g_randoms = {0, 0xFFFFFFFE};
        EXPECT_EQ(decide(), 0u);
        EXPECT_EQ(get8(kSlot + 2), 8u);
        EXPECT_EQ(get16(kSlot + 38), 3u);
        EXPECT_EQ(get16(kSlot + 140), 0x4444u);
    }
}

// Code 4 looks at the lost parts beyond the row choice: +38 becomes 1 with both bits of 0x30 set,
// but 0 with one. Codes 7 and 8 take a third draw, whose low six bits lengthen the attack, and
// move kCycle to 2.
TEST_F(AttackSelection, action_codes_set_up_their_phases) {
    struct Case {
        u8 code;
        u16 lost;
        u32 phase, kind, turn, mode, timer, base, side, gun, selector, cycle, core;
    } cases[] = {
        // rank 0: interp(360, 300) = 360, interp(1200, 1800) = 1200; the long attack adds draw & 63
        {3, 0, 4, 1, 0, 2, 360, 5, 0, 0, 0x55, 1, 0},
        {4, 0x30, 4, 2, 1, 2, 360, 0, 0, 0, 2, 1, 0},
        {4, 0x10, 4, 2, 0, 2, 360, 0, 0, 0, 2, 1, 0},
        {5, 0, 4, 4, 0, 99, 360, 0, 0xFFFF, 0xFFFF, 2, 1, 0},
        {7, 0, 11, 4, 2, 98, 1200 + 63, 5, 0, 0, 0x55, 2, 0xFFFE},
        {8, 0x30, 11, 4, 2, 98, 1200 + 63, 0, 0, 0, 0x55, 2, 0xFFFE},
        {9, 0, 3, 0x7777, 0x7777, 0x7777, 0x4444, 0, 0, 0, 0x55, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        SetUp();
        record<kPatternWord>();
        put32(kSelector, 0x55);
        put16(kCycle, 1);
        put16(kSlot + 118, c.lost);
        // These fields keep 0x7777 under code 9, which starts nothing, while the three marked
        // 0x2222 are rewritten even then.
        for (u32 at : {38u, 112u, 114u})
            put16(kSlot + at, 0x7777);
        for (u32 at : {122u, 124u, 130u})
            put16(kSlot + at, 0x2222);
        put8(kActions + 4 * (c.lost == 0x30 ? 8 : 0) + 1, c.code);
        // The second draw selects column 1, where the code is placed; the third, masked to 63,
        // gives the longest attack.
        g_randoms = {0, 1, 0xFFFFFFFF};
        EXPECT_EQ(decide(), 0u);
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        EXPECT_EQ(get16(kSlot + 112), c.kind);
        EXPECT_EQ(get16(kSlot + 38), c.turn);
        EXPECT_EQ(get16(kSlot + 114), c.mode);
        EXPECT_EQ(get16(kSlot + 140), c.timer);
        EXPECT_EQ(get16(kSlot + 130), c.base);
        EXPECT_EQ(get16(kSlot + 124), c.side);
        EXPECT_EQ(get16(kSlot + 122), c.gun);
        EXPECT_EQ(get32(kSelector), c.selector);
        EXPECT_EQ(get16(kCycle), c.cycle);
        EXPECT_EQ(get16(kCoreFire), c.core);
        EXPECT_EQ(count(kPatternWord), c.code == 4 ? 1u : 0u);
        EXPECT_EQ(count(kRandom), c.code >= 7 && c.code <= 8 ? 3u : 2u);
    }
}

// At rank 255 the length is 1200 + 600 * 255 / 256 = 1797 with the fraction dropped, just short of
// 1800. The draw 0x40 adds nothing, since its low six bits are 0. kCycle stays 2, so the next
// decision repeats the long attack.
TEST_F(AttackSelection, long_attack_state_repeats_it_with_the_rank_length) {
    put32(kRank, 255);
    put16(kCycle, 2);
    g_randoms = {0, 0x40};
    EXPECT_EQ(decide(), 0u);
    EXPECT_EQ(get8(kSlot + 2), 11u);
    EXPECT_EQ(get16(kSlot + 140), 1797u);
    EXPECT_EQ(get16(kCycle), 2u);
    EXPECT_EQ(count(kRandom), 2u);
}

} // namespace
