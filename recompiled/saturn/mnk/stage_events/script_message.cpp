// The script message object: plays a byte-coded message script on the text
// layer. The control codes in front of the first character are carried out
// once at the start; then each drawing step draws a character (or carries out
// one of the four codes the head knows by value) and the codes after it, and
// the object waits its character delay before the next step. While it waits
// a percent counter may roll random percentages. The case of every other
// control code comes from the game's two case-offset tables.
#include <algorithm>

#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/stage_events/script_message.h"

namespace p_mnk {

Routine r_0603B508{module, 0x0603B508, f_0603B508, 1832};

namespace {
using namespace script_message;

constexpr u32 kFrame = 8; // two word pairs: the top-left corner, the counter's cursor
constexpr u32 kCorner = 0;
constexpr u32 kCounterCursor = 4;
constexpr u32 kNoPrescanAction = 288;
// A glyph box is at most a font-map row wide and tall; a size no lookup wrote
// cannot make a draw run away.
constexpr i32 kLargestGlyph = 64;

// gone: the slot was freed; jumped: a case offset outside the known cases
// carried the run into the handler's code, which ends it.
enum class Next : u8 { go_on, step_end, gone, jumped };

u32 pointer() {
    return ld32(kScriptPointer);
}
void set_pointer(u32 p) {
    st32(kScriptPointer, p);
}
u32 word(u32 slot, u32 field) {
    return lds16(slot + field);
}
void free_slot(u32 slot) {
    st8(slot + slot::kKind, 0);
}

void leave(SH2Context& ctx, const HandlerCode& c) {
    c.run(0x708, 0x726, 14);
    ctx.r[15] += kFrame;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void sound(const HandlerCode& c, u32 code, u32 jsr) {
    c.call(f_060120EC, jsr, code);
}

// An operand-taking code moves the pointer onto its operand.
u32 operand() {
    const u32 p = pointer() + 1;
    set_pointer(p);
    return ld8(p);
}

void move_cursor(u32 slot, u32 field, u32 by) {
    st16(slot + field, ld16(slot + field) + by);
}

void set_style(u32 slot, u32 n) {
    if (n == 3)
        st16(slot + kPlane, word(slot, kPlane) == 0 ? 1 : 0);
    else
        st16(slot + kStyle, n);
}

// The leading run's codes; false for a code that has no pre-scan action.
bool prescan(SH2Context& ctx, const HandlerCode& c, u32 slot, u32 offset, Next& next) {
    c.run(0xB0, 0xBA, 8);
    switch (offset) {
    case 280:
        next = Next::gone;
        return true;
    case 42:
        move_cursor(slot, kCursor, operand());
        break;
    case 60:
        move_cursor(slot, kCursorRow, operand());
        break;
    case 78:
        st16(slot + kCursor, operand());
        break;
    case 92:
        st16(slot + kCursorRow, operand());
        break;
    case 106:
        st16(slot + kTimer, operand());
        break;
    case 126:
        ctx.macl = operand() * 60;
        st16(slot + kTimer, ctx.macl);
        break;
    case 156:
        st16(slot + kTypeSound, operand());
        break;
    case 174:
        st16(slot + kCharDelay, operand());
        break;
    case 196:
        st16(slot + kColour, operand() << 8);
        break;
    case 218:
        st16(slot + kFontPage, operand());
        break;
    case 238:
        set_style(slot, operand());
        break;
    default:
        return false;
    }
    next = Next::go_on;
    set_pointer(pointer() + 1);
    return true;
}

// The display's codes after the head of a step.
Next display_code(SH2Context& ctx, const HandlerCode& c, u32 slot, u32 offset) {
    c.run(0x3A0, 0x3AC, 9);
    switch (offset) {
    case 44:
        return Next::gone;
    case 48:
        move_cursor(slot, kCursor, operand());
        break;
    case 66:
        move_cursor(slot, kCursorRow, operand());
        break;
    case 84:
        st16(slot + kCursor, operand());
        break;
    case 98:
        st16(slot + kCursorRow, operand());
        break;
    case 112:
        st16(slot + kTimer, operand());
        break;
    case 128:
        ctx.macl = operand() * 60;
        st16(slot + kTimer, ctx.macl);
        break;
    case 154:
        st16(slot + kTypeSound, operand());
        break;
    case 338: {
        const u32 n = operand();
        st16(slot + kCharDelay, n);
        st16(slot + kTimer, n);
        break;
    }
    case 368:
        st16(slot + kColour, operand() << 8);
        break;
    case 426:
        st16(slot + kFontPage, operand());
        break;
    case 390:
        set_style(slot, operand());
        break;
    case 172: {
        const u32 s = operand();
        st16(slot + kCounterPosition, ld16(slot + kCursor));
        st16(slot + kCounterPosition + 2, ld16(slot + kCursorRow));
        st16(slot + kCounterStyle, ld16(slot + kStyle));
        st16(slot + kTimer, ld16(slot + kCharDelay));
        st16(slot + kCounterActive, 1);
        st16(slot + kCounterSound, s);
        break;
    }
    case 240:
    case 280: {
        const u32 s = operand();
        c.run(0x3F0, 0x404, 12);
        const u32 value = ld32(slot + kValue);
        c.call(f_0603AFAE, 0x404, slot + kCursor, offset == 240 ? value : 0u - value, word(slot, kColour),
               word(slot, kStyle));
        c.run(0x408, 0x40E, 5);
        if (s != 0) sound(c, s, 0x410);
        break;
    }
    case 322:
        st32(slot + kMark, pointer());
        break;
    case 330:
        set_pointer(ld32(slot + kMark));
        break;
    case 168:
    case 232:
    case 236:
    case 444:
        return Next::step_end;
    default:
        jump_via(ctx, kDisplayBase + offset);
        return Next::jumped;
    }
    return Next::go_on;
}

// One character at the cursor: its glyph box copied from the font map.
void draw_character(SH2Context& ctx, const HandlerCode& c, u32 slot, u32 b) {
    c.call(f_0603BC30, 0x4A0, slot + kGlyphPosition, word(slot, kStyle), exts8(b), slot + kGlyphSize);
    c.run(0x4A4, 0x4D0, 14);
    const u32 map = font_sheet(ld16(slot + kFontItem)) + 0x2000 * word(slot, kFontPage);
    const u32 plane = ld32(kTextPlane) - (word(slot, kPlane) != 0 ? kLowerPlaneOffset : 0);
    const i32 w = std::min(i32(word(slot, kGlyphSize)), kLargestGlyph);
    const i32 h = std::min(i32(word(slot, kGlyphHeight)), kLargestGlyph);
    const u32 gc = word(slot, kGlyphPosition), gr = word(slot, kGlyphRow);
    const u32 x = word(slot, kCursor), y = word(slot, kCursorRow);
    const u32 colour = ld16(slot + kColour);
    for (i32 k = 0; k < h; k++) {
        c.run(0x4D2, 0x4F4, 14);
        const u32 from_row = b == script_code::kColon ? gr + 1 : gr + u32(k);
        const u32 to_row = b == script_code::kApostrophe ? y - u32(h) : y - u32(h) + u32(k);
        const u32 from = map + 2 * (gc + 64 * from_row);
        const u32 to = plane + 2 * x + text_layer::kRowBytes * to_row;
        for (i32 i = 0; i < w; i++) {
            c.run(0x4F6, 0x504, 9);
            st16(to + 2 * u32(i), ld16(from + 2 * u32(i)) + colour);
            branch_poll(ctx, c.tm);
        }
        branch_poll(ctx, c.tm);
    }
}

void advance_cursor(const HandlerCode& c, u32 slot) {
    c.run(0x510, 0x54A, 14);
    const i32 w = i32(word(slot, kGlyphSize)), h = i32(word(slot, kGlyphHeight));
    i32 x = i32(word(slot, kCursor)) + w;
    i32 y = i32(word(slot, kCursorRow));
    if (i32(i16(x)) >= kMessageColumns) {
        x = i32(word(slot, kMargin));
        y += h;
        if (i32(i16(y)) >= kMessageRows) {
            x += w;
            y = i32(word(slot, kMarginRow));
        }
    }
    st16(slot + kCursor, u32(x));
    st16(slot + kCursorRow, u32(y));
}

// The head of a drawing step: one of the four codes known by value, or a character.
void head(SH2Context& ctx, const HandlerCode& c, u32 slot) {
    u32* r = ctx.r;
    c.run(0x300, 0x318, 14);
    const u32 b = ld8(pointer());
    switch (b) {
    case script_code::kShowPercent: {
        c.call(f_0603ADBE, 0x31C, slot + kCursor, ld32(slot + kValue), word(slot, kColour),
               word(slot, kStyle));
        c.run(0x320, 0x32A, 8);
        const u32 s = operand();
        if (s != 0) sound(c, s, 0x32C);
        st16(slot + kTimer, ld16(slot + kCharDelay));
        return;
    }
    case script_code::kClearRows: {
        const u32 n = operand();
        c.call(f_0603ACB4, 0x340, slot + kCursor, kMessageColumns, n, word(slot, kColour));
        c.run(0x344, 0x348, 4);
        st16(slot + kTimer, ld16(slot + kCharDelay));
        return;
    }
    case script_code::kStepBreak:
        return;
    case script_code::kClearTopRows: {
        const u32 n = operand();
        st16(r[15] + kCorner, 0);
        st16(r[15] + kCorner + 2, 0);
        c.call(f_0603ACB4, 0x368, r[15] + kCorner, kMessageColumns, n, word(slot, kColour));
        return;
    }
    default:
        draw_character(ctx, c, slot, b);
        c.run(0x36C, 0x374, 6);
        st16(slot + kTimer, ld16(slot + kCharDelay));
        advance_cursor(c, slot);
        st32(kScriptDrawnFlag, 1);
        return;
    }
}

Next drawing_step(SH2Context& ctx, const HandlerCode& c, u32 slot) {
    c.run(0x2E0, 0x2FE, 12);
    st32(kScriptDrawnFlag, 0);
    set_pointer(ld32(slot + kScript));
    for (;;) {
        head(ctx, c, slot);
        for (;;) {
            c.run(0x380, 0x39E, 12);
            const u32 p = pointer() + 1;
            set_pointer(p);
            const u32 b = ld8(p);
            if (b >= script_code::kFirstControl) {
                if (b - script_code::kFirstControl >= kDisplayCodes) {
                    branch_poll(ctx, c.tm);
                    continue;
                }
                const u32 offset = lds16(kDisplayTable + 2 * (b - script_code::kFirstControl));
                const Next n = display_code(ctx, c, slot, offset);
                if (n == Next::gone) free_slot(slot);
                if (n == Next::gone || n == Next::jumped) return n;
                if (n == Next::step_end) break;
                branch_poll(ctx, c.tm);
                continue;
            }
            if (b == script_code::kEnd) {
                c.run(0x560, 0x564, 4);
                free_slot(slot);
                return Next::gone;
            }
            if (word(slot, kCharDelay) == 0) goto next_head;
            break;
        }
        // The step ends in front of the byte at the pointer.
        c.run(0x570, 0x58E, 14);
        st32(slot + kScript, pointer());
        if (word(slot, kTypeSound) != 0 && ld32(kScriptDrawnFlag) != 0)
            sound(c, ld16(slot + kTypeSound), 0x590);
        return Next::step_end;
    next_head:
        branch_poll(ctx, c.tm);
    }
}

void waiting_frame(SH2Context& ctx, const HandlerCode& c, u32 slot) {
    u32* r = ctx.r;
    c.run(0x5A0, 0x5A8, 6);
    if (word(slot, kCounterActive) == 0) return;
    c.run(0x5AA, 0x5C8, 14);
    const u32 at = r[15] + kCounterCursor;
    st16(at, ld16(slot + kCounterPosition));
    st16(at + 2, ld16(slot + kCounterPosition + 2));
    if (word(slot, kTimer) == word(slot, kCounterActive)) {
        c.call(f_0603ADF6, 0x5CC, at, ld32(slot + kValue), word(slot, kColour), word(slot, kCounterStyle));
        c.run(0x5D0, 0x5D8, 6);
        if (word(slot, kCounterSound) != 0) sound(c, ld16(slot + kCounterSound), 0x5DA);
        st16(slot + kCounterActive, 0);
        return;
    }
    const u32 n = c.random(0x5EA);
    ctx.r[1] = n;
    ctx.r[0] = 100;
    polled_call(ctx, c.tm, f_060567B8, c.base + 0x5F6);
    const u32 percent = ctx.r[0];
    c.run(0x5F6, 0x60C, 12);
    c.call(f_0603ADF6, 0x60E, r[15] + kCounterCursor, percent, word(slot, kColour),
           word(slot, kCounterStyle));
    c.run(0x612, 0x618, 5);
    if (word(slot, kTypeSound) != 0) sound(c, ld16(slot + kTypeSound), 0x61A);
}

Next display_run(SH2Context& ctx, const HandlerCode& c, u32 slot) {
    c.run(0x290, 0x29E, 10);
    const u32 timer = ld16(slot + kTimer) - 1;
    st16(slot + kTimer, timer);
    if (i16(timer) > 0) {
        waiting_frame(ctx, c, slot);
        return Next::go_on;
    }
    return drawing_step(ctx, c, slot);
}

// The start: the leading run of control codes, then the display.
Next start(SH2Context& ctx, const HandlerCode& c, u32 slot) {
    c.run(0x60, 0x6C, 8);
    if (ld32(slot + kScript) == 0) {
        free_slot(slot);
        return Next::gone;
    }
    c.run(0x6E, 0x84, 12);
    set_pointer(ld32(slot + kScript));
    st16(slot + kStyle, 0);
    st16(slot + kPlane, 0);
    for (;;) {
        c.run(0x86, 0x92, 8);
        const u32 b = ld8(pointer());
        if (b < script_code::kFirstControl) break;
        const u32 i = b - script_code::kFirstControl;
        const u32 offset = i < kPrescanCodes ? lds16(kPrescanTable + 2 * i) : kNoPrescanAction;
        // A code without a pre-scan action ends the leading run unconsumed:
        // the display takes it up as the head of its first step.
        if (offset == kNoPrescanAction) break;
        Next n = Next::go_on;
        if (!prescan(ctx, c, slot, offset, n)) {
            jump_via(ctx, kPrescanBase + offset);
            return Next::jumped;
        }
        if (n == Next::gone) {
            free_slot(slot);
            return n;
        }
        branch_poll(ctx, c.tm);
    }
    c.run(0x260, 0x26A, 7);
    if (ld8(pointer()) == 0) {
        free_slot(slot);
        return Next::gone;
    }
    c.run(0x26C, 0x28E, 14);
    st16(slot + kCounterActive, 0);
    st16(slot + kCounterSound, 0);
    st32(slot + kScript, pointer());
    st8(slot + slot::kPhase, kDisplaying);
    return display_run(ctx, c, slot);
}

} // namespace

void f_0603B508(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603B508);
    u32* r = ctx.r;
    c.run(0x00, 0x1C, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrame;
    r[14] = r[4];
    c.run(0x1E, 0x2E, 10);
    Next n = Next::go_on;
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
    case 1:
        n = start(ctx, c, r[14]);
        break;
    case kDisplaying:
        n = display_run(ctx, c, r[14]);
        break;
    case kEnding:
        free_slot(r[14]);
        break;
    default:
        break;
    }
    if (n != Next::jumped) leave(ctx, c);
}

} // namespace p_mnk
