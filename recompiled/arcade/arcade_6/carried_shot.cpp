// A shot carried at a fixed offset from its parent while its script plays;
// the entry that marks the launch aims it at the nearer player, and from then
// on it flies straight until it leaves the screen or runs into a hit entry.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/carried_objects.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

// Drives a shot through set-up, carrying and flight by its phase byte, with the draw at the very
// end. The first call sets up and already runs the carried step, which needs a live parent each
// time. When the script reports the launch, the shot takes its hit fields, speed, heading and
// velocity in that order and the phase becomes 2. From then on the parent is no longer looked up.
Routine r_060E960C{module, 0x060E960C, f_060E960C, 131};

namespace {
constexpr u32 kCarriedShotScript = 0x060F0C6C, kCarriedShotSpeeds = 0x060F4D60;
using carried::kKind;
using carried::kPhase;
using carried::kRecord;
constexpr u32 kHeading = 0x5E;
constexpr u32 kKindShot = 0xA1, kLaunchSound = 40;
} // namespace

void f_060E960C(SH2Context& ctx) {
    enter(ctx, r_060E960C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E960C.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    const u32 parent_at = ctx.r[15];
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 rec = obj + kRecord;
    bool draw = false;
    const auto carried = [&] {
        // The parent address is kept in the four-byte slot reserved on the emulated stack and read
        // back from there, also after the script step.
        st32(parent_at, c.call(p_stv::f_0602F42E, 0x40, obj));
        if (ld32(parent_at) == 0) return st8(obj + kKind, 0);
        draw = true;
        if ((c.call(p_stv::f_0601417A, 0x52, rec) & 1) == 0) return;
        carried::launch(obj, ld32(parent_at), kCarriedShotSpeeds);
        // The heading is written only at the launch, and before the velocity call that depends on
        // it. The speed is already in place from the launch stores.
        st16(obj + kHeading, c.call(p_stv::f_0602E6AC, 0x8A, rec));
        c.call(p_stv::f_060315C4, 0x92, rec);
        st8(obj + kPhase, 2);
        c.call(p_stv::f_06011B44, 0xA0, kLaunchSound);
    };
    switch (ld8(obj + kPhase)) {
    case 0:
        carried::set_up(obj, kKindShot, kSharedDrawData, 0x100);
        st8(obj + kPhase, ld8(obj + kPhase) + 1);
        c.call(p_stv::f_060141CC, 0x30, rec, kCarriedShotScript);
        carried();
        break;
    case 1:
        carried();
        break;
    case 2:
        // The flight step's result replaces the draw flag: false means it has just cleared the
        // kind byte.
        draw = carried::fly(c, obj, 0xBA);
        break;
    default:
        break;
    }
    // The parent slot has to go first, or the pops below would take it for the saved return
    // address.
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    if (draw) return c.tail_call(p_stv::f_0600E63A, rec);
    rts(ctx);
}

} // namespace p_arcade_6
