// The arcade module's addresses that carry more than one memory name today,
// by module and names: the subsystems built side by side each named what
// they read. Each is to become one name, in the module's memory map when
// more than one subsystem uses it; an entry goes once its address has one
// name (the check fails on an entry that no longer occurs, and on any address
// with two names that is not here).
#pragma once
#include <set>
#include <string>

inline const std::set<std::string> kArcadeMemoryDoubles = {
    "stv kAreaA kStreamBuffer",
    "stv kAreaB kStreamBufferB",
    "stv kBlastScript kExplosionScript2",
    "stv kBombBytes kBombs",
    "stv kBurstGraphics kOverlayFlashPatterns",
    "stv kCameraPositionX kCameraX kPosition",
    "stv kChainTable kTableA",
    "stv kChainTableB kTableB",
    "stv kChangeInterval kInterval",
    "stv kChangeMode kMode",
    "stv kClockDataPointer kClockReadingPointer",
    "stv kCommandCount kListCommands",
    "stv kCount kLockCapacity",
    "stv kCountA kStreamCount",
    "stv kCountdown kCountdownDigit kCountdownWord",
    "stv kCountdown kLockCountdown",
    "stv kCounterRedraw kCreditRefresh kStartGrantedByte",
    "stv kCounts kHitListCounts",
    "stv kCurrentStage kPlayedStage kStage kStageNumber kStageOverlayNumber kStagePhase",
    "stv kDerived1 kPlayer1Pressed",
    "stv kDoubleInterlace kInterlaceWord",
    "stv kEntryTable kLinkedEntryTable kTable",
    "stv kEraseBeforeChange kEraseFlag",
    "stv kExtend kThresholds",
    "stv kFbcrBase kFbcrImage",
    "stv kFrameCounter kGameFrameCounter kPlayFrameCount kPlayFrameCounter",
    "stv kFrameCounter kStageFrameCounter",
    "stv kFrameEntriesOn kLinkedEntry kPlaneSelected kShadowFlag",
    "stv kFreezeByte kPauseByte",
    "stv kGameFlags kGameFlagsWord kPlayFlags",
    "stv kGameProgress kProgress kRankValue",
    "stv kHeld kHeldButtons",
    "stv kHeld2 kPlayer2 kPlayer2Held",
    "stv kInterval kLockInterval",
    "stv kItemTablePointer kVdp2ItemTablePointer",
    "stv kKind kWeaponKind",
    "stv kLanguage kLanguageWord",
    "stv kLevelCount kLevels",
    "stv kListBase kTableLink",
    "stv kLives kLivesBytes",
    "stv kLockChargeThreshold kThreshold",
    "stv kModeFrameCounter kModeTimer",
    "stv kPressed kPressedButtons",
    "stv kResetMark kVdp1Ready",
    "stv kScrollBlock kScrollImage",
    "stv kStageCounter kStageNumber",
    "stv kTvModeWord kTvmrImage",
};
