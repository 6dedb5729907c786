// The stage events: the launcher that picks a scripted moment's event script,
// the event-script object that walks it, spawning and steering captions,
// tile blocks and sprites, and the cell animation step of its characters.
#pragma once
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/stage_events/stage_events_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

void f_060372B4(SH2Context& ctx); // event launcher (object handler)
void f_060376AA(SH2Context& ctx); // event-script object (object handler)
void f_0603824C(SH2Context& ctx); // extended command r5 of the object r4; r0 0 ends the frame
void f_06038B04(SH2Context& ctx); // cell animation step of the object r4
void f_06038BB6(SH2Context& ctx); // sprite child (object handler)
void f_06038ECE(SH2Context& ctx); // message object (object handler)

} // namespace p_mnk
