// The text message: a message_script typed onto the text layer, paced one
// step every delay + 1 calls or unpaced within one call, with blinking by
// alternate drawing and erasing passes over the same script.
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"

namespace p_mnk {

// Each call takes the message record in r4 and acts on its state: 1 runs the script, 2 frees the
// record, and other values leave it alone. While running, interpret first counts down a pending
// wait, then reads the word at the script pointer and either obeys it as a control word or pause,
// or hands it to character, which lays cells and moves the cursor. Script pointer, cursor, wait
// and mode all live in the record, so the next call resumes exactly where this one stopped. At the
// end word, end_of_pass rewinds both pointer and cursor before it chooses between another pass and
// state 0.
Routine r_060396A8{module, 0x060396A8, f_060396A8, 560};

namespace {
using namespace message_record;

// Text message fields beside the cell block's names.
constexpr u32 kScript = 52;      // long
constexpr u32 kScriptStart = 64; // long
constexpr u32 kMode = 98;
constexpr u32 kBlinkPhase = 114;
constexpr u32 kBlinkPeriod = 124;
constexpr u32 kBlinksLeft = 126;
constexpr u32 kPictureCounter = 130;
// Flipping this bit turns drawing mode 1 into erasing mode 17 and mode 2 into 18, and leaves the
// parity that double_size tests unchanged.
constexpr u32 kEraseBit = 0x10;
constexpr u32 kPictureCells = 768;

// The script's control words, as signed words.
constexpr u32 kSkip = 0xFFFFF100;
constexpr u32 kEndOfPass = 0xFFFFF200;
constexpr u32 kNewLine = 0xFFFFF300;
constexpr u32 kSetCellBase = 0xFFFFF400;
constexpr u32 kSetDelay = 0xFFFFF500;
constexpr u32 kSetSound = 0xFFFFF600;
constexpr u32 kGlyphSize = 0xFFFFF700;

u32 remainder_by_2(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[1] = v;
    ctx.r[0] = 2;
    polled_call(ctx, tm, f_060566F0, ret);
    return ctx.r[0];
}
// Even modes (2, 4, 18) use glyphs two cells wide and high, odd ones (1, 3, 17) single cells.
bool double_size(SH2Context& ctx, const Timing& tm, u32 rec, u32 ret) {
    return remainder_by_2(ctx, tm, lds16(rec + kMode), ret) == 0;
}

void request_sound(SH2Context& ctx, const Timing& tm, u32 rec, u32 ret) {
    ctx.r[4] = lds16(rec + kSound);
    polled_call(ctx, tm, f_060120EC, ret);
}

// The offsets count from the record's current cursor, so all cells of a glyph must be written
// before advance moves it.
void put_cell(u32 rec, u32 dc, u32 dr, u32 value) {
    st16(text_cell(lds16(rec + kCursorColumn) + dc, lds16(rec + kCursorRow) + dr), value);
}

// The cursor moves on by one or two columns; past column 44 the line ends.
void advance(u32 rec, u32 columns, bool wrap) {
    // Glyphs are square, so the column step also serves as the row step on a wrap: a double-size
    // glyph at column 43 moves the cursor to 45, which is past 44, and the next one starts at the
    // home column two rows down.
    const u32 column = lds16(rec + kCursorColumn) + columns;
    st16(rec + kCursorColumn, column);
    if (wrap && i32(exts16(column)) > text_layer::kColumns) {
        st16(rec + kCursorColumn, ld16(rec + kHomeColumn));
        st16(rec + kCursorRow, lds16(rec + kCursorRow) + columns);
    }
}

void end_of_pass(SH2Context& ctx, const Timing& tm, u32 rec) {
    block(ctx, tm, {0x06039800, 0x06039818, 20});
    st32(rec + kScript, ld32(rec + kScriptStart));
    st16(rec + kCursorColumn, ld16(rec + kHomeColumn));
    st16(rec + kCursorRow, ld16(rec + kHomeRow));
    // Only an erasing pass takes one off the count. With 2 blinks left the passes run draw, erase,
    // draw, erase, and the text ends erased; with 0 from the start, the single drawing pass ends
    // the message and its text stays.
    if (ld16(rec + kBlinkPhase) != 0) {
        st16(rec + kBlinksLeft, ld16(rec + kBlinksLeft) - 1);
    } else if (ld16(rec + kSound) != 0 && lds16(rec + kDelay) == 0xFFFFFFFF) {
        // An unpaced drawing pass sounds once, at its end.
        request_sound(ctx, tm, rec, 0x06039830);
    }
    block(ctx, tm, {0x06039832, 0x06039840, 10});
    if (ld16(rec + kBlinksLeft) == 0) {
        st16(rec + kBlinkPhase, 0);
        st16(rec + kState, 0);
        st16(rec + kBlinkPeriod, 0);
        st16(rec + kBlinksLeft, 0);
        st16(rec + kMode, ld16(rec + kMode) & 0xFFEF);
        return;
    }
    st16(rec + kBlinkPhase, ld16(rec + kBlinkPhase) ^ 1);
    st16(rec + kMode, ld16(rec + kMode) ^ kEraseBit);
    // The period becomes an ordinary wait, which interpret counts down before the first word of
    // the next pass.
    st16(rec + kWait, ld16(rec + kBlinkPeriod));
}

void character(SH2Context& ctx, const Timing& tm, u32 rec, u32 w) {
    const u32 mode = lds16(rec + kMode);
    const u32 base = ld16(rec + kCellBase);
    const u32 script = ld32(rec + kScript);
    switch (mode) {
    case 2:
        block(ctx, tm, {0x060398A0, 0x060398E0, 40});
        // Bit 0 of k picks the column and bit 1 the row, so w to w + 3 land top left, top right,
        // bottom left, bottom right.
        for (u32 k = 0; k < 4; k++)
            put_cell(rec, k & 1, k >> 1, base + w + k);
        advance(rec, 2, true);
        st32(rec + kScript, script + 2);
        break;
    case 3:
    case 4: {
        // The picture's characters come from the counter; the word stays
        // current until the whole picture is laid.
        block(ctx, tm, {0x06039900, 0x06039930, 30});
        const u32 cells = mode == 3 ? 1 : 4;
        u32 counter = ld16(rec + kPictureCounter);
        for (u32 k = 0; k < cells; k++) {
            put_cell(rec, k & 1, k >> 1, base + counter);
            counter += 1;
        }
        st16(rec + kPictureCounter, counter);
        advance(rec, mode == 3 ? 1 : 2, true);
        // Mode 3 needs 768 steps for a picture and mode 4 needs 192. Until then the script pointer
        // stays put, so the same word brings each step back here; the counter is then zeroed for
        // the next picture.
        if (i32(exts16(counter)) > i32(kPictureCells - 1)) {
            st32(rec + kScript, script + 2);
            st16(rec + kPictureCounter, 0);
        }
        return;
    }
    case 17:
        block(ctx, tm, {0x06039960, 0x06039970, 10});
        // Erasing writes the bare cell base whatever the word is, and returns early so that no
        // sound is requested.
        put_cell(rec, 0, 0, base);
        advance(rec, 1, false);
        st32(rec + kScript, script + 2);
        return;
    case 18:
        block(ctx, tm, {0x06039980, 0x060399A4, 24});
        for (u32 k = 0; k < 4; k++)
            put_cell(rec, k & 1, k >> 1, base);
        advance(rec, 2, false);
        st32(rec + kScript, script + 2);
        return;
    default:
        block(ctx, tm, {0x060399C0, 0x060399D8, 18});
        put_cell(rec, 0, 0, base + w);
        advance(rec, 1, true);
        st32(rec + kScript, script + 2);
        break;
    }
    block(ctx, tm, {0x060399DA, 0x060399E6, 7});
    // Paced text sounds per character; a delay of -1 is left to end_of_pass, which would otherwise
    // come on top of a request for every glyph.
    if (ld16(rec + kSound) != 0 && lds16(rec + kDelay) != 0xFFFFFFFF) request_sound(ctx, tm, rec, 0x060399EC);
}

// One iteration; false when the call returns.
bool interpret(SH2Context& ctx, const Timing& tm, u32 rec) {
    block(ctx, tm, {0x060396C4, 0x060396CC, 6});
    const i32 wait = i32(lds16(rec + kWait));
    if (wait > 0) {
        // Returning true does not mean a word was read: paced text still leaves the call after
        // this one count, because the caller's loop goes on only for a delay of -1.
        st16(rec + kWait, u32(wait - 1));
        return true;
    }
    const u32 script = ld32(rec + kScript);
    // The sign extension is needed for the match with the control constants, and it lets the
    // default case tell pauses (negative) from characters (0 to 0x7FFF).
    const u32 w = lds16(script);
    const u32 arg = script + 2;
    block(ctx, tm, {0x060396CE, 0x060396E0, 10});
    switch (w) {
    case kSkip: {
        const u32 n = lds16(arg);
        const bool two = double_size(ctx, tm, rec, 0x060396F0);
        // The count is signed and in glyphs: 3 moves six columns in a double-size mode. No line
        // wrap is tested here.
        st16(rec + kCursorColumn, lds16(rec + kCursorColumn) + (two ? 2 * n : n));
        break;
    }
    case kEndOfPass:
        end_of_pass(ctx, tm, rec);
        return false;
    case kNewLine: {
        const bool two = double_size(ctx, tm, rec, 0x06039720);
        st16(rec + kCursorColumn, ld16(rec + kHomeColumn));
        st16(rec + kCursorRow, lds16(rec + kCursorRow) + (two ? 2 : 1));
        st32(rec + kScript, script + 2);
        return true;
    }
    case kSetCellBase:
        st16(rec + kCellBase, ld16(arg));
        break;
    case kSetDelay:
        // The argument is the number of calls per step: 4 is stored as 3, so three calls wait and
        // the fourth types. An argument of 0 gives -1, unpaced, and the caller's loop sees it
        // straight away, within the same call.
        st16(rec + kDelay, lds16(arg) - 1);
        break;
    case kSetSound:
        st16(rec + kSound, ld16(arg));
        break;
    case kGlyphSize:
        // An odd argument selects mode 1, an even one mode 2.
        st16(rec + kMode, 2 - remainder_by_2(ctx, tm, lds16(arg), 0x060397A0));
        break;
    default:
        if (i32(w) < 0) {
            block(ctx, tm, {0x060397B0, 0x060397BC, 8});
            // Any other negative word is a pause of its own magnitude: 0xFFFC sets a wait of 4.
            // Returning false ends the call even for unpaced text.
            st16(rec + kWait, 0u - w);
            st32(rec + kScript, script + 2);
            return false;
        }
        character(ctx, tm, rec, w);
        block(ctx, tm, {0x060399EE, 0x060399F2, 4});
        // An unpaced delay is stored as -1, which fails the wait > 0 test, so the next word is
        // read at once.
        st16(rec + kWait, ld16(rec + kDelay));
        return true;
    }
    // The control words with an argument.
    block(ctx, tm, {0x060397C0, 0x060397C4, 3});
    // Steps over the control word and its argument, two bytes each; words without an argument
    // advance by 2 in their own branches.
    st32(rec + kScript, script + 4);
    return true;
}

} // namespace

void f_060396A8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060396A8);
    u32* r = ctx.r;
    block(ctx, tm, {0x060396A8, 0x060396C2, 14});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 rec = r[14];
    const u32 state = lds16(rec + kState);
    if (state == 1) {
        // The continue test: unpaced text goes on within the call.
        while (interpret(ctx, tm, rec) && lds16(rec + kDelay) == 0xFFFFFFFF)
            branch_poll(ctx, tm);
    } else if (state == 2) {
        block(ctx, tm, {0x06039A00, 0x06039A0A, 7});
        // The record is unlinked only while the first byte at its parent is nonzero, and this
        // comes before the kind is cleared, which gives the slot back.
        if (ld8(ld32(rec + kParent)) != 0) unlink_message(ctx, tm, rec);
        block(ctx, tm, {0x06039A50, 0x06039A54, 3});
        st8(rec + slot::kKind, 0);
    }
    block(ctx, tm, {0x06039B20, 0x06039B26, 5});
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
