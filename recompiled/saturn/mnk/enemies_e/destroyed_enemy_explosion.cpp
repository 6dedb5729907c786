// The explosion a destroyed stage enemy turns into: one of two sounds at
// once and a second sound on the next frame, each placed by the object's
// bearing from the camera, a one-shot script drawn in perspective, and at
// the script's end the slot goes on as the after-effect on the current
// level, its script words set for that handler, instead of being freed.
#include "recompiled/saturn/mnk/enemies_e/kind_steps.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0604DA10{module, 0x0604DA10, f_0604DA10, 150};

namespace {
using namespace kind_steps;
using namespace kind_slot;
constexpr int kSaved = 14;
constexpr u32 kColourWord = 0x1EB0;
constexpr u32 kFirstSound = 32;
constexpr u32 kSecondSound = 70;

void start(Walk& w) {
    const u32 s = w.slot();
    w.run(12);
    st8(s + kHitBytes, 0);
    st8(s + kHitBytes + 1, 0);
    st16(s + kDrawMode, 0x80);
    st32(s + kPatternTable, kCommonPatternTable);
    st16(s + kPattern, 1);
    st16(s + kColour, kColourWord);
    st8(s + slot::kPhase, 2);
    w.call(f_0601617C, s + kSprite, kExplosionScript);
    const u32 r = w.call(f_0605B91E);
    w.run(4);
    sound_of(w, kFirstSound + ((r & 8) != 0 ? 1 : 0), s);
    w.run(3);
    st16(s + kParam1, 1);
    leave(w, kSaved);
}

void running(Walk& w) {
    const u32 s = w.slot();
    w.at = 0x90;
    w.run(3);
    if (lds16(s + kParam1) != 0) {
        w.run(2);
        st16(s + kParam1, 0);
        sound_of(w, kSecondSound, s);
    }
    w.at = 0xC0;
    const u32 step = w.call(f_0601612A, s + kSprite);
    w.run(2);
    if (i32(step) >= 0) return tail(w, kSaved, f_0600E6E6, s + kSprite);
    w.run(12);
    st16(s + kScriptWord, 0x200);
    st16(s + kScriptCount, 0);
    st16(s + kFlags, 0xFF);
    st32(s + kZ, ld32(ld32(p_mnk::kShadowPlane2) + kind_data::kEntryLevel));
    w.run(3);
    w.c.ctx.r[4] = kind_callee::kAfterEffect;
    w.c.ctx.r[5] = s;
    close_frame(w.c.ctx, kSaved);
    jump(w.c.ctx, f_06007EC8);
}
} // namespace

void f_0604DA10(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604DA10);
    Walk w{c, 0};
    w.run(6);
    open_frame(ctx, kSaved);
    const u32 phase = ld8(ctx.r[14] + slot::kPhase);
    w.run(4);
    if (phase <= 1) return start(w);
    if (phase == 2) return running(w);
    w.at = 2 * r_0604DA10.size - 10;
    leave(w, kSaved);
}

} // namespace p_mnk
