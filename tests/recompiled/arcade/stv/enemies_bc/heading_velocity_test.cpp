// Velocities from speed, heading and pitch; the direction of a vector and
// its inverse.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

constexpr u32 kRecord = 0x0607C010; // a sprite_record
// Marks the vector fields a routine has to leave alone; a check for this value proves that nothing
// was written there.
constexpr u32 kFill = 0xDEADBEEF;

// Made-up factors for the 320 words the two direction tables span.
i32 factor(u32 i) {
    // Ranges from -255 to 255. 53 and 511 have no common factor, so the 320 values all differ and
    // reading a neighbouring entry gives a wrong product.
    return i32((i * 53 + 7) % 511) - 255;
}
i32 dx(u32 d) {
    return factor(d);
}
i32 dy(u32 d) {
    // The second table begins 64 words into the first, a quarter of the 256 directions. Direction
    // 255 thus reads word 319, the last one filled.
    return factor(d + 64);
}
i32 over_256(i64 t) {
    // The product is first cut to 32 bits, as in the routine's own arithmetic. The division then
    // cuts toward zero, where an arithmetic shift would round down: -255 gives 0, not -1.
    return i32(t) / 256; // toward zero
}

class HeadingVelocity : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        for (u32 i = 0; i < 320; i++)
            put16(kDirectionXTable + 2 * i, u16(factor(i)));
    }
    // The record's words set, every vector field filled, the routine run.
    void velocity(SH2Fn fn, u32 speed, u32 heading, u32 pitch = 0) {
        for (u32 a = rec::kVelocityX; a < rec::kSpeed; a += 4)
            put32(kRecord + a, kFill);
        put16(kRecord + rec::kSpeed, speed);
        put16(kRecord + rec::kPitch, pitch);
        put16(kRecord + rec::kHeading, heading);
        ctx.r[4] = kRecord;
        // The multiplier registers get known values because these routines multiply and yet must
        // hand both back unchanged.
        ctx.macl = 0x2468ACE0;
        ctx.mach = 0x13579BDF;
        mark_saved();
        run(fn);
        expect_saved();
        EXPECT_EQ(ctx.r[4], kRecord);
        EXPECT_EQ(ctx.macl, 0x2468ACE0u);
        EXPECT_EQ(ctx.mach, 0x13579BDFu);
        EXPECT_EQ(get16(kRecord + rec::kSpeed), speed & 0xFFFF);
        EXPECT_EQ(get16(kRecord + rec::kHeading), heading & 0xFFFF);
    }
    i32 at(u32 offset) const {
        return i32(get32(kRecord + offset));
    }
};

TEST_F(HeadingVelocity, PlanarDirectionsByEitherReading) {
    struct Case {
        SH2Fn fn;
        u32 heading, direction;
    };
    // f_060315C4 rounds the heading to the nearest of 256 directions: 0x007F + 0x80 stays in
    // direction 0, 0x0080 reaches 1, and 0xFF80 wraps round to 0. f_0603157E takes the low byte as
    // it stands, so 0x1234 is direction 0x34.
    const Case cases[] = {
        {f_060315C4, 0x007F, 0},    {f_060315C4, 0x0080, 1},   {f_060315C4, 0x017F, 1},
        {f_060315C4, 0x0180, 2},    {f_060315C4, 0xFF7F, 255}, {f_060315C4, 0xFF80, 0},
        {f_060315C4, 0x7F80, 0x80}, {f_0603157E, 0x1234, 0x34}, {f_0603157E, 0x0100, 0},
    };
    for (const Case& c : cases) {
        // The negative speed shows that the word is sign-extended before the multiplication.
        for (i32 speed : {0x180, -7}) {
            velocity(c.fn, u32(speed), c.heading);
            EXPECT_EQ(at(rec::kVelocityX), dx(c.direction) * speed) << std::hex << c.heading;
            EXPECT_EQ(at(rec::kVelocityY), -(dy(c.direction) * speed)) << std::hex << c.heading;
            EXPECT_EQ(get32(kRecord + rec::kVelocityZ), kFill); // z untouched
        }
    }
    // Speed 0 clears x and y whatever the heading; the extreme product fits.
    velocity(f_060315C4, 0, 0x4000);
    EXPECT_EQ(at(rec::kVelocityX), 0);
    EXPECT_EQ(at(rec::kVelocityY), 0);
    put16(kDirectionXTable + 2 * 3, 0x8000);
    velocity(f_0603157E, 0x8000, 3);
    // The largest product of two signed words: -32768 x -32768 = 2^30, which still fits in a
    // signed long.
    EXPECT_EQ(get32(kRecord + rec::kVelocityX), 0x40000000u);
}

TEST_F(HeadingVelocity, SpatialPathsAndDestinations) {
    struct Case {
        SH2Fn fn;
        u32 speed, heading, pitch;
        u32 h, p;       // directions read
        bool spatial;   // the pitched path
        u32 out, other; // written vector; the one left alone
    };
    // The choice of path depends on the whole pitch word, not on the direction it rounds to. Pitch
    // 0x0040 rounds to direction 0 and 0x0100 has a low byte of 0, yet both take the pitched path;
    // only a word of 0 is planar.
    const Case cases[] = {
        {f_06031718, 0x0123, 0x3780, 0x0000, 0x38, 0, false, rec::kVelocityX, rec::kSecondX},
        {f_06031718, 0x0123, 0x3780, 0x0040, 0x38, 0, true, rec::kVelocityX, rec::kSecondX},
        {f_06031718, 0xFF00, 0x3780, 0xFF80, 0x38, 0, true, rec::kVelocityX, rec::kSecondX},
        {f_06031718, 0x0321, 0xC17F, 0x2A80, 0xC1, 0x2B, true, rec::kVelocityX, rec::kSecondX},
        {f_060319E8, 0x0321, 0xC17F, 0x2A80, 0xC1, 0x2B, true, rec::kSecondX, rec::kVelocityX},
        {f_060319E8, 0x0010, 0x0200, 0x0000, 2, 0, false, rec::kSecondX, rec::kVelocityX},
        {f_0603162C, 0x0200, 0x1A37, 0x0000, 0x37, 0, false, rec::kVelocityX, rec::kSecondX},
        {f_0603162C, 0x0200, 0x1A37, 0x0100, 0x37, 0, true, rec::kVelocityX, rec::kSecondX},
        {f_0603162C, 0x0200, 0x1A37, 0xFFC9, 0x37, 0xC9, true, rec::kVelocityX, rec::kSecondX},
    };
    for (const Case& c : cases) {
        velocity(c.fn, c.speed, c.heading, c.pitch);
        // The speed is a signed word, so 0xFF00 stands for -256.
        const i32 s = i16(c.speed);
        i32 x = dx(c.h) * s, y = -(dy(c.h) * s), z = 0;
        if (c.spatial) {
            // The pitch's second factor scales x and y, and that product is divided by 256. z
            // takes the first factor times the speed with no division.
            x = over_256(i64(s) * dx(c.h) * dy(c.p));
            y = -over_256(i64(s) * dy(c.h) * dy(c.p));
            z = dx(c.p) * s;
        }
        EXPECT_EQ(at(c.out), x) << std::hex << c.heading << " " << c.pitch;
        EXPECT_EQ(at(c.out + 4), y) << std::hex << c.heading << " " << c.pitch;
        EXPECT_EQ(at(c.out + 8), z) << std::hex << c.heading << " " << c.pitch;
        for (u32 k = 0; k < 12; k += 4)
            EXPECT_EQ(get32(kRecord + c.other + k), kFill);
        EXPECT_EQ(get16(kRecord + rec::kPitch), c.pitch);
    }
    // Speed 0 has to clear all three components, z included, even though heading and pitch are not
    // zero.
    for (SH2Fn fn : {f_06031718, f_060319E8, f_0603162C}) {
        velocity(fn, 0, 0x1234, 0x5678);
        const u32 out = fn == f_060319E8 ? rec::kSecondX : rec::kVelocityX;
        for (u32 k = 0; k < 12; k += 4)
            EXPECT_EQ(at(out + k), 0);
    }
}

TEST_F(HeadingVelocity, SpatialRoundingTowardZeroAndWrap) {
    // Factors 1 at heading 5 and pitch 9 make t the speed itself.
    put16(kDirectionXTable + 2 * 5, 1);
    put16(kDirectionYTable + 2 * 5, 1);
    put16(kDirectionYTable + 2 * 9, 1);
    // 255 and -255 both give 0, and -257 gives -1. A shift to the right would give -1 and -2 for
    // the negative ones, so these cases tell the two apart.
    const struct {
        i32 speed, x;
    } cases[] = {{255, 0}, {-255, 0}, {256, 1}, {-256, -1}, {-257, -1}, {0x7FFF, 0x7F}};
    for (const auto& c : cases) {
        velocity(f_0603162C, u32(c.speed), 5, 9);
        EXPECT_EQ(at(rec::kVelocityX), c.x) << c.speed;
        EXPECT_EQ(at(rec::kVelocityY), -c.x) << c.speed;
    }
    // |speed x m| past 2^31 wraps: 0x7FFF x 0x7FFF x 0x7FFF.
    put16(kDirectionXTable + 2 * 5, 0x7FFF);
    put16(kDirectionYTable + 2 * 9, 0x7FFF);
    velocity(f_0603162C, 0x7FFF, 5, 9);
    // Unsigned arithmetic wraps by definition, where a signed product would be undefined. The low
    // 32 bits are 0x40017FFF, and divided by 256 that is 0x40017F.
    const u32 t = 0x7FFFu * (0x7FFFu * 0x7FFFu);
    EXPECT_EQ(at(rec::kVelocityX), over_256(i64(i32(t))));
}

// The direction tests read a made-up arctangent copy whose high bytes are
// noise: only the low byte may count.
class VectorDirection : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(enemies_entry::kByteCopy, byte_copy);
        // 65 entries, since a ratio of 64, where both magnitudes are equal, is a valid index.
        for (u32 i = 0; i <= 64; i++)
            put16(kArctangentTable + 2 * i, u16((i * 0x0100 + 0x3300) | entry(i)));
    }
    static u32 entry(u32 i) {
        // Entry 0 is 3 and not the 0 of a true arctangent, so even a vector on an axis shows
        // whether the entry was added or subtracted. Entry 38 is 193, which reads as -63 once
        // taken as a signed byte.
        return (i * 5 + 3) & 0xFF; // e0 = 3, e64 = 0x43
    }
    static void byte_copy(SH2Context& ctx) {
        log_call(enemies_entry::kByteCopy, ctx);
        // The count comes in r0, the destination in r1 and the source in r2.
        for (u32 k = 0; k < ctx.r[0]; k++)
            st8(ctx.r[1] + k, ld8(ctx.r[2] + k));
        rts(ctx);
    }
    i32 direction(u32 x, u32 y) {
        g_calls.clear();
        ctx.r[4] = x;
        ctx.r[5] = y;
        ctx.macl = 0x0BADF00D;
        mark_saved();
        run(f_06031E14);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x0BADF00Du);
        const std::vector<Call> copies = calls_of(enemies_entry::kByteCopy);
        // The routine must copy its table exactly once per call, whatever the vector.
        EXPECT_EQ(copies.size(), 1u);
        return i32(ctx.r[0]);
    }
};

TEST_F(VectorDirection, OctantsAxesDiagonalsAndScale) {
    constexpr u32 kOne = 0x10000;
    const i32 e0 = 3, e64 = 0x43;
    struct Case {
        u32 x, y;
        i32 angle; // as a signed byte
    };
    // Angles run from 0 at minus y through 64 at plus x, and a table of one octant serves all
    // eight by adding or subtracting. For (3, -5) the index is 3 x 64 / 5 = 38, and scaling both
    // by 0x10000 keeps it. For (1, 100) the ratio falls to 0.
    const Case cases[] = {
        {0, 0u - kOne, e0},
        {kOne, 0, 64 + e0},
        {0, kOne, i8(128 - e0)},
        {0u - kOne, 0, -64 - e0},
        {kOne, 0u - kOne, 64 - e64},
        {kOne, kOne, 64 + e64},
        {0u - kOne, kOne, -64 - e64},
        {0u - kOne, 0u - kOne, -64 + e64},
        {3, 0u - 5, i32(entry(38))},
        {3 * kOne, 0u - 5 * kOne, i32(entry(38))},
        {1, 100, i8(128 - e0)},
        {100, 0u - 1, 64 - e0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(direction(c.x, c.y), i8(c.angle)) << std::hex << c.x << "," << c.y;
    // The ratio divides the shifted smaller magnitude by the larger.
    direction(3, 0u - 5);
    const std::vector<Call> divides = calls_of(enemies_entry::kDivide);
    ASSERT_EQ(divides.size(), 1u);
    EXPECT_EQ(divides[0].r4, 3u << 6);
    EXPECT_EQ(divides[0].r5, 5u);
}

TEST_F(VectorDirection, ZeroVectorPointsAlongPlusX) {
    // The library's divider reports the zero divisor; the routine goes on.
    EXPECT_EQ(direction(0, 0), 64 + 3);
    EXPECT_EQ(calls_of(enemies_entry::kDivide).size(), 1u);
}

TEST_F(VectorDirection, HeadingPitchAndSpeedFromAVelocity) {
    stand_in(enemies_entry::kSquareRoot, answering<enemies_entry::kSquareRoot>);
    stand_in(enemies_entry::kDotProduct, answering<enemies_entry::kDotProduct>);
    struct Case {
        u32 vx, vy, vz;
        u32 horizontal, length; // the square roots' answers
        u32 heading, pitch, speed;
    };
    // A purely vertical velocity has a zero horizontal part, so its heading is that of the zero
    // vector, 67. The pitch is 67 or -67 by the sign of z. The speed is the length divided by 256,
    // toward zero, so -257 gives -1, stored as 0xFFFF.
    const Case cases[] = {
        {0x10000, 0, 0, 0x10000, 0x10000, (64 + 3) << 8, 3 << 8, 0x100},
        {0, 0, 0x20000, 0, 0x20000, (64 + 3) << 8, (64 + 3) << 8, 0x200},
        {0, 0, 0xFFFE0000, 0, 0x20000, (64 + 3) << 8, u16(-64 - 3) << 8, 0x200},
        {0x10000, 0, 0, 0x10000, 0xFFFFFEFF, (64 + 3) << 8, 3 << 8, 0xFFFF}, // -257 / 256
    };
    for (const Case& c : cases) {
        put32(kRecord + rec::kVelocityX, c.vx);
        put32(kRecord + rec::kVelocityY, c.vy);
        put32(kRecord + rec::kVelocityZ, c.vz);
        g_calls.clear();
        // The roots and the dot product answer in turn: horizontal, dot, length.
        g_answers = {c.horizontal, 0x5555, c.length};
        ctx.r[4] = kRecord;
        mark_saved();
        run(f_06031B6C);
        expect_saved();
        EXPECT_EQ(get16(kRecord + rec::kHeading), c.heading & 0xFFFF);
        EXPECT_EQ(get16(kRecord + rec::kPitch), c.pitch & 0xFFFF);
        EXPECT_EQ(get16(kRecord + rec::kSpeed), c.speed);
        EXPECT_EQ(get32(kRecord + rec::kVelocityZ), c.vz); // velocity kept
        const std::vector<Call> roots = calls_of(enemies_entry::kSquareRoot);
        ASSERT_EQ(roots.size(), 2u);
        // Each square is shifted down on its own before the sum: 0x10000 squared is 2^32, and
        // shifted by 16 it is 0x10000 again, or 1.0.
        EXPECT_EQ(roots[0].r4, u32(u64(i64(i32(c.vx)) * i32(c.vx)) >> 16) +
                                   u32(u64(i64(i32(c.vy)) * i32(c.vy)) >> 16));
        // The second root must be taken of the dot product's answer, not of a sum worked out anew.
        EXPECT_EQ(roots[1].r4, 0x5555u);
        const std::vector<Call> dots = calls_of(enemies_entry::kDotProduct);
        ASSERT_EQ(dots.size(), 1u);
        EXPECT_EQ(dots[0].r4, kRecord + rec::kVelocityX);
        EXPECT_EQ(dots[0].r5, kRecord + rec::kVelocityX);
    }
}

} // namespace
} // namespace enemies_test
