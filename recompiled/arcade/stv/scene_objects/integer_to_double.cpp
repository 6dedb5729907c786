// Conversions of a 32-bit integer in r0 to a double: the code both programs'
// libraries share. Here the entry block charges nothing in the block tier.
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/shared/c_runtime/integer_to_double.h"

namespace p_stv {

using scene_objects::runtime_entry;

Routine r_06053BF4{module, 0x06053BF4, f_06053BF4, 39};
Routine r_06053E5C{module, 0x06053E5C, f_06053E5C, 29};

void f_06053BF4(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06053BF4);
    c_runtime::signed_to_double(ctx, tm, {0x06053BF4, 0});
}

void f_06053E5C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06053E5C);
    c_runtime::unsigned_to_double(ctx, tm, {0x06053E5C, 0});
}

} // namespace p_stv
