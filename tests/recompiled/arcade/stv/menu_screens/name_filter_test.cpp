// The ranking name filter: exact and wildcard patterns, the first match wins,
// and the result says whether the name was replaced.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kPatterns = 0x060612CC;
constexpr u32 kReplacements = 0x060612E4;
constexpr u32 kName = 0x06090000;

class NameFilter : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Made-up patterns: two exact, one with a wildcard last, one all wildcards
        // after a first letter that pattern 1 also covers.
        const char* patterns[8] = {"QRS", "AB*", "ABC", "X*Z", "KLM", "KLM", "TUV", "WXY"};
        for (u32 i = 0; i < 8; i++) {
            for (u32 k = 0; k < 3; k++) {
                put8(kPatterns + 3 * i + k, u8(patterns[i][k]));
                put8(kReplacements + 3 * i + k, u8('a' + 3 * i + k));
            }
        }
    }
    std::string filter(std::initializer_list<u8> name) {
        put_bytes(kName, name);
        ctx.r[4] = kName;
        mark_saved();
        run(f_0600AB02);
        expect_saved();
        return {char(get8(kName)), char(get8(kName + 1)), char(get8(kName + 2))};
    }
};

TEST_F(NameFilter, first_matching_pattern_gives_the_replacement) {
    struct Case {
        std::initializer_list<u8> name;
        const char* after;
        bool replaced;
    } cases[] = {
        {{'Q', 'R', 'S'}, "abc", true},
        {{'Q', 'R', 'T'}, "QRT", false},
        {{'A', 'B', 64}, "def", true}, // never-entered slot under the wildcard
        {{'A', 'B', 62}, "def", true},
        {{'A', 'B', '0'}, "def", true},
        {{'A', 'B', 'C'}, "ghi", true}, // 65 and above miss the wildcard; the exact pattern 2 follows
        {{'X', 0, 'Z'}, "jkl", true},
        {{'X', 0x80, 'Z'}, "X\x80Z", false},
        {{'X', 0xFF, 'Z'}, "X\xFFZ", false},
        {{'K', 'L', 'M'}, "mno", true}, // the lower of two equal patterns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        EXPECT_EQ(filter(c.name), std::string(c.after, 3));
        EXPECT_EQ(ctx.r[0], c.replaced ? 0xFFFFFFFFu : 0u);
    }
}

TEST_F(NameFilter, replacement_is_not_filtered_again) {
    // Replacement 0 is itself pattern 4's name; it stays as written.
    put_bytes(kReplacements, {'K', 'L', 'M'});
    EXPECT_EQ(filter({'Q', 'R', 'S'}), "KLM");
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
}

TEST_F(NameFilter, byte_and_name_rules) {
    struct Case {
        u32 name, pattern, result;
    } bytes[] = {{'A', 'A', 0},        {'A', 'B', 0xFFFFFFFF},  {64, 42, 0},       {0, 42, 0},
                 {65, 42, 0xFFFFFFFF}, {0x1C0, 42, 0xFFFFFFFF}, {0x141, 0x241, 0}, {42, 42, 0}};
    for (const Case& c : bytes) {
        SCOPED_TRACE(c.name * 1000 + c.pattern);
        ctx.r[4] = c.name;
        ctx.r[5] = c.pattern;
        run(f_0600AAA4);
        EXPECT_EQ(ctx.r[0], c.result);
    }
    put_bytes(kName, {'A', 'Z', 'B'});
    put_bytes(kName + 8, {'A', 'Y', 'B'});
    ctx.r[4] = kName;
    ctx.r[5] = kName + 8;
    run(f_0600AACA);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    put8(kName + 9, 'Z');
    ctx.r[4] = kName;
    ctx.r[5] = kName + 8;
    run(f_0600AACA);
    EXPECT_EQ(ctx.r[0], 0u);
}

} // namespace
} // namespace stv_test
