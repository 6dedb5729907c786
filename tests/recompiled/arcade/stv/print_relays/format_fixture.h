// Set-up for the formatted print tests: the game image's tables the print
// reads (character classes, place values), the memory move and the variable
// shifts stood in, and a call of the string entry as the text printing
// makes it, with the format and the argument words in work RAM.
#pragma once
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/recompiled/arcade/stv/print_relays/print_fixture.h"

namespace print_test {
using namespace p_stv::print_relays;

constexpr u32 kFormat = 0x06043000, kArguments = 0x06044000, kOutput = 0x06045000;

// An argument word, or a double as its two words.
struct Argument {
    u32 hi, lo;
    bool wide;
    Argument(u32 v) : hi(v), lo(0), wide(false) {}
    Argument(i32 v) : hi(u32(v)), lo(0), wide(false) {}
    Argument(double d) : wide(true) {
        u64 bits;
        std::memcpy(&bits, &d, 8);
        hi = u32(bits >> 32);
        lo = u32(bits);
    }
};

// The double decomposed into 17 significant digits as the host rounds it:
// N at r5, E at r6, the sign byte at r7; 1, -1 or 2 for the others.
inline void decomposition_stand_in(SH2Context& c) {
    u32* r = c.r;
    const u64 bits = u64(ld32(r[15])) << 32 | ld32(r[15] + 4);
    double d;
    std::memcpy(&d, &bits, 8);
    st8(r[7], std::signbit(d) ? 0xFF : 1);
    if (std::isnan(d)) {
        r[0] = 2;
    } else if (std::isinf(d)) {
        r[0] = d > 0 ? 1 : 0xFFFFFFFF;
    } else {
        char text[40];
        std::snprintf(text, sizeof text, "%.16e", std::fabs(d));
        u64 n = 0;
        for (const char* p = text; *p != 'e'; p++)
            if (*p != '.') n = n * 10 + u64(*p - '0');
        const int e = std::atoi(std::strchr(text, 'e') + 1) - 16;
        for (u32 k = 0; k < 8; k++)
            st8(r[5] + k, u32(n >> (56 - 8 * k)));
        st32(r[6], u32(e));
        r[0] = 0;
    }
    rts(c);
}

class FormatTest : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        for (u32 c = 0; c < 256; c++)
            put8(kCharClassTable + c, c >= '0' && c <= '9' ? kDigitClass : (c >= 'a' && c <= 'z') ? 0x02 : 0);
        u64 place = 8;
        for (u32 k = 0; k < 17; k++, place *= 10) {
            put32(kDecimalPlaceTable + 8 * k, u32(place >> 32));
            put32(kDecimalPlaceTable + 8 * k + 4, u32(place));
        }
        g_moves.clear();
        g_shifts.clear();
        stand_in(callee::kPrintMove, move_stand_in);
        stand_in(0x060534F4, shift_stand_in<0x060534F4>);
        stand_in(0x060535B4, shift_stand_in<0x060535B4>);
        stand_in(0x060536CC, shift_stand_in<0x060536CC>);
    }
    // The string entry on the format and the arguments; returns the bytes
    // written (a zero byte among them included), checking the terminator.
    std::string print(const std::string& format, std::initializer_list<Argument> arguments = {}) {
        for (u32 k = 0; k <= format.size(); k++)
            put8(kFormat + k, k < format.size() ? u8(format[k]) : 0);
        put8(kFormat + u32(format.size()) + 1, 'Z'); // a byte behind the terminator
        u32 at = kArguments;
        for (const Argument& a : arguments) {
            put32(at, a.hi);
            at += 4;
            if (a.wide) {
                put32(at, a.lo);
                at += 4;
            }
        }
        for (u32 k = 0; k < 64; k++)
            put8(kOutput + k, 0xEE);
        mark_saved();
        ctx.r[4] = kOutput;
        ctx.r[5] = kFormat;
        ctx.r[6] = kArguments;
        run(p_stv::f_06053E9C);
        expect_saved();
        std::string text;
        for (u32 k = 0; k < ctx.r[0] && k < 4096; k++)
            text += char(get8(kOutput + k));
        EXPECT_EQ(get8(kOutput + ctx.r[0]), 0u) << "no terminator behind the text";
        EXPECT_EQ(get32(print_state::kCount), ctx.r[0]);
        return text;
    }
};

} // namespace print_test
