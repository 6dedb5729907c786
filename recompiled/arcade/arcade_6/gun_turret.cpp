// The stage 6 gun turret on linked entry 4, driven by the large enemy's
// attack state: closed while it is 0, opening once it is not, tracking the
// nearer player and firing one volley each time it rises to 2 or more,
// turning back and closing when it returns to 0. Player hits destroy it for
// 50,000 points; a negative state destroys an open turret without points.
// A destroyed turret throws fragments, then becomes an explosion.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

Routine r_060E1D08{module, 0x060E1D08, f_060E1D08, 479};

namespace {
namespace g = gun_turret;
// The quarter step is half of the 2048 angle units that one drawn direction covers, so adding it
// before the shift rounds to the nearest of 32 directions.
constexpr u32 kKindGunTurret = 121, kKindDestroyed = 255, kClosed = 0x8000, kQuarterStep = 1024;
constexpr u32 kTrackTurn = 512, kReturnTurn = 384, kPoints = 50000, kDepthBias = 0xFFFE0000;
constexpr u32 kShotSlots = 0xFFFF8040, kShotFirstSlot = 256, kFragmentSlots = 320, kFragmentCount = 64;
constexpr u32 kEntryId = 4, kStartPattern = 10, kStartSize = 32, kHitMaskBits = 2, kLockOn = 0x20;
constexpr u32 kFirstPattern = 31, kFire = 2, kFrameBytes = 4;
constexpr u32 kRandomRoutine = 0x06058176, kStepRoutine = 0x0601417A, kSlotCount = 1024;
// The position in this list is the case number that Turret::phase() switches on, so the order must
// match its cases.
constexpr u16 kCaseOffsets[] = {34, 98, 146, 180, 442, 458, 504, 520, 538, 568};
constexpr int kPhases = 10;

namespace at {
constexpr u32 kSetUp = 0x6A, kLink = 0x74, kHitPoints = 0x7E, kOpenScript = 0xB0, kOpenStep = 0xB6;
constexpr u32 kOpenRandom = 0xBC, kOpeningStep = 0xD8, kVolley = 0x1A6, kAim = 0x1BE, kTrack = 0x1CE;
constexpr u32 kReturn = 0x1FE, kCloseScript = 0x210, kCloseStep = 0x216, kClosingStep = 0x22E;
constexpr u32 kOffScreen = 0x23E, kDeathRandom = 0x256, kFragment = 0x2A4, kFragmentRandom = 0x2C2;
constexpr u32 kRemainder = 0x2CA, kPlaceA = 0x2E2, kHit = 0x308, kScore = 0x336, kPlaceB = 0x36A;
constexpr u32 kCase = 0x40;
} // namespace at

// The hatch battery writes this word: 1 when it is ready, 2 and 3 after its bursts, 0 when it
// closes and -1 when it is destroyed. Callers compare it as signed.
u32 attack_state() {
    return ld32(kBatteryPhase);
}

// One muzzle's offsets, one and a half times, into the shot entry at shot.
void aim_muzzle(u32 muzzle, u32 shot, u32 direction) {
    // The halving shifts a signed value and rounds down, so 10 becomes 15 and -5 becomes -8.
    const u32 x = lds16(muzzle), y = lds16(muzzle + 2);
    st16(shot + 4, x + u32(i32(x) >> 1));
    st16(shot + 6, y + u32(i32(y) >> 1));
    st16(shot + 10, direction);
}

// A phase does its own work and names the tail that ends the frame: a tests for hits and picks the
// drawn direction, b only places the turret and restores its colour, explode gives the slot away.
// The life runs one way, from closed through opening, firing, turning back and closing to phase 7,
// which does not lead back to opening. Death enters at phase 8 from tail_a().
struct Turret {
    const ObjectCalls& c;
    u32 s;
    enum class Tail { a, b, draw, explode, jumped };

    void volley() const {
        // Undoes the sum in tail_a(), which set the pattern in the frame before. The angle has not
        // turned since, so muzzle and shot direction agree: angle 0x2345 gives pattern 35, d = 4
        // and direction 32, which is 8 * 4.
        const u32 d = (ld16(s + g::kPattern) - kFirstPattern) & 31;
        const u32 direction = (u32(i32(lds16(s + g::kAngle) + kQuarterStep) >> 8)) & 0xF8;
        // Each direction has eight bytes, two muzzles of two words; their shot entries lie 16
        // bytes apart.
        const u32 muzzle = kGunTurretMuzzles + 8 * d;
        c.ctx.r[10] = kGunTurretShots;
        aim_muzzle(muzzle, kGunTurretShots, direction);
        aim_muzzle(muzzle + 4, kGunTurretShots + 16, direction);
        c.call5(p_stv::f_0602F07E, at::kVolley, s, kGunTurretShots, 0, kShotFirstSlot, kShotSlots);
        // Phase 4 holds further volleys back until the state has dropped below 2.
        st8(s + g::kPhase, 4);
    }

    // The argument is the case number found through the game's table, not the phase byte itself.
    // The cases that fall through do two phases' work in one frame.
    Tail phase(int k) const {
        SH2Context& ctx = c.ctx;
        switch (k) {
        case 0:
            st8(s + g::kKind, kKindGunTurret);
            c.prepare_record(s + g::kRecord, at::kSetUp);
            c.call(p_stv::f_060136A4, at::kLink, s, kEntryId);
            c.call(p_stv::f_06027B5C, at::kHitPoints, s, kGunTurretHitPoints);
            st16(s + g::kPattern, kStartPattern);
            st8(s + g::kSize, kStartSize);
            st8(s + g::kHitMask, kHitMaskBits);
            st16(s + g::kHitShape, 1);
            st8(s + g::kHitCredit, 0);
            st32(p_stv::kEnemiesAppeared, ld32(p_stv::kEnemiesAppeared) + 1);
            st8(s + g::kPhase, ld8(s + g::kPhase) + 1);
            [[fallthrough]];
        case 1:
            // A negative state also passes this test. Such a turret opens, and the first tail_a()
            // after the opening then destroys it.
            if (attack_state() == 0) return Tail::b;
            c.call(p_stv::f_060141CC, at::kOpenScript, s + g::kRecord, kGunTurretOpening);
            c.call(p_stv::f_0601417A, at::kOpenStep, s + g::kRecord);
            st8(s + g::kTimer, (c.random(at::kOpenRandom) & 0x1F) + 1);
            st8(s + g::kPhase, ld8(s + g::kPhase) + 1);
            return Tail::b;
        case 2:
            if (i32(c.call(p_stv::f_0601417A, at::kOpeningStep, s + g::kRecord)) >= 0) return Tail::b;
            st16(s + g::kAngle, kClosed);
            st8(s + g::kHitCredit, kLockOn);
            st8(s + g::kPhase, ld8(s + g::kPhase) + 1);
            return Tail::a;
        case 3:
            // Firing comes before the turn below, while the angle still matches the pattern on
            // screen. The comparison is signed, so a state of -1 does not fire.
            if (i32(attack_state()) >= i32(kFire)) volley();
            // Uses the four bytes that f_060E1D08 reserves on the stack; without them this store
            // would overwrite the saved return address.
            st32(ctx.r[15], s + g::kAim);
            c.call(p_stv::f_06027DC8, at::kAim, s + g::kX, s + g::kDistance, s + g::kTargetAngle);
            c.call(p_stv::f_060280A8, at::kTrack, s + g::kAngle, lds16(s + g::kTargetAngle), kTrackTurn);
            return Tail::a;
        case 4:
            if (i32(attack_state()) < i32(kFire)) st8(s + g::kPhase, 3);
            return Tail::a;
        case 5:
            // -32768 is the same 16-bit angle as kClosed. A nonzero result means that it is still
            // turning, and the turret can be hit until it is done; a new attack state does not
            // interrupt the return.
            if (c.call(p_stv::f_060280A8, at::kReturn, s + g::kAngle, u32(-32768), kReturnTurn) != 0)
                return Tail::a;
            c.call(p_stv::f_060141CC, at::kCloseScript, s + g::kRecord, kGunTurretClosing);
            c.call(p_stv::f_0601417A, at::kCloseStep, s + g::kRecord);
            st8(s + g::kHitCredit, 0);
            st8(s + g::kPhase, 6);
            return Tail::b;
        case 6:
            if (i32(c.call(p_stv::f_0601417A, at::kClosingStep, s + g::kRecord)) < 0)
                st8(s + g::kPhase, ld8(s + g::kPhase) + 1);
            [[fallthrough]];
        case 7:
            // The slot is freed when the call returns -1, though the turret is still drawn in that
            // frame.
            if (c.call(p_stv::f_06014634, at::kOffScreen, s) == u32(-1)) st8(s + g::kKind, 0);
            return Tail::b;
        case 8:
            st16(s + g::kColour, ld16(s + g::kRestColour));
            // The word only occupies the stack during the random call and is dropped by the line
            // that adds 4. Both have to stay paired or the registers are restored from the wrong
            // place.
            push(ctx, s + g::kDeathTimer);
            // Gives a burning time of 60 to 123.
            st16(s + g::kDeathTimer, (c.random(at::kDeathRandom) & 0x3F) + 60);
            ctx.r[15] += 4;
            // Zero makes fragments() throw the first one in this same frame.
            st8(s + g::kFragmentWait, 0);
            st8(s + g::kPhase, 9);
            [[fallthrough]];
        default:
            return fragments();
        }
    }

    Tail fragments() const {
        if (count_down(s + g::kDeathTimer) < 0) return Tail::explode;
        const u32 wait = ld8(s + g::kFragmentWait);
        // At 0 this stores 255 for a moment, but the same call then draws a new wait of 3 to 5. A
        // wait of 3 is read as 3, 2, 1 and 0, so fragments come four to six frames apart.
        st8(s + g::kFragmentWait, wait - 1);
        if (wait != 0) return Tail::b;
        const u32 fragment =
            c.call(p_stv::f_0602826E, at::kFragment, s + g::kRecord, kGunTurretFragment, kFragmentSlots, kFragmentCount);
        // With no free slot the velocity is skipped, and the next wait is still drawn.
        if (fragment != 0) copy_longs(fragment + 64, kFragmentVelocity, 12);
        const u32 r = c.random(at::kFragmentRandom);
        st8(s + g::kFragmentWait, c.unsigned_remainder(r, 3, at::kRemainder) + 3);
        return Tail::b;
    }

    void tail_a() const {
        c.call(p_stv::f_0601378C, at::kPlaceA, s);
        st16(s + g::kPattern, kFirstPattern + ((u32(i32(lds16(s + g::kAngle) + kQuarterStep) >> 11)) & 31));
        bool destroyed = false;
        // Zero hit points skip the hit call altogether.
        if (ld16(s + g::kHitPoints) != 0 && i32(c.call(p_stv::f_06024826, at::kHit, s, kGunTurretHitBlock)) < 0)
            destroyed = true;
        if (!destroyed) {
            if (i32(attack_state()) < 0)
                destroyed = true;
            else if (attack_state() == 0)
                st8(s + g::kPhase, 5);
        }
        if (!destroyed) return;
        // A negative state withholds the points even if a hit destroyed the turret in the same
        // frame.
        if (i32(attack_state()) >= 0) c.call(p_stv::f_06026F26, at::kScore, s, kPoints);
        st32(p_stv::kEnemiesDestroyed, ld32(p_stv::kEnemiesDestroyed) + 1);
        st16(s + g::kColour, ld16(s + g::kRestColour));
        st8(s + g::kHitCredit, 0);
        // The changed kind and phase 8 take effect in the next frame; this one still draws the
        // turret.
        st8(s + g::kKind, kKindDestroyed);
        st8(s + g::kPhase, 8);
    }

    void tail_b() const {
        c.call(p_stv::f_0601378C, at::kPlaceB, s);
        st16(s + g::kColour, ld16(s + g::kRestColour));
    }
};
} // namespace

void f_060E1D08(SH2Context& ctx) {
    enter(ctx, r_060E1D08);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E1D08.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const u32 s = ctx.r[14] = ctx.r[4];
    ctx.r[13] = 0;
    ctx.r[8] = 2;
    ctx.r[9] = kRandomRoutine;
    ctx.r[10] = kStepRoutine;
    ctx.r[11] = kSlotCount;
    ctx.r[12] = kBatteryPhase;
    // Undoes the entry in reverse: the reserved word, the return address, then the saved
    // registers. It has to run before each way out.
    const auto restore = [&] {
        ctx.r[15] += kFrameBytes;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
    };
    const Turret t{c, s};
    const u32 phase = ld8(s + g::kPhase);
    // Phases of 10 and above skip the table and end in tail_a().
    Turret::Tail tail = Turret::Tail::a;
    if (phase < u32(kPhases)) {
        const int index = case_index(kGunTurretCases, phase, kCaseOffsets, kPhases);
        if (index < 0) {
            // An offset that names none of the phases: the game's jump goes there.
            branch_poll(ctx, tm);
            call_via(ctx, kGunTurretCaseBase + lds16(kGunTurretCases + 2 * phase), c.ret(at::kCase));
            restore();
            return rts(ctx);
        }
        tail = t.phase(index);
    }
    // The explosion routine gets the slot by a jump, so nothing is drawn here in this frame.
    if (tail == Turret::Tail::explode) {
        restore();
        ctx.r[4] = kStillExplosionHandler;
        ctx.r[5] = s;
        branch_poll(ctx, tm);
        return jump(ctx, p_stv::f_06005F68);
    }
    if (tail == Turret::Tail::a)
        t.tail_a();
    else
        t.tail_b();
    restore();
    ctx.r[4] = s + g::kRecord;
    ctx.r[5] = kDepthBias;
    branch_poll(ctx, tm);
    jump(ctx, p_stv::f_0600E8B8);
}

} // namespace p_arcade_6
