// A wandering particle: set up beside the spot where its slot's previous
// part stood, it flies along its heading (variant A straight for a random
// distance first), then wanders with random turns while its speed drifts by
// steps of 8, and frees its slot after 15 to 30 wander frames. The number
// and order of its random draws per frame are part of its behaviour.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Runs one frame of the particle per call, picking the step from the phase byte in its slot.
// Set-up and the first flight step share a call; later calls either fly or wander, and an unknown
// phase does nothing. All state that lasts between frames lives in the slot, while the stack frame
// only holds offsets used during set-up. Each step leaves the velocity in the slot for the move
// that follows, and the entry draws the record unless the slot was just freed.
Routine r_06052D2C{module, 0x06052D2C, f_06052D2C, 438};

using namespace scene_objects;

namespace {

constexpr u32 kFrame = 8;
constexpr u32 kQuarterTurn = 0x4000;

struct Wanderer {
    SH2Context& ctx;
    const Timing& tm;
    u32 s, frame;

    // Each call advances the shared random sequence, so adding, dropping or reordering one changes
    // every later draw.
    u32 random(u32 ret) { return scene_call(ctx, tm, f_06058176, ret); }
    // A draw for a field: its address pushed around the call.
    u32 random_for(u32 field, u32 ret) {
        push(ctx, s + field);
        const u32 v = random(ret);
        ctx.r[15] += 4;
        return v;
    }
    void step_along(u32 angle, u32 length, u32 ret) {
        u32* r = ctx.r;
        r[4] = s + slot::kX;
        r[5] = angle;
        r[6] = length;
        scene_call(ctx, tm, f_06014570, ret);
    }
    // The speed comes from the slot, not from an argument, so kSpeed must be stored before this is
    // called.
    void velocity(u32 angle, u32 ret) {
        u32* r = ctx.r;
        r[4] = s + slot::kVx;
        r[5] = angle;
        r[6] = lds16(s + slot::kSpeed);
        scene_call(ctx, tm, f_060423E0, ret);
    }
    void on_record(SH2Fn fn, u32 ret) {
        ctx.r[4] = s + slot::kRecord;
        scene_call(ctx, tm, fn, ret);
    }
    void move(u32 ret) {
        ctx.r[4] = s + slot::kRecord;
        scene_call(ctx, tm, f_06044D42, ret);
    }
    void set_up();
    void fly();
    bool wander();
};

void Wanderer::set_up() {
    u32* r = ctx.r;
    st8(s + slot::kPhase, 1);
    st16(s + slot::kDrawFlags, 0x0080);
    st8(s + slot::kSize, 1);
    st16(s + slot::kColour, 0x0680);
    st32(s + slot::kShapes, kParticleShapes);
    st16(s + slot::kPattern, 2);
    st16(s + slot::kScale2, 0x0100);
    st32(s + slot::kZ, ld32(ld32(s + slot::kParent) + slot::kZ));
    r[5] = kParticleScript;
    on_record(f_060141CC, 0x06052D7E);
    const u32 heading = lds16(s + slot::kHeading);
    // A non-zero kWord112 leaves set-up in phase 2, to fly straight first; zero adds one more
    // phase step and goes directly to wandering in phase 3.
    if (ld16(s + slot::kWord112) != 0) {
        st16(s + slot::kWord114, (random(0x06052D8E) & 0xFF) + 0x80);
        st16(s + slot::kSpeed, ld16(s + slot::kWord114));
        st16(s + slot::kLimit, (random(0x06052DA2) & 0x0F) + 5);
        st16(frame, random(0x06052DB0) & 7);
        st16(s + slot::kTurnMode, 2);
    } else {
        st16(s + slot::kWord114, (random(0x06052DC2) & 0xFF) + 0x170);
        st16(s + slot::kSpeed, ld16(s + slot::kWord114));
        st16(s + slot::kLimit, (random(0x06052DD6) & 0x1F) + 32);
        st16(frame, random(0x06052DE4) & 7);
        // This call takes its operands in r1 and r0, not from r4 on. The limit is still the small
        // value 32 to 63 here, as it is scaled only at the end of set-up.
        r[1] = random(0x06052DEC);
        r[0] = lds16(s + slot::kLimit);
        st16(frame + 2, scene_call(ctx, tm, f_060532BC, 0x06052DF4));
        step_along(heading, lds16(frame + 2) << 8, 0x06052E06);
        st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
    }
    u32 side;
    if ((random(0x06052E12) & 0x0F) >= 8) {
        st16(s + slot::kTurnMode, 0);
        side = heading + kQuarterTurn;
    } else {
        st16(s + slot::kTurnMode, 1);
        side = heading - kQuarterTurn;
    }
    step_along(side, lds16(frame) << 8, 0x06052E3A);
    // Two draws in 16 replace the turn mode with 3, which wander never turns; the sideways offset
    // already made stays.
    if ((random(0x06052E42) & 0x0F) < 2) st16(s + slot::kTurnMode, 3);
    velocity(heading, 0x06052E56);
    st16(s + slot::kCounter, (random_for(slot::kCounter, 0x06052E64) & 0x0F) + 15);
    st32(s + slot::kDistance, 0);
    st16(s + slot::kTurn, 0);
    // Scaled to the units of kDistance; the largest, 63 << 8 = 16128, still fits a signed word,
    // which fly relies on.
    st16(s + slot::kLimit, ld16(s + slot::kLimit) << 8);
    st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
}

void Wanderer::fly() {
    on_record(f_0601417A, 0x06052EA2);
    move(0x06052EAA);
    // Adds the starting speed, not the position change. With speed 128 and limit 5 << 8 = 1280,
    // the tenth frame only equals the limit and the eleventh ends the flight. After a direct
    // start, the one step here is at most 623 against at least 8192, so phase 3 is not overshot.
    st32(s + slot::kDistance, ld32(s + slot::kDistance) + lds16(s + slot::kWord114));
    if (i32(ld32(s + slot::kDistance)) > i32(lds16(s + slot::kLimit)))
        st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
}

// False on the frame that frees the slot.
bool Wanderer::wander() {
    on_record(f_0601417A, 0x06052EDA);
    const i32 mode = i16(ld16(s + slot::kTurnMode));
    if (mode >= 0 && mode <= 2) {
        const u32 side = random(0x06052EF0) & 0x0F;
        const u32 turn = random_for(slot::kTurn, 0x06052EFC) & 0x7FF;
        // Mode 0 adds the turn in 10 of 16 draws and mode 1 subtracts it in 10 of 16, so each
        // curves mostly one way. The sum wraps as a 16-bit angle.
        const bool add = mode == 0 ? side < 10 : mode == 1 ? side >= 10 : side >= 8;
        st16(s + slot::kTurn, ld16(s + slot::kTurn) + (add ? turn : 0 - turn));
    }
    st16(s + slot::kCounter, ld16(s + slot::kCounter) - 1);
    // Tested after the decrement, so a count of 15 gives 14 moving frames and frees on the
    // fifteenth, before the speed draw.
    if (ld16(s + slot::kCounter) == 0) {
        st8(s + slot::kActive, 0);
        return false;
    }
    const i32 speed = i16(ld16(s + slot::kSpeed));
    // Slowing is the likelier case, 10 in 16, but stops at 8 or less, so the speed stays positive.
    // Steps of 8 from the starting speed also mean it climbs back to exactly that value and no
    // higher.
    if ((random(0x06052F4E) & 0x0F) < 10) {
        if (speed > 8) st16(s + slot::kSpeed, u32(speed - 8));
    } else if (speed < i16(ld16(s + slot::kWord114))) {
        st16(s + slot::kSpeed, u32(speed + 8));
    }
    velocity(lds16(s + slot::kHeading) + lds16(s + slot::kTurn), 0x06052F86);
    move(0x06052F8E);
    return true;
}

} // namespace

void f_06052D2C(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_06052D2C);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    const u32 s = r[4];
    r[14] = s;
    // The frame address is taken after the pushes and the reservation, so pushes made by later
    // calls land below it.
    Wanderer w{ctx, tm, s, r[15]};
    bool draw = false;
    switch (ld8(s + slot::kPhase)) {
    case 0:
    case 1:
        w.set_up();
        w.fly();
        draw = true;
        break;
    case 2:
        w.fly();
        draw = true;
        break;
    case 3:
        draw = w.wander();
        break;
    default:
        break;
    }
    // The stack and saved registers are restored before the draw routine is entered as a tail, so
    // it returns straight to this object's caller.
    r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    if (!draw) return rts(ctx);
    r[4] = s + slot::kRecord;
    scene_tail(ctx, tm, f_0600ECAA);
}

} // namespace p_stv
