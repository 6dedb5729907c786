// The backup lane access by op and the exchange services: the queue takers,
// the block copies, the change marker and the count-down and hold release.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace board_test {
namespace {

using namespace p_services;

// An even base, which puts the value's bytes at + 1, + 3, + 5 and + 7.
constexpr u32 kLane = 0x20181000;

class Exchange : public BoardProgramTest {
  protected:
    void SetUp() override {
        BoardProgramTest::SetUp();
        // Dispatch targets in op order: 16-bit read, 32-bit read, 16-bit write, 32-bit write. The
        // access routine picks one by op times four, so a changed order would run the wrong
        // operation.
        const u32 ops[] = {0x0600142C, 0x0600143E, 0x06001458, 0x06001464};
        for (u32 k = 0; k < 4; k++)
            put32(kBackupOpTable + 4 * k, ops[k]);
    }
    // Calls the dispatcher with the op in r4, the lane base in r5 and the value in r6. Reads
    // answer in r0 and are given 0 as a value they do not need.
    void access(u32 op, u32 base, u32 value) {
        ctx.r[4] = op;
        ctx.r[5] = base;
        ctx.r[6] = value;
        run(f_06001412);
    }
};

TEST_F(Exchange, lane_values_lie_on_the_odd_bytes_most_significant_first) {
    backup_byte(kLane + 1) = 0x12;
    backup_byte(kLane + 3) = 0x34;
    access(backup_op::kRead16, kLane, 0);
    EXPECT_EQ(ctx.r[0], 0x1234u);
    EXPECT_EQ(ctx.r[1], 0x34u);
    // The pointer stops on the last byte read, not behind it.
    EXPECT_EQ(ctx.r[5], kLane + 3);
    EXPECT_EQ(ctx.r[4], 0u);

    for (u32 k = 0; k < 4; k++)
        backup_byte(kLane + 1 + 2 * k) = u8(k + 1);
    access(backup_op::kRead32, kLane, 0);
    EXPECT_EQ(ctx.r[0], 0x01020304u);
    EXPECT_EQ(ctx.r[2], 0u);
    EXPECT_EQ(ctx.t, 1u);

    // The upper half 0xABCD must not be stored. The value is shifted right by eight once between
    // its two bytes, which leaves 0x00ABCD12 in r6; the zero on top shows a logical shift.
    access(backup_op::kWrite16, kLane, 0xABCD1234);
    EXPECT_EQ(backup_byte(kLane + 1), 0x12);
    EXPECT_EQ(backup_byte(kLane + 3), 0x34);
    EXPECT_EQ(backup_byte(kLane + 5), 0x03); // untouched
    EXPECT_EQ(ctx.r[0], kBackupOpTable);
    EXPECT_EQ(ctx.r[1], 0x06001458u);
    // Writes walk downwards, so the pointer ends on the first odd byte.
    EXPECT_EQ(ctx.r[5], kLane + 1);
    EXPECT_EQ(ctx.r[6], 0x00ABCD12u);

    access(backup_op::kWrite32, kLane, 0x11223344);
    EXPECT_EQ(ctx.r[0], 0u);
    // Three shifts for four bytes leave the top byte, 0x11, in r6.
    EXPECT_EQ(ctx.r[6], 0x11u);
    access(backup_op::kRead32, kLane, 0);
    EXPECT_EQ(ctx.r[0], 0x11223344u);

    // An odd base puts every access on the even bytes: reads 0xFF, writes lost.
    access(backup_op::kWrite32, kLane + 1, 0);
    access(backup_op::kRead32, kLane + 1, 0);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    // The value written through the even base must have survived the misplaced write.
    access(backup_op::kRead32, kLane, 0);
    EXPECT_EQ(ctx.r[0], 0x11223344u);
    EXPECT_EQ(ticks(), 0);
}

TEST_F(Exchange, the_write_goes_from_the_highest_byte_down) {
    std::vector<u32> stores;
    // The watch callback is a plain function pointer, so its lambda cannot capture. A static
    // pointer is reachable without a capture and is set to this run's vector before the watch can
    // fire.
    static std::vector<u32>* log;
    log = &stores;
    // The watch takes the address without bit 29, the SH-2's cache-through bit, and covers the
    // eight bytes of a 32-bit lane.
    sh2_set_watch(kLane & 0xDFFFFFFF, 8);
    // Offset in the lane and byte, packed.
    g_sh2_watch_report = [](u32 address, u32 value, int, const void*) {
        log->push_back((address & 0xFF) << 8 | (value & 0xFF));
    };
    access(backup_op::kWrite32, kLane, 0x11223344);
    // 0x0744 is byte 0x44 at offset 7. The low byte goes out first because the value shifts right
    // while the address steps down by two.
    EXPECT_EQ(stores, (std::vector<u32>{0x0744, 0x0533, 0x0322, 0x0111}));
    // The op routines answer by address too, without the dispatch.
    ctx.r[5] = kLane;
    run(f_0600143E);
    EXPECT_EQ(ctx.r[0], 0x11223344u);
    // The scaled op of the last dispatched write is still in r4, which shows that the direct call
    // skipped the table.
    EXPECT_EQ(ctx.r[4], backup_op::kWrite32 * 4);
}

// Both takers keep a read index with the write index in the byte after it. They step the read
// index modulo 16 and leave the write index alone.
TEST_F(Exchange, the_takers_read_a_ring_of_sixteen) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 read_index, entries;
        u32 read, write, entry;
        u32 r0, read_after, t;
    };
    // Equal indexes mean empty and set T, but the answer differs: 0 from the credit events, -1
    // from the coin queue. Empty rows still hold an entry, so returning the stale slot would be
    // noticed. Index 15 steps to 0, and entry 0x82 comes back as 0xFFFFFF82 because SH-2 byte
    // loads extend the sign.
    const Case cases[] = {
        {"empty credit events", f_06001198, kCreditEventRead, kCreditEvents, 3, 3, 2, 0, 3, 1},
        {"credit event", f_06001198, kCreditEventRead, kCreditEvents, 4, 6, 2, 2, 5, 0},
        {"empty coin queue", f_060011E6, kCoinQueueRead, kCoinQueue, 0, 0, 1, 0xFFFFFFFF, 0, 1},
        {"coin slot wraps the index", f_060011E6, kCoinQueueRead, kCoinQueue, 15, 0, 1, 1, 0, 0},
        {"entry sign-extended", f_060011E6, kCoinQueueRead, kCoinQueue, 7, 8, 0x82, 0xFFFFFF82, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put8(c.read_index, c.read);
        put8(c.read_index + 1, c.write);
        put8(c.entries + c.read, c.entry);
        run(c.fn);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(get8(c.read_index), c.read_after);
        EXPECT_EQ(get8(c.read_index + 1), c.write);
        EXPECT_EQ(ctx.r[3], c.write);
        EXPECT_EQ(ctx.r[4], c.read);
        EXPECT_EQ(ctx.r[5], kServicesState);
        EXPECT_EQ(ctx.t, c.t);
    }
    // The last row left both indexes at 8, so another take finds nothing.
    run(f_060011E6); // after the wrap: empty
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
}

TEST_F(Exchange, the_copies_move_exactly_their_bytes) {
    stv_test::put_bytes(0x06003000, {0x01, 0x00, 0x00, 0x81});
    // A guard byte just past the four-byte destination.
    put8(kInPlayBytes + 4, 0x77);
    ctx.r[4] = 0x06003000;
    run(f_060011C8);
    EXPECT_EQ(get32(kInPlayBytes), 0x01000081u);
    EXPECT_EQ(get8(kInPlayBytes + 4), 0x77u);
    // The last byte moved, 0x81, with its sign extended by the load.
    EXPECT_EQ(ctx.r[1], 0xFFFFFF81u);
    EXPECT_EQ(ctx.r[3], kInPlayBytes + 3);
    EXPECT_EQ(ctx.r[4], 0u);
    EXPECT_EQ(ctx.r[5], kInPlayBytes + 4);
    EXPECT_EQ(ctx.r[6], 0x06003004u);
    EXPECT_EQ(ticks(), 1);

    // Twenty different bytes: sixteen of player records, then the mode byte and the three after
    // it.
    for (u32 k = 0; k < 20; k++)
        put8(kCreditReport + k, 0x10 + k);
    put8(0x06003000 + 20, 0xEE);
    ctx.r[4] = 0x06003000;
    run(f_060014E0);
    for (u32 k = 0; k < 20; k++)
        EXPECT_EQ(get8(0x06003000 + k), 0x10 + k);
    EXPECT_EQ(get8(0x06003000 + 16), get8(kReportModeByte));
    EXPECT_EQ(get8(0x06003000 + 20), 0xEEu);
    EXPECT_EQ(ctx.r[3], 0x06003000u + 19);
    EXPECT_EQ(ctx.r[5], 0x06000754u);
    EXPECT_EQ(ctx.r[6], 0x06003000u + 20);
    // The counts fit a loop that moves two bytes a pass: 4 bytes need one branch back, 20 bytes
    // need nine.
    EXPECT_EQ(ticks(), 1 + 9);
}

TEST_F(Exchange, the_marker_and_the_release_service) {
    // Two runs still give 1: the service sets the marker and does not count.
    run(f_06001190);
    run(f_06001190);
    EXPECT_EQ(get8(kBookkeepingDirty), 1u);
    struct Case {
        u32 r4, flags_after, hold_after, t;
    };
    // Request 0 clears flag bit 5 and request 1 clears the 16-bit hold word; both set T. Other
    // numbers, -1 among them, change nothing and clear T.
    const Case cases[] = {{0, 0xFFFFFFDF, 0xFFFF, 1},
                          {1, 0xFFFFFFFF, 0, 1},
                          {2, 0xFFFFFFFF, 0xFFFF, 0},
                          {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r4);
        put32(kServicesFlags, 0xFFFFFFFF);
        // The 32-bit store also fills the halfword beside the hold word, so a clear that is too
        // wide would show there.
        put32(kStartHold, 0xFFFFFFFF);
        ctx.r[4] = c.r4;
        run(f_0600120E);
        EXPECT_EQ(get32(kServicesFlags), c.flags_after);
        EXPECT_EQ(get16(kStartHold), c.hold_after);
        EXPECT_EQ(get16(kSecondTicks), 0xFFFFu); // the pace counter beside the hold word
        EXPECT_EQ(ctx.t, c.t);
    }
}

} // namespace
} // namespace board_test
