// The arcade program's core: its entries and main mode loop, the board and
// library initialisation, and the game's records in backup memory (layout,
// checksums, start-up check, ranking, play records, play log and names).
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes_memory.h"
#include "recompiled/arcade/stv/module.h"
#include "runtime/core/frame.h"

namespace p_stv {

// Callees of other subsystems, called directly.
void f_06010F5C(SH2Context& ctx); // byte string r5 printed at r4
void f_06010F9E(SH2Context& ctx); // rectangle of consecutive cells
void f_060110AA(SH2Context& ctx); // long fill
void f_060585FA(SH2Context& ctx); // the TV-mode entry the modes call
void f_06058AB8(SH2Context& ctx); // local coordinates at the point r5
void f_06058AF4(SH2Context& ctx); // system clipping to the corner r5
void f_0605AF4C(SH2Context& ctx); // sprite type r4, colour mode r5, sprite window r6
void f_0605B072(SH2Context& ctx); // r0 = colour RAM for the screens r4, r5 colours, transparency r6
void f_0605B17C(SH2Context& ctx); // priority r5 for the screens r4
void f_0605B820(SH2Context& ctx); // scroll screen r4 from the record r5
void f_0605D514(SH2Context& ctx);
void f_0605D668(SH2Context& ctx); // colour offset r4 of r6, r7, fifth argument for the screens of mask r5
void f_0605D8BC(SH2Context& ctx); // back screen of r5 colours from r6 at VRAM r4
void f_0605DE0C(SH2Context& ctx); // peripheral read into the longs at r4 and r5

void f_06004000(SH2Context& ctx); // program entry: stack, start-up, main loop
void f_0600400A(SH2Context& ctx); // second entry, the same
void f_06004014(SH2Context& ctx); // entry into the test-menu loop
void f_06004030(SH2Context& ctx); // first entry's continuation
void f_06004042(SH2Context& ctx); // second entry's continuation
void f_06004054(SH2Context& ctx); // test-menu entry's continuation
void f_06004066(SH2Context& ctx); // C start-up: zero and initial-data ranges
void f_06004110(SH2Context& ctx); // r6 words from r4 into bytes at r5
void f_06004120(SH2Context& ctx); // point r4 projected to screen words at r5; r0 = Y
void f_06004174(SH2Context& ctx); // vector r4 scaled by r5 / r6
void f_060041A4(SH2Context& ctx); // r0 = r4 * r5 / r6 (low words of r5 and r6)
void f_060041C4(SH2Context& ctx); // r0 = ship factor r4, clamped to the last
void f_06004348(SH2Context& ctx); // three values r4 stepped toward 0 by r5; r0 their OR
void f_06004388(SH2Context& ctx); // r0 = cosine between vector r4 and r6 - r5
void f_0600455E(SH2Context& ctx); // r0 = 16.16 length of vector r4
void f_06004434(SH2Context& ctx); // r0 = floor(sqrt(r4)), r1 the remainder
void f_06004488(SH2Context& ctx); // r0 = whole-unit distance of word point r4 and point r5
void f_06004494(SH2Context& ctx); // r0 = squared distance of word point r4 and point r5
void f_060044CE(SH2Context& ctx); // r0 = distance of points r4 and r5 in 16.16
void f_060044DE(SH2Context& ctx); // r0 = whole-unit distance of points r4 and r5
void f_060044EA(SH2Context& ctx); // r0 = squared whole-unit distance of points r4 and r5
void f_06004524(SH2Context& ctx); // r0 = whole-unit 2D distance
void f_06004530(SH2Context& ctx); // r0 = squared whole-unit 2D distance
void f_0600457A(SH2Context& ctx); // r0 = squared length of 2D vector r4 in 16.16
void f_06004592(SH2Context& ctx); // r0 = colours at r4 and r5 blended by r6 / 32
void f_060045C4(SH2Context& ctx); // r1 = channel r7 of r1 and r2 blended by r6 / 32
void f_0600472C(SH2Context& ctx); // packed stream r5 expanded at r4; r0 = bytes
void f_06004776(SH2Context& ctx); // incremental stream r5 into window r4 of r6 bytes
void f_06004790(SH2Context& ctx); // next window of the stream; r0 = bytes
void f_06004894(SH2Context& ctx); // VBlank-in handler
void f_06004932(SH2Context& ctx); // VBlank-out handler: cabinet inputs into pad_state
void f_06004A44(SH2Context& ctx); // settings block and ranking loaded from backup
void f_06004B38(SH2Context& ctx); // game settings record unpacked into longs
void f_06004BE0(SH2Context& ctx); // record r5 stored as an image at r4
void f_06004C98(SH2Context& ctx); // play-log slot r5 read into record r4
void f_06004D20(SH2Context& ctx); // settings block and ranking saved
void f_06004D92(SH2Context& ctx); // ranking saved
void f_06004DF0(SH2Context& ctx); // whole area cleared; r0 = base
void f_06004E1A(SH2Context& ctx); // bookkeeping part cleared
void f_06004E52(SH2Context& ctx); // r0 = signed sum of r5 stored bytes from r4
void f_06004E6A(SH2Context& ctx); // r0 = 0 when the settings checksum holds, else -1
void f_06004E9E(SH2Context& ctx); // r0 = 0 when the bookkeeping checksum holds, else -1
void f_06004EF0(SH2Context& ctx); // start-up check of the area, then the load
void f_06004FDC(SH2Context& ctx); // settings checksum refreshed
void f_06005020(SH2Context& ctx); // bookkeeping checksum refreshed; r0 0, or -1 when off
void f_0600505A(SH2Context& ctx); // counter at r4 + 1, held at 0xFFFE
void f_060050A0(SH2Context& ctx); // both play records marked free
void f_060050C0(SH2Context& ctx); // play start of player r4 (continue r5, ship r6)
void f_060052CA(SH2Context& ctx); // ship r5 of player r4 counted
void f_060053E8(SH2Context& ctx); // stage mark of player r4
void f_06005422(SH2Context& ctx); // previous-stage mark of player r4
void f_060054A4(SH2Context& ctx); // player r4 taken out of play
void f_060054C2(SH2Context& ctx); // player r4's record appended to the play log
void f_06005524(SH2Context& ctx); // record r4 entered in the ranking; r0 place or -1
void f_060055DC(SH2Context& ctx); // r0 = ranking index of record r4's play, or -1
void f_0600563C(SH2Context& ctx); // entered name of record r4 stored
void f_0600577C(SH2Context& ctx); // results of both plays entered
void f_0600582C(SH2Context& ctx); // r0 = address of backup byte entry r4
void f_06005854(SH2Context& ctx); // language, demo sound and game settings
void f_060058A0(SH2Context& ctx); // game and hardware initialisation
void f_06005B2C(SH2Context& ctx); // main mode loop
void f_06005C12(SH2Context& ctx); // test-menu loop
void f_06005C50(SH2Context& ctx); // every object slot's header cleared; r0 = 0
void f_06005C88(SH2Context& ctx); // object table zero-filled
void f_06005CA4(SH2Context& ctx); // handler r4 spawned in the first free slot
void f_06005CD8(SH2Context& ctx); // handler r4 spawned in slot range r5, r6; r0 slot or 0
void f_06005D8C(SH2Context& ctx); // the same, with no child records
void f_06005E34(SH2Context& ctx); // objects of handler r4 in range r5, r6 deactivated
void f_06005E78(SH2Context& ctx); // objects of kind r4 in range r5, r6 released and removed
void f_06005ED0(SH2Context& ctx); // child of slot r4 with handler r5 in slots 208-255
void f_06005F14(SH2Context& ctx); // handler r4 started in slot r5
void f_06005F38(SH2Context& ctx); // the same with start word r6
void f_06005F68(SH2Context& ctx); // object r5 switched to handler r4
void f_06005F7A(SH2Context& ctx); // r0 = first slot of kind r4 in range r5, r6, or 0
void f_06005FC8(SH2Context& ctx); // every active object run once
void f_0600600C(SH2Context& ctx); // r0 = 0 when a start is requested, else -1
void f_060060BE(SH2Context& ctx); // mode 1: the demonstration sequence's picture screen
void f_0600639C(SH2Context& ctx); // mode 3: the opening picture
void f_06006614(SH2Context& ctx); // mode 2: the start screen
void f_060065D0(SH2Context& ctx); // the line at 0x0605FF3E printed on text row 10
void f_06006BFC(SH2Context& ctx); // mode 13: the score picture
void f_06006EB4(SH2Context& ctx); // mode 8: the option screen
void f_06007310(SH2Context& ctx); // option row r4's mark erased
void f_0600731E(SH2Context& ctx); // option row r4's mark drawn
void f_0600732C(SH2Context& ctx); // option row r4's value stepped by r5 within its limit
void f_06007356(SH2Context& ctx); // option row r4's value printed
void f_06007498(SH2Context& ctx); // mode 9: the game test menu

// The frame's polled call, also by the program's name for the overlays that
// reach the program's routines through it.
using ::polled_call;

// Timing and calls shared by the core's routines.
inline Timing core_entry(SH2Context& ctx, const Routine& self) {
    enter(ctx, self);
    return timing_at_entry(ctx, ModuleFamily::ArcadeMain);
}
// A firmware service: its vector is read at the moment of the call.
inline u32 service_call(SH2Context& ctx, const Timing& tm, u32 vector, u32 ret) {
    const u32 target = ld32(vector);
    branch_poll(ctx, tm);
    call_via(ctx, target, ret);
    return ctx.r[0];
}
// lane_access_service through an entry address read earlier.
inline u32 lane_call(SH2Context& ctx, const Timing& tm, u32 entry, u32 op, u32 address, u32 value, u32 ret) {
    ctx.r[4] = op;
    ctx.r[5] = address;
    ctx.r[6] = value;
    branch_poll(ctx, tm);
    call_via(ctx, entry, ret);
    return ctx.r[0];
}
inline u32 lane_service(SH2Context& ctx, const Timing& tm, u32 op, u32 address, u32 value, u32 ret) {
    return lane_call(ctx, tm, ld32(service::kLaneAccess), op, address, value, ret);
}
inline u32 area_base(SH2Context& ctx, const Timing& tm, u32 ret) {
    return service_call(ctx, tm, service::kAreaBase, ret);
}
inline bool demo_play() {
    return ld8(kModeByte) == kDemoPlayMode;
}
inline u32 player_record(u32 r4) {
    return kPlayRecords + kRecordSize * (r4 & 0xFFFF);
}

// The absolute value of a signed long as the SH-2's neg gives it:
// 0x80000000 stays itself.
inline u32 magnitude(u32 v) {
    return i32(v) < 0 ? 0u - v : v;
}

} // namespace p_stv
