// The rest of the CD block's sector-data and file-system commands: get then
// delete, put, copy, the copy error, a file read and the file-system abort.
#include "recompiled/saturn/mnk/disc_transfer/cd_command_frames.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

Routine r_06068B8E{module, 0x06068B8E, f_06068B8E, 23};
Routine r_06068BBC{module, 0x06068BBC, f_06068BBC, 21};
Routine r_06068BE6{module, 0x06068BE6, f_06068BE6, 26};
Routine r_06068C4E{module, 0x06068C4E, f_06068C4E, 35};
Routine r_06068D84{module, 0x06068D84, f_06068D84, 21};
Routine r_06068DAE{module, 0x06068DAE, f_06068DAE, 22};

using namespace disc;

void f_06068B8E(SH2Context& ctx) {
    const u32 partition = ctx.r[4], position = ctx.r[5], count = ctx.r[6];
    set_command(ctx, r_06068B8E, cd_reg::kTransferEnd, 0x06068BB0, 0x06068BBA, [&](u32 rec) {
        st8(rec, 0x63);
        put_word_field(rec + 2, position);
        st8(rec + 4, partition);
        put_word_field(rec + 6, count);
    });
}

void f_06068BBC(SH2Context& ctx) {
    const u32 filter = ctx.r[4], count = ctx.r[5];
    set_command(ctx, r_06068BBC, cd_reg::kTransferEnd, 0x06068BDA, 0x06068BE4, [&](u32 rec) {
        st8(rec, 0x64);
        st8(rec + 4, filter);
        put_word_field(rec + 6, count);
    });
}

// The destination filter in byte 1, the source partition in byte 4.
void f_06068BE6(SH2Context& ctx) {
    const u32 partition = ctx.r[4], position = ctx.r[5], count = ctx.r[6], filter = ctx.r[7];
    set_command(ctx, r_06068BE6, cd_reg::kMoveEnd, 0x06068C0C, 0x06068C18, [&](u32 rec) {
        st8(rec, 0x65);
        st8(rec + 1, filter);
        put_word_field(rec + 2, position);
        st8(rec + 4, partition);
        put_word_field(rec + 6, count);
    });
}

// The error byte is stored whatever the exchange's result.
void f_06068C4E(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06068C4E);
    u32* r = ctx.r;
    block(ctx, tm, {0x06068C4E, 0x06068C6A, 15});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[15] -= 20;
    st32(r[15], r[4]);
    r[13] = 0;
    r[14] = r[15] + 4;
    clear_command(r[15] + 12, 0x67);
    send_for_answer(ctx, tm, r[15] + 12, r[14], 0x06068C6C);
    block(ctx, tm, {0x06068C6C, 0x06068C86, 14});
    st32(ld32(r[15]), ld8(r[14] + 1));
    r[15] += 20;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

// The offset in bytes 1-3, the filter in byte 4, the file id in bytes 5-7.
void f_06068D84(SH2Context& ctx) {
    const u32 filter = ctx.r[4], file = ctx.r[5], offset = ctx.r[6];
    set_command(ctx, r_06068D84, cd_reg::kFileSystemEnd, 0x06068DA0, 0x06068DAC, [&](u32 rec) {
        put_24_field(rec, 3, offset, 0x74);
        put_24_field(rec, 7, file, filter);
    });
}

// The file-system end flag is raised in the sticky copy first, so the abort
// goes out even while an operation runs; it stays raised if the abort fails.
void f_06068DAE(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06068DAE);
    u32* r = ctx.r;
    block(ctx, tm, {0x06068DAE, 0x06068DC2, 11});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = r[15];
    clear_command(r[14], 0x75);
    r[4] = cd_reg::kFileSystemEnd;
    polled_call(ctx, tm, f_06064080, 0x06068DC4);
    block(ctx, tm, {0x06068DC4, 0x06068DC8, 3});
    send_keeping_report(ctx, tm, r[14], cd_reg::kFileSystemEnd, 0x06068DCA);
    block(ctx, tm, {0x06068DCA, 0x06068DD8, 6});
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
