// Outside combat the library routines tick at their calls and taken
// backward branches only.
#include "tests/recompiled/saturn/mnk/math_vdp1/library_fixture.h"

namespace {
using namespace library_test;

TEST_F(LibraryTest, routines_tick_once_per_loop_pass_and_call) {
    put_bytes(0x06030000, {1, 2, 3, 4});
    put_bytes(0x06031000, {1, 2, 3, 9});
    struct Case {
        const char* name;
        SH2Fn fn;
        std::initializer_list<std::pair<int, u32>> regs;
        i32 ticks;
    } const cases[] = {
        {"memory compare, three passes", f_0605917C, {{4, 0x06030000}, {5, 0x06031000}, {6, 3}}, 2},
        {"memory compare, stops at the difference",
         f_0605917C,
         {{4, 0x06030000}, {5, 0x06031000}, {6, 8}},
         3},
        {"unit division", f_06057AD8, {{1, 7}, {0, 2}}, 0},
        {"16-bit division", f_06057AF4, {{1, 7}, {0, 2}}, 0},
        {"shift by one bit: mask, then two calls a byte",
         f_06059ADC,
         {{4, 0x06030000}, {5, 2}, {6, 1}},
         1 + 2 * 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.poll_budget = kBudget;
        run(c.fn, c.regs);
        EXPECT_EQ(ticks(), c.ticks);
    }
}

// In combat the back edges tick nothing: the four passes' issue units, 13
// each, are all the time the compare takes.
TEST_F(LibraryTest, combat_on_the_master_charges_no_poll_ticks_here) {
    set({.combat = 1});
    put_bytes(0x06030000, {1, 2, 3, 4});
    put_bytes(0x06031000, {1, 2, 3, 4});
    run(f_0605917C, {{4, 0x06030000}, {5, 0x06031000}, {6, 4}});
    EXPECT_EQ(ticks() * 15 + i32(ostrel_timing::pending_issue_units), 4 * 13);
}

// A routine without a branch charges its one block in combat, its words read
// from the image: NOPs here, one unit each.
TEST_F(LibraryTest, straight_routines_charge_their_one_block_in_combat) {
    const struct {
        SH2Fn fn;
        u32 address, size;
    } cases[] = {{f_06057AD8, 0x06057AD8, 14}, {f_060591B0, 0x060591B0, 14},
                 {f_06057DBA, 0x06057DBA, 13}, {f_06057DC2, 0x06057DC2, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        for (u32 a = c.address; a < c.address + 2 * c.size; a += 2)
            put16(a, 0x0009);
        set({.combat = 1});
        ctx.poll_budget = kBudget;
        run(c.fn, {{0, 1}, {1, 7}});
        EXPECT_EQ(ticks() * 15 + i32(ostrel_timing::pending_issue_units), i32(c.size));
    }
}

} // namespace
