// The library's string routines: the compiler's string copy (r0 destination,
// r1 source), which copies a long at a time when both pointers are aligned,
// the string length and the bounded copy that pads with zeros to n bytes.
// Bytes are loaded sign-extended, as the SH-2 loads them.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"

namespace p_mnk {

Routine r_06056A34{module, 0x06056A34, f_06056A34, 87};
Routine r_0605744C{module, 0x0605744C, f_0605744C, 8};
Routine r_0605745C{module, 0x0605745C, f_0605745C, 25};

namespace {

// cmp/str against zero: one of the four bytes is zero.
bool has_zero_byte(u32 v) {
    return (v & 0xFF000000) == 0 || (v & 0x00FF0000) == 0 || (v & 0x0000FF00) == 0 || (v & 0xFF) == 0;
}

// The long-word path (the code at 0x06057C64): whole longs until one holds a
// zero byte, then that long's bytes up to the zero. The source is read in
// aligned longs, so up to three bytes past its zero are read, never written.
void copy_longs(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 11);
    issue(ctx, tm, 0x06057C64);
    push(ctx, r[5]);
    issue(ctx, tm, 0x06057C66);
    push(ctx, r[6]);
    issue(ctx, tm, 0x06057C68, 0x06057C6A);
    r[3] = r[0];
    r[4] = ld32(r[1]);
    r[1] += 4;
    issue(ctx, tm, 0x06057C6C);
    r[6] = 0;

    // Four tests a pass, r4 and r5 alternating; k is the tested long's place.
    static constexpr u32 kTests[4] = {0x06057C6E, 0x06057C72, 0x06057C7A, 0x06057C82};
    u32 k = 0;
    for (;;) {
        const u32 at = kTests[k];
        const u32 current = k % 2 == 0 ? 4 : 5;
        if (k == 0) {
            block(ctx, tm, 3);
        } else {
            // Load the next long, store the previous one, test the new one.
            block(ctx, tm, 9);
            const u32 previous = 9 - current;
            issue(ctx, tm, at);
            r[current] = ld32(r[1]);
            r[1] += 4;
            issue(ctx, tm, at + 2);
            st32(r[0] + 4 * (k - 1), r[previous]);
        }
        issue(ctx, tm, at + (k == 0 ? 0 : 4));
        ctx.t = has_zero_byte(r[current]);
        issue(ctx, tm, at + (k == 0 ? 2 : 6));
        if (ctx.t) break;
        if (++k < 4) continue;
        block(ctx, tm, 9);
        issue(ctx, tm, 0x06057C8A);
        r[4] = ld32(r[1]);
        r[1] += 4;
        issue(ctx, tm, 0x06057C8C);
        st32(r[0] + 12, r[5]);
        issue(ctx, tm, 0x06057C8E);
        r[0] += 16;
        branch_poll(ctx, tm);
        k = 0;
    }

    // r0 to the long that holds the zero.
    if (k == 1 || k == 2) {
        block(ctx, tm, 3);
        issue(ctx, tm, k == 1 ? 0x06057C92 : 0x06057C96);
        r[0] += 4 * k;
    } else if (k == 3) {
        block(ctx, tm, 1);
        issue(ctx, tm, 0x06057C9A);
        r[0] += 12;
    }

    // Its bytes one at a time up to the zero; the fourth without a test.
    block(ctx, tm, 11);
    issue(ctx, tm, 0x06057C9C, 0x06057C9E);
    r[1] -= 4;
    r[6] = r[0];
    static constexpr u32 kBytes[4] = {0x06057CA0, 0x06057CA8, 0x06057CB0, 0x06057CB8};
    for (u32 b = 0; b < 4; b++) {
        if (b == 3) {
            block(ctx, tm, 6);
        } else if (b > 0) {
            block(ctx, tm, 9);
        }
        issue(ctx, tm, kBytes[b]);
        r[0] = lds8(r[1]);
        r[1] += 1;
        if (b < 3) {
            issue(ctx, tm, kBytes[b] + 2);
            ctx.t = r[0] == 0;
        }
        issue(ctx, tm, kBytes[b] + (b < 3 ? 4 : 2));
        st8(r[6] + b, r[0]);
        if (b < 3) {
            issue(ctx, tm, kBytes[b] + 6);
            if (ctx.t) break;
        }
    }

    block(ctx, tm, 15);
    issue(ctx, tm, 0x06057CBC);
    r[6] = pop(ctx);
    issue(ctx, tm, 0x06057CBE);
    r[0] = r[3];
    issue(ctx, tm, 0x06057CC0);
    r[5] = pop(ctx);
    issue(ctx, tm, 0x06057CC2);
    r[4] = pop(ctx);
    issue(ctx, tm, 0x06057CC4);
    r[3] = pop(ctx);
    rts(ctx);
}

} // namespace

void f_06056A34(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056A34);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    issue(ctx, tm, 0x06056A34);
    push(ctx, r[3]);
    issue(ctx, tm, 0x06056A36);
    push(ctx, r[4]);
    issue(ctx, tm, 0x06056A38, 0x06056A42);
    ctx.t = ((r[0] | r[1]) & 3) == 0;
    issue(ctx, tm, 0x06056A44);
    if (ctx.t) {
        block(ctx, tm, {0x06056A78, 0x06056A7A, 4});
        return copy_longs(ctx, tm);
    }

    // Bytes, four to a pass; the zero is stored before the loop ends.
    block(ctx, tm, 5);
    issue(ctx, tm, 0x06056A46);
    r[4] = r[0];
    issue(ctx, tm, 0x06056A48);
    r[0] = lds8(r[1]);
    r[1] += 1;
    issue(ctx, tm, 0x06056A4A);
    r[3] = r[4];
    static constexpr u32 kStores[4] = {0x06056A4C, 0x06056A52, 0x06056A5A, 0x06056A62};
    for (u32 k = 0;; k = (k + 1) % 4) {
        const u32 at = kStores[k];
        if (k == 0) {
            block(ctx, tm, 6);
        } else {
            block(ctx, tm, 9);
            issue(ctx, tm, at);
            r[0] = lds8(r[1]);
            r[1] += 1;
        }
        const u32 test = k == 0 ? at : at + 2;
        issue(ctx, tm, test);
        ctx.t = r[0] == 0;
        issue(ctx, tm, test + 2);
        st8(r[3] + k, r[0]);
        issue(ctx, tm, test + 4);
        if (ctx.t) break;
        if (k == 3) {
            block(ctx, tm, 6);
            issue(ctx, tm, 0x06056A6A);
            r[0] = lds8(r[1]);
            r[1] += 1;
            issue(ctx, tm, 0x06056A6C);
            r[3] += 4;
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, 9);
    issue(ctx, tm, 0x06056A70);
    r[0] = r[4];
    issue(ctx, tm, 0x06056A72);
    r[4] = pop(ctx);
    issue(ctx, tm, 0x06056A74);
    r[3] = pop(ctx);
    rts(ctx);
}

void f_0605744C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_0605744C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0605744C, 0x0605744C, 3});
    r[5] = 0;
    for (bool first = true;; first = false) {
        if (!first) {
            block(ctx, tm, {0x06057450, 0x06057450, 1});
            r[5] += 1;
        }
        block(ctx, tm, 6);
        issue(ctx, tm, 0x06057452);
        r[3] = lds8(r[4]);
        r[4] += 1;
        issue(ctx, tm, 0x06057454);
        ctx.t = r[3] == 0;
        issue(ctx, tm, 0x06057456);
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x06057458, 0x06057458, 3});
    r[0] = r[5];
    rts(ctx);
}

void f_0605745C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_0605745C);
    u32* r = ctx.r;
    block(ctx, tm, 9);
    issue(ctx, tm, 0x0605745C);
    push(ctx, r[13]);
    issue(ctx, tm, 0x0605745E, 0x06057464);
    r[7] = r[4];
    r[1] = r[5];
    r[13] = 0;
    r[5] = 0;

    // The string's characters while fewer than n are written.
    for (;;) {
        block(ctx, tm, {0x06057470, 0x06057472, 3});
        ctx.t = r[5] >= r[6];
        if (ctx.t) break;
        block(ctx, tm, 6);
        issue(ctx, tm, 0x06057474);
        r[3] = lds8(r[1]);
        issue(ctx, tm, 0x06057476, 0x06057478);
        ctx.t = r[3] == 0;
        if (ctx.t) break;
        branch_poll(ctx, tm);
        block(ctx, tm, 8);
        issue(ctx, tm, 0x06057468);
        r[3] = lds8(r[1]);
        r[1] += 1;
        issue(ctx, tm, 0x0605746A);
        r[5] += 1;
        issue(ctx, tm, 0x0605746C);
        st8(r[7], r[3]);
        issue(ctx, tm, 0x0605746E);
        r[7] += 1;
    }

    // Zeros up to n.
    block(ctx, tm, {0x0605747A, 0x0605747C, 3});
    ctx.t = r[5] >= r[6];
    while (!ctx.t) {
        block(ctx, tm, 8);
        issue(ctx, tm, 0x0605747E);
        r[5] += 1;
        issue(ctx, tm, 0x06057480);
        st8(r[7], r[13]);
        issue(ctx, tm, 0x06057482);
        ctx.t = r[5] >= r[6];
        issue(ctx, tm, 0x06057484);
        r[7] += 1;
        if (!ctx.t) branch_poll(ctx, tm);
    }

    block(ctx, tm, 6);
    issue(ctx, tm, 0x06057488);
    r[0] = r[4];
    issue(ctx, tm, 0x0605748A);
    r[13] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
