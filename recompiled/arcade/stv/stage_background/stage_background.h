// The stage backgrounds: the entry table's reset, open and set-up, the
// background driver object, and the per-frame update of an entry with its
// velocity ramp, handler calls, motion steps, page ring fill, map row
// streaming and edge refresh with their block writers; the layer script
// reader, the stick scroll control and the cell patch; and the two loader
// objects of slots 7-13, sprite sets and VDP2 items. The entry routines take
// the entry in r4 (the set-up and the cell patch in r5).
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "runtime/core/frame.h"

namespace p_stv {

// Callees of other subsystems, called directly.
void f_0601AEF0(SH2Context& ctx); // camera follows object r4; r0 0 or -1
void f_06053098(SH2Context& ctx); // signed r1 / r0
void f_060531F4(SH2Context& ctx); // signed r1 % r0, the dividend's sign
void f_06053374(SH2Context& ctx); // signed 16-bit r1 % r0
void f_06053BF4(SH2Context& ctx); // signed r0 -> double through the pointer at r15
void f_06053E5C(SH2Context& ctx); // unsigned r0 -> double through the pointer at r15
void f_06057B24(SH2Context& ctx); // r4 x r5
void f_06057B38(SH2Context& ctx); // r4 / r5 on the running CPU's divider
void f_06058746(SH2Context& ctx); // character r4 released
void f_0605B17C(SH2Context& ctx); // priority r5 for the screens r4
void f_0605B820(SH2Context& ctx); // scroll screen r4 from the record r5
void f_0605C164(SH2Context& ctx); // the eight cycle-pattern words at r4

void f_0602212A(SH2Context& ctx); // every entry freed, every plane buffer freed and zeroed
void f_0602097E(SH2Context& ctx); // r0 = the first free plane buffer, now taken, or 0
void f_06021D00(SH2Context& ctx); // entry r7 (or the first free one) opened; r0 = entry or 0
void f_06021D6C(SH2Context& ctx); // entry r5 set up from config r4, description r6, row script r7
void f_06021B44(SH2Context& ctx); // background driver (object handler)
void f_060214F4(SH2Context& ctx); // entry r4 prepared for the driver's first frame
void f_06021736(SH2Context& ctx); // per-frame camera, motion and scroll update of entry r4
void f_06021618(SH2Context& ctx); // entry r4's velocities moved toward their targets
void f_060216F6(SH2Context& ctx); // entry r4's armed handler routines called
void f_0602151E(SH2Context& ctx); // entry r4 moved freely by its velocity
void f_060215AE(SH2Context& ctx); // entry r4's x step
void f_060215DE(SH2Context& ctx); // entry r4's y step
void f_0602219C(SH2Context& ctx); // entry r4's whole page ring filled around its position
void f_06022624(SH2Context& ctx); // entry r4's velocity from player 2's stick and buttons
void f_060227A4(SH2Context& ctx); // r0 = entry r4's next script data word x 16, commands run
void f_06022800(SH2Context& ctx); // entry r4 moved, with the map rows it crosses streamed in
void f_06023050(SH2Context& ctx); // entry r4 moved, with the map cells it uncovers written
void f_06023F8A(SH2Context& ctx); // sprite set loader (object handler): one item a run
void f_0602405C(SH2Context& ctx); // sprite set loader started for set r4; r0 = 0 or -1
void f_06024088(SH2Context& ctx); // sprite set loader started on load list r4; r0 = 0 or -1
void f_060240B8(SH2Context& ctx); // VDP2 item stream (object handler): one chunk a frame
void f_06024226(SH2Context& ctx); // VDP2 item stream started for item r4, chunk r5; r0 = 0 or -1
void f_0602425A(SH2Context& ctx); // r0 = -1 while a VDP2 item stream runs in slot 7, else 0
void f_06024280(
    SH2Context& ctx); // patch r4 written into layer r5's page data and, near the view, its name table
void f_0602440C(SH2Context& ctx); // a rectangle of 2-byte map cells written into a page
void f_060244EC(SH2Context& ctx); // a rectangle of 4-byte map cells written into a page
void f_06020940(SH2Context& ctx); // r0 = the first entry in use with id r4, or 0
void f_0602126C(SH2Context& ctx); // r0 = the first free entry's index, or -1
void f_0602129A(SH2Context& ctx); // every open entry with id r4 closed
void f_060209B4(SH2Context& ctx); // r0 = entry r4's block data bytes
void f_060209FE(SH2Context& ctx); // r0 = entry r4's map bytes
void f_06020A3C(SH2Context& ctx); // r0 = next command; command r4 run with loop counters r5
void f_060211B0(SH2Context& ctx); // driver r4's two background programs, one frame
void f_0602134C(SH2Context& ctx); // entry r4's placed objects in x r5..r6, y r7..stack
void f_0602149A(SH2Context& ctx); // entry r4's placed objects in its window
void f_0602089A(SH2Context& ctx); // play screen restored after the continue screen
void f_060208C4(SH2Context& ctx); // the demonstration play's picture

namespace stage_background {

// Routines of other parts of the program, reached at their SH-2 addresses.
constexpr u32 kFreeEntry = 0x0602126C;
constexpr u32 kFindById = 0x06020940;
constexpr u32 kMapCellBytes = 0x060209B4;
constexpr u32 kPageTableBytes = 0x060209FE;
constexpr u32 kRunScripts = 0x060211B0;
constexpr u32 kSpawnRectangle = 0x0602134C;
constexpr u32 kSpawnAroundEntry = 0x0602149A;
constexpr u32 kStreamGraphicsItem = 0x06011266;
constexpr u32 kReserveLow = 0x06011E8C;
constexpr u32 kDivide = 0x06053098;
constexpr u32 kRemainder = 0x060531F4;
constexpr u32 kRemainder16 = 0x06053374;
constexpr u32 kAbsolute = 0x0605376C;
constexpr u32 kIntToDouble = 0x06053BF4;
constexpr u32 kUnsignedToDouble = 0x06053E5C;
constexpr u32 kDoubleMultiply = 0x06053CEC;
constexpr u32 kDoubleToInt = 0x06053B68;
constexpr u32 kFixedMultiply = 0x06057B24;
constexpr u32 kFixedDivide = 0x06057B38;
constexpr u32 kOpenChange = 0x06059470;
constexpr u32 kCloseChange = 0x06059484;
constexpr u32 kSetScroll = 0x060594C8;
constexpr u32 kSetZoom = 0x0605972E;
constexpr u32 kConfigureScreen = 0x0605B820;
constexpr u32 kBlockCopy = 0x0605EBCE;
constexpr u32 kShiftRight = 0x060536CC;
constexpr u32 kScriptCommand = 0x06020A3C;
constexpr u32 kCopyUnmask = 0x0605EB8C;
constexpr u32 kCopyState = 0x0605ECEE;

// v x 65536 through the run-time doubles (v converted as signed or as
// unsigned): 16 bytes reserved below r15 that the three routines consume,
// so r15 ends where it was. The calls return at ret, ret + 0x0C and
// ret + 0x12.
inline u32 times_65536(SH2Context& ctx, const Timing& tm, u32 v, bool is_signed, u32 ret) {
    u32* r = ctx.r;
    r[15] -= 16;
    const u32 area = r[15];
    push(ctx, area);
    r[0] = v;
    polled_call(ctx, tm, is_signed ? f_06053BF4 : f_06053E5C, ret);
    push(ctx, 0);
    push(ctx, 0x40F00000);
    push(ctx, area + 8);
    polled_call(ctx, tm, f_06053CEC, ret + 0x0C);
    polled_call(ctx, tm, f_06053B68, ret + 0x12);
    return r[0];
}
// A run-time division routine: dividend in r1, divisor in r0, result in r0.
inline u32 runtime_call(SH2Context& ctx, const Timing& tm, SH2Fn routine, u32 dividend, u32 divisor, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    polled_call(ctx, tm, routine, ret);
    return ctx.r[0];
}
// A 16.16 product or quotient of the fixed-point library: r4 op r5.
inline u32 fixed_call(SH2Context& ctx, const Timing& tm, SH2Fn routine, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, routine, ret);
    return ctx.r[0];
}

// The frame of the map streamers: r14 to r8, PR and MACL saved and the
// locals below them; r14 = the entry.
inline void open_streamer_frame(SH2Context& ctx, u32 locals) {
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= locals;
    ctx.r[14] = ctx.r[4];
}
inline void close_streamer_frame(SH2Context& ctx, u32 locals) {
    ctx.r[15] += locals;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
// A view long of entry e wrapped into 0 .. size << 25 (size the word at
// size_field, in pages): one remainder from above, whole sizes added from
// below; the size itself stays. A size that adds nothing ends the additions.
inline void wrap_view(SH2Context& ctx, const Timing& tm, u32 e, u32 field, u32 size_field, u32 ret) {
    const u32 extent = lds16(e + size_field) << 25;
    if (i32(ld32(e + field)) > i32(extent)) {
        st32(e + field, runtime_call(ctx, tm, f_060531F4, ld32(e + field), extent, ret));
        return;
    }
    while (i32(ld32(e + field)) < 0 && extent != 0) {
        st32(e + field, ld32(e + field) + extent);
        branch_poll(ctx, tm);
    }
}
// The spawn of a loader object (sprite sets, VDP2 items) in slots 7-13, which
// the two kinds share; r0 = the slot, or 0 when all seven are taken.
inline u32 spawn_loader(SH2Context& ctx, const Timing& tm, u32 handler, u32 ret) {
    ctx.r[4] = handler;
    ctx.r[5] = 7;
    ctx.r[6] = 7;
    polled_call(ctx, tm, f_06005CD8, ret);
    return ctx.r[0];
}

} // namespace stage_background
} // namespace p_stv
