// The print engine's output routines in both modes: a run into the string
// by one memory move, a run to the stream one character at a time until the
// put routine refuses one, the terminating zero and the stream's error bit.
#include "tests/recompiled/arcade/stv/print_relays/print_fixture.h"

namespace {
using namespace print_test;
using namespace p_stv;
using namespace p_stv::print_relays;
namespace ps = print_state;

constexpr u32 kText = 0x06040000, kDestination = 0x06041000, kStream = 0x06042000;
constexpr u32 kPut = 0x06030000; // the stream's put routine

struct PutCall {
    u32 r4, r5, pr;
    bool operator==(const PutCall&) const = default;
};
std::vector<PutCall> g_puts;
u32 g_refuse_at = 0; // the call that returns -1, counted from 1; 0 none
u32 g_redirect = 0;  // stored into print_put_routine by the first call
void put_stand_in(SH2Context& c) {
    g_puts.push_back({c.r[4], c.r[5], c.pr});
    // The call is recorded before this comparison, so the size is already the call's number from 1
    // and a g_refuse_at of 0 never matches.
    c.r[0] = g_puts.size() == g_refuse_at ? 0xFFFFFFFF : 0;
    if (g_redirect != 0 && g_puts.size() == 1) st32(kPrintPutRoutine, g_redirect);
    rts(c);
}
void other_put_stand_in(SH2Context& c) {
    // The extra bit shows which routine took the character: 'b' (0x62) is recorded as 0x1062.
    g_puts.push_back({c.r[4] | 0x1000, c.r[5], c.pr});
    c.r[0] = 0;
    rts(c);
}

class PrintOutput : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        g_moves.clear();
        g_puts.clear();
        g_refuse_at = 0;
        g_redirect = 0;
        stand_in(callee::kPrintMove, move_stand_in);
        stand_in(kPut, put_stand_in);
        stand_in(kPut + 0x100, other_put_stand_in);
        put32(kPrintPutRoutine, kPut);
        put32(ps::kCount, 10);
    }
    // The mode and destination words are set anew on every call but the count word is not, so a
    // second write in one test adds to the count the first one left.
    void write(u32 mode, std::vector<u8> text, u32 n) {
        for (size_t i = 0; i < text.size(); i++)
            put8(kText + u32(i), text[i]);
        put32(ps::kMode, mode);
        put32(ps::kDestination, mode == 1 ? kDestination : kStream);
        ctx.r[4] = kText;
        ctx.r[5] = n;
        mark_saved();
        run(f_0605531C);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
    }
};

TEST_F(PrintOutput, string_mode_moves_the_run_and_advances_both_words) {
    put8(kDestination + 3, 0x77);
    write(1, {'a', 'b', 'c'}, 3);
    EXPECT_EQ(g_moves, (std::vector<MoveCall>{{kDestination, kText, 3}}));
    EXPECT_EQ(get8(kDestination), 'a');
    EXPECT_EQ(get8(kDestination + 2), 'c');
    EXPECT_EQ(get8(kDestination + 3), 0x77u); // no terminator here
    EXPECT_EQ(get32(ps::kDestination), kDestination + 3);
    EXPECT_EQ(get32(ps::kCount), 13u);
    EXPECT_EQ(ticks(), 1); // the move's call

    g_moves.clear();
    // An empty run still makes the move call, with a count of 0. The destination stays where
    // write() has just put it and the count stays at the 13 of the first run.
    write(1, {}, 0);
    EXPECT_EQ(g_moves, (std::vector<MoveCall>{{kDestination, kText, 0}}));
    EXPECT_EQ(get32(ps::kDestination), kDestination);
    EXPECT_EQ(get32(ps::kCount), 13u);
}

TEST_F(PrintOutput, stream_mode_passes_characters_until_one_is_refused) {
    struct Case {
        const char* name;
        u32 mode, n, refuse_at;
        size_t calls;
        u32 count;
    };
    // A refused character is passed but not counted: with the second of three refused there are 2
    // calls, the count goes from 10 to 11 and the third is not passed. The count of -2 must be
    // read as signed, or it would be a run of over four billion characters.
    const Case cases[] = {
        {"all accepted", 0, 3, 0, 3, 13},           {"the second refused", 0, 3, 2, 2, 11},
        {"no character", 0, 0, 0, 0, 10},           {"a negative count", 0, u32(-2), 0, 0, 10},
        {"mode 2 is a stream too", 2, 2, 0, 2, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_puts.clear();
        g_refuse_at = c.refuse_at;
        put32(ps::kCount, 10);
        write(c.mode, {'x', 0x80, 'z'}, c.n);
        ASSERT_EQ(g_puts.size(), c.calls);
        const u32 expected[] = {'x', 0xFFFFFF80, 'z'}; // bytes sign-extended
        for (size_t i = 0; i < c.calls; i++)
            EXPECT_EQ(g_puts[i], (PutCall{expected[i], kStream, 0x06055364}));
        EXPECT_EQ(get32(ps::kCount), c.count);
        // In stream mode this word names the stream itself, so it must not advance with the
        // characters.
        EXPECT_EQ(get32(ps::kDestination), kStream);
        EXPECT_TRUE(g_moves.empty());
    }
}

TEST_F(PrintOutput, the_put_routine_is_read_again_for_every_character) {
    // The first call changes the routine word in the middle of the run. An address loaded once
    // before the loop would send the second character to the old routine and fail here.
    g_redirect = kPut + 0x100;
    write(0, {'a', 'b'}, 2);
    EXPECT_EQ(g_puts,
              (std::vector<PutCall>{{'a', kStream, 0x06055364}, {'b' | 0x1000, kStream, 0x06055364}}));
}

TEST_F(PrintOutput, error_check_and_terminator_by_mode) {
    struct Case {
        u32 mode, status, error;
    };
    // The result is the status byte masked with 0x40: 0x41 and 0xC0 both give 0x40, and 0x3F gives
    // 0. Mode 1 gives 0 even with the bit set.
    const Case cases[] = {{1, 0x40, 0}, {0, 0x41, 0x40}, {0, 0xC0, 0x40}, {0, 0x3F, 0}, {2, 0x40, 0x40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " status " << std::hex << c.status);
        put32(ps::kMode, c.mode);
        put32(ps::kDestination, kStream);
        put8(kStream + kStreamStatus, c.status);
        run(f_06055398);
        EXPECT_EQ(ctx.r[0], c.error);
        EXPECT_EQ(ctx.r[3], ps::kMode);
        EXPECT_EQ(ctx.t, c.mode == 1 ? 1u : 0u);

        // The terminator runs with the mode and destination still set from above. In mode 1 it
        // replaces the 0x55 with 0 but advances neither word, so the zero is not counted as
        // output.
        put8(kStream, 0x55);
        put32(ps::kCount, 7);
        run(f_06055384);
        EXPECT_EQ(get8(kStream), c.mode == 1 ? 0u : 0x55u);
        EXPECT_EQ(get32(ps::kDestination), kStream);
        EXPECT_EQ(get32(ps::kCount), 7u);
    }
}

TEST_F(PrintOutput, write_charges_its_blocks_once_combat_begins) {
    // Combat begins at the first push, after the entry block's charge.
    sh2_set_watch(kStack - 32, 32);
    g_sh2_watch_report = [](u32, u32, int, const void*) { ostrel_timing::combat_active = 1; };
    struct Case {
        const char* name;
        u32 mode, n, refuse_at, units;
    };
    // An accepted character costs 11 + 3 + 11 units and a refused one stops after 11 + 3. Two
    // accepted give 6 + 50 + 23 = 79, and a refusal on the second gives 6 + 25 + 14 + 23 = 68.
    const Case cases[] = {
        {"string", 1, 3, 0, 8 + 16 + 23},
        {"stream, two accepted", 0, 2, 0, 6 + 2 * (11 + 3 + 11) + 23},
        {"stream, the second refused", 0, 2, 2, 6 + (11 + 3 + 11) + (11 + 3) + 23},
        {"stream, none", 0, 0, 0, 6 + 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_refuse_at = c.refuse_at;
        g_puts.clear();
        // The case before left combat on. It goes off again here so that this entry block also
        // runs uncharged until the first push.
        ostrel_timing::combat_active = 0;
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        write(c.mode, {'a', 'b', 'c'}, c.n);
        // A tick stands for 15 units, so the sum is the same however the charge is split: 3 ticks
        // and 2 pending units make the 47 of the string case.
        EXPECT_EQ(u32(ticks()) * 15 + ostrel_timing::pending_issue_units, c.units);
    }
    ostrel_timing::combat_active = 0;
}

TEST_F(PrintOutput, in_combat_check_and_terminator_report_their_instructions) {
    put_words(0x06055384,
              {0xD314, 0x6032, 0x8801, 0x8B03, 0xD210, 0xE000, 0x6122, 0x2100, 0x000B, 0x0009, 0xD30F, 0x6032,
               0x8801, 0x8B01, 0x000B, 0xE000, 0xD20A, 0xE110, 0x6022, 0x001C, 0xC940, 0x000B, 0x0009});
    // Both routines load these longs relative to the program counter, so the addresses are fixed:
    // 0xD314 at 0x06055384 reads 0x06055388 + 4 * 0x14 = 0x060553D8.
    put32(0x060553D0, print_state::kDestination);
    put32(0x060553D8, print_state::kMode);
    struct Case {
        SH2Fn fn;
        u32 mode;
        std::vector<u32> commits;
    };
    // Each list ends at the rts, because the instruction in its delay slot gets no boundary of its
    // own. With mode 0 the terminator's branch at 0x0605538A goes straight to the rts at
    // 0x06055394.
    const Case cases[] = {
        {f_06055398, 1, {0x06055398, 0x0605539A, 0x0605539C, 0x0605539E, 0x060553A0}},
        {f_06055398,
         0,
         {0x06055398, 0x0605539A, 0x0605539C, 0x0605539E, 0x060553A4, 0x060553A6, 0x060553A8, 0x060553AA,
          0x060553AC, 0x060553AE}},
        {f_06055384,
         1,
         {0x06055384, 0x06055386, 0x06055388, 0x0605538A, 0x0605538C, 0x0605538E, 0x06055390, 0x06055392,
          0x06055394}},
        {f_06055384, 0, {0x06055384, 0x06055386, 0x06055388, 0x0605538A, 0x06055394}},
    };
    for (const Case& c : cases) {
        put32(print_state::kMode, c.mode);
        put32(print_state::kDestination, kStream);
        start({.combat = 1});
        run(c.fn);
        EXPECT_EQ(boundaries(), c.commits);
        expect_only_model_time();
    }
}

} // namespace
