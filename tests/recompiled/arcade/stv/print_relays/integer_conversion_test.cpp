// The integer conversion of the formatted print: the text it stores (sign or
// prefix and digits) and the layout it leaves for the engine: where the
// precision's zeros go, how many, and how many fill characters.
#include "tests/recompiled/arcade/stv/print_relays/print_fixture.h"

#include <string>

namespace {
using namespace print_test;
using namespace p_stv;
using namespace p_stv::print_relays;
namespace ps = print_state;

// Calls the integer conversion directly, with the flags, pad character, precision and width placed
// in the print state beforehand. The conversion answers in two ways: text in a buffer, and state
// words telling the engine where zeros are to be inserted and how much fill to add. The first test
// checks both over a table of cases. The second replaces the remainder and division routines with
// recorders to follow the digit loop call by call.
constexpr u32 kBuffer = 0x06040000;
// Placed in the part-2 end word before each run; a case that expects it says that the conversion
// leaves the word alone.
constexpr u32 kUntouched = 0xDEAD0000;

class IntegerConversion : public PrintTest {};

TEST_F(IntegerConversion, text_and_layout) {
    constexpr u32 A = print_flag::kAlternateForm, P = print_flag::kForceSign, S = print_flag::kSpaceSign;
    struct Case {
        char letter;
        u32 value, flags;
        i32 precision, width;
        char pad;
        const char* text;
        u32 part2_end; // offset from the text, or kUntouched
        u32 zeros, pad_count;
    };
    // The layout shows who supplies the zeros. For -5 in width 8 with '0' as pad, six zeros go in
    // behind the sign and the fill is 0; for 0xff under the same width the fill of 4 stays in
    // front of the prefix. The sign counts in the precision, so -5 with precision 3 gets one zero
    // where 5 gets two. A negative width gives no fill.
    const Case cases[] = {
        {'d', 0, 0, 1, 0, ' ', "0", 0, 0, 0},
        {'d', 0, P | S, 0, 0, ' ', "", 0, 0, 0},
        {'d', 0, P, 1, 0, ' ', "+0", 1, 0, 0},
        {'d', 0x80000000, 0, 1, 0, ' ', "-2147483648", 1, 0, 0},
        {'u', 0xFFFFFFFF, 0, 1, 0, ' ', "4294967295", 0, 0, 0},
        {'o', 0xFFFFFFFF, 0, 1, 0, ' ', "37777777777", 0, 0, 0},
        {'o', 0xFFFFFFFF, A, 1, 0, ' ', "037777777777", 1, 0, 0},
        {'x', 255, 0, 1, 0, ' ', "ff", 0, 0, 0},
        {'X', 255, 0, 1, 0, ' ', "FF", 0, 0, 0},
        {'x', 255, A, 1, 0, ' ', "0xff", 2, 0, 0},
        {'X', 255, A, 1, 0, ' ', "0XFF", 2, 0, 0},
        {'x', 0, A, 1, 0, ' ', "0", 0, 0, 0},
        {'x', 0, A, 4, 0, ' ', "0", 0, 3, 0},
        {'o', 8, A, 1, 0, ' ', "010", 1, 0, 0},
        {'o', 0, A, 1, 0, ' ', "0", 1, 0, 0},
        {'u', 5, P | S, 1, 0, ' ', "5", 0, 0, 0},
        {'x', 5, P, 1, 0, ' ', "5", 0, 0, 0},
        {'d', 5, P | S, 1, 0, ' ', "+5", 1, 0, 0},
        {'d', 5, S, 1, 0, ' ', " 5", 1, 0, 0},
        {'u', 5, A, 1, 0, ' ', "5", kUntouched, 0, 0},
        {'i', 5, A, 1, 0, ' ', "5", kUntouched, 0, 0},
        {'d', u32(-5), A, 1, 0, ' ', "-5", 1, 0, 0},
        {'d', 5, 0, 3, 0, ' ', "5", 0, 2, 0},
        {'d', u32(-5), 0, 3, 0, ' ', "-5", 1, 1, 0},
        {'d', u32(-5), 0, 1, 8, '0', "-5", 1, 6, 0},
        {'d', u32(-5), 0, 1, 8, ' ', "-5", 1, 0, 6},
        {'d', 5, 0, 1, 6, '0', "5", 0, 0, 5},
        {'x', 255, A, 1, 8, '0', "0xff", 2, 0, 4},
        {'d', 123, 0, 1, 3, ' ', "123", 0, 0, 0},
        {'d', 123, 0, 1, -9, ' ', "123", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "'" << c.letter << "' " << std::hex << c.value << " flags " << c.flags << std::dec
                     << " precision " << c.precision << " width " << c.width);
        put8(ps::kFlags, c.flags);
        put8(ps::kPadChar, u8(c.pad));
        put32(ps::kPrecision, u32(c.precision));
        put32(ps::kWidth, u32(c.width));
        put32(ps::kPart2End, kUntouched);
        // Not zero on purpose: a count of 0 must be stored by the conversion and not merely found
        // there.
        put32(ps::kPart2Zeros, 0x77);
        put32(ps::kPadCount, 0x77);
        // Sixteen bytes hold the longest text, the 12 characters of 037777777777, and its
        // terminator.
        for (u32 k = 0; k < 16; k++)
            put8(kBuffer + k, 0xEE);
        mark_saved();
        ctx.r[4] = c.value;
        ctx.r[5] = kBuffer;
        ctx.r[6] = u32(c.letter);
        ctx.poll_budget = kBudget;
        run(f_060548A6);
        expect_saved();
        std::string text;
        for (u32 k = 0; k < 16 && get8(kBuffer + k) != 0; k++)
            text += char(get8(kBuffer + k));
        EXPECT_EQ(text, c.text);
        // The state word holds an address, so the table's offset is added to the buffer's start.
        EXPECT_EQ(get32(ps::kPart2End), c.part2_end == kUntouched ? kUntouched : kBuffer + c.part2_end);
        EXPECT_EQ(get32(ps::kPart2Zeros), c.zeros);
        EXPECT_EQ(get32(ps::kPadCount), c.pad_count);
    }
}

struct DivisionCall {
    u32 callee, r1, r0, pr;
    bool operator==(const DivisionCall&) const = default;
};
std::vector<DivisionCall> g_divisions;
template <u32 kCallee> void division_stand_in(SH2Context& c) {
    // Recorded before the result overwrites the divisor in r0.
    g_divisions.push_back({kCallee, c.r[1], c.r[0], c.pr});
    c.r[0] = kCallee == 0x060532BC ? c.r[1] % c.r[0] : c.r[1] / c.r[0];
    rts(c);
}

TEST_F(IntegerConversion, each_digit_is_one_remainder_and_one_division) {
    g_divisions.clear();
    stand_in(0x060532BC, division_stand_in<0x060532BC>);
    stand_in(0x0605314C, division_stand_in<0x0605314C>);
    put32(ps::kPrecision, 1);
    ctx.r[4] = 0x123;
    ctx.r[5] = kBuffer;
    ctx.r[6] = 'x';
    run(f_060548A6);
    // For 0x123 the remainders are 3, 2 and 1 and the quotients 0x12, 1 and 0, where the loop
    // ends. The return addresses show that the same two call sites serve every digit.
    EXPECT_EQ(g_divisions, (std::vector<DivisionCall>{{0x060532BC, 0x123, 16, 0x0605493A},
                                                      {0x0605314C, 0x123, 16, 0x0605496C},
                                                      {0x060532BC, 0x12, 16, 0x0605493A},
                                                      {0x0605314C, 0x12, 16, 0x0605496C},
                                                      {0x060532BC, 0x1, 16, 0x0605493A},
                                                      {0x0605314C, 0x1, 16, 0x0605496C}}));
    // A poll per call, a loop back per digit but the last, and one per
    // digit copied but the last.
    EXPECT_EQ(ticks(), 6 + 2 + 2);
}

} // namespace
