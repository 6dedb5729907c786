// The director of the scene of mode 5: the pending command (fades of colour
// offset set B, the background pictures, the scene flags, the scene's
// objects), then every frame the layers' motion by the flags. The command is
// cleared after the dispatch, so one posted while a command runs is lost.
// The picture stages' steps of 0.8 and 0.53 are products of software
// doubles made at run time, each converted to an integer at once.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library_memory.h"

namespace p_stv {

// Each call runs one command and then one step of motion. Commands load pictures, spawn objects
// and set bits in kSceneFlags; frame() reads those bits straight afterwards, so a new flag already
// acts in the call that set it. kSceneVariant, 0 to 2, picks the blocks, NBG0's start and its
// direction, and these have to agree with each other. The motion step also leaves the drift pair
// at kDriftX, which the particles of particle_field.cpp add to their positions.
Routine r_06051C14{module, 0x06051C14, f_06051C14, 961};

namespace {

using namespace scene_objects;

constexpr u32 kTextScriptObject = 0x06033B10;

// The scroll fields of the register image: NBG0 x and y, NBG1 x and y
// (16.16 longs), NBG2 x and y (words).
constexpr u32 kNbg0Y = kScrollBlock + 4;
constexpr u32 kNbg1X = kScrollBlock + 16, kNbg1Y = kScrollBlock + 20;
constexpr u32 kNbg2X = kScrollBlock + 32, kNbg2Y = kScrollBlock + 34;

constexpr u32 kDarkest = 0xFFFFFF01; // -255 on a channel
// The whole parts of the steps times 65536, negated: 0.8 gives 52428, or 0xCCCC, hence 0xFFFF3334;
// 0.53 gives 34734, or 0x87AE, hence 0xFFFF7852.
constexpr u32 kScrollA = 0xFFFF3334, kScrollB = 0xFFFF7852; // -A and -B

// Colour-offset masks and BGON masks.
constexpr u32 kAllScreens = 0x11F, kNbg1Screens = 0x108, kPictureScreens = 0x114;
// kBgonPicture joins bits 0 and 2, NBG0 and NBG2: the two layers whose scroll a picture command
// sets.
constexpr u32 kBgonNbg1 = 2, kBgonPicture = 5;

// Keeps no state between calls: whatever must last is in emulated memory, and the ret arguments
// are the addresses handed on with each call.
struct Director {
    SH2Context& ctx;
    const Timing& tm;

    u32 flags() const { return ld32(kSceneFlags); }
    void set_flags(u32 v) { st32(kSceneFlags, v); }
    u32 variant() const { return ld32(kSceneVariant); }

    u32 call_r4(SH2Fn fn, u32 r4, u32 ret) {
        ctx.r[4] = r4;
        return scene_call(ctx, tm, fn, ret);
    }
    void block_copy(u32 item, u32 bytes, u32 ret) {
        ctx.r[4] = item;
        ctx.r[5] = bytes;
        scene_call(ctx, tm, f_0604A2DE, ret);
    }
    u32 spawn(SH2Fn spawner, u32 handler, u32 first, u32 count, u32 ret) {
        ctx.r[4] = handler;
        ctx.r[5] = first;
        ctx.r[6] = count;
        return scene_call(ctx, tm, spawner, ret);
    }

    // Offsets off, the level set at once on the mask's screens, then a fade
    // of set B between the two triples over `frames`.
    void offsets(u32 mask, u32 level, u32 frames, u32 start, u32 target, u32 ret) {
        u32* r = ctx.r;
        call_r4(f_0604A348, kAllScreens, ret);
        r[4] = 1;
        r[5] = mask;
        r[6] = level;
        r[7] = level;
        // The level stays on the stack beneath the target during the second call, and the one += 8
        // at the end drops both. The balance matters because command 0x200 keeps its countdown at
        // r[15].
        push(ctx, level);
        scene_call(ctx, tm, f_0605D668, ret + 0x10);
        r[4] = 1;
        r[5] = 1;
        r[6] = frames;
        r[7] = start;
        push(ctx, target);
        scene_call(ctx, tm, f_0605D514, ret + 0x1E);
        r[15] += 8;
    }
    // The level of -255 blacks the screens out at once, so they are dark before the fade up to
    // zero offsets begins.
    void fade_in(u32 mask, u32 frames, u32 ret) { offsets(mask, kDarkest, frames, kOffsetsBlack, kOffsetsZero, ret); }
    void fade_out(u32 mask, u32 frames, u32 ret) { offsets(mask, 0, frames, kOffsetsZero, kOffsetsBlack, ret); }
    void show_picture(u32 bits, u32 ret) {
        // The bits are ORed in, so a stage can only step up, from 0x200 to 0x210 to 0x230. Asking
        // for 0x210 while 0x230 is set leaves 0x230; command 0x400 clears all three bits.
        set_flags(flags() | bits);
        // The fade is set up before the two layers are switched on, so they come up dark.
        fade_in(kPictureScreens, 15, ret);
        call_r4(f_060407D0, kBgonPicture, ret + 0x24);
        st16(kNbg2X, 0);
        st16(kNbg2Y, 0);
    }
    void nbg0_at(u32 x, u32 y) {
        st32(kScrollBlock, x);
        st32(kNbg0Y, y);
    }

    // One picture of command 0x210 or 0x230 for the variant: a block, its
    // item and NBG0's start.
    struct Picture {
        // x and y are 16.16: 0x00A00000 is 160.0 and 0x00700000 is 112.0. Each start suits the
        // motion in frame(): an axis that will count down begins at one of these, one that will
        // count up begins at 0.
        u32 block, item, x, y;
    };
    void picture(u32 set, const Picture (&by_variant)[3], u32 bits, u32 ret) {
        call_r4(f_0600DB6A, set, ret);
        const u32 v = variant();
        // A variant of 3 or more loads nothing and leaves NBG0's scroll alone, yet the stage bits
        // and the fade below still go through.
        if (v < 3) {
            const Picture& p = by_variant[v];
            block_copy(p.block, 0x800, ret + 0x0C);
            call_r4(f_06011266, p.item, ret + 0x14);
            nbg0_at(p.x, p.y);
        }
        show_picture(bits, ret + 0x20);
    }

    void command(u32 c);
    void frame();
    u32 product(u32 high, u32 low, u32 ret);
};

void Director::command(u32 c) {
    u32* r = ctx.r;
    switch (c) {
    case 0x100:
        fade_in(8, 90, 0x06051CCA);
        call_r4(f_060407D0, kBgonNbg1, 0x06051CF2);
        st32(kNbg1X, 0);
        st32(kNbg1Y, 0x00400000);
        set_flags(flags() | scene_flag::kSpriteLive);
        spawn(f_06005D8C, 0x06052500, 0, 7, 0x06051D08);
        return;
    case 0x200: {
        // The countdown lives in the frame's local long.
        st32(r[15], 77);
        // Makes 77 spawn calls. The count is tested at the bottom, so the poll runs 76 times, once
        // for each repeat.
        for (;;) {
            spawn(f_06005D8C, 0x060529E4, 256, 128, 0x06051D1E);
            const u32 left = ld32(r[15]) - 1;
            st32(r[15], left);
            if (left == 0) break;
            branch_poll(ctx, tm);
        }
        // Ends the slow NBG1 motion that command 0x100 started.
        set_flags(flags() & ~scene_flag::kSpriteLive);
        r[4] = kLayerEntryDescription;
        r[5] = kLayerEntryRecord;
        r[6] = 0;
        r[7] = 1;
        const u32 e = scene_call(ctx, tm, f_06021D00, 0x06051D42);
        if (e != 0) {
            st8(e + 190, 0);
            st8(e + 189, 0);
            st32(e + 32, 0);
            st16(e + 176, 0);
            block_copy(127, 0x1000, 0x06051D5C);
        }
        const u32 v = variant();
        const u32 blocks[3] = {0x83, 0x8D, 0x8F};
        if (v < 3) {
            block_copy(blocks[v], 0x800, 0x06051D70);
            nbg0_at(0, v == 2 ? 0x00700000 : 0);
        }
        return show_picture(0x200, 0x06051D80);
    }
    case 0x210:
        return picture(37, {{0x85, 0x84, 0, 0}, {0x89, 0x88, 0x00A00000, 0x00700000}, {0x93, 0x92, 0, 0x00700000}},
                       0x210, 0x06051DC0);
    case 0x230:
        return picture(38, {{0x87, 0x86, 0, 0x00700000}, {0x8B, 0x8A, 0, 0}, {0x91, 0x90, 0x00A00000, 0}}, 0x230,
                       0x06051E30);
    case 0x400:
        // The mask is the complement of 0x230 and ends the picture stage; the field's particles
        // test that stage and clear themselves.
        set_flags(flags() & 0xFFFFFDCF);
        call_r4(f_0600DB6A, 36, 0x06051EA2);
        call_r4(f_060407E4, kBgonPicture, 0x06051EAA);
        fade_in(kNbg1Screens, 15, 0x06051EB2);
        call_r4(f_060407D0, kBgonNbg1, 0x06051EDA);
        st32(kNbg1X, 0);
        st32(kNbg1Y, 0x01000000);
        spawn(f_06005D8C, 0x0605268C, 0, 7, 0x06051EF0);
        return;
    case 0x410:
        set_flags(flags() | scene_flag::kNbg1Motion);
        return;
    case 0x800: {
        set_flags(flags() | scene_flag::kNbg1Eases);
        const u32 s = spawn(f_06005CD8, kTextScriptObject, 7, 7, 0x06051F10);
        // The easing flag set above stays on even when no object was obtained.
        if (s == 0) return;
        // Word 112 has to be in place before the routine at s + 4 is called below, which gives the
        // object a first step within this command.
        st16(s + 112, variant() + 1);
        r[4] = s;
        scene_via(ctx, tm, ld32(s + 4), 0x06051F22);
        return;
    }
    case 0x1000:
        return fade_out(kNbg1Screens, 60, 0x06051F2C);
    case 0x2000:
        return fade_out(kPictureScreens, 15, 0x06051F5C);
    case 0x4000:
        set_flags(flags() | scene_flag::kFadePhase);
        fade_out(kNbg1Screens, 510, 0x06051F8C);
        // frame() follows in the same call and already raises this to 1.
        st32(kFadePhaseCounter, 0);
        return;
    case 0x8000:
        st8(kSubModeByte, 3);
        return;
    default:
        return;
    }
}

u32 Director::product(u32 high, u32 low, u32 ret) {
    return times_65536(ctx, tm, high, low, ret);
}

void Director::frame() {
    u32* r = ctx.r;
    st32(kSceneCommand, 0);
    // 0xFFFFEEDA is about -0.067 per frame.
    if (flags() & scene_flag::kSpriteLive) st32(kNbg1Y, ld32(kNbg1Y) + 0xFFFFEEDA);
    if (flags() & scene_flag::kNbg1Motion) {
        if (flags() & scene_flag::kNbg1Eases) {
            // The step is a 64th of the distance to 0, passed as a magnitude: 1.0 at y 64.0, 0.5
            // at y 32.0, so the layer slows down as it nears 0.
            const u32 k = u32(i32(ld32(kNbg1Y)) >> 6);
            r[4] = kNbg1Y;
            r[5] = 0;
            r[6] = i32(k) < 0 ? 0 - k : k;
            scene_call(ctx, tm, f_060415EC, 0x06052042);
        } else {
            // About -2.84 per frame; from the 256.0 set by command 0x400 that is some 90 frames
            // down to 0.
            st32(kNbg1Y, ld32(kNbg1Y) + 0xFFFD28F6);
        }
    }
    if (flags() & scene_flag::kFadePhase) {
        // The test comes before the increment: the counter is 0 in the command's own call and 511
        // in the 512th, which is when NBG1's routine is called. That is just after the 510 frames
        // given to the fade.
        if (i32(ld32(kFadePhaseCounter)) > 510) {
            set_flags((flags() & ~scene_flag::kFadePhase) | scene_flag::kFadeDone);
            call_r4(f_060407E4, kBgonNbg1, 0x06052074);
        }
        st32(kFadePhaseCounter, ld32(kFadePhaseCounter) + 1);
    }

    // The picture stage's motion: NBG0's steps and the drift pair.
    constexpr u32 k08High = 0x3FE99999, k08Low = 0x9999999A, k053High = 0x3FE0F5C2, k053Low = 0x8F5C28F6;
    // Each use makes the library calls anew, so a product is formed inside the branch that needs
    // it and not ahead of the choice.
    auto a = [&](u32 ret) { return product(k08High, k08Low, ret); };
    auto b = [&](u32 ret) { return product(k053High, k053Low, ret); };
    auto zero = [&](u32 ret) { return product(0, 0, ret); };
    // x and y say whether an axis is written at all; a false one leaves its scroll long untouched.
    // The drift is held apart from the step because the two can differ: in stage 0x200, variant 0,
    // the steps are positive and the drifts negative.
    struct Motion {
        bool x, y;
        u32 dx, dy, drift_x, drift_y;
    };
    const u32 stage = flags() & scene_flag::kPictureStage, v = variant();
    Motion m{false, false, 0, 0, 0, 0};
    bool moves = v < 3;
    if (stage == 0x200 && v == 0) {
        const u32 pa = a(0x060520A4), pb = b(0x060520C8);
        m = {true, true, pa, pb, kScrollA, kScrollB};
    } else if (stage == 0x200 && v == 1) {
        const u32 pb = b(0x06052110), pz = zero(0x06052134);
        m = {false, true, 0, pb, pz, pb};
    } else if (stage == 0x200 && v == 2) {
        const u32 pa = a(0x06052170);
        m = {true, true, pa, kScrollB, pa, kScrollB};
    } else if (stage == 0x210 && v == 0) {
        const u32 pa = a(0x060521B8);
        m = {true, false, pa, 0, pa, 0};
    } else if (stage == 0x210 && v == 1) {
        m = {true, true, kScrollA, kScrollB, kScrollA, kScrollB};
    } else if (stage == 0x210 && v == 2) {
        const u32 pz = zero(0x06052210);
        m = {false, true, 0, kScrollB, pz, kScrollB};
    } else if (stage == 0x230 && v == 0) {
        const u32 pz = zero(0x06052258);
        m = {false, true, 0, kScrollB, pz, kScrollB};
    } else if (stage == 0x230 && v == 1) {
        const u32 pa = a(0x0605229C);
        m = {true, false, pa, 0, pa, 0};
    } else if (stage == 0x230 && v == 2) {
        m = {true, false, kScrollA, 0, kScrollA, 0};
    } else {
        // With no picture stage, or a variant above 2, the scroll stays put and the drift pair
        // keeps its last values.
        moves = false;
    }
    if (moves) {
        if (m.x) st32(kScrollBlock, ld32(kScrollBlock) + m.dx);
        if (m.y) st32(kNbg0Y, ld32(kNbg0Y) + m.dy);
        st32(kDriftX, m.drift_x);
        st32(kDriftX + 4, m.drift_y);
    }
    st16(vdp2::kVdp2Dirty, 1);
}

} // namespace

// Multiplies the double high:low by 65536.0, whose high word is 0x40F00000, and converts the
// result to an integer, turning a fraction into 16.16. The low words are pushed first so that each
// high word lies at the lower address. The 8 reserved bytes receive the product for the
// conversion. Nothing here restores r[15]: the callers depend on the two library routines taking
// their arguments off the stack.
u32 scene_objects::times_65536(SH2Context& ctx, const Timing& tm, u32 high, u32 low, u32 ret) {
    u32* r = ctx.r;
    r[15] -= 8;
    const u32 reserved = r[15];
    push(ctx, low);
    push(ctx, high);
    push(ctx, 0);
    push(ctx, 0x40F00000);
    push(ctx, reserved);
    scene_call(ctx, tm, f_06053CEC, ret);
    return scene_call(ctx, tm, f_06053B68, ret + 6);
}

void f_06051C14(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_06051C14);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    // Reserves the long that command 0x200 uses as its countdown; it has to be at the top of the
    // stack when command() starts, and is released before the saved registers are popped.
    r[15] -= 4;
    Director d{ctx, tm};
    d.command(ld32(kSceneCommand));
    d.frame();
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
