// Reads of an open file into memory: the request that returns at once, the
// read that waits for it by serving it in a loop, and the query of the file's
// data waiting in the CD block.
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"

namespace p_mnk {

using namespace syslib::disc;

Routine r_06062AB8{module, 0x06062AB8, f_06062AB8, 7};
Routine r_06062B70{module, 0x06062B70, f_06062B70, 55};
Routine r_06062BDE{module, 0x06062BDE, f_06062BDE, 68};
Routine r_06062C66{module, 0x06062C66, f_06062C66, 112};

namespace {
// The file information for the attribute alone, through a stack slot that
// holds the address of another.
u32 attribute_of(Calls& c, u32 argument_slot, u32 attribute_slot, u32 h, u32 ret) {
    st32(argument_slot, attribute_slot);
    c.direct(f_06062A3A, ret, {h, 0, 0, 0});
    return ld32(attribute_slot);
}
} // namespace

void f_06062AB8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06062AB8);
    // The handle's test, then either tail jump with its slot.
    block(ctx, tm, 4);
    if (ctx.r[4] == 0) {
        block(ctx, tm, 4);
        ctx.r[4] = kNullHandle;
        return jump(ctx, f_0606359C);
    }
    block(ctx, tm, 3);
    jump(ctx, f_06065502);
}

void f_06062C66(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062C66, 2);
    Calls& c = f.calls;
    const u32 h = ctx.r[4], wanted = ctx.r[5], destination = ctx.r[6], limit = ctx.r[7];
    if (h == 0) return f.leave(c.record(kNullHandle, 0x06062C7C));
    // 2-3. No more than the sectors left after the read position.
    u32 n = ld32(h + handle::kSectorCount) - c.direct(f_060628FA, 0x06062C84, {h});
    if (i32(n) >= i32(wanted)) n = wanted;
    if (i32(n) < 0) return f.leave(c.record(kBadCount, 0x06062C9A));
    // 4-5. The CD side only for a handle without a request.
    bool started = false;
    if (ld32(h + handle::kKind) == 0) {
        c.direct(f_06063A78, 0x06062CAC, {h + handle::kFileRecord, n});
        started = true;
    }
    st32(h + handle::kKind, 1);
    // 6-8. The memory side, unless the file has none or it is still moving.
    const u32 transfer = h + handle::kTransfer;
    if (attribute_of(c, f.slot(0), f.slot(1), h, 0x06062CC4) & kAudio) {
        c.direct(f_060655D2, 0x06062CD2, {transfer, 0});
        c.direct(f_06065E10, 0x06062CE0, {transfer, 0, 0, 1});
    } else {
        const u32 state = ld32(h + handle::kTransferState);
        if (state == 0 || state == 6) {
            c.direct(f_060655D2, 0x06062CF6, {transfer, n});
            c.direct(f_06065E10, 0x06062D04, {transfer, destination, limit, 1});
            c.direct(f_06065622, 0x06062D0C, {transfer});
            started = true;
        }
    }
    if (!started) return f.leave(c.record(kBusy, 0x06062D18));
    c.direct(f_06063630, 0x06062D20, {h});
    st32(h + handle::kResult, 1);
    f.leave(c.record(0, 0x06062D2C));
}

void f_06062B70(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062B70, 2);
    Calls& c = f.calls;
    const u32 h = ctx.r[4];
    if (h == 0) return f.leave(c.record(kNullHandle, 0x06062B82));
    const u32 r = c.direct(f_06062C66, 0x06062B8C, {h, ctx.r[5], ctx.r[6], ctx.r[7]});
    if (r != 0) return f.leave(r);
    // The read-ahead limit is lifted for the wait and given back after it.
    const u32 old = c.direct(f_06063102, 0x06062B9A, {h, kNoReadAheadLimit});
    const u32 w = c.direct(f_06062BDE, 0x06062BA2, {h});
    u32 result;
    if (i32(w) < 0) {
        result = c.record(w, 0x06062BAE);
    } else {
        c.direct(f_06062E70, 0x06062BBA, {h, f.slot(0), f.slot(1)});
        result = c.final(ld32(f.slot(1)), 0x06062BC2);
    }
    if (i32(old) >= 0) c.direct(f_06063102, 0x06062BCE, {h, old});
    f.leave(result);
}

void f_06062BDE(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062BDE, 2);
    Calls& c = f.calls;
    const u32 h = ctx.r[4];
    const bool unlimited = (attribute_of(c, f.slot(0), f.slot(1), h, 0x06062BF2) & kAudio) != 0;
    u32 passes = 0;
    for (bool first = true;; first = false) {
        if (!first) branch_poll(ctx, c.tm);
        const u32 r = c.direct(f_06062EFC, 0x06062C02, {h});
        if (r == 0 || i32(r) < 0) return f.leave(r);
        // A memory side that has moved everything goes on only while the drive
        // is still reading the range it was asked for.
        if (ld32(h + handle::kTransferState) == 6 &&
            !(ld32(h + handle::kMethod) == 0 &&
              i32(ld32(kDriveFrame)) >= i32(ld32(h + handle::kRangeEnd)) && ld32(kDriveCondition) == 2))
            return f.leave(r);
        if (ld32(h + handle::kPlaced) != 0 || unlimited) continue;
        if (++passes > kWaitPasses) return f.leave(kWaitedOut);
    }
}

} // namespace p_mnk
