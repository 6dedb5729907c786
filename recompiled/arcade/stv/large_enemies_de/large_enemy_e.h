// Large enemy E with its manoeuvres and depth change, and the text-plane
// number printer that sits beside them in the program.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de_memory.h"
#include "recompiled/arcade/stv/module.h"
#include "runtime/core/frame.h"

namespace p_stv {

void f_06038524(SH2Context& ctx); // number on the stack at column r4, row r5: mask r6, format r7
void f_060387E8(SH2Context& ctx); // large enemy E (object handler)
void f_06038CC0(SH2Context& ctx); // large enemy E manoeuvres, depth change and pose for slot r4

} // namespace p_stv
