// The firmware image's copies of cabinet program routines (from ROM 0x8000
// on, each at its cabinet address less 0x06008000): the menu item line, the
// 3D scene's task steps, the cartridge probe and the pages. They run on the
// cabinet program's data and call into it by its work-RAM addresses.
#pragma once
#include "recompiled/arcade/cabinet/run_time.h"
#include "recompiled/arcade/firmware/library/library_memory.h"
#include "recompiled/arcade/firmware/module.h"
#include "runtime/core/frame.h"

namespace p_firmware {

void f_00008DB2(SH2Context& ctx); // menu item line r5 with attribute r4 at the cursor
void f_00009654(SH2Context& ctx); // camera sweep task step
void f_0000976E(SH2Context& ctx); // shuffled grid of piece tasks
void f_000098E2(SH2Context& ctx); // zoom-and-turn model task
void f_00009AEA(SH2Context& ctx); // flying sprite piece task
void f_00009CD8(SH2Context& ctx); // rotation-screen spin-in task
void f_0000A170(SH2Context& ctx); // NBG0 zoom sequence task
void f_0000A34A(SH2Context& ctx); // NBG1 zoom sequence task
void f_0000A9FE(SH2Context& ctx); // six-line text page
void f_0000AC9A(SH2Context& ctx); // cartridge probe of slot r4
void f_0000B000(SH2Context& ctx); // code 15 when r5 is 0
void f_0000B078(SH2Context& ctx); // cartridge check result page
void f_0000B57C(SH2Context& ctx); // picture page with blinking message
void f_0000B92C(SH2Context& ctx); // rotation background task start
void f_0000C3F4(SH2Context& ctx); // scaled sprite of 3D object r4
void f_0000C60A(SH2Context& ctx); // empty routine
void f_0000C60E(SH2Context& ctx); // textured sprite of 3D object r4, scales r5 and r6
void f_0000C924(SH2Context& ctx); // tail of the sprite emitter's vertex copy
void f_0000C9B2(SH2Context& ctx); // textured face command, pass r5
void f_0000CB18(SH2Context& ctx); // empty routine
void f_0000CB1C(SH2Context& ctx); // flat face command, pass r5
void f_0000CC1C(SH2Context& ctx); // white outline command, pass r5
void f_0000CCDC(SH2Context& ctx); // polygon model of object r4 in its passes
void f_0000CDA0(SH2Context& ctx); // model r5 of object r4 as textured faces, pass r6
void f_0000CED0(SH2Context& ctx); // empty routine
void f_0000CED4(SH2Context& ctx); // model r5 of object r4 as flat faces, pass r6
void f_0000D008(SH2Context& ctx); // empty routine
void f_0000D00C(SH2Context& ctx); // is the staged face drawn (r4: double-sided)
void f_0000D1FA(SH2Context& ctx); // sort depth of the staged face by rule r4
void f_0000D278(SH2Context& ctx); // vertical-blank-in handler
void f_0000D360(SH2Context& ctx); // vertical-blank-in handler of the 44-row page
void f_0000D78C(SH2Context& ctx); // NBG0 on, then register list r4

// The cabinet program's routines that these copies call, at their work-RAM
// addresses (its run time and string printer in its run-time header).
constexpr u32 kCabFrameReset = 0x060103C4;
constexpr u32 kCabSpriteQueueSetUp = 0x06013A34;
constexpr u32 kCabDrawSprites = 0x06013AC4;
constexpr u32 kCabFrameCommands = 0x06013FF8;
constexpr u32 kCabLoadSpriteSets = 0x06014224;
constexpr u32 kCabLoadPalettes = 0x06014300;
constexpr u32 kCabQueueDistorted = 0x0601460E;
constexpr u32 kCabDrawModel = 0x06014CDC;
constexpr u32 kCabVblankIn = 0x06015278;
constexpr u32 kCabVblankOut = 0x060153DE;
constexpr u32 kCabWaitVblank = 0x0601547E;
constexpr u32 kCabNbg0List = 0x0601578C;
constexpr u32 kCabNbg1List = 0x06015B1A;
constexpr u32 kCabMapNbg0 = 0x060164EA;
constexpr u32 kCabMapNbg1 = 0x0601660C;
constexpr u32 kCabZoomNbg0 = 0x060168E0;
constexpr u32 kCabZoomNbg1 = 0x06016970;
constexpr u32 kCabScreenOff = 0x06016A2C;
constexpr u32 kCabRotationList = 0x06016B40;
constexpr u32 kCabRotationReset = 0x060170AC;
constexpr u32 kCabRotationPlanes = 0x060170DC;
constexpr u32 kCabPageSetUp = 0x06017F2A;
constexpr u32 kCabPictureSetUp = 0x06018078;
constexpr u32 kCabCursorToEntry = 0x060182D0;
constexpr u32 kCabFirstFrame = 0x060184B8;
constexpr u32 kCabStatusStep = 0x06018688;
constexpr u32 kCabRandom = 0x06018B1A;
constexpr u32 kCabCopyWords = 0x06018C7A;
constexpr u32 kCabCopyLongs = 0x06018C88;
constexpr u32 kCabFillLongs = 0x06018C96;
constexpr u32 kCabDisplayReset = 0x06024860;
constexpr u32 kCabMapBlock = 0x06024AAA;
constexpr u32 kCabEmptyTasks = 0x06024DA8;
constexpr u32 kCabEndDeeperTasks = 0x06024EF4;
constexpr u32 kCabStartTasks = 0x06024F84;
constexpr u32 kCabRunTasks = 0x06024F12;
constexpr u32 kCabMakeTask = 0x06024FE0;
constexpr u32 kCabChildTask = 0x0602501C;
constexpr u32 kCabClearedBlock = 0x06025124;
constexpr u32 kCabColourFader = 0x0602525C;
constexpr u32 kCabUnpack = 0x0602570C;
constexpr u32 kCabMatrixReset = 0x0602589C;
constexpr u32 kCabMatrixPush = 0x060258B8;
constexpr u32 kCabTranslate = 0x06025C28;
constexpr u32 kCabScaleColumns = 0x06025C48;
constexpr u32 kCabViewMatrix = 0x06025C54;
constexpr u32 kCabBaseMatrix = 0x06025C8C;
constexpr u32 kCabTransformVertex = 0x06025FE6;
constexpr u32 kCabProjectPoint = 0x06026078;
constexpr u32 kCabCommitImage = 0x060249E4;
constexpr u32 kCabCommitBlockAndImage = 0x06024B18;
constexpr u32 kCabTurnBy = 0x06025CA4;
constexpr u32 kCabTurnBlock = 0x06025CC6;
constexpr u32 kCabProject = 0x06025D4A;
constexpr u32 kCabAim = 0x06025EF0;

// Task handlers that the copies install or start.
constexpr u32 kCabPieceTask = 0x06011AEA;
constexpr u32 kCabModelTask = 0x060118E2;
constexpr u32 kCabRotationScroll = 0x060139DA;

// cabinet_task_record fields.
constexpr u32 kTaskHandler = 0;
constexpr u32 kTaskBlock = 8;
constexpr u32 kTaskDepth = 14;
constexpr u32 kTaskStep = 16;

namespace library {

inline Timing entry(SH2Context& ctx, const Routine& self) {
    enter(ctx, self);
    return timing_at_entry(ctx, ModuleFamily::Firmware);
}
// The return address of a call whose site is not on record (the cabinet
// start and pages): none is known, so the call keeps PR as the routine's
// caller left it, the routine's own return address, and a callee that saves
// PR writes that address to the stack. Odd, so no return address is taken
// for it. (The instruction counts of the pages and the cartridge probe are
// not on record either.)
constexpr u32 kCallerPr = 1;
inline u32 return_address(const SH2Context& ctx, u32 ret) {
    return ret == kCallerPr ? ctx.pr : ret;
}
// The words of a call site that is on record, in the timed path.
inline void call_site(SH2Context& ctx, const Timing& tm, u32 ret) {
    if (ret != kCallerPr) issue(ctx, tm, ret - 4);
}
// A JSR through a register: the JSR and its delay slot (the two words before
// the return address) in the timed path, the poll tick off it, then the call.
inline void jsr(SH2Context& ctx, const Timing& tm, u32 target, u32 ret) {
    call_site(ctx, tm, ret);
    branch_poll(ctx, tm);
    call_via(ctx, target, return_address(ctx, ret));
}
// The cabinet run time's shifts and divisions (p_cabinet::shift_via and
// divide_via, by address) through a JSR: its words first.
inline u32 shift_jsr(SH2Context& ctx, const Timing& tm, u32 shift, u32 value, u32 count, u32 ret) {
    call_site(ctx, tm, ret);
    return p_cabinet::shift_via(ctx, tm, shift, value, count, return_address(ctx, ret));
}
inline u32 divide_jsr(SH2Context& ctx, const Timing& tm, u32 divide, u32 dividend, u32 divisor, u32 ret) {
    call_site(ctx, tm, ret);
    return p_cabinet::divide_via(ctx, tm, divide, dividend, divisor, return_address(ctx, ret));
}
// A BSR to a routine of this module: the BSR and its slot, the tick, the call.
inline void bsr(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    call_site(ctx, tm, ret);
    branch_poll(ctx, tm);
    call(ctx, fn, return_address(ctx, ret));
}
// An empty routine: RTS with NOP in its slot.
inline void empty_routine(SH2Context& ctx, const Routine& self) {
    const Timing tm = entry(ctx, self);
    issue(ctx, tm, self.address);
    rts(ctx);
}
// A command slot and a link record taken, the link put at the head of the
// depth bucket of pass and depth with the bucket's old head parked at r15;
// the slot. With record, the texture's record is read while the slot is
// taken.
u32 link_command(SH2Context& ctx, u32 pass, u32 depth, u32* record = nullptr, u32 texture = 0);
// A textured command (distorted sprite): control, the record's mode bits OR
// the word at mode_at, the colour word of colour OR the attribute bytes at
// attributes (bit 14) and the byte after (bit 11), the record's source and
// size, then the vertices from the corner words at corners.
struct TexturedFields {
    u32 control, mode_at, colour, attributes, corners;
};
void textured_command(SH2Context& ctx, u32 slot, u32 record, const TexturedFields& f);
// The vertices of a textured command from the stage's corner words.
void sprite_vertices(SH2Context& ctx, u32 slot, u32 corners);
// The matrix of a scene object: the camera's view matrix, pushed, then
// translated by the block's position and turned by its angles.
struct ObjectMatrixSites {
    u32 view, push, translate, turn;
};
inline void object_matrix(SH2Context& ctx, const Timing& tm, u32 block, const ObjectMatrixSites& at) {
    jsr(ctx, tm, kCabViewMatrix, at.view);
    jsr(ctx, tm, kCabMatrixPush, at.push);
    ctx.r[4] = block;
    jsr(ctx, tm, kCabTranslate, at.translate);
    ctx.r[4] = block;
    jsr(ctx, tm, kCabTurnBlock, at.turn);
}
// The rotation background's settings: a register list, the parameters reset,
// and all sixteen map planes of parameter set A at plane (thirteen of them
// on the stack).
struct RotationSites {
    u32 list, reset, planes;
};
inline void rotation_picture(SH2Context& ctx, const Timing& tm, u32 list, u32 plane,
                             const RotationSites& at) {
    ctx.r[4] = list;
    jsr(ctx, tm, kCabRotationList, at.list);
    jsr(ctx, tm, kCabRotationReset, at.reset);
    for (u32 k = 0; k < 13; k++)
        push(ctx, plane);
    ctx.r[4] = 0;
    ctx.r[5] = ctx.r[6] = ctx.r[7] = plane;
    jsr(ctx, tm, kCabRotationPlanes, at.planes);
    ctx.r[15] += 4 * 13;
}
// A taken backward branch.
inline void loop_poll(SH2Context& ctx, const Timing& tm) {
    branch_poll(ctx, tm);
}

// The cell address of column x, row y as the pages place their own cells.
inline u32 cell_at(u32 layout, u32 x, u32 y) {
    return i8(layout) == 0 ? kCabinetTextMap + y * 128 + x * 2 : kCabinetTextMap + x * 128 + (43 - y) * 2;
}
// A 16-bit store into cabinet_vdp2_image at offset, its address read anew.
inline void image_store16(u32 offset, u32 v) {
    st16(ld32(kCabinetVdp2Image) + offset, v);
}
inline void colour_offsets(u32 v) {
    for (u32 k = 0; k < 3; k++)
        image_store16(kImageColourOffset + 2 * k, v);
}
inline void sprite_priorities(u32 v) {
    for (u32 k = 0; k < 4; k++)
        image_store16(kImagePriorities + 2 * k, v);
}
// The heap reset of a page: one free block from 0x06041AA0 to 0x060E0000.
inline void reset_heap() {
    st32(kCabinetHeapHead, kCabinetHeapStart);
    st32(kCabinetHeapHead + 4, 0);
    st32(kCabinetHeapStart, 0);
    st32(kCabinetHeapStart + 4, kCabinetHeapSize);
}
// cabinet_sine_table entries of a 16-bit angle.
inline u32 sine(u32 angle) {
    return lds16(kCabinetSineTable + ((angle & 0xFFFF) >> 4) * 2);
}
inline u32 cosine(u32 angle) {
    return lds16(kCabinetSineTable + ((angle & 0xFFFF) >> 4) * 2 + kCosineBytes);
}
// Read, add, write back; the new value.
inline u32 add32(u32 a, u32 d) {
    const u32 v = ld32(a) + d;
    st32(a, v);
    return v;
}
inline u32 add16(u32 a, u32 d) {
    const u32 v = (ld16(a) + d) & 0xFFFF;
    st16(a, v);
    return v;
}
inline u32 add8(u32 a, u32 d) {
    const u32 v = (ld8(a) + d) & 0xFF;
    st8(a, v);
    return v;
}
// Arithmetic right shift of a 32-bit value.
inline u32 sar(u32 v, u32 n) {
    return u32(i32(v) >> n);
}

} // namespace library
} // namespace p_firmware
