// A VDP2 item streamed into VDP2 memory a chunk per frame change, to the
// caller's destination or the item's own, with the loading caption refreshed
// after every chunk on request: raw "BD" items copied as they are, "CD", "GF"
// and "GP" items through the tile decoder's buffer.
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"
#include "recompiled/saturn/mnk/startup/tile_decoder.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_06051880{module, 0x06051880, f_06051880, 132};

using namespace modes;

namespace {

// The locals: the record's address and the caption flag.
constexpr u32 kLocalRecord = 4;
constexpr u32 kLocalCaption = 0;

// Copies count bytes and waits for the copy's end, then the caption when
// asked for and the frame change. ret is the copy's return address; the
// others follow it.
void copy_chunk(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 count, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    r[4] = to;
    r[5] = from;
    r[6] = count;
    polled_call(ctx, tm, f_0606220E, ret);
    for (;;) {
        block(ctx, tm, 3);
        polled_call(ctx, tm, f_0606232E, ret + 6);
        block(ctx, tm, 2);
        if (r[0] == 0) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 4);
    if (ld32(r[15] + kLocalCaption) == 1) polled_call(ctx, tm, f_06022C34, ret + 14);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0606116E, ret + 20);
}

} // namespace

void f_06051880(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06051880);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[13] = r[5]; // chunk
    const bool caption = (r[6] & kCaptionFlag) != 0;
    r[11] = caption ? r[6] & ~kCaptionFlag : r[6]; // destination
    st32(r[15] + kLocalCaption, caption ? 1 : 0);
    auto leave = [&] {
        block(ctx, tm, 12);
        r[15] += 8;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };
    block(ctx, tm, 4);
    const u32 item = r[4] & 0xFFFF;
    if (item == 0) return leave();
    block(ctx, tm, 8);
    r[12] = ld32(kGraphicsIndex + graphics_index::kVdp2ItemTable) + item * vdp2_item::kSize;
    st32(r[15] + kLocalRecord, r[12]);
    const u32 tag = ld16(r[12] + vdp2_item::kTag);
    block(ctx, tm, 3);
    if (tag == vdp2_item::kRaw) {
        block(ctx, tm, 2);
        polled_call(ctx, tm, f_060621CC, 0x060518C8);
        block(ctx, tm, 8);
        const u32 data = ld32(r[12] + vdp2_item::kData);
        r[14] = ld32(data); // bytes left
        r[9] = data + 4;    // source
        if (r[11] == 0) r[11] = kVdp2Vram + ld16(r[12] + vdp2_item::kOffset) * 16;
        r[10] = r[13] & ~3u; // advance
        for (;;) {
            block(ctx, tm, 3);
            if (r[14] > r[13]) {
                copy_chunk(ctx, tm, r[11], r[9], r[13], 0x060518F0);
                block(ctx, tm, 4);
                r[11] += r[10];
                r[9] += r[10];
                r[14] -= r[13];
            } else {
                copy_chunk(ctx, tm, r[11], r[9], r[14], 0x0605192A);
                r[14] = 0;
            }
            block(ctx, tm, 2);
            if (r[14] == 0) break;
            branch_poll(ctx, tm);
        }
        return leave();
    }
    block(ctx, tm, 9);
    if (tag != vdp2_item::kTiles && tag != vdp2_item::kGraphicsF && tag != vdp2_item::kGraphicsP)
        return leave();
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_060621CC, 0x0605196E);
    block(ctx, tm, 8);
    const u32 source = ld32(r[12] + vdp2_item::kData);
    if (r[11] == 0) r[11] = kVdp2Vram + ld16(r[12] + vdp2_item::kOffset) * 16;
    r[4] = kGraphicsDecodeBuffer;
    r[5] = source;
    r[6] = r[13];
    polled_call(ctx, tm, f_06004D3C, 0x0605198E);
    for (;;) {
        block(ctx, tm, 2);
        polled_call(ctx, tm, decode_tile_graphics_06004D54, 0x06051994);
        block(ctx, tm, 3);
        r[14] = r[0];
        if (r[14] != 0) {
            copy_chunk(ctx, tm, r[11], kGraphicsDecodeBuffer, r[14], 0x060519A4);
            block(ctx, tm, 3);
            r[11] += r[14] & ~3u;
        }
        block(ctx, tm, 3);
        if (r[14] < r[13]) break;
        branch_poll(ctx, tm);
    }
    leave();
}

} // namespace p_mnk
