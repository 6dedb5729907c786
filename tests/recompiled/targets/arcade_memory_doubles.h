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
    "arcade_1 kFixedAngles kStartAngles",
    "arcade_1 kFlyerData kPartGraphics",
    "arcade_2 kLevels kReloadBases",
    "arcade_3 kEndGroup kTwinExplosion",
    "arcade_4 kDebrisList kDestructionGroup",
    "arcade_6 kLauncherPatternData kMissilePatternData",
    "cabinet kBackgroundMap kPlane",
    "cabinet kClockPackedTo kUnpackTo",
    "cabinet kInputStates kPinStates",
    "cabinet kItemPlane kMapPlanes",
    "cabinet kLogicalOffsets kLogicalTable",
    "cabinet kPatternPlane kPatterns",
    "cabinet kPromptBlank kSteadyText",
    "cabinet kSecondHeading kSecondTitle",
    "firmware kCheckTextNone kMessageBlank",
    "firmware kMapPlane kPlanes",
    "firmware kPlanes kScreenMap",
    "firmware kSpriteVram kStartPackedTo",
    "firmware kStartTablesTo kTableCopy",
    "stv kBackColourWord kBackScreenTable",
    "stv kBackScreenAt kRotationTable",
    "stv kCellBlocks kPlayerCellBlocks",
    "stv kFirmwareSettings kGameSettingsRecord kSettings0",
    "stv kFractionDigits kFractionTable",
    "stv kHeadingLimit kShip3HeadingLimit",
    "stv kLeaveCountdown kRankingCounter",
    "stv kNarrowestSpread kShip1Spread",
    "stv kPageScreen3 kScrollScreen3",
    "stv kPageScreens kSceneScreens kScrollScreens",
    "stv kPanPhase kScrollState",
    "stv kPictureTextPlane kResultsTextPlane kTextCellsAt",
    "stv kPlayReportVector kReport",
    "stv kVdp2Memory kVdp2Vram",
};

// Addresses that keep two names on purpose, because the program reads them as
// two different things and one name would mislead. The check fails on an entry
// here that no longer occurs.
inline const std::set<std::string> kArcadeMemoryAliases = {
    // A loop's end bound: the part arcs end where the child object's patterns
    // start.
    "arcade_1 kPartArcsEnd kPatterns",
    // The set-up clears the turret commands up to the attack state, which
    // follows them.
    "arcade_6 kAttackState kUnnamedBytesEnd",
    // The ranking list ends where the settings block starts.
    "stv kRankingEnd kSettingsBlock",
};
