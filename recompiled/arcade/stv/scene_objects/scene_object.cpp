// The frame every scene object handler shares: its slot in r14, r14 and PR
// saved, and the calls it makes on its slot or its sprite_record.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv::scene_objects {

// Wraps a handler body in the register saves its calls rely on and carries the slot address to
// each call. The constructor takes the slot from r4, pushes r14 and then PR, and leaves the slot
// in r14. The helpers reload r4 before every call, since a callee may have changed it. One of the
// leave methods must run exactly once per object, because nothing is popped on destruction.
SceneObject::SceneObject(SH2Context& c, const Timing& t) : ctx(c), tm(t), s(c.r[4]) {
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = s;
}
void SceneObject::leave() {
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
}
void SceneObject::leave_and_return() {
    leave();
    rts(ctx);
}
// The saves are undone before the jump, so the draw routine returns straight to the handler's
// caller. An r5 argument has to be loaded beforehand.
void SceneObject::leave_and_draw(SH2Fn draw) {
    leave();
    ctx.r[4] = s + slot::kRecord;
    scene_tail(ctx, tm, draw);
}
u32 SceneObject::on_slot(SH2Fn fn, u32 ret) {
    ctx.r[4] = s;
    return scene_call(ctx, tm, fn, ret);
}
u32 SceneObject::on_record(SH2Fn fn, u32 ret) {
    ctx.r[4] = s + slot::kRecord;
    return scene_call(ctx, tm, fn, ret);
}
void SceneObject::start_script(u32 script, u32 ret) {
    ctx.r[5] = script;
    on_record(f_060141CC, ret);
}
u32 SceneObject::step_animation(u32 ret) {
    return on_record(f_0601417A, ret);
}
u32 SceneObject::random(u32 ret) {
    return scene_call(ctx, tm, f_06058176, ret);
}
void SceneObject::sound(u32 code, u32 ret) {
    ctx.r[4] = code;
    scene_call(ctx, tm, f_06011B44, ret);
}
u32 SceneObject::phase() const {
    return ld8(s + slot::kPhase);
}
void SceneObject::next_phase() {
    st8(s + slot::kPhase, phase() + 1);
}
u32 SceneObject::whole(u32 at, u32 ret) {
    ctx.r[4] = ld32(at);
    return scene_call(ctx, tm, f_06057B4C, ret);
}

} // namespace p_stv::scene_objects
