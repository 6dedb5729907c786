// Conversions between 32-bit integers and doubles in the double form (high
// word at the lower address). Double to integer truncates toward zero and
// wraps modulo 2^32 without saturating: magnitudes below 1 and exponents
// above 83 (infinities and NaNs among them) give 0. Every integer is exact
// as a double, so neither integer conversion rounds.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/shared/c_runtime/double_to_integer.h"
#include "recompiled/shared/c_runtime/integer_to_double.h"

namespace p_mnk {

Routine r_06057118{module, 0x06057118, f_06057118, 62};
Routine r_060571A4{module, 0x060571A4, f_060571A4, 39};
Routine r_0605740C{module, 0x0605740C, f_0605740C, 29};

void f_06057118(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06057118);
    c_runtime::double_to_integer(ctx, tm, 0x06057118);
}

void f_060571A4(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060571A4);
    c_runtime::signed_to_double(ctx, tm, {0x060571A4, 12});
}

void f_0605740C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_0605740C);
    c_runtime::unsigned_to_double(ctx, tm, {0x0605740C, 9});
}

} // namespace p_mnk
