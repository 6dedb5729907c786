// Game memory of the sound driver interface: the mailbox in sound RAM that the
// driver on the sound CPU shares, the work-RAM command queue, the effect-slot
// records, the banks, the tracked sounds and the disc-audio records, and the
// library routines reached by address. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_mnk::sound {

// sound_mailbox: the flag byte (bit 7 busy; the driver clears it once it has
// taken a load) and eight 16-byte command slots.
constexpr u32 kMailboxFlag = 0x25A004E0;
constexpr u32 kMailboxBusy = 0x80;
constexpr u32 kMailboxCommands = 0x25A00700;
constexpr u32 kCommandSize = 16;
constexpr u32 kMailboxSlots = 8;
// The driver's two status bytes per effect slot, after the command slots.
constexpr u32 kDriverSlotStatus = 0x25A00780;
// The driver's byte beside the flag, set before the sound CPU starts.
constexpr u32 kDriverStartByte = 0x25A004E1;
// The driver's output-mode byte: bit 7 mono.
constexpr u32 kOutputModeByte = 0x25A00483;
constexpr u32 kMonoBit = 0x80;

// sound_command_queue: two buffers of eight commands, the buffer being
// filled, the counts, the slot pointer every sender writes through, and the
// count of dropped sends.
constexpr u32 kQueueBuffers = 0x060D82D0;
constexpr u32 kQueueBufferSize = 128;
constexpr u32 kFillIndex = 0x0607A86C;   // long
constexpr u32 kQueueCounts = 0x0607A870; // long per buffer
constexpr u32 kDropped = 0x0607A87C;     // halfword
constexpr u32 kBufferCommands = 8;

// sound_ready: 1 once the sound CPU runs the loaded driver.
constexpr u32 kSoundReady = 0x0607A868;
// The parameter of the set-up's second command 0x82 (game image).
constexpr u32 kStartupCommand82 = 0x0607A864;

// sound_request_table: the address of the 12-byte request entries.
constexpr u32 kRequestTable = 0x060D82C8;
constexpr u32 kRequestEntrySize = 12;
namespace request {
constexpr u32 kSlotMask = 0;
constexpr u32 kStartByte3 = 1;
constexpr u32 kStartByte4 = 2;
constexpr u32 kPriority = 3;
constexpr u32 kLevel = 4;
constexpr u32 kLevelParam = 5;
constexpr u32 kFlags = 8;
constexpr u32 kMinAge = 9;
constexpr u32 kTag = 10;
constexpr u32 kRetrigger = 0x01; // in kFlags
constexpr u32 kProtected = 0x04; // in kFlags
} // namespace request
constexpr u32 kKeepBit = 0x8000; // in a request code
constexpr u32 kNumberMask = 0x7FFF;
constexpr u32 kFirstMusic = 90; // request numbers from here are music
constexpr u32 kCentrePan = 64;
// The signed level offsets, indexed by the settings byte.
constexpr u32 kMusicLevelOffsets = 0x0607225C;
constexpr u32 kEffectLevelOffsets = 0x06072269;

// sound_effect_slots: eight 12-byte records and their phase bytes.
constexpr u32 kEffectSlotRecords = 0x060D8260;
constexpr u32 kEffectSlotSize = 12;
constexpr u32 kEffectSlotPhases = 0x060D82C0;
constexpr u32 kEffectSlots = 8;
namespace effect_slot {
constexpr u32 kRequest = 0;
constexpr u32 kTag = 1;
constexpr u32 kDriverState = 2;
constexpr u32 kDriverDetail = 3;
constexpr u32 kAge = 4;         // halfword
constexpr u32 kParamSource = 8; // long
} // namespace effect_slot
namespace phase {
constexpr u32 kFree = 0;
constexpr u32 kStarted = 1;
constexpr u32 kSeen = 2;
} // namespace phase

// Sound banks: the name address per bank, the area lists of every bank (each
// 8-byte records ended by one 0xFF byte), the driver's area records and the
// selected bank's file.
constexpr u32 kBankFiles = 0x0607A880;
constexpr u32 kAreaLists = 0x25A0A000;
constexpr u32 kAreaRecords = 0x25A00500;
constexpr u32 kAreaRecordSize = 8;
constexpr u32 kAreaListEnd = 0xFF;
constexpr u32 kAreaLengthMask = 0x000FFFFF;
constexpr u32 kAreaUsedBit = 0x80; // in byte 4 of an area record
constexpr u32 kBankArea = 0x25A0B000;

// The sound system start: the driver program and the area-list file names
// (game image), the part of sound RAM cleared first, the SMPC registers.
constexpr u32 kSoundRam = 0x25A00000;
constexpr u32 kClearedSoundRam = 0xB000;
constexpr u32 kDriverFileName = 0x06072276;
constexpr u32 kAreaListFileName = 0x06072281;
constexpr u32 kSoundMemoryMode = 0x25B00400; // high byte of the first common register
constexpr u32 kFourMegabitMemory = 0x02;
constexpr u32 kSmpcStatusFlag = 0x20100063;
constexpr u32 kSmpcCommand = 0x2010001F;
constexpr u32 kSmpcSoundOff = 0x07;
constexpr u32 kSmpcSoundOn = 0x06;

// tracked_sounds: the counter, then eight entries of code, number and slot.
constexpr u32 kTrackedCounter = 0x060D83D0;
constexpr u32 kTrackedEntries = 0x060D83D2;
constexpr u32 kTrackedEntrySize = 6;
constexpr u32 kTrackedSounds = 8;
namespace tracked {
constexpr u32 kCode = 0;
constexpr u32 kNumber = 2;
constexpr u32 kSlot = 4;
} // namespace tracked
// Tracked requests are refused while this flag bit of player_block is set
// and the long beside is non-zero.
constexpr u32 kTrackedRefusedBit = 0x0080;

// Disc audio: the play, seek and status records handed to the CD library.
constexpr u32 kCdPlayRecord = 0x060D8404;
constexpr u32 kCdSeekRecord = 0x060D8418;
constexpr u32 kCdStatusRecord = 0x060D8420;
namespace cd_position {
constexpr u32 kNone = 0;
constexpr u32 kTrack = 2;
constexpr u32 kUnchanged = 3;
} // namespace cd_position
constexpr u32 kFirstIndex = 1;
constexpr u32 kLastIndex = 99;
constexpr u32 kPlayModeMask = 0x8F;
constexpr u32 kContinueMode = 0xFF;
constexpr u32 kFullDiscLevel = 15;

// Driver command codes.
namespace command {
constexpr u32 kStart = 0x01;
constexpr u32 kStopSlot = 0x02;
constexpr u32 kPause = 0x03;
constexpr u32 kResume = 0x04;
constexpr u32 kLevel = 0x05;
constexpr u32 kStopAll = 0x06;
constexpr u32 kBankNumber = 0x08;
constexpr u32 kPan = 0x0E;
constexpr u32 kBankPrepare = 0x10;
constexpr u32 kDiscLevel = 0x80;
constexpr u32 kOutputMode = 0x81;
constexpr u32 k82 = 0x82;
constexpr u32 kBankReady = 0x87;
} // namespace command
// The stereo pair of command 0x81.
constexpr u32 kStereoLeft = 31;
constexpr u32 kStereoRight = 15;

// Library routines of other subsystems, by their SH-2 entries.
namespace callee {
constexpr u32 kCopyBytes = 0x06056D2C;
constexpr u32 kFillBytes = 0x06056D70;
constexpr u32 kCdPlay = 0x06063F4C;
constexpr u32 kCdSeek = 0x06063FEA;
constexpr u32 kCdStatus = 0x06063C54;
} // namespace callee

} // namespace p_mnk::sound

// The mode screens: the pad words they test, the pictures they load and the
// routines of other subsystems they reach by address.
namespace p_mnk::modes {

// Pad buttons as the pad words hold them (a set bit is a pressed button).
namespace button {
constexpr u32 kRight = 0x8000;
constexpr u32 kLeft = 0x4000;
constexpr u32 kDown = 0x2000;
constexpr u32 kUp = 0x1000;
constexpr u32 kStart = 0x0800;
constexpr u32 kAOrC = 0x0600;
constexpr u32 kR = 0x0080;
constexpr u32 kL = 0x0008;
} // namespace button

// VDP2 memory of the mode screens: the 64 x 64 map and the block that every
// background load rewrites.
constexpr u32 kScreenMapBytes = 0x2000;
constexpr u32 kBackgroundBlock = 0x25E5D800;
constexpr u32 kBackgroundBlockBytes = 0x800;
// NBG0, NBG1 and NBG3 in the BGON word.
constexpr u32 kPictureScreens = 11;
constexpr u32 kBlankCell = 0x0A00;
constexpr u32 kCaptionFlag = 0x80000000;

// mode_screen_work.
constexpr u32 kBackgroundVariant = 0x060D8430; // byte

// The control-settings screen's part of mode_screen_work, per player p.
constexpr u32 kEntryTable = 0x060D8444; // 15 words: list position or 0xFF
constexpr u32 kNotListed = 0xFF;
constexpr u32 kEntries = 15;
constexpr u32 kListCursors = 0x060D8484;    // signed long, + 4 x p
constexpr u32 kModeIndices = 0x060D8494;    // word, + 4 x p
constexpr u32 kSwitchCaptions = 0x060D8496; // word, + 4 x p
constexpr u32 kModeCaptions = 0x060D84A0;   // word, + 2 x p
// control_choice, custom_controls and the second lock byte.
constexpr u32 kControlRecordSize = 30;
// The words of a configuration record past the twelve action masks.
namespace control_word {
constexpr u32 kActions = 12;
constexpr u32 kFirstOption = 24;
constexpr u32 kMode = 26;
constexpr u32 kSwitch = 28;
} // namespace control_word
// The extended list's tests, in the program image: a selector word per entry,
// the distance from the jump table's base to its test.
constexpr u32 kEntryTests = 0x060527E4;
constexpr u32 kEntryTestBase = 0x060527D0;

// Message attribute words of a highlighted and of a plain line.
constexpr u32 kHighlighted = 0xAEC0;
constexpr u32 kPlain = 0x9EC0;
// The control-settings screen's row bytes (7 while editing) and columns.
constexpr u32 kRowBytes = 0x060D847E; // byte, + p
constexpr u32 kEditingRow = 7;
constexpr u32 kCaptionColumns = 0x06072514; // signed words: configuration + 2p, peripheral + 4 + 2p
constexpr u32 kListColumns = 0x0607251C;    // signed words: marks + 2p, labels + 4 + 2p
// Message pointer tables of the control-settings screen.
namespace control_text {
constexpr u32 kNoOptions = 0x0607AA38;
constexpr u32 kWithheld = 0x0607AA3C;
constexpr u32 kConfigurations = 0x0607AA48;
constexpr u32 kPeripherals = 0x0607AA60;
constexpr u32 kActions = 0x0607AA70;
constexpr u32 kSecondAction0 = 0x0607AA70 + 52;
constexpr u32 kSwitchFirstLabel = 0x0607AAA8;
constexpr u32 kSwitchSecondLabel = 0x0607AAAC;
constexpr u32 kModeFirstLabel = 0x0607AAB0;
constexpr u32 kModeSecondLabel = 0x0607AAB4;
constexpr u32 kModeFirstValues = 0x0607AAB8;
constexpr u32 kSwitchFirstValues = 0x0607AAC4;
constexpr u32 kModeSecondValues = 0x0607AAD0;
constexpr u32 kSwitchSecondValues = 0x0607AADC;
} // namespace control_text

// The option menu's cursor (items 0-5, 7 leave), its previous value and the
// level-test byte, re-armed to the level setting + 1.
constexpr u32 kMenuCursor = 0x060D843C;
constexpr u32 kMenuPrevious = 0x060D8440;
constexpr u32 kLevelTest = 0x060D8431;
constexpr u32 kMenuLeave = 7;
constexpr u32 kSoundTestItem = 4;
constexpr u32 kLevelItem = 5;
constexpr u32 kMoveSound = 7;

// The control-settings screen's state word, previous values per player, the
// mode value list and its length, the switch values, and the other screens'
// previous-cursor longs.
constexpr u32 kControlState = 0x060D84A8;    // word: 0 set-up, 1 running, 2 closing
constexpr u32 kPreviousRows = 0x060D8480;    // byte, + p
constexpr u32 kPreviousCursors = 0x060D848C; // long, + 4 x p
constexpr u32 kPreviousKinds = 0x060D849C;   // word, + 2 x p
constexpr u32 kModeValueCount = 0x060D84A4;
constexpr u32 kModeValues = 0x0607ACF4;   // words 0..n
constexpr u32 kSwitchValues = 0x0607ACFC; // two words
constexpr u32 kSecondPrevious = 0x060D846C;
constexpr u32 kFixedLine = 0x0607AA34;
constexpr u32 kOpenSound = 0x8033;
constexpr u32 kCloseSound = 0x8031;
constexpr u32 kRowSound = 10;

// The option menu's other fields and settings.
constexpr u32 kFrameCount = 0x060D8434;
constexpr u32 kOutputMirror = 0x060D8438; // byte: 0x20 mono
constexpr u32 kSoundTestCursor = 0x060D8439;
constexpr u32 kMenuBank = 0x060D843A;
constexpr u32 kMonoFlag = 0x20;
constexpr u32 kSoundTestTable = 0x0607232C; // 94 entries: code, bank
constexpr u32 kSoundTestEntries = 94;
constexpr u32 kMenuScreens = 31;

namespace callee {
constexpr u32 kScreensOff = 0x06044318;
constexpr u32 kScreensOn = 0x06044304;
constexpr u32 kScreenClose = 0x060564D0;
constexpr u32 kMapFill = 0x0605645C;
constexpr u32 kDmaPrepare = 0x060621CC;
constexpr u32 kDmaCopy = 0x0606220E;
constexpr u32 kDmaStatus = 0x0606232E;
constexpr u32 kFrameWait = 0x0606116E;
constexpr u32 kMessage = 0x06053D04;
constexpr u32 kButtonMarks = 0x060536D0;
constexpr u32 kFrameDraw = 0x06053C3C;
constexpr u32 kFrameService = 0x06053BDA;
constexpr u32 kPrompt = 0x06053DF2;
constexpr u32 kPanelFill = 0x0603AC5C;
constexpr u32 kPanel = 0x060539EC;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kRemainder = 0x060567B8;
constexpr u32 kMenuDrawing = 0x06053E54;
constexpr u32 kRecords = 0x06054516;
constexpr u32 kColourOffsetOn = 0x0604E0F4;
constexpr u32 kSoundTestLine = 0x0605418A;
} // namespace callee

} // namespace p_mnk::modes

// The mode screens' shared frame services and the screens built on them: the
// frame end, the message objects, the sprite pass, the cell-block copies and
// the maps and tables they draw from.
namespace p_mnk::modes {

constexpr u32 kMapRowBytes = 0x80;      // 64 cells a row
constexpr u32 kDriveStatus = 0x060D842C;

// Message objects: the handler, the slot range searched and the fields set.
constexpr u32 kMessageHandler = 0x0603B508;
constexpr u32 kMessageKind = 0xF3;
constexpr u32 kMessageFirstSlot = 48;
constexpr u32 kMessageSlots = 256;
constexpr u32 kMessageFont = 0x0081;
namespace message_field {
constexpr u32 kKind = 0x00;
constexpr u32 kHandler = 0x04;
constexpr u32 kFont = 0x14;
constexpr u32 kColour = 0x18;
constexpr u32 kColumn = 0x1C;
constexpr u32 kRow = 0x1E;
constexpr u32 kLineColumn = 0x22;
constexpr u32 kFirstRow = 0x24;
constexpr u32 kDelay = 0x58;
constexpr u32 kPage = 0x70;
constexpr u32 kCountdown = 0x7A;
constexpr u32 kSound = 0x80;
constexpr u32 kClear0 = 0x90;
constexpr u32 kClear1 = 0x91;
constexpr u32 kScript = 0xA0;
} // namespace message_field
constexpr u32 kBlinkWord = 0x0607AD20;
constexpr u32 kBlinkScript = 0x0607AA44;
constexpr u32 kBlinkBit = 0x1000;

// Sprite frame pass: the part pool's count word.
constexpr u32 kPartPoolCount = 0x060BF448;

// Button markers: the assigned markers A, B, C, X, Y, Z, L, R and the
// unassigned one.
constexpr u32 kButtonMarkers = 0x0607AD00;
constexpr u32 kUnassignedMarker = 0x0607AA40;

// Settings menu redraw.
constexpr u32 kMenuPicture = 0x002AC000;
constexpr u32 kRecordPictures = 0x002AE000;

// Sound-test row.
constexpr u32 kSoundTestColumns = 0x06072524;
constexpr u32 kSoundTestNames = 0x0607A8B0;
constexpr u32 kPictureEntries = 22;
constexpr u32 kWideDigits = 0x8000;
constexpr u32 kPlaying = 0x5EC0;
constexpr u32 kIdle = 0x6EC0;

// Score tables and their screen.
constexpr u32 kScoreTableSize = 160;
constexpr u32 kScoreEntrySize = 16;
constexpr u32 kNameAlphabet = 0x06072550;
constexpr u32 kAlphabetSize = 40;
constexpr u32 kScoreGlyphs = 0x002AA000;
constexpr u32 kScoreCellAdd = 0x0C00;
constexpr u32 kScoreViewState = 0x060D84AA;    // signed word
constexpr u32 kScoreViewTable = 0x060D84AC;    // signed long
constexpr u32 kScoreViewPrevious = 0x060D84B0; // signed long
constexpr u32 kScoreTitles = 0x0607AAE4;

namespace callee {
constexpr u32 kCommandListOpen = 0x0605C054;
constexpr u32 kSystemClip = 0x0605C29C;
constexpr u32 kLocalOrigin = 0x0605C260;
constexpr u32 kCommandListClose = 0x0605C0FC;
constexpr u32 kOutputSwitch = 0x06056516;
constexpr u32 kPeripheralRead = 0x06061530;
constexpr u32 kDivide = 0x06056648;
} // namespace callee

} // namespace p_mnk::modes

// The CD audio player and the settings screen of mode 17.
namespace p_mnk::modes {

constexpr u32 kCdCursor = 0x060D84B4;        // byte
constexpr u32 kCdPlaying = 0x060D84B5;       // byte, 0xFF none
constexpr u32 kCdFollow = 0x060D84B6;        // byte
constexpr u32 kCdOutputSeen = 0x060D84B7;    // byte
constexpr u32 kCdState = 0x060D84B8;         // signed word
constexpr u32 kCdCaptionTimer = 0x060D84BC;  // long
constexpr u32 kCdStep = 0x060D84C0;          // signed long
constexpr u32 kCdPage = 0x0607AD28;          // signed long
constexpr u32 kCdPreviousPage = 0x0607AD2C;  // long
constexpr u32 kCdPageCounts = 0x0607AD22;    // three bytes
constexpr u32 kCdTrackList = 0x060723E8;     // 90 bytes a page, 5 an entry
constexpr u32 kCdPageSize = 90;
constexpr u32 kCdEntrySize = 5;
constexpr u32 kCdLastPage = 2;
constexpr u32 kCdCaptions = 0x0607AA2C;      // output mode 0, then 1
constexpr u32 kCdCaptionFrames = 60;
constexpr u32 kNoEntry = 0xFF;

constexpr u32 kSettingsCursor = 0x060D8468;  // long
constexpr u32 kRowAvailable = 0x060D8470;    // seven words
constexpr u32 kSettingsValue2 = 0x060D8462;  // byte
constexpr u32 kSettingsValue3 = 0x060D8463;  // byte
constexpr u32 kSettingsValue4 = 0x060D8464;  // byte
constexpr u32 kSettingsValue6 = 0x060D8465;  // byte
constexpr u32 kSettingsPath = 0x0607257B;
constexpr u32 kSettingsPicture = 0x0024D800;
constexpr u32 kCdPlayerPicture = 0x00247000;
constexpr u32 kSettingsJumpTable = 0x06054A60;
constexpr u32 kSettingsJumpBase = 0x06054A56;
constexpr u32 kOptionValueTexts = 0x0607AB04;  // two text pointers per value of item 6
constexpr u32 kOptionHighlights = 0x0024B800;  // items 1-7 highlighted, where they stand
constexpr u32 kSoundTestSheet = 0x00249000;    // the sound test's digits, large font and strips
constexpr u32 kSoundTestTitles = 0x0607AB44;   // two title pointers an entry, 144 bytes a page

namespace callee {
constexpr u32 kPageDrawer = 0x060552E6;
constexpr u32 kAvailability = 0x0605577C;
constexpr u32 kSettingsCursorStep = 0x0605582E;
constexpr u32 kSettingsRows = 0x060558D0;
constexpr u32 kSettingsHighlight = 0x06055DDC;
} // namespace callee

} // namespace p_mnk::modes
