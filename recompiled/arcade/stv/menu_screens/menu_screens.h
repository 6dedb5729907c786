// The test menu's pages: the input test, the backup-data clear, and the
// bookkeeping run with its table rows.
#pragma once
#include <initializer_list>
#include <iterator>

#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"
#include "recompiled/arcade/stv/module.h"
#include "runtime/core/frame.h"

namespace p_stv {

// Callees of other subsystems, called directly.
void f_060110AA(SH2Context& ctx); // long fill
void f_06011102(SH2Context& ctx); // formatted print
void f_06053098(SH2Context& ctx); // signed r1 / r0
void f_060531F4(SH2Context& ctx); // signed r1 % r0, the dividend's sign
void f_060532BC(SH2Context& ctx); // unsigned r1 % r0
void f_0605D9CA(SH2Context& ctx); // the frame wait
void f_0605831A(SH2Context& ctx); // erase colour r4 over (r5, r6)-(r7, fifth argument)
void f_06010BA4(SH2Context& ctx);
void f_060110EC(SH2Context& ctx); // display off
void f_06011266(SH2Context& ctx); // item number r4 streamed whole
void f_0601F334(SH2Context& ctx); // text layer cleared
void f_0604B5CA(SH2Context& ctx); // sound bank r4 selected and loaded
void f_0605349C(SH2Context& ctx); // byte by byte, any alignment
void f_0605840C(SH2Context& ctx); // library set up from the configuration record r4
void f_060585FA(SH2Context& ctx); // the TV-mode entry the modes call
void f_06058600(SH2Context& ctx); // frame-change policy r4
void f_0605ADF4(SH2Context& ctx); // sprite shadows on the screens r4
void f_0605AF4C(SH2Context& ctx); // sprite type r4, colour mode r5, sprite window r6
void f_0605B17C(SH2Context& ctx); // priority r5 for the screens r4
void f_0605B3AC(SH2Context& ctx); // VRAM banks and coefficient tables from the record r4
void f_0605B820(SH2Context& ctx); // scroll screen r4 from the record r5
void f_0605C164(SH2Context& ctx); // the eight cycle-pattern words at r4
void f_0605C2A4(SH2Context& ctx); // rotation sets at VRAM r4, r5 sets, uses r6 and r7
void f_0605D668(SH2Context& ctx); // colour offset r4 of r6, r7, fifth argument for the screens of mask r5
void f_0605D8BC(SH2Context& ctx); // back screen of r5 colours from r6 at VRAM r4

void f_0600776A(SH2Context& ctx); // blank mark at cell r4
void f_0600777C(SH2Context& ctx); // cursor mark at cell r4
void f_0600778E(SH2Context& ctx); // stage-adjustment cursor mark at cell r4
void f_060077BE(SH2Context& ctx); // input test: both players' seven lines
void f_06007BEC(SH2Context& ctx); // game-settings page
void f_06007EB4(SH2Context& ctx); // game-settings display, rows 4 to 23
void f_0600820A(SH2Context& ctx); // stage-adjustment editor of the settings page
void f_060079E8(SH2Context& ctx); // sound test: step through the 104 items
void f_060081A0(SH2Context& ctx); // settings value bar of value r5 at cell r4
void f_060083C6(SH2Context& ctx); // bookkeeping: stage-reached counters
void f_06008560(SH2Context& ctx); // bookkeeping: play-start stage counters
void f_060086DC(SH2Context& ctx); // bookkeeping: ship counters
void f_060088A8(SH2Context& ctx); // bookkeeping: hour counters in two halves
void f_06008B94(SH2Context& ctx); // bookkeeping: play-duration counters
void f_06008DEC(SH2Context& ctx); // bookkeeping: the play log, 15 records a sub-page
void f_06009396(SH2Context& ctx); // play-log record r5 as a row at cell r4
void f_06009576(SH2Context& ctx); // backup-data page: clear the area or leave
void f_060083A8(SH2Context& ctx); // bookkeeping run: six pages, then the service figures
void f_060094CE(SH2Context& ctx); // count r5 (60 a second) at cell r4 as days to seconds
void f_06009536(SH2Context& ctx); // count r5 (60 a second) at cell r4 as minutes and seconds
void f_060091C4(SH2Context& ctx); // bar scale header at cell r4
void f_060091F2(SH2Context& ctx); // the twelve loop-and-stage labels
void f_06009260(SH2Context& ctx); // count r5 at cell r4 with its bar of total r6
void f_0600B928(SH2Context& ctx); // ranking screen: one step of the picture camera
void f_0600BB52(SH2Context& ctx); // mode 7: the ranking screen

namespace menu {
// Callees outside this subsystem by address, where the tests stand in for them.
constexpr u32 kLongFill = 0x060110AA;
constexpr u32 kPrint = 0x06011102;
constexpr u32 kUnsignedDivide = 0x0605314C;
constexpr u32 kSignedDivide = 0x06053098;
constexpr u32 kSignedRemainder = 0x060531F4;
constexpr u32 kUnsignedRemainder = 0x060532BC;
constexpr u32 kFrameWait = 0x0605D9CA;

inline Timing page_entry(SH2Context& ctx, const Routine& self) {
    enter(ctx, self);
    return timing_at_entry(ctx, ModuleFamily::ArcadeMain);
}
// The print routine with the text and its arguments as longs on the SH-2
// stack, removed again after the call.
inline void print(SH2Context& ctx, const Timing& tm, u32 at, u32 text, u32 ret) {
    ctx.r[4] = at;
    push(ctx, text);
    polled_call(ctx, tm, f_06011102, ret);
    ctx.r[15] += 4;
}
inline void print(SH2Context& ctx, const Timing& tm, u32 at, u32 text, u32 arg, u32 ret) {
    ctx.r[4] = at;
    push(ctx, arg);
    push(ctx, text);
    polled_call(ctx, tm, f_06011102, ret);
    ctx.r[15] += 8;
}
inline void print(SH2Context& ctx, const Timing& tm, u32 at, u32 text, u32 arg1, u32 arg2, u32 ret) {
    ctx.r[4] = at;
    push(ctx, arg2);
    push(ctx, arg1);
    push(ctx, text);
    polled_call(ctx, tm, f_06011102, ret);
    ctx.r[15] += 12;
}
// Any number of arguments, pushed last first so that the first follows the text.
inline void print_values(SH2Context& ctx, const Timing& tm, u32 at, u32 text, std::initializer_list<u32> args,
                         u32 ret) {
    ctx.r[4] = at;
    for (auto a = std::rbegin(args); a != std::rend(args); ++a)
        push(ctx, *a);
    push(ctx, text);
    polled_call(ctx, tm, f_06011102, ret);
    ctx.r[15] += 4 * u32(args.size() + 1);
}
// The firmware's backup read of the 16-bit counter at address; r0 as it comes.
inline u32 read_counter(SH2Context& ctx, const Timing& tm, u32 address, u32 ret) {
    const u32 target = ld32(service::kLaneAccess);
    ctx.r[4] = lane::kRead16;
    ctx.r[5] = address;
    ctx.r[6] = 0;
    polled_via(ctx, tm, target, ret);
    return ctx.r[0];
}
inline void clear_text_layer(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[4] = ld32(kTextPlane);
    ctx.r[5] = kClearLongs;
    ctx.r[6] = kBlankCells;
    polled_call(ctx, tm, f_060110AA, ret);
}
// A turn's end: the frame wait, then the frame counter.
inline void end_turn(SH2Context& ctx, const Timing& tm, u32 ret) {
    polled_call(ctx, tm, f_0605D9CA, ret);
    st32(kStageFrameCounter, ld32(kStageFrameCounter) + 1);
    branch_poll(ctx, tm);
}
// The confirm key's edges, which leave every page of the bookkeeping run.
inline bool confirm_pressed() {
    return (ld8(kSystemPressed) & kConfirmSystem) != 0 || (ld8(kPort2Pressed) & kConfirmPort2) != 0;
}
// The move key's edges: next item, row or sub-page.
inline bool move_pressed() {
    return (ld8(kSystemPressed) & kMoveSystem) != 0 || (ld8(kPort2Pressed) & kMovePort2) != 0;
}
} // namespace menu

void f_06009D14(SH2Context& ctx); // player r4's message r5 at the text layer's row 14
void f_0600AB6C(SH2Context& ctx); // player r5's cell block in the current language at r4

// The ship-selection screen.
void f_06009888(SH2Context& ctx); // ship r5's panel block into NBG1 panel place r4
void f_060099E4(SH2Context& ctx); // player r4's text block of ship r5
void f_06009A76(SH2Context& ctx); // player r4's chosen-ship text block
void f_06009DD0(SH2Context& ctx); // player r4's ship choice r5 stepped by input r6
void f_06009E3A(SH2Context& ctx); // selection time left, r4 frames

// The ranking name filter.
void f_0600AAA4(SH2Context& ctx); // r0 = 0 when name byte r4 matches pattern byte r5
void f_0600AACA(SH2Context& ctx); // r0 = 0 when name r4 matches pattern r5
void f_0600AB02(SH2Context& ctx); // name r4 replaced at the first matching pattern; r0 = -1 then

void f_06009778(SH2Context& ctx); // line-scroll image at rest
void f_060097D2(
    SH2Context& ctx); // r5 line-scroll entries from r4: scroll r6, offset r7, increment on the stack
void f_06009834(SH2Context& ctx); // player r4's band at rest
void f_06009906(SH2Context& ctx); // player r4's band sliding ship r5 in at progress r6
void f_0600A9AC(SH2Context& ctx); // panel slide object of slot r4

void f_06009D44(SH2Context& ctx); // player r4's selection objects with ship r5

void f_06009F72(SH2Context& ctx); // player r4 joins the selection when the firmware admits it
void f_06009FEC(SH2Context& ctx); // player r4 decides with new presses r5

void f_0600A640(SH2Context& ctx); // ship carousel object of slot r4

void f_06009AFC(SH2Context& ctx); // ship-selection screen's display set up, black under colour offset A

void f_0600A0F2(SH2Context& ctx); // mode 10: the ship selection

// The ranking name entry.
void f_0600AB8C(SH2Context& ctx); // player r4's selected character at the cursor slot
void f_0600ABD8(SH2Context& ctx); // the same, highlighted
void f_0600AC26(SH2Context& ctx); // player r4's slot r5: character r6, r7 added to its cells
void f_0600AC96(SH2Context& ctx); // player r4's cursor slot erased
void f_0600ACC6(SH2Context& ctx); // player r4's entry ended, the name filtered into the play record
void f_0600AD74(SH2Context& ctx); // one name-entry step of player r4; r0 the repeat byte

// The results and ranking screens.
void f_0600AF9A(SH2Context& ctx); // one step of NBG0's pan
void f_0600B08C(SH2Context& ctx); // results screen's display set up, black under colour offset A

void f_0600AC6E(SH2Context& ctx); // large glyph of character r5, base r6, at cell r4
void f_0600B7C4(SH2Context& ctx); // small glyph r5 at cell r4
void f_0600B7D8(SH2Context& ctx); // ranking entry r5 at cell r4, name glyphs from base r6
void f_0600B8B4(SH2Context& ctx); // the ten ranking entries on the ranking plane

void f_0600B2B0(SH2Context& ctx); // mode 11: the ranked players' name entry after a game

} // namespace p_stv
