// The ship selection's countdown: whole seconds and a two-digit part second
// written as names straight into VDP2 VRAM, once or twice by the language.
#include "recompiled/saturn/mnk/main_loop/select_calls.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

// Callees of other subsystems, declared here so that this file takes none of
// their memory names.
void f_06056594(SH2Context& ctx); // signed r1 / r0
void f_060566F0(SH2Context& ctx); // signed r1 % r0, the dividend's sign

Routine r_0600A024{module, 0x0600A024, f_0600A024, 150};

namespace {
constexpr u32 kFractionTable = 0x06071D70;

// r1 / r0 or r1 % r0 through the run time.
u32 run_time(SH2Context& ctx, const Timing& tm, SH2Fn routine, u32 dividend, u32 divisor, u32 ret) {
    block(ctx, tm, 4);
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    polled_call(ctx, tm, routine, ret);
    return ctx.r[0];
}

struct Names {
    u32 tens_upper, units_upper, fraction_tens, fraction_units;
};
void write(u32 base, u32 base2, const Names& at, u32 s1, u32 s0, u32 f1, u32 f0) {
    st16(at.tens_upper, base + s1);
    st16(at.tens_upper + 0x40, base + 2 + s1);
    st16(at.units_upper, base + s0);
    st16(at.units_upper + 0x40, base + 2 + s0);
    st16(at.fraction_tens, base2 + f1);
    st16(at.fraction_units, base2 + f0);
}
} // namespace

// r4 the frame count.
void f_0600A024(SH2Context& ctx) {
    enter(ctx, r_0600A024);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    push(ctx, ctx.pr);
    block(ctx, tm, 10);
    const u32 t = i32(ctx.r[4]) < 0 ? 0 : ctx.r[4];
    u32 s = run_time(ctx, tm, f_06056594, t, 60, 0x0600A03E);
    block(ctx, tm, 4);
    if (i32(s) >= 99) s = 99;
    const u32 f = ld8(kFractionTable + run_time(ctx, tm, f_060566F0, t, 60, 0x0600A052));
    const u32 s1 = run_time(ctx, tm, f_06056594, s, 10, 0x0600A05E) * 4;
    const u32 s0 = run_time(ctx, tm, f_060566F0, s, 10, 0x0600A06A) * 4;
    const u32 f1 = run_time(ctx, tm, f_06056594, f, 10, 0x0600A076) * 2;
    const u32 f0 = run_time(ctx, tm, f_060566F0, f, 10, 0x0600A082) * 2;
    block(ctx, tm, 30);
    if (ld32(kTextLanguage) == 0) {
        // The part second's units go to the next 0x800-byte block, as the game has it.
        write(0x3402, 0x342A, {0x25E717BA, 0x25E717BC, 0x25E717FE, 0x25E71FC0}, s1, s0, f1, f0);
    } else {
        block(ctx, tm, 30);
        write(0x0402, 0x042A, {0x25E71F88, 0x25E71F8A, 0x25E71FCC, 0x25E71FCE}, s1, s0, f1, f0);
        write(0x0402, 0x042A, {0x25E71FB0, 0x25E71FB2, 0x25E71FF4, 0x25E71FF6}, s1, s0, f1, f0);
    }
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
