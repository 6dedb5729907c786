// Four parameters of an open handle, each set and its previous value
// returned: the CD-side read mode, the transfer mode, the per-step sector
// limit and the transfer unit. A CD-audio file has no memory side, so none of
// them may change there. A final report that fails still leaves the new value
// in place.
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

namespace sd = syslib::disc;

// How a parameter is changed: a handle field stored in place, or a routine of
// the transfer record that answers with the old value.
struct Parameter {
    u32 field; // 0: through the routine
    SH2Fn setter;
    u32 setter_ret;
    u32 info_ret, report_ret;
};

// Each block charges its issue units as it starts; the entry block, seven
// instructions up to the handle's test, carries 14.
void set_parameter(SH2Context& ctx, const Timing& tm, const Parameter& p) {
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 12; // the information call's fifth argument, the attribute, the new value
    const u32 fifth = r[15], attribute = r[15] + 4, value = r[15] + 8;
    const auto unwind = [&]() {
        r[15] += 12;
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
    };
    r[14] = r[4];
    st32(value, r[5]);
    if (r[14] == 0) {
        block(ctx, tm, 12);
        unwind();
        r[4] = sd::kNullHandle;
        return jump(ctx, f_0606359C);
    }
    block(ctx, tm, 10);
    st32(fifth, attribute);
    r[4] = r[14];
    r[5] = r[6] = r[7] = 0;
    polled_call(ctx, tm, f_06062A3A, p.info_ret);
    block(ctx, tm, 7);
    if ((ld32(attribute) & sd::kAudio) != 0) {
        block(ctx, tm, 13);
        r[0] = sd::kAudioRefused;
        unwind();
        return rts(ctx);
    }
    u32 old;
    if (p.field != 0) {
        block(ctx, tm, 11);
        old = ld32(r[14] + p.field);
        st32(r[14] + p.field, ld32(value));
    } else {
        block(ctx, tm, 9);
        r[4] = r[14] + sd::handle::kTransfer;
        r[5] = ld32(value);
        polled_call(ctx, tm, p.setter, p.setter_ret);
        old = r[0];
    }
    block(ctx, tm, 6);
    st32(value, old);
    r[4] = 0;
    polled_call(ctx, tm, f_0606359C, p.report_ret);
    // The result's test, the old value, the frame's release, the restores and the return.
    block(ctx, tm, 18);
    if (i32(r[0]) >= 0) r[0] = ld32(value);
    unwind();
    rts(ctx);
}

} // namespace

Routine r_06063032{module, 0x06063032, f_06063032, 52};
Routine r_0606309A{module, 0x0606309A, f_0606309A, 52};
Routine r_06063102{module, 0x06063102, f_06063102, 52};
Routine r_0606316A{module, 0x0606316A, f_0606316A, 50};

void f_06063032(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063032);
    set_parameter(ctx, frame.tm, {sd::handle::kOption, nullptr, 0, 0x06063056, 0x06063080});
}

void f_0606309A(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_0606309A);
    set_parameter(ctx, frame.tm, {0, f_060655C2, 0x060630D0, 0x060630BE, 0x060630E8});
}

void f_06063102(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063102);
    set_parameter(ctx, frame.tm, {sd::handle::kStepLimit, nullptr, 0, 0x06063126, 0x06063150});
}

void f_0606316A(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_0606316A);
    set_parameter(ctx, frame.tm, {0, f_0606561C, 0x060631A0, 0x0606318E, 0x060631B8});
}

} // namespace p_mnk
