// The stick vector's direction and length words.
#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

constexpr u32 kDirection = 0x060355B8;
constexpr u32 kAngleWord = 0x06050000;
constexpr u32 kLengthWord = 0x06050010;

class VectorLength : public StatusTest {};

TEST_F(VectorLength, direction_lands_in_the_high_byte_and_the_length_is_the_root) {
    // The low byte of the direction moves up by eight bits: -96 ends in 0xA0 and gives 0xA000. The
    // length is cut to a whole number: 128 * 128 * 2 = 32768, whose root is just over 181.
    struct Case {
        i32 x, y;
        u32 angle; // what the direction routine returns
        u32 want_angle, want_length;
    } cases[] = {
        {3, 4, 0x20, 0x2000, 5},     {-128, -128, u32(-96), 0xA000, 181}, {0, 0, 0x40, 0x4000, 0},
        {-1, 0, u32(-1), 0xFF00, 1}, {0x10000, 0x10000, 0, 0, 0}, // the squares wrap to 0 in 32 bits
    };
    for (const Case& k : cases) {
        // Emptied per case so that the single recorded call below belongs to this vector.
        g_calls.clear();
        const u32 angle = k.angle;
        stub<kDirection>([angle](SH2Context& c) { c.r[0] = angle; });
        ctx.r[4] = u32(k.x);
        ctx.r[5] = u32(k.y);
        ctx.r[6] = kAngleWord;
        ctx.r[7] = kLengthWord;
        run(f_06022370);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].r4, u32(k.x));
        EXPECT_EQ(g_calls[0].r5, u32(k.y));
        EXPECT_EQ(get16(kAngleWord), k.want_angle) << k.x;
        EXPECT_EQ(get16(kLengthWord), k.want_length) << k.x;
    }
    stub<kDirection>([](SH2Context& c) { c.r[0] = 0x7F; });
    ctx.r[4] = 6;
    ctx.r[5] = 8;
    // Both results go to the same word, so the later store wins: 0x7F00 must be replaced by the
    // root of 36 + 64, which is 10.
    ctx.r[6] = ctx.r[7] = kAngleWord;
    run(f_06022370);
    EXPECT_EQ(get16(kAngleWord), 10u) << "the length is written last";
}

} // namespace
