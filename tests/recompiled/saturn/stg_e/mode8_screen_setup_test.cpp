// The mode-8 screen's set-up state: its calls in order with their arguments,
// the sound bank selected only when another is current, what it stores, and
// the hand-over to the menu in the same pass.
#include "tests/recompiled/saturn/stg_e/mode8_screen_fixture.h"

namespace stg_e_test {
namespace {

using namespace mode8;

// Runs one pass from sub-mode 0 over planted memory and compares the logged calls, in order, with
// a list, then the values stored. An expected call starts with its arguments set to kNone and
// expect_calls() skips those, so an entry names just the arguments that matter. 0xDEAD itself can
// therefore not be expected as an argument. The last test uses another fixture, to follow A and B
// through their limits into the two panel calls.
constexpr u32 kNone = 0xDEAD; // a register the test does not check

struct Expected {
    u32 address, r4 = kNone, r5 = kNone, r6 = kNone, r7 = kNone, extra = kNone;
};

// The counts must match before the loop, since got is indexed by want's length. A failed ASSERT
// leaves only this helper, so the caller's own checks still run.
void expect_calls(const std::vector<Call>& got, const std::vector<Expected>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        SCOPED_TRACE(i);
        const Call& g = got[i];
        const Expected& w = want[i];
        EXPECT_EQ(g.address, w.address);
        const u32 gv[] = {g.r4, g.r5, g.r6, g.r7, g.extra};
        const u32 wv[] = {w.r4, w.r5, w.r6, w.r7, w.extra};
        for (int k = 0; k < 5; k++) {
            if (wv[k] != kNone) {
                EXPECT_EQ(gv[k], wv[k]) << "argument " << k;
            }
        }
    }
}

class Mode8SetupTest : public Mode8Test {
  protected:
    void SetUp() override {
        Mode8Test::SetUp();
        // Pointers the set-up state picks up: the first two are stored with 4 added, the third as
        // it is.
        put32(0x0020000C, 0x00201000);
        put32(0x0020001C, 0x00202000);
        put32(0x002000DC, 0x00203000);
        // Negative as a signed byte, so the ship panel's call must receive 0xFFFFFFFF.
        put_bytes(kA, {0xFF});
        put_bytes(kB, {4});
        put16(kPad1, 0x0420);
        put32(kPasses, 77);
    }
};

TEST_F(Mode8SetupTest, builds_the_screen_in_order_and_hands_over_to_the_menu) {
    // Bank 0 is current, so the list has to contain the selection call at 0x0604F438.
    put_bytes(0x0607A865, {0});
    screen(0, 1);
    // -255 sign-extended to 32 bits: the level starts fully dark, while the target is 0 and the
    // speed 10.
    const u32 f = 0xFFFFFF01;
    expect_calls(state_calls(), {
                                    {0x0605CA7C},
                                    {0x0605D4C0, 3, 0, 1},
                                    {0x0605D1A2, 1},
                                    {0x0605F908, 0x060EC7D8},
                                    {0x060116A8},
                                    {0x0605EB50, 0x060EC830},
                                    {0x0605BBB4, 0x06073640},
                                    {0x0605BDA2, 0, 2, 0},
                                    {0x0605BAC2, 0, 0, 0, 0x160 + 0xFFFF, 0x1C0 + 0xFFFF},
                                    {0x0605BDB0, 0},
                                    {0x06007BB0},
                                    {0x06056998},
                                    {0x06060E0C, 0, 0xFF3F, f, f, f},
                                    {0x0604F438, 1},
                                    {0x06012014, 0x806E},
                                    {0x0605FA48, 0x25E7FF00, 1, 1, 0},
                                    {0x06061060, 0x25E7FFFE, 1, 0x060EC7D6},
                                    {0x060124A8, 0x060EC6AC},
                                    {0x060121FC, 0x060EC6B3, 0x00200000},
                                    {0x0601176C, 0x002000D0},
                                    {0x0605EFC4, 4, 0x060EC840},
                                    {0x0605EFC4, 8, 0x060EC8CC},
                                    {0x0605EFC4, 16, 0x0606D954},
                                    {0x0605EFC4, 32, 0x060EC958},
                                    {0x0605EFC4, 1, 0x0606D954},
                                    {0x0605E920, 0x100, 0},
                                    {0x0605E920, 4, 3},
                                    {0x0605E920, 8, 5},
                                    {0x0605E920, 16, 0},
                                    {0x0605E920, 32, 7},
                                    {0x0600DEFE, 55},
                                    {0x0601176C, 0x00200000},
                                    {0x0601176C, 0x00200008},
                                    {0x0601176C, 0x00200010},
                                    {0x0601176C, 0x00200018},
                                    {0x06011678, 0x25E00000, 0x100, 0},
                                    {0x06011678, 0x25E5E000, 0x1000, 0},
                                    {kRow, 0, 0},
                                    {kRow, 1, 0x1000},
                                    {kRow, 2, 0x1000},
                                    {kRow, 3, 0x1000},
                                    {kRow, 4, 0x1000},
                                    {kLimits},
                                    {kCaption},
                                    {kShipPanel, 0xFFFFFFFF},
                                    {kStagePanel, 4},
                                    {0x0601168A},
                                    {0x0605BDA8, 1},
                                    {0x06060CB8, 0, 1, 8, 0x060757FE, 0x060757F8},
                                    {kLevelSet, f},
                                });
    EXPECT_EQ(get16(kRepeat), 0x0420u);
    // 352 and 448 are 0x160 and 0x1C0, the numbers that go to 0x0605BAC2 with 0xFFFF added, as
    // 0x1015F and 0x101BF.
    EXPECT_EQ(get32(0x0608FFC0), 352u);
    EXPECT_EQ(get32(0x0608FFC4), 448u);
    EXPECT_EQ(get32(0x060D8674), 0x25E6FFFCu);
    EXPECT_EQ(get32(0x060D8678), 0x25E6FFFEu);
    EXPECT_EQ(get16(0x0607ADAC), 1u);
    EXPECT_EQ(get32(0x060EFB1C), 0x00201004u);
    EXPECT_EQ(get32(0x060EFB20), 0x00202004u);
    EXPECT_EQ(get32(0x060EFB18), 0x00203000u);
    EXPECT_EQ(get16(kTarget), 0u);
    EXPECT_EQ(get16(kSpeed), 10u);
    EXPECT_EQ(get8(kSubMode), 1u);
    EXPECT_EQ(get32(kPasses), 1u); // cleared, then counted by the tail
    EXPECT_EQ(get32(kTop), 5u);    // the row counter left behind
}

// The nonzero values go in first, so that a 0 afterwards shows a store made by the pass.
// 0x060EFB72 lies six bytes into the block whose address the tail hands to kMover.
TEST_F(Mode8SetupTest, clears_the_loader_the_mover_and_the_cursor) {
    put_bytes(0x060EFB11, {3});
    put_bytes(0x060EFB12, {2, 5});
    put16(0x060EFB72, 3);
    screen(0, 1);
    EXPECT_EQ(get8(kCursor), 0u);
    EXPECT_EQ(get8(0x060EFB12), 0u);
    EXPECT_EQ(get8(kFileInMemory), 0u);
    EXPECT_EQ(get16(0x060EFB72), 0u);
}

// Banks 0 and 2 lead to one selection, bank 1 to none; the call to 0x06012014 is made in each
// case.
TEST_F(Mode8SetupTest, selects_sound_bank_1_only_when_another_is_current) {
    struct Case {
        u8 bank;
        u32 selections;
    } const cases[] = {{0, 1}, {1, 0}, {2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.bank));
        // The counts cover the whole log, so it has to be emptied for each case.
        log().clear();
        put_bytes(0x0607A865, {c.bank});
        screen(0, 1);
        EXPECT_EQ(count(0x0604F438), c.selections);
        EXPECT_EQ(count(0x06012014), 1u);
    }
}

// Based on Mode8StepsTest, so Mode8SetupTest::SetUp() does not run and its pointers and pad word
// are not planted.
class Mode8SetupLimitsTest : public Mode8StepsTest {};

// The limits here are 2 for A and 5 for B, so 3 and 9 come down to them while 1 and 4 pass
// unchanged. The compare is signed: 0xFF and 0xFE count as -1 and -2, stay under the limits and
// reach the panels sign-extended.
TEST_F(Mode8SetupLimitsTest, choices_past_their_limits_are_lowered_before_the_pictures_are_drawn) {
    struct Case {
        u8 a, b;
        u32 ship, stage;
    } const cases[] = {{3, 9, 2, 5}, {0xFF, 0xFE, 0xFFFFFFFF, 0xFFFFFFFE}, {1, 4, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.a));
        log().clear();
        // B is the byte after A, so one write plants both.
        put_bytes(kA, {c.a, c.b});
        put_bytes(0x060901A3, {6});
        screen(0, 1);
        EXPECT_EQ(calls_to(kShipPanel)[0].r4, c.ship);
        EXPECT_EQ(calls_to(kStagePanel)[0].r4, c.stage);
        EXPECT_EQ(get8(kC), 6u);
    }
}

} // namespace
} // namespace stg_e_test
