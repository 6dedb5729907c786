// The mode-4 screen's drawing pass: the clip and origin from the screen
// size, the jitter and its two reload rules, and the frame counted.
#include "tests/recompiled/saturn/stg_e/mode4_screen_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kEntry0 = 0x060C970C, kEntry1 = kEntry0 + 0x140;
constexpr u32 kTimer = 0x060EFAD8;

class DrawingTest : public Mode4Test {
  protected:
    void SetUp() override {
        Mode4Test::SetUp();
        put32(0x060EFAC8, kEntry0);
        put32(0x060EFACC, kEntry1);
        // The base of the jitter's position; the eight longs that follow in this set-up are the
        // offsets added to it, entry i being i * 0x10000.
        put32(0x060EFAD0, 0x00100000);
        for (u32 i = 0; i < 8; i++)
            put32(0x060E9B74 + 4 * i, 0x00010000 * i);
        put32(kLeave, 0);
        put32(kEntry1 + 24, 0x7777);
    }
    // One state-4 turn: the drawing pass and nothing of state 2.
    void pass() { screen(4, 1); }
};

TEST_F(DrawingTest, clips_to_the_screen_and_centres_the_origin) {
    put32(0x0608FFC0, 320);
    // The upper half is set on purpose. The clip takes the low half less 1, 240 - 1 = 239, while
    // the origin halves the whole long, 0x000100F0 / 2 = 0x00008078, so the extra bit comes down
    // into the low half.
    put32(0x0608FFC4, 0x000100F0);
    struct Halves {
        static void fn(SH2Context& x) {
            log().push_back({0x0605C29C, x.r[4], get16(x.r[5]), get16(x.r[5] + 2), 0, 0});
            rts(x);
        }
        static void origin(SH2Context& x) {
            log().push_back({0x0605C260, x.r[4], get16(x.r[5]), get16(x.r[5] + 2), 0, 0});
            rts(x);
        }
    };
    stand_in(0x0605C29C, Halves::fn);
    stand_in(0x0605C260, Halves::origin);
    pass();
    EXPECT_EQ(calls_to(0x0605C29C).at(0), (Call{0x0605C29C, 0, 319, 239, 0, 0}));
    // The height's long halved, its low half kept.
    EXPECT_EQ(calls_to(0x0605C260).at(0), (Call{0x0605C260, 0, 160, 0x8078, 0, 0}));
    EXPECT_EQ(addresses().at(0), 0x0600DF0Cu);
    EXPECT_EQ(calls_to(0x0605C054).at(0).r4, 1u);
    const std::vector<u32> tail_of_pass{kRunObjects, 0x060107F4, 0x0605C0FC, kFrameWait};
    const auto all = addresses();
    auto at = std::find(all.begin(), all.end(), kRunObjects);
    // Stops the test before an end iterator could be used to build the list of four calls below.
    ASSERT_NE(at, all.end());
    EXPECT_EQ(std::vector<u32>(at, at + 4), tail_of_pass);
    EXPECT_EQ(get32(kFrameCounter), 1u);
}

// F is the frame counter before the pass. The reloads fit 31 - F / 10 in whole numbers when
// quickening, where 315 / 10 = 31 leaves 0, and F / 60 - 10 when slowing, where 725 / 60 = 12
// leaves 2. A timer above 0 is just counted down, with no draw.
TEST_F(DrawingTest, the_jitter_moves_both_entries_and_reloads_its_timer) {
    struct Case {
        u32 cues, timer, frames, random;
        bool jitters;
        u32 timer_after;
    } const cases[] = {
        {0x00, 0, 0, 5, false, 0},               // jitter off: nothing moves
        {0x10, 0, 0, 0x13, true, 31},            // quickening at F = 0
        {0x10, 0, 315, 2, true, u32(31 - 31)},   // quickening at F = 315
        {0x90, 0, 0, 7, true, u32(-10)},         // slowing at F = 0
        {0x90, u32(-10), 725, 6, true, 12 - 10}, // slowing at F = 725
        {0x10, 3, 0, 5, false, 2},               // counting down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cues * 1000 + c.frames);
        log().clear();
        put32(kCues, c.cues);
        put32(kTimer, c.timer);
        put32(kFrameCounter, c.frames);
        // 9 lies outside the 0 to 7 that a draw can leave here, so it shows whether the index was
        // stored. The two entries start from different values for the same reason.
        put32(0x060EFAB4, 9);
        put32(kEntry0 + 24, 0x5555);
        put32(kEntry1 + 24, 0x7777);
        returns(kRandom, c.random);
        pass();
        EXPECT_EQ(get32(kTimer), c.timer_after);
        EXPECT_EQ(get32(kFrameCounter), c.frames + 1);
        if (c.jitters) {
            // The low three bits of the draw pick the offset: 0x13 gives 3, so both entries move
            // to 0x00100000 + 0x00030000 = 0x00130000.
            const u32 x = 0x00100000 + 0x00010000 * (c.random & 7);
            EXPECT_EQ(get32(0x060EFAB4), c.random & 7);
            EXPECT_EQ(get32(kEntry0 + 24), x);
            EXPECT_EQ(get32(kEntry1 + 24), x);
        } else {
            // With the jitter off or its timer still running, not even a random number is drawn.
            EXPECT_EQ(count(kRandom), 0u);
            EXPECT_EQ(get32(0x060EFAB4), 9u);
            EXPECT_EQ(get32(kEntry0 + 24), 0x5555u);
            EXPECT_EQ(get32(kEntry1 + 24), 0x7777u);
        }
    }
}

TEST_F(DrawingTest, the_quickening_jitter_comes_every_32_passes_at_first) {
    put32(kCues, 0x10);
    put32(kLeave, -1000);
    // The first pass draws at F = 0 and reloads 31. Passes 1 to 31 count that down to 0, and the
    // pass at F = 32 draws again and reloads 31 - 32 / 10 = 28. The 7 passes left bring the timer
    // to 21.
    screen(4, 40);
    EXPECT_EQ(count(kRandom), 2u);
    EXPECT_EQ(get32(kTimer), u32(31 - 3 - 7));
}

} // namespace
} // namespace stg_e_test
