// The services that the mode screens share at the end of a frame, the cell
// copies they draw with, and the screens and rows built on them.
#pragma once
#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"

namespace p_mnk {

void f_06053BDA(SH2Context& ctx); // frame end: sounds, output switch (r4 bit 0), wait, pads, reset
void f_06053D04(SH2Context& ctx); // message object: column r4, row r5, colour r6, script r7
void f_06053DF2(SH2Context& ctx); // blinking message every eighth frame, row 9 (r4 0) or 53
void f_06053C3C(SH2Context& ctx); // sprite frame pass
void f_06053D84(SH2Context& ctx); // cell block copy, r6 added to every cell
void f_060539EC(SH2Context& ctx); // control-settings panel of player r4
void f_060536D0(SH2Context& ctx); // button markers of player r4, setting r5, screen row r6
void f_06053E54(SH2Context& ctx); // option menu's highlight and value markers
void f_0605418A(SH2Context& ctx); // sound-test row
void f_0605441A(SH2Context& ctx); // decimal number r6 of r7 digits at r4, r5
void f_0605466C(SH2Context& ctx); // five rows of score table r4
void f_06054516(SH2Context& ctx); // score-table screen, until Start
void f_06054E08(SH2Context& ctx); // CD audio player, until Start
void f_060548D6(SH2Context& ctx); // mode 17 settings screen, while mode 17 holds
void f_0605645C(SH2Context& ctx); // fill r6 x r7 cells at r4, r5 of the map on the stack
void f_06056394(SH2Context& ctx); // unavailable option item at row r4, highlighted when r5
void f_0605577C(SH2Context& ctx); // option item flags from the record byte
void f_0605582E(SH2Context& ctx); // option cursor step: Start leaves, Up and Down move
void f_060564D0(SH2Context& ctx); // change-over: text blanked, offsets dark, fade started, next frame
void f_06056516(SH2Context& ctx); // R mono, L stereo: driver, output byte and record bit
void f_060558D0(SH2Context& ctx); // option items: whole screen (r4 not 0) or the cursor's value
void f_06055DDC(SH2Context& ctx); // option cursor highlight moved from the previous item
void f_060552E6(SH2Context& ctx); // sound test panel: entry r5 of page r6, dimmed unless r4 marks it
void f_06055634(SH2Context& ctx); // large-font string r7 at column r4, row r5, cell offset r6

namespace modes {
// The frame service's code, for the screens whose tail passes into it: the
// same effects as calling it, without its run flag.
void frame_service_body(SH2Context& ctx, const Timing& tm);
// One cell-block copy as the screens call it: the five stack words pushed,
// the copy, the words taken off again.
struct CellBlock {
    u32 column, row, add, source_column, source_row, destination, source, width, height;
};
// With take_off false the words stay on the stack for the caller to remove.
void copy_cells(SH2Context& ctx, const Timing& tm, const CellBlock& b, u32 ret, bool take_off = true);
// A fill of text-plane cells with the blank cell.
void blank_cells(SH2Context& ctx, const Timing& tm, u32 column, u32 row, u32 width, u32 height, u32 ret,
                 bool take_off = true);
// The option screen's value of an item (2-6) drawn with add (0 or 0x1000):
// the calls' return addresses, the second for item 5's number picture and
// item 6's second line (0 leaves that line's registers set for a tail call).
// With multiply, item 5's doubling is left in MACL, as a MULS.W leaves it.
struct OptionValueCalls {
    u32 first, second;
};
void option_value(SH2Context& ctx, const Timing& tm, u32 item, u32 add, const OptionValueCalls& at,
                  bool multiply = false);
// Item 6's lines: the message colour, plain and highlighted.
constexpr u32 kPlainStyle = 0xFFFF9EC0;
constexpr u32 kHighlightStyle = 0xFFFFAEC0;
} // namespace modes

} // namespace p_mnk
