// The backup library over named saves, and backup.bin.
#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include "runtime/core/files/files.h"
#include "runtime/core/onchip.h"
#include "runtime/core/state.h"
#include "runtime/video/roster.h"
#include "tests/devices/bios/bios_fixture.h"
#include "tests/support/held_temporary.h"

using namespace biostest;

namespace {

constexpr u32 kEntry = 0x06070000;  // a directory entry as the game builds it
constexpr u32 kData = 0x06071000;
constexpr u32 kOut = 0x06079000;
constexpr u32 kName = 0x0607F000;

// Calls library entry 0x3000 + 4 * index and returns r0. As used here, 3 reports free space, 4
// writes, 5 reads, 6 deletes, 7 lists, 8 verifies, 9 turns minutes into a date and 10 does the
// reverse.
u32 bup(u32 index, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
    return call(0x3000 + 4 * index, r4, r5, r6, r7).r[0];
}

void put_text(u32 address, const std::string& s) {
    for (size_t i = 0; i < s.size(); i++) st8(address + u32(i), u8(s[i]));
    st8(address + u32(s.size()), 0);
}

// Builds a 32-byte entry: name at 0, comment at 12, a byte at 23, date at 24, size at 28. A
// comment can have 10 characters, since its closing zero must land before byte 23. A nonzero
// refuse forbids replacing a save of that name.
u32 write(const std::string& name, const std::vector<u8>& data, u32 refuse = 0, const std::string& comment = "NOTE") {
    for (u32 i = 0; i < 32; i++) st8(kEntry + i, 0);
    put_text(kEntry, name);
    put_text(kEntry + 12, comment);
    st8(kEntry + 23, 1);
    st32(kEntry + 24, 0x00123456);
    st32(kEntry + 28, u32(data.size()));
    sh2_mem_write(kData, data.data(), data.size());
    return bup(4, 0, kEntry, kData, refuse);
}

// Bytes are copied out of kOut even when the call fails, so the result has to be checked before
// out means anything. n is the length the caller expects.
u32 read(const std::string& name, std::vector<u8>& out, size_t n) {
    put_text(kName, name);
    u32 r = bup(5, 0, kName, kOut);
    out.resize(n);
    sh2_mem_read(kOut, out.data(), n);
    return r;
}

// One save as backup.bin stores it: a 32-byte header, then the data. The size is little-endian at
// 28, so 0x8001 becomes 01 80 00 00; it is separate from data.size() so that a header can claim a
// wrong length.
std::vector<u8> record(const std::string& name, const std::vector<u8>& data, u32 size_field) {
    std::vector<u8> r(32, 0);
    std::memcpy(r.data(), name.data(), name.size());
    std::memcpy(r.data() + 12, "C", 1);
    for (int i = 0; i < 4; i++) r[28 + size_t(i)] = u8(size_field >> (8 * i));
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

// By default saves are held in memory alone. Tests that need a file call choose(file()); calling
// it again stands for the next run, dropping what is in memory so that later checks depend on the
// file.
class Backup : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(g_wram_h, 0, kWorkRamSize);
        choose("-");
    }
    // Chooses the backup file as the start-up boot does ("" = no "--save").
    void choose(const std::string& save) {
        g_cfg.save = save;
        bios_select_save(make_ip(Ip{}).data());
    }
    std::string file() const { return home_.dir() / "saves/backup.bin"; }
    UserFolder home_;
};

TEST_F(Backup, stat_write_read_dir_verify_delete_cycle) {
    u32 table = kOut;
    EXPECT_EQ(bup(3, 0, 100, table), 0u);
    // 0x8000 is 512 blocks of 64 bytes. 29550 is 510 * 58 - 30, and 170 is 510 / 3, where 3 is
    // what a 100-byte save takes: (100 + 87) / 58.
    const u32 empty[6] = {0x8000, 512, 64, 29550, 510, 170};
    for (u32 i = 0; i < 6; i++) EXPECT_EQ(word(table + 4 * i), empty[i]) << i;
    EXPECT_EQ(bup(3, 1, 100, table), 1u) << "only the internal memory";
    EXPECT_EQ(bup(1, 0), 0u);
    EXPECT_EQ(bup(1, 2), 1u);
    EXPECT_EQ(bup(2, 0), 0u);

    std::vector<u8> a = pattern(300, 1), b = pattern(40, 2);
    EXPECT_EQ(write("ABC", a), 0u);
    EXPECT_EQ(write("ABD", b), 0u);
    EXPECT_EQ(write("ABE", b), 0u);
    EXPECT_EQ(write("XYZ", b), 0u);
    EXPECT_TRUE(bios_save_held("ABC"));
    EXPECT_FALSE(bios_save_held("AB"));

    EXPECT_EQ(bup(3, 0, 100, table), 0u);
    // The division rounds size + 30 up to blocks of 58 bytes: 387 / 58 = 6 for ABC and 127 / 58 =
    // 2 for each small save, so 12 blocks are used and 498 stay free.
    u32 used = (300 + 87) / 58 + 3 * ((40 + 87) / 58);
    EXPECT_EQ(word(table + 16), 510 - used);
    EXPECT_EQ(word(table + 12), (510 - used) * 58 - 30);

    std::vector<u8> got;
    EXPECT_EQ(read("ABC", got, 300), 0u);
    EXPECT_EQ(got, a);
    EXPECT_EQ(read("NONE", got, 1), 5u);

    // Dir: a prefix over three matches with room for two.
    for (u32 i = 0; i < 3 * 36; i++) st8(kOut + i, 0xEE);
    put_text(kName, "AB");
    // The low 16 bits of 0x10002 give the room, two entries of 36 bytes. The return value counts
    // matches, not entries written, so it is 3 while the 0xEE filler at offset 72 must survive.
    EXPECT_EQ(bup(7, 0, kName, 0x10002, kOut), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_wram_h + 0x79000)), "ABC");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_wram_h + 0x79000 + 12)), "NOTE");
    EXPECT_EQ(g_wram_h[0x79000 + 23], 1);
    EXPECT_EQ(word(kOut + 24), 0x00123456u);
    EXPECT_EQ(word(kOut + 28), 300u);
    EXPECT_EQ(rt::ld16(kOut + 32), (300u + 87) / 58);
    EXPECT_EQ(rt::ld16(kOut + 34), 0xEEEEu) << "two bytes untouched";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_wram_h + 0x79000 + 36)), "ABD");
    EXPECT_EQ(g_wram_h[0x79000 + 72], 0xEE) << "no third entry";
    put_text(kName, "");
    EXPECT_EQ(bup(7, 0, kName, 0, kOut), 4u);
    EXPECT_EQ(bup(7, 1, kName, 0, kOut), 0xFFFFFFFFu);

    // Verify.
    sh2_mem_write(kData, a.data(), a.size());
    put_text(kName, "ABC");
    EXPECT_EQ(bup(8, 0, kName, kData), 0u);
    // Changing the last of the 300 bytes shows that verify compares to the end. A mismatch is 7, a
    // missing save 5.
    st8(kData + 299, a[299] ^ 1);
    EXPECT_EQ(bup(8, 0, kName, kData), 7u);
    put_text(kName, "NONE");
    EXPECT_EQ(bup(8, 0, kName, kData), 5u);

    // Delete.
    put_text(kName, "ABD");
    EXPECT_EQ(bup(6, 0, kName), 0u);
    EXPECT_EQ(bup(6, 0, kName), 5u);
    EXPECT_FALSE(bios_save_held("ABD"));
}

// A refused write returns 6, costs no time and keeps the old data. Replacing costs 134 + 14800 +
// 171900 = 186834 clocks; onchip_phi_ns turns that into nanoseconds, and 400 of them make one unit
// of budget.
TEST_F(Backup, write_refuses_or_replaces_and_charges_its_time) {
    EXPECT_EQ(write("SAVE", pattern(100, 1)), 0u);
    struct Case {
        u32 refuse;
        u32 result;
        u64 clocks;  // 0: nothing charged
    } cases[] = {
        {1, 6, 0},
        {0, 0, 4 * 4 * 42 / 5 + 200 * 74 + 171900},  // (200 + 87) / 58 = 4 blocks
    };
    for (const Case& c : cases) {
        SH2Context& ctx = g_master;
        std::vector<u8> data = pattern(200, 5);
        // Matches the budget the call starts with, so the difference is the time charged. It is
        // checked before read, which makes a library call of its own.
        i32 before = 1 << 30;
        u32 r = write("SAVE", data, c.refuse);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(u64(before - ctx.poll_budget), onchip_phi_ns(c.clocks) / 400) << c.refuse;
        std::vector<u8> got;
        read("SAVE", got, 200);
        EXPECT_EQ(got == data, c.result == 0) << c.refuse;
    }
    // A new save costs S = 123,000.
    write("OTHER", pattern(10, 1));
    EXPECT_EQ(u64((1 << 30) - g_master.poll_budget), onchip_phi_ns(1 * 1 * 42 / 5 + 10 * 74 + 123000) / 400);
}

// Minutes count from 1980-01-01, a Tuesday (2), and 1980 contributes 366 days. 1981-03-01 is
// therefore day 425, and (425 + 2) % 7 = 0 is a Sunday. The 0xEE kept in byte 6 shows that a date
// is six bytes. Rows with minutes 0 are checked just by converting there and back.
TEST_F(Backup, calendar) {
    st32(kOut, 0xEEEEEEEE);
    st32(kOut + 4, 0xEEEEEEEE);
    bup(9, 0, kOut);
    const u8 zero[7] = {0, 1, 1, 0, 0, 2, 0xEE};
    EXPECT_EQ(0, std::memcmp(g_wram_h + 0x79000, zero, 7));

    struct Case {
        u32 year, month, day, hour, minute, weekday;
        u32 minutes;
    } cases[] = {
        {1, 3, 1, 0, 0, 0, (366 + 59) * 1440},
        {0, 12, 31, 23, 59, 3, 366 * 1440 - 1},
        {20, 2, 29, 12, 30, 2, 0},  // 2000-02-29, a Tuesday
        {20, 3, 1, 0, 0, 3, 0},
    };
    for (const Case& c : cases) {
        const u8 in[5] = {u8(c.year), u8(c.month), u8(c.day), u8(c.hour), u8(c.minute)};
        sh2_mem_write(kName, in, 5);
        u32 minutes = bup(10, kName);
        if (c.minutes) {
            EXPECT_EQ(minutes, c.minutes) << c.year << "-" << c.month;
        }
        bup(9, minutes, kOut);
        const u8 want[6] = {in[0], in[1], in[2], in[3], in[4], u8(c.weekday)};
        EXPECT_EQ(0, std::memcmp(g_wram_h + 0x79000, want, 6)) << c.year << "-" << c.month << "-" << c.day;
    }
    // Day 0 counts as day 1; a month above 12 counts as a whole year.
    const u8 day0[5] = {0, 1, 0, 0, 5};
    sh2_mem_write(kName, day0, 5);
    EXPECT_EQ(bup(10, kName), 5u);
    const u8 month13[5] = {0, 14, 1, 0, 0};
    sh2_mem_write(kName, month13, 5);
    EXPECT_EQ(bup(10, kName), 366u * 1440);
}

TEST_F(Backup, the_file_round_trips_through_a_staged_write) {
    choose(file());
    std::vector<u8> a = pattern(70, 3), b = pattern(5, 4);
    write("BBB", b, 0, "SECOND");
    write("AAA", a, 0, "A-COMMENT1");
    EXPECT_FALSE(std::filesystem::exists(file_temporary(file())));

    // The file lists saves by name, so AAA comes first although BBB was written first. The
    // comment, byte 23 and date are patched in to match what write put in the entry; the date is
    // little-endian in the file, 0x00123456 as 56 34 12 00.
    std::vector<u8> want = record("AAA", a, 70);
    std::memcpy(want.data() + 12, "A-COMMENT1", 10);
    want[23] = 1;
    const u8 date[4] = {0x56, 0x34, 0x12, 0x00};
    std::memcpy(want.data() + 24, date, 4);
    std::vector<u8> second = record("BBB", b, 5);
    std::memset(second.data() + 12, 0, 11);
    std::memcpy(second.data() + 12, "SECOND", 6);
    second[23] = 1;
    std::memcpy(second.data() + 24, date, 4);
    want.insert(want.end(), second.begin(), second.end());
    EXPECT_EQ(read_file(file()), want);
    EXPECT_EQ(bios_backup(), want);

    // The next run reads it back.
    choose(file());
    std::vector<u8> got;
    EXPECT_EQ(read("AAA", got, 70), 0u);
    EXPECT_EQ(got, a);
    EXPECT_EQ(read("BBB", got, 5), 0u);
    EXPECT_EQ(got, b);

    // "--save -" writes nothing anywhere.
    testing::internal::CaptureStderr();
    choose("-");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("backup memory: kept for this run alone"),
              std::string::npos);
    EXPECT_EQ(write("CCC", b), 0u);
    EXPECT_TRUE(bios_save_held("CCC"));
    EXPECT_EQ(read_file(file()), want);
    EXPECT_FALSE(std::filesystem::exists(home_.dir() / "data"));
}

// Loading stops at the first record that cannot be whole and keeps FIRST before it. A size above
// 0x8000 is refused, 11 bytes claimed with 10 present run past the end, and 31 bytes cannot hold
// the 32-byte header.
TEST_F(Backup, a_damaged_file_keeps_the_saves_before_the_damage) {
    struct Case {
        std::vector<u8> tail;
        bool second;
    } cases[] = {
        {record("SECOND", pattern(10, 1), 0x8001), false}, // claims too much
        {record("SECOND", pattern(10, 1), 11), false},     // runs past the end
        {record("SECOND", pattern(10, 1), 10), true},
        {std::vector<u8>(31, 0), false}, // shorter than a header
    };
    for (const Case& c : cases) {
        std::vector<u8> bytes = record("FIRST", pattern(20, 2), 20);
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        write_file(file(), bytes);
        choose(file());
        // The file is read on first use, not by choose, so the message appears during
        // bios_save_held and capturing can start here.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(bios_save_held("FIRST"));
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(bios_save_held("SECOND"), c.second);
        bool damaged = !c.second;
        EXPECT_EQ(log.find("backup memory: " + file() + " is damaged after 1 saves; it is kept as " + file() +
                           ".damaged") != std::string::npos,
                  damaged)
            << log;
        // Left in place, this copy would make the next damaged row use the name .damaged-2 and
        // miss the expected message.
        std::filesystem::remove(file() + ".damaged");
    }
}

// The old .damaged file forces the next free name, .damaged-2, which must hold the damaged bytes
// unchanged. NEW then goes into backup.bin together with FIRST.
TEST_F(Backup, a_file_not_read_whole_is_set_aside_and_never_written_over) {
    std::vector<u8> good = record("FIRST", pattern(20, 2), 20);
    std::vector<u8> damaged = good;
    std::vector<u8> tail = record("SECOND", pattern(10, 1), 0x9000);
    damaged.insert(damaged.end(), tail.begin(), tail.end());
    write_file(file(), damaged);
    write_file(file() + ".damaged", pattern(5, 9)); // an earlier copy is never replaced
    choose(file());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(bios_save_held("FIRST"));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("backup memory: " + file() + " is damaged after 1 saves; it is kept as " + file() +
                       ".damaged-2 and the saves before the damage are used"),
              std::string::npos)
        << log;
    EXPECT_EQ(write("NEW", pattern(3, 4)), 0u);
    choose(file());
    EXPECT_TRUE(bios_save_held("NEW"));
    EXPECT_TRUE(bios_save_held("FIRST")) << "what was read survives the next save";
    EXPECT_EQ(read_file(file() + ".damaged"), pattern(5, 9));
    EXPECT_EQ(read_file(file() + ".damaged-2"), damaged);
}

// A FIFO once hung the start-up, and a folder lost every save of the run.
TEST_F(Backup, a_special_file_in_its_place_is_left_alone_and_never_written_over) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* why;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0); }, "it is not a regular file"},
        {"a folder", [&] { std::filesystem::create_directories(file() + "/inside"); }, "it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(home_.dir() / "saves");
        std::filesystem::create_directories(home_.dir() / "saves");
        c.make();
        // Taken without following links, so the comparison after bios_save shows whether the FIFO
        // or folder was replaced.
        auto type = std::filesystem::symlink_status(file()).type();
        choose(file());
        testing::internal::CaptureStderr();
        EXPECT_EQ(write("NEW", pattern(3, 4)), 0u);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("backup memory: " + file() + " cannot be read (" + c.why +
                           "), so it is not written over; saves last for this run alone"),
                  std::string::npos)
            << log;
        EXPECT_TRUE(bios_save_held("NEW")) << "the run keeps its saves";
        bios_save();
        EXPECT_EQ(std::filesystem::symlink_status(file()).type(), type);
        EXPECT_FALSE(std::filesystem::exists(file() + ".damaged"));
    }
}

// A directory at the staging path blocks the file's creation. write still returns 0 because the
// save is in memory, and the change stays pending until bios_save can store it. The last choose
// reloads, so the final check is about the file.
TEST_F(Backup, a_failed_write_stays_pending_and_the_next_save_writes_it) {
    choose(file());
    std::filesystem::create_directories(home_.dir() / "saves");
    std::filesystem::create_directory(file_temporary(file())); // the write cannot create its file
    testing::internal::CaptureStderr();
    EXPECT_EQ(write("AAA", pattern(4, 1)), 0u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("backup memory: cannot write " + file()),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file()));
    std::filesystem::remove(file_temporary(file()));
    bios_save(); // the stop
    choose(file());
    EXPECT_TRUE(bios_save_held("AAA"));
}

// While another holder has the staging file, the library must neither write into it nor move it
// into place. The game still gets 0.
TEST_F(Backup, a_save_in_progress_by_another_program_is_not_written_into) {
    choose(file());
    std::filesystem::create_directories(home_.dir() / "saves");
    const std::vector<u8> theirs = pattern(7, 5);
    HeldTemporary other(file_temporary(file()),
                        std::string_view(reinterpret_cast<const char*>(theirs.data()), theirs.size()));
    EXPECT_EQ(write("AAA", pattern(4, 1)), 0u);
    EXPECT_EQ(read_file(file_temporary(file())), pattern(7, 5));
    EXPECT_FALSE(std::filesystem::exists(file()));
}

// 0x8000 bytes is the limit, and result 4 leaves nothing behind. Had the 0x8001-byte record been
// stored, it would sort between AAA and CCC, and loading would stop there and lose CCC.
TEST_F(Backup, a_save_larger_than_the_reader_takes_is_refused_and_later_saves_survive) {
    choose(file());
    EXPECT_EQ(write("AAA", pattern(10, 1)), 0u);
    EXPECT_EQ(write("BIG", pattern(0x8001, 2)), 4u);
    EXPECT_FALSE(bios_save_held("BIG"));
    EXPECT_EQ(write("CCC", pattern(0x8000, 3)), 0u) << "the largest save the reader takes";
    choose(file());
    EXPECT_TRUE(bios_save_held("AAA"));
    EXPECT_TRUE(bios_save_held("CCC"));
    EXPECT_FALSE(bios_save_held("BIG"));
}

TEST_F(Backup, paths_come_from_the_disc_and_the_data_folder) {
    choose("");
    EXPECT_EQ(bios_save_path(), home_.dir() / "data/vessner/T-1234G_V1.001/backup.bin");
    Ip odd;
    // Trailing spaces are dropped, the two fields are joined by an underscore, and the inner
    // space, slash, star and byte 0xE9 become underscores too: T_12_4_ and V1.0_.
    odd.product = "T 12/4*   ";
    odd.version = "V1.0\xE9 ";
    EXPECT_EQ(bios_product(make_ip(odd).data()), "T_12_4__V1.0_");

    // The folders are made on the first write.
    write("AAA", pattern(4, 1));
    EXPECT_TRUE(std::filesystem::exists(bios_save_path()));

    // No data folder: kept for the run.
    setenv("HOME", "", 1);
    setenv("XDG_DATA_HOME", "", 1);
    choose("");
    EXPECT_EQ(bios_save_path(), "");
}

// An install is taken whole or not at all. When taken, the save path becomes empty, so the other
// player's saves are not written to this file; when refused, the path stays. An empty list is
// valid.
TEST_F(Backup, saves_from_another_player_are_checked_whole_and_kept_for_the_run) {
    choose(file());
    std::vector<u8> good = record("PEER", pattern(30, 1), 30);
    EXPECT_TRUE(bios_backup_install(good, "player 2"));
    EXPECT_EQ(bios_save_path(), "");
    EXPECT_TRUE(bios_save_held("PEER"));
    EXPECT_FALSE(bios_backup_install(good, "player 2")) << "already loaded";

    struct Case {
        std::vector<u8> bytes;
        bool taken;
    } cases[] = {
        {record("BAD", pattern(30, 1), 0x8001), false},
        {record("BAD", pattern(30, 1), 31), false},
        {[] {
             // Two saves of 0x4000 bytes pass the size limit singly, but take 283 blocks each, 566
             // together.
             std::vector<u8> many;
             for (int i = 0; i < 2; i++) {
                 auto r = record("S" + std::to_string(i), pattern(0x4000, 1), 0x4000);
                 many.insert(many.end(), r.begin(), r.end());
             }
             return many;
         }(),
         false},  // more than the 510 blocks hold
        {{}, true},
    };
    for (const Case& c : cases) {
        choose(file());
        EXPECT_EQ(bios_backup_install(c.bytes, "player 3"), c.taken);
        if (!c.taken) {
            EXPECT_EQ(bios_save_path(), file()) << "nothing changed";
            EXPECT_FALSE(bios_save_held("BAD"));
        }
    }
}

bool g_protected;

// While protected, write returns 0 and its change stays pending. The failed delete in between must
// not clear that state, or bios_save would have nothing to store.
TEST_F(Backup, nothing_is_written_while_scores_are_protected_and_the_change_waits) {
    BiosLinks links;
    links.protect_scores = [] { return g_protected; };
    bios_set_links(links);
    choose(file());
    g_protected = true;
    EXPECT_EQ(write("AAA", pattern(4, 1)), 0u);
    put_text(kName, "NONE");
    EXPECT_EQ(bup(6, 0, kName), 5u) << "a delete that finds nothing";
    EXPECT_FALSE(std::filesystem::exists(file()));
    g_protected = false;
    bios_save();
    bios_set_links(BiosLinks{});
    choose(file());
    EXPECT_TRUE(bios_save_held("AAA")) << "the write waited for the protection to end";
}

// The arcade flag overrides the protection, so write stores the file at once. The flag and the
// links are process-wide and are put back before the checks, or later tests would inherit them.
TEST_F(Backup, the_arcade_program_writes_the_file_while_scores_are_protected) {
    BiosLinks links;
    links.protect_scores = [] { return true; };
    bios_set_links(links);
    roster::arcade = true;
    choose(file());
    EXPECT_EQ(write("AAA", pattern(4, 1)), 0u);
    roster::arcade = false;
    bios_set_links(BiosLinks{});
    EXPECT_TRUE(std::filesystem::exists(file()));
    choose(file());
    EXPECT_TRUE(bios_save_held("AAA"));
}

// Twelve bytes are written, six big-endian halfwords with 1 in the first two, and the 0xEE filler
// after them must stay. The long at 0x06000354 is zeroed first, so its value has to come from the
// call.
TEST_F(Backup, init_writes_the_device_table) {
    for (u32 i = 0; i < 14; i++) st8(kOut + i, 0xEE);
    st32(0x06000354, 0);
    call(0x1358, 0, 0, kOut);
    const u8 want[14] = {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0xEE, 0xEE};
    EXPECT_EQ(0, std::memcmp(g_wram_h + 0x79000, want, 14));
    EXPECT_EQ(word(0x06000354), 0x06000A00u);
}

// Loading replaces the saves instead of merging them, so OTHER is gone. at_end checks that loading
// consumed exactly what saving wrote.
TEST_F(Backup, saves_ride_along_in_the_bios_state_part) {
    write("KEEP", pattern(9, 1));
    State save(false);
    bios_state(save);
    choose("-");
    write("OTHER", pattern(9, 1));
    State load(true, save.buffer());
    bios_state(load);
    EXPECT_TRUE(load.at_end());
    EXPECT_TRUE(bios_save_held("KEEP"));
    EXPECT_FALSE(bios_save_held("OTHER"));
}

}  // namespace
