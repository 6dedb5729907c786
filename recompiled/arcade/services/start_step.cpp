// The start sequence: once per pass the start step ticks the current second
// of a running countdown and, by the start state in services_flags, runs the
// start check, the start-offered step or one step of the countdown. The
// codes of slot kStartCodes tell the firmware what happened: 1 a press while
// waiting, -2 a start offered, -3 a press during the countdown.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

// Advances the start sequence by one step per call. f_06000E22 reads the flags once and picks the
// step from that copy, so a state set during a call is acted on in the next one. Waiting leads
// through f_06000F44 either to the offered state or, in free play, straight to the countdown;
// offered leads through f_06001028 to the countdown. The steps share the flags, kStartPlayerBit,
// kSecondTicks and the countdown word in memory.
Routine r_06000E22{module, 0x06000E22, f_06000E22, 123};
Routine r_06000F44{module, 0x06000F44, f_06000F44, 104};

namespace {
// The SH-2 return addresses of these calls are not recorded; these points
// inside each routine stand for them, one per call site.
namespace ret {
constexpr u32 kStartBuffer = 0x06000E5A;
constexpr u32 kWaitingPress = 0x06000E6A;
constexpr u32 kPressCode = 0x06000E7C;
constexpr u32 kStartCheck = 0x06000E84;
constexpr u32 kStartOffered = 0x06000E90;
constexpr u32 kCountdownPress = 0x06000EF4;
constexpr u32 kCountdownCode = 0x06000F04;
constexpr u32 kPlayerBit = 0x06000F76;
constexpr u32 kBeginCountdown = 0x06000F7E;
constexpr u32 kStartGate = 0x06000FC2;
constexpr u32 kOfferCode = 0x06000FE6;
} // namespace ret

constexpr u32 kPressCodeConfig = 0x08;
constexpr u32 kSecondsMask = 127;
// With all seven seconds bits set the number stands still: the ticks are still reloaded, but 127
// is not counted down.
constexpr u32 kSecondsStill = 127;
constexpr u32 kTicksPerSecond = 60;
constexpr u32 kFreePlay = 0x01;
constexpr u32 kIndividualCredits = 0x04;

void send_code(SH2Context& ctx, const Timing& tm, u32 code, u32 return_address) {
    ctx.r[4] = code;
    branch_poll(ctx, tm);
    call_via(ctx, ld32(slot::kStartCodes), return_address);
}

void countdown_pass(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 w = ld16(kCountdownWord);
    const u32 b8 = w & 0x100, b9 = w & 0x200;
    u32 seconds = w & kSecondsMask;
    // The reload comes when the ticks fall below 0, so a value of 60 lasts for 61 decrements; the
    // seconds stop at 0.
    if (i16(ld16(kSecondTicks)) < 0) {
        st16(kSecondTicks, kTicksPerSecond);
        if (seconds != kSecondsStill && i32(--seconds) < 0) seconds = 0;
    }
    // The word is rebuilt from the current player bits, the two kept flag bits and the seconds;
    // other bits of the old word are dropped.
    st16(kCountdownWord, ld16(kStartPlayerBit) | b8 | b9 | seconds);
    branch_poll(ctx, tm);
    call(ctx, f_06000C8C, ret::kCountdownPress);
    // This tests the new number, so a press in the pass that goes from 1 to 0 sends no code.
    if (r[0] != 0 && seconds != 0) send_code(ctx, tm, u32(-3), ret::kCountdownCode);
}
} // namespace

void f_06000E22(SH2Context& ctx) {
    enter(ctx, r_06000E22);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 4;
    // Bits 3-4 give the highest player index, 0 to 3, and the loops include it: 1 means players 0
    // and 1.
    const u32 n = ld8(kReportModeByte) >> 3 & 3;
    const u32 f = ld32(kServicesFlags);
    // Done before the hold tests, so the ticks go on falling while the steps below are held.
    if (f & start::kCountdown) st16(kSecondTicks, ld16(kSecondTicks) - 1);
    if (!(f & start::kHold) && (f & start::kStateBits) != 0) {
        st32(r[15], 0);
        r[4] = r[15];
        branch_poll(ctx, tm);
        call_via(ctx, ld32(slot::kStartBuffer), ret::kStartBuffer);
        // Read after the buffer call, which therefore runs even while this hold is set.
        if (ld16(kStartHold) == 0) {
            switch (f & start::kStateBits) {
            case start::kWaiting:
                branch_poll(ctx, tm);
                call(ctx, f_06000C8C, ret::kWaitingPress);
                // The configuration bit decides only about the code; the start check below runs
                // either way.
                if (r[0] != 0 && (ld32(kCabinetConfig) & kPressCodeConfig))
                    send_code(ctx, tm, 1, ret::kPressCode);
                r[4] = n;
                branch_poll(ctx, tm);
                call(ctx, f_06000F44, ret::kStartCheck);
                break;
            case start::kOffered:
                r[4] = n;
                branch_poll(ctx, tm);
                call(ctx, f_06001028, ret::kStartOffered);
                break;
            case start::kCountdown:
                countdown_pass(ctx, tm);
                break;
            default:
                break;
            }
        }
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_06000F44(SH2Context& ctx) {
    enter(ctx, r_06000F44);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const i32 n = i32(r[4]);
    if (n >= 0) {
        // Here a Start press alone is enough, and the credit records are not looked at.
        if (ld8(kReportModeByte) & kFreePlay) {
            for (i32 p = 0; p <= n; p++) {
                if (p != 0) branch_poll(ctx, tm);
                if (!(ld16(kPlayerSwitches + u32(p) * switches::kRecordSize + switches::kPressed) &
                      switches::kStartSwitch))
                    continue;
                r[0] = 1;
                r[1] = u32(p) + 12;
                branch_poll(ctx, tm);
                call(ctx, f_06002594, ret::kPlayerBit);
                st16(kStartPlayerBit, r[0]);
                branch_poll(ctx, tm);
                call(ctx, f_060010F4, ret::kBeginCountdown);
            }
        } else {
            st32(r[15], kReportModeByte);
            for (i32 p = 0; p <= n; p++) {
                if (p != 0) branch_poll(ctx, tm);
                // Without individual credits every round tests record 0, so the loop can ask the
                // gate again for the same record.
                const u32 j = (ld8(kReportModeByte) & kIndividualCredits) ? u32(p) : 0;
                if (ld8(kCreditReport + j * credit::kRecordSize + credit::kStatus) != credit::kStartPossible)
                    continue;
                branch_poll(ctx, tm);
                call_via(ctx, ld32(kFirmwareStartGate), ret::kStartGate);
                if (r[0] == 0) continue;
                // The flags are read again because the calls before may have changed them, and
                // they are stored before the code goes out, so the firmware finds the offered
                // state already set.
                st32(kServicesFlags, (ld32(kServicesFlags) & ~start::kWaitingBits) | start::kOffered);
                send_code(ctx, tm, u32(-2), ret::kOfferCode);
            }
        }
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_services
