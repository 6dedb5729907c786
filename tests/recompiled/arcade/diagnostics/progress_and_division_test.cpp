// The percentage display's cells for 0, one digit, two digits and 100, and
// the signed division with its zero-divisor path.
#include "recompiled/arcade/diagnostics/diagnostics.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace board_test {
namespace {

using namespace p_diagnostics;

// Stores reported by the watch, in order. The vector outlives a test, so it is emptied before the
// watch is armed.
inline std::vector<std::pair<u32, u32>> g_rom_stores;
void log_rom_store(u32 address, u32 value, int, const void*) {
    g_rom_stores.push_back({address, value});
}

// The dividend goes in as r1 and the divisor as r0. The quotient comes back in both, and r2 and r3
// must survive.
TEST_F(BoardProgramTest, the_division_truncates_toward_zero) {
    struct Case {
        i32 dividend, divisor, quotient;
    };
    // Rounding down would give -4 for -7 / 2, so the mixed signs tell truncation from it.
    // INT32_MIN / -1 wraps to itself, since 2^31 does not fit a signed 32-bit word.
    const Case cases[] = {{7, 2, 3},
                          {-7, 2, -3},
                          {7, -2, -3},
                          {-7, -2, 3},
                          {26214300, 262143, 100},
                          {0, 5, 0},
                          {-1, 3, 0},
                          {INT32_MIN, -1, INT32_MIN}};
    for (const Case& c : cases) {
        ctx.r[1] = u32(c.dividend);
        ctx.r[0] = u32(c.divisor);
        ctx.r[2] = 0x22222222;
        ctx.r[3] = 0x33333333;
        mark_saved();
        run(f_0002F76C);
        expect_saved();
        EXPECT_EQ(ctx.r[0], u32(c.quotient));
        EXPECT_EQ(ctx.r[1], u32(c.quotient));
        EXPECT_EQ(ctx.r[2], 0x22222222u);
        EXPECT_EQ(ctx.r[3], 0x33333333u);
    }
}

TEST_F(BoardProgramTest, a_zero_divisor_stores_the_error_word_on_the_bus) {
    g_rom_stores.clear();
    sh2_set_watch(kDiagnosticsErrorWord, 4);
    g_sh2_watch_report = log_rom_store;
    ctx.r[1] = 5;
    ctx.r[0] = 0;
    ctx.r[2] = 0x22222222;
    run(f_0002F76C);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[1], kDiagnosticsErrorWord);
    EXPECT_EQ(ctx.r[2], 0x22222222u);
    // Comparing the whole vector also proves that there was one store and no second one.
    EXPECT_EQ(g_rom_stores, (std::vector<std::pair<u32, u32>>{{kDiagnosticsErrorWord, kDivideByZeroError}}));
    EXPECT_EQ(ctx.r[15], kStack);
}

constexpr u32 kDescriptor = 0x06004000;
constexpr u32 kMap = 0x06005000;
// 0x02C4 = 708 = 5 * 128 + 34 * 2: row 5, column 34 at 128 bytes a row.
constexpr u32 kOffset = 0x02C4;

TEST_F(BoardProgramTest, the_percentage_shows_as_two_digits_or_100) {
    struct Case {
        u32 counter, total;
        u32 before, tens, units; // the cells at O - 2, O, O + 2
    };
    // The figure is counter * 100 / total, cut off: 131000 / 131071 gives 0, 131100 / 131071 gives
    // 1. A tens digit of 0 is written as an empty cell. The 101 case takes the two-digit path,
    // where a tens value of 10 shows as 0x5041, the letter A.
    const Case cases[] = {
        {0, 0x1FFFF, 0xEEEE, 0x0000, 0x5030},      {1310, 0x1FFFF, 0xEEEE, 0x0000, 0x5030},
        {1311, 0x1FFFF, 0xEEEE, 0x0000, 0x5031},   {65535, 0x1FFFF, 0xEEEE, 0x5034, 0x5039},
        {131071, 0x1FFFF, 0x5031, 0x5030, 0x5030}, {101, 100, 0xEEEE, 0x5041, 0x5031},
    };
    for (const Case& c : cases) {
        // The filler makes a cell the routine leaves alone, such as O - 2 below 100, differ from
        // one it clears to 0.
        for (u32 d = 0; d < 8; d += 2) {
            st16(kCabinetTextPlane + kOffset - 2 + d, 0xEEEE); // VDP2 VRAM, on the bus
            st16(kMap + kOffset - 2 + d, 0xEEEE);
        }
        put32(kDescriptor + descriptor::kProgress, c.counter);
        put16(kDescriptor + descriptor::kCellOffset, kOffset);
        put32(kDescriptor + descriptor::kTextMap, kMap);
        put32(kDescriptor + descriptor::kProgressTotal, c.total);
        ctx.r[4] = kDescriptor;
        ctx.macl = 0x12345678;
        ctx.poll_budget = kBudget;
        mark_saved();
        run(f_0002F32A);
        expect_saved();
        for (u32 base : {kCabinetTextPlane, kMap}) {
            EXPECT_EQ(ld16(base + kOffset - 2), c.before) << c.counter;
            EXPECT_EQ(ld16(base + kOffset), c.tens) << c.counter;
            EXPECT_EQ(ld16(base + kOffset + 2), c.units) << c.counter;
            EXPECT_EQ(ld16(base + kOffset + 4), 0x2025u);
        }
        // The count goes up after the display, so the figure shown belongs to the count before
        // this call.
        EXPECT_EQ(get32(kDescriptor + descriptor::kProgress), c.counter + 1);
        EXPECT_EQ(ctx.macl, 0x12345678u);
        EXPECT_EQ(ticks(), c.before == 0x5031 ? 1 : 2);
    }
}

} // namespace
} // namespace board_test
