// The mode-4 screen's waiting state: the pad tests, joining, the cue that
// ends it with a fade, the input mode that cuts turns short, and which turns
// draw.
#include "tests/recompiled/saturn/stg_e/mode4_screen_fixture.h"

namespace stg_e_test {
namespace {

// Enters state 2 directly, so the set-up state never runs and the two entry pointers it would have
// stored are planted by hand. Each test then runs one turn and reads back what that turn wrote.
class InputTest : public Mode4Test {
  protected:
    void SetUp() override {
        Mode4Test::SetUp();
        put32(0x060EFAC8, 0x060C970C);
        put32(0x060EFACC, 0x060C984C);
        // Both bytes start non-zero, so a join that clears its own player's byte can be told from
        // one that clears both or neither.
        put_bytes(0x06075414, {7, 7});
    }
};

// Bits 0x10 and 0x20 of the ship word mean player 1 or player 2 is out, and a join adds 0x01 or
// 0x02: 0x10 with Start on pad 1 becomes 0x11. A press that ends the state leaves 45 in the leave
// counter and the fade cue leaves 0, which later selects the way out.
TEST_F(InputTest, presses_and_joins_end_the_state_in_player_order) {
    struct Case {
        const char* name;
        u16 ship, pad1, pad2;
        u32 cues, input_mode;
        u32 sub, leave;    // sub_mode_byte after the turn, and the leave counter
        u32 joined;        // r4 of the join call + 1, 0 for none
        u16 ship_after;    // ship word after the turn
        bool drawn, bit14; // the drawing pass ran; bit 0x4000 set
    } const cases[] = {
        {"both in, both Start", 0x00, 0x0800, 0x0800, 1, 1, 3, 45, 0, 0x00, false, false},
        {"player 1 out presses A, player 2 B", 0x10, 0x0400, 0x0100, 1, 1, 3, 45, 0, 0x10, false, false},
        {"player 1 out presses A alone", 0x10, 0x0400, 0, 1, 1, 2, 99, 0, 0x10, true, false},
        {"player 1 joins while player 2 presses B", 0x10, 0x0800, 0x0100, 1, 1, 3, 45, 1, 0x11, false, false},
        {"player 2 joins", 0x20, 0, 0x0800, 1, 1, 3, 45, 2, 0x22, false, false},
        {"player 2 in presses C", 0x10, 0, 0x0200, 1, 1, 3, 45, 0, 0x10, false, false},
        {"pad tests off", 0x00, 0x0800, 0x0800, 0, 1, 2, 99, 0, 0x00, true, false},
        {"fade cue", 0x00, 0, 0, 0x8001, 1, 3, 0, 0, 0x00, false, true},
        {"fade cue with pad tests off", 0x00, 0x0800, 0, 0x8000, 1, 3, 0, 0, 0x00, false, true},
        {"press wins over the fade cue", 0x00, 0x0100, 0, 0x8001, 1, 3, 45, 0, 0x00, false, false},
        {"input mode 0 without A", 0x00, 0x0800, 0, 0x8001, 0, 2, 99, 0, 0x00, false, false},
        {"input mode 0 with A skips the pad tests", 0x00, 0x0400, 0, 0x8001, 0, 3, 0, 0, 0x00, false, true},
        {"input mode 0 with A on pad 2 draws", 0x00, 0, 0x0400, 1, 0, 2, 99, 0, 0x00, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put16(kShipWord, c.ship);
        put16(kPad1, c.pad1);
        put16(kPad2, c.pad2);
        put32(kCues, c.cues);
        put32(kInputMode, c.input_mode);
        // 99 is neither 45 nor 0, so a turn that leaves the counter alone can be recognised.
        put32(kLeave, 99);
        put32(kFrameCounter, 0);
        put_bytes(0x06075414, {7, 7});
        screen(2, 1);
        EXPECT_EQ(get8(kSubMode), c.sub);
        EXPECT_EQ(get32(kLeave), c.leave);
        EXPECT_EQ(get16(kShipWord), c.ship_after);
        const auto joins = calls_to(kJoin);
        EXPECT_EQ(joins.size(), c.joined ? 1u : 0u);
        if (c.joined) {
            EXPECT_EQ(joins[0].r4, c.joined - 1);
            // For joined = 1 this reads byte 0 as cleared and byte 1 as still 7; for joined = 2
            // the two offsets swap.
            EXPECT_EQ(get8(0x06075414 + c.joined - 1), 0u);
            EXPECT_EQ(get8(0x06075414 + 2 - c.joined), 7u);
        }
        EXPECT_EQ(count(kRunObjects), c.drawn ? 1u : 0u);
        EXPECT_EQ(get32(kFrameCounter), c.drawn ? 1u : 0u);
        EXPECT_EQ((get32(kCues) & 0x4000) != 0, c.bit14);
    }
}

// The upper half must survive: 0xFFFF8000 with 0x4000 added is 0xFFFFC000, whereas a 16-bit update
// that dropped the sign extension would lose the leading ones.
TEST_F(InputTest, the_fade_cue_ors_bit_14_into_a_sign_extended_long) {
    put32(kCues, 0xFFFF8000);
    put32(kInputMode, 1);
    put32(kLeave, 99);
    screen(2, 1);
    EXPECT_EQ(get32(kCues), 0xFFFFC000u);
    EXPECT_EQ(get32(kLeave), 0u);
}

TEST_F(InputTest, the_join_sets_its_bit_in_the_ship_word_as_the_join_left_it) {
    put16(kShipWord, 0x30);
    put16(kPad2, 0x0800);
    put32(kCues, 1);
    put32(kInputMode, 1);
    stand_in(
        kJoin, +[](SH2Context& x) {
            log().push_back({kJoin, x.r[4], 0, 0, 0, 0});
            put16(kShipWord, 0x10);
            rts(x);
        });
    screen(2, 1);
    EXPECT_EQ(get16(kShipWord), 0x12u);
}

} // namespace
} // namespace stg_e_test
