// The firmware's halt loops, its bare exception return and the two entries
// of its routine table that hold no code. A halt loop ends only by an
// exception from the device poll, such as the restart after a system reset.
#include "recompiled/arcade/firmware/boot/boot.h"

namespace p_firmware {

Routine r_00000234{module, 0x00000234, f_00000234, 2};
Routine r_00000238{module, 0x00000238, f_00000238, 2};
Routine r_0000052A{module, 0x0000052A, f_0000052A, 2};
Routine r_00000600{module, 0x00000600, f_00000600, 0};
Routine r_00000900{module, 0x00000900, f_00000900, 0};
Routine r_0000356A{module, 0x0000356A, f_0000356A, 2};
Routine r_000035B4{module, 0x000035B4, f_000035B4, 0};

namespace {
// BRA to itself with a NOP in its slot, for ever.
[[noreturn]] void halt(SH2Context& ctx, const Routine& self) {
    const Timing tm = boot::entry(ctx, self);
    for (;;) {
        issue(ctx, tm, self.address);
        branch_poll(ctx, tm);
    }
}
} // namespace

void f_00000234(SH2Context& ctx) {
    halt(ctx, r_00000234);
}
void f_0000052A(SH2Context& ctx) {
    halt(ctx, r_0000052A);
}
void f_0000356A(SH2Context& ctx) {
    halt(ctx, r_0000356A);
}

void f_00000238(SH2Context& ctx) {
    const Timing tm = boot::entry(ctx, r_00000238);
    issue(ctx, tm, r_00000238.address);
    rte(ctx);
}

// No code: the return-pc field stays as it was.
void f_00000600(SH2Context& ctx) {
    enter(ctx, r_00000600);
}
void f_00000900(SH2Context& ctx) {
    enter(ctx, r_00000900);
}
void f_000035B4(SH2Context& ctx) {
    enter(ctx, r_000035B4);
}

} // namespace p_firmware
