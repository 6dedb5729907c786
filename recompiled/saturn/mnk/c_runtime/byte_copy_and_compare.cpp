// The library's byte block copy and its string compare. Both take their
// operands in r0-r2 and change no register but r0, r1 and T: compiled callers
// keep live values in the others across the call.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"

namespace p_mnk {

Routine r_06056998{module, 0x06056998, f_06056998, 28};
Routine r_060569D0{module, 0x060569D0, f_060569D0, 47};

namespace {

// The long-word compare the string compare jumps to when both strings are
// aligned; its steps are carried here under their own addresses.
constexpr u32 kLongCompare = 0x06057BEC;

// CMP/STR against a zero register: some byte of the long is zero.
bool has_zero_byte(u32 v) {
    return (v & 0xFF000000) == 0 || (v & 0x00FF0000) == 0 || (v & 0x0000FF00) == 0 || (v & 0xFF) == 0;
}

// Both compares end here: the difference where they stopped, r5, r4 and r3
// popped (r5 already, on the byte path).
void compare_result(SH2Context& ctx) {
    u32* r = ctx.r;
    r[3] -= r[4];
    r[0] = r[3];
    r[5] = pop(ctx);
    r[4] = pop(ctx);
    rts(ctx);
    r[3] = pop(ctx);
}

// The long-word path from 0x06057BEC: four long pairs a loop turn, stopping
// at the first long of the second string that holds a zero byte or at the
// first pair that differs; the long holding the terminator is then taken
// byte by byte.
void long_compare(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    constexpr u32 k = kLongCompare;
    constexpr u32 kPairs[] = {k + 0x56, k + 0x62}; // the tail's second and third pairs
    block(ctx, tm, {k, k + 6, 10});
    push(ctx, r[5]);
    r[3] = ld32(r[0]);
    r[0] += 4;
    r[4] = ld32(r[1]);
    r[1] += 4;
    r[5] = 0;
    block(ctx, tm, {k + 8, k + 0x0A, 3});
    for (;;) {
        for (u32 pair = 0; pair < 4; pair++) {
            const u32 at = k + 8 + 12 * pair;
            ctx.t = has_zero_byte(r[4]);
            if (ctx.t) goto tail;
            block(ctx, tm, {at + 4, at + 6, 3});
            ctx.t = r[3] == r[4];
            if (!ctx.t) {
                block(ctx, tm, {k + 0x3A, k + 0x42, 13});
                return compare_result(ctx);
            }
            // The next pair's loads go with its zero test; the turn's last
            // loads close the loop with its backward branch.
            if (pair < 3)
                block(ctx, tm, {at + 8, at + 14, 9});
            else
                block(ctx, tm, {k + 0x34, k + 0x36, 8});
            r[4] = ld32(r[1]);
            r[1] += 4;
            r[3] = ld32(r[0]);
            r[0] += 4;
        }
        branch_poll(ctx, tm);
        block(ctx, tm, {k + 8, k + 0x0A, 3});
    }
tail:
    // Back to the pair just tested; the second string ends within its long.
    block(ctx, tm, {k + 0x46, k + 0x50, 11});
    r[0] -= 4;
    r[1] -= 4;
    r[4] = lds8(r[1]++);
    r[3] = lds8(r[0]++);
    for (int pair = 0; pair < 3; pair++) {
        ctx.t = r[4] == 0;
        if (ctx.t) break;
        block(ctx, tm, {k + 0x52 + 12 * u32(pair), k + 0x54 + 12 * u32(pair), 3});
        ctx.t = r[3] == r[4];
        if (!ctx.t) break;
        if (pair < 2) {
            block(ctx, tm, {kPairs[pair], kPairs[pair] + 6, 9});
        } else {
            block(ctx, tm, {k + 0x6E, k + 0x70, 6});
        }
        r[4] = lds8(r[1]++);
        r[3] = lds8(r[0]++);
        if (pair == 2) break; // the fourth byte is the terminator
    }
    block(ctx, tm, {k + 0x72, k + 0x7A, 13});
    compare_result(ctx);
}

} // namespace

void f_06056998(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056998);
    u32* r = ctx.r;
    block(ctx, tm, {0x06056998, 0x060569A0, 12});
    push(ctx, r[2]);
    push(ctx, r[3]);
    push(ctx, r[4]);
    ctx.t = r[0] == 0;
    if (!ctx.t) {
        block(ctx, tm, {0x060569A2, 0x060569A4, 2});
        r[4] = r[2] + r[0];
        for (;;) {
            bool more = true;
            for (u32 k = 0; k < 3 && more; k++) {
                block(ctx, tm, {0x060569A6 + 8 * k, 0x060569AC + 8 * k, 9});
                r[0] = lds8(r[2]);
                r[2] += 1;
                st8(r[1] + k, r[0]);
                ctx.t = r[4] > r[2];
                more = ctx.t;
            }
            if (!more) break;
            // The end test sets T for the delayed branch, so it is reported after it.
            block(ctx, tm, 10);
            issue(ctx, tm, 0x060569BE, 0x060569C2);
            r[0] = lds8(r[2]);
            r[2] += 1;
            st8(r[1] + 3, r[0]);
            ctx.t = r[4] > r[2];
            issue(ctx, tm, 0x060569C4);
            r[1] += 4;
            if (!ctx.t) break;
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, {0x060569C8, 0x060569CC, 11});
    r[4] = pop(ctx);
    r[3] = pop(ctx);
    rts(ctx);
    r[2] = pop(ctx);
}

void f_060569D0(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060569D0);
    u32* r = ctx.r;
    block(ctx, tm, {0x060569D0, 0x060569E0, 14});
    push(ctx, r[3]);
    push(ctx, r[4]);
    r[4] = r[0] & 3;
    r[3] = r[1] & 3;
    r[3] |= r[4];
    ctx.t = r[3] == 0;
    if (ctx.t) {
        // The jump's target comes from the literal just loaded, so it is
        // reported after the load.
        block(ctx, tm, 4);
        issue(ctx, tm, 0x06056A28);
        r[3] = kLongCompare;
        issue(ctx, tm, 0x06056A2A);
        return long_compare(ctx, tm);
    }
    block(ctx, tm, {0x060569E2, 0x060569E8, 10});
    push(ctx, r[5]);
    r[3] = lds8(r[0]++);
    r[5] = 0;
    r[4] = lds8(r[1]++);
    for (;;) {
        for (u32 pair = 0; pair < 4; pair++) {
            const u32 at = 0x060569EA + 12 * pair;
            block(ctx, tm, {at, at + 2, 3});
            ctx.t = r[3] == 0;
            if (ctx.t) goto stop;
            block(ctx, tm, {at + 4, at + 6, 3});
            ctx.t = r[3] == r[4];
            if (!ctx.t) goto stop;
            block(ctx, tm, {at + 8, at + 10, pair == 3 ? 8u : 6u});
            r[3] = lds8(r[0]++);
            r[4] = lds8(r[1]++);
        }
        branch_poll(ctx, tm);
    }
stop:
    block(ctx, tm, {0x06056A1C, 0x06056A24, 13});
    r[3] -= r[4];
    r[5] = pop(ctx);
    r[0] = r[3];
    r[4] = pop(ctx);
    rts(ctx);
    r[3] = pop(ctx);
}

} // namespace p_mnk
