// Vertical-blank-in: the frame-change field step with the VDP2 commit, the
// disc-change stop, the field count, and the service of vram_transfer_queue.
//
// The SH-2 handler ends by jumping into the queue service at 0x06011BEC; the
// service's body is copied here, so the handler does the service itself with
// the service's own block charges.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/startup/vblank_in.h"

#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06005430{module, 0x06005430, f_06005430, 75}; // 20 of its own, 55 of the service

namespace {
// Routines of the program that this one calls, by their SH-2 entries.
constexpr u32 kFrameChangeFieldStep = 0x060611EC;
constexpr u32 kReadHirq = 0x0606404E;
constexpr u32 kQueueService = 0x06011BEC;
constexpr u32 kDmaCopy = 0x0606220E;
constexpr u32 kLoadGraphicsList = 0x0600DED0;

} // namespace

// The queue service from its first block on; the handler has already popped
// PR, so the service's RTS returns to the handler's caller.
void serve_vram_transfer_queue(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    // Save r14-r8 and PR and reserve one long for the entry being served.
    block(ctx, tm, 28);
    for (u32 k = 0; k < 7; k++) {
        issue(ctx, tm, kQueueService + 2 * k);
        push(ctx, r[14 - k]);
    }
    issue(ctx, tm, 0x06011BFA);
    push(ctx, ctx.pr);
    issue(ctx, tm, 0x06011BFC);
    r[15] -= 4;
    issue(ctx, tm, 0x06011BFE, 0x06011C00);
    r[14] = kVramTransferQueue;
    r[11] = kDmaCopy;
    block(ctx, tm, 4);
    issue(ctx, tm, 0x06011C02, 0x06011C04); // BRA with its slot
    r[12] = kLoadGraphicsList;
    r[13] = 0;

    for (;;) {
        // The entry at index r13; the first free one ends the service.
        block(ctx, tm, 10);
        issue(ctx, tm, 0x06011C0C, 0x06011C12);
        r[10] = r[14] + kQueueEntrySize * r[13];
        issue(ctx, tm, 0x06011C14);
        r[9] = ld32(r[10] + queue_entry::kKind);
        issue(ctx, tm, 0x06011C16);
        ctx.t = r[9] == 0;
        issue(ctx, tm, 0x06011C18);
        if (ctx.t) break;

        block(ctx, tm, 4);
        issue(ctx, tm, 0x06011C1A, 0x06011C1C);
        r[1] = queue_entry::kLongestDma;
        ctx.t = r[9] > r[1];
        issue(ctx, tm, 0x06011C1E);
        if (!ctx.t) {
            // A DMA of L 16-bit units.
            block(ctx, tm, 15);
            issue(ctx, tm, 0x06011C20);
            st32(r[15], r[10]);
            issue(ctx, tm, 0x06011C22);
            r[4] = ld32(r[10] + queue_entry::kDestination);
            issue(ctx, tm, 0x06011C24);
            r[5] = ld32(r[10] + queue_entry::kSource);
            issue(ctx, tm, 0x06011C26, 0x06011C28);
            r[6] = r[9] << 1;
            r[3] = r[11];
            issue(ctx, tm, 0x06011C2A); // JSR with its slot
            branch_poll(ctx, tm);
            call(ctx, f_0606220E, 0x06011C30);
            block(ctx, tm, 3);
            issue(ctx, tm, 0x06011C30); // BRA to the join with its slot
        } else {
            // A graphics list.
            block(ctx, tm, 6);
            issue(ctx, tm, 0x06011C34);
            r[4] = ld32(r[10] + queue_entry::kList);
            issue(ctx, tm, 0x06011C36);
            branch_poll(ctx, tm);
            call(ctx, f_0600DED0, 0x06011C3A);
        }
        // Free the entry only now that its work has been started.
        block(ctx, tm, 5);
        issue(ctx, tm, 0x06011C3A);
        r[2] = 0;
        issue(ctx, tm, 0x06011C3C);
        st32(r[10] + queue_entry::kKind, r[2]);

        block(ctx, tm, 7);
        issue(ctx, tm, 0x06011C3E, 0x06011C46);
        r[13] += 1;
        ctx.t = r[13] >= kQueueEntries;
        issue(ctx, tm, 0x06011C48);
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }

    // Release the long, restore PR and r8-r14.
    block(ctx, tm, 27);
    issue(ctx, tm, 0x06011C4A);
    r[15] += 4;
    issue(ctx, tm, 0x06011C4C);
    ctx.pr = pop(ctx);
    for (u32 k = 0; k < 6; k++) {
        issue(ctx, tm, 0x06011C4E + 2 * k);
        r[8 + k] = pop(ctx);
    }
    issue(ctx, tm, 0x06011C5A); // RTS with the last pop
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06005430(SH2Context& ctx) {
    enter(ctx, r_06005430);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    // 1. The frame-change field step (and, when due, the VDP2 frame commit).
    block(ctx, tm, 7);
    issue(ctx, tm, 0x06005430);
    push(ctx, ctx.pr);
    issue(ctx, tm, 0x06005432);
    r[3] = kFrameChangeFieldStep;
    issue(ctx, tm, 0x06005434);
    branch_poll(ctx, tm);
    call(ctx, f_060611EC, 0x06005438);

    // 2. The CD block's HIRQ.
    block(ctx, tm, 4);
    issue(ctx, tm, 0x06005438);
    r[3] = kReadHirq;
    issue(ctx, tm, 0x0600543A);
    branch_poll(ctx, tm);
    call(ctx, f_0606404E, 0x0600543E);

    // 3. A changed disc ends the run through the BIOS's exit to the system.
    block(ctx, tm, 3);
    issue(ctx, tm, 0x0600543E);
    ctx.t = (r[0] & kHirqDiscChange) == 0;
    issue(ctx, tm, 0x06005440);
    if (!ctx.t) {
        block(ctx, tm, 7);
        issue(ctx, tm, 0x06005442);
        r[3] = kBiosExitVector;
        issue(ctx, tm, 0x06005444);
        r[3] = ld32(r[3]);
        issue(ctx, tm, 0x06005446);
        branch_poll(ctx, tm);
        call_via(ctx, r[3], 0x0600544A);
    }

    // 4. Count the field.
    block(ctx, tm, 14);
    issue(ctx, tm, 0x0600544A);
    r[2] = kVblankCounter;
    issue(ctx, tm, 0x0600544C);
    r[1] = ld32(r[2]);
    issue(ctx, tm, 0x0600544E);
    r[1] += 1;
    issue(ctx, tm, 0x06005450);
    st32(r[2], r[1]);
    issue(ctx, tm, 0x06005452);
    r[3] = kQueueService;
    // 5. JMP into the service with PR popped in the slot.
    issue(ctx, tm, 0x06005454);
    ctx.pr = pop(ctx);
    serve_vram_transfer_queue(ctx, tm);
}

} // namespace p_mnk
