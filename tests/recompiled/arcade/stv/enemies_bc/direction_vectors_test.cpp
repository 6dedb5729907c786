// Vectors from a heading, a pitch and a length in work_vector.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

// Made-up factors for the 320 words the two tables span.
i32 factor(u32 i) {
    return i32((i * 37 + 11) % 509) - 254;
}
i32 x_of(u32 d) {
    return factor(d);
}
i32 y_of(u32 d) {
    return factor(d + 64);
}
i32 by_256(i32 v) {
    return v / 256; // toward zero
}

class DirectionVectors : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        for (u32 i = 0; i < 320; i++)
            put16(kDirectionXTable + 2 * i, u16(factor(i)));
    }
    void vector(SH2Fn fn, u32 heading, u32 pitch, u32 length) {
        for (u32 k = 0; k < 3; k++)
            put32(kWorkVector + 4 * k, 0xDEADBEEF);
        ctx.r[4] = heading;
        ctx.r[5] = pitch;
        ctx.r[6] = length;
        ctx.macl = 0x2468ACE0;
        ctx.mach = 0x11111111;
        mark_saved();
        run(fn);
        expect_saved();
        EXPECT_EQ(ctx.r[0], kWorkVector);
        EXPECT_EQ(ctx.macl, 0x2468ACE0u);
        EXPECT_EQ(ctx.mach, 0x11111111u);
    }
    void expect(i32 x, i32 y, i32 z) {
        EXPECT_EQ(i32(get32(kWorkVector)), x);
        EXPECT_EQ(i32(get32(kWorkVector + 4)), y);
        EXPECT_EQ(i32(get32(kWorkVector + 8)), z);
    }
};

TEST_F(DirectionVectors, ZeroLengthFlatAndPitchedCases) {
    for (SH2Fn fn : {f_0602E304, f_0602E3D8}) {
        vector(fn, 0x1234, 0x5678, 0x10000); // low half 0: no vector
        expect(0, 0, 0);
    }
    // Bytes: flat, then pitched (a pitch whose low byte is 0 still pitches).
    vector(f_0602E304, 0x20, 0, 12);
    expect(x_of(0x20) * 12, -(y_of(0x20) * 12), 0);
    vector(f_0602E304, 0x1A0, 0x100, 0x1FFFF); // length -1
    expect(by_256(x_of(0xA0) * y_of(0) * -1), -by_256(y_of(0xA0) * y_of(0) * -1), -x_of(0));
    vector(f_0602E304, 0x37, 0xC9, 0x400);
    expect(by_256(x_of(0x37) * y_of(0xC9) * 0x400), -by_256(y_of(0x37) * y_of(0xC9) * 0x400),
           x_of(0xC9) * 0x400);
    // Words: the high byte rounded; a pitch word rounding to 0 still pitches.
    vector(f_0602E3D8, 0x3780, 0x0040, 7);
    expect(by_256(x_of(0x38) * y_of(0) * 7), -by_256(y_of(0x38) * y_of(0) * 7), x_of(0) * 7);
    vector(f_0602E3D8, 0x3780, 0, 7);
    expect(x_of(0x38) * 7, -(y_of(0x38) * 7), 0);
}

TEST_F(DirectionVectors, WordRoundingAndDivisionTowardZero) {
    struct Case {
        u32 word, direction;
    };
    const Case cases[] = {{0x007F, 0}, {0x0080, 1}, {0xFF80, 0}, {0xFF7F, 255}, {0x7F80, 128}};
    for (const Case& c : cases) {
        vector(f_0602E3D8, c.word, 0, 1);
        expect(x_of(c.direction), -y_of(c.direction), 0);
    }
    // Products of -255, -256 and -257 divide to 0, -1 and -1 (y negated after).
    put16(kDirectionXTable + 2 * 5, 1); // X[5]
    put16(kDirectionYTable + 2 * 5, 1); // Y[5]
    put16(kDirectionYTable + 2 * 9, 1); // Y[9]
    const struct { i32 length, quotient; } rounding[] = {{-255, 0}, {-256, -1}, {-257, -1}, {255, 0}};
    for (const auto& c : rounding) {
        vector(f_0602E304, 5, 9, u32(c.length));
        expect(c.quotient, -c.quotient, x_of(9) * c.length);
    }
}

} // namespace
} // namespace enemies_test
