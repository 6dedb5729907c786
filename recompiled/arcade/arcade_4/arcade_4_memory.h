// Object-slot fields and overlay-image data of the stage 2 overlay's object
// handlers.
#pragma once
#include "runtime/core/types.h"

namespace p_arcade_4::slot {
constexpr u32 kKind = 0, kPhase = 2, kParent = 8, kRecord = 16, kSize = 16;
constexpr u32 kAnimFlags = 19, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kX = 52, kY = 56, kZ = 60, kVelX = 64, kVelY = 68, kVelZ = 72;
constexpr u32 kStepX = 76, kStepY = 80, kStepZ = 84;
constexpr u32 kSpeed = 88, kSavedHeading = 90, kPitch = 92, kHeading = 94, kScale2 = 98, kBaseColour = 102, kDrawData = 108;
constexpr u32 kParam = 112, kVariant = 114, kAnimPhase = 122, kEmitCount = 124;
constexpr u32 kCounter = 122, kFlameCount = 124, kPartsLeft = 124;
constexpr u32 kFrames = 118, kRadius = 120, kChannel = 122, kCircling = 124;
constexpr u32 kHitShape = 0x8E, kHitPoints = 0x92, kWait = 0x96, kWaitBias = 0x97;
constexpr u32 kHitByte = 0x98, kFlash = 0x9A, kScoreByte = 0x9C;
constexpr u32 kPushDivisor = 0x9E, kPush = 0xA4, kGunRecord = 0xBC;
constexpr u32 kScoreFlags = 0x90, kHitKinds = 0x91;
} // namespace p_arcade_4::slot

// A sprite_record of the first shot_lists pool, held by an object as a second
// drawable (a gun, a turret top).
namespace p_arcade_4::held {
constexpr u32 kPattern = 4, kDrawFlags = 6, kColour = 8;
constexpr u32 kX = 36, kY = 40, kZ = 44, kHeading = 78, kDrawData = 92;
} // namespace p_arcade_4::held

namespace p_arcade_4 {
// Stage boss: the words through which it commands its parts and publishes
// its age level, and its tables.
constexpr u32 kBossPartCommand = 0x060E90BC, kBossTimeLevel = 0x060E90BE;
constexpr u32 kBossDispatch = 0x060E24C8, kBossDispatchBase = 0x060E24BA;
constexpr u32 kBossHitPoints = 0x060E5EAA;
constexpr u32 kBossStartPoint = 0x060E5EBC, kBossGlideTarget = 0x060E5EC8, kBossHoverPoint = 0x060E5ED4;
constexpr u32 kBossEscapePoint = 0x060E5EE0, kBossFarPoint = 0x060E5EEC;
constexpr u32 kBossFirstAims = 0x060E4FAC, kBossParts = 0x060E5180, kBossDeathParts = 0x060E5200;
constexpr u32 kBossAimedBurst = 0x060E5250, kBossFragment = 0x060E6228, kBossDrawData = 0x060E7A04;
constexpr u32 kBossChoices = 0x060E5E44, kBossTurnSteps = 0x060E5E68, kBossOrders = 0x060E5DE4;
constexpr u32 kBossSequences = 0x060E7B34, kBossPatterns = 0x060E7A4C, kBossStepBudgets = 0x060E5DCC;
constexpr u32 kBossSpreads = 0x060E7A7C, kBossHitBlock = 0x060E5DDC;

// Mounted gun turret.
constexpr u32 kTurretScript = 0x060E6D52;
constexpr u32 kTurretShots = 0x060E77BC, kTurretShotsVariant = 0x060E77D4;
constexpr u32 kTurretWaitBias = 0x060E77EC;  // signed words by progress index
constexpr u32 kTurretShotParam = 0x060E77FC; // signed words by progress index
constexpr u32 kTurretDrawData = 0x060E8DB4, kTurretDrawDataVariant = 0x060E8DF4;

// Gunship.
constexpr u32 kGunshipHitBlock = 0x060E7904; // 8 bytes, copied to the stack
constexpr u32 kGunshipHitPoints = 0x060E78F4;
constexpr u32 kGunshipScripts = 0x060E903C;
constexpr u32 kGunshipParts = 0x060E78B8, kGunshipShots = 0x060E780C;
constexpr u32 kGunshipWaitBias = 0x060E7824;
constexpr u32 kGunshipFlameSets = 0x060E7898, kGunshipFlames = 0x060E7834;
constexpr u32 kGunshipDrawData = 0x060E8D30, kGunDrawData = 0x060E8D34;

// Segmented flyer.
constexpr u32 kFlyerHitBlock = 0x060E7964; // 8 bytes, copied to the stack
constexpr u32 kFlyerHitPoints = 0x060E7954;
constexpr u32 kFlyerHeadData = 0x060E8E94, kFlyerBodyData = 0x060E8ED8, kFlyerTailData = 0x060E8EF8;
constexpr u32 kFlyerShot = 0x060E69AC;

// Carrier flyer.
constexpr u32 kCarrierPrograms = 0x060E907C;
constexpr u32 kCarrierHitPoints = 0x060E798C, kCarrierIntervals = 0x060E799C, kCarrierPartCounts = 0x060E79AC;
constexpr u32 kCarrierHitBlock = 0x060E79BC; // 8 bytes, copied to the stack
constexpr u32 kCarrierPartsOdd = 0x060E796C, kCarrierPartsEven = 0x060E797C;
constexpr u32 kCarrierLevelOff = 0x060E76BA; // 128 signed words by pitch
constexpr u32 kCarrierDrawData = 0x060E8F38;

// Shootable projectile and its trail puffs.
constexpr u32 kProjectileSpeeds = 0x060E7924; // signed words by progress >> 4
constexpr u32 kPuffList = 0x060E7944;         // 16 bytes, copied to the stack
constexpr u32 kProjectileDrawData = 0x060E8E64;

// Muzzle flash part.
constexpr u32 kFlashScript = 0x060E6E96;
constexpr u32 kFlashShotList = 0x060E790C; // 24 bytes, copied to the stack
constexpr u32 kFlashDrawData = 0x060E8E34;

// Stage set-up and the layer handler: overlay data, and the VDP2 register
// image places that only they name.
constexpr u32 kVramConfig = 0x060E6394, kMapRegisters = 0x060E634C, kCyclePatterns = 0x060E633C;
constexpr u32 kMapRegisterBytes = 72;
constexpr u32 kLayerScripts = 0x060E7BC4;    // two longs
constexpr u32 kScrollStepStart = 0x060E66EC; // three longs
constexpr u32 kNbg1Config = 0x060E63A4, kNbg1Layer = 0x060E81BC;
constexpr u32 kRbg0Velocity = 0x060E66F8, kRbg0Target = 0x060E6704, kRbg0Step = 0x060E6710;
constexpr u32 kZoomControlImage = 0x060D0AC4;     // ZMCTL in the VDP2 register image
constexpr u32 kLineColourTableImage = 0x060D0AD4; // LCTA

// The main program's standard explosion handler, handed a slot at the end.
constexpr u32 kStandardExplosion = 0x06028F6C;
// Boss arm: pattern table, scripts, posture table, spawn lists and the aim wave.
constexpr u32 kArmDrawData = 0x060E7B44, kArmFirstScript = 0x060E6048;
constexpr u32 kArmTo0From1 = 0x060E5FB8, kArmTo2From1 = 0x060E5FD0, kArmTo1From2 = 0x060E5FE8;
constexpr u32 kArmTo0From2 = 0x060E6000, kArmTo2From0 = 0x060E6018, kArmTo1From0 = 0x060E6030;
constexpr u32 kArmPostures = 0x060E671C; // 13 signed words by pattern word
constexpr u32 kArmChargeVolley = 0x060E6110, kArmVolley = 0x060E6150, kArmBrightVolley = 0x060E6170;
constexpr u32 kArmWatchedList0 = 0x060E6190, kArmWatchedList1 = 0x060E61B0;
constexpr u32 kArmAimWave = 0x060E61D0; // 64 signed bytes
constexpr u32 kArmBeamHandler = 0x060E194C, kChargeParticleHandler = 0x060E046C;
// The spark animation and pattern table that the homing projectile, the
// shrinking effect sprite and the missile's burst share; the homing
// projectile's rank tables (A-C signed words, D-E bytes).
constexpr u32 kSparkScript = 0x060E67E6, kSparkDrawData = 0x060E7B78;
constexpr u32 kHomingSpeeds = 0x060E67FA, kHomingSteps = 0x060E680A, kHomingLimits = 0x060E681A;
constexpr u32 kHomingIntervals = 0x060E682A, kHomingBytes = 0x060E6832;
// The launched missile's tables, copied into its frame on every call.
constexpr u32 kMissileLaunchList = 0x060E683C, kMissileFlightScript = 0x060E685C;
constexpr u32 kMissileSpeeds = 0x060E6880, kMissileStrengths = 0x060E6890, kMissileFuses = 0x060E6898;
// Arm beam part: its blink pair, scripts, pattern table and the segment list
// whose first two pattern words it rewrites before each beam it draws.
constexpr u32 kBeamBlink = 0x060E68A8;
constexpr u32 kBeamChargeScript = 0x060E625C, kBeamGrowthScript = 0x060E62A4, kBeamFadeScript = 0x060E62E0;
constexpr u32 kBeamDrawData = 0x060E7B74, kBeamSegments = 0x060E7BB4;
// The boss's facing parts: 16 rows of four part numbers, and the 16-byte
// part descriptions numbered from 1.
constexpr u32 kFacingPartRows = 0x060E692C, kFacingParts = 0x060E68AC;
// Gun part: volley lists by rank >> 5, shot-group lists by rank >> 4, and
// the two muzzle offsets.
constexpr u32 kGunVolleys = 0x060E7B04, kGunShotGroups = 0x060E7ABC, kGunMuzzles = 0x060E7AFC;
// Banking enemy: trail offsets by banking frame, shot group, rank tables,
// hit block, body patterns and the movement scripts by index.
constexpr u32 kBankTrailOffsets = 0x060E7632, kBankShots = 0x060E79C4;
constexpr u32 kBankHitPoints = 0x060E79DC, kBankFireBases = 0x060E79EC;
constexpr u32 kBankHitBlock = 0x060E79FC; // 8 bytes, copied to the stack
constexpr u32 kBankDrawData = 0x060E8FF8, kBankScripts = 0x060E909C;

// Debris thrown out at a destruction (8-byte entries, zero handler last), in
// the main program's image.
constexpr u32 kDebrisList = 0x060667D0;

} // namespace p_arcade_4
