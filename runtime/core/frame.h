// The translation frame: the one set of inline helpers every recompiled routine
// uses for registers, memory, time, calls and returns. A routine is
//
//     Routine r_06001234{module, 0x06001234, f_06001234, 12};
//     void f_06001234(SH2Context& ctx) {
//         enter(ctx, r_06001234);
//         ...
//         rts(ctx);
//     }
//
// and leaves the normal call structure only by the exceptions of control.h.
#pragma once
#include "runtime/core/control.h"
#include "runtime/core/interrupt.h"
#include "runtime/core/memory.h"
#include "runtime/core/overlay.h"
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"
#include "runtime/core/time.h"
#include "runtime/core/timing_estimate.h"
#include "runtime/core/timing_flags.h"

// Entry: the routine's coverage flag, and in the issue tier the estimate's
// entry share for a routine whose own words are not reported.
inline void enter(SH2Context& ctx, const Routine& r) {
    *r.ran = 1;
    timing_estimate::entered = timing_estimate::opened = nullptr;
    if (r.estimate && ostrel_timing::combat_active == 1 && ctx.cpu == 0) [[unlikely]]
        timing_estimate::charge_entry(ctx, r);
}

// One 400-ns tick of the poll budget; the devices run when it was already used up.
inline void tick(SH2Context& ctx) {
    if (ctx.poll_budget-- <= 0) sh2_poll(ctx);
}
inline void ticks(SH2Context& ctx, int n) {
    while (n-- > 0) tick(ctx);
}

// Sign extension (EXTS.B, EXTS.W) and the sign-extending loads.
inline u32 exts8(u32 v) { return u32(i32(i8(v))); }
inline u32 exts16(u32 v) { return u32(i32(i16(v))); }
inline u32 lds8(u32 a) { return exts8(ld8(a)); }
inline u32 lds16(u32 a) { return exts16(ld16(a)); }

// The multiply-accumulate register MACH:MACL as one signed 64-bit value.
inline i64 mac(const SH2Context& ctx) { return i64(u64(ctx.mach) << 32 | ctx.macl); }
inline void set_mac(SH2Context& ctx, i64 v) {
    ctx.mach = u32(u64(v) >> 32);
    ctx.macl = u32(u64(v));
}
// MAC.L: adds the signed 32 x 32 product; with S set the sum is held to 48 bits.
inline void mac_l(SH2Context& ctx, u32 a, u32 b) {
    const i64 product = i64(i32(a)) * i64(i32(b));
    if (!ctx.s) return set_mac(ctx, i64(u64(mac(ctx)) + u64(product)));
    constexpr i64 kMax = (i64(1) << 47) - 1, kMin = -(i64(1) << 47);
    const __int128 sum = __int128(mac(ctx)) + product;
    set_mac(ctx, sum > kMax ? kMax : sum < kMin ? kMin : i64(sum));
}
// The middle 32 bits of MACH:MACL (XTRCT of MACH and MACL): a sum of 16.16
// products brought back to 16.16.
inline u32 mac_middle(const SH2Context& ctx) { return ctx.mach << 16 | ctx.macl >> 16; }
// MAC.W: adds the signed 16 x 16 product; with S set only MACL takes the sum,
// held to 32 bits.
inline void mac_w(SH2Context& ctx, u32 a, u32 b) {
    const i32 product = i32(i16(a)) * i32(i16(b));
    if (!ctx.s) return set_mac(ctx, i64(u64(mac(ctx)) + u64(i64(product))));
    const i64 sum = i64(i32(ctx.macl)) + product;
    ctx.macl = u32(sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : i32(sum));
}

// The division step instructions: DIV0S sets Q, M and T from the signs, DIV1
// takes one non-restoring step of rn by rm, leaving the quotient bit in T.
inline void div0s(SH2Context& ctx, u32 rm, u32 rn) {
    ctx.q = rn >> 31;
    ctx.m = rm >> 31;
    ctx.t = ctx.q != ctx.m;
}
inline void div1(SH2Context& ctx, u32 rm, u32& rn) {
    const u32 old_q = ctx.q;
    ctx.q = rn >> 31;
    rn = rn << 1 | ctx.t;
    const u32 before = rn;
    bool out;  // the carry or borrow out of the top
    if (old_q == ctx.m) {
        rn -= rm;
        out = rn > before;
    } else {
        rn += rm;
        out = rn < before;
    }
    ctx.q = (ctx.q ^ ctx.m ^ u32(out)) & 1;
    ctx.t = ctx.q == ctx.m;
}

// SUBC and ADDC: T is the borrow or carry in and out. ROTCL and ROTCR rotate
// through T.
inline void subc(SH2Context& ctx, u32 rm, u32& rn) {
    const u32 before = rn, difference = rn - rm;
    rn = difference - ctx.t;
    ctx.t = (before < difference) || (difference < rn);
}
inline void addc(SH2Context& ctx, u32 rm, u32& rn) {
    const u32 before = rn, sum = rn + rm;
    rn = sum + ctx.t;
    ctx.t = (before > sum) || (sum > rn);
}
inline void rotcl(SH2Context& ctx, u32& rn) {
    const u32 out = rn >> 31;
    rn = rn << 1 | (ctx.t & 1);
    ctx.t = out;
}
inline void rotcr(SH2Context& ctx, u32& rn) {
    const u32 out = rn & 1;
    rn = rn >> 1 | (ctx.t & 1) << 31;
    ctx.t = out;
}

// The SH-2 stack (r15), through the store path.
inline void push(SH2Context& ctx, u32 v) {
    ctx.r[15] -= 4;
    st32(ctx.r[15], v);
}
inline u32 pop(SH2Context& ctx) {
    u32 v = ld32(ctx.r[15]);
    ctx.r[15] += 4;
    return v;
}

// A prologue's saves of r14 down to r[lowest] (MOV.L Rn,@-R15 from r14), and
// the epilogue's restores in the reverse order.
inline void push_saved(SH2Context& ctx, int lowest) {
    for (int i = 14; i >= lowest; i--)
        push(ctx, ctx.r[i]);
}
inline void pop_saved(SH2Context& ctx, int lowest) {
    for (int i = lowest; i <= 14; i++)
        ctx.r[i] = pop(ctx);
}

// A call to a statically known routine (BSR, JSR to a constant): PR gets the
// SH-2 return address, and the callee must come back there.
inline void call(SH2Context& ctx, SH2Fn fn, u32 ret) {
    ctx.pr = ret;
    if (g_sh2_override_count != 0) [[unlikely]]
        fn = sh2_direct_target(fn);
    fn(ctx);
    if (ctx.pc != ret) [[unlikely]]
        sh2_bad_return(ctx, ret);
}
// A call through a register (JSR @Rn): overlays are identified on the way.
inline void call_via(SH2Context& ctx, u32 target, u32 ret) {
    ctx.pr = ret;
    ostrel_call(ctx, target);
    if (ctx.pc != ret) [[unlikely]]
        sh2_bad_return(ctx, ret);
}
// Calls whose callee moves the caller's code (to a copy elsewhere in memory):
// PR gets the SH-2 return address, but the callee comes back at another one.
inline void call_moved(SH2Context& ctx, SH2Fn fn, u32 ret, u32 expected) {
    ctx.pr = ret;
    if (g_sh2_override_count != 0) [[unlikely]]
        fn = sh2_direct_target(fn);
    fn(ctx);
    if (ctx.pc != expected) [[unlikely]]
        sh2_bad_return(ctx, expected);
}
inline void call_via_moved(SH2Context& ctx, u32 target, u32 ret, u32 expected) {
    ctx.pr = ret;
    ostrel_call(ctx, target);
    if (ctx.pc != expected) [[unlikely]]
        sh2_bad_return(ctx, expected);
}
// Tail calls (BRA/JMP out of the routine): the callee's return is the routine's.
inline void jump(SH2Context& ctx, SH2Fn fn) {
    timing_estimate::jumped();
    if (g_sh2_override_count != 0) [[unlikely]]
        fn = sh2_direct_target(fn);
    fn(ctx);
}
inline void jump_via(SH2Context& ctx, u32 target) {
    timing_estimate::jumped();
    ostrel_call(ctx, target);
}

// Returns: the host function returns right after these.
inline void rts(SH2Context& ctx) { ctx.pc = ctx.pr; }
inline void rte(SH2Context& ctx) {
    ctx.pc = pop(ctx);
    sh2_set_sr(ctx, pop(ctx));
}

// A hook point that the translation carries.
inline void hook(SH2Context& ctx, u32 address) { sh2_hook(ctx, address); }

#include "runtime/core/frame_timing.h"  // the timing tiers; after tick, which it uses
