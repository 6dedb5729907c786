// The mother object: it stands and then follows its movement script, and
// releases a child every 20 frames meanwhile; it draws back in depth while
// its first script runs ten loops, comes forward while its second script's
// flags change its speed, and departs for good after sound 0x8039. It is
// drawn in perspective only while its z is 0.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Drives one object through six phases and spawns children from it. Phases 1 and 2 call release(),
// 3 moves it back in depth, 4 brings it forward with script-driven speed changes, and 5 keeps
// accelerating it. A phase change takes effect on the next call, and the rest of the current step
// still runs. The z that phases 3 and 4 leave decides which draw routine is used at the end.
Routine r_06050BF8{module, 0x06050BF8, f_06050BF8, 300};

using namespace scene_objects;

namespace {

constexpr u32 kFlags = 19, kScriptFlags = 116, kLoops = 122, kRelease = 124, kIntake = 126;
constexpr u32 kChildHandler = 0x060505C2;

struct Mother : SceneObject {
    using SceneObject::SceneObject;
    i32 speed() const { return i16(ld16(s + slot::kSpeed)); }
    // The speed is stored first because f_060315C4 then runs on the record that holds it.
    void speed_by(i32 d, u32 ret) {
        st16(s + slot::kSpeed, u32(speed() + d));
        on_record(f_060315C4, ret);
    }
    void release();
};

void Mother::release() {
    u32* r = ctx.r;
    const u32 t = lds16(s + kRelease);
    st16(s + kRelease, t + 1);
    // r1 is the dividend and r0 the divisor, so a child is due at counts 0, 20, 40 and so on, the
    // first one in the set-up call. The count has already moved on, so if no child slot is found
    // that release is lost.
    r[1] = t;
    r[0] = 20;
    if (scene_call(ctx, tm, f_060531F4, 0x06050CD6) != 0) return;
    r[4] = s;
    r[5] = kChildHandler;
    r[6] = 208;
    r[7] = 48;
    const u32 child = scene_call(ctx, tm, f_0602EF04, 0x06050CEC);
    if (child == 0) return;
    // v runs from -128.0 to 127.0 in whole steps, and adding half of it spreads x from -192.0 to
    // 190.5.
    const u32 v = (random(0x06050CF6) & 0x00FF0000) + 0xFF800000;
    st32(child + slot::kX, v + u32(i32(v) >> 1));
    st32(child + slot::kY, 0x00E00000);
    // Scaling by 5/256 gives 0 to 4: 255 x 5 = 1275, shifted down by 8, is 4. The word after it
    // swaps between 0 and 1 every 16 stage frames.
    st16(child + slot::kWord112, ((random(0x06050D14) & 0xFF) * 5) >> 8);
    st16(child + slot::kWord114, (ld32(kStageFrameCounter) & 0x10) >> 4);
}

} // namespace

void f_06050BF8(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_06050BF8);
    u32* r = ctx.r;
    Mother m{ctx, tm};
    const u32 s = m.s;
    bool draw = true;
    switch (ld8(s + slot::kPhase)) {
    case 0:
        st16(s + slot::kDrawFlags, 0x0080);
        st32(s + slot::kShapes, kMotherFrames);
        st16(s + slot::kPattern, 1);
        st16(s + slot::kColour, 0x0100);
        st16(s + slot::kScale2, 0x0100);
        m.start_script(kMotherScriptA, 0x06050C3A);
        r[5] = kMotherSteps;
        m.on_slot(f_06030BDC, 0x06050C44);
        st16(s + kLoops, 0);
        st16(s + kRelease, 0);
        st16(s + slot::kRecord + 16, 0);
        st16(s + kScriptFlags, 0);
        st16(s + kIntake, 7);
        m.next_phase();
        [[fallthrough]];
    case 1:
        if (i16(ld16(s + kRelease)) > 160) m.next_phase();
        m.release();
        break;
    case 2:
        m.on_slot(f_06030D30, 0x06050D4A);
        if (i16(ld16(s + kScriptFlags)) == 2) m.next_phase();
        m.on_slot(f_06014412, 0x06050D60);
        m.release();
        break;
    case 3:
        if (i32(m.step_animation(0x06050D76)) < 0) {
            st16(s + kLoops, ld16(s + kLoops) + 1);
            if (i16(ld16(s + kLoops)) >= 10) {
                m.start_script(kMotherScriptB, 0x06050D96);
                m.next_phase();
            }
        }
        // z drops by 6.0 a frame while above -256.0, so from 0 it stops at -258.0 after 43 frames,
        // with y 43.0 larger.
        if (i32(ld32(s + slot::kZ)) > i32(0xFF000000)) {
            st32(s + slot::kZ, ld32(s + slot::kZ) + 0xFFFA0000);
            st32(s + slot::kY, ld32(s + slot::kY) + 0x00010000);
        }
        break;
    case 4: {
        // The step back is the same 6.0, so z lands exactly on 0 again. The draw choice below
        // tests for 0, and a different step could overshoot it.
        if (i32(ld32(s + slot::kZ)) < 0) st32(s + slot::kZ, ld32(s + slot::kZ) + 0x00060000);
        m.step_animation(0x06050DE2);
        const i32 flags = i8(ld8(s + kFlags));
        if (flags == 1) m.speed_by(-16, 0x06050DFE);
        if (flags == 2) m.speed_by(8, 0x06050E16);
        // Flag 3 moves on to phase 5, so the boost and its sound happen once, while flags 1 and 2
        // change the speed on each frame they are held.
        if (flags == 3) {
            m.speed_by(0x400, 0x06050E2E);
            m.sound(0x8039, 0x06050E38);
            m.next_phase();
        }
        m.on_slot(f_06014412, 0x06050E48);
        break;
    }
    case 5:
        m.step_animation(0x06050E5A);
        m.speed_by(64, 0x06050E6C);
        m.on_slot(f_06014412, 0x06050E74);
        break;
    default:
        draw = false;
        break;
    }
    if (!draw) return m.leave_and_return();
    if (ld32(s + slot::kZ) != 0) return m.leave_and_draw(f_0600EE28);
    r[5] = 0x00100000;
    m.leave_and_draw(f_0600E778);
}

} // namespace p_stv
