#include <gtest/gtest.h>

#include <cstdio>

#include "tests/recompiled/targets/arcade_memory_doubles.h"
#include "tests/recompiled/targets/call_targets.h"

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

TEST(ArcadeMemoryNames, no_address_has_two_names_in_one_module) {
    const MemoryNames names = memory_names(read_tree(OSTREL_SOURCE_DIR, "recompiled/arcade"));
    const std::map<std::string, std::string> doubled = doubly_named(names, registered_routines());
    const DoublesAgainstLists d = against_lists(doubled, kArcadeMemoryDoubles, {});
    EXPECT_EQ(d.added, "") << "addresses with two names (give each one name):";
    EXPECT_EQ(d.merged, "") << "one name now: take these out of arcade_memory_doubles.h";
}

} // namespace
