// Vectors of a length along a heading and an elevation from the direction
// tables, left in the shared direction vector.
#include "tests/recompiled/saturn/mnk/enemies_b/kit_fixture.h"

namespace {
using namespace kit_test;

constexpr u32 kVector = 0x060D6E70;

// The factors are a straight line, not a sine, so each index has its own value and a wrong index
// or a swapped table shows up. The 320 words are 256 directions plus the 64 that the y table reads
// beyond them.
class DirectionVectorTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        // Made-up factors: entry i of the x table is 3i - 200; the y table is
        // the same words a quarter turn on.
        for (u32 i = 0; i < 320; i++)
            put16(kDirectionXTable + 2 * i, u32(3 * i32(i) - 200));
    }
    static i32 s(u32 i) { return 3 * i32(i) - 200; }
    static i32 co(u32 i) { return s(i + 64); }
    u32 vector(SH2Fn f, u32 a, u32 b, u32 length) {
        // Junk in the shared vector makes sure that an expected 0 was really written.
        put_vec(kVector, 0x11111111, 0x22222222, 0x33333333);
        mark_saved();
        const u32 at = call(f, a, b, length);
        expect_saved();
        return at;
    }
    static void expect_vector(i32 x, i32 y, i32 z) {
        EXPECT_EQ(i32(get32(kVector)), x);
        EXPECT_EQ(i32(get32(kVector + 4)), y);
        EXPECT_EQ(i32(get32(kVector + 8)), z);
    }
    // q / 256 toward zero.
    static i32 d256(i32 q) { return q / 256; }
};

// Only the low 16 bits of the length count, so 0x10000 is a zero length too.
TEST_F(DirectionVectorTest, a_zero_length_gives_the_zero_vector) {
    for (u32 length : {0u, 0x10000u}) {
        EXPECT_EQ(vector(f_060317E8, 5, 7, length), kVector);
        expect_vector(0, 0, 0);
        EXPECT_EQ(vector(f_060318BC, 0x500, 0x700, length), kVector);
        expect_vector(0, 0, 0);
    }
}

// An elevation of 0 skips the second factor and the division by 256. The byte-angle routine uses
// the low byte of 0x1205, so x is s(5) * 100 = -18500.
TEST_F(DirectionVectorTest, a_flat_vector_takes_the_heading_factors_alone) {
    vector(f_060317E8, 0x1205, 0, 100);
    expect_vector(s(5) * 100, -co(5) * 100, 0);
    vector(f_060318BC, 0x0580, 0, 0xFFFFFF9C); // index 6, length -100
    expect_vector(s(6) * -100, co(6) * 100, 0);
}

// An elevation that merely comes down to index 0, such as 0x0100 for byte angles or 0x007F for
// word angles, still takes the full calculation. With these tables its z is then -200 times the
// length, not the 0 of the flat case.
TEST_F(DirectionVectorTest, a_tilted_vector_divides_the_two_factor_products_toward_zero) {
    struct Case {
        const char* name;
        SH2Fn f;
        u32 a, b, ia, ib;
    } const cases[] = {
        {"byte angles", f_060317E8, 0x10, 0x20, 0x10, 0x20},
        {"an elevation whose low byte is 0", f_060317E8, 0x10, 0x0100, 0x10, 0},
        {"word angles", f_060318BC, 0x1080, 0x2000, 0x11, 0x20},
        {"a small word elevation rounds to 0", f_060318BC, 0x1000, 0x007F, 0x10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (i32 length : {77, -77, 32767, -32767}) {
            vector(c.f, c.a, c.b, u32(length));
            expect_vector(d256(s(c.ia) * co(c.ib) * length), -d256(co(c.ia) * co(c.ib) * length),
                          s(c.ib) * length);
        }
    }
}

// 0x80 is added before the low byte is dropped: 0x007F gives 0, 0x0080 gives 1, and 0xFF80 wraps
// round to 0. Bits above the low 16 have no effect. A length of 1 shows the factors themselves.
TEST_F(DirectionVectorTest, word_angles_round_to_the_nearest_direction_and_wrap) {
    struct Case {
        u32 a, index;
    } const cases[] = {{0x007F, 0},   {0x0080, 1},   {0xFF80, 0},    {0xFF7F, 255},
                       {0x7F80, 128}, {0x8000, 128}, {0x12340080, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        vector(f_060318BC, c.a, 0, 1);
        expect_vector(s(c.index), -co(c.index), 0);
    }
}

} // namespace
