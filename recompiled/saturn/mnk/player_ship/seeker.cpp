// The seeker of a lock launch: out on its own heading of the fan, homing on
// its web lock's target or gliding to rest, then a burst that rides on what
// it touched and plays the burst schedule.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"
#include "recompiled/saturn/mnk/startup/distances.h"

namespace p_mnk {

// Drives one seeker through the phase byte in its slot, one step per call. Phase 0 sets it up and
// picks homing (1) if the lock entry still matches its target, or gliding (2) if not. A used-up
// life or a finished glide leads to phase 3, a touch to 3 or 5; burst_start then adds one, and the
// burst plays on until kSeekerSchedule reads 0 and the slot is freed. The return address pushed at
// entry is popped once on each path, before rts or the tail jump.
Routine r_06019B96{module, 0x06019B96, f_06019B96, 449};

namespace {
constexpr u32 kFlightCube = 0x000A0000;
constexpr u32 kBurstSound = 0x801A;
constexpr u32 kFullSteer = 0x00010000;

u32 draw_random(SH2Context& ctx, const Timing& tm, u32 ret) {
    polled_call(ctx, tm, f_0605B91E, ret);
    return ctx.r[0] & 15;
}

void stop_steps(SH2Context& ctx, const Timing& tm, u32 at, u32 ret) {
    const u32 n = draw_random(ctx, tm, ret) + 16;
    block(ctx, tm, 3);
    ctx.r[4] = at;
    ctx.r[5] = n;
    polled_call(ctx, tm, f_06016E34, ret + 8);
}

// Picks the burst start after a touch: 5 leads to phase 6, which calls f_06015A52 each frame, and
// 3 leads to phase 4, which does not.
u32 touched_phase(u32 at) {
    return ld8(at + obj::kParentKind) != 0 ? 5 : 3;
}

void set_up(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 36);
    st8(at + slot::kKind, kSeekerKind);
    st8(at + obj::kTargetMask, 0x3E);
    st8(at + obj::kCredit, (ld8(at + obj::kCredit) & 3) | 0x54);
    st8(at + obj::kParentKind, 0);
    st8(at + obj::kHitFlag, 0);
    st16(at + obj::kScale2, 0x0100);
    st16(at + obj::kWeight, 4);
    st8(at + obj::kSizeByte, 4);
    st8(at + obj::kDamage, 3);
    st16(at + obj::kDrawFlags, 0x0080);
    st32(at + obj::kDrawing, kCommonPatternTable);
    r[4] = at + obj::kRecord;
    r[5] = kSeekerScript;
    polled_call(ctx, tm, f_0601617C, 0x06019C16);
    block(ctx, tm, 12);
    st16(at + obj::kColour, 0x00A0);
    st16(at + obj::kHeading, 16 * ld16(at + obj::kWord72) + 8);
    st32(at + obj::kVz, 0);
    // The life starts at 60 to 75. Because life_out tests the value before lowering it and wants
    // it negative, 60 passes 61 checks and the 62nd reports true.
    st16(at + obj::kWord7E, draw_random(ctx, tm, 0x06019C36) + 60);
    block(ctx, tm, 14);
    const u32 e = ld32(at + obj::kWord88);
    // The null test must come first, since the entry is read next. The target slot's kind byte
    // must still equal the kind in the entry; a slot freed or reused for another kind since the
    // lock fails here, and the seeker glides.
    const bool live = e != 0 && ld8(e + lock_entry::kKind) != 0 &&
                      ld8(ld32(e + lock_entry::kTarget) + slot::kKind) == ld8(e + lock_entry::kKind);
    if (live) {
        block(ctx, tm, 14);
        st32(at + 12, ld32(e + lock_entry::kTarget));
        st8(at + obj::kLockedKind, ld8(e + lock_entry::kKind));
        st8(at + slot::kPhase, 1);
        st16(at + obj::kSpeed, 0x0400);
        r[4] = at + obj::kRecord;
        polled_call(ctx, tm, f_06034D22, 0x06019C8A);
        const u32 increment = draw_random(ctx, tm, 0x06019C90) + 2;
        block(ctx, tm, 6);
        // The increment is 2 to 17 and the sum beside it starts at 0. Homing adds the increment
        // each frame, so 5 gives 5, 10, 15.
        st32(at + obj::kStep + 4, increment);
        st32(at + obj::kStep + 8, 0);
    } else {
        block(ctx, tm, 4);
        st16(at + obj::kSpeed, 0x1000);
        r[4] = at + obj::kRecord;
        polled_call(ctx, tm, f_06034D22, 0x06019CAE);
        stop_steps(ctx, tm, at, 0x06019CB4);
        block(ctx, tm, 3);
        st8(at + slot::kPhase, 2);
    }
}

// True when the life counter, read before it is lowered, was negative.
bool life_out(SH2Context& ctx, const Timing& tm, u32 at) {
    block(ctx, tm, 6);
    const i32 c = i32(lds16(at + obj::kWord7E));
    st16(at + obj::kWord7E, u32(c - 1));
    return c < 0;
}

void homing(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 10);
    const u32 e = ld32(at + obj::kWord88);
    const u32 t = ld32(at + 12);
    // A changed kind byte means the slot no longer holds what was locked. The entry is released
    // and the phase set to 2, yet the touch and life checks below still run this frame and may
    // replace that phase.
    if (ld8(t + slot::kKind) != ld8(at + obj::kLockedKind)) {
        stop_steps(ctx, tm, at, 0x06019CE4);
        block(ctx, tm, 5);
        st8(e + lock_entry::kKind, 0);
        st8(at + slot::kPhase, 2);
    } else {
        block(ctx, tm, 30);
        u32 f = ld32(at + obj::kStep + 8) + ld32(at + obj::kStep + 4);
        if (i32(f) > i32(kFullSteer)) f = kFullSteer;
        st32(at + obj::kStep + 8, f);
        // The difference vector takes 12 bytes of the context's stack. In the second call r5
        // points to it, so the space is given back only after that call.
        ctx.r[15] -= 12;
        const u32 d = ctx.r[15];
        for (u32 k = 0; k < 3; k++)
            st32(d + 4 * k, ld32(t + obj::kPosition + 4 * k) - ld32(at + obj::kPosition + 4 * k));
        r[4] = t + obj::kPosition;
        r[5] = at + obj::kPosition;
        polled_call(ctx, tm, f_060044B6, 0x06019D3C);
        block(ctx, tm, 5);
        r[4] = at + obj::kVelocity;
        r[5] = d;
        r[6] = ld32(at + obj::kStep + 8);
        polled_call(ctx, tm, f_060166F6, 0x06019D48);
        ctx.r[15] += 12;
    }
    block(ctx, tm, 4);
    if (ld8(at + obj::kHitFlag) != 0) {
        block(ctx, tm, 6);
        st8(e + lock_entry::kKind, 0);
        st8(at + slot::kPhase, touched_phase(at));
        // A touch skips both the life count and the f_06016330 call, whereas gliding makes its
        // closing call on a touch too.
        return;
    }
    if (life_out(ctx, tm, at)) {
        block(ctx, tm, 5);
        st8(e + lock_entry::kKind, 0);
        st8(at + slot::kPhase, 3);
    }
    block(ctx, tm, 2);
    r[4] = at;
    polled_call(ctx, tm, f_06016330, 0x06019D86);
}

void gliding(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 2);
    r[4] = at + obj::kRecord;
    polled_call(ctx, tm, f_0601706A, 0x06019DA0);
    block(ctx, tm, 4);
    // The order sets the priority: a zero result wins over a touch, and the life is lowered only
    // when neither happened.
    if (r[0] == 0) {
        st8(at + slot::kPhase, 3);
    } else if (ld8(at + obj::kHitFlag) != 0) {
        block(ctx, tm, 4);
        st8(at + slot::kPhase, touched_phase(at));
    } else if (life_out(ctx, tm, at)) {
        st8(at + slot::kPhase, 3);
    }
    block(ctx, tm, 2);
    r[4] = at;
    polled_call(ctx, tm, f_060163C2, 0x06019DD6);
}

// Runs even on the frame that chose a burst phase, so the burst starts on the next call. The
// return address is popped before the jump so that f_0600DF42 returns to this handler's caller.
void flight_tail(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 2);
    r[4] = at + obj::kRecord;
    polled_call(ctx, tm, f_0601612A, 0x06019DE6);
    block(ctx, tm, 3);
    r[4] = at;
    r[5] = kFlightCube;
    polled_call(ctx, tm, f_060299A0, 0x06019DEE);
    block(ctx, tm, 3);
    r[4] = at + obj::kRecord;
    ctx.pr = pop(ctx);
    branch_poll(ctx, tm);
    jump(ctx, f_0600DF42);
}

void burst_start(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    r[4] = ld32(at + obj::kZ) - ld32(kCameraZ);
    polled_call(ctx, tm, f_06056D1C, 0x06019E0E);
    block(ctx, tm, 6);
    r[5] = 0 - r[0];
    r[4] = ld32(at + obj::kX) - ld32(kCameraX);
    polled_call(ctx, tm, f_060355B8, 0x06019E1E);
    block(ctx, tm, 4);
    // A result of 0 maps to the middle, 64, and the mask keeps the value in 0 to 127: -64 gives 0,
    // and 64 wraps to 0 as well.
    r[5] = (r[0] + 64) & 127;
    r[4] = kBurstSound;
    polled_call(ctx, tm, f_060505D4, 0x06019E2A);
    block(ctx, tm, 20);
    st8(at + obj::kDamage, 6);
    st8(at + obj::kTargetMask, 0x3F);
    st32(at + obj::kDrawing, ld32(kExplosionDrawing + 4 * lds16(at + obj::kWord74)));
    st16(at + obj::kPattern, 1);
    // The schedule index must be 0 before burst_step reads it later in the same frame. Adding one
    // to the phase turns 3 into 4 and 5 into 6, so this start runs once.
    st16(at + obj::kWord7C, 0);
    st8(at + slot::kPhase, ld8(at + slot::kPhase) + 1);
}

void burst_step(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 14);
    const u32 n = lds16(at + obj::kWord7C);
    st16(at + obj::kWord7C, n + 1);
    const u32 s = lds16(kSeekerSchedule + 2 * n);
    st16(at + obj::kScale2, s);
    // True at indexes 3, 7, 11 and so on. A scale of 0x0100 passes 0x00400000 in r5.
    if (((n + 1) & 3) == 0) {
        block(ctx, tm, 3);
        r[4] = at;
        r[5] = s << 14;
        polled_call(ctx, tm, f_060299A0, 0x06019EC6);
    }
    block(ctx, tm, 8);
    st16(at + obj::kHeading, ld16(at + obj::kHeading) + 0x0200);
    // The zero entry ends the burst: clearing the kind byte frees the slot, and the routine
    // returns without the jump to f_0600F03E.
    if ((s & 0xFFFF) == 0) {
        st8(at + slot::kKind, 0);
        ctx.pr = pop(ctx);
        rts(ctx);
        return;
    }
    r[4] = at + obj::kRecord;
    ctx.pr = pop(ctx);
    branch_poll(ctx, tm);
    jump(ctx, f_0600F03E);
}

} // namespace

void f_06019B96(SH2Context& ctx) {
    enter(ctx, r_06019B96);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 at = ctx.r[4];
    push(ctx, ctx.pr);
    block(ctx, tm, 8);
    switch (ld8(at + slot::kPhase)) {
    case 0:
        set_up(ctx, tm, at);
        block(ctx, tm, 3);
        ctx.pr = pop(ctx);
        rts(ctx);
        return;
    case 1:
        homing(ctx, tm, at);
        return flight_tail(ctx, tm, at);
    case 2:
        gliding(ctx, tm, at);
        return flight_tail(ctx, tm, at);
    case 3:
    case 5:
        burst_start(ctx, tm, at);
        return burst_step(ctx, tm, at);
    case 4:
        block(ctx, tm, 2);
        ctx.r[4] = at + obj::kRecord;
        polled_call(ctx, tm, f_0602AAF4, 0x06019E7A);
        return burst_step(ctx, tm, at);
    case 6:
        block(ctx, tm, 2);
        ctx.r[4] = at;
        polled_call(ctx, tm, f_06015A52, 0x06019E8E);
        block(ctx, tm, 3);
        // A result of -1 turns phase 6 into 4, and nothing here sets 6 again; the burst goes on at
        // the same schedule index.
        if (ctx.r[0] == 0xFFFFFFFF) st8(at + slot::kPhase, 4);
        return burst_step(ctx, tm, at);
    default:
        return flight_tail(ctx, tm, at);
    }
}

} // namespace p_mnk
