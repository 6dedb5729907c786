// The multi-variant enemy's parts shared by its files: the kind steps, which
// end at one of the two entries of the common frame tail, and the tail.
#pragma once
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk::multi_variant {

// The handler's frame below its saved registers: a scratch long, then the
// copy of the volley table.
constexpr u32 kFrame = 124;
constexpr u32 kFrameScratch = 0;
constexpr u32 kFrameVolleys = 4;

// Where a kind step goes on in the tail: its start (the tail's animation by
// the x velocity) or after that step.
enum class Entry : u8 { a, b };

// The kind steps of the values they serve; false for any other value.
bool kind_step(const HandlerCode& c, u32 slot, u32 value, Entry& entry);
bool variant_step(const HandlerCode& c, u32 slot, u32 value, Entry& entry);
// The tail from the given entry, up to the routine's end.
void tail(const HandlerCode& c, u32 slot, Entry entry);

// The animation phase a frame forward for x >= 0, else back.
void side_animation(const HandlerCode& c, u32 slot, u32 jsr);
// The animation phase by the x velocity / 640.
void speed_animation(const HandlerCode& c, u32 slot, u32 jsr);
// The animation phase stepped, the pattern word its frame + 1.
void animate(const HandlerCode& c, u32 slot, u32 step, u32 jsr);

} // namespace p_mnk::multi_variant
