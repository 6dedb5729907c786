// The two random-spot effects: set-up by kind, the placement's three draws in
// their bands and the script they pick, the pause, the show-and-hide cycle,
// and the end when the parent is gone. Each case runs for both kinds.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kRandom = 0x0605B91E, kParentTest = 0x060328FC, kFollow = 0x06032912, kStep = 0x0601612A,
              kStart = 0x0601617C, kDraw = 0x0600F03E;

// Random numbers handed out in order, logged like the other stand-ins.
std::vector<u32>& draws() {
    static std::vector<u32> d;
    return d;
}
void random_fn(SH2Context& c) {
    // The word at the stack pointer is logged too, as the place of a fifth argument.
    log().push_back({kRandom, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    // An empty queue answers 0, so tests that don't care about the spot can leave it unfilled;
    // placement then gives -128, -12 and the first script.
    c.r[0] = draws().empty() ? 0 : draws().front();
    if (!draws().empty()) draws().erase(draws().begin());
    rts(c);
}

using ParentTest = Answer<kParentTest>;
using Follow = Answer<kFollow>;
using Step = Answer<kStep>;

// A setup_script of 0 means that the kind starts no script in its set-up. hidden_test is the
// callee expected in phase 1; in phase 2 both kinds call kFollow.
struct Kind {
    SH2Fn fn;
    u32 patterns, colour, scripts, setup_script, hidden_test;
};
const Kind kKinds[] = {
    {p_stg_l::f_060E7C66, 0x060F61D4, 0x0210, 0x060F2238, 0, kParentTest},
    {p_stg_l::f_060E7DF8, 0x060F6274, 0x0220, 0x060F2248, 0x060F1B6A, kFollow},
};

class RandomSpotEffectTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kRandom, random_fn);
        stand_in(kParentTest, ParentTest::fn);
        stand_in(kFollow, Follow::fn);
        stand_in(kStep, Step::fn);
        stand_in(kStart, Answer<kStart>::fn);
        stand_in(kDraw, Answer<kDraw>::fn);
        // A nonzero answer stands for a living parent; the tests of a missing one set both to 0.
        ParentTest::value() = Follow::value() = kParentSlot;
        Step::value() = 0;
        draws().clear();
        // The two script tables lie next to each other, 16 bytes apart. The seeds start at
        // 0x06070380 and 0x06070480, so reading the other kind's table or the wrong entry shows up
        // as a different script.
        for (const Kind& k : kKinds)
            for (u32 i = 0; i < 4; i++)
                put32(k.scripts + 4 * i, 0x06070000 + k.scripts % 0x100 * 0x10 + i);
    }
    // Forces the phase and the pause and empties the log, but leaves the random queue and the rest
    // of the object as they were.
    void place(u8 phase, u16 pause = 0) {
        log().clear();
        put_bytes(kObj, {0x33, 0, phase});
        put16(kObj + 122, pause);
    }
};

TEST_F(RandomSpotEffectTest, SetUpClearsTheSlotAndSetsTheKindsGraphics) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.patterns);
        // The fill tells fields the set-up writes from fields it leaves alone. The word at 84 has
        // to be written after it, or the fill would overwrite the 7 that must survive.
        for (u32 a = 16; a < 0xC0; a++)
            put_bytes(kObj + a, {0xEE});
        place(0);
        put32(kObj + 84, fx(7));
        run(k.fn);
        if (k.setup_script == 0) {
            EXPECT_TRUE(log().empty());
        } else {
            ASSERT_EQ(addresses(), (std::vector<u32>{kStart}));
            EXPECT_EQ(log()[0].r4, kObj + 16);
            EXPECT_EQ(log()[0].r5, k.setup_script);
        }
        EXPECT_EQ(get8(kObj + 2), 1u);
        EXPECT_EQ(get8(kObj), 0x33u);
        EXPECT_EQ(get16(kObj + 22), 0x0080u);
        EXPECT_EQ(get32(kObj + 108), k.patterns);
        EXPECT_EQ(get16(kObj + 20), 0u);
        EXPECT_EQ(get16(kObj + 24), k.colour);
        EXPECT_EQ(get16(kObj + 102), k.colour);
        EXPECT_EQ(get16(kObj + 98), 0x0180u);
        EXPECT_EQ(get8(kObj + 16), 0u);
        for (const u32 f : {52u, 56u, 60u, 64u, 68u, 72u})
            EXPECT_EQ(get32(kObj + f), 0u) << f;
        for (const u32 f : {94u, 122u, 0x8Eu})
            EXPECT_EQ(get16(kObj + f), 0u) << f;
        for (const u32 f : {0x90u, 0x91u, 0x9Au, 0x9Cu})
            EXPECT_EQ(get8(kObj + f), 0u) << f;
        // These three keep what they held before: set-up does not touch them.
        EXPECT_EQ(get32(kObj + 84), fx(7));
        EXPECT_EQ(get32(kObj + 76), 0xEEEEEEEEu);
        EXPECT_EQ(get8(kObj + 17), 0xEEu);
    }
}

TEST_F(RandomSpotEffectTest, PlacementDrawsOffsetsInTheirBandsAndPicksTheScript) {
    struct Case {
        u32 r1, r2, r3;
        i32 x, y;
        u32 script;
    };
    // The offsets use only the low bits of each draw's upper half: 0x00FF0000 gives 255 - 128 =
    // 127 for x, and 0x0007ABCD gives 7 - 12 = -5 for y. The script uses the lowest two bits, so
    // 0xFFFFFFFD picks 1. The other bits are set in some draws to show that they are ignored.
    const Case cases[] = {
        {0x00000000, 0x00000000, 0x00000000, -128, -12, 0},
        {0xFF00FFFF, 0xFFF0FFFF, 0xFFFFFFFD, -128, -12, 1},
        {0x00FF0000, 0x000F0000, 0x00000002, 127, 3, 2},
        {0x12803456, 0x0007ABCD, 0x77777777, 0, -5, 3},
    };
    for (const Kind& k : kKinds)
        for (const Case& t : cases) {
            SCOPED_TRACE(testing::Message() << k.patterns << " " << t.r1);
            place(1);
            put32(kObj + 76, 0x11111111);
            draws() = {t.r1, t.r2, t.r3};
            run(k.fn);
            // The order of the draws matters, as each one feeds a different value: x, then y, then
            // the script.
            EXPECT_EQ(addresses(), (std::vector<u32>{k.hidden_test, kRandom, kRandom, kRandom, kStart}));
            EXPECT_EQ(log()[0].r4, kObj);
            EXPECT_EQ(get32(kObj + 76), fx(t.x));
            EXPECT_EQ(get32(kObj + 80), fx(t.y));
            EXPECT_EQ(calls_to(kStart)[0].r4, kObj + 16);
            EXPECT_EQ(calls_to(kStart)[0].r5, get32(k.scripts + 4 * t.script));
            EXPECT_EQ(get8(kObj + 2), 2u);
        }
}

TEST_F(RandomSpotEffectTest, PauseCountsDownAndPlacesOnTheFrameItReachesZero) {
    struct Case {
        u16 pause, after;
        bool placed;
    };
    // A pause of 0 stays 0 instead of wrapping, and 1 places on the same frame. 0x8000 counts on
    // to 0x7FFF, so a pause with its top bit set is not taken for one that has run out.
    const Case cases[] = {
        {0, 0, true}, {1, 0, true}, {2, 1, false}, {127, 126, false}, {0x8000, 0x7FFF, false}};
    for (const Kind& k : kKinds)
        for (const Case& t : cases) {
            SCOPED_TRACE(testing::Message() << k.patterns << " " << t.pause);
            place(1, t.pause);
            run(k.fn);
            EXPECT_EQ(get16(kObj + 122), t.after);
            EXPECT_EQ(get8(kObj + 2), t.placed ? 2u : 1u);
            // Placing takes the parent test, three draws and the script start; a frame of waiting
            // makes the parent test alone.
            EXPECT_EQ(log().size(), t.placed ? 5u : 1u);
            EXPECT_TRUE(calls_to(kDraw).empty());
        }
}

TEST_F(RandomSpotEffectTest, MissingParentFreesTheSlotWithoutDrawing) {
    struct Case {
        u8 phase;
        u16 pause;
    };
    const Case cases[] = {{1, 0}, {1, 50}, {2, 0}};
    for (const Kind& k : kKinds)
        for (const Case& t : cases) {
            SCOPED_TRACE(testing::Message() << k.patterns << " " << int(t.phase) << " " << t.pause);
            ParentTest::value() = Follow::value() = 0;
            place(t.phase, t.pause);
            run(k.fn);
            EXPECT_EQ(get8(kObj), 0u);
            // The parent is tested first, so only the kind byte is cleared: phase and pause keep
            // their values, with no count taken from the 50.
            EXPECT_EQ(get8(kObj + 2), t.phase);
            EXPECT_EQ(get16(kObj + 122), t.pause);
            EXPECT_EQ(addresses(), (std::vector<u32>{t.phase == 1 ? k.hidden_test : kFollow}));
        }
}

TEST_F(RandomSpotEffectTest, ShowingDrawsUntilTheStepTurnsNegativeThenHidesForARandomPause) {
    struct Case {
        u32 step, random;
        bool drawn;
        u16 pause;
    };
    // The sign is that of the whole 32-bit answer: 0x7F still draws, while 0x80000000 ends the
    // showing although its low bytes are 0. The pause is the low seven bits of the draw, so
    // 0x1234FFFF gives 127 and 0x00000080 gives 0.
    const Case cases[] = {
        {0, 0x5555, true, 0},
        {0x7F, 0x5555, true, 0},
        {0xFFFFFF80, 0x1234FFFF, false, 127},
        {0x80000000, 0x00000080, false, 0},
        {0x80000001, 0xFFFFFF85, false, 5},
    };
    for (const Kind& k : kKinds)
        for (const Case& t : cases) {
            SCOPED_TRACE(testing::Message() << k.patterns << " " << t.step);
            place(2);
            Step::value() = t.step;
            draws() = {t.random};
            run(k.fn);
            // The frame on which the script ends draws nothing: the random number for the pause
            // takes the drawing's place.
            EXPECT_EQ(addresses(), (std::vector<u32>{kFollow, kStep, t.drawn ? kDraw : kRandom}));
            EXPECT_EQ(log()[0].r4, kObj);
            EXPECT_EQ(log()[1].r4, kObj + 16);
            if (t.drawn) {
                EXPECT_EQ(log()[2].r4, kObj + 16);
            }
            EXPECT_EQ(get8(kObj + 2), t.drawn ? 2u : 1u);
            EXPECT_EQ(get16(kObj + 122), t.pause);
            EXPECT_EQ(get8(kObj), 0x33u);
        }
}

TEST_F(RandomSpotEffectTest, UnknownPhaseChangesNothingButCopiesTheScriptsToTheFrame) {
    for (const Kind& k : kKinds)
        for (const u8 phase : {u8(3), u8(0x80), u8(0xFF)}) {
            // The top-bit values show that negative phases match no branch either.
            SCOPED_TRACE(testing::Message() << k.patterns << " " << int(phase));
            place(phase, 9);
            run(k.fn);
            EXPECT_TRUE(log().empty());
            EXPECT_EQ(get8(kObj), 0x33u);
            EXPECT_EQ(get8(kObj + 2), phase);
            EXPECT_EQ(get16(kObj + 122), 9u);
            // Five saved registers, then the copy with the first script lowest.
            for (u32 i = 0; i < 4; i++)
                EXPECT_EQ(get32(kStack - 36 + 4 * i), get32(k.scripts + 4 * i));
        }
}

TEST_F(RandomSpotEffectTest, CycleShowsFromTheThirdFrameAndHidesForTheDrawnPause) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.patterns);
        place(0);
        run(k.fn); // set-up
        run(k.fn); // placement
        EXPECT_EQ(get8(kObj + 2), 2u);
        log().clear();
        run(k.fn);
        EXPECT_EQ(calls_to(kDraw).size(), 1u);
        Step::value() = 0xFFFFFFFF;
        draws() = {3};
        run(k.fn); // the end of the script: a pause of 3
        Step::value() = 0;
        log().clear();
        // The pause of 3 runs 3, 2, 1, 0 over these frames, and the third also places and starts
        // the script. Drawing begins only on the frame after that.
        for (int frame = 0; frame < 3; frame++)
            run(k.fn);
        EXPECT_TRUE(calls_to(kDraw).empty());
        EXPECT_EQ(calls_to(kStart).size(), 1u);
        run(k.fn);
        EXPECT_EQ(calls_to(kDraw).size(), 1u);
    }
}

} // namespace
} // namespace stg_l_test
