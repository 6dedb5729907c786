// A small flat sprite thrown out by a parent: it takes the parent's depth
// and a random pattern once, then hands itself to the wandering flight every
// frame with a freshly drawn speed and distance, and frees its slot on the
// frame after the flight has ended. Its variant word picks the slow or the
// fast flight; any other variant never flies.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

Routine r_060E372E{module, 0x060E372E, f_060E372E, 96};

namespace {
using namespace sprite_slot;

constexpr u32 kParent = 8;       // long
constexpr u32 kFlightState = 16; // byte: 1 starts a new flight
constexpr u32 kSecondScale = 98; // halfword
constexpr u32 kVariant = 112;    // signed halfword
constexpr u32 kPatterns = 0x060EDC8C;
constexpr u32 kBaseSpeed = 368;
constexpr u32 kFastSpeed = 256;   // added for variant 1
constexpr u32 kFastDistance = 20; // likewise
constexpr u32 kTurnShift = 9;
constexpr u32 kFlightEnded = 2;

namespace at {
constexpr u32 kPattern = 0x24;
constexpr u32 kSpeed = 0x4C;
constexpr u32 kDistance = 0x58;
constexpr u32 kRemainder = 0x64;
constexpr u32 kSlowFlight = 0x80;
constexpr u32 kFastFlight = 0x96;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0xAE, 0xB6, 5);
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x0E, 0x24, 12);
    st16(s + kDrawMode, 0x0080);
    st32(s + kPatternTable, kPatterns);
    st8(s + kFlightState, 1);
    st16(s + kColour, 0x0600);
    const u32 pick = c.random(at::kPattern);
    c.run(0x28, 0x40, 13);
    st16(s + kPattern, (pick & 7) + 1);
    st16(s + kSecondScale, 0x0100);
    st32(s + kZ, ld32(ld32(s + kParent) + kZ));
    st8(s + kPhase, ld8(s + kPhase) + 1);
}

void fly(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x4A, 0x4C, 2);
    const u32 speed = (c.random(at::kSpeed) & 63) + kBaseSpeed;
    c.run(0x50, 0x58, 5);
    ctx.r[13] = speed;
    const u32 drawn = c.random(at::kDistance);
    c.run(0x5C, 0x64, 5);
    ctx.r[1] = drawn;
    ctx.r[0] = 19;
    const u32 distance = c.call(p_mnk::f_060567B8, at::kRemainder) + 1;
    c.run(0x68, 0x72, 6);
    const u16 variant = u16(ld16(s + kVariant));
    u32 result;
    if (variant == 0) {
        c.run(0x74, 0x80, 7);
        result = c.call(p_mnk::f_060484F2, at::kSlowFlight, s + kRecord, speed, kTurnShift, distance);
    } else if (variant == 1) {
        c.run(0x84, 0x96, 10);
        result = c.call(p_mnk::f_060484F2, at::kFastFlight, s + kRecord, speed + kFastSpeed, kTurnShift,
                        distance + kFastDistance);
    } else {
        return leave(c);
    }
    c.run(0x9A, 0xA0, 4);
    if (result == kFlightEnded) {
        c.run(0xA2, 0xA6, 3);
        st8(s + kPhase, ld8(s + kPhase) + 1);
    }
    leave(c);
}

} // namespace

void f_060E372E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E372E);
    c.run(0x00, 0x0C, 7);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    u32 state = ld8(s + kPhase);
    if (state == 0) {
        set_up(c, s);
        state = 1;
    }
    c.run(0x42, 0x48, 4);
    if (state == 1) return fly(c, s);
    if (state == 2) {
        c.run(0xA8, 0xAC, 3);
        st8(s + kActive, 0);
    }
    leave(c);
}

} // namespace p_stg_e
