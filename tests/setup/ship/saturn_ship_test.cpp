/*
 * Tests ilvo::prepare_saturn, which turns an imported Saturn disc and a fourth-ship set into an
 * image with the ship written in, a line of tables and a cue sheet. The fixture lays out both
 * inputs under one data folder and passes their track list and digests to the call, and the tests
 * compare the output with bytes worked out here. Renames go through a replaceable function, so one
 * test can kill a forked child at each of them and then run disc::remove_stale_staging as the next
 * start would. The last test covers the rewriting of single cue lines.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "setup/disc/import.h"
#include "setup/disc/saturn_ship.h"
#include "tests/setup/ship/donor_disc.h"
#include "tests/support/age.h"

namespace {

using namespace donor_test;

std::string text_of(const fs::path& p) {
    Bytes bytes = slurp(p);
    return std::string(bytes.begin(), bytes.end());
}

std::string hex(const uint8_t* data, size_t size) {
    std::string out;
    // Two digits and the closing NUL that snprintf writes.
    char two[3];
    for (size_t i = 0; i < size; i++) {
        std::snprintf(two, sizeof two, "%02x", data[i]);
        out += two;
    }
    return out;
}

bool regular_file_nonempty(const fs::path& p) {
    return fs::is_regular_file(p) && fs::file_size(p) > 0;
}

// A line feed at the very end does not give an extra empty line, so back() is the last line with
// text.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// A data folder with a Saturn disc whose data track is large enough for the
// patched ranges, and a fourth-ship set of made-up bytes.
struct SaturnShip : testing::Test {
    // The highest patched range ends at 0x5F3280 + 128,000 = 6,366,848 bytes, which takes 3,109
    // sectors of 2,048 bytes.
    static constexpr uint64_t kTrackOneSectors = 3200;

    // Some tests call this again to repair the inputs. The seeds are fixed, so the files come out
    // the same, and the digests added a second time equal the first three that the table points
    // to.
    void SetUp() override {
        for (int i = 0; i < 52; i++)
            tracks[size_t(i)] = {i + 1, i == 0 ? kTrackOneSectors * 2352 : uint64_t(i + 1) * 2352,
                                 i == 0 ? "MODE1/2352" : "AUDIO",
                                 i == 0   ? 0
                                 : i == 1 ? 150
                                          : 149,
                                 ""};
        data = temp.path / "data";
        track_one = pattern(kTrackOneSectors * 2352, 21);
        put(data / "disc" / "track01.bin", track_one);
        // Audio track n is n sectors long and filled with the byte n, in agreement with the sizes
        // listed above.
        for (int n = 2; n <= 52; n++)
            put(data / "disc" / disc::track_file_name(n), Bytes(size_t(n) * 2352, uint8_t(n)));
        std::string cue = disc::cue_text(tracks);
        put(data / "disc" / "game.cue", Bytes(cue.begin(), cue.end()));
        frames = pattern(roster::kFramesSize, 22);
        web = pattern(roster::kWebSize, 23);
        card = pattern(roster::kCardSize, 24);
        put(data / "ps1-ilvo" / "ilvo.bin", frames);
        put(data / "ps1-ilvo" / "ilvo-web.bin", web);
        put(data / "ps1-ilvo" / "ilvo-select.bin", card);
        for (const Bytes* b : {&frames, &web, &card})
            digests.push_back(disc::sha1(b->data(), b->size()));
        ship = {{{"ilvo.bin", roster::kFramesSize, 0, digests[0].c_str()},
                 {"ilvo-web.bin", roster::kWebSize, 0, digests[1].c_str()},
                 {"ilvo-select.bin", roster::kCardSize, 0, digests[2].c_str()}}};
        out = data / "saturn-ilvo";
    }

    // Runs the build with the fixture's current tracks, ship table and rename function, and gives
    // the error text, or "" when it succeeded. A test changes the inputs by changing those members
    // first.
    std::string prepare_error(disc::Progress& progress) {
        try {
            ilvo::prepare_saturn(data, progress, tracks, ship, rename);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
    std::string prepare_error() {
        disc::Progress progress;
        return prepare_error(progress);
    }

    // The data track as 2,048-byte sectors, with the ship written in.
    Bytes expected_image(const Bytes& raw) const {
        // Bytes 16 to 2,063 of each 2,352-byte raw sector are its 2,048 bytes of user data. The
        // patch offsets below count in this shorter image and not in the raw track.
        Bytes image;
        for (size_t s = 0; s < raw.size() / 2352; s++)
            image.insert(image.end(), raw.begin() + long(s * 2352 + 16), raw.begin() + long(s * 2352 + 2064));
        // The ship's pixel cells go in twice. The places are 129,024 bytes apart, so the two
        // copies of 128,000 do not overlap.
        for (size_t at : {size_t(0x5D3A80), size_t(0x5F3280)})
            std::copy(frames.begin(), frames.begin() + 128000, image.begin() + long(at));
        // What follows the cells in ilvo.bin is the ship's colours, also written to two places.
        for (size_t at : {size_t(0x92B26), size_t(0x92B66)})
            std::copy(frames.begin() + 128000, frames.end(), image.begin() + long(at));
        return image;
    }

    TempFolder temp;
    fs::path data, out;
    std::array<disc::TrackSpec, 52> tracks{};
    Bytes track_one, frames, web, card;
    std::deque<std::string> digests;
    std::array<roster::ShipFile, 3> ship{};
    // Handed to each build; the kill test swaps in its own function to count renames or stop at
    // one.
    disc::Rename rename = disc::plain_rename;
};

using Files = std::map<std::string, Bytes>;

// A folder that does not exist gives an empty map and no exception, which the kill test relies on.
// Subfolders are listed with no bytes, so a leftover one still makes two sets differ.
Files files_in(const fs::path& folder) {
    Files files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        files[it->path().filename().string()] = fs::is_regular_file(it->path()) ? slurp(it->path()) : Bytes{};
    return files;
}

TEST_F(SaturnShip, BuildsThePatchedImageTheTablesAndTheCueSheet) {
    ASSERT_EQ(prepare_error(), "");
    Bytes image = slurp(out / "ilvo.iso");
    EXPECT_EQ(image.size(), kTrackOneSectors * 2048);
    EXPECT_TRUE(image == expected_image(track_one));

    std::string tables = text_of(out / "tables.txt");
    // 97 characters of fixed text, 64 digits, 14 for the next address, 320 digits and the line
    // feed make 496.
    ASSERT_EQ(tables.size(), 496u);
    EXPECT_EQ(tables.back(), '\n');
    const std::string fixed = "MNK:0606D0F0=0000000100000002,MNK:0606D104=0009,MNK:0606D10C=0001,"
                              "MNK:0606B0EC=0480,MNK:06073C6C=";
    EXPECT_EQ(tables.substr(0, 97), fixed);
    // These 32 bytes are read from the image outside the patched ranges, so they are the disc's
    // own data and differ from disc to disc.
    EXPECT_EQ(tables.substr(97, 64), hex(image.data() + 0x82C8C, 32));
    EXPECT_EQ(tables.substr(161, 14), ",MNK:41001000=");
    EXPECT_EQ(tables.substr(175, 320), hex(web.data(), web.size()));

    std::vector<std::string> original = lines(text_of(data / "disc" / "game.cue"));
    std::vector<std::string> prepared = lines(text_of(out / "game.cue"));
    ASSERT_EQ(prepared.size(), original.size());
    EXPECT_EQ(prepared[0], "FILE \"ilvo.iso\" BINARY");
    EXPECT_EQ(prepared[1], "  TRACK 01 MODE1/2048");
    for (size_t i = 2; i < original.size(); i++) {
        if (original[i].rfind("FILE ", 0) == 0) {
            // substr(6) drops the leading FILE, space and quote, so the rest of the line, from the
            // track's name on, must follow "../disc/" unchanged.
            EXPECT_EQ(prepared[i], "FILE \"../disc/" + original[i].substr(6));
        } else {
            EXPECT_EQ(prepared[i], original[i]);
        }
    }
    EXPECT_EQ(prepared[3], "FILE \"../disc/track02.bin\" BINARY");
    // 00:01:74 is 75 + 74 = 149 frames, the value SetUp gives the tracks from the third on.
    EXPECT_EQ(prepared.back(), "    INDEX 01 00:01:74");
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 3); // no staging folder
}

TEST_F(SaturnShip, FilesInPlaceAreKeptUntilOneIsMissingEmptyOrOfTheWrongSize) {
    ASSERT_EQ(prepare_error(), "");
    Bytes first = slurp(out / "ilvo.iso");
    // New track content of the same size shows whether a call copied again.
    Bytes changed = pattern(track_one.size(), 99);
    put(data / "disc" / "track01.bin", changed);
    // The set in place is judged by its files being there with the right sizes. A changed track of
    // the same size therefore does not start a new build.
    ASSERT_EQ(prepare_error(), "");
    EXPECT_TRUE(slurp(out / "ilvo.iso") == first);

    struct Case {
        // The lambdas below capture nothing, so they convert to plain function pointers; the
        // folder has to come in as the argument.
        const char* name;
        void (*spoil)(const fs::path& out);
    };
    const Case cases[] = {
        {"tables.txt deleted", [](const fs::path& o) { fs::remove(o / "tables.txt"); }},
        {"tables.txt emptied", [](const fs::path& o) { put(o / "tables.txt", {}); }},
        {"game.cue deleted", [](const fs::path& o) { fs::remove(o / "game.cue"); }},
        {"the image a byte short",
         [](const fs::path& o) {
             Bytes image = slurp(o / "ilvo.iso");
             image.pop_back();
             put(o / "ilvo.iso", image);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(data / "disc" / "track01.bin", track_one);
        ASSERT_EQ(prepare_error(), "");
        put(data / "disc" / "track01.bin", changed);
        c.spoil(out);
        ASSERT_EQ(prepare_error(), "");
        // One spoiled file has the whole set built again: with just tables.txt gone, the image too
        // is copied anew from the changed track.
        EXPECT_TRUE(slurp(out / "ilvo.iso") == expected_image(changed));
        EXPECT_TRUE(regular_file_nonempty(out / "tables.txt"));
        EXPECT_TRUE(regular_file_nonempty(out / "game.cue"));
    }
}

TEST_F(SaturnShip, WithoutAValidDiscOrShipSetNothingIsTouched) {
    struct Case {
        const char* name;
        void (*spoil)(const fs::path& data);
    };
    const Case cases[] = {
        {"no fourth-ship set", [](const fs::path& d) { fs::remove_all(d / "ps1-ilvo"); }},
        {"a damaged ilvo-select.bin",
         [](const fs::path& d) {
             Bytes card = slurp(d / "ps1-ilvo" / "ilvo-select.bin");
             // One flipped bit leaves the size as it was, so only the digest can tell that the
             // file is damaged.
             card[5] ^= 1;
             put(d / "ps1-ilvo" / "ilvo-select.bin", card);
         }},
        {"a cue sheet other than the import's",
         [](const fs::path& d) {
             Bytes cue = slurp(d / "disc" / "game.cue");
             // Changes a digit of the last INDEX line. The sheet is still well formed and equally
             // long, but no longer the text the import writes for these tracks.
             cue[cue.size() - 2] = '3';
             put(d / "disc" / "game.cue", cue);
         }},
        {"a track of the wrong size", [](const fs::path& d) { put(d / "disc" / "track09.bin", {1}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the inputs again over whatever the previous case spoiled, so each case has a
        // single fault.
        SetUp();
        c.spoil(data);
        EXPECT_EQ(prepare_error(), "Missing Saturn disc or Ilvo ship files.");
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(SaturnShip, CancelLeavesThePreviousFilesAndNoStagingFolder) {
    ASSERT_EQ(prepare_error(), "");
    // A complete set would be kept as it is, so one file is removed to give the cancelled call
    // something to build.
    fs::remove(out / "tables.txt");
    Bytes image = slurp(out / "ilvo.iso");
    disc::Progress progress;
    progress.cancel = true;
    EXPECT_EQ(prepare_error(progress), "Import cancelled.");
    EXPECT_TRUE(slurp(out / "ilvo.iso") == image);
    EXPECT_FALSE(fs::exists(out / "tables.txt"));
    // The image and the cue sheet are left; a staging folder inside would make it three.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2);
}

// A set whose image is a byte short is built again. A kill at any rename of
// that build, before or after it (the process ends there, no destructor
// runs), leaves the old set as it was, none, or the whole new one; the next
// start's clean-up puts the old set back where none is left and removes
// every staging folder the kill left.
TEST_F(SaturnShip, AKillAtAnyRenameLeavesNoMixedSetAndNoStagingAfterTheCleanUp) {
    // Leaves an old set that can be told from a new one: an image a byte short, a tables.txt that
    // says "old", and a track with other content for the next build. The track is changed last,
    // since the set has to be made from the first content.
    auto spoiled_set = [&] {
        put(data / "disc" / "track01.bin", track_one);
        ASSERT_EQ(prepare_error(), "");
        Bytes image = slurp(out / "ilvo.iso");
        image.pop_back();
        put(out / "ilvo.iso", image);
        put(out / "tables.txt", Bytes{'o', 'l', 'd', '\n'});
        put(data / "disc" / "track01.bin", pattern(track_one.size(), 99));
    };
    size_t steps = 0;
    spoiled_set();
    // A run without a kill counts the renames, and that count sets how many stops the loop below
    // tries.
    rename = [&](const fs::path& from, const fs::path& to) {
        steps++;
        fs::rename(from, to);
    };
    ASSERT_EQ(prepare_error(), "");
    ASSERT_GE(steps, 2u);
    rename = disc::plain_rename;
    // The reference for a finished build. The inputs are the same in each round, so a completed
    // set must match it byte for byte.
    const Files built = files_in(out);
    ASSERT_EQ(built.at("ilvo.iso"), expected_image(pattern(track_one.size(), 99)));

    std::vector<std::string> seen;
    for (size_t stop = 0; stop < steps; stop++) {
        for (bool after_rename : {false, true}) {
            SCOPED_TRACE("killed " + std::string(after_rename ? "after" : "before") + " rename " +
                         std::to_string(stop));
            // Everything is made afresh, as the round before may have left the folder in any
            // state.
            fs::remove_all(data);
            SetUp();
            spoiled_set();
            const Files old = files_in(out);
            // The child works on the same folder on disk but on its own copy of memory, so the
            // rename function it installs does not reach the parent.
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                size_t call = 0;
                rename = [&](const fs::path& from, const fs::path& to) {
                    // Renames before number stop go through. At that one the process dies either
                    // with the move undone or just after it was done, which are the two sides of
                    // each step.
                    if (call++ == stop) {
                        if (after_rename) fs::rename(from, to);
                        raise(SIGKILL);
                    }
                    fs::rename(from, to);
                };
                prepare_error();
                // Reached only if the build ended before the chosen rename. The normal exit then
                // fails the signal check in the parent, and _exit keeps the child from running the
                // rest of the tests.
                _exit(1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

            Files left = files_in(out);
            // A move stopped after the new set took the place leaves its
            // arrival mark there until the next start has settled the move.
            left.erase(".arriving");
            // The old, the new and the empty folder are compared as whole sets, so one file from
            // the other set is enough to make it "mixed".
            const std::string state = left.empty() ? "none" : left == old ? "old" : left == built ? "new" : "mixed";
            EXPECT_NE(state, "mixed");
            age(data);
            disc::remove_stale_staging(data);
            // With nothing left, the clean-up has to bring the old set back; otherwise it must not
            // change the set. The arrival mark was taken out of left, so a mark still on disk
            // would fail here too.
            EXPECT_EQ(files_in(out), state == "none" ? old : left);
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(data)) names.push_back(entry.path().filename().string());
            // Folder listings come in no fixed order.
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, (std::vector<std::string>{"disc", "ps1-ilvo", "saturn-ilvo"}));
            seen.push_back(state);
        }
    }
    // The kills reach both ends: before the move and after it.
    EXPECT_EQ(seen.front(), "old");
    EXPECT_EQ(seen.back(), "new");
}

TEST_F(SaturnShip, ADataTrackOfPartSectorsIsNotCopied) {
    // The track list and the file grow by the same 100 bytes, so the size still agrees and the
    // build gets as far as the copy, which refuses a track that is not whole sectors.
    tracks[0].size = kTrackOneSectors * 2352 + 100;
    track_one.resize(*tracks[0].size);
    put(data / "disc" / "track01.bin", track_one);
    EXPECT_EQ(prepare_error(), "Cannot copy the Saturn data track.");
    EXPECT_FALSE(fs::exists(out / "ilvo.iso"));
}

// Lines are matched on their exact form. track01.bin is replaced by the image only as BINARY, a
// WAVE line gets the ../disc/ path like the audio tracks, and the TRACK 01 line is changed only
// with its two leading spaces. A line that fits nothing comes back as it was.
TEST(SaturnShipCue, LinesPointAtTheImageAndTheAudioTracks) {
    struct Case {
        std::string line, prepared;
    };
    const Case cases[] = {
        {"FILE \"track01.bin\" BINARY", "FILE \"ilvo.iso\" BINARY"},
        {"FILE \"track17.bin\" BINARY", "FILE \"../disc/track17.bin\" BINARY"},
        {"  TRACK 01 MODE1/2352", "  TRACK 01 MODE1/2048"},
        {"  TRACK 02 AUDIO", "  TRACK 02 AUDIO"},
        {"    INDEX 01 00:02:00", "    INDEX 01 00:02:00"},
        {"FILE \"track01.bin\" WAVE", "FILE \"../disc/track01.bin\" WAVE"},
        {"FILE \"other.bin\" BINARY", "FILE \"other.bin\" BINARY"},
        {"TRACK 01 MODE1/2352", "TRACK 01 MODE1/2352"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ilvo::prepared_cue_line(c.line), c.prepared) << c.line;
}

} // namespace
