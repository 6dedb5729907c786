// The Saturn modules' addresses that carry more than one memory name today,
// by module and names. Each is to become one name, in the module's memory map
// when more than one subsystem uses it; an entry goes once its address has one
// name (the check fails on an entry that no longer occurs, and on any address
// with two names that is not here).
#pragma once
#include <set>
#include <string>

inline const std::set<std::string> kSaturnMemoryDoubles = {
    "mnk kGraphicsFile kPaletteTable",
    "mnk kVdp1Memory kVram",
    "mnk kColourOffsetShown kNormalColour kOffsetTripleLit",
    "mnk kBehaviourTable kTrailChild",
    "mnk kSuccessorTable kWreckHandlers",
    "mnk kModeByte kModeWord",
    "mnk kCameraMode kViewMode",
    "mnk kBeamPatternClock kFrameCounterLow",
    "mnk kLoopNumber kStageState",
    "mnk kStageIndex kStageNumber",
    "mnk kEventStageNumber kStageLong kStagePhase kTallyStageNumber",
    "mnk kLanguage kTextLanguage",
    "mnk kDifficultyWord kRankingIndex kRecordIndex",
    "mnk kLevelSetting kSoundLevel",
    "mnk kCustomControls kCustomSets",
    "mnk kLoopOption kOptionByte1 kPackedSettings",
    "mnk kLockByte kLockFlags kRecordMenuByte",
    "mnk kPlayFlags kPlayerFlags",
    "mnk kNbg0MotionOff kPauseByte kPauseOwner kPausePlayer",
    "mnk kFireTimer kPlayerBytes68 kShotCountdowns",
    "mnk kBurstTimer kPlayerBytes6A kWeaponCountdowns",
    "mnk kWeaponLevel kWeaponLevels",
    "mnk kContinueCount kContinueDigit kCountdown",
    "mnk kBonusChanceCount kDropMissCount kShotCounter",
    "mnk kCounterShown kCreditsStale kStatusFlag",
    "mnk kDestroyed kEnemiesDestroyed kEnemiesShotDown kLockCount",
    "mnk kDirectionVector kTrailDirection",
    "mnk kLevelCount kLevels",
    "mnk kHeadCommands kSlotCount",
    "mnk kChainTable kChainsA",
    "mnk kAreaA kCommandArea",
    "mnk kCommandCount kCountA",
    "mnk kChainTableB kChainsB",
    "mnk kAreaB kCommandAreaB",
    "mnk kBgon kBgonImage",
    "mnk kColourOffsetEnable kColourOffsetGroup",
};
