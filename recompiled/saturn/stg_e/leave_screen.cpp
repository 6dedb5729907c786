// The menu screen's two exits, to play and to mode 2: held off for the first
// 20 frames after the set-up, then the sound, the fade of the whole picture
// on colour offset A, the disc and VRAM put back as the main program keeps
// them, the ranking block saved and the next mode set. Only the exit to play
// hands over the ship and the stage.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/end_of_play.h"
#include "recompiled/saturn/mnk/main_loop/save_write.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_e/stg_e.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e {

Routine r_060E7B54{module, 0x060E7B54, f_060E7B54, 58};
Routine r_060E7BC8{module, 0x060E7BC8, f_060E7BC8, 52};

namespace {

constexpr u32 kQuietFrames = 20;
constexpr u32 kStage = 0x06090114;
constexpr u32 kModeByte = 0x0608FFB8;
constexpr u32 kPlaySound = 0x8001;
constexpr u32 kBackSound = 0x8031;
constexpr u32 kPlayMode = 7;
constexpr u32 kBackMode = 2;
constexpr u32 kOffsetA = 0;
constexpr u32 kEveryScreen = 0xFF3F;
constexpr u32 kFadeFrames = 8;
constexpr u32 kResidentFile = 0x060696F0;
constexpr u32 kResidentVram = 0x25E74000;

// Where one exit's blocks and calls stand.
struct Layout {
    u32 sound;
    u32 clear, fade, top, resident, save, mode;
    u32 epilogue;
};
constexpr Layout kToPlay{0x0E, 0x14, 0x24, 0x34, 0x3A, 0x5C, 0x62, 0x6C};
constexpr Layout kToModeTwo{0x0E, 0x22, 0x32, 0x42, 0x48, 0x50, 0x56, 0x60};

// Returns false when the screen is still within its quiet frames.
bool open_exit(const OverlayCode& c, const Layout& at) {
    SH2Context& ctx = c.ctx;
    c.run(0x00, 0x0C, 12);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    ctx.r[3] = ld32(p_mnk::kSecondPassCounter);
    ctx.r[2] = kQuietFrames;
    if (ctx.r[3] > ctx.r[2]) return true;
    c.run(at.epilogue, at.epilogue + 6, 7);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
    return false;
}

void sound(const OverlayCode& c, const Layout& at, u32 code) {
    c.run(at.sound, at.sound + 4, 4);
    c.call(p_mnk::f_060120EC, at.sound + 2, code);
}

void category(const OverlayCode& c, u32 at, u32 jsr, u32 units) {
    SH2Context& ctx = c.ctx;
    c.run(at, jsr + 2, units);
    ctx.r[0] = lds8(kCategoryChoice);
    st32(kRecordIndex, ctx.r[0]);
    c.call(p_mnk::f_06006EAA, jsr);
}

void fade_out_and_restore(const OverlayCode& c, const Layout& at) {
    SH2Context& ctx = c.ctx;
    c.run(at.clear, at.clear + 0x0E, 11);
    st32(ctx.r[15], 0);
    c.call(p_mnk::f_06060E0C, at.clear + 0x0C, kOffsetA, kEveryScreen, 0, 0);
    c.run(at.fade, at.fade + 0x0E, 11);
    st32(ctx.r[15], p_mnk::kColourOffsetDark);
    c.call(p_mnk::f_06060CB8, at.fade + 0x0C, kOffsetA, 1, kFadeFrames, p_mnk::kNormalColour);
    c.run(at.top, at.top + 4, 4);
    c.call(p_mnk::f_060121E6, at.top + 2);
    c.run(at.resident, at.resident + 6, 5);
    c.call(p_mnk::f_060121FC, at.resident + 4, kResidentFile, kResidentVram);
}

void save_and_set_mode(const OverlayCode& c, const Layout& at, u32 mode) {
    SH2Context& ctx = c.ctx;
    c.run(at.save, at.save + 4, 4);
    c.call(p_mnk::f_06005B9E, at.save + 2);
    c.run(at.mode, at.epilogue + 6, 16);
    ctx.r[2] = kModeByte;
    ctx.r[3] = mode;
    st8(kModeByte, ctx.r[3]);
    ctx.r[0] = 0;
    st8(p_mnk::kSubModeByte, ctx.r[0]);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace

void f_060E7B54(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7B54);
    if (!open_exit(c, kToPlay)) return;
    sound(c, kToPlay, kPlaySound);
    fade_out_and_restore(c, kToPlay);
    c.run(0x42, 0x4C, 14);
    ctx.r[2] = kShipChoice;
    ctx.r[3] = lds8(kShipChoice);
    st8(kShipByte1, ctx.r[3]);
    ctx.r[0] = lds8(kStageChoice);
    st32(kStage, ctx.r[0]);
    category(c, 0x4E, 0x58, 12);
    save_and_set_mode(c, kToPlay, kPlayMode);
}

void f_060E7BC8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7BC8);
    if (!open_exit(c, kToModeTwo)) return;
    sound(c, kToModeTwo, kBackSound);
    category(c, 0x14, 0x1E, 12);
    fade_out_and_restore(c, kToModeTwo);
    save_and_set_mode(c, kToModeTwo, kBackMode);
}

} // namespace p_stg_e
