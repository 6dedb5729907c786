// The block-digit value displays of the Japanese captions: a value then the
// suffix glyph one row lower. Each routine ends in its own copy of the block
// writer, so the writer's entry flag is not set on these roads.
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk {

Routine r_0603AD14{module, 0x0603AD14, f_0603AD14, 28 + 91};
Routine r_0603AD4C{module, 0x0603AD4C, f_0603AD4C, 57 + 91};

namespace {

// The block-digit printer with the value and the count on the stack.
void print_block_digits(SH2Context& ctx, const Timing& tm, u32 cursor, u32 flags, u32 table, u32 attribute,
                        u32 value, u32 count, u32 ret) {
    u32* r = ctx.r;
    r[15] -= 8;
    st32(r[15], value);
    st32(r[15] + 4, count);
    r[4] = cursor;
    r[5] = flags;
    r[6] = table;
    r[7] = attribute;
    polled_call(ctx, tm, f_0603A54C, ret);
    r[15] += 8;
}

// One row down, then the suffix through the writer's copy, which returns to
// the caller.
void suffix(SH2Context& ctx, const Timing& tm, u32 cursor, u32 attribute) {
    u32* r = ctx.r;
    st16(cursor + text_cursor::kRow, lds16(cursor + text_cursor::kRow) + 1);
    r[4] = cursor;
    r[5] = kSuffixIndex;
    r[6] = kSuffixBlockSize;
    r[7] = attribute;
    block_writer_body(ctx, tm);
}

} // namespace

void f_0603AD14(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603AD14);
    u32* r = ctx.r;
    block(ctx, tm, {0x0603AD14, 0x0603AD2A, 16});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = exts16(r[6]);
    print_block_digits(ctx, tm, r[14], 0x8000 | kFirstDigitIndex, kDigitSizes, r[13], r[5], 3, 0x0603AD30);
    block(ctx, tm, {0x0603AD30, 0x0603AD4A, 16});
    const u32 cursor = r[14], attribute = r[13];
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    suffix(ctx, tm, cursor, attribute);
}

void f_0603AD4C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603AD4C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0603AD4C, 0x0603AD62, 16});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[12] = r[5];
    r[13] = exts16(r[6]);
    const bool capped = i32(r[12]) > 99;
    // The box is blanked either way, so a shorter value leaves nothing of a longer one.
    block(ctx, tm, {0x0603AD64, 0x0603AD6C, 6});
    r[4] = r[14];
    r[5] = 11;
    r[6] = 4;
    r[7] = r[13];
    polled_call(ctx, tm, f_0603ACB4, capped ? 0x0603AD70 : 0x0603AD8C);
    if (capped) {
        block(ctx, tm, {0x0603AD70, 0x0603AD7E, 10});
        print_block_digits(ctx, tm, r[14], kFirstDigitIndex, kDigitSizes, r[13], 100, 3, 0x0603AD84);
    } else {
        block(ctx, tm, {0x0603AD8C, 0x0603AD9A, 10});
        print_block_digits(ctx, tm, r[14], kFirstDigitIndex, kTwoDigitSizes, r[13], r[12], 2, 0x0603ADA0);
    }
    block(ctx, tm, {0x0603ADA0, 0x0603ADBC, 18});
    const u32 cursor = r[14], attribute = r[13];
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    suffix(ctx, tm, cursor, attribute);
}

} // namespace p_mnk
