// The decimal conversion's multi-precision steps on big-endian arrays in
// emulated memory: an in-place subtraction of 16-bit digit arrays and a
// right shift of a byte array by 0 to 7 bits. Every digit difference goes
// through a stack word, as the game's code keeps it there.
#include "recompiled/arcade/stv/print_relays/print_relays.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06056300{module, 0x06056300, f_06056300, 55};
Routine r_0605637C{module, 0x0605637C, f_0605637C, 69};

using namespace print_relays;

namespace {
// A borrowed digit is corrected by the literal word's 0x10000.
constexpr u32 kDigitBase = 0x10000;
} // namespace

// Digits r5 -= r6 over r7 / 2 digits (toward zero), last digit first.
// r0 = -1 on a final borrow with r4 = 0, else 0 for an all-zero result, 1
// otherwise; r6 ends with the final borrow.
void f_0605637C(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_0605637C);
    u32* r = ctx.r;
    push_at(ctx, tm, 0x0605637C, r[14]);
    issue(ctx, tm, 0x0605637E);
    r[14] = r[5];
    push_at(ctx, tm, 0x06056380, r[13]);
    issue(ctx, tm, 0x06056382);
    r[13] = 0;
    push_at(ctx, tm, 0x06056384, r[12]);
    issue(ctx, tm, 0x06056386);
    r[3] = r[13];
    push_at(ctx, tm, 0x06056388, r[10]);
    block(ctx, tm, 11);
    issue(ctx, tm, 0x0605638A);
    r[12] = 1;
    issue(ctx, tm, 0x0605638C);
    r[15] -= 4;
    // k = r7 / 2 toward zero, then the last digit's offset and address.
    issue(ctx, tm, 0x0605638E, 0x060563A2);
    r[10] = r[6];
    ctx.t = i32(r[3]) > i32(r[7]);
    addc(ctx, r[3], r[7]);
    ctx.t = r[7] & 1;
    r[7] = u32(i32(r[7]) >> 1);
    r[5] = r[7] - 1;
    r[7] = r[5];
    ctx.t = r[7] >> 31;
    r[7] <<= 1;
    r[5] = r[7] + r[14];
    ctx.t = r[5] >= r[14];
    issue(ctx, tm, 0x060563A4); // BF/S with MOV R13,R6 in its slot
    r[6] = r[13];

    if (ctx.t) {
        for (;;) {
            block(ctx, tm, 19);
            issue(ctx, tm, 0x060563A8, 0x060563AA);
            r[1] = r[7];
            r[0] = r[14];
            issue(ctx, tm, 0x060563AC);
            r[3] = lds16(r[0] + r[7]);
            issue(ctx, tm, 0x060563AE);
            r[0] = r[10];
            issue(ctx, tm, 0x060563B0);
            r[2] = lds16(r[0] + r[1]);
            issue(ctx, tm, 0x060563B2, 0x060563BA);
            r[3] &= 0xFFFF;
            r[2] &= 0xFFFF;
            r[3] -= r[2];
            r[3] -= r[6];
            ctx.t = i32(r[3]) >= 0;
            issue(ctx, tm, 0x060563BC);
            st32(r[15], r[3]);
            issue(ctx, tm, 0x060563BE);
            if (ctx.t) {
                block(ctx, tm, 1);
                issue(ctx, tm, 0x060563CA);
                r[6] = 0;
            } else {
                block(ctx, tm, 8);
                issue(ctx, tm, 0x060563C0, 0x060563C2);
                r[6] = kDigitBase + r[3];
                issue(ctx, tm, 0x060563C4);
                st32(r[15], r[6]);
                issue(ctx, tm, 0x060563C6); // BRA with MOV #1,R6 in its slot
                r[6] = 1;
            }

            block(ctx, tm, 6);
            issue(ctx, tm, 0x060563CC);
            r[0] = ld32(r[15]);
            issue(ctx, tm, 0x060563CE);
            ctx.t = r[0] == 0;
            issue(ctx, tm, 0x060563D0);
            if (!ctx.t) {
                block(ctx, tm, 1);
                issue(ctx, tm, 0x060563D2);
                r[12] = r[13];
            }

            block(ctx, tm, 11);
            issue(ctx, tm, 0x060563D4);
            r[3] = ld32(r[15]);
            issue(ctx, tm, 0x060563D6);
            st16(r[5], r[3]);
            issue(ctx, tm, 0x060563D8, 0x060563DA);
            r[5] -= 2;
            ctx.t = r[5] >= r[14];
            issue(ctx, tm, 0x060563DC); // BT/S with ADD #-2,R7 in its slot
            r[7] -= 2;
            if (!ctx.t) break;
            branch_poll(ctx, tm);
        }
    }

    block(ctx, tm, 4);
    issue(ctx, tm, 0x060563E0, 0x060563E2);
    r[0] = r[6];
    ctx.t = r[0] == 1;
    issue(ctx, tm, 0x060563E4);
    bool borrow_out = ctx.t;
    if (borrow_out) {
        block(ctx, tm, 3);
        issue(ctx, tm, 0x060563E6);
        ctx.t = r[4] == 0;
        issue(ctx, tm, 0x060563E8);
        borrow_out = ctx.t;
    }
    if (borrow_out) {
        block(ctx, tm, 3);
        issue(ctx, tm, 0x060563EA);
        r[0] = u32(-1);
    } else {
        block(ctx, tm, 4);
        issue(ctx, tm, 0x060563EE, 0x060563F0);
        r[0] = r[12];
        ctx.t = r[0] == 1;
        issue(ctx, tm, 0x060563F2);
        pick_result(ctx, tm, ctx.t, 0x060563F4, 0, 0x060563F8, 1);
    }

    block(ctx, tm, 15);
    issue(ctx, tm, 0x060563FA);
    r[15] += 4;
    r[10] = pop_at(ctx, tm, 0x060563FC);
    r[12] = pop_at(ctx, tm, 0x060563FE);
    r[13] = pop_at(ctx, tm, 0x06056400);
    issue(ctx, tm, 0x06056402); // RTS with the last pop in its slot
    r[14] = pop(ctx);
    rts(ctx);
}

// r5 bytes at r4 shifted right by r6 bits (a 16-bit count), the bits leaving
// each byte carried into the top of the next; r0 = 1 when bits fell off the
// end. A count of 8 returns at once with r0 as it was.
void f_06056300(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_06056300);
    u32* r = ctx.r;
    push_at(ctx, tm, 0x06056300, r[14]);
    issue(ctx, tm, 0x06056302);
    r[7] = 8;
    push_at(ctx, tm, 0x06056304, r[13]);
    issue(ctx, tm, 0x06056306);
    r[7] -= r[6];
    push_at(ctx, tm, 0x06056308, r[12]);
    issue(ctx, tm, 0x0605630A);
    r[14] = exts16(r[7]);
    push_at(ctx, tm, 0x0605630C, r[11]);
    issue(ctx, tm, 0x0605630E);
    ctx.t = r[14] == 0;
    push_at(ctx, tm, 0x06056310, r[10]);
    push_at(ctx, tm, 0x06056312, ctx.pr);
    issue(ctx, tm, 0x06056314);

    if (!ctx.t) {
        // The mask of the bits that leave a byte: 0xFF >> c, arithmetic.
        block(ctx, tm, 5);
        issue(ctx, tm, 0x06056316, 0x06056318);
        r[0] = 0xFF;
        r[3] = callee::kArithmeticShiftRight;
        issue(ctx, tm, 0x0605631A); // JSR with MOV R14,R1 in its slot
        r[1] = r[14];
        polled_call(ctx, tm, f_060535B4, 0x0605631E);

        block(ctx, tm, 7);
        issue(ctx, tm, 0x0605631E, 0x06056324);
        r[10] = r[0];
        r[7] = 0;
        r[13] = r[7];
        ctx.t = i32(r[7]) >= i32(r[5]);
        issue(ctx, tm, 0x06056326); // BT/S with MOV R7,R12 in its slot
        r[12] = r[7];

        while (!ctx.t) {
            block(ctx, tm, 13);
            issue(ctx, tm, 0x0605632A);
            r[7] = r[4];
            issue(ctx, tm, 0x0605632C);
            r[11] = lds8(r[4]);
            issue(ctx, tm, 0x0605632E, 0x06056332);
            r[1] = exts16(r[6]);
            r[3] = callee::kLogicalShiftRight;
            r[11] &= r[10];
            issue(ctx, tm, 0x06056334);
            r[0] = lds8(r[7]);
            issue(ctx, tm, 0x06056336); // JSR with EXTU.B R0,R0 in its slot
            r[0] &= 0xFF;
            polled_call(ctx, tm, f_060536CC, 0x0605633A);

            block(ctx, tm, 15);
            issue(ctx, tm, 0x0605633A);
            st8(r[7], r[0]);
            issue(ctx, tm, 0x0605633C);
            r[2] = lds8(r[7]);
            issue(ctx, tm, 0x0605633E, 0x06056342);
            r[0] = r[11] & 0xFF;
            r[3] = callee::kShiftLeft;
            r[2] |= r[13];
            issue(ctx, tm, 0x06056344);
            st8(r[7], r[2]);
            issue(ctx, tm, 0x06056346); // JSR with MOV R14,R1 in its slot
            r[1] = r[14];
            polled_call(ctx, tm, f_060534F4, 0x0605634A);

            block(ctx, tm, 6);
            issue(ctx, tm, 0x0605634A, 0x0605634E);
            r[13] = r[0];
            r[12] += 1;
            ctx.t = i32(r[12]) >= i32(r[5]);
            issue(ctx, tm, 0x06056350); // BF/S with ADD #1,R4 in its slot
            r[4] += 1;
            if (!ctx.t) branch_poll(ctx, tm);
        }

        block(ctx, tm, 4);
        issue(ctx, tm, 0x06056354, 0x06056356);
        r[13] &= 0xFF;
        ctx.t = r[13] == 0;
        issue(ctx, tm, 0x06056358);
        pick_result(ctx, tm, !ctx.t, 0x0605635A, 1, 0x0605635E, 0);
    }

    block(ctx, tm, 20);
    ctx.pr = pop_at(ctx, tm, 0x06056360);
    r[10] = pop_at(ctx, tm, 0x06056362);
    r[11] = pop_at(ctx, tm, 0x06056364);
    r[12] = pop_at(ctx, tm, 0x06056366);
    r[13] = pop_at(ctx, tm, 0x06056368);
    issue(ctx, tm, 0x0605636A); // RTS with the last pop in its slot
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
