// The weapon-part carrier's part loop shared by its files: the frame that
// the loop builds and the gun step that runs a part in gun mode.
#pragma once
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk::weapon_parts {

// The loop's frame below its saved registers.
constexpr u32 kFrame = 264;
constexpr u32 kFrameScratch = 0; // the fire flag word in gun mode
constexpr u32 kFrameAim = 4;
constexpr u32 kFrameDistance = 8;
constexpr u32 kFrameTarget = 12;
constexpr u32 kFrameRecord = 16;
constexpr u32 kFrameScript = 20;
constexpr u32 kFrameLaunchList = 24;
constexpr u32 kFrameShots = 240;

// The turret picture (1-32) of a heading.
inline u32 turret_picture(u32 heading) {
    const i32 t = (i32(i16(heading)) + 0x400) >> 8;
    return u32((t / 8) & 31) + 1;
}

// The gun step of part `part`, whose record is in r12 (r14 the slot).
void gun_step(const HandlerCode& c, u32 part);

} // namespace p_mnk::weapon_parts
