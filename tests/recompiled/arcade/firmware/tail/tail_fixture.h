// The firmware kit's tests: the cabinet program's shift and division
// routines stood in by small routines that do what that program's do, and
// helpers for the cabinet text map and cursor.
#pragma once
#include <utility>

#include "recompiled/arcade/firmware/tail/tail.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace board_test {

using namespace p_firmware;
using namespace p_firmware::tail;

// Gives the tests native routines in place of the run-time library that the firmware code calls by
// address, together with access to the text map and cursor. SetUp() registers the routines after
// the base fixture is ready and clears this counter, which lets a test count right shifts. A test
// then places the cursor, runs a routine and reads cells back.
inline u32 g_shift_calls = 0;
// Takes the value in r0 and the count in r1. A count of 32 or more leaves just copies of the sign
// bit, and a negative count leaves r0 as it is.
inline void cabinet_shift_right(SH2Context& ctx) {
    g_shift_calls++;
    const i32 count = i32(ctx.r[1]);
    if (count >= 32)
        ctx.r[0] = u32(i32(ctx.r[0]) >> 31);
    else if (count >= 0)
        ctx.r[0] = u32(i32(ctx.r[0]) >> count);
    rts(ctx);
}
// A count of 32 or more gives 0 and a negative one changes nothing. Shifting a C++ value that far
// would be undefined, so these counts are handled apart.
inline void cabinet_shift_left(SH2Context& ctx) {
    const i32 count = i32(ctx.r[1]);
    if (u32(count) >= 32 && count >= 0)
        ctx.r[0] = 0;
    else if (count >= 32 || count < 0)
        ;
    else
        ctx.r[0] <<= count;
    rts(ctx);
}
// Divides r1 by r0 and leaves the quotient in both registers; the remainder routines change r0
// alone.
inline void cabinet_divide(SH2Context& ctx) {
    ctx.r[0] = ctx.r[1] = u32(i32(ctx.r[1]) / i32(ctx.r[0]));
    rts(ctx);
}
inline void cabinet_remainder(SH2Context& ctx) {
    ctx.r[0] = u32(i32(ctx.r[1]) % i32(ctx.r[0]));
    rts(ctx);
}
inline void cabinet_divide_unsigned(SH2Context& ctx) {
    ctx.r[0] = ctx.r[1] = ctx.r[1] / ctx.r[0];
    rts(ctx);
}
inline void cabinet_remainder_unsigned(SH2Context& ctx) {
    ctx.r[0] = ctx.r[1] % ctx.r[0];
    rts(ctx);
}

class TailTest : public BoardProgramTest {
  protected:
    void SetUp() override {
        BoardProgramTest::SetUp();
        g_shift_calls = 0;
        namespace at = p_cabinet::kit;
        const std::pair<u32, SH2Fn> run_time[] = {
            {at::kShiftRight, cabinet_shift_right},
            {at::kShiftLeft, cabinet_shift_left},
            {at::kSignedDivide, cabinet_divide},
            {at::kSignedRemainder, cabinet_remainder},
            {at::kUnsignedDivide, cabinet_divide_unsigned},
            {at::kUnsignedRemainder, cabinet_remainder_unsigned},
        };
        for (const auto& [address, routine] : run_time)
            stand_in(address, routine);
    }
    void cursor(u32 layout, u32 column, u32 row) {
        put8(kCabinetLayout, layout);
        put32(kCabinetColumn, column);
        put32(kCabinetRow, row);
    }
    // A row is 128 bytes, so cell(10, 5) is 5 * 128 + 20 = 660 bytes into the map. Nothing is
    // clipped: column 64 is column 0 of the next row.
    static u32 cell(u32 column, u32 row) { return kCabinetTextMap + row * kTextRowBytes + column * 2; }
    // n cells from address a, step bytes apart.
    static std::vector<u32> cells(u32 a, size_t n, u32 step = 2) {
        std::vector<u32> out;
        for (size_t k = 0; k < n; k++)
            out.push_back(get16(a + u32(k) * step));
        return out;
    }
    // Starts two rows before the map, so that writes which run out to the left are covered too.
    static void fill_map(u32 v) {
        for (u32 a = kCabinetTextMap - 0x100; a < kCabinetTextMap + 0x2000; a += 2)
            put16(a, v);
    }
};

} // namespace board_test
