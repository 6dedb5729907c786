// The mode-8 screen's menu: the cursor over its five rows, the choices
// stepped on the rows that hold them, the two pages opened, and play started
// or the screen left. Rows 0 and 4 act by setting Start or B in the pressed
// word, so the button tests at the end of the same pass take them.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/stg_e/mode8_screen.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e::mode8 {

namespace {

// Handles one menu pass as a chain of steps, each of which sees what the earlier ones wrote. First
// a closed window is set to open again, then the row moves, the choice on that row is stepped, and
// last the pressed buttons act. The steps talk through memory, chiefly kMenuRow and the two pad
// words, and read them afresh instead of handing values on.
constexpr u32 kCursorSound = 7;
constexpr u32 kStepSound = 10;
constexpr u32 kPageSound = 0x8033;
constexpr u32 kLastRow = 4;
constexpr u32 kCursorAttribute = 0;
constexpr u32 kRowAttribute = 0x1000;
constexpr u32 kOpeningSpeed = 26;
constexpr u32 kClosingSpeed = 5;

u32 cursor() {
    return lds8(kMenuRow);
}

void reopen(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x424, 0x42C, 4);
    // Goes on only when the target is negative and the level has reached it, which means fully
    // closed. Storing 0 as the target below keeps this from happening again on the next pass.
    if (i32(ctx.r[5]) >= 0 || ctx.r[5] != ctx.r[6]) {
        branch_poll(ctx, c.tm);
        return;
    }
    c.call(f_060E7B0E, 0x42E);
    c.run(0x432, 0x438, 3);
    st16(kNbg0OffsetTarget, 0);
    st16(kNbg0OffsetStep, kOpeningSpeed);
}

void up_down(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x43A, 0x44A, 8);
    // Kept before the move, so that the row being left can be redrawn with kRowAttribute.
    st8(kPreviousRow, ld8(kMenuRow));
    const u32 moves = ld16(kPad1Repeat) & kUpDown;
    if (moves == 0) {
        branch_poll(ctx, c.tm);
        c.run(0x4E2, 0x4EC, 5);
        // Without a move this call comes once in 32 passes; after a move it is made at once.
        if ((ld32(kFrameCounter) & 31) == 0) c.call(f_060E6C7E, 0x4EE);
        c.run(0x4F2, 0x4F8, 3);
        if (cursor() == 3) c.call(f_060E779A, 0x4FA);
        return;
    }
    c.call(p_mnk::f_060120EC, 0x44C, kCursorSound);
    c.run(0x450, 0x460, 8);
    // The row wraps at both ends: up from 0 gives 4, down from 4 gives 0. Up and down together
    // match neither test, so the row stays.
    if (moves == kUp) {
        st8(kMenuRow, cursor() == 0 ? kLastRow : cursor() - 1);
    } else if (moves == kDown) {
        const u32 next = cursor() + 1;
        st8(kMenuRow, i32(next) > i32(kLastRow) ? 0 : next);
    }
    c.run(0x480, 0x486, 3);
    c.call(f_060E6BD4, 0x486, cursor(), kCursorAttribute);
    c.run(0x48A, 0x48E, 2);
    c.call(f_060E6BD4, 0x48E, lds8(kPreviousRow), kRowAttribute);
    c.call(f_060E6C7E, 0x492);
    c.run(0x496, 0x4A4, 7);
    // Row 3 has 2 and 4 as its neighbours, so a move off it lands in the first case, and
    // f_060E7674 follows what f_060E7574 did for row 3.
    switch (cursor()) {
    case 2:
    case 4:
        c.call(f_060E7674, 0x4A6);
        c.run(0x4AA, 0x4AE, 2);
        c.call(f_060E6CA6, 0x4AE, lds8(kShipChoice));
        break;
    case 3:
        c.call(f_060E7574, 0x4B6);
        break;
    default:
        break;
    }
    branch_poll(ctx, c.tm);
}

void left_right(const OverlayCode& c) {
    c.run(0x4FE, 0x50A, 6);
    const u32 word = ld16(kPad1Repeat);
    if ((word & kLeftRight) == 0) {
        branch_poll(c.ctx, c.tm);
        return;
    }
    c.run(0x50C, 0x51C, 8);
    switch (cursor()) {
    case 1:
        c.call(f_060E6ACC, 0x51E);
        c.run(0x522, 0x526, 2);
        // The choice is read after the call above, so a ship changed there is the one passed on.
        c.call(f_060E6CA6, 0x526, lds8(kShipChoice));
        break;
    case 2:
        c.run(0x52C, 0x534, 4);
        // The mask drops the shoulder bits, which step the stage on row 3 only.
        c.call(f_060E6B30, 0x534, ld16(kPad1Repeat) & kLeftRight);
        c.run(0x538, 0x53C, 2);
        c.call(f_060E6D22, 0x53C, lds8(kStageChoice));
        break;
    case 3:
        c.call(p_mnk::f_060120EC, 0x542, kStepSound);
        c.call(f_060E6BA0, 0x546);
        c.run(0x54A, 0x552, 4);
        // Stored before f_060E7574 is called, so that the call runs with the new category's index.
        st32(kRecordIndex, lds8(kCategoryChoice));
        c.call(f_060E7574, 0x554);
        break;
    default:
        break;
    }
    branch_poll(c.ctx, c.tm);
}

void shoulders(const OverlayCode& c) {
    c.run(0x558, 0x568, 8);
    // On row 3 left and right already step the category, so the stage is stepped with the
    // shoulders there.
    if ((ld16(kPad1Repeat) & kShoulders) == 0 || cursor() != 3) {
        branch_poll(c.ctx, c.tm);
        return;
    }
    c.run(0x56A, 0x572, 4);
    c.call(f_060E6B30, 0x572, ld16(kPad1Repeat) & kShoulders);
    c.run(0x576, 0x57A, 2);
    c.call(f_060E6D22, 0x57A, lds8(kStageChoice));
    c.call(f_060E7574, 0x57E);
}

void close_for_page(SH2Context& ctx) {
    st16(kNbg0OffsetStep, kClosingSpeed);
    // r9 holds -255, of which the halfword keeps 0xFF01. The page waits for the level to reach it
    // before it opens.
    st16(kNbg0OffsetTarget, ctx.r[9]);
}

void choose(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x582, 0x58E, 6);
    if ((ld16(kPad1Pressed) & kAOrC) == 0) {
        branch_poll(ctx, c.tm);
        return;
    }
    c.run(0x590, 0x5A4, 10);
    switch (cursor()) {
    case 0:
        st16(kPad1Pressed, ld16(kPad1Pressed) | kStart);
        break;
    case 1:
        c.call(p_mnk::f_060120EC, 0x5AA, kPageSound);
        c.call(f_060E6CEA, 0x5AE);
        c.run(0x5B2, 0x5B8, 3);
        close_for_page(ctx);
        c.call(f_060E7896, 0x5BA, 0);
        c.run(0x5BE, 0x5C4, 3);
        // From the next pass on, dispatch runs page with side 0, and the cleared step byte starts
        // it at step 0.
        st8(kSubModeByte, 2);
        st8(kStepByte, 0);
        break;
    case 2:
        c.call(p_mnk::f_060120EC, 0x5CA, kPageSound);
        c.run(0x5CE, 0x5D4, 3);
        close_for_page(ctx);
        c.call(f_060E7896, 0x5D6, 1);
        c.call(f_060E6CEA, 0x5DA);
        c.run(0x5DE, 0x5E4, 3);
        st8(kSubModeByte, 3);
        st8(kStepByte, 0);
        break;
    case 3:
        c.run(0x5E6, 0x5EC, 3);
        // While kGameVariant is 0, A and C do nothing on this row.
        if (ld8(p_mnk::kGameVariant) == 0) break;
        c.run(0x5EE, 0x5F4, 3);
        if (ld8(kRankingView) != 0) {
            c.call(f_060E7574, 0x5F6);
        } else {
            c.call(f_060E76E0, 0x5FE);
        }
        break;
    case 4:
        st16(kPad1Pressed, ld16(kPad1Pressed) | kButtonB);
        break;
    default:
        break;
    }
    branch_poll(ctx, c.tm);
}

void buttons(const OverlayCode& c) {
    c.run(0x610, 0x61A, 5);
    // Read from memory and not from r4, because choose may have added a bit in this same pass.
    // Start is tested first and wins over B.
    const u32 pressed = ld16(kPad1Pressed);
    if ((pressed & kStart) != 0) {
        c.call(f_060E7B54, 0x61C);
    } else {
        c.run(0x624, 0x62A, 3);
        if ((pressed & kButtonB) != 0) c.call(f_060E7BC8, 0x62C);
    }
    branch_poll(c.ctx, c.tm);
}

} // namespace

void menu(const OverlayCode& c) {
    // The order lets one pass both move the cursor and step a choice: the later calls already use
    // the new row.
    reopen(c);
    up_down(c);
    left_right(c);
    shoulders(c);
    choose(c);
    buttons(c);
}

} // namespace p_stg_e::mode8
