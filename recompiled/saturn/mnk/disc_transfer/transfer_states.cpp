// Transfer states 0 and 1: how many sectors the handle may take from its
// source now, and how many bytes of the held chunk the next copy moves.
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_06065882{module, 0x06065882, f_06065882, 58};
Routine r_060658FE{module, 0x060658FE, f_060658FE, 30};

using namespace disc;

// With a unit above 1 (a completion routine's 2048), no more sectors are
// asked for than there are units of room; a held chunk is handed on as it is.
void f_06065882(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065882);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06065882, 0x06065890, 8});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[4] + handle::kTransfer;
    auto leave = [&] {
        block(ctx, tm, {0x060658EC, 0x060658FA, 7});
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
    };
    r[0] = ld32(r[13] + transfer::kChunk);
    if (r[0] != 0) return leave();

    block(ctx, tm, {0x06065892, 0x060658A4, 10});
    r[12] = ld32(r[13] + transfer::kCount) - ld32(r[13] + transfer::kDone);
    const u32 read_unit = ld32(r[13] + transfer::kReadUnit);
    if (i32(r[12]) >= i32(read_unit)) r[12] = read_unit;
    if (i32(ld32(r[13] + transfer::kUnit)) > 1) {
        block(ctx, tm, {0x060658A6, 0x060658AA, 3});
        r[4] = r[13];
        polled_call(ctx, tm, f_06065D92, 0x060658AC);
        block(ctx, tm, {0x060658AC, 0x060658B2, 4});
        r[1] = r[0];
        r[0] = ld32(r[13] + transfer::kUnit);
        polled_call(ctx, tm, f_06057AD8, 0x060658B4);
        block(ctx, tm, {0x060658B4, 0x060658B8, 3});
        if (i32(r[12]) >= i32(r[0])) r[12] = r[0];
    }
    block(ctx, tm, {0x060658C0, 0x060658C6, 4});
    r[4] = r[14];
    r[5] = r[12];
    polled_call(ctx, tm, f_0606551C, 0x060658C8);
    block(ctx, tm, {0x060658C8, 0x060658CE, 4});
    st32(r[13] + transfer::kChunk, r[0]);
    if (r[0] != 0) st32(r[13] + transfer::kTaken, 0);
    leave();
}

// With unit 1 the copy is what is left of the chunk, cut to the room left;
// otherwise the whole chunk.
void f_060658FE(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_060658FE);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x060658FE, 0x0606590C, 8});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 bytes = ld32(ld32(r[14] + transfer::kChunk) + chunk::kBytes);
    if (i32(ld32(r[14] + transfer::kUnit)) > 1) {
        r[13] = bytes;
    } else {
        block(ctx, tm, {0x0606590E, 0x06065918, 6});
        r[13] = bytes - ld32(r[14] + transfer::kTaken);
        r[4] = r[14];
        polled_call(ctx, tm, f_06065D92, 0x0606591A);
        block(ctx, tm, {0x0606591A, 0x0606591C, 2});
        if (i32(r[13]) >= i32(r[0])) r[13] = r[0];
    }
    block(ctx, tm, {0x06065920, 0x06065924, 3});
    r[4] = r[14];
    r[5] = r[13];
    polled_call(ctx, tm, f_06065DC4, 0x06065926);
    block(ctx, tm, {0x06065926, 0x06065938, 9});
    st32(r[14] + transfer::kJob, r[0]);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_mnk
