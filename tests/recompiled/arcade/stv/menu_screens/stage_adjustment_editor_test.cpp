// The stage-adjustment editor: its keys, limits, cursor and held-key repeat.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using namespace p_stv::menu;

// Runs the editor routine against a scripted key feed: every frame wait it makes is answered with
// the next entry of g_frames, and after the last entry with down presses that carry the cursor
// out, so a run ends by itself. edit() seeds memory, clears the logs and runs the routine to its
// end; the tests then read back the adjustment bytes, the printed cells and the wait count.
// Script, logs and counters are globals, so each run has to reset them before it starts.
constexpr u32 kHeld = 0x0606ED34, kPressed = 0x0606ED35, kAdjustments = 0x0608DCD0;

struct Frame {
    u8 held, pressed, system, port2;
};
// Player 1's lines and the system keys after each wait; past the end a new
// down press every frame, which walks the cursor out of the editor.
std::vector<Frame> g_frames;
u32 g_displays = 0;
void frames_wait(SH2Context& ctx) {
    // The count goes up before the lookup, so the first wait takes g_frames[0]. An editor that
    // ignored the down presses would loop forever; the throw turns that into a failed test.
    if (++g_waits > 1000) throw std::runtime_error("the editor never left");
    const Frame f = g_waits <= g_frames.size() ? g_frames[g_waits - 1] : Frame{0, 0x10, 0, 0};
    put8(kHeld, f.held);
    put8(kPressed, f.pressed);
    put8(kSystemPressed, f.system);
    put8(kPort2Pressed, f.port2);
    rts(ctx);
}
void display_stand_in(SH2Context& ctx) {
    g_displays++;
    rts(ctx);
}

class AdjustmentEditor : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        stand_in(kFrameWait, frames_wait);
        stand_in(0x06007EB4, display_stand_in);
    }
    void edit(i8 first, std::vector<Frame> frames) {
        g_frames = std::move(frames);
        g_prints.clear();
        g_waits = g_displays = 0;
        put_bytes(kAdjustments, {u8(first), 11, 22, 33, 44, 55});
        put_bytes(0x0608DBE8, {0x10, 0x22, 0x33});
        put8(kHeld, 0);
        put8(kPressed, 0x80); // the key that opened the editor
        // Change bits are down on entry too. The first wait overwrites them, so they alter the
        // value only if the editor reads its keys before waiting.
        put8(kSystemPressed, 0x14);
        mark_saved();
        run(f_0600820A);
        expect_saved();
    }
};

TEST_F(AdjustmentEditor, keys_change_the_adjustment_under_the_cursor_within_their_limits) {
    const Frame change{0, 0, 0x10, 0}, change2{0, 0, 0, 0x02}, right{0, 0x40, 0, 0}, left{0, 0x80, 0, 0};
    // A change key adds 8 and wraps as a signed byte: 127 + 8 = 135 reads back as -121. Right and
    // left step by 1 and stop at 127 and -128.
    struct Case {
        const char* name;
        i8 first;
        std::vector<Frame> frames;
        i8 result;
    } cases[] = {
        {"change at 127", 127, {change}, -121},
        {"change at 120", 120, {change2}, -128},
        {"change at -8", -8, {change}, 0},
        {"change at -128", -128, {change}, -120},
        {"right at 127 stays", 127, {right}, 127},
        {"left at -128 stays", -128, {left}, -128},
        {"right then left", 5, {right, {}, right, {}, left}, 6},
        {"change and right together: only the change", 0, {{0, 0x40, 0x04, 0}}, 8},
        {"the opening key does nothing", 3, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit(c.first, c.frames);
        EXPECT_EQ(i8(get8(kAdjustments)), c.result);
        // The five neighbouring adjustments must keep their seeds 11 to 55, which catches a write
        // through the wrong cursor row.
        for (u32 i = 1; i < 6; i++)
            EXPECT_EQ(get8(kAdjustments + i), 11 * i);
        EXPECT_EQ(get8(0x0608DBE8), 0x10u);
        EXPECT_EQ(get8(0x0608DBE9), 0x22u);
        EXPECT_EQ(get8(0x0608DBEA), 0x33u);
    }
}

TEST_F(AdjustmentEditor, cursor_wraps_up_to_the_last_row_and_leaves_down_past_it) {
    edit(0, {{0, 0x20 | 0x40, 0, 0}}); // up with right: only the up
    EXPECT_EQ(get8(kAdjustments), 0u);
    // The six adjustments take rows 8 to 13, so up from row 8 lands on 13. The mark is blanked on
    // the old row before it is drawn on the new one, and blanked again on leaving.
    std::vector<PrintCall> want = {{cell(8, 2), kEditorCursorMark, 0},
                                   {cell(8, 2), kBlankMark, 0},
                                   {cell(13, 2), kEditorCursorMark, 0},
                                   {cell(13, 2), kBlankMark, 0}};
    ASSERT_EQ(g_prints.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        EXPECT_EQ(g_prints[i].at, want[i].at) << i;
        EXPECT_EQ(g_prints[i].text, want[i].text) << i;
    }
    EXPECT_EQ(g_displays, 2u);
    // Turns: draw, up, redraw, down, then the leave turn, which has no wait.
    EXPECT_EQ(g_waits, 4u);
}

TEST_F(AdjustmentEditor, a_held_right_repeats_after_16_frames_then_every_second) {
    // The press itself counts 1 and the first repeat has come by frame 17. Held for 23 frames,
    // three more follow two frames apart: 1 + 1 + 3 = 5.
    struct Case {
        u32 held_frames;
        i8 result;
    } cases[] = {{15, 1}, {17, 2}, {19, 3}, {23, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held_frames);
        std::vector<Frame> frames(c.held_frames, Frame{0x40, 0, 0, 0});
        frames[0].pressed = 0x40;
        edit(0, frames);
        EXPECT_EQ(i8(get8(kAdjustments)), c.result);
    }
    // Another line pressed meanwhile restarts the delay.
    std::vector<Frame> frames(23, Frame{0x40, 0, 0, 0});
    frames[0].pressed = 0x40;
    // The extra press falls on the ninth frame and leaves 14 more of holding, short of the delay,
    // so only the first step counts.
    frames[8] = {0x41, 0x01, 0, 0};
    frames[9] = {0x40, 0, 0, 0};
    edit(0, frames);
    EXPECT_EQ(i8(get8(kAdjustments)), 1);
}

} // namespace
} // namespace stv_test
