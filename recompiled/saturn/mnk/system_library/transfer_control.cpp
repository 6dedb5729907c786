// Control of the non-blocking requests: a read into the CD block buffer only,
// the finished test, the stop and the status.
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"

namespace p_mnk {

using namespace syslib::disc;

// Starts, polls, stops and reports on a request through two fields of its handle. The start
// refuses a handle whose kind is nonzero, then sets kind 2 and result 1. The finished test reads
// the result alone, while the status picks its source of the amount by kind. The stop zeroes both
// fields, as the transfer server does at a request's end, and so frees the handle for a new start.
Routine r_06062D44{module, 0x06062D44, f_06062D44, 72};
Routine r_06062DD4{module, 0x06062DD4, f_06062DD4, 34};
Routine r_06062E18{module, 0x06062E18, f_06062E18, 44};
Routine r_06062E70{module, 0x06062E70, f_06062E70, 50};

void f_06062D44(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062D44);
    Calls& c = f.calls;
    const u32 h = ctx.r[4], wanted = ctx.r[5];
    if (h == 0) return f.leave(c.record(kNullHandle, 0x06062D56));
    if (ld32(h + handle::kKind) != 0) return f.leave(c.record(kBusy, 0x06062D64));
    u32 n = ld32(h + handle::kSectorCount) - c.direct(f_060628FA, 0x06062D6E, {h});
    // The compare is signed and caps the request at what is left: with 10 sectors, 4 taken off and
    // 8 wanted, n is 6.
    if (i32(wanted) < i32(n)) n = wanted;
    c.direct(f_06063A78, 0x06062D82, {h + handle::kFileRecord, n});
    st32(h + handle::kKind, 2);
    st32(h + handle::kResult, 1);
    c.direct(f_06063630, 0x06062D96, {h});
    f.leave(c.record(0, 0x06062D9E));
}

void f_06062DD4(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062DD4);
    Calls& c = f.calls;
    const u32 h = ctx.r[4];
    // A null handle counts as finished, so a loop waiting on this answer ends.
    if (h == 0) {
        c.record(kNullHandle, 0x06062DE6);
        return f.leave(1);
    }
    if (i32(c.record(0, 0x06062DF0)) < 0) return f.leave(1);
    f.leave(ld32(h + handle::kResult) == 0 ? 1 : 0);
}

void f_06062E18(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062E18);
    Calls& c = f.calls;
    const u32 h = ctx.r[4];
    if (h == 0) return f.leave(c.record(kNullHandle, 0x06062E2A));
    st32(h + handle::kKind, 0);
    st32(h + handle::kResult, 0);
    c.direct(f_06063664, 0x06062E38, {h});
    // Any nonzero answer is passed on as exactly 1.
    const u32 flag = c.direct(f_06063B46, 0x06062E40, {h}) != 0 ? 1 : 0;
    c.direct(f_06063528, 0x06062E4C, {h, flag});
    const u32 p = c.direct(f_060628FA, 0x06062E54, {h});
    f.leave(c.final(p, 0x06062E5C));
}

void f_06062E70(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062E70, 2);
    Calls& c = f.calls;
    const u32 h = ctx.r[4], kind_out = ctx.r[5], amount_out = ctx.r[6];
    if (h == 0) {
        c.record(kNullHandle, 0x06062E82);
    } else {
        const u32 kind = ld32(h + handle::kKind);
        st32(kind_out, kind);
        // The call's fifth argument goes on the stack: slot 0 holds the address of slot 1, which
        // is tested afterwards for the audio bit.
        st32(f.slot(0), f.slot(1));
        c.direct(f_06062A3A, 0x06062E9A, {h, 0, 0, 0});
        u32 amount;
        if (ld32(f.slot(1)) & kAudio)
            amount = 0;
        else if (kind == 2)
            amount = c.direct(f_06065502, 0x06062EB0, {h});
        else
            amount = ld32(h + handle::kPlaced);
        st32(amount_out, amount);
    }
    f.leave(c.record(0, 0x06062EC2));
}

} // namespace p_mnk
