// Parts that ride on a parent and break away: set-up, loss of the parent,
// the break-away's values by kind, and the flight's steps and endings.
#include "tests/recompiled/saturn/mnk/enemies_a/enemies_fixture.h"

namespace {
using namespace enemies_test;
using namespace helper_slot;
using namespace enemy_slot;

constexpr u32 kPart = slot_at(300);

// Two handlers are run against one part slot: f_0602BA7C (kind A) and f_0602BC26 (kind B). Tests
// begin either with attach(), which leaves the part in phase 0 beside its parent, or with
// flying(), which skips straight to a later phase. Each script has its own pattern number, 5 while
// attached and 6 or 7 once free, so the pattern loaded tells which script is running.
class BreakAwayTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        put_direction(0, 0, 0x100);
        put_direction(0x80, 0xFFF0, 0xFF00);
        put_direction(0x10, 0x60, 0xC0);
        put_vec(kCameraPosition, 0, 0, 0x1000000);
        put_bytes(kParentSlot, {0x55});
        put16(kParentSlot + kScale, 0x100);
        put_vec(kParentSlot + kX, 0x10000, 0x20000, 0x30000);
        put_script(kPartAAttachedScript, {{5, 3, 0}});
        put_script(kChargeScript, {{5, 3, 0}});
        put_script(kPartAFreeScript, {{6, 4, 0}});
        put_script(kPartBFreeScript, {{7, 4, 0}});
    }
    // Phase 0 makes the next run do the set-up. The parent's kind is stored in the part as well,
    // and the handler compares it with the parent's own byte to see whether the parent is still
    // there.
    void attach() {
        put_bytes(kPart, {1, 0, 0, 0});
        put32(kPart + slot::kParent, kParentSlot);
        put_bytes(kPart + slot::kParentKind, {0x55});
        put_vec(kPart + kOffsetX, 0x1000, 0x2000, 0x3000);
        put16(kPart + kHeading, 0x1000);
    }
    // A part already flying, with made-up velocities.
    void flying(u32 phase, u32 timer) {
        put_bytes(kPart, {0x92, 0, u8(phase), 0});
        put16(kPart + kTimer, timer);
        put_vec(kPart + kX, 0, 0xFFFF0000, 0x4000);
        put_vec(kPart + kVelocityX, 0x300, 0x100, 0);
        put32(kPart + kOffsetX, 0x400);
        put32(kPart + kOffsetY, 0x80);
        put16(kPart + 16 + 4, 6);
    }
    void run_part(SH2Fn f) {
        mark_saved();
        ctx.r[4] = kPart;
        run(f);
        expect_saved();
    }
};

// The part is placed at the parent's position plus its offset: 0x10000 + 0x1000 gives x 0x11000.
// The hit points are filled with 0x7777 first because only kind A sets them, to 2, and kind B must
// leave them alone.
TEST_F(BreakAwayTest, set_up_then_rides_on_the_parent_and_draws) {
    struct Case {
        SH2Fn fn;
        u32 colour, patterns;
        bool points;
    } const cases[] = {
        {f_0602BA7C, 0xE0, kFreePartPatterns, true},
        {f_0602BC26, 0x670, kCommonPatternTable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        put16(0x060B59BE, 0);
        attach();
        put16(kPart + kHitPoints, 0x7777);
        run_part(c.fn);
        EXPECT_EQ(get8(kPart), 0x92u);
        EXPECT_EQ(get8(kPart + slot::kPhase), 1u);
        EXPECT_EQ(get16(kPart + kDrawFlags), 0x80u);
        EXPECT_EQ(get32(kPart + kPatternTable), c.patterns);
        EXPECT_EQ(get16(kPart + kColour), c.colour);
        EXPECT_EQ(get16(kPart + kSavedColour), c.colour);
        EXPECT_EQ(get8(kPart + kHalfSize), 8u);
        EXPECT_EQ(get8(kPart + kHitClass), 0u);
        EXPECT_EQ(get16(kPart + kHitPoints), c.points ? 2u : 0x7777u);
        EXPECT_EQ(get32(kPart + kX), 0x11000u);
        EXPECT_EQ(get32(kPart + kZ), 0x33000u);
        EXPECT_EQ(get16(kPart + 16 + 4), 5u);
        EXPECT_EQ(queued(), 1u);
        EXPECT_TRUE(enemy_stand_ins::sounds().empty());
    }
}

// The parent's byte becomes 0x56 while the part remembers 0x55, which counts as gone even though
// the slot is still in use.
TEST_F(BreakAwayTest, a_parent_gone_at_the_first_frame_frees_the_part_undrawn) {
    for (SH2Fn f : {f_0602BA7C, f_0602BC26}) {
        attach();
        put_bytes(kParentSlot, {0x56});
        run_part(f);
        EXPECT_EQ(get8(kPart), 0u);
        EXPECT_EQ(queued(), 0u);
        // attach() does not write the parent's kind, so it is put back here for the second
        // handler.
        put_bytes(kParentSlot, {0x55});
    }
}

// A first entry of 0xFFFF ends the attached script at once, so one call goes from phase 0 to phase
// 2 and does both the set-up and the break-away. Kind A turns to heading 0x8000 and ignores the
// bonus, while kind B keeps the heading from attach() and adds the bonus to its speed: 0x300 +
// 0x50 = 0x350.
TEST_F(BreakAwayTest, a_jump_as_the_first_entry_breaks_away_at_once) {
    put_script(kPartAAttachedScript, {{0xFFFF, 0, 1}, {5, 3, 0}});
    put_script(kChargeScript, {{0xFFFF, 0, 1}, {5, 3, 0}});
    struct Case {
        SH2Fn fn;
        u32 bonus;
        u32 sound, hit_class, speed, rise, brake, heading, colour, pattern, patterns;
    } const cases[] = {
        {f_0602BA7C, 0x50, 43, 0xC5, 0x400, 0x3000, 0x1000, 0x8000, 0xE0, 6, kFreePartPatterns},
        {f_0602BC26, 0x50, 40, 0xC1, 0x350, 0xB00, 0x400, 0x1000, 0, 7, kFreePartPatterns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        enemy_stand_ins::sounds().clear();
        attach();
        put16(kPart + kWordB, c.bonus);
        run_part(c.fn);
        EXPECT_EQ(enemy_stand_ins::sounds(), std::vector<u32>{c.sound});
        EXPECT_EQ(get8(kPart + slot::kPhase), 2u);
        EXPECT_EQ(get8(kPart + kHitClass), c.hit_class);
        EXPECT_EQ(get8(kPart + kHalfSize), 4u);
        EXPECT_EQ(get8(kPart + kPower), 10u);
        EXPECT_EQ(get16(kPart + kSpeed), c.speed);
        EXPECT_EQ(get32(kPart + kOffsetY), c.rise);
        EXPECT_EQ(get32(kPart + kOffsetX), c.brake); // kind A keeps its offset
        EXPECT_EQ(get16(kPart + kHeading), c.heading);
        EXPECT_EQ(get16(kPart + kColour), c.colour);
        EXPECT_EQ(get32(kPart + kPatternTable), c.patterns);
        EXPECT_EQ(get16(kPart + kTimer), 30u);
        // The break-away script's first entry is loaded in the same call.
        EXPECT_EQ(get16(kPart + 16 + 4), c.pattern);
        // The heading is rounded to the nearest of 256 directions. For kind B, 0x1000 gives
        // direction 0x10, whose x of 0x60 times speed 0x350 is 0x13E00.
        const u32 h = (c.heading + 0x80) >> 8 & 0xFF;
        EXPECT_EQ(get32(kPart + kVelocityX), u32(i32(i16(get16(kDirectionXTable + 2 * h))) * i32(c.speed)));
    }
}

// In these rows speed is 0x300 + 4 * progress + bonus, brake 0x400 + 4 * progress and rise 0xB00 +
// 8 * progress. The bonus is signed: 0xFF00 takes off 0x100 and lands exactly on the lower limit
// of 0x200, 0xFF01 stays one above it, and 0x8000 would go far below and is held at 0x200.
TEST_F(BreakAwayTest, thrown_speed_is_at_least_0x200_and_progress_scales_the_kit) {
    put_script(kChargeScript, {{0xFFFF, 0, 1}, {5, 3, 0}});
    struct Case {
        u32 progress, bonus, speed, brake, rise;
    } const cases[] = {
        {0, 0xFF00, 0x200, 0x400, 0xB00}, {0, 0xFF01, 0x201, 0x400, 0xB00}, {0, 0x8000, 0x200, 0x400, 0xB00},
        {0x80, 0, 0x500, 0x600, 0xF00},   {0x100, 0, 0x700, 0x800, 0x1300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        put32(kGameProgress, c.progress);
        attach();
        put16(kPart + kWordB, c.bonus);
        run_part(f_0602BC26);
        EXPECT_EQ(get16(kPart + kSpeed), c.speed);
        EXPECT_EQ(get32(kPart + kOffsetX), c.brake);
        EXPECT_EQ(get32(kPart + kOffsetY), c.rise);
    }
}

// With a timer of 1, the first run only counts it down and z stays put; z starts to move on the
// run that finds the timer at 0. The rise is added before the part moves, so y gains 0x180 and
// then 0x200. Kind A does not brake, so its x velocity keeps 0x300 although a brake step is set.
TEST_F(BreakAwayTest, flight_counts_the_timer_down_then_eases_z_to_0) {
    flying(2, 1);
    run_part(f_0602BA7C);
    EXPECT_EQ(get16(kPart + kTimer), 0u);
    EXPECT_EQ(get32(kPart + kZ), 0x4000u);
    run_part(f_0602BA7C);
    EXPECT_EQ(get32(kPart + kZ), 0u); // within 0.5: exactly 0
    EXPECT_EQ(get16(kPart + kTimer), 0u);
    // The y velocity grew by the rise each frame, and moved the part.
    EXPECT_EQ(get32(kPart + kVelocityY), 0x200u);
    EXPECT_EQ(get32(kPart + kY), 0xFFFF0000u + 0x180 + 0x200);
    EXPECT_EQ(get32(kPart + kVelocityX), 0x300u);
}

// The sign is tested after the rise of 0x80 is added: -0x100 becomes -0x80 and still counts as
// rising. A velocity smaller than the step stops at 0 instead of changing direction.
TEST_F(BreakAwayTest, thrown_part_brakes_x_only_while_falling) {
    struct Case {
        u32 vy, vx, brake, vx_after;
    } const cases[] = {
        {0xFFFFFF00, 0x300, 0x100, 0x300}, // rising after the rise: no braking
        {0x100, 0x300, 0x100, 0x200},
        {0x100, 0x80, 0x100, 0}, // within one step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vy);
        flying(2, 5);
        put32(kPart + kVelocityY, c.vy);
        put32(kPart + kVelocityX, c.vx);
        put32(kPart + kOffsetX, c.brake);
        // An answer of -1 means no hit; an answer of 0 would free the part, as the last row of the
        // endings test shows.
        enemy_stand_ins::hit_answer() = 0xFFFFFFFF;
        run_part(f_0602BC26);
        EXPECT_EQ(get32(kPart + kVelocityX), c.vx_after);
    }
}

// For kind A, a negative damage answer wins over leaving the screen: the slot is turned into the
// explosion and not freed. Leaving the screen frees it only with a positive y, and only after that
// frame's draw. Kind B keeps flying in phase 3, where kind A stands still.
TEST_F(BreakAwayTest, flight_endings_by_kind) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 phase, y, screen_x, damage, hit;
        u32 kind_after, handler_after;
        bool drawn;
    } const cases[] = {
        {"A flying", f_0602BA7C, 2, 0xFFFF0000, 0, 0, 0xFFFFFFFF, 0x92, 0x0602BA7C, true},
        {"A off screen above the middle stays", f_0602BA7C, 2, 0xFFFF0000, 0x4000, 0, 0xFFFFFFFF, 0x92,
         0x0602BA7C, true},
        {"A off screen below the middle is freed after drawing", f_0602BA7C, 2, 0x10000, 0x4000, 0,
         0xFFFFFFFF, 0, 0x0602BA7C, true},
        {"A destroyed becomes the explosion", f_0602BA7C, 2, 0xFFFF0000, 0, 0xFFFFFFFE, 0xFFFFFFFF, 1,
         kSmallExplosion, false},
        {"A off screen and destroyed", f_0602BA7C, 2, 0x10000, 0x4000, 0xFFFFFFFF, 0xFFFFFFFF, 1,
         kSmallExplosion, false},
        {"A in phase 3 does nothing", f_0602BA7C, 3, 0xFFFF0000, 0, 0, 0xFFFFFFFF, 0x92, 0x0602BA7C, false},
        {"B flying in phase 3", f_0602BC26, 3, 0xFFFF0000, 0, 0, 0xFFFFFFFF, 0x92, 0x0602BC26, true},
        {"B hit is freed undrawn", f_0602BC26, 2, 0xFFFF0000, 0, 0, 0, 0, 0x0602BC26, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(0x060B59BE, 0);
        calls().clear();
        flying(c.phase, 5);
        // The function is run directly, so the handler field is filled in only to show whether the
        // call replaced it.
        put32(kPart + slot::kHandler, c.fn == f_0602BA7C ? 0x0602BA7C : 0x0602BC26);
        put32(kPart + kY, c.y);
        put16(kPart + 28, c.screen_x);
        enemy_stand_ins::damage_answer() = c.damage;
        enemy_stand_ins::hit_answer() = c.hit;
        run_part(c.fn);
        EXPECT_EQ(get8(kPart), c.kind_after);
        EXPECT_EQ(get32(kPart + slot::kHandler), c.handler_after);
        EXPECT_EQ(queued(), c.drawn ? 1u : 0u);
        // flying() had put the phase at 2, so 1 shows that the phase was rewritten along with the
        // handler.
        if (c.handler_after == kSmallExplosion) {
            EXPECT_EQ(get8(kPart + slot::kPhase), 1u);
        }
    }
}

} // namespace
