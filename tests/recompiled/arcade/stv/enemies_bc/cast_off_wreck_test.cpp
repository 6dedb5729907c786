// The wreck of a cast-off part.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

constexpr u32 kHeadingVelocity = 0x060315C4, kQueue = 0x0600E48E, kScriptStart = 0x060141CC;
constexpr u32 kSound = 0x06011B44, kMove = 0x06014412, kOffScreen = 0x06014634;
constexpr u32 kPointHit = 0x06024BDA, kScriptStep = 0x0601417A;

// Off-screen and hit answers come from g_answers, while drawing, moving, sound and scripts are
// just logged. That lets a test choose how a frame ends and check which steps were reached before
// it.
class CastOffWreck : public EnemiesTest {
  protected:
    const u32 s = slot(200);
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(enemies_entry::kRandom, answering<enemies_entry::kRandom>);
        stand_in(kHeadingVelocity, logging<kHeadingVelocity>);
        stand_in(kQueue, logging<kQueue>);
        stand_in(kScriptStart, logging<kScriptStart>);
        stand_in(kSound, logging<kSound>);
        stand_in(kMove, logging<kMove>);
        stand_in(kScriptStep, logging<kScriptStep>);
        stand_in(kOffScreen, answering<kOffScreen>);
        stand_in(kPointHit, answering<kPointHit>);
        // The high digit, 3, selects the entry in the table of speed words, which is why the test
        // below writes at byte offset 6.
        put32(kGameProgress, 0x35); // entry 3
    }
    void run_wreck() {
        ctx.r[4] = s;
        mark_saved();
        run(f_0602D046);
        expect_saved();
    }
};

TEST_F(CastOffWreck, SetUpTakesTheSpeedWithAMinimumAndPicksSoundAndScript) {
    struct Case {
        u16 table, bonus, flags;
        u32 random;
        u16 speed;
        u32 sound, script, pattern;
    };
    // Speed is table plus signed bonus, at least 0x200: 0x302 - 1 = 0x301. Sound is 40 up to
    // 0x300, 41 up to 0x600 and 42 above. 0x7FFF + 1 passes the minimum as 32768 but is stored as
    // -32768, which selects sound 40. Bit 0 of the flags picks the script, and bit 0 of the random
    // number is added to pattern 90.
    const Case cases[] = {
        {0x100, 0, 0, 0, 0x200, 40, 0x06063068, 90},
        {0x1F0, 0x10, 1, 1, 0x200, 40, 0x0606308C, 91}, // exactly 0x200
        {0x201, 0, 0xFFFE, 3, 0x201, 40, 0x06063068, 91},
        {0x300, 0, 0, 0, 0x300, 40, 0x06063068, 90},
        {0x302, 0xFFFF, 0, 0, 0x301, 41, 0x06063068, 90}, // a negative bonus
        {0x600, 0, 0, 0, 0x600, 41, 0x06063068, 90},
        {0x601, 0, 0, 0, 0x601, 42, 0x06063068, 90},
        {0x7FFF, 1, 0, 0, 0x8000, 40, 0x06063068, 90},    // stored negative
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put16(kProgressSpeeds + 6, c.table);
        put16(s + slot::kWord114, c.bonus);
        put16(s + slot::kWord112, c.flags);
        // Phase 1 is where the cast-off leaves a new wreck.
        put8(s + slot::kPhase, 1);
        g_answers = {c.random};
        run_wreck();
        EXPECT_EQ(get8(s + slot::kKind), 0x81u);
        EXPECT_EQ(get8(s + slot::kPhase), 2u);
        EXPECT_EQ(get16(s + slot::kSpeed), c.speed) << std::hex << c.table << " " << c.bonus;
        EXPECT_EQ(get16(s + slot::kPattern), c.pattern);
        EXPECT_EQ(get16(s + slot::kColour), 0x0670u);
        EXPECT_EQ(get8(s + slot::kHit), 0xC1u);
        EXPECT_EQ(get8(s + gunship::kProgressByte), 10u);
        EXPECT_EQ(get16(s + slot::kWord112), c.flags); // not changed
        EXPECT_EQ(calls_of(kScriptStart).at(0).r5, c.script);
        EXPECT_EQ(calls_of(kSound).at(0).r4, c.sound) << std::hex << c.speed;
        std::vector<u32> order;
        for (const Call& k : g_calls)
            order.push_back(k.target);
        // The list has no move and no hit test, so the frame of set-up draws the wreck where it
        // was cast off.
        EXPECT_EQ(order, (std::vector<u32>{kHeadingVelocity, enemies_entry::kRandom, kQueue, kScriptStart, kSound}));
    }
}

TEST_F(CastOffWreck, FlightDrawsDepthToZeroAndEndsOffScreenOrHit) {
    struct Case {
        u8 phase;
        u32 z, off_screen, hit, z_after;
        bool kept, drawn;
    };
    // Each frame brings z nearer to 0 by 1.0 without crossing it: 0x18000 gives 0x8000, and 0x8000
    // or -0x8000 gives 0. The two answers have opposite senses: off screen is kYes, while a hit is
    // 0, so kYes in the hit column means that the wreck flies on.
    const Case cases[] = {
        {2, 0x18000, 0, kYes, 0x8000, true, true}, // phase 2 runs on into 3
        {3, 0x8000, 0, kYes, 0, true, true},
        {3, u32(-0x8000), 0, kYes, 0, true, true},
        {3, u32(-0x30000), 0, kYes, u32(-0x20000), true, true},
        {3, 0x10000, kYes, kYes, 0, false, false}, // off screen: not hit-tested
        {3, 0x10001, 0, 0, 1, false, false},      // hit
        {4, 0x50000, 0, kYes, 0x50000, true, false},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put8(s + slot::kKind, 0x81);
        put8(s + slot::kPhase, c.phase);
        put32(s + slot::kZ, c.z);
        put16(s + slot::kColour, 0x0670);
        // Answers are used in call order: off screen first, then the hit. When the first one ends
        // the wreck, the second is left unused.
        g_answers = {c.off_screen, c.hit};
        run_wreck();
        // The depth is stepped even in the frame that frees the wreck, as the two cases with kept
        // false show.
        EXPECT_EQ(get32(s + slot::kZ), c.z_after) << std::hex << c.z;
        EXPECT_EQ(get8(s + slot::kKind), c.kept ? 0x81u : 0u) << std::hex << c.z;
        EXPECT_EQ(calls_of(kQueue).size(), c.drawn ? 1u : 0u) << std::hex << c.z;
        EXPECT_EQ(calls_of(kPointHit).size(), c.phase < 4 && c.off_screen == 0 ? 1u : 0u);
        // Freeing clears the kind but leaves the phase at 3.
        if (c.phase < 4) { EXPECT_EQ(get8(s + slot::kPhase), 3u); }
        // Phase 2 sets the colour to 0 before running on, so the 0x0670 of set-up lasts for one
        // frame.
        if (c.phase == 2) { EXPECT_EQ(get16(s + slot::kColour), 0u); }
    }
}

} // namespace
} // namespace enemies_test
