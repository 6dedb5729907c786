// Sound effects and music asked of the sound driver interface: the general
// request, the music starts that hold the driver's slot in music_handle, the
// music level, stop and change, the sound system start with the request table,
// and the pause and resume commands for the held music.
//
// music_handle only changes at a start; the stops leave it naming the old
// slot, which the stop-all-but-music then spares and level and stop act on.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06011FF4{module, 0x06011FF4, f_06011FF4, 8};
Routine r_06012004{module, 0x06012004, f_06012004, 8};
Routine r_06012014{module, 0x06012014, f_06012014, 21};
Routine r_0601203E{module, 0x0601203E, f_0601203E, 26};
Routine r_06012072{module, 0x06012072, f_06012072, 10};
Routine r_06012086{module, 0x06012086, f_06012086, 10};
Routine r_0601209A{module, 0x0601209A, f_0601209A, 41};
Routine r_060120EC{module, 0x060120EC, f_060120EC, 3};
Routine r_060120F2{module, 0x060120F2, f_060120F2, 3};
Routine r_060120F8{module, 0x060120F8, f_060120F8, 4};
Routine r_06012100{module, 0x06012100, f_06012100, 4};
Routine r_06012108{module, 0x06012108, f_06012108, 4};

namespace {
constexpr u32 kMusicSlotLevelByte = 2;
constexpr u32 kEffectSlots = 8;

// A music start: the request's slot, or 0xFF when refused, becomes the held
// music.
void start_music(SH2Context& ctx, const Routine& routine, u32 ret) {
    enter(ctx, routine);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 5);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_060505D0, ret);
    block(ctx, tm, 6);
    st8(kMusicHandle, ctx.r[0]);
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06011FF4(SH2Context& ctx) {
    start_music(ctx, r_06011FF4, 0x06011FFC);
}
void f_06012004(SH2Context& ctx) {
    start_music(ctx, r_06012004, 0x0601200C);
}

void f_06012014(SH2Context& ctx) {
    enter(ctx, r_06012014);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[4]);
    r[0] = lds8(kMusicHandle);
    if (i32(r[0]) >= 0) {
        block(ctx, tm, 3);
        r[4] = r[0];
        polled_call(ctx, tm, f_0604FD5C, 0x0601202A);
    }
    block(ctx, tm, 5);
    r[4] = ld32(r[15]);
    polled_call(ctx, tm, f_060505D0, 0x06012032);
    block(ctx, tm, 7);
    st8(kMusicHandle, r[0]);
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0601203E(SH2Context& ctx) {
    enter(ctx, r_0601203E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    constexpr u32 kStageModes[] = {6, 7};
    block(ctx, tm, 9);
    push(ctx, ctx.pr);
    r[0] = ld8(kModeByte);
    if (r[0] == kStageModes[0] || r[0] == kStageModes[1]) {
        block(ctx, tm, 8);
        r[4] = ld32(kStageMusicTable + 4 * ld32(kStageNumber));
        polled_call(ctx, tm, f_060505D0, 0x0601205E);
        block(ctx, tm, 4);
        st8(kMusicHandle, r[0]);
    } else {
        block(ctx, tm, 4);
        st8(kMusicHandle, 0xFF);
    }
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06012072(SH2Context& ctx) {
    enter(ctx, r_06012072);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 7);
    r[4] = lds8(kMusicHandle);
    if (i32(r[4]) < 0) return rts(ctx);
    block(ctx, tm, 5);
    r[5] = kMusicSlotLevelByte;
    jump(ctx, f_06050608);
}

void f_06012086(SH2Context& ctx) {
    enter(ctx, r_06012086);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 7);
    r[4] = lds8(kMusicHandle);
    if (i32(r[4]) < 0) return rts(ctx);
    block(ctx, tm, 4);
    jump(ctx, f_0604FD5C);
}

void f_0601209A(SH2Context& ctx) {
    enter(ctx, r_0601209A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = 0;
    r[13] = kMusicHandle;
    r[12] = gs_entry::kSoundStop;
    r[11] = kEffectSlots;
    for (;;) {
        // The handle is read afresh for every slot.
        block(ctx, tm, 6);
        if (lds8(r[13]) != r[14]) {
            block(ctx, tm, 3);
            r[4] = r[14];
            polled_call(ctx, tm, f_0604FD5C, 0x060120C2);
        }
        block(ctx, tm, 4);
        r[14] += 1;
        if (r[14] >= r[11]) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 12);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

void f_060120EC(SH2Context& ctx) {
    enter(ctx, r_060120EC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 4);
    ctx.r[3] = entry::kSoundRequestRaw;
    jump(ctx, f_060505D0);
}

void f_060120F2(SH2Context& ctx) {
    enter(ctx, r_060120F2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 4);
    ctx.r[3] = entry::kStopAllSound;
    jump(ctx, f_0604FEFC);
}

void f_060120F8(SH2Context& ctx) {
    enter(ctx, r_060120F8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 5);
    ctx.r[4] = kSoundRequestTable;
    ctx.r[3] = gs_entry::kSoundSetup;
    jump(ctx, f_0604F314);
}

namespace {
// Pause and resume: the held music's slot, unchecked, as the command's
// parameter.
void music_command(SH2Context& ctx, const Routine& routine, u32 target, SH2Fn fn) {
    enter(ctx, routine);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 7);
    r[2] = kMusicHandle;
    r[4] = lds8(r[2]);
    r[3] = target;
    jump(ctx, fn);
}
} // namespace

void f_06012100(SH2Context& ctx) {
    music_command(ctx, r_06012100, gs_entry::kSoundPause, f_06050540);
}
void f_06012108(SH2Context& ctx) {
    music_command(ctx, r_06012108, gs_entry::kSoundResume, f_06050594);
}

} // namespace p_mnk
