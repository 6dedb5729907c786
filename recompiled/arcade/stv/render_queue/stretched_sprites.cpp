// Sprites stretched along the segment from point A to point B: a band of
// half-width w whose corners lie w to either side of the segment, turned a
// quarter turn from its direction (the rescale helper gives the direction
// that length). The mean depth of the two ends decides queueing and priority;
// the corners keep their own depths. The wedge has no width at A. The corner
// vectors and depths stay on the stack where later calls find them.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/render_queue/depth_bands.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/sprite_queue.h"

namespace p_stv {

Routine r_0600F594{module, 0x0600F594, f_0600F594, 106};
Routine r_0600F778{module, 0x0600F778, f_0600F778, 108};
Routine r_0600FE68{module, 0x0600FE68, f_0600FE68, 108};
Routine r_06010208{module, 0x06010208, f_06010208, 106};

namespace {
using namespace render_queue;

// A point's camera-relative x and y, and the corners n = (-uy, ux) to either side.
struct Flat {
    u32 x, y;
};
Flat relative(u32 p) {
    return {ld32(p) - ld32(kCameraX), ld32(p + 4) - ld32(kCameraY)};
}
Flat plus_n(Flat p, u32 ux, u32 uy) {
    return {p.x - uy, p.y + ux};
}
Flat minus_n(Flat p, u32 ux, u32 uy) {
    return {p.x + uy, p.y - ux};
}
void store_vector(u32 at, Flat p, u32 depth) {
    st32(at, p.x);
    st32(at + 4, p.y);
    st32(at + 8, depth);
}

struct Stretched {
    // Corners from A + n, the second depth term from the stack, r0 the
    // corner slot at +18; else corners from A - n and r0 the slot at +24.
    bool from_corner;
    u8 state;
};

// r9-r14 and PR saved, 80 bytes below: from the entry stack pointer E, w at
// E-108, the pair at E-84, corner vectors 4, 3, 2, 1 from E-76 up.
void stretched(SH2Context& ctx, const Routine& self, const Stretched& m) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    const u32 a = self.address;
    issue(ctx, tm, a, a + 0x14);
    const u32 e = open_saved_frame(ctx, 9, 80) + 108;
    st32(e - 108, r[7]);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[0] = 0;
    absent_or_full(ctx, tm, r[13], r[12], a + 0x16);
    u32 da = 0, db = 0;
    if (!ctx.t) {
        block_issue_at(ctx, tm, a + 0x24, a + 0x44);
        r[1] = ld32(kCameraZ);
        da = r[1] - ld32(r[13] + 8);
        st32(e - 32, da);
        db = r[1] - ld32(r[12] + 8);
        st32(m.from_corner ? e - 44 : e - 56, db);
        r[2] = m.from_corner ? ld32(e - 56) : db;
        r[11] = mean_of_two(da + r[2]);
        ctx.t = !(i32(r[11]) > i32(kNearest));
    }
    if (!ctx.t) {
        block_issue_at(ctx, tm, a + 0x46, a + 0x70);
        st32(e - 84, ld32(r[12]) - ld32(r[13]));
        st32(e - 80, ld32(r[12] + 4) - ld32(r[13] + 4));
        // The camera-relative ends live in saved registers across the call;
        // kept here as locals.
        const Flat pa = relative(r[13]), pb = relative(r[12]);
        r[4] = e - 84;
        r[5] = ld32(e - 108);
        branch_poll(ctx, tm);
        call(ctx, f_06015494, a + 0x74);
        block_issue_at(ctx, tm, a + 0x74, a + 0xB2);
        const u32 ux = ld32(e - 84), uy = ld32(e - 80);
        if (m.from_corner) {
            store_vector(e - 40, plus_n(pa, ux, uy), da);
            store_vector(e - 52, plus_n(pb, ux, uy), db);
            store_vector(e - 64, minus_n(pb, ux, uy), db);
            store_vector(e - 76, minus_n(pa, ux, uy), da);
        } else {
            store_vector(e - 40, minus_n(pa, ux, uy), da);
            store_vector(e - 52, plus_n(pa, ux, uy), da);
            store_vector(e - 64, plus_n(pb, ux, uy), db);
            store_vector(e - 76, minus_n(pb, ux, uy), db);
        }
        r[10] = depth_level(ctx, tm, r[11], a + 0xB8);
        block_issue_at(ctx, tm, a + 0xB8, a + 0xC0);
        st16(r[14] + sprite::kPriority, r[10]);
        r[0] = m.state;
        st8(r[14] + sprite::kDrawState, r[0]);
        for (u32 k = 0; k < 4; k++) {
            const u32 ret = a + 0xC6 + 0x0C * k;
            project_corner(ctx, tm, e - 40 - 12 * k, r[14] + sprite::kCorners + sprite::kCornerSize * k, ret);
            block_issue_at(ctx, tm, ret, ret + 0x06);
        }
        block_issue_at(ctx, tm, a + 0xF6, a + 0x104);
        append_record(ctx, r[14]);
        r[0] = r[14] + (m.from_corner ? 18 : 24);
    }
    block_issue_at(ctx, tm, a + 0x106, a + 0x114);
    close_saved_frame(ctx, 9, 80);
}
} // namespace

void f_0600F594(SH2Context& ctx) {
    stretched(ctx, r_0600F594, {true, 5});
}
void f_0600F778(SH2Context& ctx) {
    stretched(ctx, r_0600F778, {false, 5});
}
void f_0600FE68(SH2Context& ctx) {
    stretched(ctx, r_0600FE68, {false, 7});
}

// The wedge from A (no width) to B (2 * L wide): r10-r14 and PR saved, then
// L, the pair and the vectors VA, VC and VD in 48 bytes. Corner slot 1 is a
// copy of slot 0, third word included.
void f_06010208(SH2Context& ctx) {
    using namespace render_queue;
    enter(ctx, r_06010208);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    constexpr u32 a = 0x06010208;
    issue(ctx, tm, a, a + 0x12);
    const u32 f = open_saved_frame(ctx, 10, 48);
    st32(f, r[7]);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[0] = 0;
    absent_or_full(ctx, tm, r[13], r[12], a + 0x14);
    u32 da = 0, db = 0;
    if (!ctx.t) {
        block_issue_at(ctx, tm, a + 0x22, a + 0x3C);
        r[1] = ld32(kCameraZ);
        da = r[1] - ld32(r[13] + 8);
        db = r[1] - ld32(r[12] + 8);
        r[11] = mean_of_two(da + db);
        ctx.t = !(i32(r[11]) > i32(kNearest));
    }
    if (!ctx.t) {
        block_issue_at(ctx, tm, a + 0x3E, a + 0x58);
        st32(f + 4, ld32(r[12]) - ld32(r[13]));
        st32(f + 8, ld32(r[12] + 4) - ld32(r[13] + 4));
        r[4] = f + 4;
        r[5] = ld32(f);
        branch_poll(ctx, tm);
        call(ctx, f_06015494, a + 0x5C);
        block_issue_at(ctx, tm, a + 0x5C, a + 0x96);
        const u32 ox = ld32(f + 4), oy = ld32(f + 8);
        store_vector(f + 12, relative(r[13]), ld32(kCameraZ) - ld32(r[13] + 8));
        const u32 db_again = ld32(kCameraZ) - ld32(r[12] + 8);
        store_vector(f + 24, plus_n(relative(r[12]), ox, oy), db_again);
        store_vector(f + 36, minus_n(relative(r[12]), ox, oy), db_again);
        r[10] = depth_level(ctx, tm, r[11], a + 0x9C);
        block_issue_at(ctx, tm, a + 0x9C, a + 0xA4);
        st16(r[14] + sprite::kPriority, r[10]);
        r[0] = 7;
        st8(r[14] + sprite::kDrawState, r[0]);
        project_corner(ctx, tm, f + 12, r[14] + sprite::kCorners, a + 0xAA);
        block_issue_at(ctx, tm, a + 0xAA, a + 0xBA);
        const u32 s0 = r[14] + sprite::kCorners, s1 = s0 + sprite::kCornerSize;
        for (u32 w = 0; w < 6; w += 2)
            st16(s1 + w, ld16(s0 + w));
        project_corner(ctx, tm, f + 24, s0 + 2 * sprite::kCornerSize, a + 0xC0);
        block_issue_at(ctx, tm, a + 0xC0, a + 0xC4);
        project_corner(ctx, tm, f + 36, s0 + 3 * sprite::kCornerSize, a + 0xCA);
        block_issue_at(ctx, tm, a + 0xCA, a + 0xD8);
        append_record(ctx, r[14]);
        r[0] = r[14] + 24;
    }
    block_issue_at(ctx, tm, a + 0xDA, a + 0xE8);
    close_saved_frame(ctx, 10, 48);
}

} // namespace p_stv
