// The pad and button tests: which pad and which word each reads, which button
// wins when several are down, and that nothing is written.
#include <vector>

#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;

// Calls each pad routine with chosen button words and checks the answer in r0. The two pad records
// lie 10 bytes apart, each with a newly pressed word and a repeat word that the tests set
// separately. A case goes through pads, which fills both records, and then run, which makes the
// call and checks that control and stack come back. The last test leaves pads out and compares the
// whole of work RAM before and after the call.
constexpr u32 kPressed0 = 0x06073536, kRepeat0 = 0x0607353C;
constexpr u32 kPressed1 = 0x06073540, kRepeat1 = 0x06073546;
// The answer -1 as r0 holds it; up, left and L give it, while their opposites give 1.
constexpr u32 kMinus = 0xFFFFFFFF;

class PadTests : public MnkTest {
  protected:
    // Every word of both records set to a marker, then the two tested words.
    void pads(u32 pressed0, u32 repeat0, u32 pressed1, u32 repeat1) {
        // The marker 0xFFFF has every button bit set, so a routine that reads a word other than
        // the tested ones sees buttons that no case asked for and gives a wrong answer.
        for (u32 a = 0x06073534; a < 0x06073548; a += 2)
            put16(a, 0xFFFF);
        put16(kPressed0, pressed0);
        put16(kRepeat0, repeat0);
        put16(kPressed1, pressed1);
        put16(kRepeat1, repeat1);
    }
    u32 run(SH2Fn fn, u32 r4) {
        ctx.r[4] = r4;
        ctx.pr = kReturn;
        fn(ctx);
        // The routine must jump back to the address put in pr and leave r15 where it started,
        // whatever it answers.
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        return ctx.r[0];
    }
};

// Index 0 means the first pad and the other values tried, 1, 2, 0x100 and -1, mean the second.
// Directions come from the repeat word, A, C and start from the pressed word. For example, 0xC000
// holds right (0x8000) and left (0x4000), and right is tested first, so the answer is 1.
TEST_F(PadTests, one_pad_routines_pick_the_pad_by_index_and_the_first_button_wins) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4;
        u32 pressed0, repeat0, pressed1, repeat1;
        u32 want;
    } cases[] = {
        {"up", f_06051B30, 0, 0, 0x1000, 0, 0, kMinus},
        {"down", f_06051B30, 0, 0, 0x2000, 0, 0, 1},
        {"up before down", f_06051B30, 0, 0, 0x3000, 0, 0, kMinus},
        {"up on the newly pressed word only", f_06051B30, 0, 0x1000, 0, 0, 0, 0},
        {"second pad by 1", f_06051B30, 1, 0, 0x1000, 0, 0x2000, 1},
        {"second pad by 2", f_06051B30, 2, 0, 0, 0, 0x1000, kMinus},
        {"second pad by -1", f_06051B30, kMinus, 0, 0x2000, 0, 0x1000, kMinus},
        {"right", f_06051B6A, 0, 0, 0x8000, 0, 0, 1},
        {"left", f_06051B6A, 0, 0, 0x4000, 0, 0, kMinus},
        {"right before left", f_06051B6A, 1, 0, 0, 0, 0xC000, 1},
        {"other buttons", f_06051B6A, 0, 0xC000, 0x37FF, 0, 0, 0},
        {"A", f_06051BD0, 0, 0x0400, 0, 0, 0, 1},
        {"C", f_06051BD0, 1, 0, 0, 0x0200, 0, 1},
        {"B is not A or C", f_06051BD0, 0, 0x0100, 0x0600, 0, 0, 0},
        {"A on the other pad", f_06051BD0, 1, 0x0600, 0, 0, 0, 0},
        {"start", f_06051BF8, 0, 0x0800, 0, 0, 0, 1},
        {"start second pad", f_06051BF8, 0x100, 0x0800, 0, 0xF7FF, 0, 0},
        {"start on the repeat word only", f_06051BF8, 0, 0, 0x0800, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        pads(c.pressed0, c.repeat0, c.pressed1, c.repeat1);
        EXPECT_EQ(run(c.fn, c.r4), c.want) << c.name;
    }
}

// The order is by button, then by pad: left on the first pad and right on the second give 1,
// because right is looked for on both pads before left is looked for at all. For the mask routine
// r4 is cut to 16 bits, so 0x10800 acts as 0x0800 and 0x10000 acts as an empty mask that matches
// nothing.
TEST_F(PadTests, either_pad_routines_test_the_first_button_on_both_pads_before_the_second) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4;
        u32 pressed0, repeat0, pressed1, repeat1;
        u32 want;
    } cases[] = {
        {"A or C first pad", f_06051C20, 0, 0x0200, 0, 0, 0, 1},
        {"A or C second pad", f_06051C20, 0, 0, 0, 0x0400, 0, 1},
        {"A or C not on the repeat word", f_06051C20, 0, 0, 0x0600, 0, 0x0600, 0},
        {"repeat: left first, right second pad", f_06051C60, 0, 0, 0x4000, 0, 0x8000, 1},
        {"repeat: left second pad", f_06051C60, 0, 0x8000, 0, 0, 0x4000, kMinus},
        {"repeat: both on one pad", f_06051C60, 0, 0, 0xC000, 0, 0, 1},
        {"pressed: left first, right second pad", f_06051CB4, 0, 0x4000, 0, 0x8000, 0, 1},
        {"pressed: left only", f_06051CB4, 0, 0x4000, 0x8000, 0, 0, kMinus},
        {"pressed: not on the repeat word", f_06051CB4, 0, 0, 0x8000, 0, 0x8000, 0},
        {"R", f_06051CEA, 0, 0x0080, 0, 0, 0, 1},
        {"L first, R second pad", f_06051CEA, 0, 0x0008, 0, 0x0080, 0, 1},
        {"L", f_06051CEA, 0, 0, 0, 0x0008, 0, kMinus},
        {"mask: start", f_06051D20, 0x0800, 0x0800, 0, 0, 0, 1},
        {"mask: any of A, B, C on the second pad", f_06051D20, 0x0700, 0, 0, 0x0100, 0, 1},
        {"mask: only the low 16 bits", f_06051D20, 0x10800, 0, 0, 0x0800, 0, 1},
        {"mask 0", f_06051D20, 0, 0xFFFF, 0, 0xFFFF, 0, 0},
        {"mask above bit 15", f_06051D20, 0x10000, 0xFFFF, 0, 0xFFFF, 0, 0},
        {"mask not on the repeat word", f_06051D20, 0x0800, 0, 0x0800, 0, 0x0800, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        pads(c.pressed0, c.repeat0, c.pressed1, c.repeat1);
        EXPECT_EQ(run(c.fn, c.r4), c.want) << c.name;
    }
}

TEST_F(PadTests, with_no_button_down_every_routine_answers_0_and_writes_nothing) {
    const SH2Fn all[] = {f_06051B30, f_06051B6A, f_06051BD0, f_06051BF8, f_06051C20,
                         f_06051C60, f_06051CB4, f_06051CEA, f_06051D20};
    for (SH2Fn fn : all) {
        // The value is a pad index for some routines and a button mask for f_06051D20, where
        // 0xFFFF asks for every button at once and must still find none.
        for (u32 r4 : {0u, 1u, 0xFFFFu}) {
            SetUp();
            // A copy of all of work RAM, so that a stray write anywhere in it is caught, not only
            // one in the pad records.
            std::vector<u8> before(g_wram_h, g_wram_h + kWorkRamSize);
            EXPECT_EQ(run(fn, r4), 0u);
            EXPECT_TRUE(std::equal(before.begin(), before.end(), g_wram_h));
        }
    }
}

} // namespace
