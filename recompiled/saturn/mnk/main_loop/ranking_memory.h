// Game memory of the ranking screen of mode 9 and of its camera, and the
// entries of the routines they reach by address. SH-2 addresses; multi-byte
// values are big-endian.
#pragma once
#include "recompiled/saturn/mnk/main_loop/modes_memory.h"
#include "runtime/core/types.h"

namespace p_mnk {

constexpr u32 kRankingNextMode = 0x0609513E; // byte
constexpr u32 kNbg0MotionState = 0x06095104; // byte
constexpr u32 kRankingCamera = 0x06095140;
constexpr u32 kNbg0MotionOff = 0x060C5530;    // byte; 0 lets NBG0 move
constexpr u32 kLeaveForMode2 = 0x060C5B1C;    // byte
constexpr u32 kRankingItemTable = 0x0606A4BC; // words, by the screen value
constexpr u32 kRankingMusic = 0x806B;
constexpr u32 kRankingShip = 0x0070;
constexpr u32 kRankingTimeOut = 720;

// The fields of ranking_camera that its handler uses (the object-slot layout).
namespace camera {
constexpr u32 kPhase = 6;  // signed word
constexpr u32 kX = 36;     // 16.16 position x, y, z
constexpr u32 kVx = 48;    // 16.16 velocity x, y, z
constexpr u32 kTimer = 84; // word, in calls
} // namespace camera

// The camera's path in the program image: three 16.16 longs per point.
constexpr u32 kCameraStart = 0x0606A0E0;
constexpr u32 kCameraPointA = 0x0606A0EC;
constexpr u32 kCameraPointB = 0x0606A0F8;
constexpr u32 kCameraYLimit = 0x0606A108;

// NBG1's coordinate increments in the VDP2 register image.
constexpr u32 kNbg1XIncrement = 0x060D863C + 24;
constexpr u32 kNbg1YIncrement = 0x060D863C + 28;

namespace entry {
constexpr u32 kRankingCameraStep = 0x0600BCDC;
constexpr u32 kRankingSetUp = 0x0600B2CC;
constexpr u32 kDrawRankingTable = 0x0600BC36;
constexpr u32 kNbg0Motion = 0x0600B1D6;
constexpr u32 kPlayMusic = 0x06012004;
constexpr u32 kFillCellRows = 0x060114DA;
constexpr u32 kItemTransfer = 0x06011A3E;
constexpr u32 kCaption = 0x06022C34;
constexpr u32 kHalfDistance = 0x06016BD4;
constexpr u32 kFlyToward = 0x06016C30;
constexpr u32 kFixedDivide = 0x0605B2E0;
constexpr u32 kUnsignedToDouble = 0x0605740C;
constexpr u32 kDoubleMultiply = 0x0605729C;
constexpr u32 kDoubleToInt = 0x06057118;
} // namespace entry

} // namespace p_mnk
