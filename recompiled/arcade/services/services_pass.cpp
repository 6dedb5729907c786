// The per-frame services: the pass over switches, coins, credits, the test
// switch, the firmware's per-frame routines and the start step; the
// bookkeeping block's CRC and mirror when it changed; and the coin meters,
// which run in every pass, also while the pass is held.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

// Runs one pass of the services and then, when the flags ask for it, requests a coin sound.
// f_06000C34 is the outer step; it calls f_06000D14, which samples the switches, does the rest of
// the work only while kServicesHold is zero, and ends in drive_meters. Arguments, results and
// values kept across calls travel in the registers of ctx, so the order of loads, pushes and pops
// is part of the logic.
Routine r_06000C34{module, 0x06000C34, f_06000C34, 44};
Routine r_06000D14{module, 0x06000D14, f_06000D14, 127};
Routine r_06001240{module, 0x06001240, f_06001240, 44};
Routine r_060013E6{module, 0x060013E6, f_060013E6, 22};

namespace {
constexpr u32 kFirmwareSound = 0x40;
constexpr u32 kTestSwitches = 0x0204;
constexpr u32 kFirmwareGame = 4;
constexpr u32 kNoTestSwitchCall = 0x01;
constexpr u32 kSkipStartGate = 0x20;
// One pulse takes 16 passes: the timer reads 15 down to 8 with bit 3 set, eight passes on, then 7
// down to 0, eight passes off.
constexpr u32 kMeterPulseTimer = 15;
constexpr u32 kMeterOnBit = 8;

// The coin sound requested until the sound routine's r0 low byte reads 0.
void request_sound(SH2Context& ctx, const Timing& tm, u32 return_address) {
    u32* r = ctx.r;
    bool first = true;
    do {
        if (!first) branch_poll(ctx, tm);
        first = false;
        r[7] = 0;
        r[6] = 2;
        r[5] = 0;
        r[4] = 1;
        branch_poll(ctx, tm);
        // r14 must still hold kFirmwareSoundRequest, which f_06000C34 loads before the pass.
        call_via(ctx, ld32(r[14]), return_address);
    } while ((r[0] & 0xFF) != 0);
}

void test_switch(SH2Context& ctx, const Timing& tm) {
    if (!(ld16(kSystemSwitches + switches::kPressed) & kTestSwitches) || ld32(kTestSwitchEnable) == 0) return;
    if (ld8(kCurrentGame) == kFirmwareGame) {
        branch_poll(ctx, tm);
        call_via(ctx, ld32(slot::kTestSwitch), 0x06000D66);
    }
    // Tested independently of the case above, so one press can make both calls when game 4 is
    // current and its flag bit is clear.
    if (!(ld8(kGameFlags + ld8(kCurrentGame)) & kNoTestSwitchCall)) {
        branch_poll(ctx, tm);
        call_via(ctx, ld32(slot::kTestSwitch), 0x06000D7E);
    }
}

void save_bookkeeping(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    // r8 keeps the routine's address across the CRC call; f_06000D14 has saved the caller's r8.
    r[8] = ld32(slot::kBackupAccess);
    r[4] = kBookkeepingData;
    r[5] = kBookkeepingCrcBytes;
    branch_poll(ctx, tm);
    call(ctx, f_060013E6, 0x06000DB0);
    r[6] = r[0] & 0xFFFF;
    r[4] = backup_op::kWrite16;
    r[5] = kBookkeepingBlock;
    branch_poll(ctx, tm);
    call_via(ctx, r[8], 0x06000DBA);
    // Copied after the call that writes the CRC, so the mirror carries the new value; the dirty
    // flag is cleared last.
    for (u32 k = 0; k < kBookkeepingLongs; k++) {
        if (k != 0) branch_poll(ctx, tm);
        st32(kBookkeepingMirror + 4 * k, ld32(kBookkeepingBlock + 4 * k));
    }
    st8(kBookkeepingDirty, 0);
}

// The meter routine the pass ends in: bits 2-7 of the port go back as read.
void drive_meters(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st8(r[15], ld8(kPortMeters) & 0xFC);
    r[8] = ld8(r[15]);
    r[4] = 0;
    branch_poll(ctx, tm);
    call(ctx, f_06001240, 0x060012C4);
    // Meter 0 yields bit 0 and meter 1 bit 1, the two bits masked out above, so the port is
    // written once with both.
    r[8] |= r[0];
    r[4] = 1;
    branch_poll(ctx, tm);
    call(ctx, f_06001240, 0x060012CA);
    r[8] |= r[0];
    r[3] = kPortMeters;
    st8(r[3], r[8]);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
}
} // namespace

void f_06000C34(SH2Context& ctx) {
    enter(ctx, r_06000C34);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = kFirmwareSoundRequest;
    branch_poll(ctx, tm);
    call(ctx, f_06000D14, 0x06000C3E);
    // Read after the pass, because the start step inside it can change these flags.
    r[0] = ld32(kServicesFlags);
    if (r[0] & kFirmwareSound) {
        branch_poll(ctx, tm);
        call_via(ctx, ld32(slot::kCoinSound), 0x06000C4E);
        if (r[0] == 1)
            request_sound(ctx, tm, 0x06000C5E);
        else if (r[0] == 2)
            request_sound(ctx, tm, 0x06000C74);
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06000D14(SH2Context& ctx) {
    enter(ctx, r_06000D14);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    branch_poll(ctx, tm);
    call(ctx, f_06002098, 0x06000D20);
    r[14] = kServicesState;
    if (ld32(kServicesHold) == 0) {
        branch_poll(ctx, tm);
        call_via(ctx, ld32(kFirmwareFrameWork), 0x06000D32);
        branch_poll(ctx, tm);
        call(ctx, f_06001988, 0x06000D38);
        branch_poll(ctx, tm);
        call(ctx, f_060014FE, 0x06000D3E);
        test_switch(ctx, tm);
        if (!(ld32(kCabinetConfig) & kSkipStartGate)) {
            branch_poll(ctx, tm);
            call_via(ctx, ld32(kFirmwareStartGate), 0x06000D8E);
            if (r[0] != 0) {
                branch_poll(ctx, tm);
                call(ctx, f_06000E22, 0x06000D96);
            }
        }
        if (ld8(kBookkeepingDirty) != 0) save_bookkeeping(ctx, tm);
    }
    // The frame is undone first, so drive_meters saves the caller's own PR and r8 again, as if the
    // pass had jumped to it.
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[14] = pop(ctx);
    drive_meters(ctx, tm);
    rts(ctx);
}

void f_06001240(SH2Context& ctx) {
    enter(ctx, r_06001240);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[5] = kServicesState;
    const u32 timer = kMeterTimers + r[4], pulses = kMeterPulses + r[4];
    // A waiting pulse is taken only once the timer is 0, which keeps pulses apart; with both bytes
    // 0 nothing changes.
    if (ld8(timer) != 0) {
        st8(timer, ld8(timer) - 1);
    } else if (ld8(pulses) != 0) {
        st8(pulses, ld8(pulses) - 1);
        st8(timer, kMeterPulseTimer);
    }
    r[0] = ld8(timer) & kMeterOnBit;
    // The shift moves bit 3 to the meter's own bit: 8 >> 3 = 1 for meter 0, 8 >> 2 = 2 for meter
    // 1.
    r[1] = 3 - r[4];
    branch_poll(ctx, tm);
    call(ctx, f_06002654, 0x06001292);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060013E6(SH2Context& ctx) {
    enter(ctx, r_060013E6);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    // r5 arrives as a span in bytes; only the low byte of each 16-bit word counts, so a span of 8
    // holds 4 data bytes.
    r[5] >>= 1;
    byte_crc(ctx, tm, [&] {
        r[1] = ld16(r[4]) & 0xFF;
        r[4] += 2;
    });
    rts(ctx);
}

} // namespace p_services
