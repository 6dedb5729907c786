// The drifting attached sprite: its set-up on the chosen layer, the random
// drift of its speed, and when it is drawn and when it ends.
#include "tests/recompiled/saturn/stg_b/attached_objects_fixture.h"

namespace stg_b_test {
namespace {

// Routines the handler calls, in roughly the order of a full first call. kRemainder is not
// registered by SetUp below, though it appears in the expected order. kOff is -1, the result that
// means no layer, off screen or out of bounds, depending on the routine.
constexpr u32 kLink = 0x06015654;
constexpr u32 kPlaceScaled = 0x060156F8;
constexpr u32 kClear = 0x0604432E;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kStartScript = 0x06034380;
constexpr u32 kFollow = 0x060156D8;
constexpr u32 kOnScreen = 0x0604EBFC;
constexpr u32 kScriptStep = 0x060344D4;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kMove = 0x060163C2;
constexpr u32 kDraw = 0x0600F03E;
constexpr u32 kBounds = 0x0604ED9E;
constexpr u32 kRemainder = p_stg_b::stg_b_callee::kRemainder;
constexpr u32 kOff = 0xFFFFFFFF;

class DriftingSpriteTest : public AttachedObjectsTest {
  protected:
    void SetUp() override {
        AttachedObjectsTest::SetUp();
        record<kLink>();
        record<kPlaceScaled>();
        record<kClear>();
        record<kProject>();
        record<kStartScript>();
        record<kFollow>();
        record<kOnScreen>();
        record<kScriptStep>();
        record<kRandom>();
        record<kMove>();
        record<kDraw>();
        record<kBounds>();
        // 0x41 is not a multiple of 64, so tests that leave the counter alone see no random drift
        // and no kRandom calls.
        put32(p_mnk::kFrameCounter, 0x41);
    }
    // Puts the slot straight into phase 1, skipping the set-up. The 9 at +0x8C is a marker: a
    // drift frame replaces it with 1, other frames leave it.
    void running(u16 timer, u16 speed) {
        put_bytes(kSlot, {0xEF, 0, 1});
        put16(kSlot + 0x7A, timer);
        put16(kSlot + 0x58, speed);
        put16(kSlot + 0x8C, 9);
    }
};

// The parameter splits into fields: the top nibble is the pattern, the next selects the layer, and
// the low byte goes to +0x74. Selectors 0 to 3 give 4, 8, 16 and 32, 4 and 5 give 1 and 2, and 6
// and 15 give 4 again. The colour is 0x22D0 plus 16 times the remainder of pattern - 1 by 3:
// pattern 15 leaves 2, hence 0x22F0, while pattern 0 leaves -1, hence 0x22C0.
TEST_F(DriftingSpriteTest, set_up_hangs_on_the_selected_layer_and_runs_its_first_step) {
    struct Case {
        u16 parameter;
        u32 layer;
        u16 pattern, colour;
    } const cases[] = {
        {0x1012, 4, 1, 0x22D0},  {0x2134, 8, 2, 0x22E0}, {0x3200, 16, 3, 0x22F0}, {0x4300, 32, 4, 0x22D0},
        {0xF400, 1, 15, 0x22F0}, {0x0500, 2, 0, 0x22C0}, {0x5600, 4, 5, 0x22E0},  {0x7FFF, 4, 7, 0x22D0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.parameter);
        log().clear();
        put_bytes(kSlot, {1, 0, 0});
        put16(kSlot + 0x70, k.parameter);
        // A stale seen mark; the 1 expected afterwards shows that it was written anew.
        put16(kSlot + 0x78, 5);
        run(p_stg_b::f_060E5B38);
        // The calls from kFollow onward belong to the running phase, which the set-up enters
        // without waiting for the next frame.
        EXPECT_EQ(order(), (std::vector<u32>{kLink, kRemainder, kPlaceScaled, kClear, kProject, kStartScript,
                                             kFollow, kOnScreen, kScriptStep, kMove, kDraw, kBounds}));
        EXPECT_EQ(log()[0].r5, k.layer);
        EXPECT_EQ(log()[1].r4, u32(k.pattern) - 1); // the dividend, r1
        EXPECT_EQ(log()[1].r5, 3u);
        EXPECT_EQ(log()[3].r5, 0u);
        EXPECT_EQ(log()[4].r4, kSlot + 0x10);
        EXPECT_EQ(log()[5].r5, 0x060426F4u);
        EXPECT_EQ(get8(kSlot), 0xEFu);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get8(kSlot + 0x10), 16u);
        EXPECT_EQ(get16(kSlot + 0x14), k.pattern);
        EXPECT_EQ(get16(kSlot + 0x16), 0x80u);
        EXPECT_EQ(get16(kSlot + 0x18), k.colour);
        EXPECT_EQ(get16(kSlot + 0x66), k.colour);
        EXPECT_EQ(get16(kSlot + 0x74), k.parameter & 0xFFu);
        EXPECT_EQ(get16(kSlot + 0x60), 0x100u);
        EXPECT_EQ(get16(kSlot + 0x62), 0x180u);
        EXPECT_EQ(get16(kSlot + 0x7A), 299u); // counted down by the on-screen step
        EXPECT_EQ(get16(kSlot + 0x78), 1u);
        EXPECT_EQ(get32(kSlot + 0x6C), 0x060F1E94u);
    }
}

// 0x3000 would give pattern 3, so the 0 still at +0x14 shows that the handler gave up before
// filling in the record.
TEST_F(DriftingSpriteTest, no_layer_frees_the_slot_at_once) {
    queue(kLink, {kOff});
    put_bytes(kSlot, {1, 0, 0});
    put16(kSlot + 0x70, 0x3000);
    run(p_stg_b::f_060E5B38);
    EXPECT_EQ(order(), std::vector<u32>{kLink});
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 2), 0u);
    EXPECT_EQ(get16(kSlot + 0x14), 0u);
}

// On frames divisible by 64 the first draw picks the direction, and the low five bits of the
// second are the amount: 0x25 gives 5, so 100 becomes 95, and 0xFF gives 31. Speeding up also
// needs time left after this frame's countdown, so a timer of 1 takes one draw and leaves the
// speed alone. The word at +0x8C becomes 1 even then.
TEST_F(DriftingSpriteTest, the_drift_every_64_frames_changes_the_speed) {
    struct Case {
        const char* name;
        u32 frame;
        u16 timer;
        std::initializer_list<u32> draws;
        u16 speed_after;
        int draws_taken;
        u16 wait_after;
    } const cases[] = {
        {"below 15 slows", 0x80, 5, {0x0E, 0x25}, 95, 2, 1},
        {"15 or more speeds up", 0x40, 5, {0x0F, 0x07}, 107, 2, 1},
        {"the timer reaching 0 this frame stops speeding up", 0x40, 1, {0x14, 0x07}, 100, 1, 1},
        {"an idle timer still slows", 0, 0, {0x03, 0xFF}, 100 - 31, 2, 1},
        {"other frames draw nothing", 0x41, 5, {0x0E, 0x25}, 100, 0, 9},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().clear();
        queued_results().clear();
        queue(kRandom, k.draws);
        put32(p_mnk::kFrameCounter, k.frame);
        running(k.timer, 100);
        run(p_stg_b::f_060E5B38);
        EXPECT_EQ(calls_to(kRandom).size(), size_t(k.draws_taken));
        EXPECT_EQ(get16(kSlot + 0x58), k.speed_after);
        EXPECT_EQ(get16(kSlot + 0x8C), k.wait_after);
        // The countdown stops at 0 instead of wrapping.
        EXPECT_EQ(get16(kSlot + 0x7A), k.timer == 0 ? 0u : k.timer - 1u);
    }
}

// 16 - 31 is -15, stored as 0xFFF1; the speed is not clamped at 0. Frame 0xC0 is 3 * 64, so the
// drift runs.
TEST_F(DriftingSpriteTest, the_speed_word_wraps_when_slowed_past_zero) {
    queue(kRandom, {0x00, 0x1F});
    put32(p_mnk::kFrameCounter, 0xC0);
    running(0, 0x0010);
    run(p_stg_b::f_060E5B38);
    EXPECT_EQ(get16(kSlot + 0x58), 0xFFF1u);
}

// The height at +0x38 is 16.16 fixed point and grows downward, so "below" means a larger value.
// Exactly 256.0 does not count as seen, one unit more does, and the bounds are then tested in the
// same call. Once set, the seen mark at +0x78 keeps the test going at any height.
TEST_F(DriftingSpriteTest, off_screen_it_only_follows_and_ends_once_seen_and_out_of_bounds) {
    struct Case {
        const char* name;
        u32 y;
        u16 seen;
        u32 bounds;
        bool bounds_tested;
        u8 kind_after;
    } const cases[] = {
        {"unseen at 256.0 stays", 0x01000000, 0, 0, false, 0xEF},
        {"just below 256.0 becomes seen", 0x01000001, 0, 0, true, 0xEF},
        {"seen before and out of bounds ends", 0xFF000000, 1, kOff, true, 0},
        {"seen and in bounds stays", 0, 1, 0, true, 0xEF},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().clear();
        queued_results().clear();
        queue(kOnScreen, {kOff});
        queue(kBounds, {k.bounds});
        running(5, 100);
        put32(kSlot + 0x38, k.y);
        put16(kSlot + 0x78, k.seen);
        run(p_stg_b::f_060E5B38);
        // Neither the script step, the move nor the draw may appear while off screen.
        std::vector<u32> want{kFollow, kOnScreen, kProject};
        if (k.bounds_tested) want.push_back(kBounds);
        EXPECT_EQ(order(), want);
        EXPECT_EQ(get8(kSlot), k.kind_after);
        // The timer runs on screen only, so it keeps its 5 here.
        EXPECT_EQ(get16(kSlot + 0x7A), 5u);
        EXPECT_EQ(get16(kSlot + 0x78), k.bounds_tested ? 1u : 0u);
    }
}

TEST_F(DriftingSpriteTest, other_phases_return_at_once) {
    put_bytes(kSlot, {0xEF, 0, 2});
    run(p_stg_b::f_060E5B38);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(kSlot), 0xEFu);
}

} // namespace
} // namespace stg_b_test
