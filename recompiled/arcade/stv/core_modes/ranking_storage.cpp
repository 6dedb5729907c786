// The ranking and the per-stage settings block: their images in the settings
// part of backup memory, the 16-byte record image they share with the play
// log, and the insertion of a finished play at its place. Places run by
// descending unsigned score; an equal score ranks below the older entry.
#include "recompiled/arcade/stv/core_modes/core_modes.h"

namespace p_stv {

// Keeps a working copy of the ranking in RAM and moves it to and from backup memory. f_06004A44
// loads it, f_06005524 inserts a play in RAM only, and one of the two save routines must run
// afterwards for the change to last. Both saves end in save_entries, which writes each entry
// through f_06004BE0 and then refreshes the checksum.
Routine r_06004A44{module, 0x06004A44, f_06004A44, 109};
Routine r_06004BE0{module, 0x06004BE0, f_06004BE0, 66};
Routine r_06004D20{module, 0x06004D20, f_06004D20, 57};
Routine r_06004D92{module, 0x06004D92, f_06004D92, 35};
Routine r_06005524{module, 0x06005524, f_06005524, 80};

namespace {
u32 entry_address(u32 e) {
    return kRankingTable + kRecordSize * e;
}
u32 image_address(u32 base, u32 e) {
    return base + area::kRanking + area::kRecordImageSize * e;
}

// The ten entries through the record writer, then the settings checksum
// refresh as the tail: its return is the caller's.
void save_entries(SH2Context& ctx, const Timing& tm, u32 base, u32 ret) {
    // The caller must have pushed PR, since it is popped here before the jump. r4 and r5 are set
    // afresh for each entry.
    for (u32 e = 0; e < kRankingEntries; e++) {
        ctx.r[4] = image_address(base, e);
        ctx.r[5] = entry_address(e);
        polled_call(ctx, tm, f_06004BE0, ret);
    }
    ctx.pr = pop(ctx);
    jump(ctx, f_06004FDC);
}
} // namespace

void f_06004A44(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004A44);
    push(ctx, ctx.pr);
    const u32 base = area_base(ctx, tm, 0x06004A4E);
    st32(kBackupAreaBase, base);
    // Backup bytes sit on odd addresses only, so settings byte 5 is read from base + 11.
    for (u32 s = 0; s < kSettingsBlockBytes; s++)
        st8(kSettingsBlock + s, ld8(base + 1 + 2 * s));
    for (u32 e = 0; e < kRankingEntries; e++) {
        const u32 a = image_address(base, e), entry = entry_address(e);
        for (u32 k = 0; k < 4; k++)
            st8(entry + k, ld8(a + image::kHeadBytes + 2 * k));
        st32(entry + record::kScore, lane_service(ctx, tm, lane::kRead32, a + image::kScore, 0, 0x06004AA0));
        st16(entry + record::kPlayTime,
             lane_service(ctx, tm, lane::kRead16, a + image::kPlayTime, 0, 0x06004AB4));
        for (u32 k = 0; k < 3; k++)
            st8(entry + record::kName + k, ld8(a + image::kName + 2 * k));
        if (e + 1 < kRankingEntries) branch_poll(ctx, tm);
    }
    // The top score is a separate word and has to follow entry 0 after a load.
    st32(kTopScore, ld32(kRankingTable + record::kScore));
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Writes the record at r5 into the image at r4, the reverse of the field reads in f_06004A44. Only
// the four head bytes, score, play time and three name bytes are stored.
void f_06004BE0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004BE0);
    push(ctx, ctx.pr);
    const u32 a = ctx.r[4], rec = ctx.r[5];
    for (u32 k = 0; k < 4; k++)
        st8(a + image::kHeadBytes + 2 * k, ld8(rec + k));
    lane_service(ctx, tm, lane::kWrite32, a + image::kScore, ld32(rec + record::kScore), 0x06004C16);
    lane_service(ctx, tm, lane::kWrite16, a + image::kPlayTime, ld16(rec + record::kPlayTime), 0x06004C28);
    for (u32 k = 0; k < 3; k++)
        st8(a + image::kName + 2 * k, ld8(rec + record::kName + k));
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06004D20(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004D20);
    push(ctx, ctx.pr);
    const u32 base = area_base(ctx, tm, 0x06004D2A);
    st32(kBackupAreaBase, base);
    // The settings bytes go out before save_entries, because the checksum refresh at its end has
    // to see them.
    for (u32 s = 0; s < kSettingsBlockBytes; s++)
        st8(base + 1 + 2 * s, ld8(kSettingsBlock + s));
    save_entries(ctx, tm, base, 0x06004D62);
}

// Saves the ranking alone; the settings bytes already in backup memory are not rewritten.
void f_06004D92(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004D92);
    push(ctx, ctx.pr);
    const u32 base = area_base(ctx, tm, 0x06004D9C);
    st32(kBackupAreaBase, base);
    save_entries(ctx, tm, base, 0x06004DB4);
}

// Offers the record at r4 to the ranking and returns its place from 0 in r0, or -1 when the record
// is refused or scores too low.
void f_06005524(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06005524);
    u32* r = ctx.r;
    const u32 rec = r[4];
    if ((ld8(rec + record::kFlags) & record::kRefused) != 0) {
        r[0] = 0xFFFFFFFF;
        return rts(ctx);
    }
    const u32 score = ld32(rec + record::kScore);
    u32 place = 0;
    // Relies on a sorted table. Against 500, 300, 300, 100 a new 300 passes the first three and
    // takes place 3.
    while (place < kRankingEntries && ld32(entry_address(place) + record::kScore) >= score) {
        place++;
        if (place < kRankingEntries) branch_poll(ctx, tm);
    }
    if (place == kRankingEntries) {
        r[0] = 0xFFFFFFFF;
        return rts(ctx);
    }
    // Runs from the bottom up so that each entry is copied before it is overwritten; the last one
    // drops out. For the last place nothing moves.
    for (u32 k = kRankingEntries - 1; k > place; k--) {
        for (u32 w = 0; w < kRecordSize; w += 4)
            st32(entry_address(k) + w, ld32(entry_address(k - 1) + w));
        branch_poll(ctx, tm);
    }
    for (u32 w = 0; w < kRecordSize; w += 4)
        st32(entry_address(place) + w, ld32(rec + w));
    if (place == 0) st32(kTopScore, ld32(kRankingTable + record::kScore));
    r[0] = place;
    rts(ctx);
}

} // namespace p_stv
