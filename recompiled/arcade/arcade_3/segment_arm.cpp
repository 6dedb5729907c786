// The segment-chain arm of the stage 4 boss: a chain of eight segment
// sprites hanging from its parent with a head at the end. This file holds
// the frame: the parent test, the phase step, the easing and placement of
// the chain, the head steps that aim, turn, shed debris or burst, and the hit
// stage that scores the arm's destruction.
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/arcade_3/segment_arm.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_3 {

Routine r_060E11F0{module, 0x060E11F0, f_060E11F0, 1680};

namespace segment_arm {
namespace {
namespace a_ = arm;

// The stage image's dispatch tables: 16 words each, offsets from their bases.
constexpr u32 kPhaseSteps = 0x060E125C, kPhaseBase = 0x060E124E;
// Each base lies 14 bytes before its table, and a step's address is the base plus its word. The 16
// words take 32 bytes, so word 46 names the code directly after the table, here 0x060E1CE4.
constexpr u32 kHeadSteps = 0x060E1CC4, kHeadBase = 0x060E1CB6;
constexpr u32 kArmHitPoints = 0x060E5A10, kArmHitBlock = 0x060E5B00;
constexpr u32 kHeadPatterns = 0x060E6724, kHeadCorrections = 0x060E6764;
constexpr u32 kBurstGroup = 0x060E67A4, kDebris = 0x060E680C;
constexpr u32 kSegmentLength = 0x380, kSegmentColour = 0x4F0, kSegmentPattern = 70;
constexpr u32 kArmScore = 50000, kCoreFalling = 14;
constexpr u32 kTurnSound = 0x20;

Cont set_up(const Calls& c, u32 s) {
    st8(s + a_::kKind, kArmKind);
    // Ten records are requested: the base at 0, segments 1 to 8, and a copy of the head's record
    // at 9. Without them the kind set above is cleared again, which frees the slot.
    const u32 first = c.call(p_stv::f_0601562A, 0x3E, s, 10);
    if (first == 0) {
        st8(s + a_::kKind, 0);
        return Cont::end;
    }
    c.call(p_stv::f_06027B5C, 0x4C, s, kArmHitPoints);
    c.call(p_stv::f_06027A44, 0x52, s);
    st16(s + a_::kDrawFlags, 0xA0);
    st16(s + a_::kPattern, 50);
    st16(s + a_::kColour, 0x700);
    st16(s + a_::kSavedColour, 0x700);
    st16(s + a_::kScale, 0x100);
    st16(s + a_::kHeading, 0);
    st16(s + a_::kPitch, 0);
    st16(s + a_::kTurn, 0);
    st16(s + a_::kHitShape, 4);
    st16(s + a_::kWeight, 0x800);
    st16(s + a_::kHeadingTimer, 0);
    st16(s + a_::kLengthTimer, 0);
    st16(s + a_::kPitchTimer, 0);
    st16(s + a_::kExplosion, 0);
    st32(s + a_::kPatternTable, kStageSprites);
    st32(s + a_::kVelocityZ, 0);
    st32(s + a_::kVelocityY, 0);
    st32(s + a_::kVelocityX, 0);
    st8(s + a_::kHitMask, 0x84);
    st8(s + a_::kHitFlags, 0);
    // The core is reached through the parent's own pointer at offset 8. The Arm built for this
    // frame read the field before this write, which does no harm because set-up ends the frame.
    st32(s + a_::kCore, ld32(ld32(s + a_::kParent) + 8));
    st8(s + a_::kPhase, ld8(s + a_::kPhase) + 1);
    const u32 base = ld32(s + a_::kRun);
    st32(base + 68, 0);
    st32(base + 64, 0);
    st32(base + 60, 0);
    st16(base + 78, 0x8000);
    st16(base + 76, 0);
    for (u32 k = 1; k <= 8; k++) {
        const u32 g = base + kRecordSize * k;
        // The low bits run from 7 for segment 1 down to 0 for segment 8, merged into what the byte
        // already holds.
        st8(g, ld8(g) | (8 - k));
        st16(g + 6, 0x80);
        st16(g + 4, kSegmentPattern);
        st16(g + 8, kSegmentColour);
        st16(g + 86, kSegmentColour);
        st16(g + 82, 0x100);
        st16(g + 22, 0);
        st16(g + 20, 0);
        st16(g + 72, kSegmentLength);
        st16(g + 18, kSegmentLength);
        st32(g + 92, kStageSprites);
        st32(g + 68, 0);
        st32(g + 64, 0);
        st32(g + 60, 0);
    }
    // The slot's own record is copied only after its fields are filled in. The size, destination
    // and source go in r0, r1 and r2, and the first byte is set afterwards so that the copy cannot
    // overwrite it.
    const u32 copy = base + kRecordSize * 9;
    SH2Context& ctx = c.ctx;
    ctx.r[0] = kRecordSize;
    ctx.r[1] = copy;
    ctx.r[2] = s + a_::kRecord;
    c.bare(p_stv::f_060533DC, 0x27A);
    st8(copy, 0x80);
    return Cont::end;
}

// Places segments 1 to last after the base record and queues them.
void place_chain(const Arm& a, u32 last) {
    // Each record is placed from the one before it, so the order must be ascending.
    for (u32 k = 1; k <= last; k++) {
        a.c.call(p_stv::f_06013FC0, 0x948, a.record(k - 1), a.record(k));
        a.c.call(p_stv::f_0600ECAA, 0x94E, a.record(k));
    }
}

// The chain update; false when the frame ends there.
bool chain_update(const Arm& a) {
    // The base record takes the slot's position and the parent's heading plus 0x8000, half a turn,
    // before any segment is placed from it.
    const u32 s = a.s, base = a.record(0);
    st32(base + 36, ld32(s + a_::kX));
    st32(base + 40, ld32(s + a_::kY));
    st32(base + 44, ld32(s + a_::kZ));
    st16(base + 78, ld16(a.parent + kParentHeading) + 0x8000);
    const u32 index = ld16(s + a_::kExplosion);
    // The explosion step has already raised the index this frame. After segment 8 bursts the index
    // is 2, so segments 1 to 7 are placed; at 9 none are. The head and the hit stage are skipped
    // throughout.
    if (index != 0) {
        if (index < 9) place_chain(a, 9 - index);
        return false;
    }
    place_chain(a, 8);
    return true;
}

// Segment 8 must already be placed for this frame, since the head is positioned from it.
void place_head(const Arm& a) {
    a.c.call(p_stv::f_06014082, 0xAD4, a.record(8), a.s + a_::kRecord);
}

void turning_tail(const Arm& a) {
    const Calls& c = a.c;
    const u32 s = a.s;
    st32(s + a_::kZ, ld32(s + a_::kZ) + 0x200);
    // The turn is kept from before the call so that its change can be measured afterwards for the
    // sound.
    const u32 h0 = lds16(s + a_::kTurn);
    const u32 last = lds16(a.record(8) + 78);
    c.call5(p_stv::f_060281AC, 0xC3C, s + a_::kTurn, ld16(s + a_::kAim), 0x100, last + 0x1000, last - 0x1000);
    const u32 h1 = lds16(s + a_::kTurn);
    if (i32(c.call(p_stv::f_0605376C, 0xC4E, h1 - h0)) > 0x800) c.call(p_stv::f_06011B44, 0xC58, kTurnSound);
    // The turn falls into 32 sectors of 0x800. The mask brings negative values back into range:
    // 0x8000 reads as -32768, shifts to -16 and becomes sector 16. The correction word then
    // offsets the heading for that pattern.
    const u32 d = u32(i32(h1) >> 11) & 31;
    st16(s + a_::kPattern, ld16(kHeadPatterns + 2 * d));
    st16(s + a_::kHeading, h1 + ld16(kHeadCorrections + 2 * d));
    c.call(p_stv::f_0600ECAA, 0xC80, s + a_::kRecord);
}

// Distance and direction are stored in the slot, where the tracking tail reads them. That tail
// runs before the head step, so it works with the values of an earlier frame.
void aim(const Arm& a, u32 at) {
    const u32 s = a.s;
    a.c.call(p_stv::f_06027DC8, at, s + a_::kX, s + a_::kDistance, s + a_::kAim);
}

// The head step by its word; false when the frame ends without the hit stage.
bool head_step(Arm& a, u32 word) {
    const Calls& c = a.c;
    const u32 s = a.s;
    switch (word) {
    case 46:
        place_head(a);
        c.call(p_stv::f_0602EABA, 0xB00, s + a_::kRecord, kBurstGroup, 208, 48);
        c.call(p_stv::f_0602EABA, 0xB10, s + a_::kRecord, kExplosionGroupList, 320, 64);
        return false;
    case 82:
        return false;
    case 86:
        place_head(a);
        st16(s + a_::kHeading, ld16(a.parent + kParentHeading));
        st16(s + a_::kTurn, ld16(a.parent + kParentHeading) + 0x8000);
        c.call(p_stv::f_0600ECAA, 0xB40, s + a_::kRecord);
        return true;
    case 126:
        place_head(a);
        st16(s + a_::kDistance, 0);
        // A fixed direction replaces the player's here, so the head swings toward 0x8000.
        st16(s + a_::kAim, 0x8000);
        turning_tail(a);
        return true;
    case 146: {
        place_head(a);
        aim(a, 0xB7A);
        const u32 left = ld8(s + a_::kCountdown);
        st8(s + a_::kCountdown, left - 1);
        // The old value is tested, so a reload of 2 to 6 sheds debris again on the third to
        // seventh frame. The reload happens even if no debris object was obtained.
        if (left == 0) {
            const u32 o = c.call(p_stv::f_0602826E, 0xB96, s + a_::kRecord, kDebris, 320, 64);
            if (o != 0) {
                st32(o + 0x48, 0);
                st32(o + 0x44, 0);
                st32(o + 0x40, 0);
            }
            st8(s + a_::kCountdown, 2 + c.unsigned_remainder(c.random(0xBB6), 5, 0xBBE));
        }
        turning_tail(a);
        return true;
    }
    case 294:
        place_head(a);
        aim(a, 0xBE6);
        turning_tail(a);
        return true;
    default:
        // A nonzero via tells the caller that this false means a jump, not a finished frame.
        a.via = kHeadBase + word;
        return false;
    }
}

// Once the core is in phase 14 the arm is destroyed without a score. Otherwise only phases 4 to 11
// can lead to the scored destruction; outside them the saved colour is restored and the other hit
// routine runs.
void hit_stage(const Arm& a) {
    const Calls& c = a.c;
    const u32 s = a.s;
    if (ld8(a.core + kCorePhase) == kCoreFalling) {
        c.call(f_060E118C, 0xCA0, s, a.core);
        return;
    }
    const u32 p = ld8(s + a_::kPhase);
    if (p >= 4 && p <= 11) {
        if (i32(c.call(p_stv::f_06024A90, 0xCB8, s, kArmHitBlock)) < 0) {
            c.call(p_stv::f_06026F26, 0xCC4, s, kArmScore);
            c.call(f_060E118C, 0xCCC, s, a.core);
        }
        return;
    }
    st16(s + a_::kColour, ld16(s + a_::kSavedColour));
    c.call(p_stv::f_0602535C, 0xCE4, s, kArmHitBlock, 1);
}

// The frame after the parent test; false when it left for code at an address.
bool frame(Arm& a) {
    const u32 s = a.s;
    const u32 phase = ld8(s + a_::kPhase);
    Cont next;
    // The step table has 16 entries, so a higher phase must not index it.
    if (phase >= 16) {
        next = Cont::retract;
    } else {
        const u32 word = ld16(kPhaseSteps + 2 * phase);
        next = word == 46 ? set_up(a.c, s) : phase_step(a, word);
    }
    switch (next) {
    case Cont::end: return true;
    case Cont::via: return false;
    case Cont::retract: next = retract_check(a); break;
    case Cont::track: next = tracking_tail(a); break;
    default: break;
    }
    if (next == Cont::ease) a.c.call(f_060E1044, 0x920, a.record(0), 8);
    if (!chain_update(a)) return true;
    // The phase is read again because the phase step may have changed it, and the head step has to
    // match the new one.
    const u32 head = ld8(s + a_::kPhase);
    if (head < 16) {
        if (!head_step(a, ld16(kHeadSteps + 2 * head))) return a.via == 0;
    }
    hit_stage(a);
    return true;
}
} // namespace

// A band is 32 units of progress: 70 gives band 2. No upper limit is applied here, so the tables
// indexed by it must cover the range.
u32 Arm::band() const {
    return ld32(kStageGameProgress) >> 5;
}

} // namespace segment_arm

void f_060E11F0(SH2Context& ctx) {
    using namespace segment_arm;
    enter(ctx, r_060E11F0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, kHandler};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    Arm a{c, s, ld32(s + arm::kParent), ld32(s + arm::kCore)};
    if (c.call(p_stv::f_06013B9E, 0x12, s) == 0xFFFFFFFF) {
        st8(s + arm::kKind, 0);
    } else if (!frame(a)) {
        // Code the tables name outside the known steps runs the rest of the frame.
        jump_via(ctx, a.via);
        // The saved registers and the return address are still on the stack here, left for the
        // code jumped to.
        return;
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_arcade_3
