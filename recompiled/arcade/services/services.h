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

// Services routines that other code provides, reached at their addresses.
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

// The timing every services routine takes at entry.
inline Timing services_timing(const SH2Context& ctx) {
    return timing_at_entry(ctx, ModuleFamily::Firmware);
}

} // namespace p_services
