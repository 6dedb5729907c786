// Game memory of the arcade main program that several routines share: the
// mode bytes, the firmware's service vectors in low work RAM and the game's
// area of backup memory. Addresses are SH-2 addresses; big-endian.
#pragma once
#include "runtime/core/types.h"

namespace p_stv {

// mode_byte and sub_mode_byte: the top-level mode (1-14) and its sub-state.
constexpr u32 kModeByte = 0x0608DA80;
constexpr u32 kSubModeByte = 0x0608DA81;
constexpr u32 kDemoPlayMode = 12;

// runtime_error_word: the C run time's error mark (a division by zero, a
// number the conversions cannot give).
constexpr u32 kRuntimeErrorWord = 0x060D0924;

// interrupt_handler_table: one routine per vector (0 none), called by the
// vector's relay stub.
constexpr u32 kInterruptHandlerTable = 0x060D20BC;

// Longs the board firmware fills with the addresses of its service routines;
// the program reads one just before each call.
namespace service {
constexpr u32 kInterruptInstall = 0x06000300; // r4 vector, r5 handler
constexpr u32 kClockChange = 0x06000320;      // r4 bit 0: 352-dot clock
constexpr u32 kInterruptMask = 0x06000344;    // mask := (mask | r5) & r4
constexpr u32 kGameSettings = 0x06000634;     // r4 = record to fill
constexpr u32 kAreaBase = 0x0600063C;         // r0 = backup_area base
constexpr u32 kTimeCount = 0x06000640;        // r0 = firmware time count
constexpr u32 kLaneAccess = 0x06000644;       // r4 op, r5 address, r6 value
constexpr u32 kPlayReport = 0x06000688;       // r4 = code
} // namespace service

// lane_access_service operations on the odd byte lane of backup memory.
namespace lane {
constexpr u32 kRead16 = 0;
constexpr u32 kRead32 = 1;
constexpr u32 kWrite16 = 2;
constexpr u32 kWrite32 = 3;
} // namespace lane

// backup_area_base: the area's base as area_base_service last gave it.
constexpr u32 kBackupAreaBase = 0x0608DC0C;
// bookkeeping_fault_flag: 0xFF while the bookkeeping part is known bad.
constexpr u32 kBookkeepingFaultFlag = 0x0608DCD6;

// backup_area: address offsets from its base (one stored byte per odd address).
namespace area {
constexpr u32 kSettings = 0x000; // settings_block byte s at +1 + 2s
constexpr u32 kRanking = 0x00C;  // ten record images
constexpr u32 kPlayTimeCounters = 0x110;
constexpr u32 kShipCounters = 0x150;
constexpr u32 kHourCounters = 0x15C;
constexpr u32 kStageMarkCounters = 0x1BC;
constexpr u32 kStageStartCounters = 0x1EC;
constexpr u32 kPlayLog = 0x21C;
constexpr u32 kPlayLogNext = 0xE4D; // the next-slot byte
constexpr u32 kSettingsChecksum = 0xEE0;
constexpr u32 kBookkeepingChecksum = 0xEE8;
constexpr u32 kByteEntries = 0xEF1; // entry i at +0xEF1 + 2i
constexpr u32 kSettingsBytes = 0x88;
constexpr u32 kBookkeepingBytes = 0x69F;
constexpr u32 kBlankTestBytes = 0x778;
constexpr u32 kAllBytes = 0x780;
constexpr u32 kRecordImageSize = 0x1A;
constexpr u32 kPlayLogRecords = 120;
} // namespace area

// ranking_table: ten 16-byte records, place 1 first; settings_block: six
// signed per-stage rank offsets; top_score: the first place's score.
constexpr u32 kRankingTable = 0x0608DC30;
constexpr u32 kRankingEntries = 10;
constexpr u32 kRecordSize = 16;
constexpr u32 kSettingsBlock = 0x0608DCD0;
constexpr u32 kSettingsBlockBytes = 6;
constexpr u32 kTopScore = 0x060BDA38;
// default_ranking: 160 bytes of the cartridge's program image.
constexpr u32 kDefaultRanking = 0x0605F9C8;

// Addresses more than one subsystem names.
// VDP1 memory on the SCU bus.
constexpr u32 kVdp1Memory = 0x25C00000;
// VDP2 memory: the text page.
constexpr u32 kTextCells = 0x25E5E000;

// Firmware service vectors in low work RAM.
constexpr u32 kStartVector = 0x06000664; // r4 = player; r0 not 0 admits
constexpr u32 kInPlayService = 0x0600066C; // r4 = in_play_flags

// Tables of the program image.
constexpr u32 kDirectionXTable = 0x0604C550; // 256 signed words
constexpr u32 kDirectionYTable = 0x0604C5D0;
constexpr u32 kScreenRegisterDefaults = 0x06061708; // 16 longs
constexpr u32 kShotSlotRanges = 0x06062062; // first of the 24 marker slots
constexpr u32 kPlayerItems = 0x060627A0; // words, graphics set 2
constexpr u32 kClosingScreenConfig = 0x0606460C;
constexpr u32 kVdp1LibraryConfig = 0x0606EEB8;
constexpr u32 kSceneBackColour = 0x060611CC; // one back-screen colour word

// The pads' bytes and the option bytes; pad_state's system-port new presses.
constexpr u32 kPadHeld = 0x0606ED34;
constexpr u32 kSystemPressed = 0x0606ED43;
constexpr u32 kPadPrevious = 0x0606ED37;
constexpr u32 kRepeat1 = 0x0606ED38;
constexpr u32 kPlayer2Pressed = 0x0606ED3A;
constexpr u32 kRepeat2 = 0x0606ED3F;
constexpr u32 kStageSelectBytes = 0x0606EDE8; // +0 stage counter, +1 level setting

// The animation script of the parts that ride on an enemy until it ends.
constexpr u32 kContactRideScript = 0x0606311C;

// The spawn records of wrecks and fragments, by the dying object's byte +18.
constexpr u32 kFragmentTemplates = 0x06072AB8;
// Eight end handlers, picked by a random number & 7.
constexpr u32 kRandomEndHandlers = 0x06075580;
// The particle field's size (signed word).
constexpr u32 kFieldSpriteCount = 0x060CF37C;
// scroll_velocity: six signed longs taken from the scroll values every frame
// (whole units a frame), the drift of the scenes that follow the scroll.
constexpr u32 kSceneDrift = 0x060D08E0;
// The VDP2 register image from register 0x28 to 0x6F, copied out each frame.
constexpr u32 kScreenRegisterImage = 0x060D0A54;

// Tables of the program image.
constexpr u32 kPlayerPatternData = 0x0606F5E0; // longs
constexpr u32 kSpritePatternTable = 0x06070768; // also every player shot's
constexpr u32 kOffsetsZero = 0x06070F70;
constexpr u32 kOffsetsBlack = 0x06070F76;
constexpr u32 kExplosionPatternTable = 0x0607114C;

// Play area, camera, stage and the graphics-set tables.
constexpr u32 kPlayXMin = 0x0608DA98; // x min, y min, x max, y max
constexpr u32 kPlayYMin = 0x0608DA9C; // long, play_bounds
constexpr u32 kScrollStepXYZ = 0x0608DB40;
constexpr u32 kDepthFactorX = 0x0608DB4C;
constexpr u32 kDepthFactorY = 0x0608DB50;
constexpr u32 kShadowDivisor = 0x0608DB54;
constexpr u32 kCameraMode = 0x0608DB70; // signed long, 0-4
constexpr u32 kLoopCounter = 0x0608DB94;
constexpr u32 kStartStageSwitch = 0x0608DBF8;
constexpr u32 kPaletteTablePointer = 0x0608DEF8; // 8-byte palette items
constexpr u32 kSpriteSetTablePointer = 0x0608DEFC; // entry lists by set number
constexpr u32 kGraphicsSetPointer = 0x0608DF00; // palette lists by set number

// The background driver's two script starts and the stage distance.
constexpr u32 kWaitScriptStart = 0x060CA204;
constexpr u32 kFrameScriptStart = 0x060CA208;
constexpr u32 kStageDistance = 0x060CA20C;

// Work buffers: stream decoding and the shot lists.
constexpr u32 kDecodeBuffer = 0x06094998;
constexpr u32 kShotLists = 0x060B799C;
constexpr u32 kShotListsSecond = 0x060BA99C;

// Players' and play's state.
constexpr u32 kPlayOptionFlags = 0x060BD9A4;
constexpr u32 kLinkedEntryPointer = 0x060BD9B4;
constexpr u32 kSecondFrameEntry = 0x060BD9B8;
constexpr u32 kPresence = 0x060BD9C0; // bytes, player 1 then 2
constexpr u32 kPlayerPositions = 0x060BD9CC; // x, y, z longs, 12 bytes a player
constexpr u32 kVolleyCountdown = 0x060BD9E8;
constexpr u32 kShipBytes = 0x060BD9F6; // signed bytes, 1-3
constexpr u32 kBonusCounters = 0x060BD9F8; // two bytes
constexpr u32 kCurrentPlayer = 0x060BDA20; // long
constexpr u32 kCurrentShip = 0x060BDA24; // long, 1-3
constexpr u32 kStartEventByte = 0x060BDF98;
constexpr u32 kContainerDropCounter = 0x060BDF9A; // word
constexpr u32 kTestSetting = 0x060BDFA4; // long

// Weapons, locks and input.
constexpr u32 kLockLaunchCount = 0x060C1054; // byte
constexpr u32 kWeaponMode = 0x060C105A; // words by player
constexpr u32 kLockCharge = 0x060C1062; // words
constexpr u32 kLockChargeCap = 0x060C106A;
constexpr u32 kWebLockEntries = 0x060C10AC;
constexpr u32 kAimAngle = 0x060C172C; // s16 per player
constexpr u32 kInputSourceMode = 0x060C1AF4; // player 1's byte
constexpr u32 kInputCurrent = 0x060C1AF6; // 16 bits per player
constexpr u32 kInputPressed = 0x060C1AFA; // 16 bits per player
constexpr u32 kKeptGraphicsItem = 0x060C1B8A; // word

// Hit lists and lock trails.
constexpr u32 kHitListFilled = 0x060CC248;
constexpr u32 kEnemiesAppeared = 0x060CC264;
constexpr u32 kEnemiesDestroyed = 0x060CC268;
constexpr u32 kTrailEntries = 0x060CC26C;
constexpr u32 kEnemyRingInUse = 0x060CF26C; // bytes
constexpr u32 kTrailWriteIndex = 0x060CF28C; // signed words
constexpr u32 kLockFilled = 0x060CF2CC; // signed words

// The trail enemies' energy words and damage bytes by game progress >> 5.
constexpr u32 kTrailEnemyEnergies = 0x06066CE4, kTrailEnemyDamages = 0x06066CF4;

// phase_wrap_flag: 0xFF when the last phase-word advance wrapped.
constexpr u32 kPhaseWrapFlag = 0x060CF310;

// random_seed: the state of the game's one random generator.
constexpr u32 kRandomSeed = 0x06078834;
// The VDP1 library's character table (10-byte character entries).
constexpr u32 kCharacterTablePointer = 0x060D096C;

// The VDP2 library's image of the VDP2 registers: the image of register N at
// kVdp2RegisterImage + N up to 0xDE, then the upper block of registers
// 0xE0-0x11E from SPCTL on, in six groups with one bit each in
// kRegisterChanges (bit 7 the group of SPCTL, bit 2 that of CLOFEN).
// hit_shape_table: 8 bytes per hit-shape index word.
constexpr u32 kHitShapeTable = 0x06064E20;
constexpr u32 kVdp2RegisterImage = 0x060D0A2C;
// vdp2_register_dirty: 1 sends the lower image at the next commit, 2 the two
// block copies first; any other value sends nothing and stays.
constexpr u32 kVdp2Dirty = 0x06078874;
constexpr u32 kNbg0IncrementX = 0x060D0AA4; // 16.16 longs, registers 0x78-0x7F
constexpr u32 kNbg0IncrementY = 0x060D0AA8;
constexpr u32 kNbg1IncrementX = 0x060D0AB4; // registers 0x88-0x8F
constexpr u32 kNbg1IncrementY = 0x060D0AB8;
constexpr u32 kZoomControlImage = 0x060D0AC4; // ZMCTL
constexpr u32 kBackScreenImage = 0x060D0AD8; // the BKTAU/BKTAL long
constexpr u32 kSpctlImage = 0x060D18FC;
constexpr u32 kColourCalculationImage = 0x060D1908; // CCCTL
constexpr u32 kColourOffsetEnable = 0x060D192A;     // CLOFEN
constexpr u32 kRegisterChanges = 0x060D193C;
// The depth of rotation screens RBG0 and RBG1 (signed 16.16 longs, RBG1 4
// above), 0 for none: while it is non-zero the rotation builder rebuilds the
// screen's coefficient table.
constexpr u32 kZPosition = 0x060D18F0;
// The coefficient-table form words of RBG0 and RBG1: non-zero, with no table
// offset, has the rotation builder build the table along the columns.
constexpr u32 kBuilderSelect = 0x060D18CC;

// player_block: the current player's held and newly pressed buttons (words),
// and the lives and bombs of both players (signed bytes by player).
constexpr u32 kHeldButtons = 0x060BDA18;
constexpr u32 kPressedButtons = 0x060BDA1A;
constexpr u32 kLives = 0x060BDA28;
constexpr u32 kBombs = 0x060BDA2A;

// web_lock_table: the lock-on weapon's words by player (at + 2 x player).
constexpr u32 kWeaponKind = 0x060C1056;
constexpr u32 kLockChargeThreshold = 0x060C1066;
constexpr u32 kLockInterval = 0x060C106E;
constexpr u32 kLockCountdown = 0x060C1072;
constexpr u32 kLockCapacity = 0x060C1076;

// vdp1_work words that the system library's frame change and draw chains read
// besides the VDP1 library, and the library's reset mark.
namespace vdp1 {
constexpr u32 kTvModeWord = 0x060D0958;
constexpr u32 kFbcrBase = 0x060D095A;      // 16 or 0
constexpr u32 kInterlaceWord = 0x060D095C; // 8 or 0
constexpr u32 kLevelCount = 0x060D0974;
constexpr u32 kCommandCount = 0x060D0978;
constexpr u32 kTableLink = 0x060D0988;
constexpr u32 kChainTable = 0x060D098C;
constexpr u32 kStreamBuffer = 0x060D0990;
constexpr u32 kStreamCount = 0x060D0994;
constexpr u32 kChainTableB = 0x060D0998;
constexpr u32 kStreamBufferB = 0x060D099C;
constexpr u32 kResetMark = 0x06078838;
} // namespace vdp1

// frame_change_state: the policy the vertical-blank code reads.
namespace frame_change {
constexpr u32 kMode = 0x060788BC;
constexpr u32 kEraseFlag = 0x060788C0;
constexpr u32 kInterval = 0x060788C4;
} // namespace frame_change

// The firmware clock reading's record, as the board's clock service left it.
constexpr u32 kClockReadingPointer = 0x0608DB3C; // minute and hour as BCD at +1, +2
// The countdown of a player's continue (signed word, both players').
constexpr u32 kCountdownWord = 0x060BDF8C;
// counter_display_flag: non-zero has the vertical blank reprint the credits.
constexpr u32 kCounterRedraw = 0x060C1B88;
// The hit lists' counts, one long per list.
constexpr u32 kHitListCounts = 0x060CC250;
// Game-image data: the second explosion script.
constexpr u32 kExplosionScript2 = 0x060654F2;
// Thirteen flash patterns in the loaded stage overlay.
constexpr u32 kOverlayFlashPatterns = 0x060F1070;
// The players' next extend thresholds (longs).
constexpr u32 kExtend = 0x060BDA44;
// pad_state: player 1's new presses and player 2's held buttons (player 2's
// four bytes start at its held byte).
constexpr u32 kPlayer1Pressed = 0x0606ED35;
constexpr u32 kPlayer2Held = 0x0606ED39;
// language_word: 0 Japanese, anything else English (always tested whole).
constexpr u32 kLanguageWord = 0x0608DBC0;
// mode_timer: the frames a mode or screen counts (signed long).
constexpr u32 kModeTimer = 0x0608DA84;
// The scroll and zoom values of the VDP2 register image (register 0x70 on).
constexpr u32 kScrollBlock = 0x060D0A9C;
// graphics_index: the VDP2 graphics item table's pointer.
constexpr u32 kVdp2ItemTablePointer = 0x0608DF08;
// camera_position: x, y, z signed 16.16 longs.
constexpr u32 kCameraX = 0x0608DB58;
// The frame counters: the stage's, and play's in player_block.
constexpr u32 kStageFrameCounter = 0x0608DB90;
constexpr u32 kPlayFrameCounter = 0x060BD9A8;
// The screen's pause byte (0xFF while play stands still).
constexpr u32 kFreezeByte = 0x060BD9AC;
// player_block's flags word (bit 7 demo play, bit 11 straight to play).
constexpr u32 kGameFlags = 0x060BD9A0;
// game_progress: the rank value the enemies read.
constexpr u32 kGameProgress = 0x0608DBA4;
// The stage counter (stage_index, 0-5) and the current stage's number
// (stage_number, 1-7), the one shown and loaded.
constexpr u32 kStageCounter = 0x0608DB98;
constexpr u32 kCurrentStage = 0x0608DB9C;
// linked_entry_table: five entries of 0x140 bytes.
constexpr u32 kLinkedEntryTable = 0x060C1BB4;
// The shadow byte: 0xFF when the current linked entry casts shadows.
constexpr u32 kShadowFlag = 0x060BD9BC;

// The back screen's one colour word in VDP2 RAM.
constexpr u32 kBackColourWord = 0x25E6FFFE;

// The hundredths shown, by frame of the second.
constexpr u32 kFractionDigits = 0x06068A28;

// VDP2 RAM of the text plane's cells.
constexpr u32 kTextCellsAt = 0x25E72000;

// VDP2 RAM.
constexpr u32 kVdp2Vram = 0x25E00000;

} // namespace p_stv
