/*
 * Starts the built-in script messages by number and checks the object slot each one gets: its
 * script address, cursor, margin, colour and font item. The message handler and the number printer
 * are replaced by recorders, so a test sees which slot was run and what was printed without
 * running a script. Both recorders write to lists that outlive a test, and SetUp empties them. The
 * handler runs within the start call itself, so its effects can be checked as soon as start()
 * returns.
 */
#include "recompiled/saturn/mnk/stage_events/script_message.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;
using namespace script_message;

// Messages take the first free slot from number 320 on, within a range of 64.
constexpr u32 kFirst = kObjectTable + 320 * kObjectSlotSize;
constexpr u32 kClock = 0x06052000;

// One call of the number printer: the cursor pair read through r4, the three register arguments,
// and the two longs passed on the stack.
struct Print {
    u32 column, row, r5, r6, r7, count, style;
};
std::vector<u32>& handled() {
    static std::vector<u32> v;
    return v;
}
std::vector<Print>& prints() {
    static std::vector<Print> v;
    return v;
}
void handler(SH2Context& c) {
    handled().push_back(c.r[4]);
    EXPECT_EQ(get8(c.r[4] + slot::kPhase), 0u) << "the handler's first run is the start";
    // A value of its own in r0, so the test can tell that the start passes on what the handler
    // returned.
    c.r[0] = 0x77;
    rts(c);
}
void number_printer(SH2Context& c) {
    prints().push_back(
        {get16(c.r[4]), get16(c.r[4] + 2), c.r[5], c.r[6], c.r[7], get32(c.r[15]), get32(c.r[15] + 4)});
    rts(c);
}

class BuiltInMessagesTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        handled().clear();
        prints().clear();
        stand_in(message_handler::kPrinting, handler);
        stand_in(0x0603A784, number_printer);
        put32(kClockReading, kClock);
    }
    // Calls the function directly, with pr set so that its return can be recognised. The stack
    // pointer has to be back at its start, as two arguments of the number printer go over the
    // stack.
    void start(u32 n) {
        ctx.r[4] = n;
        ctx.pr = kReturn;
        f_0603BDD8(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
    }
};

TEST_F(BuiltInMessagesTest, each_message_gets_its_script_cursor_and_margin) {
    struct Case {
        u32 script, column, row;
    };
    const Case cases[] = {{0x060F1C04, 8, 5}, {0x060F1C88, 2, 7},  {0x060F1CBC, 2, 7},
                          {0x060F1E40, 2, 6}, {0x060F1E68, 31, 6}, {0x060F1E90, 30, 6}};
    for (u32 n = 0; n < 6; n++) {
        SetUp();
        // The high half is set to show that the low 16 bits alone choose the message.
        start(0x10000 | n);
        const Case& k = cases[n];
        EXPECT_EQ(get8(kFirst), kKind);
        EXPECT_EQ(get32(kFirst + slot::kHandler), 0x0603B508u);
        EXPECT_EQ(get32(kFirst + kScript), k.script) << n;
        EXPECT_EQ(get16(kFirst + kCursor), k.column) << n;
        EXPECT_EQ(get16(kFirst + kCursorRow), k.row) << n;
        EXPECT_EQ(get16(kFirst + kMargin), k.column) << n;
        EXPECT_EQ(get16(kFirst + kMarginRow), k.row) << n;
        EXPECT_EQ(get16(kFirst + kColour), 0xEC00u);
        EXPECT_EQ(get16(kFirst + kFontItem), 0x81u);
        EXPECT_EQ(handled(), std::vector<u32>{kFirst});
        EXPECT_EQ(ctx.r[0], 0x77u) << "r0 as the handler left it";
        // Message 1 is the one that prints a number as it starts.
        EXPECT_EQ(prints().size(), n == 1 ? 1u : 0u);
    }
}

TEST_F(BuiltInMessagesTest, message_1_prints_the_year_from_the_clock) {
    struct Case {
        u8 year;
        u32 shown;
    };
    // The low digit of the clock's year byte is added to 2050: 0x97 gives 2057 and 0x09 gives
    // 2059. The tens digit is ignored.
    const Case cases[] = {{0x97, 2057}, {0x00, 2050}, {0x09, 2059}};
    for (const Case& k : cases) {
        SetUp();
        put_bytes(kClock + 5, {k.year});
        start(1);
        ASSERT_EQ(prints().size(), 1u);
        const Print& p = prints()[0];
        EXPECT_EQ(p.column, 42u);
        EXPECT_EQ(p.row, 14u);
        EXPECT_EQ(p.r5, 0x81u);
        EXPECT_EQ(p.r6, 0xEC00u);
        EXPECT_EQ(p.r7, k.shown);
        // The count is -4 as a signed long.
        EXPECT_EQ(p.count, 0xFFFFFFFCu);
        EXPECT_EQ(p.style, 18u);
    }
}

TEST_F(BuiltInMessagesTest, a_taken_slot_moves_the_message_up_and_a_full_range_starts_nothing) {
    // A non-zero first byte marks a slot as taken, so the message goes into the next one.
    put_bytes(kFirst, {1});
    start(0);
    EXPECT_EQ(handled(), std::vector<u32>{kFirst + kObjectSlotSize});
    SetUp();
    // With all 64 slots of the range taken the start returns 0, and neither the handler nor the
    // printer of message 1 is called.
    for (u32 i = 0; i < 64; i++)
        put_bytes(kFirst + i * kObjectSlotSize, {1});
    start(1);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(handled().empty());
    EXPECT_TRUE(prints().empty());
}

TEST_F(BuiltInMessagesTest, the_handler_runs_on_the_slots_fields_for_a_number_out_of_range) {
    // Number 9 is past the last message, 5, so no script is stored and this old value stays in the
    // field. The slot is still claimed, and its handler runs on what the slot already held.
    put32(kFirst + kScript, 0x06012345);
    start(9);
    EXPECT_EQ(get32(kFirst + kScript), 0x06012345u);
    EXPECT_EQ(get8(kFirst), kKind);
    EXPECT_EQ(handled().size(), 1u);
}

} // namespace
