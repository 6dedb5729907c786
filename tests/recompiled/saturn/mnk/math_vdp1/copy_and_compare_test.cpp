// The unrolled long-word copy, the aligned string tails and the byte-wise
// compares.
#include "tests/recompiled/saturn/mnk/math_vdp1/library_fixture.h"

namespace {
using namespace library_test;

constexpr u32 kSource = 0x06030000;
constexpr u32 kDest = 0x06031000;
constexpr u32 kFirst = 0x06032000;
constexpr u32 kSecond = 0x06033000;

class CopyTest : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // The entry table behind the copy's return, as the image holds it.
        put32(kLongCopyEntryTable, 0x06057BA0);
        for (u32 c = 4; c <= 64; c += 4)
            put32(kLongCopyEntryTable + c, 0x06057BA2 - c);
        for (u32 i = 0; i < 20; i++) {
            put32(kSource - 4 + 4 * i, 0x11110000u + i);
            put32(kDest + 4 * i, 0xDDDDDDDD);
        }
    }
    void copy(SH2Fn fn, u32 count) {
        mark_registers();
        run(fn, {{0, count}, {1, kDest}, {2, kSource}});
        EXPECT_EQ(ctx.r[1], kDest);
        EXPECT_EQ(ctx.r[2], kSource);
        EXPECT_EQ(ctx.r[3], 0xA5A50003u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    u32 source_long(u32 offset) { return 0x11110001u + offset / 4; }
};

TEST_F(CopyTest, copy_moves_exactly_the_count_with_the_matching_entry) {
    struct Case {
        SH2Fn fn;
        u32 count;
    } const cases[] = {
        {f_06057B50, 12}, {f_06057B44, 16}, {f_06057B44, 64}, {f_06057B50, 4}, {f_06057B44, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        SetUp();
        copy(c.fn, c.count);
        for (u32 o = 0; o < c.count; o += 4)
            EXPECT_EQ(get32(kDest + o), source_long(o)) << o;
        EXPECT_EQ(get32(kDest + c.count), 0xDDDDDDDDu);
    }
    // A count of 0 still loads the long before the source.
    EXPECT_EQ(ctx.r[0], 0x11110000u);
}

TEST_F(CopyTest, copy_with_the_other_parity_stores_the_other_register_first) {
    copy(f_06057B44, 12); // the long at 8 travels in r3, which holds the entry
    EXPECT_EQ(get32(kDest + 8), 0x06057BA2u - 12);
    EXPECT_EQ(get32(kDest), source_long(0));
    EXPECT_EQ(get32(kDest + 4), source_long(4));
    SetUp();
    copy(f_06057B50, 16); // the long at 12 travels in r0, which holds c - 4
    EXPECT_EQ(get32(kDest + 12), 12u);
    EXPECT_EQ(get32(kDest + 8), source_long(8));
}

void tail_target(SH2Context& c) {
    calls()[0x06031234]++;
    rts(c);
}

TEST_F(CopyTest, copy_entry_outside_the_sequence_continues_through_the_dispatch) {
    put32(kLongCopyEntryTable + 16, 0x06031234);
    stand_in(0x06031234, tail_target);
    run(f_06057B44, {{0, 16}, {1, kDest}, {2, kSource}});
    EXPECT_EQ(calls()[0x06031234], 1);
    EXPECT_EQ(get32(kDest), 0xDDDDDDDDu);
    EXPECT_EQ(ctx.r[15], kStack - 4); // r3 stays pushed: the target returns for it
}

// In combat the copy charges its entry block of 6 words and the sequence from
// where the jump lands to the RTS and its slot (NOPs here, one unit each).
TEST_F(CopyTest, copy_charges_its_entry_and_the_sequence_it_runs_in_combat) {
    for (u32 count : {0u, 4u, 12u, 64u}) {
        SCOPED_TRACE(count);
        SetUp();
        for (u32 a = 0x06057B44; a <= 0x06057BA2; a += 2)
            put16(a, 0x0009);
        set({.combat = 1});
        ctx.poll_budget = kBudget;
        copy(count % 8 == 0 ? f_06057B44 : f_06057B50, count);
        const u32 landing = get32(kLongCopyEntryTable + count);
        EXPECT_EQ(ticks() * 15 + i32(ostrel_timing::pending_issue_units), i32(6 + (0x06057BA2 - landing) / 2 + 1));
    }
}

class StringTailTest : public LibraryTest {
  protected:
    // As the string routines jump here: their caller's r3 and r4 pushed.
    u32 enter(SH2Fn fn, u32 r0, u32 r1) {
        ctx.r[3] = 0x33;
        ctx.r[4] = 0x44;
        push(ctx, ctx.r[3]);
        push(ctx, ctx.r[4]);
        ctx.r[3] = ctx.r[4] = 0;
        ctx.r[5] = 0x55;
        ctx.r[6] = 0x66;
        const u32 result = run(fn, {{0, r0}, {1, r1}});
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.r[3], 0x33u);
        EXPECT_EQ(ctx.r[4], 0x44u);
        EXPECT_EQ(ctx.r[5], 0x55u);
        EXPECT_EQ(ctx.r[6], 0x66u);
        return result;
    }
};

TEST_F(StringTailTest, compare_gives_long_or_byte_differences) {
    struct Case {
        std::string a, b;
        u32 result;
    } const cases[] = {
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyz", 0},
        {"abcdXfgh1234", "abcdefgh1234", 0xF3000000}, // whole longs differ
        {"abc", "abd", u32(-1)},
        {"\xE9", "e", u32(-23 - 101)}, // bytes read signed
        {"abcdefg", "abc", u32('d')},
        {"abcdefgh", "abcdefg", u32('h')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        put_string(kFirst, c.a);
        put_string(kSecond, c.b);
        EXPECT_EQ(enter(f_06057BEC, kFirst, kSecond), c.result);
    }
}

TEST_F(StringTailTest, copy_writes_longs_then_bytes_up_to_the_zero) {
    struct Case {
        std::string s;
    } const cases[] = {{"hello"}, {""}, {"abcd"}, {"abcdefghijklmnopqrstu"}, {"abcdefghijklmno"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        for (u32 i = 0; i < 40; i++)
            put_bytes(kDest + i, {0xEE});
        put_string(kSource, c.s + std::string("\0XYZ", 4));
        EXPECT_EQ(enter(f_06057C64, kDest, kSource), kDest);
        EXPECT_EQ(string_at(kDest), c.s);
        EXPECT_EQ(get8(kDest + c.s.size()), 0u);
        EXPECT_EQ(get8(kDest + c.s.size() + 1), 0xEEu); // nothing behind the zero
        EXPECT_EQ(ctx.r[1], kSource + c.s.size() + 1);
    }
}

TEST_F(LibraryTest, memory_and_bounded_string_compares_give_unsigned_byte_differences) {
    struct Case {
        SH2Fn fn;
        std::string a, b;
        u32 count, result;
    } const cases[] = {
        {f_0605917C, "\x80", "\x7F", 1, 1},
        {f_0605917C, std::string("\0", 1), "\xFF", 1, u32(-255)},
        {f_0605917C, "abcX", "abcY", 0x80000000, u32('X' - 'Y')}, // top bit: compares to the difference
        {f_0605917C, "abcX", "abcY", 3, 0},
        {f_06059BE8, "\x80", "\x7F", 1, 1},
        {f_06059BE8, "abc", "abd", 3, u32(-1)},
        {f_0605961C, "AB", "AC", 5, u32(-1)},
        {f_0605961C, "AB", "AB", 5, 0}, // stops at the zero byte
        {f_0605961C, "ABC", "ABD", 2, 0},
        {f_0605961C, "\xE9", "e", 1, 132},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        put_string(kFirst, c.a);
        put_string(kSecond, c.b);
        EXPECT_EQ(run(c.fn, {{4, kFirst}, {5, kSecond}, {6, c.count}}), c.result);
        EXPECT_EQ(ctx.r[6], c.count);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(LibraryTest, compares_of_no_bytes_read_nothing) {
    for (SH2Fn fn : {f_0605917C, f_06059BE8, f_0605961C})
        EXPECT_EQ(run(fn, {{4, 0xFFFF0000}, {5, 0xFFFF0000}, {6, 0}, {0, 77}}), 0u);
}

} // namespace
