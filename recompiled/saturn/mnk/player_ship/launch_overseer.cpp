// The launch overseer of a lock launch: it streams the player's explosion
// graphics into the shared character entry while any seeker of the player
// lives, and frees the player's bomb bit in the first frame without one.
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"

namespace p_mnk {

// Works as a small state machine on the phase byte of the object slot in r4. Phase 0 sets up the
// animation record and character graphics for the player held in kWord74. Phase 1 counts that
// player's seekers; while the count is not zero it steps the animation and passes the slot on to
// f_06017684, and otherwise it gives up the slot. Any other phase leaves the slot as it is.
Routine r_06019AE8{module, 0x06019AE8, f_06019AE8, 87};

namespace {
constexpr u32 kExplosionSet = 2;
} // namespace

void f_06019AE8(SH2Context& ctx) {
    enter(ctx, r_06019AE8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 at = r[4];
    block(ctx, tm, 6);
    const u32 phase = ld8(at + slot::kPhase);
    if (phase == 0) {
        push(ctx, ctx.pr);
        block(ctx, tm, 18);
        const u32 p = lds16(at + obj::kWord74);
        st8(at + slot::kKind, kOverseerKind);
        st32(at + obj::kDrawing, ld32(kExplosionDrawing + 4 * p));
        st16(at + obj::kPattern, 1);
        r[4] = at + obj::kRecord;
        r[5] = ld32(kExplosionScripts + 4 * p);
        polled_call(ctx, tm, f_0601617C, 0x06019B28);
        block(ctx, tm, 8);
        r[4] = at;
        r[5] = kExplosionSet;
        r[6] = lds16(kExplosionCharacter + 2 * lds16(at + obj::kWord74));
        polled_call(ctx, tm, f_0601755E, 0x06019B3C);
        block(ctx, tm, 4);
        st8(at + slot::kPhase, 1);
        ctx.pr = pop(ctx);
        rts(ctx);
        return;
    }
    // This exit comes before pr is pushed, so it must not pop; the paths below each pop once.
    if (phase != 1) {
        rts(ctx);
        return;
    }
    push(ctx, ctx.pr);
    block(ctx, tm, 10);
    const u32 p = lds16(at + obj::kWord74);
    r[4] = kSeekerKind;
    r[5] = lds16(kMarkerFirstSlot + 2 * p);
    r[6] = kMarkerRange;
    polled_call(ctx, tm, f_060159A4, 0x06019B5E);
    block(ctx, tm, 3);
    if (r[0] == 0) {
        block(ctx, tm, 12);
        // Drops only this player's bits: a mask of 0x0100, for example, inverts to 0xFFFFFEFF and
        // keeps the other 15 bits of the ship word.
        and16(kShipWord, ~player_word(kBombBitMasks, lds16(at + obj::kWord74)));
        st8(at + slot::kKind, 0);
        ctx.pr = pop(ctx);
        rts(ctx);
        return;
    }
    block(ctx, tm, 2);
    r[4] = at + obj::kRecord;
    polled_call(ctx, tm, f_0601612A, 0x06019B74);
    block(ctx, tm, 3);
    r[4] = at;
    // With pr restored before the jump, f_06017684 returns straight to this handler's caller.
    ctx.pr = pop(ctx);
    branch_poll(ctx, tm);
    jump(ctx, f_06017684);
}

} // namespace p_mnk
