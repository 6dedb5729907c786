// The arcade module's addresses that carry more than one memory name today,
// by module and names: the subsystems built side by side each named what
// they read. Each is to become one name, in the module's memory map when
// more than one subsystem uses it; an entry goes once its address has one
// name (the check fails on an entry that no longer occurs, and on any address
// with two names that is not here).
#pragma once
#include <set>
#include <string>

inline const std::set<std::string> kArcadeMemoryDoubles = {};
