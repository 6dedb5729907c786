// The boss's twin-gun turrets: riding their part, they wait for the core,
// then aim at the nearest player and fire pairs, or sweep at their side's
// speed while the core's attack mode is negative. Shot down they score,
// mark their side in the core's flags and stay on as wrecks after a burst
// of fragments.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_3 {

// Runs one turret through its phase byte: set-up, waiting for the core, aiming (2 and 3), turning
// to the sweep's start (4), sweeping (5), exploding (6) and wreck (7). The core's signed mode word
// moves it between aiming and sweeping. Phase steps answer with an End value: hit sends the run
// through hit_test, which turns it into draw or wreck, and that decides whether the pattern
// follows the aim angle. Apart from set-up and the early exit, a run ends by handing the parent's
// record and its own to the draw routine.
Routine r_060E21F8{module, 0x060E21F8, f_060E21F8, 504};

namespace {
namespace twin {
constexpr u32 kKind = 0, kPhase = 2, kParent = 8, kRecord = 16, kPattern = 20, kColour = 24, kSavedColour = 102;
constexpr u32 kX = 52, kAimAngle = 0x5C, kSide = 0x70, kDistance = 0x76, kTarget = 0x78, kFragmentTimer = 0x7A,
              kFragments = 0x7C, kSweepSpeed = 0x80, kCore = 0x84, kHitShape = 0x8E, kHitFlags = 0x90,
              kWeight = 0x9E;
} // namespace twin
namespace t = twin;

// Offsets in the parent's and the core's slots, not the turret's, where 0x76 and 0x7C are
// kDistance and kFragments.
constexpr u32 kParentHeading = 94, kCorePhase = 2, kCoreLost = 0x76, kCoreMode = 0x7C;
constexpr u32 kTwinKind = 123, kTwinScore = 10000;
// The image's tables by progress band, and the turret's own data.
constexpr u32 kTwinHitPoints = 0x060E59F0, kMinFireDistance = 0x060E5980;
// The table for other modes lies between those for modes 2 and 3, so the address cannot be worked
// out as mode times 8.
constexpr u32 kIntervals1 = 0x060E5A38, kIntervals2 = 0x060E5A40, kIntervalsOther = 0x060E5A48,
              kIntervals3 = 0x060E5A50;
constexpr u32 kTwinHitBlock = 0x060E5AF8, kSweepStarts = 0x060E6440, kSweepSpeeds = 0x060E6444,
              kSweepIntervals = 0x060E6454, kTwinFragment = 0x060E67E8;

// One band covers 32 steps of progress: progress 70 gives band 2, the third entry of a table.
u32 band() {
    return ld32(kStageGameProgress) >> 5;
}
i32 mode(u32 s) {
    return i16(ld16(ld32(s + t::kCore) + kCoreMode));
}
u32 min_distance() {
    return lds16(kMinFireDistance + 2 * band());
}

enum class End { draw, wreck, hit, none };

End aimed(const Calls& c, u32 s, u32 parent) {
    if (mode(s) < 0) {
        // The side's fixed starting angle replaces the player's direction as the target, and
        // turn_to_sweep brings the gun there before sweeping begins.
        st16(s + t::kTarget, ld16(kSweepStarts + 2 * (ld16(s + t::kSide) & 1)));
        st8(s + t::kPhase, 4);
        return End::hit;
    }
    if (ld16(s + t::kSide) & 0x8000) return End::hit;
    c.call(p_stv::f_06027DC8, 0xF2, s + t::kX, s + t::kDistance, s + t::kTarget);
    // The aim angle is kept relative to the part that carries the turret, so the part's heading is
    // taken off. The result wraps at 16 bits: direction 0x1000 with heading 0x3000 gives 0xE000,
    // read back as -0x2000.
    st16(s + t::kTarget, ld16(s + t::kTarget) - ld16(parent + kParentHeading));
    if (c.call(p_stv::f_06028038, 0x10C, s + t::kAimAngle, lds16(s + t::kTarget), 512) != 0) return End::hit;
    // In mode 0 the turret keeps following the player but holds its fire.
    if (mode(s) == 0) return End::hit;
    if (i32(lds16(s + t::kDistance)) <= i32(min_distance())) return End::hit;
    // Asked last, so runs that are still turning, in mode 0 or too close to the player never reach
    // the interval check.
    if (c.call(p_stv::f_0602824C, 0x13A, s) != 0) return End::hit;
    c.call(f_060E2184, 0x146, s, parent, 0xFFFFFF00);
    const i32 m = mode(s);
    const u32 table = m == 1 ? kIntervals1 : m == 2 ? kIntervals2 : m == 3 ? kIntervals3 : kIntervalsOther;
    c.call(p_stv::f_06027B8A, 0x17A, s, table);
    return End::hit;
}

void turn_to_sweep(const Calls& c, u32 s) {
    if (c.call(p_stv::f_06028038, 0x190, s + t::kAimAngle, lds16(s + t::kTarget), 2048) != 0) return;
    const u32 speed = ld16(kSweepSpeeds + 2 * band());
    // Side 1 gets the negated speed, so the two sides sweep in opposite directions.
    st16(s + t::kSweepSpeed, (ld16(s + t::kSide) & 1) ? 0 - speed : speed);
    c.call(p_stv::f_06027B8A, 0x1C0, s, kSweepIntervals);
    st8(s + t::kPhase, 5);
}

void sweep(const Calls& c, u32 s, u32 parent) {
    if (mode(s) >= 0) {
        // Back to aiming when the mode is no longer negative; phase 3 runs the same step as phase
        // 2.
        st8(s + t::kPhase, 3);
        return;
    }
    // The gun moves before the interval check, so it sweeps on in runs that do not fire. The sum
    // wraps at 16 bits, which carries the angle through a full turn.
    st16(s + t::kAimAngle, ld16(s + t::kAimAngle) + ld16(s + t::kSweepSpeed));
    if (c.call(p_stv::f_0602824C, 0x1EE, s) != 0) return;
    if (c.call(p_stv::f_06027F88, 0x1F6, s) > min_distance()) c.call(f_060E2184, 0x208, s, parent, 0);
}

End hit_test(const Calls& c, u32 s) {
    // A negative answer means shot down; otherwise the turret is drawn as usual.
    if (i32(c.call(p_stv::f_06024826, 0x21A, s, kTwinHitBlock)) >= 0) return End::draw;
    c.call(p_stv::f_06026F26, 0x226, s, kTwinScore);
    st8(s + t::kPhase, 6);
    st8(s + t::kHitFlags, 0);
    const u32 core = ld32(s + t::kCore);
    const bool side1 = (ld16(s + t::kSide) & 1) != 0;
    // The live patterns are 16 to 47, so the two wreck patterns, 15 and 48, sit just outside them.
    st16(s + t::kPattern, side1 ? 48 : 15);
    // Each side has its own bit and is ORed in, so the other turret's mark survives; with both
    // lost the low bits read 3.
    st16(core + kCoreLost, ld16(core + kCoreLost) | (side1 ? 2 : 1));
    st16(s + t::kFragmentTimer, 0);
    // Gives 3 to 6. exploding tests the count before lowering it, so a stored 3 makes four
    // fragment calls.
    st16(s + t::kFragments, (c.random(0x26A) & 3) + 3);
    return End::wreck;
}

void exploding(const Calls& c, u32 s) {
    const u32 timer = ld16(s + t::kFragmentTimer);
    st16(s + t::kFragmentTimer, timer - 1);
    if (timer != 0) return;
    // A draw of 0 to 3 puts the next fragment one to four runs later.
    st16(s + t::kFragmentTimer, c.random(0x2A4) & 3);
    const u32 f = c.call(p_stv::f_0602826E, 0x2B8, s + t::kRecord, kTwinFragment, 320, 64);
    // A fragment that could not be made is passed over, but it still uses up one of the count.
    if (f != 0) {
        st32(f + 64, 0);
        st32(f + 68, 0);
        st32(f + 72, 0);
    }
    const u32 left = ld16(s + t::kFragments);
    st16(s + t::kFragments, left - 1);
    if (left != 0) return;
    st8(s + t::kPhase, 7);
    c.call(p_stv::f_0602EABA, 0x2F0, s + t::kRecord, kDebrisList, 320, 64);
}

void set_up(const Calls& c, u32 s, u32 parent) {
    st8(s + t::kKind, kTwinKind);
    c.call(p_stv::f_06027B5C, 0x2E, s, kTwinHitPoints);
    c.call(p_stv::f_06027A44, 0x34, s);
    c.call(f_060E210C, 0x3C, s, parent);
    st16(s + t::kPattern, 16);
    st16(s + t::kColour, 0x0700);
    st16(s + t::kSavedColour, 0x0700);
    st16(s + t::kHitShape, 11);
    st16(s + t::kWeight, 0x0800);
    // Keeps just the side number; a set 0x8000 bit would stop aimed from aiming and firing.
    st16(s + t::kSide, ld16(s + t::kSide) & 1);
    st8(s + t::kPhase, 1);
}
} // namespace

void f_060E21F8(SH2Context& ctx) {
    slot_frame(ctx, r_060E21F8, [](const Calls& c, u32 s) {
        const u32 parent = ld32(s + t::kParent);
        if (c.call(p_stv::f_06013D98, 0x12, s) == 0xFFFFFFFF) {
            st8(s + t::kKind, 0);
            return Tail{};
        }
        End end = End::hit;
        switch (ld8(s + t::kPhase)) {
        case 0:
            set_up(c, s, parent);
            return Tail{};
        case 1:
            // Until the core reaches phase 2 the turret is drawn but not hit-tested, so it cannot
            // be shot down early. The run that wakes it still skips the test.
            if (ld8(ld32(s + t::kCore) + kCorePhase) >= 2) {
                st8(s + t::kHitFlags, 0x20);
                st8(s + t::kPhase, 2);
                c.call(p_stv::f_06027B8A, 0xC8, s, kIntervals1);
            }
            end = End::draw;
            break;
        case 2:
        case 3:
            end = aimed(c, s, parent);
            break;
        case 4:
            turn_to_sweep(c, s);
            break;
        case 5:
            sweep(c, s, parent);
            break;
        case 6:
            exploding(c, s);
            end = End::wreck;
            break;
        case 7:
            end = End::wreck;
            break;
        default:
            break;
        }
        if (end == End::hit) end = hit_test(c, s);
        // A full turn has 32 patterns of 0x800 each, and adding 0x400 rounds to the nearest: angle
        // 0x0C00 gives pattern 18, and -0x1000 gives 46.
        if (end == End::draw)
            st16(s + t::kPattern, 16 + ((u32(i32(lds16(s + t::kAimAngle)) + 0x400) >> 11) & 31));
        else
            st16(s + t::kColour, ld16(s + t::kSavedColour));
        SH2Context& ctx = c.ctx;
        // The draw routine is named in the Tail instead of being called here, so its arguments are
        // placed directly in r4 to r6 as the last step.
        ctx.r[4] = parent + t::kRecord;
        ctx.r[5] = s + t::kRecord;
        ctx.r[6] = 0;
        return Tail{p_stv::f_0600ED1C};
    });
}

} // namespace p_arcade_3
