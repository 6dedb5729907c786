// Game memory of the attract sequence (mode 14) that only its handler uses,
// and the program-image records it passes by address. SH-2 addresses,
// big-endian.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"

namespace p_stv::late {

// sequence_timer: signed long, the frames of the current sub-mode.
constexpr u32 kSequenceTimer = 0x060D08F8;
// frame_point: x, y half-words handed to the VDP1 library by address.
constexpr u32 kFramePoint = 0x060D08FC;
// The low half-words of the screen_size longs.
constexpr u32 kScreenWidthLow = 0x0608DA8A;
constexpr u32 kScreenHeightLow = 0x0608DA8E;
constexpr u32 kScreenWidth = 0x0608DA88;
constexpr u32 kScreenHeight = 0x0608DA8C;
constexpr u32 kDisplayListCount = 0x0608DF0E; // display_list's count word
constexpr u32 kVdp2Dirty = 0x06078874;        // vdp2_register_dirty
// sequence_branch_toggle: which opening follows sub-mode 0.
constexpr u32 kBranchToggle = 0x06078354;
constexpr u32 kTextPlane = 0x0608DAA8;    // text_plane

// The mode-4 scene's state, fifteen longs. The two flag words (bits) are
// cleared by its set-up and tested by its objects every frame.
constexpr u32 kMode4FrameCount = 0x060D08A4;  // scene frames run so far
constexpr u32 kMode4ShakeIndex = 0x060D08A8;  // 0-7, the last shake step's offset
constexpr u32 kMode4EventFlags = 0x060D08AC;
constexpr u32 kMode4ControlFlags = 0x060D08B0;
// The scene's ship objects (slot addresses, 0 while there is none).
constexpr u32 kMode4ShipP2 = 0x060D08B4;
constexpr u32 kMode4ShipP1 = 0x060D08B8;
// The two shaken background entries, and entry 0's x and y as opened.
constexpr u32 kMode4Entry0 = 0x060D08BC;
constexpr u32 kMode4Entry1 = 0x060D08C0;
constexpr u32 kMode4Entry0X = 0x060D08C4;
constexpr u32 kMode4Entry0Y = 0x060D08C8;
constexpr u32 kMode4ShakeTimer = 0x060D08CC; // signed, frames to the next shake step
constexpr u32 kMode4ExitTimer = 0x060D08D0;  // 45 after input, 0 after the end request
constexpr u32 kMode4ClockSeconds = 0x060D08D4; // signed, from -3
constexpr u32 kMode4ClockFrames = 0x060D08D8;  // 59 down to 0
constexpr u32 kMode4RunFlag = 0x060D08DC;      // bit 0: the scene runs
// Game-image data: the eight shake offsets (16.16 longs) added to entry 0's x.
constexpr u32 kMode4ShakeOffsets = 0x060694BC;

// player_block's words.
constexpr u32 kShipWord = 0x060BD9A2;  // bits 4, 5: the players may start
constexpr u32 kStartRequestWord = 0x060BD9A6;
constexpr u32 kDemoPlayBit = 0x0080;

// The frame tail's bytes and longs.
constexpr u32 kSystemHeld = 0x0606ED42;           // pad_state system-port byte
constexpr u32 kFirmwareStatusBuffer = 0x06070C18; // play_status_buffer, two bytes
constexpr u32 kFreezeSetting = 0x0608DBF4;
constexpr u32 kPeripheralResults = 0x0608DB2C; // two longs
constexpr u32 kPeripheralResults2 = 0x0608DB30;
constexpr u32 kStartBit = 0x08;
constexpr u32 kHoldBit = 0x80;

// The dispatch's jump table (26 signed half-words) and the base its offsets
// are taken from.
constexpr u32 kJumpTable = 0x0604E714;
constexpr u32 kJumpBase = 0x0604E6F8;

// The VDP2 register image beside background_view.
constexpr u32 kLineColourImage = 0x060D0AD4;    // background_view + 56

// Colour-offset records (R, G, B signed half-words).
constexpr u32 kTintColour = 0x06070F7C;

// The scenes' screen settings of screen 3.
constexpr u32 kScrollScreen3 = 0x0606C1F0;

// The scenes' screen settings of the other screens.
constexpr u32 kScrollScreens = 0x0606C10C;

} // namespace p_stv::late
