// The enemy fighter's steering: its head aims at the nearer player and veers
// off while that player is close, turns at a rate that grows with the error,
// and the fighter plays its burst or its braking turn through its pattern.
#include "recompiled/arcade/arcade_2/arcade_2.h"
#include "recompiled/arcade/arcade_2/arcade_2_memory.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"

namespace p_arcade_2 {

// Runs one steering step per call for the object in r4: it measures aim and distance, settles the
// veer offset, turns the heading in the record, then starts or advances a manoeuvre. The record's
// heading is the one that turns here; when it lies 0x2000 or more from the object's own heading,
// the call ends before turning. kFlags tells which manoeuvre runs, the low bits of kMode hold its
// step and kPhaseWord its pattern phase, so the three have to stay in agreement. A manoeuvre
// chosen in one call plays its first step in a later one.
Routine r_060E59A4{module, 0x060E59A4, f_060E59A4, 640};

namespace {
using namespace fighter;

constexpr u32 kFarLimit = 0x01180000;  // 280.0
constexpr u32 kNearLimit = 0x00D70000; // 215.0
constexpr u32 kFrameBytes = 8;
// The verdict is sign-extended from 16 bits before it is compared, so a returned 0xFFFF matches
// kOffScreen. A stored veer of 1 marks that no offset has been chosen yet.
constexpr u32 kOffScreen = 0xFFFFFFFF, kNoOffset = 1;

namespace at {
constexpr u32 kAim = 0x1A, kVerdict = 0x2E, kVeerRandom = 0xE2;
constexpr u32 kDivide = 0x156, kDivideAgain = 0x172; // each followed by the limit 0x0E on
constexpr u32 kTurn = 0x1A6, kManoeuvreRandom = 0x246;
constexpr u32 kBurstClose = 0x2D6, kBurstOpen = 0x34A, kTurnOpen = 0x3D2, kTurnClose = 0x456;
} // namespace at

u32 magnitude(u32 v) {
    return i32(v) < 0 ? 0 - v : v;
}

// One pattern of a manoeuvre; the pattern shown.
u32 pattern_step(const StageCode& c, u32 s, u32 jsr, u32 delta) {
    c.run(jsr - 0x0C, jsr - 0x02, 6);
    const u32 p = c.call(p_stv::f_0602E5AE, jsr, s + kPhaseWord, delta, 17);
    c.run(jsr + 4, jsr + 0x0E, 6);
    // Patterns count from 1 and the call's result from 0, so a caller that waits for pattern 9
    // waits for a result of 8.
    st16(s + kPattern, p + 1);
    return ld16(s + kPattern);
}

void manoeuvre_ended(u32 s) {
    // Drops flag bits 0x7000 and the step nibble of kMode, but keeps the 0xF0 bits of kMode, which
    // can still hold back the next manoeuvre.
    st16(s + kFlags, ld16(s + kFlags) & 0x8FFF);
    st16(s + kMode, ld16(s + kMode) & 0xFFF0);
    st16(s + kPhaseWord, 0);
}

void burst(const StageCode& c, u32 s) {
    u32 n = ld16(s + kMode) & 0xFF;
    // Step 0 sets up and goes straight on to step 1 in the same call. If any 0xF0 bit of kMode is
    // set, n matches no step and nothing moves.
    if (n == 0) {
        c.run(0x2A6, 0x2C6, 14);
        st16(s + kFlags, ld16(s + kFlags) | kThrust);
        st16(s + kMode, ld16(s + kMode) + 1);
        st16(s + kPhaseWord, 0x800);
        n = 1;
    }
    switch (n) {
    case 1:
        // 0xFF00 is -0x100 as a 16-bit word, so this step runs the phase the opposite way to the
        // 0x100 of step 3.
        if (pattern_step(c, s, at::kBurstClose, 0xFF00) == 1) st16(s + kMode, ld16(s + kMode) + 1);
        break;
    case 2:
        c.run(0x300, 0x30C, 6);
        // This step only waits: the speed must be raised past 0x280 by other code before the burst
        // can go on.
        if (i32(lds16(s + kSpeed)) <= 0x280) break;
        c.run(0x30E, 0x32A, 12);
        st16(s + kFlags, ld16(s + kFlags) & 0xF7FF);
        st16(s + kPhaseWord, 0);
        st16(s + kMode, ld16(s + kMode) + 1);
        break;
    case 3:
        if (pattern_step(c, s, at::kBurstOpen, 0x100) == 9) manoeuvre_ended(s);
        break;
    default: break;
    }
}

void braking_turn(const StageCode& c, u32 s) {
    u32 n = ld16(s + kMode) & 0xFF;
    if (n == 0) {
        c.run(0x3A8, 0x3C4, 10);
        st16(s + kMode, ld16(s + kMode) + 1);
        st16(s + kPhaseWord, 0x800);
        n = 1;
    }
    switch (n) {
    case 1:
        if (pattern_step(c, s, at::kTurnOpen, 0x100) == 17) st16(s + kMode, ld16(s + kMode) + 1);
        break;
    case 2:
        c.run(0x400, 0x41E, 14);
        // Loses 8 a call until the speed is below 0x300: from 0x500 (1280), 64 calls reach 768,
        // which still waits, and the 65th gives 760 and moves on.
        st16(s + kSpeed, ld16(s + kSpeed) - 8);
        if (i32(lds16(s + kSpeed)) >= 0x300) break;
        c.run(0x420, 0x42C, 6);
        st16(s + kMode, ld16(s + kMode) + 1);
        st16(s + kPhaseWord, 0x1000);
        break;
    case 3:
        if (pattern_step(c, s, at::kTurnClose, 0xFF00) == 9) manoeuvre_ended(s);
        break;
    default: break;
    }
}

void veer_decision(const StageCode& c, u32 s, u32 aim, u32 v) {
    const u32 flags = ld16(s + kFlags);
    // An object already veering changes only here, and only with kStay set and a nonzero verdict;
    // otherwise its offset stands.
    if (ld16(s + kStay) != 0 && (flags & kVeering) != 0 && v != 0) {
        c.run(0x46, 0x50, 5);
        if (v == kOffScreen) {
            c.run(0x52, 0x6A, 10);
            // 0xB000 is -0x5000 as a signed word, so the two choices veer by equal angles to
            // opposite sides.
            st16(s + kVeer, i32(magnitude(aim)) < 0x4000 ? 0x5000 : 0xB000);
        } else if (v == 1) {
            c.run(0x6C, 0x80, 8);
            st16(s + kVeer, kNoOffset);
            st16(s + kFlags, ld16(s + kFlags) & 0xFBFF);
        }
    } else if ((flags & kVeering) == 0 && i32(ld32(s + kDistance)) < i32(kNearLimit)) {
        c.run(0x9C, 0xCA, 22);
        st16(s + kFlags, ld16(s + kFlags) | kVeering);
        const u32 speed = lds16(s + kSpeed);
        // The guard keeps the speed above zero: 33 becomes 1, while 32 stays as it is.
        if (i32(speed) > 32) st16(s + kSpeed, speed - 32);
        if (lds16(s + kVeer) == kNoOffset) {
            c.run(0xCC, 0xE4, 6);
            const u32 r = c.random(at::kVeerRandom);
            c.run(0xE6, 0xF2, 5);
            // Gives 0x6000 to 0x9F00 in steps of 0x100, around the half turn 0x8000, so the head
            // points broadly away from the player. An offset left from an earlier veer is kept
            // instead.
            st16(s + kVeer, (r & 0x3F00) + 0x6000);
        }
    }
}

// The manoeuvre start: a burst when the head lags far behind the player's
// direction, else now and then a braking turn; the call ends after it.
void manoeuvre_start(const StageCode& c, u32 s, u32 record, u32 aim, u32 v) {
    c.run(0x1CA, 0x1F0, 18);
    const u32 speed = lds16(s + kSpeed);
    const bool lag_test = i32(speed) < 0x180 || (ld16(s + kCycles) & 0xFF00) == 0 ||
                          (ld32(p_stv::kStageFrameCounter) & 0xFF) == 0;
    if (lag_test) {
        c.run(0x1F2, 0x212, 14);
        // The record's heading was already turned in this call, so the lag is what remains after
        // that turn. Storing 0x200 in kCycles leaves its high byte nonzero, which closes that way
        // into the test for now.
        if (i32(magnitude(lds16(record + kRecordHeading) - aim)) > 0x2000) {
            c.run(0x214, 0x226, 8);
            st16(s + kCycles, 0x200);
            st16(s + kFlags, ld16(s + kFlags) | kBurst);
            return;
        }
    }
    c.run(0x228, 0x236, 6);
    if (v == kOffScreen) return;
    bool braking = i32(speed) > 0x500;
    if (!braking) {
        c.run(0x238, 0x248, 6);
        // Only a top byte of 0xFF can pass, about one draw in 256, and no number is drawn when the
        // speed has already decided.
        braking = c.random(at::kManoeuvreRandom) > 0xFF000000;
    }
    if (braking) {
        c.run(0x24A, 0x256, 6);
        st16(s + kFlags, ld16(s + kFlags) | kBrakingTurn);
    }
}
} // namespace

void f_060E59A4(SH2Context& ctx) {
    const StageCode c(ctx, r_060E59A4);
    save(ctx, 8);
    ctx.r[15] -= kFrameBytes;
    c.run(0x00, 0x1C, 14);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 frame = ctx.r[15];
    const auto leave = [&] {
        c.run(0x4DE, 0x4EE, 10);
        ctx.r[15] += kFrameBytes;
        restore(ctx, 8);
        rts(ctx);
    };
    const u32 record = ld32(s + kRecord);
    const u32 aim = exts16(c.call(p_stv::f_0602E6AC, at::kAim, record));
    c.run(0x1E, 0x30, 9);
    const u32 v = exts16(c.call(p_stv::f_0604237A, at::kVerdict, record, kFarLimit, s + kDistance, 0));
    c.run(0x32, 0x44, 9);
    veer_decision(c, s, aim, v);
    c.run(0xF4, 0x11A, 18);
    if (i32(magnitude(lds16(record + kRecordHeading) - lds16(s + kHeading))) >= 0x2000) return leave();
    if (i32(lds16(s + kSpeed)) < 0x200 && v == kOffScreen) st16(s + kSpeed, 0x200);
    c.run(0x11C, 0x158, 26);
    const u32 r = lds16(record + kRecordHeading);
    st32(frame, r);
    st32(frame + 4, aim - r);
    u32 step = 0;
    // Both passes start from the same saved error and the second result replaces the first, so the
    // step does not add up. An error of 0x1000 gives 409 + 256 = 665; from 7680 on, the value
    // passed reaches the limit 0x400.
    for (const u32 jsr : {at::kDivide, at::kDivideAgain}) {
        const u32 q = c.divide(magnitude(ld32(frame + 4)), 10, jsr);
        c.run(jsr + 4, jsr + 0x0E, 4);
        step = c.call(p_stv::f_06027B02, jsr + 0x0E, q + 0x100, 0x400);
        c.run(jsr + 0x12, jsr + 0x1A, 4);
    }
    c.run(0x188, 0x1A8, 16);
    const u32 target = (ld16(s + kFlags) & kVeering) != 0 ? aim + lds16(s + kVeer) : aim;
    // The destination address waits on the stack during the call. The saved heading is read
    // through frame, taken before this push, and the pop must come before leave gives back the
    // frame.
    push(ctx, record + kRecordHeading);
    const u32 turned = c.call(p_stv::f_0602E8B2, at::kTurn, ld32(frame), target, step);
    c.run(0x1AA, 0x1B2, 4);
    st16(pop(ctx), turned);
    c.run(0x1B4, 0x1C8, 10);
    const u32 running = ld16(s + kFlags) & kManoeuvres;
    if (running == 0 && (ld16(s + kMode) & 0xF0) == 0) {
        manoeuvre_start(c, s, record, aim, v);
        return leave();
    }
    c.run(0x258, 0x2A4, 12);
    if (running == kBurst)
        burst(c, s);
    else if (running == kBrakingTurn)
        braking_turn(c, s);
    leave();
}

} // namespace p_arcade_2
