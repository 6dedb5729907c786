// A scripted large enemy that ends in a burst: the slot plays the effect of
// its kind where the enemy was and, while the effect's script runs, spawns
// one fragment a frame running the kind handler, up to the low byte of its
// count, scattered by the spreads its second parameter gives in whole units.
// The drifting and linked kinds keep moving as their handlers would. The
// script's end frees the slot; fragments still due then are never spawned.
#include "recompiled/saturn/mnk/enemies_e/kind_steps.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0604C0D4{module, 0x0604C0D4, f_0604C0D4, 194};

namespace {
using namespace kind_steps;
using namespace kind_slot;
constexpr int kSaved = 13;

void start(Walk& w) {
    const u32 s = w.slot();
    open_hand_over(w);
    w.run(3);
    w.call(f_0604D384, s + kSprite, script_kind(s));
    w.run(4);
    const u32 spread_x = w.call(f_0605B2F4, u32(i32(lds16(s + kParam2)) >> 8) & 0xFF);
    w.run(2);
    st32(kind_data::kFragmentSpreadX, spread_x);
    const u32 spread_y = w.call(f_0605B2F4, ld16(s + kParam2) & 0xFF);
    w.run(6);
    st32(kind_data::kFragmentSpreadY, spread_y);
    const u32 kind = script_kind(s);
    if (kind <= 8) {
        w.run(4);
        st32(s + kChildHandler, remains_data::kCompanionRoutines[kind]);
    }
    w.run(8);
    st16(s + kScriptCount, ld16(s + kScriptCount) & 0xFF);
    st16(s + kParam2, 0);
    st8(s + slot::kPhase, 2);
}

void running(Walk& w) {
    const u32 s = w.slot();
    w.at = 0xC0;
    const u32 step = w.call(f_0601612A, s + kSprite);
    w.run(2);
    if (i32(step) < 0) {
        w.run(3);
        st8(s + slot::kKind, 0);
        return leave(w, kSaved);
    }
    w.run(8);
    const u32 spawned = lds16(s + kParam2);
    st16(s + kParam2, spawned + 1);
    if (i32(lds16(s + kScriptCount)) > i32(spawned)) {
        w.run(3);
        st32(kind_data::kFragmentHandler, ld32(s + kChildHandler));
        const u32 f =
            w.call(f_0602B58E, s + kSprite, kind_data::kFragmentBlock, kEffectFirstSlot, kEffectSlots);
        w.run(2);
        if (f != 0) {
            w.run(3);
            st32(f + kLink, ld32(s + kLink));
        }
    }
    w.at = 0x140;
    w.run(5);
    const u32 kind = script_kind(s);
    if (kind >= 3 && kind <= 8) {
        if (kind >= 6) w.call(f_06045D66, s);
        w.call(f_0602AAF4, s + kSprite);
        w.call(f_06016330, s);
    }
    w.at = 0x170;
    tail(w, kSaved, f_0600E6E6, s + kSprite);
}
} // namespace

void f_0604C0D4(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604C0D4);
    Walk w{c, 0};
    w.run(6);
    open_frame(ctx, kSaved);
    const u32 phase = ld8(ctx.r[14] + slot::kPhase);
    w.run(4);
    if (phase <= 1) {
        start(w);
    } else if (phase != 2) {
        w.at = 2 * r_0604C0D4.size - 10;
        return leave(w, kSaved);
    }
    running(w);
}

} // namespace p_mnk
