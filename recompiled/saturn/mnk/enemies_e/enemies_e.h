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

// The enemy kit: visibility tests, object count and colour-offset switch-off.
void f_0604EBBA(SH2Context& ctx); // record r4 in front of the camera and on screen by its size
void f_0604EBFC(SH2Context& ctx); // record r4 on screen, widened by its projected size
void f_0604EC70(SH2Context& ctx); // record r4 on screen, widened by margin r5
void f_0604ECB6(SH2Context& ctx); // slot r4 web-locked, or inside the cut-off and the view volume
void f_0604ECF0(SH2Context& ctx); // record r4 inside the cut-off and the view volume
void f_0604ED24(SH2Context& ctx); // slot r4 web-locked, or inside the view volume
void f_0604ED9E(SH2Context& ctx); // record r4 inside the view volume, widened by margin r5
void f_0604EE18(SH2Context& ctx); // slots of kind r4 among r6 slots from slot r5
void f_0604E044(SH2Context& ctx); // palette item r4 into colour RAM for screen r5 from colour r6
void f_0604E080(SH2Context& ctx); // r5 bytes of VDP2 item r4 into VRAM, waited for
void f_0604E0F4(SH2Context& ctx); // colour offset off for the screens of mask r4
void f_0604E188(SH2Context& ctx); // record r4's velocity += scroll step >> r5
void f_0604E1BC(SH2Context& ctx); // record r4's velocity += scroll step / r5
void f_0604E228(SH2Context& ctx); // record r4's distance to the nearer present player, 0 none
void f_0604E28C(SH2Context& ctx); // length of point r4 - point r5
void f_0604E324(SH2Context& ctx); // length of the vector (r4, r5)
void f_0604DEF0(SH2Context& ctx); // slot r4 set up with sprite set r5 in character r6
void f_0604DFE0(SH2Context& ctx); // slot r4's current pattern copied to its character
void f_0604E3BE(SH2Context& ctx); // next child of the cyclic list entry r5 about record r4, index word r7
void f_0604E460(SH2Context& ctx); // list r5 of parts linked to slot r4
void f_0604E54E(SH2Context& ctx); // list r5 of children at offsets from slot r4
void f_0604E5F8(SH2Context& ctx); // the same with link vector r6
void f_0604E696(SH2Context& ctx); // swarm and wave work areas armed for variant r4
void f_0604E7D4(SH2Context& ctx); // point r4 placed on a line through the camera, block at r15
void f_0604E858(SH2Context& ctx); // point r4 placed about the camera, spread by depth
void f_0604E930(SH2Context& ctx); // point r4 placed about the camera
void f_0604E998(SH2Context& ctx); // point r4 placed about the camera, scaled by its depth
void f_0604EA7C(SH2Context& ctx); // point r4 placed with its terms widened below z = 0
void f_0604EB0A(SH2Context& ctx); // point r4 placed at doubled terms
void f_0604EE50(SH2Context& ctx); // record r4 appended to the display list
void f_0604EE74(SH2Context& ctx); // record r4 appended when more than 16.0 in front
void f_0604EEA6(SH2Context& ctx); // record r4 projected
void f_0604EF48(SH2Context& ctx); // record r4 projected, its level from depth + r5
void f_0604F0A8(SH2Context& ctx); // shot emitter riding on a linked entry (object handler)
void f_0604EFCC(SH2Context& ctx); // record r4 projected, tested into word r5, appended

} // namespace p_mnk
