// One-shot effect objects: a start frame that sets the look, the shrink steps
// and a sound whose parameter byte follows the object's bearing from the
// camera, then one frame of script, shrink, drift and draw per call until the
// script step turns negative and the slot is freed undrawn. A handler that is
// handed a slot in place starts at phase 1 and so keeps the scales and the
// velocity that the slot held. The bearing's quarter turns mask to the
// parameter byte 0, as the game has it.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_mnk {

// Seven handlers share one engine: each passes its own EffectKind to run_effect, which branches on
// the slot's phase byte. Phase 0 prepares velocity and scales and goes on into start, phase 1
// enters start directly, and phase 2 goes to run_frame. start writes phase 2 itself, so drawing
// begins on the following call. The kinds are constants; what has to last between calls lives in
// the slot that r4 points to at entry.
Routine r_06032B70{module, 0x06032B70, f_06032B70, 112};
Routine r_06032C68{module, 0x06032C68, f_06032C68, 208};
Routine r_06032E28{module, 0x06032E28, f_06032E28, 170};
Routine r_06032F98{module, 0x06032F98, f_06032F98, 168};
Routine r_06033100{module, 0x06033100, f_06033100, 88};
Routine r_060331C2{module, 0x060331C2, f_060331C2, 112};
Routine r_0603399C{module, 0x0603399C, f_0603399C, 120};

namespace {
using namespace helper_slot;

enum class Zeroed : u8 { none, xy, xyz };
enum class Drift : u8 { none, xy, xyz };
enum class Sound : u8 { by_scale, small, closing };
enum class Run : u8 { still, shrink, shrink_both, shrink_both_linked, decay };

// A kind that zeroes velocity or picks its sound by scale writes r13, so its lowest_saved must be
// 13 or less for the caller to get r13 back. The two kinds that stop at r14 do neither.
struct EffectKind {
    const Routine& self;
    int lowest_saved; // r14 down to this register, then PR
    Zeroed zeroed;    // phase 0 only
    bool copies_scale, copies_second_scale;
    bool closing_look; // else the start look
    Sound sound;
    Run run;
    Drift drift;
    SH2Fn move, draw;
    u32 group_count = kEffectSlotsDownward; // of the closing look's group
    bool scrolls = false;                   // a 64th of the scroll step after the move
};

// Undoes run_effect's pushes in reverse order. The caller's r14 comes back here, so arguments
// derived from the slot pointer must be loaded before this runs.
void restore(SH2Context& ctx, const EffectKind& k) {
    ctx.pr = pop(ctx);
    pop_saved(ctx, k.lowest_saved);
}

u32 toward_zero(SH2Context& ctx, BlockRun& b, u32 word, u32 step_word) {
    u32* r = ctx.r;
    b(ctx, 6, 11);
    r[4] = lds16(r[14] + word);
    r[5] = 0;
    r[6] = lds16(r[14] + step_word);
    polled_call(ctx, b.tm, f_06031D96, b.at);
    b(ctx, 1, 3);
    st16(r[14] + word, r[0]);
    return r[0];
}

// The sum is written back to the velocity before run_frame calls the move. The halving is an
// arithmetic shift and rounds down: a scroll step of -3 adds -2.
void drift(SH2Context& ctx, BlockRun& b, u32 axes) {
    u32* r = ctx.r;
    b(ctx, 3 + 4 * axes, 3 + 9 * axes);
    for (u32 k = 0; k < axes; k++) {
        r[2] = sar(ld32(kScrollStep + 4 * k), 1);
        r[3] = ld32(r[14] + kVelocityX + 4 * k) + r[2];
        st32(r[14] + kVelocityX + 4 * k, r[3]);
    }
}

// The scales must be final before this point, because the shrink steps and the sound choice are
// read from them.
void start(SH2Context& ctx, BlockRun& b, const EffectKind& k) {
    u32* r = ctx.r;
    b(ctx, 12, 22);
    st8(r[14] + enemy_slot::kPlayerBits, 0);
    st8(r[14] + enemy_slot::kHitClass, 0);
    st16(r[14] + enemy_slot::kDrawFlags, 0x80);
    st32(r[14] + enemy_slot::kPatternTable, k.closing_look ? kLargeExplosionPatterns : kCommonPatternTable);
    st16(r[14] + 16 + helper_record::kPattern, 1);
    st16(r[14] + kColour, k.closing_look ? 0x680 : 0x6B0);
    st8(r[14] + slot::kPhase, 2);
    if (k.run != Run::decay && k.run != Run::still) {
        b(ctx, 4, 7);
        // One 64th of the starting scale: 0x600 gives a step of 24, and a scale from 0 to 63 gives
        // a step of 0.
        st16(r[14] + b2_slot::kScaleStep, sar(lds16(r[14] + kScale), 6));
        if (k.run != Run::shrink) {
            b(ctx, 4, 7);
            st16(r[14] + b2_slot::kSecondScaleStep, sar(lds16(r[14] + kPerspectiveScale), 6));
        }
    }
    b(ctx, 3, 4);
    r[4] = r[14] + 16;
    r[5] = k.closing_look ? kLargeExplosionScript : kExplosionScript;
    polled_call(ctx, b.tm, f_0601617C, b.at);
    // Decay takes the place of the scale steps: f_06016E34 gets the slot and 60, then f_06031F9E
    // gets the closing group list with the kind's own group_count.
    if (k.run == Run::decay) {
        b(ctx, 2, 3);
        r[4] = r[14];
        r[5] = 60;
        polled_call(ctx, b.tm, f_06016E34, b.at);
        b(ctx, 5, 7);
        r[4] = r[14] + 16;
        r[5] = kClosingGroupList;
        r[6] = kEffectFirstSlot;
        r[7] = k.group_count;
        polled_call(ctx, b.tm, f_06031F9E, b.at);
    }
    u32 request = 34;
    if (k.sound == Sound::closing) {
        request = 32;
    } else if (k.sound == Sound::by_scale) {
        b(ctx, 4, 7);
        // The scale is compared as a signed number: 0x400 and above takes request 36, a smaller
        // one 34.
        r[13] = i32(lds16(r[14] + kScale)) >= 0x400 ? 36 : 34;
        request = r[13];
    }
    const u32 parameter = bearing_parameter(ctx, b, r[14]);
    r[4] = request;
    r[5] = parameter;
    // Except for the linked kind the sound call is the last act, so it is a jump made after the
    // registers are restored and returns straight to the handler's caller.
    if (k.run != Run::shrink_both_linked) {
        b(ctx, 4, 7);
        restore(ctx, k);
        return jump(ctx, f_060505D4);
    }
    // The linked kind still has to pass its slot to f_06015654, so here the sound call must come
    // back first.
    polled_call(ctx, b.tm, f_060505D4, b.at);
    b(ctx, 5, 9);
    r[4] = r[14];
    r[5] = 4;
    restore(ctx, k);
    jump(ctx, f_06015654);
}

// The script step comes first because its result decides whether the slot lives on. Scale,
// velocity and position change after it and the draw comes last, so the picture shows this frame's
// values.
void run_frame(SH2Context& ctx, BlockRun& b, const EffectKind& k) {
    u32* r = ctx.r;
    b(ctx, 2, 3);
    r[4] = r[14] + 16;
    polled_call(ctx, b.tm, f_0601612A, b.at);
    b(ctx, 2, 4);
    if (i32(r[0]) < 0) {
        b(ctx, 8, 14);
        st8(r[14] + slot::kKind, 0);
        restore(ctx, k);
        return rts(ctx);
    }
    switch (k.run) {
    case Run::still:
        break;
    case Run::shrink:
        toward_zero(ctx, b, kScale, b2_slot::kScaleStep);
        break;
    case Run::shrink_both:
    case Run::shrink_both_linked:
        toward_zero(ctx, b, kScale, b2_slot::kScaleStep);
        toward_zero(ctx, b, kPerspectiveScale, b2_slot::kSecondScaleStep);
        break;
    case Run::decay:
        b(ctx, 2, 3);
        r[4] = r[14] + 16;
        polled_call(ctx, b.tm, f_0601706A, b.at);
        b(ctx, 2, 3);
        r[4] = r[14];
        polled_call(ctx, b.tm, f_0601715C, b.at);
        break;
    }
    // Runs after both scales have been stepped, so the slot already holds this frame's sizes.
    if (k.run == Run::shrink_both_linked) {
        b(ctx, 2, 3);
        r[4] = r[14];
        polled_call(ctx, b.tm, f_060156D8, b.at);
    }
    if (k.drift != Drift::none) drift(ctx, b, k.drift == Drift::xyz ? 3 : 2);
    if (k.move) {
        b(ctx, 2, 3);
        r[4] = r[14];
        polled_call(ctx, b.tm, k.move, b.at);
    }
    if (k.scrolls) {
        b(ctx, 2, 3);
        r[4] = r[14] + 16;
        polled_call(ctx, b.tm, f_0602AB44, b.at);
    }
    b(ctx, 6, 12);
    r[4] = r[14] + 16;
    restore(ctx, k);
    jump(ctx, k.draw);
}

// The slot pointer moves from r4 to r14 and stays there for the helpers. A phase above 2 restores
// the registers and returns with the slot unchanged.
void run_effect(SH2Context& ctx, const EffectKind& k) {
    const Timing tm = helper_entry(ctx, k.self);
    u32* r = ctx.r;
    BlockRun b{tm, k.self.address};
    b(ctx, 4 + 14 - k.lowest_saved, 4 + 3 * (14 - k.lowest_saved));
    push_saved(ctx, k.lowest_saved);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[0] = ld8(r[14] + slot::kPhase);
    b(ctx, 4, 7);
    if (r[0] == 0) {
        if (k.zeroed != Zeroed::none) {
            b(ctx, 4, 8);
            r[13] = 0;
            if (k.zeroed == Zeroed::xyz) st32(r[14] + kVelocityZ, r[13]);
            st32(r[14] + kVelocityY, r[13]);
            st32(r[14] + kVelocityX, r[13]);
        }
        if (k.copies_scale) {
            b(ctx, 2, 5);
            // Has to precede start, which derives the shrink step from kScale and not from
            // kStartScale.
            st16(r[14] + kScale, ld16(r[14] + b2_slot::kStartScale));
        }
        if (k.copies_second_scale) {
            b(ctx, 2, 5);
            st16(r[14] + kPerspectiveScale, ld16(r[14] + b2_slot::kStartSecondScale));
        }
        return start(ctx, b, k);
    }
    if (r[0] == 1) return start(ctx, b, k);
    b(ctx, 2, 4);
    if (r[0] == 2) return run_frame(ctx, b, k);
    b(ctx, 6, 12);
    restore(ctx, k);
    rts(ctx);
}

const EffectKind kStationary{r_06032B70,      12,          Zeroed::none, true,    false,     false,
                             Sound::by_scale, Run::shrink, Drift::none,  nullptr, f_0600F03E};
// The scripted enemy hands its slot to this handler with scales 0x600 and 0x200, which give steps
// of 24 and 8 and sound request 36.
const EffectKind kTwoScales{r_06032C68, 12,         Zeroed::xyz,     true,
                            true,       false,      Sound::by_scale, Run::shrink_both,
                            Drift::xyz, f_06016330, f_0600F068};
const EffectKind kLinked{r_06032E28,  12,      Zeroed::none,    true,
                         true,        false,   Sound::by_scale, Run::shrink_both_linked,
                         Drift::none, nullptr, f_0600F068};
const EffectKind kDrifting{r_06032F98,      12,          Zeroed::xyz, true,       false,     false,
                           Sound::by_scale, Run::shrink, Drift::xyz,  f_06016330, f_0600F03E};
// Velocity is cleared and drifts on x and y alone, so the slot's z velocity is left as found at
// the start.
const EffectKind kPerspective{r_06033100,   13,         Zeroed::xy, false,      false,     false,
                              Sound::small, Run::still, Drift::xy,  f_060163C2, f_0600E6E6};
const EffectKind kSlowing{r_060331C2,     14,         Zeroed::none, false,      false,     true,
                          Sound::closing, Run::decay, Drift::none,  f_06016330, f_0600DF42};
// Differs from kSlowing in its group count and in the extra f_0602AB44 call between move and draw.
const EffectKind kScrolling{r_0603399C, 14,          Zeroed::none, false,      false,  true, Sound::closing,
                            Run::decay, Drift::none, f_06016330,   f_0600DF42, 0x8040, true};
} // namespace

void f_06032B70(SH2Context& ctx) {
    run_effect(ctx, kStationary);
}
void f_06032C68(SH2Context& ctx) {
    run_effect(ctx, kTwoScales);
}
void f_06032E28(SH2Context& ctx) {
    run_effect(ctx, kLinked);
}
void f_06032F98(SH2Context& ctx) {
    run_effect(ctx, kDrifting);
}
void f_06033100(SH2Context& ctx) {
    run_effect(ctx, kPerspective);
}
void f_060331C2(SH2Context& ctx) {
    run_effect(ctx, kSlowing);
}
void f_0603399C(SH2Context& ctx) {
    run_effect(ctx, kScrolling);
}

} // namespace p_mnk
