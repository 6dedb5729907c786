// The homing missile a large enemy carries: on the hull it follows the
// carrier, swinging sideways by the carrier's speed, and cannot be hit; when
// the carrier's state word calls it away it waits, then speeds up, steering
// towards the nearer player every fourth frame until it leaves the screen.
#include <cstdlib>

#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

// Handler for one missile object, run once per call. Phase 0 fills the slot and advances the
// phase; in phase 1 a hit test comes first, then the sub-state word chooses between riding the
// carrier and free flight, and a missile that survives is drawn with its shadow. The change to
// flight is one-way here: carried() sets sub-state 1, and nothing after set-up puts it back to 0.
// Both movement steps return false once they have ended the object, so that it is not drawn
// afterwards.
Routine r_060394C0{module, 0x060394C0, f_060394C0, 400};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;

constexpr u32 kKind = 0xD3, kSize = 48, kColour = 0x07A0, kDrawMode = 0x80;
// Both constants are the angle 0x8000; the second is sign-extended because it is passed in a
// 32-bit register.
constexpr u32 kHalfTurn = 0x8000, kPlacementAngle = 0xFFFF8000;
constexpr u32 kCarrierClamp = 0x20000, kSpeedStepDivisor = 18724;
constexpr u32 kSpeedLimit = 3840, kTurnWindow = 0x1000, kTurnStep = 256;
constexpr u32 kBreakAway = 127, kFlightMask = 0x45, kScoreValue = 50000;
constexpr u32 kExplosion = 0x06028F6C;
constexpr u32 kQueueDepth = 0xFFFE0000; // -2.0
constexpr u32 kLagBytes = 16;

// run_handler fills this by position, so obj must stay first (the slot) and lag second (the stack
// address of the copied table).
struct Missile : Caller {
    u32 obj, lag;

    u32 at(u32 offset) const { return r_060394C0.address + offset; }
    u32 place_on_carrier(u32 ret) {
        ctx.r[4] = obj;
        ctx.r[5] = kPlacementAngle;
        ctx.r[6] = 0;
        ctx.r[7] = 0;
        return call_fn(ctx, tm, f_060447EA, ret);
    }
    // Endings after a completed set-up call this before clearing the kind or starting the
    // explosion; a failed set-up does not.
    void release(u32 ret) { call2(f_06015792, obj, 0, ret); }
    void explode(u32 ret) { call2(f_06005F68, kExplosion, obj, ret); }
    bool outside(u32 ret) {
        return call2(f_0604AF96, obj + slot::kRecord, 0, ret) == 0xFFFFFFFF;
    }

    void set_up() {
        // On a zero result the kind is cleared and the phase stays 0, so none of the fields below
        // are written.
        if (call2(f_0601562A, obj, 1, at(0x30)) == 0) {
            st8(obj + slot::kKind, 0);
            return;
        }
        st8(obj + slot::kKind, kKind);
        st16(obj + slot::kDrawMode, kDrawMode);
        st16(obj + slot::kPattern, 1);
        st8(obj + slot::kSize, kSize);
        st32(obj + slot::kPatternTable, kMissilePatterns);
        st16(obj + twin::kNormalColour, kColour);
        st16(obj + slot::kColour, kColour);
        st8(obj + slot::kCredit, 0);
        st8(obj + slot::kHit, 0);
        st16(obj + twin::kHitShape, 1);
        st8(obj + twin::kFlash, 0);
        st8(obj + twin::kMultiplier, 0);
        call2(f_060407FA, obj, 16, at(0x6E));
        place_on_carrier(at(0x7A));
        call2(f_0600BEF8, obj + slot::kRecord, 0, at(0x82));
        // One word per 16 steps of progress: progress 53 gives index 3, byte offset 6.
        st16(obj + twin::kHitPoints, ld16(kMissileHitPoints + 2 * (ld32(kGameProgress) >> 4)));
        st16(obj + slot::kDirection, kHalfTurn);
        st16(obj + missile::kScaleWord, 0x0180);
        // Starting speed is 256 to 319, and the delay below is 28 to 43 frames.
        st16(obj + missile::kSpeed, 256 + (random(at(0xA6)) & 63));
        st16(obj + missile::kCleared, 0);
        st16(obj + missile::kDelay, 28 + (random(at(0xB6)) & 15));
        st16(obj + missile::kFlightFrames, 0);
        st16(obj + missile::kSubState, 0);
        call2(f_0604083C, obj, 0, at(0xCA));
        st16(obj + twin::kWeight, 16);
        st8(obj + twin::kStrength, 1);
        st8(obj + slot::kPhase, ld8(obj + slot::kPhase) + 1);
    }

    // False when the missile ended.
    bool carried() {
        if (place_on_carrier(at(0x11E)) != 0) {
            // Tested before release() and kept, as the result decides between vanishing silently
            // and exploding.
            const bool off = outside(at(0x12C));
            release(at(0x136));
            if (off) st8(obj + slot::kKind, 0);
            else explode(at(0x146));
            return false;
        }
        const u32 carrier = ld32(obj + slot::kParent);
        const u32 v = ld32(carrier + slot::kVelocityX);
        // The first result supplies only the sign, the second the value to be made positive. For v
        // = -0x18000 the magnitude is 98304, and 98304 / 18724 gives step 5. The cap of 0x20000
        // gives step 7, the last of the eight words, so raising it or lowering the divisor would
        // read past the table.
        const u32 sign = call2(f_06027B34, v, kCarrierClamp, at(0x15C));
        u32 c = call2(f_06027B34, v, kCarrierClamp, at(0x168));
        if (i32(sign) < 0) c = 0u - c;
        ctx.r[1] = c;
        ctx.r[0] = kSpeedStepDivisor;
        const u32 q = call_fn(ctx, tm, f_06053098, at(0x176));
        ctx.r[4] = ld16(lag + 2 * q);
        const u32 w = call_fn(ctx, tm, f_06057B4C, at(0x184));
        const i32 ox = i32(ld32(obj + slot::kOffsetX));
        // The shift applies only when speed and mounting offset have opposite signs; a missile
        // mounted at offset 0 gets none.
        if (i32(v) < 0 && ox > 0) st32(obj + slot::kX, ld32(obj + slot::kX) + w);
        else if (i32(v) >= 0 && ox < 0) st32(obj + slot::kX, ld32(obj + slot::kX) - w);
        st16(obj + slot::kDirection, ld16(carrier + slot::kDirection));
        // All seven low bits must be set: 0x00FF matches, 0x007E does not. This overrides the
        // heading just copied, and flight() first runs on the next frame.
        if ((ld16(carrier + missile::kCarrierState) & 127) == kBreakAway) {
            st16(obj + slot::kDirection, kHalfTurn);
            st16(obj + missile::kSubState, 1);
            st8(obj + slot::kHit, kFlightMask);
        }
        return true;
    }

    bool flight() {
        const u32 frames = (ld16(obj + missile::kFlightFrames) + 1) & 0xFFFF;
        st16(obj + missile::kFlightFrames, frames);
        if ((frames & 3) == 0) {
            ctx.r[4] = obj + slot::kRecord;
            const u32 t = call_fn(ctx, tm, f_0602E6AC, at(0x1E6));
            // Magnitudes are compared so that headings on either side of the half turn count as
            // close: 0x8000 and 0x7800 give 32768 and 30720, which differ by 2048 and so allow a
            // turn.
            const i32 a = std::abs(i32(exts16(t))), b = std::abs(i32(lds16(obj + slot::kDirection)));
            if (std::abs(a - b) < i32(kTurnWindow)) {
                ctx.r[4] = lds16(obj + slot::kDirection);
                ctx.r[5] = t;
                ctx.r[6] = kTurnStep;
                st16(obj + slot::kDirection, call_fn(ctx, tm, f_0602E8B2, at(0x212)));
            }
        }
        // The delay holds back only animation and acceleration; steering and movement at the
        // starting speed go on meanwhile.
        const u32 delay = ld16(obj + missile::kDelay);
        if (delay != 0) {
            st16(obj + missile::kDelay, delay - 1);
        } else {
            u32 pattern = (ld16(obj + slot::kPattern) + 1) & 0xFFFF;
            // Pattern 1 is shown until the delay ends, then 2, 3 and 4 repeat.
            if (pattern == 5) pattern = 2;
            st16(obj + slot::kPattern, pattern);
            const i32 speed = i32(lds16(obj + missile::kSpeed));
            // The limit is tested before adding 28 to 35, so the final speed can reach 3874.
            if (speed < i32(kSpeedLimit)) {
                const u32 r = random(at(0x24E));
                st16(obj + missile::kSpeed, u32(speed) + 28 + (r & 7));
            }
        }
        const i32 speed = i32(lds16(obj + missile::kSpeed));
        ctx.r[4] = obj + slot::kVelocityX;
        ctx.r[5] = ld16(obj + slot::kDirection);
        ctx.r[6] = u32(speed < 0 ? -speed : speed);
        call_fn(ctx, tm, f_060423E0, at(0x26C));
        call2(f_06014412, obj, 0, at(0x274));
        if (outside(at(0x27E))) {
            release(at(0x288));
            st8(obj + slot::kKind, 0);
            return false;
        }
        return true;
    }

    void draw() {
        const u32 shadow = ld32(obj + slot::kRun);
        ctx.r[4] = obj;
        ctx.r[5] = shadow;
        ctx.r[6] = 2;
        ctx.r[7] = 3;
        // The fifth argument goes on the stack, and the 4 added to r15 afterwards removes it;
        // without that the handler would restore its registers from the wrong place.
        push(ctx, 1);
        polled_call(ctx, tm, f_060409A0, at(0x2A6));
        ctx.r[15] += 4;
        call2(f_0600E0C0, shadow, kQueueDepth, at(0x2B2));
        call2(f_0600E0C0, obj + slot::kRecord, kQueueDepth, at(0x2BE));
    }

    void frame() {
        // A result of -1 means destroyed: the score is awarded and the frame ends without moving
        // or drawing.
        if (call2(f_06024826, obj, kMissileHits, at(0xEA)) == 0xFFFFFFFF) {
            call2(f_06042974, obj + slot::kRecord, 1, at(0xF6));
            call2(f_06026F26, obj, kScoreValue, at(0x102));
            release(at(0x10A));
            explode(at(0x114));
            return;
        }
        const bool alive = ld16(obj + missile::kSubState) == 0 ? carried() : flight();
        if (alive) draw();
    }
};

// kLagBytes both bounds this loop and sizes the stack frame, so the two must change together.
void copy_lag(u32 frame) {
    for (u32 i = 0; i < kLagBytes; i += 2)
        st16(frame + i, ld16(kMissileLag + i));
}
} // namespace

// The lag table is copied into the frame at every call, whatever the phase.
void f_060394C0(SH2Context& ctx) {
    run_handler<Missile>(ctx, r_060394C0, kLagBytes, copy_lag);
}

} // namespace p_stv
