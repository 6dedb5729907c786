// Game memory of the shared enemy kit: the object-slot fields it reads and
// writes, the player and play-area variables it tests, the work areas that
// pass a second result back, and the game-image tables it reads. SH-2
// addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/core_modes/core_modes_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "runtime/core/types.h"

namespace p_stv::enemies_bc {

// Object-slot fields (the sprite_record starts at +16).
namespace slot {
constexpr u32 kKind = object::kKind;
constexpr u32 kPhase = object::kPhase;
constexpr u32 kParent = object::kParent;
constexpr u32 kRecord = 16;
constexpr u32 kSize = 16; // byte: half-extent in whole units
constexpr u32 kPattern = 20;
constexpr u32 kDrawMode = 22;
constexpr u32 kColour = 24;
constexpr u32 kScreenX = 28;
constexpr u32 kScreenY = 30;
constexpr u32 kX = 52, kY = 56, kZ = 60;
constexpr u32 kVelocityX = 64, kVelocityY = 68, kVelocityZ = 72;
constexpr u32 kOffsetX = 76, kOffsetY = 80, kOffsetZ = 84;
constexpr u32 kDirection = 94;
constexpr u32 kSecondSize = 96; // also the perspective scale word
constexpr u32 kScale = 96;
constexpr u32 kSizeWord = 98;
constexpr u32 kPatternTable = 108;
constexpr u32 kWord112 = 0x70, kWord114 = 0x72, kWord116 = 0x74;
constexpr u32 kAttempts = 122, kTimer = 124;
constexpr u32 kCredit = 0x90, kHit = 0x91;
constexpr u32 kLinkByte = object::kParentKind;
constexpr u32 kSpeed = 88, kPitch = 92, kHeading = 94;
constexpr u32 kBaseColour = 102;
constexpr u32 kExtraVelocityX = 0xA4;
} // namespace slot
// The slot's movement_script state.
namespace script {
constexpr u32 kVariable = 116, kState = 118, kRepeat = 128;
constexpr u32 kStep = 0x88, kWait = 0x8C;
constexpr u32 kTimedRunning = 0x8000, kEasing = 0x4000;
} // namespace script
// movement_script header: x, y, z longs (anchor mode in bits 0-1), speed,
// heading and pitch words (bit 8 = turn), offset of the first step.
namespace header {
constexpr u32 kX = 0, kSpeed = 12, kHeading = 14, kPitch = 16, kFirstStep = 18;
constexpr u32 kTurn = 0x100;
} // namespace header
// The same position in a sprite_record.
namespace rec {
constexpr u32 kSize = 0;
constexpr u32 kX = 36, kY = 40, kZ = 44;
constexpr u32 kVelocityX = 48, kVelocityY = 52, kVelocityZ = 56;
constexpr u32 kSecondX = 60, kSecondY = 64, kSecondZ = 68;
constexpr u32 kSpeed = 72, kPitch = 76, kHeading = 78;
constexpr u32 kScreenX = 12, kScreenY = 14, kScale = 80;
constexpr u32 kPattern = 4, kDrawMode = 6, kColour = 8, kSizeWord = 82, kPatternTable = 92;
} // namespace rec

// spawn_table: 24-byte entries of the spawn controller.
constexpr u32 kSpawnTable = 0x06066940;
constexpr u32 kSpawnEntrySize = 24;
constexpr u32 kSpawnFirstSlot = 208, kSpawnSlots = 48;
constexpr u32 kControllerKind = 0x8F;

// The work areas: step_clamp_word (of the 16-bit clamp), step_clamp_long and
// work_vector.
constexpr u32 kStepClampWord = 0x060CF312;
constexpr u32 kStepClampLong = 0x060CF314;
constexpr u32 kWorkVector = 0x060CF318;

// player_block: presence bytes and positions (x, y, z longs, 12 bytes a player).
constexpr u32 kPlayerPositionSize = 12;

// camera_position z: the depth anchor of a script start.
constexpr u32 kCameraZ = render_queue::kCameraZ;

// play_bounds.
constexpr u32 kPlayXMax = 0x0608DAA0, kPlayYMax = 0x0608DAA4;
constexpr u32 kScreenWidth = render_queue::kScreenWidth;
constexpr u32 kScreenHeight = render_queue::kScreenHeight;

// Shadows: the record's draw mode (MSB on, high-speed
// shrink, end codes off).
constexpr u32 kShadowDrawMode = 0x9080;

// scroll_step: x, y, z longs.

// The explosions' script, pattern table and look.
constexpr u32 kExplosionScript = 0x06063258;
constexpr u32 kExplosionDrawMode = 0x80;
constexpr u32 kExplosionColour = 0x6B0;
constexpr u32 kSmallBang = 34, kLargeBang = 36;
constexpr u32 kLargeSize = 0x400;
constexpr u32 kExplosionEntryId = 4;

// The blast look every destroyed object takes, its sound, and the groups
// thrown out: by the explosion (from the top of the effect range), by a
// wreck's set-up and by a wreck or flyer bursting.
constexpr u32 kBlastColour = 0x0680;
constexpr u32 kBlastSound = 32;
constexpr u32 kExplosionGroup = 0x06066830;
constexpr u32 kWreckGroup = 0x06066898;
constexpr u32 kBurstGroup = 0x06066818;
constexpr u32 kEffectFirstSlot = 0x140, kEffectSlots = 64, kFromTop = 0x8000;

// palette_cycle_table: eight 8-byte entries (script long, countdown byte,
// frame byte); palette_cycle_script: initial countdown, hold, frame count
// and length bytes, frame table long, target count and colour numbers.
constexpr u32 kPaletteCycleTable = 0x060CF324;
constexpr u32 kPaletteCycleEntries = 8, kPaletteCycleEntrySize = 8;
constexpr u32 kColourRam = 0x25F00000;
constexpr u32 kPaletteCycleKind = 16;

// The flame-jet gunship: its slot fields past the shared ones and the game
// image's tables (by game progress >> 5, by stage - 4, by script index).
namespace gunship {
constexpr u32 kLiving = 0x98, kDying = 0xFF;
constexpr u32 kHitMaskLiving = 0x84, kHitKind = 46;
constexpr u32 kHitKindWord = 0x8E, kHitPointsWord = 0x92, kHitPointsCopy = 0x94;
constexpr u32 kVolleyWait = 0x96, kVolleyReload = 0x97, kProgressByte = 0x98;
constexpr u32 kFlash = 0x9A, kMultiplier = 0x9C, kWord9E = 0x9E;
constexpr u32 kExtraFirst = 0xA4, kExtraEnd = 0xBC, kRun = 0xBC;
constexpr u32 kCounter = 122, kFlames = 124; // volley counter or dying timer
constexpr u32 kVariable = 116;
constexpr u32 kLeaveOffScreen = 1, kModeA = 2, kModeB = 4;

constexpr u32 kHitPointTable = 0x06067628, kProgressBytes = 0x06067638;
constexpr u32 kGunScript = 0x06067854, kPartList = 0x0606789C;
constexpr u32 kFirstWaits = 0x060678CC, kReloads = 0x060678DC;
constexpr u32 kModeALists = 0x060678EC, kModeAStride = 108;
constexpr u32 kModeBLists = 0x060679C4, kModeBStride = 144;
constexpr u32 kColours = 0x06067B5C; // body word, flame word
constexpr u32 kHitBlock = 0x06067B68, kHitBlockSize = 8;
constexpr u32 kPatterns = 0x06071758, kStage6Patterns = 0x060717A4;
constexpr u32 kExplosionLists = 0x060717F0;
constexpr u32 kScripts = 0x06071800;
constexpr u32 kScore = 40000, kDyingFrames = 60;

// Doubles whose high words these are, low words 0: -18.0, 16.5 and 43.5 in
// 16.16 raw units.
constexpr u32 kLeftJet = 0xC1320000, kRightJet = 0x41308000, kJetDrop = 0x4145C000;
} // namespace gunship


// arctangent_table: 65 words whose low bytes are the angles of the ratios
// i/64, copied to the stack at every use.
constexpr u32 kArctangentTable = 0x06067B70;
constexpr u32 kArctangentTableSize = 0x82;

// The tumbling debris piece: its look, its slot words past the shared ones,
// piece_pattern_group_table (eight signed words) and the stage 6 overlay's
// word that gives it its flags.
namespace debris {
constexpr u32 kKind = 0x82, kDrawMode = 0x0080, kSize = 4;
constexpr u32 kAnimationStep = 0x7A, kAnimationPhase = 0x7C, kLife = 0x7E;
constexpr u32 kOneSided = 1, kSlowDown = 2;
constexpr u32 kFrames = 8, kFirstPattern = 101;
constexpr u32 kPatternGroups = 0x060675D8, kPatternGroupCount = 8;
constexpr u32 kStage6Flags = 0x060F989A;
} // namespace debris

// progress_speed_table: unsigned speed words by game progress >> 4.
constexpr u32 kProgressSpeeds = 0x0606759C;

// The wreck of a cast-off part: its look, its two scripts and the sounds by
// its speed.
namespace cast_off {
constexpr u32 kKind = 0x81, kDrawMode = 0x0080, kColour = 0x0670, kSize = 4;
constexpr u32 kHitFlags = 0xC1, kHitByte = 10;
constexpr u32 kLeastSpeed = 0x200, kFirstPattern = 90;
constexpr u32 kFirstScript = 0x06063068, kSecondScript = 0x0606308C;
constexpr u32 kSlowSound = 40, kMidSound = 41, kFastSound = 42;
} // namespace cast_off

// The parts an enemy carries until their script ends: their look, the
// parent's part-out bit, heading_offset_tables (per table 33 x, y pairs by
// the parent's heading in 32nds of a turn), and the wreck each becomes.
namespace parts {
constexpr u32 kFixedKind = 0x92, kOrbitKind = 0x93;
constexpr u32 kDrawMode = 0x0080, kColour = 0x0670, kSize = 8;
constexpr u32 kPartOut = 0x8000;
constexpr u32 kHeadingOffsetTables = 0x06071754;
constexpr u32 kWreckHandler = 0x0602D046;
constexpr u32 kWreckWait = 122, kWreckInterval = 7;
constexpr u32 kWreckFirstSlot = 0x0100, kWreckSlots = 0x8040;
} // namespace parts

// Part sprites drawn about an enemy by direction: four patterns from 13,
// rows of four part bytes, 10-byte descriptors.
namespace part_sprites {
constexpr u32 kFirstPattern = 13, kDrawMode = 0x0080, kColourMask = 0xF000;
constexpr u32 kRowSize = 4, kDescriptorSize = 10;
constexpr u32 kChangeX = 0x3C, kChangeY = 0x40;
} // namespace part_sprites

// The spawner object (never drawn): its fields, its spawn parameter record
// (interval word, skip and wave bytes, script long), the condition check's
// table of branch offsets in the game image, and the spawn script's commands.
namespace spawner {
constexpr u32 kKind = 0xC7;
constexpr u32 kMarkCounter = 18, kMarkFlag = 19, kScript = 52;
constexpr u32 kOriginX = 76, kOriginY = 80, kOriginZ = 84;
constexpr u32 kControl = 94, kParamA = 112, kParamB = 114;
constexpr u32 kFirstCheck = 116, kGo = 118, kSkip = 120, kInterval = 122, kWaves = 124;
constexpr u32 kFirstSlot = 126, kSlotCount = 128, kParameters = 0xA0;
constexpr u32 kCheckOnce = 0x4000, kEndOnFail = 0x8000, kPassedOn = 0x0F00;
constexpr u32 kMarkMode = 10, kModes = 12;
constexpr u32 kModeOffsets = 0x06032E70, kModeBase = 0x06032E66;
constexpr u32 kOverlayCondition = 0x060E0000;
// Spawn record: handler, x, y, z words, direction word (bit 8: aimed), two
// parameter words.
constexpr u32 kRecordX = 4, kRecordY = 6, kRecordZ = 8, kRecordDirection = 10;
constexpr u32 kRecordA = 12, kRecordB = 14, kSpawnRecordSize = 16;
constexpr u32 kAimed = 0x0100;
} // namespace spawner

// The diving object with its marker: its look, the z it steers toward, the
// marker's draw mode, and the burst's script and graphics, which the loaded
// stage overlay provides.
namespace diving {
constexpr u32 kKind = 0x80, kGraphics = 0x060715D4, kBaseColour = 0x0160;
constexpr u32 kTargetZ = 0xFE000000, kSteer = 0x1000, kFirstPattern = 7;
constexpr u32 kMarkerDrawMode = 0x8080, kCounter = 126, kPatternCount = 6;
constexpr u32 kBurstScript = 0x060EDC30, kBurstColour = 0x07E0;
} // namespace diving

// The delayed homing trail enemy: its slot words past the shared ones, its
// look, the tables by game progress >> 5 it reads from its frame copies
// (speeds, homing frames, start delays) and from the image (energies,
// damages), and the homing trail projectile it hands its slot to.
namespace delayed_homing {
constexpr u32 kAim = 90, kEntry = 122, kCountdown = 124, kRuns = 126;
constexpr u32 kKind = 0x91, kPattern = 0x00FA, kColour = 0x00E0;
constexpr u32 kLaunchSpeed = 0x0200, kLaunchSound = 43, kTurn = 0x0400;
constexpr u32 kRunOut = 20, kTail = 0xC00;
constexpr u32 kSpeedTable = 0x06067444, kTimeTable = 0x06067454, kDelayTable = 0x06067464;
constexpr u32 kFrame = 88, kSpeedsAt = 72, kTimesAt = 56, kDelaysAt = 40;
constexpr u32 kHandOver = 0x0602C0D4, kBlastHandler = 0x0602FB9A;
} // namespace delayed_homing

} // namespace p_stv::enemies_bc
