// The SMPC: its byte registers at 0x20100000-0x2010007F, the commands, the
// INTBACK status and peripheral report, and where each pad's word comes from
// (a replay, the online game, the input script with the host pads, practise).
#pragma once
#include <string>
#include "runtime/core/types.h"

class State;

// Run settings come from g_cfg: multitap, clock, input, resume, sync,
// record_input and accurate_drive.

// The neighbours the pads and commands reach; a null entry is a neighbour the
// run does not have (no sound CPU, no host pads, no online game, no practise).
struct SmpcLinks {
    void (*sound_power)(bool on) = nullptr;
    // The host: reads its input once per VBlank, then gives active-high pad words.
    void (*latch_inputs)() = nullptr;
    u16 (*host_pad)(int pad) = nullptr;
    bool (*host_pad_connected)(int pad) = nullptr;
    bool (*low_lag_combat)() = nullptr;
    bool (*online_playing)() = nullptr;
    u16 (*online_pad)(int pad) = nullptr;
    bool (*online_plugged)(int pad) = nullptr;
    int (*practise_phase)() = nullptr;
    u16 (*practise_buttons)() = nullptr;
};
void smpc_set_links(const SmpcLinks& links);
const SmpcLinks& smpc_links();

u8 smpc_read(u32 offset);
void smpc_write(u32 offset, u32 value);
void smpc_tick();
void smpc_set_area(char area);
bool smpc_set_clock_fraction(const char* text);
// This VBlank's local active-high pad words for online play.
void smpc_local_pads(u16* values, int count);
u16 ostrel_combat_pad(u32 pad, u16 latched);
void smpc_state(State& s);  // save-state part "smpc"

// For the script code: the host pads are live, and a pad's last host word.
bool smpc_host_live();
u16 smpc_host_word(int pad);
