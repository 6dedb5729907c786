// The credit settings page: its normaliser, the editor's credit table and the
// list's rate tables, computed from made-up values of the work area.
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

using namespace p_cabinet::credit;

class CreditPagesTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        stand_in(0x06017DF4, cursor_recorder<0x06017DF4>);
        stand_in(0x06017596, cursor_recorder<0x06017596>);
    }
    void values(u32 bonus, u32 per_credit, u32 step1, u32 step2 = 1) {
        put8(kBonusEvery, bonus);
        put8(kUnitsPerCredit, per_credit);
        put8(kSteps, step1);
        put8(kSteps + 1, step2);
    }
    static std::vector<u32> numbers() {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            if (c.at == 0x06017596) out.push_back(c.r5);
        return out;
    }
};

TEST_F(CreditPagesTest, NormaliserKeepsValidValuesAndResetsTheRest) {
    struct Case {
        const char* why;
        u32 mode, preset, bonus, per_credit, step1, step2;
        u32 want_preset, want_bonus, want_per_credit, want_step1, want_step2;
    };
    // Preset 3's entry: bytes 0, 2, 4 and 5 load the four values.
    const Case cases[] = {
        {"preset 3 loads its entry", 0, 3, 7, 7, 7, 7, 3, 4, 5, 2, 3},
        {"preset 25 is out of range", 0, 25, 7, 7, 7, 7, 25, 0, 1, 1, 1},
        {"a negative preset", 0, 0xFFFFFFFF, 7, 7, 7, 7, 25, 0, 1, 1, 1},
        {"no credits counted", 1, 3, 7, 7, 7, 7, 25, 0, 1, 1, 1},
        {"individual values stay", 0xFFFFFF80, 9, 9, 0x20, 1, 9, 9, 9, 0x20, 1, 9},
        {"individual: no bonus is valid", 0x80, 9, 0, 5, 9, 1, 9, 0, 5, 9, 1},
        {"individual: a bonus of 1", 0x80, 9, 1, 5, 9, 1, 25, 0, 1, 1, 1},
        {"individual: a step of 0", 0x80, 9, 0, 5, 0, 1, 25, 0, 1, 1, 1},
        {"individual: a second step of 10", 0x80, 9, 0, 5, 1, 10, 25, 0, 1, 1, 1},
    };
    put_bytes(kPresets + 18, {2, 0xEE, 3, 0xEE, 4, 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        put32(kMode, c.mode);
        put32(kPreset, c.preset);
        values(c.bonus, c.per_credit, c.step1, c.step2);
        mark_saved();
        run(f_0601A85A);
        expect_saved();
        EXPECT_EQ(get32(kMode), c.mode);
        EXPECT_EQ(get32(kPreset), c.want_preset);
        EXPECT_EQ(get8(kBonusEvery), c.want_bonus);
        EXPECT_EQ(get8(kUnitsPerCredit), c.want_per_credit);
        EXPECT_EQ(get8(kSteps), c.want_step1);
        EXPECT_EQ(get8(kSteps + 1), c.want_step2);
    }
}

TEST_F(CreditPagesTest, CreditTableCountsNineStepsWithBonusAndLimit) {
    struct Case {
        const char* why;
        u32 per_credit, bonus, step, limit;
        std::vector<std::pair<u32, u32>> want; // credits, units left over
    };
    const Case cases[] = {
        {"one unit a credit", 1, 0, 1, 99, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
        {"halves", 2, 0, 1, 99, {{0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 1}}},
        {"a unit free every two", 1, 2, 1, 99, {{1, 0}, {3, 0}, {4, 0}, {6, 0}, {7, 0}, {9, 0}, {10, 0}, {12, 0}, {13, 0}}},
        {"thirds", 3, 0, 2, 99, {{0, 2}, {1, 1}, {2, 0}, {2, 2}, {3, 1}, {4, 0}, {4, 2}, {5, 1}, {6, 0}}},
        {"the limit cuts", 2, 4, 1, 5, {{0, 1}, {1, 0}, {1, 1}, {2, 1}, {3, 0}, {3, 1}, {4, 0}, {5, 0}, {5, 0}}},
        {"a limit of 0", 1, 0, 1, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    put_bytes(kTablePositions + 2, {3, 10}); // entry 1 of the upright layout
    put32(kBoardAreaWord, 0x00002000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        g_calls.clear();
        for (u32 k = 0; k < 0x800; k += 4)
            put32(kTextMap + k, 0);
        put32(kCreditLimits + 8, c.limit);
        values(c.bonus, c.per_credit, 0x77, c.step);
        mark_saved();
        ctx.r[4] = 1;
        ctx.r[5] = 1;
        run(f_0601A4F0);
        expect_saved();
        ASSERT_EQ(g_calls.size(), 2u + 9u + 9u + 1u - std::count_if(c.want.begin(), c.want.end(), [&](auto& w) {
                                                       return c.per_credit != 1 && w.second != 0;
                                                   }));
        EXPECT_EQ(g_calls.front(), (Call{0x06017DF4, 0x5000, 0x0602780B, 3, 10}));
        EXPECT_EQ(g_calls[1], (Call{0x06017DF4, 0x7000, 0x06027A44, 5, 11}));
        EXPECT_EQ(g_calls.back(), (Call{0x06017DF4, 0x5000, 0x06027819, 0, 13}));
        std::vector<u32> want_numbers;
        for (const auto& w : c.want)
            want_numbers.push_back(w.first);
        EXPECT_EQ(numbers(), want_numbers);
        for (u32 k = 0; k < 9; k++) {
            const u32 units = c.want[k].second;
            const u32 column = 4 + 4 * k + 2;
            if (c.per_credit != 1 && units != 0) {
                EXPECT_EQ(cell(column, 12), 0x107F + units) << k;
                EXPECT_EQ(cell(column + 1, 12), 0x1086 + c.per_credit) << k;
            } else {
                EXPECT_EQ(cell(column, 12), 0u) << k;
            }
        }
    }
}

TEST_F(CreditPagesTest, RateTableTotalsStepsAndCreditsLineByLine) {
    struct Case {
        const char* why;
        u32 per_credit, step, bonus, lines;
        std::vector<u32> want; // steps, credits of each line
    };
    const Case cases[] = {
        {"one for one", 1, 1, 0, 5, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5}},
        {"two units a credit", 2, 1, 0, 3, {2, 1, 4, 2, 6, 3}},
        {"two units a step", 1, 2, 0, 3, {1, 2, 2, 4, 3, 6}},
        {"a credit as soon as a unit is pending", 3, 2, 0, 5, {1, 1, 2, 2, 3, 2, 4, 3, 5, 4}},
        {"the step limit ends the steps", 1, 1, 4, 5, {1, 1, 2, 2, 3, 3, 4, 5, 4, 5}},
    };
    put_bytes(kRatePositions, {2, 20, 4, 21});
    put32(kMode, 0);
    put32(kPreset, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        g_calls.clear();
        for (u32 k = 0; k < 0x1800; k += 4)
            put32(kTextMap + k, 0xFFFFFFFF);
        put8(kPresets + 1, c.lines);
        values(c.bonus, c.per_credit, c.step);
        mark_saved();
        ctx.r[4] = 0;
        run(f_06019EB4);
        expect_saved();
        EXPECT_EQ(numbers(), c.want);
        EXPECT_EQ(cell(6, 20), 0x3031u); // the title's digit after its two texts
        // The lines left blank: 18 cells each, below the computed ones.
        for (u32 row = 21 + c.lines; row < 26; row++) {
            EXPECT_EQ(cell(4, row), 0u) << row;
            EXPECT_EQ(cell(21, row), 0u) << row;
            EXPECT_EQ(cell(22, row), 0xFFFFu) << row;
        }
        EXPECT_EQ(cell(4, 26), 0xFFFFu);
    }
}

TEST_F(CreditPagesTest, RateTableShowsOneTextOutsideThePresets) {
    for (u32 mode : {0x01u, 0xFFFFFF80u}) {
        SCOPED_TRACE(mode);
        g_calls.clear();
        put32(kMode, mode);
        values(0, 1, 1, 1);
        ctx.r[4] = 1;
        run(f_06019EB4);
        EXPECT_TRUE(numbers().empty());
        ASSERT_EQ(g_calls.size(), 3u);
        EXPECT_EQ(g_calls[2].r5, mode == 1 ? 0x060277C7u : 0x060277E9u);
    }
}

} // namespace
} // namespace kit_test
