// Game memory of the common enemy helpers: the trail rings of lock_on_slots,
// the stage's enemy counts and colour word, the tables the picks read by game
// progress, and the routines reached by address. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships_memory.h"
#include "runtime/core/types.h"

namespace p_stv::enemies_a {

// player_block fields the player side names.
constexpr u32 kGameFlagsWord = ships::player::kGameFlags;
constexpr u32 kPlayerPresence = ships::player::kPresence;

// lock_on_slots: 32 rings of 32 points (x, y, z longs), one per trailing enemy.
constexpr u32 kLockRings = 0x060CC26C;
constexpr u32 kLockRingSize = 384;
constexpr u32 kLockPointSize = 12;
constexpr u32 kLockSlots = 32;
constexpr u32 kLockInUse = 0x060CF26C;  // bytes
constexpr u32 kLockWrite = 0x060CF28C;  // signed words
constexpr u32 kLockFilled = 0x060CF2CC; // signed words
constexpr u32 kLockTaken = 0xFF;
constexpr u32 kBreakMark = 0xFFFFFFFF; // a point's x: the trail is broken here
constexpr u32 kLockSlotWord = 0x7A;    // object slot word: the ring's index, -1 none

// Stage values the stage set-up resets.
constexpr u32 kEnemiesEntered = 0x060CC264;
constexpr u32 kEnemiesDestroyed = 0x060CC268;
constexpr u32 kStageColour = 0x060CF30C;
constexpr u32 kStageColourTable = 0x06065310; // words by stage phase
constexpr u32 kStagePhase = 0x0608DB9C;

// Game flags switches (the flags word of player_block).
constexpr u32 kFlagBit8 = 0x0100;
constexpr u32 kFlagBit9 = 0x0200;

// Push velocity and its steps, cleared together.
constexpr u32 kPushVelocity = 0xA4;
constexpr u32 kPushLongs = 6;

// Game progress (0-255) and the placement's camera x.
constexpr u32 kGameProgress = 0x0608DBA4;
constexpr u32 kCameraPositionX = 0x0608DB58;
// The ships of players 1 and 2: slots 14 and 15.
constexpr u32 kFirstShipSlot = 14;
// scroll_step: x, y, z longs.
constexpr u32 kScrollStepXYZ = 0x0608DB40;
constexpr u32 kFlagBit5 = 0x0020;
// The depth range outside which a record's colour word carries bit 15.
constexpr u32 kNearDepth = 0xFFF00000; // -16.0
constexpr u32 kFarDepth = 0x00500000;  // 80.0
constexpr u32 kDepthRangeBit = 0x8000;
// The part sprites: the frame counter's low word, the common pattern table.
constexpr u32 kFrameCounterWord = 0x0608DB92;
constexpr u32 kCommonPatterns = 0x06070768;
constexpr u32 kFirstPartPattern = 13;
constexpr u32 kPartDrawMode = 0x0080;
constexpr u32 kPartSize = 0x0100;
constexpr u32 kRunPartSize = 0x0180;
constexpr u32 kPlacementEntrySize = 16;
constexpr u32 kPartRecordSize = 96;
constexpr u32 kPartKind = 15;
constexpr u32 kPartHitFlags = 0x20;
// The double 65536.0, high word.
constexpr u32 kDouble65536High = 0x40F00000;

// Slot fields the picks write.
constexpr u32 kSpeedWord = 0x58;
constexpr u32 kHitPointsWord = 0x92;
constexpr u32 kHitPointsCopy = 0x94;
constexpr u32 kCountdown = 0x96;
constexpr u32 kCountdownCopy = 0x97;
constexpr u32 kParameterByte = 0x98;
constexpr u32 kPlacementTable = 0xA0;

// Routines reached by address.
constexpr u32 kRandom = 0x06058176;
constexpr u32 kUnsignedRemainder = 0x060532BC;
constexpr u32 kAbsoluteValue = 0x0605376C;
constexpr u32 kIntToDouble = 0x06053BF4;
constexpr u32 kUintToDouble = 0x06053E5C;
constexpr u32 kDoubleProduct = 0x06053CEC;
constexpr u32 kDoubleToInteger = 0x06053B68;
constexpr u32 kKeepOnParent = 0x06013AA2;
constexpr u32 kKeepTurnedOnParent = 0x06013B9E;

} // namespace p_stv::enemies_a
