// Waiting on the CD block and reading what it shows between commands: the
// bounded wait for HIRQ flags, the stable read of CR1-CR4, the check for a
// periodic report and the copy of the report the last exchange saved.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

using namespace syslib;
using namespace syslib::cd_block;


// An LDC to SR: a poll point like a call.
u32 mask_all(SH2Context& ctx, const Timing& tm) {
    const u32 level = ctx.i;
    ctx.i = 15;
    branch_poll(ctx, tm);
    return level;
}
void unmask(SH2Context& ctx, const Timing& tm, u32 level) {
    ctx.i = level;
    branch_poll(ctx, tm);
}

// The issue units of a pass of each wait, charged as it starts: the branch
// back polls nothing in load timing. A stable-read pass: the masking, the two
// reads' set-up, the compare of both longs and the count; a flag-wait pass:
// the HIRQ word, the test, the count and the branches.
constexpr u32 kStablePassUnits = 30, kFlagPassUnits = 10;

} // namespace

Routine r_06063C4E{module, 0x06063C4E, f_06063C4E, 3};
Routine r_06063C54{module, 0x06063C54, f_06063C54, 34};
Routine r_06063C98{module, 0x06063C98, f_06063C98, 65};
Routine r_060641E8{module, 0x060641E8, f_060641E8, 24};

// The jump's target body runs here, so its frame and coverage are this
// routine's.
void f_06063C4E(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063C4E);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // The jump and, in the target's body, PR's save, the mask and the copy's
    // arguments; after the copy the unmask, PR, the zero and the return.
    block(ctx, tm, 14);
    push(ctx, ctx.pr);
    r[5] = mask_all(ctx, tm);
    r[0] = 12;
    r[1] = r[4];
    r[2] = kCdStatusReport;
    polled_call(ctx, tm, f_06057B50, 0x06068436);
    block(ctx, tm, 10);
    unmask(ctx, tm, r[5]);
    ctx.pr = pop(ctx);
    r[0] = 0;
    rts(ctx);
}

// A report the CD block posts by itself carries the periodic bit; the answer
// to a command, still in the registers, does not.
void f_06063C54(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063C54);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // Each block's issue units: the saves, the frame and the read's argument;
    // its answer; the decoder's arguments; the status byte's tests; the way out.
    block(ctx, tm, 12);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    const u32 image = r[15];
    const auto leave = [&](u32 result) {
        block(ctx, tm, 10);
        r[0] = result;
        r[15] += 8;
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    r[4] = image;
    polled_call(ctx, tm, f_06063C98, 0x06063C66);
    block(ctx, tm, 3);
    if (r[0] != 0) return leave(r[0]);
    block(ctx, tm, 5);
    r[4] = image;
    r[5] = r[14];
    polled_call(ctx, tm, f_0606845C, 0x06063C74);
    block(ctx, tm, 10);
    const u32 status = ld8(r[14]);
    leave(status == kRejected || (status & kPeriodic) == 0 ? u32(-8) : 0);
}

// The buffer keeps the first read of the last pass.
void f_06063C98(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063C98);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 8;
    const u32 second = r[15];
    r[14] = r[4];
    r[13] = 0;
    r[12] = u32(-3);
    // The saves, the frame and the count's start; the pass's own charge below;
    // after the passes the result, the restores and the return.
    block(ctx, tm, 18);
    for (;;) {
        block(ctx, tm, kStablePassUnits);
        const u32 level = mask_all(ctx, tm);
        r[4] = r[14];
        polled_call(ctx, tm, f_06064232, 0x06063CB6);
        r[4] = second;
        polled_call(ctx, tm, f_06064232, 0x06063CBE);
        unmask(ctx, tm, level);
        if (ld32(r[14]) == ld32(second) && ld32(r[14] + 4) == ld32(second + 4)) {
            r[12] = 0;
            break;
        }
        if (++r[13] >= kStableReadPasses) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 20);
    r[0] = r[12];
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// The flags seen stay raised; the word at r5 is written only on success.
void f_060641E8(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060641E8);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    u32 passes = 0;
    r[0] = u32(-3);
    block(ctx, tm, 3);
    for (;;) {
        block(ctx, tm, kFlagPassUnits);
        const u32 v = ld16(kHirq);
        if ((v & r[4]) != 0) {
            block(ctx, tm, 5);
            r[0] = 0;
            st32(r[5], v);
            break;
        }
        if (++passes >= kFlagReads) break;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_mnk
