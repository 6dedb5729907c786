// The group turret: set-up, its group's commands in each phase, arming and
// the burst with its jitter, the hit states by pattern, the leaving
// commands, and destruction with the events of a group's last member.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kByProgress = 0x0602AE7C, kLink = 0x06015654, kPlace = 0x0601573C, kDraw = 0x0600E454;
constexpr u32 kNearest = 0x0602B0E8, kScaled = 0x0602AF0C, kScriptStart = 0x0601617C,
              kScriptStep = 0x0601612A;
constexpr u32 kExplode = 0x06007EC8, kRandom = 0x0605B91E, kShotStep = 0x0602B56C, kRemainder = 0x060567B8;
constexpr u32 kSpawn = 0x06032562, kHitTest = 0x06027A2E, kOffScreen = 0x060165E4, kEnemyShots = 0x060464A8;
constexpr u32 kScore = 0x0602A246, kPatch = 0x06027450, kTake = 0x06007C38;
constexpr u32 kOpenScript = 0x060F27EC, kCloseScript = 0x060F2870, kHitBlock = 0x060ECC04;
constexpr u32 kDistance = 118, kAim = 120, kShotsLeft = 122, kBackup = 116;
constexpr u32 kPiece = 0x0607DEF8 + 300 * 192;

using Step = Answer<kScriptStep>;
using HitTest = Answer<kHitTest>;
using ShotStep = Answer<kShotStep>;
using OffScreen = Answer<kOffScreen>;
using Random = Answer<kRandom>;
using Take = Answer<kTake>;

// The nearest player at a set distance, recorded.
u16& distance() {
    static u16 d;
    return d;
}
void nearest(SH2Context& c) {
    log().push_back({kNearest, c.r[4], c.r[5], c.r[6], 0, 0});
    put16(c.r[5], distance());
    rts(c);
}
// The progress scaling at progress 0: its first argument.
void scaled(SH2Context& c) {
    log().push_back({kScaled, c.r[4], c.r[5], 0, 0, 0});
    c.r[0] = c.r[4];
    rts(c);
}
void remainder(SH2Context& c) {
    log().push_back({kRemainder, c.r[1], c.r[0], 0, 0, 0});
    // r0 is the divisor on entry and the remainder on return.
    c.r[0] = c.r[1] % c.r[0];
    rts(c);
}

class TurretTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kByProgress, Answer<kByProgress>::fn);
        stand_in(kLink, Answer<kLink>::fn);
        stand_in(kPlace, Answer<kPlace>::fn);
        stand_in(kDraw, Answer<kDraw>::fn);
        stand_in(kNearest, nearest);
        stand_in(kScaled, scaled);
        stand_in(kScriptStart, Answer<kScriptStart>::fn);
        stand_in(kScriptStep, Step::fn);
        stand_in(kExplode, Answer<kExplode>::fn);
        stand_in(kRandom, Random::fn);
        stand_in(kShotStep, ShotStep::fn);
        stand_in(kRemainder, remainder);
        stand_in(kSpawn, Answer<kSpawn>::fn);
        stand_in(kHitTest, HitTest::fn);
        stand_in(kOffScreen, OffScreen::fn);
        stand_in(kEnemyShots, Answer<kEnemyShots>::fn);
        stand_in(kScore, Answer<kScore>::fn);
        stand_in(kPatch, Answer<kPatch>::fn);
        stand_in(kTake, Take::fn);
        // The defaults describe a quiet frame: the script is still running, nothing hits, no shot
        // is due, the turret is on screen and the player is well beyond the threshold of 120.
        Step::value() = 0;
        HitTest::value() = 0;
        ShotStep::value() = 0xFFFFFFFF;
        OffScreen::value() = 0;
        Random::value() = 0x1234;
        Take::value() = kPiece;
        distance() = 200;
        put16(kObj + kGroup, 3);
        put16(kObj + kPattern, 1);
        put32(kObj + kZ, 0x00300000);
    }
    void in_phase(u32 phase) { put_bytes(kObj, {126, 0, u8(phase), 0}); }
    // Commands are single bytes indexed by group, so -1 is stored as 0xFF and has to be read back
    // as signed.
    void command(i32 v, u32 group = 3) { put_bytes(p_stg_l::kGroupCommands + group, {u8(v)}); }
    u32 phase() const { return get8(kObj + kPhase); }
    void step() { run(p_stg_l::f_060E34F0); }
};

// These calls end a frame in which the turret shows a closed pattern: it is placed and drawn, with
// no hit test between the two.
const std::vector<u32> kClosedTail = {kPlace, kDraw};

// The first list is taken by value, so appending to it leaves the caller's list alone.
std::vector<u32> then(std::vector<u32> a, const std::vector<u32>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(TurretTest, the_first_frame_sets_up_closed_and_draws_with_the_depth_offset) {
    put_bytes(kObj, {1, 0, 0, 0});
    // The group number arrives in the word at +112 and must replace the 3 that SetUp put into the
    // group field.
    put16(kObj + 112, 5);
    put16(kObj + kHitPoints, 33);
    put32(p_mnk::kEnemiesAppeared, 4);
    step();
    EXPECT_EQ(get8(kObj), 126u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kObj + 22), 0x80u);
    EXPECT_EQ(get32(kObj + 108), 0x060F6C74u);
    EXPECT_EQ(get16(kObj + 102), 0x770u);
    EXPECT_EQ(get16(kObj + kColour), 0x770u);
    EXPECT_EQ(get16(kObj + kGroup), 5u);
    EXPECT_EQ(get16(kObj + kBackup), 33u);
    EXPECT_EQ(get16(kObj + kPattern), 1u);
    EXPECT_EQ(get8(kObj + kHitMask), 2u);
    EXPECT_EQ(get32(p_mnk::kEnemiesAppeared), 5u);
    EXPECT_EQ(addresses(), then({kByProgress, kLink}, kClosedTail));
    // The depth passed to the draw is the turret's own less 0x000A0000: 0x00300000 becomes
    // 0x00260000.
    EXPECT_EQ(calls_to(kDraw)[0].r5, 0x00260000u);
}

// Commands 1 and 2 open the turret only if the distance is strictly greater than 120: 121 opens,
// 120 stays closed. With command 0 the player is not even looked up, and a command outside these
// explodes it without placing or drawing.
TEST_F(TurretTest, a_closed_turret_opens_on_its_command_when_the_player_is_far_enough) {
    struct Case {
        const char* name;
        i32 command;
        u16 distance;
        u32 phase_after;
        std::vector<u32> calls;
    } const cases[] = {
        {"command 0", 0, 200, 1, kClosedTail},
        {"far", 2, 121, 2, then({kNearest, kScaled, kScriptStart}, kClosedTail)},
        {"at the threshold", 1, 120, 1, then({kNearest, kScaled}, kClosedTail)},
        {"other command explodes", 6, 200, 1, {kExplode}},
        {"negative command explodes", -1, 200, 1, {kExplode}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(1);
        command(c.command);
        distance() = c.distance;
        step();
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(addresses(), c.calls);
        for (const Call& s : calls_to(kScriptStart))
            EXPECT_EQ(s.r5, kOpenScript);
        for (const Call& e : calls_to(kExplode))
            EXPECT_EQ(e.r4, 0x0602C69Eu);
    }
}

// The sign of the script's answer marks its end, which is why 0x80000001 counts as well as
// 0xFFFFFFFF. Until then the command is not acted on. At the end 0 starts closing, 1 holds the
// turret open in phase 2, 2 goes on to arming and 7 explodes it.
TEST_F(TurretTest, the_opening_scripts_end_acts_on_the_command) {
    struct Case {
        i32 command;
        u32 step, phase_after;
        std::vector<u32> calls;
    } const cases[] = {
        {3, 0, 2, then({kScriptStep}, kClosedTail)},
        {0, 0xFFFFFFFF, 5, then({kScriptStep, kScriptStart}, kClosedTail)},
        {1, 0xFFFFFFFF, 2, then({kScriptStep}, kClosedTail)},
        {2, 0x80000001, 3, then({kScriptStep}, kClosedTail)},
        {7, 0xFFFFFFFF, 2, {kScriptStep, kExplode}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        log().clear();
        in_phase(2);
        command(c.command);
        Step::value() = c.step;
        step();
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(addresses(), c.calls);
        for (const Call& s : calls_to(kScriptStart))
            EXPECT_EQ(s.r5, kCloseScript);
    }
}

TEST_F(TurretTest, arming_sets_the_burst_and_a_due_shot_fires_the_jittered_list_or_closes_on_a_near_player) {
    put32(0x060C552C, 55); // jitter index 4
    // The table byte 0xFE is -2 and is multiplied by the halfword 0x0010 set next, which gives a
    // jitter of -0x20 and turns the aim of 0x4000 into 0x3FE0.
    put_bytes(0x060ECC44 + 4, {0xFE});
    put16(0x06090122, 0x0010);
    put32(0x060F2F50, 0x060F7000);
    in_phase(3);
    command(2);
    put16(kObj + kAim, 0x4000);
    // The shot is already due, so the call that arms the turret also runs phase 4 and fires the
    // first shot.
    ShotStep::value() = 0;
    step();
    EXPECT_EQ(get16(kObj + 112), 5u);
    // The burst is 5 shots; one has been fired in this same call, so 4 are left.
    EXPECT_EQ(get16(kObj + kShotsLeft), 4u);
    EXPECT_EQ(get8(kObj + 0x97), 6u);
    // The first interval is 40 plus 4 taken from the random answer 0x1234.
    EXPECT_EQ(get8(kObj + 0x96), 40u + 4);
    EXPECT_EQ(phase(), 4u);
    EXPECT_EQ(get16(kObj + kAim), 0x4000u - 0x20);
    EXPECT_EQ(addresses(), then({kScaled, kScaled, kScaled, kRandom, kShotStep, kNearest, kScaled, kRemainder,
                                 kScaled, kSpawn},
                                kClosedTail));
    const Call shots = calls_to(kSpawn)[0];
    EXPECT_EQ(shots.r4, kObj);
    EXPECT_EQ(shots.r5, 0x060F7000u);
    EXPECT_EQ(shots.r6, 0x3FE0u);
    EXPECT_EQ(shots.r7, 256u);
    // Only the low half of the stacked argument is compared.
    EXPECT_EQ(shots.stacked & 0xFFFF, 0x8040u);

    log().clear();
    in_phase(4);
    // At 119 the player is inside the threshold, so the due shot is dropped and the closing script
    // starts instead.
    distance() = 119;
    step();
    EXPECT_EQ(phase(), 5u);
    EXPECT_EQ(addresses(), then({kShotStep, kNearest, kScaled, kScriptStart}, kClosedTail));
}

// The first step takes the count from 0 to -1. The second finds -1 and ends the burst: command 2
// returns to phase 3 to arm again, with the count left at -2, while command 3 stays in phase 4,
// refills from the 5 at +112 and shortens the interval from 6 to 3.
TEST_F(TurretTest, the_burst_ends_by_rearming_or_refilling_by_its_command) {
    struct Case {
        i32 command;
        u32 phase_after, left_after, interval_after;
    } const cases[] = {{2, 3, 0xFFFE, 6}, {3, 4, 5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        log().clear();
        in_phase(4);
        command(c.command);
        ShotStep::value() = 0;
        put16(kObj + kShotsLeft, 0);
        put16(kObj + 112, 5);
        put_bytes(kObj + 0x97, {6});
        step();
        EXPECT_EQ(get16(kObj + kShotsLeft), 0xFFFFu);
        step(); // the shot with the count read at -1 ends the burst
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(get16(kObj + kShotsLeft), c.left_after);
        EXPECT_EQ(get8(kObj + 0x97), c.interval_after);
    }
}

TEST_F(TurretTest, hits_do_damage_only_while_open) {
    struct Case {
        const char* name;
        u16 pattern;
        u32 credit;
        bool tested;
        u16 hit_points_after, backup_after;
    } const cases[] = {
        {"open", 11, 0x20, true, 7, 7},
        {"closed frame", 1, 0, false, 7, 9},
        {"half open", 10, 0, true, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(9);
        command(0);
        put16(kObj + kPattern, c.pattern);
        put16(kObj + kHitPoints, 7);
        put16(kObj + kBackup, 9);
        put16(kObj + kColour, 0x1111);
        put16(kObj + 102, 0x0770);
        HitTest::value() = 1;
        step();
        EXPECT_EQ(get8(kObj + kCredit), c.credit);
        EXPECT_EQ(get16(kObj + kHitPoints), c.hit_points_after);
        EXPECT_EQ(get16(kObj + kBackup), c.backup_after);
        // Without a hit test the colour is restored from the word at +102; with one it is left as
        // it was.
        EXPECT_EQ(get16(kObj + kColour), c.tested ? 0x1111u : 0x0770u);
        EXPECT_EQ(addresses(), c.tested ? (std::vector<u32>{kPlace, kHitTest, kDraw}) : kClosedTail);
        for (const Call& h : calls_to(kHitTest))
            EXPECT_EQ(h.r5, kHitBlock);
    }
}

// The command is compared as a signed number: 4, 5 and 12 allow the turret to leave, while -4 does
// not, although its byte 0xFC is large when read unsigned. Once off screen the slot is freed
// before the draw.
TEST_F(TurretTest, the_leaving_commands_free_it_off_screen) {
    struct Case {
        i32 command;
        bool tested;
    } const cases[] = {{4, true}, {5, true}, {12, true}, {3, false}, {-4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        log().clear();
        in_phase(9);
        command(c.command);
        OffScreen::value() = 0xFFFFFFFF;
        step();
        EXPECT_EQ(get8(kObj), c.tested ? 0u : 126u);
        EXPECT_EQ(addresses(), c.tested ? (std::vector<u32>{kPlace, kOffScreen}) : kClosedTail);
    }
}

TEST_F(TurretTest, destruction_scores_counts_and_the_last_member_sets_off_its_group_event) {
    struct Case {
        const char* name;
        u16 group;
        bool other_member;
        std::vector<u32> tail;
        u32 handler;
    } const cases[] = {
        {"another member lives", 2, true, {kExplode}, 0x0602C69E},
        {"last of group 2", 2, false, {kPatch, kExplode}, 0x0602C816},
        {"last of group 3", 3, false, {kPatch, kExplode}, 0x0602C816},
        {"last of group 5", 5, false, {kTake, kExplode}, 0x0602C816},
        {"last of group 6", 6, false, {kExplode}, 0x0602C69E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        // The member that the first case puts into slot 240 has to go, or the later cases would
        // never see their group's last turret.
        for (u32 k = 208; k < 256; k++)
            put_bytes(slot_at(k), {0});
        in_phase(9);
        // The explosion of an earlier case has cleared the group field, so it is set again for
        // each one.
        put16(kObj + kGroup, c.group);
        put16(kObj + 112, 5);
        put32(kObj + 0xA0, 0x060A0080);
        if (c.other_member) {
            put_bytes(slot_at(240), {126});
            put16(slot_at(240) + kGroup, c.group);
        }
        command(0, c.group);
        put16(kObj + kPattern, 20);
        HitTest::value() = 0xFFFFFFFE;
        put32(p_mnk::kEnemiesDestroyed, 1);
        // The marker lets the test see that the taken piece really gets its 1 written.
        put16(kPiece + 112, 0x7777);
        step();
        EXPECT_EQ(addresses(), then({kPlace, kHitTest, kEnemyShots, kScore}, c.tail));
        EXPECT_EQ(get32(p_mnk::kEnemiesDestroyed), 2u);
        EXPECT_EQ(calls_to(kEnemyShots)[0].r5, 3u);
        EXPECT_EQ(calls_to(kScore)[0].r5, 5000u);
        EXPECT_EQ(calls_to(kExplode)[0].r4, c.handler);
        for (const Call& p : calls_to(kPatch)) {
            // The record address grows by 12 bytes per entry, starting 10 entries in: group 2
            // gives 0x060F5228 + 144 = 0x060F52B8.
            EXPECT_EQ(p.r4, 0x060F5228u + 12 * (c.group + 10));
            EXPECT_EQ(p.r5, 0x060A0080u);
        }
        for (const Call& t : calls_to(kTake)) {
            // The last two arguments are copied from the logged call, so only the handler, 208 and
            // 112 are checked.
            EXPECT_EQ(t, (Call{kTake, 0x060E39B8, 208, 112, t.r7, t.stacked}));
            EXPECT_EQ(get16(kPiece + 112), 1u);
        }
        // The larger explosion runs in the turret's own slot, so the phase and the words the
        // turret used at +112 and for its group are given new values for it; the group must not
        // stay behind there.
        if (c.handler == 0x0602C816) {
            EXPECT_EQ(phase(), 0u);
            EXPECT_EQ(get16(kObj + 112), 0x300u);
            EXPECT_EQ(get16(kObj + kGroup), 0u);
            EXPECT_EQ(get16(kObj + kHeading), 1u);
        }
    }
}

} // namespace
} // namespace stg_l_test
