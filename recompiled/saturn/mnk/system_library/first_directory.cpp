// The first directory the library works on once the CD layer has started:
// the one the disc's boot record names, or the root.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

namespace sd = syslib::disc;


void report_and_end(SH2Context& ctx, u32 code) {
    ctx.r[4] = code;
    jump(ctx, f_0606359C);
}

} // namespace

Routine r_0606331C{module, 0x0606331C, f_0606331C, 78};

// With the boot record's directory, a read that fails still installs the
// table, and the final report of 0 overwrites the read's code.
void f_0606331C(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_0606331C);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // Each block charges its issue units as it starts: the saves and the
    // flag's test, each call's set-up and the test of its answer, the table's
    // clears, and the restores.
    block(ctx, tm, 16);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4]; // the table record, or 0
    const auto end_with_report = [&](u32 code) {
        block(ctx, tm, 14);
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        report_and_end(ctx, code);
    };
    if (ld8(sd::kBootDirectoryFlag) == 1) {
        block(ctx, tm, 3);
        if (r[14] != 0) {
            block(ctx, tm, 3);
            r[4] = 1;
            polled_call(ctx, tm, f_06066BE0, 0x06063336);
        }
        block(ctx, tm, 2);
        polled_call(ctx, tm, f_06064DAE, 0x0606333C);
        block(ctx, tm, 3);
        if (i32(r[0]) < 0) return end_with_report(sd::kTableSet);
        block(ctx, tm, 16);
        const u32 w = sd::work_area();
        st32(w + sd::work::kTableEntries, 0);
        st32(w + sd::work::kTableInUse, 0);
        st32(w + sd::work::kTableCapacity, 0);
        r[4] = 0;
        polled_call(ctx, tm, f_060625B4, 0x06063356);
        block(ctx, tm, 3);
        if (r[14] != 0) {
            block(ctx, tm, 3);
            r[4] = 0;
            polled_call(ctx, tm, f_06066BE0, 0x06063360);
        }
        block(ctx, tm, 7);
        r[4] = ld16(sd::kBootDirectoryId);
        r[5] = r[14];
        polled_call(ctx, tm, f_06062528, 0x0606336C);
    } else if (r[14] == 0) {
        block(ctx, tm, 3);
        polled_call(ctx, tm, f_06064DAE, 0x06063378);
        block(ctx, tm, 3);
        if (i32(r[0]) < 0) return end_with_report(sd::kTableSet);
    } else {
        block(ctx, tm, 3);
        r[4] = r[14];
        polled_call(ctx, tm, f_06063850, 0x06063384);
        block(ctx, tm, 3);
        if (i32(r[0]) <= 0) return end_with_report(r[0]);
    }
    block(ctx, tm, 4);
    r[13] = r[0];
    r[4] = r[14];
    polled_call(ctx, tm, f_060625B4, 0x06063390);
    block(ctx, tm, 3);
    r[4] = 0;
    polled_call(ctx, tm, f_0606359C, 0x06063398);
    block(ctx, tm, 14);
    r[0] = r[13];
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
