// The second boss's part records: setters skip destroyed parts and store the
// low byte, counters count every negative status, the arms' side targets and
// the guns' random angles.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

// The arms take 2 x 4 bytes, the pods 2 x 2 and the guns 2 x 3, which makes 18 with no gaps
// between the groups.
constexpr u32 kRecords = 0x060F149C; // 18 bytes: arms, pods, guns

// A group holds one record per side: side 0 at start, side 1 at start + size. Byte 0 of a record
// is its status. Here size is the bytes per side, not of the whole group.
struct Table {
    u32 start, size;
};
constexpr Table kArms{0x060F149C, 4}, kPods{0x060F14A4, 2}, kGuns{0x060F14A8, 3};

class PartOrdersTest : public StgSTest {
  protected:
    // Writes all 18 bytes whatever the length of the list, with zeros past its end, so no case
    // inherits bytes from the one before.
    void records(const std::vector<u8>& bytes) {
        for (u32 i = 0; i < 18; i++)
            put_bytes(kRecords + i, {i < bytes.size() ? bytes[i] : u8(0)});
    }
    std::vector<u32> snapshot() const {
        std::vector<u32> out;
        for (u32 i = 0; i < 18; i++)
            out.push_back(get8(kRecords + i));
        return out;
    }
};

TEST_F(PartOrdersTest, setters_write_only_standing_parts) {
    struct Case {
        const char* name;
        SH2Fn fn;
        Table table;
        // Offset, within a side's record, of the byte that the setter stores.
        u32 offset;
        u8 side0_status, side1_status;
    } const cases[] = {
        {"gun order", p_stg_s::f_060E4AA6, kGuns, 1, 0, 0},
        {"gun volleys, side 0 destroyed", p_stg_s::f_060E4AE0, kGuns, 2, 0xFF, 1},
        {"pod command, side 1 destroyed", p_stg_s::f_060E4B06, kPods, 1, 1, 0x80},
        {"arm target, both destroyed", p_stg_s::f_060E4B2C, kArms, 1, 0xFF, 0xC0},
        {"arm sweep", p_stg_s::f_060E4B52, kArms, 3, 2, 0x7F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records({});
        const u32 side1 = c.table.start + c.table.size;
        put_bytes(c.table.start, {c.side0_status});
        put_bytes(side1, {c.side1_status});
        std::vector<u32> expected = snapshot();
        // A status is negative from 0x80 up. The sweep case has 0x7F on side 1 and must be
        // written, while the pod case has 0x80 there and must be skipped.
        const bool write0 = c.side0_status < 0x80, write1 = c.side1_status < 0x80;
        // Turns an address into an index in the snapshot. For the gun order, side 0 is 0x060F14A8
        // + 1 - 0x060F149C = 13 and side 1 is three further on, 16. Comparing whole snapshots also
        // catches a store to a neighbouring byte.
        if (write0) expected[c.table.start + c.offset - kRecords] = 0x1E;
        if (write1) expected[side1 + c.offset - kRecords] = 0x1E;
        ctx.r[0] = 0x0BADF00D;
        run(c.fn, 0x1234561E); // only the low byte is stored
        EXPECT_EQ(snapshot(), expected);
        EXPECT_EQ(ctx.r[4], 0x1234561Eu);
        // The value reaches r0 only on the way to a store, so when both sides are destroyed the
        // marker set above must still be there.
        EXPECT_EQ(ctx.r[0], write0 || write1 ? 0x1234561Eu : 0x0BADF00Du);
        // Side 1 is examined last, so its sign-extended status is what remains in r2.
        EXPECT_EQ(ctx.r[2], exts8(c.side1_status));
        const u32 end = c.table.start + 2 * c.table.size;
        EXPECT_EQ(ctx.r[5], end);
        EXPECT_EQ(ctx.r[6], end);
        EXPECT_EQ(ctx.r[7], end);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(get32(kStack - 4), c.table.start); // the reserved word
    }
}

TEST_F(PartOrdersTest, counters_count_negative_statuses_of_their_kind) {
    struct Case {
        const char* name;
        SH2Fn fn;
        Table table;
        // The bytes start at the first arm, not at the table under test: pods begin at index 8 and
        // guns at index 12. In "pods ignore the arms" the pod statuses are 1 and 2, and the 0xFF
        // bytes beside them are commands, so the count is 0.
        std::vector<u8> bytes;
        u32 expected;
    } const cases[] = {
        {"nothing started", p_stg_s::f_060E4BB8, kArms, {}, 0},
        {"arms: one", p_stg_s::f_060E4BB8, kArms, {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}, 1},
        {"pods: both, any negative",
         p_stg_s::f_060E4B98,
         kPods,
         {0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0xFE, 0},
         2},
        {"pods ignore the arms",
         p_stg_s::f_060E4B98,
         kPods,
         {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 1, 0xFF, 2, 0xFF},
         0},
        {"guns: unaligned side 1",
         p_stg_s::f_060E4B78,
         kGuns,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0, 0},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records(c.bytes);
        const std::vector<u32> before = snapshot();
        run(c.fn, 0x44444444);
        EXPECT_EQ(ctx.r[0], c.expected);
        EXPECT_EQ(ctx.r[5], c.expected);
        const u32 end = c.table.start + 2 * c.table.size;
        EXPECT_EQ(ctx.r[4], end);
        EXPECT_EQ(ctx.r[6], end);
        EXPECT_EQ(ctx.r[7], c.table.start);
        // For the guns, side 1 starts at the odd address 0x060F14AB. Its 0xFF must arrive here as
        // 0xFFFFFFFF.
        EXPECT_EQ(ctx.r[2], exts8(get8(c.table.start + c.table.size)));
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(snapshot(), before);
    }
}

// A direction spans 2048 angle units centred on its own angle, so 1023 still gives 1 and 1024
// gives 2. The two sides mirror each other and add up to 34, as in 2 and 32 or 17 and 17, except
// straight ahead, where side 0 gets 1 and side 1 gets 0.
TEST_F(PartOrdersTest, side_targets_mirror_the_angle_into_32_directions) {
    struct Case {
        u32 angle;
        u8 side0, side1;
    } const cases[] = {
        {0xFFFFFC00, 1, 0},                                        // -1024
        {1023, 1, 0},        {1024, 2, 32},   {0xFFFFFBFF, 32, 2}, // -1025
        {0x7C00, 17, 17},    {32767, 17, 17}, {0x8000, 17, 17},
        {0xABCD0400, 2, 32}, // only the low half counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // Both statuses are negative on purpose: unlike the setters tested above, this routine
        // stores its targets for destroyed arms too.
        put_bytes(kRecords, {0xFF, 0, 0x55, 0x66, 0xFF, 0, 0x77, 0x88});
        run(p_stg_s::f_060E43D0, c.angle);
        EXPECT_EQ(get8(0x060F149D), c.side0);
        EXPECT_EQ(get8(0x060F14A1), c.side1);
        EXPECT_EQ(ctx.r[0], c.side1);
        // Status, layout and sweep bytes are not touched, destroyed or not.
        EXPECT_EQ(get8(0x060F149C), 0xFFu);
        EXPECT_EQ(get16(0x060F149E), 0x5566u);
        EXPECT_EQ(get16(0x060F14A2), 0x7788u);
    }
    // This routine gives both sides the same low byte, so 0x118 is stored as 0x18. The 0x33 filler
    // makes the stored 0 visible, and the statuses are still 0xFF from the loop above.
    for (const auto& [value, stored] : {std::pair{24u, 24u}, {0u, 0u}, {0x118u, 0x18u}}) {
        put_bytes(0x060F149D, {0x33});
        put_bytes(0x060F14A1, {0x33});
        run(p_stg_s::f_060E43C0, value);
        EXPECT_EQ(get8(0x060F149D), stored);
        EXPECT_EQ(get8(0x060F14A1), stored);
    }
}

TEST_F(PartOrdersTest, gun_angles_take_two_draws_whatever_the_status) {
    for (u32 seed : {0u, 0x12345678u, 0xFFFFFFFFu, 0x00000007u}) {
        SCOPED_TRACE(seed);
        put32(kRandomSeed, seed);
        // The filler 127 can never be a result, because both results leave 2 when divided by 4. A
        // skipped store would therefore show.
        put_bytes(0x060F14A8, {0xFF, 127, 9, 0xFF, 127, 9});
        run(p_stg_s::f_060E399C, 0);
        u32 s = seed;
        // Masking with 28 gives a multiple of 4 from 0 to 28, so this angle runs from -22 to 6 and
        // the next from -6 to 22, both kept as bytes. A draw of 0 gives -22, stored as 0xEA.
        const u32 a = ((next_random(s) & 28) - 22) & 0xFF;
        const u32 b = ((next_random(s) & 28) - 6) & 0xFF;
        EXPECT_EQ(get8(0x060F14A9), a);
        EXPECT_EQ(get8(0x060F14AC), b);
        // The seed must match the state after exactly two draws; a third draw, or a missing one,
        // would leave another value here.
        EXPECT_EQ(get32(kRandomSeed), s);
        for (u32 v : {a, b})
            EXPECT_EQ(v & 3, 2u); // never 0, 1 or 127
        EXPECT_EQ(get8(0x060F14A8), 0xFFu);
        EXPECT_EQ(get8(0x060F14AA), 9u);
        EXPECT_EQ(get8(0x060F14AB), 0xFFu);
        EXPECT_EQ(get8(0x060F14AD), 9u);
    }
}

} // namespace
} // namespace stg_s_test
