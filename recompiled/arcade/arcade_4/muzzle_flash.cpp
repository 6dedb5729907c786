// The muzzle flash part: stands one step ahead of its mount point along its
// rounded direction, plays its animation once and, at each flagged entry,
// launches the shot and lets its parent fire again.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_4 {

// Each call copies the shot list to the stack, runs set_up on phase 0 and then run in the same
// frame, so the part already moves on its first call. set_up leaves phase 1, and a higher phase
// does no work beyond the copy. run returns false after clearing kKind, and the draw call is then
// skipped.
Routine r_060E39D8{module, 0x060E39D8, f_060E39D8, 188};

namespace {
namespace f = slot;
using p_stv::kDirectionXTable;
using p_stv::kDirectionYTable;
constexpr u32 kListBytes = 24;
constexpr u32 kFlashKind = 0x89, kFlashSound = 46, kFlashColour = 0x04E0;
constexpr u32 kShotSlots = 0x100, kShotRange = 0xFFFF8040; // slots 256-319, from the top
constexpr u32 kShotPending = 0x8000;

void set_up(const Calls& c, u32 obj) {
    st8(obj + f::kKind, kFlashKind);
    st16(obj + f::kDrawFlags, 0x0080);
    st32(obj + f::kDrawData, kFlashDrawData);
    st16(obj + f::kPattern, 0);
    st16(obj + f::kBaseColour, kFlashColour);
    st16(obj + f::kColour, kFlashColour);
    st8(obj + f::kScoreFlags, 0);
    st8(obj + f::kHitKinds, 0);
    st16(obj + f::kScale2, 0x0180);
    // The nearest of 32 directions, half-way rounded up.
    st16(obj + f::kHeading, (ld16(obj + f::kHeading) + 0x0400) & 0xF800);
    st8(obj + f::kPhase, 1);
    c.call(p_stv::f_060141CC, 0x4A, obj + f::kRecord, kFlashScript);
    c.call(p_stv::f_06011B44, 0x52, kFlashSound);
}

// False when the part ended this frame.
bool run(const Calls& c, u32 obj, u32 list) {
    // Looked up before anything else, because the end of this method writes into the parent's
    // slot.
    const u32 parent = c.call(p_stv::f_0602F42E, 0x5C, obj);
    if (parent == 0) {
        st8(obj + f::kKind, 0);
        return false;
    }
    if (i32(c.call(p_stv::f_0601417A, 0x66, obj + f::kRecord)) < 0) {
        st8(obj + f::kKind, 0);
        return false;
    }
    // Rounds the heading to one of 256 table entries: 0x0800 gives 8 and 0xF800 gives 0xF8. The
    // mask brings a negative heading back into the table.
    const u32 i = u32(i32(lds16(obj + f::kHeading)) + 0x80) >> 8 & 0xFF;
    const u32 step = lds16(obj + f::kParam);
    // kParam scales the signed table value. The product is added to x but subtracted from y, the
    // convention for these two tables.
    st32(obj + f::kX, ld32(obj + f::kX) + lds16(kDirectionXTable + 2 * i) * step);
    st32(obj + f::kY, ld32(obj + f::kY) - lds16(kDirectionYTable + 2 * i) * step);
    if (ld8(obj + f::kAnimFlags) != 0) {
        c.call5(p_stv::f_0602ECDE, 0x9C, obj + f::kRecord, list, lds16(obj + f::kHeading), kShotSlots,
                kShotRange);
        // Cleared once served, so the same flag does not launch a second shot on the next frame.
        st8(obj + f::kAnimFlags, 0);
        // Clears bit 15 and leaves the parent's other fifteen bits as they were.
        st16(parent + f::kParam, ld16(parent + f::kParam) & ~kShotPending);
    }
    return true;
}
} // namespace

void f_060E39D8(SH2Context& ctx) {
    enter(ctx, r_060E39D8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E39D8.address};
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    const u32 list = copy_to_frame(ctx, kFlashShotList, kListBytes);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 phase = ld8(obj + f::kPhase);
    if (phase <= 1) {
        if (phase == 0) set_up(c, obj);
        if (run(c, obj, list)) c.call(p_stv::f_0600ECAA, 0xB2, obj + f::kRecord);
    }
    ctx.r[15] += kListBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_arcade_4
