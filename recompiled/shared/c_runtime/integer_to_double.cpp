// Every 32-bit integer is exact as a double, so neither conversion rounds:
// the leading one is shifted out to become the implicit bit, the bits below
// it are the fraction. Offsets count from each conversion's entry.
#include "recompiled/shared/c_runtime/integer_to_double.h"

namespace c_runtime {

namespace {

constexpr u32 kLeadingBeyondBit31 = 0x41F; // 1023 + 32

// Stores the double hi:lo at the result pointer, which lies above the saves
// of `saved` registers; pops them (r[saved] down to r1) and returns with the
// pointer removed.
void store_and_return(SH2Context& ctx, const Timing& tm, u32 first, u32 units, int saved, u32 hi, u32 lo) {
    u32* r = ctx.r;
    block(ctx, tm, {first, first + 2u * (4 + saved), units});
    const u32 pointer = ld32(r[15] + 4 * u32(saved));
    st32(pointer, hi);
    st32(pointer + 4, lo);
    for (int i = saved; i >= 1; i--)
        r[i] = pop(ctx);
    r[15] += 4;
    rts(ctx);
}

// The leading-one search: shifts left until the bit shifted out is 1; r0
// keeps the bits below it, left-aligned, and the exponent the leading one's.
u32 normalise(SH2Context& ctx, const Timing& tm, u32 loop) {
    u32* r = ctx.r;
    u32 e = kLeadingBeyondBit31;
    for (;;) {
        const bool out = r[0] >> 31;
        block(ctx, tm, 4);
        issue(ctx, tm, loop);
        ctx.t = out;
        issue(ctx, tm, loop + 2);
        r[0] <<= 1;
        e -= 1;
        if (out) return e;
        branch_poll(ctx, tm);
    }
}

// The zero argument: mov #0,r2, then bra to the store with mov #0,r0.
void zero(SH2Context& ctx, const Timing& tm, u32 at, u32 store, u32 units, int saved) {
    block(ctx, tm, {at, at + 2, 4});
    branch_poll(ctx, tm);
    ctx.r[0] = 0;
    store_and_return(ctx, tm, store, units, saved, 0, 0);
}

} // namespace

void signed_to_double(SH2Context& ctx, const Timing& tm, const ConversionCode& code) {
    u32* r = ctx.r;
    const u32 a = code.entry;
    block(ctx, tm, {a, a + 8, code.entry_units});
    for (int i = 1; i <= 3; i++)
        push(ctx, r[i]);
    ctx.t = r[0] == 0;
    if (ctx.t) return zero(ctx, tm, a + 0x48, a + 0x38, 21, 3);
    block(ctx, tm, {a + 0xA, a + 0xE, 4});
    const u32 sign = r[0] >> 31;
    if (sign) {
        block(ctx, tm, {a + 0x10, a + 0x12, 2});
        r[0] = 0 - r[0];
    }
    block(ctx, tm, {a + 0x14, a + 0x14, 1});
    const u32 e = normalise(ctx, tm, a + 0x16);
    block(ctx, tm, {a + 0x1C, a + 0x32, 12});
    const u32 lo = r[0] << 20;
    const u32 hi = r[0] >> 12 | e << 20 | sign << 31;
    block(ctx, tm, {a + 0x34, a + 0x36, 2});
    r[0] = hi;
    ctx.t = 0;
    store_and_return(ctx, tm, a + 0x38, 21, 3, hi, lo);
}

void unsigned_to_double(SH2Context& ctx, const Timing& tm, const ConversionCode& code) {
    u32* r = ctx.r;
    const u32 a = code.entry;
    block(ctx, tm, {a, a + 6, code.entry_units});
    for (int i = 1; i <= 2; i++)
        push(ctx, r[i]);
    ctx.t = r[0] == 0;
    if (ctx.t) return zero(ctx, tm, a + 0x34, a + 0x26, 18, 2);
    block(ctx, tm, {a + 0x8, a + 0x8, 1});
    const u32 e = normalise(ctx, tm, a + 0xA);
    block(ctx, tm, {a + 0x10, a + 0x24, 11});
    const u32 lo = r[0] << 20;
    const u32 hi = r[0] >> 12 | e << 20;
    r[0] = hi;
    ctx.t = 1;
    store_and_return(ctx, tm, a + 0x26, 18, 2, hi, lo);
}

} // namespace c_runtime
