// Self-registration of recompiled modules and routines. A module's record file
// defines its SH2Module and one ModuleRegistration; each routine's own source
// file defines one Routine line beside the function. The registry collects and
// sorts them on first use, so no file lists every routine.
#pragma once
#include <string>
#include <vector>
#include "runtime/core/sh2.h"

// How a module's recompiled code chooses its timing tier.
enum class ModuleFamily : u32 {
    SaturnMain,     // MNK
    SaturnOverlay,  // the STG_ stage programs
    ArcadeMain,     // STV
    ArcadeOverlay,  // ARCADE_n
    Firmware,       // FIRMWARE and its small programs
    Cabinet,        // CABINET
    Test,           // hand-written test modules
};

struct ModuleRegistration {
    SH2Module* module;
    int order;  // position in the registry
    ModuleFamily family;
    ModuleRegistration* next;
    ModuleRegistration(SH2Module& m, int order, ModuleFamily family);
};

namespace timing_estimate {
struct Slot;
}

struct Routine {
    const SH2Module* module;
    u32 address;
    SH2Fn fn;
    u16 size;  // SH-2 instructions translated into the routine
    u8* ran;   // the module's coverage flag for this entry once the registry is built
    timing_estimate::Slot* estimate;  // an arcade routine's estimate in the issue tier
    Routine* next;
    Routine(const SH2Module& m, u32 address, SH2Fn fn, u16 size);
};

ModuleFamily sh2_module_family(const SH2Module* m);

// Builds the modules' tables from the given registrations; throws std::runtime_error
// naming the fault (two routines at one address, a routine outside its module's
// range, a module outside work RAM). The registry's own build uses every
// registration linked into the program.
struct BuiltRegistry {
    std::vector<const SH2Module*> modules;
};
BuiltRegistry sh2_build_registry(const std::vector<ModuleRegistration*>& modules, const std::vector<Routine*>& routines);

// A stand-in for whatever routine sits at an SH-2 address, for as long as the
// object lives: lookups (and so sh2_call, ostrel_call, call_via and the
// dispatch loop) find it first. Tests use it for a callee that is not theirs
// to register; overrides nest, the innermost wins, and each must end before
// the ones made earlier.
// The number of stand-ins in place, and the stand-in for a routine that is
// called directly (by its host function) while one stands at its address; the
// routine itself otherwise. The frame's direct calls test the count first.
extern u32 g_sh2_override_count;
SH2Fn sh2_direct_target(SH2Fn fn);

class RoutineOverride {
  public:
    RoutineOverride(u32 address, SH2Fn fn);
    ~RoutineOverride();
    RoutineOverride(const RoutineOverride&) = delete;
    RoutineOverride& operator=(const RoutineOverride&) = delete;

  private:
    u32 address_;
};
