/*
 * Exercises the SH-2 load, store, bus and block-copy helpers against the two work-RAM images,
 * g_wram_h at 06000000 and g_wram_l at 00200000. The fixture zeroes both images and the watch,
 * roster and extra-state globals first, so a test may take untouched bytes as zero. Further tests
 * cover the window at 41000000, the purge area and the store watch, whose hook appends to
 * g_reports. The last test sends random accesses through a simple reference form and through the
 * fast helpers, then compares values, touched bytes and watch reports.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"

namespace {

// This state is global and outlives a test, so it is reset before the next one. roster::web_data
// and roster::legacy_web_data are not reset here: a test that reads them has to fill them first.
class Memory : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(g_wram_h, 0, kWorkRamSize);
        std::memset(g_wram_l, 0, kWorkRamSize);
        roster::fourth[0] = roster::fourth[1] = false;
        roster::available = roster::legacy = false;
        std::memset(ilvo::extra, 0, sizeof ilvo::extra);
        // A length of zero covers no address, which switches off a range left by an earlier test.
        sh2_set_watch(0, 0);
        g_sh2_watch_report = nullptr;
    }
};

TEST_F(Memory, stores_are_big_endian_in_address_order) {
    st16(0x06000000, 0x1234);
    EXPECT_EQ(g_wram_h[0], 0x12);
    EXPECT_EQ(g_wram_h[1], 0x34);
    st32(0x00200010, 0xDEADBEEF);
    EXPECT_EQ(g_wram_l[0x10], 0xDE);
    EXPECT_EQ(g_wram_l[0x13], 0xEF);
    st8(0x06000020, 0x1FF);  // only the low byte lands
    EXPECT_EQ(g_wram_h[0x20], 0xFF);
    EXPECT_EQ(g_wram_h[0x21], 0x00);
}

TEST_F(Memory, cache_through_and_mirror_reach_the_same_bytes) {
    st32(0x06001000, 0xCAFEF00D);
    EXPECT_EQ(ld32(0x26001000), 0xCAFEF00Du);
    EXPECT_EQ(rt::ld32(0x26001000), 0xCAFEF00Du);
    // 06100000 and 07F00000 both reduce to offset 0 under the 0xFFFFF mask. The halfword read
    // gives 5A00 because byte 1 is still zero from SetUp.
    g_wram_h[0] = 0x5A;
    EXPECT_EQ(ld8(0x06100000), 0x5Au);      // mirror, slow path
    EXPECT_EQ(rt::ld16(0x07F00000), 0x5A00u);
    sh2_io_write(0x06200002, 0xAB, 1);
    EXPECT_EQ(g_wram_h[2], 0xAB);
}

TEST_F(Memory, access_at_the_end_of_an_image_stays_inside_it) {
    // Bytes past the end wrap to the start, as the high work-RAM mirror does.
    st32(0x060FFFFE, 0x11223344);
    // Offset FFFFE leaves room for two of the four bytes; the other two go to offsets 0 and 1.
    EXPECT_EQ(g_wram_h[0xFFFFE], 0x11);
    EXPECT_EQ(g_wram_h[0xFFFFF], 0x22);
    EXPECT_EQ(g_wram_h[0], 0x33);
    EXPECT_EQ(g_wram_h[1], 0x44);
    EXPECT_EQ(ld32(0x060FFFFE), 0x11223344u);
    st16(0x002FFFFF, 0xA1B2);
    EXPECT_EQ(g_wram_l[0xFFFFF], 0xA1);
    EXPECT_EQ(g_wram_l[0], 0xB2);
    EXPECT_EQ(ld16(0x002FFFFF), 0xA1B2u);
    // The four bytes are at FFFFD, FFFFE, FFFFF and 0. The one at FFFFE is still zero from SetUp,
    // so it has no term in the sum.
    EXPECT_EQ(ld32(0x002FFFFD), u32(g_wram_l[0xFFFFD]) << 24 | 0xA1 << 8 | 0xB2);
}

TEST_F(Memory, signed_loads) {
    g_wram_h[0x10] = 0x80;
    g_wram_h[0x11] = 0x01;
    // The loads zero-extend: 0x80 comes back as 128, not -128. A caller that wants a signed value
    // has to extend it itself.
    EXPECT_EQ(i32(ld8(0x06000010)), 0x80);
    EXPECT_EQ(i32(ld16(0x06000010)), 0x8001);
}

TEST_F(Memory, palette_codes_read_whatever_the_window_state) {
    // SetUp has left the window inactive, yet the codes answer. Byte offset 6 is halfword 3, hence
    // 78F0 + 3; a 4-byte read of the same place gives zero.
    EXPECT_EQ(sh2_io_read(0x41001206, 2), 0x78F3u);
    EXPECT_EQ(sh2_io_read(0x41001200, 2), 0x78F0u);
    EXPECT_EQ(sh2_io_read(0x41001206, 4), 0u);
}

TEST_F(Memory, inactive_window_reads_zero_and_ignores_writes) {
    // This is the byte that window offset 0 shows once the window is active, so a leak in either
    // direction would appear here.
    g_wram_h[0xC8C30] = 0x77;
    EXPECT_EQ(sh2_io_read(0x41000000, 4), 0u);
    sh2_io_write(0x41000000, 0xFFFFFFFF, 4);
    EXPECT_EQ(g_wram_h[0xC8C30], 0x77);
    EXPECT_EQ(sh2_io_read(0x41001100, 4), 0u);  // fixed words need the fourth ship
}

TEST_F(Memory, active_window_shows_records_and_lock_on_state) {
    roster::fourth[0] = true;
    // Each byte holds its index plus one, so an expected value of 17 below means extra[16].
    for (int i = 0; i < 208; i++) ilvo::extra[i] = u8(i + 1);
    g_wram_h[0xC8C30] = 0xA0;
    g_wram_h[0xC8C33] = 0xA3;
    EXPECT_EQ(sh2_io_read(0x41000040, 4), 0x01020304u);  // first 4 bytes of the extra state
    EXPECT_EQ(sh2_io_read(0x41000000, 4), 0xA00000A3u);
    EXPECT_EQ(sh2_io_read(0x41000048, 1), 0u);             // past a short record's 72 bytes
    // Record 1 starts 0x80 after record 0, and its extra bytes again start 0x40 into it: 0x80 +
    // 0x40 = 0xC0. Record 0 used extra[0] to extra[7], so this is extra[8], which holds 9.
    EXPECT_EQ(sh2_io_read(0x410000C0, 1), 9u);             // record 1's extra bytes start at index 8
    EXPECT_EQ(sh2_io_read(0x41000200 + 768, 1), 17u);      // long record 0's extra slice
    // Long records are 1536 bytes apart. The two short records take 16 extra bytes and long record
    // 0 takes the next 96, so this slice starts at extra[112], which holds 113.
    EXPECT_EQ(sh2_io_read(0x41000200 + 1536 + 768, 1), 113u);
    EXPECT_EQ(sh2_io_read(0x41001100, 4), 1u);
    EXPECT_EQ(sh2_io_read(0x41001104, 4), 2u);
    sh2_io_write(0x41000044, 0xAABBCCDD, 4);
    EXPECT_EQ(ilvo::extra[4], 0xAA);
    EXPECT_EQ(ilvo::extra[7], 0xDD);
    sh2_io_write(0x41001000, 0x55, 1);
    EXPECT_EQ(roster::legacy_web_data[0], 0x55);
}

TEST_F(Memory, window_web_data_comes_from_the_loaded_files_unless_legacy) {
    roster::fourth[1] = true;
    roster::available = true;
    for (int i = 0; i < 160; i++) roster::web_data[i] = u8(i);
    // Offset 0x9E is 158, so the read takes bytes 158, 159, 0 and 1.
    EXPECT_EQ(sh2_io_read(0x4100109E, 4), 0x9E9F0001u);  // wraps within the 160 bytes
    roster::legacy = true;
    roster::legacy_web_data[0] = 0xEE;
    EXPECT_EQ(sh2_io_read(0x41001000, 1), 0xEEu);
}

TEST_F(Memory, window_is_active_when_the_game_selects_the_added_ship) {
    // Both roster::fourth flags stay false here: the halfword 0009 in work RAM is enough to open
    // the window.
    g_wram_h[0x6D104] = 0x00;
    g_wram_h[0x6D105] = 0x09;
    EXPECT_TRUE(ostrel_has_lock_state());
    ilvo::extra[0] = 0x42;
    EXPECT_EQ(sh2_io_read(0x41000040, 1), 0x42u);
}

// The bus decode's access log as it stands.
std::string access_log() {
    // The process id keeps test processes that run side by side from sharing a file.
    std::string path =
        std::filesystem::temp_directory_path() / ("memory-test-" + std::to_string(getpid()) + ".txt");
    mmio_log_write(path);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return text;
}

TEST_F(Memory, purge_area_reads_zero_and_drops_writes) {
    // The fixture does not clear the access log, so earlier tests may have left lines in it. The
    // check is that the text does not change, not that it is empty.
    std::string before = access_log();
    struct Case {
        u32 address;
        int size;
    } cases[] = {{0x40000000, 4}, {0x46000000, 2}, {0x5FFFFFFC, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(sh2_io_read(c.address, c.size), 0u);
        sh2_io_write(c.address, 0xA5A5A5A5, c.size);
        EXPECT_EQ(sh2_io_read(c.address, c.size), 0u);
    }
    // Nothing reached work RAM through a mirror, nor the bus decode.
    EXPECT_EQ(std::count(g_wram_h, g_wram_h + kWorkRamSize, 0), std::ptrdiff_t(kWorkRamSize));
    EXPECT_EQ(std::count(g_wram_l, g_wram_l + kWorkRamSize, 0), std::ptrdiff_t(kWorkRamSize));
    EXPECT_EQ(access_log(), before);
}

TEST_F(Memory, block_copies_follow_the_mirror_rule) {
    for (int i = 0; i < 4; i++) g_wram_h[(0xFFFFE + i) & 0xFFFFF] = u8(0x10 + i);
    u8 buf[4] = {};
    EXPECT_TRUE(sh2_mem_read(0x060FFFFE, buf, 4));
    EXPECT_EQ(std::vector<u8>(buf, buf + 4), (std::vector<u8>{0x10, 0x11, 0x12, 0x13}));
    g_wram_l[0xFFFFE] = 0x21;
    g_wram_l[0xFFFFF] = 0x22;
    u8 out[4] = {};
    // Unlike single loads and stores, a block copy does not wrap in the low image. It returns
    // false, but the two bytes before the end have already been copied.
    EXPECT_FALSE(sh2_mem_read(0x002FFFFE, out, 4));
    EXPECT_EQ(out[0], 0x21);
    EXPECT_EQ(out[1], 0x22);
    EXPECT_EQ(out[2], 0);
    // A length of zero succeeds even at an address outside both images.
    EXPECT_TRUE(sh2_mem_read(0x05000000, out, 0));
    const u8 src[3] = {1, 2, 3};
    EXPECT_TRUE(sh2_mem_write(0xA6000010, src, 3));  // any value of bits 29-31
    EXPECT_EQ(g_wram_h[0x12], 3);
}

// One watched store as the hook saw it. byte_before is the image byte at the time of the call,
// which shows whether the store had landed yet; plain::store leaves it zero.
struct Report {
    u32 address, value;
    int size;
    u8 byte_before;
};
std::vector<Report> g_reports;
// The byte is taken from the high image whatever the address, so byte_before means something for
// high work-RAM stores alone.
void record(u32 a, u32 v, int size, const void*) { g_reports.push_back({a, v, size, g_wram_h[a & 0xFFFFF]}); }

TEST_F(Memory, watched_store_is_reported_before_it_lands) {
    g_reports.clear();
    sh2_set_watch(0x06000100, 4);
    g_sh2_watch_report = record;
    g_wram_h[0x100] = 0x99;
    st8(0x26000100, 0x12);  // the cache-through twin is watched too
    st32(0x06000104, 1);    // just past the range
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].value, 0x12u);
    EXPECT_EQ(g_reports[0].size, 1);
    EXPECT_EQ(g_reports[0].byte_before, 0x99);
    const u8 b = 5;
    sh2_mem_write(0x06000100, &b, 1);  // block copies are not watched
    EXPECT_EQ(g_reports.size(), 1u);
}


// The plain form of the bus helpers: pick the image, then access it or go to
// the bus, watch checked on every store. The straight path must agree with it
// on every address, size and watch.
namespace plain {
// An address in neither image goes to the bus, and the result is cut to the access size. Size 4
// skips the mask because shifting a 32-bit one by 32 is undefined.
u32 load(u32 a, int size) {
    if (const u8* m = wram_image(a)) {
        u32 off = a & 0xFFFFF;
        return size == 1 ? wram::get8(m, off) : size == 2 ? wram::get16(m, off) : wram::get32(m, off);
    }
    u32 v = ostrel_cpu_io_read(a, size);
    return size == 4 ? v : v & ((1u << (8 * size)) - 1);
}
void store(u32 a, u32 v, int size, u32 watch_lo, u32 watch_len) {
    // Clearing bit 29 makes the cache-through twin match. The unsigned subtraction wraps for
    // addresses below the range, so one comparison tests both ends: 060000FF - 06000100 is
    // FFFFFFFF, which is not below 4. The start address alone counts, not the bytes after it.
    if ((a & 0xDFFFFFFF) - watch_lo < watch_len) g_reports.push_back({a, v, size, 0});
    if (u8* m = wram_image(a)) {
        u32 off = a & 0xFFFFF;
        if (size == 1) return wram::put8(m, off, v);
        if (size == 2) return wram::put16(m, off, v);
        return wram::put32(m, off, v);
    }
    sh2_io_write(a, size == 4 ? v : v & ((1u << (8 * size)) - 1), size);
}
}  // namespace plain

u32 fast_load(u32 a, int size) { return size == 1 ? ld8(a) : size == 2 ? ld16(a) : ld32(a); }
void fast_store(u32 a, u32 v, int size) {
    if (size == 1) return st8(a, v);
    if (size == 2) return st16(a, v);
    st32(a, v);
}

TEST_F(Memory, straight_path_agrees_with_the_plain_form_on_random_accesses) {
    // Addresses near the edges that the straight path draws its line at: the
    // images' starts and ends, the cache-through twins and the mirrors.
    const u32 bases[] = {0x06000000, 0x060FFFF8, 0x06080000, 0x260FFFFC, 0x06100000, 0x07FFFFF8,
                         0x00200000, 0x002FFFF8, 0x202FFFF8, 0x26000000};
    // The bytes a store can touch: around its offset in either image, and the
    // images' first bytes, where an access past the end wraps.
    auto near = [](u32 a) {
        std::vector<u8*> bytes;
        for (u8* image : {g_wram_h, g_wram_l}) {
            for (u32 j = 0; j < 8; j++) bytes.push_back(image + j);
            // Covers 8 bytes below the address to 15 above, wrapped within the image. Some bytes
            // may be listed twice near the start, which does no harm as both entries restore the
            // same value.
            for (u32 j = 0; j < 24; j++) bytes.push_back(image + ((a - 8 + j) & 0xFFFFF));
        }
        return bytes;
    };
    auto read = [](const std::vector<u8*>& bytes) {
        std::vector<u8> v;
        for (u8* b : bytes) v.push_back(*b);
        return v;
    };
    // The fixed seed repeats the same accesses on every run, so a failure can be reproduced.
    std::mt19937 rng(20261228);
    for (int round = 0; round < 4; round++) {
        u32 watch_lo = 0, watch_len = 0;
        // Even rounds run with an empty watch, odd rounds with one of 1 to 16 bytes. Its start has
        // bit 29 cleared because the comparison clears it in the address.
        if (round & 1) {
            watch_lo = bases[rng() % std::size(bases)] & 0xDFFFFFFF;
            watch_len = 1 + rng() % 16;
        }
        sh2_set_watch(watch_lo, watch_len);
        g_sh2_watch_report = record;
        for (int i = 0; i < 20000; i++) {
            // Adding 0 to 7 gives unaligned addresses and accesses that straddle an image's end.
            const u32 a = bases[rng() % std::size(bases)] + rng() % 8;
            const int size = 1 << (rng() % 3);
            const u32 v = rng();
            SCOPED_TRACE(testing::Message() << std::hex << a << " size " << size);
            if (rng() & 1) {
                const u32 want = plain::load(a, size);
                ASSERT_EQ(fast_load(a, size), want);
                // rt::ld32 is compared at the address rounded down to a multiple of 4.
                ASSERT_EQ(rt::ld32(a & ~3u), plain::load(a & ~3u, 4));
                continue;
            }
            // The plain form first, then the straight path from the same bytes.
            const std::vector<u8*> bytes = near(a);
            const std::vector<u8> before = read(bytes);
            g_reports.clear();
            plain::store(a, v, size, watch_lo, watch_len);
            const size_t reported = g_reports.size();
            const std::vector<u8> want = read(bytes);
            // Undo the plain store, so that the fast one starts from the same bytes and a store it
            // failed to make would show.
            for (size_t j = 0; j < bytes.size(); j++) *bytes[j] = before[j];
            fast_store(a, v, size);
            // g_reports was not cleared between the two stores, so one report from the plain form
            // means two in total, and none means none.
            ASSERT_EQ(g_reports.size(), 2 * reported) << "the watch reports what the plain form reports";
            ASSERT_EQ(read(bytes), want);
        }
    }
}

}  // namespace
