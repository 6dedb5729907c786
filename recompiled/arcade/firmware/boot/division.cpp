// The run-time library's 32-bit divisions, one quotient bit per divide
// step; a zero divisor gives 0 and leaves the error word set. The library is
// the compiler's own, the same code as the other programs' copies, so it runs
// on their shared steps.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"
#include "recompiled/shared/c_runtime/division_steps.h"

namespace p_firmware {

Routine r_00002A40{module, 0x00002A40, f_00002A40, 90};
Routine r_00002AF4{module, 0x00002AF4, f_00002AF4, 80};

namespace {
// The firmware has no routine of the library's 16-bit remainder.
constexpr c_runtime::DivisionCode kCode{0x00002A40, boot::kFirmwareErrno, 0};

// The firmware's divisions charge none of their words, in combat either:
// they run on the tier where only polls count, and they poll nowhere.
Timing untimed_entry(SH2Context& ctx, const Routine& self) {
    boot::entry(ctx, self);
    return {ModuleFamily::Firmware, Tier::branch};
}
} // namespace

void f_00002A40(SH2Context& ctx) {
    c_runtime::signed_divide(ctx, untimed_entry(ctx, r_00002A40), kCode);
}

void f_00002AF4(SH2Context& ctx) {
    c_runtime::unsigned_divide(ctx, untimed_entry(ctx, r_00002AF4), kCode);
}

} // namespace p_firmware
