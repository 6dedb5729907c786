// The ship weapon's projectiles: the paired shot and the homing missile
// with its target keeper.
#include "tests/recompiled/saturn/mnk/player_ship/ship_fixture.h"

namespace {
using namespace ship_test;
namespace se = ship_entry;

// Slot 60 holds the projectile under test and slot 230 the enemy it may aim at, both in the same
// object table.
constexpr u32 kAt = 0x0607DEF8 + 60 * 192;
constexpr u32 kEnemy = 0x0607DEF8 + 230 * 192;

// A signed remainder with the dividend in r1 and the divisor in r0; the result takes the
// dividend's sign, and a zero divisor gives 0.
void remainder(SH2Context& ctx) {
    const i32 a = i32(ctx.r[1]), b = i32(ctx.r[0]);
    ctx.r[0] = b == 0 ? 0 : u32(a % b);
}
void absolute(SH2Context& ctx) {
    ctx.r[0] = i32(ctx.r[4]) < 0 ? 0 - ctx.r[4] : ctx.r[4];
}

// Runs the paired shot frame by frame: set-up in phase 0, the change of pattern in phase 1, flight
// in phase 2, and then an end animation whose phase depends on the selector in kWord72.
class Shot : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        record<se::kIntToDouble, se::kDoubleMultiply, se::kDoubleToInt, se::kFixedMultiply,
               se::kVelocityFromDirection, se::kScenery, se::kAnimStart, se::kMove2, se::kPlayAreaTest,
               se::kHitBox, se::kAnimStep>();
        effect(se::kIntToDouble, fake::int_to_double);
        effect(se::kDoubleMultiply, fake::double_multiply);
        effect(se::kDoubleToInt, fake::double_to_int);
        effect(se::kFixedMultiply, fake::fixed_multiply);
        effect(se::kMove2, fake::move2);
        put_bytes(kAt, {1, 0, 0});
        put32(kAt + obj::kX, 0x00500000);
        put32(kAt + obj::kY, 0x00600000);
        put32(kAt + obj::kZ, 0x00700000);
        put16(kAt + obj::kHeading, 0xF000);
        put16(kAt + obj::kPattern, 0x0033);
        // Four end scripts placed 0x100 apart, so a test can tell from the address which selector
        // was used.
        put32(kShotEndScripts, 0x06076100);
        put32(kShotEndScripts + 4, 0x06076200);
        put32(kShotEndScripts + 8, 0x06076300);
        put32(kShotEndScripts + 12, 0x06076400);
    }
    void entry(u32 offset, std::initializer_list<u16> words) { put_words(kPairedShotTable + offset, words); }
    void frame() { run(f_06019426, kAt); }
    u32 phase() const { return get8(kAt + slot::kPhase); }
    // Puts the shot straight into flight with a velocity of 1.0 in x and -2.0 in y, skipping the
    // table entry.
    void flying(u16 selector) {
        put_bytes(kAt, {1, 0, 2});
        put16(kAt + obj::kWord72, selector);
        put16(kAt + obj::kPattern, 7);
        put32(kAt + obj::kVx, 0x00010000);
        put32(kAt + obj::kVy, 0xFFFE0000);
    }
};

TEST_F(Shot, set_up_takes_its_entry_and_shows_the_first_pattern) {
    struct Case {
        u16 index;
        u32 offset;
    };
    // An entry is seven words, 14 bytes, and only the low eight bits of index times 14 are used.
    // Index 19 gives 266, which wraps to 10, and index 0x0100 gives 3584, which wraps to 0.
    const Case cases[] = {{1, 14}, {19, 10}, {0x0100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        SetUp();
        put16(kAt + obj::kWord70, c.index);
        entry(c.offset, {0xFFFD, 10, 0x0300, 0x40, 0x44, 0x0105, 1});
        frame();
        // The offsets are scaled by 1.5: -3 becomes -4.5 (0x48000 below) and 10 becomes 15.0.
        EXPECT_EQ(get32(kAt + obj::kX), 0x00500000u - 0x48000);
        EXPECT_EQ(get32(kAt + obj::kY), 0x00600000u + 0xF0000);
        EXPECT_EQ(get32(kAt + obj::kZ), 0x00700000u);
        EXPECT_EQ(get16(kAt + obj::kSpeed), 0x0300u);
        EXPECT_EQ(get16(kAt + obj::kPattern), 0x41u);
        // The flight pattern is only stored here; the next call puts it in kPattern.
        EXPECT_EQ(get16(kAt + obj::kWord74), 0x44u);
        EXPECT_EQ(get8(kAt + obj::kDamage), 5u);
        EXPECT_EQ(get16(kAt + obj::kWord72), 1u);
        EXPECT_EQ(get8(kAt + obj::kTargetMask), 0x36u);
        EXPECT_EQ(get16(kAt + obj::kScale2), 0x0180u);
        EXPECT_EQ(get16(kAt + obj::kColour), 16u);
        EXPECT_EQ(get32(kAt + obj::kDrawing), kCommonPatternTable);
        // The heading word 0xF000 is passed sign-extended, so a callee sees a negative angle.
        EXPECT_EQ(calls_to(se::kVelocityFromDirection)[0].r5, 0xFFFFF000u);
        EXPECT_EQ(calls_to(se::kFixedMultiply)[0].r4, 0xFFFD0000u);
        EXPECT_EQ(calls_to(se::kFixedMultiply)[0].r5, 0x00018000u);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get16(kDisplayListCount), 1u);
        EXPECT_EQ(get8(kAt + 17), 2u);
    }
}

TEST_F(Shot, a_flight_frame_ends_on_a_hit_or_a_solid_cell) {
    struct Case {
        const char* name;
        u8 hit;
        u32 scenery, outside;
        u32 want_phase;
        bool moves, registers, scenery_tested;
        u32 listed;
    };
    // The checks run in order: hit, scenery, move, play area. A hit or a solid cell therefore
    // stops the shot where it is and it is still drawn, while a shot outside has already moved and
    // is then freed without a hit box or a drawing.
    const Case cases[] = {
        {"flies", 0, 0xFFFFFFFF, 0, 2, true, true, true, 1},
        {"solid cell", 0, 0, 0, 4, false, false, true, 1},
        {"hit: scenery not tested", 0x21, 0, 0, 4, false, false, false, 1},
        {"out of the play area", 0, 0xFFFFFFFF, 0xFFFFFFFF, 2, true, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        flying(1);
        put_bytes(kAt + obj::kHitFlag, {c.hit});
        returns_always(se::kScenery, c.scenery);
        returns_always(se::kPlayAreaTest, c.outside);
        frame();
        EXPECT_EQ(phase(), c.want_phase);
        EXPECT_EQ(get8(kAt), c.outside ? 0u : 1u);
        EXPECT_EQ(get32(kAt + obj::kX), c.moves ? 0x00510000u : 0x00500000u);
        EXPECT_EQ(calls_to(se::kHitBox).size(), c.registers ? 1u : 0u);
        if (c.registers) {
            EXPECT_EQ(calls_to(se::kHitBox)[0].r5, kShotHitBox);
        }
        EXPECT_EQ(calls_to(se::kScenery).size(), c.scenery_tested ? 1u : 0u);
        EXPECT_EQ(get16(kDisplayListCount), c.listed);
        if (c.want_phase == 4) {
            // Script 1, because the shot was set flying with selector 1.
            EXPECT_EQ(calls_to(se::kAnimStart)[0].r5, 0x06076200u);
        }
    }
}

TEST_F(Shot, the_selector_chooses_the_end_animation) {
    struct Case {
        u16 selector;
        u32 end_phase;
        u32 colour, draw_state;
    };
    // Selector 1 enters phase 4, and the next frame takes it on to phase 5 with its colour set to
    // 0. Selector 2 starts in phase 5 and keeps colour 16. Selector 0 stays in phase 3 with draw
    // state 2.
    const Case cases[] = {{0, 3, 16, 2}, {1, 5, 0, 11}, {2, 5, 16, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        SetUp();
        flying(c.selector);
        put16(kAt + obj::kColour, 16);
        returns_always(se::kScenery, 0);
        frame();
        EXPECT_EQ(phase(), c.selector + 3);
        EXPECT_EQ(calls_to(se::kAnimStart)[0].r5, 0x06076100u + 0x100 * c.selector);
        // The results are queued after the frame that starts the animation: the next frame gets 0
        // and goes on, the one after gets the sign bit and ends.
        returns(se::kAnimStep, {0, 0x80000000});
        frame();
        EXPECT_EQ(phase(), c.end_phase);
        EXPECT_EQ(get16(kAt + obj::kColour), c.colour);
        EXPECT_EQ(get8(kAt + 17), c.draw_state);
        EXPECT_EQ(get16(kDisplayListCount), 2u);
        frame();
        EXPECT_EQ(get8(kAt), 0u);
        // The count is still 2, one for the frame of the hit and one for the first animation
        // frame. Unlike the main shot's burst, the ending frame is not drawn.
        EXPECT_EQ(get16(kDisplayListCount), 2u);
    }
    SetUp();
    // Selector 3 leads to phase 6, which calls nothing and leaves the slot in use.
    flying(3);
    returns_always(se::kScenery, 0);
    frame();
    EXPECT_EQ(phase(), 6u);
    g_calls.clear();
    frame();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(kAt), 1u);
}

TEST_F(Shot, the_second_call_switches_to_the_flight_pattern) {
    put_bytes(kAt, {1, 0, 1});
    put16(kAt + obj::kWord74, 0x55);
    returns_always(se::kScenery, 0xFFFFFFFF);
    frame();
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get16(kAt + obj::kPattern), 0x55u);
    // The call that changes the pattern goes straight on into a flight frame, so the shot already
    // moves here.
    EXPECT_EQ(calls_to(se::kMove2).size(), 1u);
}

// Runs the homing missile through set-up, launch drift, homing and explosion, and calls its target
// keeper directly. Speed limits and rates sit in the object's own words, so in_phase() can start a
// test anywhere without the table.
class Missile : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        record<se::kAnimStart, se::kAnimStep, se::kRandom, se::kRemainder, se::kDirection, se::kTurn,
               se::kTowardZero, se::kVelocityFromDirection, se::kMove3, se::kHitBox, se::kPlayAreaTest,
               se::kFollowParent, se::kAbs, se::kLockScan>();
        effect(se::kRandom, fake::random);
        effect(se::kRemainder, remainder);
        effect(se::kAbs, absolute);
        effect(se::kMove3, fake::move3);
        // No lock target in reach and inside the play area, unless a test says otherwise.
        returns_always(se::kLockScan, 0);
        returns_always(se::kPlayAreaTest, 0);
        put32(fake::kRandomSeed, 0x13579BDF);
        put_bytes(kAt, {1, 0, 0});
        put16(kAt + obj::kWord70, 2);
        put32(kAt + obj::kX, 0x00500000);
        put32(kAt + obj::kY, 0x00600000);
        put32(kAt + obj::kZ, 0x00700000);
    }
    void frame() { run(f_060196A4, kAt); }
    u32 phase() const { return get8(kAt + slot::kPhase); }
    void in_phase(u8 p, u16 speed, u16 least, u16 most, u16 up, u16 down) {
        put_bytes(kAt, {10, 0, p});
        put16(kAt + obj::kSpeed, speed);
        put16(kAt + obj::kWord74, least);
        put16(kAt + obj::kWord72, most);
        put16(kAt + obj::kWord76, up);
        put16(kAt + obj::kWord78, down);
        put16(kAt + obj::kWord7A, 50);
        put16(kAt + obj::kWord7C, 50);
    }
    // Makes the missile hold a target as the keeper expects it: the address at offset 12 and the
    // same kind byte in both objects. A test breaks the match by changing the target's byte
    // afterwards.
    void hold(u32 target, u8 kind, u32 z) {
        put32(kAt + 12, target);
        put_bytes(kAt + obj::kParentKind, {kind});
        put_bytes(target, {kind});
        put32(target + obj::kZ, z);
    }
};

TEST_F(Missile, set_up_takes_its_table_entry) {
    // Entry 2 at 26 bytes an entry. Position offsets and launch velocity are in 1/256 units:
    // 0xFFF0 moves x by -0x1000, and 0xFE00 gives a y velocity of -2.0.
    put_words(kMissileTable + 52,
              {0xFFF0, 0x0020, 0x0100, 0xFE00, 0x4000, 3, 0x0107, 0x0200, 40, 0x900, 0x300, 0x40, 0x20});
    frame();
    const u32 r = 0x13579BDF * 5 + 0x3573;
    EXPECT_EQ(get8(kAt), 10u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get32(kAt + obj::kX), 0x00500000u - 0x1000);
    EXPECT_EQ(get32(kAt + obj::kY), 0x00602000u);
    // The start depth is 4.0 less than the one the slot came with.
    EXPECT_EQ(get32(kAt + obj::kZ), 0x006C0000u);
    EXPECT_EQ(get32(kAt + obj::kVx), 0x00010000u);
    EXPECT_EQ(get32(kAt + obj::kVy), 0xFFFE0000u);
    EXPECT_EQ(get32(kAt + obj::kVz), 0u);
    EXPECT_EQ(get16(kAt + obj::kHeading), 0x4000u);
    // One draw sets both random values. Here it is 0x60B640CE, so the drift countdown is 3 + 6 =
    // 9.
    EXPECT_EQ(get16(kAt + obj::kWord7C), 3 + (r & 7));
    EXPECT_EQ(get8(kAt + obj::kDamage), 7u);
    EXPECT_EQ(get16(kAt + obj::kWord80), 0x0200u);
    EXPECT_EQ(get16(kAt + obj::kWord7A), 40u);
    EXPECT_EQ(get16(kAt + obj::kWord72), 0x900u);
    EXPECT_EQ(get16(kAt + obj::kSpeed), 0x300u);
    EXPECT_EQ(get16(kAt + obj::kWord74), 0x300u);
    EXPECT_EQ(get16(kAt + obj::kWord76), 0x40u);
    EXPECT_EQ(get16(kAt + obj::kWord78), 0x20u);
    // The low byte 0xCE is 206, and 206 % 48 = 14 gives 222. The result can range from 208 to 255,
    // and the keeper passes it to the lock scan.
    EXPECT_EQ(get16(kAt + obj::kWord7E), 208 + (r & 0xFF) % 48);
    EXPECT_EQ(get32(kAt + 12), 0u);
    EXPECT_EQ(get8(kAt + obj::kTargetMask), 0x3Eu);
    EXPECT_EQ(calls_to(se::kRemainder).size(), 1u);
    // The set-up call only fills in the object: no move and no drawing until later calls.
    EXPECT_TRUE(calls_to(se::kMove3).empty());
    EXPECT_EQ(get16(kDisplayListCount), 0u);
}

TEST_F(Missile, the_keeper_holds_a_target_of_the_same_kind_within_16_in_depth) {
    struct Case {
        const char* name;
        u8 held_kind, slot_kind;
        u32 target_z;
        bool kept;
    };
    // The gap must be less than 0x00100000 on either side: 0x000FFFFF is kept in front and behind,
    // exactly 0x00100000 is dropped.
    const Case cases[] = {
        {"kept", 0x31, 0x31, 0x00700000 + 0x000FFFFF, true},
        {"16.0 away: dropped", 0x31, 0x31, 0x00800000, false},
        {"behind, within", 0x31, 0x31, 0x00600001, true},
        {"slot taken by another kind", 0x31, 0x32, 0x00700000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        hold(kEnemy, c.held_kind, c.target_z);
        put_bytes(kEnemy, {c.slot_kind});
        run(f_0601965E, kAt);
        EXPECT_EQ(ctx.r[0], c.kept ? kEnemy : 0u);
        EXPECT_EQ(get32(kAt + 12), c.kept ? kEnemy : 0u);
        // The kind is compared first, so a reused slot is dropped without its depth being looked
        // at.
        EXPECT_EQ(calls_to(se::kAbs).size(), c.held_kind == c.slot_kind ? 1u : 0u);
        // A call that drops its target returns 0 and does not look for another; the scan runs only
        // when no target is held on entry.
        EXPECT_TRUE(calls_to(se::kLockScan).empty());
    }
    SetUp();
    put16(kAt + obj::kWord7E, 250);
    returns_always(se::kLockScan, kEnemy);
    run(f_0601965E, kAt);
    EXPECT_EQ(ctx.r[0], kEnemy);
    ASSERT_EQ(calls_to(se::kLockScan).size(), 1u);
    EXPECT_EQ(calls_to(se::kLockScan)[0].r4, kAt);
    EXPECT_EQ(calls_to(se::kLockScan)[0].r5, 250u);
}

TEST_F(Missile, the_launch_drift_lasts_its_countdown_plus_two_calls) {
    // The results fit a countdown that is tested for a negative value before it is lowered: 0
    // survives the first call and ends on the second, 4 takes six calls, and -3 ends at once.
    for (i16 n : {0, 4, -3}) {
        SCOPED_TRACE(n);
        SetUp();
        in_phase(1, 0x100, 0x100, 0x400, 0x10, 0x10);
        put16(kAt + obj::kWord7C, u16(n));
        put32(kAt + obj::kVx, 0x100);
        int calls = 0;
        while (phase() == 1 && calls < 20) {
            frame();
            calls++;
        }
        EXPECT_EQ(calls, n < 0 ? 1 : n + 2);
        EXPECT_TRUE(calls_to(se::kVelocityFromDirection).empty()); // it drifts
        // The call that leaves the phase moves the missile too, so the distance is the velocity
        // times all the calls.
        EXPECT_EQ(get32(kAt + obj::kX), 0x00500000u + 0x100 * calls);
        EXPECT_EQ(get16(kDisplayListCount), 0u); // no pattern yet
    }
}

TEST_F(Missile, homing_slows_while_turning_and_speeds_up_on_course) {
    struct Case {
        const char* name;
        bool target;
        u32 turn;
        u32 target_z;
        u16 speed;
        u32 want_speed, want_vz;
        bool toward_zero;
    };
    // Turning takes 0x20 off the speed and stops at 0x200: 0x205 would become 0x1E5. Otherwise
    // 0x40 is added, up to 0x400: 0x3F0 would become 0x430. The depth velocity changes only with a
    // target on course; a gap below 0x8000 goes through the toward-zero callee, a larger one sets
    // 0x8000 or its negative.
    const Case cases[] = {
        {"turning: slower", true, 0xFFFFFFFF, 0x00700000, 0x300, 0x2E0, 0x1234, false},
        {"turning: not below the minimum", true, 0xFFFFFFFF, 0x00700000, 0x205, 0x200, 0x1234, false},
        {"no target: faster", false, 0, 0, 0x300, 0x340, 0x1234, false},
        {"not above the maximum", false, 0, 0, 0x3F0, 0x400, 0x1234, false},
        {"on course, level", true, 0, 0x00707FFF, 0x300, 0x340, 0x9999, true},
        {"on course, target nearer: away", true, 0, 0x006F8000, 0x300, 0x340, 0x8000, false},
        {"on course, target farther: away", true, 0, 0x00708000, 0x300, 0x340, 0xFFFF8000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        in_phase(2, c.speed, 0x200, 0x400, 0x40, 0x20);
        put32(kAt + obj::kVz, 0x1234);
        if (c.target) hold(kEnemy, 0x31, c.target_z);
        // The target is 16.0 to the negative side in x, which gives the 0xFFF00000 checked in the
        // direction call below.
        put32(kEnemy + obj::kX, 0x00400000);
        returns_always(se::kTurn, c.turn);
        returns_always(se::kDirection, 0xFFFFFFC0);
        returns_always(se::kTowardZero, 0x9999);
        frame();
        EXPECT_EQ(get16(kAt + obj::kSpeed), c.want_speed);
        EXPECT_EQ(get32(kAt + obj::kVz), c.want_vz);
        EXPECT_EQ(calls_to(se::kTowardZero).size(), c.toward_zero ? 1u : 0u);
        EXPECT_EQ(calls_to(se::kVelocityFromDirection).size(), 1u);
        if (c.target) {
            const Call turn = calls_to(se::kTurn)[0];
            EXPECT_EQ(turn.r4, kAt + 94);
            // The direction callee's answer of -0x40 is multiplied by 256 to match the heading's
            // scale, giving -0x4000.
            EXPECT_EQ(turn.r5, 0xFFFFC000u);
            EXPECT_EQ(calls_to(se::kDirection)[0].r4, 0xFFF00000u);
        }
        EXPECT_EQ(phase(), 2u);
    }
}

TEST_F(Missile, a_hit_turns_it_into_an_explosion_that_follows_the_enemy) {
    struct Case {
        u8 parent;
        u32 want_phase;
    };
    // A parent kind other than 0 sends the explosion to phase 4, where it rides on the enemy; 0
    // sends it to phase 5, where it stays in place.
    for (const Case& c : {Case{0x31, 4}, Case{0, 5}}) {
        SetUp();
        in_phase(3, 0x100, 0x100, 0x400, 0x10, 0x10);
        put_bytes(kAt + obj::kHitFlag, {0x31});
        put_bytes(kAt + obj::kParentKind, {c.parent});
        put16(kAt + obj::kDrawFlags, 0x0080);
        put16(kAt + obj::kPattern, 4);
        frame();
        EXPECT_EQ(phase(), c.want_phase);
        EXPECT_EQ(get16(kAt + obj::kColour), 0x06B0u);
        EXPECT_EQ(get32(kAt + obj::kDrawing), kImpactDrawing);
        // The flag 0x1000 is added to the flags already there, and 0x0080 is kept.
        EXPECT_EQ(get16(kAt + obj::kDrawFlags), 0x1080u);
        EXPECT_EQ(calls_to(se::kAnimStart)[0].r5, kMissileExplosionScript);
        EXPECT_EQ(calls_to(se::kHitBox)[0].r5, kMissileHitBox);
        EXPECT_EQ(get16(kDisplayListCount), 1u); // still in draw state 2 this frame
        // The frame of the hit is still a full flight frame: the missile moves, registers its box
        // and is drawn before the explosion takes over.
        EXPECT_EQ(calls_to(se::kMove3).size(), 1u);
    }
    // Riding until the enemy goes, then in place until the script ends.
    SetUp();
    put_bytes(kAt, {10, 0, 4});
    // All ones from the second follow call mean that the enemy is gone. The phase changes to 5 and
    // the callee is not asked again, hence two calls in four frames.
    returns(se::kFollowParent, {0, 0xFFFFFFFF});
    // One result for each of the four frames: the script runs on through the change of phase, and
    // only the last one frees the slot.
    returns(se::kAnimStep, {0, 0, 0, 0x80000000});
    returns_always(se::kPlayAreaTest, 0);
    frame();
    EXPECT_EQ(phase(), 4u);
    frame();
    EXPECT_EQ(phase(), 5u);
    frame();
    EXPECT_EQ(calls_to(se::kFollowParent).size(), 2u);
    EXPECT_EQ(get8(kAt), 10u);
    frame();
    EXPECT_EQ(get8(kAt), 0u);
}

TEST_F(Missile, leaving_the_play_area_frees_it_after_its_hit_entry) {
    in_phase(3, 0x100, 0x100, 0x400, 0x10, 0x10);
    put16(kAt + obj::kPattern, 4);
    returns_always(se::kPlayAreaTest, 0xFFFFFFFF);
    frame();
    EXPECT_EQ(get8(kAt), 0u);
    // The missile registers its box before the play-area test, so a freed one leaves an entry
    // behind. The paired shot tests the area first and leaves none.
    EXPECT_EQ(calls_to(se::kHitBox).size(), 1u);
    EXPECT_EQ(get16(kDisplayListCount), 0u);

    SetUp();
    put_bytes(kAt, {10, 0, 5});
    // Here the answer is 1 instead of all ones: a value without the sign bit also counts as
    // outside.
    returns_always(se::kPlayAreaTest, 1);
    frame();
    EXPECT_EQ(get8(kAt), 0u);
}

} // namespace
