// The conversion of a double to a 32-bit integer: the library code both
// programs share.
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/shared/c_runtime/double_to_integer.h"

namespace p_stv {

using scene_objects::runtime_entry;

Routine r_06053B68{module, 0x06053B68, f_06053B68, 62};

void f_06053B68(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06053B68);
    c_runtime::double_to_integer(ctx, tm, 0x06053B68);
}

} // namespace p_stv
