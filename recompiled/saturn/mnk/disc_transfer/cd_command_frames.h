// The shape shared by the CD block commands that only set something: a
// command record on the routine's own stack, sent through the exchange that
// keeps the whole report, and the helpers of the commands that read an answer
// back into their frame.
#pragma once
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"

namespace p_mnk::disc {

// A record cleared by two zero longs, then given its command code.
inline void clear_command(u32 record, u32 code) {
    st32(record, 0);
    st32(record + 4, 0);
    st8(record, code);
}

// The record sent under end flags; the answer stays in the exchange's own area.
inline void send_keeping_report(SH2Context& ctx, const Timing& tm, u32 record, u32 end_flags, u32 ret) {
    ctx.r[5] = record;
    ctx.r[4] = end_flags;
    polled_call(ctx, tm, f_060683B0, ret);
}

// The record sent with no end flag; the answer comes back into the given area.
inline void send_for_answer(SH2Context& ctx, const Timing& tm, u32 record, u32 answer, u32 ret) {
    ctx.r[5] = record;
    ctx.r[6] = answer;
    ctx.r[4] = 0;
    polled_call(ctx, tm, f_060683AC, ret);
}

// A set command: r14 and PR saved, an 8-byte record at r15 cleared by two zero
// longs and then filled, code first, by fill(record), sent at the call whose return address is ret; the
// routine's last word is at last. r0 is the exchange's.
template <typename Fill>
void set_command(SH2Context& ctx, const Routine& self, u32 end_flags, u32 ret, u32 last, Fill fill) {
    const Timing tm = cd_entry(ctx, self);
    u32* r = ctx.r;
    block(ctx, tm, {self.address, ret - 2, (ret - self.address) / 2 + 1});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = r[15];
    st32(r[14], 0);
    st32(r[14] + 4, 0);
    fill(r[14]);
    send_keeping_report(ctx, tm, r[14], end_flags, ret);
    block(ctx, tm, {ret, last, (last - ret) / 2 + 2});
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// A get command for the selector r4 (record byte 4) whose one answer value,
// read(answer), goes to the long at r5: r12 to r14 and PR saved, the pointer
// at +0, the answer at +4, the record at +12; sent at the call whose return
// address is ret, the routine's last word at last.
template <typename Read>
void get_to_r5(SH2Context& ctx, const Routine& self, u32 code, u32 ret, u32 last, Read read) {
    const Timing tm = cd_entry(ctx, self);
    u32* r = ctx.r;
    block(ctx, tm, {self.address, ret - 2, (ret - self.address) / 2 + 1});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 20;
    st32(r[15], r[5]);
    r[12] = r[15] + 4;
    r[13] = 0;
    r[14] = r[15] + 12;
    clear_command(r[14], code);
    st8(r[14] + 4, r[4]);
    send_for_answer(ctx, tm, r[14], r[12], ret);
    block(ctx, tm, {ret, last, (last - ret) / 2});
    st32(ld32(r[15]), read(r[12]));
    r[15] += 20;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// The two bytes of a 16-bit field, high byte first.
inline void put_word_field(u32 at, u32 v) {
    st8(at, v >> 8);
    st8(at + 1, v);
}
// A 24-bit field ending at byte end of the record: the whole register stored
// over the four bytes that end with it, then the byte in front put back.
inline void put_24_field(u32 record, u32 end, u32 v, u32 front) {
    st32(record + end - 3, v);
    st8(record + end - 3, front);
}

} // namespace p_mnk::disc
