// Game memory that only the test menu's pages use: the text layer's cells,
// the menu keys' edge bytes, the frame counter and the texts of the game
// image that the pages print. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "runtime/core/types.h"

namespace p_stv::menu {

// The text layer: 64 cells of 2 bytes a row in VDP2 VRAM.
constexpr u32 cell(u32 row, u32 column) {
    return kTextCells + row * 0x80 + column * 2;
}
// text_plane: the long holding the name table's address, cleared with 0x800
// longs of blank cells.
constexpr u32 kTextPlane = 0x0608DAA8;
constexpr u32 kClearLongs = 0x800;
constexpr u32 kBlankCells = 0x0A000A00;
// Cells that the pages store directly.
constexpr u32 kMarkCell = 0xCA25;
constexpr u32 kFilledCell = 0xCA2A;
constexpr u32 kEmptyCell = 0xCA20;

// The marks of the menu's cursor column.
constexpr u32 kBlankMark = 0x06060440;
constexpr u32 kCursorMark = 0x06060444;
constexpr u32 kEditorCursorMark = 0x06060448;
// The texts of a set and a clear input line or setting bit.
constexpr u32 kLineSet = 0x0606044C;
constexpr u32 kLineClear = 0x06060450;

// pad_state edge bytes of the menu keys.
constexpr u32 kPort2Pressed = 0x0606ED41;
constexpr u32 kConfirmSystem = 0x14; // test switch, player 1's start
constexpr u32 kConfirmPort2 = 0x02;
constexpr u32 kMoveSystem = 0x28; // service switch, player 2's start
constexpr u32 kMovePort2 = 0x04;

// The frame counter: one more after each frame wait of a page loop.

// Page states of the bookkeeping pages.
constexpr u32 kDraw = 0;
constexpr u32 kDrawHalf = 1; // another half or sub-page
constexpr u32 kWait = 2;

// Bookkeeping tables: the header rows, the twelve loop-and-stage labels in
// slots of 8 bytes, the count format, and the foot text of the run's pages.
constexpr u32 kScaleTop = 0x06060BC4;
constexpr u32 kScaleBottom = 0x06060BDC;
constexpr u32 kStageLabels = 0x06060BF4;
constexpr u32 kStageLabelSize = 8;
constexpr u32 kStageRows = 12;
constexpr u32 kCountFormat = 0x06060C54;
constexpr u32 kBarCells = 21;
constexpr u32 kBarOffset = 12; // from the count's cell
constexpr u32 kFootText = 0x060607B4;

} // namespace p_stv::menu

// The ship-selection and after-game screens: language_word, the player
// block's ship word and ship bytes, the players' repeat bytes.
namespace p_stv::menu {
constexpr u32 kShipWord = 0x060BD9A2;
constexpr u32 kOutOfGame = 0x0030; // ship-word bits of the players not in the game
// line_scroll_image: 28 entries of 12 bytes (horizontal scroll, vertical
// scroll, coordinate increment), and each player's band of it.
constexpr u32 kLineScrollImage = 0x0608DCFC;
constexpr u32 kLineScrollEnd = 0x0608DE4C;
constexpr u32 kBandFirst = 0x060611F0;
constexpr u32 kBandCount = 0x060611F8;
// mode_timer: the frames left of the current mode.
// The ranking name entry: each player's cursor (slot, alphabet index), name
// bytes and name field, the done players' bits, and the frames without input.
constexpr u32 kEntryCursor = 0x0608DE68;
constexpr u32 kEntryName = 0x0608DE86;
constexpr u32 kEntryTextCells = 0x0608DE7C;
constexpr u32 kEntryDoneMask = 0x0608DE84;
constexpr u32 kEntryIdleFrames = 0x0608DE60;
// ranking_plane: the second name table of the results screens, at kTextCells.
constexpr u32 kRankingPlane = 0x0608DE78;

// Cell blocks by language (8 bytes) and player (4).
constexpr u32 kPlayerCellBlocks = 0x0606EE80;

// Frames left on the ranking screen before it leaves.
constexpr u32 kLeaveCountdown = 0x0608DE64;

// The phase of the ranking screens' pan.
constexpr u32 kPanPhase = 0x0608DE54;

// The game settings record's bytes, each a group of settings bits.
constexpr u32 kSettings0 = 0x0608DBE8, kSettings1 = 0x0608DBE9, kSettings2 = 0x0608DBEA;

} // namespace p_stv::menu
