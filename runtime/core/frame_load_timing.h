// The disc library's frame. With the accurate drive, a routine that the master
// enters while a timed access is in force or while the game loads (mode 0x0606
// or 0x0601) switches on combat timing, switches off fast-combat counting and
// times its CD block accesses, for its own run and for whatever it calls, so
// the game's disc code costs the CPU time the console spends in it. The tier is
// chosen before the switch, and the three flags come back on every way out:
//
//     const DiscFrame frame(ctx, r_06064CB0);
//     const Timing& tm = frame.tm;
#pragma once
#include "runtime/core/frame.h"
#include "runtime/core/mmio.h"

class DiscFrame {
  public:
    DiscFrame(SH2Context& ctx, const Routine& self)
        : tm(entry_timing(ctx, self)), fast_(ostrel_timing::fast_combat),
          combat_(ostrel_timing::combat_active), timed_(ostrel_cd::timed_access) {
        if (ctx.cpu != 0 || p_mnk::saturn_load_timing != 1) return;
        const u32 mode = wram::get16(g_wram_h, kModeWord & 0xFFFFF);
        if ((timed_.saved() & 1) != 0 || mode == kDiscLoadMode || mode == kStageLoadMode) {
            ostrel_timing::combat_active = 1;
            ostrel_timing::fast_combat = 0;
            ostrel_cd::timed_access = 1;
        }
    }
    DiscFrame(const DiscFrame&) = delete;
    DiscFrame& operator=(const DiscFrame&) = delete;

    const Timing tm;

  private:
    static constexpr u32 kModeWord = 0x0608FFB8; // the game's mode and sub-mode bytes
    static constexpr u32 kDiscLoadMode = 0x0606, kStageLoadMode = 0x0601;
    static Timing entry_timing(SH2Context& ctx, const Routine& self) {
        enter(ctx, self);
        return timing_at_entry(ctx, ModuleFamily::SaturnMain);
    }
    // Destroyed in reverse: the timed flag first, then combat, then fast combat.
    FlagScope<u8> fast_, combat_, timed_;
};
