// Straight beams: segments laid end to end from a start point in one fixed
// direction, each a part-pool record queued through a two-point quad, its
// pattern, width and length from a segment list scaled by the owner's words.
// Every point is the start plus the running length times the direction, so
// rounding never accumulates. A beam ends at the list's end, when the pool
// is used up, or after the first segment whose far end is wholly off screen;
// a rejected segment reads its corners from address 0, whose BIOS words end
// the beam too.
#include "recompiled/saturn/mnk/display_list/beams.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/display_list/sprite_quads.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

Routine r_06010BE8{module, 0x06010BE8, f_06010BE8, 158};
Routine r_06010D24{module, 0x06010D24, f_06010D24, 240};

namespace {

constexpr u32 kAbsolute = 0x06056D1C;

// The owner record's words.
constexpr u32 kPitch = 76, kHeading = 78, kLengthScale = 80, kWidthScale = 82;

// A segment list entry after its pattern word.
constexpr u32 kWidthFactor = 0, kLengthFactor = 2, kEntrySize = 6;

struct Beam {
    u32 a;        // the routine's address; its blocks follow
    bool spatial; // heading and pitch; no jumps; the read position in the frame
    u32 current;  // frame offsets of the points
    u32 previous;
    u32 frame;
};
constexpr Beam kFlat{0x06010BE8, false, 0, 12, 24};
constexpr Beam kSpatial{0x06010D24, true, 4, 16, 28};

// |v| within the half size, which stays pushed across the magnitude's call.
bool within(SH2Context& ctx, const Timing& tm, u32 half, u32 at, u32 ret) {
    u32* r = ctx.r;
    push(ctx, half);
    r[4] = lds16(at);
    branch_poll(ctx, tm);
    call(ctx, f_06056D1C, ret);
    block(ctx, tm, {ret, ret + 4, 5});
    const u32 h = pop(ctx);
    return r[0] <= h;
}

// A corner pair on screen: x tested first, y only when x passes.
bool on_screen(SH2Context& ctx, const Timing& tm, u32 corner, u32 at) {
    block(ctx, tm, {at, at + 6, 6});
    if (!within(ctx, tm, ld32(kScreenWidth) >> 1, corner, at + 10)) return false;
    block(ctx, tm, {at + 16, at + 20, 5});
    return within(ctx, tm, ld32(kScreenHeight) >> 1, corner + 2, at + 26);
}

void straight_beam(SH2Context& ctx, const Beam& b) {
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 a = b.a;

    // r14 owner, r13 start point, r12 read position (the flat beam's), r11 R.
    block(ctx, tm, {a, a + 40, 45});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= b.frame;
    const u32 f = r[15];
    r[14] = r[4];
    r[13] = r[5];
    if (b.spatial) {
        st32(f, r[6]);
    } else {
        r[12] = r[6];
    }
    st32(f + b.previous, ld32(r[13]));
    st32(f + b.previous + 4, ld32(r[13] + 4));
    st32(f + b.previous + 8, ld32(r[13] + 8));
    st32(f + b.current + 8, ld32(r[13] + 8));
    r[11] = 0;

    const u32 loop = a + 42;
    for (;;) {
        // 2, 3: the pattern word, or a jump back to the entry that is used at once.
        block(ctx, tm, {loop, loop + 6, 7});
        u32 w;
        if (b.spatial) {
            r[12] = ld32(f);
            w = lds16(r[12]);
            st32(f, r[12] + 2);
            r[12] += 2;
            r[0] = w;
            if (w == 0) break;
        } else {
            w = lds16(r[12]);
            r[0] = w;
            if (w == 0) break;
            block(ctx, tm, {loop + 8, loop + 10, 3});
            if (i32(w) > 0) {
                r[12] += 2;
            } else {
                block(ctx, tm, {loop + 12, loop + 22, 10});
                r[12] += kEntrySize * w;
                w = lds16(r[12]);
                r[12] += 2;
            }
        }

        // 4, 5.
        block(ctx, tm, {loop + 24, loop + 26, 3});
        branch_poll(ctx, tm);
        call(ctx, f_0600DF14, loop + 30);
        block(ctx, tm, {loop + 30, loop + 32, 3});
        if (r[0] == 0) break;
        r[10] = r[0];
        block(ctx, tm, {loop + 34, loop + 110, 70});
        st16(r[10] + record::kPattern, w);
        st16(r[10] + record::kColourWord, ld16(r[14] + record::kColourWord));
        st16(r[10] + record::kModeWord, ld16(r[14] + record::kModeWord));

        // 6, 7, 8.
        const u32 width_factor = lds16(r[12] + kWidthFactor), length_factor = lds16(r[12] + kLengthFactor);
        r[12] += 4;
        if (b.spatial) st32(f, r[12]);
        const u32 width = (lds16(r[14] + kWidthScale) * width_factor) << 7;
        r[11] += lds16(r[14] + kLengthScale) * length_factor;

        // 9, 10: the point from the start and the running length.
        const u32 h = ld16(r[14] + kHeading) >> 8;
        if (b.spatial) {
            const u32 p = ld16(r[14] + kPitch) >> 8;
            const u32 kx = u32(i32(lds16(kDirectionXTable + 2 * h) * lds16(kDirectionYTable + 2 * p)) >> 8);
            const u32 ky = u32(i32(lds16(kDirectionYTable + 2 * h) * lds16(kDirectionYTable + 2 * p)) >> 8);
            st32(f + b.current, ld32(r[13]) + r[11] * kx);
            st32(f + b.current + 4, ld32(r[13] + 4) - r[11] * ky);
            st32(f + b.current + 8, ld32(r[13] + 8) + r[11] * lds16(kDirectionXTable + 2 * p));
        } else {
            st32(f + b.current, ld32(r[13]) + r[11] * lds16(kDirectionXTable + 2 * h));
            st32(f + b.current + 4, ld32(r[13] + 4) - r[11] * lds16(kDirectionYTable + 2 * h));
        }

        // 11: queued or rejected before any test.
        r[4] = r[10];
        r[5] = f + b.previous;
        r[6] = f + b.current;
        r[7] = width;
        branch_poll(ctx, tm);
        call(ctx, b.spatial ? f_0600F928 : f_0600FB0C, loop + 114);

        // 12, 13.
        block(ctx, tm, {loop + 114, loop + 116, 3});
        r[9] = r[0];
        if (!on_screen(ctx, tm, r[9], loop + 118) && !on_screen(ctx, tm, r[9] + 6, loop + 150)) break;
        block(ctx, tm, {loop + 182, loop + 200, 20});
        for (u32 k = 0; k < 12; k += 4)
            st32(f + b.previous + k, ld32(f + b.current + k));
        branch_poll(ctx, tm);
    }

    block(ctx, tm, {loop + 202, loop + 222, 24});
    r[15] += b.frame;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace

void f_06010BE8(SH2Context& ctx) {
    enter(ctx, r_06010BE8);
    straight_beam(ctx, kFlat);
}

void f_06010D24(SH2Context& ctx) {
    enter(ctx, r_06010D24);
    straight_beam(ctx, kSpatial);
}

} // namespace p_mnk
