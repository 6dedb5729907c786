// The opening gun enemy's steering step, once a frame after its velocity is
// set: a web lock switches it to pursuit; its movement kind brings its depth
// toward 0 (kind 4 also orbits the axis); then its behaviour state pursues
// the nearer player at a distance, counts, or turns it away to escape.
#include "recompiled/arcade/arcade_2/mounted_parts.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_arcade_2 {

// Moves one gun enemy a step per call, driven by the word kBehaviour: its low byte is the movement
// kind, bit 0x0400 asks for the web lock check and its top nibble is the state. The lock check
// comes first because it may replace the whole word, and kind_step and the state switch then act
// on the new value in the same call. Each state sets heading and speed through turn and the limit
// call. The long reserved at r15 carries the distance from the measuring call back to pursuit.
Routine r_060E64D2{module, 0x060E64D2, f_060E64D2, 594};

namespace {
using namespace gun;

constexpr u32 kRanges = 0x060EF618;        // signed longs by progress >> 5
constexpr u32 kTimes = 0x060EF638;         // signed words by progress >> 5
constexpr u32 kTriggerRanges = 0x060EF648; // longs by progress >> 5
constexpr u32 kX = 0x34, kY = 0x38, kVelocity = 0x40, kRecord = 0x10, kEscapeAim = 0x80;
constexpr u32 kWebLockCheck = 0x0400, kPursuit = 0x4000, kCount = 0x8000, kEscape = 0xC000;
constexpr u32 kOrbitKind = 4, kLastKind = 6, kApproach = 0x18000, kDrift = 0x10000, kTopSpeed = 0x400;

namespace at {
constexpr u32 kWebLock = 0x22, kAxis = 0x74, kOrbitTurn = 0x8A, kOrbitVelocity = 0x98, kDepth = 0xA8;
constexpr u32 kLimit = 0x11A, kDistance = 0x13C, kWideAim = 0x150, kWideTurn = 0x168, kAwayAim = 0x186;
constexpr u32 kAwayTurn = 0x19E, kCloseAim = 0x1AE, kCloseTurn = 0x1C0, kPursuitDrift = 0x232;
constexpr u32 kSideRandom = 0x25E, kEscapeAim = 0x26C, kDepthRandom = 0x278, kEscapeLimit = 0x2C2;
constexpr u32 kEscapeDrift = 0x2D8, kReaimRandom = 0x2EE, kReaim = 0x302, kEscapeTurn = 0x338;
} // namespace at

// One level for every 32 of progress, used as a table index: progress 0x47 gives 2, which is byte
// 8 in a table of longs and byte 4 in a table of words.
u32 level() {
    return ld32(p_stv::kGameProgress) >> 5;
}

// Passes the present heading, the wanted heading and a step limit, and stores what comes back.
void turn(const StageCode& c, u32 s, u32 jsr, u32 target, u32 limit) {
    st16(s + kHeading, c.call(p_stv::f_0602E8B2, jsr, lds16(s + kHeading), target, limit));
}
u32 aim(const StageCode& c, u32 s, u32 jsr) {
    return c.call(p_stv::f_0602E6AC, jsr, s + kRecord);
}

void kind_step(const StageCode& c, u32 s) {
    c.run(0x36, 0x60, 16);
    const u32 kind = ld16(s + kBehaviour) & 0xFF;
    // Kinds above 6 skip the depth step as well as the orbit.
    if (kind > kLastKind) return;
    if (kind == kOrbitKind) {
        c.run(0x62, 0x72, 10);
        const u32 d = c.call(p_stv::f_06031E14, at::kAxis, 0 - ld32(s + kX), 0 - ld32(s + kY));
        c.run(0x78, 0x88, 9);
        // The direction to the axis comes as a byte angle, so the shift by 8 makes it a 16-bit
        // heading. The added 0x3400, about 73 degrees, keeps the course across that direction
        // rather than straight at the axis.
        turn(c, s, at::kOrbitTurn, 0x3400 + (exts16(d) << 8), 0x300);
        c.run(0x8E, 0x96, 6);
        // The velocity is built again here because the heading has just changed.
        c.call(p_stv::f_060423E0, at::kOrbitVelocity, s + kVelocity, lds16(s + kHeading), lds16(s + kSpeed));
    }
    c.run(0x9C, 0xA6, 6);
    c.call(p_stv::f_060415EC, at::kDepth, s + kZ, 0, kApproach);
}

void pursuit(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xF0, 0x104, 9);
    // A count of 0 means the first frame of this pursuit, the one time the flag is raised for it.
    if (ld16(s + kScratch) == 0) st16(s + kSpawnFlags, ld16(s + kSpawnFlags) | 0x8000);
    c.run(0x106, 0x118, 10);
    // Gains 16 a frame, so from rest it takes 64 frames to reach 0x400; the call below holds any
    // excess to the top speed.
    if (i32(lds16(s + kSpeed)) < i32(kTopSpeed)) st16(s + kSpeed, ld16(s + kSpeed) + 16);
    st16(s + kSpeed, c.call(p_stv::f_06027B02, at::kLimit, lds16(s + kSpeed), kTopSpeed));
    c.run(0x11E, 0x13A, 14);
    const u32 range = ld32(kRanges + 4 * level());
    const u32 r = c.call(p_stv::f_0604237A, at::kDistance, s + kRecord, range, ctx.r[15], 0);
    c.run(0x140, 0x146, 3);
    const u32 side = lds16(s + kTurnFactor);
    // A nonzero verdict for the range steers 0x3000 (67.5 degrees) to the side of the player's
    // direction. Inside three quarters of the range it turns directly away, and in the band
    // between it circles at a right angle. A range of 0x01000000 puts the inner edge at
    // 0x00C00000.
    if (r != 0) {
        c.run(0x148, 0x14E, 4);
        const u32 a = aim(c, s, at::kWideAim);
        c.run(0x154, 0x166, 10);
        turn(c, s, at::kWideTurn, a + side * 0x3000, lds16(s + kSpeed));
    } else if (i32(ld32(ctx.r[15])) < i32(range - u32(i32(range) >> 2))) {
        c.run(0x174, 0x184, 6);
        const u32 a = aim(c, s, at::kAwayAim);
        c.run(0x18A, 0x19C, 10);
        turn(c, s, at::kAwayTurn, a + 0xFFFF8000, 0x600);
    } else {
        c.run(0x1A4, 0x1AC, 4);
        const u32 a = aim(c, s, at::kCloseAim);
        c.run(0x1B2, 0x1BE, 7);
        turn(c, s, at::kCloseTurn, a + side * 0x4000, lds16(s + kSpeed));
    }
    c.run(0x1C6, 0x1F0, 20);
    const u32 count = ld16(s + kScratch) + 1;
    st16(s + kScratch, count);
    // The limit for the level is lengthened by kLastFan, and the count must exceed the sum, not
    // just equal it.
    if (i32(exts16(count)) > i32(lds16(kTimes + 2 * level()) + lds16(s + kLastFan))) {
        c.run(0x1F2, 0x20A, 10);
        st32(s + kFireRange, ld32(kTriggerRanges + 4 * level()));
        // A count of 0x3FF leads to escape, while 0x400 has the bit set and keeps the state. The
        // added 1 lands in the low byte, which kind_step reads as the movement kind in the next
        // frame.
        if ((ld16(s + kScratch) & 0x400) != 0)
            st16(s + kBehaviour, ld16(s + kBehaviour) + 1);
        else
            st16(s + kBehaviour, kEscape);
    }
    c.run(0x20C, 0x220, 6);
    if (i32(lds16(s + kSpeed)) > 0x80) {
        c.run(0x222, 0x230, 6);
        // For kinds up to 6, kind_step has already drawn the depth toward 0 in this frame, so both
        // pulls act on kZ.
        c.call(p_stv::f_060415EC, at::kPursuitDrift, s + kZ, ld32(s + kZTarget), kDrift);
    }
}

void counting(const StageCode& c, u32 s) {
    c.run(0x236, 0x240, 5);
    // Nothing here moves the phase on from 2, so the state waits until other code does.
    if (ld8(s + kPhase) == 2) return;
    c.run(0x242, 0x252, 8);
    st16(s + kBehaviour, ld16(s + kBehaviour) + 1);
    st8(s + kPhase, 3);
}

void escape(const StageCode& c, u32 s) {
    c.run(0x254, 0x25C, 6);
    st16(s + kLastFan, c.random(at::kSideRandom) & 1);
    c.run(0x262, 0x26A, 6);
    const u32 a = aim(c, s, at::kEscapeAim);
    st16(s + kEscapeAim, a);
    c.run(0x270, 0x276, 5);
    const u32 n = c.random(at::kDepthRandom);
    c.run(0x27C, 0x2C0, 34);
    // The mask and the base give whole depths from 64 to 191 in 16.16 form.
    st32(s + kZTarget, (n & 0x007F0000) + 0x00400000);
    st16(s + kHeading, a + 0xFFFF8000);
    st16(s + kBehaviour, kEscape | 1);
    st8(s + kPhase, 3);
    st16(s + kSpeed, ld16(s + kSpeed) + 16);
    st16(s + kSpeed, c.call(p_stv::f_06027B02, at::kEscapeLimit, lds16(s + kSpeed), kTopSpeed));
    c.run(0x2C6, 0x2D6, 8);
    c.call(p_stv::f_060415EC, at::kEscapeDrift, s + kZ, ld32(s + kZTarget), kDrift);
    c.run(0x2DC, 0x2E4, 4);
    u32 angle = a + 0x4000;
    if (ld16(s + kLastFan) != 0) {
        c.run(0x2E6, 0x2EC, 4);
        if (i32(lds16(s + kLastFan)) < 3) {
            const u32 r = c.random(at::kReaimRandom);
            c.run(0x2F2, 0x2FC, 5);
            // Passes for about one draw in 16.
            if (r > 0xF0000000) {
                c.run(0x2FE, 0x300, 3);
                st16(s + kEscapeAim, aim(c, s, at::kReaim));
                c.run(0x306, 0x312, 6);
                st16(s + kLastFan, ld16(s + kLastFan) + 1);
            }
        }
        angle = ld16(s + kEscapeAim) + 0x2000;
    }
    c.run(0x314, 0x336, 18);
    // The factor multiplies the whole angle, not just the side offset as in pursuit. Both values
    // are cut to signed 16 bits first, so an angle of 0xC000 counts as -0x4000.
    turn(c, s, at::kEscapeTurn, u32(i32(i16(ld16(s + kTurnFactor))) * i32(i16(angle))), 0x1000);
}
} // namespace

void f_060E64D2(SH2Context& ctx) {
    const StageCode c(ctx, r_060E64D2);
    save(ctx, {14, 13, 12, 11, 10, 9, 8}, true);
    ctx.r[15] -= 4;
    c.run(0x00, 0x1A, 14);
    const u32 s = ctx.r[14] = ctx.r[4];
    if ((ld16(s + kBehaviour) & kWebLockCheck) != 0) {
        c.run(0x1C, 0x20, 4);
        if (c.call(p_stv::f_0601E420, at::kWebLock, s) == 0xFFFFFFFF) {
            c.run(0x26, 0x2E, 4);
            // Writing the whole word also clears bit 0x0400, so the check is not repeated, and
            // sets the kind to 0.
            st16(s + kBehaviour, kPursuit);
        }
    }
    kind_step(c, s);
    c.run(0xC4, 0xEE, 14);
    switch (ld16(s + kBehaviour) & 0xF000) {
    case kPursuit: pursuit(c, s); break;
    case kCount: counting(c, s); break;
    case kEscape: escape(c, s); break;
    default: break;
    }
    c.run(0x33C, 0x34C, 10);
    ctx.r[15] += 4;
    restore(ctx, {14, 13, 12, 11, 10, 9, 8}, true);
    rts(ctx);
}

} // namespace p_arcade_2
