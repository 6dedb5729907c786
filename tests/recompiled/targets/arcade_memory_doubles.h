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
    "stv kBlastScript kExplosionScript2",
    "stv kBurstGraphics kOverlayFlashPatterns",
    "stv kCameraPositionX kCameraX kPosition",
    "stv kClockDataPointer kClockReadingPointer",
    "stv kCountdown kCountdownDigit kCountdownWord",
    "stv kCounterRedraw kCreditRefresh kStartGrantedByte",
    "stv kCounts kHitListCounts",
    "stv kCurrentStage kPlayedStage kStage kStageNumber kStageOverlayNumber kStagePhase",
    "stv kDerived1 kPlayer1Pressed",
    "stv kEntryTable kLinkedEntryTable kTable",
    "stv kExtend kThresholds",
    "stv kFrameCounter kGameFrameCounter kPlayFrameCount kPlayFrameCounter",
    "stv kFrameCounter kStageFrameCounter",
    "stv kFrameEntriesOn kLinkedEntry kPlaneSelected kShadowFlag",
    "stv kFreezeByte kPauseByte",
    "stv kGameFlags kGameFlagsWord kPlayFlags",
    "stv kGameProgress kProgress kRankValue",
    "stv kHeld2 kPlayer2 kPlayer2Held",
    "stv kItemTablePointer kVdp2ItemTablePointer",
    "stv kLanguage kLanguageWord",
    "stv kModeFrameCounter kModeTimer",
    "stv kScrollBlock kScrollImage",
    "stv kStageCounter kStageNumber",
};
