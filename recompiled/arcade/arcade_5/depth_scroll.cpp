// Stage 5's depth-scroll controller: once a frame the scroll speed either
// approaches a target speed by a fixed step or is set from the follow-speed
// table by the distance to one of the two depths the stage's large objects
// move, and the scroll position moves by the speed.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_5 {

// Runs one step of a phase machine on the position as it was at entry, then subtracts the
// resulting speed from the stored position. approach moves the speed gradually toward
// kDepthScrollTarget; follow overwrites both speed and target from the distance to a depth.
// wait_for_move holds until one of the two depths departs from the position. The follow-speed
// table is copied to the stack before the step, since follow reads it there.
Routine r_060E063C{module, 0x060E063C, f_060E063C, 268};

namespace {
constexpr u32 kPhase = 2, kLastDifference = 84;
constexpr u32 kFrameBytes = 132, kTableCopy = 4;
constexpr i32 kStopBelow = 0x00100000, kHoldWithin = 0x00640000, kMoved = 0x00001000;
constexpr i32 kOneUnit = 0x00010000, kFarthest = 0x001F0000;
constexpr u32 kStopStep = 0x00000100;

struct Scroll {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, frame;
    i32 p; // the position at entry

    u32 abs(u32 v, u32 at) const { return c.call(p_stv::f_0605376C, at, v); }
    void set_phase(u32 phase) const { st8(obj + kPhase, phase); }

    void approach() const {
        const u32 d = ld32(kDepthScrollSpeed) - ld32(kDepthScrollTarget);
        st32(obj + kLastDifference, d);
        const u32 accel = ld32(kDepthScrollAccel);
        if (d == 0 || accel == 0) return;
        // A gap smaller than one step is closed exactly, so the speed does not swing around the
        // target. From 0x300 to 0x180 with a step of 0x100 the speed goes to 0x200 and then to
        // 0x180.
        if (i32(abs(d, 0x1C6)) < i32(accel))
            st32(kDepthScrollSpeed, ld32(kDepthScrollTarget));
        else if (i32(d) > 0)
            st32(kDepthScrollSpeed, ld32(kDepthScrollSpeed) - accel);
        else
            st32(kDepthScrollSpeed, ld32(kDepthScrollSpeed) + accel);
    }
    // Within a unit of t the speed lands on it; farther it is the table's
    // speed for the whole distance, toward t.
    void follow(u32 t) const {
        i32 d = i32(abs(t - u32(p), 0x172));
        // The cap of 31.0 keeps the index inside the 32 longs the frame has room for.
        if (d > kFarthest) d = kFarthest;
        const u32 i = c.call(p_stv::f_06057B54, 0x17E, u32(d));
        // The position later loses the speed, so p - t lands on t exactly, and a t above p needs a
        // negative speed. With p at 10.0 and t at 12.5 the distance 2.5 reads entry 2, negated.
        u32 v = u32(p) - t;
        if (d >= kOneUnit) {
            const u32 entry = ld32(frame + kTableCopy + 4 * i);
            v = i32(t) > p ? 0 - entry : entry;
        }
        st32(kDepthScrollSpeed, v);
        // With the target equal to the speed, a later approach finds no difference and leaves the
        // speed as it is.
        st32(kDepthScrollTarget, v);
    }
    void wait_for_move() const {
        const u32 a = ld32(kComplexDepth);
        const u32 da = abs(a - u32(p), 0x112);
        push(ctx, da);
        const u32 db = abs(ld32(kBossDepth) - u32(p), 0x11E);
        ctx.r[15] += 4;
        const u32 farther = i32(da) > i32(db) ? da : db;
        if (i32(farther) > kMoved) set_phase(6);
        approach();
    }
    void step(u32 b) const {
        switch (ld8(obj + kPhase)) {
        case 0:
            st32(kDepthScrollSpeed, 0);
            st32(kDepthScrollPosition, 0);
            st32(kBossDepth, 0);
            st32(kComplexDepth, 0);
            set_phase(4);
            st32(kDepthScrollAccel, 0);
            st32(kDepthScrollTarget, 0);
            return approach();
        case 1:
            if (p < kStopBelow) {
                st32(kDepthScrollTarget, 0);
                st32(kDepthScrollAccel, kStopStep);
                set_phase(2);
            }
            return approach();
        case 2: return follow(b);
        case 3:
            if (i32(abs(b - u32(p), 0xD6)) > kHoldWithin) set_phase(2);
            return approach();
        case 4:
            // Starts the complex's depth at the scroll position, so its distance begins at 0 and
            // not already past the 1/16 limit in wait_for_move.
            st32(kComplexDepth, u32(p));
            set_phase(5);
            return wait_for_move();
        case 5: return wait_for_move();
        case 6:
            // A boss depth of 0 counts as none to follow, and the complex's depth is used until it
            // changes.
            if (b != 0) {
                set_phase(3);
                return follow(b);
            }
            return follow(ld32(kComplexDepth));
        default: return approach();
        }
    }
};
} // namespace

void f_060E063C(SH2Context& ctx) {
    enter(ctx, r_060E063C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E063C.address};
    save(ctx, {14, 13, 12, 11, 10, 9, 8});
    ctx.r[15] -= kFrameBytes;
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 frame = ctx.r[15];
    ctx.r[0] = kFollowSpeedBytes;
    ctx.r[1] = frame + kTableCopy;
    ctx.r[2] = kFollowSpeeds;
    c.bare(p_stv::f_060533DC, 0x1A);
    const u32 p = ctx.r[13] = ld32(kDepthScrollPosition);
    st32(frame, p);
    const u32 b = ctx.r[12] = ld32(kBossDepth);
    const Scroll s{ctx, c, obj, frame, i32(p)};
    s.step(b);
    st32(kDepthScrollPosition, ld32(kDepthScrollPosition) - ld32(kDepthScrollSpeed));
    ctx.r[15] += kFrameBytes;
    restore(ctx, {14, 13, 12, 11, 10, 9, 8});
    rts(ctx);
}
} // namespace p_arcade_5
