// Integer square root, whole-unit distances, 2D squared length and colour blend.
#include <cmath>

#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kA = 0x06090000, kB = 0x06090100;

void put_longs(u32 at, std::initializer_list<u32> v) {
    for (u32 x : v) {
        put32(at, x);
        at += 4;
    }
}

class Distances : public StvTest {};

// The root comes back in r0 and the remainder in r1: for 3 the root is 1 and the remainder 2. An
// input of 0xFFFFFFFF must be treated as unsigned and gives 65535.
TEST_F(Distances, square_root_is_the_floor_with_its_remainder) {
    struct Case {
        u32 in, root;
    };
    const Case cases[] = {{0, 0},
                          {1, 1},
                          {2, 1},
                          {3, 1},
                          {4, 2},
                          {0xFFFFFFFF, 65535},
                          {0x80000000, 46340},
                          {65535u * 65535u, 65535},
                          {1000000, 1000}};
    for (const Case& c : cases) {
        ctx.r[4] = c.in;
        // Marks both registers, because an input of 0 leaves them alone while any other input ends
        // with the root in r6 and twice the root in r7.
        ctx.r[6] = ctx.r[7] = 0x5555;
        run(f_06004434);
        EXPECT_EQ(ctx.r[0], c.root) << c.in;
        EXPECT_EQ(ctx.r[1], c.in - c.root * c.root) << c.in;
        EXPECT_EQ(ctx.r[4], 0u);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ctx.r[6], c.in == 0 ? 0x5555u : c.root);
        EXPECT_EQ(ctx.r[7], c.in == 0 ? 0x5555u : 2 * c.root);
    }
    for (u32 x = 0; x < 5000; x += 7) {
        ctx.r[4] = x * 977;
        run(f_06004434);
        // A double holds every 32-bit integer exactly, so the truncated library root is a fair
        // reference here. The largest input is 4998 * 977 = 4883046.
        ASSERT_EQ(ctx.r[0], u32(std::sqrt(double(x * 977)))) << x;
    }
}

TEST_F(Distances, distances_in_whole_units) {
    // Marker values for the multiply registers. The three distance routines that follow must hand
    // them back unchanged.
    ctx.mach = 0x1234;
    ctx.macl = 0x5678;
    put_longs(kA, {0, 0, 0});
    // Coordinates have 16 fraction bits, so 0x30000 and 0x40000 are 3 and 4 and the distance is 5.
    // f_060044CE returns it in the same format, 0x00050000, while the other two return the plain
    // number.
    put_longs(kB, {0x30000, 0x40000, 0});
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    run(f_060044DE);
    EXPECT_EQ(ctx.r[0], 5u);
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    run(f_060044CE);
    EXPECT_EQ(ctx.r[0], 0x00050000u);
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    run(f_06004524);
    EXPECT_EQ(ctx.r[0], 5u);
    EXPECT_EQ(ctx.mach, 0x1234u);
    EXPECT_EQ(ctx.macl, 0x5678u);

    // A fraction in the difference: B - A = -0.5 is -1 whole unit, 0.5 is 0.
    put_longs(kA, {0x8000, 0, 0});
    put_longs(kB, {0, 0, 0});
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    run(f_060044EA);
    EXPECT_EQ(ctx.r[0], 1u);
    // Only the upper half of each difference is used: -0.5 is 0xFFFF8000, whose upper word is -1.
    // Swapping the points gives 0x00008000 and a distance of 0, so the order of the arguments
    // matters for fractions.
    EXPECT_EQ(get16(kMathScratchVector), 0xFFFFu);
    EXPECT_EQ(ctx.r[4], kA + 12);
    EXPECT_EQ(ctx.r[5], 0x060045FAu);
    ctx.r[4] = kB;
    ctx.r[5] = kA;
    run(f_060044EA);
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(Distances, word_point_differences_wrap_to_16_bits) {
    // The first point is made of 16-bit whole units and the second of longs with a fraction, so r4
    // advances by 6 and not by 12.
    put_words(kA, {0, 0, 0});
    put_longs(kB, {0x7FFF0000, 0x7FFF0000, 0x7FFF0000});
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    run(f_06004494);
    // The sum is 3221028867, which fits in 32 bits only as an unsigned value. The root routine
    // must take it as such to give 56754.
    EXPECT_EQ(ctx.r[0], 3u * 32767 * 32767);
    EXPECT_EQ(ctx.r[4], kA + 6);
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    run(f_06004488);
    EXPECT_EQ(ctx.r[0], 56754u);
    // A gap of 40000 whole units counts as -25536.
    put_words(kA, {0, 0, 0});
    put_longs(kB, {40000u << 16, 0, 0});
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    run(f_06004494);
    // 40000 - 65536 = -25536, and squaring hides the sign. Gaps beyond 32767 units therefore come
    // out too short.
    EXPECT_EQ(ctx.r[0], 25536u * 25536);
}

TEST_F(Distances, squared_2d_length_in_16_16) {
    put_longs(kA, {0x18000, 0x20000});
    ctx.r[4] = kA;
    run(f_0600457A);
    // 1.5 squared plus 2 squared is 6.25, or 0x64000 with 16 fraction bits.
    EXPECT_EQ(ctx.r[0], 0x00064000u);
    EXPECT_EQ(ctx.r[4], kA + 8);
    EXPECT_EQ(ctx.r[6], 6u); // the sum's high 32 bits
}

TEST_F(Distances, colour_blend_truncates_by_channel) {
    struct Case {
        u16 a, b;
        // The factor runs from 0, all of the first colour, to 32, all of the second. Bit 15 of the
        // colours is dropped, so 0xFFFF at factor 0 gives 0x7FFF.
        u32 factor, blend;
    };
    const Case cases[] = {
        {0x7FFF, 0x0000, 1, 0x7BDF},
        {0x7FFF, 0x0000, 31, 0x0001},
        {0x0000, 0x7FFF, 31, 0x7BDE},
        {0xFFFF, 0x1234, 0, 0x7FFF},
        {0x8001, 0x9234, 32, 0x1234},
        {0x0000, 0x7FFF, 0x10010, 0x3DEF}, // only the factor's low 16 bits count
    };
    for (const Case& c : cases) {
        put16(kA, c.a);
        put16(kB, c.b);
        ctx.r[4] = kA;
        ctx.r[5] = kB;
        ctx.r[6] = c.factor;
        run(f_06004592);
        // The channels do not round alike: with factor 1, white towards black leaves 31 in the
        // lowest channel but 30 in the two above, which is 0x7BDF.
        EXPECT_EQ(ctx.r[0], c.blend) << std::hex << c.a << " " << c.b << " " << c.factor;
        EXPECT_EQ(ctx.r[3], ctx.r[0]);
        EXPECT_EQ(ctx.r[7], 0x7C00u);
    }
}

} // namespace
} // namespace stv_test
