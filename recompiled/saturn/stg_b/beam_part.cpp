// The beam part riding on the large enemy: it charges with a sound that
// follows its direction from the camera, then fires a beam along its
// parent's angle turned half round, drawn as a chain of segments, with a
// swept hit test and debris every fourth frame, until its countdown runs out
// or the part gate closes.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/beams.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/stg_b/stg_b.h"

namespace p_stg_b {

// Drives the beam through five states: set-up, charging, opening, full beam and closing. Each
// frame first makes the call that ties the part to its parent, and a result of -1 ends the part at
// once. Animation scripts decide when charging, opening and closing are over, while the full beam
// ends by countdown or by the attack mode. The Beam class wraps the steps the states share, and
// its methods take or hold the places of their calls, counted from the routine's entry.
Routine r_060E074C{module, 0x060E074C, f_060E074C, 376};

using namespace beam;

namespace {
constexpr u32 kState = 2, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kX = 52, kZ = 60, kVelocity = 64, kSpeed = 88, kAngle = 94, kLength = 96, kWidth = 98;
constexpr u32 kDrawing = 108, kSoundSequence = 114, kCount = 122, kDebrisCount = 126;
constexpr u32 kCredited = 0x90, kHitMask = 0x91, kValue92 = 0x92, kValue98 = 0x98;
constexpr u32 kRecord = 16, kBufferBytes = 12;
constexpr u32 kHalfTurn = 0x8000, kUnit = 0x180, kBeamColour = 0x730;

class Beam {
  public:
    Beam(const OverlayCode& code, u32 slot) : c(code), s(slot), rec(slot + kRecord) {}

    void stop_sound(u32 jsr) const { c.call(p_mnk::f_060507A6, jsr, ld16(s + kSoundSequence)); }
    void direction_sound(u32 jsr, u32 code) const {
        const u32 d = c.call(p_mnk::f_06056D1C, jsr, ld32(s + kZ) - ld32(kCameraPosition + 8));
        const u32 a =
            c.call(p_mnk::f_060355B8, jsr + 0x10, ld32(s + kX) - ld32(kCameraPosition), 0 - d);
        // The angle has 256 steps to the turn; adding 64 shifts it a quarter turn, and the mask
        // keeps seven bits, so 100 becomes 164 & 127 = 36. The returned sequence is kept because
        // stop_sound needs it later.
        st16(s + kSoundSequence, c.call(p_mnk::f_0605068C, jsr + 0x20, code, (a + 64) & 127));
    }
    void start(u32 jsr, u32 script) const { c.call(p_mnk::f_0601617C, jsr, rec, script); }
    u32 animate(u32 jsr) const { return c.call(p_mnk::f_0601612A, jsr, rec); }
    // Adds half a turn in 16 bits, so 0xC000 wraps to 0x4000. A second turn in the same frame
    // would cancel the first, which is why state 3 leaves it to beam_on.
    void turn() const { st16(s + kAngle, ld16(s + kAngle) + kHalfTurn); }

    // The beam's velocity along the angle, and the swept hit test along it.
    void beam_on() const {
        c.run(0x200, 0x20A, 6);
        turn();
        c.call(p_mnk::f_06034D68, 0x20C, rec);
        // The fifth argument goes on the stack and must be dropped after the call, or leave would
        // pop the wrong words.
        push(c.ctx, 0x140000);
        c.call(p_mnk::f_0602819E, 0x21C, s, s + kX, s + kVelocity, 12);
        c.ctx.r[15] += 4;
    }
    void debris() const {
        c.run(0x224, 0x230, 7);
        const u32 v = ld16(s + kDebrisCount);
        st16(s + kDebrisCount, v + 1);
        // Tests the count from before the increment: 4 throws debris and stores 5, while 5, 6 and
        // 7 only count on. Wrapping at 65536 keeps the rhythm, as that is a multiple of four.
        if ((v & 3) != 0) return;
        push(c.ctx, 0);
        c.call(p_mnk::f_0602BF68, 0x240, s + kX, 1, ld16(s + kAngle), 0x3000);
        c.ctx.r[15] += 4;
    }
    void draw() const {
        c.run(0x248, 0x25E, 12);
        SH2Context& ctx = c.ctx;
        ctx.r[15] -= kBufferBytes;
        const u32 buffer = ctx.r[15];
        // Passes a copy of the three position words, so the call is not given the slot's own
        // position to work on.
        for (u32 i = 0; i < kBufferBytes; i += 4)
            st32(buffer + i, ld32(s + kX + i));
        const u32 list = ld32(kSegmentLists + 4 * ld16(s + kPattern));
        c.call(p_mnk::f_06010BE8, 0x260, rec, buffer, list);
        ctx.r[15] += kBufferBytes;
    }

  private:
    const OverlayCode& c;
    const u32 s, rec;
};

void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

void f_060E074C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E074C);
    u32* r = ctx.r;
    c.run(0x00, 0x10, 10);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 s = r[14];
    const Beam b(c, s);
    if (c.call(p_mnk::f_06015E5E, 0x12, s) == u32(-1)) {
        c.run(0x16, 0x1C, 4);
        // State 0 has started no sound yet, so there is no stored sequence to stop.
        if (ld8(s + kState) != 0) b.stop_sound(0x1E);
        st8(s, 0);
        leave(ctx);
        return;
    }
    c.run(0x24, 0x2E, 6);
    switch (ld8(s + kState)) {
    case 0:
        c.run(0x30, 0x5E, 24);
        st8(s, kKind);
        st16(s + kDrawFlags, 0x80);
        st32(s + kDrawing, destructible::kDrawing);
        st16(s + kPattern, 1);
        st16(s + kColour, 0);
        st8(s + kHitMask, 0x41);
        st8(s + kCredited, 0);
        st16(s + kWidth, kUnit);
        st16(s + kSpeed, 0x2800);
        st8(s + kValue98, 40);
        st16(s + kValue92, 40);
        b.direction_sound(0x60, kChargeSound);
        st8(s + kState, 1);
        b.start(0x90, kChargeScript);
        // Charging starts in the same frame as set-up, so the first animation step is not delayed.
        [[fallthrough]];
    case 1:
        // A result of 0 or more means the charge script is still running, so the part is drawn and
        // stays in this state.
        if (i32(b.animate(0x98)) >= 0) {
            c.call(p_mnk::f_0600F1BC, 0xA0, s + kRecord);
            break;
        }
        c.run(0xA4, 0xA8, 3);
        // The charge sound must stop before the beam sound starts, because direction_sound
        // overwrites the only copy of its sequence.
        b.stop_sound(0xAA);
        b.direction_sound(0xB2, kBeamSound);
        c.run(0xE2, 0xEC, 6);
        st16(s + kWidth, kUnit);
        st16(s + kLength, kUnit);
        b.start(0xEE, kStartScript);
        b.animate(0xF6);
        c.run(0xFA, 0x10A, 9);
        st16(s + kCount, kCountdown);
        st8(s + kState, 2);
        st16(s + kColour, kBeamColour);
        break;
    case 2:
        // While the beam opens it is drawn and throws debris but makes no hit test; that begins in
        // state 3.
        if (b.animate(0x10C) != 0) {
            c.run(0x110, 0x114, 3);
            st8(s + kState, 3);
            b.start(0x116, kOnScript);
        }
        b.turn();
        b.debris();
        b.draw();
        break;
    case 3: {
        b.animate(0x120);
        c.run(0x124, 0x132, 8);
        const u32 v = ld16(s + kCount);
        st16(s + kCount, v - 1);
        // Tests the value from before the decrement, so a count of 2 is seen as 2, 1, 0 and then
        // -1, and the beam closes on the fourth frame. That last frame still runs the hit test
        // below.
        if (i16(v) < 0 || ld32(kAttackMode) != kGateOpen) {
            b.stop_sound(0x134);
            b.start(0x13C, kEndScript);
            st8(s + kState, 4);
        }
        b.beam_on();
        b.debris();
        b.draw();
        break;
    }
    case 4:
        // The closing beam is harmless: it is turned and drawn but not hit-tested, until its
        // script ends and the slot is freed.
        if (i32(b.animate(0x150)) < 0) {
            c.run(0x154, 0x158, 3);
            st8(s, 0);
            break;
        }
        b.turn();
        b.draw();
        break;
    default:
        // The states set here stop at 4; any other value gets the turn, velocity and hit test,
        // with no drawing.
        b.beam_on();
        break;
    }
    leave(ctx);
}

} // namespace p_stg_b
