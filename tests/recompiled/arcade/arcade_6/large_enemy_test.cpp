// The stage 6 large enemy: its set-up, entrance, attack picks, fight clock,
// hit handling and destructions.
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
    g_calls.push_back({kAlive, ctx.r[4], 0, 0, 0});
    ctx.r[0] = g_answers[ctx.r[4]];
    rts(ctx);
}

class LargeEnemy : public StructureTest {
  protected:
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
    void at(u32 state) {
        put8(kSlot, 118);
        put8(kSlot + 2, state);
    }
    u32 piece(u32 i) const { return kRecords + 96 * i; }
    // The first phase's first two picks, full hit points: attack 1 with its
    // random part 3, then attack 2 with three turrets and its random part 10.
    void first_attack() {
        at(4);
        put16(kSlot + 0x80, 1);
        put16(kSlot + 0x92, 100);
        put16(kSlot + 0x94, 100);
        g_randoms = {3};
        frame();
    }
    void second_attack() {
        at(4);
        g_answers[kCountKind] = 3;
        g_randoms = {60};
        frame();
    }
};

TEST_F(LargeEnemy, set_up_retries_until_four_records_are_free) {
    g_answers[kReserve] = 0;
    frame();
    EXPECT_EQ(get8(kSlot), 118u);
    EXPECT_EQ(get8(kSlot + 2), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kReserve}));
}

TEST_F(LargeEnemy, it_waits_spread_then_slides_its_pieces_together_in_19_frames) {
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
    put32(kLevel, 1);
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
    struct Case {
        u32 state, clock, state_after, level;
    } cases[] = {{5, 2699, 5, 0}, {5, 2700, 5, 2},   {5, 3599, 5, 3},
                 {5, 5399, 8, 0}, {11, 5399, 12, 0}, {9, 5399, 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        SetUp();
        at(c.state);
        put16(kSlot + 0x7E, c.clock);
        g_answers[kPhaseOver] = 0xFFFFFFFF;
        put16(kSlot + 0x7A, 50);
        frame();
        EXPECT_EQ(get16(kSlot + 0x7E), c.clock + 1);
        EXPECT_EQ(get32(kLevel), c.level);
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
    const i32 difference = i32(i16(ctx.r[5])) - i32(i16(ctx.r[4]));
    ctx.r[0] = ctx.r[4] + u32((difference * i32(g_rank)) >> 8);
    rts(ctx);
}

// Attack 1's volley count and time limit and attack 2's time limit at the
// lowest, a middle and the highest rank.
TEST_F(LargeEnemy, first_phase_attacks_scale_with_the_rank) {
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
    struct Case {
        u32 launcher_gone, ring_gone, row;
    } cases[] = {{0, 0, 0}, {0xFFFFFFFF, 0, 1}, {0, 0xFFFFFFFF, 2}, {0xFFFFFFFF, 0xFFFFFFFF, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SetUp();
        at(6);
        put16(kSlot + 0x8C, 0);
        for (u32 r = 0; r < 4; r++)
            put8(kChoices + 8 * r + 5, r == c.row ? 1 : 9);
        stand_in(kAlive, alive_by_handler);
        g_answers[0x060E3F20] = c.launcher_gone;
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
        g_randoms = {0, 0, 0};
        frame();
        EXPECT_EQ(get8(kSlot + 2), c.state_after);
        if (c.state_after == 13) {
            EXPECT_EQ(get8(kSlot), 255u);
            EXPECT_EQ(get32(kLevel), 0xFFFFFFFFu);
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
    put16(kSlot + 0x7A, 1);
    put8(kSlot + 0x96, 5);
    frame();
    EXPECT_EQ(count(kDeathList), 1u);
    EXPECT_EQ(get16(piece(1) + 4), 0u);
    EXPECT_EQ(count(kPlace), 4u);
    EXPECT_EQ(count(kHit), 0u);
    g_calls.clear();
    g_answers[kOffScreen] = 1;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kRelease), 1u);
    EXPECT_EQ(count(kPlace), 0u);
}

} // namespace
