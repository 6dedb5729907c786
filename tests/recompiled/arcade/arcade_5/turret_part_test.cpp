// The turret part: set-up and the closed wait, the command test of the
// shared frame end, aiming and the attack choice, salvos from the two
// muzzles, the way home, destruction and the freeing of the slot.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(220), kChild = slot_at(340), kRecord = kSlot + 16;
constexpr u32 kLink = 0x06013AA2, kHitPoints = 0x06027B5C, kScriptStart = 0x060141CC, kScriptStep = 0x0601417A;
constexpr u32 kArmoured = 0x06024998, kHit = 0x06024826, kScore = 0x06026F26, kFragment = 0x0602826E;
constexpr u32 kFinal = 0x0602EBDC, kQueue = 0x0600E8B8, kNearer = 0x06027DC8, kPeriod = 0x06027B8A;
constexpr u32 kCountdown = 0x0602824C, kShot = 0x0602F07E, kTurn = 0x06028038;
constexpr u32 kProgress = 0x0608DBA4, kTable = 0x060F1348, kCount = 0x060F1374, kShotList = 0x060EEBCC;
// Each part has two bytes in the table: its state first, then the command given to it. For index 2
// they are at kTable + 4 and kTable + 5.
constexpr u32 kIndex = 2, kEntry = kTable + 2 * kIndex;

inline u32 g_pushed = 0;
inline i32 g_player_distance = 0, g_player_heading = 0;
inline bool g_player_present = true;
// The shot list is filled again for each shot, so the muzzle offsets have to be copied at the
// moment of the call. They are packed into the record's r6, in place of the register's own value:
// 0x0010 and 0x0011 become 0x00100011.
void shot_stand_in(SH2Context& ctx) {
    recorder<kShot>(ctx);
    g_pushed = ld32(ctx.r[15]);
    g_calls.back().r7 = ctx.r[7];
    g_calls.back().r6 = ld16(kShotList + 4) << 16 | ld16(kShotList + 6); // the muzzle offsets as fired
}
// Writes distance and heading through the two pointers only while a player is present. Without one
// the slot keeps its old target heading, which the facing and wobble tests use to set a heading of
// their own.
void nearer_stand_in(SH2Context& ctx) {
    recorder<kNearer>(ctx);
    if (g_player_present) {
        st16(ctx.r[5], u32(g_player_distance));
        st16(ctx.r[6], u32(g_player_heading));
    }
}
// The turn as its callers rely on it: toward the target by at most the step.
void turn_stand_in(SH2Context& ctx) {
    recorder<kTurn>(ctx);
    // Cutting the difference to 16 signed bits gives the shorter way round. From 0xFF00 to 0x0100
    // it is +0x200, across the wrap, and not a long turn back.
    const i32 h = i32(lds16(ctx.r[4])), d = i32(i16(u16(ctx.r[5] - u32(h)))), step = i32(i16(ctx.r[6]));
    if (d == 0 || (d < 0 ? -d : d) <= step) {
        // Within one step the heading lands exactly on the target and the answer is 0, meaning
        // aligned. Otherwise the answer is -1 and the caller goes on turning in the next frame.
        st16(ctx.r[4], ctx.r[5]);
        ctx.r[0] = 0;
    } else {
        st16(ctx.r[4], u32(h + (d > 0 ? step : -step)));
        ctx.r[0] = 0xFFFFFFFF;
    }
}

class TurretPart : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kLink, kHitPoints, kScriptStart, kScriptStep, kArmoured, kHit, kScore, kFragment, kFinal, kQueue,
               kPeriod, kCountdown>();
        stand_in(kShot, shot_stand_in);
        stand_in(kNearer, nearer_stand_in);
        stand_in(kTurn, turn_stand_in);
        g_pushed = 0;
        g_player_distance = g_player_heading = 0;
        g_player_present = true;
        // The routine's dispatch table, one offset for each of phases 0 to 11. Offsets count from
        // 0x060E0DE2, two bytes before the table, so 26 leads to 0x060E0DFC, right behind the last
        // word.
        put_words(0x060E0DE4, {26, 72, 130, 210, 470, 474, 478, 504, 570, 682, 716, 840});
        put8(kSlot, 119);
        // The part's index is in the low bits; the bits set above it must be masked off.
        put16(kSlot + 112, 0xFFF0 | kIndex);
        // Later tests expect this value at +24 after a destruction and after closing, since the
        // routine restores it from here.
        put16(kSlot + 102, 0x4200);
        put32(kCount, 4);
        // Two adjoining lists of four script pointers: the first holds the opening animations and
        // the second the closing ones, each indexed by part.
        for (u32 i = 0; i < 4; i++) {
            put32(0x060EEBF4 + 4 * i, 0x060EB500 + i);
            put32(0x060EEC04 + 4 * i, 0x060EB600 + i);
        }
    }
    // Forces a phase and runs one frame. again() runs a frame in whatever phase the last one left,
    // which is how a test follows a sequence.
    void frame(u32 phase) {
        put8(kSlot + 2, phase);
        again();
    }
    void again() {
        // Cleared for each frame, so order(), first_call and call_count speak of the latest frame
        // alone.
        g_calls.clear();
        handler(p_arcade_5::f_060E0D3A, kSlot);
    }
    void command(u32 c) { put8(kEntry + 1, c); }
    u32 phase() const { return get8(kSlot + 2); }
};

TEST_F(TurretPart, set_up_counts_the_part_and_draws_without_a_hit_test) {
    // A kind other than 119 and a count of 1 make both changes of the set-up visible.
    put8(kSlot, 1);
    put32(kCount, 1);
    put16(0x060EBE10 + 2 * kIndex, 17);
    put8(kSlot + 0x90, 0x33);
    frame(0);
    EXPECT_EQ(get8(kSlot), 119u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kSlot + 20), 17u);
    EXPECT_EQ(get8(kSlot + 0x91), 2u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x33u) << "the set-up leaves the enemy flags";
    EXPECT_EQ(get32(kCount), 2u);
    EXPECT_EQ(get32(kSlot + 108), 0x060EE404u) << "the record defaults ran";
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kHitPoints, kQueue}));
    EXPECT_EQ(g_calls[1].r5, 0x060EC934u);
    EXPECT_EQ(g_calls[2].r4, kRecord);
    EXPECT_EQ(g_calls[2].r5, 0xFFEC0000u);
    // The routine saves 32 bytes of registers and keeps 20 bytes of locals below them, so this
    // address is r15 while it runs.
    EXPECT_EQ(get32(kStack - 32 - 20), kIndex * 4) << "the index x 4 at r15";
}

TEST_F(TurretPart, closed_it_takes_hits_without_damage_until_a_command) {
    // Closed, 0 keeps waiting, 0xFF blows the part up without a score, and both 1 and 0xFE open
    // it. In the waiting and opening cases the hits go to kArmoured and not to kHit.
    struct Case {
        u32 command, next, state, kind;
        std::vector<u32> calls;
    } cases[] = {
        {0, 1, 0, 119, {kLink, kArmoured, kQueue}},
        {0xFF, 10, 0, 0xFF, {kLink, kRandom, kQueue}},
        {1, 2, 1, 119, {kLink, kScriptStart, kArmoured, kQueue}},
        {0xFE, 2, 1, 119, {kLink, kScriptStart, kArmoured, kQueue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SetUp();
        command(c.command);
        put8(kSlot + 0x90, 0x20);
        // The number of bursts at +124 comes from this draw: 0xFFFFFFFD gives 8 here, and 7 gives
        // 10 in the test of the destroying hit.
        g_randoms = {0xFFFFFFFD};
        frame(1);
        EXPECT_EQ(phase(), c.next);
        EXPECT_EQ(get8(kEntry), c.state);
        EXPECT_EQ(get8(kSlot), c.kind);
        EXPECT_EQ(order(), c.calls);
        if (c.next == 10) {
            EXPECT_EQ(get16(kSlot + 124), 8u);
            EXPECT_EQ(get16(kSlot + 122), 0u);
            EXPECT_EQ(get8(kSlot + 0x90), 0u);
            EXPECT_EQ(call_count(kScore), 0u);
        }
        if (c.next == 2) {
            EXPECT_EQ(first_call(kScriptStart)->r5, 0x060EB500u + kIndex);
        }
        TearDown();
    }
}

TEST_F(TurretPart, the_command_test_ends_continues_or_blows_up_the_cycle) {
    // Once open, 0 sends the turret home to phase 8, 1 and 2 let the cycle go on, and 0xFF and
    // 0xFE destroy it before the hit test is reached. Commands 2 and 0xFE also set the facing
    // pattern: heading 0x0800 is direction 1, so 43 + 1 = 44. Note that 0xFE opens a closed turret
    // but destroys an open one.
    struct Case {
        u32 command, next;
        bool pattern_set;
        std::vector<u32> calls;
    } cases[] = {
        {0, 8, false, {kLink, kScriptStep, kHit, kQueue}},
        {1, 2, false, {kLink, kScriptStep, kHit, kQueue}},
        {2, 2, true, {kLink, kScriptStep, kHit, kQueue}},
        {0xFF, 10, false, {kLink, kScriptStep, kRandom, kQueue}},
        {0xFE, 10, true, {kLink, kScriptStep, kRandom, kQueue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SetUp();
        command(c.command);
        put16(kSlot + 20, 5);
        put16(kSlot + 94, 0x0800);
        frame(2);
        EXPECT_EQ(phase(), c.next);
        EXPECT_EQ(get16(kSlot + 20), c.pattern_set ? 44u : 5u);
        EXPECT_EQ(order(), c.calls);
        TearDown();
    }
}

TEST_F(TurretPart, a_destroying_hit_scores_once_and_starts_the_bursts) {
    command(1);
    // A hit answer of -1 means that the part is destroyed. Command 1 would let it go on, so the
    // change to phase 10 comes from the hit alone.
    g_answers[kHit] = 0xFFFFFFFF;
    g_answers[kScriptStep] = 0;
    put8(kSlot + 0x90, 0x21);
    put16(kSlot + 24, 0x1234);
    g_randoms = {7};
    frame(2);
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kScriptStep, kHit, kScore, kRandom, kQueue}));
    EXPECT_EQ(first_call(kScore)->r5, 30000u);
    EXPECT_EQ(phase(), 10u);
    EXPECT_EQ(get16(kSlot + 124), 10u);
    EXPECT_EQ(get16(kSlot + 24), 0x4200u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(get8(kSlot), 0xFFu);
    EXPECT_EQ(get8(kEntry), 0u) << "the state waits for the slot's end";
}

TEST_F(TurretPart, the_open_animation_snaps_home_and_arms_the_timer_by_level) {
    command(1);
    put32(kProgress, 0x40);              // progress >> 5 = 2
    put32(0x060EBDA4 + 4 * 4, 3);        // level base for four parts: level 5
    put16(0x060EBE18 + 2 * kIndex, 0x8800);
    put16(0x060EBE30 + 2 * 5, 44);
    // A negative answer from the script step means that the animation has ended; 0 means that it
    // is still running.
    g_answers[kScriptStep] = 0x80000000;
    frame(2);
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get16(kSlot + 94), 0x8800u);
    EXPECT_EQ(get16(kSlot + 130), 44u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    // The level is held to 7.
    SetUp();
    command(1);
    put32(kProgress, 0xFF);
    // 0xFF >> 5 is 7, and the sum 0xFFFFFFF7 is held to 7 only if compared unsigned. As a signed
    // value it would be -9 and the timer would be read from in front of its table.
    put32(0x060EBDA4 + 16, 0xFFFFFFF0);
    put16(0x060EBE30 + 14, 45);
    g_answers[kScriptStep] = 0x80000000;
    frame(2);
    EXPECT_EQ(get16(kSlot + 130), 45u) << "an unsigned sum of 7 or more is 7";
}

TEST_F(TurretPart, aiming_picks_an_attack_when_aligned_timed_out_and_far_enough) {
    // An attack needs the turn finished, the timer at 0 and a distance strictly above the limit of
    // 100. The heading starts at 0 and turns by 0x200 a frame, so 0x0100 is reached at once and
    // 0x0300 is not.
    struct Case {
        u32 timer;
        i32 distance, heading;
        u32 next;
    } cases[] = {
        {0, 101, 0x0100, 6},  // all three hold
        {0, 100, 0x0100, 3},  // the attack distance itself is not enough
        {1, 101, 0x0100, 6},  // the timer runs out in this frame
        {2, 500, 0x0100, 3},
        {0, 101, 0x0300, 3},  // still turning
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance * 10 + c.timer);
        SetUp();
        command(1);
        put32(kProgress, 0x20);                 // >> 5 = 1, >> 4 = 2
        put32(0x060EBDA4 + 16, 0);              // level 1
        // The choice is (progress >> 4) + 3 = 5, and byte 5 of the table at 0x060EDA48 names the
        // next phase, 6. The level, 1, picks the distance limit and the salvo length of 4.
        put32(0x060EBDB8 + 16, 3);              // choice 5
        put16(0x060EBE58 + 2, 100);
        put16(0x060EBE48 + 2, 4);
        put8(0x060EDA48 + 5, 6);
        put16(kSlot + 130, c.timer);
        g_player_distance = c.distance;
        g_player_heading = c.heading;
        frame(3);
        EXPECT_EQ(phase(), c.next);
        EXPECT_EQ(get16(kSlot + 94), c.heading == 0x0100 ? 0x0100u : 0x0200u);
        EXPECT_EQ(get16(kSlot + 130), c.timer == 0 ? 0u : c.timer - 1);
        EXPECT_EQ(get16(kSlot + 20), 43u) << "the facing pattern";
        if (c.next == 6) {
            EXPECT_EQ(get16(kSlot + 128), 4u);
            EXPECT_EQ(first_call(kPeriod)->r5, 0x060EBE40u);
        }
        const Call* aim = first_call(kNearer);
        EXPECT_EQ(aim->r4, kSlot + 52);
        EXPECT_EQ(aim->r5, kSlot + 118);
        EXPECT_EQ(aim->r6, kSlot + 120);
        EXPECT_EQ(first_call(kTurn)->r6, 0x200u);
        TearDown();
    }
}

TEST_F(TurretPart, the_facing_pattern_is_the_nearest_of_32_directions) {
    // A direction spans 0x800 and is rounded by adding 0x400 first, so the pattern is 43 +
    // ((heading + 0x400) >> 11) in 16 bits. 0x03FF stays at 43 and 0x0400 gives 44; 0xFBFF gives
    // 43 + 31 = 74, while 0xFC00 wraps round to 43.
    struct Case {
        u32 heading, pattern;
    } cases[] = {{0x0400, 44}, {0x03FF, 43}, {0xFC00, 43}, {0xFBFF, 74}, {0x8000, 59}, {0x7BFF, 58}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        SetUp();
        command(1);
        put16(kSlot + 94, c.heading);
        // Target and heading are equal and no player is there to change the target, so the turn
        // leaves the heading under test alone. The timer of 5 keeps an attack from starting.
        put16(kSlot + 120, c.heading);
        put16(kSlot + 130, 5);
        g_player_present = false;
        frame(3);
        EXPECT_EQ(get16(kSlot + 20), c.pattern);
        TearDown();
    }
}

TEST_F(TurretPart, a_salvo_alternates_the_muzzles_and_ends_by_the_command) {
    for (u32 cmd : {1u, 0u}) {
        SCOPED_TRACE(cmd);
        SetUp();
        // Both runs fire under command 1. The second changes to 0 after the last shot, so that the
        // command decides how the salvo ends and does not cut it short.
        command(cmd == 0 ? 1 : cmd);
        put16(kSlot + 94, 0x0800);      // facing direction 1
        put16(kSlot + 128, 3);
        put32(0x060EBDA4 + 16, 2);
        put16(0x060EBE20 + 4, 33);
        // Each muzzle has a table of two words per direction. 32 directions take 0x80 bytes, so
        // the odd table follows directly on the even one.
        put_words(0x060EBCA2 + 4, {0x10, 0x11}); // even, direction 1
        put_words(0x060EBD22 + 4, {0x20, 0x21}); // odd, direction 1
        put8(kSlot + 2, 4);
        std::vector<u32> muzzles;
        for (int i = 0; i < 3; i++) {
            again();
            ASSERT_EQ(call_count(kShot), 1u);
            muzzles.push_back(first_call(kShot)->r6);
            EXPECT_EQ(g_pushed, 0xFFFF8040u);
            EXPECT_EQ(first_call(kShot)->r5, kShotList);
            EXPECT_EQ(first_call(kShot)->r7, 0x100u);
            EXPECT_EQ(get16(kShotList + 10), 0x08u);
            EXPECT_EQ(get16(kSlot + 20), 44u);
        }
        // The count is taken down before the shot and its parity picks the muzzle: 3 becomes 2
        // (even), then 1 (odd), then 0 (even).
        EXPECT_EQ(muzzles, (std::vector<u32>{0x00100011, 0x00200021, 0x00100011}));
        if (cmd == 0) command(0);
        again();
        EXPECT_EQ(call_count(kShot), 0u);
        // The fourth fire event takes the count from 0 to -1, and that ends the salvo without a
        // shot. Command 1 goes back to aiming with the cooldown for level 2; command 0 goes home
        // without one.
        EXPECT_EQ(get16(kSlot + 128), 0xFFFFu);
        EXPECT_EQ(phase(), cmd == 0 ? 8u : 3u);
        EXPECT_EQ(get16(kSlot + 130), cmd == 0 ? 0u : 33u) << "the cooldown after a salvo";
        TearDown();
    }
}

TEST_F(TurretPart, a_salvo_of_none_ends_at_the_first_fire_event_and_a_running_countdown_fires_nothing) {
    command(1);
    put16(kSlot + 128, 0);
    frame(11);
    EXPECT_EQ(call_count(kShot), 0u);
    EXPECT_EQ(phase(), 3u);
    SetUp();
    command(1);
    put16(kSlot + 128, 2);
    put16(kSlot + 94, 0x1000);
    // A nonzero answer means that the countdown is still running. The salvo count then stays as it
    // is, but the facing pattern still follows the heading: 0x1000 is direction 2, so 45.
    g_answers[kCountdown] = 0xFFFFFFFF;
    frame(5);
    EXPECT_EQ(call_count(kShot), 0u);
    EXPECT_EQ(get16(kSlot + 128), 2u);
    EXPECT_EQ(get16(kSlot + 20), 45u);
    EXPECT_EQ(phase(), 5u);
}

TEST_F(TurretPart, following_turns_toward_the_player_and_the_wobble_adds_up_without_one) {
    command(1);
    put16(kSlot + 128, 5);
    g_answers[kCountdown] = 0xFFFFFFFF;
    g_player_heading = 0x1000;
    frame(6);
    EXPECT_EQ(get16(kSlot + 94), 0x0200u);
    EXPECT_EQ(first_call(kTurn)->r6, 0x200u);
    SetUp();
    command(1);
    put16(kSlot + 126, 3);
    put16(kSlot + 128, 5); // (3 + 5) & 15 = 8
    // Entry 8 of a table of 16 halfwords, added to the target heading each frame. With no player
    // to overwrite the target, two frames take it from 0x2000 to 0x2200.
    put16(0x060EBE68 + 16, 0x0100);
    put16(kSlot + 120, 0x2000);
    g_answers[kCountdown] = 0xFFFFFFFF;
    g_player_present = false;
    frame(7);
    again();
    EXPECT_EQ(get16(kSlot + 120), 0x2200u);
    EXPECT_EQ(get16(kSlot + 94), 0x0800u) << "two turns of 0x400";
    EXPECT_EQ(first_call(kTurn)->r6, 0x400u);
}

TEST_F(TurretPart, home_then_the_end_animation_close_the_turret) {
    command(0);
    // The home heading is 0x0600 and a turn is at most 0x400, so the first frame stops at 0x0400
    // and the second arrives and starts the closing script.
    put16(0x060EBE18 + 2 * kIndex, 0x0600);
    put16(kSlot + 94, 0);
    put8(kSlot + 0x90, 0x20);
    frame(8);
    EXPECT_EQ(phase(), 8u);
    EXPECT_EQ(get16(kSlot + 94), 0x0400u);
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kTurn, kHit, kQueue}));
    again();
    EXPECT_EQ(phase(), 9u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(first_call(kScriptStart)->r5, 0x060EB600u + kIndex);
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kTurn, kScriptStart, kHit, kQueue}));
    again();
    EXPECT_EQ(phase(), 9u);
    // Set by hand so that the reset to 0 at the end of the closing animation shows.
    put8(kEntry, 1);
    put16(kSlot + 24, 0x9999);
    put16(kSlot + 20, 12);
    g_answers[kScriptStep] = 0xFFFFFFFF;
    again();
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get8(kEntry), 0u);
    EXPECT_EQ(get16(kSlot + 24), 0x4200u);
    EXPECT_EQ(get16(kSlot + 20), 12u) << "the last script pattern stays";
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kScriptStep, kQueue})) << "no hit handling";
}

TEST_F(TurretPart, the_destruction_bursts_then_throws_the_last_list_and_frees_the_slot) {
    put8(kSlot, 0xFF);
    put16(kSlot + 124, 2);
    put16(kSlot + 122, 0);
    put8(kEntry, 1);
    g_answers[kFragment] = kChild;
    put32(kChild + 68, 5);
    // Each burst draws the wait before the next step: 1 leaves one quiet frame, 0 leaves none.
    // With two bursts to go this gives burst, quiet, burst, and then the final list.
    g_randoms = {0x00000001, 0x00000000};
    std::vector<std::vector<u32>> frames;
    put8(kSlot + 2, 10);
    // The loop ends when the slot's kind becomes 0; the limit of 20 keeps the test finite if the
    // slot is never freed.
    for (int n = 0; get8(kSlot) != 0 && n < 20; n++) {
        again();
        frames.push_back(order());
    }
    const std::vector<u32> burst{kLink, kRandom, kFragment, kQueue}, quiet{kLink, kQueue}, last{kLink, kFinal};
    EXPECT_EQ(frames, (std::vector<std::vector<u32>>{burst, quiet, burst, last}));
    EXPECT_EQ(get32(kChild + 68), 0u);
    EXPECT_EQ(first_call(kFinal)->r5, 0x060ECBF4u);
    // Freeing the slot sets the part's state to 0xFF and takes the part off the count, 4 to 3.
    EXPECT_EQ(get8(kEntry), 0xFFu);
    EXPECT_EQ(get32(kCount), 3u);
}

TEST_F(TurretPart, a_lost_parent_frees_the_slot_at_once) {
    for (u32 phase : {0u, 4u, 10u}) {
        SetUp();
        // An answer of -1 from kLink means that the parent is gone. The routine then frees the
        // slot before it dispatches on the phase, so the result is the same in set-up, firing and
        // destruction, and nothing is drawn.
        g_answers[kLink] = 0xFFFFFFFF;
        frame(phase);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get8(kEntry), 0xFFu);
        EXPECT_EQ(get32(kCount), 3u);
        EXPECT_EQ(order(), std::vector<u32>{kLink});
        TearDown();
    }
}

inline int g_jumped = 0;
void elsewhere(SH2Context& ctx) {
    g_jumped++;
    rts(ctx);
}

TEST_F(TurretPart, the_dispatch_runs_the_block_its_offset_names) {
    // Phase 12 and above skip the table and fire.
    command(1);
    put16(kSlot + 128, 1);
    frame(12);
    EXPECT_EQ(call_count(kShot), 1u);
    // An offset to phase 3's block in phase 5's place aims instead of firing.
    SetUp();
    command(1);
    // Word 5 of the dispatch table gets the offset of phase 3.
    put16(0x060E0DE4 + 10, 210);
    put16(kSlot + 130, 3);
    frame(5);
    EXPECT_EQ(call_count(kNearer), 1u);
    EXPECT_EQ(call_count(kShot), 0u);
    // An offset to no block leaves the routine there.
    SetUp();
    g_jumped = 0;
    stand_in(0x060DFF00, elsewhere);
    // The target lies below the base, so the offset is negative, 0xF11E in 16 bits, and must be
    // sign-extended.
    put16(0x060E0DE4 + 2, 0x060DFF00 - 0x060E0DE2);
    // Called directly with r4 set by hand, since this run ends in the other routine and leaves r15
    // below kStack.
    ctx.r[4] = kSlot;
    put8(kSlot + 2, 1);
    p_arcade_5::f_060E0D3A(ctx);
    EXPECT_EQ(g_jumped, 1);
    EXPECT_EQ(ctx.r[15], kStack - 32 - 20) << "a jump, not a return: the frame is still there";
    EXPECT_EQ(order(), std::vector<u32>{kLink});
}

TEST_F(TurretPart, the_table_dispatch_polls_like_a_call_and_phase_twelve_does_not) {
    struct Case {
        // Phases 11 and 12 do the same work, with one tick each for link, countdown, hit test and
        // draw. Phase 11 goes through the table and pays one more for the dispatch. Phase 1 has
        // link, dispatch, armoured hit and draw.
        u32 phase;
        i32 ticks;
    } cases[] = {{1, 4}, {12, 4}, {11, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        SetUp();
        command(c.phase == 1 ? 0 : 1);
        put16(kSlot + 128, 1);
        g_answers[kCountdown] = 0xFFFFFFFF; // no shot
        frame(c.phase);
        // Link, (dispatch,) armoured hit or countdown and damage hit, draw.
        EXPECT_EQ(ticks(), c.ticks);
        TearDown();
    }
}

} // namespace
