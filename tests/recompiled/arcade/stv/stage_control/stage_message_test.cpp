// The English stage message object: the set-up run's state commands, the
// pacing of steps by the wait counter and the glyph delay, the step end and
// its typing sound, the display commands, glyph placement with the wrap, the
// rolling percentage, the bonus commands, marks, and the phases.
#include <algorithm>

#include "tests/recompiled/arcade/stv/stage_control/stage_control_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Drives the stage message object through its handler with byte scripts and checks the cells,
// calls and fields that result. A first call in phase 0 runs the commands ahead of the first
// character as set-up and then goes on to the first step; phase 2 runs steps when the wait counter
// lets it, and phase 3 frees the object. The glyph lookup, the random numbers and the modulo are
// replaced by small predictable routines, and the printing routines by recorders that keep their
// arguments. The two command tables are filled in here, so the scripts use codes chosen by this
// file.
constexpr u32 kSound = 0x06011B44, kLookup = 0x0603819C, kPercent = 0x06037316, kBlank = 0x0603720C;
constexpr u32 kRollPrint = 0x0603734E, kBonus = 0x06037506, kRandom = 0x06058176, kModulo = 0x060532BC;
constexpr u32 kScript = 0x06077400;
constexpr u32 kSlot = 0x0607B9C0 + 0xC0 * 330;

// Made-up command codes: code 0x80 + i takes entry i of each table.
namespace cmd {
constexpr u8 kEnd = 0x80, kColumnAdd = 0x81, kRowAdd = 0x82, kColumnSet = 0x83, kRowSet = 0x84,
             kWaitFrames = 0x85, kWaitSeconds = 0x86, kTyping = 0x87, kPercent = 0x88, kClear = 0x89,
             kDelay = 0x8A, kAttribute = 0x8B, kPage = 0x8C, kNextFrame = 0x8D, kStyle = 0x8E, kRoll = 0x8F,
             kBonus = 0x90, kHalf = 0x91, kClearTop = 0x92, kMark = 0x93, kBack = 0x94;
}
// Codes that share the offset 0x120 have no set-up body of their own. There are 20 entries against
// 21 in the step table, because kBack has a step body alone.
constexpr u16 kSetupEntries[20] = {0x116, 0x28, 0x3A, 0x4C,  0x5A, 0x68,  0x7C,  0x9A,  0x120, 0x120,
                                   0xAC,  0xC2, 0xD8, 0x120, 0xEC, 0x120, 0x120, 0x120, 0x120, 0x120};
constexpr u16 kStepEntries[21] = {0x2C,  0x34,  0x46, 0x58,  0x66, 0x74, 0x84,  0x9E,  0xAC,  0xEC, 0x156,
                                  0x174, 0x1AE, 0xF0, 0x18A, 0xB0, 0xF4, 0x11C, 0x1C0, 0x146, 0x14E};

// The glyph lookup: character c is glyph column c & 63, row 3, of the size set here.
inline i32 g_width = 1, g_height = 2;
void lookup_stand_in(SH2Context& ctx) {
    put16(ctx.r[4], ctx.r[6] & 63);
    put16(ctx.r[4] + 2, 3);
    put16(ctx.r[7], u32(g_width));
    put16(ctx.r[7] + 2, u32(g_height));
    rts(ctx);
}
// A fixed sequence in place of the random routine, restarted for each test, so a run gives the
// same numbers again.
inline u32 g_seed = 0;
void random_stand_in(SH2Context& ctx) {
    ctx.r[0] = g_seed += 37;
    rts(ctx);
}
// Takes the dividend in r1 and the divisor in r0, like the division in the fixture.
void modulo_stand_in(SH2Context& ctx) {
    ctx.r[0] = ctx.r[1] % ctx.r[0];
    rts(ctx);
}

class StageMessage : public StageControlTest {
  protected:
    void SetUp() override {
        StageControlTest::SetUp();
        g_width = 1;
        g_height = 2;
        g_seed = 0;
        for (u32 i = 0; i < 20; i++)
            put16(0x06037B34 + 2 * i, kSetupEntries[i]);
        for (u32 i = 0; i < 21; i++)
            put16(0x06037EF8 + 2 * i, kStepEntries[i]);
        stand_in(kLookup, lookup_stand_in);
        stand_in(kRandom, random_stand_in);
        stand_in(kModulo, modulo_stand_in);
        record<kSound>();
        record_stack<kPercent>();
        record_stack<kBlank>();
        record_stack<kRollPrint>();
        record_stack<kBonus>();
        // A message ready for its first call: phase 0, font item 0x81, cursor at column 10 and row
        // 6. The word at +0x22 is the column a wrapped line returns to.
        put8(kSlot, 0xF3);
        put8(kSlot + 2, 0);
        put16(kSlot + 0x14, 0x81);
        put16(kSlot + 0x1C, 10);
        put16(kSlot + 0x1E, 6);
        put16(kSlot + 0x22, 2);
        put16(kSlot + 0x24, 4);
        put32(kSlot + 0xA0, kScript);
    }
    // Writes the bytes without touching the slot, so a test that reuses the object must set the
    // pointer at +0xA0 itself.
    void script(std::initializer_list<u8> bytes) {
        u32 a = kScript;
        for (u8 b : bytes)
            put8(a++, b);
    }
    void call() {
        ctx.r[4] = kSlot;
        // The handler has to preserve MACL as well as the saved registers, so a marker is put
        // there and checked after the run.
        ctx.macl = 0x77;
        mark_saved();
        run(f_06037A74);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x77u);
    }
    u32 phase() const { return get8(kSlot + 2); }
    i32 field(u32 f) const { return i32(i16(get16(kSlot + f))); }
    // Counts the calls that asked for sound e, in all calls recorded since the list was last
    // cleared.
    size_t sounds(u32 e) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.entry == kSound && c.r4 == e;
        return n;
    }
};

TEST_F(StageMessage, first_call_runs_the_set_up_and_draws_the_first_glyph) {
    script({cmd::kAttribute, 0x12, 'A', cmd::kNextFrame, cmd::kEnd});
    call();
    EXPECT_EQ(phase(), 2u);
    // Set-up resets the attribute before the script's own Attribute.
    EXPECT_EQ(get16(kSlot + 0x18), 0x1200u);
    EXPECT_EQ(field(0x78), 0);
    EXPECT_EQ(field(0x82), 0);
    // 'A' is glyph column 1, row 3: two rows above the cursor row 6.
    EXPECT_EQ(cell(10, 4), (sheet_cell(1, 3) | 0x1200));
    EXPECT_EQ(cell(10, 5), (sheet_cell(1, 4) | 0x1200));
    EXPECT_EQ(field(0x1C), 11);
    EXPECT_EQ(get32(kSlot + 0xA0), kScript + 3); // on the Next frame code
    EXPECT_EQ(get32(0x060CF374), 1u);
}

TEST_F(StageMessage, phases_end_and_empty_scripts) {
    // End in the set-up moves the object to phase 3 and leaves it in place; the call after that
    // frees it. A null script frees it at once, and phase 5 leaves both the object and its counter
    // as they are.
    script({cmd::kEnd});
    call();
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get8(kSlot), 0xF3u);
    call();
    EXPECT_EQ(get8(kSlot), 0u);

    put8(kSlot, 0xF3);
    put8(kSlot + 2, 0);
    put32(kSlot + 0xA0, 0);
    call();
    EXPECT_EQ(get8(kSlot), 0u);

    put8(kSlot, 0xF3);
    put8(kSlot + 2, 5);
    put16(kSlot + 0x7A, 0);
    call();
    EXPECT_EQ(get8(kSlot), 0xF3u);
    EXPECT_EQ(get16(kSlot + 0x7A), 0u);
}

TEST_F(StageMessage, wait_frames_before_the_first_character_delays_the_first_step) {
    script({cmd::kWaitFrames, 30, 'A', cmd::kEnd});
    call();
    EXPECT_EQ(phase(), 2u);
    // The first call already takes one from the 30. After 28 more the counter is at 1 and nothing
    // is drawn; the thirtieth call brings it to 0 and draws.
    EXPECT_EQ(field(0x7A), 29);
    for (int k = 0; k < 28; k++)
        call();
    EXPECT_EQ(cell(10, 5), 0u);
    call();
    EXPECT_EQ(cell(10, 5), (sheet_cell(1, 4) | 0xEC00));
}

TEST_F(StageMessage, typing_sound_once_per_step_and_none_for_a_step_ending_in_end) {
    script({cmd::kTyping, 5, 'A', 'B', cmd::kNextFrame, 'C', cmd::kEnd});
    call();
    EXPECT_EQ(cell(10, 5), (sheet_cell(1, 4) | 0xEC00));
    EXPECT_EQ(cell(11, 5), (sheet_cell(2, 4) | 0xEC00));
    EXPECT_EQ(sounds(5), 1u);
    // With no glyph delay both letters fall into one step, which stops on the Next frame code at
    // byte 4.
    EXPECT_EQ(get32(kSlot + 0xA0), kScript + 4);
    call();
    EXPECT_EQ(cell(12, 5), (sheet_cell(3, 4) | 0xEC00));
    EXPECT_EQ(sounds(5), 1u);
    EXPECT_EQ(phase(), 3u);
    // End does not store the pointer, so it still shows where the last step began.
    EXPECT_EQ(get32(kSlot + 0xA0), kScript + 4);
}

// With a delay set, a step draws one glyph and then runs on through the commands behind it up to
// the next character. The cursor column moves when a glyph is drawn, so a change in it marks the
// calls that drew.
TEST_F(StageMessage, glyph_delay_paces_one_glyph_per_step) {
    script({cmd::kTyping, 9, cmd::kDelay, 3, 'A', 'B', 'C', cmd::kEnd});
    std::vector<int> drawn;
    for (int k = 0; k < 7; k++) {
        const i32 before = field(0x1C);
        call();
        if (field(0x1C) != before) drawn.push_back(k);
    }
    EXPECT_EQ(drawn, (std::vector<int>{0, 3, 6}));
    // The last step meets End after its glyph: no typing sound for it.
    EXPECT_EQ(sounds(9), 2u);
}

// A wait does not stop the step it stands in; it loads the counter, and the glyph after it loads
// the counter again with the glyph delay. The wait of 10 before 'B' is therefore lost, and the one
// behind 'B' holds because no glyph follows it in that step.
TEST_F(StageMessage, wait_then_character_in_one_step_is_overridden_by_the_glyph_reload) {
    script({'A', cmd::kWaitFrames, 10, 'B', cmd::kWaitFrames, 10, cmd::kNextFrame, 'C', cmd::kEnd});
    call();
    EXPECT_EQ(field(0x1C), 12); // A and B in one step
    EXPECT_EQ(field(0x7A), 10);
    for (int k = 0; k < 9; k++)
        call();
    EXPECT_EQ(field(0x1C), 12);
    call();
    EXPECT_EQ(field(0x1C), 13);
}

// A glyph fills the rows that end just above the cursor row, and the cursor is moved after
// drawing. The wrap comes when the new column reaches 44, so a wide glyph at column 43 is still
// written out to column 45.
TEST_F(StageMessage, glyphs_are_placed_above_the_cursor_row_and_wrap) {
    struct Case {
        const char* what;
        u8 ch;
        i32 w, h, column, row, plane;
        i32 end_column, end_row;
        std::vector<std::pair<i32, i32>> cells; // (column, row) written
        i32 source_row;                         // font row of the first written cell
    };
    // At column 42 a glyph 2 wide reaches 44, so the cursor goes to column 2 and down by the
    // glyph's height, from row 10 to 12. From row 26 that would be 28, and the cursor goes to
    // column 4, row 4 instead. Colon and apostrophe take their cells one font row lower, and the
    // apostrophe fills just the upper row. A height of 0 draws nothing but moves the cursor, and a
    // width of -1 moves it back by one.
    const Case cases[] = {
        {"2x2", 'A', 2, 2, 10, 6, 0, 12, 6, {{10, 4}, {11, 4}, {10, 5}, {11, 5}}, 3},
        {"second plane", 'A', 2, 2, 10, 6, 1, 12, 6, {{10, 4}, {11, 5}}, 3},
        {"wrap", 'A', 2, 2, 42, 10, 0, 2, 12, {{42, 8}, {43, 9}}, 3},
        {"wrap to home", 'A', 2, 2, 42, 26, 0, 4, 4, {{42, 24}, {43, 25}}, 3},
        {"wide at 43", 'A', 3, 1, 43, 6, 0, 2, 7, {{43, 5}, {44, 5}, {45, 5}}, 3},
        {"colon", ':', 1, 2, 10, 6, 0, 11, 6, {{10, 4}, {10, 5}}, 4},
        {"apostrophe", '\'', 1, 2, 10, 6, 0, 11, 6, {{10, 4}}, 4},
        {"empty", 'A', 2, 0, 10, 6, 0, 12, 6, {}, 0},
        {"negative width", 'A', -1, 2, 10, 6, 0, 9, 6, {}, 0},
    };
    for (const Case& c : cases) {
        // Both planes are emptied, since the count below takes any cell that is not 0 as written.
        // The second plane lies 0x10000 below the first.
        for (u32 a = 0; a < 0x2000; a += 2) {
            put16(kPlane + a, 0);
            put16(kPlane - 0x10000 + a, 0);
        }
        g_width = c.w;
        g_height = c.h;
        put8(kSlot + 2, 2);
        put16(kSlot + 0x7A, 0);
        // A glyph delay of 7 ends the step after one glyph, so the 'x' is not drawn and the
        // counter must read 7.
        put16(kSlot + 0x58, 7);
        put16(kSlot + 0x18, 0xEC00);
        put16(kSlot + 0x82, u32(c.plane));
        put16(kSlot + 0x1C, u32(c.column));
        put16(kSlot + 0x1E, u32(c.row));
        put32(kSlot + 0xA0, kScript);
        put32(0x060CF374, 0);
        script({c.ch, 'x'});
        call();
        EXPECT_EQ(field(0x1C), c.end_column) << c.what;
        EXPECT_EQ(field(0x1E), c.end_row) << c.what;
        EXPECT_EQ(field(0x7A), 7) << c.what;
        EXPECT_EQ(get32(0x060CF374), 1u) << c.what;
        const u32 plane = c.plane ? kPlane - 0x10000 : kPlane;
        u32 written = 0;
        for (u32 a = 0; a < 0x2000; a += 2)
            written += get16(plane + a) != 0;
        // The total together with the listed cells fixes the shape, so a case needs to name just a
        // few corners. Negative sizes count as 0.
        const u32 w = u32(std::max(c.w, 0)), h = u32(std::max(c.h, 0));
        EXPECT_EQ(written, c.ch == '\'' ? w : w * h) << c.what;
        for (auto [x, y] : c.cells)
            EXPECT_NE(cell(x, y, plane), 0u) << c.what << " " << x << "," << y;
        if (!c.cells.empty()) {
            const auto [x, y] = c.cells.front();
            EXPECT_EQ(cell(x, y, plane), (sheet_cell(u32(c.ch & 63), u32(c.source_row)) | 0xEC00)) << c.what;
        }
    }
}

TEST_F(StageMessage, display_commands_start_a_step) {
    put16(kSlot + 0x58, 3);
    put32(kSlot + 0x34, 42);
    put8(kSlot + 2, 2);
    put16(kSlot + 0x78, 0x12);
    put16(kSlot + 0x18, 0x9C00);
    struct Case {
        std::vector<u8> bytes;
        StackCall want;
        i32 wait;
        u32 sound;
    };
    // The clear from the top passes a cursor of its own, built in the handler's stack frame: below
    // nine saved longs and 24 bytes of locals, at offset 20. The message's cursor at +0x1C is not
    // used for it.
    const u32 local = kStack - 9 * 4 - 24 + 20;
    // The operand of the percentage is a sound number, and 0 plays none. The attribute arrives
    // sign-extended, 0x9C00 as 0xFFFF9C00. Percentage and clear load the glyph delay of 3 into the
    // counter; the clear from the top does not, so the counter keeps the -1 it got by counting
    // down from 0.
    const Case cases[] = {
        {{cmd::kPercent, 7, cmd::kNextFrame}, {kPercent, kSlot + 0x1C, 42, 0xFFFF9C00, 0x12, 0, 0}, 3, 7},
        {{cmd::kPercent, 0, cmd::kNextFrame}, {kPercent, kSlot + 0x1C, 42, 0xFFFF9C00, 0x12, 0, 0}, 3, 0},
        {{cmd::kClear, 3, cmd::kNextFrame}, {kBlank, kSlot + 0x1C, 44, 3, 0xFFFF9C00, 0, 0}, 3, 0},
        {{cmd::kClearTop, 28, cmd::kNextFrame}, {kBlank, local, 44, 28, 0xFFFF9C00, 0, 0}, -1, 0},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_stack_calls.clear();
        u32 a = kScript;
        for (u8 b : c.bytes)
            put8(a++, b);
        put32(kSlot + 0xA0, kScript);
        put16(kSlot + 0x7A, 0);
        call();
        ASSERT_EQ(g_stack_calls.size(), 1u);
        StackCall got = g_stack_calls[0];
        // The recorder also picks up two stack longs, which are zeroed because these calls are
        // compared by registers alone.
        got.s0 = got.s1 = 0;
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(field(0x7A), c.wait);
        EXPECT_EQ(get32(kSlot + 0xA0), kScript + 2);
        EXPECT_EQ(sounds(7), c.sound == 7 ? 1u : 0u);
    }
}

// The roll prints a changing number under 100 with the sound from +0x80 while the wait runs. One
// call before the wait is over it prints the real value with the command's own sound and switches
// itself off at +0x7C.
TEST_F(StageMessage, rolling_percentage_counts_then_stops_on_the_value) {
    put32(kSlot + 0x34, 55);
    put16(kSlot + 0x80, 4);
    script({cmd::kDelay, 2, 'A', cmd::kRoll, 6, cmd::kWaitSeconds, 2, cmd::kNextFrame, 'B', cmd::kEnd});
    call();
    EXPECT_EQ(field(0x7A), 120);
    EXPECT_EQ(field(0x7C), 1);
    g_stack_calls.clear();
    g_calls.clear();
    // Two seconds load 120. These 118 calls bring the counter to 2, and the next one, which brings
    // it to 1, is the call that prints the final 55.
    for (int k = 0; k < 118; k++)
        call();
    ASSERT_EQ(g_stack_calls.size(), 118u);
    EXPECT_EQ(sounds(4), 118u);
    EXPECT_LT(g_stack_calls[0].r5, 100u);
    call();
    ASSERT_EQ(g_stack_calls.size(), 119u);
    EXPECT_EQ(g_stack_calls.back().r5, 55u);
    EXPECT_EQ(get16(g_stack_calls.back().r4), 11u);
    EXPECT_EQ(sounds(6), 1u);
    EXPECT_EQ(field(0x7C), 0);
    // The next step passes the Next frame code and stops on 'B'.
    call();
    EXPECT_EQ(get32(kSlot + 0xA0), kScript + 8);
}

// Both commands stand in one step and share the printing routine; the second passes the value
// negated. The operand is a sound number, where 0 plays nothing.
TEST_F(StageMessage, bonus_commands_pass_the_value_or_its_negation) {
    put32(kSlot + 0x34, 30);
    put16(kSlot + 0x78, 0);
    script({'A', cmd::kBonus, 0, cmd::kHalf, 8, cmd::kNextFrame});
    call();
    ASSERT_EQ(g_stack_calls.size(), 2u);
    EXPECT_EQ(g_stack_calls[0].r4, kSlot + 0x1C);
    EXPECT_EQ(g_stack_calls[0].r5, 30u);
    EXPECT_EQ(g_stack_calls[0].r6, 0xFFFFEC00u);
    EXPECT_EQ(g_stack_calls[1].r5, u32(-30));
    EXPECT_EQ(sounds(0), 0u);
    EXPECT_EQ(sounds(8), 1u);
}

// The second call passes the Next frame code, jumps back behind the mark, draws 'B' again and
// stops on the same code. The script thus loops one letter per call, and End is not reached.
TEST_F(StageMessage, back_to_mark_replays_the_text_after_the_mark) {
    script({'A', cmd::kMark, 'B', cmd::kNextFrame, cmd::kBack, cmd::kEnd});
    call();
    EXPECT_EQ(field(0x1C), 12);
    call();
    EXPECT_EQ(field(0x1C), 13);
    call();
    EXPECT_EQ(field(0x1C), 14);
    EXPECT_EQ(phase(), 2u);
}

// Style 0x13 also sets the flag at +0x82, the one that selects the second plane for glyphs. The
// two styles behind 'A' leave 0x13 standing, and 0xF0, beyond the command codes, is passed over as
// one byte.
TEST_F(StageMessage, style_and_unknown_bytes) {
    script({cmd::kStyle, 3, cmd::kStyle, 0x13, 'A', 0xF0, cmd::kStyle, 3, cmd::kStyle, 3, cmd::kNextFrame});
    call();
    EXPECT_EQ(field(0x78), 0x13);
    EXPECT_EQ(field(0x82), 1);
    EXPECT_EQ(get32(kSlot + 0xA0), kScript + 10);
}

// The counter is lowered before it is tested, and 0x8000 less one is 0x7FFF in 16 bits. The result
// is positive, so the object waits and draws nothing.
TEST_F(StageMessage, a_wait_of_minus_32768_wraps_to_a_long_wait) {
    put8(kSlot + 2, 2);
    put16(kSlot + 0x7A, 0x8000);
    script({'A'});
    call();
    EXPECT_EQ(field(0x7A), 32767);
    EXPECT_EQ(field(0x1C), 10);
}

inline u32 g_jumped_slot = 0;
// Keeps r14, which holds the message's slot when the handler jumps, to prove that the jump was
// made with the handler's registers in place.
void jumped_stand_in(SH2Context& ctx) {
    g_jumped_slot = ctx.r[14];
    rts(ctx);
}

TEST_F(StageMessage, an_entry_outside_the_handlers_is_a_tail_call_into_the_routine) {
    // The interpreter's base is its table minus 2; the set-up run's is its table.
    put16(0x06037EF8 + 2 * 3, 0x300);
    put16(0x06037B34 + 2 * 5, 0x310);
    stand_in(0x06037EF6 + 0x300, jumped_stand_in);
    stand_in(0x06037B34 + 0x310, jumped_stand_in);
    script({'A', cmd::kColumnSet, 5});
    // The jump leaves the frame open: the routine's code there closes it.
    g_jumped_slot = 0;
    ctx.r[4] = kSlot;
    // Called directly and not through call(), whose check of the saved registers needs a closed
    // frame.
    f_06037A74(ctx);
    EXPECT_EQ(g_jumped_slot, kSlot);
    EXPECT_EQ(field(0x1C), 11); // the glyph was drawn, the column set was not

    put8(kSlot + 2, 0);
    script({cmd::kWaitFrames, 4, 'A'});
    g_jumped_slot = 0;
    // The first jump left the stack pointer inside the open frame, so it is put back before the
    // second run.
    ctx.r[15] = kStack;
    ctx.r[4] = kSlot;
    f_06037A74(ctx);
    EXPECT_EQ(g_jumped_slot, kSlot);
    // The jump leaves the set-up before its end, so the phase has not moved on.
    EXPECT_EQ(phase(), 0u);
}

} // namespace
} // namespace stv_test
