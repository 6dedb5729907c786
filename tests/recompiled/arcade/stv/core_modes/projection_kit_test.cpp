// The projection, divider and vector kit.
#include <cmath>

#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kV = 0x06090000, kA = 0x06090100, kB = 0x06090200, kOutWords = 0x06090300;

void put_longs(u32 at, std::initializer_list<u32> v) {
    for (u32 x : v) {
        put32(at, x);
        at += 4;
    }
}

// Arguments go in from r4 upwards and results come back in r0 or in memory. Several tests load
// MACH and MACL with marker values first, because these routines multiply and must still hand both
// registers back unchanged.
class ProjectionKit : public StvTest {};

TEST_F(ProjectionKit, projection_divides_by_depth_with_the_divider) {
    struct Case {
        u32 x, y, z;
        u16 sx, sy;
    };
    // The results agree with (coordinate >> 8) * (2^32 / depth) >> 16. For x = 0x10000 and z =
    // 0x20000 that is 0x100 * 0x8000 >> 16 = 128. The screen y keeps the sign of the input: -1.0
    // gives -128, or 0xFF80.
    const Case cases[] = {
        {0x10000, 0xFFFF0000, 0x20000, 128, 0xFF80},
        {0, 0, 0x20000, 0, 0},
        {0, 0, 0, 0, 0},                   // reciprocal 0x7FFFFFFF
        {0x100, 0x200, 0, 0x7FFF, 0xFFFF}, // (0x7FFFFFFF * 1) >> 16, * 2
        {0x50000, 0xFFFB0000, 0x100000, 80, 0xFFB0},
    };
    for (const Case& c : cases) {
        put_longs(kV, {c.x, c.y, c.z});
        ctx.mach = 0x11;
        ctx.macl = 0x22;
        ctx.r[4] = kV;
        ctx.r[5] = kOutWords;
        run(f_06004120);
        EXPECT_EQ(get16(kOutWords), c.sx) << std::hex << c.x << " " << c.z;
        EXPECT_EQ(get16(kOutWords + 2), c.sy) << std::hex << c.y << " " << c.z;
        // The y word comes back zero-extended, so -128 is 0x0000FF80 in r0 and not 0xFFFFFF80.
        EXPECT_EQ(ctx.r[0], u32(c.sy));
        EXPECT_EQ(ctx.r[3], ctx.r[0]);
        EXPECT_EQ(ctx.mach, 0x11u);
        EXPECT_EQ(ctx.macl, 0x22u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(ProjectionKit, multiply_divide_uses_the_low_words_and_the_overflow_values) {
    struct Case {
        u32 r4, r5, r6, r0;
    };
    // r0 is r4 * r5 / r6 with r5 and r6 cut to signed words: 65539 counts as 3 and 0xFFFF0002 as
    // 2, so 100 * 3 / 2 = 150. Quotients are cut toward zero, so -21 / 2 is -10. A divisor such as
    // 0x30000 has a zero low word and gives the largest or smallest long, by the sign of the
    // product.
    const Case cases[] = {
        {100, 65539, 0xFFFF0002, 150},
        {7, 3, 2, 10},
        {u32(-7), 3, 2, u32(-10)},
        {5, 1, 0x30000, 0x7FFFFFFF},
        {u32(-5), 1, 0x10000, 0x80000000},
        {0x40000000, 0x7FFF, 1, 0x7FFFFFFF}, // the quotient needs more than 32 bits
    };
    for (const Case& c : cases) {
        ctx.mach = 0xAA;
        ctx.macl = 0xBB;
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        ctx.r[6] = c.r6;
        run(f_060041A4);
        EXPECT_EQ(ctx.r[0], c.r0) << c.r4 << " " << c.r5 << " " << c.r6;
        EXPECT_EQ(ctx.r[5], exts16(c.r5));
        EXPECT_EQ(ctx.r[6], exts16(c.r6));
        EXPECT_EQ(ctx.mach, 0xAAu);
        EXPECT_EQ(ctx.macl, 0xBBu);
    }
}

TEST_F(ProjectionKit, vector_scale_leaves_the_vector_for_zero_arguments) {
    struct Case {
        u32 r5, r6;
        bool dvcr_cleared;
        std::vector<u32> after;
    };
    // The test for zero looks at the whole register but the arithmetic uses the low word. A
    // multiplier of 0 leaves the vector alone, while 0x10000 passes the test and then multiplies
    // by 0. Likewise the divisor 0 changes nothing, but 0x10000 divides by 0 and gives the
    // overflow values.
    const Case cases[] = {
        {0, 2, false, {10, u32(-20), 30}},
        {3, 0, true, {10, u32(-20), 30}},
        {3, 2, true, {15, u32(-30), 45}},
        {0x10000, 2, true, {0, 0, 0}},
        {1, 0x10000, true, {0x7FFFFFFF, 0x80000000, 0x7FFFFFFF}},
    };
    for (const Case& c : cases) {
        put_longs(kV, {10, u32(-20), 30});
        // Sets bit 0 of the divider's control register beforehand, so that a write by the routine
        // can be noticed.
        st32(0xFFFFFF08, 1);
        ctx.r[4] = kV;
        ctx.r[5] = c.r5;
        ctx.r[6] = c.r6;
        run(f_06004174);
        EXPECT_EQ((std::vector<u32>{get32(kV), get32(kV + 4), get32(kV + 8)}), c.after)
            << c.r5 << " " << c.r6;
        // With a zero multiplier the routine leaves before it touches the divider, so the bit set
        // above must survive.
        if (!c.dvcr_cleared) {
            EXPECT_EQ(ld32(0xFFFFFF08) & 1, 1u);
        }
    }
}

TEST_F(ProjectionKit, ship_factor_index_is_clamped_to_the_last) {
    for (u32 i = 0; i < 90; i++)
        put32(0x060041DC + 4 * i, 0x1000 + i);
    // The comparison is unsigned: 0xFFFFFFFF counts as a huge index and gets entry 89, not entry
    // 0.
    for (u32 index : {0u, 42u, 89u, 90u, 0xFFFFFFFFu}) {
        ctx.r[4] = index;
        run(f_060041C4);
        EXPECT_EQ(ctx.r[0], 0x1000 + (index < 90 ? index : 89));
    }
}

TEST_F(ProjectionKit, steps_bring_negative_values_up_and_stop_positive_ones_only_on_overflow) {
    struct Case {
        std::vector<u32> values, steps, after;
    };
    // A negative value moves up by its step but not past 0: -10 + 4 = -6, while -3 + 5 stops at 0.
    // A positive value stays as it is, 5 with step 4 included, unless the sum overflows:
    // 0x7FFFFFF0 + 0x20 turns negative and the value becomes 0.
    const Case cases[] = {
        {{u32(-10), 0, 5}, {4, 4, 4}, {u32(-6), 0, 5}},
        {{u32(-3), 0, 0}, {5, 1, 1}, {0, 0, 0}},
        {{0x7FFFFFF0, 7, u32(-1)}, {0x20, 0, 0}, {0, 7, u32(-1)}},
    };
    for (const Case& c : cases) {
        put_longs(kV, {c.values[0], c.values[1], c.values[2]});
        put_longs(kA, {c.steps[0], c.steps[1], c.steps[2]});
        ctx.r[4] = kV;
        ctx.r[5] = kA;
        run(f_06004348);
        EXPECT_EQ((std::vector<u32>{get32(kV), get32(kV + 4), get32(kV + 8)}), c.after);
        // r0 is the OR of the three results, so it is 0 exactly when all of them have reached 0.
        EXPECT_EQ(ctx.r[0], c.after[0] | c.after[1] | c.after[2]);
        EXPECT_EQ(ctx.r[4], kV + 12);
        EXPECT_EQ(ctx.r[5], kA + 12);
    }
}

TEST_F(ProjectionKit, length_takes_the_integer_part_of_the_squared_length) {
    struct Case {
        u32 x, y, z, length;
    };
    // Values are 16.16 fixed point. The fraction of the squared length is dropped before the root
    // is taken: three times 0.5 squared is 0.75, which counts as 0 and gives length 0.
    const Case cases[] = {
        {0x30000, 0x40000, 0, 0x50000},          {0x8000, 0x8000, 0x8000, 0}, {0x10000, 0, 0, 0x10000},
        {0x14000, 0x10000, 0, 0x10000}, // 2.5625: the integer part is 2
        {0x80000000, 0x80000000, 0, 0xFFFF0000},
    };
    for (const Case& c : cases) {
        put_longs(kV, {c.x, c.y, c.z});
        ctx.mach = 0x33;
        ctx.macl = 0x44;
        mark_saved();
        ctx.r[4] = kV;
        run(f_0600455E);
        expect_saved();
        // The root of 2 is 1.41421, times 65536 and cut off 0x16A09. This value is checked here
        // instead of the one in the table's last column.
        if (c.x == 0x14000) {
            EXPECT_EQ(ctx.r[0], 0x00016A09u);
        } else {
            EXPECT_EQ(ctx.r[0], c.length) << std::hex << c.x;
        }
        EXPECT_EQ(ctx.mach, 0x33u);
        EXPECT_EQ(ctx.macl, 0x44u);
    }
}

TEST_F(ProjectionKit, root_matches_the_sample_values) {
    // N as the integer part of the squared length: a vector (sqrt N, 0, 0).
    struct Case {
        u32 n, root;
    };
    const Case cases[] = {{1, 0x00010000},
                          {2, 0x00016A09},
                          {5, 0x00023C6E},
                          {65536, 0x01000000},
                          {(1u << 29) - 1, 3u * (1u << 29) - 2}};
    for (const Case& c : cases) {
        // A vector (x, 0, 0) whose squared length has the integer part N.
        const u64 square = u64(c.n) << 32;
        u64 x = u64(std::sqrt(double(square)));
        // The two loops settle on the smallest x whose square reaches N, whatever the rounding of
        // the floating-point root. For N = 2 the cut root 0x16A09 squares to just below 2 and is
        // raised to 0x16A0A. Without this the integer part would be 1 and the wrong root would be
        // tested.
        while (x * x < square)
            x++;
        while ((x - 1) * (x - 1) >= square)
            x--;
        put_longs(kV, {u32(x), 0, 0});
        ctx.r[4] = kV;
        run(f_0600455E);
        EXPECT_EQ(ctx.r[0], c.root) << c.n;
    }
}

TEST_F(ProjectionKit, cosine_between_a_vector_and_a_direction) {
    struct Case {
        std::initializer_list<u32> v, a, b;
        u32 cosine;
    };
    // The direction runs from a to b. Equal points have no direction and give 0x7FFFFFFF, which
    // can't be mistaken for a cosine, since those lie between -1.0 (0xFFFF0000) and 1.0 (0x10000).
    const Case cases[] = {
        {{0x10000, 0, 0}, {0, 0, 0}, {0x20000, 0, 0}, 0x10000},
        {{0x10000, 0, 0}, {0x50000, 0, 0}, {0x50000, 0, 0}, 0x7FFFFFFF},
        {{0x10000, 0, 0}, {0x20000, 0, 0}, {0, 0, 0}, 0xFFFF0000},
        {{0, 0x10000, 0}, {0, 0, 0}, {0x20000, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        put_longs(kV, c.v);
        put_longs(kA, c.a);
        put_longs(kB, c.b);
        mark_saved();
        ctx.r[4] = kV;
        ctx.r[5] = kA;
        ctx.r[6] = kB;
        run(f_06004388);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.cosine);
        EXPECT_EQ(get32(kMathScratchVector), get32(kB) - get32(kA));
    }
}

TEST_F(ProjectionKit, word_copy_takes_low_bytes) {
    put_words(kV, {0x1281, 0x34FE, 0x5600});
    ctx.r[4] = kV;
    ctx.r[5] = kA;
    ctx.r[6] = 3;
    run(f_06004110);
    EXPECT_EQ(get8(kA), 0x81u);
    EXPECT_EQ(get8(kA + 1), 0xFEu);
    EXPECT_EQ(get8(kA + 2), 0x00u);
    // r3 is left holding the last word read in full, not just the byte that was stored.
    EXPECT_EQ(ctx.r[3], 0x5600u);
    EXPECT_EQ(ctx.r[4], kV + 6);
    EXPECT_EQ(ctx.r[5], kA + 3);
    EXPECT_EQ(ctx.r[6], 0u);
    EXPECT_EQ(ctx.t, 1u);
}

} // namespace
} // namespace stv_test
