// The switch inputs sampled once per pass, and the two queries of the pressed
// words that the input mapping leaves behind. The images are kept inverted so
// that 1 means a closed switch, as in the switch records.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

Routine r_06000C8C{module, 0x06000C8C, f_06000C8C, 45};
Routine r_06000CFA{module, 0x06000CFA, f_06000CFA, 10};
Routine r_06002098{module, 0x06002098, f_06002098, 69};

namespace {
constexpr u32 kSwitchInputs[] = {kPortPlayer1, kPortPlayer2, kPortCabinet,
                                 kPortPlayer3, kPortPlayer4, kSmpcPortData2};
constexpr u32 kDedicatedStart = 0x2000;
constexpr u32 kStartSwitches = 0xF0;
constexpr u32 kDedicatedStartConfig = 0x04;
} // namespace

void f_06002098(SH2Context& ctx) {
    enter(ctx, r_06002098);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    for (u32 k = 0; k < 6; k++)
        st32(kPortImages + 4 * k, ~ld8(kSwitchInputs[k]) & 0xFF);
    r[0] = ld32(kCabinetConfig) & 3;
    branch_poll(ctx, tm);
    call_via(ctx, ld32(kInputMappingTable + 4 * r[0]), 0x060020FE);
    ctx.pr = pop(ctx);
    // Chute 2 is the coin switch of player 1's port, chute 3 that of player 2's.
    const u32 player1 = ld32(kPortImages), player2 = ld32(kPortImages + 4);
    r[0] = player2 & 8;
    r[3] = ~((player1 >> 1 & 4) | (ld32(kPortImages + 8) & 3) | r[0]);
    ctx.t = player1 & 1;
    r[2] = kCoinSwitchByte;
    st8(r[2], r[3]);
    rts(ctx);
}

void f_06000C8C(SH2Context& ctx) {
    enter(ctx, r_06000C8C);
    u32* r = ctx.r;
    r[6] = kServicesState;
    if (ld32(kCabinetConfig) & kDedicatedStartConfig) {
        r[2] = kDedicatedStart;
        r[3] = ld16(kSystemSwitches + switches::kPressed) & r[2];
        r[0] = r[3] != 0;
    } else {
        r[4] = kPlayerSwitches;
        r[5] = ~switches::kStartSwitch;
        r[2] = 0;
        for (u32 p = 0; p < 4; p++) {
            r[3] = ld16(r[4] + p * switches::kRecordSize + switches::kPressed) & r[5];
            r[2] |= r[3];
        }
        r[0] = r[2] != 0;
    }
    ctx.t = r[0] == 0;
    rts(ctx);
}

void f_06000CFA(SH2Context& ctx) {
    enter(ctx, r_06000CFA);
    u32* r = ctx.r;
    r[4] = (ld16(kSystemSwitches + switches::kPressed) & kStartSwitches) != 0;
    r[0] = r[4];
    ctx.t = r[0] == 0;
    rts(ctx);
}

} // namespace p_services
