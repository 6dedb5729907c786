// The exit handler and the break-up of an enemy's own sprite.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

// Fixture with an enemy in the exit handler that still owns two live child records, so their
// release can be seen.
class ExitHandler : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        put32(kEnemy + 4, kExit);
        put8(kEnemy + 2, 1);
        put8(kEnemy + field::kChildCount, 2);
        put8(child(0), 1);
        put8(child(1), 1);
    }
};

TEST_F(ExitHandler, ReleasesFiresAndBecomesTheExplosionOfItsKind) {
    struct Case {
        u32 control, phase;
        u32 pattern;
        u32 handler; // 0: the slot keeps the exit handler
    };
    // The pattern is the low nibble of the control word's high byte: 0xF306 fires 3. The kind is
    // the low nibble of the word, and kinds 0 to 8 have a handler. Phase 0 is accepted like phase
    // 1.
    const Case cases[] = {
        {0x0100, 1, 1, kExplosionKindTable[0]},
        {0x0204, 0, 2, kExplosionKindTable[4]},
        {0x0A08, 1, 10, kExplosionKindTable[8]},
        {0xF306, 1, 3, kExplosionKindTable[6]},
        {0x0109, 1, 1, 0},
        {0x000F, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kEnemy + field::kControl, c.control);
        put8(kEnemy + 2, c.phase);
        g_calls.clear();
        frame(f_060484EE);
        EXPECT_EQ(targets({kShots}).size(), 1u) << std::hex << c.control;
        EXPECT_EQ(calls_of(kShots)[0].r4, kRecord);
        EXPECT_EQ(calls_of(kShots)[0].r5, c.pattern);
        EXPECT_EQ(get8(child(0)), 0u);
        EXPECT_EQ(get8(child(1)), 0u);
        EXPECT_EQ(get8(kEnemy + field::kChildCount), 0u);
        EXPECT_EQ(handler(kEnemy), c.handler ? c.handler : kExit);
        // The new handler must begin with its own set-up, so the phase becomes 1. Without a
        // handler the phase is left as it was.
        EXPECT_EQ(get8(kEnemy + 2), c.handler ? 1u : c.phase);
        EXPECT_EQ(get8(kEnemy), c.handler ? 1u : 0xFFu);
    }
}

// Kind 12 has no explosion to turn into, so the slot stays with the exit handler in a phase that
// still acts, and the volley repeats.
TEST_F(ExitHandler, AKindWithoutHandlerFiresAgainEveryFrame) {
    put16(kEnemy + field::kControl, 0x020C);
    for (int n = 0; n < 3; n++)
        frame(f_060484EE);
    EXPECT_EQ(count(kShots), 3u);
    EXPECT_EQ(handler(kEnemy), kExit);
}

TEST_F(ExitHandler, LaterPhasesDoNothing) {
    // Phases above 1 return at once: the children stay live and the handler does not change.
    for (u32 phase : {2u, 3u, 255u}) {
        put8(kEnemy + 2, phase);
        g_calls.clear();
        frame(f_060484EE);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get8(child(0)), 1u);
        EXPECT_EQ(handler(kEnemy), kExit);
    }
}

// Runs the break-up routine directly on the enemy's sprite record, with the kind in r5 and one
// scripted random number.
class BreakUp : public FamilyTest {
  protected:
    void break_up(u32 kind, u32 random) {
        g_calls.clear();
        g_random = {random};
        ctx.r[4] = kRecord;
        ctx.r[5] = kind;
        mark_saved();
        run(f_06049850);
        expect_saved();
    }
};

TEST_F(BreakUp, TheLookSoundAndScriptOfTheKindsStyle) {
    struct Case {
        u32 kind, random, colour_before;
        u32 colour, patterns, sound, script;
    };
    // The style is the kind modulo 3: 5 and 2 share style 2, and 0x10014 counts as 20, also style
    // 2. Styles 0 and 1 set a fixed colour, while style 2 keeps the top four bits, 0xA123 becoming
    // 0xA680. Bit 3 of the random number picks the second sound of a pair, so 0xF7 gives 34 and
    // 0x08 gives 35.
    const Case cases[] = {
        {0, 0x0, 0xA123, 0x06B0, 0x06070768, 36, 0x06063258},
        {3, 0x8, 0xA123, 0x06B0, 0x06070768, 37, 0x06063258},
        {1, 0xF7, 0x1234, 0x06B0, 0x06070768, 34, 0x06063258},
        {7, 0x08, 0x1234, 0x06B0, 0x06070768, 35, 0x06063258},
        {5, 0x0, 0xA123, 0xA680, 0x0607114C, 32, 0x060654F2},
        {2, 0xFFFFFFFF, 0x0FFF, 0x0680, 0x0607114C, 33, 0x060654F2},
        {9, 0x0, 0x1234, 0x06B0, 0x06070768, 36, 0x06063258},
        {0x10014, 0x0, 0xA123, 0xA680, 0x0607114C, 32, 0x060654F2}, // only the low 16 bits count
    };
    for (const Case& c : cases) {
        put16(kRecord + rec::kColour, c.colour_before);
        put8(kRecord + 2, 9);
        put8(kRecord + 3, 9);
        put32(kEnemy + field::kX, 0x12345678);
        put8(kEnemy + 2, 1);
        break_up(c.kind, c.random);
        EXPECT_EQ(get16(kRecord + rec::kDrawFlags), 0x0080u) << c.kind;
        EXPECT_EQ(get16(kRecord + rec::kPattern), 1u);
        EXPECT_EQ(get16(kRecord + rec::kColour), c.colour);
        EXPECT_EQ(get32(kRecord + rec::kPatternTable), c.patterns);
        ASSERT_EQ(count(kSound), 1u);
        EXPECT_EQ(calls_of(kSound)[0].r4, c.sound);
        EXPECT_EQ(get32(kRecord + rec::kScript), c.script);
        // Both bytes were set to 9 beforehand, so zeros here show that the script starts again
        // from its beginning.
        EXPECT_EQ(get8(kRecord + 2), 0u);
        EXPECT_EQ(get8(kRecord + 3), 0u);
        EXPECT_EQ(targets({kRandom, kSound}), (std::vector<u32>{kRandom, kSound}));
        // The slot's own fields stay.
        EXPECT_EQ(get32(kEnemy + field::kX), 0x12345678u);
        EXPECT_EQ(get8(kEnemy + 2), 1u);
    }
}

TEST_F(BreakUp, ANegativeKindChangesOnlyTheDrawFlagsAndPattern) {
    put16(kRecord + rec::kColour, 0x1234);
    put32(kRecord + rec::kPatternTable, 0x06012345);
    put32(kRecord + rec::kScript, 0x06054321);
    // 0x8001 is negative as a signed halfword. The routine then leaves after the two common
    // fields, without a random number or a sound.
    break_up(0x8001, 0);
    EXPECT_EQ(get16(kRecord + rec::kDrawFlags), 0x0080u);
    EXPECT_EQ(get16(kRecord + rec::kPattern), 1u);
    EXPECT_EQ(get16(kRecord + rec::kColour), 0x1234u);
    EXPECT_EQ(get32(kRecord + rec::kPatternTable), 0x06012345u);
    EXPECT_EQ(get32(kRecord + rec::kScript), 0x06054321u);
    EXPECT_EQ(count(kRandom), 0u);
    EXPECT_EQ(count(kSound), 0u);
}

TEST_F(BreakUp, EachCallPollsOnceAtEachOfItsCalls) {
    break_up(4, 0);
    // the remainder, the random number, the sound and the script start
    EXPECT_EQ(ticks(), 4);
}

} // namespace
} // namespace family_test
