// The countdown mode's start: the flags and the seconds chosen by a
// cabinet setting, counted down by the services program from then on.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

Routine r_00003B1C{module, 0x00003B1C, f_00003B1C, 24};

namespace {
using namespace boot;
constexpr u32 kCountdownFlags = 0x21;
constexpr u32 kCountdownStatus = 0x06000654, kCountdownFrames = 0x06000822;
constexpr u32 kCountdownLengths = 0x671C;
} // namespace

void f_00003B1C(SH2Context& ctx) {
    entry(ctx, r_00003B1C);
    u32* r = ctx.r;
    st32(kFirmwareControlFlags, kCountdownFlags);
    r[2] = ld32(kFirmwareSettings) & 0xFFFF;
    r[3] = lds8(kCountdownLengths + (r[2] >> 10 & 3));
    r[0] = (r[2] & 4) << 7 | r[3] | 0x100;
    st16(kCountdownStatus, r[0]);
    st16(kCountdownFrames, 1);
    rts(ctx);
}

} // namespace p_firmware
