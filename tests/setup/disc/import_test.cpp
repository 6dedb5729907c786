/*
 * Drives disc::import end to end with made-up tracks in temporary folders, then checks the
 * installed files, the progress counters or the exact message the player would read. Most tests
 * share one path: synthetic() supplies tracks and a matching table, write_tracks or put lays out a
 * source folder, and import runs directly or through import_error, which turns a failure into
 * text. Success is judged by expect_installed_disc, and failure by the message, by old files left
 * as they were and by the absence of "import-" folders. A replacement for write() simulates a full
 * disk, steered by one global suffix that a test must clear again after its import.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "setup/disc/import.h"
#include "setup/disc/sha1.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// While set, a write into a file whose path ends so fails as on a full disk.
std::string g_full_at;

} // namespace

// Takes the place of the C library's write() for calls that resolve to this program's symbol. It
// needs external linkage for that, so it stands outside the unnamed namespaces. Descriptors that
// don't match the suffix go on to the real function, so ordinary output works while a failure is
// armed.
extern "C" ssize_t write(int fd, const void* bytes, size_t n) {
    // An empty suffix would match the end of every path and fail every write, so empty has to mean
    // "off".
    if (!g_full_at.empty()) {
        char target[4096];
        // On Linux this link names the file behind the descriptor. readlink() adds no terminating
        // zero, so the view below is built from the returned length. A failed lookup gives an
        // empty path, which cannot match, and the write goes through.
        const ssize_t length =
            ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
        const std::string_view path(target, length > 0 ? size_t(length) : 0);
        // The size check comes first because the subtraction is unsigned: a path shorter than the
        // suffix would wrap to a huge offset and make substr throw.
        if (path.size() >= g_full_at.size() && path.substr(path.size() - g_full_at.size()) == g_full_at) {
            errno = ENOSPC;
            return -1;
        }
    }
    // RTLD_NEXT looks for the next definition after this one. Calling write() by name here would
    // recurse without end. The lookup is done once, on the first write that gets this far.
    static auto* const system_write =
        reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(dlsym(RTLD_NEXT, "write"));
    return system_write(fd, bytes, n);
}

namespace {

// Replaces any earlier content. The parent folder must already exist, since opening a stream
// creates none and a failed open is not reported here.
void put(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A made-up disc of 52 small tracks: track n is n sectors of bytes derived
// from n, so every size differs and every track has its own digest.
struct SyntheticDisc {
    SyntheticDisc() {
        for (int n = 1; n <= 52; n++) {
            std::string bytes(size_t(n) * 2352, '\0');
            // Unsigned 32-bit arithmetic wraps by definition, so the same bytes come out on every
            // run. The top byte is taken because the low bits of such a generator repeat after
            // short periods.
            uint32_t x = uint32_t(n) * 2654435761u;
            for (char& c : bytes) {
                x = x * 1664525u + 1013904223u;
                c = char(x >> 24);
            }
            tracks.push_back(bytes);
            digests.push_back(disc::sha1(bytes.data(), bytes.size()));
        }
        // Runs only after both vectors have stopped growing: the rows are given c_str() pointers
        // into digests, which a later push_back could invalidate. The last number but one is the
        // start of index 1 in frames, 75 to the second, so 150 becomes 00:02:00 in the cue sheet
        // and 149 becomes 00:01:74.
        for (int i = 0; i < 52; i++)
            table[size_t(i)] = {i + 1, tracks[size_t(i)].size(), i == 0 ? "MODE1/2352" : "AUDIO",
                                i == 0   ? 0
                                : i == 1 ? 150
                                         : 149,
                                digests[size_t(i)].c_str()};
    }
    // Joins the tracks in disc order with nothing between them: 1 + 2 + ... + 52 = 1378 sectors,
    // or 3,241,056 bytes. Track n therefore starts at sector n(n-1)/2.
    std::string whole() const {
        std::string all;
        for (const std::string& t : tracks)
            all += t;
        return all;
    }
    // Writes the tracks under names that say nothing of their number.
    void write_tracks(const fs::path& folder, std::set<int> skip = {}) const {
        fs::create_directories(folder);
        for (int n = 1; n <= 52; n++)
            if (!skip.count(n))
                put(folder / ("part-" + std::to_string(53 - n) +
                              (n % 3 == 0   ? ".BIN"
                               : n % 3 == 1 ? ".bin"
                                            : ".Img")),
                    tracks[size_t(n - 1)]);
    }
    std::vector<std::string> tracks, digests;
    std::array<disc::TrackSpec, 52> table{};
};

// Built on first use and shared by the tests, hence const: a test that needs altered bytes or an
// altered table works on its own copy.
const SyntheticDisc& synthetic() {
    static const SyntheticDisc disc;
    return disc;
}

// Looks for the prefix "import-" directly inside `parent`, which must exist, as directory_iterator
// throws otherwise. Callers pass the folder that holds the destination.
std::vector<fs::path> staging_folders(const fs::path& parent) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(parent))
        if (entry.path().filename().string().rfind("import-", 0) == 0) found.push_back(entry.path());
    return found;
}

// Returns an empty string on success, so comparing with a message also catches an import that
// wrongly succeeds. std::filesystem errors derive from runtime_error too and come back as their
// own text; other exceptions escape to the test framework.
std::string import_error(const fs::path& source, const fs::path& destination, disc::Progress& progress) {
    try {
        disc::import(source, destination, progress, synthetic().table);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// Compares each track byte for byte, because disc::installed alone would accept changed content of
// the right size.
void expect_installed_disc(const fs::path& destination) {
    const SyntheticDisc& d = synthetic();
    for (int n = 1; n <= 52; n++)
        EXPECT_EQ(read_file(destination / disc::track_file_name(n)), d.tracks[size_t(n - 1)])
            << "track " << n;
    EXPECT_EQ(read_file(destination / "game.cue"), disc::cue_text(d.table));
    EXPECT_TRUE(disc::installed(destination, d.table));
}

// Checks the head, the tail and the total length, which pins the number of entries without
// spelling out all 52. Track 1 has no INDEX 00 line because its index 1 is at 0.
TEST(SaturnDiscImport, CueSheetNamesEveryTrackWithItsTypeAndIndex) {
    std::string cue = disc::cue_text(synthetic().table);
    std::string first = "FILE \"track01.bin\" BINARY\n"
                        "  TRACK 01 MODE1/2352\n"
                        "    INDEX 01 00:00:00\n"
                        "FILE \"track02.bin\" BINARY\n"
                        "  TRACK 02 AUDIO\n"
                        "    INDEX 00 00:00:00\n"
                        "    INDEX 01 00:02:00\n"
                        "FILE \"track03.bin\" BINARY\n"
                        "  TRACK 03 AUDIO\n"
                        "    INDEX 00 00:00:00\n"
                        "    INDEX 01 00:01:74\n";
    EXPECT_EQ(cue.substr(0, first.size()), first);
    std::string last = "FILE \"track52.bin\" BINARY\n"
                       "  TRACK 52 AUDIO\n"
                       "    INDEX 00 00:00:00\n"
                       "    INDEX 01 00:01:74\n";
    ASSERT_GE(cue.size(), last.size());
    EXPECT_EQ(cue.substr(cue.size() - last.size()), last);
    EXPECT_EQ(cue.size(), first.size() + 49 * last.size()); // entries 4 to 52 are as long as the last
    EXPECT_EQ(cue.find('\r'), std::string::npos);
}

TEST(SaturnDiscImport, EveryWayOfPointingAtTheTracksInstallsTheSameDisc) {
    struct Case {
        const char* name;
        fs::path (*source)(const fs::path& folder);
        bool whole;
    };
    const Case cases[] = {
        {"the folder", [](const fs::path& f) { return f; }, false},
        {"its cue sheet", [](const fs::path& f) { return f / "Disc.CUE"; }, false},
        {"one of its tracks", [](const fs::path& f) { return f / "part-20.BIN"; }, false},
        {"a whole-disc image", [](const fs::path& f) { return f / "disc.img"; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        fs::path source = temp.path / "source";
        if (c.whole) {
            fs::create_directories(source);
            put(source / "disc.img", synthetic().whole());
        } else {
            synthetic().write_tracks(source);
            // The content is deliberately no cue sheet: with every digest known, the import has to
            // succeed without relying on it.
            put(source / "Disc.CUE", "not read");
        }
        disc::Progress progress;
        // Neither "data" nor "disc" exists yet, so the import has to create the whole destination
        // path.
        disc::import(c.source(source), temp.path / "data" / "disc", progress, synthetic().table);
        expect_installed_disc(temp.path / "data" / "disc");
        EXPECT_EQ(progress.step.load(), 52);
        EXPECT_EQ(progress.total.load(), disc::image_size(synthetic().table));
        EXPECT_EQ(progress.done.load(), disc::image_size(synthetic().table));
        EXPECT_TRUE(staging_folders(temp.path / "data").empty());
    }
}

TEST(SaturnDiscImport, WholeImageBesideSeparateTracksCountsEachTrackOnce) {
    TempFolder temp;
    fs::path source = temp.path / "source";
    synthetic().write_tracks(source);
    put(source / "all.bin", synthetic().whole());
    // Index 4 is track 5. Together with the image above, track 5 is now present three times and
    // the other tracks twice, yet the step count must end at 52.
    put(source / "copy-of-track-5.bin", synthetic().tracks[4]);
    disc::Progress progress;
    disc::import(source, temp.path / "disc", progress, synthetic().table);
    expect_installed_disc(temp.path / "disc");
    EXPECT_EQ(progress.step.load(), 52);
}

TEST(SaturnDiscImport, ImportReplacesAnOlderDiscWhole) {
    TempFolder temp;
    fs::path destination = temp.path / "disc";
    fs::create_directories(destination);
    // Both old files have names the new set uses as well, so a leftover would show up as a content
    // mismatch.
    put(destination / "track01.bin", "old");
    put(destination / "game.cue", "old");
    synthetic().write_tracks(temp.path / "source");
    disc::Progress progress;
    disc::import(temp.path / "source", destination, progress, synthetic().table);
    expect_installed_disc(destination);
}

// The disk fills just as the move marks the new set: the player is asked for
// space as for any staged write, and the older disc stays whole.
TEST(SaturnDiscImport, AFullDiskAtTheMoveAsksForSpace) {
    TempFolder temp;
    fs::path destination = temp.path / "disc";
    fs::create_directories(destination);
    put(destination / "game.cue", "old");
    synthetic().write_tracks(temp.path / "source");
    disc::Progress progress;
    // Armed only once the source files are written, and cleared before the checks so that later
    // tests write normally. The expected failure comes back from import_error as text, so the
    // clearing line is reached.
    g_full_at = "/.arriving";
    const std::string said = import_error(temp.path / "source", destination, progress);
    g_full_at.clear();
    EXPECT_EQ(said, "There is not enough writable space for the game. Free 650 MB and try again.");
    EXPECT_EQ(read_file(destination / "game.cue"), "old");
    EXPECT_EQ(staging_folders(temp.path), std::vector<fs::path>{});
}

TEST(SaturnDiscImport, FailuresNameWhatIsWrongAndLeaveTheOldDiscAlone) {
    const std::string found_51_missing_7 =
        "Found 51 of 52 tracks. Track 7 is missing or different. Keep every "
        "original track together and choose the folder again.";
    const std::string no_match =
        "This copy does not match the Japanese Rev A Saturn disc. Choose Minatsu Kobarei, "
        "disc version V2.000.";
    struct Case {
        const char* name;
        void (*prepare)(const fs::path& source);
        const char* chosen; // below the source folder; empty for the folder itself
        std::string message;
    };
    const Case cases[] = {
        {"a location that does not exist", [](const fs::path&) {}, "missing/folder",
         "Location not found. Choose your game folder."},
        {"an ISO file",
         [](const fs::path& s) {
             fs::create_directories(s);
             put(s / "disc.iso", "x");
         },
         "disc.iso", "Choose Saturn BIN tracks, or select ST-V Arcade for arcade ZIPs."},
        {"a ZIP file",
         [](const fs::path& s) {
             fs::create_directories(s);
             put(s / "disc.ZIP", "x");
         },
         "disc.ZIP", "Choose Saturn BIN tracks, or select ST-V Arcade for arcade ZIPs."},
        {"a folder without tracks",
         [](const fs::path& s) {
             // Creates the source folder as well. A directory with a track's extension must not
             // count as a track, and the genuine track 1 inside it must not be found, since the
             // expected message says there are none here.
             fs::create_directories(s / "sub.bin");
             put(s / "readme.txt", "x");
             put(s / "sub.bin" / "track.bin", synthetic().tracks[0]);
         },
         "", "No BIN tracks here. Choose the extracted Saturn folder."},
        {"track 7 missing", [](const fs::path& s) { synthetic().write_tracks(s, {7}); }, "",
         found_51_missing_7},
        {"track 7 of the right size but altered",
         [](const fs::path& s) {
             synthetic().write_tracks(s, {7});
             std::string altered = synthetic().tracks[6];
             // Flips one bit and keeps the size at 7 * 2352 = 16,464 bytes, so only the digest can
             // tell the difference.
             altered[100] ^= 1;
             put(s / "seven.bin", altered);
         },
         "", found_51_missing_7},
        {"a whole image whose track 10 differs",
         [](const fs::path& s) {
             fs::create_directories(s);
             std::string image = synthetic().whole();
             // Track 10 fills bytes 105,840 to 129,359 and this one is byte 105,845. The expected
             // message counts only the 9 tracks before the damage, whereas the folder cases count
             // the good tracks on both sides of track 7.
             image[45 * 2352 + 5] ^= 0x40; // within track 10: tracks 1 to 9 are 45 sectors
             put(s / "image.bin", image);
         },
         "image.bin",
         "Found 9 of 52 tracks. Track 10 is missing or different. Keep every original track together and "
         "choose "
         "the folder again."},
        {"unrelated BIN files",
         [](const fs::path& s) {
             fs::create_directories(s);
             // This file and the next have the sizes of tracks 1 and 3 but other content. With no
             // track recognised, the message is the general mismatch, not "Found 0 of 52".
             put(s / "a.bin", std::string(2352, 'a'));
             put(s / "b.bin", std::string(3 * 2352, 'b'));
             put(s / "c.img", "c");
         },
         "", no_match},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        fs::path source = temp.path / "source";
        c.prepare(source);
        fs::path destination = temp.path / "data" / "disc";
        fs::create_directories(destination);
        put(destination / "track01.bin", "previous");
        disc::Progress progress;
        // Appending an empty string to a path would add a trailing separator, so the folder itself
        // is passed unchanged.
        fs::path chosen = *c.chosen ? source / c.chosen : source;
        EXPECT_EQ(import_error(chosen, destination, progress), c.message);
        EXPECT_EQ(read_file(destination / "track01.bin"), "previous");
        // The one entry is the file put there above: a failed import must add nothing beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(destination), fs::directory_iterator()), 1);
        EXPECT_TRUE(staging_folders(temp.path / "data").empty());
    }
}

// A write that fails for a reason other than space says that reason and names
// the file; run in a child, whose file-size limit ends nothing else.
TEST(SaturnDiscImportDeathTest, AWriteStoppedByAFileSizeLimitSaysSoAndNamesTheFile) {
    TempFolder temp;
    synthetic().write_tracks(temp.path / "source");
    const fs::path destination = temp.path / "data" / "disc";
    auto import_under_a_limit = [&] {
        // By default this signal kills the process when the limit is hit. Ignored, it lets write()
        // fail with EFBIG, which the import can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        // 65,536 bytes: track 27 (63,504) still fits and track 28 (65,856) is the first that does
        // not. Lowering the hard limit cannot be undone without privileges, another reason to do
        // it in the child.
        limit.rlim_cur = limit.rlim_max = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        disc::Progress progress;
        std::fputs(import_error(temp.path / "source", destination, progress).c_str(), stderr);
        // Exits with 0 whatever the import said, since the message on stderr is what gets matched.
        // std::exit does not destroy local objects, so the child leaves the temporary folder to
        // the parent.
        std::exit(0);
    };
    // The pattern leaves the staging folder's name open, because it is not known beforehand, but
    // fixes its parent and the file name "candidate".
    EXPECT_EXIT(import_under_a_limit(), testing::ExitedWithCode(0),
                "^The game files could not be saved\\. Check the available storage and try again\\. \\(" +
                    (temp.path / "data").string() + "/[^ ]+/candidate: File too large\\)$");
}

// Space is wanted on the data folder's disk, whichever staged file met the
// full disk or quota: that file is a name the player never made.
TEST(SaturnDiscImport, AFullDiskAsksForSpaceWithoutNamingTheStagedFile) {
    const fs::path staged = fs::path("data") / "import-1234" / "candidate";
    for (int full : {ENOSPC, EDQUOT})
        EXPECT_STREQ(disc::write_failure(staged, full).what(),
                     "There is not enough writable space for the game. Free 650 MB and try again.");
    EXPECT_EQ(std::string(disc::write_failure(staged, EACCES).what()),
              "The game files could not be saved. Check the available storage and try again. (" +
                  staged.string() + ": " + std::strerror(EACCES) + ")");
}

TEST(SaturnDiscImport, CancelledImportLeavesNoStagingFolderAndTheOldDiscUnchanged) {
    TempFolder temp;
    synthetic().write_tracks(temp.path / "source");
    fs::path destination = temp.path / "data" / "disc";
    fs::create_directories(destination);
    put(destination / "game.cue", "previous");
    disc::Progress progress;
    // Set before the import starts, so the very first check of the flag may stop it.
    progress.cancel = true;
    EXPECT_EQ(import_error(temp.path / "source", destination, progress),
              "Import cancelled. Your original files are safe.");
    EXPECT_EQ(read_file(destination / "game.cue"), "previous");
    EXPECT_TRUE(staging_folders(temp.path / "data").empty());
    // The 52 source tracks must all still be there, with nothing added among them.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path / "source"), fs::directory_iterator()), 52);
}

TEST(SaturnDiscImport, AReferenceLeftUnknownIsNeverTakenForAValue) {
    // An empty digest is a value like any other and matches no track; only an
    // unknown one sends the import to the cue sheet, which this folder lacks.
    std::array<disc::TrackSpec, 52> empty = synthetic().table, unknown = synthetic().table;
    for (disc::TrackSpec& row : empty)
        row.sha1 = "";
    // One unknown row among 52 is enough for references_known to say no.
    unknown[0].sha1 = disc::unknown;
    EXPECT_TRUE(disc::references_known(empty));
    EXPECT_FALSE(disc::references_known(unknown));
    TempFolder temp;
    synthetic().write_tracks(temp.path / "source");
    disc::Progress progress;
    // import_error always uses the synthetic table, so this test needs a variant that takes the
    // table as an argument.
    auto error = [&](const std::array<disc::TrackSpec, 52>& table) {
        try {
            disc::import(temp.path / "source", temp.path / "disc", progress, table);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(error(empty), "This copy does not match the Japanese Rev A Saturn disc. Choose Minatsu Kobarei, "
                            "disc version V2.000.");
    EXPECT_EQ(error(unknown), "This build tells the Saturn tracks apart only by the disc's cue sheet. Keep the "
                              ".cue file beside the tracks and choose the folder again.");
    EXPECT_FALSE(fs::exists(temp.path / "disc"));
}

TEST(SaturnDiscImport, InstalledChecksSizesAndTheCueSheetButNotTrackContent) {
    struct Case {
        const char* name;
        void (*change)(const fs::path& disc);
        bool installed;
    };
    const Case cases[] = {
        {"as imported", [](const fs::path&) {}, true},
        {"one character of the cue sheet changed",
         [](const fs::path& d) {
             std::string cue = read_file(d / "game.cue");
             // Index 7 is the "r" of "track01.bin" in the first line. The length stays the same,
             // so a size comparison alone would miss it.
             cue[7] = 'X';
             put(d / "game.cue", cue);
         },
         false},
        {"the cue sheet with a carriage return",
         [](const fs::path& d) { put(d / "game.cue", read_file(d / "game.cue") + "\r"); }, false},
        {"one track a byte longer",
         [](const fs::path& d) { put(d / "track30.bin", read_file(d / "track30.bin") + "x"); }, false},
        {"one track missing", [](const fs::path& d) { fs::remove(d / "track52.bin"); }, false},
        {"one track's content changed at the same size",
         [](const fs::path& d) { put(d / "track30.bin", std::string(30 * 2352, 'z')); }, true},
    };
    TempFolder temp;
    synthetic().write_tracks(temp.path / "source");
    disc::Progress progress;
    disc::import(temp.path / "source", temp.path / "imported", progress, synthetic().table);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path copy = temp.path / "copy";
        // Each case starts from a fresh copy, so changes do not add up. The old copy has to go
        // first, since fs::copy by default refuses to overwrite existing files.
        fs::remove_all(copy);
        fs::copy(temp.path / "imported", copy);
        c.change(copy);
        EXPECT_EQ(disc::installed(copy, synthetic().table), c.installed);
    }
    // A folder that does not exist must give a plain false, not an exception.
    EXPECT_FALSE(disc::installed(temp.path / "nothing-here", synthetic().table));
}

// Filling in a size or digest in the shipped table makes this test fail, so the two have to change
// together.
TEST(SaturnDiscImport, ShippedTableGivesTheTracksShapeAndLeavesTheirReferencesUnknown) {
    for (size_t i = 0; i < disc::track_table.size(); i++) {
        const disc::TrackSpec& row = disc::track_table[i];
        EXPECT_EQ(row.number, int32_t(i + 1));
        EXPECT_EQ(std::string(row.mode), i == 0 ? "MODE1/2352" : "AUDIO");
        EXPECT_EQ(row.index1, i == 0 ? 0 : i == 1 ? 150 : 149);
        // Published values drop in here; until then none is made up.
        EXPECT_FALSE(row.size.has_value());
        EXPECT_FALSE(row.sha1.has_value());
    }
    // No row has a size here, so the total cannot be a sum of row sizes and must still equal the
    // constant.
    EXPECT_EQ(disc::image_size(disc::track_table), disc::whole_image_size);
    EXPECT_NE(disc::unchecked_note().find("the Saturn disc's tracks"), std::string::npos);
}

} // namespace
