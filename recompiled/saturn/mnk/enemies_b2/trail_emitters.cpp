// Trail emitters: objects that live through a random countdown of 30 to 61
// frames, leaving effect objects behind them on a fixed rhythm, and then
// close with the one-shot burst look, a group about them and a sound. Two of
// them fly: each frame they turn by random rates fixed at their start, are
// pushed along the new direction and held to a speed limit, and their trail
// objects start with half their velocity.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"

namespace p_mnk {

Routine r_060332B8{module, 0x060332B8, f_060332B8, 240};
Routine r_060334CA{module, 0x060334CA, f_060334CA, 236};
Routine r_060336BC{module, 0x060336BC, f_060336BC, 300};
Routine r_06033AAC{module, 0x06033AAC, f_06033AAC, 280};

namespace {
using namespace helper_slot;

constexpr u32 kCountdown = 112; // signed halfword
constexpr u32 kTurnRate = 114;  // signed halfwords, per frame
constexpr u32 kPitchRate = 116;
constexpr u32 kPitch = 92;
constexpr u32 kBaseColour = enemy_slot::kSavedColour;

void restore(SH2Context& ctx, int lowest, bool r8) {
    ctx.pr = pop(ctx);
    if (r8) ctx.r[8] = pop(ctx);
    pop_saved(ctx, lowest);
}

u32 random(SH2Context& ctx, BlockRun& b) {
    b(ctx, 2, 3);
    polled_call(ctx, b.tm, f_0605B91E, b.at);
    return ctx.r[0];
}

void decay_steps(SH2Context& ctx, BlockRun& b, u32 frames) {
    b(ctx, 3, 4);
    ctx.r[4] = ctx.r[14];
    ctx.r[5] = frames;
    polled_call(ctx, b.tm, f_06016E34, b.at);
}

void group(SH2Context& ctx, BlockRun& b, u32 list) {
    u32* r = ctx.r;
    b(ctx, 5, 7);
    r[4] = r[14] + 16;
    r[5] = list;
    r[6] = kEffectFirstSlot;
    r[7] = kEffectSlots;
    polled_call(ctx, b.tm, f_06031F9E, b.at);
}

// One object of `handler` at this object's position; the four stack words
// are the child's heading and word +112, the first slot and the count word.
u32 spawn_at_self(SH2Context& ctx, BlockRun& b, u32 handler, u32 count) {
    u32* r = ctx.r;
    b(ctx, 12, 26);
    push(ctx, count);
    push(ctx, kEffectFirstSlot);
    push(ctx, 0);
    push(ctx, 0);
    r[4] = handler;
    r[5] = ld32(r[14] + kX);
    r[6] = ld32(r[14] + kY);
    r[7] = ld32(r[14] + kZ);
    polled_call(ctx, b.tm, f_0603217A, b.at);
    b(ctx, 2, 3);
    r[15] += 16;
    return r[0];
}

// A small effect left behind at rest.
void leave_small_effect(SH2Context& ctx, BlockRun& b) {
    u32* r = ctx.r;
    r[8] = spawn_at_self(ctx, b, kSmallEffect, kEffectSlotsDownward);
    b(ctx, 2, 4);
    if (r[8] == 0) return;
    b(ctx, 4, 8);
    st32(r[8] + kVelocityZ, 0);
    st32(r[8] + kVelocityY, 0);
    st32(r[8] + kVelocityX, 0);
}

// Halved toward zero, as the game's add-and-shift does it.
u32 half(u32 v) {
    return sar(v + (i32(v) < 0 ? 1 : 0), 1);
}
// A slowing effect dropped with half this object's velocity.
void drop_burst(SH2Context& ctx, BlockRun& b) {
    u32* r = ctx.r;
    r[8] = spawn_at_self(ctx, b, 0x060331C2, kEffectSlots);
    b(ctx, 2, 4);
    if (r[8] == 0) return;
    b(ctx, 12, 26);
    for (u32 k = 0; k < 3; k++)
        st32(r[8] + kVelocityX + 4 * k, half(ld32(r[14] + kVelocityX + 4 * k)));
}

bool multiple_of_6(SH2Context& ctx, BlockRun& b, u32 count) {
    u32* r = ctx.r;
    b(ctx, 3, 4);
    r[1] = exts16(count);
    r[0] = 6;
    polled_call(ctx, b.tm, f_060566F0, b.at);
    b(ctx, 2, 4);
    return r[0] == 0;
}

// The countdown word less one; true when it has run out.
bool count_down(SH2Context& ctx, BlockRun& b) {
    u32* r = ctx.r;
    b(ctx, 6, 12);
    r[13] = ld16(r[14] + kCountdown) - 1;
    st16(r[14] + kCountdown, r[13]);
    return u16(r[13]) == 0;
}

void closing_look(SH2Context& ctx, BlockRun& b) {
    u32* r = ctx.r;
    b(ctx, 10, 18);
    st16(r[14] + enemy_slot::kDrawFlags, 0x80);
    st32(r[14] + enemy_slot::kPatternTable, kLargeExplosionPatterns);
    st16(r[14] + 16 + helper_record::kPattern, 1);
    st16(r[14] + kColour, 0x680);
    r[4] = r[14] + 16;
    r[5] = kLargeExplosionScript;
    polled_call(ctx, b.tm, f_0601617C, b.at);
}

void closing_sound(SH2Context& ctx, BlockRun& b) {
    const u32 parameter = bearing_parameter(ctx, b, ctx.r[14]);
    ctx.r[4] = 32;
    ctx.r[5] = parameter;
    polled_call(ctx, b.tm, f_060505D4, b.at);
}

void set_phase(SH2Context& ctx, BlockRun& b, u32 phase) {
    b(ctx, 2, 4);
    st8(ctx.r[14] + slot::kPhase, phase);
}

// The start shared by every emitter: hit bytes cleared, the base colour shown.
void clear_and_colour(SH2Context& ctx, BlockRun& b) {
    u32* r = ctx.r;
    b(ctx, 6, 14);
    st8(r[14] + enemy_slot::kPlayerBits, 0);
    st8(r[14] + enemy_slot::kHitClass, 0);
    st16(r[14] + kColour, ld16(r[14] + kBaseColour));
}

void countdown_start(SH2Context& ctx, BlockRun& b) {
    const u32 n = random(ctx, b);
    b(ctx, 4, 6);
    st16(ctx.r[14] + kCountdown, (n & 31) + 30);
}

void record_call(SH2Context& ctx, BlockRun& b, SH2Fn fn, u32 arg) {
    b(ctx, 2, 3);
    ctx.r[4] = arg;
    polled_call(ctx, b.tm, fn, b.at);
}

// Ends the call: the script step of the closing phase, true when it freed the slot.
bool closing_step(SH2Context& ctx, BlockRun& b) {
    u32* r = ctx.r;
    record_call(ctx, b, f_0601612A, r[14] + 16);
    b(ctx, 2, 4);
    if (i32(r[0]) >= 0) return false;
    b(ctx, 3, 5);
    st8(r[14] + slot::kKind, 0);
    return true;
}

void queue(SH2Context& ctx, BlockRun& b, int lowest, bool r8) {
    b(ctx, 8, 16);
    ctx.r[4] = ctx.r[14] + 16;
    restore(ctx, lowest, r8);
    jump(ctx, f_0600F03E);
}

void enter_emitter(SH2Context& ctx, BlockRun& b, int lowest, bool r8) {
    b(ctx, 4 + 14 - lowest + (r8 ? 1 : 0), 7 + 3 * (14 - lowest));
    push_saved(ctx, lowest);
    if (r8) push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
}

// The resting emitters: the scrolling one takes a 64th of the scroll step
// after each move and requests its closing sound before it changes phase.
void run_resting(SH2Context& ctx, const Routine& self, bool scrolls) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    BlockRun b{tm, self.address};
    enter_emitter(ctx, b, 12, true);
    b(ctx, 6, 10);
    r[0] = ld8(r[14] + slot::kPhase);
    if (r[0] > 3) {
        b(ctx, 8, 16);
        restore(ctx, 12, true);
        return rts(ctx);
    }
    if (r[0] == 3) {
        if (closing_step(ctx, b)) {
            restore(ctx, 12, true);
            return rts(ctx);
        }
    } else {
        if (r[0] <= 1) {
            clear_and_colour(ctx, b);
            countdown_start(ctx, b);
            decay_steps(ctx, b, 120);
            group(ctx, b, kEmitterStartList);
            set_phase(ctx, b, 2);
        }
        if (!count_down(ctx, b)) {
            if (multiple_of_6(ctx, b, r[13])) leave_small_effect(ctx, b);
        } else {
            closing_look(ctx, b);
            group(ctx, b, kEmitterBurstList);
            if (scrolls) {
                closing_sound(ctx, b);
                set_phase(ctx, b, 3);
            } else {
                set_phase(ctx, b, 3);
                closing_sound(ctx, b);
            }
        }
    }
    record_call(ctx, b, f_0601706A, r[14] + 16);
    record_call(ctx, b, f_0601715C, r[14]);
    record_call(ctx, b, f_06016330, r[14]);
    if (scrolls) {
        b(ctx, 2, 3);
        r[4] = r[14] + 16;
        polled_call(ctx, b.tm, f_0602AB44, b.at);
    }
    queue(ctx, b, 12, true);
}

// The direction vector's push added to the velocity.
void push_along(SH2Context& ctx, BlockRun& b, u32 heading, u32 pitch, u32 length) {
    u32* r = ctx.r;
    b(ctx, 4, 6);
    r[4] = heading;
    r[5] = pitch;
    r[6] = length;
    polled_call(ctx, b.tm, f_060318BC, b.at);
    b(ctx, 12, 28);
    for (u32 k = 0; k < 3; k++)
        st32(r[14] + kVelocityX + 4 * k, ld32(r[14] + kVelocityX + 4 * k) + ld32(kDirectionVector + 4 * k));
}

void speed_limit(SH2Context& ctx, BlockRun& b, u32 limit) {
    b(ctx, 3, 4);
    ctx.r[4] = ctx.r[14] + 16;
    ctx.r[5] = limit;
    polled_call(ctx, b.tm, f_06031A24, b.at);
}

void flying_burst(SH2Context& ctx, BlockRun& b) {
    closing_look(ctx, b);
    decay_steps(ctx, b, 60);
    group(ctx, b, kEmitterBurstList);
    closing_sound(ctx, b);
    set_phase(ctx, b, 3);
}

// Phase 3 of the flying emitters, or the unknown phases; true when the call is done.
bool flying_close(SH2Context& ctx, BlockRun& b, int lowest) {
    u32* r = ctx.r;
    if (r[0] > 3) {
        b(ctx, 8, 16);
        restore(ctx, lowest, true);
        rts(ctx);
        return true;
    }
    if (closing_step(ctx, b)) {
        restore(ctx, lowest, true);
        rts(ctx);
        return true;
    }
    record_call(ctx, b, f_0601706A, r[14] + 16);
    return false;
}

void fly_end(SH2Context& ctx, BlockRun& b, int lowest) {
    record_call(ctx, b, f_0601715C, ctx.r[14]);
    record_call(ctx, b, f_06016330, ctx.r[14]);
    queue(ctx, b, lowest, true);
}
} // namespace

void f_060332B8(SH2Context& ctx) {
    run_resting(ctx, r_060332B8, false);
}
void f_06033AAC(SH2Context& ctx) {
    run_resting(ctx, r_06033AAC, true);
}

void f_060334CA(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060334CA);
    u32* r = ctx.r;
    BlockRun b{tm, r_060334CA.address};
    enter_emitter(ctx, b, 13, true);
    b(ctx, 6, 10);
    r[0] = ld8(r[14] + slot::kPhase);
    if (r[0] >= 3) {
        if (flying_close(ctx, b, 13)) return;
        return fly_end(ctx, b, 13);
    }
    if (r[0] <= 1) {
        clear_and_colour(ctx, b);
        countdown_start(ctx, b);
        const u32 rate = random(ctx, b);
        b(ctx, 5, 7);
        st16(r[14] + kTurnRate, (rate & 4095) - 2048);
        set_phase(ctx, b, 2);
    }
    b(ctx, 6, 12);
    const u32 heading = ld16(r[14] + kHeading) + ld16(r[14] + kTurnRate);
    st16(r[14] + kHeading, heading);
    push_along(ctx, b, exts16(heading), lds16(r[14] + kPitch), lds16(r[14] + kSpeed));
    speed_limit(ctx, b, lds16(r[14] + kSpeed) << 8);
    if (count_down(ctx, b)) {
        flying_burst(ctx, b);
    } else {
        b(ctx, 3, 5);
        if ((r[13] & 7) == 0) drop_burst(ctx, b);
    }
    fly_end(ctx, b, 13);
}

void f_060336BC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060336BC);
    u32* r = ctx.r;
    BlockRun b{tm, r_060336BC.address};
    enter_emitter(ctx, b, 11, true);
    b(ctx, 6, 10);
    r[0] = ld8(r[14] + slot::kPhase);
    if (r[0] >= 3) {
        if (flying_close(ctx, b, 11)) return;
        return fly_end(ctx, b, 11);
    }
    if (r[0] <= 1) {
        clear_and_colour(ctx, b);
        drop_burst(ctx, b);
        r[11] = random(ctx, b);
        r[12] = random(ctx, b);
        push_along(ctx, b, r[12], r[11], 0x400);
        countdown_start(ctx, b);
        const u32 turn = random(ctx, b);
        b(ctx, 5, 7);
        st16(r[14] + kTurnRate, (turn & 0xFFF) - 0x800);
        const u32 pitch_turn = random(ctx, b);
        b(ctx, 5, 7);
        st16(r[14] + kPitchRate, (pitch_turn & 0xFFF) - 0x800);
        set_phase(ctx, b, 2);
    }
    b(ctx, 12, 24);
    const u32 pitch = lds16(r[14] + kPitch) + lds16(r[14] + kPitchRate);
    st16(r[14] + kPitch, pitch);
    const u32 heading = lds16(r[14] + kHeading) + lds16(r[14] + kTurnRate);
    st16(r[14] + kHeading, heading);
    push_along(ctx, b, exts16(heading), exts16(pitch), lds16(r[14] + kSpeed));
    speed_limit(ctx, b, (lds16(r[14] + kSpeed) + 0x200) << 8);
    if (count_down(ctx, b)) {
        flying_burst(ctx, b);
    } else if (multiple_of_6(ctx, b, r[13])) {
        drop_burst(ctx, b);
    }
    fly_end(ctx, b, 11);
}

} // namespace p_mnk
