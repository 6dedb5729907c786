// The board's images and the cabinet memory files.
#include <cstring>

#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/front/roster_files.h"
#include "tests/board/board_fixture.h"
#include "tests/support/refused_folder_flush.h"

using namespace board_test;

namespace {

// The refusal of a missing or damaged cartridge or firmware, behind the program's name.
std::string import_text() {
    return std::string(sat_program_name()) + ": Import minkobar.zip and stvbios.zip with setup.";
}

// The refusal of "--ilvo" whose ship file in folder is missing or damaged.
std::string ilvo_refusal(const char* what, const fs::path& file) {
    return std::string(sat_program_name()) + ": --ilvo: the Ilvo " + what + " " + file.string() +
           " is missing or damaged";
}

// True when the first 64 bytes hold four copies of the 16-character text, compared without a
// terminator, and the rest up to kBackupSize is zero. Tests expect this state whenever no usable
// .bram file was loaded.
bool blank_backup() {
    for (int i = 0; i < 4; i++)
        if (std::memcmp(g_board.backup + 16 * i, "BackUpRam Format", 16) != 0) return false;
    for (u32 i = 64; i < kBackupSize; i++)
        if (g_board.backup[i] != 0) return false;
    return true;
}

// Matches .new or .tmp anywhere in a name, directly in folder and not in its subfolders. The
// folder must exist, since directory_iterator throws otherwise.
bool left_a_temporary(const fs::path& folder) {
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        if (name.find(".new") != std::string::npos || name.find(".tmp") != std::string::npos) return true;
    }
    return false;
}

// Each case spoils one file of an otherwise good set, so the expected message can be traced to
// that file alone.
TEST_F(BoardFiles, every_damaged_image_fails_with_its_message) {
    struct Case {
        const char* name;
        const char* file; // under stv/, or the ship folder for the ship's files
        long size_change; // bytes added (negative: removed); 0 with flip: one byte changed
        bool flip;
        bool remove;
        bool ilvo;
        std::string message;
    };
    const fs::path stv = root / "stv";
    const Case cases[] = {
        {"missing cartridge", "cartridge.bin", 0, false, true, false, import_text()},
        {"cartridge one byte short", "cartridge.bin", -1, false, false, false, import_text()},
        {"cartridge one byte long", "cartridge.bin", 1, false, false, false, import_text()},
        {"cartridge with another checksum", "cartridge.bin", 0, true, false, false, import_text()},
        {"missing firmware", "firmware.bin", 0, false, true, false, import_text()},
        {"firmware with another checksum", "firmware.bin", 0, true, false, false, import_text()},
        {"missing ship", "ilvo.bin", 0, false, true, true, ilvo_refusal("ship", stv / "ilvo.bin")},
        {"short ship", "ilvo.bin", -1, false, false, true, ilvo_refusal("ship", stv / "ilvo.bin")},
        {"damaged weapons", "ilvo-web.bin", 0, true, false, true,
         ilvo_refusal("weapon data", stv / "ilvo-web.bin")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases damage files and change globals, so each one needs a fresh folder; gtest
        // itself calls SetUp only once, before the loop.
        SetUp();
        std::vector<u8> ship = pattern(128030, 3), weapons = pattern(160, 4);
        write_file(root / "stv" / "ilvo.bin", ship);
        write_file(root / "stv" / "ilvo-web.bin", weapons);
        // The checksums are taken before the damage below. Taken afterwards they would match the
        // damaged bytes, and the ship cases could no longer fail by checksum.
        g_stv_checksums.ship = crc(ship);
        g_stv_checksums.weapons = crc(weapons);
        stv_ilvo = c.ilvo;
        fs::path file = root / "stv" / c.file;
        if (c.remove) {
            fs::remove(file);
        } else {
            std::vector<u8> bytes = read_file(file);
            // Flipping the lowest bit of the middle byte keeps the size, which leaves the checksum
            // to reveal the damage.
            if (c.flip) bytes[bytes.size() / 2] ^= 1;
            // Only the sign of size_change matters: one byte is removed or added, whatever the
            // number.
            if (c.size_change < 0) bytes.pop_back();
            if (c.size_change > 0) bytes.push_back(0);
            write_file(file, bytes);
        }
        std::string error;
        EXPECT_FALSE(open(error));
        EXPECT_EQ(error, c.message);
    }
}

// With stv_ilvo off no ship is patched in, so the cartridge in memory must equal its file byte for
// byte.
TEST_F(BoardFiles, good_images_map_at_their_addresses) {
    open_ok();
    ASSERT_EQ(g_board.cartridge.size(), kCartridgeSize);
    EXPECT_EQ(g_board.cartridge, cart_bytes);
    EXPECT_EQ(g_board.firmware, firmware_bytes);
}

// Blank means an EEPROM full of 0xFF with data_out at 1, a formatted backup memory and a clock of
// zeros. Opening alone marks nothing dirty and does not create the cabinet folder.
TEST_F(BoardFiles, without_files_the_cabinet_memory_is_blank) {
    open_ok();
    for (u8 b : g_board.eeprom.words)
        ASSERT_EQ(b, 0xFF);
    EXPECT_EQ(g_board.eeprom.data_out, 1);
    EXPECT_TRUE(blank_backup());
    for (u8 b : g_board.clock.time)
        EXPECT_EQ(b, 0);
    EXPECT_EQ(g_board.clock.set_at, 0);
    EXPECT_FALSE(g_board.eeprom_dirty || g_board.backup_dirty || g_board.clock_dirty);
    EXPECT_FALSE(fs::exists(root / "cabinet"));
}

// The EEPROM and clock files have their exact sizes, 128 and 15 bytes, and load. The .bram file
// has 0x7FFF bytes, one too few, and must leave the backup memory blank without holding back the
// other two.
TEST_F(BoardFiles, each_cabinet_file_loads_only_at_its_exact_size) {
    std::vector<u8> eeprom = pattern(128, 5), bram = pattern(0x7FFF, 6), rtc = pattern(15, 7);
    rtc[12] = rtc[13] = rtc[14] = 0; // a setting time the clock can show
    // Bytes 7 to 14 hold the setting time, lowest byte first. With the top three zero and byte 11
    // at most 0x1F, the number stays below 2^37, or 137438953472, which is before the end of year
    // 9999 at 253402300799.
    rtc[11] &= 0x1F;
    write_file(g_cfg.save, eeprom);
    write_file(g_cfg.save + ".bram", bram);
    write_file(g_cfg.save + ".rtc", rtc);
    open_ok();
    EXPECT_EQ(0, std::memcmp(g_board.eeprom.words, eeprom.data(), 128));
    EXPECT_TRUE(blank_backup());
    EXPECT_EQ(0, std::memcmp(g_board.clock.time, rtc.data(), 7));
    // Rebuilds the setting time from the file's bytes: rtc[7] gives bits 0 to 7, and rtc[14] gives
    // bits 56 to 63.
    i64 at = 0;
    for (int i = 0; i < 8; i++)
        at |= i64(rtc[7 + i]) << (8 * i);
    EXPECT_EQ(g_board.clock.set_at, at);
}

TEST_F(BoardFiles, a_cabinet_file_of_the_wrong_size_is_replaced_at_the_next_save) {
    // One byte either side of 0x8000, so that both a short and a long file are tried.
    for (size_t size : {size_t(0x7FFF), size_t(0x8001)}) {
        SCOPED_TRACE(size);
        SetUp();
        write_file(g_cfg.save + ".bram", pattern(size, 6));
        testing::internal::CaptureStderr();
        open_ok();
        // A file of the wrong size is passed over without a note, unlike one that cannot be read.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(blank_backup());
        // The backup memory answers on odd addresses, so 0x00180001 is backup[0]. The write also
        // marks it dirty, which makes stv_save replace the wrong-sized file.
        stv_backup_write(0x00180001, 0x99, 1);
        stv_save();
        std::vector<u8> bram = read_file(g_cfg.save + ".bram");
        ASSERT_EQ(bram.size(), kBackupSize);
        EXPECT_EQ(bram[0], 0x99);
        EXPECT_FALSE(g_board.backup_dirty);
    }
}

TEST_F(BoardFiles, a_cabinet_file_that_cannot_be_read_is_noted_once_and_kept) {
    fs::create_directories(g_cfg.save + ".bram"); // a folder where the file belongs
    // The inner folder makes the outer one non-empty, and its survival shows at the end that the
    // save did not clear the way for its own file.
    fs::create_directories(g_cfg.save + ".bram/inside");
    testing::internal::CaptureStderr();
    open_ok();
    stv_backup_write(0x00180001, 0x99, 1);
    // Marks a second, writable file dirty, to show that the unreadable one does not stop the
    // others from being saved.
    stv_mark_dirty(g_board.eeprom_dirty);
    stv_save();
    // A second save with the backup still dirty would repeat the note if it were not limited to
    // once.
    stv_save();
    std::string notes = testing::internal::GetCapturedStderr();
    const std::string note = "stv.eep.bram cannot be read (it is a folder)";
    ASSERT_NE(notes.find(note), std::string::npos) << notes;
    // Searching again from one character past the first match finds a second copy of the note, if
    // there is one.
    EXPECT_EQ(notes.find(note, notes.find(note) + 1), std::string::npos) << notes;
    EXPECT_EQ(notes.find("Could not save"), std::string::npos) << notes;
    EXPECT_TRUE(fs::is_directory(g_cfg.save + ".bram/inside"));
    EXPECT_EQ(read_file(g_cfg.save).size(), 128u); // the other files are still written
    // The change never reached a file, so the flag must stay set.
    EXPECT_TRUE(g_board.backup_dirty);
}

// Builds a 15-byte clock file: seven clock bytes for 1999-12-31 23:59:50, then set_at in eight
// bytes. In 0x5C the high digit is weekday 5 and the low digit is month 12.
std::vector<u8> clock_file(i64 set_at) {
    std::vector<u8> bytes = {0x19, 0x99, 0x5C, 0x31, 0x23, 0x59, 0x50};
    // Lowest byte first, shifted as unsigned so that negative times keep their bit pattern:
    // INT64_MIN gives seven zero bytes and then 0x80.
    for (int i = 0; i < 8; i++)
        bytes.push_back(u8(u64(set_at) >> (8 * i)));
    return bytes;
}

// The limits are inclusive: kEarliest and kLatest load, and one second beyond either is refused. A
// refused file stays as it was, even when the run sets the clock and saves.
TEST_F(BoardFiles, a_clock_file_set_outside_the_clocks_span_is_noted_once_and_kept) {
    struct Case {
        const char* name;
        i64 set_at;
        bool loads;
    };
    const Case cases[] = {
        {"the lowest 64-bit number", INT64_MIN, false},
        {"a second before year 0", CabinetClock::kEarliest - 1, false},
        {"the first second of year 0", CabinetClock::kEarliest, true},
        {"the last second of year 9999", CabinetClock::kLatest, true},
        {"a second after year 9999", CabinetClock::kLatest + 1, false},
        {"the highest 64-bit number", INT64_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::vector<u8> file = clock_file(c.set_at);
        write_file(g_cfg.save + ".rtc", file);
        testing::internal::CaptureStderr();
        open_ok();
        // The first SMPC status report after the start reads the clock.
        u8 out[7] = {1, 2, 3, 4, 5, 6, 7};
        // With a refused file the clock has no setting, so the read must leave out as it is; the
        // last check of the loop compares it.
        stv_clock_read(out);
        const u8 time[7] = {0x20, 0x26, 0x21, 0x01, 0x12, 0x00, 0x00};
        // Setting the clock gives both saves something to write. A loaded file is overwritten with
        // this time, while a refused one must survive.
        stv_clock_set(time);
        stv_save();
        stv_save();
        std::string notes = testing::internal::GetCapturedStderr();
        if (c.loads) {
            EXPECT_EQ(notes, "");
            std::vector<u8> saved = read_file(g_cfg.save + ".rtc");
            ASSERT_EQ(saved.size(), 15u);
            EXPECT_EQ(0, std::memcmp(saved.data(), time, 7));
            continue;
        }
        EXPECT_EQ(g_board.clock.time[0], 0x20); // the run's own setting, kept for the run
        const std::string note = "stv.eep.rtc is damaged";
        ASSERT_NE(notes.find(note), std::string::npos) << notes;
        EXPECT_EQ(notes.find(note, notes.find(note) + 1), std::string::npos) << notes;
        EXPECT_EQ(notes.find("Could not save"), std::string::npos) << notes;
        // The refused file must still hold its first bytes, not the setting made during the run.
        EXPECT_EQ(read_file(g_cfg.save + ".rtc"), file);
        const u8 untouched[7] = {1, 2, 3, 4, 5, 6, 7};
        EXPECT_EQ(0, std::memcmp(out, untouched, 7));
    }
}

// The first save has only the EEPROM dirty and must write that file alone. The second follows a
// backup write and a clock setting, and adds the other two files.
TEST_F(BoardFiles, saves_create_the_folder_write_each_dirty_file_and_leave_no_temporary) {
    open_ok();
    stv_mark_dirty(g_board.eeprom_dirty);
    stv_save();
    fs::path folder = root / "cabinet";
    EXPECT_TRUE(fs::exists(g_cfg.save));
    EXPECT_FALSE(fs::exists(g_cfg.save + ".bram"));
    EXPECT_FALSE(fs::exists(g_cfg.save + ".rtc"));
    // Two addresses make one byte of backup memory: 0x81 is the odd address of pair 0x40, so the
    // value lands in backup[0x40].
    stv_backup_write(0x00180081, 0x5A, 1);
    const u8 time[7] = {0x19, 0x99, 0x5C, 0x31, 0x23, 0x59, 0x50};
    stv_clock_set(time);
    stv_save();
    std::vector<u8> bram = read_file(g_cfg.save + ".bram");
    ASSERT_EQ(bram.size(), kBackupSize);
    EXPECT_EQ(bram[0x40], 0x5A);
    std::vector<u8> rtc = read_file(g_cfg.save + ".rtc");
    ASSERT_EQ(rtc.size(), 15u);
    EXPECT_EQ(0, std::memcmp(rtc.data(), time, 7));
    EXPECT_FALSE(g_board.eeprom_dirty || g_board.backup_dirty || g_board.clock_dirty);
    EXPECT_FALSE(left_a_temporary(folder));
}

// A disk that refuses the folder's flush after the rename: the cabinet memory
// is in place, said to be so and not saved again, and never said unsaved.
TEST_F(BoardFiles, a_save_whose_folder_cannot_be_flushed_is_in_place_and_said_to_be) {
    open_ok();
    stv_backup_write(0x00180081, 0x5A, 1);
    testing::internal::CaptureStderr();
    // Refusal is switched on for this one save and off again at once, so that later saves in the
    // process are not affected.
    g_refuse_folder_flush = true;
    stv_save();
    g_refuse_folder_flush = false;
    const std::string notes = testing::internal::GetCapturedStderr();
    EXPECT_NE(notes.find("ST-V cabinet memory: " + g_cfg.save +
                         ".bram is in place, but cannot be flushed to the disk (Input/output error)\n"),
              std::string::npos)
        << notes;
    EXPECT_EQ(notes.find("Could not save"), std::string::npos) << notes;
    // Uses at() so that a file that came out too short throws instead of being read past its end.
    EXPECT_EQ(read_file(g_cfg.save + ".bram").at(0x40), 0x5A);
    EXPECT_FALSE(g_board.backup_dirty);
}

TEST_F(BoardFiles, a_dash_never_reads_or_writes_a_file) {
    g_cfg.save = "-";
    // A file wrongly named "-" would be made in the working directory, so that is moved to root,
    // where the checks below look.
    fs::current_path(root);
    open_ok();
    stv_backup_write(0x00180001, 0x99, 1);
    stv_mark_dirty(g_board.eeprom_dirty);
    stv_save();
    // Five vblanks are more than the two after which a change is normally saved.
    for (int i = 0; i < 5; i++)
        stv_backup_vblank();
    EXPECT_FALSE(fs::exists(root / "-"));
    EXPECT_FALSE(fs::exists(root / "-.bram"));
    EXPECT_EQ(g_board.backup[0], 0x99);
}

TEST_F(BoardFiles, protected_scores_hold_the_save_until_protection_ends) {
    // Static, so that the lambda below can read it without a capture. It keeps its value between
    // runs and is therefore set again each time.
    static bool protect;
    protect = true;
    g_stv_links.protect_scores = [] { return protect; };
    open_ok();
    stv_backup_write(0x00180001, 0x99, 1);
    stv_backup_vblank();
    stv_backup_vblank();
    EXPECT_FALSE(fs::exists(g_cfg.save + ".bram"));
    // The second vblank would have saved. Under protection it puts the countdown at 60 instead, so
    // the next try comes 60 vblanks later.
    EXPECT_EQ(g_board.countdown, 60);
    protect = false;
    for (int i = 0; i < 60; i++)
        stv_backup_vblank();
    EXPECT_TRUE(fs::exists(g_cfg.save + ".bram"));
    EXPECT_FALSE(g_board.backup_dirty);
}

// Each write starts the wait of two vblanks again. With one vblank after each of the ten writes
// the wait never runs out in the loop; the vblank after it is the second since the last write.
TEST_F(BoardFiles, a_burst_of_changes_is_saved_once_two_vblanks_after_the_last) {
    open_ok();
    for (int i = 0; i < 10; i++) {
        stv_backup_write(0x00180001, u32(i + 1), 1);
        stv_backup_vblank();
        ASSERT_FALSE(fs::exists(g_cfg.save + ".bram")) << "saved during the burst at " << i;
    }
    stv_backup_vblank();
    ASSERT_TRUE(fs::exists(g_cfg.save + ".bram"));
    // The single save holds the last value written, i + 1 = 10.
    EXPECT_EQ(read_file(g_cfg.save + ".bram")[0], 10);
    EXPECT_EQ(g_board.countdown, 0);
}

TEST_F(BoardFiles, the_default_file_name_follows_the_edition) {
    struct Case {
        bool enhanced, ilvo;
        const char* name;
    };
    // The last case sets both flags, and the enhanced edition's name wins over the ship's.
    for (const Case& c : {Case{false, false, "stv.eep"}, Case{false, true, "stv-ilvo.eep"},
                          Case{true, true, "enhanced.eep"}}) {
        enhanced::active = c.enhanced;
        stv_ilvo = c.ilvo;
        fs::path p = stv_save_path("");
        EXPECT_EQ(p.filename(), c.name);
        EXPECT_EQ(p.parent_path().filename(), "OstrelQuindle");
    }
    EXPECT_EQ(stv_save_path("-"), "-");
}

TEST_F(BoardFiles, the_fourth_ship_is_patched_into_the_cartridge) {
    std::vector<u8> ship = pattern(128030, 3), weapons = pattern(160, 4);
    // The ship lies outside stv/, so it can be found only through roster::library.
    fs::path folder = root / "ship";
    write_file(folder / "ilvo.bin", ship);
    write_file(folder / "ilvo-web.bin", weapons);
    g_stv_checksums.ship = crc(ship);
    g_stv_checksums.weapons = crc(weapons);
    roster::library = folder;
    stv_ilvo = true;
    open_ok();
    // Neither SetUp nor TearDown resets roster::library, so it is cleared here for the tests that
    // follow.
    roster::library.clear();
    const u8* c = g_board.cartridge.data();
    // The ship file is 128000 bytes for one place, then 30 bytes that go to two places 0x200
    // apart. The weapon data is checked through ostrel_ilvo_web_data instead of the cartridge.
    EXPECT_EQ(0, std::memcmp(c + 0xC05DC8, ship.data(), 128000));
    EXPECT_EQ(0, std::memcmp(c + 0xC059CA, ship.data() + 128000, 30));
    EXPECT_EQ(0, std::memcmp(c + 0xC05BCA, ship.data() + 128000, 30));
    EXPECT_EQ(0, std::memcmp(ostrel_ilvo_web_data(), weapons.data(), 160));
    // Takes 32 bytes, every second one from 0xD8921, out of the unpatched image. They are packed
    // together at two places and spread by two again from 0xD88E1, whose last byte, 0xD891F, ends
    // just before the source.
    for (u32 i = 0; i < 32; i++) {
        u8 v = cart_bytes[0xD8921 + 2 * i];
        EXPECT_EQ(c[0x36C470 + i], v);
        EXPECT_EQ(c[0x26C470 + i], v);
        EXPECT_EQ(c[0xD88E1 + 2 * i], v);
    }
    EXPECT_EQ(c[0x35F004], 0x04);
    EXPECT_EQ(c[0xBE00B], 0x80);
    EXPECT_EQ(c[0xC1FFB], 0x01);
}

// Without a published checksum an image is taken at its exact size (the
// ship's files also by their layout), and the run says once which images it
// could not check. A known checksum of 0 is a checksum like any other.
TEST_F(BoardFiles, unknown_checksums_take_images_of_the_right_size_and_say_so) {
    std::vector<u8> ship(128030, 0), weapons(160, 0);
    // The last 30 bytes become 15 pairs of 0x80 0x00, and the last 16 bytes of the weapons become
    // 8 such pairs. Files built this way pass the layout check.
    for (size_t i = 0; i < 15; i++)
        ship[128000 + 2 * i] = 0x80;
    for (size_t i = 0; i < 8; i++)
        weapons[144 + 2 * i] = 0x80;
    std::vector<u8> bad_ship = ship;
    bad_ship[10] = 0x10; // a frame pixel is a colour index below 16
    struct Case {
        const char* name;
        const std::vector<u8>* ship;
        bool short_cartridge;
        std::optional<u32> cartridge_crc;
        std::string message; // empty: opens
        const char* note;    // part of the one note; empty: none
    };
    const Case cases[] = {
        {"all unknown", &ship, false, std::nullopt, "",
         "no reference CRC-32 for cartridge.bin, firmware.bin, ilvo.bin, ilvo-web.bin; they were checked by "
         "size and layout only."},
        {"a ship laid out otherwise", &bad_ship, false, std::nullopt,
         ilvo_refusal("ship", root / "ship" / "ilvo.bin"), ""},
        {"a cartridge one byte short", &ship, true, std::nullopt, import_text(), ""},
        {"a known checksum of 0", &ship, false, 0u, import_text(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        fs::path folder = root / "ship";
        write_file(folder / "ilvo.bin", *c.ship);
        write_file(folder / "ilvo-web.bin", weapons);
        if (c.short_cartridge) write_file(cartridge, std::vector<u8>(kCartridgeSize - 1));
        // An empty optional means no known checksum, while one holding 0 must be compared. In the
        // last case the firmware gets its true checksum, so that only the cartridge can be
        // refused.
        g_stv_checksums = {c.cartridge_crc, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
        if (c.cartridge_crc) g_stv_checksums.firmware = crc(firmware_bytes);
        roster::library = folder;
        roster::available = false; // the run's start did not load the ship
        stv_ilvo = true;
        std::string error;
        testing::internal::CaptureStderr();
        EXPECT_EQ(open(error), c.message.empty());
        std::string notes = testing::internal::GetCapturedStderr();
        EXPECT_EQ(error, c.message);
        if (*c.note) {
            EXPECT_NE(notes.find(c.note), std::string::npos) << notes;
        } else {
            EXPECT_EQ(notes.find("no reference"), std::string::npos) << notes;
        }
        roster::library.clear();
        stv_ilvo = false;
    }
}

// The first FILE line of the sheet counts, even when indented and after a REM line. Its quoted
// name keeps its space and is joined to the sheet's own folder.
TEST_F(BoardFiles, the_enhanced_edition_finds_the_saturn_track_through_the_cue_sheet) {
    enhanced::active = true;
    fs::path cue = root / "elsewhere" / "game.cue";
    fs::create_directories(cue.parent_path());
    std::ofstream(cue) << "REM a comment\n  FILE \"track one.bin\" BINARY\nFILE \"second.bin\" BINARY\n";
    // D is the cartridge folder's parent; disc-location.txt is beside D.
    std::ofstream(root.parent_path() / "disc-location.txt") << cue.string() << "\n";
    open_ok();
    EXPECT_EQ(enhanced_data_track, (cue.parent_path() / "track one.bin").string());
    // This file lies beside root, where TearDown does not reach. It must also be gone before the
    // second open, which falls back to disc/track01.bin.
    fs::remove(root.parent_path() / "disc-location.txt");

    enhanced_data_track.clear();
    write_file(root / "disc" / "track01.bin", {1, 2, 3});
    open_ok();
    EXPECT_EQ(enhanced_data_track, (root / "disc" / "track01.bin").string());
}

} // namespace
