// The homing trail beam: launched along +z, it bends onto the marker's aim
// point on the plane z = 0 with its heading fixed, keeps its last 32
// positions in a trail ring and draws them as a chain of up to five
// quadrilaterals; it ends once its head and the chain's far end are out of
// view, and takes itself off the marker's count then.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_arcade_6 {

// Drives one beam object by its phase byte: 0 launches it and flies it in the same call, 1 flies
// while slowing down, 2 flies while moving to the cruise speed, and 4 gives back the trail ring
// and the slot. A flying call updates pitch and speed, runs the movement calls, draws the chain
// out of the ring, and then decides from the head and the chain's last result whether to go on.
// The ring index in the object must stay valid from launch to phase 4, since the trail addresses
// are built from it.
Routine r_060E7698{module, 0x060E7698, f_060E7698, 459};

namespace {
namespace f = trail_beam;
using p_stv::kEnemyRingInUse;
using p_stv::kLockFilled;
using p_stv::kTrailEntries;
using p_stv::kTrailWriteIndex;
using p_stv::kGameProgress;
using p_stv::render_queue::kScreenHeight;
using p_stv::render_queue::kScreenWidth;

constexpr u32 kFrameBytes = 28, kSavedPosition = 0;
constexpr u32 kLaunchSpeed = 0x0400, kClimbSpeed = 0x0100, kClimbSpeedStep = 64;
constexpr u32 kLaunchPitch = 0x4000, kClimbPitchStep = 0x0200, kCruisePitchStep = 0x0400;
constexpr u32 kLaunchSound = 47, kSegments = 5, kHitTestedSegments = 2;
constexpr u32 kSegmentFlags = 0x00C0, kFirstSegmentColour = 0x023F;
// One ring is 32 points of 12 bytes, which makes the 384 bytes; the three values must change
// together, and chain also wraps its index by kRingPoints.
constexpr u32 kRingPoints = 32, kRingBytes = 384, kPointBytes = 12;
constexpr u32 kNoRing = 0xFFFFFFFF;

struct Beam {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, frame;

    u32 rec() const { return obj + f::kRecord; }
    u32 ring() const { return ld16(obj + f::kRing); }
    u32 point(u32 n) const { return kTrailEntries + kRingBytes * ring() + kPointBytes * n; }

    // Sets the flag and lowers the parent's count together, so a second call for the same beam
    // changes nothing. With no parent the flag stays 0 and no count is touched.
    void notify_marker(u32 at) const {
        if (ld16(obj + f::kNotified) != 0) return;
        const u32 parent = c.call(p_stv::f_0602F418, at, obj);
        if (parent == 0) return;
        st16(obj + f::kNotified, ld16(obj + f::kNotified) + 1);
        st16(parent + f::kBeams, ld16(parent + f::kBeams) - 1);
    }
    // false: no trail ring was free and the slot is freed.
    bool launch() const {
        st8(obj + f::kHitMask, 0x41);
        st8(obj + f::kDamage, 1);
        st16(obj + f::kHitShape, 0);
        st8(obj + f::kHitCredit, 0);
        st8(obj + f::kScoreByte, 0);
        st8(obj + f::kFlash, 0);
        st32(obj + f::kVelocityZ, 0);
        // Cleared before the ring is asked for, because the failure path below calls
        // notify_marker, which would do nothing if an old nonzero word were left here.
        st16(obj + f::kNotified, 0);
        if (c.call(p_stv::f_06027274, 0x2A, obj) == kNoRing) {
            notify_marker(0x36);
            st8(obj + f::kKind, 0);
            return false;
        }
        c.call(p_stv::f_060272BA, 0x44, obj);
        st16(obj + f::kSpeed, kLaunchSpeed);
        st16(obj + f::kCruiseSpeed, ld16(kCruiseSpeeds + 2 * (ld32(kGameProgress) >> 4)));
        const u32 d = c.call(p_stv::f_06031E14, 0x6C, ld32(obj + f::kAimX) - ld32(obj + f::kX),
                             ld32(obj + f::kAimY) - ld32(obj + f::kY));
        // The angle moves up into the high byte of the 16-bit heading: 0x40 becomes 0x4000. climb
        // and cruise change pitch and speed but not this word, so the direction in x and y is
        // settled here.
        st16(obj + f::kHeading, d << 8);
        st16(obj + f::kPitch, kLaunchPitch);
        c.call(p_stv::f_06011B44, 0x84, kLaunchSound);
        st8(obj + f::kPhase, 1);
        return true;
    }
    // Works the pitch out afresh from the x and y differences to the aim point and the way left to
    // z = 0. All three are quartered, which leaves their ratio and so the angle as it was, while
    // the products come out sixteen times smaller and leave room for their sum.
    u32 target_pitch() const {
        const u32 qx = u32(i32(ld32(obj + f::kAimX) - ld32(obj + f::kX)) >> 2);
        const u32 qy = u32(i32(ld32(obj + f::kAimY) - ld32(obj + f::kY)) >> 2);
        const u32 sx = c.call(p_stv::f_06057B24, 0xA4, qx, qx);
        const u32 sy = c.call(p_stv::f_06057B24, 0xAC, qy, qy);
        const u32 r = c.call(p_stv::f_06056DB0, 0xB4, sx + sy);
        const u32 qz = u32(i32(0u - ld32(obj + f::kZ)) >> 2);
        return c.call(p_stv::f_06031E14, 0xC2, qz, 0u - r) << 8;
    }
    u32 toward(u32 current, u32 target, u32 step, u32 at) const {
        return c.call(p_stv::f_0602E8B2, at, current, target, step);
    }
    void climb() const {
        const u32 pitch = target_pitch();
        st16(obj + f::kPitch, toward(lds16(obj + f::kPitch), pitch, kClimbPitchStep, 0xD4));
        st16(obj + f::kSpeed, toward(lds16(obj + f::kSpeed), kClimbSpeed, kClimbSpeedStep, 0xE2));
        // From 0x0400 down to 0x0100 is 768, twelve steps of 64, so the speed meets the value
        // exactly and a test for equality is enough to end the climb.
        if (ld16(obj + f::kSpeed) == kClimbSpeed) st8(obj + f::kPhase, 2);
    }
    void cruise() const {
        const u32 pitch = target_pitch();
        st16(obj + f::kPitch, toward(lds16(obj + f::kPitch), pitch, kCruisePitchStep, 0xFC));
        const u32 cruise = lds16(obj + f::kCruiseSpeed);
        // The step is a sixteenth of the cruise speed: for 0x0800 it is 128, so the 0x0700 up from
        // the climb speed takes 14 calls.
        st16(obj + f::kSpeed, toward(lds16(obj + f::kSpeed), cruise, u32(i32(cruise) >> 4), 0x10A));
    }
    void copy_point(u32 to, u32 from) const { copy_longs(to, from, kPointBytes); }
    // The chain from the head back along the ring; the last segment call's
    // result (0 when none was made or the last was not queued).
    u32 chain() const {
        // The object's own position is changed below for the later segments, so the head is saved
        // in the frame and put back at the end. Leave the loop with break and not with return, or
        // the beam would fly on from a trail point.
        copy_point(frame + kSavedPosition, obj + f::kX);
        const u32 i = ring();
        const u32 w = lds16(kTrailWriteIndex + 2 * i), count = lds16(kLockFilled + 2 * i);
        u32 prev = w, corner = 0, last = 0;
        for (u32 k = 0; k < kSegments; k++) {
            const u32 age = ld32(kSegmentAges + 4 * k);
            const u32 n = i32(age) > i32(count) ? count : age;
            u32 q = w - n;
            // Steps back round the ring: with w = 3 and n = 8, -5 becomes 27. One addition is
            // enough while n is at most 32.
            if (i32(q) < 0) q += kRingPoints;
            const u32 record = c.call(p_stv::f_0600DB80, 0x14E);
            // Without a record the segment is left out but prev still moves on. As long as corner
            // is 0, the next segment made starts from the head.
            if (record != 0) {
                st16(record + 6, kSegmentFlags);
                st16(record + 8, kFirstSegmentColour - 2 * k);
                const u32 half = ld32(kSegmentHalfWidths + 4 * k);
                if (corner == 0) {
                    last = c.call(p_stv::f_0600FE68, 0x174, record, obj + f::kX, point(q), half);
                } else {
                    // f_06024BDA gets just the object, so moving it here places the second
                    // segment's hit test at the trail point where that segment starts.
                    copy_point(obj + f::kX, point(prev));
                    last = c.call5(p_stv::f_0601003C, 0x19A, record, point(prev), point(q), corner, half);
                }
                if (last == 0) break;
                // The result has two uses: it is the corner handed to the next segment, and fly
                // reads it as the address of the far end's screen words.
                corner = last;
                if (k < kHitTestedSegments) c.call(p_stv::f_06024BDA, 0x1AE, obj);
            }
            if (age == count) break;
            prev = q;
            branch_poll(ctx, c.tm); // the chain's branch back
        }
        copy_point(obj + f::kX, frame + kSavedPosition);
        return last;
    }
    u32 absolute(u32 v, u32 at) const {
        ctx.r[4] = v;
        return c.bare(p_stv::f_0605376C, at);
    }
    // The screen words are signed and counted from the middle, so each is held against half the
    // screen: with a width of 320, x from -160 to 160 is in view.
    bool in_view(u32 words, u32 at) const {
        if (absolute(lds16(words), at) > ld32(kScreenWidth) >> 1) return false;
        return absolute(lds16(words + 2), at + 0x10) <= ld32(kScreenHeight) >> 1;
    }
    void fly(bool climbing) const {
        if (climbing)
            climb();
        else
            cruise();
        c.call(p_stv::f_06031718, 0x11A, rec());
        c.call(p_stv::f_06014380, 0x120, obj);
        const u32 last = chain();
        c.call(p_stv::f_0600BEF8, 0x1D6, rec());
        // A chain without a result says nothing about the far end, so the beam goes on. That test
        // must stay ahead of in_view(last), which would otherwise read its words at address 0.
        if (in_view(obj + f::kScreenX, 0x1E4) || last == 0 || in_view(last, 0x214)) {
            c.call(p_stv::f_060272BA, 0x250, obj);
            return;
        }
        notify_marker(0x25C);
        st8(obj + f::kPhase, 4);
    }
};
} // namespace

void f_060E7698(SH2Context& ctx) {
    saved_frame(ctx, r_060E7698, kFrameBytes, [&](const ObjectCalls& c, u32 obj, u32 frame) {
        const Beam b{ctx, c, obj, frame};
        switch (ld8(obj + f::kPhase)) {
        case 0:
            if (b.launch()) b.fly(true);
            break;
        case 1: b.fly(true); break;
        case 2: b.fly(false); break;
        case 4:
            // The ring is given back separately from the slot, while the object still names it. A
            // failed launch holds no ring and clears the kind by itself, so it does not come
            // through here.
            st8(kEnemyRingInUse + b.ring(), 0);
            st8(obj + f::kKind, 0);
            break;
        default: break;
        }
    });
}

} // namespace p_arcade_6
