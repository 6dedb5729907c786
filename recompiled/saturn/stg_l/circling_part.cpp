// A member of the parent's circling set: hidden until the battle starts,
// then placed at its own base angle plus the set's common angle, pushed out
// by the common distance, hit-tested while the set's state is positive and
// spawning its linked objects once each time that state rises to 2. The
// member that the players destroy scores and marks the whole set destroyed;
// a negative state explodes every member without score.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Handles one member of a set that shares a state byte, an angle and a distance in fixed memory.
// Each call first follows the parent, even while hidden, and frees the slot if that fails. Phase 0
// sets up, phase 1 waits for the battle, and phases 2 and 3 form a latch around the spawning of
// linked objects. Both of these end in the common placement, hit test and draw. A kill writes -1
// to the shared state, which the other members read on their own calls.
Routine r_060E3EBA{module, 0x060E3EBA, f_060E3EBA, 190};

namespace {
using namespace l_slot;

constexpr u32 kCirclingKind = 117;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kHitPointsTable = 0x060ECBC4;
constexpr u32 kHitDescriptor = 0x060ECC2C;
constexpr u32 kBaseAngles = 0x060ED554;
constexpr u32 kLinkedList = 0x060F2FC8;
constexpr u32 kExplosionHandler = 0x0602C69E;
constexpr u32 kKillScore = 200000;
constexpr u32 kLockOnTarget = 0x20;
constexpr u32 kFirstPattern = 63;
constexpr u32 kDepthBias = 0xFFFA0000;
constexpr u32 kLinkedSlots = 256;
constexpr u32 kDownward64 = 0xFFFF8040;

namespace at {
constexpr u32 kFollow = 0x24;
constexpr u32 kReset = 0x52;
constexpr u32 kHitPoints = 0x6C;
constexpr u32 kSpawn = 0xAE;
constexpr u32 kPush = 0xEA;
constexpr u32 kHitTest = 0x10A;
constexpr u32 kExplode = 0x11C;
constexpr u32 kScore = 0x130;
constexpr u32 kDraw = 0x166;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x168, 0x172, 6);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

i32 set_state() {
    // The byte is signed: the 0xFF stored on a kill reads back as -1 and fails the positive tests.
    return i32(i8(ld8(kCirclingState)));
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x44, 0x54, 8);
    st8(s + kKind, kCirclingKind);
    c.call(f_060E1BDA, at::kReset, s + kRecord);
    c.run(0x56, 0x6E, 12);
    st8(s + kHitMask, 2);
    st16(s + kHitShape, 1);
    st8(s + kCredit, 0);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointsTable);
    c.run(0x70, 0x74, 3);
    st8(s + kPhase, 1);
}

void draw(const OverlayCode& c, u32 s) {
    c.run(0x146, 0x168, 16);
    // Adds 128 and keeps bits 11 to 15, giving patterns 63 to 94. Heading 0x0780 gives 2048, step
    // 1 and pattern 64; 0xFFFF reads as -1, gives 127 and wraps to step 0.
    const u32 step = u32(i32(lds16(s + kHeading)) + 128) >> 11 & 31;
    st16(s + kPattern, kFirstPattern + step);
    c.call(p_mnk::f_0600EC4C, at::kDraw, s + kRecord, kDepthBias);
    leave(c);
}

void place_and_test(const OverlayCode& c, u32 s) {
    c.run(0xCC, 0xEC, 20);
    const u32 heading = ld16(kBaseAngles + 2 * lds16(s + kParam)) + ld16(kCirclingAngle);
    // The sum is kept to 16 bits, so angles wrap: 0xC000 plus 0x8000 gives 0x4000.
    st16(s + kHeading, heading);
    // Source and destination are the same position, so the push depends on the follow call having
    // run earlier in this call.
    c.call(p_mnk::f_060160E0, at::kPush, s + kX, s + kX, lds16(s + kHeading), lds16(kCirclingDistance));
    c.run(0xEE, 0xF8, 7);
    const i32 state = set_state();
    // State 0 shows the member but skips the hit test, so it cannot be damaged.
    if (state == 0) return draw(c, s);
    if (state > 0) {
        c.run(0xFA, 0x10C, 6);
        const u32 hit = c.call(p_mnk::f_06027A2E, at::kHitTest, s, kHitDescriptor);
        c.run(0x10E, 0x112, 3);
        // A negative result means destroyed and goes on to the explosion, where a negative set
        // state arrives without any hit test.
        if (i32(hit) >= 0) return draw(c, s);
    }
    c.run(0x114, 0x11E, 5);
    c.call(p_mnk::f_06007EC8, at::kExplode, kExplosionHandler, s);
    c.run(0x120, 0x126, 4);
    // Zero hit points mark the member that was shot down. The others explode with points left, so
    // they neither score nor write the state.
    if (ld16(s + kHitPoints) == 0) {
        c.run(0x128, 0x132, 5);
        c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
        c.run(0x134, 0x144, 6);
        st8(kCirclingState, 0xFF);
    }
    draw(c, s);
}
} // namespace

void f_060E3EBA(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3EBA);
    c.run(0x00, 0x18, 10);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = kCirclingState;
    ctx.r[12] = 0;
    const u32 s = ctx.r[14];
    c.run(0x1A, 0x26, 5);
    if (c.call(p_mnk::f_06015B4E, at::kFollow, s) == 0xFFFFFFFF) {
        c.run(0x28, 0x2C, 3);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0x2E, 0x42, 12);
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        [[fallthrough]];
    case 1:
        c.run(0x76, 0x80, 6);
        // Leaves without drawing, and the lock-on credit stays 0 until the battle state is
        // nonzero.
        if (ld32(kBattleState) == 0) return leave(c);
        c.run(0x82, 0x8A, 5);
        st8(s + kCredit, kLockOnTarget);
        st8(s + kPhase, 2);
        [[fallthrough]];
    case 2:
        c.run(0x8C, 0x96, 6);
        if (set_state() >= 2) {
            c.run(0x98, 0xB0, 12);
            // The fifth argument is passed on the stack and removed after the call, so that leave
            // finds the saved registers.
            push(ctx, kDownward64);
            c.call(p_mnk::f_06032562, at::kSpawn, s, kLinkedList, 0, kLinkedSlots);
            ctx.r[15] += 4;
            c.run(0xB2, 0xB6, 3);
            // Phase 3 blocks another spawn while the state stays at 2 or more. States 1, 2, 2, 1,
            // 2 spawn twice, at each rise to 2.
            st8(s + kPhase, 3);
        }
        return place_and_test(c, s);
    case 3:
        c.run(0xB8, 0xC2, 6);
        if (set_state() <= 1) {
            c.run(0xC4, 0xCA, 3);
            st8(s + kPhase, 2);
        }
        return place_and_test(c, s);
    default:
        return leave(c);
    }
}

} // namespace p_stg_l
