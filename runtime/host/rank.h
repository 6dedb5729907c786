// The rank display: the game's hidden difficulty value painted into each
// presented field in the game's own VDP2 font and palette, as "RANK n", a
// graph of the last minute, or both. The pixels it covers are kept so that a
// repaint with the display switched off gives the frame back as composed.
#pragma once
#include "runtime/core/types.h"
#include "runtime/video/frame.h"

struct SH2Module;

struct RankHistory {
    const SH2Module* stage = nullptr; // stage program seen last
    u32 clock = 0;                    // the game's play counter seen last
    u8 rank = 0;                      // rank seen last
    bool active = false;              // the play counter was running
    u8 samples[60] = {};              // one value per second of play, a ring
    u32 next = 0;                     // ring position written next
    u32 count = 0;                    // samples held, up to 60
    u64 carry_ns = 0;                 // play time not yet a sample

    void reset() { *this = RankHistory{}; }
    void observe(const SH2Module* stage, u32 clock, u8 rank, u64 field_ns);
    // Sample j back from the newest (j < count).
    u8 sample(u32 j) const { return samples[(next + 60 - 1 - j % 60) % 60]; }

  private:
    void append(u8 value);
};

extern RankHistory rank_history;

// Once per presented field, before presentation ([display] rank_hud decides).
void ostrel_rank_field(Frame& frame);
// Samples the game's rank; nothing while the display is off.
void observe_rank();
// Paints the display into frame, first giving back the pixels of a display
// already painted into it; so the menu can repaint after a mode change.
void paint_rank(Frame& frame);
// The frame last given to ostrel_rank_field, or null.
Frame* rank_frame();
// After a save state is loaded: the history and the painted flag are forgotten.
void rank_reset();
