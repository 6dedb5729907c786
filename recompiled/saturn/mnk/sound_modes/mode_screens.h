// The mode screens: the pad and button tests they share with the front end,
// the picture loaders and the mode screens' pictures.
#pragma once
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_mnk {

void f_06051B30(SH2Context& ctx); // pad r4: Up -1, Down +1 (pressed or repeated)
void f_06051B6A(SH2Context& ctx); // pad r4: Right +1, Left -1 (pressed or repeated)
void f_06051BD0(SH2Context& ctx); // pad r4: A or C newly pressed
void f_06051BF8(SH2Context& ctx); // pad r4: Start newly pressed
void f_06051C20(SH2Context& ctx); // either pad: A or C newly pressed
void f_06051C60(SH2Context& ctx); // either pad: Right +1, Left -1 (pressed or repeated)
void f_06051CB4(SH2Context& ctx); // either pad: Right +1, Left -1 (newly pressed)
void f_06051CEA(SH2Context& ctx); // either pad: R +1, L -1 (newly pressed)
void f_06051D20(SH2Context& ctx); // either pad: a bit of mask r4 newly pressed

void f_06051880(SH2Context& ctx); // VDP2 item r4 streamed in chunks r5 to r6
void f_0605180C(SH2Context& ctx); // one of three pictures on NBG0, NBG1, NBG3
void f_0605187A(SH2Context& ctx); // the copy routine, arguments unchanged
void f_060516C8(SH2Context& ctx); // mode-screen background by selector r4

void f_0605159E(SH2Context& ctx); // option menu's picture
void f_060515E2(SH2Context& ctx); // control-settings screen's picture
void f_06051698(SH2Context& ctx); // records screen's picture
void f_060517B4(SH2Context& ctx); // second top-level screen's picture

} // namespace p_mnk

namespace p_mnk {

void f_06052784(SH2Context& ctx); // control-settings entry table; r0 1 when extended
void f_060524FC(SH2Context& ctx); // list cursor of player r4 stepped and wrapped
void f_060526BE(SH2Context& ctx); // both players' option caption words
void f_06052934(SH2Context& ctx); // action r4 of player r6 edited by the buttons r5
void f_06052E5E(SH2Context& ctx); // control-settings rows and option lines of both players
void f_060528C6(SH2Context& ctx); // configuration and peripheral captions of player r4
void f_060524F2(SH2Context& ctx); // option captions, then the rows
void f_06051A4C(SH2Context& ctx); // option menu cursor: Start leaves, Up and Down move
void f_06051D40(SH2Context& ctx); // control-settings screen for caller r4, until closed
void f_06051148(SH2Context& ctx); // mode 16 option menu, while mode 16 holds

namespace modes {
// The extended list: the game variant on and the short-list lock off.
inline bool extended_list() {
    return ld8(kGameVariant) != 0 && (ld8(kLockByte) & 1) == 0;
}
} // namespace modes

} // namespace p_mnk
