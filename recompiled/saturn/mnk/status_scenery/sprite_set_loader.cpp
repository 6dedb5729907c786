// The sprite set loader: an object in the slots 7-13 that loads one sprite
// item a frame from a set's run list, so a large set is spread over many
// frames. A failed load does not stop it; a run of 0 loads wraps to 65536.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Loads a sprite set piecemeal from a list of runs, as a small state machine kept in an object
// slot. f_06027208 starts it from a set number and f_06027234 from the address of a run list; both
// return 0 in r0, or 0xFFFFFFFF when no slot was free. In the handler, phase 0 finds the list and
// falls into phase 1, which copies the next run into the slot; phase 2 then makes one load per
// call until the run is used up and goes back to phase 1. The slot is released at the end of the
// list.
Routine r_06027132{module, 0x06027132, f_06027132, 95};
Routine r_06027208{module, 0x06027208, f_06027208, 18};
Routine r_06027234{module, 0x06027234, f_06027234, 20};

namespace {

constexpr u32 kHandler = 0x06027132;
constexpr u32 kFirstSlot = 7, kSlotCount = 7;
constexpr u32 kEndOfRuns = 0xFFFF;
constexpr u32 kLargestSet = 256;

namespace run {
// Offsets within a run of the list: six 16-bit words, then the 32-bit address of the item table at
// 12.
constexpr u32 kItem = 0, kItemStep = 2, kCharacter = 4, kCharacterStep = 6, kColour = 8, kLoads = 10,
              kItemTable = 12;
} // namespace run

// The spawner in the loaders' slots; 0 when they are all taken.
u32 spawn_loader(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[4] = kHandler;
    ctx.r[5] = kFirstSlot;
    ctx.r[6] = kSlotCount;
    branch_poll(ctx, tm);
    call(ctx, f_06007C38, ret);
    return ctx.r[0];
}

} // namespace

void f_06027132(SH2Context& ctx) {
    enter(ctx, r_06027132);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 s = r[14];
    const u32 phase = ld8(s + slot::kPhase);
    // Undoes the two pushes in reverse order; every way out of the handler after them must pass
    // through here once.
    auto leave = [&] {
        block(ctx, tm, 4);
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    if (phase == 2) {
        block(ctx, tm, 14);
        r[4] = ld32(s + set_loader::kItemTable);
        r[5] = lds16(s + set_loader::kItem);
        r[6] = lds16(s + set_loader::kCharacter);
        r[7] = lds16(s + set_loader::kColour);
        branch_poll(ctx, tm);
        call(ctx, f_0600DAE8, 0x060271BC);
        block(ctx, tm, 20);
        // The steps are added modulo 65536, so a step of 0xFFFF counts down by one.
        st16(s + set_loader::kItem, ld16(s + set_loader::kItem) + ld16(s + set_loader::kItemStep));
        st16(s + set_loader::kCharacter,
             ld16(s + set_loader::kCharacter) + ld16(s + set_loader::kCharacterStep));
        const u32 left = (ld16(s + set_loader::kLoadsLeft) - 1) & 0xFFFF;
        st16(s + set_loader::kLoadsLeft, left);
        // The last load of a run only moves the pointer on. The next run is read at the following
        // call, so a run of 3 loads takes 4 calls: one to read it and three to load.
        if (left == 0) {
            block(ctx, tm, 6);
            st32(s + set_loader::kRun, ld32(s + set_loader::kRun) + set_loader::kRunSize);
            st8(s + slot::kPhase, 1);
        }
        return leave();
    }
    if (phase > 2) return leave();
    if (phase == 0) {
        block(ctx, tm, 5);
        const u32 n = ld16(s + set_loader::kSetNumber);
        // A number above 256 leaves the run pointer as it is, which is how a list address stored
        // by f_06027234 survives this phase. 256 itself still reads the table.
        if (n <= kLargestSet) {
            block(ctx, tm, 6);
            st32(s + set_loader::kRun, ld32(ld32(kGraphicsIndex + graphics_index::kSpriteSetTable) + n * 4));
        }
    }
    block(ctx, tm, 5);
    const u32 at = ld32(s + set_loader::kRun);
    // A null list ends the loader just as the end mark does, and the test for null comes first so
    // that address 0 is not read as a run.
    if (at == 0 || ld16(at + run::kItem) == kEndOfRuns) {
        block(ctx, tm, 2);
        st8(s + slot::kKind, 0);
        return leave();
    }
    block(ctx, tm, 24);
    st16(s + set_loader::kItem, ld16(at + run::kItem));
    st16(s + set_loader::kItemStep, ld16(at + run::kItemStep));
    st16(s + set_loader::kCharacter, ld16(at + run::kCharacter));
    st16(s + set_loader::kCharacterStep, ld16(at + run::kCharacterStep));
    st16(s + set_loader::kColour, ld16(at + run::kColour));
    st16(s + set_loader::kLoadsLeft, ld16(at + run::kLoads));
    st32(s + set_loader::kItemTable, ld32(at + run::kItemTable));
    st8(s + slot::kPhase, 2);
    leave();
}

void f_06027208(SH2Context& ctx) {
    enter(ctx, r_06027208);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 9);
    push(ctx, ctx.pr);
    r[15] -= 4;
    // The argument waits on the stack because spawn_loader puts the handler address in r4. Only
    // its low 16 bits are kept.
    st16(r[15], r[4]);
    const u32 at = spawn_loader(ctx, tm, 0x06027218);
    block(ctx, tm, 3);
    if (at == 0) {
        block(ctx, tm, 1);
        r[0] = 0xFFFFFFFF;
    } else {
        block(ctx, tm, 6);
        st16(at + set_loader::kSetNumber, ld16(r[15]));
        r[0] = 0;
    }
    block(ctx, tm, 5);
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06027234(SH2Context& ctx) {
    enter(ctx, r_06027234);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 9);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[4]);
    const u32 at = spawn_loader(ctx, tm, 0x06027244);
    block(ctx, tm, 3);
    if (at == 0) {
        block(ctx, tm, 1);
        r[0] = 0xFFFFFFFF;
    } else {
        block(ctx, tm, 9);
        // The list address goes straight into the run pointer, and the set number 0xFFFF, being
        // above 256, keeps phase 0 from replacing it.
        st32(at + set_loader::kRun, ld32(r[15]));
        st16(at + set_loader::kSetNumber, 0xFFFF);
        r[0] = 0;
    }
    block(ctx, tm, 5);
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
