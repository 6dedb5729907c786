/*
 * Runs the disc conversion and the import against a disc image from the shared test helper and
 * compares the three resulting files with the helper's expected bytes. The fixture writes the
 * image afresh for a test and names a destination that does not exist yet. A test then calls
 * convert on bytes in memory, or import on the image, mostly through import_error, which turns a
 * failure into text to compare. Passing the donor's tables makes import check sizes and digests;
 * leaving them out puts the shipped tables to work. After a failure the tests look at the
 * destination and at its parent, where a staging folder would remain.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "setup/disc/ps_disc.h"
#include "tests/setup/ship/donor_disc.h"

namespace {

using namespace donor_test;

const char* const kWrongDisc = "Choose Minatsukobarei: Ilvotarinase for PlayStation (Japan).";

// An empty result means success. Only std::runtime_error becomes text, which includes filesystem
// errors; a std::out_of_range is a logic_error, so it escapes and fails the calling test.
std::string import_error(const fs::path& source, const fs::path& destination, disc::Progress& progress) {
    try {
        ps_disc::import(source, destination, progress, donor_disc().donors, donor_disc().ship);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// The parent must exist, since directory_iterator throws on a missing folder. Searching backwards
// from position 0 matches the prefix at the start of the name only.
bool staging_left(const fs::path& parent) {
    for (const auto& e : fs::directory_iterator(parent))
        if (e.path().filename().string().rfind("ps1-import-", 0) == 0) return true;
    return false;
}

struct ShipImport : testing::Test {
    // A failed ASSERT here keeps the test body from running, so no test works on a missing image.
    // Neither "data" nor the folder below it is created: import has to make both.
    void SetUp() override {
        iso = temp.path / "ps.iso";
        donor_disc().write_iso(iso);
        ASSERT_TRUE(fs::exists(iso)) << "genisoimage failed";
        destination = temp.path / "data" / "ps1-ilvo";
    }
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole files. The last check also
    // requires that a successful import cleans up its staging folder.
    void expect_new_files() {
        EXPECT_TRUE(slurp(destination / "ilvo.bin") == donor_disc().frames);
        EXPECT_TRUE(slurp(destination / "ilvo-web.bin") == donor_disc().web);
        EXPECT_TRUE(slurp(destination / "ilvo-select.bin") == donor_disc().card);
        EXPECT_TRUE(ps_disc::installed(destination, donor_disc().ship));
        EXPECT_FALSE(staging_left(destination.parent_path()));
    }
    TempFolder temp;
    fs::path iso, destination;
};

// The three donor files are handed over directly, so a failure here lies in the conversion and not
// in reading the image.
TEST_F(ShipImport, ConvertsTheDiscFilesIntoTheThreeShipFiles) {
    const DonorDisc& d = donor_disc();
    ps_disc::Converted converted = ps_disc::convert(d.frames_file, d.web_file, d.select_file);
    EXPECT_EQ(converted.frames.size(), roster::kFramesSize);
    EXPECT_EQ(converted.web.size(), roster::kWebSize);
    EXPECT_EQ(converted.card.size(), roster::kCardSize);
    EXPECT_TRUE(converted.frames == d.frames);
    EXPECT_TRUE(converted.web == d.web);
    EXPECT_TRUE(converted.card == d.card);
    // A frame of width 5 and height 0 leaves its cell empty.
    EXPECT_TRUE(std::all_of(converted.frames.begin() + 1600, converted.frames.begin() + 3200,
                            [](uint8_t b) { return b == 0; }));
}

// Both cases change one field of an otherwise good frames file, so the exception can only come
// from that value. Read as a signed 16-bit number, 0xFFE0 is -32, which puts the picture above its
// cell.
TEST_F(ShipImport, AFrameOutsideItsPictureIsOutOfRange) {
    const DonorDisc& d = donor_disc();
    struct Case {
        const char* name;
        size_t field;
        uint32_t value;
    };
    const Case cases[] = {
        {"shifted above the first cell", 44 + 14, 0xFFE0},
        {"pixels past the end of the file", 44, 3990},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps the first change out of the second, and leaves the
        // shared donor disc intact.
        Bytes frames = d.frames_file;
        le16(frames, c.field, c.value);
        EXPECT_THROW(ps_disc::convert(frames, d.web_file, d.select_file), std::out_of_range);
    }
    // Here convert itself throws out_of_range for a web file of 3000 bytes. Import reports the
    // same kind of shortage as a runtime_error naming the file, as a later test checks.
    EXPECT_THROW(ps_disc::convert(d.frames_file, Bytes(3000), d.select_file), std::out_of_range);
}

TEST_F(ShipImport, ImportsFromTheDiscAndAgainWithTheSameResult) {
    disc::Progress progress;
    ASSERT_EQ(import_error(iso, destination, progress), "");
    // A complete import ends at step 3; the disc refused for its digests, further down, stops at
    // 2.
    EXPECT_EQ(progress.step.load(), 3);
    expect_new_files();
    // The staging folder cannot replace a folder that holds files; the same
    // set already in place is kept.
    ASSERT_EQ(import_error(iso, destination, progress), "");
    expect_new_files();
    // Identical files are not set aside as an older set, so repeating an import leaves no
    // ".previous" copies.
    EXPECT_FALSE(fs::exists(destination / "ilvo.bin.previous"));
}

TEST_F(ShipImport, AnOlderSetEndsUpBesideTheNewFiles) {
    // Each old file holds a different byte, so a backup saved under the wrong name would show.
    put(destination / "ilvo.bin", {1});
    put(destination / "ilvo-web.bin", {2});
    put(destination / "ilvo-select.bin", {3});
    disc::Progress progress;
    ASSERT_EQ(import_error(iso, destination, progress), "");
    expect_new_files();
    EXPECT_TRUE(slurp(destination / "ilvo.bin.previous") == Bytes{1});
    EXPECT_TRUE(slurp(destination / "ilvo-web.bin.previous") == Bytes{2});
    EXPECT_TRUE(slurp(destination / "ilvo-select.bin.previous") == Bytes{3});
}

TEST_F(ShipImport, AFolderInTheWayOfAShipFileStopsTheReplacementBeforeAnyFileMoves) {
    put(destination / "ilvo.bin", {1});
    // A folder under a ship file's name cannot be replaced as a file. The plain ilvo.bin beside it
    // could be, so its untouched byte and the absent backup show that the obstacle is found before
    // anything moves.
    fs::create_directories(destination / "ilvo-web.bin");
    disc::Progress progress;
    EXPECT_EQ(import_error(iso, destination, progress),
              "Cannot replace a ship file. Check the PS1 import folder.");
    EXPECT_TRUE(slurp(destination / "ilvo.bin") == Bytes{1});
    EXPECT_FALSE(fs::exists(destination / "ilvo.bin.previous"));
    EXPECT_TRUE(fs::is_directory(destination / "ilvo-web.bin"));
    EXPECT_FALSE(staging_left(destination.parent_path()));
}

TEST_F(ShipImport, FailuresBeforeTheMoveLeaveTheDestinationAsItWas) {
    TempFolder other;
    // This makes a valid PlayStation image that lacks the donor files, so it is refused for its
    // contents and not for its format.
    put(other.path / "tree" / "GAME" / "MAIN.EXE", pattern(5000, 4));
    // The single quotes protect spaces in the paths but would break on a path that itself holds a
    // single quote. Error output is dropped, so the exit status is the only sign that the tool
    // failed.
    std::string command = "genisoimage -quiet -sysid PLAYSTATION -o '" + (other.path / "other.iso").string() +
                          "' '" + (other.path / "tree").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // An ISO 9660 volume descriptor sits in sector 16, at byte 32768. Forty sectors make 81920
    // bytes, so the read succeeds and finds only zeros there.
    put(other.path / "plain.iso", Bytes(40 * 2048, 0));
    struct Case {
        const char* name;
        fs::path source;
        bool cancel;
        std::string message;
    };
    const Case cases[] = {
        {"a cancel", iso, true, "Import cancelled."},
        {"another game's disc", other.path / "other.iso", false, kWrongDisc},
        {"an image without a volume descriptor", other.path / "plain.iso", false, kWrongDisc},
        {"a missing source", other.path / "none.iso", false, "Choose a PS1 ISO, CUE or data BIN file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(destination / "ilvo.bin", {9});
        disc::Progress progress;
        // The flag is set before import starts, so the cancel is already waiting at its first
        // check. A new Progress for each case keeps it from reaching the next one.
        progress.cancel = c.cancel;
        EXPECT_EQ(import_error(c.source, destination, progress), c.message);
        EXPECT_TRUE(slurp(destination / "ilvo.bin") == Bytes{9});
        // One entry means that nothing was added beside the old ilvo.bin, neither a new file nor a
        // backup.
        EXPECT_EQ(std::distance(fs::directory_iterator(destination), fs::directory_iterator()), 1);
        EXPECT_FALSE(staging_left(destination.parent_path()));
    }
}

TEST_F(ShipImport, ADiscWhoseFilesDifferIsRefusedBeforeAnythingIsWritten) {
    // The same names with other content: the digests catch it.
    std::array<ps_disc::DonorFile, 3> donors = donor_disc().donors;
    // Forty characters is the length of a SHA-1 in hex, so only the content is wrong. The table
    // keeps a bare pointer to it, so this string must outlive the import.
    std::string wrong(40, 'a');
    donors[2].sha1 = wrong.c_str();
    disc::Progress progress;
    try {
        ps_disc::import(iso, destination, progress, donors, donor_disc().ship);
        ADD_FAILURE() << "imported";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), kWrongDisc);
    }
    // Step 2 shows that the refusal comes before the last step, and the missing destination shows
    // that nothing was installed.
    EXPECT_EQ(progress.step.load(), 2);
    EXPECT_FALSE(fs::exists(destination));
}

// The shipped tables publish no sizes or digests: a disc with the three files
// converts when they hold what the conversion reads and the result is laid out
// as the game programs read it; a file too short for its fields is named.
TEST_F(ShipImport, WithoutPublishedDigestsTheShapeOfTheFilesDecides) {
    // A zero size and a null digest stand for "not published". The ship table below is checked for
    // null digests only, since its sizes are still set and still count.
    for (const ps_disc::DonorFile& file : ps_disc::donor_files)
        EXPECT_FALSE(file.size || file.sha1) << file.path;
    for (const roster::ShipFile& file : roster::kShipFiles)
        EXPECT_FALSE(file.sha1) << file.name;
    disc::Progress progress;
    // Leaving out both tables selects the shipped ones. Both returns must be std::string, because
    // the lambda's return type is deduced and has to agree.
    auto shipped_import = [&](const fs::path& source, const fs::path& to) {
        try {
            ps_disc::import(source, to, progress);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(shipped_import(iso, destination), "");
    EXPECT_TRUE(ps_disc::installed(destination));
    EXPECT_TRUE(slurp(destination / "ilvo-web.bin") == donor_disc().web);

    struct Case {
        const char* name;
        size_t file; // the shipped file spoiled
        size_t at;
        uint8_t value;
    };
    const Case cases[] = {
        {"a frame pixel above 15", 0, 4000, 0x10},
        {"a ship colour without bit 15", 0, 128000, 0x00},
        {"the select pictures' English captions changed", 2, 49248, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path copy = temp.path / "copy";
        // The copy is rebuilt for each case, so only one byte is wrong at a time; fs::copy would
        // also fail on files already there.
        fs::remove_all(copy);
        fs::copy(destination, copy);
        const fs::path file = copy / roster::kShipFiles[c.file].name;
        Bytes bytes = slurp(file);
        // Writing a value the byte already has would change nothing, so bit 5 is flipped instead.
        // For the first case 0x10 becomes 0x30, which is still above 15.
        bytes[c.at] = bytes[c.at] == c.value ? uint8_t(c.value ^ 0x20) : c.value;
        put(file, bytes);
        EXPECT_FALSE(ps_disc::installed(copy));
    }

    // Donor files of the wrong shape: the message names the file.
    Bytes odd_encoding = donor_disc().select_file;
    // at() throws if the file is too short to hold this offset, where plain indexing would write
    // past its end.
    odd_encoding.at(35940) = 'x';
    struct Spoiled {
        const char* name;
        Bytes web, select;
        std::string message;
    };
    const Spoiled spoiled[] = {
        {"short", Bytes(donor_disc().web_file.begin(), donor_disc().web_file.begin() + 3000),
         donor_disc().select_file,
         "AC.BIN on the PlayStation disc is too short for the fields the ship is made from."},
        {"encoding", donor_disc().web_file, odd_encoding,
         "Unexpected PS1 texture encoding in SEL_G.BIN on the PlayStation disc."},
    };
    for (const Spoiled& c : spoiled) {
        SCOPED_TRACE(c.name);
        // The case name also becomes a folder and an image name, so it has to be usable as a file
        // name.
        const fs::path tree = temp.path / c.name, spoiled_iso = temp.path / (std::string(c.name) + ".iso");
        put(tree / "X_01" / "ZIKI_03.AM", donor_disc().frames_file);
        put(tree / "BIN" / "AC.BIN", c.web);
        put(tree / "SUZU" / "GRABIN" / "SEL_G.BIN", c.select);
        const std::string command = "genisoimage -quiet -sysid PLAYSTATION -o '" + spoiled_iso.string() +
                                    "' '" + tree.string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(shipped_import(spoiled_iso, temp.path / "other"), c.message);
        EXPECT_FALSE(fs::exists(temp.path / "other"));
    }

    // A conversion that comes out of another layout is named as such, not as a digest mismatch.
    std::array<roster::ShipFile, 3> unpublished = roster::kShipFiles;
    // With no digest to compare, the size is what gives the result away: two bytes more than the
    // conversion produces. The donor table is named only because the ship table comes after it in
    // the arguments.
    unpublished[1].size = roster::kWebSize + 2;
    try {
        ps_disc::import(iso, temp.path / "third", progress, ps_disc::donor_files, unpublished);
        ADD_FAILURE() << "imported";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The converted Ilvo files are not laid out as the game programs read "
                  "them, so this disc's files are not the ship's.");
    }
    EXPECT_FALSE(fs::exists(temp.path / "third"));
}

TEST_F(ShipImport, ConvertedFilesThatDoNotMatchTheirDigestsAreNotInstalled) {
    // A copy is altered while the donor table stays as it is, so the disc itself is accepted and
    // the refusal comes after the conversion.
    std::array<roster::ShipFile, 3> ship = donor_disc().ship;
    ship[1].sha1 = "";
    disc::Progress progress;
    try {
        ps_disc::import(iso, destination, progress, donor_disc().donors, ship);
        ADD_FAILURE() << "imported";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "The extracted Ilvo files did not match the supported disc.");
    }
    EXPECT_FALSE(fs::exists(destination));
    EXPECT_FALSE(staging_left(destination.parent_path()));
}

TEST_F(ShipImport, InstalledNeedsAllThreeFilesWhole) {
    disc::Progress progress;
    ASSERT_EQ(import_error(iso, destination, progress), "");
    // A folder that does not exist answers false and does not throw.
    EXPECT_FALSE(ps_disc::installed(temp.path / "nowhere", donor_disc().ship));
    Bytes web = donor_disc().web;
    // One byte less is enough to fail, both with the donor's digests and with the shipped table
    // that has none.
    web.pop_back();
    put(destination / "ilvo-web.bin", web);
    EXPECT_FALSE(ps_disc::installed(destination, donor_disc().ship));
    EXPECT_FALSE(ps_disc::installed(destination));
}

TEST(EnglishCaptions, AreMostlyBlankPicturesOfTheirSizes) {
    const auto& block = ps_disc::english_captions();
    // The value 255 is blank paper. It must fill more than half of the block but not all of it.
    size_t blank = size_t(std::count(block.begin(), block.end(), uint8_t(255)));
    EXPECT_GT(blank, block.size() / 2);
    EXPECT_LT(blank, block.size());
    // Both pictures carry ink.
    EXPECT_TRUE(std::any_of(block.begin(), block.begin() + 218 * 88, [](uint8_t b) { return b < 216; }));
    // The pictures lie back to back: the first takes 218 * 88 = 19184 bytes and the second the
    // rest. Each is tested apart, so ink in one cannot hide an empty other.
    EXPECT_TRUE(std::any_of(block.begin() + 218 * 88, block.end(), [](uint8_t b) { return b < 216; }));
}

} // namespace
