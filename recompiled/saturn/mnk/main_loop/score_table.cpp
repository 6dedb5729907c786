// The records screen's score table: ten places of the selected table, each
// with its name in large letters, the score in large digits, the stage
// reached, the ship icon and, on request, the time stamp.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/select_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"

namespace p_mnk {

// Fills the records plane one place at a time from 16-byte records. f_0600BC36 picks the table by
// difficulty and passes each record with its anchor cell to f_0600BACC, which sets the parts at
// fixed byte offsets from that anchor and uses f_0600BAB8 for the stage digits. Arguments travel
// in ctx.r[4] upward, and the two routines that call others keep pr on the emulated stack
// meanwhile.
Routine r_0600BAB8{module, 0x0600BAB8, f_0600BAB8, 10};
Routine r_0600BACC{module, 0x0600BACC, f_0600BACC, 180};
Routine r_0600BC36{module, 0x0600BC36, f_0600BC36, 40};

namespace {
constexpr u32 kTableSize = 160, kRecordSize = 16, kPlaces = 10;
constexpr u32 kStageBlockCells = 0x0606A4C0;
constexpr u32 kShipIcons = 0x0606A50C;
constexpr u32 kStampFormat = 0x0606A514;
constexpr u32 kStageDigits = 0x428C;
namespace field {
constexpr u32 kFlags = 0, kStage = 1, kHour = 2, kMinute = 3, kScore = 4, kName = 10, kYear = 13, kMonth = 14,
              kDay = 15;
}
} // namespace

// r4 upper cell, r5 character: two cells one above the other.
void f_0600BAB8(SH2Context& ctx) {
    enter(ctx, r_0600BAB8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 12);
    // The two cell names of a character are consecutive, so character 6 gives 0x4298 above and
    // 0x4299 one row (0x80 bytes) below.
    const u32 v = kStageDigits + 2 * (ctx.r[5] & 0xFF);
    st16(ctx.r[4], v);
    st16(ctx.r[4] + 0x80, v + 1);
    rts(ctx);
}

// r4 anchor cell, r5 record, r6 attribute of the name letters.
void f_0600BACC(SH2Context& ctx) {
    enter(ctx, r_0600BACC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 a = ctx.r[4], e = ctx.r[5], attribute = ctx.r[6];
    push(ctx, ctx.pr);
    for (u32 k = 0; k < 3; k++) {
        direct(ctx, tm, f_0600AE66, 0x0600BAE6 + 8 * k, a + 6 * k, ld8(e + field::kName + k), attribute);
    }
    direct(ctx, tm, f_06022DBE, 0x0600BB0A, a + 18, ld32(e + field::kScore));
    // The stamp goes one row above the score. The stage goes one row below it and 17 cells to the
    // right, as 0xA2 is 0x80 + 0x22.
    const u32 stamp_at = a + 18 - 0x80;
    const u32 stage_at = a + 18 + 0xA2;
    block(ctx, tm, 8);
    const u32 stage = ld8(e + field::kStage);
    if (stage == 0xFF) {
        direct(ctx, tm, f_0601145A, 0x0600BB2A, stage_at,
            ld16(kStageBlockCells + 2 * ld32(kTextLanguage)), 3, 2);
    } else {
        // Bit 3 is the first digit and bits 0 to 2 the second, with character 6 between them: 0x0B
        // is drawn as 1, character 6, 3.
        direct(ctx, tm, f_0600BAB8, 0x0600BB3A, stage_at, (stage >> 3) & 1);
        direct(ctx, tm, f_0600BAB8, 0x0600BB44, stage_at + 2, 6);
        direct(ctx, tm, f_0600BAB8, 0x0600BB50, stage_at + 4, stage & 7);
    }
    block(ctx, tm, 10);
    const u32 icon = ld16(kShipIcons + 2 * (ld8(e + field::kFlags) & 3));
    // A zero entry in the icon table means no icon, and its cells are left as they are.
    if (icon != 0) direct(ctx, tm, f_0601145A, 0x0600BB6C, stage_at + 6, icon, 2, 2);
    block(ctx, tm, 8);
    if (ld8(kGameVariant) != 0 && ld8(kStampDisplay) != 0) {
        block(ctx, tm, 30);
        // Pushed last to first, so that the format lies at the top of the stack with year, month,
        // day, hour and minute after it. The six longs are the 24 bytes dropped after the call.
        // The year byte counts from 1980: 16 gives 1996.
        push(ctx, ld8(e + field::kMinute));
        push(ctx, ld8(e + field::kHour));
        push(ctx, ld8(e + field::kDay));
        push(ctx, ld8(e + field::kMonth) & 0x0F);
        push(ctx, 1980 + ld8(e + field::kYear));
        push(ctx, kStampFormat);
        ctx.r[4] = stamp_at;
        polled_call(ctx, tm, f_060116BE, 0x0600BBC2);
        ctx.r[15] += 24;
    }
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0600BC36(SH2Context& ctx) {
    enter(ctx, r_0600BC36);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    push(ctx, ctx.pr);
    block(ctx, tm, 8);
    const u32 plane = ld32(kTablePlane);
    for (u32 i = 0; i < kPlaces; i++) {
        block(ctx, tm, 14);
        const u32 table = exts16(kTableSize * ld32(kDifficultySetting));
        // Places are five rows apart (0x280 bytes), starting at row 8, cell 10. Difficulty 2
        // selects the table at offset 320, and its third record lies at 320 + 32.
        direct(ctx, tm, f_0600BACC, 0x0600BC64, plane + 0x414 + 0x280 * i,
               kTopTenTables + table + kRecordSize * i, 0);
        if (i + 1 < kPlaces) branch_poll(ctx, tm);
    }
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
