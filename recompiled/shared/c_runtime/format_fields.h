// The directive parsing and the field delivery of the run time's formatted
// print, shared by the Saturn and the arcade programs, whose libraries hold
// the same compiled code at their own addresses: each names its state block
// in a FieldLayout and makes the calls through the lambdas it passes, with
// its own return addresses.
#pragma once
#include "runtime/core/frame.h"

namespace c_runtime::format_fields {

struct FieldLayout {
    u32 flags, pad_char, width, precision;
    u32 part1_end, part2_end, part3_end, part1_zeros, part2_zeros, part3_zeros, pad_count;
    u32 error_word, char_class;
};
constexpr u32 kStop = 0x01, kLeft = 0x02, kAlternate = 0x04, kPlus = 0x08, kSpace = 0x10;
constexpr u32 kBadDirective = 1304;
constexpr u32 kLimit = 512; // the largest width or precision
constexpr u32 kDigitClass = 0x04;

inline u32 flags(const FieldLayout& l) {
    return ld8(l.flags);
}
inline void set_flag(const FieldLayout& l, u32 f) {
    st8(l.flags, flags(l) | f);
}
// A width or precision past the limit: the stop bit, then the code.
inline void refuse_limit(const FieldLayout& l) {
    set_flag(l, kStop);
    st32(l.error_word, kBadDirective);
}
inline bool is_digit(const FieldLayout& l, u32 c) {
    return (ld8(l.char_class + (c & 0xFF)) & kDigitClass) != 0;
}

// Right after the '%': the flags cleared, both part ends at the buffer, the
// third part's end, the zero counts and the pad count 0, in this order.
inline void reset(const FieldLayout& l, u32 buffer) {
    st8(l.flags, 0);
    st32(l.part1_end, buffer);
    st32(l.part2_end, buffer);
    for (u32 f : {l.part3_end, l.part1_zeros, l.part2_zeros, l.part3_zeros, l.pad_count})
        st32(f, 0);
}

// The flag characters ('+' before ' ' drops the space), then the one place
// of the '0' flag; pos ends on what follows.
inline void parse_flags(SH2Context& ctx, const Timing& tm, const FieldLayout& l, u32& pos) {
    for (;; pos++) {
        const u32 c = ld8(pos);
        if (c == '-')
            set_flag(l, kLeft);
        else if (c == '+')
            set_flag(l, kPlus);
        else if (c == ' ') {
            if (!(flags(l) & kPlus)) set_flag(l, kSpace);
        } else if (c == '#')
            set_flag(l, kAlternate);
        else
            break;
        branch_poll(ctx, tm);
    }
    st8(l.pad_char, ' ');
    if (ld8(pos) == '0') {
        st8(l.pad_char, '0');
        pos++;
    }
}

// Digits of a width or precision into field, held to 512: divide(512 - d)
// makes the program's call of its signed division by 10 and returns the
// quotient. A digit that would pass the limit is consumed and refused.
template <class Divide>
void limit_digits(SH2Context& ctx, const Timing& tm, const FieldLayout& l, u32 field, u32& pos,
                  Divide divide) {
    st32(field, 0);
    for (;;) {
        const u32 d = ld8(pos) - '0';
        const u32 bound = divide(kLimit - d);
        if (i32(ld32(field)) <= i32(bound))
            st32(field, ld32(field) * 10 + d);
        else
            refuse_limit(l);
        pos++;
        if (!is_digit(l, ld8(pos))) return;
        branch_poll(ctx, tm);
    }
}

// The places of the delivery's output calls, for their return addresses.
enum Site : u32 {
    kFillBefore,
    kWholeText,
    kPart1,
    kPart1Zero,
    kPart2,
    kPart2Zero,
    kPart3,
    kPart3Zero,
    kFillAfter
};

// A directive's field: the fill (after the text when left-justified), then
// the whole text, or its three parts each followed by its run of '0'
// characters (one output each, from zero_char). output(from, count, site)
// makes the program's call; scan is the frame word that keeps the length of
// the first two parts.
template <class Output>
void deliver(SH2Context& ctx, const Timing& tm, const FieldLayout& l, u32 scan, u32 text, u32 length,
             u32 zero_char, Output output) {
    auto each = [&](u32 counter, u32 from, Site site) {
        while (i32(ld32(counter)) > 0) {
            output(from, 1, site);
            st32(counter, ld32(counter) - 1);
            branch_poll(ctx, tm);
        }
    };
    if (!(flags(l) & kLeft)) each(l.pad_count, l.pad_char, kFillBefore);
    if (ld32(l.part1_zeros) == 0 && ld32(l.part2_zeros) == 0 && ld32(l.part3_zeros) == 0) {
        output(text, length, kWholeText);
    } else {
        const u32 a = ld32(l.part1_end) - text;
        st32(scan, a);
        if (i32(a) > 0) output(text, a, kPart1);
        each(l.part1_zeros, zero_char, kPart1Zero);
        const u32 part1_end = ld32(l.part1_end);
        const u32 b = ld32(l.part2_end) - part1_end;
        st32(scan, a + b);
        if (i32(b) > 0) output(part1_end, b, kPart2);
        each(l.part2_zeros, zero_char, kPart2Zero);
        output(ld32(l.part2_end), length - ld32(scan), kPart3);
        each(l.part3_zeros, zero_char, kPart3Zero);
    }
    if (flags(l) & kLeft) each(l.pad_count, l.pad_char, kFillAfter);
}

} // namespace c_runtime::format_fields
