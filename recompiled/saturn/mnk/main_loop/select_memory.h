// Game memory of the ship selection screen (mode 11) and the ranking name
// entry and records screens (modes 12, 13 and 9), the routines' declarations
// and the call helpers they share. SH-2 addresses; values are big-endian.
#pragma once
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/main_loop/modes_memory.h"
#include "recompiled/saturn/mnk/main_loop/screen_frame.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Ship selection.
void f_0600A2B2(SH2Context& ctx);
void f_06009CCC(SH2Context& ctx);
void f_06009948(SH2Context& ctx);
void f_060099A2(SH2Context& ctx);
void f_06009A04(SH2Context& ctx);
void f_06009A58(SH2Context& ctx);
void f_0600A7F6(SH2Context& ctx);
void f_0600ABA4(SH2Context& ctx);
void f_06009AD6(SH2Context& ctx);
void f_06009BB4(SH2Context& ctx);
void f_06009C46(SH2Context& ctx);
void f_06009EFA(SH2Context& ctx);
void f_06009EF6(SH2Context& ctx);
void f_06009F2A(SH2Context& ctx);
void f_06009FB8(SH2Context& ctx);
void f_0600A024(SH2Context& ctx);
void f_0600A15E(SH2Context& ctx);
void f_0600A1C4(SH2Context& ctx);

// Ranking name entry and records screens.
void f_0600B516(SH2Context& ctx);
void f_0600AD84(SH2Context& ctx);
void f_0600ADD0(SH2Context& ctx);
void f_0600AE1E(SH2Context& ctx);
void f_0600AE66(SH2Context& ctx);
void f_0600AE8E(SH2Context& ctx);
void f_0600AD64(SH2Context& ctx);
void f_0600AC9C(SH2Context& ctx);
void f_0600ACC2(SH2Context& ctx);
void f_0600ACFA(SH2Context& ctx);
void f_0600AF6C(SH2Context& ctx);
void f_0600AEBE(SH2Context& ctx);
void f_0600B2CC(SH2Context& ctx);
void f_0600B1D6(SH2Context& ctx);
void f_0600BC36(SH2Context& ctx);
void f_0600BACC(SH2Context& ctx);
void f_0600BAB8(SH2Context& ctx);

constexpr u32 kScreenFrameCount = 0x060C552C;
constexpr u32 kPausePlayer = 0x060C5530; // byte
constexpr u32 kItemTablePointer = 0x060B59B8; // graphics_index: 8-byte VDP2 item entries, data at +4
constexpr u32 kSelectItemTable = 0x06069D04;  // five pairs of item words, entry language at +2
constexpr u32 kPad1Pressed = kPadState + pad_word::kPressed;
constexpr u32 kPad1Repeat = kPadState + pad_word::kRepeat;
constexpr u32 kPad2Pressed = kPadState + kPadStateSize + pad_word::kPressed;
constexpr u32 kPad2Repeat = kPadState + kPadStateSize + pad_word::kRepeat;
constexpr u32 kBlack = 0xFFFFFF01; // colour offset -255

// line_scroll_table: 28 records of (horizontal, vertical, increment), 16.16.
constexpr u32 kLineScrollTable = 0x06094FAC;
constexpr u32 kLineScrollRecords = 28;
constexpr u32 kLineScrollRecordSize = 12;
constexpr u32 kPlayerBandStart = 0x0606A034;
constexpr u32 kPlayerBandCount = 0x0606A03C;
constexpr u32 kShipBlockSource = 0x0606A068;
constexpr u32 kShipBlockTarget = 0x0606A074;
constexpr u32 kNbg1FirstPlane = 0x06069EF8;
constexpr u32 kNbg3FirstPlane = 0x06069F84;

// frontend_state.
constexpr u32 kBandScroll = 0x060950FC;
constexpr u32 kBandSpeed = 0x06095100;
constexpr u32 kSlidePhase = 0x06095104;   // byte
constexpr u32 kStampDisplay = 0x06095105; // byte
constexpr u32 kSlidePosition = 0x06095108;
constexpr u32 kSlideSpeed = 0x0609510C;
constexpr u32 kEntryIdleFrames = 0x06095110;
constexpr u32 kEntryCursor = 0x06095118; // per player 8 bytes: position, char_index
constexpr u32 kTablePlane = 0x06095128;
constexpr u32 kEntryFieldAddress = 0x0609512C; // long per player
constexpr u32 kEntryDoneMask = 0x06095134;     // halfword
constexpr u32 kEntryName = 0x06095136;         // 3 bytes per player, 4 apart

// Ship selection object slots and their fields.
constexpr u32 kCarouselSlot = 14; // + player
constexpr u32 kPictureSlot = 16;  // + player
namespace select_slot {
constexpr u32 kActive = 0x00;
constexpr u32 kPhase = 0x02;
constexpr u32 kRecord = 0x10; // the slot's own sprite_record
constexpr u32 kCentre = 0x34; // x, y, z; the picture change keeps its progress in x
constexpr u32 kStep = 0x40;   // the picture change's progress step
constexpr u32 kAngle = 0x5C;  // carousel_angle
constexpr u32 kPlayer = 0x70; // select_player
constexpr u32 kShownShip = 0x72;
constexpr u32 kNextShip = 0x74;
constexpr u32 kBlinkCounter = 0x7A;
constexpr u32 kRecordRun = 0xBC;
} // namespace select_slot
constexpr u32 kPlayerBitTable = 0x0606B0B0;

// Name entry.
constexpr u32 kEntryCharset = 0x0606A4C4;
constexpr u32 kEntryPlayerMasks = 0x0606A4F0;
constexpr u32 kScreenBlockTable = 0x06073608;

// Routines of other parts of the program, by their entries.
namespace entry {
constexpr u32 kIntToFixed = 0x0605B2F4;
constexpr u32 kWordCopy = 0x0605D17E;
constexpr u32 kBlockCells = 0x06011498;
constexpr u32 kRemainder = 0x060566F0;
constexpr u32 kMusicStart = 0x06011FF4;
constexpr u32 kPadRepeat = 0x060154E6;
constexpr u32 kDisplayOff = 0x060116A8;
constexpr u32 kDirectoryReady = 0x060121E6;
constexpr u32 kClearRecordPools = 0x060176E0;
constexpr u32 kVdp1Setup = 0x0605BBB4;
constexpr u32 kVdp1TvMode = 0x0605BDA2;
constexpr u32 kEraseWindow = 0x0605BAC2;
constexpr u32 kEraseColour = 0x0605BDB0;
constexpr u32 kSpriteShadow = 0x0605E598;
constexpr u32 kEmptyParts = 0x0600DF0C;
constexpr u32 kOpenCommandList = 0x0605C054;
constexpr u32 kSystemClip = 0x0605C29C;
constexpr u32 kLocalCoordinates = 0x0605C260;
constexpr u32 kRenderDisplayList = 0x060107F4;
constexpr u32 kCloseCommandList = 0x0605C0FC;
constexpr u32 kGraphicsSet = 0x0600DDDC;
constexpr u32 kResetLinkedEntries = 0x060252AC;
constexpr u32 kPrintCredits = 0x0602278C;
constexpr u32 kLoadFileGroup = 0x0601250E;
constexpr u32 kLoadFixedFiles = 0x06012D24;
constexpr u32 kJoin = 0x06014DE6;
constexpr u32 kShipStep = 0x0601B100;
constexpr u32 kShipNormalise = 0x0601B096;
constexpr u32 kReserveRecords = 0x060177E4;
constexpr u32 kEasedTurn = 0x0602B3C8;
constexpr u32 kPartOffset = 0x0603518C;
constexpr u32 kDrawAttached = 0x0600ED8C;
constexpr u32 kDrawAt = 0x0600E89C;
constexpr u32 kFillLongs = 0x06011666;
constexpr u32 kScoreDigits = 0x06022DBE;
constexpr u32 kScoreLarge = 0x06022FD4;
constexpr u32 kPlacePicture = 0x060231E0;
} // namespace entry

// A call through the registry with up to four register arguments, charged as
// the block that loads them.
inline void via(SH2Context& ctx, const Timing& tm, u32 target, u32 ret, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0,
                u32 r7 = 0) {
    block(ctx, tm, 6);
    set_args(ctx, r4, r5, r6, r7);
    sub_via(ctx, tm, target, ret);
}
// The same with the fifth argument as a long on the stack, dropped after it.
inline void via5(SH2Context& ctx, const Timing& tm, u32 target, u32 ret, u32 r4, u32 r5, u32 r6, u32 r7,
                 u32 fifth) {
    block(ctx, tm, 8);
    set_args(ctx, r4, r5, r6, r7);
    sub_via5(ctx, tm, target, ret, fifth);
}
// A routine of these screens, called directly.
inline void direct(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0,
                   u32 r7 = 0) {
    block(ctx, tm, 6);
    set_args(ctx, r4, r5, r6, r7);
    sub(ctx, tm, fn, ret);
}
// The data address of the VDP2 graphics item in entry language of the item pair at pair.
inline u32 item_data(u32 pair) {
    const u32 item = ld16(pair + 2 * ld32(kTextLanguage));
    return ld32(ld32(kItemTablePointer) + 8 * item + 4);
}

} // namespace p_mnk
