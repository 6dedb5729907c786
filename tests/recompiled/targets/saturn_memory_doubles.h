// The Saturn modules' addresses that carry more than one memory name today,
// by module and names. Each is to become one name, in the module's memory map
// when more than one subsystem uses it; an entry goes once its address has one
// name (the check fails on an entry that no longer occurs, and on any address
// with two names that is not here).
#pragma once
#include <set>
#include <string>

inline const std::set<std::string> kSaturnMemoryDoubles = {};

// Addresses that keep two names on purpose, because the program reads them as
// two different things and one name would mislead. The check fails on an entry
// here that no longer occurs.
inline const std::set<std::string> kSaturnMemoryAliases = {
    // The graphics index file is loaded whole here; its palette table is the
    // file's first table.
    "mnk kGraphicsFile kPaletteTable",
    // The mode byte, read alone, is the high byte of the mode word that the DMA
    // helpers read with the sub-mode to spot the load screens.
    "mnk kModeByte kModeWord",
    // The remains index the behaviour table; the turret enemy reads its first
    // long alone as its trail child (its kin read the second and the third).
    "mnk kBehaviourTable kTrailChild",
};
