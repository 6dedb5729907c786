// The library's absolute value, the byte move that allows overlapping ranges
// and the byte fill: the code the arcade program's library shares, every
// block charged, and stores into VDP1 VRAM slower.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/shared/c_runtime/byte_routines.h"

namespace p_mnk {

Routine r_06056D1C{module, 0x06056D1C, f_06056D1C, 7};
Routine r_06056D2C{module, 0x06056D2C, copy_bytes_06056D2C, 33};
Routine r_06056D70{module, 0x06056D70, f_06056D70, 12};

namespace {

// Stores into VDP1 VRAM take longer; the move charges them per byte.
constexpr u32 kVdp1VramSurcharge = 10;
void vdp1_vram_surcharge(SH2Context& ctx, const Timing& tm, u32 destination, u32) {
    if ((destination & 0x1FF80000) == 0x05C00000) block(ctx, tm, kVdp1VramSurcharge);
}

constexpr c_runtime::ByteRoutineCode kCode{0x06056D1C, true, vdp1_vram_surcharge};

} // namespace

void f_06056D1C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056D1C);
    c_runtime::absolute_value(ctx, tm, kCode);
}

void copy_bytes_06056D2C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056D2C);
    c_runtime::move_bytes(ctx, tm, kCode);
}

void f_06056D70(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056D70);
    c_runtime::fill_bytes(ctx, tm, kCode);
}

} // namespace p_mnk
