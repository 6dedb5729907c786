// Game memory that only the scripted enemy family names: the fields of its
// slots and child records, its spawn lists and the one fragment template in
// work RAM, and the step and handler tables of the game image. SH-2
// addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes_memory.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"
#include "recompiled/arcade/stv/player_ships/player_ships_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "runtime/core/types.h"

namespace p_stv::enemies_g {

using enemies_a::kExplosionScript;  // styles 0 and 1
using render_queue::kCameraY;
using render_queue::kCameraZ;
using render_queue::kDisplayList;
using render_queue::kDisplayListCount;

// Spawn lists of one entry each (handler long, x and y offset words, then a
// zero handler); the routines write only the handler long, before each use.
constexpr u32 kBlastList = 0x0607595C;     // rays of the radiating explosion
constexpr u32 kBurstList = 0x0607594C;     // explosions of the part-burst wreck
constexpr u32 kFormationList = 0x0607596C; // entry explosion of the formation
constexpr u32 kRingList = 0x060759A0;      // objects of the ring burst
constexpr u32 kDrifterList = 0x060759B0;   // explosion of the hit-tested drifter
constexpr u32 kDepthDrifterList = 0x060759C0;
// The exploding enemy's fragment_template: half-widths x and y and the
// handler are written here, the rest is the game's initialised data.
constexpr u32 kSecondaryTemplate = 0x0607597C;
namespace tmpl {
constexpr u32 kHalfWidthX = 12, kHalfWidthY = 16, kHandler = 24;
constexpr u32 kBytes = 36;
} // namespace tmpl

// Tables of the game image.
constexpr u32 kRayDirectionSteps = 0x06068CC0;  // 4 signed words, by random & 3
constexpr u32 kRayDistanceSteps = 0x06068CC8;   // 3 signed words, by style
constexpr u32 kHeadingJitterSteps = 0x06068CCE; // 8 signed words, by random & 7
constexpr u32 kRingRadii = 0x06068CDE;          // 3 signed words, by style
constexpr u32 kDrifterHitRecord = 0x06068CE4;   // 8 bytes, copied to the stack
constexpr u32 kEmitterList = 0x06068CF4;        // 16 bytes, copied to the stack
// The presets' records: two sprite field templates, then two wave entries.
constexpr u32 kFieldTemplate0 = 0x060753E0, kFieldTemplate1 = 0x06075418;
constexpr u32 kWaveEntry0 = 0x06075450, kWaveEntry1 = 0x06075488;
constexpr u32 kPresetRecordBytes = 56;
// palette_directory: its address, a long of the cartridge image.
constexpr u32 kPaletteDirectoryPointer = 0x22560018;
// sprite_field: the number of sprites a starting generator creates.

// Slot fields of the family (decimal offsets below 128, as the slot reads).
namespace slot {
constexpr u32 kKind = 0, kPhase = 2;
constexpr u32 kLink = 8; // the radiating explosion's chain
constexpr u32 kRecord = 16;
constexpr u32 kSize = 16, kAnimationTimer = 18, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kX = 52, kY = 56, kZ = 60;
constexpr u32 kVelocityX = 64, kVelocityY = 68, kVelocityZ = 72;
constexpr u32 kWorkX = 76, kWorkY = 80;
constexpr u32 kWord88 = 88, kWord90 = 90, kWord92 = 92, kHeading = 94, kScale = 96, kScaleY = 98;
constexpr u32 kPatternTable = 108;
constexpr u32 kControl = 112, kWord114 = 114, kWord116 = 116, kWord118 = 118;
constexpr u32 kWord122 = 122, kWord124 = 124, kWord126 = 126, kWord128 = 128;
constexpr u32 kKept = 0x84;        // explosion handler chosen ahead
constexpr u32 kSetupRecord = 0x88; // enemy_setup_record address
constexpr u32 kHasOffsets = 0x8C;
constexpr u32 kCredit = 0x90, kHitClass = 0x91;
constexpr u32 kByte96 = 0x96, kByte97 = 0x97;
constexpr u32 kChildCount = 0x9D;
constexpr u32 kEntry = 0xA0;
constexpr u32 kChildren = 0xBC;
} // namespace slot

// Child record (sprite_record) fields.
namespace rec {
constexpr u32 kPattern = 4, kDrawFlags = 6, kColour = 8;
constexpr u32 kLive = 74, kTurn = 76, kHeading = 78, kScaleY = 82;
constexpr u32 kScript = 88, kPatternTable = 92;
constexpr u32 kBytes = 96;
} // namespace rec

// enemy_setup_record: the long of the part offset list.
constexpr u32 kSetupOffsetList = 12;
// linked_entry_table entry: its depth.
constexpr u32 kEntryDepth = 32;

// The sound driver's side in sound RAM and the program's own sound state.
namespace sound {
using display_text::kDemoSoundOff;
using display_text::kSoundBankByte; // current_sound_bank
// sound_mailbox: the flag (bit 7: a batch for the driver), the area map,
// eight command places and the effect slots' status byte pairs.
constexpr u32 kSoundRamBase = 0x25A00000;
constexpr u32 kMailboxFlag = 0x25A004E0;
constexpr u32 kDriverStartByte = 0x25A004E1;
constexpr u32 kAreaMap = 0x25A00500;
constexpr u32 kMailboxCommands = 0x25A00700;
constexpr u32 kSlotStatus = 0x25A00780;
constexpr u32 kSoundAreaLists = 0x25A0A000;
constexpr u32 kScspCommonHigh = 0x25B00400;
// The cartridge image's driver program and area lists.
constexpr u32 kDriverImage = 0x22400000, kAreaListImage = 0x22407000;
constexpr u32 kDriverBytes = 0x6800, kAreaListBytes = 0x1000, kClearedBytes = 0xB000;
// SMPC port 2 data and the program's shadow of it; bit 4 holds the sound CPU.
constexpr u32 kSmpcPort2 = 0x20100077;
constexpr u32 kSoundPortShadow = 0x0600065B;

constexpr u32 kStartupParameter = 0x06075FD0;
constexpr u32 kDriverRunning = 0x06075FD4;
// sound_command_queue: the filling buffer, the two counts, the dropped
// count, where the next command goes and the two buffers of 8 places.
constexpr u32 kQueueFilling = 0x06075FD8;
constexpr u32 kQueueCounts = 0x06075FDC;
constexpr u32 kQueueDropped = 0x06075FE8;
constexpr u32 kNextCommand = 0x060D076C;
constexpr u32 kQueueBuffers = 0x060D0770;
constexpr u32 kEffectSlots = 0x060D0708;    // 8 records of 12 bytes
constexpr u32 kRequestTablePointer = 0x060D0768;
constexpr u32 kTrackedSequence = 0x060D0870;
constexpr u32 kTrackedEntries = 0x060D0872; // 8 entries of 6 bytes
// sound_bank_sources: 32 data addresses a bank, in the game image.
constexpr u32 kBankSources = 0x060759D0;
} // namespace sound

// The shot emitter's copy source, 22 shot lists of 24 bytes.
constexpr u32 kEmitterShotTable = 0x06068D04;

} // namespace p_stv::enemies_g
