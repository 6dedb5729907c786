// The boot block's way back to the firmware: from its entry through a chain
// of 32-byte blocks (a branch to the next block, then data never executed)
// to a jump through the firmware's load-and-start slot with the address of
// the block's load table in r0.
#include "recompiled/arcade/cartridge_boot/cartridge_boot.h"

namespace p_cartridge_boot {

Routine r_06004100{module, 0x06004100, f_06004100, 3};
Routine r_06004DEC{module, 0x06004DEC, f_06004DEC, 26};
Routine r_06004E00{module, 0x06004E00, f_06004E00, 16};
Routine r_06004F00{module, 0x06004F00, f_06004F00, 5};

namespace {
// The eight blocks' branches are forward, with no-ops in their slots: they
// change nothing and count no tick. The last one reaches 0x06004F00.
void block_chain(SH2Context& ctx) {
    jump(ctx, f_06004F00);
}
} // namespace

void f_06004100(SH2Context& ctx) {
    enter(ctx, r_06004100);
    // Its three instructions touch only r0 and r1, which the end overwrites.
    jump(ctx, f_06004E00);
}

void f_06004DEC(SH2Context& ctx) {
    enter(ctx, r_06004DEC);
    u32* r = ctx.r;
    for (int i = 13; i >= 8; i--)
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[8] = 0x20202020;
    r[0] = 0x06004E00;
    // Falls into the chain at 0x06004E00 without entering it.
    block_chain(ctx);
}

void f_06004E00(SH2Context& ctx) {
    enter(ctx, r_06004E00);
    block_chain(ctx);
}

void f_06004F00(SH2Context& ctx) {
    enter(ctx, r_06004F00);
    u32* r = ctx.r;
    r[0] = kLoadTable;
    r[1] = kLoadAndStartSlot;
    r[1] = ld32(r[1]);
    jump_via(ctx, r[1]);
}

} // namespace p_cartridge_boot
