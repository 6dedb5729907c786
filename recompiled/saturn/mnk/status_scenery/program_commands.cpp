// The background program's command interpreter: one command item per call,
// selected through the game image's offset table by its key, as the game's
// jump table does; a key without a handler here goes on at the address the
// jump would reach.
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/ship_flight.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "recompiled/saturn/mnk/status_scenery/to_fixed.h"
#include "runtime/core/frame.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

// Steps a script held in memory: r4 brings in the address of a command item, r14 walks over its
// index word and operands, and r0 hands back the address to go on from. f_060239EC sets up the
// frame and registers, then run_key picks the handler, which pulls operands through next_word and
// next_long. Jumps and loops work by overwriting r14. Where a spawn or lookup gives zero, the
// handler steps over the operands it did not read, so r14 still ends on the next item. Loop
// counters lie in the block at r5, so they last between calls.
Routine r_060239EC{module, 0x060239EC, f_060239EC, 560};

namespace {

// The table holds 42 signed words, 84 bytes, and so ends at 0x06023A88. That is also kJumpBase +
// 102, the address of the lowest key handled below.
constexpr u32 kCommandOffsetTable = 0x06023A34;
constexpr u32 kCommandCount = 42;
constexpr u32 kJumpBase = 0x06023A22;

constexpr u32 kCcctlImage = 0x060D94A8;
constexpr u32 kCcrtmdClear = 0x0000FDFF;
constexpr u32 kCcrtmd = 0x0200;

constexpr u32 kGameProgress = 0x06090120;

constexpr u32 kSupportHandler = 0x060364A8;
constexpr u32 kStreamingHandler = 0x06027264;

// The operand reader: r14 is the item pointer.
inline u32 next_word(SH2Context& ctx) {
    // Sign-extended, so a handler that compares or counts with the value as unsigned has to mask
    // it with 0xFFFF first.
    const u32 v = lds16(ctx.r[14]);
    ctx.r[14] += 2;
    return v;
}
inline u32 next_long(SH2Context& ctx) {
    // Read as two halves because items are only word-aligned: after the two-byte index word a long
    // may sit at an address the SH-2 cannot read as a long.
    const u32 high = ld16(ctx.r[14]);
    const u32 low = ld16(ctx.r[14] + 2);
    ctx.r[14] += 4;
    return high << 16 | low;
}

// The result comes back in r0, and the callers take zero to mean that there is no record to fill
// in.
void spawn(SH2Context& ctx, const Timing& tm, u32 handler, u32 first, u32 count, u32 ret) {
    u32* r = ctx.r;
    r[4] = handler;
    r[5] = first;
    r[6] = count;
    branch_poll(ctx, tm);
    call(ctx, f_06007C38, ret);
}

// Loop on the counter word at r5 + counter.
void loop(SH2Context& ctx, const Timing& tm, u32 counter) {
    u32* r = ctx.r;
    block(ctx, tm, 10);
    // Both operands are read before any decision, so that falling through leaves r14 just past the
    // item.
    const u32 n = next_word(ctx) & 0xFFFF;
    const u32 target = next_long(ctx);
    const u32 at = r[5] + counter;
    r[0] = ld16(at);
    // A counter other than zero means the loop is under way. With n = 3 the first arrival stores 2
    // and jumps, the second stores 1 and jumps, the third stores 0 and falls through: the body
    // runs three times and the counter is ready for reuse.
    if (r[0] != 0) {
        block(ctx, tm, 5);
        r[0] = (r[0] - 1) & 0xFFFF;
        st16(at, r[0]);
        if (r[0] != 0) r[14] = target;
        return;
    }
    block(ctx, tm, 4);
    // A count of 0 jumps without touching the counter, so it does the same on each arrival and
    // loops without end. A count of 1 falls straight through, as the body has already run once.
    if (n == 0) {
        r[14] = target;
    } else if (n != 1) {
        block(ctx, tm, 3);
        st16(at, n - 1);
        r[14] = target;
    }
}

// Spawns with kSupportHandler and fills the new record from the item. With by_progress the long
// operand is the base of a table of 8-byte entries, one for each 32 units of progress: 70 >> 5 = 2
// selects the entry at base + 16.
void supports(SH2Context& ctx, const Timing& tm, bool by_progress, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 10);
    r[10] = next_word(ctx); // a
    r[11] = next_word(ctx); // b
    u32 record = next_long(ctx);
    if (by_progress) {
        block(ctx, tm, 5);
        record += (ld32(kGameProgress) >> 5) * 8;
    }
    // r15 must point at the 12 bytes of locals reserved by f_060239EC, so nothing may be left
    // pushed when this runs.
    st32(r[15], record); // kept in the locals across the spawn
    spawn(ctx, tm, kSupportHandler, 7, 7, ret);
    block(ctx, tm, 3);
    if (r[0] == 0) {
        // Steps over the three words that the successful path reads below.
        r[14] += 6;
        return;
    }
    block(ctx, tm, 16);
    st32(r[0] + 0xA0, ld32(r[15]));
    st16(r[0] + 0x7E, r[10]);
    st16(r[0] + 0x80, r[11]);
    st16(r[0] + 0x70, next_word(ctx));
    st16(r[0] + 0x72, next_word(ctx));
    st16(r[0] + 0x5E, next_word(ctx));
}

// Keys 810, 926 and 1022: a spawn placed at whole-pixel x, y (and z).
void placed_spawn(SH2Context& ctx, const Timing& tm, u32 words, u32 ret) {
    // The argument words is the number of operand words after the handler address, and also
    // selects the layout: 2 is x, y; 4 adds the words for 0x5E and 0x70; 6 is x, y, z and the
    // words for 0x5E, 0x70 and 0x72.
    u32* r = ctx.r;
    block(ctx, tm, 8);
    const u32 first = next_word(ctx);
    const u32 count = next_word(ctx);
    const u32 handler = next_long(ctx);
    spawn(ctx, tm, handler, first, count, ret);
    block(ctx, tm, 3);
    r[10] = r[0];
    if (r[10] == 0) {
        r[14] += 2 * words;
        return;
    }
    const u32 x = ld16(r[14]);
    const u32 y = ld16(r[14] + 2);
    r[14] += 4;
    if (words == 2) {
        // This layout converts through the double routines, whose calls have return addresses of
        // their own. It leaves the field at 0x5E as the spawn set it.
        st32(r[10] + 52, to_fixed_by_doubles(ctx, tm, x, false, ret + 8));
        st32(r[10] + 56, to_fixed_by_doubles(ctx, tm, y, false, ret + 28));
        block(ctx, tm, 5);
        st32(r[10] + 60, 0);
        st16(r[10] + 0x70, 0);
        st16(r[10] + 0x72, 0);
        return;
    }
    block(ctx, tm, 16);
    // Whole pixels become 16.16 fixed point. The unsigned read does no harm to negative positions,
    // since the shift moves the sign bit to the top: 0xFFF0 gives 0xFFF00000, which is -16.0.
    st32(r[10] + 52, x << 16);
    st32(r[10] + 56, y << 16);
    if (words == 4) {
        st32(r[10] + 60, 0);
        st16(r[10] + 0x5E, next_word(ctx));
        st16(r[10] + 0x70, next_word(ctx));
        st16(r[10] + 0x72, 0);
        return;
    }
    const u32 z = ld16(r[14]);
    r[14] += 2;
    st32(r[10] + 60, z << 16);
    st16(r[10] + 0x5E, next_word(ctx));
    st16(r[10] + 0x70, next_word(ctx));
    st16(r[10] + 0x72, next_word(ctx));
}

void graphics_stream(SH2Context& ctx, const Timing& tm, bool only_on_play_screen, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    // The test comes before the spawn, so a skipped command creates no record. The 6 bytes are the
    // item word and the long after it.
    if (only_on_play_screen && ld32(kTextLanguage) != 0) {
        r[14] += 6;
        return;
    }
    spawn(ctx, tm, kStreamingHandler, 7, 7, ret);
    block(ctx, tm, 3);
    if (r[0] == 0) {
        r[14] += 6;
        return;
    }
    block(ctx, tm, 10);
    const u32 item = next_word(ctx);
    st16(r[0] + 24, item);
    // Written only once the spawn has succeeded, so a failed one leaves the current item number as
    // it was.
    if (only_on_play_screen) st16(kCurrentVdp2Item, item);
    st32(r[0] + 44, next_long(ctx));
}

// Makes two calls on the same first operand, which r10 keeps across the first. Each call takes its
// fifth argument on the stack. The first one stays there during the second call, and both are
// dropped together at the end.
void window_fade(SH2Context& ctx, const Timing& tm, u32 corner, u32 from, u32 to, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 10);
    r[14] += 2;
    r[10] = next_long(ctx); // m
    r[5] = next_long(ctx);
    r[4] = r[10];
    r[6] = corner;
    r[7] = corner;
    push(ctx, corner);
    polled_call(ctx, tm, f_06060E0C, ret);
    block(ctx, tm, 10);
    r[4] = r[10];
    r[5] = next_long(ctx);
    r[6] = next_long(ctx);
    r[7] = from;
    push(ctx, to);
    polled_call(ctx, tm, f_06060CB8, ret + 16);
    r[15] += 8;
}

// Expects r6 and r7 as f_060239EC loaded them: the address of the changed-groups byte and the mask
// 0xFDFF. The mask clears bit 9 of the image (0x0201 becomes 0x0001), and with on set the bit is
// then put back.
void ratio_mode(SH2Context& ctx, const Timing& tm, bool on) {
    u32* r = ctx.r;
    block(ctx, tm, on ? 10 : 8);
    st8(r[6], ld8(r[6]) | 0x80);
    r[0] = ld16(kCcctlImage) & r[7];
    if (on) {
        st16(kCcctlImage, r[0]);
        r[0] = ld16(kCcctlImage) | kCcrtmd;
    }
    st16(kCcctlImage, r[0]);
}

// Runs the handler of a key; false when the key has none here.
bool run_key(SH2Context& ctx, const Timing& tm, i32 key) {
    u32* r = ctx.r;
    // The key is the handler's distance from kJumpBase, so key 102 lies at 0x06023A88. Calls pass
    // h plus an offset as the return address, which ties each offset to its own handler.
    const u32 h = kJumpBase + u32(key); // return addresses inside the handler
    switch (key) {
    case 102:
        block(ctx, tm, 4);
        r[14] += 2;
        // The target replaces the item pointer, so the caller receives it as the next command's
        // address.
        r[14] = next_long(ctx);
        return true;
    case 120:
        loop(ctx, tm, 2);
        return true;
    case 122:
        loop(ctx, tm, 0);
        return true;
    case 190:
    case 248: {
        block(ctx, tm, 4);
        r[4] = next_word(ctx);
        polled_call(ctx, tm, f_060238F0, h + 8);
        const u32 longs = key == 190 ? 3 : 6;
        block(ctx, tm, 3);
        if (r[0] == 0) {
            // No entry was found: steps over 12 bytes for key 190 or 24 for key 248.
            r[14] += 4 * longs;
            return true;
        }
        const u32 field = key == 190 ? entry::kVelX : entry::kTargetVelX;
        for (u32 k = 0; k < longs; k++) {
            block(ctx, tm, 5);
            st32(r[0] + field + 4 * k, next_long(ctx));
        }
        return true;
    }
    case 358: {
        block(ctx, tm, 5);
        // Masked because the id is compared with an unsigned read; a sign-extended id of 0x8000 or
        // more would never match.
        const u32 id = next_word(ctx) & 0xFFFF;
        const u32 v = next_word(ctx);
        r[1] = kLinkedEntryTable;
        for (r[2] = 0; r[2] < kLinkedEntries; r[2]++, r[1] += kLinkedEntrySize) {
            block(ctx, tm, 6);
            // The scan does not stop at a match, so entries sharing the id all receive the signal.
            if (ld16(r[1] + entry::kId) == id) st16(r[1] + entry::kHookSignal, v);
            if (r[2] + 1 < kLinkedEntries) branch_poll(ctx, tm);
        }
        return true;
    }
    case 514: {
        block(ctx, tm, 6);
        const u32 v = next_word(ctx);
        st16(next_long(ctx), v);
        return true;
    }
    case 532: {
        block(ctx, tm, 6);
        r[14] += 2;
        // The address is read in a statement of its own because C++ does not fix the order in
        // which arguments are evaluated, and two reads in one call could swap address and value.
        const u32 a = next_long(ctx);
        st32(a, next_long(ctx));
        return true;
    }
    case 562:
        block(ctx, tm, 5);
        r[5] = next_word(ctx);
        r[6] = next_word(ctx);
        r[4] = next_word(ctx);
        polled_call(ctx, tm, f_06007DD8, h + 12);
        return true;
    case 576:
        block(ctx, tm, 6);
        r[5] = next_word(ctx);
        r[6] = next_word(ctx);
        r[4] = next_long(ctx);
        polled_call(ctx, tm, f_06007D94, h + 16);
        return true;
    case 600:
        supports(ctx, tm, false, h + 14);
        return true;
    case 694:
        supports(ctx, tm, true, h + 26);
        return true;
    case 788: {
        block(ctx, tm, 6);
        const u32 first = next_word(ctx);
        const u32 count = next_word(ctx);
        spawn(ctx, tm, next_long(ctx), first, count, h + 16);
        return true;
    }
    case 810:
        placed_spawn(ctx, tm, 2, h + 16);
        return true;
    case 926:
        placed_spawn(ctx, tm, 4, h + 16);
        return true;
    case 1022:
        placed_spawn(ctx, tm, 6, h + 16);
        return true;
    case 1096:
    case 1106:
    case 1136:
        block(ctx, tm, 3);
        r[4] = next_word(ctx);
        polled_call(ctx, tm, key == 1096 ? f_0600DDDC : key == 1106 ? f_06027208 : f_0600DDEA, h + 6);
        return true;
    case 1116:
    case 1146:
        block(ctx, tm, 6);
        r[4] = next_long(ctx);
        polled_call(ctx, tm, key == 1116 ? f_06027234 : f_0600DE40, h + 12);
        return true;
    case 1166: {
        block(ctx, tm, 6);
        r[10] = next_word(ctx) & 0xFFFF;
        r[11] = next_word(ctx);
        r[14] += 2;
        if (r[10] > 0) {
            // Calls once for each number from r11 upwards: a count of 3 and a start of 10 give 10,
            // 11 and 12. The bound and start are reread from r10 and r11 each time, so the callee
            // has to preserve them.
            for (u32 i = 0; i < r[10]; i++) {
                block(ctx, tm, 5);
                r[4] = r[11] + i;
                polled_call(ctx, tm, f_0605BEEE, h + 18);
            }
        }
        return true;
    }
    case 1198:
        graphics_stream(ctx, tm, false, h + 10);
        return true;
    case 1234:
        graphics_stream(ctx, tm, true, h + 18);
        return true;
    case 1326:
        window_fade(ctx, tm, u32(-255), kColourOffsetDark, kNormalColour, h + 20);
        return true;
    case 1398:
        window_fade(ctx, tm, r[12], kNormalColour, kColourOffsetDark, h + 20);
        return true;
    case 1476: {
        block(ctx, tm, 12);
        const u32 w = ld16(r[14]);
        r[14] += 2;
        r[4] = next_long(ctx);
        r[5] = next_long(ctx);
        r[6] = next_long(ctx);
        // One word carries two arguments: the high byte goes unsigned into r7, the low byte
        // sign-extended onto the stack. 0x12F0 gives 0x12 and 0xFFFFFFF0.
        r[7] = (w >> 8) & 0xFF;
        push(ctx, exts8(w));
        polled_call(ctx, tm, f_0605EAB0, h + 30);
        r[15] += 4;
        return true;
    }
    case 1546:
        block(ctx, tm, 6);
        r[5] = next_word(ctx);
        r[4] = next_long(ctx);
        polled_call(ctx, tm, f_0605E920, h + 16);
        return true;
    case 1574: {
        block(ctx, tm, 6);
        r[4] = next_word(ctx);
        // The routine to call is itself an operand, so the script data decides where control goes.
        const u32 routine = next_long(ctx);
        r[6] = kVdp2ChangedGroups;
        r[7] = kCcrtmdClear;
        polled_via(ctx, tm, routine, h + 16);
        return true;
    }
    case 1602:
        block(ctx, tm, 3);
        r[4] = next_word(ctx);
        polled_call(ctx, tm, f_06011C92, h + 6);
        return true;
    case 1612:
        block(ctx, tm, 6);
        r[4] = next_long(ctx);
        polled_call(ctx, tm, f_06011C5E, h + 12);
        return true;
    case 1632:
        block(ctx, tm, 6);
        r[14] += 2;
        r[4] = next_long(ctx);
        polled_call(ctx, tm, f_0605F908, h + 14);
        return true;
    case 1654:
        ratio_mode(ctx, tm, false);
        return true;
    case 1706:
        ratio_mode(ctx, tm, true);
        return true;
    case 1726:
        block(ctx, tm, 1);
        return true;
    case 1730: {
        block(ctx, tm, 6);
        r[14] += 2;
        r[10] = next_long(ctx);
        r[4] = r[10];
        branch_poll(ctx, tm);
        call(ctx, f_06024256, h + 12);
        block(ctx, tm, 3);
        r[4] = r[10];
        r[5] = kResetScreenConfig;
        polled_call(ctx, tm, f_0605EFC4, h + 20);
        return true;
    }
    case 1760: {
        block(ctx, tm, 6);
        r[4] = next_word(ctx) & 0xFF;
        r[5] = 208;
        r[6] = 48;
        polled_call(ctx, tm, f_06007EDA, h + 12);
        block(ctx, tm, 4);
        // The result of the first call is passed on only while the view select is zero; otherwise
        // it is dropped.
        if (ld32(flow::kViewSelect) == 0) {
            r[4] = r[0];
            polled_call(ctx, tm, f_0601D9A0, h + 22);
        }
        return true;
    }
    case 1796:
        polled_call(ctx, tm, f_06012072, h + 4);
        return true;
    case 1806: {
        block(ctx, tm, 6);
        r[4] = next_word(ctx) & 0xFFFF;
        polled_call(ctx, tm, ld8(kModeByte) == 6 ? f_06011FF4 : f_06012004, h + 14);
        return true;
    }
    case 1840:
        polled_call(ctx, tm, f_06012086, h + 4);
        return true;
    default:
        return false;
    }
}

} // namespace

void f_060239EC(SH2Context& ctx) {
    enter(ctx, r_060239EC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= 12;
    r[14] = r[4];
    // Only the low byte selects the command; the high byte is ignored.
    const u32 n = ld16(r[14]) & 0xFF;
    r[14] += 2;
    // An index of 42 or more has no table entry. Only its index word is consumed, and the returned
    // address is the item plus 2.
    if (n < kCommandCount) {
        block(ctx, tm, 12);
        r[4] = kSpctlImage;
        r[6] = kVdp2ChangedGroups;
        r[7] = kCcrtmdClear;
        r[12] = 0;
        r[13] = 0x06007C38;
        const i32 key = i32(lds16(kCommandOffsetTable + 2 * n));
        // Leaves with the frame still on the stack and r14 just past the index word, so the code
        // at the target takes over both the operands and the cleanup.
        if (!run_key(ctx, tm, key)) return jump_via(ctx, kJumpBase + u32(key));
    }
    block(ctx, tm, 9);
    // Taken before the saved registers are restored, because r14 then gets the caller's value
    // back.
    r[0] = r[14];
    r[15] += 12;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_mnk
