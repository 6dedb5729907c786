// The stage 2 boss handler: set-up and its frame, the phase table's
// dispatch, the common tail's attacks, hit step and drawing, and the cases
// of its approach, wandering, choice, sway, destruction and departure.
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

constexpr u32 kReserve = 0x06017716, kClear = 0x0602AD64, kConvert = 0x06015898, kGlideAim = 0x06016B04,
              kParts = 0x06032562, kBrake = 0x0601706A, kSound = 0x060120EC, kHalfWay = 0x06016BD4,
              kSeek = 0x06016C30, kEase = 0x0602B3C8, kDrift = 0x06016924, kBraking = 0x06016E34,
              kAimAt = 0x06031ADC, kFlag = 0x0602AB84, kNearestShip = 0x0602AFB6, kClamp = 0x0602AE54,
              kSteer = 0x060173B4, kDirection = 0x060355B8, kLeave = 0x06016476, kMessage = 0x0603B0F2,
              kVolley = 0x060320C0, kSpawn = 0x06007C38, kStreak = 0x060323E8, kScatter = 0x06031F9E,
              kShotTimer = 0x0602B56C, kBurst = 0x060322D0, kHit = 0x06027D42, kScore = 0x0602A246,
              kFragment = 0x0602B58E, kMove = 0x06016378, kDecay = 0x0601715C, kBody = 0x0600F03E,
              kChildDraw = 0x0600F304, kPool = 0x0600DF14, kGlowColour = 0x06027790, kGlowDraw = 0x0600F17E;
// The boss's own subroutines, stood in where a case calls them.
constexpr u32 kNewGoal = 0x060E230E, kApproachStep = 0x060E236E, kPushStep = 0x060E2408,
              kAimStep = 0x060E24B2, kSwayGoal = 0x060E1D24, kSprites = 0x060E1DD0;
// A table word is a signed offset from 0x060E2542, not from the table itself. The first word, 52,
// gives 0x060E2576, which is the address just after the table's 19 words (0x060E2550 + 38).
constexpr u32 kPhaseTable = 0x060E2550, kCommand = 0x060E91A8, kTimeLevel = 0x060E91AA;
constexpr u32 kProgress = 0x06090120, kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;
constexpr u32 kPlayerFlags = 0x060C5524, kPlayArea = 0x060900F8, kPlayAreaHold = 0x060900FC;
constexpr u32 kChild = 0x060BF44C + 20 * 96;
constexpr u32 kGlow = 0x060BC448 + 3 * 96;
// r14-r8 and PR, then 28 bytes of locals.
constexpr u32 kLocal = kStack - 60;
// The phase table the tests load: phase n runs the case of the n-th word.
constexpr u16 kWords[19] = {52,   318,  464,  588,  648,  802,  948,  962,  1346, 1448,
                            1830, 1882, 2004, 2008, 2134, 2322, 2396, 2628, 2758};
// The values are indexes into kWords and do not describe the order of play. The cases store
// next-phase numbers that need not match these names: the kHover case ends by storing 5 and the
// kBreakOff case by storing 18. That is why the tests compare those results with plain numbers,
// and why a test that follows a case over several runs may have to write the phase again.
enum Phase : u8 {
    kSetUp,
    kGlideIn,
    kToPost,
    kHover,
    kWander,
    kFollow,
    kRelease,
    kChoose,
    kAimed,
    kPatterns,
    kHold,
    kSway,
    kIdle,
    kFling,
    kReturn,
    kBreakOff,
    kLast,
    kExit1,
    kExit2
};

// Starts the boss in the idle phase, so a test that sets no phase exercises the common tail alone.
class BossTest : public StgATest {
  protected:
    void SetUp() override {
        StgATest::SetUp();
// The address is a template argument, so it must be a compile-time constant and cannot come from a
// loop over an array. The macro carries its own semicolon, which lets the uses follow one another
// without separators.
#define STAND_IN(a) record<a>();
        STAND_IN(kReserve)
        STAND_IN(kClear) STAND_IN(kConvert) STAND_IN(kGlideAim) STAND_IN(kParts) STAND_IN(kBrake) STAND_IN(
            kSound) STAND_IN(kHalfWay) STAND_IN(kSeek) STAND_IN(kEase) STAND_IN(kDrift) STAND_IN(kBraking)
            STAND_IN(kAimAt) STAND_IN(kFlag) STAND_IN(kNearestShip) STAND_IN(kClamp) STAND_IN(kSteer)
                STAND_IN(kDirection) STAND_IN(kLeave) STAND_IN(kMessage) STAND_IN(kVolley) STAND_IN(kSpawn)
                    STAND_IN(kStreak) STAND_IN(kScatter) STAND_IN(kShotTimer) STAND_IN(kBurst) STAND_IN(kHit)
                        STAND_IN(kScore) STAND_IN(kFragment) STAND_IN(kMove) STAND_IN(kDecay) STAND_IN(kBody)
                            STAND_IN(kChildDraw) STAND_IN(kPool) STAND_IN(kGlowColour) STAND_IN(kGlowDraw)
                                STAND_IN(kNewGoal) STAND_IN(kApproachStep) STAND_IN(kPushStep)
                                    STAND_IN(kAimStep) STAND_IN(kSwayGoal) STAND_IN(kSprites)
#undef STAND_IN
                                        for (u32 p = 0; p < 19; p++) put16(kPhaseTable + 2 * p, kWords[p]);
        // The slot keeps a pointer to its child record at +188. Set-up normally obtains it from
        // kReserve; the later phases need it to be there already.
        put32(kSlot + 188, kChild);
        put_bytes(kSlot, {127, 0, kIdle});
        put16(kSlot + 146, 500);
        put16(kSlot + 148, 1000);
        put32(kRandomSeed, 0x31415926);
        put32(kAppeared, 3);
        put32(kDestroyed, 1);
    }
    void phase(u8 p) {
        put_bytes(kSlot + 2, {p});
    }
    u32 phase() const {
        return get8(kSlot + 2);
    }
    // Predicts the next n random values without consuming them, because the seed is advanced in a
    // local copy. Call it before run(), or it predicts the draws after those the handler made. A
    // returned value is also the new seed, so the last element is what kRandomSeed must hold after
    // exactly n draws.
    std::vector<u32> draws(int n) {
        u32 seed = get32(kRandomSeed);
        std::vector<u32> out;
        for (int i = 0; i < n; i++)
            out.push_back(next_random(seed));
        return out;
    }
    // The calls of the tail's hit and draw steps.
    static std::vector<u32> hit_and_draw() {
        return {kHit, kMove, kDecay, kBody, kChildDraw};
    }
};

// The expected order has no kHit, so the frame that builds the boss moves and draws it but cannot
// damage it. The glow calls at the end follow only once kPool has handed out a record.
TEST_F(BossTest, set_up_builds_the_boss_and_draws_it_without_a_hit_step) {
    put_bytes(kSlot, {1, 0, kSetUp});
    // Bit 4 is set beforehand to show that set-up only adds bit 0: 0x10 becomes 0x11. The 77 in
    // the elapsed count shows that the count is really cleared.
    put16(kSlot + 112, 0x10);
    put16(kSlot + 126, 77);
    queue(kReserve, {kChild});
    queue(kPool, {kGlow});
    // Set-up must make no random draw, so the seed has to come out unchanged.
    const u32 seed = get32(kRandomSeed);
    run(p_stg_a::f_060E2508);
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kClear, kConvert, kConvert, kGlideAim, kParts, kMove,
                                         kDecay, kBody, kChildDraw, kPool, kGlowColour, kGlowDraw}));
    EXPECT_EQ(get32(kRandomSeed), seed);
    EXPECT_EQ(get8(kSlot), 127u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get32(kAppeared), 4u);
    EXPECT_EQ(get16(kSlot + 146), 0u) << "hit points come from the table (empty here)";
    EXPECT_EQ(get16(kSlot + 20), 10u);
    EXPECT_EQ(get16(kSlot + 22), 160u);
    EXPECT_EQ(get16(kSlot + 94), 0xE000u);
    EXPECT_EQ(get16(kSlot + 98), 384u);
    EXPECT_EQ(get16(kSlot + 112), 0x11u);
    EXPECT_EQ(get16(kSlot + 126), 0u);
    EXPECT_EQ(get16(kSlot + 158), 0x5000u);
    EXPECT_EQ(get8(kSlot + 145), 0x84u);
    EXPECT_EQ(get16(kSlot + 50), 0x4000u);
    EXPECT_EQ(get16(kChild + 4), 1u);
    EXPECT_EQ(get16(kChild + 16), 0xFFF0u);
    EXPECT_EQ(get16(kChild + 86), 0x2000u);
    // The child's colour: the body's top five bits over its own base colour.
    EXPECT_EQ(get16(kChild + 8), (0x2100 & 0xF800) | (0x2000 & 0x7FF));
    // Two positions are converted: the first straight into the slot at +52, the second into a
    // local at kLocal + 16. Both addresses are then passed to kGlideAim, so the conversions have
    // to come before it.
    const std::vector<Call> converts = calls_to(kConvert);
    EXPECT_EQ((std::vector<u32>{converts[0].r4, converts[0].r5, converts[0].r6}),
              (std::vector<u32>{1, kSlot + 52, 0x060E5F84}));
    EXPECT_EQ((std::vector<u32>{converts[1].r5, converts[1].r6}),
              (std::vector<u32>{kLocal + 16, 0x060E5F90}));
    EXPECT_EQ(calls_to(kGlideAim)[0],
              (Call{kGlideAim, kSlot + 52, kLocal + 16, 0x00080000, kSlot + 64, kSlot + 76}));
    EXPECT_EQ(calls_to(kParts)[0], (Call{kParts, kSlot, 0x060E5248, 0, 208, 48}));
    // kGlideAim and kParts both take a fifth argument on the stack. The first one, kSlot + 76, is
    // still in place when the second, 48, is pushed, so 48 must land in the word beneath it.
    // Popping between the two calls would overwrite this word.
    EXPECT_EQ(get32(kLocal - 4), kSlot + 76) << "the first stack argument stays below the second";
    EXPECT_EQ(get16(kGlow + 6), 128u);
    EXPECT_EQ(get32(kGlow + 92), 0x060E7AE4u);
    EXPECT_EQ(get16(kGlow + 82), 256u);
}

// With nothing queued, kReserve hands back no record. The handler then clears the slot's first
// byte and returns at once: no tail runs, and the count of bosses that appeared stays at 3.
TEST_F(BossTest, set_up_without_a_child_record_frees_the_slot) {
    put_bytes(kSlot, {1, 0, kSetUp});
    run(p_stg_a::f_060E2508);
    EXPECT_EQ(order(), (std::vector<u32>{kReserve}));
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get32(kAppeared), 3u);
}

TEST_F(BossTest, phases_past_the_table_run_the_tail_and_unknown_words_go_by_address) {
    // 19 is the first number beyond the table's last entry, 18. The dispatch is skipped but the
    // tail still runs, so the boss goes on being hit and drawn.
    phase(19);
    run(p_stg_a::f_060E2508);
    EXPECT_EQ(order(), hit_and_draw());

    log().clear();
    phase(kIdle);
    // 0xFFF0 read as a signed word is -16, which leads to 0x060E2532, an address that is none of
    // the known cases. Control passes to whatever is registered there, and the tail is not run
    // afterwards, as the single recorded call shows.
    put16(kPhaseTable + 2 * kIdle, 0xFFF0);
    stand_in(0x060E2542 - 0x10, recorder<0x060E2542 - 0x10>);
    ctx.r[4] = kSlot;
    p_stg_a::f_060E2508(ctx);
    EXPECT_EQ(order(), (std::vector<u32>{0x060E2542 - 0x10}));
}

// Covers the tail's attack states. State 3 sets up a burst, and states 2 and 4 step through a byte
// script in which 0 fires nothing, 0xFF goes back to the start and another value n fires entry n -
// 1 of a table. State 6 sprays. An attack that is finished falls back to state 0, except in phase
// 8, which keeps it running.
TEST_F(BossTest, attack_states_run_bursts_and_sprays) {
    constexpr u32 kScript = 0x060E7000;
    // Byte 1 of the script is 12, so with the timer at 1 the burst uses table entry 11, filled in
    // below. With the timer at 2 the 0xFF is read, the script starts again at byte 0, and the
    // timer ends at 1, as the restart case expects.
    put_bytes(kScript, {0, 12, 0xFF});
    put32(0x060E7C04 + 4 * 4, kScript);
    put32(0x060E7B2C + 4 * 11, 0x060E7100);
    put32(kProgress, 0x40); // index 2
    put16(0x060E5E94 + 4, 9);
    put32(0x060E7B5C + 4 * (2 * 2 + 1), 0x060E7200);
    struct Case {
        const char* name;
        u16 state;
        u8 boss_phase;
        u16 timer, attack_timer;
        u32 shot_timer;
        std::vector<u32> calls; // before the hit step
        u16 state_after, timer_after, attack_timer_after;
    } const cases[] = {
        {"burst set-up", 3, kIdle, 5, 5, 0, {}, 4, 0, 9},
        {"burst, timer not due", 4, kIdle, 1, 5, 1, {kShotTimer}, 4, 1, 5},
        {"burst fires byte 12", 2, kIdle, 1, 5, 0, {kShotTimer, kBurst}, 2, 2, 4},
        {"burst restarts", 4, kIdle, 2, 1, 0, {kShotTimer}, 0, 1, 0},
        {"burst of 0 ends outside phase 8", 4, kIdle, 0, 0, 0, {kShotTimer}, 0, 1, 0},
        {"burst of 0 runs on in phase 8", 4, 8, 0, 0, 0, {kShotTimer}, 4, 1, 0},
        {"spray fires", 6, kIdle, 0, 7, 0, {kShotTimer, kParts}, 0, 0, 8},
        {"spray in phase 8", 6, 8, 0, 7, 1, {kShotTimer}, 6, 0, 7},
        {"no attack", 7, kIdle, 0, 7, 0, {}, 7, 0, 7},
    };
    for (const Case& c : cases) {
        // A failing case is reported by its name, since all the cases share the same assertions.
        SCOPED_TRACE(c.name);
        log().clear();
        results().clear();
        put16(kSlot + 114, c.state);
        put16(kSlot + 130, c.timer);
        put16(kSlot + 140, c.attack_timer);
        put32(kSlot + 160, kScript);
        // The heading has its top bit set on purpose: kBurst must receive it sign-extended, as
        // 0xFFFF8123.
        put16(kSlot + 94, 0x8123);
        put16(kSlot + 126, 6000); // past the time limit: no destruction test
        // Zero from kShotTimer means a shot is due. Any case with 1 here expects neither a shot
        // nor a change in its timers.
        queue(kShotTimer, {c.shot_timer});
        // Phase 8 keeps the attack running: give it the idle case.
        put16(kPhaseTable + 2 * 8, 2004);
        phase(c.boss_phase);
        // Drawn before the run so that the set-up case can be compared with it; only state 3
        // checks the value.
        const std::vector<u32> r = draws(1);
        run(p_stg_a::f_060E2508);
        std::vector<u32> expected = c.calls;
        for (u32 a : hit_and_draw())
            expected.push_back(a);
        EXPECT_EQ(order(), expected);
        EXPECT_EQ(get16(kSlot + 114), c.state_after);
        EXPECT_EQ(get16(kSlot + 130), c.timer_after);
        EXPECT_EQ(get16(kSlot + 140), c.attack_timer_after);
        if (c.state == 3) {
            EXPECT_EQ(get32(kRandomSeed), r[0]);
            // The low two bits of the draw choose one of four script pointers, starting at entry
            // 4. Only entry 4 was filled in, so for the other three the expected value is read
            // back from memory.
            EXPECT_EQ(get32(kSlot + 160),
                      (r[0] & 3) == 0 ? kScript : get32(0x060E7C04 + 4 * (4 + (r[0] & 3))));
            // -11 * 64 is -704, and the arithmetic shift gives -3, so the result is 15. A division
            // that rounds toward zero would give -2 and 16.
            EXPECT_EQ(get8(kSlot + 150), 15u) << "18 + (-11 * 64 >> 8), rounded down";
        }
        // The loops check arguments only; how many calls there were has already been settled by
        // the comparison of order().
        for (const Call& b : calls_to(kBurst))
            EXPECT_EQ(b, (Call{kBurst, kSlot + 16, 0x060E7100, 0xFFFF8123, 256, 64}));
        for (const Call& p : calls_to(kParts))
            EXPECT_EQ(p, (Call{kParts, kSlot, 0x060E7200, 0, 256, 128}));
    }
}

// State 5 prepares a spray and moves on to state 6 in the same frame. The counter at +140 starts
// from the low byte of one draw, so it lies between 0 and 255.
TEST_F(BossTest, spray_set_up_stores_its_counter_through_the_store_entry) {
    put16(kSlot + 114, 5);
    put32(kProgress, 0);
    const std::vector<u32> r = draws(1);
    run(p_stg_a::f_060E2508);
    EXPECT_EQ(get16(kSlot + 114), 6u);
    EXPECT_EQ(get16(kSlot + 140), r[0] & 0xFF);
    EXPECT_EQ(get8(kSlot + 150), 30u);
    EXPECT_EQ(get8(kSlot + 151), 30u);
}

// The two limits look at the elapsed count at different moments. Destruction tests the value
// before it is raised: 5399 still allows it, 5400 does not. The level tests the value afterwards:
// 1199 becomes 1200 and stays at level 0, 1200 becomes 1201 and gives level 1. The count is
// signed, so 0x7FFF is too late for destruction yet gives level 0, because it has become 0x8000.
TEST_F(BossTest, hit_step_destroys_only_before_the_time_limit_and_sets_the_level) {
    struct Case {
        u16 elapsed, hit_points;
        u32 hit;
        bool destroyed;
        u16 level;
    } const cases[] = {
        {5399, 5, 0xFFFFFFFF, true, 2},   {5400, 5, 0xFFFFFFFF, false, 2},
        {100, 0, 0xFFFFFFFF, false, 0},   {1200, 5, 1, false, 1},
        {1199, 5, 0, false, 0},           {3000, 5, 0, false, 2},
        {2999, 5, 0, false, 1},           {0x7FFF, 5, 0xFFFFFFFF, false, 0}, // the count turns negative
        {0x8000, 5, 0xFFFFFFFF, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        log().clear();
        results().clear();
        phase(kIdle);
        put16(kSlot + 126, c.elapsed);
        put16(kSlot + 146, c.hit_points);
        // Reset for every case, as a case that destroys the boss raises it.
        put32(kDestroyed, 1);
        // Only -1 from kHit can mean destruction, and only while the hit points are not zero. A
        // result of 1 leaves the boss in its phase.
        queue(kHit, {c.hit});
        run(p_stg_a::f_060E2508);
        EXPECT_EQ(get16(kSlot + 126), u16(c.elapsed + 1));
        EXPECT_EQ(calls_to(kHit).at(0).r5, 0x060E5EA4u);
        EXPECT_EQ(phase(), c.destroyed ? 15u : u32(kIdle));
        EXPECT_EQ(get32(kDestroyed), c.destroyed ? 2u : 1u);
        EXPECT_EQ(calls_to(kScore).size(), c.destroyed ? 1u : 0u);
        if (c.destroyed) {
            EXPECT_EQ(calls_to(kScore)[0].r5, 300000u);
            EXPECT_EQ(calls_to(kFlag).size(), 1u);
        }
        EXPECT_EQ(get16(kTimeLevel), c.level);
        EXPECT_EQ(order().back(), kChildDraw) << "still drawn";
    }
}

// While kBrake reports that the glide is still going on, the phase stays and the heading falls by
// 64, from 0x100 to 0xC0. In the second run nothing is queued, the glide ends, and the boss sets
// off. That frame goes straight to the drawing and leaves out the hit step.
TEST_F(BossTest, glide_in_turns_through_the_store_entry_then_sets_off) {
    phase(kGlideIn);
    put16(kSlot + 94, 0x0100);
    queue(kBrake, {1});
    run(p_stg_a::f_060E2508);
    EXPECT_EQ(get16(kSlot + 94), 0x00C0u);
    EXPECT_EQ(order(), (std::vector<u32>{kBrake, kHit, kMove, kDecay, kBody, kChildDraw}));

    log().clear();
    run(p_stg_a::f_060E2508);
    EXPECT_EQ(order(), (std::vector<u32>{kBrake, kSound, kHalfWay, kMove, kDecay, kBody, kChildDraw}));
    EXPECT_EQ(calls_to(kSound)[0].r4, 0x8044u);
    EXPECT_EQ(calls_to(kHalfWay)[0].r5, 0x060E5F9Cu);
    EXPECT_EQ(phase(), u32(kGlideIn) + 1);
    EXPECT_EQ(get16(kCommand), 1u);
    EXPECT_EQ(get16(kSlot + 102), 0x0100u);
}

TEST_F(BossTest, post_approach_and_a_hover_of_n_frames_runs_n_plus_two) {
    struct Case {
        u32 distance;
        u16 heading_after;
        bool near, arrived;
    } const cases[] = {{30, 48, false, false}, {0x1001D, 0xFFE0, true, false}, {2, 0xFFE0, true, true}};
    // A distance of 30 is still far and 29 is near. 0x1001D is near because only its low half, 29,
    // counts. Being near stops the turn and sends command 2, while the phase changes only on
    // arrival, as at distance 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        log().clear();
        results().clear();
        phase(kToPost);
        put16(kSlot + 94, 0);
        // The flag bit and the 7 in the play area are markers: a near boss clears the bit and
        // writes 2, a far one must leave both alone.
        put16(kSlot + 112, 1);
        put16(kCommand, 0);
        put32(kPlayArea, 7);
        put32(kProgress, 128);
        queue(kSeek, {c.distance});
        run(p_stg_a::f_060E2508);
        EXPECT_EQ(get16(kSlot + 94), c.near ? 0u : 48u);
        EXPECT_EQ(get16(kCommand), c.near ? 2u : 0u);
        EXPECT_EQ(get32(kPlayArea), c.near ? 2u : 7u);
        EXPECT_EQ(get16(kSlot + 112), c.near ? 0u : 1u);
        EXPECT_EQ(phase(), c.arrived ? 4u : u32(kToPost));
        if (c.arrived) {
            EXPECT_EQ(get16(kSlot + 130), 45u);
        }
        EXPECT_TRUE(calls_to(kHit).empty());
    }

    // The count is tested before it is lowered, and only a negative value ends the hover. From 2,
    // the frames see 2, 1, 0 and -1, so the goal is chosen in the fourth frame and -2 is left
    // behind.
    put16(kSlot + 130, 2);
    for (int frame = 1; frame <= 4; frame++) {
        log().clear();
        phase(kHover);
        run(p_stg_a::f_060E2508);
        EXPECT_EQ(calls_to(kNewGoal).size(), frame == 4 ? 1u : 0u) << frame;
    }
    EXPECT_EQ(phase(), 5u);
    EXPECT_EQ(get16(kCommand), 3u);
    EXPECT_EQ(get16(kSlot + 130), u16(-2));
}

// The boss is strong when its hit points reach half of the maximum, rounded down, and the time
// level is 0. Half of 101 is 50, so 49 leads to phase 3 and 50 to phase 6. At level 1 even 500 of
// 1000 leads to phase 3.
TEST_F(BossTest, wandering_and_the_strong_phase_test) {
    put32(kProgress, 0x60); // index 3
    put16(0x060E5074 + 6, 0x1207);
    struct Case {
        u16 hp, hp_max, level;
        u32 phase_after;
    } const cases[] = {{49, 101, 0, 3}, {50, 101, 0, 6}, {500, 1000, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        log().clear();
        results().clear();
        phase(kWander);
        put16(kSlot + 146, c.hp);
        put16(kSlot + 148, c.hp_max);
        // Has to be written for every case: the tail replaces it at the end of the frame with the
        // level that belongs to 6000 elapsed frames.
        put16(kTimeLevel, c.level);
        put16(kSlot + 126, 6000);
        // As a whole number this is 65539, yet every case leaves the phase, so it must count as an
        // arrival.
        queue(kApproachStep, {0x10003});
        run(p_stg_a::f_060E2508);
        EXPECT_EQ(phase(), c.phase_after);
        if (c.phase_after == 6) {
            EXPECT_EQ(get16(kSlot + 122), 0x0703u);
            EXPECT_EQ(get16(kSlot + 124), 0x0703u);
            EXPECT_EQ(calls_to(kBraking).at(0).r5, 16u);
        }
        EXPECT_EQ(calls_to(kAimStep).size(), 1u);
    }
}

// The spread follows a triangle wave over 64 counts in steps of 64. It rises from -1024 at count 0
// through 0 at 16 to 1024 at 32, then falls again: count 48 gives 0 and count 63 gives 1024 - 31 *
// 64 = -960.
TEST_F(BossTest, following_patterns_aims_and_sweeps_the_spread) {
    struct Case {
        u32 count;
        u16 spread;
    } const cases[] = {{0, u16(-1024)}, {16, 0}, {31, 960}, {32, 1024}, {48, 0}, {63, u16(-960)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        results().clear();
        phase(kFollow);
        put16(kSlot + 122, 0x0302);
        put32(0x060C552C, c.count);
        queue(kPushStep, {0x0302});
        queue(kAimAt, {0x80});
        run(p_stg_a::f_060E2508);
        EXPECT_EQ(get16(kSlot + 92), c.spread);
        EXPECT_EQ(get16(kSlot + 90), 0u) << "-128 turned by half a turn";
    }
    // The count is still 63 from the last case, which would give -960. With this pattern and a
    // push result of 1 the sweep is not used, and a fixed 32 is stored.
    put16(kSlot + 122, 0x0402);
    queue(kPushStep, {1});
    run(p_stg_a::f_060E2508);
    EXPECT_EQ(get16(kSlot + 92), 32u);
}

TEST_F(BossTest, the_choice_times_out_after_5400_frames_or_picks_the_next_attack) {
    phase(kChoose);
    put16(kSlot + 126, 5401);
    run(p_stg_a::f_060E2508);
    EXPECT_EQ(phase(), 13u);
    EXPECT_EQ(calls_to(kHalfWay).at(0).r5, 0x060E5FA8u);
    EXPECT_EQ(get16(kSlot + 112) & 1, 1u);

    // 5400 is not a time-out: with no player the goal and the attack are drawn.
    log().clear();
    results().clear();
    phase(kChoose);
    // Level 1 skips one row of three four-byte entries, hence the 12 in the table address. The
    // case must read the level before the tail raises it to 2 for this elapsed count.
    put16(kSlot + 126, 5400);
    put16(kTimeLevel, 1);
    for (u32 i = 0; i < 3; i++)
        put_words(0x060E5F0C + 12 + 4 * i, {u16(0x10 + i), u16(0x20 + i)});
    queue(kAimAt, {0});
    const std::vector<u32> r = draws(3);
    run(p_stg_a::f_060E2508);
    // In whole units x lies between -256 and 255, and y, from its own draw, between -64 and -127.
    // The depth is fixed at -10.0.
    EXPECT_EQ(get32(kSlot + 76), (r[0] & 0x01FF0000) - 0x01000000);
    EXPECT_EQ(get32(kSlot + 80), 0 - (r[1] & 0x003F0000) - 0x00400000);
    EXPECT_EQ(get32(kSlot + 84), 0xFFF60000u);
    const u32 i = r[2] % 3;
    EXPECT_EQ(phase(), 8u);
    EXPECT_EQ(get16(kCommand), 0x20 + i);
    EXPECT_EQ(get16(kSlot + 114), 0x10 + i);
}

// One draw supplies three independent choices, two bits each: a picks the high byte shared by both
// parts, b and c pick the low byte of the first and second part. The command follows b.
TEST_F(BossTest, pattern_choice_at_level_two_mixes_entries_and_sets_up_the_sway) {
    put16(kTimeLevel, 2);
    for (u32 e = 0; e < 4; e++)
        put_words(0x060E5EAC + 64 + 8 * e, {u16(2 + e), u16(0x40 + e), u16(0x50 + e), 0});
    phase(kPatterns);
    queue(kAimAt, {0});
    const u32 r = draws(1)[0];
    put16(kSlot + 126, 6000);
    run(p_stg_a::f_060E2508);
    const u32 a = (r >> 4) & 3, b = r & 3, c = (r >> 2) & 3;
    EXPECT_EQ(get16(kSlot + 122), ((0x40 + a) << 8) + 2 + b);
    EXPECT_EQ(get16(kSlot + 124), ((0x40 + a) << 8) + 2 + c);
    EXPECT_EQ(get16(kCommand), 0x50 + b);
    EXPECT_EQ(get16(kSlot + 128), u16(-4096));
    EXPECT_EQ(get16(kSlot + 90), u16(-8192));
    EXPECT_EQ(get16(kSlot + 92), 256u);
    // The low three bits of a pattern are its kind. Different kinds, or kind 2 on both parts,
    // start the sway and phase 11; kind 3 or 4 on both gives phase 10. With b and c both 3, the
    // kind is 5 and the phase does not change.
    const u32 k0 = (2 + b) & 7, k1 = (2 + c) & 7;
    const bool sway = k0 != k1 || k0 == 2;
    EXPECT_EQ(calls_to(kSwayGoal).size(), sway ? 1u : 0u);
    EXPECT_EQ(phase(), sway ? 11u : (k0 == 3 || k0 == 4) ? 10u : u32(kPatterns));
}

TEST_F(BossTest, the_sway_draws_flames_only_when_the_velocity_changes) {
    phase(kSway);
    put16(kSlot + 122, 1);
    put16(kSlot + 94, 0);
    put16(kSlot + 128, 100);
    // kSteer is stood in and leaves the velocity alone, so no sprite call may appear.
    run(p_stg_a::f_060E2508);
    EXPECT_TRUE(calls_to(kSprites).empty());
    EXPECT_EQ(get16(kSlot + 94), 80u);

    put16(kSlot + 122, 0);
    phase(kHold);
    // The result is not zero, but its low half is. The hold still ends, so the upper half must not
    // be taken for a remaining pattern.
    queue(kPushStep, {0x10000});
    run(p_stg_a::f_060E2508);
    EXPECT_EQ(phase(), 7u);
}

// The sign of x decides the side and the spin, with 0 counted as the positive side. An even frame
// count makes the depth speed positive and an odd one negative.
TEST_F(BossTest, the_fling_spins_away_from_the_side_and_drifts_the_wreck) {
    struct Case {
        u32 x, frame;
        u16 side;
        bool positive_spin, rising;
    } const cases[] = {{0, 2, 2, false, true}, {u32(-1), 3, 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        log().clear();
        results().clear();
        phase(kFling);
        put32(kSlot + 52, c.x);
        put32(kSlot + 56, fx(5));
        put32(0x0609010C, c.frame);
        put16(kSlot + 94, 0x1000);
        queue(kDirection, {0x40});
        const std::vector<u32> r = draws(4);
        run(p_stg_a::f_060E2508);
        // The spin is between 4 and 35 either way, so the wreck never hangs still. The speed runs
        // from 0.5 to just under 2.5 in 16.16 fixed point.
        const u32 spin = c.positive_spin ? (r[0] & 31) + 4 : 0 - (r[0] & 31) - 4;
        const u32 speed = (r[1] & 0x1FFFF) + 0x8000;
        EXPECT_EQ(get16(kSlot + 120), c.side);
        EXPECT_EQ(get16(kSlot + 128), spin & 0xFFFF);
        // The direction is taken from the boss toward the origin, which is why both coordinates
        // are negated.
        EXPECT_EQ(calls_to(kDirection)[0].r4, 0 - c.x);
        EXPECT_EQ(calls_to(kDirection)[0].r5, 0 - fx(5));
        const Call leave = calls_to(kLeave)[0];
        EXPECT_EQ((std::vector<u32>{leave.r4, leave.r5, leave.r6}),
                  (std::vector<u32>{kSlot + 64, 0x40, speed}));
        EXPECT_EQ(get32(kSlot + 72), c.rising ? speed : 0 - speed);
        EXPECT_EQ(get16(kSlot + 130), (r[2] & 31) + 60);
        EXPECT_EQ(get16(kSlot + 114), 20u);
        EXPECT_EQ(get16(kCommand), 5u);
        EXPECT_EQ(calls_to(kMessage)[0].r4, 0u);
        EXPECT_EQ(phase(), 16u);
        // The wreck drift: one more draw, the spin added, a hit without destruction.
        EXPECT_EQ(get32(kRandomSeed), r[3]);
        EXPECT_EQ(calls_to(kFragment).size(), r[3] % 20 == 0 ? 1u : 0u);
        EXPECT_EQ(get16(kSlot + 94), (0x1000 + spin) & 0xFFFF);
        EXPECT_EQ(calls_to(kHit).size(), 1u);
        EXPECT_EQ(order().back(), kChildDraw);
    }
}

TEST_F(BossTest, the_break_off_signals_the_parts_at_18_and_10) {
    phase(kBreakOff);
    put16(kSlot + 130, 20);
    put16(kCommand, 5);
    // The count goes from 20 to 0 in twenty frames and the next one ends the phase. Values are
    // looked at after each run, so t below 18 is the stretch where the command must already be
    // out, and +122 follows once t is 10 or less.
    for (int frame = 0; frame < 21; frame++) {
        run(p_stg_a::f_060E2508);
        const i32 t = i16(get16(kSlot + 130));
        // The last frame draws a new count of at least 120, which says nothing about the signals;
        // it is checked after the loop instead.
        if (t >= 18 || frame == 20) continue;
        EXPECT_EQ(get16(kCommand), 0xFFFFu) << frame;
        EXPECT_EQ(get16(kSlot + 122), t <= 10 ? 0xFFFFu : 0u) << frame;
    }
    EXPECT_EQ(phase(), 18u);
    EXPECT_EQ(get16(kSlot + 124), 0xFFFFu);
    EXPECT_EQ(get16(kSlot + 114), 10u);
    EXPECT_GE(get16(kSlot + 130), 120u);
}

TEST_F(BossTest, the_last_countdown_bursts_the_wreck_and_removes_it) {
    phase(kLast);
    put16(kSlot + 130, 1);
    put16(kPlayerFlags, 0x0101);
    const u32 seed = get32(kRandomSeed);
    run(p_stg_a::f_060E2508);
    // Eight scatter calls and one spawn are the whole frame. The slot has been freed, so none of
    // the tail's move or draw calls may follow.
    std::vector<u32> expected(8, kScatter);
    expected.push_back(kSpawn);
    EXPECT_EQ(order(), expected);
    // The last two arguments are copied from the recorded call itself, so only the first three are
    // compared.
    EXPECT_EQ(calls_to(kSpawn)[0],
              (Call{kSpawn, 0x06014CC4, 0, 7, calls_to(kSpawn)[0].r7, calls_to(kSpawn)[0].stack}));
    EXPECT_EQ(get8(kSlot), 0u);
    // Bit 5 is added to the flags and the bits already set are kept.
    EXPECT_EQ(get16(kPlayerFlags), 0x0121u);
    EXPECT_EQ(get32(kRandomSeed), seed);
}

TEST_F(BossTest, the_departure_leaves_through_two_exit_points) {
    phase(kExit1);
    queue(kSeek, {16});
    run(p_stg_a::f_060E2508);
    EXPECT_EQ(phase(), u32(kExit1));
    log().clear();
    queue(kSeek, {15});
    // A non-zero hold keeps the play area as it is, so the 9 must survive the change of phase.
    put32(kPlayAreaHold, 1);
    put32(kPlayArea, 9);
    run(p_stg_a::f_060E2508);
    EXPECT_EQ(phase(), 14u);
    EXPECT_EQ(calls_to(kMessage).at(0).r4, 0xFFFFFFFFu);
    EXPECT_EQ(get32(0x060900F4), 0x01000000u);
    EXPECT_EQ(get32(kPlayArea), 9u);

    log().clear();
    phase(kExit2);
    put32(0x060900E8, fx(40));
    put32(kSlot + 60, fx(24));
    run(p_stg_a::f_060E2508);
    EXPECT_EQ(get8(kSlot), 127u) << "16.0 in front of the camera";
    // One unit is 1/65536. At exactly 16.0 from the camera the boss stays, and the smallest step
    // closer removes it.
    put32(kSlot + 60, fx(24) + 1);
    run(p_stg_a::f_060E2508);
    EXPECT_EQ(get8(kSlot), 0u);
}

} // namespace
} // namespace stg_a_test
