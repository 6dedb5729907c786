// One family of flying enemies, thirteen variants in one routine: the low
// byte of the spawn word picks the variant, and the variant word keeps its
// later stages. Every variant block ends in the common frame tail (limits,
// depth, move, leaving, flicker part, shot groups, shadow, drawing).
#include <cstdlib>

#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Runs one flying enemy for a frame, from set-up through movement, shots and drawing to its
// destruction. The object's phase picks set_up or frame; set_up raises the phase only when it
// succeeds. After the hit test, dispatch branches on the variant and stage in the object's word,
// and each branch adjusts velocity or stage bits before it enters the shared tail, so a stage
// change takes effect in the next frame's dispatch. The tail reads the upper bits of the same word
// for depth, firing and leaving, and shots clears the fire bit once a group has gone out.
Routine r_060398D0{module, 0x060398D0, f_060398D0, 900};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;

constexpr u32 kKind = 0xED, kOwnSize = 30;
constexpr u32 kStage5Colour = 0x0700, kColour = 0x02C0;
constexpr u32 kFrameBytes = 124, kListsAt = 4;
// As a 16-bit step 0xFF00 is -0x100, the reverse of kForward.
constexpr u32 kForward = 0x0100, kBackward = 0xFF00, kFrames = 32;
constexpr u32 kNudge = 0x1999, kSway = 0x0CCC, kAnimationDivisor = 640;
// These flags lie above the variant in bits 0-7 and the stage in bits 8-10, so they can be set and
// cleared without disturbing dispatch.
constexpr u32 kFire = 0x0800, kDepthModes = 0x3000, kArmed = 0x4000, kLeaving = 0x8000;
constexpr u32 kScoreValue = 1000;
constexpr u32 kSpawnInverted = 0x0100, kSpawnShadow = 0x0200, kSpawnAimed = 0x0400, kSpawnFire = 0x0800;

struct Flyer : Caller {
    u32 obj, frame_area;

    // Gives the return address handed to each call, as an offset from the routine's own address.
    u32 at(u32 offset) const { return r_060398D0.address + offset; }
    u32 spawn() const { return ld16(obj + slot::kSpawnFlags); }
    u32 word() const { return ld16(obj + slot::kPatternNumber); }
    void set_word(u32 w) { st16(obj + slot::kPatternNumber, w); }
    i32 x() const { return i32(ld32(obj + slot::kX)); }
    i32 y() const { return i32(ld32(obj + slot::kY)); }
    u32 vx() const { return ld32(obj + slot::kVelocityX); }
    u32 vy() const { return ld32(obj + slot::kVelocityY); }
    void set_vx(u32 v) { st32(obj + slot::kVelocityX, v); }
    void set_vy(u32 v) { st32(obj + slot::kVelocityY, v); }
    u32 progress() const { return ld32(kGameProgress); }
    void count(u32 counter) { st32(counter, ld32(counter) + 1); }
    u32 limited(u32 v, u32 limit, u32 ret) { return call2(f_06027B34, v, limit, ret); }
    u32 divided(u32 v, u32 divisor, u32 ret) {
        ctx.r[1] = v;
        ctx.r[0] = divisor;
        return call_fn(ctx, tm, f_06053098, ret);
    }
    u32 side_step() const { return x() >= 0 ? kForward : kBackward; }
    void velocity_from_heading(u32 ret) {
        const i32 speed = i32(lds16(obj + missile::kSpeed));
        ctx.r[4] = obj + slot::kVelocityX;
        ctx.r[5] = ld16(obj + slot::kDirection);
        // Only the size of the speed counts; a negative speed doesn't reverse the heading.
        ctx.r[6] = u32(speed < 0 ? -speed : speed);
        call_fn(ctx, tm, f_060423E0, ret);
    }

    // Set-up.
    void place(SH2Fn routine, u32 x_word, u32 x_range, const u32* z_range, u32 ret) {
        // The block takes whole units, the upper halves of the 16.16 positions. The y range is
        // always 0, so callers vary only x and z.
        st16(kPlacementBlock + placement::kX, x_word);
        st16(kPlacementBlock + placement::kY, ld32(obj + slot::kY) >> 16);
        st16(kPlacementBlock + placement::kZ, ld32(obj + slot::kZ) >> 16);
        st32(kPlacementBlock + placement::kXRange, x_range);
        st32(kPlacementBlock + placement::kYRange, 0);
        // The block is shared memory: with no z range given, the value already in it stays and is
        // passed on.
        if (z_range != nullptr) st32(kPlacementBlock + placement::kZRange, *z_range);
        // The routine takes the block by value on the stack, so r15 must be raised by the same
        // amount after the call.
        ctx.r[15] -= placement::kBytes;
        for (u32 i = 0; i < placement::kBytes; i += 4)
            st32(ctx.r[15] + i, ld32(kPlacementBlock + i));
        ctx.r[4] = obj + slot::kX;
        call_fn(ctx, tm, routine, ret);
        ctx.r[15] += placement::kBytes;
    }
    u32 x_word() const { return ld32(obj + slot::kX) >> 16; }

    void set_up() {
        st8(obj + slot::kKind, kKind);
        st16(obj + slot::kDrawMode, 0x80);
        st16(obj + slot::kPattern, 1);
        st8(obj + slot::kSize, kOwnSize);
        st32(obj + slot::kPatternTable, (spawn() & kSpawnInverted) != 0 ? kFlyerPatternsInverted : kFlyerPatterns);
        if ((spawn() & kSpawnShadow) != 0) {
            // An enemy with a shadow needs a second part. If the call returns 0, the kind is
            // cleared and set-up stops before anything is counted.
            if (call2(f_0601562A, obj, 1, at(0x5E)) == 0) {
                st8(obj + slot::kKind, 0);
                return;
            }
            call2(f_0604083C, obj, 0, at(0x6A));
        }
        const u32 colour = ld32(kCurrentStage) == 5 ? kStage5Colour : kColour;
        st16(obj + twin::kNormalColour, colour);
        st16(obj + slot::kColour, colour);
        st8(obj + slot::kHit, 0x45);
        st8(obj + slot::kCredit, 0x20);
        st16(obj + twin::kHitShape, 1);
        st8(obj + twin::kFlash, 0);
        st8(obj + twin::kMultiplier, 0);
        call2(f_060407FA, obj, 0, at(0xA2));
        call2(f_0600BEF8, obj + slot::kRecord, 0, at(0xAA));
        call2(f_06030BDC, obj, kFlyerDescriptor, at(0xB6));
        st16(obj + 122, 0);
        // Must come before placement_step, which switches on this word.
        set_word(spawn() & 0xFF);
        placement_step();
        st16(obj + flyer::kShotHold, 0);
        // The shot base changes every 32 steps of progress and the hit points every 16. Progress
        // 69 reads byte 2 here and halfword 4, at byte offset 8, below.
        st8(obj + flyer::kShotBase, ld8(kFlyerShotBases + (progress() >> 5)));
        st8(obj + flyer::kShotCountdown, random(at(0x1E4)) & 31);
        st16(obj + twin::kHitPoints, ld16(kFlyerHitPoints + 2 * (progress() >> 4)));
        st8(obj + twin::kStrength, 1);
        st8(obj + slot::kPhase, ld8(obj + slot::kPhase) + 1);
    }

    void placement_step() {
        switch (word()) {
        case 7: {
            u32 xw = x_word();
            // Half the draws mirror the starting side.
            if ((random(at(0xD0)) & 15) >= 8) xw = 0u - xw;
            place(f_0604A9E4, xw, 0x00200000, nullptr, at(0xF4));
            u32 dx;
            // The aim point lies at x 352.0 on the opposite side: from x = -100.0, dx is 452.0.
            if (x() < 0) {
                dx = 0x01600000 - u32(x());
            } else {
                dx = 0xFEA00000 - u32(x());
                // The low byte goes from 7 to 8 to record a leftward flight for crossing. The
                // variant word is already set and stays 7, so dispatch still finds the crossing
                // branch.
                st16(obj + slot::kSpawnFlags, spawn() + 1);
            }
            // The aim height is -56.0 plus 0 to 7 whole units.
            const u32 dy = (random(at(0x11A)) & 0x00070000) + 0xFFC80000 - u32(y());
            const u32 d = call2(f_06031E14, dx, dy, at(0x12A));
            st16(obj + slot::kDirection, d << 8);
            count(kEnemiesAppeared);
            break;
        }
        case 10:
        case 19: {
            const u32 z_range = 0x00180000;
            place(f_0604AB08, x_word(), 0x00B40000, &z_range, at(0x150));
            // Counted only with a shadow; destroy applies the same rule, so the two totals stay
            // comparable.
            if ((spawn() & kSpawnShadow) != 0) count(kEnemiesAppeared);
            st16(obj + flyer::kDrift, (random(at(0x16A)) & 31) < 16 ? 1 : 0);
            break;
        }
        case 18: {
            const u32 z_range = 0x00560000;
            place(f_0604A9E4, x_word(), 0x00100000, &z_range, at(0x184));
            // In 22 of 32 draws the enemy starts at depth 0 with speed 0x300 to 0x37F; otherwise
            // it keeps its placed depth and gets 0x100 to 0x2FF.
            if ((random(at(0x18E)) & 31) < 22) {
                st32(obj + slot::kZ, 0);
                st16(obj + missile::kSpeed, (random(at(0x1A0)) & 127) + 0x0300);
            } else {
                st16(obj + missile::kSpeed, (random(at(0x1AE)) & 511) + 0x0100);
            }
            break;
        }
        case 20: {
            const u32 z_range = 0x00400000;
            place(f_0604A9E4, x_word(), 0x00100000, &z_range, at(0x1C4));
            st16(obj + missile::kSpeed, (random(at(0x1CE)) & 0x03FF) + 0x0180);
            break;
        }
        default: count(kEnemiesAppeared); break;
        }
    }

    // Living frame.
    void frame() {
        if (call2(f_06024826, obj, kFlyerHits, at(0x1FC)) == 0xFFFFFFFF) {
            destroy();
            return;
        }
        call2(f_06030D30, obj, 0, at(0x20C));
        dispatch();
    }

    void destroy() {
        call2(f_06042974, obj + slot::kRecord, 2, at(0x21A));
        call2(f_06026F26, obj, kScoreValue, at(0x226));
        st16(obj + flyer::kGiven, 0x0180);
        st16(obj + missile::kSpeed, 0xFE00);
        st16(obj + slot::kDirection, 0);
        const u32 v = spawn() & 0xFF;
        // Mirrors placement_step: variants 18 and 20, and 10 and 19 without a shadow, were not
        // counted on appearing.
        const bool uncounted = v == 18 || v == 20 || ((v == 10 || v == 19) && (spawn() & kSpawnShadow) == 0);
        if (!uncounted) count(kEnemiesDestroyed);
        call2(f_06015792, obj, 0, at(0x25E));
        // This handler stands when the call below returns -1; otherwise one of eight is drawn from
        // the table.
        u32 handler = 0x0602926C;
        if (call2(f_0601E420, obj, 0, at(0x266)) != 0xFFFFFFFF)
            handler = ld32(kFlyerFollowUps + 4 * (random(at(0x272)) & 7));
        call2(f_06005F68, handler, obj, at(0x282));
    }

    void dispatch() {
        // The mask keeps variant and stage. 263 is 0x107, variant 7 in stage 1; 266 is 0x10A,
        // variant 10 in stage 1; 275 and 531 are variant 19 in stages 1 and 2.
        switch (word() & 0x7FF) {
        case 4:
        case 5:
            // 0x0900 sets the fire bit and stage 1. From then on 4 and 5 dispatch as 260 and 261,
            // which fall to the default, so the request is made once.
            if ((spawn() & kSpawnFire) != 0) set_word(word() | 0x0900);
            tail_start();
            break;
        case 7: crossing(); break;
        case 8:
        case 9:
            // Fires on a 1 in 64 draw per frame, or at once when y is above 0. Stage 1 then leads
            // to the default branch, so this is not tested again.
            if ((word() & kFire) == 0 && ((random(at(0x2D2)) & 63) == 0 || y() > 0)) set_word(word() | 0x0900);
            tail_start();
            break;
        case 10:
            // One frame in four gives a nudge of about 0.1, in the direction drawn at placement;
            // the limit of 1.0 stops the nudges from adding up.
            if ((random(at(0x2EA)) & 31) < 8)
                set_vx(ld16(obj + flyer::kDrift) != 0 ? vx() - kNudge : vx() + kNudge);
            set_vx(limited(vx(), 0x10000, at(0x308)));
            tail_animate(side_step());
            break;
        case 15:
            // The pull is towards x = 0, so the enemy swings about the centre. Depth follows the
            // velocity: 0x10000 / 0x2666 gives 6, and the shift by 17 makes that 12.0.
            set_vx(x() < 0 ? vx() + kNudge : vx() - kNudge);
            st32(obj + slot::kZ, divided(vx(), 0x2666, at(0x32A)) << 17);
            tail_start();
            break;
        case 18:
            // Past y = -112.0 the armed bit goes, which ends countdown shots. Enemies placed at
            // depth 0 get no extra y velocity.
            if (y() > i32(0xFF900000)) {
                if (ld32(obj + slot::kZ) != 0) set_vy(vy() + kNudge);
                set_word(word() & ~kArmed);
            }
            tail_animate(side_step());
            break;
        case 19: dormant(); break;
        case 20: tail_animate(side_step()); break;
        case 263:
            set_vx(0);
            set_vy(vy() + kNudge);
            tail_animate(side_step());
            break;
        case 266: turning(); break;
        case 275: sway_out(); break;
        case 531: sway_back(); break;
        default: tail_start(); break;
        }
    }

    void crossing() {
        velocity_from_heading(at(0x2A0));
        const i32 sx = i32(lds16(obj + slot::kScreenX));
        // The exit needs y above -144.0 as well as a screen x beyond 160 on the far side. 0x8100
        // then sets the leaving bit and stage 1, which dispatch sees as 263.
        const bool low = y() > i32(0xFF700000);
        u32 step;
        if ((spawn() & 0xFF) == 7) {
            if (sx > 160 && low) set_word(word() | 0x8100);
            step = kForward;
        } else {
            if (sx < -160 && low) set_word(word() | 0x8100);
            step = kBackward;
        }
        tail_animate(step);
    }

    void wake() {
        st16(obj + flyer::kWait, 1);
        // 0x5100 combines the armed bit, depth mode 0x1000 and stage 1, so the next dispatch goes
        // to sway_out.
        set_word(word() | 0x5100);
    }
    void dormant() {
        // Below 0 it wakes for certain; from 0 up to 75.0 the chance is 2 in 32 per frame. The
        // early case replaces the drift word, leaving only a random bit 4, so bit 0 is clear.
        if (y() < 0) {
            wake();
        } else if (y() < 0x004B0000 && (random(at(0x35C)) & 31) < 2) {
            wake();
            st16(obj + flyer::kDrift, random(at(0x36E)) & 16);
        }
        tail_animate(side_step());
    }
    void nudge_vy() {
        // Bit 4 of the drift word is the vertical direction: set means the y velocity falls.
        set_vy((ld16(obj + flyer::kDrift) & 0x10) != 0 ? vy() - kSway : vy() + kSway);
    }
    void sway_out() {
        // Pushes away from the centre until the x velocity passes 2.5, then moves to stage 2. From
        // rest that takes 51 pushes of 0x0CCC. The 64-bit absolute value avoids overflow at the
        // lowest 32-bit number.
        set_vx(x() < 0 ? vx() - kSway : vx() + kSway);
        const i32 v = i32(vx());
        if ((v < 0 ? -i64(v) : i64(v)) > 0x28000) {
            set_word(word() + 0x100);
            st16(obj + flyer::kDrift, ld16(obj + flyer::kDrift) ^ 0x10);
        }
        // Bit 0 permits vertical nudges, 6 draws in 16. While it is clear, the first frame with
        // zero y velocity sets it, and nudging starts on the next.
        if ((ld16(obj + flyer::kDrift) & 1) != 0) {
            if ((random(at(0x3B0)) & 15) < 6) nudge_vy();
        } else if (vy() == 0) {
            st16(obj + flyer::kDrift, ld16(obj + flyer::kDrift) | 1);
        }
        tail_at_step(divided(vx(), kAnimationDivisor, at(0x3DA)));
    }
    void sway_back() {
        ctx.r[4] = obj + slot::kVelocityX;
        ctx.r[5] = 0;
        ctx.r[6] = kSway;
        // Brings the x velocity back towards 0 by 0x0CCC. The nonzero result returns to stage 1,
        // so the two sways alternate; the vertical direction flips here on half the draws.
        if (call_fn(ctx, tm, f_060415EC, at(0x3F2)) != 0) {
            set_word(word() - 0x100);
            if ((random(at(0x400)) & 15) < 8) st16(obj + flyer::kDrift, ld16(obj + flyer::kDrift) ^ 0x10);
        }
        if ((random(at(0x414)) & 15) < 6) nudge_vy();
        tail_at_step(divided(vx(), kAnimationDivisor, at(0x434)));
    }
    void turning() {
        ctx.r[4] = lds16(obj + slot::kDirection);
        ctx.r[5] = x() >= 0 ? 0x4800 : 0xFFFFB800;
        // The direction turns towards 0x4800 or its negative according to the side of the centre,
        // with 0x100 as the step.
        ctx.r[6] = 0x100;
        st16(obj + slot::kDirection, call_fn(ctx, tm, f_0602E8B2, at(0x44C)));
        // Speed rises by 32 every fourth stage frame. The test comes before the addition, so it
        // can end slightly above 0x800 but no higher than 0x81F.
        if ((ld32(kStageFrameCounter) & 3) == 0 && i32(lds16(obj + missile::kSpeed)) < 0x800)
            st16(obj + missile::kSpeed, ld16(obj + missile::kSpeed) + 32);
        velocity_from_heading(at(0x47A));
        tail_start();
    }

    // The common frame tail and its two later entries.
    void animate(u32 step) {
        // The running position at offset 122 is cleared in set_up; the added 1 makes the pattern
        // numbers start at 1.
        ctx.r[4] = obj + 122;
        ctx.r[5] = step;
        ctx.r[6] = kFrames;
        st16(obj + slot::kPattern, call_fn(ctx, tm, f_0602E5AE, at(0x4A4)) + 1);
    }
    void tail_start() {
        // Animation here follows the x velocity: at 1.0 the step is 65536 / 640 = 102, and a
        // negative velocity runs it backwards.
        set_vx(limited(vx(), 0x60000, at(0x48E)));
        tail_at_step(divided(vx(), kAnimationDivisor, at(0x49A)));
    }
    void tail_at_step(u32 d) {
        animate(d);
        tail_after();
    }
    void tail_animate(u32 step) {
        animate(step);
        tail_after();
    }
    void tail_after() {
        depth();
        set_vy(limited(vy(), 0x40000, at(0x4FC)));
        call2(f_06014412, obj, 0, at(0x504));
        // Only a leaving enemy is tested. On -1 it gives up its kind and returns, so it neither
        // fires nor is drawn in that frame.
        if ((word() & kLeaving) != 0 && call2(f_0604AF08, obj, 0, at(0x514)) == 0xFFFFFFFF) {
            call2(f_06015792, obj, 0, at(0x51E));
            st8(obj + slot::kKind, 0);
            return;
        }
        if (ld32(kCurrentStage) != 7) {
            const bool inverted = (spawn() & kSpawnInverted) != 0;
            ctx.r[4] = obj + slot::kRecord;
            ctx.r[5] = 0;
            // The vertical offset and the last argument change with the inverted flag, to suit the
            // other pattern table.
            ctx.r[6] = inverted ? 32 : u32(-32);
            ctx.r[7] = 0x100;
            late::polled5(ctx, tm, f_06041DBC, inverted ? 0xFFFF8000 : 0, at(0x54A));
        }
        shots();
        if ((spawn() & kSpawnShadow) != 0) {
            const u32 shadow = ld32(obj + slot::kRun);
            ctx.r[4] = obj;
            ctx.r[5] = shadow;
            ctx.r[6] = 2;
            ctx.r[7] = 3;
            // The fifth argument goes on the stack, and the addition to r15 after the call removes
            // it again.
            push(ctx, ld32(kCurrentStage) == 5 ? 2 : 1);
            polled_call(ctx, tm, f_060409A0, at(0x5EA));
            ctx.r[15] += 4;
            // The shadow is drawn only while the enemy's z is greater than the course depth and
            // the shadow flag is set; the enemy itself is drawn after it.
            if (i32(ld32(obj + slot::kZ)) > i32(ld32(ld32(kLinkedEntryPointer) + kCourseDepth)) && ld8(kShadowFlag) != 0)
                call2(f_0600E352, shadow, 0, at(0x60A));
        }
        call2(f_0600E352, obj + slot::kRecord, 0, at(0x614));
        if ((word() & 0xFF) != 20) call2(f_0602770A, obj + slot::kRecord, 0, at(0x624));
    }
    void depth() {
        const u32 mode = word() & kDepthModes;
        if (mode == 0) return;
        u32 target = 0, by = 0x10000;
        if (mode == 0x1000) {
            // Mode 0x1000 closes in on depth 0 by 1/32 of the distance, at least 1.0: from 128.0
            // the step is 4.0, and from 32.0 inwards it is 1.0. The other modes use a fixed 1.0
            // towards a target taken from kBank.
            const i32 shifted = i32(ld32(obj + slot::kZ)) >> 5;
            by = u32(shifted < 0 ? -shifted : shifted);
            if (i32(by) < 0x10000) by = 0x10000;
        } else {
            ctx.r[4] = lds16(obj + slot::kBank);
            target = call_fn(ctx, tm, f_06057B4C, at(0x4D8));
        }
        ctx.r[4] = obj + slot::kZ;
        ctx.r[5] = target;
        ctx.r[6] = by;
        call_fn(ctx, tm, f_060415EC, at(0x4EA));
    }
    void shots() {
        bool check = false;
        // The fire bit bypasses both countdown and hold. An armed enemy counts down first, then
        // waits at 0 until the hold word is 0.
        if ((word() & kFire) != 0) {
            check = true;
        } else if ((word() & kArmed) != 0) {
            const u32 left = ld8(obj + flyer::kShotCountdown);
            if (left != 0) st8(obj + flyer::kShotCountdown, left - 1);
            else check = ld16(obj + flyer::kShotHold) == 0;
        }
        if (!check) return;
        ctx.r[4] = lds16(kFlyerShotDistances + 2 * (progress() >> 5));
        const u32 t = call_fn(ctx, tm, f_06057B4C, at(0x584));
        ctx.r[4] = obj + slot::kRecord;
        ctx.r[5] = t;
        ctx.r[6] = 0;
        // A refusal here or by the depth test changes nothing, so the fire bit or the expired
        // countdown tries again next frame.
        if (call_fn(ctx, tm, f_0604230C, at(0x592)) != 1) return;
        const i32 z = i32(ld32(obj + slot::kZ));
        // The group leaves only within 16.0 of depth 0 on either side.
        if ((z < 0 ? -i64(z) : i64(z)) >= 0x100000) return;
        const bool inverted = (spawn() & kSpawnInverted) != 0;
        u32 angle = 0, list;
        if ((spawn() & kSpawnAimed) != 0) {
            ctx.r[4] = obj + slot::kRecord;
            angle = call_fn(ctx, tm, f_060439EA, at(0x5AE));
            list = inverted ? flyer_list::kAimedInverted : flyer_list::kAimed;
        } else {
            list = inverted ? flyer_list::kPlainInverted : flyer_list::kPlain;
        }
        ctx.r[4] = obj;
        // The list is read from the copy in the stack frame, found through frame_area, which
        // pushes onto r15 do not move.
        ctx.r[5] = frame_area + kListsAt + list;
        ctx.r[6] = angle;
        ctx.r[7] = 0x100;
        push(ctx, 64);
        polled_call(ctx, tm, f_0602EFC0, at(0x5CA));
        ctx.r[15] += 4;
        // The next wait is the base plus 0 to 15 frames. Clearing only the fire bit keeps the
        // stage, so variants that asked for a single group don't ask again.
        st8(obj + flyer::kShotCountdown, ld8(obj + flyer::kShotBase) + (random(at(0x5D4)) & 15));
        set_word(word() & 0xF7FF);
    }
};
} // namespace

// The spawn-list block is copied into the frame at every call, whatever the
// phase, through the library's long copy.
void f_060398D0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060398D0);
    u32* r = ctx.r;
    enemies_bc::save(ctx, 8);
    r[15] -= kFrameBytes;
    // The object pointer is taken from r4 before the copy below, which is free to change the
    // argument registers.
    r[14] = r[4];
    r[2] = kFlyerSpawnLists;
    r[1] = r[15] + kListsAt;
    r[0] = kFlyerSpawnListBytes;
    call_fn(ctx, tm, f_060533DC, r_060398D0.address + 0x1C);
    // r15 is read after the frame has been opened, so the lists lie at frame_area + 4 for the
    // whole call.
    Flyer enemy{{ctx, tm}, r[14], r[15]};
    switch (ld8(r[14] + slot::kPhase)) {
    case 0: enemy.set_up(); break;
    case 1: enemy.frame(); break;
    default: break;
    }
    // Undoes the frame before the restore, which needs r15 back where save left it.
    r[15] += kFrameBytes;
    enemies_bc::restore(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
