// The trailing projectile and its puffs: set-up by variant with the first
// two moves, the projectile's hit and puff drops, and the puff's one pass
// through its animation.
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

// Routines that the handler calls, by address; SetUp replaces all six with recorders.
constexpr u32 kProject = 0x0600C1F4, kOffScreen = 0x060165E4, kHitTest = 0x06027F00, kSpawn = 0x06031F9E,
              kShotDraw = 0x0600E822, kPuffDraw = 0x0600E6E6;
// 16 speeds of two bytes, chosen by progress in steps of 16, with the 16-byte spawn list right
// behind them.
constexpr u32 kSpeeds = 0x060E7A04, kSpawnList = 0x060E7A24;
constexpr u32 kDirX = 0x060509C8, kDirY = 0x06050A48;
constexpr u32 kProgress = 0x06090120;
// r14, r13 and PR, then the 16-byte list copy.
constexpr u32 kCopy = kStack - 28;

// One handler serves both objects: +112 is 0 for the projectile and 0xFFFF for its puff. Phase 0
// sets up and goes on into phase 1 in the same frame. The tests also use +88 for the speed, +94
// for the heading, +122 for the animation count and +124 for the frame count.
class TrailTest : public StgATest {
  protected:
    void SetUp() override {
        StgATest::SetUp();
        record<kProject>();
        record<kOffScreen>();
        record<kHitTest>();
        record<kSpawn>();
        record<kShotDraw>();
        record<kPuffDraw>();
        // Table values that name their own place: a speed of 0x13 can only be entry 3, and a list
        // word of 0x4402 is the one at offset 2.
        for (u32 i = 0; i < 16; i++)
            put16(kSpeeds + 2 * i, 0x10 + i);
        for (u32 i = 0; i < 16; i += 2)
            put16(kSpawnList + i, 0x4400 + i);
        // The y table starts a quarter turn into the x table: x[d] = d, y[d] = d + 64.
        static_assert(kDirY - kDirX == 128);
        // 256 directions plus the 64 entries by which the y table runs on, so direction 255 still
        // reads a filled entry, 319.
        for (u32 i = 0; i < 320; i++)
            put16(kDirX + 2 * i, i);
        put32(kProgress, 0x35); // speed index 3
        put32(kSlot + 52, fx(10));
        put32(kSlot + 56, fx(20));
    }
    // Not shot: the hit test's stand-in reports no hit unless told.
    void not_hit(int frames) {
        // A result of 1 means no hit and 0 means hit. Queue one per projectile frame; a puff never
        // asks, so its result stays unused.
        for (int i = 0; i < frames; i++)
            queue(kHitTest, {1});
    }
};

// The heading is rounded to the nearest of 256 directions by adding 0x80 and keeping the high
// byte: 0x007F gives 0, 0x0080 gives 1, 0x1080 gives 0x11, and 0xFF80 passes 0x10000 and gives 0.
TEST_F(TrailTest, set_up_by_variant_moves_twice_on_the_nearest_direction) {
    struct Case {
        u32 variant, heading, speed; // speed: the puff's, as its projectile wrote it
        u32 direction;
    } const cases[] = {
        {0, 0x007F, 0, 0},
        {0, 0x0080, 0, 1},
        {0xFFFF, 0x1080, u32(-5), 0x11},
        {0xFFFF, 0xFF80, 0, 0}, // the rounding wraps past the full turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        log().clear();
        results().clear();
        put_bytes(kSlot, {0, 0, 0});
        put16(kSlot + 112, c.variant);
        put16(kSlot + 94, c.heading);
        put16(kSlot + 88, c.speed);
        put32(kSlot + 52, fx(10));
        put32(kSlot + 56, fx(20));
        // A marker, because both variants must write this byte: 65 for the projectile and 0 for
        // the puff.
        put_bytes(kSlot + 145, {0x77});
        not_hit(1);
        run(p_stg_a::f_060E3C18);
        // The projectile takes its speed from the table and the puff keeps the one in its slot.
        // For direction 0x11 at speed -5 that makes vx = 17 * -5 = -85 and vy = -(81 * -5) = 405.
        const i32 speed = c.variant == 0 ? 0x13 : i32(i16(c.speed));
        const i32 vx = i32(c.direction) * speed, vy = -i32(c.direction + 64) * speed;
        EXPECT_EQ(get8(kSlot), 138u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get8(kSlot + 16), 8u);
        EXPECT_EQ(get16(kSlot + 22), 128u);
        EXPECT_EQ(get32(kSlot + 108), 0x060E8F50u);
        EXPECT_EQ(get16(kSlot + 102), 0x4E0u);
        EXPECT_EQ(get16(kSlot + 24), 0x4E0u);
        EXPECT_EQ(u32(i32(get32(kSlot + 64))), u32(vx));
        EXPECT_EQ(u32(i32(get32(kSlot + 68))), u32(vy));
        // Set-up moves once and the flight step of the same frame moves again, hence twice the
        // velocity.
        EXPECT_EQ(get32(kSlot + 52), fx(10) + 2 * u32(vx));
        EXPECT_EQ(get32(kSlot + 56), fx(20) + 2 * u32(vy));
        if (c.variant == 0) {
            EXPECT_EQ(get16(kSlot + 88), 0x13u);
            EXPECT_EQ(get8(kSlot + 145), 65u);
            EXPECT_EQ(get16(kSlot + 142), 1u);
            EXPECT_EQ(get8(kSlot + 152), 20u);
            EXPECT_EQ(order(), (std::vector<u32>{kProject, kOffScreen, kHitTest, kShotDraw}));
        } else {
            EXPECT_EQ(get8(kSlot + 145), 0u);
            EXPECT_EQ(get16(kSlot + 122), 0x300u + 64);
            EXPECT_EQ(get16(kSlot + 20), 4u);
            EXPECT_EQ(order(), (std::vector<u32>{kProject, kOffScreen, kPuffDraw}));
        }
    }
}

// The screen test comes first and ends the frame, so an object off the screen is never tested for
// a hit. In all three rows the slot is freed with no draw call.
TEST_F(TrailTest, off_screen_or_hit_frees_the_projectile_undrawn) {
    struct Case {
        const char* name;
        u32 variant, off_screen, hit_result;
        std::vector<u32> calls;
    } const cases[] = {
        {"projectile off screen", 0, 1, 1, {kOffScreen}},
        {"puff off screen", 0xFFFF, 1, 1, {kOffScreen}},
        {"projectile hit", 0, 0, 0, {kOffScreen, kHitTest}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        results().clear();
        put_bytes(kSlot, {138, 0, 1});
        put16(kSlot + 112, c.variant);
        queue(kOffScreen, {c.off_screen});
        queue(kHitTest, {c.hit_result});
        run(p_stg_a::f_060E3C18);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(order(), c.calls);
    }
}

// The counter is raised first and a puff drops when its low three bits are then zero: 7 becomes 8
// and 0xFFFF becomes 0, while 8 becomes 9 and drops none. Halving rounds toward zero, so -3 gives
// -1, where a plain arithmetic shift would give -2.
TEST_F(TrailTest, every_eighth_frame_drops_a_puff_at_half_speed) {
    struct Case {
        u16 counter, speed;
        u32 spawned;
        bool drops;
        u16 puff_speed;
    } const cases[] = {
        {7, u16(-3), kChildSlot, true, u16(-1)},
        {0xFFFF, 3, kChildSlot, true, 1},
        {15, u16(-4), kChildSlot, true, u16(-2)},
        {8, 4, kChildSlot, false, 0},
        {7, 4, 0, true, 0}, // no free slot: nothing written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        log().clear();
        results().clear();
        put_bytes(kSlot, {138, 0, 1});
        put16(kSlot + 112, 0);
        put16(kSlot + 124, c.counter);
        put16(kSlot + 88, c.speed);
        put16(kSlot + 94, 0x4321);
        // Markers in the fields that a drop writes, so an untouched child can be told from one
        // written with zeros.
        for (u32 field : {60u, 88u, 94u, 112u})
            put32(kChildSlot + field, 0xDDDDDDDD);
        not_hit(1);
        queue(kSpawn, {c.spawned});
        run(p_stg_a::f_060E3C18);
        EXPECT_EQ(get16(kSlot + 124), u16(c.counter + 1));
        const std::vector<Call> spawns = calls_to(kSpawn);
        ASSERT_EQ(spawns.size(), c.drops ? 1u : 0u);
        if (c.drops) {
            // The list copy lies at the bottom of the stack frame, so the recorded stack long is
            // the copy's own first two words, 0x4400 and 0x4402.
            EXPECT_EQ(spawns[0], (Call{kSpawn, kSlot + 16, kCopy, 320, 0xFFFF8040, 0x44004402}));
        }
        if (c.drops && c.spawned) {
            EXPECT_EQ(get32(kChildSlot + 60), 0xFFFE0000u);
            EXPECT_EQ(get16(kChildSlot + 94), 0x4321u);
            EXPECT_EQ(get16(kChildSlot + 88), c.puff_speed);
            EXPECT_EQ(get16(kChildSlot + 112), 0xFFFFu);
        } else {
            EXPECT_EQ(get32(kChildSlot + 60), 0xDDDDDDDDu);
            EXPECT_EQ(get16(kChildSlot + 112), 0xDDDDu);
        }
        EXPECT_EQ(order().back(), kShotDraw);
        for (u32 i = 0; i < 16; i += 2)
            EXPECT_EQ(get16(kCopy + i), 0x4400 + i);
    }
}

// The count grows by 128 a frame and wraps at 0x400, and the pattern is its high byte plus one.
// From 0x3C0 it goes to 0x40 and 0xC0, pattern 1 twice, then 0x140 and so on. Set-up does not run
// here, so the old count decides where the loop starts.
TEST_F(TrailTest, projectile_loops_four_patterns_from_its_old_phase) {
    put_bytes(kSlot, {138, 0, 1});
    put16(kSlot + 122, 0x3C0); // the slot's old contents
    const u32 expected[] = {1, 1, 2, 2, 3, 3, 4, 4, 1};
    for (u32 want : expected) {
        not_hit(1);
        run(p_stg_a::f_060E3C18);
        EXPECT_EQ(get16(kSlot + 20), want);
        EXPECT_EQ(get8(kSlot), 138u);
    }
}

// A puff's count starts at 0x300 and grows by 64. The first frame already shows 0x340, so pattern
// 4 lasts three frames and the patterns 5 to 12 four each, 35 drawn frames in all. At 0xC00 the
// count wraps, and the slot is freed undrawn.
TEST_F(TrailTest, a_puff_shows_patterns_four_to_twelve_and_ends_on_its_wrap) {
    put_bytes(kSlot, {1, 0, 0}); // as the spawner leaves it
    put16(kSlot + 112, 0xFFFF);
    std::vector<u32> shown;
    // The limit of 40 frames ends the loop even if the slot is never freed; the checks below then
    // fail instead of the test hanging.
    for (int frame = 0; frame < 40 && get8(kSlot) != 0; frame++) {
        log().clear();
        run(p_stg_a::f_060E3C18);
        if (!calls_to(kPuffDraw).empty()) shown.push_back(get16(kSlot + 20));
    }
    std::vector<u32> expected = {4, 4, 4};
    for (u32 p = 5; p <= 12; p++)
        expected.insert(expected.end(), 4, p);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get16(kSlot + 20), 1u) << "the wrap frame's pattern";
}

// The spawn list is copied to the stack before the phase is looked at, so even a phase with no
// work leaves it there.
TEST_F(TrailTest, later_phases_only_copy_the_list) {
    put_bytes(kSlot, {138, 0, 2});
    run(p_stg_a::f_060E3C18);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(kSlot), 138u);
    EXPECT_EQ(get16(kCopy), 0x4400u);
}

} // namespace
} // namespace stg_a_test
