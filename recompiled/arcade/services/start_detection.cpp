// The start the services detect themselves while a start is possible: a
// player's Start press with credit (or any Start under the shared start)
// publishes the start status word and moves the start processing into its
// count-down.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

// Turns a Start press into a running countdown. f_06001028 looks for the press, either through the
// shared query or player by player against the credit records, and begin_countdown then builds the
// countdown word, loads the ticks, switches the state and leaves through the firmware's start
// codes. The player loop reaches it through f_060010F4 and must store kStartPlayerBit first, since
// the word is built from it.
Routine r_06001028{module, 0x06001028, f_06001028, 155};
Routine r_060010F4{module, 0x060010F4, f_060010F4, 60};

namespace {
constexpr u32 kSharedStart = 0x0C00;
constexpr u32 kCountdownStart = 60;
constexpr u32 kPerPlayerRecords = 0x04;

// From 0x060010F4 to its jump into the firmware's start service (r4 = -2).
void begin_countdown(SH2Context& ctx) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    const u32 settings = lds16(kCabinetConfigLow);
    st8(kStartSelector, 0);
    const u32 kind = u32(i32(settings) >> 10) & 3;
    r[5] = lds8(kStartCountTable + kind);
    u32 word = ld16(kStartPlayerBit);
    if (kind != 0) word |= 0x0100;
    // Bit 2 of the configuration becomes bit 9 of the word: 0x0004 << 7 = 0x0200.
    word |= lds16(kCabinetConfigLow) << 7 & 0x0200;
    word |= r[5];
    st16(kCountdownWord, word);
    r[2] = kCountdownStart;
    st16(kSecondTicks, r[2]);
    r[1] = kServicesFlags;
    // The low three bits are cleared before the new state goes in, so no earlier state remains
    // beside it.
    r[0] = (ld32(r[1]) & 0xFFFFFFF8) | start::kCountdown;
    st32(r[1], r[0]);
    r[3] = ld32(slot::kStartCodes);
    r[4] = 0xFFFFFFFE;
    ctx.t = settings >> 15 & 1;
    // r14 goes back before the jump, as the player loop in f_06001028 counts in it.
    r[14] = pop(ctx);
    jump_via(ctx, r[3]);
}

void restore(SH2Context& ctx) {
    ctx.r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}
} // namespace

void f_060010F4(SH2Context& ctx) {
    enter(ctx, r_060010F4);
    begin_countdown(ctx);
}

void f_06001028(SH2Context& ctx) {
    enter(ctx, r_06001028);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 8;
    // The highest player index is kept on the stack because r4 is reused inside the loop.
    st32(r[15], r[4]);
    r[12] = 0;
    r[10] = 4;
    r[8] = 1;
    r[9] = switches::kStartSwitch;
    r[13] = kServicesState;
    r[11] = kCreditReport;
    if (lds16(kCabinetConfigLow) & kSharedStart) {
        branch_poll(ctx, tm);
        call(ctx, f_06000CFA, 0x0600105A);
        // Undoing the frame leaves r0, the query's answer, intact and lets the firmware's service
        // return straight to this routine's caller.
        restore(ctx);
        if (r[0] == 0) return rts(ctx);
        return begin_countdown(ctx);
    }
    st32(r[15] + 4, kReportModeByte);
    if (i32(r[4]) >= 0) {
        for (r[14] = 0;; r[14]++) {
            const u32 i = r[14];
            if (ld16(kPlayerSwitches + i * switches::kRecordSize + switches::kPressed) &
                switches::kStartSwitch) {
                const u32 j = ld8(ld32(r[15] + 4)) & kPerPlayerRecords ? i : 0;
                r[4] = j;
                if (ld8(kCreditReport + j * credit::kRecordSize + credit::kStatus) ==
                    credit::kStartPossible) {
                    // Player 0 gives 1 << 12 = 0x1000, player 3 gives 0x8000, the top bit of the
                    // stored word.
                    r[1] = i + 12;
                    r[3] = callee::kShiftLeft;
                    r[0] = 1;
                    branch_poll(ctx, tm);
                    call(ctx, f_06002594, 0x060010C2);
                    r[1] = kStartPlayerBit;
                    st16(r[1], r[0]);
                    branch_poll(ctx, tm);
                    call(ctx, f_060010F4, 0x060010CA);
                }
            }
            if (i32(r[14] + 1) > i32(ld32(r[15]))) break;
            branch_poll(ctx, tm);
        }
    }
    restore(ctx);
    rts(ctx);
}

} // namespace p_services
