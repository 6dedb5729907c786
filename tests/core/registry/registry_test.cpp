#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "runtime/core/frame.h"
#include "runtime/core/registry_lists.h"

// Test modules: a program at 0x06004000, two overlays sharing 0x060E0000, and
// small modules in low work RAM to fill the eight active slots.
namespace p_tmain {
// The CRC stays 0 until the fixture computes it from the loaded bytes; the entry, size and ran
// tables that tests read come from the registry build.
SH2Module module{"TMAIN", 0x06004000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
// The number is the module's position in the registry. Two modules may not share one, so the test
// modules take 100 to 102 and 110 to 118.
ModuleRegistration registration{module, 100, ModuleFamily::Test};
// Declared ahead because each Routine object needs its function's address, while the function body
// passes that Routine to enter.
void f_06004000(SH2Context& ctx);
void f_06004100(SH2Context& ctx);
Routine r_06004000{module, 0x06004000, f_06004000, 1};
Routine r_06004100{module, 0x06004100, f_06004100, 2};
void f_06004000(SH2Context& ctx) {
    enter(ctx, r_06004000);
    rts(ctx);
}
void f_06004100(SH2Context& ctx) {
    // enter is what sets the routine's ran flag, which the coverage test reads. The overlay
    // routines below leave it out.
    enter(ctx, r_06004100);
    ctx.r[0] = 0x4100;
    rts(ctx);
}
} // namespace p_tmain

namespace p_tov_a {
// Same base as TOV_B but twice its size, so the two can't be active together and only the CRC of
// the loaded bytes tells them apart.
SH2Module module{"TOV_A", 0x060E0000, 0x200, 0, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 101, ModuleFamily::Test};
void f_060E0000(SH2Context& ctx) {
    ctx.r[0] = 0xA;
    rts(ctx);
}
Routine r_060E0000{module, 0x060E0000, f_060E0000, 2};
} // namespace p_tov_a

namespace p_tov_b {
SH2Module module{"TOV_B", 0x060E0000, 0x100, 0, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 102, ModuleFamily::Test};
void f_060E0000(SH2Context& ctx) {
    ctx.r[0] = 0xB;
    rts(ctx);
}
// An entry at an offset where TOV_A has none. Tests use it to get a single candidate for an
// address that both overlays cover.
void f_060E0040(SH2Context& ctx) {
    ctx.r[0] = 0xB40;
    rts(ctx);
}
Routine r_060E0000{module, 0x060E0000, f_060E0000, 2};
// The last argument is the routine's size as the build records it; the table test reads the 2 of
// the entry at the base back from sizes[0].
Routine r_060E0040{module, 0x060E0040, f_060E0040, 2};
} // namespace p_tov_b

// Nine small non-overlapping modules in low work RAM.
namespace p_tsmall {
// One more than the eight slots hold. Bases lie 0x1000 apart and each module is 0x100 long, so
// module 8 covers 0x00208000 to 0x002080FF and none evicts another by overlap.
SH2Module modules[9] = {
#define SMALL(i)                                                                                             \
    { "TSMALL" #i, 0x00200000 + (i)*0x1000, 0x100, 0, nullptr, 0, nullptr, nullptr, kModuleProgram }
    SMALL(0), SMALL(1), SMALL(2), SMALL(3), SMALL(4), SMALL(5), SMALL(6), SMALL(7), SMALL(8),
#undef SMALL
};
ModuleRegistration regs[9] = {
    {modules[0], 110, ModuleFamily::Test}, {modules[1], 111, ModuleFamily::Test},
    {modules[2], 112, ModuleFamily::Test}, {modules[3], 113, ModuleFamily::Test},
    {modules[4], 114, ModuleFamily::Test}, {modules[5], 115, ModuleFamily::Test},
    {modules[6], 116, ModuleFamily::Test}, {modules[7], 117, ModuleFamily::Test},
    {modules[8], 118, ModuleFamily::Test},
};
} // namespace p_tsmall

namespace {

// Writes a byte pattern that depends on the seed, so images loaded at one base get different CRCs.
// The mask turns an address into an offset in high work RAM: with base 0x060E0000 and seed 3, i =
// 1 writes 3 + 7 = 10 at 0xE0001. Bytes past size keep what they held.
void load_image(u32 base, u32 size, u8 seed) {
    for (u32 i = 0; i < size; i++)
        g_wram_h[(base + i) & 0xFFFFF] = u8(seed + i * 7);
}

class Registry : public ::testing::Test {
  protected:
    void SetUp() override {
        // The registry must exist before a test activates or looks up a module. Slots and hooks
        // outlive a test, so leftovers from the one before are dropped here.
        sh2_registry_init();
        sh2_deactivate_all();
        sh2_hooks_clear();
        std::memset(g_wram_h, 0, kWorkRamSize);
        // Forged images: each module's CRC is that of the bytes the test loads for it.
        load_image(0x06004000, 0x1000, 1);
        p_tmain::module.crc = sh2_crc32(g_wram_h + 0x4000, 0x1000, 0);
        load_image(0x060E0000, 0x200, 2);
        // Must be taken before TOV_B's image is written over the same bytes. After SetUp the first
        // 0x100 bytes at 0x060E0000 are TOV_B's, followed by the second half of TOV_A's.
        p_tov_a::module.crc = sh2_crc32(g_wram_h + 0xE0000, 0x200, 0);
        load_image(0x060E0000, 0x100, 3);
        p_tov_b::module.crc = sh2_crc32(g_wram_h + 0xE0000, 0x100, 0);
        // Registers start at zero, so a test can tell a value a routine or hook wrote from one
        // that was never set.
        std::memset(&ctx, 0, sizeof ctx);
        ctx.poll_budget = 256;
    }
    SH2Context ctx;
};

TEST(Crc32, standard_check_value_and_empty_input) {
    // 0xCBF43926 is the published check value of the standard CRC-32 for these nine digits.
    EXPECT_EQ(sh2_crc32(reinterpret_cast<const u8*>("123456789"), 9, 0), 0xCBF43926u);
    // With no bytes to read the seed comes back unchanged, and the null pointer is not followed.
    EXPECT_EQ(sh2_crc32(nullptr, 0, 0x12345678), 0x12345678u);
    // A running CRC continues from its seed.
    u32 part = sh2_crc32(reinterpret_cast<const u8*>("1234"), 4, 0);
    EXPECT_EQ(sh2_crc32(reinterpret_cast<const u8*>("56789"), 5, part), 0xCBF43926u);
}

TEST_F(Registry, tables_are_sorted_and_registry_keeps_its_order) {
    const SH2Module* b = sh2_module("TOV_B");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->nfuncs, 2u);
    // Entries are in ascending address order, which the search in sh2_lookup relies on; sizes runs
    // parallel to funcs.
    EXPECT_EQ(b->funcs[0].address, 0x060E0000u);
    EXPECT_EQ(b->funcs[1].address, 0x060E0040u);
    EXPECT_EQ(b->sizes[0], 2);
    int ia = -1, ib = -1;
    for (int i = 0; i < g_sh2_nmodules; i++) {
        if (g_sh2_modules[i] == &p_tov_a::module) ia = i;
        if (g_sh2_modules[i] == &p_tov_b::module) ib = i;
    }
    // Registry order follows the registration positions, 101 before 102, and not the order in
    // which static objects happen to be constructed.
    EXPECT_LT(ia, ib);
    EXPECT_EQ(sh2_module("NOPE"), nullptr);
}

TEST_F(Registry, routine_sets_its_coverage_flag) {
    const SH2Module* m = sh2_module("TMAIN");
    // Flags stay set once a routine has run, so they are cleared first. Indexes follow address
    // order: 0 is 0x06004000 and 1 is 0x06004100.
    m->ran[0] = m->ran[1] = 0;
    p_tmain::f_06004100(ctx);
    EXPECT_EQ(m->ran[0], 0);
    EXPECT_EQ(m->ran[1], 1);
}

// Builds a forged module for each fault the build refuses.
void build_forged_faults() {
    // a1 and a2 are the addresses of the two routines; message is a part of the expected error
    // text, since the full text also carries details.
    struct Case {
        const char* what;
        u32 base, size;
        u32 a1, a2;
        const char* message;
    };
    // Each case breaks one rule at its edge. A routine at 0x06010100 sits exactly at base plus
    // size, the first address outside. The last module would run from 0x060FFF00 to 0x06100100,
    // past the end of high work RAM at 0x06100000.
    const Case cases[] = {
        {"two routines at one address", 0x06010000, 0x100, 0x06010010, 0x06010010,
         "two routines at 06010010"},
        {"routine past the end", 0x06010000, 0x100, 0x06010010, 0x06010100, "lies outside module"},
        {"routine below the base", 0x06010000, 0x100, 0x0600FFFE, 0x06010010, "lies outside module"},
        {"module outside work RAM", 0x05C00000, 0x100, 0x05C00000, 0x05C00010, "does not lie inside"},
        {"module across an area's end", 0x060FFF00, 0x200, 0x060FFF00, 0x060FFF10, "does not lie inside"},
    };
    for (const Case& c : cases) {
        SH2Module m{"FORGED", c.base, c.size, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
        ModuleRegistration reg{m, 0, ModuleFamily::Test};
        Routine r1{m, c.a1, p_tmain::f_06004000, 1};
        Routine r2{m, c.a2, p_tmain::f_06004000, 1};
        // Declared after the objects it lists, so it is destroyed before them and takes them off
        // the linked lists while they still exist, also when the build throws.
        LinkedForScope linked({&reg}, {&r1, &r2});
        try {
            sh2_build_registry({&reg}, {&r1, &r2});
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(RegistryBuild, faults_are_errors) {
    build_forged_faults();
}

TEST(RegistryBuild, shared_registry_position_is_an_error) {
    // The two modules don't overlap and have no routines, so the shared position 5 is the only
    // thing left for the build to refuse.
    SH2Module a{"A", 0x06010000, 0x100, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
    SH2Module b{"B", 0x06020000, 0x100, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
    ModuleRegistration ra{a, 5, ModuleFamily::Test}, rb{b, 5, ModuleFamily::Test};
    LinkedForScope linked({&ra, &rb}, {});
    EXPECT_THROW(sh2_build_registry({&ra, &rb}, {}), std::runtime_error);
}

// Compares the registration's own address and not its module, because the test below registers one
// module twice.
bool linked_module(const ModuleRegistration* reg) {
    for (const ModuleRegistration* m : sh2_linked_modules())
        if (m == reg) return true;
    return false;
}
bool linked_routine(const Routine* routine) {
    for (const Routine* r : sh2_linked_routines())
        if (r == routine) return true;
    return false;
}

// Registrations made for a while leave the lists the registry is built from,
// whichever is taken off first; a scope's own go when it ends.
TEST(RegistryBuild, registrations_for_a_while_leave_the_lists) {
    // The static test modules are on these lists too, so the test compares against the starting
    // counts and not against zero.
    const size_t modules = sh2_linked_modules().size(), routines = sh2_linked_routines().size();
    for (bool first_off_first : {false, true}) {
        SCOPED_TRACE(first_off_first);
        SH2Module m{"SCOPED", 0x06010000, 0x100, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
        ModuleRegistration first_reg{m, 7, ModuleFamily::Test};
        Routine first_routine{m, 0x06010000, p_tmain::f_06004000, 1};
        ModuleRegistration second_reg{m, 8, ModuleFamily::Test};
        Routine second_routine{m, 0x06010010, p_tmain::f_06004000, 1};
        LinkedForScope linked({&first_reg, &second_reg}, {&first_routine, &second_routine});
        EXPECT_TRUE(linked_module(&first_reg) && linked_module(&second_reg));
        EXPECT_TRUE(linked_routine(&first_routine) && linked_routine(&second_routine));
        // Takes one of the pair off by hand, the older or the newer depending on the pass. The
        // scope's end must then cope with an entry that has already gone.
        sh2_unlink(first_off_first ? first_reg : second_reg);
        sh2_unlink(first_off_first ? first_routine : second_routine);
        EXPECT_EQ(sh2_linked_modules().size(), modules + 1);
        EXPECT_EQ(sh2_linked_routines().size(), routines + 1);
        EXPECT_TRUE(linked_module(first_off_first ? &second_reg : &first_reg));
        EXPECT_TRUE(linked_routine(first_off_first ? &second_routine : &first_routine));
    }
    // Checked after both scopes have ended; the entry that was not unlinked by hand must have left
    // with its scope.
    ASSERT_EQ(sh2_linked_modules().size(), modules);
    ASSERT_EQ(sh2_linked_routines().size(), routines);
    // The forged registrations of the build's fault cases leave nothing behind either.
    build_forged_faults();
    EXPECT_EQ(sh2_linked_modules().size(), modules);
    EXPECT_EQ(sh2_linked_routines().size(), routines);
}

TEST_F(Registry, identify_matches_base_and_crc) {
    // Each candidate's CRC runs over its own size, so TOV_B matches on the first 0x100 bytes
    // whatever follows them, while TOV_A needs all 0x200.
    load_image(0x060E0000, 0x100, 3);
    EXPECT_EQ(sh2_identify(0x060E0000), &p_tov_b::module);
    load_image(0x060E0000, 0x200, 2);
    EXPECT_EQ(sh2_identify(0x060E0000), &p_tov_a::module);
    EXPECT_EQ(sh2_identify(0x060E0004), nullptr); // not a base
    EXPECT_EQ(sh2_identify(0x05E00000), nullptr); // not work RAM
    // The flipped bit lies within both overlays' sizes, so neither CRC can match.
    g_wram_h[0xE0010] ^= 1;
    EXPECT_EQ(sh2_identify(0x060E0000), nullptr);
}

TEST_F(Registry, identify_containing_prefers_the_loaded_image) {
    bool exact = true;
    load_image(0x060E0000, 0x100, 3); // TOV_B is loaded
    EXPECT_EQ(sh2_identify_containing(0x060E0040, &exact), &p_tov_b::module);
    EXPECT_TRUE(exact);
    // With neither image loaded, only TOV_B has an entry at 0x060E0040.
    std::memset(g_wram_h + 0xE0000, 0, 0x200);
    // With no CRC match the answer falls back to the modules that have an entry at exactly this
    // address, and exact reports that it is only a guess.
    EXPECT_EQ(sh2_identify_containing(0x060E0040, &exact), &p_tov_b::module);
    EXPECT_FALSE(exact);
    // Both have an entry at the base: no single candidate.
    EXPECT_EQ(sh2_identify_containing(0x060E0000, &exact), nullptr);
    // Another active module covering the address blocks the candidate.
    sh2_activate(&p_tov_a::module);
    EXPECT_EQ(sh2_identify_containing(0x060E0040, &exact), nullptr);
}

TEST_F(Registry, activation_replaces_overlapping_modules) {
    sh2_activate(&p_tmain::module);
    sh2_activate(&p_tov_a::module);
    EXPECT_EQ(sh2_active_slot(1), &p_tov_a::module);
    // TOV_B overlaps TOV_A, which loses its place, and TOV_B ends up in the freed slot 1. TMAIN in
    // slot 0 does not overlap and stays.
    sh2_activate(&p_tov_b::module);
    EXPECT_EQ(sh2_active_slot(0), &p_tmain::module);
    EXPECT_EQ(sh2_active_slot(1), &p_tov_b::module);
    for (int i = 2; i < 8; i++)
        EXPECT_EQ(sh2_active_slot(i), nullptr);
}

TEST_F(Registry, reactivating_a_module_keeps_its_slot) {
    for (int i = 0; i < 4; i++)
        sh2_activate(&p_tsmall::modules[i]);
    // The module overlaps itself, so a plain evict-and-insert could move it; the slot number has
    // to stay the same.
    sh2_activate(&p_tsmall::modules[3]);
    EXPECT_EQ(sh2_active_slot(3), &p_tsmall::modules[3]);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(sh2_active_slot(i), &p_tsmall::modules[i]);
}

TEST_F(Registry, ninth_module_is_refused_with_a_warning) {
    for (int i = 0; i < 8; i++)
        sh2_activate(&p_tsmall::modules[i]);
    // Capture starts only now, so the exact comparison below covers what the ninth activation
    // prints and nothing from the first eight.
    testing::internal::CaptureStderr();
    sh2_activate(&p_tsmall::modules[8]);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "vessner: more than 8 modules active\n");
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(sh2_active_slot(i), &p_tsmall::modules[i]);
}

TEST_F(Registry, lookup_folds_cache_through_and_searches_active_slots) {
    EXPECT_EQ(sh2_lookup(0x06004100), nullptr); // nothing active
    sh2_activate(&p_tmain::module);
    EXPECT_EQ(sh2_lookup(0x06004100), &p_tmain::f_06004100);
    // Address bits 31 to 29 are 001 here, the SH-2's cache-through area, and clearing them gives
    // 0x06004100. In 0xA6004100 they are 101, so that address is left alone and finds nothing.
    EXPECT_EQ(sh2_lookup(0x26004100), &p_tmain::f_06004100);
    // Inside the routine's body but not its entry; lookup matches entry addresses only.
    EXPECT_EQ(sh2_lookup(0x06004102), nullptr);
    EXPECT_EQ(sh2_lookup(0xA6004100), nullptr); // only 001 folds
}

// The search over a module's entries, for counts at and around powers of two:
// every entry is found, and no address below, between or past them is.
TEST_F(Registry, lookup_finds_every_entry_of_a_module_of_any_size) {
    for (u32 n : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 15u, 16u, 17u, 33u}) {
        SCOPED_TRACE(n);
        // Static, so one module object is rebuilt for each count and still exists after the loop,
        // when global tables may refer to it.
        static SH2Module m{"SEARCHED", 0x06010000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
        ModuleRegistration reg{m, 0, ModuleFamily::Test};
        // Held by pointer so that growing the vector doesn't move the Routine objects; the two
        // lists below keep their raw addresses.
        std::vector<std::unique_ptr<Routine>> routines;
        std::vector<Routine*> list;
        std::vector<const Routine*> linked_routines;
        for (u32 i = 0; i < n; i++) {
            routines.push_back(std::make_unique<Routine>(m, 0x06010010 + i * 0x10, p_tmain::f_06004000, 1));
            list.push_back(routines.back().get());
            linked_routines.push_back(routines.back().get());
        }
        LinkedForScope linked({&reg}, linked_routines);
        sh2_build_registry({&reg}, list);
        sh2_deactivate_all();
        // Puts the module straight into slot 0 after the others are cleared, so a hit can only
        // come from the table just built.
        sh2_set_active_slot(0, &m);
        EXPECT_EQ(sh2_lookup(0x06010000), nullptr); // below the first
        for (u32 i = 0; i < n; i++) {
            EXPECT_EQ(sh2_lookup(0x06010010 + i * 0x10), &p_tmain::f_06004000) << i;
            EXPECT_EQ(sh2_lookup(0x06010012 + i * 0x10), nullptr) << i; // between, and past the last
        }
        // Empties the slot before this pass's routines are destroyed.
        sh2_deactivate_all();
    }
}

TEST_F(Registry, call_to_overlay_base_identifies_and_swaps_the_overlay) {
    sh2_activate(&p_tmain::module);
    sh2_activate(&p_tov_a::module);
    load_image(0x060E0000, 0x100, 3); // TOV_B is what is loaded now
    // TOV_A is still active with a routine at this address, so a plain slot lookup would run the
    // wrong overlay. A call to a module's base checks the bytes in memory first.
    sh2_call(ctx, 0x260E0000);        // cache-through form of the base
    EXPECT_EQ(ctx.r[0], 0xBu);
    EXPECT_EQ(sh2_active_slot(1), &p_tov_b::module);
}

TEST_F(Registry, call_to_program_base_is_a_program_start) {
    sh2_activate(&p_tmain::module);
    // Holds back anything the program start prints; the text is not checked.
    testing::internal::CaptureStderr();
    try {
        sh2_call(ctx, 0x06004000);
        ADD_FAILURE() << "no program start";
    } catch (const ProgramStart& p) {
        // A call to the base of a module of the program kind doesn't run its routine but throws,
        // so the caller's frames unwind before the new program begins.
        EXPECT_EQ(p.pc, 0x06004000u);
    }
    testing::internal::GetCapturedStderr();
}

TEST_F(Registry, ordinary_call_runs_the_routine) {
    sh2_activate(&p_tmain::module);
    // rts returns by copying pr to pc, so finding this address in pc shows the routine ran to its
    // return.
    ctx.pr = 0x06004222;
    sh2_call(ctx, 0x06004100);
    EXPECT_EQ(ctx.r[0], 0x4100u);
    EXPECT_EQ(ctx.pc, 0x06004222u);
}

// Reads what an earlier hook wrote, so r4 is 42 only if the hook that sets r3 to 41 ran first.
void set_r3_plus_one(SH2Context& ctx, u32) {
    ctx.r[4] = ctx.r[3] + 1;
}
int g_hook_calls;
void count_hook(SH2Context&, u32) {
    g_hook_calls++;
}
// Adds to the address whose hooks are being run, so the table grows in the middle of a pass.
void add_hook_during_hook(SH2Context&, u32 a) {
    sh2_hook_add(a, count_hook);
}

TEST_F(Registry, hooks_run_in_registration_order) {
    sh2_hook_set(0x06007834, 0x13, 41); // register number masked to r3
    sh2_hook_add(0x06007834, set_r3_plus_one);
    sh2_hook(ctx, 0x06007834);
    EXPECT_EQ(ctx.r[3], 41u);
    EXPECT_EQ(ctx.r[4], 42u);
    // Cleared so that a wrong match at the next address would show up as 41.
    ctx.r[3] = 0;
    sh2_hook(ctx, 0x06007838); // another address: nothing
    EXPECT_EQ(ctx.r[3], 0u);
}

TEST_F(Registry, hook_added_during_a_hook_runs_in_the_same_pass) {
    g_hook_calls = 0;
    sh2_hook_add(0x060091AC, add_hook_during_hook);
    sh2_hook(ctx, 0x060091AC);
    EXPECT_EQ(g_hook_calls, 1);
}

TEST_F(Registry, hook_table_holds_64_entries) {
    g_hook_calls = 0;
    for (int i = 0; i < 64; i++)
        sh2_hook_add(0x06037664, count_hook);
    // The table is full now. This hook and the register set after it are both dropped, so the
    // count stays 64 and r1 stays 0.
    sh2_hook_add(0x06037664, count_hook);
    sh2_hook_set(0x06037664, 1, 7);
    sh2_hook(ctx, 0x06037664);
    EXPECT_EQ(g_hook_calls, 64);
    EXPECT_EQ(ctx.r[1], 0u);
}

void stand_in_a(SH2Context& ctx) {
    ctx.r[0] = 0x5A;
    rts(ctx);
}
void stand_in_b(SH2Context& ctx) {
    ctx.r[0] = 0x5B;
    rts(ctx);
}

TEST_F(Registry, routine_override_stands_in_for_its_scope_only) {
    sh2_activate(&p_tmain::module);
    {
        RoutineOverride outer(0x06004100, stand_in_a);
        EXPECT_EQ(sh2_lookup(0x26004100), stand_in_a); // the cache-through twin too
        {
            // The innermost override for an address wins; when it ends, the outer one applies
            // again.
            RoutineOverride inner(0x06004100, stand_in_b);
            ctx.pr = 0x06004F00;
            call_via(ctx, 0x06004100, 0x06004F00);
            EXPECT_EQ(ctx.r[0], 0x5Bu);
        }
        sh2_call(ctx, 0x06004100);
        EXPECT_EQ(ctx.r[0], 0x5Au);
        // An address with no routine at all, and a module's base, which would
        // otherwise start a program.
        RoutineOverride empty(0x06004200, stand_in_b);
        RoutineOverride base(0x06004000, stand_in_b);
        ctx.r[0] = 0;
        sh2_call(ctx, 0x06004200);
        EXPECT_EQ(ctx.r[0], 0x5Bu);
        ctx.r[0] = 0;
        sh2_call(ctx, 0x06004000);
        EXPECT_EQ(ctx.r[0], 0x5Bu);
    }
    EXPECT_EQ(sh2_lookup(0x06004100), p_tmain::f_06004100);
    EXPECT_EQ(sh2_lookup(0x06004200), nullptr);
}

TEST_F(Registry, routine_override_also_takes_direct_calls_of_the_routine) {
    sh2_activate(&p_tmain::module);
    ctx.r[0] = 0;
    {
        // Given in cache-through form, yet it also takes calls made straight to the function,
        // where no address is looked up.
        RoutineOverride outer(0x26004100, stand_in_a);
        call(ctx, p_tmain::f_06004100, 0x06004F00);
        EXPECT_EQ(ctx.r[0], 0x5Au);
        {
            RoutineOverride inner(0x06004100, stand_in_b);
            jump(ctx, p_tmain::f_06004100);
            EXPECT_EQ(ctx.r[0], 0x5Bu);
        }
        EXPECT_EQ(sh2_direct_target(p_tmain::f_06004100), stand_in_a);
    }
    EXPECT_EQ(g_sh2_override_count, 0u);
    EXPECT_EQ(sh2_direct_target(p_tmain::f_06004100), p_tmain::f_06004100);
}

// With no module active, a stand-in still takes direct calls of the routine
// at its address when only one module has one there; where two do, it cannot
// say which, and neither routine's direct calls are taken.
TEST_F(Registry, routine_override_of_an_inactive_module_takes_the_one_routine_at_its_address) {
    {
        RoutineOverride only_main(0x06004100, stand_in_a);
        RoutineOverride only_b(0x060E0040, stand_in_b);
        RoutineOverride both_overlays(0x060E0000, stand_in_a);
        EXPECT_EQ(sh2_direct_target(p_tmain::f_06004100), stand_in_a);
        EXPECT_EQ(sh2_direct_target(p_tov_b::f_060E0040), stand_in_b);
        EXPECT_EQ(sh2_direct_target(p_tov_a::f_060E0000), p_tov_a::f_060E0000);
        EXPECT_EQ(sh2_direct_target(p_tov_b::f_060E0000), p_tov_b::f_060E0000);
    }
    // With one of the two active, the active one's routine is the one.
    sh2_activate(&p_tov_b::module);
    RoutineOverride active_b(0x060E0000, stand_in_a);
    // The same address was ambiguous above; now TOV_B's being active settles it, and TOV_A's
    // routine keeps its own direct calls.
    EXPECT_EQ(sh2_direct_target(p_tov_b::f_060E0000), stand_in_a);
    EXPECT_EQ(sh2_direct_target(p_tov_a::f_060E0000), p_tov_a::f_060E0000);
}

} // namespace
