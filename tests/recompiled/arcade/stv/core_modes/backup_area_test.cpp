// The backup area's checksums, counters and byte entries.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

class BackupArea : public StvTest {};

TEST_F(BackupArea, checksum_sum_takes_odd_bytes_as_signed_and_nothing_for_no_count) {
    struct Case {
        // Signed, so -1 means no bytes rather than a huge count. Both 0 and -1 must ignore the
        // 0x55 that is stored.
        i32 count;
        std::initializer_list<u8> bytes; // stored bytes from +1
        u32 sum;
    };
    const Case cases[] = {
        {0, {0x55}, 0},
        {-1, {0x55}, 0},
        {1, {0xFF}, 0xFFFFFFFF},
        {3, {0xFF, 0x01, 0x80}, u32(-128)},
        {2, {0x7F, 0x7F, 0x40}, 0xFE},
    };
    for (const Case& c : cases) {
        std::memset(g_board.backup, 0, sizeof g_board.backup);
        // The area keeps its data on odd addresses only, so the first stored byte is at offset 1
        // and the next ones follow two apart.
        u32 off = 1;
        for (u8 b : c.bytes) {
            stored(off) = b;
            off += 2;
        }
        ctx.r[4] = kAreaBase;
        ctx.r[5] = u32(c.count);
        run(f_06004E52);
        // 0xFF, 0x01 and 0x80 add up as -1 + 1 - 128 = -128. In the last case the count of 2
        // leaves out the third byte: 0x7F + 0x7F = 0xFE.
        EXPECT_EQ(ctx.r[0], c.sum) << c.count;
    }
}

// With every stored byte at -1 the sum is minus the number of bytes: 136 in the settings part and
// 1695 in the bookkeeping part.
TEST_F(BackupArea, refreshes_store_the_signed_sum_of_their_part_on_the_lane) {
    for (u32 i = 0; i < area::kAllBytes; i++)
        stored(1 + 2 * i) = 0xFF;
    run(f_06004FDC);
    EXPECT_EQ(lane32(area::kSettingsChecksum), u32(-136));
    run(f_06005020);
    EXPECT_EQ(ctx.r[0], 0u);
    // The settings checksum was written just before and is no longer all 0xFF, so an exact -1695
    // also shows that the checksum is not part of this sum.
    EXPECT_EQ(lane32(area::kBookkeepingChecksum), u32(-1695));

    // A sum of 0x12345678 appears most significant byte first on the odd addresses.
    std::memset(g_board.backup, 0, sizeof g_board.backup);
    g_service_calls.clear();
    ctx.r[4] = 3;
    ctx.r[5] = kAreaBase + area::kSettingsChecksum;
    ctx.r[6] = 0x12345678;
    lane_access_stand_in(ctx);
    EXPECT_EQ(stored(0xEE1), 0x12);
    EXPECT_EQ(stored(0xEE7), 0x78);
    // 0x111 is the first byte of the bookkeeping part. From there to 0xE4D there are (0xE4D -
    // 0x111) / 2 + 1 = 1695 odd bytes.
    stored(0x111) = 0x05;
    stored(0xE4D) = 0xFE; // the next-slot byte is the last one summed
    stored(0xE4F) = 0x40; // outside the part
    run(f_06005020);
    // 0x05 plus 0xFE taken as -2 gives 3; the 0x40 after the end must not count.
    EXPECT_EQ(lane32(area::kBookkeepingChecksum), 3u);
    EXPECT_EQ(lane32(area::kSettingsChecksum), 0x12345678u);
}

TEST_F(BackupArea, bookkeeping_refresh_is_off_while_the_part_is_known_bad) {
    // With this flag set the refresh returns -1 and makes no lane access, so the old checksum
    // stays and the part is not made to look valid.
    put8(kBookkeepingFaultFlag, 0xFF);
    stored(0x111) = 9;
    put_lane32(area::kBookkeepingChecksum, 0x00ABCDEF);
    run(f_06005020);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_TRUE(g_service_calls.empty());
    EXPECT_EQ(lane32(area::kBookkeepingChecksum), 0x00ABCDEFu);
}

TEST_F(BackupArea, counters_count_up_to_0xFFFE_and_stay_there) {
    struct Case {
        u32 before, after;
        // Below the ceiling the counter is read twice and written once. From 0xFFFD upwards one
        // read is enough and 0xFFFE is stored, which also brings 0xFFFF back down to 0xFFFE.
        size_t reads;
    };
    const Case cases[] = {
        {0x0000, 0x0001, 2}, {0x1234, 0x1235, 2}, {0xFFFC, 0xFFFD, 2},
        {0xFFFD, 0xFFFE, 1}, {0xFFFE, 0xFFFE, 1}, {0xFFFF, 0xFFFE, 1},
    };
    for (const Case& c : cases) {
        g_service_calls.clear();
        put_lane16(area::kShipCounters, c.before);
        // The neighbouring counter starts four addresses further on, because 16 bits take two odd
        // bytes. It must not be disturbed by the write.
        put_lane16(area::kShipCounters + 4, 0x4444);
        mark_saved();
        ctx.r[4] = kAreaBase + area::kShipCounters;
        run(f_0600505A);
        EXPECT_EQ(lane16(area::kShipCounters), c.after) << std::hex << c.before;
        EXPECT_EQ(lane16(area::kShipCounters + 4), 0x4444u);
        EXPECT_EQ(lane_calls(lane::kRead16), c.reads);
        EXPECT_EQ(lane_calls(lane::kWrite16), 1u);
        expect_saved();
    }
}

TEST_F(BackupArea, byte_entry_address_is_the_odd_byte_after_the_checksums) {
    // The base is read from memory on every call, so the result has to follow this value. Entry 7
    // is at base + 0xEF1 + 14 = base + 0xEFF.
    put32(kBackupAreaBase, 0x20180F00);
    for (u32 i : {0u, 1u, 7u}) {
        ctx.r[4] = i;
        run(f_0600582C);
        EXPECT_EQ(ctx.r[0], 0x20180F00 + 0xEF1 + 2 * i);
    }
}

TEST_F(BackupArea, calls_poll_the_budget_outside_combat) {
    ctx.r[4] = kAreaBase + area::kShipCounters;
    run(f_0600505A);
    // Three ticks match the three lane accesses of an ordinary count, two reads and one write.
    EXPECT_EQ(ticks(), 3);
}

} // namespace
} // namespace stv_test
