// The byte-string helpers of the decimal conversion: the all-zero test, the
// left shift by bits (its variable shifts stood in by their rules), the
// table fetch, the split of doubles into sign, exponent and mantissa, and
// the second byte compare; and the one-bit shift and sticky fold of the
// extended arithmetic.
#include <cstring>

#include "recompiled/arcade/stv/print_relays/print_relays.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "tests/recompiled/arcade/stv/math_vdp1/math_fixture.h"

namespace {
using namespace math_test;

constexpr u32 kBytes = 0x06040000, kOther = 0x06040100;
constexpr u32 kSign = 0x06040200, kExponentWord = 0x06040210, kMantissa = 0x06040220;

// The signed count comes in r1 and the value in r0, which also takes the result. A negative count
// leaves r0 alone. From 32 up the left shift gives 0, while the right shift is held to 31 places
// and fills the word with the sign bit, because C++ leaves a shift of a 32-bit value by 32 or more
// undefined.
template <u32 A> void variable_shift(SH2Context& ctx) {
    logged<A>(ctx);
    u32& v = ctx.r[0];
    const i32 n = i32(ctx.r[1]);
    if (n >= 0) {
        if (A == 0x060534F4) v = n >= 32 ? 0 : v << n;
        if (A == 0x060535B4) v = u32(i32(v) >> (n >= 32 ? 31 : n));
    }
    rts(ctx);
}

class ByteStringHelpers : public MathTest {
  protected:
    void SetUp() override {
        MathTest::SetUp();
        stand_in(0x060534F4, variable_shift<0x060534F4>);
        stand_in(0x060535B4, variable_shift<0x060535B4>);
        stand_in(kShiftBytesLeft, f_0605626C); // the real shift again, over the fixture's
    }
    void put(u32 at, const std::vector<u32>& bytes) {
        for (size_t k = 0; k < bytes.size(); k++)
            put8(at + u32(k), bytes[k]);
    }
    std::vector<u32> get(u32 at, u32 n) {
        std::vector<u32> out;
        for (u32 k = 0; k < n; k++)
            out.push_back(get8(at + k));
        return out;
    }
};

TEST_F(ByteStringHelpers, all_zero_test) {
    struct Case {
        std::vector<u32> bytes;
        u32 count, r0, r4_offset, r6;
    };
    // The count is read as signed, so 0 and -1 both answer 1 without looking at the byte 5. In {0,
    // 5, 0} the scan stops on the second byte: r4 is left pointing at it and r6 holds 1, the zero
    // bytes passed. A full scan leaves r4 one past the string.
    const Case cases[] = {
        {{5}, 0, 1, 0, 0},
        {{5}, u32(-1), 1, 0, 0},
        {{0, 0, 0}, 3, 1, 3, 3},
        {{0, 5, 0}, 3, 0, 1, 1},
    };
    for (const Case& c : cases) {
        put(kBytes, c.bytes);
        ctx.poll_budget = kBudget;
        EXPECT_EQ(call(f_06055E80, {{4, kBytes}, {5, c.count}}), c.r0);
        EXPECT_EQ(ctx.r[4], kBytes + c.r4_offset);
        EXPECT_EQ(ctx.r[6], c.r6);
        EXPECT_EQ(ctx.r[7], 0u);
    }
    put(kBytes, {0, 0, 0, 0, 0, 0, 0, 0});
    ctx.poll_budget = kBudget;
    call(f_06055E80, {{4, kBytes}, {5, 8}});
    EXPECT_EQ(ticks(), 7); // one per loop back
}

TEST_F(ByteStringHelpers, left_shift_by_bits) {
    struct Case {
        std::vector<u32> before;
        u32 bits;
        std::vector<u32> after;
        u32 r0;
    };
    // Bits move toward the first byte, and r0 tells whether any were lost there. For {0x81, 0x42,
    // 0xC3} by 3, 0x81 << 3 keeps 0x08 and takes 0x42 >> 5 = 2, giving 0x0A; 0x10 with 0xC3 >> 5 =
    // 6 gives 0x16; 0xC3 leaves 0x18. The bits lost from 0x81 are 100, yet r0 is 1, not 4.
    const Case cases[] = {
        {{0x01, 0x80}, 1, {0x03, 0x00}, 0},
        {{0x80, 0x01}, 1, {0x00, 0x02}, 1},
        {{0xFF}, 1, {0xFE}, 1},
        {{0x12, 0x34, 0x56}, 9, {0x34, 0x56, 0x00}, 1},
        {{0x12, 0x34}, 8, {0x12, 0x34}, 0x5A5A5A5A}, // r0 as it came
        {{0x12, 0x34}, 0, {0x12, 0x34}, 0},
        {{0x12, 0x34}, u32(-1), {0x12, 0x34}, 0},
        {{0x81, 0x42, 0xC3}, 3, {0x0A, 0x16, 0x18}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "by " << i32(c.bits));
        put(kBytes, c.before);
        mark_saved();
        EXPECT_EQ(call(f_0605626C, {{0, 0x5A5A5A5A}, {4, kBytes}, {5, u32(c.before.size())}, {6, c.bits}}),
                  c.r0);
        expect_saved();
        EXPECT_EQ(get(kBytes, u32(c.before.size())), c.after);
        EXPECT_EQ(ctx.r[4], kBytes);
        EXPECT_EQ(ctx.r[6], c.bits);
    }
    // The address is one past 0x77 and the length is 0, so a routine that started at the last byte
    // without testing the length would hit 0x77.
    put(kBytes, {0x77});
    EXPECT_EQ(call(f_0605626C, {{4, kBytes + 1}, {5, 0}, {6, 3}}), 0u); // no byte
    EXPECT_EQ(get8(kBytes), 0x77u);

    put(kBytes, {1, 2, 3, 4, 5, 6, 7, 8});
    ctx.poll_budget = kBudget;
    call(f_0605626C, {{4, kBytes}, {5, 8}, {6, 3}});
    EXPECT_EQ(ticks(), 1 + 2 * 8 + 7);
    ctx.poll_budget = kBudget;
    call(f_0605626C, {{4, kBytes}, {5, 8}, {6, 8}});
    EXPECT_EQ(ticks(), 0);
}

TEST_F(ByteStringHelpers, table_fetch_jumps_into_the_move) {
    put32(kDecimalPowerTable, 0x01020304);
    put32(kDecimalPowerTable + 4, 0x05060708);
    put32(kDecimalPowerTable - 8, 0x11111111);
    put32(kDecimalPowerTable - 4, 0x22222222);
    // Entries are eight bytes wide and the index is signed, so -1 reads the entry just below the
    // table. It comes last because the check after the loop expects that entry's first word at
    // kOther.
    for (u32 k : {0u, u32(-1)}) {
        g_calls.clear();
        EXPECT_EQ(call(f_060562DC, {{4, k}, {5, kOther}}), kOther);
        EXPECT_EQ(g_calls, (std::vector<Call>{{kMoveBytes, kOther, kDecimalPowerTable + 8 * k, 8}}));
        EXPECT_EQ(ctx.pr, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(get32(kStack - 8), kOther);
        EXPECT_EQ(get32(kStack - 4), k);
    }
    EXPECT_EQ(get32(kOther), 0x11111111u);
}

TEST_F(ByteStringHelpers, split_of_doubles) {
    struct Case {
        const char* name;
        u64 bits;
        u32 sign;
        i32 exponent;
        std::vector<u32> mantissa;
        size_t shifts; // calls of the bit shift
    };
    // The mantissa is left-justified, its leading 1 in the top bit of byte 0. For 0.1 the 53 bits
    // 0x1999999999999A shifted by 3 give 0xCCCCCCCCCCCCD0. A normal number needs just that shift.
    // A subnormal has no implied 1 and goes on bit by bit, the exponent falling from 1 with each
    // step: the smallest takes 52 more and ends at 1 - 52 = -51. Infinity and NaN keep the raw
    // exponent 2047.
    const Case cases[] = {
        {"1.0", 0x3FF0000000000000, 1, 1023, {0x80, 0, 0, 0, 0, 0, 0}, 1},
        {"-2.5", 0xC004000000000000, 0xFF, 1024, {0xA0, 0, 0, 0, 0, 0, 0}, 1},
        {"0.1", 0x3FB999999999999A, 1, 1019, {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xD0}, 1},
        {"the smallest subnormal", 0x0000000000000001, 1, -51, {0x80, 0, 0, 0, 0, 0, 0}, 53},
        {"the largest subnormal", 0x000FFFFFFFFFFFFF, 1, 0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0}, 2},
        {"infinity", 0x7FF0000000000000, 1, 2047, {0x80, 0, 0, 0, 0, 0, 0}, 1},
        {"a NaN", 0x7FF8000000000001, 1, 2047, {0xC0, 0, 0, 0, 0, 0, 0x08}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        // The double is passed on the stack, high word first. The expected move starts at kStack +
        // 1, because byte 0 holds just the sign and the upper exponent bits.
        put32(kStack, u32(c.bits >> 32));
        put32(kStack + 4, u32(c.bits));
        mark_saved();
        call(f_06056440, {{4, kSign}, {5, kExponentWord}, {6, kMantissa}});
        expect_saved();
        EXPECT_EQ(get8(kSign), c.sign);
        EXPECT_EQ(i32(i16(get16(kExponentWord))), c.exponent);
        EXPECT_EQ(get(kMantissa, 7), c.mantissa);
        EXPECT_EQ(calls_of(kMoveBytes), (std::vector<Call>{{kMoveBytes, kMantissa, kStack + 1, 7}}));
        EXPECT_EQ(calls_of(0x060534F4).size(), 8 * c.shifts); // per shift the mask, then one a byte
    }
}

TEST_F(ByteStringHelpers, second_byte_compare) {
    struct Case {
        std::vector<u32> a, b;
        u32 count, r0;
    };
    // The answer is the difference of the first unequal pair, taken as unsigned bytes: 0xFF - 0x01
    // is 254, where signed bytes would give -2. A count of 0 answers 0 although the bytes differ.
    const Case cases[] = {
        {{1}, {2}, 0, 0},
        {{1, 2}, {1, 3}, 2, u32(-1)},
        {{0xFF}, {0x01}, 1, 254},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, 8, 0},
    };
    for (const Case& c : cases) {
        put(kBytes, c.a);
        put(kOther, c.b);
        EXPECT_EQ(call(f_060564E0, {{1, 0x11}, {4, kBytes}, {5, kOther}, {6, c.count}}), c.r0);
        EXPECT_EQ(ctx.r[1], 0x11u);
        EXPECT_EQ(ctx.r[6], c.count);
    }
    EXPECT_EQ(ctx.r[4], 8u);
}

} // namespace

namespace {
using namespace math_test;

class BitStrings : public MathTest {
  protected:
    void put(u32 at, const std::vector<u32>& bytes) {
        for (size_t k = 0; k < bytes.size(); k++)
            put8(at + u32(k), bytes[k]);
    }
    std::vector<u32> get(u32 at, u32 n) {
        std::vector<u32> out;
        for (u32 k = 0; k < n; k++)
            out.push_back(get8(at + k));
        return out;
    }
};

TEST_F(BitStrings, shift_left_one_bit) {
    struct Case {
        std::vector<u32> before, after;
        u32 r0;
        i32 polls;
    };
    // Each byte takes in the top bit of the one after it: 0x40 becomes 0x80 and gains the 1 from
    // 0xFF, giving 0x81. r0 is the bit pushed out of the first byte.
    const Case cases[] = {
        {{0x80, 0x01}, {0x00, 0x02}, 1, 1},
        {{0x40, 0xFF}, {0x81, 0xFE}, 0, 1},
        {{}, {}, 0, 0},
        {std::vector<u32>(16, 0x55), std::vector<u32>(16, 0xAA), 0, 15},
    };
    for (const Case& c : cases) {
        put(kBytes, c.before);
        // A marker right behind the string shows a write past its end; with the empty string it
        // sits at kBytes itself.
        put8(kBytes + u32(c.before.size()), 0x77);
        ctx.poll_budget = kBudget;
        EXPECT_EQ(call(f_060566DC, {{4, kBytes}, {5, u32(c.before.size())}}), c.r0);
        EXPECT_EQ(get(kBytes, u32(c.before.size())), c.after);
        EXPECT_EQ(get8(kBytes + u32(c.before.size())), 0x77u);
        EXPECT_EQ(ticks(), c.polls);
        EXPECT_EQ(ctx.r[4], kBytes);
    }
}

TEST_F(BitStrings, sticky_fold) {
    stand_in(0x060535B4, variable_shift<0x060535B4>);
    stand_in(kRuntimeDivide, f_06053098); // the real divisions, over the fixture's
    struct Case {
        const char* name;
        std::vector<u32> before;
        u32 index;
        std::vector<u32> after;
    };
    std::vector<u32> sixteen(16, 0);
    sixteen[15] = 0x01;
    std::vector<u32> folded = sixteen;
    folded[8] = 0x20;
    // The index counts bits from the top of byte 0, and that bit gets set if a bit after it is
    // set. Index 4 in 0x05 is mask 0x08 with set bits below it, so 0x0D comes out. Index 9 of
    // {0x00, 0x80} stays clear, since 0x80 lies above it. Index 66 is mask 0x20 of byte 8, set on
    // account of byte 15.
    const Case cases[] = {
        {"a later byte", {0x00, 0x00, 0x01}, 3, {0x10, 0x00, 0x01}},
        {"the set bit itself", {0x00, 0x00, 0x01}, 23, {0x00, 0x00, 0x01}},
        {"a lower bit of the same byte", {0x05}, 4, {0x0D}},
        {"already set", {0x05}, 5, {0x05}},
        {"the last byte, nothing below", {0x00, 0x80}, 9, {0x00, 0x80}},
        {"seven bytes scanned", sixteen, 66, folded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(kBytes, c.before);
        mark_saved();
        // The budget is restored per case, so the tick check after the loop measures the
        // sixteen-byte case alone.
        ctx.poll_budget = kBudget;
        call(f_060569C4, {{4, kBytes}, {5, u32(c.before.size())}, {6, c.index}});
        expect_saved();
        EXPECT_EQ(get(kBytes, u32(c.before.size())), c.after);
    }
    EXPECT_EQ(ticks(), 3 + 6 + 7); // the calls, the mask rounds for 0x20, the bytes scanned
}

} // namespace
