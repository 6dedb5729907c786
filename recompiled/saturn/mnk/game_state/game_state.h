// Text, video control, sound requests and disc loading of the Saturn main
// program: the routines other files call directly.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// Text layer.
void f_06011404(SH2Context& ctx); // cell list at r5 copied to r4
void f_06011418(SH2Context& ctx); // byte string r5 printed at r4
void f_0601145A(SH2Context& ctx); // rectangle of consecutive cells
void f_06011498(SH2Context& ctx); // cell block copied into a rectangle
void f_060114DA(SH2Context& ctx); // rectangle fill, 64-cell rows
void f_06011528(SH2Context& ctx); // rectangle fill, 32-cell rows
void f_06011560(SH2Context& ctx); // rectangle fill of longs
void f_0601159E(SH2Context& ctx); // rebasing rectangle copy, 64-cell rows
void f_060115FE(SH2Context& ctx); // rebasing rectangle copy, 32-cell rows
void f_06011666(SH2Context& ctx); // long fill
void f_06011678(SH2Context& ctx); // word fill
void f_060116BE(SH2Context& ctx); // formatted print

// Display switch and sprite window.
void f_0601168A(SH2Context& ctx); // display on
void f_060116A8(SH2Context& ctx); // display off
void f_06011D24(SH2Context& ctx); // sprite window of NBG1

// VDP2 graphics items.
void f_0601176C(SH2Context& ctx); // item entry r4 transferred whole
void f_06011822(SH2Context& ctx); // item number r4 transferred whole
void f_06011A38(SH2Context& ctx); // the same, remembered as the current item
void f_06011868(SH2Context& ctx); // item through the sprite decoder
void f_0601190A(SH2Context& ctx); // item streamed a chunk per frame change
void f_06011A3E(SH2Context& ctx); // byte range of a raw item

// Colour transfers at the vertical blank.
void f_06011ABC(SH2Context& ctx); // colour blend queued
void f_06011B76(SH2Context& ctx); // palette fade by number
void f_06011BA8(SH2Context& ctx); // queue emptied
void f_06011BEC(SH2Context& ctx); // queue served
void f_06011C5E(SH2Context& ctx); // palette list queued
void f_06011C92(SH2Context& ctx); // palette set queued
void f_06011CD0(SH2Context& ctx); // colour copy queued

// Angles and corners.
void f_06011D68(SH2Context& ctx); // sine
void f_06011D8A(SH2Context& ctx); // cosine
void f_06011DAC(SH2Context& ctx); // direction of a vector
void f_06011F48(SH2Context& ctx); // corners of a rotated rectangle

// Music and sound requests, sound start and pause.
void f_06011FF4(SH2Context& ctx);
void f_06012004(SH2Context& ctx);
void f_06012014(SH2Context& ctx);
void f_0601203E(SH2Context& ctx);
void f_06012072(SH2Context& ctx);
void f_06012086(SH2Context& ctx);
void f_0601209A(SH2Context& ctx);
void f_060120EC(SH2Context& ctx);
void f_060120F2(SH2Context& ctx);
void f_060120F8(SH2Context& ctx);
void f_06012100(SH2Context& ctx);
void f_06012108(SH2Context& ctx);

// Disc file system, file loading and directories.
void f_06012140(SH2Context& ctx); // drive state wait
void f_06012194(SH2Context& ctx); // drive pause
void f_060121C0(SH2Context& ctx); // disc-error check
void f_060121E6(SH2Context& ctx); // root directory current
void f_060121FC(SH2Context& ctx); // whole file by name
void f_060122A2(SH2Context& ctx); // whole file by id
void f_060122CA(SH2Context& ctx); // disc file system start
void f_0601236E(SH2Context& ctx); // open by name
void f_060123D8(SH2Context& ctx); // directory read, three attempts
void f_06012466(SH2Context& ctx); // directory read, one attempt
void f_060124A8(SH2Context& ctx); // directory by path
void f_0601250E(SH2Context& ctx); // file group directory
void f_0601252C(SH2Context& ctx); // fixed directory

// Background streams.
void f_06012592(SH2Context& ctx); // background load start
void f_060125DE(SH2Context& ctx); // background load request cleared
void f_060125E6(SH2Context& ctx); // stage channel 1 restart
void f_06012652(SH2Context& ctx); // stage data load
void f_060126A0(SH2Context& ctx); // stall detector
void f_060126CA(SH2Context& ctx); // both channels settled
void f_060127BC(SH2Context& ctx); // read-ahead request
void f_06012876(SH2Context& ctx); // transfer request
void f_0601292C(SH2Context& ctx); // status poll
void f_060129A4(SH2Context& ctx); // stream task
void f_06012B56(SH2Context& ctx); // channel 0 stopped
void f_06012B7C(SH2Context& ctx); // channel 1 reset
void f_06012BE4(SH2Context& ctx); // both channels settled and stopped
void f_06012C5E(SH2Context& ctx); // channel 0 settled and stopped
void f_06012D9C(SH2Context& ctx); // channel 0 started
void f_060136B0(SH2Context& ctx); // stage data loader object

// Fixed file loads.
void f_06012690(SH2Context& ctx); // screen program
void f_06012CA6(SH2Context& ctx);
void f_06012CC8(SH2Context& ctx); // the stage's fixed file
void f_06012D24(SH2Context& ctx);
void f_06012D36(SH2Context& ctx);
} // namespace p_mnk
