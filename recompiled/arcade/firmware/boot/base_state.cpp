// The one base state the board is put into before anything new starts:
// interrupts, slave and sound CPU off, on-chip DMA and SCU stopped and set
// up, the cache purged, the vectors set, then the display switched off at
// the next vertical blank.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

// Quiets the board step by step and rebuilds its interrupt and bus set-up, with a second entry
// that also turns the display off. Interrupts stay masked from the first steps until the
// vertical-blank handler and the low vector are in place, so that none arrives while these are
// half set. The SCU part ends by jumping into the mask service, which returns straight to its
// caller.
Routine r_000034C4{module, 0x000034C4, f_000034C4, 17};
Routine r_000034E6{module, 0x000034E6, f_000034E6, 51};
Routine r_000035D8{module, 0x000035D8, f_000035D8, 55};
Routine r_00003646{module, 0x00003646, f_00003646, 12};

namespace {
using namespace boot;

// A call through a vector word by the twin jump at 0x3576.
void through(SH2Context& ctx, const Timing& tm, u32 word, u32 ret) {
    ctx.r[1] = word;
    fw_call(ctx, tm, f_00003576, ret);
}
} // namespace

void f_000034C4(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000034C4);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    fw_call(ctx, tm, f_000034E6, 0x34CA);
    ctx.pr = pop(ctx);
    r[1] = kVdp2Tvmd;
    r[0] = ld16(r[1]);
    // With the display already off there is nothing to wait for. Otherwise the value to store is
    // prepared first and written once the status shows vertical blank, at once if the blank is
    // already running.
    if ((r[0] & 0x8000) == 0) {
        branch_poll(ctx, tm);
        return rts(ctx);
    }
    r[0] &= 1;
    r[2] = kVdp2Tvstat;
    while ((ld16(r[2]) & 8) == 0)
        branch_poll(ctx, tm);
    st16(r[1], r[0]);
    rts(ctx);
}

void f_000034E6(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000034E6);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    st32(kFirmwareControlFlags, ld32(kFirmwareControlFlags) & 0xFFFFFFBF);
    // Level 15 holds off maskable interrupts until SR is set to 0 below; moving either line
    // exposes the steps between them.
    sh2_set_sr(ctx, 0xF0);
    r[4] = 0xFFFFFFFE;
    r[5] = 0x7FFE;
    through(ctx, tm, kServiceChangeMask, 0x34FC);
    r[4] = 3;
    fw_call(ctx, tm, f_00004648, 0x3502);
    fw_call(ctx, tm, f_000040C0, 0x3506);
    fw_call(ctx, tm, f_000040A8, 0x350A);
    fw_call(ctx, tm, f_000035D8, 0x350E);
    fw_call(ctx, tm, f_000040CE, 0x3512);
    r[4] = 1;
    fw_call(ctx, tm, f_00003020, 0x3518);
    r[4] = kUserPriorityTable;
    through(ctx, tm, kVector280, 0x3520);
    r[4] = 64;
    r[5] = ld32(kVblankInHandlerWord);
    through(ctx, tm, kServiceRegisterHandler, 0x352A);
    st32(kLowVectorWord, ld32(kLowVectorSource));
    sh2_set_sr(ctx, 0);
    r[0] = kBaseStateCopies;
    fw_call(ctx, tm, f_00000D10, 0x353C);
    // r0 is not set again: this call works on the record that follows the one just copied.
    fw_call(ctx, tm, f_00000D10, 0x3540);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_000035D8(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000035D8);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    push(ctx, ctx.gbr);
    ctx.gbr = kScuBase;
    r[0] = 0;
    r[13] = 7;
    // Three DMA channels lie 0x20 apart. For the second, zeros go to 0x20 through 0x30, which
    // covers its enable register, before 7 goes to 0x34 as its start factor.
    for (r[14] = 0; r[14] < 0x60; r[14] += 0x20) {
        for (u32 k = 0; k < 0x14; k += 4)
            st32(kScuBase + r[14] + k, r[0]);
        st32(kScuBase + r[14] + 0x14, r[13]);
    }
    const u32 writes[][2] = {{0x60, 0},          {0x80, 0},  {0xB0, 0x1FF01FF0}, {0xB4, 0x1FF01FF0}, {0xB8, 31},
                             {0xA8, 1},          {0x90, 0x3FF}, {0x94, 0x1FF},   {0x98, 0}};
    for (const auto& w : writes) {
        r[0] = w[1];
        st32(kScuBase + w[0], r[0]);
    }
    ctx.gbr = pop(ctx);
    fw_call(ctx, tm, f_00003646, 0x3618);
    ctx.vbr = kWorkRamHigh;
    r[4] = ld32(kScuMaskCopy);
    // The return address is restored before the jump, so the mask service returns to this
    // routine's caller. r4 already holds its argument and must survive the pops.
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    r[1] = kServiceSetMask;
    jump(ctx, f_00003576);
}

void f_00003646(SH2Context& ctx) {
    entry(ctx, r_00003646);
    u32* r = ctx.r;
    r[2] = kBootFlags;
    r[3] = ld32(r[2]);
    r[4] = kAbusRegister;
    // Bit 3 of the flags picks the value: set gives 12, clear gives 13.
    r[0] = (r[3] & 8) != 0 ? 12 : 13;
    st16(r[4], r[0]);
    rts(ctx);
}

} // namespace p_firmware
