/*
 * Reads the Saturn sources as plain text and holds what they say against the routines the program
 * registers. Some tests run over the real tree: read_tree feeds scan, whose sites go to check or
 * landed_by_address, while memory_names feeds doubly_named and against_lists. The others hand the
 * same functions small sources written in strings, with a table row for each form and the count it
 * must give, so the scanner's own rules are pinned down too. The tests share no mutable state, and
 * overlay is the predicate they pass wherever a stage may or may not be loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/recompiled/targets/call_targets.h"
#include "tests/recompiled/targets/saturn_memory_doubles.h"

namespace {

using namespace call_targets;

// Fixed width matters to the callers: the planted sources cut the prefix off with substr(2) and
// need exactly eight upper-case digits left, as in 0x06100000 giving 06100000 for an f_ name or a
// report line. The ten characters and the terminator fit the buffer.
std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%08X", v);
    return b;
}

TEST(SaturnCallTargets, every_known_target_is_a_registered_routine) {
    // Paths come back relative to the top folder, and the folder below recompiled/saturn decides
    // which module a call belongs to, so the top must be the repository root.
    const Scan s = scan(read_tree(OSTREL_SOURCE_DIR, "recompiled/saturn"));
    const Verdict v = check(s, registered_routines());
    // Built once and attached to each list's failure, so a failing list shows the whole verdict
    // and not just a false condition.
    const std::string text = report(s, v);
    // The report quotes calls as written in the sources, so it goes through %s; a percent sign in
    // quoted code would otherwise be taken as a format.
    std::printf("%s", text.c_str());
    // Guards against a vacuous pass: a wrong folder or a scanner that finds nothing would leave
    // the three lists below empty, and only this count would tell.
    EXPECT_GT(v.answered, 1000);
    EXPECT_TRUE(v.wrong.empty()) << text;
    // A target in the window of a module not built yet is kept apart from the wrong ones by check,
    // but it fails this test all the same.
    EXPECT_TRUE(v.pending.empty()) << text;
    // A name without a value yields no wrong line and no answered count, so the checks above would
    // pass over it; it has to be asked for separately.
    EXPECT_TRUE(s.unresolved.empty()) << text;
}

// A stage overlay is loaded at run time into the window the overlays share:
// the main program reaches it by address; the overlay, loaded itself when it
// runs, reaches its own routines and the main program's directly.
bool overlay(const Routines::Module& m, const Routines::Module*) { return m.name.rfind("STG_", 0) == 0; }

// A landed routine called by its address, through the frame's calls or a
// helper that hands its target on, is a fault: the call names the routine's
// function.
TEST(SaturnCallTargets, no_landed_routine_is_called_by_address) {
    const Scan s = scan(read_tree(OSTREL_SOURCE_DIR, "recompiled/saturn"));
    // Compared as text with the empty string, not by count, so that a failure prints each
    // offending site with its place and target.
    EXPECT_EQ(listing(landed_by_address(s, registered_routines(), overlay)), "")
        << "call these routines directly:";
}

// Tries the rule of landed_by_address on made-up modules, so the expected counts do not depend on
// what the real program registers.
TEST(SaturnCallTargets, calls_by_address_that_stay_are_not_listed) {
    Routines r;
    // One routine of 0x40 bytes at 0x06010000. The address 0x06010020 used by a row below lies
    // within it but is no entry, so a call there is not listed.
    r.modules.push_back({"MNK", 0x06004000, 0x7722C, {{0x06010000, 0x40}}});
    // STG_B and STG_C share the base 0x060E0000, as overlays of one window do. 0x060E0200 lies in
    // both ranges but is an entry of STG_C alone, so from stg_b it counts as another overlay's
    // routine.
    r.modules.push_back({"STG_B", 0x060E0000, 0x12034, {{0x060E0100, 0x10}}});
    r.modules.push_back({"STG_C", 0x060E0000, 0xB4C4, {{0x060E0200, 0x10}}});
    // Leaves the body of f open; the loop below adds the closing brace after each row's code. The
    // text is only scanned, not compiled, so a row may even define a helper in the middle of it.
    const std::string head = "#include \"runtime/core/frame.h\"\nconstexpr u32 kOwn = 0x060E0100;\n"
                             "void f(SH2Context& ctx, const Timing& tm, u32 r) {\n";
    // The folder in file makes the caller's module, which is why the same call_via(ctx, kOwn, 0)
    // gives 0 from mnk, where the stage may not be the one loaded, and 1 from stg_b, whose own
    // routine it is.
    struct Case {
        const char* why;
        const char* file;
        std::string body;
        // Counts sites, not sources: a body with two calls to the landed routine expects 2.
        size_t listed;
    } cases[] = {
        {"the main program's own routine", "recompiled/saturn/mnk/x/x.cpp", "polled_via(ctx, tm, 0x06010000, 0);", 1},
        {"a jump to it through a sum of constants", "recompiled/saturn/mnk/x/x.cpp",
         "constexpr u32 kBase = 0x06010000, kAt = kBase + 0;\njump_via(ctx, kAt);", 1},
        {"an overlay from the main program", "recompiled/saturn/mnk/x/x.cpp", "call_via(ctx, kOwn, 0);", 0},
        {"an overlay's own routine", "recompiled/saturn/stg_b/x.cpp", "call_via(ctx, kOwn, 0);", 1},
        {"the main program's routine from an overlay", "recompiled/saturn/stg_b/x.cpp", "call_via(ctx, 0x06010000, 0);", 1},
        {"another overlay's routine from an overlay", "recompiled/saturn/stg_b/x.cpp", "call_via(ctx, 0x060E0200, 0);", 0},
        {"no routine there", "recompiled/saturn/mnk/x/x.cpp", "call_via(ctx, 0x06010020, 0);", 0},
        {"known at run time only", "recompiled/saturn/mnk/x/x.cpp", "call_via(ctx, r, 0); call_via(ctx, ctx.r[3], 0);", 0},
        {"already direct", "recompiled/saturn/mnk/x/x.cpp", "polled_call(ctx, tm, f_06010000, 0);", 0},
        // A helper hands the context on through a member.
        {"the context from a member function", "recompiled/saturn/mnk/x/x.cpp",
         "polled_via(ctx(), tm, 0x06010000, 0); jump_via(w.c.ctx(), 0x06010000);", 2},
        {"the context in a member", "recompiled/saturn/mnk/x/x.cpp",
         "call_via(ctx_, 0x06010000, 0); polled_via(ctx_, tm, 0x06010000, 0);", 2},
        {"a wrapper called with the context from a member", "recompiled/saturn/mnk/x/x.cpp",
         "inline void via(SH2Context& ctx, u32 target) { jump_via(ctx, target); }\nvia(ctx(), 0x06010000);", 1},
    };
    for (const Case& c : cases) {
        const std::vector<CallSite> sites =
            landed_by_address(scan({{c.file, head + c.body + "\n}\n"}}), r, overlay);
        // The row's description is the only thing that tells a failing case from the others, and
        // the check is not fatal, so the remaining rows still run.
        EXPECT_EQ(sites.size(), c.listed) << c.why;
    }
}

// The SH-2 code loads a routine's address into a register and calls through
// it, at once or after other work, or through a copy in another register:
// the last write of the register before the call, a plain load in the call's
// block or one around it, names the target.
// A later write, a load in an inner block, a load that is a branch's only or
// a write anywhere in a loop around the call leaves the target to run time.
TEST(SaturnCallTargets, a_constant_loaded_into_the_called_register_is_listed) {
    Routines r;
    // With MNK alone registered and each row placed in its folder, a listed site can only be a
    // call to the module's own routine; what varies is whether the register's value can be traced.
    r.modules.push_back({"MNK", 0x06004000, 0x7722C, {{0x06010000, 0x40}}});
    // The parameter r stands for a value known at run time only. Rows that declare u32* r = ctx.r
    // use the name for the register array instead, and the scanner must tell the two apart.
    const std::string head = "#include \"runtime/core/frame.h\"\nconstexpr u32 kWait = 0x06010000;\n"
                             "void f(SH2Context& ctx, const Timing& tm, u32 r) {\n";
    // Order in the text is not enough to decide a row. In the loop row the load from memory stands
    // below the call, yet the second pass calls through it, so 0 is expected; in the row called
    // twice nothing writes r[3] between the calls, so one load serves both and 2 is expected.
    struct Case {
        const char* why;
        std::string body;
        size_t listed;
    } cases[] = {
        {"a literal", "ctx.r[13] = 0x06010000;\nblock(ctx, tm, 2);\npolled_via(ctx, tm, ctx.r[13], 0);", 1},
        {"a named constant, called twice", "ctx.r[3] = kWait;\ncall_via(ctx, ctx.r[3], 0);\ncall_via(ctx, ctx.r[3], 2);", 2},
        {"through a helper's context", "c.ctx.r[2] = kWait;\ncall_via(c.ctx, c.ctx.r[2], 0);", 1},
        {"a point inside the routine", "ctx.r[3] = 0x06010020;\njump_via(ctx, ctx.r[3]);", 0},
        {"loaded again from memory", "ctx.r[3] = kWait;\nctx.r[3] = ld32(ctx.r[4]);\njump_via(ctx, ctx.r[3]);", 0},
        {"changed after the load", "ctx.r[3] = kWait;\nctx.r[3] += 4;\njump_via(ctx, ctx.r[3]);", 0},
        {"handed on to be written", "ctx.r[3] = kWait;\nstep(&ctx.r[3]);\njump_via(ctx, ctx.r[3]);", 0},
        {"written in an inner block", "ctx.r[3] = kWait;\nif (r) {\nctx.r[3] = r;\n}\njump_via(ctx, ctx.r[3]);", 0},
        {"called in an inner block", "ctx.r[3] = kWait;\nif (r) {\njump_via(ctx, ctx.r[3]);\n}", 1},
        {"through the routine's register array", "u32* r = ctx.r;\nr[14] = kWait;\nfor (u32 i = 0; i < 2; i++) {\n"
         "call_via(ctx, r[14], i);\n}", 1},
        {"the register array of no context", "u32* r = table;\nr[14] = kWait;\ncall_via(ctx, r[14], 0);", 0},
        {"written again in a loop around the call",
         "ctx.r[3] = kWait;\nfor (u32 i = 0; i < 2; i++) {\ncall_via(ctx, ctx.r[3], i);\nctx.r[3] = ld32(i);\n}", 0},
        {"loaded by a branch only", "ctx.r[3] = r;\nif (r == 0) ctx.r[3] = kWait;\njump_via(ctx, ctx.r[3]);", 0},
        {"another register", "ctx.r[3] = kWait;\nctx.r[13] = r;\njump_via(ctx, ctx.r[13]);", 0},
        {"copied from the register loaded with it, in a loop",
         "ctx.r[11] = kWait;\nfor (u32 i = 0; i < 2; i++) {\nctx.r[3] = ctx.r[11];\ncall_via(ctx, ctx.r[3], i);\n}", 1},
        {"copied through two registers of the routine's array",
         "u32* r = ctx.r;\nr[12] = kWait;\nr[11] = r[12];\nr[3] = r[11];\njump_via(ctx, r[3]);", 1},
        {"copied from a register changed after its load",
         "ctx.r[11] = kWait;\nctx.r[11] += 2;\nctx.r[3] = ctx.r[11];\ncall_via(ctx, ctx.r[3], 0);", 0},
        // Its test against the constant it was just loaded with always
        // holds: the call through it is a by-address call that never runs.
        {"tested against the constant before a direct call",
         "ctx.r[3] = kWait;\nbranch_poll(ctx, tm);\nif (ctx.r[3] == kWait)\ncall(ctx, f_06010000, 0);\nelse\n"
         "call_via(ctx, ctx.r[3], 0);",
         1},
        {"the same test, the other way round", "u32* r = ctx.r;\nr[3] = kWait;\nif (r[3] != kWait) return jump_via(ctx, r[3]);", 1},
        {"a held register tested before a direct call",
         "if (ctx.r[10] == kWait)\ncall(ctx, f_06010000, 0);\nelse\ncall_via(ctx, ctx.r[10], 0);", 0},
    };
    for (const Case& c : cases) {
        const Scan s = scan({{"recompiled/saturn/mnk/x/x.cpp", head + c.body + "\n}\n"}});
        EXPECT_EQ(landed_by_address(s, r, overlay).size(), c.listed) << c.why;
        // A register that cannot be traced must count as a run-time target, not as an unresolved
        // name; otherwise ordinary register calls would fail the check over the whole tree.
        EXPECT_TRUE(s.unresolved.empty()) << c.why;
    }
}

// A helper defined in one source and declared in a header hands its target
// on for every source that includes the header; a member of the same name
// declared in a class is another function.
TEST(SaturnCallTargets, a_helper_of_another_source_is_followed_through_its_header) {
    Routines r;
    r.modules.push_back({"MNK", 0x06004000, 0x7722C, {{0x06010000, 0x40}}});
    // Holds the definition that shows which argument is the target: step goes on to call_via, so
    // the second argument of run_step is the one to follow.
    const SourceFile helper{
        "recompiled/saturn/mnk/x/steps.cpp",
        "#include \"runtime/core/frame.h\"\n#include \"recompiled/saturn/mnk/x/steps.h\"\n"
        "void run_step(SH2Context& ctx, u32 step, u32 ret) { call_via(ctx, step, ret); }\n"};
    // Sees run_step through the header only. The address is written here, so this is the site to
    // be listed; in the helper the target is a mere parameter.
    const std::string user = "#include \"recompiled/saturn/mnk/x/steps.h\"\n"
                             "void f(SH2Context& ctx) { run_step(ctx, 0x06010000, 0); }\n";
    struct Case {
        const char* why;
        const char* header;
        size_t listed;
    } cases[] = {
        {"declared at namespace scope", "void run_step(SH2Context& ctx, u32 step, u32 ret);\n", 1},
        {"only a member of that name",
         "struct Steps {\n    void run_step(SH2Context& ctx, u32 step, u32 ret);\n};\n", 0},
    };
    for (const Case& c : cases) {
        // The helper and the user stay the same in both rows and only the header changes, so a
        // difference in the count comes from how run_step is declared.
        const Scan s = scan({{"recompiled/saturn/mnk/x/steps.h", c.header},
                             helper,
                             {"recompiled/saturn/mnk/x/user.cpp", user}});
        EXPECT_EQ(landed_by_address(s, r, overlay).size(), c.listed) << c.why;
    }
}

// Wrong targets planted in small sources, held against the real program's routines.
TEST(SaturnCallTargets, planted_wrong_targets_are_listed) {
    const Routines routines = registered_routines();
    // These point into the vector held by routines, which is const and lives to the end of the
    // test; the loop takes its elements by reference so that the addresses are not those of
    // copies.
    const Routines::Module* mnk = nullptr;
    const Routines::Module* stg_c = nullptr;
    for (const Routines::Module& m : routines.modules) {
        if (m.name == "MNK") mnk = &m;
        if (m.name == "STG_C") stg_c = &m;
    }
    // Fatal on purpose: both pointers are dereferenced right below.
    ASSERT_TRUE(mnk && stg_c);
    // A routine of some length, a point inside it, and an address no module holds.
    auto routine = mnk->entries.begin();
    while (routine->second < 8) ++routine;
    // The search above guarantees at least 8 bytes, so entry + 4 is still within the routine: from
    // an entry at 0x06010000, inside is 0x06010004.
    const u32 entry = routine->first, inside = entry + 4, nowhere = 0x06100000;
    // Takes the fourth entry, so STG_C needs at least four. The address must not be an entry of
    // STG_B as well, or the row that calls it from stg_b would be answered instead of wrong.
    const u32 overlay_entry = std::next(stg_c->entries.begin(), 3)->first;
    const std::string head = "#include \"runtime/core/frame.h\"\n";

    // The three counts are independent: a choice between entry and inside gives two sites, one
    // answered and one wrong, while a target with a run-time part, such as entry + k, adds to none
    // of them.
    struct Case {
        const char* why;
        std::string file, text;
        size_t wrong;       // listed as wrong
        int answered;
        size_t unresolved;
        std::string listed; // a part of the first wrong line
    } cases[] = {
        {"a literal inside a routine", "recompiled/saturn/mnk/planted.cpp",
         head + "void f(SH2Context& ctx) { call_via(ctx, " + hex(inside) + ", 0x06004010); }\n", 1, 0, 0,
         "inside MNK's routine at " + hex(entry).substr(2)},
        {"a named constant in a namespace, where no module is", "recompiled/saturn/mnk/planted.cpp",
         head + "namespace callee {\nconstexpr u32 kStray = " + hex(nowhere) +
             ";\n}\nvoid f(SH2Context& ctx) {\n    jump_via(ctx, callee::kStray);\n}\n",
         1, 0, 0, "planted.cpp:6: jump_via(ctx, callee::kStray) -> 06100000: no routine is registered there"},
        {"a bare name beside a field offset of the same name in a namespace of its own", "recompiled/saturn/mnk/planted.cpp",
         head + "constexpr u32 kPart = " + hex(inside) + ";\nnamespace at {\nconstexpr u32 kPart = 0x10;\n}\n"
                "void f(SH2Context& ctx) { call_via(ctx, kPart, at::kPart); }\n",
         1, 0, 0, "inside MNK's routine"},
        {"a sum of constants", "recompiled/saturn/mnk/planted.cpp",
         head + "constexpr u32 kBase = " + hex(entry) + ", kStep = kBase + 4;\nvoid f(SH2Context& ctx) { jump_via(ctx, kStep); }\n",
         1, 0, 0, "kStep"},
        {"a host function named by a wrong address", "recompiled/saturn/mnk/planted.cpp",
         head + "void f_" + hex(inside).substr(2) + "(SH2Context&);\nvoid f(SH2Context& ctx) { call(ctx, f_" +
             hex(inside).substr(2) + ", 0); }\n",
         1, 0, 0, "call(ctx, f_"},
        {"one arm of a choice", "recompiled/saturn/mnk/planted.cpp",
         head + "void f(SH2Context& ctx, bool b) { call_via(ctx, b ? " + hex(entry) + " : " + hex(inside) + ", 0); }\n",
         1, 1, 0, "b ?"},
        {"through a wrapper of the call", "recompiled/saturn/mnk/planted.cpp",
         head + "inline void via(SH2Context& ctx, int tm, u32 target, u32 ret) { call_via(ctx, target, ret); }\n"
                "void f(SH2Context& ctx) { via(ctx, 0, " + hex(nowhere) + ", 0); via(ctx, 0, " + hex(entry) + ", 0); }\n",
         1, 1, 0, "via(ctx, 0, 0x06100000, 0)"},
        {"an overlay's own image holds only its own routines", "recompiled/saturn/stg_b/planted.cpp",
         head + "void f(SH2Context& ctx) { call_via(ctx, " + hex(overlay_entry) + ", 0); }\n", 1, 0, 0, "stg_b"},
        {"the same call from the main program reaches whichever overlay", "recompiled/saturn/mnk/planted.cpp",
         head + "void f(SH2Context& ctx) { call_via(ctx, " + hex(overlay_entry) + ", 0); }\n", 0, 1, 0, ""},
        {"a register loaded with a point inside a routine", "recompiled/saturn/mnk/planted.cpp",
         head + "void f(SH2Context& ctx) {\n    ctx.r[3] = " + hex(inside) + ";\n    call_via(ctx, ctx.r[3], 0);\n}\n",
         1, 0, 0, "call_via(ctx, ctx.r[3], 0) -> " + hex(inside).substr(2)},
        {"a register or a computed target is not checked", "recompiled/saturn/mnk/planted.cpp",
         head + "void f(SH2Context& ctx, u32 k) { call_via(ctx, ctx.r[3], 0); jump_via(ctx, " + hex(entry) + " + k); }\n",
         0, 0, 0, ""},
        {"a name without a value fails the check", "recompiled/saturn/mnk/planted.cpp",
         head + "void f(SH2Context& ctx) { call_via(ctx, kNowhere, 0); }\n", 0, 0, 1, ""},
        {"comments are no code", "recompiled/saturn/mnk/planted.cpp",
         head + "// call_via(ctx, " + hex(inside) + ", 0);\n/* jump(ctx, f_06100000); */\n", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const Scan s = scan({{c.file, c.text}});
        const Verdict v = check(s, routines);
        const std::string text = report(s, v);
        EXPECT_EQ(v.wrong.size(), c.wrong) << c.why << "\n" << text;
        EXPECT_EQ(v.answered, c.answered) << c.why << "\n" << text;
        EXPECT_EQ(s.unresolved.size(), c.unresolved) << c.why << "\n" << text;
        // The count checks above do not stop the test, so wrong may be empty here even when a line
        // was expected; indexing it then would be out of bounds.
        if (!c.listed.empty() && !v.wrong.empty()) {
            EXPECT_NE(v.wrong[0].find(c.listed), std::string::npos) << c.why << "\n" << text;
        }
    }
}

} // namespace

namespace {

TEST(SaturnMemoryNames, no_address_has_two_names_in_one_module) {
    const MemoryNames names = memory_names(read_tree(OSTREL_SOURCE_DIR, "recompiled/saturn"));
    // The routines are needed to leave out their entry addresses, whose names belong to the
    // call-target tests.
    const std::map<std::string, std::string> doubled = doubly_named(names, registered_routines());
    // The names bind by position to the members added, merged and stale. All three are strings, so
    // a reordering of the struct would still compile and swap the messages below.
    const auto [added, merged, stale] = against_lists(doubled, kSaturnMemoryDoubles, kSaturnMemoryAliases);
    EXPECT_EQ(added, "") << "addresses with two names (give each one name):";
    // While kSaturnMemoryDoubles is empty there is nothing to report here; the check takes effect
    // as soon as an entry is added.
    EXPECT_EQ(merged, "") << "one name now: take these out of saturn_memory_doubles.h";
    // Entries match by module and sorted names together, so renaming kCameraX would make "mnk
    // kCameraPosition kCameraX" stale and report the new pair as added.
    EXPECT_EQ(stale, "") << "no longer two names: take these out of the deliberate aliases";
}

TEST(SaturnMemoryNames, planted_second_names_are_found) {
    // Registers no module, so no address is exempt as a routine's entry and the counts depend on
    // the names alone.
    const Routines none;
    struct Case {
        const char* why;
        std::vector<SourceFile> files;
        // Counts addresses with more than one name. The first row gives 1 although its values
        // differ: 0x260C5568 is 0x060C5568 plus 0x20000000, the SH-2's cache-through view of the
        // same memory.
        size_t doubled;
    } cases[] = {
        {"two subsystems' headers name one address twice",
         {{"recompiled/saturn/mnk/a/a_memory.h", "namespace p_mnk {\nconstexpr u32 kTimer = 0x060C5568;\n}\n"},
          {"recompiled/saturn/mnk/b/b_memory.h", "namespace p_mnk {\nconstexpr u32 kCountdown = 0x260C5568;\n}\n"}},
         1},
        {"the same name in two headers is one name",
         {{"recompiled/saturn/mnk/a/a_memory.h", "namespace p_mnk {\nconstexpr u32 kTimer = 0x060C5568;\n}\n"},
          {"recompiled/saturn/mnk/b/b_memory.h", "namespace p_mnk {\nconstexpr u32 kTimer = 0x060C5568;\n}\n"}},
         0},
        {"two modules may name one address each their own way",
         {{"recompiled/saturn/mnk/a/a_memory.h", "namespace p_mnk {\nconstexpr u32 kTimer = 0x060C5568;\n}\n"},
          {"recompiled/saturn/stg_b/stg_b_memory.h", "namespace p_stg_b {\nconstexpr u32 kCountdown = 0x060C5568;\n}\n"}},
         0},
        {"field offsets are not addresses",
         {{"recompiled/saturn/mnk/a/a_memory.h", "namespace p_mnk::slot {\nconstexpr u32 kA = 0x10, kB = 0x10;\n}\n"}},
         0},
        {"a routine's file names its header's address again",
         {{"recompiled/saturn/mnk/a/a_memory.h", "namespace p_mnk {\nconstexpr u32 kTimer = 0x060C5568;\n}\n"},
          {"recompiled/saturn/mnk/a/a.cpp",
           "namespace p_mnk {\nvoid f() {\n    constexpr u32 kLocal = 0x060C5568;\n}\n}\n"}},
         1},
        {"a header that closes its namespace early",
         {{"recompiled/saturn/mnk/a/a_memory.h",
           "namespace p_mnk {\nconstexpr u32 kTimer = 0x060C5568;\n}\nconstexpr u32 kCountdown = 0x060C5568;\n"}},
         1},
        {"a round number in low work RAM is a 16.16 value, not an address",
         {{"recompiled/saturn/mnk/a/a_memory.h", "namespace p_mnk {\nconstexpr u32 kDepth = 0x00200000;\n}\n"},
          {"recompiled/saturn/mnk/a/a.cpp", "namespace p_mnk {\nconstexpr u32 kLowRam = 0x00200000;\n}\n"}},
         0},
    };
    // Each row is collected on its own, so the address 0x060C5568 used again and again in the
    // table does not gather names from one row to the next.
    for (const Case& c : cases)
        EXPECT_EQ(doubly_named(memory_names(c.files), none).size(), c.doubled) << c.why;
}

} // namespace
