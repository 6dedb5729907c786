// The launcher riding on a parent: it plays its script at perspective scale,
// releases a burst of children turned by its flipping direction on the frame
// that reads its flagged entry, then plays the rest of the script unprojected
// and frees itself at the script's end.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

// Takes a carried launcher through set-up, a first part of its script and a second part after the
// burst, with set-up running on into the first script step. The body only chooses a draw routine;
// the call itself comes last, as a tail call once the saved registers are back. When the parent
// check fails, the kind becomes 0 and nothing is drawn, whereas the script's end also sets it to 0
// but still draws that frame.
Routine r_060E5E2E{module, 0x060E5E2E, f_060E5E2E, 144};

namespace {
using p_stv::kGameProgress;
constexpr u32 kLauncherScript = 0x060EF8C2, kLauncherChildLists = 0x060F55D8;
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kDrawFlags = 0x16, kColour = 0x18, kHeading = 0x5E;
constexpr u32 kScale2 = 0x62, kPatternData = 0x6C, kHitFlags = 0x90;
constexpr u32 kKindLauncher = 127, kLauncherColour = 400, kBurstSound = 79, kChildFirst = 256;
constexpr u32 kChildDown = 0xFFFF8040;
} // namespace

void f_060E5E2E(SH2Context& ctx) {
    enter(ctx, r_060E5E2E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E5E2E.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 rec = obj + kRecord;
    SH2Fn draw = nullptr;
    if (c.call(p_stv::f_06013AA2, 0x12, obj) == 0xFFFFFFFF) {
        st8(obj + kKind, 0);
    } else {
        // Turns the heading by half of its 16-bit circle on each call, whatever the phase: 0x1000
        // becomes 0x9000 and then 0x1000 again. The children's direction therefore depends on
        // which call the burst falls on.
        st16(obj + kHeading, ld16(obj + kHeading) + 0x8000);
        switch (ld8(obj + kPhase)) {
        case 0:
            st8(obj + kKind, kKindLauncher);
            st32(obj + kPatternData, kMissilePatternData);
            st16(obj + kColour, kLauncherColour);
            st16(obj + kDrawFlags, 0x80);
            st16(obj + kScale2, 0x180);
            st8(obj + kHitFlags, 0);
            st8(obj + kPhase, 1);
            c.call(p_stv::f_060141CC, 0x5A, rec, kLauncherScript);
            [[fallthrough]];
        case 1:
            if ((c.call(p_stv::f_0601417A, 0x64, rec) & 1) != 0) {
                // The low four bits of the progress are dropped: 0x25 picks entry 2, the pointer 8
                // bytes into the table.
                const u32 list = ld32(kLauncherChildLists + 4 * (ld32(kGameProgress) >> 4));
                c.call5(p_stv::f_0602ECDE, 0x8A, rec, list, lds16(obj + kHeading), kChildFirst, kChildDown);
                c.call(p_stv::f_06011B44, 0x94, kBurstSound);
                // Leaving phase 1 at once keeps the burst to a single one; this frame is still
                // drawn in phase 1's way.
                st8(obj + kPhase, 2);
            }
            draw = p_stv::f_0600E352;
            break;
        case 2:
            if (i32(c.call(p_stv::f_0601417A, 0xA8, rec)) < 0) st8(obj + kKind, 0);
            draw = p_stv::f_0600ECAA;
            break;
        default:
            break;
        }
    }
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    if (draw == p_stv::f_0600E352) return c.tail_call(p_stv::f_0600E352, rec);
    if (draw == p_stv::f_0600ECAA) return c.tail_call(p_stv::f_0600ECAA, rec);
    rts(ctx);
}

} // namespace p_arcade_6
