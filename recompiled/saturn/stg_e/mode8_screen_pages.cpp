// The mode-8 screen's two pages, one design with a side: the left page
// shows the ship's script, the right page the start stage's, entry by entry
// on A or C, behind a transition that closes while the page's data file
// loads. The right page's stage may need another data file; then the window
// closes again until the loader has it.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/stg_e/mode8_screen.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e::mode8 {

namespace {

// Runs a page as a machine of six steps: wait for the closed window and the file, find the script,
// draw an entry, wait for a button, close, and go back to the menu. The step is kept in kStepByte
// between passes, and a step that returns Go::On runs the following one at once. Both sides share
// the code; kPages supplies the offsets, and side selects the choice, script and file.
constexpr u32 kNextSound = 9;
constexpr u32 kCloseSound = 0x8031;
// The bytes are flags, picture, variant, text and text flags. A flags byte of 0 ends the script.
constexpr u32 kEntryBytes = 5;
constexpr u32 kFullPicture = 2;
constexpr u32 kNoMarker = 1;
constexpr u32 kFullVariant = 3;
constexpr u32 kKeepGraphics = 0x80;
constexpr u32 kOpenSpeed = 20;
constexpr u32 kShutSpeed = 32;
constexpr u32 kMenuSpeed = 12;
constexpr u32 kShipFile = 1;

// The code of each page, by offset from the routine's entry.
struct Page {
    u32 step0, step1, step2, step3, step4, step5;
};
constexpr Page kPages[] = {{0x6DA, 0x6FC, 0x710, 0x79C, 0x802, 0x812},
                           {0x8A0, 0x8CC, 0x8E0, 0x95E, 0xA24, 0xA34}};

// A step that returns On must also have stored the number of the very next step, so that the byte
// agrees with the loop in page.
enum class Go { Tail, On };

u32 stage_file(u32 stage) {
    return ld8(kStageFiles + stage);
}

void set_step(u32 step) {
    st8(kStepByte, step);
}

Go wait_for_file(const OverlayCode& c, const Page& p, u32 side) {
    SH2Context& ctx = c.ctx;
    c.run(p.step0, p.step0 + 4, 2);
    // Level and target as they were at pass start; while they differ, the window is still moving.
    if (ctx.r[6] != ctx.r[5]) return Go::Tail;
    c.run(p.step0 + 6, p.step0 + 14, 4);
    const u32 wanted = side == 0 ? kShipFile : stage_file(lds8(kStageChoice));
    // r7 is sign-extended, so the -1 held during loading becomes 0xFFFFFFFF and cannot equal a
    // file number, which is an unsigned byte or 1.
    if (ctx.r[7] != wanted) return Go::Tail;
    c.call(f_060E6D0A, p.step0 + 16);
    c.run(p.step0 + 20, p.step0 + 32, 6);
    st16(kNbg0OffsetTarget, 0);
    st16(kNbg0OffsetStep, kOpenSpeed);
    set_step(1);
    return side == 0 ? Go::On : Go::Tail;
}

Go frame_and_script(const OverlayCode& c, const Page& p, u32 side) {
    c.run(p.step1, p.step1 + 2, 1);
    c.call(f_060E7854, p.step1 + 2, side);
    c.run(p.step1 + 6, p.step1 + 18, 7);
    const u32 scripts = side == 0 ? kShipScripts : kStageScripts;
    const u32 choice = side == 0 ? kShipChoice : kStageChoice;
    // Each pointer takes four bytes, so choice 2 is read at scripts + 8.
    st32(kScriptPointer, ld32(scripts + 4 * lds8(choice)));
    set_step(2);
    return side == 0 ? Go::On : Go::Tail;
}

void draw_entry(const OverlayCode& c, const Page& p, u32 side) {
    c.run(p.step2, p.step2 + 8, 4);
    const u32 entry = ld32(kScriptPointer);
    const u32 flags = ld8(entry);
    // At the end of the script nothing is drawn, and the page starts to close on the next pass.
    if (flags == 0) {
        c.run(p.step2 + 10, p.step2 + 12, 1);
        set_step(4);
        return;
    }
    c.run(p.step2 + 14, p.step2 + 20, 3);
    // An entry with this flag uses only its picture byte: the variant is fixed and the text bytes
    // are not read.
    if ((flags & kFullPicture) != 0) {
        c.call(f_060E7896, p.step2 + 22, side);
        c.run(p.step2 + 26, p.step2 + 30, 2);
        c.call(f_060E79FC, p.step2 + 30, ld8(entry + 1), kFullVariant);
    } else {
        const u32 picture = ld8(entry + 1), variant = ld8(entry + 2);
        c.run(p.step2 + 36, p.step2 + 44, 4);
        // A picture of 0 does not skip the call; it passes 0 with kKeepGraphics added to the
        // variant. Text below works the same way.
        if (picture != 0)
            c.call(f_060E79FC, p.step2 + 46, picture, variant);
        else
            c.call(f_060E79FC, p.step2 + 54, 0, variant | kKeepGraphics);
        const u32 text = ld8(entry + 3), text_flags = ld8(entry + 4);
        c.run(p.step2 + 58, p.step2 + 66, 4);
        if (text != 0)
            c.call(f_060E78D0, p.step2 + 68, side, text, text_flags);
        else
            c.call(f_060E78D0, p.step2 + 78, side, 0, text_flags | kKeepGraphics);
    }
    c.run(p.step2 + 82, p.step2 + 94, 6);
    // Step 3 calls f_060E79A6 only while this byte is 0.
    st8(kMarkerOff, flags & kNoMarker);
    set_step(3);
}

void other_stage(const OverlayCode& c, const Page& p) {
    c.run(p.step3 + 0x40, p.step3 + 0x50, 8);
    // When the new stage uses the file already loaded, only its script has to be fetched.
    // Otherwise the window is sent shut, and step 0 waits for both the closing and the file.
    if (lds8(kFileInMemory) == stage_file(lds8(kStageChoice))) {
        set_step(1);
        return;
    }
    c.call(f_060E7896, p.step3 + 0x52, 1);
    c.run(p.step3 + 0x56, p.step3 + 0x60, 5);
    st16(kNbg0OffsetTarget, c.ctx.r[9]);
    st16(kNbg0OffsetStep, kOpenSpeed);
    set_step(0);
}

void wait_for_button(const OverlayCode& c, const Page& p, u32 side) {
    SH2Context& ctx = c.ctx;
    const u32 pressed = ctx.r[4] & 0xFFFF;
    c.run(p.step3, p.step3 + 6, 3);
    // Start comes before B, B before a change of choice, and that before A or C; the first match
    // ends the step.
    if ((pressed & kStart) != 0) {
        c.call(f_060E7B54, p.step3 + 8);
        return;
    }
    c.run(p.step3 + 12, p.step3 + 16, 2);
    if ((pressed & kButtonB) != 0) {
        set_step(4);
        return;
    }
    if (side == 0) {
        // A nonzero result restarts at step 1, not 0, because the left page wants kShipFile for
        // each ship.
        if (c.call(f_060E6ACC, p.step3 + 18) != 0) {
            c.call(f_060E6D0A, p.step3 + 26);
            set_step(1);
            return;
        }
    } else {
        c.run(p.step3 + 18, p.step3 + 26, 4);
        // Here left, right and both shoulders step the stage, unlike in the menu, where the row
        // decides.
        if (c.call(f_060E6B30, p.step3 + 28, ld16(kPad1Repeat) & kSteps) != 0) return other_stage(c, p);
    }
    c.run(p.step3 + 0x22, p.step3 + 0x2C, 5);
    if ((ld16(kPad1Pressed) & kAOrC) != 0) {
        c.call(p_mnk::f_060120EC, p.step3 + 0x2E, kNextSound);
        c.run(p.step3 + 0x32, p.step3 + 0x3A, 4);
        // Moves to the next entry without testing it; draw_entry finds the end on the next pass.
        st32(kScriptPointer, ld32(kScriptPointer) + kEntryBytes);
        set_step(2);
        return;
    }
    c.run(p.step3 + 0x3C, p.step3 + 0x3E, 2);
    if (ld8(kMarkerOff) == 0) c.call(f_060E79A6, p.step3 + 0x60, side, ld32(kFrameCounter) & 0x10);
}

Go close(const OverlayCode& c, const Page& p) {
    c.run(p.step4, p.step4 + 10, 5);
    st16(kNbg0OffsetTarget, c.ctx.r[9]);
    st16(kNbg0OffsetStep, kShutSpeed);
    set_step(5);
    c.call(p_mnk::f_060120EC, p.step4 + 12, kCloseSound);
    return Go::On;
}

void back_to_menu(const OverlayCode& c, const Page& p) {
    c.run(p.step5, p.step5 + 10, 5);
    // Compared in memory because close may have set the target earlier in this pass. r5 and r6
    // would still hold the open window's equal pair and end the page at once.
    if (ld16(kNbg0OffsetLevel) != ld16(kNbg0OffsetTarget)) return;
    c.call(f_060E7B0E, p.step5 + 12);
    c.run(p.step5 + 16, p.step5 + 18, 1);
    // Both choices are shown again, since the page may have changed one of them.
    c.call(f_060E6CA6, p.step5 + 18, lds8(kShipChoice));
    c.run(p.step5 + 22, p.step5 + 24, 1);
    c.call(f_060E6D22, p.step5 + 24, lds8(kStageChoice));
    c.run(p.step5 + 28, p.step5 + 40, 6);
    st16(kNbg0OffsetTarget, 0);
    st16(kNbg0OffsetStep, kMenuSpeed);
    // The target is already 0, so the menu's reopen leaves this opening and its speed alone.
    st8(kSubModeByte, 1);
}

} // namespace

void page(const OverlayCode& c, u32 side) {
    SH2Context& ctx = c.ctx;
    const Page& p = kPages[side];
    c.run(p.step0 - 0x26, p.step0 - 2, 14);
    // The stack copy keeps the step from pass start. A value above 5 does nothing.
    u32 step = ld32(ctx.r[15] + kStepCopy);
    if (step > 5) {
        branch_poll(ctx, c.tm);
        return;
    }
    branch_poll(ctx, c.tm);
    // Steps 0 and 1 of the left page, and step 4 of both, go straight on
    // into the next step in the same pass.
    for (;;) {
        Go go = Go::Tail;
        switch (step) {
        case 0:
            go = wait_for_file(c, p, side);
            break;
        case 1:
            go = frame_and_script(c, p, side);
            break;
        case 2:
            draw_entry(c, p, side);
            break;
        case 3:
            wait_for_button(c, p, side);
            break;
        case 4:
            go = close(c, p);
            break;
        case 5:
            back_to_menu(c, p);
            break;
        }
        if (go == Go::Tail) break;
        // Stays in range, since On comes only from steps 0, 1 and 4.
        step++;
    }
    branch_poll(ctx, c.tm);
}

} // namespace p_stg_e::mode8
