// Heading lookups, the arctangent's quadrant rules over made-up table values,
// and the rotated corners.
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// The run-time signed division as the program's: r0 = r1 / r0.
void divide_stand_in(SH2Context& ctx) {
    // A zero divisor answers 0 here, because dividing by zero on the host is undefined.
    ctx.r[0] = ctx.r[0] == 0 ? 0 : u32(i32(ctx.r[1]) / i32(ctx.r[0]));
    rts(ctx);
}

class Angles : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // Each entry holds 0x1000 plus its own index, so a wrong result shows which entry was
        // read. The second lookup starts 0x80 entries further on, and its angle 0x1FF reaches
        // entry 0x27F, the last of the 640.
        for (u32 k = 0; k < 640; k++)
            put16(dt::kHeadingTable + 2 * k, 0x1000 + k);
        for (u32 k = 0; k < 256; k++)
            put8(dt::kOctantAngleTable + k, (k * 3 + 5) & 0x3F); // T0 = 5
        stand_in(de::kSignedDivide, divide_stand_in);
    }
};

TEST_F(Angles, heading_lookups_take_ten_bits_and_negate_the_second_half) {
    struct Case {
        SH2Fn fn;
        u32 angle, r0;
    };
    // Only the low ten bits of the angle count, and bit 9 negates the entry picked by the lower
    // nine. So 0x3FF reads entry 0x1FF and gives -0x11FF, while 0x400 wraps to entry 0.
    const Case cases[] = {
        {f_060117AC, 0, 0x1000},     {f_060117AC, 0x200, 0u - 0x1000},      {f_060117AC, 0x3FF, 0u - 0x11FF},
        {f_060117AC, 0x400, 0x1000}, {f_060117AC, 0xFFFFFFFF, 0u - 0x11FF}, {f_060117AC, 0x1FF, 0x11FF},
        {f_060117CE, 0, 0x1080},     {f_060117CE, 0x200, 0u - 0x1080},      {f_060117CE, 0x1FF, 0x127F},
    };
    for (const Case& c : cases) {
        ctx.r[4] = c.angle;
        mark_saved();
        run(c.fn);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.r0) << std::hex << c.angle;
    }
    put16(dt::kHeadingTable, 0x8000); // sign-extended
    ctx.r[4] = 0;
    run(f_060117AC);
    EXPECT_EQ(ctx.r[0], 0xFFFF8000u);
}

TEST_F(Angles, arctangent_mirrors_the_octant_by_the_signs_of_x_and_y) {
    auto t = [](u32 i) { return (i * 3 + 5) & 0x3F; };
    struct Case {
        u32 x, y, r0;
    };
    // A full turn is 256. x and y are taken as signed 16-bit values, so 0x10000 reads as 0 and
    // answers 64 like the origin. For x = -32768 and y = 16384 the ratio is one half, entry 128,
    // mirrored about the half turn: 128 - 5 = 123.
    const Case cases[] = {
        {0, 0, 64},
        {7, 0, 256 - t(0)},
        {0xFFFFFFF9, 0, 128 + t(0)},
        {0, 7, 64 + t(0)},
        {0, 0xFFFFFFF9, 192 - t(0)},
        {5, 5, t(0)},
        {0xFFFFFFFB, 5, 128 - t(0)},
        {0x10000, 0, 64},
        {1, 2, 64 - t(128)},
        {200, 100, t(128)},
        {0xFFFF8000, 0x4000, 128 - t(128)},
    };
    for (const Case& c : cases) {
        ctx.r[4] = c.x;
        ctx.r[5] = c.y;
        mark_saved();
        run(f_060117F0);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.r0) << std::hex << c.x << ", " << c.y;
    }
}

TEST_F(Angles, corners_of_the_rotated_rectangle) {
    constexpr u32 kRecord = 0x06071000;
    struct Case {
        const char* what;
        u32 s, c;
        i32 a, b, p, q;
        std::vector<i32> words;
    };
    // Sine and cosine are 16.16 fixed point. In the quarter turn the first corner's offset is (2 -
    // 10, 1 - 5) = (-8, -4), which turns into (+4, -8) and lands on (104, 42). At half scale an
    // offset of -1 becomes -0.5 and rounds down to -1, while +0.5 becomes 0.
    const Case cases[] = {
        {"no turn", 0, 0x10000, 0, 0, 10, 5, {90, 45, 110, 45, 110, 55, 90, 55}},
        {"quarter turn",
         0x10000,
         0,
         2,
         1,
         10,
         5,
         {100 + 4, 50 - 8, 100 + 4, 50 + 12, 100 - 6, 50 + 12, 100 - 6, 50 - 8}},
        {"half scale rounds down", 0, 0x8000, 0, 0, 1, 1, {99, 49, 100, 49, 100, 50, 99, 50}},
    };
    for (const Case& c : cases) {
        // Five arguments go on the stack from r15 upwards. The last is the address that receives
        // the corners as eight signed 16-bit words, x before y.
        ctx.r[15] = kStack - 20;
        put32(kStack - 20, u32(c.a));
        put32(kStack - 16, u32(c.b));
        put32(kStack - 12, u32(c.p));
        put32(kStack - 8, u32(c.q));
        put32(kStack - 4, kRecord);
        ctx.r[4] = 100;
        ctx.r[5] = 50;
        ctx.r[6] = c.s;
        ctx.r[7] = c.c;
        ctx.macl = 0x12345678;
        run(f_0601198C);
        EXPECT_EQ(ctx.macl, 0x12345678u);
        std::vector<i32> words;
        for (u32 k = 0; k < 8; k++)
            words.push_back(i16(get16(kRecord + 2 * k)));
        EXPECT_EQ(words, c.words) << c.what;
    }
}

} // namespace
} // namespace stv_test
