// Pieces that hang on a parent and leave it: the breakaway fragment, which
// rides its parent for a short random time and then spins off, and the
// boss's side piece, which is blown off with death shots and debris once the
// destroyed boss releases its side. Both end as the standard explosion.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_4 {

// Two object routines, each run as a small state machine on the slot's phase byte: set up, ride
// the parent, fly free, explode. While attached, a piece is placed through its parent on each
// call; once free, it moves by its own velocity and spin until the counter in kFlight runs out.
// Every way out takes down the stack frame first and then returns or jumps on, so the routine
// jumped to returns to the original caller.
Routine r_060E0542{module, 0x060E0542, f_060E0542, 138};
Routine r_060E0680{module, 0x060E0680, f_060E0680, 233};

namespace {
namespace f = slot;
constexpr u32 kBreakSound = 69;
// These are offsets into the slot. Both routines count their flight in kFlight, but the fragment's
// spin is at 124 and the side piece's at 128.
constexpr u32 kHitKindWord = 142, kRecordWord16 = 32;
constexpr u32 kRelativeAngle = 92, kAttach = 122, kSpin = 124, kFlight = 130;

// Jumps rather than calls, so the caller must have run its leave() first; otherwise pr and the
// saved registers would still be on the stack.
void explode(SH2Context& ctx, u32 obj) {
    ctx.r[4] = kStandardExplosion;
    ctx.r[5] = obj;
    jump(ctx, p_stv::f_06005F68);
}

void clear_hit_fields(u32 obj) {
    st16(obj + kHitKindWord, 0);
    st8(obj + f::kScoreFlags, 0);
    st8(obj + f::kHitKinds, 0);
}

void fragment_set_up(const Calls& c, u32 obj) {
    st8(obj + f::kKind, 0xFF);
    st16(obj + f::kDrawFlags, 0x00A0);
    st32(obj + f::kDrawData, kBossDrawData);
    st16(obj + f::kPattern, 18);
    st16(obj + f::kScale2, 0x0180);
    st16(obj + kRecordWord16, 0);
    st16(obj + f::kColour, 0);
    st8(obj + f::kScoreFlags, 0);
    st8(obj + f::kHitKinds, 0);
    st16(obj + kHitKindWord, 0);
    // The heading the fragment starts with is taken as its angle relative to the parent, and is
    // added to the parent's heading on each attached call.
    st16(obj + kRelativeAngle, ld16(obj + f::kHeading));
    // The mask keeps bits 0, 4 and 6, so the wait is one of eight values: 0, 1, 16, 17, 64, 65, 80
    // or 81.
    st16(obj + kAttach, c.random(0x3A) & 0x51);
    st16(obj + kSpin, (c.random(0x42) & 0xFF) - 128);
    st8(obj + f::kPhase, 1);
}

// Follows the parent, then counts down. The old count is tested, so a wait of n lets n + 1 calls
// pass and breaks away on the next: with 0, the set-up call stores -1 and the following call
// releases it.
void fragment_attached(const Calls& c, u32 obj) {
    c.call(p_stv::f_06013B9E, 0x5A, obj);
    const u32 parent = ld32(obj + f::kParent);
    st16(obj + f::kHeading, ld16(parent + f::kHeading) + ld16(obj + kRelativeAngle));
    const u32 t = ld16(obj + kAttach);
    st16(obj + kAttach, t - 1);
    if (i16(t) >= 0) return;
    const u32 r3 = c.random(0x84);
    // The push goes along the heading just taken from the parent, at 0.25 to just under 2.25 units
    // in 16.16.
    c.call(p_stv::f_060144C6, 0x92, obj + f::kVelX, lds16(obj + f::kHeading), (r3 & 0x1FFFF) + 0x4000);
    c.call(p_stv::f_06011B44, 0x9A, kBreakSound);
    // A flight count of 28 to 59. As the old value must be negative to end it, the fragment moves
    // for one call more than the count, 29 to 60.
    st16(obj + kFlight, (c.random(0xA0) & 31) + 28);
    st8(obj + f::kPhase, 2);
}
} // namespace

void f_060E0542(SH2Context& ctx) {
    enter(ctx, r_060E0542);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E0542.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    // Pops in the reverse order of the pushes above.
    auto leave = [&] {
        ctx.pr = pop(ctx);
        ctx.r[8] = pop(ctx);
        ctx.r[13] = pop(ctx);
        ctx.r[14] = pop(ctx);
    };
    const u32 obj = ctx.r[14] = ctx.r[4];
    ctx.r[13] = 0x06058176;
    switch (ld8(obj + f::kPhase)) {
    case 0:
        fragment_set_up(c, obj);
        // The set-up call also counts as the first attached call, so the fragment is placed on its
        // parent before it goes on to f_0600EE28.
        fragment_attached(c, obj);
        break;
    case 1: fragment_attached(c, obj); break;
    case 2: {
        const u32 t = ld16(obj + kFlight);
        st16(obj + kFlight, t - 1);
        if (i16(t) < 0) {
            leave();
            return explode(ctx, obj);
        }
        st16(obj + f::kHeading, ld16(obj + f::kHeading) + ld16(obj + kSpin));
        c.call(p_stv::f_06014380, 0xF6, obj);
        break;
    }
    default: break;
    }
    leave();
    ctx.r[4] = obj + f::kRecord;
    jump(ctx, p_stv::f_0600EE28);
}

namespace {
constexpr u32 kPieceKind = 0x79, kPieceColour = 0x2300, kPieceSpin = 128;
constexpr u32 kBossDestroyedPhase = 15, kSideMask = 120;
constexpr u32 kDeathShots = 0x060E6210;
constexpr u32 kDebrisColour = 0x0690;

void piece_set_up(u32 obj) {
    st8(obj + f::kKind, kPieceKind);
    const u32 side = ld16(obj + f::kParam) & 1;
    // Cut to 0 or 1 because the value later picks the pattern, 15 or 16, the bit in the boss's
    // side mask and the direction of the blast.
    st16(obj + f::kParam, side);
    st16(obj + f::kDrawFlags, 0x00A0);
    st16(obj + f::kPattern, side + 15);
    st16(obj + f::kColour, kPieceColour);
    st16(obj + f::kBaseColour, kPieceColour);
    st32(obj + f::kDrawData, kBossDrawData);
    st16(obj + f::kScale2, 0x0180);
    st16(obj + kRecordWord16, 0xFFF8);
    clear_hit_fields(obj);
    st8(obj + f::kPhase, 1);
}

// Frees the piece from the boss. The angle is 0x3800 to 0x7700, negated for side 0 so that the two
// sides fly apart, and the speed is 0.5 to just under 2.5 units.
void blow_off(const Calls& c, u32 obj) {
    SH2Context& ctx = c.ctx;
    c.call(p_stv::f_0602EB30, 0x9C, obj + f::kRecord, kDeathShots, 256, 64);
    st8(obj + f::kPhase, 2);
    const u32 speed = (c.random(0xA8) & 0x1FFFF) + 0x8000;
    // Uses the four bytes that f_060E0680 reserves on the stack, so this function must only run
    // while that frame is in place.
    st32(ctx.r[15], speed);
    u32 a = (c.random(0xB4) & 0x3F00) + 0x3800;
    if (ld16(obj + f::kParam) == 0) a = 0u - a;
    c.call(p_stv::f_060144C6, 0xC6, obj + f::kVelX, a, ld32(ctx.r[15]));
    c.call5(p_stv::f_06028C48, 0xD6, obj + f::kX, 12, a, 0x3000, kDebrisColour);
    c.call(p_stv::f_06011B44, 0xE0, kBreakSound);
    // A count of 55 to 118. Phase 2 ends as soon as it reads 0, so here the piece moves for
    // exactly that many calls.
    st16(obj + kFlight, (c.random(0xE6) & 63) + 55);
    st16(obj + kPieceSpin, (c.random(0xF2) & 31) - 16);
}
} // namespace

void f_060E0680(SH2Context& ctx) {
    enter(ctx, r_060E0680);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E0680.address};
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    auto leave = [&] {
        ctx.r[15] += 4;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 11);
    };
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 boss = ctx.r[13] = ld32(obj + f::kParent);
    switch (ld8(obj + f::kPhase)) {
    case 0:
        // A result of 0xFFFFFFFF ends the piece at once: its kind byte is cleared and nothing more
        // is done with the slot.
        if (c.call(p_stv::f_06013B9E, 0x1E, obj) == 0xFFFFFFFF) {
            st8(obj + f::kKind, 0);
            leave();
            return rts(ctx);
        }
        piece_set_up(obj);
        break;
    case 1:
        if (c.call(p_stv::f_06013EAE, 0x76, obj) == 0xFFFFFFFF) {
            st8(obj + f::kKind, 0);
            leave();
            return rts(ctx);
        }
        // Param 0 waits for bit 0 of the boss's mask and param 1 for bit 1, which is why param + 1
        // serves as the mask. The boss must also have reached phase 15.
        if (ld8(boss + f::kPhase) >= kBossDestroyedPhase && (ld16(boss + kSideMask) & (ld16(obj + f::kParam) + 1)) != 0)
            blow_off(c, obj);
        break;
    case 2: {
        const u32 t = ld16(obj + kFlight);
        st16(obj + kFlight, t - 1);
        if (u16(t) == 0) {
            // Shifts the blast 64 units sideways, to the right for side 1 and to the left for side
            // 0, and adds 48 to y.
            st32(obj + f::kX, ld32(obj + f::kX) + (ld16(obj + f::kParam) != 0 ? 0x00400000 : 0xFFC00000));
            st32(obj + f::kY, ld32(obj + f::kY) + 0x00300000);
            leave();
            return explode(ctx, obj);
        }
        st16(obj + f::kHeading, ld16(obj + f::kHeading) + ld16(obj + kPieceSpin));
        c.call(p_stv::f_06014380, 0x17C, obj);
        leave();
        ctx.r[4] = obj + f::kRecord;
        return jump(ctx, p_stv::f_0600ECAA);
    }
    default: break;
    }
    // The top five bits come from the boss and the low eleven from the piece, so colour changes of
    // the boss carry over: a boss value of 0x8123 with 0x2300 gives 0x8300. Phase 2 returns
    // earlier, so a piece in flight keeps its last colour.
    st16(obj + f::kColour, (ld16(boss + f::kBaseColour) & 0xF800) | (ld16(obj + f::kBaseColour) & 0x07FF));
    leave();
    ctx.r[4] = obj + f::kRecord;
    jump(ctx, p_stv::f_0600EE28);
}

} // namespace p_arcade_4
