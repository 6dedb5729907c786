// The formatted conversion engine: plain text and '%' directives of a format
// string into a string or a stream. Every directive is parsed into the state
// block, converted into the frame's buffer (or taken from the caller's
// string) and emitted as pad characters, text pieces and zero runs.
#include "recompiled/shared/c_runtime/format_fields.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_06057E14{module, 0x06057E14, f_06057E14, 1045};

namespace {

namespace fs = format_state;

// Frame offsets from the lowered r15.
constexpr u32 kScan = 0;     // a plain-text run's start; the first two pieces' length
constexpr u32 kText = 4;     // the field's text
constexpr u32 kZeroChar = 8; // every inserted zero is emitted from here
constexpr u32 kTextLength = 12;
constexpr u32 kBufferAddress = 16;
constexpr u32 kBuffer = 20; // 128 bytes
constexpr u32 kDouble = 148;
constexpr u32 kFrameSize = 156;
constexpr u32 kArgumentPointer = kFrameSize + 32; // the caller's first stack long
constexpr u32 kLimit = c_runtime::format_fields::kLimit;

constexpr c_runtime::format_fields::FieldLayout kFields{
    fs::kFlags,       fs::kPadChar,       fs::kWidth,      fs::kPrecision,   fs::kFirstPoint,
    fs::kSecondPoint, fs::kFloatPosition, fs::kFirstZeros, fs::kSecondZeros, fs::kTrailingZeros,
    fs::kPadCount,    kRuntimeErrorWord,  kCharClassTable};
static_assert(format_flag::kStop == c_runtime::format_fields::kStop && library_error::kBadDirective == c_runtime::format_fields::kBadDirective &&
              kDigitClass == c_runtime::format_fields::kDigitClass);
// Return addresses of the field's output calls, by their place.
constexpr u32 kDeliveryReturns[] = {0x0605839A, 0x060583D0, 0x06058402, 0x06058420, 0x06058448,
                                    0x06058466, 0x06058486, 0x060584A4, 0x060584CC};

struct Engine {
    SH2Context& ctx;
    const Timing tm;
    u32 frame = 0;
    u32 pos = 0; // format position
    u32 args = 0;

    u32 flags() { return ld8(fs::kFlags); }
    void set_flag(u32 f) { st8(fs::kFlags, flags() | f); }
    void fail() { c_runtime::format_fields::refuse_limit(kFields); }
    // An argument of size bytes; a pointer off a 4-byte boundary skips 4 more.
    u32 take(u32 size) {
        const u32 at = args;
        args += args % 4 == 0 ? size : size + 4;
        return at;
    }
    bool digit(u32 c) { return c_runtime::format_fields::is_digit(kFields, c); }
    // Digits of a width or precision into the field, held to 512.
    void digits(u32 field, u32 ret) {
        c_runtime::format_fields::limit_digits(ctx, tm, kFields, field, pos, [&](u32 dividend) {
            return runtime_direct(ctx, tm, f_06056594, ret, dividend, 10);
        });
    }
    u32 string_length(u32 text, u32 ret) { return library_direct(ctx, tm, f_0605744C, ret, text); }
    void emit(u32 from, u32 count, u32 ret) {
        ctx.r[4] = from;
        ctx.r[5] = count;
        polled_call(ctx, tm, f_060590B4, ret);
    }
    bool stream_failed(u32 ret) {
        polled_call(ctx, tm, f_06059130, ret);
        return ctx.r[0] != 0;
    }
    u32 directive();
    void convert(u32 c);
    void emit_field();
};

// Returns the conversion character as parsed: a "%n" store may overwrite the
// format string, so the byte is not read again after the conversion.
u32 Engine::directive() {
    pos++;
    c_runtime::format_fields::reset(kFields, frame + kBuffer);
    c_runtime::format_fields::parse_flags(ctx, tm, kFields, pos);

    st32(fs::kWidth, 0);
    if (ld8(pos) == '*') {
        u32 w = ld32(take(4));
        pos++;
        if (i32(w) < 0) {
            set_flag(format_flag::kLeft);
            w = 0 - w;
            // -2147483648 has no negation; its pad counts would leave the
            // 32-bit range, so it left-justifies in no width.
            if (i32(w) < 0) w = 0;
        }
        st32(fs::kWidth, w);
        if (i32(w) > i32(kLimit)) fail();
    }
    if (digit(ld8(pos))) digits(fs::kWidth, 0x06057FAC);

    st32(fs::kPrecision, 0xFFFFFFFF);
    if (ld8(pos) == '.') {
        pos++;
        if (ld8(pos) == '*') {
            u32 p = ld32(take(4));
            pos++;
            if (i32(p) < 0) p = 0xFFFFFFFF;
            st32(fs::kPrecision, p);
            if (i32(p) > i32(kLimit)) fail();
        }
        if (digit(ld8(pos))) digits(fs::kPrecision, 0x0605805A);
    }

    st32(fs::kLengthModifier, ' ');
    const u32 m = ld8(pos);
    if (m == 'h' || m == 'l' || m == 'L') {
        st32(fs::kLengthModifier, m);
        pos++;
    }
    const u32 c = ld8(pos);
    convert(exts8(c));
    pos++;
    return c;
}

void Engine::convert(u32 c) {
    const u32 buffer = frame + kBuffer;
    auto whole_text = [&](u32 ret) {
        st32(frame + kText, buffer);
        st32(frame + kTextLength, string_length(buffer, ret));
    };
    auto single = [&](u32 byte) {
        st8(buffer, byte);
        st32(frame + kText, buffer);
        st32(frame + kTextLength, 1);
        st32(fs::kPadCount, ld32(fs::kWidth) - 1);
        st32(fs::kSecondZeros, 0);
    };
    auto precision_default = [&](u32 v) {
        if (ld32(fs::kPrecision) == 0xFFFFFFFF) st32(fs::kPrecision, v);
    };
    auto integer = [&](u32 value, u32 ch, u32 ret, u32 length_ret) {
        precision_default(1);
        ctx.r[4] = value;
        ctx.r[5] = buffer;
        ctx.r[6] = ch;
        polled_call(ctx, tm, f_0605863E, ret);
        whole_text(length_ret);
    };
    switch (c) {
    case '%':
        single('%');
        return;
    case 'c':
        single(ld32(take(4)));
        return;
    case 's': {
        const u32 text = ld32(take(4));
        st32(frame + kText, text);
        u32 length = string_length(text, 0x060581A6);
        const i32 precision = i32(ld32(fs::kPrecision));
        if (precision != -1 && precision < i32(length)) length = u32(precision);
        st32(frame + kTextLength, length);
        st32(fs::kPadCount, ld32(fs::kWidth) - length);
        st32(fs::kSecondZeros, 0);
        return;
    }
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X': {
        u32 value = ld32(take(4));
        if (ld32(fs::kLengthModifier) == 'h') value = (c == 'd' || c == 'i') ? exts16(value) : value & 0xFFFF;
        integer(value, c, 0x06058238, 0x06058246);
        return;
    }
    case 'p':
        integer(ld32(take(4)), 'x', 0x06058290, 0x0605829E);
        return;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G': {
        const u32 at = take(8);
        const u32 hi = ld32(at), lo = ld32(at + 4);
        st32(frame + kDouble, hi);
        st32(frame + kDouble + 4, lo);
        precision_default(6);
        push_double(ctx, hi, lo);
        ctx.r[4] = ctx.r[15] + 28;
        ctx.r[5] = c;
        polled_call(ctx, tm, f_06058878, 0x06058320);
        ctx.r[15] += 8;
        whole_text(0x0605832E);
        return;
    }
    case 'n':
        st32(ld32(take(4)), ld32(fs::kCount));
        return;
    default:
        fail();
        return;
    }
}

void Engine::emit_field() {
    c_runtime::format_fields::deliver(
        ctx, tm, kFields, frame + kScan, ld32(frame + kText), ld32(frame + kTextLength), frame + kZeroChar,
        [&](u32 from, u32 count, c_runtime::format_fields::Site site) { emit(from, count, kDeliveryReturns[site]); });
}

} // namespace

void f_06057E14(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06057E14);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameSize;
    Engine e{ctx, tm};
    e.frame = r[15];
    e.args = ld32(e.frame + kArgumentPointer);
    e.pos = r[7];
    const u32 kind = r[4], put_char = r[5], destination = r[6];

    auto leave = [&](u32 result) {
        r[0] = result;
        r[15] += kFrameSize;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };
    if (kind == 0) {
        u32 refusal = 0;
        if (destination == 0)
            refusal = library_error::kNoStream;
        else if (const u32 mode = ld8(destination + kStreamModeByte); (mode & 7) == 0)
            refusal = library_error::kStreamClosed;
        else if ((mode & 4) == 0 && (mode & 1) != 0)
            refusal = library_error::kStreamReadOnly;
        if (refusal != 0) {
            st32(kRuntimeErrorWord, refusal);
            return leave(0xFFFFFFFF);
        }
        st32(kPutCharRoutine, put_char);
    }
    st32(format_state::kOutputKind, kind);
    st32(format_state::kDestination, destination);
    st32(format_state::kCount, 0);
    st8(format_state::kFlags, 0);
    st8(e.frame + kZeroChar, '0');
    st32(e.frame + kBufferAddress, e.frame + kBuffer);
    if (e.stream_failed(0x06057E8E)) return leave(0xFFFFFFFF);

    while (ld8(e.pos) != 0 && !e.stream_failed(0x0605855A) && !(e.flags() & format_flag::kStop)) {
        if (ld8(e.pos) != '%') {
            st32(e.frame + kScan, e.pos);
            for (u32 c = ld8(e.pos); c != '%' && c != 0; c = ld8(e.pos)) {
                // The pass: the byte, its two compares, the step and the branch.
                block(ctx, tm, 8);
                e.pos++;
                branch_poll(ctx, tm);
            }
            e.emit(ld32(e.frame + kScan), e.pos - ld32(e.frame + kScan), 0x06057ED0);
        } else {
            const u32 c = e.directive();
            if (c != 'n' && !(e.flags() & format_flag::kStop)) e.emit_field();
        }
        branch_poll(ctx, tm);
    }
    polled_call(ctx, tm, f_0605911C, 0x06058572);
    leave(ld32(format_state::kCount));
}

} // namespace p_mnk
