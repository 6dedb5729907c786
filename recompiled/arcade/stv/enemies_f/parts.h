// What the handlers of riding parts share: their calls, the part bit from the
// run-time shift, and the attach point of the parent's current pattern.
#pragma once
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv::enemies_f {

// A handler's calls: polled, with r4 as given (and r5-r7 set by the caller).
struct Calls {
    SH2Context& ctx;
    const Timing& tm;

    u32 call(SH2Fn fn, u32 ret) { return enemies_bc::call_fn(ctx, tm, fn, ret); }
    u32 call(SH2Fn fn, u32 r4, u32 ret) {
        ctx.r[4] = r4;
        return call(fn, ret);
    }
    u32 fixed(u32 word, u32 ret) { return enemies_bc::to_fixed(ctx, tm, word, ret); }
    u32 random(u32 ret) { return call(f_06058176, ret); }
    // 1 << n through the run-time shift (r0 value, r1 count).
    u32 bit(u32 n, u32 ret) {
        ctx.r[0] = 1;
        ctx.r[1] = n;
        return call(f_060534F4, ret);
    }
};

// One object with the handler at the point, in slots 320-383, through the
// spawner of one child with its four stacked words (heading, word +112,
// first slot, count); r0 the object or 0.
inline u32 spawn_at(Calls& c, u32 handler, u32 x, u32 y, u32 z, u32 heading, u32 word, u32 ret) {
    u32* r = c.ctx.r;
    push(c.ctx, 64);
    push(c.ctx, 0x140);
    push(c.ctx, word);
    push(c.ctx, heading);
    r[4] = handler;
    r[5] = x;
    r[6] = y;
    r[7] = z;
    const u32 o = c.call(f_0602EC96, ret);
    r[15] += 16;
    return o;
}

// Part bit +126 from the part number and its complement +128.
inline void set_part_bit(Calls& c, u32 s, u32 ret) {
    const u32 b = c.bit(ld16(s + part::kSpawnWord) & 15, ret);
    st16(s + part::kPartBit, b);
    st16(s + part::kPartClear, ~ld16(s + part::kPartBit));
}

// The attach point of the parent's current pattern plus the extra offsets
// (+118, +120), all whole units, added to the part's x and y. The pattern's
// frame data is read afresh for each axis; pattern 0 reads the long before
// the frame table.
inline void add_attach_point(Calls& c, u32 s, u32 ret) {
    for (u32 axis = 0; axis < 2; axis++) {
        const u32 parent = ld32(s + part::kParent);
        const u32 frame = ld32(ld32(parent + part::kFrameTable) + 4 * (ld16(parent + part::kPattern) - 1));
        const u32 word = ld16(frame + 2 * lds16(s + part::kAttachIndex) + 2 * axis);
        const u32 at = s + part::kX + 4 * axis;
        const u32 attach = c.fixed(word, ret + 0x10 * axis);
        const u32 extra = c.fixed(ld16(s + part::kExtraX + 2 * axis), ret + 0x10 * axis + 8);
        st32(at, ld32(at) + attach + extra);
    }
}

// The placement on the parent (angle, record index, attach-to-record flag);
// true when the parent is gone.
inline bool parent_gone(Calls& c, u32 s, u32 angle, u32 index, u32 flag, u32 ret) {
    c.ctx.r[5] = angle;
    c.ctx.r[6] = index;
    c.ctx.r[7] = flag;
    return c.call(f_060447EA, s, ret) != 0;
}

} // namespace p_stv::enemies_f
