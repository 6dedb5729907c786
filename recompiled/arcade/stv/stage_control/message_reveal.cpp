// The message reveal object: a message prepared as a cell map in a VDP2
// item's data comes onto the text layer block by block, with waits, a sound
// per block, cleared rows, a flickering percentage readout, the result value
// and its bonus, all driven by the object's script. Codes -22 to 0 go through
// the program image's two displacement tables, read at run time.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Each call runs one frame of an object whose phase byte selects the work: set up and begin, keep
// running, or clear the kind byte. The script is a row of four-byte entries, a signed word and its
// argument; a positive word is a block's width with the height beside it. The slot keeps the
// script position, the timer and the cursor between frames. While the timer runs only the readout
// is drawn; when it runs out, one item is handled and then the commands behind it, up to a stop or
// the next item.
Routine r_0603566E{module, 0x0603566E, f_0603566E, 774};

namespace {
using namespace stage_control;

namespace reveal {
constexpr u32 kAttribute = 20, kItem = 24, kColumn = 28, kRow = 30, kWrapColumn = 34, kWrapRow = 36;
constexpr u32 kSourceColumn = 40, kSourceRow = 42, kReadoutColumn = 46, kReadoutRow = 48, kValue = 52;
constexpr u32 kDelay = 88, kPage = 112, kCopyMode = 120, kTimer = 122, kReadout = 124, kReadoutSound = 126;
constexpr u32 kItemSound = 128, kScript = 160;
} // namespace reveal

// Table words are displacements from the base, not from the table itself. In the start table 48
// means 0x060356F2 + 48 = 0x06035722.
constexpr u32 kStartTable = 0x060356F4, kStartBase = 0x060356F2;
constexpr u32 kRunTable = 0x06035A78, kRunBase = 0x06035A74;
constexpr u32 kFirstCode = 22; // codes -22 to 0 have table entries
constexpr u32 kPair = 0;       // the stack cursor pair
// The pair lies at the bottom of these eight bytes, so its address is valid only while r15 stays
// where the entry routine put it.
constexpr u32 kLocals = 8;
// Entries one run step works through at most: a script that jumps back with
// no wait in between would otherwise hold the frame for ever.
constexpr u32 kLongestRun = 0x10000;

// A view of the slot in the machine's memory. It holds no state of its own, which is why const
// methods can change the object.
struct Reveal {
    SH2Context& ctx;
    const Timing& tm;
    u32 slot;

    i32 field(u32 f) const { return word_at(slot + f); }
    void set(u32 f, i32 v) const { st16(slot + f, u32(v)); }
    void sound(u32 code, u32 ret) const {
        ctx.r[4] = exts16(code);
        polled_call(ctx, tm, f_06011B44, ret);
    }
    // arg rows of 44 cells blanked from the pair (column, row), or from the
    // object's own cursor.
    void clear_rows(i32 column, i32 row, i32 rows, bool own, u32 ret) const {
        // The callee takes the address of two adjacent words, column then row. The object's
        // kColumn and kRow are laid out that way, so they can be passed directly. Only the
        // attribute's high byte reaches the blanked cells, because f_0603720C masks the rest.
        const u32 pair = ctx.r[15] + kPair;
        if (!own) {
            st16(pair + cursor::kColumn, u32(column));
            st16(pair + cursor::kRow, u32(row));
        }
        ctx.r[4] = own ? slot + reveal::kColumn : pair;
        ctx.r[5] = kColumns;
        ctx.r[6] = u32(rows);
        ctx.r[7] = u32(field(reveal::kAttribute));
        polled_call(ctx, tm, f_0603720C, ret);
    }
    // The caller must have filled the stack pair first. The routine called blanks its field and
    // shows any value above 99 as 100.
    void readout(u32 value, u32 ret) const {
        ctx.r[4] = ctx.r[15] + kPair;
        ctx.r[5] = value;
        ctx.r[6] = u32(field(reveal::kAttribute));
        polled_call(ctx, tm, f_060372A4, ret);
    }
    // An argument of 0 means no sound. The sound call's return address lies eight bytes after that
    // of the first call.
    void bonus(u32 value, i32 arg, u32 ret) const {
        ctx.r[4] = slot + reveal::kColumn;
        ctx.r[5] = value;
        ctx.r[6] = u32(field(reveal::kAttribute));
        polled_call(ctx, tm, f_060373D2, ret);
        if (arg != 0) sound(u32(arg), ret + 8);
    }

    // The block item of the entry at p, and the cursor moved past it.
    void block(u32 p) const {
        const i32 w = word_at(p), h = word_at(p + 2);
        const u32 source = item_data(ld16(slot + reveal::kItem));
        const i32 mode = field(reveal::kCopyMode);
        const u32 attribute = ld16(slot + reveal::kAttribute);
        for (i32 y = 0; y < h; y++) {
            for (i32 k = 0; k < w; k++) {
                const i32 column = field(reveal::kColumn), row = field(reveal::kRow);
                const i32 page = field(reveal::kPage);
                // The map is 64 cells wide with 4096 cells to a page, and it is read at the same
                // column and row that are written. Page 1, column 10, row 5 gives 4096 + 10 + 320
                // = 4426. In mode 2 the source has its own origin and the page counts rows of 64
                // cells instead, so the same numbers give 64 + 10 + 320 = 394.
                u32 index = 4096 * u32(page) + u32(column + k) + 64 * u32(row + y);
                if (mode == 2)
                    index = 64 * u32(page) + u32(field(reveal::kSourceColumn) + k) +
                            64 * u32(field(reveal::kSourceRow) + y);
                u32 v = ld16(source + 2 * index);
                // The attribute is ORed in, so it can set bits in a map cell but not clear them.
                // Mode 0 writes the cell as stored.
                if (mode == 1 || mode == 2) v |= attribute;
                st16(ld32(kTextPlane) + 2 * u32(column + k) + kRowPitch * u32(row + y), v);
                loop_poll(ctx, tm, k + 1 < w);
            }
            loop_poll(ctx, tm, y + 1 < h);
        }
        set(reveal::kTimer, field(reveal::kDelay));
        set(reveal::kColumn, field(reveal::kColumn) + w);
        // With 44 columns, a block of width 4 placed at column 40 brings the cursor to 44, and it
        // goes back to the wrap column, one block height lower.
        if (field(reveal::kColumn) >= i32(kColumns)) {
            set(reveal::kColumn, field(reveal::kWrapColumn));
            set(reveal::kRow, field(reveal::kRow) + h);
            // Past the last row the cursor returns to the wrap row, and the column ends at the
            // wrap column plus one block width.
            if (field(reveal::kRow) >= i32(kRows)) {
                set(reveal::kColumn, field(reveal::kColumn) + w);
                set(reveal::kRow, field(reveal::kWrapRow));
            }
        }
        if (field(reveal::kItemSound) != 0) sound(ld16(slot + reveal::kItemSound), 0x060359F0);
    }

    // The start table's commands; false once the object is to end.
    bool start_command(u32 p) const {
        // The bias turns codes -22 to 0 into indexes 0 to 22; code -9 becomes 13 and reads the
        // word at table + 26. As the sum is unsigned, codes below -22 wrap to huge values and are
        // passed over by the same test as positive ones.
        const u32 code = u32(word_at(p)) + kFirstCode;
        if (code > kFirstCode) return true;
        const u32 displacement = lds16(kStartTable + 2 * code);
        const i32 arg = word_at(p + 2);
        switch (displacement) {
        case 48:
            // The next call sees phase 3 and clears the kind. Returning false keeps start_pass
            // from setting phase 2 over it.
            st8(slot + object::kPhase, 3);
            return false;
        case 54:
            set(reveal::kColumn, field(reveal::kColumn) + arg);
            break;
        case 64:
            set(reveal::kRow, field(reveal::kRow) + arg);
            break;
        case 74:
            set(reveal::kColumn, arg);
            break;
        case 80:
            set(reveal::kRow, arg);
            break;
        case 86:
            set(reveal::kSourceColumn, arg);
            break;
        case 92:
            set(reveal::kSourceRow, arg);
            break;
        case 100:
            set(reveal::kTimer, arg);
            break;
        // The argument counts units of 60 steps, so 2 sets the timer to 120.
        case 108:
            set(reveal::kTimer, arg * 60);
            break;
        case 126:
            set(reveal::kItemSound, arg);
            break;
        case 134:
            set(reveal::kDelay, arg);
            break;
        case 142:
            set(reveal::kAttribute, arg);
            break;
        case 148:
            set(reveal::kCopyMode, arg);
            break;
        case 158:
            set(reveal::kPage, arg);
            break;
        case 168:
            clear_rows(0, field(reveal::kRow), arg, false, 0x060357B0);
            break;
        case 194:
            break;
        default:
            // A displacement without a case here is run at its own address in the program.
            via(ctx, tm, kStartBase + displacement, 0x060356DC);
            break;
        }
        return true;
    }

    // After stop the caller returns at once without saving the script position, so a command that
    // wants to resume must have stored it itself.
    enum class Next { go_on, stop };
    // The run table's commands at p; may move p.
    Next run_command(u32& p) const {
        const u32 code = u32(word_at(p)) + kFirstCode;
        // A positive entry falls out here as well; the loop in run_step then ends and hands it to
        // item().
        if (code > kFirstCode) return Next::go_on;
        const u32 displacement = lds16(kRunTable + 2 * code);
        const i32 arg = word_at(p + 2);
        switch (displacement) {
        case 50:
            // Running objects are in phase 2, so this leads to phase 3 and the kind is cleared on
            // the next call. No script position is stored because none will be read.
            st8(slot + object::kPhase, ld8(slot + object::kPhase) + 1);
            return Next::stop;
        case 58:
            set(reveal::kColumn, field(reveal::kColumn) + arg);
            break;
        case 68:
            set(reveal::kRow, field(reveal::kRow) + arg);
            break;
        case 78:
            set(reveal::kColumn, arg);
            break;
        case 84:
            set(reveal::kRow, arg);
            break;
        case 90:
            set(reveal::kSourceColumn, arg);
            break;
        case 96:
            set(reveal::kSourceRow, arg);
            break;
        case 104:
            set(reveal::kTimer, arg);
            break;
        case 112:
            set(reveal::kTimer, arg * 60);
            break;
        case 130:
            set(reveal::kItemSound, arg);
            break;
        case 138:
        case 206:
        case 210:
        case 214:
            // The saved position is this very entry, not the one after it. When the timer next
            // runs out, item() receives it first and the command run then steps past it.
            st32(slot + reveal::kScript, p);
            return Next::stop;
        // The argument packs two bytes: the low one is the length of the flicker and the high one
        // the closing sound. 0x053C sets the timer to 60 and the sound to 5. A kReadout of 1 is
        // the timer value at which wait_step prints the true number.
        case 142:
            set(reveal::kReadoutColumn, field(reveal::kColumn));
            set(reveal::kReadoutRow, field(reveal::kRow));
            set(reveal::kTimer, arg & 0xFF);
            set(reveal::kReadout, 1);
            set(reveal::kReadoutSound, (arg >> 8) & 0xFF);
            break;
        case 218:
            // The distance is in entries. From 0x100 an argument of 3 goes to 0xF4. If the word
            // there is negative, the loop steps over it and dispatches 0xF8 next; otherwise 0xF4
            // becomes the next item.
            p -= 4 * u32(arg);
            break;
        case 226:
            bonus(ld32(slot + reveal::kValue), arg, 0x06035B64);
            break;
        case 256:
            // Unsigned subtraction gives the negated value in 32 bits, so 5 is passed as
            // 0xFFFFFFFB.
            bonus(0u - ld32(slot + reveal::kValue), arg, 0x06035B84);
            break;
        // Unlike the same setting in the start table, this also restarts the current wait.
        case 288:
            set(reveal::kDelay, arg);
            set(reveal::kTimer, field(reveal::kDelay));
            break;
        case 310:
            set(reveal::kAttribute, arg);
            break;
        case 316:
            set(reveal::kCopyMode, arg);
            break;
        case 326:
            set(reveal::kPage, arg);
            break;
        case 336:
            set(reveal::kTimer, arg);
            st32(slot + reveal::kScript, p);
            return Next::stop;
        default:
            via(ctx, tm, kRunBase + displacement, 0x06035A60);
            break;
        }
        return Next::go_on;
    }

    // Item dispatch at p; true when the command run follows.
    void item(u32& p) const {
        const i32 w0 = word_at(p), arg = word_at(p + 2);
        switch (w0) {
        case -22:
            clear_rows(0, field(reveal::kRow), arg, false, 0x060358A6);
            // The block's size is in the following entry. Moving p here also makes the command run
            // begin after both entries.
            p += 4;
            block(p);
            break;
        case -18:
            clear_rows(0, 0, arg, false, 0x060358C6);
            break;
        case -13:
            break;
        case -9:
            clear_rows(0, 0, arg, true, 0x060358E2);
            set(reveal::kTimer, field(reveal::kDelay));
            break;
        case -8:
            // The object's own cursor is passed, so it moves: f_0603726C adds one to the row
            // before drawing the percent sign.
            ctx.r[4] = slot + reveal::kColumn;
            ctx.r[5] = ld32(slot + reveal::kValue);
            ctx.r[6] = u32(field(reveal::kAttribute));
            polled_call(ctx, tm, f_0603726C, 0x060358FE);
            if (arg != 0) sound(u32(arg), 0x0603590C);
            set(reveal::kTimer, field(reveal::kDelay));
            break;
        default:
            block(p);
            break;
        }
    }

    void run_step() const {
        set(reveal::kTimer, field(reveal::kTimer) - 1);
        // The timer has just been lowered, so 0 and 1 both read the script on this step, while 60
        // reads it on the sixtieth.
        if (field(reveal::kTimer) > 0) return wait_step();
        u32 p = ld32(slot + reveal::kScript);
        for (u32 n = 0; n < kLongestRun; n++) {
            item(p);
            // The command run: advance, dispatch, until an entry of 0 or more.
            do {
                // Stepping first skips the item just handled, or the command just run.
                p += 4;
                if (run_command(p) == Next::stop) return;
                loop_poll(ctx, tm, word_at(p) < 0);
            } while (word_at(p) < 0);
            // With no delay the next item is handled in the same frame. Otherwise the loop ends
            // and the position is saved for when the timer runs out.
            if (field(reveal::kDelay) != 0) break;
            branch_poll(ctx, tm);
        }
        st32(slot + reveal::kScript, p);
    }

    void wait_step() const {
        if (field(reveal::kReadout) == 0) return;
        const u32 pair = ctx.r[15] + kPair;
        // The position is copied to the stack afresh each time because printing adds one to the
        // row it is given; with the stored position the readout would sink a row per frame.
        st16(pair + cursor::kColumn, ld16(slot + reveal::kReadoutColumn));
        st16(pair + cursor::kRow, ld16(slot + reveal::kReadoutRow));
        // The last waiting step shows the real value and switches the readout off. A timer of 60
        // flickers at 59 down to 2 and settles at 1.
        if (field(reveal::kTimer) == field(reveal::kReadout)) {
            readout(ld32(slot + reveal::kValue), 0x06035C0E);
            if (field(reveal::kReadoutSound) != 0) sound(ld16(slot + reveal::kReadoutSound), 0x06035C1C);
            set(reveal::kReadout, 0);
            return;
        }
        polled_call(ctx, tm, f_06058176, 0x06035C30);
        // The first result must leave r0 before 100 goes in, as the second call takes both
        // registers.
        ctx.r[1] = ctx.r[0];
        ctx.r[0] = 100;
        polled_call(ctx, tm, f_060532BC, 0x06035C3A);
        readout(ctx.r[0], 0x06035C46);
        if (field(reveal::kItemSound) != 0) sound(ld16(slot + reveal::kItemSound), 0x06035C54);
    }

    void start_pass() const {
        if (ld32(slot + reveal::kScript) == 0) {
            st8(slot + object::kKind, 0);
            return;
        }
        // Defaults come before the setup commands so that the script can override them.
        st16(slot + reveal::kAttribute, 0xEC00);
        set(reveal::kSourceColumn, 0);
        set(reveal::kSourceRow, 0);
        set(reveal::kCopyMode, 0);
        u32 p = ld32(slot + reveal::kScript);
        // Setup takes entries of 0 or less, so the first run step begins on a positive one, a
        // block.
        while (word_at(p) <= 0) {
            if (!start_command(p)) return;
            p += 4;
            branch_poll(ctx, tm);
        }
        set(reveal::kReadout, 0);
        set(reveal::kReadoutSound, 0);
        // Position and phase are stored before run_step, which reads the position from the slot
        // and may raise the phase; setting the phase afterwards would undo that.
        st32(slot + reveal::kScript, p);
        st8(slot + object::kPhase, 2);
        run_step();
    }
};

} // namespace

void f_0603566E(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0603566E);
    u32* r = ctx.r;
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kLocals;
    r[14] = r[4];
    const Reveal object{ctx, tm, r[14]};
    switch (ld8(r[14] + object::kPhase)) {
    case 0:
    case 1:
        object.start_pass();
        break;
    case 2:
        object.run_step();
        break;
    case 3:
        st8(r[14] + object::kKind, 0);
        break;
    default:
        break;
    }
    // The locals must be dropped before the pops, which take the registers back in reverse order.
    r[15] += kLocals;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

} // namespace p_stv
