// The run time's equality test of two IEEE doubles passed as four stack
// words (A at r15, B at r15 + 8, high words first). A NaN equals nothing,
// +0 equals -0, and otherwise both words must match. The routine removes its
// four argument words itself.
#include "recompiled/arcade/stv/print_relays/print_relays.h"

namespace p_stv {

Routine r_060557BC{module, 0x060557BC, f_060557BC, 70};

using namespace print_relays;

namespace {
constexpr u32 kExponent = 0x7FF00000;
constexpr u32 kMantissaHigh = 0x000FFFFF;
} // namespace

void f_060557BC(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_060557BC);
    u32* r = ctx.r;
    // TST Rn,Rn then BF: whether the word is non-zero, the branch polled
    // when taken, as every one of these branches goes back.
    auto nonzero_branches = [&](u32 at, u32 value) {
        block(ctx, tm, 3);
        issue(ctx, tm, at);
        ctx.t = value == 0;
        issue(ctx, tm, at + 2);
        if (!ctx.t) branch_poll(ctx, tm);
        return !ctx.t;
    };
    // BRA back with its slot.
    auto branch_back = [&](u32 at) {
        block(ctx, tm, 3);
        issue(ctx, tm, at);
        branch_poll(ctx, tm);
    };

    for (u32 i = 4; i <= 7; i++) {
        push_at(ctx, tm, 0x060557BC + 2 * (i - 4), r[i]);
    }
    issue(ctx, tm, 0x060557C4);
    r[4] = ld32(r[15] + 24);
    issue(ctx, tm, 0x060557C6);
    r[5] = ld32(r[15] + 28);
    issue(ctx, tm, 0x060557C8);
    r[6] = ld32(r[15] + 16);
    issue(ctx, tm, 0x060557CA);
    r[7] = ld32(r[15] + 20);
    for (u32 i = 8; i <= 11; i++) {
        push_at(ctx, tm, 0x060557CC + 2 * (i - 8), r[i]);
    }
    block(ctx, tm, 12);
    issue(ctx, tm, 0x060557D4, 0x060557E8);
    r[0] = kExponent;
    r[10] = r[4];
    r[11] = r[6];
    r[8] = r[4] & r[0];
    r[9] = r[6] & r[0];
    r[0] = kMantissaHigh;
    r[4] &= r[0];
    r[6] &= r[0];
    r[0] = kExponent;
    block(ctx, tm, 2);
    issue(ctx, tm, 0x060557EA);
    ctx.t = r[8] == r[0];
    issue(ctx, tm, 0x060557EC);

    // r4, r5: B's mantissa; r6, r7: A's; r8, r9: the exponents of B and A.
    if (ctx.t) {
        // B's exponent all ones: a NaN unless its mantissa is 0.
        if (nonzero_branches(0x06055818, r[4]) || nonzero_branches(0x0605581C, r[5])) goto unequal;
        branch_back(0x06055820);
    }
    block(ctx, tm, 3);
    issue(ctx, tm, 0x060557EE);
    ctx.t = r[9] == r[0];
    issue(ctx, tm, 0x060557F0);
    if (ctx.t) {
        if (nonzero_branches(0x06055824, r[6]) || nonzero_branches(0x06055828, r[7])) goto unequal;
        branch_back(0x0605582C);
    }
    block(ctx, tm, 3);
    issue(ctx, tm, 0x060557F2);
    ctx.t = r[8] == 0;
    issue(ctx, tm, 0x060557F4);
    if (ctx.t) {
        // B's exponent 0: A must have one too; a denormal B compares by its
        // words, a zero B against A's mantissa.
        if (nonzero_branches(0x06055830, r[9])) goto unequal;
        if (!nonzero_branches(0x06055834, r[4]) && !nonzero_branches(0x06055838, r[5])) {
            if (nonzero_branches(0x0605583C, r[6]) || nonzero_branches(0x06055840, r[7])) goto unequal;
            block(ctx, tm, 3);
            issue(ctx, tm, 0x06055844); // BRA back with MOV #1,R0 in its slot
            r[0] = 1;
            branch_poll(ctx, tm);
            goto done;
        }
    }
    block(ctx, tm, 3);
    issue(ctx, tm, 0x060557F6);
    ctx.t = r[10] == r[11];
    issue(ctx, tm, 0x060557F8);
    if (!ctx.t) goto unequal;
    block(ctx, tm, 3);
    issue(ctx, tm, 0x060557FA);
    ctx.t = r[5] == r[7];
    issue(ctx, tm, 0x060557FC);
    if (!ctx.t) goto unequal;
    block(ctx, tm, 3);
    issue(ctx, tm, 0x060557FE); // BRA with MOV #1,R0 in its slot
    r[0] = 1;
    goto done;

unequal:
    block(ctx, tm, 1);
    issue(ctx, tm, 0x06055802);
    r[0] = 0;

done:
    block(ctx, tm, 27);
    for (u32 i = 11; i >= 4; i--) {
        r[i] = pop_at(ctx, tm, 0x06055804 + 2 * (11 - i));
    }
    issue(ctx, tm, 0x06055814); // RTS with ADD #16,R15 in its slot
    r[15] += 16;
    rts(ctx);
}

} // namespace p_stv
