// The software double multiply: the library code both programs share.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/shared/c_runtime/double_multiply.h"

namespace p_mnk {

Routine r_0605729C{module, 0x0605729C, f_0605729C, 253};

void f_0605729C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_0605729C);
    c_runtime::double_multiply(ctx, tm, 0x0605729C);
}

} // namespace p_mnk
