// The module registry, assembled from the registrations that the module record
// files and the routines' own files make during static initialisation.
#include "runtime/core/registry.h"
#include "runtime/core/registry_lists.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <stdexcept>

#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/timing_estimate.h"

namespace {
// Zero-initialised before any constructor runs, so registration order across
// translation units does not matter.
ModuleRegistration* g_module_regs;
Routine* g_routine_regs;
// Shared target for every routine's ran pointer until the build gives it a slot of its own, so the
// pointer is valid from construction.
u8 g_unbuilt_ran;

struct ModuleTables {
    std::vector<SH2Entry> funcs;
    std::vector<u8> ran;
    std::vector<u16> sizes;
};
// Modules and routines keep raw pointers into these tables. A deque leaves earlier elements in
// place when it grows, and the static keeps them until the program exits.
std::deque<ModuleTables>& tables() {
    static std::deque<ModuleTables> t;
    return t;
}

std::vector<const SH2Module*> g_registry;
std::vector<std::pair<const SH2Module*, ModuleFamily>> g_families;
bool g_built;

constexpr u32 kFirmwareRomEnd = 0x00080000;

bool inside_work_ram(u32 a) {
    // Both masks drop the top three address bits, so 0x26010000 counts like 0x06010000. The ranges
    // accepted are 0x06000000-0x07FFFFFF and 0x00200000-0x002FFFFF.
    return (a & 0x1E000000) == 0x06000000 || (a & 0x1FF00000) == 0x00200000;
}

std::string hex(u32 v) {
    char b[12];
    std::snprintf(b, sizeof b, "%08X", v);
    return b;
}
} // namespace

const SH2Module* const* g_sh2_modules = nullptr;
int g_sh2_nmodules = 0;

// Pushes itself on the front of the list, which holds the object's own address: it must stay in
// place for as long as it is linked.
ModuleRegistration::ModuleRegistration(SH2Module& m, int order_, ModuleFamily family_)
    : module(&m), order(order_), family(family_), next(g_module_regs) {
    g_module_regs = this;
}

Routine::Routine(const SH2Module& m, u32 address_, SH2Fn fn_, u16 size_)
    : module(&m), address(address_), fn(fn_), size(size_), ran(&g_unbuilt_ran), estimate(nullptr),
      next(g_routine_regs) {
    g_routine_regs = this;
}

namespace {
// Walking the links themselves makes removing the head the same case as any other. An element that
// is not in the list changes nothing.
template <class T> void unlink(T*& head, const T* gone) {
    for (T** at = &head; *at; at = &(*at)->next)
        if (*at == gone) {
            *at = gone->next;
            return;
        }
}

template <class T> std::vector<T*> linked(T* head) {
    std::vector<T*> all;
    for (T* r = head; r; r = r->next)
        all.push_back(r);
    return all;
}
} // namespace

std::vector<ModuleRegistration*> sh2_linked_modules() {
    return linked(g_module_regs);
}
std::vector<Routine*> sh2_linked_routines() {
    return linked(g_routine_regs);
}
void sh2_unlink(const ModuleRegistration& registration) {
    unlink(g_module_regs, &registration);
}
void sh2_unlink(const Routine& routine) {
    unlink(g_routine_regs, &routine);
}

// Sorts the modules by position, then checks each one, gathers its routines by address and points
// the module at the finished tables. The modules and routines are filled in place, and any broken
// rule throws.
BuiltRegistry sh2_build_registry(const std::vector<ModuleRegistration*>& modules,
                                 const std::vector<Routine*>& routines) {
    std::vector<ModuleRegistration*> order(modules);
    std::stable_sort(
        order.begin(), order.end(),
        [](const ModuleRegistration* a, const ModuleRegistration* b) { return a->order < b->order; });
    // After the sort equal positions are neighbours, so comparing adjacent pairs finds every
    // duplicate.
    for (size_t i = 1; i < order.size(); i++)
        if (order[i]->order == order[i - 1]->order)
            throw std::runtime_error("modules " + std::string(order[i - 1]->module->name) + " and " +
                                     order[i]->module->name + " share registry position " +
                                     std::to_string(order[i]->order));
    BuiltRegistry built;
    for (ModuleRegistration* reg : order) {
        SH2Module& m = *reg->module;
        u32 last = m.base + m.size - 1;
        // The board firmware's modules run from its ROM; every other module from work RAM.
        bool in_rom = reg->family == ModuleFamily::Firmware && last < kFirmwareRomEnd;
        // last < m.base catches a range that wraps past 32 bits: base 0xFFFFFF00 with size 0x200
        // ends at 0xFF. Outside the firmware ROM both ends must also share their top 12 bits, so
        // 0x060FF000 with size 0x2000 is refused for ending at 0x06100FFF.
        if (m.size == 0 || m.size > kWorkRamSize || last < m.base ||
            (!in_rom && (!inside_work_ram(m.base) || !inside_work_ram(last) ||
                         (m.base & 0xFFF00000) != (last & 0xFFF00000))))
            throw std::runtime_error("module " + std::string(m.name) +
                                     " does not lie inside one work-RAM area");
        std::vector<Routine*> mine;
        for (Routine* r : routines)
            if (r->module == &m) mine.push_back(r);
        std::sort(mine.begin(), mine.end(),
                  [](const Routine* a, const Routine* b) { return a->address < b->address; });
        for (size_t i = 0; i < mine.size(); i++) {
            // The unsigned subtraction also rejects addresses below the base: 0x0600FFFE -
            // 0x06010000 wraps to 0xFFFFFFFE.
            if (mine[i]->address - m.base >= m.size)
                throw std::runtime_error("routine " + hex(mine[i]->address) + " lies outside module " +
                                         m.name);
            if (i > 0 && mine[i]->address == mine[i - 1]->address)
                throw std::runtime_error("two routines at " + hex(mine[i]->address) + " in module " + m.name);
        }
        ModuleTables& t = tables().emplace_back();
        t.funcs.reserve(mine.size());
        for (Routine* r : mine) {
            t.funcs.push_back({r->address, r->fn});
            t.sizes.push_back(r->size);
        }
        // Sized in full before any slot's address is taken, since a later resize could move the
        // bytes. Index i means the same routine in funcs, sizes and ran.
        t.ran.assign(mine.size(), 0);
        for (size_t i = 0; i < mine.size(); i++) {
            mine[i]->ran = &t.ran[i];
            mine[i]->estimate = timing_estimate::slot_for(m, reg->family, mine[i]->address, mine[i]->size);
        }
        m.funcs = t.funcs.data();
        m.nfuncs = u32(mine.size());
        m.ran = t.ran.data();
        m.sizes = t.sizes.data();
        built.modules.push_back(&m);
        g_families.emplace_back(&m, reg->family);
    }
    return built;
}

void sh2_registry_init() {
    if (g_built) return;
    try {
        g_registry = sh2_build_registry(sh2_linked_modules(), sh2_linked_routines()).modules;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vessner: %s\n", e.what());
        std::fflush(stderr);
        // _Exit skips static destructors and exit handlers, hence the explicit flush before it.
        std::_Exit(1);
    }
    // Points into g_registry's storage, so that vector must not change after this.
    g_sh2_modules = g_registry.data();
    g_sh2_nmodules = int(g_registry.size());
    // Set before host_function_table_init, so a call from there back into this function would
    // return at once.
    g_built = true;
    host_function_table_init();
}

ModuleFamily sh2_module_family(const SH2Module* m) {
    for (auto& [mod, family] : g_families)
        if (mod == m) return family;
    // A module that has not been through a build also counts as Test.
    return ModuleFamily::Test;
}
