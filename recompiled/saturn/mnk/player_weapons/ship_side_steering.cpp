// Sideways steering with inertia for the entry climbs: the held direction
// adds the speed word to the x velocity each call, the slides add their
// amount, and the velocity is held to 256 times the speed word. Nothing slows
// the ship here.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

Routine r_0601D208{module, 0x0601D208, f_0601D208, 190};

namespace {
constexpr u32 kTowardNegative = 0x4000;
constexpr u32 kTowardPositive = 0x8000;
constexpr u32 kTriggerSlide = 3;
constexpr u8 kDemonstrationMode = 14;
} // namespace

void f_0601D208(SH2Context& ctx) {
    enter(ctx, r_0601D208);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 s = r[14] = r[4];
    const u32 buttons = r[13] = r[5];
    const u32 v_at = s + ship_slot::kVx;
    auto speed = [&] { return lds16(s + ship_slot::kSpeed); };
    const u32 p = current_player();
    const u32 settings = kControlSettings + exts8(control::kRecordSize * ld8(kPlayerIndexByte));
    const u32 pad = ld32(kPadRecordPointer) + kPeripheralRecordSize * p;
    const u32 kind = ld16(kPadKindWord);

    // 1. Direction amount; the stick's amount stays in d.
    u32 d = 0;
    block(ctx, tm, 8);
    if (kind != 0 && ld16(settings + control::kStickFunction) == 1) {
        block(ctx, tm, 12);
        const u32 a = ld8(pad + peripheral_record::kAxisX) - 128;
        d = u32(i32(a * speed()) >> 7);
        st32(v_at, ld32(v_at) + d);
    } else {
        block(ctx, tm, 6);
        const u32 dir = buttons & (kTowardNegative | kTowardPositive);
        if (dir == kTowardNegative) {
            block(ctx, tm, 4);
            st32(v_at, ld32(v_at) - speed());
        } else if (dir == kTowardPositive) {
            block(ctx, tm, 4);
            st32(v_at, ld32(v_at) + speed());
        }
    }

    // 2. Slide amount, none in the demonstration play.
    block(ctx, tm, 5);
    if (ld8(kModeByte) != kDemonstrationMode) {
        block(ctx, tm, 6);
        if (kind == 1 && ld16(settings + control::kTriggerFunction) == kTriggerSlide) {
            block(ctx, tm, 16);
            const u32 toward_positive = u32(i32(ld8(pad + peripheral_record::kAnalog6) * speed()) >> 7);
            const u32 toward_negative = u32(i32(ld8(pad + peripheral_record::kAnalog7) * speed()) >> 7);
            d = toward_positive - toward_negative;
        } else {
            block(ctx, tm, 8);
            if (buttons & ld16(settings + control::kSlideNegativeMask)) d = 0 - speed();
            block(ctx, tm, 6);
            if (buttons & ld16(settings + control::kSlidePositiveMask)) d = speed();
        }
    }

    // 3-4. The slide, then the limit of 256 times the speed word.
    block(ctx, tm, 6);
    const u32 v = ld32(v_at) + d;
    st32(v_at, v);
    const u32 limit = speed() << 8;
    r[4] = v;
    polled_call(ctx, tm, f_06056D1C, 0x0601D35A);
    block(ctx, tm, 6);
    if (i32(r[0]) > i32(limit)) {
        block(ctx, tm, 4);
        st32(v_at, i32(v) > 0 ? limit : 0 - limit);
    }
    block(ctx, tm, 10);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
