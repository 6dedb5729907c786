// The scripted enemy: its set-up and the failed reservation, the active frame
// with its records and extra sprites, leaving off screen, the two fire
// patterns, the destruction sequence and the hand-over of its slot.
#include <array>
#include <map>

#include "tests/recompiled/saturn/mnk/enemies_b2/effects_fixture.h"

namespace {
using namespace effects_test;
namespace se = scripted;
namespace callee = scripted_callee;

constexpr u32 kEnemy = slot_at(220);
// Records are 96 bytes long and a reservation hands out consecutive ones, so record B directly
// follows record A.
constexpr u32 kRecordA = 0x060BF44C + 96 * 5;
constexpr u32 kRecordB = kRecordA + 96;
constexpr u32 kPartPool = 0x060BC448;
constexpr u32 kPartCount = 0x060BF448;

// A call a stand-in saw: its address, r4-r7 and the word at the stack pointer.
struct Call {
    u32 at, r4, r5, r6, r7, stack;
};
std::vector<Call> g_calls;
std::map<u32, u32> g_answers;

template <u32 A> void recorder(SH2Context& c) {
    g_calls.push_back({A, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    c.r[0] = g_answers.count(A) ? g_answers[A] : 0;
    rts(c);
}
// The reservation as the object helpers make it: the run's first bytes taken,
// its count and first record in the slot.
u32 g_run;
// With g_run at 0 the reservation fails: it returns 0 and leaves the slot as it was. Otherwise it
// marks two records as taken and stores a count of 2 and the run's address in the slot.
void reserve(SH2Context& c) {
    g_calls.push_back({callee::kReserve, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    if (g_run != 0) {
        put_bytes(g_run, {0x80});
        put_bytes(g_run + 96, {0x80});
        put_bytes(c.r[4] + 157, {2});
        put32(c.r[4] + se::kRecords, g_run);
    }
    c.r[0] = g_run;
    rts(c);
}
// Takes the dividend in r1 and the divisor in r0. The result has the dividend's sign, as C++
// division truncates toward zero.
void signed_remainder(SH2Context& c) {
    c.r[0] = u32(i32(c.r[1]) % i32(c.r[0]));
    rts(c);
}
void add_doubles(SH2Context& c) {
    // The stack holds the result's address, then the two doubles at +4 and +12. The callee removes
    // these 4 + 8 + 8 = 20 bytes itself.
    const u32 at = get32(c.r[15]);
    put_double(at, get_double(c.r[15] + 4) + get_double(c.r[15] + 12));
    c.r[15] += 20;
    rts(c);
}

class ScriptedEnemyTest : public EffectTest {
  protected:
    void SetUp() override {
        EffectTest::SetUp();
        // These globals outlive a test, so calls and answers left by the previous one must go.
        g_calls.clear();
        g_answers.clear();
        stand_in(callee::kScriptStart, recorder<callee::kScriptStart>);
        stand_in(callee::kScriptStep, recorder<callee::kScriptStep>);
        stand_in(callee::kReserve, reserve);
        stand_in(callee::kRelease, recorder<callee::kRelease>);
        stand_in(callee::kAward, recorder<callee::kAward>);
        stand_in(callee::kProgressHits, recorder<callee::kProgressHits>);
        stand_in(callee::kDepthMark, recorder<callee::kDepthMark>);
        stand_in(callee::kLinkedSpawn, recorder<callee::kLinkedSpawn>);
        stand_in(callee::kGroupsAtAngle, recorder<callee::kGroupsAtAngle>);
        stand_in(callee::kGroupsInDepth, recorder<callee::kGroupsInDepth>);
        stand_in(callee::kAimedGroup, recorder<callee::kAimedGroup>);
        stand_in(callee::kViewCopy, recorder<callee::kViewCopy>);
        stand_in(b2_callee::kSignedRemainder, signed_remainder);
        stand_in(callee::kAddDoubles, add_doubles);
        // Reservations succeed unless a test sets this to 0.
        g_run = kRecordA;
        // The second view's plane: its depth at 0x123456.
        put32(0x060C5538, 0x06034000);
        put32(0x06034000 + 32, 0x123456);
        put32(0x060900D4 + 8, 0x10000);
        put32(0x0608FFC0, 320);
        put32(0x0608FFC4, 224);
        put32(p_mnk::kStagePhase, 4);
        // The progress tables are indexed by progress / 32, so 96 selects row 3: byte +3 of the
        // kit bytes and the words at +6 of the fire tables.
        put32(kGameProgress, 3 << 5);
        // Two words per stage, counted from stage 4: the first colours the body, the second the
        // extra sprites.
        put_words(se::kStageColours, {0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666});
        put32(se::kHitDescriptor, 0xA1B2C3D4);
        put32(se::kHitDescriptor + 4, 0x00050000);
        put8(se::kKitBytes + 3, 0x77);
        // The low byte is what reaches the slot: a timer of 5 here and a reload of 8 from the next
        // line.
        put16(se::kFireTimers + 6, 0x0105);
        put16(se::kFireReloads + 6, 0x0208);
        // Routes are longs indexed by the slot's route number, so routes 2 and 3 get
        // distinguishable first steps.
        put32(se::kRoutes + 4 * 2, 0x06123400);
        put32(se::kRoutes + 4 * 3, 0x06123500);
        // The list's number is added to its address, so a test can read back which list was used.
        for (u32 k = 0; k < 4; k++)
            put32(se::kDyingLists + 4 * k, 0x06200000 + k);
    }
    static void put8(u32 a, u32 v) { put_bytes(a, {u8(v)}); }
    // Builds a blank slot in state 1 with the handler's address at +4. The mask turns the slot's
    // address into an offset within the 1 MB of high work RAM.
    void install(u32 phase, u32 route = 2) {
        std::memset(g_wram_h + (kEnemy & 0xFFFFF), 0, kObjectSlotSize);
        put_bytes(kEnemy, {1, 0, u8(phase), 0});
        put32(kEnemy + 4, 0x06033CDC);
        put16(kEnemy + se::kRoute, route);
        put_vec(kEnemy + kX, 0x100000, 0x200000, 0x300000);
    }
    // An enemy already set up, active with its two records.
    void activate(u32 flags = 0) {
        install(0);
        // Runs the real set-up step, so the records and the look come from the code under test
        // rather than from values written by hand.
        step();
        put16(kEnemy + se::kScriptFlags, flags);
        put16(kPartCount, 0);
        // Drops the set-up's own calls, so a test sees just those of the frames it steps itself.
        g_calls.clear();
    }
    // The slot goes in through r4. Registers the handler must preserve are marked before the run
    // and checked after it, so this is tested on each step.
    void step() {
        ctx.r[4] = kEnemy;
        mark_saved();
        run(f_06033CDC);
        expect_saved();
    }
    std::vector<Call> calls_to(u32 at) const {
        std::vector<Call> out;
        for (const Call& c : g_calls)
            if (c.at == at) out.push_back(c);
        return out;
    }
    // Reads the draw queue in order. The count grows from frame to frame, so a test that wants a
    // single frame must zero kCount first.
    std::vector<u32> drawn() const {
        std::vector<u32> out;
        for (u32 i = 0; i < get16(kCount); i++)
            out.push_back(get32(0x060B59C0 + 4 * i));
        return out;
    }
    std::vector<u32> order() const {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            out.push_back(c.at);
        return out;
    }
};

// Covers the stages' looks and the order of the calls. Stage 6 is the one with a pattern table of
// its own.
TEST_F(ScriptedEnemyTest, set_up_takes_the_stage_look_the_progress_tables_and_two_records) {
    struct Case {
        u32 stage, patterns, colour;
    } const cases[] = {
        {4, se::kPatterns, 0x1111}, {5, se::kPatterns, 0x3333}, {6, se::kStage6Patterns, 0x5555}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        put32(p_mnk::kStagePhase, c.stage);
        put32(p_mnk::kEnemiesAppeared, 7);
        g_calls.clear();
        install(0);
        step();
        EXPECT_EQ(get8(kEnemy), se::kAlive);
        EXPECT_EQ(get8(kEnemy + slot::kPhase), 1u);
        EXPECT_EQ(get32(kEnemy + enemy_slot::kPatternTable), c.patterns);
        EXPECT_EQ(get16(kEnemy + enemy_slot::kSavedColour), c.colour);
        EXPECT_EQ(get16(kEnemy + kColour), c.colour);
        EXPECT_EQ(get8(kEnemy + enemy_slot::kHitClass), 0x84u);
        EXPECT_EQ(get16(kEnemy + se::kHitKind), 46u);
        EXPECT_EQ(get8(kEnemy + 16), 164u);
        EXPECT_EQ(get8(kEnemy + se::kKitByte), 0x77u);
        EXPECT_EQ(get16(kEnemy + se::kKitWord), 0x2000u);
        EXPECT_EQ(get16(kEnemy + kScale), 0x180u);
        EXPECT_EQ(get8(kEnemy + se::kFireTimer), 5u);
        EXPECT_EQ(get8(kEnemy + se::kFireReload), 8u);
        EXPECT_EQ(get32(p_mnk::kEnemiesAppeared), 8u);
        // Record A paced by its script and undrawn until it takes an entry; record B's look.
        EXPECT_EQ(get16(kRecordA + 4), 0u);
        EXPECT_EQ(get32(kRecordA + 88), se::kFireScript);
        EXPECT_EQ(get16(kRecordA + 82), 0x180u);
        EXPECT_EQ(get32(kRecordA + 92), c.patterns);
        EXPECT_EQ(get16(kRecordB + 4), 13u);
        EXPECT_EQ(get16(kRecordB + 8), u16(c.colour + 0x2840));
        EXPECT_EQ(get32(kRecordB + 92), c.patterns);
        // The order matters: the linked spawn comes after the reservation, so a failed reservation
        // can still back out before a second object exists.
        const std::vector<u32> expected = {callee::kProgressHits, callee::kScriptStart, callee::kReserve,
                                           callee::kLinkedSpawn};
        EXPECT_EQ(order(), expected);
        EXPECT_EQ(calls_to(callee::kProgressHits)[0].r5, se::kHitPoints);
        EXPECT_EQ(calls_to(callee::kScriptStart)[0].r5, 0x06123400u);
        EXPECT_EQ(calls_to(callee::kReserve)[0].r5, 2u);
        const Call linked = calls_to(callee::kLinkedSpawn)[0];
        EXPECT_EQ((std::array<u32, 4>{linked.r4, linked.r5, linked.r6, linked.r7}),
                  (std::array<u32, 4>{kEnemy, se::kLinkedList, 0xD0, 48}));
        EXPECT_EQ(queued(), 0u);
    }
}

// The script start still happens, as it precedes the reservation, but the appearance count stays
// at 7 and no linked object is spawned for an enemy that was given up.
TEST_F(ScriptedEnemyTest, the_route_picks_the_first_step_and_a_failed_reservation_frees_the_slot) {
    g_run = 0;
    put32(p_mnk::kEnemiesAppeared, 7);
    install(0, 3);
    step();
    EXPECT_EQ(calls_to(callee::kScriptStart)[0].r5, 0x06123500u);
    EXPECT_EQ(get8(kEnemy), 0u);
    EXPECT_EQ(get32(p_mnk::kEnemiesAppeared), 7u);
    EXPECT_TRUE(calls_to(callee::kLinkedSpawn).empty());
}

TEST_F(ScriptedEnemyTest, an_active_frame_moves_and_draws_the_body_its_records_and_two_extra_sprites) {
    // The first extra pattern is 14 in the row with a negative Y velocity and 17 in the rows with
    // 0 and 5.
    struct Case {
        u32 stage, view, velocity_y, first_pattern;
    } const cases[] = {{4, 1, 0, 17}, {5, 1, u32(-1), 14}, {5, 0, 5, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        SCOPED_TRACE(c.view);
        put32(p_mnk::kStagePhase, c.stage);
        put_bytes(p_mnk::kShadowPlaneFlag, {u8(c.view)});
        activate();
        put16(kCount, 0);
        put32(kEnemy + kVelocityY, c.velocity_y);
        put16(kEnemy + se::kSpriteCounter, 0xFFFF); // the counter wraps to 0, then 1
        step();
        EXPECT_EQ(calls_to(callee::kScriptStep).size(), 1u);
        EXPECT_EQ(get32(kRecordA + 36), 0x100000u);
        // The records take the position after the move, so the Y velocity is already included.
        EXPECT_EQ(get32(kRecordA + 40), 0x200000u + c.velocity_y);
        EXPECT_EQ(get32(kRecordA + 44), 0x300000u);
        EXPECT_EQ(get16(kRecordA + 8), get16(kEnemy + kColour));
        // Record A shows no pattern before its script's first entry, so it is skipped.
        std::vector<u32> expected;
        // Record B is drawn in stage 5 with the view flag set, and it goes into the queue ahead of
        // the body.
        if (c.stage == 5 && c.view) expected.push_back(kRecordB);
        expected.insert(expected.end(), {kEnemy + 16, kPartPool, kPartPool + 96});
        EXPECT_EQ(drawn(), expected);
        // Stage 5 does without the view copy whether the flag is set or not; it gives record B the
        // second view's depth instead.
        EXPECT_EQ(calls_to(callee::kViewCopy).size(), c.stage == 5 ? 0u : 1u);
        if (c.stage == 5) {
            EXPECT_EQ(get32(kRecordB + 44), 0x123456u);
        }
        std::vector<u32> marked;
        for (const Call& m : calls_to(callee::kDepthMark))
            marked.push_back(m.r4);
        // The body and record A are marked for depth, record B is not.
        EXPECT_EQ(marked, (std::vector<u32>{kEnemy + 16, kRecordA}));
        EXPECT_EQ(get16(kPartPool + 4), c.first_pattern);
        EXPECT_EQ(get16(kPartPool + 96 + 4), c.first_pattern + 1);
        // With 0x10000 as one unit, the sprites sit 18 below and 16.5 above the body's X. This one
        // wraps to 0xFFFE0000, which is -2.
        EXPECT_EQ(get32(kPartPool + 36), 0x100000u - 0x120000);
        EXPECT_EQ(get32(kPartPool + 96 + 36), 0x100000u + 0x108000);
        EXPECT_EQ(get32(kPartPool + 40), 0x200000u + c.velocity_y + 0x2B8000);
        EXPECT_EQ(get32(kPartPool + 44), 0x300000u);
        // The second colour word of the stage: 0x2222 for stage 4 and 0x4444 for stage 5.
        EXPECT_EQ(get16(kPartPool + 8), get16(se::kStageColours + 2 + (c.stage - 4) * 4));
        EXPECT_EQ(get16(kPartPool + 6), 0x80u);
        EXPECT_EQ(get32(kPartPool + 92), get32(kEnemy + enemy_slot::kPatternTable));
        EXPECT_EQ(get16(kEnemy + se::kSpriteCounter), 1u);
    }
}

TEST_F(ScriptedEnemyTest, a_used_up_part_pool_skips_both_extra_sprites) {
    activate();
    put16(kCount, 0);
    // 128 parts is the pool's limit, so neither sprite gets a part while the body is drawn as
    // usual.
    put16(kPartCount, 128);
    step();
    EXPECT_EQ(drawn(), (std::vector<u32>{kEnemy + 16}));
    // The counter advances for sprites that are made, so it stays at 0 here.
    EXPECT_EQ(get16(kEnemy + se::kSpriteCounter), 0u);
}

TEST_F(ScriptedEnemyTest, off_screen_it_leaves_only_with_bit_0_and_releases_its_records_next_frame) {
    for (u32 flags : {0u, 1u}) {
        SCOPED_TRACE(flags);
        activate(flags);
        put16(kCount, 0);
        // Moves the enemy off screen. Without flag bit 0 it carries on and draws as before; with
        // it the phase becomes 3 and that same frame draws and marks nothing.
        put16(kEnemy + 28, 0x7000);
        step();
        if (flags == 0) {
            EXPECT_EQ(get8(kEnemy + slot::kPhase), 1u);
            EXPECT_EQ(drawn().size(), 3u);
            continue;
        }
        EXPECT_EQ(get8(kEnemy + slot::kPhase), 3u);
        EXPECT_TRUE(drawn().empty());
        EXPECT_TRUE(calls_to(callee::kDepthMark).empty());
        // The slot and its records are given back one frame after the enemy left, not in the frame
        // that noticed it.
        step();
        EXPECT_EQ(get8(kEnemy), 0u);
        ASSERT_EQ(calls_to(callee::kRelease).size(), 1u);
        EXPECT_EQ(calls_to(callee::kRelease)[0].r4, kEnemy);
    }
}

TEST_F(ScriptedEnemyTest, bursts_fire_alternating_lists_spaced_by_progress_and_resume_the_animation) {
    // Flag 2 fires three groups at an angle, flag 4 two groups in depth, and with both bits set
    // flag 2 wins. The lists fit a countdown in which an odd number of shots left picks the second
    // list: 3, 2, 1 gives +108, +0, +108.
    struct Case {
        u32 flags, target;
        std::vector<u32> lists;
        u32 reload;
    } const cases[] = {
        {2, callee::kGroupsAtAngle, {se::kGroupsA + 108, se::kGroupsA, se::kGroupsA + 108}, 8},
        {6, callee::kGroupsAtAngle, {se::kGroupsA + 108, se::kGroupsA, se::kGroupsA + 108}, 8},
        {4, callee::kGroupsInDepth, {se::kGroupsB, se::kGroupsB + 144}, 4},
    };
    put32(kGameProgress, 248); // 64 - 62: shots two frames apart
    // Progress 248 selects row 7 of the reload table (248 / 32), not the row 3 filled in SetUp.
    put16(se::kFireReloads + 2 * 7, 0x0208);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // A fire entry, then an entry that ends the script.
        put_script(se::kFireScript, {{7, 0, 1}, {8, 0, 0x80}});
        activate(c.flags);
        put8(kEnemy + se::kFireTimer, 1);
        step(); // the timer runs out and the animation takes its fire entry
        EXPECT_EQ(get16(kRecordA + 4), 7u);
        EXPECT_EQ(get16(kEnemy + se::kBurst), c.lists.size());
        std::vector<u32> fired;
        // Six frames are enough for three shots two frames apart.
        for (int n = 0; n < 6; n++)
            step();
        for (const Call& g : calls_to(c.target)) {
            fired.push_back(g.r5);
            EXPECT_EQ((std::array<u32, 4>{g.r4, g.r6, g.r7, g.stack}),
                      (std::array<u32, 4>{kEnemy, 0, 0x100, 0xFFFF8040}));
        }
        EXPECT_EQ(fired, c.lists);
        EXPECT_TRUE(
            calls_to(c.target == callee::kGroupsAtAngle ? callee::kGroupsInDepth : callee::kGroupsAtAngle)
                .empty());
        // Shots 2 frames apart, then the animation's end reloads the timer.
        EXPECT_EQ(get16(kRecordA + 4), 8u);
        // An upper bound, as the timer may already have counted down since its reload.
        EXPECT_LE(get8(kEnemy + se::kFireTimer), c.reload);
    }
}

TEST_F(ScriptedEnemyTest, without_a_fire_bit_the_animation_stands_still) {
    put_script(se::kFireScript, {{7, 0, 1}});
    // Bits 0 and 3 are set but neither fire bit, so even a timer that has run out must not let the
    // animation take its fire entry.
    activate(1 | 8);
    put8(kEnemy + se::kFireTimer, 0);
    for (int n = 0; n < 3; n++)
        step();
    EXPECT_EQ(get16(kRecordA + 4), 0u);
    EXPECT_EQ(get16(kEnemy + se::kBurst), 0u);
}

TEST_F(ScriptedEnemyTest, the_destruction_sequence_spawns_15_aimed_groups_and_hands_the_slot_over) {
    activate();
    put_vec(kEnemy + kVelocityX, 0x11, 0x22, 0x33);
    put_bytes(kEnemy, {se::kDying, 0, 2});
    // Puts the slot at the start of the sequence; the counter falls by one a frame and the slot is
    // handed over on the 60th.
    put16(kEnemy + se::kBurst, 60);
    const u32 x = get32(kEnemy + kX);
    for (int n = 0; n < 60; n++) {
        // Emptied on each frame, so that the queue shows what that frame alone drew.
        put16(kCount, 0);
        step();
        if (n < 59) {
            EXPECT_EQ(drawn(), (std::vector<u32>{kEnemy + 16})) << n;
        }
    }
    std::vector<u32> lists;
    for (const Call& g : calls_to(callee::kAimedGroup)) {
        lists.push_back(g.r5 - 0x06200000);
        EXPECT_EQ((std::array<u32, 3>{g.r4, g.r6, g.r7}),
                  (std::array<u32, 3>{kEnemy + 16, 0x140, 0xFFFF8040}));
    }
    // A group goes out when the counter is a multiple of 4, and counter / 4 modulo 4 picks the
    // list: 56 gives 14 and list 2, 52 gives list 1, 44 gives list 3, and 0 gives list 0. From 56
    // down to 0 that makes 15 groups.
    const std::vector<u32> expected = {2, 1, 0, 3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 1, 0};
    EXPECT_EQ(lists, expected);
    // The movement script is no longer stepped once the enemy is being destroyed.
    EXPECT_TRUE(calls_to(callee::kScriptStep).empty());
    ASSERT_EQ(calls_to(callee::kRelease).size(), 1u);
    EXPECT_EQ(calls_to(callee::kRelease)[0].r4, kEnemy);
    EXPECT_TRUE(drawn().empty()); // the hand-over frame draws nothing
    EXPECT_EQ(get8(kEnemy), 1u);
    // The slot becomes the two-scale shrinking effect. It enters in phase 1, so that effect keeps
    // the scales written here and takes its steps from them: 0x600 gives 24 and 0x200 gives 8.
    EXPECT_EQ(get32(kEnemy + 4), 0x06032C68u);
    EXPECT_EQ(get8(kEnemy + slot::kPhase), 1u);
    EXPECT_EQ(get16(kEnemy + kPerspectiveScale), 0x200u);
    EXPECT_EQ(get16(kEnemy + kScale), 0x600u);
    EXPECT_EQ(get16(kEnemy + kHeading), 0u);
    // Position and velocity survive the hand-over, so the effect appears where the enemy was.
    EXPECT_EQ(get32(kEnemy + kX), x);
    EXPECT_EQ(get32(kEnemy + kVelocityZ), 0x33u);
}

// A player shot touching the enemy in both hit lists, and a damage step that
// uses up the hit points.
void destroying_damage(SH2Context& c) {
    c.r[0] = 0xFFFFFFFF;
    rts(c);
}
// Returns at once with the other registers as they were, for callees whose work the test does not
// need.
void untouched(SH2Context& c) {
    rts(c);
}

TEST_F(ScriptedEnemyTest, a_destroying_hit_scores_counts_and_starts_the_sequence_undrawn_but_the_body) {
    // Shapes are 8 bytes each; 46 is the hit kind that set-up writes to the slot, so this is the
    // shape the enemy is tested with.
    constexpr u32 kShape = 0x0606E168 + 46 * 8, kPartList = 0x06035000, kPart = 0x06035100;
    constexpr u32 kLists = 0x060D1DA0, kListCounts = 0x060D3DA8, kShooter = slot_at(10);
    stand_in(0x060296F0, destroying_damage);
    stand_in(0x0602A4DC, recorder<0x0602A4DC>);
    // The hit settlement's pushes and shifts, which play no part here.
    for (u32 a : {0x060299F8u, 0x06029A24u, 0x06029C3Au, 0x06056AA4u, 0x06056B64u})
        stand_in(a, untouched);
    put_bytes(kShape, {0xC0, 1, 0xFF, 0});
    put32(kShape + 4, kPartList);
    put32(kPartList, kPart);
    put32(kPart + 12, 0x10000);
    put32(0x060D3DA0, 1); // the fill list; the tested one is list 0
    // The same shot goes into both lists, 0x1000 apart, each with a count of 1.
    for (u32 list = 0; list < 2; list++) {
        const u32 e = kLists + list * 0x1000;
        put32(kListCounts + 4 * list, 1);
        put_bytes(e, {0x84, 0xC0, 1, 0});
        put32(e + 4, kShooter);
        // Exactly the position that install gives the enemy, so the two are sure to overlap.
        put_vec(e + 8, 0x100000, 0x200000, 0x300000);
        put32(e + 20, 0x10000);
    }
    activate();
    put16(kCount, 0);
    // Differs from the colour set at set-up, so the check below proves that the saved colour is
    // restored.
    put16(kEnemy + enemy_slot::kSavedColour, 0x4321);
    put32(p_mnk::kEnemiesDestroyed, 4);
    step();
    ASSERT_EQ(get8(kEnemy + slot::kPhase), 2u);
    EXPECT_EQ(get32(p_mnk::kEnemiesDestroyed), 5u);
    const auto award = calls_to(callee::kAward);
    ASSERT_EQ(award.size(), 1u);
    EXPECT_EQ((std::array<u32, 2>{award[0].r4, award[0].r5}), (std::array<u32, 2>{kEnemy, 40000}));
    EXPECT_EQ(get8(kEnemy), se::kDying);
    EXPECT_EQ(get16(kEnemy + kColour), 0x4321u);
    // The counter is set to 60 and the first frame of the sequence runs within the same step,
    // leaving 59. As that is not a multiple of 4, no group is aimed yet.
    EXPECT_EQ(get16(kEnemy + se::kBurst), 59u);
    // Both hit fields are cleared, so the enemy no longer takes part in hit tests while it is
    // being destroyed.
    EXPECT_EQ(get8(kEnemy + enemy_slot::kPlayerBits), 0u);
    EXPECT_EQ(get8(kEnemy + enemy_slot::kHitClass), 0u);
    EXPECT_TRUE(calls_to(callee::kAimedGroup).empty());
    // The records and the extra sprites vanish in the very frame of the hit; the body stays.
    EXPECT_EQ(drawn(), (std::vector<u32>{kEnemy + 16}));
    EXPECT_EQ(calls_to(callee::kViewCopy).size(), 1u);
}

TEST_F(ScriptedEnemyTest, unknown_phases_leave_the_slot_untouched) {
    // Phases 0 to 3 are in use, so 4 is the first unknown one; the others have the top bit set.
    for (u32 phase : {4u, 0x98u, 0xFFu}) {
        SCOPED_TRACE(phase);
        install(phase);
        std::vector<u8> before(kObjectSlotSize);
        for (u32 i = 0; i < kObjectSlotSize; i++)
            before[i] = u8(get8(kEnemy + i));
        step();
        for (u32 i = 0; i < kObjectSlotSize; i++)
            ASSERT_EQ(get8(kEnemy + i), before[i]) << "offset " << i;
        EXPECT_TRUE(g_calls.empty());
    }
}

} // namespace
