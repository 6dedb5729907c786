// Frame presentation and pacing: each composed field goes to the window, then
// the emulation waits until real time has caught up with emulated time.
#pragma once
#include "runtime/core/types.h"

struct Frame;
struct SDL_Texture;

// Whether the coming field is presented; only host_pace writes it.
extern bool present_this_field;
// The frame being shown and the streaming texture made for its size.
extern const Frame* current_frame;
extern SDL_Texture* game_texture;
extern i32 frame_w;
extern i32 frame_h;
// game_texture holds the pixels of current_frame.
extern bool game_texture_filled;

// Presents one composed field. Nothing without a window.
void host_present(const Frame& frame);
// Waits until the host reaches the deadline of emulated time t (ns). Nothing without a window.
void host_pace(u64 t);
// Shifts the pacing by ns that were spent waiting elsewhere.
void host_pace_hold(u64 ns);
// Handles events and samples the pads now. Nothing without a window.
void ostrel_latch_inputs();

// The run start: anchors the pacing at now; pacing_on false follows the host clock.
void host_pace_start(bool pacing_on);

// The host's steady clock (ns) and the sleep that pacing uses. A test may put
// its own in place; null members bring back the real ones.
struct HostClock {
    i64 (*now)() = nullptr;
    void (*sleep)(u64 ns) = nullptr;
};
void host_set_clock(const HostClock& clock);
i64 host_steady_ns();

namespace player_state {
// After a save state is loaded: back on schedule and per-run host state forgotten.
void host_restored();
// What a program adds to that, first (the arcade program's language check).
void host_set_restored_hook(void (*hook)());
} // namespace player_state
