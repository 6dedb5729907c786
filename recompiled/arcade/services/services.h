// The services program's routines of the per-frame pass: interrupt masks,
// switch ports, coins and credits, the start sequence, the coin meters and
// the bookkeeping CRC.
#pragma once
#include "recompiled/arcade/services/module.h"
#include "runtime/core/frame.h"
#include "runtime/core/frame_timing.h"

namespace p_services {

// SCU interrupt mask: set to r4; changed to (mask | r5) & r4; r4 written to
// the SCU with the A-bus interrupt acknowledged (r0 = the read-back).
void f_06000C00(SH2Context& ctx);
void f_06000C0A(SH2Context& ctx);
void f_06000C1A(SH2Context& ctx);

// Per-frame entry: the pass, then the coin sound while the firmware's sound
// program runs.
void f_06000C34(SH2Context& ctx);
// Switch queries: a newly pressed button other than a start; a newly pressed
// start switch. r0 = 1 or 0.
void f_06000C8C(SH2Context& ctx);
void f_06000CFA(SH2Context& ctx);
// The services pass, ending in the coin meters.
void f_06000D14(SH2Context& ctx);
// Start step and the start check it runs while waiting (r4 = highest player).
void f_06000E22(SH2Context& ctx);
void f_06000F44(SH2Context& ctx);
// One pulse step of coin meter r4; r0 = its port bit while on.
void f_06001240(SH2Context& ctx);
// CRC of the bookkeeping block: r4 = first half-word, r5 = bytes.
void f_060013E6(SH2Context& ctx);
// Credit report and coin pass.
void f_060014FE(SH2Context& ctx);
void f_06001988(SH2Context& ctx);
// Switch ports sampled into port_images and mapped into the switch records.
void f_06002098(SH2Context& ctx);

// SCU interrupt entries, one per vector (0x40-0x4D, 0x50-0x5F), the RTE
// that ends them (also the default handler) and the blocked wait.
void f_06001F48(SH2Context& ctx);
void f_06001F4E(SH2Context& ctx);
void f_06001F54(SH2Context& ctx);
void f_06001F5A(SH2Context& ctx);
void f_06001F60(SH2Context& ctx);
void f_06001F66(SH2Context& ctx);
void f_06001F6C(SH2Context& ctx);
void f_06001F72(SH2Context& ctx);
void f_06001F78(SH2Context& ctx);
void f_06001F7E(SH2Context& ctx);
void f_06001F84(SH2Context& ctx);
void f_06001F8A(SH2Context& ctx);
void f_06001F90(SH2Context& ctx);
void f_06001F96(SH2Context& ctx);
void f_06001F9C(SH2Context& ctx);
void f_06001FA2(SH2Context& ctx);
void f_06001FA8(SH2Context& ctx);
void f_06001FAE(SH2Context& ctx);
void f_06001FB4(SH2Context& ctx);
void f_06001FBA(SH2Context& ctx);
void f_06001FC0(SH2Context& ctx);
void f_06001FC6(SH2Context& ctx);
void f_06001FCC(SH2Context& ctx);
void f_06001FD2(SH2Context& ctx);
void f_06001FD8(SH2Context& ctx);
void f_06001FDE(SH2Context& ctx);
void f_06001FE4(SH2Context& ctx);
void f_06001FEA(SH2Context& ctx);
void f_06001FF0(SH2Context& ctx);
void f_06001FF8(SH2Context& ctx);
void f_06002052(SH2Context& ctx);
void f_06002056(SH2Context& ctx);
// CPU vector and SCU handler read and set (r4 = vector, r5 = address or 0
// for the default); the level table replaced from r4.
void f_06001478(SH2Context& ctx);
void f_06001488(SH2Context& ctx);
void f_06001494(SH2Context& ctx);
void f_060014A8(SH2Context& ctx);
void f_060014C0(SH2Context& ctx);
// The carried coin switches merged into the system group (r4 = mode); the
// groups of players 1 and 2 (r4 = group, r5 = extra held bits); the input
// builders for one to four players; the group of player 3 or 4 (r4 = group,
// r5 = port image, r6 = start line at bit 10).
void f_0600249C(SH2Context& ctx);
void f_0600229C(SH2Context& ctx);
void f_060022DC(SH2Context& ctx);
void f_06002160(SH2Context& ctx);
void f_060021A4(SH2Context& ctx);
void f_060021F4(SH2Context& ctx);
void f_0600223A(SH2Context& ctx);
void f_0600232C(SH2Context& ctx);
// Backup memory lane access by op (r4), and its four op routines.
void f_06001412(SH2Context& ctx);
void f_0600142C(SH2Context& ctx);
void f_0600143E(SH2Context& ctx);
void f_06001458(SH2Context& ctx);
void f_06001464(SH2Context& ctx);
// Exchange services: books changed, next credit event, continue bytes from
// r4, next coin slot, count-down or hold release (r4), credit status to r4.
void f_06001190(SH2Context& ctx);
void f_06001198(SH2Context& ctx);
void f_060011C8(SH2Context& ctx);
void f_060011E6(SH2Context& ctx);
void f_0600120E(SH2Context& ctx);
void f_060014E0(SH2Context& ctx);
// Coins: one pending coin taken (r4 = slot), released switches counted,
// a credit event queued, a coin credited, a service credit.
void f_06001860(SH2Context& ctx);
void f_060018AC(SH2Context& ctx);
void f_06001B84(SH2Context& ctx);
void f_06001BAE(SH2Context& ctx);
void f_06001DEC(SH2Context& ctx);
// Player start (r4 = player) and its saturating increment.
void f_0600136A(SH2Context& ctx);
void f_060016B0(SH2Context& ctx);
// Start detection (r4 = highest player) and the count-down's start.
void f_06001028(SH2Context& ctx);
void f_060010F4(SH2Context& ctx);
// Semaphore test-and-set and clear (r4 = number); the byte CRC-16.
void f_0600137C(SH2Context& ctx);
void f_060013B0(SH2Context& ctx);
void f_060013BC(SH2Context& ctx);
// Arithmetic right shift (r0 by r1); hexadecimal print into the text map.
void f_06002654(SH2Context& ctx);
void f_060012DE(SH2Context& ctx);
// Left shift (r0 by r1), and the logical right shift the arithmetic one hands
// non-negative values to (r2 already pushed); the ladder entries registered
// on their own, and the table entries that have no body.
void f_06002594(SH2Context& ctx);
void f_06002778(SH2Context& ctx);
void f_060025BE(SH2Context& ctx);
void f_06002796(SH2Context& ctx);
void f_060026D2(SH2Context& ctx);
void f_06002574(SH2Context& ctx);
void f_0600264C(SH2Context& ctx);
void f_0600274C(SH2Context& ctx);

// Addresses of services routines, where tests stand in for them.
namespace callee {
constexpr u32 kStartOffered = 0x06001028; // r4 = highest player
constexpr u32 kBeginCountdown = 0x060010F4;
constexpr u32 kPendingCoinTake = 0x06001860; // r4 = chute; r0 = 1 when taken
constexpr u32 kCoinReleases = 0x060018AC;    // r4 = player count - 1
constexpr u32 kCoinCredit = 0x06001BAE;      // r4 player, r5 coin setting, r6 totals
constexpr u32 kServiceCredit = 0x06001DEC;   // r4 player, r5 totals
constexpr u32 kShiftLeft = 0x06002594;       // r0 value, r1 count
constexpr u32 kShiftRight = 0x06002654;      // r0 value, r1 count (arithmetic)
} // namespace callee

// The arithmetic shift's count-24 code: r0 = top byte | 0xFFFFFF80, through
// a half-word swap and a low byte swap in r1.
inline void top_byte_with_fill(SH2Context& ctx) {
    u32* r = ctx.r;
    r[1] = r[0] >> 16 | r[0] << 16;
    r[0] = (r[1] & 0xFFFF0000) | (r[1] & 0xFF) << 8 | (r[1] >> 8 & 0xFF);
    r[1] = 0xFFFFFF80;
    r[0] |= r[1];
}

// The timing every services routine takes at entry.
inline Timing services_timing(const SH2Context& ctx) {
    return timing_at_entry(ctx, ModuleFamily::Firmware);
}

// The byte CRC-16 register (0xDEBDEB00, generator 0x1021 in the upper half)
// over the r5 bytes that next_byte takes from r4 into r1, eight closing
// shifts, r0 = the register's upper half. Used over work RAM bytes and over
// the backup memory's data bytes.
template <typename NextByte> void byte_crc(SH2Context& ctx, const Timing& tm, NextByte next_byte) {
    u32* r = ctx.r;
    r[0] = 0xDEBDEB00;
    r[3] = 0x10210000;
    auto shifts = [&] {
        for (r[2] = 8; r[2] != 0; r[2]--) {
            if (r[2] != 8) branch_poll(ctx, tm);
            const bool out = r[0] >> 31;
            r[0] <<= 1;
            if (out) r[0] ^= r[3];
        }
    };
    bool first = true;
    do {
        if (!first) branch_poll(ctx, tm);
        first = false;
        next_byte();
        r[0] |= r[1];
        shifts();
    } while (--r[5] != 0);
    shifts();
    r[0] >>= 16;
    ctx.t = 1;
}

} // namespace p_services
