// The touch pad's geometry and what fingers on it press.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/host/frame_draw.h"
#include "runtime/host/pads.h"
#include "runtime/host/settings_host.h"
#include "runtime/host/touch.h"

namespace {

// Returns a reference into the layout, so the layout must outlive it. ADD_FAILURE records the
// failure without leaving the function; the first button is then returned to give the caller
// something valid, which needs a layout with at least one button.
const TouchButton& button(const TouchLayout& layout, const std::string& label) {
    for (const TouchButton& b : layout.buttons)
        if (label == b.label) return b;
    ADD_FAILURE() << "no button " << label;
    return layout.buttons.front();
}

TouchFinger dpad_finger(const TouchLayout& l, float degrees, float radii) {
    float a = degrees * float(M_PI) / 180;
    return {l.dpad_x + std::cos(a) * radii * l.dpad_r, l.dpad_y + std::sin(a) * radii * l.dpad_r, true};
}

// The sizes are shares of the 480 passed in: the radius is 0.17 * 480 = 81.6, and with a margin of
// 0.05 * 480 = 24 the centre lies 105.6 from the left and bottom edges.
TEST(TouchLayout, full_hd_output_at_scale_one) {
    TouchLayout l = touch_layout(1920, 1080, 480);
    EXPECT_FLOAT_EQ(l.dpad_r, 81.6f);
    EXPECT_FLOAT_EQ(l.dpad_x, 105.6f);
    EXPECT_FLOAT_EQ(l.dpad_y, 974.4f);
    EXPECT_FLOAT_EQ(l.menu_r, 21.6f);
    EXPECT_FLOAT_EQ(l.menu_x, 960);
    EXPECT_FLOAT_EQ(l.menu_y, 45.6f);
    ASSERT_EQ(l.buttons.size(), 9u);
    const char* order[9] = {"A", "X", "B", "Y", "C", "Z", "START", "L", "R"};
    for (int i = 0; i < 9; i++)
        EXPECT_STREQ(l.buttons[size_t(i)].label, order[i]);
    // The rows rise to the right: C sits higher than A.
    EXPECT_LT(button(l, "C").y, button(l, "A").y);
    EXPECT_GT(button(l, "C").x, button(l, "A").x);
}

TEST(TouchLayout, short_output_shrinks_with_its_height) {
    TouchLayout l = touch_layout(1920, 200, 480);
    // The height limits the base length: 200 / 0.56 is about 357, less than 480, so the radius
    // shrinks to about 60.7. At 1080 the same division gives about 1929 and 480 stands.
    float e = 200 / 0.56f;
    EXPECT_NEAR(l.dpad_r, 0.17f * e, 1e-3);
    EXPECT_NEAR(l.dpad_y, 200 - 0.05f * e - 0.17f * e, 1e-3);
}

TEST(TouchButtons, dpad_directions_by_angle) {
    TouchLayout l = touch_layout(1920, 1080, 480);
    struct Case {
        float degrees, radii;
        u16 pressed;
    } cases[] = {
        {0, 0, 0},           // the centre itself
        {30, 0.19f, 0},      // nearer than 0.2 radii
        {0, 0.8f, 0x8000},   // right
        {180, 0.8f, 0x4000}, // left
        {90, 0.8f, 0x2000},  // down (y grows downwards)
        {270, 0.8f, 0x1000}, // up
        {45, 0.8f, 0xA000},  // right and down
        {225, 1.0f, 0x5000}, // left and up
    };
    // Diagonals are the two direction bits together: 0x8000 and 0x2000 give 0xA000.
    for (const Case& c : cases)
        EXPECT_EQ(touch_buttons(l, {dpad_finger(l, c.degrees, c.radii)}), c.pressed)
            << c.degrees << " degrees at " << c.radii;
    EXPECT_EQ(touch_buttons(l, {}), 0);
}

TEST(TouchButtons, a_finger_presses_only_the_nearest_button) {
    TouchLayout l = touch_layout(1920, 1080, 480);
    const TouchButton& a = button(l, "A");
    const TouchButton& x = button(l, "X");
    EXPECT_EQ(touch_buttons(l, {{a.x, a.y, false}}), 0x0400);
    EXPECT_EQ(touch_buttons(l, {{x.x, x.y, false}}), 0x0040);
    // Between A and X, a little nearer to X's edge: only X.
    float t = a.w;
    // About 0.46 w outside A's edge, as hypot(0.2, 1.45) is about 1.46. The asserts make sure that
    // X's edge is nearer still before the press is checked.
    TouchFinger between{a.x + 0.2f * t, a.y - 1.45f * t, false};
    float da = std::hypot(between.x - a.x, between.y - a.y) - a.w;
    float dx = std::hypot(between.x - x.x, between.y - x.y) - x.w;
    ASSERT_LT(da, a.w / 2);
    ASSERT_LT(dx, da);
    EXPECT_EQ(touch_buttons(l, {between}), 0x0040);
    const TouchButton& start = button(l, "START");
    EXPECT_EQ(touch_buttons(l, {{start.x + start.w / 2, start.y, false}}), 0x0800);
    EXPECT_EQ(touch_buttons(l, {{960, 540, false}}), 0); // the middle of the picture
    TouchLayout empty;
    EXPECT_EQ(touch_buttons(empty, {{a.x, a.y, false}}), 0);
}

// The tests share global state with the pad reader: settings, output size, fingers and release
// masks. SetUp puts these in a known state before pad_layout is called, which takes no arguments
// and so depends on them.
class TouchRead : public testing::Test {
  protected:
    void SetUp() override {
        host_settings().set("touch", "controls", "on");
        output_w = 1920;
        output_h = 1080;
        clear_fingers();
        std::fill(std::begin(release_mask), std::end(release_mask), u16(0));
        layout = pad_layout();
    }
    void TearDown() override {
        host_settings().set("touch", "controls", "auto");
        clear_fingers();
    }
    TouchLayout layout;
};

TEST_F(TouchRead, opposite_directions_of_two_fingers_cancel) {
    fingers[1] = dpad_finger(layout, 0, 0.8f);
    fingers[2] = dpad_finger(layout, 180, 0.8f);
    read_pads();
    EXPECT_EQ(host_pad(0), 0);
    fingers[2] = dpad_finger(layout, 270, 0.8f);
    read_pads();
    // Right and up together: 0x8000 + 0x1000.
    EXPECT_EQ(host_pad(0), 0x9000);
    EXPECT_EQ(touch_word, 0x9000);
}

TEST_F(TouchRead, a_tap_shorter_than_a_read_presses_once) {
    const TouchButton& b = button(layout, "B");
    fingers[7] = {b.x, b.y, false};
    // The finger went down and up between two reads. It stays in fingers until the first read has
    // counted its press and dropped it; the second read finds nothing.
    new_fingers[7] = true;
    lifted_fingers.push_back(7);
    read_pads();
    EXPECT_EQ(host_pad(0), 0x0100);
    EXPECT_TRUE(fingers.empty());
    read_pads();
    EXPECT_EQ(host_pad(0), 0);
}

TEST_F(TouchRead, a_hidden_pad_presses_nothing) {
    host_settings().set("touch", "controls", "off");
    const TouchButton& b = button(layout, "B");
    fingers[7] = {b.x, b.y, false};
    read_pads();
    EXPECT_EQ(host_pad(0), 0);
    EXPECT_EQ(touch_word, 0);
}

TEST_F(TouchRead, held_buttons_stay_off_until_released_once) {
    const TouchButton& a = button(layout, "A");
    fingers[3] = {a.x, a.y, false};
    suppress_held_buttons();
    read_pads();
    EXPECT_EQ(host_pad(0), 0);
    read_pads();
    EXPECT_EQ(host_pad(0), 0);
    fingers.clear();
    // This read without a finger ends the suppression. Without it the next press would still count
    // as the held one.
    read_pads();
    fingers[3] = {a.x, a.y, false};
    read_pads();
    EXPECT_EQ(host_pad(0), 0x0400);
}

} // namespace
