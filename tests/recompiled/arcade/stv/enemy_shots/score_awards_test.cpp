// The score awards, the extra lives they give and the next extend threshold.
#include "recompiled/arcade/stv/player_ships/player_ships_memory.h"
#include "tests/recompiled/arcade/stv/enemy_shots/hits_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
namespace pl = p_stv::ships::player;

// Runs the award routines, which add points to one or both players' scores, and the routine that
// picks the next extend threshold. An award that brings a score up to the player's threshold adds
// one life, requests a sound, redraws the lives and moves the threshold on. Scores, thresholds and
// lives are per-player arrays in emulated memory, and the outgoing calls are logged instead of
// run. A test that wants an extra life must set a threshold after SetUp, which leaves both at 0.
constexpr u32 kFlash = callee::kStatusFlash, kRedraw = callee::kLivesRedraw, kSound = callee::kSoundRequest;
constexpr u32 kNext = 0x06026EAC;

class ScoreTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        stand_in(kFlash, stand_ins::recorder<kFlash>);
        stand_in(kRedraw, stand_ins::recorder<kRedraw>);
        put16(kGameFlags, 0);
        put16(kShipWord, 0);
        for (u32 p = 0; p < 2; p++) {
            put32(kPlayerScores + 4 * p, 0);
            // A threshold of 0 turns extends off, so the large awards in the scoring tests cannot
            // change lives or log extra calls.
            put32(kExtend + 4 * p, 0);
            put8(p_stv::kLives + p, 2);
        }
    }
    u32 score_of(u32 p) { return get32(kPlayerScores + 4 * p); }
    u32 lives_of(u32 p) { return get8(p_stv::kLives + p); }
    // Selects a row and fills it; a row is three longs, hence the stride of 12 bytes.
    void extend_row(u32 setting, u32 a, u32 b, u32 c) {
        put32(score::kExtendSetting, setting);
        put_longs(score::kExtendTable + 12 * setting, {a, b, c});
    }
};

// With bit 3 the factor is the multiplier less 2, and below 3 the award is halved: 5 gives 3 *
// 1000, 2 gives half. Bit 4 alone quarters it. The flash code is the factor, or 0x80 plus the
// divisor, as in 0x82 and 0x84.
TEST_F(ScoreTest, destroyed_award_scaled_by_the_hit_flags) {
    struct Case {
        u32 flags, multiplier, award;
        u32 p1, p2, code; // scores afterwards; the flash code, 0 none
    } cases[] = {
        {0x01, 0, 1000, 1000, 0, 0},           {0x02 | 0x08, 5, 1000, 0, 3000, 3},
        {0x03 | 0x08, 3, 1000, 1000, 1000, 1}, // multiplier 1 still flashes
        {0x01 | 0x08, 2, 1, 0, 0, 0x82},       // halved: 1 point becomes 0
        {0x01 | 0x08, 0, 1000, 500, 0, 0x82},  {0x01 | 0x18, 4, 1000, 2000, 0, 2}, // bit 3 rules over bit 4
        {0x01 | 0x10, 9, 1000, 250, 0, 0x84},  {0xE0 | 0x10, 9, 1000, 0, 0, 0}, // nobody credited, no flash
    };
    for (const Case& c : cases) {
        SetUp();
        put8(kObject + slot::kFlags, c.flags);
        put8(kObject + slot::kMultiplier, c.multiplier);
        call(f_06026F26, kObject, c.award);
        EXPECT_EQ(score_of(0), c.p1) << std::hex << c.flags;
        EXPECT_EQ(score_of(1), c.p2) << std::hex << c.flags;
        // The award uses up the low five bits, credit and scaling alike, and leaves the upper
        // three.
        EXPECT_EQ(get8(kObject + slot::kFlags), c.flags & 0xE0);
        const int credited = (c.flags & 1) + (c.flags >> 1 & 1);
        ASSERT_EQ(count(kFlash), c.code ? credited : 0) << std::hex << c.flags;
        // With both players credited the flashes come in the order 0, 1; with one, the first call
        // already names that player.
        u32 p = c.flags & 1 ? 0 : 1;
        for (const Call& k : g_calls) {
            EXPECT_EQ(k.r4, p++);
            EXPECT_EQ(k.r5, c.code);
        }
    }
}

// Routine 0 credits by the object's flags and routine 2 by the entry's, with a fixed 10 points.
// Routine 1 works the other way round: a set bit 4 or 5 in the ship word shuts out player 1 or 2,
// so 0x0010 pays only player 2.
TEST_F(ScoreTest, plain_awards_by_flags_ship_word_and_credit_byte) {
    const u32 e = entry_at(0, 3);
    struct Case {
        int routine;
        u32 bits;
        u32 p1, p2;
    } cases[] = {
        {0, 0x01, 700, 0},   {0, 0x02, 0, 700}, {0, 0x00, 0, 0},   {1, 0x0000, 700, 700},
        {1, 0x0010, 0, 700}, {1, 0x0030, 0, 0}, {2, 0x03, 10, 10}, {2, 0x04, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put8(kObject + slot::kFlags, c.bits);
        put16(kShipWord, c.bits);
        put8(e + entry::kFlags, c.bits);
        if (c.routine == 0) call(f_0602706C, kObject, 700);
        if (c.routine == 1) call(f_0602712C, 700);
        if (c.routine == 2) call(f_060271BC, e);
        EXPECT_EQ(score_of(0), c.p1) << c.routine << " " << c.bits;
        EXPECT_EQ(score_of(1), c.p2) << c.routine << " " << c.bits;
        // Unlike the scaled award, the plain one leaves the credit bits in place.
        if (c.routine == 0) { EXPECT_EQ(get8(kObject + slot::kFlags), c.bits); }
    }
}

TEST_F(ScoreTest, demo_play_awards_nothing) {
    put16(kGameFlags, 0x0080);
    // With a threshold of 1, any points getting through would also give a life and log its calls.
    put32(kExtend, 1);
    put8(kObject + slot::kFlags, 0x1B);
    put8(entry_at(0, 0) + entry::kFlags, 0x03);
    call(f_06026F26, kObject, 100);
    call(f_0602706C, kObject, 100);
    call(f_0602712C, 100);
    call(f_060271BC, entry_at(0, 0));
    EXPECT_EQ(score_of(0), 0u);
    EXPECT_EQ(score_of(1), 0u);
    EXPECT_EQ(get8(kObject + slot::kFlags), 0x1Bu);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ScoreTest, extra_life_at_the_threshold_one_per_award) {
    extend_row(2, 1000, 2000, 3001);
    put32(kExtend + 4, 1000);
    put8(p_stv::kLives + 1, 0xFF);
    put8(kObject + slot::kFlags, 0x02);
    call(f_0602706C, kObject, 990);
    EXPECT_EQ(lives_of(1), 0xFFu);
    EXPECT_TRUE(g_calls.empty());
    // 990 + 1500 = 2490 is past both thresholds, but each award checks only once. The life count
    // wraps from 0xFF to 0.
    call(f_0602706C, kObject, 1500); // passes 1000 and 2000: one life
    EXPECT_EQ(lives_of(1), 0x00u);
    EXPECT_EQ(get32(kExtend + 4), 2000u);
    EXPECT_EQ(called(), (std::vector<u32>{kSound, kRedraw}));
    EXPECT_EQ(g_calls[0].r4, score::kExtraLifeSound);
    EXPECT_EQ(g_calls[1].r4, 1u);
    // The score of 2500 is still above 2000, so even a small award gives the life that was left
    // over. The odd entry 3001 then acts as a step of 3000: 2000 + 3000 = 5000.
    call(f_0602706C, kObject, 10); // the second life
    EXPECT_EQ(lives_of(1), 1u);
    EXPECT_EQ(get32(kExtend + 4), 5000u); // the repeat step
    EXPECT_EQ(lives_of(0), 2u);
    // A threshold of 0 gives nothing however high the score.
    put32(kExtend, 0);
    call(f_0602712C, 0x7FFFFFFF);
    EXPECT_EQ(lives_of(0), 2u);
}

TEST_F(ScoreTest, an_extra_life_polls_at_its_three_calls_outside_combat_only) {
    struct Case {
        Flags flags;
        i32 ticks;
    } cases[] = {{{0, 0}, 3}, {{1, 0}, 0}};
    for (const Case& c : cases) {
        SetUp();
        set(c.flags);
        extend_row(0, 1000, 0, 0);
        put32(kExtend, 1000);
        put8(kObject + slot::kFlags, 0x01);
        // The score lands exactly on the threshold, which is enough for the life.
        call(f_0602706C, kObject, 1000);
        EXPECT_EQ(lives_of(0), 3u);
        if (c.flags.combat)
            EXPECT_TRUE(only_the_estimate()) << "only the estimate of the words";
        else
            EXPECT_EQ(ticks(), c.ticks);
    }
}

// The row is read in order: 0 ends the extends, an even entry is taken if it is above the current
// threshold, and an odd one adds itself less 1. So 1000 moves to 2000, and 2000 to 2000 + 3000.
TEST_F(ScoreTest, next_threshold_by_row) {
    struct Case {
        u32 a, b, c, before, after;
    } cases[] = {
        {1000, 2000, 3001, 1000, 2000},
        {1000, 2000, 3001, 2000, 5000},
        {1000, 0, 7, 1000, 0},                // 0 ends the extends
        {5001, 0, 0, 5000, 10000},            // repeat from the start
        {5001, 0, 0, 0x10000000, 0x10000000}, // repeat stops at its limit
        {5001, 0, 0, 0x0FFFFFFF, 0x0FFFFFFF + 5000},
        {1000, 2000, 3000, 3000, 3000},             // all even, none above
        {0x80000000, 0, 0, 0x7FFFFFFF, 0x80000000}, // even entries compare unsigned
    };
    for (const Case& c : cases) {
        extend_row(7, c.a, c.b, c.c);
        put32(kExtend, c.before);
        call(f_06026EAC, 0x100); // only the low byte names the player
        EXPECT_EQ(get32(kExtend), c.after) << c.a << " " << c.before;
    }
    // The setting's lowest byte is taken signed: 0xFF is row -1.
    put32(score::kExtendSetting, 0xFF);
    // Row -1 lies 12 bytes before the table. Its leading 0 must replace the 123, which shows that
    // this row was the one read.
    put_longs(score::kExtendTable - 12, {0, 0, 0});
    put32(kExtend, 123);
    call(f_06026EAC, 0);
    EXPECT_EQ(get32(kExtend), 0u);
}

} // namespace
} // namespace stv_test
