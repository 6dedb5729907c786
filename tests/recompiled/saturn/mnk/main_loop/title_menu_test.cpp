// The title menu's label and marks, the credits of a play, the screen reset
// after the title, and the fixed text print.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "tests/recompiled/saturn/mnk/main_loop/modes_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;

class TitleHelpers : public ModesTest {
  protected:
    void run(SH2Fn fn) {
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x700 + i;
        ctx.macl = 0x4D41434C;
        ctx.pr = kReturn;
        const u32 sp = ctx.r[15];
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        EXPECT_EQ(ctx.macl, 0x4D41434Cu);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x700u + i) << "r" << i;
    }
};

TEST_F(TitleHelpers, credits_come_from_the_special_switch_and_the_credit_setting) {
    struct Case {
        u8 special;
        u16 setting;
        u32 credits;
    } cases[] = {{0, 9, 5}, {0, 0, 5}, {1, 0, 0xFF}, {1, 9, 9}, {1, 0x0100, 0}, {2, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.special) << " " << c.setting);
        put_bytes(kGameVariant, {c.special});
        put16(kCreditSetting, c.setting);
        put_bytes(kCreditCount, {0x77});
        run(f_06008538);
        EXPECT_EQ(get8(kCreditCount), c.credits);
    }
}

TEST_F(TitleHelpers, screen_reset_blanks_the_text_and_returns_to_352_by_224) {
    stub<entry::kClearTextLayer>();
    stub<entry::kTvMode>();
    put32(kScreenWidth, 0x160);
    put32(kScreenHeight, 0x1C0);
    run(f_06009020);
    ASSERT_EQ(addresses(), (std::vector<u32>{entry::kClearTextLayer, entry::kTvMode}));
    const Call& tv = g_calls[1];
    EXPECT_EQ(tv.r4, 0u);
    EXPECT_EQ(tv.r5, 0u);
    EXPECT_EQ(tv.r6, 1u);
    EXPECT_EQ(get32(kScreenWidth), 352u);
    EXPECT_EQ(get32(kScreenHeight), 224u);
}

// One call of the label routine: copy or fill, r4-r7 and the stack words.
struct Drawn {
    bool copy;
    u32 r4, r5, r6, r7;
    std::vector<u32> stack;
    bool operator==(const Drawn&) const = default;
};
std::vector<u32> g_hook_calls;
void record_hook(SH2Context&, u32 address) {
    g_hook_calls.push_back(address);
}

TEST_F(TitleHelpers, label_and_marks_follow_the_choice_the_switch_and_the_frame_phase) {
    auto copy = [](u32 col, u32 row, u32 src_col, u32 src_row, u32 w, u32 h) {
        return Drawn{true, col, row, 0, src_col, {src_row, kTextMap, kCellSheet, w, h}};
    };
    auto fill = [](u32 col, u32 row, u32 w, u32 h) { return Drawn{false, col, row, w, h, {kBlankCell}}; };
    struct Case {
        const char* name;
        u32 frame;
        u8 choice, special;
        std::vector<Drawn> drawn;
    } cases[] = {
        {"phase 0 draws the marks",
         64,
         1,
         0,
         {copy(21, 40, 62, 12, 2, 2), copy(21, 50, 62, 14, 2, 2), copy(19, 43, 44, 18, 7, 6)}},
        {"phase 31 blanks them",
         31,
         2,
         0,
         {fill(21, 40, 2, 2), fill(21, 50, 2, 2), copy(19, 43, 44, 24, 7, 6)}},
        {"other phases leave them", 5, 0, 0, {copy(19, 43, 44, 12, 7, 6)}},
        {"a choice of -1 copies from row 6", 63, 0xFF, 0, {copy(19, 43, 44, 6, 7, 6)}},
        {"SPECIAL on",
         7,
         3,
         1,
         {copy(15, 43, 44, 30, 13, 6), fill(29, 43, 7, 6), copy(29, 43, 44, 36, 6, 6)}},
        {"SPECIAL with any non-zero switch",
         7,
         3,
         2,
         {copy(15, 43, 44, 30, 13, 6), fill(29, 43, 7, 6), copy(29, 43, 44, 36, 6, 6)}},
        {"SPECIAL off",
         7,
         3,
         0,
         {copy(15, 43, 44, 30, 13, 6), fill(29, 43, 7, 6), copy(29, 43, 52, 36, 7, 6)}},
    };
    stub<entry::kCopyCells>();
    stub<entry::kFillCells>();
    sh2_hook_add(0x060091AC, record_hook);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        g_hook_calls.clear();
        put32(kFrameCounter, c.frame);
        put_bytes(kTitleChoice, {c.choice});
        put_bytes(kGameVariant, {c.special});
        run(f_060090AC);
        std::vector<Drawn> got;
        for (const Call& k : g_calls) {
            const bool is_copy = k.address == entry::kCopyCells;
            std::vector<u32> stack(k.stack, k.stack + (is_copy ? 5 : 1));
            if (is_copy)
                for (u32 i : {0u, 3u, 4u})
                    stack[i] &= 0xFFFF; // the callee takes their low halves
            got.push_back({is_copy, k.r4, k.r5, k.r6, k.r7, stack});
        }
        EXPECT_EQ(got, c.drawn);
        EXPECT_EQ(g_hook_calls, (std::vector<u32>{0x060091AC}));
    }
}

TEST_F(TitleHelpers, fixed_text_is_copied_to_the_stack_and_printed_at_row_10_column_16) {
    const char text[17] = "SIXTEEN CHARS OK";
    for (u32 k = 0; k < 17; k++)
        put_bytes(0x060699F4 + k, {u8(text[k])});
    put32(kTextPlane, 0x25E5E000);
    std::string seen;
    stub<entry::kPrintString>([&](SH2Context& c) {
        for (u32 a = c.r[5]; get8(a) != 0; a++)
            seen += char(get8(a));
        EXPECT_EQ(c.r[5], c.r[15]);
    });
    run(f_060084E8);
    ASSERT_EQ(count(entry::kPrintString), 1u);
    EXPECT_EQ(g_calls[0].r4, 0x25E5E520u);
    EXPECT_EQ(seen, "SIXTEEN CHARS OK");
}

} // namespace
