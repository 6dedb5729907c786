// The formatted print engine: the literal text and the '%' directives of a
// format string into a string or, through the put routine, to a stream.
// Each directive is parsed into the print state, converted into the frame's
// buffer (or taken from the caller's string) and delivered as fill
// characters, up to three text parts and their runs of '0' characters.
#include "recompiled/arcade/stv/print_relays/print_relays.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/shared/c_runtime/format_fields.h"

namespace p_stv {

// Walks a format once, sending each literal run out whole and handing each '%' to a parse, convert
// and deliver sequence. The position and the argument pointer live in the emulated registers r11
// and r14, while fields and part layout sit at fixed print state addresses shared with the
// conversion routines. A conversion must therefore finish its text and counts before delivery, and
// the next directive starts by resetting them. A stop flag set during a directive skips its
// delivery and ends the walk.
Routine r_0605407C{module, 0x0605407C, f_0605407C, 1045};

using namespace print_relays;

namespace {
namespace ps = print_state;

// Frame offsets from the lowered r15.
constexpr u32 kScan = 0;     // a literal run's end; the length of parts 1 and 2 output
constexpr u32 kText = 4;     // the directive's text
constexpr u32 kZeroChar = 8; // the source of every '0' the engine outputs
constexpr u32 kTextLength = 12;
constexpr u32 kBufferAddress = 16;
constexpr u32 kBuffer = 20; // 128 bytes
constexpr u32 kDouble = 148;
constexpr u32 kFrameSize = 156;
// The 32 bytes are the registers pushed by save_all, which lie between the lowered frame and the
// caller's stack.
constexpr u32 kArgumentPointer = kFrameSize + 32; // the caller's stack word
constexpr u32 kLimit = c_runtime::format_fields::kLimit;

// Hands the shared field code the addresses to work on. The values are positional, so their order
// has to follow FieldLayout's members.
constexpr c_runtime::format_fields::FieldLayout kFields{
    ps::kFlags,    ps::kPadChar,      ps::kWidth,      ps::kPrecision,  ps::kPart1End,
    ps::kPart2End, ps::kPart3End,     ps::kPart1Zeros, ps::kPart2Zeros, ps::kPart3Zeros,
    ps::kPadCount, kRuntimeErrorWord, kCharClassTable};

// Return points of the engine's calls. Those of the conversions are the
// game's; the others stand for the call sites inside the engine.
namespace ret {
constexpr u32 kFirstCheck = 0x060540D8;
constexpr u32 kLiteralRun = 0x0605413A;
constexpr u32 kWidthDigit = 0x0605423A;
constexpr u32 kPrecisionDigit = 0x06054316;
constexpr u32 kInteger = 0x06054514;
constexpr u32 kIntegerLength = 0x06054524;
constexpr u32 kDoubleConversion = 0x0605457A;
constexpr u32 kDoubleLength = 0x0605458A;
constexpr u32 kStringLength = 0x060545EA;
constexpr u32 kPointer = 0x06054678;
constexpr u32 kPointerLength = 0x06054688;
// The field's output calls, by their place.
constexpr u32 kDelivery[] = {0x0605470A, 0x0605473C, 0x06054766, 0x06054784, 0x060547AC,
                             0x060547CA, 0x060547EA, 0x06054808, 0x06054830};
constexpr u32 kItemCheck = 0x0605484E;
constexpr u32 kTerminator = 0x06054866;
} // namespace ret

struct Engine {
    SH2Context& ctx;
    const Timing tm;
    u32 frame = 0;

    // A reference to the live register, not a copy: an assignment through it moves the engine's
    // only format position.
    u32& pos() { return ctx.r[11]; }
    u32& args() { return ctx.r[14]; }
    u32 flags() { return ld8(ps::kFlags); }
    void set_flag(u32 f) { st8(ps::kFlags, flags() | f); }

    // A 4-byte argument: the pointer moves past it, 4 more when that end is
    // off a word boundary.
    u32 take4() {
        // From 0x100 the pointer moves to 0x104 and the word at 0x100 is read.
        u32& ap = args();
        ap += (ap + 4) % 4 == 0 ? 4 : 8;
        return ld32((ap - 4) % 4 == 0 ? ap - 4 : ap - 8);
    }
    // An 8-byte argument: its address.
    u32 take8() {
        // Only word alignment is asked of a double: from 0x104 the pointer moves to 0x10C and
        // 0x104 is returned.
        u32& ap = args();
        ap += (ap + 8) % 4 == 0 ? 8 : 12;
        return (ap - 8) % 4 == 0 ? ap - 8 : ap - 12;
    }
    bool digit(u32 c) { return c_runtime::format_fields::is_digit(kFields, c); }
    void refuse_limit() { c_runtime::format_fields::refuse_limit(kFields); }
    // Digits of a width or precision, held to 512.
    void digits(u32 field, u32 ret) {
        c_runtime::format_fields::limit_digits(ctx, tm, kFields, field, pos(), [&](u32 dividend) {
            // The shared digit code gets its division by ten through the run time's routine,
            // dividend in r1 and divisor in r0, with the quotient back in r0.
            ctx.r[1] = dividend;
            ctx.r[0] = 10;
            polled_call(ctx, tm, f_06053098, ret);
            return ctx.r[0];
        });
    }
    u32 string_length(u32 text, u32 ret) {
        ctx.r[4] = text;
        polled_call(ctx, tm, f_06055850, ret);
        return ctx.r[0];
    }
    void output(u32 from, u32 count, u32 ret) {
        ctx.r[4] = from;
        ctx.r[5] = count;
        polled_call(ctx, tm, f_0605531C, ret);
    }
    bool output_failed(u32 ret) {
        polled_call(ctx, tm, f_06055398, ret);
        return ctx.r[0] != 0;
    }
    u32 directive();
    void convert(u32 letter);
    void deliver();
};

// Returns the conversion letter as parsed: an 'n' store may overwrite the
// format, and the letter is not read again.
u32 Engine::directive() {
    // Enters on the '%' and returns with the position still on the conversion letter, which the
    // main loop then steps over.
    pos()++;
    c_runtime::format_fields::reset(kFields, frame + kBuffer);
    c_runtime::format_fields::parse_flags(ctx, tm, kFields, pos());

    st32(ps::kWidth, 0);
    if (ld8(pos()) == '*') {
        st32(ps::kWidth, take4());
        // A negative width argument means left justification with its magnitude: -8 sets the flag
        // and leaves 8.
        if (i32(ld32(ps::kWidth)) < 0) {
            set_flag(print_flag::kLeftJustify);
            st32(ps::kWidth, 0 - ld32(ps::kWidth));
        }
        if (i32(ld32(ps::kWidth)) > i32(kLimit)) refuse_limit();
        pos()++;
    }
    if (digit(ld8(pos()))) digits(ps::kWidth, ret::kWidthDigit);

    // All ones means no precision given. Integers then take 1 and doubles 6, while a string is
    // left uncut; a negative '*' argument is brought back to this same value.
    st32(ps::kPrecision, 0xFFFFFFFF);
    if (ld8(pos()) == '.') {
        pos()++;
        if (ld8(pos()) == '*') {
            st32(ps::kPrecision, take4());
            if (i32(ld32(ps::kPrecision)) < 0) st32(ps::kPrecision, 0xFFFFFFFF);
            if (i32(ld32(ps::kPrecision)) > i32(kLimit)) refuse_limit();
            pos()++;
        }
        if (digit(ld8(pos()))) digits(ps::kPrecision, ret::kPrecisionDigit);
    }

    st32(ps::kSizeModifier, ' ');
    const u32 m = ld8(pos());
    if (m == 'h' || m == 'l' || m == 'L') {
        st32(ps::kSizeModifier, m);
        pos()++;
    }
    // A format that ends inside a directive gives 0 here, which falls to the default case of
    // convert and stops the engine.
    const u32 letter = ld8(pos());
    convert(letter);
    return letter;
}

// Leaves the text's address and length in the frame and its part ends, zero runs and fill in the
// print state, which is what deliver reads. For 'n' and refused letters it prepares no text.
void Engine::convert(u32 letter) {
    const u32 buffer = frame + kBuffer;
    auto one_character = [&](u32 c) {
        st8(ld32(frame + kBufferAddress), c);
        st32(frame + kText, buffer);
        st32(frame + kTextLength, 1);
        st32(ps::kPart2End, buffer);
        st32(ps::kPart2Zeros, 0);
        // Not clamped: with no width this leaves -1 rather than 0.
        st32(ps::kPadCount, ld32(ps::kWidth) - 1);
    };
    auto default_precision = [&](u32 v) {
        if (ld32(ps::kPrecision) == 0xFFFFFFFF) st32(ps::kPrecision, v);
    };
    auto buffer_text = [&](u32 ret) {
        st32(frame + kText, buffer);
        // Measured up to the terminating zero, so zeros that exist only as counts are not
        // included.
        st32(frame + kTextLength, string_length(buffer, ret));
    };
    auto integer = [&](u32 value, u32 as, u32 ret, u32 length_ret) {
        default_precision(1);
        ctx.r[4] = value;
        ctx.r[5] = buffer;
        ctx.r[6] = as;
        polled_call(ctx, tm, f_060548A6, ret);
        buffer_text(length_ret);
    };
    switch (letter) {
    case '%':
        st8(buffer, '%');
        st32(frame + kText, buffer);
        st32(frame + kTextLength, 1);
        st32(ps::kPart2End, buffer);
        st32(ps::kPart2Zeros, 0);
        st32(ps::kPadCount, ld32(ps::kWidth) - 1);
        return;
    case 'c':
        one_character(take4());
        return;
    case 's': {
        const u32 text = take4();
        st32(frame + kText, text);
        // The string is used in place, not copied to the buffer. It is measured whole before the
        // precision cuts it, so it needs its terminating zero even under "%.3s". With "hello" and
        // width 8 the length drops from 5 to 3 and the fill is 5.
        u32 length = string_length(text, ret::kStringLength);
        const i32 precision = i32(ld32(ps::kPrecision));
        if (precision != -1 && precision < i32(length)) length = u32(precision);
        st32(frame + kTextLength, length);
        st32(ps::kPart2End, buffer);
        st32(ps::kPart2Zeros, 0);
        st32(ps::kPadCount, ld32(ps::kWidth) - length);
        return;
    }
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X': {
        u32 value = take4();
        // A short was widened when passed, so only its low half counts: 0xFFFF is -1 for 'd' and
        // 'i' but 65535 for the unsigned letters.
        if (ld32(ps::kSizeModifier) == 'h')
            value = (letter == 'd' || letter == 'i') ? exts16(value) : value & 0xFFFF;
        integer(value, letter, ret::kInteger, ret::kIntegerLength);
        return;
    }
    case 'p':
        integer(take4(), 'x', ret::kPointer, ret::kPointerLength);
        return;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G': {
        const u32 at = take8();
        const u32 hi = ld32(at), lo = ld32(at + 4);
        st32(frame + kDouble, hi);
        st32(frame + kDouble + 4, lo);
        // Has to come before the call, because the conversion reads the precision from the print
        // state and counts it down there.
        default_precision(6);
        // Low word first puts the high word at the lower address, where the conversion looks for
        // it. It leaves both words on the stack, so they are dropped after the call.
        push(ctx, lo);
        push(ctx, hi);
        ctx.r[4] = buffer;
        ctx.r[5] = letter;
        polled_call(ctx, tm, f_06054AE0, ret::kDoubleConversion);
        ctx.r[15] += 8;
        buffer_text(ret::kDoubleLength);
        return;
    }
    case 'n':
        // Stores the count reached so far through the pointer argument. The main loop skips
        // delivery for this letter, since no text was prepared.
        st32(take4(), ld32(ps::kCount));
        return;
    default:
        // The stop flag ends the main loop but not with -1: the caller still gets the count, and
        // the error word tells what happened.
        st32(kRuntimeErrorWord, print_error::kBadDirective);
        set_flag(print_flag::kStop);
        return;
    }
}

void Engine::deliver() {
    c_runtime::format_fields::deliver(ctx, tm, kFields, frame + kScan, ld32(frame + kText),
                                  ld32(frame + kTextLength), frame + kZeroChar,
                                  [&](u32 from, u32 count, c_runtime::format_fields::Site site) {
                                      output(from, count, ret::kDelivery[site]);
                                  });
}

} // namespace

// r4 is the mode, r5 the put routine, r6 the destination and r7 the format; the argument pointer
// is on the stack. r0 returns the count, or -1 when the call is refused before any output.
void f_0605407C(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_0605407C);
    u32* r = ctx.r;
    save_all(ctx);
    r[15] -= kFrameSize;
    Engine e{ctx, tm};
    e.frame = r[15];
    r[14] = ld32(e.frame + kArgumentPointer);
    r[11] = r[7];
    r[8] = ps::kWidth;
    r[9] = 0;
    r[10] = ps::kPrecision;
    r[12] = ps::kFlags;

    auto leave = [&](u32 result) {
        r[0] = result;
        r[15] += kFrameSize;
        restore_all(ctx);
        rts(ctx);
    };
    const u32 mode = r[4], put = r[5], destination = r[6];
    // Only mode 0 has a stream to check and a put routine to store. A status of 0x01 is refused as
    // read-only, while 0x05 passes because bit 2 is set. The checks come before the print state is
    // touched.
    if (mode == 0) {
        u32 refusal = 0;
        if (destination == 0) {
            refusal = print_error::kNoStream;
        } else {
            const u32 status = ld8(destination + kStreamStatus);
            if ((status & 0x07) == 0)
                refusal = print_error::kStreamClosed;
            else if ((status & 0x04) == 0 && (status & 0x01) != 0)
                refusal = print_error::kStreamReadOnly;
        }
        if (refusal != 0) {
            st32(kRuntimeErrorWord, refusal);
            return leave(0xFFFFFFFF);
        }
        st32(kPrintPutRoutine, put);
    }
    st32(ps::kMode, mode);
    st32(ps::kDestination, destination);
    st32(ps::kCount, 0);
    st8(ps::kFlags, 0);
    // Output takes an address rather than a character, so the '0' needs a place in memory.
    st8(e.frame + kZeroChar, '0');
    if (e.output_failed(ret::kFirstCheck)) return leave(0xFFFFFFFF);
    st32(e.frame + kBufferAddress, e.frame + kBuffer);
    r[13] = 3;

    while (ld8(e.pos()) != 0 && !e.output_failed(ret::kItemCheck) && !(e.flags() & print_flag::kStop)) {
        if (ld8(e.pos()) != '%') {
            st32(e.frame + kScan, e.pos());
            for (;;) {
                const u32 c = ld8(ld32(e.frame + kScan));
                if (c == 0 || c == '%') break;
                st32(e.frame + kScan, ld32(e.frame + kScan) + 1);
                branch_poll(ctx, tm);
            }
            const u32 end = ld32(e.frame + kScan);
            // The run goes out in one call: in "ab%d" the scan stops at the '%' and two characters
            // are sent.
            e.output(e.pos(), end - e.pos(), ret::kLiteralRun);
            e.pos() = end;
        } else {
            const u32 letter = e.directive();
            if (letter != 'n' && !(e.flags() & print_flag::kStop)) e.deliver();
            // Steps over the letter even when nothing was delivered.
            e.pos()++;
        }
        branch_poll(ctx, tm);
    }
    // Also reached after a failed output or a stop, so this closing call is made and the count
    // returned in those cases too.
    polled_call(ctx, tm, f_06055384, ret::kTerminator);
    leave(ld32(ps::kCount));
}

} // namespace p_stv
