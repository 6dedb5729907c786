// The arcade module's addresses still to be brought to one memory name, by
// module and names: none. A name two files share lives in the subsystem's
// memory header, or in the module's memory map once several subsystems use
// it. The check fails on an address with two names that is neither here nor
// among the deliberate aliases, and on an entry here that no longer occurs.
#pragma once
#include <set>
#include <string>

inline const std::set<std::string> kArcadeMemoryDoubles = {};

// Addresses that keep two names on purpose, because the program reads them as
// two different things and one name would mislead. The check fails on an entry
// here that no longer occurs.
inline const std::set<std::string> kArcadeMemoryAliases = {
    // A loop's end bound: the part arcs end where the child object's patterns
    // start.
    "arcade_1 kPartArcsEnd kPatterns",
    // The set-up clears the turret commands up to the attack state, which
    // follows them.
    "arcade_6 kAttackState kUnnamedBytesEnd",
    // The results screen puts its back screen in the VDP2 RAM where the late
    // scenes keep their rotation table.
    "stv kBackScreenAt kRotationTable",
    // The firmware's service fills the settings record whole; the settings
    // pages read its first byte alone, beside the second and the third.
    "stv kGameSettingsRecord kSettings0",
    // The ranking list ends where the settings block starts.
    "stv kRankingEnd kSettingsBlock",
};
