// The CD block's buffer information: free and total blocks, a partition's
// sector count, the size of a run of sectors in words, one sector's frame
// address and subheader, and the frame address search. The results of a size
// calculation and of a search are fetched only once the CD block has raised
// the selector-end flag in HIRQ itself.
#include "recompiled/saturn/mnk/disc_transfer/cd_command_frames.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

Routine r_06068904{module, 0x06068904, f_06068904, 39};
Routine r_06068952{module, 0x06068952, f_06068952, 34};
Routine r_06068996{module, 0x06068996, f_06068996, 23};
Routine r_060689C4{module, 0x060689C4, f_060689C4, 26};
Routine r_060689F8{module, 0x060689F8, f_060689F8, 24};
Routine r_06068A28{module, 0x06068A28, f_06068A28, 45};
Routine r_06068A82{module, 0x06068A82, f_06068A82, 22};
Routine r_06068AAE{module, 0x06068AAE, f_06068AAE, 36};

using namespace disc;

namespace {
constexpr u32 k24Bits = 0x00FFFFFF;
} // namespace

// Stored in the order free blocks (r6), filters (r5), total blocks (r4).
void f_06068904(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06068904);
    u32* r = ctx.r;
    block(ctx, tm, {0x06068904, 0x06068922, 16});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[15] -= 28;
    st32(r[15] + 4, r[4]);
    st32(r[15], r[5]);
    st32(r[15] + 8, r[6]);
    r[13] = 0;
    r[14] = r[15] + 12;
    clear_command(r[15] + 20, 0x50);
    send_for_answer(ctx, tm, r[15] + 20, r[14], 0x06068924);
    block(ctx, tm, {0x06068924, 0x06068950, 22});
    st32(ld32(r[15] + 8), ld16(r[14] + 2));
    st32(ld32(r[15]), ld8(r[14] + 4));
    st32(ld32(r[15] + 4), ld16(r[14] + 6));
    r[15] += 28;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_06068952(SH2Context& ctx) {
    get_to_r5(ctx, r_06068952, 0x51, 0x06068974, 0x06068994, [](u32 answer) { return ld16(answer + 6); });
}

void f_06068996(SH2Context& ctx) {
    const u32 partition = ctx.r[4], position = ctx.r[5], count = ctx.r[6];
    set_command(ctx, r_06068996, cd_reg::kSelectorEnd, 0x060689B8, 0x060689C2, [&](u32 rec) {
        st8(rec, 0x52);
        put_word_field(rec + 2, position);
        st8(rec + 4, partition);
        put_word_field(rec + 6, count);
    });
}

// The size in words, through the gate.
void f_060689C4(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060689C4);
    u32* r = ctx.r;
    block(ctx, tm, {0x060689C4, 0x060689DC, 13});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 20;
    st32(r[15], r[4]);
    r[14] = r[15] + 12;
    clear_command(r[14], 0x53);
    r[4] = r[14];
    r[5] = r[15] + 4;
    polled_call(ctx, tm, f_060689F8, 0x060689DE);
    block(ctx, tm, {0x060689DE, 0x060689F6, 12});
    st32(ld32(r[15]), ld32(r[15] + 4) & k24Bits);
    r[15] += 20;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// The gate reads HIRQ itself, not the sticky copy, and sends with no end flag,
// so the selector-end flag stays raised for the next selector command.
void f_060689F8(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060689F8);
    u32* r = ctx.r;
    block(ctx, tm, {0x060689F8, 0x06068A04, 8});
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15] + 4, r[4]);
    st32(r[15], r[5]);
    polled_call(ctx, tm, f_0606404E, 0x06068A06);
    block(ctx, tm, {0x06068A06, 0x06068A0A, 3});
    if ((r[0] & cd_reg::kSelectorEnd) == 0) {
        block(ctx, tm, {0x06068A1E, 0x06068A24, 5});
        r[15] += 8;
        ctx.pr = pop(ctx);
        r[0] = u32(-1);
        rts(ctx);
        return;
    }
    block(ctx, tm, {0x06068A0C, 0x06068A12, 5});
    r[6] = ld32(r[15]);
    r[5] = ld32(r[15] + 4);
    r[4] = 0;
    polled_call(ctx, tm, f_060683AC, 0x06068A14);
    block(ctx, tm, {0x06068A14, 0x06068A1A, 5});
    r[15] += 8;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The frame address has its top byte cut whatever the status byte; the four
// subheader bytes are copied as they came.
void f_06068A28(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06068A28);
    u32* r = ctx.r;
    block(ctx, tm, {0x06068A28, 0x06068A4C, 19});
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[15] -= 16;
    r[11] = r[6];
    r[12] = r[15];
    r[13] = 0;
    r[14] = r[15] + 8;
    clear_command(r[14], 0x54);
    put_word_field(r[14] + 2, r[5]);
    st8(r[14] + 4, r[4]);
    send_for_answer(ctx, tm, r[14], r[12], 0x06068A4E);
    block(ctx, tm, {0x06068A4E, 0x06068A80, 26});
    st32(r[11], ld32(r[12]) & k24Bits);
    for (u32 i = 4; i < 8; i++)
        st8(r[11] + i, ld8(r[12] + i));
    r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

// The partition goes over the frame address's top byte.
void f_06068A82(SH2Context& ctx) {
    const u32 partition = ctx.r[4], position = ctx.r[5], frame = ctx.r[6];
    set_command(ctx, r_06068A82, cd_reg::kSelectorEnd, 0x06068AA2, 0x06068AAC, [&](u32 rec) {
        st8(rec, 0x55);
        put_word_field(rec + 2, position);
        st32(rec + 4, frame);
        st8(rec + 4, partition);
    });
}

// Stored in the order position (r5), partition (r4), frame address (r6).
void f_06068AAE(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06068AAE);
    u32* r = ctx.r;
    block(ctx, tm, {0x06068AAE, 0x06068ACA, 15});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 28;
    st32(r[15], r[4]);
    st32(r[15] + 8, r[5]);
    st32(r[15] + 4, r[6]);
    r[14] = r[15] + 12;
    clear_command(r[15] + 20, 0x56);
    r[4] = r[15] + 20;
    r[5] = r[14];
    polled_call(ctx, tm, f_060689F8, 0x06068ACC);
    block(ctx, tm, {0x06068ACC, 0x06068AF4, 20});
    st32(ld32(r[15] + 8), ld16(r[14] + 2));
    st32(ld32(r[15]), ld8(r[14] + 4));
    st32(ld32(r[15] + 4), ld32(r[14] + 4) & k24Bits);
    r[15] += 28;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
