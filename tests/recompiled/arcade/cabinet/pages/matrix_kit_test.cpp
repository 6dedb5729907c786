// The matrix stack, its axis and three-angle rotations, the view set-up and
// the point projection, on a made-up start matrix and a sine table of
// 15-bit fractions.
#include <array>
#include <cmath>

#include "recompiled/arcade/cabinet/pages/pages.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

using Matrix = std::array<u32, 12>;
constexpr u32 kOne = 0x00010000;
// A matrix is three rows of four longs with 16 fraction bits. The first three of a row are
// coefficients, the fourth is the translation.
constexpr Matrix kUnit = {kOne, 0, 0, 0, 0, kOne, 0, 0, 0, 0, kOne, 0};
// Negative, near-limit and low-bit values are mixed here, so that a lost bit or a wrong sign
// extension shows in the comparisons.
constexpr Matrix kMixed = {0x00012345, 0xFFFE8000, 0x00000777, 0x00050000, 0x7FFF0000, 0x00008000,
                           0xFFFFFFFF, 0x12345678, 0x00010001, 0x80000000, 0x0000FFFF, 0xFFF00000};
constexpr u32 kView = 0x06050000, kViewObject = 0x06050100, kObject = 0x06050200;

void put_matrix(u32 at, const Matrix& m) {
    for (u32 k = 0; k < 12; k++)
        put32(at + 4 * k, m[k]);
}
Matrix matrix_at(u32 at) {
    Matrix m;
    for (u32 k = 0; k < 12; k++)
        m[k] = get32(at + 4 * k);
    return m;
}
// The pointer is read anew on each call because a push moves it.
u32 current() {
    return get32(kMatrixPointer);
}

// Entry k: the sine of k/4096 of a turn in 15 fraction bits, at most 0x7FFF.
void put_sine_table() {
    for (u32 k = 0; k < 5120; k++) {
        const double v = std::round(std::sin(2 * M_PI * k / 4096.0) * 32768.0);
        // Near the quarter turn the rounded value is 32768, one more than 16 signed bits hold,
        // hence the limit. The cast goes through i16 because converting a negative double straight
        // to an unsigned type is undefined.
        put16(kSines + 2 * k, u16(i16(std::min(v, 32767.0))));
    }
}

class MatrixKit : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        put_sine_table();
        put_matrix(kStartMatrix, kMixed);
        put32(kMatrixPointer, kMatrixStack);
    }
    void call(SH2Fn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        run(fn);
    }
    // Runs fn on matrix m in the current slot and returns the result.
    Matrix on(const Matrix& m, SH2Fn fn, u32 r4 = 0) {
        // This overwrites the current slot, so a test that still needs the old matrix has to save
        // it first.
        put_matrix(current(), m);
        call(fn, r4);
        return matrix_at(current());
    }
};

TEST_F(MatrixKit, reset_push_and_load_copy_whole_matrices) {
    // The pointer starts away from the stack's first slot, so the reset has to write it and not
    // just copy the matrix.
    put32(kMatrixPointer, 0x06039860);
    mark_saved();
    run(f_0602589C);
    expect_saved();
    EXPECT_EQ(current(), kMatrixStack);
    EXPECT_EQ(matrix_at(kMatrixStack), kMixed);
    run(f_060258B8);
    EXPECT_EQ(current(), kMatrixStack + 48);
    EXPECT_EQ(matrix_at(kMatrixStack + 48), kMixed);
    // Both slots become the unit matrix before the load, so the mixed values found afterwards can
    // only come from the start matrix, and slot 0 shows that nothing else was written.
    put_matrix(kMatrixStack, kUnit);
    put_matrix(kMatrixStack + 48, kUnit);
    run(f_06025C8C);
    EXPECT_EQ(current(), kMatrixStack + 48);
    EXPECT_EQ(matrix_at(kMatrixStack + 48), kMixed);
    EXPECT_EQ(matrix_at(kMatrixStack), kUnit);
    // A push from the top slot lands on the work cells above the stack.
    put32(kMatrixPointer, kMatrixStack + 8 * 48);
    put_matrix(kMatrixStack + 8 * 48, kMixed);
    run(f_060258B8);
    EXPECT_EQ(current(), kTransformIn);
    EXPECT_EQ(matrix_at(kTransformIn), kMixed);
}

TEST_F(MatrixKit, translate_moves_the_translations_and_scale_the_coefficients) {
    // Neutral operands leave any matrix as it is, bit for bit.
    put_longs(kObject + 8, {0, 0, 0});
    EXPECT_EQ(on(kMixed, f_06025C28, kObject), kMixed);
    put_matrix(current(), kMixed);
    call(f_06025C48, kOne, kOne, kOne);
    EXPECT_EQ(matrix_at(current()), kMixed);

    // The unit coefficients add the vector to the translations exactly.
    put_longs(kObject + 8, {0x00030000, 0xFFFF8000, 0x12345678});
    const Matrix moved = on(kUnit, f_06025C28, kObject);
    EXPECT_EQ(moved, (Matrix{kOne, 0, 0, 0x00030000, 0, kOne, 0, 0xFFFF8000, 0, 0, kOne, 0x12345678}));
    // The vector is left in two places: the operand cells, which a scale overwrites as well, and
    // the last translation, which a scale leaves alone.
    for (u32 k = 0; k < 3; k++) {
        EXPECT_EQ(get32(kMatrixOperand + 4 * k), get32(kObject + 8 + 4 * k));
        EXPECT_EQ(get32(kLastTranslation + 4 * k), get32(kObject + 8 + 4 * k));
    }
    // A translate keeps the coefficients, a scale the translations.
    const Matrix t = on(kMixed, f_06025C28, kObject);
    put_matrix(current(), kMixed);
    call(f_06025C48, 0x00020000, 0x00008000, 0xFFFF0000);
    const Matrix s = matrix_at(current());
    for (u32 k = 0; k < 12; k++) {
        if (k % 4 == 3) {
            EXPECT_EQ(s[k], kMixed[k]) << k;
        } else {
            EXPECT_EQ(t[k], kMixed[k]) << k;
        }
    }
    // 0x00012345 times 2.0 is 0x0002468A, exact because no fraction bits are lost.
    EXPECT_EQ(s[0], 0x0002468Au);
    EXPECT_EQ(get32(kLastTranslation), 0x00030000u); // the scale leaves it
    EXPECT_EQ(get32(kMatrixOperand + 8), 0xFFFF0000u);
}

TEST_F(MatrixKit, products_cut_toward_minus_infinity_and_hold_to_48_bits_with_s) {
    // 0.5 x the smallest negative step is one step below 0, not 0.
    Matrix half = kUnit;
    half[0] = 0x00008000;
    put_matrix(current(), half);
    // 0x8000 times -1 is -0x8000, and the shift right by 16 takes it down to -1.
    call(f_06025C48, 0xFFFFFFFF, kOne, kOne);
    EXPECT_EQ(get32(current()), 0xFFFFFFFFu);

    for (u32 s : {0u, 1u}) {
        Matrix big{};
        big[0] = 0x7FFFFFFF;
        put_matrix(current(), big);
        ctx.s = s;
        put_longs(kObject + 8, {0x7FFFFFFF, 0, 0});
        call(f_06025C28, kObject);
        // The product is 0x3FFFFFFF00000001, and the result is its bits 16 to 47, 0xFFFF0000. With
        // S set the sum is first held at 0x00007FFFFFFFFFFF, which gives 0x7FFFFFFF.
        EXPECT_EQ(get32(current() + 12), s ? 0x7FFFFFFFu : 0xFFFF0000u) << s;
    }
}

TEST_F(MatrixKit, an_angle_reads_the_table_below_its_negation_and_ignores_the_top_bits) {
    struct Case {
        u32 angle, entry;
    };
    // The entry is the negated angle, cut to 16 bits and shifted right by 4. Angle 1 gives 0xFFFF
    // >> 4 = 4095, 16 gives 0xFFF0 >> 4 = 4095 as well, and 17 gives 0xFFEF >> 4 = 4094.
    const Case cases[] = {
        {0, 0},         {1, 4095},      {16, 4095},     {17, 4094},
        {0x4000, 3072}, {0x8000, 2048}, {0xC000, 1024}, {0x00012340, (0x10000 - 0x2340) >> 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        put_matrix(current(), kUnit);
        call(f_06025B82, c.angle);
        // Doubling turns the table's 15 fraction bits into the matrix's 16. The pair holds the
        // sine first, then the cosine from 1024 entries further on.
        EXPECT_EQ(get32(kRotationPair), u32(i32(i16(get16(kSines + 2 * c.entry))) * 2));
        EXPECT_EQ(get32(kRotationPair + 4), u32(i32(i16(get16(kSines + 2 * (c.entry + 1024)))) * 2));
    }
    EXPECT_EQ(on(kMixed, f_06025BAA, 0x00012340), on(kMixed, f_06025BAA, 0x00002340));
    EXPECT_EQ(on(kMixed, f_06025BD2, 1), on(kMixed, f_06025BD2, 16));
}

TEST_F(MatrixKit, a_rotation_by_zero_is_inexact_and_touches_only_its_two_columns) {
    struct Case {
        SH2Fn fn;
        Matrix unit_after;
        std::array<u32, 2> columns;
    };
    // The table's largest value is 0x7FFF, so the cosine of 0 doubles to 0xFFFE and not to
    // 0x10000. A turn by 0 therefore shrinks its two columns slightly.
    const Case cases[] = {
        {f_06025B82, {kOne, 0, 0, 0, 0, 0xFFFE, 0, 0, 0, 0, 0xFFFE, 0}, {1, 2}},
        {f_06025BAA, {0xFFFE, 0, 0, 0, 0, kOne, 0, 0, 0, 0, 0xFFFE, 0}, {0, 2}},
        {f_06025BD2, {0xFFFE, 0, 0, 0, 0, 0xFFFE, 0, 0, 0, 0, kOne, 0}, {0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(on(kUnit, c.fn, 0), c.unit_after);
        mark_saved();
        ctx.r[7] = 0x7777;
        const Matrix after = on(kMixed, c.fn, 0x1234);
        expect_saved();
        EXPECT_EQ(ctx.r[7], 0x7777u);
        EXPECT_EQ(current(), kMatrixStack);
        for (u32 k = 0; k < 12; k++)
            if (k % 4 != c.columns[0] && k % 4 != c.columns[1]) {
                EXPECT_EQ(after[k], kMixed[k]) << k;
            }
        // The old values of the two columns are left at kTransformIn, where a push from the top
        // slot also lands. A matrix pushed there would not survive a rotation.
        for (u32 i = 0; i < 3; i++) {
            EXPECT_EQ(get32(kTransformIn + 8 * i), kMixed[4 * i + c.columns[0]]);
            EXPECT_EQ(get32(kTransformIn + 8 * i + 4), kMixed[4 * i + c.columns[1]]);
        }
        const u32 a = get32(kRotationPair), b = get32(kRotationPair + 4);
        for (u32 i = 0; i < 3; i++)
            EXPECT_EQ(
                (std::array<u32, 4>{get32(kRotationBlock + 16 * i), get32(kRotationBlock + 16 * i + 4),
                                    get32(kRotationBlock + 16 * i + 8), get32(kRotationBlock + 16 * i + 12)}),
                (std::array<u32, 4>{b, a, a, b}));
    }
}

TEST_F(MatrixKit, the_multiply_routines_cut_each_sum_of_their_own_pair) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 a, b, s;
        Matrix before, after;
    };
    // The products of a difference are cut one by one: in the first case 0 - (2 >> 16) = 0, where
    // cutting -2 once would give -1. A sum is cut as a whole: at the limit it is
    // 0x7FFFFFFE00000002, whose bits 16 to 47 are 0xFFFE0000, or 0x7FFFFFFF when S holds it.
    const Case cases[] = {
        {"X: the difference is cut twice",
         f_06026134,
         2,
         0,
         0,
         {0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Y by a quarter turn: -m2, m0",
         f_060261B4,
         kOne,
         0,
         0,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {u32(-3), 2, 1, 4, u32(-7), 6, 5, 8, u32(-11), 10, 9, 12}},
        {"X at the limit, S clear",
         f_06026134,
         0x7FFFFFFF,
         0x7FFFFFFF,
         0,
         {0, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0xFFFE0000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"X at the limit, S set",
         f_06026134,
         0x7FFFFFFF,
         0x7FFFFFFF,
         1,
         {0, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0x7FFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Z by a quarter turn",
         f_06026230,
         kOne,
         0,
         0,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {2, u32(-1), 3, 4, 6, u32(-5), 7, 8, 10, u32(-9), 11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_longs(kRotationPair, {c.a, c.b});
        ctx.s = c.s;
        EXPECT_EQ(on(c.before, c.fn), c.after);
    }
}

TEST_F(MatrixKit, three_angle_rotations_turn_about_z_then_y_then_x) {
    const u32 x = 0x1230, y = 0xFEDC, z = 0x4000;
    // The same three calls one after the other.
    put_matrix(current(), kMixed);
    call(f_06025BD2, z);
    call(f_06025BAA, y);
    call(f_06025B82, x);
    const Matrix by_hand = matrix_at(current());

    put_matrix(current(), kMixed);
    mark_saved();
    // The upper halves carry junk that must not change the result, since an angle is 16 bits wide.
    call(f_06025CA4, 0xABCD0000 | x, 0x00010000 | y, 0x00010000 | z);
    expect_saved();
    EXPECT_EQ(matrix_at(current()), by_hand);

    put_words(kObject + 24, {u16(x), u16(y), u16(z), 0x5555});
    put_matrix(current(), kMixed);
    mark_saved();
    call(f_06025CC6, kObject);
    expect_saved();
    EXPECT_EQ(matrix_at(current()), by_hand);
    // The pair still belongs to the x angle, which shows that the x turn was the last of the
    // three.
    EXPECT_EQ(get32(kRotationPair), u32(i32(i16(get16(kSines + 2 * (((0x10000 - x) >> 4) & 0xFFF)))) * 2));

    // The order counts.
    put_matrix(current(), kMixed);
    call(f_06025CA4, 0x4000, 0, 0x4000);
    const Matrix zx = matrix_at(current());
    put_matrix(current(), kMixed);
    call(f_06025B82, 0x4000);
    call(f_06025BD2, 0x4000);
    EXPECT_NE(matrix_at(current()), zx);

    // Three inexact turns by 0.
    put16(kSines, 0);
    put16(kSines + 2048, 0x7FFF);
    put_matrix(current(), kUnit);
    call(f_06025CA4, 0, 0, 0);
    // Each coefficient on the diagonal is touched by two of the three turns: 0xFFFE * 0xFFFE is
    // 0xFFFC0004, and the cut leaves 0xFFFC.
    EXPECT_EQ(matrix_at(current()), (Matrix{0xFFFC, 0, 0, 0, 0, 0xFFFC, 0, 0, 0, 0, 0xFFFC, 0}));
}

TEST_F(MatrixKit, the_view_matrix_is_the_start_turned_and_moved_back) {
    put32(kCamera, kView);
    put32(kView + 8, kViewObject);
    put_longs(kViewObject + 8, {0x00010000, 0xFFFE0000, 0x80000000});
    put_words(kViewObject + 24, {0x1000, 0xF000, 0x8000});
    put32(kMatrixPointer, kMatrixStack + 48);
    put_matrix(kMatrixStack, kUnit);

    // By hand: load, the three negated turns, the translate.
    run(f_06025C8C);
    // The turns undo an object's rotation, so the angles are negated and the order is reversed to
    // x, y, z: 0x1000 becomes 0xF000, 0xF000 becomes 0x1000, and 0x8000 is its own negation.
    call(f_06025B82, 0xF000);
    call(f_06025BAA, 0x1000);
    call(f_06025BD2, 0x8000);
    // The position is negated too, and 0x80000000 wraps to itself.
    put_longs(kMatrixOperand, {0xFFFF0000, 0x00020000, 0x80000000});
    run(f_060262AC);
    const Matrix by_hand = matrix_at(current());

    // The slot is overwritten so that the matrix made by hand cannot pass for the routine's
    // result.
    put_matrix(current(), kUnit);
    mark_saved();
    run(f_06025C54);
    expect_saved();
    EXPECT_EQ(current(), kMatrixStack + 48);
    EXPECT_EQ(matrix_at(current()), by_hand);
    EXPECT_EQ(matrix_at(kMatrixStack), kUnit);
    for (u32 base : {kMatrixOperand, kLastTranslation})
        EXPECT_EQ((std::array<u32, 3>{get32(base), get32(base + 4), get32(base + 8)}),
                  (std::array<u32, 3>{0xFFFF0000, 0x00020000, 0x80000000}));

    // At the origin the translations stay as the turns left them.
    put_longs(kViewObject + 8, {0, 0, 0});
    run(f_06025C54);
    // The turns change columns 0 to 2 only and the zero vector adds nothing, so the start matrix's
    // translations come through.
    for (u32 i = 0; i < 3; i++)
        EXPECT_EQ(get32(current() + 16 * i + 12), kMixed[4 * i + 3]);
    EXPECT_EQ(get32(kLastTranslation), 0u);
}

TEST_F(MatrixKit, points_project_with_the_depth_held_between_its_limits) {
    const Matrix moved = {kOne, 0, 0, kOne, 0, kOne, 0, 2 * kOne, 0, 0, kOne, 4 * kOne};
    const Matrix turned = {0, kOne, 0, 0, u32(-i32(kOne)), 0, 0, 0, 0, 0, kOne, 8 * kOne};
    struct Case {
        const char* name;
        SH2Fn fn;
        Matrix current, parent;
        std::array<u32, 4> point; // x, y, z, selector
        std::array<u32, 3> out, point_after;
    };
    // The screen values are 256 * x / depth and 256 * y / depth, cut toward 0: "plain" has the
    // point (2, 4, 8) and gives 64 and 128, "turned" gives -256 / 12 = -21. The depth is held
    // between 0.5 and 32.5, so "behind" at -1 divides by 0.5 and "far" at 54 by 32.5. "planar"
    // takes z as 0 and ignores the selector, leaving the matrix's own depth of 4.
    const Case cases[] = {
        {"plain",
         f_06025FE6,
         moved,
         kUnit,
         {kOne, 2 * kOne, 4 * kOne, 0},
         {64, 128, 0x00080000},
         {kOne, 2 * kOne, 4 * kOne}},
        {"small z",
         f_06025FE6,
         moved,
         kUnit,
         {kOne, 2 * kOne, 0x100, 0},
         {127, 255, 0x00040100},
         {kOne, 2 * kOne, 0x100}},
        {"far", f_06025FE6, moved, kUnit, {0, 0, 50 * kOne, 0}, {7, 15, 0x00208000}, {0, 0, 50 * kOne}},
        {"behind",
         f_06025FE6,
         moved,
         kUnit,
         {0, 0, u32(-5 * i32(kOne)), u32(-1)},
         {512, 1024, 0x00008000},
         {0, 0, u32(-5 * i32(kOne))}},
        {"relative to the parent",
         f_06025FE6,
         kUnit,
         moved,
         {kOne, 2 * kOne, 4 * kOne, 1},
         {85, 142, 0x00090000},
         {2 * kOne, 3 * kOne, 5 * kOne}},
        {"turned",
         f_06025FE6,
         turned,
         kUnit,
         {kOne, 2 * kOne, 4 * kOne, 0},
         {42, u32(-21), 12 * kOne},
         {kOne, 2 * kOne, 4 * kOne}},
        {"planar",
         f_06026078,
         moved,
         kUnit,
         {kOne, 2 * kOne, 0x7777, 1},
         {128, 256, 0x00040000},
         {kOne, 2 * kOne, 0x7777}},
    };
    put_longs(kLastTranslation, {kOne, kOne, kOne});
    // The current matrix sits in the second slot so that the parent has a place in the slot below
    // it.
    put32(kMatrixPointer, kMatrixStack + 48);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_matrix(kMatrixStack + 48, c.current);
        put_matrix(kMatrixStack, c.parent);
        put_longs(kTransformIn, {c.point[0], c.point[1], c.point[2], c.point[3]});
        mark_saved();
        run(c.fn);
        expect_saved();
        EXPECT_EQ(
            (std::array<u32, 3>{get32(kTransformOut), get32(kTransformOut + 4), get32(kTransformOut + 8)}),
            c.out);
        // With selector 1 the last translation is added to the point in place, (1, 2, 4) becoming
        // (2, 3, 5), and the parent matrix is used. Running the routine again without reloading
        // the point would add it twice.
        EXPECT_EQ((std::array<u32, 3>{get32(kTransformIn), get32(kTransformIn + 4), get32(kTransformIn + 8)}),
                  c.point_after);
        EXPECT_EQ(ticks(), 0);
    }
}

} // namespace
} // namespace kit_test
