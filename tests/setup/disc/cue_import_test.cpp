// The Saturn disc import when the build has no reference digests: the
// player's cue sheet places the tracks, and the sheet, the tracks' sizes and
// the data track's volume are checked instead. Made-up discs of small tracks.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "setup/disc/import.h"
#include "setup/disc/sha1.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Bytes in a raw CD sector. In a MODE1 sector 12 sync bytes and a 4-byte header come before the
// 2,048 bytes of user data.
constexpr size_t kRaw = 2352;

// Creates the folders above the file first, so a test can write straight into a tree that does not
// exist yet. An existing file is replaced.
void put(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Stores the lowest byte first: 18 becomes 12 00 00 00 in hexadecimal. The four bytes must already
// exist in the string.
void le32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++)
        s[at + size_t(i)] = char(v >> (8 * i));
}

// One ISO 9660 directory record.
std::string record(const std::string& id, uint32_t extent, uint32_t size, bool folder) {
    // The fixed part takes 33 bytes, and an even-length name gets one padding byte so that the
    // record's length is even: STG_E gives 33 + 5 = 38, and SS_A_BET.BIN;1 gives 33 + 14 + 1 = 48.
    std::string r(33 + id.size() + (id.size() % 2 == 0 ? 1 : 0), '\0');
    r[0] = char(r.size());
    // ISO 9660 keeps this number and the size in both byte orders. Just the little-endian halves
    // are filled in; the big-endian halves stay zero.
    le32(r, 2, extent);
    le32(r, 10, size);
    // Flag value 2 marks a directory.
    r[25] = folder ? 2 : 0;
    r[32] = char(id.size());
    std::memcpy(&r[33], id.data(), id.size());
    return r;
}

// A data track of 24 raw sectors: the system area's identifier in sector 0,
// a volume at sector 16 whose root (sector 18) holds the files, and the
// folder STG_E (sector 19) its own.
std::string data_track(bool volume, bool stage_file, const std::string& identifier = "SEGA SEGASATURN ") {
    // The filler remains in the sector headers and in sectors that are not written below, so a
    // reader that takes the wrong offset meets 0x11 bytes and not zeros.
    std::string track(24 * kRaw, '\x11');
    // Writes one sector's user data, padded with zeros to 2,048 bytes, behind the 16 bytes that
    // precede it. Sector 16 therefore starts its data at 16 * 2352 + 16 = 37648. Longer input
    // would enlarge the track and shift the sectors after it.
    auto user = [&](size_t sector, const std::string& bytes) {
        std::string block(2048, '\0');
        block.replace(0, bytes.size(), bytes);
        track.replace(sector * kRaw + 16, 2048, block);
    };
    user(0, identifier);
    std::string pvd(2048, '\0');
    // Without a volume only this signature is left out. The root record and the folders are still
    // written, so the signature alone decides that case.
    if (volume) std::memcpy(pvd.data(), "\001CD001\001", 7);
    std::string root = record(std::string(1, '\0'), 18, 2048, true);
    // Offset 156 is where a primary volume descriptor holds the root folder's record.
    pvd.replace(156, root.size(), root);
    user(16, pvd);
    // The names \0 and \1 stand for the folder itself and its parent. Sectors 20 and 21, to which
    // the file records point, hold only filler.
    user(18, record(std::string(1, '\0'), 18, 2048, true) + record(std::string(1, '\1'), 18, 2048, true) +
                 record("SS_A_BET.BIN;1", 20, 100, false) + record("STG_E", 19, 2048, true));
    // The variant without the stage file keeps a record of the same shape under another name, so
    // the folder is still readable and just the looked-for file is absent.
    user(19,
         record(std::string(1, '\0'), 19, 2048, true) +
             (stage_file ? record("STG_E.BIN;1", 21, 100, false) : record("OTHER.BIN;1", 21, 100, false)));
    return track;
}

// Track 1 the data track; track n of 2 to 52 n + 1 sectors of bytes of its own.
struct CueDisc {
    // Takes the data track as an argument so that a disc can be made with another one. The tracks
    // are filled first, as the sizes and totals used by the tests are read from them.
    explicit CueDisc(std::string first = data_track(true, true)) {
        tracks.push_back(first);
        // Track 2 has 3 sectors and track 52 has 53, so no two audio tracks share a size, and the
        // seed n gives each its own bytes. A track put in the wrong place is noticed.
        for (int n = 2; n <= 52; n++) {
            std::string bytes(size_t(n + 1) * kRaw, '\0');
            uint32_t x = uint32_t(n) * 2654435761u;
            for (char& c : bytes) {
                x = x * 1664525u + 1013904223u;
                c = char(x >> 24);
            }
            tracks.push_back(bytes);
        }
        // Sizes and digests are left unknown, so the import has to rely on the cue sheet. The
        // number between them is the count of sectors before INDEX 01: none for track 1, 150 for
        // track 2 and 149 for the rest.
        for (int i = 0; i < 52; i++)
            table[size_t(i)] = {i + 1, disc::unknown, i == 0 ? "MODE1/2352" : "AUDIO",
                                i == 0   ? 0
                                : i == 1 ? 150
                                         : 149,
                                disc::unknown};
    }
    // For the default disc this is 24 sectors plus 3 + 4 + ... + 53 = 1428, so 1452 sectors or
    // 3,415,104 bytes.
    uint64_t whole() const {
        uint64_t sum = 0;
        for (const std::string& t : tracks)
            sum += t.size();
        return sum;
    }
    // One file a track, each INDEX 00 at its start, as the installed cue has it.
    void write_tracks(const fs::path& folder, const std::string& sheet = "disc.cue") const {
        std::string cue;
        for (int n = 1; n <= 52; n++) {
            const std::string name = "Disc (Track " + std::to_string(n) + ").bin";
            put(folder / name, tracks[size_t(n - 1)]);
            // The malformed-disc cases search for parts of this text literally, including the
            // two-digit track numbers and the indentation, so a change of format here must be made
            // there as well.
            cue += "FILE \"" + name + "\" BINARY\n  TRACK " + (n < 10 ? "0" : "") + std::to_string(n) +
                   (n == 1 ? " MODE1/2352\n    INDEX 01 00:00:00\n"
                           : " AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:02:00\n");
        }
        put(folder / sheet, cue);
    }
    // One file holding every track, the sheet placing each by its INDEX lines.
    void write_single(const fs::path& folder) const {
        // Uses CRLF line ends and track numbers without a leading zero, unlike the sheet with a
        // file a track, so the parser meets both styles.
        std::string all, cue = "FILE \"disc.bin\" BINARY\r\n";
        for (int n = 1; n <= 52; n++) {
            // The track's first sector within the shared file, which holds just the earlier tracks
            // at this point; the current one is appended at the end of the loop.
            const uint64_t f = all.size() / kRaw;
            auto msf = [](uint64_t frames) {
                char text[16];
                // Cue times count 75 frames to the second, one frame a sector, and 4,500 to the
                // minute. Track 2 starts at sector 24, written 00:00:24, and sector 100 would be
                // 00:01:25.
                std::snprintf(text, sizeof text, "%02u:%02u:%02u", unsigned(frames / 4500),
                              unsigned(frames / 75 % 60), unsigned(frames % 75));
                return std::string(text);
            };
            cue += "  TRACK " + std::to_string(n) + (n == 1 ? " MODE1/2352\r\n" : " AUDIO\r\n");
            if (n > 1) cue += "    INDEX 00 " + msf(f) + "\r\n";
            // Two sectors after INDEX 00 still lies within the track, since the shortest audio
            // track has three.
            cue += "    INDEX 01 " + msf(n == 1 ? f : f + 2) + "\r\n";
            all += tracks[size_t(n - 1)];
        }
        put(folder / "disc.bin", all);
        put(folder / "disc.cue", cue);
    }
    std::vector<std::string> tracks;
    std::array<disc::TrackSpec, 52> table{};
};

// Made once and shared by the tests. It is const, so those that need another table copy it.
const CueDisc& cue_disc() {
    static const CueDisc disc;
    return disc;
}

// An empty string means the import succeeded; otherwise it is the message of the
// std::runtime_error. Other exceptions escape and fail the test.
std::string import_error(const fs::path& source, const fs::path& destination, disc::TrackTable table,
                         uint64_t whole) {
    disc::Progress progress;
    try {
        disc::import(source, destination, progress, table, whole);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(SaturnDiscByCueSheet, TracksOfTheRightShapeAreInstalledWithoutReferences) {
    const CueDisc& d = cue_disc();
    // The same disc described with known sizes but still no digests, which the last case uses.
    std::array<disc::TrackSpec, 52> sizes_known = d.table;
    for (size_t i = 0; i < 52; i++)
        sizes_known[i].size = d.tracks[i].size();
    struct Case {
        const char* name;
        void (*write)(const CueDisc&, const fs::path&);
        const char* chosen; // below the source folder; empty for the folder itself
        const std::array<disc::TrackSpec, 52>* table;
    };
    const Case cases[] = {
        {"a file a track, the folder chosen", [](const CueDisc& c, const fs::path& f) { c.write_tracks(f); },
         "", &d.table},
        {"a file a track, one track chosen", [](const CueDisc& c, const fs::path& f) { c.write_tracks(f); },
         "Disc (Track 7).bin", &d.table},
        {"one file for all, its sheet chosen", [](const CueDisc& c, const fs::path& f) { c.write_single(f); },
         "disc.cue", &d.table},
        {"the sizes known, the digests not", [](const CueDisc& c, const fs::path& f) { c.write_single(f); },
         "", &sizes_known},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        c.write(d, temp.path / "source");
        const fs::path destination = temp.path / "data" / "disc";
        disc::Progress progress;
        // Called directly and not through the helper, so that an exception fails the test at once
        // and the progress counters can be read afterwards.
        disc::import(temp.path / "source" / c.chosen, destination, progress, *c.table, d.whole());
        for (int n = 1; n <= 52; n++)
            ASSERT_EQ(read_file(destination / disc::track_file_name(n)), d.tracks[size_t(n - 1)]) << n;
        // The installed sheet is the one generated from the table, whatever form the player's
        // sheet had.
        EXPECT_EQ(read_file(destination / "game.cue"), disc::cue_text(*c.table));
        EXPECT_TRUE(disc::installed(destination, *c.table, d.whole()));
        EXPECT_EQ(progress.step.load(), 52);
        EXPECT_EQ(progress.done.load(), d.whole());
        // Nothing but the installed folder may be left beside it, so a forgotten staging folder
        // would raise the count.
        EXPECT_EQ(std::distance(fs::directory_iterator(temp.path / "data"), fs::directory_iterator()), 1);
    }
}

TEST(SaturnDiscByCueSheet, AKnownReferenceThatDiffersGivesTheDiscsMessage) {
    const CueDisc& d = cue_disc();
    // The digest of five unrelated bytes: well formed, but matching none of the tracks.
    const std::string wrong_digest = disc::sha1("other", 5);
    const std::string right_digest = disc::sha1(d.tracks[4].data(), d.tracks[4].size());
    const std::string found_51_missing_5 =
        "Found 51 of 52 tracks. Track 5 is missing or different. Keep every "
        "original track together and choose the folder again.";
    struct Case {
        const char* name;
        std::function<void(disc::TrackSpec&)> change; // of track 5's row
        std::string message;
    };
    // Index 4 is track 5. The disc itself stays unchanged and its total is right, so the refusals
    // come from that one row of the table; the last case shows that a correct digest is accepted.
    const Case cases[] = {
        {"its digest", [&](disc::TrackSpec& row) { row.sha1 = wrong_digest; }, found_51_missing_5},
        {"its size", [&](disc::TrackSpec& row) { row.size = d.tracks[4].size() + kRaw; }, found_51_missing_5},
        {"the right digest", [&](disc::TrackSpec& row) { row.sha1 = right_digest; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<disc::TrackSpec, 52> table = d.table;
        c.change(table[4]);
        TempFolder temp;
        d.write_tracks(temp.path / "source");
        EXPECT_EQ(import_error(temp.path / "source", temp.path / "disc", table, d.whole()), c.message);
        // A refused import must not create the destination.
        EXPECT_EQ(fs::exists(temp.path / "disc"), c.message.empty());
    }
}

TEST(SaturnDiscByCueSheet, AMalformedDiscIsRefusedWithItsReason) {
    const CueDisc& d = cue_disc();
    // Replaces the first occurrence only, so INDEX 01 00:02:00 means track 2's line. If the text
    // is absent, the assertion fails the test instead of letting a case run on an unspoiled sheet.
    auto edit_cue = [](const fs::path& folder, const std::string& from, const std::string& to) {
        std::string cue = read_file(folder / "disc.cue");
        size_t at = cue.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        put(folder / "disc.cue", cue.replace(at, from.size(), to));
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        std::string message;
        uint64_t whole = 0;      // 0: the disc's own
        int one_sector_more = 0; // a track whose size the table gives, a sector more than its file's
    };
    // Expects one sector more than the disc has: 3,415,104 bytes found against 3,417,456. The
    // cases that pass a larger total share this opening and may add a hint about a track.
    const std::string short_by_one = "The tracks hold " + std::to_string(d.whole()) +
                                     " bytes; the Saturn disc's 52 tracks hold " +
                                     std::to_string(d.whole() + kRaw) + ".";
    const std::vector<Case> cases = {
        {"no cue sheet", [](const fs::path& f) { fs::remove(f / "disc.cue"); },
         "This build tells the Saturn tracks apart only by the disc's cue sheet. Keep the .cue file beside "
         "the "
         "tracks and choose the folder again."},
        {"51 tracks",
         [&](const fs::path& f) {
             // Removes track 52's FILE block whole, so the sheet stays well formed and only the
             // count is wrong.
             edit_cue(
                 f,
                 "FILE \"Disc (Track 52).bin\" BINARY\n  TRACK 52 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 "
                 "00:02:00\n",
                 "");
         },
         "The cue sheet lists 51 tracks; the Saturn disc has 52."},
        {"track 2 a data track",
         [&](const fs::path& f) { edit_cue(f, "TRACK 02 AUDIO", "TRACK 02 MODE1/2352"); },
         "Track 2 of the cue sheet is MODE1/2352; the Saturn disc's is AUDIO."},
        {"tracks out of order", [&](const fs::path& f) { edit_cue(f, "TRACK 03 AUDIO", "TRACK 30 AUDIO"); },
         "The cue sheet lists track 30 where track 3 belongs."},
        {"a track file missing", [](const fs::path& f) { fs::remove(f / "Disc (Track 9).bin"); },
         "The cue sheet names Disc (Track 9).bin, which is not beside it."},
#ifndef _WIN32
        {"a FIFO in a track's place",
         [](const fs::path& f) {
             // The name must be free first, as mkfifo fails on an existing path. Opening a FIFO
             // for reading waits for a writer, so the import has to look at the file's type
             // beforehand or this case would hang.
             fs::remove(f / "Disc (Track 9).bin");
             ASSERT_EQ(mkfifo((f / "Disc (Track 9).bin").c_str(), 0600), 0);
         },
         "The cue sheet names Disc (Track 9).bin, which is not a regular file."},
#endif
        {"a track named too long for the system",
         [&](const fs::path& f) { edit_cue(f, "Disc (Track 9).bin", std::string(300, 'n') + ".bin"); },
         "The cue sheet names " + std::string(300, 'n') + ".bin, which cannot be read (File name too long)."},
        {"a track of part sectors",
         [](const fs::path& f) { put(f / "Disc (Track 9).bin", read_file(f / "Disc (Track 9).bin") + "x"); },
         "Disc (Track 9).bin is not made of whole 2,352-byte sectors."},
        {"a bad index", [&](const fs::path& f) { edit_cue(f, "INDEX 01 00:02:00", "INDEX 01 00:61:00"); },
         "The cue sheet disc.cue is malformed at line 7."},
        {"a track without INDEX 01", [&](const fs::path& f) { edit_cue(f, "    INDEX 01 00:02:00\n", ""); },
         "Track 2 of the cue sheet has no INDEX 01."},
        {"another total size", [](const fs::path&) {}, short_by_one, d.whole() + kRaw},
        {"a track given a sector less before its INDEX 01",
         [&](const fs::path& f) {
             // The search text starts at TRACK 02 so that it cannot match another track. The time
             // 00:01:74 is 75 + 74 = 149 sectors, one less than the table's 150.
             edit_cue(f, "TRACK 02 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:02:00",
                      "TRACK 02 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:01:74");
         },
         short_by_one + " Track 2 has 149 sectors before its INDEX 01; the Saturn disc's has 150.",
         d.whole() + kRaw},
        {"a track a sector shorter than its known size", [](const fs::path&) {},
         short_by_one + " Track 7 holds " + std::to_string(d.tracks[6].size()) +
             " bytes; the Saturn disc's holds " + std::to_string(d.tracks[6].size() + kRaw) + ".",
         d.whole() + kRaw, 7},
        {"a data track without a volume",
         [](const fs::path& f) { put(f / "Disc (Track 1).bin", data_track(false, true)); },
         "Track 1 holds no ISO 9660 volume, so it is not a Saturn disc's data track."},
        {"a data track without the system area",
         [](const fs::path& f) {
             // Sixteen zero bytes take the identifier's place while the volume and the stage file
             // stay valid, so only the system area can be the reason for the refusal.
             put(f / "Disc (Track 1).bin", data_track(true, true, std::string(16, '\0')));
         },
         "Track 1 lacks the Saturn system area, so the game would refuse the disc (IP.BIN: not a Saturn "
         "disc)."},
        {"a system area with another identifier",
         [](const fs::path& f) { put(f / "Disc (Track 1).bin", data_track(true, true, "SEGA SEGASATURM ")); },
         "Track 1 lacks the Saturn system area, so the game would refuse the disc (IP.BIN: not a Saturn "
         "disc)."},
        {"a volume without the stage file",
         [](const fs::path& f) { put(f / "Disc (Track 1).bin", data_track(true, false)); },
         "Track 1 does not hold the game's file STG_E/STG_E.BIN."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        d.write_tracks(temp.path / "source");
        c.spoil(temp.path / "source");
        // Stands for an earlier installation. It is written before each import and must read the
        // same after the refusal.
        put(temp.path / "data" / "disc" / "game.cue", "previous");
        std::array<disc::TrackSpec, 52> table = d.table;
        // Track numbers start at 1 and the arrays at 0. For track 7 the table then asks for one
        // sector more than its file holds.
        if (c.one_sector_more)
            table[size_t(c.one_sector_more - 1)].size = d.tracks[size_t(c.one_sector_more - 1)].size() + kRaw;
        EXPECT_EQ(import_error(temp.path / "source", temp.path / "data" / "disc", table,
                               c.whole ? c.whole : d.whole()),
                  c.message);
        EXPECT_EQ(read_file(temp.path / "data" / "disc" / "game.cue"), "previous");
        EXPECT_EQ(std::distance(fs::directory_iterator(temp.path / "data"), fs::directory_iterator()), 1);
    }
}

TEST(SaturnDiscByCueSheet, InstalledWithoutSizesNeedsWholeSectorsThatMakeTheImage) {
    const CueDisc& d = cue_disc();
    TempFolder temp;
    d.write_tracks(temp.path / "source");
    disc::Progress progress;
    // Imports once; the cases below work on copies of the result.
    disc::import(temp.path / "source", temp.path / "disc", progress, d.table, d.whole());
    struct Case {
        const char* name;
        void (*change)(const fs::path& folder);
        bool installed;
    };
    const Case cases[] = {
        {"as imported", [](const fs::path&) {}, true},
        {"a sector moved from one track to the next",
         [](const fs::path& f) {
             // Both files are read before either is written, because each new content depends on
             // the old one. Track 10 goes from 11 sectors to 10 and track 11 from 12 to 13, so
             // both are whole and the total is the same. With no sizes in the table, this shift
             // counts as installed.
             std::string a = read_file(f / "track10.bin"), b = read_file(f / "track11.bin");
             put(f / "track11.bin", a.substr(a.size() - kRaw) + b);
             put(f / "track10.bin", a.substr(0, a.size() - kRaw));
         },
         true},
        {"a track a sector longer",
         [](const fs::path& f) {
             // The track is still made of whole sectors, so the total is what gives it away. In
             // the next case the extra byte breaks the whole-sector rule too.
             put(f / "track10.bin", read_file(f / "track10.bin") + std::string(kRaw, 'x'));
         },
         false},
        {"a track a byte longer",
         [](const fs::path& f) { put(f / "track10.bin", read_file(f / "track10.bin") + "x"); }, false},
        {"a track emptied", [](const fs::path& f) { put(f / "track10.bin", ""); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path copy = temp.path / "copy";
        // Starts each case from a fresh copy, so that one change does not carry over into the
        // next.
        fs::remove_all(copy);
        fs::copy(temp.path / "disc", copy);
        c.change(copy);
        EXPECT_EQ(disc::installed(copy, d.table, d.whole()), c.installed);
    }
}

} // namespace
