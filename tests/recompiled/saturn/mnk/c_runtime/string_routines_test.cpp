// The string copy on both of its paths, the string length and the bounded
// copy that pads with zeros.
#include "tests/recompiled/saturn/mnk/c_runtime/runtime_fixture.h"

namespace runtime_test {
namespace {

// Runs the string copy, the string length and the bounded copy on short texts and checks memory,
// registers, store sizes and charges. The destination is first filled with kUntouched, so a byte
// written outside the expected range shows up. Store sizes come from the watch window's recorder,
// charges from units() in combat and from ticks() outside it. Arguments go into the registers
// directly before run, since a routine may leave its pointers advanced.
constexpr u32 kSource = 0x06030000, kDestination = 0x06031000;
constexpr u8 kUntouched = 0xEE;

class StringTest : public RuntimeTest {
  protected:
    void fill_destination(u32 at, u32 n) {
        for (u32 i = 0; i < n; i++)
            put_bytes(at + i, {kUntouched});
    }
    std::string read_bytes(u32 at, u32 n) {
        std::string s;
        for (u32 i = 0; i < n; i++)
            s += char(get8(at + i));
        return s;
    }
};

TEST_F(StringTest, string_copy_writes_the_string_and_its_zero_on_both_paths) {
    // The low digit moves the destination and the high digit the source, so 0x12 means destination
    // + 2 and source + 1. Only 0x00 leaves both on a long boundary, where the copy can move whole
    // longs.
    for (u32 offsets : {0x00u, 0x01u, 0x10u, 0x03u, 0x12u}) {
        const u32 to = kDestination + (offsets & 0xF), from = kSource + (offsets >> 4);
        for (const std::string text : {"", "a", "abc", "abcd", "abcde", "abcdefgh", "abcdefghijklmnopq"}) {
            SCOPED_TRACE(testing::Message() << std::hex << to << " " << from << " '" << text << "'");
            // The fill starts 4 bytes early so that the byte before the destination can be checked
            // as well. The longest text needs 18 bytes with its zero and stays well inside the 32.
            fill_destination(to - 4, 32);
            put_string(from, text);
            // Non-zero bytes after the zero reveal a last long that is stored whole: for "abcde"
            // at an aligned source it would be 'e', 0, 'x', 'y', and the 'x' would overwrite the
            // guard byte.
            put_bytes(from + u32(text.size()) + 1, {'x', 'y', 'z'});
            mark_registers();
            ctx.r[0] = to;
            ctx.r[1] = from;
            // mark_registers stops at r14, so the stack pointer is set here.
            ctx.r[15] = kStack;
            run(0x06056A34);
            EXPECT_EQ(read_bytes(to, u32(text.size()) + 1), text + std::string(1, '\0'));
            EXPECT_EQ(get8(to + u32(text.size()) + 1), kUntouched);
            EXPECT_EQ(get8(to - 1), kUntouched);
            EXPECT_EQ(ctx.r[0], to);
            // The source pointer ends one past the zero, while r0 still holds the destination as
            // it was passed.
            EXPECT_EQ(ctx.r[1], from + u32(text.size()) + 1);
            EXPECT_EQ(ctx.r[15], kStack);
            EXPECT_EQ(ctx.pc, kReturn);
            for (int i = 2; i < 15; i++)
                EXPECT_EQ(ctx.r[i], 0x11111111u * u32(i) + 0x0100) << "r" << i;
        }
    }
}

TEST_F(StringTest, string_copy_stores_whole_longs_only_before_the_zero_long) {
    struct Case {
        std::string text;
        std::vector<int> sizes;
    };
    // A long that contains the zero is written byte by byte: "abcde" gives one long, then 'e' and
    // the zero. With 12 characters the zero opens a long of its own, so three longs are followed
    // by a single byte.
    const Case cases[] = {
        {"abcde", {4, 1, 1}},
        {"abc", {1, 1, 1, 1}},
        {"abcdefghijkl", {4, 4, 4, 1}},
        {"abcdefghijklmnopqrst", {4, 4, 4, 4, 4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        stores().clear();
        put_string(kSource, c.text);
        watch(kDestination, 64);
        ctx.r[0] = kDestination;
        ctx.r[1] = kSource;
        run(0x06056A34);
        std::vector<int> sizes;
        for (const Store& s : stores())
            sizes.push_back(s.size);
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(read_bytes(kDestination, u32(c.text.size())), c.text);
    }
}

TEST_F(StringTest, string_copy_charges_by_path) {
    combat();
    put_string(kSource + 1, "");
    ctx.r[0] = kDestination;
    ctx.r[1] = kSource + 1;
    run(0x06056A34);
    EXPECT_EQ(units(), 14u + 5 + 6 + 9);
    // units() adds up the pending units and the ticks taken from the budget, so both must be reset
    // before the second measurement.
    ostrel_timing::pending_issue_units = 0;
    ctx.poll_budget = kBudget;
    put_string(kSource, "abcde");
    ctx.r[0] = kDestination;
    ctx.r[1] = kSource;
    run(0x06056A34);
    // Head, jump, long set-up, two tests, +4, the bytes 'e' and zero, the end.
    EXPECT_EQ(units(), 14u + 4 + 11 + 3 + 9 + 3 + 11 + 9 + 15);
}

TEST_F(StringTest, string_length_counts_up_to_the_zero) {
    for (const std::string text : {"", "a", "hello, world"}) {
        SCOPED_TRACE(text);
        put_string(kSource, text);
        ctx.r[4] = kSource;
        run(0x0605744C);
        EXPECT_EQ(ctx.r[0], text.size());
        EXPECT_EQ(ctx.r[5], text.size());
        EXPECT_EQ(ctx.r[4], kSource + text.size() + 1);
        EXPECT_EQ(ctx.r[3], 0u);
        EXPECT_EQ(ctx.t, 1u);
    }
    // The budget is not reset between the texts, so the three lengths add up: 0 + 1 + 12.
    EXPECT_EQ(ticks(), 13); // one poll per character
}

TEST_F(StringTest, bounded_copy_writes_exactly_n_bytes) {
    struct Case {
        std::string text;
        u32 n;
        std::string written;
    };
    // The lengths are given explicitly because a plain literal would end at its first zero. When n
    // does not exceed the text length, no terminating zero is written: "ab" with 2 leaves just the
    // two letters.
    const Case cases[] = {
        {"ab", 5, std::string("ab\0\0\0", 5)},
        {"ab", 3, std::string("ab\0", 3)},
        {"ab", 2, "ab"},
        {"ab", 0, ""},
        {"abcdef", 3, "abc"},
        {"", 2, std::string("\0\0", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.n);
        fill_destination(kDestination, 16);
        put_string(kSource, c.text);
        mark_registers();
        ctx.r[4] = kDestination;
        ctx.r[5] = kSource;
        ctx.r[6] = c.n;
        run(0x0605745C);
        EXPECT_EQ(read_bytes(kDestination, c.n), c.written);
        EXPECT_EQ(get8(kDestination + c.n), kUntouched);
        EXPECT_EQ(ctx.r[0], kDestination);
        EXPECT_EQ(ctx.r[4], kDestination);
        EXPECT_EQ(ctx.r[6], c.n);
        // The routine ends with r5 equal to n and r7 just past the last byte written, also when n
        // is 0 or part of the block was padding.
        EXPECT_EQ(ctx.r[5], c.n);
        EXPECT_EQ(ctx.r[7], kDestination + c.n);
        EXPECT_EQ(ctx.r[15], kStack);
        // r1 and r3 are left out of this list, so the test makes no demand on them.
        for (int i : {2, 8, 9, 10, 11, 12, 13, 14})
            EXPECT_EQ(ctx.r[i], 0x11111111u * u32(i) + 0x0100) << "r" << i;
    }
}

// A limit of 4 on a two-letter text makes both loops run twice, for 77 units in all.
TEST_F(StringTest, bounded_copy_charges_copy_and_fill_loops) {
    combat();
    put_string(kSource, "ab");
    ctx.r[4] = kDestination;
    ctx.r[5] = kSource;
    ctx.r[6] = 4;
    run(0x0605745C);
    // Set-up; per character a test, the look and the copy; the stop at the
    // zero; the fill test and two fill bytes; the end.
    EXPECT_EQ(units(), 9u + 2 * (3 + 6 + 8) + 3 + 6 + 3 + 2 * 8 + 6);
}

} // namespace
} // namespace runtime_test
