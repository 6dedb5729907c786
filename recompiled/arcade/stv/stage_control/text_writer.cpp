// The text writer object: a briefing child that types its script onto the
// text layer at a cursor, with a delay and a sound per character, waits, line
// feeds, and show and erase passes for blinking. A character delay of -1 runs
// the script on within one call up to a wait word or the end of the pass.
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Types a script of 16-bit words onto the text plane, one step at a time. The entry wraps the
// object's slot in a Writer, whose run repeats step; a step counts down, obeys a control word or
// hands a character code to character. The state between calls lives in the slot's fields, so a
// later call resumes where the last one stopped. At the end word, end_of_pass rewinds the script
// and either switches between showing and erasing or closes the request.
Routine r_06035C7A{module, 0x06035C7A, f_06035C7A, 583};

namespace {
using namespace stage_control;

namespace writer {
// Byte offsets into the slot. kScript and kStart hold 32-bit addresses, the other fields 16-bit
// values.
constexpr u32 kBase = 24, kColumn = 28, kRow = 30, kHomeColumn = 34, kHomeRow = 36, kScript = 52;
constexpr u32 kStart = 64, kDelay = 88, kMode = 98, kPass = 114, kState = 116, kCounter = 122;
constexpr u32 kPause = 124, kBlinks = 126, kSound = 128, kTile = 130;
} // namespace writer

constexpr u32 kLastTile = 767;
// Turns modes 1 and 2 into their erasing forms 0x11 and 0x12. The mode stays odd or even, so the
// control words that go by its parity move the cursor equally in both passes.
constexpr u32 kEraseBit = 0x10;
// Steps one call works through at most with no character delay: a script
// that lacks its end word would otherwise hold the frame for ever.
constexpr u32 kLongestRun = 0x100000;

struct Writer {
    SH2Context& ctx;
    const Timing& tm;
    u32 slot;

    i32 field(u32 f) const { return word_at(slot + f); }
    // Only the low 16 bits are kept: a delay of -1 is stored as 0xFFFF and field reads it back as
    // -1.
    void set(u32 f, i32 v) const { st16(slot + f, u32(v)); }
    void advance(u32 bytes) const { st32(slot + writer::kScript, ld32(slot + writer::kScript) + bytes); }
    // The signed remainder by 2 through the run-time routine.
    i32 odd(u32 dividend, u32 ret) const {
        // The dividend goes in r1 and the divisor in r0, where the remainder comes back.
        ctx.r[4] = ld32(slot + writer::kScript);
        ctx.r[1] = dividend;
        ctx.r[0] = 2;
        polled_call(ctx, tm, f_060531F4, ret);
        return i32(ctx.r[0]);
    }
    void sound(u32 ret) const {
        ctx.r[4] = exts16(ld16(slot + writer::kSound));
        polled_call(ctx, tm, f_06011B44, ret);
    }

    // The offsets count from the cursor, two bytes to a cell. Nothing is clipped here, so the
    // cursor decides whether the write stays inside the plane.
    void put_cell(i32 dc, i32 dr, u32 v) const {
        const u32 plane = ld32(kTextPlane);
        st16(plane + 2 * u32(field(writer::kColumn) + dc) + kRowPitch * u32(field(writer::kRow) + dr), v);
    }
    void put_block(u32 a, u32 b, u32 c, u32 d) const {
        put_cell(0, 0, a);
        put_cell(1, 0, b);
        put_cell(0, 1, c);
        put_cell(1, 1, d);
    }

    void character(u32 c) const {
        const u32 base = ld16(slot + writer::kBase);
        const i32 mode = field(writer::kMode);
        i32 step = 1, rows = 1;
        bool wraps = true, sounds = false, consumed = true;
        switch (mode) {
        case 2: {
            const u32 v = base | c;
            put_block(v, v + 1, v + 2, v + 3);
            step = rows = 2;
            sounds = true;
            break;
        }
        case 3:
        case 4: {
            u32 k = ld16(slot + writer::kTile);
            if (mode == 3) {
                put_cell(0, 0, base | k);
                k += 1;
            } else {
                put_block(base | k, base | (k + 1), base | (k + 2), base | (k + 3));
                k += 4;
                step = rows = 2;
            }
            set(writer::kTile, i32(k));
            // The script word stays in place while the tile number runs, so a single word draws
            // the whole series. In mode 4, starting from tile 0, 192 steps of four tiles bring the
            // number to 768, past kLastTile; only then does it restart and the script move on.
            consumed = false;
            if (field(writer::kTile) > i32(kLastTile)) {
                set(writer::kTile, 0);
                advance(2);
            }
            break;
        }
        case 0x11:
            // The base without a character code overwrites the cell, and no sound is asked for.
            put_cell(0, 0, base);
            wraps = false;
            break;
        case 0x12:
            put_block(base, base, base, base);
            step = 2;
            wraps = false;
            break;
        default:
            put_cell(0, 0, base | c);
            sounds = true;
            break;
        }
        set(writer::kColumn, field(writer::kColumn) + step);
        if (consumed) advance(2);
        if (wraps && field(writer::kColumn) > i32(kColumns)) {
            set(writer::kColumn, field(writer::kHomeColumn));
            set(writer::kRow, field(writer::kRow) + rows);
        }
        // With a delay of -1 the characters are silent, and end_of_pass plays the sound once for
        // the whole pass.
        if (sounds && field(writer::kSound) != 0 && field(writer::kDelay) != -1) sound(0x06035E9E);
        set(writer::kCounter, field(writer::kDelay));
    }

    // A count of 0 shows the text once and leaves it standing. Starting from a show pass with a
    // count of 2, the passes are show, erase, show, erase: only an erase pass lowers the count, so
    // the text ends erased.
    void end_of_pass() const {
        st32(slot + writer::kScript, ld32(slot + writer::kStart));
        set(writer::kColumn, field(writer::kHomeColumn));
        set(writer::kRow, field(writer::kHomeRow));
        if (field(writer::kPass) != 0)
            set(writer::kBlinks, field(writer::kBlinks) - 1);
        else if (field(writer::kSound) != 0 && field(writer::kDelay) == -1)
            sound(0x06035F3A);
        if (field(writer::kBlinks) == 0) {
            set(writer::kPass, 0);
            set(writer::kState, 0);
            set(writer::kPause, 0);
            set(writer::kBlinks, 0);
            set(writer::kMode, i32(ld16(slot + writer::kMode) & ~kEraseBit));
        } else {
            set(writer::kPass, field(writer::kPass) ^ 1);
            set(writer::kMode, i32(ld16(slot + writer::kMode) ^ kEraseBit));
            set(writer::kCounter, field(writer::kPause));
        }
    }

    // One step; false when the call ends.
    bool step() const {
        // A running count takes up the whole step, and the script is not read until it reaches 0.
        if (field(writer::kCounter) > 0) {
            set(writer::kCounter, field(writer::kCounter) - 1);
            return true;
        }
        const u32 p = ld32(slot + writer::kScript);
        const u32 w = ld16(p);
        const i32 arg = word_at(p + 2);
        switch (w) {
        case 0xF200:
            end_of_pass();
            return false;
        // The argument counts characters, not cells: 3 moves three cells in an odd mode and six in
        // an even one, whose characters are two cells wide.
        case 0xF100:
            set(writer::kColumn,
                field(writer::kColumn) +
                    (odd(exts16(ld16(slot + writer::kMode)), 0x06035D2A) != 0 ? arg : 2 * arg));
            advance(4);
            return true;
        case 0xF300:
            set(writer::kColumn, field(writer::kHomeColumn));
            set(writer::kRow,
                field(writer::kRow) + (odd(exts16(ld16(slot + writer::kMode)), 0x06035D56) != 0 ? 1 : 2));
            advance(2);
            return true;
        case 0xF400:
            set(writer::kBase, arg);
            advance(4);
            return true;
        // The argument is the number of calls per character: 4 stores 3, so three calls count down
        // and the fourth writes. An argument of 0 stores -1, which selects the run without delay.
        case 0xF500:
            set(writer::kDelay, arg - 1);
            advance(4);
            return true;
        case 0xF600:
            set(writer::kSound, arg);
            advance(4);
            return true;
        // A positive odd argument selects mode 1 and an even one mode 2.
        case 0xF700:
            set(writer::kMode, 2 - odd(u32(arg), 0x06035DAE));
            advance(4);
            return true;
        default:
            break;
        }
        // A wait is the negated count, so 0xFFF0 waits 16. The control words have the same top bit
        // and must be matched first. Returning false ends the call even when there is no character
        // delay.
        if (w & 0x8000) {
            set(writer::kCounter, i32(0x10000 - w));
            advance(2);
            return false;
        }
        character(w);
        return true;
    }

    void run() const {
        for (u32 n = 0; n < kLongestRun; n++) {
            if (!step()) return;
            // The delay is read after the step, so a word that changes it takes effect in this
            // same call.
            if (field(writer::kDelay) != -1) return;
            branch_poll(ctx, tm);
        }
    }
};

} // namespace

void f_06035C7A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06035C7A);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const Writer object{ctx, tm, r[14]};
    // The request field handed over here is the one end_of_pass clears after the last pass.
    child_request(ctx, tm, r[14], writer::kState, [&] { object.run(); });
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
