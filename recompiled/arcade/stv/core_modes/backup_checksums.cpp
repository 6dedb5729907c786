// The game's area of backup memory: its checksums (sums of the stored bytes
// taken as signed bytes), the counters that stop one short of 0xFFFF, and the
// address of a single byte entry. Stored bytes sit on odd addresses only;
// 16- and 32-bit values go through the firmware's lane service.
#include "recompiled/arcade/stv/core_modes/core_modes.h"

namespace p_stv {

// Keeps the stored sums in backup memory in step with the bytes they cover. Both refresh routines
// give f_06004E52 a start address and a count, take the total from r0 and write it as one 32-bit
// value through the lane service. The counter step refreshes no checksum, so a refresh has to
// follow it where the counter lies in a summed range.
Routine r_06004E52{module, 0x06004E52, f_06004E52, 12};
Routine r_06004FDC{module, 0x06004FDC, f_06004FDC, 34};
Routine r_06005020{module, 0x06005020, f_06005020, 29};
Routine r_0600505A{module, 0x0600505A, f_0600505A, 35};
Routine r_0600582C{module, 0x0600582C, f_0600582C, 20};

void f_06004E52(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004E52);
    u32* r = ctx.r;
    r[0] = 0;
    r[3] = 0;
    // The loop ends on equality, so a count of zero or less is turned away here with the sum 0. r5
    // counts stored bytes, not addresses: r5 = 2 reads r4 + 1 and r4 + 3, and the bytes 0x01 and
    // 0xFF give 1 - 1 = 0.
    if (i32(r[5]) <= 0) return rts(ctx);
    do {
        r[4] += 1;
        const u32 v = lds8(r[4]);
        r[4] += 1;
        r[0] += v;
        r[3] += 1;
        if (r[3] != r[5]) branch_poll(ctx, tm);
    } while (r[3] != r[5]);
    rts(ctx);
}

void f_06004FDC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004FDC);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    const u32 lane_entry = ld32(service::kLaneAccess);
    r[4] = ld32(kBackupAreaBase);
    r[5] = area::kSettingsBytes;
    polled_call(ctx, tm, f_06004E52, 0x06004FF0);
    const u32 sum = r[0];
    lane_call(ctx, tm, lane_entry, lane::kWrite32, ld32(kBackupAreaBase) + area::kSettingsChecksum, sum,
              0x06005000);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06005020(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06005020);
    u32* r = ctx.r;
    // A flag byte of 0xFF ends the routine before PR is pushed and leaves the stored checksum as
    // it was.
    if (lds8(kBookkeepingFaultFlag) == 0xFFFFFFFF) {
        r[0] = 0xFFFFFFFF;
        return rts(ctx);
    }
    push(ctx, ctx.pr);
    const u32 lane_entry = ld32(service::kLaneAccess);
    r[4] = ld32(kBackupAreaBase) + area::kPlayTimeCounters;
    r[5] = area::kBookkeepingBytes;
    polled_call(ctx, tm, f_06004E52, 0x06005036);
    const u32 sum = r[0];
    lane_call(ctx, tm, lane_entry, lane::kWrite32, ld32(kBackupAreaBase) + area::kBookkeepingChecksum, sum,
              0x06005044);
    ctx.pr = pop(ctx);
    r[0] = 0;
    rts(ctx);
}

void f_0600505A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0600505A);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    const u32 counter = r[4];
    const u32 lane_entry = ld32(service::kLaneAccess);
    u32 value = (lane_call(ctx, tm, lane_entry, lane::kRead16, counter, 0, 0x0600506A) & 0xFFFF) + 1;
    // The 1 is added after the mask, so 0xFFFF gives 0x10000 and is held instead of wrapping to 0.
    // Below the limit the counter is read again, and that second reading is the one stepped.
    if (i32(value) >= 0xFFFE) {
        value = 0xFFFE;
    } else {
        value = (lane_service(ctx, tm, lane::kRead16, counter, 0, 0x0600507E) & 0xFFFF) + 1;
    }
    lane_call(ctx, tm, lane_entry, lane::kWrite16, counter, value & 0xFFFF, 0x0600508C);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0600582C(SH2Context& ctx) {
    core_entry(ctx, r_0600582C);
    // Doubling skips the even addresses: entry 3 lies 6 bytes past entry 0.
    ctx.r[0] = (ctx.r[4] << 1) + ld32(kBackupAreaBase) + area::kByteEntries;
    rts(ctx);
}

} // namespace p_stv
