// The serial controller loop-back test: the channel is programmed register by
// register, its time constant read back, every byte value sent and expected
// back once through the receive interrupt, and the modem lines switched and
// read back. Each failure prints one line in the text window of rows 3 to 18.
// Its delays are counted bus reads; nothing here waits on the clock.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Runs the whole test in one call and returns 1 in r0 if nothing failed, else 0. The working
// values are longs in a stack frame addressed from r15, and the pass flag among them is set once
// and after that only cleared. The entry routine saves the interrupt mask, installs the receive
// handler and programs the channel, then runs the read-back, loop-back and modem checks and
// restores the mask. The loop-back learns what arrived from the counters and the log kept for the
// interrupt, which it clears or compares for each byte.
Routine r_06020D80{module, 0x06020D80, f_06020D80, 832};

namespace {
constexpr u32 kSerialBase = 0x2588FF40;
constexpr u32 kGate = 0x2588FF58;
constexpr u32 kSerialHandler = 0x06015538;
constexpr u32 kSerialVector = 0x5F;
constexpr u32 kReceivedLow = 0x06038499;
// Covers offsets 0 to 35, so kBase at 32 is the last long that fits; a further local needs a
// larger frame.
constexpr u32 kFrame = 36;
constexpr u32 kWaitLimit = 19100;
// A wait above this counts as a time-out even when the interrupt came before the limit: 19050
// polls is late, 19000 is not.
constexpr u32 kLateAfter = 19000;

// The locals, as offsets from r15.
namespace local {
constexpr u32 kMask = 0, kWait = 4, kByte = 8, kReadBack = 16, kDelay = 20, kSink = 24, kPass = 28,
              kBase = 32;
}

namespace text {
constexpr u32 kRr12 = 0x06032758, kRr13 = 0x06032778, kRegisterTail = 0x0603276C;
constexpr u32 kFixed = 0x0603278C;
constexpr u32 kTimeOut = 0x0603279C, kTooMany = 0x060327BC, kEntries = 0x060327D4, kByteTail = 0x060327B8;
constexpr u32 kWrongWord = 0x060327EC, kReceived = 0x06032804;
constexpr u32 kModem = 0x06032808, kCts = 0x06032818, kDcd = 0x06032828;
} // namespace text

struct RegisterWrite {
    u8 reg, value;
};
// The order matters and registers recur on purpose. Format, clock and time constant come first,
// then registers 3 and 5 are written again to enable receiver and transmitter, and the interrupt
// enables in 1 and 9 come last.
constexpr RegisterWrite kSetup[] = {
    {4, 0x44},  {1, 0x00},  {2, 0x00},  {3, 0xC0},  {5, 0x60},  {6, 0x00}, {7, 0x00}, {9, 0x05},
    {10, 0x00}, {11, 0x56}, {12, 0x12}, {13, 0x00}, {14, 0x82}, {3, 0xC1}, {5, 0x68}, {0, 0x80},
    {14, 0x23}, {1, 0x00},  {15, 0x00}, {0, 0x10},  {0, 0x10},  {1, 0x10}, {9, 0x0D},
};

struct ModemCheck {
    u8 wr5, bit;
    bool set;
    u32 line, ret;
};
// Each line is tested on and off by changing one bit of register 5. From 0xEA to 0xE8 bit 0x02
// drops and CTS must follow; from 0xE8 to 0x68 bit 0x80 drops and DCD must follow.
constexpr ModemCheck kModemChecks[] = {
    {0xEA, 0x20, true, text::kCts, 0x060211A0},
    {0xE8, 0x20, false, text::kCts, 0x06021220},
    {0xE8, 0x08, true, text::kDcd, 0x060212A0},
    {0x68, 0x08, false, text::kDcd, 0x06021320},
};

class SerialTest {
  public:
    SerialTest(SH2Context& ctx, const Timing& tm) : ctx_(ctx), tm_(tm) {}

    u32 at(u32 offset) const { return ctx_.r[15] + offset; }

    // Makes n reads through kBusDelayPointer, which must be set before the first call. The count
    // lives in the frame, so r15 must stand at the frame's base here.
    void delay(u32 n) {
        st32(at(local::kDelay), 0);
        while (i32(ld32(at(local::kDelay))) < i32(n)) {
            st32(at(local::kSink), ld32(ld32(kBusDelayPointer)));
            st32(at(local::kDelay), ld32(at(local::kDelay)) + 1);
            branch_poll(ctx_, tm_);
        }
    }
    // A register write takes two calls, the number and then the value, and the delay spaces them
    // for the controller.
    void control(u32 v) {
        st16(ld32(at(local::kBase)) + 8, v);
        delay(10);
    }
    // Gives the register selected by the control write just before, or register 0 when none is
    // selected. Only the low byte counts, so callers mask the result.
    u32 read_control() { return ld16(ld32(at(local::kBase)) + 8); }

    void print(u32 attribute, u32 text, u32 ret) {
        ctx_.r[4] = attribute;
        ctx_.r[5] = text;
        polled_call(ctx_, tm_, f_06017DF4, ret);
    }
    void hex(u32 value, u32 ret) {
        ctx_.r[4] = pages::kFailText;
        ctx_.r[5] = value;
        polled_call(ctx_, tm_, f_060178B0, ret);
    }
    // The scroll that keeps the window at rows 3 to 18, and the column back to 7.
    void line_end(u32 ret) {
        ctx_.r[4] = 3;
        ctx_.r[5] = 18;
        polled_call(ctx_, tm_, f_06018438, ret);
        st32(kCursorColumn, 7);
    }
    void fail() { st32(at(local::kPass), 0); }
    // A failure line of the loop-back: its calls return at ret, ret + 8, ...
    void byte_line(u32 head, u32 sent, u32 ret) {
        fail();
        print(pages::kFailText, head, ret);
        hex(sent, ret + 8);
        print(pages::kFailText, text::kByteTail, ret + 16);
        line_end(ret + 24);
    }
    void service(u32 word, u32 r4, u32 r5, u32 ret) { kit_service(ctx_, tm_, word, r4, r5, ret); }

  private:
    SH2Context& ctx_;
    const Timing& tm_;
};

// A wrong value is reported but does not stop the test. The delay after the read comes before the
// comparison, so the next access is spaced on both paths.
void read_back(SerialTest& t, u32 reg, u32 expected, u32 head, u32 ret) {
    t.control(reg);
    const u32 b = t.read_control() & 0xFF;
    st32(t.at(local::kReadBack), b);
    t.delay(10);
    if (b == expected) return;
    t.fail();
    t.print(pages::kFailText, head, ret);
    t.hex(ld32(t.at(local::kReadBack)), ret + 8);
    t.print(pages::kFailText, text::kRegisterTail, ret + 16);
    t.line_end(ret + 24);
}

void loop_back(SH2Context& ctx, const Timing& tm, SerialTest& t) {
    for (st32(t.at(local::kByte), 0); i32(ld32(t.at(local::kByte))) <= 255;
         st32(t.at(local::kByte), ld32(t.at(local::kByte)) + 1)) {
        const u32 sent = ld32(t.at(local::kByte));
        // Both counters are cleared before the byte goes out, since the interrupt may come at once
        // and a later clear would lose it.
        st32(kExt15Interrupts, 0);
        st32(kExt15Count, 0);
        st16(ld32(t.at(local::kBase)) + 12, sent);
        st32(t.at(local::kWait), 0);
        while (ld32(kExt15Interrupts) == 0 && i32(ld32(t.at(local::kWait))) < i32(kWaitLimit)) {
            st32(t.at(local::kWait), ld32(t.at(local::kWait)) + 1);
            branch_poll(ctx, tm);
        }
        // The checks run from the coarsest to the finest and only the first that fails prints, so
        // a byte gives at most one line. The loop then goes on to the next value.
        if (i32(ld32(t.at(local::kWait))) > i32(kLateAfter)) {
            t.byte_line(text::kTimeOut, sent, 0x06021030);
        } else if (i32(ld32(kExt15Interrupts)) >= 2) {
            t.byte_line(text::kTooMany, sent, 0x06021070);
        } else if (ld32(kExt15Count) != 1) {
            t.byte_line(text::kEntries, sent, 0x060210B0);
        } else if (ld16(kExt15Log) != sent + 0x0C00) {
            t.fail();
            t.print(pages::kFailText, text::kWrongWord, 0x060210F0);
            t.hex(sent, 0x060210F8);
            t.print(pages::kFailText, text::kReceived, 0x06021100);
            t.hex(ld8(kReceivedLow), 0x06021108);
            t.line_end(0x06021110);
        }
        copy_text_rows(ctx, tm, 0x06021124);
        branch_poll(ctx, tm);
    }
}
} // namespace

void f_06020D80(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06020D80);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    SerialTest t(ctx, tm);
    st32(t.at(local::kBase), kSerialBase);
    st32(t.at(local::kPass), 1);
    // Saved before the services below change the mask, and put back at the end.
    st32(t.at(local::kMask), ld32(kScuMaskCopy));
    st32(kBusDelayPointer, kBusDelayWord);
    set_cursor(7, 3);

    // The handler is in place and pending interrupts are dealt with before the mask opens. First
    // every source is masked, then clearing bit 15 lets just that one through.
    t.service(service::kSetInterrupt, kSerialVector, kSerialHandler, 0x06020DB4);
    st32(kScuIst, 0x0000FFFF);
    st32(kAiAck, 1);
    t.service(service::kSetInterruptMask, 0xFFFFFFFF, r[5], 0x06020DCC);
    t.service(service::kChangeInterruptMask, 0xFFFF7FFF, 0, 0x06020DD8);

    st32(kExt15Interrupts, 0);
    st16(kGate, 0);
    // The values are not used; a read returns the register selection to 0, so the 9 that follows
    // is taken as a register number.
    st32(t.at(local::kSink), t.read_control());
    st32(t.at(local::kSink), t.read_control());
    t.control(9);
    t.control(0xC0);
    t.delay(100);
    for (const RegisterWrite& w : kSetup) {
        t.control(w.reg);
        t.control(w.value);
    }

    read_back(t, 12, 0x12, text::kRr12, 0x06020F20);
    read_back(t, 13, 0x00, text::kRr13, 0x06020F80);
    t.print(pages::kPlainText, text::kFixed, 0x06020FA8);
    t.line_end(0x06020FB0);

    loop_back(ctx, tm, t);

    for (const ModemCheck& m : kModemChecks) {
        t.control(5);
        t.control(m.wr5);
        t.delay(100);
        // No register is selected after the value write, so this reads register 0, which holds the
        // modem line states.
        const bool set = (t.read_control() & m.bit) != 0;
        if (set != m.set) {
            t.fail();
            t.print(pages::kPlainText, text::kModem, m.ret);
            t.print(pages::kFailText, m.line, m.ret + 8);
            t.line_end(m.ret + 16);
        }
        t.delay(10);
    }

    st32(kAiAck, 0);
    // The saved mask and the result are both read relative to r15, so this must come before the
    // frame is dropped.
    t.service(service::kSetInterruptMask, ld32(t.at(local::kMask)), r[5], 0x06021390);
    t.service(service::kChangeInterruptMask, 0xFFFFFFFF, 0, 0x0602139C);
    r[0] = ld32(t.at(local::kPass));
    r[15] += kFrame;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_cabinet
