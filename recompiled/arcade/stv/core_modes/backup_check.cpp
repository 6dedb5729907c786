// The start-up check of the game's backup area: a blank area or a part whose
// checksum fails is silently reset (the bookkeeping part to zero, the
// settings part to the default ranking and the settings block in use), then
// the settings and ranking are loaded. Also the test menu's full clear.
#include "recompiled/arcade/stv/core_modes/core_modes.h"

namespace p_stv {

Routine r_06004DF0{module, 0x06004DF0, f_06004DF0, 21};
Routine r_06004E1A{module, 0x06004E1A, f_06004E1A, 28};
Routine r_06004E6A{module, 0x06004E6A, f_06004E6A, 26};
Routine r_06004E9E{module, 0x06004E9E, f_06004E9E, 41};
Routine r_06004EF0{module, 0x06004EF0, f_06004EF0, 118};

namespace {
// Zero bytes on the odd lane, three per loop pass.
void clear_lane(SH2Context& ctx, const Timing& tm, u32 first, u32 count) {
    for (u32 done = 0; done < count; done += 3) {
        for (u32 k = 0; k < 3; k++)
            st8(first + 2 * (done + k), 0);
        if (done + 3 < count) branch_poll(ctx, tm);
    }
}

// The part's sum against its stored checksum: r0 = 0 when equal, else -1.
void verify(SH2Context& ctx, const Routine& self, u32 offset, u32 count, u32 checksum, u32 at) {
    const Timing tm = core_entry(ctx, self);
    push(ctx, ctx.pr);
    ctx.r[4] = ld32(kBackupAreaBase) + offset;
    ctx.r[5] = count;
    polled_call(ctx, tm, f_06004E52, at + 0x0C);
    const u32 sum = ctx.r[0];
    const u32 stored = lane_service(ctx, tm, lane::kRead32, ld32(kBackupAreaBase) + checksum, 0, at + 0x1C);
    ctx.pr = pop(ctx);
    ctx.r[0] = stored == sum ? 0 : 0xFFFFFFFF;
    rts(ctx);
}
} // namespace

void f_06004DF0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004DF0);
    push(ctx, ctx.pr);
    const u32 base = area_base(ctx, tm, 0x06004DF8);
    clear_lane(ctx, tm, base + 1, area::kAllBytes);
    ctx.pr = pop(ctx);
    ctx.r[0] = base;
    rts(ctx);
}

void f_06004E1A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004E1A);
    push(ctx, ctx.pr);
    const u32 base = area_base(ctx, tm, 0x06004E22);
    clear_lane(ctx, tm, base + area::kPlayTimeCounters + 1, area::kBookkeepingBytes);
    ctx.pr = pop(ctx);
    ctx.r[4] = lane::kWrite32;
    ctx.r[5] = ld32(kBackupAreaBase) + area::kBookkeepingChecksum;
    ctx.r[6] = 0;
    jump_via(ctx, ld32(service::kLaneAccess));
}

void f_06004E6A(SH2Context& ctx) {
    verify(ctx, r_06004E6A, area::kSettings, area::kSettingsBytes, area::kSettingsChecksum, 0x06004E6A);
}

void f_06004E9E(SH2Context& ctx) {
    verify(ctx, r_06004E9E, area::kPlayTimeCounters, area::kBookkeepingBytes, area::kBookkeepingChecksum,
           0x06004E9E);
}

void f_06004EF0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004EF0);
    push(ctx, ctx.pr);
    const u32 base = area_base(ctx, tm, 0x06004EFA);
    st32(kBackupAreaBase, base);
    u32 nonzero = 0;
    for (u32 i = 0; i < area::kBlankTestBytes; i += 4) {
        for (u32 k = 0; k < 4; k++)
            if (ld8(base + 1 + 2 * (i + k)) != 0) nonzero++;
        if (i + 4 < area::kBlankTestBytes) branch_poll(ctx, tm);
    }
    bool reset_settings = nonzero == 0;
    if (reset_settings) {
        st8(kBookkeepingFaultFlag, 0);
    } else {
        polled_call(ctx, tm, f_06004E9E, 0x06004F30);
        st8(kBookkeepingFaultFlag, ctx.r[0]);
        if (ld8(kBookkeepingFaultFlag) == 0xFF) {
            polled_call(ctx, tm, f_06004E1A, 0x06004F3E);
            st8(kBookkeepingFaultFlag, 0);
        }
        polled_call(ctx, tm, f_06004E6A, 0x06004F48);
        reset_settings = ctx.r[0] != 0;
    }
    if (reset_settings) {
        for (u32 e = 0; e < kRankingEntries; e += 2) {
            for (u32 w = 0; w < 2 * kRecordSize; w += 4)
                st32(kRankingTable + kRecordSize * e + w, ld32(kDefaultRanking + kRecordSize * e + w));
            if (e + 2 < kRankingEntries) branch_poll(ctx, tm);
        }
        polled_call(ctx, tm, f_06004D20, 0x06004F8A);
    }
    ctx.pr = pop(ctx);
    jump(ctx, f_06004A44);
}

} // namespace p_stv
