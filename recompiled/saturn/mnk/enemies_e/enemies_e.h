// The remains of destroyed large enemies: the scripted set-up that turns a
// destroyed enemy's slot into a remains object, and the five handlers that
// keep such remains falling, drifting and turning, drag and draw their parts,
// release explosions, puffs, bursts and explosion chains, shed their parts
// and finally hand the slot over or free it.
#pragma once
#include "recompiled/saturn/mnk/enemies_e/enemies_e_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

void f_0604940C(SH2Context& ctx); // slot r4 set up from record r5, behaviour index r6
void f_060494C4(SH2Context& ctx); // remains falling in depth with trail puffs
void f_06049D24(SH2Context& ctx); // remains releasing scattered bursts
void f_0604A4D0(SH2Context& ctx); // wobbling remains shedding their parts one by one
void f_0604B104(SH2Context& ctx); // remains bursting into explosion chains
void f_0604B5D4(SH2Context& ctx); // wobbling remains handed on to the bursting handler

} // namespace p_mnk
