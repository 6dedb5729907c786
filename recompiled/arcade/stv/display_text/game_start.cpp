// Where a game starts and how each stage is set up: the loop from the
// players' start options, the first stage from the stage-select choice or the
// demonstration cycle kept in backup memory, the stage set-up with its sound
// bank, fade-in, music and players, and the field-mode toggle of play.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Turns start settings into the stage counter and then into a running stage. f_06012B78 and
// f_06012B9C write kStageCounter, and f_06012C0C maps it through the stage order table to
// kCurrentStage, so the counter must be set before the set-up runs. The mode byte splits both the
// stage choice and the sound bank choice between the in-game mode and the demonstration.
// f_06012ABA stands apart and only flips the camera mode from the pads.
Routine r_06012ABA{module, 0x06012ABA, f_06012ABA, 37};
Routine r_06012B4C{module, 0x06012B4C, f_06012B4C, 22};
Routine r_06012B78{module, 0x06012B78, f_06012B78, 18};
Routine r_06012B9C{module, 0x06012B9C, f_06012B9C, 43};
Routine r_06012BF2{module, 0x06012BF2, f_06012BF2, 13};
Routine r_06012C0C{module, 0x06012C0C, f_06012C0C, 96};

namespace {
using namespace display_text;

constexpr u32 kSecondLoopStart = 0x00C0;
constexpr u32 kFieldToggleButton = 0x08;
constexpr u32 kPresent = 2;
constexpr u32 kToggledField = 2;
constexpr u32 kLowRamStart = 0x00300000;
constexpr u32 kDemoBank = 1;
constexpr u32 kInGameMode = 6;

void loop_from_start_options() {
    // Either bit of the mask is enough: flags of 0x40, 0x80 or 0xC0 all store 1.
    st32(kLoopCounter, (ld16(kPlayOptionFlags) & kSecondLoopStart) != 0 ? 1 : 0);
}
} // namespace

void f_06012B4C(SH2Context& ctx) {
    core_entry(ctx, r_06012B4C);
    loop_from_start_options();
    st8(kBonusCounters + 1, 0);
    st8(kBonusCounters, 0);
    st32(kRankTick, 0);
    st32(kRankGrowth, 0);
    st32(kRankWeapon, 0);
    rts(ctx);
}

void f_06012B78(SH2Context& ctx) {
    core_entry(ctx, r_06012B78);
    // With the switch at zero the difficulty setting keeps its value; otherwise the two select
    // bytes replace both stage and difficulty.
    if (ld32(kStartStageSwitch) == 0) {
        st32(kStageCounter, 0);
    } else {
        st32(kStageCounter, ld8(kStageSelectBytes));
        st32(kDifficultySetting, ld8(kStageSelectBytes + 1));
    }
    rts(ctx);
}

void f_06012BF2(SH2Context& ctx) {
    core_entry(ctx, r_06012BF2);
    loop_from_start_options();
    // A tail jump: f_06012B78 returns straight to this routine's caller, so pr needs no saving
    // here.
    jump(ctx, f_06012B78);
}

void f_06012B9C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06012B9C);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    if (ld8(kModeByte) == kInGameMode) {
        polled_call(ctx, tm, f_06012B78, 0x06012BA8);
    } else {
        // demo_stage_counter, straight on the bus: its checksum stays as it was.
        r[4] = kDemoStageEntry;
        polled_call(ctx, tm, f_0600582C, 0x06012BB2);
        const u32 a = r[0];
        const u32 c = ld8(a);
        // The two tables lie ten bytes apart, matching the 10 passed below; r[0] comes back as the
        // index into the chosen one.
        const u32 table = kDemoStageTables[ld32(kLanguageWord) == 0 ? 0 : 1];
        r[1] = c;
        r[0] = 10;
        polled_call(ctx, tm, f_060532BC, 0x06012BCA);
        st32(kStageCounter, ld8(table + r[0]));
        // The stage came from the old count, so the advance shows in the next demonstration. The
        // byte wraps from 255 to 0.
        st8(a, c + 1);
    }
    ctx.pr = pop(ctx);
    jump(ctx, f_0601955A);
}

void f_06012C0C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06012C0C);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    // The 12-byte frame holds f_06011EA4's result in its first long and the eight bank bytes after
    // it.
    r[15] -= 12;
    r[14] = r[15];
    const u32 banks = r[14] + 4;
    for (u32 i = 0; i < 8; i++) {
        if (i > 0) branch_poll(ctx, tm);
        st8(banks + i, ld8(kStageBankTable + i));
    }
    st32(kCurrentStage, ld8(kStageOrderTable + ld32(kStageCounter)));
    polled_call(ctx, tm, f_060155F4, 0x06012C36);
    polled_call(ctx, tm, f_060245FC, 0x06012C3C);
    st32(kLowRamTop, kLowRamStart);
    polled_call(ctx, tm, f_06011EA4, 0x06012C46);
    st32(r[14], r[0]);
    polled_call(ctx, tm, f_06011C18, 0x06012C4E);

    // A stage that keeps the bank of the stage before loads nothing.
    const u32 loaded = ld8(kSoundBankByte);
    if (ld8(kModeByte) == kInGameMode) {
        // Indexed by the mapped stage, not the counter, so kCurrentStage must stay within 0 to 7.
        const u32 bank = ld8(banks + ld32(kCurrentStage));
        if (bank != loaded) {
            r[4] = exts8(bank);
            polled_call(ctx, tm, f_0604B5CA, 0x06012C6C);
        }
    } else if (loaded != kDemoBank) {
        r[4] = kDemoBank;
        polled_call(ctx, tm, f_0604B5CA, 0x06012C7C);
    }
    polled_call(ctx, tm, f_06012F08, 0x06012C82);
    polled_call(ctx, tm, f_06011A9E, 0x06012C88);
    // Hands on the result saved before the sound bank calls, which reuse r[4].
    r[4] = ld32(r[14]);
    polled_call(ctx, tm, f_06018A58, 0x06012C90);
    polled_call(ctx, tm, f_0601E0E0, 0x06012C96);
    polled_call(ctx, tm, f_060273D2, 0x06012C9C);
    polled_call(ctx, tm, f_0601F260, 0x06012CA2);
    polled_call(ctx, tm, f_0601EF16, 0x06012CA8);
    r[15] += 12;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06012ABA(SH2Context& ctx) {
    core_entry(ctx, r_06012ABA);
    // Presses are merged, so both players pressing in one call toggle once; a player whose
    // presence byte is not 2 is ignored.
    u32 m = 0;
    if (ld8(kPresence) == kPresent) m |= ld8(kPlayer1Pressed);
    if (ld8(kPresence + 1) == kPresent) m |= ld8(kPlayer2Pressed);
    if ((m & kFieldToggleButton) != 0)
        st32(kCameraMode, ld32(kCameraMode) == kToggledField ? 0 : kToggledField);
    rts(ctx);
}

} // namespace p_stv
