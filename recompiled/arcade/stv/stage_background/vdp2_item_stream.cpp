// The VDP2 item stream: an object that moves one VDP2 graphics item into
// VDP2 video memory a chunk a frame, raw items as they are and compressed
// ones through the incremental decompressor, waiting each frame until the
// copy has finished. The tag is looked at before the phase, so an item of an
// unknown format keeps its slot and does nothing for ever. The running test
// probes 56 bytes apart from slot 7, as the game does, so only its first
// probe lies on a slot header.
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"

namespace p_stv {

Routine r_060240B8{module, 0x060240B8, f_060240B8, 160};
Routine r_06024226{module, 0x06024226, f_06024226, 26};
Routine r_0602425A{module, 0x0602425A, f_0602425A, 19};

using namespace stage_background;

namespace {

constexpr u32 kHandler = 0x060240B8;
constexpr u32 kProbes = 0x0607BF00, kProbeStep = 56, kProbeCount = 7;

constexpr u32 kRawTag = 0x4244;                         // "BD"
constexpr u32 kPackedTags[] = {0x4344, 0x4746, 0x4750}; // "CD", "GF", "GP"

namespace is = item_stream;

// Starts a copy of n bytes from source to destination (r12 holds the copier).
void start_copy(SH2Context& ctx, const Timing& tm, u32 destination, u32 source, u32 n, u32 ret) {
    u32* r = ctx.r;
    r[4] = destination;
    r[5] = source;
    r[6] = n;
    polled_via(ctx, tm, r[12], ret);
}
// Asks the copy's state (r13) until the copy has finished.
void wait_for_copy(SH2Context& ctx, const Timing& tm, u32 ret) {
    for (;;) {
        polled_via(ctx, tm, ctx.r[13], ret);
        if (ctx.r[0] == 0) return;
        branch_poll(ctx, tm);
    }
}

} // namespace

void f_060240B8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060240B8);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[12] = kBlockCopy;
    r[13] = kCopyState;
    const u32 s = r[14];
    r[11] = ld32(kVdp2ItemTablePointer) + ld16(s + is::kItem) * vdp2_item::kSize;
    const u32 e = r[11];
    const u32 tag = ld16(e + vdp2_item::kTag);
    auto leave = [&] {
        ctx.pr = pop(ctx);
        pop_saved(ctx, 11);
        rts(ctx);
    };
    const u32 phase = ld8(s + object::kPhase);
    if (tag == kRawTag) {
        if (phase == 0) {
            const u32 data = ld32(e + vdp2_item::kData);
            st32(s + is::kBytesLeft, ld32(data));
            st32(s + is::kSource, data + 4);
            st32(s + is::kDestination, kVdp2Vram + ld16(e + vdp2_item::kDestination) * 16);
            st8(s + object::kPhase, 1);
            return leave();
        }
        if (phase > 2) return leave();
        polled_call(ctx, tm, f_0605EB8C, 0x06024118);
        const u32 left = ld32(s + is::kBytesLeft), chunk = ld32(s + is::kChunk);
        if (left > chunk) {
            start_copy(ctx, tm, ld32(s + is::kDestination), ld32(s + is::kSource), chunk, 0x06024130);
            const u32 step = ld32(s + is::kChunk);
            st32(s + is::kBytesLeft, ld32(s + is::kBytesLeft) - step);
            st32(s + is::kSource, ld32(s + is::kSource) + (step & ~3u));
            st32(s + is::kDestination, ld32(s + is::kDestination) + (step & ~3u));
            wait_for_copy(ctx, tm, 0x0602415E);
            return leave();
        }
        start_copy(ctx, tm, ld32(s + is::kDestination), ld32(s + is::kSource), left, 0x06024172);
        st8(s + object::kKind, 0);
        wait_for_copy(ctx, tm, 0x0602417E);
        return leave();
    }
    bool packed = false;
    for (u32 t : kPackedTags)
        packed |= tag == t;
    if (!packed) return leave();
    if (phase == 0) {
        const u32 data = ld32(e + vdp2_item::kData);
        st32(s + is::kSource, data);
        st32(s + is::kDestination, kVdp2Vram + ld16(e + vdp2_item::kDestination) * 16);
        st8(s + object::kPhase, 1);
        r[4] = kDecodeBuffer;
        r[5] = data;
        r[6] = ld32(s + is::kChunk);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 11);
        return jump(ctx, f_06004776);
    }
    if (phase > 2) return leave();
    polled_call(ctx, tm, f_06004790, 0x060241CA);
    const u32 n = r[0];
    r[11] = n;
    if (n != 0) {
        start_copy(ctx, tm, ld32(s + is::kDestination), kDecodeBuffer, n, 0x060241DC);
        st32(s + is::kDestination, ld32(s + is::kDestination) + (ld32(s + is::kChunk) & ~3u));
        wait_for_copy(ctx, tm, 0x060241F4);
    }
    if (r[11] < ld32(s + is::kChunk)) st8(s + object::kKind, 0);
    leave();
}

void f_06024226(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06024226);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], r[5]);
    st16(r[15] + 4, r[4]);
    const u32 at = spawn_loader(ctx, tm, kHandler, 0x0602423A);
    r[4] = at;
    if (at == 0) {
        r[0] = 0xFFFFFFFF;
    } else {
        st16(at + is::kItem, ld16(r[15] + 4));
        st32(at + is::kChunk, ld32(r[15]));
        r[0] = 0;
    }
    r[15] += 8;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0602425A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602425A);
    u32* r = ctx.r;
    r[4] = kProbes;
    r[5] = kProbeCount;
    for (r[6] = 0; r[6] < r[5]; r[6]++, r[4] += kProbeStep) {
        r[0] = ld8(r[4] + object::kKind);
        if (r[0] != 0) {
            r[3] = ld32(r[4] + object::kHandler);
            r[2] = kHandler;
            if (r[3] == r[2]) {
                r[0] = 0xFFFFFFFF;
                return rts(ctx);
            }
        }
        branch_poll(ctx, tm);
    }
    r[0] = 0;
    rts(ctx);
}

} // namespace p_stv
