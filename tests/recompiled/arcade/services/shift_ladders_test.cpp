// The run time's left and logical right shifts: each count through its table
// byte into the ladder, the bit left in T, r2 taken back; the ladder entries
// registered on their own and the table bytes that have no body.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace board_test {
namespace {

using namespace p_services;

constexpr u32 kLeftLadder = 0x060025BE, kLogicalLadder = 0x06002796;

// The entry of count n in each ladder, as the image's tables give them:
// counts 8g + k (k = 1-7) lie 2k before the entry of count 8g.
u32 ladder_entry(const u32 (&bases)[4], const u32 (&top)[4], u32 n) {
    if (n >= 28) return top[n - 28];
    return bases[n / 8] - 2 * (n % 8);
}
u32 left_entry(u32 n) {
    return ladder_entry({0x060025CC, 0x060025DE, 0x060025F2, 0x060025FE},
                        {0x06002606, 0x06002614, 0x06002620, 0x0600262A}, n);
}
u32 logical_entry(u32 n) {
    return ladder_entry({0x060027A4, 0x060027B6, 0x060027CA, 0x060027D6},
                        {0x060027DE, 0x060027EC, 0x060027F8, 0x06002802}, n);
}

class ShiftLadders : public BoardProgramTest {
  protected:
    void SetUp() override {
        BoardProgramTest::SetUp();
        for (u32 n = 0; n < 32; n++) {
            put8(kLeftShiftTable + n, u8(left_entry(n) - kLeftLadder));
            put8(kLogicalShiftTable + n, u8(logical_entry(n) - kLogicalLadder));
        }
    }
    // A shift as its caller sees it: r2 kept and the stack back where it was.
    void shift(SH2Fn fn, u32 value, u32 count, u32 t) {
        ctx.r[0] = value;
        ctx.r[1] = count;
        ctx.r[2] = 0x2222;
        ctx.t = t;
        if (fn != f_06002594) { // the others find r2 already pushed
            ctx.r[15] -= 4;
            put32(ctx.r[15], 0x2222);
            ctx.r[2] = 0x0600274C;
        }
        run(fn);
        EXPECT_EQ(ctx.r[2], 0x2222u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
};

// The single-bit steps before a wide one, and where the top counts rotate.
u32 single_steps(u32 n) { return n < 24 ? n % 8 : n - 24; }

TEST_F(ShiftLadders, the_ladders_match_the_tables_entry_for_entry) {
    // The offsets the image's left-shift table holds.
    EXPECT_EQ(left_entry(0) - kLeftLadder, 14u);
    EXPECT_EQ(left_entry(8) - kLeftLadder, 32u);
    EXPECT_EQ(left_entry(15) - kLeftLadder, 18u);
    EXPECT_EQ(left_entry(16) - kLeftLadder, 52u);
    EXPECT_EQ(left_entry(23) - kLeftLadder, 38u);
    EXPECT_EQ(left_entry(27) - kLeftLadder, 58u);
    EXPECT_EQ(logical_entry(8), 0x060027B6u);
    EXPECT_EQ(logical_entry(15), 0x060027A8u);
    EXPECT_EQ(logical_entry(16), 0x060027CAu);
    EXPECT_EQ(logical_entry(23), 0x060027BCu);
    EXPECT_EQ(logical_entry(0), 0x060027A4u);
}

TEST_F(ShiftLadders, every_count_shifts_with_zero_fill_and_the_last_bit_out_in_t) {
    for (u32 value : {0x80000001u, 0x5A5AC3C3u, 0xFFFFFFFFu}) {
        for (u32 n = 0; n < 32; n++) {
            for (u32 t_in : {0u, 1u}) {
                SCOPED_TRACE(testing::Message() << std::hex << value << " by " << std::dec << n << " T " << t_in);
                const u32 singles = single_steps(n);
                shift(f_06002594, value, n, t_in);
                EXPECT_EQ(ctx.r[0], value << n);
                EXPECT_EQ(ctx.r[1], left_entry(n));
                // The range test leaves T = 0 where no single-bit step runs.
                const u32 left_t = n >= 28 ? value >> (31 - n) & 1 : singles ? value >> (32 - singles) & 1 : 0;
                EXPECT_EQ(ctx.t, left_t);

                shift(f_06002778, value, n, t_in);
                EXPECT_EQ(ctx.r[0], value >> n);
                EXPECT_EQ(ctx.r[1], logical_entry(n));
                const u32 right_t = n >= 28 ? value >> n & 1 : singles ? value >> (singles - 1) & 1 : t_in;
                EXPECT_EQ(ctx.t, right_t);
            }
        }
    }
    EXPECT_EQ(ticks(), 0);
}

TEST_F(ShiftLadders, the_left_shift_outside_its_range) {
    struct Case {
        u32 value, count, r0, r1, t;
    };
    const Case cases[] = {
        {3, 31, 0x80000000, 0x0600262A, 1},
        {3, 32, 0, 32, 1},
        {3, 100, 0, 100, 1},
        {3, 0xFFFFFFFF, 3, 0xFFFFFFFF, 0},
        {3, 0x80000000, 3, 0x80000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(i32(c.count));
        shift(f_06002594, c.value, c.count, 1);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[1], c.r1);
        EXPECT_EQ(ctx.t, c.t);
        EXPECT_EQ(get32(kStack - 4), 0x2222u);
    }
}

// Code in the image where a changed table byte may lead: it takes r2 back.
template <u32 A> void off_ladder(SH2Context& ctx) {
    recorder<A>(ctx);
    ctx.r[2] = pop(ctx);
}

TEST_F(ShiftLadders, an_entry_off_the_ladder_is_followed_as_a_jump) {
    constexpr u32 kPastLogical = 0x06002810, kPastLeft = 0x06002632;
    stand_in(kPastLogical, off_ladder<kPastLogical>);
    stand_in(kPastLeft, off_ladder<kPastLeft>);
    put8(kLogicalShiftTable + 5, u8(kPastLogical - kLogicalLadder));
    put8(kLeftShiftTable + 5, u8(kPastLeft - kLeftLadder));
    shift(f_06002778, 0x1234, 5, 0);
    shift(f_06002594, 0x1234, 5, 0);
    // Nothing shifted on the way, and the jump keeps the caller's return.
    EXPECT_EQ(call_order(), (std::vector<u32>{kPastLogical, kPastLeft}));
    for (const Call& c : g_calls) {
        EXPECT_EQ(c.r0, 0x1234u);
        EXPECT_EQ(c.r1, c.address);
        EXPECT_EQ(c.pr, stv_test::kReturn);
    }
}

TEST_F(ShiftLadders, the_entries_registered_on_their_own) {
    // The count-7 entries of the left and logical ladders.
    shift(f_060025BE, 0x01000081, 7, 0);
    EXPECT_EQ(ctx.r[0], 0x80004080u);
    EXPECT_EQ(ctx.t, 0u); // bit 25
    shift(f_060025BE, 0x02000000, 7, 0);
    EXPECT_EQ(ctx.t, 1u);
    shift(f_06002796, 0x000000C0, 7, 0);
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(ctx.t, 1u); // bit 6
    // The arithmetic shift's count-24 code, even on a non-negative value.
    struct Case {
        u32 value, r0;
    };
    for (const Case& c : {Case{0x7F123456, 0xFFFFFFFF}, Case{0x80000000, 0xFFFFFF80}, Case{0x12FFFFFF, 0xFFFFFF92}}) {
        shift(f_060026D2, c.value, 24, 1);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[1], 0xFFFFFF80u);
        EXPECT_EQ(ctx.t, 1u);
    }
}

TEST_F(ShiftLadders, the_table_entries_change_nothing) {
    for (SH2Fn fn : {f_06002574, f_0600264C, f_0600274C}) {
        for (u32 k = 0; k < 16; k++)
            ctx.r[k] = 0x100 * k;
        ctx.pr = 0x06004444;
        ctx.pc = 0x06005555;
        ctx.t = 1;
        const SH2Context before = ctx;
        fn(ctx);
        EXPECT_EQ(std::memcmp(&before, &ctx, sizeof ctx), 0);
    }
}

} // namespace
} // namespace board_test
