// The VDP2 item streamer: an object that moves one VDP2 graphics item into
// VDP2 memory a chunk a frame, raw items as they are and compressed ones
// through the tile decoder, waiting each frame until the copy has finished.
// The tag is looked at before the phase, so an item of an unknown format
// keeps its slot and does nothing for ever.
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/tile_decoder.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Streams graphics through object slots. A starter claims a slot and stores the item number and
// chunk size; the handler then sets up addresses in phase 0, copies in later calls, and frees the
// slot by clearing its kind. A separate query scans the same slots, so a caller can tell when
// streaming has ended. The slot carries the progress between calls.
Routine r_06027264{module, 0x06027264, f_06027264, 160};
Routine r_060273D2{module, 0x060273D2, f_060273D2, 32};
Routine r_06027420{module, 0x06027420, f_06027420, 20};

namespace {

constexpr u32 kHandler = 0x06027264;
constexpr u32 kFirstSlot = 7, kSlotCount = 7;
constexpr u32 kDmaUnmask = 0x060621CC;
constexpr u32 kCopy = 0x0606220E;
constexpr u32 kCopyState = 0x0606232E;

constexpr u32 kRawTag = 0x4244;                         // "BD"
constexpr u32 kPackedTags[] = {0x4344, 0x4746, 0x4750}; // "CD", "GF", "GP"

namespace item {
constexpr u32 kTag = 0, kDestination = 2, kData = 4, kSize = 8;
} // namespace item

// Starts a copy of n bytes from source to destination (r12 holds the copier).
void start_copy(SH2Context& ctx, const Timing& tm, u32 destination, u32 source, u32 n, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    r[4] = destination;
    r[5] = source;
    r[6] = n;
    branch_poll(ctx, tm);
    call(ctx, f_0606220E, ret); // the routine r12 holds
}
// Asks the copy's state (r13) until the copy has finished.
void wait_for_copy(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32* r = ctx.r;
    for (;;) {
        block(ctx, tm, 3);
        branch_poll(ctx, tm);
        call(ctx, f_0606232E, ret); // the routine r13 holds
        block(ctx, tm, 2);
        if (r[0] == 0) return;
        branch_poll(ctx, tm);
    }
}

} // namespace

void f_06027264(SH2Context& ctx) {
    enter(ctx, r_06027264);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[12] = kCopy;
    r[13] = kCopyState;
    const u32 s = r[14];
    // Items are 8-byte entries, so item 3 lies 24 bytes into the table.
    r[11] =
        ld32(kGraphicsIndex + graphics_index::kVdp2ItemTable) + ld16(s + item_streamer::kItem) * item::kSize;
    const u32 e = r[11];
    const u32 tag = ld16(e + item::kTag);
    // Must undo the entry pushes in reverse order, PR first and then the saved registers.
    auto leave = [&] {
        block(ctx, tm, 7);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 11);
        rts(ctx);
    };
    const u32 phase = ld8(s + slot::kPhase);
    if (tag == kRawTag) {
        block(ctx, tm, 3);
        if (phase == 0) {
            block(ctx, tm, 18);
            const u32 data = ld32(e + item::kData);
            // Raw data opens with a long holding its byte count, so the pixels start 4 bytes in.
            // The destination word counts 16-byte units: 0x100 means offset 0x1000 in VDP2 memory.
            st32(s + item_streamer::kBytesLeft, ld32(data));
            st32(s + item_streamer::kSource, data + 4);
            st32(s + item_streamer::kDestination, kVdp2Vram + ld16(e + item::kDestination) * 16);
            st8(s + slot::kPhase, 1);
            return leave();
        }
        if (phase > 2) return leave();
        block(ctx, tm, 2);
        branch_poll(ctx, tm);
        call(ctx, f_060621CC, 0x060272C4);
        block(ctx, tm, 6);
        const u32 left = ld32(s + item_streamer::kBytesLeft), chunk = ld32(s + item_streamer::kChunk);
        // A remainder equal to the chunk takes the final copy below. With 0x1800 bytes and a chunk
        // of 0x1000, the first copy moves 0x1000 and the second the last 0x800.
        if (left > chunk) {
            start_copy(ctx, tm, ld32(s + item_streamer::kDestination), ld32(s + item_streamer::kSource),
                       chunk, 0x060272DC);
            block(ctx, tm, 20);
            const u32 step = ld32(s + item_streamer::kChunk);
            st32(s + item_streamer::kBytesLeft, ld32(s + item_streamer::kBytesLeft) - step);
            // The addresses advance in whole longs while the byte count drops by the full chunk,
            // so the chunk must be a multiple of four for them to stay in step.
            st32(s + item_streamer::kSource, ld32(s + item_streamer::kSource) + (step & ~3u));
            st32(s + item_streamer::kDestination, ld32(s + item_streamer::kDestination) + (step & ~3u));
            wait_for_copy(ctx, tm, 0x0602730A);
            return leave();
        }
        start_copy(ctx, tm, ld32(s + item_streamer::kDestination), ld32(s + item_streamer::kSource), left,
                   0x0602731E);
        block(ctx, tm, 3);
        // The slot can be given up before the wait because the copier already has its addresses
        // and length.
        st8(s + slot::kKind, 0);
        wait_for_copy(ctx, tm, 0x0602732A);
        return leave();
    }
    bool packed = false;
    for (u32 t : kPackedTags)
        packed |= tag == t;
    block(ctx, tm, 6);
    if (!packed) return leave();
    if (phase == 0) {
        block(ctx, tm, 22);
        const u32 data = ld32(e + item::kData);
        st32(s + item_streamer::kSource, data);
        st32(s + item_streamer::kDestination, kVdp2Vram + ld16(e + item::kDestination) * 16);
        st8(s + slot::kPhase, 1);
        // The decoder is set up with its output buffer, the packed data and the chunk size. This
        // ends in a jump, so the registers are restored by hand first and the routine returns
        // straight to this handler's caller.
        r[4] = kGraphicsDecodeBuffer;
        r[5] = data;
        r[6] = ld32(s + item_streamer::kChunk);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 11);
        return jump(ctx, f_06004D3C);
    }
    if (phase > 2) return leave();
    block(ctx, tm, 2);
    branch_poll(ctx, tm);
    call(ctx, decode_tile_graphics_06004D54, 0x06027376);
    block(ctx, tm, 3);
    const u32 n = r[0];
    // Kept in r11 because the copy calls overwrite r0, and the end test below still needs the
    // count.
    r[11] = n;
    if (n != 0) {
        start_copy(ctx, tm, ld32(s + item_streamer::kDestination), kGraphicsDecodeBuffer, n, 0x06027388);
        block(ctx, tm, 8);
        st32(s + item_streamer::kDestination,
             ld32(s + item_streamer::kDestination) + (ld32(s + item_streamer::kChunk) & ~3u));
        // Every packed chunk goes through the same decode buffer, so the copy must be over before
        // another decode can refill it.
        wait_for_copy(ctx, tm, 0x060273A0);
    }
    block(ctx, tm, 5);
    // A short chunk marks the end. Data that fills its last chunk exactly needs one more call,
    // which decodes 0 bytes, skips the copy and frees the slot.
    if (r[11] < ld32(s + item_streamer::kChunk)) {
        block(ctx, tm, 2);
        st8(s + slot::kKind, 0);
    }
    leave();
}

// Takes the item number in r4 and the chunk size in r5, and returns 0, or -1 when no slot was
// free. Both arguments wait on the stack because the slot request needs r4 to r6.
void f_060273D2(SH2Context& ctx) {
    enter(ctx, r_060273D2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 11);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], r[5]);
    st16(r[15] + 4, r[4]);
    r[4] = kHandler;
    r[5] = kFirstSlot;
    r[6] = kSlotCount;
    branch_poll(ctx, tm);
    call(ctx, f_06007C38, 0x060273E6);
    block(ctx, tm, 3);
    const u32 at = r[0];
    if (at == 0) {
        block(ctx, tm, 1);
        r[0] = 0xFFFFFFFF;
    } else {
        block(ctx, tm, 9);
        st16(at + item_streamer::kItem, ld16(r[15] + 4));
        // The chunk must not be 0, or neither end test in the handler could be met. The phase is
        // not written here, so the set-up step relies on the slot arriving with phase 0.
        st32(at + item_streamer::kChunk, ld32(r[15]));
        r[0] = 0;
    }
    block(ctx, tm, 5);
    r[15] += 8;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06027420(SH2Context& ctx) {
    enter(ctx, r_06027420);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    r[4] = kObjectTable + kFirstSlot * kObjectSlotSize;
    // The end address is exclusive: slot 14 is the first one not looked at.
    r[5] = kObjectTable + (kFirstSlot + kSlotCount) * kObjectSlotSize;
    r[6] = kHandler;
    r[7] = kObjectSlotSize;
    r[0] = 0;
    for (r[2] = r[4]; r[2] < r[5]; r[2] += r[7]) {
        block(ctx, tm, 6);
        r[3] = ld8(r[2] + slot::kKind);
        // The kind is checked before the handler because a finished streamer clears only its kind,
        // and its handler address can still be in the slot.
        if (r[3] != 0) {
            block(ctx, tm, 4);
            r[3] = ld32(r[2] + slot::kHandler);
            if (r[3] == r[6]) {
                block(ctx, tm, 2);
                r[0] = 0xFFFFFFFF;
                return rts(ctx);
            }
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    rts(ctx);
}

} // namespace p_mnk
