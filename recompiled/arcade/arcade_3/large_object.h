// The large object's handler split by phase: its own file has the dispatch,
// set-up, entry, wait, exits and frame tail; the attack phases live beside it.
#pragma once
#include "recompiled/arcade/arcade_3/arcade_3.h"

namespace p_arcade_3::large_object {

// Return offsets inside the handler are taken from its entry.
constexpr u32 kHandler = 0x060E3CA4;

enum class Next { tail, done };

Next part_attack(const Calls& c, u32 s); // phase 4
Next roaming(const Calls& c, u32 s);     // phase 5
Next wind_up(const Calls& c, u32 s);     // phase 6, then 7's body
Next charge(const Calls& c, u32 s);      // phase 7
Next dash_aim(const Calls& c, u32 s);    // phase 8, then 9
Next dash(const Calls& c, u32 s);        // phase 9
Next dash_return(const Calls& c, u32 s); // phase 10
Next long_attack(const Calls& c, u32 s); // phase 11

// The rank interpolation of two words.
u32 interp(const Calls& c, u32 at, u32 a, u32 b);
// The movement step, and the next leg on arrival or when the leg's timer ran out.
void move_with_redecision(const Calls& c, u32 s, u32 at);

} // namespace p_arcade_3::large_object
