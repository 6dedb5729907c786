// Wrecks: an object keeping the look of what held its slot, coasting to a
// stop over about 120 frames, dropping a trail puff on every sixth frame of
// a random countdown of 30 to 61 frames, then taking the blast look and
// exploding in place until its script ends. The drifting form adds a 64th of
// the scroll step to its velocity after every move.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_bc/effect_steps.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

Routine r_0602FC80{module, 0x0602FC80, f_0602FC80, 203};
Routine r_0603037E{module, 0x0603037E, f_0603037E, 221};

namespace {
using namespace enemies_bc;

void wreck(SH2Context& ctx, const Routine& self, bool drifts, u32 at) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    save(ctx, 14);
    const u32 s = r[14] = r[4];
    u32 phase = ld8(s + slot::kPhase);
    if (phase <= 1) {
        clear_hits(s);
        st16(s + slot::kColour, ld16(s + slot::kBaseColour));
        const u32 n = call_fn(ctx, tm, f_06058176, at + 0x1C);
        st16(s + slot::kWord112, (n & 0x1F) + 30);
        r[4] = s;
        r[5] = 120;
        call_fn(ctx, tm, f_06014E84, at + 0x2A);
        spawn_group(ctx, tm, s, kWreckGroup, kEffectSlots, at + 0x36);
        st8(s + slot::kPhase, phase = 2);
    }
    if (phase == 2) {
        const u32 left = (ld16(s + slot::kWord112) - 1) & 0xFFFF;
        st16(s + slot::kWord112, left);
        if (left == 0) {
            blast_look(s);
            r[4] = s + slot::kRecord;
            r[5] = kExplosionScript2;
            call_fn(ctx, tm, f_060141CC, at + 0x6A);
            spawn_group(ctx, tm, s, kBurstGroup, kEffectSlots, at + 0x76);
            st8(s + slot::kPhase, 3);
            r[4] = kBlastSound;
            call_fn(ctx, tm, f_06011B44, at + 0x82);
        } else {
            r[1] = exts16(left);
            r[0] = 6;
            if (call_fn(ctx, tm, f_060531F4, at + 0x90) == 0) {
                const u32 puff = spawn_at(ctx, tm, enemies_entry::kTrailPuff, s, kFromTop | kEffectSlots, at + 0xA8);
                if (puff != 0) {
                    st32(puff + slot::kVelocityX, 0);
                    st32(puff + slot::kVelocityY, 0);
                    st32(puff + slot::kVelocityZ, 0);
                }
            }
        }
    } else if (phase == 3) {
        if (script_ended(ctx, tm, s, at + 0xC0)) {
            restore(ctx, 14);
            return rts(ctx);
        }
    } else {
        restore(ctx, 14);
        return rts(ctx);
    }
    slow_and_move(ctx, tm, s, at + 0xD0);
    if (drifts) on_slot(ctx, tm, f_06027824, s + slot::kRecord, at + 0xF0);
    r[4] = s + slot::kRecord;
    restore(ctx, 14);
    tail_fn(ctx, tm, f_0600ECAA, at, 0x0600ECAA);
}
} // namespace

void f_0602FC80(SH2Context& ctx) {
    wreck(ctx, r_0602FC80, false, 0x0602FC80);
}
void f_0603037E(SH2Context& ctx) {
    wreck(ctx, r_0603037E, true, 0x0603037E);
}

} // namespace p_stv
