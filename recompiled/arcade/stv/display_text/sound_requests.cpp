// Music and sound-effect requests through the sound driver, the stops, and the
// driver start. music_handle keeps the slot of the music started last (any
// negative value: none), so that the music can be stopped or sent its command
// and the stop of all effects can spare it. Demo play with the board's demo
// sound off starts neither music nor effects.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

Routine r_06011A38{module, 0x06011A38, f_06011A38, 8};
Routine r_06011A48{module, 0x06011A48, f_06011A48, 22};
Routine r_06011A74{module, 0x06011A74, f_06011A74, 21};
Routine r_06011A9E{module, 0x06011A9E, f_06011A9E, 22};
Routine r_06011ACA{module, 0x06011ACA, f_06011ACA, 10};
Routine r_06011ADE{module, 0x06011ADE, f_06011ADE, 10};
Routine r_06011AF2{module, 0x06011AF2, f_06011AF2, 41};
Routine r_06011B44{module, 0x06011B44, f_06011B44, 16};
Routine r_06011B64{module, 0x06011B64, f_06011B64, 3};
Routine r_06011B6A{module, 0x06011B6A, f_06011B6A, 29};

namespace {
using namespace display_text;

constexpr u32 kNoMusic = 0xFF;
constexpr u32 kMusicCommandParameter = 2;
constexpr u32 kInGameMode = 6;

bool demo_sound_muted() {
    return (ld16(kGameFlags) & kDemoPlayBit) != 0 && ld32(kDemoSoundOff) != 0;
}
// A request of r4 whose slot (or -1) becomes the tracked music.
void start_music(SH2Context& ctx, const Timing& tm, u32 ret) {
    polled_call(ctx, tm, f_0604C320, ret);
    st8(kMusicHandle, ctx.r[0] & 0xFF);
}
// The tracked music's slot handed to a driver routine as a tail call; with no
// music tracked nothing runs and r0 stays. set_r5 loads the routine's second
// argument once the slot is known.
template <typename SetR5> void on_music_slot(SH2Context& ctx, SH2Fn target, SetR5 set_r5) {
    const u32 handle = music_handle();
    if (i32(handle) < 0) return rts(ctx);
    ctx.r[4] = handle;
    set_r5(ctx.r[5]);
    jump(ctx, target);
}
} // namespace

void f_06011A38(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06011A38);
    push(ctx, ctx.pr);
    start_music(ctx, tm, 0x06011A3E);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06011A48(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06011A48);
    push(ctx, ctx.pr);
    // The music that still plays is left playing, untracked.
    if (demo_sound_muted())
        st8(kMusicHandle, kNoMusic);
    else
        start_music(ctx, tm, 0x06011A62);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06011A74(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06011A74);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 handle = music_handle();
    if (i32(handle) >= 0) {
        r[4] = handle;
        polled_call(ctx, tm, f_0604BD7A, 0x06011A88);
    }
    r[4] = r[14];
    start_music(ctx, tm, 0x06011A90);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06011A9E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06011A9E);
    push(ctx, ctx.pr);
    if (ld8(kModeByte) == kInGameMode) {
        ctx.r[4] = ld32(kStageMusicTable + 4 * ld32(kStageCounter));
        start_music(ctx, tm, 0x06011AB6);
    } else {
        st8(kMusicHandle, kNoMusic);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06011ACA(SH2Context& ctx) {
    core_entry(ctx, r_06011ACA);
    on_music_slot(ctx, f_0604C358, [](u32& r5) { r5 = kMusicCommandParameter; });
}

void f_06011ADE(SH2Context& ctx) {
    core_entry(ctx, r_06011ADE);
    on_music_slot(ctx, f_0604BD7A, [](u32&) {});
}

void f_06011AF2(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06011AF2);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    // music_handle is read afresh for every slot.
    for (r[14] = 0; r[14] < kSoundSlots; r[14]++) {
        if (music_handle() != r[14]) {
            r[4] = r[14];
            polled_call(ctx, tm, f_0604BD7A, 0x06011B0E);
        }
        if (r[14] + 1 < kSoundSlots) branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06011B44(SH2Context& ctx) {
    core_entry(ctx, r_06011B44);
    if (demo_sound_muted()) {
        ctx.r[0] = 0xFFFFFFFF;
        return rts(ctx);
    }
    jump(ctx, f_0604C320);
}

void f_06011B64(SH2Context& ctx) {
    core_entry(ctx, r_06011B64);
    jump(ctx, f_0604BF34);
}

void f_06011B6A(SH2Context& ctx) {
    core_entry(ctx, r_06011B6A);
    ctx.r[4] = kSoundRequestTable;
    jump(ctx, f_0604B508);
}

} // namespace p_stv
