// Formatting through the engine into a string or a recording stream.
#pragma once
#include <vector>

#include "tests/recompiled/saturn/mnk/math_vdp1/library_fixture.h"

namespace format_test {
using namespace library_test;

// Separate work areas, 0x1000 bytes or more apart. Formats, argument lists, strings and output
// have to stay within that distance, or they run into the next area.
constexpr u32 kFormat = 0x06040000;
constexpr u32 kArguments = 0x06041000;
constexpr u32 kOutput = 0x06042000;
constexpr u32 kStrings = 0x06044000;
constexpr u32 kStream = 0x06045000;
constexpr u32 kPutChar = 0x06046000;
constexpr u32 kFieldBuffer = 0x06048000;

// The stream's put-character routine: records each character, refusing the
// ones the test names.
struct StreamLog {
    std::vector<u32> chars, records;
    // No character has index -1, so by default nothing is refused.
    int refuse_at = -1;
};
inline StreamLog& stream_log() {
    static StreamLog s;
    return s;
}
// A refused character is logged as well. Success returns the low byte, so even a sign-extended
// 0xFFFFFFFF comes back as 0xFF and is not taken for a refusal.
inline void put_char(SH2Context& c) {
    StreamLog& s = stream_log();
    const int index = int(s.chars.size());
    s.chars.push_back(c.r[4]);
    s.records.push_back(c.r[5]);
    c.r[0] = index == s.refuse_at ? 0xFFFFFFFF : c.r[4] & 0xFF;
    rts(c);
}

// The kind decides which of the other fields counts; L, D and S fill in the matching one.
struct Arg {
    enum Kind { kLong, kDouble, kString } kind;
    u32 value = 0;
    double d = 0;
    std::string s;
};
inline Arg L(u32 v) {
    return {Arg::kLong, v, 0, {}};
}
inline Arg D(double v) {
    return {Arg::kDouble, 0, v, {}};
}
inline Arg S(std::string v) {
    return {Arg::kString, 0, 0, std::move(v)};
}

class FormatTest : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        stream_log() = {};
        stand_in(kPutChar, put_char);
    }

  public:
    // Doubles take 8 bytes of the list and the others 4, with no gap for alignment. Strings are
    // packed one after another, terminator included: for "mid" and 3 the list holds kStrings and
    // then 3, and a further string would start at kStrings + 4.
    void put_arguments(const std::vector<Arg>& args) {
        u32 at = kArguments, strings = kStrings;
        for (const Arg& a : args) {
            if (a.kind == Arg::kDouble) {
                put_double(at, a.d);
                at += 8;
            } else if (a.kind == Arg::kString) {
                put_string(strings, a.s);
                put32(at, strings);
                strings += u32(a.s.size()) + 1;
                at += 4;
            } else {
                put32(at, a.value);
                at += 4;
            }
        }
    }
    // The engine as the print-to-string routine calls it; r0 is the result.
    u32 format(u32 kind, u32 destination, const std::string& fmt, const std::vector<Arg>& args = {}) {
        put_string(kFormat, fmt);
        put_arguments(args);
        mark_saved();
        ctx.r[15] = kStack - 4;
        // The list address is the parameter passed on the stack. The engine must leave it there,
        // which the check of r15 after the call confirms.
        put32(kStack - 4, kArguments);
        ctx.r[4] = kind;
        ctx.r[5] = kPutChar;
        ctx.r[6] = destination;
        ctx.r[7] = kFormat;
        ctx.pr = kReturn;
        f_06057E14(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        expect_saved();
        return ctx.r[0];
    }
    // The state the engine leaves before a field conversion.
    void field_state(u32 flags, char pad, i32 width, i32 precision) {
        put_bytes(format_state::kFlags, {u8(flags)});
        put_bytes(format_state::kPadChar, {u8(pad)});
        put32(format_state::kWidth, u32(width));
        put32(format_state::kPrecision, u32(precision));
        // Both points start at the beginning of the buffer and the counts at zero, so what a test
        // reads afterwards is the conversion's own work.
        put32(format_state::kFirstPoint, kFieldBuffer);
        put32(format_state::kSecondPoint, kFieldBuffer);
        for (u32 f : {format_state::kFloatPosition, format_state::kFirstZeros, format_state::kSecondZeros,
                      format_state::kTrailingZeros, format_state::kPadCount})
            put32(f, 0);
    }
    // Not for output that contains a zero byte, since the text is read up to the first one.
    std::string print(const std::string& fmt, const std::vector<Arg>& args = {}) {
        // Covers the widest field of 512. If the terminator were missing, reading would run on
        // into this fill and the length would no longer match the count.
        for (u32 i = 0; i < 1200; i += 4)
            put32(kOutput + i, 0xEEEEEEEE);
        const u32 n = format(1, kOutput, fmt, args);
        const std::string out = string_at(kOutput);
        EXPECT_EQ(n, out.size()) << fmt;
        EXPECT_EQ(get32(format_state::kDestination), kOutput + n);
        return out;
    }
};

inline std::string blanks(size_t n) {
    return std::string(n, ' ');
}

} // namespace format_test
