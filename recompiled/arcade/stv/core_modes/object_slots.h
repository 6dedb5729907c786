// Helpers of the object table's routines: a slot's address and header, and
// the part of a slot range that lies in the table.
#pragma once
#include <algorithm>

#include "recompiled/arcade/stv/core_modes/core_modes.h"

namespace p_stv {

inline u32 object_slot(u32 index) {
    return kObjectTable + kObjectSlotSize * index;
}

// A new object's header, in the order the game writes it.
inline void start_object(u32 slot, u32 handler, u32 phase) {
    st8(slot + object::kKind, 1);
    st32(slot + object::kHandler, handler);
    st8(slot + object::kPhase, phase);
    st8(slot + object::kHeader3, 0);
    st8(slot + object::kHeader1, 0);
}

// Slots first..first + n - 1 cut to the table's 384 slots, as [lo, hi). The
// game passes only ranges inside the table; a range that leaves it (a negative
// first slot, or a removal count with bit 15 set, which would scan four
// billion slots) is scanned only where it overlaps the table.
struct SlotSpan {
    u32 lo, hi;
};
inline SlotSpan slot_span(u32 first_word, u32 n) {
    const i64 first = i16(first_word);
    const i64 lo = std::max<i64>(first, 0);
    const i64 hi = std::min<i64>(first + i64(n), kObjectSlots);
    return {u32(lo), u32(std::max(lo, hi))};
}

} // namespace p_stv
