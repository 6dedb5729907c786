// The end of the large object's wait in an attack phase: the phase timer,
// or sooner the parts that carry the attack out being done with it.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_arcade_3 {

// Instruction count up to the next entry: the span ends before it.
Routine r_060E366C{module, 0x060E366C, f_060E366C, 123};

namespace {
namespace l = large;
constexpr u32 kEnemySlots = 0x060855C0, kEnemySlotCount = 48, kSlotBytes = 192;
constexpr u32 kHandler = 4;
constexpr u32 kWait = 0xFFFF'FFFF, kDone = 0;

// Whether a kind-124 part is still working off a pattern word: its slot
// holds the handler and phase 3 or 4, alive or not.
bool pattern_in_work(const Calls& c) {
    for (u32 k = 0; k < kEnemySlotCount; k++) {
        if (k) branch_poll(c.ctx, c.tm);
        const u32 s = kEnemySlots + k * kSlotBytes;
        const u32 phase = ld8(s + l::kPhase);
        if (ld32(s + kHandler) == kPatternPartHandler && (phase == 3 || phase == 4)) return true;
    }
    return false;
}
} // namespace

void f_060E366C(SH2Context& ctx) {
    slot_frame(ctx, r_060E366C, [](const Calls& c, u32 slot) {
        const u32 t = ld16(slot + l::kPhaseTimer);
        st16(slot + l::kPhaseTimer, t - 1);
        u32 result = kDone;
        if (t != 0) {
            switch (i32(lds16(slot + l::kAttackKind))) {
            case 1:
                result = c.call(p_stv::f_06013A30, 0x36, kBasePartHandler) == 0 ? kWait : kDone;
                break;
            case 2:
                if (c.call(p_stv::f_06013A30, 0x4C, kPatternPartHandler) == 0 && pattern_in_work(c))
                    result = kWait;
                break;
            default:
                // Kind 4, and any kind no attack stores: only the timer ends the wait.
                result = kWait;
                break;
            }
        }
        c.ctx.r[0] = result;
    });
}

} // namespace p_arcade_3
