// The bottom of the CD block library: its registers, the copy of the flags
// the CD block has raised, and the raw command exchange. The copy keeps a flag
// after it has been cleared in HIRQ, so a flag raised before an exchange still
// satisfies that exchange; an exchange consumes command-ready when it writes a
// command and its required flags only on a good answer.
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

using namespace syslib;
using namespace syslib::cd_block;

void merge_flags() {
    st16(kHirqCopy, lds16(kHirqCopy) | ld16(kHirq));
}

// A routine without a branch is one block: one unit an instruction, one more
// for the RTS and two more for each data access.
constexpr u32 straight_units(u32 instructions, u32 accesses) {
    return instructions + 1 + 2 * accesses;
}

} // namespace

Routine r_06064048{module, 0x06064048, f_06064048, 3};
Routine r_0606404E{module, 0x0606404E, f_0606404E, 4};
Routine r_06064056{module, 0x06064056, f_06064056, 9};
Routine r_06064068{module, 0x06064068, f_06064068, 3};
Routine r_0606406E{module, 0x0606406E, f_0606406E, 9};
Routine r_06064080{module, 0x06064080, f_06064080, 15};
Routine r_060640F6{module, 0x060640F6, f_060640F6, 28};
Routine r_0606412E{module, 0x0606412E, f_0606412E, 93};
Routine r_06064218{module, 0x06064218, f_06064218, 13};
Routine r_06064232{module, 0x06064232, f_06064232, 13};

void f_06064048(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064048);
    block(ctx, frame.tm, straight_units(3, 0));
    ctx.r[0] = kDataPort;
    rts(ctx);
}

void f_0606404E(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_0606404E);
    block(ctx, frame.tm, straight_units(4, 1));
    ctx.r[0] = ld16(kHirq);
    rts(ctx);
}

// Runs on into the HIRQ write; command-ready is never cleared here.
void f_06064056(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064056);
    block(ctx, frame.tm, straight_units(9, 4));
    u32* r = ctx.r;
    merge_flags();
    r[0] = 1;
    r[4] |= r[0];
    r[3] = kHirq;
    st16(r[3], r[4]);
    rts(ctx);
}

void f_06064068(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064068);
    block(ctx, frame.tm, straight_units(3, 1));
    ctx.r[3] = kHirq;
    st16(ctx.r[3], ctx.r[4]);
    rts(ctx);
}

void f_0606406E(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_0606406E);
    u32* r = ctx.r;
    // PR's save and the flags' literal; after the call the copy's store, PR and the return.
    block(ctx, frame.tm, 7);
    push(ctx, ctx.pr);
    r[4] = kResetFlags;
    polled_call(ctx, frame.tm, f_06064068, 0x06064076);
    block(ctx, frame.tm, 11);
    st16(kHirqCopy, kResetFlags);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06064080(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064080);
    block(ctx, frame.tm, straight_units(15, 2));
    st16(kHirqCopy, lds16(kHirqCopy) | ctx.r[4]);
    rts(ctx);
}

// The level comes back into the SR the exchange left.
void f_060640F6(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060640F6);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // PR's save, the frame, the level's save and the mask; after the exchange
    // the level's restore, the frame's release, PR and the return.
    block(ctx, tm, 14);
    push(ctx, ctx.pr);
    r[15] -= 4;
    save_level(ctx, r[15]);
    branch_poll(ctx, tm);
    polled_call(ctx, tm, f_0606412E, 0x0606410E);
    block(ctx, tm, 14);
    restore_level(ctx, r[15]);
    branch_poll(ctx, tm);
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0606412E(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_0606412E);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // The saves, the frame, the arguments kept, the flags' merge into the copy
    // and the tests of the required and command-ready flags.
    block(ctx, tm, 36);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 scratch = r[15];
    r[14] = r[4]; // required flags
    r[13] = r[5]; // command
    r[12] = r[6]; // answer
    const auto leave = [&](u32 result) {
        // The result, the frame's release, the restores and the return.
        block(ctx, tm, 16);
        r[0] = result;
        r[15] += 4;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
    };

    merge_flags();
    const u32 copy = ld16(kHirqCopy);
    if ((copy & r[14]) != r[14]) return leave(u32(-1));
    if ((copy & kCommandReady) == 0) return leave(u32(-2));
    r[4] = ~(r[14] | kCommandReady);
    polled_call(ctx, tm, f_06064068, 0x06064170);
    // Each block after a call: its stores and the next call's arguments.
    block(ctx, tm, 10);
    st16(kHirqCopy, ld16(kHirqCopy) & 0xFFFE);
    r[4] = r[13];
    polled_call(ctx, tm, f_06064218, 0x0606417E);
    block(ctx, tm, 4);
    r[4] = kCommandReady;
    r[5] = scratch;
    polled_call(ctx, tm, f_060641E8, 0x06064188);
    block(ctx, tm, 4);
    if (r[0] != 0) return leave(r[0]);
    r[4] = r[12];
    polled_call(ctx, tm, f_06064232, 0x06064196);
    block(ctx, tm, 12);
    const u32 status = ld8(r[12]);
    u32 result = 0;
    if (status == kRejected) {
        result = u32(-5);
    } else if ((status & kFailed) != 0) {
        block(ctx, tm, 1);
        result = u32(-6);
    }
    if (result == 0) st16(kHirqCopy, ld16(kHirqCopy) & ~r[14]);
    leave(result);
}

void f_06064218(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064218);
    block(ctx, frame.tm, straight_units(13, 8));
    const u32 record = ctx.r[4];
    st16(kCr1, ld16(record + 0));
    st16(kCr2, ld16(record + 2));
    st16(kCr3, ld16(record + 4));
    st16(kCr4, ld16(record + 6));
    rts(ctx);
}

void f_06064232(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064232);
    block(ctx, frame.tm, straight_units(13, 8));
    const u32 record = ctx.r[4];
    st16(record + 0, ld16(kCr1));
    st16(record + 2, ld16(kCr2));
    st16(record + 4, ld16(kCr3));
    st16(record + 6, ld16(kCr4));
    rts(ctx);
}

} // namespace p_mnk
