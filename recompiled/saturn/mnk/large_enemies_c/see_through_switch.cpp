// A large enemy's see-through switch: the kit's child-spawning step decides
// whether the enemy sits in the band where it is drawn meshed, and the enemy's
// depth against player 1's view decides whether it is drawn at all. The mesh
// state lives in bit 8 of the caller's flags word, so the draw-flags words are
// written only when that state changes.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

Routine r_0604068C{module, 0x0604068C, f_0604068C, 96};

namespace {

constexpr u32 kMeshOn = 0x100;
constexpr u32 kMeshedDraw = 0x180;
constexpr u32 kPlainDraw = 0x80;
constexpr u32 kInBand = 2;
constexpr u32 kBehindView = 0x100;
constexpr u32 kDrawn = 1;
constexpr u32 kHidden = 0;
constexpr u32 kDrawnBelowState = 2;
constexpr u32 kParameterLongs = 9;
constexpr u32 kRecordBytes = 96;
constexpr u32 kRecordDrawFlags = 6;

void switch_draw_flags(const HandlerCode& c, u32 first, u32 s, u32 a, u32 b, u32 value) {
    c.run(first, first + 6, 4);
    st16(s + large_slot::kDrawFlags, value);
    for (u32 k = a; i32(k) < i32(b); k++) {
        c.run(first + 8, first + 0x16, 8);
        st16(ld32(s + large_slot::kFirstRecord) + k * kRecordBytes + kRecordDrawFlags, value);
        branch_poll(c.ctx, c.tm);
    }
}

} // namespace

void f_0604068C(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604068C);
    u32* r = ctx.r;
    c.run(0x00, 0x0A, 12);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = exts16(r[5]);
    r[12] = exts16(r[6]);
    r[11] = r[7];
    const u32 counter = ld32(r[15] + 28);
    const u32 parameters = ld32(r[15] + 32);
    c.run(0x0C, 0x1E, 10);
    const u32 view = ld32(kShadowPlane1);
    const u32 view_depth = ld32(view + kFrameEntryDepth);
    if (i32(ld32(r[14] + large_slot::kZ)) >= i32(view_depth)) {
        c.run(0x20, 0x22, 2);
        r[10] = kBehindView;
    } else if (ld16(view + kFrameEntryState) >= kDrawnBelowState) {
        c.run(0x24, 0x2E, 6);
        r[10] = kDrawn;
    } else {
        c.run(0x30, 0x32, 2);
        r[10] = kHidden;
    }
    c.run(0x34, 0x3C, 5);
    r[15] -= kParameterLongs * 4;
    for (u32 i = 0; i < kParameterLongs * 4; i += 4) {
        c.run(0x3E, 0x46, 6);
        st32(r[15] + i, ld32(parameters + i));
        branch_poll(ctx, c.tm);
    }
    const u32 answer = c.call(f_06048A3E, 0x4C, r[14], 0, counter, r[11]);
    c.run(0x50, 0x58, 5);
    r[15] += kParameterLongs * 4;
    const u32 flags = ld16(r[11]);
    if (answer == kInBand) {
        c.run(0x5A, 0x62, 5);
        if ((flags & kMeshOn) == 0) {
            switch_draw_flags(c, 0x64, r[14], r[13], r[12], kMeshedDraw);
            c.run(0x7C, 0x84, 5);
            st16(r[11], ld16(r[11]) | kMeshOn);
        }
        r[10] = kDrawn;
    } else if (flags & kMeshOn) {
        c.run(0x8A, 0x90, 4);
        switch_draw_flags(c, 0x92, r[14], r[13], r[12], kPlainDraw);
        c.run(0xAA, 0xB2, 5);
        st16(r[11], ld16(r[11]) & 0xFEFF);
    }
    c.run(0xB4, 0xC0, 10);
    r[0] = r[10];
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

} // namespace p_mnk
