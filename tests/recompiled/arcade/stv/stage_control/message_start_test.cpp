// The timed message start: the start position and script of each message,
// the low word of the number, the year of the second message, the common
// fields in place before the one handler run, and the full slot range.
#include "tests/recompiled/arcade/stv/stage_control/stage_control_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kHandler = 0x06037A74, kGlyphDigits = 0x06036CDC;
// The clock is reached through a pointer. SetUp stores kClock at kClockPointer, and the year test
// varies the byte at kClock + 5.
constexpr u32 kClockPointer = 0x0608DB3C, kClock = 0x06077000;

// What the slot held when the handler ran.
struct Seen {
    u32 slot, kind, column, row, home_column, home_row, script, attribute, item, delay;
};
inline std::vector<Seen> g_seen;
void seen_handler(SH2Context& ctx) {
    const u32 s = ctx.r[4];
    // The fields are copied at the moment of the call. A field that the start filled in only after
    // running the handler would show its old value here.
    g_seen.push_back({s, get8(s), get16(s + 0x1C), get16(s + 0x1E), get16(s + 0x22), get16(s + 0x24),
                      get32(s + 0xA0), get16(s + 0x18), get16(s + 0x14), get16(s + 0x58)});
    rts(ctx);
}

class MessageStart : public StageControlTest {
  protected:
    void SetUp() override {
        StageControlTest::SetUp();
        g_seen.clear();
        stand_in(kHandler, seen_handler);
        record_stack<kGlyphDigits>();
        put32(kClockPointer, kClock);
    }
    void start(u32 number) {
        g_seen.clear();
        g_stack_calls.clear();
        // Clearing byte 0 marks a slot free, so the start takes slot 320. The other fields are
        // left alone, which lets a test seed them before calling this.
        for (u32 n = 320; n < 384; n++)
            put8(slot_at(n), 0);
        ctx.r[4] = number;
        mark_saved();
        run(f_06038344);
        expect_saved();
    }
};

TEST_F(MessageStart, each_message_starts_at_its_place_with_its_script) {
    struct Case {
        u32 number, column, row, script;
    };
    // The last case has a nonzero high word, and its low word 2 must give the same place and
    // script as message 2.
    const Case cases[] = {
        {0, 8, 5, 0x0606A638},  {1, 2, 7, 0x0606A6BC},  {2, 2, 7, 0x0606A6F0},          {3, 2, 6, 0x0606A874},
        {4, 31, 6, 0x0606A89C}, {5, 30, 6, 0x0606A8C4}, {0x00010002, 2, 7, 0x0606A6F0},
    };
    for (const Case& c : cases) {
        start(c.number);
        ASSERT_EQ(g_seen.size(), 1u) << c.number;
        const Seen& s = g_seen[0];
        EXPECT_EQ(s.slot, slot_at(320));
        EXPECT_EQ(s.kind, 0xF3u);
        EXPECT_EQ(s.column, c.column);
        EXPECT_EQ(s.home_column, c.column);
        EXPECT_EQ(s.row, c.row);
        EXPECT_EQ(s.home_row, c.row);
        EXPECT_EQ(s.script, c.script);
        EXPECT_EQ(s.attribute, 0xEC00u);
        EXPECT_EQ(s.item, 0x81u);
        // Message 1 is the one that prints digits. The mask keeps the comparison on the low word,
        // as the start does.
        EXPECT_EQ(g_stack_calls.size(), (c.number & 0xFFFF) == 1 ? 1u : 0u);
    }
}

TEST_F(MessageStart, a_number_outside_the_six_keeps_the_slots_old_position_and_script) {
    // 6 is the first number past the table, and 0xFFFF would be -1 if read as signed. Neither may
    // pick an entry, yet the kind is set and the handler still runs.
    for (u32 number : {6u, 0xFFFFu}) {
        put16(slot_at(320) + 0x1C, 77);
        put32(slot_at(320) + 0xA0, 0x12345678);
        start(number);
        ASSERT_EQ(g_seen.size(), 1u);
        EXPECT_EQ(g_seen[0].column, 77u);
        EXPECT_EQ(g_seen[0].script, 0x12345678u);
        EXPECT_EQ(g_seen[0].kind, 0xF3u);
    }
}

TEST_F(MessageStart, second_message_prints_the_year_from_the_clocks_units_digit) {
    // The year is 2050 plus the low four bits of the byte: 0x97 gives 2057. The digit is not
    // checked to be decimal, so 0x9F adds 15 and gives 2065.
    const std::pair<u32, u32> years[] = {{0x97, 2057}, {0x90, 2050}, {0x9F, 2065}};
    for (auto [byte, year] : years) {
        put8(kClock + 5, byte);
        start(1);
        ASSERT_EQ(g_stack_calls.size(), 1u);
        const StackCall& c = g_stack_calls[0];
        EXPECT_EQ(c.r5, 0x81u);
        EXPECT_EQ(c.r6, 0xEC00u);
        EXPECT_EQ(c.r7, year);
        EXPECT_EQ(c.s0, u32(-4));
        EXPECT_EQ(c.s1, 18u);
        // r4 points at a pair of halfwords, column then row, read here after the run has ended.
        EXPECT_EQ(get16(c.r4), 42u);
        EXPECT_EQ(get16(c.r4 + 2), 14u);
    }
}

TEST_F(MessageStart, takes_the_lowest_free_slot_from_320_and_does_nothing_when_all_are_taken) {
    put8(slot_at(319), 0);
    ctx.r[4] = 0;
    // Slots 320 to 329 are taken, so 330 is the lowest free one. Slot 319 is free too but lies
    // below the range and must not be chosen.
    for (u32 n = 320; n < 384; n++)
        put8(slot_at(n), n < 330 ? 5 : 0);
    run(f_06038344);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].slot, slot_at(330));

    for (u32 n = 320; n < 384; n++)
        put8(slot_at(n), 5);
    g_seen.clear();
    put32(kClock + 5, 0x97);
    // Message 1 is used because it is the one that prints, so an empty stack call list shows that
    // the start stopped before the printing as well.
    ctx.r[4] = 1;
    mark_saved();
    run(f_06038344);
    expect_saved();
    EXPECT_TRUE(g_seen.empty());
    EXPECT_TRUE(g_stack_calls.empty());
    EXPECT_EQ(ctx.r[0], 0u);
}

} // namespace
} // namespace stv_test
