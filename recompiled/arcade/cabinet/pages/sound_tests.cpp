// The sound test page's menu and its four tests. The tests send commands to
// the sound CPU's program through sound RAM; the first two wait a counted
// number of polls for its pass or fail reply, the other two wait fixed
// numbers of vertical blanks.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Draws the sound menu and runs its four entries, each test first marking its own entry. A table
// of column, row and text address places the entries, and commands go out as a parameter byte and
// a command byte. Tests 0 and 1 share one routine that polls a reply word and prints the result;
// they differ only in entry, row and parameter. Tests 2 and 3 read no reply: they print texts
// around fixed waits, leaving the listener to judge.
Routine r_0601E87E{module, 0x0601E87E, f_0601E87E, 95};
Routine r_0601E93C{module, 0x0601E93C, f_0601E93C, 48};
Routine r_0601E99C{module, 0x0601E99C, f_0601E99C, 128};
Routine r_0601EA9C{module, 0x0601EA9C, f_0601EA9C, 123};
Routine r_0601EB92{module, 0x0601EB92, f_0601EB92, 147};
Routine r_0601ECB8{module, 0x0601ECB8, f_0601ECB8, 64};

namespace {
constexpr u32 kSoundMenu = 0x06032070;
constexpr u32 kPlaceholder = 0x060320B8, kPassed = 0x060320F8, kFailed = 0x06032100;
constexpr u32 kReplyPass = 0x8000, kReplyFail = 0x7FFF;
// Counts reads of the reply word and not frames, so the time it gives depends on the speed of the
// polling loop.
constexpr u32 kReplyPolls = 0x200000;
constexpr u32 kTestCommand = 0x89;
constexpr u32 kTestAttribute = 0x4000;

// Entry i of the menu, the index times 12 cut to a signed byte as the game does.
u32 menu_entry(u32 index) {
    // The signed byte limits the table to index 10, offset 120; index 11 would give 132, which
    // becomes -124. The menu uses 0 to 4.
    return kSoundMenu + exts8(index * 12);
}

void print_at(SH2Context& ctx, const Timing& tm, u32 column, u32 row, u32 attribute, u32 text, u32 ret) {
    set_cursor(column, row);
    held_print(ctx, tm, attribute, text, ret);
}
// The parameter goes first, so that it is in place when the command appears.
void send(u32 parameter, u32 command) {
    st8(kSoundParameter, parameter);
    st8(kSoundCommand, command);
}

// The row is that of the result in column 35, apart from the entry's own row in the menu table.
// The ret fields are the return addresses of the calls.
struct ReplyTest {
    u32 entry, row, parameter;
    u32 mark_ret, placeholder_ret, pass_ret, fail_ret, not_ready_ret;
};
constexpr ReplyTest kTest0{0, 7, 0, 0x0601E9C4, 0x0601E9EC, 0x0601EA28, 0x0601EA3C, 0x0601EA88};
constexpr ReplyTest kTest1{1, 9, 2, 0x0601EAC4, 0x0601EAEC, 0x0601EB56, 0x0601EB6A, 0x0601EB7E};

// The pushes are split up by register loads but add up to r14 down to r8 and then pr, the order
// that the pops at the end undo.
void reply_test(SH2Context& ctx, const Timing& tm, const ReplyTest& t) {
    u32* r = ctx.r;
    push_regs(ctx, {14});
    r[14] = 1;
    push_regs(ctx, {13, 12, 11});
    r[11] = t.row;
    push_regs(ctx, {10});
    r[10] = 35;
    push_regs(ctx, {9, 8});
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], kReplyPolls);
    r[8] = kCursorColumn;
    r[9] = kReplyFail;
    r[12] = kSoundReply;
    r[13] = kReplyPass;
    r[4] = t.entry;
    polled_call(ctx, tm, f_0601E93C, t.mark_ret);
    r[0] = ld32(kSoundReady);
    // Without a ready sound program nothing is sent, and the placeholder is drawn in the failure
    // colour.
    if (r[0] == 0) {
        print_at(ctx, tm, r[10], r[11], pages::kFailText, kPlaceholder, t.not_ready_ret);
    } else {
        // Cleared before the command is sent, so that the reply of an earlier test is not taken
        // for this one. Zero is neither the pass nor the fail code.
        st16(r[12], 0);
        send(t.parameter, kTestCommand);
        print_at(ctx, tm, r[10], r[11], 0x6000, kPlaceholder, t.placeholder_ret);
        r[4] = 0;
        for (;;) {
            const u32 left = ld32(r[15]) - 1;
            st32(r[15], left);
            // Running out of polls is turned into the fail code, so silence and a reported failure
            // print the same text. The test is for below zero, so the word is read the full
            // 0x200000 times.
            if (i32(left) < 0) {
                r[5] = r[9];
                r[4] = 1;
                break;
            }
            r[5] = lds16(r[12]);
            // The signed load turns 0x8000 into 0xFFFF8000; without the cut to 16 bits the pass
            // code would never match.
            const u32 reply = r[5] & 0xFFFF;
            if (reply == r[13] || reply == r[9]) {
                r[4] = 1;
                break;
            }
            branch_poll(ctx, tm);
        }
        if ((r[5] & 0xFFFF) == kReplyPass)
            print_at(ctx, tm, r[10], r[11], pages::kPassText, kPassed, t.pass_ret);
        else
            print_at(ctx, tm, r[10], r[11], pages::kFailText, kFailed, t.fail_ret);
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Waits of three vertical blanks a pass until the count runs out.
void wait_blanks(SH2Context& ctx, const Timing& tm, u32& count, u32 blanks, u32 first_ret) {
    // The count must be a multiple of 3, or it steps past zero and the loop runs on: 90 gives 30
    // passes, 30 gives 10. It lives in a register of the caller, which must have no other use
    // during the wait.
    for (count = blanks; count != 0;) {
        for (u32 k = 0; k < 3; k++)
            polled_call(ctx, tm, f_0601547E, first_ret + 4 * k);
        count -= 3;
        if (count != 0) branch_poll(ctx, tm);
    }
}
} // namespace

void f_0601E87E(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601E87E);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    // The selected index stays on top of the stack, where the loop compares each entry with it.
    push(ctx, r[4]);
    r[8] = kSoundMenu;
    r[11] = kit::kStringPrinter;
    r[12] = kCursorColumn;
    r[13] = kCursorRow;
    r[14] = pages::kFailText;
    for (r[10] = 0; i32(r[10]) <= 4; r[10]++) {
        const u32 e = menu_entry(r[10]);
        st32(r[12], ld32(e));
        st32(r[13], ld32(e + 4));
        u32 marker;
        if (r[10] == ld32(r[15])) {
            held_print(ctx, tm, exts16(r[14]), ld32(e + 8), 0x0601E8C2);
            marker = kMarkerSelected;
        } else {
            held_print(ctx, tm, pages::kPlainText, ld32(e + 8), 0x0601E8F0);
            marker = kMarkerOther;
        }
        // The marker stands three columns left of the text and is drawn for each entry, so the
        // mark of an earlier selection is overwritten.
        st32(r[12], ld32(e) - 3);
        st32(r[13], ld32(e + 4));
        held_print(ctx, tm, pages::kFailText, marker, 0x0601E900);
        if (i32(r[10]) < 4) branch_poll(ctx, tm);
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Redraws one entry and its marker in the pass colour to show which test is running. It stays so
// until the menu is drawn again.
void f_0601E93C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601E93C);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    r[14] = exts8(r[4]);
    push(ctx, ctx.pr);
    r[14] = menu_entry(r[14]);
    print_at(ctx, tm, ld32(r[14]), ld32(r[14] + 4), pages::kPassText, ld32(r[14] + 8), 0x0601E966);
    print_at(ctx, tm, ld32(r[14]) - 3, ld32(r[14] + 4), pages::kPassText, kMarkerSelected, 0x0601E97E);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}

void f_0601E99C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601E99C);
    reply_test(ctx, tm, kTest0);
}

void f_0601EA9C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601EA9C);
    reply_test(ctx, tm, kTest1);
}

// Sends parameters 4, 5 and 3 in turn with 90 blanks after each, 270 in all, or 4.5 seconds at 60
// a second. The select switch is not looked at until it returns.
void f_0601EB92(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601EB92);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 11});
    r[11] = 20;
    push_regs(ctx, {10, 9, 8});
    push(ctx, ctx.pr);
    r[8] = kit::kStringPrinter;
    r[9] = kCursorRow;
    r[10] = kCursorColumn;
    r[12] = kTestAttribute;
    r[14] = kit::kFieldWait;
    r[4] = 2;
    polled_call(ctx, tm, f_0601E93C, 0x0601EBB2);
    // The row is fixed at 20 through r11. Texts at column 11 replace one another as the steps go
    // on, while column 28 takes a second text beside them.
    const auto print = [&](u32 column, u32 text, u32 ret) {
        st32(r[10], column);
        st32(r[9], r[11]);
        held_print(ctx, tm, exts16(r[12]), text, ret);
    };
    print(11, 0x06032108, 0x0601EBBE);
    send(4, kTestCommand);
    wait_blanks(ctx, tm, r[13], 90, 0x0601EC00);
    print(11, 0x06032110, 0x0601EC1A);
    print(28, 0x06032118, 0x0601EC26);
    // The texts for the step before are already up, so they stay in view through this wait.
    send(5, kTestCommand);
    wait_blanks(ctx, tm, r[13], 90, 0x0601EC3A);
    print(11, 0x06032108, 0x0601EC54);
    send(3, kTestCommand);
    wait_blanks(ctx, tm, r[13], 90, 0x0601EC68);
    print(11, 0x06032110, 0x0601EC82);
    print(28, 0x06032120, 0x0601EC8E);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Sends one command, shows the first text for 30 blanks and then prints the second over it in the
// same place.
void f_0601ECB8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601ECB8);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    r[13] = kit::kFieldWait;
    r[4] = 3;
    polled_call(ctx, tm, f_0601E93C, 0x0601ECC4);
    print_at(ctx, tm, 16, 20, kTestAttribute, 0x06032128, 0x0601ECDA);
    send(0, 1);
    wait_blanks(ctx, tm, r[14], 30, 0x0601ECEE);
    print_at(ctx, tm, 16, 20, kTestAttribute, 0x06032138, 0x0601ED12);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    rts(ctx);
}

} // namespace p_cabinet
