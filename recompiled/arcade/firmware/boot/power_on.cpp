// The master's power-on initialisation: interrupt, SMPC, clock, SCU and I/O
// set-up, the EEPROM read and check, the slave's release, the input check,
// the backup RAM check, the sound start-up and the CD block wait, and the
// hand-over to the cabinet program, the mode dispatcher or the boot program
// loaded from the cartridge. It never returns.
#include "recompiled/arcade/firmware/boot/cd.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"
#include "runtime/board/board_boot.h"

namespace p_firmware {

Routine r_000031C4{module, 0x000031C4, f_000031C4, 210};

namespace {
using namespace boot;

// Addresses the road stores or hands on, and the cabinet program's entry.
namespace road {
constexpr u32 kTestMenuJump = 0x3564;
constexpr u32 kEmptyRoutine = 0x4574, kVector288Routine = 0x458A, kBootService = 0x4578;
constexpr u32 kRestartPoint = 0x32CE;
} // namespace road
namespace cabinet {
constexpr u32 kOnce = 0x0601258C;
} // namespace cabinet

struct Road {
    SH2Context& ctx;
    const Timing& tm;

    u32 at(u32 target, u32 ret) const { return fw_call_at(ctx, tm, target, ret); }
    u32 direct(SH2Fn fn, u32 ret) const { return fw_call(ctx, tm, fn, ret); }
    void leave(u32 target) const { jump_via(ctx, target); }
    u32 state() const { return ld32(kFirmwareControlFlags); }

    void run() {
        u32* r = ctx.r;
        r[15] = kMasterStack;
        r[1] = kVector280;
        r[4] = 0x370;
        direct(f_00003576, 0x31CE);
        ctx.t = r[5] == 0;
        direct(f_000044E8, 0x31D4);
        direct(f_00003130, 0x31D8);
        direct(f_00003080, 0x31DC);
        direct(f_00003058, 0x31E0);
        r[4] = 1;
        direct(f_000043B8, 0x31E6);
        direct(f_000035D8, 0x31EA);
        direct(f_00003162, 0x31EE);
        direct(f_000047AC, 0x31F4);
        direct(f_00003018, 0x31F8);
        if (direct(f_0000336E, 0x31FC) != 0) direct(f_000047EA, 0x3206);

        st32(kSlaveReleaseWord, kSlaveRelease);
        r[1] = kServiceSetMask;
        r[4] = 0xFFFF7FFF;
        direct(f_00003576, 0x3214);
        r[4] = 1;
        direct(f_00003020, 0x3218);
        r[4] = smpc::kResenab;
        direct(f_00004648, 0x321E);

        st8(kTailSelector, 4);
        st32(kFirmwareControlFlags, 0);
        r[1] = kFirmwareControlFlags;
        st16(kStateHalf, r[1]);
        r[2] = road::kTestMenuJump;
        if ((ld8(kBoardInput) & 4) == 0 || (ld8(kSmpcPdr2) & 2) == 0) return jump(ctx, f_00003564);

        direct(f_00004B6A, 0x324E);
        direct(f_000030B8, 0x3252);
        if ((ld16(kEepromWord13) & 0x300) != 0x100) {
            direct(f_00003EA2, 0x3262);
            at(cabinet::kOnce, 0x3268);
            st32(kEmptyVector268, road::kEmptyRoutine);
            st32(kEmptyVector26C, road::kEmptyRoutine);
            st32(kVector288, road::kVector288Routine);
            st32(kBootServiceVector, road::kBootService);
            if (ld32(kCdWaitFlag) == 0) fw_call(ctx, tm, f_000018F0, 0x3286);
        }

        if ((ld32(kBootFlags) & 0x10) != 0) {
            r[7] = 0xD10;
            r[0] = kBootDriverCopies;
            fw_call(ctx, tm, f_00000D10, 0x3296);
            fw_call(ctx, tm, f_00000D10, 0x329A);
            r[4] = ld32(kBootFlags);
            r[5] = 0;
            if (at(ld32(kBootDriverSetUpVector), 0x32A4) != 0) st32(kBootFlags, ld32(kBootFlags) & ~0x10u);
        }

        st32(kFirmwareControlFlags, state::kPowerOnRoad);
        st8(kByte656, 1);
        st32(kRestartVector, road::kRestartPoint);
        direct(f_000034C4, 0x32CA);
        direct(f_00003EA2, 0x32CE);
        tail();
    }

    // From the restart point on.
    void tail() { boot_decision(ctx, tm); }
};
} // namespace

void f_000031C4(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000031C4);
    Road{ctx, tm}.run();
}

} // namespace p_firmware
