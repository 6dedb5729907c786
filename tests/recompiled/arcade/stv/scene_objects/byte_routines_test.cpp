// The absolute value, the byte move and the byte fill: their results and
// registers, the move's direction by the addresses alone, the watch reports
// in store order, the per-pass charges and the bus wait of a move from the
// cartridge ROM area into sound RAM.
#include <vector>

#include "tests/recompiled/arcade/stv/scene_objects/runtime_fixture.h"

namespace runtime_test {
namespace {

constexpr u32 kBlock = 0x06034000;

struct Stored {
    u32 address, value;
    bool operator==(const Stored&) const = default;
};
std::vector<Stored> g_stored;
// Byte stores only: the low byte is the one stored.
void record(u32 address, u32 value, int, const void*) {
    g_stored.push_back({address, value & 0xFF});
}

class ByteTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        g_stored.clear();
    }
    void move(u32 to, u32 from, u32 count) {
        ctx.r[4] = to;
        ctx.r[5] = from;
        ctx.r[6] = count;
        run(p_stv::f_0605377C);
        EXPECT_EQ(ctx.r[0], to);
        EXPECT_EQ(ctx.t, 1u);
    }
    void watch_stores() {
        sh2_set_watch(0x06000000, 0x100000);
        g_sh2_watch_report = record;
    }
};

TEST_F(ByteTest, absolute_value) {
    struct Case {
        u32 value, result, t;
    };
    const Case cases[] = {{7, 7, 1}, {u32(-5), 5, 0}, {0, 0, 0}, {0x80000000, 0x80000000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value);
        mark_registers();
        ctx.r[4] = c.value;
        run(p_stv::f_0605376C);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.t, c.t);
        expect_kept(1, 3);
        expect_kept(5, 14);
    }
}

TEST_F(ByteTest, overlapping_moves_copy_the_bytes_as_they_were) {
    for (i32 shift : {1, -1}) {
        SCOPED_TRACE(shift);
        put_bytes(kBlock, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
        move(kBlock + 1 + u32(shift), kBlock + 1, 4);
        const u32 at = kBlock + 1 + u32(shift);
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(get8(at + k), 0x22u + 0x11 * k) << k;
        EXPECT_EQ(ctx.r[5], 4u);
        EXPECT_EQ(ctx.r[7], 0u);
    }
    // A forward copy leaves r1 past the destination; r3 is the last byte, sign-extended.
    put_bytes(kBlock + 0x100, {0x01, 0x80});
    move(kBlock + 0x80, kBlock + 0x100, 2);
    EXPECT_EQ(ctx.r[1], kBlock + 0x82);
    EXPECT_EQ(ctx.r[3], 0xFFFFFF80u);
}

TEST_F(ByteTest, a_destination_above_the_source_is_stored_last_byte_first) {
    put_bytes(kBlock, {1, 2, 3});
    watch_stores();
    move(kBlock + 0x40, kBlock, 3);
    EXPECT_EQ(g_stored, (std::vector<Stored>{{kBlock + 0x42, 3}, {kBlock + 0x41, 2}, {kBlock + 0x40, 1}}));
    EXPECT_EQ(ctx.r[1], kBlock + 0x40);
    g_stored.clear();
    move(kBlock + 0x80, kBlock + 0x100, 2);
    EXPECT_EQ(g_stored, (std::vector<Stored>{{kBlock + 0x80, 0}, {kBlock + 0x81, 0}}));
}

TEST_F(ByteTest, moves_with_nothing_to_move) {
    watch_stores();
    mark_registers();
    ctx.r[4] = ctx.r[5] = kBlock;
    ctx.r[6] = 9;
    run(p_stv::f_0605377C);
    EXPECT_EQ(ctx.r[0], kBlock);
    EXPECT_EQ(ctx.t, 1u);
    expect_kept(1, 3);
    expect_kept(7, 14);
    for (u32 to : {kBlock - 8, kBlock + 8}) {
        mark_registers();
        move(to, kBlock, 0);
        EXPECT_EQ(ctx.r[1], to);
        EXPECT_EQ(ctx.r[3], mark(3));
        EXPECT_EQ(ctx.r[5], 0u);
        EXPECT_EQ(ctx.r[7], 0u);
    }
    EXPECT_TRUE(g_stored.empty());
}

TEST_F(ByteTest, passes_charge_once_combat_is_on_and_poll_on_the_way_back) {
    struct Case {
        u32 to, from, count, units;
    };
    // Combat comes on at the first byte store, inside the first pass.
    const Case cases[] = {
        {kBlock + 0x40, kBlock, 1, 3},
        {kBlock + 0x40, kBlock, 3, 2 * 11 + 3},
        {kBlock, kBlock + 0x40, 1, 3 + 3},
        {kBlock, kBlock + 0x40, 3, 2 * 11 + 3 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.to << " " << c.from << " " << c.count);
        combat_from_first_store();
        move(c.to, c.from, c.count);
        EXPECT_EQ(units(), c.units);
    }
    sh2_set_watch(0, 0);
    set({});
    ctx.poll_budget = kBudget;
    move(kBlock + 0x40, kBlock, 5);
    EXPECT_EQ(ticks(), 4);
}

TEST_F(ByteTest, a_move_from_the_cartridge_into_sound_ram_waits_per_byte) {
    struct Case {
        const char* name;
        u32 to;
        Flags flags;
        u32 cpu;
        i32 ticks;
        u64 left;
    };
    // Nine passes go back with a poll each; 10 x 456 ns make 11 ticks and 160 ns.
    const Case cases[] = {
        {"into sound RAM", 0x05A00000, {}, 0, 9 + 11, 160},
        {"past the sound RAM window", 0x05A80000, {}, 0, 9, 0},
        {"slave in fast combat", 0x25A00000, {.fast = 1}, 1, 9 + 11, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set(c.flags);
        ctx.cpu = c.cpu;
        ctx.poll_budget = kBudget;
        stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
        move(c.to, 0x02000000, 10);
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_EQ(stv_timing::remainder_ns[c.cpu], c.left);
    }
    // On the master in fast combat no wait is charged; polls count one in 15.
    set({.fast = 1});
    ctx.cpu = 0;
    ctx.poll_budget = kBudget;
    stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
    move(0x05A00000, 0x02000000, 10);
    EXPECT_EQ(stv_timing::remainder_ns[0], 0u);
}

TEST_F(ByteTest, fill_stores_the_low_byte) {
    watch_stores();
    mark_registers();
    ctx.r[4] = kBlock;
    ctx.r[5] = 0x1234;
    ctx.r[6] = 3;
    run(p_stv::f_060537C0);
    EXPECT_EQ(g_stored, (std::vector<Stored>{{kBlock, 0x34}, {kBlock + 1, 0x34}, {kBlock + 2, 0x34}}));
    EXPECT_EQ(ctx.r[0], kBlock);
    EXPECT_EQ(ctx.r[3], 0u);
    EXPECT_EQ(ctx.r[7], 3u);
    EXPECT_EQ(ctx.t, 1u);
    expect_kept(8, 14);
    EXPECT_EQ(ticks(), 2);
    g_stored.clear();
    ctx.r[6] = 0;
    ctx.r[4] = kBlock + 0x10;
    run(p_stv::f_060537C0);
    EXPECT_TRUE(g_stored.empty());
    EXPECT_EQ(ctx.r[0], kBlock + 0x10);
    // Combat on from the first store: the second and third passes and the return.
    combat_from_first_store();
    ctx.r[4] = kBlock;
    ctx.r[6] = 3;
    run(p_stv::f_060537C0);
    EXPECT_EQ(units(), 2 * 8 + 3u);
}

} // namespace
} // namespace runtime_test
