// Leaves of the firmware's run-time library: the byte fill (with its
// zero-fill entry), the overlap-safe byte move, the signed remainder, the
// word fill and the unsigned add held at 0xFFFFFFFF.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"
#include "recompiled/shared/c_runtime/division_steps.h"

namespace p_firmware {

// These leaves work directly on the guest registers, so pointers and counters end with values a
// caller can see. Arguments come in r4 to r6, except for the remainder, which takes its dividend
// in r1 and divisor in r0. The zero fill only rearranges its arguments and jumps into the byte
// fill. Loops poll between rounds but not after the last one.
Routine r_00002CAC{module, 0x00002CAC, f_00002CAC, 14};
Routine r_00002C64{module, 0x00002C64, f_00002C64, 36};
Routine r_00002B9C{module, 0x00002B9C, f_00002B9C, 100};
Routine r_00000F26{module, 0x00000F26, f_00000F26, 6};
Routine r_00000ECC{module, 0x00000ECC, f_00000ECC, 14};
Routine r_000015C6{module, 0x000015C6, f_000015C6, 6};

namespace {
using namespace boot;
constexpr u32 kSoundRamFillNs = 263;
} // namespace

void f_00002CAC(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002CAC);
    u32* r = ctx.r;
    r[7] = 0;
    r[3] = 0;
    r[0] = r[4];
    // A zero count must leave here, since the loop stores before it tests; r0 already holds the
    // destination.
    if (r[6] == 0) return rts(ctx);
    // The charge is decided once, from the start address, and then applies to the whole fill.
    const bool charged = sound_ram(r[4]) && bus_wait_charged(ctx, tm);
    for (;;) {
        r[2] = r[5] & 0xFF;
        r[7] += 1;
        st8(r[0], r[2]);
        if (charged) board_bus::wait(ctx, kSoundRamFillNs);
        r[0] += 1;
        if (r[7] >= r[6]) break;
        branch_poll(ctx, tm);
    }
    r[0] = r[4];
    rts(ctx);
}

void f_000015C6(SH2Context& ctx) {
    entry(ctx, r_000015C6);
    // The count moves to r6 before r5 becomes the fill value; the other order would lose it.
    ctx.r[6] = ctx.r[5];
    ctx.r[5] = 0;
    ctx.r[3] = r_00002CAC.address;
    jump(ctx, f_00002CAC);
}

void f_00002C64(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002C64);
    u32* r = ctx.r;
    push(ctx, r[13]);
    if (r[4] != r[5] && r[6] != 0) {
        // With the destination above the source the move runs from the end down. Moving 4 bytes
        // from 100 to 102 first writes 105 from 103, so 102 and 103 are read before they are
        // overwritten.
        if (r[4] > r[5]) {
            r[1] = r[4] + r[6];
            r[2] = r[5] + r[6];
            for (r[7] = r[6]; r[7] != 0; r[7]--) {
                r[1] -= 1;
                r[2] -= 1;
                r[3] = ld8(r[2]);
                st8(r[1], r[3]);
                if (r[7] != 1) branch_poll(ctx, tm);
            }
        } else {
            r[1] = r[4];
            r[2] = r[5];
            for (r[7] = r[6]; r[7] != 0; r[7]--) {
                r[3] = ld8(r[2]);
                st8(r[1], r[3]);
                r[1] += 1;
                r[2] += 1;
                if (r[7] != 1) branch_poll(ctx, tm);
            }
        }
        // r5 ends at the source's start after a downward move and just past its end after an
        // upward one.
        r[5] = r[2];
    }
    r[13] = pop(ctx);
    r[0] = r[4];
    rts(ctx);
}

void f_00002B9C(SH2Context& ctx) {
    entry(ctx, r_00002B9C);
    u32* r = ctx.r;
    // This exit comes before the pushes, so the stack needs no repair.
    if (r[0] == 0) {
        r[1] = kFirmwareErrno;
        st32(kFirmwareErrno, c_runtime::kZeroDivisorError);
        r[0] = 0;
        return rts(ctx);
    }
    push(ctx, r[4]);
    push(ctx, r[3]);
    push(ctx, r[2]);
    // The remainder of a division truncated toward zero, in unsigned
    // arithmetic so that 0x80000000 rem -1 is 0 as on the SH-2.
    const u32 dividend = r[1], divisor = r[0];
    const u32 a = i32(dividend) < 0 ? 0u - dividend : dividend;
    const u32 b = i32(divisor) < 0 ? 0u - divisor : divisor;
    const u32 m = a % b;
    // The sign follows the dividend alone: -7 rem 3 gives -1, and 7 rem -3 gives 1.
    r[0] = i32(dividend) < 0 ? 0u - m : m;
    r[1] = dividend;
    r[2] = pop(ctx);
    r[3] = pop(ctx);
    r[4] = pop(ctx);
    rts(ctx);
}

// The count is in words: 3 stores 12 bytes and leaves r4 just past them.
void f_00000F26(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00000F26);
    u32* r = ctx.r;
    // A count of 0 would run round the whole address space; it stores nothing.
    while (r[6] != 0) {
        st32(r[4], r[5]);
        r[6] -= 1;
        r[4] += 4;
        if (r[6] != 0) branch_poll(ctx, tm);
    }
    rts(ctx);
}

// The carry is judged from top bits, which needs a second argument below 0x80000000. A first
// argument with its top bit clear then cannot carry, and one with it set has carried when the
// sum's top bit is clear: 0xFFFFFFF0 + 0x20 wraps to 0x10 and gives 0xFFFFFFFF.
void f_00000ECC(SH2Context& ctx) {
    entry(ctx, r_00000ECC);
    u32* r = ctx.r;
    const u32 sum = r[4] + r[5];
    if (i32(r[4]) >= 0) {
        ctx.t = 1;
        r[0] = sum;
    } else {
        ctx.t = i32(sum) < 0;
        r[0] = ctx.t ? sum : 0xFFFFFFFF;
    }
    rts(ctx);
}

} // namespace p_firmware
