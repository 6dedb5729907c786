// The Saturn modules' addresses still to be brought to one memory name, by
// module and names: none. A name two files share lives in the subsystem's
// memory header, or in the module's memory map once several subsystems use
// it. The check fails on an address with two names that is neither here nor
// among the deliberate aliases, and on an entry here that no longer occurs.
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
    // The camera position is three longs; x is the first.
    "mnk kCameraPosition kCameraX",
    // Camera z is read as a long, and its signed high word alone as whole
    // units.
    "mnk kCameraZ kCameraZWhole",
    // The group records' table starts with the swarm of 50's record.
    "mnk kRecords kSwarmOf50",
    // The banking gunship's routine reads its own words after the jump as its
    // weights; the code walk counts its branch targets from the same word.
    "stg_c kBase kWeights",
};
