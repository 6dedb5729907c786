// The unrolled long-word copy, the long-at-a-time tails of the string compare
// and the string copy, and the byte-wise memory and bounded string compares.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

namespace {

// The unrolled sequence: at kFirstPoint + 4k the load of the source long at
// 56 - 4k, then the store of the one at 60 - 4k; the store of offset 0 at
// kLastStore, then RTS.
constexpr u32 kFirstPoint = 0x06057B62;
constexpr u32 kLastStore = 0x06057B9E;
constexpr u32 kCopyReturn = 0x06057BA0;

// The long at offset 4j travels in r0 for odd j and in r3 for even j.
u32& carrier(SH2Context& ctx, u32 offset) {
    return (offset / 4) & 1 ? ctx.r[0] : ctx.r[3];
}

// The entry block ends in the jump through the table; the sequence from the
// point the jump lands on runs straight to the RTS and its slot.
void long_copy(SH2Context& ctx, const Routine& self, bool odd) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    block_at(ctx, tm, self.address, self.address + 2 * (self.size - 1));
    push(ctx, r[3]);
    r[3] = kLongCopyEntryTable;
    r[3] = ld32(r[3] + r[0]);
    r[0] -= 4;
    const u32 target = r[3];
    // The delay slot loads the long at c - 4 before the jump lands.
    (odd ? r[3] : r[0]) = ld32(r[2] + r[0]);
    const bool on_point = target >= kFirstPoint && target <= kLastStore && (target - kFirstPoint) % 4 == 0;
    if (!on_point && target != kCopyReturn) return jump_via(ctx, target);
    block_at(ctx, tm, target, kCopyReturn + 2);
    if (on_point) {
        for (u32 k = (target - kFirstPoint) / 4; k < 15; k++) {
            carrier(ctx, 56 - 4 * k) = ld32(r[2] + 56 - 4 * k);
            st32(r[1] + 60 - 4 * k, carrier(ctx, 60 - 4 * k));
        }
        st32(r[1], r[3]);
    }
    r[3] = pop(ctx);
    rts(ctx);
}

// CMP/STR against a zero register: a zero byte anywhere in the long.
bool has_zero_byte(u32 v) {
    return (v & 0xFF000000) == 0 || (v & 0x00FF0000) == 0 || (v & 0x0000FF00) == 0 || (v & 0xFF) == 0;
}

// memcmp's body, at both of its addresses.
void memory_compare(SH2Context& ctx, const Routine& self) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    ctx.t = r[6] == 0;
    if (ctx.t) {
        r[0] = 0;
        return rts(ctx);
    }
    r[7] = r[4];
    r[4] = 0;
    for (;;) {
        // The pass: both bytes, their compare, the count's step, compare and branch.
        block(ctx, tm, 13);
        r[2] = lds8(r[7]++);
        r[3] = lds8(r[5]++);
        if (r[2] != r[3]) break;
        r[4]++;
        ctx.t = r[4] < r[6];
        if (!ctx.t) break;
        branch_poll(ctx, tm);
    }
    r[2] = ld8(r[7] - 1);
    r[3] = ld8(r[5] - 1);
    r[0] = r[2] - r[3];
    rts(ctx);
}

} // namespace

Routine r_06057B44{module, 0x06057B44, f_06057B44, 6};
Routine r_06057B50{module, 0x06057B50, f_06057B50, 6};
Routine r_06057BEC{module, 0x06057BEC, f_06057BEC, 60};
Routine r_06057C64{module, 0x06057C64, f_06057C64, 60};
Routine r_0605917C{module, 0x0605917C, f_0605917C, 26};
Routine r_0605961C{module, 0x0605961C, f_0605961C, 32};
Routine r_06059BE8{module, 0x06059BE8, f_06059BE8, 26};

void f_06057B44(SH2Context& ctx) {
    long_copy(ctx, r_06057B44, false);
}

void f_06057B50(SH2Context& ctx) {
    long_copy(ctx, r_06057B50, true);
}

void f_06057BEC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06057BEC);
    u32* r = ctx.r;
    push(ctx, r[5]);
    r[3] = ld32(r[0]);
    r[0] += 4;
    r[4] = ld32(r[1]);
    r[1] += 4;
    r[5] = 0;
    for (int unrolled = 1;; unrolled++) {
        // The pass: the zero-byte test, both longs' loads and their compare, the branches.
        block(ctx, tm, 14);
        ctx.t = has_zero_byte(r[4]);
        if (ctx.t) {
            // The byte phase: the second string's zero byte is in this long.
            r[0] -= 4;
            r[1] -= 4;
            for (int i = 0; i < 3; i++) {
                r[4] = lds8(r[1]++);
                r[3] = lds8(r[0]++);
                if (r[4] == 0 || r[3] != r[4]) break;
                if (i == 2) {
                    r[4] = lds8(r[1]++);
                    r[3] = lds8(r[0]++);
                }
            }
            break;
        }
        ctx.t = r[3] == r[4];
        if (!ctx.t) break;
        r[4] = ld32(r[1]);
        r[1] += 4;
        r[3] = ld32(r[0]);
        r[0] += 4;
        if (unrolled % 4 == 0) branch_poll(ctx, tm);
    }
    r[0] = r[3] - r[4];
    r[5] = pop(ctx);
    r[4] = pop(ctx);
    r[3] = pop(ctx);
    rts(ctx);
}

void f_06057C64(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06057C64);
    u32* r = ctx.r;
    push(ctx, r[5]);
    push(ctx, r[6]);
    r[3] = r[0];
    r[4] = ld32(r[1]);
    r[1] += 4;
    r[6] = 0;
    u32 at = 0; // offset of the held long within the pass
    for (;;) {
        // The pass: the zero-byte test, the next long's load, the store, the steps and the branch.
        block(ctx, tm, 12);
        u32& held = at / 4 % 2 == 0 ? r[4] : r[5];
        u32& next = at / 4 % 2 == 0 ? r[5] : r[4];
        ctx.t = has_zero_byte(held);
        if (ctx.t) break;
        next = ld32(r[1]);
        r[1] += 4;
        st32(r[0] + at, held);
        at += 4;
        if (at == 16) {
            r[0] += 16;
            at = 0;
            branch_poll(ctx, tm);
        }
    }
    // Byte phase: each byte is stored before it is tested.
    r[1] -= 4;
    r[0] += at;
    for (int i = 0; i < 4; i++) {
        r[5] = lds8(r[1]++);
        st8(r[0]++, r[5]);
        if (i < 3 && r[5] == 0) break;
    }
    r[6] = pop(ctx);
    r[0] = r[3];
    r[5] = pop(ctx);
    r[4] = pop(ctx);
    r[3] = pop(ctx);
    rts(ctx);
}

void f_0605917C(SH2Context& ctx) {
    memory_compare(ctx, r_0605917C);
}

void f_06059BE8(SH2Context& ctx) {
    memory_compare(ctx, r_06059BE8);
}

void f_0605961C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605961C);
    u32* r = ctx.r;
    ctx.t = r[6] == 0;
    if (ctx.t) {
        r[0] = 0;
        return rts(ctx);
    }
    r[7] = r[5];
    r[5] = 0;
    for (;;) {
        // The pass: both bytes, the two compares, the count's step, compare and branch.
        block(ctx, tm, 15);
        r[2] = lds8(r[4]++);
        r[3] = lds8(r[7]++);
        if (r[2] != r[3] || r[2] == 0) break;
        r[5]++;
        ctx.t = r[5] < r[6];
        if (!ctx.t) break;
        branch_poll(ctx, tm);
    }
    r[2] = ld8(r[4] - 1);
    r[3] = ld8(r[7] - 1);
    r[0] = r[2] - r[3];
    rts(ctx);
}

} // namespace p_mnk
