// The turret riding on a linked entry: its set-up and parent choice, the gun's
// patterns, the first form's burst timing and aim gate, its removal and
// destruction, and the second form's fire, timer and end.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

// Routines that the turret calls. The fixture records calls to these addresses instead of running
// the real code, so the tests can check their order and arguments and choose what they return.
enum : u32 {
    kReserve = 0x06017716,
    kLink = 0x06015654,
    kPlace = 0x060156F8,
    kFollow = 0x060156D8,
    kRelease = 0x0601788A,
    kClear = 0x0604432E,
    kCopyDrawing = 0x060448FC,
    kProject = 0x0604EEA6,
    kGunToObject = 0x06044B90,
    kClamp = 0x0602AD80,
    kHit = 0x06027A2E,
    kAward = 0x0602A246,
    kShotPattern = 0x060464A8,
    kBurst = 0x06031F9E,
    kNearer = 0x06031CE8,
    kDirection = 0x060355B8,
    kTurn = 0x06031D96,
    kInRange = 0x06045E40,
    kShots = 0x060324A4,
    kScreen = 0x0600C1F4,
    kDraw = 0x0600E454,
    kOffScreen = 0x0604EC70,
    kSetUpAgain = 0x0604940C,
    kActivate = 0x06007EC8,
};
constexpr u32 kGun = 0x060A0000;
// Lowest address of the turret routine's stack frame, 108 bytes below kStack. The tests find its
// locals at fixed offsets: the aiming data at + 0, and shot lists at + 12, + 28 and + 52.
constexpr u32 kFrameBase = kStack - 32 - 76;
constexpr u32 kFollowUps = 0x06079E14;

class RidingTurretTest : public StgSTest {
  protected:
    // The default results let a turret run normally: the reservation succeeds, the range test
    // passes with 1, and the screen test reports -1, not yet seen. Tests override single results
    // with returns().
    void SetUp() override {
        StgSTest::SetUp();
        record<kReserve>(1);
        record<kLink>();
        record<kPlace>();
        record<kFollow>();
        record<kRelease>();
        record<kClear>();
        record<kCopyDrawing>();
        record<kProject>();
        record<kGunToObject>();
        record<kClamp>(0x123);
        record<kHit>();
        record<kAward>();
        record<kShotPattern>();
        record<kBurst>();
        record<kNearer>();
        record<kDirection>();
        record<kTurn>();
        record<kInRange>(1);
        record<kShots>();
        record<kScreen>();
        record<kDraw>();
        record<kOffScreen>(u32(-1));
        record<kSetUpAgain>();
        record<kActivate>();
        put32(kRandomSeed, 77);
        put32(kSlot + 0xBC, kGun);
        // Number of shots in a burst while progress is 0; the word is chosen by progress >> 5.
        put16(0x060EE168, 4);
    }
    // The byte at + 2 selects what the routine does: 0 sets up, 1 is the first form, 2 the pause
    // and 3 the second form.
    void phase(u8 p) { put_bytes(kSlot + 2, {p}); }
    // One frame; true when a shot list was fired.
    bool frame() {
        // Compares the number of logged shots before and after, so the log need not be empty when
        // a frame starts.
        const size_t before = calls_to(kShots).size();
        run(p_stg_s::f_060E5BB0);
        return calls_to(kShots).size() > before;
    }
    // Returns the frames that fired, numbered from 0 at the first frame run here.
    std::vector<int> shot_frames(int frames) {
        std::vector<int> out;
        for (int i = 0; i < frames; i++)
            if (frame()) out.push_back(i);
        return out;
    }
};

TEST_F(RidingTurretTest, set_up_links_to_the_parent_the_selector_names) {
    struct Case {
        // Only the low four bits count, so 0x13 acts as 3. Values from 6 to 15 are tried at both
        // ends and give the same parent id as 0.
        u16 selector;
        u32 id;
    } const cases[] = {{0, 4}, {1, 8}, {2, 16}, {3, 32}, {4, 1}, {5, 2}, {6, 4}, {15, 4}, {0x13, 32}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.selector);
        log().clear();
        // A successful set-up moves the slot on to phase 1, so the phase is put back for every
        // case.
        phase(0);
        put16(kSlot + 0x70, k.selector);
        run(p_stg_s::f_060E5BB0);
        ASSERT_EQ(calls_to(kLink).size(), 1u);
        EXPECT_EQ(calls_to(kLink)[0].r5, k.id);
    }
}

TEST_F(RidingTurretTest, set_up_writes_the_first_form_and_counts_the_enemy) {
    phase(0);
    put16(kSlot + 0x5E, 0x50);
    put32(0x06090120, 0x50); // progress: >> 5 = 2, >> 4 = 5
    // Progress 0x50 picks byte 2 here for the firing interval, and word 5 of the next table, 10
    // bytes in. Both entries hold values that show up in the slot below.
    put_bytes(0x060F00B0 + 2, {9});
    put16(0x060F0120 + 10, 33);
    put32(0x060D3DBC, 4);
    run(p_stg_s::f_060E5BB0);
    // Replays the generator from the seed given in SetUp, to predict the two starting delays.
    u32 seed = 77;
    const u32 r1 = next_random(seed), r2 = next_random(seed);
    EXPECT_EQ(addresses(), (std::vector<u32>{kReserve, kLink, kPlace, kClear, kCopyDrawing, kProject,
                                             kGunToObject, kClamp}));
    EXPECT_EQ(ticks(), 10); // the eight calls and two draws, one tick each outside combat
    const Call copy = calls_to(kCopyDrawing)[0];
    EXPECT_EQ(copy.r4, kSlot);
    EXPECT_EQ(copy.r5, 0u);
    EXPECT_EQ(copy.r6, 0x060F0314u);
    EXPECT_EQ(calls_to(kProject)[0].r4, kSlot + 16);
    const Call clamp = calls_to(kClamp)[0];
    EXPECT_EQ(clamp.r4, 0x50u);
    EXPECT_EQ(clamp.r5, 0x100u);
    EXPECT_EQ(clamp.r6, 0x400u);
    // This is the clamp recorder's result and not the progress value, which proves that the turn
    // rate is taken from what the call returns.
    EXPECT_EQ(get16(kSlot + 0x72), 0x123u);
    EXPECT_EQ(get8(kSlot), 0xC9u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot + 0x10), 20u);
    EXPECT_EQ(get16(kSlot + 0x14), 1u);
    EXPECT_EQ(get16(kSlot + 0x16), 0x80u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x300u);
    EXPECT_EQ(get16(kSlot + 0x66), 0x300u);
    EXPECT_EQ(get32(kSlot + 0x6C), 0x060F0310u);
    EXPECT_EQ(get16(kSlot + 0x8E), 1u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(get8(kSlot + 0x91), 66u);
    EXPECT_EQ(get16(kSlot + 0x92), 33u);
    EXPECT_EQ(get8(kSlot + 0x97), 9u);
    EXPECT_EQ(get8(kSlot + 0x96), r1 & 31);
    EXPECT_EQ(get16(kSlot + 0x7E), r2 & 31);
    EXPECT_EQ(get8(kSlot + 0x98), 1u);
    EXPECT_EQ(get16(kGun + 78), 0x8000u);
    EXPECT_EQ(get32(0x060D3DBC), 5u);
}

TEST_F(RidingTurretTest, set_up_failures_free_the_slot) {
    struct Case {
        // A reservation of 0 fails before linking is tried; a link result of -1 fails after it. In
        // both cases the kind byte 0x55 must become 0 and the enemy count must stay at 0.
        u32 reserved, linked;
        std::vector<u32> calls;
    } const cases[] = {{0, 0, {kReserve}}, {1, u32(-1), {kReserve, kLink}}};
    for (const Case& k : cases) {
        log().clear();
        put_bytes(kSlot, {0x55, 0, 0});
        returns(kReserve, k.reserved);
        returns(kLink, k.linked);
        run(p_stg_s::f_060E5BB0);
        EXPECT_EQ(addresses(), k.calls); // the reserved record is not released
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get8(kSlot + 2), 0u);
        EXPECT_EQ(get32(0x060D3DBC), 0u);
    }
}

TEST_F(RidingTurretTest, gun_pattern_and_firing_direction_by_angle) {
    struct Case {
        u16 angle;
        // The direction is (pattern - 1) * 0x800, so pattern 32 gives 0xF800. Negative angles are
        // cut toward zero, which makes pattern 1 wider than its neighbours: it runs from 0xF500 to
        // 0x03FF, while pattern 2 covers 0x0400 to 0x0BFF.
        u32 pattern, direction;
    } const cases[] = {
        {0x0000, 1, 0},       {0x03FF, 1, 0},       {0x0400, 2, 0x0800},  {0x0BFF, 2, 0x0800},
        {0x0C00, 3, 0x1000},  {0xFC00, 1, 0},       {0xF500, 1, 0},       {0xF4FF, 32, 0xF800},
        {0xED00, 32, 0xF800}, {0xECFF, 31, 0xF000}, {0x7C00, 17, 0x8000}, {0x7FFF, 17, 0x8000},
        {0x8000, 18, 0x8800},
    };
    phase(1);
    put16(kSlot + 0x7E, 5); // no shot
    for (const Case& k : cases) {
        SCOPED_TRACE(k.angle);
        log().clear();
        // The gun takes its angle from the turning routine's result, so setting that result puts
        // the gun at the angle under test.
        returns(kTurn, k.angle);
        run(p_stg_s::f_060E5BB0);
        EXPECT_EQ(get16(kGun + 78), k.angle);
        EXPECT_EQ(get16(kGun + 4), k.pattern);
        EXPECT_EQ(get16(kSlot + 0x5E), k.direction);
    }
}

TEST_F(RidingTurretTest, first_form_aims_at_the_nearer_player_and_turns_the_gun) {
    phase(1);
    put16(kSlot + 0x72, 0x180);
    put16(kGun + 78, 0x1234);
    put32(kGun + 36, fx(10));
    put32(kGun + 40, fx(20));
    put32(0x060C5558, fx(50));
    put32(0x060C555C, fx(5));
    put32(kSlot + 0x3C, fx(100));
    // A result of 1 selects the player whose position is at 0x060C5558; its address must then
    // appear in the frame at + 4.
    returns(kNearer, 1);
    returns(kDirection, 0x1FF80); // the low word -0x80
    returns(kTurn, 0x1000);
    put16(kSlot + 0x7E, 5);
    run(p_stg_s::f_060E5BB0);
    EXPECT_EQ(addresses(),
              (std::vector<u32>{kHit, kFollow, kGunToObject, kNearer, kDirection, kTurn, kScreen, kDraw}));
    EXPECT_EQ(calls_to(kHit)[0].r5, 0x060F0098u);
    EXPECT_EQ(calls_to(kNearer)[0].r4, kGun);
    EXPECT_EQ(get32(kFrameBase), kGun);
    EXPECT_EQ(get32(kFrameBase + 4), 0x060C5558u);
    EXPECT_EQ(get8(kFrameBase + 8), 1u);
    const Call d = calls_to(kDirection)[0];
    // The x distance is 50 - 10 less a further 2, and the y distance is 5 - 20.
    EXPECT_EQ(d.r4, fx(38));
    EXPECT_EQ(d.r5, fx(-15));
    const Call turn = calls_to(kTurn)[0];
    EXPECT_EQ(turn.r4, 0x1234u);
    EXPECT_EQ(turn.r5, 0xFFFF8000u); // the direction's low word, sign-extended, << 8
    EXPECT_EQ(turn.r6, 0x180u);
    EXPECT_EQ(turn.extra, kGun + 78); // the angle's address kept below the frame
    EXPECT_EQ(calls_to(kScreen)[0].r4, kSlot + 16);
    EXPECT_EQ(calls_to(kDraw)[0].r4, kGun);
    // The gun is drawn at a depth 4 less than the turret's own 100.
    EXPECT_EQ(calls_to(kDraw)[0].r5, fx(96));
    EXPECT_EQ(get16(kSlot + 0x7E), 4u);

    log().clear();
    put16(kSlot + 0x5A, 1); // the gun lock keeps the angle
    run(p_stg_s::f_060E5BB0);
    EXPECT_TRUE(calls_to(kTurn).empty());
    EXPECT_EQ(get16(kGun + 78), 0x1000u);
}

TEST_F(RidingTurretTest, first_form_bursts_are_paced_by_the_interval_and_the_pause) {
    phase(1);
    put_bytes(kSlot + 0x97, {2});
    const std::vector<int> frames = shot_frames(75);
    // An interval of 2 puts shots three frames apart, since the countdown must pass 2, 1 and 0.
    // After the fourth shot the 60-frame pause comes first, and its last frame already starts the
    // interval again, so the gap is 60 + 3 - 1 = 62 frames, from 9 to 71.
    EXPECT_EQ(frames, (std::vector<int>{0, 3, 6, 9, 71, 74}));
    const Call shot = calls_to(kShots)[0];
    EXPECT_EQ(shot, (Call{kShots, kSlot, kFrameBase + 28, 0, 0x100, 64}));
}

TEST_F(RidingTurretTest, first_form_fire_gate) {
    // A shot needs all conditions at once: a signed screen y below 56, the gun less than 0x200
    // from its aim, and a range result of exactly 1. The aim is the direction times 0x100, so
    // direction 0x02 is 0x200 and an angle of 0x0001 is off by 0x1FF. The difference is not taken
    // round the circle: 0x7F00 and 0x8000 do not match.
    struct Case {
        const char* name;
        u16 screen_y;
        u16 angle;
        u32 direction;
        u32 in_range;
        bool shot;
    } const cases[] = {
        {"all met", 55, 0x0100, 0x02, 1, true},
        {"screen y 56", 56, 0x0100, 0x02, 1, false},
        {"negative screen y", 0xFF00, 0x0100, 0x02, 1, true},
        {"off by 0x1FF", 0, 0x0001, 0x02, 1, true},
        {"off by 0x200", 0, 0x0000, 0x02, 1, false},
        {"off by -0x200", 0, 0x0400, 0x02, 1, false},
        {"not wrapped across the half turn", 0, 0x7F00, 0x80, 1, false},
        {"too near", 0, 0x0100, 0x02, 0, false},
        {"range result 2", 0, 0x0100, 0x02, 2, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().clear();
        phase(1);
        put16(kSlot + 0x1E, k.screen_y);
        returns(kTurn, k.angle);
        returns(kDirection, k.direction);
        returns(kInRange, k.in_range);
        // Shots of earlier cases would otherwise add up, and a fourth would start the pause and
        // hold back the cases after it.
        put16(kSlot + 0x7C, 0);
        EXPECT_EQ(frame(), k.shot);
    }
}

TEST_F(RidingTurretTest, fourth_shot_ends_the_burst) {
    phase(1);
    put_bytes(kSlot + 0x97, {7});
    // Three shots of the burst are already counted, so the next one must end it.
    put16(kSlot + 0x7C, 3);
    put32(0x06090120, 0x20);
    // Progress 0x20 >> 5 is 1, which selects the second word here and the second long of the range
    // table below.
    put16(0x060EE168 + 2, 4);
    put32(0x060EE148 + 4, fx(30));
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_to(kInRange)[0].r5, fx(30));
    // Ending the burst resets the shot count, starts the 60-frame pause and reloads the interval
    // countdown from + 0x97.
    EXPECT_EQ(get16(kSlot + 0x7C), 0u);
    EXPECT_EQ(get16(kSlot + 0x7E), 60u);
    EXPECT_EQ(get8(kSlot + 0x96), 7u);
}

TEST_F(RidingTurretTest, first_form_below_256_is_removed_with_its_gun) {
    phase(1);
    put_bytes(kSlot, {0xC9});
    put16(kSlot + 0x7E, 5);
    // Exactly 256 in 16.16, the last value that is kept. One unit more, below, removes the turret.
    put32(kSlot + 0x38, 0x01000000);
    run(p_stg_s::f_060E5BB0);
    EXPECT_EQ(get8(kSlot), 0xC9u);
    log().clear();
    put32(kSlot + 0x38, 0x01000001);
    run(p_stg_s::f_060E5BB0);
    EXPECT_EQ(get8(kSlot), 0u);
    // Removal releases the gun once and leaves the frame early, so neither the screen position nor
    // the drawing is reached.
    EXPECT_EQ(calls_to(kRelease).size(), 1u);
    EXPECT_TRUE(calls_to(kScreen).empty());
    EXPECT_TRUE(calls_to(kDraw).empty());
}

TEST_F(RidingTurretTest, first_form_destroyed_spawns_the_burst_and_pauses) {
    constexpr u32 kSpawned = kSlot + 192;
    // Address returned by the spawning routine. With 0 nothing was spawned, so the two fields that
    // are otherwise filled in must not be written.
    struct Case {
        u32 spawned;
    } const cases[] = {{kSpawned}, {0}};
    for (const Case& k : cases) {
        log().clear();
        phase(1);
        put32(kSlot + 0xA0, 0x06012340);
        put16(kSpawned + 0x5E, 0x77);
        put32(kSpawned + 0xA0, 0);
        // Progress 0x40 >> 5 is 2, which picks the 12 below as the second form's interval; it also
        // becomes the starting countdown.
        put32(0x06090120, 0x40);
        put_bytes(0x060F00B8 + 2, {12});
        returns(kHit, u32(-1));
        returns(kBurst, k.spawned);
        run(p_stg_s::f_060E5BB0);
        // The score is awarded and the gun released before the burst is spawned. No drawing call
        // follows in this frame.
        EXPECT_EQ(addresses(), (std::vector<u32>{kHit, kAward, kRelease, kShotPattern, kBurst}));
        EXPECT_EQ(calls_to(kAward)[0].r5, 2000u);
        EXPECT_EQ(calls_to(kShotPattern)[0].r4, kSlot + 16);
        EXPECT_EQ(calls_to(kShotPattern)[0].r5, 3u);
        const Call b = calls_to(kBurst)[0];
        EXPECT_EQ(b.r4, kSlot + 16);
        EXPECT_EQ(b.r5, kFrameBase + 12);
        EXPECT_EQ(b.r6, 0x140u);
        EXPECT_EQ(b.r7, 64u);
        EXPECT_EQ(get16(kSpawned + 0x5E), k.spawned ? 0u : 0x77u);
        EXPECT_EQ(get32(kSpawned + 0xA0), k.spawned ? 0x06012340u : 0u);
        EXPECT_EQ(get8(kSlot + 0x97), 12u);
        EXPECT_EQ(get8(kSlot + 0x96), 12u);
        EXPECT_EQ(get8(kSlot + 2), 2u);
    }
}

TEST_F(RidingTurretTest, pause_then_second_form_with_its_own_fire) {
    phase(2);
    put_bytes(kSlot + 0x96, {0, 0});
    put16(kSlot + 0x70, 5);
    // Chosen so that the first frame stays in the pause and the second one enters the second form.
    put16(kSlot + 0x7A, 14);
    // Firing is already considered during the pause; refusing the range keeps a shot out of the
    // expected calls.
    returns(kInRange, 0);
    run(p_stg_s::f_060E5BB0);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kFollow, kInRange, kDraw}));
    // The gun is gone by now, so the turret's own drawing is passed here rather than the gun as in
    // the first form.
    EXPECT_EQ(calls_to(kDraw)[0].r4, kSlot + 16);
    run(p_stg_s::f_060E5BB0);
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(get16(kSlot + 0x7A), 90u);
    // The selector's 5 is dropped because this field now holds the second form's state: 0 until
    // seen, 17 afterwards.
    EXPECT_EQ(get16(kSlot + 0x70), 0u);
    EXPECT_EQ(get16(kSlot + 0x92), 7u);
}

TEST_F(RidingTurretTest, second_form_shots_are_interval_frames_apart_in_random_directions) {
    struct Case {
        u8 interval;
        // The first shot comes on frame interval - 1 and the next ones interval frames apart. This
        // countdown differs from the first form's, where an interval of 2 spaces shots three
        // frames apart. An interval of 0 fires on every frame, as 1 would.
        std::vector<int> frames;
    } const cases[] = {{0, {0, 1, 2, 3, 4, 5}}, {2, {1, 3, 5}}, {3, {2, 5}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.interval));
        log().clear();
        phase(3);
        put16(kSlot + 0x70, 0);
        put_bytes(kSlot + 0x96, {k.interval, k.interval});
        put32(kRandomSeed, 5);
        EXPECT_EQ(shot_frames(6), k.frames);
        u32 seed = 5;
        for (const Call& c : calls_to(kShots)) {
            EXPECT_EQ(c.r5, kFrameBase + 52);
            // Each shot takes one draw for its direction and clears the low byte, leaving 256
            // possible values in the low half.
            EXPECT_EQ(c.r6, next_random(seed) & 0xFFFFFF00);
            EXPECT_EQ(c.r7, 0x100u);
            EXPECT_EQ(c.extra, 64u);
        }
    }
}

TEST_F(RidingTurretTest, second_form_ends_ninety_frames_after_it_is_first_seen) {
    phase(3);
    put16(kSlot + 0x7A, 90);
    put_bytes(kSlot + 0x96, {50, 50});
    put32(kFollowUps, 0x06020000);
    // The eight entries differ by their index, so the address passed on shows which one the draw
    // picked.
    for (u32 i = 1; i < 8; i++)
        put32(kFollowUps + 4 * i, 0x06020000 + i);
    run(p_stg_s::f_060E5BB0); // off screen: the timer waits
    EXPECT_EQ(get16(kSlot + 0x70), 0u);
    EXPECT_EQ(get16(kSlot + 0x7A), 90u);
    returns(kOffScreen, 0);
    run(p_stg_s::f_060E5BB0);
    // State 17 means the turret has been seen. The frame that sets it does not count down, so the
    // timer is still 90.
    EXPECT_EQ(get16(kSlot + 0x70), 17u);
    EXPECT_EQ(get16(kSlot + 0x7A), 90u);
    // Going off screen again must not stop the timer once it runs: 89 frames bring it from 90 to
    // 1, and the next one ends the form.
    returns(kOffScreen, u32(-1));
    for (int i = 0; i < 89; i++)
        run(p_stg_s::f_060E5BB0);
    EXPECT_EQ(get16(kSlot + 0x7A), 1u);
    EXPECT_TRUE(calls_to(kActivate).empty());
    log().clear();
    // Read just before the last frame, because shots fired during the wait also draw from the
    // generator.
    const u32 seed = get32(kRandomSeed);
    run(p_stg_s::f_060E5BB0);
    u32 s = seed;
    const u32 r = next_random(s);
    EXPECT_EQ(addresses(), (std::vector<u32>{kHit, kSetUpAgain, kActivate}));
    const Call again = calls_to(kSetUpAgain)[0];
    EXPECT_EQ(again.r4, kSlot);
    EXPECT_EQ(again.r5, 0x060F1438u);
    EXPECT_EQ(again.r6, 0u);
    EXPECT_EQ(calls_to(kActivate)[0].r4, 0x06020000 + (r & 7));
    EXPECT_EQ(calls_to(kActivate)[0].r5, kSlot);
    // This is another counter than the one raised at set-up, which is at 0x060D3DBC.
    EXPECT_EQ(get32(0x060D3DC0), 1u);
}

TEST_F(RidingTurretTest, second_form_destroyed_scores_and_ends) {
    phase(3);
    put16(kSlot + 0x70, 17);
    put16(kSlot + 0x7A, 40);
    returns(kHit, u32(-1));
    run(p_stg_s::f_060E5BB0);
    EXPECT_EQ(addresses(), (std::vector<u32>{kHit, kAward, kSetUpAgain, kActivate}));
    // Ten times the award of the first form. Apart from the award, the ending makes the same calls
    // as when the timer runs out, here with 40 frames left.
    EXPECT_EQ(calls_to(kAward)[0].r5, 20000u);
    EXPECT_EQ(get16(kSlot + 0x7A), 40u);
    EXPECT_EQ(get32(0x060D3DC0), 1u);
}

TEST_F(RidingTurretTest, second_form_seen_and_below_256_is_removed) {
    struct Case {
        // The same position removes the turret only once it has been seen: state 17 frees the
        // slot, while state 0 keeps its kind 0xC9 and releases nothing.
        u16 state;
        u8 kind_after;
    } const cases[] = {{17, 0}, {0, 0xC9}};
    for (const Case& k : cases) {
        log().clear();
        put_bytes(kSlot, {0xC9, 0, 3});
        put16(kSlot + 0x70, k.state);
        put16(kSlot + 0x7A, 40);
        put32(kSlot + 0x38, 0x01000001);
        run(p_stg_s::f_060E5BB0);
        EXPECT_EQ(get8(kSlot), k.kind_after);
        EXPECT_EQ(calls_to(kRelease).size(), k.kind_after ? 0u : 1u);
    }
}

TEST_F(RidingTurretTest, other_phases_only_copy_the_tables) {
    put32(0x060EE108, 0x11223344);
    put32(0x060EE138 + 12, 0x55667788);
    put_bytes(kSlot, {0xC9, 0, 4});
    run(p_stg_s::f_060E5BB0);
    EXPECT_TRUE(log().empty());
    // The shot tables are copied into the frame before the phase is looked at. The list at + 28 is
    // the one the first form fires from; the one at + 12 goes to the burst, and its fourth long
    // lands at + 24.
    EXPECT_EQ(get32(kFrameBase + 28), 0x11223344u);
    EXPECT_EQ(get32(kFrameBase + 24), 0x55667788u);
    EXPECT_EQ(get8(kSlot + 2), 4u);
}

} // namespace
} // namespace stg_s_test
