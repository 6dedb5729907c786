// Text screens and cells, display switch, VDP2 items, angles, colour-RAM
// transfers, sound requests, rank, stage start and the play-mode frame steps
// of the arcade program: the routines other files call directly, and the
// entries of the routines they reach by address.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "runtime/core/frame.h"

namespace p_stv {

// Callees of other subsystems, called directly.
void f_0604BD7A(SH2Context& ctx); // effect slot r4 stopped: r0 = 0, or -1 when lost
void f_0604C358(SH2Context& ctx); // effect slot r4 faded by byte r5: r0 = 0 or -1
void f_06053BF4(SH2Context& ctx); // signed r0 -> double through the pointer at r15
void f_06053E5C(SH2Context& ctx); // unsigned r0 -> double through the pointer at r15
void f_06053098(SH2Context& ctx); // signed r1 / r0
void f_0605376C(SH2Context& ctx); // |r4|
void f_0605840C(SH2Context& ctx); // library set up from the configuration record r4
void f_06058600(SH2Context& ctx); // frame-change policy r4
void f_06058608(SH2Context& ctx); // erase colour r4 over the whole screen
void f_060588AC(SH2Context& ctx); // the frame's command list opened in the other table
void f_0605D514(SH2Context& ctx);
void f_0605D668(SH2Context& ctx); // colour offset r4 of r6, r7, fifth argument for the screens of mask r5

// Text-mode screens, display switch and sprite window.
void f_06010C18(SH2Context& ctx); // VDP2 screens of the text modes
void f_060110CE(SH2Context& ctx); // display on
void f_060110EC(SH2Context& ctx); // display off
void f_06011768(SH2Context& ctx); // sprite window of NBG1

// Text layer cells.
void f_06010F48(SH2Context& ctx); // cell list r5 copied to r4
void f_06010F5C(SH2Context& ctx); // byte string r5 printed at r4
void f_06010F9E(SH2Context& ctx); // rectangle of consecutive cells
void f_06010FDC(SH2Context& ctx); // cell block r5 copied to r4
void f_0601101E(SH2Context& ctx); // rectangle fill
void f_060110AA(SH2Context& ctx); // long fill
void f_060110BC(SH2Context& ctx); // word fill
void f_06011102(SH2Context& ctx); // formatted print

// VDP2 graphics items.
void f_060111B0(SH2Context& ctx); // item entry r4 streamed whole
void f_06011266(SH2Context& ctx); // item number r4 streamed whole
void f_0601147C(SH2Context& ctx); // the same, kept as the current item
void f_060112AC(SH2Context& ctx); // item number r4 in one transfer
void f_0601134E(SH2Context& ctx); // item r4 in chunks of r5, one per frame change
void f_06011482(SH2Context& ctx); // byte range of a raw item

// Colour-RAM transfers at the vertical blank.
void f_06011500(SH2Context& ctx); // palettes r4, r5 blended and queued
void f_060115BA(SH2Context& ctx); // palette-table entries blended and queued
void f_060115EC(SH2Context& ctx); // queue emptied
void f_06011630(SH2Context& ctx); // queue served
void f_060116A2(SH2Context& ctx); // graphics list queued
void f_060116D6(SH2Context& ctx); // graphics set queued
void f_06011714(SH2Context& ctx); // word copy queued

// Angles and corners.
void f_060117AC(SH2Context& ctx); // first heading component
void f_060117CE(SH2Context& ctx); // second heading component
void f_060117F0(SH2Context& ctx); // direction of a vector
void f_0601198C(SH2Context& ctx); // corners of a rotated rectangle

// Music, effects, stops and the sound driver start.
void f_06011A38(SH2Context& ctx);
void f_06011A48(SH2Context& ctx);
void f_06011A74(SH2Context& ctx);
void f_06011A9E(SH2Context& ctx);
void f_06011ACA(SH2Context& ctx);
void f_06011ADE(SH2Context& ctx);
void f_06011AF2(SH2Context& ctx);
void f_06011B44(SH2Context& ctx);
void f_06011B64(SH2Context& ctx);
void f_06011B6A(SH2Context& ctx);

// Rank of play.
void f_06011BA4(SH2Context& ctx); // weapon share
void f_06011C08(SH2Context& ctx); // shares reset
void f_06011C18(SH2Context& ctx); // stage-start rank
void f_06011DB6(SH2Context& ctx); // rank tick
void f_06011DD6(SH2Context& ctx); // stage-clear bonus
void f_06011E0A(SH2Context& ctx); // ship-loss drop
void f_06011E50(SH2Context& ctx); // rank update

// Stage start and play.
void f_06011E8C(SH2Context& ctx); // low work RAM block of r4 bytes
void f_06011EA4(SH2Context& ctx); // stage dispatcher; r0 the start flag
void f_06012094(SH2Context& ctx); // object frame step of play
void f_060120E2(SH2Context& ctx); // picture r4 as the whole VDP1 frame
void f_060121C0(SH2Context& ctx); // closing sequence's countdown; r0 0 when it ends

// The in-game mode: play and demonstration play, one pass a frame.
void f_06012206(SH2Context& ctx);
void f_06012ABA(SH2Context& ctx); // field mode toggled by a present player
// Game and stage start.
void f_06012B4C(SH2Context& ctx); // game-start reset
void f_06012B78(SH2Context& ctx); // start stage from the stage-select choice
void f_06012B9C(SH2Context& ctx); // first stage, or the demonstration's stage
void f_06012BF2(SH2Context& ctx); // a new game's loop and start stage
void f_06012C0C(SH2Context& ctx); // stage set-up
void f_06012CCC(SH2Context& ctx); // stage-clear object
void f_06012E2A(SH2Context& ctx); // player r4 put into play
void f_06012EDC(SH2Context& ctx); // screen dark, back screen included
void f_06012F08(SH2Context& ctx); // screen dark and the fade-in
void f_06012F64(SH2Context& ctx); // fast-forward window closed
void f_06012FB8(SH2Context& ctx); // colour-offset flash object
void f_06013272(SH2Context& ctx); // the same on sprites and RBG0
void f_0601352E(SH2Context& ctx); // menu input with held repeats
void f_060155F4(SH2Context& ctx); // both shot-list pools freed

// Object library: frame entries and links, placements, shadows, counts,
// searches by handler and parts on their parent.
void f_060135F4(SH2Context& ctx); // first frame entry by id r4; r0 0 or -1
void f_0601364C(SH2Context& ctx); // second frame entry by id r4
void f_060136A4(SH2Context& ctx); // object r4 linked to entry id r5
void f_060136F0(SH2Context& ctx); // depth on the linked entry
void f_06013700(SH2Context& ctx); // y against the entry's step
void f_06013728(SH2Context& ctx); // depth, x and y against the entry's step
void f_06013748(SH2Context& ctx); // depth, scaled x and y on the entry
void f_0601378C(SH2Context& ctx); // the same against the entry's whole units
void f_060137D8(SH2Context& ctx); // shadow of r4 on its own entry, into r5
void f_0601382A(SH2Context& ctx); // the same on the first frame entry
void f_06013894(SH2Context& ctx); // the same on the second frame entry
void f_060138E8(SH2Context& ctx); // point r6 on the entry of id r4, into r5
void f_06013978(SH2Context& ctx); // r0 = slots 208-255 of kind r4
void f_060139F4(SH2Context& ctx); // r0 = slots r5.. (r6 of them) of kind r4
void f_06013A30(SH2Context& ctx); // r0 0 when handler r4 lives in slots 208-255, else -1
void f_06013A56(SH2Context& ctx); // r0 = that slot, or 0
void f_06013A7C(SH2Context& ctx); // r0 0 when handler r4 lives in slots 256-383, else -1
void f_06013AA2(SH2Context& ctx); // part r4 on its parent; r0 0, -1 parent gone
void f_06013AD6(SH2Context& ctx); // record r4 on record r5
void f_06013B36(SH2Context& ctx); // word pair r4 turned by heading r5
void f_06013B9E(SH2Context& ctx); // part r4 turned and scaled by its parent
void f_06013C42(SH2Context& ctx); // part r4 pushed r5 along its parent's heading

// Routines of other parts of the program, reached by their SH-2 entries.
namespace display_entry {
// VDP2 library.
constexpr u32 kLibraryReset = 0x06059ED4;
constexpr u32 kVramConfigClear = 0x0605B394;
constexpr u32 kVramConfigApply = 0x0605B3AC;
constexpr u32 kChangeOpen = 0x06059470;
constexpr u32 kScreenConfigClear = 0x0605B7EC;
constexpr u32 kScreenConfigure = 0x0605B820;
constexpr u32 kCyclePatterns = 0x0605C164;
constexpr u32 kChangeClose = 0x06059484;
constexpr u32 kScreenPosition = 0x060594C8;
constexpr u32 kScreenZoom = 0x0605972E;
constexpr u32 kPriorities = 0x0605B17C;
constexpr u32 kSpriteControl = 0x0605AF4C;
constexpr u32 kWindowSetup = 0x0605D80C;
// The whole text layer blanked, and the formatter.
constexpr u32 kTextLayerClear = 0x0601F334;
constexpr u32 kFormatPrint = 0x06053E9C;
// DMA copies and the frame-change wait.
constexpr u32 kDmaPrepare = 0x0605EB8C;
constexpr u32 kDmaStart = 0x0605EBCE;
constexpr u32 kDmaPoll = 0x0605ECEE;
constexpr u32 kFrameWait = 0x0605D9CA;
// C run-time.
constexpr u32 kSignedDivide = 0x06053098;
constexpr u32 kUnsignedDivide = 0x0605314C;
constexpr u32 kAbsolute = 0x0605376C;
constexpr u32 kDoubleMultiply = 0x06053CEC;
constexpr u32 kDoubleToInt = 0x06053B68;
// Sound driver.
constexpr u32 kSoundRequest = 0x0604C320;
constexpr u32 kSlotStop = 0x0604BD7A;
constexpr u32 kSlotCommand = 0x0604C358;
constexpr u32 kStopAll = 0x0604BF34;
constexpr u32 kDriverSetup = 0x0604B508;
// Player ships and hit lists.
constexpr u32 kPlayerBytesClear = 0x06019528;
constexpr u32 kHitListSwap = 0x06024610;
// VDP1 library.
constexpr u32 kCommandListOpen = 0x060588AC;
constexpr u32 kSystemClip = 0x06058AF4;
constexpr u32 kLocalCoordinates = 0x06058AB8;
constexpr u32 kNormalSprite = render_queue::kNormalSprite;
constexpr u32 kCommandListClose = 0x06058954;
// The standing objects of play.
constexpr u32 kBackgroundHandler = 0x06021B44;
constexpr u32 kPlayerSideHandler = 0x0601A9FC;
constexpr u32 kShipSideHandler = 0x06015A80;
// The colour offsets, their fade and the step toward zero.
constexpr u32 kColourOffsets = 0x0605D668;
constexpr u32 kColourFade = mode_calls::kFade;
constexpr u32 kTowardZero = 0x06027AA0;
// Stage start's callees in other subsystems.
constexpr u32 kUnsignedRemainder = 0x060532BC;
constexpr u32 kSignedRemainder = 0x060531F4;
constexpr u32 kBonusChanceReset = 0x0601955A;
constexpr u32 kHitListsReset = 0x060245FC;
constexpr u32 kSoundBankLoad = 0x0604B5CA;
constexpr u32 kPlayersStart = 0x06018A58;
constexpr u32 kLockListsClear = 0x0601E0E0;
constexpr u32 kLockCountersReset = 0x060273D2;
constexpr u32 kStatusFlashClear = 0x0601F260;
constexpr u32 kInputSourcesSetup = 0x0601EF16;
constexpr u32 kPlayerSetup = 0x060194B8;
// The 16.16 multiply and divide.
constexpr u32 kFixedMultiply = 0x06057B24;
constexpr u32 kFixedDivide = render_queue::kFixedDivide;
} // namespace display_entry

namespace display_text {
// A polled call by address (a callee not in the project yet).
inline void via(SH2Context& ctx, const Timing& tm, u32 target, u32 ret) {
    mode_calls::via(ctx, tm, target, ret);
}
// The low byte of a result as the signed music_handle reads it.
inline u32 music_handle() {
    return lds8(kMusicHandle);
}
// The 16.16 multiply of a and b through the run-time routine.
inline u32 fixed_multiply(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, f_06057B24, ret);
    return ctx.r[0];
}
// One colour offset set for the screens of mask; the blue value stays on the
// stack for the caller to release.
inline void colour_offset(SH2Context& ctx, const Timing& tm, u32 offset, u32 mask, u32 red, u32 green,
                          u32 blue, u32 ret) {
    ctx.r[4] = offset;
    ctx.r[5] = mask;
    ctx.r[6] = red;
    ctx.r[7] = green;
    push(ctx, blue);
    polled_call(ctx, tm, f_0605D668, ret);
}
// Polls the DMA copy until it answers 0; a branch poll at each new try.
inline void poll_dma(SH2Context& ctx, const Timing& tm, u32 ret) {
    for (;;) {
        polled_call(ctx, tm, f_0605ECEE, ret);
        if (ctx.r[0] == 0) return;
        branch_poll(ctx, tm);
    }
}
// One DMA copy started and polled to its end.
inline void dma_copy(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 bytes, u32 start_ret,
                     u32 poll_ret) {
    ctx.r[4] = to;
    ctx.r[5] = from;
    ctx.r[6] = bytes;
    polled_call(ctx, tm, f_0605EBCE, start_ret);
    poll_dma(ctx, tm, poll_ret);
}
} // namespace display_text

} // namespace p_stv
