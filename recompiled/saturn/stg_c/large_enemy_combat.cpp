// The large enemy's combat blocks: the approach, the ramp that settles it,
// the hover in which its next action is chosen, the attacks of its parts
// while it keeps seeking, the timed attack, the countdown and drift, the
// dash away from the nearest ship and the pull-back, and the final attack.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/startup/distances.h"
#include "recompiled/saturn/stg_c/large_enemy.h"

namespace p_stg_c::large_enemy {

namespace {
// Carries out one step of the large enemy's current phase: combat_block() maps the handler's block
// offset to a method, which moves the enemy, writes command words and sets the next phase. Phase
// 3, the hover, is the hub where the chooser is asked for an action; the part and timed attacks,
// the drift and the pull-back return to it. These phases share one action timer, so a block that
// enters a timed phase loads it in the same step.
constexpr u32 kThresholdHigh = 0x060E5C18, kThresholdLow = 0x060E5C28;
constexpr u32 kApproachSound = 65;

struct Blocks {
    const OverlayCode& c;
    u32 s;

    u32 timer(u32 at, u32 a, u32 b) const { return c.call(p_mnk::f_0602AF0C, site(at), a, b); }
    void phase(u32 p) const { st8(s + part::kPhase, p); }
    // Decrements a timer word; true when it held 0.
    bool expired(u32 field) const {
        const u32 before = ld16(s + field);
        // Zero wraps to 0xFFFF, so an expired word has to be reloaded before it is counted again.
        // A start of 2 expires on the third call.
        st16(s + field, before - 1);
        return before == 0;
    }
    void face(u32 at) const { c.call(f_060E3130, site(at), s); }
    void seek(u32 seek_at, u32 retarget_at) const {
        // A zero result asks for a new target at once and, because && stops there, leaves the
        // retarget counter uncounted.
        if (c.call(p_mnk::f_060173B4, site(seek_at), s + 16) != 0 && !expired(kRetarget)) return;
        c.call(f_060E360E, site(retarget_at), s);
    }
    void back_to_hover(u32 clear_at, u32 timer_at) const {
        c.call(f_060E3A74, site(clear_at), s);
        st16(s + kActionTimer, timer(timer_at, 60, 30));
        phase(3);
        st16(s + kCommandChain, 0);
    }

    void approach() const {
        c.call(p_mnk::f_060173B4, site(0x060E3F28), s + 16);
        if (i32(lds16(s + part::kY)) <= i32(lds16(s + kTargetY))) return;
        c.call(f_060E33C2, site(0x060E3F3C), s);
        const u32 dz = c.call(p_mnk::f_06056D1C, site(0x060E3F46), ld32(s + part::kZ) - ld32(kCameraZ));
        const u32 angle =
            c.call(p_mnk::f_060355B8, site(0x060E3F54), ld32(s + part::kX) - ld32(kCameraX), 0 - dz);
        c.call(p_mnk::f_060505D4, site(0x060E3F60), kApproachSound, (angle + 64) & 127);
        phase(2);
    }
    void ramp() const {
        c.call(p_mnk::f_060173B4, site(0x060E3F6E), s + 16);
        // The rate itself grows by 2, so the value climbs ever faster. With both starting from
        // zero it passes 0x2000 on the 91st step (91 x 92 = 8372) and is then clamped.
        st16(s + kDepthRate, ld16(s + kDepthRate) + 2);
        st16(s + kDriven, ld16(s + kDriven) + ld16(s + kDepthRate));
        if (i32(lds16(s + kDriven)) <= 0x2000) return;
        st16(s + kDriven, 0x2000);
        c.call(p_mnk::f_06016E34, site(0x060E3F9E), s, 70);
        st16(s + kActionTimer, timer(0x060E3FA4, 90, 20));
        phase(3);
    }
    void hover() const {
        if (!expired(kActionTimer)) {
            st32(s + kStepY, 64);
            st32(s + kStepX, 64);
            c.call(p_mnk::f_0601708E, site(0x060E3FE6), s + 16);
            return;
        }
        // A result of -1 means the chooser has set phase 15, so no new target is picked.
        if (c.call(f_060E3A8A, site(0x060E3FC4), s) == 0) c.call(f_060E360E, site(0x060E3FD0), s);
    }
    void part_attack() const {
        face(0x060E3FEE);
        if (c.call(f_060E3738, site(0x060E3FF2), s) == 0xFFFFFFFFu) return seek(0x060E3FFE, 0x060E401A);
        st16(s + kActionTimer, timer(0x060E4024, 60, 20));
        phase(3);
    }
    void timed_attack() const {
        face(0x060E4054);
        if (expired(kActionTimer)) return back_to_hover(0x060E40D0, 0x060E40D6);
        seek(0x060E406C, 0x060E4084);
        const u32 row = progress_row();
        const u32 t = ld16(s + kActionTimer);
        // Compares the time left, so the stages run downwards: with limits of 100 and 40, a timer
        // of 120 gives chain command 3, 70 gives 4 plus the burst, and 20 gives 4 with the burst
        // word untouched.
        if (t >= ld16(kThresholdHigh + 2 * row)) {
            st16(s + kCommandChain, 3);
        } else {
            st16(s + kCommandChain, 4);
            if (t >= ld16(kThresholdLow + 2 * row)) st16(s + kCommandBurst, 0xFFFF);
        }
    }
    void countdown() const {
        if (expired(kActionTimer)) {
            phase(7);
            st16(s + kActionTimer, timer(0x060E4102, 150, 220));
        } else if (ld16(s + kActionTimer) < 20) {
            st16(s + kCommandChain, 1);
        }
    }
    void drift() const {
        face(0x060E411E);
        if (c.call(p_mnk::f_060044FC, site(0x060E412A), s + part::kX, s + kStepX) >= 16)
            c.call(p_mnk::f_0601708E, site(0x060E4138), s + 16);
        else
            c.call(p_mnk::f_060173B4, site(0x060E4164), s + 16);
        if (ld8(s + part::kPhase) == 7 && expired(kActionTimer)) back_to_hover(0x060E4188, 0x060E418E);
    }
    void dash_aim() const {
        const u32 ship = c.call(p_mnk::f_0602AFB6, site(0x060E41A4), s);
        // In 16.16 fixed point the dash aims at -128 for a ship at positive x and at +128
        // otherwise, zero included; the random part shifts that by -16 up to just under +16. With
        // no ship the enemy's own x is the base.
        const u32 base = ship == 0                        ? ld32(s + part::kX)
                         : i32(ld32(ship + part::kX)) > 0 ? 0xFF800000u
                                                          : 0x00800000u;
        st32(s + kStepX, base + (c.call(p_mnk::f_0605B91E, site(0x060E41C4)) & 0x001FFF00) + 0xFFF00000);
        st32(s + kStepY, (c.call(p_mnk::f_0605B91E, site(0x060E41D6)) & 0x001F0000) + 0x00300000);
        c.call(p_mnk::f_06016C02, site(0x060E41F0), s + 16, s + kStepX);
        phase(9);
    }
    void dash() const {
        face(0x060E41FA);
        const u32 top = c.call(p_mnk::f_0602AF34, site(0x060E4204), 0x80000, 0xC0000);
        const u32 left = c.call(p_mnk::f_06016D50, site(0x060E4214), s + 16, s + kStepX, top, 0x10000);
        if ((left & 0xFFFF) >= 8) return;
        if (ld32(kShipAreaLock) == 0) st32(kShipAreaIndex, 0);
        phase(10);
        st16(s + kTargetY, u32(-500));
        st16(s + kTargetX, ld16(s + part::kX));
        // These two longs held the dash's destination, which is passed on at each dash step, so
        // they can be reused only after it has been reached.
        st32(s + kStepX, 0x200);
        st32(s + kStepY, 0x300);
        st16(s + kSpeedLimit, 0x400);
        c.call(f_060E3A24, site(0x060E4254), s);
    }
    void pull_back() const {
        face(0x060E42B2);
        // The limit is -128 in fixed point. The target y of -500 lies beyond it, so this test ends
        // the phase short of the target, and the two motion calls still run in the same step.
        if (i32(ld32(s + part::kY)) < i32(0xFF800000)) {
            st16(s + kActionTimer, timer(0x060E42C0, 20, 10));
            phase(3);
        }
        c.call(p_mnk::f_06016FAA, site(0x060E42D2), s + 16);
        c.call(p_mnk::f_06017238, site(0x060E4474), s + 16);
    }
    void final_attack() const {
        face(0x060E42DC);
        if (c.call(f_060E3738, site(0x060E42E2), s) == 0xFFFFFFFFu) {
            // The mode word follows the age in blocks of 400: 5200 to 5299 stores 0, and 5300 to
            // 5599 stores 0xFFFE.
            const u32 hundreds = c.divide(site(0x060E42F0), lds16(s + kAge), 100);
            st16(kCoreFireMode, (hundreds & 3) != 0 ? 0xFFFE : 0);
            return seek(0x060E4304, 0x060E4320);
        }
        st16(kCoreFireMode, 1);
        phase(13);
        st16(kBossDamageStage, 3);
    }
};
} // namespace

bool combat_block(const OverlayCode& c, u32 s, u32 offset, After& after) {
    const Blocks b{c, s};
    after = After::tail;
    switch (offset) {
    case 356:
        return b.approach(), true;
    case 426:
        return b.ramp(), true;
    case 500:
        return b.hover(), true;
    case 558:
        return b.part_attack(), true;
    case 660:
        return b.timed_attack(), true;
    case 810:
        // Runs on into drift(): when the countdown has just set phase 7, the fresh timer is
        // already counted once in this step.
        b.countdown();
        return b.drift(), true;
    case 862:
        return b.drift(), true;
    case 994:
        // A new dash makes its first move in the same step in which it is aimed.
        b.dash_aim();
        return b.dash(), true;
    case 1080:
        return b.dash(), true;
    case 1264:
        return b.pull_back(), true;
    case 1306:
        return b.final_attack(), true;
    default:
        return false;
    }
}

} // namespace p_stg_c::large_enemy
