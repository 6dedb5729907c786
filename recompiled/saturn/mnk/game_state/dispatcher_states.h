// The state blocks of the game-state dispatcher. Each runs one pass of its
// state with the dispatcher's registers and frame and then goes to the frame
// tail; the frame and the registers are laid out as a captured player state
// holds them.
#pragma once
#include "recompiled/saturn/mnk/game_state/game_flow.h"

namespace p_mnk::dispatcher {

// The 36-byte frame below the saved registers.
namespace frame {
constexpr u32 kShip1 = 0;       // long: address of player 1's ship byte
constexpr u32 kPictureStep = 4; // word: game-over picture step
constexpr u32 kShip2 = 8;
constexpr u32 kFastMask = 12;
constexpr u32 kLoopOption = 16;
constexpr u32 kSingleStage = 20;
constexpr u32 kFullWhite = 24; // word
constexpr u32 kSelector = 28;  // byte: 0 start the input sources, 1 step them
constexpr u32 kPoint = 32;     // two words
constexpr u32 kSize = 36;
} // namespace frame

// Loop-carried registers.
constexpr int kFade = 8;
constexpr u32 kMinus255 = 0xFFFFFF01;

void game_start(SH2Context& ctx, const Timing& tm);  // state 0, then state 1
void stage_start(SH2Context& ctx, const Timing& tm); // state 1
void stage_play(SH2Context& ctx, const Timing& tm);  // state 2
void play_end(SH2Context& ctx, const Timing& tm);    // state 3
void all_cleared(SH2Context& ctx, const Timing& tm); // state 4
void hand_off(SH2Context& ctx, const Timing& tm);    // state 5
void fade_out(SH2Context& ctx, const Timing& tm);    // state 6
void fade_in(SH2Context& ctx, const Timing& tm);     // state 7
void picture(SH2Context& ctx, const Timing& tm);     // state 8
void wait(SH2Context& ctx, const Timing& tm);        // state 9

inline u32 frame_at(const SH2Context& ctx, u32 offset) {
    return ctx.r[15] + offset;
}
inline void set_sub_mode(SH2Context& ctx, u32 state) {
    st8(ctx.r[12], state);
}

} // namespace p_mnk::dispatcher
