// Sending the drive ahead to where a handle's file will be read first; the
// handle then owns the CD side.
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

namespace sd = syslib::disc;

constexpr u32 kCdSideKind = 0x28;

// A tail jump into the report with code, after the routine's own restores.
void report_and_end(SH2Context& ctx, u32 code) {
    ctx.r[4] = code;
    jump(ctx, f_0606359C);
}

} // namespace

Routine r_0606325E{module, 0x0606325E, f_0606325E, 46};

// A failed seek leaves the previous owner of the CD side in place.
void f_0606325E(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_0606325E);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // Each block's issue units: the handle's test; the kind's; a report's tail
    // jump; the saves; the seek's arguments; the owner's test and store; the
    // restores before the report.
    block(ctx, tm, 3);
    if (r[4] == 0) {
        block(ctx, tm, 4);
        return report_and_end(ctx, sd::kNullHandle);
    }
    block(ctx, tm, 6);
    if (ld32(r[4] + kCdSideKind) != 0) {
        block(ctx, tm, 4);
        return report_and_end(ctx, 0);
    }
    block(ctx, tm, 12);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    polled_call(ctx, tm, f_060628FA, 0x06063280);
    block(ctx, tm, 5);
    r[4] = r[14] + sd::handle::kFileRecord;
    r[5] = r[0];
    polled_call(ctx, tm, f_060662A4, 0x0606328C);
    block(ctx, tm, 4);
    r[13] = r[0];
    if (r[13] == 0) st32(sd::work_area() + sd::work::kCdSideOwner, r[14]);
    block(ctx, tm, 14);
    const u32 code = r[13];
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    report_and_end(ctx, code);
}

} // namespace p_mnk
