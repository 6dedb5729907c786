// The mailbox to the sound driver: one command slot in the driver's command
// area, claimed while its command byte is 0, filled with the parameter
// bytes first and the command word last, with the master's interrupts held
// off from before the claim to after the last store.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

Routine r_00001674{module, 0x00001674, f_00001674, 16};
Routine r_0000129C{module, 0x0000129C, f_0000129C, 94};
Routine r_0000135A{module, 0x0000135A, f_0000135A, 56};
Routine r_000013CC{module, 0x000013CC, f_000013CC, 27};
Routine r_00001402{module, 0x00001402, f_00001402, 20};
Routine r_0000142A{module, 0x0000142A, f_0000142A, 16};
Routine r_00001458{module, 0x00001458, f_00001458, 46};
Routine r_000014B6{module, 0x000014B6, f_000014B6, 52};
Routine r_0000151E{module, 0x0000151E, f_0000151E, 84};

namespace {
using namespace boot;
constexpr u32 kMaskBits = 0xFFFFFF0F;

// The mask put back and the registers as the exit leaves them.
void give_back(SH2Context& ctx, u32 kept) {
    ctx.r[2] = kMaskBits;
    ctx.r[3] = sh2_sr(ctx) & kMaskBits;
    give_back_interrupts(ctx, kept);
    ctx.r[4] = kSoundCommandSlot;
}

u32 claim(SH2Context& ctx, const Timing& tm, u32 ret) { return fw_call(ctx, tm, f_00001674, ret) & 0xFF; }

void post(u32 word, const u32* bytes, u32 count) {
    for (u32 k = 0; k < count; k++)
        st8(ld32(kSoundCommandSlot) + 2 + k, bytes[k]);
    st16(ld32(kSoundCommandSlot), word);
}

// A sender without the wait: parameters parked in the frame, the slot
// claimed and filled with the mask at 15.
void send(SH2Context& ctx, const Routine& self, u32 word, u32 count, u32 frame_bytes, u32 ret) {
    const Timing tm = entry(ctx, self);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= frame_bytes;
    const u32 frame = r[15];
    u32 bytes[5] = {};
    for (u32 k = 0; k < count && k < 4; k++) {
        bytes[k] = r[4 + k] & 0xFF;
        st8(frame + 4 * k, bytes[k]);
    }
    const u32 total = count == 4 ? 5 : count; // the fourth-parameter sender ends with a zero at +6
    r[14] = ctx.i;
    hold_interrupts(ctx);
    u32 result = 1;
    if (claim(ctx, tm, ret) != 0) {
        post(word, bytes, total);
        result = 0;
    }
    give_back(ctx, r[14]);
    r[0] = result;
    r[15] += frame_bytes;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void wait_taken(SH2Context& ctx, const Timing& tm) {
    while (ld16(ld32(kSoundCommandSlot)) != 0)
        branch_poll(ctx, tm);
}
} // namespace

void f_00001674(SH2Context& ctx) {
    entry(ctx, r_00001674);
    u32* r = ctx.r;
    r[4] = kSoundCommandSlot;
    r[3] = ld32(kSoundCommandSlot);
    r[0] = ld8(r[3]);
    if (r[0] != 0) {
        r[0] = 0;
        return rts(ctx);
    }
    r[2] = ld32(kSoundCommandArea);
    st32(kSoundCommandSlot, r[2]);
    r[0] = 1;
    rts(ctx);
}

void f_0000129C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0000129C);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 parameter = r[4] & 0xFF;
    st8(r[15], parameter);
    r[14] = kSoundCommandSlot;
    r[13] = ctx.i;
    hold_interrupts(ctx);
    u32 result = 1;
    if (claim(ctx, tm, 0x12C0) != 0) {
        post(0x0800, &parameter, 1);
        wait_taken(ctx, tm);
        if (claim(ctx, tm, 0x12F4) != 0) {
            post(0x0800, &parameter, 1);
            wait_taken(ctx, tm);
            result = 0;
        }
    }
    give_back(ctx, r[13]);
    r[0] = result;
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0000135A(SH2Context& ctx) {
    send(ctx, r_0000135A, 0x8300, 1, 4, 0x1372);
}
void f_000013CC(SH2Context& ctx) {
    send(ctx, r_000013CC, 0x8700, 2, 8, 0x13E8);
}
void f_00001458(SH2Context& ctx) {
    send(ctx, r_00001458, 0x0C00, 0, 0, 0x146A);
}
void f_000014B6(SH2Context& ctx) {
    send(ctx, r_000014B6, 0x0D00, 0, 0, 0x14C8);
}
void f_0000151E(SH2Context& ctx) {
    send(ctx, r_0000151E, 0x0100, 4, 16, 0x1542);
}

// Two entries inside the 0x8700 sender: its busy exit's mask restore and
// its posting tail's store of the command word, each ending as that sender
// does.
void f_00001402(SH2Context& ctx) {
    entry(ctx, r_00001402);
    u32* r = ctx.r;
    sh2_set_sr(ctx, r[0] | (r[3] & r[2]));
    r[0] = 1;
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
void f_0000142A(SH2Context& ctx) {
    entry(ctx, r_0000142A);
    u32* r = ctx.r;
    st16(r[3], r[2]);
    ctx.i = r[14] & 0xF;
    r[0] = 0;
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
