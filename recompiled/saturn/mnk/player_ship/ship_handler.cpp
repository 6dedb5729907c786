// The ship object's handler, once a frame for each ship: it publishes the
// ship's player, ship number and input words (with rapid fire) in
// player_block, dispatches on the phase byte through the phase table of the
// game image, and returns through the common exit.
#include "recompiled/saturn/mnk/player_ship/ship_handler.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/memory_map.h"

namespace p_mnk {

Routine r_0601BA40{module, 0x0601BA40, update_player_input_0601BA40, 1502};

namespace ship_handler {
namespace {
constexpr u32 kStageEntryPhaseLongs = 7;
constexpr u32 kShotsWord = 0;
constexpr u32 kRapidFireWord = 6;

// Steps 1-9: the frame, the player and the input words.
void frame_part(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 18);
    push(ctx, r[14]);
    r[14] = r[4];
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, r[10]);
    r[10] = 1;
    push(ctx, r[9]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrameSize;
    for (u32 k = 0; k < kStageEntryPhaseLongs; k++)
        st32(r[15] + kFramePhases + 4 * k, ld32(kStageEntryPhases + 4 * k));
    r[4] = r[15] + kFramePhases;

    block(ctx, tm, 14);
    const u32 s = r[14];
    const u32 p = ld16(s + slot::kStartWord) & 1;
    st32(kCurrentPlayer, p);
    st32(kShipType, (lds16(s + slot::kStartWord) >> 8) & 3);

    block(ctx, tm, 16);
    st16(kPressedButtons, ld16(kInputPressed + 2 * p));
    st16(kPreviousHeld, ld16(kInputPrevious + 2 * p));
    if (ld8(kModeByte) == kDemonstrationMode) {
        block(ctx, tm, 10);
        const u32 held = ld16(kInputCurrent + 2 * p);
        st16(kHeldButtons, held);
        st16(kPadButtonWord, held);
        st16(kPadKindWord, 0);
        return;
    }
    block(ctx, tm, 20);
    st16(kHeldButtons, ld16(kInputCurrent + 2 * p));
    const u32 pad = ld32(kPadRecordPointer) + kPeripheralRecordSize * p;
    st16(kPadButtonWord, ~ld16(pad + peripheral_record::kButtons));
    st16(kPadKindWord, ld16(kPadDeviceKind + 2 * p));

    // Rapid fire: a held rapid-fire button gives a press of the shot buttons
    // every second frame, the two players on opposite frames.
    block(ctx, tm, 16);
    const u32 settings = kControlSettings + exts8(kControlRecordSize * p);
    const u32 h = ld16(kHeldButtons);
    const u32 a = ld16(settings + kShotsWord), b = ld16(settings + kRapidFireWord);
    const u32 rapid = h & b;
    if (rapid == 0) return;
    block(ctx, tm, 6);
    if ((h & a) != 0 && (a & rapid) == 0) return;
    block(ctx, tm, 10);
    if (((p + ld32(kSecondPassCounter)) & 1) != 0) {
        block(ctx, tm, 8);
        st16(kHeldButtons, ld16(kHeldButtons) | a);
        st16(kPressedButtons, ld16(kPressedButtons) | a);
    } else {
        block(ctx, tm, 10);
        st16(kHeldButtons, ld16(kHeldButtons) & ~a);
        st16(kPressedButtons, ld16(kPressedButtons) & ~a);
    }
}

// The block registers (step 10 and the constants the frame part left).
void block_registers(SH2Context& ctx) {
    u32* r = ctx.r;
    r[13] = kCurrentPlayer;
    r[12] = 0;
    r[11] = 0x80;
    r[10] = 1;
    r[9] = 0x100;
    r[8] = kPressedButtons;
    r[3] = kPadButtonWord;
    r[5] = lds16(kPadButtonWord);
    r[4] = r[15] + kFramePhases;
}

// The common exit: the frame removed, the caller's registers back.
void common_exit(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 12);
    ctx.r[15] += kFrameSize;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace
} // namespace ship_handler

void update_player_input_0601BA40(SH2Context& ctx) {
    using namespace ship_handler;
    enter(ctx, r_0601BA40);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    frame_part(ctx, tm);
    block(ctx, tm, 12);
    block_registers(ctx);
    const u32 phase = ld8(ctx.r[14] + slot::kPhase);
    if (phase >= kPhaseCount) return common_exit(ctx, tm);

    // The computed jump through the phase table, read afresh every call.
    block(ctx, tm, 6);
    const u32 offset = lds16(kPhaseTable + 2 * phase);
    branch_poll(ctx, tm);
    Next next;
    switch (offset) {
    case 0x0020:
        next = setup_phase(ctx, tm);
        break;
    case 0x03CE:
        next = wait_phase(ctx, tm);
        break;
    case 0x040C:
        next = glide_phase(ctx, tm);
        break;
    case 0x065A:
        next = play_phase(ctx, tm);
        break;
    case 0x051E:
        next = drop_phase(ctx, tm);
        break;
    case 0x0544:
        next = approach_phase(ctx, tm);
        break;
    case 0x05B4:
        next = drop_climb_phase(ctx, tm);
        break;
    case 0x043C:
        next = hold_phase(ctx, tm);
        break;
    case 0x0464:
        next = hold_count_phase(ctx, tm);
        break;
    case 0x047E:
        next = hold_climb_phase(ctx, tm);
        break;
    case 0x0C68:
        next = destruction_phase(ctx, tm);
        break;
    default:
        return jump_via(ctx, kPhaseBase + offset);
    }
    if (next == Next::tail) frame_tail(ctx, tm);
    common_exit(ctx, tm);
}

} // namespace p_mnk
