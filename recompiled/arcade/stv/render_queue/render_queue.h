// The drawable records' draw routines, chosen through the game's routine table.
#pragma once
#include "recompiled/arcade/stv/module.h"
#include "runtime/core/frame.h"

namespace p_stv {

void f_0600D01A(SH2Context& ctx); // the draw routine of a record that draws nothing

} // namespace p_stv
