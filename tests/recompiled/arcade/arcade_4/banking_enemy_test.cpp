// The banking enemy: its start frame, the course kept apart from the visible
// heading, the banking frames, the fire conditions and timer, the two trail
// parts and a short part pool, and the destruction.
#include "tests/recompiled/arcade/arcade_4/object_fixture.h"

namespace {
using namespace arcade_4_test;

constexpr u32 kObj = slot_at(150), kRecordA = 0x060B8000, kRecordB = 0x060B8100;
constexpr u32 kHitPoints = 0x06027B5C, kScript = 0x06030BDC, kProject = 0x0600BEF8, kReact = 0x06024A90;
constexpr u32 kScore = 0x06026F26, kLock = 0x0601E420, kActivate = 0x06005F68, kDebris = 0x0602EABA;
constexpr u32 kStep = 0x06030D30, kTurn = 0x0602E8B2, kLimit = 0x0602E540, kMove = 0x06014380;
constexpr u32 kGone = 0x0602E0E4, kAim = 0x0602E6AC, kCone = 0x0602DF1A, kAllowed = 0x0602E77E;
constexpr u32 kShots = 0x0602EFC0, kDepth = 0x0602770A, kDraw = 0x0600ECAA, kPool = 0x0600DB80;
constexpr u32 kRank = 0x0608DBA4, kAppeared = 0x060CC264, kDestroyed = 0x060CC268;

std::deque<u32> g_records;
// Hands out the queued records in turn and answers 0 once they are used up, which the enemy must
// take as a pool with nothing left.
void pool(SH2Context& ctx) {
    g_calls.push_back({kPool, 0, 0, 0, 0, 0});
    ctx.r[0] = g_records.empty() ? 0 : g_records.front();
    if (!g_records.empty()) g_records.pop_front();
    rts(ctx);
}

class BankingEnemy : public ObjectTest {
  protected:
    // The defaults give a quiet frame: phase 1, a fire timer of 5 that does not run out, the level
    // pattern 9, and an empty pool, so no trail part is drawn unless a test queues records.
    void SetUp() override {
        ObjectTest::SetUp();
        record<kHitPoints, kScript, kProject, kReact, kScore, kLock, kActivate, kDebris, kStep, kTurn, kLimit,
               kMove, kGone, kAim, kCone, kAllowed, kShots, kDepth, kDraw>();
        stand_in(kPool, pool);
        g_records.clear();
        draws({});
        put8(kObj + 2, 1);
        put8(kObj + 0x96, 5);
        put16(kObj + 20, 9);
        // play_bounds: -100..100 on both axes.
        put32(0x0608DA98, 0xFF9C0000);
        // The bounds are 16.16 fixed point: the high half 0xFF9C is -100 and 0x0064 is 100.
        put32(0x0608DA9C, 0xFF9C0000);
        put32(0x0608DAA0, 0x00640000);
        put32(0x0608DAA4, 0x00640000);
    }
    void frame() { handler(p_arcade_4::f_060E4B20, kObj); }
};

TEST_F(BankingEnemy, start_frame_takes_its_script_and_timers_and_draws_nothing) {
    put8(kObj + 2, 0);
    // Selects entry 2 of the script pointer table, at byte offset 8. The word is used up here: the
    // frame leaves it at 0.
    put16(kObj + 112, 2);
    put32(0x060E909C + 8, 0x060E9800);
    // The rank is divided by 32, so 0x20 selects the second word of the table below. The low byte
    // of 0x12F6, 0xF6, ends up in +0x97.
    put32(kRank, 0x20);
    put16(0x060E79EC + 2, 0x12F6);
    draws({0x3F});
    stand_in(kScript, [](SH2Context& ctx) {
        g_calls.push_back({kScript, ctx.r[4], ctx.r[5], 0, 0, 0});
        st16(ctx.r[4] + 94, 0x4321);
        rts(ctx);
    });
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kHitPoints, kScript, kProject, kRandomEntry}));
    EXPECT_EQ(first(kScript)->r5, 0x060E9800u);
    EXPECT_EQ(first(kHitPoints)->r5, 0x060E79DCu);
    EXPECT_EQ(get8(kObj), 0x8Du);
    EXPECT_EQ(get16(kObj + 90), 0x4321u);
    EXPECT_EQ(get16(kObj + 112), 0u);
    // Of the draw 0x3F the low five bits count, which gives 31; with 10 added the first timer is
    // 41.
    EXPECT_EQ(get8(kObj + 0x96), 31u + 10);
    EXPECT_EQ(get8(kObj + 0x97), 0xF6u);
    EXPECT_EQ(get16(kObj + 20), 9u);
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(get32(kAppeared), 1u);
}

// The script works on +94, where the visible heading lives. The frame therefore puts the course
// from +90 there for the step, saves the result back to +90, and then turns the old visible
// heading toward it by 0x0400.
TEST_F(BankingEnemy, the_visible_heading_follows_the_course) {
    put16(kObj + 94, 0x1000);
    put16(kObj + 90, 0x3000);
    stand_in(kStep, [](SH2Context& ctx) {
        // Logs the heading at +94 as it is during the call, in the place of r4, because the frame
        // overwrites that field afterwards.
        g_calls.push_back({kStep, get16(ctx.r[4] + 94), 0, 0, 0, 0});
        st16(ctx.r[4] + 94, 0x3100);
        rts(ctx);
    });
    g_answers[kTurn] = 0x1400;
    frame();
    EXPECT_EQ(first(kStep)->r4, 0x3000u) << "the script steers the course heading";
    EXPECT_EQ(get16(kObj + 90), 0x3100u);
    const Call& t = *first(kTurn);
    EXPECT_EQ(t.r4, 0x1000u);
    EXPECT_EQ(t.r5, 0x3100u);
    EXPECT_EQ(t.r6, 0x0400u);
    EXPECT_EQ(get16(kObj + 94), 0x1400u);
    EXPECT_EQ(first(kLimit)->r5, 0x00050000u);
}

// The new heading is compared with the sample in +114: greater raises the pattern, smaller lowers
// it, and equal brings it one step back toward 9. The comparison is of signed words without
// wrapping, so 0x8000 against 0x7FFF counts as smaller and 9 becomes 8.
TEST_F(BankingEnemy, banks_every_fourth_frame_within_1_to_17) {
    struct Case {
        u32 heading, sample, pattern, after;
    } cases[] = {{0x0100, 0x0000, 9, 10}, {0x0100, 0x0000, 17, 17}, {0x0000, 0x0100, 9, 8}, {0x0000, 0x0100, 1, 1},
                 {0x8000, 0x7FFF, 9, 8},  {0x0100, 0x0100, 12, 11}, {0x0100, 0x0100, 5, 6}, {0x0100, 0x0100, 9, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading * 100 + c.pattern);
        SetUp();
        g_answers[kTurn] = c.heading;
        put16(kObj + 114, c.sample);
        put16(kObj + 20, c.pattern);
        // With the counter at 3 the banking step falls due in this frame.
        put16(kObj + 122, 3);
        frame();
        EXPECT_EQ(get16(kObj + 20), c.after);
        EXPECT_EQ(get16(kObj + 114), c.heading);
        // The old sample is put back so that a wrongly repeated step would again find a turn to
        // react to.
        put16(kObj + 114, c.sample);
        frame();
        EXPECT_EQ(get16(kObj + 20), c.after) << "not on the next frame";
    }
}

// One aim call belongs to the tests and a second to the shot, hence the counts 0, 1 and 2. A
// failed cone or permission leaves the timer at 0, so the next frame tries again. Outside the play
// area the timer is drawn anew, but without the 3 from +0x97. The edge itself, exactly 100, still
// fires.
TEST_F(BankingEnemy, fires_only_with_the_timer_out_a_player_ahead_and_inside_the_play_area) {
    struct Case {
        const char* name;
        u32 timer, cone, allowed, x;
        bool fires, tests;
        u32 timer_after;
    } cases[] = {
        {"timer running", 5, 1, 1, 0, false, false, 4},
        {"timer reaching 0 tries at once", 1, 1, 1, 0, true, true, (0x1F + 3) & 0xFF},
        {"outside the cone", 0, 0, 1, 0, false, true, 0},
        {"not allowed", 0, 1, 0, 0, false, true, 0},
        {"at the play area's edge", 0, 1, 1, 0x00640000, true, true, (0x1F + 3) & 0xFF},
        {"outside the play area", 0, 1, 1, 0x00640001, false, true, 0x1F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Each draw of 0x3F is cut to 31, the 0x1F in the expected timers.
        draws({0x3F, 0x3F});
        put8(kObj + 0x96, c.timer);
        put8(kObj + 0x97, 3);
        put32(kObj + 52, c.x);
        g_answers[kCone] = c.cone;
        g_answers[kAllowed] = c.allowed;
        g_answers[kAim] = 0x2200;
        frame();
        EXPECT_EQ(count(kShots), c.fires ? 1u : 0u);
        EXPECT_EQ(count(kAim), c.tests ? (c.fires ? 2u : 1u) : 0u);
        EXPECT_EQ(get8(kObj + 0x96), c.timer_after);
        if (c.fires) {
            const Call& s = *first(kShots);
            EXPECT_EQ(s.r5, 0x060E79C4u);
            EXPECT_EQ(s.r6, 0x2200u);
            EXPECT_EQ(s.r7, 0x100u);
            EXPECT_EQ(s.top, 0xFFFF8040u);
        }
    }
}

TEST_F(BankingEnemy, trail_parts_sit_behind_it_and_stop_when_the_pool_runs_out) {
    // Pattern 2 uses the row 8 bytes into the offset table. A row holds an x and y pair for each
    // of the two parts, here (3, -2) and (1, 1).
    put16(kObj + 20, 2);
    put16(kObj + 122, 1);
    put16(0x060E7632 + 8 + 0, 3);      // first part: x offset 3
    put16(0x060E7632 + 8 + 2, 0xFFFE); // y offset -2
    put16(0x060E7632 + 8 + 4, 1);
    put16(0x060E7632 + 8 + 6, 1);
    g_answers[kTurn] = 0x0400; // + 0x8400 -> 0x8800 & 0xF800 -> index 0x88
    put16(p_stv::kDirectionXTable + 2 * 0x88, 5);
    put16(p_stv::kDirectionYTable + 2 * 0x88, 7);
    put32(kObj + 52, 0x00100000);
    put32(kObj + 56, 0x00200000);
    put32(kObj + 60, 0x00300000);
    put16(kObj + 126, 3);
    g_records = {kRecordA, kRecordB};
    frame();
    EXPECT_EQ(count(kDraw), 3u);
    // The offset is turned by the direction tables, with 5 from the X table and 7 from the Y
    // table: x moves by 3 * 7 - 2 * 5 = 11, and y in the next line by 3 * 5 + 2 * 7 = 29.
    EXPECT_EQ(get32(kRecordA + 36), 0x00100000u + 3 * 7 + 0xFFFFFFFEu * 5);
    EXPECT_EQ(get32(kRecordA + 40), 0x00200000u + 3 * 5 - 0xFFFFFFFEu * 7);
    EXPECT_EQ(get32(kRecordA + 44), 0x00300000u);
    EXPECT_EQ(get16(kRecordA + 4), 13u) << "the trail counter wraps to 0";
    EXPECT_EQ(get16(kRecordA + 78), 0x8400u);
    EXPECT_EQ(get16(kRecordA + 82), 0x00C0u);
    EXPECT_EQ(get32(kRecordA + 92), 0x06070768u);
    EXPECT_EQ(get32(kRecordB + 36), 0x00100000u + 7 + 5);
    g_calls.clear();
    // The second request gets 0, so the loop ends with one part placed. Nothing may be written
    // through that empty answer.
    g_records = {kRecordA};
    frame();
    EXPECT_EQ(count(kPool), 2u);
    EXPECT_EQ(count(kDraw), 2u) << "the body and one trail part";
}

// A locked enemy always gets the explosion at 0x060291EC and uses no random number. Otherwise a
// draw picks from the table: the low three bits of 0x0E are 6, the entry filled in below.
TEST_F(BankingEnemy, destroyed_scores_800_and_hands_its_slot_to_an_explosion) {
    for (bool locked : {true, false}) {
        SCOPED_TRACE(locked);
        SetUp();
        g_answers[kReact] = 0xFFFFFFFF;
        g_answers[kLock] = locked ? 0xFFFFFFFF : 0;
        put32(0x06071484 + 4 * 6, 0x06040006);
        draws({0x0E});
        frame();
        std::vector<u32> want = {kReact, kScore, kLock};
        if (!locked) want.push_back(kRandomEntry);
        want.insert(want.end(), {kActivate, kDebris});
        EXPECT_EQ(order(), want);
        EXPECT_EQ(first(kScore)->r5, 800u);
        EXPECT_EQ(first(kActivate)->r4, locked ? 0x060291ECu : 0x06040006u);
        const Call& d = *first(kDebris);
        EXPECT_EQ(d.r5, 0x060667F8u);
        EXPECT_EQ(d.r6, 0x140u);
        EXPECT_EQ(d.r7, 0xFFFF8040u);
        EXPECT_EQ(get32(kDestroyed), 1u);
    }
}

TEST_F(BankingEnemy, leaving_the_area_frees_the_slot) {
    // The slot byte must be non-zero beforehand, or the check for a freed slot would prove
    // nothing.
    put8(kObj, 0x8D);
    g_answers[kGone] = 1;
    frame();
    EXPECT_EQ(get8(kObj), 0u);
    // The area test is the last call made, so neither the body nor a trail part is drawn in the
    // frame that frees the slot.
    EXPECT_EQ(order().back(), kGone);
}

} // namespace
