// Particles run by their callers once a frame on a sprite_record. The
// converging one starts on an arc about its base direction and flies
// straight at its target, its depth following by the step rule, until both
// x and y have stopped (result 2). The scattering one shoots out along its
// direction (or starts further out and to the side), then drifts with random
// turns and speed changes until its drift frames run out, when it is put
// back on its home point (result 2). The draws of random numbers, their
// number and order, are the game's.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/parts.h"

namespace p_stv {

Routine r_060448E0{module, 0x060448E0, f_060448E0, 111};
Routine r_060449BE{module, 0x060449BE, f_060449BE, 311};

namespace {
using namespace enemies_f;
// The state sits in the record's first byte. A caller sets it to 1 to begin, and both routines put
// it back to 1 when they answer 2, so the next call starts a new flight.
constexpr u32 kStart = 1, kOutward = 2, kDrift = 3;
constexpr u32 kArrived = 0x111, kNear = 0x00010000;
constexpr u32 kQuarter = 0x4000;
// Scattering particle fields (record offsets).
constexpr u32 kDriftFrames = 2, kHomeX = 60, kHomeY = 64, kRun = 68, kDriftSpeed = 72, kTurnMode = 74,
              kDeviation = 76;

// The divide helpers take the dividend in r1 and the divisor in r0, unlike the ordinary calls,
// whose arguments begin at r4.
u32 remainder(Calls& c, SH2Fn fn, u32 dividend, u32 divisor, u32 ret) {
    c.ctx.r[1] = dividend;
    c.ctx.r[0] = divisor;
    return c.call(fn, ret);
}
void polar(Calls& c, u32 rec, u32 direction, u32 length, u32 ret) {
    c.ctx.r[5] = direction;
    c.ctx.r[6] = length;
    c.call(f_06014570, rec + rec::kX, ret);
}
void velocity(Calls& c, u32 at, u32 direction, u32 speed, u32 ret) {
    c.ctx.r[5] = direction;
    c.ctx.r[6] = speed;
    c.call(f_060423E0, at, ret);
}
void move_xy(u32 rec) {
    st32(rec + rec::kX, ld32(rec + rec::kX) + ld32(rec + rec::kVelocityX));
    st32(rec + rec::kY, ld32(rec + rec::kY) + ld32(rec + rec::kVelocityY));
}
} // namespace

void f_060448E0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060448E0);
    Calls c{ctx, tm};
    u32* r = ctx.r;
    const u32 at = r_060448E0.address;
    const u32 rec = r[4], target = r[5], speed = exts16(r[6]), radius = exts16(r[7]);
    // The fifth argument is the low half of a stacked long. It is read before the save, which
    // moves the stack pointer.
    const u32 spread = lds16(r[15] + 2);
    enemies_bc::save(ctx, 10);
    r[15] -= 8; // the scratch vector
    const u32 scratch = r[15];
    if (ld8(rec) == kStart) {
        const u32 a1 = remainder(c, f_060531F4, c.random(at + 0x1C), spread, at + 0x24);
        polar(c, rec, (ld16(rec + rec::kHeading) + a1) & 0xFFFF, radius, at + 0x34);
        // The direction is taken after the particle has been put on its arc, so it leads from the
        // new place to the target. Shifting it by 8 below makes a 16-bit angle: 0x40 becomes
        // 0x4000.
        r[5] = ld32(target + 4) - ld32(rec + rec::kY);
        const u32 d = c.call(f_06031E14, ld32(target) - ld32(rec + rec::kX), at + 0x46);
        velocity(c, rec + rec::kVelocityX, d << 8, speed, at + 0x54);
        const u32 a2 = remainder(c, f_060531F4, c.random(at + 0x5C), spread, at + 0x64);
        velocity(c, scratch, a2, radius, at + 0x70);
        // Only the first component of this randomly turned vector is used, to vary the starting
        // depth; the second is dropped.
        st32(rec + rec::kZ, ld32(rec + rec::kZ) + ld32(scratch));
        st32(rec + rec::kVelocityZ, 0);
        st8(rec, ld8(rec) + 1);
        r[0] = 0;
    } else {
        r[5] = target;
        r[6] = rec + rec::kVelocityX;
        r[7] = kNear;
        // The arrival test comes before the move, so the frame that answers 2 neither moves nor
        // draws the particle. No home point is restored here, unlike in the scattering one.
        if (c.call(f_06044CB4, rec + rec::kX, at + 0x92) == kArrived) {
            st8(rec, kStart);
            r[0] = 2;
        } else {
            move_xy(rec);
            // The x and y course was set at the start, but the target's depth is read afresh each
            // frame.
            r[5] = ld32(target + 8);
            r[6] = speed << 8;
            c.call(f_060415EC, rec + rec::kZ, at + 0xB0);
            c.call(f_0600DBAE, rec, at + 0xB8);
            r[0] = 1;
        }
    }
    // The scratch vector must be released before the restore, which pops from the same stack.
    r[15] += 8;
    enemies_bc::restore(ctx, 10);
    rts(ctx);
}

void f_060449BE(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060449BE);
    Calls c{ctx, tm};
    u32* r = ctx.r;
    const u32 at = r_060449BE.address;
    const u32 rec = r[4], speed = exts16(r[5]), range = exts16(r[6]), distance = exts16(r[7]);
    enemies_bc::save(ctx, 9);
    const u32 state = ld8(rec);
    if (state == kStart) {
        u32 k = remainder(c, f_060532BC, c.random(at + 0x1A), range, at + 0x22);
        // With a range of 20, a k of 0 or of 16 to 19 passes this test, while 15 leaves 5 and
        // fails. A particle that passes starts further out and has its state raised here and again
        // below, from 1 to 3, so it skips the outward flight and drifts at once.
        if (k == 0 || i32(range - k) <= 4) {
            const u32 d = remainder(c, f_060532BC, c.random(at + 0x36), distance, at + 0x3E) & 0xFFFF;
            polar(c, rec, ld16(rec + rec::kHeading), d << 8, at + 0x4C);
            k = range;
            st8(rec, ld8(rec) + 1);
        }
        // Only the low 16 bits are kept, as a signed value: a k of 127 gives 0x7F00, and from 128
        // the sign turns.
        const u32 side = exts16(k << 8);
        // An even chance picks the side. Mode 1 goes with the minus quarter and later turns mostly
        // by subtracting, mode 0 with the plus quarter and mostly adds.
        if ((c.random(at + 0x5C) & 15) < 8) {
            st16(rec + kTurnMode, 1);
            polar(c, rec, (ld16(rec + rec::kHeading) - kQuarter) & 0xFFFF, side, at + 0x7C);
        } else {
            st16(rec + kTurnMode, 0);
            polar(c, rec, (ld16(rec + rec::kHeading) + kQuarter) & 0xFFFF, side, at + 0x9A);
        }
        // Two draws in sixteen replace the mode with 2, which never turns, so the particle drifts
        // straight on.
        if ((c.random(at + 0xA2) & 15) < 2) st16(rec + kTurnMode, 2);
        velocity(c, rec + rec::kVelocityX, ld16(rec + rec::kHeading), speed, at + 0xBA);
        st16(rec + kDriftSpeed, speed);
        // This gives 15 to 30. The drift state counts down before it tests, so the particle makes
        // 14 to 29 drift moves and goes home on the next frame.
        st8(rec + kDriftFrames, (c.random(at + 0xC4) & 15) + 15);
        st32(rec + kRun, 0);
        st16(rec + kDeviation, 0);
        st8(rec, ld8(rec) + 1);
        r[0] = 0;
    } else if (state == kOutward) {
        move_xy(rec);
        st32(rec + kRun, ld32(rec + kRun) + speed);
        // The limit must be passed, not just met: with distance 32 and speed 0x400 the run is
        // 0x2000 after eight frames and the state changes on the ninth.
        if (i32(ld32(rec + kRun)) > i32(distance << 8)) st8(rec, kDrift);
        c.call(f_0600ECAA, rec, at + 0x10A);
        r[0] = 1;
    } else if (state == kDrift) {
        const u32 mode = ld16(rec + kTurnMode);
        if (mode == 0 || mode == 1) {
            // Ten draws in sixteen turn the mode's preferred way, by up to 0x7FF. Both draws are
            // made in separate statements, which fixes their order.
            const bool most = (c.random(at + 0x124) & 15) < 10;
            const u32 turn = c.random(at + 0x12C) & 0x7FF;
            const bool add = mode == 0 ? most : !most;
            st16(rec + kDeviation, ld16(rec + kDeviation) + (add ? turn : 0u - turn));
        }
        st8(rec + kDriftFrames, ld8(rec + kDriftFrames) - 1);
        if (ld8(rec + kDriftFrames) == 0) {
            // The home point is only read here, so the caller must have filled it; depth is not
            // put back.
            st32(rec + rec::kX, ld32(rec + kHomeX));
            st32(rec + rec::kY, ld32(rec + kHomeY));
            st8(rec, kStart);
            r[0] = 2;
        } else {
            const i32 drift = i32(lds16(rec + kDriftSpeed));
            // Ten times in sixteen the particle slows by 8, but only from above 8, so the speed
            // stays at 1 or more. Otherwise it regains 8 while below the given speed.
            if ((c.random(at + 0x1A0) & 15) < 10) {
                if (drift > 8) st16(rec + kDriftSpeed, u32(drift - 8));
            } else if (drift < i32(speed)) {
                st16(rec + kDriftSpeed, u32(drift + 8));
            }
            // The deviation is added for this call only; the heading itself stays unchanged for
            // the next start.
            velocity(c, rec + rec::kVelocityX, ld16(rec + rec::kHeading) + ld16(rec + kDeviation),
                     lds16(rec + kDriftSpeed), at + 0x1E6);
            move_xy(rec);
            c.call(f_0600ECAA, rec, at + 0x1FE);
        }
    } else {
        // Any other state is returned as it stands and the record is left untouched.
        r[0] = state;
    }
    enemies_bc::restore(ctx, 9);
    rts(ctx);
}

} // namespace p_stv
