// Remains that burst into chains of explosions: the set-up releases the
// record run, fires the shot pattern, starts an explosion on the object itself
// and spawns the first explosion of up to 128 chains at a random heading and
// length; for its 9 to 16 running frames the object drifts and each chain
// either turns and stretches its newest explosion or spawns the next one
// farther out along it. Then the slot is freed; the explosions run on.
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

Routine r_0604B104{module, 0x0604B104, f_0604B104, 616};

namespace {
using namespace remains;
using namespace remains_steps;
namespace callee = remains_callee;

// Locals: a scratch long, the three length steps at +4, the four turns at +12.
constexpr u32 kLocals = 20;
constexpr u32 kScratch = 0;
constexpr u32 kLengthCopy = 4;
constexpr u32 kTurnCopy = 12;
constexpr u32 kSetUp = 0x30;
constexpr u32 kRunning = 0x200;
constexpr u32 kLeave = 0x4B0;
constexpr u32 kMinimumLifetime = 8;

void leave(Walk& w) {
    w.at = kLeave;
    leave_frame(w, kLocals);
}

u32 family(Walk& w) {
    SH2Context& ctx = w.c.ctx;
    w.run(3);
    ctx.r[1] = companion_kind(w.slot());
    ctx.r[0] = 3;
    return w.call(f_060566F0);
}
u32 length_step(Walk& w, u32 f) {
    return lds16(w.c.ctx.r[15] + kLengthCopy + 2 * f);
}
u32 turn_step(Walk& w, u32 random) {
    return lds16(w.c.ctx.r[15] + kTurnCopy + 2 * (random & 3));
}

// The explosion pushed from where it was spawned: z by the heading's low
// byte, x and y by its high byte, each by `length`.
void place(Walk& w, u32 e, u32 length) {
    const u32 s = w.slot();
    w.run(4);
    w.call(f_06045F14, s + kVector, exts16(ld16(e + kHeading)) << 8, length);
    w.run(6);
    st32(e + kZ, ld32(e + kZ) + ld32(s + kVector));
    w.call(f_06016520, e + kX, exts16(ld16(e + kHeading)) & 0xFFFFFF00, length);
}

// The spawn of one explosion; r13 holds the chain's previous node at the
// call, which the spawner hands back when the list is empty.
u32 spawn(Walk& w, u32 prev) {
    w.c.ctx.r[13] = prev;
    return w.call(f_06031F9E, w.slot() + kSprite, remains_data::kChainSpawnList, kEffectFirstSlot,
                  kEffectSlots);
}

void set_up(Walk& w) {
    const u32 s = w.slot();
    w.at = kSetUp;
    w.call(f_0601788A, s);
    shot_pattern(w, s + kSprite);
    w.run(3);
    w.call(f_0604D384, s + kSprite, companion_kind(s));
    companion_choice(w);
    w.run(12);
    st16(s + kCountdown, ((ld16(s + kCountdown) & 0xFF) >> 1) + 1);
    st16(s + kLostChains, 0);
    st32(remains_data::kChainSpawnList, ld32(s + kCompanion));
    st16(s + kChainIndex, 0);
    u32 prev = s;
    const u32 top = w.at;
    while (i32(lds16(s + kChainIndex)) < i32(lds16(s + kCountdown))) {
        w.at = top;
        w.run(2);
        const u32 e = spawn(w, prev);
        w.run(4);
        st32(prev + kChainTail, e);
        if (e == 0) {
            w.run(3);
            st16(s + kLostChains, ld16(s + kLostChains) + 1);
        } else {
            w.at += 6;
            const u32 heading = w.random();
            w.run(3);
            st16(e + kHeading, heading & 0xFF00);
            const u32 spread = w.random() & 0x3FF;
            st16(e + kBehaviourCounter, spread + length_step(w, family(w)));
            w.run(3);
            st32(e + kLink, ld32(s + kLink));
            place(w, e, lds16(e + kBehaviourCounter));
            const u32 counter = w.random();
            w.run(6);
            st16(prev + kChainCounter, counter & 7);
            prev = e;
            st32(e + kChainTail, 0);
        }
        w.run(3);
        st16(s + kChainIndex, ld16(s + kChainIndex) + 1);
        w.loop_back();
    }
    w.at = top + 0x100;
    w.run(10);
    const u32 lifetime = ld8(s + kIndexByte) & 15;
    st8(s + kIndexByte, lifetime < kMinimumLifetime ? kMinimumLifetime : lifetime);
    st8(s + slot::kPhase, 2);
}

// One pass of the chain loop; prev is the node whose link leads to the chain.
void step_chain(Walk& w, u32& prev) {
    SH2Context& ctx = w.c.ctx;
    const u32 s = w.slot();
    w.run(4);
    const u32 c = ld32(prev + kChainTail);
    if (c == 0) return;
    w.run(6);
    const u32 t = lds16(prev + kChainCounter);
    st16(prev + kChainCounter, t + 1);
    ctx.r[1] = t;
    ctx.r[0] = lds16(s + kCountdown) + 1;
    const u32 due = w.call(f_060566F0);
    w.run(2);
    if (due != 0) {
        const u32 turn = w.random();
        w.run(4);
        st16(c + kHeading, ld16(c + kHeading) + turn_step(w, turn));
        const u32 spread = w.random() & 0x3FF;
        st16(c + kBehaviourCounter, ld16(c + kBehaviourCounter) + spread + length_step(w, family(w)));
        w.run(2);
        prev = c;
        return;
    }
    w.at += 0x40;
    const u32 e = spawn(w, prev);
    w.run(2);
    if (e == 0) {
        w.run(10);
        st32(prev + kChainTail, ld32(c + kChainTail));
        st16(prev + kChainCounter, ld16(ld32(prev + kChainTail) + kChainCounter));
        st16(s + kLostChains, ld16(s + kLostChains) + 1);
        return;
    }
    const u32 turn = w.random();
    w.run(4);
    st16(e + kHeading, ld16(c + kHeading) + turn_step(w, turn));
    const u32 spread = w.random() & 0x3FF;
    st16(e + kBehaviourCounter, ld16(c + kBehaviourCounter) + spread + length_step(w, family(w)));
    w.run(6);
    st32(e + kLink, ld32(s + kLink));
    const i32 length = i32(lds16(e + kBehaviourCounter));
    st32(ctx.r[15] + kScratch, u32(length < 0 ? -length : length));
    place(w, e, ld32(ctx.r[15] + kScratch));
    w.run(10);
    st16(e + kChainCounter, ld16(c + kChainCounter));
    st32(e + kChainTail, ld32(c + kChainTail));
    st32(prev + kChainTail, e);
    prev = e;
}

void running(Walk& w) {
    const u32 s = w.slot();
    w.at = kRunning;
    w.run(6);
    const u32 kind = companion_kind(s);
    if (kind >= 3 && kind <= 5) {
        w.call(f_0602AAF4, s + kSprite);
    } else if (kind >= 6 && kind <= 8) {
        w.call(f_06045D66, s);
        w.call(f_0602AAF4, s + kSprite);
    }
    w.call(f_06016330, s);
    w.run(8);
    st32(remains_data::kChainSpawnList, ld32(s + kCompanion));
    st16(s + kChainIndex, ld16(s + kLostChains));
    u32 prev = s;
    const u32 top = w.at;
    while (i32(lds16(s + kChainIndex)) < i32(lds16(s + kCountdown))) {
        w.at = top;
        step_chain(w, prev);
        w.at = top + 0x180;
        w.run(3);
        st16(s + kChainIndex, ld16(s + kChainIndex) + 1);
        w.loop_back();
    }
    w.at = top + 0x190;
    w.run(4);
    if (ld8(s + kIndexByte) != 0) {
        w.run(2);
        st8(s + kIndexByte, ld8(s + kIndexByte) - 1);
    } else {
        w.run(2);
        st8(s + slot::kKind, 0);
    }
}
} // namespace

void f_0604B104(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604B104);
    Walk w{c, 0};
    w.run(10);
    enter_frame(ctx, kLocals);
    w.run(12);
    const u32 sp = ctx.r[15];
    for (u32 k = 0; k < 8; k += 2)
        st16(sp + kTurnCopy + k, ld16(remains_data::kChainTurns + k));
    for (u32 k = 0; k < 6; k += 2)
        st16(sp + kLengthCopy + k, ld16(remains_data::kChainLengths + k));
    const u32 phase = ld8(ctx.r[14] + slot::kPhase);
    w.run(6);
    if (phase <= 1)
        set_up(w);
    else if (phase == 2)
        running(w);
    leave(w);
}

} // namespace p_mnk
