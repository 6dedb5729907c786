// Game memory of the VDP2 library beyond the shared register image: its
// request word and control longs, the block copies and group destinations
// that come with the program image, the rotation sets and coefficient tables
// it sends, and the state of its one fade. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "runtime/core/types.h"

namespace p_stv::vdp2 {

using p_stv::kVdp2Dirty;
constexpr u32 kDirtyImage = 1, kDirtyBlocks = 2;
// vdp2_selected_screen: the screen that the position and zoom setters change.
constexpr u32 kVdp2SelectedScreen = 0x06078870;
namespace screen {
constexpr u32 kRbg0 = 1;
constexpr u32 kRbg1 = 2;
constexpr u32 kNbg0 = 4;
constexpr u32 kNbg1 = 8;
constexpr u32 kNbg2 = 16;
constexpr u32 kNbg3 = 32;
} // namespace screen
// Dots and lines of the TV mode (unsigned words).
constexpr u32 kVdp2ScreenWidth = 0x06078876;
constexpr u32 kVdp2ScreenHeight = 0x06078878;
// The work-RAM rotation parameter sets (a pointer; set B 104 bytes above A),
// whose first 96 bytes are the chip's table.
constexpr u32 kVdp2RotationTables = 0x0607887C;
constexpr u32 kRotationSetSize = 104;
constexpr u32 kRotationTableBytes = 96;
constexpr u32 kSetMx = 68, kSetMy = 72;
constexpr u32 kSetKx = 76, kSetKy = 80;
// The destinations of the six upper-block groups, in group order.
constexpr u32 kVdp2GroupTargets = 0x060788A4;
// The two block copies of a commit at value 2: their lengths in longs and
// their destination and source longs.
constexpr u32 kVdp2BlockCounts = 0x0607886C;
constexpr u32 kVdp2BlockCopies = 0x060D0A18;
// The long that holds the VDP2 register address (0x25F80000).
constexpr u32 kVdp2RegisterBase = 0x060D0A28;

// Lower-image words the library's setters change, by register offset.
constexpr u32 kTvmdOffset = 0x00;
constexpr u32 kExtenOffset = 0x02;
constexpr u32 kVrsizeOffset = 0x06;
constexpr u32 kRamctlOffset = 0x0E;
constexpr u32 kChctlaOffset = 0x28;
constexpr u32 kScrollOffset = 0x70; // positions: NBG0 +0, NBG1 +16 (16.16), NBG2 +32, NBG3 +36 (words)
constexpr u32 kRpmdOffset = 0xB0;
constexpr u32 kKtctlOffset = 0xB4;
constexpr u32 kWindowsOffset = 0xC0;

// Upper-block words past SPCTL and CCCTL (the shared names); the block holds
// no word for register 0xFE, so from CCRSA on a word lies 2 below its offset.
constexpr u32 kSdctlImage = 0x060D18FE;
constexpr u32 kCraofaImage = 0x060D1900;
constexpr u32 kCraofbImage = 0x060D1902;
constexpr u32 kLnclenImage = 0x060D1904;
constexpr u32 kSfprmdImage = 0x060D1906;
constexpr u32 kSfccmdImage = 0x060D190A;
constexpr u32 kPrisaImage = 0x060D190C;
constexpr u32 kPrinaImage = 0x060D1914;
constexpr u32 kCcrsaImage = 0x060D191A;
constexpr u32 kCcrnaImage = 0x060D1922;
constexpr u32 kCcrrImage = 0x060D1926;
constexpr u32 kCcrlbImage = 0x060D1928;
constexpr u32 kCoarImage = 0x060D192E; // COAG and COAB follow
constexpr u32 kCobrImage = 0x060D1934; // COBG and COBB follow
// Bits of kRegisterChanges, one per group.
constexpr u32 kSpriteControlBit = 0x80; // SPCTL-SFCCMD
constexpr u32 kSpritePriorityBit = 0x40;
constexpr u32 kScreenPriorityBit = 0x20;
constexpr u32 kSpriteRatiosBit = 0x10; // CCRSA-CCRSD
constexpr u32 kScreenRatiosBit = 0x08; // CCRNA-CCRLB
constexpr u32 kColourOffsetBit = 0x04;

// Line coefficient tables of rotation sets A and B (B's fields 2 or 4 bytes
// further): waiting words, VDP2 destinations (0 none), lengths in words.
constexpr u32 kCoefficientTableA = 0x060D0BE0;
constexpr u32 kCoefficientTableB = 0x060D1248;
constexpr u32 kCoefficientCounts = 0x060D18B0;
constexpr u32 kCoefficientPending = 0x060D18B8;
constexpr u32 kCoefficientTargets = 0x060D18BC;
// The VRAM address of the chip's rotation parameter table (0 none); set B
// goes 0x80 above set A.
constexpr u32 kRotationTarget = 0x060D18D4;
constexpr u32 kRotationTargetStep = 0x80;

// vdp2_fade: the one fade of the library.
constexpr u32 kFadeSelect = 0x060D1968;
constexpr u32 kFadeInterval = 0x060D196C;
constexpr u32 kFadeWait = 0x060D1970;
constexpr u32 kFadeFirstColour = 0x060D1974;
constexpr u32 kFadeColourCount = 0x060D1978;
constexpr u32 kFadeOffsetStep = 0x060D197C;   // red, green, blue words
constexpr u32 kFadeOffsetLeft = 0x060D1982;   // red, green, blue words
constexpr u32 kFadeOffsetTarget = 0x060D1988; // red, green, blue words
constexpr u32 kFadeValue = 0x060D198E;
constexpr u32 kFadeValueTarget = 0x060D198F;
constexpr u32 kFadeMode = 0x060D1990;
constexpr u32 kFadeRising = 0x060D1991;
// Bytes of colour i: targets blue, green, red 0x100 apart, the current
// colours 0x300 above their targets.
constexpr u32 kFadeColourTargets = 0x060D1992;
constexpr u32 kFadeChannelStep = 0x100;
constexpr u32 kFadeCurrentAbove = 0x300;
constexpr u32 kTableFade = 1, kValueFade = 2, kOffsetFade = 3;

// VDP2 memory as the setters address it.
constexpr u32 kColourRam = 0x25F00000;
constexpr u32 kVramBankSize = 0x20000;

// More lower-image words, by register offset.
constexpr u32 kCycleOffset = 0x10; // CYCA0L-CYCB1U
constexpr u32 kBgonOffset = 0x20;
constexpr u32 kChctlbOffset = 0x2A;
constexpr u32 kPncn0Offset = 0x30; // PNCN0-PNCN3, then PNCR
constexpr u32 kPncrOffset = 0x38;
constexpr u32 kPlszOffset = 0x3A;
constexpr u32 kMpofnOffset = 0x3C;
constexpr u32 kMpofrOffset = 0x3E;
constexpr u32 kMpabn0Offset = 0x40; // two words per normal screen
constexpr u32 kMpabraOffset = 0x50;
constexpr u32 kMpabrbOffset = 0x60;
constexpr u32 kKtaofOffset = 0xB6;
constexpr u32 kRptaOffset = 0xBC;

// Where the two sets' coefficient tables start within their banks (0 and
// 0xFFFFFFFF shift nothing), beside kCoefficientTargets.
constexpr u32 kCoefficientOffset = 0x060D18C4;
// The use of rotation parameter sets A and B, as the rotation set-up took it.
constexpr u32 kRotationUseA = 0x060D18D0;
constexpr u32 kRotationUseB = 0x060D18D1;
// Per-set rotation state the rotation setters keep (A, then B 4 above).
constexpr u32 kTiltAngle = 0x060D18D8;
constexpr u32 kZAngle = 0x060D18E0;
constexpr u32 kDisplayAngle = 0x060D18E8;
// The rotation-parameter mode chosen, as RPMD takes it.
constexpr u32 kRotationMode = 0x060D18F8;
// 16.16 centres of sets A and B.
constexpr u32 kRotationCentreX = 0x060D1F94;
constexpr u32 kRotationCentreY = 0x060D1F9C;
// How many sets the rotation set-up filled (its r5).
constexpr u32 kRotationSetCount = 0x06078880;

// colour_ram_area_owners (eight masks) and colour_ram_whole_owner.
constexpr u32 kColourRamOwners = 0x060D1944;
constexpr u32 kColourRamAreas = 8;
constexpr u32 kColourRamWholeOwner = 0x060D1964;

// The board's clock setting: 0 for the 320- and 640-dot modes, 1 for the
// 352- and 704-dot modes.
constexpr u32 kClockSetting = 0x06000324;

} // namespace p_stv::vdp2
