// Active module slots, lookup and call by SH-2 address, identification of
// loaded images by CRC-32, and the hook table.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

#include "runtime/core/interrupt.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"
#include "runtime/core/timing_estimate.h"

SH2Context g_master;
SH2Context g_slave;
SH2Context* g_cpu = &g_master;

namespace {
constexpr int kSlots = 8;
const SH2Module* g_active[kSlots];

u32 g_bases[16];
int g_nbases = -1;  // built on the first sh2_call
// Where both CPUs start after a reset: the board's firmware is based there.
constexpr u32 kResetEntry = 0x00000200;

constexpr int kMaxHooks = 64;
SH2Hook g_hooks[kMaxHooks];
int g_nhooks;

// Scoped stand-ins (RoutineOverride), innermost last, each with the routine
// registered at its address when it began (null when none), so that direct
// calls of that routine reach the stand-in too.
struct Override {
    u32 address;
    SH2Fn fn;
    SH2Fn routine;
};
std::vector<Override> g_overrides;

SH2Fn find_override(u32 a) {
    for (auto it = g_overrides.rbegin(); it != g_overrides.rend(); ++it)
        if (it->address == a) {
            timing_estimate::stand_in_called();
            return it->fn;
        }
    return nullptr;
}

bool contains(const SH2Module* m, u32 a) { return a - m->base < m->size; }

// The last entry at or below a by a binary search over a power of two of
// entries, each step a conditional move rather than a branch; the first step
// takes the entries past the largest power of two not above their number.
SH2Fn find_entry(const SH2Module* m, u32 a) {
    const u32 n = m->nfuncs;
    if (n == 0) return nullptr;
    const u32 step = std::bit_floor(n);
    const SH2Entry* e = m->funcs;
    if (e[n - step].address <= a) e += n - step;
    for (u32 s = step / 2; s > 0; s /= 2) e = e[s].address <= a ? e + s : e;
    return e->address == a ? e->fn : nullptr;
}

// The work-RAM image holding an identification address, or null.
const u8* identify_ram(u32 a) {
    if ((a & 0x1E000000) == 0x06000000) return g_wram_h;
    if ((a & kProgramMemory.low_ram_mask) == 0x00200000) return g_wram_l;
    return nullptr;
}

void ensure_registry() {
    if (!g_sh2_modules) sh2_registry_init();
}

// Whether the module's whole record lies in the work RAM that holds its base.
bool image_fits(const SH2Module* m) {
    return identify_ram(m->base + m->size - 1) && (m->base & 0xFFFFF) + u64(m->size) <= kWorkRamSize;
}

// The one module registered for a base; null when none or several are, for
// then only the image itself could tell them apart.
const SH2Module* only_module_at(u32 base) {
    const SH2Module* found = nullptr;
    for (int i = 0; i < g_sh2_nmodules; i++) {
        if (g_sh2_modules[i]->base != base) continue;
        if (found) return nullptr;
        found = g_sh2_modules[i];
    }
    return found;
}

// A module taken without a reference CRC-32 is said once per run, as the
// image files are.
void note_by_place(const SH2Module* m) {
    static std::vector<const SH2Module*> noted;
    if (std::find(noted.begin(), noted.end(), m) != noted.end()) return;
    noted.push_back(m);
    sat_note("This build has no reference CRC-32 for %s; it is identified by its place.", m->name);
}
}  // namespace

u32 sh2_crc32(const u8* data, size_t length, u32 seed) {
    static u32 table[256];
    static bool built;
    if (!built) {
        for (u32 i = 0; i < 256; i++) {
            u32 c = i;
            for (int k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        built = true;
    }
    u32 c = ~seed;
    for (size_t i = 0; i < length; i++) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}

const SH2Module* sh2_module(const char* name) {
    ensure_registry();
    for (int i = 0; i < g_sh2_nmodules; i++)
        if (std::strcmp(g_sh2_modules[i]->name, name) == 0) return g_sh2_modules[i];
    return nullptr;
}

const SH2Module* sh2_identify(u32 address) {
    ensure_registry();
    const u8* ram = identify_ram(address);
    if (!ram) return nullptr;
    for (int i = 0; i < g_sh2_nmodules; i++) {
        const SH2Module* m = g_sh2_modules[i];
        if (m->base != address || !image_fits(m)) continue;
        if (!m->crc) {
            if (only_module_at(address) != m || !find_entry(m, address)) continue;
            note_by_place(m);
            return m;
        }
        if (sh2_crc32(ram + (m->base & 0xFFFFF), m->size, 0) == *m->crc) return m;
    }
    return nullptr;
}

const SH2Module* sh2_identify_containing(u32 address, bool* exact) {
    ensure_registry();
    const SH2Module* candidate = nullptr;
    int count = 0;
    for (int i = 0; i < g_sh2_nmodules; i++) {
        const SH2Module* m = g_sh2_modules[i];
        if (!contains(m, address)) continue;
        // Without a reference CRC-32 the place alone would claim every address
        // of the module, those of a neighbour sharing its range too: such a
        // module is taken by its entry at the address, as a changed image is.
        if (m->crc && sh2_identify(m->base) == m) {
            *exact = true;
            return m;
        }
        if (find_entry(m, address)) {
            candidate = m;
            count++;
        }
    }
    *exact = false;
    if (count != 1) return nullptr;
    for (const SH2Module* m : g_active)
        if (m && m != candidate && contains(m, address)) return nullptr;
    if (!candidate->crc) note_by_place(candidate);
    return candidate;
}

int sh2_active_slots() { return kSlots; }
const SH2Module* sh2_active_slot(int i) { return i >= 0 && i < kSlots ? g_active[i] : nullptr; }
void sh2_set_active_slot(int i, const SH2Module* m) {
    if (i < 0 || i >= kSlots) return;
    // A state load puts back the modules it finds active mostly unchanged.
    if (g_active[i] != m) timing_estimate::image_changed();
    g_active[i] = m;
}
void sh2_deactivate_all() { std::fill(std::begin(g_active), std::end(g_active), nullptr); }

void sh2_activate(const SH2Module* m) {
    timing_estimate::image_changed();
    bool free_slot[kSlots];
    for (int i = 0; i < kSlots; i++) {
        const SH2Module* s = g_active[i];
        bool overlaps = s && s->base < m->base + m->size && m->base < s->base + s->size;
        if (overlaps) g_active[i] = nullptr;
        free_slot[i] = g_active[i] == nullptr;
    }
    for (int i = 0; i < kSlots; i++)
        if (free_slot[i]) {
            g_active[i] = m;
            return;
        }
    std::fprintf(stderr, "vessner: more than %d modules active\n", kSlots);
}

SH2Fn sh2_lookup(u32 address) {
    u32 a = sh2_fold(address);
    if (!g_overrides.empty()) [[unlikely]]
        if (SH2Fn fn = find_override(a)) return fn;
    for (const SH2Module* m : g_active) {
        if (!m || !contains(m, a)) continue;
        if (SH2Fn fn = find_entry(m, a)) return fn;
        if (const SH2Copy* c = m->copy; c && a >= c->first && a <= c->last) {
            // The copied routine, or a stand-in for it, answers its twin.
            const u32 original = a - c->distance;
            if (!g_overrides.empty())
                if (SH2Fn fn = find_override(original)) return fn;
            if (SH2Fn fn = find_entry(c->original, original)) return fn;
        }
    }
    return nullptr;
}

void sh2_call(SH2Context& ctx, u32 address) {
    if (!g_overrides.empty()) [[unlikely]]
        if (SH2Fn fn = find_override(sh2_fold(address))) return fn(ctx);
    if (g_nbases < 0) {
        ensure_registry();
        g_nbases = 0;
        for (int i = 0; i < g_sh2_nmodules && g_nbases < 16; i++) {
            u32 b = g_sh2_modules[i]->base;
            if (std::find(g_bases, g_bases + g_nbases, b) == g_bases + g_nbases) g_bases[g_nbases++] = b;
        }
    }
    u32 a = sh2_fold(address);
    // A program is loaded and started in work RAM, and a call of the reset
    // entry starts the firmware afresh; any other module based in ROM stays
    // where it is, and a call of its base is a call of its entry.
    if ((identify_ram(a) || a == kResetEntry) &&
        std::find(g_bases, g_bases + g_nbases, a) != g_bases + g_nbases) {
        bool inside_loaded_program = false;
        for (const SH2Module* m : g_active)
            if (m && m->base != a && contains(m, a) && find_entry(m, a)) inside_loaded_program = true;
        if (!inside_loaded_program) {
            const SH2Module* m = sh2_identify(a);
            if (m && m->kind == kModuleOverlay)
                sh2_activate(m);
            else
                sh2_program_start(ctx, a);
        }
    }
    if (SH2Fn fn = sh2_lookup(a))
        fn(ctx);
    else
        sh2_call_unknown(ctx, a);
}

RoutineOverride::RoutineOverride(u32 address, SH2Fn fn) : address_(sh2_fold(address)) {
    SH2Fn routine = nullptr;
    for (const SH2Module* m : g_active)
        if (m && contains(m, address_) && (routine = find_entry(m, address_))) break;
    // A routine of a module that is not active is still called directly by
    // others (the board's programs in ROM): the one registered there, if only
    // one module has a routine at the address.
    ensure_registry();
    if (!routine) {
        SH2Fn found = nullptr;
        int modules_with_it = 0;
        for (int i = 0; i < g_sh2_nmodules; i++) {
            const SH2Module* m = g_sh2_modules[i];
            if (SH2Fn f = contains(m, address_) ? find_entry(m, address_) : nullptr) {
                found = f;
                modules_with_it++;
            }
        }
        if (modules_with_it == 1) routine = found;
    }
    g_overrides.push_back({address_, fn, routine});
    g_sh2_override_count = u32(g_overrides.size());
}
RoutineOverride::~RoutineOverride() {
    for (auto it = g_overrides.rbegin(); it != g_overrides.rend(); ++it)
        if (it->address == address_) {
            g_overrides.erase(std::next(it).base());
            break;
        }
    g_sh2_override_count = u32(g_overrides.size());
}

u32 g_sh2_override_count;

SH2Fn sh2_direct_target(SH2Fn fn) {
    for (auto it = g_overrides.rbegin(); it != g_overrides.rend(); ++it)
        if (it->routine == fn) {
            timing_estimate::stand_in_called();
            return it->fn;
        }
    return fn;
}

void sh2_hook_set(u32 address, int reg, u32 value) {
    if (g_nhooks < kMaxHooks) g_hooks[g_nhooks++] = {address, u32(reg) & 15, value, nullptr};
}
void sh2_hook_add(u32 address, SH2HookFn fn) {
    if (g_nhooks < kMaxHooks) g_hooks[g_nhooks++] = {address, 0, 0, fn};
}
void sh2_hook(SH2Context& ctx, u32 address) {
    for (int i = 0; i < g_nhooks; i++) {
        const SH2Hook& h = g_hooks[i];
        if (h.address != address) continue;
        if (h.fn)
            h.fn(ctx, address);
        else
            ctx.r[h.reg] = h.value;
    }
}
void sh2_hooks_clear() { g_nhooks = 0; }
