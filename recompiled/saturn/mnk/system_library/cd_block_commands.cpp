// The CD block commands: each builds its four command words in its own stack
// frame and sends them through one of the transfer layer's exchange entries.
// What a command takes from the answer it takes whatever the exchange
// returned, so after a failure the outputs hold whatever the frame held.
// Beside them: the position encoder of play and seek, the data-ready wait and
// the counted read of data words.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

using namespace syslib;
using namespace syslib::cd_block;

// The transfer layer's exchange entries and helpers.
constexpr SH2Fn kExchangeSaving = f_060683C2; // r7: 1 the whole report, 0 the status byte
constexpr SH2Fn kExchangeAnswer = f_060683AC; // the answer to the caller, the status byte saved
constexpr SH2Fn kExchangeReport = f_060683B0; // no answer, the whole report saved

constexpr u32 kClearDataReady = 0xFFFD;
constexpr u32 kResetDelay = 0x2904;
constexpr u32 kResetFlagsSet = 0x0041;
constexpr u32 kResetFlagRequired = 0x0040;

// A command's frame: r14, r13 and PR saved; the caller's r4, the result, the
// answer record and the command record. Its set-up opens the entry block, the
// result's store the block after the exchange, and the restores the last one;
// each charges its issue units.
struct CommandFrame {
    // The three saves, the frame, the caller's r4, the record's clears and code.
    static constexpr u32 kSetUpUnits = 25;
    // The result's store after the exchange.
    static constexpr u32 kResultUnits = 4;
    // The frame's release, the three restores and the return.
    static constexpr u32 kLeaveUnits = 12;

    SH2Context& ctx;
    const Timing& tm;
    u32 base;

    CommandFrame(SH2Context& c, const Timing& t, u32 code) : ctx(c), tm(t) {
        block(ctx, tm, kSetUpUnits);
        push(ctx, ctx.r[14]);
        push(ctx, ctx.r[13]);
        push(ctx, ctx.pr);
        ctx.r[15] -= 24;
        base = ctx.r[15];
        st32(base, ctx.r[4]);
        st32(record(), 0);
        st32(record() + 4, 0);
        st8(record(), code);
    }
    u32 caller_r4() const { return ld32(base); }
    u32 answer() const { return base + 8; }
    u32 record() const { return base + 16; }
    u32 send(SH2Fn entry, u32 flags, u32 ret) {
        ctx.r[4] = flags;
        ctx.r[5] = record();
        ctx.r[6] = answer();
        if (entry == kExchangeSaving) ctx.r[7] = 1;
        polled_call(ctx, tm, entry, ret);
        block(ctx, tm, kResultUnits);
        st32(base + 4, ctx.r[0]);
        return ctx.r[0];
    }
    void leave(u32 result) {
        block(ctx, tm, kLeaveUnits);
        ctx.r[0] = result;
        ctx.r[15] += 24;
        ctx.pr = pop(ctx);
        ctx.r[13] = pop(ctx);
        ctx.r[14] = pop(ctx);
        rts(ctx);
    }
};

// A position record's three bytes.
void encode_position(u32 position, u32 to) {
    u32 b[3] = {0, 0, 0};
    switch (ld32(position)) {
    case 1:
        b[0] = ld8(position + 5) | 0x80;
        b[1] = ld8(position + 6);
        b[2] = ld8(position + 7);
        break;
    case 2:
        b[1] = ld8(position + 4);
        b[2] = ld8(position + 5);
        break;
    case 3:
        b[0] = b[1] = b[2] = 0xFF;
        break;
    default:
        break;
    }
    for (u32 i = 0; i < 3; i++)
        st8(to + i, b[i]);
}

void clear_data_ready(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[4] = kClearDataReady;
    polled_call(ctx, tm, f_06064068, ret);
}

} // namespace

Routine r_06063C14{module, 0x06063C14, f_06063C14, 29};
Routine r_06063D1A{module, 0x06063D1A, f_06063D1A, 49};
Routine r_06063D7C{module, 0x06063D7C, f_06063D7C, 34};
Routine r_06063DC0{module, 0x06063DC0, f_06063DC0, 33};
Routine r_06063E02{module, 0x06063E02, f_06063E02, 54};
Routine r_06063E6C{module, 0x06063E6C, f_06063E6C, 32};
Routine r_06063EAC{module, 0x06063EAC, f_06063EAC, 37};
Routine r_06063EF6{module, 0x06063EF6, f_06063EF6, 43};
Routine r_06063F4C{module, 0x06063F4C, f_06063F4C, 34};
Routine r_06063F90{module, 0x06063F90, f_06063F90, 45};
Routine r_06063FEA{module, 0x06063FEA, f_06063FEA, 22};
Routine r_06064016{module, 0x06064016, f_06064016, 25};
Routine r_0606409E{module, 0x0606409E, f_0606409E, 44};

void f_06063C14(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063C14);
    CommandFrame c(ctx, frame.tm, 0x00);
    const u32 code = c.send(kExchangeSaving, 0, 0x06063C32);
    ctx.r[4] = c.answer();
    ctx.r[5] = c.caller_r4();
    polled_call(ctx, frame.tm, f_0606845C, 0x06063C3E);
    c.leave(code);
}

void f_06063D1A(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063D1A);
    CommandFrame c(ctx, frame.tm, 0x01);
    const u32 code = c.send(kExchangeAnswer, 0, 0x06063D36);
    const u32 to = c.caller_r4(), answer = c.answer();
    u32 n = 0;
    for (u32 from : {2u, 3u, 5u, 6u, 7u})
        st8(to + n++, ld8(answer + from));
    c.leave(code);
}

// The buffer must hold every word the CD block offers.
void f_06063D7C(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063D7C);
    CommandFrame c(ctx, frame.tm, 0x02);
    const u32 code = c.send(kExchangeAnswer, 0, 0x06063D98);
    if (code != 0) return c.leave(code);
    ctx.r[4] = ld32(c.answer()) & 0xFFFFFF;
    ctx.r[5] = c.caller_r4();
    polled_call(ctx, frame.tm, f_0606409E, 0x06063DAE);
    c.leave(ctx.r[0]);
}

void f_06063DC0(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063DC0);
    CommandFrame c(ctx, frame.tm, 0x03);
    ctx.r[14] = ctx.r[5];
    st8(c.record() + 1, c.caller_r4());
    const u32 code = c.send(kExchangeAnswer, 0, 0x06063DE2);
    st32(ctx.r[14], ld32(c.answer() + 4));
    c.leave(code);
}

// Only a software reset (bit 0 without bit 7) waits, finds its own flags in
// the copy and resets the flags once the CD block has taken it.
void f_06063E02(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063E02);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    const u32 standby = r[5], ecc = r[6], retries = r[7];
    CommandFrame c(ctx, tm, 0x04);
    const u32 flags = c.caller_r4();
    st8(c.record() + 1, flags);
    st16(c.record() + 2, standby);
    st8(c.record() + 6, ecc);
    st8(c.record() + 7, retries);
    if ((flags & 0x81) != 1) return c.leave(c.send(kExchangeReport, 0, 0x06063E3A));
    r[4] = kResetDelay;
    polled_call(ctx, tm, f_0606847A, 0x06063E44);
    r[4] = kResetFlagsSet;
    polled_call(ctx, tm, f_06064080, 0x06063E4C);
    const u32 code = c.send(kExchangeReport, kResetFlagRequired, 0x06063E58);
    if (code == 0) polled_call(ctx, tm, f_0606406E, 0x06063E60);
    c.leave(code);
}

void f_06063E6C(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063E6C);
    CommandFrame c(ctx, frame.tm, 0x05);
    c.leave(c.send(kExchangeReport, 0, 0x06063E88));
}

// Data ready is cleared on every way out, before any word is read.
void f_06063EAC(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063EAC);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // The saves, the frame, the flags chosen by the mode and the arguments.
    block(ctx, tm, 16);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    const u32 seen = r[15], count = r[15] + 4;
    r[14] = r[4];
    r[4] = r[14] == 1 ? (kTransferEnded | kDataReady) : kDataReady;
    r[5] = seen;
    polled_call(ctx, tm, f_060641E8, 0x06063EC4);
    // The result and the end-of-transfer test.
    block(ctx, tm, 12);
    u32 code = r[0];
    if (r[14] == 1 && code == 0 && (ld32(seen) & kTransferEnded) != 0) code = u32(-4);
    if (code != 0) {
        r[4] = count;
        polled_call(ctx, tm, f_06063EF6, 0x06063EDC);
    }
    clear_data_ready(ctx, tm, 0x06063EE4);
    // The result, the frame's release, the restores and the return.
    block(ctx, tm, 10);
    r[0] = code;
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06063EF6(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063EF6);
    CommandFrame c(ctx, frame.tm, 0x06);
    const u32 code = c.send(kExchangeAnswer, 0, 0x06063F12);
    st32(c.caller_r4(), ld32(c.answer()) & 0xFFFFFF);
    clear_data_ready(ctx, frame.tm, 0x06063F22);
    c.leave(code);
}

void f_06063F4C(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063F4C);
    const Timing& tm = frame.tm;
    CommandFrame c(ctx, tm, 0x10);
    const u32 play = c.caller_r4();
    ctx.r[4] = play;
    ctx.r[5] = c.record() + 1;
    polled_call(ctx, tm, f_06063F90, 0x06063F66);
    st8(c.record() + 4, ld8(play + 16));
    ctx.r[4] = play + 8;
    ctx.r[5] = c.record() + 5;
    polled_call(ctx, tm, f_06063F90, 0x06063F74);
    c.leave(c.send(kExchangeReport, 0, 0x06063F80));
}

// Kinds past 3 encode as 0; a frame value always gets bit 23, its top byte
// never reaches the CD block.
void f_06063F90(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063F90);
    // The kind's load and compares, up to three bytes' loads and the three stores.
    block(ctx, frame.tm, 28);
    encode_position(ctx.r[4], ctx.r[5]);
    rts(ctx);
}

void f_06063FEA(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063FEA);
    const Timing& tm = frame.tm;
    CommandFrame c(ctx, tm, 0x11);
    ctx.r[4] = c.caller_r4();
    ctx.r[5] = c.record() + 1;
    polled_call(ctx, tm, f_06063F90, 0x06064002);
    c.leave(c.send(kExchangeReport, 0, 0x0606400C));
}

void f_06064016(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064016);
    CommandFrame c(ctx, frame.tm, 0x12);
    st8(c.record() + 1, c.caller_r4());
    c.leave(c.send(kExchangeReport, 0, 0x06064034));
}

// The words are stored even when the CD block then counts another number.
void f_0606409E(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_0606409E);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // The saves, the frame, the arguments kept and the wait's argument.
    block(ctx, tm, 16);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 counted = r[15];
    r[14] = r[4];
    r[13] = r[5];
    const auto leave = [&](u32 result) {
        // The result, the frame's release, the restores and the return.
        block(ctx, tm, 14);
        r[0] = result;
        r[15] += 4;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 13);
        rts(ctx);
    };
    r[4] = 0;
    polled_call(ctx, tm, f_06063EAC, 0x060640AE);
    if (r[0] != 0) return leave(r[0]);
    if (i32(r[14]) > 0) {
        for (u32 i = 0; i < r[14]; i++) {
            // The pass: the data register's word, its store, the step, the compare and the branch back.
            block(ctx, tm, 10);
            st16(r[13] + 2 * i, ld16(kDataRegister));
            if (i + 1 < r[14]) branch_poll(ctx, tm);
        }
    }
    r[4] = counted;
    polled_call(ctx, tm, f_06063EF6, 0x060640CE);
    if (r[0] != 0) return leave(r[0]);
    leave(ld32(counted) != r[14] ? u32(-7) : 0);
}

} // namespace p_mnk
