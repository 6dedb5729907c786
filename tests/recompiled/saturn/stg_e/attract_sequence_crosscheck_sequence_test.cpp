// The mode-15 screen over many frames from its start: the whole sequence in
// the order its scenes hand on to each other, the three layers of the
// parallax scene stopping where their marks put them, and a Start press in
// the frame that hands over to the demo play.
#include "tests/recompiled/saturn/stg_e/attract_sequence_crosscheck_fixture.h"

namespace stg_e_test {
namespace {

using namespace crosscheck;

constexpr u32 kInputSource = 0x060C9678;
constexpr u32 kToggle = 0x06090163;
constexpr u32 kNbg0Y = 0x060D8640, kNbg1Y = 0x060D8650, kNbg2Y = 0x060D865E;
constexpr u32 kV0 = 0x060EFAFC, kV1 = 0x060EFB04, kV2 = 0x060EFB0C;

// The sub-mode as each frame's scene left it, read at the frame service.
std::vector<u32>& subs_seen() {
    static std::vector<u32> s;
    return s;
}
void note_sub_mode(SH2Context& c) {
    subs_seen().push_back(get8(kSubMode));
    attract_test::Frames::check(c);
}

TEST_F(CrossCheckTest, the_whole_sequence_runs_every_scene_in_order_and_ends_in_the_demo_play) {
    struct Case {
        u8 toggle;
        std::vector<u32> order;
    };
    std::vector<u32> tail;
    for (u32 sub = 7; sub <= 27; sub++)
        tail.push_back(sub);
    tail.push_back(0);
    std::vector<u32> second{1, 5, 6}, first{1, 2, 3, 4};
    second.insert(second.end(), tail.begin(), tail.end());
    first.insert(first.end(), tail.begin(), tail.end());
    const Case cases[] = {{0, second}, {1, first}};
    stand_in(kSoftReset, note_sub_mode);
    returns(kStreamStep, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.toggle));
        log().clear();
        subs_seen().clear();
        put_bytes(kToggle, {c.toggle});
        put_bytes(kInputSource, {0});
        put32(0x060D9B94, 0x060F0000);
        put_bytes(0x060F0005, {0x99});
        screen(0, 100000);
        std::vector<u32> order;
        for (u32 sub : subs_seen())
            if (order.empty() || order.back() != sub) order.push_back(sub);
        EXPECT_EQ(order, c.order);
        EXPECT_LT(subs_seen().size(), 100000u) << "the sequence ends by itself";
        EXPECT_EQ(get8(kMode), 14u);
        EXPECT_EQ(get8(kSubMode), 0u);
        EXPECT_EQ(get8(kInputSource), 2u);
        EXPECT_EQ(get8(kToggle), u8(!c.toggle));
        EXPECT_EQ(ctx.r[0], 14u);
    }
}

TEST_F(CrossCheckTest, a_start_press_in_the_hand_over_frame_makes_it_a_return_to_mode_2) {
    put_bytes(kInputSource, {0});
    put16(kPad1, 0x0800);
    put16(kShipWord, 0x0010);
    put_bytes(0x06075414, {9, 9});
    state(27, 29);
    EXPECT_EQ(get8(kMode), 2u);
    EXPECT_EQ(get8(kSubMode), 0u);
    EXPECT_EQ(get8(kInputSource), 2u); // stored by the hand-over before the Start test
    EXPECT_EQ(get8(0x06075414), 0u);
    EXPECT_EQ(count(kDisplayOff), 1u);
}

TEST_F(CrossCheckTest, on_a_224_line_screen_the_parallax_layers_stop_below_their_marks) {
    // As the scroll set-up leaves them: vertical 288.0, 288.0 and 224, at rest.
    put32(kNbg0Y, 0x01200000);
    put32(kNbg1Y, 0x01200000);
    put16(kNbg2Y, 224);
    put32(kV0, 0);
    put32(kV1, 0);
    put32(kV2, 0);
    state(10, 59);
    ASSERT_EQ(get8(kSubMode), 11u);
    u32 stop0 = 0, stop2 = 0, at0 = 0, at2 = 0, last1 = 0;
    for (u32 pass = 1; get8(kSubMode) == 11; pass++) {
        ASSERT_LT(pass, 300u);
        log().clear();
        screen(11, 1);
        if (!stop0 && get32(kV0) == 0) {
            stop0 = pass;
            at0 = get32(kNbg0Y);
        }
        if (!stop2 && get32(kV2) == 0) {
            stop2 = pass;
            at2 = get16(kNbg2Y);
        }
        if (get8(kSubMode) == 11) {
            EXPECT_NE(get32(kV1), 0u) << "NBG1 never reaches its mark";
            last1 = get32(kNbg1Y);
        }
    }
    EXPECT_EQ(stop0, 97u);
    EXPECT_EQ(at0, 0x008E8000u); // 142.5
    EXPECT_EQ(stop2, 209u);
    EXPECT_EQ(at2, 15u);
    EXPECT_EQ(last1, 0x00170000u) << "23.0 when the switch comes";
    EXPECT_EQ(get32(kNbg1Y), 0u) << "the switch puts every layer back at 0";
}

TEST_F(CrossCheckTest, a_scene_ends_with_its_own_next_sub_mode_whatever_sub_mode_ran_it) {
    // Sub-mode 2's table entry pointed at another scene: the scenes that
    // name their successor store it, the others add one to what ran them.
    struct Case {
        u32 scene, timer, after;
    } const cases[] = {
        {4, 160, 7},   {13, 31, 14},  {17, 539, 18}, {19, 629, 20}, {21, 389, 22},
        {23, 479, 24}, {26, 299, 27}, {12, 91, 3},   {22, 31, 3},   {25, 32, 3},
    };
    put32(0x0608FFE0, 0x25E72000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        put16(kStateTable + 2 * 2, attract_test::kOffsets[c.scene]);
        state(2, c.timer);
        EXPECT_EQ(get8(kSubMode), c.after);
    }
}

TEST_F(CrossCheckTest, closing_scenes_entered_past_their_count_end_on_their_first_frame) {
    struct Case {
        u32 sub, timer, after;
    } const cases[] = {
        {24, 63, 25}, {24, 500, 25}, {24, 61, 24},  {25, 32, 26},  {25, 40, 26},
        {25, 31, 25}, {26, 299, 27}, {26, 900, 27}, {17, 600, 18}, {19, 700, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        SCOPED_TRACE(c.timer);
        state(c.sub, c.timer);
        EXPECT_EQ(get8(kSubMode), c.after);
    }
    put_bytes(kInputSource, {0});
    state(27, 40);
    EXPECT_EQ(get8(kMode), 14u);
    EXPECT_EQ(get8(kInputSource), 2u);
}

} // namespace
} // namespace stg_e_test
