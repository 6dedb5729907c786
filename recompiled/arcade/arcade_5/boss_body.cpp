// The stage 5 boss body: one state machine on its phase byte that rises out
// of its parent, unfolds, approaches, dashes while it orders its parts, recoils
// when a part is lost, spins in its final phase, and leaves at the time limit
// or is destroyed and sinks away; every state ends in one of the shared frame
// tails (hit handling, movement, drawing).
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/player_ships/player_ships_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library_memory.h"

namespace p_arcade_5 {

// Runs one step of the boss per call: the phase byte picks an offset from kBossDispatchTable,
// Body::run turns that offset into a state method, and the Tail the method returns decides what
// happens afterwards. State methods pass work to one another through fields of the object, several
// of which change meaning from state to state, and some call the next state directly so that both
// run in the same call. Orders to the parts travel through bytes of the pair A, B and C tables.
// The hit tail runs after the state and may replace the phase the state has just set.
Routine r_060E4D1C{module, 0x060E4D1C, f_060E4D1C, 1742};

namespace {
namespace f = part;
namespace b = boss;
constexpr u32 kBase = 0x060E4D1C;
// Turns the return address of a call into an offset from the start of the routine, the form
// ObjectCalls takes together with kBase. For example 0x060E4D9A becomes 0x7E.
constexpr u32 at(u32 ret) { return ret - kBase; }
// Phases run from 0 to 21. A larger phase byte skips the dispatch table and goes straight to the
// hit tail.
constexpr u32 kStates = 22;
constexpr u32 kKindBody = 122, kKindA = 123, kKindB = 124, kKindC = 125, kStageEndKind = 14;
constexpr u32 kStageEndHandler = 0x06012CCC, kGameFlagsStageEnd = 0x20;
// kTimeLimit is compared with kFrames, which draw() increments, so calls that end in Tail::none or
// Tail::fading do not count toward it.
constexpr u32 kPoints = 100000, kTimeLimit = 2700, kPartsFirstSlot = 232, kPartsSlots = 24;
constexpr u32 kGroupFirstSlot = 320, kGroupSlots = 64, kSpawnFirstSlot = 256, kSpawnSlotsDown = 0x8040;
constexpr u32 kVelocity = 64, kInitialHitPoints = 148;

// hit tests for damage, then moves and draws. quiet restores the saved colour in place of the
// damage test, then moves and draws. draw only draws; falling draws after one position call but
// skips movement(); fading sets the blend ratio and submits just the object's own record; none
// does nothing more, which suits an object that has no records yet or has been released.
enum class Tail { none, hit, quiet, draw, falling, fading };

// Holds no state of its own: the const methods write to the emulated memory at obj. A new Body is
// built on every call, so whatever must last until the next frame has to be stored in an object
// field.
struct Body {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj;

    // Records are 96 bytes apart and their base pointer is read again on each use. It may be used
    // only once the request in records() has succeeded.
    u32 rec(u32 n) const { return ld32(obj + f::kRecords) + 96 * n; }
    u32 phase() const { return ld8(obj + f::kPhase); }
    void set_phase(u32 p) const { st8(obj + f::kPhase, p); }
    // Words are read with sign extension, so a field counted down past zero tests as negative
    // through i32. set_w keeps only the low 16 bits: 0xFFFF9000 is stored as 0x9000 and reads back
    // as -28672.
    u32 w(u32 field) const { return lds16(obj + field); }
    void set_w(u32 field, u32 v) const { st16(obj + field, v); }
    u32 reference_depth() const { return ld32(ld32(p_stv::kSecondFrameEntry) + kLinkedEntryZ); }
    // ORs the bit in so that the other game flags survive.
    void flags_stage_end() const {
        st16(p_stv::kGameFlags, ld16(p_stv::kGameFlags) | kGameFlagsStageEnd);
    }
    void pair_a(u32 entry, u32 at_byte, u32 v) const { st8(kPairA + kPairAEntry * entry + at_byte, v); }
    // Step sizes for a stop within n frames.
    void stop_within(u32 n, u32 ret) const { c.call(p_stv::f_06014E84, at(ret), obj, n); }
    void brake(u32 ret) const { c.call(p_stv::f_060150BA, at(ret), obj + f::kRecord); }
    // The result is a signed byte direction. Callers shift it left by 8 to get a 16-bit angle in
    // which 0x4000 is a quarter turn; -64 becomes 0xC000 once stored as a word.
    u32 direction(u32 x, u32 y, u32 ret) const { return exts8(c.call(p_stv::f_06031E14, at(ret), x, y)); }
    // Shared by the two ways of leaving, from dash() and from final_phase(). ret is the return
    // address of the first random call and the other three follow 0x12 bytes apart. The sideways
    // goal lies in -128..127, both steps in 0x400..0xBF0 and the speed in 0x180..0x370. Keep the
    // order of the draws, since each one takes the next random value.
    void departure_set_up(u32 ret) const {
        set_w(b::kSeekX, (c.random(at(ret)) & 255) - 128);
        set_w(b::kSeekY, 0xFFFF9000);
        st32(obj + b::kStepX, (c.random(at(ret + 0x12)) & 0x7F0) + 0x400);
        st32(obj + b::kStepY, (c.random(at(ret + 0x24)) & 0x7F0) + 0x400);
        set_w(b::kSpeed, (c.random(at(ret + 0x36)) & 0x1F0) + 0x180);
    }
    void zero_velocity(u32 o) const {
        for (u32 i = 0; i < 12; i += 4)
            st32(o + kVelocity + i, 0);
    }

    // Stores the starting fields, then goes on to records() in the same call. The phase is already
    // 1 by then, so a failed record request does not need the set-up again.
    Tail set_up() const {
        st8(obj + f::kKind, kKindBody);
        c.call(f_060E08F6, at(0x060E4D9A), obj + f::kRecord);
        c.call(p_stv::f_06027B5C, at(0x060E4DA4), obj, kBossHitPoints);
        set_w(b::kHitShape, 15);
        st8(obj + f::kHitMask, 0x84);
        st8(obj + f::kScoreFlags, 0);
        set_w(b::kWeight, 0x0200);
        set_w(f::kPattern, 0x1CC);
        set_phase(1);
        set_w(b::kFinalPhase, 0);
        set_w(b::kFrames, 0);
        // rise() counts this down before it starts to accelerate.
        set_w(b::kCounter, 30);
        set_w(b::kWord32, 0xFFE8);
        // A zero first byte marks an entry as live for the pair helpers, which test only its sign.
        // A negative byte left over here would be counted as a lost part.
        for (u32 i = 0; i < 18; i++)
            st8(kPairA + i, 0);
        return records();
    }
    Tail records() const {
        // A zero result leaves the phase as it is, so the request is repeated on a later call.
        // Nothing below may run before it succeeds, because rec() depends on it.
        if (c.call(p_stv::f_0601562A, at(0x060E4E42), obj, 3) == 0) return Tail::none;
        c.call(f_060E08F6, at(0x060E4E4C), rec(0));
        // Must follow the defaults call, which stores 0x0080 in this same word.
        st16(rec(0) + 6, 0x8080);
        st16(rec(0) + piece::kWord16, 0xFFEC);
        struct Piece {
            // The x offsets are 16.16 numbers: 0x000B0000 is 11 and 0xFFF40000 is -12. Both pieces
            // get a y offset of 57, and f_060E40EA later turns these offsets with the body's
            // heading.
            u32 n, x, ret;
        } pieces[] = {{1, 0x000B0000, 0x060E4E6A}, {2, 0xFFF40000, 0x060E4EA0}};
        for (const Piece& p : pieces) {
            const u32 r = rec(p.n);
            c.call(f_060E08F6, at(p.ret), r);
            st16(r + 82, 0x0180);
            st16(r + piece::kRow, 0);
            st32(r + piece::kOffset, p.x);
            st32(r + piece::kOffset + 4, 0x00390000);
            st32(r + piece::kOffset + 8, 0);
            st16(r + piece::kRotation, 0);
        }
        c.call(p_stv::f_0601AEF0, at(0x060E4ED0), obj);
        set_phase(phase() + 1);
        c.call(p_stv::f_06011B44, at(0x060E4EE2), 73);
        return Tail::none;
    }
    // Uses kStepY as a 16.16 height that falls as the boss climbs, and picks the pattern from it:
    // 0x1CC down to -172, 0x10D down to -244, then the change to the next phase. Ends in the draw
    // tail, so the boss takes no hits here and movement() does not run.
    Tail rise() const {
        const u32 parent = ld32(obj + b::kParent);
        c.call(p_stv::f_0601444A, at(0x060E4EFA), obj + f::kRecord);
        c.call(p_stv::f_06013AD6, at(0x060E4F04), obj + f::kRecord, parent + f::kRecord);
        const u32 t = w(b::kCounter);
        set_w(b::kCounter, t - 1);
        // The old counter value is tested, so with a start of 30 the first 31 calls leave the
        // velocity alone and the later ones each take 0x800 from it.
        if (i32(t) < 0) st32(obj + b::kYVelocity, ld32(obj + b::kYVelocity) - 0x800);
        const i32 y = i32(ld32(obj + b::kStepY));
        if (y >= i32(0xFF540000)) {
            set_w(f::kPattern, 0x1CC);
        } else if (y >= i32(0xFF0C0000)) {
            set_w(f::kPattern, 0x10D);
            // Below -220 the two attached pieces are placed and drawn as well, shortly before the
            // rise ends at -244.
            if (y < i32(0xFF240000)) {
                c.call(f_060E40EA, at(0x060E4F6A), obj, rec(1));
                c.call(f_060E40EA, at(0x060E4F76), obj, rec(2));
            }
        } else {
            set_w(f::kPattern, 0x10E);
            // unfold() uses the counter as a table index, so it has to start at zero.
            set_w(b::kCounter, 0);
            set_phase(3);
            // movement() adds to kBossDepth and derives z from it. It first runs in the next
            // phase, so the depth must be loaded before that.
            st32(kBossDepth, ld32(kComplexDepth));
            // Matches the 32 calls of unfold(), which brakes on each of them.
            stop_within(32, 0x060E4FB0);
            st8(kPairC + kAim, 1);
            st8(kPairC + kPairCEntry + kAim, 1);
        }
        return Tail::draw;
    }
    // Plays three 16-bit tables over 32 calls, indices 0 to 31, while the boss brakes. On the last
    // one it also loads the orders and the goal for the approach.
    Tail unfold() const {
        brake(0x060E4FD8);
        set_w(f::kPattern, 0x10F);
        const u32 i = w(b::kCounter);
        set_w(b::kCounter, i + 1);
        const u32 t1 = ld16(kUnfoldT1 + 2 * i), t2 = ld16(kUnfoldT2 + 2 * i), t3 = ld16(kUnfoldT3 + 2 * i);
        // The values are written in pairs 18 bytes apart, one for each side: the first and third
        // tables are negated for the other side, the second is used unchanged for both.
        st16(kUnfoldBlock + 86, t1);
        st16(kUnfoldBlock + 68, 0u - t1);
        st16(kUnfoldBlock + 88, t2);
        st16(kUnfoldBlock + 70, t2);
        st16(kUnfoldBlock + 14, t3);
        st16(kUnfoldBlock + 32, 0u - t3);
        // The counter was raised before this test, so the call that used index 31 reads 32 and
        // goes on.
        if (w(b::kCounter) < 32) return Tail::quiet;
        set_phase(4);
        set_w(f::kPattern, 0x110);
        for (u32 e = 0; e < 2; e++) {
            // f_060E4340 writes the target into both pair A entries on each call, so the second
            // pass only repeats the value. The mode and aim bytes below do depend on e.
            c.call(f_060E4340, at(0x060E5060 + 0x14 * e), 24);
            pair_a(e, kSegmentMode, 1);
            set_w(b::kCounter, 300);
            st8(kPairC + kPairCEntry * e + kAim, 2);
        }
        set_w(b::kSeekX, 0);
        set_w(b::kSeekY, 0xFFC4);
        st32(obj + b::kStepY, 0x1000);
        st32(obj + b::kStepX, 0x1000);
        set_w(b::kWord32, 0);
        // In approach() this is the delay before the camera mode changes.
        set_w(b::kRepeats, 60);
        return Tail::quiet;
    }
    Tail approach() const {
        // The camera mode is set on the one call that takes the count from 1 to 0. After that the
        // count stays at zero and the block is skipped.
        if (w(b::kRepeats) != 0) {
            set_w(b::kRepeats, w(b::kRepeats) - 1);
            if (w(b::kRepeats) == 0) st32(p_stv::kCameraMode, 2);
        }
        const u32 t = w(b::kCounter);
        set_w(b::kCounter, t - 1);
        if (i32(t) < 0) set_phase(7);
        // The heading is 256 only for the call below and returns to 0 before draw() copies it into
        // the image's rotation.
        set_w(b::kHeading, 256);
        // For the call, z holds the boss depth without the stage distance taken off. movement()
        // puts the relative value back at the end of this same call.
        st32(obj + b::kZ, ld32(kBossDepth));
        set_w(b::kSpeed, 256);
        st32(obj + b::kStepZ, 0x800);
        const u32 r = c.call(p_stv::f_0601542E, at(0x060E5104), obj + f::kRecord);
        set_w(b::kHeading, 0);
        // The approach ends when the call reports 0 or when the 300-frame counter has run out,
        // whichever comes first. Only from here on does the body carry the lock-on flag.
        if (r == 0 || phase() == 7) {
            st32(kComplexStageWord, 3);
            st8(obj + f::kScoreFlags, f::kLockOnTarget);
            set_phase(7);
        }
        return Tail::quiet;
    }
    // Chooses how many dashes follow, 1 to 3, and which pair attacks during them. The gone counts
    // run from 0 to 2 for each pair, so a sum of 4 means that pairs B and C are both lost and pair
    // A has to sweep.
    Tail orders() const {
        if (ld32(p_stv::kCameraMode) != 2) st32(p_stv::kCameraMode, 2);
        set_w(b::kRepeats, c.unsigned_remainder(c.random(at(0x060E514A)), 3, at(0x060E5152)) + 1);
        const u32 gone_c = c.bare(f_060E4AF8, at(0x060E515A)), gone_b = c.bare(f_060E4B18, at(0x060E5162));
        if (i32(gone_c + gone_b) >= 4) {
            c.call(f_060E4AD2, at(0x060E5184), ld8(progress_row(kBossSweepsAllGone, 5, 1)));
        } else if (i32(gone_c) < 2 && i32(gone_b) < 2) {
            // With both pairs still present the dash count also selects the attacker: 2 gives fire
            // cycles to pair C, while 1 and 3 give volleys to pair B.
            if ((w(b::kRepeats) & 1) == 0)
                c.call(f_060E4A60, at(0x060E51A8), ld8(progress_row(kBossFireCycles, 4, 1)));
            else
                c.call(f_060E4A86, at(0x060E51BC), ld8(progress_row(kBossVolleys, 4, 1)));
        } else if (i32(gone_c) >= 2) {
            // When one pair is lost the remaining one gets a fixed order of 30 in place of a table
            // value.
            c.call(f_060E4A86, at(0x060E51CE), 30);
        } else {
            c.call(f_060E4A60, at(0x060E51DA), 30);
        }
        set_phase(8);
        return dash_target();
    }
    // Begins one dash. f_060E4B64 leaves a target point in the three step fields from kStepX on,
    // which are read as a position until the dash ends. dash() comes back here through phase 8 for
    // each further dash.
    Tail dash_target() const {
        c.bare(f_060E391C, at(0x060E51EE));
        c.call(f_060E4B64, at(0x060E51F6), obj);
        c.call(p_stv::f_06014C24, at(0x060E5200), obj + f::kRecord, obj + b::kStepX);
        set_phase(9);
        return Tail::hit;
    }
    Tail dash() const {
        const u32 r = c.call(p_stv::f_06014C80, at(0x060E5232), obj + f::kRecord, obj + b::kStepX,
                             ld32(progress_row(kBossTopSpeeds, 5, 4)), ld32(progress_row(kBossEndSpeeds, 5, 4)));
        // While the low word of the result is 10 or more the dash goes on, and the pair A parts
        // are turned to match the current direction of travel.
        if ((r & 0xFFFF) >= 10) {
            const u32 d = direction(ld32(obj + b::kXVelocity), ld32(obj + b::kYVelocity), 0x060E5250);
            c.call(f_060E4350, at(0x060E525C), d << 8);
            return Tail::hit;
        }
        // The time limit is looked at only when a dash has ended, so running out of time does not
        // cut a dash short.
        if (i32(w(b::kFrames)) > i32(kTimeLimit)) {
            departure_set_up(0x060E5270);
            for (u32 e = 0; e < 2; e++) {
                pair_a(e, kTrackTarget, 1);
                pair_a(e, kSegmentMode, 2);
            }
            // The boss is not spinning yet on this path, so the turn starts from zero with a
            // target of -256. The departure from final_phase() leaves both words alone, because a
            // turn is already under way there.
            set_w(b::kTurnTarget, 0xFF00);
            set_w(b::kTurn, 0);
            st8(obj + f::kScoreFlags, 0);
            c.call(p_stv::f_0603764A, at(0x060E52F0), 0xFFFFFFFF);
            set_phase(17);
            return Tail::hit;
        }
        // Counts finished dashes. A start of 2 gives 1 after the first dash, which asks for
        // another, and 0 after the second, which leads to the braking phase.
        set_w(b::kRepeats, w(b::kRepeats) - 1);
        if (i32(w(b::kRepeats)) > 0) {
            set_phase(8);
            return Tail::hit;
        }
        set_phase(10);
        c.call(f_060E4AD2, at(0x060E531E), ld8(progress_row(kBossSweepsAfterDash, 5, 1)));
        stop_within(20, 0x060E5328);
        // From here the word is no longer a dash count but the shortest wait in brake_and_wait().
        set_w(b::kRepeats, 10);
        return Tail::hit;
    }
    Tail brake_and_wait() const {
        const u32 t = w(b::kRepeats);
        set_w(b::kRepeats, t - 1);
        if (i32(t) < 0) {
            // A first byte of 2 in either pair A entry holds the boss in place. The wait can end
            // on the 12th call at the earliest, and the limit of -240 ends it on the 251st even if
            // a sweep is still running.
            const bool sweeping = lds8(kPairA) == 2 || lds8(kPairA + kPairAEntry) == 2;
            if (!sweeping || i32(w(b::kRepeats)) < -240) set_phase(7);
        }
        brake(0x060E5366);
        return Tail::hit;
    }
    // Decides whether the final phase is due, then aims the recoil and brakes it over 30 frames.
    // Two things lead to the final phase: all six parts gone, counted here, or kFinalPhase already
    // made negative by hit().
    Tail recoil() const {
        const u32 gone = c.bare(f_060E4B38, at(0x060E5376)) + c.bare(f_060E4AF8, at(0x060E537E)) +
                         c.bare(f_060E4B18, at(0x060E5386));
        if (i32(gone) >= 6) set_w(b::kFinalPhase, 0xFFFF);
        if (i32(w(b::kFinalPhase)) < 0) {
            set_w(f::kPattern, 0x112);
            set_w(b::kHitShape, 16);
            c.call(p_stv::f_0602EBDC, at(0x060E53B6), obj + f::kRecord, kBossRecoilGroup, kGroupFirstSlot,
                   kGroupSlots);
            c.call(p_stv::f_06005E78, at(0x060E53C4), kKindB, kPartsFirstSlot, kPartsSlots);
            c.call(p_stv::f_06005E78, at(0x060E53D2), kKindC, kPartsFirstSlot, kPartsSlots);
        }
        // The heading field is borrowed to pass the recoil direction to f_06031718. The real
        // heading has to be back before draw() copies it to the image.
        const u32 kept = ld16(obj + b::kHeading);
        // Makes room on the emulated stack for two 16-bit results. The pointer must be raised by
        // the same 4 bytes on every path, or the registers saved at entry would be restored from
        // the wrong place.
        ctx.r[15] -= 4;
        const u32 words = ctx.r[15];
        const u32 ship = c.call(p_stv::f_06027DC8, at(0x060E53F0), obj + f::kX, words, words + 2);
        if (ship != 0 && i32(lds16(words)) < 128) {
            const u32 toward = ld16(words + 2);
            // The difference wraps as a signed 16-bit angle. If the recoil would go within 0x2000,
            // an eighth of a turn, of the near ship, it is swung to a right angle from the ship's
            // direction instead. With toward 0x0800 and a turn of 0xF800 the difference is 0x1000,
            // so the recoil goes to 0x0800 - 0x4000 = 0xC800.
            const i32 diff = i32(exts16(toward - ld16(obj + b::kTurn)));
            if (diff > -0x2000 && diff < 0x2000) set_w(b::kTurn, diff > 0 ? toward - 0x4000 : toward + 0x4000);
        }
        ctx.r[15] += 4;
        set_w(b::kHeading, ld16(obj + b::kTurn));
        set_w(b::kSeekY, (c.random(at(0x060E5444)) & 0x3F00) - 0x2000);
        set_w(b::kSpeed, (c.random(at(0x060E5456)) & 0x1F0) + 0x300);
        c.call(p_stv::f_06031718, at(0x060E5468), obj + f::kRecord);
        stop_within(30, 0x060E5472);
        // Reads the borrowed recoil heading to choose the side of the tilt, so it must come before
        // the heading is put back.
        set_w(b::kTurnTarget, i32(w(b::kHeading)) >= 0 ? 0x1000 : 0xF000);
        set_w(b::kHeading, kept);
        set_phase(12);
        return tilt();
    }
    Tail tilt() const {
        brake(0x060E54A4);
        if (c.call(p_stv::f_060280A8, at(0x060E54B2), obj + b::kHeading, ld16(obj + b::kTurnTarget), 0x300) == 0)
            set_phase(13);
        return Tail::hit;
    }
    // Returns the heading to 0 after the tilt, then branches: back to phase 5 if parts and hit
    // points still allow it, or on to the spin of the final phase.
    Tail straighten() const {
        brake(0x060E54C8);
        if (c.call(p_stv::f_06028038, at(0x060E54D6), obj + b::kHeading, 0, 128) != 0) return Tail::hit;
        if (i32(w(b::kFinalPhase)) >= 0) {
            set_phase(5);
            return Tail::hit;
        }
        set_phase(14);
        set_w(b::kTurn, 0);
        set_w(b::kTurnTarget, 0x800);
        // f_060E4CCC stores its argument in kTurnTarget, so the target that spin_up() works toward
        // is -0x800. At that rate a full turn of 0x10000 takes 32 frames.
        c.call(f_060E4CCC, at(0x060E5500), obj, 0xFFFFF800);
        return Tail::hit;
    }
    // Brings the turn rate up to its target while braking, and adds the rate to the heading on
    // each call. Once the target is reached it picks the first place to wander to and sets a delay
    // of 60 before the first spawn.
    Tail spin_up() const {
        brake(0x060E550C);
        if (c.call(p_stv::f_06028038, at(0x060E551A), obj + b::kTurn, ld16(obj + b::kTurnTarget), 16) == 0) {
            set_phase(15);
            c.call(f_060E4C1E, at(0x060E552C), obj);
            set_w(b::kRepeats, 60);
        }
        return spin();
    }
    // Three independent timers run side by side: kCounter for reversing the spin, kWanderTimer for
    // choosing a new goal, and kRepeats for spawning. The spin itself goes on underneath.
    Tail final_phase() const {
        if (i32(w(b::kFrames)) > i32(kTimeLimit)) {
            departure_set_up(0x060E5572);
            st8(obj + f::kScoreFlags, 0);
            c.call(p_stv::f_0603764A, at(0x060E55C0), 0xFFFFFFFF);
            set_phase(18);
            return Tail::hit;
        }
        u32 t = w(b::kCounter);
        set_w(b::kCounter, t - 1);
        // Negating the current target reverses the spin: -0x800 becomes 0x800. f_060E4CCC also
        // swaps the pair A targets to suit the new direction.
        if (i32(t) < 0) c.call(f_060E4CCC, at(0x060E55E0), obj, 0u - w(b::kTurnTarget));
        set_w(b::kWanderTimer, w(b::kWanderTimer) - 1);
        const u32 arrived = c.call(p_stv::f_06015404, at(0x060E55F2), obj + f::kRecord);
        // A new goal is picked on arrival, or when the timer runs out before the boss gets there.
        if (arrived == 0 || i32(w(b::kWanderTimer)) < 0) c.call(f_060E4C1E, at(0x060E5606), obj);
        t = w(b::kRepeats);
        set_w(b::kRepeats, t - 1);
        if (i32(t) < 0) {
            // The mask 14 gives an even offset from 0 to 14, one of eight two-byte entries in a
            // 16-byte row. The first byte selects the spawn list, the second goes into the next
            // delay.
            const u32 e = progress_row(kBossSpawnPairs, 4, 16) + (c.random(at(0x060E5622)) & 14);
            const u32 list = ld32(kBossSpawnLists + 4 * lds8(e));
            c.call5(p_stv::f_0602ECDE, at(0x060E565A), obj + f::kRecord, list, ld16(obj + b::kHeading),
                    kSpawnFirstSlot, kSpawnSlotsDown);
            // The sum is masked after the addition, so the delay is 0 to 15 whatever the table
            // byte holds.
            set_w(b::kRepeats, (lds8(e + 1) + c.random(at(0x060E566A))) & 15);
        }
        c.call(p_stv::f_06028038, at(0x060E5688), obj + b::kTurn, ld16(obj + b::kTurnTarget), 16);
        return spin();
    }
    Tail spin() const {
        set_w(b::kHeading, ld16(obj + b::kHeading) + ld16(obj + b::kTurn));
        return Tail::hit;
    }
    // Moves off and keeps turning until the stage end can be started. The quiet tail means the
    // boss cannot be destroyed any more once this state runs.
    Tail departure() const {
        // The stage end handler is started only if the first search finds nothing and f_06014634
        // returns -1. The first test keeps later calls from starting it again.
        if (c.call(p_stv::f_060139F4, at(0x060E56A8), kStageEndKind, 0, 7) == 0 &&
            c.call(p_stv::f_06014634, at(0x060E56B4), obj) == 0xFFFFFFFF) {
            c.call(p_stv::f_06005CD8, at(0x060E56C4), kStageEndHandler, 0, 7);
            flags_stage_end();
        }
        c.call(p_stv::f_06015404, at(0x060E56D4), obj + f::kRecord);
        c.call(p_stv::f_06028038, at(0x060E56E2), obj + b::kTurn, ld16(obj + b::kTurnTarget), 16);
        set_w(b::kHeading, ld16(obj + b::kHeading) + ld16(obj + b::kTurn));
        return Tail::quiet;
    }
    // One-time start of the fall: drops the lock-on flag, restores the colour, throws the body
    // back against its direction of travel and clears the z velocity so that the fall begins from
    // rest. It continues into fall() in the same call.
    Tail destroyed() const {
        c.call(p_stv::f_0601AEF0, at(0x060E570C), obj);
        st8(obj + f::kScoreFlags, 0);
        set_w(f::kColour, ld16(obj + f::kSavedColour));
        const u32 kept = ld16(obj + b::kHeading);
        const u32 d = direction(0u - ld32(obj + b::kXVelocity), 0u - ld32(obj + b::kYVelocity), 0x060E5730);
        set_w(b::kHeading, d << 8);
        set_w(b::kSeekY, (c.random(at(0x060E5742)) & 0x1F00) + 0x800);
        set_w(b::kSpeed, (c.random(at(0x060E5754)) & 0x1F0) + 0x300);
        c.call(p_stv::f_06031718, at(0x060E5766), obj + f::kRecord);
        stop_within(40, 0x060E5770);
        set_w(b::kTurnTarget, i32(w(b::kHeading)) >= 0 ? 0x1000 : 0xF000);
        set_w(b::kHeading, kept);
        set_w(f::kPattern, 0x111);
        // The wander timer is reused as the delay before the first fragment of the fall.
        set_w(b::kWanderTimer, 90);
        c.call(p_stv::f_0602EBDC, at(0x060E57A8), obj + f::kRecord, kBossRecoilGroup, kGroupFirstSlot, kGroupSlots);
        c.call(p_stv::f_06005E78, at(0x060E57B6), kKindA, kPartsFirstSlot, kPartsSlots);
        st32(obj + b::kZVelocity, 0);
        c.call(p_stv::f_0603764A, at(0x060E57CA), 0);
        set_phase(20);
        return fall();
    }
    Tail fall() const {
        c.call(p_stv::f_060150DE, at(0x060E57F0), obj + f::kRecord);
        // The fall ends when the body's z drops below the reference depth. Phase 21 then takes
        // over with a new colour and a slow sinking speed, -6553 being about -0.1 in 16.16.
        if (i32(reference_depth()) > i32(ld32(obj + b::kZ))) {
            st32(p_stv::kCameraMode, 2);
            set_phase(21);
            set_w(f::kColour, 0x3200);
            set_w(f::kSavedColour, 0x3200);
            st32(obj + b::kZVelocity, u32(-6553));
            // fade() turns 31 into a ratio of 0 on this call. From the next one sink() replaces
            // the counter with the depth below the reference.
            set_w(b::kCounter, 31);
            c.call(p_stv::f_06011B44, at(0x060E5836), 72);
            return Tail::fading;
        }
        const u32 t = w(b::kWanderTimer);
        set_w(b::kWanderTimer, t - 1);
        if (i32(t) < 0) {
            // After the first wait of 90, fragments follow at random gaps drawn from 0 to 7.
            set_w(b::kWanderTimer, c.random(at(0x060E5852)) & 7);
            const u32 o = c.call(p_stv::f_0602826E, at(0x060E5866), obj + f::kRecord, kBossFallFragment,
                                 kGroupFirstSlot, kGroupSlots);
            // The result may be zero when no object was made, so it is tested before its velocity
            // is cleared.
            if (o != 0) zero_velocity(o);
        }
        st32(obj + b::kZVelocity, ld32(obj + b::kZVelocity) - 0x300);
        set_w(b::kHeading, ld16(obj + b::kHeading) + ld16(obj + b::kTurn));
        return Tail::falling;
    }
    Tail sink() const {
        st32(obj + b::kZVelocity, ld32(obj + b::kZVelocity) - 128);
        // Keeps the whole part of the 16.16 depth below the reference, which drives the fade, the
        // fragments and the end of the state.
        set_w(b::kCounter, (reference_depth() - ld32(obj + b::kZ)) >> 16);
        // Fragments appear only in the first four units of depth, on about three calls in four.
        if (i32(w(b::kCounter)) < 4 && (c.random(at(0x060E58D0)) & 3) != 0) {
            const u32 o = c.call(p_stv::f_0602826E, at(0x060E58E6), obj + f::kRecord, kBossSinkFragment,
                                 kGroupFirstSlot, kGroupSlots);
            if (o != 0) {
                st16(o + f::kIndex, 0x100);
                st16(o + f::kIndex + 2, 0);
            }
        }
        // Past 64 units the stage end is started and the object is given up. Tail::none matters
        // here, as the other tails would go on using the object after its release.
        if (i32(w(b::kCounter)) > 64) {
            c.call(p_stv::f_06005CD8, at(0x060E5910), kStageEndHandler, 0, 7);
            flags_stage_end();
            st8(obj + f::kKind, 0);
            c.call(p_stv::f_06015792, at(0x060E592C), obj);
            return Tail::none;
        }
        return Tail::fading;
    }

    // The state body for a table offset; false for an offset that is none of them.
    bool run(u32 offset, Tail& tail) const {
        // The cases are byte offsets read from the dispatch table, not phase numbers. Offset 3040
        // has no state body and goes directly to the hit tail.
        switch (offset) {
        case 58: tail = set_up(); return true;
        case 226: tail = records(); return true;
        case 410: tail = rise(); return true;
        case 634: tail = unfold(); return true;
        case 870: tail = approach(); return true;
        case 988: tail = orders(); return true;
        case 1170: tail = dash_target(); return true;
        case 1196: tail = dash(); return true;
        case 1504: tail = brake_and_wait(); return true;
        case 1560: tail = recoil(); return true;
        case 1862: tail = tilt(); return true;
        case 1898: tail = straighten(); return true;
        case 1966: tail = spin_up(); return true;
        case 2062: tail = final_phase(); return true;
        case 2374: tail = departure(); return true;
        case 2460: tail = spin(); return true;
        case 2476: tail = destroyed(); return true;
        case 2706: tail = fall(); return true;
        case 2910: tail = sink(); return true;
        case 3040: tail = Tail::hit; return true;
        default: return false;
        }
    }

    // The hit tail: destruction, or the half-strength recoil with the
    // shut-down orders to every part.
    void hit() const {
        // A negative result means destroyed. Setting the phase here overrides what the state chose
        // earlier in the call, while movement and drawing still finish for this frame.
        if (i32(c.call(p_stv::f_06024A90, at(0x060E5944), obj, kBossHitRecord)) < 0) {
            c.call(p_stv::f_06026F26, at(0x060E5952), obj, kPoints);
            st32(p_stv::kEnemiesDestroyed, ld32(p_stv::kEnemiesDestroyed) + 1);
            c.bare(p_stv::f_06027864, at(0x060E5966));
            set_phase(19);
            return;
        }
        // Works once only, since it makes kFinalPhase non-zero. With 100 initial hit points the
        // half is 50, so the recoil starts at 49 or fewer.
        if (w(b::kFinalPhase) == 0 && (i32(w(kInitialHitPoints)) >> 1) > i32(w(f::kHitPoints))) {
            set_phase(11);
            set_w(b::kFinalPhase, 0xFFFF);
            const u32 d = direction(0u - ld32(obj + b::kXVelocity), 0u - ld32(obj + b::kYVelocity), 0x060E59A8);
            set_w(b::kTurn, d << 8);
            // The setters store only the low byte, so 0xFFFFFFFF reaches the tables as 0xFF, and
            // they skip entries already marked as gone.
            c.call(f_060E4A26, at(0x060E59C2), 127);
            c.call(f_060E4A86, at(0x060E59CE), 0xFFFFFFFF);
            c.call(f_060E4AAC, at(0x060E59DA), 0xFFFFFFFF);
        }
    }
    // kBossDepth is the lasting depth and z is derived from it by taking off the stage distance. A
    // z written by a state that ends in this tail therefore lasts only until the end of the call.
    void movement() const {
        st32(kBossDepth, ld32(kBossDepth) + ld32(obj + b::kZVelocity));
        c.call(p_stv::f_060143C8, at(0x060E59FA), obj);
        c.call(p_stv::f_060151AC, at(0x060E5A02), obj);
        st32(obj + b::kZ, ld32(kBossDepth) - ld32(p_stv::kStageDistance));
    }
    // Submits the object's own record, then copies pattern and heading into the image record. The
    // caller submits that one last, so the copies must be complete when this returns.
    void draw() const {
        c.call(p_stv::f_0600EE28, at(0x060E5A18), obj + f::kRecord);
        set_w(b::kFrames, ld16(obj + b::kFrames) + 1);
        const u32 image = rec(0);
        c.call(p_stv::f_06013894, at(0x060E5A28), obj, image + piece::kPosition);
        st16(image + piece::kPattern, ld16(obj + f::kPattern));
        st16(image + piece::kRotation, ld16(obj + b::kHeading));
    }
    // The ratio of sprite colour-calculation register 0 fades with +122.
    void fade() const {
        c.call(p_stv::f_06014380, at(0x060E5A50), obj);
        // Marks the register image as changed.
        st8(p_stv::kRegisterChanges, ld8(p_stv::kRegisterChanges) | 0x10);
        // The counter is capped at 31, so the ratio runs from 31 at counter 0 down to 0 at 31 and
        // beyond; a counter of 10 gives 21. The counter must not be negative, because only the
        // upper end is limited.
        i32 v = i32(w(b::kCounter));
        if (v >= 31) v = 31;
        const u32 ratio = p_stv::vdp2::kCcrsaImage + 2;
        // Replaces the low byte and keeps the high byte, which belongs to the neighbouring ratio.
        st16(ratio, (ld16(ratio) & 0xFF00) | u32(31 - v));
    }
};
} // namespace

void f_060E4D1C(SH2Context& ctx) {
    enter(ctx, r_060E4D1C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, kBase};
    save(ctx, {14, 13});
    const u32 obj = ctx.r[14] = ctx.r[4];
    const Body body{ctx, c, obj};
    Tail tail = Tail::hit;
    const u32 phase = body.phase();
    if (phase < kStates) {
        // The offset stays in r0 because the code reached by the jump below may expect it there.
        ctx.r[0] = lds16(kBossDispatchTable + 2 * phase);
        if (!body.run(ctx.r[0], tail)) {
            // Control passes to the code at that offset with r14 and r13 still on the emulated
            // stack, so restore() is not run on this path.
            jump_via(ctx, kBossDispatchBase + ctx.r[0]);
            return;
        }
    }
    // Address of the record to submit at the very end; zero means there is none.
    u32 last = 0;
    switch (tail) {
    case Tail::none: break;
    case Tail::hit:
    case Tail::quiet:
        if (tail == Tail::hit)
            body.hit();
        else
            st16(obj + part::kColour, ld16(obj + part::kSavedColour));
        body.movement();
        body.draw();
        last = body.rec(0);
        break;
    case Tail::draw:
        body.draw();
        last = body.rec(0);
        break;
    case Tail::falling:
        c.call(p_stv::f_06014380, at(0x060E5A44), obj);
        body.draw();
        last = body.rec(0);
        break;
    case Tail::fading:
        body.fade();
        last = obj + part::kRecord;
        break;
    }
    restore(ctx, {14, 13});
    if (last == 0) return rts(ctx);
    // Comes after restore() because the tail call returns directly to this routine's caller, which
    // needs its own r14 and r13 back.
    c.tail_call(p_stv::f_0600EE28, last, 0);
}
} // namespace p_arcade_5
