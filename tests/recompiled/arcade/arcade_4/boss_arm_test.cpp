// The boss arm: its frame entry against a lost boss and the destruction
// order, the aim modes and the plain-difference clamp, the posture lookup
// and choice, the actions' set-up, reports and end, and the fall.
#include "tests/recompiled/arcade/arcade_4/object_fixture.h"

namespace {
using namespace arcade_4_test;

constexpr u32 kArm = slot_at(210), kBoss = slot_at(200), kSpawned = slot_at(260);
constexpr u32 kFollow = 0x06013D98, kStep = 0x0602E8B2, kRemainder = 0x060531F4, kAimByte = 0x0602E5F8;
constexpr u32 kFlash = 0x060245D0, kPoint = 0x06014130, kDraw = 0x0600ECAA, kStart = 0x060141CC;
constexpr u32 kScript = 0x0601417A, kWeighted = 0x06027BEC, kCountdown = 0x0602824C, kLinked = 0x0602F07E;
constexpr u32 kChild = 0x0602EF04, kRemove = 0x06005E34, kAimed = 0x0602EB30, kDebris = 0x06028C48;
constexpr u32 kVector = 0x060144C6, kSound = 0x06011B44, kMove = 0x06014380, kActivate = 0x06005F68;
constexpr u32 kPosture = 0x060E08CA, kRank = 0x0608DBA4;

// The dividend comes in r1 and the divisor in r0. The sign follows the dividend, as in C++: -1 by
// 64 leaves -1, not 63. The negative counter case of aim mode 4 depends on this.
void remainder(SH2Context& ctx) {
    g_calls.push_back({kRemainder, ctx.r[1], ctx.r[0], 0, 0, 0});
    ctx.r[0] = u32(i32(ctx.r[1]) % i32(ctx.r[0]));
    rts(ctx);
}

class BossArm : public ObjectTest {
  protected:
    // The default arm is idle in phase 1, linked through +8 to a boss whose slot byte is non-zero
    // and so counts as present.
    void SetUp() override {
        ObjectTest::SetUp();
        record<kFollow, kStep, kAimByte, kFlash, kPoint, kDraw, kStart, kScript, kWeighted, kCountdown, kLinked,
               kChild, kRemove, kAimed, kDebris, kVector, kSound, kMove, kActivate>();
        stand_in(kRemainder, remainder);
        draws({});
        put32(kArm + 8, kBoss);
        put8(kBoss, 0x7F);
        put8(kArm + 0x99, 0x7F);
        put8(kArm + 2, 1);
    }
    void frame() { handler(p_arcade_4::f_060E090C, kArm); }
    // The boss holds one command word per arm, at +122 for arm 0 and +124 for arm 1. The low byte
    // is the action, the high byte the aim mode, and 0xFFFF as a whole orders the destruction.
    void command(u32 i, u32 v) { put16(kBoss + 122 + 2 * i, v); }
};

// The follow call answers -1 when the boss is gone. That must win over 0xFFFF, or the arm would
// start to fall with no boss behind it.
TEST_F(BossArm, a_lost_boss_frees_the_arm_before_anything_else_even_with_the_destroy_order) {
    for (u32 cmd : {0u, 0xFFFFu}) {
        SCOPED_TRACE(cmd);
        SetUp();
        command(0, cmd);
        g_answers[kFollow] = 0xFFFFFFFF;
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kFollow}));
        EXPECT_EQ(get8(kArm), 0u);
        EXPECT_EQ(get8(kArm + 2), 1u) << "it does not fall";
        EXPECT_EQ(get16(kArm + 122), cmd) << "the command is copied first";
    }
}

TEST_F(BossArm, set_up_runs_the_common_tail_in_its_own_frame) {
    put8(kArm + 2, 0);
    put16(kArm + 112, 1);
    // The word for arm 1 asks for aim mode 2 and action 2. The aim already applies in this frame,
    // while the action has to wait, as the phase ends at 1.
    command(1, 0x0202);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kStart, kStep, kFlash, kPoint, kDraw}));
    EXPECT_EQ(get8(kArm), 126u);
    EXPECT_EQ(get8(kArm + 2), 1u);
    EXPECT_EQ(get16(kArm + 20), 5u);
    EXPECT_EQ(get16(kArm + 22), 160u);
    EXPECT_EQ(get16(kArm + 24), 0x2200u);
    EXPECT_EQ(get16(kArm + 102), 0x2200u);
    EXPECT_EQ(get32(kArm + 108), 0x060E7B44u);
    EXPECT_EQ(get16(kArm + 98), 0x180u);
    EXPECT_EQ(get8(kArm + 144), 32u);
    EXPECT_EQ(first(kStart)->r5, 0x060E6048u);
    EXPECT_EQ(first(kStep)->r6, 128u) << "aim mode 2 of arm 1's command word";
    const Call& p = *first(kPoint);
    EXPECT_EQ(p.r4, kArm + 52);
    EXPECT_EQ(p.r5, kArm + 164);
    EXPECT_EQ(p.r7, 0xFFFF8000u);
    EXPECT_EQ(first(kFlash)->r6, 0x500u);
    EXPECT_EQ(first(kDraw)->r4, kArm + 16);
}

// The target and step are read from the arguments of the turning call. Modes 2 and 3 shift the
// boss aim 0x0240 by the spread 0x30, adding for arm 0 and subtracting for arm 1.
TEST_F(BossArm, aim_modes_choose_target_and_step) {
    struct Case {
        const char* name;
        u32 mode, index, wave;
        u32 target, step;
    } cases[] = {
        {"0: boss angle", 0, 0, 0, 0x0300, 256},
        {"1: boss aim and step", 1, 0, 0, 0x0240, 0x30},
        {"2, arm 0: aim + spread", 2, 0, 0, 0x0270, 128},
        {"3, arm 1: aim - spread", 3, 1, 0, 0x0210, 128},
        {"4: wave by counter mod 64", 4, 0, 70, 0x0300 + 128 * 5, 256},
        {"4: negative counter reads before the table", 4, 0, 0xFFFF, 0x0300 - 128 * 2, 256},
        {"5: toward the player", 5, 0, 0, 256 * (0x20 + 128), 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put16(kArm + 112, c.index);
        command(c.index, c.mode << 8);
        put16(kBoss + 94, 0x0300);
        put16(kBoss + 90, 0x0240);
        // This word has two uses: in mode 1 it is the step, in modes 2 and 3 the spread.
        put16(kBoss + 92, 0x0030);
        put16(kBoss + 126, c.wave);
        // Counter 70 leaves 6 after the remainder by 64, so this byte gives 0x0300 + 128 * 5 =
        // 0x0580.
        put8(0x060E61D0 + 6, 5);
        // Counter 0xFFFF is -1 and reads the byte before the table. 0xFE is -2 there, so the
        // target is 0x0300 - 0x100 = 0x0200.
        put8(0x060E61D0 - 1, 0xFE);
        // The low byte 0x20 counts; 256 * (0x20 + 128) makes the target 0xA000.
        g_answers[kAimByte] = 0xFFFFFF20;
        frame();
        const Call& s = *first(kStep);
        EXPECT_EQ(s.r5, c.target);
        EXPECT_EQ(s.r6, c.step);
    }
}

// The arm may stray 0x1000 from the boss angle, the limit included. The words are subtracted as
// signed numbers without wrapping round the circle: 0x8100 is -32512, so against 0x7F00 it seems
// far below, though it is 0x200 away, and the arm is set to 0x7F00 - 0x1000 = 0x6F00.
TEST_F(BossArm, clamp_compares_plain_differences_of_the_two_angles) {
    struct Case {
        u32 boss, turned, result;
    } cases[] = {{0x7F00, 0x8100, 0x6F00}, {0x1000, 0x2000, 0x2000}, {0x1000, 0x2001, 0x2000}, {0x1000, 0x0001, 0x0001},
                 {0x1000, 0xEFFF, 0x0000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turned);
        SetUp();
        put16(kBoss + 94, c.boss);
        g_answers[kStep] = c.turned;
        frame();
        EXPECT_EQ(get16(kArm + 94), c.result);
    }
}

TEST_F(BossArm, posture_lookup_caps_the_pattern_at_12) {
    for (u32 n = 0; n < 13; n++)
        put16(0x060E671C + 2 * n, 0x100 + n);
    // Entry 12 serves as the cap and is negative, which also shows that the word is sign-extended
    // on return.
    put16(0x060E671C + 24, 0xFFFE);
    // 0x8005 must be capped as a large unsigned number. Taken as signed it would pass the test and
    // read far before the table.
    const std::pair<u32, u32> cases[] = {{3, 0x103}, {11, 0x10B}, {12, 0xFFFFFFFE}, {0x8005, 0xFFFFFFFE}};
    for (auto [pattern, want] : cases) {
        SCOPED_TRACE(pattern);
        put16(kArm + 20, pattern);
        ctx.r[4] = kArm;
        run(p_arcade_4::f_060E08CA);
        EXPECT_EQ(ctx.r[0], want);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

// Actions 1 and 2 need posture 1, action 3 posture 0 and action 4 posture 2. An arm already in the
// right posture goes to phase 3 at once; otherwise a script for that pair starts and phase 2 waits
// for it. Actions 0 and 5 leave the arm idle.
TEST_F(BossArm, idle_picks_the_posture_script_or_goes_straight_to_the_action) {
    // Patterns 0, 1, 2 show postures 0, 1, 2.
    put_words(0x060E671C, {0, 1, 2});
    struct Case {
        u32 action, posture, script, phase;
    } cases[] = {
        {1, 0, 0x060E6030, 2}, {2, 1, 0, 3},          {1, 2, 0x060E5FE8, 2}, {3, 0, 0, 3},
        {3, 1, 0x060E5FB8, 2}, {3, 2, 0x060E6000, 2}, {4, 0, 0x060E6018, 2}, {4, 1, 0x060E5FD0, 2},
        {4, 2, 0, 3},          {0, 0, 0, 1},          {5, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action * 10 + c.posture);
        SetUp();
        // The table is written anew after SetUp(), so that no case depends on what the fixture
        // does to memory.
        put_words(0x060E671C, {0, 1, 2});
        command(0, c.action);
        put16(kArm + 20, c.posture);
        frame();
        EXPECT_EQ(get8(kArm + 2), c.phase);
        if (c.script != 0) {
            ASSERT_NE(first(kStart), nullptr);
            EXPECT_EQ(first(kStart)->r5, c.script);
        } else {
            EXPECT_EQ(first(kStart), nullptr);
        }
        EXPECT_EQ(ctx.r[10], 0xA5A5000Au) << "r10 is restored";
    }
}

// The sign of the whole answer decides: 0 and 5 keep phase 2, and both values with bit 31 set end
// it. The arm then stands in phase 3, where the action's set-up follows in a later frame.
TEST_F(BossArm, posture_change_ends_on_a_negative_script_step) {
    for (u32 r : {0u, 5u, 0x80000000u, 0xFFFFFF80u}) {
        SCOPED_TRACE(r);
        SetUp();
        put8(kArm + 2, 2);
        command(0, 0x0004);
        g_answers[kScript] = r;
        frame();
        EXPECT_EQ(get8(kArm + 2), i32(r) < 0 ? 3u : 2u);
    }
}

// The rank divided by 32 gives the index. Every table is filled with its own base plus the index,
// so a result such as 0x12 names both the table and the entry it was read from.
TEST_F(BossArm, action_set_up_takes_the_rank_tables) {
    auto tables = [] {
        put32(kRank, 0x40); // index 2
        for (u32 k = 0; k < 8; k++) {
            put8(0x060E60F8 + k, 0x10 + k);
            put8(0x060E60F0 + k, 0x20 + k);
            put8(0x060E60E8 + k, 0x30 + k);
            put8(0x060E60E0 + k, 0x40 + k);
            put8(0x060E6108 + k, 0x50 + k);
            put8(0x060E6100 + k, 0x60 + k);
        }
    };
    struct Case {
        u32 action, param, interval, countdown, count;
    } cases[] = {{1, 0x12, 0x22, 0x1F + 1, 0xBEEF}, {2, 0x32, 0x42, 1, 77}, {4, 0x52, 0x62, 1, 77}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        SetUp();
        tables();
        // The low five bits of the draw give 31. Action 1 starts its countdown at 31 + 1 = 32,
        // while actions 2 and 4 start at 1 whatever is drawn.
        draws({0xFFFF003F});
        put8(kArm + 2, 3);
        command(0, c.action);
        // A marker value: action 1 has to leave this count alone, whereas actions 2 and 4 replace
        // it with the weighted answer 77.
        put16(kArm + 130, 0xBEEF);
        g_answers[kWeighted] = 77;
        frame();
        EXPECT_EQ(get16(kArm + 124), c.param);
        EXPECT_EQ(get8(kArm + 151), c.interval);
        EXPECT_EQ(get8(kArm + 150), c.countdown);
        EXPECT_EQ(get16(kArm + 130), c.count);
        EXPECT_EQ(get16(kArm + 126), 180u);
        EXPECT_EQ(get8(kArm + 2), 4u);
        EXPECT_EQ(ctx.r[9], 0xA5A50009u);
    }
    // The weighted draw is called with 90 and 40 for action 2, and with 70 and 20 for action 4.
    const std::pair<u32, u32> weights[] = {{2, 90}, {4, 70}};
    for (auto [action, from] : weights) {
        SetUp();
        put8(kArm + 2, 3);
        command(0, action);
        frame();
        EXPECT_EQ(first(kWeighted)->r4, from);
        EXPECT_EQ(first(kWeighted)->r5, from - 50);
    }
}

// Action 3 spawns one object during its set-up and keeps its address in +12. Once the phase byte
// of that object is 2, the arm writes its angle into its own word of the boss, at +116 or +118,
// and puts 0xFFFF in +114.
TEST_F(BossArm, watched_spawn_reports_once_and_the_timer_ends_the_action) {
    for (u32 index : {0u, 1u}) {
        SCOPED_TRACE(index);
        SetUp();
        put16(kArm + 112, index);
        put8(kArm + 2, 3);
        command(index, 3);
        g_answers[kLinked] = kSpawned;
        frame();
        const Call& spawn = *first(kLinked);
        EXPECT_EQ(spawn.r5, index == 0 ? 0x060E6190u : 0x060E61B0u);
        EXPECT_EQ(spawn.r6, 0u);
        EXPECT_EQ(spawn.r7, 256u);
        EXPECT_EQ(spawn.top, 64u);
        EXPECT_EQ(get32(kArm + 12), kSpawned);
        // The arm, the turn's answer and the boss share one angle, so neither the turn nor the
        // clamp can alter the value to be reported.
        put16(kArm + 94, 0x1234);
        g_answers[kStep] = 0x1234;
        put16(kBoss + 94, 0x1234);
        put8(kSpawned + 2, 2);
        frame();
        EXPECT_EQ(get16(kBoss + 116 + 2 * index), 0x1234u);
        EXPECT_EQ(get16(kArm + 114), 0xFFFFu);
        // The report is wiped by hand, so that a second one would show up as a non-zero word.
        put16(kBoss + 116 + 2 * index, 0);
        frame();
        EXPECT_EQ(get16(kBoss + 116 + 2 * index), 0u) << "one report per set-up";
        // A timer of 0 ends the action: the arm returns to idle and clears its command word in the
        // boss. Without that, the idle phase would start the same action again.
        put16(kArm + 126, 0);
        frame();
        EXPECT_EQ(get8(kArm + 2), 1u);
        EXPECT_EQ(get16(kBoss + 122 + 2 * index), 0u);
    }
}

// The count in +130 comes first: while it is above 0, a frame spawns a particle and counts down
// without touching the volley countdown. At 0 the countdown takes over, and an answer of 0 from it
// lets a volley go and reports the angle.
TEST_F(BossArm, charge_spawns_particles_then_volleys_that_report) {
    const std::pair<u32, u32> cases[] = {{2, 0x0690}, {4, 0x0050}};
    for (auto [action, colour] : cases) {
        SCOPED_TRACE(action);
        SetUp();
        put8(kArm + 2, 4);
        put16(kArm + 126, 100);
        command(0, action);
        // A single particle frame, so the next frame is already a volley frame.
        put16(kArm + 130, 1);
        g_answers[kChild] = kSpawned;
        frame();
        EXPECT_EQ(get16(kArm + 130), 0u);
        EXPECT_EQ(get16(kSpawned + 24), colour);
        EXPECT_EQ(first(kChild)->r5, 0x060E046Cu);
        EXPECT_EQ(first(kChild)->r6, 320u);
        EXPECT_EQ(first(kCountdown), nullptr);
        g_calls.clear();
        g_answers[kLinked] = kSpawned;
        put16(kArm + 94, 0x2222);
        g_answers[kStep] = 0x2222;
        put16(kBoss + 94, 0x2222);
        frame();
        EXPECT_EQ(first(kLinked)->r5, action == 2 ? 0x060E6110u : 0x060E6170u);
        EXPECT_EQ(get16(kBoss + 116), 0x2222u);
        g_answers[kCountdown] = 0xFFFFFFFF;
        g_calls.clear();
        frame();
        EXPECT_EQ(first(kLinked), nullptr) << "no volley while the countdown runs";
    }
}

// The boss is still present but in phase 15. The timer at 0 would normally end the action and
// return the arm to phase 1; here both the phase and the timer have to stay as they are.
TEST_F(BossArm, a_destroyed_boss_freezes_the_actions) {
    put8(kArm + 2, 4);
    put16(kArm + 126, 0);
    put8(kBoss + 2, 15);
    command(0, 1);
    frame();
    EXPECT_EQ(get8(kArm + 2), 4u);
    EXPECT_EQ(get16(kArm + 126), 0u);
    EXPECT_EQ(first(kCountdown), nullptr);
}

// The two arms are mirror images: the debris angle is -0x4A00 or 0x4A00, and the word at +128 is
// -7 (0xFFF9) or 7. Shots, debris, sound and the first falling move all happen in the frame that
// receives the order.
TEST_F(BossArm, destruction_throws_shots_and_debris_then_falls_and_explodes) {
    for (u32 index : {0u, 1u}) {
        SCOPED_TRACE(index);
        SetUp();
        put16(kArm + 112, index);
        command(index, 0xFFFF);
        draws({0x12345, 0x1200, 5, 2});
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kFollow, kAimed, kRandomEntry, kRandomEntry, kRandomEntry, kDebris,
                                             kVector, kSound, kRemove, kRandomEntry, kMove, kPoint, kDraw}));
        // The low 16 bits of the first draw, 0x2345, plus 0x8000 make 0xA345, which is also handed
        // to the vector call below.
        EXPECT_EQ(get32(kArm + 72), 0x2345u + 0x8000);
        const u32 a = index == 0 ? 0u - 0x4A00 : 0x4A00;
        EXPECT_EQ(first(kDebris)->r6, a);
        EXPECT_EQ(first(kDebris)->r5, 10u);
        EXPECT_EQ(first(kDebris)->r7, 0x1000u);
        EXPECT_EQ(first(kDebris)->top, 1680u);
        EXPECT_EQ(first(kVector)->r6, 0x2345u + 0x8000);
        EXPECT_EQ(get16(kArm + 128), index == 0 ? 0xFFF9u : 7u);
        // The argument is the frame handler of the arm beam, the one arm_beam_test.cpp runs, so
        // the arm's destruction also asks for the removal of that part.
        EXPECT_EQ(first(kRemove)->r4, 0x060E194Cu);
        EXPECT_EQ(first(kSound)->r4, 69u);
        EXPECT_EQ(get16(kArm + 130), 76u) << "77 stored, one counted in the same frame";
        EXPECT_EQ(get8(kArm + 2), 8u);
        EXPECT_EQ(first(kStep), nullptr) << "no aiming once falling";
        // The boss slot is emptied to show that a falling arm no longer depends on it: the next
        // frame makes no follow call, and the arm is not simply freed.
        put8(kBoss, 0);
        put16(kArm + 130, 0);
        g_calls.clear();
        frame();
        // With the count at 0 the arm moves once more and then passes its own slot to the
        // explosion, without being drawn again.
        EXPECT_EQ(order(), (std::vector<u32>{kMove, kActivate}));
        EXPECT_EQ(first(kActivate)->r4, 0x06028F6Cu);
        EXPECT_EQ(first(kActivate)->r5, kArm);
    }
}

} // namespace
