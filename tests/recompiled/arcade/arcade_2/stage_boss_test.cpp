// The stage 3 boss: set-up and approach, the fight step's target and time
// limit, the attack cycle and its break-off, the volleys, the answered
// phases, the destruction, the explosion's timetable and the escape.
#include "tests/recompiled/arcade/arcade_2/overlay_fixture.h"

namespace {
using namespace arcade_2_test;

// The boss's own slot. The phase is the byte at +2, the command word is at +0x74, the phase timer
// at +0x7A, the rotation timer at +0x80 and the fight clock at +0x82.
constexpr u32 kSlot = slot_at(210);
constexpr u32 kHitPoints = 0x06027B5C, kPlacement = 0x06030BDC, kRingParts = 0x0602EFC0;
constexpr u32 kFixedParts = 0x0602EF48, kDeepParts = 0x0602F07E, kSpriteControl = 0x0605AF4C;
constexpr u32 kWindow = 0x0605D80C, kHarmless = 0x06024998, kHit = 0x06024826, kChoose = 0x0602E804;
constexpr u32 kDraw = 0x0600EE28, kAward = 0x06026F26, kCamera = 0x0601AEF0, kGone = 0x06027864;
constexpr u32 kResult = 0x0603764A, kSpawn = 0x06005CD8, kSpawnClear = 0x06005D8C, kBurst = 0x0602EBDC;
constexpr u32 kSound = 0x06011B44;
constexpr u32 kAppeared = 0x060CC264, kDestroyedCount = 0x060CC268, kGameFlags = 0x060BD9A0;
// The handler copies the hit block into its stack frame, whose bottom lies 52 bytes below kStack,
// with the copy 8 bytes above that. This address follows the handler's saves and locals, so it
// must change whenever they do.
constexpr u32 kHitCopy = kStack - 36 - 16 + 8;

// Displacements for phases 0 to 14, counted from 0x060E0F14. Phases 2 to 4 share one handler and
// so do 9 to 11, which therefore have to tell their phases apart themselves.
constexpr u16 kPhaseTable[15] = {0x036, 0x190, 0x222, 0x222, 0x222, 0x42E, 0x4CC, 0x50C,
                                 0x568, 0x5A2, 0x5A2, 0x5A2, 0x5CE, 0x6EC, 0xA04};

// The routines the boss calls are replaced by recorders, so a test sees which ones ran, in what
// order and with which arguments, and sets their results through g_answers.
class StageBoss : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        record<kHitPoints, kPlacement, kRingParts, kFixedParts, kDeepParts, kSpriteControl, kWindow, kHarmless,
               kHit, kChoose, kDraw, kAward, kCamera, kGone, kResult, kSpawn, kSpawnClear, kBurst, kSound>();
        // The handler reads its jump table from memory, so without these words no phase would
        // reach its code.
        for (u32 i = 0; i < 15; i++)
            put16(0x060E0F2C + 2 * i, kPhaseTable[i]);
        put8(kSlot, 0x99);
        // The two longs of the hit block. Distinct values let the set-up test recognise their copy
        // in the stack frame.
        put32(0x060ECD58, 0x11223344);
        put32(0x060ECD5C, 0x55667788);
    }
    void call() { handler(p_arcade_2::f_060E0EC0, kSlot); }
    // A fighting boss whose parts permit its attack.
    void fighting(u32 phase) {
        put8(kSlot + 2, phase);
        // Bit 11 is the permission to attack. The handler clears the status bits 8 to 11 on each
        // fighting frame, so the permission holds for one call and a test that needs it longer
        // must set it again.
        put16(kSlot + 0x74, 0x0800);
        // +0x92 holds the points left and +0x94 the full number. Equal values keep the boss away
        // from the break-off at half strength.
        put16(kSlot + 0x92, 100);
        put16(kSlot + 0x94, 100);
    }
};

TEST_F(StageBoss, set_up_spawns_the_parts_counts_the_boss_and_draws_nothing) {
    put8(kSlot, 1);
    put32(kAppeared, 2);
    // These two already have other bits set, so the results 0x0013 and 0x81 show that set-up adds
    // bit 4 and bit 7 and keeps the rest.
    put16(0x060D18FC, 0x0003);
    put8(0x060D193C, 0x01);
    // A leftover answer count, which the set-up must clear because phase 7 moves on at four
    // answers.
    put16(kSlot + 0x76, 9);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kHitPoints, kPlacement, kRingParts, kFixedParts, kDeepParts, kSpriteControl,
                                         kWindow}));
    EXPECT_EQ(g_calls[0].r5, 0x060ECD28u);
    EXPECT_EQ(g_calls[1].r5, 0x060327A4u);
    EXPECT_EQ(g_calls[2], (Call{kRingParts, kSlot, 0x060ECC2C, 0, 0xD0}));
    EXPECT_EQ(g_calls[3], (Call{kFixedParts, kSlot, 0x060ECBDC, 0xD0, 48}));
    EXPECT_EQ(g_calls[4], (Call{kDeepParts, kSlot, 0x060ECC68, 0, 0xD0}));
    // Arguments pushed for a call stay in memory below the frame after they are popped, so they
    // can still be read here, just under the frame's bottom.
    EXPECT_EQ(get32(kHitCopy - 8 - 4), 48u) << "the two stacked slot counts";
    EXPECT_EQ(get32(kHitCopy - 8 - 8), 48u);
    EXPECT_EQ(g_calls[5], (Call{kSpriteControl, 3, 0, 1, g_calls[5].r7}));
    EXPECT_EQ(g_calls[6], (Call{kWindow, 0, 8, 0, g_calls[6].r7}));
    EXPECT_EQ(get8(kSlot), 0x99u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get32(kAppeared), 3u);
    EXPECT_EQ(get16(kSlot + 0x8E), 47u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x44u);
    EXPECT_EQ(get8(kSlot + 0x9C), 2u);
    EXPECT_EQ(get16(kSlot + 0x9E), 0x7000u);
    EXPECT_EQ(get32(kSlot + 0x50), 0xFFE00000u);
    EXPECT_EQ(get16(kSlot + 0x20), 0xFFE0u);
    EXPECT_EQ(get16(kSlot + 0x76), 0u);
    EXPECT_EQ(get32(kSlot + 0x6C), 0x060EF068u);
    EXPECT_EQ(get16(0x060D18FC), 0x0013u);
    EXPECT_EQ(get8(0x060D193C), 0x81u);
    EXPECT_EQ(get32(kHitCopy), 0x11223344u) << "the hit block's copy";
    EXPECT_EQ(get32(kHitCopy + 4), 0x55667788u);
}

TEST_F(StageBoss, the_approach_ends_one_frame_after_z_arrives_and_cannot_be_destroyed) {
    put8(kSlot + 2, 1);
    put32(kSlot + 0x3C, 0x00008000);
    put32(kSlot + 0x54, 0);
    put32(kSlot + 0x34, 0x00010000);
    // This answer from kHit destroys a fighting boss. During the approach the test goes through
    // kHarmless instead, and the same answer must change nothing.
    g_answers[kHarmless] = 0xFFFFFFFF;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kHarmless, kDraw}));
    EXPECT_EQ(first(kHarmless)->r5, kHitCopy);
    // z starts at 0.5 and is at 0 after one call, but the phase is compared before the move, so
    // the change to phase 2 waits for the second call.
    EXPECT_EQ(get32(kSlot + 0x3C), 0u);
    EXPECT_EQ(get32(kSlot + 0x34), 0x0000C000u) << "x steps by at most 0.25";
    EXPECT_EQ(get8(kSlot + 2), 1u) << "arrived this frame: seen on the next";
    call();
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 0x74), 0x48u);
    EXPECT_EQ(get16(kSlot + 0x7A), 120u);
    EXPECT_EQ(get16(kSlot + 0x82), 0u);
}

TEST_F(StageBoss, the_fight_follows_the_chosen_player_within_bounds_and_times_out_after_7200_frames) {
    // x is held within 96.0 to either side: 112.0 becomes 96.0, -112.0 becomes -96.0, and a value
    // inside the range passes unchanged.
    struct Case {
        u32 player, x, target;
    } cases[] = {{0, 0x00700000, 0x00600000}, {1, 0xFF900000, 0xFFA00000}, {1, 0x00123456, 0x00123456}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        SetUp();
        fighting(6);
        put16(kSlot + 0x74, 0x0F20);
        put32(0x060BD9CC + 12 * k.player, k.x);
        // Only the low byte of the answer names the player. The upper bits are set here so that a
        // comparison of the whole long would fail.
        g_answers[kChoose] = k.player == 1 ? 0xFFFFFF01 : 0;
        // The clock is compared before it is raised: 7199 still fights and leaves 7200, and only
        // the call that finds 7200 starts the escape.
        put16(kSlot + 0x82, 7199);
        call();
        EXPECT_EQ(get32(kSlot + 0x4C), k.target);
        EXPECT_EQ(get16(kSlot + 0x74), 0x0020u) << "status bits cleared";
        EXPECT_EQ(get16(kSlot + 0x82), 7200u);
        EXPECT_EQ(get8(kSlot + 2), 6u);
        TearDown();
    }
    SetUp();
    fighting(6);
    put16(kSlot + 0x82, 7200);
    put32(kSlot + 0x40, 5);
    call();
    // The boss is still tested for hits and drawn in the frame in which its time runs out, and
    // kGone is called once at the end.
    EXPECT_EQ(order(), (std::vector<u32>{kChoose, kHit, kDraw, kGone}));
    EXPECT_EQ(get8(kSlot + 2), 14u);
    EXPECT_EQ(get16(kSlot + 0x7A), 180u);
    EXPECT_EQ(get16(kSlot + 0x74), 0u);
    EXPECT_EQ(get32(kSlot + 0x40), 0u);
}

TEST_F(StageBoss, the_attack_cycle_waits_for_an_answer_and_breaks_off_without_permission_or_at_half_strength) {
    // Command 0x0841 keeps phase 3 waiting with its timer at 5, while 0x0849 in phase 2 lets the
    // timer go from 5 to 4. When the timer runs out, phase 3 leads to 4 and phase 4 back to 2,
    // each with a new command and 120 frames.
    struct Case {
        const char* what;
        u32 phase, command, points, timer;
        u32 phase_after, command_after, timer_after;
    } cases[] = {
        {"no permission breaks off", 2, 0x0048, 100, 5, 5, 0x3000, 30},
        {"50 of 101 breaks off", 3, 0x0841, 50, 5, 5, 0x3000, 30},
        {"51 of 101 keeps waiting on its code", 3, 0x0841, 51, 5, 3, 0x0041, 5},
        {"an answer counts the pause down", 2, 0x0849, 100, 5, 2, 0x0049, 4},
        {"the pause runs out", 4, 0x0800, 100, 1, 2, 0x0048, 120},
        {"phase 3 moves to 4", 3, 0x0800, 100, 1, 4, 0x0058, 120},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        put8(kSlot + 2, k.phase);
        put16(kSlot + 0x74, k.command);
        put16(kSlot + 0x92, k.points);
        // An odd full value shows the rounding: half of 101 counts as 50, so 50 points break the
        // attack off and 51 do not.
        put16(kSlot + 0x94, 101);
        put16(kSlot + 0x7A, k.timer);
        call();
        EXPECT_EQ(get8(kSlot + 2), k.phase_after);
        EXPECT_EQ(get16(kSlot + 0x74), k.command_after);
        EXPECT_EQ(get16(kSlot + 0x7A), k.timer_after);
        // Only a break-off loads these three words; they prepare the volleys of phase 5.
        if (k.phase_after == 5) {
            EXPECT_EQ(get16(kSlot + 0x5A), 0xF000u);
            EXPECT_EQ(get16(kSlot + 0x2E), 0x0200u);
            EXPECT_EQ(get16(kSlot + 0x72), 0x3000u);
        }
        EXPECT_EQ(count(kHit), 1u);
        EXPECT_EQ(count(kDraw), 1u);
        TearDown();
    }
}

TEST_F(StageBoss, the_volleys_come_16_frames_apart_after_the_pause_then_phase_6) {
    fighting(5);
    // Phase 5 runs without the permission bit, so this command replaces the one that fighting()
    // set.
    put16(kSlot + 0x74, 0x3000);
    put16(kSlot + 0x7A, 30);
    put16(kSlot + 0x72, 0x3000);
    std::vector<int> frames;
    std::vector<u32> bases;
    // The loop ends when the boss leaves phase 5. The limit of 200 lies well past the last volley
    // at frame 142 and only stops a boss that never leaves.
    for (int f = 1; f <= 200 && get8(kSlot + 2) == 5; f++) {
        g_calls.clear();
        call();
        if (const Call* v = first(kDeepParts)) {
            frames.push_back(f);
            bases.push_back(v->r6);
            EXPECT_EQ(*v, (Call{kDeepParts, kSlot, 0x060ECD08, v->r6, 0xD0}));
        }
    }
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_EQ(frames.front(), 30);
    EXPECT_EQ(frames.back(), 30 + 112);
    // Eight bases 0x2000 apart cover the 16-bit circle once: the last is 0xE000, and one more
    // would wrap to 0.
    for (u32 i = 0; i < 8; i++)
        EXPECT_EQ(bases[i], 0x2000u * i);
    EXPECT_EQ(get8(kSlot + 2), 6u);
    EXPECT_EQ(get16(kSlot + 0x74), 0x0020u);
    EXPECT_EQ(get16(kSlot + 0x80), 60u);
}

TEST_F(StageBoss, the_answered_phases_move_on_their_conditions) {
    // Each row gives the state before one call and after it. The answers at +0x76 matter to phase
    // 7, which moves on at four of them even with 50 frames left, and the count at +0x7E to phase
    // 6. Phase 8 goes on at once when no status bit is set. Phases 11 and 12 lead to each other.
    struct Case {
        const char* what;
        u32 phase, command, answers, parts, timer;
        u32 phase_after, command_after, timer_after;
    } cases[] = {
        {"6: seven parts down waits", 6, 0x0020, 0, 7, 0, 6, 0x0020, 0},
        {"6: eight parts down", 6, 0x0020, 0, 0x18, 0, 7, 0x0022, 120},
        {"7: the timer sets bit 2 as it reaches 0", 7, 0x0022, 3, 0, 1, 7, 0x0026, 0},
        {"7: the timer runs below 0", 7, 0x0026, 3, 0, 0, 7, 0x0026, 0xFFFF},
        {"7: four answers", 7, 0x0022, 4, 9, 50, 8, 0x7000, 30},
        {"8: a status bit waits", 8, 0x7100, 0, 0, 5, 8, 0x7000, 4},
        {"8: no status bit", 8, 0x7000, 0, 0, 5, 9, 0x0080, 60},
        {"9: waits on 0x80", 9, 0x0080, 0, 0, 1, 9, 0x0080, 1},
        {"11: answered and out", 11, 0x0081, 0, 0, 1, 12, 0x0041, 90},
        {"12: answered and out", 12, 0x0042, 0, 0, 1, 11, 0x0080, 30},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        put8(kSlot + 2, k.phase);
        put16(kSlot + 0x74, k.command);
        put16(kSlot + 0x76, k.answers);
        put16(kSlot + 0x7E, k.parts);
        put16(kSlot + 0x7A, k.timer);
        // The rotation timer runs in all these phases, so it drops from 100 to 99. The one
        // exception is the step from phase 7 to 8, which leaves it alone.
        put16(kSlot + 0x80, 100);
        call();
        EXPECT_EQ(get8(kSlot + 2), k.phase_after);
        EXPECT_EQ(get16(kSlot + 0x74), k.command_after);
        EXPECT_EQ(get16(kSlot + 0x7A), k.timer_after);
        if (k.phase_after == 8 && k.phase == 7) {
            // The count is rounded with +7 and a mask: 9 + 7 is 16, and 0x7F80 leaves 0 of it.
            EXPECT_EQ(get16(kSlot + 0x7E), (9u + 7) & 0x7F80);
            EXPECT_EQ(get16(kSlot + 0x80), 100u) << "no rotation step in that frame";
        } else {
            EXPECT_EQ(get16(kSlot + 0x80), 99u);
        }
        TearDown();
    }
}

TEST_F(StageBoss, the_rotation_draws_three_randoms_when_its_timer_runs_out) {
    fighting(9);
    // Phase 9 waits while bit 7 is set, so nothing but the rotation acts in this call.
    put16(kSlot + 0x74, 0x0080);
    put16(kSlot + 0x80, 1);
    put16(kSlot + 0x7C, 0x0001);
    // The first random gives the new timer from its low bits, 0x78 + 60 = 180. The second gives
    // 0x2FFF on top of 0x3000, so the word at +0x72 becomes 0x5FFF.
    g_randoms = {0x12345678, 0xFFFFFFFF, 0x00000004};
    call();
    EXPECT_EQ(count(kRandom), 3u);
    EXPECT_EQ(get16(kSlot + 0x80), 0x78u + 60);
    EXPECT_EQ(get16(kSlot + 0x72), 0x2FFFu + 0x3000);
    EXPECT_EQ(get16(kSlot + 0x7C), 0u) << "the direction turned over";
}

TEST_F(StageBoss, destruction_scores_draws_once_and_starts_the_explosion) {
    fighting(3);
    put16(kSlot + 0x66, 0x0100);
    put16(kSlot + 0x18, 0x7FFF);
    put32(kSlot + 0x48, 9);
    put32(kDestroyedCount, 4);
    // All ones from kHit means destroyed. The award, the phase change and the end calls then
    // follow in the same frame, with a single draw among them.
    g_answers[kHit] = 0xFFFFFFFF;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kChoose, kHit, kAward, kDraw, kCamera, kGone, kResult}));
    EXPECT_EQ(first(kAward)->r5, 10000u);
    // The argument 0 reports a destroyed boss. The escape passes 0xFFFFFFFF to the same routine.
    EXPECT_EQ(first(kResult)->r4, 0u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x0100u);
    // The first byte changes from 0x99 to 0xFF for the explosion, and the timetable test starts
    // from that value.
    EXPECT_EQ(get8(kSlot), 0xFFu);
    EXPECT_EQ(get8(kSlot + 2), 13u);
    EXPECT_EQ(get16(kSlot + 0x7A), 240u);
    EXPECT_EQ(get32(kSlot + 0x48), 0u);
    EXPECT_EQ(get32(kDestroyedCount), 5u);
}

TEST_F(StageBoss, the_explosion_keeps_its_timetable) {
    constexpr u32 kObject = slot_at(340);
    // t is the timer before the call. It counts down from 240, so a smaller t comes later in the
    // explosion, and the frame with t = 1 is the last one.
    struct Case {
        u32 t;
        std::vector<u32> calls;
    } cases[] = {
        {1, {kSpawn}},
        {15, {kSpawnClear, kSpawnClear, kRandom, kRandom, kDraw}}, // 14: a small one as well
        {30, {kSpawn, kDraw}},
        {60, {kBurst, kSound, kDraw}},
        {90, {kBurst, kSound, kDraw}},
        {100, {kDraw}},
        {101, {kSpawnClear, kRandom, kRandom, kDraw}},
        {99, {kSpawnClear, kRandom, kRandom, kDraw}},
        {98, {kDraw}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.t);
        SetUp();
        put8(kSlot, 0xFF);
        put8(kSlot + 2, 13);
        put16(kSlot + 0x7A, k.t);
        put32(kSlot + 0x34, 0x00100000);
        put32(kSlot + 0x38, 0x00200000);
        put32(kSlot + 0x3C, 0x00300000);
        put16(kSlot + 0x70, 4);
        put32(kGameFlags, 0);
        put32(0x0608DB70, 3);
        // Spawned objects all land in kObject. In the frame with two spawns the second overwrites
        // the fields of the first, so only the z that both share is read there.
        g_answers[kSpawnClear] = kObject;
        g_answers[kSpawn] = 0;
        g_randoms = {0xFFFFFFFF, 0xFFFFFFFF};
        call();
        EXPECT_EQ(order(), k.calls);
        EXPECT_EQ(get16(kSlot + 0x7A), k.t - 1);
        switch (k.t) {
        case 1:
            // The last frame frees the slot and draws nothing. Its spawn comes together with bit 5
            // of the game flags.
            EXPECT_EQ(get8(kSlot), 0u);
            EXPECT_EQ(g_calls[0], (Call{kSpawn, 0x06012CCC, 0, 7, g_calls[0].r7}));
            EXPECT_EQ(get16(kGameFlags), 0x20u);
            break;
        case 15:
            EXPECT_EQ(g_calls[0], (Call{kSpawnClear, 0x0602F68C, 0x140, 64, g_calls[0].r7}));
            EXPECT_EQ(g_calls[1].r4, 0x0602F9ACu);
            EXPECT_EQ(get32(kObject + 0x3C), 0x00300000u);
            break;
        case 30:
            EXPECT_EQ(g_calls[0].r4, 0x06012FB8u);
            EXPECT_EQ(get16(kSlot + 0x70), 5u) << "no slot for the flash";
            break;
        case 60:
        case 90:
            EXPECT_EQ(g_calls[0], (Call{kBurst, kSlot + 0x10, 0x060ECB9C, 0x140, 64}));
            EXPECT_EQ(g_calls[1].r4, 63u);
            EXPECT_EQ(get32(kSlot + 0xA4), 0x00030000u - 0x1800) << "decayed once after the push";
            EXPECT_EQ(get32(kSlot + 0xB0), 0x1800u);
            // The two bursts push in opposite directions, 0x0200 at 60 and -0x0100 at 90. Each
            // push has already decayed by 16 towards zero when the call returns.
            EXPECT_EQ(get16(kSlot + 0x5C), k.t == 60 ? 0x0200u - 16 : 0xFF00u + 16);
            break;
        case 100: EXPECT_EQ(get32(0x0608DB70), 2u); break;
        case 101:
        case 99:
            EXPECT_EQ(g_calls[0].r4, 0x0602F9ACu);
            // With all random bits set, x moves by 0xFFFFFF - 0x800000 = 0x7FFFFF and y by
            // 0x5FFFFF - 0x400000 = 0x1FFFFF, the upper ends of their ranges. z is taken over
            // unchanged.
            EXPECT_EQ(get32(kObject + 0x34), 0x00100000u + 0x00FFFFFF + 0xFF800000);
            EXPECT_EQ(get32(kObject + 0x38), 0x00200000u + 0x005FFFFF + 0xFFC00000);
            EXPECT_EQ(get32(kObject + 0x3C), 0x00300000u);
            // The value given to the small explosions doubles between timer 101 and timer 99.
            EXPECT_EQ(get16(kObject + 0x70), k.t == 101 ? 0x0100u : 0x0200u);
            break;
        default: break;
        }
        TearDown();
    }
}

TEST_F(StageBoss, the_escape_hangs_then_climbs_and_ends_off_the_screen) {
    put8(kSlot + 2, 14);
    put16(kSlot + 0x7A, 180);
    put32(0x0608DA88, 352);
    put32(0x0608DA8C, 224);
    put16(kSlot + 0x60, 0x0100); // margin 360
    // The limit is half the width of 352 plus the margin, 176 + 360 = 536. A boss exactly there
    // still counts as on the screen and is kept.
    put16(kSlot + 0x1C, 176 + 360);
    int frames = 0;
    // The vertical speed at +0x44 stays 0 while the boss hangs, so its first nonzero value marks
    // the start of the climb. The limit of 400 stops the loop if that never comes.
    while (get32(kSlot + 0x44) == 0 && frames < 400) {
        call();
        frames++;
    }
    EXPECT_EQ(frames, 180);
    EXPECT_EQ(get32(kSlot + 0x44), 0x800u);
    EXPECT_EQ(get32(kSlot + 0x48), 0xFFFFF800u);
    EXPECT_EQ(get32(kSlot + 0x38), 0x800u);
    EXPECT_EQ(get8(kSlot), 0x99u) << "exactly half the width plus the margin is on the screen";
    g_calls.clear();
    // One pixel beyond the limit on the negative side, -537, shows that the distance is measured
    // in both directions.
    put16(kSlot + 0x1C, u32(-(176 + 361)));
    call();
    // In the frame it leaves, the boss is neither tested for hits nor drawn. It reports its
    // result, spawns the follow-up and frees its slot.
    EXPECT_EQ(order(), (std::vector<u32>{kResult, kSpawn}));
    EXPECT_EQ(g_calls[0].r4, 0xFFFFFFFFu);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get16(kGameFlags) & 0x20, 0x20u);

    SetUp();
    put8(kSlot + 2, 14);
    put16(kSlot + 0x7A, 50);
    // The escape still goes through the hit test, so a hit in the hanging time leads to the
    // explosion and to result 0 instead of the escape's result.
    g_answers[kHit] = 0xFFFFFFFF;
    call();
    EXPECT_EQ(get8(kSlot + 2), 13u) << "destroyed on the way";
    EXPECT_EQ(first(kResult)->r4, 0u);
}

TEST_F(StageBoss, a_phase_table_entry_that_names_no_handler_is_jumped_to) {
    constexpr u32 kElsewhere = 0x060E0F14 + 0x0100;
    stand_in(kElsewhere, [](SH2Context& c) {
        g_calls.push_back({kElsewhere, c.r[4], c.r[5], c.r[14], 0});
        rts(c);
    });
    // Byte offset 20 is the word for phase 10. The jump must follow what memory holds, not a fixed
    // list of known handlers.
    put16(0x060E0F2C + 20, 0x0100);
    put8(kSlot + 2, 10);
    ctx.r[4] = kSlot;
    run(p_arcade_2::f_060E0EC0);
    EXPECT_EQ(g_calls, (std::vector<Call>{{kElsewhere, 0x80, 30, kSlot, 0}}));

    SetUp();
    // Phase 15 is one past the last table entry, so the handler must leave without reading the
    // table or calling anything.
    put8(kSlot + 2, 15);
    call();
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
