// The aiming craft: set-up on either placement path, the fire step's tests,
// the kill, the wreck with its effect objects and hand-over, and the removal
// out of view.
#include "tests/recompiled/arcade/arcade_1/flyer_fixture.h"

namespace arcade_1_test {
namespace {

// Addresses of routines the craft calls. SetUp puts a recorder or a small computing function at
// each, so a test sees the calls in order with their arguments and can queue what they return.
constexpr u32 kReserve = 0x0601562A, kLink = 0x060136A4, kBodyLook = 0x06040DC8, kClearMotion = 0x060407FA;
constexpr u32 kDirection = 0x06031E14, kVelocityFromAngle = 0x060423E0, kDescriptor = 0x06030BDC;
constexpr u32 kProject = 0x0600BEF8, kPartSetUp = 0x06044D6E, kHits = 0x06024A90, kGroup = 0x06042974;
constexpr u32 kScore = 0x06026F26, kDestroyGroup = 0x0602EABA, kAimAngle = 0x0602E6AC, kTurn = kTurnToward;
constexpr u32 kAbsolute = 0x0605376C, kFireWindow = 0x0604230C, kFire = 0x0602EFC0, kMotion = 0x060E4B92;
constexpr u32 kMoveXY = 0x06014412, kPlaceRecord = 0x0604111A, kPartsStep = 0x060E4998, kQueue = 0x0600ECAA;
constexpr u32 kBodyQueue = 0x0600E352, kEffect = 0x0602EC96, kSuccessor = 0x060458D8, kHandOver = 0x06005F68;
constexpr u32 kDepthFlags = 0x06040C34, kOutOfView = 0x0604AF08, kRelease = 0x06015792;

// Computes a real result, since the fire step goes on to use it. The argument is logged as it
// came: 0xFFFFDF00 is logged and 0x2100 returned. The subtraction is unsigned, so the most
// negative value wraps to itself without overflow.
inline void absolute(SH2Context& c) {
    log().push_back({kAbsolute, c.r[4], 0, 0, 0, 0});
    c.r[0] = i32(c.r[4]) < 0 ? 0 - c.r[4] : c.r[4];
    rts(c);
}
// Runs the craft's frame function on one slot. The byte at +0 of the slot is its state, and the
// one at +2 its phase: 0 sets up, 1 is combat, 2 the first wreck frame, 3 the rest of the wreck.
class CraftTest : public FlyerTest {
  protected:
    void SetUp() override {
        FlyerTest::SetUp();
        record<kReserve>();
        record<kLink>();
        record<kBodyLook>();
        record<kClearMotion>();
        record<kDirection>();
        record<kVelocityFromAngle>();
        record<kDescriptor>();
        record<kProject>();
        record<kPartSetUp>();
        record<kHits>();
        record<kGroup>();
        record<kScore>();
        record<kDestroyGroup>();
        record<kAimAngle>();
        // These two compute instead of only recording: the angle left after the turn, and its
        // distance from the aim, decide whether the craft fires.
        stand_in(kTurn, turn_toward);
        stand_in(kAbsolute, absolute);
        record<kFireWindow>();
        record<kFire>();
        record<kMotion>();
        record<kMoveXY>();
        record<kPlaceRecord>();
        record<kPartsStep>();
        record<kQueue>();
        record<kBodyQueue>();
        record<kEffect>();
        record<kSuccessor>();
        record<kHandOver>();
        record<kDepthFlags>();
        record<kOutOfView>();
        record<kRelease>();
        // Eight different values, so that a swapped or skipped offset shows. Records 3 to 6 take
        // two each: 1 and 2 for the first, 7 and 8 for the last.
        for (u32 i = 0; i < 8; i++)
            put16(0x060EA6C4 + 2 * i, u16(i + 1)); // part offsets, whole units
    }
    void frame() {
        // The log then holds just this frame's calls. Queued results are not cleared here, so a
        // test that runs several cases has to clear them itself.
        log().clear();
        run_frame(f_060E4190, kSlot);
    }
    void set_up_frame(u16 spawn_word, u32 y) {
        put8(kSlot, 1);
        put8(kSlot + 2, 0);
        put16(kSlot + 0x70, spawn_word);
        put32(kSlot + 0x38, y);
        // The reservation returns the start of the record run. With nothing queued here the set-up
        // fails and frees the slot.
        queue(kReserve, {kRun});
        frame();
    }
    // A craft in combat with everything set to fire this frame.
    void ready_to_fire() {
        put8(kSlot, 0xE0);
        put8(kSlot + 2, 1);
        put16(kSlot + 0x70, 0);
        put16(kSlot + 0x74, 0);
        // Depth and height sit where they still pass: a height one higher, 0xFFE20001, already
        // stops the fire. The timer at 1 runs out in this frame and is reloaded with the 9 from
        // +0x97.
        put32(kSlot + 0x3C, 0x1FFFF);
        put32(kSlot + 0x38, 0xFFE20000);
        put8(kSlot + 0x96, 1);
        put8(kSlot + 0x97, 9);
        put16(kSlot + 0x5A, 0);
        // The body already points along the aim queued below, so no turning gets in the way of the
        // fire.
        put16(kSlot + 0x5C, 0x1000);
        // Drops results that an earlier case queued but its frame never asked for, which would
        // otherwise be handed out first.
        queued_results().clear();
        queue(kAimAngle, {0x1000});
        queue(kFireWindow, {1});
    }
};

TEST_F(CraftTest, a_failed_set_up_frees_the_slot_and_draws_nothing) {
    // The count must still be 4 afterwards: a craft that could not be set up does not count as
    // having appeared.
    put32(kEnemiesAppeared, 4);
    for (bool linked_missing : {false, true}) {
        SCOPED_TRACE(linked_missing);
        put8(kSlot, 1);
        put8(kSlot + 2, 0);
        queued_results().clear();
        // The first round fails at the reservation, the second at the link, where 0xFFFFFFFF means
        // failure. The exact call lists show that nothing further is called in either.
        if (linked_missing) {
            queue(kReserve, {kRun});
            queue(kLink, {0xFFFFFFFF});
        }
        frame();
        EXPECT_EQ(order(), linked_missing ? (std::vector<u32>{kReserve, kLink}) : std::vector<u32>{kReserve});
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get8(kSlot + 2), 0u);
        EXPECT_EQ(get32(kEnemiesAppeared), 4u);
    }
}

TEST_F(CraftTest, set_up_by_spawn_word_on_either_path) {
    // Bits 8-11 of the spawn word give the speed in steps of 64: 0 gives 64 and 15 gives 1024. The
    // cases with bit 6 set take the crossing path, and the one with bit 7 as well gets neither
    // credit nor mask. A start height of 0 counts with the positive ones and aims at the negative
    // target height.
    struct Case {
        u16 spawn_word;
        u32 y;
        bool crossing;
        u32 target_y;
        u16 speed;
        u8 credit, mask;
    } const cases[] = {
        {0x0040, 0, true, 0xFF900000, 64, 0x20, 0x85},
        {0x0F40, 0xFFFFFFFF, true, 0x00700000, 1024, 0x20, 0x85},
        {0x8F40, 0, true, 0xFF900000, 1024, 0x20, 0x85}, // bits 12-15 leave the speed
        {0x00C0, 0, true, 0xFF900000, 64, 0, 0},
        {0x0005, 0, false, 0, 0, 0x20, 0x85},
    };
    // A progress of 255 reads byte 7 of the first table, which agrees with 255 / 32, and word 15
    // of the second, which agrees with 255 / 16.
    put32(kGameProgress, 255);
    put8(0x060ECCC8 + 7, 0x21);
    put16(0x060ECD10 + 2 * 15, 300);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.spawn_word);
        put32(kSlot + 0x34, 0x00100000);
        put32(kEnemiesAppeared, 4);
        u32 seed = 0x55AA1234;
        // The seed is known, so the test can replay the two draws with next_random() and compare
        // their low bits.
        put32(kRandomSeed, seed);
        queued_results().clear();
        queue(kDirection, {0xF0, 0x20}); // a negative byte for the target, then the heading
        set_up_frame(k.spawn_word, k.y);
        EXPECT_EQ(get8(kSlot), 0xE0u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get32(kEnemiesAppeared), 5u);
        EXPECT_EQ(get8(kSlot + 0x90), k.credit);
        EXPECT_EQ(get8(kSlot + 0x91), k.mask);
        EXPECT_EQ(get8(kSlot + 0x97), 0x21u);
        EXPECT_EQ(get16(kSlot + 0x92), 300u);
        EXPECT_EQ(get16(kSlot + 0x74), u32(k.spawn_word & 0xFF));
        EXPECT_EQ(calls_to(kRandom).size(), 2u);
        // The order of the draws matters: the first sets the wreck's count at +0x7E, from 32 to
        // 47, the second the fire timer, from 32 to 63 when crossing and from 0 to 31 otherwise.
        const u32 first = next_random(seed), second = next_random(seed);
        EXPECT_EQ(get16(kSlot + 0x7E), (first & 15) + 32);
        if (k.crossing) {
            // The target lies at x 0, so the difference from 0x00100000 is 0xFFF00000.
            EXPECT_EQ(calls_to(kDirection)[0].r4, 0xFFF00000u);
            EXPECT_EQ(calls_to(kDirection)[0].r5, k.target_y - k.y);
            // The byte 0xF0 is taken as signed and moved up eight bits, which gives 0xFFFFF000.
            // The last two fields are copied from the call itself, so they always match and are
            // not checked. Other comparisons below do the same.
            EXPECT_EQ(calls_to(kVelocityFromAngle).at(0),
                      (Call{kVelocityFromAngle, kSlot + 0x40, 0xFFFFF000, k.speed,
                            calls_to(kVelocityFromAngle)[0].r7, calls_to(kVelocityFromAngle)[0].stacked}));
            EXPECT_EQ(get16(kSlot + 0x5E), 0x2000u); // the velocity's direction, not the target's
            EXPECT_EQ(get16(kSlot + 0x58), k.speed);
            EXPECT_EQ(get8(kSlot + 0x96), (second & 31) + 32);
            EXPECT_TRUE(calls_to(kDescriptor).empty());
        } else {
            EXPECT_EQ(calls_to(kDescriptor).at(0).r5, 0x0603EB48u);
            EXPECT_EQ(get8(kSlot + 0x96), second & 31);
        }
        const u16 heading = u16(get16(kSlot + 0x5E));
        EXPECT_EQ(get16(kSlot + 0x72), heading);
        for (u32 r = 0; r < 3; r++) {
            EXPECT_EQ(get16(record_at(r) + 76), heading);
            // Half a turn from the heading, wrapped to 16 bits: 0x2000 gives 0xA000.
            EXPECT_EQ(get16(record_at(r) + 78), u16(heading + 0x8000));
            EXPECT_EQ(get16(record_at(r) + 82), 0x180u);
        }
        EXPECT_EQ(get16(record_at(2) + 4), 51u);
        EXPECT_EQ(get16(record_at(1) + 72), u32(get16(kSlot + 0x58)));
        EXPECT_EQ(get16(record_at(2) + 72), 0u);
        for (u32 r = 3; r < 7; r++) {
            EXPECT_EQ(get32(record_at(r) + 60), (2 * (r - 3) + 1) << 16);
            EXPECT_EQ(get32(record_at(r) + 64), (2 * (r - 3) + 2) << 16);
        }
        EXPECT_EQ(calls_to(kPartSetUp).size(), 4u);
        EXPECT_EQ(calls_to(kPartSetUp)[0],
                  (Call{kPartSetUp, record_at(3), 0xC0, 2, calls_to(kPartSetUp)[0].r7,
                        calls_to(kPartSetUp)[0].stacked}));
        // Memory lasts from case to case, so these words are cleared to keep an old speed from
        // passing for a new one.
        put16(record_at(1) + 72, 0);
        put16(record_at(2) + 72, 0);
    }
}

TEST_F(CraftTest, the_fire_step_needs_every_test_to_pass) {
    // The timer afterwards shows the order of the tests. When held or too deep the craft does not
    // count, so 1 stays 1. When the line, window or height test fails, the timer has already run
    // out and stays at 0, so the next frame can try again. Only a shot reloads it.
    struct Case {
        const char* what;
        u16 spawn_word;
        u32 z, y;
        u8 timer;
        u16 body, aim;
        u32 window;
        bool fires;
        u8 timer_after;
    } const cases[] = {
        {"all pass", 0, 0x1FFFF, 0xFFE20000, 1, 0x1000, 0x1000, 1, true, 9},
        {"held", 0x4000, 0x1FFFF, 0xFFE20000, 1, 0x1000, 0x1000, 1, false, 1},
        {"too deep", 0, 0xFFFE0000, 0xFFE20000, 1, 0x1000, 0x1000, 1, false, 1},
        {"timer runs", 0, 0, 0xFFE20000, 2, 0x1000, 0x1000, 1, false, 1},
        {"timer out", 0, 0, 0xFFE20000, 0, 0x1000, 0x1000, 1, true, 9},
        {"off line", 0, 0, 0xFFE20000, 0, 0x1000, 0x3300, 1, false, 0}, // turned to 0x1200: 0x2100 off
        {"no unwrap", 0, 0, 0xFFE20000, 0, 0x8400, 0x7C00, 1, false, 0},
        {"window", 0, 0, 0xFFE20000, 0, 0x1000, 0x1000, 0, false, 0},
        {"too low", 0, 0, 0xFFE20001, 0, 0x1000, 0x1000, 1, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ready_to_fire();
        put16(kSlot + 0x70, k.spawn_word);
        put32(kSlot + 0x3C, k.z);
        put32(kSlot + 0x38, k.y);
        put8(kSlot + 0x96, k.timer);
        put16(kSlot + 0x5C, k.body);
        queued_results().clear();
        queue(kAimAngle, {k.aim});
        queue(kFireWindow, {k.window});
        frame();
        EXPECT_EQ(calls_to(kFire).size(), k.fires ? 1u : 0u);
        EXPECT_EQ(get8(kSlot + 0x96), k.timer_after);
        if (k.fires) {
            const Call fire = calls_to(kFire)[0];
            // The circle has 32 sectors of 0x800, and the added 0x400 rounds to the nearest. Angle
            // 0x1000 gives 0x9400 >> 11 = 18, so the pattern is 28 and the shot's angle 0x9000 -
            // 0x8000 = 0x1000.
            const u32 sector = ((get16(kSlot + 0x5C) + 0x8400) & 0xFFFF) >> 11;
            EXPECT_EQ(get16(kSlot + 0x14), 10 + sector);
            EXPECT_EQ(fire.r6, (sector << 11) - 0x8000);
            EXPECT_EQ(fire.r7, 0x100u);
            EXPECT_EQ(fire.stacked, 64u);
        }
    }
    // the turn toward 0x7C00 from 0x8400 goes the short way, through half a turn
    EXPECT_EQ(get16(kSlot + 0x5C), 0x1000u);
}

TEST_F(CraftTest, the_turn_hold_freezes_the_angle_but_not_the_pattern) {
    ready_to_fire();
    // A hold above zero skips the turn, but the pattern is still chosen from the angle as it
    // stands: 0x8400 >> 11 = 16, and 10 + 16 = 26.
    put16(kSlot + 0x5A, 1);
    put16(kSlot + 0x5C, 0x0000); // sector 16
    queued_results().clear();
    queue(kAimAngle, {0x4000});
    frame();
    EXPECT_TRUE(calls_to(kTurn).empty());
    EXPECT_EQ(get16(kSlot + 0x5C), 0u);
    EXPECT_EQ(get16(kSlot + 0x14), 26u);
    put16(kSlot + 0x5A, 0);
    put16(kSlot + 0x5C, 0x8400);
    queue(kAimAngle, {0x7C00});
    frame();
    // One turn step is 0x200 and goes the short way, down from 0x8400 towards 0x7C00.
    EXPECT_EQ(get16(kSlot + 0x5C), 0x8200u);
}

TEST_F(CraftTest, movement_and_drawing_by_motion_state) {
    struct Case {
        u16 motion;
        bool moved;
    } const cases[] = {{0x0000, true}, {0x0080, false}, {0x1080, false}, {0x0081, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.motion);
        ready_to_fire();
        // Bit 14 holds the fire, so no shot adds its calls to the list.
        put16(kSlot + 0x70, 0x4000);
        put16(kSlot + 0x74, k.motion);
        frame();
        // The records are placed and queued in each case. A stopped craft only loses the move and
        // the step of its parts.
        std::vector<u32> expected{kMotion};
        if (k.moved) expected.push_back(kMoveXY);
        for (int i = 0; i < 3; i++)
            expected.push_back(kPlaceRecord);
        if (k.moved) expected.push_back(kPartsStep);
        for (int i = 0; i < 3; i++)
            expected.push_back(kQueue);
        expected.insert(expected.end(), {kBodyQueue, kDepthFlags});
        std::vector<u32> got;
        bool from_motion = false;
        for (u32 a : order()) {
            // Hit and aim calls come before the motion call and are left out here. The out-of-view
            // call is skipped too, as the test of the tail covers it.
            from_motion = from_motion || a == kMotion;
            if (from_motion && a != kOutOfView) got.push_back(a);
        }
        EXPECT_EQ(got, expected);
        EXPECT_EQ(calls_to(kQueue)[2].r4, record_at(2));
        EXPECT_EQ(calls_to(kDepthFlags)[0], (Call{kDepthFlags, kSlot, 0, 3, calls_to(kDepthFlags)[0].r7,
                                                  calls_to(kDepthFlags)[0].stacked}));
    }
}

TEST_F(CraftTest, the_kill_scores_spawns_and_ends_the_frame) {
    ready_to_fire();
    // A result of 0xFFFFFFFF from the hit test means the craft is destroyed.
    queue(kHits, {0xFFFFFFFF});
    // The returned slot is the new object, which takes over the craft's words at +0x66 and +0xA0.
    queue(kDestroyGroup, {kParentSlot});
    put32(kSlot + 0xA0, 0x060C1BB4);
    put16(kSlot + 0x66, 0x2100);
    put16(kSlot + 0x18, 0x0777);
    frame();
    // Nothing follows the new object: in the frame of the kill the craft is neither moved nor
    // drawn.
    EXPECT_EQ(order(), (std::vector<u32>{kHits, kGroup, kScore, kDestroyGroup}));
    EXPECT_EQ(calls_to(kHits)[0].r5, 0x060ECC80u);
    EXPECT_EQ(calls_to(kScore)[0].r5, 3000u);
    // The second argument points into the function's own stack frame, which begins 100 bytes below
    // kStack.
    EXPECT_EQ(calls_to(kDestroyGroup)[0], (Call{kDestroyGroup, kSlot + 0x10, kStack - 100 + 28, 0x140, 64,
                                                calls_to(kDestroyGroup)[0].stacked}));
    EXPECT_EQ(get16(kParentSlot + 0x18), 0x2100u);
    EXPECT_EQ(get16(kParentSlot + 0x66), 0x2100u);
    EXPECT_EQ(get32(kParentSlot + 0xA0), 0x060C1BB4u);
    EXPECT_EQ(get16(kSlot + 0x14), 51u);
    // The craft takes its +0x66 as well, replacing the 0x0777 set above.
    EXPECT_EQ(get16(kSlot + 0x18), 0x2100u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
}

TEST_F(CraftTest, the_wreck_throws_effects_every_eighth_count_then_hands_over) {
    put8(kSlot, 0xE0);
    put8(kSlot + 2, 2);
    put16(kSlot + 0x74, 0);
    put32(kGameProgress, 0x20);
    // Progress 0x20 picks word 2 of this table, which agrees with 0x20 / 16, hence the offset of 4
    // bytes.
    put16(0x060ECD30 + 4, 44);
    put16(kSlot + 0x7E, 33);
    put16(kSlot + 0x5E, 0x1234);
    // Each of the sixteen entries differs, so the address handed over tells which one was drawn.
    for (u32 i = 0; i < 16; i++)
        put32(0x060755E0 + 4 * i, 0x06030000 + i);
    frame();
    EXPECT_EQ(get16(kSlot + 0x92), 44u);
    EXPECT_EQ(get8(kSlot + 2), 3u);
    // The first wreck frame takes no hits and draws no body, and it moves the phase on to 3.
    EXPECT_TRUE(calls_to(kHits).empty());
    EXPECT_EQ(calls_to(kProject).size(), 1u);
    EXPECT_TRUE(calls_to(kBodyQueue).empty());

    std::vector<u32> effect_counts;
    int frames = 0;
    // Only one result is queued, so only the first effect object is a known slot whose speed can
    // be checked.
    queue(kEffect, {kParentSlot});
    // The limit of 60 ends the loop if the hand-over never comes, and the frame count below then
    // fails.
    while (calls_to(kHandOver).empty() && frames < 60) {
        // Read before the frame runs, so the listed numbers are the counts each frame began with.
        const u32 count = get16(kSlot + 0x7E);
        frame();
        frames++;
        if (!calls_to(kEffect).empty()) effect_counts.push_back(count);
    }
    EXPECT_EQ(frames, 33);
    EXPECT_EQ(effect_counts, (std::vector<u32>{32, 24, 16, 8}));
    EXPECT_EQ(get16(kParentSlot + 0x58), 0x100u); // the first effect object's speed
    // the last frame: successor set-up, count, the handler's draw
    u32 seed = get32(kRandomSeed);
    EXPECT_EQ(order(), (std::vector<u32>{kSuccessor, kRandom, kHandOver}));
    EXPECT_EQ(calls_to(kSuccessor)[0], (Call{kSuccessor, kSlot, 0x060ECE9C, 0xFF, calls_to(kSuccessor)[0].r7,
                                             calls_to(kSuccessor)[0].stacked}));
    EXPECT_EQ(calls_to(kHandOver)[0].r4, 0x06030000 + (seed & 15));
    EXPECT_EQ(calls_to(kHandOver)[0].r5, kSlot);
    EXPECT_EQ(get32(kEnemiesDestroyed), 1u);
}

TEST_F(CraftTest, a_second_kill_scores_8000_and_hands_over_at_once) {
    put8(kSlot, 0xE0);
    put8(kSlot + 2, 3);
    // Twenty counts are left, so the hand-over in this frame comes from the hit and not from the
    // count running out.
    put16(kSlot + 0x7E, 20);
    put16(kSlot + 0x5E, 0x1234);
    queue(kHits, {0xFFFFFFFF});
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kHits, kScore, kSuccessor, kRandom, kHandOver}));
    EXPECT_EQ(calls_to(kScore)[0].r5, 8000u);
    // The hand-over is only recorded, so the slot is still in phase 3 and can run another frame.
    // The count of 16 is a multiple of eight and throws an effect.
    put16(kSlot + 0x7E, 16);
    queued_results().clear();
    frame();
    // The last value fits the heading turned by half: 0x1234 becomes 0x9234, loses its low byte,
    // and is extended by sign to 0xFFFF9200.
    const Call effect = calls_to(kEffect).at(0);
    EXPECT_EQ(effect, (Call{kEffect, 0x0602B954, get32(kSlot + 0x34), get32(kSlot + 0x38),
                            get32(kSlot + 0x3C), 0xFFFF9200}));
}

TEST_F(CraftTest, the_tail_clears_bit_13_above_its_depth_and_removes_out_of_view) {
    // The depth is compared as signed: 0xFF000001 is just above the limit and clears the bit,
    // 0xFF000000 does not. Removal needs a motion word of at least 0x100, also signed, and
    // 0xFFFFFFFF from the out-of-view test.
    struct Case {
        u32 z;
        u16 motion;
        u32 out;
        bool cleared, removed;
    } const cases[] = {
        {0xFF000001, 0x0100, 0xFFFFFFFF, true, true},
        {0xFF000000, 0x0100, 0, false, false},
        {0xFF000001, 0x00FF, 0xFFFFFFFF, true, false}, // below 0x100: never removed
        {0, 0x8000, 0xFFFFFFFF, true, false},          // negative as a word
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.z);
        ready_to_fire();
        put16(kSlot + 0x70, 0x4000);
        put16(kSlot + 0x74, k.motion);
        put32(kSlot + 0x3C, k.z);
        put16(kSlot + 0x18, 0xE000);
        put16(kSlot + 0x66, 0x2001);
        for (u32 r = 0; r < 3; r++) {
            put16(record_at(r) + 8, 0x2002);
            put16(record_at(r) + 86, 0x3000);
        }
        queue(kOutOfView, {k.out});
        frame();
        // Bit 13 is 0x2000. The other bits set around it, as in 0xE000 and 0x3000, show that
        // nothing else is cleared.
        EXPECT_EQ(get16(kSlot + 0x18), k.cleared ? 0xC000u : 0xE000u);
        EXPECT_EQ(get16(kSlot + 0x66), k.cleared ? 0x0001u : 0x2001u);
        EXPECT_EQ(get16(record_at(2) + 8), k.cleared ? 0x0002u : 0x2002u);
        EXPECT_EQ(get16(record_at(2) + 86), k.cleared ? 0x1000u : 0x3000u);
        EXPECT_EQ(calls_to(kRelease).size(), k.removed ? 1u : 0u);
        EXPECT_EQ(get8(kSlot), k.removed ? 0u : 0xE0u);
    }
}

// With phase 4 no routine is called and the phase stays. The one visible effect is the long at
// 0x060EA69C copied to offset 44 of the stack frame.
TEST_F(CraftTest, a_phase_past_three_only_fills_the_frame) {
    put8(kSlot, 0xE0);
    put8(kSlot + 2, 4);
    put32(0x060EA69C, 0xCAFEF00D);
    frame();
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(kSlot + 2), 4u);
    EXPECT_EQ(get32(kStack - 100 + 44), 0xCAFEF00Du);
}

} // namespace
} // namespace arcade_1_test

namespace arcade_1_test {
namespace {

// Outside combat: one tick a call, one for the part-record loop's way back.
TEST_F(CraftTest, outside_combat_the_set_up_ticks_once_a_call_and_loop_back) {
    ctx.poll_budget = kBudget;
    set_up_frame(0x0040, 0);
    // This is the count for the crossing path, which spawn word 0x0040 selects. A call added to or
    // dropped from the set-up changes both this number and the ticks, as 24 + 1 = 25.
    EXPECT_EQ(log().size(), 24u);
    EXPECT_EQ(ticks(), 25);
}

} // namespace
} // namespace arcade_1_test
