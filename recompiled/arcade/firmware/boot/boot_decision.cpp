// What runs next once the board is set up or re-entered: the cabinet
// program and its pages, a restart command, or the game of the selected
// slot; the menu re-entry that restarts the sound and rescans the slots
// first; the restart with a command, the cabinet menu's entry and the
// jumps out to the cabinet's menu driver.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

Routine r_000032CE{module, 0x000032CE, f_000032CE, 80};
Routine r_00003470{module, 0x00003470, f_00003470, 40};
Routine r_0000413A{module, 0x0000413A, f_0000413A, 21};
Routine r_00004114{module, 0x00004114, f_00004114, 19};
Routine r_00003564{module, 0x00003564, f_00003564, 3};

namespace {
using namespace boot;

namespace cabinet {
constexpr u32 kEntry = 0x06010000, kStopPage = 0x06010106, kRestartPage = 0x0601008A, kEndPage = 0x0601357C;
constexpr u32 kSlotScan = 0x0601270C, kDisplaySetUp = 0x06012674;
constexpr u32 kMenu = 0x06010808, kMenuDriver = 0x060110C8;
} // namespace cabinet
constexpr u32 kCommandTable = 0x4164;
constexpr u32 kMenuCopyVector = 0x06000238, kMenuCopyRecord = 0x44D4;
constexpr u32 kMenuReentry = 0x3470;

// The cabinet's end page returns to the decision's last call: behind the
// restart command it jumps to the page again, behind the SMPC command the
// decision goes on from there, as the SH-2 code would.
constexpr u32 kAfterSmpcCommand = 0x32D4, kAfterRestart = 0x3368;
} // namespace

namespace boot {

void boot_decision(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    r[4] = smpc::kResenab;
    fw_call(ctx, tm, f_00004648, kAfterSmpcCommand);
    for (;;) {
        st16(kStateHalf, 1);
        st32(kFirmwareControlFlags, (ld32(kFirmwareControlFlags) & ~state::kRestarted) | state::kRunning);
        if (lds8(kTailSelector) != 4) {
            if ((ld32(kFirmwareControlFlags) & state::kModeBit) != 0) {
                jump_via(ctx, cabinet::kEndPage);
                if (ctx.pc == kAfterSmpcCommand) {
                    branch_poll(ctx, tm);
                    continue;
                }
                return;
            }
            st32(kFirmwareStatus, 0);
            if (fw_call(ctx, tm, f_00004704, 0x3302) == 0) {
                r[1] = kBootEntryVector;
                return jump(ctx, f_00003576);
            }
            r[4] = (ld32(kFirmwareControlFlags) & state::kMinusThree) != 0 ? 0xFFFFFFFD : 1;
            return jump(ctx, f_0000413A);
        }
        fw_call_at(ctx, tm, cabinet::kEntry, 0x3324);
        r[3] = ld8(kEepromWord13);
        r[4] = ld8(kEepromWord13 + 1);
        st32(kFirmwareControlFlags, ld32(kFirmwareControlFlags) | state::kCabinetReturned);
        if ((r[3] & 3) == 1) return jump_via(ctx, cabinet::kStopPage);
        push(ctx, r[3]);
        push(ctx, r[4]);
        const u32 startable = fw_call(ctx, tm, f_00003E4E, 0x3344);
        r[4] = pop(ctx);
        r[3] = pop(ctx);
        if (startable == 0 || ((r[4] & 0x20) == 0 && (r[4] & 0x10) != 0)) return jump_via(ctx, cabinet::kRestartPage);
        r[4] = 1;
        fw_call(ctx, tm, f_0000413A, kAfterRestart);
        do {
            jump_via(ctx, cabinet::kEndPage);
            branch_poll(ctx, tm);
        } while (ctx.pc == kAfterRestart);
        return;
    }
}

void enter_cabinet_menu(SH2Context& ctx, const Timing& tm, u32 ret) {
    st32(kRestartVector, kMenuReentry);
    st32(kFirmwareStatus, 1);
    ctx.r[0] = kMenuCopyRecord;
    fw_call_at(ctx, tm, ld32(kMenuCopyVector), ret);
    jump_via(ctx, cabinet::kMenu);
}

} // namespace boot

void f_000032CE(SH2Context& ctx) { boot_decision(ctx, entry(ctx, r_000032CE)); }

void f_00003470(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00003470);
    u32* r = ctx.r;
    fw_call(ctx, tm, f_00003EA2, 0x3476);
    r[3] = kFirmwareControlFlags;
    r[5] = kByte656;
    st8(kTailSelector, 4);
    st32(r[3], 0x45);
    st8(r[5], 1);
    fw_call(ctx, tm, f_00003058, 0x348A);
    push(ctx, r[3]);
    push(ctx, r[5]);
    fw_call_at(ctx, tm, cabinet::kSlotScan, 0x3494);
    fw_call_at(ctx, tm, cabinet::kDisplaySetUp, 0x349A);
    r[5] = pop(ctx);
    r[3] = pop(ctx);
    st32(kRestartVector, 0x32CE);
    boot_decision(ctx, tm);
}

void f_0000413A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0000413A);
    u32* r = ctx.r;
    r[15] = kMasterStack;
    push(ctx, r[4]);
    fw_call(ctx, tm, f_000034C4, 0x4144);
    r[1] = kFirmwareControlFlags;
    st32(r[1], (ld32(r[1]) | 0x210) & 0xFFFFFFBF);
    st16(kStateHalf, r[1]);
    r[4] = pop(ctx);
    r[0] = (r[4] + 3) << 1;
    r[0] = kCommandTable + lds16(kCommandTable + r[0]);
    jump_via(ctx, r[0]);
}

void f_00004114(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004114);
    ctx.r[15] = kMasterStack;
    push(ctx, ctx.r[4]);
    fw_call(ctx, tm, f_000034C4, 0x411E);
    enter_cabinet_menu(ctx, tm, 0x412C);
}

void f_00003564(SH2Context& ctx) {
    entry(ctx, r_00003564);
    jump_via(ctx, cabinet::kMenuDriver);
}

} // namespace p_firmware
