// A call's register arguments. The values given go to r4 onwards; the
// registers past them keep what the caller left there, as the game's code
// leaves them, since a callee may read one that its caller never set.
#pragma once
#include "runtime/core/sh2.h"

template <typename... Args> void set_arguments(SH2Context& ctx, Args... args) {
    static_assert(sizeof...(Args) <= 4, "four register arguments at most");
    [[maybe_unused]] int n = 4;
    ((ctx.r[n++] = u32(args)), ...);
}
