// The compiler run time's shifts by a count held in a register: a range test,
// then a jump through a table of 32 byte offsets into a ladder of single-bit
// shifts that ends in the byte and halfword shifts and rts. Counts of 28-31
// mask and rotate instead; the arithmetic shift's runs for 24-31 are right
// for negative values only, so non-negative values with counts above 8 are
// routed to the logical shift's table jump.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/shared/c_runtime/shift_runs.h"

namespace p_mnk {

Routine r_06056AA4{module, 0x06056AA4, f_06056AA4, 77};
Routine r_06056ACE{module, 0x06056ACE, f_06056ACE, 9};
Routine r_06056B64{module, 0x06056B64, f_06056B64, 123};
Routine r_06056BE2{module, 0x06056BE2, f_06056BE2, 6};
Routine r_06056C7C{module, 0x06056C7C, f_06056C7C, 80};
Routine r_06056C88{module, 0x06056C88, f_06056C88, 74};
Routine r_06056CA6{module, 0x06056CA6, f_06056CA6, 9};

namespace {

using c_runtime::RunCharge;
using c_runtime::Shift;

constexpr u32 kLeftEntry = 0x06056AA4;

void run(SH2Context& ctx, const Timing& tm, Shift s, u32 a, RunCharge charge) {
    c_runtime::shift_run(ctx, tm, kLeftEntry, s, a, charge);
}
void table_jump(SH2Context& ctx, const Timing& tm, Shift s, u32 first) {
    c_runtime::shift_table_jump(ctx, tm, kLeftEntry, s, first);
}

// The pop and return with r0 left as it is.
void plain_return(SH2Context& ctx, const Timing& tm, u32 at) {
    block(ctx, tm, 5);
    issue(ctx, tm, at);
    ctx.r[2] = pop(ctx);
    rts(ctx);
}
// MOV #value,R0, then the pop and return.
void constant_return(SH2Context& ctx, const Timing& tm, u32 at, u32 value) {
    block(ctx, tm, 6);
    issue(ctx, tm, at, at + 2);
    ctx.r[0] = value;
    ctx.r[2] = pop(ctx);
    rts(ctx);
}

enum class Count { negative, wide, in_range };

// Push r2, cmp/pz r1 and bf/s to the return with mov #32,r2 in the slot; a
// negative count has returned. Then cmp/ge r2,r1 and bt.
Count range_test(SH2Context& ctx, const Timing& tm, u32 entry, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 7);
    issue(ctx, tm, entry);
    push(ctx, r[2]);
    issue(ctx, tm, entry + 2);
    ctx.t = i32(r[1]) >= 0;
    issue(ctx, tm, entry + 4);
    r[2] = 32;
    if (!ctx.t) {
        plain_return(ctx, tm, ret);
        return Count::negative;
    }
    block(ctx, tm, 3);
    issue(ctx, tm, entry + 8, entry + 10);
    ctx.t = i32(r[1]) >= i32(r[2]);
    return ctx.t ? Count::wide : Count::in_range;
}

// The logical shift from its table read on.
void logical_table_jump(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 10);
    table_jump(ctx, tm, Shift::logical, 0x06056C88);
}

} // namespace

void f_06056AA4(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056AA4);
    switch (range_test(ctx, tm, 0x06056AA4, 0x06056ADC)) {
    case Count::negative:
        return;
    case Count::wide:
        return constant_return(ctx, tm, 0x06056AC8, 0);
    case Count::in_range:
        break;
    }
    block(ctx, tm, 10);
    table_jump(ctx, tm, Shift::left, 0x06056AB0);
}

void f_06056C7C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056C7C);
    switch (range_test(ctx, tm, 0x06056C7C, 0x06056CB4)) {
    case Count::negative:
        return;
    case Count::wide:
        return constant_return(ctx, tm, 0x06056CA0, 0);
    case Count::in_range:
        break;
    }
    logical_table_jump(ctx, tm);
}

void f_06056B64(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056B64);
    u32* r = ctx.r;
    switch (range_test(ctx, tm, 0x06056B64, 0x06056BDE)) {
    case Count::negative:
        return;
    case Count::wide:
        // shll moves the sign into T: -1 for a negative value, else 0.
        block(ctx, tm, 3);
        issue(ctx, tm, 0x06056BA0);
        ctx.t = r[0] >> 31;
        r[0] <<= 1;
        issue(ctx, tm, 0x06056BA2);
        if (ctx.t) return constant_return(ctx, tm, 0x06056BAA, 0xFFFFFFFF);
        return constant_return(ctx, tm, 0x06056BA4, 0);
    case Count::in_range:
        break;
    }
    // mov r0,r2 and rotl r2 put the value's sign in T.
    block(ctx, tm, 4);
    issue(ctx, tm, 0x06056B70, 0x06056B72);
    r[2] = r[0];
    ctx.t = r[2] >> 31;
    r[2] = r[2] << 1 | ctx.t;
    issue(ctx, tm, 0x06056B74);
    if (!ctx.t) {
        block(ctx, tm, 4);
        issue(ctx, tm, 0x06056B86, 0x06056B88);
        r[2] = 8;
        ctx.t = i32(r[1]) > i32(r[2]);
        issue(ctx, tm, 0x06056B8A);
        if (ctx.t) {
            // Non-negative by more than 8: the logical shift gives the same.
            block(ctx, tm, 4);
            issue(ctx, tm, 0x06056B8C);
            r[2] = 0x06056C88;
            issue(ctx, tm, 0x06056B8E);
            return logical_table_jump(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
    // The table's literal is its address + 24, as the count is taken less 24.
    block(ctx, tm, 11);
    issue(ctx, tm, 0x06056B76, 0x06056B7A);
    r[2] = shift_table::kArithmetic + 24;
    r[1] = r[1] - 24 + r[2];
    issue(ctx, tm, 0x06056B7C);
    r[2] = lds8(r[1]);
    issue(ctx, tm, 0x06056B7E, 0x06056B80);
    r[1] = 0x06056BE2 + r[2];
    issue(ctx, tm, 0x06056B82);
    run(ctx, tm, Shift::arithmetic, r[1], RunCharge::per_entry);
}

void f_06056ACE(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056ACE);
    run(ctx, tm, Shift::left, 0x06056ACE, RunCharge::whole);
}

void f_06056BE2(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056BE2);
    run(ctx, tm, Shift::arithmetic, 0x06056BE2, RunCharge::whole);
}

void f_06056C88(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056C88);
    logical_table_jump(ctx, tm);
}

void f_06056CA6(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056CA6);
    run(ctx, tm, Shift::logical, 0x06056CA6, RunCharge::whole);
}

} // namespace p_mnk
