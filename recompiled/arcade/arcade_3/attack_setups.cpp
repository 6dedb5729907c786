// The large object's attack set-ups: the kind-124 parts' pattern word by
// rank, and the entries into the wind-up (phase 6), the part attack
// (phase 4) and the roaming (phase 5) with their timers.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/memory_map.h"

namespace p_arcade_3 {

// Instruction counts up to the next entry: each span ends before it.
Routine r_060E3762{module, 0x060E3762, f_060E3762, 79};
Routine r_060E3800{module, 0x060E3800, f_060E3800, 48};
Routine r_060E3860{module, 0x060E3860, f_060E3860, 63};
Routine r_060E38DE{module, 0x060E38DE, f_060E38DE, 42};

namespace {
namespace l = large;
using p_stv::kGameProgress;
constexpr u32 kPartLossBits = 0x000C; // either of the second pair of parts
constexpr u32 kSelectorWide = 0, kSelectorNear = 2, kSelectorMode = 2;
constexpr u32 kTurnStill = 0, kTurnToCentre = 4, kFire = 0xFFFF;

// Each 32 points of progress make one row: 100 gives row 3, and 255 gives 7, the last row of the
// tables.
u32 rank_row() {
    return ld32(kGameProgress) >> 5;
}

} // namespace

// Packs the pattern number into the high byte and the count into the low byte. The draw's low
// three bits pick one of the row's eight patterns.
void f_060E3762(SH2Context& ctx) {
    slot_frame(ctx, r_060E3762, [](const Calls& c, u32 slot) {
        const u32 d = c.random(0x0C);
        const u32 row = rank_row();
        const u32 pattern = ld8(kPatternNumbers + 8 * row + (d & 7));
        u32 count = ld8(kPatternCounts + row);
        // Losing either part halves the count, rounded down but never below 1: 5 becomes 2, and 1
        // stays 1.
        if (ld16(slot + l::kLostParts) & kPartLossBits) count = count >> 1 ? count >> 1 : 1;
        st16(slot + l::kPattern, pattern << 8 | count);
    });
}

// Leaves kAttackKind as it was; f_060E39BE stores none after this call either.
void f_060E3800(SH2Context& ctx) {
    slot_frame(ctx, r_060E3800, [](const Calls& c, u32 slot) {
        st32(p_stv::kCameraMode, kSelectorWide);
        st16(slot + l::kTurnMode, kTurnStill);
        st16(slot + l::kMoveMode, kSelectorMode);
        st16(slot + l::kSideCommand, 3);
        st8(slot + l::kPhase, 6);
        st16(slot + l::kPhaseTimer, c.call(p_stv::f_06027BEC, 0x34, 90, 45));
    });
}

// The caller f_060E39BE stores attack kind 4 afterwards, for which f_060E366C lets only the timer
// end the wait.
void f_060E3860(SH2Context& ctx) {
    slot_frame(ctx, r_060E3860, [](const Calls& c, u32 slot) {
        st32(p_stv::kCameraMode, kSelectorNear);
        st16(slot + l::kTurnMode, kTurnToCentre);
        st16(slot + l::kMoveMode, kSelectorMode);
        st16(kCoreFire, kFire);
        struct Stage {
            u32 base, command;
        };
        // Indexed by fight stage; with the random 0 to 63 added, the timers run 180 to 243, 120 to
        // 183 and 240 to 303.
        static constexpr Stage kStages[] = {{180, 1}, {120, 2}, {240, 2}};
        const u32 stage = lds16(slot + l::kFightStage);
        // The unsigned compare also rejects negative stages; the old timer and side command then
        // stay, but phase 4 is still entered.
        if (stage < 3) {
            const Stage& s = kStages[stage];
            st16(slot + l::kPhaseTimer, s.base + (c.random(0x3C) & 63));
            st16(slot + l::kSideCommand, s.command);
        }
        st8(slot + l::kPhase, 4);
    });
}

void f_060E38DE(SH2Context& ctx) {
    slot_frame(ctx, r_060E38DE, [](const Calls& c, u32 slot) {
        st32(p_stv::kCameraMode, kSelectorNear);
        st16(slot + l::kTurnMode, kTurnStill);
        st16(slot + l::kMoveMode, kSelectorMode);
        const u32 d = c.random(0x14);
        const u32 length = lds16(kRoamLengths + 2 * rank_row());
        // Adds 0 to 59 to the rank's length, so a table value of 300 would give 300 to 359.
        st16(slot + l::kPhaseTimer, length + c.unsigned_remainder(d, 60, 0x22));
        st8(slot + l::kPhase, 5);
    });
}

} // namespace p_arcade_3
