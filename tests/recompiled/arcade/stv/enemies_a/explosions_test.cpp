// The explosion effects: set-up by phase, the script's end, the drift of the
// drifting kinds and the variant's hit entries.
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

// Runs the explosion handlers directly on one object slot and checks what they leave in it and
// which routines they call. The fixture puts recorders in place of the animation, movement, sound
// and drawing routines, so no real effect plays. A test writes its starting values, go() sets the
// phase and runs a handler once, and the checks then read the slot and g_calls. A routine's reply
// is queued in g_results beforehand, which is how a test makes the animation script end. Random
// draws are logged separately in g_log and outlive a run.
constexpr u32 kStart = entry::kAnimationStart, kStep = entry::kAnimationStep;
constexpr u32 kScroll = entry::kScrollStepAdd, kMove = entry::kMoveXYZ, kHit = entry::kHitEntryAdd;
constexpr u32 kSound = 0x06011B44, kPerspective = 0x0600E352, kFlat = 0x0600DBAE;

class ExplosionTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        record<kStart>();
        record<kStep>();
        record<kScroll>();
        record<kMove>();
        record<kHit>();
        record<kSound>();
        record<kPerspective>();
        record<kFlat>();
        // Distinct non-zero values, so that a handler clearing the velocity can be told from one
        // leaving it alone.
        put_point(kSlot + slot::kVelocityX, 0x1111, 0x2222, 0x3333);
        put8(kSlot + slot::kHitFlags, 0x13);
        put8(kSlot + slot::kHitClass, 0x37);
        put8(kSlot, 1);
    }
    // Clears only the call record. Queued results and the random log carry over, so a test that
    // loops must reset those itself.
    void go(SH2Fn fn, u32 phase) {
        put8(kSlot + object::kPhase, phase);
        g_calls.clear();
        ctx.r[4] = kSlot;
        run_kept(fn);
    }
};

TEST_F(ExplosionTest, SetUpByKind) {
    struct Case {
        const char* name;
        SH2Fn fn;
        // Phases 0 and 1 both lead to set-up; for kind 3 they differ in whether the velocity is
        // cleared.
        u32 phase;
        u32 script, patterns, colour, sound_base;
        // True where set-up must zero the velocity instead of keeping the 0x1111 and 0x3333
        // written before the run.
        bool rests;
    };
    const Case cases[] = {
        {"kind 0", f_06028F6C, 0, kExplosionScript, kSpritePatternTable, 0x06B0, 0x22, false},
        {"kind 1", f_060290B0, 1, kExplosionScript, kSpritePatternTable, 0x06B0, 0x22, false},
        {"kind 2", f_060291EC, 0, kExplosionScript2, kExplosionPatternTable, 0x0680, 0x20, false},
        {"kind 3 new", f_06028FEC, 0, kExplosionScript, kSpritePatternTable, 0x06B0, 0x22, true},
        {"kind 3 converted", f_06028FEC, 1, kExplosionScript, kSpritePatternTable, 0x06B0, 0x22, false},
        {"kind 4 new", f_06029130, 0, kExplosionScript, kSpritePatternTable, 0x06B0, 0x22, true},
        {"kind 5 new keeps velocity", f_0602926C, 0, kExplosionScript2, kExplosionPatternTable, 0x0680, 0x20,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A resting case zeroes the velocity and set-up clears the hit flags, so both are written
        // again for each case.
        put_point(kSlot + slot::kVelocityX, 0x1111, 0x2222, 0x3333);
        put8(kSlot + slot::kHitFlags, 0x13);
        put32(kRandomSeed, 0);
        go(c.fn, c.phase);
        EXPECT_EQ(get8(kSlot + object::kPhase), 2u);
        EXPECT_EQ(get16(kSlot + slot::kDrawMode), 0x0080u);
        EXPECT_EQ(get32(kSlot + slot::kPatternTable), c.patterns);
        EXPECT_EQ(get16(kSlot + slot::kPattern), 1u);
        EXPECT_EQ(get16(kSlot + slot::kColour), c.colour);
        EXPECT_EQ(get8(kSlot + slot::kHitFlags), 0u);
        EXPECT_EQ(get8(kSlot + slot::kHitClass), 0u);
        EXPECT_EQ(get32(kSlot + slot::kVelocityX), c.rests ? 0u : 0x1111u);
        EXPECT_EQ(get32(kSlot + slot::kVelocityZ), c.rests ? 0u : 0x3333u);
        ASSERT_EQ(g_calls.size(), 2u);
        // r6 and r7 are compared with themselves, which leaves them out of the check; only the
        // address, the record at slot + 0x10 and the script count.
        EXPECT_EQ(g_calls[0], (Call{kStart, kSlot + 0x10, c.script, g_calls[0].r6, g_calls[0].r7}));
        ASSERT_EQ(g_log.random.size(), 1u);
        EXPECT_EQ(g_calls[1].address, kSound);
        // The draw's low bit picks one of two neighbouring sounds: base 0x22 gives 0x22 for an
        // even draw and 0x23 for an odd one.
        EXPECT_EQ(g_calls[1].r4, c.sound_base + (g_log.random[0] & 1));
        // go() does not empty this log, and the next case expects exactly one draw.
        g_log.random.clear();
    }
}

TEST_F(ExplosionTest, FrameStepByKind) {
    struct Case {
        const char* name;
        SH2Fn fn;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"kind 0", f_06028F6C, {kStep, kPerspective}},
        {"kind 1", f_060290B0, {kStep, kFlat}},
        {"kind 2", f_060291EC, {kStep, kPerspective}},
        {"kind 3", f_06028FEC, {kStep, kScroll, kMove, kPerspective}},
        {"kind 4", f_06029130, {kStep, kScroll, kMove, kFlat}},
        {"kind 5", f_0602926C, {kStep, kScroll, kMove, kPerspective}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        go(c.fn, 2);
        EXPECT_EQ(called(), c.calls);
        EXPECT_EQ(g_calls.back().r4, kSlot + 0x10);
        EXPECT_EQ(get8(kSlot), 1u);
        // The script's end frees the slot before anything moves or draws.
        g_results[kStep] = {0x80000001};
        // With the top bit set in the step's result, the handler must stop straight after the step
        // call and zero the slot's first byte.
        go(c.fn, 2);
        EXPECT_EQ(called(), std::vector<u32>{kStep});
        EXPECT_EQ(get8(kSlot), 0u);
        // The run above freed the slot, so it is marked as used again for the runs that follow.
        put8(kSlot, 1);
        // Phases above 2 do nothing.
        go(c.fn, 3);
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST_F(ExplosionTest, VariantSetUpAndHitEntries) {
    put32(kRandomSeed, 0x55);
    go(f_06029328, 0);
    EXPECT_EQ(called(), std::vector<u32>{kStart});
    EXPECT_EQ(g_calls[0].r5, kExplosionScript2);
    // Unlike the other kinds, the variant plays no sound at set-up and so draws no random number.
    EXPECT_TRUE(g_log.random.empty());
    EXPECT_EQ(get16(kSlot + slot::kDrawMode), 0x1080u);
    EXPECT_EQ(get16(kSlot + slot::kColour), 0x0680u);
    EXPECT_EQ(get32(kSlot + slot::kVelocityX), 0x1111u);
    // The variant also keeps its velocity and hit class, which its later hit entries can still
    // use.
    EXPECT_EQ(get8(kSlot + slot::kHitClass), 0x37u);

    put16(kSlot + slot::kHitPhase, 5);
    struct Case {
        u32 frame;
        bool hit;
    };
    // A hit entry is due when the frame counter's low four bits equal the hit phase: 0x25 and 0x15
    // both give 5, 0x26 gives 6.
    for (const Case& c : {Case{0x25, true}, Case{0x26, false}, Case{0x15, true}}) {
        put32(kPlayFrameCounter, c.frame);
        go(f_06029328, 2);
        std::vector<u32> want{kStep, kScroll, kMove, kPerspective};
        // The hit entry comes after the drawing call, so it is expected last.
        if (c.hit) want.push_back(kHit);
        EXPECT_EQ(called(), want) << c.frame;
        if (c.hit) {
            EXPECT_EQ(g_calls.back(), (Call{kHit, kSlot, 0x000A0000, g_calls.back().r6, g_calls.back().r7}));
        }
    }
    // Four bits never reach 16. Frame 0x10 equals 16 as a whole but its low bits are 0, so no hit
    // entry may appear.
    put16(kSlot + slot::kHitPhase, 16);
    put32(kPlayFrameCounter, 0x10);
    go(f_06029328, 2);
    EXPECT_EQ(called(), (std::vector<u32>{kStep, kScroll, kMove, kPerspective}));
}

} // namespace
} // namespace enemies_test
