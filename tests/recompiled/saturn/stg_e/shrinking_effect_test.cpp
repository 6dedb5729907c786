// The shrinking effect on a parent: its set-up sound by size, the shrink
// step, the ride on the parent and the end when its animation loops.
#include "tests/recompiled/saturn/stg_e/scene_objects_fixture.h"

namespace stg_e_test {
namespace {

// Object slots are 192 bytes apart, so each slot address is the table's start plus an index times
// 192.
constexpr u32 kObj = 0x0607DEF8 + 220 * 192;
constexpr u32 kParentSlot = 0x0607DEF8 + 12 * 192;
constexpr u32 kBase = 0x060E66C4;
constexpr u32 kScript = 0x0601617C;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kFollow = 0x06032912;
constexpr u32 kAnimate = 0x0601612A;
constexpr u32 kDraw = 0x0600F03E;

class ShrinkingEffectTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        note<kScript>();
        note<kSound>();
        note<kFollow>();
        note<kAnimate>();
        note<kDraw>();
        // The whole slot is filled with a pattern first, so a field the routine leaves alone still
        // reads 0x3C3C; the last test relies on this.
        for (u32 i = 0; i < 192; i += 4)
            put32(kObj + i, 0x3C3C3C3C);
        put_bytes(kObj, {1, 0, 0});
        put32(kObj + 8, kParentSlot);
        put16(kObj + 112, 0x0100);
    }
    // Runs one frame on the slot as the last one left it, with a fresh call log: after two frames
    // callees() lists the second frame's calls only.
    void frame() { step(p_stg_e::f_060E66C4, kObj); }
};

TEST_F(ShrinkingEffectTest, set_up_sounds_by_size_and_draws_nothing) {
    // The size is signed. The shrink step is the size shifted right by 6 with its sign kept:
    // 0x03FF gives 15, and 0x8000 gives -512, which is 0xFE00. Sound 36 needs a size of at least
    // 0x0400, so the negative 0x8000 gets 34.
    struct Case {
        u16 size;
        u32 sound;
        u16 shrink;
    } const cases[] = {
        {0x0400, 36, 0x0010}, {0x03FF, 34, 0x000F}, {0x7FFF, 36, 0x01FF},
        {0x003F, 34, 0x0000}, {0x0000, 34, 0x0000}, {0x8000, 34, 0xFE00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.size);
        // Back to phase 0, or the second case would run as a shrinking frame instead of a set-up.
        put_bytes(kObj + 2, {0});
        put16(kObj + 112, k.size);
        frame();
        EXPECT_EQ(get8(kObj + 2), 2u);
        EXPECT_EQ(get16(kObj + 98), k.size);
        EXPECT_EQ(get16(kObj + 114), k.shrink);
        EXPECT_EQ(get8(kObj + 0x90), 0u);
        EXPECT_EQ(get8(kObj + 0x91), 0u);
        EXPECT_EQ(get16(kObj + 20), 1u);
        EXPECT_EQ(get16(kObj + 22), 0x0080u);
        EXPECT_EQ(get16(kObj + 24), 0x06B0u);
        EXPECT_EQ(get32(kObj + 108), 0x06074F64u);
        ASSERT_EQ(callees(), (std::vector<u32>{kScript, kSound}));
        EXPECT_EQ(scene_log()[0].r4, kObj + 16);
        EXPECT_EQ(scene_log()[0].r5, 0x0606C340u);
        EXPECT_EQ(scene_log()[0].pr, kBase + 0x44);
        EXPECT_EQ(scene_log()[1].r4, k.sound);
        EXPECT_EQ(scene_log()[1].pr, kReturn); // a tail call: it returns to the runner
        EXPECT_EQ(ticks(), 1);                 // one poll at the one call; the tail call has none
        // Refilled so that the next case again counts its polls from a full budget.
        ctx.poll_budget = kBudget;
    }
}

// Only phase 0 copies the size from +112 to +98. Entered at phase 1, the set-up ignores the 0x0100
// at +112 and works from 0x0800: step 0x0800 >> 6 = 0x20, sound 36.
TEST_F(ShrinkingEffectTest, set_up_entered_at_phase_one_keeps_the_size_it_finds) {
    put_bytes(kObj + 2, {1});
    put16(kObj + 98, 0x0800);
    frame();
    EXPECT_EQ(get16(kObj + 98), 0x0800u);
    EXPECT_EQ(get16(kObj + 114), 0x0020u);
    EXPECT_EQ(calls_of(kSound)[0].r4, 36u);
}

TEST_F(ShrinkingEffectTest, running_frames_ride_on_the_parent_shrink_and_draw) {
    put16(kObj + 112, 0x0100);
    frame();
    frame();
    ASSERT_EQ(callees(), (std::vector<u32>{kFollow, kAnimate, kDraw}));
    EXPECT_EQ(scene_log()[0].r4, kObj);
    EXPECT_EQ(scene_log()[0].pr, kBase + 0x68);
    EXPECT_EQ(scene_log()[1].r4, kObj + 16);
    EXPECT_EQ(scene_log()[1].pr, kBase + 0x70);
    EXPECT_EQ(scene_log()[2].r4, kObj + 16);
    EXPECT_EQ(scene_log()[2].pr, kReturn);
    // The set-up frame does not shrink, so one step has been taken: 0x0100 - 4 = 0x00FC.
    EXPECT_EQ(get16(kObj + 98), 0x00FCu);
    EXPECT_EQ(get8(kObj), 1u);
}

TEST_F(ShrinkingEffectTest, shrinking_stops_at_zero_and_small_sizes_never_shrink) {
    // Size 0x0100 has step 4: 63 frames leave 256 - 252 = 4, the 64th reaches 0 and later ones
    // stay there. Size 127 has step 1, while sizes below 64 have step 0 and keep their value.
    struct Case {
        u16 size;
        int frames;
        u16 after;
    } const cases[] = {
        {0x0100, 63, 0x0004}, {0x0100, 64, 0}, {0x0100, 70, 0}, {127, 1, 126},
        {127, 127, 0},        {63, 20, 63},    {0, 5, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.size << " " << k.frames);
        put_bytes(kObj + 2, {0});
        put16(kObj + 112, k.size);
        frame();
        for (int i = 0; i < k.frames; i++)
            frame();
        EXPECT_EQ(get16(kObj + 98), k.after);
    }
}

TEST_F(ShrinkingEffectTest, a_looping_animation_frees_the_slot_without_drawing) {
    frame();
    // The top bit of the animation's result marks the loop. It is set after the set-up frame,
    // which does not animate.
    answer(kAnimate, {0x80000002});
    frame();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get8(kObj + 2), 2u);
    // Still the full size: the loop ends the frame before the shrink step as well as before the
    // draw.
    EXPECT_EQ(get16(kObj + 98), 0x0100u);
    EXPECT_EQ(callees(), (std::vector<u32>{kFollow, kAnimate}));
}

TEST_F(ShrinkingEffectTest, other_phases_return_at_once) {
    for (u8 phase : {u8(3), u8(0xFF)}) {
        put_bytes(kObj + 2, {phase});
        frame();
        EXPECT_TRUE(scene_log().empty());
        EXPECT_EQ(get16(kObj + 98), 0x3C3Cu);
    }
}

} // namespace
} // namespace stg_e_test
