// Routine tests start every general register a test does not set at a value
// of its own rather than zero, so that a routine that reads a register its
// caller never set, or a caller that leaves an argument register as it was,
// shows as a wrong result instead of passing on a lucky zero.
#pragma once
#include "runtime/core/sh2.h"

constexpr u32 made_up_register(int k) {
    return 0x7E57A000u + 0x111u * u32(k);
}

// r0-r14; the stack pointer is the fixture's to set.
inline void made_up_registers(SH2Context& ctx) {
    for (int k = 0; k < 15; k++)
        ctx.r[k] = made_up_register(k);
}

// A recorded call with its first n register arguments only: the registers
// past them are as the caller left them, which a test does not pin.
template <class Call> Call given(Call c, int n) {
    u32* r[4] = {&c.r4, &c.r5, &c.r6, &c.r7};
    for (int i = n; i < 4; i++)
        *r[i] = 0;
    return c;
}
