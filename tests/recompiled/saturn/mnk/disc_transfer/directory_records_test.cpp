// The directory record decoder over the sector reader: fields, names, the
// system-use field, sector ends and the read failures it passes on.
#include <algorithm>

#include "tests/recompiled/saturn/mnk/disc_transfer/disc_fixture.h"

namespace disc_test {
namespace {

class RecordTest : public DiscTest {
  protected:
    // Records of system-use padding that fill exactly size bytes.
    static std::vector<u8> fillers(u32 size) {
        constexpr u32 kSmallest = 43; // a one-character name and the nine XA bytes
        std::vector<u8> bytes;
        while (size > 0) {
            const u32 take = size > 255 ? std::min<u32>(255, size - kSmallest) : size;
            const std::vector<u8> b =
                iso_bytes({.identifier = text("P"), .xa = true, .extra = take - kSmallest});
            bytes.insert(bytes.end(), b.begin(), b.end());
            size -= take;
        }
        return bytes;
    }
    // A byte stream cut into sectors, the last one zero-padded.
    static void lay_out_bytes(std::vector<u8> bytes) {
        bytes.resize((bytes.size() + kSectorBytes - 1) / kSectorBytes * kSectorBytes, 0);
        DiscFile& f = disc_file();
        f.sectors.clear();
        for (size_t at = 0; at < bytes.size(); at += kSectorBytes)
            f.sectors.emplace_back(bytes.begin() + at, bytes.begin() + at + kSectorBytes);
    }
    void SetUp() override {
        DiscTest::SetUp();
        put_bytes(kSelfName, {'M', 'E', 0});
        put_bytes(kParentName, {'U', 'P', 0});
    }
};

TEST_F(RecordTest, a_record_with_its_xa_field_decodes_every_kept_field) {
    lay_out({{{.identifier = text("DATA.BIN;1"),
               .extent = 0x1234,
               .length = 0x5678,
               .unit = 3,
               .gap = 4,
               .xa = true,
               .xa_attribute = 0x8D55,
               .file_number = 7,
               .extra = 5}}});
    set_up_reader(kHandle, 1);
    EXPECT_EQ(get32(kReader + dir_reader::kPosition), dir_reader::kNothingLoaded);
    put_bytes(kRecord + 24, {0xC1});
    put_bytes(kRecord + 26, {0xC2, 0xC3});
    mark_saved();
    EXPECT_EQ(decode(), 0u);
    expect_saved();
    EXPECT_EQ(disc_file().reads, 1); // the first byte loads the sector
    EXPECT_EQ(get32(kRecord + dir_record::kFrame), 0x1234u + 150);
    EXPECT_EQ(get32(kRecord + dir_record::kLength), 0x5678u);
    EXPECT_EQ(get8(kRecord + dir_record::kRecordLength), 33u + 10 + 1 + 9 + 5);
    EXPECT_EQ(get8(kRecord + dir_record::kAttribute), 0x88u);
    EXPECT_EQ(get8(kRecord + dir_record::kUnitSize), 3u);
    EXPECT_EQ(get8(kRecord + dir_record::kGapSize), 4u);
    EXPECT_EQ(get8(kRecord + dir_record::kFileNumber), 7u);
    EXPECT_EQ(name_at(kRecord + dir_record::kName, 9), std::string("DATA.BIN\0", 9));
    // Bytes the decoder does not own keep what they held.
    EXPECT_EQ(get8(kRecord + 24), 0xC1u);
    EXPECT_EQ(get8(kRecord + 26), 0xC2u);
    EXPECT_EQ(get8(kRecord + 27), 0xC3u);
    // The trailing bytes are skipped: the reader stands at the next record.
    EXPECT_EQ(get32(kReader + dir_reader::kPosition), 33u + 10 + 1 + 9 + 5);
}

TEST_F(RecordTest, names_are_shortened_and_the_directory_entries_named_by_the_program) {
    struct Case {
        std::vector<u8> identifier;
        std::string name; // the bytes from +12, terminator included when written
    };
    const Case cases[] = {
        {text("ABCDEFGH.TXT;1"), "ABCDEFGH.TXT"},
        {text("README;1"), std::string("README\0", 7)},
        {text("LONGNAME10.TXT;1"), "LONGNAME.TXT"},
        {text("AB.CDEFGH"), std::string("AB.CDEF\0", 8)},
        {text("A.B.C"), std::string("A.B.C\0", 6)},
        {text("NOEXTENSION"), std::string("NOEXTENS\0", 9)},
        {text("NINECHARS;2.X"), std::string("NINECHAR.X\0", 11)},
        {text("readme.txt"), std::string("readme.txt\0", 11)},
        {{0x00}, std::string("ME\0", 3)},
        {{0x01}, std::string("UP\0", 3)},
        {{}, std::string("ME\0", 3)},
        {text(";1"), std::string("ME\0", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.identifier.begin(), c.identifier.end()));
        disc_file() = DiscFile{};
        lay_out({{{.identifier = c.identifier, .flags = 0x02}, {.identifier = text("NEXT"), .extent = 99}}});
        for (u32 i = 0; i < 13; i++)
            put_bytes(kRecord + dir_record::kName + i, {0xEE});
        set_up_reader(kHandle, 1);
        ASSERT_EQ(decode(), 0u);
        EXPECT_EQ(name_at(kRecord + dir_record::kName, u32(c.name.size())), c.name);
        // Without system-use bytes the directory flag gives the attribute.
        EXPECT_EQ(get8(kRecord + dir_record::kAttribute), 0x80u);
        EXPECT_EQ(get8(kRecord + dir_record::kFileNumber), 0u);
        // Every identifier byte and the padding were consumed: the next record decodes.
        ASSERT_EQ(decode(), 0u);
        EXPECT_EQ(get32(kRecord + dir_record::kFrame), 99u + 150);
        EXPECT_EQ(name_at(kRecord + dir_record::kName, 5), std::string("NEXT\0", 5));
    }
}

TEST_F(RecordTest, identifier_lengths_decide_the_padding_byte) {
    for (u32 n : {1u, 2u, 3u, 12u}) {
        SCOPED_TRACE(n);
        disc_file() = DiscFile{};
        const std::vector<u8> id(n, 'Q');
        lay_out({{{.identifier = id}}});
        set_up_reader(kHandle, 1);
        ASSERT_EQ(decode(), 0u);
        EXPECT_EQ(get32(kReader + dir_reader::kPosition), 33 + n + (n % 2 == 0 ? 1 : 0));
        EXPECT_EQ(get8(kRecord + dir_record::kAttribute), 0u);
    }
}

TEST_F(RecordTest, both_byte_order_fields_give_their_big_endian_half) {
    lay_out({{{.identifier = text("X"), .extent = 0x00000020, .extent_le = 0x00000999}}});
    set_up_reader(kHandle, 1);
    ASSERT_EQ(decode(), 0u);
    EXPECT_EQ(get32(kRecord + dir_record::kFrame), 0x20u + 150);
}

TEST_F(RecordTest, a_field_across_the_sector_end_is_read_whole) {
    // The record under test starts 5 bytes before the first sector ends: the
    // little-endian copy of its extent straddles the end.
    const u32 begin = kSectorBytes - 5;
    std::vector<u8> bytes = fillers(begin);
    const std::vector<u8> target =
        iso_bytes({.identifier = text("ACROSS"), .extent = 0x0A0B0C0D, .length = 77});
    bytes.insert(bytes.end(), target.begin(), target.end());
    lay_out_bytes(bytes);
    set_up_reader(kHandle, 2);
    for (int i = 0; get32(kReader + dir_reader::kPosition) != begin; i++) {
        ASSERT_EQ(decode(), 0u);
        ASSERT_NE(get8(kRecord + dir_record::kRecordLength), 0u);
        ASSERT_LT(i, 100);
    }
    ASSERT_EQ(decode(), 0u);
    EXPECT_EQ(get32(kRecord + dir_record::kFrame), 0x0A0B0C0Du + 150);
    EXPECT_EQ(get32(kRecord + dir_record::kLength), 77u);
    EXPECT_EQ(name_at(kRecord + dir_record::kName, 7), std::string("ACROSS\0", 7));
    EXPECT_EQ(disc_file().reads, 2);
    EXPECT_EQ(get32(kReader + dir_reader::kSectorsDone), 0u); // a load at the end is not a finished sector
    EXPECT_EQ(get32(kReader + dir_reader::kPosition), target.size() - 5);
}

TEST_F(RecordTest, sector_padding_moves_on_and_the_count_ends_the_directory) {
    lay_out({{{.identifier = text("ONE")}}, {{.identifier = text("TWO")}}});
    set_up_reader(kHandle, 2);
    ASSERT_EQ(decode(), 0u);
    ASSERT_EQ(decode(), 0u); // the padding after ONE: the next sector's first record
    EXPECT_EQ(name_at(kRecord + dir_record::kName, 4), std::string("TWO\0", 4));
    EXPECT_EQ(get32(kReader + dir_reader::kSectorsDone), 1u);
    EXPECT_EQ(disc_file().reads, 2);
    ASSERT_EQ(decode(), 0u); // the second sector's padding reaches the count
    EXPECT_EQ(get8(kRecord + dir_record::kRecordLength), 0u);
    EXPECT_EQ(disc_file().reads, 2);
    EXPECT_EQ(get32(kReader + dir_reader::kSectorsDone), 2u);
}

TEST_F(RecordTest, a_new_sector_that_begins_with_zero_ends_the_directory) {
    lay_out({{{.identifier = text("ONE")}}, {}});
    set_up_reader(kHandle, 5);
    ASSERT_EQ(decode(), 0u);
    ASSERT_EQ(decode(), 0u);
    EXPECT_EQ(get8(kRecord + dir_record::kRecordLength), 0u);
    EXPECT_EQ(disc_file().reads, 2);
}

TEST_F(RecordTest, read_failures_reach_the_decoders_caller) {
    struct Case {
        std::vector<i32> answers;
        u32 result;
        u32 record_length; // +8 afterwards
    };
    const Case cases[] = {
        {{-9}, u32(-9), 0},        // the first load fails
        {{100}, u32(-1), 0},       // a short first load, inside a field read
        {{0}, u32(-1), 0},         // no bytes, inside a field read
        {{2048, -4}, u32(-4), 0},  // the length reader's next sector fails
        {{2048, 512}, u32(-1), 0}, // ... comes short
        {{2048, 0}, 0, 0},         // ... is empty: the directory ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.size() * 1000 + c.answers.back());
        disc_file() = DiscFile{};
        lay_out({{{.identifier = text("ONE")}}, {{.identifier = text("TWO")}}});
        disc_file().answers = c.answers;
        set_up_reader(kHandle, 2);
        if (c.answers.size() == 2) {
            ASSERT_EQ(decode(), 0u);
        }
        put_bytes(kRecord + dir_record::kRecordLength, {0x77});
        EXPECT_EQ(decode(), c.result);
        EXPECT_EQ(get8(kRecord + dir_record::kRecordLength), c.record_length);
    }
}

TEST_F(RecordTest, a_failure_inside_a_record_keeps_the_fields_already_stored) {
    // The record's unit size is the first byte of the next sector, whose load
    // fails: the fields before it are stored, and the unit size is stored too
    // (with whatever the reader's slot held); the gap size is not reached.
    std::vector<u8> bytes = fillers(kSectorBytes - 26);
    const std::vector<u8> target =
        iso_bytes({.identifier = text("CUT"), .extent = 5, .length = 6, .unit = 9});
    bytes.insert(bytes.end(), target.begin(), target.end());
    lay_out_bytes(bytes);
    set_up_reader(kHandle, 2);
    for (int i = 0; get32(kReader + dir_reader::kPosition) != kSectorBytes - 26; i++) {
        ASSERT_EQ(decode(), 0u);
        ASSERT_LT(i, 100);
    }
    disc_file().answers.resize(disc_file().reads);
    disc_file().answers.push_back(-3);
    put_bytes(kRecord + dir_record::kGapSize, {0xEE});
    EXPECT_EQ(decode(), u32(-3));
    EXPECT_EQ(get32(kRecord + dir_record::kFrame), 5u + 150);
    EXPECT_EQ(get32(kRecord + dir_record::kLength), 6u);
    EXPECT_EQ(get8(kRecord + dir_record::kGapSize), 0xEEu);
}

TEST_F(RecordTest, a_reader_without_a_file_gives_no_record_and_zero_bytes) {
    set_up_reader(0, 0);
    EXPECT_EQ(get32(kReader + dir_reader::kHandle), 0u);
    EXPECT_EQ(get32(kReader + dir_reader::kBuffer), kBuffer);
    put_bytes(kRecord + dir_record::kRecordLength, {0x55});
    EXPECT_EQ(decode(), 0u);
    EXPECT_EQ(get8(kRecord + dir_record::kRecordLength), 0u);
    // The field readers deliver zeros with status 0.
    put32(kStatus, 0x99);
    put32(0x06001E00, 0xFFFFFFFF);
    ctx.r[4] = kReader;
    ctx.r[5] = kStatus;
    run(0x060650FA);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get32(kStatus), 0u);
    EXPECT_EQ(disc_file().reads, 0);
}

} // namespace
} // namespace disc_test
