// The CPU clock change between its two settings, with the board's
// interrupt handler and mask, the sound program's mailbox and the disc
// side kept in step around it; the change itself is the board runtime's.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"
#include "runtime/board/board_boot.h"

namespace p_firmware {

// The main routine parks the interrupt set-up on the stack, puts a temporary one in place, waits
// for a quiet input port, raises the mailbox and calls the change. It then undoes these steps, so
// its pops must mirror its pushes. The last routine finishes on a stack and in registers that its
// caller has prepared, restoring memory control and display registers before it returns.
Routine r_0000426C{module, 0x0000426C, f_0000426C, 140};
Routine r_000043B8{module, 0x000043B8, f_000043B8, 50};
Routine r_0000441C{module, 0x0000441C, f_0000441C, 50};

namespace {
using namespace boot;

constexpr u32 kVblankIn = 0x40;
constexpr u32 kAfterChangeVector = 0x0600032C;
constexpr u32 kInputBits = 0x06000730;
constexpr u32 kQueuedCounts = 0x06000754;
constexpr u32 kClockChanged = 0x80;
constexpr u32 kSbycr = 0xFFFFFE91;
constexpr u32 kCacheThrough = 0x20000000;

// The word's address travels in r1 to the common call routine; r4 and r5 must already hold the
// arguments.
u32 through(SH2Context& ctx, const Timing& tm, u32 word, u32 ret) {
    ctx.r[1] = word;
    return fw_call(ctx, tm, f_000044E2, ret);
}
} // namespace

void f_000043B8(SH2Context& ctx) {
    entry(ctx, r_000043B8);
    stv_firmware_clock(ctx);
    rts(ctx);
}

void f_0000426C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0000426C);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    push(ctx, sh2_sr(ctx));
    push(ctx, r[4]);
    sh2_set_sr(ctx, 0xF0);
    r[4] = kVblankIn;
    push(ctx, through(ctx, tm, kGetUserHandler, 0x4282));
    push(ctx, ld32(kScuMaskCopy));
    // Only bit 0 is clear, which in the SCU mask leaves V-blank-in open alone.
    r[4] = 0xFFFFFFFE;
    through(ctx, tm, kServiceSetMask, 0x4290);
    r[4] = kVblankIn;
    r[5] = ld32(kServicePerField);
    through(ctx, tm, kServiceRegisterHandler, 0x429C);
    // Interrupts open only after the temporary mask and handler are in place.
    sh2_set_sr(ctx, 0);
    fw_call(ctx, tm, f_00004080, 0x42A4);
    r[2] = kIoPort3;
    for (;;) {
        r[0] = ld8(r[2]);
        if ((r[0] & 3) == 0) break;
        branch_poll(ctx, tm);
    }
    push(ctx, r[0]);
    sh2_set_sr(ctx, 0xF0);
    r[3] = kFirmwareSoundMailbox;
    st8(r[3] + 2, 1);
    st8(r[3] + 1, ld8(kInputBits));
    // Byte 0 goes last, so a reader waiting on it finds the other two filled.
    st8(r[3], 1);
    // Above the stack pointer lie the port byte, mask, handler and then the routine's argument,
    // hence offset 12.
    r[4] = ld32(r[15] + 12);
    fw_call(ctx, tm, f_000043B8, 0x42D2);
    through(ctx, tm, kAfterChangeVector, 0x42DA);
    if ((ld32(kBootFlags) & 0x10) != 0) {
        r[4] = ld32(kBootFlags);
        r[5] = 0;
        through(ctx, tm, kBootDriverSetUpVector, 0x42EC);
    }
    sh2_set_sr(ctx, 0xF0);
    r[3] = kFirmwareSoundMailbox;
    st8(r[3], 0);
    // Byte 3 must fall to 0 before the count at offset 4 is taken into the queue.
    while (ld8(r[3] + 3) != 0)
        branch_poll(ctx, tm);
    st32(kQueuedCounts, ld32(kQueuedCounts) + ld32(r[3] + 4));
    st32(kFirmwareControlFlags, ld32(kFirmwareControlFlags) | kClockChanged);
    st8(kIoPort3, pop(ctx));
    r[4] = pop(ctx);
    through(ctx, tm, kServiceSetMask, 0x432A);
    r[4] = kVblankIn;
    r[5] = pop(ctx);
    through(ctx, tm, kServiceRegisterHandler, 0x4334);
    // The saved argument is skipped, leaving SR and then the return address on top.
    r[15] += 4;
    fw_call(ctx, tm, f_000040C0, 0x433A);
    sh2_set_sr(ctx, pop(ctx));
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0000441C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0000441C);
    u32* r = ctx.r;
    r[15] += 8;
    r[4] = 0;
    fw_call(ctx, tm, f_00004648, 0x4424);
    while ((ld16(r[3]) & 0x8000) == 0)
        branch_poll(ctx, tm);
    st8(kSbycr, 0);
    // The SH-2 bus controller accepts a register write only with 0xA55A in the upper half.
    st32(kMcr, 0xA55A0078);
    st16(r[3], 1);
    st32(kScuRsel, 1);
    // 1024 reads 0x400 apart span 1 MB, through the uncached area so that each one reaches the
    // RAM.
    for (u32 n = 0; n < 1024; n++) {
        r[0] = ld32((kWorkRamHigh | kCacheThrough) + 0x400 * n);
        if (n < 1023) branch_poll(ctx, tm);
    }
    r[4] = ld32(kSystemClockSetting);
    // Bit 2 is the H-blank flag; the mode is fetched beforehand so that its store follows
    // directly.
    while ((ld16(kVdp2Tvstat) & 4) == 0)
        branch_poll(ctx, tm);
    st16(kVdp2Tvmd, r[4]);
    st8(onchip::kTier, 0x81);
    ctx.pr = pop(ctx);
    sh2_set_sr(ctx, r[6]);
    rts(ctx);
}

} // namespace p_firmware
