// The English stage message object: plays a byte-coded message script into
// the text layer, glyph by glyph, paced by a wait counter. The state commands
// in front of the first character are carried out once at the start; each
// step then acts on the byte at the script position (one of four display
// commands, or a glyph) and interprets the commands after it until a step
// ends. While the object waits, a rolling percentage may count up to the
// message value. Which code selects which command comes from the game's two
// command tables; the routine dispatches on their entry values.
#include <algorithm>

#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Runs one message object per call, choosing by its phase byte between set-up, a running step and
// removal. Set-up carries out the leading commands and falls through into the first frame. A
// running call counts the wait down, and once it has run out draws from the saved script position,
// then carries out commands until a step end or the message end. The script position lives in a
// global cursor during a call and is saved in the slot between calls.
Routine r_06037A74{module, 0x06037A74, f_06037A74, 809};

namespace {
using namespace stage_control;

constexpr u32 kLocals = 24;
// The cursor's two words at 20 and 22 fill the frame's locals exactly up to their 24 bytes.
constexpr u32 kRollCursor = 20; // the frame's cursor local: column, row

// Phases 0 and 1 both lead to set-up; End raises 2 to 3, and the call after that frees the slot.
constexpr u32 kPhaseRunning = 2;
constexpr u32 kPhaseEnding = 3;

// gone: the interpreter met End; jumped: a table entry outside the known
// handlers carried the run into the routine's code as a tail call.
enum class Next : u8 { done, jumped };

namespace code {
// Bytes below 0x80 are characters; a command's table index is its byte minus 0x80, so 0x88 is
// entry 8.
constexpr u32 kFirstCommand = 0x80;
constexpr u32 kPercent = 0x88, kClearLines = 0x89, kNextFrame = 0x8D, kClearTop = 0x92;
constexpr u32 kColon = 0x3A, kApostrophe = 0x27;
} // namespace code

// Command table 1 (the set-up run) by entry value.
namespace setup_entry {
// These are offsets read from the table, not command bytes; the same command has a different
// offset in each of the two tables.
constexpr i32 kEnd = 0x116, kColumnAdd = 0x28, kRowAdd = 0x3A, kColumnSet = 0x4C, kRowSet = 0x5A;
constexpr i32 kWaitFrames = 0x68, kWaitSeconds = 0x7C, kTypingSound = 0x9A, kGlyphDelay = 0xAC;
constexpr i32 kAttribute = 0xC2, kFontPage = 0xD8, kStyle = 0xEC, kUnhandled = 0x120;
} // namespace setup_entry
// Command table 2 (the interpreter) by entry value.
namespace step_entry {
constexpr i32 kEnd = 0x2C, kColumnAdd = 0x34, kRowAdd = 0x46, kColumnSet = 0x58, kRowSet = 0x66;
constexpr i32 kWaitFrames = 0x74, kWaitSeconds = 0x84, kTypingSound = 0x9E, kGlyphDelay = 0x156;
constexpr i32 kAttribute = 0x174, kFontPage = 0x1AE, kStyle = 0x18A, kRoll = 0xB0;
constexpr i32 kBonus = 0xF4, kHalfBonus = 0x11C, kMark = 0x146, kBackToMark = 0x14E;
constexpr i32 kDefer1 = 0xAC, kDefer2 = 0xEC, kDefer3 = 0xF0, kDefer4 = 0x1C0;
} // namespace step_entry

// A view of one slot for the length of one handler call: s is the slot, frame the locals' base on
// the emulated stack, which is valid only until close_frame.
struct Message {
    SH2Context& ctx;
    const Timing& tm;
    u32 s, frame;

    u32* r() const { return ctx.r; }
    i32 word(u32 f) const { return word_at(s + f); }
    void set(u32 f, u32 v) const { st16(s + f, v); }
    u32 cursor() const { return ld32(kScriptCursor); }
    void set_cursor(u32 p) const { st32(kScriptCursor, p); }
    // A command with a parameter moves the script cursor onto it.
    u32 operand() const {
        // The cursor is left on the parameter, not behind it. The caller's own advance by one then
        // reaches the next script byte.
        const u32 p = cursor() + 1;
        set_cursor(p);
        return ld8(p);
    }
    void sound(u32 e, u32 ret) const {
        ctx.r[4] = e;
        polled_call(ctx, tm, f_06011B44, ret);
    }
    // Restarts the wait with the delay between glyphs, which is how the typing speed is kept.
    void reload_wait() const { set(stage_message::kWait, ld16(s + stage_message::kDelay)); }
    // Style 3 is no style of its own: it flips the target plane and leaves the stored style alone.
    // Giving it twice returns to the first plane.
    void set_style(u32 p) const {
        if (p == 3)
            set(stage_message::kPlaneFlag, ld16(s + stage_message::kPlaneFlag) ^ 1);
        else
            set(stage_message::kStyle, p);
    }

    // The state commands both tables know; false for any other entry.
    bool state_command(i32 e, const i32 (&entries)[10]) const {
        namespace m = stage_message;
        // The position found in the list picks the case below, so both callers must list their ten
        // entries in this same order. Position 10 means not found, and is returned before the
        // parameter is read, leaving the cursor unmoved.
        const int which = int(std::find(std::begin(entries), std::end(entries), e) - std::begin(entries));
        if (which == 10) return false;
        const u32 p = operand();
        switch (which) {
        case 0:
            set(message::kColumn, ld16(s + message::kColumn) + p);
            break;
        case 1:
            set(message::kRow, ld16(s + message::kRow) + p);
            break;
        case 2:
            set(message::kColumn, p);
            break;
        case 3:
            set(message::kRow, p);
            break;
        case 4:
            set(m::kWait, p);
            break;
        case 5:
            // Seconds become frames at 60 a second, 5 giving 300. The largest byte gives 15300,
            // which still fits the signed word that frame_step tests. The product also stays in
            // MACL, as the emulated multiply leaves it.
            ctx.macl = p * 60;
            set(m::kWait, ctx.macl);
            break;
        case 6:
            set(m::kTypingSound, p);
            break;
        // The parameter becomes the high byte of the attribute ORed into the cells: 0xEC gives
        // 0xEC00, the value set-up starts with.
        case 7:
            set(message::kItem, p << 8);
            break;
        case 8:
            set(message::kPage, p);
            break;
        default:
            set_style(p);
            break;
        }
        return true;
    }

    Next setup() const {
        namespace m = stage_message;
        // An object without a script frees its own slot at once.
        if (ld32(s + message::kScript) == 0) {
            st8(s + object::kKind, 0);
            return Next::done;
        }
        set_cursor(ld32(s + message::kScript));
        set(message::kItem, 0xEC00);
        set(m::kStyle, 0);
        set(m::kPlaneFlag, 0);
        constexpr i32 kStates[10] = {setup_entry::kColumnAdd,   setup_entry::kRowAdd,
                                     setup_entry::kColumnSet,   setup_entry::kRowSet,
                                     setup_entry::kWaitFrames,  setup_entry::kWaitSeconds,
                                     setup_entry::kTypingSound, setup_entry::kAttribute,
                                     setup_entry::kFontPage,    setup_entry::kStyle};
        for (;;) {
            const u32 b = ld8(cursor());
            // The first character ends set-up and stays under the cursor, to be drawn by the first
            // step.
            if (b < code::kFirstCommand) break;
            const u32 i = b - code::kFirstCommand;
            // A byte the set-up run has no handler for ends the run where it
            // stands: the first step takes it up as its first byte.
            if (i >= kSetupCommands) break;
            const i32 e = word_at(kSetupTable + 2 * i);
            if (e == setup_entry::kUnhandled) break;
            // An End before any character shows nothing; the slot is freed in the next call.
            if (e == setup_entry::kEnd) {
                st8(s + object::kPhase, kPhaseEnding);
                return Next::done;
            }
            // Here the delay alone is set. The interpreter's form of this command also sets the
            // wait counter.
            if (e == setup_entry::kGlyphDelay) {
                set(message::kDelay, operand());
            } else if (!state_command(e, kStates)) {
                // An offset without a handler here is taken as a code address from the table's
                // base. The jump leaves the frame open, which is why the caller must be told.
                branch_poll(ctx, tm);
                jump_via(ctx, kSetupTable + u32(e));
                return Next::jumped;
            }
            set_cursor(cursor() + 1);
            branch_poll(ctx, tm);
        }
        set(m::kRollStop, 0);
        set(m::kRollSound, 0);
        // The global cursor is valid within one call only, so the position goes into the slot
        // before the first frame reads it back.
        st32(s + message::kScript, cursor());
        st8(s + object::kPhase, kPhaseRunning);
        // The first frame runs in this same call, so a message without a wait shows its first
        // glyph straight away.
        return frame_step();
    }

    Next frame_step() const {
        // The count is lowered before the test: a wait of 3 gives two waiting calls and a step in
        // the third, while 0 or 1 steps at once. The signed test is what lets 0 - 1 count as run
        // out.
        const u32 t = ld16(s + stage_message::kWait) - 1;
        set(stage_message::kWait, t);
        if (i16(t) > 0) {
            roll();
            return Next::done;
        }
        return step();
    }

    // The rolling percentage, in each waiting call.
    void roll() const {
        namespace m = stage_message;
        if (word(m::kRollStop) == 0) return;
        // The roll position is copied into the frame, so the printer is never handed the stored
        // one and every draw starts at the same place.
        const u32 at = frame + kRollCursor;
        st16(at + cursor::kColumn, ld16(s + m::kRollColumn));
        st16(at + cursor::kRow, ld16(s + m::kRollRow));
        // The Roll command sets the stop to 1, so the last waiting call shows the true value,
        // plays the closing sound if there is one and ends the roll.
        if (word(m::kWait) == word(m::kRollStop)) {
            percentage(at, ld32(s + message::kPercent), 0x06038104);
            if (word(m::kRollSound) != 0) sound(lds16(s + m::kRollSound), 0x06038110);
            set(m::kRollStop, 0);
            return;
        }
        // Until then the field shows changing random numbers, not a steady count. The draw goes
        // into r1 and 100 into r0 for the reduction, and its result in r0 is what gets printed.
        polled_call(ctx, tm, f_06058176, 0x06038120);
        ctx.r[1] = ctx.r[0];
        ctx.r[0] = 100;
        polled_call(ctx, tm, f_060532BC, 0x06038128);
        percentage(at, ctx.r[0], 0x0603813C);
        if (word(m::kTypingSound) != 0) sound(lds16(s + m::kTypingSound), 0x06038148);
    }
    void percentage(u32 at, u32 v, u32 ret) const {
        ctx.r[4] = at;
        ctx.r[5] = v;
        ctx.r[6] = lds16(s + message::kItem);
        ctx.r[7] = lds16(s + stage_message::kRollStyle);
        polled_call(ctx, tm, f_0603734E, ret);
    }

    // Begins with the byte at the saved position, then carries out the commands behind it. With a
    // glyph delay the step stops in front of the next character; with a delay of 0 the outer loop
    // goes on, so a whole run of text appears in one call.
    Next step() const {
        namespace m = stage_message;
        st32(kGlyphDrawn, 0);
        set_cursor(ld32(s + message::kScript));
        for (;;) {
            character_step();
            // The advance: the interpreter runs until a character or a step end.
            for (;;) {
                const u32 p = cursor() + 1;
                set_cursor(p);
                const u32 b = ld8(p);
                if (b < code::kFirstCommand) break;
                const u32 i = b - code::kFirstCommand;
                // Codes from 0x95 up lie past the 21 table entries and are skipped as single
                // bytes.
                if (i >= kStepCommands) {
                    branch_poll(ctx, tm);
                    continue;
                }
                const i32 e = word_at(kStepTable + 2 * i);
                switch (command(e)) {
                case Command::go_on:
                    branch_poll(ctx, tm);
                    continue;
                case Command::end:
                    // Phase 2 becomes 3. The script position is not saved and no typing sound
                    // plays, since the script is not read again.
                    st8(s + object::kPhase, ld8(s + object::kPhase) + 1);
                    return Next::done;
                case Command::step_end:
                    // The cursor still stands on the deferring code, so the next step begins with
                    // that same byte.
                    return step_end();
                case Command::jumped:
                    branch_poll(ctx, tm);
                    // The interpreter's offsets count from two bytes before its table, unlike
                    // those of set-up.
                    jump_via(ctx, kStepTable - 2 + u32(e));
                    return Next::jumped;
                }
            }
            if (word(message::kDelay) != 0) return step_end();
            branch_poll(ctx, tm);
        }
    }
    Next step_end() const {
        namespace m = stage_message;
        st32(s + message::kScript, cursor());
        // Steps that drew no glyph stay silent, and a step that drew many plays the sound once.
        if (word(m::kTypingSound) != 0 && ld32(kGlyphDrawn) != 0)
            sound(lds16(s + m::kTypingSound), 0x060380D4);
        return Next::done;
    }

    enum class Command : u8 { go_on, end, step_end, jumped };
    // Carries out the command with this table offset and says how the step goes on. Parameters are
    // taken here, so on go_on the cursor stands on the last byte used.
    Command command(i32 e) const {
        namespace m = stage_message;
        namespace se = step_entry;
        constexpr i32 kStates[10] = {se::kColumnAdd,  se::kRowAdd,      se::kColumnSet,   se::kRowSet,
                                     se::kWaitFrames, se::kWaitSeconds, se::kTypingSound, se::kAttribute,
                                     se::kFontPage,   se::kStyle};
        switch (e) {
        case se::kEnd:
            return Command::end;
        case se::kGlyphDelay: {
            // Setting the wait as well lets the new speed hold from the next call on, without a
            // glyph first having to reload the counter.
            const u32 p = operand();
            set(message::kDelay, p);
            set(m::kWait, p);
            return Command::go_on;
        }
        case se::kRoll:
            set(m::kRollColumn, ld16(s + message::kColumn));
            set(m::kRollRow, ld16(s + message::kRow));
            set(m::kRollStyle, ld16(s + m::kStyle));
            // The present cursor and style were just copied for the roll, so it keeps its place
            // while the text moves on. The wait is set here too, because the roll is drawn in
            // waiting calls only.
            reload_wait();
            set(m::kRollStop, 1);
            set(m::kRollSound, operand());
            return Command::go_on;
        case se::kBonus:
        case se::kHalfBonus: {
            const u32 v = ld32(s + message::kPercent);
            ctx.r[4] = s + message::kColumn;
            // One printer serves both commands and the sign tells them apart: 80 is passed as 80
            // for Bonus and as -80 for HalfBonus.
            ctx.r[5] = e == se::kBonus ? v : 0u - v;
            ctx.r[6] = lds16(s + message::kItem);
            ctx.r[7] = lds16(s + m::kStyle);
            polled_call(ctx, tm, f_06037506, e == se::kBonus ? 0x06037FFA : 0x06038024);
            const u32 p = operand();
            if (p != 0) sound(p, e == se::kBonus ? 0x06038006 : 0x06038030);
            return Command::go_on;
        }
        case se::kMark:
            // Stores the address of the mark byte itself. Going back puts the cursor on it, and
            // the advance by one then resumes behind it without setting the mark again.
            st32(s + m::kMark, cursor());
            return Command::go_on;
        case se::kBackToMark:
            set_cursor(ld32(s + m::kMark));
            return Command::go_on;
        case se::kDefer1:
        case se::kDefer2:
        case se::kDefer3:
        case se::kDefer4:
            return Command::step_end;
        default:
            return state_command(e, kStates) ? Command::go_on : Command::jumped;
        }
    }

    // One display command, or one glyph, at the script cursor.
    void character_step() const {
        const u32 b = ld8(cursor());
        switch (b) {
        case code::kPercent: {
            // The slot's column and row words are adjacent, so the address of the column serves as
            // a cursor record for the printers.
            ctx.r[4] = s + message::kColumn;
            ctx.r[5] = ld32(s + message::kPercent);
            ctx.r[6] = lds16(s + message::kItem);
            ctx.r[7] = lds16(s + stage_message::kStyle);
            polled_call(ctx, tm, f_06037316, 0x06037CB4);
            // The byte after the code is a sound number, and 0 means no sound.
            const u32 e = operand();
            if (e != 0) sound(e, 0x06037CC4);
            reload_wait();
            return;
        }
        case code::kClearLines:
            clear(s + message::kColumn, operand(), 0x06037CE8);
            reload_wait();
            return;
        // Draws nothing and leaves the wait counter alone; the commands behind it are then carried
        // out in this step.
        case code::kNextFrame:
            return;
        case code::kClearTop: {
            // The top of the screen is addressed through the frame's own cursor, so the message
            // keeps its writing position. The wait is not reloaded here.
            const u32 at = frame + kRollCursor;
            st16(at + cursor::kColumn, 0);
            st16(at + cursor::kRow, 0);
            clear(at, operand(), 0x06037D1A);
            return;
        }
        default:
            glyph(b);
            return;
        }
    }
    void clear(u32 at, u32 rows, u32 ret) const {
        ctx.r[4] = at;
        ctx.r[5] = kColumns;
        ctx.r[6] = rows;
        ctx.r[7] = lds16(s + message::kItem);
        polled_call(ctx, tm, f_0603720C, ret);
    }
    void glyph(u32 b) const {
        namespace m = stage_message;
        // The lookup writes the glyph's sheet place and its size into the slot, from where the
        // copy below reads them.
        ctx.r[4] = s + m::kGlyphColumn;
        ctx.r[5] = lds16(s + m::kStyle);
        ctx.r[6] = exts8(b);
        ctx.r[7] = s + m::kGlyphWidth;
        polled_call(ctx, tm, f_0603819C, 0x06037D3C);
        const i32 w = word(m::kGlyphWidth), h = word(m::kGlyphHeight);
        const u32 attribute = ld16(s + message::kItem);
        for (i32 k = 0; k < h; k++) {
            // A colon repeats its second sheet row for every row drawn.
            const u32 q = u32(word(m::kGlyphRow) + (b == code::kColon ? 1 : k));
            // The cursor row is the line just below the glyph: at row 5 a height of 2 fills rows 3
            // and 4. An apostrophe writes all its rows to the top one, so its last sheet row is
            // what remains.
            const u32 d = u32(word(message::kRow) - h + (b == code::kApostrophe ? 0 : k));
            // Sheet rows are 64 cells of two bytes, and a font page is 0x2000 bytes, or 64 such
            // rows.
            const u32 from = item_data(ld16(s + m::kFontItem)) + 2 * (u32(word(m::kGlyphColumn)) + 64 * q) +
                             kFontPageBytes * u32(word(message::kPage));
            u32 to = ld32(kTextPlane) + 2 * u32(word(message::kColumn)) + kRowPitch * d;
            if (word(m::kPlaneFlag) != 0) to -= kAlternatePlane;
            for (i32 i = 0; i < w; i++) {
                st16(to + 2 * u32(i), (attribute | ld16(from + 2 * u32(i))) & 0xFFFF);
                loop_poll(ctx, tm, i + 1 < w);
            }
            loop_poll(ctx, tm, k + 1 < h);
        }
        reload_wait();
        i32 column = i32(i16(word(message::kColumn) + w));
        set(message::kColumn, u32(column));
        // With 44 columns, a glyph of width 2 drawn at 42 brings the column to 44, so the next one
        // starts at the home column, one glyph height lower.
        if (column >= i32(kColumns)) {
            set(message::kColumn, ld16(s + message::kHomeColumn));
            const i32 row = i32(i16(word(message::kRow) + h));
            set(message::kRow, u32(row));
            // Past row 27 the text returns to the home row but begins one glyph width further
            // right: home column 2 and width 2 give column 4.
            if (row >= i32(kRows)) {
                set(message::kColumn, u32(word(message::kColumn) + w));
                set(message::kRow, ld16(s + message::kHomeRow));
            }
        }
        // Tells step_end that this step earned its typing sound.
        st32(kGlyphDrawn, 1);
    }
};

} // namespace

// The object handler: r4 holds the slot, and its phase byte picks the work. Phases above 3 do
// nothing but open and close the frame.
void f_06037A74(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06037A74);
    const u32 frame = open_frame(ctx, kLocals);
    ctx.r[14] = ctx.r[4];
    const Message m{ctx, tm, ctx.r[14], frame};
    Next n = Next::done;
    switch (ld8(m.s + object::kPhase)) {
    case 0:
    case 1:
        n = m.setup();
        break;
    case kPhaseRunning:
        n = m.frame_step();
        break;
    case kPhaseEnding:
        // Clearing the kind byte frees the slot; the drawn text stays on the plane.
        st8(m.s + object::kKind, 0);
        break;
    default:
        break;
    }
    // After a jump out of the command tables the code jumped to has taken over the frame and the
    // return, so closing it here would pop the stack twice.
    if (n != Next::jumped) close_frame(ctx, kLocals);
}

} // namespace p_stv
