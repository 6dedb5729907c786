// The ship's velocity for the frame from its player's pad, without inertia:
// a digital scheme by the four direction bits and the direction tables, an
// analog scheme scaled by the stick, slides by two buttons or the triggers,
// and at the play area's edges the control that leads further out dropped
// with a push of 1.0 back inside.
#include <algorithm>

#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

Routine r_0601CC54{module, 0x0601CC54, f_0601CC54, 730};

namespace {
constexpr u32 kMinusOne = 0xFFFF0000;
constexpr u32 kDoubleOneHigh = 0x3FF00000;
constexpr u32 kTriggerSlide = 3;
constexpr u32 kAnalogPad = 1;
constexpr u32 kOtherAnalog = 2;
constexpr i32 kDeadZone = 32;
constexpr u8 kDemonstrationMode = 14;
// Frame longs below the saved registers.
constexpr u32 kFramePad = 0, kFrameRecord = 4, kFramePushY = 8, kFrameSize = 12;

// +1.0, made by the run time's doubles on every use: 65536.0 times 1.0 into a
// cell below the stack, then truncated back to an integer.
u32 plus_one(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 12);
    r[15] -= 8;
    const u32 cell = r[15];
    push(ctx, 0);
    push(ctx, kDoubleOneHigh);
    push(ctx, 0);
    push(ctx, kDouble65536High);
    push(ctx, cell);
    polled_call(ctx, tm, f_0605729C, ret);
    block(ctx, tm, 1);
    polled_call(ctx, tm, f_06057118, ret + 4);
    return r[0];
}

u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = v;
    polled_call(ctx, tm, f_06056D1C, ret);
    return ctx.r[0];
}

struct Pad {
    u32 record;   // the player's pad record
    u32 settings; // the player's control_settings record
    u32 kind;
    bool triggers; // the analog pad's triggers slide the ship
    i32 speed;     // the unadjusted speed word, for the slides
};

// The slides of both schemes: by the triggers or by two buttons.
i32 slide(const Timing& tm, SH2Context& ctx, const Pad& pad, u32 b, i32 x_push) {
    if (pad.triggers) {
        block(ctx, tm, 14);
        x_push += i32(u32(pad.speed) * ld8(pad.record + peripheral_record::kAnalog6)) >> 2;
        x_push -= i32(u32(pad.speed) * ld8(pad.record + peripheral_record::kAnalog7)) >> 2;
        return x_push;
    }
    block(ctx, tm, 8);
    if ((b & ld16(pad.settings + control::kSlideNegativeMask) & 0xFFFF) != 0)
        x_push -= i32(u32(pad.speed) << 6);
    block(ctx, tm, 6);
    if ((b & ld16(pad.settings + control::kSlidePositiveMask) & 0xFFFF) != 0)
        x_push += i32(u32(pad.speed) << 6);
    return x_push;
}
} // namespace

void f_0601CC54(SH2Context& ctx) {
    enter(ctx, r_0601CC54);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    // 1. Start: the pushes and the limits record.
    block(ctx, tm, 18);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrameSize;
    const u32 frame = r[15];
    const u32 s = r[14] = r[4];
    u32 b = r[13] = r[5];
    const i32 x = i32(ld32(s + ship_slot::kX)), y = i32(ld32(s + ship_slot::kY));
    i32 x_push = 0;
    st32(frame + kFramePushY, 0);
    const bool both = ld8(kPlayerPresent) != 0 && ld8(kPlayerPresent + 1) != 0;
    st32(frame + kFrameRecord, both ? 0 : ld32(kCameraMode));
    const u32 limits = kPlayAreaLimits + kPlayAreaRecordSize * ld32(frame + kFrameRecord);
    const i32 x_min = i32(ld32(limits)), x_max = i32(ld32(limits + 4));
    const i32 y_min = i32(ld32(limits + 8)), y_max = i32(ld32(limits + 12));

    // 2. Speed.
    block(ctx, tm, 10);
    i32 speed = i32(lds16(s + ship_slot::kSpeed));
    const i32 boost = i32(lds16(s + ship_slot::kBoost));
    if (boost != 0) {
        block(ctx, tm, 6);
        speed += 16 * std::min(boost, 32);
    } else if (ld16(s + ship_slot::kWeaponFlags) & kPoseActive) {
        block(ctx, tm, 9);
        speed -= 8 * std::min(i32(lds16(s + ship_slot::kCounter)), 20);
    }
    const i32 s16 = i16(speed);

    // 3. The player's settings, pad record and pad kind.
    block(ctx, tm, 20);
    const u32 p = current_player();
    Pad pad;
    pad.settings = kControlSettings + exts8(control::kRecordSize * p);
    pad.record = ld32(kPadRecordPointer) + kPeripheralRecordSize * p;
    st32(frame + kFramePad, pad.record);
    pad.kind = ld16(kPadKindWord);
    const u32 switches = kControlSettings + exts8(control::kRecordSize * ld8(kPlayerIndexByte));
    pad.triggers = pad.kind == kAnalogPad && ld16(switches + control::kTriggerFunction) == kTriggerSlide;
    pad.speed = i32(lds16(s + ship_slot::kSpeed));

    // 4. The scheme.
    block(ctx, tm, 6);
    if (pad.kind == 0 || ld16(switches + control::kStickFunction) != 1) {
        // Digital 5. x edges.
        block(ctx, tm, 6);
        if (x > x_max) {
            block(ctx, tm, 8);
            b &= lds16(pad.settings + control::kSlideNegativeMask) + 0x7000;
            x_push = i32(kMinusOne);
            if (pad.triggers) st8(pad.record + peripheral_record::kAnalog6, 0);
        } else if (x < x_min) {
            block(ctx, tm, 6);
            b &= lds16(pad.settings + control::kSlidePositiveMask) + 0xB000;
            x_push = i32(plus_one(ctx, tm, 0x0601CD2C));
            block(ctx, tm, 4);
            if (pad.triggers) st8(pad.record + peripheral_record::kAnalog7, 0);
        }
        // 6. y edges.
        block(ctx, tm, 6);
        if (y > y_max) {
            block(ctx, tm, 4);
            st32(frame + kFramePushY, kMinusOne);
            b &= 0xD000;
        } else if (y < y_min) {
            block(ctx, tm, 4);
            b &= 0xE000;
            st32(frame + kFramePushY, plus_one(ctx, tm, 0x0601CD8A));
        }
        // 7. Slides, not in the demonstration play.
        block(ctx, tm, 4);
        if (ld8(kModeByte) != kDemonstrationMode) x_push = slide(tm, ctx, pad, b, x_push);
        // 8. Velocity along the direction of the four bits.
        block(ctx, tm, 24);
        const u32 c = (b & 0xFFFF) >> 12;
        const u32 a = ld16(kPadDirectionAngles + 2 * c) & 0xFF;
        const i32 moving = ld8(kPadDirectionMoving + c) == 0 ? 0 : s16;
        st32(s + ship_slot::kVx, u32(moving * i32(lds16(kDirectionXTable + 2 * a))) + u32(x_push));
        st32(s + ship_slot::kVy,
             ld32(frame + kFramePushY) - u32(moving * i32(lds16(kDirectionYTable + 2 * a))));
    } else {
        // Analog 5. Deflections, with the dead zone of the other analog devices.
        block(ctx, tm, 12);
        i32 ax = (i32(ld8(pad.record + peripheral_record::kAxisX)) - 128) * 2;
        i32 ay = (i32(ld8(pad.record + peripheral_record::kAxisY)) - 128) * 2;
        if (pad.kind == kOtherAnalog) {
            if (i32(absolute(ctx, tm, u32(ax), 0x0601CE2A)) < kDeadZone) ax = 0;
            block(ctx, tm, 3);
            if (i32(absolute(ctx, tm, u32(ay), 0x0601CE3C)) < kDeadZone) ay = 0;
        }
        block(ctx, tm, 8);
        if (ax > 0) ax += 2;
        if (ay > 0) ay += 2;
        st16(frame + kFramePad, u32(ay));
        // 6. x edges.
        block(ctx, tm, 6);
        if (x > x_max) {
            block(ctx, tm, 10);
            if (ax > 0) ax = 0;
            b &= lds16(pad.settings + control::kSlideNegativeMask) + 0x7000;
            x_push = i32(kMinusOne);
            if (pad.triggers) st8(pad.record + peripheral_record::kAnalog6, 0);
        } else if (x < x_min) {
            block(ctx, tm, 8);
            if (ax < 0) ax = 0;
            b &= lds16(pad.settings + control::kSlidePositiveMask) + 0xB000;
            x_push = i32(plus_one(ctx, tm, 0x0601CEC8));
            block(ctx, tm, 4);
            if (pad.triggers) st8(pad.record + peripheral_record::kAnalog7, 0);
        }
        // 7. y edges; the button word keeps its bits here.
        block(ctx, tm, 6);
        ay = i32(lds16(frame + kFramePad));
        if (y > y_max) {
            block(ctx, tm, 5);
            if (ay > 0) st16(frame + kFramePad, 0);
            st32(frame + kFramePushY, kMinusOne);
        } else if (y < y_min) {
            block(ctx, tm, 5);
            if (ay < 0) st16(frame + kFramePad, 0);
            st32(frame + kFramePushY, plus_one(ctx, tm, 0x0601CF22));
        }
        // 8. Slides, in every mode.
        x_push = slide(tm, ctx, pad, b, x_push);
        // 9. Velocity.
        block(ctx, tm, 14);
        st32(s + ship_slot::kVx, u32(s16 * i32(i16(ax))) + u32(x_push));
        st32(s + ship_slot::kVy, u32(s16 * i32(lds16(frame + kFramePad))) + ld32(frame + kFramePushY));
    }
    block(ctx, tm, 14);
    r[15] += kFrameSize;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
