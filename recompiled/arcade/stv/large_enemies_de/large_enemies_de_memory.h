// Game memory that only the large-enemy kit's routines name. SH-2 addresses;
// big-endian.
#pragma once
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "runtime/core/types.h"

namespace p_stv::large_enemies_de {

constexpr u32 kTextPlane = display_text::kTextPlane;
constexpr u32 kRowPitch = 0x80;
constexpr u32 kHexDigitCells = 0x06068262; // 16 words, the cell of each hexadecimal digit

} // namespace p_stv::large_enemies_de

namespace p_stv::large_enemies_de {

// Large enemy E's program-image data.
constexpr u32 kChildGroups = 0x060682C4; // 60 bytes: list A at 0, list B at 36
constexpr u32 kPartList = 0x06068300;    // 24 bytes
constexpr u32 kEnemyEPlacement = 0x0603EBAC;
constexpr u32 kEnemyEHitPoints = 0x0607298C;
constexpr u32 kEnemyEHitBlock = 0x060728A4;
constexpr u32 kEnemyESuccessors = 0x06071484; // eight handler longs
constexpr u32 kEnemyETableLevel = 0x060739F4;
constexpr u32 kEnemyETableFlag = 0x06073AF4;
constexpr u32 kEnemyETableTurned = 0x06073BF4;

// Large enemy E's slot fields (decimal offsets).
namespace enemy_e {
constexpr u32 kSize = 16;
constexpr u32 kPattern = 20;
constexpr u32 kDraw = 22;
constexpr u32 kColour = 24;
constexpr u32 kX = 52;
constexpr u32 kZ = 60;
constexpr u32 kVelocityX = 64;
constexpr u32 kSpeed = 88;
constexpr u32 kHeading = 94;
constexpr u32 kWord98 = 98;
constexpr u32 kSavedColour = 102;
constexpr u32 kTable = 108;
constexpr u32 kSpawnFlags = 112;
constexpr u32 kManoeuvre = 116;
constexpr u32 kSwing = 122;
constexpr u32 kRollTimer = 124;
constexpr u32 kOrientation = 126;
constexpr u32 kCountdown = 130;
constexpr u32 kHitShape = 142;
constexpr u32 kCredit = 144;
constexpr u32 kHitClass = 145;
constexpr u32 kHitPoints = 146;
constexpr u32 kDamage = 152;
constexpr u32 kFlash = 154;
constexpr u32 kMultiplier = 156;
constexpr u32 kRecord = 188;
} // namespace enemy_e
// The reference record's mode word.
constexpr u32 kReferenceMode = 0xB0;
constexpr u32 kReferenceZ = 32;

} // namespace p_stv::large_enemies_de

namespace p_stv::large_enemies_de {

// bank_frame_table: 15 pattern words, entry 7 for no sideways motion.
constexpr u32 kBankFrameTable = 0x06068318;

// Large enemy E's manoeuvre fields (decimal offsets).
namespace enemy_e {
constexpr u32 kTarget = 8;
constexpr u32 kVelocityY = 68;
constexpr u32 kDepthGoal = 76;
constexpr u32 kSavedVelocityY = 80;
constexpr u32 kHalfway = 84;
constexpr u32 kDepthPhase = 92;
constexpr u32 kDepthParameter = 114;
constexpr u32 kStepFlags = 118;
constexpr u32 kStepCountdown = 140;
} // namespace enemy_e

} // namespace p_stv::large_enemies_de
