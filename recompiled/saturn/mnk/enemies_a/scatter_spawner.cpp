// The scatter spawner: one object placed about a parent record at fixed
// offsets plus a random amount per axis. A spread s adds (R mod 2s) - s, so
// the coordinate never reaches + s; a spread of 0 takes the remainder's
// division-by-zero path, which gives 0 and sets the run-time error word. The
// draws come in the order x, y, z, heading, extra draw, and the extra draw only
// moves the seed: later random numbers of the game depend on it.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"

namespace p_mnk {

Routine r_0602B58E{module, 0x0602B58E, f_0602B58E, 120};

namespace {
// One axis: parent + offset + (R mod 2s) - s into the new slot.
void scatter_axis(SH2Context& ctx, const Timing& tm, u32 axis, u32 at) {
    namespace sb = scatter_block;
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 2, 3});
    const u32 drawn = random_number(ctx, tm, at + 4);
    block(ctx, tm, {at + 4, at + 10, 8});
    r[8] = ld32(r[13] + sb::kSpreadX + 4 * axis);
    const u32 amount = remainder(ctx, tm, drawn, r[8] << 1, at + 14);
    block(ctx, tm, {at + 14, at + 30, 17});
    r[11] = ld32(r[14] + helper_record::kX + 4 * axis) + ld32(r[13] + sb::kOffsetX + 4 * axis);
    st32(r[12] + helper_slot::kX + 4 * axis, r[11] + amount - r[8]);
}
} // namespace

void f_0602B58E(SH2Context& ctx) {
    namespace sb = scatter_block;
    const Timing tm = helper_entry(ctx, r_0602B58E);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602B58E, 0x0602B5AA, 22});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st16(r[15], r[6]);
    st16(r[15] + 2, r[7]);
    r[14] = r[4];
    r[13] = r[5];
    r[4] = ld32(r[13] + sb::kHandler);
    r[5] = lds16(r[15]);
    r[6] = lds16(r[15] + 2);
    polled_call(ctx, tm, f_06007C38, 0x0602B5AE);
    block(ctx, tm, {0x0602B5AE, 0x0602B5B2, 4});
    r[12] = r[0];
    if (r[12] != 0) {
        for (u32 axis = 0; axis < 3; axis++)
            scatter_axis(ctx, tm, axis, 0x0602B5B4 + 32 * axis);
        block(ctx, tm, {0x0602B614, 0x0602B61C, 9});
        r[8] = lds16(r[13] + sb::kHeadingRange);
        if (r[8] == 0) {
            block(ctx, tm, {0x0602B61E, 0x0602B624, 7});
            st16(r[12] + helper_slot::kHeading, ld16(r[13] + sb::kHeadingBase));
        } else {
            block(ctx, tm, {0x0602B626, 0x0602B628, 3});
            const u32 drawn = random_number(ctx, tm, 0x0602B62C);
            block(ctx, tm, {0x0602B62C, 0x0602B62E, 2});
            const u32 amount = remainder(ctx, tm, drawn, r[8], 0x0602B632);
            block(ctx, tm, {0x0602B632, 0x0602B63A, 7});
            st16(r[12] + helper_slot::kHeading, ld16(r[13] + sb::kHeadingBase) + amount);
        }
        block(ctx, tm, {0x0602B63C, 0x0602B642, 8});
        r[8] = lds16(r[13] + sb::kExtraModulus);
        if (r[8] != 0 && ld16(r[13] + sb::kExtraSwitch) != 0 && r[8] != 1) {
            block(ctx, tm, {0x0602B644, 0x0602B652, 12});
            const u32 drawn = random_number(ctx, tm, 0x0602B656);
            block(ctx, tm, {0x0602B656, 0x0602B658, 2});
            remainder(ctx, tm, drawn, r[8], 0x0602B65C);
        }
        block(ctx, tm, {0x0602B65C, 0x0602B65E, 2});
    }
    block(ctx, tm, {0x0602B660, 0x0602B67C, 22});
    r[0] = r[12];
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
