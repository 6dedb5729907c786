// How the second boss talks to its six parts: setters that write one order
// byte to every part of a kind still standing, counters of the destroyed
// ones, the arms' target poses for both sides and the guns' random angles.
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060E399C{module, 0x060E399C, f_060E399C, 48};
Routine r_060E43C0{module, 0x060E43C0, f_060E43C0, 16};
Routine r_060E43D0{module, 0x060E43D0, f_060E43D0, 58};
Routine r_060E4AA6{module, 0x060E4AA6, f_060E4AA6, 58};
Routine r_060E4AE0{module, 0x060E4AE0, f_060E4AE0, 38};
Routine r_060E4B06{module, 0x060E4B06, f_060E4B06, 38};
Routine r_060E4B2C{module, 0x060E4B2C, f_060E4B2C, 38};
Routine r_060E4B52{module, 0x060E4B52, f_060E4B52, 38};
Routine r_060E4B78{module, 0x060E4B78, f_060E4B78, 32};
Routine r_060E4B98{module, 0x060E4B98, f_060E4B98, 32};
Routine r_060E4BB8{module, 0x060E4BB8, f_060E4BB8, 44};

namespace {
constexpr u32 kSide0Pose = kSideRecords + side_record::kTargetPose;
constexpr u32 kSide1Pose = kSideRecords + side_record::kSize + side_record::kTargetPose;

// Both loops walk the pair by address up to the end, one record a pass.
void set_order(SH2Context& ctx, const Routine& self, u32 table, u32 size, u32 offset) {
    const OverlayCode c(ctx, self);
    const u32 end = table + 2 * size;
    ctx.r[15] -= 4;
    st32(ctx.r[15], table);
    for (u32 at = table; at < end; at += size) {
        // The pass: the status byte and its test, the order's store, the step, the compare and the branch.
        block(ctx, c.tm, 13);
        ctx.r[2] = lds8(at);
        if (i32(ctx.r[2]) >= 0) {
            ctx.r[0] = ctx.r[4];
            st8(at + offset, ctx.r[4]);
        }
        if (at + size < end) branch_poll(ctx, c.tm);
    }
    ctx.r[5] = ctx.r[6] = ctx.r[7] = end;
    ctx.t = 1;
    ctx.r[15] += 4;
    rts(ctx);
}

void count_destroyed(SH2Context& ctx, const Routine& self, u32 table, u32 size) {
    const OverlayCode c(ctx, self);
    const u32 end = table + 2 * size;
    u32 counted = 0;
    ctx.r[7] = table;
    for (u32 at = table; at < end; at += size) {
        // The pass: the status byte and its test, the count, the step, the compare and the branch.
        block(ctx, c.tm, 11);
        ctx.r[2] = lds8(at);
        if (i32(ctx.r[2]) < 0) counted++;
        if (at + size < end) branch_poll(ctx, c.tm);
    }
    ctx.r[4] = ctx.r[6] = end;
    ctx.r[0] = ctx.r[5] = counted;
    ctx.t = 1;
    rts(ctx);
}
} // namespace

void f_060E399C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E399C);
    push(ctx, ctx.pr);
    // Two mirrored ranges of eight angles, none of them 0, 1 or 127.
    st8(kGunRecords + gun_record::kOrder, (c.random(0x04) & 28) - 22);
    st8(kGunRecords + gun_record::kSize + gun_record::kOrder, (c.random(0x14) & 28) - 6);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060E43C0(SH2Context& ctx) {
    enter(ctx, r_060E43C0);
    st8(kSide1Pose, ctx.r[4]);
    st8(kSide0Pose, ctx.r[4]);
    rts(ctx);
}

void f_060E43D0(SH2Context& ctx) {
    enter(ctx, r_060E43D0);
    const u32 k = u32((i32(exts16(ctx.r[4])) + 1024) >> 11) & 31;
    st8(kSide0Pose, k + 1);
    // Side 1 mirrors the direction; straight ahead has no mirror pose to aim at.
    ctx.r[0] = k == 0 ? 0 : 33 - k;
    st8(kSide1Pose, ctx.r[0]);
    rts(ctx);
}

void f_060E4AA6(SH2Context& ctx) {
    set_order(ctx, r_060E4AA6, kGunRecords, gun_record::kSize, gun_record::kOrder);
}
void f_060E4AE0(SH2Context& ctx) {
    set_order(ctx, r_060E4AE0, kGunRecords, gun_record::kSize, gun_record::kVolleys);
}
void f_060E4B06(SH2Context& ctx) {
    set_order(ctx, r_060E4B06, kPodRecords, part_entry::kSize, part_entry::kCommand);
}
void f_060E4B2C(SH2Context& ctx) {
    set_order(ctx, r_060E4B2C, kSideRecords, side_record::kSize, side_record::kTargetPose);
}
void f_060E4B52(SH2Context& ctx) {
    set_order(ctx, r_060E4B52, kSideRecords, side_record::kSize, side_record::kSweep);
}
void f_060E4B78(SH2Context& ctx) {
    count_destroyed(ctx, r_060E4B78, kGunRecords, gun_record::kSize);
}
void f_060E4B98(SH2Context& ctx) {
    count_destroyed(ctx, r_060E4B98, kPodRecords, part_entry::kSize);
}
void f_060E4BB8(SH2Context& ctx) {
    count_destroyed(ctx, r_060E4BB8, kSideRecords, side_record::kSize);
}

} // namespace p_stg_s
