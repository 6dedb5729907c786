// A bit string rounded to its first N bits, to nearest with ties to even over
// the guard, round and sticky bits that follow; reports a carry out of the
// top bit and leaves the bits from N on as they were.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0605A08C{module, 0x0605A08C, f_0605A08C, 112};

namespace {
// The frame below the saved r14, r13 and PR.
constexpr u32 kGuardByte = 0;   // address of the byte holding bit N
constexpr u32 kRoundMask = 4;   // bit N + 1, 0 past the byte
constexpr u32 kGuardMask = 8;   // bit N
constexpr u32 kStickyMask = 12; // bit N + 2 (a byte), 0 past the byte
} // namespace

void f_0605A08C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605A08C);
    u32* r = ctx.r;
    block(ctx, tm, 18);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    r[13] = r[5];
    runtime_direct(ctx, tm, f_06056594, 0x0605A0A4, r[13], 8);
    block(ctx, tm, 9);
    st32(r[15] + kGuardByte, r[14] + r[0]);
    runtime_direct(ctx, tm, f_060566F0, 0x0605A0B2, r[13], 8);
    block(ctx, tm, 6);
    runtime_direct(ctx, tm, f_06056B64, 0x0605A0BC, r[0], 0x80);
    block(ctx, tm, 20);
    r[2] = r[0] & 0xFF;
    st32(r[15] + kGuardMask, r[2]);
    st32(r[15] + kRoundMask, r[2] >> 1);
    st8(r[15] + kStickyMask, r[2] >> 2);
    runtime_direct(ctx, tm, f_06056594, 0x0605A0DA, r[13] - 1, 8);
    block(ctx, tm, 7);
    r[6] = r[14] + r[0]; // the byte of the last kept bit
    runtime_direct(ctx, tm, f_060566F0, 0x0605A0E8, r[13] - 1, 8);
    block(ctx, tm, 6);
    runtime_direct(ctx, tm, f_06056B64, 0x0605A0F2, r[0], 0x80);
    block(ctx, tm, 15);
    r[5] = r[0] & 0xFF; // the mask of the last kept bit
    r[7] = 1;
    r[3] = ld8(ld32(r[15] + kGuardByte));
    r[0] = 0;
    bool round_up = false;
    if ((r[3] & ld32(r[15] + kGuardMask)) == 0) {
        block(ctx, tm, 17);
    } else if ((r[3] & ld32(r[15] + kRoundMask)) != 0) {
        block(ctx, tm, 16);
        round_up = true;
    } else if ((r[3] & ld8(r[15] + kStickyMask)) != 0) {
        block(ctx, tm, 20);
        round_up = true;
    } else if ((ld8(r[6]) & r[5]) != 0) {
        block(ctx, tm, 25);
        round_up = true;
    } else {
        block(ctx, tm, 22);
    }
    while (round_up) {
        r[1] = ld8(r[6]);
        const bool inside = r[6] >= r[14];
        if ((r[1] & r[5]) != 0 && inside) {
            block(ctx, tm, 24);
            st8(r[6], r[1] & ~r[5]);
            r[5] = (r[5] << 1) & 0x1FF;
            if (r[5] == 0x100) {
                block(ctx, tm, 2);
                r[6]--;
                r[5] = 1;
            }
            branch_poll(ctx, tm);
            continue;
        }
        if (inside) {
            block(ctx, tm, 33);
            st8(r[6], r[1] | r[5]);
            r[0] = 0;
        } else {
            block(ctx, tm, 14);
            r[0] = 1;
        }
        break;
    }
    ctx.t = r[0] == 0;
    r[15] += 16;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
