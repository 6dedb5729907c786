// The turret gunship's steering step: the turret aims at the nearer player,
// turns away while a player is close, turns at a rate that grows with the
// gap while the hull follows it, and the hull plays its speed-up or slowdown
// sequence of pictures.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/turret_gunship.h"

namespace p_stg_o {

// Turns the turret for one frame of free flight and chooses the hull's picture sequences. It takes
// an aim and a range result v, updates the turn-away flag and its offset, then turns the turret
// toward the aim, or the aim plus the offset. With no sequence and no volley under way it may set
// a sequence flag; speed_up or slow_down then plays that sequence over later calls. kFlags says
// which sequence runs and the low byte of kState how far it has got, a byte shared with the volley
// attack. The stay's motion block adds the thrust that speed_up waits for.
Routine r_060E5A78{module, 0x060E5A78, f_060E5A78, 640};

namespace {
using namespace o_slot;
using namespace gunship;

// Handed to the call that yields v, while kNearLimit is compared here with the stored distance.
constexpr u32 kFarLimit = 0x01180000;  // 280.0
constexpr u32 kNearLimit = 0x00D70000; // 215.0
constexpr u32 kFrameBytes = 8;

namespace at {
// Byte offsets of the calls from the start of this routine, matched to the run ranges around them.
constexpr u32 kAim = 0x1A;
constexpr u32 kClass = 0x2E;
constexpr u32 kAwayRandom = 0xE2;
constexpr u32 kDivide = 0x156;
constexpr u32 kStepLimit = 0x164;
constexpr u32 kTurn = 0x1A6;
constexpr u32 kSequenceRandom = 0x246;
constexpr u32 kDownA = 0x2D6;
constexpr u32 kUpA = 0x34A;
constexpr u32 kUpB = 0x3D2;
constexpr u32 kDownB = 0x456;
} // namespace at

// Undoes the entry in reverse order: the 8-byte frame, the return address, then the saved
// registers. Paths out of the routine must come through here once.
void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x4DE, 0x4EE, 10);
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// One picture of a sequence; the picture shown.
u32 advance(const OverlayCode& c, u32 s, u32 jsr, u32 step) {
    c.run(jsr - 0x0C, jsr - 0x02, 6);
    const u32 w = c.call(p_mnk::f_06031A92, jsr, s + kPhaseWord, step, 17);
    c.run(jsr + 4, jsr + 0x0E, 6);
    st16(s + kPattern, w + 1);
    return ld16(s + kPattern);
}

// 0x8FFF clears the three sequence bits and 0xFFF0 the step number, so a new sequence or volley
// can be chosen.
void sequence_ended(u32 s) {
    st16(s + kFlags, ld16(s + kFlags) & 0x8FFF);
    st16(s + kState, ld16(s + kState) & 0xFFF0);
    st16(s + kPhaseWord, 0);
}

// Sequence A: pictures 9 down to 1, wait for speed, then back up to 9. A volley stage in the low
// byte, 0x10 to 0x40, matches no case, so the sequence waits for the volley to end.
void speed_up(const OverlayCode& c, u32 s) {
    u32 k = ld16(s + kState) & 0xFF;
    if (k == 0) {
        c.run(0x2A6, 0x2C6, 14);
        st16(s + kFlags, ld16(s + kFlags) | kThrust);
        st16(s + kState, ld16(s + kState) + 1);
        st16(s + kPhaseWord, 0x800);
        // Step 1 begins in the same call, with the phase word at the middle of its range.
        k = 1;
    }
    switch (k) {
    case 1:
        if (advance(c, s, at::kDownA, 0xFF00) == 1) st16(s + kState, ld16(s + kState) + 1);
        break;
    case 2:
        c.run(0x300, 0x30C, 6);
        // Nothing here raises the speed. The motion block does, by 8 a frame, while kThrust is set
        // and the picture is below 9, so clearing the flag earlier would leave this step waiting.
        if (i32(lds16(s + kSpeed)) <= 0x280) break;
        c.run(0x30E, 0x32A, 12);
        st16(s + kFlags, ld16(s + kFlags) & 0xF7FF);
        st16(s + kPhaseWord, 0);
        st16(s + kState, ld16(s + kState) + 1);
        break;
    case 3:
        if (advance(c, s, at::kUpA, 0x100) == kRestPattern) sequence_ended(s);
        break;
    default:
        break;
    }
}

// Sequence B, the mirror of speed_up: pictures up to 17, braking, then down to the rest picture.
// It sets no thrust flag and lowers the speed itself.
void slow_down(const OverlayCode& c, u32 s) {
    u32 k = ld16(s + kState) & 0xFF;
    if (k == 0) {
        c.run(0x3A8, 0x3C4, 10);
        st16(s + kState, ld16(s + kState) + 1);
        st16(s + kPhaseWord, 0x800);
        k = 1;
    }
    switch (k) {
    case 1:
        if (advance(c, s, at::kUpB, 0x100) == 17) st16(s + kState, ld16(s + kState) + 1);
        break;
    case 2: {
        c.run(0x400, 0x41E, 14);
        const u32 speed = ld16(s + kSpeed) - 8;
        st16(s + kSpeed, speed);
        // Braking ends below 0x300. With no other change a speed of 0x508 takes 66 calls to reach
        // 0x2F8.
        if (i32(lds16(s + kSpeed)) >= 0x300) break;
        c.run(0x420, 0x42C, 6);
        st16(s + kState, ld16(s + kState) + 1);
        st16(s + kPhaseWord, 0x1000);
        break;
    }
    case 3:
        if (advance(c, s, at::kDownB, 0xFF00) == kRestPattern) sequence_ended(s);
        break;
    default:
        break;
    }
}
} // namespace

void f_060E5A78(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5A78);
    c.run(0x00, 0x1C, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 t = turret_of(s);
    const u32 aim = exts16(c.call(p_mnk::f_06031B90, at::kAim, t));
    c.run(0x1E, 0x30, 9);
    const u32 v = exts16(c.call(p_mnk::f_06045EAE, at::kClass, t, kFarLimit, s + kDistance, 0));
    c.run(0x32, 0x44, 9);
    const u32 flags = ld16(s + kFlags);
    // Range results are acted on here only while turning away during the stay; v of zero leaves
    // the offset as it is.
    if (ld16(s + kStay) != 0 && (flags & kTurningAway) != 0 && v != 0) {
        c.run(0x46, 0x50, 5);
        if (v == 0xFFFFFFFF) {
            c.run(0x52, 0x6A, 10);
            st16(s + kOffset, i32(magnitude(aim)) < 0x4000 ? 0x5000 : 0xB000);
        } else if (v == 1) {
            c.run(0x6C, 0x80, 8);
            // An offset of 1 marks that none is chosen, and the next turn-away draws a fresh one.
            // Other values are reused.
            st16(s + kOffset, 1);
            st16(s + kFlags, ld16(s + kFlags) & 0xFBFF);
        }
    } else if ((flags & kTurningAway) == 0 && i32(ld32(s + kDistance)) < i32(kNearLimit)) {
        c.run(0x9C, 0xCA, 22);
        st16(s + kFlags, ld16(s + kFlags) | kTurningAway);
        const u32 speed = lds16(s + kSpeed);
        if (i32(speed) > 32) st16(s + kSpeed, speed - 32);
        if (lds16(s + kOffset) == 1) {
            c.run(0xCC, 0xE4, 6);
            const u32 r = c.random(at::kAwayRandom);
            c.run(0xE6, 0xF2, 5);
            // 0x6000 to 0x9F00 from the aim, that is within a quarter turn of directly away.
            st16(s + kOffset, (r & 0x3F00) + 0x6000);
        }
    }
    c.run(0xF4, 0x11A, 18);
    const u32 turret = lds16(t + kTurretHeading);
    // The turret waits for the hull here: at a gap of 0x2000 or more it does not turn, and
    // sequences do not advance either.
    if (i32(magnitude(turret - lds16(s + kHeading))) >= 0x2000) return leave(c);
    if (i32(lds16(s + kSpeed)) < 0x200 && v == 0xFFFFFFFF) st16(s + kSpeed, 0x200);
    c.run(0x11C, 0x158, 26);
    const u32 quotient = c.divide(at::kDivide, magnitude(aim - turret), 10);
    c.run(0x15A, 0x166, 4);
    // A tenth of the gap plus 0x100, with 0x400 as the limit argument: a gap of 0x1000 gives 409 +
    // 256 = 665, and 0x1E00 gives exactly 0x400. The gap is measured to the aim even while turning
    // away.
    const u32 step = c.call(p_mnk::f_0602AE22, at::kStepLimit, quotient + 0x100, 0x400);
    c.run(0x168, 0x1A8, 30);
    const u32 target = (ld16(s + kFlags) & kTurningAway) != 0 ? aim + lds16(s + kOffset) : aim;
    push(ctx, t + kTurretHeading);
    const u32 turned = c.call(p_mnk::f_06031D96, at::kTurn, lds16(t + kTurretHeading), target, step);
    c.run(0x1AA, 0x1B2, 4);
    st16(pop(ctx), turned);
    c.run(0x1B4, 0x1C8, 10);
    const u32 running = ld16(s + kFlags) & kSequences;
    if (running == 0 && (ld16(s + kState) & 0xF0) == 0) {
        c.run(0x1CA, 0x1F0, 18);
        const u32 speed = lds16(s + kSpeed);
        // The speed-up test is passed over while the gunship is fast enough and has attacks left,
        // except on one frame in 256.
        const bool skip = i32(speed) >= 0x180 && (ld16(s + kAttacks) & 0xFF00) != 0 &&
                          (ld32(p_mnk::kFrameCounter) & 0xFF) != 0;
        if (!skip) {
            c.run(0x1F2, 0x212, 14);
            if (i32(magnitude(lds16(t + kTurretHeading) - aim)) > 0x2000) {
                c.run(0x214, 0x226, 8);
                // Sets two attacks in the high byte and, as the whole halfword is written, also
                // drops a pending dash request.
                st16(s + kAttacks, 0x200);
                st16(s + kFlags, ld16(s + kFlags) | kSequenceA);
                return leave(c);
            }
        }
        c.run(0x228, 0x236, 6);
        if (v == 0xFFFFFFFF) return leave(c);
        bool slow = i32(speed) > 0x500;
        if (!slow) {
            c.run(0x238, 0x248, 6);
            // Roughly one chance in 256. No random number is drawn when the speed alone decides,
            // and drawing one would shift the random sequence.
            slow = c.random(at::kSequenceRandom) > 0xFF000000;
        }
        if (slow) {
            c.run(0x24A, 0x256, 6);
            st16(s + kFlags, ld16(s + kFlags) | kSequenceB);
        }
        return leave(c);
    }
    c.run(0x258, 0x2A4, 12);
    if (running == kSequenceA)
        speed_up(c, s);
    else if (running == kSequenceB)
        slow_down(c, s);
    leave(c);
}

} // namespace p_stg_o
