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

void f_0604C022(SH2Context& ctx); // scripted enemy handed to its kind handler
void f_0604C0D4(SH2Context& ctx); // kind fragments spawned while the effect plays
void f_0604C2E2(SH2Context& ctx); // a ring of kind children thrown outwards
void f_0604C5E0(SH2Context& ctx); // falling large enemy that can be shot
void f_0604CB74(SH2Context& ctx); // falling large enemy that lands
void f_0604D106(SH2Context& ctx); // turning shot emitter
void f_0604D384(SH2Context& ctx); // record r4 dressed as the effect of kind r5
void f_0604D512(SH2Context& ctx); // linked explosion of kind 6
void f_0604D6B0(SH2Context& ctx); // linked explosion of kind 7
void f_0604D882(SH2Context& ctx); // linked explosion of kind 8
void f_0604DA10(SH2Context& ctx); // destroyed-enemy explosion
void f_0604DB76(SH2Context& ctx); // expanding two-sprite burst
void f_0604DE1C(SH2Context& ctx); // one-shot sprite effect

} // namespace p_mnk
