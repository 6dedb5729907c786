// Time the object library charges: one poll tick at each call and each loop
// back edge outside combat, none of its own in combat, where only the
// estimate of its words is charged.
#include "tests/recompiled/arcade/stv/display_text/library_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kScript = 0x06070000;

TEST_F(LibraryTest, time_is_charged_at_the_calls_and_loop_edges) {
    struct Case {
        const char* what;
        SH2Fn fn;
        u32 on;
        i32 ticks;
    };
    const Case cases[] = {
        {"a move calls nothing", f_06014380, kSlot, 0},
        {"two jumps followed", f_0601417A, kRecord, 2},
        {"three approach steps", f_060150BA, kRecord, 3},
        {"copy started and polled twice", f_060155A8, kSlot, 4},
        {"a part on its parent", f_06013D98, kSlot, 0},
    };
    for (const Case& c : cases)
        for (u8 combat : {0, 1}) {
            SetUp();
            record<le::kDmaStart>();
            record<le::kDmaPoll>();
            answer(le::kDmaPoll, {2, 0});
            put16(kScript, 0xFFFF);
            put8(kScript + 3, 1);
            put16(kScript + 4, 0xFFFF);
            put8(kScript + 7, 1);
            put16(kScript + 8, 0x0005);
            put32(kRecord + lr::kScript, kScript);
            put16(kSlot + ls::kPattern, 1);
            put32(kSlot + p_stv::object::kParent, kSlot); // its own parent
            set({combat, 0});
            const i32 before = ticks();
            call_on(c.fn, c.on);
            if (combat)
                EXPECT_TRUE(only_estimate(15 * u32(ticks() - before) + ostrel_timing::pending_issue_units,
                                          estimated()))
                    << c.what;
            else
                EXPECT_EQ(ticks() - before, c.ticks) << c.what;
        }
}

} // namespace
} // namespace stv_test
