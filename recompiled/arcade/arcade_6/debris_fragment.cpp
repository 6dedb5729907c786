// The stage 6 debris fragment: one random number gives its picture, speed and
// lifetime; it flies straight along the heading its spawner gave it and frees
// its slot once the lifetime has run out.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

// Sets a fragment up on its first call, then counts its lifetime down while moving and drawing it.
// The set-up call neither moves nor draws. The phase byte only tells the first call from the later
// ones, and the draw is a tail call made after the saved registers are back.
Routine r_060E82E4{module, 0x060E82E4, f_060E82E4, 66};

namespace {
namespace f = fragment;
constexpr u32 kKindDebris = 4, kFragmentColour = 0x200, kSlowest = 0x200, kShortest = 10;
} // namespace

void f_060E82E4(SH2Context& ctx) {
    enter(ctx, r_060E82E4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E82E4.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    if (ld8(obj + f::kPhase) == 0) {
        st8(obj + f::kKind, kKindDebris);
        st32(obj + f::kPatternTable, p_stv::enemies_a::kDebrisPatternTable);
        const u32 r = c.random(0x1A);
        // The speed runs from 0x200 to 0x5FC and shares its low two random bits with the picture,
        // while the lifetime uses bits 16 to 19. For r = 0x00050007 the speed is 0x21C, the
        // pattern 4 and the lifetime 15.
        st16(obj + f::kSpeed, (r & 0xFF) * 4 + kSlowest);
        st16(obj + f::kPattern, (r & 3) + 1);
        st16(obj + f::kColour, kFragmentColour);
        st16(obj + f::kLifetime, ((r >> 16) & 15) + kShortest);
        // The speed must be stored before this call, which derives the velocity from it.
        c.call(p_stv::f_060315C4, 0x4E, obj + f::kRecord);
        st8(obj + f::kPhase, ld8(obj + f::kPhase) + 1);
    } else {
        const u32 left = lds16(obj + f::kLifetime);
        st16(obj + f::kLifetime, left - 1);
        // The test uses the value before the decrement, so a lifetime of 15 gives 15 drawn frames
        // and the slot is freed on the next call.
        if (i32(left) > 0) {
            c.call(p_stv::f_06014412, 0x6A, obj);
            ctx.pr = pop(ctx);
            ctx.r[14] = pop(ctx);
            return c.tail_call(p_stv::f_0600E352, obj + f::kRecord);
        }
        st8(obj + f::kKind, 0);
    }
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_6
