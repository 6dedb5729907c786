#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/recompiled/targets/arcade_memory_doubles.h"
#include "tests/recompiled/targets/call_targets.h"

#include "runtime/core/sh2.h"

namespace {

using namespace call_targets;

TEST(ArcadeCallTargets, every_known_target_is_a_registered_routine_or_pending) {
    const Scan s = scan(read_tree(OSTREL_SOURCE_DIR, "recompiled/arcade"));
    Routines r = registered_routines();
    // The arcade main program is still being built: a target inside its image
    // that no routine answers yet is pending, unless it falls inside a routine
    // that is there.
    for (const Routines::Module& m : r.modules)
        r.pending_windows.push_back({m.name, m.base, m.size, {}});
    const Verdict v = check(s, r);
    const std::string text = report(s, v);
    std::printf("%s", text.c_str());
    EXPECT_TRUE(v.wrong.empty()) << text;
    EXPECT_TRUE(s.unresolved.empty()) << text;
}

// The game and the board's programs take turns in high work RAM: a call from
// either side is held against its own side's program where both cover the
// target, so a board call is not wrong for landing inside a game routine.
TEST(ArcadeCallTargets, a_call_is_held_against_its_own_side_where_programs_share_an_area) {
    Routines r;
    r.modules.push_back({"STV", 0x06004000, 0x6AD34, {{0x06010000, 0x40}}});
    r.modules.push_back({"CABINET", 0x06010000, 0x28000, {{0x06010100, 0x10}}});
    r.modules.push_back({"FIRMWARE", 0x00000200, 0xFE00, {{0x00000400, 0x10}}});
    for (const Routines::Module& m : r.modules)
        r.pending_windows.push_back({m.name, m.base, m.size, {}});
    const std::string head = "#include \"runtime/core/frame.h\"\nvoid f(SH2Context& ctx) { call_via(ctx, ";
    struct Case {
        const char* why;
        const char* file;
        u32 target;
        size_t wrong;
        int answered;
    } cases[] = {
        {"a board call inside a game routine, free in the cabinet program", "recompiled/arcade/firmware/x.cpp", 0x06010004, 0, 0},
        {"a board call to a cabinet entry", "recompiled/arcade/firmware/x.cpp", 0x06010100, 0, 1},
        {"a board call inside a cabinet routine", "recompiled/arcade/firmware/x.cpp", 0x06010104, 1, 0},
        {"a game call inside its own routine", "recompiled/arcade/stv/x.cpp", 0x06010004, 1, 0},
        {"a game call where only the cabinet has a routine", "recompiled/arcade/stv/x.cpp", 0x06010104, 0, 0},
    };
    for (const Case& c : cases) {
        const Scan s = scan({{c.file, head + "0x" + [&] {
                                  char b[16];
                                  std::snprintf(b, sizeof b, "%08X", c.target);
                                  return std::string(b);
                              }() + ", 0); }\n"}});
        const Verdict v = check(s, r);
        const std::string text = report(s, v);
        EXPECT_EQ(v.wrong.size(), c.wrong) << c.why << "\n" << text;
        EXPECT_EQ(v.answered, c.answered) << c.why << "\n" << text;
    }
}

// The main program's calls by address whose target is a routine that is
// there to be called directly: one of the program's own, or one of the board's
// below the program's image. The stage overlay window keeps its calls by
// address, since the overlay loaded there changes at run time.
std::vector<std::string> landed_by_address(const Scan& s, const Routines& r) {
    constexpr u32 kOverlayWindow = 0x060E0000;
    const Routines::Module* stv = nullptr;
    for (const Routines::Module& m : r.modules)
        if (m.name == "STV") stv = &m;
    std::vector<std::string> out;
    for (const CallSite& c : s.sites) {
        if (c.module != "stv" || !c.by_address) continue;
        const u32 t = sh2_fold(c.target);
        if (t >= kOverlayWindow) continue;
        const bool in_stv = stv && t - stv->base < stv->size;
        const bool landed = std::any_of(r.modules.begin(), r.modules.end(), [&](const Routines::Module& m) {
            if (!m.entries.count(t)) return false;
            return &m == stv || (!in_stv && m.name.rfind("ARCADE_", 0) != 0);
        });
        char to[16];
        std::snprintf(to, sizeof to, "%08X", t);
        if (landed) out.push_back(c.file + ":" + std::to_string(c.line) + ": " + c.code + " [" + c.written + " -> " + to + "]");
    }
    return out;
}

TEST(ArcadeCallTargets, calls_by_address_that_stay_are_not_listed) {
    Routines r;
    r.modules.push_back({"STV", 0x06004000, 0x6AD34, {{0x06010000, 0x40}}});
    r.modules.push_back({"CABINET", 0x06010000, 0x28000, {{0x06010100, 0x10}}});
    r.modules.push_back({"FIRMWARE", 0x00000200, 0xFE00, {{0x00000400, 0x10}}});
    r.modules.push_back({"ARCADE_1", 0x060E0000, 0x12000, {{0x060E0100, 0x10}}});
    const std::string text =
        "#include \"runtime/core/frame.h\"\n"
        "constexpr u32 kOwn = 0x06010000;\n"
        "constexpr SH2Fn kOwnFn = f_06010000;\n"
        "void f(SH2Context& ctx, const Timing& tm, u32 r) {\n"
        "    call_via(ctx, kOwn, 0);\n"           // listed: the program's own routine
        "    jump_via(ctx, 0x00000400);\n"        // listed: a firmware routine
        "    call_via(ctx, 0x06010100, 0);\n"     // the game's image there, not the cabinet's
        "    call_via(ctx, 0x060E0100, 0);\n"     // the overlay window
        "    call_via(ctx, 0x06010020, 0);\n"     // no routine there
        "    call_via(ctx, r, 0);\n"              // known at run time only
        "    call(ctx, f_06010000, 0);\n"         // already direct
        "    call(ctx, kOwnFn, 0);\n"             // direct through a named host function
        "    polled_via(ctx, tm, kOwn, 0);\n"     // listed: the frame's polled call by address
        "    polled_call(ctx, tm, kOwnFn, 0);\n"  // its direct twin
        "}\n";
    const std::vector<std::string> sites = landed_by_address(scan({{"recompiled/arcade/stv/x/x.cpp", text}}), r);
    ASSERT_EQ(sites.size(), 3u);
    EXPECT_NE(sites[0].find("x.cpp:5:"), std::string::npos) << sites[0];
    EXPECT_NE(sites[1].find("x.cpp:6:"), std::string::npos) << sites[1];
    EXPECT_NE(sites[2].find("x.cpp:13:"), std::string::npos) << sites[2];
}

TEST(ArcadeMemoryNames, no_address_has_two_names_in_one_module) {
    const MemoryNames names = memory_names(read_tree(OSTREL_SOURCE_DIR, "recompiled/arcade"));
    const std::map<std::string, std::string> doubled = doubly_named(names, registered_routines());
    const DoublesAgainstLists d = against_lists(doubled, kArcadeMemoryDoubles, kArcadeMemoryAliases);
    EXPECT_EQ(d.added, "") << "addresses with two names (give each one name):";
    EXPECT_EQ(d.merged, "") << "one name now: take these out of arcade_memory_doubles.h";
    EXPECT_EQ(d.stale, "") << "no longer two names: take these out of the deliberate aliases";
}

} // namespace
