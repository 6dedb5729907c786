// Kept frames for going back: a dump of each recent VBlank while online
// synchronisation asks for them, and the safe point between the game's tasks
// where dumps are taken and go-backs happen.
#pragma once
#include <optional>
#include <utility>

#include "runtime/core/types.h"

struct SH2Context;

inline constexpr size_t kKeptFrames = 32;

void state_keep_frames(bool on);
// The VBlank and sound-sample count of the newest kept frame strictly before vblank.
std::optional<std::pair<u64, u64>> state_kept_before(u64 vblank);
// Drops the frames that no go-back to vblank or later can need; one always stays.
void state_forget_before(u64 vblank);
// Goes back to the frame of vblank at the next safe point (the earliest asked wins).
void state_go_back(u64 vblank);
// The safe point: the task router calls it at every switch between the game's tasks.
void state_point(SH2Context& ctx);
