// The test menu's cursor mark, the value step within its limit and the value
// line of each item.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "tests/recompiled/saturn/mnk/main_loop/modes_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;

class TestMenuLines : public ModesTest {
  protected:
    void run(SH2Fn fn, u32 r4, u32 r5 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x600 + i;
        ctx.pr = kReturn;
        const u32 sp = ctx.r[15];
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x600u + i) << "r" << i;
    }
    u32 vram16(u32 a) { return ld16(a); }
};

TEST_F(TestMenuLines, cursor_mark_is_drawn_and_erased_by_item_low_half) {
    st16(kTestMenuCursorCell + 0x800, 0);
    run(f_060097F6, 8);
    EXPECT_EQ(vram16(kTestMenuCursorCell + 0x800), 0xCA3Eu);
    EXPECT_EQ(ctx.r[2], 0xCA3Eu);
    run(f_060097F6, 0x00010002);
    EXPECT_EQ(vram16(kTestMenuCursorCell + 0x200), 0xCA3Eu);
    run(f_060097E8, 0);
    EXPECT_EQ(vram16(kTestMenuCursorCell), 0xCA00u);
    EXPECT_EQ(ctx.r[3], kTestMenuCursorCell);
    EXPECT_EQ(ctx.r[4], kTestMenuCursorCell);
}

TEST_F(TestMenuLines, value_step_stays_below_its_limit_and_never_wraps) {
    struct Case {
        const char* name;
        u32 item;
        u8 value, limit;
        u32 step;
        u32 stored;
        bool printed;
    } cases[] = {
        {"up", 5, 3, 10, 1, 4, true},
        {"down", 5, 3, 10, 0xFFFF, 2, true},
        {"up to the limit is refused", 5, 9, 10, 1, 9, false},
        {"below 0 is refused", 6, 0, 10, 0xFFFF, 0, false},
        {"a limit of 0 keeps its item", 4, 0, 0, 1, 0, false},
        {"only the step's low byte counts", 4, 2, 10, 0x301, 3, true},
        {"item 8 steps the byte after the values", 8, 1, 5, 1, 2, false},
    };
    stub<entry::kPrintFormat>();
    stub<entry::kPrintString>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        put_bytes(kTestMenuValues + c.item, {c.value});
        put_bytes(kTestMenuLimits + c.item, {c.limit});
        run(f_06009804, c.item, c.step);
        EXPECT_EQ(get8(kTestMenuValues + c.item), c.stored);
        EXPECT_EQ(!g_calls.empty(), c.printed);
    }
}

TEST_F(TestMenuLines, value_lines_print_choice_texts_or_numbers_at_their_rows) {
    const u32 tables[4] = {0x06073568, 0x06073584, 0x060735A4, 0x060735C8};
    const u32 formats[4] = {0x06069CA0, 0x06069CB8, 0x06069CCC, 0x06069CE0};
    stub<entry::kPrintFormat>();
    stub<entry::kPrintString>();
    for (u32 item = 0; item <= 8; item++) {
        SCOPED_TRACE(item);
        g_calls.clear();
        if (item < 4) put32(tables[item] + 4 * 1, 0x06050000 + item);
        put_bytes(kTestMenuValues, {1, 1, 1, 1, 0, 0xFF, 7, 200});
        run(f_0600982E, item);
        if (item == 8) {
            EXPECT_TRUE(g_calls.empty());
            continue;
        }
        ASSERT_EQ(g_calls.size(), 1u);
        const Call& c = g_calls[0];
        EXPECT_EQ(c.r4, kTestMenuValueCell + item * 0x100);
        if (item < 4) {
            EXPECT_EQ(c.address, entry::kPrintString);
            EXPECT_EQ(c.r5, 0x06050000 + item);
        } else {
            const u32 shown[4] = {1, 0xFF, 7, 200}; // item 4 shows its value plus 1
            EXPECT_EQ(c.address, entry::kPrintFormat);
            EXPECT_EQ(c.stack[0], formats[item - 4]);
            EXPECT_EQ(c.stack[1], shown[item - 4]);
        }
    }
}

TEST_F(TestMenuLines, value_line_charges_its_blocks) {
    stub<entry::kPrintFormat>();
    struct Case {
        const char* name;
        Flags flags;
        i32 ticks;
        u32 pending;
    } cases[] = {
        {"branch tier: the one call", {}, 1, 0},
        // Item 4: 28 + 8 + 4 x 3 + 8 + 8 + 1 + 23 = 88 units.
        {"middle tier", {0, 1, 0, 0, 0}, 5, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set(c.flags);
        ctx.poll_budget = kBudget;
        run(f_0600982E, 4);
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_EQ(ostrel_timing::pending_issue_units, c.pending);
    }
}

} // namespace
