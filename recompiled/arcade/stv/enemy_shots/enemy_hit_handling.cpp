// The enemy hit handling: one hit test a call with the enemy's hit-reaction
// record, answered by a colour flash and the hit sound, and a blink of the
// colour that quickens as the hit points run low. The forms differ in their
// hit test (the main test, the previous-list scan, the row test) and in the
// contact-only form, which never starts a flash.
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06024826{module, 0x06024826, f_06024826, 170};
Routine r_06024A90{module, 0x06024A90, f_06024A90, 155};
Routine r_06024998{module, 0x06024998, f_06024998, 115};
Routine r_06024632{module, 0x06024632, f_06024632, 180};

namespace {
using namespace hits;
constexpr u32 kMinusOne = 0xFFFFFFFF;

// Return addresses of a form's sound call and its first shift call.
struct Sites {
    u32 sound_at, blink_at;
};
struct Reaction {
    u32 slot, record;
    Sites sites;
};

void hit_sound(SH2Context& ctx, const Timing& tm, const Reaction& x) {
    ctx.r[4] = ld8(x.record + reaction::kSound);
    polled_call(ctx, tm, f_06011B44, x.sites.sound_at);
}

void set_colour(const Reaction& x, bool flash) {
    st16(x.slot + slot::kColour,
         flash ? ld16(x.record + reaction::kFlashColour) : ld16(x.slot + slot::kBaseColour));
}

// Below the threshold the flash colour shows on one frame in 2^(b+1), b the
// highest set bit of the hit points that is not bit 0.
void low_health_blink(SH2Context& ctx, const Timing& tm, const Reaction& x) {
    u32* r = ctx.r;
    const u32 threshold = ld16(x.record + reaction::kThreshold);
    if (threshold == 0) return;
    const u32 hp = lds16(x.slot + slot::kHitPoints);
    if (!(i32(threshold) > i32(hp)) || hp == 0) return set_colour(x, false);
    for (u32 b = 15; b >= 1; b--) {
        if (b < 15) branch_poll(ctx, tm);
        r[0] = 1;
        r[1] = b;
        polled_call(ctx, tm, f_060534F4, x.sites.blink_at);
        if ((lds16(x.slot + slot::kHitPoints) & r[0]) == 0) continue;
        r[0] = 0xFFFF;
        r[1] = 15 - b;
        polled_call(ctx, tm, f_060535B4, x.sites.blink_at + 8);
        return set_colour(x, (ld32(kStageFrameCounter) & r[0]) == 0);
    }
}

// One step of a running flash: the flash colour on odd counts.
void count_down(const Reaction& x) {
    const u32 n = (ld8(x.slot + slot::kFlash) - 1) & 0xFF;
    st8(x.slot + slot::kFlash, n);
    set_colour(x, (n & 1) != 0);
}
bool held(const Reaction& x) {
    return (ld16(x.record + reaction::kFlashColour) & reaction::kHold) != 0;
}
bool guarded(const Reaction& x) {
    return (ld8(x.record + reaction::kFlags) & reaction::kGuarded) != 0;
}

// The flow of the damaging forms for the slot r4 and `record`; test(mode) runs
// the hit test and returns its r0. Registers r14 down to `lowest` and PR are
// saved around it.
template <typename Test>
void react(SH2Context& ctx, const Routine& self, int lowest, u32 record, Sites sites, bool sound_in_flash,
           Test test) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    push_saved(ctx, lowest);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = record;
    const Reaction x{r[14], r[13], sites};
    u32 result = 0;
    if (ld8(x.slot + slot::kFlash) == 0) {
        result = test(tm, 0);
        if (result != kMinusOne) {
            if (result == 1) {
                st8(x.slot + slot::kFlash, ld8(x.record + reaction::kFlashLength));
                hit_sound(ctx, tm, x);
            }
            low_health_blink(ctx, tm, x);
        }
    } else if (!held(x)) {
        count_down(x);
        if (guarded(x)) {
            test(tm, 1);
        } else {
            result = test(tm, 0);
            if (result == 1 && sound_in_flash) hit_sound(ctx, tm, x);
        }
    } else {
        if (guarded(x)) {
            test(tm, 1);
        } else {
            result = test(tm, 0);
            if (result == 1) hit_sound(ctx, tm, x);
        }
        low_health_blink(ctx, tm, x);
    }
    r[0] = result;
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
    rts(ctx);
}

// A hit test taking the slot, the reaction record and the mode in r4-r6.
template <SH2Fn Fn> auto shape_test(SH2Context& ctx, u32 ret) {
    return [&ctx, ret](const Timing& tm, u32 mode) {
        ctx.r[4] = ctx.r[14];
        ctx.r[5] = ctx.r[13];
        ctx.r[6] = mode;
        polled_call(ctx, tm, Fn, ret);
        return ctx.r[0];
    };
}
} // namespace

void f_06024826(SH2Context& ctx) {
    react(ctx, r_06024826, 10, ctx.r[5], {0x0602489C, 0x06024900}, true,
          shape_test<f_0602535C>(ctx, 0x06024852));
}

void f_06024A90(SH2Context& ctx) {
    react(ctx, r_06024A90, 10, ctx.r[5], {0x06024B06, 0x06024B6A}, true,
          shape_test<f_06025092>(ctx, 0x06024ABC));
}

void f_06024632(SH2Context& ctx) {
    // r5-r7 reach the row test as they came; the size and the record are the
    // fifth and sixth arguments here, and the row test's fifth and sixth too.
    u32* r = ctx.r;
    const u32 size = ld32(r[15]), record = ld32(r[15] + 4);
    const u32 r5 = r[5], r6 = r[6], r7 = r[7];
    react(ctx, r_06024632, 9, record, {0x060246C2, 0x06024730}, false, [&](const Timing& tm, u32 mode) {
        r[4] = r[14];
        r[5] = r5;
        r[6] = r6;
        r[7] = r7;
        push(ctx, mode);
        push(ctx, record);
        push(ctx, size);
        polled_call(ctx, tm, f_06025110, 0x06024668);
        r[15] += 12;
        return r[0];
    });
}

void f_06024998(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06024998);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    const Reaction x{r[14], r[13], {0x06024A3C, 0x060249E8}};
    if (ld8(x.slot + slot::kFlash) != 0 && !held(x))
        count_down(x);
    else
        low_health_blink(ctx, tm, x);
    const u32 result = shape_test<f_0602535C>(ctx, 0x06024A2A)(tm, 1);
    if (result != 0) hit_sound(ctx, tm, x);
    r[0] = result;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_stv
