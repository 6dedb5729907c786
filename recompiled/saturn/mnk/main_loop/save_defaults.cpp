// Defaults of settings_save and scores_save. Every table is the game image's
// default records with initials of its own per difficulty. The checksum
// longs are left alone: a block gets its checksum when it is written.
#include "recompiled/saturn/mnk/main_loop/save_defaults.h"

#include "recompiled/saturn/mnk/main_loop/calendar.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06005E3C{module, 0x06005E3C, f_06005E3C, 323};
Routine r_060060C2{module, 0x060060C2, f_060060C2, 131};

using namespace saves;

namespace {
constexpr u32 kSoundOutputMode = 0x06050800;
constexpr u32 kPresetReset = 0x060223B4;
constexpr u32 kSystemSettingStereo = 0x200;

// Zeroes n halfwords from a, one store each.
void clear_words(SH2Context& ctx, const Timing& tm, u32 a, u32 n) {
    for (u32 i = 0; i < n; i++) {
        block(ctx, tm, 5);
        st16(a + 2 * i, 0);
        if (i + 1 < n) branch_poll(ctx, tm);
    }
}

// One 16-byte record copied as four longs, then its three initials.
void copy_entry(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 initials) {
    block(ctx, tm, 20);
    for (u32 k = 0; k < 16; k += 4)
        st32(to + k, ld32(from + k));
    block(ctx, tm, 12);
    for (u32 k = 0; k < 3; k++)
        st8(to + record::kInitials + k, ld8(initials + k));
}
} // namespace

void f_06005E3C(SH2Context& ctx) {
    enter(ctx, r_06005E3C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 24);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);

    // 1. Difficulty, mode, count and sound level.
    st32(kDifficultySetting, 3);
    st8(kGameVariant, 0);
    st16(kCreditSetting, 5);
    st8(kSoundLevel, 6);

    // 2. Counters and the presets.
    for (u32 i = 0; i < 6; i++) {
        block(ctx, tm, 5);
        st8(kStageRankOffsets + i, 0);
        if (i < 5) branch_poll(ctx, tm);
    }
    clear_words(ctx, tm, kPlayTimeCounts, 16);
    clear_words(ctx, tm, kEventCounts, 3);
    clear_words(ctx, tm, kStartHourCounts, 24);
    clear_words(ctx, tm, kEndStageCounts, 12);
    clear_words(ctx, tm, kStartStageCounts, 12);
    block(ctx, tm, 6);
    st8(kControlChoice, 0);
    st8(kControlChoice + 1, 0);

    // 3. The top-ten tables.
    for (u32 d = 0; d < 8; d++) {
        for (u32 e = 0; e < kTopTenEntries; e++) {
            copy_entry(ctx, tm, kTopTenTables + kTopTenTableSize * d + kRecordSize * e,
                       kDefaultTopTen + kRecordSize * e, kTopTenInitials + 40 * d + 4 * e);
            branch_poll(ctx, tm);
        }
    }

    // 4. top_score from the current table.
    block(ctx, tm, 10);
    ctx.macl = u32(i32(i16(ld16(kDifficultyWord)))) * kTopTenTableSize;
    st32(kTopScore, ld32(kTopTenTables + record::kScore + ctx.macl));

    // 5. The option bits.
    for (u32 i = 0; i < 8; i++) {
        block(ctx, tm, 6);
        st8(kOptionBits + i, ld8(kDefaultOptionBits + i));
        if (i < 7) branch_poll(ctx, tm);
    }

    // 6. Sound output mode from the system's battery-backed setting.
    block(ctx, tm, 9);
    const u32 status = ld32(kSmpcStatusPointer);
    r[4] = (ld32(status + 4) & kSystemSettingStereo) ? 1 : 0;
    const bool stereo = r[4] != 0;
    branch_poll(ctx, tm);
    call(ctx, f_06050800, 0x06005FF2);
    block(ctx, tm, 6);
    if (stereo)
        st8(kOutputOption, ld8(kOutputOption) | 0x20);
    else
        st8(kOutputOption, ld8(kOutputOption) & 0xDF);

    // 7. The creation day.
    block(ctx, tm, 6);
    st32(kClockReading, ld32(kSmpcClockReading));
    branch_poll(ctx, tm);
    call(ctx, f_06005D40, 0x06006020);
    block(ctx, tm, 3);
    st32(kCreationDay, r[0]);

    // 8. Both players' presets.
    block(ctx, tm, 3);
    r[4] = 0;
    branch_poll(ctx, tm);
    call(ctx, f_060223B4, 0x0600602C);
    block(ctx, tm, 3);
    r[4] = 1;
    branch_poll(ctx, tm);
    call(ctx, f_060223B4, 0x06006034);

    block(ctx, tm, 12);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060060C2(SH2Context& ctx) {
    enter(ctx, r_060060C2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.macl);
    for (u32 d = 0; d < 8; d++)
        for (u32 s = 0; s < 6; s++)
            for (u32 e = 0; e < kStageEntries; e++) {
                copy_entry(ctx, tm,
                           kScoresSave + kStageGroupSize * d + kStageTableSize * s + kRecordSize * e,
                           kDefaultStageTables + kStageTableSize * s + kRecordSize * e,
                           kStageInitials + 20 * d + 4 * e);
                branch_poll(ctx, tm);
            }
    block(ctx, tm, 10);
    st8(kStageLimit, 1);
    ctx.macl = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
