// The target marker: a still part that plays its animation and, at the
// launch mark, sends a pair of homing trail beams from beside its parent's
// parent toward its own position; it waits until both have ended.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

// Runs one marker through three phases, one call at a time. Phase 0 fills in the object and falls
// straight into phase 1, which steps the animation until its result turns negative, launches the
// two beams and moves to phase 2. Phase 2 keeps animating and drawing until the beam count is back
// at zero, then frees the slot by clearing the kind byte. The count in the marker ties it to its
// beams, which hold the marker as their parent.
Routine r_060E7504{module, 0x060E7504, f_060E7504, 171};

namespace {
namespace f = marker;
constexpr u32 kBeamHandler = 0x060E7698;
constexpr u32 kBeamFirstSlot = 256, kBeamSlots = 64;
constexpr u32 kMarkerScript = 0x060632E0;
constexpr u32 kMarkerSound = 10, kMarkerColour = 0x0230;
constexpr u32 kBeside = 0x00240000, kBelow = 0xFFF20000; // 36.0 to each side, 14.0 toward -y

struct Marker {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj;

    void set_up() const {
        st16(obj + f::kDrawFlags, 0x80);
        st32(obj + f::kPatternTable, kMarkerPatterns);
        st16(obj + f::kPattern, 0);
        st16(obj + f::kColour, kMarkerColour);
        c.call(p_stv::f_060141CC, 0x24, obj + f::kRecord, kMarkerScript);
        st16(obj + f::kHitShape, 0);
        for (u32 b : {f::kHitCredit, f::kHitMask, f::kScoreByte, f::kFlash})
            st8(obj + b, 0);
        st16(obj + f::kBeams, 0);
        c.call(p_stv::f_06011B44, 0x48, kMarkerSound);
        st8(obj + f::kPhase, 1);
    }
    // Fails quietly: with no free slot nothing is counted, so phase 2 waits only for beams that
    // exist, and if both launches fail the marker retires on its next call while still linked.
    // With the grandparent at x = 100.0, y = 50.0 the beams start at x = 136.0 and 64.0, both at y
    // = 36.0. The aim is a copy of the marker's position at launch.
    void launch(u32 side, u32 at) const {
        const u32 beam = c.call(p_stv::f_06005D8C, at, kBeamHandler, kBeamFirstSlot, kBeamSlots);
        if (beam == 0) return;
        const u32 base = ld32(ld32(obj + f::kParent) + f::kParent);
        st32(beam + f::kParent, obj);
        st8(beam + f::kSerial, ld8(obj + f::kKind));
        st32(beam + f::kX, ld32(base + f::kX) + side);
        st32(beam + f::kY, ld32(base + f::kY) + kBelow);
        st32(beam + f::kZ, ld32(base + f::kZ));
        st32(beam + f::kAimX, ld32(obj + f::kX));
        st32(beam + f::kAimY, ld32(obj + f::kY));
        st16(obj + f::kBeams, ld16(obj + f::kBeams) + 1);
    }
    // Both phases start by testing the link; a broken one retires the marker.
    bool linked() const {
        if (c.call(p_stv::f_0602F418, 0x62, obj) != 0) return true;
        st8(obj + f::kKind, 0);
        return false;
    }
};
} // namespace

void f_060E7504(SH2Context& ctx) {
    enter(ctx, r_060E7504);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E7504.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const Marker m{ctx, c, ctx.r[14] = ctx.r[4]};
    bool draw = false;
    switch (ld8(m.obj + f::kPhase)) {
    case 0:
        m.set_up();
        [[fallthrough]];
    case 1:
        // Has to precede the launch, which reads through the parent pointer.
        if (!m.linked()) break;
        if (i32(c.call(p_stv::f_0601417A, 0x70, m.obj + f::kRecord)) < 0) {
            m.launch(kBeside, 0x82);
            m.launch(0u - kBeside, 0xCA);
            st8(m.obj + f::kPhase, 2);
        }
        draw = true;
        break;
    case 2:
        if (!m.linked()) break;
        if (ld16(m.obj + f::kBeams) == 0) {
            st8(m.obj + f::kKind, 0);
            break;
        }
        // The result is ignored here, so another negative value cannot launch a second pair.
        c.call(p_stv::f_0601417A, 0x12A, m.obj + f::kRecord);
        draw = true;
        break;
    default: break;
    }
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    // The registers are already restored, so the draw routine returns directly to this routine's
    // caller. The object comes from m because r14 no longer holds it.
    if (draw) return c.tail_call(p_stv::f_0600E352, m.obj + f::kRecord);
    rts(ctx);
}

} // namespace p_arcade_6
