// The compiler run time's shifts by a count held in a register, and the
// fixed arithmetic shifts by 12 and 8. The variable shifts test the count,
// then jump through a table of offset bytes into a ladder of fixed shifts
// (the code both programs' libraries share); non-negative values shifted
// right arithmetically by more than 8 take the logical shift's table jump.
// The block tier charges the entry block only once the count has been found
// not negative, and the run entries reached by address charge nothing.
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/shared/c_runtime/shift_runs.h"

namespace p_stv {

using c_runtime::RunCharge;
using c_runtime::Shift;
using scene_objects::runtime_entry;

Routine r_060534F4{module, 0x060534F4, f_060534F4, 74};
Routine r_0605351E{module, 0x0605351E, f_0605351E, 9};
Routine r_060535B4{module, 0x060535B4, f_060535B4, 181};
Routine r_06053632{module, 0x06053632, f_06053632, 6};
Routine r_060536CC{module, 0x060536CC, f_060536CC, 74};
Routine r_060536D8{module, 0x060536D8, f_060536D8, 65};
Routine r_060536F6{module, 0x060536F6, f_060536F6, 9};
Routine r_06054022{module, 0x06054022, f_06054022, 13};
Routine r_0605402A{module, 0x0605402A, f_0605402A, 9};

namespace {

constexpr u32 kLeftEntry = 0x060534F4;

// The pop and return with r0 left as it is.
void plain_return(SH2Context& ctx, const Timing& tm, u32 at) {
    block(ctx, tm, 5);
    issue(ctx, tm, at);
    ctx.r[2] = pop(ctx);
    rts(ctx);
}
// MOV #value,R0, then the pop and return.
void constant_return(SH2Context& ctx, const Timing& tm, u32 at, u32 value) {
    issue(ctx, tm, at, at + 2);
    ctx.r[0] = value;
    ctx.r[2] = pop(ctx);
    rts(ctx);
}

enum class Count { negative, wide, in_range };

// Push r2, cmp/pz r1 and bf/s to the return with mov #32,r2 in the slot; a
// negative count has returned. Then cmp/ge r2,r1 and bt, charged with what
// follows them on each path.
Count range_test(SH2Context& ctx, const Timing& tm, u32 entry, u32 ret) {
    u32* r = ctx.r;
    if (i32(r[1]) >= 0) block(ctx, tm, 3);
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
    ctx.t = i32(r[1]) >= i32(r[2]);
    return ctx.t ? Count::wide : Count::in_range;
}
void compare_count(SH2Context& ctx, const Timing& tm, u32 entry) {
    issue(ctx, tm, entry + 8, entry + 10);
}

// The left and the logical shift: one block for the count of 32 or more, one
// for the compare and the dispatch.
void shift(SH2Context& ctx, const Timing& tm, Shift s, u32 entry) {
    switch (range_test(ctx, tm, entry, entry + 0x38)) {
    case Count::negative:
        return;
    case Count::wide:
        block(ctx, tm, 6);
        compare_count(ctx, tm, entry);
        return constant_return(ctx, tm, entry + 0x24, 0);
    case Count::in_range:
        break;
    }
    block(ctx, tm, 10);
    compare_count(ctx, tm, entry);
    c_runtime::shift_table_jump(ctx, tm, kLeftEntry, s, entry + 12);
}

} // namespace

void f_060534F4(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060534F4);
    shift(ctx, tm, Shift::left, 0x060534F4);
}

void f_060536CC(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060536CC);
    shift(ctx, tm, Shift::logical, 0x060536CC);
}

void f_060535B4(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060535B4);
    u32* r = ctx.r;
    switch (range_test(ctx, tm, 0x060535B4, 0x0605362E)) {
    case Count::negative:
        return;
    case Count::wide:
        // shll moves the sign into T: -1 for a negative value, else 0.
        block(ctx, tm, 3);
        compare_count(ctx, tm, 0x060535B4);
        block(ctx, tm, 6);
        issue(ctx, tm, 0x060535F0);
        ctx.t = r[0] >> 31;
        r[0] <<= 1;
        issue(ctx, tm, 0x060535F2);
        return constant_return(ctx, tm, ctx.t ? 0x060535FA : 0x060535F4, ctx.t ? 0xFFFFFFFF : 0);
    case Count::in_range:
        break;
    }
    // mov r0,r2 and rotl r2 put the value's sign in T.
    block(ctx, tm, 4);
    compare_count(ctx, tm, 0x060535B4);
    issue(ctx, tm, 0x060535C0, 0x060535C2);
    r[2] = r[0];
    ctx.t = r[2] >> 31;
    r[2] = r[2] << 1 | ctx.t;
    issue(ctx, tm, 0x060535C4);
    if (!ctx.t) {
        block(ctx, tm, 4);
        issue(ctx, tm, 0x060535D6, 0x060535D8);
        r[2] = 8;
        ctx.t = i32(r[1]) > i32(r[2]);
        issue(ctx, tm, 0x060535DA);
        if (ctx.t) {
            // Non-negative by more than 8: the logical shift gives the same.
            block(ctx, tm, 4);
            issue(ctx, tm, 0x060535DC);
            r[2] = 0x060536D8;
            issue(ctx, tm, 0x060535DE);
            block(ctx, tm, 10);
            return c_runtime::shift_table_jump(ctx, tm, kLeftEntry, Shift::logical, 0x060536D8);
        }
        branch_poll(ctx, tm);
    }
    // The table's literal is its address + 24, as the count is taken less 24.
    block(ctx, tm, 11);
    issue(ctx, tm, 0x060535C6, 0x060535CA);
    r[2] = c_runtime::shift_table(kLeftEntry, Shift::arithmetic) + 24;
    r[1] = r[1] - 24 + r[2];
    issue(ctx, tm, 0x060535CC);
    r[2] = lds8(r[1]);
    issue(ctx, tm, 0x060535CE, 0x060535D0);
    r[1] = c_runtime::shift_run_base(kLeftEntry, Shift::arithmetic) + r[2];
    issue(ctx, tm, 0x060535D2);
    c_runtime::shift_run(ctx, tm, kLeftEntry, Shift::arithmetic, r[1], RunCharge::per_entry);
}

void f_0605351E(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_0605351E);
    c_runtime::shift_run(ctx, tm, kLeftEntry, Shift::left, 0x0605351E, RunCharge::none);
}

void f_06053632(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06053632);
    c_runtime::shift_run(ctx, tm, kLeftEntry, Shift::arithmetic, 0x06053632, RunCharge::none);
}

void f_060536D8(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060536D8);
    c_runtime::shift_table_jump(ctx, tm, kLeftEntry, Shift::logical, 0x060536D8);
}

void f_060536F6(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060536F6);
    c_runtime::shift_run(ctx, tm, kLeftEntry, Shift::logical, 0x060536F6, RunCharge::none);
}

namespace {

// The run of single-place arithmetic shifts ending in rts, the last shift in
// its slot; entered at from, it shifts by (0x0605403A - from) / 2 + 1.
void fixed_shift(SH2Context& ctx, const Timing& tm, u32 from) {
    u32* r = ctx.r;
    auto shar = [&] {
        ctx.t = r[0] & 1;
        r[0] = u32(i32(r[0]) >> 1);
    };
    for (u32 a = from; a < 0x06054038; a += 2) {
        issue(ctx, tm, a);
        shar();
    }
    issue(ctx, tm, 0x06054038);
    shar();
    rts(ctx);
}

} // namespace

void f_06054022(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06054022);
    fixed_shift(ctx, tm, 0x06054022);
}

void f_0605402A(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_0605402A);
    fixed_shift(ctx, tm, 0x0605402A);
}

} // namespace p_stv
