// A part carried on its parent at an offset that follows the parent's
// pattern, facing the parent's heading; the script entry that marks the
// launch sends it straight along that heading until it leaves the screen or
// a hit entry strikes it.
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

// Advances one object by its phase byte and ends either by handing its record to the draw routine
// or by a plain return. Phase 0 sets the object up and runs the carried step in the same call,
// phase 1 repeats that step, and phase 2 flies. The carried step looks its parent up again on each
// call, and the script result moves the phase on to 2. The local draw flag carries the outcome to
// the end, so a path that clears the kind byte leaves it false.
Routine r_060E9B2E{module, 0x060E9B2E, f_060E9B2E, 207};

namespace {
constexpr u32 kPartOffsets1 = 0x060EFCEC, kPartOffsets0 = 0x060EFD70, kLaunchSpeeds = 0x060F4DC8;
constexpr u32 kCarriedScript = 0x060630B4, kFlightScript = 0x06063410;
using carried::kKind;
using carried::kPhase;
using carried::kRecord;
constexpr u32 kX = 0x34, kY = 0x38, kHeading = 0x5E, kScale2 = 0x62, kSelector = 0x70;
constexpr u32 kParentPattern = 0x14, kParentHeading = 0x5E;
constexpr u32 kKindPart = 0xA3, kPartColour = 0x670, kLaunchSound = 40;

// 1.25 times a whole-unit offset, floored, as 16.16.
u32 scaled_offset(u32 v) {
    // The arithmetic shift rounds down for negative offsets too: 10 gives 10 + 2 = 12, or
    // 0x000C0000, and -6 gives -6 - 2 = -8, or 0xFFF80000.
    return (v + u32(i32(v) >> 2)) << 16;
}
} // namespace

void f_060E9B2E(SH2Context& ctx) {
    enter(ctx, r_060E9B2E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E9B2E.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 rec = obj + kRecord;
    bool draw = false;
    const auto carried = [&] {
        const u32 parent = c.call(p_stv::f_0602F42E, 0x4A, obj);
        // With no parent the kind byte is cleared and draw stays false, so neither the script nor
        // the draw routine runs.
        if (parent == 0) return st8(obj + kKind, 0);
        st16(obj + kHeading, ld16(parent + kParentHeading));
        const u32 table = ld16(obj + kSelector) != 0 ? kPartOffsets1 : kPartOffsets0;
        // Table entries are four bytes, x word then y word, so parent pattern 3 reads bytes 12 and
        // 14. The offset is added to the position as it stands after the parent call, not stored
        // over it.
        st32(obj + kX, ld32(obj + kX) + scaled_offset(lds16(table + 4 * ld16(parent + kParentPattern))));
        st32(obj + kY, ld32(obj + kY) + scaled_offset(lds16(table + 4 * ld16(parent + kParentPattern) + 2)));
        draw = true;
        // Bit 0 of the script step's result is the launch mark. Draw is already true here, so the
        // part is drawn on waiting frames and on the launch frame alike.
        if ((c.call(p_stv::f_0601417A, 0xA2, rec) & 1) == 0) return;
        carried::launch(obj, parent, kLaunchSpeeds);
        // This must follow the launch stores, because the velocity comes from the speed just set
        // and the heading copied from the parent above.
        c.call(p_stv::f_060315C4, 0xD6, rec);
        st8(obj + kPhase, 2);
        c.call(p_stv::f_060141CC, 0xE6, rec, kFlightScript);
        c.call(p_stv::f_06011B44, 0xEE, kLaunchSound);
    };
    switch (ld8(obj + kPhase)) {
    case 0:
        carried::set_up(obj, kKindPart, kMarkerPatterns, kPartColour);
        st16(obj + kScale2, 0x140);
        st8(obj + kPhase, ld8(obj + kPhase) + 1);
        c.call(p_stv::f_060141CC, 0x3A, rec, kCarriedScript);
        carried();
        break;
    case 1:
        carried();
        break;
    case 2:
        draw = carried::fly(c, obj, 0x10A);
        break;
    default:
        break;
    }
    ctx.pr = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    // The registers are popped in reverse order before this jump, so the draw routine returns
    // straight to this routine's caller.
    if (draw) return c.tail_call(p_stv::f_0600ECAA, rec);
    rts(ctx);
}

} // namespace p_arcade_6
