// The transfer server's CD side: one step of the handle's kind, taking the CD
// side when reading starts and giving it up when the range is complete, and
// the classification of the step's result into the request status and an
// error the library records. The classification is a second piece of code
// that only this routine's jump reaches, so it runs here.
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

namespace sd = syslib::disc;

constexpr u32 kCdSideKind = 0x28;
constexpr u32 kStarted = 1, kComplete = 4, kHeldElsewhere = 7, kRefused = 8;

// A failing step result's request status and error; 0 for none.
u32 failure_code(u32 v) {
    switch (v) {
    case 5:
        return u32(-23);
    case 6:
        return u32(-2);
    case 7:
        return u32(-20);
    case 8:
        return u32(-1);
    case 9:
        return u32(-25);
    default:
        return 0;
    }
}

} // namespace

Routine r_060638DA{module, 0x060638DA, f_060638DA, 72};

// A kind whose record holds no step routine counts as a refused read.
void f_060638DA(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060638DA);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // Each block charges its issue units as it starts: the tests and their
    // early returns, the saves and the kind's record, the step's call, the
    // owner's update, the restores, and the classification's ways out.
    block(ctx, tm, 6);
    if (ld32(r[4] + sd::handle::kCdState) == kComplete) {
        block(ctx, tm, 4);
        r[0] = kComplete;
        return rts(ctx);
    }
    block(ctx, tm, 10);
    const u32 owner = ld32(sd::work_area() + sd::work::kCdSideOwner);
    if (owner != 0 && owner != r[4]) {
        block(ctx, tm, 4);
        r[0] = kHeldElsewhere;
        return rts(ctx);
    }
    block(ctx, tm, 28);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    const u32 record = sd::work_area() + sd::work::kMethods + ld32(r[14] + kCdSideKind) * 16;
    st32(r[15], record);
    const u32 step = ld32(record);
    if (step != 0) {
        block(ctx, tm, 5);
        r[4] = r[14] + sd::handle::kFileRecord;
        polled_via(ctx, tm, step, 0x06063924);
        block(ctx, tm, 2);
        r[13] = r[0];
    } else {
        block(ctx, tm, 2);
        r[13] = kRefused;
    }
    block(ctx, tm, 10);
    u32 w = sd::work_area();
    if (r[13] == kStarted) {
        st32(w + sd::work::kCdSideOwner, r[14]);
    } else if (r[13] == kComplete && ld32(w + sd::work::kCdSideOwner) == r[14]) {
        st32(w + sd::work::kCdSideOwner, 0);
        st32(w + sd::work::kCdPositionB, 0);
        st32(w + sd::work::kCdPosition, 0);
    }
    block(ctx, tm, 36);
    st32(r[14] + sd::handle::kCdState, r[13]);
    const u32 h = r[14], v = r[13];
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);

    // The classification, with its own frame.
    block(ctx, tm, 16);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = h;
    u32 code = failure_code(v);
    if (v == 3) {
        block(ctx, tm, 4);
        r[4] = r[14];
        polled_call(ctx, tm, f_06063B46, 0x06063BAA);
        block(ctx, tm, 3);
        if (r[0] != 1) {
            block(ctx, tm, 10);
            r[0] = 0;
            ctx.pr = pop(ctx);
            r[14] = pop(ctx);
            return rts(ctx);
        }
        code = u32(-24);
    }
    block(ctx, tm, 3);
    if (code == 0) {
        block(ctx, tm, 12);
        st32(r[14] + sd::handle::kResult, 1);
        r[0] = 0;
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        return rts(ctx);
    }
    block(ctx, tm, 12);
    st32(r[14] + sd::handle::kResult, code);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    r[4] = code;
    jump(ctx, f_0606359C);
}

} // namespace p_mnk
