// The complex's controller: its set-up phases (parts, child records, screens,
// the drift into view), its fight phases (approach, halt, wander at its
// fighting depth, retreat, leave), and the tail every phase ends in, which
// runs the attack director, follows the nearest player, places and zooms
// the two scroll screens that show its body and draws its sprites.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects_memory.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library_memory.h"

namespace p_arcade_5 {

// Runs one phase handler per call, chosen by the slot's phase byte, then the shared tail unless
// the handler asks to skip it. Handlers set speeds, targets and the next phase; the tail advances
// the depth, turns it into view depth, places the two screens and draws. Some results cross from
// one run to the next in memory: approach tests the player distance the tail stored, and the
// scroll values layers computes are written out a run later. kComplexDepth holds the lasting
// depth, while the object's own Z is rewritten from it.
Routine r_060E29D8{module, 0x060E29D8, f_060E29D8, 1430};

namespace {
namespace k = controller;
using namespace p_stv::render_queue;
constexpr u32 kBase = 0x060E29D8;
constexpr u32 at(u32 ret) { return ret - kBase; }
constexpr u32 kLocals = 24, kVector = 0, kScreen = 12;
constexpr u32 kPhases = 14;

constexpr u32 kKindController = 112, kStartY = 0xFEB60000, kSizeByte = 240, kLinkedId = 8, kClosedId = 4;
constexpr u32 kPartSlotsDown = 0xFFFF8030, kFirstPartSlot = 208;
constexpr u32 kStartDistance = 256, kStartDirection = 0x8000, kScrollStart = 0x02000000;
constexpr u32 kSideX = 0x00200000, kSideY = 0xFFAF0000, kSideWordValue = 0xFFE8;
constexpr u32 kZoomControl = 0x0102, kNbg0Ratio = 0x0F, kRatioChanged = 0x08;
constexpr i32 kInViewY = i32(0xFF880000);
constexpr u32 kApproachY = 0xFF00, kFastY = 0xA000, kSlowLeaveY = 0x1000;
constexpr i32 kNearY = i32(0xFF800000), kNearPlayer = 0x00640000, kLeaveY = 0x01F40000;
constexpr i32 kTimeOut = 2700;
constexpr u32 kFightDepth = 128, kRetreatStep = 256, kRetreatLimit = 0xFFFE0000, kLeaveSound = 72;
constexpr u32 kAimDrop = 0xFFA00000, kLayerDepth = 0x01800000, kNbg0X = 79, kNbg0Y = 29;
constexpr u32 kRbg0X = 0x004F0000, kRbg0Y = 0x001D0000;
constexpr u32 kPriorityMask = 0x0401, kPriority = 4;
constexpr u32 kBias = 0xFFEC0000, kCompanionFinalBias = 0xFFE60000, kBodyFinalBias = 0xFFEE0000;

// epilogue skips the tail altogether; tail_a and tail_b both run it, but only tail_a makes the
// f_06013700 call at its start.
enum class Next { epilogue, tail_a, tail_b };

struct Controller {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, locals;

    u32 child(u32 which) const { return ld32(obj + k::kRecords) + which; }
    void set_phase(u32 p) const { st8(obj + k::kPhase, p); }
    void next_phase() const { set_phase(ld8(obj + k::kPhase) + 1); }
    // A random number mod 3 (unsigned) of 0: one fragment.
    void maybe_fragment(u32 ret) const {
        if (c.unsigned_remainder(c.random(at(ret)), 3, at(ret + 8)) == 0)
            c.call(f_060E2588, at(ret + 0x10), obj);
    }
    void defaults(u32 record, u32 ret) const { c.call(f_060E08D2, at(ret), record); }

    Next set_up() const {
        st8(obj + k::kKind, kKindController);
        st32(obj + k::kX, 0);
        st32(obj + k::kY, kStartY);
        st32(obj + k::kZ, 0);
        st32(kComplexDepth, 0);
        st32(obj + k::kZStep, 0);
        st32(obj + k::kZVelocity, 0);
        st8(obj + k::kSize, kSizeByte);
        st8(obj + k::kScoreFlags, 0);
        defaults(obj + k::kRecord, 0x060E2A6A);
        st32(p_stv::kEnemiesAppeared, ld32(p_stv::kEnemiesAppeared) + 1);
        c.call(p_stv::f_06027B5C, at(0x060E2A84), obj, kComplexHitPoints);
        st16(obj + k::kTargetZ, 0);
        st16(obj + k::kSidePieceAngle, 0);
        st16(obj + k::kPattern, 2);
        c.call(p_stv::f_0602129A, at(0x060E2A9E), kClosedId);
        for (u32 i = 0; i < 16; i++)
            st8(kPartSignalsA + i, 0);
        for (u32 i = 0; i < 12; i++)
            st8(kPartSignalsC + i, 0);
        st32(kComplexStageWord, 0);
        st8(kLaunchSignal, 0);
        st32(kComplexProgressValue, ld32(progress_row(kComplexProgressTable, 5, 4)));
        st32(kComplexKind119Count, 0);
        st16(kNearestPlayerDistance, kStartDistance);
        st16(kNearestPlayerDirection, kStartDirection);
        st16(obj + k::kChoiceCounter, 0);
        st16(obj + k::kDirectorTimer, 0);
        st16(obj + k::kDirectorState, 0);
        c.call5(p_stv::f_0602F07E, at(0x060E2B9A), obj, kComplexPartList, 0, kFirstPartSlot, kPartSlotsDown);
        next_phase();
        return Next::epilogue;
    }
    Next child_records() const {
        // The child records are used only after this call gives a nonzero result. On 0 the phase
        // stays put, so the next run tries again, and the tail, which reads those records, is
        // skipped.
        if (c.call(p_stv::f_0601562A, at(0x060E2BCA), obj, 4) == 0) return Next::epilogue;
        for (u32 which : {k::kCompanion, k::kLayer}) {
            st32(child(which) + k::kScrollX, 0);
            st32(child(which) + k::kScrollY, kScrollStart);
            defaults(child(which), which == k::kCompanion ? 0x060E2BE2 : 0x060E2BF4);
        }
        st16(child(k::kLayer) + k::kChildPattern, 1);
        c.call(p_stv::f_060136A4, at(0x060E2C08), obj, kLinkedId);
        struct Side {
            u32 which, ret, pattern, x;
        } sides[] = {{k::kFirstSide, 0x060E2C14, 230, 0u - kSideX}, {k::kSecondSide, 0x060E2C26, 231, kSideX}};
        for (const Side& s : sides) {
            const u32 r = child(s.which);
            defaults(r, s.ret);
            st16(r + k::kChildPattern, s.pattern);
            st32(r + k::kScrollX, s.x);
            st32(r + k::kScrollY, kSideY);
            st32(r + k::kChildDepth, 0);
            st16(r + k::kSideWord, kSideWordValue);
        }
        next_phase();
        return Next::tail_a;
    }
    Next screens() const {
        c.call(p_stv::f_0605B820, at(0x060E2C44), 1, kComplexRbg0Screen);
        c.call(p_stv::f_0605B820, at(0x060E2C4E), 4, kComplexNbg0Screen);
        c.call(p_stv::f_0605B820, at(0x060E2C58), 16, kComplexNbg2Screen);
        st16(p_stv::kZoomControlImage, kZoomControl);
        st8(p_stv::kRegisterChanges, ld8(p_stv::kRegisterChanges) | kRatioChanged);
        st16(p_stv::vdp2::kCcrnaImage, (ld16(p_stv::vdp2::kCcrnaImage) & 0xFF00) | kNbg0Ratio);
        c.call(p_stv::f_0605B17C, at(0x060E2C72), 1, 4);
        c.call(p_stv::f_0605B17C, at(0x060E2C7C), 4, 2);
        next_phase();
        return Next::tail_a;
    }
    Next drift_in() const {
        if (i32(ld32(obj + k::kY)) <= kInViewY) return Next::tail_a;
        next_phase();
        order_all(kPartSignalsA, 4, 1);
        return Next::tail_a;
    }
    Next wait_for_parts() const {
        // Counts the parts whose signal byte, at every second address, is not yet 1. A single one
        // holds the phase, so order 2 goes out only when all four are ready.
        u32 waiting = 0;
        for (u32 i = 0; i < 4; i++)
            waiting += lds8(kPartSignalsA + 2 * i) != 1;
        if (waiting != 0) return Next::tail_a;
        order_all(kPartSignalsA, 4, 2);
        st32(p_stv::kCameraMode, 2);
        st16(obj + k::kFightFrames, 0);
        set_phase(5);
        return Next::tail_a;
    }
    void end_parts() const {
        order_all(kPartSignalsB, 4, 0xFF);
        order_all(kPartSignalsA, 4, 3);
    }
    Next approach() const {
        const u32 gone = c.bare(f_060E2378, at(0x060E2D6E));
        if (i32(gone) >= 4) {
            end_parts();
            set_phase(10);
        }
        const u32 active = c.bare(f_060E22F8, at(0x060E2D96));
        // Speed falls with each part lost: 240 with none gone, 176 with four.
        st16(obj + k::kSpeed, 160 + (5 - gone) * 16);
        st32(obj + k::kYStep, active << 9);
        st16(obj + k::kTargetY, kApproachY);
        c.call(p_stv::f_06015288, at(0x060E2DB6), obj + k::kRecord);
        const u32 speed = c.call(p_stv::f_0605376C, at(0x060E2DC0), ld32(obj + k::kYVelocity));
        // speed is the magnitude of the Y velocity, and 0xA000 is 0.625 in 16.16. Above it the
        // approach goes on only while Y is at least -128 and the nearest player is within 100;
        // that distance is the one the tail stored on the run before.
        if (i32(speed) > i32(kFastY)) {
            if (i32(ld32(obj + k::kY)) >= kNearY && i32(ld32(kNearestPlayerDistanceFixed)) <= kNearPlayer)
                return Next::tail_a;
            const u32 entry = ld32(obj + k::kLinkedEntry);
            st32(obj + k::kYVelocity, ld32(obj + k::kYVelocity) - ld32(entry + kLinkedEntryYStep));
            c.call(p_stv::f_06014EFE, at(0x060E2E0A), obj, 60);
            set_phase(6);
            st16(obj + k::kMoveTimer, 120);
            return Next::tail_b;
        }
        maybe_fragment(0x060E2E20);
        return Next::tail_a;
    }
    void waypoint(u32 ret) const {
        c.call(p_stv::f_06027E98, at(ret), obj, obj + k::kWaypointDistance, obj + k::kWaypointDirection);
    }
    Next halt() const {
        // The test uses the value before the decrement, so a timer of 120 gives 121 runs reading
        // 120 down to 0, and the waypoint is drawn on the one after, when it reads -1.
        const u32 t = lds16(obj + k::kMoveTimer);
        st16(obj + k::kMoveTimer, t - 1);
        if (i32(t) < 0) {
            c.call(f_060E24DC, at(0x060E2E52), obj);
            waypoint(0x060E2E62);
            st16(obj + k::kHeading, ld16(obj + k::kWaypointDirection));
            st16(obj + k::kMoveTimer, 20);
            set_phase(7);
        }
        c.call(p_stv::f_060150DE, at(0x060E2E9E), obj + k::kRecord);
        return fight_depth();
    }
    Next wander() const {
        // Past 2700 fight frames this repeats the end orders on each wander run. It does not
        // change the phase; that is left to fight_depth, once four parts are gone.
        if (i32(lds16(obj + k::kFightFrames)) > kTimeOut) end_parts();
        const u32 t = lds16(obj + k::kMoveTimer);
        st16(obj + k::kMoveTimer, t - 1);
        // Tests for exactly 0, where halt waits for a negative value. The new timer is 40 to 103,
        // so a waypoint is kept for 41 to 104 runs.
        if (t == 0) {
            c.call(f_060E24DC, at(0x060E2EF0), obj);
            st16(obj + k::kMoveTimer, (c.random(at(0x060E2EF8)) & 63) + 40);
        }
        waypoint(0x060E2F1A);
        c.call(p_stv::f_06028038, at(0x060E2F2A), obj + k::kHeading, ld16(obj + k::kWaypointDirection), 512);
        i32 distance = i32(lds16(obj + k::kWaypointDistance));
        // The cap keeps the table index at 16 or less, so distances past 64 share entry 16. A
        // distance of 30 reads entry 7, at byte 14 of the table.
        if (distance > 64) distance = 64;
        st16(obj + k::kSpeed, ld16(kWanderSpeedTable + 2 * u32(distance >> 2)));
        c.call(p_stv::f_06014498, at(0x060E2F5E), obj, lds16(obj + k::kHeading));
        return fight_depth();
    }
    // The common end of the halt and the wander: the depth seek toward 128,
    // slower the fewer parts are left, and the retreat once all are gone.
    Next fight_depth() const {
        const u32 gone = ctx.r[13] = c.bare(f_060E2378, at(0x060E2F6E));
        if (i32(gone) > 3) {
            if (i32(lds16(obj + k::kDirectorState)) < 9) order_all(kPartSignalsB, 4, 0xFF);
            set_phase(9);
        }
        const u32 active = c.bare(f_060E22F8, at(0x060E2FA0));
        st16(obj + k::kTargetZ, kFightDepth);
        // The tail leaves the object's Z relative to the stage distance. Reloading the lasting
        // depth first puts the seek in the same terms as its target of 128; without it the stage
        // distance would count as part of the error.
        st32(obj + k::kZ, ld32(kComplexDepth));
        st16(obj + k::kSpeed, (4 - gone) * 16);
        st32(obj + k::kZStep, active << 8);
        c.call(p_stv::f_06015348, at(0x060E2FE4), obj + k::kRecord);
        return Next::tail_b;
    }
    Next retreat() const {
        // Below 0 the depth is put back to 0 and the velocity cleared, so the tail adds nothing to
        // it on this run. Until then the velocity falls by 1/256 a run and stops at -2.0, which
        // takes 512 runs from rest.
        if (i32(ld32(kComplexDepth)) < 0) {
            st32(kComplexDepth, 0);
            st32(obj + k::kZVelocity, 0);
            set_phase(10);
            c.call(p_stv::f_06011B44, at(0x060E3010), kLeaveSound);
            return Next::tail_b;
        }
        u32 v = ld32(obj + k::kZVelocity) - kRetreatStep;
        if (i32(v) < i32(kRetreatLimit)) v = kRetreatLimit;
        st32(obj + k::kZVelocity, v);
        return Next::tail_b;
    }
    Next leave() const {
        if (i32(c.call(p_stv::f_0605376C, at(0x060E302E), ld32(obj + k::kYVelocity))) > i32(kSlowLeaveY))
            maybe_fragment(0x060E3040);
        st32(obj + k::kYStep, 0x80);
        st32(obj + k::kXStep, 0x100);
        // Two tests keep the object alive: a nonzero result here, then a Y of 500 or less. Past
        // both, the closing screen set-ups go in, and the epilogue return keeps the tail from
        // drawing for a slot whose kind is already 0.
        if (c.call(p_stv::f_060150DE, at(0x060E3076), obj + k::kRecord) != 0) return Next::tail_a;
        if (i32(ld32(obj + k::kY)) <= kLeaveY) return Next::tail_a;
        c.call(p_stv::f_0605B820, at(0x060E308E), 4, p_stv::kClosingScreenConfig);
        c.call(p_stv::f_0605B820, at(0x060E3098), 1, p_stv::kClosingScreenConfig);
        c.call(p_stv::f_06015792, at(0x060E30A2), obj);
        st8(obj + k::kKind, 0);
        return Next::epilogue;
    }

    // The handler for a table offset; false for an offset that is none of them.
    bool run(u32 offset, Next& next) const {
        // The cases are offsets from kControllerPhaseBase as read from the phase table, not phase
        // numbers, so which handler a phase gets is decided by that table.
        switch (offset) {
        case 38: next = set_up(); return true;
        case 430: next = child_records(); return true;
        case 552: next = screens(); return true;
        case 626: next = drift_in(); return true;
        case 750: next = wait_for_parts(); return true;
        case 854: next = approach(); return true;
        case 1068: next = halt(); return true;
        case 1190: next = wander(); return true;
        case 1498: next = retreat(); return true;
        case 1554: next = leave(); return true;
        case 1702: next = Next::tail_a; return true;
        default: return false;
        }
    }

    // A whole number to 16.16 through the run-time doubles (signed or
    // unsigned conversion), in the 16 bytes below the stack pointer.
    u32 fix(u32 v, bool is_signed, u32 ret) const {
        return p_stv::ships::whole_to_fixed(ctx, c.tm, v, ret,
                                            is_signed ? p_stv::f_06053BF4 : p_stv::f_06053E5C);
    }
    u32 mul(u32 a, u32 b, u32 ret) const { return c.call(p_stv::f_06057B24, at(ret), a, b); }
    u32 div(u32 a, u32 b, u32 ret) const { return c.call(p_stv::f_06057B38, at(ret), a, b); }
    // Screen offsets of a point relative to the camera at a depth.
    void project(u32 x, u32 y, u32 depth, u32 ret) const {
        // The vector and the result share the 24 local bytes: three longs at 0, and the 16-bit X
        // and Y read back at 12. Another project overwrites both, so layers reads each pair before
        // the next call.
        st32(locals + kVector, x - ld32(p_stv::kCameraX));
        st32(locals + kVector + 4, y - ld32(kCameraY));
        st32(locals + kVector + 8, depth);
        c.call(p_stv::f_06004120, at(ret), locals + kVector, locals + kScreen);
    }
    void place(u32 screen, u32 record, u32 ret) const {
        // Sends the scroll values as they stand in the record. layers calls this before computing
        // new ones, so the values sent are the previous run's.
        c.call(p_stv::f_06059470, at(ret), screen);
        c.call(p_stv::f_060594C8, at(ret + 0x10), ld32(record + k::kScrollX), ld32(record + k::kScrollY),
               ld32(record + k::kChildDepth));
        c.bare(p_stv::f_06059484, at(ret + 0x18));
    }

    void tail(Next entry) const {
        if (entry == Next::tail_a) c.call(p_stv::f_06013700, at(0x060E30BE), obj);
        if (ld8(obj + k::kPhase) >= 5) {
            st16(obj + k::kFightFrames, ld16(obj + k::kFightFrames) + 1);
            c.call(f_060E25E4, at(0x060E30D2), obj);
        }
        c.call(p_stv::f_06014412, at(0x060E30DA), obj);
        // Comes before the depth is rewritten below, so it measures from the Z left by the handler
        // or by the last run.
        nearest_player();
        // The velocity moves the lasting depth; Z is then that depth less the stage distance, and
        // layers depends on it. A depth of 128 with a stage distance of 100 gives 28.
        st32(kComplexDepth, ld32(kComplexDepth) + ld32(obj + k::kZVelocity));
        const u32 z = ld32(kComplexDepth) - ld32(p_stv::kStageDistance);
        st32(obj + k::kZ, z);
        st32(kComplexViewDepth, z);
        c.call(p_stv::f_0605B17C, at(0x060E3148), kPriorityMask, kPriority);
        layers();
        draw();
    }
    void nearest_player() const {
        st32(locals + kVector, ld32(obj + k::kX));
        st32(locals + kVector + 4, ld32(obj + k::kY) + kAimDrop);
        st32(locals + kVector + 8, ld32(obj + k::kZ));
        c.call(p_stv::f_06027DC8, at(0x060E3104), locals + kVector, kNearestPlayerDistance, kNearestPlayerDirection);
        st32(kNearestPlayerDistanceFixed, fix(lds16(kNearestPlayerDistance), true, 0x060E310E));
    }
    void layers() const {
        const u32 companion = child(k::kCompanion), layer = child(k::kLayer);
        const u32 half_w = ld32(kScreenWidth) >> 1, half_h = ld32(kScreenHeight) >> 1;
        c.call(p_stv::f_06013894, at(0x060E3156), obj, companion + k::kChildX);
        place(4, companion, 0x060E3160);
        const u32 d0 = ld32(kCameraZ) - ld32(companion + k::kChildZ);
        st32(companion + k::kChildDepth, d0);
        // A depth of 384 gives a ratio of 1.0. The ratio is the step through the layer for each
        // screen dot, so at 768 it is 2.0 and the picture is half size.
        const u32 ratio0 = div(d0, kLayerDepth, 0x060E3190);
        st32(p_stv::kNbg0IncrementX, ratio0);
        st32(p_stv::kNbg0IncrementY, ratio0);
        project(ld32(companion + k::kChildX), ld32(companion + k::kChildX + 4), d0, 0x060E31BA);
        const u32 sx0 = lds16(locals + kScreen), sy0 = lds16(locals + kScreen + 2);
        u32 base = fix(half_w + kNbg0X, false, 0x060E31D0);
        // Solves for the scroll that puts layer dot half_w + 79 under the projected point. With
        // half_w 160, sx0 10 and ratio 1.0 it is 239 - 170 = 69; with ratio 2.0 it is 239 - 340 =
        // -101, and -101 + 170 * 2 is 239 again.
        st32(companion + k::kScrollX, base - mul(fix(sx0 + half_w, false, 0x060E31EA), ratio0, 0x060E3202));
        base = fix(half_h + kNbg0Y, false, 0x060E3214);
        st32(companion + k::kScrollY, base - mul(fix(sy0 + half_h, false, 0x060E322E), ratio0, 0x060E3246));
        place(1, layer, 0x060E3250);
        const u32 d1 = ld32(kCameraZ) - ld32(obj + k::kZ);
        st32(layer + k::kChildDepth, d1);
        const u32 ratio1 = div(d1, kLayerDepth, 0x060E3282);
        // RBG0 is given a scale factor, the inverse of the step that NBG0 takes: at depth 768 the
        // ratio is 2.0 and the zoom 0.5.
        const u32 zoom1 = div(kLayerDepth, d1, 0x060E328C);
        c.call(p_stv::f_0605972E, at(0x060E3296), zoom1, zoom1);
        project(ld32(obj + k::kX), ld32(obj + k::kY), d1, 0x060E32C0);
        const u32 sx1 = lds16(locals + kScreen), sy1 = lds16(locals + kScreen + 2);
        // Here the offset is used without half the width added and may be negative, hence the
        // signed conversion. With sx1 -10 and ratio 1.0 the X is 79 + 10 = 89.
        st32(layer + k::kScrollX, kRbg0X - mul(fix(sx1, true, 0x060E32D2), ratio1, 0x060E32EA));
        st32(layer + k::kScrollY, kRbg0Y - mul(fix(sy1, true, 0x060E32FC), ratio1, 0x060E3314));
    }
    // A signal byte with bit 7 set marks a part as gone; values from 0 to 127 count as present.
    u32 present(u32 part) const { return i32(lds8(kPartSignalsB + 2 * part)) >= 0 ? 1 : 0; }
    void at_controller(u32 companion) const { copy_longs(companion + k::kChildX, obj + k::kX, 12); }
    void draw() const {
        const u32 p0 = present(0), p2 = present(2);
        const u32 body = p0 + p2;
        if (body != 0) {
            // Parts 0 and 2 belong to the body: both present gives pattern 2, from r11, part 0
            // alone gives 458 and part 2 alone 457. The companion below does the same with parts 1
            // and 3.
            st16(obj + k::kPattern, body == 2 ? ctx.r[11] : p0 ? 458 : 457);
            c.call(p_stv::f_0600E8B8, at(0x060E3364), obj + k::kRecord, kBias);
        }
        const u32 p1 = present(1), p3 = present(3);
        const u32 companion_count = p1 + p3;
        const u32 companion = child(k::kCompanion);
        if (companion_count != 0) {
            st16(companion + k::kChildPattern, companion_count == 2 ? 1 : p1 ? 456 : 455);
            at_controller(companion);
            c.call(p_stv::f_0600E8B8, at(0x060E33D4), companion, kBias);
        }
        const u32 angle = lds16(obj + k::kSidePieceAngle);
        // With all four parts gone and a nonzero side-piece angle a different set is drawn:
        // pattern 459, then pattern 3 from r9, then the two sides with opposite angles. An angle
        // of 0 draws nothing.
        if (body + companion_count != 0 || angle == 0) return;
        at_controller(companion);
        st16(companion + k::kChildPattern, 459);
        c.call(p_stv::f_0600E8B8, at(0x060E3470), companion, kCompanionFinalBias);
        st16(obj + k::kPattern, ctx.r[9]);
        c.call(p_stv::f_0600E8B8, at(0x060E3484), obj + k::kRecord, kBodyFinalBias);
        c.call(p_stv::f_0600EE64, at(0x060E34A0), obj + k::kRecord, child(k::kFirstSide), angle);
        c.call(p_stv::f_0600EE64, at(0x060E34BE), obj + k::kRecord, child(k::kSecondSide), 0u - angle);
    }
};
} // namespace

void f_060E29D8(SH2Context& ctx) {
    enter(ctx, r_060E29D8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, kBase};
    save(ctx, 8);
    ctx.r[15] -= kLocals;
    u32* r = ctx.r;
    r[14] = r[4];
    r[8] = kPartSignalsA;
    // draw reads 3 and 2 back from r9 and r11 after many calls, so those calls have to preserve
    // them, as the SH calling convention requires for r8 to r14.
    r[9] = 3;
    r[10] = 0xFFFFFFFF;
    r[11] = 2;
    r[12] = kPartSignalsB;
    r[13] = 0;
    const Controller k{ctx, c, r[14], r[15]};
    const u32 phase = ld8(k.obj + controller::kPhase);
    Next next = Next::tail_a;
    if (phase < kPhases) {
        r[0] = lds16(kControllerPhaseTable + 2 * phase);
        // An offset with no handler leaves through the jump with the locals and saved registers
        // still on the stack, so the code at the target has to unwind them.
        if (!k.run(r[0], next)) {
            jump_via(ctx, kControllerPhaseBase + r[0]);
            return;
        }
    }
    if (next != Next::epilogue) k.tail(next);
    ctx.r[15] += kLocals;
    restore(ctx, 8);
    rts(ctx);
}
} // namespace p_arcade_5
