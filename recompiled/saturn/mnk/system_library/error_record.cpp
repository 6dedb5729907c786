// The disc file library's error record: every operation reports its outcome
// here, and a drive condition the CD layer holds overrides it, so even a
// report of success fails while the drive is in trouble. The game's error
// routine hears of every failure.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

namespace sd = syslib::disc;

} // namespace

Routine r_060632BA{module, 0x060632BA, f_060632BA, 12};
Routine r_0606359C{module, 0x0606359C, f_0606359C, 40};

void f_0606359C(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_0606359C);
    u32* r = ctx.r;
    // The condition's load and its three compares, the record's store and the
    // routine's test; the call's set-up; the result and the return.
    block(ctx, frame.tm, 24);
    u32 code = r[4];
    const u32 condition = ld32(p_mnk::kCdLayerError);
    if (condition == sd::kFatalCondition)
        code = sd::kFatalDrive;
    else if (condition == sd::kNoDiscCondition)
        code = sd::kNoDisc;
    else if (condition == sd::kDiscChangedCondition)
        code = sd::kDiscChanged;
    const u32 w = sd::work_area();
    st32(w + sd::work::kLastError, code);
    if (code != 0 && ld32(w + sd::work::kErrorRoutine) != 0) {
        block(ctx, frame.tm, 14);
        push(ctx, r[14]);
        push(ctx, ctx.pr);
        r[14] = code;
        r[4] = ld32(w + sd::work::kErrorArgument);
        r[5] = code;
        polled_via(ctx, frame.tm, ld32(w + sd::work::kErrorRoutine), 0x060635D6);
        block(ctx, frame.tm, 8);
        code = r[14];
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
    }
    r[0] = code;
    rts(ctx);
}

void f_060632BA(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060632BA);
    u32* r = ctx.r;
    // PR's save and the copy's arguments; after it PR and the return.
    block(ctx, frame.tm, 9);
    push(ctx, ctx.pr);
    r[0] = 12;
    r[1] = r[4];
    r[2] = sd::work_area() + sd::work::kErrorRoutine;
    polled_call(ctx, frame.tm, f_06057B50, 0x060632CA);
    block(ctx, frame.tm, 6);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
