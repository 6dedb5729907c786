// Lengths and distances in the x-y plane, and the share of the scroll step.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

// kLength is called directly by the length tests and replaced by a scripted answer in the
// nearest-player test.
constexpr u32 kDirection = 0x06031E14, kLength = 0x0604A550;
// Presence is one byte per player, and the positions lie 12 bytes apart, with x and y as the first
// two words.
constexpr u32 kPresence = 0x060BD9C0, kPositions = 0x060BD9CC;
constexpr u32 kPointA = 0x060F1000, kPointB = 0x060F1010;
constexpr u32 kDivision = 0x06053098;

// Angles the direction routine will answer, in call order. The queue's address is a template
// argument of the replacement, so it needs static storage.
inline std::deque<u32> g_direction;

// Fixture that scripts the direction routine and fixes three cosines, so a length follows from
// numbers chosen in the test and not from a real angle computation.
class DistanceKit : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        g_direction.clear();
        stand_in(kDirection, answer<kDirection, &g_direction, 0>);
        // Cosines of the quarter turn: entry 64 - a.
        put16(kDirectionXTable + 2 * 64, 256);
        // Angle 16 reads entry 48 and gets 0xDD; the entry below serves angle 44 with a zero
        // cosine. 256 stands for one.
        put16(kDirectionXTable + 2 * 48, 0x00DD);
        put16(kDirectionXTable + 2 * 20, 0);
    }
    u32 length(u32 x, u32 y) {
        ctx.r[4] = x;
        ctx.r[5] = y;
        // The multiplier's low register is given a recognisable value because the routine has to
        // hand it back unchanged, along with the saved registers.
        ctx.macl = 0x600DCAFE;
        mark_saved();
        run(f_0604A550);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x600DCAFEu);
        return ctx.r[0];
    }
};

// The length is |y| in whole units times a reciprocal cosine: 0x10000000 divided by the cosine
// shifted up by 8, then shifted up by 4. For cosine 0xDD that is 0x12880, and 5 times it gives
// 0x5CA80, about 5.79. Dropping the fraction of y first turns 3.75 into 3.
TEST_F(DistanceKit, LengthIsTheWholePartOfYOverTheCosine) {
    struct Case {
        u32 x, y, direction;
        u32 length;
    };
    const Case cases[] = {
        {0, 0xFFFC4000, 0, 0x30000},               // 3.75 straight up: the fraction dropped
        {0, 0, 0, 0},                              // the zero vector
        {0x00640000, 0x0000FFFF, 0, 0},            // under one unit of y
        {0x00030000, 0x00050000, 16, 5 * 0x12880}, // 0x10000000 / 0xDD00 = 0x1288, << 4
        {0x00030000, 0x00050000, 44, 0},           // a zero cosine divides by zero
    };
    for (const Case& c : cases) {
        // Each vector is tried in four sign combinations. The length must not depend on the
        // quadrant, since the routine folds the vector into one before asking for its angle.
        for (const auto& [sx, sy] :
             {std::pair{1, 1}, std::pair{-1, 1}, std::pair{1, -1}, std::pair{-1, -1}}) {
            g_calls.clear();
            g_direction = {c.direction};
            EXPECT_EQ(length(u32(i32(c.x) * sx), u32(i32(c.y) * sy)), c.length)
                << std::hex << c.x << " " << c.y;
            // Negating as unsigned avoids signed overflow while building the expected absolute
            // values.
            const u32 ax = i32(c.x) < 0 ? 0u - c.x : c.x, ay = i32(c.y) < 0 ? 0u - c.y : c.y;
            EXPECT_EQ(calls_of(kDirection)[0].r4, ax);
            // The direction routine is asked about |x| and -|y|, so y is negative or zero at that
            // call.
            EXPECT_EQ(calls_of(kDirection)[0].r5, 0u - ay);
            EXPECT_EQ(get32(stv_test::kStack - 16), ax); // the frame's word
        }
    }
}

// The points are (1, 7) and (4, 2). With the angle answered as 0 the cosine is one, so the result
// is the y difference alone, 5 units, in either order.
TEST_F(DistanceKit, DistanceOfTwoPointsEitherWayRound) {
    put32(kPointA, 0x00010000);
    put32(kPointA + 4, 0x00070000);
    put32(kPointB, 0x00040000);
    put32(kPointB + 4, 0x00020000);
    for (const auto& [a, b] : {std::pair{kPointA, kPointB}, std::pair{kPointB, kPointA}}) {
        g_calls.clear();
        g_direction = {0};
        ctx.r[4] = a;
        ctx.r[5] = b;
        mark_saved();
        run(f_0604A4E0);
        expect_saved();
        EXPECT_EQ(ctx.r[0], 0x50000u);
        EXPECT_EQ(calls_of(kDirection)[0].r4, 0x30000u);
        EXPECT_EQ(calls_of(kDirection)[0].r5, 0u - 0x50000);
        EXPECT_EQ(get32(stv_test::kStack - 16), 0x30000u);
        // This frame word keeps the sign of a minus b, 0x50000 one way and 0xFFFB0000 the other,
        // although the length routine's inputs are the same.
        EXPECT_EQ(get32(stv_test::kStack - 20), get32(a + 4) - get32(b + 4));
    }
}

TEST_F(DistanceKit, DistanceToTheNearerPresentPlayer) {
    struct Case {
        u8 present1, present2;
        std::vector<u32> lengths; // answers, one per present player
        u32 result;
    };
    // A nonzero presence byte counts, 0x80 included. 0x80000000 loses to 0x7000, so the lengths
    // compare as unsigned. A length of 0 wins like another number, and with nobody present the
    // result is also 0, so a caller cannot tell these two apart.
    const Case cases[] = {
        {0, 0, {}, 0},
        {0, 0x80, {0x1230}, 0x1230},
        {1, 1, {0x5000, 0x3000}, 0x3000},
        {1, 1, {0x3000, 0x3000}, 0x3000},
        {1, 1, {0x80000000, 0x7000}, 0x7000},
        {1, 1, {0, 0x7000}, 0},
    };
    const u32 object = kRecord;
    put32(object + 36, 0x00100000);
    put32(object + 40, 0x00200000);
    put32(kPositions, 0x00010000);
    put32(kPositions + 4, 0x00020000);
    put32(kPositions + 12, 0x00030000);
    put32(kPositions + 16, 0x00040000);
    // C++ allows no nested functions, so a static member of a local struct supplies the plain
    // function pointer. It answers from the fragment queue, borrowed here for lengths.
    struct Seen {
        static void length_stand_in(SH2Context& ctx) {
            log_call(kLength, ctx);
            ctx.r[0] = take(g_fragment, 0);
            rts(ctx);
        }
    };
    stand_in(kLength, Seen::length_stand_in);
    for (const Case& c : cases) {
        put8(kPresence, c.present1);
        put8(kPresence + 1, c.present2);
        g_fragment.assign(c.lengths.begin(), c.lengths.end());
        g_calls.clear();
        ctx.r[4] = object;
        mark_saved();
        run(f_0604A47C);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.result);
        std::vector<Call> want;
        // The vectors are object minus player: 0x10 - 1 = 0x0F and 0x20 - 2 = 0x1E for player 1.
        if (c.present1) want.push_back({kLength, 0x000F0000, 0x001E0000, 0});
        if (c.present2) want.push_back({kLength, 0x000D0000, 0x001C0000, 0});
        const std::vector<Call> seen = calls_of(kLength);
        // A mismatch must stop the test here, because the loop below indexes both vectors.
        ASSERT_EQ(seen.size(), want.size());
        for (size_t k = 0; k < seen.size(); k++) {
            EXPECT_EQ(seen[k].r4, want[k].r4);
            EXPECT_EQ(seen[k].r5, want[k].r5);
        }
    }
}

TEST_F(DistanceKit, ScrollShareAddsTheQuotientPerAxis) {
    struct Case {
        u32 divisor, step;
        u32 added;
    };
    // Just the low half of the divisor counts, as a signed number: 0x0001000E divides by 14 and
    // 0xFFFF by -1. 0x00010000 therefore divides by zero, which adds 0. -20 / 14 gives -1,
    // truncated toward zero and not floored.
    const Case cases[] = {
        {0x0001000E, 0x0000001C, 2},
        {0x0000FFFF, 0x00000100, 0xFFFFFF00},
        {0x00010000, 0x00000100, 0},
        {14, 0xFFFFFFEC, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        for (u32 axis = 0; axis < 3; axis++) {
            put32(kScrollStepXYZ + 4 * axis, c.step);
            // Different starting values per axis would expose a quotient added to the wrong word.
            put32(kRecord + 48 + 4 * axis, 0x1000 * (axis + 1));
        }
        g_calls.clear();
        ctx.r[4] = kRecord;
        ctx.r[5] = c.divisor;
        mark_saved();
        run(f_0604A410);
        expect_saved();
        for (u32 axis = 0; axis < 3; axis++)
            EXPECT_EQ(get32(kRecord + 48 + 4 * axis), 0x1000 * (axis + 1) + c.added) << std::hex << c.divisor;
        EXPECT_EQ(count(kDivision), 3u);
        EXPECT_EQ(get32(stv_test::kStack - 4), stv_test::kReturn);
    }
}

// The shift routine as the game's: a negative count shifts nothing, 32 or
// more leaves the sign; it spoils r1 so that a count kept there shows.
void shift_stand_in(SH2Context& ctx) {
    log_call(0x060535B4, ctx);
    const i32 v = i32(ctx.r[0]), n = i32(ctx.r[1]);
    // The limits are handled apart because C++ leaves a shift by a negative count, or by 32 and
    // more, undefined.
    ctx.r[0] = n < 0 ? u32(v) : n >= 32 ? (v < 0 ? 0xFFFFFFFF : 0) : u32(v >> n);
    ctx.r[1] = 0xDEAD;
    rts(ctx);
}

TEST_F(DistanceKit, ScrollShiftAddsTheShiftedStepPerAxis) {
    struct Case {
        u32 count;
        u32 step[3];
        u32 start[3];
        u32 sum[3];
    };
    // Unlike the division, the shift rounds down: -9 shifted by 3 is -2. In the first case 0x10000
    // >> 3 = 0x2000, plus 0x100 gives 0x2100.
    const Case cases[] = {
        {3, {0x00010000, 0, 0xFFFF8000}, {0x100, 0x200, 0x300}, {0x2100, 0x200, 0xFFFFF300}},
        {3, {0xFFFFFFFF, 0xFFFFFFF8, 0xFFFFFFF7}, {0, 0, 0}, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE}}, // floors
        {3, {7, 0, 0}, {5, 5, 5}, {5, 5, 5}},
        {0, {0x123, 0xFFFFFF00, 9}, {1, 1, 1}, {0x124, 0xFFFFFF01, 10}},
        {0x0000FFFD, {0x123, 0xFFFFFF00, 9}, {1, 1, 1}, {0x124, 0xFFFFFF01, 10}}, // count -3: whole step
        {32, {0x7FFFFFFF, 0x80000000, 0}, {4, 4, 4}, {4, 3, 4}},
        {0x7FFF, {5, 0xFFFFFFFB, 0}, {4, 4, 4}, {4, 3, 4}},
        {0x00010003, {0x80, 0x80, 0x80}, {0, 0, 0}, {0x10, 0x10, 0x10}}, // the upper half ignored
        {0, {1, 0, 0}, {0x7FFFFFFF, 0, 0}, {0x80000000, 0, 0}},         // wraps, no saturation
    };
    stand_in(0x060535B4, shift_stand_in);
    for (const Case& c : cases) {
        for (u32 axis = 0; axis < 3; axis++) {
            put32(kScrollStepXYZ + 4 * axis, c.step[axis]);
            put32(kRecord + 48 + 4 * axis, c.start[axis]);
        }
        // Sentinels on both sides of the three position words at +48 to +59, to catch a write
        // outside them.
        put32(kRecord + 44, 0x4444);
        put32(kRecord + 60, 0x6666);
        g_calls.clear();
        ctx.r[4] = kRecord;
        ctx.r[5] = c.count;
        mark_saved();
        run(f_0604A3DC);
        expect_saved();
        for (u32 axis = 0; axis < 3; axis++) {
            EXPECT_EQ(get32(kRecord + 48 + 4 * axis), c.sum[axis]) << std::hex << c.count << " axis " << axis;
            EXPECT_EQ(get32(kScrollStepXYZ + 4 * axis), c.step[axis]);
        }
        EXPECT_EQ(get32(kRecord + 44), 0x4444u);
        EXPECT_EQ(get32(kRecord + 60), 0x6666u);
        const std::vector<Call> shifts = calls_of(0x060535B4);
        ASSERT_EQ(shifts.size(), 3u);
        for (const Call& s : shifts)
            EXPECT_EQ(s.r5, c.count); // r4 and r5 kept through the calls
        // The working registers left behind are part of the expected result too. r7 holds the
        // sign-extended count, so 0x0000FFFD must come out as 0xFFFFFFFD.
        EXPECT_EQ(ctx.r[2], c.sum[2]);
        EXPECT_EQ(ctx.r[3], 0x060535B4u);
        EXPECT_EQ(ctx.r[6], kScrollStepXYZ);
        EXPECT_EQ(ctx.r[7], exts16(c.count));
        EXPECT_EQ(ctx.r[4], kRecord);
        EXPECT_EQ(get32(stv_test::kStack - 4), stv_test::kReturn);
    }
}

} // namespace
} // namespace family_test
