// The stage start's dark screen and fade-in, the end of a fast-forward window,
// and the stage-clear object's 304 calls.
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// The fourth object slot, counting in steps of 0xC0 bytes from the start of the table.
constexpr u32 kSlot = 0x0607B9C0 + 3 * 0xC0;
// -255 as a 32-bit two's complement word.
constexpr u32 k255 = 0xFFFFFF01;

// A logged call together with its fifth argument, which Call has no room for.
struct Fifth {
    Call call;
    u32 fifth;
    bool operator==(const Fifth&) const = default;
};
// Joins the two logs by index, so they must have grown in step and be cleared together.
std::vector<Fifth> with_fifths() {
    std::vector<Fifth> out;
    for (size_t i = 0; i < g_calls.size(); i++)
        out.push_back({g_calls[i], g_fifths[i]});
    return out;
}

class ScreenFades : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        record<de::kColourOffsets>();
        record<de::kColourFade>();
        record<0x06011ACA>();
        record<0x06011B64>();
    }
};

// The dark screen and the fade-in both start from offsets of -255, but pass 0x8011D and 0x11D. The
// fade then takes 60 as its length argument and ends at the tint colour in mode 6, at the zero
// offsets in modes 12 and 4.
TEST_F(ScreenFades, dark_screen_and_fade_in_by_mode) {
    mark_saved();
    run(f_06012EDC);
    expect_saved();
    EXPECT_EQ(with_fifths(), (std::vector<Fifth>{{{de::kColourOffsets, 0, 0x8011D, k255, k255}, k255},
                                                 {{de::kColourOffsets, 1, 0x20, 0, 0}, 0}}));
    for (u32 mode : {6u, 12u, 4u}) {
        SetUp();
        put8(kModeByte, mode);
        mark_saved();
        run(f_06012F08);
        expect_saved();
        const u32 target = mode == 6 ? dt::kTintColour : kOffsetsZero;
        EXPECT_EQ(with_fifths(),
                  (std::vector<Fifth>{{{de::kColourOffsets, 0, 0x11D, k255, k255}, k255},
                                      {{de::kColourOffsets, 1, 0x20, 0, 0}, 0},
                                      {{de::kColourFade, 0, 1, 60, kOffsetsBlack}, target}}))
            << mode;
    }
}

// Starting from all ones shows that exactly 0x1000 and 0x0040 are cleared, in either mode. The
// fade call follows only in mode 6.
TEST_F(ScreenFades, fast_forward_end_clears_the_bits_and_fades_in_play_only) {
    for (u32 mode : {6u, 12u}) {
        SetUp();
        put8(kModeByte, mode);
        put16(kGameFlags, 0xFFFF);
        run(f_06012F64);
        EXPECT_EQ(get16(kGameFlags), 0xEFBFu);
        EXPECT_EQ(ctx.r[15], kStack);
        if (mode == 6) {
            EXPECT_EQ(with_fifths(),
                      (std::vector<Fifth>{{{de::kColourFade, 0, 1, 30, dt::kTintColour}, kOffsetsZero}}));
        } else {
            EXPECT_TRUE(g_calls.empty());
        }
    }
}

// The first call turns the slot's 1 into 14, loads 240 into the word at 122, clears flag 0x1000
// and sets 0x0040. Later calls carry on from what the slot holds, so the slot must not be reset
// within the loop.
TEST_F(ScreenFades, stage_clear_runs_304_calls_to_the_stage_finished_bit) {
    put8(kSlot, 1); // as spawned
    put16(kGameFlags, 0x1020);
    put8(dt::kMusicHandle, 2);
    std::vector<std::pair<u32, u32>> events; // call number, entry
    for (u32 n = 1; n <= 304; n++) {
        // The logs are emptied before each call, so whatever they hold afterwards belongs to call
        // n.
        g_calls.clear();
        g_fifths.clear();
        ctx.r[4] = kSlot;
        mark_saved();
        run(f_06012CCC);
        expect_saved();
        for (const Call& c : g_calls)
            events.push_back({n, c.entry});
        if (n == 1) {
            EXPECT_EQ(get8(kSlot), 14u);
            EXPECT_EQ(get16(kSlot + 122), 240u);
            EXPECT_EQ(get16(kGameFlags), 0x0060u);
        }
        if (n == 242) {
            EXPECT_EQ(with_fifths(), (std::vector<Fifth>{
                                         {{de::kColourOffsets, 0, 0x13D, 0, 0}, 0},
                                         {{de::kColourFade, 0, 1, 60, kOffsetsZero}, kOffsetsBlack}}));
        }
        // Bit 1 marks the stage as finished and must stay clear until the very last call.
        if (n < 304) { EXPECT_EQ(get16(kGameFlags) & 2, 0u) << n; }
    }
    EXPECT_EQ(events,
              (std::vector<std::pair<u32, u32>>{
                  {181, 0x06011ACA}, {242, de::kColourOffsets}, {242, de::kColourFade}, {304, 0x06011B64}}));
    // The object frees its slot by itself, in the same call that sets the finished bit.
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get16(kGameFlags), 0x0062u);

    // A phase past 3 leaves the slot as it is.
    put8(kSlot, 14);
    // The byte at 2 holds the phase. With 4 in it the word at 122 must not even count down, and
    // nothing is called.
    put8(kSlot + 2, 4);
    put16(kSlot + 122, 9);
    g_calls.clear();
    ctx.r[4] = kSlot;
    run(f_06012CCC);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get16(kSlot + 122), 9u);
    EXPECT_EQ(get8(kSlot), 14u);
}

} // namespace
} // namespace stv_test
