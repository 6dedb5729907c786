// The two-stage object's first handler: its set-up and spawn count, the
// children's start positions from both lists, the spawn's arguments, and the
// hand-over that happens even when no slot was free.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kObj = 0x0607DEF8 + 250 * 192;
constexpr u32 kChild = 0x0607DEF8 + 300 * 192;
constexpr u32 kVariant = 0x060EFA94;
// Two lists of 24 bytes each, one after the other; the handler copies all 48 bytes to its stack
// and hands the spawn routine pointers into that copy.
constexpr u32 kLists = 0x060E959C;
constexpr u32 kScript = 0x0601617C;
constexpr u32 kPlace = 0x06032912;
constexpr u32 kDraw = 0x0600DF42;
constexpr u32 kSpawn = 0x060324A4;
constexpr u32 kHandOver = 0x06007EC8;

// The spawn stand-in: checks the list it is handed against the image's and
// answers the next child slot, 0 when none is free.
struct Spawn {
    static bool& free() {
        static bool f;
        return f;
    }
    static u32& lists_match() {
        static u32 n;
        return n;
    }
    static void fn(SH2Context& c) {
        // The fifth argument is passed on the stack, so it is read through r15 while the call is
        // running.
        log().push_back({kSpawn, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
        // Compared during the call, because the list lies in the caller's stack frame. Only the
        // first list can match: the second starts at 0x0A0B0006, not 0x0A0B0000.
        bool same = true;
        for (u32 i = 0; i < 24; i += 4)
            same = same && get32(c.r[5] + i) == get32(kLists + i);
        lists_match() += same ? 1 : 0;
        // Each successful spawn gets the same slot, so the child's fields show the last spawn that
        // succeeded.
        c.r[0] = free() ? kChild : 0;
        rts(c);
    }
};

class HandOverTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kScript>();
        record<kPlace>();
        record<kDraw>();
        stand_in(kSpawn, Spawn::fn);
        record<kHandOver>();
        Spawn::free() = true;
        Spawn::lists_match() = 0;
        // Twelve different longs, so a read shows which list and which entry it came from.
        for (u32 i = 0; i < 12; i++)
            put32(kLists + 4 * i, 0x0A0B0000 + i);
        put_bytes(kObj, {1, 0, 0, 0});
        put32(kObj + 52, 0x00050000);
        put32(kObj + 56, 0x00060000);
        put16(kObj + 94, 0x9000);
    }
    // Unlike the log of the spawn itself, nothing is cleared here: a test that calls this in a
    // loop has to clear log() first.
    void step() { run(p_stg_e::f_060E1B82, kObj); }
};

TEST_F(HandOverTest, first_call_sets_up_places_draws_and_counts_its_spawns) {
    struct Case {
        // Only variant 2 lowers the count kept at +120, to 30; the values on both sides of it give
        // 36.
        u32 variant;
        u16 count;
    } const cases[] = {{0, 36}, {1, 36}, {2, 30}, {3, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        log().clear();
        put_bytes(kObj, {1, 0, 0, 0});
        put32(kVariant, c.variant);
        step();
        EXPECT_EQ(addresses(), (std::vector<u32>{kScript, kPlace, kDraw}));
        EXPECT_EQ(log()[0].r4, kObj + 16);
        EXPECT_EQ(log()[0].r5, 0x060E8D00u);
        EXPECT_EQ(log()[1].r4, kObj);
        EXPECT_EQ(log()[2].r4, kObj + 16);
        EXPECT_EQ(get16(kObj + 120), c.count);
        EXPECT_EQ(get16(kObj + 122), 1u);
        EXPECT_EQ(get16(kObj + 20), 1u);
        EXPECT_EQ(get16(kObj + 22), 0x0080u);
        EXPECT_EQ(get8(kObj + 16), 30u);
        EXPECT_EQ(get16(kObj + 24), 0x0680u);
        EXPECT_EQ(get32(kObj + 108), 0x060ED2E4u);
        EXPECT_EQ(get8(kObj + 2), 1u);
    }
}

TEST_F(HandOverTest, second_call_spawns_both_lists_and_hands_over) {
    put_bytes(kObj, {1, 0, 1, 0});
    // The second call takes its list A count from +120, not from the variant: 30 here although
    // variant 0 would have stored 36. List B adds 8 more, which makes 38.
    put16(kObj + 120, 30);
    put32(kVariant, 0);
    step();
    const auto spawns = calls_to(kSpawn);
    ASSERT_EQ(spawns.size(), 38u);
    EXPECT_EQ(Spawn::lists_match(), 30u); // list B is the image's second 24 bytes
    for (size_t i = 0; i < spawns.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spawns[i].r4, kObj);
        EXPECT_EQ(spawns[i].r5, spawns[0].r5 + (i < 30 ? 0u : 24u));
        // The halfword 0x9000 at +94 is passed with its sign extended.
        EXPECT_EQ(spawns[i].r6, 0xFFFF9000u);
        EXPECT_EQ(spawns[i].r7, 0x100u);
        EXPECT_EQ(spawns[i].extra, 0x80u);
    }
    // Read after the handler has returned; the stack copy is still in memory, and its seventh long
    // starts list B.
    EXPECT_EQ(get32(spawns[30].r5), 0x0A0B0006u);
    const std::vector<u32> all = addresses();
    const std::vector<u32> tail(all.end() - 2, all.end());
    EXPECT_EQ(tail, (std::vector<u32>{kDraw, kHandOver}));
    EXPECT_EQ(log().back().r4, 0x060E1DA0u);
    EXPECT_EQ(log().back().r5, kObj);
    // The position goes into the child twice, at +52 and +56 and again at +76 and +80. In variant
    // 0 it is the parent's, unshifted.
    EXPECT_EQ(get32(kChild + 52), 0x00050000u);
    EXPECT_EQ(get32(kChild + 76), 0x00050000u);
    EXPECT_EQ(get32(kChild + 56), 0x00060000u);
    EXPECT_EQ(get32(kChild + 80), 0x00060000u);
}

TEST_F(HandOverTest, variant_1_shifts_list_a_children_along_y_by_the_offset) {
    // The shift is 0x000B0000, added while the signed long at +80 is at most 0x00100000 and
    // subtracted above that. From 0x00060000 this gives 0x00110000 or, one unit past the limit,
    // 0xFFFB0000. The negative 0xFFF00000 counts as small and adds.
    struct Case {
        u32 offset_y, y;
    } const cases[] = {
        {0x00100000, 0x00060000 + 0x000B0000},
        {0x00100001, 0x00060000u - 0x000B0000u},
        {0xFFF00000, 0x00060000 + 0x000B0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset_y);
        log().clear();
        put_bytes(kObj, {1, 0, 1, 0});
        // One list A child, so the first spawn of the call is the one under test.
        put16(kObj + 120, 1);
        put32(kObj + 80, c.offset_y);
        put32(kVariant, 1);
        // List B's spawns come last and overwrite the child; make them fail.
        struct OnlyFirst {
            static void fn(SH2Context& ctx) {
                log().push_back({kSpawn, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], 0});
                // The entry has just been logged, so a size of 1 means the first spawn. This holds
                // only because the loop clears the log before each run.
                ctx.r[0] = log().size() == 1 ? kChild : 0;
                rts(ctx);
            }
        };
        RoutineOverride only_first(kSpawn, OnlyFirst::fn);
        step();
        EXPECT_EQ(get32(kChild + 56), c.y);
        EXPECT_EQ(get32(kChild + 80), c.y);
        EXPECT_EQ(get32(kChild + 52), 0x00050000u);
    }
}

TEST_F(HandOverTest, with_no_free_slot_it_still_draws_and_hands_over) {
    Spawn::free() = false;
    put_bytes(kObj, {1, 0, 1, 0});
    put16(kObj + 120, 36);
    put32(kChild + 52, 0x12345678);
    step();
    // 36 from list A and 8 from list B: a failed spawn does not end either loop.
    EXPECT_EQ(calls_to(kSpawn).size(), 44u);
    EXPECT_EQ(calls_to(kDraw).size(), 1u);
    EXPECT_EQ(calls_to(kHandOver).size(), 1u);
    // With a result of 0 no position is written, so the marker put there before the call survives.
    EXPECT_EQ(get32(kChild + 52), 0x12345678u);
}

TEST_F(HandOverTest, other_phases_only_copy_the_lists) {
    put_bytes(kObj, {1, 0, 2, 0});
    step();
    EXPECT_TRUE(log().empty());
    // The copy lies below the saved registers.
    EXPECT_EQ(get32(kStack - 32 - 48), 0x0A0B0000u);
    EXPECT_EQ(get32(kStack - 32 - 4), 0x0A0B000Bu);
}

} // namespace
} // namespace stg_e_test
