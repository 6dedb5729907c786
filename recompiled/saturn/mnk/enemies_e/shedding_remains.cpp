// Remains that wobble and then shed their parts: once the countdown has run
// out, one visible part at a time, picked at random, fires the shot pattern
// and is replaced by an explosion object of its own, linked into a chain of
// released parts that the handler keeps awake; when no part is left the body
// fires the pattern and goes to the ending handler.
#include "recompiled/saturn/mnk/enemies_e/turning_steps.h"

#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_mnk {

Routine r_0604A4D0{module, 0x0604A4D0, f_0604A4D0, 1562};

namespace {
using namespace remains;
using namespace remains_steps;
namespace callee = remains_callee;

constexpr TurningLayout kLayout{0x40, 0x300, 0x380, 0x620, 0xB60};
constexpr u32 kRelease = 0x900;
constexpr u32 kChainWalk = 0xA80;
constexpr u32 kFinal = 0xB00;
constexpr u32 kLeave = 0xC00;
constexpr u32 kAwakePattern = 8; // released parts past this pattern are set back to phase 1

void leave(Walk& w) {
    w.at = kLeave;
    leave_frame(w, kTurningLocals);
}

// Keeps the released parts whose pattern is past 8 in phase 1, from the
// slot along the chain, and cuts the chain in front of a freed member. A part
// respawned into the slot of the chain's tail links to itself; the walk ends
// there instead of going round it for ever.
void chain_walk(Walk& w) {
    u32 a = w.slot();
    w.at = kChainWalk;
    const u32 top = w.at;
    for (;;) {
        w.at = top;
        w.run(6);
        const u32 n = ld32(a + kChainLink);
        if (n == 0 || ld8(a + kSprite) != 0xFF) return;
        w.run(4);
        if (ld8(n + slot::kKind) != 0xFF) {
            w.run(2);
            st32(a + kChainLink, 0);
            return;
        }
        w.run(4);
        if (ld16(n + kPattern) > kAwakePattern) st8(n + slot::kPhase, 1);
        if (n == a) return;
        a = n;
        w.loop_back();
    }
}

// A visible part of group B, or -1 when 598 picks found none.
i32 pick_part(Walk& w) {
    SH2Context& ctx = w.c.ctx;
    const u32 s = w.slot();
    w.run(2);
    const u32 top = w.at;
    for (u32 t = 0;;) {
        w.at = top;
        const u32 v = w.random();
        w.run(8);
        ctx.r[1] = v;
        ctx.r[0] = lds16(s + kGroupBEnd) - lds16(s + kGroupBFirst);
        const u32 p = (ld16(s + kGroupBFirst) + w.call(f_060567B8)) & 0xFFFF;
        w.run(5);
        t = (t + 1) & 0xFFFF;
        if (i32(i16(t)) > i32(remains_data::kMaxPicks)) return -1;
        w.run(4);
        if (ld16(record_at(s, p) + run_field::kVisible) != 0) return i32(p);
        w.loop_back();
    }
}

void release(Walk& w, u32 p) {
    const u32 s = w.slot();
    const u32 part = record_at(s, p);
    shot_pattern(w, part);
    w.run(4);
    st32(remains_data::kSheddingSpawnList, ld32(s + kCompanion));
    const u32 o = w.call(f_06031F9E, part, remains_data::kSheddingSpawnList, kEffectFirstSlot, kEffectSlots);
    w.run(2);
    if (o == 0) return;
    w.run(12);
    st16(record_at(s, p) + run_field::kVisible, 0);
    st8(o + slot::kKind, 0xFF);
    st8(o + kSprite, 0xFF);
    st32(o + kZ, ld32(o + kZ) + remains_data::kCompanionRise);
    w.run(12);
    st32(o + kVelocityX, ld32(s + kVelocityX));
    st32(o + kVelocityY, ld32(s + kVelocityY));
    st32(o + kLink, ld32(s + kLink));
    st16(o + kGroupAFirst, p);
    st32(o + kChainLink, 0);
    w.run(6);
    st32(ld32(s + kChainTail) + kChainLink, o);
    st32(s + kChainTail, o);
}

void final_sequence(Walk& w) {
    w.at = kFinal;
    shot_pattern(w, w.slot() + kSprite);
    w.at = kLayout.hand_over;
    hand_over(w, remains_handler::kEnding);
    leave(w);
}

// The countdowns and the release of parts, then the chain walk.
void release_step(Walk& w) {
    const u32 s = w.slot();
    w.at = kRelease;
    w.run(4);
    if (ld16(s + kCountdown) != 0) {
        w.run(3);
        st16(s + kCountdown, ld16(s + kCountdown) - 1);
    } else if (w.run(4), ld8(s + kIndexCount) != 0) {
        w.run(3);
        st8(s + kIndexCount, ld8(s + kIndexCount) - 1);
    } else {
        w.run(3);
        if (ld16(s + kGroupWord) == 0) return final_sequence(w);
        const i32 p = pick_part(w);
        if (p < 0) return final_sequence(w);
        release(w, u32(p));
        w.run(8);
        st16(s + kGroupWord, ld16(s + kGroupWord) - 1);
        st8(s + kIndexCount, ld8(s + kIndexByte));
    }
    chain_walk(w);
    leave(w);
}
} // namespace

void f_0604A4D0(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604A4D0);
    Walk w{c, 0};
    w.run(10);
    enter_frame(ctx, kTurningLocals);
    copy_heading_steps(w, remains_data::kSheddingHeadingSteps);
    const u32 phase = ld8(ctx.r[14] + slot::kPhase);
    w.run(6);
    if (phase > 3) return leave(w);
    if (phase <= 1 && !turning_set_up(w, kLayout, remains_data::kSheddingSpawnList, true)) return leave(w);
    if (phase <= 2 && !turning_phase_two(w, kLayout, true)) return leave(w);
    if (!turning_common(w, kLayout, false)) return leave(w);
    if (!turning_parts(w, kLayout)) return leave(w);
    release_step(w);
}

} // namespace p_mnk
