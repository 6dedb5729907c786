// The sound system start and the driver set-up: the sound CPU stopped through
// the SMPC, sound RAM cleared, the driver and the area lists loaded from the
// disc, the sound CPU started on them; then the driver's first two loads of
// commands around the bank select, and the tracked sounds reset.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_mnk {

Routine r_0604F314{module, 0x0604F314, f_0604F314, 146};
Routine r_0604FC98{module, 0x0604FC98, f_0604FC98, 98};
Routine r_06050636{module, 0x06050636, f_06050636, 43};

using namespace sound;

namespace {
constexpr u32 kSmpcBusy = 0x01;

void wait_smpc(SH2Context& ctx, const Timing& tm) {
    for (;;) {
        block(ctx, tm, 6);
        if ((ld8(kSmpcStatusFlag) & kSmpcBusy) == 0) return;
        branch_poll(ctx, tm);
    }
}
// The flag before the command: the SMPC clears it once it has taken it.
void smpc_command(SH2Context& ctx, const Timing& tm, u32 command) {
    wait_smpc(ctx, tm);
    block(ctx, tm, 5);
    st8(kSmpcStatusFlag, 1);
    st8(kSmpcCommand, command);
    wait_smpc(ctx, tm);
}
} // namespace

void f_0604FC98(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_0604FC98);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, ctx.pr);
    st32(kSoundReady, 0);
    smpc_command(ctx, tm, kSmpcSoundOff);
    block(ctx, tm, 8);
    st8(kSoundMemoryMode, kFourMegabitMemory);
    r[4] = kSoundRam;
    r[5] = 0;
    r[6] = kClearedSoundRam;
    polled_call(ctx, tm, f_06056D70, 0x0604FCD8);
    block(ctx, tm, 4);
    r[4] = kDriverFileName;
    r[5] = kSoundRam;
    polled_call(ctx, tm, f_060121FC, 0x0604FCE2);
    block(ctx, tm, 4);
    r[4] = kAreaListFileName;
    r[5] = kAreaLists;
    polled_call(ctx, tm, f_060121FC, 0x0604FCEC);
    block(ctx, tm, 4);
    st8(kDriverStartByte, 0x80);
    smpc_command(ctx, tm, kSmpcSoundOn);
    block(ctx, tm, 5);
    st32(kSoundReady, 1);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0604F314(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_0604F314);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    st32(kRequestTable, r[4]);
    polled_call(ctx, tm, f_0604FC98, 0x0604F32A);

    // Load 1, straight into the mailbox: the queue is not running yet.
    wait_mailbox(ctx, tm);
    block(ctx, tm, 20);
    st32(kNextSlot, kMailboxCommands);
    write_at_next({command::k82, {{2, 0}}});
    write_at_next({command::kBankPrepare, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}});
    mark_mailbox_busy();
    st32(kFillIndex, 0);
    st32(queue_count_at(1), 0);
    st32(queue_count_at(0), 0);

    block(ctx, tm, 3);
    r[4] = lds8(kCurrentSoundBank);
    polled_call(ctx, tm, f_0604F438, 0x0604F3A6);

    // Load 2: levels, stereo output and the driver's start-up settings.
    wait_mailbox(ctx, tm);
    block(ctx, tm, 24);
    st32(kNextSlot, kMailboxCommands);
    write_at_next({command::kDiscLevel, {{2, 0xE0}, {3, 0xE0}}});
    write_at_next({command::kOutputMode, {{2, kStereoLeft}, {3, kStereoRight}}});
    write_at_next({command::k82, {{2, u8(ld8(kStartupCommand82))}}});
    write_at_next({command::kPan, {{2, 7}, {3, 0x80}}});
    mark_mailbox_busy();
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    jump(ctx, f_06050636);
}

void f_06050636(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_06050636);
    u32* r = ctx.r;
    block(ctx, tm, 4);
    // The counter itself is the loop index; it is left at 8.
    st16(kTrackedCounter, 0);
    for (;;) {
        block(ctx, tm, 5);
        if (ld16(kTrackedCounter) >= kTrackedSounds) break;
        block(ctx, tm, 18);
        r[2] = ld8(kTrackedCounter + 1);
        const u32 e = kTrackedEntries + kTrackedEntrySize * r[2];
        st16(e + tracked::kCode, 0);
        st16(e + tracked::kNumber, 0);
        st16(e + tracked::kSlot, 0);
        st16(kTrackedCounter, ld16(kTrackedCounter) + 1);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    rts(ctx);
}

} // namespace p_mnk
