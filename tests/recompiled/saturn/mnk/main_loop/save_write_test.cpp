// Writing the saves: checksum, directory entry, date stamp, the write between
// the reset-button commands, and the guarded forms.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "recompiled/saturn/mnk/main_loop/save_write.h"
#include "tests/recompiled/saturn/mnk/main_loop/saves_fixture.h"

namespace {
using namespace saves_test;
using namespace p_mnk;

// The backup library is reached through a table of services; these are the fake table's addresses
// for the two entries watched here.
constexpr u32 kWrite = kFakeServices + bup_slot::kWrite;
constexpr u32 kSetDate = kFakeServices + bup_slot::kSetDate;
constexpr u32 kStrncpy = 0x0605745C;
constexpr u32 kClockRecord = 0x060D9BE4;

// SMPC stores as (register offset, value), and where the library write fell among them.
std::vector<std::pair<u32, u32>> g_smpc;
// The number of SMPC stores seen when the library write started, which places the write between
// the commands.
size_t g_smpc_at_write;
void smpc_store(u32 address, u32 value, int, const void*) {
    g_smpc.emplace_back(address & 0xFF, value);
}
// Notes the position first and then does the normal fake write, so the answer and the recorded
// data are those of the fixture.
void write_between_commands(SH2Context& ctx) {
    g_smpc_at_write = g_smpc.size();
    fake_write(ctx);
}

// The C library's strncpy, as the game's own routine behaves.
void strncpy_stand_in(SH2Context& ctx) {
    log_call(kStrncpy, ctx);
    u32 n = 0, s = ctx.r[5];
    // Copying stops at the source's zero or after r6 bytes. A source that fills the whole length
    // gets no terminating zero.
    for (; n < ctx.r[6] && get8(s) != 0; n++, s++)
        put_bytes(ctx.r[4] + n, {u8(get8(s))});
    // The rest of the field is padded with zeros, so no bytes of an earlier name stay in the
    // entry.
    for (; n < ctx.r[6]; n++)
        put_bytes(ctx.r[4] + n, {0});
    // The destination is returned in r0, and control goes back to the caller through pr.
    ctx.r[0] = ctx.r[4];
    ctx.pc = ctx.pr;
}

// The save routines run against a fake backup library and a watch on the SMPC registers. The tests
// compare three records: the library calls in g_calls, the entry and data kept in g_bup, and the
// register stores in g_smpc. Tests with several cases call SetUp again before each one, which
// empties g_smpc too.
class SaveWrite : public SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        g_smpc.clear();
        g_smpc_at_write = 0;
        // The watch spans both registers the routines store to, from the command register at 0x1F
        // to the status flag at 0x63, hence the + 1 in the length.
        sh2_set_watch(0x0010001F, 0x63 - 0x1F + 1);
        g_sh2_watch_report = smpc_store;
        stand_in(kWrite, write_between_commands);
        stand_in(kStrncpy, strncpy_stand_in);
        put32(kSmpcClockReading, kClockRecord);
        clock(0x56, 0x34, 0x12, 0x09, 0x43, 0x26, 0x20);
        // Exactly twelve characters, the full width of the field, so there is no room for a
        // terminator.
        put_text(kSettingsFileName, "SETTINGS_NAM", 12);
        put_text(kSettingsComment, "COMMENT", 11);
        put_text(kScoresFileName, "SCORES", 12);
        put_text(kScoresComment, "A_LONG_COMMENT", 11);
    }
    // Same byte order as the clock record, seconds first and the century last, in BCD.
    void clock(u8 s, u8 m, u8 h, u8 d, u8 wm, u8 y0, u8 y1) {
        put_bytes(kClockRecord, {s, m, h, d, wm, y0, y1});
    }
    // Writes exactly n bytes: longer text is cut and shorter text is filled with zeros.
    void put_text(u32 a, const std::string& s, u32 n) {
        for (u32 i = 0; i < n; i++)
            put_bytes(a + i, {u8(i < s.size() ? s[i] : 0)});
    }
    std::string text(const std::vector<u8>& v, u32 from, u32 n) {
        return std::string(v.begin() + from, v.begin() + from + n);
    }
};

// Both routines do the same work on different blocks: sum the bytes, store the sum behind the
// block, fill the directory entry and write block and checksum in one go. The size written is
// therefore the block length plus 4, as in 0x628 + 4 = 0x62C for the settings.
TEST_F(SaveWrite, both_saves_fill_the_entry_and_write_block_and_checksum) {
    struct Case {
        const char* name;
        SH2Fn save;
        u32 block, length, checksum, size;
        std::string name_bytes, comment_bytes;
    };
    const Case cases[] = {
        {"settings: a 12-character name has no terminating zero", f_060059FC, kDifficultySetting, kSettingsLength,
         kSettingsChecksum, 0x62C, std::string("SETTINGS_NAM"), std::string("COMMENT\0\0\0\0", 11)},
        {"scores: a long comment is cut to 11 bytes", f_06005B50, kScoresSave, kScoresLength, kScoresChecksum,
         0xF08, std::string("SCORES\0\0\0\0\0\0", 12), std::string("A_LONG_COMM")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        u32 sum = 0;
        // The expected sum is built alongside the pattern: a plain sum of unsigned bytes into a
        // 32-bit long.
        for (u32 i = 0; i < c.length; i++) {
            put_bytes(c.block + i, {u8(i * 13 + 5)});
            sum += u8(i * 13 + 5);
        }
        put32(kBupChosenDevice, 1);
        put16(kBupWriteEntry + 32, 0xBEEF);            // the block count is left alone
        put32(kBupWriteEntry + write_entry::kDate, 7); // always cleared, so always stamped
        // Markers in r8 and macl, to show that the save gives both back unchanged.
        ctx.r[8] = 0x88;
        ctx.macl = 0x4242;
        run(c.save);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(get32(c.checksum), sum);
        ASSERT_EQ(calls_to(kWrite).size(), 1u);
        const Call w = calls_to(kWrite)[0];
        // The device is the one put in kBupChosenDevice, and r7 = 0 asks the library to replace a
        // file of the same name.
        EXPECT_EQ(w.r4, 1u);
        EXPECT_EQ(w.r5, kBupWriteEntry);
        EXPECT_EQ(w.r6, c.block);
        EXPECT_EQ(w.r7, 0u);
        const auto& e = g_bup.written_entry;
        EXPECT_EQ(text(e, 0, 12), c.name_bytes);
        EXPECT_EQ(text(e, 12, 11), c.comment_bytes);
        EXPECT_EQ(e[23], 0);
        EXPECT_EQ(get32(kBupWriteEntry + write_entry::kDate), g_bup.date_answer);
        EXPECT_EQ(get32(kBupWriteEntry + write_entry::kDataSize), c.size);
        EXPECT_EQ(get16(kBupWriteEntry + 32), 0xBEEFu);
        ASSERT_EQ(g_bup.written_data.size(), c.size);
        // The SH-2 stores longs high byte first, so the last byte written is the low byte of the
        // sum.
        EXPECT_EQ(g_bup.written_data[c.size - 1], u8(sum)); // the checksum long's last byte
        EXPECT_EQ(ctx.r[8], 0x88u);
        EXPECT_EQ(ctx.macl, 0x4242u);
    }
}

// The write is made to fail with 4 on purpose: the reset button has to be enabled again even then,
// or it would stay dead after a failed save.
TEST_F(SaveWrite, the_write_sits_between_reset_disable_and_enable) {
    g_bup.write_answer = 4;
    run(f_060059FC);
    EXPECT_EQ(ctx.r[0], 4u); // a failure passed on unchanged
    using W = std::vector<std::pair<u32, u32>>;
    // Each command is preceded by setting the status flag to 1. Two stores make up the disable, so
    // the write must find exactly two.
    EXPECT_EQ(g_smpc, (W{{0x63, 1}, {0x1F, kResDisa}, {0x63, 1}, {0x1F, kResEnab}}));
    EXPECT_EQ(g_smpc_at_write, 2u);
    // The date is asked for before the reset button goes off.
    ASSERT_GE(g_calls.size(), 2u);
    size_t date = 0, write = 0;
    for (size_t i = 0; i < g_calls.size(); i++) {
        if (g_calls[i].address == kSetDate) date = i;
        if (g_calls[i].address == kWrite) write = i;
    }
    EXPECT_LT(date, write);
}

// The stamp is five bytes: years since 1980, month, day, hour and minute. 1996 gives 16, and 2235
// gives 255, the last year that fits before the byte wraps. Nibbles above 9 are not rejected: year
// 0x202F counts as 2000 + 20 + 15 = 2035 and gives 55.
TEST_F(SaveWrite, date_stamp_from_the_clock_record) {
    struct Case {
        const char* name;
        u8 y1, y0, wm, d, h, m, s;
        u8 expected[5];
    };
    const Case cases[] = {
        {"1996", 0x19, 0x96, 0x05, 0x31, 0x23, 0x59, 0x59, {16, 5, 31, 23, 59}},
        {"2000, weekday nibble dropped", 0x20, 0x00, 0x4C, 0x01, 0x00, 0x00, 0x00, {20, 12, 1, 0, 0}},
        {"2235", 0x22, 0x35, 0x01, 0x09, 0x12, 0x34, 0x56, {255, 1, 9, 12, 34}},
        {"2236 wraps to 0", 0x22, 0x36, 0x01, 0x09, 0x12, 0x34, 0x56, {0, 1, 9, 12, 34}},
        {"nibbles above 9 count as they are", 0x20, 0x2F, 0x03, 0x1F, 0x0A, 0xA0, 0x00, {55, 3, 25, 10, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The clock is set after SetUp, which would otherwise put its own date back.
        clock(c.s, c.m, c.h, c.d, c.wm, c.y0, c.y1);
        run(f_06005B50);
        ASSERT_EQ(calls_to(kSetDate).size(), 1u);
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(g_bup.date_record[i], c.expected[i]) << i;
    }
}

// The stamp has no seconds, so two saves within a minute cannot be told apart by date. The second
// one still goes through, because it replaces the first.
TEST_F(SaveWrite, two_saves_in_one_minute_get_the_same_date) {
    run(f_060059FC);
    const std::vector<u8> first(g_bup.date_record, g_bup.date_record + 5);
    put_bytes(kClockRecord, {0x12}); // only the seconds moved
    run(f_060059FC);
    EXPECT_EQ(std::vector<u8>(g_bup.date_record, g_bup.date_record + 5), first);
    EXPECT_EQ(calls_to(kWrite).size(), 2u);
    EXPECT_EQ(calls_to(kWrite)[1].r7, 0u); // replace
}

// The guarded forms test one enable byte, where any non-zero value such as 0x80 allows the save.
// At zero they return -1 before doing anything: no checksum, no entry, no SMPC command and no
// write.
TEST_F(SaveWrite, guarded_saves_answer_minus_one_while_disabled) {
    struct Case {
        const char* name;
        SH2Fn guarded;
        u32 guard, checksum;
        u8 value;
        bool writes;
    };
    const Case cases[] = {
        {"settings disabled", f_06005A44, kSaveEnableSettings, kSettingsChecksum, 0, false},
        {"settings, any non-zero byte", f_06005A44, kSaveEnableSettings, kSettingsChecksum, 0x80, true},
        {"scores disabled", f_06005B9E, kSaveEnableScores, kScoresChecksum, 0, false},
        {"scores enabled", f_06005B9E, kSaveEnableScores, kScoresChecksum, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_bytes(c.guard, {c.value});
        // No sum of these blocks can reach this value, as 0xF04 bytes of 0xFF stay below a
        // million; finding it intact means that the checksum was not computed.
        put32(c.checksum, 0xDEADBEEF);
        // 0x5A differs from the 'S' that begins both file names, so a filled entry is noticed at
        // its first byte.
        put_bytes(kBupWriteEntry, {0x5A});
        run(c.guarded);
        EXPECT_EQ(ctx.r[0], c.writes ? 0u : 0xFFFFFFFFu);
        EXPECT_EQ(calls_to(kWrite).size(), c.writes ? 1u : 0u);
        EXPECT_EQ(get32(c.checksum) == 0xDEADBEEF, !c.writes);
        EXPECT_EQ(get8(kBupWriteEntry) == 0x5A, !c.writes);
        EXPECT_EQ(g_smpc.empty(), !c.writes);
    }
}

} // namespace
