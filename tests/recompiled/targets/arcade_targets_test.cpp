#include <gtest/gtest.h>

#include <cstdio>

#include "tests/recompiled/targets/arcade_memory_doubles.h"
#include "tests/recompiled/targets/call_targets.h"

namespace {

using namespace call_targets;

// Entries of the programs that the board firmware hands the board to or
// calls in work RAM (the cabinet program at 0x06010000 and the services
// program at 0x06000C00), whose modules are not registered yet: the cabinet
// program shares its addresses with the main program's image.
bool other_program_entry(u32 address) {
    switch (address) {
    case 0x06010000: case 0x0601008A: case 0x06010106: case 0x060110C8:
    case 0x0601258C: case 0x0601270C: case 0x0601357C:
    case 0x0600143E: case 0x06001464:
        return true;
    default:
        return false;
    }
}

TEST(ArcadeCallTargets, every_known_target_is_a_registered_routine_or_pending) {
    const Scan s = scan(read_tree(OSTREL_SOURCE_DIR, "recompiled/arcade"));
    Routines r = registered_routines();
    // The arcade main program is still being built: a target inside its image
    // that no routine answers yet is pending, unless it falls inside a routine
    // that is there.
    for (const Routines::Module& m : r.modules)
        r.pending_windows.push_back({m.name, m.base, m.size, {}});
    r.service = other_program_entry;
    const Verdict v = check(s, r);
    const std::string text = report(s, v);
    std::printf("%s", text.c_str());
    EXPECT_TRUE(v.wrong.empty()) << text;
    EXPECT_TRUE(s.unresolved.empty()) << text;
}

TEST(ArcadeMemoryNames, no_address_has_two_names_in_one_module) {
    const MemoryNames names = memory_names(read_tree(OSTREL_SOURCE_DIR, "recompiled/arcade"));
    const std::map<std::string, std::string> doubled = doubly_named(names, registered_routines());
    std::string added, merged;
    for (const auto& [key, line] : doubled)
        if (!kArcadeMemoryDoubles.count(key)) added += line + "\n";
    for (const std::string& key : kArcadeMemoryDoubles)
        if (!doubled.count(key)) merged += key + "\n";
    EXPECT_EQ(added, "") << "addresses with two names (give each one name):";
    EXPECT_EQ(merged, "") << "one name now: take these out of arcade_memory_doubles.h";
}

} // namespace
