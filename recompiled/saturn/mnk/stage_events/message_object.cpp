// The message object: reveals a stage message block by block on the text
// layer. A set-up pass applies the control entries before the first block;
// then each frame counts down to the next entry, runs a number roll while it
// waits, and takes up drawing and control entries until one rests. The
// control codes -22 to 0 go through two offset tables of the game image.
#include "recompiled/saturn/mnk/stage_events/message_object.h"

namespace p_mnk {

// Declared here: their subsystems' headers bring names that clash with this file's.
void f_060567B8(SH2Context& ctx);
void f_0605B91E(SH2Context& ctx);

Routine r_06038ECE{module, 0x06038ECE, f_06038ECE, 600};

namespace {
using namespace message;
using namespace message_parts;

constexpr u32 kScratch = 28; // frame offset of the printers' scratch record
// What an entry asks of its caller: take the next one, save the place and wait, leave through the
// epilogue, or return at once. After gone, control has passed to other code with the stack frame
// still in place, so the epilogue must not run.
enum class Next : u8 { go_on, rest, finish, gone };

// An entry is two halfwords. The first is a control code when it is zero or negative, otherwise a
// block's width, and the second is the operand or the block's height.
u32 operand(const SH2Context& ctx) {
    return ld16(ctx.r[13] + 2);
}
// The halfword sum wraps, so an operand of 0xFFFF moves a cursor back by one.
void add16(u32 a, u32 v) {
    st16(a, ld16(a) + v);
}

void epilogue(SH2Context& ctx, const Timing& tm) {
    block_at(ctx, tm, 0x06039606, 0x06039618);
    ctx.r[15] += 32;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// The operand comes from the entry at r13, so r13 must not move on before this call.
void fill_rows(SH2Context& ctx, const Timing& tm, u32 record, u32 ret) {
    ctx.r[4] = record;
    ctx.r[5] = 44;
    ctx.r[6] = lds16(ctx.r[13] + 2);
    ctx.r[7] = lds16(ctx.r[14] + kCellBase);
    polled_call(ctx, tm, f_0603ACB4, ret);
}
// There is one scratch record in the frame, laid out like the object's cursor pair, and each call
// overwrites the last.
u32 scratch(SH2Context& ctx, u32 column, u32 row) {
    const u32 a = ctx.r[15] + kScratch;
    st16(a, column);
    st16(a + 2, row);
    return a;
}
// Turns seconds into frames at 60 a second, so 5 gives 300. The countdown is tested as a signed
// halfword, so 546 seconds, or 32760 frames, is the longest whole wait; a longer one counts as
// already over.
u32 seconds(SH2Context& ctx, u32 v) {
    ctx.macl = u32(i32(i16(v)) * 60);
    return ctx.macl;
}

// The set-up table's handlers: the next entry, or the finish.
Next set_up_code(SH2Context& ctx, const Timing& tm, u32 offset) {
    const u32 s = ctx.r[14], v = operand(ctx);
    switch (offset) {
    case 48:
        // The object lives on until its next run, which finds phase 3 and clears the kind.
        st8(s + slot::kPhase, 3);
        return Next::finish;
    case 54:
        add16(s + kCursor, v);
        break;
    case 64:
        add16(s + kCursorRow, v);
        break;
    case 74:
        st16(s + kCursor, v);
        break;
    case 80:
        st16(s + kCursorRow, v);
        break;
    case 86:
        st16(s + kStampColumn, v);
        break;
    case 92:
        st16(s + kStampRow, v);
        break;
    case 100:
        st16(s + kCountdown, v);
        break;
    case 108:
        st16(s + kCountdown, seconds(ctx, v));
        break;
    case 126:
        st16(s + kStepSound, v);
        break;
    case 134:
        st16(s + kStepDelay, v);
        break;
    case 142:
        st16(s + kCellBase, v);
        break;
    case 148:
        st16(s + kDrawMode, v);
        break;
    case 158:
        st16(s + kSourcePage, v);
        break;
    case 168:
        fill_rows(ctx, tm, scratch(ctx, 0, ld16(s + kCursorRow)), 0x06039022);
        break;
    case 194:
        break;
    default:
        // An offset not handled above is jumped to as an address in the game image, and the
        // callers must then return without touching the frame.
        jump_via(ctx, kSetUpCodeBase + exts16(offset));
        return Next::gone;
    }
    return Next::go_on;
}

Next bonus(SH2Context& ctx, const Timing& tm, bool negated, u32 ret) {
    const u32 s = ctx.r[14];
    ctx.r[4] = s + kCursor;
    ctx.r[5] = negated ? 0 - ld32(s + kShownValue) : ld32(s + kShownValue);
    ctx.r[6] = lds16(s + kCellBase);
    polled_call(ctx, tm, f_0603AE7A, ret);
    if (operand(ctx) != 0) request_sound(ctx, tm, lds16(ctx.r[13] + 2), ret + 12);
    return Next::go_on;
}

Next running_code(SH2Context& ctx, const Timing& tm, u32 offset) {
    const u32 s = ctx.r[14], v = operand(ctx);
    switch (offset) {
    case 50:
        // Entries run in phase 2, so this makes it 3 and the next run ends the object.
        st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
        return Next::finish;
    case 58:
        add16(s + kCursor, v);
        break;
    case 68:
        add16(s + kCursorRow, v);
        break;
    case 78:
        st16(s + kCursor, v);
        break;
    case 84:
        st16(s + kCursorRow, v);
        break;
    case 90:
        st16(s + kStampColumn, v);
        break;
    case 96:
        st16(s + kStampRow, v);
        break;
    case 104:
        st16(s + kCountdown, v);
        break;
    case 112:
        st16(s + kCountdown, seconds(ctx, v));
        break;
    case 130:
        st16(s + kStepSound, v);
        break;
    case 138:
    case 206:
    case 210:
    case 214:
        // The place is saved at this same entry, not after it. When the countdown has run out,
        // take_up acts on its code, so the work is put off and not skipped.
        return Next::rest;
    case 142:
        // Starts a number roll at the cursor. The operand's low byte is the length in frames and
        // its high byte the final sound: 0x051E means 30 frames and sound 5.
        st16(s + kRollColumn, ld16(s + kCursor));
        st16(s + kRollRow, ld16(s + kCursorRow));
        st16(s + kCountdown, v & 0xFF);
        st16(s + kRollEnd, 1);
        st16(s + kSettleSound, (exts16(v) >> 8) & 0xFF);
        break;
    case 218:
        // Moves back by whole entries: 3 steps back 12 bytes. If a block lies there, it is the
        // next one drawn; if a control entry lies there, it is passed over and the one after it is
        // run.
        ctx.r[13] -= 4 * exts16(v);
        break;
    case 226:
        return bonus(ctx, tm, false, 0x0603958C);
    case 256:
        return bonus(ctx, tm, true, 0x060395AE);
    case 288:
        st16(s + kStepDelay, v);
        st16(s + kCountdown, ld16(s + kStepDelay));
        break;
    case 310:
        st16(s + kCellBase, v);
        break;
    case 316:
        st16(s + kDrawMode, v);
        break;
    case 326:
        st16(s + kSourcePage, v);
        break;
    case 336:
        st16(s + kCountdown, v);
        return Next::rest;
    default:
        jump_via(ctx, kRunningCodeBase + exts16(offset));
        return Next::gone;
    }
    return Next::go_on;
}

// Runs once in each waiting frame, and does nothing unless a roll is on. The number is drawn at
// the place saved when the roll began, so later cursor moves do not shift it.
void roll(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    block_at(ctx, tm, 0x0603906C, 0x06039080);
    if (ld16(s + kRollEnd) == 0) return;
    const u32 record = scratch(ctx, ld16(s + kRollColumn), ld16(s + kRollRow));
    u32 value, sound;
    // The roll's end is 1, so the real value and the settling sound come in the last waiting
    // frame, just before the next entry is taken up. Clearing the end afterwards stops the roll.
    const bool settles = ld16(s + kCountdown) == ld16(s + kRollEnd);
    if (settles) {
        value = ld32(s + kShownValue);
        sound = lds16(s + kSettleSound);
    } else {
        polled_call(ctx, tm, f_0605B91E, 0x060390B2);
        r[1] = r[0];
        r[0] = 100;
        polled_call(ctx, tm, f_060567B8, 0x060390BA);
        value = r[0];
        sound = lds16(s + kStepSound);
    }
    r[4] = record;
    r[5] = value;
    r[6] = lds16(s + kCellBase);
    polled_call(ctx, tm, f_0603AD4C, 0x060390C6);
    if (sound != 0) request_sound(ctx, tm, sound, 0x060390D2);
    if (settles) st16(s + kRollEnd, 0);
}

// Step 5: the entry at r13 taken up by its code.
void take_up(SH2Context& ctx, const Timing& tm) {
    const u32 s = ctx.r[14];
    block_at(ctx, tm, 0x060390D4, 0x06039104);
    switch (i16(ld16(ctx.r[13]))) {
    case -22:
        fill_rows(ctx, tm, scratch(ctx, 0, ld16(s + kCursorRow)), 0x060390F0);
        // The rows are cleared for the block that follows, so that entry is drawn at once and both
        // are used up in one step.
        ctx.r[13] += 4;
        draw_step(ctx, tm);
        return;
    case -18:
        fill_rows(ctx, tm, scratch(ctx, 0, 0), 0x06039100);
        return;
    case -13:
        // Such an entry was a pure wait: nothing is left to do but step past it.
        return;
    case -9:
        fill_rows(ctx, tm, s + kCursor, 0x060390E0);
        st16(s + kCountdown, ld16(s + kStepDelay));
        return;
    case -8:
        ctx.r[4] = s + kCursor;
        ctx.r[5] = ld32(s + kShownValue);
        ctx.r[6] = lds16(s + kCellBase);
        polled_call(ctx, tm, f_0603AD14, 0x060390E8);
        if (operand(ctx) != 0) request_sound(ctx, tm, lds16(ctx.r[13] + 2), 0x060390F8);
        st16(s + kCountdown, ld16(s + kStepDelay));
        return;
    default:
        draw_step(ctx, tm);
        return;
    }
}

// Steps 5 to 7 from the entry at r13: entries until one rests or finishes.
Next run_entries(SH2Context& ctx, const Timing& tm) {
    const u32 s = ctx.r[14];
    for (;;) {
        take_up(ctx, tm);
        for (;;) {
            ctx.r[13] += 4;
            block_at(ctx, tm, 0x06039484, 0x0603949E);
            const u32 code = ld16(ctx.r[13]);
            // The sum is unsigned, so one comparison covers -22 to 0. Code -23 gives 0xFFFFFFFF
            // and fails it, and the entry is then skipped as a negative one.
            if (exts16(code) + 22 < 23) {
                const u32 index = exts16(code) + 22;
                const u32 offset = ld16(kRunningCodeTable + 2 * index);
                const Next n = running_code(ctx, tm, offset);
                if (n == Next::rest) {
                    st32(s + kEntryList, ctx.r[13]);
                    return Next::rest;
                }
                if (n != Next::go_on) return n;
            }
            // The code is read again because a handler may have moved r13 back.
            if (i16(ld16(ctx.r[13])) < 0) {
                branch_poll(ctx, tm);
                continue;
            }
            break;
        }
        // With a step delay the next block waits for a later frame. With a delay of 0 it is drawn
        // now, so a run of blocks can appear in a single frame.
        if (ld16(s + kStepDelay) != 0) {
            st32(s + kEntryList, ctx.r[13]);
            return Next::rest;
        }
        branch_poll(ctx, tm);
    }
}
} // namespace

// One run of the object. Phase 0 waits for the channel, phases 0 and 1 do the set-up, phase 2
// reveals the message and phase 3 ends it. The entry list pointer is both the start of the message
// and the place to resume.
void f_06038ECE(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06038ECE);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x06038ECE, 0x06038EF0);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    r[15] -= 32;
    r[12] = 0;
    const u32 s = r[14];
    const u32 phase = ld8(s + slot::kPhase);
    if (phase > 3) return epilogue(ctx, tm);
    if (phase == 3) {
        st8(s + slot::kKind, 0);
        return epilogue(ctx, tm);
    }
    if (phase < 2) {
        if (phase == 0 && ld32(kCh1Busy) != 0) return epilogue(ctx, tm);
        if (ld32(s + kEntryList) == 0) {
            st8(s + slot::kKind, 0);
            return epilogue(ctx, tm);
        }
        r[13] = ld32(s + kEntryList);
        // These defaults come before the control entries, which may replace them. Cursor, step
        // delay and countdown are not reset here.
        st16(s + kCellBase, 0xEC00);
        st16(s + kStampRow, 0);
        st16(s + kStampColumn, 0);
        st16(s + kDrawMode, 0);
        r[11] = 3;
        // Stops at the first positive code, which is a block to draw and is left for the running
        // steps. Codes below -22 are passed over.
        while (i16(ld16(r[13])) <= 0) {
            block_at(ctx, tm, 0x06038F2C, 0x06038F46);
            const i32 code = i16(ld16(r[13]));
            if (code >= -22) {
                const Next n = set_up_code(ctx, tm, ld16(kSetUpCodeTable + 2 * u32(code + 22)));
                if (n == Next::gone) return;
                if (n == Next::finish) return epilogue(ctx, tm);
            }
            r[13] += 4;
            branch_poll(ctx, tm);
        }
        st16(s + kRollEnd, 0);
        st16(s + kSettleSound, 0);
        st32(s + kEntryList, r[13]);
        // Control falls through to the countdown, so the first block can appear in the same run as
        // the set-up.
        st8(s + slot::kPhase, 2);
    }
    block_at(ctx, tm, 0x06039040, 0x0603906A);
    // Sounds are requested through r10, so it must be set before the roll or any entry runs.
    r[10] = message_callee::kSoundRequest;
    // A countdown of 0 wraps to 0xFFFF, which is negative as a halfword and so counts as run out.
    // A countdown of 3 waits two frames and acts in the third.
    const u32 left = (ld16(s + kCountdown) - 1) & 0xFFFF;
    st16(s + kCountdown, left);
    if (i16(left) > 0) {
        roll(ctx, tm);
        return epilogue(ctx, tm);
    }
    r[13] = ld32(s + kEntryList);
    if (run_entries(ctx, tm) == Next::gone) return;
    epilogue(ctx, tm);
}

} // namespace p_mnk
