// The library's absolute value, byte move and byte fill: the code both
// programs' libraries share. Here the blocks before the loops charge
// nothing, and a move into sound RAM waits on the bus for every byte it
// reads from the cartridge ROM area, off the issue tier and unless the
// master runs combat fast.
#include "recompiled/arcade/board_bus.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/shared/c_runtime/byte_routines.h"
#include "runtime/board/io_ports.h"

namespace p_stv {

using scene_objects::runtime_entry;

Routine r_0605376C{module, 0x0605376C, f_0605376C, 7};
Routine r_0605377C{module, 0x0605377C, f_0605377C, 33};
Routine r_060537C0{module, 0x060537C0, f_060537C0, 12};

namespace {

constexpr u32 kCartridgeReadNs = 456;

void cartridge_wait(SH2Context& ctx, const Timing& tm, u32 destination, u32 source) {
    if (tm.tier == Tier::issue || !board_bus::charged(ctx)) return;
    if ((destination & 0x1FF80000) != 0x05A00000 || (source & 0x1E000000) != 0x02000000) return;
    board_bus::wait(ctx, kCartridgeReadNs);
}

constexpr c_runtime::ByteRoutineCode kCode{0x0605376C, false, cartridge_wait};

} // namespace

void f_0605376C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_0605376C);
    c_runtime::absolute_value(ctx, tm, kCode);
}

void f_0605377C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_0605377C);
    c_runtime::move_bytes(ctx, tm, kCode);
}

void f_060537C0(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060537C0);
    c_runtime::fill_bytes(ctx, tm, kCode);
}

} // namespace p_stv
