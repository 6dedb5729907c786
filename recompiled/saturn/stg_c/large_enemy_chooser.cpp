// The large enemy's next action, chosen when its action timer runs out: from
// its age, its lost part objects, the chooser state shared with the overlay's
// other routines, and the random sequence. Past 7200 frames it leaves.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_c/large_enemy.h"

namespace p_stg_c {

// Picks what the large enemy does next and returns 0, or -1 when its time is up. The entry routine
// derives the age level, clears the old commands and branches on the shared damage stage: stage 0
// opens, stage 1 looks an action up by losses, stage 2 goes straight to the final attack. The
// methods move the stage forward themselves, so a later call can take another branch. The choice
// is left in the slot's phase, timer, attack and command words for the combat blocks.
Routine r_060E3A8A{module, 0x060E3A8A, f_060E3A8A, 286};

namespace {
using namespace large_enemy;

constexpr u32 kActions = 0x060E5AD0; // 16 rows of four action codes
constexpr u32 kChainsLost = 0x30;
constexpr u32 kTimedOut = 0xFFFFFFFF;

namespace at {
constexpr u32 kDiscard = 0x12, kClear = 0x50, kForced = 0x82, kOpeningDraw = 0xAC, kOpeningModulo = 0xB4;
constexpr u32 kPhase4 = 0xC8, kPhase6 = 0xD4, kPhase5 = 0xDC, kColumn = 0x122, kChainTimer = 0x162;
constexpr u32 kGunCommand = 0x18C, kGunTimer = 0x1B0, kTimerOnly = 0x1EE, kFinalDraw = 0x234,
              kFinalTimer = 0x240;
} // namespace at

struct Chooser {
    const OverlayCode& c;
    u32 s;

    bool chains_lost() const { return (ld16(s + kPartLoss) & kChainsLost) == kChainsLost; }
    u32 timer(u32 jsr, u32 a, u32 b) const { return c.call(p_mnk::f_0602AF0C, jsr, a, b); }
    void ship_area() const {
        if (ld32(kShipAreaLock) == 0) st32(kShipAreaIndex, 2);
    }

    void opening() const {
        // Once both chain bits are set or the age level has risen, this last opening action moves
        // the stage to 1; until then the random choice below repeats.
        if (chains_lost() || ld16(s + kAgeLevel) != 0) {
            c.call(f_060E392C, at::kForced, s);
            // Written here because the set-up leaves the attack word alone; 4 lets the timer
            // decide when the attack ends.
            st16(s + kAttack, 4);
            st16(kBossDamageStage, 1);
            return;
        }
        c.ctx.r[1] = c.call(p_mnk::f_0605B91E, at::kOpeningDraw);
        c.ctx.r[0] = 3;
        switch (c.call(p_mnk::f_060567B8, at::kOpeningModulo)) {
        case 0:
            c.call(f_060E392C, at::kPhase4, s);
            st16(s + kAttack, 4);
            return;
        case 1:
            return void(c.call(f_060E38F0, at::kPhase6, s));
        default:
            return void(c.call(f_060E39AE, at::kPhase5, s));
        }
    }

    // Builds a row from 0 to 15. The paired bits count only when both are set: a loss word of 0x43
    // gives 1 + 2 = 3, while 0x41 gives 2.
    u32 loss_index() const {
        const u32 loss = ld16(s + kPartLoss);
        return ((loss & 3) == 3 ? 1 : 0) | ((loss & 0x40) != 0 ? 2 : 0) | ((loss & 12) == 12 ? 4 : 0) |
               (chains_lost() ? 8 : 0);
    }

    void main_state() const {
        const u32 index = loss_index();
        SH2Context& ctx = c.ctx;
        // The row waits in the stack word reserved at entry while the random call runs. Row 3 with
        // column 2 then reads byte 14 of the table.
        st32(ctx.r[15], index);
        const u32 column = c.call(p_mnk::f_0605B91E, at::kColumn) & 3;
        switch (ld8(kActions + 4 * ld32(ctx.r[15]) + column)) {
        case 3:
            st16(s + kCommandChain, 5);
            st16(s + kAttack, 1);
            st16(s + kFacingMode, 0);
            st16(s + kActionTimer, timer(at::kChainTimer, 360, 300));
            st16(s + kMovementMode, 2);
            return st8(s + part::kPhase, 4);
        case 4:
            ship_area();
            c.call(f_060E382E, at::kGunCommand, s);
            st16(s + kAttack, 2);
            st16(s + kFacingMode, chains_lost() ? 1 : 0);
            st16(s + kActionTimer, timer(at::kGunTimer, 360, 300));
            st16(s + kMovementMode, 2);
            return st8(s + part::kPhase, 4);
        case 5:
            ship_area();
            st16(s + kCommandTurret, 0xFFFF);
            st16(s + kCommandBurst, 0xFFFF);
            st16(s + kAttack, 4);
            st16(s + kFacingMode, 0);
            st16(s + kMovementMode, 99);
            st16(s + kActionTimer, timer(at::kTimerOnly, 360, 300));
            return st8(s + part::kPhase, 4);
        case 6:
            st16(s + kFacingMode, 3);
            return st8(s + part::kPhase, 8);
        case 7:
        case 8:
            st16(kBossDamageStage, 2);
            return final_attack();
        default:
            return;
        }
    }

    void final_attack() const {
        SH2Context& ctx = c.ctx;
        // With both chains lost the command stays 0, as the clearing left it.
        if (!chains_lost()) st16(s + kCommandChain, 5);
        st16(s + kFacingMode, 2);
        st16(s + kMovementMode, 98);
        st16(kCoreFireMode, 0xFFFE);
        st8(s + part::kPhase, 11);
        st32(ctx.r[15], c.call(p_mnk::f_0605B91E, at::kFinalDraw) & 63);
        const u32 base = timer(at::kFinalTimer, 1200, 1800);
        st16(s + kActionTimer, base + ld32(ctx.r[15]));
        st16(s + kAttack, 4);
    }
};
} // namespace

void f_060E3A8A(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3A8A);
    for (int i = 14; i >= 8; i--)
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    const Chooser ch{c, ctx.r[14] = ctx.r[4]};
    const u32 s = ch.s;
    auto leave = [&](u32 result) {
        ctx.r[0] = result;
        ctx.r[15] += 4;
        ctx.pr = pop(ctx);
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = pop(ctx);
        rts(ctx);
    };
    // The result is unused, but the call advances the random sequence that the later choices draw
    // from.
    c.call(p_mnk::f_0605B91E, at::kDiscard);
    const i32 age = i32(lds16(s + kAge));
    // The limits are exclusive: age 4800 is still level 1, and 7200 still chooses an action. From
    // 7201 the routine returns before the clearing, so the old commands remain.
    if (age > 4800) {
        st16(s + kAgeLevel, 2);
        if (age > 7200) {
            st8(s + part::kPhase, 15);
            return leave(kTimedOut);
        }
    } else {
        st16(s + kAgeLevel, age > 2400 ? 1 : 0);
    }
    c.call(f_060E3A74, at::kClear, s);
    switch (lds16(kBossDamageStage)) {
    case 0:
        ch.opening();
        break;
    case 1:
        ch.main_state();
        break;
    case 2:
        ch.final_attack();
        break;
    default:
        break;
    }
    leave(0);
}

} // namespace p_stg_c
