// Game memory of the stage 7 overlay's routines: the stage sequence's work
// words and the mode-4 screen's flag longs. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_stg_e {

// The stage sequence's work words.
constexpr u32 kSequenceFlags = 0x060EFA8C;
constexpr u32 kSequenceEvent = 0x060EFA90;       // the one pending event code
constexpr u32 kShipVariant = 0x060EFA94;         // 0, 1 or 2
constexpr u32 kSequenceSetSelector = 0x060EFA98; // NBG0's picture set: 0 first
constexpr u32 kDriftVelocity = 0x060EFA9C;       // x, y longs, 16.16

// The mode-4 screen's two longs of cue bits.
constexpr u32 kScreenFlags = 0x060EFAB8;
constexpr u32 kScreenCues = 0x060EFABC;

// The sequence's sprite objects' slot fields.
namespace sprite_slot {
constexpr u32 kActive = 0;    // byte
constexpr u32 kPhase = 2;     // byte
constexpr u32 kRecord = 16;   // its drawable record
constexpr u32 kSize = 16;     // byte
constexpr u32 kPattern = 20;  // halfword
constexpr u32 kDrawMode = 22; // halfword
constexpr u32 kColour = 24;   // halfword
constexpr u32 kX = 52;        // longs, 16.16
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kVelocityX = 64; // longs, 16.16
constexpr u32 kVelocityY = 68;
constexpr u32 kVelocityZ = 72;
constexpr u32 kPatternTable = 108; // long
constexpr u32 kLeaveCount = 122;   // halfword: frames left once hidden
constexpr u32 kCleared = 0x90;     // two bytes
} // namespace sprite_slot

// The two-stage object: its children's spawner first, then a sprite that
// runs along its heading and wanders.
constexpr u32 kWandererScript = 0x060E8D00;
constexpr u32 kWandererPatterns = 0x060ED2E4;
constexpr u32 kWandererHandler = 0x060E1DA0;
namespace wanderer_slot {
constexpr u32 kActive = 0;    // byte
constexpr u32 kPhase = 2;     // byte
constexpr u32 kParent = 8;    // long
constexpr u32 kRecord = 16;   // its drawable record
constexpr u32 kSize = 16;     // byte
constexpr u32 kPattern = 20;  // halfword
constexpr u32 kDrawMode = 22; // halfword
constexpr u32 kColour = 24;   // halfword
constexpr u32 kX = 52;        // longs, 16.16
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kVelocity = 64; // x, y longs
constexpr u32 kOffsetX = 76;  // longs: from the parent; a child's start
constexpr u32 kOffsetY = 80;
constexpr u32 kRunDistance = 84;   // long
constexpr u32 kSpeed = 88;         // signed halfword
constexpr u32 kTurnBias = 90;      // halfword: 0, 1 or 3
constexpr u32 kHeadingOffset = 92; // halfword
constexpr u32 kHeading = 94;       // signed halfword
constexpr u32 kSecondScale = 98;   // halfword
constexpr u32 kPatternTable = 108; // long
constexpr u32 kVariant = 112;      // halfword: 0 scatters, else runs
constexpr u32 kTopSpeed = 114;     // signed halfword
constexpr u32 kSpawnCount = 120;   // signed halfword
constexpr u32 kWanderFrames = 122; // halfword
constexpr u32 kRunLength = 130;    // signed halfword
constexpr u32 kCleared = 0x90;     // two bytes
} // namespace wanderer_slot

// The mode-4 screen's player ship figure's slot fields.
namespace figure_slot {
constexpr u32 kActive = 0;    // byte
constexpr u32 kPhase = 2;     // byte
constexpr u32 kRecord = 16;   // its drawable record
constexpr u32 kSize = 16;     // byte
constexpr u32 kPattern = 20;  // halfword
constexpr u32 kDrawMode = 22; // halfword
constexpr u32 kColour = 24;   // halfword
constexpr u32 kX = 52;        // longs, 16.16
constexpr u32 kY = 56;
constexpr u32 kVelocityX = 64; // longs, 16.16
constexpr u32 kVelocityY = 68;
constexpr u32 kHomeX = 76; // longs, 16.16
constexpr u32 kHomeY = 80;
constexpr u32 kPatternTable = 108;   // long
constexpr u32 kPose = 112;           // halfword; the player (1, 2) at spawn
constexpr u32 kSettle = 114;         // signed halfword: 2, 1, 0
constexpr u32 kCleared122 = 122;     // halfword
constexpr u32 kPlayer = 124;         // halfword: 0 player 1, 1 player 2
constexpr u32 kStepCountdown = 0x8C; // halfword of the movement script
constexpr u32 kCleared = 0x90;       // two bytes
constexpr u32 kLinkedEntry = 0xA0;   // long
} // namespace figure_slot

// The drift particle's slot fields.
namespace particle_slot {
constexpr u32 kActive = 0;    // byte
constexpr u32 kPhase = 2;     // byte
constexpr u32 kRecord = 16;   // its drawable record
constexpr u32 kSize = 16;     // byte
constexpr u32 kPattern = 20;  // halfword; 0 is never drawn
constexpr u32 kDrawMode = 22; // halfword
constexpr u32 kColour = 24;   // halfword
constexpr u32 kX = 52;        // longs, 16.16
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kScale = 96;         // halfword
constexpr u32 kSecondScale = 98;   // halfword
constexpr u32 kPatternTable = 108; // long
constexpr u32 kSeen = 114;         // halfword: found on screen once
constexpr u32 kCleared = 0x90;     // two bytes
} // namespace particle_slot

// The menu screen's own NBG0 level on colour offset B: signed halfwords.
constexpr u32 kNbg0OffsetLevel = 0x060EFB24;
constexpr u32 kNbg0OffsetTarget = 0x060EFB26;
constexpr u32 kNbg0OffsetStep = 0x060EFB28;

// The menu screen's work longs: cell maps in the loaded screen items.
constexpr u32 kGlyphMap = 0x060EFB18;
constexpr u32 kPanelCellMap = 0x060EFB1C;
constexpr u32 kBackdropCellMap = 0x060EFB20;
constexpr u32 kMenuRow = 0x060EFB11; // byte, 0-4

// The end-of-game sequence's frame count.
constexpr u32 kSequenceFrameCount = 0x060EFA88;

} // namespace p_stg_e

// The large screen routine's scene objects: their slot fields, and the
// follow shift block that the lead flyer publishes (six longs: three x, y
// pairs at scales 1, 16 and 1/256), which the screens also step their
// scrolls by.
namespace p_stg_e {
constexpr u32 kViewDrift = 0x060EFAF8;
namespace scene_slot {
constexpr u32 kActive = 0;      // byte
constexpr u32 kPhase = 2;       // byte
constexpr u32 kParent = 8;      // long
constexpr u32 kRecord = 16;     // its drawable record
constexpr u32 kViewMargin = 16; // byte
constexpr u32 kCue = 19;        // byte: the animation entry's cue
constexpr u32 kPattern = 20;    // halfword
constexpr u32 kDrawMode = 22;   // halfword
constexpr u32 kColour = 24;     // halfword
constexpr u32 kCleared32 = 32;  // halfword
constexpr u32 kX = 52;          // longs, 16.16
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kVelocityX = 64; // longs, 16.16
constexpr u32 kVelocityY = 68;
constexpr u32 kOffsetX = 76;       // longs: from the parent, or slow-down steps
constexpr u32 kSpeed = 88;         // signed halfword
constexpr u32 kHeading = 94;       // halfword
constexpr u32 kDepthScale = 96;    // halfword
constexpr u32 kSize = 98;          // halfword
constexpr u32 kPatternTable = 108; // long
constexpr u32 kSpawnA = 112;       // halfword
constexpr u32 kSpawnB = 114;       // halfword
constexpr u32 kScriptFlags = 116;  // halfword
constexpr u32 kCounter = 122;      // signed halfword: loops, delay or follow value
constexpr u32 kFrames = 124;       // signed halfword
constexpr u32 kCatches = 126;      // signed halfword
constexpr u32 kTimer = 128;        // signed halfword
constexpr u32 kCleared = 0x90;     // two bytes
constexpr u32 kSerial = 0x99;      // byte
} // namespace scene_slot
// A drawable record's fields, from its start.
namespace scene_record {
constexpr u32 kMark = 0;     // byte: the pool's mark
constexpr u32 kPattern = 4;  // halfword
constexpr u32 kDrawMode = 6; // halfword
constexpr u32 kColour = 8;   // halfword
constexpr u32 kX = 36;       // longs, 16.16
constexpr u32 kY = 40;
constexpr u32 kZ = 44;
constexpr u32 kSize = 82;         // halfword
constexpr u32 kPatternTable = 92; // long
constexpr u32 kBytes = 96;
} // namespace scene_record

// The ranking record shown, from the category choice.
constexpr u32 kRecordIndex = 0x060901A0;

// The menu's choices: ship, start stage and category (signed bytes).
constexpr u32 kShipChoice = 0x060916CC;
constexpr u32 kStageChoice = 0x060916CD;
constexpr u32 kCategoryChoice = 0x060916CE;

// Where the sequence screens' shared epilogue starts.
constexpr u32 kSequenceEpilogue = 0x060E13C8;

// The players' ships, a byte each.
constexpr u32 kShipByte1 = 0x060C5576;
constexpr u32 kShipByte2 = 0x060C5577;

// The spawn group of the shots linked to their firer.
constexpr u32 kLinkedShots = 0x060EC638;

// Image of the VDP2 registers 0x028-0x06F.
constexpr u32 kRegisterImage = 0x060D85F4;

// NBG0's pattern list of the scenes.
constexpr u32 kNbg0Patterns = 0x060EB6BA;

// Pad 1's repeating presses.
constexpr u32 kPad1Repeat = 0x0607353C;

// VDP2 RAM of the pictures' map.
constexpr u32 kWidePictureMap = 0x25E5D800;

// The players' ship word.
constexpr u32 kShipWord = 0x060C5526;

// Which view of the ranking panel is shown.
constexpr u32 kRankingView = 0x060EFB15;

// The scenes' scroll screen record.
constexpr u32 kSceneRecord = 0x060EB538;

// The stage number.
constexpr u32 kStageNumber = 0x06090118;

} // namespace p_stg_e
