/*
 * Checks a CD-ROM layer through its free functions: opening a cue sheet, reading 2352-byte sectors
 * by FAD, looking up ISO 9660 paths, and overlaying files or tracks from a second disc. No call
 * takes a disc handle, so the open disc is state shared between calls: a test must open a sheet
 * before it reads or searches, and a later open replaces both that disc and what it borrowed. The
 * tests build their images in a temporary folder, and expected FADs come from the layout: the
 * first file starts at FAD 150, so logical block n of a volume there is FAD 150 + n. Failures are
 * compared by exact message text, so rewording a message breaks these tests.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "runtime/devices/cdrom.h"
#include "tests/devices/cdrom/disc_fixture.h"

using namespace disc;

namespace {

// The buffer starts as 0xEE so that bytes a read leaves untouched do not pass for zeros. A failed
// read is recorded but does not stop the test; the caller then goes on with whatever the buffer
// holds.
std::vector<u8> sector_at(u32 fad) {
    std::vector<u8> s(2352, 0xEE);
    EXPECT_TRUE(cdrom_read(fad, s.data())) << "FAD " << fad;
    return s;
}

// Skips the 12 sync bytes and 4 header bytes of a Mode 1 sector. It does not fit Mode 2 sectors,
// where a subheader comes before the user data.
std::vector<u8> user_at(u32 fad) {
    std::vector<u8> s = sector_at(fad);
    return std::vector<u8>(s.begin() + 16, s.begin() + 16 + 2048);
}

// Does no bounds check: at + n must not exceed v.size().
std::vector<u8> slice(const std::vector<u8>& v, size_t at, size_t n) {
    return std::vector<u8>(v.begin() + std::ptrdiff_t(at), v.begin() + std::ptrdiff_t(at + n));
}

// Expects the open to fail. If it succeeds, the test is marked failed but still runs on with
// whatever text was left in error.
std::string open_error(const std::string& cue) {
    std::string error;
    EXPECT_FALSE(cdrom_open(cue, error));
    return error;
}

TEST(CueSheet, files_follow_each_other_and_tracks_start_at_index_01) {
    TempDir d;
    write_file(d / "data.bin", {});
    // Growing the empty file gives 1000 zero sectors without building them in memory. They take
    // FADs 150 to 1149, so the next file begins at 1150.
    fs::resize_file(d / "data.bin", 1000 * 2352);
    write_file(d / "music.bin", pcm(300, 5));
    // INDEX times count from the start of their own file at 75 sectors a second: 00:02:00 is 150
    // sectors into music.bin, so track 2 starts at 1150 + 150 = 1300. The sheet also mixes in a
    // REM line, CRLF line ends, indentation and a zero PREGAP, none of which may shift the result.
    write_text(d / "disc.cue", "REM a comment\r\n"
                               "FILE \"data.bin\" BINARY\r\n"
                               "  TRACK 01 MODE1/2352\r\n"
                               "    INDEX 01 00:00:00\r\n"
                               "FILE \"music.bin\" BINARY\r\n"
                               "  TRACK 02 AUDIO\r\n"
                               "    PREGAP 00:00:00\r\n"
                               "    INDEX 00 00:00:00\r\n"
                               "    INDEX 01 00:02:00\r\n");
    std::string error;
    ASSERT_TRUE(cdrom_open(d / "disc.cue", error)) << error;

    CdTrack t[4];
    ASSERT_EQ(cdrom_tracks(t, 4), 2);
    EXPECT_EQ(t[0].fad, 150u);
    EXPECT_EQ(t[0].ctrl, 0x41u);
    EXPECT_EQ(t[1].fad, 1300u);
    EXPECT_EQ(t[1].ctrl, 0x01u);
    // With room for one entry, the call returns the number written, not the two tracks on the
    // disc.
    EXPECT_EQ(cdrom_tracks(t, 1), 1);
    // 150 + 1000 + 300: the lead-out is the first FAD after the last file.
    EXPECT_EQ(cdrom_leadout(), 1450u);

    // The audio flag belongs to the file, so the pregap before track 2 is audio too.
    struct Case {
        // The FADs sit on both sides of each edge: before the first sector, at the seam between
        // the two files, at the start of track 2 and at the lead-out. An off-by-one in a range
        // check shows up here.
        u32 fad;
        bool audio;
        bool readable;
    } cases[] = {{149, false, false}, {150, false, true}, {1149, false, true}, {1150, true, true},
                 {1300, true, true},  {1449, true, true}, {1450, false, false}};
    u8 buf[2352];
    for (const Case& c : cases) {
        EXPECT_EQ(cdrom_is_audio(c.fad), c.audio) << c.fad;
        EXPECT_EQ(cdrom_read(c.fad, buf), c.readable) << c.fad;
    }
    std::vector<u8> music = pcm(300, 5);
    // FAD 1151 is the second sector of music.bin, so its bytes start at 2352 in the file.
    EXPECT_EQ(sector_at(1151), slice(music, 2352, 2352));
}

TEST(CueSheet, user_data_files_get_a_made_up_mode1_header) {
    TempDir d;
    std::vector<u8> data = pattern(4096, 3);
    write_file(d / "track.iso", data);
    write_text(d / "disc.cue", "FILE \"track.iso\" BINARY\nTRACK 01 MODE1/2048\nINDEX 01 00:00:00\n");
    ASSERT_TRUE(cdrom_open(d / "disc.cue"));
    // 4096 bytes are two sectors of 2048, at FADs 150 and 151.
    EXPECT_EQ(cdrom_leadout(), 152u);

    std::vector<u8> s = sector_at(151);
    // Twelve sync bytes, then the address in BCD and the mode. FAD 151 is 2 * 75 + 1, which gives
    // 00:02:01, followed by mode 1.
    const u8 header[16] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                           0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x02, 0x01, 0x01};
    EXPECT_EQ(slice(s, 0, 16), std::vector<u8>(header, header + 16));
    EXPECT_EQ(slice(s, 16, 2048), slice(data, 2048, 2048));
    // 16 + 2048 = 2064, and the remaining 288 bytes of the 2352 come back as zeros because no
    // EDC/ECC is computed.
    EXPECT_EQ(slice(s, 2064, 288), std::vector<u8>(288, 0));
    u8 buf[2352];
    EXPECT_FALSE(cdrom_read(152, buf));
}

TEST(CueSheet, file_names_resolve_beside_the_sheet_unless_absolute) {
    TempDir d;
    // Ends in a slash because the expected paths are joined as plain text. That is why "/a" is
    // expected with a double slash.
    std::string folder = d.path().string() + "/";
    struct Case {
        std::string name;
        std::string opened;
    } cases[] = {
        {"/nowhere/track.bin", "/nowhere/track.bin"},
        {"C:\\games\\track.bin", "C:\\games\\track.bin"},
        {"\\\\server\\track.bin", "\\\\server\\track.bin"},
        {"track.bin", folder + "track.bin"},
        {"sub/track.bin", folder + "sub/track.bin"},
        {"/a", folder + "/a"}, // too short to be taken as written
    };
    // None of these files exists yet, so the open fails and its message reveals the path that the
    // name was resolved to.
    for (const Case& c : cases) {
        write_text(d / "disc.cue",
                   "FILE \"" + c.name + "\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n");
        EXPECT_EQ(open_error(d / "disc.cue"), "cannot open " + c.opened) << c.name;
    }

    // Both forms open when the file is there.
    write_file(d / "sub/track.bin", std::vector<u8>(2352 * 2, 1));
    write_text(d / "rel.cue", "FILE \"sub/track.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n");
    EXPECT_TRUE(cdrom_open(d / "rel.cue"));
    write_text(d / "abs.cue",
               "FILE \"" + (d / "sub/track.bin") + "\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n");
    EXPECT_TRUE(cdrom_open(d / "abs.cue"));
    EXPECT_EQ(cdrom_leadout(), 152u);
}

TEST(CueSheet, malformed_sheets_fail_with_a_message_that_names_the_fault) {
    TempDir d;
    write_file(d / "a.bin", std::vector<u8>(2352, 0));
    std::string cue = d / "disc.cue";
    // A fault tied to one line reports the sheet and a line number counted from 1, with REM lines
    // included in the count. Faults of the whole sheet, such as no INDEX 01, name only the sheet.
    // The last case guards against wraparound: 99999999 minutes * 4500 sectors is about 4.5e11,
    // far more than 32 bits hold.
    struct Case {
        std::string sheet;
        std::string error;
    } cases[] = {
        {"TRACK 01 MODE1/2352\nFILE \"a.bin\" BINARY\nINDEX 01 00:00:00\n",
         cue + ", line 1: TRACK comes before any FILE line"},
        {"REM x\nINDEX 01 00:00:00\n", cue + ", line 2: INDEX comes before any FILE line"},
        {"FILE \"a.bin\" BINARY\nINDEX 01 00:00:00\n", cue + ", line 2: INDEX comes before any TRACK line"},
        {"FILE a.bin BINARY\n", cue + ", line 1: FILE has no file name in double quotes"},
        {"FILE \"a.bin BINARY\n", cue + ", line 1: FILE has no file name in double quotes"},
        {"FILE \"\" BINARY\n", cue + ", line 1: FILE has an empty file name"},
        {"FILE \"a.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 00 00:00:00\n", cue + " has no INDEX 01 line"},
        {"REM nothing here\n\n", cue + " names no track file"},
        {"FILE \"gone.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n",
         "cannot open " + (d / "gone.bin")},
        {"FILE \"a.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 99999999:00:00\n",
         cue + ", line 3: INDEX 01 99999999:00:00 lies past what a disc can hold"},
    };
    for (const Case& c : cases) {
        write_text(cue, c.sheet);
        EXPECT_EQ(open_error(cue), c.error) << c.sheet;
        EXPECT_EQ(cdrom_leadout(), 0u) << "a failed open leaves no disc";
    }
    // A sheet that cannot be read has a message of its own, distinct from that for a missing track
    // file.
    EXPECT_EQ(open_error(d / "missing.cue"), "cannot read the cue sheet " + (d / "missing.cue"));
}

// A FIFO or a device where a file is expected once hung the run and grew its memory without end.
TEST(CueSheet, special_files_and_folders_are_refused_at_once_with_their_name) {
    TempDir d;
    write_file(d / "a.bin", std::vector<u8>(2352, 0));
    // Nothing ever writes to this FIFO, so an ordinary blocking open for reading would wait
    // forever. The file type has to be checked before that.
    ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(d / "dir");
    // One byte over the limit of 1048576, so the size check is tested right at its edge.
    write_text(d / "huge.cue", std::string((1 << 20) + 1, ' '));
    auto sheet_naming = [&](const std::string& file) {
        std::string cue = d / (file + ".cue");
        write_text(cue, "FILE \"" + file + "\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n");
        return cue;
    };
    struct Case {
        std::string cue;
        std::string error;
    } cases[] = {
        {d / "fifo", "cannot read the cue sheet " + (d / "fifo") + ": it is not a regular file"},
        {"/dev/zero", "cannot read the cue sheet /dev/zero: it is not a regular file"},
        {d / "dir", "cannot read the cue sheet " + (d / "dir") + ": it is a folder"},
        {d / "huge.cue",
         "cannot read the cue sheet " + (d / "huge.cue") + ": it is larger than 1048576 bytes"},
        {sheet_naming("fifo"), "cannot open " + (d / "fifo") + ": it is not a regular file"},
        {sheet_naming("dir"), "cannot open " + (d / "dir") + ": it is a folder"},
        {sheet_naming("/dev/zero"), "cannot open /dev/zero: it is not a regular file"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(open_error(c.cue), c.error);

    // Borrowing adds to a disc that is already open, so a good one is opened first.
    ASSERT_TRUE(cdrom_open(sheet_naming("a.bin")));
    std::string error;
    // The reason the other sheet was refused is expected on stderr, with a newline. The error
    // string is not compared here.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(cdrom_borrow(d / "fifo", "A.BIN", "", error));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "cannot read the cue sheet " + (d / "fifo") + ": it is not a regular file\n");
}

// The overload without an error string prints the reason itself. A missing sheet only returns
// false and prints nothing, so a caller may probe for a sheet quietly.
TEST(CueSheet, the_printing_open_names_the_missing_track_file_but_not_a_missing_sheet) {
    TempDir d;
    write_text(d / "disc.cue", "FILE \"gone.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(cdrom_open(d / "disc.cue"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot open " + (d / "gone.bin") + "\n");
    // Fetching the captured text ended the first capture, so a second one has to be started.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(cdrom_open(d / "nothing.cue"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A root directory: ".", "..", SUB, NAME.BIN;1, "DOT.", a zero length byte
// mid-sector, then LATE.BIN;1 in its second sector.
Iso lookup_volume() {
    // The constructor zeroes the blocks. The untouched bytes after the last record in block 20
    // therefore supply the zero length byte that ends that sector's records.
    Iso iso(32);
    iso.pvd(20, 4096);
    u8* r = iso.at(20);
    // Each call returns the offset of the next record, padded to an even length: 34 after ".", 68
    // after "..", 104 after SUB, 148 after NAME.BIN;1 and 186 after "DOT.".
    u32 off = Iso::record(r, 0, std::string(1, '\0'), 20, 4096, true);
    off = Iso::record(r, off, std::string(1, '\1'), 20, 4096, true);
    off = Iso::record(r, off, "SUB", 22, 2048, true);
    off = Iso::record(r, off, "NAME.BIN;1", 25, 3000, false);
    off = Iso::record(r, off, "DOT.", 27, 10, false);
    // Starts at offset 0 of the second root sector. A walk that stops for good at the zero byte in
    // the first sector would never find it.
    Iso::record(iso.at(21), 0, "LATE.BIN;1", 28, 7, false);
    iso.directory(22, 20, {{"INNER.DAT;1", 29, 5, false}});
    // 3000 bytes fill block 25 and part of 26, which is why the next extent used is 27.
    iso.put(25, pattern(3000, 1));
    return iso;
}

TEST(Iso9660, paths_are_found_as_recorded_without_version_and_trailing_dot) {
    // The version and trailing dot are dropped from the recorded name, not from the path asked
    // for, so "DOT" matches and "DOT." does not. Matching is case sensitive. One leading slash is
    // accepted, but an empty part elsewhere fails, and so does a file used as a folder. Expected
    // FADs are block + 150: NAME.BIN in block 25 is at 175.
    struct Case {
        const char* path;
        bool found;
        u32 fad;
        u32 size;
    } cases[] = {
        {"NAME.BIN", true, 175, 3000},
        {"/NAME.BIN", true, 175, 3000},
        {"name.bin", false, 0, 0},
        {"NAME.BIN;1", false, 0, 0},
        {"DOT", true, 177, 10},
        {"DOT.", false, 0, 0},
        {"LATE.BIN", true, 178, 7},
        {"SUB", true, 172, 2048},
        {"SUB/INNER.DAT", true, 179, 5},
        {"/SUB/INNER.DAT", true, 179, 5},
        {"SUB/", false, 0, 0},
        {"", false, 0, 0},
        {"/", false, 0, 0},
        {"//NAME.BIN", false, 0, 0},
        {"SUB//INNER.DAT", false, 0, 0},
        {"NAME.BIN/INNER.DAT", false, 0, 0},
        {"SUB/NAME.BIN", false, 0, 0},
    };
    Iso iso = lookup_volume();
    // The same volume is tried with 2352-byte and 2048-byte sectors, and the answers must not
    // differ.
    for (bool raw : {false, true}) {
        TempDir d;
        ASSERT_TRUE(cdrom_open(data_disc(d, "vol", iso, raw)));
        for (const Case& c : cases) {
            // Marker values: a failed lookup must leave both outputs as they were.
            u32 fad = 0xAAAA, size = 0xBBBB;
            EXPECT_EQ(cdrom_find(c.path, fad, size), c.found) << c.path << (raw ? " (2352)" : " (2048)");
            EXPECT_EQ(fad, c.found ? c.fad : 0xAAAAu) << c.path;
            EXPECT_EQ(size, c.found ? c.size : 0xBBBBu) << c.path;
        }
        // SUB is recorded earlier but is a directory, so the first file is NAME.BIN.
        EXPECT_EQ(cdrom_first_file(), "NAME.BIN");
    }
}

TEST(Iso9660, a_disc_without_a_volume_descriptor_has_no_files) {
    TempDir d;
    // The blocks are all zero, so the disc opens and can be read, but block 16 holds no
    // descriptor. Lookups must report nothing found instead of failing the open.
    Iso iso(20);
    ASSERT_TRUE(cdrom_open(data_disc(d, "blank", iso, true)));
    u32 fad, size;
    EXPECT_FALSE(cdrom_find("ANY.BIN", fad, size));
    EXPECT_EQ(cdrom_first_file(), "");

    Iso dirs_only(24);
    // The inner call lays out the root directory and returns its size, which the descriptor then
    // records.
    dirs_only.pvd(18, dirs_only.directory(18, 18, {{"A", 20, 2048, true}, {"B", 21, 2048, true}}));
    dirs_only.directory(20, 18, {});
    dirs_only.directory(21, 18, {});
    ASSERT_TRUE(cdrom_open(data_disc(d, "dirs", dirs_only, false)));
    EXPECT_EQ(cdrom_first_file(), "");
    // Directories do not count as a first file, yet they can still be looked up by path.
    EXPECT_TRUE(cdrom_find("B", fad, size));
}

TEST(Iso9660, a_damaged_directory_size_is_cut_to_the_disc) {
    TempDir d;
    Iso iso(40);
    u8* r = iso.at(18);
    // Both this record and the descriptor below claim almost 4 GiB for a root that has only blocks
    // 18 to 39 on the disc.
    u32 off = Iso::record(r, 0, std::string(1, '\0'), 18, 0xFFFFFFFF, true);
    off = Iso::record(r, off, std::string(1, '\1'), 18, 2048, true);
    // The start would be FAD 0xFFFFFF96, just 106 below the 32-bit limit, while the size claims
    // about two million sectors. Adding the two in 32 bits would wrap round to a small end value.
    off = Iso::record(r, off, "FAR", 0xFFFFFF00, 0xFFFFFFFF, true);
    Iso::record(r, off, "A.BIN;1", 19, 10, false);
    iso.pvd(18, 0xFFFFFFFF);
    ASSERT_TRUE(cdrom_open(data_disc(d, "vol", iso, false)));
    u32 fad = 0, size = 0;
    EXPECT_TRUE(cdrom_find("A.BIN", fad, size));
    EXPECT_EQ(fad, 169u);
    // A name that is absent forces the walk through the whole directory, so this shows that it
    // ends at the disc's end.
    EXPECT_FALSE(cdrom_find("B.BIN", fad, size));
    EXPECT_FALSE(cdrom_find("FAR/X", fad, size)); // a directory past the disc's end is empty
    EXPECT_EQ(cdrom_first_file(), "A.BIN");
}

TEST(Iso9660DeathTest, damaged_directory_records_stop_the_run_with_a_message) {
    // In this style the child process runs the test again from its start up to the death check, so
    // it builds its own folder and images.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The damage is done to the first record after "." and "..", which take 34 bytes each, hence
    // offset 68. There, byte 0 is the record's length and byte 32 the length of its name.
    struct Case {
        const char* what;
        void (*damage)(Iso&);
        // Size of the root given in the descriptor. With 80, the undamaged 40-byte record at 68
        // would end at 108, past the directory's end.
        u32 root_size;
    } cases[] = {
        {"a record shorter than its fixed part", [](Iso& iso) { iso.at(18)[68] = 20; }, 2048},
        {"a name longer than its record",
         [](Iso& iso) {
             // 34 bytes hold the 33 fixed ones and a single name byte, but a name of 10 needs 43.
             iso.at(18)[68] = 34;
             iso.at(18)[68 + 32] = 10;
         },
         2048},
        {"an empty name",
         [](Iso& iso) {
             iso.at(18)[68] = 34;
             iso.at(18)[68 + 32] = 0;
         },
         2048},
        {"a record past the directory's end", [](Iso&) {}, 80},
        {"a record across the sector's end",
         [](Iso& iso) {
             u8* r = iso.at(18);
             u32 off = 68;
             // A 220-character name makes a 254-byte record. Seven of them fit after offset 68 and
             // leave off at 1846, so an eighth would end at 2100, in the next sector. The root
             // size of 4096 makes sure that the directory's end is not what rejects it.
             while (off + 254 <= 2048)
                 off = Iso::record(r, off, std::string(220, 'F'), 19, 1, false);
             r[off] = 254; // the walk reaches this record; it would end in the next sector
             r[off + 32] = 1;
             r[off + 33] = 'X';
         },
         4096},
    };
    for (const Case& c : cases) {
        TempDir d;
        Iso iso(24);
        iso.directory(18, 18, {{"A.BIN;1", 19, 10, false}});
        iso.pvd(18, c.root_size);
        // Must come after the directory is written, which would otherwise overwrite the damaged
        // bytes.
        c.damage(iso);
        // Opening still succeeds: the records are first judged when a lookup walks them.
        ASSERT_TRUE(cdrom_open(data_disc(d, "bad", iso, true)));
        u32 fad, size;
        // NONE.BIN matches no record, so the walk is sure to reach the damaged one. FAD 168 is the
        // root in block 18.
        EXPECT_EXIT(cdrom_find("NONE.BIN", fad, size), testing::ExitedWithCode(1),
                    "disc: the directory at FAD 168 has a damaged record at FAD 1[0-9]+, byte [0-9]+")
            << c.what;
    }
}

// The listing of `isoinfo -l`: per file or directory (not "." and ".."), its
// path without the version suffix, extent block, size and directory flag.
struct Listed {
    u32 extent;
    u32 size;
    bool dir;
};
std::vector<std::pair<std::string, Listed>> isoinfo_listing(const std::string& iso, const std::string& out) {
    std::vector<std::pair<std::string, Listed>> entries;
    // An empty list stands for a failed command; the caller checks the number of entries.
    if (!run("isoinfo -l -i '" + iso + "' > '" + out + "'")) return entries;
    std::ifstream in(out);
    std::string line, dir;
    while (std::getline(in, line)) {
        const std::string head = "Directory listing of ";
        // The heading gives the folder for the lines that follow it. It is kept with its closing
        // slash, so a path is simply dir + name.
        if (line.rfind(head, 0) == 0) {
            dir = line.substr(head.size());
            continue;
        }
        size_t open = line.find('['), close = line.find(']');
        // Entry lines are recognised by the square brackets around the extent; blank and other
        // lines are passed over.
        if (open == std::string::npos || close == std::string::npos || line.size() < 10) continue;
        std::istringstream before(line.substr(0, open));
        std::string mode, links, uid, gid, size;
        before >> mode >> links >> uid >> gid >> size;
        std::istringstream inside(line.substr(open + 1, close - open - 1));
        u32 extent = 0;
        // Only the first number in the brackets is the extent; what follows it is ignored.
        inside >> extent;
        std::string name = line.substr(close + 1);
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        if (name == "." || name == "..") continue;
        // The version has to go first, because the dot is last only without it: "ZZZ.;1" becomes
        // "ZZZ." and then "ZZZ".
        size_t semi = name.find(';');
        if (semi != std::string::npos) name.resize(semi);
        if (!name.empty() && name.back() == '.') name.pop_back();
        entries.push_back({dir + name, {extent, u32(std::stoul(size)), mode[0] == 'd'}});
    }
    return entries;
}

TEST(Iso9660, lookup_agrees_with_isoinfo_on_a_genisoimage_volume) {
    TempDir d;
    write_file(d / "src/BOOT.BIN", pattern(5000, 1));
    write_file(d / "src/EMPTY.DAT", {});
    write_file(d / "src/STAGE/STG1.BIN", pattern(12345, 2));
    write_file(d / "src/STAGE/STG2.BIN", pattern(2048, 3));
    write_file(d / "src/STAGE/DEEP/NOTE.TXT", pattern(17, 4));
    write_file(d / "src/ZZZ", pattern(1, 5));
    if (!run("genisoimage -quiet -V TEST -o '" + (d / "vol.iso") + "' '" + (d / "src") + "'"))
        FAIL() << "genisoimage did not run (scripts/bootstrap installs it)";
    auto listed = isoinfo_listing(d / "vol.iso", d / "listing.txt");
    // Six files plus the folders STAGE and DEEP make eight entries. Without this check, an empty
    // listing would let the loops below pass without testing anything.
    ASSERT_GE(listed.size(), 8u) << "isoinfo -l gave no usable listing";

    std::vector<u8> user = read_file(d / "vol.iso");
    // The finished image is loaded back block by block so that raw_image can wrap the same volume
    // in 2352-byte sectors.
    Iso iso(user.size() / 2048);
    for (size_t i = 0; i < iso.sectors.size(); i++)
        std::memcpy(iso.at(u32(i)), user.data() + i * 2048, 2048);
    write_file(d / "raw.bin", raw_image(iso));
    write_text(d / "iso.cue", "FILE \"vol.iso\" BINARY\nTRACK 01 MODE1/2048\nINDEX 01 00:00:00\n");
    write_text(d / "raw.cue", "FILE \"raw.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n");

    for (const char* cue : {"iso.cue", "raw.cue"}) {
        ASSERT_TRUE(cdrom_open(d / cue));
        std::string first;
        for (const auto& [path, e] : listed) {
            u32 fad = 0, size = 0;
            ASSERT_TRUE(cdrom_find(path, fad, size)) << path << " in " << cue;
            EXPECT_EQ(fad, e.extent + 150) << path;
            // Sizes are compared for files only; for a directory just the position is checked.
            if (!e.dir) {
                EXPECT_EQ(size, e.size) << path;
            }
            // Listed paths begin with a slash, so a file directly in the root has no other slash
            // from position 1 on. The leading one is dropped because cdrom_first_file returns a
            // bare name.
            if (first.empty() && !e.dir && path.find('/', 1) == std::string::npos) first = path.substr(1);
        }
        EXPECT_EQ(cdrom_first_file(), first);
    }
}

TEST(OtherDisc, borrowed_files_and_tracks_read_from_the_other_disc) {
    TempDir d;
    std::vector<u8> mine_a = pattern(100, 10), mine_b = pattern(3000, 11), theirs_a = pattern(5000, 12);
    Iso mine = simple_volume({{"A.BIN;1", mine_a}, {"B.BIN;1", mine_b}});
    Iso theirs = simple_volume({{"A.BIN;1", theirs_a}});
    write_file(d / "mine.iso", mine.user_bytes());
    write_file(d / "mine-2.raw", pcm(10, 1));
    write_text(d / "mine.cue", "FILE \"mine.iso\" BINARY\nTRACK 01 MODE1/2048\nINDEX 01 00:00:00\n"
                               "FILE \"mine-2.raw\" BINARY\nTRACK 02 AUDIO\nINDEX 01 00:00:00\n");
    write_file(d / "theirs.bin", raw_image(theirs));
    write_file(d / "theirs-2.raw", pcm(4, 2));
    write_text(d / "theirs.cue", "FILE \"theirs.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n"
                                 "FILE \"theirs-2.raw\" BINARY\nTRACK 02 AUDIO\nINDEX 01 00:00:00\n");
    ASSERT_TRUE(cdrom_open(d / "mine.cue"));
    // Taken before anything is borrowed, since the borrowed files are placed relative to this end:
    // 150 + 22 data blocks + 10 audio sectors = 182.
    u32 leadout = cdrom_leadout();
    CdTrack t[2], o[2];
    ASSERT_EQ(cdrom_tracks(t, 2), 2);
    ASSERT_TRUE(cdrom_open(d / "theirs.cue"));
    ASSERT_EQ(cdrom_tracks(o, 2), 2);
    // Opening the other sheet replaced this disc, so it has to be opened again before borrowing.
    ASSERT_TRUE(cdrom_open(d / "mine.cue"));

    std::string error;
    // A plain name is replaced by the file of the same name; "B.BIN=A.BIN" puts the other disc's
    // A.BIN in place of this disc's B.BIN. The empty item and the "x" in the track list must not
    // make the call fail.
    ASSERT_TRUE(cdrom_borrow(d / "theirs.cue", "A.BIN,,B.BIN=A.BIN", "2,x", error)) << error;
    u32 fad = 0, size = 0;
    ASSERT_TRUE(cdrom_find("A.BIN", fad, size));
    // Borrowed files start 150 sectors after the lead-out, here at 332, and follow one another in
    // list order. 5000 bytes take three sectors, so the second file starts at 335.
    EXPECT_EQ(fad, leadout + 150);
    EXPECT_EQ(size, 5000u);
    ASSERT_TRUE(cdrom_find("/B.BIN", fad, size)); // patched in the same directory sector
    EXPECT_EQ(fad, leadout + 150 + 3);
    EXPECT_EQ(size, 5000u);
    for (u32 n = 0; n < 3; n++) {
        std::vector<u8> s = sector_at(leadout + 150 + n);
        // The header must carry the address the sector is read at, not the one it has on the other
        // disc: FAD 332 is 4 * 75 + 32, or 00:04:32.
        EXPECT_EQ(s[12], cdrom_bcd((leadout + 150 + n) / 4500));
        EXPECT_EQ(s[13], cdrom_bcd((leadout + 150 + n) / 75 % 60));
        EXPECT_EQ(s[14], cdrom_bcd((leadout + 150 + n) % 75));
        // The third sector holds only 5000 - 4096 = 904 bytes of the file, so just those are
        // compared.
        size_t take = std::min<size_t>(2048, 5000 - n * 2048);
        EXPECT_EQ(slice(s, 16, take), slice(theirs_a, n * 2048, take)) << n;
    }
    u8 buf[2352];
    // Two files of three sectors each end here; the FAD after them is not readable.
    EXPECT_FALSE(cdrom_read(leadout + 150 + 6, buf));

    // Track 2 plays from the other disc; past the end of its shorter copy come zeros.
    std::vector<u8> their_music = pcm(4, 2);
    // The track keeps this disc's start and its length of ten sectors, although the other disc's
    // track has only four.
    for (u32 n = 0; n < 10; n++) {
        std::vector<u8> s = sector_at(t[1].fad + n);
        EXPECT_EQ(s, n < 4 ? slice(their_music, n * 2352, 2352) : std::vector<u8>(2352, 0)) << n;
    }
    // Track 1 is still this disc's.
    EXPECT_EQ(slice(user_at(150 + 19), 0, 100), mine_a);

    // Opening the disc again drops the borrowing.
    ASSERT_TRUE(cdrom_open(d / "mine.cue"));
    ASSERT_TRUE(cdrom_find("A.BIN", fad, size));
    EXPECT_EQ(size, 100u);
}

TEST(OtherDisc, borrowing_errors_name_what_is_missing) {
    TempDir d;
    Iso mine = simple_volume({{"A.BIN;1", pattern(10, 1)}});
    Iso theirs = simple_volume({{"A.BIN;1", pattern(10, 2)}});
    std::string mine_cue = data_disc(d, "mine", mine, false);
    std::string their_cue = data_disc(d, "theirs", theirs, true);
    // The messages tell the two sides apart: a name to be replaced is missing from "this disc",
    // while a replacement is missing from the disc given by its sheet path.
    struct Case {
        std::string other;
        std::string from;
        std::string error;
    } cases[] = {
        {their_cue, "A.BIN,MISSING.BIN", "MISSING.BIN is not on this disc"},
        {their_cue, "A.BIN=NOPE.BIN", "NOPE.BIN is not on " + their_cue},
        {d / "absent.cue", "A.BIN", "cannot open " + (d / "absent.cue")},
    };
    for (const Case& c : cases) {
        // Opened afresh for each case, so nothing borrowed by an earlier one, such as the valid
        // A.BIN before MISSING.BIN, can carry over.
        ASSERT_TRUE(cdrom_open(mine_cue));
        std::string error;
        EXPECT_FALSE(cdrom_borrow(c.other, c.from, "", error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
