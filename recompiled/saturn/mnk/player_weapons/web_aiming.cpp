// Aiming the lock-on web: one input source chosen by the mode, the pad class
// and the player's control settings (the analog stick or triggers, two turn
// buttons, four aiming buttons, the stick that also steers, or the direction
// pad) moves web_aim_target by the rule of the web-lock state, and
// web_aim_angle eases toward it. State 1 leaves the target alone.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "runtime/core/call_arguments.h"

namespace p_mnk {

// Picks one input source, lets apply() turn it into a new target angle for the current player, and
// then eases the shown angle toward that target at a rate chosen by the web state. Sources that
// find no usable input either pass control to fallback() or make apply() return false, and then
// target and angle both stay as they were. The bounded states 0, 2, 4 and 5 hold the target within
// a limit, while state 3 lets it go all the way round. Target and angle are separate words for
// each player.
Routine r_0601EC04{module, 0x0601EC04, f_0601EC04, 420};

namespace {
enum class Source { stick_aim, triggers, four_buttons, two_buttons, stick_follow, pad };
// Bits 4, 5, 6 and 8. Found in the turn-negative setting, it selects four-button aiming instead of
// serving as a turn button.
constexpr u32 kFourButtonMask = 0x0170;
constexpr u32 kTurnStep = 0x5000;
constexpr u32 kDirectionWord = 0; // frame offsets
constexpr u32 kLengthWord = 8;
constexpr u32 kFrame = 20;

struct Aim {
    u32 p, settings, held, state, frame;
    u32 target() const { return kWebAimTarget + 2 * p; }
};

u32 call_value(SH2Context& ctx, const Timing& tm, SH2Fn routine, u32 a, u32 b, u32 ret) {
    block(ctx, tm, 3);
    set_arguments(ctx, a, b);
    polled_call(ctx, tm, routine, ret);
    return ctx.r[0];
}
// Direction and length of (x, y) into the frame; returns the length.
u32 measure(SH2Context& ctx, const Timing& tm, const Aim& a, u32 x, u32 y, u32 ret) {
    block(ctx, tm, 5);
    ctx.r[4] = x;
    ctx.r[5] = y;
    ctx.r[6] = a.frame + kDirectionWord;
    ctx.r[7] = a.frame + kLengthWord;
    polled_call(ctx, tm, f_06022370, ret);
    // The routine leaves its results in the frame, so callers may read the direction word only
    // after this call.
    block(ctx, tm, 3);
    return ld16(a.frame + kLengthWord);
}
u32 port_record(const Aim& a) {
    return ld32(kPadRecordPointer) + kPeripheralRecordSize * a.p;
}

void set_target(const Aim& a, u32 value) {
    st16(a.target(), value);
}
// The limit and decay widths of the two bounded state groups.
struct Bounds {
    u32 limit, decay;
};
Bounds bounds(u32 state) {
    // In the 256-step angles draw_web() uses, where 64 is a quarter turn, the limits 6144 and 4096
    // come to 24 and 16.
    return state == 2 || state == 4 ? Bounds{6144, 192} : Bounds{4096, 256};
}
bool bounded(u32 state) {
    return state == 0 || state == 5 || state == 2 || state == 4;
}

// T + step limited, or T decayed toward 0 when there is no step.
void tilt(SH2Context& ctx, const Timing& tm, const Aim& a, u32 step, u32 ret) {
    const Bounds b = bounds(a.state);
    const u32 t = lds16(a.target());
    // A step of zero means the input is at rest, so a bounded web swings back to the middle
    // instead of holding its tilt.
    if (step != 0)
        set_target(a, call_value(ctx, tm, f_0602AE22, t + step, b.limit, ret));
    else
        set_target(a, call_value(ctx, tm, f_0602ADC0, t, b.decay, ret + 8));
}
void turn_toward(SH2Context& ctx, const Timing& tm, const Aim& a, u32 goal, u32 ret) {
    block(ctx, tm, 4);
    // Passes the address of the target, not its value, so no set_target() follows.
    ctx.r[4] = a.target();
    ctx.r[5] = goal;
    ctx.r[6] = kTurnStep;
    polled_call(ctx, tm, f_0602B358, ret);
}
// Stick aim and stick follow: the direction, limited or (state 3) as it is.
void point(SH2Context& ctx, const Timing& tm, const Aim& a, u32 dir, bool follow, u32 ret) {
    // State 1 matches neither branch, so the target is kept while the angle still eases toward it.
    if (bounded(a.state))
        set_target(a, call_value(ctx, tm, f_0602AE22, dir, bounds(a.state).limit, ret));
    else if (a.state == 3)
        set_target(a, follow ? 0 - dir : dir);
}

// Takes any nonzero pad kind, where the analog sources need kind 1. It returns only pad or
// stick_follow, and neither of those falls back again.
Source fallback() {
    if (ld16(kPadKindWord) == 0) return Source::pad;
    const u32 settings = kControlSettings + control::kRecordSize * lds8(kPlayerIndexByte);
    return ld16(settings + control::kStickFunction) != 1 ? Source::pad : Source::stick_follow;
}

// The source's rule; false when the routine returns without easing.
bool apply(SH2Context& ctx, const Timing& tm, const Aim& a, Source source) {
    // Goes round at most twice: once for the chosen source and once for its fallback.
    for (;;) {
        switch (source) {
        case Source::stick_aim: {
            const u32 rec = port_record(a);
            // The axis bytes are centred on 128, giving -128 to 127. A length of exactly 64 still
            // aims here, while stick_follow ignores it.
            if (measure(ctx, tm, a, ld8(rec + 4) - 128, ld8(rec + 5) - 128, 0x0601ECB0) < 64) {
                source = fallback();
                continue;
            }
            point(ctx, tm, a, lds16(a.frame + kDirectionWord), false, 0x0601ECD4);
            return true;
        }
        case Source::stick_follow: {
            const u32 rec = port_record(a);
            // The y axis is taken the other way round from stick_aim, and point() negates the
            // direction in state 3 to go with it.
            if (measure(ctx, tm, a, ld8(rec + 4) - 128, 128 - ld8(rec + 5), 0x0601EDA0) <= 64) return false;
            point(ctx, tm, a, lds16(a.frame + kDirectionWord), true, 0x0601EDC4);
            return true;
        }
        case Source::triggers: {
            block(ctx, tm, 8);
            const u32 rec = port_record(a);
            st16(a.frame + 4, ld8(rec + 6) - ld8(rec + 7));
            // Read back sign-extended, from -255 to 255. State 3 adds two and a half times this,
            // rounded down: 100 adds 250 and -255 adds -638.
            const u32 d = lds16(a.frame + 4);
            if (bounded(a.state))
                tilt(ctx, tm, a, d, 0x0601ED0C);
            else if (a.state == 3)
                set_target(a, lds16(a.target()) + 2 * d + u32(i32(d) >> 1));
            return true;
        }
        case Source::four_buttons: {
            block(ctx, tm, 10);
            // Packs bits 4 to 6 into bits 0 to 2 and bit 8 into bit 3, skipping bit 7, for an
            // index of 0 to 15: held 0x0110 gives 9.
            const u32 i = ((a.held & 0x0070) >> 4) | ((a.held & 0x0100) >> 5);
            const u32 w = lds16(kButtonTilts + 2 * i);
            if (bounded(a.state))
                tilt(ctx, tm, a, w << 8, 0x0601ED4C);
            else if (a.state == 3 && i != 0)
                turn_toward(ctx, tm, a, lds16(kButtonAngles + 2 * i), 0x0601ED64);
            return true;
        }
        case Source::two_buttons: {
            block(ctx, tm, 10);
            u32 d = 0;
            if (a.held & ld16(a.settings + control::kTurnNegativeMask)) d -= 2;
            if (a.held & ld16(a.settings + control::kTurnPositiveMask)) d += 2;
            // Both buttons together cancel out and count as none, leaving the direction to the
            // fallback source.
            if (d == 0) {
                source = fallback();
                continue;
            }
            // One call moves a bounded target by 512, so from 0 the limit of 4096 is reached in
            // eight calls. State 3 moves by 1280 and has no limit.
            if (bounded(a.state))
                set_target(a, call_value(ctx, tm, f_0602AE22, lds16(a.target()) + (d << 8),
                                         bounds(a.state).limit, 0x0601ED8C));
            else if (a.state == 3)
                set_target(a, lds16(a.target()) + 640 * d);
            return true;
        }
        case Source::pad: {
            block(ctx, tm, 8);
            // The direction bits are the top four of the word: 0x4000 gives 4 and 0x8000 gives 8.
            const u32 j = (a.held >> 12) & 15;
            // Unlike four_buttons, which returns true with nothing held, an idle pad stops the
            // easing and the decay as well.
            if (j == 0) return false;
            const u32 w = lds16(kPadTilts + 2 * j);
            if (bounded(a.state))
                tilt(ctx, tm, a, w << 8, 0x0601EE1C);
            else if (a.state == 3)
                turn_toward(ctx, tm, a, lds16(kPadAngles + 2 * j), 0x0601EE34);
            return true;
        }
        }
    }
}

} // namespace

void f_0601EC04(SH2Context& ctx) {
    enter(ctx, r_0601EC04);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 18);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrame;
    Aim a{};
    a.p = current_player();
    a.settings = kControlSettings + control::kRecordSize * a.p;
    a.held = ld16(kHeldButtons);
    a.state = ld16(kAppliedState + 2 * a.p);
    a.frame = r[15];

    block(ctx, tm, 14);
    Source source;
    // Mode 14 rules out only these two analog sources; fallback() does not look at the mode.
    const bool analog = ld8(kModeByte) != 14 && ld16(kPadKindWord) == 1;
    if (analog && ld16(a.settings + control::kStickFunction) == 2) {
        source = Source::stick_aim;
    } else if (analog && ld16(a.settings + control::kTriggerFunction) == 2) {
        source = Source::triggers;
    } else if (ld16(a.settings + control::kTurnNegativeMask) == 0 ||
               ld16(a.settings + control::kTurnPositiveMask) == 0) {
        // A turn button without a mask could never be pressed, so button aiming needs both masks
        // set.
        source = fallback();
    } else {
        source = ld16(a.settings + control::kTurnNegativeMask) == kFourButtonMask ? Source::four_buttons
                                                                                  : Source::two_buttons;
    }
    // The easing works on the angle through its address and reads the target apply() has just
    // stored.
    if (apply(ctx, tm, a, source)) {
        block(ctx, tm, 8);
        r[4] = kWebAimAngle + 2 * a.p;
        r[5] = lds16(a.target());
        r[6] = ld32(kAimRates + 4 * a.state);
        polled_call(ctx, tm, f_0602B3C8, 0x0601EE62);
    }
    block(ctx, tm, 14);
    r[15] += kFrame;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
