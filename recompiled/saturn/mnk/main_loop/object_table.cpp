// object_table: the 384 slots of per-frame objects, their clears, spawners,
// activators, searches and removals, and the runner that calls every active
// slot's handler once a frame between the sound driver's hook and flush.
//
// No routine checks a range against the table: callers keep their ranges
// inside it, and anything else still reads and writes through the bus.
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Hands out slots and takes them back through one byte: a slot whose kind is 0 is free. The
// spawners look for such a slot and the activators take one they are given, and both fill it
// through activate; the removals only zero the kind, so the other bytes stay until something
// overwrites them. Arguments arrive in r4 to r6 and results leave in r0. What a full table or
// range returns differs by routine, either 0 or kObjectTableEnd, so a caller must test for the
// right one.
Routine r_06007BB0{module, 0x06007BB0, f_06007BB0, 26};
Routine r_06007BE8{module, 0x06007BE8, f_06007BE8, 12};
Routine r_06007C04{module, 0x06007C04, f_06007C04, 24};
Routine r_06007C38{module, 0x06007C38, f_06007C38, 44};
Routine r_06007CEC{module, 0x06007CEC, f_06007CEC, 46};
Routine r_06007D94{module, 0x06007D94, f_06007D94, 30};
Routine r_06007DD8{module, 0x06007DD8, f_06007DD8, 40};
Routine r_06007E30{module, 0x06007E30, allocate_object_slot_06007E30, 30};
Routine r_06007E74{module, 0x06007E74, f_06007E74, 16};
Routine r_06007E98{module, 0x06007E98, f_06007E98, 20};
Routine r_06007EC8{module, 0x06007EC8, f_06007EC8, 9};
Routine r_06007EDA{module, 0x06007EDA, f_06007EDA, 32};
Routine r_06007F28{module, 0x06007F28, f_06007F28, 28};

namespace {

// The arithmetic wraps at 32 bits, so a sign-extended number works too: -1 gives the address one
// slot below the table.
inline u32 slot_address(u32 number) {
    return kObjectTable + number * kObjectSlotSize;
}

// Kind 1, the handler, and the three state bytes cleared, in the game's order.
inline void activate(u32 at, u32 handler, u32 phase) {
    // Fields not written here keep what the slot's last user left, so a new handler cannot count
    // on them being zero. The phase is the caller's choice: 0 everywhere except in f_06007EC8,
    // which passes 1.
    st8(at + slot::kKind, 1);
    st32(at + slot::kHandler, handler);
    st8(at + slot::kPhase, phase);
    st8(at + slot::kOwned3, 0);
    st8(at + slot::kOwned1, 0);
}

// The spawners' search: r6's low 16 bits hold the count, bit 15 a downward
// search from the range's last slot. Returns the free slot's address or 0.
u32 find_free(SH2Context& ctx, const Timing& tm, u32 first, u32 count_word) {
    u32* r = ctx.r;
    // A count word of 0x8003 with first slot 10 means downward over three slots: the cursor starts
    // at 10 + 2 = 12 and visits 12, 11, 10. With 0x0003 it visits 10, 11, 12.
    const bool down = (count_word & 0x8000) != 0;
    const u32 count = count_word & 0x7FFF;
    block(ctx, tm, 12);
    r[14] = slot_address(first);
    i32 step = i32(kObjectSlotSize);
    if (down) {
        r[14] += (count - 1) * kObjectSlotSize;
        step = -step;
    }
    r[13] = 0;
    // This test must stay ahead of the loop, which reads a slot before it compares the counter.
    // For the word 0x8000 the cursor has already moved one slot below the range, but nothing is
    // read through it.
    if (count == 0) return 0;
    for (;;) {
        block(ctx, tm, 6);
        r[0] = lds8(r[14] + slot::kKind);
        if (r[0] == 0) return r[14];
        r[13] += 1;
        r[14] += u32(step);
        if (r[13] >= count) return 0;
        branch_poll(ctx, tm);
    }
}

} // namespace

// Frees the whole table by zeroing the five fields that activate writes; the rest of each slot is
// left alone. f_06007BE8 is the one that wipes everything.
void f_06007BB0(SH2Context& ctx) {
    enter(ctx, r_06007BB0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 5);
    r[0] = 0;
    r[1] = kObjectTable;
    r[2] = 0;
    for (;;) {
        // Three slots a pass.
        block(ctx, tm, 50);
        for (u32 k = 0; k < 3; k++) {
            const u32 at = r[1] + k * kObjectSlotSize;
            st8(at + slot::kKind, r[0]);
            st8(at + slot::kPhase, r[0]);
            st8(at + slot::kOwned3, r[0]);
            st8(at + slot::kOwned1, r[0]);
            st32(at + slot::kHandler, r[0]);
        }
        r[1] += 3 * kObjectSlotSize;
        r[2] += 1;
        // 384 / 3 = 128 passes. The slot count has to stay a multiple of three, or the last slots
        // would be missed.
        if (r[2] >= kObjectSlots / 3) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    rts(ctx);
}

// Zeroes every byte of the table, parents, child counts and handler data included, with no regard
// to slot borders.
void f_06007BE8(SH2Context& ctx) {
    enter(ctx, r_06007BE8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 5);
    r[1] = kObjectTable;
    r[2] = 0;
    r[3] = 0;
    for (;;) {
        // Three longs a pass.
        block(ctx, tm, 13);
        st32(r[1], r[3]);
        st32(r[1] + 4, r[3]);
        st32(r[1] + 8, r[3]);
        r[1] += 12;
        r[2] += 1;
        // 384 slots make 32 passes for each byte of slot size, so the division is exact and no
        // tail is left over.
        if (r[2] >= kObjectSlots * kObjectSlotSize / 12) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    rts(ctx);
}

// Takes the lowest free slot of the whole table for the handler in r4 and returns its address. A
// full table gives kObjectTableEnd, not 0.
void f_06007C04(SH2Context& ctx) {
    enter(ctx, r_06007C04);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, r[14]);
    r[14] = kObjectTable;
    r[1] = 0;
    for (;;) {
        block(ctx, tm, 6);
        r[0] = lds8(r[14] + slot::kKind);
        if (r[0] == 0) {
            block(ctx, tm, 15);
            activate(r[14], r[4], 0);
            r[0] = r[14];
            break;
        }
        r[1] += 1;
        r[14] += kObjectSlotSize;
        if (r[1] >= kObjectSlots) {
            block(ctx, tm, 2);
            r[0] = kObjectTableEnd;
            break;
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 5);
    r[14] = pop(ctx);
    rts(ctx);
}

namespace {
// f_06007C38 and f_06007CEC: one body, the second also clears the child count.
void spawn_in_range(SH2Context& ctx, const Timing& tm, bool clear_children) {
    // r4 is the handler, r5 the first slot and r6 the count word. r14 and r13 are saved because
    // find_free uses them as its cursor and counter.
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, r[14]);
    push(ctx, r[13]);
    const u32 at = find_free(ctx, tm, exts16(r[5]), r[6] & 0xFFFF);
    if (at != 0) {
        block(ctx, tm, clear_children ? 18 : 15);
        activate(at, r[4], 0);
        if (clear_children) st8(at + slot::kChildCount, 0);
    }
    // A range with no free slot returns 0 here, unlike f_06007C04, and nothing has been written in
    // that case.
    r[0] = at;
    block(ctx, tm, 7);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

// Spawns in a range but leaves the child count as the slot's last user had it.
void f_06007C38(SH2Context& ctx) {
    enter(ctx, r_06007C38);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    spawn_in_range(ctx, tm, false);
}

// Spawns in a range for objects that need their child count to start from zero.
void f_06007CEC(SH2Context& ctx) {
    enter(ctx, r_06007CEC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    spawn_in_range(ctx, tm, true);
}

// Frees the slots of a range (first slot in r5, count in r6) whose handler is r4. It calls no
// release routine, so f_06007DD8 is the one to use where children must go too.
void f_06007D94(SH2Context& ctx) {
    enter(ctx, r_06007D94);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, r[14]);
    r[14] = slot_address(exts16(r[5]));
    r[6] = exts16(r[6]);
    r[1] = 0;
    if (r[6] != 0) {
        for (;;) {
            block(ctx, tm, 7);
            // The kind is not looked at, so a free slot that still holds this handler matches as
            // well and is simply zeroed again.
            r[0] = ld32(r[14] + slot::kHandler);
            if (r[0] == r[4]) {
                block(ctx, tm, 3);
                st8(r[14] + slot::kKind, 0);
            }
            block(ctx, tm, 5);
            r[1] += 1;
            r[14] += kObjectSlotSize;
            if (r[1] >= r[6]) break;
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, 5);
    r[14] = pop(ctx);
    rts(ctx);
}

// Frees the slots of a range whose kind equals the low byte of r4, calling f_0601788A on each one
// first.
void f_06007DD8(SH2Context& ctx) {
    enter(ctx, r_06007DD8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 22);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, r[10]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st8(r[15], r[4]); // the kind, kept while the release calls use r4
    r[14] = slot_address(exts16(r[5]));
    r[13] = exts16(r[6]);
    r[12] = 0;
    r[11] = kObjectSlotSize;
    r[10] = entry::kReleaseChildren;
    // The loop tests its counter at the bottom, so a count of zero has to be turned away here.
    if (r[13] != 0) {
        for (;;) {
            block(ctx, tm, 8);
            r[2] = lds8(r[15]);
            r[3] = lds8(r[14] + slot::kKind);
            // Both bytes were loaded with sign extension; the masks bring them back to plain
            // bytes.
            if ((r[3] & 0xFF) == (r[2] & 0xFF)) {
                block(ctx, tm, 4);
                // The release runs while the kind is still set and the slot is cleared only
                // afterwards. The cursor, counter, limit and step live in r11 to r14, so the loop
                // depends on the call preserving them.
                r[4] = r[14];
                polled_call(ctx, tm, f_0601788A, 0x06007E0C);
                block(ctx, tm, 3);
                st8(r[14] + slot::kKind, 0);
            }
            block(ctx, tm, 5);
            r[12] += 1;
            r[14] += r[11];
            if (r[12] >= r[13]) break;
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, 20);
    // Drops the long that held the kind; without this the pops below would each read the wrong
    // word.
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[10] = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Searches only the kEnemySlots slots from kEnemyFirstSlot. The arguments differ from the other
// spawners: r4 is the parent's address and r5 the handler. When none is free it returns
// kObjectTableEnd.
void allocate_object_slot_06007E30(SH2Context& ctx) {
    enter(ctx, r_06007E30);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, r[14]);
    push(ctx, r[12]);
    r[14] = slot_address(kEnemyFirstSlot);
    r[12] = 0;
    for (;;) {
        block(ctx, tm, 6);
        r[0] = lds8(r[14] + slot::kKind);
        if (r[0] == 0) {
            block(ctx, tm, 26);
            activate(r[14], r[5], 0);
            st8(r[14] + slot::kChildCount, 0);
            st32(r[14] + slot::kParent, r[4]);
            // The parent's first byte is copied at spawn time, so a later change to the parent
            // does not show here.
            st8(r[14] + slot::kParentKind, ld8(r[4]));
            r[0] = r[14];
            break;
        }
        r[12] += 1;
        r[14] += kObjectSlotSize;
        if (r[12] >= kEnemySlots) {
            block(ctx, tm, 2);
            r[0] = kObjectTableEnd;
            break;
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 7);
    r[12] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Takes slot number r5 without looking at its kind: whatever was active there is overwritten.
// Returns the slot's address.
void f_06007E74(SH2Context& ctx) {
    enter(ctx, r_06007E74);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 24);
    r[0] = slot_address(exts16(r[5]));
    activate(r[0], r[4], 0);
    rts(ctx);
}

void f_06007E98(SH2Context& ctx) {
    enter(ctx, r_06007E98);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 30);
    r[0] = slot_address(exts16(r[5]));
    activate(r[0], r[4], 0);
    // r4 is reused as the zero to store, which is possible only because activate has already
    // consumed the handler.
    r[4] = 0;
    st8(r[0] + slot::kChildCount, r[4]);
    st16(r[0] + slot::kStartWord, r[6]);
    rts(ctx);
}

// Unlike its neighbours it takes a slot address in r5, not a number, and returns 0 instead of the
// address.
void f_06007EC8(SH2Context& ctx) {
    enter(ctx, r_06007EC8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 18);
    activate(r[5], r[4], 1);
    r[0] = 0;
    rts(ctx);
}

// Returns the address of the first slot in the range whose kind is r4, or 0. Kind 0 therefore
// finds a free slot.
void f_06007EDA(SH2Context& ctx) {
    enter(ctx, r_06007EDA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 9);
    r[1] = slot_address(exts16(r[5]));
    r[6] = exts16(r[6]);
    r[4] &= 0xFFFF;
    r[2] = 0;
    r[0] = 0;
    // The count is compared as signed, so zero or a negative count returns 0 without reading a
    // slot.
    if (i32(r[6]) <= 0) {
        block(ctx, tm, 2);
        rts(ctx);
        return;
    }
    for (;;) {
        block(ctx, tm, 7);
        // The kind is loaded without sign extension while r4 keeps 16 bits, so a value above 255
        // can never match.
        r[3] = ld8(r[1] + slot::kKind);
        if (r[3] == r[4]) {
            block(ctx, tm, 3);
            r[0] = r[1];
            break;
        }
        r[2] += 1;
        r[1] += kObjectSlotSize;
        if (i32(r[2]) >= i32(r[6])) {
            block(ctx, tm, 3);
            r[0] = 0;
            break;
        }
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_06007F28(SH2Context& ctx) {
    enter(ctx, r_06007F28);
    // Everything reached from here may take the fully timed tier during stage
    // play, the flush included; the slave leaves the flag alone.
    u8 unchanged = ostrel_timing::issuing_combat_work;
    // On the slave the scope is bound to the local copy, so the shared flag is not written.
    FlagScope<u8> issuing(ctx.cpu == 0 ? ostrel_timing::issuing_combat_work : unchanged, 1);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[13] = kObjectTableEnd;
    polled_call(ctx, tm, f_0604F6DE, 0x06007F36);
    block(ctx, tm, 3);
    r[14] = kObjectTable;
    for (;;) {
        block(ctx, tm, 5);
        // The kind is read when the walk reaches the slot. An object spawned into a higher slot by
        // a handler thus runs in the same frame, one spawned into a lower slot waits for the next,
        // and one freed ahead of the walk is skipped.
        r[0] = lds8(r[14] + slot::kKind);
        if (r[0] != 0) {
            block(ctx, tm, 6);
            r[3] = ld32(r[14] + slot::kHandler);
            r[4] = r[14];
            polled_via(ctx, tm, r[3], 0x06007F48);
        }
        block(ctx, tm, 4);
        r[14] += kObjectSlotSize;
        // The end is tested for equality, so handlers must give r13 and r14 back unchanged.
        if (r[14] == r[13]) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 12);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    // The saved registers and pr are restored first, so the flush returns straight to this
    // routine's caller.
    jump(ctx, f_0604F5DC);
}

} // namespace p_mnk
