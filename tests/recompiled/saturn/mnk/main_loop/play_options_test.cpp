// Play options unpacked from the saved bytes or the image defaults, and the
// stored presets re-applied.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/play_options.h"
#include "tests/recompiled/saturn/mnk/main_loop/saves_fixture.h"

namespace {
using namespace saves_test;
using namespace p_mnk;

// Feeds packed option bytes to the unpacking routine and checks the words it writes and the sound
// output it selects. The re-apply routine first hands each player's stored control choice to the
// preset routine and then unpacks the options too. Both callees are replaced by recorders, so
// their arguments and order are checked and not their effects.
constexpr u32 kSoundOutputMode = 0x06050800;
constexpr u32 kApplyPreset = 0x06022478;

class PlayOptions : public SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        stand_in(kSoundOutputMode, recorder<kSoundOutputMode>);
        stand_in(kApplyPreset, recorder<kApplyPreset>);
    }
};

TEST_F(PlayOptions, options_from_saved_bytes_or_image_defaults) {
    struct Case {
        const char* name;
        u8 custom, ae, af, b0, image_af, image_b0;
        u32 lives, value, row, flag_a, flag_b, flag_c, bomb, flag_d, flag_e, sound;
    };
    // The second byte holds the lives in its top three bits and the value in bits 2 to 4; the row
    // is the low three bits of the third. So 0x44 gives 0x44 >> 5 = 2 and (0x44 >> 2) & 7 = 1, and
    // 0x05 gives row 5. The saved 0xFF and 0x3F would have given 7 for all three.
    const Case cases[] = {
        {"custom mode 0: lives, value and row from the image", 0, 0x00, 0xFF, 0x3F, 0x44, 0x05, 2, 1, 5, 0, 1,
         1, 0, 0, 0, 1},
        {"custom mode 1: from the saved bytes", 1, 0x00, 0xE4, 0x06, 0x00, 0x00, 7, 1, 6, 0, 0, 0, 0, 0, 0,
         0},
        {"every flag bit of the first byte", 0, 0x17, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 1, 0, 0, 1, 1, 1, 0},
        {"custom mode any non-zero byte", 0x80, 0xE8, 0x1C, 0x18, 0xFF, 0xFF, 0, 7, 0, 0, 1, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_bytes(kGameVariant, {c.custom});
        put_bytes(kOptionBits, {c.ae, c.af, c.b0});
        // The first byte is skipped because its flags come from the saved byte in either mode. So
        // do the flags and the sound bit of the third: the first case expects them as 1 from the
        // saved 0x3F, though the image's 0x05 has them clear.
        put_bytes(kDefaultOptionBits + 1, {c.image_af, c.image_b0});
        run(f_06006284);
        EXPECT_EQ(get32(kStartingLives), c.lives);
        EXPECT_EQ(get32(kOptionValue), c.value);
        EXPECT_EQ(get32(kExtendSetting), c.row);
        EXPECT_EQ(get32(kNoContinue), c.flag_a);
        EXPECT_EQ(get32(kPlayFlagB), c.flag_b);
        EXPECT_EQ(get32(kCodeSoundOption), c.flag_c);
        EXPECT_EQ(get32(kNoLossOption), c.bomb);
        EXPECT_EQ(get32(kPlayFlagD), c.flag_d);
        EXPECT_EQ(get32(kPlayFlagE), c.flag_e);
        ASSERT_EQ(calls_to(kSoundOutputMode).size(), 1u);
        EXPECT_EQ(calls_to(kSoundOutputMode)[0].r4, c.sound);
    }
}

TEST_F(PlayOptions, presets_reapplied_for_both_players_then_the_options) {
    put_bytes(kControlChoice, {9, 4});
    // 0x20 is the sound bit alone. It arrives as r4 = 1 in the last call, which shows that the
    // options are unpacked after both presets.
    put_bytes(kOptionBits + 2, {0x20});
    ctx.r[14] = 0x1414;
    run(f_0600704A);
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[0].address, kApplyPreset);
    EXPECT_EQ(g_calls[0].r4, 0u);
    EXPECT_EQ(g_calls[0].r5, 9u); // the preset routine clamps it
    EXPECT_EQ(g_calls[1].address, kApplyPreset);
    EXPECT_EQ(g_calls[1].r4, 1u);
    EXPECT_EQ(g_calls[1].r5, 4u);
    EXPECT_EQ(g_calls[2].address, kSoundOutputMode);
    EXPECT_EQ(g_calls[2].r4, 1u);
    EXPECT_EQ(ctx.r[14], 0x1414u);
}

} // namespace
