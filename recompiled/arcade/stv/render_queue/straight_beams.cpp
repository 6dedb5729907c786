// Straight beams laid out from a script of (pattern, width factor, length
// factor) entries: each entry takes a scratch record and queues a stretched
// segment from the previous end point to the next one along the owner's
// direction, at a running length; the chain stops at the script's end, when
// the pool is used up, or right after a segment whose far edge lies wholly
// off screen. The flat beam stays at the start's depth and follows jumps back
// in its script; the tilted one climbs by the owner's elevation.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_stv {

Routine r_06010854{module, 0x06010854, f_06010854, 140};
Routine r_06010990{module, 0x06010990, f_06010990, 220};

namespace {
using namespace render_queue;

// |the signed word at w| against the halved screen size at size, which is
// pushed around the call; true when it is no larger.
bool within(SH2Context& ctx, const Timing& tm, u32 w, u32 size, u32 ret) {
    u32* r = ctx.r;
    block_issue_at(ctx, tm, ret - 0x0E, ret - 0x06);
    push(ctx, ld32(size) >> 1);
    r[4] = lds16(w);
    branch_poll(ctx, tm);
    call_via(ctx, kAbsolute, ret);
    block_issue_at(ctx, tm, ret, ret + 0x04);
    r[1] = pop(ctx);
    ctx.t = r[0] <= r[1];
    return ctx.t;
}

// The far edge at q (two corners 6 bytes apart), read whatever q is: the
// first corner's y only when its x passed.
bool off_screen(SH2Context& ctx, const Timing& tm, u32 q, u32 at) {
    if (within(ctx, tm, q, kScreenWidth, at + 0x10) && within(ctx, tm, q + 2, kScreenHeight, at + 0x26))
        return false;
    return !within(ctx, tm, q + 6, kScreenWidth, at + 0x3C) || !within(ctx, tm, q + 8, kScreenHeight, at + 0x52);
}

// The script entry's record: pattern, then the owner's colour and draw mode.
void fill(u32 rec, u32 owner, u32 pattern) {
    st16(rec + sprite::kPattern, pattern);
    st16(rec + sprite::kColour, ld16(owner + sprite::kColour));
    st16(rec + sprite::kDrawMode, ld16(owner + sprite::kDrawMode));
}
u32 direction(u32 table, u32 angle) {
    return lds16(table + 2 * (angle >> 8));
}

void close_beam(SH2Context& ctx, const Timing& tm, u32 at, u32 frame) {
    block_issue_at(ctx, tm, at, at + 0x12);
    ctx.r[15] += frame;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

// r14 owner, r13 start, r12 script position, r11 running length; the current
// point at the stack pointer, the previous one above it.
void f_06010854(SH2Context& ctx) {
    using namespace render_queue;
    enter(ctx, r_06010854);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    constexpr u32 a = 0x06010854;
    issue(ctx, tm, a, a + 0x12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 24;
    const u32 cur = r[15], prev = r[15] + 12;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    block_issue_at(ctx, tm, a + 0x14, a + 0x2A);
    for (u32 k = 0; k < 12; k += 4)
        st32(prev + k, ld32(r[13] + k));
    st32(cur + 8, ld32(r[13] + 8));
    r[11] = 0;
    for (bool again = false;; again = true) {
        if (again) branch_poll(ctx, tm);
        block_issue_at(ctx, tm, a + 0x2C, a + 0x30);
        r[10] = lds16(r[12]);
        if (r[10] == 0) break;
        if (i32(r[10]) < 0) {
            block_issue_at(ctx, tm, a + 0x32, a + 0x3A);
            r[12] -= (0 - r[10]) * 6;
            r[10] = lds16(r[12]);
        }
        block_issue_at(ctx, tm, a + 0x3C, a + 0x3E);
        branch_poll(ctx, tm);
        call(ctx, f_0600DB80, a + 0x42);
        block_issue_at(ctx, tm, a + 0x42, a + 0x46);
        r[9] = r[0];
        if (r[9] == 0) break;
        block_issue_at(ctx, tm, a + 0x48, a + 0x8C);
        fill(r[9], r[14], r[10]);
        r[7] = (lds16(r[12] + 2) * lds16(r[14] + sprite::kSizeWord)) << 7;
        r[11] += lds16(r[12] + 4) * lds16(r[14] + sprite::kScale);
        r[12] += 6;
        r[8] = ld16(r[14] + sprite::kAngle);
        st32(cur, ld32(r[13]) + direction(kDirectionXTable, r[8]) * r[11]);
        st32(cur + 4, ld32(r[13] + 4) - direction(kDirectionYTable, r[8]) * r[11]);
        r[4] = r[9];
        r[5] = prev;
        r[6] = cur;
        branch_poll(ctx, tm);
        call(ctx, f_0600F778, a + 0x90);
        if (off_screen(ctx, tm, r[0], a + 0x90)) break;
        block_issue_at(ctx, tm, a + 0xF0, a + 0x100);
        for (u32 k = 0; k < 12; k += 4)
            st32(prev + k, ld32(cur + k));
    }
    close_beam(ctx, tm, a + 0x102, 24);
}

// r14 owner, r13 start, r11 running length; the script position in the
// long at the stack pointer, the current point above it, the previous above
// that. Every segment's end is recomputed in all three axes.
void f_06010990(SH2Context& ctx) {
    using namespace render_queue;
    enter(ctx, r_06010990);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    constexpr u32 a = 0x06010990;
    issue(ctx, tm, a, a + 0x12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 28;
    const u32 at = r[15], cur = r[15] + 4, prev = r[15] + 16;
    r[14] = r[4];
    r[13] = r[5];
    st32(at, r[6]);
    block_issue_at(ctx, tm, a + 0x14, a + 0x2A);
    for (u32 k = 0; k < 12; k += 4)
        st32(prev + k, ld32(r[13] + k));
    st32(cur + 8, ld32(r[13] + 8));
    r[11] = 0;
    // The next script word, the read position advanced past it.
    const auto next_word = [&] {
        const u32 p = ld32(at);
        st32(at, p + 2);
        return ld16(p);
    };
    for (bool again = false;; again = true) {
        if (again) branch_poll(ctx, tm);
        block_issue_at(ctx, tm, a + 0x2C, a + 0x34);
        r[10] = next_word();
        if (r[10] == 0) break;
        block_issue_at(ctx, tm, a + 0x36, a + 0x38);
        branch_poll(ctx, tm);
        call(ctx, f_0600DB80, a + 0x3C);
        block_issue_at(ctx, tm, a + 0x3C, a + 0x40);
        r[9] = r[0];
        if (r[9] == 0) break;
        block_issue_at(ctx, tm, a + 0x42, a + 0xB8);
        fill(r[9], r[14], r[10]);
        r[7] = (exts16(next_word()) * lds16(r[14] + sprite::kSizeWord)) << 7;
        r[11] += exts16(next_word()) * lds16(r[14] + sprite::kScale);
        r[8] = ld16(r[14] + sprite::kAngle);
        const u32 tilt = ld16(r[14] + sprite::kElevation);
        const u32 climb = direction(kDirectionYTable, tilt);
        const u32 h = u32(i32(direction(kDirectionXTable, r[8]) * climb) >> 8);
        const u32 v = u32(i32(direction(kDirectionYTable, r[8]) * climb) >> 8);
        st32(cur, ld32(r[13]) + h * r[11]);
        st32(cur + 4, ld32(r[13] + 4) - v * r[11]);
        st32(cur + 8, ld32(r[13] + 8) + direction(kDirectionXTable, tilt) * r[11]);
        r[4] = r[9];
        r[5] = prev;
        r[6] = cur;
        branch_poll(ctx, tm);
        call(ctx, f_0600F594, a + 0xBC);
        if (off_screen(ctx, tm, r[0], a + 0xBC)) break;
        block_issue_at(ctx, tm, a + 0x11C, a + 0x12C);
        for (u32 k = 0; k < 12; k += 4)
            st32(prev + k, ld32(cur + k));
    }
    close_beam(ctx, tm, a + 0x12E, 28);
}

} // namespace p_stv
