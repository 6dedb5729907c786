// The CD layer's sector, move and file-system commands: each builds its
// command registers on its own stack and sends them through the exchange,
// awaiting the end flag of its command group.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

Routine r_06068B08{module, 0x06068B08, f_06068B08, 22};
Routine r_06068B32{module, 0x06068B32, f_06068B32, 24};
Routine r_06068B60{module, 0x06068B60, f_06068B60, 24};
Routine r_06068C1A{module, 0x06068C1A, f_06068C1A, 26};
Routine r_06068C94{module, 0x06068C94, f_06068C94, 20};
Routine r_06068CBC{module, 0x06068CBC, f_06068CBC, 20};
Routine r_06068CE4{module, 0x06068CE4, f_06068CE4, 40};
Routine r_06068D34{module, 0x06068D34, f_06068D34, 30};

using namespace disc;

namespace {
constexpr u32 kRecordBytes = 8;

struct Command {
    u32 cr1, cr2, cr3, cr4;
};

// The record at r15 filled and sent keeping the whole report; r0 the result.
void send_keep_all(SH2Context& ctx, const Timing& tm, const Command& c, u32 end_flag, u32 ret) {
    u32* r = ctx.r;
    st16(r[15], c.cr1);
    st16(r[15] + 2, c.cr2);
    st16(r[15] + 4, c.cr3);
    st16(r[15] + 6, c.cr4);
    r[4] = end_flag;
    r[5] = r[15];
    polled_call(ctx, tm, f_060683B0, ret);
}

// A command record and an answer area on the stack, the command sent keeping
// the status byte; the answer stays at r15 + 8 for the caller.
void send_with_answer(SH2Context& ctx, const Timing& tm, const Command& c, u32 ret) {
    u32* r = ctx.r;
    st16(r[15], c.cr1);
    st16(r[15] + 2, c.cr2);
    st16(r[15] + 4, c.cr3);
    st16(r[15] + 6, c.cr4);
    r[4] = 0;
    r[5] = r[15];
    r[6] = r[15] + kRecordBytes;
    polled_call(ctx, tm, f_060683AC, ret);
}

// The routines of one command sent with a fixed end flag.
void keep_all_command(SH2Context& ctx, const Routine& self, u32 first, const Command& c, u32 end_flag) {
    const Timing tm = cd_entry(ctx, self);
    u32* r = ctx.r;
    block(ctx, tm, {first, first + 0x1E, 16});
    push(ctx, ctx.pr);
    r[15] -= kRecordBytes;
    send_keep_all(ctx, tm, c, end_flag, first + 0x20);
    block(ctx, tm, {first + 0x20, first + 0x26, 4});
    r[15] += kRecordBytes;
    ctx.pr = pop(ctx);
    rts(ctx);
}

u32 hi(u32 v) {
    return (v & 0xFF) << 8;
}
} // namespace

void f_06068B08(SH2Context& ctx) {
    const u32* r = ctx.r;
    keep_all_command(ctx, r_06068B08, 0x06068B08, {0x6000 | (r[4] & 0xFF), hi(r[5]), 0, 0},
                     cd_reg::kSelectorEnd);
}

void f_06068B32(SH2Context& ctx) {
    const u32* r = ctx.r;
    keep_all_command(ctx, r_06068B32, 0x06068B32, {0x6100, r[5] & 0xFFFF, hi(r[4]), r[6] & 0xFFFF},
                     cd_reg::kTransferEnd);
}

void f_06068B60(SH2Context& ctx) {
    const u32* r = ctx.r;
    keep_all_command(ctx, r_06068B60, 0x06068B60, {0x6200, r[5] & 0xFFFF, hi(r[4]), r[6] & 0xFFFF},
                     cd_reg::kTransferEnd);
}

void f_06068C1A(SH2Context& ctx) {
    const u32* r = ctx.r;
    keep_all_command(ctx, r_06068C1A, 0x06068C1A,
                     {0x6600 | (r[7] & 0xFF), r[5] & 0xFFFF, hi(r[4]), r[6] & 0xFFFF}, cd_reg::kMoveEnd);
}

// A file id of -1 arrives as 0xFFFFFF: the root directory.
void f_06068C94(SH2Context& ctx) {
    const u32* r = ctx.r;
    keep_all_command(ctx, r_06068C94, 0x06068C94,
                     {0x7000, 0, hi(r[4]) | ((r[5] >> 16) & 0xFF), r[5] & 0xFFFF}, cd_reg::kFileSystemEnd);
}

void f_06068CBC(SH2Context& ctx) {
    const u32* r = ctx.r;
    keep_all_command(ctx, r_06068CBC, 0x06068CBC,
                     {0x7100, 0, hi(r[4]) | ((r[5] >> 16) & 0xFF), r[5] & 0xFFFF}, cd_reg::kFileSystemEnd);
}

// The answer is stored whatever the exchange's result.
void f_06068CE4(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06068CE4);
    u32* r = ctx.r;
    block(ctx, tm, {0x06068CE4, 0x06068CF6, 10});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 2 * kRecordBytes;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    send_with_answer(ctx, tm, {0x7200, 0, 0, 0}, 0x06068D0A);
    block(ctx, tm, {0x06068D0A, 0x06068D24, 14});
    const u32 answer = r[15] + kRecordBytes;
    st32(r[13], ld16(answer + 2));
    st32(r[12], ld8(answer + 4));
    st32(r[14], ld32(answer + 4) & 0x00FFFFFF);
    r[15] += 2 * kRecordBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_06068D34(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06068D34);
    u32* r = ctx.r;
    block(ctx, tm, {0x06068D34, 0x06068D46, 10});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 2 * kRecordBytes;
    r[14] = r[5];
    send_with_answer(ctx, tm, {0x7300, 0, (r[4] >> 16) & 0xFF, r[4] & 0xFFFF}, 0x06068D5A);
    block(ctx, tm, {0x06068D5A, 0x06068D5C, 2});
    if (r[0] == 0) {
        block(ctx, tm, {0x06068D5E, 0x06068D66, 5});
        r[4] = ld32(r[15] + kRecordBytes) & 0x00FFFFFF;
        r[5] = r[14];
        polled_call(ctx, tm, f_0606409E, 0x06068D68);
    }
    block(ctx, tm, {0x06068D68, 0x06068D72, 6});
    r[15] += 2 * kRecordBytes;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
