// The segmented beam from a start point to an end point, for an owner record
// and a layout of nine words: a first piece of fixed length, a body of equal
// pieces joined edge to edge, and a flat head around the end point, each in
// a scratch record. Lengths and widths are widened from table words through
// the C run time's doubles. The free-standing pieces take the second term of
// their mean depth from the stack, 56 bytes below this routine's stack
// pointer, where the last double product (or joined piece) left a long.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/sprite_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_060104B4{module, 0x060104B4, f_060104B4, 420};

namespace {
using namespace render_queue;

// The layout's words: first piece, body, head.
namespace layout {
constexpr u32 kFirstPattern = 0, kFirstLength = 2, kFirstWidth = 4;
constexpr u32 kBodyPattern = 6, kBodyLength = 8, kBodyWidth = 10;
constexpr u32 kHeadPattern = 12, kHeadHeight = 14, kHeadWidth = 16;
} // namespace layout

// The frame above the stack pointer F: the points A, B, P1, the body's start
// (a copy of P1), Q and the head's four corners.
constexpr u32 kA = 0, kB = 12, kP1 = 24, kStart = 36, kQ = 48, kHead = 60;
constexpr u32 kFrame = 108;
constexpr u32 kOne = 0x00010000;
constexpr u32 kDoubleHigh65536 = 0x40F00000; // 65536.0, low word 0

// v (already extended) as 16.16: converted to a double at F-24 by converter,
// times 65536.0 (pushed at F-16 through register c) into F-8, truncated
// back. Three calls, returning at ret, ret + 0x0C and ret + 0x14.
u32 widen(SH2Context& ctx, const Timing& tm, u32 v, SH2Fn converter, int c, u32 ret) {
    u32* r = ctx.r;
    block_issue_at(ctx, tm, ret - 0x16, ret - 0x04);
    r[15] -= 8;
    r[c] = 0;
    push(ctx, r[c]);
    r[c] = kDoubleHigh65536;
    push(ctx, r[c]);
    r[15] -= 8;
    r[0] = v;
    r[4] = r[15];
    push(ctx, r[4]);
    branch_poll(ctx, tm);
    call(ctx, converter, ret);
    block_issue_at(ctx, tm, ret, ret + 0x06);
    r[4] = r[15] + 16;
    push(ctx, r[4]);
    branch_poll(ctx, tm);
    call(ctx, f_06053CEC, ret + 0x0C);
    block_issue_at(ctx, tm, ret + 0x0C, ret + 0x0E);
    branch_poll(ctx, tm);
    call(ctx, f_06053B68, ret + 0x14);
    return r[0];
}

// A z beyond the camera is brought to 1.0 in front of it.
u32 in_front(u32 z) {
    const u32 cz = ld32(kCameraZ);
    return i32(z) > i32(cz) ? cz - kOne : z;
}
} // namespace

// r14 owner, r13 layout, r12 the current record, r11 the distance, r10 the
// first length, r9 the body's piece count, r8 its half-width.
void f_060104B4(SH2Context& ctx) {
    using namespace render_queue;
    enter(ctx, r_060104B4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    constexpr u32 a = 0x060104B4;
    issue(ctx, tm, a, a + 0x12);
    const u32 f = open_saved_frame(ctx, 8, kFrame);
    r[14] = r[4];
    r[13] = r[7];
    // The points live in saved registers across the calls; kept as locals.
    const u32 s = r[5], e = r[6];
    const auto finish = [&](u32 at) {
        block_issue_at(ctx, tm, at, at + 0x0E);
        close_saved_frame(ctx, 8, kFrame);
    };
    // The next part record into r12, the call returning at ret; false when
    // the pool is used up.
    const auto take = [&](u32 ret) {
        branch_poll(ctx, tm);
        call(ctx, f_0600DB80, ret);
        block_issue_at(ctx, tm, ret, ret + 0x04);
        r[12] = r[0];
        return r[12] != 0;
    };
    if (!take(a + 0x18)) return finish(a + 0x37A);

    block_issue_at(ctx, tm, a + 0x1E, a + 0x2A);
    fill_part(r[12], r[14], ld16(r[13] + layout::kFirstPattern));
    st32(f + kA, ld32(s) + widen(ctx, tm, lds16(r[14] + sprite::kStartOffsetX), f_06053BF4, 2, a + 0x44));
    st32(f + kA + 4, ld32(s + 4) + widen(ctx, tm, lds16(r[14] + sprite::kStartOffsetY), f_06053BF4, 2, a + 0x6E));
    block_issue_at(ctx, tm, a + 0x82, a + 0xA8);
    st32(f + kA + 8, in_front(ld32(s + 8)));
    st32(f + kB, ld32(e));
    st32(f + kB + 4, ld32(e + 4));
    st32(f + kB + 8, in_front(ld32(e + 8)));
    r[4] = f + kA;
    r[5] = f + kB;
    branch_poll(ctx, tm);
    call(ctx, f_060044CE, a + 0xAC);
    r[11] = r[0];
    r[10] = widen(ctx, tm, ld16(r[13] + layout::kFirstLength), f_06053E5C, 2, a + 0xC6);

    block_issue_at(ctx, tm, a + 0xDA, a + 0xDE);
    if (i32(r[10]) >= i32(r[11])) {
        // One piece from A to B.
        r[7] = widen(ctx, tm, ld16(r[13] + layout::kFirstWidth) >> 1, f_06053BF4, 2, a + 0xF6);
        block_issue_at(ctx, tm, a + 0x10A, a + 0x110);
        r[4] = r[12];
        r[5] = f + kA;
        r[6] = f + kB;
        branch_poll(ctx, tm);
        call(ctx, f_0600F594, a + 0x114);
    } else {
        r[10] = widen(ctx, tm, ld16(r[13] + layout::kFirstLength), f_06053E5C, 2, a + 0x12E);
        block_issue_at(ctx, tm, a + 0x142, a + 0x14A);
        r[4] = f + kA;
        r[5] = f + kB;
        r[6] = f + kP1;
        r[7] = r[10];
        // A step of 0 writes nothing, which would leave P1 as whatever the
        // stack held: the beam then starts its body at A.
        if (r[10] == 0) copy_point(f + kP1, f + kA);
        branch_poll(ctx, tm);
        call(ctx, f_06014A06, a + 0x14E);
        r[7] = widen(ctx, tm, ld16(r[13] + layout::kFirstWidth) >> 1, f_06053BF4, 2, a + 0x166);
        block_issue_at(ctx, tm, a + 0x17A, a + 0x180);
        r[4] = r[12];
        r[5] = f + kA;
        r[6] = f + kP1;
        branch_poll(ctx, tm);
        call(ctx, f_0600F594, a + 0x184);

        block_issue_at(ctx, tm, a + 0x184, a + 0x188);
        r[4] = r[11] - r[10];
        branch_poll(ctx, tm);
        call(ctx, f_06057B54, a + 0x18C);
        block_issue_at(ctx, tm, a + 0x18C, a + 0x192);
        r[1] = r[0];
        r[0] = ld16(r[13] + layout::kBodyLength);
        branch_poll(ctx, tm);
        call(ctx, f_06053098, a + 0x196);
        block_issue_at(ctx, tm, a + 0x196, a + 0x1A4);
        r[9] = r[0];
        r[2] = r[9] + 1;
        copy_point(f + kStart, f + kP1);
        // The constant goes through r3 here: r2 keeps N + 1, and the product
        // leaves it on the stack for the first body piece.
        r[8] = widen(ctx, tm, ld16(r[13] + layout::kBodyWidth) >> 1, f_06053BF4, 3, a + 0x1BA);
        u32 previous = 0;
        block_issue_at(ctx, tm, a + 0x1CE, a + 0x1D2);
        if (i32(r[9]) >= 0) {
            for (u32 k = 0;; k++) {
                block_issue_at(ctx, tm, a + 0x1D4, a + 0x1D6);
                if (!take(a + 0x1DA)) return finish(a + 0x37A);
                block_issue_at(ctx, tm, a + 0x1E0, a + 0x1F2);
                fill_part(r[12], r[14], ld16(r[13] + layout::kBodyPattern));
                if (k == r[9]) {
                    block_issue_at(ctx, tm, a + 0x1F4, a + 0x202);
                    copy_point(f + kQ, f + kB);
                } else {
                    block_issue_at(ctx, tm, a + 0x204, a + 0x216);
                    copy_point(f + kQ, f + kP1);
                    r[4] = k + 1;
                    r[5] = r[9] + 1;
                    branch_poll(ctx, tm);
                    call(ctx, f_06057B38, a + 0x21A);
                    block_issue_at(ctx, tm, a + 0x21A, a + 0x220);
                    r[6] = r[0];
                    r[4] = f + kQ;
                    r[5] = f + kB;
                    branch_poll(ctx, tm);
                    call(ctx, f_06014746, a + 0x224);
                }
                block_issue_at(ctx, tm, a + 0x224, a + 0x22C);
                r[4] = r[12];
                r[5] = f + kStart;
                r[6] = f + kQ;
                if (previous == 0) {
                    r[7] = r[8];
                    branch_poll(ctx, tm);
                    call(ctx, f_0600F594, a + 0x234);
                } else {
                    block_issue_at(ctx, tm, a + 0x236, a + 0x23A);
                    r[7] = previous;
                    push(ctx, r[8]);
                    branch_poll(ctx, tm);
                    call(ctx, f_0600F94C, a + 0x240);
                    r[15] += 4;
                }
                block_issue_at(ctx, tm, a + 0x242, a + 0x24A);
                previous = r[0];
                if (k == r[9]) break;
                branch_poll(ctx, tm);
            }
        }
    }

    // The head: a flat rectangle around B at B's depth.
    block_issue_at(ctx, tm, a + 0x24C, a + 0x24E);
    if (!take(a + 0x252)) return finish(a + 0x37A);
    block_issue_at(ctx, tm, a + 0x258, a + 0x25C);
    st16(r[12] + sprite::kPattern, ld16(r[13] + layout::kHeadPattern));
    const u32 hw = widen(ctx, tm, ld16(r[13] + layout::kHeadWidth) >> 1, f_06053BF4, 2, a + 0x274);
    r[10] = hw;
    const u32 hh = widen(ctx, tm, ld16(r[13] + layout::kHeadHeight) >> 1, f_06053BF4, 2, a + 0x29E);
    block_issue_at(ctx, tm, a + 0x2B2, a + 0x36C);
    const u32 bx = ld32(f + kB), by = ld32(f + kB + 4), bz = ld32(f + kB + 8);
    const u32 corners[4][2] = {{bx - hw, by - hh}, {bx + hw, by - hh}, {bx + hw, by + hh}, {bx - hw, by + hh}};
    for (u32 k = 0; k < 4; k++) {
        st32(f + kHead + 12 * k, corners[k][0]);
        st32(f + kHead + 12 * k + 4, corners[k][1]);
        st32(f + kHead + 12 * k + 8, bz);
    }
    st16(r[12] + sprite::kColour, ld16(r[14] + sprite::kColour));
    st16(r[12] + sprite::kDrawMode, ld16(r[14] + sprite::kDrawMode));
    r[4] = r[12];
    r[5] = f + kHead;
    branch_poll(ctx, tm);
    call(ctx, f_0600FCCE, a + 0x370);
    finish(a + 0x370);
}

} // namespace p_stv
