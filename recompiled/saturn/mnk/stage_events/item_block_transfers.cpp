// Blocks of VDP2 items copied into VDP2 video memory by SCU DMA, waited for
// in a busy loop that spends the poll budget, or streamed by a transfer
// object in 22 pieces of 128 bytes, one a run.
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

Routine r_06039E68{module, 0x06039E68, f_06039E68, 114};
Routine r_06039F72{module, 0x06039F72, f_06039F72, 37};
Routine r_06039FBC{module, 0x06039FBC, f_06039FBC, 56};

namespace {

// The table's address is read from the graphics index at each call, so no copy of it is kept here.
// Entries are 8 bytes long.
u32 item_entry(u32 item) {
    return ld32(kGraphicsIndex + graphics_index::kVdp2ItemTable) + 8 * item;
}
// The entry holds the address in units of 16 bytes: a stored 0x100 means 0x1000 bytes into video
// memory.
u32 item_vram(u32 entry) {
    return kVdp2Vram + 16 * ld16(entry + 2);
}
u32 item_source(u32 entry) {
    return ld32(entry + 4);
}

// Prepare, start the copy, and wait until the last copy has ended. `at` is
// the address of the first call's JSR.
void copy_and_wait(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 bytes, u32 at) {
    // Each return address is the JSR's own address plus 4, because SH-2 calls have a delay slot.
    // The three JSRs lie at `at`, `at` + 10 and `at` + 16, so all callers must have this same code
    // layout.
    u32* r = ctx.r;
    polled_call(ctx, tm, f_060621CC, at + 4);
    block(ctx, tm, {at + 4, at + 10, 5});
    r[4] = to;
    r[5] = from;
    r[6] = bytes;
    polled_call(ctx, tm, f_0606220E, at + 14);
    // There is no time limit: the loop ends when the status call returns 0, and the caller does
    // not go on before that.
    for (;;) {
        block(ctx, tm, {at + 14, at + 18, 4});
        polled_call(ctx, tm, f_0606232E, at + 20);
        block(ctx, tm, {at + 20, at + 22, 3});
        if (r[0] == 0) break;
        branch_poll(ctx, tm);
    }
}

} // namespace

// The item number is the low 14 bits of r4, and r5 is the block's index. Bit 15 asks for a
// streamed copy and is tested first, so bit 14 has no effect there. Returns 1 in r0, or 0 if no
// object could be had for streaming.
void f_06039E68(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06039E68);
    u32* r = ctx.r;
    block(ctx, tm, {0x06039E68, 0x06039E80, 20});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[14] = r[4] & 0xFFFF;
    r[13] = r[5];
    r[12] = item_entry(r[14] & 0x3FFF);
    if (r[14] & 0x8000) {
        // Streamed: the object copies the sheet block on its own runs.
        block(ctx, tm, {0x06039E82, 0x06039E8C, 6});
        r[4] = kTransferHandler;
        r[5] = kMessageFirstSlot;
        r[6] = kMessageSlots;
        polled_call(ctx, tm, f_06007CEC, 0x06039E90);
        if (r[0] == 0) {
            block(ctx, tm, {0x06039E90, 0x06039E94, 4});
            r[0] = 0;
        } else {
            block(ctx, tm, {0x06039E96, 0x06039EC0, 30});
            const u32 object = r[0];
            // The object needs its source and destination before its first run. Its progress is
            // not set here, since the handler clears that itself in phase 0 or 1.
            st8(object + slot::kKind, message_kind::kCaption);
            st32(object + transfer_slot::kSource,
                 item_source(r[12]) + kSheetBlockOffset + r[13] * kSheetBlockStride);
            st32(object + transfer_slot::kDestination, item_vram(r[12]));
            r[0] = 1;
        }
    } else {
        block(ctx, tm, {0x06039EC2, 0x06039EC6, 3});
        // Bit 14 takes blocks packed one after another from the start of the item's data. Without
        // it the blocks lie a sheet stride apart, beginning at the sheet offset.
        const u32 from = (r[14] & 0x4000)
                             ? item_source(r[12]) + r[13] * kItemBlockBytes
                             : item_source(r[12]) + kSheetBlockOffset + r[13] * kSheetBlockStride;
        copy_and_wait(ctx, tm, item_vram(r[12]), from, kItemBlockBytes, 0x06039F0C);
        block(ctx, tm, {0x06039F24, 0x06039F26, 2});
        r[0] = 1;
    }
    block(ctx, tm, {0x06039F28, 0x06039F34, 12});
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Here the whole halfword is the item number, with no mode bits, and the blocks are counted from
// the start of the data without the sheet offset. The result is 0, unlike the 1 of the other copy.
void f_06039F72(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06039F72);
    u32* r = ctx.r;
    block(ctx, tm, {0x06039F72, 0x06039F80, 12});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = item_entry(r[4] & 0xFFFF);
    r[13] = r[5];
    copy_and_wait(ctx, tm, item_vram(r[14]), item_source(r[14]) + r[13] * kSheetBlockStride, kLargeBlockBytes,
                  0x06039F82);
    block(ctx, tm, {0x06039F98, 0x06039FA4, 8});
    r[0] = 0;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06039FBC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06039FBC);
    u32* r = ctx.r;
    block(ctx, tm, {0x06039FBC, 0x06039FC8, 10});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 phase = ld8(r[14] + slot::kPhase);
    // The phase was read once above, so a first run sets up and then goes on to copy the first
    // piece in the same call.
    if (phase <= 1) {
        block(ctx, tm, {0x06039FCA, 0x06039FD4, 8});
        st32(r[14] + transfer_slot::kProgress, 0);
        st8(r[14] + slot::kPhase, 2);
    }
    if (phase <= 2) {
        block(ctx, tm, {0x06039FD6, 0x06039FDA, 3});
        // Progress is counted in longwords, hence the factor 4: after three pieces it is 96, which
        // is byte 384 in both source and destination.
        const u32 progress = 4 * ld32(r[14] + transfer_slot::kProgress);
        copy_and_wait(ctx, tm, ld32(r[14] + transfer_slot::kDestination) + progress,
                      ld32(r[14] + transfer_slot::kSource) + progress, transfer_slot::kPieceBytes,
                      0x06039FE6);
        block(ctx, tm, {0x0603A008, 0x0603A018, 10});
        const u32 now = ld32(r[14] + transfer_slot::kProgress) + transfer_slot::kPieceBytes / 4;
        st32(r[14] + transfer_slot::kProgress, now);
        // Each piece adds 32, so 22 pieces reach 704. The test is for equality, so the end value
        // must stay a multiple of 32 or the copying would run past it.
        if (now == transfer_slot::kEnd) st8(r[14] + slot::kKind, 0);
    } else if (phase == 3) {
        // Phase 3 ends the object without a further copy, and higher phases do nothing.
        block(ctx, tm, {0x0603A01A, 0x0603A01E, 3});
        st8(r[14] + slot::kKind, 0);
    }
    block(ctx, tm, {0x0603A020, 0x0603A028, 6});
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
