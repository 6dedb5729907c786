// Memory that the firmware's copies of the cabinet program's routines use:
// the cabinet program's work RAM (these copies run on the cabinet program's
// data at its own addresses), the firmware's work area and the image tables.
// SH-2 addresses; big-endian.
#pragma once
#include "runtime/core/types.h"

namespace p_firmware {

// cabinet_text_cursor: the screen layout (0 horizontal, otherwise vertical),
// then the cursor's column and row.
constexpr u32 kCabinetLayout = 0x06002CC8;
constexpr u32 kCabinetColumn = 0x06002CCC;
constexpr u32 kCabinetRow = 0x06002CD0;
// cabinet_text_map: rows of 64 cells; the pages use 44 rows.
constexpr u32 kCabinetTextMap = 0x060FA000;
constexpr u32 kCabinetMapCells = 0xB00;
// The text plane's pattern names in VDP2 VRAM, fed from the map.
constexpr u32 kCabinetTextPlane = 0x25E62000;
// cabinet_layout_table: column and row bytes per layout, four bytes an entry.
constexpr u32 kCabinetLayoutTable = 0x06033200;
// cabinet_vdp2_image: the long holding the image's address.
constexpr u32 kCabinetVdp2Image = 0x060335A0;
constexpr u32 kImageTvmd = 0x00;
constexpr u32 kImagePriorities = 0xF0; // PRISA-PRISD
constexpr u32 kImageColourOffset = 0x114; // COAR, COAG, COAB
// The display-state word: the image is copied to the chip while it is set.
constexpr u32 kCabinetDisplayState = 0x060335A8;
// cabinet_allocator: the heap's free-list head, its size word, and the one
// block a page starts with.
constexpr u32 kCabinetHeapHead = 0x060335D4;
constexpr u32 kCabinetHeapStart = 0x06041AA0;
constexpr u32 kCabinetHeapSize = 0x0009E560;
constexpr u32 kCabinetFrameCounter = 0x06038074;
constexpr u32 kCabinetPageActive = 0x06038080;
// cabinet_matrix_stack: the current matrix's address (48-byte slots).
constexpr u32 kCabinetMatrixTop = 0x060397FC;
constexpr u32 kMatrixBytes = 48;
// cabinet_rotation_table: the long holding the rotation parameters' work copy.
constexpr u32 kCabinetRotationTable = 0x0603869C;
// cabinet_sine_table: 4096 entries a turn, the cosine 1024 entries on.
constexpr u32 kCabinetSineTable = 0x060F0188;
constexpr u32 kCosineBytes = 0x800;
// cabinet_sprite_table, cabinet_palette_table, cabinet_sprite_queue.
constexpr u32 kCabinetSpriteMap = 0x060375F4;
constexpr u32 kCabinetSpriteEntries = 0x060376F4;
constexpr u32 kCabinetPaletteTable = 0x06037EF4;
constexpr u32 kCabinetNextCommand = 0x060375F0;
constexpr u32 kCabinetNextNode = 0x060345EC;
constexpr u32 kCabinetBuckets = 0x060345F0;
// The 3D kit's work areas: the face being prepared (corners from +4, corner
// depths from +20, sort depth +36, attribute bytes +42 and +43), the projected
// vertices (16 bytes an entry), the sprite handed to its emitter, and the
// exchange area of the transform and projection routines.
constexpr u32 kCabinetPolygonStage = 0x060387A4;
constexpr u32 kCabinetVertexTable = 0x060387D0;
constexpr u32 kCabinetSpriteStage = 0x060397D0;
constexpr u32 kCabinetTransformInput = 0x060399B0;
constexpr u32 kCabinetTransformOutput = 0x06039A30;
// cabinet_model_table: 20-byte model records.
constexpr u32 kCabinetModelTable = 0x060F0160;
// cabinet_blank_state: set at each field, then the vertical-blank-in and
// vertical-blank-out latches; and the word that asks for the text copy.
constexpr u32 kCabinetBlankField = 0x060335BC;
constexpr u32 kCabinetBlankInLatch = 0x060335C0;
constexpr u32 kCabinetBlankOutLatch = 0x060335C4;
constexpr u32 kCabinetTextEnable = 0x060335A4;

// The register lists that the zoom and spin tasks hand to the list
// routines: entry 45 and its value, then the end mark.
constexpr u32 kSpinLevelList = 0x060333E8;
constexpr u32 kNbg0LevelList = 0x060333F4;
constexpr u32 kNbg1LevelList = 0x06033400;
constexpr u32 kLevelEntry = 45;

// cartridge_error_code, cartridge_slot_kinds, cartridge_slot_errors,
// cartridge_slot_names; the slot's first block.
constexpr u32 kCartridgeErrorCode = 0x0603340C;
constexpr u32 kCartridgeSlotKinds = 0x0600064C;
constexpr u32 kCartridgeSlotErrors = 0x06000658;
constexpr u32 kCartridgeSlotNames = 0x060006C0;
constexpr u32 kCartridgeBlock = 0x06004000;
constexpr u32 kNoCartridge = 15;

// The firmware's work area: its settings word, control flags, status word,
// the newly pressed word of system_switch_state, and the service vectors.
constexpr u32 kFirmwareSettings = 0x06000798;
constexpr u32 kFirmwareControlFlags = 0x06000824;
constexpr u32 kFirmwareStatus = 0x06000800;
constexpr u32 kSwitchesPressed = 0x0600072C;
constexpr u32 kServiceRegisterHandler = 0x06000300;
constexpr u32 kServiceSetMask = 0x06000340;
constexpr u32 kServiceChangeMask = 0x06000344;
constexpr u32 kServiceOddLane = 0x06000644;
constexpr u32 kServiceAfterFirstFrame = 0x06000680;
constexpr u32 kServicePerField = 0x06000610;
constexpr u32 kServiceEvent = 0x06000668;
// The firmware's work area, which holds the control flags at +0x124.
constexpr u32 kFirmwareWorkArea = 0x06000700;

// Routine addresses that the firmware image holds.
constexpr u32 kImageCheckRoutine = 0x000010E4;
constexpr u32 kImageSoundRoutine = 0x000010F8;
// The cartridge signature in the firmware image.
constexpr u32 kImageSignature = 0x00000500;

// The CD block library: its registers, the data port (0x25818000 as the
// library names it, 0x25898000 where it reads), the command template in the
// image and the words it keeps in firmware RAM (cd_pending_flags,
// cd_status_report).
constexpr u32 kCdHirqRegister = 0x25890008;
constexpr u32 kCdMaskRegister = 0x2589000C;
constexpr u32 kCdCommandRegisters = 0x25890018; // CR1-CR4, 4 bytes apart
constexpr u32 kCdPortAddress = 0x25818000;
constexpr u32 kCdPortRead = 0x25898000;
constexpr u32 kCdCommandTemplate = 0x680C;
constexpr u32 kCdPendingFlags = 0x06002FC8;
constexpr u32 kCdStatusReport = 0x06002FCC;
constexpr u32 kMpegStatusReport = 0x06002FD8; // mpeg_status_report, 10 bytes

// The text printed in a blinking prompt's off phase.
constexpr u32 kBlankText = 0x06033274;

// VDP2 RAM of the background screen's map.
constexpr u32 kBackgroundMap = 0x25E40000;

// VDP2 RAM of the map planes.
constexpr u32 kMapPlanes = 0x25E64000;

// VDP1 RAM the pictures are unpacked to.
constexpr u32 kSpriteUnpackTo = 0x25C70200;

// Work RAM the tables are copied to before the screens read them.
constexpr u32 kTableCopy = 0x060F0000;

} // namespace p_firmware
