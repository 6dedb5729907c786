// The compiler run time's shifts by a count held in a register, and the
// fixed arithmetic shifts by 12 and 8. The variable shifts test the count,
// then jump through a table of offset bytes into a ladder of fixed shifts
// (the code both programs' libraries share); non-negative values shifted
// right arithmetically by more than 8 take the logical shift's table jump.
// The run entries reached by address charge nothing here.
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
// The entry charges only once the count is found not negative, and the count
// compare opens the block of the path it chooses.
constexpr c_runtime::ShiftCharges kCharges{3, false, 6, 0, 10, 0, 3, 6, 0, 4, 0};

} // namespace

void f_060534F4(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060534F4);
    c_runtime::left_or_logical_shift(ctx, tm, kLeftEntry, Shift::left, kCharges);
}

void f_060536CC(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060536CC);
    c_runtime::left_or_logical_shift(ctx, tm, kLeftEntry, Shift::logical, kCharges);
}

void f_060535B4(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060535B4);
    c_runtime::arithmetic_shift(ctx, tm, kLeftEntry, kCharges);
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
