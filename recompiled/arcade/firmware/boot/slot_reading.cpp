// A cartridge slot's data read through its bus kind, and a program copied
// and started from a start record.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

Routine r_00004500{module, 0x00004500, f_00004500, 19};
Routine r_00004526{module, 0x00004526, f_00004526, 40};
Routine r_0000467A{module, 0x0000467A, f_0000467A, 3};
Routine r_00004680{module, 0x00004680, f_00004680, 22};
Routine r_000046AC{module, 0x000046AC, f_000046AC, 44};

namespace {
using namespace boot;

constexpr u32 kMasterStackInit = 0x060002A8;
constexpr u32 kNothing = 3, kByteLane = 1;
constexpr u32 kLongsFrom = 0x22200000; // sources from here are copied as longs
constexpr u32 kLaneHalfNs = 1190, kLaneLongNs = 2890;

// The field of the selected slot in the nibble word at r2.
void slot_field(SH2Context& ctx) {
    u32* r = ctx.r;
    r[1] = kTailSelector;
    r[3] = ld16(r[2]);
    switch (i32(lds8(r[1]))) {
    case 1:
        r[0] = r[3] >> 4 & 15;
        break;
    case 2:
        r[0] = r[3] >> 8 & 15;
        break;
    case 3:
        r[0] = r[3] >> 12 & 15;
        break;
    default:
        r[0] = r[3] & 15;
        break;
    }
    rts(ctx);
}

void lane_pass(SH2Context& ctx, const Timing& tm, u32 ns) {
    if (bus_wait_charged(ctx, tm)) board_bus::wait(ctx, ns);
}
} // namespace

void f_00004680(SH2Context& ctx) {
    entry(ctx, r_00004680);
    ctx.r[2] = kCartridgeSlotKinds;
    slot_field(ctx);
}

void f_0000467A(SH2Context& ctx) {
    entry(ctx, r_0000467A);
    ctx.r[2] = kCartridgeSlotErrors;
    slot_field(ctx);
}

void f_000046AC(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000046AC);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    push(ctx, r[5]);
    push(ctx, r[6]);
    push(ctx, r[7]);
    fw_call(ctx, tm, f_00003770, 0x46B8);
    const u32 kind = fw_call(ctx, tm, f_00004680, 0x46BC);
    r[7] = pop(ctx);
    r[6] = pop(ctx);
    r[5] = pop(ctx);
    if (kind == kNothing) {
        for (; r[6] != 0; r[6]--) {
            st8(r[7], 0xFF);
            r[7] += 1;
            if (r[6] > 1) branch_poll(ctx, tm);
        }
    } else if (kind == kByteLane) {
        r[1] = ld32(kSlotSourceBases + 4 * kind) + 2 * r[5];
        for (; r[6] != 0; r[6]--) {
            lane_pass(ctx, tm, kLaneHalfNs);
            st8(r[7], ld16(r[1]));
            r[1] += 2;
            r[7] += 1;
            if (r[6] > 1) branch_poll(ctx, tm);
        }
    } else {
        r[1] = ld32(kSlotSourceBases + 4 * kind) + r[5];
        for (; r[6] != 0; r[6]--) {
            st8(r[7], ld8(r[1]));
            r[1] += 1;
            r[7] += 1;
            if (r[6] > 1) branch_poll(ctx, tm);
        }
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_00004526(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004526);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    if (r[5] < kLongsFrom && fw_call(ctx, tm, f_00004680, 0x4534) == kByteLane) {
        for (u32 n = 2 * r[6]; n != 0; n--) {
            lane_pass(ctx, tm, kLaneLongNs);
            st8(r[4], ld16(r[5]));
            st8(r[4] + 1, ld16(r[5] + 2));
            r[5] += 4;
            r[4] += 2;
            if (n > 1) branch_poll(ctx, tm);
        }
        r[6] = 0;
    } else {
        for (; r[6] != 0; r[6]--) {
            st32(r[4], ld32(r[5]));
            r[4] += 4;
            r[5] += 4;
            if (r[6] > 1) branch_poll(ctx, tm);
        }
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_00004500(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004500);
    u32* r = ctx.r;
    r[0] += 16 * lds8(kByte656);
    r[5] = ld32(r[0]);
    r[4] = ld32(r[0] + 4);
    r[6] = ld32(r[0] + 8);
    r[7] = ld32(r[0] + 12);
    r[0] += 16;
    fw_call(ctx, tm, f_00004526, 0x4512);
    r[15] = ld32(kMasterStackInit);
    if (r[15] == 0) r[15] = ld32(kFirstStack);
    jump_via(ctx, r[7]);
}

} // namespace p_firmware
