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
} // namespace modes

} // namespace p_mnk
