// The stage boss that closes stage 2: glides in, hovers and repositions near
// the nearer player while its arm parts fire on its orders, plays attack
// patterns chosen by its age, and either escapes after its time or burns and
// breaks up; both ways end the stage through the release of its slot.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/player_ships/player_ships_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status_memory.h"

namespace p_arcade_4 {

// Dispatches on the phase byte, and each handler returns a Next that says which shared steps
// follow. The entrance is phases 0 to 2, the first encounter 3 to 5, the fighting loop 6 to 11,
// the escape 13 and 14, and the death 15 to 18. The boss directs its parts through
// kBossPartCommand and the order words in its slot. Time and damage are handled in age, which
// sends a beaten boss to phase 15; from there the handlers return fragments or exit, so age no
// longer runs. Some fields, such as kTimer and kSubState, change their use with the phase.
Routine r_060E2480{module, 0x060E2480, f_060E2480, 1862};

namespace {
namespace f = slot;
namespace g = held;
using p_stv::kCameraMode;
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
using p_stv::enemies_a::kFrameCounterWord;
using p_stv::kGameProgress;
using p_stv::render_queue::kCameraZ;
using p_stv::kPlayFrameCounter;
using p_stv::ships::camera::kTarget;
using p_stv::kGameFlags;
constexpr u32 kLocals = 28, kGlideTargetAt = 16;
constexpr u32 kBossKind = 0x7F, kBossColour = 0x2100, kLitColour = 0x0100;
constexpr u32 kFlame = 1;
constexpr u32 kStageFrameCounter = kFrameCounterWord - 2; // its low word drives the flame
constexpr u32 kEscapeAge = 5400;
constexpr u32 kSparkHandler = 0x06028DFC, kTintHandler = 0x06012FB8, kStageEndHandler = 0x06012CCC;
constexpr u32 kFlag = 112, kAimAngle = 90, kSweep = 92, kRecoilA = 116, kSide = 120;
constexpr u32 kOrderA = 122, kOrderB = 124, kAge = 126, kTargetHeading = 128, kTimer = 130;
constexpr u32 kSubState = 114, kBudget = 140, kCountdown = 150, kReload = 151, kSequence = 160;

// sub_state runs on into age and age into tail; fragments goes to tail without ageing; exit skips
// everything, for a slot that has been given up.
enum class Next { tail, age, sub_state, fragments, exit };

struct Boss {
    SH2Context& ctx;
    const Calls& c;
    u32 obj;

    u32 w(u32 field) const { return ld16(obj + field); }
    u32 sw(u32 field) const { return lds16(obj + field); }
    void set(u32 field, u32 v) const { st16(obj + field, v); }
    void phase(u32 p) const { st8(obj + f::kPhase, p); }
    void command(u32 v) const { st16(kBossPartCommand, v); }
    i32 level() const { return i16(ld16(kBossTimeLevel)); }
    u32 random(u32 at) const { return c.random(at); }
    // Moves a field toward target by at most by and writes the result back into the slot.
    u32 step(u32 field, u32 target, u32 by, u32 at) const {
        const u32 v = c.call(p_stv::f_0602E8B2, at, sw(field), target, by);
        set(field, v);
        return v;
    }
    u32 progress_index() const { return ld32(kGameProgress) >> 5; }
    // The run-time library's division takes the value in r1 and the divisor in r0, and the
    // remainder comes back in r0.
    u32 remainder(u32 value, u32 divisor, u32 at) const {
        ctx.r[1] = value;
        ctx.r[0] = divisor;
        c.bare(p_stv::f_060532BC, at);
        return ctx.r[0];
    }
    u32 magnitude(u32 v, u32 at) const { return c.call(p_stv::f_0605376C, at, v); }
    // Tired: more than 1200 frames old, or more than half the hit points lost.
    bool worn() const { return level() >= 1 || (i32(i16(w(0x94))) >> 1) > i32(i16(w(0x92))); }
    // The angle comes back in 256ths of a turn; callers shift it left by 8 to match the 16-bit
    // headings.
    u32 aim(u32 at) const { return c.call(p_stv::f_0602E5F8, at, obj + f::kRecord); }

    Next start() const {
        st8(obj + f::kKind, kBossKind);
        const u32 r = c.call(p_stv::f_0601562A, 0x7E, obj, 1);
        // Nothing has been counted or created yet, so clearing kKind is enough to back out.
        if (r == 0) {
            st8(obj + f::kKind, 0);
            return Next::exit;
        }
        c.call(p_stv::f_06027B5C, 0x8C, obj, kBossHitPoints);
        c.call(p_stv::f_06027A44, 0x94, obj);
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        st16(r + g::kDrawFlags, 0x00A0);
        set(f::kDrawFlags, 0x00A0);
        for (u32 k : {f::kZ, f::kY, f::kX})
            st32(obj + k, 0);
        set(f::kPattern, 10);
        set(f::kColour, kBossColour);
        set(f::kBaseColour, kBossColour);
        st32(r + g::kDrawData, kBossDrawData);
        st32(obj + f::kDrawData, kBossDrawData);
        st16(r + 82, 0x0180);
        set(f::kScale2, 0x0180);
        set(f::kHeading, 0xE000);
        set(32, 0);
        set(kFlag, w(kFlag) | kFlame);
        set(f::kHitShape, 9);
        st8(obj + f::kHitKinds, 0x84);
        st8(obj + f::kScoreFlags, 0x20);
        set(f::kPushDivisor, 0x5000);
        for (u32 k : {kAge, kOrderB, kOrderA, kSubState, kSide})
            set(k, 0);
        command(0);
        st16(kBossTimeLevel, 0);
        // Worked out before the push below, which moves r15 and would shift this address by four
        // bytes.
        const u32 glide = ctx.r[15] + kGlideTargetAt;
        c.call(p_stv::f_060138E8, 0xEC, 1, obj + f::kX, kBossStartPoint);
        c.call(p_stv::f_060138E8, 0xF8, 1, glide, kBossGlideTarget);
        // Fifth argument, passed on the stack. It stays there until the addition of 8 further
        // down, which drops it together with the 48 pushed for the parts.
        push(ctx, obj + f::kStepX);
        c.call(p_stv::f_06014B54, 0x10A, obj + f::kX, glide, 0x00080000, obj + f::kVelX);
        set(50, 0x4000);
        st16(r + g::kPattern, 1);
        st16(r + g::kColour, 0x2000);
        st16(r + 86, 0x2000);
        for (u32 k : {68u, 64u, 60u})
            st32(r + k, 0);
        st16(r + 16, 0xFFF0);
        phase(ld8(obj + f::kPhase) + 1);
        push(ctx, 48);
        c.call(p_stv::f_0602F07E, 0x15A, obj, kBossParts, 0, 208);
        ctx.r[15] += 8;
        return Next::tail;
    }

    Next glide() const {
        // A nonzero return means the glide is still going on; zero leads to the hover approach.
        if (c.call(p_stv::f_060150BA, 0x180, obj + f::kRecord) != 0) {
            step(f::kHeading, 0, 64, 0x18E);
            return Next::age;
        }
        c.call(p_stv::f_06011B44, 0x19A, 0x8044);
        phase(ld8(obj + f::kPhase) + 1);
        command(1);
        c.call(p_stv::f_06014C24, 0x1AA, obj + f::kRecord, kBossHoverPoint);
        set(f::kColour, kLitColour);
        set(f::kBaseColour, kLitColour);
        return Next::tail;
    }

    Next approach() const {
        const u32 d =
            c.call(p_stv::f_06014C80, 0x218, obj + f::kRecord, kBossHoverPoint, 0x00100000, 0x00030000) & 0xFFFF;
        // Far out, the boss leans toward 0x1800 by 48 a frame. Within 30 it levels out again, and
        // within 3 it goes on to phase 4. This phase returns tail throughout, so the boss neither
        // ages nor is tested for hits in it.
        if (d >= 30) {
            step(f::kHeading, 0x1800, 48, 0x22A);
            return Next::tail;
        }
        command(2);
        st32(kCameraMode, 2);
        set(kFlag, w(kFlag) & 0xFFFE);
        step(f::kHeading, 0, 32, 0x25A);
        if (d >= 3) return Next::tail;
        phase(4);
        set(kTimer, c.call(p_stv::f_06027BEC, 0x272, 60, 30));
        return Next::tail;
    }

    Next go_back() const {
        c.call(p_stv::f_060280A8, 0x28A, obj + f::kHeading, 0, 64);
        c.call(p_stv::f_06014974, 0x29A, obj + f::kX, kBossHoverPoint, 0x4000, obj + f::kVelX);
        // The old count is tested, so a count of 2 waits three frames (2, 1, 0) and goes on at -1.
        // Neither drift nor hold sets kTimer before switching here, so the wait depends on what it
        // still holds.
        const i32 count = i16(w(kTimer));
        set(kTimer, u32(count - 1));
        if (count >= 0) return Next::age;
        c.call(f_060E2286, 0x2AE, obj);
        command(3);
        phase(5);
        return Next::age;
    }

    Next drift() const {
        const u32 d = c.call(f_060E22E6, 0x2C2, obj) & 0xFFFF;
        if (d < 4) {
            if (worn()) {
                phase(3);
            } else {
                command(2);
                // Both arms get the same first order: the table value in the high byte and 3 in
                // the low byte.
                const u32 a = ld16(kBossFirstAims + 2 * progress_index());
                set(kOrderB, (a << 8) + 3);
                set(kOrderA, (a << 8) + 3);
                phase(6);
                c.call(p_stv::f_06014E84, 0x340, obj, 16);
            }
        }
        return turn();
    }

    Next hold() const {
        if (i16(c.call(f_060E2380, 0x358, obj)) != 0) {
            set(kAimAngle, (aim(0x364) << 8) - 0x8000);
            if ((w(kOrderA) >> 8) == 3) {
                // A triangle wave over 64 frames: the sweep climbs from -1024 at count 0 through 0
                // at 16 to 1024 at 32, then falls back, giving -960 at 63.
                const u32 v = ld32(kPlayFrameCounter);
                u32 t = v & 31;
                if (v & 32) t = 32 - t;
                set(kSweep, (t - 16) * 64);
            } else {
                set(kSweep, 32);
            }
        } else if (worn()) {
            phase(3);
        } else {
            c.call(f_060E2286, 0x3C4, obj);
            command(3);
            phase(5);
        }
        return turn();
    }

    Next turn() const {
        c.call(f_060E242A, 0x3DC, obj);
        return Next::sub_state;
    }

    Next decide() const {
        // Checked before any other choice, so an overdue boss starts its escape from here. Each
        // path through this method sets a new phase, so phase 6 lasts one frame.
        if (i32(i16(w(kAge))) > i32(kEscapeAge)) {
            c.call(p_stv::f_06027864, 0x3F4);
            c.call(p_stv::f_06014C24, 0x402, obj + f::kRecord, kBossEscapePoint);
            c.call(p_stv::f_06011B44, 0x40C, 0x8044);
            set(kFlag, w(kFlag) | kFlame);
            phase(13);
            return Next::sub_state;
        }
        const u32 a = aim(0x424);
        const u32 facing = magnitude(exts16(a << 8), 0x42E);
        st16(ctx.r[15], facing);
        // The largest magnitude is 0x8000, half a turn. Above 0x6800 the player is within 0x1800
        // of straight ahead, since the boss's own angles are the aim plus half a turn. In half of
        // those cases it skips the move and goes straight to its orders.
        if (i32(facing) > 0x6800 && (random(0x43E) & 1) != 0) {
            phase(9);
            return Next::sub_state;
        }
        const u32 ship = c.call(p_stv::f_06027C96, 0x454, obj);
        if (ship != 0) {
            const u32 x = c.call(p_stv::f_06027B34, 0x462, ld32(ship + f::kX), 0x01000000);
            // Adds -16.0 to 15.0 in whole steps to the ship's limited x, so the boss does not stop
            // at the same place each time.
            st32(obj + f::kStepX, x + (random(0x46C) & 0x001F0000) + 0xFFF00000);
        } else {
            // With no ship to follow, x is a whole number from -256.0 to 255.0.
            st32(obj + f::kStepX, (random(0x47C) & 0x01FF0000) + 0xFF000000);
        }
        // Gives -64.0 down to -127.0.
        st32(obj + f::kStepY, 0xFFC00000 - (random(0x48C) & 0x003F0000));
        st32(obj + f::kStepZ, 0xFFF60000);
        c.call(p_stv::f_06014C24, 0x4A6, obj + f::kRecord, obj + f::kStepX);
        const u32 i = remainder(random(0x4B0), 3, 0x4BA);
        // Twelve bytes for each time level, holding three choices of a sub-state and a part
        // command. The level is 0 to 2, so the low byte of its halfword, at +1 on this big-endian
        // machine, holds all of it.
        const u32 row = kBossChoices + 12 * lds8(kBossTimeLevel + 1) + 4 * i;
        set(kSubState, ld16(row));
        command(ld16(row + 2));
        phase(8);
        return Next::sub_state;
    }

    Next reposition() const {
        // The phase changes at once, but the turn below is still made on this frame.
        if ((c.call(f_060E22E6, 0x4EA, obj) & 0xFFFF) < 8) phase(9);
        const u32 target = ctx.r[9] = c.call(p_stv::f_06027B02, 0x500, exts16((aim(0x4F4) << 8) - 0x8000), 0x1000);
        const u32 e = c.call(p_stv::f_06027B02, 0x512, exts16(target - w(f::kHeading)), 0x2000);
        st16(ctx.r[15], e);
        // The high byte of the remaining turn picks the step, so 0x0A40 left to turn uses entry
        // 10.
        const u32 k = magnitude(exts16(e), 0x51E) >> 8;
        step(f::kHeading, target, ld16(kBossTurnSteps + 2 * k), 0x538);
        return Next::sub_state;
    }

    Next give_orders() const {
        // The aim plus half a turn, read as signed, so 0 means the player is straight ahead.
        const i32 s = i16((aim(0x556) << 8) - 0x8000);
        st16(ctx.r[15], u32(s));
        // Body and arms have different limits: an angle of 0x2800 turns the body to 0x1000 and
        // aims the arms at 0x2000. Within 0x1000 both take the angle itself.
        if (i32(magnitude(u32(s), 0x566)) > 0x1000) {
            set(kTargetHeading, s > 0 ? 0x1000 : 0xF000);
            set(kAimAngle, u32(s > 0x2000 ? 0x2000 : s < -0x2000 ? -0x2000 : s));
            set(kSweep, 0x0100);
        } else {
            set(kTargetHeading, u32(s));
            set(kAimAngle, u32(s));
        }
        c.call(p_stv::f_06014E84, 0x5A4, obj, 16);
        const u32 r = random(0x5AE);
        st32(ctx.r[15] + 4, r);
        // Three independent picks of 0 to 3 from one random number: 0x1B gives k 3, m 2 and j 1.
        const u32 j = (r >> 4) & 3, k = r & 3, m = (r >> 2) & 3;
        const u32 row = kBossOrders + 32 * u32(level());
        // Each time level has 32 bytes: four entries of order, mode, part command and sub-state, a
        // halfword each. The mode may come from another entry than the order and goes into the
        // high byte.
        const u32 mode = ld16(row + 8 * j + 2) << 8;
        set(kOrderA, mode + ld16(row + 8 * k));
        set(kOrderB, mode + ld16(row + 8 * (level() == 2 ? m : k)));
        command(ld16(row + 8 * k + 4));
        set(kSubState, ld16(row + 8 * k + 6));
        const u32 c1 = w(kOrderA) & 7, c2 = w(kOrderB) & 7;
        // The low three bits are the kind of order. Below level 2 both arms share k, so the kinds
        // can differ at level 2 alone. Differing kinds, or kind 2 for both, lead to phase 11, and
        // a shared 3 or 4 to phase 10. Any other shared kind leaves phase 9, and new orders are
        // drawn on the next frame.
        if (c1 != c2 || c1 == 2) {
            c.call(f_060E1C74, 0x63A, obj);
            phase(11);
        } else if (c1 == 3 || c1 == 4) {
            phase(10);
        }
        return Next::sub_state;
    }

    Next recoil() const {
        // Zero from f_060E2380 ends the orders and leads back to decide; until then the body keeps
        // swinging toward the heading chosen in give_orders.
        if ((c.call(f_060E2380, 0x74A, obj) & 0xFFFF) == 0)
            phase(7);
        else
            step(f::kHeading, sw(kTargetHeading), 80, 0x762);
        return Next::sub_state;
    }

    Next to_station() const {
        // Kept from before the move, because the call below changes the velocity.
        const u32 vx = ld32(obj + f::kVelX), vy = ld32(obj + f::kVelY);
        c.call(p_stv::f_06015404, 0x784, obj + f::kRecord);
        const u32 dx = vx - ld32(obj + f::kVelX), dy = vy - ld32(obj + f::kVelY);
        // An unchanged velocity has no direction, so the call is left out for that frame.
        if (dx != 0 || dy != 0) {
            const u32 d = c.call(p_stv::f_06031E14, 0x79E, dx, dy);
            // d points from the new velocity to the old one; the half turn makes it point along
            // the change.
            c.call(f_060E1D34, 0x7B0, obj, ((d << 8) - 0x8000) & 0xFFFF);
        }
        // Both order words must be zero, so the boss waits for the slower arm.
        if ((w(kOrderA) | w(kOrderB)) == 0)
            phase(7);
        else
            step(f::kHeading, sw(kTargetHeading), 80, 0x7E0);
        return Next::sub_state;
    }

    Next escape_first() const {
        const u32 d =
            c.call(p_stv::f_06014C80, 0xA76, obj + f::kRecord, kBossEscapePoint, 0x000A0000, 0x00020000);
        // Within 16 of the first point, the boss is given the far point as its next goal and the
        // camera target's third long is set to 256.0.
        if ((d & 0xFFFF) >= 16) return Next::sub_state;
        c.call(p_stv::f_0603764A, 0xA82, 0xFFFFFFFF);
        c.call(p_stv::f_06014C24, 0xA8E, obj + f::kRecord, kBossFarPoint);
        st32(kTarget + 8, 0x01000000);
        st32(kCameraMode, 1);
        phase(14);
        return Next::sub_state;
    }

    Next escape_second() const {
        c.call(p_stv::f_06014C80, 0xAB0, obj + f::kRecord, kBossFarPoint, 0x00140000, 0x00020000);
        // Goes on while the camera is at least 16.0 ahead in z. Once the gap is smaller, the stage
        // ends without a last draw.
        if (i32(ld32(kCameraZ) - ld32(obj + f::kZ)) >= 0x00100000) return Next::sub_state;
        release();
        return Next::exit;
    }

    // Sets a turn of 4 to 35 units a frame in the given direction. It goes into kTargetHeading,
    // which fragments adds to the heading.
    void spin_from(u32 r, bool positive) const {
        set(kTargetHeading, positive ? (r & 31) + 4 : 0u - (r & 31) - 4);
    }
    Next death_set_up() const {
        // Drawn together before anything else, so the order of the random numbers stays fixed:
        // spin, speed, duration.
        const u32 r1 = random(0x7EA), r2 = random(0x7F0), r3 = random(0x7F6);
        const u32 x = ld32(obj + f::kX), y = ld32(obj + f::kY);
        const bool left = i32(x) < 0;
        set(kSide, left ? 1 : 2);
        spin_from(r1, left);
        // The negated position gives the direction to the origin, so the wreck drifts back toward
        // the middle from whichever side it is on.
        const u32 d = c.call(p_stv::f_06031E14, 0x81A, 0u - x, 0u - y);
        // From 0.5 to just under 2.5 in 16.16.
        const u32 v = (r2 & 0x1FFFF) + 0x8000;
        c.call(p_stv::f_060144C6, 0x836, obj + f::kVelX, d, v);
        // The counter's low bit decides whether the drift in z is toward or away.
        st32(obj + f::kVelZ, (ld32(kStageFrameCounter) & 1) ? 0u - v : v);
        set(kSubState, 20);
        set(kTimer, (r3 & 31) + 60);
        command(5);
        c.call(p_stv::f_0603764A, 0x86A, 0);
        phase(16);
        return Next::fragments;
    }

    Next death_drift() const {
        const i32 t = i16(w(kTimer));
        set(kTimer, u32(t - 1));
        // The old count is tested, so a timer of 60 gives 60 frames of drift and moves on with the
        // next.
        if (t > 0) return Next::fragments;
        const u32 r1 = random(0x88A), r2 = random(0x890), r3 = random(0x896);
        // Side 1 was set together with a positive spin, so the wreck keeps turning the same way at
        // a new rate.
        spin_from(r1, w(kSide) == 1);
        set(kSide, 3);
        const u32 v = (r2 & 0x1FFFF) + 0x8000;
        c.call(p_stv::f_060138E8, 0x8B6, 1, obj + f::kStepX, kBossStartPoint);
        c.call(p_stv::f_06014974, 0x8C6, obj + f::kX, obj + f::kStepX, v, obj + f::kVelX);
        set(kSubState, 16);
        set(kTimer, (r3 & 63) + 20);
        push(ctx, 48);
        c.call(p_stv::f_0602F07E, 0x8EA, obj, kBossDeathParts, 0, 208);
        // Drops the one argument pushed here. start removes 8 bytes at its own call because it has
        // two on the stack.
        ctx.r[15] += 4;
        st16(ld32(obj + f::kGunRecord) + g::kPattern, 17);
        phase(17);
        return Next::fragments;
    }

    Next burning() const {
        const i32 t = i16(w(kTimer));
        set(kTimer, u32(t - 1));
        if (t > 0) {
            // The timer starts at 20 or more, so it passes both marks: the parts get 0xFFFF as
            // their command at 18, one arm as its order at 10, and the other arm when the time
            // runs out.
            if (t - 1 == 10) set(kOrderA, 0xFFFF);
            if (t - 1 == 18) command(0xFFFF);
            return Next::fragments;
        }
        set(kOrderB, 0xFFFF);
        set(kSubState, 10);
        set(kTimer, (random(0x93A) & 63) + 120);
        phase(18);
        return Next::fragments;
    }

    Next final_countdown() const {
        const i32 t = i16(w(kTimer));
        set(kTimer, u32(t - 1));
        // Tested on the old count, so this is the last frame: eight pieces of debris, then the
        // release.
        if (t == 1) {
            for (int i = 0; i < 8; i++)
                c.call(p_stv::f_0602EABA, 0x960, obj + f::kRecord, kDebrisList, 320, 64);
            release();
            return Next::exit;
        }
        if (t == 10) c.call(p_stv::f_0602EBDC, 0x97E, obj + f::kRecord, kBossAimedBurst, 256, 128);
        // When the tint call returns 0, the count goes back from 29 to 30, so the same step is
        // tried again on the next frame until it works.
        if (t == 30 && c.call(p_stv::f_06005CD8, 0x994, kTintHandler, 0, 7) == 0) set(kTimer, w(kTimer) + 1);
        const u32 r = random(0x9A6);
        if (remainder(r, u32(i32(i16(w(kTimer))) >> 5), 0x9B2) == 0)
            c.call(p_stv::f_0602EF04, 0x9C4, obj, kSparkHandler, 320, 64);
        return Next::fragments;
    }

    // Shared by the escape and the death. Both callers return exit afterwards, so the freed slot
    // is not drawn or aged.
    void release() const {
        st8(obj + f::kKind, 0);
        c.call(p_stv::f_06005CD8, 0xE30, kStageEndHandler, 0, 7);
        st16(kGameFlags, ld16(kGameFlags) | 0x20);
    }

    void sub_state() const {
        // 0 is idle. 1 and 3 set up a sequence and move on to 4, while 2 and 4 play it; 5 sets up
        // the alternating spreads and 6 fires them.
        switch (i16(w(kSubState))) {
        case 1:
        case 3: {
            // Picks one of four sequences. Its position is kept in kTimer, which is free for this
            // because the phases that use it to count frames do not run sub_state.
            st32(obj + kSequence, ld32(kBossSequences + 4 * (random(0xAC6) & 3)));
            const u32 n = c.call(p_stv::f_06027BEC, 0xAD6, 18, 7);
            st8(obj + kCountdown, n);
            st8(obj + kReload, n);
            set(kBudget, ld16(kBossStepBudgets + 2 * progress_index()));
            set(kSubState, 4);
            set(kTimer, 0);
            return;
        }
        case 2:
        case 4: {
            // A nonzero return means the pause between steps is not over.
            if (c.call(p_stv::f_0602824C, 0xB1A, obj) != 0) return;
            const u32 sequence = ld32(obj + kSequence);
            i32 b = i8(ld8(sequence + sw(kTimer)));
            // A negative byte marks the end of the sequence, and reading starts again at its first
            // byte. The index then becomes 1 for the next step.
            if (b < 0) {
                set(kTimer, 0);
                b = i8(ld8(sequence));
            }
            set(kTimer, w(kTimer) + 1);
            // Smaller values are rests: they use up a step and its pause without firing. A value
            // of 9 fires pattern entry 8.
            if (b >= 9)
                c.call5(p_stv::f_0602EDEC, 0xB62, obj + f::kRecord, ld32(kBossPatterns + 4 * u32(b - 1)),
                        sw(f::kHeading), 256, 64);
            // A budget of zero lasts as long as phase 8 does. Otherwise it is the number of steps
            // still to play, rests included.
            if (w(kBudget) == 0) {
                if (ld8(obj + f::kPhase) != 8) set(kSubState, 0);
            } else {
                set(kBudget, w(kBudget) - 1);
                if (w(kBudget) == 0) set(kSubState, 0);
            }
            return;
        }
        case 5: {
            const u32 n = c.call(p_stv::f_06027BEC, 0xBAA, 30, 15);
            st8(obj + kCountdown, n);
            st8(obj + kReload, n);
            set(kSubState, 6);
            set(kBudget, random(0xBC0) & 255);
            return;
        }
        case 6:
            if (c.call(p_stv::f_0602824C, 0xBD2, obj) == 0) {
                // In this state kBudget is a running count, not a limit. It starts at a random
                // value, and its lowest bit alternates between the two lists of the progress row.
                const u32 k = w(kBudget);
                set(kBudget, k + 1);
                const u32 list = ld32(kBossSpreads + 8 * progress_index() + 4 * (k & 1));
                c.call5(p_stv::f_0602F07E, 0xC00, obj, list, 0, 256, 128);
            }
            if (ld8(obj + f::kPhase) != 8) set(kSubState, 0);
            return;
        default: return;
        }
    }

    void age() const {
        const i32 a = i16(w(kAge));
        set(kAge, u32(a + 1));
        // After 5400 frames the hit test still runs, but in the branch whose result is ignored, so
        // an escaping boss can no longer be destroyed.
        if (a < i32(kEscapeAge) && w(0x92) != 0) {
            if (c.call(p_stv::f_06024A90, 0xD0E, obj, kBossHitBlock) == 0xFFFFFFFF) {
                // Phase 15 does not come back through here, so the score and the destroyed count
                // are added once.
                phase(15);
                c.call(p_stv::f_06027864, 0xD1E);
                c.call(p_stv::f_06026F26, 0xD2C, obj, 300000);
                st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
            }
        } else {
            c.call(p_stv::f_06024A90, 0xD3E, obj, kBossHitBlock);
        }
        // Read again after the increment: 1200 still gives level 0, 1201 gives 1, and 3001 gives
        // 2.
        const i32 aged = i16(w(kAge));
        st16(kBossTimeLevel, aged > 3000 ? 2 : aged > 1200 ? 1 : 0);
    }

    void fragments() const {
        // While the boss is dying, kSubState is the odds: 20, 16 and then 10, so about one
        // fragment in that many frames. It must not be zero here.
        if (remainder(random(0xCA6), sw(kSubState), 0xCB2) == 0)
            c.call(p_stv::f_0602826E, 0xCC4, obj + f::kRecord, kBossFragment, 256, 64);
        if (i32(magnitude(sw(kTargetHeading), 0xCCE)) < 0x1000) set(f::kHeading, w(f::kHeading) + w(kTargetHeading));
        // The result is dropped, because the boss is already beaten.
        c.call(p_stv::f_06024A90, 0xCEA, obj, kBossHitBlock);
    }

    void common_tail() const {
        c.call(p_stv::f_060143C8, 0xDA4, obj);
        c.call(p_stv::f_060151AC, 0xDAC, obj);
        c.call(p_stv::f_0600ECAA, 0xDB4, obj + f::kRecord);
        const u32 r = ld32(obj + f::kGunRecord);
        // The top five bits come from the boss's base colour and the lower eleven from the
        // record's own halfword at 86. A base of 0x2100 gives bits 0x2000, and the lit 0x0100
        // gives 0.
        st16(r + g::kColour, (w(f::kBaseColour) & 0xF800) | (ld16(r + 86) & 0x07FF));
        c.call(p_stv::f_0600EF70, 0xDD2, obj + f::kRecord, r, 0);
        if ((w(kFlag) & kFlame) == 0) return;
        const u32 flame = c.call(p_stv::f_0600DB80, 0xDE4);
        // Without a record the flame is left out for this frame; the boss and its own record have
        // already been passed on.
        if (flame == 0) return;
        st16(flame + g::kDrawFlags, 0x0080);
        st32(flame + g::kDrawData, kBossDrawData);
        st16(flame + g::kColour, 0);
        st16(flame + 82, 0x0100);
        // The counter's low two bits step through patterns 11 to 14.
        st16(flame + g::kPattern, (ld16(kFrameCounterWord) & 3) + 11);
        c.call(p_stv::f_060245D0, 0xE18, obj + f::kRecord, flame, 0);
        c.call(p_stv::f_0600EDEA, 0xE24, obj + f::kRecord, flame, 0);
    }

    // The handler that the dispatch table names for a phase below 19.
    Next handle(u32 p) const {
        switch (p) {
        case 0: return start();
        case 1: return glide();
        case 2: return approach();
        case 3: return go_back();
        case 4: return drift();
        case 5: return hold();
        case 6:
            command(1);
            st32(kCameraMode, 0);
            return decide();
        case 7: return decide();
        case 8: return reposition();
        case 9: return give_orders();
        case 10: return recoil();
        case 11: return to_station();
        case 12: return Next::sub_state;
        case 13: return escape_first();
        case 14: return escape_second();
        case 15: return death_set_up();
        case 16: return death_drift();
        case 17: return burning();
        default: return final_countdown();
        }
    }
};

// The dispatch offsets of the loaded image, by phase; another offset in the
// table is taken as a jump to where it points.
constexpr u16 kHandlerOffsets[19] = {52,   318,  464,  580,  640,  790,  936,  942,  1322, 1424,
                                     1806, 1858, 1980, 2604, 2658, 1984, 2110, 2298, 2372};
} // namespace

void f_060E2480(SH2Context& ctx) {
    enter(ctx, r_060E2480);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E2480.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kLocals;
    // Held for all phases, as the game's code keeps them.
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = 0;
    ctx.r[12] = 0x06058176;
    ctx.r[11] = kBossTimeLevel;
    ctx.r[10] = 3;
    ctx.r[9] = kBossPartCommand;
    ctx.r[8] = 1;
    const Boss b{ctx, c, ctx.r[4]};
    const u32 p = ld8(b.obj + f::kPhase);
    Next next = Next::sub_state;
    if (p < 19) {
        const u32 offset = ld16(kBossDispatch + 2 * p);
        // Compared before the handler runs and while the frame is still reserved, so the code
        // jumped to finds the stack and registers as set up above.
        if (offset != kHandlerOffsets[p]) return jump_via(ctx, kBossDispatchBase + exts16(offset));
        next = b.handle(p);
    }
    // A phase of 19 or more runs no handler but still takes the sub_state path, the starting value
    // of next.
    switch (next) {
    case Next::sub_state: b.sub_state(); [[fallthrough]];
    case Next::age: b.age(); [[fallthrough]];
    case Next::tail: b.common_tail(); break;
    case Next::fragments:
        b.fragments();
        b.common_tail();
        break;
    case Next::exit: break;
    }
    ctx.r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_arcade_4
