// The stage 6 large enemy: its set-up, entrance, attack picks, fight clock,
// hit handling and destructions.
#include <algorithm>

#include "tests/recompiled/arcade/arcade_6/structure_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kSlot = slot_at(230), kRecords = 0x060B799C + 96 * 20;
constexpr u32 kReserve = 0x0601562A, kParts = 0x0602F07E, kHitPoints = 0x06027B74, kLink = 0x060136A4;
constexpr u32 kSound = 0x06011B44, kStop = 0x0604BD7A, kRankOf = 0x06027BEC, kAlive = 0x06013A30;
constexpr u32 kCountKind = 0x06013978, kFollow = 0x0601378C, kHit = 0x06024A90, kScore = 0x06026F26;
constexpr u32 kPlace = 0x0600EE64, kFragment = 0x0602826E, kDeathList = 0x0602EBDC, kProject = 0x0600BEF8;
constexpr u32 kOffScreen = 0x06014634, kRelease = 0x06015792;
constexpr u32 kVolleys = 0x060E467E, kFire = 0x060E4BA2, kCharged = 0x060E4720, kSchedule = 0x060E4A9E;
constexpr u32 kRing = 0x060E42B2, kPhaseOver = 0x060E4DE4;
constexpr u32 kLevel = 0x060F98C0, kRingMode = 0x060F98C4, kVolleyCount = 0x060F98C8,
              kPatternMode = 0x060F98CC;
constexpr u32 kFirePattern = 0x060F98D0, kSchedule6 = 0x060F98D4, kCommands = 0x060F98D8, kState = 0x060F98DE;
constexpr u32 kLauncherCommand = 0x060F98E4, kChoices = 0x060EC9AC, kCases = 0x060E4F80;
constexpr u16 kOffsets[15] = {44,   282,  418,  548,  566,  864,  910, 1294,
                              1374, 1446, 1616, 1790, 1854, 1938, 2174};

// The search by handler, answering by the handler asked for.
void alive_by_handler(SH2Context& ctx) {
    // Needed where one frame searches for two different parts and they must differ. Without it the
    // recorded search gives the single answer stored under kAlive, whatever handler is asked for.
    g_calls.push_back({kAlive, ctx.r[4], 0, 0, 0});
    ctx.r[0] = g_answers[ctx.r[4]];
    rts(ctx);
}

class LargeEnemy : public StructureTest {
  protected:
    // The routines tested on their own in the parts test are recorded here and do not run, so a
    // test sees only which modes and counts the enemy hands to them. The slot starts at byte 1
    // with its records granted, ready for set-up. The four words from 10 to 13 are the values the
    // pieces receive at offset 4, as piece 2 shows with 12.
    void SetUp() override {
        StructureTest::SetUp();
        record<kReserve, kHitPoints, kLink, kSound, kStop, kAlive, kCountKind, kFollow, kHit, kScore, kPlace,
               kFragment, kDeathList, kProject, kOffScreen, kRelease, kVolleys, kFire, kCharged, kSchedule,
               kRing, kPhaseOver>();
        record_with_stack_long<kParts>();
        stand_in(kRankOf, rank_at_zero);
        for (u32 i = 0; i < 15; i++)
            put16(kCases + 2 * i, kOffsets[i]);
        put8(kSlot, 1);
        put32(kSlot + 0xBC, kRecords);
        g_answers[kReserve] = kRecords;
        for (u32 i = 0; i < 4; i++)
            put16(0x060ED3FC + 2 * i, 10 + i);
    }
    void frame() { handler(p_arcade_6::f_060E4F38, kSlot); }
    // Skips set-up by writing what it would have left: 118 in the first byte and the wanted state
    // in byte 2. The other fields stay as they are, so a test must fill in the timers its state
    // reads.
    void at(u32 state) {
        put8(kSlot, 118);
        put8(kSlot + 2, state);
    }
    u32 piece(u32 i) const { return kRecords + 96 * i; }
    // The first phase's first two picks, full hit points: attack 1 with its
    // random part 3, then attack 2 with three turrets and its random part 10.
    void first_attack() {
        // The alternation word at 0x80 is 1, and an odd value picks attack 1. The words at 0x92
        // and 0x94 are the present and the full hit points, equal here so that the pick does not
        // end the phase.
        at(4);
        put16(kSlot + 0x80, 1);
        put16(kSlot + 0x92, 100);
        put16(kSlot + 0x94, 100);
        g_randoms = {3};
        frame();
    }
    // Relies on first_attack having run: it left the alternation word at 2, which picks attack 2,
    // and the hit points at full.
    void second_attack() {
        at(4);
        g_answers[kCountKind] = 3;
        g_randoms = {60};
        frame();
    }
};

// A failed reservation marks the slot as set up but keeps state 0, and nothing else is called. The
// next frame therefore comes back to the same state and asks again.
TEST_F(LargeEnemy, set_up_retries_until_four_records_are_free) {
    g_answers[kReserve] = 0;
    frame();
    EXPECT_EQ(get8(kSlot), 118u);
    EXPECT_EQ(get8(kSlot + 2), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kReserve}));
}

TEST_F(LargeEnemy, it_waits_spread_then_slides_its_pieces_together_in_19_frames) {
    // The 9s stand for leftovers of an earlier fight, so the zeros read after the first frame show
    // that set-up clears both values itself.
    put32(kRingMode, 9);
    put8(kState, 9);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get32(kRingMode), 0u);
    EXPECT_EQ(get8(kState), 0u);
    EXPECT_EQ(g_stack_longs[kParts][0], 0xFFFF8030u);
    EXPECT_EQ(get32(piece(1) + 64), 0x140000u);
    EXPECT_EQ(get32(piece(0) + 64), 0u);
    EXPECT_EQ(get16(piece(2) + 4), 12u);
    EXPECT_EQ(get32(kAppeared), 1u);
    EXPECT_EQ(count(kPlace), 4u);
    EXPECT_EQ(count(kVolleys), 0u) << "no part routines while it waits";
    EXPECT_EQ(get16(kSlot + 0x7E), 0u) << "no clock while it waits";
    // Raising the time level is what ends the wait. From that frame on the clock counts and the
    // part routines run.
    put32(kLevel, 1);
    // Only the low byte of the sound call's answer is kept, 5 out of 0x0105, and it is handed back
    // to the stop call when the slide is over.
    g_answers[kSound] = 0x0105;
    g_calls.clear();
    frame();
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 0x74), 5u);
    EXPECT_EQ(count(kVolleys), 1u);
    EXPECT_EQ(get16(kSlot + 0x7E), 1u);
    int frames = 0;
    while (get8(kSlot + 2) == 2 && frames < 40) {
        frame();
        frames++;
    }
    EXPECT_EQ(frames, 19);
    EXPECT_EQ(first(kStop)->r4, 5u);
    EXPECT_EQ(get16(piece(0) + 4), 0u);
    EXPECT_EQ(get32(piece(1) + 64), 0u);
    EXPECT_EQ(get8(kState), 1u);
    EXPECT_EQ(get32(kFirePattern), 1u);
    EXPECT_EQ(get32(kRingMode), 1u);
}

TEST_F(LargeEnemy, the_fight_clock_raises_the_level_and_forces_the_destructions) {
    // The clock is counted up before the outcome is read. Counted to 2700 the level is still 0, at
    // 2701 it is 2, and at 3600 it is 3. Counting to 5400 sends a running attack to state 8 and
    // the last phase to state 12, while a first destruction already under way is left to finish.
    struct Case {
        u32 state, clock, state_after, level;
    } cases[] = {{5, 2699, 5, 0}, {5, 2700, 5, 2},   {5, 3599, 5, 3},
                 {5, 5399, 8, 0}, {11, 5399, 12, 0}, {9, 5399, 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        SetUp();
        at(c.state);
        put16(kSlot + 0x7E, c.clock);
        // An answer of -1 keeps the running attack from ending by itself, so a change of state can
        // come only from the clock.
        g_answers[kPhaseOver] = 0xFFFFFFFF;
        put16(kSlot + 0x7A, 50);
        frame();
        EXPECT_EQ(get16(kSlot + 0x7E), c.clock + 1);
        EXPECT_EQ(get32(kLevel), c.level);
        // For the destruction in progress only the clock and the level are compared, not the
        // state.
        if (c.state_after != 9) {
            EXPECT_EQ(get8(kSlot + 2), c.state_after);
        }
        TearDown();
    }
}

TEST_F(LargeEnemy, first_phase_picks_alternate_and_its_end_brings_the_second_phase) {
    first_attack();
    EXPECT_EQ(get8(kSlot + 2), 5u);
    EXPECT_EQ(get16(kSlot + 0x70), 1u);
    EXPECT_EQ(get32(kVolleyCount), 4u + 3u);
    EXPECT_EQ(get16(kSlot + 0x8C), 480u);
    EXPECT_EQ(get32(kSchedule6), 1u);
    EXPECT_EQ(get16(kSlot + 0x80), 2u);
    second_attack();
    EXPECT_EQ(get16(kSlot + 0x70), 2u);
    EXPECT_EQ(get32(kPatternMode), 1u) << "three turrets or fewer";
    EXPECT_EQ(get32(kFirePattern), 1u);
    EXPECT_EQ(get16(kSlot + 0x8C), 310u);
    // The full value of 100 from first_attack is still in place, so 49 is what makes this pick end
    // the phase. The second phase then begins with a fixed pause of 60 frames.
    at(4);
    put16(kSlot + 0x92, 49);
    g_calls.clear();
    frame();
    EXPECT_EQ(get8(kSlot + 2), 6u);
    EXPECT_EQ(get16(kSlot + 0x72), 1u);
    EXPECT_EQ(get16(piece(1) + 4), 172u);
    EXPECT_EQ(get16(kSlot + 0x8C), 60u);
    EXPECT_EQ(first(kParts)->r5, 0x060F5750u);
    EXPECT_EQ(g_stack_longs[kParts].back(), 48u);
}

// The main program's rank interpolation at the rank g_rank: a + (b - a) x
// rank / 256, the difference of the two 16-bit values, the shift arithmetic.
u32 g_rank = 0;
void rank_at(SH2Context& ctx) {
    // The shift rounds downwards, which matters at rank 255. A range falling by 120 gives -30600
    // >> 8 = -120 and reaches its end, whereas one rising by 180 gives 45900 >> 8 = 179 and stops
    // one short.
    const i32 difference = i32(i16(ctx.r[5])) - i32(i16(ctx.r[4]));
    ctx.r[0] = ctx.r[4] + u32((difference * i32(g_rank)) >> 8);
    rts(ctx);
}

// Attack 1's volley count and time limit and attack 2's time limit at the
// lowest, a middle and the highest rank.
TEST_F(LargeEnemy, first_phase_attacks_scale_with_the_rank) {
    // Attack 1's volleys are a ranked part plus the draw of 3: a range of 4 to 12 gives 4, 8 and
    // 11, so 7, 11 and 14. Its time falls by 120 from 480. Attack 2's time falls by 60 from 300,
    // with 10 added from the draw: 310, 280 and 250.
    struct Case {
        u32 rank, volleys, time1, time2;
    } cases[] = {{0, 7, 480, 310}, {128, 11, 420, 280}, {255, 14, 360, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        SetUp();
        g_rank = c.rank;
        stand_in(kRankOf, rank_at);
        first_attack();
        EXPECT_EQ(get16(kSlot + 0x70), 1u);
        EXPECT_EQ(get32(kVolleyCount), c.volleys);
        EXPECT_EQ(get16(kSlot + 0x8C), c.time1);
        second_attack();
        EXPECT_EQ(get16(kSlot + 0x70), 2u);
        EXPECT_EQ(get16(kSlot + 0x8C), c.time2);
        TearDown();
    }
}

TEST_F(LargeEnemy, the_second_phase_row_follows_which_parts_are_left) {
    // The row is 1 for a missing launcher plus 2 for a missing ring. The table has four rows of
    // eight bytes, and the draw of 5 selects the column.
    struct Case {
        u32 launcher_gone, ring_gone, row;
    } cases[] = {{0, 0, 0}, {0xFFFFFFFF, 0, 1}, {0, 0xFFFFFFFF, 2}, {0xFFFFFFFF, 0xFFFFFFFF, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SetUp();
        at(6);
        put16(kSlot + 0x8C, 0);
        // Only the expected row holds a usable entry. The 9 in the others is no attack at all, so
        // reading the wrong row would leave the attack number unset.
        for (u32 r = 0; r < 4; r++)
            put8(kChoices + 8 * r + 5, r == c.row ? 1 : 9);
        stand_in(kAlive, alive_by_handler);
        g_answers[0x060E3F20] = c.launcher_gone;
        // The ring is reported gone through its state byte here, not through a search. The
        // launcher is reported gone by a search that answers -1.
        if (c.ring_gone) put8(kState, 0xFF);
        g_randoms = {5};
        frame();
        EXPECT_EQ(get8(kSlot + 2), 7u);
        EXPECT_EQ(get16(kSlot + 0x70), 4u) << "entry 1 of the chosen row";
        EXPECT_EQ(get32(kLauncherCommand), 1u);
        EXPECT_EQ(get32(kRingMode), 1u);
        TearDown();
    }
}

TEST_F(LargeEnemy, used_up_hit_points_bring_a_destruction_by_state) {
    // From a running attack, used-up hit points lead to the first destruction and give no score.
    // From that destruction or from the last phase they lead to the final one, and the 800000
    // points are given at the moment of the hit, before the final destruction has started.
    struct Case {
        u32 state, state_after;
        size_t scores;
    } cases[] = {{5, 9, 0}, {9, 13, 1}, {11, 13, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SetUp();
        at(c.state);
        put16(kSlot + 0x7A, 40);
        put16(kSlot + 0x8C, 100);
        g_answers[kHit] = 0xFFFFFFFF;
        g_answers[kPhaseOver] = 0xFFFFFFFF;
        frame();
        EXPECT_EQ(count(kScore), c.scores);
        if (c.scores) {
            EXPECT_EQ(first(kScore)->r5, 800000u);
        }
        // The destruction begins in the next call and runs its first step there.
        g_answers[kHit] = 0;
        // Draws for the destruction's start and its first fragment step, which fall into the same
        // frame.
        g_randoms = {0, 0, 0};
        frame();
        EXPECT_EQ(get8(kSlot + 2), c.state_after);
        if (c.state_after == 13) {
            EXPECT_EQ(get8(kSlot), 255u);
            EXPECT_EQ(get32(kLevel), 0xFFFFFFFFu);
            // The final destruction puts 0xFF into all six turret commands and -1 into the level.
            // The first destruction instead gives that negative order to the launcher, sets the
            // ring to mode 3 and takes piece 3 away.
            for (u32 i = 0; i < 6; i++)
                EXPECT_EQ(get8(kCommands + i), 0xFFu);
            EXPECT_EQ(get8(0x060F98AC + 4), 0xFFu);
        } else {
            EXPECT_EQ(get32(kLauncherCommand), 0xFFFFFFFFu);
            EXPECT_EQ(get32(kRingMode), 3u);
            EXPECT_EQ(get16(piece(3) + 4), 0u);
        }
        TearDown();
    }
}

TEST_F(LargeEnemy, the_final_destruction_frees_the_slot_once_off_screen) {
    at(13);
    // A countdown of 1 runs out in this frame, and the 5 at offset 0x96 holds back the fragments,
    // so the release can be seen by itself.
    put16(kSlot + 0x7A, 1);
    put8(kSlot + 0x96, 5);
    frame();
    EXPECT_EQ(count(kDeathList), 1u);
    EXPECT_EQ(get16(piece(1) + 4), 0u);
    EXPECT_EQ(count(kPlace), 4u);
    EXPECT_EQ(count(kHit), 0u);
    g_calls.clear();
    // Once the screen test reports the enemy outside, the records are released and the slot's
    // first byte is cleared. Nothing may be placed after that, since the pieces live in the
    // released records.
    g_answers[kOffScreen] = 1;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kRelease), 1u);
    EXPECT_EQ(count(kPlace), 0u);
}

// Hit points of 10 out of 100 are low enough, but the check is made in state 4. The attack must
// first end by its own test, that frame only moves to state 4, and the frame after it starts the
// second phase with its single part call.
TEST_F(LargeEnemy, the_first_phase_ends_only_at_a_pick) {
    at(5);
    put16(kSlot + 0x92, 10);
    put16(kSlot + 0x94, 100);
    g_answers[kAlive] = 0xFFFFFFFF;
    g_answers[kPhaseOver] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot + 2), 5u) << "the running attack goes on";
    g_answers[kPhaseOver] = 0;
    frame();
    EXPECT_EQ(get8(kSlot + 2), 4u);
    EXPECT_EQ(count(kParts), 0u);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 6u);
    EXPECT_EQ(count(kParts), 1u);
}

TEST_F(LargeEnemy, attack_2_charges_its_volleys_only_with_three_turrets_or_fewer) {
    struct Case {
        u32 turrets, pattern;
    } cases[] = {{1, 1}, {3, 1}, {4, 0}, {5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turrets);
        SetUp();
        at(4);
        // An even alternation word picks attack 2, and 0 counts as even.
        put16(kSlot + 0x80, 0);
        put16(kSlot + 0x92, 100);
        put16(kSlot + 0x94, 100);
        g_answers[kCountKind] = c.turrets;
        frame();
        EXPECT_EQ(get16(kSlot + 0x70), 2u);
        EXPECT_EQ(get32(kPatternMode), c.pattern);
        TearDown();
    }
}

// The second phase's pause counted from 60: the pick comes in the 61st frame.
TEST_F(LargeEnemy, the_pause_is_compared_before_its_countdown) {
    at(6);
    // Frames 1 to 60 take the counter from 60 to 0, and frame 61 is the first to find it at 0.
    put16(kSlot + 0x8C, 60);
    int frames = 0;
    while (get8(kSlot + 2) == 6 && frames < 100) {
        frame();
        frames++;
    }
    EXPECT_EQ(frames, 61);
}

// The same rows as the parts' searches give, here reached by a negative
// order to a kind-116 part still alive and by no orbiting part found.
TEST_F(LargeEnemy, a_negative_order_counts_as_the_part_gone) {
    // Either sign-bit value, 0x80000000 or 0xFFFFFFFF, marks the launcher as gone even though the
    // search still finds it. The ring's state byte stays 0, so its absence has to come from the
    // search answering -1.
    struct Case {
        u32 launcher_command, ring_found, row;
    } cases[] = {{0x80000000, 0, 1}, {0, 0xFFFFFFFF, 2}, {0xFFFFFFFF, 0xFFFFFFFF, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SetUp();
        at(6);
        put16(kSlot + 0x8C, 0);
        // An entry of 0 is a real attack, number 5 with ring mode 2, so the wrong rows need the 9
        // to be told apart from the right one.
        for (u32 r = 0; r < 4; r++)
            put8(kChoices + 8 * r + 2, r == c.row ? 0 : 9);
        stand_in(kAlive, alive_by_handler);
        g_answers[0x060E3CE0] = c.ring_found;
        put32(kLauncherCommand, c.launcher_command);
        g_randoms = {2};
        frame();
        EXPECT_EQ(get16(kSlot + 0x70), 5u) << "entry 0 of the chosen row";
        EXPECT_EQ(get32(kRingMode), 2u);
        TearDown();
    }
}

TEST_F(LargeEnemy, a_choice_outside_the_five_attacks_sets_nothing) {
    at(6);
    put16(kSlot + 0x8C, 0);
    put16(kSlot + 0x70, 2);
    // Even columns hold 0x80, negative as a signed byte, and odd columns hold 5, the first value
    // past the five attacks. Draws 0 and 1 reach one of either kind in whichever row is used.
    for (u32 i = 0; i < 32; i++)
        put8(kChoices + i, i % 2 ? 5 : 0x80);
    // The 7s are markers: a value still 7 after the frame was not written. The fire pattern gets 1
    // instead, because it must be cleared even when no attack is chosen.
    put32(kRingMode, 7);
    put32(kPatternMode, 7);
    put32(kLauncherCommand, 7);
    put32(kVolleyCount, 7);
    put32(kFirePattern, 1);
    for (u32 draw : {0u, 1u}) {
        SCOPED_TRACE(draw);
        g_randoms = {draw};
        at(6);
        // The earlier pass left 0xFFFF in the timer, so it goes back to 0 to make the pick happen
        // at once. There is no fresh SetUp, and the markers have to survive both passes.
        put16(kSlot + 0x8C, 0);
        frame();
        EXPECT_EQ(get8(kSlot + 2), 7u);
        // The timer was compared at 0 and then counted down, and with no attack chosen nothing
        // wrote a new limit over the result.
        EXPECT_EQ(get16(kSlot + 0x8C), 0xFFFFu);
        EXPECT_EQ(get16(kSlot + 0x70), 2u) << "the previous attack's number";
        EXPECT_EQ(get32(kRingMode), 7u);
        EXPECT_EQ(get32(kPatternMode), 7u);
        EXPECT_EQ(get32(kLauncherCommand), 7u);
        EXPECT_EQ(get32(kVolleyCount), 7u);
        EXPECT_EQ(get32(kSchedule6), 2u);
        EXPECT_EQ(get32(kFirePattern), 0u);
    }
}

TEST_F(LargeEnemy, only_a_phase_byte_of_3_is_set_back_after_a_second_phase_attack) {
    struct Case {
        u32 before, after;
    } cases[] = {{3, 1}, {2, 2}, {1, 1}, {0xFF, 0xFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        SetUp();
        at(7);
        put8(kState, c.before);
        // The pause after an attack is 60 plus the remainder of the draw by 21, thus 60 to 80
        // frames. For 25 that is 60 + 4 = 64.
        g_randoms = {25};
        frame();
        EXPECT_EQ(get8(kState), c.after);
        EXPECT_EQ(get8(kSlot + 2), 6u);
        EXPECT_EQ(get16(kSlot + 0x8C), 25u % 21 + 60);
        TearDown();
    }
}

// Below time level 3 the last phase goes on with the first phase's
// alternation word; at level 3 it leaves the word alone.
TEST_F(LargeEnemy, last_phase_patterns_by_time_level_and_alternation) {
    // At level 3 the fire is 2 and the pattern 3 for either alternation. Below it an odd word
    // gives fire 2 with pattern 0, an even word gives fire 0 with pattern 3, and the word then
    // goes up by one. A level of -1 behaves as below 3, so the comparison is signed.
    struct Case {
        u32 level, alternation, fire, pattern, alternation_after;
    } cases[] = {{3, 0, 2, 3, 0}, {3, 1, 2, 3, 1}, {0, 1, 2, 0, 2}, {2, 2, 0, 3, 3}, {0xFFFFFFFF, 0, 0, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alternation);
        SCOPED_TRACE(c.level);
        SetUp();
        at(10);
        put16(kSlot + 0x8C, 0);
        put16(kSlot + 0x7C, 5);
        put32(kLevel, c.level);
        put16(kSlot + 0x80, c.alternation);
        frame();
        EXPECT_EQ(get8(kSlot + 2), 11u);
        EXPECT_EQ(get32(kFirePattern), c.fire);
        EXPECT_EQ(get32(kPatternMode), c.pattern);
        EXPECT_EQ(get16(kSlot + 0x80), c.alternation_after);
        EXPECT_EQ(get16(kSlot + 0x70), 3u);
        EXPECT_EQ(get16(kSlot + 0x7C), 6u);
        TearDown();
    }
}

// The second phase's and the last phase's time limits at the lowest, a
// middle and the highest rank.
TEST_F(LargeEnemy, later_phases_scale_with_the_rank) {
    // The second phase's time falls by 120 from 480 as the rank rises, while the last phase's time
    // grows by 180 from 240: 240, 330 and, rounded down, 419.
    struct Case {
        u32 rank, second, last;
    } cases[] = {{0, 480, 240}, {128, 420, 330}, {255, 360, 419}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        SetUp();
        g_rank = c.rank;
        stand_in(kRankOf, rank_at);
        at(6);
        put16(kSlot + 0x8C, 0);
        frame();
        EXPECT_EQ(get16(kSlot + 0x70), 5u);
        EXPECT_EQ(get16(kSlot + 0x8C), c.second);
        at(10);
        put16(kSlot + 0x8C, 0);
        frame();
        EXPECT_EQ(get16(kSlot + 0x8C), c.last);
        TearDown();
    }
}

// One fragment step by what the behaviour draw gives: the descriptor's
// handler and a standing fragment, debris flying on, or a standing
// explosion; with no free slot, no behaviour draw at all.
TEST_F(LargeEnemy, a_fragment_step_by_its_behaviour_draw) {
    constexpr u32 kFragmentSlot = slot_at(330), kOwn = 0x06012345;
    // Bits 5 and 6 of the behaviour draw choose: 0 keeps the fragment's own handler, 1 turns it
    // into debris, 2 and 3 into an explosion. The fourth row is 0xFF, the value 3 with the
    // surrounding bits set as well, which must not alter the choice.
    struct Case {
        u32 slot, behaviour, handler;
        bool still;
        size_t draws;
    } cases[] = {{kFragmentSlot, 0 << 5, kOwn, true, 2},
                 {kFragmentSlot, 1 << 5, 0x0602D3BC, false, 2},
                 {kFragmentSlot, 2 << 5, 0x06028FEC, true, 2},
                 {kFragmentSlot, (3 << 5) | 0x9F, 0x06028FEC, true, 2},
                 {0, 0, 0, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        SetUp();
        at(9);
        put16(kSlot + 0x7A, 40);
        put8(kSlot + 0x96, 0);
        put32(kFragmentSlot + 4, kOwn);
        // The three longs from 0x40 are the fragment's speed. They start out non-zero so that a
        // fragment brought to a stop differs from one that flies on.
        for (u32 v = 0x40; v <= 0x48; v += 4)
            put32(kFragmentSlot + v, 0x1000);
        g_answers[kFragment] = c.slot;
        // The behaviour draw comes first and the countdown draw last. Without a free slot the
        // first is skipped, so the 3 must then stand at the head of the queue to reach the
        // countdown.
        g_randoms = c.slot ? std::deque<u32>{c.behaviour, 3} : std::deque<u32>{3};
        frame();
        ASSERT_NE(first(kFragment), nullptr);
        EXPECT_EQ(given(*first(kFragment), 4), (Call{kFragment, kSlot + 16, 0x060ED640, 320, 64}));
        EXPECT_EQ(count(kRandom), c.draws);
        EXPECT_EQ(get8(kSlot + 0x96), 1u) << "the next countdown, from the last draw";
        if (c.slot) {
            EXPECT_EQ(get32(kFragmentSlot + 4), c.handler);
            for (u32 v = 0x40; v <= 0x48; v += 4)
                EXPECT_EQ(get32(kFragmentSlot + v), c.still ? 0u : 0x1000u);
        }
        TearDown();
    }
    // The other branch of the same step: a countdown of 1 is merely lowered to 0, so the next
    // frame would be the one to throw a fragment.
    SetUp();
    at(9);
    put16(kSlot + 0x7A, 40);
    put8(kSlot + 0x96, 1);
    frame();
    EXPECT_EQ(count(kFragment), 0u);
    EXPECT_EQ(count(kRandom), 0u) << "no draw while the countdown runs";
    EXPECT_EQ(get8(kSlot + 0x96), 0u);
}

// A countdown of N: fragment steps in N + 1 frames, the first in the frame of
// the destruction's start, then the last phase in the frame after.
TEST_F(LargeEnemy, the_first_destruction_lasts_its_countdown_and_two_frames) {
    at(8);
    put16(kSlot + 0x7E, 100);
    // The draw of 7 makes the countdown 67, which is 60 + 7. That gives 68 frames with a step, and
    // the 69th starts the last phase.
    g_randoms = {7};
    int frames = 0;
    while (get8(kSlot + 2) != 10 && frames < 200) {
        frame();
        frames++;
    }
    EXPECT_EQ(frames, 67 + 2);
    EXPECT_EQ(count(kFragment), 67u) << "every step but the first finds the countdown 0";
    ASSERT_NE(first(kHitPoints), nullptr);
    EXPECT_EQ(given(*first(kHitPoints), 2), (Call{kHitPoints, kSlot, 0x060ECA5C, 0, 0}));
    EXPECT_EQ(count(kDeathList), 1u);
    EXPECT_EQ(get16(kSlot + 0x8C), 30u);
    EXPECT_EQ(get16(piece(1) + 4), 110u);
    EXPECT_EQ(get32(kFirePattern), 0u);
}

// Reached by the fight clock, the first destruction still gives new hit
// points, and the clock ends the last phase in the frame that starts it.
TEST_F(LargeEnemy, after_a_destruction_by_the_clock_the_last_phase_is_cut_short) {
    at(5);
    put16(kSlot + 0x7E, 5399);
    g_answers[kPhaseOver] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot + 2), 8u);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 9u);
    EXPECT_EQ(count(kHitPoints), 1u);
    // Sets the countdown to -1, as if it had run out, so the following frame moves on to the last
    // phase. The clock is already beyond 5400, and so the state read afterwards is 12 and not one
    // of the last phase's own.
    put16(kSlot + 0x7A, 0xFFFF);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 12u);
    EXPECT_EQ(count(kDeathList), 1u);
    EXPECT_EQ(count(kScore), 0u);
}

// Hit points used up while the first destruction's fragments fly leave piece
// 2 drawn through the final destruction; used up once the last phase has
// begun, piece 2 was cleared as it began. Neither way counts the enemy
// destroyed.
TEST_F(LargeEnemy, the_pieces_left_drawn_after_the_final_destruction) {
    // With 40 the hit interrupts the countdown and piece 2 keeps its 7. With 0xFFFF, that is -1,
    // the same frame first starts the last phase, which clears piece 2, and then handles the hit.
    struct Case {
        u32 countdown, piece_2;
    } cases[] = {{40, 7}, {0xFFFF, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countdown);
        SetUp();
        at(9);
        for (u32 i = 0; i < 4; i++)
            put16(piece(i) + 4, i == 1 || i == 2 ? 7 : 0);
        put16(kSlot + 0x7A, c.countdown);
        put8(kSlot + 0x96, 5);
        g_answers[kHit] = 0xFFFFFFFF;
        frame();
        EXPECT_EQ(count(kScore), 1u);
        g_answers[kHit] = 0;
        // Drops the calls made so far, so that the loop below stops at the death list of the final
        // destruction.
        g_calls.clear();
        g_randoms = {3};
        frame();
        EXPECT_EQ(get8(kSlot + 2), 13u);
        EXPECT_EQ(get8(kSlot), 255u);
        // Starts at 1 because the frame just run is the first of the destruction. The draw of 3
        // makes its length 60 + 3 = 63.
        int frames = 1;
        while (count(kDeathList) == 0 && frames < 100) {
            frame();
            frames++;
        }
        EXPECT_EQ(frames, 63) << "the release in the N-th frame from the start";
        for (u32 i = 0; i < 4; i++)
            EXPECT_EQ(get16(piece(i) + 4), i == 2 ? c.piece_2 : 0u) << i;
        EXPECT_EQ(get32(kDestroyed), 0u);
        EXPECT_EQ(get32(kAppeared), 0u);
        TearDown();
    }
}

// The screen test of the final destruction sees the position the previous
// frame placed: the projection and the test come before this frame's placing.
TEST_F(LargeEnemy, the_final_destruction_tests_the_screen_before_placing) {
    at(13);
    // A countdown of 30 and a fragment delay of 5 keep the release and the fragments out of this
    // frame, leaving the plain order of projection, screen test and placing.
    put16(kSlot + 0x7A, 30);
    put8(kSlot + 0x96, 5);
    frame();
    const std::vector<u32> calls = order();
    // Gives the position of the first call to an address, so that two positions can be compared
    // for order.
    const auto at_call = [&](u32 a) { return std::find(calls.begin(), calls.end(), a) - calls.begin(); };
    EXPECT_LT(at_call(kProject), at_call(kOffScreen));
    EXPECT_LT(at_call(kOffScreen), at_call(kPlace));
    ASSERT_NE(first(kProject), nullptr);
    EXPECT_EQ(given(*first(kProject), 1), (Call{kProject, kSlot + 16, 0, 0, 0}));
    EXPECT_EQ(count(kVolleys), 0u) << "no part routines in the final destruction";
    EXPECT_EQ(get16(kSlot + 0x7E), 0u) << "no clock either";
}

} // namespace
