// Work RAM, board words and image tables of the cabinet program's page kit.
#pragma once
#include "runtime/core/types.h"

namespace p_cabinet {

// The firmware's work area: service entries and board words.
namespace service {
constexpr u32 kSetInterrupt = 0x06000300;      // r4 vector, r5 handler
constexpr u32 kSetInterruptMask = 0x06000340;  // r4 mask
constexpr u32 kChangeInterruptMask = 0x06000344; // r4 and-mask, r5 or-mask
constexpr u32 kPerField = 0x06000610;
constexpr u32 kFieldQuery = 0x06000668;
constexpr u32 kByteWideMemory = 0x06000644;
constexpr u32 kStartNotice = 0x06000680;
constexpr u32 kFieldRoutineRom = 0x000010F8; // firmware ROM long
constexpr u32 kClockChangeVector = 0x06000320; // r4 bit 0: 352-dot mode
constexpr u32 kBackupInitRom = 0x000010FC;     // firmware ROM long
constexpr u32 kSlotHeaderRom = 0x000010F4;     // firmware ROM long: r4 slot, r5 offset, r6 count, r7 to
constexpr u32 kPatternProgressRom = 0x000010F0; // firmware ROM long: a progress routine outside work RAM
constexpr u32 kBlockCopy = 0x06000238;         // r0 = copy records
constexpr u32 kCounterNotice = 0x06000648;
constexpr u32 kExitToFirmware = 0x0600060C; // r4 = 1 from the first item
constexpr u32 kStopNotice = 0x06000684;     // r4 = 0
constexpr u32 kHaltRom = 0x000010EC;        // firmware ROM long
constexpr u32 kPromptCheckRom = 0x000010E4; // firmware ROM long: r0 = 0 to show the prompt
constexpr u32 kEntryChosen = 0x06000608;    // after the sub-list action
constexpr u32 kSelectEntry = 0x06000690;    // r4 = 0, r5 = port byte with the entry in bits 0-1
} // namespace service
// The firmware's memory tests of the board (r4 = test block; r0 = 1 on a fault).
namespace diag {
constexpr u32 kByteTest = 0x0002F440;
constexpr u32 kHalfTest = 0x0002F55A;
constexpr u32 kLongTest = 0x0002F65E;
} // namespace diag
// The copy of the program in low work RAM lies as far below it as the low
// work RAM below the high one.
constexpr u32 kHighWorkRam = 0x06000000;
constexpr u32 kLowWorkRam = 0x00200000;
constexpr u32 kLowCopyDistance = kHighWorkRam - kLowWorkRam;
constexpr u32 kLowCopyRestore = 0x0021CD1C;
constexpr u32 kBootWord = 0x06000800;
constexpr u32 kBoardClockSelect = 0x06000324;
constexpr u32 kFirmwareStatusWord = 0x06000824;
constexpr u32 kBoardConfigWord = 0x06000798;
constexpr u32 kBoardConfigLow = 0x0600079A;
constexpr u32 kBoardCreditSettings = 0x06000795;
constexpr u32 kBoardAreaWord = 0x06000248;
constexpr u32 kBoardCreditBlock = 0x06000740;
constexpr u32 kCartridgeHeaderKinds = 0x0600064C;
constexpr u32 kCartridgeSlotNames = 0x060006C0;

// The firmware's menu switches: held now, and at +4 the newly pressed ones.
constexpr u32 kInputBlock = 0x06000700;
constexpr u32 kMenuSwitches = 0x06000728;
constexpr u32 kPressedOffset = 4;
constexpr u32 kSelectBits = 0x0204;
constexpr u32 kMoveBits = 0x0408;
// The firmware's six credit bytes (the last is kBoardCreditSettings) and the
// credit limits that its settings word selects.
constexpr u32 kCreditBytes = 0x06000790;
constexpr u32 kCreditLimits = 0x06002810;
constexpr u32 kBackupWindow = 0x20180000;
constexpr u32 kInputWord08 = 0x06000708;
constexpr u32 kSlotStates = 0x06000658;
constexpr u32 kPort2Shadow = 0x0600065B;
constexpr u32 kPortA = 0x20400001;
constexpr u32 kPdr2 = 0x20100077;
constexpr u32 kScspControl = 0x25B00400;

// Cartridge examination.
constexpr u32 kCartridgeSlotStatus = 0x0603340C;
constexpr u32 kCartridgeHeaderBlock = 0x06004000;
constexpr u32 kCartridgeLow = 0x22000000;
constexpr u32 kCartridgeHigh = 0x22200000;
constexpr u32 kSignatureRom = 0x00000500;
constexpr u32 kBoardKindAny = 0x06027430;
constexpr u32 kBoardKindFlagSet = 0x06027427;
constexpr u32 kBoardKindFlagClear = 0x0602741E;
constexpr u32 kAreaNameIndex = 0x0602727F;

// Text map and cursor.
constexpr u32 kTextMap = 0x060FA000;
constexpr u32 kLayoutByte = 0x06002CC8;
constexpr u32 kDoubleInterlace = 0x06002CC9;
constexpr u32 kCursorColumn = 0x06002CCC;
constexpr u32 kCursorRow = 0x06002CD0;
constexpr u32 kLayoutTable = 0x06033200;

// VDP2 register image.
constexpr u32 kVdp2Image = 0x06033480;
constexpr u32 kVdp2Base = 0x060335A0;
constexpr u32 kTextCommit = 0x060335A4;
constexpr u32 kVdp2Commit = 0x060335A8;

// Vertical-blank state and pacing.
constexpr u32 kInVblank = 0x060335BC;
constexpr u32 kInDone = 0x060335C0;
constexpr u32 kOutDone = 0x060335C4;
constexpr u32 kFrameCounter = 0x06038074;
constexpr u32 kVdp1FrameChange = 0x060397F0;
constexpr u32 kVdp1Interlace = 0x060397F4;
constexpr u32 kVdp1FrameWord = 0x060397EC; // cleared by the VDP1 set-up only
constexpr u32 kPageSpare = 0x0603807C;     // cleared by the page-state reset only
constexpr u32 kVblankWaiting = 0x060335C8;
constexpr u32 kVblankPollsOutside = 0x060335CC;
constexpr u32 kVblankPollsInside = 0x060335D0;

// Memory pool and tasks.
constexpr u32 kFreeBlocks = 0x060335D4;
constexpr u32 kPoolSpare = 0x060335D8;
constexpr u32 kPoolStart = 0x06041AA0;
constexpr u32 kPoolSize = 0x0009E560; // up to the overlay window
constexpr u32 kRunFlag = 0x06038080;

// Depth-sorted VDP1 command list and the sprite tables.
constexpr u32 kDepthBuckets = 0x060345F0;
constexpr u32 kNodeCursor = 0x060345EC;
constexpr u32 kNodeStore = 0x060355F0;
constexpr u32 kCommandCursor = 0x060375F0;
constexpr u32 kCommandRecords = 0x06039AA0;
constexpr u32 kTextureIndex = 0x060375F4;
constexpr u32 kTextureRecords = 0x060376F4;
constexpr u32 kColourTable = 0x06037EF4;
constexpr u32 kSpriteSlots = 0x06037F74;
constexpr u32 kSquareColours = 0x06027510;

// Matrix stack and the 3D work.
constexpr u32 kMatrixPointer = 0x060397FC;
constexpr u32 kCamera = 0x060397F8;       // the camera task
constexpr u32 kScreenLists = 0x060333E8;  // the RBG0 list: key, value, end
constexpr u32 kSpriteStaging = 0x060397D0; // 28 bytes between the distorted sprite's stages
constexpr u32 kModelTable = 0x060F0160;
constexpr u32 kVertexCache = 0x060387D0;
constexpr u32 kFaceWork = 0x060387A4;
constexpr u32 kTransformIn = 0x060399B0;
constexpr u32 kTransformOut = 0x06039A30;

// Rotation screen and the angle table.
constexpr u32 kRotationTable = 0x0603869C;
constexpr u32 kRotationParams = 0x060386A4;
constexpr u32 kRotationParamsB = 0x06038724;
constexpr u32 kSines = 0x060F0188;
constexpr u32 kCosines = 0x060F0988;
constexpr u32 kDataBlock = 0x060F0000;

// The A-Bus test devices' counts and logs.
constexpr u32 kExt15Interrupts = 0x06033470;
constexpr u32 kBusDelayPointer = 0x06033474;
constexpr u32 kExt14Interrupts = 0x06033478;
constexpr u32 kExt14Count = 0x06038090;
constexpr u32 kExt14Log = 0x06038094;
constexpr u32 kExt15Count = 0x06038494;
constexpr u32 kExt15Log = 0x06038498;

// Swinging line, credit display, random numbers.
constexpr u32 kScrollText = 0x06038084;
constexpr u32 kScrollStep = 0x06038088;
constexpr u32 kRandomSeed = 0x0603808C;
constexpr u32 kCreditBlockPointer = 0x06033410;
constexpr u32 kCreditPositions = 0x060276B4;
constexpr u32 kCreditOffsets = 0x0602769C;
constexpr u32 kCreditRows = 0x060276F4;
constexpr u32 kCreditDigits = 0x0602756C;

// The long checks' parameter block: offsets.
namespace test_block {
constexpr u32 kStart = 0;
constexpr u32 kLength = 4;
constexpr u32 kCount = 8;
constexpr u32 kRoutine = 12;
constexpr u32 kCells = 16;
constexpr u32 kLast = 36;
} // namespace test_block

// The test-pattern page: the monitor's interlace byte, the bitmap and the
// image's geometry tables.
constexpr u32 kPatternBitmap = 0x25E00000;
constexpr u32 kBarHeights = 0x06027708;
constexpr u32 kBarOrigins = 0x0602770C;
constexpr u32 kBarSteps = 0x0602771C;
constexpr u32 kTextStrips = 0x06027739;

// The memory check: twelve entries of column, row, label number, status.
constexpr u32 kCheckTable = 0x06033434;
constexpr u32 kCheckTableImage = 0x06027B30;
constexpr u32 kBackupSaveArea = 0x06080000;
namespace check {
constexpr u32 kNotChecked = 0, kChecking = 1, kGood = 2, kBad = 3, kQuiet = 4;
inline u32 status(u32 entry) { return kCheckTable + 4 * entry + 3; }
} // namespace check
// The ROM check page's image tables.
constexpr u32 kRomItemMap = 0x06027B60;
constexpr u32 kRomSizeTexts = 0x06027B6E;
constexpr u32 kRomItemLayout = 0x06027B86;

// The credit settings page's work area.
namespace credit {
constexpr u32 kState = 0x06033414;
constexpr u32 kListLine = 0x06033418;
constexpr u32 kEditLine = 0x0603341C;
constexpr u32 kMode = 0x06033420;
constexpr u32 kPreset = 0x06033424;
constexpr u32 kRunning = 0x06033428;
constexpr u32 kBonusEvery = 0x0603342C;
constexpr u32 kUnitsPerCredit = 0x0603342D;
constexpr u32 kSteps = 0x0603342E; // two bytes, one per step value
constexpr u32 kEntryValues = 0x06033430;
constexpr u32 kPresets = 0x06027845;
constexpr u32 kPresetOrder = 0x06027943;
constexpr u32 kListPositions = 0x060278E7;
constexpr u32 kRatePositions = 0x0602790F;
constexpr u32 kEditorLines = 0x0602791F;
constexpr u32 kEditorSteps = 0x06027933;
constexpr u32 kTablePositions = 0x0602793B;
} // namespace credit

// The firmware's words the cabinet entry sets, and the ROM data it copies and
// loads: the character sets and palettes of the pages and their records.
constexpr u32 kEntryWord = 0x06000804;
constexpr u32 kEntryGameBytes = 0x060006B4;  // a header byte per entry
constexpr u32 kEntryHeaderWords = 0x060006B8; // a header half-word per entry
constexpr u32 kEntryPortByte = 0x0600065A;

// The menus: the cursor both drivers share, the settings menu's sub-list and
// column, the firmware's settings block with the copy taken at a fresh entry,
// and the firmware's hand-over cells.
constexpr u32 kMenuCursor = 0x060335AC;
constexpr u32 kSubChoice = 0x060333C0;
constexpr u32 kSubChoices = 0x060333C4; // four entries of 8 bytes
constexpr u32 kMenuColumn = 0x060333E4;
constexpr u32 kSettingsBlock = 0x06000788; // 15 longs
constexpr u32 kSettingsNumber = 0x0600078C;
constexpr u32 kSettingsCopy = 0x06002CD4;
constexpr u32 kMenuClearedWord = 0x06000754;
constexpr u32 kStartModeByte = 0x06000650;
constexpr u32 kReentryFlag = 0x0600082C;
constexpr u32 kMarkerSelected = 0x06026CDA;
constexpr u32 kMarkerOther = 0x06026CDE;
constexpr u32 kCharacterSetRecords = 0x000559C4; // 16 bytes a set
constexpr u32 kPaletteRecords = 0x00055D04;      // 8 bytes a palette

// Devices.
constexpr u32 kTvStat = 0x25F80004;
constexpr u32 kVdp1Tvmr = 0x25D00000;
constexpr u32 kFbcr = 0x25D00002;
constexpr u32 kPtmr = 0x25D00004;
constexpr u32 kVdp1Ewdr = 0x25D00006;
constexpr u32 kVdp1Ewlr = 0x25D00008;
constexpr u32 kVdp1Ewrr = 0x25D0000A;
constexpr u32 kVdp1CommandTable = 0x25C00000;
constexpr u32 kColourRamStart = 0x25F00000;
constexpr u32 kTextPlane = 0x25E62000;
constexpr u32 kAiAck = 0x25FE00A8;

// VDP2 RAM of the background screen's map.
constexpr u32 kBackgroundMap = 0x25E40000;

// VDP2 RAM of the map planes.
constexpr u32 kMapPlanes = 0x25E64000;

// VDP2 RAM of the pattern plane.
constexpr u32 kPatternPlane = 0x25E60000;

// The text printed in a blinking prompt's off phase.
constexpr u32 kBlankText = 0x06033274;

} // namespace p_cabinet
