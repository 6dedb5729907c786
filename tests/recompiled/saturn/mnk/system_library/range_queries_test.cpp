#include "tests/recompiled/saturn/mnk/system_library/disc_fixture.h"

namespace syslib_test {
namespace {

class RangeQueries : public SysLibTest {
  protected:
    void SetUp() override {
        SysLibTest::SetUp();
        put32(kFileWork, kWork);
        mark_saved();
    }
    // Register arguments fill r4 upwards, so args can hold at most four. The others go on the
    // stack in rising order with the first at r15; four of them put r15 at kStack - 16. The
    // routine must leave r15 there, and the helper then drops them.
    u32 run(SH2Fn fn, std::initializer_list<u32> args, std::initializer_list<u32> stack = {}) {
        int n = 4;
        for (u32 a : args)
            ctx.r[n++] = a;
        ctx.r[15] = mnk_test::kStack - 4 * u32(stack.size());
        u32 at = ctx.r[15];
        for (u32 s : stack) {
            put32(at, s);
            at += 4;
        }
        const u32 sp = ctx.r[15];
        ctx.pr = mnk_test::kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        expect_saved();
        ctx.r[15] = mnk_test::kStack;
        return ctx.r[0];
    }
};

constexpr u32 kH = 0x06091000, kR = kH + 12;
constexpr u32 kOut = 0x06040000; // seven longs

TEST_F(RangeQueries, the_read_out_writes_only_the_wanted_fields) {
    put32(kR + 0, 7);
    put32(kR + 4, 0x1234);
    put32(kR + 16, 0x800);
    put32(kR + 20, 3);
    // Three sectors of 0x800 bytes hold 6144, and 6144 - 5000 leaves 1144 unused. The read-out
    // turns this into the bytes used in the last sector, 2048 - 1144 = 904.
    put32(kR + 24, 1144); // a 5000-byte file
    put_bytes(kR + 14, {9, 0x81});
    for (u32 i = 0; i < 7; i++)
        put32(kOut + 4 * i, 0xEEEEEEEE);
    // Null output pointers mean the field is not wanted, and nothing may be written for it.
    run(f_06063AC0, {kR, 0, 0, 0}, {0, 0, 0, 0});
    for (u32 i = 0; i < 7; i++)
        EXPECT_EQ(get32(kOut + 4 * i), 0xEEEEEEEEu);
    run(f_06063AC0, {kR, kOut, kOut + 4, kOut + 8}, {kOut + 12, kOut + 16, kOut + 20, kOut + 24});
    // The byte 0x81 must come out as 0x81, without sign extension.
    const u32 expected[7] = {7, 0x1234, 0x800, 3, 904, 9, 0x81};
    for (u32 i = 0; i < 7; i++)
        EXPECT_EQ(get32(kOut + 4 * i), expected[i]) << i;
    put32(kH + 88, 1);
    EXPECT_EQ(run(f_06063B46, {kH}), 1u);
    EXPECT_EQ(ctx.r[4], kR);
}

TEST_F(RangeQueries, the_unit_address_follows_the_files_interleave) {
    static u32 lookup = 0;
    static u8 unit = 0;
    stand_in(0x060626D8, [](SH2Context& x) {
        put32(x.r[5], 1000);
        put32(x.r[5] + 4, 0x10000);
        put_bytes(x.r[5] + 8, {unit, 8, 0, 0});
        x.r[0] = lookup;
        rts(x);
    });
    stand_in(0x06057AD8, [](SH2Context& x) {
        x.r[0] = u32(i32(x.r[1]) / i32(x.r[0]));
        rts(x);
    });
    struct Case {
        u32 lookup;
        u8 unit;
        u32 offset, result;
    };
    // With unit 8 and gap 8 each whole unit moves the address by 16, so offset 20 gives 20 / 8 = 2
    // and 1000 + 32 = 1032. Unit 0 adds the offset directly, even a negative one, and must not
    // reach the division. A negative lookup result is handed back unchanged.
    const Case cases[] = {
        {0, 0, 5, 1005},
        {0, 0, u32(-3), 997},
        {0, 8, 0, 1000},
        {0, 8, 7, 1000},
        {0, 8, 8, 1016},
        {0, 8, 15, 1016},
        {0, 8, 20, 1032},
        {u32(-10), 8, 20, u32(-10)},
        {u32(-23), 0, 5, u32(-23)},
    };
    for (const Case& c : cases) {
        lookup = c.lookup;
        unit = c.unit;
        EXPECT_EQ(run(f_06063A16, {3, c.offset}), c.result) << int(c.unit) << " " << i32(c.offset);
    }
}

TEST_F(RangeQueries, the_window_counts_what_the_cd_layer_holds_only_for_kind_0) {
    stand_in(0x06065FA2, [](SH2Context& x) {
        g_calls.push_back({0x06065FA2, x.r[4], x.r[5], 0, 0});
        put32(x.r[4] + 84, x.r[5]);
        put32(x.r[4] + 88, 2);
        rts(x);
    });
    struct Case {
        u32 kind, n, requested, delivered;
        size_t calls;
    };
    for (const Case c : {Case{0, 4, 4, 2, 1}, Case{1, 4, 4, 0, 0}, Case{2, 0, 0, 0, 0}}) {
        g_calls.clear();
        put32(kR + 28, c.kind);
        put32(kR + 80, 4);
        put32(kR + 88, 9);
        run(f_06063A78, {kR, c.n});
        EXPECT_EQ(get32(kR + 84), c.requested) << c.kind;
        EXPECT_EQ(get32(kR + 88), c.delivered) << c.kind;
        EXPECT_EQ(get32(kR + 80), 0u) << c.kind;
        EXPECT_EQ(g_calls.size(), c.calls) << c.kind;
    }
}

TEST_F(RangeQueries, the_release_unlists_frees_and_gives_both_numbers_back) {
    stand_in(0x06066EAA, [](SH2Context& x) {
        // Logs the handle's first word and the list count at the time of the call, which proves
        // that the handle was already freed and unlisted by then.
        g_calls.push_back({0x06066EAA, x.r[4], get32(kH), get32(kWork + work::kRequestCount), 0});
        x.r[0] = u32(-7);
        rts(x);
    });
    stand_in(0x06066E50, [](SH2Context& x) {
        g_calls.push_back({0x06066E50, x.r[4], 0, 0, 0});
        x.r[0] = u32(-6);
        rts(x);
    });
    put32(kH, 1);
    put32(kH + 44, 3);
    put32(kH + 52, 24);
    put32(kWork + work::kRequestList, 0x06092000);
    put32(kWork + work::kRequestList + 4, kH);
    put32(kWork + work::kRequestCount, 2);
    // The -7 from the first call neither stops the second nor survives it: the result is the
    // second call's -6.
    EXPECT_EQ(run(f_06063B14, {kH}), u32(-6));
    EXPECT_EQ(g_calls, (std::vector<Call>{{0x06066EAA, 3, 0, 1, 0}, {0x06066E50, 24, 0, 0, 0}}));
    EXPECT_EQ(get32(kH), 0u);
    g_calls.clear();
    // A null handle leaves r0 as it was, which this marker shows.
    ctx.r[0] = 0x5555;
    EXPECT_EQ(run(f_06063B14, {0}), 0x5555u);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
} // namespace syslib_test
