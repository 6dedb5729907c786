// The boss's turrets. Twin-gun: the set-up and release, the pattern by aim,
// the aimed fire's conditions and interval tables, the sweep, and the
// destruction into fragments and a wreck. Boss turret: the fire order, the
// script's directions and end, and the destruction into an explosion.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kSlot = slot_at(240), kParent = slot_at(235), kCore = slot_at(209);
constexpr u32 kProgress = 0x0608DBA4;
constexpr u32 kFollow = 0x06013D98, kOrbit = 0x06013B9E, kHitPoints = 0x06027B5C, kClearHits = 0x06027A44,
              kReload = 0x06027B8A, kAim = 0x06027DC8, kTurnTo = 0x06028038, kFire = 0x0602824C,
              kDistance = 0x06027F88, kHit = 0x06024826, kScore = 0x06026F26, kFragment = 0x0602826E,
              kGroup = 0x0602EABA, kDraw = 0x0600ED1C, kShot = 0x0602F07E, kScriptStart = 0x060141CC,
              kScriptStep = 0x0601417A, kSound = 0x06011B44, kActivate = 0x06005F68;

// One fixture serves both turrets, since they share the slot layout and the links to parent and
// core. The frame function takes the routine to run as its argument.
class Turrets : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kFollow, kOrbit, kHitPoints, kClearHits, kReload, kAim, kTurnTo, kFire, kDistance, kHit, kScore,
               kFragment, kGroup, kDraw, kScriptStart, kScriptStep, kSound, kActivate>();
        record_fifth<kShot>();
        // The parent is reached through +8 and the core through +0x84. The parent's own +8 also
        // names the core, which is where the common set-up gets it.
        put32(kSlot + 8, kParent);
        put32(kSlot + 0x84, kCore);
        put32(kParent + 8, kCore);
        put32(kProgress, 0x60); // band 3
        // A negative answer means the shot is not due yet, so turrets hold their fire by default
        // and a test sets 0 to let one go.
        g_answers[kFire] = 0xFFFFFFFF;
    }
    void frame(SH2Fn fn) {
        g_calls.clear();
        routine(fn, kSlot);
    }
    u32 phase() const { return get8(kSlot + 2); }
};

// The follow routine runs first, and its negative answer ends the frame: the one recorded call
// shows that no hit test, score or drawing comes after it.
TEST_F(Turrets, a_lost_parent_frees_either_turret_silently) {
    struct Case {
        SH2Fn fn;
        u32 follow;
    } cases[] = {{p_arcade_3::f_060E21F8, kFollow}, {p_arcade_3::f_060E25E8, kOrbit}};
    for (const Case& c : cases) {
        SetUp();
        put8(kSlot, 1);
        g_answers[c.follow] = 0xFFFFFFFF;
        frame(c.fn);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(g_calls.size(), 1u);
    }
}

TEST_F(Turrets, twin_gun_set_up_then_release_without_a_hit_test) {
    put8(kSlot, 1);
    // Only the low bit of this word survives set-up, so 0x8003 becomes side 1.
    put16(kSlot + 0x70, 0x8003);
    frame(p_arcade_3::f_060E21F8);
    EXPECT_EQ(get8(kSlot), 123u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kSlot + 0x70), 1u);
    EXPECT_EQ(get16(kSlot + 0x8E), 11u);
    EXPECT_EQ(get32(kSlot + 0x84), kCore) << "the common set-up";
    EXPECT_EQ(count(kDraw), 0u);
    frame(p_arcade_3::f_060E21F8);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(count(kDraw), 1u);
    // The core reaching phase 2 is what releases the gun. That frame loads the fire interval and
    // still draws, but the hit test starts a frame later.
    put8(kCore + 2, 2);
    frame(p_arcade_3::f_060E21F8);
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(only(kReload).at(0).r5, 0x060E5A38u);
    EXPECT_EQ(count(kHit), 0u);
    EXPECT_EQ(given(g_calls.back(), 3), (Call{kDraw, kParent + 16, kSlot + 16, 0, 0}));
}

// The pattern is 16 plus the aim rounded to one of 32 steps. Adding 0x400 before the shift makes
// 0xFC00 to 0x03FF one step, pattern 16, and 0xFBFF gives 31, pattern 47.
TEST_F(Turrets, twin_gun_pattern_follows_the_aim_direction) {
    struct Case {
        u16 aim;
        u32 pattern;
    } cases[] = {{0xFC00, 16}, {0xFFFF, 16}, {0x03FF, 16}, {0x0400, 17}, {0x8000, 32}, {0xFBFF, 47}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        SetUp();
        put8(kSlot + 2, 2);
        put16(kSlot + 0x5C, c.aim);
        g_answers[kTurnTo] = 1;
        frame(p_arcade_3::f_060E21F8);
        EXPECT_EQ(get16(kSlot + 20), c.pattern);
    }
}

// The checks run in order: a non-zero mode, a finished turn, then a distance above the limit for
// band 3. Only then is the countdown asked, so it does not run while the gun cannot fire. The
// limit is exclusive: 100 fails and 101 passes. Mode picks the interval table, and modes 3 and 5
// do not follow the table addresses in order.
TEST_F(Turrets, twin_gun_aimed_fire_needs_aim_mode_distance_and_countdown) {
    struct Case {
        i16 mode;
        u32 turning, distance, countdown;
        bool fires;
        u32 table;
    } cases[] = {
        {1, 0, 101, 0, true, 0x060E5A38},  {2, 0, 101, 0, true, 0x060E5A40},  {3, 0, 101, 0, true, 0x060E5A50},
        {5, 0, 101, 0, true, 0x060E5A48},  {1, 1, 101, 0, false, 0},          {0, 0, 101, 0, false, 0},
        {1, 0, 100, 0, false, 0},          {1, 0, 101, 0xFFFFFFFF, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.distance);
        SetUp();
        put8(kSlot + 2, 2);
        put16(kCore + 0x7C, u16(c.mode));
        put16(0x060E5980 + 6, 100);
        put16(kSlot + 0x76, c.distance);
        put16(kSlot + 0x78, 0x3000);
        put16(kParent + 94, 0x1000);
        g_answers[kTurnTo] = c.turning;
        g_answers[kFire] = c.countdown;
        frame(p_arcade_3::f_060E21F8);
        EXPECT_EQ(get16(kSlot + 0x78), 0x2000u) << "the parent's angle taken off";
        EXPECT_EQ(only(kTurnTo).at(0).r6, 512u);
        EXPECT_EQ(count(kShot), c.fires ? 1u : 0u);
        if (c.fires) {
            EXPECT_EQ(get16(0x060E809C + 14), 0xFF00u) << "the pair's +0x72 word";
            EXPECT_EQ(only(kReload).at(0).r5, c.table);
        }
        EXPECT_EQ(count(kFire), c.turning == 0 && c.mode != 0 && c.distance > 100 ? 1u : 0u);
        EXPECT_EQ(count(kHit), 1u);
    }
}

// A mode of -1 starts the sweep. Phase 4 turns to the side's start angle at up to 2048, against
// 512 for aimed fire, and phase 5 then adds the side's speed to the aim in each frame. Side 1 uses
// the same speed negated, 0x0120 becoming 0xFEE0, so the two guns sweep in opposite directions.
TEST_F(Turrets, twin_gun_sweeps_from_its_side_start_with_its_side_speed) {
    for (u32 side : {0u, 1u}) {
        SCOPED_TRACE(side);
        SetUp();
        put8(kSlot + 2, 2);
        put16(kSlot + 0x70, side);
        put16(kCore + 0x7C, 0xFFFF);
        put_words(0x060E6440, {0x1111, 0x2222});
        put16(0x060E6444 + 6, 0x0120);
        frame(p_arcade_3::f_060E21F8);
        EXPECT_EQ(phase(), 4u);
        EXPECT_EQ(get16(kSlot + 0x78), side ? 0x2222u : 0x1111u);
        g_answers[kTurnTo] = 0;
        frame(p_arcade_3::f_060E21F8);
        EXPECT_EQ(phase(), 5u);
        EXPECT_EQ(only(kTurnTo).at(0).r6, 2048u);
        EXPECT_EQ(get16(kSlot + 0x80), side ? 0xFEE0u : 0x0120u);
        EXPECT_EQ(only(kReload).at(0).r5, 0x060E6454u);
        put16(kSlot + 0x5C, 0x1000);
        g_answers[kFire] = 0;
        g_answers[kDistance] = 0;
        frame(p_arcade_3::f_060E21F8);
        // The sum is cut to 16 bits because the angle wraps: on side 1, 0x1000 + 0xFEE0 gives
        // 0x0EE0.
        EXPECT_EQ(get16(kSlot + 0x5C), u16(0x1000 + get16(kSlot + 0x80)));
        EXPECT_EQ(count(kShot), 0u) << "no player: distance 0";
        g_answers[kDistance] = 0x7FFF;
        frame(p_arcade_3::f_060E21F8);
        EXPECT_EQ(count(kShot), 1u);
        EXPECT_EQ(get16(0x060E809C + 14), 0u);
        // Mode 0 ends the sweep, and the aim must stay where it was in that very frame.
        put16(kCore + 0x7C, 0);
        const u32 aim = get16(kSlot + 0x5C);
        frame(p_arcade_3::f_060E21F8);
        EXPECT_EQ(phase(), 3u);
        EXPECT_EQ(get16(kSlot + 0x5C), aim);
    }
}

TEST_F(Turrets, twin_gun_destruction_fragments_and_wreck) {
    for (u32 side : {0u, 1u}) {
        SCOPED_TRACE(side);
        SetUp();
        put8(kSlot + 2, 2);
        put16(kSlot + 0x70, side);
        put16(kCore + 0x76, 0x40);
        put16(kSlot + 102, 0x0700);
        g_answers[kTurnTo] = 1;
        g_answers[kHit] = 0xFFFFFFFF;
        g_randoms = {3};
        frame(p_arcade_3::f_060E21F8);
        EXPECT_EQ(phase(), 6u);
        EXPECT_EQ(only(kScore).at(0).r5, 10000u);
        // The wreck patterns 15 and 48 lie just outside the 16 to 47 used for aiming, one at
        // either end.
        EXPECT_EQ(get16(kSlot + 20), side ? 48u : 15u);
        // The side's bit is added to the core's word, so the 0x40 already there must remain.
        EXPECT_EQ(get16(kCore + 0x76), 0x40u | (side ? 2 : 1));
        EXPECT_EQ(get16(kSlot + 0x7C), 6u);
        g_answers[kHit] = 0;
        u32 fragments = 0, frames = 0;
        // The limit of 100 keeps a wreck that never leaves phase 6 from hanging the test.
        while (phase() == 6 && frames < 100) {
            // Spoiling +24 before the frame proves that the wreck restores it from +102 each time.
            put16(kSlot + 24, 0x1234);
            g_randoms = {1};
            frame(p_arcade_3::f_060E21F8);
            fragments += u32(count(kFragment));
            frames++;
            EXPECT_EQ(get16(kSlot + 24), 0x0700u);
            EXPECT_EQ(count(kHit), 0u);
        }
        EXPECT_EQ(fragments, 7u);
        // The first fragment leaves in the first wreck frame, and with a draw of 1 the other six
        // follow two frames apart, 13 frames in all. The group checked next belongs to the last of
        // them, since the calls are cleared every frame.
        EXPECT_EQ(frames, 1u + 6 * 2);
        EXPECT_EQ(count(kGroup), 1u);
        EXPECT_EQ(phase(), 7u);
        frame(p_arcade_3::f_060E21F8);
        EXPECT_EQ(g_calls.back().at, kDraw);
    }
}

// An order left in the core's word opens the turret, and it is cleared only when the opening
// script has ended. The turret then fires one script byte for each due shot, and is open to hits
// from its order until it has closed again.
TEST_F(Turrets, boss_turret_takes_an_order_opens_fires_its_script_and_closes) {
    put8(kSlot, 1);
    frame(p_arcade_3::f_060E25E8);
    EXPECT_EQ(get8(kSlot), 124u);
    EXPECT_EQ(get16(kSlot + 0x8E), 12u);
    EXPECT_EQ(get16(kSlot + 0x9E), 0x1000u);
    EXPECT_EQ(count(kDraw), 0u);
    frame(p_arcade_3::f_060E25E8);
    EXPECT_EQ(count(kHit), 0u) << "not vulnerable before its first order";
    EXPECT_EQ(count(kDraw), 1u);
    constexpr u32 kScript = 0x060E9100;
    // Zero ends the script. It is noticed right after the fourth shot, so that frame already moves
    // on to closing.
    put_bytes(kScript, {111, 112, 144, 145, 0});
    put32(0x060E8034 + 4 * 3, kScript);
    put16(kCore + 0x80, 0xF302);
    frame(p_arcade_3::f_060E25E8);
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(get8(kSlot + 0x96), 2u);
    EXPECT_EQ(get8(kSlot + 0x97), 2u);
    EXPECT_EQ(only(kSound).at(0).r4, 0x8031u);
    EXPECT_EQ(count(kHit), 1u) << "hit-tested in the frame of its order";
    g_answers[kScriptStep] = 0xFFFFFFFF;
    frame(p_arcade_3::f_060E25E8);
    EXPECT_EQ(phase(), 4u);
    EXPECT_EQ(get16(kCore + 0x80), 0u);
    g_answers[kFire] = 0;
    put16(kParent + 94, 0xFF00);
    // The values sit on both sides of the list limits: 111 takes the first list, 112 and 144 share
    // the middle one and 145 takes the last.
    const u32 lists[] = {0x060E8008, 0x060E7FE8, 0x060E7FE8, 0x060E7FC8};
    for (u32 n = 0; n < 4; n++) {
        SCOPED_TRACE(n);
        frame(p_arcade_3::f_060E25E8);
        const std::vector<Call> shots = only(kShot);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0], (Call{kShot, kSlot, lists[n], 0xFFFFFF00, 256}));
        // The script byte becomes the direction with 0x100 set, while the parent's angle goes
        // separately in r6, sign-extended from 0xFF00.
        EXPECT_EQ(get16(lists[n] + 10), 0x100u | get8(kScript + n));
    }
    EXPECT_EQ(phase(), 5u);
    // These fifth arguments pile up over the four frames, because frame() clears only g_calls.
    EXPECT_EQ(g_fifths[kShot], (std::vector<u32>{0xFFFF8040, 0xFFFF8040, 0xFFFF8040, 0xFFFF8040}));
    EXPECT_EQ(only(kScriptStart).at(0).r5, 0x060E670Cu);
    frame(p_arcade_3::f_060E25E8);
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
}

// Sides 2 and 3 set bits 4 and 8 in the core's word, next to the twin guns' 1 and 2. The rates are
// zeroed so that the explosion stays in place, and the handler change comes last, with nothing
// drawn for the turret in that frame.
TEST_F(Turrets, boss_turret_destruction_becomes_the_explosion) {
    for (u32 side : {2u, 3u}) {
        SCOPED_TRACE(side);
        SetUp();
        put8(kSlot + 2, 2);
        put16(kSlot + 0x70, side);
        put32(kSlot + 64, 0x5555);
        g_answers[kHit] = 0xFFFFFFFF;
        frame(p_arcade_3::f_060E25E8);
        EXPECT_EQ(only(kScore).at(0).r5, 50000u);
        EXPECT_EQ(get16(kCore + 0x76), side & 1 ? 8u : 4u);
        EXPECT_EQ(get32(kSlot + 64), 0u);
        EXPECT_EQ(only(kGroup).at(0).r5, 0x06066818u);
        EXPECT_EQ(g_calls.back().at, kActivate);
        EXPECT_EQ(g_calls.back().r4, 0x06028FECu);
        EXPECT_EQ(g_calls.back().r5, kSlot);
        EXPECT_EQ(count(kDraw), 0u);
    }
}

} // namespace
