// The pursuit fighter's two halves: its frame, set-up, entry flights and end
// of frame, and its hovering attack, swoops and ways out. A phase body tells
// the frame where it goes on: the exit, or one of the four entries of the end
// of frame (stay timer, depth flag, drawing, hand-over check), each running
// on into the next.
#pragma once
#include "recompiled/saturn/mnk/enemies_b/fighter_kit.h"

namespace p_mnk::pursuit {

enum class Next { exit, stay_timer, depth_flag, draw, hand_over };

// The bodies of phases 3 to 10, by their offset from the routine's entry.
constexpr u32 kHover = 0x4F8;
constexpr u32 kSwoop = 0x7B2;
constexpr u32 kPitchedSwoop = 0x7FE;
constexpr u32 kVolley = 0x884;
constexpr u32 kStraightOut = 0x8D8;
constexpr u32 kCurvingOut = 0x92E;
constexpr u32 kOutAfterCurve = 0x9EE;
constexpr u32 kPitchedOut = 0xA6C;

Next attack_phase(SH2Context& ctx, const HandlerCode& c, u32 body);

// The sideways steering of the entry and the swoops: the x factor of the
// direction the script's flags byte gives, doubled.
inline u32 flags_direction(u32 slot) {
    return (lds8(slot + 16 + helper_record::kFlags) * 2) & 0xFF;
}
// The bank pattern by the whole part of the x speed.
inline void bank(u32 slot) {
    const u32 index = exts16(ld32(slot + helper_slot::kVelocityX) >> 16) + 16;
    st16(slot + 16 + helper_record::kPattern, ld16(kBankPatterns + 2 * index));
}

} // namespace p_mnk::pursuit
