// The restore program's one routine: called from low work RAM, it returns
// into high work RAM with the stack moved up alike.
#pragma once
#include "runtime/core/frame.h"

namespace p_work_ram_restore {
void f_0021CD1C(SH2Context& ctx);
}
