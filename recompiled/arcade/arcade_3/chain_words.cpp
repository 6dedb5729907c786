// The segment chain's record routines: one word of each record from a list
// or one value, the test that the chain has reached its targets, the easing
// of its segments one frame phase at a time, and the start of its destroyed
// phase.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_3 {

// Works on runs of 96-byte segment records that hold triples of words: current values, targets and
// steps. Two routines write one word of a triple across the records, from a list or from a single
// value. A third compares a triple with the one after it, and f_060E1044 moves the current words
// towards their targets. f_060E118C starts the destroyed phase and marks the loss in the core's
// flags.
Routine r_060E0F32{module, 0x060E0F32, f_060E0F32, 30};
Routine r_060E0F6E{module, 0x060E0F6E, f_060E0F6E, 67};
Routine r_060E0FF4{module, 0x060E0FF4, f_060E0FF4, 40};
Routine r_060E1044{module, 0x060E1044, f_060E1044, 164};
Routine r_060E118C{module, 0x060E118C, f_060E118C, 50};

namespace {
constexpr u32 kRecordSize = 96;
// In the terms of word_at, these are triples 1, 2 and 3: 12 + 6 * 1 is 18, and so on.
constexpr u32 kCurrent = 18, kTarget = 24, kStep = 30; // length, pitch, heading words

// Word b of triple a of a record; the triple's offset is a signed byte.
u32 word_at(u32 rec, u32 a, u32 b) {
    return rec + 12 + exts8(6 * a) + 2 * b;
}
} // namespace

void f_060E0F32(SH2Context& ctx) {
    leaf_frame(ctx, r_060E0F32, [&ctx](const Timing& tm) {
        const u32 first = ctx.r[4], a = ctx.r[5], b = ctx.r[6], count = ctx.r[7];
        // The stack word holds the read pointer itself. It is advanced there by 2 per record, so
        // it ends just past the last word used.
        const u32 list = ctx.r[15];
        for (u32 i = 0; i < count; i++) {
            const u32 at = ld32(list);
            st16(word_at(first + kRecordSize * i, a, b), ld16(at));
            st32(list, at + 2);
            if (i + 1 < count) branch_poll(ctx, tm);
        }
    });
}

void f_060E0F6E(SH2Context& ctx) {
    leaf_frame(ctx, r_060E0F6E, [&ctx](const Timing& tm) {
        const u32 first = ctx.r[4], a = ctx.r[5], b = ctx.r[6], count = ctx.r[7];
        const u32 value = ld16(ctx.r[15] + 2);
        for (u32 i = 0; i < count; i++) {
            st16(word_at(first + kRecordSize * i, a, b), value);
            if (i + 1 < count) branch_poll(ctx, tm);
        }
    });
}

void f_060E0FF4(SH2Context& ctx) {
    leaf_frame(ctx, r_060E0FF4, [&ctx](const Timing& tm) {
        const u32 a = ctx.r[5], b = ctx.r[6], count = ctx.r[7];
        u32 rec = ctx.r[4];
        ctx.r[0] = 0;
        // Counting from 1 compares one record fewer than count: 5 checks four, and 0 or 1 checks
        // none and returns 0. The first difference returns -1.
        for (u32 n = 1; n < count; n++, rec += kRecordSize) {
            if (ld16(word_at(rec, a, b)) != ld16(word_at(rec, a + 1, b))) {
                ctx.r[0] = 0xFFFFFFFF;
                return;
            }
            if (n + 1 < count) branch_poll(ctx, tm);
        }
    });
}

void f_060E1044(SH2Context& ctx) {
    pr_frame(ctx, r_060E1044, [](const Calls& c) {
        const u32 phase = ld32(kPlayFrameCounter) & 7;
        const u32 first = c.ctx.r[4], count = c.ctx.r[5];
        for (u32 i = 0; i < count; i++) {
            const u32 rec = first + kRecordSize * i;
            // A record moves only when the low three bits of its first byte match the frame
            // counter, so once in eight frames.
            if ((ld8(rec) & 7) != phase) continue;
            for (u32 k = 0; k < 3; k++) {
                const u32 cur = ld16(rec + kCurrent + 2 * k);
                const u32 target = ld16(rec + kTarget + 2 * k);
                const u32 step = lds16(rec + kStep + 2 * k);
                // The difference is cut to a signed word, so it follows the shorter way round:
                // from 0x0010 to 0xFFF0 it is 0x20, and the value steps down through 0.
                const u32 d = exts16(cur - target);
                const u32 m = c.call(p_stv::f_0605376C, 0x40 + 0x30 * k, d);
                u32 next;
                // Landing on the target avoids overshoot. With 100, target 130 and step 20, an m
                // of 30 gives 120, and an m of 10 then gives 130.
                if (i32(m) < i32(step))
                    next = target;
                else
                    next = i32(d) > 0 ? cur - step : cur + step;
                st16(rec + kCurrent + 2 * k, next);
            }
        }
    });
}

void f_060E118C(SH2Context& ctx) {
    pr_frame(ctx, r_060E118C, [](const Calls& c) {
        const u32 s = c.ctx.r[4], core = c.ctx.r[5];
        st8(s + 0x02, 13);
        st16(s + 0x18, ld16(s + 0x66));
        const u32 r = c.random(0x14);
        // Gives 180 to 243.
        st16(s + 0x8C, 180 + (r & 63));
        st8(s + 0x96, 0);
        const u32 bit = (ld16(s + 0x70) & 1) ? 0x0010 : 0x0020;
        const u32 flags = ld16(core + 0x76) | bit;
        st16(core + 0x76, flags);
        c.ctx.r[0] = flags;
    });
}

} // namespace p_arcade_3
