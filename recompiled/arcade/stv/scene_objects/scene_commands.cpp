// The routines the scene's text scripts call by address: a scene command
// posted for the director, and a numbered step of NBG0's picture layer
// (the linked picture, fixed colour-calculation effects, or picture n with
// its palette faded in). Both see only the low half-word of r4.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library_memory.h"

namespace p_stv {

// Gives the scripts two entry points that take a number in r4. f_06052396 stores it in
// kSceneCommand, which the director in scene_director.cpp reads and clears once per call, so a
// second number posted before that replaces the first. f_060523A2 hands its number to Step::run(),
// then zeroes NBG0's scroll and marks the VDP2 image dirty, whichever step was asked for.
Routine r_06052396{module, 0x06052396, f_06052396, 6};
Routine r_060523A2{module, 0x060523A2, f_060523A2, 175};

using namespace scene_objects;

void f_06052396(SH2Context& ctx) {
    scene_entry(ctx, r_06052396);
    // The mask undoes the sign extension in the upper half: 0x8000 is stored as 0x00008000 and so
    // matches the director's case.
    st32(kSceneCommand, exts16(ctx.r[4]) & 0xFFFF);
    rts(ctx);
}

namespace {

// NBG0 goes by two numbers: 4 in the ratio and priority masks, 1 in the BGON mask. They are not
// interchangeable.
constexpr u32 kNbg0Mask = 4, kNbg3Mask = 32, kBgonNbg0 = 1;
constexpr u32 kPalettes = 180, kPictures = 148;

struct Step {
    SH2Context& ctx;
    const Timing& tm;

    void ratio(u32 value, u32 ret) {
        ctx.r[4] = kNbg0Mask;
        ctx.r[5] = value;
        scene_call(ctx, tm, f_06059F2E, ret);
    }
    // NBG0's ratio from start to target, paced by frames.
    void fade(u32 frames, u32 start, u32 target, u32 ret) {
        u32* r = ctx.r;
        r[4] = kNbg0Mask;
        r[5] = 1;
        r[6] = frames;
        r[7] = start;
        // The target travels on the stack and is dropped by hand after the call.
        push(ctx, target);
        scene_call(ctx, tm, f_0605B30C, ret);
        r[15] += 4;
    }
    void palette(u32 p, u32 ret) {
        u32* r = ctx.r;
        r[4] = p;
        r[5] = 0x100;
        r[6] = 0x700;
        scene_call(ctx, tm, f_0604A2B8, ret);
    }
    void screens(SH2Fn fn, u32 ret) {
        ctx.r[4] = kBgonNbg0;
        scene_call(ctx, tm, fn, ret);
    }
    void priority(u32 mask, u32 value, u32 ret) {
        ctx.r[4] = mask;
        ctx.r[5] = value;
        scene_call(ctx, tm, f_0605B17C, ret);
    }
    void run(u32 n);
};

void Step::run(u32 n) {
    u32* r = ctx.r;
    switch (i32(i16(n))) {
    case 0: {
        r[4] = kPictureEntryDescription;
        r[5] = kPictureEntryRecord;
        r[6] = 0;
        r[7] = 0;
        const u32 e = scene_call(ctx, tm, f_06021D00, 0x060523D6);
        // A result of 0 skips the entry's fields and the palette, but the screen, priorities and
        // fade below are still set.
        if (e != 0) {
            st8(e + 190, 0);
            st8(e + 189, 0);
            st32(e + 32, 0);
            st16(e + 176, 0);
            palette(kPalettes, 0x060523F0);
        }
        screens(f_060407D0, 0x060523F8);
        priority(kNbg0Mask, 7, 0x06052402);
        priority(kNbg3Mask, 6, 0x0605240C);
        // As in the other steps that fade, the ratio is first set to the fade's own start value.
        ratio(31, 0x06052416);
        return fade(60, 31, 0, 0x06052428);
    }
    case 7:
        return ratio(33, 0x06052438);
    case 8:
        ratio(0, 0x06052442);
        return fade(60, 0, 27, 0x06052454);
    case 9:
        ratio(0, 0x0605245E);
        return fade(1, 0, 31, 0x06052470);
    case 10:
        ratio(31, 0x0605247A);
        return fade(1, 31, 0, 0x0605248C);
    case 11:
        st8(kRegisterChanges, ld8(kRegisterChanges) | 0x80);
        // Clears bit 0 and keeps the other 15, so the rest of the image stands.
        st16(kColourCalculationImage, ld16(kColourCalculationImage) & 0xFFFE);
        return screens(f_060407E4, 0x060524AA);
    default:
        // Picture 3 is item 151 with palette 183. Any number without a case of its own lands here,
        // negative ones too.
        r[4] = n + kPictures;
        scene_call(ctx, tm, f_06011266, 0x060524B6);
        palette(n + kPalettes, 0x060524C0);
        ratio(27, 0x060524CA);
        return fade(60, 27, 0, 0x060524DC);
    }
}

} // namespace

void f_060523A2(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_060523A2);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    const u32 n = exts16(r[4]);
    r[14] = n;
    // A nonzero kLanguageWord skips the step; the scroll reset below still happens.
    if (ld32(kLanguageWord) == 0) Step{ctx, tm}.run(n);
    st32(kScrollBlock, 0);
    st32(kScrollBlock + 4, 0);
    st16(vdp2::kVdp2Dirty, 1);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
