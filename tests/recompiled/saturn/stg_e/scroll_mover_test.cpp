// The menu screen's background mover: where each screen state sends the two
// backgrounds, when a move starts, steers and snaps, and that both screens
// are placed on every pass.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

// Runs one stage routine over a mover record laid out in emulated memory and checks, field by
// field, what a pass leaves behind. Each test fills the record with mover(), then pass() sets the
// screen state, empties the call log and runs the routine. The routines it calls are stood in for,
// so measuring, steering and placing show up in the log alone. The halfword at kState goes from 0
// to 1 on the first pass, from 1 or 2 to 3 when a move starts, from 3 to 1 on a snap, and from 3
// to 2 when the screen state changes mid-move.
constexpr u32 kMover = 0x060EFB6C;
constexpr u32 kActedOn = kMover + 0;
constexpr u32 kState = kMover + 6;
constexpr u32 kX = kMover + 36;
constexpr u32 kY = kMover + 40;
constexpr u32 kVx = kMover + 48;
constexpr u32 kVy = kMover + 52;
constexpr u32 kCleared = kMover + 56;
constexpr u32 kTarget = 0x060EFBE0;
constexpr u32 kMenuPlace = 0x060ECB6C;
constexpr u32 kFirstPage = 0x060ECB74;
constexpr u32 kSecondPage = 0x060ECB7C;
constexpr u32 kSubMode = 0x0608FFB9;

constexpr u32 kMeasure = 0x06016C02;
constexpr u32 kSteer = 0x06016D50;
constexpr u32 kOpen = 0x0605CC18;
constexpr u32 kPlace = 0x0605CC70;
constexpr u32 kClose = 0x0605CC2C;

void put8(u32 address, u32 v) {
    put_bytes(address, {u8(v)});
}

class ScrollMoverTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kMeasure>();
        record<kSteer>();
        record<kOpen>();
        record<kPlace>();
        record<kClose>();
        // Each place is an x long followed by a y long. The mover reads them from memory, so these
        // are the values the tests expect back after a rest or a snap.
        put32(kMenuPlace, 0x00100000);
        put32(kMenuPlace + 4, 0x00200000);
        put32(kFirstPage, 0x01400000);
        put32(kFirstPage + 4, 0x00300000);
        put32(kSecondPage, 0xFF800000);
        put32(kSecondPage + 4, 0x00058000);
    }
    void mover(u32 state, u32 acted_on, u32 x, u32 y, u32 vx, u32 vy) {
        put16(kState, state);
        put8(kActedOn, acted_on);
        put32(kX, x);
        put32(kY, y);
        put32(kVx, vx);
        put32(kVy, vy);
        // Filler: a 0 found here afterwards means the pass cleared the long, and the filler itself
        // means it was left alone. kTarget is not set here, so a test that depends on it must
        // write it after this call.
        put32(kCleared, 0x5A5A5A5A);
    }
    void pass(u32 sub_mode) {
        put8(kSubMode, sub_mode);
        // Emptied for each pass, so that log index 0 is the first call of this pass and not of an
        // earlier one.
        log().clear();
        run(p_stg_e::f_060E875C, kMover);
    }
    // The six calls that place NBG1 and then NBG3 at the mover's position.
    void expect_screens_placed(size_t from) {
        // Read back after the pass, so the placement is compared with the position already moved
        // or snapped, not with the one the pass began with.
        const u32 x = get32(kX), y = get32(kY);
        // The exact size also rules out extra calls: from is 0 on a pass that neither measures nor
        // steers, and 1 on one that does. A failed ASSERT here leaves this helper only; the
        // calling test goes on.
        ASSERT_EQ(log().size(), from + 6);
        EXPECT_EQ(log()[from + 0].address, kOpen);
        EXPECT_EQ(log()[from + 0].r4, 8u);
        EXPECT_EQ(log()[from + 1].address, kPlace);
        EXPECT_EQ(log()[from + 1].r4, x);
        EXPECT_EQ(log()[from + 1].r5, y);
        EXPECT_EQ(log()[from + 1].r6, 0u);
        EXPECT_EQ(log()[from + 2].address, kClose);
        EXPECT_EQ(log()[from + 3].address, kOpen);
        EXPECT_EQ(log()[from + 3].r4, 32u);
        EXPECT_EQ(log()[from + 4].address, kPlace);
        EXPECT_EQ(log()[from + 4].r4, x);
        EXPECT_EQ(log()[from + 4].r5, y);
        EXPECT_EQ(log()[from + 4].r6, 0u);
        EXPECT_EQ(log()[from + 5].address, kClose);
    }
};

TEST_F(ScrollMoverTest, first_pass_rests_at_the_menu_place_with_the_current_state) {
    for (u32 sub_mode : {1u, 2u}) {
        SCOPED_TRACE(sub_mode);
        mover(0, 0x77, 0x12345678, 0x9ABCDEF0, 0x00030000, 0xFFFD0000);
        pass(sub_mode);
        EXPECT_EQ(get32(kX), 0x00100000u);
        EXPECT_EQ(get32(kY), 0x00200000u);
        EXPECT_EQ(get32(kVx), 0u);
        EXPECT_EQ(get32(kVy), 0u);
        EXPECT_EQ(get32(kCleared), 0u);
        EXPECT_EQ(get8(kActedOn), sub_mode);
        EXPECT_EQ(get16(kState), 1u);
        expect_screens_placed(0);
    }
}

TEST_F(ScrollMoverTest, a_new_state_picks_its_place_and_keeps_the_old_velocity_this_pass) {
    struct Case {
        // Screen state 2 selects the first page and 3 the second; the other values tried, 0, 1, 4
        // and 0xFF, fall back to the menu place.
        u32 state, sub_mode, target;
    } const cases[] = {
        {1, 2, kFirstPage},    {1, 3, kSecondPage}, {1, 0, kMenuPlace}, {1, 4, kMenuPlace},
        {1, 0xFF, kMenuPlace}, {2, 2, kFirstPage},  {2, 1, kMenuPlace}, // a new target even when the state
                                                                        // already matches
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub_mode);
        // For mover state 1 the acted-on byte is 0x40, which matches none of the screen states
        // listed, so the pass sees a change. For mover state 2 it equals the screen state, which
        // shows that state 2 picks a target without needing a difference.
        mover(c.state, c.state == 2 ? c.sub_mode : 0x40, 0x00010000, 0x00020000, 0x00008000, 0xFFFF0000);
        pass(c.sub_mode);
        EXPECT_EQ(get32(kTarget), c.target);
        EXPECT_EQ(get8(kActedOn), c.sub_mode);
        EXPECT_EQ(get16(kState), 3u);
        ASSERT_GE(log().size(), 1u);
        EXPECT_EQ(log()[0].address, kMeasure);
        EXPECT_EQ(log()[0].r4, kMover);
        EXPECT_EQ(log()[0].r5, c.target);
        // The old velocity is still added: 0x00010000 + 0x00008000 = 0x00018000, and 0x00020000 +
        // 0xFFFF0000 wraps to 0x00010000, one whole step back.
        EXPECT_EQ(get32(kX), 0x00018000u);
        EXPECT_EQ(get32(kY), 0x00010000u);
        EXPECT_EQ(get32(kCleared), 0x5A5A5A5Au);
        expect_screens_placed(1);
    }
}

TEST_F(ScrollMoverTest, moving_steers_until_less_than_two_pixels_remain_then_snaps) {
    struct Case {
        u32 left;
        bool snapped;
    } const cases[] = {{40, false}, {2, false}, {1, true}, {0, true}, {u32(-3), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        mover(3, 2, 0x01000000, 0x00280000, 0x00040000, 0x00010000);
        put32(kTarget, kFirstPage);
        returns(kSteer, c.left);
        pass(2);
        ASSERT_GE(log().size(), 1u);
        EXPECT_EQ(log()[0].address, kSteer);
        EXPECT_EQ(log()[0].r4, kMover);
        EXPECT_EQ(log()[0].r5, kFirstPage);
        EXPECT_EQ(log()[0].r6, 0x00100000u);
        EXPECT_EQ(log()[0].r7, 0x00040000u);
        if (c.snapped) {
            EXPECT_EQ(get32(kX), 0x01400000u);
            EXPECT_EQ(get32(kY), 0x00300000u);
            EXPECT_EQ(get32(kVx), 0u);
            EXPECT_EQ(get32(kVy), 0u);
            EXPECT_EQ(get32(kCleared), 0u);
            EXPECT_EQ(get16(kState), 1u);
        } else {
            // No snap, so the velocity is added as usual: 0x01000000 + 0x00040000 in x and
            // 0x00280000 + 0x00010000 in y.
            EXPECT_EQ(get32(kX), 0x01040000u);
            EXPECT_EQ(get32(kY), 0x00290000u);
            EXPECT_EQ(get16(kState), 3u);
        }
        expect_screens_placed(1);
    }
}

TEST_F(ScrollMoverTest, passes_that_do_not_steer_only_apply_the_velocity) {
    struct Case {
        const char* name;
        u32 state, acted_on, sub_mode, state_after;
    } const cases[] = {
        {"resting in its state", 1, 2, 2, 1},
        {"state changed during a move", 3, 2, 3, 2},
        {"unknown mover state", 7, 1, 3, 7},
        {"negative mover state", 0xFFFF, 1, 3, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mover(c.state, c.acted_on, 0x7FFF0000, 0x00000000, 0x00020000, 0xFFFF8000);
        put32(kTarget, 0x0BADBAD0);
        pass(c.sub_mode);
        EXPECT_EQ(get32(kX), 0x80010000u) << "the position wraps";
        EXPECT_EQ(get32(kY), 0xFFFF8000u);
        EXPECT_EQ(get16(kState), c.state_after);
        // The byte stays old even when the screen state changed mid-move. That pass only sets
        // mover state 2; choosing the target and updating this byte are left to the next pass.
        EXPECT_EQ(get8(kActedOn), c.acted_on);
        EXPECT_EQ(get32(kTarget), 0x0BADBAD0u);
        EXPECT_EQ(get32(kCleared), 0x5A5A5A5Au);
        expect_screens_placed(0);
    }
}

// The record is filled once and then carried from pass to pass, so each step depends on the state
// the previous one left.
TEST_F(ScrollMoverTest, a_whole_move_to_the_page_and_back) {
    mover(0, 0, 0, 0, 0, 0);
    pass(1);
    pass(2);
    EXPECT_EQ(get16(kState), 3u);
    returns(kSteer, 30);
    pass(2);
    EXPECT_EQ(get16(kState), 3u);
    // A distance of 1 is below the limit of 2, so the next pass writes the page's own x and rests,
    // ready for the return move.
    returns(kSteer, 1);
    pass(2);
    EXPECT_EQ(get32(kX), 0x01400000u);
    EXPECT_EQ(get16(kState), 1u);
    pass(1);
    EXPECT_EQ(get32(kTarget), kMenuPlace);
    EXPECT_EQ(get16(kState), 3u);
}

} // namespace
} // namespace stg_e_test
