/*
 * Runs recompiled routines against simulated memory: one resets a pool of records, one takes a
 * record, one gives it back, one prepares it around an open call, and one counts the entries of a
 * file table. The fixture writes the work area's address to kFileWork before each test. Reset,
 * take and give-back agree through the first word of a record, which is zero while the record is
 * free.
 */
#include "tests/recompiled/saturn/mnk/system_library/disc_fixture.h"

namespace syslib_test {
namespace {

class HandlePool : public SysLibTest {
  protected:
    void SetUp() override {
        SysLibTest::SetUp();
        put32(kFileWork, kWork);
        mark_saved();
    }
    // Arguments go to r4 upwards and the result comes from r0. The routine must return to pr,
    // leave the stack pointer where it was and keep the registers noted by mark_saved.
    u32 run(SH2Fn fn, std::initializer_list<u32> args = {}) {
        int n = 4;
        for (u32 a : args)
            ctx.r[n++] = a;
        ctx.pr = mnk_test::kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(HandlePool, the_reset_installs_the_cd_side_and_frees_exactly_n_records) {
    // Everything the reset may touch, and its neighbours, marked first.
    for (u32 o = 0; o < 0xC60 + 5 * 0xA8; o += 4)
        put32(kWork + o, 0xA5A5A5A5);
    run(f_060633FC, {4});
    EXPECT_EQ(get32(kWork), 4u);
    const u32 methods[] = {0x06066042, 0x060661A8, 0x0606629E, 0x06066292};
    for (u32 i = 0; i < 4; i++)
        EXPECT_EQ(get32(kWork + 4 + 4 * i), methods[i]);
    for (u32 o = 0x14; o < 0x34; o += 4)
        EXPECT_EQ(get32(kWork + o), 0xA5A5A5A5u) << std::hex << o; // other kinds' records
    for (u32 o = 0x34; o < 0x94; o += 4)
        EXPECT_EQ(get32(kWork + o), 0xA5A5A5A5u) << std::hex << o; // the request entries
    // Seven words are cleared and five keep their mark, so a reset that wiped the whole block
    // would fail.
    for (u32 o : {0x94u, 0xA8u, 0xACu, 0xB0u, 0xB4u, 0xB8u, 0xC4u})
        EXPECT_EQ(get32(kWork + o), 0u) << std::hex << o;
    for (u32 o : {0x98u, 0xA4u, 0xBCu, 0xC0u, 0xC8u})
        EXPECT_EQ(get32(kWork + o), 0xA5A5A5A5u) << std::hex << o;
    for (u32 o = 0x438; o < 0x460; o += 4)
        EXPECT_EQ(get32(kWork + o), 0u) << std::hex << o;
    // Of each record only the first word is cleared; record 4, just past the four asked for, keeps
    // its mark.
    for (u32 k = 0; k < 5; k++) {
        EXPECT_EQ(get32(handle_at(k)), k < 4 ? 0u : 0xA5A5A5A5u) << k;
        EXPECT_EQ(get32(handle_at(k) + 4), 0xA5A5A5A5u) << k;
    }
}

TEST_F(HandlePool, takes_give_the_lowest_free_record_until_none_is_left) {
    run(f_060633FC, {3});
    EXPECT_EQ(run(f_060634D8), handle_at(0));
    EXPECT_EQ(run(f_060634D8), handle_at(1));
    EXPECT_EQ(run(f_060634D8), handle_at(2));
    EXPECT_EQ(run(f_060634D8), 0u);
    put32(handle_at(3), 0x77); // past the pool: never looked at
    // Records 0 and 2 are still taken, so the next take has to return record 1.
    run(f_0606350A, {handle_at(1)});
    EXPECT_EQ(ctx.r[3], 0u);
    EXPECT_EQ(get32(handle_at(1)), 0u);
    EXPECT_EQ(run(f_060634D8), handle_at(1));
    EXPECT_EQ(get32(handle_at(1)), 1u);
    EXPECT_EQ(run(f_060634D8), 0u);
    EXPECT_EQ(get32(handle_at(3)), 0x77u);

    run(f_060633FC, {1});
    EXPECT_EQ(run(f_060634D8), handle_at(0));
    EXPECT_EQ(run(f_060634D8), 0u);
}

TEST_F(HandlePool, the_set_up_opens_the_range_and_clears_the_request_only_on_success) {
    static u32 open_answer = 1;
    stand_in(0x06065EBA, [](SH2Context& x) {
        g_calls.push_back({0x06065EBA, x.r[4], x.r[5], x.r[6], 0});
        x.r[0] = open_answer;
        rts(x);
    });
    const u32 h = handle_at(0);
    for (u32 answer : {1u, 0u}) {
        g_calls.clear();
        open_answer = answer;
        put32(h, 1);
        put32(h + 4, 5);
        put32(h + 8, 6);
        put32(h + 0x6C + 56, 0); // the transfer record's mode, set back to 3 by its initialisation
        EXPECT_EQ(run(f_060636B0, {h, 0x06092600, 7}), answer ? h : 0u);
        EXPECT_EQ(g_calls, (std::vector<Call>{{0x06065EBA, h + 0x0C, 0x06092600, 7, 0}}));
        EXPECT_EQ(get32(h + 0x6C + 56), 3u);
        // A failed open returns 0 but leaves the record taken.
        EXPECT_EQ(get32(h), 1u);
        EXPECT_EQ(get32(h + 4), answer ? 0u : 5u);
        EXPECT_EQ(get32(h + 8), answer ? 0u : 6u);
    }
    g_calls.clear();
    EXPECT_EQ(run(f_060636B0, {0, 0x06092600, 7}), 0u);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(HandlePool, the_file_count_ends_at_the_entry_marked_last) {
    constexpr u32 kRecord = 0x06050000, kEntries = 0x06050100;
    struct Case {
        u32 format, count;
        std::vector<u8> attributes;
        u32 result;
    };
    // The result is the one-based place of the first entry with bit 0 of its attribute set, or
    // count + 1 without one. A mark on entry 2 gives 3; 0x80 and 0xFE lack bit 0, so that case
    // gives 6. A count of 0xFFFFFFFF wraps to 0 although entry 0 is marked.
    const Case cases[] = {
        {0, 5, {0x01, 0, 0, 0, 0}, 1},    {0, 5, {0, 0, 0x01, 0x01, 0x01}, 3},
        {1, 5, {0, 0, 0xFF, 0, 0}, 3},    {0, 5, {0, 0, 0, 0, 0}, 6}, // none marked: one past the table
        {1, 5, {0x80, 0xFE, 0, 0, 0}, 6}, {0, 0, {0x01}, 1},
        {0, 0xFFFFFFFF, {0x01}, 0},
    };
    for (const Case& c : cases) {
        const u32 size = c.format == 0 ? 12 : 24;
        // The attribute of entry 1 is at byte 23 or 35 depending on the format, so marks of the
        // previous case must be wiped.
        for (u32 i = 0; i < 8 * 24; i++)
            put_bytes(kEntries + i, {0});
        for (u32 i = 0; i < c.attributes.size(); i++)
            put_bytes(kEntries + size * i + 11, {c.attributes[i]});
        put32(kRecord, c.format);
        put32(kRecord + 4, c.count);
        put32(kRecord + 8, kEntries);
        EXPECT_EQ(run(f_06063478, {kRecord}), c.result) << c.format << " " << i32(c.count);
    }
}

} // namespace
} // namespace syslib_test
