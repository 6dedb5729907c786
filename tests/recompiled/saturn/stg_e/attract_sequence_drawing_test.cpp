// The mode-15 screen's drawing pass: its calls in order, the clip corner and
// the local origin from the screen size, the display list emptied before
// the objects run, the drift taken off the scroll values (the halfwords
// wrapping), and the register image marked.
#include "tests/recompiled/saturn/stg_e/attract_sequence_fixture.h"

namespace stg_e_test::attract_test {
namespace {

struct Seen {
    u32 clip_x, clip_y, origin_x, origin_y, list_count, last_word;
};
Seen& seen() {
    static Seen s;
    return s;
}

// Sub-state 6 below its limit does nothing but go to the drawing pass.
constexpr u32 kQuietScene = 6;

class AttractDrawingTest : public AttractTest {
  protected:
    void SetUp() override {
        AttractTest::SetUp();
        // The record is a function static and outlives a test, so it is emptied before each one.
        seen() = {};
        stand_in(
            kSystemClip, +[](SH2Context& c) {
                log().push_back({kSystemClip, c.r[4], c.r[5], 0, 0, 0});
                seen().clip_x = get16(c.r[5]);
                seen().clip_y = get16(c.r[5] + 2);
                rts(c);
            });
        stand_in(
            kLocalOrigin, +[](SH2Context& c) {
                log().push_back({kLocalOrigin, c.r[4], c.r[5], 0, 0, 0});
                seen().origin_x = get16(c.r[5]);
                seen().origin_y = get16(c.r[5] + 2);
                rts(c);
            });
        stand_in(
            kRunObjects, +[](SH2Context& c) {
                log().push_back({kRunObjects, 0, 0, 0, 0, 0});
                seen().list_count = get16(0x060B59BE);
                rts(c);
            });
        stand_in(
            kCaption, +[](SH2Context& c) {
                log().push_back({kCaption, 0, 0, 0, 0, 0});
                seen().last_word = get16(p_mnk::kScrollImage + 34);
                rts(c);
            });
    }
};

TEST_F(AttractDrawingTest, the_pass_calls_its_routines_in_order_then_the_tail) {
    // A count other than 0 going in, so that the 0 seen when the objects run must come from a
    // store by the pass.
    put16(0x060B59BE, 77);
    frame(kQuietScene);
    const std::vector<u32> expected{kOpenCommands, kSystemClip,  kLocalOrigin,   kPartPoolEmptied,
                                    kRunObjects,   kDrawList,    kCloseCommands, kCaption,
                                    kFrameWait,    kPeripherals, kSampleEdges,   kSoftReset};
    EXPECT_EQ(addresses(), expected);
    EXPECT_EQ(calls_to(kOpenCommands)[0].r4, 1u);
    // Both routines are handed the same two halfwords: the corner is passed in them first, then
    // they are overwritten with the origin.
    for (u32 a : {kSystemClip, kLocalOrigin}) {
        EXPECT_EQ(calls_to(a)[0].r4, 0u);
        EXPECT_EQ(calls_to(a)[0].r5, kClipCorner);
    }
    EXPECT_EQ(seen().list_count, 0u);
    EXPECT_EQ(get16(kDirty), 1u);
}

TEST_F(AttractDrawingTest, clip_corner_and_origin_follow_the_screen_size) {
    struct Case {
        u32 width, height;
        u32 clip_x, clip_y, origin_x, origin_y;
    } const cases[] = {
        {352, 224, 351, 223, 176, 112},
        {353, 225, 352, 224, 176, 112},           // odd sizes round the origin down
        {0x10000, 448, 0xFFFF, 447, 0x8000, 224}, // a width whose low half is 0
    };
    // The corner is the size less 1 and the origin half the size: 352 gives 351 and 176. For
    // 0x10000 the halving has to come before the cut to 16 bits, or the origin would be 0 and not
    // 0x8000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        put32(0x0608FFC0, c.width);
        put32(0x0608FFC4, c.height);
        frame(kQuietScene);
        EXPECT_EQ(seen().clip_x, c.clip_x);
        EXPECT_EQ(seen().clip_y, c.clip_y);
        EXPECT_EQ(seen().origin_x, c.origin_x);
        EXPECT_EQ(seen().origin_y, c.origin_y);
        // The origin is the later of the two stores, so it is what remains after the frame.
        EXPECT_EQ(get16(kClipCorner), c.origin_x);
        // Puts the timer back so that the next case also starts the quiet scene below its limit.
        put32(kSceneTimer, 0);
    }
}

TEST_F(AttractDrawingTest, the_drift_is_taken_off_the_scroll_values_before_the_caption) {
    const u32 longs[] = {0, 4, 16, 20};
    // Each long gets its own value and step, so a swapped pair would show. For i = 1, 0x00200000
    // less 0x00010001 leaves 0x001EFFFF.
    for (u32 i = 0; i < 4; i++) {
        put32(p_mnk::kScrollImage + longs[i], 0x00100000 * (i + 1));
        put32(kViewDrift + 4 * i, 0x00010000 + i);
    }
    put16(p_mnk::kScrollImage + 32, 0x7FFF);
    put32(kViewDrift + 16, 0xFFFFFFFF); // -1: past 32767
    put16(p_mnk::kScrollImage + 34, 0x8000);
    put32(kViewDrift + 20, 0x00010001); // only the low half counts
    frame(kQuietScene);
    for (u32 i = 0; i < 4; i++)
        EXPECT_EQ(get32(p_mnk::kScrollImage + longs[i]), 0x00100000 * (i + 1) - 0x00010000 - i) << i;
    EXPECT_EQ(get16(p_mnk::kScrollImage + 32), 0x8000u);
    EXPECT_EQ(get16(p_mnk::kScrollImage + 34), 0x7FFFu);
    // The caption already sees the moved value, so the subtraction comes before that call.
    EXPECT_EQ(seen().last_word, 0x7FFFu);
    for (u32 i = 0; i < 6; i++)
        EXPECT_NE(get32(kViewDrift + 4 * i), 0u); // never written
}

TEST_F(AttractDrawingTest, no_drift_keeps_the_view_and_still_marks_the_image) {
    put32(p_mnk::kScrollImage, 0x12345678);
    put16(p_mnk::kScrollImage + 32, 0x0042);
    frame(kQuietScene);
    EXPECT_EQ(get32(p_mnk::kScrollImage), 0x12345678u);
    EXPECT_EQ(get16(p_mnk::kScrollImage + 32), 0x0042u);
    EXPECT_EQ(get16(kDirty), 1u);
}

TEST_F(AttractDrawingTest, in_combat_the_pass_charges_its_runs_issue_units) {
    set({.combat = 1});
    frame(kQuietScene);
    // loop head 14 + 4 + 9; the pass; the tail and service as an idle frame
    const u32 pass = 4 + 22 + 21 + 4 + 7 + 4 + 4 + 26 + 26 + 17 + 7;
    const u32 rest = 14 + 4 + 9 + 7 + 9 + 9 + 4 + 6 + 4 + 4 + 3 + 22 + 2 + 27;
    // The pass adds up to 142 units and the rest to 124. Of the 266, 15 go into each tick: 17
    // ticks, with 11 units left pending.
    EXPECT_EQ(u32(ticks()), (pass + rest) / 15);
    EXPECT_EQ(ostrel_timing::pending_issue_units, (pass + rest) % 15);
}

} // namespace
} // namespace stg_e_test::attract_test
