// The services' small routines: the byte CRC-16, the semaphores, the
// run-time arithmetic right shift, the hexadecimal print into the text map,
// and the blocked wait that only the runtime's unwinding ends.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"
#include "runtime/core/progress.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace board_test {
namespace {

using namespace p_services;

class SmallServices : public BoardProgramTest {};

TEST_F(SmallServices, the_byte_crc_starts_from_its_own_register_value) {
    stv_test::put_bytes(0x06003001, {0x61, 0x62, 0x63});
    ctx.r[4] = 0x06003001;
    ctx.r[5] = 3;
    run(f_060013BC);
    EXPECT_EQ(ctx.r[0], 0x645Bu);
    EXPECT_EQ(ctx.r[1], 0x63u);
    EXPECT_EQ(ctx.r[2], 0u);
    EXPECT_EQ(ctx.r[3], 0x10210000u);
    EXPECT_EQ(ctx.r[4], 0x06003004u);
    EXPECT_EQ(ctx.r[5], 0u);
    EXPECT_EQ(ctx.t, 1u);
    EXPECT_EQ(ticks(), 2 + 4 * 7); // two bytes back, seven shifts back in each of four runs

    // The backup twin over the data bytes of the same three values gives the same.
    for (u32 k = 0; k < 3; k++)
        backup_byte(0x20180101 + 2 * k) = u8(0x61 + k);
    ctx.r[4] = 0x20180100;
    ctx.r[5] = 6;
    run(f_060013E6);
    EXPECT_EQ(ctx.r[0], 0x645Bu);
}

TEST_F(SmallServices, test_and_set_takes_a_free_semaphore_only) {
    struct Case {
        u32 before, after, result;
    };
    const Case cases[] = {{0x00, 0x80, 1}, {0x80, 0x80, 0}, {0x7F, 0xFF, 1}, {0xC1, 0xC1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        ctx.poll_budget = kBudget;
        put8(kSemaphores + 0x21, c.before);
        sh2_set_sr(ctx, 0x372);
        ctx.r[4] = 0x21;
        run(f_0600137C);
        EXPECT_EQ(get8(kSemaphores + 0x21), c.after);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.t, c.result);
        EXPECT_EQ(sh2_sr(ctx) & ~1u, 0x372u); // mask, S, Q and M as the caller had them
        EXPECT_EQ(ctx.r[1], 0x372u);
        EXPECT_EQ(ctx.r[3], exts8(c.before));
        EXPECT_EQ(ctx.r[4], kSemaphores + 0x21);
        EXPECT_EQ(ticks(), 2);
    }
    ctx.r[4] = 0x21;
    run(f_060013B0);
    EXPECT_EQ(get8(kSemaphores + 0x21), 0u);
    EXPECT_EQ(ctx.r[0], kSemaphores);
    EXPECT_EQ(ctx.r[4], 0x21u);
    run(f_0600137C);
    EXPECT_EQ(ctx.r[0], 1u);
}

// The services image's entry offsets in front of the shift code.
void put_shift_table() {
    for (u32 n = 0; n <= 23; n++)
        put8(kArithmeticShiftTable + n, u8(0x060026CE - 2 * n - 0x060026D2));
    const u32 high[] = {0x060026D2, 0x060026DE, 0x060026F4, 0x06002708,
                        0x0600271A, 0x0600272A, 0x06002738, 0x06002744};
    for (u32 n = 24; n < 32; n++)
        put8(kArithmeticShiftTable + n, u8(high[n - 24] - 0x060026D2));
}

constexpr u32 kLogicalShift = 0x06002778;
void logical_shift_stand_in(SH2Context& ctx) {
    recorder<kLogicalShift>(ctx);
    ctx.r[0] = g_calls.back().r0 >> g_calls.back().r1;
    ctx.r[2] = pop(ctx);
}

TEST_F(SmallServices, the_arithmetic_shift_follows_its_table) {
    put_shift_table();
    stand_in(kLogicalShift, logical_shift_stand_in);
    struct Case {
        u32 value, count;
        u32 r0, r1, t;
        int ticks;
    };
    const Case cases[] = {
        {0x80000000, 24, 0xFFFFFF80, 0xFFFFFF80, 1, 0},
        {0x80000000, 25, 0xFFFFFFC0, 0xFFFFFFC0, 0, 0},
        {0xC0000000, 30, 0xFFFFFFFF, 0xFFFFFFFE, 1, 0},
        {0x80000001, 31, 0xFFFFFFFF, 0x06002744, 1, 0},
        {0xFFFFFFF8, 1, 0xFFFFFFFC, 0x060026CC, 0, 0},
        {8, 3, 1, 0x060026C8, 0, 1},
        {0x40000000, 30, 1, 30, 0, 0},
        {0x80000001, 32, 0xFFFFFFFF, 32, 1, 0},
        {0x12345678, 40, 0, 40, 0, 0},
        {0x12345678, 0xFFFFFFFF, 0x12345678, 0xFFFFFFFF, 0, 0},
        {0x12345678, 0, 0x12345678, 0x060026CE, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value << " >> " << std::dec << i32(c.count));
        ctx.poll_budget = kBudget;
        g_calls.clear();
        ctx.r[0] = c.value;
        ctx.r[1] = c.count;
        ctx.r[2] = 0x2222;
        ctx.t = 1;
        run(f_06002654);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[1], c.r1);
        if (calls_to(kLogicalShift).empty()) {
            EXPECT_EQ(ctx.t, c.t);
        }
        EXPECT_EQ(ctx.r[2], 0x2222u);
        EXPECT_EQ(get32(kStack - 4), 0x2222u);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_EQ(calls_to(kLogicalShift).size(), c.value == 0x40000000 ? 1u : 0u);
    }
}

TEST_F(SmallServices, the_hex_print_writes_eight_cells_with_the_attribute) {
    struct Case {
        u32 value, column, row, attribute;
        const char* digits;
    };
    const Case cases[] = {
        {0x25A004F1, 3, 2, 0x1000, "25A004F1"},
        {0, 0, 0, 0x2000, "00000000"},
        {0xFFFFFFFF, 10, 5, 0, "FFFFFFFF"},
        {0x0123ABCD, 20, 1, 0x0041, nullptr}, // low attribute bits ORed into the codes
        {0x89ABCDEF, 60, 3, 0, "89ABCDEF"},   // runs on into the next row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ctx.poll_budget = kBudget;
        mark_saved();
        ctx.r[0] = 0x0A0A;
        ctx.r[4] = c.column;
        ctx.r[5] = c.row;
        ctx.r[6] = c.attribute;
        ctx.r[7] = c.value;
        run(f_060012DE);
        expect_saved();
        const u32 first = kCabinetTextMap + 128 * c.row + 2 * c.column;
        for (u32 k = 0; k < 8; k++) {
            const u32 nibble = c.value >> (28 - 4 * k) & 15;
            const u32 code = nibble <= 9 ? 0x30 + nibble : 0x37 + nibble;
            if (c.digits) {
                EXPECT_EQ(u32(u8(c.digits[k])), code);
            }
            EXPECT_EQ(get16(first + 2 * k), (code | c.attribute) & 0xFFFF) << k;
        }
        EXPECT_EQ(get16(first + 16), 0u);
        EXPECT_EQ(ctx.r[0], 0x0A0Au);
        EXPECT_EQ(ctx.r[7], c.value);
        EXPECT_EQ(ctx.r[4], c.value & 15);
        EXPECT_EQ(ctx.r[3], first + 14);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ticks(), 7);
    }
}

TEST_F(SmallServices, the_blocked_wait_keeps_time_running_until_the_run_stops) {
    PollOptions o;
    o.vblanks = sat_vblanks() + 2;
    sat_set_poll_options(o);
    g_now = 0;
    ctx.poll_budget = 10;
    sh2_set_sr(ctx, 0x001);
    EXPECT_THROW(f_06002056(ctx), RunStop);
    EXPECT_GT(g_now, 10000000u); // more than a field of emulated time
    EXPECT_EQ(ctx.i, 15u);
    EXPECT_EQ(ctx.t, 0u);
    sat_set_poll_options(PollOptions{});
}

} // namespace
} // namespace board_test

namespace board_test {
namespace {

// In combat the master takes the timed path, which never charges at branch
// points: these routines' words are not reported, so only their estimate is
// charged. Off combat the branch points tick.
TEST_F(SmallServices, branch_points_tick_only_off_the_timed_path) {
    struct Case {
        const char* name;
        SH2Fn fn;
        int untimed;
    };
    const Case cases[] = {
        {"CRC", f_060013BC, 14}, // seven shifts back in each of two runs
        {"hex print", f_060012DE, 7},
        {"continue bytes", f_060011C8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u8 combat : {0, 1}) {
            ctx.poll_budget = kBudget;
            ctx.r[4] = 0x06003000;
            ctx.r[5] = 1;
            set({combat, 0});
            run(c.fn);
            if (combat)
                EXPECT_TRUE(only_the_estimate());
            else
                EXPECT_EQ(ticks(), c.untimed);
            set({});
        }
    }
}

} // namespace
} // namespace board_test
