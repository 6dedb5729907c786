// The steps that the remains handlers share.
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk::remains_steps {

using namespace remains;
namespace callee = remains_callee;

// Saves r14 before it is overwritten with the argument in r4. The other steps find the slot
// through r14, so this must come before them. It charges no instructions itself; the handler does
// that first.
void enter_frame(SH2Context& ctx, u32 locals) {
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= locals;
    ctx.r[14] = ctx.r[4];
}

// Charges the epilogue at the walk's current offset, so the handler sets that first. `locals` must
// equal the value given to enter_frame, or PR and the saved registers are popped from the wrong
// place.
void leave_frame(Walk& w, u32 locals) {
    SH2Context& ctx = w.c.ctx;
    w.run(10);
    ctx.r[15] += locals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Kinds 0 to 5 get a routine only, 6 to 8 also lose their velocity, and a higher kind leaves the
// slot as it was. An early return leaves the walk's offset before the skipped blocks.
void companion_choice(Walk& w) {
    const u32 s = w.slot();
    w.run(6);
    const u32 kind = companion_kind(s);
    if (kind > 8) return;
    w.run(4);
    st32(s + kCompanion, remains_data::kCompanionRoutines[kind]);
    if (kind < 6) return;
    w.run(4);
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
}

void shot_pattern(Walk& w, u32 record) {
    w.run(4);
    w.call(f_060464A8, record, shot_pattern_number(w.slot()));
}

// Each byte of the group word holds a first index and a count, and the stored ends are exclusive:
// 0x2315 gives group A 2 to 5 and group B 1 to 6. The group A fields held the set-up's parameter
// words until now, so a handler must read those beforehand.
void group_unpack(Walk& w) {
    const u32 s = w.slot();
    w.run(12);
    const i32 g = i32(lds16(s + kGroupWord));
    st16(s + kGroupAFirst, u32(g >> 12) & 15);
    st16(s + kGroupAEnd, (u32(g >> 8) & 15) + ld16(s + kGroupAFirst));
    w.run(10);
    st16(s + kGroupBFirst, u32(g >> 4) & 15);
    st16(s + kGroupBEnd, (u32(g) & 15) + ld16(s + kGroupBFirst));
}

// Overwrites the first long of `list` before the spawn reads it. If no object comes back, nothing
// else changes.
void companion_spawn(Walk& w, u32 list) {
    const u32 s = w.slot();
    w.run(4);
    st32(list, ld32(s + kCompanion));
    const u32 companion = w.call(f_06031F9E, s + kSprite, list, kEffectFirstSlot, kEffectSlots);
    w.run(2);
    if (companion == 0) return;
    w.run(6);
    st32(companion + kZ, ld32(companion + kZ) + remains_data::kCompanionRise);
    st32(companion + kLink, ld32(s + kLink));
}

void mark_group_a(Walk& w) {
    const u32 s = w.slot();
    w.run(3);
    const u32 top = w.at;
    for (u32 i = ld16(s + kGroupAFirst); before(i, ld16(s + kGroupAEnd)); i++) {
        w.at = top;
        w.run(6);
        st16(record_at(s, i) + run_field::kDrawMode, 0x180);
        w.loop_back();
    }
    // Six instructions make a pass of 12 bytes. The offset is set outright because an empty group
    // never enters the loop.
    w.at = top + 12;
    w.run(3);
}

void mark_group_b(Walk& w, bool turns) {
    const u32 s = w.slot();
    w.run(3);
    const u32 top = w.at;
    for (u32 i = ld16(s + kGroupBFirst); before(i, ld16(s + kGroupBEnd)); i++) {
        w.at = top;
        w.run(8);
        const u32 record = record_at(s, i);
        st16(record + run_field::kDrawFlags, 0x80);
        st16(record + run_field::kDrawMode, 0x180);
        if (turns) {
            const u32 r = w.random();
            w.run(4);
            st16(record_at(s, i) + run_field::kTurn, r & 1);
        }
        w.loop_back();
    }
    // A pass is 16 bytes, or 28 with the random call (4) and the four instructions that store its
    // bit (8).
    w.at = top + (turns ? 28 : 16);
    w.run(3);
}

void mark_body_and_core(Walk& w, u32 core_index) {
    const u32 s = w.slot();
    w.run(4);
    st16(s + kDrawMode, 0x180);
    if (control(s) & remains_control::kNoCore) return;
    w.run(6);
    st16(record_at(s, core_index) + run_field::kDrawMode, 0x180);
}

// Runs the set-up again from the slot's own record with behaviour 0, which reloads the control
// word and countdown and leaves the kind at 0xFF, so an install has to follow.
void re_set_up(Walk& w) {
    const u32 s = w.slot();
    w.run(2);
    w.call(f_0604940C, s, ld32(s + kSetUpRecord), 0);
}

void install(Walk& w, u32 handler) {
    w.run(2);
    w.call(f_06007EC8, handler, w.slot());
}

void hand_over(Walk& w, u32 handler) {
    re_set_up(w);
    install(w, handler);
}

// The set-up draws one or two random numbers of its own, so drawing the successor before it would
// change the sequence. The low three bits pick one of eight handlers.
void random_successor(Walk& w) {
    re_set_up(w);
    const u32 r = w.random();
    w.run(5);
    install(w, ld32(kWreckHandlers + 4 * (r & 7)));
}

void behaviour_step(Walk& w) {
    SH2Context& ctx = w.c.ctx;
    const u32 s = w.slot();
    w.run(4);
    const u32 index = ld8(s + kBehaviour);
    // 0xFF means no behaviour; any other value indexes the table of record pointers.
    if (index == 0xFF) return;
    w.run(12);
    const u32 parameters = ld32(remains_data::kBehaviourTable + 4 * index);
    constexpr u32 kBytes = 4 * remains_data::kBehaviourRecordLongs;
    // The record is copied to the stack in order, its first long at r15, and the space is released
    // after the call.
    ctx.r[15] -= kBytes;
    for (u32 k = 0; k < kBytes; k += 4)
        st32(ctx.r[15] + k, ld32(parameters + k));
    w.run(12);
    w.call(f_06048A3E, s, 0, s + kBehaviourCounter);
    w.run(1);
    ctx.r[15] += kBytes;
}

void trail_puff(Walk& w) {
    SH2Context& ctx = w.c.ctx;
    const u32 s = w.slot();
    w.run(12);
    push(ctx, kEffectSlots);
    push(ctx, kEffectFirstSlot);
    push(ctx, 0);
    // Flips the heading's top bit and drops its low byte: 0x1234 becomes 0xFFFF9200.
    push(ctx, (lds16(s + kHeading) + 0xFFFF8000) & 0xFFFFFF00);
    const u32 puff =
        w.call(f_0603217A, remains_handler::kTrailPuff, ld32(s + kX), ld32(s + kY), ld32(s + kZ));
    w.run(3);
    // The four pushed longs are dropped before the test, so the stack balances even when no puff
    // was made.
    ctx.r[15] += 16;
    if (puff == 0) return;
    w.run(3);
    st16(puff + kBehaviourCounter, 0x100);
}

// Kinds 3 to 5 take one of two calls by the alive flag. Kinds 6 to 8 make their own call every
// time and add the second once the flag is 0. Other kinds do nothing.
void scroll_step(Walk& w) {
    const u32 s = w.slot();
    w.run(6);
    const u32 kind = companion_kind(s);
    if (kind >= 3 && kind <= 5) {
        w.run(4);
        if (alive(s))
            w.call(f_0604E188, s + kSprite, 3);
        else
            w.call(f_0602AAF4, s + kSprite);
    } else if (kind >= 6 && kind <= 8) {
        w.call(f_06045D66, s);
        w.run(3);
        if (!alive(s)) w.call(f_0602AAF4, s + kSprite);
    }
}

// The choice comes from the slot's control word, whichever record is drawn; the flat bit wins if
// both bits are set.
void draw(Walk& w, u32 record) {
    const u32 c = control(w.slot());
    w.run(6);
    if (c & remains_control::kFlat)
        w.call(f_0600F03E, record);
    else if (c & remains_control::kNearDraw)
        w.call(f_0600E9CE, record);
    else
        w.call(f_0600E6E6, record);
}

// The set-up sets the offsets flag only for a nonzero list pointer, so the first path has a list
// to read. Group B is placed before group A, and a slot without a core skips group A too.
void place_parts(Walk& w) {
    const u32 s = w.slot();
    w.run(4);
    const bool with_core = (control(s) & remains_control::kNoCore) == 0;
    if (ld16(s + kHasOffsets) != 0) {
        w.run(8);
        const u32 list = ld32(ld32(s + kSetUpRecord) + set_up_record::kOffsetList);
        const u32 first_b = record_at(s, ld16(s + kGroupBFirst));
        if (control(s) & remains_control::kFlat)
            w.call(f_060449BC, first_b, s + kSprite, list);
        else
            w.call(f_06044960, first_b, s + kSprite, list);
        w.run(8);
        if (!with_core || !before(ld16(s + kGroupAFirst), ld16(s + kGroupAEnd))) return;
        w.call(f_0604469C, s, view_flagged(s, ld16(s + kGroupAFirst)), lds16(s + kGroupBFirst),
              list);
        return;
    }
    w.run(6);
    if (before(ld16(s + kGroupBFirst), ld16(s + kGroupBEnd)))
        w.call(f_06044B90, s, lds16(s + kGroupBFirst), 0, 0);
    w.run(8);
    if (!with_core || !before(ld16(s + kGroupAFirst), ld16(s + kGroupAEnd))) return;
    w.call(f_06044604, s, view_flagged(s, ld16(s + kGroupAFirst)), lds16(s + kGroupBFirst));
}

namespace {
// Only the value 1 counts, not any nonzero value.
bool visible(u32 slot, u32 index) {
    return ld16(record_at(slot, index) + run_field::kVisible) == 1;
}
} // namespace

void drawing_pass(Walk& w, u32 core_index, bool by_visibility) {
    const u32 s = w.slot();
    w.run(4);
    u32 top = w.at;
    // j follows i through group B: with A from 2 to 5 and B from 5, records 2, 3 and 4 are tested
    // against 5, 6 and 7. With `by_visibility`, group B must therefore be at least as long as A.
    u32 j = ld16(s + kGroupBFirst);
    for (u32 i = ld16(s + kGroupAFirst); before(i, ld16(s + kGroupAEnd)); i++, j++) {
        w.at = top;
        w.run(6);
        if (!by_visibility || visible(s, j)) draw(w, record_at(s, i));
        w.loop_back();
    }
    // draw moves the offset by the branch it took, so the end of the 40-byte loop is set by hand.
    w.at = top + 40;
    w.run(4);
    if ((control(s) & remains_control::kNoCore) == 0) {
        w.call(f_0604439E, s, view_flagged(s, core_index));
        w.run(4);
        draw(w, record_at(s, core_index));
    }
    w.run(2);
    draw(w, s + kSprite);
    w.run(3);
    top = w.at;
    for (u32 k = ld16(s + kGroupBFirst); before(k, ld16(s + kGroupBEnd)); k++) {
        w.at = top;
        w.run(6);
        if (!by_visibility || visible(s, k)) draw(w, record_at(s, k));
        w.loop_back();
    }
    w.at = top + 40;
}

// A negative animation result means the end. The slot's kind is cleared only after the last call
// that uses it, and on false the handler must leave the slot alone.
bool dying_animation(Walk& w, bool always_animate) {
    const u32 s = w.slot();
    w.run(3);
    if (!always_animate && alive(s)) return true;
    const u32 r = w.call(f_0601612A, s + kSprite);
    w.run(2);
    if (i32(r) >= 0) return true;
    w.call(f_0601788A, s);
    w.run(3);
    st8(s + slot::kKind, 0);
    return false;
}

void move_and_draw_alone(Walk& w) {
    const u32 s = w.slot();
    w.call(f_06016330, s);
    draw(w, s + kSprite);
}

} // namespace p_mnk::remains_steps
