// The mode-15 screen's set-up, its loading state and its two openings: the
// calls in order with their arguments, the English and item forms, and the
// pass counts on which each state moves on.
#include "tests/recompiled/saturn/stg_e/attract_sequence_crosscheck_fixture.h"

namespace stg_e_test {
namespace {

using namespace crosscheck;

// A fade call takes its start in r7 and its end in the extra argument, so kDark then kShown opens
// a layer and the reverse closes it. kClosed is -255 as a 32-bit value, passed for each of the
// three colour offsets.
constexpr u32 kDark = 0x060757FE, kShown = 0x060757F8, kFlash = 0x06075804, kClosed = 0xFFFFFF01;

TEST_F(CrossCheckTest, the_set_up_configures_the_screen_and_opens_the_first_stream_in_one_pass) {
    // Memory is filled with values the set-up must change. Counters and positions start non-zero
    // to show they are cleared, and the flag words start with bits that show which ones are set or
    // cleared and that the others survive.
    put16(0x060C5524, 0x1200);
    put32(kTimer, 9);
    put32(0x060EFAFC, 5);
    put32(0x060D8640, 5);
    put_bytes(0x060D94DC, {0x01});
    put16(0x060D94CA, 0xFFFF);
    put16(0x060D94A8, 0xFFFF);
    screen(0, 1);
    // The list fixes the order, the number of calls and the arguments given; an argument left out
    // of a row is not compared. The sums with 0xFFFF are 32-bit and keep their carry: 0x160 +
    // 0xFFFF is 0x1015F, whose low word is 351, the last column of a 352-pixel line.
    expect_calls(state_calls(), {
                                    {0x0600DA86},
                                    {0x060120F2},
                                    {0x06011042},
                                    {0x060116A8},
                                    {0x060121E6},
                                    {0x0604F438, 0},
                                    {0x060124A8, 0x060EC5EC},
                                    {0x0605BBB4, 0x06073640},
                                    {0x0605BDA2, 0, 2, 0},
                                    {0x0605BAC2, 0, 0, 0, 0x160 + 0xFFFF, 0xE0 + 0xFFFF},
                                    {0x0605BDB0, 0},
                                    {0x0605BDA8, 1},
                                    {kOffset, 0, 0x019F, kClosed, kClosed, kClosed},
                                    {0x0605EB50, 0x060EB60C},
                                    {0x06056998},
                                    {kPatterns, 0x060EB6AA},
                                    {kConfigure, 4, 0x060EB538},
                                    {kConfigure, 8, 0x060EB538},
                                    {kConfigure, 16, 0x060EB538},
                                    {kConfigure, 32, 0x060EB61C},
                                    {0x0605E920, 0x100, 5},
                                    {0x0605E920, 0x200, 4},
                                    {0x0605E920, 0xC00, 3},
                                    {0x0605E920, 4, 5},
                                    {0x0605E920, 8, 5},
                                    {0x0605E920, 16, 5},
                                    {0x0605E920, 32, 6},
                                    {0x060121FC, 0x060EC5CA, 0x25F00000},
                                    {0x06012CA6},
                                    {0x0605E6F0, 3, 0, 0},
                                    {0x06061060, 0x25E71800, 1, 0x060EB6A8},
                                    {0x06022698},
                                    {0x06007BE8},
                                    {kClearPools},
                                    {kOpenStream, 0x060EC5B3, 4, 100, 0x00200000, 0x100},
                                    {kStreamStep},
                                    {kCaption},
                                });
    EXPECT_EQ(get16(kShipWord), 0x0070u);
    // Bit 7 is added to 0x1200. Further down, 0x84 is added to 0x01, bit 3 is taken from 0xFFFF to
    // give 0xFFF7, and 0x8500 is taken from 0xFFFF to give 0x7AFF.
    EXPECT_EQ(get16(0x060C5524), 0x1280u);
    EXPECT_EQ(get32(kTimer), 0u);
    EXPECT_EQ(get32(0x060EFAFC), 0u);
    EXPECT_EQ(get32(0x060D8640), 0u);
    EXPECT_EQ(get32(0x0608FFE0), 0x25E72000u);
    EXPECT_EQ(get32(0x060900E8), 0x01000000u);
    EXPECT_EQ(get32(0x060D8674), 0x25E6FFFCu);
    EXPECT_EQ(get8(0x060D94DC), 0x85u);
    EXPECT_EQ(get16(0x060D94CA), 0xFFF7u);
    EXPECT_EQ(get16(0x060D94A8), 0x7AFFu);
    EXPECT_EQ(get8(kSubMode), 1u);
    // The set-up goes straight on into the loading state's first step within the pass, which is
    // why the list ends with a stream opening, a stream step and the caption, and why this step is
    // already 1.
    EXPECT_EQ(get32(kLoadStep), 1u);
}

// The call list of the test before holds neither of these calls, so together the two tests show
// that both depend on the language long.
TEST_F(CrossCheckTest, english_text_loads_its_graphics_and_colours) {
    put32(kLanguage, 1);
    screen(0, 1);
    EXPECT_EQ(calls_to(kItem).size(), 1u);
    EXPECT_EQ(calls_to(kItem)[0].r4, 0x80u);
    ASSERT_EQ(calls_to(0x0603BF6E).size(), 1u);
    EXPECT_EQ(calls_to(0x0603BF6E)[0].r4, 0x06E0u);
}

// Even steps open a file and odd steps wait for it. An opening step also polls the stream at once,
// so with complete set step 0 passes through 1 and ends at 2 in a single pass. Step 4 matches no
// action and makes just the caption call.
TEST_F(CrossCheckTest, loading_streams_two_files_then_picks_the_opening_in_turn) {
    struct Case {
        u32 step, complete;
        u8 toggle;
        std::vector<u32> calls;
        u32 step_after, sub_after;
        u8 toggle_after;
    } const cases[] = {
        {0, 0, 0, {kOpenStream, kStreamStep, kCaption}, 1, 1, 0},
        {0, 1, 0, {kOpenStream, kStreamStep, kCaption}, 2, 1, 0},
        {1, 0, 0, {kStreamStep, kCaption}, 1, 1, 0},
        {2, 0, 0, {kOpenStream, kStreamStep, kCaption}, 3, 1, 0},
        {3, 1, 0, {kStreamStep, 0x0605BF32, 0x0600DDDC, 0x06012D36, 0x0601168A, kCaption}, 0, 5, 1},
        {3, 1, 1, {kStreamStep, 0x0605BF32, 0x0600DDDC, 0x06012D36, 0x0601168A, kCaption}, 0, 2, 0},
        {4, 1, 0, {kCaption}, 4, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        log().clear();
        put32(kLoadStep, c.step);
        // This byte alternates the openings. 0 selects state 5, the second opening, and becomes 1;
        // 1 selects state 2, the first, and becomes 0. It changes only when the second file
        // completes, and the load step returns to 0, where the scrolling scene's own stream
        // begins.
        put_bytes(0x06090163, {c.toggle});
        returns(kStreamStep, c.complete);
        screen(1, 1);
        EXPECT_EQ(state_addresses(), c.calls);
        EXPECT_EQ(get32(kLoadStep), c.step_after);
        EXPECT_EQ(get8(kSubMode), c.sub_after);
        EXPECT_EQ(get8(0x06090163), c.toggle_after);
        // The loop body is skipped in the cases that open nothing. Step 0 opens the same file with
        // the same arguments as the set-up, and step 2 opens the second one.
        for (const Call& o : calls_to(kOpenStream)) {
            EXPECT_EQ(o.r4, c.step == 0 ? 0x060EC5B3u : 0x060EC5A6u);
            EXPECT_EQ(o.r7, c.step == 0 ? 0x00200000u : 0x002B0FA0u);
            EXPECT_EQ(o.extra, 0x100u);
        }
        if (c.sub_after != 1) {
            EXPECT_EQ(calls_to(0x0600DDDC)[0].r4, 85u);
        }
    }
}

TEST_F(CrossCheckTest, the_first_opening_darkens_then_fades_in_the_sprites_and_starts_its_objects) {
    screen(2, 1);
    // The two masks 0x100 and 0x9F together make the 0x19F that the set-up closes in one call.
    // Here the first part stays closed while the rest is opened with offsets of 0.
    expect_calls(state_calls(),
                 {{kOffset, 1, 0x100, kClosed, kClosed, kClosed}, {kOffset, 0, 0x9F, 0, 0, 0}});
    EXPECT_EQ(get32(kTimer), 1u);
    EXPECT_EQ(get8(kSubMode), 2u);
    log().clear();
    // The counter is not set again, so this pass carries on from the 1 the pass before left and
    // takes the state's second action.
    screen(2, 1);
    expect_calls(state_calls(), {{kFade, 1, 1, 30, kDark, kShown}, {kSpawnList, 0x060EBF14, 0xD0, 48}});
    EXPECT_EQ(get32(kTimer), 0u);
    EXPECT_EQ(get8(kSubMode), 3u);
    EXPECT_EQ(count(kOpenList), 1u); // drawn through the tail
}

TEST_F(CrossCheckTest, the_first_opening_flashes_at_64_and_changes_nbg0_at_92) {
    struct Case {
        u32 timer, language;
        std::vector<Want> calls;
        u32 sub, timer_after;
    } const cases[] = {
        {62, 0, {}, 3, 63},
        {63, 0, {{kFade, 1, 1, 8, kShown, kFlash}}, 3, 64},
        {91, 0, {{kItem, 0xB8}, {kItem, 0xB9}, {kConfigure, 4, 0x060EB6CC}, {kPatterns, 0x060EB6BA}}, 4, 0},
        {95,
         1,
         {{kFill, 0x25E62000, 0x700, 0xA00},
          {kMessage, 2},
          {kConfigure, 4, 0x060EB758},
          {kPatterns, 0x060EB6BA}},
         4,
         0},
    };
    // The cases sit just before and on each boundary: 62 does nothing, and 63 starts the flash.
    // The English row enters at 95, not 91, so it shows that the change has happened by then
    // rather than its exact pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        log().clear();
        put32(kTimer, c.timer);
        put32(kLanguage, c.language);
        screen(3, 1);
        expect_calls(state_calls(), c.calls);
        EXPECT_EQ(get8(kSubMode), c.sub);
        EXPECT_EQ(get32(kTimer), c.timer_after);
    }
}

// The two closing fades differ in r4, 1 for the sprites and 0 for the backgrounds. The sprites go
// from the flash to dark, where the flash fade left them. The next state is 7, which skips the
// second opening's states 5 and 6.
TEST_F(CrossCheckTest, the_first_opening_closes_the_sprites_at_152_and_the_backgrounds_at_161) {
    struct Case {
        u32 timer;
        std::vector<Want> calls;
        u32 sub;
    } const cases[] = {
        {150, {}, 4},
        {151, {{kFade, 1, 1, 8, kFlash, kDark}}, 4},
        {160, {{kFade, 0, 1, 30, kShown, kDark}}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        log().clear();
        put32(kTimer, c.timer);
        screen(4, 1);
        expect_calls(state_calls(), c.calls);
        EXPECT_EQ(get8(kSubMode), c.sub);
    }
}

TEST_F(CrossCheckTest, the_second_opening_changes_nbg0_at_once_and_holds_92_passes) {
    // A counter of 40 shows that this state acts whatever the count is and clears it for the hold.
    put32(kTimer, 40);
    screen(5, 1);
    expect_calls(state_calls(), {{kItem, 0xB6},
                                 {kItem, 0xB7},
                                 {kConfigure, 4, 0x060EB6CC},
                                 {kPatterns, 0x060EB6BA},
                                 {kFade, 0, 1, 30, kDark, kShown}});
    EXPECT_EQ(get8(kSubMode), 6u);
    EXPECT_EQ(get32(kTimer), 0u);

    log().clear();
    put32(kTimer, 90);
    screen(6, 1);
    EXPECT_TRUE(state_calls().empty());
    log().clear();
    // Counter 91 is carried over from the pass before, which makes this the 92nd. State 7 follows,
    // so both openings join at the object scene.
    screen(6, 1);
    expect_calls(state_calls(), {{kFade, 0, 1, 30, kShown, kDark}});
    EXPECT_EQ(get8(kSubMode), 7u);
}

// The rebuild and the start are one pass apart. Counter 31 frees the old objects, closes the
// layers and reconfigures them while dark; counter 32 spawns the new list and fades in. Spawning
// before the pools are cleared would lose the new objects.
TEST_F(CrossCheckTest, the_object_scene_rebuilds_at_32_starts_at_33_and_ends_at_212) {
    struct Case {
        u32 timer;
        std::vector<Want> calls;
        u32 sub;
    } const cases[] = {
        {30, {}, 7},
        {31,
         {{kFreeObjects},
          {kClearPools},
          {kOffset, 0, 0x19F, kClosed, kClosed, kClosed},
          {kConfigure, 4, 0x060EB538},
          {kConfigure, 8, 0x060EB538},
          {kConfigure, 16, 0x060EB538},
          {kPatterns, 0x060EBD20}},
         7},
        {32, {{kSpawnList, 0x060EC214, 0xD0, 48}, {kFade, 0, 1, 30, kDark, kShown}}, 7},
        {211, {{kFade, 0, 1, 30, kShown, kDark}}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        log().clear();
        put32(kTimer, c.timer);
        screen(7, 1);
        expect_calls(state_calls(), c.calls);
        EXPECT_EQ(get8(kSubMode), c.sub);
    }
}

} // namespace
} // namespace stg_e_test
