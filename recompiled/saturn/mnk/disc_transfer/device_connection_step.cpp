// The device connection request's step: the connection command is sent until
// the CD block takes it, every attempt counted, and the request ends once the
// selector-end flag shows the command took effect; one step may do both.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"

namespace p_mnk {

Routine r_06067A40{module, 0x06067A40, f_06067A40, 49};

using namespace disc;

namespace {
constexpr u32 kSend = 1, kAwaitEnd = 2;
} // namespace

void f_06067A40(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06067A40);
    u32* r = ctx.r;
    block(ctx, tm, {0x06067A40, 0x06067A50, 9});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4]; // the pass's command counter
    auto state = [] { return ld32(cd_work_record() + cd_work::kDeviceState); };
    auto set_state = [](u32 s) { st32(cd_work_record() + cd_work::kDeviceState, s); };

    if (state() == kSend) {
        block(ctx, tm, {0x06067A52, 0x06067A5A, 5});
        r[4] = ld32(cd_work_record() + cd_work::kDeviceFilter);
        polled_call(ctx, tm, f_0606862C, 0x06067A5C);
        block(ctx, tm, {0x06067A5C, 0x06067A66, 6});
        st32(r[14], ld32(r[14]) + 1); // a refused attempt counts as well
        if (r[0] == 0) {
            block(ctx, tm, {0x06067A68, 0x06067A70, 5});
            set_state(kAwaitEnd);
        }
        block(ctx, tm, {0x06067A72, 0x06067A74, 2});
        polled_call(ctx, tm, f_060682B0, 0x06067A76);
    }
    block(ctx, tm, {0x06067A76, 0x06067A7E, 5});
    if (state() == kAwaitEnd) {
        block(ctx, tm, {0x06067A80, 0x06067A84, 3});
        r[4] = cd_reg::kSelectorEnd;
        polled_call(ctx, tm, f_06068212, 0x06067A86);
        block(ctx, tm, {0x06067A86, 0x06067A88, 2});
        if (r[0] != 0) {
            block(ctx, tm, {0x06067A8A, 0x06067A90, 4});
            set_state(0);
        }
    }
    block(ctx, tm, {0x06067A92, 0x06067A9A, 5});
    r[0] = state();
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
