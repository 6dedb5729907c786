// The heading toward the nearer player, the 16-bit approach, the vector
// limit and the phase word.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

constexpr u32 kEnemy = 0x0607C010; // a sprite_record
// 1.0 in 16.16 fixed point, the format of the positions, velocities and lengths here, so 0x18000
// is 1.5.
constexpr u32 kWhole = 0x10000;
constexpr u32 kVectorDirection = 0x06031E14;
constexpr u32 kPhase = 0x0607C100;

// Both called routines are replaced before each test. The direction routine answers from g_answers
// and logs its arguments, so a test sets the angle and can see which player's difference was
// passed.
class AimApproach : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(kVectorDirection, answering<kVectorDirection>);
        stand_in(enemies_entry::kRemainder, remainder_stand_in);
    }
    // The arguments must be in ctx before this. The run sits between mark_saved and expect_saved,
    // so every test here also checks that the registers a callee must preserve come back
    // unchanged.
    void call(SH2Fn fn) {
        mark_saved();
        run(fn);
        expect_saved();
    }
};

TEST_F(AimApproach, AimTurnsTheChosenPlayersDirectionIntoAHeadingWord) {
    struct Case {
        bool p1, p2;
        u32 x1, x2, direction, dx, result;
    };
    // The answer's low byte becomes the high byte of a 16-bit heading, sign-extended to 32 bits:
    // 0x40 gives 0x4000, 0xFFFFFF80 gives 0xFFFF8000. In the first case player 2 is just 5 units
    // away but absent, so dx must still be player 1's 30 - 10 = 20.
    const Case cases[] = {
        {false, false, 30 * kWhole, 5 * kWhole, 0x40, 20 * kWhole, 0x4000},              // nobody: player 1
        {true, true, 40 * kWhole, 40 * kWhole, 0xFFFFFF80, 30 * kWhole, 0xFFFF8000},     // a tie: player 1
        {true, true, 90 * kWhole, 40 * kWhole, 0xFFFFFFC0, 30 * kWhole, 0xFFFFC000},     // player 2 nearer
        {false, true, 90 * kWhole, 10 * kWhole, 0x7F, 0, 0x7F00},                         // on its x
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kEnemy + rec::kX, 10 * kWhole);
        put32(kEnemy + rec::kY, 7 * kWhole);
        put8(kPresence, c.p1);
        put8(kPresence + 1, c.p2);
        put32(kPlayerPositions, c.x1);
        put32(kPlayerPositions + 4, 3 * kWhole);
        // The second player's position lies 12 bytes after the first's, with x at offset 0 and y
        // at 4.
        put32(kPlayerPositions + 12, c.x2);
        put32(kPlayerPositions + 16, 3 * kWhole);
        g_answers = {c.direction};
        ctx.r[4] = kEnemy;
        call(f_0602E6AC);
        EXPECT_EQ(ctx.r[0], c.result) << std::hex << c.direction;
        const std::vector<Call> seen = calls_of(kVectorDirection);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].r4, c.dx);
        // The difference is player minus enemy, as for x; 3 - 7 wraps in u32 to 0xFFFC0000, which
        // is -4.0 read as signed.
        EXPECT_EQ(seen[0].r5, 3 * kWhole - 7 * kWhole);
    }
}

TEST_F(AimApproach, ApproachDecidesOnTheLow16BitsAndLeavesTheChange) {
    struct Case {
        u32 value, target, step, result, change;
    };
    // The signed 16-bit difference decides: 0x8100 - 0x7F00 is +0x0200, so a step of 0x0100 is
    // added and gives 0x8000. A difference within the step returns the target. A step of 0x8000
    // reads as -32768, so a difference of +1 already exceeds it and the full step is taken.
    const Case cases[] = {
        {0x7F00, 0xFFFF8100, 0x0100, 0x8000, 0x0100}, // the short way through a half turn
        {0x0000, 0x00010000, 0x0010, 0x0000, 0x0000}, // 16-bit difference 0
        {0x7FF0, 0xFFFF8100, 0x0040, 0x8030, 0x0040}, // the 32-bit sum, not sign-extended
        {0xFFFFFFC0, 0x0010, 0x0080, 0x0010, 0x0050}, // within the step
        {0x0100, 0x0080, 0x0080, 0x0080, 0xFF80},     // -step lands
        {0x0100, 0x0070, 0x0080, 0x0080, 0xFF80},     // clamped downwards
        {0x0100, 0x0101, 0x8000, 0x8100, 0x8000},     // a step with bit 15 compares negative
        {0x0100, 0x00FF, 0x8000, 0xFFFF8100, 0x8000},
    };
    for (const Case& c : cases) {
        // Preset to a value no case expects, so the case with change 0 proves that the word is
        // written even when nothing moves.
        put16(kStepClampWord, 0xBEEF);
        ctx.r[4] = c.value;
        ctx.r[5] = c.target;
        ctx.r[6] = c.step;
        call(f_0602E8B2);
        EXPECT_EQ(ctx.r[0], c.result) << std::hex << c.value << " " << c.target;
        EXPECT_EQ(get16(kStepClampWord), c.change) << std::hex << c.value << " " << c.target;
    }
}

TEST_F(AimApproach, VectorLimitOnlyShortensAndWrapsOnLongVectors) {
    struct Case {
        u32 x, y, z, length, ex, ey, ez;
        size_t products;
    };
    // k is the wanted length over the present one. For (3, 0, -4) and 2.5 it is 2.5 / 5 = 0.5,
    // giving (1.5, 0, -2). 200 squared is 40000, past the signed 16.16 range, so the sum turns
    // negative and 200 ends as 200 * -2 = -400.
    const Case cases[] = {
        {3 * kWhole, 4 * kWhole, 0, 5 * kWhole, 3 * kWhole, 4 * kWhole, 0, 3},  // k exactly 1.0
        {3 * kWhole, 4 * kWhole, 0, 9 * kWhole, 3 * kWhole, 4 * kWhole, 0, 3},  // never lengthened
        {3 * kWhole, 0, u32(-4 * i32(kWhole)), 0x28000, 0x18000, 0, u32(-2 * i32(kWhole)), 6}, // halved
        {3 * kWhole, 4 * kWhole, kWhole, 0, 0, 0, 0, 6},                        // length 0 zeroes it
        {0, 0, 0, kWhole, 0, 0, 0, 3},                                          // a zero vector stays
        {200 * kWhole, 0, 0, 2 * kWhole, u32(-400 * i32(kWhole)), 0, 0, 6},     // the sum wrapped: times -L
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kEnemy + rec::kVelocityX, c.x);
        put32(kEnemy + rec::kVelocityY, c.y);
        put32(kEnemy + rec::kVelocityZ, c.z);
        ctx.r[4] = kEnemy;
        ctx.r[5] = c.length;
        call(f_0602E540);
        EXPECT_EQ(get32(kEnemy + rec::kVelocityX), c.ex) << std::hex << c.x << " " << c.length;
        EXPECT_EQ(get32(kEnemy + rec::kVelocityY), c.ey) << std::hex << c.x << " " << c.length;
        EXPECT_EQ(get32(kEnemy + rec::kVelocityZ), c.ez) << std::hex << c.x << " " << c.length;
        // Three products form the squares and three more scale the components, so the count tells
        // an untouched vector from one multiplied by 1.0.
        EXPECT_EQ(calls_of(enemies_entry::kMultiply).size(), c.products);
    }
}

TEST_F(AimApproach, PhaseWordWrapsAsAnUnsignedWordAtTheLimit) {
    struct Case {
        u32 word, step, limit, after, flag, result;
        size_t remainders;
    };
    // The word is bounded by the limit's low byte times 256. 0x0010 - 0x20 becomes 0xFFF0, and
    // 65520 modulo 4096 is 0x0FF0; 0x0010 + 0xFFAA is 65466, which modulo 1280 leaves 0x00BA.
    const Case cases[] = {
        {0x0FC0, 0x20, 16, 0x0FE0, 0x00, 0x0F, 0},
        {0x0FE0, 0x20, 16, 0x0000, 0xFF, 0x00, 1},
        {0x0010, 0xFFFFFFE0, 16, 0x0FF0, 0xFF, 0x0F, 1}, // below 0 wraps first
        {0x0010, 0xFFAA, 5, 0x00BA, 0xFF, 0x00, 1},
        {0x0050, 0xFF00, 17, 0x0050, 0xFF, 0x00, 1},     // 65280 is 15 limits: it stays
        {0x0100, 0x20, 0, 0x0000, 0xFF, 0x00, 1},        // a limit of 0 divides by 0
        {0x0100, 0x20, 256 + 3, 0x0120, 0x00, 0x01, 0},  // the limit modulo 256
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(p_stv::kRuntimeErrorWord, 0);
        // Neither 0x00 nor 0xFF, so both outcomes of the flag have to be written by the call.
        put8(kPhaseWrapFlag, 0x33);
        put16(kPhase, c.word);
        ctx.r[4] = kPhase;
        ctx.r[5] = c.step;
        ctx.r[6] = c.limit;
        call(f_0602E5AE);
        EXPECT_EQ(get16(kPhase), c.after) << std::hex << c.word << " " << c.step << " " << c.limit;
        EXPECT_EQ(get8(kPhaseWrapFlag), c.flag) << std::hex << c.word << " " << c.limit;
        // r0 is the high byte of the word just stored: 0x0FE0 gives 0x0F.
        EXPECT_EQ(ctx.r[0], c.result) << std::hex << c.word << " " << c.limit;
        EXPECT_EQ(calls_of(enemies_entry::kRemainder).size(), c.remainders);
        EXPECT_EQ(get32(p_stv::kRuntimeErrorWord), c.limit == 0 ? 0x44Eu : 0u);
    }
}

} // namespace
} // namespace enemies_test
