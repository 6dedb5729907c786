// The SCSP sound chip: 32 slots, the effect DSP, three timers, interrupt
// control for both CPUs, DMA with sound RAM and the final stereo mix.
#pragma once
#include "runtime/core/types.h"

class State;

void scsp_reset();
// Register file offsets 0x000-0xFFF; size 1, 2 or 4.
u32 scsp_read(u32 offset, int size);
void scsp_write(u32 offset, u32 value, int size);
// One output frame at 44,100 Hz, CD audio mixed in.
void scsp_sample(i16 cd_left, i16 cd_right, i16 out[2]);
u32 scsp_cpu_level();     // the sound CPU's interrupt level 0-7
// The sound CPU took its interrupt: the level is held again while an enabled
// source at it is still pending.
void scsp_cpu_acknowledged();
u32 scsp_active_slots();  // bit k while slot k sounds
void scsp_state(State& s);     // save-state part "scsp"
void scspdsp_state(State& s);  // save-state part "scspdsp"

// The DSP's 16-bit float words for its delay lines.
u16 scsp_fl16(i32 value24);
i32 scsp_val24(u16 word);
