// The pad and button tests of the mode screens: one or both pads' newly
// pressed or pressed-or-repeated words, answered as a step of -1, 0 or +1 or
// as yes or no. Leaves: no calls, no stores.
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"

namespace p_mnk {

Routine r_06051B30{module, 0x06051B30, f_06051B30, 29};
Routine r_06051B6A{module, 0x06051B6A, f_06051B6A, 51};
Routine r_06051BD0{module, 0x06051BD0, f_06051BD0, 20};
Routine r_06051BF8{module, 0x06051BF8, f_06051BF8, 20};
Routine r_06051C20{module, 0x06051C20, f_06051C20, 32};
Routine r_06051C60{module, 0x06051C60, f_06051C60, 42};
Routine r_06051CB4{module, 0x06051CB4, f_06051CB4, 27};
Routine r_06051CEA{module, 0x06051CEA, f_06051CEA, 27};
Routine r_06051D20{module, 0x06051D20, f_06051D20, 16};

using namespace modes;

namespace {

// Any index but 0 is the second pad.
u32 pad_word_of(u32 index, u32 word) {
    return (index == 0 ? kPadState : flow::kHeld2) + word;
}

// One pad's word: the first mask's result, else the second's, else 0.
void one_pad(SH2Context& ctx, const Routine& self, u32 word, u32 first, u32 first_result, u32 second,
             u32 second_result) {
    const Timing tm = sound::routine_entry(ctx, self);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    const u32 w = ld16(pad_word_of(r[4], word));
    block(ctx, tm, 4);
    if (w & first) {
        r[0] = first_result;
        return rts(ctx);
    }
    block(ctx, tm, 4);
    r[0] = (w & second) ? second_result : 0;
    rts(ctx);
}

// Both pads' words: the first mask on either pad wins over the second.
void both_pads(SH2Context& ctx, const Routine& self, u32 word, u32 first, u32 first_result, u32 second,
               u32 second_result) {
    const Timing tm = sound::routine_entry(ctx, self);
    u32* r = ctx.r;
    const u32 masks[2] = {first, second};
    const u32 results[2] = {first_result, second_result};
    for (u32 k = 0; k < 2 && masks[k] != 0; k++) {
        for (u32 pad = 0; pad < 2; pad++) {
            block(ctx, tm, 5);
            if (ld16(pad_word_of(pad, word)) & masks[k]) {
                block(ctx, tm, 2);
                r[0] = results[k];
                return rts(ctx);
            }
        }
    }
    block(ctx, tm, 3);
    r[0] = 0;
    rts(ctx);
}

constexpr u32 kMinus = 0xFFFFFFFF;

} // namespace

void f_06051B30(SH2Context& ctx) {
    one_pad(ctx, r_06051B30, pad_word::kRepeat, button::kUp, kMinus, button::kDown, 1);
}
void f_06051B6A(SH2Context& ctx) {
    one_pad(ctx, r_06051B6A, pad_word::kRepeat, button::kRight, 1, button::kLeft, kMinus);
}
void f_06051BD0(SH2Context& ctx) {
    one_pad(ctx, r_06051BD0, pad_word::kPressed, button::kAOrC, 1, 0, 0);
}
void f_06051BF8(SH2Context& ctx) {
    one_pad(ctx, r_06051BF8, pad_word::kPressed, button::kStart, 1, 0, 0);
}
void f_06051C20(SH2Context& ctx) {
    both_pads(ctx, r_06051C20, pad_word::kPressed, button::kAOrC, 1, 0, 0);
}
void f_06051C60(SH2Context& ctx) {
    both_pads(ctx, r_06051C60, pad_word::kRepeat, button::kRight, 1, button::kLeft, kMinus);
}
void f_06051CB4(SH2Context& ctx) {
    both_pads(ctx, r_06051CB4, pad_word::kPressed, button::kRight, 1, button::kLeft, kMinus);
}
void f_06051CEA(SH2Context& ctx) {
    both_pads(ctx, r_06051CEA, pad_word::kPressed, button::kR, 1, button::kL, kMinus);
}
void f_06051D20(SH2Context& ctx) {
    const u32 mask = ctx.r[4] & 0xFFFF;
    both_pads(ctx, r_06051D20, pad_word::kPressed, mask, 1, 0, 0);
}

} // namespace p_mnk
