// The selected slot's initial program copied into the work RAM with its
// stacks and entry, and the test whether any slot holds a startable game.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

// Checks and loads cartridge programs. One routine answers whether at least one of four slots has
// a usable status, from the slot error word alone. The loader reads the selected slot's program
// size, copies that many longs into the cartridge block, then takes both stack values from the
// copied block. The wrapper f_00004704 runs the loader and sets the boot entry vector only when it
// returned 0.
Routine r_00003E4E{module, 0x00003E4E, f_00003E4E, 30};
Routine r_00004704{module, 0x00004704, f_00004704, 11};
Routine r_0000471A{module, 0x0000471A, f_0000471A, 40};

namespace {
using namespace boot;

constexpr u32 kProgramSize = 0x060002A0, kMasterStackInit = 0x060002A8;
constexpr u32 kGameEntry = 0x06004100;
constexpr u32 kSizeOffset = 0xE0;
// The copy never runs past the high work RAM, whatever the header says.
constexpr u32 kMostLongs = (kMasterStack - kCartridgeBlock) / 4;
} // namespace

// Walks the four 4-bit fields from the top one down and answers 1 at the first value below 8, that
// is, with its high bit clear. 0xFFF3 gives 1 through its last field, 0xFFFF gives 0.
void f_00003E4E(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00003E4E);
    u32* r = ctx.r;
    r[3] = ld16(kCartridgeSlotErrors);
    for (r[4] = 12;; r[4] -= 4) {
        r[5] = r[3] >> r[4] & 15;
        if (r[5] < 8) {
            r[0] = 1;
            return rts(ctx);
        }
        if (r[4] == 0) break;
        branch_poll(ctx, tm);
    }
    r[0] = 0;
    rts(ctx);
}

void f_0000471A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0000471A);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    if (i32(fw_call(ctx, tm, f_0000467A, 0x4720)) > 8) {
        ctx.pr = pop(ctx);
        r[0] = 0xFFFFFFFF;
        return rts(ctx);
    }
    // This long on the stack is the landing place for the size read; the pop into kProgramSize
    // both fetches it and releases it.
    r[15] -= 4;
    r[4] = ld8(kTailSelector);
    r[5] = kSizeOffset;
    r[6] = 4;
    r[7] = r[15];
    fw_call(ctx, tm, f_000046AC, 0x4734);
    st32(kProgramSize, pop(ctx));
    // Bytes are rounded up to whole longs, so 5 bytes become 2 longs.
    r[6] = (ld32(kProgramSize) + 3) >> 2;
    if (r[6] > kMostLongs) r[6] = kMostLongs;
    push(ctx, r[6]);
    const u32 kind = fw_call(ctx, tm, f_00004680, 0x4744);
    r[6] = pop(ctx);
    r[4] = kCartridgeBlock;
    r[5] = ld32(kSlotSourceBases + 4 * kind);
    fw_call(ctx, tm, f_00004526, 0x4750);
    // The stack values lie inside the block just copied, so they can be read only after the copy.
    st32(kMasterStackInit, ld32(kCartridgeBlock + 0xE8));
    st32(kSlaveStackVector, ld32(kCartridgeBlock + 0xEC));
    ctx.pr = pop(ctx);
    r[0] = 0;
    rts(ctx);
}

void f_00004704(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004704);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    fw_call(ctx, tm, f_0000471A, 0x470A);
    ctx.pr = pop(ctx);
    // On failure the entry vector keeps its old value.
    if (r[0] != 0) {
        r[0] = 0xFFFFFFFF;
        return rts(ctx);
    }
    st32(kBootEntryVector, kGameEntry);
    rts(ctx);
}

} // namespace p_firmware
