// The percentage bonus in both forms: the decade and stage tables they copy,
// the step within the first decades, the halving with its 500 deduction, what
// each hands its printer and the score award, and the registers kept.
#include "tests/recompiled/arcade/stv/stage_control/stage_control_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Runs both forms of the bonus routine through the same cases, with made-up tables in memory and
// the printers and the score award recorded. The award helper loads the tables and registers, runs
// one form and returns the amount it passed to the award, which the tests compare with the
// expected bonus. The remainder routine is replaced by one that really divides and logs its
// operands, so the tests can also tell which steps took place.
constexpr u32 kCursor = 0x06078000;
constexpr u32 kBlockDigits = 0x06036AA4, kGlyphDigits = 0x06036CDC, kAward = 0x0602712C;

// D[k] and S[s], made up: D[0] small enough that its half drops below 500.
constexpr u32 decade(u32 k) {
    // The other entries lie 100000 apart, more than the largest step of 80000, so a wrong decade
    // cannot pass for a wrong step.
    return k == 0 ? 2 : 100000 * (k + 1) + 300;
}
constexpr u32 stage(u32 s) {
    return 1000000 * s + 70;
}

void logged_remainder(SH2Context& ctx) {
    // The operands are logged before r0, the divisor, is overwritten with the result.
    g_divisions.push_back({ctx.r[1], ctx.r[0], ctx.pr});
    ctx.r[0] = u32(i32(ctx.r[1]) % i32(ctx.r[0]));
    rts(ctx);
}

struct Form {
    const char* what;
    SH2Fn fn;
    u32 decades, stages, printer;
};
// In each form the eleven decade longs end exactly where the stage longs begin: 0x060681D4 + 44 =
// 0x06068200.
const Form kForms[] = {
    {"block", f_060373D2, 0x060681D4, 0x06068200, kBlockDigits},
    {"glyph", f_06037506, 0x06068218, 0x06068244, kGlyphDigits},
};

class BonusAward : public StageControlTest {
  protected:
    void SetUp() override {
        StageControlTest::SetUp();
        stand_in(sc::kSignedRemainder, logged_remainder);
        record_stack<kBlockDigits>();
        record_stack<kGlyphDigits>();
        record<kAward>();
    }
    void tables(const Form& f) {
        for (u32 k = 0; k < 11; k++)
            put32(f.decades + 4 * k, decade(k));
        // Stage numbers start at 1, so stage s is stored at index s - 1.
        for (u32 s = 1; s <= 6; s++)
            put32(f.stages + 4 * (s - 1), stage(s));
    }
    u32 award(const Form& f, u32 v, u32 stage_number) {
        g_calls.clear();
        g_stack_calls.clear();
        g_divisions.clear();
        tables(f);
        put32(kCurrentStage, stage_number);
        ctx.r[4] = kCursor;
        ctx.r[5] = v;
        ctx.r[6] = 0xFFFF9C00;
        // The high word is filler: only the low word, 0x34, may reach the glyph printer.
        ctx.r[7] = 0x00120034;
        ctx.macl = 0x11223344;
        mark_saved();
        run(f.fn);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x11223344u);
        EXPECT_EQ(ctx.pr, kReturn);
        EXPECT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_stack_calls.size(), 1u);
        // The expectations above do not stop the test, so this keeps an empty log from being
        // indexed.
        if (g_calls.empty() || g_stack_calls.empty()) return 0;
        return g_calls[0].r4;
    }
};

TEST_F(BonusAward, percentages_choose_the_decade_or_stage_base_and_step_within_it) {
    struct Case {
        i32 v;
        u32 stage_number;
        u32 want;
    };
    // From 1 to 79 the decade index is v / 10 + 1. Below 10 the step is 10000 for each unit short
    // of 9, so 5 adds 40000; from 10 to 59 it is 1000, so 15 adds 4000 to decade(2). From 60 there
    // is no step, and from 98 the stage's base is used. A negative value takes the bonus of its
    // magnitude and halves it: -15 gives 304300 / 2 = 152150, less 500 is 151650.
    const Case cases[] = {
        {0, 1, decade(0)},
        {1, 1, decade(1) + 80000},
        {5, 1, decade(1) + 40000},
        {9, 1, decade(1)},
        {10, 1, decade(2) + 9000},
        {15, 1, decade(2) + 4000},
        {19, 1, decade(2)},
        {20, 1, decade(3) + 9000},
        {50, 1, decade(6) + 9000},
        {59, 1, decade(6)},
        {60, 1, decade(7)},
        {69, 1, decade(7)},
        {70, 1, decade(8)},
        {79, 1, decade(8)},
        {80, 1, decade(9)},
        {97, 1, decade(9)},
        {98, 3, stage(3)},
        {99, 4, stage(4)},
        {100, 3, stage(3)},
        {100, 7, decade(0)}, // stage 7 reads the decade copy's first long
        {-15, 1, (decade(2) + 4000) / 2 - 500},
        {-100, 2, stage(2) / 2 - 500},
        {i32(0x80000000u), 1, u32(1 - 500)}, // stays negative: decade 0, halved
    };
    for (const Form& f : kForms)
        for (const Case& c : cases) {
            const u32 b = award(f, u32(c.v), c.stage_number);
            EXPECT_EQ(b, c.want) << f.what << " " << c.v;
            const i32 p = c.v < 0 ? i32(0u - u32(c.v)) : c.v; // as the SH-2 negates: -2^31 stays itself
            // One remainder by 10 for magnitudes 1 to 79, even at 60 and above where no step is
            // added, and one more by 100 whenever the bonus is halved.
            size_t divisions = (p >= 1 && p <= 79) ? 1 : 0;
            if (c.v < 0) divisions++;
            EXPECT_EQ(g_divisions.size(), divisions) << f.what << " " << c.v;
            if (p >= 1 && p <= 79 && !g_divisions.empty()) {
                EXPECT_EQ(g_divisions[0].dividend, u32(p + 10));
                EXPECT_EQ(g_divisions[0].divisor, 10u);
            }
            if (c.v < 0 && !g_divisions.empty()) {
                EXPECT_EQ(g_divisions.back().divisor, 100u);
            }
        }
}

TEST_F(BonusAward, half_bonus_deducts_500_only_when_the_half_is_not_whole_hundreds) {
    struct Case {
        u32 full, want;
    };
    // 9100 halves to 4550, which is not whole hundreds, so 500 comes off. 10001 halves to 5000
    // with the odd unit dropped and stays. 700 shows that the result may go below zero: 350 - 500
    // = -150.
    const Case cases[] = {{15000, 7500}, {9100, 4050}, {10001, 5000}, {700, u32(-150)}};
    for (const Form& f : kForms)
        for (const Case& c : cases) {
            tables(f);
            // Must follow tables(), which would overwrite it. A value of -85 uses entry 9 with no
            // step, so the long put here is the full bonus itself.
            put32(f.decades + 4 * 9, c.full);
            g_calls.clear();
            g_stack_calls.clear();
            ctx.r[4] = kCursor;
            ctx.r[5] = u32(-85);
            run(f.fn);
            ASSERT_EQ(g_calls.size(), 1u);
            EXPECT_EQ(g_calls[0].r4, c.want) << f.what << " " << c.full;
        }
}

TEST_F(BonusAward, each_form_hands_its_printer_the_bonus_in_seven_positions) {
    const u32 b0 = award(kForms[0], 15, 1);
    // The block form passes the mask in r7 and the bonus and count on the stack. The glyph form
    // has the mask in r6 and the bonus in r7, leaving the stack for the count and the style.
    EXPECT_EQ(g_stack_calls[0], (StackCall{kBlockDigits, kCursor, 0x8001, 0x06067E68, 0xFFFF9C00, b0, 7}));
    const u32 b1 = award(kForms[1], 15, 1);
    EXPECT_EQ(g_stack_calls[0], (StackCall{kGlyphDigits, kCursor, 0x8081, 0xFFFF9C00, b1, 7, 0x34}));
    // The style is passed sign-extended from its low word.
    ctx.r[7] = 0x8005;
    // Without this, element 0 would still be the call from the award above.
    g_stack_calls.clear();
    ctx.r[4] = kCursor;
    ctx.r[5] = 15;
    run(f_06037506);
    EXPECT_EQ(g_stack_calls.at(0).s1, 0xFFFF8005u);
}

} // namespace
} // namespace stv_test
