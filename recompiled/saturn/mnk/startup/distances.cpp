// Distances in whole units: each difference of two points is cut to its whole
// units and kept as a 16-bit word in vector_scratch (so far points wrap), the
// words are squared with MAC.W and the integer square root takes the sum.
#include "recompiled/saturn/mnk/startup/distances.h"

#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/math_map.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0600440C{module, 0x0600440C, f_0600440C, 40};
Routine r_06004460{module, 0x06004460, f_06004460, 6};
Routine r_0600446C{module, 0x0600446C, f_0600446C, 26};
Routine r_060044A6{module, 0x060044A6, f_060044A6, 8};
Routine r_060044B6{module, 0x060044B6, f_060044B6, 6};
Routine r_060044C2{module, 0x060044C2, f_060044C2, 26};
Routine r_060044FC{module, 0x060044FC, f_060044FC, 6};
Routine r_06004508{module, 0x06004508, f_06004508, 21};
Routine r_06004552{module, 0x06004552, f_06004552, 11};

namespace {
// The difference routines' tail: MAC.W squares of the words read back from
// vector_scratch through r5 and r6 together, MAC restored from r1 and r2.
void sum_squares(SH2Context& ctx, int words) {
    u32* r = ctx.r;
    r[5] = r[6] = kVectorScratch;
    set_mac(ctx, 0);
    for (int k = 0; k < words; k++) {
        const u32 a = ld16(r[5]), b = ld16(r[6]);
        r[5] += 2;
        r[6] += 2;
        mac_w(ctx, a, b);
    }
    r[0] = ctx.macl;
    ctx.mach = r[1];
    ctx.macl = r[2];
}

// Whole-unit differences B - A of 16.16 longs: the difference shifted right
// 16 without sign, its low 16 bits kept; r3 ends as A's last coordinate.
void long_differences(SH2Context& ctx, int coordinates) {
    u32* r = ctx.r;
    r[1] = ctx.mach;
    r[2] = ctx.macl;
    for (int k = 0; k < coordinates; k++) {
        r[3] = ld32(r[4]);
        r[4] += 4;
        r[0] = ld32(r[5] + 4 * k);
        st16(kVectorScratch + 2 * k, (r[0] - r[3]) >> 16);
    }
}

// Save PR, call the difference routine, restore PR and branch into the root.
void distance(SH2Context& ctx, const Routine& self, SH2Fn differences) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 at = self.address;
    block(ctx, tm, {at, at + 2, 6});
    push(ctx, ctx.pr);
    branch_poll(ctx, tm);
    call(ctx, differences, at + 6);
    block(ctx, tm, {at + 6, at + 8, 6});
    ctx.pr = pop(ctx);
    ctx.r[4] = ctx.r[0];
    jump(ctx, f_0600440C);
}
} // namespace

void f_0600440C(SH2Context& ctx) {
    enter(ctx, r_0600440C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    auto pair_in = [r] {
        for (int k = 0; k < 2; k++) {
            r[1] = r[1] << 1 | r[4] >> 31;
            r[4] <<= 1;
        }
    };

    block(ctx, tm, {0x0600440C, 0x06004410, 3});
    r[3] = 16;
    r[1] = 0;
    r[2] = 0;
    // Leading zero pairs.
    for (;;) {
        block(ctx, tm, {0x06004412, 0x0600441C, 8});
        pair_in();
        ctx.t = r[1] == 0;
        if (!ctx.t) break;
        block(ctx, tm, {0x0600441E, 0x06004422, 5});
        r[3] -= 1;
        ctx.t = r[3] == 0;
        if (ctx.t) {
            block(ctx, tm, {0x06004424, 0x06004424, 3});
            r[0] = 0;
            return rts(ctx);
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x06004428, 0x0600442E, 5});
    r[6] = 0;
    r[7] = 0;
    for (bool first = true;; first = false) {
        if (!first) {
            block(ctx, tm, {0x06004430, 0x06004436, 4});
            pair_in();
        }
        block(ctx, tm, {0x06004438, 0x06004444, 7});
        r[7] = 2 * r[7] + 1;
        r[6] = 2 * r[6];
        ctx.t = r[1] >= r[7];
        if (ctx.t) {
            block(ctx, tm, {0x06004446, 0x0600444A, 3});
            r[1] -= r[7];
            r[7] += 1;
            r[6] += 1;
        } else {
            block(ctx, tm, {0x0600444C, 0x0600444E, 4});
            r[7] -= 1;
        }
        block(ctx, tm, {0x06004450, 0x06004456, 5});
        r[3] -= 1;
        ctx.t = r[3] == 0;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x06004458, 0x06004458, 3});
    r[0] = r[6];
    rts(ctx);
}

void f_06004460(SH2Context& ctx) {
    distance(ctx, r_06004460, f_0600446C);
}
void f_060044B6(SH2Context& ctx) {
    distance(ctx, r_060044B6, f_060044C2);
}
void f_060044FC(SH2Context& ctx) {
    distance(ctx, r_060044FC, f_06004508);
}

void f_060044A6(SH2Context& ctx) {
    enter(ctx, r_060044A6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, {0x060044A6, 0x060044A8, 6});
    push(ctx, ctx.pr);
    branch_poll(ctx, tm);
    call(ctx, f_060044C2, 0x060044AC);
    block(ctx, tm, {0x060044AC, 0x060044AC, 3});
    ctx.r[4] = ctx.r[0];
    branch_poll(ctx, tm);
    call(ctx, f_0600440C, 0x060044B0);
    block(ctx, tm, {0x060044B0, 0x060044B2, 6});
    ctx.pr = pop(ctx);
    ctx.r[0] <<= 16;
    rts(ctx);
}

void f_0600446C(SH2Context& ctx) {
    enter(ctx, r_0600446C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    // The word point's coordinates against the long point's whole units.
    block(ctx, tm, {0x0600446C, 0x06004480, 22});
    r[1] = ctx.mach;
    r[2] = ctx.macl;
    for (int k = 0; k < 3; k++) {
        if (k == 2) block(ctx, tm, {0x06004482, 0x06004498, 26});
        r[3] = lds16(r[4]);
        r[4] += 2;
        r[0] = ld32(r[5] + 4 * k) >> 16;
        st16(kVectorScratch + 2 * k, r[0] - r[3]);
    }
    block(ctx, tm, {0x0600449A, 0x060044A2, 6});
    sum_squares(ctx, 3);
    rts(ctx);
}

void f_060044C2(SH2Context& ctx) {
    enter(ctx, r_060044C2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, {0x060044C2, 0x060044D6, 22});
    long_differences(ctx, 2);
    block(ctx, tm, {0x060044D8, 0x060044EE, 26});
    ctx.r[3] = ld32(ctx.r[4]);
    ctx.r[4] += 4;
    ctx.r[0] = ld32(ctx.r[5] + 8);
    st16(kVectorScratch + 4, (ctx.r[0] - ctx.r[3]) >> 16);
    block(ctx, tm, {0x060044F0, 0x060044F8, 6});
    sum_squares(ctx, 3);
    rts(ctx);
}

void f_06004508(SH2Context& ctx) {
    enter(ctx, r_06004508);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, {0x06004508, 0x0600451C, 22});
    long_differences(ctx, 2);
    block(ctx, tm, {0x0600451E, 0x06004532, 18});
    sum_squares(ctx, 2);
    rts(ctx);
}

void f_06004552(SH2Context& ctx) {
    enter(ctx, r_06004552);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, {0x06004552, 0x06004566, 17});
    r[1] = ctx.mach;
    r[2] = ctx.mach; // MACL is not saved: the caller gets MACH back in both
    r[6] = r[4];
    set_mac(ctx, 0);
    for (int k = 0; k < 2; k++) {
        const u32 a = ld32(r[6]), b = ld32(r[4]);
        r[6] += 4;
        r[4] += 4;
        mac_l(ctx, a, b);
    }
    r[6] = ctx.mach;
    r[0] = ctx.macl;
    ctx.mach = r[1];
    ctx.macl = r[2];
    r[0] = r[6] << 16 | r[0] >> 16;
    rts(ctx);
}

} // namespace p_mnk
