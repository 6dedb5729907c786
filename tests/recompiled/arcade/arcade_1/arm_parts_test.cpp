// The arm beam and the swivel arm: their life by the large enemy's mode
// long, what each state draws, tests and spawns, and their end when the
// parent is gone.
#include "tests/recompiled/arcade/arcade_1/arcade_1_fixture.h"

namespace arcade_1_test {
namespace {

using namespace p_arcade_1;

// Runs the two routines on a hand-built slot and checks the order and arguments of the calls they
// make, along with the state byte at +2 and the timers. The callees are recorders that write no
// game memory and return 0 unless a result is queued, so a test steers a routine by queueing
// results and placing fields. A negative result from the script step means the script has ended,
// and one from kFollowTurning means the parent is gone. Most tests set the state directly, which
// lets them enter a life in the middle.
constexpr u32 kFollowTurning = 0x06013EAE, kFollow = 0x06013D98, kSoundStop = 0x0604C4F8;
constexpr u32 kSoundRequest = 0x0604C3DC, kScriptStart = 0x060141CC, kScriptStep = 0x0601417A;
constexpr u32 kQueue = 0x0600EE28, kVelocity = 0x060315C4, kHitTest = 0x06024EA4, kDebris = 0x06028C48;
constexpr u32 kBeam = 0x06010854, kReserve = 0x0601562A, kClearHits = 0x06027A44, kCopy = 0x060533DC;
constexpr u32 kSpawnParts = 0x0602F07E, kLerp = 0x06027BEC, kEase = 0x060280A8, kStandOut = 0x06014130;

// With nothing queued the parent counts as present and the script as still running, so a plain
// frame stays in its state unless the slot's own fields say otherwise.
class BeamTest : public Arcade1Test {
  protected:
    void SetUp() override {
        Arcade1Test::SetUp();
        record<kFollowTurning>();
        record<kSoundStop>();
        record<kSoundRequest>();
        record<kScriptStart>();
        record<kScriptStep>();
        record<kQueue>();
        record<kVelocity>();
        record<kHitTest>();
        record<kDebris>();
        record<kBeam>();
        put32(kSlot + 8, kParentSlot);
    }
    void frame() { run_frame(f_060E0728, kSlot); }
};

// State 0 has requested no sound yet, so nothing may be stopped although +0x72 holds a number;
// state 3 passes that number to kSoundStop. The zero at +0x91 shows that set-up never began, since
// it would store 0x41 there.
TEST_F(BeamTest, parent_gone_frees_the_slot_and_stops_the_sound_after_the_set_up) {
    for (u32 state : {0u, 3u}) {
        SCOPED_TRACE(state);
        log().clear();
        put8(kSlot, 1);
        put8(kSlot + 2, state);
        put16(kSlot + 0x72, 0x0123);
        queue(kFollowTurning, {0xFFFFFFFF});
        frame();
        EXPECT_EQ(get8(kSlot), 0u);
        if (state == 0) {
            EXPECT_EQ(order(), std::vector<u32>{kFollowTurning});
            EXPECT_EQ(get8(kSlot + 0x91), 0u);
        } else {
            EXPECT_EQ(order(), (std::vector<u32>{kFollowTurning, kSoundStop}));
            EXPECT_EQ(log()[1].r4, 0x0123u);
        }
    }
}

TEST_F(BeamTest, charges_then_opens_without_drawing_in_the_frame_of_the_change) {
    // The two results are the sound numbers kept at +0x72: 7 for charging, 9 for the open beam.
    // The change has to stop 7 before 9 takes over the field.
    queue(kSoundRequest, {7, 9});
    frame(); // set-up and the first charging step
    EXPECT_EQ(get8(kSlot), 85u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 0x72), 7u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x41u);
    EXPECT_EQ(order(), (std::vector<u32>{kFollowTurning, kSoundRequest, kScriptStart, kScriptStep, kQueue}));
    EXPECT_EQ(calls_to(kSoundRequest)[0].r4, 0x8027u);
    EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x060E9706u);

    log().clear();
    // Ends the charging script. The next script is started and stepped in the same call, but
    // neither kQueue nor kBeam runs.
    queue(kScriptStep, {0xFFFFFFFF});
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kFollowTurning, kScriptStep, kSoundStop, kSoundRequest, kScriptStart,
                                         kScriptStep}));
    EXPECT_EQ(calls_to(kSoundStop)[0].r4, 7u);
    EXPECT_EQ(calls_to(kSoundRequest)[0].r4, 0x802Du);
    EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x060E7E9Eu);
    EXPECT_EQ(get16(kSlot + 0x72), 9u);
    EXPECT_EQ(get16(kSlot + 0x7A), 1800u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x730u);

    // Opening: drawn and throwing debris, never hit-tested.
    log().clear();
    // The angle at +0x5E turns by half a circle, 0x1000 to 0x9000, and reaches kDebris
    // sign-extended. A count of 4 at +0x7E lets debris fly, and index 3 at +0x14 picks the long at
    // 3 * 4 = 12 in the table.
    put16(kSlot + 0x5E, 0x1000);
    put16(kSlot + 0x7E, 4);
    put16(kSlot + 0x14, 3);
    put32(0x060EAB48 + 12, 0x060EC000);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kFollowTurning, kScriptStep, kDebris, kBeam}));
    EXPECT_EQ(get16(kSlot + 0x5E), 0x9000u);
    EXPECT_EQ(calls_to(kDebris)[0].r6, 0xFFFF9000u);
    EXPECT_EQ(calls_to(kDebris)[0].r7, 0x3000u);
    EXPECT_EQ(calls_to(kBeam)[0].r6, 0x060EC000u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
}

// The countdown is tested as signed before it is lowered: 0 still fires and leaves 0xFFFF, and the
// call that finds 0xFFFF closes. Starting from 1800, 1801 calls pass and the next one closes. Any
// mode tried other than 2 closes at once.
TEST_F(BeamTest, firing_lasts_while_the_countdown_and_the_mode_long_hold) {
    struct Case {
        u16 countdown;
        u32 mode;
        bool closes;
    } const cases[] = {
        {1800, 2, false}, {0, 2, false}, {0xFFFF, 2, true}, {1800, 0, true}, {1800, 3, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.countdown << " " << k.mode);
        log().clear();
        put8(kSlot + 2, 3);
        put16(kSlot + 0x7A, k.countdown);
        put16(kSlot + 0x7E, 1);
        put32(kLargeEnemyMode, k.mode);
        frame();
        EXPECT_EQ(get16(kSlot + 0x7A), u32(u16(k.countdown - 1)));
        EXPECT_EQ(get8(kSlot + 2), k.closes ? 4u : 3u);
        std::vector<u32> expected{kFollowTurning, kScriptStep};
        // The closing frame still moves, hit-tests and draws; the sound stop and the new script
        // come before that.
        if (k.closes) expected.insert(expected.end(), {kSoundStop, kScriptStart});
        expected.insert(expected.end(), {kVelocity, kHitTest, kBeam});
        EXPECT_EQ(order(), expected);
        const Call hit = calls_to(kHitTest)[0];
        // The last value is the fifth argument, taken from the stack: 20.0 in 16.16 fixed point.
        EXPECT_EQ(hit, (Call{kHitTest, kSlot, kSlot + 0x34, kSlot + 0x40, 12, 0x00140000}));
        EXPECT_EQ(get16(kSlot + 0x7E), 2u);
    }
}

// Closing draws without a hit test until its script ends, then frees the slot without drawing. No
// sound is stopped here because the change to state 4 already did that.
TEST_F(BeamTest, closing_frees_the_slot_at_the_script_end_and_other_states_fire_on) {
    put8(kSlot, 85);
    put8(kSlot + 2, 4);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kFollowTurning, kScriptStep, kBeam}));
    log().clear();
    // A different negative value from the other tests: the sign decides, not the exact number.
    queue(kScriptStep, {0x80000000});
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kFollowTurning, kScriptStep}));
    EXPECT_EQ(get8(kSlot), 0u);

    log().clear();
    put8(kSlot, 85);
    // State 7 has no case of its own and takes the firing path without stepping a script; the
    // count of 8 brings the debris call.
    put8(kSlot + 2, 7);
    put16(kSlot + 0x7E, 8);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kFollowTurning, kVelocity, kHitTest, kDebris, kBeam}));
    EXPECT_EQ(get8(kSlot + 2), 7u);
}

// Builds the chain of slot, parent and grandparent that the arm reads through the longs at +8,
// plus a second record that is drawn with it.
class ArmTest : public Arcade1Test {
  protected:
    static constexpr u32 kGrandparent = 0x0607B9C0 + 220 * 192;
    static constexpr u32 kSecond = 0x060C0000;
    void SetUp() override {
        Arcade1Test::SetUp();
        record<kFollow>();
        record<kReserve>();
        record<kClearHits>();
        record<kCopy>();
        record<kScriptStart>();
        record<kScriptStep>();
        record<kSpawnParts>();
        record<kLerp>();
        record<kEase>();
        record<kStandOut>();
        record<kQueue>();
        put32(kSlot + 8, kParentSlot);
        put32(kParentSlot + 8, kGrandparent);
        // Placed by hand because the recorded kReserve only returns a value and writes nothing to
        // the slot.
        put32(kSlot + 0xBC, kSecond);
    }
    void frame() { run_frame(f_060E09CC, kSlot); }
};

// kReserve returns 0 here, and that result alone decides, since +0xBC already holds a record.
// Set-up gives up before it stores the grandparent at +0x84.
TEST_F(ArmTest, set_up_without_a_free_record_frees_the_slot) {
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kReserve}));
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get32(kSlot + 0x84), 0u);
}

// Index 2 at +0x70 selects the word at 2 * 2 = 4 in the angle table, and the same offset in
// kCurrentWordSet receives it. The value kLerp returns, 0x40, is passed on to kEase.
TEST_F(ArmTest, set_up_starts_at_its_table_angle_and_draws_both_records) {
    queue(kReserve, {kSecond});
    queue(kLerp, {0x40});
    put16(kSlot + 0x70, 2);
    put16(0x060E7D78 + 4, 0x1234);
    put8(kParentSlot + 0x90, 3);
    put16(kParentSlot + 0x18, 0x5555);
    put16(kGrandparent + 0x5E, 0x2000);
    frame();
    EXPECT_EQ(get8(kSlot), 82u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get32(kSlot + 0x84), kGrandparent);
    EXPECT_EQ(get16(kCurrentWordSet + 4), 0x1234u);
    EXPECT_EQ(get16(kSlot + 0x5C), 0x1234u);
    EXPECT_EQ(get8(kSlot + 0x90), 3u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x5555u);
    EXPECT_EQ(get16(kSecond + 16), 0xFFFCu);
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kReserve, kClearHits, kCopy, kScriptStart, kLerp, kEase,
                                         kStandOut, kQueue, kScriptStep, kQueue}));
    EXPECT_EQ(calls_to(kScriptStart)[0].r4, kSecond);
    EXPECT_EQ(calls_to(kEase)[0],
              (Call{kEase, kSlot + 0x5C, 0x1234, 0x40, calls_to(kEase)[0].r7, calls_to(kEase)[0].stacked}));
    // The arm's angle plus the grandparent's: 0x1234 + 0x2000 = 0x3234. Half a turn more gives the
    // 0xB234 stored in both records.
    EXPECT_EQ(calls_to(kStandOut)[0].r6, 0x3234u);
    EXPECT_EQ(calls_to(kStandOut)[0].r7, 0x3100u);
    EXPECT_EQ(get16(kSlot + 0x5E), 0xB234u);
    EXPECT_EQ(get16(kSecond + 78), 0xB234u);
    EXPECT_EQ(log().back().r4, kSecond);
}

// Mode 2 takes state 3 to 4, spawns the parts once and sets the hold to 15. The hold stands still
// while the mode stays 2, then falls by one a call and is tested before it is lowered: 0 stays and
// leaves 0xFFFF, and 0xFFFF returns to state 3. From 15 that makes 16 calls in state 4 and the
// return on the 17th. State 9 changes nothing.
TEST_F(ArmTest, follows_the_mode_long_through_its_states) {
    struct Case {
        u8 state;
        u32 mode;
        u16 hold;
        u32 step; // the script step's result
        u8 next;
        bool spawns;
        u16 hold_after;
    } const cases[] = {
        {1, 0, 0, 0, 1, false, 0},           {1, 5, 0, 0, 2, false, 0}, {2, 2, 0, 0, 2, false, 0},
        {2, 2, 0, 0xFFFFFFFF, 3, false, 0},  {3, 0, 0, 0, 5, false, 0}, {3, 2, 0, 0, 4, true, 15},
        {3, 0xFFFFFFFF, 0, 0, 3, false, 0},  {4, 2, 5, 0, 4, false, 5}, {4, 0, 0, 0, 4, false, 0xFFFF},
        {4, 0, 0xFFFF, 0, 3, false, 0xFFFE}, {5, 0, 0, 0, 6, false, 0}, {6, 0, 0, 0xFFFFFFFF, 1, false, 0},
        {9, 2, 0, 0, 9, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.state) << " " << k.mode);
        log().clear();
        // A step result a case did not use would otherwise be handed to the next one.
        queued_results().clear();
        queue(kScriptStep, {k.step});
        put8(kSlot, 82);
        put8(kSlot + 2, k.state);
        // These cases skip set-up, which normally stores the grandparent here.
        put32(kSlot + 0x84, kGrandparent);
        put16(kSlot + 0x7E, k.hold);
        put32(kLargeEnemyMode, k.mode);
        frame();
        EXPECT_EQ(get8(kSlot + 2), k.next);
        EXPECT_EQ(get16(kSlot + 0x7E), k.hold_after);
        const std::vector<Call> spawns = calls_to(kSpawnParts);
        // Must stop the test on a wrong count, because the first element is read below.
        ASSERT_EQ(spawns.size(), k.spawns ? 1u : 0u);
        if (k.spawns) {
            EXPECT_EQ(spawns[0], (Call{kSpawnParts, kSlot, 0x060E830C, 0, 256, 128}));
        }
        // Both records are drawn in every case, including the frames that change state.
        EXPECT_EQ(calls_to(kQueue).size(), 2u);
    }
}

// The pair given to kLerp rises by 16 and 32 with each phase up to 2. Phase 0xFFFF takes the last
// pair, so it is not treated as a negative number below phase 0.
TEST_F(ArmTest, turn_rate_pair_follows_the_time_out_phase) {
    struct Case {
        u16 phase;
        u32 a, b;
    } const cases[] = {{0, 32, 96}, {1, 48, 128}, {2, 64, 160}, {0xFFFF, 64, 160}};
    for (const Case& k : cases) {
        log().clear();
        put8(kSlot, 82);
        // State 9 has no transition, so only the turning and drawing shared by the states run.
        put8(kSlot + 2, 9);
        put32(kSlot + 0x84, kGrandparent);
        put16(kGrandparent + 0x74, k.phase);
        frame();
        const std::vector<Call> lerps = calls_to(kLerp);
        ASSERT_EQ(lerps.size(), 1u);
        EXPECT_EQ(lerps[0].r4, k.a);
        EXPECT_EQ(lerps[0].r5, k.b);
    }
}

} // namespace
} // namespace arcade_1_test
