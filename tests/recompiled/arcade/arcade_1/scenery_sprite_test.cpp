// The scenery sprite: the frame entry its spawn word selects, its set-up
// and colour by pattern, the in-view frame with the speed jitter, and the
// exit test that frees it.
#include "tests/recompiled/arcade/arcade_1/flyer_fixture.h"

namespace arcade_1_test {
namespace {

constexpr u32 kLink = 0x060136A4, kPlace = 0x06013748, kClearMotion = 0x060407FA, kProject = 0x0600BEF8;
constexpr u32 kStartScript = 0x06030BDC, kFollow = 0x06013728, kInView = 0x0604ADD2, kScriptStep = 0x06030D30;
constexpr u32 kMoveXY = 0x06014412, kQueue = 0x0600ECAA, kLeftView = 0x0604AF96;
// Slot 40 of an array of 192-byte object slots, which puts the tested object at 0x0607D7C0. The
// byte-by-byte comparison below relies on the same slot size.
constexpr u32 kObject = 0x0607B9C0 + 40 * 192;

// Runs f_060E5A74 on one slot with its callees replaced by recorders, so a test reads the path
// taken from the call order and steers it through queued return values. SetUp leaves the slot in
// phase 1, the running phase; spawn() puts it back to phase 0 so that the next frame does the
// set-up.
class ScenerySpriteTest : public FlyerTest {
  protected:
    void SetUp() override {
        FlyerTest::SetUp();
        for (u32 a : {kLink, kPlace, kClearMotion, kProject, kStartScript, kFollow, kInView, kScriptStep, kMoveXY,
                      kQueue, kLeftView})
            stand_in(a, recorder_for(a));
        stand_in(kRandom, recorder<kRandom>);
        put8(kObject + 2, 1);
    }
    // The recorder takes its address as a template argument, so the loop's run-time value has to
    // be mapped case by case. An address added to the loop without a case here would be logged as
    // kLeftView.
    static SH2Fn recorder_for(u32 a) {
        switch (a) {
        case kLink: return recorder<kLink>;
        case kPlace: return recorder<kPlace>;
        case kClearMotion: return recorder<kClearMotion>;
        case kProject: return recorder<kProject>;
        case kStartScript: return recorder<kStartScript>;
        case kFollow: return recorder<kFollow>;
        case kInView: return recorder<kInView>;
        case kScriptStep: return recorder<kScriptStep>;
        case kMoveXY: return recorder<kMoveXY>;
        case kQueue: return recorder<kQueue>;
        default: return recorder<kLeftView>;
        }
    }
    void frame() {
        // With the log emptied first, order() and calls_to() describe this frame alone. Queued
        // results are not touched, so each case clears leftovers itself.
        log().clear();
        run_frame(f_060E5A74, kObject);
    }
    void spawn(u16 word) {
        put8(kObject, 1);
        put8(kObject + 2, 0);
        put16(kObject + 0x70, word);
    }
};

TEST_F(ScenerySpriteTest, selector_chooses_the_frame_entry_and_a_missing_one_frees_the_slot) {
    // The selector is the low digit of the spawn word's high byte. Selectors 0 to 5 pick ids 4, 8,
    // 16, 32, 1 and 2; the out-of-list values 6 and 15 get the same id as selector 0.
    const struct {
        u32 selector, id;
    } cases[] = {{0, 4}, {1, 8}, {2, 16}, {3, 32}, {4, 1}, {5, 2}, {6, 4}, {15, 4}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.selector);
        // Selector 5 gives 0x3512: pattern 3 on top, the selector below it and 0x12 in the low
        // byte.
        spawn(u16(0x3000 | k.selector << 8 | 0x12));
        // The snapshot starts at offset 1 because byte 0 is the one byte a failed set-up may
        // change.
        std::vector<u32> before;
        for (u32 a = kObject + 1; a < kObject + 192; a++)
            before.push_back(get8(a));
        queued_results().clear();
        queue(kLink, {0xFFFFFFFF});
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kLink}));
        EXPECT_EQ(calls_to(kLink)[0].r5, k.id);
        EXPECT_EQ(get8(kObject), 0u);
        std::vector<u32> after;
        for (u32 a = kObject + 1; a < kObject + 192; a++)
            after.push_back(get8(a));
        EXPECT_EQ(after, before);
        // The link's failure value is still in r0, as nothing is called or loaded over it after
        // the slot is freed.
        EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    }
}

TEST_F(ScenerySpriteTest, set_up_colours_by_pattern_and_runs_the_first_frame_at_once) {
    // The colour is 0x22D0 plus 16 times the remainder of (pattern - 1) by 3. Pattern 15 gives 14
    // % 3 = 2 and so 0x22F0; pattern 0 gives a signed remainder of -1 and so 0x22C0.
    const struct {
        u32 pattern, colour;
    } cases[] = {{1, 0x22D0}, {2, 0x22E0}, {3, 0x22F0}, {4, 0x22D0}, {15, 0x22F0}, {0, 0x22C0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.pattern);
        spawn(u16(k.pattern << 12 | 0x0281));
        // A non-zero start value, so that the zero expected below proves the set-up clears the
        // flag.
        put16(kObject + 0x78, 7);
        queued_results().clear();
        queue(kInView, {0xFFFFFFFF});
        frame();
        // The calls from kFollow on belong to the running phase, which the set-up enters without
        // waiting a frame. The in-view answer of -1 sends that first pass to the second kProject
        // instead of drawing.
        EXPECT_EQ(order(), (std::vector<u32>{kLink, kRemainder, kPlace, kClearMotion, kProject, kStartScript,
                                             kFollow, kInView, kProject}));
        EXPECT_EQ(calls_to(kRemainder)[0].r4, k.pattern - 1); // r1, the dividend
        EXPECT_EQ(calls_to(kClearMotion)[0].r5, 0u);
        EXPECT_EQ(calls_to(kStartScript)[0].r5, 0x0603EBC0u);
        EXPECT_EQ(calls_to(kProject)[0].r4, kObject + 16);
        EXPECT_EQ(get8(kObject), 0xEFu);
        EXPECT_EQ(get8(kObject + 2), 1u);
        EXPECT_EQ(get8(kObject + 0x10), 16u);
        EXPECT_EQ(get16(kObject + 0x14), k.pattern);
        EXPECT_EQ(get16(kObject + 0x16), 0x0080u);
        EXPECT_EQ(get16(kObject + 0x18), k.colour);
        EXPECT_EQ(get16(kObject + 0x66), k.colour);
        EXPECT_EQ(get32(kObject + 0x6C), 0x060F1D94u);
        EXPECT_EQ(get16(kObject + 0x74), 0x81u);
        EXPECT_EQ(get16(kObject + 0x60), 0x0100u);
        EXPECT_EQ(get16(kObject + 0x62), 0x0180u);
        EXPECT_EQ(get16(kObject + 0x78), 0u);
        EXPECT_EQ(ctx.r[0], 0x78u); // the clear exit-test flag's offset
    }
}

TEST_F(ScenerySpriteTest, in_view_it_steps_jitters_on_every_64th_frame_moves_and_is_drawn) {
    // The jitter needs a counter whose low six bits are zero, which 64, 128 and 0 have and 65
    // lacks. The first random number gives the direction: its low five bits subtract at 14 and add
    // at 15. The second gives the amount, also by its low five bits, so 0x25 and 0xFFFFFFE5 both
    // mean 5.
    const struct {
        u32 counter, side, amount, speed;
        bool jitter;
    } cases[] = {{65, 0, 0, 0x200, false},
                 {64, 14, 0xFFFFFFE5, 0x200 - 5, true},
                 {128, 15, 0x25, 0x200 + 5, true},
                 {0, 0xFFFFFFEE, 31, 0x200 - 31, true}, // 0xE & 31 = 14
                 {0, 31, 0x1F, 0x21F, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.counter);
        put32(kFrameCounter, k.counter);
        put16(kObject + 0x58, 0x200);
        // A jitter restarts this word at 1; on other frames the 9 must survive.
        put16(kObject + 0x8C, 9);
        put16(kObject + 0x78, 0);
        put8(kObject, 0xEF);
        queued_results().clear();
        // Both numbers come from the same callee, so they have to be queued in the order they are
        // used. With counter 65 they stay unused and the next case clears them.
        queue(kRandom, {k.side, k.amount});
        queue(kLeftView, {0});
        frame();
        std::vector<u32> expected{kFollow, kInView, kScriptStep};
        if (k.jitter) expected.insert(expected.end(), {kRandom, kRandom});
        expected.insert(expected.end(), {kMoveXY, kQueue, kLeftView});
        EXPECT_EQ(order(), expected);
        EXPECT_EQ(get16(kObject + 0x58), k.speed);
        EXPECT_EQ(get16(kObject + 0x8C), k.jitter ? 1u : 9u);
        EXPECT_EQ(calls_to(kQueue)[0].r4, kObject + 16);
        // Being drawn sets the seen flag, which is why the exit test already runs in this same
        // frame although the flag started at 0.
        EXPECT_EQ(get16(kObject + 0x78), 1u);
        EXPECT_EQ(get8(kObject), 0xEFu); // kept: the exit test answered 0
        EXPECT_EQ(ctx.r[0], 0u);
    }
}

TEST_F(ScenerySpriteTest, out_of_view_it_is_projected_and_freed_only_once_seen_or_low) {
    // The exit test runs if the flag is set or y is above 0x01000000. The comparison is strict and
    // signed: 0x01000000 itself and the negative 0x80000000 do not qualify, 0x01000001 does. The
    // slot is then freed only on an answer of -1.
    const struct {
        u32 flag, y, left;
        bool tested, freed;
    } cases[] = {{0, 0x01000000, 0, false, false},
                 {0, 0x01000001, 0xFFFFFFFF, true, true},
                 {0, 0x80000000, 0, false, false},
                 {1, 0, 0xFFFFFFFF, true, true},
                 {1, 0, 0, true, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.y);
        put8(kObject, 0xEF);
        put16(kObject + 0x78, k.flag);
        put32(kObject + 0x38, k.y);
        queued_results().clear();
        queue(kInView, {0xFFFFFFFF});
        queue(kLeftView, {k.left});
        frame();
        std::vector<u32> expected{kFollow, kInView, kProject};
        if (k.tested) expected.push_back(kLeftView);
        EXPECT_EQ(order(), expected);
        if (k.tested) { EXPECT_EQ(calls_to(kLeftView)[0].r5, 0u); }
        EXPECT_EQ(get8(kObject), k.freed ? 0u : 0xEFu);
        // Without an exit test r0 keeps the flag's offset 0x78; with one it keeps that test's
        // answer.
        EXPECT_EQ(ctx.r[0], k.tested ? k.left : 0x78u);
    }
}

TEST_F(ScenerySpriteTest, other_phases_leave_it_idle) {
    put8(kObject, 0xEF);
    put8(kObject + 2, 2);
    frame();
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(kObject), 0xEFu);
    // The phase byte itself is left in r0, since it was read only to choose a branch.
    EXPECT_EQ(ctx.r[0], 2u);
}

} // namespace
} // namespace arcade_1_test
