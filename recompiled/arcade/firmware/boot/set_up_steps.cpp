// Short steps of the power-on road: the firmware's state area and the
// sound mailbox cleared, the credit bookkeeping cleared, the I/O port
// directions, the system word's power-on value, and the credit counters
// held to the area's limit.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

// Sets starting values in work RAM and on the I/O chip, and trims credits. The routines are
// separate steps that do not call one another. One link runs through memory: f_00003018 sets the
// field in the boot flags that f_000030B8 later uses to choose a credit limit.
Routine r_00003080{module, 0x00003080, f_00003080, 28};
Routine r_00003058{module, 0x00003058, f_00003058, 20};
Routine r_00003162{module, 0x00003162, f_00003162, 7};
Routine r_00003018{module, 0x00003018, f_00003018, 4};
Routine r_000030B8{module, 0x000030B8, f_000030B8, 60};

namespace {
using namespace boot;
} // namespace

void f_00003080(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00003080);
    u32* r = ctx.r;
    r[2] = kFirmwareWorkArea;
    r[3] = 0;
    // Clears 96 longs, three per pass, in 32 passes. The loop ends only on exactly zero, so the
    // count has to stay a multiple of 3.
    for (r[4] = 96;;) {
        st32(r[2], r[3]);
        st32(r[2] + 4, r[3]);
        st32(r[2] + 8, r[3]);
        r[2] += 12;
        r[4] -= 3;
        if (r[4] == 0) break;
        branch_poll(ctx, tm);
    }
    r[5] = kFirmwareSoundMailbox;
    for (u32 k = 0; k < 4; k++)
        st32(r[5] + 4 * k, r[3]);
    rts(ctx);
}

void f_00003058(SH2Context& ctx) {
    entry(ctx, r_00003058);
    u32* r = ctx.r;
    r[0] = 0;
    // Runs n from 3 down to 0, clearing the halfwords at +6, +4, +2 and +0.
    for (u32 n = 4; n-- > 0;) {
        r[3] = kCreditBookkeeping + 2 * n;
        st16(r[3], r[0]);
    }
    rts(ctx);
}

void f_00003162(SH2Context& ctx) {
    entry(ctx, r_00003162);
    u32* r = ctx.r;
    r[2] = 0x77;
    st8(kIoDirection, r[2]);
    r[3] = 0x0C;
    st8(kIoPort3, r[3]);
    rts(ctx);
}

void f_00003018(SH2Context& ctx) {
    entry(ctx, r_00003018);
    u32* r = ctx.r;
    r[2] = kBootFlags;
    // The store replaces the whole word: the area field in bits 12 to 15 becomes 1, and the low 12
    // bits are 0 until the settings step ORs its value in.
    r[3] = 0x1000;
    st32(r[2], r[3]);
    rts(ctx);
}

void f_000030B8(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000030B8);
    u32* r = ctx.r;
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    r[11] = kCreditLimits;
    r[12] = kBootFlags;
    r[13] = kCreditCounters;
    for (r[7] = 0; r[7] < 4; r[7]++) {
        r[6] = r[13] + 2 * r[7];
        r[5] = lds8(r[6]);
        // The area number, 0 to 15, indexes a table of longs.
        r[0] = (ld32(r[12]) >> 12) & 15;
        r[4] = ld32(r[11] + 4 * r[0]);
        // Counters are only lowered: with a limit of 9, a 12 becomes 9 and a 5 stays. The
        // comparison is signed, and the counters lie two bytes apart.
        if (i32(r[5]) > i32(r[4])) st8(r[6], r[4]);
        if (r[7] < 3) branch_poll(ctx, tm);
    }
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
