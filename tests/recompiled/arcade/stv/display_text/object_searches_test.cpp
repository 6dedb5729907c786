// Counts by kind over the fixed and the given slot ranges, and the searches
// for a live object by its handler.
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

u32 slot(u32 n) {
    return kObjectTable + kObjectSlotSize * n;
}

class ObjectSearches : public DisplayTest {};

TEST_F(ObjectSearches, counts_compare_the_kinds_low_byte) {
    // Kind 0x10 in slots 207, 208, 230, 255 and 256; 0xCB in 124 and 127.
    for (u32 n = 0; n < kObjectSlots; n++)
        put8(slot(n), 1);
    for (u32 n : {207u, 208u, 230u, 255u, 256u})
        put8(slot(n), 0x10);
    for (u32 n : {124u, 127u})
        put8(slot(n), 0xCB);
    struct Case {
        SH2Fn fn;
        u32 kind, first, count, r0;
    };
    const Case cases[] = {
        {f_06013978, 0x10, 0, 0, 3},   {f_06013978, 0x110, 0, 0, 3},
        {f_06013978, 1, 0, 0, 45},     {f_060139F4, 0x110, 200, 60, 5},
        {f_060139F4, 0xCB, 124, 4, 2}, {f_060139F4, 0xCB, 125, 2, 0},
        {f_060139F4, 1, 0, 0, 0},      {f_060139F4, 0x10, 0x10000 + 208, 0x20001, 1},
    };
    for (const Case& c : cases) {
        ctx.r[4] = c.kind;
        ctx.r[5] = c.first;
        ctx.r[6] = c.count;
        mark_saved();
        run(c.fn);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.r0) << std::hex << c.kind << " " << c.first << " " << c.count;
    }
    // Free slots: all 48 of the fixed range.
    for (u32 n = 200; n < 260; n++)
        put8(slot(n), 0);
    ctx.r[4] = 0;
    run(f_06013978);
    EXPECT_EQ(ctx.r[0], 48u);
}

TEST_F(ObjectSearches, a_live_object_is_found_by_its_whole_handler_in_its_range) {
    constexpr u32 h = 0x060E1234;
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u32>> slots; // slot, kind; each with handler h
        i32 first, second;                      // slot found, -1 none
    };
    const Case cases[] = {
        {"free slot keeps its handler", {{210, 0}}, -1, -1},
        {"lowest live one", {{240, 1}, {220, 0x80}, {230, 2}}, 220, -1},
        {"outside both", {{207, 1}}, -1, -1},
        {"last of the first range", {{255, 3}}, 255, -1},
        {"first of the second", {{256, 3}}, -1, 256},
        {"last of the second", {{383, 0xFF}}, -1, 383},
    };
    for (const Case& c : cases) {
        SetUp();
        for (auto [n, kind] : c.slots) {
            put8(slot(n), kind);
            put32(slot(n) + object::kHandler, h);
        }
        put8(slot(209), 1);
        put32(slot(209) + object::kHandler, h + 1);
        ctx.r[4] = h;
        run(f_06013A30);
        EXPECT_EQ(ctx.r[0], c.first < 0 ? 0xFFFFFFFFu : 0u) << c.what;
        run(f_06013A56);
        EXPECT_EQ(ctx.r[0], c.first < 0 ? 0u : slot(u32(c.first))) << c.what;
        run(f_06013A7C);
        EXPECT_EQ(ctx.r[0], c.second < 0 ? 0xFFFFFFFFu : 0u) << c.what;
        EXPECT_EQ(ctx.r[15], kStack);
    }
    // Handler 0 matches a live slot whose handler long is 0.
    SetUp();
    put8(slot(212), 4);
    ctx.r[4] = 0;
    run(f_06013A56);
    EXPECT_EQ(ctx.r[0], slot(212));
}

} // namespace
} // namespace stv_test

namespace stv_test {
namespace {

using namespace p_stv;

// Untimed, the library charges one poll tick at each step back of its loops
// and before each call; in combat the polls of the timed tier tick nothing,
// only the estimate of the words is charged.
TEST_F(ObjectSearches, loops_charge_a_tick_per_step_back) {
    stand_in(0x06057B24, fixed_multiply_stand_in);
    struct Case {
        const char* what;
        SH2Fn fn;
        u32 r4, r5, r6;
        i32 ticks;
    };
    const Case cases[] = {
        {"kind count, fixed range", f_06013978, 1, 0, 0, 11},
        {"kind count, five slots", f_060139F4, 1, 10, 5, 4},
        {"kind count, none", f_060139F4, 1, 10, 0, 0},
        {"handler, first range", f_06013A30, 1, 0, 0, 47},
        {"handler, second range", f_06013A7C, 1, 0, 0, 127},
        {"entry search", f_060135F4, 4, 0, 0, 4},
        {"pools", f_060155F4, 0, 0, 0, 63},
        {"menu repeat", f_0601352E, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
        for (u8 combat : {0, 1}) {
            set({combat, 0});
            const i32 before = ticks();
            ctx.r[4] = c.r4;
            ctx.r[5] = c.r5;
            ctx.r[6] = c.r6;
            run(c.fn);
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
