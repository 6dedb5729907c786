// The script of the stage's large background layer, run once a frame as its
// linked entry's callback: the arrival and hover, the first mounted object's
// fight, the two parts' points and their waits, the second mounted object,
// and the layer's sinking exit that hands over to an enemy object. Its step
// table lies in the overlay image and is read from there each call.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_l/stg_l.h"
#include "recompiled/saturn/stg_l/stg_l_memory.h"

namespace p_stg_l {

// Plays a long sequence for one linked entry, usually one step per call. The step number sits in
// the entry's hook byte, while the entry's counter and fixed words in memory carry the rest from
// call to call. Steps mostly set a target velocity and its rate of change, then wait for a
// position, a count or a flag word turning negative. On the way they set the stage bytes that wake
// the launchers. Apart from the jump to an unlisted step address, all paths go through one exit
// that also refreshes the entry's depth.
Routine r_060E0288{module, 0x060E0288, f_060E0288, 975};

namespace {
namespace script {
constexpr u32 kHoverStop = 0x060F6D6C;
constexpr u32 kStagePhase = 0x060F6D74;
constexpr u32 kDepthSource = 0x060F6DD4;
constexpr u32 kPaletteLevel = 0x060F6DD8;
constexpr u32 kWander = 0x060F6DDC;
constexpr u32 kApproachSpeed = 0x060F6DE8;
constexpr u32 kScrollStep = 0x060900C8;
constexpr u32 kScrollVector = 0x060ED8CC;
constexpr u32 kStepTable = 0x060E0300;
// Step offsets count from here, 0x52 past the routine's start. Step 0 lies at 0x060E02DA + 90 =
// 0x060E0334, right behind the 26 words of the table.
constexpr u32 kStepBase = 0x060E02DA;
constexpr u32 kSteps = 26;
constexpr u32 kArrivalAcceleration = 0x060EFB58;
constexpr u32 kMoveAcceleration = 0x060EFB4C;
constexpr u32 kLeaveVelocity = 0x060EFAE0;
constexpr u32 kCaption = 0x060372B4;
constexpr u32 kSuccessor = 0x060E64EC;
constexpr u32 kFrameBytes = 8;
constexpr u16 kOffsets[kSteps] = {90,   118,  142,  168,  214,  260,  302,  402,  456,
                                  478,  714,  854,  940,  1090, 1294, 1362, 1408, 1628,
                                  1700, 1814, 1946, 1962, 2238, 2256, 2336, 2344};
} // namespace script
} // namespace

void f_060E0288(SH2Context& ctx) {
    using namespace script;
    using namespace p_mnk::entry;
    const OverlayCode c(ctx, r_060E0288);
    for (int r = 14; r >= 8; r--)
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    // The stack words and registers are filled for step code entered by the jump below, which
    // starts with the frame and all of these in place. The steps written out here use the
    // constants and locals.
    st32(ctx.r[15], kPartStatus1);
    st32(ctx.r[15] + 4, kTargetControl);
    const u32 e = ctx.r[14] = ctx.r[4];
    ctx.r[13] = kApproachSpeed;
    ctx.r[12] = kPaletteLevel;
    ctx.r[11] = 0;
    ctx.r[10] = 0x0605B91E;
    ctx.r[9] = 0x060168AC;
    ctx.r[8] = kGroupCommands;
    const u32 hover_stop = ctx.r[4] = ld32(kHoverStop);
    const u32 mount_a = ctx.r[7] = ld32(kLargeEnemyGo);
    ctx.r[6] = 0xFFFFC000;
    ctx.r[5] = kTargetControl;

    const auto leave = [&] {
        // While flag bit 0 is set, the depth is copied from the entry found in step 0 at every
        // exit. The last step clears the flags first, so it copies nothing.
        if ((ld16(e + kFlags) & 1) != 0) st32(e + kPosZ, ld32(ld32(kDepthSource) + 32));
        ctx.r[15] += kFrameBytes;
        ctx.pr = pop(ctx);
        for (int r = 8; r <= 14; r++)
            ctx.r[r] = pop(ctx);
        rts(ctx);
    };
    // Bit 7 is not part of the number: 0x84 is step 4, next makes it 0x85 and go_to(7) makes it
    // 0x87. Numbers from 26 up do nothing but leave.
    const u32 step = ld8(e + kHook1Flags) & 0x7F;
    if (step >= kSteps) return leave();
    const u32 offset = lds16(kStepTable + 2 * step);
    u32 n = 0;
    // Turns the table word into the step whose code it names: 168 gives n = 3. n selects the code
    // to run now, while the entry's byte decides the next call; the two differ when one step
    // continues into another.
    while (n < kSteps && kOffsets[n] != offset)
        n++;
    if (n == kSteps) return jump_via(ctx, kStepBase + offset);

    // A call of the step's code, k calls into it.
    const auto at = [&](u32 k) { return 0x52 + kOffsets[n] + 6 * k; };
    const auto next = [&] { st8(e + kHook1Flags, lds8(e + kHook1Flags) + 1); };
    const auto go_to = [&](u32 to) { st8(e + kHook1Flags, 0x80 + to); };
    const auto y = [&] { return i32(ld32(e + kPosY)); };
    const auto copy3 = [&](u32 to, u32 from) {
        for (u32 k = 0; k < 12; k += 4)
            st32(to + k, ld32(from + k));
    };
    const auto random = [&](u32 k) { return c.call(p_mnk::f_0605B91E, at(k)); };
    const auto fade = [&](u32 k, u32 level) {
        c.call(f_060E00A6, at(k + 1), c.call(p_mnk::f_0605B2FC, at(k), level));
    };
    // Takes 0x4000 off per call, so 0x000A0000 needs 40 calls to reach 0. Without the clamp, a
    // level that is no multiple of 0x4000 would step over 0 and go on falling.
    const auto fade_down = [&] {
        const u32 level = ld32(kPaletteLevel);
        if (level == 0) return;
        const u32 lower = level + 0xFFFFC000;
        st32(kPaletteLevel, i32(lower) <= 0 ? 0 : lower);
        fade(0, ld32(kPaletteLevel));
    };
    // x lands between 0x07E00000 and 0x081F0000 in steps of 0x10000, y between base - mask and
    // base. Without flat, z keeps its earlier value.
    const auto wander_point = [&](u32 k, u32 base, u32 mask, bool flat) {
        st32(kWander, 0x07E00000 + (random(k) & 0x003F0000));
        st32(kWander + 4, base - (random(k + 1) & mask));
        if (flat) st32(kWander + 8, 0);
    };
    const auto toward = [&](u32 k, u32 point, u32 speed) {
        c.call(p_mnk::f_060168AC, at(k), e + kPosX, point, speed, e + kTargetVelX);
    };
    // True on arrival, with the resting velocity and acceleration set.
    const auto approach = [&](u32 point, u32 descriptor) {
        // Closer than 0x00030000 counts as arrived. Until then the speed grows by 2 per call up to
        // 128, which takes 64 calls from 0; steps 8, 12 and 15 zero it beforehand. Arrival is not
        // remembered: callers ask again each call until their own condition holds too, and an
        // entry that drifts out is steered back.
        if (i32(c.call(p_mnk::f_060167A6, at(0), e + kPosX, point)) >= 0x00030000) {
            if (descriptor != 0) c.call(f_060E0120, at(1), descriptor);
            if (i32(lds16(kApproachSpeed)) < 128) st16(kApproachSpeed, ld16(kApproachSpeed) + 2);
            toward(2, point, lds16(kApproachSpeed));
            return false;
        }
        copy3(e + kTargetVelX, kRestVector);
        copy3(e + kVelStepX, kArrivalAcceleration);
        return true;
    };
    const auto timer = [&] { return lds16(e + kHookCounter); };
    const auto set_timer = [&](u32 v) { st16(e + kHookCounter, v); };
    const auto remove_spawners = [&](u32 k) { c.call(p_mnk::f_06007DD8, at(k), 199, 7, 7); };

    for (;;) {
        switch (n) {
        case 0: {
            const u32 found = c.call(p_mnk::f_060238F0, at(0), 8);
            st32(kDepthSource, found);
            // No later step runs before the entry is found, because leave reads the depth through
            // this pointer.
            if (found != 0) next();
            return leave();
        }
        case 1:
            if (c.call(p_mnk::f_06027208, at(0), 63) == 0) next();
            return leave();
        case 2:
            if (y() < 0x08000000) {
                st32(kPaletteLevel, 0x00200000);
                next();
            }
            return leave();
        case 3: {
            // The level is 16.16 fixed point and falls by about a tenth per call, from 32 to 10.
            // The first 220 calls fade; the 221st drops below 10 and sets exactly 10.
            const u32 level = ld32(kPaletteLevel) - 0x1999;
            st32(kPaletteLevel, level);
            if (i32(level) >= 0x000A0000) {
                fade(0, level);
            } else {
                st32(kPaletteLevel, 0x000A0000);
                c.call(f_060E00A6, at(2), 10);
                next();
            }
            return leave();
        }
        case 4:
            if (y() < 0x05000000) {
                st32(kPartStatus1, 1);
                st32(kTargetControl, 1);
                st32(e + kTargetVelY, 0x00004000);
                st32(e + kVelStepY, 0x00000100);
                next();
            } else if (i32(hover_stop) < 0) {
                go_to(7);
            }
            return leave();
        case 5:
            if (y() > 0x08000000) {
                st32(e + kTargetVelY, 0xFFFFE000);
                st32(e + kVelStepY, 0x00000200);
                next();
            } else if (i32(hover_stop) < 0) {
                go_to(7);
            }
            return leave();
        case 6:
            if (y() < 0x06000000) {
                st32(e + kTargetVelY, 0x00002000);
                st32(e + kVelStepY, 0x00000100);
                go_to(4);
            } else if (i32(hover_stop) < 0) {
                go_to(7);
            }
            return leave();
        case 7:
            // Set again because hover_stop can lead here before step 4 has set them.
            st32(kPartStatus1, 1);
            st32(kTargetControl, 1);
            copy3(e + kTargetVelX, kRestVector);
            copy3(e + kVelStepX, kMoveAcceleration);
            next();
            n = 8;
            continue;
        case 8:
            if (ld32(e + kTargetVelX) == 0) {
                st16(kApproachSpeed, 0);
                next();
            }
            return leave();
        case 9:
            // Waits for the actual x and y velocity to run out as well; the later approaches ask
            // only for a target x velocity of 0.
            if (approach(0x060EFAC8, 0) && ld32(e + kVelX) == 0 && ld32(e + kVelY) == 0) {
                st32(kLargeEnemyGo, 1);
                wander_point(3, 0x06F00000, 0x007F0000, true);
                copy3(e + kVelStepX, kMoveAcceleration);
                set_timer(0);
                next();
            }
            return leave();
        case 10: {
            if (i32(mount_a) < 0) {
                // The entry's byte stays at 10, which is why step 11 moves on with go_to(12) and
                // not with next.
                n = 11;
                continue;
            }
            const u32 t = timer() + 1;
            set_timer(t);
            // The first 1620 calls only count. Then the entry steers for the point drawn in step
            // 9, and a new one is drawn at each multiple of 180, first at 1800.
            if (i32(exts16(t)) <= 1620) return leave();
            copy3(kScrollStep, kScrollVector);
            fade_down();
            if (c.remainder(at(2), timer(), 180) == 0)
                wander_point(3, 0x06E00000, 0x003F0000, false);
            else
                toward(5, kWander, 128);
            return leave();
        }
        case 11:
            if (i32(mount_a) < 0) {
                copy3(e + kTargetVelX, kLeaveVelocity);
                copy3(e + kVelStepX, kMoveAcceleration);
                set_timer(0);
                st32(e + kPlacementList, 0x060F3D30);
                c.call(p_mnk::f_06024456, at(0), e);
                go_to(12);
                copy3(kScrollStep, kScrollVector);
            }
            return leave();
        case 12: {
            fade_down();
            const u32 t = timer();
            set_timer(t + 1);
            // 0x060EFAD8 holds the y of the point that step 13 approaches. t is the count before
            // this call, so the time limit takes effect on the 122nd call.
            if (i32(t) > 120 || y() > i32(ld32(0x060EFAD8))) {
                st8(kGroupCommands + 1, 4);
                c.call(p_mnk::f_06011822, at(2), 83);
                st16(kApproachSpeed, 0);
                next();
            }
            c.call(f_060E0120, at(3), 0x060F5360);
            return leave();
        }
        case 13:
        case 16: {
            // One body serves both parts: step 13 sets bit 1 of kTargetControl and stage byte 0,
            // step 16 does so with kPartStatus1 and stage byte 1. The 1 stored there wakes the
            // launchers with that index.
            const bool first = n == 13;
            if (approach(first ? 0x060EFAD4 : 0x060EFB04, first ? 0x060F5370 : 0x060F5380) &&
                ld32(e + kTargetVelX) == 0) {
                set_timer(0);
                const u32 status = first ? kTargetControl : kPartStatus1;
                st32(status, ld32(status) | 2);
                st8(kGroupCommands + (first ? 2 : 3), 2);
                st8(kTargetGroupState + (first ? 0 : 1), 1);
                remove_spawners(3);
                next();
            }
            return leave();
        }
        case 14: {
            const u32 t = timer();
            set_timer(t + 1);
            // Ends on the part's word turning negative or on the time limit, whichever comes
            // first. The 3 stored below keeps the launchers active but lets them go once off
            // screen.
            if (i32(t) > 1200 || i32(ld32(kTargetControl)) < 0) {
                st32(e + kPlacementList, 0x060F3DB4);
                c.call(p_mnk::f_06024456, at(0), e);
                st8(kGroupCommands + 2, 5);
                st8(kTargetGroupState, 3);
                next();
            } else {
                c.call(f_060E0186, at(1), e, 0x060EFAEC, 0x060EFAD4);
            }
            return leave();
        }
        case 15:
            // Tests against the x of the very point that toward aims at; step 18 does the same
            // with the y, four bytes into its point.
            if (i32(ld32(e + kPosX)) >= i32(ld32(0x060EFAF8))) {
                st16(kApproachSpeed, 0);
                next();
            } else {
                c.call(f_060E0120, at(0), 0x060F5390);
                toward(1, 0x060EFAF8, 128);
            }
            return leave();
        case 17: {
            const u32 t = timer();
            set_timer(t + 1);
            if (i32(t) > 1200 || i32(ld32(kPartStatus1)) < 0) {
                st32(e + kPlacementList, 0x060F3E48);
                st8(kGroupCommands + 3, 5);
                st8(kTargetGroupState + 1, 3);
                c.call(p_mnk::f_06024456, at(0), e);
                c.call(p_mnk::f_06011822, at(1), 85);
                next();
            } else {
                c.call(f_060E0186, at(2), e, 0x060EFB10, 0x060EFB04);
            }
            return leave();
        }
        case 18:
            if (y() > i32(ld32(0x060EFB20))) {
                c.call(f_060E0120, at(0), 0x060F5360);
                toward(1, 0x060EFB1C, 128);
            } else {
                st8(kGroupCommands + 5, 2);
                st8(kGroupCommands + 4, 2);
                c.call(p_mnk::f_06012072, at(2));
                next();
            }
            return leave();
        case 19:
            if (approach(0x060EFB28, 0) && ld32(e + kTargetVelX) == 0) {
                c.call(p_mnk::f_06012086, at(3));
                // A count of -1 makes step 21 draw a point and a speed on its first pass.
                set_timer(u32(-1));
                st32(kBattleState, 1);
                remove_spawners(4);
                next();
            }
            return leave();
        case 20:
            c.call(p_mnk::f_06012004, at(0), 0x806D);
            next();
            n = 21;
            continue;
        case 21: {
            if (i32(ld32(kBattleState)) >= 0) {
                const u32 t = timer();
                set_timer(t - 1);
                // Draws a new point, a speed of 16 to 79 and a count of 60 plus a remainder by 60.
                // A count of 60 gives 61 steering calls, from 60 down to 0, before the next draw.
                if (i32(t) < 0) {
                    wander_point(0, 0x05400000, 0x003F0000, true);
                    st16(kApproachSpeed, (random(2) & 63) + 16);
                    const u32 r = random(3);
                    ctx.r[1] = r;
                    ctx.r[0] = 60;
                    set_timer(c.call(p_mnk::f_060567B8, at(4)) + 60);
                } else {
                    copy3(e + kVelStepX, kRetargetAcceleration);
                    toward(5, kWander, lds16(kApproachSpeed));
                }
                return leave();
            }
            const u32 slot = c.call(p_mnk::f_06007CEC, at(6), kCaption, 7, 7);
            // A result of 0 changes nothing, so the request is repeated on the next call; the
            // sinking starts only once it succeeds.
            if (slot != 0) {
                st16(slot + l_slot::kParam, 2);
                st32(kStagePhase, 0);
                c.call(p_mnk::f_06012072, at(7));
                st16(e + kFlags, ld16(e + kFlags) & 0xFFFB);
                st32(e + kTargetVelX, 0);
                st32(e + kTargetVelY, 0xFFFF8000);
                copy3(e + kVelStepX, kArrivalAcceleration);
                next();
            }
            return leave();
        }
        case 22:
            if (c.call(p_mnk::f_06027208, at(0), 79) == 0) next();
            n = 23;
            continue;
        case 23:
            // Shakes the layer sideways: each call puts a fresh value from -0x38000 to 0x47F00
            // straight into the actual x velocity, while y follows its target downwards.
            st32(e + kVelX, (random(0) & 0x0007FF00) + 0xFFFC8000);
            if (y() < 0x03C00000) {
                c.call(p_mnk::f_06011C92, at(1), 48);
                c.call(p_mnk::f_06012086, at(2));
                copy3(e + kTargetVelX, kRestVector);
                copy3(e + kVelStepX, kArrivalAcceleration);
                next();
            }
            return leave();
        case 24:
            next();
            n = 25;
            continue;
        default:
            // The screen is reset and the entry released only after the successor has been
            // created; a 0 here tries again on the next call.
            if (c.call(p_mnk::f_06007C38, at(0), kSuccessor, 208, 48) != 0) {
                c.call(p_mnk::f_0605EFC4, at(1), 4, kResetScreenConfig);
                st8(e + kHook1Flags, 0);
                st16(e + kFlags, 0);
            }
            return leave();
        }
    }
}

} // namespace p_stg_l
