// Game memory of the stage 2 overlay's routines: the fields they give
// meanings to in their slots and the overlay image's tables, scripts and
// lists. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_stg_a {

// Fields of an object_table slot that every handler here uses alike.
namespace obj {
constexpr u32 kKind = 0;
constexpr u32 kPhase = 2;
constexpr u32 kParent = 8;
constexpr u32 kRecord = 16; // the sprite_record
constexpr u32 kAnimFlags = 19;
constexpr u32 kPattern = 20;
constexpr u32 kDrawMode = 22;
constexpr u32 kColour = 24;
constexpr u32 kX = 52;
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kHeading = 94;
constexpr u32 kBaseScale = 98;
constexpr u32 kBaseColour = 102;
constexpr u32 kScript = 104;
constexpr u32 kPatternTable = 108;
constexpr u32 kWord112 = 112;
constexpr u32 kWord114 = 114;
constexpr u32 kHitShape = 142;
constexpr u32 kHitFlags = 144;
constexpr u32 kHitMask = 145;
constexpr u32 kHitPoints = 146;
constexpr u32 kFlashTimer = 154;
constexpr u32 kLockHits = 156;
} // namespace obj

// A firing object's word +112: set while its shot child is out.
constexpr u32 kShotFlag = 0x8000;
// The slot-count long pushed for the shot spawners: 64 slots from 256, downward.
constexpr u32 kShotSlotsDown = 0xFFFF8040;
constexpr u32 kShotFirstSlot = 256;

// The gun part's overlay data: its animation script, two game-progress word
// tables (the re-arm interval, the shot child's word +114), its two spawn
// lists of shot children and its two pattern tables.
constexpr u32 kGunScript = 0x060E6E32;
constexpr u32 kGunIntervals = 0x060E78CC;
constexpr u32 kGunShotWords = 0x060E78DC;
constexpr u32 kGunShotListA = 0x060E789C;
constexpr u32 kGunShotListB = 0x060E78B4;
constexpr u32 kGunPatternsA = 0x060E8EA0;
constexpr u32 kGunPatternsB = 0x060E8EE0;

// The muzzle flash's overlay data.
constexpr u32 kFlashScript = 0x060E6F76;
constexpr u32 kMuzzleList = 0x060E79EC; // 24 bytes: one spawn entry and the end mark
constexpr u32 kMuzzleListBytes = 24;
constexpr u32 kFlashPatterns = 0x060E8F20;

// The trailing projectile's overlay data: its speed by game progress >> 4,
// the 16-byte spawn list of its puffs and its pattern table.
constexpr u32 kTrailSpeeds = 0x060E7A04;
constexpr u32 kTrailSpawnList = 0x060E7A24;
constexpr u32 kTrailPatterns = 0x060E8F50;

// The stage 2 boss's slot fields that its subroutines share.
namespace boss_slot {
constexpr u32 kRecord = 16;
constexpr u32 kX = 52;
constexpr u32 kVelocityX = 64;
constexpr u32 kVelocityY = 68;
constexpr u32 kVelocityZ = 72;
constexpr u32 kGoalX = 76; // longs: goal point, braking steps or sway accelerations
constexpr u32 kGoalY = 80;
constexpr u32 kGoalZ = 84;
constexpr u32 kSteerMaxSpeed = 88;
constexpr u32 kSteerWordX = 90;
constexpr u32 kSteerWordY = 92;
constexpr u32 kTurn0 = 116; // pushes reported by the two attached parts
constexpr u32 kTurn1 = 118;
constexpr u32 kPattern0 = 122; // the parts' attack patterns: number high, kind in the low three bits
constexpr u32 kPattern1 = 124;
constexpr u32 kHeadingGoal = 128;
} // namespace boss_slot
// The boss's part sprites by direction: 16 sectors of four part numbers,
// and the part records they count from 1.
constexpr u32 kPartSectorTable = 0x060E6A0C;
constexpr u32 kPartOffsetRecords = 0x060E698C;

// The stage 2 boss's overlay data: its phase table, hit points by game
// progress, start, glide-in, post and exit points, its part list, the
// attack tables of its tail and the pattern tables of its cases.
constexpr u32 kBossPhaseTable = 0x060E2550;
constexpr u32 kBossCaseBase = 0x060E2542;
constexpr u32 kBossHitPoints = 0x060E5F72;
constexpr u32 kBossStart = 0x060E5F84; // also the wreck's anchor point
constexpr u32 kBossGlideTarget = 0x060E5F90;
constexpr u32 kBossPost = 0x060E5F9C;
constexpr u32 kBossExit1 = 0x060E5FA8;
constexpr u32 kBossExit2 = 0x060E5FB4;
constexpr u32 kBossParts = 0x060E5248;
constexpr u32 kBossWreckChildren = 0x060E52C8;
constexpr u32 kBossLastVolley = 0x060E5318;
constexpr u32 kBossFirstPatterns = 0x060E5074;
constexpr u32 kBossAttackChoices = 0x060E5F0C; // 3 rows of 3 (attack state, part command)
constexpr u32 kBossTurnSteps = 0x060E5F30;
constexpr u32 kBossPatternChoices = 0x060E5EAC; // 3 rows of 4 entries of four words
constexpr u32 kBossBurstScripts = 0x060E7C04;
constexpr u32 kBossBurstLengths = 0x060E5E94;
constexpr u32 kBossBurstLists = 0x060E7B2C;
constexpr u32 kBossSprayLists = 0x060E7B5C;
constexpr u32 kBossHitDescriptor = 0x060E5EA4;
constexpr u32 kBossFragment = 0x060E62F0;
// Main program words the boss sets: the play area's mode unless held, the
// depth limit of its exit, and the player flags word.
constexpr u32 kPlayAreaMode = 0x060900F8;
constexpr u32 kPlayAreaHold = 0x060900FC;
constexpr u32 kDepthLimit = 0x060900F4;
constexpr u32 kPlayerFlagsWord = 0x060C5524;
constexpr u32 kPlayerCounter = 0x060C552C;

// The stage 2 boss's command word for its parts, just past the image.
constexpr u32 kBossPartCommand = 0x060E91A8;
constexpr u32 kBossTimeLevel = 0x060E91AA;

// The swivel gun's overlay data: its phase table (13 offsets from the case
// base), pattern table, shot lists by game progress, two muzzle offsets and
// the aimed shot of its break-off.
constexpr u32 kSwivelPhaseTable = 0x060E1F1C;
constexpr u32 kSwivelPatterns = 0x060E7AE4;
constexpr u32 kSwivelTrackLists = 0x060E7B9C;
constexpr u32 kSwivelMuzzles = 0x060E7BDC;
constexpr u32 kSwivelScatterLists = 0x060E7BE4;
constexpr u32 kSwivelBreakShot = 0x060E62D8;

// The turret gunship's overlay data: body and turret pattern tables, its
// game-progress tables (hit points, fire interval), its movement scripts by
// the spawner's number, the turret shot list, the attached parts, the
// thruster tables and the hit descriptor.
constexpr u32 kGunshipPatterns = 0x060E8E1C;
constexpr u32 kTurretPatterns = 0x060E8E20;
constexpr u32 kGunshipHitPoints = 0x060E79D4;
constexpr u32 kGunshipFireIntervals = 0x060E7904;
constexpr u32 kGunshipScripts = 0x060E9128;
constexpr u32 kGunshipShotList = 0x060E78EC;
constexpr u32 kGunshipParts = 0x060E7998;
constexpr u32 kGunshipFlames = 0x060E7914;
constexpr u32 kGunshipFlameGroups = 0x060E7978;
constexpr u32 kGunshipHitDescriptor = 0x060E79E4;
// The main program's list of explosion pieces scattered at a large kill.
constexpr u32 kExplosionPatternList = 0x0606FB18;

// The serpent enemy's overlay data: its hit descriptor and hit points by
// game progress, the pattern tables of head, body segments and tail, and the
// shot list it fires once; the main program's list it scatters when destroyed.
constexpr u32 kSerpentHitDescriptor = 0x060E7A44;
constexpr u32 kSerpentHitPoints = 0x060E7A34;
constexpr u32 kSerpentHeadPatterns = 0x060E8F80;
constexpr u32 kSerpentBodyPatterns = 0x060E8FC4;
constexpr u32 kSerpentTailPatterns = 0x060E8FE4;
constexpr u32 kSerpentShotList = 0x060E6A8C;
constexpr u32 kSerpentScatterList = 0x0606FB40;

// Drawing data of the seeker, the mine and the puff.
constexpr u32 kSmallEnemyDrawing = 0x060E7C58;

} // namespace p_stg_a
