// Game memory that the object helpers read and write: the linked scenery
// entries and shadow planes, the play area, the object-slot and drawable-record
// fields the helpers give meanings to, and the entries of the library routines
// they call. SH-2 addresses; multi-byte values are big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_mnk {

// The slot ranges the counts and searches walk: the enemy allocator's 48
// slots and the last 128, where the overlays put their large enemies' parts.
constexpr u32 kEnemySlotsStart = kObjectTable + kEnemyFirstSlot * kObjectSlotSize; // 0x06087AF8
constexpr u32 kLastSlotsStart = kObjectTable + 256 * kObjectSlotSize;              // 0x06089EF8
constexpr u32 kLastSlots = 128;

namespace linked_field {
constexpr u32 kFlags = 0; // bit 15: in use
constexpr u32 kInUse = 0x8000;
constexpr u32 kId = 2;
constexpr u32 kX = 24;
constexpr u32 kY = 28;
constexpr u32 kZ = 32;
constexpr u32 kStepX = 48;
constexpr u32 kStepY = 52;
constexpr u32 kScale = 84; // 8.24; its high halfword is the same scale in 8.8
} // namespace linked_field

// The entries shadows fall on, and the flag their drawers test.

// play_bounds: 16.16 longs.
constexpr u32 kPlayXMax = 0x0608FFD8;
constexpr u32 kPlayYMax = 0x0608FFDC;

// Object-slot fields as the helpers use them (a field's meaning is the
// handler's: a part's offset is another object's decay step).
namespace helper_slot {
constexpr u32 kHalfSize = 16; // byte, pixels
constexpr u32 kColour = 24;   // halfword
constexpr u32 kScreenX = 28;  // signed halfwords left by the projection
constexpr u32 kScreenY = 30;
constexpr u32 kX = 52;
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kVelocityX = 64;
constexpr u32 kVelocityY = 68;
constexpr u32 kVelocityZ = 72;
constexpr u32 kOffsetX = 76; // of a part; also the velocity's decay steps
constexpr u32 kOffsetY = 80;
constexpr u32 kOffsetZ = 84;
constexpr u32 kSpeed = 88;            // signed halfword
constexpr u32 kSecondAngle = 90;      // halfword
constexpr u32 kHeading = 94;          // halfword, high byte the direction
constexpr u32 kPerspectiveScale = 96; // signed halfword
constexpr u32 kScale = 98;            // signed halfword, 8.8
constexpr u32 kLink = 0xA0;           // long: linked entry
constexpr u32 kExtraX = 0xA4;
constexpr u32 kExtraY = 0xA8;
constexpr u32 kExtraZ = 0xAC;
constexpr u32 kExtraStepX = 0xB0;
constexpr u32 kExtraStepY = 0xB4;
constexpr u32 kExtraStepZ = 0xB8;
} // namespace helper_slot

// Drawable-record fields (record = slot + 16).
namespace helper_record {
constexpr u32 kTimer = 2;     // byte
constexpr u32 kFlags = 3;     // byte; a pattern cycle's period
constexpr u32 kPattern = 4;   // halfword
constexpr u32 kArrivedX = 18; // signed halfwords; a chain link's length, pitch and heading offsets
constexpr u32 kArrivedY = 20;
constexpr u32 kArrivedZ = 22;
constexpr u32 kCycleLast = 24;
constexpr u32 kCycleIndex = 26;
constexpr u32 kCycleDirection = 28;
constexpr u32 kX = 36;
constexpr u32 kY = 40;
constexpr u32 kZ = 44;
constexpr u32 kVelocityX = 48;
constexpr u32 kVelocityY = 52;
constexpr u32 kVelocityZ = 56;
constexpr u32 kStepX = 60; // decay or seek steps; a motion script's driven values
constexpr u32 kStepY = 64;
constexpr u32 kStepZ = 68;
constexpr u32 kSpeed = 72;        // signed halfword; a seek's speed limit
constexpr u32 kHalfDistance = 74; // eased approach; seek target x
constexpr u32 kPitch = 76;        // seek target y
constexpr u32 kHeading = 78;      // seek target z
constexpr u32 kScript = 88;       // long
} // namespace helper_record

// Library routines the helpers call, by their SH-2 entry.
namespace helper_callee {
constexpr u32 kFixedMultiply = 0x0605B2CC;
constexpr u32 kFixedDivide = 0x0605B2E0;
constexpr u32 kWholePart = 0x0605B2FC;
constexpr u32 kDotProduct = 0x0605B304;
constexpr u32 kFixedRoot = 0x0605A558;
constexpr u32 kPlanarLength = 0x0605A5AA;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kDivide = 0x06056594;
constexpr u32 kAbsolute = 0x06056D1C;
constexpr u32 kIntToDouble = 0x060571A4;
constexpr u32 kUnsignedToDouble = 0x0605740C;
constexpr u32 kDoubleMultiply = 0x0605729C;
constexpr u32 kDoubleToInt = 0x06057118;
constexpr u32 kSine1024 = 0x06011D68;
constexpr u32 kCosine1024 = 0x06011D8A;
constexpr u32 kWebLock = 0x060214E0;
} // namespace helper_callee

// shot_lists: two pools of 128 records of 96 bytes; byte +0 of a record is 0
// while it is free. An object holds one run of a pool through its slot.
constexpr u32 kShotPool1 = 0x060BF44C;
constexpr u32 kShotPool2 = 0x060C244C;
constexpr u32 kShotRecords = 128;
constexpr u32 kShotRecordSize = 96;
constexpr u32 kRecordReserved = 0x80;
constexpr u32 kRecordRun = 0xBC; // long: the run's first record; slot::kChildCount holds its length
namespace shot_record {
constexpr u32 kPattern = 4;
constexpr u32 kMode = 6;
constexpr u32 kX = 36; // x, y, z longs
constexpr u32 kZ = 44;
constexpr u32 kDrawing = 92;
} // namespace shot_record
// Shadows: a word per stage, not 0 where objects reserve a shadow record.
constexpr u32 kShadowStageTable = 0x0606B236;
constexpr u32 kShadowMode = 0x9080; // MSB on: VDP2's sprite shadow acts on it
constexpr u32 kShadowClearance = 0x20000;

// Objects with a VDP1 character of their own (item carrier, ship objects).
constexpr u32 kTagCF = 0x4346;
namespace graphics_slot {
constexpr u32 kPattern = 20;
constexpr u32 kCharacter = 26;    // VDP1 address in 8-byte units
constexpr u32 kPatternBytes = 50; // signed halfword
constexpr u32 kPatternTable = 0x84;
} // namespace graphics_slot

// Spawn lists of the ship burst and the item drops, and their directions.
constexpr u32 kBurstList = 0x06073DEC;
constexpr u32 kDropList = 0x06073E4C;
constexpr u32 kSpawnListEntrySize = 16;
constexpr u32 kSpawnListDirection = 10;
constexpr u32 kSpawnDirectionTable = 0x0606CB2E; // 32 words
constexpr u32 kSpawnFirstSlot = 256;
constexpr u32 kSpawnSlots = 128;
constexpr u32 kDropChanceTable = 0x0606BBE8; // 8 signed bytes, percent

// Item carrier dispatcher.
constexpr u32 kSpawnTimer = 0x7A;               // signed halfword of the dispatcher's slot
constexpr u32 kSpawnIntervalTable = 0x0606B814; // low and high halfwords per level
constexpr u32 kCarrierFirstSlot = 124;
constexpr u32 kCarrierSlots = 4;

// Item kinds and handlers.
constexpr u32 kCarrierKind = 9;
constexpr u32 kItemKind = 11;
constexpr u32 kPodKind = 12;
constexpr u32 kCarrierHandler = 0x0601851C;
constexpr u32 kPodHandler = 0x06018342;
constexpr u32 kItemWord = 112; // item_kind, signed halfword
constexpr u32 kBaseSpeed = 114;

// Pickup tables: counted items per level, bonus points per chain step.
constexpr u32 kWeaponItemThresholds = 0x0606B774;
constexpr u32 kWeaponBonusPoints = 0x0606B77C;
constexpr u32 kBombBonusPoints = 0x0606B7F0;
constexpr u32 kWeaponChainTop = 18;

// Items and pods: scripts and pattern tables of the game image.
constexpr u32 kItemScriptTable = 0x06075438;
constexpr u32 kBonusPatternTable = 0x0606B7C8;
constexpr u32 kBonusDrawing = 0x06075380;
constexpr u32 kPodFallScript = 0x0606C4D0;
constexpr u32 kLevelUpPattern = 199;

// Item carrier: its script and bank patterns, copied to the stack each call.
constexpr u32 kCarrierScript = 0x0606CBAE;
constexpr u32 kCarrierScriptSize = 72;
constexpr u32 kCarrierBankPatterns = 0x0606CB6E;
constexpr u32 kCarrierBankPatternsSize = 64;
constexpr u32 kCarrierDrawing = 0x06073A1C;

// More slot fields of the item objects.
namespace item_slot {
constexpr u32 kSizeByte = 16;
constexpr u32 kPattern = 20;
constexpr u32 kMode = 22;
constexpr u32 kScript = 104;
constexpr u32 kDrawing = 108; // the draw routines' pattern table
constexpr u32 kHitSize = 142;
constexpr u32 kTargetFlags = 144;
constexpr u32 kHitMask = 145;
constexpr u32 kHitPoints = 146;
constexpr u32 kBank = 90;
constexpr u32 kBankStep = 92;
constexpr u32 kWord102 = 102;
constexpr u32 kDirectionCounter = 122;
constexpr u32 kClimbTimer = 126;
} // namespace item_slot

// Routines the item objects reach by address.
namespace item_callee {
constexpr u32 kSpawnList = 0x060320C0;
constexpr u32 kUnsignedRemainder = 0x060567B8;
constexpr u32 kUnsignedDivide = 0x06056648;
constexpr u32 kRandomBetween = 0x0602AF8E;
constexpr u32 kCountKind = 0x060159A4;
constexpr u32 kSpawn = 0x06007C38;
constexpr u32 kScore = 0x0602A38C;
constexpr u32 kLivesCells = 0x060232FA;
constexpr u32 kBombCells = 0x060233CC;
constexpr u32 kDirection = 0x060355B8;
constexpr u32 kSound = 0x060505D4;
constexpr u32 kCollector = 0x06027FDA;
constexpr u32 kVelocityFromDirection = 0x06016448;
constexpr u32 kVelocityFromHeading = 0x06034D22;
constexpr u32 kAnimStep = 0x0601612A;
constexpr u32 kAnimStart = 0x0601617C;
constexpr u32 kDecayX = 0x06016FAA;
constexpr u32 kDecayZ = 0x0601701A;
constexpr u32 kDecayXYZ = 0x0601706A;
constexpr u32 kDecayXY = 0x0601708E;
constexpr u32 kDecaySteps = 0x06016EAE;
constexpr u32 kOffScreen = 0x060165E4;
constexpr u32 kOffScreenUnlocked = 0x06016666;
constexpr u32 kMove2 = 0x060163C2;
constexpr u32 kMove3 = 0x06016330;
constexpr u32 kPerspectiveDraw = 0x0600E6E6;
constexpr u32 kPlainDraw = 0x0600F03E;
constexpr u32 kHitStep = 0x060279BC;
constexpr u32 kShadowOnPlane1 = 0x060157DA;
constexpr u32 kShadowOnPlane2 = 0x06015844;
constexpr u32 kLoadPattern = 0x0600DAE8;
constexpr u32 kLoadShipPattern = 0x0600DCAC;
constexpr u32 kCharacterAddress = 0x0605BF8C;
constexpr u32 kDmaCopy = 0x0606220E;
constexpr u32 kDmaWait = 0x0606232E;
constexpr u32 kDecodePattern = 0x06004704;
constexpr u32 kBlockCopy = 0x06056998;
constexpr u32 kBeyond = 0x0602ADF6;
constexpr u32 kApproach = 0x06016B04;
constexpr u32 kStepToward = 0x06016924;
constexpr u32 kMoveToward = 0x060169B6;
constexpr u32 kWholeDistance = 0x060044B6;
constexpr u32 kClamp = 0x0602AD80;
constexpr u32 kBankStep = 0x0601C992;
} // namespace item_callee

} // namespace p_mnk
