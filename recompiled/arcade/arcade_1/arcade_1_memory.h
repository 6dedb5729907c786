// Game memory that the stage 1 overlay's routines use: the main program's
// globals they read and write, the fields of the linked entries and objects
// they act on, and the data of their own image. Addresses are SH-2
// addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "runtime/core/types.h"

namespace p_arcade_1 {

// The main program's names for what the overlay shares with it.
using p_stv::kCameraMode;
using p_stv::kClosingScreenConfig;
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
using p_stv::kModeByte;
using p_stv::kRegisterChanges;
using p_stv::kScrollStepXYZ;

// forward_speed: current, target and the largest change per frame (16.16).
constexpr u32 kForwardSpeed = 0x0608DB80;
constexpr u32 kForwardTarget = 0x0608DB84;
constexpr u32 kForwardStep = 0x0608DB88;
// approach_distance: what the stage 1 background still travels (16.16).
constexpr u32 kApproachDistance = 0x060CA20C;
// scroll_step's depth, and camera_position x, y, depth with the three
// longs the camera object reads after it.
constexpr u32 kScrollStepDepth = 0x0608DB48;
constexpr u32 kCameraPosition = 0x0608DB58;

constexpr u32 kPlayMode = 6;
constexpr u32 kStageState = 0x0608DB94;
constexpr u32 kLanguageWord = 0x0608DBC0;
constexpr u32 kGameFlags = 0x060BD9A0; // word
constexpr u32 kGameProgress = 0x0608DBA4;
constexpr u32 kCurrentEntryFlag = 0x060BD9BC;
constexpr u32 kStageEvents = 0x060CA204; // two list pointers
constexpr u32 kRandomSeed = 0x06078834;
constexpr u32 kFrameCounter = 0x0608DB90; // one more each frame of play

// vdp2_register_image: the first block's words by register, the second
// block's images and its changed byte.
namespace vdp2 {
constexpr u32 kRegisters70 = 0x060D0A9C;     // registers 0x70-0xAF
constexpr u32 kScreenRegisters = 0x060D0A54; // registers 0x28-0x6F
constexpr u32 kLineColourTable = 0x060D0AD4;
constexpr u32 kBackScreenTable = 0x060D0AD8;
constexpr u32 kZoomControl = 0x060D0AC4;
constexpr u32 kNbg1VerticalStep = 0x060D0AB8;
constexpr u32 kColourControl = 0x060D1908; // CCCTL
constexpr u32 kSpriteRatio = 0x060D191A;   // CCRSA
constexpr u32 kRbg0Ratio = 0x060D1926;     // CCRR
constexpr u32 kChangedControl = 0x80;      // the 16 bytes from 0x060D18FC
constexpr u32 kChangedSpriteRatios = 0x10;
constexpr u32 kChangedRatios = 0x08; // CCRNA, CCRNB, CCRR, CCRLB
} // namespace vdp2

// linked_entry_table: five entries of 0x140 bytes.
constexpr u32 kEntryTable = 0x060C1BB4;
constexpr u32 kEntrySize = 0x140;
namespace entry {
constexpr u32 kFlags = 0x00;
constexpr u32 kScreen = 0x02;
constexpr u32 kX = 0x18;
constexpr u32 kZ = 0x20;
constexpr u32 kPreviousZ = 0x2C;
constexpr u32 kMode = 0xB0;
constexpr u32 kModeB2 = 0xB2;
constexpr u32 kCallbackControl = 0xBD;
constexpr u32 kCallback = 0xC0;
constexpr u32 kCounter = 0xC8;
constexpr u32 kPlacement = 0xE4;
} // namespace entry

// The large enemy's globals above the image, shared with its parts.
constexpr u32 kLivingPartsA = 0x060F1F38;
constexpr u32 kGroupSignals = 0x060F1F3C; // groups A, B, C: three longs
constexpr u32 kLargeEnemyMode = 0x060F1F48;
constexpr u32 kCurrentWordSet = 0x060F1F54; // four words
constexpr u32 kWordSetA = 0x060F1F5C;
constexpr u32 kWordSetB = 0x060F1F64;
constexpr u32 kPartsDrawMode = 0x060F1F74;
constexpr u32 kRecordZeroFlag = 0x060F1F75;

// The swivel arms' starting angles (four words, by child index), loaded
// again when the cycle ends.
constexpr u32 kStartAngles = 0x060E7D78;

// Drawing data of the flyer and its parts (the draw-data pointer).
constexpr u32 kFlyerDrawData = 0x060F1194;

} // namespace p_arcade_1
