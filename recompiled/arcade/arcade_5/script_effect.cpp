// A small stage 5 effect: it plays one of four animation scripts, picked at
// random, moves by its velocity and is drawn at perspective scale until its
// script ends, which frees its slot.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_5 {

Routine r_060E0854{module, 0x060E0854, f_060E0854, 63};

namespace {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kColour = 24, kDrawMode = 22, kBaseScale = 98;
constexpr u32 kPieces = 108, kVelocityX = 64, kVelocityY = 68, kVelocityZ = 72;
} // namespace

void f_060E0854(SH2Context& ctx) {
    enter(ctx, r_060E0854);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E0854.address};
    save(ctx, {14});
    const u32 obj = ctx.r[14] = ctx.r[4];
    switch (ld8(obj + kPhase)) {
    case 0: {
        st32(obj + kPieces, kEffectPieces);
        st16(obj + kColour, 0x4100);
        st16(obj + kDrawMode, 0x0080);
        st16(obj + kBaseScale, 0x0180);
        st32(obj + kVelocityZ, 0);
        st32(obj + kVelocityY, 0);
        st32(obj + kVelocityX, 0);
        const u32 script = ld32(kEffectScripts + 4 * (c.random(0x26) & 3));
        restore(ctx, {14});
        ctx.r[4] = obj + kRecord;
        ctx.r[5] = script;
        return jump(ctx, p_stv::f_060141CC);
    }
    case 1:
        if (i32(c.call(p_stv::f_0601417A, 0x4A, obj + kRecord)) < 0) {
            st8(obj + kKind, 0);
            break;
        }
        c.call(p_stv::f_06014380, 0x54, obj);
        restore(ctx, {14});
        ctx.r[4] = obj + kRecord;
        return jump(ctx, p_stv::f_0600E352);
    default: break;
    }
    restore(ctx, {14});
    rts(ctx);
}
} // namespace p_arcade_5
