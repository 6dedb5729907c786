// The departing sprite of scene command 0x400: it drifts right for 60
// frames, then spawns its parts with sound 0x8052 and recedes, z towards
// -2048.0, x first to 0 and then to 1408.0, y towards -2048.0, until the
// scene flag 0x0001 frees its slot. Every approach steps by the distance
// shifted right, so it stalls short of a target it approaches from below.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Runs one scene object as a state machine on its slot's phase byte, one step per call. Set-up
// runs straight on into the first drift step; drift and the first recession each count 60 steps
// before moving the phase on, and the last phase lasts until a scene flag ends it. Phases 0 to 2
// are always drawn, the last one until it ends. The part lists are fetched into the stack frame on
// every call, though only the end of the drift uses them.
Routine r_0605268C{module, 0x0605268C, f_0605268C, 428};

using namespace scene_objects;

namespace {

// One scratch long lies below the 108 list bytes, which hold three variants of 36 bytes each.
constexpr u32 kFrame = 112, kListBytes = 108;
constexpr u32 kDeep = 0xF8000000;  // -2048.0
constexpr u32 kFarX = 0x05800000; // 1408.0

struct Departing {
    SH2Context& ctx;
    const Timing& tm;
    u32 s, frame;

    // Sets only r4, so a caller can load r5 beforehand.
    void on_record(SH2Fn fn, u32 ret) {
        ctx.r[4] = s + slot::kRecord;
        scene_call(ctx, tm, fn, ret);
    }
    // The long at field towards target by |step|.
    void approach_by(u32 field, u32 target, u32 step, u32 ret) {
        u32* r = ctx.r;
        r[4] = s + field;
        r[5] = target;
        // The step is passed as a size without sign; the direction has to come from the target.
        r[6] = i32(step) < 0 ? 0 - step : step;
        scene_call(ctx, tm, f_060415EC, ret);
    }
    void approach(u32 field, u32 target, int shift, u32 ret) {
        // The signed shift rounds down. From z = 0 towards -2048.0 with shift 4 the step is 128.0,
        // and a remaining distance of -1 still steps by 1, while +15 gives 0.
        approach_by(field, target, u32(i32(target - ld32(s + field)) >> shift), ret);
    }
    void set_up();
    void drift();
    void first_recession();
    bool second_recession();
};

void Departing::set_up() {
    u32* r = ctx.r;
    st16(s + slot::kDrawFlags, 0x0080);
    st16(s + slot::kPattern, 1);
    st8(s + slot::kSize, 30);
    st16(s + slot::kColour, 0x0500);
    const u32 v = ld32(kSceneVariant);
    // For other variants the shape pointer is left as it was and the call is skipped.
    if (v < 3) {
        st32(s + slot::kShapes, kDepartingShapes + 0x64 * v);
        r[4] = s;
        r[5] = 69 + v;
        r[6] = 16 + v;
        scene_call(ctx, tm, f_0604A170, 0x060526F6);
    }
    st8(s + slot::kCleared, 0);
    st8(s + slot::kCleared + 1, 0);
    // Positions and speeds are 16.16 fixed point: x starts at -100.0, y at 30.0, and 0.75 a frame
    // makes 45 units over 60 frames.
    st32(s + slot::kX, 0xFF9C0000);
    st32(s + slot::kY, 0x001E0000);
    st32(s + slot::kZ, 0);
    st32(s + slot::kVx, 0x0000C000);
    st32(s + slot::kVy, 0x0000028F);
    st32(s + slot::kVz, 0);
    on_record(f_0600BEF8, 0x06052726);
    r[5] = kDepartingScriptDrift;
    on_record(f_060141CC, 0x06052730);
    st16(s + slot::kCounter, 60);
    st16(s + slot::kWord112, 0);
    st8(s + slot::kPhase, 1);
}

void Departing::drift() {
    u32* r = ctx.r;
    // Counted down before the test, so the set-up call already uses up the first of the 60.
    st16(s + slot::kCounter, ld16(s + slot::kCounter) - 1);
    if (ld16(s + slot::kCounter) != 0) {
        on_record(f_0601417A, 0x06052756);
    } else {
        r[5] = kDepartingScriptRecede;
        on_record(f_060141CC, 0x06052764);
        st16(s + slot::kPattern, 8);
        st16(s + slot::kCounter, 60);
        // Variants 0, 1 and 2 give 0, 36 and 72, each the start of one list in the frame copy.
        const u32 offset = exts8(lds8(kSceneVariantByte) * 36);
        // Fifth argument, on the stack. It is dropped only after the sound call, and the list
        // address is taken from the fixed frame base, so the push does not shift it.
        push(ctx, 64);
        r[4] = s;
        r[5] = frame + 4 + offset;
        r[6] = 0;
        r[7] = 320;
        scene_call(ctx, tm, f_0602EFC0, 0x06052790);
        r[4] = 0x8052;
        scene_call(ctx, tm, f_06011B44, 0x06052798);
        r[15] += 4;
        st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
    }
    r[4] = s;
    scene_call(ctx, tm, f_06014412, 0x060527A6);
}

void Departing::first_recession() {
    st16(s + slot::kCounter, ld16(s + slot::kCounter) - 1);
    if (ld16(s + slot::kCounter) != 0)
        approach(slot::kZ, kDeep, 4, 0x060527D4);
    else
        st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
    // Here x itself is shifted, not the distance to 0: -100.0 gives a step of 3.125, and a
    // negative x never gives a zero step.
    approach_by(slot::kX, 0, u32(i32(ld32(s + slot::kX)) >> 5), 0x060527F0);
    approach(slot::kY, kDeep, 8, 0x0605280C);
}

// False when the object has ended.
bool Departing::second_recession() {
    ctx.r[4] = s + slot::kRecord;
    // Once set, the word stays 1 for the rest of this phase, which speeds up the move in y.
    if (i32(scene_call(ctx, tm, f_0601417A, 0x06052820)) < 0) st16(s + slot::kWord112, 1);
    approach(slot::kZ, kDeep, 5, 0x0605283E);
    st32(frame, kFarX);
    approach(slot::kX, kFarX, 7, 0x0605285C);
    const bool flagged = ld16(s + slot::kWord112) != 0;
    // A smaller shift means a larger step: with 2048.0 to go, 12 gives 0.5 a frame, 8 gives 8.0
    // and 7 gives 16.0.
    const int shift = !flagged ? 12 : (ld32(kSceneFlags) & scene_flag::kNbg1Eases) ? 7 : 8;
    approach(slot::kY, kDeep, shift, 0x06052894);
    if (ld32(kSceneFlags) & scene_flag::kFadeDone) {
        st8(s + slot::kActive, 0);
        return false;
    }
    return true;
}

} // namespace

void f_0605268C(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_0605268C);
    u32* r = ctx.r;
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    const u32 s = r[4];
    r[14] = s;
    Departing d{ctx, tm, s, r[15]};
    // Must come before the switch, since drift passes on an address inside this area.
    r[0] = kListBytes;
    r[1] = d.frame + 4;
    r[2] = kDepartingPartLists;
    scene_call(ctx, tm, f_060533DC, 0x060526AE);
    bool draw = true;
    switch (ld8(s + slot::kPhase)) {
    case 0:
        d.set_up();
        d.drift();
        break;
    case 1:
        d.drift();
        break;
    case 2:
        d.first_recession();
        break;
    case 3:
        draw = d.second_recession();
        break;
    default:
        draw = false;
        break;
    }
    if (draw) {
        r[4] = s;
        scene_call(ctx, tm, f_0604A254, 0x060528AE);
        r[4] = s + slot::kRecord;
        scene_call(ctx, tm, f_0600DBAE, 0x060528B6);
    }
    r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

} // namespace p_stv
