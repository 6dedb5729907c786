// The rotation-screen entry and its builders: the angle bookkeeping, the
// KTCTL byte, the choice of builder, the display-angle and Z-axis builders'
// fields, and the two table builders' addressing and coefficient words.
// The sine and cosine stand-ins answer from a small made-up table; the
// multiply, the divides and the doubles stand-ins do what their routines do.
#include <cmath>
#include <cstring>
#include <map>

#include "tests/recompiled/arcade/stv/system_library/library_fixture.h"

namespace syslib_test {
namespace {

// 1.0 in 16.16 fixed point. Angles are whole degrees in the same format, which is why kDeg has the
// same value.
constexpr u32 kOne = 0x10000;
constexpr u32 kDeg = 0x10000;
constexpr u32 kTable = 0x060A0000; // the two parameter tables
// Has no entry in g_trig after SetUp, so it gets the fallback sine and cosine unless a test adds
// one.
constexpr u32 kTilt = 7 * kDeg;    // the test's tilt angle

// Angle -> (sine, cosine); other angles give the fallback pair.
std::map<u32, std::pair<u32, u32>> g_trig;
std::pair<u32, u32> g_other_trig{0x1111, 0x2222};
std::vector<u32> g_log; // callees in call order
// Looks up with find, because operator[] would add a zero pair for an unknown angle and hide the
// fallback.
u32 trig(u32 angle, bool sine) {
    auto it = g_trig.find(angle);
    const auto p = it == g_trig.end() ? g_other_trig : it->second;
    return sine ? p.first : p.second;
}
void sine_stand_in(SH2Context& ctx) {
    g_log.push_back(callee::kSine);
    ctx.r[0] = trig(ctx.r[4], true);
    rts(ctx);
}
void cosine_stand_in(SH2Context& ctx) {
    g_log.push_back(callee::kCosine);
    ctx.r[0] = trig(ctx.r[4], false);
    rts(ctx);
}
// Takes the 16.16 product through 64 bits, so nothing is lost before the shift; the result is the
// low 32 bits and wraps. For example -1.0 times 2.0 gives 0xFFFE0000. The unsigned shift doesn't
// matter, since the upper half is dropped.
void multiply_stand_in(SH2Context& ctx) {
    g_log.push_back(callee::kFixedMultiply);
    ctx.r[0] = u32(u64(i64(i32(ctx.r[4])) * i64(i32(ctx.r[5]))) >> 16);
    rts(ctx);
}
// Divides 16.16 numbers, truncating toward zero and clamping to the 32-bit range. A zero divisor
// gives the limit with the sign of the dividend. The clamp is what the overflowing-quotient case
// relies on.
void divide_stand_in(SH2Context& ctx) {
    g_log.push_back(callee::kFixedDivide);
    const i64 n = i64(i32(ctx.r[4])) * 65536, d = i32(ctx.r[5]);
    const i64 q = d == 0 ? (n >= 0 ? INT64_MAX : INT64_MIN) : n / d;
    ctx.r[0] = q > INT32_MAX ? 0x7FFFFFFF : q < INT32_MIN ? 0x80000000 : u32(q);
    rts(ctx);
}
void divide32_stand_in(SH2Context& ctx) {
    g_log.push_back(callee::kDivide32);
    ctx.r[0] = u32(i32(ctx.r[1]) / i32(ctx.r[0]));
    rts(ctx);
}
// Doubles lie in SH-2 memory with the high word first, so they are put together from two words and
// then copied bit for bit.
double get_double(u32 a) {
    const u64 bits = u64(get32(a)) << 32 | get32(a + 4);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}
void put_double(u32 a, double d) {
    u64 bits;
    std::memcpy(&bits, &d, 8);
    put32(a, u32(bits >> 32));
    put32(a + 4, u32(bits));
}
// The address for the result is the top stack word, and the callee pops it. Leaving out that pop
// would shift the stack of the routine under test.
void int_to_double_stand_in(SH2Context& ctx) {
    g_log.push_back(callee::kIntToDouble);
    put_double(ld32(ctx.r[15]), double(i32(ctx.r[0])));
    ctx.r[15] += 4;
    rts(ctx);
}
// From the top the stack holds the result address and then the two factors of 8 bytes each, 4 + 8
// + 8 = 20 bytes, which the callee removes.
void double_multiply_stand_in(SH2Context& ctx) {
    g_log.push_back(callee::kDoubleMultiply);
    const u32 sp = ctx.r[15];
    put_double(ld32(sp), get_double(sp + 4) * get_double(sp + 12));
    ctx.r[15] += 20;
    rts(ctx);
}
// Truncates toward zero, so -1.5 becomes -1. The line builder's negative odd offsets depend on
// this.
void double_to_int_stand_in(SH2Context& ctx) {
    g_log.push_back(callee::kDoubleToInt);
    ctx.r[0] = u32(i64(get_double(ctx.r[15])));
    ctx.r[15] += 8;
    rts(ctx);
}

size_t count(u32 callee) {
    return size_t(std::count(g_log.begin(), g_log.end(), callee));
}

class Rotation : public LibraryTest {
  protected:
    // Gives both parameter sets the same contents, so a build for one screen can be compared with
    // the other. The fillers 0xEEEEEEEE and 0xEEEE show which fields and words a builder left
    // alone.
    void SetUp() override {
        LibraryTest::SetUp();
        g_log.clear();
        g_trig = {{0, {0, kOne}}, {90 * kDeg, {kOne, 0}}};
        g_other_trig = {0x1111, 0x2222};
        stand_in(callee::kSine, sine_stand_in);
        stand_in(callee::kCosine, cosine_stand_in);
        stand_in(callee::kFixedMultiply, multiply_stand_in);
        stand_in(callee::kFixedDivide, divide_stand_in);
        stand_in(callee::kDivide32, divide32_stand_in);
        stand_in(callee::kIntToDouble, int_to_double_stand_in);
        stand_in(callee::kDoubleMultiply, double_multiply_stand_in);
        stand_in(callee::kDoubleToInt, double_to_int_stand_in);
        put32(kVdp2RotationTables, kTable);
        for (u32 s = 0; s < 2; s++) {
            const u32 t = kTable + rpt::kSize * s;
            for (u32 i = 0; i < rpt::kSize; i += 4)
                put32(t + i, 0xEEEEEEEE);
            // The two start values differ so that a test can tell which one a builder used: lines
            // start from Yst, columns from Xst.
            put32(t + rpt::kYst, 0x00120000);
            put32(t + rpt::kXst, 0x00340000);
            put32(t + rpt::kKx, kOne);
            put32(t + rpt::kKy, kOne);
            for (u32 f : {rpt::kPx, rpt::kPy, rpt::kPz, rpt::kCx, rpt::kCy, rpt::kCz})
                put16(t + f, 0);
            // A target other than 0 means that the set has a coefficient table; with 0 the entry
            // refuses the tilt.
            put32(kCoefficientTargets + 4 * s, 0x25E40000);
        }
        for (u32 a = kCoefficientTableA; a < kCoefficientTableA + 2 * kCoefficientBufferSize; a += 2)
            put16(a, 0xEEEE);
        // A screen of 2 by 2 keeps a straight build down to two coefficient words.
        put16(kVdp2ScreenWidth, 2);
        put16(kVdp2ScreenHeight, 2);
    }
    static u32 table(u32 s) { return kTable + rpt::kSize * s; }
    // The three angles are increments which the entry adds to the stored ones, so a test that
    // wants a known angle has to reset the stored value first. The screen is 1 or 2, while the
    // per-set arrays start at 0.
    void entry(u32 screen, u32 tilt, u32 z, u32 display) {
        put32(kVdp2SelectedScreen, screen);
        ctx.r[4] = tilt;
        ctx.r[5] = z;
        ctx.r[6] = display;
        run_saved(f_0605C63A);
        EXPECT_EQ(ctx.pr, kReturn);
    }
    // Asking for one word more than a build should write lets the caller see the filler after its
    // end.
    std::vector<u32> coefficients(u32 s, u32 n) {
        std::vector<u32> out;
        for (u32 i = 0; i < n; i++)
            out.push_back(get16(kCoefficientTableA + kCoefficientBufferSize * s + 2 * i));
        return out;
    }
};

TEST_F(Rotation, other_screens_change_nothing) {
    watch(0x06000000, 0x00100000);
    // Screens 1 and 2 are the ones with a parameter set. The increments are not 0, so an entry
    // that failed to stop early would call the trigonometry or store an angle.
    for (u32 screen : {0u, 3u, 4u}) {
        SCOPED_TRACE(screen);
        entry(screen, kTilt, 5 * kDeg, 3 * kDeg);
        EXPECT_TRUE(g_log.empty());
        // Only the entry's own stack words.
        for (const Store& st : g_stores)
            EXPECT_LT(st.address, kStack) << std::hex << st.address;
        g_stores.clear();
    }
}

// The setters' calls (all increments 0) and the tilt's bookkeeping.
TEST_F(Rotation, angles_and_the_ktctl_byte_follow_the_entry_rules) {
    struct Case {
        const char* name;
        u32 vram, tilt_before, offset, display_before, depth, r4, r6;
        u32 tilt_after, ktctl_after, builders;
    };
    // Without a table the tilt falls to 0. The KTCTL byte is cleared when a tilt increment leaves
    // the tilt at 0, as 7 - 7 degrees does; an increment of 0 leaves the byte alone. A display
    // rotation with a table offset blocks the tilt and the byte alike. A tilt or a depth that
    // remains makes a builder run.
    const Case cases[] = {
        {"a setter's call keeps the tilt", 1, kTilt, 0, 0, 0, 0, 0, kTilt, 0xFFFF, 1},
        {"no coefficient table, no tilt", 0, kTilt, 0, 0, 0, 0, 0, 0, 0xFFFF, 0},
        {"no coefficient table: a new tilt clears the byte", 0, 0, 0, 0, 0, 10 * kDeg, 0, 0, 0xFF00, 0},
        {"depth alone still builds", 0, kTilt, 0, 0, kOne, 0, 0, 0, 0xFFFF, 1},
        {"a tilt brought back to 0 clears the byte", 1, kTilt, 0, 0, 0, 0 - kTilt, 0, 0, 0xFF00, 0},
        {"a display rotation in force keeps the tilt off", 1, 0, 4, 5 * kDeg, 0, kTilt, 0, 0, 0xFFFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        put32(kCoefficientTargets, c.vram);
        put32(kTiltAngle, c.tilt_before);
        put32(kCoefficientOffset, c.offset);
        put32(kDisplayAngle, c.display_before);
        put32(kZPosition, c.depth);
        put32(kZAngle, 0);
        // All ones make a cleared byte visible. Screen 1 owns the low byte, and the high byte must
        // stay 0xFF throughout.
        put16(kKtctlImage, 0xFFFF);
        entry(1, c.r4, 0, c.r6);
        EXPECT_EQ(get32(kTiltAngle), c.tilt_after);
        // A builder switches the byte to 0x03.
        EXPECT_EQ(get16(kKtctlImage), c.builders ? 0xFF03u : c.ktctl_after);
        EXPECT_EQ(get16(kCoefficientPending), c.builders ? 1u : 0u);
        put16(kCoefficientPending, 0);
        // The table builders divide through this routine when they have words to build, so its
        // presence in the log tells whether one ran.
        EXPECT_EQ(count(callee::kDivide32) != 0, c.builders != 0);
    }
}

// With the tilt and depth 0 the matrix takes the scales only when the set's
// table is on, and then A and E take them too.
TEST_F(Rotation, scales_go_into_the_matrix_and_the_table_by_the_ktctl_byte) {
    put32(table(1) + rpt::kKx, 0x20000);
    put32(table(1) + rpt::kKy, 0x8000);
    // Screen 2 has the high byte: 0x00FF leaves its table off though screen 1's bits are set, and
    // 0x0100 turns it on. This catches a test of the wrong byte.
    for (u32 ktctl : {0x00FFu, 0x0100u}) {
        SCOPED_TRACE(ktctl);
        put16(kKtctlImage, ktctl);
        put32(table(1) + rpt::kA, 0xEEEEEEEE);
        entry(2, 0, 0, 0);
        const u32 m = kRotationMatrix + kRotationMatrixSize;
        const bool on = ktctl == 0x0100;
        // The matrix is nine words, so offsets 0, 16 and 32 are its diagonal. The third element
        // stays 1.0 because there is no scale for it.
        EXPECT_EQ(get32(m), on ? 0x20000u : kOne);
        EXPECT_EQ(get32(m + 16), on ? 0x8000u : kOne);
        EXPECT_EQ(get32(table(1) + rpt::kA), on ? 0x20000u : 0xEEEEEEEEu);
        EXPECT_EQ(get32(m + 32), kOne);
        EXPECT_TRUE(g_log.empty());
    }
}

TEST_F(Rotation, z_axis_builder_turns_the_scaled_matrix) {
    struct Case {
        u32 kx, ky;
        u32 a, b, d, e;
    };
    // At 90 degrees the sine is 1.0 and the cosine 0, so A and E vanish, B is minus the X scale
    // and D is the Y scale. Scales of 2.0 and 0.5 give B = 0xFFFE0000 and D = 0x8000.
    const Case cases[] = {{kOne, kOne, 0, 0xFFFF0000, kOne, 0}, {0x20000, 0x8000, 0, 0xFFFE0000, 0x8000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kx);
        put32(kZAngle, 0);
        put32(kTiltAngle, 0);
        put32(table(0) + rpt::kKx, c.kx);
        put32(table(0) + rpt::kKy, c.ky);
        put32(kZPosition, 1); // scales into the matrix; the builder then runs too
        put32(table(0) + rpt::kC, 0x12345678);
        g_log.clear();
        entry(1, 0, 90 * kDeg, 0);
        EXPECT_EQ(get32(kZAngle), 90 * kDeg);
        // The Z-axis builder's values, as the line builder leaves A, B and E
        // with an untilted matrix.
        EXPECT_EQ(get32(table(0) + rpt::kA), c.a);
        EXPECT_EQ(get32(table(0) + rpt::kB), c.b);
        EXPECT_EQ(get32(table(0) + rpt::kD), c.d);
        EXPECT_EQ(get32(table(0) + rpt::kE), c.e);
        // Z-axis builder: sine, cosine, then four multiplies per row.
        const std::vector<u32> head(g_log.begin(), g_log.begin() + 14);
        std::vector<u32> want = {callee::kSine, callee::kCosine};
        want.insert(want.end(), 12, callee::kFixedMultiply);
        EXPECT_EQ(head, want);
    }
}

TEST_F(Rotation, display_angle_builder_keeps_the_angle_near_a_turn) {
    struct Case {
        i32 before, step, after;
    };
    // One turn at most is taken off or added: 350 + 20 = 370 becomes 10 and -10 becomes 350, but
    // 720 becomes 360 and -800 becomes -440. Exactly 360 counts as a full turn and becomes 0.
    const Case cases[] = {{350, 20, 10}, {0, -10, 350}, {0, 720, 360}, {0, -800, -440}, {340, 20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.step);
        put32(kVdp2SelectedScreen, 1);
        put32(kDisplayAngle, u32(c.before) * kDeg);
        ctx.r[4] = u32(c.step) * kDeg;
        run_saved(f_0605D36E);
        EXPECT_EQ(get32(kDisplayAngle), u32(c.after) * kDeg);
    }
}

TEST_F(Rotation, display_angle_builder_turns_the_plane_about_the_centre) {
    put32(kVdp2SelectedScreen, 2);
    put32(kRotationCentreX + 4, 160 * kOne);
    put32(kRotationCentreY + 4, 112 * kOne);
    put32(kDisplayAngle + 4, 0);
    ctx.r[4] = 0;
    g_log.clear();
    run_saved(f_0605D36E);
    // Angle 0: the identity whatever the centre.
    const u32 t = table(1);
    const u32 want[7] = {0, 0, 0, 0, kOne, kOne, 0};
    for (u32 i = 0; i < 7; i++)
        EXPECT_EQ(get32(t + 4 * i), want[i]) << i;
    const u32 S = callee::kSine, C = callee::kCosine, M = callee::kFixedMultiply;
    // Fixes the order of the twelve calls, four to each routine, not just their results.
    EXPECT_EQ(g_log, (std::vector<u32>{C, M, S, M, S, M, C, M, S, C, C, S}));

    // A quarter turn about (160, 112).
    put32(kDisplayAngle + 4, 0);
    ctx.r[4] = 90 * kDeg;
    run_saved(f_0605D36E);
    const u32 turned[7] = {(160 + 112) * kOne, (112 - 160) * kOne, 0, 0xFFFF0000, 0, 0, kOne};
    for (u32 i = 0; i < 7; i++)
        EXPECT_EQ(get32(t + 4 * i), turned[i]) << i;

    // Excluded while a coefficient table at an offset is tilted.
    put32(kCoefficientOffset + 4, 2);
    put32(kZPosition + 4, 1);
    put32(t, 0xABCD);
    g_log.clear();
    ctx.r[4] = 5 * kDeg;
    run_saved(f_0605D36E);
    // The stored angle was 90 degrees from the turn above. The excluded call sets it to 0 rather
    // than adding 5, and leaves the parameter table alone.
    EXPECT_EQ(get32(kDisplayAngle + 4), 0u);
    EXPECT_EQ(get32(t), 0xABCDu);
    EXPECT_TRUE(g_log.empty());
}

// The line builder's straight addressing: the table starts half the offset
// in words into its area, through the doubles unless the offset is 0 or -1.
TEST_F(Rotation, line_builder_straight_addressing_follows_the_offset) {
    struct Case {
        u32 offset, kast;
        size_t conversions; // of int to double
    };
    // Half the offset, truncated toward zero, is added to the start of 0x12 words: 7 gives 3 and
    // 0x15, 1 gives 0, and -3 gives -1 and 0x11. Offsets 0 and -1 both come to 0 and save one trip
    // through the doubles.
    const Case cases[] = {{0, 0x00120000, 1},
                          {0xFFFFFFFF, 0x00120000, 1},
                          {1, 0x00120000, 2},
                          {0xFFFFFFFD, 0x00110000, 2},
                          {7, 0x00150000, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        g_log.clear();
        put32(kCoefficientOffset, c.offset);
        put32(kDisplayAngle, 0);
        put32(kTiltAngle, 0);
        entry(1, kTilt, 0, 0);
        EXPECT_EQ(get32(table(0) + rpt::kKast), c.kast);
        EXPECT_EQ(get32(table(0) + rpt::kDkast), kOne);
        EXPECT_EQ(get32(table(0) + rpt::kDkax), 0u);
        EXPECT_EQ(get32(kCoefficientCounts), 2u);
        EXPECT_EQ(count(callee::kIntToDouble), c.conversions);
        EXPECT_EQ(count(callee::kDoubleToInt), c.conversions);
    }
}

// Rotated addressing: 819 words whatever the screen size.
TEST_F(Rotation, rotated_addressing_builds_819_words) {
    for (bool columns : {false, true}) {
        SCOPED_TRACE(columns);
        // Sizes far from 819, so a count taken from the screen would be noticed.
        put16(kVdp2ScreenHeight, 224);
        put16(kVdp2ScreenWidth, 704);
        put16(kBuilderSelect, columns ? 1 : 0);
        put32(kCoefficientOffset, 0);
        put32(kTiltAngle, 0);
        // A display angle other than 0 selects the rotated addressing. With the offset at 0 it
        // doesn't block the tilt. 45 degrees isn't in g_trig, so the steps below are the fallback
        // cosine and sine.
        put32(kDisplayAngle, 45 * kDeg);
        entry(1, kTilt, 0, 0);
        const u32 start = columns ? 0x00340000 : 0x00120000;
        // The start is moved on by 0x12C, that is 300 words.
        EXPECT_EQ(get32(table(0) + rpt::kKast), start + 0x012C0000);
        EXPECT_EQ(get32(table(0) + rpt::kDkast), 0x2222u);
        EXPECT_EQ(get32(table(0) + rpt::kDkax), 0x1111u);
        EXPECT_EQ(get32(kCoefficientCounts), 819u);
        EXPECT_NE(get16(kCoefficientTableA + 2 * 818), 0xEEEEu);
        EXPECT_EQ(get16(kCoefficientTableA + 2 * 819), 0xEEEEu);
        // Puts the filler back in the last word, so the column pass has to write it itself.
        put16(kCoefficientTableA + 2 * 818, 0xEEEE);
    }
}

// One coefficient per word: transparent near the plane, beyond 4.0 or
// negative; the range tests divide afresh each time, the column builder
// always twice.
TEST_F(Rotation, coefficient_words_and_their_divisions) {
    struct Case {
        const char* name;
        bool columns;
        u32 slope, depth; // sine of the tilt; z_position
        u32 word1;
        size_t divisions;
    };
    // For lines a depth of -4.0 over a slope of 1.0 gives the quotient 4.0, stored as 0x1000, so
    // 1.0 is 0x400; columns reach it at +4.0. A divisor below 256 in size is never divided by.
    // Lines stop at the first failed range test, so above 4.0 takes 1 division, a negative
    // quotient 2 and a valid one 3. Columns make both tests first, which gives 2 even above 4.0.
    const Case cases[] = {
        {"lines: exactly 4.0", false, kOne, 0xFFFC0000, 0x1000, 3},
        {"lines: one step above 4.0", false, kOne, 0xFFFBFFFF, 0x8000, 1},
        {"lines: 0", false, kOne, 0, 0x0000, 3},
        {"lines: negative", false, kOne, kOne, 0x8000, 2},
        {"lines: d = 255", false, 255, 0, 0x8000, 0},
        {"lines: d = 256 divides", false, 256, 0, 0x0000, 3},
        {"lines: an overflowing quotient", false, 256, 0x7FFF0000, 0x8000, 2},
        {"columns: exactly 4.0", true, kOne, 0x00040000, 0x1000, 3},
        {"columns: one step above 4.0", true, kOne, 0x00040001, 0x8000, 2},
        {"columns: negative", true, kOne, 0xFFFF0000, 0x8000, 2},
        {"columns: d = -255", true, 255, 0, 0x8000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_trig[kTilt] = {c.slope, kOne};
        put16(kBuilderSelect, c.columns ? 1 : 0);
        put32(kCoefficientOffset, 0);
        put32(kTiltAngle, 0);
        put32(kDisplayAngle, 0);
        put32(kZPosition, c.depth);
        g_log.clear();
        entry(1, kTilt, 0, 0);
        // Word 0 is transparent in each case because its divisor is 0 there. The third word must
        // still hold the filler, since the screen has two lines and two columns.
        EXPECT_EQ(coefficients(0, 3), (std::vector<u32>{0x8000, c.word1, 0xEEEE}));
        EXPECT_EQ(count(callee::kFixedDivide), c.divisions);
        EXPECT_EQ(count(callee::kDivide32), 2u);
        EXPECT_EQ(get16(kCoefficientPending), 1u);
    }
}

TEST_F(Rotation, an_empty_screen_builds_no_words_but_marks_the_change) {
    for (bool columns : {false, true}) {
        SCOPED_TRACE(columns);
        // Lines are counted by the screen's height and columns by its width, so the dimension that
        // matters for the chosen builder is set to 0.
        put16(columns ? kVdp2ScreenWidth : kVdp2ScreenHeight, 0);
        put16(kBuilderSelect, columns ? 1 : 0);
        put32(kTiltAngle, 0);
        // A stale count that the build has to replace with 0, even though it writes no words.
        put32(kCoefficientCounts, 5);
        put16(kCoefficientPending, 0);
        g_log.clear();
        entry(1, kTilt, 0, 0);
        EXPECT_EQ(get32(kCoefficientCounts), 0u);
        EXPECT_EQ(get16(kCoefficientPending), 1u);
        EXPECT_EQ(coefficients(0, 1), (std::vector<u32>{0xEEEE}));
        EXPECT_EQ(count(callee::kDivide32), 0u);
    }
}

// The builder is chosen by builder_select with no offset; each writes only
// its own matrix words into the table, and both sets give the same numbers.
TEST_F(Rotation, the_builders_touch_their_own_fields_and_sets) {
    struct Case {
        const char* name;
        u32 select, offset;
        bool columns;
    };
    // The third case asks for columns by its select value, but an offset other than 0 overrides
    // that and the line builder runs.
    const Case cases[] = {
        {"lines", 0, 0, false}, {"columns", 1, 0, true}, {"an offset sends to lines", 1, 6, false}};
    g_trig[kTilt] = {0x4000, 0xF000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 s = 0; s < 2; s++) {
            put16(kBuilderSelect + 2 * s, c.select);
            put32(kCoefficientOffset + 4 * s, c.offset);
            put32(kTiltAngle + 4 * s, 0);
            put32(kDisplayAngle + 4 * s, 0);
            put16(table(s) + rpt::kPz, 200);
            put16(table(s) + rpt::kPy, 0x70);
            put16(table(s) + rpt::kPx, 0xA0);
            // Markers for the two fields that tell the builders apart: lines leave D alone and
            // columns leave B alone.
            put32(table(s) + rpt::kB, 0xBBBBBBBB);
            put32(table(s) + rpt::kD, 0xDDDDDDDD);
        }
        put16(kKtctlImage, 0xFFFF);
        watch(kRotationMatrix, 2 * kRotationMatrixSize);
        entry(1, kTilt, 0, 0);
        EXPECT_EQ(get16(kKtctlImage), 0xFF03u);
        // The identity reset writes every word once, the scales m00 and m11
        // once more, and the tilt two words of each row.
        std::map<u32, int> writes;
        for (const Store& st : g_stores)
            writes[st.address]++;
        for (u32 i = 0; i < 9; i++) {
            // The tilt rewrites matrix columns 0 and 2 for the column builder, and 1 and 2 for the
            // line builder. Word 0 is thus written 1 + 1 + 1 = 3 times with columns but twice with
            // lines, and for word 4 it is the other way round.
            const bool tilted = c.columns ? i % 3 != 1 : i % 3 != 0;
            EXPECT_EQ(writes[kRotationMatrix + 4 * i], 1 + (i == 0 || i == 4) + tilted) << i;
        }
        EXPECT_EQ(get32(table(0) + rpt::kB) == 0xBBBBBBBB, c.columns);
        EXPECT_EQ(get32(table(0) + rpt::kD) == 0xDDDDDDDD, !c.columns);
        entry(2, kTilt, 0, 0);
        // The second entry sets its own high byte to 0x03 and keeps the low byte that screen 1
        // left.
        EXPECT_EQ(get16(kKtctlImage), 0x0303u);
        // Compares the whole table, which works because both sets were given the same inputs
        // above.
        for (u32 f = 0; f < rpt::kSize; f += 4)
            EXPECT_EQ(get32(table(1) + f), get32(table(0) + f)) << f;
        EXPECT_EQ(coefficients(1, 3), coefficients(0, 3));
        EXPECT_EQ(get16(kCoefficientPending + 2), 1u);
    }
}

} // namespace
} // namespace syslib_test
