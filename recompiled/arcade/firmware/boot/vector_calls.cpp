// Calls and jumps through the firmware's work-RAM words, the reset of the
// SCU vectors' user handlers, the SCU interrupt acknowledge and the restart
// wait that starts over on a fresh stack.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

Routine r_00003576{module, 0x00003576, f_00003576, 3};
Routine r_000044E2{module, 0x000044E2, f_000044E2, 3};
Routine r_000044E8{module, 0x000044E8, f_000044E8, 12};
Routine r_0000425E{module, 0x0000425E, f_0000425E, 7};
Routine r_00004486{module, 0x00004486, f_00004486, 46};

namespace {
using namespace boot;

// The jump through the word that both twins make: entered by a call, the
// word's routine returns to that caller; entered by a branch, it returns
// where the branch's own caller expects.
void through_word(SH2Context& ctx) {
    ctx.r[1] = ld32(ctx.r[1]);
    jump_via(ctx, ctx.r[1]);
}
} // namespace

void f_00003576(SH2Context& ctx) {
    entry(ctx, r_00003576);
    through_word(ctx);
}

void f_000044E2(SH2Context& ctx) {
    entry(ctx, r_000044E2);
    through_word(ctx);
}

void f_000044E8(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000044E8);
    u32* r = ctx.r;
    r[3] = kScuUserHandlers;
    r[1] = ctx.t != 0 ? 32 : 30;
    r[0] = kEmptyHandler;
    for (;;) {
        r[1] -= 1;
        st32(r[3], r[0]);
        r[3] += 4;
        ctx.t = i32(r[1]) > 0;
        if (!ctx.t) break;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_0000425E(SH2Context& ctx) {
    entry(ctx, r_0000425E);
    u32* r = ctx.r;
    st32(kScuIst, r[4]);
    r[0] = 1;
    st32(kScuAiack, r[0]);
    r[0] = ld32(kScuAiack);
    rts(ctx);
}

void f_00004486(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004486);
    u32* r = ctx.r;
    r[15] = kMasterStack;
    sh2_set_sr(ctx, 0);
    const auto scu_mask = [&](u32 ret) {
        r[1] = kServiceSetMask;
        r[4] = 0xFFFF7FFF;
        fw_call(ctx, tm, f_000044E2, ret);
    };
    const auto through = [&](u32 word, u32 ret) {
        r[1] = word;
        return fw_call(ctx, tm, f_000044E2, ret);
    };
    scu_mask(0x4494);
    if (ld32(kCheckSequenceWord) != 0) {
        if ((ld32(kBootFlags) & 0x20) != 0) {
            r[1] = kOtherStartVector;
            return jump(ctx, f_000044E2);
        }
        r[4] = ld32(kBootFlags);
        r[5] = kCartridgeBlock;
        const u32 kept = through(kCheckVectorA, 0x44AE);
        through(kCheckVectorB, 0x44B4);
        r[6] = kept;
        if (through(kCheckVectorC, 0x44BC) == 0 && ld32(kCheckEnableWord) != 0) through(kCheckVectorD, 0x44C8);
        scu_mask(0x44D0);
    }
    r[4] = 1;
    st32(kRestartMarkWord, r[4]);
    r[1] = (ld32(kBootFlags) & 0x30) == 0x30 ? kOtherStartVector : kBootEntryVector;
    branch_poll(ctx, tm);
    jump(ctx, f_000044E2);
}

} // namespace p_firmware
