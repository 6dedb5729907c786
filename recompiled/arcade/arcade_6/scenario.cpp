// The program of background entry 4, run once a frame by the entry's step:
// 26 states that glide the entry in, fade the stage palette, loop it up and
// down until the scenery director releases it, stop it for the middle-phase
// enemy and roam, release the three enemy waves and the two part objects,
// take it to its last course point for the final phase, start the caption,
// let it sink away and hand over to the closing object. Its state table lies
// in the overlay image and is read from there each call.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_arcade_6 {

// Steps one background entry through a state machine whose state byte, frame counter and course
// fields live in the entry itself. Each call looks up the state's code block, runs it, and
// normally ends in a common exit that may copy another entry's depth before restoring the
// registers. Movement is indirect: states write target velocities and step rates, then watch
// position or velocity to decide when to advance. Progress also depends on shared signal words,
// which this program sets to 1 or marks with a bit and which turn negative to tell it to move on.
Routine r_060E0274{module, 0x060E0274, f_060E0274, 1245};

namespace {
namespace le = p_stv::stage_background::entry;
namespace ep = entry_program;
// Positions and weights are 16.16 fixed point, so kNear is 3.0; kWeightStep is -0.25.
constexpr u32 kStates = 26, kFrameBytes = 8, kNear = 0x00030000, kTopSpeed = 128;
constexpr u32 kWeightStep = 0xFFFFC000;
constexpr u32 kRandomRoutine = 0x06058176, kCourseRoutine = 0x060148FC;
// Start of each state's block, in state order. The value identifies the block chosen by the state
// table and also forms the return addresses of the calls made in it.
constexpr u16 kOffsets[kStates] = {90,   118,  142,  168,  214,  260,  302,  402,  456,
                                   478,  714,  854,  940,  1090, 1294, 1362, 1408, 1628,
                                   1700, 1814, 1946, 1962, 2238, 2256, 2336, 2344};
} // namespace

void f_060E0274(SH2Context& ctx) {
    enter(ctx, r_060E0274);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E0274.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    // The frame and registers are filled before the state is looked up because the jump for an
    // unlisted offset leaves with them as they stand.
    st32(ctx.r[15] + 4, kGroupSignal);
    st32(ctx.r[15], kGroupSignal + 4);
    const u32 e = ctx.r[14] = ctx.r[4];
    ctx.r[8] = kGroupModes;
    ctx.r[9] = kCourseRoutine;
    ctx.r[10] = kRandomRoutine;
    ctx.r[11] = 0;
    ctx.r[12] = kBlendWeight;
    ctx.r[13] = kCourseSpeed;
    // Both signals are sampled once per call, so a change made while a state runs is acted on in a
    // later call.
    const u32 release = ctx.r[4] = ld32(kLoopRelease);
    const u32 middle = ctx.r[7] = ld32(kBatterySignal);
    ctx.r[6] = kWeightStep;
    ctx.r[5] = kGroupSignal;

    const auto leave = [&] {
        // While flag bit 0 is set, this entry takes its Z from the entry that state 0 found. The
        // stage director clears the bit in its phase 23, after which Z is independent.
        if ((ld16(e + le::kFlags) & 1) != 0) st32(e + le::kPositionZ, ld32(ld32(kDepthEntry) + le::kPositionZ));
        ctx.r[15] += kFrameBytes;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };
    // Bit 7 is not part of the state number: the director installs the program with 0x80, which is
    // state 0, and go_to keeps the bit set. Numbers from 26 up do nothing but the common exit.
    const u32 state = ld8(e + ep::kState) & 0x7F;
    if (state >= kStates) return leave();
    const u32 offset = lds16(kScenarioCases + 2 * state);
    u32 n = 0;
    while (n < kStates && kOffsets[n] != offset)
        n++;
    if (n == kStates) {
        // An offset that names none of the states: the game's jump goes there.
        branch_poll(ctx, tm);
        return jump_via(ctx, kScenarioCaseBase + offset);
    }

    // A call of the state's code, k calls into it.
    const auto at = [&](u32 k) { return 0x52 + kOffsets[n] + 6 * k; };
    const auto next = [&] { st8(e + ep::kState, lds8(e + ep::kState) + 1); };
    const auto go_to = [&](u32 to) { st8(e + ep::kState, 0x80 + to); };
    const auto y = [&] { return i32(ld32(e + le::kPositionY)); };
    const auto random = [&](u32 k) { return c.random(at(k)); };
    const auto counter = [&] { return lds16(e + ep::kFrames); };
    const auto set_counter = [&](u32 v) { st16(e + ep::kFrames, v); };
    // Takes two call sites, k to convert the fixed-point weight and k + 1 to apply it.
    const auto blend = [&](u32 k, u32 weight) {
        c.call(f_060E00A6, at(k + 1), c.call(p_stv::f_06057B54, at(k), weight));
    };
    // Does nothing once the weight is 0. From 10.0 it needs 40 calls at 0.25 each, and the last
    // one still applies the 0.
    const auto weight_ramp = [&](u32 k) {
        const u32 w = ld32(kBlendWeight);
        if (w == 0) return;
        const u32 lower = w + kWeightStep;
        st32(kBlendWeight, i32(lower) <= 0 ? 0 : lower);
        blend(k, ld32(kBlendWeight));
    };
    // The masks keep whole units only: X falls between 2016 and 2079, and Y between the base and
    // the base less the mask. State 9's base 1776 and mask 127 give 1649 to 1776. Without flat the
    // old Z of the target is kept.
    const auto roam_target = [&](u32 k, u32 base, u32 mask, bool flat) {
        st32(kRoamTarget, 0x07E00000 + (random(k) & 0x003F0000));
        st32(kRoamTarget + 4, base - (random(k + 1) & mask));
        if (flat) st32(kRoamTarget + 8, 0);
    };
    const auto toward = [&](u32 k, u32 point, u32 speed) {
        c.call(p_stv::f_060148FC, at(k), e + le::kPositionX, point, speed, e + le::kTargetVelocityX);
    };
    const auto halt = [&](u32 rates) {
        copy_longs(e + le::kTargetVelocityX, kFragmentVelocity, 12);
        copy_longs(e + le::kVelocityStepX, rates, 12);
    };
    // True on arrival, halted with rates B.
    const auto approach = [&](u32 point, u32 record) {
        if (i32(c.call(p_stv::f_060147F6, at(0), e + le::kPositionX, point)) >= i32(kNear)) {
            if (record != 0) c.call(f_060E010C, at(1), record);
            if (i32(lds16(kCourseSpeed)) < i32(kTopSpeed)) st16(kCourseSpeed, ld16(kCourseSpeed) + 2);
            toward(2, point, lds16(kCourseSpeed));
            return false;
        }
        halt(kRatesB);
        return true;
    };
    const auto remove_events = [&](u32 k) { c.call(p_stv::f_06005E78, at(k), 199, 7, 7); };
    const auto parts_active = [&] {
        st32(kGroupSignal + 4, 1);
        st32(kGroupSignal, 1);
    };
    // Touches the Y components alone, leaving X and Z on their present course.
    const auto vertical = [&](u32 velocity, u32 rate) {
        st32(e + le::kTargetVelocityX + 4, velocity);
        st32(e + le::kVelocityStepX + 4, rate);
    };

    // A state that continues instead of leaving runs the next block in the same call, with n
    // changed so that the return addresses match that block.
    for (;;) {
        switch (n) {
        case 0: {
            // The lookup is repeated each frame until it finds an entry, since the common exit
            // reads through this pointer.
            const u32 found = c.call(p_stv::f_06020940, at(0), 8);
            st32(kDepthEntry, found);
            if (found != 0) next();
            return leave();
        }
        case 1:
            if (c.call(p_stv::f_0602405C, at(0), 63) == 0) next();
            return leave();
        case 2:
            if (y() < 0x08000000) {
                st32(kBlendWeight, 0x00200000);
                next();
            }
            return leave();
        case 3: {
            // The weight falls from 32.0 by about 0.1 a frame. After 220 steps it is still just
            // above 10.0; the 221st would pass below, so it is pinned to exactly 10.0.
            const u32 w = ld32(kBlendWeight) - 0x1999;
            st32(kBlendWeight, w);
            if (i32(w) >= 0x000A0000) {
                blend(0, w);
            } else {
                st32(kBlendWeight, 0x000A0000);
                c.call(f_060E00A6, at(2), 10);
                next();
            }
            return leave();
        }
        case 4:
            // States 4 to 6 turn the vertical motion at 1280, 2048 and 1536. Release is tested
            // only when the position test fails; it can wait a frame because the director leaves
            // the word at -1.
            if (y() < 0x05000000) {
                parts_active();
                vertical(0x00004000, 0x00000100);
                next();
            } else if (i32(release) < 0) {
                go_to(7);
            }
            return leave();
        case 5:
            if (y() > 0x08000000) {
                vertical(0xFFFFE000, 0x00000200);
                next();
            } else if (i32(release) < 0) {
                go_to(7);
            }
            return leave();
        case 6:
            if (y() < 0x06000000) {
                vertical(0x00002000, 0x00000100);
                go_to(4);
            } else if (i32(release) < 0) {
                go_to(7);
            }
            return leave();
        case 7:
            parts_active();
            halt(kRatesA);
            next();
            n = 8;
            continue;
        case 8:
            // The course speed is cleared here so that state 9's approach begins from rest.
            if (ld32(e + le::kTargetVelocityX) == 0) {
                st16(kCourseSpeed, 0);
                next();
            }
            return leave();
        case 9:
            // Nearness is not enough: both actual velocities must have died away before the signal
            // is raised. The director's phase 23 waits for that signal to become nonzero.
            if (approach(kCourseP0, 0) && ld32(e + le::kVelocityX) == 0 && ld32(e + le::kVelocityY) == 0) {
                st32(kBatterySignal, 1);
                roam_target(3, 0x06F00000, 0x007F0000, true);
                copy_longs(e + le::kVelocityStepX, kRatesA, 12);
                set_counter(0);
                next();
            }
            return leave();
        case 10: {
            if (i32(middle) < 0) {
                n = 11;
                continue;
            }
            set_counter(counter() + 1);
            // The first 1620 frames only count. After that the blend weight fades out while the
            // entry roams.
            if (i32(counter()) <= 1620) return leave();
            copy_longs(p_stv::kScrollStepXYZ, kScenarioScrollStep, 12);
            weight_ramp(0);
            // The routine takes the counter in r1 and 180 in r0. A zero result picks a new target;
            // any other steers toward the current one, so a frame does one or the other.
            ctx.r[1] = counter();
            ctx.r[0] = 180;
            branch_poll(ctx, tm);
            call(ctx, p_stv::f_060531F4, c.ret(at(2)));
            if (ctx.r[0] == 0)
                roam_target(3, 0x06E00000, 0x003F0000, false);
            else
                toward(5, kRoamTarget, 128);
            return leave();
        }
        case 11:
            if (i32(middle) < 0) {
                copy_longs(e + le::kTargetVelocityX, kWaveVelocity, 12);
                copy_longs(e + le::kVelocityStepX, kRatesA, 12);
                set_counter(0);
                st32(e + scenario_entry::kPlacementList, kWaveList1);
                c.call(p_stv::f_0602149A, at(0), e);
                // The state is set outright because this block can be entered from state 10 with
                // 10 still stored, where adding one would give 11 and repeat the wave.
                go_to(12);
                copy_longs(p_stv::kScrollStepXYZ, kScenarioScrollStep, 12);
            }
            return leave();
        case 12: {
            weight_ramp(0);
            // The value before the increment is tested, so the time limit falls on the 122nd
            // frame; climbing past the course point can end the state sooner.
            const u32 t = counter();
            set_counter(t + 1);
            if (i32(t) > 120 || y() > i32(ld32(kCourseP1 + 4))) {
                st8(kGroupModes + 1, 4);
                c.call(p_stv::f_06011266, at(2), 83);
                st16(kCourseSpeed, 0);
                next();
            }
            c.call(f_060E010C, at(3), kEventRecords);
            return leave();
        }
        case 13:
        case 16: {
            // One block serves both stops: state 13 uses the first signal, mode and command slots
            // with event record 1, state 16 the second slots with record 2.
            const bool first = n == 13;
            if (approach(first ? kCourseP1 : kCourseP4, kEventRecords + kEventRecordBytes * (first ? 1 : 2)) &&
                ld32(e + le::kTargetVelocityX) == 0) {
                set_counter(0);
                const u32 flag = kGroupSignal + (first ? 0 : 4);
                st32(flag, ld32(flag) | 2);
                st8(kGroupModes + (first ? 2 : 3), 2);
                st8(kGroupCommand + (first ? 0 : 1), 1);
                remove_events(3);
                next();
            }
            return leave();
        }
        case 14: {
            const u32 t = counter();
            set_counter(t + 1);
            // The wait ends when the signal turns negative or, failing that, on the 1202nd frame,
            // so a signal that never comes cannot hold the stage.
            if (i32(t) > 1200 || i32(ld32(kGroupSignal)) < 0) {
                st32(e + scenario_entry::kPlacementList, kWaveList2);
                c.call(p_stv::f_0602149A, at(0), e);
                st8(kGroupModes + 2, 5);
                st8(kGroupCommand, 3);
                next();
            } else {
                ctx.r[4] = e;
                ctx.r[5] = kCourseRef1;
                ctx.r[6] = kCourseP1;
                branch_poll(ctx, tm);
                call(ctx, f_060E0172, c.ret(at(1)));
            }
            return leave();
        }
        case 15:
            if (i32(ld32(e + le::kPositionX)) >= i32(ld32(kCourseP3))) {
                // Travel here ran at a fixed 128; zeroing the stored speed makes state 16
                // accelerate afresh.
                st16(kCourseSpeed, 0);
                next();
            } else {
                c.call(f_060E010C, at(0), kEventRecords + kEventRecordBytes * 3);
                toward(1, kCourseP3, 128);
            }
            return leave();
        case 17: {
            const u32 t = counter();
            set_counter(t + 1);
            if (i32(t) > 1200 || i32(ld32(kGroupSignal + 4)) < 0) {
                st32(e + scenario_entry::kPlacementList, kWaveList3);
                st8(kGroupModes + 3, 5);
                st8(kGroupCommand + 1, 3);
                c.call(p_stv::f_0602149A, at(0), e);
                c.call(p_stv::f_06011266, at(1), 85);
                next();
            } else {
                ctx.r[4] = e;
                ctx.r[5] = kCourseRef2;
                ctx.r[6] = kCourseP4;
                branch_poll(ctx, tm);
                call(ctx, f_060E0172, c.ret(at(2)));
            }
            return leave();
        }
        case 18:
            if (y() > i32(ld32(kCourseP5 + 4))) {
                c.call(f_060E010C, at(0), kEventRecords);
                toward(1, kCourseP5, 128);
            } else {
                st8(kGroupModes + 5, 2);
                st8(kGroupModes + 4, 2);
                c.call(p_stv::f_06011ACA, at(2));
                next();
            }
            return leave();
        case 19:
            if (approach(kCourseP6, 0) && ld32(e + le::kTargetVelocityX) == 0) {
                c.call(p_stv::f_06011ADE, at(3));
                // A counter of -1 makes state 21 choose its first target at once. The fight level
                // written next is what the director's phase 27 waits for.
                set_counter(u32(-1));
                st32(kFightLevel, 1);
                remove_events(4);
                next();
            }
            return leave();
        case 20:
            c.call(p_stv::f_06011A48, at(0), 0x806D);
            next();
            n = 21;
            continue;
        case 21: {
            if (i32(ld32(kFightLevel)) >= 0) {
                const u32 t = counter();
                set_counter(t - 1);
                // A new target comes with a speed of 16 to 79 and a count of 60 to 119. A count of
                // 60 steers for 61 frames, 60 down to 0, before the next choice. The order of the
                // random draws matters because they share one sequence.
                if (i32(t) < 0) {
                    roam_target(0, 0x05400000, 0x003F0000, true);
                    st16(kCourseSpeed, (random(2) & 63) + 16);
                    const u32 r = random(3);
                    set_counter(c.unsigned_remainder(r, 60, at(4)) + 60);
                } else {
                    copy_longs(e + le::kVelocityStepX, kRetargetRates, 12);
                    toward(5, kRoamTarget, lds16(kCourseSpeed));
                }
                return leave();
            }
            const u32 slot = c.call(p_stv::f_06005D8C, at(6), kCaptionHandler, 7, 7);
            // Without a free slot nothing changes and the request is repeated next frame. Once it
            // succeeds, the target velocity becomes -0.5 in Y, which starts the descent.
            if (slot != 0) {
                st16(slot + scenario_entry::kParameter, 2);
                st32(kSceneMode, 0);
                c.call(p_stv::f_06011ACA, at(7));
                st16(e + le::kFlags, ld16(e + le::kFlags) & 0xFFFB);
                st32(e + le::kTargetVelocityX, 0);
                st32(e + le::kTargetVelocityX + 4, 0xFFFF8000);
                copy_longs(e + le::kVelocityStepX, kRatesB, 12);
                next();
            }
            return leave();
        }
        case 22:
            // Block 23 runs whether or not the test passes, so the shaking starts while the stored
            // state may still be 22.
            if (c.call(p_stv::f_0602405C, at(0), 79) == 0) next();
            n = 23;
            continue;
        case 23:
            // Writes the velocity itself, not its target, giving a new sideways value from -3.5 to
            // just under 4.5 on each frame until Y drops below 960.
            st32(e + le::kVelocityX, (random(0) & 0x0007FF00) + 0xFFFC8000);
            if (y() < 0x03C00000) {
                c.call(p_stv::f_060116D6, at(1), 48);
                c.call(p_stv::f_06011ADE, at(2));
                halt(kRatesB);
                next();
            }
            return leave();
        case 24:
            next();
            n = 25;
            continue;
        default:
            // The entry is closed only after the closing object exists; a zero result leaves state
            // 25 in place to try again.
            if (c.call(p_stv::f_06005CD8, at(0), kClosingHandler, 208, 48) != 0) {
                c.call(p_stv::f_0605B820, at(1), 4, p_stv::kClosingScreenConfig);
                st8(e + ep::kState, 0);
                st16(e + le::kFlags, 0);
            }
            return leave();
        }
    }
}

} // namespace p_arcade_6
