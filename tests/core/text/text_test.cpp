// The small text readers: each input read whole or refused.
#include <gtest/gtest.h>

#include "runtime/core/text.h"

namespace {

// Checks that the text readers take an input whole or refuse it, reporting success as a bool and
// leaving the caller's output alone on refusal. The hex test also feeds the bytes read back
// through append_hex.
TEST(Text, numbers_are_digits_only_and_refused_past_64_bits) {
    struct Case {
        const char* text;
        int base;
        bool good;
        u64 value;
    };
    const Case cases[] = {
        {"0", 10, true, 0},
        {"18446744073709551615", 10, true, ~u64(0)},
        {"18446744073709551616", 10, false, 0},
        {"", 10, false, 0},
        {"-1", 10, false, 0},
        {"+1", 10, false, 0},
        {"1a", 10, false, 0},
        {"6000000", 16, true, 0x6000000},
        {"aBcD", 16, true, 0xABCD},
        {"0x10", 16, false, 0},
        {"FFFFFFFFFFFFFFFF", 16, true, ~u64(0)},
        {"10000000000000000", 16, false, 0},
    };
    for (const Case& c : cases) {
        // Starts at 7, a value no case expects, so a refusal that still wrote to v would show.
        u64 v = 7;
        EXPECT_EQ(read_unsigned(c.text, c.base, v), c.good) << c.text;
        EXPECT_EQ(v, c.good ? c.value : 7u) << c.text;
    }
}

TEST(Text, hex_bytes_need_pairs_of_digits_and_round_trip) {
    std::vector<u8> bytes = {9};
    EXPECT_FALSE(read_hex_bytes("ABC", bytes));
    EXPECT_FALSE(read_hex_bytes("zz", bytes));
    EXPECT_EQ(bytes, std::vector<u8>{9}); // untouched by a refusal
    ASSERT_TRUE(read_hex_bytes("00ff7Fa0", bytes));
    EXPECT_EQ(bytes, (std::vector<u8>{0x00, 0xFF, 0x7F, 0xA0}));
    std::string text;
    for (u8 b : bytes)
        append_hex(text, b);
    // Upper case comes out whatever the input's case: 7Fa0 returns as 7FA0.
    EXPECT_EQ(text, "00FF7FA0");
    // Empty text is a valid list of no bytes, unlike an empty number, and replaces the four bytes
    // read before.
    ASSERT_TRUE(read_hex_bytes("", bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(Text, words_are_split_at_any_white_space) {
    EXPECT_EQ(split_words("  read\t6000000  4\r\n"), (std::vector<std::string>{"read", "6000000", "4"}));
    EXPECT_TRUE(split_words(" \t ").empty());
}

} // namespace
