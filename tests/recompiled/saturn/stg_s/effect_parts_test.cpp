// The random-script effect and the parent-following part: set-up, per-frame
// steps, their endings and the draw tail calls.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kScriptStart = 0x0601617C, kScriptStep = 0x0601612A, kMove = 0x06016330;
constexpr u32 kDrawScaled = 0x0600E6E6, kDrawBiased = 0x0600EC4C, kOnParent = 0x06015A52;

class EffectTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        record<kScriptStart>();
        record<kScriptStep>();
        record<kMove>();
        record<kDrawScaled>();
        // Four script pointers 0x10 apart, so the address passed to the script start tells which
        // table entry was picked.
        for (u32 i = 0; i < 4; i++)
            put32(0x060EEC94 + 4 * i, 0x060E7000 + 0x10 * i);
    }
};

// Set-up leaves the phase byte at 0, so the next call sets up again and draws a new random number.
// The seed is stored once, before the loop, so the expected generator stays in step only if the
// routine draws exactly once per call.
TEST_F(EffectTest, set_up_picks_a_script_by_the_low_random_bits_every_call) {
    u32 seed = 0x1234567;
    put32(kRandomSeed, seed);
    for (int i = 0; i < 6; i++) {
        log().clear();
        // These values differ from what set-up writes, so a field that is cleared (64) can be told
        // from fields that must be left alone (102 and 94).
        put_bytes(kSlot + 1, {0x5A});
        put32(kSlot + 64, 7);
        put16(kSlot + 102, 0x1111);
        put16(kSlot + 94, 0x2222);
        run(p_stg_s::f_060E0878);
        const u32 r = next_random(seed);
        std::vector<Call> calls = log();
        // The script start takes two arguments. The other registers hold leftovers, so they are
        // dropped before the comparison, and the fifth value is whatever word lies on the stack.
        for (Call& c : calls)
            c = given(c, 2);
        EXPECT_EQ(calls, (std::vector<Call>{
                             {kScriptStart, kSlot + 16, 0x060E7000 + 0x10 * (r & 3), 0, 0, get32(kStack)}}));
        EXPECT_EQ(get32(kSlot + 108), 0x060EEC54u);
        EXPECT_EQ(get16(kSlot + 24), 0x4100u);
        EXPECT_EQ(get16(kSlot + 22), 0x0080u);
        EXPECT_EQ(get16(kSlot + 98), 0x0180u);
        EXPECT_EQ(get32(kSlot + 64), 0u);
        EXPECT_EQ(get16(kSlot + 102), 0x1111u);
        EXPECT_EQ(get16(kSlot + 94), 0x2222u);
        EXPECT_EQ(get8(kSlot + 2), 0u);
    }
}

// A negative result from the script step frees the slot at once, with no move or draw in that
// frame. The sign of the full 32-bit result counts: 0x80000000 ends the effect although its low
// byte is 0, and 0x7F does not. Phase 2 calls nothing and keeps the slot.
TEST_F(EffectTest, running_steps_moves_and_draws_until_the_script_ends) {
    struct Case {
        u32 step, phase;
        std::vector<u32> calls;
        u32 kind;
    } const cases[] = {
        {0, 1, {kScriptStep, kMove, kDrawScaled}, 1},
        {0x7F, 1, {kScriptStep, kMove, kDrawScaled}, 1},
        {u32(-128), 1, {kScriptStep}, 0},
        {0x80000000, 1, {kScriptStep}, 0},
        {0, 2, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        log().clear();
        returns(kScriptStep, c.step);
        put_bytes(kSlot, {1, 0, u8(c.phase)});
        run(p_stg_s::f_060E0878);
        EXPECT_EQ(addresses(), c.calls);
        EXPECT_EQ(get8(kSlot), c.kind);
        // The move works on the slot itself, while the script step and the draw take the sprite
        // part 16 bytes in.
        for (const Call& call : log())
            EXPECT_EQ(call.r4, call.address == kMove ? kSlot : kSlot + 16);
    }
}

class FollowingPartTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        record<kOnParent>();
        record<kDrawBiased>();
        put32(kSlot + 8, kParentSlot);
        // Two pointers, one per side, each lead to a pair of pictures: the first for a low level,
        // the second for a high one. Distinct values let the test read both choices from one word.
        put32(0x060EECE4, 0x060E7100);
        put32(0x060EECE8, 0x060E7104);
        put_words(0x060E7100, {0x0011, 0x0012, 0x0021, 0x0022});
    }
};

// Set-up runs on into the level step and the draw in the same call. Afterwards, motion towards the
// part's own side adds the parent's speed divided by 512, so 0x10000 adds 128, up to a limit of
// 0x800. Standing still or moving the other way takes off 4, down to 0. A speed of 0x1FF adds 0
// but still counts as motion, so level 5 stays 5.
TEST_F(FollowingPartTest, set_up_then_level_follows_the_parents_sideways_motion) {
    put_bytes(kSlot + 144, {9, 9});
    run(p_stg_s::f_060E0966);
    EXPECT_EQ(get8(kSlot), 121u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 22), 0x0080u); // the stage's defaults
    EXPECT_EQ(get8(kSlot + 144), 0u);
    EXPECT_EQ(get8(kSlot + 145), 0u);
    EXPECT_EQ(get16(kSlot + 20), 0x0011u); // level 0: the first picture
    ASSERT_EQ(calls_to(kDrawBiased).size(), 1u);
    EXPECT_EQ(calls_to(kDrawBiased)[0].r4, kSlot + 16);
    EXPECT_EQ(calls_to(kDrawBiased)[0].r5, 0xFFEC0000u);

    struct Case {
        u32 side, parent_vx;
        i32 level_before, level_after;
        u32 pattern;
    } const cases[] = {
        {0, 0x10000, 0, 128, 0x0012},
        {0, 0x10000, 0x7C0, 0x800, 0x0012},
        {0, u32(-0x10000), 100, 96, 0x0012},
        {0, 0, 12, 8, 0x0011},
        {0, 0, 2, 0, 0x0011},
        {1, u32(-0x10000), 0, 128, 0x0022},
        {1, 0x10000, 9, 5, 0x0021},
        {0, 0x1FF, 5, 5, 0x0011},
        {0, 0x7FFFFFFF, 0, 0x800, 0x0012},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << std::hex << c.parent_vx << " " << c.level_before);
        // The upper bits are set on purpose: only the lowest bit may choose the side, and side 1
        // reverses the sign of the parent's speed.
        put16(kSlot + 112, 0xFFFE | c.side);
        put32(kParentSlot + 64, c.parent_vx);
        put16(kSlot + 124, u32(c.level_before));
        run(p_stg_s::f_060E0966);
        EXPECT_EQ(get16(kSlot + 124), u32(c.level_after));
        EXPECT_EQ(get16(kSlot + 20), c.pattern);
    }
}

// The parent check comes before the phase is looked at, so a new part whose parent is gone is
// freed without set-up or draw. In phase 3 the level and picture stay frozen even though the
// parent is moving.
TEST_F(FollowingPartTest, parent_gone_ends_at_once_and_other_phases_only_draw) {
    returns(kOnParent, u32(-1));
    put_bytes(kSlot, {1, 0, 0});
    run(p_stg_s::f_060E0966);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(addresses(), std::vector<u32>{kOnParent});
    EXPECT_EQ(get16(kSlot + 22), 0u); // no set-up

    log().clear();
    returns(kOnParent, 0);
    put_bytes(kSlot, {121, 0, 3});
    put16(kSlot + 20, 0x4444);
    put16(kSlot + 124, 0x100);
    put32(kParentSlot + 64, 0x10000);
    run(p_stg_s::f_060E0966);
    EXPECT_EQ(get16(kSlot + 20), 0x4444u);
    EXPECT_EQ(get16(kSlot + 124), 0x100u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kOnParent, kDrawBiased}));
}

} // namespace
} // namespace stg_s_test
