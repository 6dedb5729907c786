// Three flyers of one design: each takes its place from the first step of its
// movement script, waits its own number of frames, sounds when the wait runs
// out and then flies the script, changing to its second animation whenever
// the script raises a bit of its flag word.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_e/scripted_flyer.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

// Runs three objects through one shared body, each entry passing its own record of addresses and
// delay. The first call sets the slot up and goes on into fly, which later calls enter directly.
// fly counts the delay down and runs the movement script only once the count is zero, but it steps
// the animation and draws throughout, so the object is already animated while it waits.
Routine r_060E6786{module, 0x060E6786, f_060E6786, 92};
Routine r_060E6868{module, 0x060E6868, f_060E6868, 92};
Routine r_060E6962{module, 0x060E6962, f_060E6962, 92};

namespace {
using namespace scene_slot;

// The routines differ only in these values. Offsets are counted from each routine's own start, so
// one set serves all three.
struct Member {
    u32 patterns, first_script, step_record, delay, second_script;
};
constexpr Member kLong{0x060EF858, 0x060EB0DE, 0x06035724, 240, 0x060EB0F2};
constexpr Member kMiddle{0x060EF88C, 0x060EB29E, 0x06035738, 180, 0x060EB2B2};
constexpr Member kShort{0x060EF8C4, 0x060EB4FA, 0x0603574C, 30, 0x060EB50E};
constexpr u32 kWaitOverSound = 24;

namespace at {
constexpr u32 kMovement = 0x5A;
constexpr u32 kMove = 0x60;
constexpr u32 kSound = 0x76;
constexpr u32 kAnimate = 0x7E;
constexpr u32 kSecondScript = 0x8E;
} // namespace at

// The registers come back in the reverse of the order in which delayed_flyer pushed them.
void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
}

void set_up(const OverlayCode& c, u32 s, const Member& m) {
    SH2Context& ctx = c.ctx;
    scripted_flyer_set_up(c, s, 0x12, {ctx.r[13], m.patterns, m.first_script, m.step_record});
    c.run(0x3A, 0x4E, 12);
    st16(s + kCounter, m.delay);
    // r13 is zero here. Clearing the flags keeps an old value in the slot from switching to the
    // second animation on the first pass.
    st16(s + kScriptFlags, ctx.r[13]);
    st8(s + kPhase, 1);
}

void fly(const OverlayCode& c, u32 s, const Member& m) {
    SH2Context& ctx = c.ctx;
    c.run(0x50, 0x54, 4);
    if (ld16(s + kCounter) == 0) {
        c.run(0x56, 0x58, 2);
        c.call(p_mnk::f_060344D4, at::kMovement, s);
        c.run(0x5E, 0x5E, 1);
        c.call(p_mnk::f_060163C2, at::kMove, s);
    } else {
        c.run(0x64, 0x70, 9);
        // The set-up call already counts once. With a delay of 30 it leaves 29, the 30th call
        // reaches 0 and plays the sound, and the 31st is the first to run the script. The counter
        // then stays at 0, so the sound is not repeated.
        const u16 left = u16(ld16(s + kCounter) - 1);
        st16(s + kCounter, left);
        if (left == 0) {
            c.run(0x72, 0x74, 2);
            c.call(p_mnk::f_060120EC, at::kSound, kWaitOverSound);
        }
    }
    c.run(0x7A, 0x7C, 2);
    c.call(p_mnk::f_0601612A, at::kAnimate, s + kRecord);
    c.run(0x82, 0x86, 4);
    // Any nonzero bit triggers the change, and the whole word is then cleared, so the second
    // animation is not restarted every frame.
    if (ld16(s + kScriptFlags) != 0) {
        c.run(0x88, 0x8C, 3);
        c.call(p_mnk::f_0601617C, at::kSecondScript, s + kRecord, m.second_script);
        c.run(0x92, 0x92, 2);
        st16(s + kScriptFlags, ctx.r[13]);
    }
    c.run(0x94, 0x9C, 8);
    // The argument is set from s before the restore, which gives r14 back to the caller; the
    // drawing routine then returns straight to that caller.
    ctx.r[4] = s + kRecord;
    restore(ctx);
    jump(ctx, p_mnk::f_0600E89C);
}

void delayed_flyer(SH2Context& ctx, const Routine& self, const Member& m) {
    const OverlayCode c(ctx, self);
    c.run(0x00, 0x10, 11);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = 0;
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s, m);
        return fly(c, s, m);
    case 1:
        return fly(c, s, m);
    default:
        c.run(0x9E, 0xA4, 6);
        restore(ctx);
        rts(ctx);
    }
}

} // namespace

void f_060E6786(SH2Context& ctx) {
    delayed_flyer(ctx, r_060E6786, kLong);
}
void f_060E6868(SH2Context& ctx) {
    delayed_flyer(ctx, r_060E6868, kMiddle);
}
void f_060E6962(SH2Context& ctx) {
    delayed_flyer(ctx, r_060E6962, kShort);
}

} // namespace p_stg_e
