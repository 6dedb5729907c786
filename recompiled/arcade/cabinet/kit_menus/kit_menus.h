// The cabinet program's page kit: cartridge examination, the boot entry and
// its start screen, the VDP2 register image with its setters, the text map
// and printers, the depth-sorted VDP1 command list with its sprite and model
// builders, the credit display and the small task handlers.
#pragma once
#include <initializer_list>

#include "recompiled/arcade/cabinet/kit_menus/kit_menus_memory.h"
#include "recompiled/arcade/cabinet/module.h"
#include "recompiled/arcade/cabinet/run_time.h"
#include "runtime/core/frame.h"

namespace p_cabinet {

void f_06010000(SH2Context& ctx); // cabinet entry from the firmware's start-up
void f_0601008A(SH2Context& ctx); // first item: its sequence, then back to the firmware
void f_060100F8(SH2Context& ctx); // second item: its screen and sequence
void f_06010106(SH2Context& ctx); // third item: message, sequence, then the board stops
void f_06010174(SH2Context& ctx); // sequence runner: handler list r4, per-frame routine r5
void f_060102B8(SH2Context& ctx); // second item's screen
void f_06010338(SH2Context& ctx); // third item's message screen
void f_060103C4(SH2Context& ctx); // page-state reset
// The picture sequence's tasks (r4 = task): the sequence itself, the camera
// fly-in, the tile spawner, the closing object and one picture tile.
void f_06011454(SH2Context& ctx);
void f_06011654(SH2Context& ctx);
void f_0601176E(SH2Context& ctx);
void f_060118E2(SH2Context& ctx);
void f_06011AEA(SH2Context& ctx);
void f_06011CD8(SH2Context& ctx); // rotation-screen task of the picture sequence
void f_06012170(SH2Context& ctx); // NBG0 zoom task of the picture sequence
void f_0601234A(SH2Context& ctx); // NBG1 zoom task of the picture sequence
void f_0601258C(SH2Context& ctx); // full start-up: status list, notices, header lines
void f_06012674(SH2Context& ctx); // short start-up, ending in the status list
void f_0601270C(SH2Context& ctx); // check of the board's four entries
void f_06012880(SH2Context& ctx); // first start-up notice page
void f_060129FE(SH2Context& ctx); // second start-up notice page
void f_06013078(SH2Context& ctx); // entry status list and switch notice
void f_06010794(SH2Context& ctx); // settings menu frame
void f_06010808(SH2Context& ctx); // settings menu driver (entered by a jump)
void f_06010D44(SH2Context& ctx); // settings menu sub-list from the entry codes
void f_06010DB2(SH2Context& ctx); // sub-list line of entry r5 with attribute r4
void f_06010EDC(SH2Context& ctx); // sub-list choice to the next present entry; r0 = 1 or 0
void f_06010F14(SH2Context& ctx); // settings notice page
void f_06011024(SH2Context& ctx); // main menu frame
void f_060110C8(SH2Context& ctx); // main menu driver (entered by a jump)
// The pages' sequencing task states (r4 = task): display on and the firmware
// calls; fade in, hold, fade out; the prompt beside the picture sequence;
// hold while fading in, fade out; leave on a status bit; a timed page.
void f_06010446(SH2Context& ctx);
void f_06010480(SH2Context& ctx);
void f_0601049E(SH2Context& ctx);
void f_06010500(SH2Context& ctx);
void f_0601052E(SH2Context& ctx);
void f_06010558(SH2Context& ctx);
void f_06010582(SH2Context& ctx);
void f_060105A8(SH2Context& ctx);
void f_060105D2(SH2Context& ctx);
void f_06010666(SH2Context& ctx);
void f_0601069C(SH2Context& ctx);
void f_060106D0(SH2Context& ctx);
void f_060106F6(SH2Context& ctx);
void f_06010718(SH2Context& ctx);
void f_0601073E(SH2Context& ctx);
void f_06010778(SH2Context& ctx);
void f_06012B8A(SH2Context& ctx); // timed screen task: entry, variant 0
void f_06012B94(SH2Context& ctx); // timed screen task: entry, variant 1
void f_06012BB8(SH2Context& ctx); // timed screen task: start the fade-in
void f_06012BE6(SH2Context& ctx); // timed screen task: wait for the fade-in
void f_06012C1C(SH2Context& ctx); // timed screen task: hold
void f_06012C46(SH2Context& ctx); // timed screen task: wait for the fade-out, end the screen
void f_06012C6C(SH2Context& ctx); // timed screen task: fade out only
void f_06012C9A(SH2Context& ctx); // examine cartridge slot r4, load its first block
void f_06012F34(SH2Context& ctx); // board-kind check of the loaded block
void f_06012FB0(SH2Context& ctx); // configuration check of the loaded block
void f_06013034(SH2Context& ctx); // slot name of slot r4 for the board's area
void f_0601357C(SH2Context& ctx); // boot entry and the start screen loop
void f_0601392C(SH2Context& ctx); // rotation background task: set-up
void f_060139DA(SH2Context& ctx); // rotation background task: one pixel a pass
void f_06013A34(SH2Context& ctx); // VDP1 set-up
void f_06013AC4(SH2Context& ctx); // the frame's command list into VDP1 VRAM
void f_06013CD8(SH2Context& ctx); // rotated square sprite into record r4
void f_06013FC6(SH2Context& ctx); // empty the depth buckets
void f_06013FF8(SH2Context& ctx); // frame commands of the 352-dot screen
void f_06014164(SH2Context& ctx); // frame commands of a 320 x 224 picture
void f_06014224(SH2Context& ctx); // character sets of list r4 into VDP1 VRAM
void f_06014300(SH2Context& ctx); // palettes of list r4 into colour RAM
void f_060143F4(SH2Context& ctx); // projected scaled sprite of object r4
void f_0601460E(SH2Context& ctx); // projected distorted sprite of object r4, scales r5 r6, mode r7
void f_060149B2(SH2Context& ctx); // textured face command
void f_06014B1C(SH2Context& ctx); // flat face command
void f_06014C18(SH2Context& ctx); // empty routine
void f_06014C1C(SH2Context& ctx); // polyline face command
void f_06014CDC(SH2Context& ctx); // model-draw entry of object r4
void f_06014DA0(SH2Context& ctx); // textured-face model renderer
void f_06014ED4(SH2Context& ctx); // flat-face model renderer
void f_0601500C(SH2Context& ctx); // face visibility
void f_060151FA(SH2Context& ctx); // face depth key by rule r4
void f_06015278(SH2Context& ctx); // vertical-blank-in handler
void f_06015360(SH2Context& ctx); // vertical-blank-in handler of the 44-row page
void f_060153DE(SH2Context& ctx); // vertical-blank-out handler
void f_0601547E(SH2Context& ctx); // wait for the end of the next vertical blank
void f_060154D4(SH2Context& ctx); // A-Bus interrupt 14 handler
void f_06015538(SH2Context& ctx); // A-Bus interrupt 15 handler
void f_0601572C(SH2Context& ctx); // text screen r4 (NBG2 or NBG3) with font r5
void f_0601578C(SH2Context& ctx); // NBG0 parameter list r4
void f_06015B1A(SH2Context& ctx); // NBG1 parameter list r4
void f_06015EEE(SH2Context& ctx); // NBG2 parameter list r4
void f_060161D2(SH2Context& ctx); // NBG3 parameter list r4
void f_060164EA(SH2Context& ctx); // NBG0 map planes r4-r7
void f_0601660C(SH2Context& ctx); // NBG1 map planes r4-r7
void f_060165E8(SH2Context& ctx); // NBG1 map offset of address r4
void f_060166E6(SH2Context& ctx); // NBG2 map planes r4-r7
void f_060167C0(SH2Context& ctx); // NBG3 map planes r4-r7
void f_060168E0(SH2Context& ctx); // NBG0 reduction about a fixed point
void f_06016970(SH2Context& ctx); // NBG1 reduction about a fixed point
void f_060169F4(SH2Context& ctx); // BGON bit r4 on
void f_06016A2C(SH2Context& ctx); // BGON bit r4 off
void f_06016A4C(SH2Context& ctx); // expand r4 glyphs of font r5 to r6
void f_06016B40(SH2Context& ctx); // RBG0 parameter list r4
void f_06016E9E(SH2Context& ctx); // RBG0 parameter A map planes
void f_06017044(SH2Context& ctx); // identity rotation table at GBR
void f_060170AC(SH2Context& ctx); // identity rotation table A
void f_060170C4(SH2Context& ctx); // identity rotation table B
void f_060170DC(SH2Context& ctx); // RBG0 map planes of parameter set r4
void f_060173F0(SH2Context& ctx); // two hex digits at a position
void f_06017450(SH2Context& ctx); // four hex digits at a position
void f_060174D8(SH2Context& ctx); // eight hex digits at a position
void f_06017596(SH2Context& ctx); // two decimal digits, blank tens
void f_0601765A(SH2Context& ctx); // two decimal digits
void f_06017716(SH2Context& ctx); // decimal in a field of 8
void f_060177E0(SH2Context& ctx); // decimal in a field of 6
void f_060178B0(SH2Context& ctx); // two hex digits at the cursor
void f_0601795C(SH2Context& ctx); // four hex digits at the cursor
void f_060179E8(SH2Context& ctx); // eight hex digits at the cursor
void f_06017A6E(SH2Context& ctx); // duration as days to seconds
void f_06017CD0(SH2Context& ctx); // duration as minutes and seconds
void f_06017EDC(SH2Context& ctx); // cell string r4
void f_06017F2A(SH2Context& ctx); // page set-up
void f_06018078(SH2Context& ctx); // start-up set-up
void f_06018158(SH2Context& ctx); // horizontal text screen and palettes
void f_060181FC(SH2Context& ctx); // vertical text screen and palettes
void f_060182D0(SH2Context& ctx); // cursor to layout record r4
void f_060182F0(SH2Context& ctx); // the two help lines
void f_06018374(SH2Context& ctx); // fixed lines at records 26 and 27
void f_0601839E(SH2Context& ctx); // fixed line at record 25
void f_060183D8(SH2Context& ctx); // fixed line at column 8, row 26
void f_060183FE(SH2Context& ctx); // fixed line at record 28
void f_06018438(SH2Context& ctx); // scroll window of rows r4 to r5
void f_060184B8(SH2Context& ctx); // page show
void f_06018508(SH2Context& ctx); // empty routine
void f_0601850C(SH2Context& ctx); // swinging line task: start
void f_06018534(SH2Context& ctx); // swinging line task: one pass
void f_06018688(SH2Context& ctx); // credit display
void f_060186CC(SH2Context& ctx); // credit count line of group r5 at x r4
void f_0601892C(SH2Context& ctx); // credit state label of group r5 at x r4
void f_06018A32(SH2Context& ctx); // credit state labels of all groups
void f_06018B1A(SH2Context& ctx); // next random number
void f_06018BA0(SH2Context& ctx); // progress percentage of test block r4
void f_06018C7A(SH2Context& ctx); // half-word copy r6 elements r5 to r4
void f_06018C88(SH2Context& ctx); // long copy r6 elements r5 to r4
void f_06018C96(SH2Context& ctx); // long fill r6 elements of r5 at r4
void f_06018CA4(SH2Context& ctx); // test-pattern page
void f_06018D34(SH2Context& ctx); // colour bar rectangle r4-r7
void f_06018E0C(SH2Context& ctx); // colour-bar pattern
void f_060191B8(SH2Context& ctx); // cross-hatch pattern
void f_060192D2(SH2Context& ctx); // bitmap line r4-r7
void f_060193B4(SH2Context& ctx); // bitmap strip clear, upright screen
void f_06019404(SH2Context& ctx); // bitmap strip clear, turned screen
void f_06019430(SH2Context& ctx); // bitmap strips behind the texts
void f_060194DC(SH2Context& ctx); // pattern help lines
void f_06019530(SH2Context& ctx); // pattern screen set-up
void f_06019658(SH2Context& ctx); // credit settings page
void f_06019824(SH2Context& ctx); // credit settings list state
void f_06019B8C(SH2Context& ctx); // credit settings editor state
void f_06019EB4(SH2Context& ctx); // rate table r4 of the list
void f_0601A1F8(SH2Context& ctx); // list line r4 with label r5
void f_0601A27C(SH2Context& ctx); // editor line r4 with label r5
void f_0601A300(SH2Context& ctx); // editor step line r4 of step r5
void f_0601A44A(SH2Context& ctx); // editor step value at r4 of step r5
void f_0601A4F0(SH2Context& ctx); // credit table at r4 of step r5
void f_0601A706(SH2Context& ctx); // credit page screen reset
void f_0601A760(SH2Context& ctx); // credit preset r4 loader
void f_0601A796(SH2Context& ctx); // rate table area clear
void f_0601A85A(SH2Context& ctx); // credit values normaliser
void f_0601A928(SH2Context& ctx); // clock-setting page
void f_0601BA14(SH2Context& ctx); // memory check page body
void f_0601BB4C(SH2Context& ctx); // ROM check page
void f_0601C4CC(SH2Context& ctx); // memory and ROM check sequence
void f_0601C5B0(SH2Context& ctx); // memory check list, then a field wait
void f_0601C708(SH2Context& ctx); // firmware ROM check of entry r4
void f_0601C7A0(SH2Context& ctx); // half-word check of 0x80000 bytes
void f_0601C824(SH2Context& ctx); // high work RAM check
void f_0601C91C(SH2Context& ctx); // half-word check of entry r4
void f_0601C9A4(SH2Context& ctx); // byte check of entry r4
void f_0601CA2C(SH2Context& ctx); // half-word check without a percentage
void f_0601CAB0(SH2Context& ctx); // first VDP1 frame buffer check
void f_0601CB50(SH2Context& ctx); // second VDP1 frame buffer check
void f_0601CC20(SH2Context& ctx); // memory check page texts and list
void f_0601CC70(SH2Context& ctx); // ROM check page heading
void f_0601CCDC(SH2Context& ctx); // into the low-work-RAM copy
void f_0601CD1A(SH2Context& ctx); // back from the low-work-RAM copy
void f_0601CD6C(SH2Context& ctx); // ROM size codes r4 into record r5
void f_0601CD84(SH2Context& ctx); // ROM area checksum of block r4
void f_0601CDFC(SH2Context& ctx); // ROM area checksum, odd byte lane
void f_0601CE88(SH2Context& ctx); // backup RAM clear page
void f_0601D014(SH2Context& ctx); // clear page line r4 highlighted
void f_0601D090(SH2Context& ctx); // clear page message area
void f_0601D0C8(SH2Context& ctx); // r4 field waits
void f_0601D0F8(SH2Context& ctx); // backup counter clear
void f_0601D1AC(SH2Context& ctx); // backup RAM full clear
void f_0601D354(SH2Context& ctx); // test sequence

// Routines of the program's other parts, reached by address.
namespace kit {
constexpr u32 kStartupReset = 0x060103C4;
constexpr u32 kVdp1Setup = 0x06013A34;
constexpr u32 kFrameCommands = 0x06013FF8;
constexpr u32 kSpriteLoader = 0x06014224;
constexpr u32 kColourLoader = 0x06014300;
constexpr u32 kFieldWait = 0x0601547E;
constexpr u32 kProgressPrinter = 0x06018BA0; // a test block's progress routine
constexpr u32 kHalfCopy = 0x06018C7A; // the block moves, for stand-ins
constexpr u32 kLongCopy = 0x06018C88;
constexpr u32 kLongFill = 0x06018C96;
constexpr u32 kDisplayReset = 0x06024860;
constexpr u32 kCommitImage = 0x060249E4;
constexpr u32 kBlockPlacer = 0x06024AAA;
constexpr u32 kCommitRotationAndImage = 0x06024B18;
constexpr u32 kImageBlock = 0x06024B24;
constexpr u32 kTaskPoolInit = 0x06024DA8;
constexpr u32 kTaskScheduler = 0x06024F12;
constexpr u32 kStartTasks = 0x06024F84;
constexpr u32 kChildWithBlock = 0x06024FE0;
constexpr u32 kAllocate = 0x06025124;
constexpr u32 kFadeIn = 0x0602525C;
constexpr u32 kFadeOut = 0x06025340;
constexpr u32 kUnpack = 0x0602570C;
constexpr u32 kMatrixReset = 0x0602589C;
constexpr u32 kMatrixPush = 0x060258B8;
constexpr u32 kScaleMatrix = 0x06025C48;
constexpr u32 kObjectRotations = 0x06025CC6;
constexpr u32 kRotateBy = 0x06025CA4;
constexpr u32 kDirectionAngles = 0x06025EF0;
constexpr u32 kProjectPoint = 0x06026078;
constexpr u32 kChildWithWork = 0x0602501C;      // a 0x78-byte block
constexpr u32 kChildWithLargeWork = 0x06025080; // a 0xE8-byte block
constexpr u32 kFadeBoth = 0x06025440;
constexpr u32 kEndDeeperTasks = 0x06024EF4;
constexpr u32 kPlaceObject = 0x06025C28;
constexpr u32 kCameraView = 0x06025C54;
constexpr u32 kIdentity = 0x06025C8C;
constexpr u32 kPerspective = 0x06025D4A;
constexpr u32 kTransformPoint = 0x06025FE6;
constexpr u32 kCompareText = 0x060268C4;
} // namespace kit

// A rotation parameter table's 28 longs from +0 for an unrotated, unscaled
// view: the start, steps and matrix of the identity, the viewpoint (176, 112,
// 251) and centre (176, 112), unit scales.
inline constexpr u32 kIdentityRotation[28] = {
    0, 0, 0, 0, 0x00010000, 0x00010000, 0, 0x00010000, 0, 0, 0, 0x00010000, 0, 0x00B00070,
    0x00FB0000, 0x00B00070, 0, 0, 0, 0x00010000, 0x00010000, 0, 0, 0, 0, 0, 0, 0x00010000,
};

// The cabinet program ticks its poll budget at every call and back-edge.
inline Timing kit_entry(SH2Context& ctx, const Routine& self) {
    enter(ctx, self);
    return timing_at_entry(ctx, ModuleFamily::Cabinet);
}
// A firmware service through the slot that holds its address, r4 and r5 set.
inline void kit_service(SH2Context& ctx, const Timing& tm, u32 slot, u32 r4, u32 r5, u32 ret) {
    ctx.r[4] = r4;
    ctx.r[5] = r5;
    polled_via(ctx, tm, ld32(slot), ret);
}

// The cabinet heap as one free block from its start.
inline void reset_heap() {
    st32(kFreeBlocks, kPoolStart);
    st32(kPoolSpare, 0);
    st32(kPoolStart, 0);
    st32(kPoolStart + 4, kPoolSize);
}

// The program's two field handlers installed on SCU vectors 0x40 and 0x41.
inline void install_field_handlers(SH2Context& ctx, const Timing& tm, u32 ret_in, u32 ret_out) {
    kit_service(ctx, tm, service::kSetInterrupt, 0x40, 0x06015278, ret_in);
    kit_service(ctx, tm, service::kSetInterrupt, 0x41, 0x060153DE, ret_out);
}

// Prologue saves in the order given, epilogue restores in the order given.
inline void push_regs(SH2Context& ctx, std::initializer_list<int> regs) {
    for (int i : regs)
        push(ctx, ctx.r[i]);
}
inline void pop_regs(SH2Context& ctx, std::initializer_list<int> regs) {
    for (int i : regs)
        ctx.r[i] = pop(ctx);
}

// The pieces of the pages' task states: a task's newest block (its work area
// 8 bytes past the header), the 44-byte work area allocated for the task in
// r14, and a fade child started with its step. States that call keep the task
// in r14 across their calls.
namespace task_state {
constexpr u32 kWorkSize = 44;
constexpr u32 kFadeRunning = 2;
constexpr u32 kHandler = 0, kBlocks = 8;
constexpr u32 kFlags = 8, kCounter = 8 + 20, kChildStep = 8 + 20;
inline u32 work(u32 task) {
    return ld32(task + kBlocks);
}
inline void allocate_work(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[4] = ctx.r[14];
    ctx.r[5] = 1;
    ctx.r[6] = kWorkSize;
    polled_call(ctx, tm, f_06025124, ret);
}
inline void start_child(SH2Context& ctx, const Timing& tm, u32 handler, u32 ret) {
    ctx.r[4] = ctx.r[14];
    ctx.r[5] = handler;
    polled_call(ctx, tm, f_06024FE0, ret);
}
inline void start_fade(SH2Context& ctx, const Timing& tm, u32 handler, u32 step, u32 ret) {
    start_child(ctx, tm, handler, ret);
    st32(work(ctx.r[0]) + kChildStep, step);
}
inline void enter_state(SH2Context& ctx) {
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
}
inline void leave_state(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}
} // namespace task_state

// A word of the VDP2 register image, found through its pointer at each access.
inline u32 image_word(u32 offset) {
    return ld32(kVdp2Base) + offset;
}
inline void image_rmw16(u32 offset, u32 and_mask, u32 or_bits) {
    const u32 a = image_word(offset);
    st16(a, (ld16(a) & and_mask) | or_bits);
}

// A 32-byte command record and a node taken from their cursors, the record
// queued at the front of the bucket whose head is at head.
inline u32 queue_command(u32 head) {
    const u32 cmd = ld32(kCommandCursor);
    st32(kCommandCursor, cmd + 32);
    const u32 node = ld32(kNodeCursor);
    st32(kNodeCursor, node + 8);
    st32(node, ld32(head));
    st32(node + 4, cmd);
    st32(head, node);
    return cmd;
}
inline u32 bucket_head(u32 bucket) {
    return kDepthBuckets + 8 * bucket;
}

// The text map: the cell of (column, row) and the distance to the next cell
// of a line; the vertical rule only where the printer honours the layout.
struct TextPlace {
    u32 at, step;
};
inline TextPlace text_place(u32 column, u32 row, bool honour_layout, u32 base_column = 43) {
    if (honour_layout && ld8(kLayoutByte) != 0) return {kTextMap + column * 128 + (base_column - row) * 2, 128};
    return {kTextMap + row * 128 + column * 2, 2};
}
inline u32 digit_code(u32 d) {
    return d <= 9 ? 0x30 + d : 0x37 + d;
}
// The text plane and the text map cleared cell by cell, plane first, with
// the value a page keeps for 0.
inline void clear_text_screen(SH2Context& ctx, const Timing& tm, u32 zero) {
    constexpr u32 kCells = 0xB00;
    for (u32 i = 0; i < kCells; i++) {
        st16(kTextPlane + 2 * i, zero);
        st16(kTextMap + 2 * i, zero);
        if (i + 1 < kCells) branch_poll(ctx, tm);
    }
}
inline u32 menu_pressed() {
    return ld16(kMenuSwitches + kPressedOffset);
}
// The firmware's 40 KB data block copied below the text map, long by long.
inline void copy_data_block(SH2Context& ctx, const Timing& tm) {
    constexpr u32 kDataRom = 0x00066000, kDataLongs = 0x2800;
    for (u32 k = 0; k < kDataLongs; k++) {
        st32(kDataBlock + 4 * k, ld32(kDataRom + 4 * k));
        if (k + 1 < kDataLongs) branch_poll(ctx, tm);
    }
}

// What a menu does with the newly pressed switches: one select or one
// next-line bit alone, or nothing.
enum class MenuKey { None, Select, Next };
inline MenuKey menu_key() {
    switch (menu_pressed() & 0x060C) {
    case 0x0004:
    case 0x0200:
        return MenuKey::Select;
    case 0x0008:
    case 0x0400:
        return MenuKey::Next;
    default:
        return MenuKey::None;
    }
}

inline void advance_column(u32 n) {
    st32(kCursorColumn, ld32(kCursorColumn) + n);
}

// The pages' printing steps: a string with an attribute, two decimal cells
// of a value, the cursor to a layout entry.
inline void kit_print(SH2Context& ctx, const Timing& tm, u32 attribute, u32 text, u32 ret) {
    ctx.r[4] = attribute;
    ctx.r[5] = text;
    polled_call(ctx, tm, f_06017DF4, ret);
}
inline void kit_number(SH2Context& ctx, const Timing& tm, u32 attribute, u32 value, u32 ret) {
    ctx.r[4] = attribute;
    ctx.r[5] = value;
    polled_call(ctx, tm, f_06017596, ret);
}
inline void kit_cursor_to(SH2Context& ctx, const Timing& tm, u32 entry, u32 ret) {
    ctx.r[4] = entry;
    polled_call(ctx, tm, f_060182D0, ret);
}
inline void set_cursor(u32 column, u32 row) {
    st32(kCursorColumn, column);
    st32(kCursorRow, row);
}
// A cell written at the cursor by a routine itself, without the printer: the
// turned screen always counts rows from 43 here, whatever the clock mode.
inline u32 cursor_cell() {
    return text_place(ld32(kCursorColumn), ld32(kCursorRow), true).at;
}
inline void cell_at_cursor(u32 cell) {
    st16(cursor_cell(), cell);
    advance_column(1);
}

} // namespace p_cabinet
