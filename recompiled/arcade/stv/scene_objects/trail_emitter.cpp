// The drifting trail emitter: it stands still for 150 frames, then moves
// with the scene's drift and leaves a batch of linked parts every 8th frame,
// the last part of each batch at a random offset with random spawn words.
// At x 304.0 it flashes the screens through a colour-offset fade, hides, and
// 11 frames later fades back and frees its slot.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_060501D2{module, 0x060501D2, f_060501D2, 200};

using namespace scene_objects;

namespace {

constexpr u32 kPartsFirst = 208, kPartsSlots = 48;

struct Trail : SceneObject {
    using SceneObject::SceneObject;

    void fade(u32 frames, u32 from, u32 to, u32 ret) {
        u32* r = ctx.r;
        r[4] = 0;
        r[5] = 1;
        r[6] = frames;
        r[7] = from;
        push(ctx, to);
        scene_call(ctx, tm, f_0605D514, ret);
        r[15] += 4;
    }
    void batch();
    bool drift();
};

void Trail::batch() {
    u32* r = ctx.r;
    push(ctx, kPartsSlots);
    r[4] = s;
    r[5] = kEmitterParts;
    r[6] = 0;
    r[7] = kPartsFirst;
    const u32 part = scene_call(ctx, tm, f_0602F07E, 0x060502C6);
    r[15] += 4;
    if (part == 0) return;
    st32(part + slot::kOffsetX, (random(0x060502D4) & 0x007FFFFF) + 0xFFE00000);
    st32(part + slot::kOffsetY, (random(0x060502E6) & 0x007FFFFF) + 0xFFC00000);
    st32(part + slot::kDistance, ld32(s + slot::kZ));
    const u32 word = (random(0x060502FC) & 0x01FF) + 256;
    st16(part + slot::kWord112, word);
    st16(part + slot::kWord114, word);
}

// False once the end line is reached.
bool Trail::drift() {
    st32(s + slot::kX, ld32(s + slot::kX) + whole(kSceneDrift + 16, 0x0605025E));
    st32(s + slot::kY, ld32(s + slot::kY) + whole(kSceneDrift + 20, 0x0605026E));
    if (i32(ld32(s + slot::kX)) >= 0x01300000) {
        fade(8, kOffsetsZero, kTrailFlash, 0x06050290);
        st16(s + slot::kCounter, 0);
        st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
        return false;
    }
    st16(s + slot::kCounter, ld16(s + slot::kCounter) + 1);
    if ((ld16(s + slot::kCounter) & 7) == 0) batch();
    return true;
}

} // namespace

void f_060501D2(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_060501D2);
    Trail t{ctx, tm};
    const u32 s = t.s;
    bool draw = true;
    switch (ld8(s + slot::kPhase)) {
    case 0:
        st16(s + slot::kDrawFlags, 0x00A0);
        st32(s + slot::kShapes, kTrailFrames);
        st16(s + slot::kPattern, 1);
        st16(s + slot::kColour, 0x0300);
        st16(s + slot::kScale2, 0x0100);
        st16(s + slot::kCounter, 150);
        st8(s + slot::kPhase, 1);
        [[fallthrough]];
    case 1:
        st16(s + slot::kCounter, ld16(s + slot::kCounter) - 1);
        if (i16(ld16(s + slot::kCounter)) <= 0) st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
        break;
    case 2:
        t.drift();
        break;
    case 3:
        st16(s + slot::kCounter, ld16(s + slot::kCounter) + 1);
        if (i16(ld16(s + slot::kCounter)) > 10) {
            t.fade(32, kTrailFlash, kOffsetsZero, 0x06050340);
            st8(s + slot::kActive, 0);
        }
        draw = false;
        break;
    default:
        draw = false;
        break;
    }
    if (!draw) return t.leave_and_return();
    t.leave_and_draw(f_0600DBAE);
}

} // namespace p_stv
