// The command and interrupt test of the A-Bus device at 0x2588FF00: its
// register block written and read back, then six one-byte commands, each
// judged by the interrupts it raised and the words its interrupt handler
// collected. Waits are counted loop passes; every phase runs whatever an
// earlier one found.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Drives the phases of a table through one loop: optional register block check, command, counted
// wait, judgement. f_06021C98 opens the device's interrupt, loads the registers that DeviceTest
// relies on (r8 to r11, r13, r14) and restores the interrupt mask at the end. The interrupt
// handler and the test meet in the kExt14 count, word count and log, which must be cleared before
// a command so that they describe that command alone. The result lives in r8: it starts at 1, fail
// sets it to 0, and it is returned in r0.
Routine r_06021C98{module, 0x06021C98, f_06021C98, 640};

namespace {
constexpr u32 kDeviceBase = 0x2588FF00;
constexpr u32 kCommandOffset = 0x09;
constexpr u32 kDeviceHandler = 0x060154D4;
constexpr u32 kDeviceVector = 0x5E;
constexpr u32 kScroll = 0x06018438;
constexpr u32 kLabelTail = 0x06032860;
constexpr u32 kLabelAttribute = 0x5000;
constexpr u32 kReply = 0x6001;

namespace text {
constexpr u32 kBlock = 0x06032838, kTimeOut = 0x06032868, kCount = 0x06032884, kFirstOfTwo = 0x060328A0;
constexpr u32 kPass = 0x060328BC, kWrongReply = 0x060328C4, kWords = 0x060328DC, kRefused = 0x06032910;
constexpr u32 kPhase1 = 0x0603284C, kPhase3 = 0x060328F8, kPhase5 = 0x0603292C;
} // namespace text

struct RegisterValue {
    u8 offset, value;
};
constexpr RegisterValue kBlockValues[] = {
    {0x20, 0x0A}, {0x21, 0x06}, {0x24, 0x43}, {0x25, 0x00}, {0x28, 0x00}, {0x29, 0x00},
    {0x2C, 0x00}, {0x2D, 0x00}, {0x30, 0x40}, {0x31, 0xBF}, {0x34, 0x00},
};

// Selects which replies judge accepts. A silent phase prints nothing when its reply is right,
// while the other two print their label and the pass text.
enum class Variant { first, silent, labelled };
struct Phase {
    u32 command;
    Variant variant;
    u32 label; // 0: none printed before the wait
    // block has the register block written and checked before the command; copy has the text rows
    // copied and the counters cleared after the judgement.
    bool block, copy;
    u32 ret; // where this phase's calls return, 16 apart
};
constexpr Phase kPhases[] = {
    {0x43, Variant::first, text::kPhase1, true, true, 0x06021D40},
    {0x43, Variant::silent, 0, true, true, 0x06021E00},
    {0x44, Variant::labelled, text::kPhase3, false, true, 0x06021EC0},
    {0x46, Variant::silent, 0, false, true, 0x06021F80},
    {0x45, Variant::labelled, text::kPhase5, false, true, 0x06022040},
    {0x46, Variant::silent, 0, false, false, 0x06022100},
};

class DeviceTest {
  public:
    DeviceTest(SH2Context& ctx, const Timing& tm) : ctx_(ctx), r(ctx.r), tm_(tm) {}

    void print(u32 text, u32 attribute, u32 ret) { held_print(ctx_, tm_, attribute, text, ret); }
    // Ends a report line: after the call the cursor column is back at 7, the value held in r10,
    // ready for the next text.
    void tail(u32 ret) {
        r[4] = 3;
        r[5] = 18;
        held_call(ctx_, tm_, r[9], kScroll, f_06018438, ret);
        st32(r[11], r[10]);
    }
    void fail(u32 text, u32 ret) {
        r[8] = 0;
        print(text, pages::kFailText, ret);
        tail(ret + 4);
    }
    // Prints a text with the number found at value_at. Unlike fail, it leaves r8 as it is.
    void format(u32 text, u32 value_at, u32 ret) {
        r[4] = text;
        r[5] = ld32(value_at);
        polled_call(ctx_, tm_, f_06021BFC, ret);
    }
    void clear() {
        st32(kExt14Interrupts, r[13]);
        st32(kExt14Count, r[13]);
    }
    void block(u32 ret) {
        st8(r[14] + 0x1D, 0xC0);
        for (const RegisterValue& v : kBlockValues)
            st8(r[14] + v.offset, v.value);
        // All values are written before the first is read back. The first mismatch is reported and
        // ends the check, and the 0xC0 at offset 0x1D is not compared.
        for (const RegisterValue& v : kBlockValues) {
            if (ld8(r[14] + v.offset) != v.value) {
                fail(text::kBlock, ret);
                return;
            }
        }
    }
    // The bounded wait; true when an interrupt came in time.
    bool wait() {
        for (u32 j = 0;; j++) {
            r[4] = j;
            r[0] = ld32(kExt14Interrupts);
            // Later passes still look for the interrupt but count it as too late: one seen at pass
            // 95 ends the loop with false, just as none by pass 120 does.
            if (r[0] != 0) return j <= 90;
            if (j >= 120) return false;
            branch_poll(ctx_, tm_);
        }
    }
    void judge(const Phase& p) {
        // Read afresh, so a second interrupt that arrived after the wait ended is counted too.
        if (i32(ld32(kExt14Interrupts)) > 1) {
            format(text::kCount, kExt14Interrupts, p.ret + 8);
            return;
        }
        const u32 n = ld32(kExt14Count);
        const u32 w0 = ld16(kExt14Log), w1 = ld16(kExt14Log + 2);
        switch (p.variant) {
        case Variant::first:
            if (n == 1) return w0 == kReply ? pass(p) : fail(text::kWrongReply, p.ret + 12);
            // Two words are accepted only as 0x0100 followed by the reply; a single word must be
            // the reply itself.
            if (n == 2) {
                if (w0 != 0x0100) return fail(text::kFirstOfTwo, p.ret + 12);
                return w1 == kReply ? pass(p) : fail(text::kWrongReply, p.ret + 12);
            }
            break;
        case Variant::silent:
            if (n == 1) {
                if (w0 != kReply) fail(text::kWrongReply, p.ret + 12);
                return;
            }
            break;
        case Variant::labelled:
            if (n == 1) {
                if (w0 == 0x6801) return pass(p);
                return fail(w0 == 0x6901 ? text::kRefused : text::kWrongReply, p.ret + 12);
            }
            break;
        }
        // Reached when the number of collected words does not suit the variant, for example 0
        // words, or 2 in a silent phase.
        format(text::kWords, kExt14Count, p.ret + 8);
    }
    // Prints the label without testing it for 0, so only variants whose phases have a label may
    // come here.
    void pass(const Phase& p) {
        print(p.label, pages::kPlainText, p.ret + 12);
        print(text::kPass, pages::kPassText, p.ret + 12);
        tail(p.ret + 4);
    }

  private:
    SH2Context& ctx_;
    u32* r;
    const Timing& tm_;
};
} // namespace

void f_06021C98(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06021C98);
    u32* r = ctx.r;
    // The three groups of pushes must keep the order r14 down to r8 that pop_saved undoes, and
    // each register is saved before its new value is loaded.
    push_regs(ctx, {14, 13, 12});
    r[13] = 0;
    push_regs(ctx, {11, 10, 9});
    r[10] = 7;
    push_regs(ctx, {8});
    r[8] = 1;
    push(ctx, ctx.pr);
    r[9] = kScroll;
    r[11] = kCursorColumn;
    r[12] = kit::kStringPrinter;
    r[14] = kDeviceBase;
    r[15] -= 4;
    st32(r[15], ld32(kScuMaskCopy));
    set_cursor(7, 3);
    kit_service(ctx, tm, service::kSetInterrupt, kDeviceVector, kDeviceHandler, 0x06021CD0);
    // In the SCU status register a written 0 clears a bit and a 1 keeps it, so this drops pending
    // external interrupts, held in the upper half, before the mask is opened.
    st32(kScuIst, 0x0000FFFF);
    st32(kAiAck, 1);
    kit_service(ctx, tm, service::kSetInterruptMask, 0xFFFFFFFF, r[5], 0x06021CE4);
    // Clears bit 15 alone, the A-Bus bit, after everything was masked. The handler is already
    // installed by then.
    kit_service(ctx, tm, service::kChangeInterruptMask, 0xFFFF7FFF, 0, 0x06021CF0);
    DeviceTest t(ctx, tm);
    t.clear();

    for (const Phase& p : kPhases) {
        // True for the second phase only. Command 0x40 is sent on both sides of a delay of 49
        // passes with two reads each, and the values read are not used.
        if (p.block && p.variant == Variant::silent) {
            st8(r[14] + kCommandOffset, 0x40);
            for (r[4] = 98; r[4] != 0;) {
                r[2] = ld32(kExt14Interrupts);
                r[3] = ld32(kExt14Interrupts);
                r[4] -= 2;
                if (r[4] != 0) branch_poll(ctx, tm);
            }
            st8(r[14] + kCommandOffset, 0x40);
        }
        if (p.block) t.block(p.ret);
        st8(r[14] + kCommandOffset, p.command);
        if (p.label != 0) {
            t.print(p.label, pages::kPlainText, p.ret + 4);
            t.print(kLabelTail, kLabelAttribute, p.ret + 4);
            t.tail(p.ret + 8);
        }
        if (t.wait())
            t.judge(p);
        else
            t.fail(text::kTimeOut, p.ret + 12);
        if (p.copy) {
            copy_text_rows(ctx, tm, p.ret + 14);
            t.clear();
        }
    }

    st32(kAiAck, 0);
    // The mask saved on entry is still in the stack slot, so it must be read before r15 moves up.
    kit_service(ctx, tm, service::kSetInterruptMask, ld32(r[15]), r[5], 0x06022150);
    kit_service(ctx, tm, service::kChangeInterruptMask, 0xFFFFFFFF, 0, 0x0602215C);
    r[0] = r[8];
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
