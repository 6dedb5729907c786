// Game memory of the large enemies' remains: the slot fields their handlers
// give meanings to, the run-record and set-up-record fields they read, the
// game-image tables and the routines they reach by address. SH-2 addresses;
// multi-byte values are big-endian.
#pragma once
#include "recompiled/saturn/mnk/enemies_a/enemies_a_memory.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers_memory.h"
#include "runtime/core/types.h"

namespace p_mnk {

// Slot fields of a remains object (the sprite record starts at +0x10).
namespace remains {
constexpr u32 kChainTail = 0x08; // released-part chain tail; the chain link of the explosion chains
constexpr u32 kChainLink = 0x0C; // next released part
constexpr u32 kSprite = 0x10;    // also its first byte, 0xFF while it is a released part
constexpr u32 kBehaviour = 0x12; // byte, 0xFF none; the dying animation's timer
constexpr u32 kPattern = 0x14;
constexpr u32 kDrawFlags = 0x16;
constexpr u32 kAttribute = 0x18;
constexpr u32 kX = 0x34;
constexpr u32 kY = 0x38;
constexpr u32 kZ = 0x3C;
constexpr u32 kVelocityX = 0x40;
constexpr u32 kVelocityY = 0x44;
constexpr u32 kVelocityZ = 0x48;
constexpr u32 kVector = 0x4C;           // two longs: an explosion's displacement
constexpr u32 kBehaviourCounter = 0x58; // a puff's word; a chain explosion's spread length
constexpr u32 kCoreIndex = 0x5A;        // handlers with turning parts
constexpr u32 kTurn = 0x5C;
constexpr u32 kHeading = 0x5E;
constexpr u32 kDrawMode = 0x62;
constexpr u32 kAttributeSource = 0x66;
constexpr u32 kControl = 0x70;
constexpr u32 kCountdown = 0x72;
constexpr u32 kGroupWord = 0x74;
constexpr u32 kAlive = 0x76;
constexpr u32 kBurstCore = 0x78; // the bursting handler's core record index
constexpr u32 kGroupAFirst = 0x7A;
constexpr u32 kGroupAEnd = 0x7C;
constexpr u32 kGroupBFirst = 0x7E;
constexpr u32 kGroupBEnd = 0x80;
constexpr u32 kBurstCount = 0x82;
constexpr u32 kCompanion = 0x84;
constexpr u32 kSetUpRecord = 0x88;
constexpr u32 kHasOffsets = 0x8C;
constexpr u32 kLockFlags = 0x90; // and +0x91
constexpr u32 kIndexCount = 0x96;
constexpr u32 kIndexByte = 0x97;
constexpr u32 kRunCount = 0x9D;
constexpr u32 kLink = 0xA0;
constexpr u32 kRun = 0xBC;
// The explosion chains reuse the group words.
constexpr u32 kChainCounter = 0x7A;
constexpr u32 kLostChains = 0x7C;
constexpr u32 kChainIndex = 0x7E;
} // namespace remains

// Fields of the 96-byte run records.
namespace run_field {
constexpr u32 kSize = 96;
constexpr u32 kPattern = 4;
constexpr u32 kDrawFlags = 6;
constexpr u32 kVisible = 0x4A;
constexpr u32 kTurn = 0x4C;
constexpr u32 kHeading = 0x4E;
constexpr u32 kDrawMode = 0x52;
} // namespace run_field

// The set-up record of the game data.
namespace set_up_record {
constexpr u32 kControl = 0;
constexpr u32 kCountdown = 2;
constexpr u32 kGroups = 4;
constexpr u32 kParameterA = 6;
constexpr u32 kParameterB = 8;
constexpr u32 kIndexByte = 10;
constexpr u32 kOffsetList = 12;
} // namespace set_up_record

// Control word bits.
namespace remains_control {
constexpr u32 kKindMask = 0x000F;
constexpr u32 kNearDraw = 0x0010;
constexpr u32 kCopyHeading = 0x0020;
constexpr u32 kFlat = 0x1000;
constexpr u32 kSecondView = 0x4000;
constexpr u32 kNoCore = 0x8000;
constexpr u32 kFirstView = 0xFFFF8000; // added to an index for player 1's view
constexpr u32 kSecondViewFlag = 0x4000;
} // namespace remains_control

// Game data and globals the remains read.
namespace remains_data {
constexpr u32 kFlagsHandOver = 0x0200; // in kPlayerFlags
constexpr u32 kEntryDepth = 0x20;

constexpr u32 kBehaviourTable = 0x0607734C;
constexpr u32 kBehaviourRecordLongs = 9;
constexpr u32 kFallingSpawnList = 0x0607A19C;
constexpr u32 kBurstingSpawnList = 0x0607A1AC;
constexpr u32 kScatterRecord = 0x0607A1BC;
constexpr u32 kScatterSpreadX = kScatterRecord + 12;
constexpr u32 kScatterSpreadY = kScatterRecord + 16;
constexpr u32 kScatterHandler = kScatterRecord + 24;
constexpr u32 kSheddingSpawnList = 0x0607A1E0;
constexpr u32 kChainSpawnList = 0x0607A1F0;
constexpr u32 kWobblingSpawnList = 0x0607A200;
constexpr u32 kSheddingHeadingSteps = 0x06071FF8;
constexpr u32 kWobblingHeadingSteps = 0x06072016;
constexpr u32 kChainTurns = 0x06072008;
constexpr u32 kChainLengths = 0x06072010;

// The companion routine of each companion kind 0-8.
constexpr u32 kCompanionRoutines[9] = {0x0602C28C, 0x0602C422, 0x0602C5C0, 0x0602C330, 0x0602C500,
                                       0x0602C69E, 0x0604D512, 0x0604D6B0, 0x0604D882};

constexpr u32 kFallDrag = 0x1F5C;
constexpr u32 kCompanionRise = 0x20000;
constexpr u32 kMaxPicks = 598;
} // namespace remains_data

// Handlers installed or given to spawned objects.
namespace remains_handler {
constexpr u32 kEnding = 0x0604C022;
constexpr u32 kPassed = 0x0604C0D4;
constexpr u32 kBursting = 0x06049D24;
constexpr u32 kTrailPuff = 0x0602EE38;
} // namespace remains_handler

// Routines reached by address.
namespace remains_callee {
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kUnsignedRemainder = 0x060567B8; // r1 % r0
constexpr u32 kSignedRemainder = 0x060566F0;   // r1 % r0, the dividend's sign
constexpr u32 kIntToFixed = 0x0605B2F4;        // r4 << 16
constexpr u32 kShotPattern = 0x060464A8;       // pattern r5 from record r4
constexpr u32 kSpawnAt = 0x0603217A;           // handler r4 at r5, r6, r7; four stack longs
constexpr u32 kBehaviour = 0x06048A3E;         // slot r4, r5, counter r6; 36 bytes on the stack
constexpr u32 kEighthScroll = 0x0604E188;      // record r4's velocity += scroll_step >> r5
constexpr u32 kLinkCorrection = 0x06045D66;
constexpr u32 kPlaceAlong = 0x06044960;
constexpr u32 kPlaceAlongTurned = 0x060449BC;
constexpr u32 kPlaceOne = 0x06044B90;
constexpr u32 kPlaceViewRun = 0x0604469C;
constexpr u32 kPlaceViewCopy = 0x06044604;
constexpr u32 kPlaceViewCore = 0x0604439E;
constexpr u32 kExplosionStart = 0x0604D384; // record r4, companion kind r5
constexpr u32 kHeadingVector = 0x06045F14;  // pair r4 = length r6 along direction r5
} // namespace remains_callee

// The kind handlers that end a scripted large enemy and the effects beside
// them: the slot fields they give meanings to and the game data they read.
namespace kind_slot {
constexpr u32 kSprite = 0x10;
constexpr u32 kSizeByte = 0x10;
constexpr u32 kPattern = 0x14;
constexpr u32 kDrawMode = 0x16;
constexpr u32 kColour = 0x18;
constexpr u32 kX = 0x34;
constexpr u32 kY = 0x38;
constexpr u32 kZ = 0x3C;
constexpr u32 kVelocityX = 0x40;
constexpr u32 kVelocityY = 0x44;
constexpr u32 kVelocityZ = 0x48;
constexpr u32 kChildSpeed = 0x58;   // the ring child being spawned
constexpr u32 kHeadingStep = 0x5A;  // between ring children
constexpr u32 kChildHeading = 0x5C; // the ring child being spawned
constexpr u32 kHeading = 0x5E;
constexpr u32 kScale = 0x60;
constexpr u32 kSizeWord = 0x62;
constexpr u32 kPatternTable = 0x6C;
constexpr u32 kScriptWord = 0x70;
constexpr u32 kScriptCount = 0x72;
constexpr u32 kParam1 = 0x74;
constexpr u32 kFlags = 0x76;
constexpr u32 kParam2 = 0x7A;
constexpr u32 kParam3 = 0x7C;
constexpr u32 kSpawned = 0x7E;
constexpr u32 kChildHandler = 0x84;
constexpr u32 kHitBytes = 0x90; // and +0x91
constexpr u32 kCountdown = 0x96;
constexpr u32 kDelay = 0x97;
constexpr u32 kLink = 0xA0;
} // namespace kind_slot

namespace kind_data {
constexpr u32 kFragmentBlock = 0x0607A210;
constexpr u32 kFragmentSpreadX = kFragmentBlock + 12;
constexpr u32 kFragmentSpreadY = kFragmentBlock + 16;
constexpr u32 kFragmentHandler = kFragmentBlock + 24;
constexpr u32 kRingShotList = 0x0607A234;
constexpr u32 kRingRadii = 0x06072026; // three words, by kind mod 3
// The ring's children take the drifting form of kinds 0-2.
constexpr u32 kRingHandlers[9] = {0x0602C330, 0x0602C500, 0x0602C69E, 0x0602C330, 0x0602C500,
                                  0x0602C69E, 0x0604D512, 0x0604D6B0, 0x0604D882};
constexpr u32 kRingChildDrop = 0x20000;
constexpr u32 kEntryLevel = 0x20;
constexpr u32 kLinkedEntryId = 4;
constexpr u32 kBurstRise = 0x40000;
} // namespace kind_data

namespace kind_callee {
constexpr u32 kPhaseStep = 0x06031A92;  // 8.8 word r4 += r5, wrapping at r6 whole units
constexpr u32 kAfterEffect = 0x0604923A; // the handler a destroyed enemy's slot goes on with
} // namespace kind_callee

namespace kit_data {
constexpr u32 kHalfWidth = 176; // pixels, half the play screen
constexpr u32 kHalfHeight = 112;
constexpr u32 kBaseWidening = 0x20000;          // 2.0, grown by 256 per whole unit of z below 0
constexpr u32 kDepthCutOff = 0x02000000;        // 512.0
constexpr u32 kColourOffsetChanged = 4;         // in kVdp2ChangedGroups
} // namespace kit_data

} // namespace p_mnk
