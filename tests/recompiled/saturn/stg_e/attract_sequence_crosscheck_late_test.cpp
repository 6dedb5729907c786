// The mode-15 screen's later scenes and its closing states: the passes on
// which each acts, the English and item forms, the positions the scenes
// leave, the zoom about the screen centre and the hand-over to the demo play.
#include "tests/recompiled/saturn/stg_e/attract_sequence_crosscheck_fixture.h"

namespace stg_e_test {
namespace {

using namespace crosscheck;

// Positions and zooms here are 16.16 longs: 0x00100000 is 16 pixels and a zoom of 0x10000 is 1.
// Within a test, memory carries over from one state call to the next, because state() resets just
// the log, the counter, the language and the mode bytes.
constexpr u32 kNbg0X = 0x060D863C, kNbg0Y = 0x060D8640, kNbg1X = 0x060D864C;
constexpr u32 kZoomX = 0x060D8644, kZoomY = 0x060D8648;

// The counter is read before the pass adds to it, so pass 90 is entered with 89. From there the
// ratio argument is 256 plus the passes since: 100 gives 256 + 11 = 267 and 120 gives 287, the
// step that also plays the sound and moves on. A ratio_r5 of 0 stands for no ratio call.
TEST_F(CrossCheckTest, the_dissolve_raises_nbg0s_ratio_from_pass_90_and_ends_on_121) {
    struct Case {
        u32 timer, ratio_r5, sounds, sub;
    } const cases[] = {{88, 0, 0, 14}, {89, 256, 0, 14}, {100, 267, 0, 14}, {120, 287, 1, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        state(14, c.timer);
        EXPECT_EQ(count(kRatio), c.ratio_r5 ? 1u : 0u);
        if (c.ratio_r5) {
            EXPECT_EQ(calls_to(kRatio)[0].r4, 4u);
            EXPECT_EQ(calls_to(kRatio)[0].r5, c.ratio_r5);
        }
        EXPECT_EQ(count(kSound), c.sounds);
        EXPECT_EQ(get8(kSubMode), c.sub);
    }
    EXPECT_EQ(calls_to(kSound)[0].r4, 0x8036u);
}

TEST_F(CrossCheckTest, the_object_cue_spawns_once_on_pass_30) {
    state(15, 28);
    EXPECT_EQ(count(kSpawnList), 0u);
    state(15, 29);
    ASSERT_EQ(count(kSpawnList), 1u);
    EXPECT_EQ(calls_to(kSpawnList)[0].r4, 0x060EBFB0u);
    EXPECT_EQ(calls_to(kSound)[0].r4, 0x8037u);
    EXPECT_EQ(get8(kSubMode), 16u);
}

// Two bits are set beforehand so that the result 0x0002 shows bit 0 cleared and its neighbour
// kept. The positions already include one step because the drawing tail runs in the same pass as
// the set-up: 272 lines is 0x01100000, and the step makes it 0x01101000.
TEST_F(CrossCheckTest, the_slow_scroll_scene_is_built_on_pass_150_and_drifts_at_once) {
    put16(0x060D94A8, 0x0003);
    state(16, 149);
    EXPECT_EQ(get16(0x060D94A8), 0x0002u);
    EXPECT_EQ(get32(kNbg0Y), 0x01101000u); // (496 - 224) lines, then one step
    EXPECT_EQ(get32(0x060D8650), 0x4000u);
    EXPECT_EQ(get16(0x060D865E), 1u);
    EXPECT_EQ(calls_to(kSpawnList)[0].r4, 0x060EC010u);
    EXPECT_EQ(calls_to(kItem)[0].r4, 0xAEu);
    EXPECT_EQ(get8(kSubMode), 17u);
}

TEST_F(CrossCheckTest, the_caption_holds_show_one_text_and_close_with_a_fade) {
    struct Case {
        u32 sub, end, next, caption, picture, message;
    } const cases[] = {
        {17, 540, 18, 300, 0xBD, 3},
        {19, 630, 20, 510, 0xBF, 4},
        {21, 390, 22, 270, 0xC1, 5},
    };
    // The closing fill is expected at this address. The set-up state normally stores it, and these
    // states are entered without running that one.
    put32(0x0608FFE0, 0x25E72000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        for (u32 english : {0u, 1u}) {
            state(c.sub, c.caption - 1, english);
            // The sum proves that one of the two text forms was used and not both; the branch
            // below then reads the form the language selects.
            EXPECT_EQ(count(kItem) + count(kMessage), 1u);
            if (english) {
                EXPECT_EQ(calls_to(kMessage)[0].r4, c.message);
            } else {
                EXPECT_EQ(calls_to(kItem)[0].r4, c.picture);
            }
            EXPECT_EQ(get8(kSubMode), c.sub);
        }
        // The text is issued on a single pass. For scene 17, counter 299 shows it, 300 shows
        // nothing more, and 539 fills the area, fades from shown to dark and moves to 18.
        state(c.sub, c.caption);
        EXPECT_EQ(count(kItem) + count(kMessage), 0u);
        state(c.sub, c.end - 1);
        ASSERT_EQ(count(kFill), 1u);
        EXPECT_EQ(calls_to(kFill)[0].r4, 0x25E72000u);
        EXPECT_EQ(calls_to(kFill)[0].r5, 0x380u);
        EXPECT_EQ(calls_to(kFill)[0].r6, 0x0A00u);
        EXPECT_EQ(calls_to(kFade)[0].r7, 0x060757F8u);
        EXPECT_EQ(calls_to(kFade)[0].extra, 0x060757FEu);
        EXPECT_EQ(count(kItem) + count(kMessage), 0u);
        EXPECT_EQ(get8(kSubMode), c.next);
        EXPECT_EQ(get32(kTimer), 0u);
    }
}

TEST_F(CrossCheckTest, the_scene_changes_load_the_item_form_only_without_english_text) {
    struct Case {
        u32 sub;
        u32 english;
        std::vector<u32> items, pictures;
        u32 spawn;
    } const cases[] = {
        {18, 0, {0xB0, 0xB1, 0xBE}, {}, 0x060EC0E4},
        {18, 1, {0xB0, 0xB1}, {}, 0x060EC0E4},
        {20, 0, {0xC0}, {}, 0x060EC184},
        {20, 1, {}, {}, 0x060EC184},
        {22, 0, {}, {0xB2, 0xB3}, 0x060EC1C4},
        {22, 1, {}, {}, 0x060EC1C4},
    };
    // Each case enters with counter 31, the scene's 32nd pass. Comparing whole lists checks order
    // and absence together: English drops 0xBE from scene 18 but keeps 0xB0 and 0xB1, while the
    // spawn list is the same in both languages.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        SCOPED_TRACE(c.english);
        state(c.sub, 31, c.english);
        std::vector<u32> items, pictures;
        for (const Call& i : calls_to(kItem))
            items.push_back(i.r4);
        for (const Call& p : calls_to(kPicture))
            pictures.push_back(p.r4);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(pictures, c.pictures);
        EXPECT_EQ(calls_to(kSpawnList)[0].r4, c.spawn);
        EXPECT_EQ(calls_to(kFade)[0].r7, 0x060757FEu);
        EXPECT_EQ(get8(kSubMode), c.sub + 1);
        EXPECT_EQ(get32(kTimer), 0u);
    }
}

TEST_F(CrossCheckTest, the_scenes_move_their_screens_from_the_set_up_pass_on) {
    // The tail subtracts each velocity from its position, so a start of 0 with a velocity of
    // 0x8000 reads 0xFFFF8000 after the set-up pass. Scene 20 then has to clear that Y itself,
    // since the value is still in memory.
    state(18, 31);
    EXPECT_EQ(get32(kNbg0X), 0u);
    EXPECT_EQ(get32(kNbg0Y), 0xFFFF8000u);
    state(20, 31);
    EXPECT_EQ(get32(kNbg0X), 0xFFFF4000u);
    EXPECT_EQ(get32(kNbg0Y), 0u);
    put32(kNbg0X, 0x1234);
    state(22, 31);
    // Scene 20 left a horizontal velocity behind. If scene 22 did not clear it before the tail
    // ran, this position would have moved.
    EXPECT_EQ(get32(kNbg0X), 0x1234u); // the velocities stop, the positions stay
    EXPECT_EQ(get32(0x060EFAF8), 0u);
}

TEST_F(CrossCheckTest, the_camera_climbs_from_pass_420_and_hands_over_on_480) {
    put32(0x060900E8, 0x01000000);
    put32(0x060900E4, 0);
    // Counter 418 leaves the camera alone, so the next call starts from the same values and shows
    // exactly one step: 0x00100000 on one long and 0x00060000 on the other.
    state(23, 418);
    EXPECT_EQ(get32(0x060900E8), 0x01000000u);
    state(23, 419);
    EXPECT_EQ(get32(0x060900E8), 0x01100000u);
    EXPECT_EQ(get32(0x060900E4), 0x00060000u);

    for (u32 english : {0u, 1u}) {
        SCOPED_TRACE(english);
        // A non-zero zoom is stored first so that the 0 expected below must come from the
        // hand-over pass. The zoom-out then starts from there, with 0x400 on its first pass.
        put32(kZoomX, 0x10000);
        state(23, 479, english);
        EXPECT_EQ(get8(kSubMode), 24u);
        EXPECT_EQ(get32(kTimer), 0u);
        EXPECT_EQ(get32(kNbg0X), english ? 0u : 0x00100000u);
        EXPECT_EQ(get32(kNbg1X), english ? 0u : 0x00100000u);
        EXPECT_EQ(get32(kZoomX), 0u);
        EXPECT_EQ(count(kItem), english ? 0u : 2u);
        const Call offset = calls_to(kOffset)[0];
        EXPECT_EQ(offset.r5, 0x19Fu);
        EXPECT_EQ(offset.extra, 0u);
    }
}

TEST_F(CrossCheckTest, the_zoom_out_keeps_the_screen_centre_in_place) {
    struct Case {
        u32 timer, english, zoom, y, x, sub;
    } const cases[] = {
        {0, 0, 0x400, 0x006E4000, 0x00BD4000, 24},
        {0, 1, 0x400, 0x006E4000, 0x00AD4000, 24},
        {63, 0, 0x10000, 0, 0x00100000, 25},
        {63, 1, 0x10000, 0, 0, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        SCOPED_TRACE(c.english);
        state(24, c.timer, c.english);
        EXPECT_EQ(get32(kZoomX), c.zoom);
        EXPECT_EQ(get32(kZoomY), c.zoom);
        EXPECT_EQ(get32(kNbg0Y), c.y);
        EXPECT_EQ(get32(kNbg0X), c.x);
        EXPECT_EQ(get32(kTop), 176u << 16); // the half width, last converted
        EXPECT_EQ(get8(kSubMode), c.sub);
        EXPECT_EQ(count(kConfigure), c.sub == 25 && !c.english ? 3u : 0u);
    }
}

// The ratio is the counter before it is advanced, so 5 is passed and 6 is left. English text makes
// no ratio call. The switch comes with counter 32 and leaves 1, not 0, for the hold that follows.
TEST_F(CrossCheckTest, the_cross_fade_rises_32_passes_then_switches_and_leaves_the_counter_at_1) {
    state(25, 5);
    EXPECT_EQ(calls_to(kRatio)[0].r5, 5u);
    EXPECT_EQ(get32(kTimer), 6u);
    state(25, 5, 1);
    EXPECT_EQ(count(kRatio), 0u);
    put16(0x060D94A8, 0x0001);
    state(25, 32);
    EXPECT_EQ(get16(0x060D94A8), 0u);
    EXPECT_EQ(count(kConfigure), 3u);
    EXPECT_EQ(get8(kSubMode), 26u);
    EXPECT_EQ(get32(kTimer), 1u);
}

TEST_F(CrossCheckTest, the_hold_fades_on_300_and_the_hand_over_starts_the_demo_play) {
    state(26, 298);
    EXPECT_EQ(count(kFade), 0u);
    state(26, 299);
    EXPECT_EQ(calls_to(kFade)[0].r7, 0x060757F8u);
    EXPECT_EQ(get8(kSubMode), 27u);

    state(27, 28);
    EXPECT_EQ(get8(kMode), 9u); // the test's own stop after one pass
    // The byte is cleared first so that the 2 read below must have been written by the hand-over
    // pass. The counter is not reset here: it goes on from 29 to 30.
    put_bytes(0x060C9678, {0});
    state(27, 29);
    EXPECT_EQ(count(kClearText), 1u);
    EXPECT_EQ(get8(kMode), 14u);
    EXPECT_EQ(get8(kSubMode), 0u);
    EXPECT_EQ(get8(0x060C9678), 2u);
    EXPECT_EQ(get32(kTimer), 30u);
    EXPECT_EQ(count(kFrameWait), 1u); // the pass end runs before the return
}

} // namespace
} // namespace stg_e_test
