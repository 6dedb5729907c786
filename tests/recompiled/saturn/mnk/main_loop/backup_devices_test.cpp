// Checksums, device detection, reading the saves and the room checks, against
// a fake backup library whose answers each case sets.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/backup_devices.h"
#include "tests/recompiled/saturn/mnk/main_loop/saves_fixture.h"

namespace {
using namespace saves_test;
using namespace p_mnk;

// The fake library's calls are looked up by the address of the service called, so these two sums
// are the keys that calls_to takes.
constexpr u32 kStat = kFakeServices + bup_slot::kStat;
constexpr u32 kRead = kFakeServices + bup_slot::kRead;

class BackupDevices : public SavesTest {
  protected:
    // Works as an independent reference for the checksum routines: bytes are added unsigned into a
    // 32-bit total, and both fill and the refresh check below depend on it.
    u32 sum(u32 a, u32 n) {
        u32 s = 0;
        for (u32 i = 0; i < n; i++)
            s += get8(a + i);
        return s;
    }
    // A block of made-up bytes and its matching checksum long.
    void fill(u32 block, u32 length, u32 checksum, u8 seed) {
        // The byte wraps at 256, so with seed 0x91 the block runs 0x91, 0x98, 0x9F and so on.
        // Bytes of 0x80 and up would make a sign-extending sum come out wrong.
        for (u32 i = 0; i < length; i++)
            put_bytes(block + i, {u8(seed + i * 7)});
        // The sum is read back from emulated memory, so the block's bytes have to be in place
        // first.
        put32(checksum, sum(block, length));
    }
    // A stored file: block bytes then the checksum long, matching or not.
    std::vector<u8> file_of(u32 length, u8 seed, bool matching) {
        std::vector<u8> f(length + 4);
        u32 s = 0;
        // The assignment inside the sum yields the stored byte, so what is added is already cut to
        // eight bits. Seed 0x20 starts the file with 0x20, 0x23, 0x26.
        for (u32 i = 0; i < length; i++)
            s += f[i] = u8(seed + i * 3);
        // Flipping the lowest bit leaves the stored checksum exactly one away from the true sum,
        // the smallest possible mismatch.
        if (!matching) s ^= 1;
        // The checksum is stored high byte first, as the SH-2 reads a long: 0x1234 becomes 00 00
        // 12 34.
        for (int k = 0; k < 4; k++)
            f[length + k] = u8(s >> (24 - 8 * k));
        return f;
    }
};

TEST_F(BackupDevices, checksum_is_the_plain_sum_of_unsigned_bytes) {
    struct Case {
        const char* name;
        std::vector<u8> bytes;
        u32 sum;
    };
    // The second case adds 0xFF + 0x01 = 0x100, where signed bytes would give -1 + 1 = 0. The
    // third is 3 x 0x80 + 0x7F = 0x1FF.
    const Case cases[] = {
        {"length 0", {}, 0},
        {"no sign extension", {0xFF, 0x01}, 0x100},
        {"several", {0x80, 0x80, 0x80, 0x7F}, 0x1FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_block(0x06030000, c.bytes);
        put_bytes(0x06030000 + u32(c.bytes.size()), {0x55}); // past the end: not summed
        ctx.r[4] = 0x06030000;
        ctx.r[5] = u32(c.bytes.size());
        run(f_060056FC);
        EXPECT_EQ(ctx.r[0], c.sum);
    }
}

TEST_F(BackupDevices, compare_and_refresh_both_blocks) {
    struct Block {
        const char* name;
        SH2Fn compare, refresh;
        u32 block, length, checksum;
    };
    const Block blocks[] = {
        {"settings", f_06005716, f_06005756, kDifficultySetting, kSettingsLength, kSettingsChecksum},
        {"scores", f_06005736, f_06005768, kScoresSave, kScoresLength, kScoresChecksum},
    };
    // The steps build on one another: a match, a mismatch from a changed byte, a refresh that
    // makes the pair match again, then a mismatch from the checksum. Without the refresh in
    // between, the last compare would fail for the earlier reason and prove nothing new.
    for (const Block& b : blocks) {
        SCOPED_TRACE(b.name);
        fill(b.block, b.length, b.checksum, 0x91);
        run(b.compare);
        EXPECT_EQ(ctx.r[0], 0u);
        put_bytes(b.block + b.length - 1, {u8(get8(b.block + b.length - 1) + 1)}); // last byte of the block
        run(b.compare);
        EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
        run(b.refresh);
        EXPECT_EQ(ctx.r[0], sum(b.block, b.length));
        EXPECT_EQ(get32(b.checksum), ctx.r[0]);
        // The change sits in the upper half of the long, so a compare limited to the low 16 bits
        // would miss it.
        put32(b.checksum, get32(b.checksum) + 0x10000); // the checksum long alone
        run(b.compare);
        EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    }
}

TEST_F(BackupDevices, detection_counts_devices_and_masks_unusable_ones) {
    // A configured device is asked for its status: 0 counts it and makes it the chosen one, so the
    // later of two good devices wins; 1 leaves it uncounted; 2 marks it unusable and clears its
    // bit in the result. The result starts from 3, so device 0 unusable gives 3 - 1 = 2 and device
    // 1 unusable gives 3 - 2 = 1. An absent or unconfigured device keeps its bit.
    struct Case {
        const char* name;
        u16 config[2];
        u32 answers[2];
        u32 result, count, chosen, results[2];
        size_t stats;
    };
    constexpr u32 kOld = 0x77; // what the results and the chosen device held before
    const Case cases[] = {
        {"the runtime's library: device 0 alone", {1, 0}, {0, 1}, 3, 1, 0, {0, kOld}, 1},
        {"no device configured", {0, 0}, {0, 0}, 3, 0, kOld, {kOld, kOld}, 0},
        {"device 0 unusable, device 1 fine", {1, 1}, {2, 0}, 2, 1, 1, {2, 0}, 2},
        {"device 1 unusable", {1, 1}, {0, 2}, 1, 1, 0, {0, 2}, 2},
        {"both unusable: chosen device kept", {1, 1}, {2, 2}, 0, 0, kOld, {2, 2}, 2},
        {"both fine: device 1 chosen", {1, 1}, {0, 0}, 3, 2, 1, {0, 0}, 2},
        {"device 0 absent from the library", {1, 1}, {1, 0}, 3, 1, 1, {1, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected call counts are exact for one case, so the fixture is set up afresh before
        // each.
        SetUp();
        put16(kBupConfig, c.config[0]);
        // Configuration entries are four bytes apart, and the word tested here is the first of
        // each.
        put16(kBupConfig + 4, c.config[1]);
        g_bup.stat_answer[0] = c.answers[0];
        g_bup.stat_answer[1] = c.answers[1];
        // A stale count that no case expects, so detection has to write the count even when it
        // finds no device.
        put32(kBupDeviceCount, 9);
        put32(kBupChosenDevice, kOld);
        put32(kBupResults, kOld);
        put32(kBupResults + 4, kOld);
        run(f_060058C0);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(get32(kBupDeviceCount), c.count);
        EXPECT_EQ(get32(kBupChosenDevice), c.chosen);
        EXPECT_EQ(get32(kBupResults), c.results[0]);
        EXPECT_EQ(get32(kBupResults + 4), c.results[1]);
        const auto stats = calls_to(kStat);
        ASSERT_EQ(stats.size(), c.stats);
        for (size_t i = 0; i < stats.size(); i++) {
            // Detection asks with a file size of 0, as it has no file to place yet, and gives each
            // device its own status record, picked by device number.
            EXPECT_EQ(stats[i].r5, 0u);
            EXPECT_EQ(stats[i].r6, kBupStatus + kBupStatusSize * stats[i].r4);
        }
    }
}

TEST_F(BackupDevices, reading_tries_counted_devices_in_turn) {
    // Answer 0 means read, 5 missing and 8 damaged; a file that reads but fails its checksum is
    // also turned into 8. The chosen device becomes the one that held the file, or 2 when none
    // did, even if just one device was counted. With no device counted the answer is 1 and nothing
    // else changes. Results are kept per device, so a device not asked keeps its old value.
    struct Case {
        const char* name;
        u32 count;
        u32 answers[2];
        bool matching;
        u32 result, chosen, results[2];
        size_t reads;
    };
    constexpr u32 kOld = 0x66;
    const Case cases[] = {
        {"no device counted: no call", 0, {0, 0}, true, 1, kOld, {kOld, kOld}, 0},
        {"missing file", 1, {5, 5}, true, 5, 2, {5, kOld}, 1},
        {"read with a matching checksum", 1, {0, 5}, true, 0, 0, {0, kOld}, 1},
        {"read with a wrong checksum", 1, {0, 5}, false, 8, 0, {8, kOld}, 1},
        {"library says damaged: no checksum test", 1, {8, 5}, true, 8, 0, {8, kOld}, 1},
        {"second device holds it", 2, {5, 0}, true, 0, 1, {5, 0}, 2},
        {"neither holds it: the last answer", 2, {1, 5}, true, 5, 2, {1, 5}, 2},
    };
    struct File {
        const char* name;
        SH2Fn read;
        u32 file_name, block, length;
    };
    const File files[] = {
        {"settings", f_0600594E, kSettingsFileName, kDifficultySetting, kSettingsLength},
        {"scores", f_06005A88, kScoresFileName, kScoresSave, kScoresLength},
    };
    for (const File& f : files)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.name) + ": " + c.name);
            SetUp();
            put32(kBupDeviceCount, c.count);
            put32(kBupChosenDevice, kOld);
            put32(kBupResults, kOld);
            put32(kBupResults + 4, kOld);
            // A marker that must survive when no device is read.
            put_bytes(f.block, {0xAB});
            for (u32 d = 0; d < 2; d++) {
                g_bup.read_answer[d] = c.answers[d];
                // The first byte of each file equals its seed, 0x20 for device 0 and 0x21 for
                // device 1, so the block shows which device it was filled from.
                g_bup.file[d] = file_of(f.length, u8(0x20 + d), c.matching);
            }
            run(f.read);
            EXPECT_EQ(ctx.r[0], c.result);
            EXPECT_EQ(get32(kBupChosenDevice), c.chosen);
            EXPECT_EQ(get32(kBupResults), c.results[0]);
            EXPECT_EQ(get32(kBupResults + 4), c.results[1]);
            const auto reads = calls_to(kRead);
            ASSERT_EQ(reads.size(), c.reads);
            for (size_t i = 0; i < reads.size(); i++) {
                EXPECT_EQ(reads[i].r4, i);
                EXPECT_EQ(reads[i].r5, f.file_name);
                EXPECT_EQ(reads[i].r6, f.block);
            }
            // A failed checksum does not restore the block: callers that get 8 find the damaged
            // file's bytes in it and have to replace them if they want defaults.
            if (c.result == 0 || c.result == 8) {
                EXPECT_EQ(get8(f.block), u32(0x20 + c.chosen)); // the bytes read stay
            }
            if (c.reads == 0) {
                EXPECT_EQ(get8(f.block), 0xABu);
            }
        }
}

TEST_F(BackupDevices, scores_read_from_the_chosen_device) {
    // Unlike the search above, this read asks one device and leaves both the chosen device and the
    // per-device results alone; the answer comes back in r0 alone. It still turns a wrong checksum
    // into 8.
    struct Case {
        const char* name;
        u32 chosen, answer;
        bool matching;
        u32 result;
    };
    const Case cases[] = {
        {"good file", 0, 0, true, 0},
        {"checksum wrong", 1, 0, false, 8},
        {"no device 2 in the library", 2, 5, true, 5},
        {"damaged", 0, 8, true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put32(kBupChosenDevice, c.chosen);
        put32(kBupResults, 0x44);
        // The third case uses index 2, so the fake's arrays need at least three entries.
        g_bup.read_answer[c.chosen] = c.answer;
        g_bup.file[c.chosen] = file_of(kScoresLength, 0x31, c.matching);
        run(f_06005A5C);
        EXPECT_EQ(ctx.r[0], c.result);
        ASSERT_EQ(calls_to(kRead).size(), 1u);
        EXPECT_EQ(calls_to(kRead)[0].r4, c.chosen);
        EXPECT_EQ(calls_to(kRead)[0].r5, kScoresFileName);
        EXPECT_EQ(get32(kBupChosenDevice), c.chosen);
        EXPECT_EQ(get32(kBupResults), 0x44u);
    }
}

TEST_F(BackupDevices, room_for_a_file_on_one_or_two_devices) {
    // A file fits when the free size is at least its size plus 0x20: 0x62C needs 0x64C, and 0x64B
    // is refused. With two devices the result is 2 when both have room, otherwise the number of
    // the one that has, or all ones. Counts 0 and 1 choose device 0 even when the file does not
    // fit, while two devices without room leave the choice alone.
    struct Case {
        const char* name;
        u32 count, size;
        u32 answers[2], free[2];
        u32 result, chosen;
        u32 free_after[2];
        size_t stats;
    };
    constexpr u32 kOld = 0x55;
    constexpr u32 kPrior = 0x12345678; // free size an earlier call left in a record
    const Case cases[] = {
        {"one device, exactly enough", 1, 0x62C, {0, 1}, {0x64C, 0}, 0, 0, {0x64C, kPrior}, 1},
        {"one device, a byte short", 1, 0x62C, {0, 1}, {0x64B, 0}, 0xFFFFFFFF, 0, {0x64B, kPrior}, 1},
        {"count 0 asks device 0 too", 0, 0xF08, {0, 1}, {0xF28, 0}, 0, 0, {0xF28, kPrior}, 1},
        {"one device, failed stat: the old free size decides",
         1,
         0x62C,
         {1, 1},
         {0, 0},
         0,
         0,
         {kPrior, kPrior},
         1},
        {"two devices, both room", 2, 0x62C, {0, 0}, {0x1000, 0x1000}, 2, 1, {0x1000, 0x1000}, 2},
        {"two devices, only device 1", 2, 0x62C, {0, 0}, {0x100, 0x1000}, 1, 1, {0x100, 0x1000}, 2},
        {"two devices, only device 0", 2, 0x62C, {0, 0}, {0x1000, 0x100}, 0, 0, {0x1000, 0x100}, 2},
        {"two devices, none", 2, 0x62C, {0, 0}, {0x100, 0x100}, 0xFFFFFFFF, kOld, {0x100, 0x100}, 2},
        {"two devices, a failed stat clears the free size",
         2,
         0x62C,
         {1, 0},
         {0, 0x1000},
         1,
         1,
         {0, 0x1000},
         2},
        {"three devices: no call", 3, 0x62C, {0, 0}, {0x1000, 0x1000}, 0xFFFFFFFF, kOld, {kPrior, kPrior}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put32(kBupDeviceCount, c.count);
        put32(kBupChosenDevice, kOld);
        for (u32 d = 0; d < 2; d++) {
            g_bup.stat_answer[d] = c.answers[d];
            g_bup.free_size[d] = c.free[d];
            // The old size is large enough for the files asked about, so it decides the answer
            // when a lone device's status call fails. With two devices the size is cleared first,
            // and the same failure reads as no room.
            put32(kBupStatus + kBupStatusSize * d + kStatusFreeSize, kPrior);
        }
        ctx.r[4] = c.size;
        run(f_06005BB6);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(get32(kBupChosenDevice), c.chosen);
        for (u32 d = 0; d < 2; d++)
            EXPECT_EQ(get32(kBupStatus + kBupStatusSize * d + kStatusFreeSize), c.free_after[d]) << d;
        const auto stats = calls_to(kStat);
        ASSERT_EQ(stats.size(), c.stats);
        // The library is given the bare file size; the extra 0x20 belongs to the comparison made
        // afterwards.
        for (const Call& s : stats)
            EXPECT_EQ(s.r5, c.size);
    }
}

TEST_F(BackupDevices, room_on_the_chosen_device) {
    struct Case {
        const char* name;
        u32 chosen, size, free;
        u32 result;
    };
    // The result is the device number, not a plain yes: device 1 with room answers 1. The scores
    // file needs 0xF08 + 0x20 = 0xF28. A free size of 0x80000000 would be negative if compared
    // signed, and would be refused.
    const Case cases[] = {
        {"scores file, exactly enough", 0, 0xF08, 0xF28, 0},
        {"scores file, a byte short", 0, 0xF08, 0xF27, 0xFFFFFFFF},
        {"device 1", 1, 0xF08, 0x2000, 1},
        {"free size compared unsigned", 1, 0xF08, 0x80000000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put32(kBupChosenDevice, c.chosen);
        g_bup.stat_answer[c.chosen] = 0;
        g_bup.free_size[c.chosen] = c.free;
        ctx.r[4] = c.size;
        run(f_06005CDA);
        EXPECT_EQ(ctx.r[0], c.result);
        ASSERT_EQ(calls_to(kStat).size(), 1u);
        EXPECT_EQ(calls_to(kStat)[0].r4, c.chosen);
        EXPECT_EQ(calls_to(kStat)[0].r6, kBupStatus + kBupStatusSize * c.chosen);
    }
}

} // namespace
