/*
 * Tests the CD layer's lock and the routines that depend on it or on the transfer slot. Taking the
 * lock gives a serial, kept in the work record and, through the channel wrappers, in the channel's
 * own record; later calls present it to prove they hold the current lock. The device connection
 * compares the serial before it starts. The last two tests check that ending a transfer or
 * releasing a chunk frees the slot even when the command fails.
 */
#include "tests/recompiled/saturn/mnk/disc_transfer/cd_layer_fixture.h"

namespace cd_layer_test {
namespace {

constexpr u32 kChannel = kScratch, kOther = kScratch + 0x40, kWords = kScratch + 0x80;

class LockTest : public CdLayerTest {
  protected:
    void SetUp() override {
        CdLayerTest::SetUp();
        run(0x06068238);
        // No take hands out this value, so a refused one can be seen to have left the record
        // alone.
        put32(kChannel + cd_channel::kSerial, 0xFFFFFFFF);
        put32(kOther + cd_channel::kSerial, 0xFFFFFFFF);
    }
};

// A second take answers -5 and leaves the serial as it was. Releasing a free lock gives -7, and
// releasing with an old serial gives -9 and keeps the lock held.
TEST_F(LockTest, serials_grow_by_take_and_only_the_current_one_releases) {
    EXPECT_EQ(run(0x06066F50), 0u);
    EXPECT_EQ(run(0x06066F50), u32(-5));
    EXPECT_EQ(field(cd_work::kLockSerial), 0u);
    EXPECT_EQ(run(0x06066F80, 0), 0u);
    EXPECT_EQ(run(0x06066F80, 0), u32(-7));
    EXPECT_EQ(run(0x06066F50), 1u);
    EXPECT_EQ(run(0x06066F80, 0), u32(-9));
    EXPECT_EQ(field(cd_work::kLockHeld), 1u);

    // Any held value other than 0 counts, and the answer is still 1, as the 7 shows.
    struct Case {
        u32 held, serial, asked, want;
    } tests[] = {{0, 3, 3, 0}, {1, 3, 3, 1}, {1, 3, 2, 0}, {7, 3, 3, 1}};
    for (const Case& c : tests) {
        set_field(cd_work::kLockHeld, c.held);
        set_field(cd_work::kLockSerial, c.serial);
        EXPECT_EQ(run(0x06066FA2, c.asked), c.want);
    }

    // The serial goes from 0x7FFFFFFF to 0 rather than negative, so it cannot be mistaken for an
    // error code.
    set_field(cd_work::kLockHeld, 0);
    set_field(cd_work::kLockSerial, 0x7FFFFFFF);
    EXPECT_EQ(run(0x06066F50), 0u);
    EXPECT_EQ(field(cd_work::kLockSerial), 0u);
}

TEST_F(LockTest, channel_wrappers_keep_the_serial_in_the_record) {
    EXPECT_EQ(run(0x06066B82, kChannel), 1u);
    EXPECT_EQ(get32(kChannel + cd_channel::kSerial), 0u);
    EXPECT_EQ(run(0x06066B82, kOther), 0u);
    EXPECT_EQ(get32(kOther + cd_channel::kSerial), 0xFFFFFFFFu);
    EXPECT_EQ(run(0x06066BAA, kChannel), 1u);
    EXPECT_EQ(run(0x06066BAA, kOther), 0u);
    EXPECT_EQ(run(0x06066BB6, kChannel), 0u);
    // A release leaves the old serial in the record. The check that follows must therefore look at
    // the held mark too, not only at the serial.
    EXPECT_EQ(get32(kChannel + cd_channel::kSerial), 0u);
    EXPECT_EQ(run(0x06066BAA, kChannel), 0u);
    EXPECT_EQ(run(0x06066BB6, kChannel), u32(-7));
    EXPECT_EQ(run(0x06066B82, kOther), 1u);
    // The lock now belongs to the other channel under serial 1, so the old serial 0 gives -9
    // instead of -7.
    EXPECT_EQ(run(0x06066BB6, kChannel), u32(-9));
}

TEST_F(LockTest, the_device_connection_starts_only_for_a_taken_filter_and_the_serial) {
    static std::vector<u32> steps;
    steps.clear();
    stand_in(cd_device::kStep, [](SH2Context& c) {
        // The filter is read from the record here, so it must be stored before the step runs.
        steps.push_back(get32(cd_work_record() + cd_work::kDeviceFilter));
        st32(cd_work_record() + cd_work::kDeviceState, 0);
        c.r[0] = 0;
        rts(c);
    });
    put_bytes(kWork + 24 + 9, {1});
    // The entry for filter 4 is 2, which does not count as taken; only the 1 at filter 9 does.
    put_bytes(kWork + 24 + 4, {2});
    set_field(cd_work::kLockSerial, 6);
    set_field(cd_work::kLockHeld, 0);
    // The filter is checked before the serial, so {4, 5} gives -7 though both are wrong. 0xFF
    // needs no entry in the table. The lock is not held here: only the serial is compared.
    struct Case {
        u32 filter, serial, want;
    } cases[] = {{4, 6, u32(-7)}, {9, 5, u32(-9)}, {4, 5, u32(-7)}, {9, 6, 0}, {0xFF, 6, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(run(0x060670B2, c.filter, c.serial), c.want) << c.filter << " " << c.serial;
    EXPECT_EQ(steps, (std::vector<u32>{9, 0xFF}));

    // Through the channel: the run's end decides.
    put32(kChannel + cd_channel::kFilter, 9);
    put32(kChannel + cd_channel::kSerial, 6);
    EXPECT_EQ(run(0x06066B46, kChannel), 1u);
    // The step still runs and answers 0, but the layer's error turns the wrapper's answer to 0.
    put32(kCdLayerError, u32(-13));
    EXPECT_EQ(run(0x06066B46, kChannel), 0u);
    put32(kChannel + cd_channel::kSerial, 2);
    steps.clear();
    EXPECT_EQ(run(0x06066B46, kChannel), 0u);
    // The error is still set, so the answer alone proves nothing; the missing step shows that the
    // serial stopped it.
    EXPECT_TRUE(steps.empty());
}

TEST_F(LockTest, the_transfer_end_frees_the_slot_whatever_the_command_answered) {
    static u32 end_result;
    static int ends;
    ends = 0;
    stand_in(kCdEndTransfer, [](SH2Context& c) {
        ends++;
        put32(c.r[4], 0x400);
        c.r[0] = end_result;
        rts(c);
    });
    // An empty slot gives -7 and sends no command. A refused command gives -10, whatever its own
    // code, and frees the slot all the same.
    struct Case {
        u32 slot, result, want;
        int sends;
    } cases[] = {{0xFFFFFFFF, 0, u32(-7), 0}, {3, 0, 0, 1}, {3, u32(-6), u32(-10), 1}};
    for (const Case& c : cases) {
        ends = 0;
        end_result = c.result;
        set_field(cd_work::kTransferPartition, c.slot);
        EXPECT_EQ(run(0x06067216, kWords), c.want);
        EXPECT_EQ(ends, c.sends);
        EXPECT_EQ(field(cd_work::kTransferPartition), 0xFFFFFFFFu);
    }
    EXPECT_EQ(get32(kWords), 0x400u);
}

TEST_F(LockTest, the_release_of_a_chunk_ends_the_transfer_and_moves_the_position_on) {
    static std::vector<u32> seeks;
    static int ends;
    seeks.clear();
    ends = 0;
    stand_in(kCdEndTransfer, [](SH2Context& c) {
        ends++;
        c.r[0] = u32(-6); // a failed end is not looked at
        rts(c);
    });
    stand_in(0x060668DC, [](SH2Context& c) {
        seeks.insert(seeks.end(), {c.r[4], c.r[5], c.r[6]});
        c.r[0] = 104;
        rts(c);
    });
    constexpr u32 kSource = kScratch + 0x100, kChunk = kScratch + 0x200;
    // A pass of 0xFFFFFFFF means the chunk's own count, the 3 at offset 12. Zero is taken as given
    // and moves the position by 0.
    struct Case {
        u32 pass, moved;
    } cases[] = {{0xFFFFFFFF, 3}, {7, 7}, {0, 0}};
    for (const Case& c : cases) {
        seeks.clear();
        ends = 0;
        set_field(cd_work::kTransferPartition, 4);
        put32(kChunk + 12, 3);
        put32(kChunk + 16, 1);
        mark_saved();
        EXPECT_EQ(run(0x06066B00, kSource, kChunk, c.pass), 104u);
        expect_saved();
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(seeks, (std::vector<u32>{kSource, c.moved, 1}));
        // The word at 16 is handed to the seek as 1 and then cleared, so it is used only once.
        EXPECT_EQ(get32(kChunk + 16), 0u);
        EXPECT_EQ(field(cd_work::kTransferPartition), 0xFFFFFFFFu);
    }
}

} // namespace
} // namespace cd_layer_test
