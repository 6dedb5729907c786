// Game memory of the VDP2 library: its register image beyond the shared names,
// the rotation tables it keeps for the upload, the colour RAM allocation and
// the fade state. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_mnk::vdp2 {

// The recorded screen size, dots and lines (unsigned words).
constexpr u32 kVdp2ScreenWidth = 0x0607ADAE;
constexpr u32 kVdp2ScreenHeight = 0x0607ADB0;
// The BIOS's clock-change vector and its current-clock word (0: the 320-dot
// clock, 1: the 352-dot clock).
constexpr u32 kBiosClock = 0x06000324;

// The long that holds the VDP2 register address (0x25F80000).
constexpr u32 kRegisterBase = 0x060D85C8;

// Image words of the first block, at the register offsets.
namespace reg {
constexpr u32 kTvmd = 0x00;
constexpr u32 kExten = 0x02;
constexpr u32 kVrsize = 0x06;
constexpr u32 kRamctl = 0x0E;
constexpr u32 kChctla = 0x28;
constexpr u32 kScxin0 = 0x70;
constexpr u32 kRpmd = 0xB0;
constexpr u32 kWpsx0 = 0xC0;
} // namespace reg
constexpr u32 kRamctlImage = kVdp2RegisterImage + reg::kRamctl;

// The second block, from SPCTL on; the reserved register 0xFE has no word, so
// from CCRSA on a word lies 2 bytes below its register offset.
constexpr u32 kCcrsaImage = 0x060D94BA;
constexpr u32 kCcrsbImage = 0x060D94BC;
constexpr u32 kCcrscImage = 0x060D94BE;
constexpr u32 kCcrsdImage = 0x060D94C0;
constexpr u32 kCcrnaImage = 0x060D94C2;
constexpr u32 kCcrnbImage = 0x060D94C4;
constexpr u32 kCcrrImage = 0x060D94C6;
// Bits of kVdp2ChangedGroups, one per upload group.
namespace group {
constexpr u32 kSpriteControl = 0x80; // SPCTL-SFCCMD
constexpr u32 kSpritePriority = 0x40;
constexpr u32 kScreenPriority = 0x20;
constexpr u32 kSpriteRatios = 0x10; // CCRSA-CCRSD
constexpr u32 kScreenRatios = 0x08; // CCRNA-CCRLB
constexpr u32 kColourOffset = 0x04;
} // namespace group

// The coefficient tables of rotation parameters A and B, their lengths in
// words, pending words (non-zero: send) and destinations (0: none).
constexpr u32 kCoefficientsA = 0x060D8780;
constexpr u32 kCoefficientsB = 0x060D8DE8;
constexpr u32 kCoefficientWordsA = 0x060D9450;
constexpr u32 kCoefficientWordsB = 0x060D9454;
constexpr u32 kCoefficientsPendingA = 0x060D9458;
constexpr u32 kCoefficientsPendingB = 0x060D945A;
constexpr u32 kCoefficientsToA = 0x060D945C;
constexpr u32 kCoefficientsToB = 0x060D9460;
// The VRAM address of the rotation parameter table (B's 0x80 above); 0 none.
constexpr u32 kRotationTableVram = 0x060D9474;
constexpr u32 kRotationTableStep = 0x80;
// vdp2_rotation_sets: the address of the two work-RAM parameter sets.
constexpr u32 kRotationSets = 0x0607ADB4;
constexpr u32 kRotationSetSize = 104;
constexpr u32 kRotationTableBytes = 96;

// vdp2_selected_screen: the screen of the next scroll or zoom change.
constexpr u32 kSelectedScreen = 0x0607ADA8;
namespace screen {
constexpr u32 kRbg0 = 1;
constexpr u32 kRbg1 = 2;
constexpr u32 kNbg0 = 4;
constexpr u32 kNbg1 = 8;
constexpr u32 kNbg2 = 16;
constexpr u32 kNbg3 = 32;
} // namespace screen
// The scroll images from SCXIN0 on, and the coordinate increments.
constexpr u32 kZoomNbg0 = 0x060D8644;
constexpr u32 kKtctlImage = 0x060D8680;
// Longs of a rotation parameter set: Mx, My, then the scale kx and ky.
constexpr u32 kSetMx = 68;
constexpr u32 kSetMy = 72;
constexpr u32 kSetKx = 76;
constexpr u32 kSetKy = 80;
// Per rotation screen (RBG1's 4 bytes further): coefficient-table offset,
// third rotation angle and Z position.
constexpr u32 kCoefficientOffsets = 0x060D9464;
constexpr u32 kThirdAngles = 0x060D9488;
constexpr u32 kZPositions = 0x060D9490;
// Per rotation set (B's 4 bytes further): tilt and turn angles; and the axis
// words (B's 2 bytes further) that choose the tilt about the Y axis.
constexpr u32 kTiltAngles = 0x060D9478;
constexpr u32 kTurnAngles = 0x060D9480;
constexpr u32 kAxisWords = 0x060D946C;

// Colour RAM allocation: the screen masks of the eight areas, then of the
// screens given colour RAM from offset 0 without an area.
constexpr u32 kColourAreas = 0x060D94E4;
constexpr u32 kColourAreaCount = 8;
constexpr u32 kColourFromZero = 0x060D9504;
// The fade in progress (0 none).
constexpr u32 kFadeState = 0x060D9530;

// What rotation parameters A and B are used for (a byte each).
constexpr u32 kParameterAUse = 0x060D9470;

} // namespace p_mnk::vdp2
