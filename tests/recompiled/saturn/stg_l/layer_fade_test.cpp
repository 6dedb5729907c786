// The layer fade object: it waits for its entry, fades that entry's screen
// one ratio every sixth frame with the real frame countdown, and on the 32nd
// step resets the screen and frees both the entry and its own slot.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kFind = 0x060238F0;
constexpr u32 kRatio = 0x0605D6D2;
constexpr u32 kReset = 0x0605EFC4;
constexpr u32 kEntry = 0x060B0280;
constexpr u32 kChanged = 0x060D94DC;
constexpr u32 kCcctl = 0x060D94A8;

class LayerFadeTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kFind, Answer<kFind>::fn);
        stand_in(kRatio, Answer<kRatio>::fn);
        stand_in(kReset, Answer<kReset>::fn);
        Answer<kFind>::value() = kEntry;
        // An unusual value, to show that the reset routine's result is what remains in r0 on the
        // last frame.
        Answer<kReset>::value() = 0x5A5A;
        put_bytes(kObj, {1});
        // The entry's first word is cleared when it is freed; the second is the id passed to the
        // ratio and reset routines.
        put_words(kEntry, {0x8000, 0x0010});
    }
    // Clearing the log first makes each check cover a single frame.
    void frame() {
        log().clear();
        run(p_stg_l::f_060E0000);
    }
};

// States other than 0 and 1 make no call and change nothing.
TEST_F(LayerFadeTest, other_states_do_nothing_and_leave_the_state_in_r0) {
    for (u8 state : {2, 3, 0xFF}) {
        put_bytes(kObj + 2, {state});
        frame();
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(ctx.r[0], u32(state));
        EXPECT_EQ(get8(kObj + 2), u32(state));
    }
}

// A missing entry is not an error: the search is repeated each frame and the state stays 0. The id
// is sign-extended for the search, so 0x8010 arrives as 0xFFFF8010.
TEST_F(LayerFadeTest, waits_in_its_first_state_until_the_entry_exists) {
    Answer<kFind>::value() = 0;
    put16(kObj + 0x70, 0x8010);
    for (int n = 0; n < 3; n++) {
        frame();
        EXPECT_EQ(addresses(), (std::vector<u32>{kFind}));
        EXPECT_EQ(calls_to(kFind)[0].r4, 0xFFFF8010u);
        EXPECT_EQ(get8(kObj + 2), 0u);
        EXPECT_EQ(ctx.r[0], 0u);
    }
}

TEST_F(LayerFadeTest, fades_one_ratio_every_sixth_frame_then_resets_and_frees) {
    put16(kObj + 0x70, 16);
    put16(kEntry + 2, 0x8010); // an id past the sign bit shows each extension
    put_bytes(kChanged, {0x01});
    put16(kCcctl, 0xFFFF);
    frame();
    EXPECT_EQ(addresses(), (std::vector<u32>{kFind, kRatio}));
    EXPECT_EQ(calls_to(kFind)[0].r4, 16u);
    // The ratio routine gets the id zero-extended, while the reset further down gets it
    // sign-extended.
    EXPECT_EQ(calls_to(kRatio)[0].r4, 0x8010u);
    EXPECT_EQ(calls_to(kRatio)[0].r5, 0u);
    // Bit 7 is set and the existing bit 0 kept; in the word below, bit 9 alone is cleared.
    EXPECT_EQ(get8(kChanged), 0x81u);
    EXPECT_EQ(get16(kCcctl), 0xFDFFu);
    EXPECT_EQ(get32(kObj + 0xA0), kEntry);
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(ctx.r[0], 1u);

    std::vector<u32> ratios;
    int runs = 0;
    // The limit of 400 keeps a fade that never ends from hanging the test; the expected length is
    // 32 steps of 6 frames, 192.
    while (get8(kObj) != 0 && runs < 400) {
        frame();
        runs++;
        for (const Call& c : calls_to(kRatio))
            ratios.push_back(c.r5);
        if (runs % 6 != 0) {
            EXPECT_TRUE(log().empty()) << runs;
            EXPECT_EQ(ctx.r[0], u32(-1));
        } else if (get8(kObj) != 0) {
            EXPECT_EQ(ctx.r[0], 0x98u);
            EXPECT_EQ(calls_to(kRatio)[0].r4, 0x8010u);
        }
    }
    EXPECT_EQ(runs, 192);
    std::vector<u32> expected;
    for (u32 r = 1; r <= 32; r++)
        expected.push_back(r);
    EXPECT_EQ(ratios, expected);
    // The log holds just the final frame, where ratio 32 is still written before the screen is
    // reset.
    EXPECT_EQ(addresses(), (std::vector<u32>{kRatio, kReset}));
    EXPECT_EQ(calls_to(kReset)[0].r4, 0xFFFF8010u);
    EXPECT_EQ(calls_to(kReset)[0].r5, 0x0606D954u);
    EXPECT_EQ(get16(kEntry), 0u);
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(ctx.r[0], 0x5A5Au);
}

TEST_F(LayerFadeTest, keeps_the_entry_it_found_without_looking_again) {
    put_bytes(kObj + 2, {1});
    put32(kObj + 0xA0, kEntry);
    // The countdown of 0 runs out in this frame and the ratio goes from 31 to 32, so one frame
    // reaches the end. The stored pointer is used without a search, and the entry's cleared first
    // word does not stop it.
    put_bytes(kObj + 0x96, {0, 5, 31});
    put16(kEntry, 0); // already released by someone else
    frame();
    EXPECT_EQ(addresses(), (std::vector<u32>{kRatio, kReset}));
    EXPECT_EQ(calls_to(kRatio)[0].r5, 32u);
    EXPECT_EQ(get8(kObj), 0u);
}

} // namespace
} // namespace stg_l_test
