// The stage briefing start: the message object of each language, the stage
// table, the date from the clock with its carry into the following months,
// and the two date headers as their printers are called.
#include "tests/recompiled/arcade/stv/stage_control/stage_control_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kSlot = slot_at(320);
constexpr u32 kClock = 0x06079000;
constexpr u32 kSpawner = 0x06005D8C, kPalette = 0x060384DA, kText = 0x06036A22, kChar = 0x06037084,
              kNumber = 0x06036CDC, kDigits = 0x06036AA4, kBlock = 0x06036FB0;
constexpr u32 kEnglish = 0x06037A74, kJapanese = 0x0603566E;

inline u32 g_spawned = kSlot;
inline std::vector<std::pair<i32, i32>> g_cursors; // at each printer call
void spawner(SH2Context& ctx) {
    // r7 is logged as 0 so that a whole Call can be compared without regard to what the register
    // held.
    g_calls.push_back({kSpawner, ctx.r[4], ctx.r[5], ctx.r[6], 0});
    // An answer of 0 means no slot was free. Otherwise the slot is marked in use and given its
    // handler, so the routine under test finds a started object.
    if (g_spawned != 0) {
        st8(g_spawned, 1);
        st32(g_spawned + 4, ctx.r[4]);
    }
    ctx.r[0] = g_spawned;
    rts(ctx);
}
template <u32 Entry> void printer(SH2Context& ctx) {
    // The column and row are read now because r4 only points at them: every call may pass the same
    // cursor, moved in between.
    g_cursors.push_back({i32(lds16(ctx.r[4])), i32(lds16(ctx.r[4] + 2))});
    stack_recorder<Entry>(ctx);
}

class BriefingStart : public StageControlTest {
  protected:
    void SetUp() override {
        StageControlTest::SetUp();
        g_spawned = kSlot;
        g_cursors.clear();
        stand_in(kSpawner, spawner);
        record_stack<kPalette>();
        stand_in(kText, printer<kText>);
        stand_in(kChar, printer<kChar>);
        stand_in(kNumber, printer<kNumber>);
        stand_in(kDigits, printer<kDigits>);
        stand_in(kBlock, printer<kBlock>);
        record_stack<kEnglish>();
        record_stack<kJapanese>();
        // Month lengths from January on. February has 28 days whatever the year.
        put_words(0x06068144, {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31});
        put32(0x0608DB3C, kClock);
        clock(0x00, 0x12, 0x28, 1, 0x97);
        // A fill no test expects to be written, so a field still reading 0x77 was left alone.
        for (u32 k = 0; k < 0xC0; k++)
            put8(kSlot + k, 0x77);
    }
    static void clock(u8 minute, u8 hour, u8 day, u8 month, u8 year) {
        // Minute, hour, day and year are given as decimal digits in hex, so 0x28 is the 28th. The
        // month is a plain number in the low four bits, and the 0x50 above it must be masked off
        // by the reader.
        put_bytes(kClock, {0x30, minute, hour, day, u8(0x50 | month), year, 0x20});
    }
    void start(u32 stage, bool english, u32 page = 0) {
        put32(0x0608DB9C, stage);
        put32(0x0608DBC0, english ? 1 : 0);
        ctx.r[4] = page;
        mark_saved();
        run(f_060365C8);
        expect_saved();
    }
    static std::vector<StackCall> printers() {
        std::vector<StackCall> out;
        // Leaves out the palette and handler calls, so the header's calls can be counted and
        // indexed from 0.
        for (const StackCall& c : g_stack_calls)
            if (c.entry != kPalette && c.entry != kEnglish && c.entry != kJapanese) out.push_back(c);
        return out;
    }
};

TEST_F(BriefingStart, all_slots_in_use_does_nothing) {
    g_spawned = 0;
    start(2, true);
    EXPECT_TRUE(g_stack_calls.empty());
    // The spawner's own call; nothing may follow it.
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(get8(kSlot), 0x77u);
}

TEST_F(BriefingStart, english_header_of_stage_1) {
    start(1, true);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0], (Call{kSpawner, kEnglish, 0x140, 64, 0}));
    const auto p = printers();
    ASSERT_EQ(p.size(), 6u);
    // Taken from the first call and expected again in the number calls, as the header is printed
    // with one cursor throughout.
    const u32 at = p[0].r4;
    EXPECT_EQ(p[0], (StackCall{kText, at, 0xEC00, 1, p[0].r7, p[0].s0, p[0].s1}));
    for (size_t k : {1u, 3u, 5u}) {
        EXPECT_EQ(p[k].entry, kChar);
        EXPECT_EQ(p[k].r6, 46u);
        EXPECT_EQ(p[k].r7, 0xEC00u);
        EXPECT_EQ(p[k].s0, 1u);
    }
    EXPECT_EQ(p[2], (StackCall{kNumber, at, 0x81, 0xEC00, 28, 2, 1}));
    // The clock's year 97 is printed as 2057, 60 years after 1997.
    EXPECT_EQ(p[4], (StackCall{kNumber, at, 0x81, 0xEC00, 2057, 4, 1}));
    EXPECT_EQ(g_cursors[0], (std::pair<i32, i32>{2, 7}));
    // The spawner left 1 here, so the start must have set the kind itself.
    EXPECT_EQ(get8(kSlot), 0xF3u);
    EXPECT_EQ(get16(kSlot + 0x14), 0x81u);
    EXPECT_EQ(get16(kSlot + 0x18), 0xEC00u);
    EXPECT_EQ(get16(kSlot + 0x58), 0u);
    EXPECT_EQ(get16(kSlot + 0x70), 0u);
    EXPECT_EQ(get16(kSlot + 0x7A), 10u);
    EXPECT_EQ(get16(kSlot + 0x80), 0u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(get8(kSlot + 0x91), 0u);
    EXPECT_EQ(get32(kSlot + 0xA0), 0x0606A600u);
    // The handler last, with the slot.
    EXPECT_EQ(g_stack_calls.back().entry, kEnglish);
    EXPECT_EQ(g_stack_calls.back().r4, kSlot);
}

TEST_F(BriefingStart, japanese_header_of_stage_2_carries_the_day_into_february) {
    start(2, false);
    ASSERT_EQ(g_stack_calls.front().entry, kPalette);
    EXPECT_EQ(g_stack_calls.front().r4, 0x6F0u);
    EXPECT_EQ(g_stack_calls.front().r5, 2u);
    const auto p = printers();
    struct Want {
        u32 entry, r5, value, places;
    };
    // Year, month and day run left to right, each followed by a block. The time is printed from
    // its right end, hence the counts of -2 and the minute before the hour. The first code's
    // 0x8000 bit drops leading zeros: month 2 is printed as one digit, while the minute keeps
    // both. The day is 28 January plus 24, which is 52, less 31 gives 21 February.
    const Want want[] = {
        {kDigits, 1, 2057, 4},          {kBlock, 0x7E, 0, 0},     {kDigits, 0x8001, 2, 2},
        {kBlock, 0x8F, 0, 0},           {kDigits, 0x8001, 21, 2}, {kBlock, 0x9F, 0, 0},
        {kBlock, 0x80BF, 0, 0},         {kDigits, 1, 0, u32(-2)}, {kBlock, 0x80AF, 0, 0},
        {kDigits, 0x8001, 12, u32(-2)},
    };
    ASSERT_EQ(p.size(), std::size(want));
    for (size_t k = 0; k < p.size(); k++) {
        EXPECT_EQ(p[k].entry, want[k].entry) << k;
        EXPECT_EQ(p[k].r5, want[k].r5) << k;
        EXPECT_EQ(p[k].r7, 0xEC00u) << k;
        if (want[k].entry == kDigits) {
            EXPECT_EQ(p[k].r6, 0x06067E68u) << k;
            EXPECT_EQ(p[k].s0, want[k].value) << k;
            EXPECT_EQ(p[k].s1, want[k].places) << k;
        } else {
            EXPECT_EQ(p[k].r6, 0x06067E90u) << k;
        }
    }
    EXPECT_EQ(g_cursors[0], (std::pair<i32, i32>{2, 4}));
    EXPECT_EQ(g_cursors[6], (std::pair<i32, i32>{2, 8})); // four rows lower
    EXPECT_EQ(get16(kSlot + 0x18), 48u);
    EXPECT_EQ(get16(kSlot + 0x58), 10u);
    // Still the fill: this language does not set the field that the English start sets to 0x81.
    EXPECT_EQ(get16(kSlot + 0x14), 0x7777u);
    EXPECT_EQ(get32(kSlot + 0xA0), 0x06068708u);
    EXPECT_EQ(g_stack_calls.back().entry, kJapanese);
}

TEST_F(BriefingStart, stage_table_days_hours_and_years) {
    struct Case {
        const char* what;
        u32 stage;
        u8 minute, hour, day, month, year;
        u32 want_day, want_month, want_hour, want_year;
    };
    // Stage 5 adds 36 days: 10 March becomes 46, less 31 is 15 April. Stage 6 adds 66 and crosses
    // two months: 1 June becomes 67, less 30 and 31 is 6 August. From 20 December the same 66 days
    // lead to 24 February, with the year left at 2053. Stages 1, 4 and 5 set their own hour.
    const Case cases[] = {
        {"stage 1 fixes the hour", 1, 0x05, 0x09, 0x28, 1, 0x97, 28, 1, 22, 2057},
        {"stage 4", 4, 0x05, 0x09, 0x10, 3, 0x90, 25, 3, 13, 2050},
        {"stage 5", 5, 0x05, 0x09, 0x10, 3, 0x99, 15, 4, 10, 2059},
        {"stage 6 keeps the clock's hour", 6, 0x05, 0x09, 0x01, 6, 0x93, 6, 8, 9, 2053},
        {"past December goes on from January", 6, 0x05, 0x09, 0x20, 12, 0x93, 24, 2, 9, 2053},
        {"an unknown stage adds nothing", 7, 0x05, 0x09, 0x20, 5, 0x93, 20, 5, 9, 2053},
    };
    for (const Case& c : cases) {
        g_stack_calls.clear();
        clock(c.minute, c.hour, c.day, c.month, c.year);
        start(c.stage, false);
        const auto p = printers();
        ASSERT_EQ(p.size(), 10u) << c.what;
        // The indexes follow the order of printing: 0 year, 2 month, 4 day, 7 minute, 9 hour;
        // those between are the blocks.
        EXPECT_EQ(p[0].s0, c.want_year) << c.what;
        EXPECT_EQ(p[2].s0, c.want_month) << c.what;
        EXPECT_EQ(p[4].s0, c.want_day) << c.what;
        EXPECT_EQ(p[7].s0, 5u) << c.what;
        EXPECT_EQ(p[9].s0, c.want_hour) << c.what;
    }
}

TEST_F(BriefingStart, a_page_skips_the_header_but_not_the_palette) {
    // The page is the low word, 2 here, and that is what the slot keeps at +0x70. Being other than
    // 0, it suppresses the header.
    start(3, true, 0x10002);
    EXPECT_TRUE(printers().empty());
    EXPECT_EQ(g_stack_calls.front().entry, kPalette);
    EXPECT_EQ(g_stack_calls.front().r4, 0x620u);
    EXPECT_EQ(get16(kSlot + 0x70), 2u);
    EXPECT_EQ(get32(kSlot + 0xA0), 0x060EED00u);
}

TEST_F(BriefingStart, the_scene_stage_moves_the_header_and_has_no_message) {
    for (bool english : {true, false}) {
        g_stack_calls.clear();
        g_cursors.clear();
        start(17, english);
        const auto p = printers();
        ASSERT_FALSE(p.empty());
        // The mask is in r5 for the English text printer and in r7 for the Japanese digit printer.
        // A null cursor turns the left side into 0, which matches neither value.
        EXPECT_EQ(p[0].r4 == 0 ? 0u : (english ? p[0].r5 : p[0].r7), english ? 0x1C00u : 0xE000u);
        // English starts at row 10 here, against 7 for stage 1; Japanese stays at row 4.
        EXPECT_EQ(g_cursors[0], (std::pair<i32, i32>{2, english ? 10 : 4}));
        EXPECT_EQ(get32(kSlot + 0xA0), 0u);
        EXPECT_EQ(get16(kSlot + 0x18), 89u);
    }
}

} // namespace
} // namespace stv_test
