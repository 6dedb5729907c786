// The arm beam riding on a swivel arm: it charges with a sound, opens into a
// beam along its parent's heading turned half round, drawn as a chain of
// stretched pieces, hit-tests it and throws debris every fourth frame while
// the large enemy's mode long is 2 and its countdown lasts, then closes.
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/arcade_1/main_program.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_arcade_1 {

// Each call first asks a helper whether the slot may go on, then acts on the slot's state byte: 0
// sets up and falls into charging (1), then come opening (2), firing (3) and closing (4). Beam
// holds the slot and its record at +0x10, and the states are put together from its small steps.
// Stack and registers are the SH-2 context's own, so the twelve bytes reserved at entry serve
// draw, and the sound word carries the playing sound from one call to the next.
Routine r_060E0728{module, 0x060E0728, f_060E0728, 248};

namespace {
constexpr u32 kBeamKind = 85;
constexpr u32 kState = 0x02, kRecord = 0x10, kPattern = 0x14, kDrawFlags = 0x16, kColour = 0x18;
constexpr u32 kX = 0x34, kVelocity = 0x40, kSpeed = 0x58, kHeading = 0x5E, kLength = 0x60, kWidth = 0x62;
constexpr u32 kDrawing = 0x6C, kSound = 0x72, kCountdown = 0x7A, kDebrisCount = 0x7E;
constexpr u32 kHitFlags = 0x90, kHitKinds = 0x91, kDurability = 0x92, kByte98 = 0x98;
constexpr u32 kPositionBytes = 12;

constexpr u32 kChargeSound = 0x8027, kBeamSound = 0x802D;
constexpr u32 kChargeScript = 0x060E9706, kOpenScript = 0x060E7E9E, kFireScript = 0x060E7EC6;
constexpr u32 kCloseScript = 0x060E7EDA;
constexpr u32 kPieceLists = 0x060EAB48, kDrawingData = 0x060EABB8;
constexpr u32 kHalfTurn = 0x8000, kScale = 0x180, kFiringFrames = 1800, kBeamColour = 0x730;
constexpr u32 kHitPoints = 12, kHitWidth = 0x00140000, kDebrisSpread = 0x3000;

class Beam {
  public:
    Beam(const StageCode& code, u32 slot) : c(code), s(slot), rec(slot + kRecord) {}

    // Uses the word request_sound stored, so a stop has to come before the next request overwrites
    // it.
    void stop_sound(u32 jsr) const { c.call(p_stv::f_0604C4F8, jsr, lds16(s + kSound)); }
    void request_sound(u32 jsr, u32 code) const { st16(s + kSound, c.call(p_stv::f_0604C3DC, jsr, code)); }
    void start(u32 jsr, u32 script) const { c.call(p_stv::f_060141CC, jsr, rec, script); }
    u32 step(u32 jsr) const { return c.call(p_stv::f_0601417A, jsr, rec); }
    // The sum is cut to 16 bits: 0x2000 becomes 0xA000, and a second turn would give 0x2000 back,
    // so no state turns more than once per call.
    void turn() const { st16(s + kHeading, ld16(s + kHeading) + kHalfTurn); }

    void fire() const {
        c.run(0x17C, 0x184, 5);
        turn();
        c.call(p_stv::f_060315C4, 0x186, rec);
        // The last argument travels on the stack and is taken off after the call; otherwise draw
        // would find r15 four bytes below its reserved space.
        push(c.ctx, kHitWidth);
        c.call(p_stv::f_06024EA4, 0x196, s, s + kX, s + kVelocity, kHitPoints);
        c.ctx.r[15] += 4;
    }
    void debris() const {
        c.run(0x19E, 0x1A8, 6);
        // The count before the increment is tested, so debris comes at 0, 4, 8 and so on; the word
        // wraps at a multiple of four, which keeps the rhythm.
        const u32 v = ld16(s + kDebrisCount);
        st16(s + kDebrisCount, v + 1);
        if ((v & 3) != 0) return;
        push(c.ctx, 0);
        c.call(p_stv::f_06028C48, 0x1B6, s + kX, 1, lds16(s + kHeading), kDebrisSpread);
        c.ctx.r[15] += 4;
    }
    void draw() const {
        c.run(0x1BE, 0x1D2, 11);
        SH2Context& ctx = c.ctx;
        // r15 points at the twelve reserved bytes here, so the callee gets a copy of the position
        // and not the slot's own words.
        const u32 copy = ctx.r[15];
        copy_longs(copy, s + kX, kPositionBytes);
        const u32 list = ld32(kPieceLists + 4 * ld16(s + kPattern));
        c.call(p_stv::f_06010854, 0x1D4, rec, copy, list);
    }

  private:
    const StageCode& c;
    const u32 s, rec;
};

void leave(SH2Context& ctx) {
    ctx.r[15] += kPositionBytes;
    restore(ctx, 9);
    rts(ctx);
}
} // namespace

void f_060E0728(SH2Context& ctx) {
    const StageCode c(ctx, r_060E0728);
    u32* r = ctx.r;
    c.run(0x00, 0x10, 10);
    save(ctx, 9);
    r[15] -= kPositionBytes;
    r[14] = r[4];
    const u32 s = r[14];
    const Beam b(c, s);
    if (c.call(p_stv::f_06013EAE, 0x12, s) == u32(-1)) {
        c.run(0x16, 0x1C, 4);
        // In state 0 no sound has been requested yet, so the sound word holds nothing to stop.
        if (ld8(s + kState) != 0) b.stop_sound(0x1E);
        st8(s, 0);
        leave(ctx);
        return;
    }
    c.run(0x26, 0x30, 6);
    switch (ld8(s + kState)) {
    case 0:
        c.run(0x32, 0x60, 24);
        st8(s, kBeamKind);
        st16(s + kDrawFlags, 0x80);
        st32(s + kDrawing, kDrawingData);
        st16(s + kPattern, 1);
        st16(s + kColour, 0);
        st8(s + kHitKinds, 0x41);
        st8(s + kHitFlags, 0);
        st16(s + kWidth, kScale);
        st16(s + kSpeed, 0x2800);
        st8(s + kByte98, 40);
        st16(s + kDurability, 40);
        b.request_sound(0x62, kChargeSound);
        c.run(0x6A, 0x6E, 3);
        st8(s + kState, 1);
        b.start(0x70, kChargeScript);
        [[fallthrough]];
    case 1:
        // A negative step result marks the end of the charge script; until then the slot is drawn
        // without turning, debris or a hit test.
        if (i32(b.step(0x78)) >= 0) {
            c.call(p_stv::f_0600EE28, 0x80, s + kRecord);
            break;
        }
        c.run(0x84, 0x88, 3);
        b.stop_sound(0x8A);
        b.request_sound(0x92, kBeamSound);
        c.run(0x9A, 0xA4, 6);
        st16(s + kWidth, kScale);
        st16(s + kLength, kScale);
        b.start(0xA6, kOpenScript);
        b.step(0xAE);
        c.run(0xB2, 0xC2, 9);
        st16(s + kCountdown, kFiringFrames);
        st8(s + kState, 2);
        st16(s + kColour, kBeamColour);
        break;
    case 2:
        // Opening ends on any nonzero result, not only a negative one. The beam is already drawn
        // here but hits nothing until state 3.
        if (b.step(0xC4) != 0) {
            c.run(0xC8, 0xCC, 3);
            st8(s + kState, 3);
            b.start(0xCE, kFireScript);
        }
        b.turn();
        b.debris();
        b.draw();
        break;
    case 3: {
        b.step(0xD8);
        c.run(0xDC, 0xEA, 8);
        const u32 v = ld16(s + kCountdown);
        st16(s + kCountdown, v - 1);
        // The value before the decrement is tested: from 1800 it is first negative on the 1802nd
        // call. A mode other than 2 closes the beam at once, and this call still fires and draws.
        if (i16(v) < 0 || ld32(kLargeEnemyMode) != 2) {
            b.stop_sound(0xEC);
            b.start(0xF4, kCloseScript);
            st8(s + kState, 4);
        }
        b.fire();
        b.debris();
        b.draw();
        break;
    }
    case 4:
        // Once the closing script ends the slot is freed and nothing more is drawn.
        if (i32(b.step(0x108)) < 0) {
            c.run(0x10C, 0x110, 3);
            st8(s, 0);
            break;
        }
        b.turn();
        b.draw();
        break;
    default:
        b.fire();
        b.debris();
        b.draw();
        break;
    }
    leave(ctx);
}

} // namespace p_arcade_1
