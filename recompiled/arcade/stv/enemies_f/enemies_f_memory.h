// Game memory that only the enemy kit of stepping, placement, direction,
// depth-move and distance routines names: the fields it reads and writes of
// object slots, sprite records and plane entries. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes_memory.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de_memory.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "runtime/core/types.h"

namespace p_stv::enemies_f {

using large_enemies_de::kDepthScrollSpeed; // the stage's scroll speed per frame

// Object slot fields (decimal offsets from the slot).
namespace slot {
constexpr u32 kKind = 0;
constexpr u32 kX = 52, kY = 56, kZ = 60;
constexpr u32 kOffsetX = 76, kOffsetY = 80, kRelativeDepth = 84;
constexpr u32 kOwnEntry = 0xA0;
} // namespace slot

// sprite_record fields (decimal offsets from the record).
namespace rec {
constexpr u32 kSize = 0;
constexpr u32 kScreenY = 14;
constexpr u32 kPattern = 4, kDrawFlags = 6, kColour = 8;
constexpr u32 kHeading = 78, kScaleY = 82;
constexpr u32 kPatternTable = 92;
constexpr u32 kX = 36, kY = 40, kZ = 44;
constexpr u32 kVelocityX = 48, kVelocityY = 52, kVelocityZ = 56;
constexpr u32 kMidpoint = 68;   // eased move: 0 while none is in progress
constexpr u32 kDirection = 76;  // eased move: +1, -1 or 0
constexpr u32 kPulled = 68;     // the field the sign pull moves
} // namespace rec

// linked_entry_table entry fields.
namespace entry {
constexpr u32 kDepth = 32;
constexpr u32 kShiftX = 48, kShiftY = 52;
constexpr u32 kSurfaceMode = 176; // 0: objects land and bounce; else they sink
} // namespace entry

// The one-shot animation objects' slot fields (decimal offsets).
namespace oneshot {
constexpr u32 kPhase = 2;
constexpr u32 kRecord = 16;
constexpr u32 kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kSpeed = 88, kStep = 94, kScaleX = 96, kScaleY = 98, kBaseColour = 102;
constexpr u32 kPatternTable = 108, kSpawn = 112, kFollow = 114, kAccumulator = 122;
constexpr u32 kCredit = 144, kHitClass = 145, kAppearance = 160;
} // namespace oneshot
// Fields that the child spawners write into a child slot.
namespace child {
constexpr u32 kParent = 8, kSpeed = 88, kHeading = 94;
constexpr u32 kHeadingRange = 112, kSide = 114, kMark = 118;
constexpr u32 kRangeX = 176, kRangeY = 180;
} // namespace child
// fragment_spawn_record fields.
namespace fragment_record {
constexpr u32 kX = 0, kY = 4, kRangeX = 12, kRangeY = 16, kHandler = 24;
constexpr u32 kMode = 28, kHeadingRange = 30;
} // namespace fragment_record
// The falling objects' program-image data: variant tables of 8 words and
// their 36-byte fragment_spawn_records.
constexpr u32 kFallerVariants = 0x06068B84, kTwinFallerVariants = 0x06068B74;
constexpr u32 kFallerFragments = 0x060758CC, kTwinFallerFragments = 0x060758A8;
// The falling objects' slot fields (decimal offsets).
namespace faller {
constexpr u32 kPhase = 2, kRecord = 16, kSize = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kVelocityX = 64, kVelocityY = 68, kVelocityZ = 72;
constexpr u32 kSpeed = 88, kPitch = 92, kHeading = 94, kBaseColour = 102, kPatternTable = 108;
constexpr u32 kSide = 114, kVariant = 116, kTwinVariant = 114, kRate = 122;
constexpr u32 kCounter = 124, kBounces = 126, kAnimation = 128, kCredit = 144, kHitClass = 145;
} // namespace faller
// Appearance record of the script member.
namespace look {
constexpr u32 kDrawFlags = 0, kPatternTable = 4, kColour = 8, kSpeed = 10, kScript = 12, kSize = 16;
} // namespace look
using enemies_a::kBurstPatterns;        // eight patterns of the first one-shot member
using render_queue::kCameraZ;

// The fields of a part that rides on a parent, and of the other objects and
// records of the part handlers (decimal offsets from the slot unless named
// as record fields).
namespace part {
constexpr u32 kPhase = 2, kParent = 8, kRecord = 16, kSize = 16;
constexpr u32 kPattern = 20, kDrawFlags = 22, kColour = 24, kScreenX = 28, kScreenY = 30;
constexpr u32 kX = 52, kY = 56, kZ = 60, kVelocityX = 64, kVelocityY = 68, kVelocityZ = 72;
constexpr u32 kOffsetX = 76, kOffsetY = 80, kStepZ = 84;
constexpr u32 kSpeed = 88, kAngle = 92, kHeading = 94, kScale = 96, kSizeWord = 98, kSavedColour = 102;
constexpr u32 kFrameTable = 108, kSpawnWord = 112, kWord114 = 114, kAttachIndex = 116;
constexpr u32 kExtraX = 118, kExtraY = 120, kWord122 = 122, kWord124 = 124;
constexpr u32 kPartBit = 126, kPartClear = 128, kWord130 = 130;
constexpr u32 kHitShape = 0x8E, kScoreFlags = 0x90, kHitMask = 0x91, kHitPoints = 0x92;
constexpr u32 kByte98 = 0x98, kSerial = 0x99, kFlash = 0x9A, kByte9C = 0x9C;
constexpr u32 kRecordCount = 0x9D, kDescription = 0xA0, kRecordRun = 0xBC;
constexpr u32 kPartMask = 90; // the parent's word: one bit a riding part
constexpr u32 kParentWord112 = 112;
} // namespace part
// A record of a record run (sprite_record layout, 96 bytes).
namespace run {
constexpr u32 kBytes = 96;
constexpr u32 kCycle = 2, kPattern = 4, kDrawFlags = 6, kColour = 8;
constexpr u32 kX = 36, kY = 40, kZ = 44, kVelocityX = 48, kVelocityY = 52, kVelocityZ = 56;
constexpr u32 kOffsetX = 60, kOffsetY = 64, kOffsetZ = 68, kGroup = 72, kHeading = 78, kSizeWord = 82;
constexpr u32 kSavedColour = 86, kFrameTable = 92;
} // namespace run

using enemies_a::kProjectilePatterns;
using enemies_a::kProjectileScript;
constexpr u32 kDebrisHitBlock = 0x06068B94, kDebrisSets = 0x06068B9C;
constexpr u32 kPartSpawnList = 0x06068BDC;
constexpr u32 kDetachSpeeds = 0x06068BAC, kDetachDepthSteps = 0x06068BBC;
// The splitting carrier's tables: its work-area copies, then those it reads in place.
constexpr u32 kCarrierShot = 0x06068C74, kCarrierRecords = 0x06068C38, kCarrierOffsets = 0x06068C24;
constexpr u32 kCarrierDepthSpeeds = 0x06068C04, kCarrierTimers = 0x06068BF4, kCarrierHitBlock = 0x06068BEC;
constexpr u32 kCarrierPatterns = 0x06075700, kCarrierStartList = 0x06068A94;
constexpr u32 kFragmentScript = 0x06068B4C, kFragmentShots = 0x060758F0;
constexpr u32 kLastPayload = 0x060D0704;
// The aimed part's script and frame table in the loaded stage overlay.
constexpr u32 kAimedPartScript = 0x060E7A70, kAimedPartPatterns = 0x060EB214;
constexpr u32 kPartRecordPatterns = 0x06075878;
constexpr u32 kPatternCycles = 0x06068C98; // groups of four pattern words
// destruction_record fields, and the slot fields only the destruction
// sequence names (the others are part fields: +112, +114, +116, +122, +124).
namespace destruction {
constexpr u32 kFlags = 0, kTiming = 2, kPartRange = 4, kOffsets = 6, kSpeed = 8, kParts = 10, kLayout = 12;
constexpr u32 kLink = 12, kSpawnIndex = 18, kEndHandler = 0x84, kRecord = 0x88, kLayoutFlag = 0x8C;
constexpr u32 kPartByte = 0x97;
} // namespace destruction
constexpr u32 kWreckStartList = 0x06075908;    // its first handler long set from the end form
constexpr u32 kScatterStartList = 0x06075918, kScatterBursts = 0x06075928; // a list, then a spawn_record

} // namespace p_stv::enemies_f
