// The Saturn modules' addresses that carry more than one memory name today,
// by module and names. Each is to become one name, in the module's memory map
// when more than one subsystem uses it; an entry goes once its address has one
// name (the check fails on an entry that no longer occurs, and on any address
// with two names that is not here).
#pragma once
#include <set>
#include <string>

inline const std::set<std::string> kSaturnMemoryDoubles = {
    "mnk kBombFirstSlot kMainShotFirstSlot",
    "mnk kCameraPosition kCameraX",
    "mnk kCameraZ kCameraZWhole",
    "mnk kClofenImage kColourOffsetEnable",
    "mnk kCommonScreenRecord kResetScreenConfig kScreenRecord kSharedScreenRecord",
    "mnk kCraofa kCraofaImage",
    "mnk kCraofb kCraofbImage",
    "mnk kCurrentPlayer kPlayerLong",
    "mnk kEffectPatterns kEightPictures kParticleTable",
    "mnk kFlagsForA kHitBoxBits",
    "mnk kFlagsForB kSpeedBonusBits",
    "mnk kMapSetTablePointer kPaletteSetIndex",
    "mnk kParameterAUse kSetUsage",
    "mnk kPatterns kShotPatterns",
    "mnk kRecords kSwarmOf50",
    "mnk kScript kShotScript",
    "stg_a kMineDrawing kPuffDrawing kSeekerDrawing",
    "stg_b kBodyDrawData kDrawing",
    "stg_b kPlayArea kShipControl",
    "stg_c kBase kWeights",
    "stg_c kExplosion kExplosionShots",
    "stg_c kExplosionPieces kMainExplosion",
    "stg_c kGraphicsTable kPartGraphics",
    "stg_c kHitPointTable kProgressPair",
    "stg_e kAudioSetting kDatesKept kDiscAudioOption",
    "stg_e kBackgroundView kNbg0Scroll",
    "stg_e kCategory kRecordIndex",
    "stg_e kCategoryChoice kChoiceC",
    "stg_e kChoiceA kShipChoice",
    "stg_e kChoiceB kStageChoice kStartStage",
    "stg_e kColourCalcControl kColourCalcImage",
    "stg_e kDark kDarkTriple kFadeDark kFadeHidden kFadeTo",
    "stg_e kEpilogue kSequenceEpilogue",
    "stg_e kFadeFrom kFadeShown kLight kShownColour kShownTriple",
    "stg_e kFirstShip kShip1 kShipByte1",
    "stg_e kFollowShift kScreenScrollSteps kViewDrift",
    "stg_e kGroup kLinkedShots",
    "stg_e kLayoutImage kRegisterImage",
    "stg_e kNbg0Patterns kPagePatterns",
    "stg_e kPad1Repeat kPadRepeat",
    "stg_e kPassCounter kScreenFrames",
    "stg_e kPictureMap kWideArea",
    "stg_e kPlayerCount kShipWord",
    "stg_e kRankingView kViewFlag",
    "stg_e kSceneRecord kScrollRecord",
    "stg_e kShip2 kShipByte2",
    "stg_e kStageNumber kStageValue",
    "stg_e kSubMode kSubModeByte",
    "stg_l kBarrageList kSprayList",
    "stg_l kCloseScript kStopScript",
    "stg_l kEffectScript kScript5",
    "stg_l kFragmentVelocity kOpenOffset kRestVelocity",
    "stg_l kGraphics kTurretPatterns",
    "stg_l kLayerFlag kPlayer1Linked kPlayerLayerFlag",
    "stg_l kOpenScript kStartScript",
    "stg_l kPartStatus1 kReleaseSignal",
    "stg_l kRestScript kScript2",
    "stg_o kBonusTable kEnergyTable",
    "stg_o kDelayBaseTable kIntervalTable",
    "stg_o kDestroyed kDestroyedCount",
    "stg_o kDurabilityTable kHitPointTable",
    "stg_s kAimedList kFinalList kLastList",
    "stg_s kCoreDepth kTravelGoalPrimary",
};

// Addresses that keep two names on purpose, because the program reads them as
// two different things and one name would mislead. The check fails on an entry
// here that no longer occurs.
inline const std::set<std::string> kSaturnMemoryAliases = {
    // The graphics index file is loaded whole here; its palette table is the
    // file's first table.
    "mnk kGraphicsFile kPaletteTable",
    // The mode byte, read alone, is the high byte of the mode word that the DMA
    // helpers read with the sub-mode to spot the load screens.
    "mnk kModeByte kModeWord",
    // The remains index the behaviour table; the turret enemy reads its first
    // long alone as its trail child (its kin read the second and the third).
    "mnk kBehaviourTable kTrailChild",
};
