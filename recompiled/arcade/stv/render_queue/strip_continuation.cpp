// Further segments of a stretched-sprite strip: the near corners are copied
// word for word from the previous record's far edge (r7), only the far
// corners are projected, so neighbouring segments share their edge exactly.
// The half-width is the first stack argument. The routine table lists an
// entry inside the second member's code, just after its depth test, which
// runs the second half on the frame and registers that the first half left.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/render_queue/depth_bands.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/sprite_queue.h"

namespace p_stv {

Routine r_0600F94C{module, 0x0600F94C, f_0600F94C, 200};
Routine r_0600FB18{module, 0x0600FB18, f_0600FB18, 200};
Routine r_0600FB80{module, 0x0600FB80, f_0600FB80, 148};
Routine r_0601003C{module, 0x0601003C, f_0601003C, 200};

namespace {
using namespace render_queue;

// Where the second half begins in each member's code.
constexpr u32 kSecondHalf = 0x68;
// From the frame base F (the stack pointer after the prologue): the saved
// PR and r10-r14 at F+76, the half-width at F+100.
constexpr u32 kFrame = 76;
constexpr u32 kHalfWidth = 100;

struct Strip {
    // The strip runs along slots 0 to 1 (begun from a corner at A): near
    // corners to slots 0 and 3, far corners to 1 and 2, edge at +18. Else
    // near corners to slots 1 and 0, far corners to 2 and 3, edge at +24.
    bool along;
    u8 state;
};

void epilogue(SH2Context& ctx, const Timing& tm, u32 at) {
    block_issue_at(ctx, tm, at, at + 0x0C);
    close_saved_frame(ctx, 10, kFrame);
}

// From the entry at a: r0 = the half-width's offset from F, r3 = A.x, r4 the
// camera, r5 and r6 the points, r12 the previous edge, r13 the mean depth,
// r14 the record; dB at F+48.
void second_half(SH2Context& ctx, const Timing& tm, u32 a, const Strip& m) {
    u32* r = ctx.r;
    const u32 f = r[15];
    block_issue_at(ctx, tm, a, a + 0x1E);
    st32(f + 20, ld32(r[6]) - r[3]);
    st32(f + 24, ld32(r[6] + 4) - ld32(r[5] + 4));
    r[1] = ld32(r[4]);
    r[2] = ld32(r[4] + 4);
    st32(f, r[2]);
    r[10] = ld32(r[6]) - r[1];
    r[11] = ld32(r[6] + 4) - r[2];
    r[5] = ld32(f + r[0]);
    r[4] = f + 20;
    branch_poll(ctx, tm);
    call(ctx, f_06015494, a + 0x22);
    block_issue_at(ctx, tm, a + 0x22, a + 0x44);
    const u32 ox = ld32(f + 20), oy = ld32(f + 24);
    st32(f + 40, r[10] - oy);
    st32(f + 44, r[11] + ox);
    st32(f + 28, r[10] + oy);
    st32(f + 32, r[11] - ox);
    st32(f + 36, ld32(f + 48));
    r[10] = depth_level(ctx, tm, r[13], a + 0x4A);
    block_issue_at(ctx, tm, a + 0x4A, a + 0x6E);
    st16(r[14] + sprite::kPriority, r[10]);
    r[0] = m.state;
    st8(r[14] + sprite::kDrawState, r[0]);
    const u32 slots = r[14] + sprite::kCorners, size = sprite::kCornerSize;
    const u32 near1 = m.along ? slots : slots + size, near2 = m.along ? slots + 3 * size : slots;
    const u32 far1 = m.along ? slots + size : slots + 2 * size;
    st16(near1, ld16(r[12]));
    st16(near1 + 2, ld16(r[12] + 2));
    st16(near2, ld16(r[12] + 6));
    st16(near2 + 2, ld16(r[12] + 8));
    project_corner(ctx, tm, f + 40, far1, a + 0x74);
    block_issue_at(ctx, tm, a + 0x74, a + 0x78);
    project_corner(ctx, tm, f + 28, far1 + size, a + 0x7E);
    block_issue_at(ctx, tm, a + 0x7E, a + 0x8E);
    // The first half has found room; the entry inside the code has not, and
    // then queues nothing rather than write past the list.
    if (ld16(kDisplayListCount) < kDisplayListEntries) append_record(ctx, r[14]);
    r[0] = far1;
    epilogue(ctx, tm, a + 0x90);
}

void continuation(SH2Context& ctx, const Routine& self, const Strip& m) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    const u32 a = self.address;
    issue(ctx, tm, a, a + 0x12);
    const u32 f = open_saved_frame(ctx, 10, kFrame);
    r[14] = r[4];
    r[12] = r[7];
    r[0] = 0;
    if (!absent_or_full(ctx, tm, r[5], r[6], a + 0x14)) {
        block_issue_at(ctx, tm, a + 0x22, a + 0x42);
        r[4] = kCameraZ;
        r[1] = ld32(r[4]) - ld32(r[5] + 8);
        st32(f + 72, r[1]);
        r[2] = ld32(r[4]) - ld32(r[6] + 8);
        st32(f + 48, r[2]);
        r[13] = mean_of_two(r[1] + r[2]);
        ctx.t = !(i32(r[13]) > i32(kNearest));
    }
    if (ctx.t) {
        r[0] = 0;
        epilogue(ctx, tm, a + 0x5A);
        return;
    }
    block_issue_at(ctx, tm, a + 0x44, a + 0x66);
    r[3] = ld32(r[5]);
    r[0] = kHalfWidth;
    r[4] = kCameraX;
    second_half(ctx, tm, a + kSecondHalf, m);
}
} // namespace

void f_0600F94C(SH2Context& ctx) {
    continuation(ctx, r_0600F94C, {true, 5});
}
void f_0600FB18(SH2Context& ctx) {
    continuation(ctx, r_0600FB18, {false, 5});
}
void f_0601003C(SH2Context& ctx) {
    continuation(ctx, r_0601003C, {false, 7});
}

void f_0600FB80(SH2Context& ctx) {
    enter(ctx, r_0600FB80);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    second_half(ctx, tm, 0x0600FB80, {false, 5});
}

} // namespace p_stv
