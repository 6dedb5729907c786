// The SCU DSP behind the SCU page's offsets 0x80-0x8C: program control,
// program RAM, data RAM address and data RAM data.
#pragma once
#include "runtime/core/types.h"

class State;

u32 scu_dsp_read(u32 offset);
void scu_dsp_write(u32 offset, u32 value);
void scudsp_state(State& s);  // save-state part "scudsp"
