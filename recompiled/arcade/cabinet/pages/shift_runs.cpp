// The left shift by a variable count and entries inside the variable shifts
// of the run time, as they behave when a shift's offset table sends control
// to them: each is a run of shift steps that ends by popping the r2 the shift
// saved. Beside them, the bounded string comparison.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "recompiled/arcade/cabinet/pages/pages_memory.h"

namespace p_cabinet {

Routine r_0602664C{module, 0x0602664C, f_0602664C, 21};
Routine r_06026676{module, 0x06026676, f_06026676, 8};
Routine r_0602678A{module, 0x0602678A, f_0602678A, 8};
Routine r_06026830{module, 0x06026830, f_06026830, 8};
Routine r_0602684E{module, 0x0602684E, f_0602684E, 10};
Routine r_060268C4{module, 0x060268C4, f_060268C4, 24};

namespace {
constexpr u32 kLeftOffsets = 0x0602662C;
constexpr u32 kLeftRuns = 0x06026676;
constexpr u32 kLogicalRuns = 0x0602684E;

void end_run(SH2Context& ctx) {
    ctx.r[2] = pop(ctx);
    rts(ctx);
}

// The instruction index in the logical runs at which the run for a count
// starts, and the bit that its last single-bit step leaves in T (-1: the run
// ends with a multi-bit shift, which leaves T alone).
struct LogicalRun {
    u32 index;
    int t_bit;
};
LogicalRun logical_run(u32 count) {
    if (count == 0 || count == 8 || count == 16 || count == 24)
        return {count == 0 ? 7u : count == 8 ? 16u : count == 16 ? 26u : 32u, -1};
    if (count < 8) return {7 - count, int(count) - 1};
    if (count < 16) return {24 - count, int(count) - 9};
    if (count < 24) return {42 - count, int(count) - 17};
    if (count < 28) return {56 - count, int(count) - 25};
    const u32 rotation_index[4] = {36, 43, 49, 54};
    return {rotation_index[count - 28], int(count)};
}
// The count whose run starts at a byte offset from the runs' base, or -1
// when the offset falls inside a run.
int count_of_run(u32 offset) {
    for (u32 count = 0; count < 32; count++)
        if (2 * logical_run(count).index == offset) return int(count);
    return -1;
}
} // namespace

// The left shift: its runs mirror the logical right shift's, at the same
// offsets, each leaving in T the last bit its single steps shifted out.
void f_0602664C(SH2Context& ctx) {
    kit_entry(ctx, r_0602664C);
    u32* r = ctx.r;
    push(ctx, r[2]);
    ctx.t = i32(r[1]) >= 0;
    if (!ctx.t) return end_run(ctx);
    r[2] = 32;
    ctx.t = r[1] >= r[2];
    if (ctx.t) {
        r[0] = 0;
        return end_run(ctx);
    }
    r[2] = lds8(kLeftOffsets + r[1]);
    r[1] = kLeftRuns + r[2];
    const int count = count_of_run(r[2]);
    if (count < 0) return jump_via(ctx, r[1]);
    if (logical_run(u32(count)).t_bit >= 0) ctx.t = (r[0] >> (32 - count)) & 1;
    r[0] <<= count;
    end_run(ctx);
}

void f_06026676(SH2Context& ctx) {
    kit_entry(ctx, r_06026676);
    ctx.t = (ctx.r[0] >> 25) & 1;
    ctx.r[0] <<= 7;
    end_run(ctx);
}

// The arithmetic shift enters here for a negative value shifted by 24: the
// sign is put back by the OR with the mask.
void f_0602678A(SH2Context& ctx) {
    kit_entry(ctx, r_0602678A);
    ctx.r[1] = 0xFFFFFF80;
    ctx.r[0] = (ctx.r[0] >> 24) | ctx.r[1];
    end_run(ctx);
}

// The look-up step of the logical right shift. The count is not tested: the
// entry it reads decides which run goes on, and an entry that starts no run
// goes on wherever it points.
void f_06026830(SH2Context& ctx) {
    kit_entry(ctx, r_06026830);
    u32* r = ctx.r;
    r[2] = lds8(kLogicalOffsets + r[1]);
    r[1] = kLogicalRuns + r[2];
    const int count = count_of_run(r[2]);
    if (count < 0) return jump_via(ctx, r[1]);
    const LogicalRun run = logical_run(u32(count));
    if (run.t_bit >= 0) ctx.t = (r[0] >> run.t_bit) & 1;
    r[0] >>= count;
    end_run(ctx);
}

void f_0602684E(SH2Context& ctx) {
    kit_entry(ctx, r_0602684E);
    ctx.t = (ctx.r[0] >> 6) & 1;
    ctx.r[0] >>= 7;
    end_run(ctx);
}

// Equal strings give 0 up to a shared terminator or over the first n bytes;
// else the unsigned difference of the first pair that differs.
void f_060268C4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060268C4);
    u32* r = ctx.r;
    r[7] = r[5];
    ctx.t = r[6] == 0;
    if (ctx.t) {
        r[0] = 0;
        return rts(ctx);
    }
    r[5] = 0;
    r[3] = 0;
    for (;;) {
        r[1] = ld8(r[4]);
        r[4] += 1;
        r[2] = ld8(r[7]);
        r[7] += 1;
        ctx.t = r[1] == r[2];
        if (!ctx.t) break;
        ctx.t = r[1] == 0;
        if (ctx.t) break;
        r[5] += 1;
        ctx.t = r[5] >= r[6];
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    r[7] -= 1;
    r[0] = ld8(r[4] - 1) - ld8(r[7]);
    rts(ctx);
}

} // namespace p_cabinet
