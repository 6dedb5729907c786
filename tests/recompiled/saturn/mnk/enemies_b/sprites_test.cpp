// The stationary sprite, the timed table sprite and the short effect that
// drifts with the scroll: their set-up frames, what each frame queues, and
// how they end.
#include "tests/recompiled/saturn/mnk/enemies_b/handler_fixture.h"

namespace {
using namespace handler_test;

// Steps the stationary, table and drifting sprite handlers on one slot and judges them by the
// slot's fields and the display list. The slot is first filled with a marker byte, so fields that
// a handler writes can be told from those it leaves alone. Phase 0 sets a sprite up without
// queuing it, phase 1 draws it, and later phases do nothing. The derived fixtures add the drawing
// table and a linked scenery entry, or a phase word that really advances.
constexpr u32 kSprite = slot_at(330);
// The sprite queues the record at +16 of its slot, so this state byte is the second byte of that
// record.
constexpr u32 kDrawState = kSprite + 17;
constexpr u32 kTable = 0x0606FC58;

class SpriteTest : public HandlerTest {
  protected:
    void install(u32 phase) {
        // The fill of 0x5A makes every field nonzero beforehand, so an expected 0 proves a write
        // and a remaining 0x5A proves none.
        std::memset(g_wram_h + (kSprite & 0xFFFFF), 0x5A, kObjectSlotSize);
        put_bytes(kSprite, {1, 0, u8(phase), 0});
    }
    // At least one record must be queued, since an empty list would make the index wrap below
    // zero.
    u32 last_queued() { return get32(kDisplayList + 4 * (queued() - 1)); }
};

TEST_F(SpriteTest, stationary_sprite_sets_up_without_drawing_then_queues_in_state_11) {
    install(0);
    // The set-up call returns before drawing; only the next call, now in phase 1, reaches the
    // display list.
    step(f_0602EB74, kSprite);
    EXPECT_EQ(ctx.r[4], 0u);
    EXPECT_EQ(get8(kSprite + slot::kPhase), 1u);
    EXPECT_EQ(queued(), 0u);
    struct Field {
        u32 offset, width, value;
    } const fields[] = {{22, 2, 0x80}, {108, 4, 0x06075FD8}, {20, 2, 1},     {102, 2, 0},
                        {24, 2, 0},    {0x91, 1, 0},         {0x90, 1, 0},   {52, 4, 0},
                        {56, 4, 0},    {60, 4, 0},           {112, 2, 8},    {114, 2, 8},
                        {122, 2, 0},   {32, 2, 0},           {98, 2, 0x180}, {94, 2, 0}};
    for (const Field& f : fields) {
        SCOPED_TRACE(f.offset);
        EXPECT_EQ(f.width == 1   ? get8(kSprite + f.offset)
                  : f.width == 2 ? get16(kSprite + f.offset)
                                 : get32(kSprite + f.offset),
                  f.value);
    }
    step(f_0602EB74, kSprite);
    EXPECT_EQ(queued(), 1u);
    EXPECT_EQ(last_queued(), kSprite + 16);
    EXPECT_EQ(get8(kDrawState), 11u);
}

TEST_F(SpriteTest, stationary_sprite_in_phase_1_keeps_what_its_activator_left) {
    struct Case {
        const char* name;
        u32 pattern, already_queued, expect_queued;
    } const cases[] = {
        {"a pattern is queued", 7, 0, 1},
        {"pattern 0 is never queued", 0, 0, 0},
        {"a full list takes nothing", 7, 256, 256},
    };
    // Entering at phase 1 skips the set-up, so the pattern is the one planted here. The list holds
    // 256 records, and a full one is left as it is.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install(1);
        put16(kSprite + 20, c.pattern);
        put16(kDisplayListCount, c.already_queued);
        step(f_0602EB74, kSprite);
        EXPECT_EQ(queued(), c.expect_queued);
        // The draw state changes only when the record is really queued; for pattern 0 or a full
        // list the marker byte stays.
        EXPECT_EQ(get8(kDrawState), c.expect_queued > c.already_queued ? 11u : 0x5Au);
        EXPECT_EQ(get8(kSprite + slot::kPhase), 1u);
    }
}

TEST_F(SpriteTest, later_phases_leave_the_slot_alone) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 phase;
    } const cases[] = {
        {"stationary", f_0602EB74, 2}, {"stationary", f_0602EB74, 255},  {"table", f_0602EA98, 2},
        {"drifting", f_0602ED54, 2},   {"launched shot", f_0602EC04, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install(c.phase);
        // The whole slot is compared, marker bytes included, so a single stray write in an idle
        // phase shows up. The launched shot is tried from phase 3 where the others are tried from
        // 2.
        std::vector<u8> before(g_wram_h + (kSprite & 0xFFFFF),
                               g_wram_h + (kSprite & 0xFFFFF) + kObjectSlotSize);
        step(c.fn, kSprite);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), g_wram_h + (kSprite & 0xFFFFF)));
        EXPECT_EQ(queued(), 0u);
        EXPECT_TRUE(log().empty());
    }
}

// The timed table sprite.
class TableSpriteTest : public SpriteTest {
  protected:
    void SetUp() override {
        SpriteTest::SetUp();
        // Each 8-byte row gives the words for +20, +24 and +98 and then the follow flag. Rows 3, 4
        // and 5 differ in the flag, 0, 1 and 2, to separate the one value that follows from its
        // neighbours.
        put_words(kTable + 8 * 3, {0x21, 0x4321, 0x150, 0});
        put_words(kTable + 8 * 4, {0x22, 0x1234, 0x160, 1});
        put_words(kTable + 8 * 5, {0x23, 0x2222, 0x170, 2});
        // Scenery entry 4 at depth 40.0, stepped by (1.0, 2.0).
        const u32 e = kLinkedEntryTable + kLinkedEntrySize;
        // The entry sits in the second row but carries the number 4 inside, so the link can only
        // come from matching that number, not from using it as an index.
        put16(e, 0x8000);
        put16(e + 2, 4);
        put32(e + 32, 0x00280000);
        put32(e + 48, 0x00010000);
        put32(e + 52, 0x00020000);
    }
    void install_entry(u32 index, u32 life) {
        install(0);
        put16(kSprite + 112, index);
        put16(kSprite + 114, life);
        put_vec(kSprite + kX, 0x00100000, 0x00200000, 0x00300000);
        // This long is the follower's depth offset: it is added to the depth of the scenery entry
        // to give the sprite's z.
        put32(kSprite + 84, 0x00050000);
        // Some tests install several sprites in turn, and each expects to count from an empty
        // list.
        put16(kDisplayListCount, 0);
    }
};

TEST_F(TableSpriteTest, the_table_entry_sets_the_drawing_and_a_follower_rides_on_entry_4) {
    install_entry(4, 0);
    step(f_0602EA98, kSprite);
    EXPECT_EQ(get16(kSprite + 20), 0x22u);
    EXPECT_EQ(get16(kSprite + 24), 0x1234u);
    EXPECT_EQ(get16(kSprite + 98), 0x160u);
    EXPECT_EQ(get16(kSprite + 116), 1u);
    EXPECT_EQ(get32(kSprite + 108), 0x06075D08u);
    EXPECT_EQ(get16(kSprite + 22), 0x80u);
    EXPECT_EQ(get16(kSprite + 94), 0u);
    EXPECT_EQ(get8(kSprite + 0x90), 0u);
    EXPECT_EQ(get8(kSprite + 0x91), 0u);
    EXPECT_EQ(get32(kSprite + 0xA0), kLinkedEntryTable + kLinkedEntrySize);
    // The set-up takes the entry's step off once: x is 0x100000 - 0x10000 and y is 0x200000 -
    // 0x20000. The starting z is replaced by 0x280000 + 0x50000 = 0x2D0000.
    EXPECT_EQ(get32(kSprite + kX), 0x000F0000u);
    EXPECT_EQ(get32(kSprite + kY), 0x001E0000u);
    EXPECT_EQ(get32(kSprite + kZ), 0x002D0000u);
    EXPECT_EQ(queued(), 0u);
    // Later frames follow z only, mark the depth and queue in state 11.
    put32(kLinkedEntryTable + kLinkedEntrySize + 32, 0x00300000);
    step(f_0602EA98, kSprite);
    EXPECT_EQ(get32(kSprite + kX), 0x000F0000u);
    // The entry's depth moved to 0x300000, and adding the offset 0x50000 gives 0x350000, while x
    // shows that the step is not taken off again.
    EXPECT_EQ(get32(kSprite + kZ), 0x00350000u);
    EXPECT_EQ(order(), std::vector<u32>{b_callee::kDepthFlag});
    EXPECT_EQ(log()[0].r4, kSprite + 16);
    EXPECT_EQ(queued(), 1u);
    EXPECT_EQ(get8(kDrawState), 11u);
}

TEST_F(TableSpriteTest, only_follow_flag_1_follows) {
    // Flags 0 and 2 must both leave the position alone, so the test is for exactly 1 and not for
    // any nonzero flag.
    for (u32 index : {3u, 5u}) {
        SCOPED_TRACE(index);
        log().clear();
        install_entry(index, 0);
        step(f_0602EA98, kSprite);
        step(f_0602EA98, kSprite);
        EXPECT_EQ(get32(kSprite + kZ), 0x00300000u);
        EXPECT_EQ(get32(kSprite + kX), 0x00100000u);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(queued(), 1u);
    }
}

TEST_F(TableSpriteTest, a_lifetime_of_n_draws_n_minus_1_frames_then_frees_the_slot) {
    struct Case {
        u32 life, drawn;
        int frames; // phase-1 frames run
    } const cases[] = {{1, 0, 1}, {3, 2, 3}, {0, 40, 40}, {0xFFFF, 65534, 65535}};
    // The frame that uses up the life frees the slot without drawing: a life of 3 draws twice and
    // ends on the third frame. A life of 0 never ends by count, and 40 frames are a sample of
    // that. 0xFFFF runs its full 65,535 frames, so the count is unsigned.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        install_entry(3, c.life);
        // This set-up frame draws nothing and does not use up any of the life.
        step(f_0602EA98, kSprite);
        u32 drawn = 0;
        for (int f = 0; f < c.frames; f++) {
            // The list takes at most 256 records, so without emptying it each frame the long runs
            // would stop adding to the total.
            put16(kDisplayListCount, 0);
            step(f_0602EA98, kSprite);
            drawn += queued();
        }
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(get8(kSprite), c.life == 0 ? 1u : 0u);
    }
}

// The drifting effect, with the phase word stepped as the game's routine does.
void phase_word(SH2Context& c) {
    log().push_back({b_callee::kPhaseWord, c.r[4], c.r[5], c.r[6], 0, 0});
    u32 w = (get16(c.r[4]) + c.r[5]) & 0xFFFF;
    // Clearing the flag on every call means it reports a wrap in this call only.
    put_bytes(kPhaseWrapFlag, {0});
    // The limit is r6 whole units in 8.8 form, and r6 must not be 0. With r6 = 8 the limit is
    // 0x800, so 0x7C0 advanced by 0x80 gives 0x840, which wraps to 0x40 and returns 0.
    if (w >= c.r[6] * 256) {
        w %= c.r[6] * 256;
        put_bytes(kPhaseWrapFlag, {0xFF});
    }
    put16(c.r[4], w);
    c.r[0] = w >> 8;
    rts(c);
}

class DriftingEffectTest : public SpriteTest {
  protected:
    void SetUp() override {
        SpriteTest::SetUp();
        stand_in(b_callee::kPhaseWord, phase_word);
        put32(kScreenWidth, 320);
        put32(kScreenHeight, 224);
    }
};

TEST_F(DriftingEffectTest, plays_eight_patterns_two_frames_each_and_ends_on_the_wrap) {
    install(0);
    put_vec(kSprite + kX, 0, 0, 0x00400000);
    // Only z scrolls here, so x and y stay at 0 and the effect lives until its patterns run out.
    put_vec(kScrollStep, 0, 0, 0x10000);
    std::vector<u32> patterns;
    for (int frame = 1; frame <= 18; frame++) {
        put16(kDisplayListCount, 0);
        step(f_0602ED54, kSprite);
        // A 0 stands for a frame that queued nothing, which happens on the set-up frame and on
        // frame 18, where the wrap ends the effect.
        patterns.push_back(queued() ? get16(kSprite + 20) : 0);
        if (frame == 1) {
            EXPECT_EQ(get8(kSprite), 0x95u);
            EXPECT_EQ(get16(kSprite + 24), 0x460u);
            EXPECT_EQ(get16(kSprite + 102), 0x460u);
            EXPECT_EQ(get32(kSprite + 108), 0x0607A02Cu);
            EXPECT_EQ(get8(kSprite + 16), 20u);
            EXPECT_EQ(get8(kSprite + slot::kPhase), 1u);
        }
    }
    const std::vector<u32> expected{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 0};
    EXPECT_EQ(patterns, expected);
    EXPECT_EQ(get8(kSprite), 0u);
    // The z step went into the velocity but never into z.
    EXPECT_EQ(get32(kSprite + kZ), 0x00400000u);
    // All 18 frames add the step, the set-up frame and the final one included.
    EXPECT_EQ(get32(kSprite + kVelocityZ), 18u * 0x10000);
}

TEST_F(DriftingEffectTest, the_scroll_step_accumulates_into_x_and_y) {
    install(0);
    put_vec(kSprite + kX, 0x10000, 0x20000, 0x00400000);
    put_vec(kScrollStep, 0x100, 0x200, 0);
    for (int frame = 1; frame <= 3; frame++)
        step(f_0602ED54, kSprite);
    // The step is added to the velocity before the velocity moves the sprite, so three frames move
    // x by 0x100, 0x200 and 0x300, six steps in all, and end at 0x10600.
    EXPECT_EQ(get32(kSprite + kX), 0x10000u + 0x100 * 6);
    EXPECT_EQ(get32(kSprite + kY), 0x20000u + 0x200 * 6);
}

TEST_F(DriftingEffectTest, off_the_screen_it_ends_before_the_phase_word_moves) {
    install(1);
    put16(kSprite + 122, 0x300);
    // The value 400 lies beyond the 320-wide screen set by the fixture.
    put16(kSprite + 28, 400);
    put_bytes(kSprite + 16, {4});
    put16(kSprite + 96, 0x100);
    step(f_0602ED54, kSprite);
    EXPECT_EQ(get8(kSprite), 0u);
    // The planted phase word is unchanged, so the screen check comes first and an effect that has
    // left ends without advancing its animation.
    EXPECT_EQ(get16(kSprite + 122), 0x300u);
    EXPECT_EQ(count(b_callee::kPhaseWord), 0);
    EXPECT_EQ(queued(), 0u);
}

} // namespace
