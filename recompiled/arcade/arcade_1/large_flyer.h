// The stage 1 flying enemy of two forms: its slot's fields, shared by its
// handler, its movement step, its tilted records and its side parts.
#pragma once
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/arcade_1/main_program.h"

namespace p_arcade_1 {

namespace flyer {
constexpr u32 kKind = 0x00, kPhase = 0x02, kParent = 0x08, kRecord = 0x10, kSize = 0x10, kPattern = 0x14;
constexpr u32 kDrawFlags = 0x16, kColour = 0x18, kScreenX = 0x1C, kScreenY = 0x1E;
constexpr u32 kX = 0x34, kY = 0x38, kZ = 0x3C, kVelocityX = 0x40, kVelocityY = 0x44, kVelocityZ = 0x48;
constexpr u32 kPlacement = 0x4C, kPlayerDistance = 0x4C, kWord5A = 0x5A, kBodyAngle = 0x5C, kFacing = 0x5E;
constexpr u32 kRestColour = 0x66, kDrawData = 0x6C;
constexpr u32 kSpawnWord = 0x70, kHoverTimer = 0x72, kArrivalStep = 0x74, kAimAngle = 0x76;
constexpr u32 kSprayPhase = 0x7A, kSteerStep = 0x7C, kHoverHeight = 0x7E, kSettleCount = 0x80;
constexpr u32 kDestructTimer = 0x82, kShape = 0x8E, kScoreCredit = 0x90, kHitMask = 0x91, kHitPoints = 0x92;
constexpr u32 kIntervalTimer = 0x96, kIntervalReload = 0x97, kSetUpDone = 0x98, kHitFlash = 0x9A;
constexpr u32 kMultiplier = 0x9C, kWord9E = 0x9E, kRun = 0xBC;
constexpr u32 kRecordBytes = 96;
// spawn_word's bits that the side parts set while they ride on it.
constexpr u32 kLeftPart = 0x0800, kRightPart = 0x0400;
// Record words: record 0's tracking angle, record 1's spray counters,
// record 4's launcher state.
constexpr u32 kTrackingAngle = 78, kSprayCountdown = 74, kSprayStep = 76, kSprayCount = 78;
constexpr u32 kLauncherState = 76;
} // namespace flyer

// The flying enemy's handler, split by phase across files: one SH-2 routine
// with one frame, whose phases end in the common exit or the free exit.
namespace flyer {
enum class End { exit, free };

// The frame the prologue built, with its table copies by offset.
namespace frame_table {
constexpr u32 kBytes = 0x22C;
constexpr u32 kChildOffsets = 0x08, kScriptedOffsets = 0x14, kChildLists = 0x24, kSecondChildList = 0x54;
constexpr u32 kAimedShots = 0x84, kGroups = 0x9C, kShedGroup = 0xAC, kLowHitGroup = 0xBC, kSprayGroup = 0xCC;
constexpr u32 kLinkedParts = 0xE4, kLaunchGroup = 0xFC, kRotatedOffsets = 0x120, kFireOffsets = 0x12C;
constexpr u32 kMuzzleOffsets = 0x1AC;
} // namespace frame_table

struct Frame {
    const StageCode& c;
    u32 s;     // the slot
    u32 frame; // r15 as the prologue lowered it
    u32 record(u32 k) const { return ld32(s + kRun) + kRecordBytes * k; }
    SH2Context& ctx() const { return c.ctx; }
};

constexpr u32 kShotFirstSlot = 320, kShotSlots = 64, kPartFirstSlot = 256;
constexpr u32 kDestroyed = 0xFFFFFFFF;
constexpr u32 kDeparture = 0xF0;
constexpr u32 kHitPointsByProgress = 0x060ECCD0, kBodyHitParameters = 0x060ECC70;
constexpr u32 kQueueRecord = 0x0600E352; // kept in r11

End set_up(const Frame& f);
End approach(const Frame& f);
End first_form(const Frame& f);
End first_form_attacks(const Frame& f);
End first_form_body(const Frame& f);
End second_form_set_up(const Frame& f);
End second_form(const Frame& f);
End removal_test(const Frame& f, u32 at);

inline u32 progress_word(u32 table, u32 shift) {
    return lds16(table + 2 * (ld32(kGameProgress) >> shift));
}
} // namespace flyer

// The record i of an object's record_run.
inline u32 run_record(u32 slot, u32 i) {
    return ld32(slot + flyer::kRun) + flyer::kRecordBytes * i;
}

// Copies an image table into a routine's frame as the SH-2 does, longs then
// a last word, through the store path.
inline void copy_to_frame(u32 to, u32 from, u32 bytes) {
    copy_longs(to, from, bytes & ~3u);
    copy_words(to + (bytes & ~3u), from + (bytes & ~3u), bytes & 3u);
}

// Entry band + 4 of a nine-word table by vertical-speed band.
inline u32 band_entry(u32 table, u32 band) {
    return ld16(table + 2 * (band + 4));
}

} // namespace p_arcade_1
