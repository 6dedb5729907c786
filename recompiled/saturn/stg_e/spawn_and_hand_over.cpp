// The first handler of the sequence's two-stage object: it takes its place
// on its parent and draws itself, then in its second call spawns its
// children from two lists at its own position and hands its slot over to the
// run-and-wander handler.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

// Takes a slot through two calls, chosen by the phase byte: the first fills the drawable record
// and fixes the child count, and the second spawns and hands over. Both spawn lists are copied to
// the stack frame on every call, though only the second reads them. Children start from the slot's
// own x and y, so the placing must come before the spawning. A phase above 1 only unwinds the
// frame.
Routine r_060E1B82{module, 0x060E1B82, f_060E1B82, 246};

namespace {
using namespace wanderer_slot;

constexpr u32 kSpawnLists = 0x060E959C; // lists A and B, 24 bytes each
constexpr u32 kListBytes = 24;
constexpr u32 kListCopy = 2 * kListBytes;
constexpr u32 kFirstSlot = 256;
constexpr u32 kSlotsSearched = 128;
constexpr u32 kListBSpawns = 8;
constexpr u32 kShift = 0x000B0000; // 11.0: the variant-1 children's y shift
constexpr u32 kShiftAbove = 0x00100000;

namespace at {
constexpr u32 kScript = 0x58;
constexpr u32 kPlace = 0x60;
constexpr u32 kDraw = 0x68;
constexpr u32 kSpawnA = 0xA8;
constexpr u32 kSpawnB = 0x116;
constexpr u32 kDrawAgain = 0x14A;
constexpr u32 kHandOver = 0x158;
} // namespace at

void leave(SH2Context& ctx) {
    // Undoes the entry in reverse order: the 48-byte list copy, then the return address, then the
    // saved registers.
    ctx.r[15] += kListCopy;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void first_call(const OverlayCode& c, u32 s) {
    c.run(0x2E, 0x5A, 34);
    // The drawable record starts 16 bytes into the slot and takes in these fields, so they are
    // filled before the record is drawn.
    st16(s + kDrawMode, 0x0080);
    st8(s + kSize, 30);
    st16(s + kColour, 0x0680);
    st32(s + kPatternTable, kWandererPatterns);
    st8(s + kCleared, 0);
    st8(s + kCleared + 1, 0);
    st16(s + kPattern, 1);
    c.call(p_mnk::f_0601617C, at::kScript, s + kRecord, kWandererScript);
    c.run(0x5C, 0x62, 3);
    c.call(p_mnk::f_06032912, at::kPlace, s);
    c.run(0x64, 0x6A, 3);
    c.call(p_mnk::f_0600DF42, at::kDraw, s + kRecord);
    c.run(0x6C, 0x86, 16);
    st16(s + kWanderFrames, 1);
    // The count is kept in the slot for the next call: 30 for variant 2, 36 for the others.
    st16(s + kSpawnCount, ld32(kShipVariant) == 2 ? 30 : 36);
    st8(s + kPhase, ld8(s + kPhase) + 1);
}

// One spawn from a list of the copy: slots 256-383, the base heading ours.
u32 spawn(const OverlayCode& c, u32 jsr, u32 s, u32 list) {
    SH2Context& ctx = c.ctx;
    // The fifth argument goes on the stack and is dropped after the call. The list pointer is an
    // absolute address, so this push does not shift it.
    push(ctx, kSlotsSearched);
    const u32 child = c.call(p_mnk::f_060324A4, jsr, s, list, lds16(s + kHeading), kFirstSlot);
    ctx.r[15] += 4;
    return child;
}

void second_call(const OverlayCode& c, u32 s, u32 lists) {
    SH2Context& ctx = c.ctx;
    c.run(0x88, 0x94, 6);
    for (i32 i = 0; i < i32(lds16(s + kSpawnCount)); i++) {
        c.run(0x96, 0xAA, 11);
        const u32 child = spawn(c, at::kSpawnA, s, lists);
        c.run(0xAC, 0xB0, 3);
        // Zero means no child was made. The pass still counts, so fewer children than the spawn
        // count may appear.
        if (child != 0) {
            c.run(0xB2, 0xC2, 12);
            const u32 x = ld32(s + kX);
            st32(child + kOffsetX, x);
            st32(child + kX, x);
            u32 y = ld32(s + kY);
            if (ld32(kShipVariant) == 1) {
                c.run(0xC4, 0xD2, 9);
                // The signed offset from the parent picks the direction, but the shift is applied
                // to our own y: with y at 100.0, an offset of 20.0 gives 89.0 and one of exactly
                // 16.0 gives 111.0.
                y = i32(ld32(s + kOffsetY)) > i32(kShiftAbove) ? y - kShift : y + kShift;
            }
            c.run(0xD4, 0xDC, 6);
            st32(child + kOffsetY, y);
            st32(child + kY, y);
        }
        c.run(0xDE, 0xE8, 6);
        branch_poll(ctx, c.tm);
    }
    c.run(0xEA, 0xF0, 3);
    for (u32 i = 0; i < kListBSpawns; i++) {
        c.run(0x102, 0x118, 11);
        // List B starts 24 bytes into the copy, and its children get no variant shift.
        const u32 child = spawn(c, at::kSpawnB, s, lists + kListBytes);
        c.run(0x11A, 0x11E, 3);
        if (child != 0) {
            c.run(0x120, 0x136, 16);
            st32(child + kOffsetX, ld32(s + kX));
            st32(child + kX, ld32(s + kX));
            st32(child + kOffsetY, ld32(s + kY));
            st32(child + kY, ld32(s + kY));
        }
        c.run(0x138, 0x140, 5);
        branch_poll(ctx, c.tm);
    }
    c.run(0x142, 0x14C, 6);
    // The object is drawn before its handler changes, so the spawning call draws it too.
    c.call(p_mnk::f_0600DF42, at::kDrawAgain, s + kRecord);
    c.run(0x14E, 0x15A, 6);
    c.call(p_mnk::f_06007EC8, at::kHandOver, kWandererHandler, s);
}

} // namespace

void f_060E1B82(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1B82);
    c.run(0x00, 0x2C, 46);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kListCopy;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 lists = ctx.r[15];
    p_mnk::copy_table(lists, kSpawnLists, kListCopy);
    const u32 phase = ld8(s + kPhase);
    if (phase == 0)
        first_call(c, s);
    else if (phase == 1)
        second_call(c, s, lists);
    else
        c.run(0x15C, 0x15E, 2);
    leave(ctx);
}

} // namespace p_stg_e
