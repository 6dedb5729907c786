// The scripted descending emitter: it sinks by a fixed step plus the
// scene's drift and acts on the flags byte of its script entry (a spark, the
// aimed volleys, linked parts), carrying a companion record of the shot
// pool at its position; it ends at y 192.0 and leaves the companion marked
// in use. The spark it spawns shrinks over 8 drawn frames and ends on the
// 9th.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06050006{module, 0x06050006, f_06050006, 200};
Routine r_0605036A{module, 0x0605036A, f_0605036A, 100};

using namespace scene_objects;

namespace {

constexpr u32 kFlags = 19;
constexpr u32 kPartsFirst = 208, kPartsSlots = 48, kShotsFirst = 320, kShotsSlots = 64;

struct Emitter : SceneObject {
    using SceneObject::SceneObject;

    void volley(u32 table, u32 ret) {
        u32* r = ctx.r;
        r[4] = s + slot::kRecord;
        r[5] = table;
        r[6] = kShotsFirst;
        r[7] = kShotsSlots;
        scene_call(ctx, tm, f_0602EB30, ret);
    }
    // The spark's x is minus a random value below 128.0, so it lies between -128.0 and 0. Four
    // more arguments go on the stack, the last one first, which leaves 0x2000 on top; adding 16 to
    // r15 drops them again.
    void spark(u32 ret) {
        u32* r = ctx.r;
        const u32 x = 0 - (random(ret) & 0x007FFFFF);
        for (u32 v : {kPartsSlots, kPartsFirst, 0u, 0x2000u})
            push(ctx, v);
        r[4] = 0x0605036A;
        r[5] = x;
        r[6] = 0;
        r[7] = 0xFFF00000;
        scene_call(ctx, tm, f_0602EC96, ret + 0x1C);
        r[15] += 16;
    }
    void parts(u32 ret) {
        u32* r = ctx.r;
        push(ctx, kPartsSlots);
        r[4] = s;
        r[5] = kEmitterParts;
        r[6] = 0;
        r[7] = kPartsFirst;
        scene_call(ctx, tm, f_0602F07E, ret);
        r[15] += 4;
    }
    bool set_up();
    bool frame();
};

bool Emitter::set_up() {
    u32* r = ctx.r;
    st16(s + slot::kDrawFlags, 0x0080);
    st32(s + slot::kShapes, kEmitterFrames);
    st16(s + slot::kPattern, 1);
    st16(s + slot::kColour, 0);
    st16(s + slot::kScale2, 0x0100);
    st16(s + slot::kCounter, 0);
    start_script(kEmitterScript, 0x06050046);
    r[5] = 1;
    const u32 c = on_slot(f_0601562A, 0x06050050);
    // Without a companion the slot is given up at once. The false result also keeps frame() from
    // running, since that writes through kHeldRecord.
    if (c == 0) {
        st8(s + slot::kActive, 0);
        return false;
    }
    // The companion takes the emitter's draw flags, shapes and colour, but shows pattern 21 where
    // the emitter shows 1.
    st16(c + 6, ld16(s + slot::kDrawFlags));
    st32(c + 92, ld32(s + slot::kShapes));
    st16(c + 4, 21);
    st16(c + 8, ld16(s + slot::kColour));
    st16(c + 82, 0x0100);
    st8(s + slot::kPhase, 1);
    return true;
}

// False when the emitter has ended.
bool Emitter::frame() {
    u32* r = ctx.r;
    // 0x00012000 is 1.125, so without drift a fall from 0 to 192.0 takes 171 frames. The drift
    // words at +16 and +20 are the ones the drift leader's tail() writes.
    st32(s + slot::kY, ld32(s + slot::kY) + 0x00012000);
    st32(s + slot::kX, ld32(s + slot::kX) + whole(kSceneDrift + 16, 0x060500B0));
    st32(s + slot::kY, ld32(s + slot::kY) + whole(kSceneDrift + 20, 0x060500C0));
    if (i32(ld32(s + slot::kY)) >= 0x00C00000) {
        st8(s + slot::kActive, 0);
        return false;
    }
    step_animation(0x060500DC);
    // The byte is read after the script step, so a value the step leaves there acts in this frame.
    // Flags 1 and 3 clear it, or the spark or parts would be released again on the next frame.
    switch (i32(i8(ld8(s + kFlags)))) {
    case 1:
        spark(0x060500FE);
        st8(s + kFlags, 0);
        break;
    case 2:
        // Flag 2 fires both tables once and turns itself into 4, which goes on firing table B in
        // later frames until the byte changes.
        volley(kEmitterVolleyA, 0x06050142);
        st8(s + kFlags, 4);
        volley(kEmitterVolleyB, 0x06050156);
        break;
    case 3:
        parts(0x06050176);
        st8(s + kFlags, 0);
        break;
    case 4:
        volley(kEmitterVolleyB, 0x06050190);
        break;
    default:
        break;
    }
    r[4] = s + slot::kRecord;
    r[5] = 0x00100000;
    scene_call(ctx, tm, f_0600E778, 0x060501A8);
    // The position is copied after the move and before the tail call draws the companion, so the
    // two stay together within a frame.
    const u32 c = ld32(s + slot::kHeldRecord);
    st32(c + 36, ld32(s + slot::kX));
    st32(c + 40, ld32(s + slot::kY));
    st32(c + 44, ld32(s + slot::kZ));
    return true;
}

} // namespace

void f_06050006(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_06050006);
    u32* r = ctx.r;
    Emitter e{ctx, tm};
    const u32 s = e.s;
    bool draw_companion = false;
    switch (ld8(s + slot::kPhase)) {
    case 0:
        draw_companion = e.set_up() && e.frame();
        break;
    case 1:
        draw_companion = e.frame();
        break;
    default:
        break;
    }
    e.leave();
    if (!draw_companion) return rts(ctx);
    r[4] = ld32(s + slot::kHeldRecord);
    scene_tail(ctx, tm, f_0600E508);
}

void f_0605036A(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_0605036A);
    SceneObject o{ctx, tm};
    const u32 s = o.s;
    switch (o.phase()) {
    case 0:
        st16(s + slot::kDrawFlags, 0x0080);
        st32(s + slot::kShapes, kEmitterFrames);
        st16(s + slot::kPattern, 20);
        st16(s + slot::kColour, 0x0600);
        st16(s + slot::kScale2, 0x0100);
        st16(s + slot::kScale, 0x0100);
        st16(s + slot::kCounter, 8);
        o.sound(18, 0x060503A8);
        st8(s + slot::kPhase, 1);
        [[fallthrough]];
    case 1: {
        // The scale is the count times 32: 8 gives 0x0100, 7 gives 0xE0 and 1 gives 0x20. At 0 the
        // slot is freed instead of drawn. Phase 0 falls through to here, so the full-size frame is
        // drawn in the set-up call.
        const i32 left = i16(ld16(s + slot::kCounter));
        st16(s + slot::kScale2, u32(left * 32));
        st16(s + slot::kCounter, u32(left - 1));
        if (left > 0) return o.leave_and_draw(f_0600ECD4);
        st8(s + slot::kActive, 0);
        return o.leave_and_return();
    }
    default:
        return o.leave_and_return();
    }
}

} // namespace p_stv
