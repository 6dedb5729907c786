// Storing an entered name for good: into the play's ranking entry (the first
// with its play identity), the ranking's image in backup memory, and every
// used play-log slot that holds the same play. The caller refreshes both
// checksums afterwards.
#include "recompiled/arcade/stv/core_modes/core_modes.h"

namespace p_stv {

Routine r_0600563C{module, 0x0600563C, f_0600563C, 151};

void f_0600563C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0600563C);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    const u32 rec = r[4];
    st32(kBackupAreaBase, area_base(ctx, tm, 0x0600564C));
    r[4] = rec;
    polled_call(ctx, tm, f_060055DC, 0x06005654);
    const u32 place = r[0];
    if (i32(place) >= 0) {
        const u32 entry = kRankingTable + kRecordSize * place;
        for (u32 k = 0; k < 3; k++)
            st8(entry + record::kName + k, ld8(rec + record::kName + k));
    }
    polled_call(ctx, tm, f_06004D92, 0x0600567A);
    ctx.r[15] -= kRecordSize;
    const u32 buffer = ctx.r[15];
    for (u32 i = 0; i < area::kPlayLogRecords; i++) {
        r[4] = buffer;
        r[5] = i;
        polled_call(ctx, tm, f_06004C98, 0x0600568C);
        bool match = (ld8(buffer + record::kFlags) & record::kInUse) != 0;
        for (u32 k = 0; match && k < 4; k++)
            match = ld8(buffer + k) == ld8(rec + k);
        match = match && ld32(buffer + record::kScore) == ld32(rec + record::kScore) &&
                ld16(buffer + record::kPlayTime) == ld16(rec + record::kPlayTime);
        if (match) {
            r[4] = ld32(kBackupAreaBase) + area::kPlayLog + area::kRecordImageSize * i;
            r[5] = rec;
            polled_call(ctx, tm, f_06004BE0, 0x0600573A);
        }
        if (i + 1 < area::kPlayLogRecords) branch_poll(ctx, tm);
    }
    ctx.r[15] += kRecordSize;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
