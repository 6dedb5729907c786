// The bank select: the driver told the bank number, the bank's file loaded
// into sound RAM, its non-empty areas marked in the driver's area records,
// the closing command sent and every effect slot forgotten.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "runtime/core/mmio.h"

namespace p_mnk {

Routine r_0604F438{module, 0x0604F438, f_0604F438, 210};

using namespace sound;

namespace {
// The ship code's call that selects bank 9 loads it with the drive's timing.
constexpr u32 kTimedBankCallReturn = 0x0601B91A;
constexpr u16 kStageLoadMode = 0x0601;
} // namespace

void f_0604F438(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_0604F438);
    u32* r = ctx.r;
    // Load timing for the routine's duration; the flags come back on every exit.
    FlagScope combat(ostrel_timing::combat_active);
    FlagScope fast(ostrel_timing::fast_combat);
    FlagScope timed(ostrel_cd::timed_access);
    if (saturn_load_timing == 1 && ctx.cpu == 0) {
        if (ld16(kModeByte) == kStageLoadMode) {
            ostrel_timing::combat_active = 1;
            ostrel_timing::fast_combat = 0;
        }
        if (ctx.pr == kTimedBankCallReturn) ostrel_cd::timed_access = 1;
    }
    block(ctx, tm, 10);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4] & 0xFF; // the bank

    send_direct(ctx, tm,
                {{command::kBankPrepare, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
                 {command::kBankNumber, {{2, u8(r[14])}}}},
                0x0604F45A);
    wait_mailbox(ctx, tm);

    block(ctx, tm, 3);
    polled_call(ctx, tm, f_060121E6, 0x0604F4A2);
    block(ctx, tm, 6);
    r[4] = ld32(kBankFiles + 4 * r[14]);
    r[5] = kBankArea;
    polled_call(ctx, tm, f_060121FC, 0x0604F4B0);

    // The bank's list lies behind the lists of the banks before it.
    block(ctx, tm, 4);
    r[13] = kAreaLists;
    for (u32 b = 0; b < r[14]; b++) {
        for (;;) {
            block(ctx, tm, 5);
            if (ld8(r[13]) == kAreaListEnd) break;
            r[13] += kAreaRecordSize;
            branch_poll(ctx, tm);
        }
        block(ctx, tm, 4);
        r[13] += 1;
        if (b + 1 < r[14]) branch_poll(ctx, tm);
    }
    for (r[12] = 0;; r[12]++) {
        block(ctx, tm, 5);
        if (ld8(r[13]) == kAreaListEnd) break;
        block(ctx, tm, 16);
        const u32 length =
            ((ld8(r[13] + 5) << 16) + (ld8(r[13] + 6) << 8) + ld8(r[13] + 7)) & kAreaLengthMask;
        if (length != 0) {
            block(ctx, tm, 8);
            const u32 mark = kAreaRecords + kAreaRecordSize * r[12] + 4;
            st8(mark, ld8(mark) | kAreaUsedBit);
        }
        r[13] += kAreaRecordSize;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    st8(kCurrentSoundBank, r[14]);

    wait_mailbox(ctx, tm);
    block(ctx, tm, 12);
    st32(kNextSlot, kMailboxCommands);
    write_at_next({command::kBankReady, {{2, 0}, {3, 0}}});
    mark_mailbox_busy();

    for (u32 n = 0; n < kEffectSlots; n++) {
        block(ctx, tm, 14);
        const u32 rec = kEffectSlotRecords + kEffectSlotSize * n;
        st8(kEffectSlotPhases + n, phase::kFree);
        st16(rec + effect_slot::kAge, 0);
        st8(rec + effect_slot::kDriverDetail, 0);
        st8(rec + effect_slot::kDriverState, 0);
        st8(rec + effect_slot::kTag, 0);
        st8(rec + effect_slot::kRequest, 0);
        st32(rec + effect_slot::kParamSource, 0);
        if (n + 1 < kEffectSlots) branch_poll(ctx, tm);
    }
    wait_mailbox(ctx, tm);
    block(ctx, tm, 10);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_mnk
