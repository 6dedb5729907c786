// The message wipe: a rectangle of cells filled with one word, a number of
// cells a step and a delay between steps, on a message record that the
// stage-event head handed over; its kind byte is 1 meanwhile, so the
// stage-message sweep lets it run to its end.
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk {

Routine r_06039D50{module, 0x06039D50, f_06039D50, 135};

void unlink_message(SH2Context& ctx, const Timing& tm, u32 record) {
    using namespace message_record;
    block(ctx, tm, 8);
    const u32 older = ld32(record + kOlderLink);
    const u32 newer = ld32(record + kNewerLink);
    if (older != 0) st32(older + kHeadOldest, newer);
    if (newer != 0) {
        block(ctx, tm, 4);
        st32(newer + kOlderLink, older);
        return;
    }
    // The walk relies on the head still holding kind 0xE2; a list that lost
    // its head ends the walk after a table's worth of links.
    u32 at = older;
    for (u32 n = 0; n < kObjectSlots; n++) {
        block(ctx, tm, 5);
        if (ld8(at + slot::kKind) == message_kind::kEventHead) {
            st32(at + kHeadNewest, older);
            return;
        }
        at = ld32(at + kOlderLink);
        branch_poll(ctx, tm);
    }
}

void f_06039D50(SH2Context& ctx) {
    using namespace message_record;
    const Timing tm = helper_entry(ctx, r_06039D50);
    u32* r = ctx.r;
    block(ctx, tm, {0x06039D50, 0x06039D5E, 10});
    push(ctx, r[14]);
    r[14] = r[4];
    const u32 rec = r[14];
    const u32 phase = ld8(rec + slot::kPhase);
    if (phase <= 1) {
        block(ctx, tm, {0x06039D60, 0x06039D74, 14});
        st16(rec + kWait, 0);
        st16(rec + kColumnOffset, 0);
        st16(rec + kRowOffset, 0);
        if (ld8(ld32(rec + kParent)) != 0) unlink_message(ctx, tm, rec);
        block(ctx, tm, {0x06039DB8, 0x06039DBC, 4});
        st8(rec + slot::kPhase, 2);
    } else if (phase == 3) {
        block(ctx, tm, {0x06039E50, 0x06039E54, 4});
        st8(rec + slot::kKind, 0);
    }
    if (phase <= 2) {
        for (;;) {
            block(ctx, tm, {0x06039DBE, 0x06039DC4, 6});
            const i32 wait = i32(lds16(rec + kWait));
            if (wait > 0) {
                st16(rec + kWait, u32(wait - 1));
                break;
            }
            const i32 per_step = i32(lds16(rec + kId));
            bool done = false;
            for (i32 k = 0; k < per_step; k++) {
                block(ctx, tm, {0x06039DC6, 0x06039DF0, 26});
                const u32 column = lds16(rec + kCursorColumn) + lds16(rec + kColumnOffset);
                const u32 row = lds16(rec + kCursorRow) + lds16(rec + kRowOffset);
                st16(text_cell(column, row), ld16(rec + kCellBase));
                const i32 co = i32(lds16(rec + kColumnOffset));
                if (co < i32(lds16(rec + kColumns))) {
                    st16(rec + kColumnOffset, u32(co + 1));
                } else {
                    block(ctx, tm, {0x06039DF2, 0x06039E00, 9});
                    st16(rec + kColumnOffset, 0);
                    const i32 ro = i32(lds16(rec + kRowOffset));
                    if (ro < i32(lds16(rec + kRows))) {
                        st16(rec + kRowOffset, u32(ro + 1));
                    } else {
                        st8(rec + slot::kKind, 0);
                        done = true;
                        break;
                    }
                }
                branch_poll(ctx, tm);
            }
            if (done) break;
            block(ctx, tm, {0x06039E2A, 0x06039E34, 6});
            const u32 delay = ld16(rec + kDelay);
            st16(rec + kWait, delay);
            // Without a cell a step such an unpaced wipe could never end:
            // it yields the frame instead.
            if (exts16(delay) != 0xFFFFFFFF || per_step < 1) break;
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, {0x06039E56, 0x06039E5C, 4});
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
