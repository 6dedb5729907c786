// The boot block's routines. They run without a timed path: no instruction
// is reported and the poll budget takes a tick only at a subroutine call.
#pragma once
#include "recompiled/arcade/cartridge_boot/cartridge_boot_memory.h"
#include "recompiled/arcade/cartridge_boot/module.h"
#include "runtime/core/frame.h"

namespace p_cartridge_boot {

void f_06004100(SH2Context& ctx); // entry: on to the block chain
void f_06004668(SH2Context& ctx); // record r4, no caller
void f_06004CD0(SH2Context& ctx); // record r4, no caller (0x668 higher)
void f_06004D46(SH2Context& ctx); // record r4 when its second record's +28 is 0, no caller
void f_06004D9A(SH2Context& ctx); // no caller; ends with a table jump
void f_06004DEC(SH2Context& ctx); // saves r8-r13 and PR, then the block chain
void f_06004E00(SH2Context& ctx); // the chain of 32-byte blocks
void f_06004F00(SH2Context& ctx); // load table to the firmware's load-and-start service

// BSRF: PR is the return address, the slot has run; a tick, then the call to
// the return address plus the register, which must come back there.
inline void bsrf(SH2Context& ctx, u32 ret, u32 rn) {
    ctx.pr = ret;
    tick(ctx);
    call_via(ctx, ret + rn, ret);
}

} // namespace p_cartridge_boot
