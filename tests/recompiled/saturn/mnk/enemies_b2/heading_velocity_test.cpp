// Velocities from speed and heading, tilted by the pitch.
#include "tests/recompiled/saturn/mnk/enemies_b2/motion_fixture.h"

namespace {
using namespace motion_test;

// Made-up factors, distinct per word and of both signs, in one run of 320
// words: the y table is the x table a quarter turn on.
i32 factor(u32 w) {
    // Runs from -500 at word 0 to 457 at word 319 and is never 0, since 500 is not a multiple of
    // 3. A product with a non-zero speed therefore cannot be mistaken for a cleared output.
    return 3 * i32(w) - 500;
}
i32 fx(u32 i) {
    return factor(i);
}
// 64 of the 256 heading steps are a quarter turn; index 255 reads word 319, the last one filled.
i32 fy(u32 i) {
    return factor(i + 64);
}

class HeadingVelocity : public MotionTest {
  protected:
    void SetUp() override {
        MotionTest::SetUp();
        for (u32 w = 0; w < 320; ++w)
            put16(kDirectionXTable + 2 * w, u32(factor(w)));
        // MACL receives the results of SH-2 multiplies, so a known value here shows whether a
        // routine hands it back unchanged.
        ctx.macl = 0x3AC13AC1;
        // Each of the six output longs gets its own pattern, so a long that was not written can be
        // told from one that was, and from its neighbours.
        for (u32 o = 0; o < 24; o += 4)
            put32(kMotionRecord + motion::kVelX + o, 0xDEAD0000 + o);
    }
    void motion(u32 speed, u32 pitch, u32 heading) {
        put16(kMotionRecord + motion::kSpeed, speed);
        put16(kMotionRecord + motion::kPitch, pitch);
        put16(kMotionRecord + motion::kHeading, heading);
    }
    u32 at(u32 offset) { return get32(kMotionRecord + offset); }
};

// The byte rule takes the low byte of the heading as the index. The rounded rule adds 0x80 and
// takes the high byte, wrapping at a full turn: 0x0080 gives 1, while 0xFF80 becomes 0x10000 and
// gives 0. For index 0x34 the x factor is 3 * 52 - 500 = -344, so speed 0x0200 gives x = -176128.
TEST_F(HeadingVelocity, planar_forms_read_the_heading_by_their_rule) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 heading, index;
    } const cases[] = {
        {"byte rule, low byte", f_06034D22, 0x0034, 0x34},
        {"byte rule ignores the high byte", f_06034D22, 0x1234, 0x34},
        {"rounded 0x007F", f_06034D68, 0x007F, 0},
        {"rounded 0x0080", f_06034D68, 0x0080, 1},
        {"rounded 0x8000", f_06034D68, 0x8000, 128},
        {"rounded 0xFF7F", f_06034D68, 0xFF7F, 255},
        {"rounded 0xFF80", f_06034D68, 0xFF80, 0},
    };
    for (const Case& c : cases) {
        for (const i32 speed : {0x0200, -0x0180}) {
            SCOPED_TRACE(testing::Message() << c.name << " speed " << speed);
            // The planar forms must ignore this non-zero pitch and leave the third velocity long
            // alone.
            motion(u32(speed), 0x4000, c.heading);
            call(c.fn, kMotionRecord);
            EXPECT_EQ(at(motion::kVelX), u32(fx(c.index) * speed));
            EXPECT_EQ(at(motion::kVelX + 4), u32(-(fy(c.index) * speed)));
            EXPECT_EQ(at(motion::kVelX + 8), 0xDEAD0008u);
            EXPECT_EQ(ctx.macl, 0x3AC13AC1u);
        }
    }
}

// A zero speed bypasses the tables: a three-axis form stores 0 at offsets +8, +4 and +0, in that
// order, and makes no other store into the watched fields.
TEST_F(HeadingVelocity, zero_speed_clears_the_outputs_last_axis_first) {
    struct Case {
        SH2Fn fn;
        u32 out, count;
    } const cases[] = {
        {f_06034D22, motion::kVelX, 2}, {f_06034D68, motion::kVelX, 2}, {f_06034DD0, motion::kVelX, 3},
        {f_06034EBC, motion::kVelX, 3}, {f_0603518C, motion::kAuxX, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out + c.count);
        motion(0, 0x1234, 0x5678);
        // The list is emptied after motion() because from the second case on the watch is already
        // set, and the test's own writes must not be counted.
        stores().clear();
        watch_record();
        call(c.fn, kMotionRecord);
        // Has to stop the test on a mismatch, as the loop below indexes the list up to this count.
        ASSERT_EQ(stores().size(), c.count);
        for (u32 n = 0; n < c.count; ++n) {
            EXPECT_EQ(stores()[n].address, kMotionRecord + c.out + 4 * (c.count - 1 - n));
            EXPECT_EQ(stores()[n].value, 0u);
        }
    }
}

// The x and y outputs use two factors and are divided by 256, while z is the pitch's x factor
// times the speed, undivided. An index of 0 from a non-zero pitch word still goes through both
// factors: 0x0100 under the byte rule and 0xFF90 under the rounded one both read entry 0, whose y
// factor is -308.
TEST_F(HeadingVelocity, spatial_forms_tilt_by_the_pitch) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 out;
        u32 pitch, heading, p, h;
    } const cases[] = {
        {"byte rule", f_06034DD0, motion::kVelX, 0xAB20, 0xCD40, 0x20, 0x40},
        {"byte rule, pitch index 0", f_06034DD0, motion::kVelX, 0x0100, 0x0010, 0, 0x10},
        {"rounded", f_06034EBC, motion::kVelX, 0x2080, 0x407F, 0x21, 0x40},
        {"rounded, pitch index 0", f_06034EBC, motion::kVelX, 0x0010, 0xFF90, 0, 0},
        {"rounded, negative pitch index 0", f_06034EBC, motion::kVelX, 0xFF90, 0x1000, 0, 0x10},
        {"offset form", f_0603518C, motion::kAuxX, 0xE000, 0x8000, 0xE0, 0x80},
    };
    for (const Case& c : cases) {
        for (const i32 speed : {0x7800, -0x0123}) {
            SCOPED_TRACE(testing::Message() << c.name << " speed " << speed);
            // The previous pass has overwritten one triple, so the patterns are laid down again
            // before each call.
            for (u32 o = 0; o < 24; o += 4)
                put32(kMotionRecord + motion::kVelX + o, 0xDEAD0000 + o);
            motion(u32(speed), c.pitch, c.heading);
            call(c.fn, kMotionRecord);
            // Multiplied unsigned so that the wrap to 32 bits is well defined in C++. It does
            // happen: at indexes 0 and 0 with speed 0x7800, 154000 * 30720 exceeds 2^32.
            const i32 rx = i32(u32(fy(c.p) * fx(c.h)) * u32(speed));
            const i32 ry = i32(u32(fy(c.p) * fy(c.h)) * u32(speed));
            EXPECT_EQ(at(c.out), u32(rx / 256));
            EXPECT_EQ(at(c.out + 4), u32(-(ry / 256)));
            EXPECT_EQ(at(c.out + 8), u32(fx(c.p) * speed));
            // f_0603518C writes the triple at kAuxX and the others the one at kVelX; whichever is
            // not the output must keep its pattern.
            const u32 untouched = c.out == motion::kAuxX ? motion::kVelX : motion::kAuxX;
            for (u32 o = 0; o < 12; o += 4)
                EXPECT_EQ(at(untouched + o), 0xDEAD0000 + untouched - motion::kVelX + o);
            EXPECT_EQ(ctx.macl, 0x3AC13AC1u);
        }
    }
}

// Here the whole pitch word is 0, not just its index, and the pitch factors are left out
// altogether. With these tables the tilted formula would give z = -500 * speed instead of 0, so
// the two paths cannot be confused.
TEST_F(HeadingVelocity, spatial_forms_with_pitch_zero_match_the_planar_forms) {
    struct Case {
        SH2Fn spatial, planar;
        u32 heading;
    } const cases[] = {{f_06034DD0, f_06034D22, 0x1234}, {f_06034EBC, f_06034D68, 0x12C0}};
    for (const Case& c : cases) {
        motion(0x0321, 0, c.heading);
        call(c.planar, kMotionRecord);
        const u32 x = at(motion::kVelX), y = at(motion::kVelX + 4);
        // Different values go in first, so that a match cannot be left over from the planar call.
        put32(kMotionRecord + motion::kVelX, 1);
        put32(kMotionRecord + motion::kVelX + 4, 2);
        put32(kMotionRecord + motion::kVelX + 8, 3);
        call(c.spatial, kMotionRecord);
        EXPECT_EQ(at(motion::kVelX), x);
        EXPECT_EQ(at(motion::kVelX + 4), y);
        EXPECT_EQ(at(motion::kVelX + 8), 0u);
    }
}

// For -255 the outputs are 0, where a plain arithmetic shift would give -1; -257 gives -1 rather
// than -2. The y output is negated after the division, so -256 yields 1. Pitch 0x0100 has index 0
// but is a non-zero word, which keeps the two-factor path in use.
TEST_F(HeadingVelocity, two_factor_products_round_toward_zero) {
    // Factors 1 and 1 at index 0 leave r equal to the speed.
    put16(kDirectionXTable, 1);
    put16(kDirectionYTable, 1);
    put16(kDirectionXTable + 2, 0);
    struct Case {
        i32 r, x, y;
    } const cases[] = {{-255, 0, 0}, {-256, -1, 1}, {-257, -1, 1}, {255, 0, 0}, {511, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        motion(u32(c.r), 0x0100, 0);
        call(f_06034DD0, kMotionRecord);
        EXPECT_EQ(at(motion::kVelX), u32(c.x));
        EXPECT_EQ(at(motion::kVelX + 4), u32(c.y));
    }
}

TEST_F(HeadingVelocity, product_wraps_to_32_bits_before_the_division) {
    put16(kDirectionXTable, 0x7FFF);
    put16(kDirectionYTable, 0x7FFF);
    motion(0x7FFF, 0x0100, 0);
    call(f_06034DD0, kMotionRecord);
    // The three factors of 0x7FFF leave 0x40017FFF in 32 bits, so the velocity is 0x0040017F.
    // Dividing the full product first would leave 0xFF40017F in the low 32 bits.
    const u32 r = u32(0x7FFF * 0x7FFF) * 0x7FFFu;
    EXPECT_EQ(at(motion::kVelX), u32(i32(i32(r) < 0 ? r + 255 : r) >> 8));
}

} // namespace
