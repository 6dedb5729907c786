// Game memory of the common enemy helpers: the trail rings of lock_on_slots,
// the stage's enemy counts and colour word, the tables the picks read by game
// progress, and the routines reached by address. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "runtime/core/types.h"

namespace p_stv::enemies_a {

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

// Game flags switches.
constexpr u32 kGameFlagsWord = 0x060BD9A0;
constexpr u32 kFlagBit8 = 0x0100;
constexpr u32 kFlagBit9 = 0x0200;

// Push velocity and its steps, cleared together.
constexpr u32 kPushVelocity = 0xA4;
constexpr u32 kPushLongs = 6;

// Routines reached by address.
constexpr u32 kRandom = 0x06058176;
constexpr u32 kUnsignedRemainder = 0x060532BC;
constexpr u32 kAbsoluteValue = 0x0605376C;

} // namespace p_stv::enemies_a
