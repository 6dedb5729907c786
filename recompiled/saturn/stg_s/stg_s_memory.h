// Game memory of the stage 5 overlay's routines: the overlay's work area past
// its image, the image's tables, the main program's globals they keep and the
// main program's routines they reach by address. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_stg_s {

// The overlay's work area: the first bytes past the image.
constexpr u32 kPartSignalTable = 0x060F1480; // four entries
constexpr u32 kPartTableB = 0x060F1488;      // four entries: tracking cannons
constexpr u32 kPartTableC = 0x060F1490;      // two entries, only cleared
constexpr u32 kPartTableD = 0x060F1494;      // two entries: spread-volley parts
constexpr u32 kPartTableE = 0x060F1498;      // two entries: turrets
constexpr u32 kLauncherCommand = 0x060F14AE; // signed byte
constexpr u32 kPartGroupLevel = 0x060F14B0;
constexpr u32 kPartBCount = 0x060F14B4;
constexpr u32 kTravelGoalSecondary = 0x060F14BC;
constexpr u32 kMultipartEnemyDepth = 0x060F14C0;
constexpr u32 kTravelGoalPrimary = 0x060F14C4; // also the core's depth, which z follows
constexpr u32 kPlayerBearing = 0x060F14CE;
// The records of the second boss's six parts, side 0 first in each pair:
// the part writes the status byte, the boss the orders behind it.
constexpr u32 kSideRecords = 0x060F149C; // articulated arms, 4 bytes each
constexpr u32 kPodRecords = 0x060F14A4;  // pods, 2 bytes each
constexpr u32 kGunRecords = 0x060F14A8;  // swing-arm guns, 3 bytes each
namespace side_record {
constexpr u32 kTargetPose = 1; // pose + 1; 0 none, negative destroy
constexpr u32 kLayout = 2;
constexpr u32 kSweep = 3;
constexpr u32 kSize = 4;
} // namespace side_record
namespace gun_record {
constexpr u32 kOrder = 1; // arm angle, 1/256 turn
constexpr u32 kVolleys = 2;
constexpr u32 kSize = 3;
} // namespace gun_record
// An entry of the signal tables: the part's status, the enemy's command.
namespace part_entry {
constexpr u32 kStatus = 0;
constexpr u32 kCommand = 1;
constexpr u32 kSize = 2;
} // namespace part_entry

// Main-program globals of the stage's travel.
constexpr u32 kTravelPosition = 0x060D1D64;
constexpr u32 kStageSpeed = 0x06090100;
constexpr u32 kStageSpeedTarget = 0x06090104;
constexpr u32 kStageSpeedStep = 0x06090108;
constexpr u32 kScrollStep = 0x060900C8; // x, y, z longs

// The image block of the VDP2 registers from SPCTL on, and the group bits of
// its changed byte that the stage's edits set before they write.
constexpr u32 kCcctlImage = 0x060D94A8;
constexpr u32 kCcrsaImage = 0x060D94BA;
constexpr u32 kCcrsbImage = 0x060D94BC;
constexpr u32 kCcrrImage = 0x060D94C6;
constexpr u32 kChangedControl = 0x80;     // 0x0E0-0x0EF
constexpr u32 kChangedSpriteRatio = 0x10; // 0x100-0x107
constexpr u32 kChangedScreenRatio = 0x08; // 0x108-0x10F
// The main program's screen configuration record that RBG0 returns to.
constexpr u32 kDefaultScreenRecord = 0x0606D954;

// The layer callback fields of a linked_entry_table entry.
namespace linked_entry {
constexpr u32 kFlags = 0x00;
constexpr u32 kScrollX = 24;
constexpr u32 kDepth = 32;
constexpr u32 kPreviousDepth = 44;
constexpr u32 kSignal = 0xB0;
constexpr u32 kCallbackWord = 0xB2;
constexpr u32 kCallbackPhase = 0xBD; // bit 7 enabled, bits 0-6 the phase
constexpr u32 kCallback = 0xC0;
constexpr u32 kCounter = 0xC8;   // signed halfword
constexpr u32 kCountdown = 0xCA; // signed halfword
constexpr u32 kPlacementList = 0xE4;
} // namespace linked_entry

// Image data the shared sprite defaults point to.
constexpr u32 kSharedPatternTable = 0x060EE4FC;

// Main-program routines not translated in this build, reached by address.
namespace stg_s_callee {
constexpr u32 kVramConfiguration = 0x0605EB50;
constexpr u32 kCyclePatterns = 0x0605F908;
constexpr u32 kBackScreen = 0x06061060;
constexpr u32 kRotationParameters = 0x0605FA48;
constexpr u32 kScreenConfiguration = 0x0605EFC4;
constexpr u32 kPriority = 0x0605E920;
constexpr u32 kFrameWait = p_mnk::entry::kFrameWait;
constexpr u32 kSpriteType = p_mnk::entry::kSpriteType;
constexpr u32 kSpriteShadow = 0x0605E598;
} // namespace stg_s_callee

// The spawn list of the last volley.
constexpr u32 kFinalList = 0x060ECD24;

} // namespace p_stg_s
