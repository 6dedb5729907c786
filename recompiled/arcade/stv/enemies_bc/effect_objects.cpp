// The explosion a destroyed enemy becomes, its form drifting with the
// scroll, and the burst: one animation script long, then the slot is freed.
// The explosions coast to a stop over about 60 frames and throw out a group;
// the burst is pushed along by half the scroll step without limit.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_bc/effect_steps.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

// One body serves three object handlers, told apart by Form and by the entry address that call
// return addresses are counted from. The slot's phase byte drives it: 0 or 1 sets up look, script
// and sound, and 2 steps the script, moves the slot and tail-calls the drawing routine until the
// script ends.
Routine r_0602FACE{module, 0x0602FACE, f_0602FACE, 102};
Routine r_0602FB9A{module, 0x0602FB9A, f_0602FB9A, 115};
Routine r_06030296{module, 0x06030296, f_06030296, 116};

namespace {
using namespace enemies_bc;

enum class Form { explosion, drifting, burst };

void effect(SH2Context& ctx, const Routine& self, Form form, u32 at) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    save(ctx, 14);
    const u32 s = r[14] = r[4];
    const bool burst = form == Form::burst;
    const u32 phase = ld8(s + slot::kPhase);
    if (phase <= 1) {
        // Only phase 0 clears the x and y velocity; a burst entered at phase 1 keeps what the slot
        // already holds.
        if (burst && phase == 0) {
            st32(s + slot::kVelocityX, 0);
            st32(s + slot::kVelocityY, 0);
        }
        clear_hits(s);
        st16(s + slot::kDrawMode, kExplosionDrawMode);
        st32(s + slot::kPatternTable, burst ? kSpritePatternTable : kExplosionPatternTable);
        st16(s + slot::kPattern, 1);
        st16(s + slot::kColour, burst ? kExplosionColour : kBlastColour);
        st8(s + slot::kPhase, 2);
        r[4] = s + slot::kRecord;
        r[5] = burst ? kExplosionScript : kExplosionScript2;
        call_fn(ctx, tm, f_060141CC, at + 0x40);
        if (!burst) {
            r[4] = s;
            r[5] = 60;
            // Derives the slowing steps from the starting velocity, so it must run before
            // slow_and_move first uses them in phase 2.
            call_fn(ctx, tm, f_06014E84, at + 0x4A);
            spawn_group(ctx, tm, s, kExplosionGroup, kFromTop | kEffectSlots, at + 0x56);
        }
        r[4] = burst ? kSmallBang : kBlastSound;
        // r14 and PR go back before the jump, because the sound routine returns straight to this
        // handler's caller.
        restore(ctx, 14);
        return tail_fn(ctx, tm, f_06011B44, at, 0x06011B44);
    }
    if (phase != 2) {
        restore(ctx, 14);
        return rts(ctx);
    }
    // The slot is already freed here, so it must be neither moved nor drawn.
    if (script_ended(ctx, tm, s, at + 0x70)) {
        restore(ctx, 14);
        return rts(ctx);
    }
    if (burst) {
        const u32 vx = s + slot::kVelocityX, vy = s + slot::kVelocityY;
        // The signed shift rounds down: a step of 3 adds 1, a step of -3 adds -2.
        st32(vx, ld32(vx) + u32(i32(ld32(kScrollStepXYZ)) >> 1));
        st32(vy, ld32(vy) + u32(i32(ld32(kScrollStepXYZ + 4)) >> 1));
        on_slot(ctx, tm, f_06014412, s, at + 0x9A);
    } else {
        slow_and_move(ctx, tm, s, at + 0x7C);
        // Drift is added after the move, so it shows from the next frame on.
        if (form == Form::drifting) on_slot(ctx, tm, f_06027824, s + slot::kRecord, at + 0xA4);
    }
    r[4] = s + slot::kRecord;
    restore(ctx, 14);
    if (burst) return tail_fn(ctx, tm, f_0600E352, at, 0x0600E352);
    tail_fn(ctx, tm, f_0600DBAE, at, 0x0600DBAE);
}
} // namespace

void f_0602FACE(SH2Context& ctx) {
    effect(ctx, r_0602FACE, Form::burst, 0x0602FACE);
}
void f_0602FB9A(SH2Context& ctx) {
    effect(ctx, r_0602FB9A, Form::explosion, 0x0602FB9A);
}
void f_06030296(SH2Context& ctx) {
    effect(ctx, r_06030296, Form::drifting, 0x06030296);
}

} // namespace p_stv
