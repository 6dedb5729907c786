// The segment-chain arm's phase program: closed until the boss core commands
// it, then opening, firing bursts of shot parts, stretching and steering its
// chain toward the nearer player, closing again, and once destroyed writhing
// and exploding from the tip. The core's command word is read afresh at
// every test.
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/arcade_3/segment_arm.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_3::segment_arm {

namespace {
namespace a_ = arm;

// Band tables: bytes (countdowns and intervals) and words (counts).
constexpr u32 kAimCountdowns = 0x060E5A70, kTrackIntervals = 0x060E5A78, kBurstIntervals = 0x060E5A80;
constexpr u32 kSecondBurstShots = 0x060E5A88, kStreamFrames = 0x060E5AA8, kBurstShots = 0x060E5AB8;
constexpr u32 kShotListA = 0x060E62FC, kShotListB = 0x060E631C, kLoneShotList = 0x060E633C,
              kSideShotLists = 0x060E8074;
constexpr u32 kOpening = 0x060E668C, kClosing = 0x060E66A4;
// Pointer tables of eight-word lists.
constexpr u32 kPitchTargets = 0x060E80CC, kHeadingTargets = 0x060E80DC, kLengthTargets = 0x060E80FC,
              kSteps = 0x060E810C;
constexpr u32 kExplosionGroup = 0x060E67B4;
constexpr u32 kOpenSound = 0x42, kLockTarget = 0x20, kSegmentRest = 0x380;
// The first two constants choose a triple in a segment record, the last three a word within it;
// from_list and fill take them as separate arguments.
constexpr u32 kTarget = 2, kStep = 3, kLength = 0, kPitchWord = 1, kHeadingWord = 2;

// The byte tables lie 8 bytes apart, so the band must stay below 8: band 8 in kAimCountdowns would
// read the first byte of kTrackIntervals.
u32 band_byte(const Arm& a, u32 table) {
    return ld8(table + a.band());
}
u32 band_word(const Arm& a, u32 table) {
    return ld16(table + 2 * a.band());
}
// The signed counter word decremented; its old value.
i32 count_down(u32 at) {
    // Because the old value is returned, a test for zero succeeds one call later than the count
    // suggests: a counter of 3 reports 3, 2, 1, then 0 on the fourth call.
    const u32 old = ld16(at);
    st16(at, old - 1);
    return i16(old);
}
// A zero result means that the interval has run out.
bool shot_due(const Arm& a, u32 at) {
    return a.c.call(p_stv::f_0602824C, at, a.s) == 0;
}
void shot(const Arm& a, u32 at, u32 list) {
    a.c.call5(p_stv::f_0602F07E, at, a.s, list, 0, 256, 0x8040);
}
// True while the script still runs; a negative result marks its end.
bool animate(const Arm& a, u32 at) {
    return i32(a.c.call(p_stv::f_0601417A, at, a.s + a_::kRecord)) >= 0;
}
void start_script(const Arm& a, u32 at, u32 script) {
    a.c.call(p_stv::f_060141CC, at, a.s + a_::kRecord, script);
}
void close(const Arm& a, u32 at) {
    start_script(a, at, kClosing);
    st8(a.s + a_::kPhase, 12);
}
// Word (b) of triple (kind) of segments 1 to 8: from an eight-word list, or one value.
void from_list(const Arm& a, u32 at, u32 kind, u32 b, u32 list) {
    a.c.call5(f_060E0F32, at, a.record(1), kind, b, 8, list);
}
void fill(const Arm& a, u32 at, u32 kind, u32 b, u32 value) {
    a.c.call5(f_060E0F6E, at, a.record(1), kind, b, 8, value);
}
u32 list(u32 table, u32 n) {
    return ld32(table + 4 * n);
}
void set_phase(const Arm& a, u32 p) {
    st8(a.s + a_::kPhase, p);
}

// A nonzero command of any value starts the opening; which one it is matters only once the script
// has ended.
Cont closed(const Arm& a) {
    if (a.command() == 0) return Cont::chain;
    a.c.call(p_stv::f_06011B44, 0x2B4, kOpenSound);
    start_script(a, 0x2BE, kOpening);
    set_phase(a, 3);
    st16(a.s + a_::kPitchTimer, 2);
    return Cont::chain;
}

// Acts on the command when the opening script ends. An unlisted command leaves the phase alone, so
// the choice is made again next frame. The hit flag and heading are set whichever case ran, even
// when the arm is closing at once.
Cont decision(const Arm& a) {
    if (animate(a, 0x2D4)) return Cont::chain;
    const u32 s = a.s;
    switch (a.command()) {
    case 0:
        close(a, 0x2EE);
        break;
    case 1:
        a.c.call(p_stv::f_06027B8A, 0x302, s, kBurstIntervals);
        st16(s + a_::kCounter, band_word(a, kBurstShots));
        set_phase(a, 4);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        st8(s + a_::kCountdown, band_byte(a, kAimCountdowns));
        set_phase(a, 6);
        break;
    case 6:
        a.c.call(f_060E118C, 0x34A, s, a.core);
        break;
    default:
        break;
    }
    st8(s + a_::kHitFlags, kLockTarget);
    st16(s + a_::kHeading, ld16(a.parent + kParentHeading) + 0x8000);
    return Cont::chain;
}

// A table count of n gives n + 1 shots. The counter is then set to 0xFFFF, so in the next phase a
// change of command ends the fire long before the count can.
Cont burst(const Arm& a) {
    if (!shot_due(a, 0x390)) return Cont::chain;
    shot(a, 0x3A6, kShotListA);
    if (count_down(a.s + a_::kCounter) != 0) return Cont::chain;
    st16(a.s + a_::kCounter, 0xFFFF);
    a.c.call(p_stv::f_06027B8A, 0x3C2, a.s, kBurstIntervals);
    set_phase(a, 5);
    return Cont::chain;
}

Cont held_fire(const Arm& a) {
    if (!shot_due(a, 0x3DC)) return Cont::chain;
    // With one arm left it fires the lone list; otherwise the low bit of its side word picks one
    // of two lists.
    if (a.c.call(p_stv::f_06013978, 0x3E6, kArmKind) == 1)
        shot(a, 0x3FC, kLoneShotList);
    else
        shot(a, 0x41A, ld32(kSideShotLists + 4 * (ld16(a.s + a_::kSide) & 1)));
    // The countdown comes first in the test so that the counter drops with each shot, whatever the
    // command.
    if (count_down(a.s + a_::kCounter) == 0 || a.command() != 1) close(a, 0x43E);
    return Cont::chain;
}

// The countdown into phase 8 by the command.
Cont countdown(const Arm& a) {
    const u32 s = a.s;
    const i32 cmd = a.command();
    // Commands 3 and 4 count down on each frame, while 5 counts only when the measured gap between
    // aim and turn is at most 0x100. Any other command just keeps tracking.
    bool counts = cmd == 3 || cmd == 4;
    if (cmd == 5) {
        const u32 off = lds16(s + a_::kAim) - lds16(s + a_::kTurn);
        counts = i32(a.c.call(p_stv::f_0605376C, 0x5CA, off)) <= 0x100;
    }
    if (counts) {
        const u32 left = ld8(s + a_::kCountdown);
        if (left == 0) {
            set_phase(a, 8);
            st8(s + a_::kInterval, band_byte(a, kTrackIntervals));
            // Only command 5 limits the shots of phase 8 by a table count.
            st16(s + a_::kCounter, cmd == 5 ? band_word(a, kBurstShots) : 0xFFFF);
        } else {
            st8(s + a_::kCountdown, left - 1);
        }
    }
    return Cont::track;
}

Cont stream(const Arm& a) {
    // The test is for a negative old value, so a count of 2 gives three frames in which shots may
    // fire, and the fourth moves on to phase 9.
    if (count_down(a.s + a_::kCounter) < 0) {
        st16(a.s + a_::kCounter, band_word(a, kSecondBurstShots));
        set_phase(a, 9);
    } else if (shot_due(a, 0x51A)) {
        shot(a, 0x52C, kShotListA);
    }
    return Cont::retract;
}

// The command is examined only on frames that fire, so a change from 3 to 4 waits for the next
// shot.
Cont tracked_fire(const Arm& a) {
    if (!shot_due(a, 0x48A)) return Cont::track;
    shot(a, 0x49C, kShotListA);
    const i32 cmd = a.command();
    if (cmd == 4) {
        st16(a.s + a_::kCounter, band_word(a, kStreamFrames));
        set_phase(a, 7);
    }
    // The counter is touched only under command 5, because the second half of the test is skipped
    // otherwise.
    if (a.command() == 5 && count_down(a.s + a_::kCounter) == 0) {
        set_phase(a, 9);
        st16(a.s + a_::kCounter, band_word(a, kSecondBurstShots));
    }
    return Cont::track;
}

Cont second_burst(const Arm& a) {
    if (shot_due(a, 0x54A)) {
        shot(a, 0x55C, kShotListB);
        if (count_down(a.s + a_::kCounter) == 0) {
            // Going back to phase 6 needs a fresh countdown, since the last one ran to zero.
            st8(a.s + a_::kCountdown, band_byte(a, kAimCountdowns));
            set_phase(a, 6);
        }
    }
    return a.command() == 5 ? Cont::track : Cont::retract;
}

// The three steps of segments 1 to 8 from lists picked by bits of r.
void steps(const Arm& a, u32 at, u32 pitch, u32 heading, u32 length) {
    // The lists hold one step per segment, so the segments can move at different rates. Callers
    // pass indexes up to 7, so kSteps needs eight pointers.
    from_list(a, at, kStep, kPitchWord, list(kSteps, pitch));
    from_list(a, at + 0x10, kStep, kHeadingWord, list(kSteps, heading));
    from_list(a, at + 0x20, kStep, kLength, list(kSteps, length));
}

Cont wait_for_rest(const Arm& a) {
    // A nonzero result for pitch, heading or length means the chain has not settled, and easing
    // goes on. The arm closes only when the three results are zero.
    for (u32 b : {kPitchWord, kHeadingWord, kLength}) {
        if (a.c.call(f_060E0FF4, 0x960, a.record(1), 1, b, 8) != 0) return Cont::ease;
    }
    close(a, 0x98C);
    return Cont::ease;
}

// Sets the rest targets once, as phase 11 then only waits. One draw supplies the three step lists:
// low bits 0x39 pick pitch 1, heading 2 and length 3.
Cont rest_shape(const Arm& a) {
    fill(a, 0x8C4, kTarget, kLength, kSegmentRest);
    fill(a, 0x8D4, kTarget, kPitchWord, 0);
    fill(a, 0x8E4, kTarget, kHeadingWord, 0);
    const u32 r = a.c.random(0x8F0);
    steps(a, 0x900, r & 3, (r >> 2) & 3, (r >> 4) & 3);
    set_phase(a, 11);
    return wait_for_rest(a);
}

Cont closing(const Arm& a) {
    if (animate(a, 0x9A4)) return Cont::chain;
    // The hit flag is cleared only now, when the closing script has ended.
    st8(a.s + a_::kHitFlags, 0);
    set_phase(a, 2);
    return Cont::chain;
}

// The word at 0x8C counts the frames left. New targets and steps are drawn when the reduced value
// is a multiple of 32, so a count of 65 redraws at 64, 32 and 0, and the frame after that moves to
// phase 14.
Cont writhing(const Arm& a) {
    const u32 s = a.s;
    const u32 old = ld16(s + 0x8C);
    st16(s + 0x8C, old - 1);
    if (old == 0) {
        set_phase(a, 14);
        return Cont::ease;
    }
    if (((old - 1) & 31) == 0) {
        const u32 r = a.c.random(0x7C2);
        from_list(a, 0x7D6, kTarget, kHeadingWord, list(kHeadingTargets, r & 7));
        from_list(a, 0x7EA, kTarget, kPitchWord, list(kPitchTargets, (r >> 3) & 3));
        from_list(a, 0x7FE, kTarget, kLength, list(kLengthTargets, (r >> 6) & 3));
        steps(a, 0x812, (r >> 9) & 7, (r >> 12) & 7, (r >> 15) & 7);
    }
    return Cont::ease;
}

// Index 1 bursts segment 8, index 8 segment 1, and index 9 the base record. After that the slot is
// freed and the frame ends, so the chain update does not run on it.
Cont explosions(const Arm& a) {
    const u32 index = ld16(a.s + a_::kExplosion);
    a.c.call(p_stv::f_0602EABA, 0x8A4, a.record(9 - index), kExplosionGroup, 208, 48);
    st16(a.s + a_::kExplosion, index + 1);
    if (i16(index) >= 9) {
        st8(a.s + a_::kKind, 0);
        return Cont::end;
    }
    return Cont::ease;
}
} // namespace

// Commands 0 and 1 replace any phase the calling step has just set with phase 10.
Cont retract_check(const Arm& a) {
    const i32 cmd = a.command();
    if (cmd == 0 || cmd == 1) set_phase(a, 10);
    return Cont::ease;
}

// Steers the chain with three separate timers for length, heading and pitch, each setting new
// targets when it reaches zero. Choosing phase 10 does not return early, so the timers still run
// on that frame.
Cont tracking_tail(const Arm& a) {
    const Calls& c = a.c;
    const u32 s = a.s;
    const i32 cmd = a.command();
    if (cmd == 0 || cmd == 1) set_phase(a, 10);
    const u32 length_timer = ld16(s + a_::kLengthTimer);
    if (length_timer != 0) {
        st16(s + a_::kLengthTimer, length_timer - 1);
    } else {
        st16(s + a_::kLengthTimer, c.random(0x644) & 15);
        // The division drops the remainder before scaling: distance 100 gives 12 * 256 = 0xC00.
        // The limits hold the segment length between 0x200 and 0x1400.
        i32 v = i32(lds16(s + a_::kDistance)) / 8 * 256;
        if (v > 0x1400) v = 0x1400;
        if (v < 0x200) v = 0x200;
        fill(a, 0x67A, kTarget, kLength, u32(v));
    }
    const u32 heading_timer = ld16(s + a_::kHeadingTimer);
    if (heading_timer != 0) {
        st16(s + a_::kHeadingTimer, heading_timer - 1);
    } else {
        st16(s + a_::kHeadingTimer, c.random(0x69A) & 31);
        // The aim is taken relative to the parent's heading plus half a turn, and the cast to i16
        // wraps it to the shorter way round. Aim 0x9000 with heading 0 gives 0x1000, shared over
        // eight segments as 0x200 each.
        const i32 off = i16(ld16(s + a_::kAim) - ld16(a.parent + kParentHeading) + 0x8000);
        const u32 w = c.call(p_stv::f_06027B02, 0x6C2, u32(off / 8), 0xE00);
        fill(a, 0x6D6, kTarget, kHeadingWord, w);
    }
    if (count_down(s + a_::kPitchTimer) != 0) return Cont::ease;
    const u32 r = c.random(0x6F4);
    from_list(a, 0x708, kTarget, kPitchWord, list(kPitchTargets, r & 3));
    steps(a, 0x71C, (r >> 2) & 3, (r >> 4) & 3, (r >> 6) & 3);
    // This replaces the 0xFFFF that the countdown stored when it passed zero.
    st16(s + a_::kPitchTimer, (r >> 8) & 0x5D);
    return Cont::ease;
}

Cont phase_step(Arm& a, u32 word) {
    switch (word) {
    case 586: return closed(a);
    case 626: return decision(a);
    case 816: return burst(a);
    case 888: return held_fire(a);
    case 1062: return tracked_fire(a);
    case 1182: return stream(a);
    case 1256: return second_burst(a);
    case 1366: return countdown(a);
    case 1874: return writhing(a);
    case 2104:
        set_phase(a, 15);
        // The index starts at 1 because the chain update takes zero to mean an intact chain. The
        // first burst follows on the same frame.
        st16(a.s + a_::kExplosion, 1);
        return explosions(a);
    case 2114: return explosions(a);
    case 2210: return rest_shape(a);
    case 2336: return wait_for_rest(a);
    case 2400: return closing(a);
    default:
        // A word outside the known steps becomes an address, and the frame is left for the code
        // there.
        a.via = 0x060E124E + word;
        return Cont::via;
    }
}

} // namespace p_arcade_3::segment_arm
