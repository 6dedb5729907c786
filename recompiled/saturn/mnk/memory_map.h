// Game memory of the Saturn main program that several routines share: work-RAM
// layouts, BIOS words and the video and CD registers the program touches.
// Addresses are SH-2 addresses; multi-byte words are big-endian.
#pragma once
#include "runtime/core/types.h"

namespace p_mnk {

// screen_size: width and height longs (low words at +2), and the VRAM address
// of the text layer's name table.
constexpr u32 kScreenWidth = 0x0608FFC0;
constexpr u32 kScreenHeight = 0x0608FFC4;
constexpr u32 kTextPlane = 0x0608FFE0;

// play_frame_counter: frames of stage play, counted by the game-state dispatcher.
constexpr u32 kFrameCounter = 0x0609010C;

// camera_position: x, y and z longs (16.16).
constexpr u32 kCameraPosition = 0x060900E0;
constexpr u32 kCameraX = kCameraPosition, kCameraY = kCameraPosition + 4, kCameraZ = kCameraPosition + 8;

// object_frame_counter: passes of object_table.
constexpr u32 kSecondPassCounter = 0x060C552C;

// control_settings: 15 words per player.
constexpr u32 kControlSettings = 0x06090164; // 30 bytes per player

// player_block: the player whose ship the ship handler runs, and its buttons
// of this frame (1 = held, pressed).
constexpr u32 kHeldButtons = 0x060C5598;
constexpr u32 kPressedButtons = 0x060C559A;
constexpr u32 kCurrentPlayer = 0x060C55A4; // long

// The players' next extend thresholds (0 = no further extra life), and the
// game image's extend_table: three longs a row, a row per extend setting.
constexpr u32 kExtendThresholds = 0x060C55C8;
constexpr u32 kExtendTable = 0x0606E430;

// hit_lists: two lists of up to 128 entries of 32 bytes; registrations of
// this frame go into the fill list, the tested list holds the previous frame's.
constexpr u32 kHitLists = 0x060D1DA0;
constexpr u32 kHitEntrySize = 32;

// linked_entry_table: five scenery entries of 0x140 bytes, one per background layer.
constexpr u32 kLinkedEntryTable = 0x060C970C;
constexpr u32 kLinkedEntrySize = 0x140;
constexpr u32 kLinkedEntries = 5;

// player_block: the weapon and item stocks, a byte per player unless shared.
constexpr u32 kWeaponLevels = 0x060C5572;     // 0-5
constexpr u32 kWeaponItemTally = 0x060C5574;  // counted weapon items toward the next level

// The first slot of each player's block of 24 weapon and marker slots.
constexpr u32 kMarkerFirstSlot = 0x0606B14A; // s16 per player
// The ship's rotating sprites, kept in the lock markers too.
constexpr u32 kCommonPatternTable = 0x06074F64;

// web_lock_table: the volley size, the charge counters and the entry lists
// (in the fourth-ship lock state through the runtime's window, with room for
// a ninth entry).
constexpr u32 kUnclaimedLocks = 0x060C8BD8;  // byte, both players
constexpr u32 kLockCharge = 0x060C8BE6;      // halfword per player
constexpr u32 kWebLocks = 0x060C8C30;        // 64 bytes per player
constexpr u32 kFourthShipLocks = 0x41000000; // 128 bytes per player
namespace lock_entry {
constexpr u32 kKind = 0;    // the target's kind byte when taken; 0 free
constexpr u32 kAge = 1;     // frames marked, held at 255
constexpr u32 kClaim = 2;   // 0xFF once an object was started for it
constexpr u32 kOutside = 3; // refreshes in a row that rejected the target
constexpr u32 kTarget = 4;  // the target's object_table slot
} // namespace lock_entry

// vdp2_register_image: the VDP2 library's copy of the registers, each at its
// register offset; the scroll block's last two longs are LCTA and BKTA.
constexpr u32 kLineColourImage = 0x060D8674;
constexpr u32 kBackScreenImage = 0x060D8678;

// game_state_block words read across subsystems: the stage number, the stage
// phase (which also picks the file group of the stage's data) and the text
// language long.
constexpr u32 kStageNumber = 0x06090114;
constexpr u32 kStagePhase = 0x06090118;
constexpr u32 kTextLanguage = 0x06090138;

// graphics_index: where the graphics index file's tables lie once loaded,
// and the VDP1 address (8-byte units) of the character a set load filled last.
constexpr u32 kGraphicsIndex = 0x060B59A8;
namespace graphics_index {
constexpr u32 kPaletteTable = 0;
constexpr u32 kSpriteSetTable = 4;
constexpr u32 kPaletteSetTable = 8;
constexpr u32 kObjectGraphicsTable = 12;
constexpr u32 kVdp2ItemTable = 16;
constexpr u32 kLastCharacterAddress = 20;
} // namespace graphics_index

// vdp2_register_dirty, and the changed-groups byte of the register image's
// second block (from SPCTL on).
constexpr u32 kVdp2Dirty = 0x0607ADAC;
constexpr u32 kVdp2ChangedGroups = 0x060D94DC;

// The sound bank the driver selected last.
constexpr u32 kCurrentSoundBank = 0x0607A865;

// Routines of the program that several subsystems call, by their SH-2 entries.
namespace entry {
constexpr u32 kFrameWait = 0x0606116E;
constexpr u32 kSoundRequestRaw = 0x060505D0;
constexpr u32 kSelectSoundBank = 0x0604F438;
constexpr u32 kDrainSoundQueue = 0x0604F668;
constexpr u32 kStopAllSound = 0x0604FEFC;
constexpr u32 kDivide = 0x06056594;
constexpr u32 kSpriteType = 0x0605E6F0;
} // namespace entry

// Mode bytes; read together as one halfword, 0x0602 is stage play.
constexpr u32 kModeByte = 0x0608FFB8;
constexpr u32 kSubModeByte = 0x0608FFB9;

// tile_decoder_state: six longs.
constexpr u32 kTileDecoderState = 0x0607B22C;
namespace tile_state {
constexpr u32 kSource = 0;       // next stream byte; 0 once finished
constexpr u32 kPendingCount = 4; // bytes owed by a cut-off run
constexpr u32 kPendingFrom = 8;  // read position of a cut-off back-reference; 0 for a literal
constexpr u32 kWindowStart = 12;
constexpr u32 kWindowEnd = 16;
constexpr u32 kWindowLength = 20;
} // namespace tile_state
// The window every caller decodes into.
constexpr u32 kGraphicsDecodeBuffer = 0x060951A4; // 0x10000 bytes

// BIOS vector word: the BIOS's exit to the system.
constexpr u32 kBiosExitVector = 0x0600026C;
// CD block HIRQ bit: the disc was changed.
constexpr u32 kHirqDiscChange = 0x20;

// Fields counted at vertical-blank-in; directly after pad_state.
constexpr u32 kVblankCounter = 0x06073548;

// vram_transfer_queue: 16 entries of 16 bytes, the used ones a run from entry 0.
constexpr u32 kVramTransferQueue = 0x0607DDF4;
constexpr u32 kQueueEntries = 16;
constexpr u32 kQueueEntrySize = 16;
namespace queue_entry {
constexpr u32 kKind = 0;   // 0 free; 1..kLongestDma: DMA of that many 16-bit units; above: graphics list
constexpr u32 kList = 4;   // graphics-list entry: the list
constexpr u32 kSource = 8; // DMA entry
constexpr u32 kDestination = 12; // DMA entry
constexpr u32 kLongestDma = 0x1000;
} // namespace queue_entry

// frame_change_state.
constexpr u32 kFrameChangeMode = 0x0607ADF4;     // halfword: 0, 1, 2 or 3
constexpr u32 kFrameChangeErase = 0x0607ADF8;    // long
constexpr u32 kFrameChangeInterval = 0x0607ADFC; // long
constexpr u32 kFrameChangeCounter = 0x0607AE00;  // long, counted at vertical-blank-in
constexpr u32 kFrameChangeRequest = 0x0607AE04;  // long, set by the waiter
constexpr u32 kFrameChangeWait = 0x0607AE08;     // long
// frame_change_armed: 0 none, 1 interval, 2 manual, 3 manual with erase, 4 mode 0.
constexpr u32 kFrameChangeArmed = 0x060D9B8C;
constexpr u32 kVdp1Initialised = 0x0607AD70;
// vdp1_work images.
constexpr u32 kTvmrImage = 0x060D84F8;
constexpr u32 kFbcrImage = 0x060D84FA;
constexpr u32 kInterlaceWord = 0x060D84FC;

// Video registers.
constexpr u32 kVdp1Tvmr = 0x25D00000;
constexpr u32 kVdp1Fbcr = 0x25D00002;
constexpr u32 kVdp1Edsr = 0x25D00010;   // bit 1: the current drawing has ended
constexpr u32 kVdp2Tvstat = 0x25F80004; // bit 1: odd field

// Peripheral data of the SMPC library and the sampled pads.
constexpr u32 kPeripheralDataPointer = 0x060900AC;
constexpr u32 kPortStatusPointer = 0x060900B0;
constexpr u32 kPadRecordPointer = 0x060900C0;
constexpr u32 kPadDeviceKind = 0x060C9686; // halfword per port
constexpr u32 kPreviousPadRecords = 0x06092EA0;
constexpr u32 kStickDirectionMasks = 0x06068E7C; // 8 halfwords
constexpr u32 kPeripheralRecordSize = 8;
namespace peripheral_record {
constexpr u32 kType = 0;    // 0x00 digital, 0x10 analog, 0xF0 nothing connected
constexpr u32 kSize = 1;    // bytes of data the device sends
constexpr u32 kButtons = 2; // active low
constexpr u32 kAxisX = 4;
constexpr u32 kAxisY = 5;
constexpr u32 kAnalog6 = 6;
constexpr u32 kAnalog7 = 7;
} // namespace peripheral_record

// pad_state: five halfwords per pad.
constexpr u32 kPadStateSize = 10;
namespace pad_word {
constexpr u32 kHeld = 0;
constexpr u32 kPressed = 2;
constexpr u32 kRepeatCounter = 4;
constexpr u32 kPrevious = 6;
constexpr u32 kRepeat = 8;
} // namespace pad_word

// object_table: 384 slots of 192 bytes.
constexpr u32 kObjectTable = 0x0607DEF8;
constexpr u32 kObjectSlotSize = 0xC0;
constexpr u32 kObjectSlots = 384;
constexpr u32 kObjectTableEnd = 0x0608FEF8;
constexpr u32 kEnemyFirstSlot = 208;
constexpr u32 kEnemySlots = 48;
namespace slot {
constexpr u32 kKind = 0x00;
constexpr u32 kOwned1 = 0x01;
constexpr u32 kPhase = 0x02;
constexpr u32 kOwned3 = 0x03;
constexpr u32 kHandler = 0x04;
constexpr u32 kParent = 0x08;
constexpr u32 kStartWord = 0x70;
constexpr u32 kParentKind = 0x99;
constexpr u32 kChildCount = 0x9D;
} // namespace slot

// Signed factors per 1/256 of a turn; the y table begins a quarter turn into
// the x table, which runs on for it.
constexpr u32 kDirectionXTable = 0x060509C8;
constexpr u32 kDirectionYTable = 0x06050A48;

// game_state_block: the game progress (unsigned; tables are indexed by it >> 4).
constexpr u32 kGameProgress = 0x06090120;

// shadow_direction: x, y and z longs (16.16) along which shadows fall.
constexpr u32 kShadowDirection = 0x060900D4;

// display_list: a count word directly in front of 256 record addresses.
constexpr u32 kDisplayListCount = 0x060B59BE;
constexpr u32 kDisplayList = 0x060B59C0;
constexpr u32 kDisplayListEntries = 256;

// The player ships and the camera that follows them. camera_target: x, y, z
// longs (16.16); camera_mode: 0 far fixed view, 1 near, 2 middle, 3 and 4
// following a linked object; it also picks the play_area_limits record while
// fewer than two players are present.
constexpr u32 kCameraTarget = 0x060900EC;
constexpr u32 kCameraMode = 0x060900F8;
// view_half_size (half width, half height) and play_bounds (x min, y min,
// x max, y max), 16.16 longs.
constexpr u32 kViewHalfSize = 0x0608FFC8;
// play_area_limits of the game image: 16-byte records of x min, x max,
// y min, y max.
constexpr u32 kPlayAreaLimits = 0x0606CA88;
constexpr u32 kPlayAreaRecordSize = 16;
// player_block: the ships' published positions (x and y whole words, 4 bytes
// a player; x, y, z longs, 12 bytes a player) and the pad words the ship
// handler publishes.
constexpr u32 kShipWholePositions = 0x060C5542;
constexpr u32 kPadButtonWord = 0x060C55A0; // 1 = held

// The ship object's slot fields that the ship handler and the routines it
// calls share.
namespace ship_slot {
constexpr u32 kRecord = 0x10; // the ship's sprite_record
constexpr u32 kPattern = 0x14;
constexpr u32 kDrawFlags = 0x16;
constexpr u32 kColour = 0x18;
constexpr u32 kX = 0x34;
constexpr u32 kY = 0x38;
constexpr u32 kZ = 0x3C;
constexpr u32 kVx = 0x40;
constexpr u32 kVy = 0x44;
constexpr u32 kVz = 0x48;
constexpr u32 kSteps = 0x4C; // glide steps or the drop target, x, y, z
constexpr u32 kSpeed = 0x58;
constexpr u32 kBank = 0x5A;
constexpr u32 kBankIndex = 0x5C;
constexpr u32 kManoeuvre = 0x72;
constexpr u32 kCounter = 0x7A;
constexpr u32 kBoost = 0x7C;
constexpr u32 kHits = 0x7E;
constexpr u32 kWeaponFlags = 0x80;
constexpr u32 kOwnerByte = 0x90;
constexpr u32 kClass = 0x91;
constexpr u32 kHitSize = 0x98;
constexpr u32 kFlash = 0x9A;
constexpr u32 kToucher = 0x9B;
constexpr u32 kCarried = 0xA4; // x, y, z longs
constexpr u32 kCarriedX = 0xA4;
constexpr u32 kCarriedY = 0xA8;
constexpr u32 kRunDown = 0xB0; // x, y, z steps of the carried velocity
constexpr u32 kRunDownX = 0xB0;
constexpr u32 kRunDownY = 0xB4;
constexpr u32 kParts = 0xBC; // the player's ship_part_records
} // namespace ship_slot
// Weapon flag bits of the ship.
constexpr u32 kPoseRequest = 0x4000;
constexpr u32 kPoseReady = 0x2000;
constexpr u32 kPoseActive = 0x1000;
constexpr u32 kPoseEnd = 0x0800;
constexpr u32 kRingBits = 0x0700;
constexpr u32 kEntrySoundBit = 0x0100;

// The stage's counts of enemies that started and that players destroyed.
constexpr u32 kEnemiesDestroyed = 0x060D3DC0;

// Work RAM and registers that several subsystems name.
constexpr u32 kCellSheet = 0x002F8F00; // small cell blocks in low work RAM
constexpr u32 kVdp2Vram = 0x25E00000;
constexpr u32 kScreenMap = 0x25E5E000;
constexpr u32 kTextMap = 0x25E72000; // the text layer's map, named directly
// Character patterns in VDP2 memory, 32 bytes each.
constexpr u32 kCh1Window = 0x25E78000;
constexpr u32 kBiosChangeClockCell = 0x06000320;
constexpr u32 kBiosChangeMask = 0x06000344; // SYS_CHGSCUIM

// The start-up entry passes the game image's request table.
constexpr u32 kSoundRequestTable = 0x0606A6F4;
constexpr u32 kPlayerBitTable = 0x0606B0B0;
constexpr u32 kChargeScript = 0x0606C204;
constexpr u32 kControlPresets = 0x0606D5B8; // 6 x 30 bytes

// hit_shape_table: 8 bytes per kind word.
constexpr u32 kHitShapeTable = 0x0606E168; // 8-byte entries
constexpr u32 kLargeExplosionScript = 0x0606E83A;
constexpr u32 kPadState = 0x06073534;
constexpr u32 kTestMenuValues = 0x060735D0; // bytes, items 0-7
constexpr u32 kCh1Busy = 0x06073690;
constexpr u32 kCh0StageDone = 0x06073694;
constexpr u32 kImpactDrawing = 0x06073ECC;
constexpr u32 kPlayerStartMarks = 0x06075414; // byte per player
constexpr u32 kColourOffsetDark = 0x060757FE;
constexpr u32 kColourOffsetDimmed = 0x06075804;
constexpr u32 kLargeExplosionPatterns = 0x060759D4;
constexpr u32 kScreenTimer = 0x0608FFBC; // signed long
constexpr u32 kPlayBounds = 0x0608FFD0;

// play_bounds: x min, y min, x max, y max longs.
constexpr u32 kPlayYMin = 0x0608FFD4;
constexpr u32 kClockReading = 0x060900BC; // long: address of seven bytes

// scroll_step: x, y and z longs (16.16) of the stage scroll a frame.
constexpr u32 kScrollStep = 0x060900C8;
constexpr u32 kCameraZWhole = 0x060900E8; // the signed high word of camera z
constexpr u32 kPlayFlagE = 0x06090124;
constexpr u32 kRankTime = 0x06090128;
constexpr u32 kExtendSetting = 0x06090144;
constexpr u32 kCodeSoundOption = 0x06090148;
constexpr u32 kScreenPassCounts = 0x0609014C;
constexpr u32 kPlayFlag = 0x06090154;
constexpr u32 kTestMenuStart = 0x0609015C;
constexpr u32 kCreditCount = 0x06090160; // byte; 0xFF unlimited
constexpr u32 kDifficultySetting = 0x060901A0; // long; its low word read alone
constexpr u32 kGameVariant = 0x060901A4; // byte: not 0 caps the bomb chain at 5
constexpr u32 kCreditSetting = 0x060901A6; // halfword, 0-9
constexpr u32 kTopTenTables = 0x06090228; // 8 tables of 10 records
constexpr u32 kControlChoice = 0x0609072E; // byte, + p
constexpr u32 kStageRankOffsets = 0x06090730; // signed byte per stage index
constexpr u32 kOptionBits = 0x060907AE; // 8 bytes
constexpr u32 kOutputOption = 0x060907B0; // byte: bit 5 mono
constexpr u32 kPresetLocks = 0x060907B2;
constexpr u32 kScoresSave = 0x060907CC; // 8 groups of 6 tables of 5 records
constexpr u32 kShipDecodeBuffer = 0x060B51A4; // 0x804 bytes
constexpr u32 kItemTablePointer = 0x060B59B8; // graphics_index: 8-byte VDP2 item entries, data at +4
constexpr u32 kPlayerFlagWord = 0x060C5528; // word
constexpr u32 kShadowPlane1 = 0x060C5534; // linked_entry_table entries
constexpr u32 kShadowPlane2 = 0x060C5538; // the linked entry whose +32 is the current level
constexpr u32 kShadowPlaneFlag = 0x060C553C; // byte
constexpr u32 kPlayerPresent = 0x060C5540; // byte per player

// player_block: x, y and z longs (16.16) of each player, 12 bytes apart.
constexpr u32 kPlayerPositions = 0x060C554C;
constexpr u32 kShipChoice = 0x060C5576; // byte per player
constexpr u32 kWeaponBonusChain = 0x060C557A; // both players
constexpr u32 kBombBonusChain = 0x060C557B; // both players
constexpr u32 kPadKindWord = 0x060C559E;
constexpr u32 kShipType = 0x060C55A8; // long, 0-3: the current player's ship kind
constexpr u32 kLives = 0x060C55AC; // signed byte per player
constexpr u32 kBombs = 0x060C55AE; // signed byte per player
constexpr u32 kPlayerScores = 0x060C55B4; // long per player
constexpr u32 kDemoEndRequest = 0x060C5B1C; // byte
constexpr u32 kNoLossOption = 0x060C5B28; // long
constexpr u32 kNoContinue = 0x060C5B2C; // long: not 0 offers no continue
constexpr u32 kAppliedState = 0x060C8BDA;
constexpr u32 kWebToggle = 0x060C8BDE; // web_lock_table, word per player
constexpr u32 kInputCurrent = 0x060C967A; // input_source_state, word per player
constexpr u32 kAttributePagePool = 0x060C9D4C;
constexpr u32 kHitFillIndex = 0x060D3DA0;
constexpr u32 kHitCounts = 0x060D3DA8; // one long per list
constexpr u32 kEnemiesAppeared = 0x060D3DBC; // long

// The enemies' rings of the same layout; only their claim bytes are touched here.
constexpr u32 kRingInUse = 0x060D6DC4; // byte per ring

// The wrap flag of the phase advance.
constexpr u32 kPhaseWrapFlag = 0x060D6E68;
constexpr u32 kApproachStep = 0x060D6E6A; // the step the 16-bit approach took
constexpr u32 kNextSlot = 0x060D82CC; // long

// runtime_error_word: codes stored by the library, never cleared by it.
constexpr u32 kRuntimeErrorWord = 0x060D84C4;
constexpr u32 kBufferCommandsLink = 0x060D8528; // s16: the jump address of slot 0
constexpr u32 kVdp2RegisterImage = 0x060D85CC;
constexpr u32 kScrollImage = 0x060D863C; // image +0x70..+0xAF
constexpr u32 kZoomNbg1 = 0x060D8654;
constexpr u32 kSpctlImage = 0x060D949C;

// The NBG3 colour-calculation switch of the VDP2 register image (CCCTL, bit 3).
constexpr u32 kCcctlImage = 0x060D94A8;
constexpr u32 kSmpcClockReading = 0x060D9B94; // u32: clock buffer the game reads
constexpr u32 kSmpcStatusRecord = 0x060D9B98; // u8: status record from here
constexpr u32 kSmpcStatusReady = 0x060D9BA4; // u8

// The long that holds the disc file library's work area address.
constexpr u32 kFileWork = 0x060DA038; // disc_file_work

// Set while an SCU DMA copy of the library runs.
constexpr u32 kDiscDmaBusy = 0x060DA040;
constexpr u32 kDriveCondition = 0x060DA070; // the condition the last read step saw
constexpr u32 kDriveFrame = 0x060DA074; // the frame address the drive reported then
constexpr u32 kCdLayerError = 0x060DA078; // 0, -13, -14 or -16
constexpr u32 kCdStatusReport = 0x060DA084; // cd_status_report, 12 bytes

// The low word of play_frame_counter, a clock for patterns that cycle.
constexpr u32 kFrameCounterLow = kFrameCounter + 2;

// game_state_block: the loop (0 first pass, 1 second), the difficulty setting's
// low half (signed; it also picks the ranking records), the sound level
// settings byte, custom_controls (two sets of 30 bytes per player), the packed
// option byte (menu rows 2, 4 and 3, with the loop option) and the first lock
// byte (bit 7: the record menu has items 0-2 only).
constexpr u32 kLoopNumber = 0x06090110;
constexpr u32 kDifficultyWord = 0x060901A2;
constexpr u32 kSoundLevel = 0x060901A5;
constexpr u32 kCustomControls = 0x06090736;
constexpr u32 kPackedSettings = 0x060907AF;
constexpr u32 kLockByte = 0x060907B1;

// player_block: the flags halfword, the pause byte (0, or 2 / 1 when player
// 0 / 1 paused; while it is set NBG0 stands still), a byte per player of the
// main shot's and the second weapon's countdowns, the continue countdown
// (signed word), the drop-miss count (signed halfword) and the byte that asks
// for the credits line to be printed.
constexpr u32 kPlayerFlags = 0x060C5524;
constexpr u32 kPausePlayer = 0x060C5530;
constexpr u32 kShotCountdowns = 0x060C5568;
constexpr u32 kWeaponCountdowns = 0x060C556A;
constexpr u32 kContinueCount = 0x060C5B10;
constexpr u32 kDropMissCount = 0x060C5B1E;
constexpr u32 kCreditsStale = 0x060C96E0;

// The x, y, z longs of the direction vector built last.
constexpr u32 kDirectionVector = 0x060D6E70;

// The game image's colour-offset triple of normal play (red, green, blue words),
// and the eight wreck handlers the remains pick from.
constexpr u32 kNormalColour = 0x060757F8;
constexpr u32 kWreckHandlers = 0x06079E14;

// vdp1_work: the priority levels, the command slots, and the chain table,
// command area and command count of area A and the chain table and command
// area of area B (0 without a second area).
namespace vdp1 {
constexpr u32 kLevelCount = 0x060D8514;
constexpr u32 kSlotCount = 0x060D8518;
constexpr u32 kChainTable = 0x060D852C;
constexpr u32 kCommandArea = 0x060D8530;
constexpr u32 kCommandCount = 0x060D8534; // also the number of the command being appended
constexpr u32 kChainTableB = 0x060D8538;
constexpr u32 kCommandAreaB = 0x060D853C;
} // namespace vdp1

// vdp2_register_image's BGON word (bits 0-5 display NBG0-NBG3, RBG0, RBG1;
// bits 8-12 the transparency bits) and its CLOFEN image, the first of the
// colour-offset group.
constexpr u32 kBgonImage = kVdp2RegisterImage + 0x20;
constexpr u32 kColourOffsetEnable = 0x060D94CA;

// VDP1 VRAM.
constexpr u32 kVdp1Memory = 0x25C00000;

// Images of the VDP2 colour-RAM offset registers (u16 each).
constexpr u32 kCraofa = 0x060D94A0; // the normal screens
constexpr u32 kCraofb = 0x060D94A2; // RBG0 and the sprite

// The screen settings record the screens reset the VDP2 with.
constexpr u32 kResetScreenConfig = 0x0606D954;

// The pattern table of the small effect sprites.
constexpr u32 kEffectPatterns = 0x0607A02C;

// Words per player: the option bits that the ship choice's A and B buttons
// set (hit box, speed bonus), tested in 0x060C5528.
constexpr u32 kHitBoxBits = 0x0606B0D4;
constexpr u32 kSpeedBonusBits = 0x0606B0D8;

// Points at the stage's table of map and palette sets.
constexpr u32 kSetTablePointer = 0x060B59B4;

// The launched shots' pattern table, which the carried part draws with too.
constexpr u32 kShotPatterns = 0x06075D4C;

// The launched shots' animation script, which the carried part runs too.
constexpr u32 kShotScript = 0x0606FF08;

} // namespace p_mnk
