// The CD block's selector commands: the drive's connection to a filter, a
// filter's range, subheader conditions, mode and connections, and the
// selector reset. A set waits for the end of the previous selector operation;
// a get reads its answer into its own frame and copies it out whatever the
// exchange's result.
#include "recompiled/saturn/mnk/disc_transfer/cd_command_frames.h"

namespace p_mnk {

Routine r_0606862C{module, 0x0606862C, f_0606862C, 19};
Routine r_06068652{module, 0x06068652, f_06068652, 29};
Routine r_0606868C{module, 0x0606868C, f_0606868C, 29};
Routine r_060686D0{module, 0x060686D0, f_060686D0, 21};
Routine r_060686FA{module, 0x060686FA, f_060686FA, 40};
Routine r_0606874A{module, 0x0606874A, f_0606874A, 31};
Routine r_06068788{module, 0x06068788, f_06068788, 43};
Routine r_060687DE{module, 0x060687DE, f_060687DE, 21};
Routine r_06068808{module, 0x06068808, f_06068808, 34};
Routine r_0606884C{module, 0x0606884C, f_0606884C, 26};
Routine r_06068880{module, 0x06068880, f_06068880, 39};
Routine r_060688CE{module, 0x060688CE, f_060688CE, 21};

using namespace disc;

namespace {

// A get command whose one answer byte goes zero-extended to the long at r4:
// r14, r13 and PR saved, the pointer at +0, the answer at +4, the record at +12.
void get_byte_to_r4(SH2Context& ctx, const Routine& self, u32 code, u32 answer_byte, u32 ret, u32 last) {
    const Timing tm = cd_entry(ctx, self);
    u32* r = ctx.r;
    block(ctx, tm, {self.address, ret - 2, (ret - self.address) / 2 + 4});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[15] -= 20;
    st32(r[15], r[4]);
    r[13] = 0;
    r[14] = r[15] + 12;
    clear_command(r[14], code);
    send_for_answer(ctx, tm, r[14], r[15] + 4, ret);
    block(ctx, tm, {ret, last, (last - ret) / 2 + 6});
    st32(ld32(r[15]), ld8(r[15] + 4 + answer_byte));
    r[15] += 20;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace

void f_0606862C(SH2Context& ctx) {
    const u32 filter = ctx.r[4];
    set_command(ctx, r_0606862C, cd_reg::kSelectorEnd, 0x06068644, 0x06068650, [&](u32 rec) {
        st8(rec, 0x30);
        st8(rec + 4, filter);
    });
}

void f_06068652(SH2Context& ctx) {
    get_byte_to_r4(ctx, r_06068652, 0x31, 4, 0x06068674, 0x0606868A);
}

void f_0606868C(SH2Context& ctx) {
    get_byte_to_r4(ctx, r_0606868C, 0x32, 4, 0x060686AE, 0x060686C4);
}

// The start and count keep their low 24 bits: the code and the filter are
// stored over their top bytes.
void f_060686D0(SH2Context& ctx) {
    const u32 filter = ctx.r[4], start = ctx.r[5], count = ctx.r[6];
    set_command(ctx, r_060686D0, cd_reg::kSelectorEnd, 0x060686EC, 0x060686F8, [&](u32 rec) {
        st32(rec, start);
        st32(rec + 4, count);
        st8(rec, 0x40);
        st8(rec + 4, filter);
    });
}

void f_060686FA(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060686FA);
    u32* r = ctx.r;
    block(ctx, tm, {0x060686FA, 0x06068724, 24});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 24;
    st32(r[15], r[5]);
    st32(r[15] + 4, r[6]);
    r[12] = r[15] + 8;
    r[13] = 0;
    r[14] = r[15] + 16;
    clear_command(r[14], 0x41);
    st8(r[14] + 4, r[4]);
    send_for_answer(ctx, tm, r[14], r[12], 0x06068726);
    block(ctx, tm, {0x06068726, 0x06068748, 22});
    st32(ld32(r[15]), ld32(r[12]) & 0x00FFFFFF);
    st32(ld32(r[15] + 4), ld32(r[12] + 4) & 0x00FFFFFF);
    r[15] += 24;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// The conditions record (file, channel, submode mask, submode value, coding
// mask, coding value) in the CD block's order: channel in byte 1, the masks in
// bytes 2 and 3, the file in byte 5, the values in bytes 6 and 7.
constexpr u32 kConditionByte[6] = {5, 1, 2, 6, 3, 7};

void f_0606874A(SH2Context& ctx) {
    const u32 filter = ctx.r[4], conditions = ctx.r[5];
    set_command(ctx, r_0606874A, cd_reg::kSelectorEnd, 0x0606877A, 0x06068786, [&](u32 rec) {
        st8(rec, 0x42);
        st8(rec + 4, filter);
        for (u32 field = 0; field < 6; field++)
            st8(rec + kConditionByte[field], ld8(conditions + field));
    });
}

// The filter number the answer repeats in byte 4 is not copied.
void f_06068788(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06068788);
    u32* r = ctx.r;
    block(ctx, tm, {0x06068788, 0x060687A6, 16});
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[15] -= 16;
    r[11] = r[5];
    r[12] = r[15];
    r[13] = 0;
    r[14] = r[15] + 8;
    clear_command(r[14], 0x43);
    st8(r[14] + 4, r[4]);
    send_for_answer(ctx, tm, r[14], r[12], 0x060687A8);
    block(ctx, tm, {0x060687A8, 0x060687DC, 32});
    for (u32 field = 0; field < 6; field++)
        st8(r[11] + field, ld8(r[12] + kConditionByte[field]));
    r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

void f_060687DE(SH2Context& ctx) {
    const u32 filter = ctx.r[4], mode = ctx.r[5];
    set_command(ctx, r_060687DE, cd_reg::kSelectorEnd, 0x060687FC, 0x06068806, [&](u32 rec) {
        st8(rec, 0x44);
        st8(rec + 1, mode);
        st8(rec + 4, filter);
    });
}

void f_06068808(SH2Context& ctx) {
    get_to_r5(ctx, r_06068808, 0x45, 0x0606882A, 0x0606884A, [](u32 answer) { return ld8(answer + 1); });
}

void f_0606884C(SH2Context& ctx) {
    const u32 filter = ctx.r[4], flags = ctx.r[5], pass = ctx.r[6], fail = ctx.r[7];
    set_command(ctx, r_0606884C, cd_reg::kSelectorEnd, 0x06068872, 0x0606887E, [&](u32 rec) {
        st8(rec, 0x46);
        st8(rec + 1, flags);
        st8(rec + 2, pass);
        st8(rec + 3, fail);
        st8(rec + 4, filter);
    });
}

// The pass connection is stored first: with one word for both, the fail
// connection stays.
void f_06068880(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06068880);
    u32* r = ctx.r;
    block(ctx, tm, {0x06068880, 0x060688A2, 18});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 24;
    st32(r[15] + 4, r[5]);
    st32(r[15], r[6]);
    r[12] = r[15] + 8;
    r[13] = 0;
    r[14] = r[15] + 16;
    clear_command(r[14], 0x47);
    st8(r[14] + 4, r[4]);
    send_for_answer(ctx, tm, r[14], r[12], 0x060688A4);
    block(ctx, tm, {0x060688A4, 0x060688CC, 20});
    st32(ld32(r[15] + 4), ld8(r[12] + 2));
    st32(ld32(r[15]), ld8(r[12] + 3));
    r[15] += 24;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_060688CE(SH2Context& ctx) {
    const u32 flags = ctx.r[4], partition = ctx.r[5];
    set_command(ctx, r_060688CE, cd_reg::kSelectorEnd, 0x060688EC, 0x060688F6, [&](u32 rec) {
        st8(rec, 0x48);
        st8(rec + 1, flags);
        st8(rec + 4, partition);
    });
}

} // namespace p_mnk
