// VDP2 graphics items into VDP2 VRAM. A raw item ("BD") goes in one SCU DMA
// copy; a compressed one ("CD", "GF", "GP") is decoded whole, or piece by
// piece through a window that each copy drains before the next piece is
// decoded into it. Every copy is polled to its end before the routine goes on.
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_stv {

Routine r_060111B0{module, 0x060111B0, f_060111B0, 91};
Routine r_06011266{module, 0x06011266, f_06011266, 35};
Routine r_060112AC{module, 0x060112AC, f_060112AC, 81};
Routine r_0601134E{module, 0x0601134E, f_0601134E, 151};
Routine r_0601147C{module, 0x0601147C, f_0601147C, 3};
Routine r_06011482{module, 0x06011482, f_06011482, 63};

namespace {
using namespace display_text;

enum class Kind { raw, compressed, other };
Kind kind_of(u32 entry) {
    switch (ld16(entry + item::kTag)) {
    case item::kRaw:
        return Kind::raw;
    case item::kPacked:
    case item::kGraphicsF:
    case item::kGraphicsP:
        return Kind::compressed;
    default:
        return Kind::other;
    }
}
u32 destination_of(u32 entry) {
    return kVdp2Vram + 16 * ld16(entry + item::kOffset);
}
// The entry of item number r4, or 0 for item 0 (whose entry is never read).
u32 entry_of(u32 r4) {
    const u32 n = r4 & 0xFFFF;
    return n == 0 ? 0 : ld32(kVdp2ItemTablePointer) + item::kSize * n;
}

void prepare(SH2Context& ctx, const Timing& tm, u32 ret) {
    polled_call(ctx, tm, f_0605EB8C, ret);
}
// A raw item's byte count and data copied in one transfer.
void raw_whole(SH2Context& ctx, const Timing& tm, u32 entry, u32 ret) {
    prepare(ctx, tm, ret);
    const u32 data = ld32(entry + item::kData);
    dma_copy(ctx, tm, destination_of(entry), data + 4, ld32(data), ret + 0x10, ret + 0x16);
}

// The decoder run over a window of `window` bytes from the stream window's
// start, each piece copied after the last; with frame_waits a frame change
// follows each piece. The first piece shorter than the window is the last.
void window_pieces(SH2Context& ctx, const Timing& tm, u32 entry, u32 window, bool frame_waits, u32 ret) {
    u32* r = ctx.r;
    prepare(ctx, tm, ret);
    u32 to = destination_of(entry);
    r[4] = kDecodeBuffer;
    r[5] = ld32(entry + item::kData);
    r[6] = window;
    polled_call(ctx, tm, f_06004776, ret + 0x0C);
    for (;;) {
        polled_call(ctx, tm, f_06004790, ret + 0x12);
        const u32 k = r[0];
        if (k != 0) {
            r[4] = to;
            r[5] = kDecodeBuffer;
            r[6] = k;
            polled_call(ctx, tm, f_0605EBCE, ret + 0x1E);
            to += k & ~3u;
            poll_dma(ctx, tm, ret + 0x26);
            if (frame_waits) polled_call(ctx, tm, f_0605D9CA, ret + 0x30);
        }
        if (k < window) return;
        branch_poll(ctx, tm);
    }
}

// The work of a raw or a compressed item between the saves of r[lowest]-r14
// and PR and their restores; any other tag does nothing.
template <typename Raw, typename Compressed>
void by_kind(SH2Context& ctx, u32 entry, int lowest, Raw raw, Compressed compressed) {
    push_saved(ctx, lowest);
    push(ctx, ctx.pr);
    switch (kind_of(entry)) {
    case Kind::raw:
        raw();
        break;
    case Kind::compressed:
        compressed();
        break;
    case Kind::other:
        break;
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
    rts(ctx);
}
} // namespace

void f_060111B0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060111B0);
    const u32 entry = ctx.r[4];
    by_kind(
        ctx, entry, 8, [&] { raw_whole(ctx, tm, entry, 0x060111D4); },
        [&] { window_pieces(ctx, tm, entry, kStreamWindowSize, false, 0x06011200); });
}

void f_06011266(SH2Context& ctx) {
    core_entry(ctx, r_06011266);
    const u32 entry = entry_of(ctx.r[4]);
    if (entry == 0) return rts(ctx);
    ctx.r[4] = entry;
    jump(ctx, f_060111B0);
}

void f_0601147C(SH2Context& ctx) {
    core_entry(ctx, r_0601147C);
    st16(kKeptGraphicsItem, ctx.r[4] & 0xFFFF);
    jump(ctx, f_06011266);
}

void f_060112AC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060112AC);
    u32* r = ctx.r;
    const u32 entry = entry_of(r[4]);
    if (entry == 0) return rts(ctx);
    by_kind(
        ctx, entry, 12, [&] { raw_whole(ctx, tm, entry, 0x060112D6); },
        [&] {
            prepare(ctx, tm, 0x06011308);
            r[4] = kWholeItemBuffer;
            r[5] = ld32(entry + item::kData);
            polled_call(ctx, tm, f_0600472C, 0x06011312);
            dma_copy(ctx, tm, destination_of(entry), kWholeItemBuffer, r[0], 0x0601131E, 0x06011326);
        });
}

void f_0601134E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601134E);
    u32* r = ctx.r;
    const u32 entry = entry_of(r[4]);
    if (entry == 0) return rts(ctx);
    const u32 chunk = r[5];
    by_kind(
        ctx, entry, 8,
        [&] {
            prepare(ctx, tm, 0x0601137C);
            const u32 data = ld32(entry + item::kData);
            u32 to = destination_of(entry), from = data + 4, remaining = ld32(data);
            const u32 step = chunk & ~3u;
            // A rest of exactly one chunk goes as the last; a count of 0 still
            // makes one transfer of nothing.
            for (;;) {
                if (remaining > chunk) {
                    dma_copy(ctx, tm, to, from, chunk, 0x06011392, 0x0601139A);
                    to += step;
                    from += step;
                    remaining -= chunk;
                } else {
                    dma_copy(ctx, tm, to, from, remaining, 0x060113B2, 0x0601139A);
                    remaining = 0;
                }
                polled_call(ctx, tm, f_0605D9CA, 0x060113C4);
                if (remaining == 0) break;
                branch_poll(ctx, tm);
            }
        },
        [&] { window_pieces(ctx, tm, entry, chunk, true, 0x060113F0); });
}

void f_06011482(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06011482);
    u32* r = ctx.r;
    const u32 entry = entry_of(r[4]);
    if (entry == 0 || kind_of(entry) != Kind::raw) return rts(ctx);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 s = r[5], d = r[6], k = r[7];
    prepare(ctx, tm, 0x060114B0);
    dma_copy(ctx, tm, destination_of(entry) + d, ld32(entry + item::kData) + s, k, 0x060114C2, 0x060114CA);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_stv
