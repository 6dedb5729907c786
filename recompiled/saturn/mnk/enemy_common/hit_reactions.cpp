// The enemy hit reactions: one hit test a frame with the enemy's hit profile,
// answered by a colour flash, the hit sound from the enemy's bearing and a
// blink that quickens as the hit points run low.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"

namespace p_mnk {

Routine r_060277F2{module, 0x060277F2, f_060277F2, 229};
Routine r_06027A2E{module, 0x06027A2E, f_06027A2E, 234};
Routine r_06027C02{module, 0x06027C02, f_06027C02, 160};
Routine r_06027D42{module, 0x06027D42, f_06027D42, 223};

namespace {
using namespace helper_slot;
constexpr u32 kMinusOne = 0xFFFFFFFF;

struct Reaction {
    u32 slot, profile;
    u32 at;
};

void hit_sound(SH2Context& ctx, const Timing& tm, const Reaction& x) {
    u32* r = ctx.r;
    r[4] = ld32(x.slot + kZ) - ld32(kCameraPosition + 8);
    polled_call(ctx, tm, f_06056D1C, x.at + 0x140);
    r[5] = 0 - r[0];
    r[4] = ld32(x.slot + kX) - ld32(kCameraPosition + 0);
    polled_call(ctx, tm, f_060355B8, x.at + 0x150);
    r[5] = (r[0] + 64) & 127;
    r[4] = ld8(x.profile + hit_profile::kSound);
    polled_call(ctx, tm, f_060505D4, x.at + 0x158);
}

void low_hit_point_blink(SH2Context& ctx, const Timing& tm, const Reaction& x) {
    u32* r = ctx.r;
    const u32 threshold = ld16(x.profile + hit_profile::kThreshold);
    if (threshold == 0) return;
    const u32 h = lds16(x.slot + hit_slot::kHitPoints);
    if (!(i32(threshold) > i32(h)) || h == 0)
        return st16(x.slot + kColour, ld16(x.slot + hit_slot::kBaseColour));
    u32 b = 15;
    for (;; b--) {
        if (b < 15) branch_poll(ctx, tm);
        r[0] = 1;
        r[1] = b;
        polled_call(ctx, tm, f_06056AA4, x.at + 0x180);
        if ((lds16(x.slot + hit_slot::kHitPoints) & r[0]) != 0) break;
    }
    r[0] = 0xFFFF;
    r[1] = 15 - b;
    polled_call(ctx, tm, f_06056B64, x.at + 0x190);
    if ((ld32(kFrameCounter) & r[0]) == 0)
        st16(x.slot + kColour, ld16(x.profile + hit_profile::kFlashColour));
    else
        st16(x.slot + kColour, ld16(x.slot + hit_slot::kBaseColour));
}

// One step of a running flash: the flash colour on odd counts.
void count_down(const Reaction& x) {
    const u32 n = (ld8(x.slot + hit_slot::kFlash) - 1) & 0xFF;
    st8(x.slot + hit_slot::kFlash, n);
    st16(x.slot + kColour,
         (n & 1) != 0 ? ld16(x.profile + hit_profile::kFlashColour) : ld16(x.slot + hit_slot::kBaseColour));
}

bool flash_held(const Reaction& x) {
    return (ld16(x.profile + hit_profile::kFlashColour) & 0x80) != 0;
}
bool guarded(const Reaction& x) {
    return (ld8(x.profile + hit_profile::kFlags) & 0x80) != 0;
}

// The shared flow; test(flag) runs the hit test and returns its r0.
template <typename Test>
void react(SH2Context& ctx, const Routine& self, bool sound_on_countdown, Test test) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    const Reaction x{r[14], r[13], self.address};
    u32 result = 0;
    if (ld8(x.slot + hit_slot::kFlash) == 0) {
        result = test(tm, 0);
        if (result != kMinusOne) {
            if (result == 1) {
                st8(x.slot + hit_slot::kFlash, ld8(x.profile + hit_profile::kFlashLength));
                hit_sound(ctx, tm, x);
            }
            low_hit_point_blink(ctx, tm, x);
        }
    } else if (!flash_held(x)) {
        count_down(x);
        if (guarded(x)) {
            test(tm, 1);
        } else {
            result = test(tm, 0);
            if (result == 1 && sound_on_countdown) hit_sound(ctx, tm, x);
        }
    } else {
        if (guarded(x)) {
            test(tm, 1);
        } else {
            result = test(tm, 0);
            if (result == 1) hit_sound(ctx, tm, x);
        }
        low_hit_point_blink(ctx, tm, x);
    }
    r[0] = result;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// A hit test taking the slot, the profile and the no-damage flag in r4-r6.
template <SH2Fn Fn> auto shape_test(SH2Context& ctx, u32 ret) {
    return [&ctx, ret](const Timing& tm, u32 flag) {
        ctx.r[4] = ctx.r[14];
        ctx.r[5] = ctx.r[13];
        ctx.r[6] = flag;
        polled_call(ctx, tm, Fn, ret);
        return ctx.r[0];
    };
}
} // namespace

void f_06027A2E(SH2Context& ctx) {
    react(ctx, r_06027A2E, true, shape_test<f_0602865A>(ctx, 0x06027A5C));
}

void f_06027D42(SH2Context& ctx) {
    react(ctx, r_06027D42, true, shape_test<f_060283A2>(ctx, 0x06027D70));
}

void f_060277F2(SH2Context& ctx) {
    // r4-r7 go to the swept test as they came; the size and the profile are
    // the fifth and sixth arguments here and become the test's fifth and sixth.
    u32* r = ctx.r;
    const u32 size = ld32(r[15]), profile = ld32(r[15] + 4);
    const u32 r5 = r[5], r6 = r[6], r7 = r[7];
    r[5] = profile;
    react(ctx, r_060277F2, false, [&](const Timing& tm, u32 flag) {
        r[4] = r[14];
        r[5] = r5;
        r[6] = r6;
        r[7] = r7;
        push(ctx, flag);
        push(ctx, profile);
        push(ctx, size);
        polled_call(ctx, tm, f_06028404, 0x06027850);
        r[15] += 12;
        return r[0];
    });
}

void f_06027C02(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06027C02);
    u32* r = ctx.r;
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    const Reaction x{r[14], r[13], r_06027C02.address};
    if (ld8(x.slot + hit_slot::kFlash) != 0 && !flash_held(x))
        count_down(x);
    else
        low_hit_point_blink(ctx, tm, x);
    const u32 result = shape_test<f_0602865A>(ctx, 0x06027C60)(tm, 1);
    if (result == 1) hit_sound(ctx, tm, x);
    r[0] = result;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_mnk
