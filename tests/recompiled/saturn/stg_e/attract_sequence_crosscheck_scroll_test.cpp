// The mode-15 screen's scrolling scenes: the start positions from the screen
// height, the scene's stream and its two kinds of music, the parallax slide
// and where each layer stops, the caption switch in both forms, and the
// third scene's set-up.
#include "tests/recompiled/saturn/stg_e/attract_sequence_crosscheck_fixture.h"

namespace stg_e_test {
namespace {

using namespace crosscheck;

// The positions of NBG0 and NBG1 are longs with 16 fraction bits, while NBG2's is a word of whole
// lines. The tail subtracts the velocities, so a positive one makes a position fall.
constexpr u32 kNbg0Y = 0x060D8640, kNbg1Y = 0x060D8650, kNbg2Y = 0x060D865E;
constexpr u32 kV0 = 0x060EFAFC, kV1 = 0x060EFB04, kV2 = 0x060EFB0C;

// The long positions are (512 - height) << 16 and the word is 448 - height. For 240 that gives 272
// lines, 0x01100000, and 208. For 512 the word is -64 and wraps to 0xFFC0.
TEST_F(CrossCheckTest, the_scroll_set_up_places_the_screens_from_the_height_without_drawing) {
    struct Case {
        u32 height, long_position, word_position;
    } const cases[] = {
        {224, 0x01200000, 224}, {240, 0x01100000, 208}, {512, 0, 0xFFC0}, {0, 0x02000000, 0x1C0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        log().clear();
        put32(0x0608FFC4, c.height);
        // The old position and velocity are non-zero so that the zeros expected below show the
        // set-up clearing both.
        put32(0x060D863C, 77);
        put32(0x060EFAF8, 5);
        put32(kTimer, 31);
        screen(8, 1);
        EXPECT_EQ(get32(kNbg0Y), c.long_position);
        EXPECT_EQ(get32(kNbg1Y), c.long_position);
        EXPECT_EQ(get16(kNbg2Y), c.word_position);
        EXPECT_EQ(get32(0x060D863C), 0u);
        EXPECT_EQ(get32(0x060EFAF8), 0u);
        EXPECT_EQ(get8(kSubMode), 9u);
        // The counter goes on from 31 to 32 instead of restarting; the next state clears it once
        // the scene has loaded.
        EXPECT_EQ(get32(kTimer), 32u);
        EXPECT_EQ(count(kOpenList), 0u); // the set-up pass is not drawn
        EXPECT_EQ(count(kConfigure), 3u);
        EXPECT_EQ(count(0x0605E920), 7u);
    }
    // Before the 32nd pass the state only draws and waits, which is the contrast to the undrawn
    // pass above.
    log().clear();
    put32(kTimer, 3);
    screen(8, 1);
    EXPECT_EQ(count(kOpenList), 1u);
    EXPECT_EQ(get8(kSubMode), 8u);
}

// Step 0 opens the stream and polls it in the same pass, so with complete set the scene loads at
// once. Step 1 only polls. Step 2 matches neither, and a completed stream then changes nothing.
TEST_F(CrossCheckTest, the_scene_loads_when_its_stream_completes_and_starts_its_music) {
    struct Case {
        u32 step, complete;
        u8 disc_music;
        bool loads;
        u32 step_after;
    } const cases[] = {
        {0, 0, 0, false, 1},
        {0, 1, 0, true, 0},
        {1, 1, 3, true, 0},
        {2, 1, 0, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        log().clear();
        put32(kLoadStep, c.step);
        put32(kTimer, 32);
        put_bytes(0x060901A4, {c.disc_music});
        returns(kStreamStep, c.complete);
        screen(9, 1);
        EXPECT_EQ(get32(kLoadStep), c.step_after);
        EXPECT_EQ(count(kCaption), 1u);
        // Neither the waiting passes nor the loading pass reach the drawing tail, so the caption
        // call stands alone.
        EXPECT_EQ(count(kOpenList), 0u);
        if (c.step == 0) {
            const Call open = calls_to(kOpenStream)[0];
            EXPECT_EQ(open.r4, 0x060EC5BDu);
            EXPECT_EQ(open.r6, 360u);
            EXPECT_EQ(open.extra, 16u);
        }
        if (!c.loads) {
            EXPECT_EQ(get8(kSubMode), 9u);
            EXPECT_EQ(count(kPicture), 0u);
            continue;
        }
        EXPECT_EQ(get8(kSubMode), 10u);
        EXPECT_EQ(get32(kTimer), 0u);
        const auto pictures = calls_to(kPicture);
        ASSERT_EQ(pictures.size(), 3u);
        EXPECT_EQ(pictures[1].r4, 0xA6u);
        EXPECT_EQ(pictures[1].r6, 0x80000000u);
        EXPECT_EQ(calls_to(kSpawnList)[0].r4, 0x060EBF34u);
        // The music byte is tested for zero or not: 3 plays from the disc, and 0 requests 0x805A
        // through the sound call instead.
        EXPECT_EQ(count(kCdPlay), c.disc_music ? 1u : 0u);
        EXPECT_EQ(count(kMusic), c.disc_music ? 0u : 1u);
        if (c.disc_music) {
            EXPECT_EQ(calls_to(kCdPlay)[0].r4, 2u);
            EXPECT_EQ(calls_to(kCdPlay)[0].r5, 0xFFu);
        } else {
            EXPECT_EQ(calls_to(kMusic)[0].r4, 0x805Au);
        }
    }
}

TEST_F(CrossCheckTest, the_slide_starts_after_60_passes_and_each_layer_stops_below_its_mark) {
    put32(kTimer, 59);
    screen(10, 1);
    EXPECT_EQ(get32(kV0), 0x00018000u);
    EXPECT_EQ(get32(kV1), 0x00014000u);
    EXPECT_EQ(get32(kV2), 1u);
    EXPECT_EQ(get8(kSubMode), 11u);
    // The position was 0 and the velocity is 1.5 lines, so one subtraction leaves -1.5, or
    // 0xFFFE8000.
    EXPECT_EQ(get32(kNbg0Y), 0xFFFE8000u); // the tail took the first step at once

    struct Case {
        u32 nbg0, nbg1;
        u16 nbg2;
        bool stop0, stop1, stop2;
    } const cases[] = {
        {0x00900000, 16, 16, false, false, false},
        {0x008FFFFF, 15, 15, true, true, true},
        {0x80000000, 0xFFFFFFFF, 0xFFF0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nbg0);
        // The counter is put back to 0 so that the fade at 180 and the switch at 212 stay out of
        // these passes.
        put32(kTimer, 0);
        put32(kNbg0Y, c.nbg0);
        put32(kNbg1Y, c.nbg1);
        put16(kNbg2Y, c.nbg2);
        put32(kV0, 0x00018000);
        put32(kV1, 0x00014000);
        put32(kV2, 1);
        screen(11, 1);
        EXPECT_EQ(get32(kV0), c.stop0 ? 0u : 0x00018000u);
        EXPECT_EQ(get32(kV1), c.stop1 ? 0u : 0x00014000u);
        EXPECT_EQ(get32(kV2), c.stop2 ? 0u : 1u);
    }
}

TEST_F(CrossCheckTest, the_scene_fades_at_180_and_switches_to_the_caption_at_212) {
    put32(kTimer, 179);
    screen(11, 1);
    ASSERT_EQ(count(kFade), 1u);
    EXPECT_EQ(calls_to(kFade)[0].r7, 0x060757F8u);
    EXPECT_EQ(calls_to(kFade)[0].extra, 0x060757FEu);

    struct Case {
        u32 language;
        u8 year;
        std::vector<u32> glyph_r5;
        u32 record;
    } const cases[] = {
        {0, 0x99, {9, 10}, 0x060EB6CC}, {0, 0x25, {5, 10}, 0x060EB6CC}, {1, 0x25, {}, 0x060EB758}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SCOPED_TRACE(int(c.year));
        log().clear();
        put32(kLanguage, c.language);
        // The long holds the address of a record whose byte 5 supplies the first glyph. Its low
        // four bits are used: 0x99 gives 9 and 0x25 gives 5. Glyph 10 follows in both cases, and
        // English text draws neither.
        put32(0x060D9B94, 0x060F0000);
        put_bytes(0x060F0005, {c.year});
        put32(kTimer, 211);
        put32(0x060D8640, 99);
        put32(0x060EFAFC, 3);
        put_bytes(kSubMode, {11});
        returns(kGlyph, 0x25E7E12C);
        screen(11, 1);
        EXPECT_EQ(get8(kSubMode), 12u);
        EXPECT_EQ(get32(kTimer), 0u);
        EXPECT_EQ(calls_to(kConfigure)[0].r5, c.record);
        EXPECT_EQ(count(kMessage), c.language ? 1u : 0u);
        EXPECT_EQ(count(kItem), c.language ? 0u : 2u);
        const auto glyphs = calls_to(kGlyph);
        ASSERT_EQ(glyphs.size(), c.glyph_r5.size());
        for (size_t i = 0; i < glyphs.size(); i++)
            EXPECT_EQ(glyphs[i].r5, c.glyph_r5[i]);
        if (!glyphs.empty()) {
            EXPECT_EQ(glyphs[0].r4, 0x25E7E128u);
            EXPECT_EQ(glyphs[1].r4, 0x25E7E12Cu);
        }
        // The velocity has to be cleared along with the position, or a later subtraction would
        // move the caption off 0.
        EXPECT_EQ(get32(0x060EFAFC), 0u);
        EXPECT_EQ(get32(0x060D8640), 0u);
        EXPECT_EQ(calls_to(kFade)[0].r7, 0x060757FEu);
    }
}

TEST_F(CrossCheckTest, the_caption_holds_92_passes_and_the_third_scene_is_built_on_the_32nd) {
    put32(kTimer, 90);
    screen(12, 1);
    EXPECT_EQ(count(kFade), 0u);
    // The log is not cleared between these two passes, so the single fade counted is the 92nd
    // pass's.
    screen(12, 1);
    EXPECT_EQ(count(kFade), 1u);
    EXPECT_EQ(get8(kSubMode), 13u);

    for (u32 language : {0u, 1u}) {
        SCOPED_TRACE(language);
        log().clear();
        put32(kLanguage, language);
        put32(kTimer, 31);
        put_bytes(kSubMode, {13});
        // A left-over velocity shows that the third scene's set-up clears it.
        put32(kV0, 7);
        screen(13, 1);
        EXPECT_EQ(get8(kSubMode), 14u);
        EXPECT_EQ(get32(kTimer), 0u);
        EXPECT_EQ(get32(kV0), 0u);
        const auto pictures = calls_to(kPicture);
        ASSERT_EQ(pictures.size(), 3u);
        EXPECT_EQ(pictures[2].r4, 0xAFu);
        EXPECT_EQ(count(kItem), language ? 0u : 1u);
        EXPECT_EQ(calls_to(0x060120EC)[0].r4, 0x8035u);
        EXPECT_EQ(calls_to(0x0600DEFE)[0].r4, 43u);
        // Every object is gone before the tail of the same pass runs them.
        const auto all = addresses();
        // If the free call were absent, its search would give the end of the list, which is less
        // than no other position, and the comparison would fail.
        EXPECT_LT(std::find(all.begin(), all.end(), kFreeObjects) - all.begin(),
                  std::find(all.begin(), all.end(), kRunObjects) - all.begin());
    }
}

} // namespace
} // namespace stg_e_test
