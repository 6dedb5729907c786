// Disc audio: the driver's disc-audio level (command 0x80), and the play,
// continue, seek, pause and drive-state requests handed to the CD library.
// Each CD request first holds the mailbox (waits for it, then marks it busy
// without a command), so the level command that follows normally waits in
// the queue until after the CD command has gone out.
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

Routine r_06050218{module, 0x06050218, f_06050218, 188};
Routine r_06050836{module, 0x06050836, f_06050836, 62};
Routine r_060508B2{module, 0x060508B2, f_060508B2, 53};
Routine r_0605091C{module, 0x0605091C, f_0605091C, 21};
Routine r_06050946{module, 0x06050946, f_06050946, 32};
Routine r_06050986{module, 0x06050986, f_06050986, 24};

using namespace sound;

namespace {
constexpr u32 kSameTrack = 0xFF;
constexpr u32 kDriveStateMask = 0x0F;

void hold_mailbox(SH2Context& ctx, const Timing& tm) {
    wait_mailbox(ctx, tm);
    block(ctx, tm, 4);
    mark_mailbox_busy();
}
void disc_level(SH2Context& ctx, const Timing& tm, u32 level, u32 ret) {
    ctx.r[4] = level;
    ctx.r[5] = level;
    polled_call(ctx, tm, f_06050218, ret);
}
} // namespace

void f_06050218(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_06050218);
    u32* r = ctx.r;
    block(ctx, tm, 28);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    // Only the low three bits of each level survive, in bits 5-7.
    const u8 left = u8(r[4] << 5), right = u8(r[5] << 5);
    send_or_queue(ctx, tm, {command::kDiscLevel, {{2, left}, {3, right}}}, 0x06050262);
    block(ctx, tm, 12);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_06050836(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_06050836);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4] & 0xFF;
    r[13] = r[5] & 0xFF;
    hold_mailbox(ctx, tm);
    block(ctx, tm, 3);
    r[12] = r[6] & kPlayModeMask;
    disc_level(ctx, tm, kFullDiscLevel, 0x0605085E);
    block(ctx, tm, 24);
    st32(kCdPlayRecord + 0, cd_position::kTrack);
    st8(kCdPlayRecord + 4, r[14]);
    st8(kCdPlayRecord + 5, kFirstIndex);
    st32(kCdPlayRecord + 8, cd_position::kTrack);
    st8(kCdPlayRecord + 12, r[13] == kSameTrack ? r[14] : r[13]);
    st8(kCdPlayRecord + 13, kLastIndex);
    st8(kCdPlayRecord + 16, r[12]);
    r[4] = kCdPlayRecord;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    jump(ctx, f_06063F4C);
}

void f_060508B2(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_060508B2);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4] & 0xFF;
    hold_mailbox(ctx, tm);
    disc_level(ctx, tm, kFullDiscLevel, 0x060508CC);
    block(ctx, tm, 6);
    if (r[14] != 0) {
        block(ctx, tm, 8);
        st32(kCdPlayRecord + 0, cd_position::kTrack);
        st8(kCdPlayRecord + 4, r[14]);
        st8(kCdPlayRecord + 5, kFirstIndex);
    } else {
        block(ctx, tm, 3);
        st32(kCdPlayRecord + 0, cd_position::kUnchanged);
    }
    // The end position of the last full play stays in force.
    block(ctx, tm, 12);
    st32(kCdPlayRecord + 8, cd_position::kUnchanged);
    st8(kCdPlayRecord + 16, kContinueMode);
    r[4] = kCdPlayRecord;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    jump(ctx, f_06063F4C);
}

void f_0605091C(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_0605091C);
    u32* r = ctx.r;
    block(ctx, tm, 3);
    r[7] = r[4] & 0xFF;
    hold_mailbox(ctx, tm);
    block(ctx, tm, 10);
    st32(kCdSeekRecord + 0, cd_position::kTrack);
    st8(kCdSeekRecord + 4, r[7]);
    st8(kCdSeekRecord + 5, kFirstIndex);
    r[4] = kCdSeekRecord;
    jump(ctx, f_06063FEA);
}

void f_06050946(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_06050946);
    u32* r = ctx.r;
    block(ctx, tm, 4);
    push(ctx, ctx.pr);
    hold_mailbox(ctx, tm);
    // Until the CD block's next periodic report reads the same twice.
    for (;;) {
        block(ctx, tm, 3);
        r[4] = kCdStatusRecord;
        polled_call(ctx, tm, f_06063C54, 0x06050960);
        block(ctx, tm, 3);
        if (r[0] == 0) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 12);
    r[0] = ((ld8(kCdStatusRecord) & kDriveStateMask) << 8) + ld8(kCdStatusRecord + 6);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06050986(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_06050986);
    u32* r = ctx.r;
    block(ctx, tm, 4);
    push(ctx, ctx.pr);
    hold_mailbox(ctx, tm);
    disc_level(ctx, tm, 0, 0x06050994);
    block(ctx, tm, 8);
    st32(kCdSeekRecord + 0, cd_position::kUnchanged);
    r[4] = kCdSeekRecord;
    ctx.pr = pop(ctx);
    jump(ctx, f_06063FEA);
}

} // namespace p_mnk
