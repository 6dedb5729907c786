// The guided missile of the stage 3 launchers: carried and animated until a
// flagged animation entry launches it, it brakes to a stop while its depth
// eases to 0, then speeds up and homes on the nearer player. In flight it is
// drawn as a ribbon of up to five segments along its recent positions, and
// while its guidance timer runs a line flickers back to its launcher. It
// ends once both its head and the ribbon's far end are off screen.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/display_list/sprite_quads.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

// Runs one call of a missile slot by its phase: 0 sets up, 1 is carried, 2 brakes, 3 homes and 4
// frees the slot. Set-up runs on into the carried phase in the same call, and braking and homing
// both end in flight, which moves, draws and tests the missile. Each missile owns one shared trail
// slot from set-up until free_missile gives it back. The position is recorded in that trail's ring
// at launch and at the end of each flight call, and the ribbon is drawn from those records.
Routine r_060E1E1C{module, 0x060E1E1C, f_060E1E1C, 0x4E6};

namespace {
using namespace o_slot;

constexpr u32 kMissileKind = 0x9C;
constexpr u32 kMissileColour = 0x290;
constexpr u32 kLineColour = 0x296;
constexpr u32 kFirstSegmentPattern = 0x262;
constexpr u32 kMissilePatterns = 0x060EF508;
constexpr u32 kCarriedScript = 0x060ECF74;
// Sixteen words, as the steering table follows 32 bytes later. That table holds eight longs before
// the carried script, so both indexes need a progress below 256.
constexpr u32 kSpeedTable = 0x060ECF34;    // signed words by progress >> 4
constexpr u32 kSteeringTable = 0x060ECF54; // signed longs by progress >> 5
constexpr u32 kSegmentDelays = 0x060ECF98;
constexpr u32 kSegmentWidths = 0x060ECFAC;
constexpr u32 kSegments = 5;
constexpr u32 kCruise = 116;    // signed halfword
constexpr u32 kTrailSlot = 122; // halfword
constexpr u32 kGuidance = 124;  // signed halfword
constexpr u32 kTargetFlags = 0x90;
constexpr u32 kBrakingFrames = 30;
constexpr u32 kBrakingGuidance = 20;
constexpr u32 kHomingGuidance = 120;
constexpr u32 kLaunchSound = 0x40;
constexpr u32 kDepthStep = 0x8000;
constexpr u32 kSpeedStep = 32;
constexpr u32 kPlayerPositions = 0x060C554C;
constexpr u32 kScreenWidth = 0x0608FFC0;
constexpr u32 kScreenHeight = 0x0608FFC4;

// The shared trail slots: in-use bytes, write positions, fill counts and
// the rings of 32 positions.
constexpr u32 kTrailInUse = 0x060D6DC4;
// The addresses give 32 trail slots: 32 in-use bytes lie before this table, 32 halfwords fill it,
// and 32 rings of 384 bytes fill the 0x3000 bytes before the in-use bytes.
constexpr u32 kTrailWrite = 0x060D6DE4;
constexpr u32 kTrailFill = 0x060D6E24;
constexpr u32 kTrailRings = 0x060D3DC4;
constexpr u32 kRingBytes = 384;
constexpr u32 kRingEntry = 12;

namespace at {
constexpr u32 kTakeTrail = 0x4C, kScript = 0x5E;
constexpr u32 kCarry = 0x6C, kCarryStep = 0x7C;
constexpr u32 kLaunchRing = 0x88, kLaunchVelocity = 0xAA, kBrakeSteps = 0xB6, kSound = 0xDC;
constexpr u32 kCarriedDraw = 0xE6;
constexpr u32 kBrakeParent = 0xF8, kBrake = 0x10A, kEaseDepth = 0x134;
constexpr u32 kToCruise = 0x14E, kHomeParent = 0x160, kNearer = 0x172, kAim = 0x19E;
constexpr u32 kSteerX = 0x1E0, kSteerY = 0x208, kLimit = 0x21A;
constexpr u32 kMove = 0x226, kContact = 0x22E;
constexpr u32 kSegmentPart = 0x27A, kFirstSegment = 0x2BA, kNextSegment = 0x2DE;
constexpr u32 kLinePart = 0x334, kLine = 0x350, kProject = 0x35C;
constexpr u32 kHeadX = 0x378, kHeadY = 0x392, kEndX = 0x3B4, kEndY = 0x3CE;
constexpr u32 kFlightRing = 0x3E6;
} // namespace at

// Slot 2, entry 5 lies 2 * 384 + 5 * 12 = 828 bytes into the rings. The entry must already be
// wrapped into 0 to 31, or the address falls into a neighbouring ring.
u32 ring_entry(u32 k, i32 e) {
    return kTrailRings + kRingBytes * k + kRingEntry * u32(e);
}

void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

// Gives back the trail slot along with the object slot. Without the first store the trail slot
// would stay marked in use after the missile is gone.
void free_missile(const OverlayCode& c, u32 s) {
    c.run(0x4C8, 0x4D6, 8);
    st8(kTrailInUse + ld16(s + kTrailSlot), 0);
    st8(s + kKind, 0);
    leave(c.ctx);
}

// Returns false when no trail slot could be had (the slot freed).
bool set_up(const OverlayCode& c, u32 s) {
    c.run(0x1E, 0x4E, 28);
    st8(s + kKind, kMissileKind);
    st16(s + kDrawFlags, 0x80);
    st32(s + kPatternTable, kMissilePatterns);
    st16(s + kSavedColour, kMissileColour);
    st16(s + kColour, kMissileColour);
    st8(s + kHitClass, 0x41);
    st8(s + kTargetFlags, 0);
    st8(s + kSize, 0);
    st16(s + kSecondScale, 0x100);
    st32(s + kVelocityZ, 0);
    // On failure the missile owns no trail slot, so the slot is freed here and not through
    // free_missile, which would clear the in-use byte of a trail it does not hold.
    if (i32(c.call(p_mnk::f_0602A594, at::kTakeTrail, s)) == -1) {
        c.run(0x50, 0x54, 3);
        st8(s + kKind, 0);
        leave(c.ctx);
        return false;
    }
    c.run(0x56, 0x60, 6);
    c.call(p_mnk::f_0601617C, at::kScript, s + kRecord, kCarriedScript);
    c.run(0x62, 0x64, 2);
    st8(s + kPhase, 1);
    return true;
}

void carried(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x66, 0x6E, 5);
    const u32 parent = c.call(p_mnk::f_06032912, at::kCarry, s);
    c.run(0x70, 0x74, 3);
    // A carried missile goes with its launcher. Once launched it outlives the launcher and just
    // loses its guidance.
    if (parent == 0) return free_missile(c, s);
    ctx.r[13] = parent;
    c.run(0x76, 0x7E, 5);
    const u32 flags = c.call(p_mnk::f_0601612A, at::kCarryStep, s + kRecord);
    c.run(0x80, 0x82, 2);
    // The launch happens in the call where the animation step returns flags. The missile is still
    // drawn as carried below, and flight starts on the next call.
    if (flags != 0) {
        c.run(0x84, 0x8A, 4);
        c.call(p_mnk::f_0602A5DA, at::kLaunchRing, s);
        c.run(0x8C, 0xAC, 18);
        // Progress 100 gives 100 >> 4 = 6, byte offset 12. The speed is kept twice: kSpeed is
        // zeroed after braking, and kCruise remembers what homing has to build up to again.
        const u32 speed = ld16(kSpeedTable + 2 * (ld32(p_mnk::kGameProgress) >> 4));
        st16(s + kCruise, speed);
        st16(s + kSpeed, speed);
        c.call(p_mnk::f_06034D68, at::kLaunchVelocity, s + kRecord);
        c.run(0xAE, 0xB8, 6);
        // Comes after the launch velocity, since the braking is worked out for the slot as it now
        // stands, over 30 steps.
        c.call(p_mnk::f_06016E34, at::kBrakeSteps, s, kBrakingFrames);
        c.run(0xBA, 0xDE, 18);
        st16(s + kGuidance, kBrakingGuidance);
        st8(s + kPhase, 2);
        // Clears bit 15 of the launcher's kBusy and leaves the other bits. This is done at launch
        // alone, so the launcher can tell that the missile has gone.
        st16(ctx.r[13] + kBusy, ld16(ctx.r[13] + kBusy) & 0x7FFF);
        c.call(p_mnk::f_060120EC, at::kSound, kLaunchSound);
    }
    c.run(0xE0, 0xE8, 5);
    c.call(p_mnk::f_0600DF42, at::kCarriedDraw, s + kRecord);
    c.run(0xEA, 0xEC, 2);
    leave(ctx);
}

// The ribbon; returns the last strip draw's result.
u32 draw_trail(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    const u32 k = ld16(s + kTrailSlot);
    const i32 write = i32(lds16(kTrailWrite + 2 * k));
    const i32 fill = i32(lds16(kTrailFill + 2 * k));
    u32 result = 0;
    i32 previous = 0;
    for (u32 i = 0; i < kSegments; i++) {
        c.run(0x240, 0x27C, 30);
        const i32 delay = i32(ld32(kSegmentDelays + 4 * i));
        // The ring entry that many records back, or the oldest one if fewer are filled. With write
        // 3, fill 10 and delay 8 this gives -5, which wraps to 27.
        i32 e = delay > fill ? write - fill : write - delay;
        if (e < 0) e += 32;
        const u32 part = c.call(p_mnk::f_0600DF14, at::kSegmentPart);
        c.run(0x27E, 0x2A0, 17);
        // Without a draw part the segment is left out, but its end still becomes the next one's
        // start.
        if (part != 0) {
            st16(part + 6, 0x80);
            st16(part + 4, kFirstSegmentPattern + i);
            st16(part + 8, kMissileColour);
            const u32 width = ld32(kSegmentWidths + 4 * i);
            // Until a segment has been drawn, the ribbon starts at the missile's own position.
            // Later ones join on to the previous result, and their width goes on the stack as a
            // fifth argument.
            if (result == 0) {
                c.run(0x2A2, 0x2BC, 12);
                result = c.call(p_mnk::f_0600FB0C, at::kFirstSegment, part, s + kX, ring_entry(k, e), width);
            } else {
                c.run(0x2BE, 0x2E0, 16);
                push(ctx, width);
                result = c.call(p_mnk::f_0600FEAC, at::kNextSegment, part, ring_entry(k, previous),
                                ring_entry(k, e), result);
                ctx.r[15] += 4;
            }
            c.run(0x2E2, 0x2E6, 3);
            // A failed strip draw ends the ribbon, and the 0 tells flight that there is no far end
            // to test.
            if (result == 0) return 0;
        }
        c.run(0x2E8, 0x2F4, 7);
        if (delay == fill) return result;
        previous = e;
        if (i + 1 < kSegments) branch_poll(ctx, c.tm);
    }
    return result;
}

// Tests a point measured from the screen centre against half the width and height, limits
// included: a width of 320 lets 160 pass and 161 fail. The comparison is unsigned, and y is not
// looked at once x has failed.
bool within(const OverlayCode& c, u32 x, u32 y, u32 x_at, u32 y_at) {
    const u32 hw = ld32(kScreenWidth) >> 1;
    const u32 hh = ld32(kScreenHeight) >> 1;
    if (c.call(p_mnk::f_06056D1C, x_at, exts16(x)) > hw) return false;
    c.run(x_at + 4, y_at + 2, 8);
    return c.call(p_mnk::f_06056D1C, y_at, exts16(y)) <= hh;
}

void flight(const OverlayCode& c, u32 s, u32 parent) {
    SH2Context& ctx = c.ctx;
    c.run(0x220, 0x228, 5);
    c.call(p_mnk::f_060163C2, at::kMove, s);
    c.run(0x22A, 0x230, 4);
    c.call(p_mnk::f_06027F00, at::kContact, s);
    const u32 strip = draw_trail(c, s);
    c.run(0x310, 0x322, 9);
    bool project = true;
    if (ld16(s + kGuidance) != 0) {
        // The timer is lowered before its low bit is tested, so 20 becomes 19 and draws the line,
        // the next call does not, and so on. That alternation is the flicker.
        const u32 left = ld16(s + kGuidance) - 1;
        st16(s + kGuidance, left);
        // With no launcher found this frame there is nothing to draw the
        // line to: the missile is projected instead.
        if ((left & 1) != 0 && parent != 0) {
            c.run(0x324, 0x336, 8);
            const u32 part = c.call(p_mnk::f_0600DF14, at::kLinePart);
            c.run(0x338, 0x33C, 3);
            if (part != 0) {
                c.run(0x33E, 0x352, 10);
                st16(part + 8, kLineColour);
                st16(part + 6, 0xC0);
                c.call(p_mnk::f_0600F7D8, at::kLine, part, s + kX, parent + kX);
                // Set only when the line was really drawn; without a draw part the missile is
                // projected as usual.
                project = false;
            }
        }
    }
    if (project) {
        c.run(0x354, 0x35E, 5);
        c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    }
    c.run(0x360, 0x37A, 13);
    bool goes_on = within(c, ld16(s + kScreenX), ld16(s + kScreenY), at::kHeadX, at::kHeadY);
    c.run(0x394, 0x39E, 5);
    if (!goes_on) {
        // With no strip there is no far end to judge by, so the missile is kept even though its
        // head is off screen.
        if (strip == 0) {
            goes_on = true;
        } else {
            c.run(0x3A0, 0x3B6, 11);
            goes_on = within(c, ld16(strip), ld16(strip + 2), at::kEndX, at::kEndY);
        }
    }
    if (!goes_on) {
        c.run(0x3D0, 0x3D6, 4);
        // The slot and its trail are freed on the next call, through phase 4.
        st8(s + kPhase, 4);
        return leave(ctx);
    }
    c.run(0x3D8, 0x3E8, 8);
    // Recorded after the ribbon is drawn, so this frame's ribbon uses the positions up to the last
    // call.
    c.call(p_mnk::f_0602A5DA, at::kFlightRing, s);
    c.run(0x3EA, 0x3EC, 2);
    leave(ctx);
}

void braking(const OverlayCode& c, u32 s) {
    c.run(0xEE, 0xFA, 6);
    const u32 parent = c.call(p_mnk::f_060328FC, at::kBrakeParent, s);
    c.run(0xFC, 0x10C, 8);
    // Stops the line back to a launcher that is gone. The missile itself flies on.
    if (parent == 0) st16(s + kGuidance, 0);
    const u32 moving = c.call(p_mnk::f_0601708E, at::kBrake, s + kRecord);
    c.run(0x10E, 0x112, 3);
    // Zero means the braking is over. The timer gets its 120 calls here even if the launcher is
    // lost, and homing clears it again when its own lookup fails.
    if (moving == 0) {
        c.run(0x114, 0x126, 9);
        st16(s + kSpeed, 0);
        st16(s + kGuidance, kHomingGuidance);
        st8(s + kPhase, 3);
    }
    c.run(0x128, 0x136, 7);
    // 0x8000 is half a unit in 16.16, so 30 calls bring the depth 15 units nearer to 0. No other
    // phase here eases it.
    const u32 z = c.call(p_mnk::f_06031E0C, at::kEaseDepth, ld32(s + kZ), 0, kDepthStep);
    c.run(0x138, 0x13A, 2);
    st32(s + kZ, z);
    flight(c, s, parent);
}

void homing(const OverlayCode& c, u32 s) {
    c.run(0x13C, 0x150, 10);
    const u32 speed =
        c.call(p_mnk::f_06031D96, at::kToCruise, lds16(s + kSpeed), lds16(s + kCruise), kSpeedStep);
    c.run(0x152, 0x158, 4);
    st16(s + kSpeed, speed);
    u32 parent = 0;
    // The aim is renewed only while the timer runs and the launcher is found. After that the last
    // heading stays and the steering below goes on pulling towards it.
    if (ld16(s + kGuidance) != 0) {
        c.run(0x15A, 0x162, 5);
        parent = c.call(p_mnk::f_060328FC, at::kHomeParent, s);
        c.run(0x164, 0x168, 3);
        if (parent == 0) {
            st16(s + kGuidance, 0);
        } else {
            c.run(0x16A, 0x174, 6);
            const u32 n = u32(i32(exts8(c.call(p_mnk::f_06031CE8, at::kNearer, s + kRecord))));
            c.run(0x176, 0x1A0, 22);
            // Positions are 12 bytes apart and start with the x and y longs. The index was
            // sign-extended from a byte.
            const u32 player = kPlayerPositions + 12 * n;
            const u32 angle = c.call(p_mnk::f_060355B8, at::kAim, ld32(player) - ld32(s + kX),
                                     ld32(player + 4) - ld32(s + kY));
            c.run(0x1A2, 0x1A6, 3);
            // The angle comes in 256 steps to the turn, and the shift makes it a halfword heading.
            st16(s + kHeading, angle << 8);
        }
    }
    c.run(0x1A8, 0x1E2, 30);
    const u32 h = direction_index(ld16(s + kHeading));
    const u32 divisor = ld32(kSteeringTable + 4 * (ld32(p_mnk::kGameProgress) >> 5));
    const i32 v = i32(lds16(s + kSpeed));
    // Adds a fraction of the wanted velocity to the present one, so the missile curves. Speed
    // 0x400 times a direction of 0x100 is 4.0 in 16.16, and a divisor of 16 would add 0.25 a call.
    // Larger divisors turn more slowly, and none may be 0.
    const u32 dx = c.divide(at::kSteerX, u32(direction_x(h) * v), divisor);
    c.run(0x1E4, 0x20A, 20);
    st32(s + kVelocityX, ld32(s + kVelocityX) + dx);
    // Negated because a positive direction_y points towards smaller y, as in the aim's
    // coordinates.
    const u32 dy = c.divide(at::kSteerY, 0 - u32(direction_y(h) * v), divisor);
    c.run(0x20C, 0x21C, 9);
    st32(s + kVelocityY, ld32(s + kVelocityY) + dy);
    // The additions would otherwise build up without end. The shift turns the speed's 8 fraction
    // bits into the velocity's 16, so 0x400 becomes a limit of 0x40000.
    c.call(p_mnk::f_06031A24, at::kLimit, s + kRecord, lds16(s + kSpeed) << 8);
    c.run(0x21E, 0x21E, 1);
    flight(c, s, parent);
}
} // namespace

void f_060E1E1C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1E1C);
    c.run(0x00, 0x1C, 20);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        // On false, set_up has already restored the registers and returned, so nothing more may
        // run.
        if (!set_up(c, s)) return;
        return carried(c, s);
    case 1:
        return carried(c, s);
    case 2:
        return braking(c, s);
    case 3:
        return homing(c, s);
    case 4:
        return free_missile(c, s);
    default:
        c.run(0x4D8, 0x4E0, 6);
        return leave(ctx);
    }
}

} // namespace p_stg_o
