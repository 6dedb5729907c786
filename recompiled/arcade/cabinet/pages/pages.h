// The cabinet program's operator pages: the text pages with their test
// bodies, the diagnostics page, and what they share.
#pragma once
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages_memory.h"
#include "recompiled/shared/c_runtime/division_steps.h"

namespace p_cabinet {

void f_0601D3DC(SH2Context& ctx); // serial controller page
void f_0601D484(SH2Context& ctx); // work-area pattern page
void f_0601D534(SH2Context& ctx); // A-Bus device page
void f_0601D5DC(SH2Context& ctx); // page end: bottom lines, wait for a select switch
void f_0601D618(SH2Context& ctx); // rotating sprite grid page
void f_0601D78C(SH2Context& ctx); // sprite grid: set-up task, one cell task per cell
void f_0601D83C(SH2Context& ctx); // sprite grid: cell task, one turning square
void f_0601D8B0(SH2Context& ctx); // scroll-screen page
void f_0601D9A0(SH2Context& ctx); // scroll-screen task: NBG0 set-up
void f_0601D9C6(SH2Context& ctx); // scroll-screen task: NBG0 zoom and scroll
void f_0601DA94(SH2Context& ctx); // scroll-screen task: NBG1 set-up
void f_0601DAB8(SH2Context& ctx); // scroll-screen task: NBG1 zoom and scroll
void f_0601DB90(SH2Context& ctx); // scroll-screen task: NBG2 set-up
void f_0601DB98(SH2Context& ctx); // scroll-screen task: NBG2 scroll
void f_0601DBBC(SH2Context& ctx); // scroll-screen task: NBG3 set-up
void f_0601DBD8(SH2Context& ctx); // scroll-screen task: NBG3 scroll
void f_0601DBFC(SH2Context& ctx); // scroll-screen task: RBG0 set-up
void f_0601DC2C(SH2Context& ctx); // scroll-screen task: RBG0 rotation
void f_0601DCA4(SH2Context& ctx); // scroll-screen task: priority cycle set-up
void f_0601DCE0(SH2Context& ctx); // scroll-screen task: priority cycle
void f_0601DE4E(SH2Context& ctx); // scroll-screen task: starting priorities
void f_0601DE7A(SH2Context& ctx); // scroll-screen task: nothing more to do
void f_0601E090(SH2Context& ctx); // video memory test page
void f_0601E4B0(SH2Context& ctx); // rotation-screen page
void f_0601E65A(SH2Context& ctx); // rotation-screen task: priorities, then idle
void f_0601E67A(SH2Context& ctx); // rotation-screen task: idle
void f_0601E698(SH2Context& ctx); // sound test page
void f_0601E87E(SH2Context& ctx); // sound test menu with entry r4 selected
void f_0601E93C(SH2Context& ctx); // sound test menu: entry r4 running
void f_0601E99C(SH2Context& ctx); // sound test 0
void f_0601EA9C(SH2Context& ctx); // sound test 1
void f_0601EB92(SH2Context& ctx); // sound test 2
void f_0601ECB8(SH2Context& ctx); // sound test 3
void f_0601ED38(SH2Context& ctx); // diagnostics page
void f_0601EDBC(SH2Context& ctx); // diagnostics page: its text, then the diagnostics program
void f_0601EF68(SH2Context& ctx); // diagnostics page: backup RAM pattern check
void f_0601F080(SH2Context& ctx); // cartridge memory test page
void f_0601F480(SH2Context& ctx); // size the four cartridge windows
void f_0601F550(SH2Context& ctx); // the cabinet's own 16-bit memory test of block r4
void f_06020CDE(SH2Context& ctx); // work-area pattern test
void f_06020D80(SH2Context& ctx); // serial controller loop-back test
void f_06021C98(SH2Context& ctx); // A-Bus device command and interrupt test

// Routines of the program's other part and of the firmware, reached by address.
namespace pages {
constexpr u32 kDiagnosticsEntry = 0x0002F000;
constexpr u32 kPlainText = 0x7000;
constexpr u32 kFailText = 0x2000;
constexpr u32 kPassText = 0x1000;
} // namespace pages

// A call through a register the routine loaded with a routine's address: to
// the routine itself while the register still holds that address.
inline void held_call(SH2Context& ctx, const Timing& tm, u32 held, u32 expected, SH2Fn fn, u32 ret) {
    branch_poll(ctx, tm);
    if (held == expected)
        call(ctx, fn, ret);
    else
        call_via(ctx, held, ret);
}
// The string printer through the register the routine loaded with it: every
// callee keeps r8-r14, so the register still holds the printer.
inline void held_print(SH2Context& ctx, const Timing& tm, u32 attribute, u32 text, u32 ret) {
    ctx.r[4] = attribute;
    ctx.r[5] = text;
    branch_poll(ctx, tm);
    call(ctx, f_06017DF4, ret);
}
// The status register's interrupt mask to 15 or to 0, a poll tick after the write.
inline void mask_interrupts(SH2Context& ctx, const Timing& tm) {
    sh2_set_sr(ctx, sh2_sr(ctx) | 0xF0);
    branch_poll(ctx, tm);
}
inline void unmask_interrupts(SH2Context& ctx, const Timing& tm) {
    sh2_set_sr(ctx, sh2_sr(ctx) & 0xFFFFFF0F);
    branch_poll(ctx, tm);
}

// Rows 0 to 43 of the text plane and of the text map to 0, cell by cell.
void clear_text_rows(SH2Context& ctx, const Timing& tm);
// Rows 0 to 43 of the text map into the text plane, for tests that hold off
// the vertical blank.
void copy_text_rows(SH2Context& ctx, const Timing& tm, u32 ret);

// The kit: task records and their heap, the screen-effect tasks, the
// division, shift and string run time, the display-state upload, and the
// matrix stack with its rotations and projections.
void f_06024DCE(SH2Context& ctx); // task record behind the current one: r4 parent, r5 handler
void f_06024E24(SH2Context& ctx); // task record in front of the current one
void f_06024E74(SH2Context& ctx); // r6 numbered child records of handler r5
void f_06024EB6(SH2Context& ctx); // one child record per handler of list r5
void f_06024EF4(SH2Context& ctx); // end every task deeper than r4's low byte
void f_06024F12(SH2Context& ctx); // one pass of the task runner
void f_060250D8(SH2Context& ctx); // heap block of r5 bytes for record r4
void f_0602516A(SH2Context& ctx); // resize data block r5 of record r4 to r6 bytes
void f_060251E8(SH2Context& ctx); // release data block r5 of record r4
void f_0602520C(SH2Context& ctx); // block header r4 back to the free list
void f_06024FFE(SH2Context& ctx); // child task with a 120-byte data block
void f_0602501C(SH2Context& ctx); // child task with a 120-byte data block
void f_06025044(SH2Context& ctx); // child task with a 48-byte data block
void f_06025062(SH2Context& ctx); // child task with a 188-byte data block
void f_06025080(SH2Context& ctx); // child task with a 232-byte data block
void f_060250AC(SH2Context& ctx); // empty routine
void f_060250B0(SH2Context& ctx); // child task in front, 44-byte data block
void f_0602525C(SH2Context& ctx); // fade task: colour offset A back to 0
void f_06025340(SH2Context& ctx); // fade task: colour offset A to black or white
void f_06025440(SH2Context& ctx); // fade task: colour offsets A and B to black or white
void f_06025536(SH2Context& ctx); // mosaic transition task
void f_06026676(SH2Context& ctx); // left-shift run: r0 << 7
void f_0602678A(SH2Context& ctx); // arithmetic right-shift run of a negative r0 by 24
void f_06026830(SH2Context& ctx); // logical right shift r0 by r1 through the table
void f_0602684E(SH2Context& ctx); // logical right-shift run: r0 >> 7
void f_060268C4(SH2Context& ctx); // compare at most r6 bytes of strings r4 and r5
void f_06024A30(SH2Context& ctx); // rotation parameter table A to its start state
void f_0602495A(SH2Context& ctx); // rotation parameter tables to VRAM
void f_060249E4(SH2Context& ctx); // register image to the VDP2
void f_06024B18(SH2Context& ctx); // rotation tables, then the register image
void f_06024B24(SH2Context& ctx); // sprite-layer switches from tag list r4
void f_06024AAA(SH2Context& ctx); // cell block r6 into map r5 at column r7, row on the stack
void f_06024C98(SH2Context& ctx); // cache purge, mode r4
void f_06024D1C(SH2Context& ctx); // cache purge
void f_06026324(SH2Context& ctx); // square root of r4, shifted left by 8
void f_06025D4A(SH2Context& ctx); // perspective scale of r4 by depth r5
void f_06025D24(SH2Context& ctx); // perspective scale, variant
void f_06025D66(SH2Context& ctx); // angle of the vector (r4, r5)
void f_06025EF0(SH2Context& ctx); // heading and elevation from one point to another
void f_06025FE6(SH2Context& ctx); // transform and project the work point
void f_06026078(SH2Context& ctx); // transform and project the work point of the z = 0 plane
void f_0602589C(SH2Context& ctx); // matrix stack reset
void f_060258B8(SH2Context& ctx); // matrix push
void f_06025C8C(SH2Context& ctx); // start matrix into the current slot
void f_06025C28(SH2Context& ctx); // translate to the position of record r4
void f_06025C48(SH2Context& ctx); // scale by r4, r5, r6
void f_060262AC(SH2Context& ctx); // translate by the operand
void f_060262D6(SH2Context& ctx); // scale by the operand
void f_06025C54(SH2Context& ctx); // view matrix from the view object
void f_06025CEC(SH2Context& ctx); // inverse rotations of the view object
void f_0602564C(SH2Context& ctx); // unpack the block list r4
void f_06025B82(SH2Context& ctx); // rotate about X by angle r4
void f_06025BAA(SH2Context& ctx); // rotate about Y by angle r4
void f_06025BD2(SH2Context& ctx); // rotate about Z by angle r4
void f_06026134(SH2Context& ctx); // rotate about X by the rotation pair
void f_060261B4(SH2Context& ctx); // rotate about Y by the rotation pair
void f_06026230(SH2Context& ctx); // rotate about Z by the rotation pair
void f_06025CA4(SH2Context& ctx); // rotate by angles r6 (Z), r5 (Y), r4 (X)
void f_06025CC6(SH2Context& ctx); // rotate by the angles of record r4

// The division run time's exit on a zero divisor: the error word set, r0 = 0,
// r1 the error word's address and T = 1. True when it was taken.
inline bool division_by_zero(SH2Context& ctx) {
    ctx.t = ctx.r[0] == 0;
    if (!ctx.t) return false;
    st32(kRuntimeError, c_runtime::kZeroDivisorError);
    ctx.r[1] = kRuntimeError;
    ctx.r[0] = 0;
    rts(ctx);
    return true;
}
// The 32 steps of a division: each ROTCL brings a quotient bit into r1 from
// below and the dividend's next bit out of its top into the DIV1.
inline void division_steps(SH2Context& ctx, u32 divisor, u32& remainder) {
    for (int i = 0; i < 32; i++) {
        rotcl(ctx, ctx.r[1]);
        div1(ctx, divisor, remainder);
    }
}

} // namespace p_cabinet

// The I/O board test, the board's check and settings pages, the bookkeeping,
// switch state and cabinet configuration pages, and the library routines
// under them: tasks, run-time arithmetic, unpacking, the display reset.
namespace p_cabinet {

void f_0601F442(SH2Context& ctx); // byte probe of r4: r0 = 1 when it holds values
void f_0601F6F8(SH2Context& ctx); // I/O board test page: its nine sub-pages in turn
void f_0601F7B4(SH2Context& ctx); // I/O board sub-page 1: player 1 inputs
void f_0601F990(SH2Context& ctx); // I/O board sub-page 2: player 2 inputs
void f_0601FB6C(SH2Context& ctx); // I/O board sub-page 3: system inputs
void f_0601FD44(SH2Context& ctx); // I/O board sub-page 4: walking bit on the output port
void f_0601FF98(SH2Context& ctx); // I/O board sub-page 5: port loop-back
void f_06020170(SH2Context& ctx); // I/O board sub-page 6: port loop-back
void f_06020348(SH2Context& ctx); // I/O board sub-page 7: port loop-back
void f_0602051C(SH2Context& ctx); // I/O board sub-page 8: analog inputs
void f_06020790(SH2Context& ctx); // I/O board sub-page 9: communication loop-back
void f_06020A20(SH2Context& ctx); // I/O board sub-page heading with number r4
void f_06020AD0(SH2Context& ctx); // port pin page
void f_06020B24(SH2Context& ctx); // port pin page body
void f_06020C80(SH2Context& ctx); // EEPROM check with pattern r4
void f_06021BFC(SH2Context& ctx); // format r4 with the value r5 in hexadecimal
void f_060224E4(SH2Context& ctx); // slave CPU test page
void f_060226B4(SH2Context& ctx); // slave CPU test: the slave's start routine
void f_060226E0(SH2Context& ctx); // clock-change test page
void f_0602285C(SH2Context& ctx); // clock-change task: first step
void f_0602287C(SH2Context& ctx); // clock-change task: every later step
void f_06022AC8(SH2Context& ctx); // board settings page
void f_06022D24(SH2Context& ctx); // bookkeeping page
void f_06022E24(SH2Context& ctx); // bookkeeping totals view
void f_06023368(SH2Context& ctx); // bookkeeping block of slot r6 at column r4, row r5
void f_06023512(SH2Context& ctx); // bookkeeping slot view
void f_06023540(SH2Context& ctx); // text table r4
void f_06023578(SH2Context& ctx); // bookkeeping counter r4 in a 10-cell field
void f_0602365C(SH2Context& ctx); // switch state page
void f_06023E5C(SH2Context& ctx); // cabinet configuration page
void f_06024588(SH2Context& ctx); // cabinet configuration page: fixed screen
void f_060245DC(SH2Context& ctx); // view task: later step
void f_060245E0(SH2Context& ctx); // view task: first step
void f_0602460C(SH2Context& ctx); // view transform from the view task's angles and position
void f_06024860(SH2Context& ctx); // display-state reset
void f_06024892(SH2Context& ctx); // VDP2 register image defaults
void f_060249F8(SH2Context& ctx); // VDP2 VRAM to zero
void f_06024A14(SH2Context& ctx); // VDP2 colour RAM to zero
void f_06024D78(SH2Context& ctx); // cache purge of r5 bytes from r4
void f_06024DA8(SH2Context& ctx); // task list initialisation
void f_06024F84(SH2Context& ctx); // tasks started from handler list r4
void f_0602570C(SH2Context& ctx); // unpack stream r4 to r5; r0 = bytes written
void f_06026824(SH2Context& ctx); // r0 shifted right logically by r1

namespace pages {
constexpr u32 kRotationReset = 0x06024A30;
} // namespace pages

// The screen-switch tests of the pages: the newly pressed switches.
inline u32 newly_pressed() {
    return ld16(kSwitchWord);
}
// The I/O board sub-pages' leave rule, two reads of the word: the test
// switch gives 1 (leave the page), the service switch 0 (next sub-page), the
// second read winning when both show. False when neither showed.
inline bool sub_page_switch(u32& result) {
    bool seen = false;
    if ((newly_pressed() & kSelectBits) != 0) {
        result = 1;
        seen = true;
    }
    if ((newly_pressed() & kMoveBits) != 0) {
        result = 0;
        seen = true;
    }
    return seen;
}
// The string printer and the two-digit hexadecimal printer through the
// registers that hold them.
inline void held_hex(SH2Context& ctx, const Timing& tm, u32 attribute, u32 value, u32 ret) {
    ctx.r[4] = attribute;
    ctx.r[5] = value;
    branch_poll(ctx, tm);
    call(ctx, f_060178B0, ret);
}
inline void cell_string(SH2Context& ctx, const Timing& tm, u32 text, u32 ret) {
    ctx.r[4] = text;
    polled_call(ctx, tm, f_06017EDC, ret);
}
inline void field_wait(SH2Context& ctx, const Timing& tm, u32 ret) {
    polled_call(ctx, tm, f_0601547E, ret);
}
// An SMPC command (0x02 slave on, 0x03 slave off): wait for the status flag
// to drop, raise it, issue the command, wait until it is done; a tick for
// each repeated read of the flag.
inline void smpc_command(SH2Context& ctx, const Timing& tm, u32 command) {
    constexpr u32 kSmpcFlag = 0x20100063, kSmpcCommand = 0x2010001F;
    while ((ld8(kSmpcFlag) & 1) == 1)
        branch_poll(ctx, tm);
    st8(kSmpcFlag, 1);
    st8(kSmpcCommand, command);
    while ((ld8(kSmpcFlag) & 1) != 0)
        branch_poll(ctx, tm);
}
// The whole prologue of a routine that keeps r8-r14: them and PR saved,
// then its local frame; and the epilogue back.
inline void open_frame(SH2Context& ctx, u32 bytes) {
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= bytes;
}
inline void close_frame(SH2Context& ctx, u32 bytes) {
    ctx.r[15] += bytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}
// A long of the local frame.
inline u32 frame_long(const SH2Context& ctx, u32 at) {
    return ld32(ctx.r[15] + at);
}
inline void set_frame_long(const SH2Context& ctx, u32 at, u32 v) {
    st32(ctx.r[15] + at, v);
}
inline void display_on() {
    image_rmw16(0, 0xFFFF, 0x8000);
}

} // namespace p_cabinet
