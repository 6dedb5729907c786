// The SH-2 register file, the module registry and dispatch by SH-2 address.
#pragma once
#include <optional>

#include "runtime/core/types.h"

// One SH-2 CPU's registers as the recompiled code sees them: 29 words, no constructor.
struct SH2Context {
    u32 r[16];  // r15 is the stack pointer
    u32 t, s, q, m, i;  // status register bits; i is the 4-bit interrupt mask
    u32 gbr, vbr, mach, macl, pr;
    u32 pc;           // where the last return went: RTS copies pr, RTE the popped PC
    i32 poll_budget;  // 400-ns ticks left before the code must call sh2_poll
    i32 cpu;          // 0 master, 1 slave
};
static_assert(sizeof(SH2Context) == 29 * 4);

// The status register as one word: T | S << 1 | I << 4 | Q << 8 | M << 9.
inline u32 sh2_sr(const SH2Context& c) { return c.t | c.s << 1 | c.i << 4 | c.q << 8 | c.m << 9; }
inline void sh2_set_sr(SH2Context& c, u32 sr) {
    c.t = sr & 1;
    c.s = (sr >> 1) & 1;
    c.i = (sr >> 4) & 15;
    c.q = (sr >> 8) & 1;
    c.m = (sr >> 9) & 1;
}

using SH2Fn = void (*)(SH2Context&);

struct SH2Entry {
    u32 address;
    SH2Fn fn;
};

// A stretch of a module's image that carries a copy of another module's code
// a fixed distance above that module's own place: a call into the stretch, with
// the carrier active, runs the copied module's routine at the address less the
// distance. first and last are the stretch's first and last entry addresses.
struct SH2Module;
struct SH2Copy {
    u32 first, last;
    const SH2Module* original;
    u32 distance;
};

struct SH2Module {
    const char* name;
    u32 base;
    u32 size;
    std::optional<u32> crc;  // of the whole image; empty where no reference value is known
    const SH2Entry* funcs;  // sorted by address, strictly ascending
    u32 nfuncs;
    u8* ran;                // one coverage flag per entry
    const u16* sizes;       // SH-2 instructions translated into each entry
    u32 kind;               // 0 program, 1 overlay
    const SH2Copy* copy = nullptr;
};

enum : u32 { kModuleProgram = 0, kModuleOverlay = 1 };

// The running CPU's context and the two CPUs' contexts.
extern SH2Context* g_cpu;
extern SH2Context g_master;
extern SH2Context g_slave;

// The registry, in its fixed order; filled from the modules' registrations on first use.
extern const SH2Module* const* g_sh2_modules;
extern int g_sh2_nmodules;
void sh2_registry_init();

u32 sh2_crc32(const u8* data, size_t length, u32 seed);
const SH2Module* sh2_module(const char* name);
// The module whose image starts at address: by the CRC-32 of its image where
// its record has one, else by its place (the one module registered for that
// base, with a routine at it), noted once per run.
const SH2Module* sh2_identify(u32 address);
// The module whose image holds address; exact when its record's CRC-32 matches
// the image, false when it was taken by its place or by its entry there.
const SH2Module* sh2_identify_containing(u32 address, bool* exact);

int sh2_active_slots();
const SH2Module* sh2_active_slot(int i);
void sh2_set_active_slot(int i, const SH2Module* m);
void sh2_activate(const SH2Module* m);
void sh2_deactivate_all();

SH2Fn sh2_lookup(u32 address);
void sh2_call(SH2Context& ctx, u32 address);

// The hook table: native actions at fixed points of the game's code.
using SH2HookFn = void (*)(SH2Context&, u32 address);
struct SH2Hook {
    u32 address;
    u32 reg;
    u32 value;
    SH2HookFn fn;  // null for a register hook
};
void sh2_hook_set(u32 address, int reg, u32 value);
void sh2_hook_add(u32 address, SH2HookFn fn);
void sh2_hook(SH2Context& ctx, u32 address);
void sh2_hooks_clear();

// Cache-through addresses (top bits 001) fold onto their cached twins.
inline u32 sh2_fold(u32 a) { return (a >> 29) == 1 ? (a & 0x1FFFFFFF) : a; }
