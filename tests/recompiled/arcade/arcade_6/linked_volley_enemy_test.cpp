// The linked volley enemy: set-up by spawn word and rank, hurt only by its
// patterns above 10, its steps from delay through volleys, leaving and its
// last script, destruction and leaving the screen.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kSlot = slot_at(90), kPart = slot_at(260);
constexpr u32 kLink = 0x060136A4, kScript = 0x060141CC, kAnimate = 0x0601417A, kClear = 0x060407FA;
constexpr u32 kRide = 0x06013748, kProject = 0x0604B0A2, kDraw = 0x0600E0C0, kOnScreen = 0x0604ADD2;
constexpr u32 kHit = 0x06024826, kScore = 0x06026F26, kShots = 0x06042974, kWreck = 0x0602EB30;
constexpr u32 kDistance = 0x0604A47C, kAim = 0x060439EA, kVolley = 0x0602EFC0, kRemainder = 0x060532BC;
constexpr u32 kProgress = 0x0608DBA4, kAppeared = 0x060CC264, kDestroyed = 0x060CC268;
constexpr u32 kPauses = 0x060F8E70, kCounts = 0x060F8E78, kHitPoints = 0x060F8E98;

u32 g_dividend, g_divisor, g_volley_fifth, g_volley_list;
void remainder_stand_in(SH2Context& ctx) {
    g_calls.push_back({kRemainder, 0, 0, 0, 0});
    // Dividend in r1, divisor in r0, result in r0. The remainder is really computed, as the
    // handler builds its volley limit from it, and a zero divisor answers 0 because dividing by it
    // would be undefined in C++.
    g_dividend = ctx.r[1];
    g_divisor = ctx.r[0];
    ctx.r[0] = ctx.r[0] == 0 ? 0 : ctx.r[1] % ctx.r[0];
    rts(ctx);
}
void volley_stand_in(SH2Context& ctx) {
    g_calls.push_back({kVolley, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_volley_fifth = ld32(ctx.r[15]);
    // Keeps the long that r5 points at, so a test can check which list was chosen without knowing
    // where the handler keeps it.
    g_volley_list = ld32(ctx.r[5]);
    ctx.r[0] = g_answers[kVolley];
    rts(ctx);
}

class LinkedVolley : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        stand_in(kRemainder, remainder_stand_in);
        stand_in(kVolley, volley_stand_in);
        record<kLink, kScript, kAnimate, kClear, kRide, kProject, kDraw, kOnScreen, kHit, kScore, kShots,
               kWreck, kDistance, kAim>();
        // Farther than both distance limits, 0x00600000 and 0x00400000, so the player counts as
        // near only where a test says so.
        g_answers[kDistance] = 0x01000000;
    }
    void frame() {
        g_calls.clear();
        handler(p_arcade_6::f_060EB82A, kSlot);
    }
    // An enemy in phase 1 at the given step and pattern.
    void active(u32 step, u32 pattern) {
        put8(kSlot, 0xF2);
        put8(kSlot + 2, 1);
        put16(kSlot + 0x72, step);
        put16(kSlot + 0x14, pattern);
        put16(kSlot + 0x66, 0x0770);
        put16(kSlot + 0x7A, 5);
        // +0x74 is the saved copy of the hit points at +0x92. Both start at 7, so damage that is
        // undone can be told from damage that is kept.
        put16(kSlot + 0x74, 7);
        put16(kSlot + 0x92, 7);
    }
};

TEST_F(LinkedVolley, set_up_by_spawn_word_and_rank) {
    struct Case {
        // The low three bits of the high byte choose the id: 0x33 counts as 3 and gives 32. The
        // low byte is ignored, as 0x05FF shows, and 6 and 7 fall back to 4.
        u32 spawn_word, id;
    } ids[] = {{0x0000, 4}, {0x0100, 8}, {0x0200, 16}, {0x3300, 32}, {0x0400, 1}, {0x05FF, 2}, {0x0600, 4},
               {0x0F00, 4}};
    for (const Case& c : ids) {
        SCOPED_TRACE(c.spawn_word);
        SetUp();
        put16(kSlot + 0x70, c.spawn_word);
        frame();
        EXPECT_EQ(first(kLink)->r5, c.id);
        TearDown();
    }
    SetUp();
    // 0x45 selects entry 4 of the halfword tables and entry 2 of the pause bytes, in line with
    // 0x45 / 16 and 0x45 / 32.
    put32(kProgress, 0x45);
    put8(kPauses + 2, 0xF0);
    put16(kHitPoints + 8, 0x0123);
    put16(kCounts + 8, 0xFFFB); // -5 taken as unsigned
    put32(kAppeared, 6);
    // Used in order for the first pause at +0x96, the volley limit at +0x7A and the delay at
    // +0x7C.
    g_randoms = {0xFFFFFFE5, 0x00000017, 0x0000003F};
    frame();
    EXPECT_EQ(get8(kSlot), 0xF2u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot + 0x10), 24u);
    EXPECT_EQ(get16(kSlot + 0x14), 1u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x0770u);
    EXPECT_EQ(get32(kSlot + 0x6C), 0x060F9798u);
    EXPECT_EQ(get8(kSlot + 0x91), 2u);
    EXPECT_EQ(get16(kSlot + 0x8E), 1u);
    EXPECT_EQ(get8(kSlot + 0x98), 1u);
    EXPECT_EQ(get8(kSlot + 0x97), 0xF0u);
    EXPECT_EQ(get8(kSlot + 0x96), 5u);
    EXPECT_EQ(get16(kSlot + 0x92), 0x0123u);
    EXPECT_EQ(get16(kSlot + 0x74), 0x0123u);
    EXPECT_EQ(get32(kAppeared), 7u);
    EXPECT_EQ(g_divisor, 0xFFFFFFFBu);
    // 0x17 is smaller than 0xFFFFFFFB, so the remainder is 0x17 itself. A signed -5 would have
    // left 3 and a limit of 6.
    EXPECT_EQ(get16(kSlot + 0x7A), 0x17u + 3);
    EXPECT_EQ(get16(kSlot + 0x7C), 32u);
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kScript, kClear, kRide, kProject, kRandom, kRandom, kRemainder,
                                         kRandom}));
    EXPECT_EQ(given(g_calls[1], 2), (Call{kScript, kSlot + 0x10, 0x060F4F04, 0, 0}));
    EXPECT_EQ(g_calls[2].r5, 16u);
}

TEST_F(LinkedVolley, no_linked_entry_frees_the_slot_before_anything_else) {
    // A value that set-up does not write, so the 0 below shows that the slot was really freed.
    put8(kSlot, 0x33);
    g_answers[kLink] = 0xFFFFFFFF;
    put32(kAppeared, 6);
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 2), 0u);
    EXPECT_EQ(get32(kAppeared), 6u);
    EXPECT_EQ(order(), (std::vector<u32>{kLink}));
}

TEST_F(LinkedVolley, only_patterns_above_10_take_damage) {
    struct Case {
        // Above 10 a hit counts. At 10 and 0 the hit test still runs, with another block, but the
        // hit points are put back to 7. Pattern 1 skips the test and restores +0x18 from +0x66.
        // 0xFFFF counts as above 10, so the comparison is unsigned.
        u32 pattern, block;
        bool tested, kept;
    } cases[] = {{11, 0x060F8E50, true, true}, {10, 0x060F8E58, true, false}, {0, 0x060F8E58, true, false},
                 {1, 0, false, false}, {0xFFFF, 0x060F8E50, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        SetUp();
        active(4, c.pattern);
        put16(kSlot + 0x18, 0x1111);
        // Plays a hit that does damage without destroying: hit points drop to 2 and the answer is
        // 0.
        stand_in(kHit, [](SH2Context& ctx) {
            g_calls.push_back({kHit, ctx.r[4], ctx.r[5], 0, 0});
            st16(ctx.r[4] + 0x92, 2);
            ctx.r[0] = 0;
            rts(ctx);
        });
        frame();
        ASSERT_EQ(count(kHit), c.tested ? 1u : 0u);
        if (c.tested) {
            EXPECT_EQ(first(kHit)->r5, c.block);
        }
        EXPECT_EQ(get8(kSlot + 0x90), c.pattern > 10 ? 0x20u : 0u);
        EXPECT_EQ(get16(kSlot + 0x92), c.kept ? 2u : 7u);
        EXPECT_EQ(get16(kSlot + 0x74), c.kept ? 2u : 7u);
        EXPECT_EQ(get16(kSlot + 0x18), c.pattern == 1 ? 0x0770u : 0x1111u);
        TearDown();
    }
}

TEST_F(LinkedVolley, destruction_in_order_then_wreck_pattern_and_phase_2) {
    active(1, 11);
    g_answers[kHit] = 0xFFFFFFFF;
    put32(kDestroyed, 3);
    g_randoms = {0x0000FFFE};
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kHit, kShots, kScore, kWreck, kRandom}));
    EXPECT_EQ(given(g_calls[1], 2), (Call{kShots, kSlot + 0x10, 3, 0, 0}));
    EXPECT_EQ(given(g_calls[2], 2), (Call{kScore, kSlot, 5000, 0, 0}));
    EXPECT_EQ(g_calls[3].r6, 320u);
    EXPECT_EQ(g_calls[3].r7, 64u);
    EXPECT_EQ(get32(kDestroyed), 4u);
    EXPECT_EQ(get16(kSlot + 0x14), 35u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get8(kSlot + 0x91), 0u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x0770u);
    // kHit still answers -1, so its absence from this frame's calls shows that a wreck can't be
    // destroyed twice.
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kRide, kOnScreen, kDraw}));
    EXPECT_EQ(g_calls[2].r5, 0xFFFE0000u);
}

TEST_F(LinkedVolley, volley_fires_aimed_with_spread_and_counts) {
    active(1, 2);
    stand_in(kAnimate, [](SH2Context& ctx) {
        g_calls.push_back({kAnimate, ctx.r[4], 0, 0, 0});
        // r4 is slot + 0x10, so this writes the pattern at +0x14. The volley fires in the same
        // frame, which means that the pattern is read after the animation step.
        st16(ctx.r[4] + 4, 32);
        rts(ctx);
    });
    put16(kSlot + 0x1E, 35);
    put8(kSlot + 0x97, 0xFE);
    g_answers[kAim] = 0xF100;
    g_answers[kVolley] = kPart;
    put32(0x060F54DC, 0x060E4444);
    g_randoms = {0x00001F00, 0x000000FF, 0x00000005};
    frame();
    EXPECT_EQ(g_calls[g_calls.size() - 1].at, kDraw);
    const Call* v = first(kVolley);
    ASSERT_NE(v, nullptr);
    // Aim plus spread, 0xF100 + 0x1F00 = 0x11000, is passed on without being cut to 16 bits.
    EXPECT_EQ(v->r6, 0x11000u);
    EXPECT_EQ(v->r7, 256u);
    EXPECT_EQ(g_volley_fifth, 64u);
    EXPECT_EQ(g_volley_list, 0x060E4444u);
    EXPECT_EQ(get16(kPart + 0x72), 0xFE01u);
    // The new pause is the random 5 plus the 0xFE at +0x97, which wraps in a byte: 0x103 becomes
    // 3.
    EXPECT_EQ(get8(kSlot + 0x96), 3u);
    EXPECT_EQ(get16(kSlot + 0x7C), 1u);
    EXPECT_EQ(get16(kSlot + 0x72), 1u);

    // 0 makes the spawn fail. The volley counter must then stay at 1, and the random draws for the
    // part and the new pause are skipped.
    g_answers[kVolley] = 0;
    frame();
    EXPECT_EQ(count(kRandom), 0u) << "the pause runs first";
    put8(kSlot + 0x96, 0);
    frame();
    EXPECT_EQ(count(kRandom), 1u) << "a failed volley draws the spread only";
    EXPECT_EQ(get16(kSlot + 0x7C), 1u);

    // One above the 35 that still fired at the start of this test.
    put16(kSlot + 0x1E, 36);
    frame();
    EXPECT_EQ(count(kVolley), 0u);
    EXPECT_EQ(get16(kSlot + 0x72), 2u) << "screen y above 35 leaves without firing";
}

TEST_F(LinkedVolley, near_player_or_volley_limit_leaves_step_1) {
    struct Case {
        // Near means below 0x00600000. A 2 left by the wait step also ends the volleys and turns
        // into 1. The counter must exceed the limit of 5: 5 stays, 6 leaves, and 0x8000 stays
        // because it is compared as signed.
        u32 pattern, distance, near, counter, step, near_after;
    } cases[] = {{32, 0x005FFFFF, 0, 0, 2, 1}, {32, 0, 0, 9, 2, 1},          {32, 0x00600000, 2, 0, 2, 1},
                 {32, 0x00600000, 0, 5, 1, 0}, {7, 0x00600000, 0, 6, 2, 0},   {7, 0x00600000, 0, 0x8000, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SCOPED_TRACE(c.counter);
        SetUp();
        active(1, c.pattern);
        put16(kSlot + 0x76, c.near);
        put16(kSlot + 0x7C, c.counter);
        // A running pause holds back any volley, so the counter keeps the value given in the row.
        put8(kSlot + 0x96, 3);
        g_answers[kDistance] = c.distance;
        frame();
        EXPECT_EQ(get16(kSlot + 0x72), c.step);
        EXPECT_EQ(get16(kSlot + 0x76), c.near_after);
        TearDown();
    }
}

TEST_F(LinkedVolley, delay_leave_and_wait_steps) {
    active(0, 2);
    put16(kSlot + 0x7C, 2);
    frame();
    EXPECT_EQ(get16(kSlot + 0x72), 0u);
    frame();
    EXPECT_EQ(get16(kSlot + 0x72), 1u);

    active(2, 2);
    // Even the largest random value gives a wait of only 91, so just its low bits are used.
    g_randoms = {0xFFFFFFFF};
    frame();
    EXPECT_EQ(get16(kSlot + 0x72), 3u);
    EXPECT_EQ(get16(kSlot + 0x7C), 91u);
    EXPECT_EQ(first(kScript)->r5, 0x060F500Cu);

    struct Case {
        // The timeout comes first: row one returns to step 1 although its screen y and distance
        // would match other checks. Screen y above 45, or a 1 at +0x76 with the player far away,
        // leads to step 4. A player nearer than 0x00400000 sets +0x76 to 2 and the wait goes on,
        // so that step 1 ends at once afterwards.
        u32 counter, screen_y, near, distance, step, script, near_after;
    } waits[] = {{1, 100, 1, 0, 1, 0x060F5028, 1},   {5, 46, 0, 0x01000000, 4, 0x060F4F88, 0},
                 {5, 45, 1, 0x01000000, 4, 0x060F4F88, 1}, {5, 45, 0, 0x003FFFFF, 3, 0, 2},
                 {5, 45, 2, 0x00400000, 3, 0, 2}};
    for (const Case& c : waits) {
        SCOPED_TRACE(c.counter);
        SCOPED_TRACE(c.screen_y);
        SetUp();
        active(3, 2);
        put16(kSlot + 0x7C, c.counter);
        put16(kSlot + 0x1E, c.screen_y);
        put16(kSlot + 0x76, c.near);
        g_answers[kDistance] = c.distance;
        frame();
        EXPECT_EQ(get16(kSlot + 0x72), c.step);
        EXPECT_EQ(get16(kSlot + 0x7C), c.counter - 1);
        EXPECT_EQ(get16(kSlot + 0x76), c.near_after);
        if (c.script) {
            EXPECT_EQ(first(kScript)->r5, c.script);
        } else {
            // Without a new script the current one is animated for a frame.
            EXPECT_EQ(count(kAnimate), 1u);
        }
        TearDown();
    }
}

TEST_F(LinkedVolley, hidden_above_or_off_screen_below_256_stays_else_is_freed) {
    struct Case {
        // 0xFF90 is -112 and counts as hidden above, which skips the animation and the draw; -111
        // does not. The y limit matters only when nothing is drawn: 0x01000000 stays and one more
        // frees the slot, while row two is past the limit but drawn, so it is kept.
        u32 screen_y, on_screen, y, kind;
        std::vector<u32> calls;
    } cases[] = {
        {0xFF90, 0, 0x01000001, 0, {kHit, kRide, kProject}},
        {0xFF91, 0, 0x01000001, 0xF2, {kHit, kRide, kAnimate, kOnScreen, kDraw}},
        {0, 0xFFFFFFFF, 0x01000000, 0xF2, {kHit, kRide, kAnimate, kOnScreen, kProject}},
        {0, 0xFFFFFFFF, 0x01000001, 0, {kHit, kRide, kAnimate, kOnScreen, kProject}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen_y);
        SetUp();
        active(4, 2);
        put16(kSlot + 0x1E, c.screen_y);
        put32(kSlot + 0x38, c.y);
        g_answers[kOnScreen] = c.on_screen;
        frame();
        EXPECT_EQ(order(), c.calls);
        EXPECT_EQ(get8(kSlot), c.kind);
        TearDown();
    }
}

} // namespace
