// The cell fill object: a text writer or tile object taken over to fill a
// rectangle of the text layer with one cell word, a batch of cells at a time
// with a pause between batches; it frees its slot at the last cell.
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_stv {

Routine r_06036324{module, 0x06036324, f_06036324, 140};

namespace stage_control {

void leave_child_list(SH2Context& ctx, const Timing& tm, u32 slot) {
    if (ld8(ld32(slot + child::kHead) + object::kKind) == 0) return;
    const u32 prev = ld32(slot + child::kPrevious);
    const u32 next = ld32(slot + child::kNext);
    if (prev != 0) st32(prev + child::kNext, next);
    if (next != 0) {
        st32(next + child::kPrevious, prev);
        return;
    }
    // The last child: the head takes its predecessor as the new last. A
    // chain that ends before it finds the head stops there, where the game
    // would walk on through whatever address 0 holds.
    u32 item = prev;
    while (item != 0 && ld8(item + object::kKind) != kScriptObjectKind) {
        item = ld32(item + child::kPrevious);
        branch_poll(ctx, tm);
    }
    if (item != 0) st32(item + child::kPrevious, prev);
}

} // namespace stage_control

namespace {
using namespace stage_control;

namespace fill {
constexpr u32 kCell = 24, kColumn = 28, kRow = 30, kPause = 88, kLastRow = 96, kLastColumn = 98;
constexpr u32 kBatch = 112, kCounter = 122, kColumnOffset = 124, kRowOffset = 126;
} // namespace fill

// One batch; false when the last cell was written and the slot freed.
bool batch(SH2Context& ctx, const Timing& tm, u32 slot) {
    const i32 cells = word_at(slot + fill::kBatch);
    for (i32 k = 0; k < cells; k++) {
        const u32 column = u32(word_at(slot + fill::kColumn) + word_at(slot + fill::kColumnOffset));
        const u32 row = u32(word_at(slot + fill::kRow) + word_at(slot + fill::kRowOffset));
        st16(ld32(kTextPlane) + 2 * column + kRowPitch * row, ld16(slot + fill::kCell));
        if (word_at(slot + fill::kColumnOffset) >= word_at(slot + fill::kLastColumn)) {
            st16(slot + fill::kColumnOffset, 0);
            if (word_at(slot + fill::kRowOffset) >= word_at(slot + fill::kLastRow)) {
                st8(slot + object::kKind, 0);
                return false;
            }
            st16(slot + fill::kRowOffset, ld16(slot + fill::kRowOffset) + 1);
        } else {
            st16(slot + fill::kColumnOffset, ld16(slot + fill::kColumnOffset) + 1);
        }
        loop_poll(ctx, tm, k + 1 < cells);
    }
    return true;
}

} // namespace

void f_06036324(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06036324);
    u32* r = ctx.r;
    push(ctx, r[14]);
    r[14] = r[4];
    const u32 slot = r[14];
    switch (ld8(slot + object::kPhase)) {
    case 0:
    case 1:
        st16(slot + fill::kCounter, 0);
        st16(slot + fill::kColumnOffset, 0);
        st16(slot + fill::kRowOffset, 0);
        leave_child_list(ctx, tm, slot);
        st8(slot + object::kPhase, 2);
        [[fallthrough]];
    case 2:
        for (;;) {
            if (word_at(slot + fill::kCounter) > 0) {
                st16(slot + fill::kCounter, ld16(slot + fill::kCounter) - 1);
            } else {
                if (!batch(ctx, tm, slot)) break;
                st16(slot + fill::kCounter, ld16(slot + fill::kPause));
            }
            // Without a pause the whole rectangle goes in this call; a batch
            // size below 1 would never finish, so it stops after one round.
            if (word_at(slot + fill::kPause) != -1 || word_at(slot + fill::kBatch) < 1) break;
            branch_poll(ctx, tm);
        }
        break;
    case 3:
        st8(slot + object::kKind, 0);
        break;
    default:
        break;
    }
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
