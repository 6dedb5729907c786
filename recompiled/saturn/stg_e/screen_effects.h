// The end-of-game sequence's screen effects: the pieces of the routine that
// its entry inside the routine shares with it, and the block walk that the
// sequence's screen routines are written against.
#pragma once
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e::screen_effects {

// The routine's code walked block by block: each block charged at its start,
// its calls returning to the word after their slot.
class Walk {
  public:
    Walk(const OverlayCode& c, u32 at) : c_(c), at_(at) {}
    void at(u32 offset) { at_ = offset; }
    u32 here() const { return at_; }
    const OverlayCode& code() const { return c_; }
    // A taken branch back to the top of a loop.
    void loop_back() const { branch_poll(c_.ctx, c_.tm); }
    void block(u32 words, u32 units) {
        c_.run(at_, at_ + 2 * (words - 1), units);
        at_ += 2 * words;
    }
    // A call with its register arguments loaded in its block: the callee's
    // address, one load per argument, the JSR and its slot.
    template <typename... A> u32 call(SH2Fn fn, A... args) {
        const u32 jsr = enter_call(sizeof...(A), 0);
        return c_.call(fn, jsr, args...);
    }
    template <typename... A> u32 call_via(u32 target, A... args) {
        const u32 jsr = enter_call(sizeof...(A), 0);
        return c_.call_via(target, jsr, args...);
    }
    // The same with a fifth argument pushed in the block.
    template <typename... A> u32 call5(SH2Fn fn, u32 fifth, A... args) {
        const u32 jsr = enter_call(sizeof...(A), 2);
        push(c_.ctx, fifth);
        return c_.call(fn, jsr, args...);
    }

  private:
    u32 enter_call(u32 arguments, u32 push_words) {
        const u32 words = 3 + arguments + push_words;
        c_.run(at_, at_ + 2 * (words - 1), words + 1 + push_words);
        const u32 jsr = at_ + 2 * (words - 2);
        at_ += 2 * words;
        return jsr;
    }
    const OverlayCode& c_;
    u32 at_;
};

// Where one fixed-point computation's calls stand, as offsets from the
// routine's entry: the last chunk of the multiply's block (the JSR and the
// slot that pushes the product's address) and the JSR of each call.
struct Step {
    u32 tail, tail_units, multiply_jsr, convert_jsr;
};

// 65536.0 x the double (high, low) through the compiler's double routines,
// truncated; r15 ends where it began.
u32 scaled(const OverlayCode& c, const Step& s, u32 high, u32 low);

// The plain NBG0 drift block, at offset at from c's entry, up to the screen
// effects' return to their caller.
void plain_drift(const OverlayCode& c, u32 at);

// The screen effects' return: drops the local and restores PR and r8-r14.
// first is the offset of its last block's first chunk.
void effects_return(const OverlayCode& c, u32 first);

} // namespace p_stg_e::screen_effects
