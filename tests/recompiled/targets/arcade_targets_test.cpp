#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/recompiled/targets/arcade_memory_doubles.h"
#include "tests/recompiled/targets/call_targets.h"

#include "runtime/core/sh2.h"

namespace {

using namespace call_targets;

// The targets that no routine answers by design, with the reason for each:
// code the programs reach that is no routine entry of theirs.
struct Unanswered {
    const char* module;
    u32 target;
    const char* why;
};
constexpr Unanswered kUnanswered[] = {
    {"FIRMWARE", 0x00000424,
     "the boot-the-disc system call jumps back into the reset code there, which is no routine entry"},
};

// The program's routines, with the listed targets taken as pending.
Routines with_unanswered() {
    Routines r = registered_routines();
    for (const Unanswered& u : kUnanswered)
        r.pending_windows.push_back({u.module, u.target, 1, {}});
    return r;
}

TEST(ArcadeCallTargets, every_known_target_is_a_registered_routine) {
    const Scan s = scan(read_tree(OSTREL_SOURCE_DIR, "recompiled/arcade"));
    std::map<std::string, std::set<u32>> listed;
    for (const Unanswered& u : kUnanswered)
        listed[u.module].insert(u.target);
    const Verdict v = check(s, with_unanswered());
    const std::string text = report(s, v);
    std::printf("%s", text.c_str());
    EXPECT_GT(v.answered, 1000);
    EXPECT_TRUE(v.wrong.empty()) << text;
    EXPECT_TRUE(s.unresolved.empty()) << text;
    // Each listed target is still called and still unanswered: one that a
    // routine answers now, or that nothing calls any more, leaves the list.
    EXPECT_EQ(v.pending, listed) << text;
}

// A target no routine answers is wrong wherever it lies, in any program.
TEST(ArcadeCallTargets, planted_unanswered_targets_are_wrong) {
    const Routines r = with_unanswered();
    const std::string head = "#include \"runtime/core/frame.h\"\nvoid f(SH2Context& ctx, const Timing& tm) {\n";
    struct Case {
        const char* why;
        const char* file;
        const char* call;
    } cases[] = {
        {"data at the end of the main program's image", "recompiled/arcade/stv/x/x.cpp", "polled_via(ctx, tm, 0x0606ED00, 0);"},
        {"a stage overlay's window past its routines", "recompiled/arcade/arcade_1/x.cpp", "call_via(ctx, 0x060F1FF0, 0);"},
        {"the firmware beside the listed target", "recompiled/arcade/firmware/x.cpp", "jump_via(ctx, 0x00000426);"},
    };
    for (const Case& c : cases) {
        const Scan s = scan({{c.file, head + c.call + "\n}\n"}});
        const Verdict v = check(s, r);
        EXPECT_EQ(v.wrong.size(), 1u) << c.why << "\n" << report(s, v);
        EXPECT_TRUE(v.pending.empty()) << c.why << "\n" << report(s, v);
    }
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

// The stage overlays are loaded at run time into their window. High work RAM
// holds the game's programs or the cabinet program in turn, and the firmware
// runs while either is there: its calls into that area reach whichever is
// loaded. The board's programs below it stay. Every module's calls by
// address of the routines that are there to be called directly are listed.
bool loaded_at_run_time(const Routines::Module& target, const Routines::Module* caller) {
    if (target.name.rfind("ARCADE_", 0) == 0) return true;
    const bool taking_turns =
        target.name == "CABINET" || target.name == "STV" || target.name == "CARTRIDGE_BOOT";
    return taking_turns && caller && caller->name == "FIRMWARE";
}

std::vector<CallSite> landed_by_address(const Scan& s, const Routines& r) {
    return call_targets::landed_by_address(s, r, loaded_at_run_time);
}

TEST(ArcadeCallTargets, no_landed_routine_is_called_by_address) {
    const Scan s = scan(read_tree(OSTREL_SOURCE_DIR, "recompiled/arcade"));
    EXPECT_EQ(listing(landed_by_address(s, registered_routines())), "") << "call these routines directly:";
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
    const std::vector<CallSite> sites = landed_by_address(scan({{"recompiled/arcade/stv/x/x.cpp", text}}), r);
    ASSERT_EQ(sites.size(), 3u) << listing(sites);
    EXPECT_EQ(sites[0].line, 5);
    EXPECT_EQ(sites[1].line, 6);
    EXPECT_EQ(sites[2].line, 13);
}

// Each board program's and overlay's calls by address, held against the
// same rule: its own routines and those of programs that stay loaded are
// called directly; the firmware reaches high work RAM and everyone the overlay
// window by address.
TEST(ArcadeCallTargets, every_modules_landed_calls_are_listed) {
    Routines r;
    r.modules.push_back({"STV", 0x06004000, 0x6AD34, {{0x06020000, 0x40}}});
    r.modules.push_back({"CABINET", 0x06010000, 0x28000, {{0x06010100, 0x10}}});
    r.modules.push_back({"FIRMWARE", 0x00000200, 0xFE00, {{0x00000400, 0x10}}});
    r.modules.push_back({"SERVICES", 0x06000C00, 0x2400, {{0x06000C00, 0x10}}});
    r.modules.push_back({"DIAGNOSTICS", 0x0002F000, 0x1000, {{0x0002F100, 0x10}}});
    r.modules.push_back({"ARCADE_2", 0x060E0000, 0x12000, {{0x060E0100, 0x10}}});
    const std::string head =
        "#include \"runtime/core/frame.h\"\nvoid f(SH2Context& ctx, const Timing& tm) {\n";
    struct Case {
        const char* why;
        const char* file;
        const char* call;
        size_t listed;
    } cases[] = {
        {"the cabinet program's own routine", "recompiled/arcade/cabinet/pages/x.cpp",
         "polled_via(ctx, tm, 0x06010100, 0);", 1},
        {"the cabinet program into the firmware", "recompiled/arcade/cabinet/x.cpp",
         "call_via(ctx, 0x00000400, 0);", 1},
        {"the cabinet program into the self-test in ROM", "recompiled/arcade/cabinet/x.cpp",
         "call_via(ctx, 0x0002F100, 0);", 1},
        {"the firmware's own routine", "recompiled/arcade/firmware/library/x.cpp",
         "jump_via(ctx, 0x00000400);", 1},
        {"the firmware into the services", "recompiled/arcade/firmware/x.cpp",
         "call_via(ctx, 0x06000C00, 0);", 1},
        {"the firmware into the cabinet program", "recompiled/arcade/firmware/x.cpp",
         "call_via(ctx, 0x06010100, 0);", 0},
        {"the firmware into the game", "recompiled/arcade/firmware/x.cpp", "call_via(ctx, 0x06020000, 0);",
         0},
        {"the services into the firmware", "recompiled/arcade/services/x.cpp",
         "call_via(ctx, 0x00000400, 0);", 1},
        {"an overlay into the game", "recompiled/arcade/arcade_2/x.cpp", "call_via(ctx, 0x06020000, 0);", 1},
        {"an overlay's own routine", "recompiled/arcade/arcade_2/x.cpp", "call_via(ctx, 0x060E0100, 0);", 1},
        {"the cabinet program into the overlay window", "recompiled/arcade/cabinet/x.cpp",
         "call_via(ctx, 0x060E0100, 0);", 0},
        {"a point inside the cabinet program's routine", "recompiled/arcade/cabinet/x.cpp",
         "call_via(ctx, 0x06010104, 0);", 0},
    };
    for (const Case& c : cases) {
        const Scan s = scan({{c.file, head + c.call + "\n}\n"}});
        EXPECT_EQ(landed_by_address(s, r).size(), c.listed) << c.why << "\n"
                                                            << listing(landed_by_address(s, r));
    }
}

// A point inside a routine of any arcade module, planted in that module's
// sources, is wrong.
TEST(ArcadeCallTargets, planted_points_inside_routines_are_wrong_in_every_module) {
    const Routines r = with_unanswered();
    for (const Routines::Module& m : r.modules) {
        if (m.entries.empty()) continue;
        auto routine = m.entries.begin();
        while (routine != m.entries.end() && routine->second < 8)
            ++routine;
        if (routine == m.entries.end()) continue;
        std::string folder = m.name;
        for (char& ch : folder)
            ch = char(std::tolower(u8(ch)));
        char call[64];
        std::snprintf(call, sizeof call, "call_via(ctx, 0x%08X, 0);", routine->first + 4);
        const Scan s = scan({{"recompiled/arcade/" + folder + "/x.cpp",
                              "#include \"runtime/core/frame.h\"\nvoid f(SH2Context& ctx) {\n" +
                                  std::string(call) + "\n}\n"}});
        const Verdict v = check(s, r);
        EXPECT_EQ(v.wrong.size(), 1u) << m.name << "\n" << report(s, v);
    }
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
