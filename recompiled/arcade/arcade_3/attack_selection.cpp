// The large object's choice of its next action: the fight stage by the time
// fought (and the time-out past 7200 frames), then by the attack cycle an
// opening choice, a table row chosen by the destroyed pairs of parts, or the
// long attack.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/memory_map.h"

namespace p_arcade_3 {

// Instruction count up to the large object's trail step (0x060E3C1C), which
// its handler's frame tail enters by a jump.
Routine r_060E39BE{module, 0x060E39BE, f_060E39BE, 303};

namespace {
namespace l = large;
constexpr i32 kLateFight = 4800, kMiddleFight = 2400, kTimeOut = 7200;
constexpr u32 kTimedOutPhase = 15, kPartAttackPhase = 4, kChargePhase = 8, kLongAttackPhase = 11;
constexpr u32 kOpening = 0, kMainCycle = 1, kLongAttack = 2;
constexpr u32 kCorePair = 0x30; // bits 4 and 5
constexpr u32 kSelectorNear = 2, kSelectorMode = 2, kSideMode = 98, kBoxMode = 99;
constexpr u32 kBaseAttack = 5, kCommandAll = 0xFFFF, kCoreQuickFire = 0xFFFE;

bool both(u32 bits, u32 pair) {
    return (bits & pair) == pair;
}

// The row of the action table: one bit for each pair (and the lone bit 6)
// whose parts are all destroyed.
u32 action_row(u32 lost) {
    return (both(lost, 0x03) ? 1 : 0) | (lost & 0x40 ? 2 : 0) | (both(lost, 0x0C) ? 4 : 0) |
           (both(lost, 0x30) ? 8 : 0);
}

void long_attack(const Calls& c, u32 slot) {
    if (!both(ld16(slot + l::kLostParts), kCorePair)) st16(slot + l::kBaseCommand, kBaseAttack);
    st16(slot + l::kTurnMode, 2);
    st16(slot + l::kMoveMode, kSideMode);
    st16(kCoreFire, kCoreQuickFire);
    st8(slot + l::kPhase, kLongAttackPhase);
    const u32 d = c.random(0x2A0);
    st16(slot + l::kPhaseTimer, c.call(p_stv::f_06027BEC, 0x2B0, 1200, 1800) + (d & 63));
    st16(slot + l::kAttackKind, 4);
}

// The common close of the table's part attacks: the rank's length, the
// selector movement and phase 4.
void part_attack_end(const Calls& c, u32 slot, u32 at, u32 mode_first) {
    if (mode_first) st16(slot + l::kMoveMode, mode_first);
    st16(slot + l::kPhaseTimer, c.call(p_stv::f_06027BEC, at, 360, 300));
    if (!mode_first) st16(slot + l::kMoveMode, kSelectorMode);
    st8(slot + l::kPhase, kPartAttackPhase);
}

void run_action(const Calls& c, u32 slot, u32 code) {
    switch (code) {
    case 3:
        st16(slot + l::kBaseCommand, kBaseAttack);
        st16(slot + l::kAttackKind, 1);
        st16(slot + l::kTurnMode, 0);
        part_attack_end(c, slot, 0x164, 0);
        break;
    case 4:
        st32(p_stv::kCameraMode, kSelectorNear);
        c.call(f_060E3762, 0x18C, slot);
        st16(slot + l::kAttackKind, 2);
        st16(slot + l::kTurnMode, both(ld16(slot + l::kLostParts), kCorePair) ? 1 : 0);
        part_attack_end(c, slot, 0x1BC, 0);
        break;
    case 5:
        st32(p_stv::kCameraMode, kSelectorNear);
        st16(slot + l::kSideCommand, kCommandAll);
        st16(slot + l::kGunCommand, kCommandAll);
        st16(slot + l::kAttackKind, 4);
        st16(slot + l::kTurnMode, 0);
        part_attack_end(c, slot, 0x1FC, kBoxMode);
        break;
    case 6:
        st16(slot + l::kTurnMode, 3);
        st8(slot + l::kPhase, kChargePhase);
        break;
    case 7:
    case 8:
        st16(kAttackCycle, kLongAttack);
        long_attack(c, slot);
        break;
    default:
        break;
    }
}
} // namespace

void f_060E39BE(SH2Context& ctx) {
    slot_frame(ctx, r_060E39BE, [](const Calls& c, u32 slot) {
        c.random(0x0A);
        const i32 t = i16(ld16(slot + l::kFightFrames));
        u32 result = 0;
        if (t > kLateFight) st16(slot + l::kFightStage, 2);
        if (t > kTimeOut) {
            st8(slot + l::kPhase, kTimedOutPhase);
            result = 0xFFFFFFFF;
        } else {
            if (t <= kLateFight) st16(slot + l::kFightStage, t > kMiddleFight ? 1 : 0);
            c.call(f_060E39A8, 0x4E, slot);
            switch (i32(lds16(kAttackCycle))) {
            case kOpening:
                if (both(ld16(slot + l::kLostParts), kCorePair) || ld16(slot + l::kFightStage) != 0) {
                    c.call(f_060E3860, 0x7A, slot);
                    st16(slot + l::kAttackKind, 4);
                    st16(kAttackCycle, kMainCycle);
                } else {
                    switch (c.unsigned_remainder(c.random(0x94), 3, 0x9E)) {
                    case 0:
                        c.call(f_060E3860, 0xB0, slot);
                        st16(slot + l::kAttackKind, 4);
                        break;
                    case 1:
                        c.call(f_060E3800, 0xC6, slot);
                        break;
                    default:
                        c.call(f_060E38DE, 0xD2, slot);
                        break;
                    }
                }
                break;
            case kMainCycle: {
                const u32 row = action_row(ld16(slot + l::kLostParts));
                const u32 d = c.random(0x130);
                run_action(c, slot, ld8(kActionTable + 4 * row + (d & 3)));
                break;
            }
            case kLongAttack:
                long_attack(c, slot);
                break;
            default:
                break;
            }
        }
        c.ctx.r[0] = result;
    });
}

} // namespace p_arcade_3
