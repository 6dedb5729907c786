// The large enemy's handler, split by phase across files: one SH-2 routine
// with one frame, whose blocks end in the common end's return or free entry.
#pragma once
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/stg_b/stg_b.h"

namespace p_stg_b::large_enemy {

// Where a block leaves the routine: the return entry, or the free entry,
// which clears the kind byte first.
enum class End { ret, free };

// The stack frame the prologue built, and its table copies.
namespace frame_table {
constexpr u32 kBytes = 556;
constexpr u32 kPartOffsets = 20; // four word pairs, records 5-8
constexpr u32 kDebris = 36;      // two 48-byte debris lists
constexpr u32 kSecondDebris = 84;
constexpr u32 kWreckShots = 132;
constexpr u32 kFirstBurst = 156;
constexpr u32 kLossBurst = 172;
constexpr u32 kLowHealthBurst = 188;
constexpr u32 kVolley = 204;
constexpr u32 kLinkedParts = 228;
constexpr u32 kSecondShots = 252;
constexpr u32 kPlacement = 288;
constexpr u32 kFollowUpOffsets = 300;
constexpr u32 kMainShotOffsets = 428;
} // namespace frame_table

constexpr u32 kShotFirstSlot = 320;
constexpr u32 kShotSlots = 64;
constexpr u32 kVolleyFirstSlot = 256;
constexpr u32 kDestroyed = 0xFFFFFFFF;   // the hit reaction's answer
constexpr u32 kOutsidePlay = 0xFFFFFFFF; // the play-area test's
constexpr u32 kLeaveMode = 0xF0;

struct Frame {
    const OverlayCode& c;
    u32 s;     // the slot
    u32 frame; // r15 as the prologue lowered it
    u32 record(u32 k) const { return ld32(s + large_slot::kRecordRun) + kChildRecordSize * k; }
    SH2Context& ctx() const { return c.ctx; }
};

End set_up(const Frame& f);
End waiting(const Frame& f);
End first_body(const Frame& f);
End first_body_weapons(const Frame& f);
End first_body_tail(const Frame& f);
End second_body_arming(const Frame& f);
End second_body(const Frame& f);
End removal_test(const Frame& f);

// A call with one long pushed for it and popped after it.
template <typename... Args> u32 call_pushing(const Frame& f, SH2Fn fn, u32 jsr, u32 pushed, Args... args) {
    push(f.ctx(), pushed);
    const u32 r0 = f.c.call(fn, jsr, args...);
    f.ctx().r[15] += 4;
    return r0;
}

inline u32 progress_word(u32 table, u32 shift) {
    return lds16(table + 2 * (ld32(p_mnk::kGameProgress) >> shift));
}

} // namespace p_stg_b::large_enemy
