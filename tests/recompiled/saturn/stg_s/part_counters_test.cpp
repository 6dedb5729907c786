// The signal-table counters: which status bytes each counts, that command
// bytes and the unused table never count, and the registers they leave.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kTables = 0x060F1480;

// One counter routine and the table it must scan. An entry is two bytes, status then command, so a
// table ends at table + 2 * entries: 0x060F1480 with 4 entries ends at 0x060F1488, where the next
// table begins. The negative flag marks routines that count statuses with the top bit set; the
// others count one exact value.
struct Counter {
    SH2Fn fn;
    u32 table, entries;
    bool negative;
};
const Counter kSignal2{p_stg_s::f_060E231C, 0x060F1480, 4, false};
const Counter kSignalDestroyed{p_stg_s::f_060E239C, 0x060F1480, 4, true};
const Counter kBDestroyed{p_stg_s::f_060E23DA, 0x060F1488, 4, true};
const Counter kB1{p_stg_s::f_060E2418, 0x060F1488, 4, false};
const Counter kDDestroyed{p_stg_s::f_060E2456, 0x060F1494, 2, true};
const Counter kD1{p_stg_s::f_060E2476, 0x060F1494, 2, false};
const Counter kE1{p_stg_s::f_060E2496, 0x060F1498, 2, false};

class CountersTest : public StgSTest {
  protected:
    // The 28 bytes of the five tables, status and command bytes alternating.
    void tables(std::initializer_list<u8> bytes) { put_bytes(kTables, bytes); }
    // Runs one counter and checks its register results before returning the count. The markers in
    // r1 and r3 must survive, and the argument 0x44444444 differs from the table end, so r4 can
    // hold that end afterwards only if the routine put it there.
    u32 count(const Counter& c) {
        ctx.r[1] = 0x11111111;
        ctx.r[2] = 0x22222222;
        ctx.r[3] = 0x33333333;
        run(c.fn, 0x44444444);
        EXPECT_EQ(ctx.r[5], ctx.r[0]);
        EXPECT_EQ(ctx.r[4], c.table + 2 * c.entries);
        EXPECT_EQ(ctx.r[6], c.table + 2 * c.entries);
        EXPECT_EQ(ctx.r[7], c.table);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ctx.r[1], 0x11111111u);
        EXPECT_EQ(ctx.r[3], 0x33333333u);
        if (c.negative) {
            // The counters of negative statuses leave the last status they loaded in r2,
            // sign-extended. With four entries at 0x060F1480 that is the byte at 0x060F1486.
            EXPECT_EQ(ctx.r[2], exts8(get8(c.table + 2 * c.entries - 2)));
        }
        return ctx.r[0];
    }
};

TEST_F(CountersTest, each_counter_counts_its_own_statuses) {
    struct Case {
        const char* name;
        // Statuses sit at even offsets, and table b starts at offset 8. In "status 1 of b" its
        // statuses are therefore 1, 2, 1 and 0xFF, which gives 2; the 1s at odd offsets are
        // commands and add nothing.
        std::vector<u8> bytes; // from 0x060F1480
        const Counter* counter;
        u32 expected;
    } const cases[] = {
        {"cleared", std::vector<u8>(28, 0), &kSignalDestroyed, 0},
        {"status 2 of signal", {2, 0, 0xFF, 0, 2, 0, 1, 0}, &kSignal2, 2},
        {"destroyed of signal", {2, 0, 0xFF, 0, 2, 0, 1, 0}, &kSignalDestroyed, 1},
        {"0x80 is negative", {0x80, 0, 0xFF, 0, 0x90, 0, 0xFF, 0}, &kSignalDestroyed, 4},
        {"commands never count",
         {0, 0xFF, 0, 2, 0, 0xFF, 0, 2, 0, 1, 0, 0xFF, 0, 1, 0, 0xFF},
         &kBDestroyed,
         0},
        {"all four of b destroyed",
         {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF},
         &kBDestroyed,
         4},
        {"status 1 of b", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 1, 0, 0xFF, 1}, &kB1, 2},
        {"table c is never read",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 1, 0xFF, 1, 0, 0, 0, 0},
         &kDDestroyed,
         0},
        {"d destroyed and acting",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 1, 0},
         &kDDestroyed,
         1},
        {"d acting", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 1, 0}, &kD1, 1},
        {"both of d destroyed",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0xFF, 0},
         &kDDestroyed,
         2},
        {"status 2 of d counts nowhere",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 2, 1},
         &kD1,
         0},
        {"e commands 5",
         std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 5},
         &kE1, 0},
        {"e acting, destroyed turret not counted",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0xFF, 0},
         &kE1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<u8> bytes = c.bytes;
        // Short lists are padded with zeros so that nothing from the preceding case stays in the
        // later tables.
        bytes.resize(28, 0);
        for (u32 i = 0; i < 28; i++)
            put_bytes(kTables + i, {bytes[i]});
        EXPECT_EQ(count(*c.counter), c.expected);
    }
}

TEST_F(CountersTest, counters_write_no_memory) {
    // Every counter finds at least one matching status in this mix, so the test also covers the
    // path that adds to the count. For example, the signal statuses are 0xFF, 2, 1 and 0x80: one
    // for kSignal2 and two for kSignalDestroyed.
    tables({0xFF, 1, 2, 1, 1, 0, 0x80, 3, 0xFF, 0,    1, 1, 1,    0,
            2,    2, 7, 7, 7, 7, 1,    1, 0xFF, 0xFF, 1, 1, 0xFF, 0xFF});
    std::vector<u32> before;
    for (u32 i = 0; i < 28; i++)
        before.push_back(get8(kTables + i));
    for (const Counter* c : {&kSignal2, &kSignalDestroyed, &kBDestroyed, &kB1, &kDDestroyed, &kD1, &kE1})
        count(*c);
    for (u32 i = 0; i < 28; i++)
        EXPECT_EQ(get8(kTables + i), before[i]) << i;
    EXPECT_EQ(get32(kStack - 4), 0u); // the stack is not used
}

} // namespace
} // namespace stg_s_test
