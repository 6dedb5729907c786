// The software double multiply: the library code both programs share.
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/shared/c_runtime/double_multiply.h"

namespace p_stv {

using scene_objects::runtime_entry;

Routine r_06053CEC{module, 0x06053CEC, f_06053CEC, 171};

void f_06053CEC(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06053CEC);
    c_runtime::double_multiply(ctx, tm, 0x06053CEC);
}

} // namespace p_stv
