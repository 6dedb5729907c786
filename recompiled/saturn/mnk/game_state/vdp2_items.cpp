// VDP2 graphics items put into VRAM: raw "BD" items by one DMA copy, the
// compressed "CD", "GF" and "GP" items through a decoder into the graphics
// decode buffer and from there by DMA, whole, streamed a chunk per frame
// change, or as a byte range of a raw item. Every routine waits for its copies
// to end, so the caller may reuse VRAM and the buffers at once.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/sprite_decoder.h"
#include "recompiled/saturn/mnk/startup/tile_decoder.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0601176C{module, 0x0601176C, f_0601176C, 91};
Routine r_06011822{module, 0x06011822, f_06011822, 9};
Routine r_06011A38{module, 0x06011A38, f_06011A38, 3};
Routine r_06011868{module, 0x06011868, f_06011868, 79};
Routine r_0601190A{module, 0x0601190A, f_0601190A, 150};
Routine r_06011A3E{module, 0x06011A3E, f_06011A3E, 62};

namespace {
enum class Kind : u8 { raw, compressed, other };

// The entry's tag, destination and data: r10 the tag, r11 the destination,
// r12 the data address.
Kind read_entry(SH2Context& ctx, const Timing& tm, u32 entry) {
    u32* r = ctx.r;
    block(ctx, tm, 12);
    r[10] = ld16(entry + vdp2_item::kTag);
    r[11] = kVdp2Vram + ld16(entry + vdp2_item::kOffset) * 16;
    r[12] = ld32(entry + vdp2_item::kData);
    if (r[10] == vdp2_item::kRaw) return Kind::raw;
    block(ctx, tm, 6);
    if (r[10] == vdp2_item::kTiles || r[10] == vdp2_item::kGraphicsF || r[10] == vdp2_item::kGraphicsP)
        return Kind::compressed;
    block(ctx, tm, 3);
    r[0] = r[10];
    return Kind::other;
}

u32 item_entry(u32 item) {
    return ld32(kGraphicsIndex + graphics_index::kVdp2ItemTable) + item * vdp2_item::kSize;
}

// Saves r14 down to r[lowest] and PR, and puts them back. PR is pushed last:
// the tile decoder's load timing reads the caller's return address on top of
// the stack (one long further in the streaming routine, which keeps a local).
void save(SH2Context& ctx, const Timing& tm, int lowest) {
    block(ctx, tm, u32(16 - lowest));
    push_saved(ctx, lowest);
    push(ctx, ctx.pr);
}
void restore(SH2Context& ctx, const Timing& tm, int lowest) {
    block(ctx, tm, u32(18 - lowest));
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
    rts(ctx);
}

void prepare(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_060621CC, ret);
}
// Starts a copy of count bytes and waits until it has ended (r0 = 0).
void copy_and_wait(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 count, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    r[4] = to;
    r[5] = from;
    r[6] = count;
    polled_call(ctx, tm, f_0606220E, ret);
    for (;;) {
        block(ctx, tm, 3);
        polled_call(ctx, tm, f_0606232E, ret + 8);
        block(ctx, tm, 2);
        if (r[0] == 0) return;
        branch_poll(ctx, tm);
    }
}
void frame_wait(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0606116E, ret);
}

// A raw item whole: its length long, then the bytes.
void raw_whole(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32* r = ctx.r;
    prepare(ctx, tm, ret);
    copy_and_wait(ctx, tm, r[11], r[12] + 4, ld32(r[12]), ret + 8);
}

// The tile decoder's steps of at most step bytes, each copied before the next
// is decoded: a step reads back into the bytes of the step before it. The
// decode call returns to decode_ret, the site the decoder's load timing knows.
void tile_steps(SH2Context& ctx, const Timing& tm, u32 step, bool wait_frames, u32 ret, u32 decode_ret) {
    u32* r = ctx.r;
    prepare(ctx, tm, ret);
    block(ctx, tm, 5);
    r[13] = step;
    r[4] = kGraphicsDecodeBuffer;
    r[5] = r[12];
    r[6] = r[13];
    polled_call(ctx, tm, f_06004D3C, ret + 8);
    for (;;) {
        block(ctx, tm, 2);
        polled_call(ctx, tm, decode_tile_graphics_06004D54, decode_ret);
        block(ctx, tm, 3);
        r[14] = r[0];
        if (r[14] != 0) {
            copy_and_wait(ctx, tm, r[11], kGraphicsDecodeBuffer, r[14], decode_ret + 4);
            block(ctx, tm, 4);
            r[11] += r[14] & ~3u;
            if (wait_frames) frame_wait(ctx, tm, decode_ret + 20);
        }
        block(ctx, tm, 3);
        if (r[14] < r[13]) return;
        branch_poll(ctx, tm);
    }
}

void item_body(SH2Context& ctx, const Timing& tm) {
    save(ctx, tm, 10);
    switch (read_entry(ctx, tm, ctx.r[4])) {
    case Kind::raw:
        raw_whole(ctx, tm, 0x06011790);
        break;
    case Kind::compressed:
        tile_steps(ctx, tm, kTileStep, false, 0x060117C0, 0x060117EE);
        break;
    case Kind::other:
        break;
    }
    restore(ctx, tm, 10);
}

// Item 0 is no item; only the low 16 bits of the number count.
bool no_item(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 3);
    ctx.r[4] &= 0xFFFF;
    return ctx.r[4] == 0;
}
} // namespace

void f_0601176C(SH2Context& ctx) {
    enter(ctx, r_0601176C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    item_body(ctx, tm);
}

void f_06011822(SH2Context& ctx) {
    enter(ctx, r_06011822);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    if (no_item(ctx, tm)) {
        ctx.r[0] = 0;
        return rts(ctx);
    }
    block(ctx, tm, 5);
    ctx.r[4] = item_entry(ctx.r[4]);
    item_body(ctx, tm);
}

void f_06011A38(SH2Context& ctx) {
    enter(ctx, r_06011A38);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 3);
    st16(kCurrentVdp2Item, ctx.r[4] & 0xFFFF);
    jump(ctx, f_06011822);
}

void f_06011868(SH2Context& ctx) {
    enter(ctx, r_06011868);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    if (no_item(ctx, tm)) {
        r[0] = 0;
        return rts(ctx);
    }
    save(ctx, tm, 10);
    switch (read_entry(ctx, tm, item_entry(r[4]))) {
    case Kind::raw:
        raw_whole(ctx, tm, 0x0601189A);
        break;
    case Kind::compressed:
        // Decoded in one piece into the upper half of the buffer.
        prepare(ctx, tm, 0x060118CA);
        block(ctx, tm, 4);
        r[4] = kSpriteDecodeWindow;
        r[5] = r[12];
        polled_call(ctx, tm, decode_sprite_graphics_06004704, 0x060118EC);
        copy_and_wait(ctx, tm, r[11], kSpriteDecodeWindow, r[0], 0x060118F0);
        break;
    case Kind::other:
        break;
    }
    restore(ctx, tm, 10);
}

void f_0601190A(SH2Context& ctx) {
    enter(ctx, r_0601190A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    if (no_item(ctx, tm)) {
        r[0] = 0;
        return rts(ctx);
    }
    save(ctx, tm, 9);
    block(ctx, tm, 2);
    r[15] -= 4;
    st32(r[15], r[5]); // chunk size
    switch (read_entry(ctx, tm, item_entry(r[4]))) {
    case Kind::raw: {
        prepare(ctx, tm, 0x0601193C);
        block(ctx, tm, 6);
        r[14] = ld32(r[12]); // bytes left
        r[9] = r[12] + 4;    // source
        r[13] = ld32(r[15]); // chunk
        for (;;) {
            block(ctx, tm, 4);
            const u32 step = r[13] & ~3u;
            if (r[14] > r[13]) {
                copy_and_wait(ctx, tm, r[11], r[9], r[13], 0x06011958);
                block(ctx, tm, 4);
                r[9] += step;
                r[11] += step;
                r[14] -= r[13];
            } else {
                // An item of length 0 still makes one copy of 0 bytes.
                copy_and_wait(ctx, tm, r[11], r[9], r[14], 0x06011978);
                r[14] = 0;
            }
            frame_wait(ctx, tm, 0x06011990);
            block(ctx, tm, 3);
            if (r[14] == 0) break;
            branch_poll(ctx, tm);
        }
        break;
    }
    case Kind::compressed:
        tile_steps(ctx, tm, ld32(r[15]), true, 0x060119C8, 0x060119FE);
        break;
    case Kind::other:
        break;
    }
    block(ctx, tm, 2);
    r[15] += 4;
    restore(ctx, tm, 9);
}

void f_06011A3E(SH2Context& ctx) {
    enter(ctx, r_06011A3E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 3);
    if ((r[4] & 0xFFFF) == 0) return rts(ctx);
    save(ctx, tm, 9);
    r[13] = r[5];
    r[14] = r[6];
    r[9] = r[7];
    if (read_entry(ctx, tm, item_entry(r[4] & 0xFFFF)) == Kind::raw) {
        // The offset counts from the data address, so offsets 0-3 are the
        // item's length long.
        prepare(ctx, tm, 0x06011A62);
        copy_and_wait(ctx, tm, r[11] + r[14], r[12] + r[13], r[9], 0x06011A70);
    } else if (r[10] != vdp2_item::kRaw) {
        r[0] = r[10];
    }
    restore(ctx, tm, 9);
}

} // namespace p_mnk
