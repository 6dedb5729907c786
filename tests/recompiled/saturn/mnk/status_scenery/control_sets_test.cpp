// The control sets: which source a set number copies, the withdrawals of the
// two play modes, and the reset of the custom sets.
#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

// The source words carry their own origin: preset r holds 0x1000 * (r + 1) + i and custom set s
// holds 0xA000 + 0x100 * s + i. A copied word thus tells both its set and its position; 0x4002 is
// word 2 of preset 3.
class ControlSets : public StatusTest {
  protected:
    void SetUp() override {
        StatusTest::SetUp();
        for (u32 r = 0; r < 6; r++)
            for (u32 i = 0; i < 15; i++)
                put16(kControlPresets + 30 * r + 2 * i, 0x1000 * (r + 1) + i);
        for (u32 s = 0; s < 4; s++)
            for (u32 i = 0; i < 15; i++)
                put16(kCustomControls + 30 * s + 2 * i, 0xA000 + 0x100 * s + i);
    }
    // Clears the 15 masks first, so words beyond the given list have no mask left from an earlier
    // call.
    static void masks(std::initializer_list<u8> m) {
        for (u32 i = 0; i < 15; i++)
            put_bytes(kControlWordMasks + i, {0});
        put_bytes(kControlWordMasks, m);
    }
    static u32 active(u32 p, u32 i) { return get16(p_mnk::kControlSettings + 30 * p + 2 * i); }
    void apply(u32 p, u32 n) {
        ctx.r[4] = p;
        ctx.r[5] = n;
        run(f_06022478);
    }
};

TEST_F(ControlSets, set_numbers_pick_presets_or_the_players_custom_sets) {
    // With no masks and mode 1, nothing is withdrawn or copied within the set, so the source shows
    // unchanged.
    masks({});
    put_bytes(kGameVariant, {1});
    struct Case {
        u32 player, n;
        u32 selected;
        // Numbers 0 to 3 are presets. Above that the custom set is 2 * player + 0 or 1, and
        // numbers over 5 are held at 5: player 1 with 7 stores choice 5 and gets custom set 3,
        // 0xA300.
        u32 first_word;
    } cases[] = {
        {0, 0, 0, 0x1000}, {1, 3, 3, 0x4000}, {0, 4, 4, 0xA000},   {0, 5, 5, 0xA100},
        {1, 4, 4, 0xA200}, {1, 7, 5, 0xA300}, {0, 255, 5, 0xA100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.n);
        put16(p_mnk::kControlSettings + 30 * (1 - k.player), 0x7777);
        apply(k.player, k.n);
        EXPECT_EQ(get8(kControlChoice + k.player), k.selected);
        for (u32 i = 0; i < 15; i++)
            EXPECT_EQ(active(k.player, i), k.first_word + i);
        EXPECT_EQ(active(1 - k.player, 0), 0x7777u) << "the other player's set stays";
    }
}

TEST_F(ControlSets, withdrawals_follow_the_play_mode_and_options) {
    //            word: 0  1  2     3  4  5     6
    masks({0, 1, 0, 0x82, 2, 0, 4});
    struct Case {
        const char* name;
        u8 mode, options;
        u8 first_mask;
        u32 words[7];
    } cases[] = {
        {"mode 0 withdraws every masked word and copies word 0 to 4",
         0,
         0,
         0,
         {0x1000, 0, 0x1002, 0, 0x1000, 0x1005, 0}},
        {"mode 0 with word 0 masked leaves 0 in both", 0, 0, 8, {0, 0, 0x1002, 0, 0, 0x1005, 0}},
        {"mode 1 without options withdraws nothing",
         1,
         0,
         0,
         {0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1005, 0x1006}},
        {"mode 1 withdraws the words of the set option bits",
         1,
         0x06,
         0,
         {0x1000, 0x1001, 0x1002, 0, 0, 0x1005, 0}},
        {"mode 1 option bit 7", 1, 0x80, 0, {0x1000, 0x1001, 0x1002, 0, 0x1004, 0x1005, 0x1006}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Replaces only the mask of word 0; the others stay as set before the loop.
        put_bytes(kControlWordMasks, {k.first_mask});
        put_bytes(kGameVariant, {k.mode});
        put_bytes(kPresetLocks, {k.options});
        apply(1, 0);
        for (u32 i = 0; i < 7; i++)
            EXPECT_EQ(active(1, i), k.words[i]) << i;
        EXPECT_EQ(get16(kControlPresets + 2), 0x1001u) << "the source is left as it was";
    }
}

TEST_F(ControlSets, reset_restores_the_custom_sets_and_applies_set_0) {
    masks({0, 1});
    put_bytes(kGameVariant, {0});
    put_bytes(kControlChoice + 1, {4});
    ctx.r[4] = 1;
    run(f_060223B4);
    EXPECT_EQ(get8(kControlChoice + 1), 0u);
    for (u32 i = 0; i < 15; i++) {
        // Player 1's custom sets start at 2 * 30 = 60 bytes. Word 1 must be 0x5001 despite its
        // mask, since withdrawal applies to the active copy and not to the stored set.
        EXPECT_EQ(get16(kCustomControls + 60 + 2 * i), 0x5000 + i) << "set 4 from preset 4";
        EXPECT_EQ(get16(kCustomControls + 90 + 2 * i), 0x6000 + i) << "set 5 from preset 5";
        EXPECT_EQ(get16(kCustomControls + 2 * i), 0xA000 + i) << "player 0's sets stay";
    }
    EXPECT_EQ(active(1, 0), 0x1000u);
    EXPECT_EQ(active(1, 1), 0u) << "withdrawn in play mode 0";
    EXPECT_EQ(active(1, 4), 0x1000u);
}

} // namespace
