// Play-record updates. End positions are ORed into the low nibble of the
// stage byte, never stored, so a record that gets two end updates keeps the
// OR of both; only the closing of a play that started at the very beginning
// stores the whole-run mark 0xFF.
#include "recompiled/saturn/mnk/main_loop/play_record_updates.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/main_loop/backup_calls.h"
#include "recompiled/saturn/mnk/main_loop/play_records.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Marks how far a play got in its record, which record_of finds from r4. The low nibble of the
// stage byte combines a stage number (0 to 7) with the parity of the loop in bit 3. The routines
// that change the stage byte then pass the record in r5 to f_06006716. Demonstration play leaves
// records untouched throughout.
Routine r_060067E4{module, 0x060067E4, f_060067E4, 68};
Routine r_0600686C{module, 0x0600686C, f_0600686C, 31};
Routine r_060068AA{module, 0x060068AA, f_060068AA, 62};
Routine r_06006926{module, 0x06006926, f_06006926, 15};
Routine r_06006944{module, 0x06006944, f_06006944, 2};

using namespace saves;

namespace {
constexpr u32 kShiftLeft = 0x06056AA4;
constexpr u32 kWholeRun = 0xFF;

// Loop 2 gives 0 and loop 3 gives 8, so only odd and even loops are told apart.
inline u32 stage_state_bit() {
    return (ld32(kLoopNumber) & 1) << 3;
}
// The stage before the current one, modulo 8 (stage 0 gives 7).
inline u32 previous_stage_end() {
    // Adding 0xFF and masking subtracts one: stage 3 gives 258 & 7 = 2.
    return stage_state_bit() | ((ld8(kStageNumberByte) + 0xFF) & 7);
}
} // namespace

// Records the current stage as the end position, and in stage play also sets flag 0x04.
void f_060067E4(SH2Context& ctx) {
    enter(ctx, r_060067E4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    if (ld8(kModeByte) == kModeDemonstration) {
        block(ctx, tm, 2);
        rts(ctx);
        return;
    }
    block(ctx, tm, 24);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    const u32 rec = r[14] = record_of(r[4]);
    const u32 end = stage_state_bit() | (ld8(kStageNumberByte) & 7);
    st8(rec + record::kStage, ld8(rec + record::kStage) | end);
    r[5] = rec;
    branch_poll(ctx, tm);
    call(ctx, f_06006716, 0x06006834);
    block(ctx, tm, 6);
    // The mode is read again after the call; other modes get the stage update without the flag.
    if (ld8(kModeByte) == kModeStagePlay) {
        block(ctx, tm, 5);
        st8(rec + record::kFlags, ld8(rec + record::kFlags) | 0x04);
    }
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Records the stage before the current one, in stage play only. It ends in a tail jump, so it
// needs no stack.
void f_0600686C(SH2Context& ctx) {
    enter(ctx, r_0600686C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    if (ld8(kModeByte) != kModeStagePlay) {
        block(ctx, tm, 2);
        rts(ctx);
        return;
    }
    block(ctx, tm, 26);
    const u32 rec = record_of(r[4]);
    st8(rec + record::kStage, ld8(rec + record::kStage) | previous_stage_end());
    r[5] = rec;
    jump(ctx, f_06006716);
}

void f_060068AA(SH2Context& ctx) {
    enter(ctx, r_060068AA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    if (ld8(kModeByte) == kModeDemonstration) {
        block(ctx, tm, 2);
        rts(ctx);
        return;
    }
    block(ctx, tm, 12);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    // The player number is kept in r13 because the ship lookup after the call still needs it.
    r[13] = r[4];
    const u32 rec = r[14] = record_of(r[4]);
    // An empty high nibble marks a play from the very beginning. Once 0xFF is stored the nibble is
    // full, so a second closing takes the other branch, where the OR leaves 0xFF unchanged.
    if ((ld8(rec + record::kStage) & 0xF0) == 0) {
        block(ctx, tm, 4);
        st8(rec + record::kStage, kWholeRun);
    } else {
        block(ctx, tm, 18);
        st8(rec + record::kStage, ld8(rec + record::kStage) | previous_stage_end());
    }
    block(ctx, tm, 3);
    r[5] = rec;
    branch_poll(ctx, tm);
    call(ctx, f_06006716, 0x060068EC);
    block(ctx, tm, 8);
    const u32 ship = ld8(kShipChoice + (r[13] & 0xFFFF));
    if (ship != 0) {
        block(ctx, tm, 6);
        // Choices of 3 and above share one bit. Choice 5 becomes 3, so r0 = 1 is shifted left by
        // r1 = 2 and bit value 4 is added; choice 0 sets nothing.
        const u32 n = ship >= 3 ? 3 : ship;
        r[0] = 1;
        r[1] = n - 1;
        branch_poll(ctx, tm);
        call(ctx, f_06056AA4, 0x06006906);
        block(ctx, tm, 7);
        st8(kShipClearFlags, ld8(kShipClearFlags) | r[0]);
    }
    block(ctx, tm, 7);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Sets flag 0x08 alone: the stage byte stays as it is and f_06006716 is not called.
void f_06006926(SH2Context& ctx) {
    enter(ctx, r_06006926);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    if (ld8(kModeByte) == kModeDemonstration) {
        block(ctx, tm, 2);
        rts(ctx);
        return;
    }
    block(ctx, tm, 14);
    const u32 rec = record_of(r[4]);
    st8(rec + record::kFlags, ld8(rec + record::kFlags) | 0x08);
    rts(ctx);
}

// Returns at once without reading or changing a record.
void f_06006944(SH2Context& ctx) {
    enter(ctx, r_06006944);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 3);
    rts(ctx);
}

} // namespace p_mnk
