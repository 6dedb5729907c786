/*
 * Checks the particle handler f_060424C8, which in its first call draws five random numbers, fills
 * the slot from them and already moves, projects and draws the particle. Callees are recorders
 * whose results are queued beforehand, except the remainder routine, which really computes. The
 * range test runs last before drawing, and its result decides between drawing the particle and
 * freeing the slot.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {

constexpr u32 kVelocity3 = 0x06034DD0;
constexpr u32 kMove = 0x06016330;
constexpr u32 kRangeTest = 0x0604ECF0;
constexpr u32 kDraw = 0x0600DF42;

// The divisor arrives in r0 and the dividend in r1. A zero divisor returns 0, since the host's own
// % would be undefined there.
void unsigned_remainder(SH2Context& c) {
    record(c, wave_callee::kUnsignedRemainder);
    c.r[0] = c.r[0] == 0 ? 0 : c.r[1] % c.r[0];
    rts(c);
}

class ScatterParticleTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        for (u32 a : {kVelocity3, kMove, kRangeTest, kDraw, wave_callee::kProject})
            stand_in(a, here().at(a));
        stand_in(wave_callee::kUnsignedRemainder, unsigned_remainder);
        put_bytes(kSlot, {1, 0, 0});
    }
    // recorder needs its address at compile time, so the loop in SetUp looks up ready-made
    // instances here; at() throws for an address that has no entry.
    static std::map<u32, SH2Fn>& here() {
        static std::map<u32, SH2Fn> m = {
            {kVelocity3, recorder<kVelocity3>},
            {kMove, recorder<kMove>},
            {kRangeTest, recorder<kRangeTest>},
            {kDraw, recorder<kDraw>},
            {wave_callee::kProject, recorder<wave_callee::kProject>},
        };
        return m;
    }
};

TEST_F(ScatterParticleTest, set_up_draws_five_numbers_then_flies_in_the_same_call) {
    // The draws become table = d % 3, speed = 0x200 + (d & 0x3FF), heading = d & 0xFF, pitch = (d
    // & 0x7F) - 63 and step = d & 0x3F. The pattern follows the advanced phase: 0x07F0 + 0x3F =
    // 0x082F wraps to 0x002F, pattern 1.
    struct Case {
        u32 draws[5];
        u32 table, speed, heading, pitch, step, phase_before, pattern;
    } cases[] = {
        {{5, 0x3FF, 0x1FF, 63, 0x40}, 2, 0x5FF, 0xFF, 0, 0, 0x07F0, 8},
        {{0xFFFFFFFF, 0x400, 0x100, 0x7F, 0x3F}, 0, 0x200, 0, 64, 0x3F, 0x07F0, 1}, // wraps
        {{1, 0, 0, 0, 0x13}, 1, 0x200, 0, u32(-63) & 0xFFFF, 0x13, 0x0100, 2},
    };
    for (const Case& k : cases) {
        calls().clear();
        put_bytes(kSlot, {1, 0, 0});
        set_w(0x7C, k.phase_before);
        for (u32 d : k.draws)
            queue(large_callee::kRandom, {d});
        run(f_060424C8);
        EXPECT_EQ(count(large_callee::kRandom), 5u);
        EXPECT_EQ(get8(kSlot), 0xC8u);
        EXPECT_EQ(get8(kSlot + slot::kPhase), 1u);
        EXPECT_EQ(get8(kSlot + large_slot::kSize), 8u);
        EXPECT_EQ(w(large_slot::kDrawFlags), 0x80u);
        EXPECT_EQ(w(large_slot::kColour), 0x770u);
        EXPECT_EQ(w(0x66), 0x770u);
        EXPECT_EQ(l(0x6C), 0x06079A88u + 64 * k.table);
        EXPECT_EQ(w(0x58), k.speed);
        EXPECT_EQ(w(0x5E), k.heading);
        EXPECT_EQ(w(0x5C), k.pitch);
        EXPECT_EQ(w(0x7A), k.step);
        EXPECT_EQ(w(large_slot::kPattern), k.pattern) << std::hex << k.phase_before << " " << k.step;
        // The addresses passed in are left out of the compared order.
        EXPECT_EQ(order({large_callee::kRandom, wave_callee::kUnsignedRemainder, large_callee::kPhaseWord}),
                  (std::vector<u32>{kVelocity3, wave_callee::kProject, kMove, kRangeTest, kDraw}));
        EXPECT_EQ(calls_to(kDraw)[0].r4, kSlot + 16);
    }
}

TEST_F(ScatterParticleTest, leaving_the_range_frees_the_slot_undrawn) {
    // The result -1 means out of range; set-up and projection have already happened by then.
    queue(kRangeTest, {0xFFFFFFFF});
    run(f_060424C8);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(large_callee::kRandom), 5u);
    EXPECT_EQ(count(wave_callee::kProject), 1u);
    EXPECT_EQ(count(kDraw), 0u);
    EXPECT_EQ(get8(kSlot + slot::kPhase), 1u);

    calls().clear();
    // With 2 in the third byte, the handler makes no recorded call.
    put_bytes(kSlot, {0xC8, 0, 2});
    run(f_060424C8);
    EXPECT_TRUE(calls().empty());
}

} // namespace
} // namespace large_enemies_test
