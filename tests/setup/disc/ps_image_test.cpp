/*
 * Builds small PlayStation discs in a temporary folder and checks how the import code finds its
 * way through them. A DonorTree writes files of known bytes, make_iso turns that folder into a
 * plain image, and raw_sectors rewraps the image as a BIN. The tests hand the result, directly or
 * through a CUE sheet, to ps_disc::data_track, and the Track it returns opens a ps_disc::Image for
 * lookups and reads. Failures are compared by their exact message through error_of, so a reworded
 * message must be changed here too. Tests that call make_iso need genisoimage installed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "setup/disc/ps_disc.h"
#include "setup/disc/ps_image.h"
#include "setup/disc/sha1.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;


// Creates the parent folders and replaces an older file of the same name, which lets a loop write
// each case to one path.
void put(const fs::path& p, const Bytes& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Going through the binary put keeps CRLF line ends and a byte-order mark exactly as the sheet
// spells them.
void put_text(const fs::path& p, const std::string& text) {
    put(p, Bytes(text.begin(), text.end()));
}

Bytes slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Repeatable noise: the same size and seed give the same bytes. The top byte of each step is used
// because the low bits of such a generator repeat after very few steps.
Bytes pattern(size_t size, uint32_t seed) {
    Bytes bytes(size);
    uint32_t x = seed * 2654435761u + 7;
    for (uint8_t& b : bytes) {
        x = x * 1664525u + 1013904223u;
        b = uint8_t(x >> 24);
    }
    return bytes;
}

// An ISO 9660 image of a folder, made by genisoimage.
Bytes make_iso(const fs::path& tree, const fs::path& work, const std::string& system_id) {
    // The image is written beside the tree, not inside it, so it cannot become part of its own
    // contents.
    fs::path iso = work / "made.iso";
    std::string command = "genisoimage -quiet -sysid '" + system_id + "' -o '" + iso.string() + "' '" +
                          tree.string() + "' 2>/dev/null";
    // The shell also returns a nonzero status when the tool is not installed, so an empty result
    // stands for both that and a failed run.
    if (std::system(command.c_str()) != 0) return {};
    Bytes bytes = slurp(iso);
    fs::remove(iso);
    return bytes;
}

// The 2048-byte sectors stored as raw 2,352-byte sectors of the given mode.
Bytes raw_sectors(const Bytes& iso, int mode, size_t pregap_sectors = 0) {
    // The pregap is filled with 0x55, which can pass for neither a sync pattern nor a descriptor.
    // A reader that ignored the start sector would find nothing usable there.
    Bytes out(pregap_sectors * 2352, 0x55);
    // The image must be a whole number of 2048-byte sectors, since each round copies a full one.
    for (size_t s = 0; s * 2048 < iso.size(); s++) {
        // The sector address and the error-correction bytes stay zero, so the reader has to manage
        // without them.
        Bytes sector(2352, 0);
        // Ten 0xFF bytes between the zeros at 0 and 11 form the 12-byte sync pattern that opens a
        // raw sector.
        for (int i = 1; i <= 10; i++)
            sector[size_t(i)] = 0xFF;
        sector[15] = uint8_t(mode);
        // Sync (12) and header (4) put Mode 1 data at byte 16; Mode 2 adds an 8-byte subheader,
        // giving 24. The data then ends at 2064 or 2072, inside the 2,352 bytes.
        size_t data = mode == 2 ? 24 : 16;
        // The four-byte subheader is stored twice, at 16 and 20, and its third byte carries the
        // flags, hence 18 and 22.
        if (mode == 2) sector[18] = sector[22] = 0x08; // subheader: data, Form 1
        std::copy(iso.begin() + long(s * 2048), iso.begin() + long(s * 2048 + 2048),
                  sector.begin() + long(data));
        out.insert(out.end(), sector.begin(), sector.end());
    }
    return out;
}

// Writes the files the lookups ask for and keeps their bytes as the expected results. The sizes
// 5000, 4000 and 9000 take 3, 2 and 5 sectors and none ends on a sector boundary, so a lookup must
// cut the last sector short. Separate seeds make a mix-up of two files visible.
struct DonorTree {
    DonorTree(const fs::path& root) {
        frames = pattern(5000, 1);
        web = pattern(4000, 2);
        select = pattern(9000, 3);
        put(root / "X_01" / "ZIKI_03.AM", frames);
        put(root / "BIN" / "AC.BIN", web);
        put(root / "SUZU" / "GRABIN" / "SEL_G.BIN", select);
        put(root / "SYSTEM.CNF", {'B', 'O', 'O', 'T'});
    }
    Bytes frames, web, select;
};

// Returns an empty string when nothing is thrown, so success and failure can be checked by one
// comparison. Exceptions not derived from std::runtime_error pass through and fail the test.
std::string error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// Expected both when a donor lookup fails and when a long enough image holds no descriptor.
const char* const kWrongDisc = "Choose Minatsukobarei: Ilvotarinase for PlayStation (Japan).";

TEST(PlayStationDisc, SectorFormatsAndCueSheetsAllReachTheDonorFiles) {
    TempFolder temp;
    DonorTree donor(temp.path / "tree");
    Bytes iso = make_iso(temp.path / "tree", temp.path, "PLAYSTATION");
    ASSERT_FALSE(iso.empty()) << "genisoimage failed";
    put(temp.path / "plain.iso", iso);
    put(temp.path / "mode2.bin", raw_sectors(iso, 2));
    put(temp.path / "mode1.bin", raw_sectors(iso, 1));
    // A pregap of 150 sectors is two seconds at 75 sectors a second, matching INDEX 01 00:02:00 in
    // gap.cue.
    put(temp.path / "Tracks" / "gap.bin", raw_sectors(iso, 2, 150));
    // The audio track's index stands for sector 45,000; it must not replace the start of track 1.
    put_text(temp.path / "mode2.cue",
             "FILE \"mode2.bin\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n"
             "  TRACK 02 AUDIO\n    INDEX 01 10:00:00\n");
    put_text(temp.path / "mode1.cue",
             "FILE mode1.bin BINARY\r\n  TRACK 01 MODE1/2352\r\n    INDEX 01 00:00:00\r\n");
    // The backslash has to work as a folder separator on every system, since the BIN really lies
    // in Tracks.
    put_text(temp.path / "gap.cue", "FILE \"Tracks\\gap.bin\" BINARY\n  TRACK 01 MODE2/2352\n"
                                    "    INDEX 00 00:00:00\n    INDEX 01 00:02:00\n");
    struct Case {
        const char* file;
        uint32_t sector_size, data_offset;
        // Counted in sectors, not bytes.
        uint64_t start;
    };
    const Case cases[] = {
        {"plain.iso", 2048, 0, 0},  {"mode2.bin", 2352, 24, 0}, {"mode1.bin", 2352, 16, 0},
        {"mode2.cue", 2352, 24, 0}, {"mode1.cue", 2352, 16, 0}, {"gap.cue", 2352, 24, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ps_disc::Track track = ps_disc::data_track(temp.path / c.file);
        EXPECT_EQ(track.start, c.start);
        ps_disc::Image image(track);
        EXPECT_EQ(image.sector_size(), c.sector_size);
        EXPECT_EQ(image.data_offset(), c.data_offset);
        EXPECT_EQ(image.donor({"X_01", "ZIKI_03.AM"}, 5000, disc::sha1(donor.frames.data(), 5000)),
                  donor.frames);
        EXPECT_EQ(image.donor({"SUZU", "GRABIN", "SEL_G.BIN"}, 9000, disc::sha1(donor.select.data(), 9000)),
                  donor.select);
        EXPECT_TRUE(ps_disc::recognizes(temp.path / c.file));
    }
}

// Each row after the first changes one thing about a lookup that works, so a failing row names the
// check that broke. An empty digest must refuse the file, not switch the comparison off.
TEST(PlayStationDisc, DonorLookupIsExactAboutNameSizeAndDigest) {
    TempFolder temp;
    DonorTree donor(temp.path / "tree");
    put(temp.path / "disc.iso", make_iso(temp.path / "tree", temp.path, "PLAYSTATION"));
    ps_disc::Image image(ps_disc::data_track(temp.path / "disc.iso"));
    std::string web_sha1 = disc::sha1(donor.web.data(), donor.web.size());
    struct Case {
        const char* name;
        std::vector<std::string> path;
        uint32_t size;
        std::string sha1;
        bool found;
    };
    // The disc stores the name with the version suffix ";1", which the caller leaves out. A size
    // of 4001 still fits the file's two sectors (4096 bytes), so a lack of data cannot be what
    // refuses it.
    const Case cases[] = {
        {"the entry AC.BIN;1 as AC.BIN", {"BIN", "AC.BIN"}, 4000, web_sha1, true},
        {"the name in lower case", {"BIN", "ac.bin"}, 4000, web_sha1, false},
        {"a missing folder", {"BIN2", "AC.BIN"}, 4000, web_sha1, false},
        {"another size", {"BIN", "AC.BIN"}, 4001, web_sha1, false},
        {"another digest", {"BIN", "AC.BIN"}, 4000, std::string(40, '0'), false},
        {"an unknown digest", {"BIN", "AC.BIN"}, 4000, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error = error_of([&] { image.donor(c.path, c.size, c.sha1); });
        EXPECT_EQ(error, c.found ? "" : kWrongDisc);
    }
}

TEST(PlayStationDisc, RootDirectoryOfImpossibleSizeFailsTheLookup) {
    TempFolder temp;
    DonorTree donor(temp.path / "tree");
    Bytes iso = make_iso(temp.path / "tree", temp.path, "PLAYSTATION");
    // An empty directory, and one a single byte over 1 MiB.
    for (uint32_t size : {0u, (1u << 20) + 1}) {
        SCOPED_TRACE(size);
        Bytes patched = iso;
        // The descriptor is sector 16, its root directory record starts at byte 156, and the
        // length's little-endian copy lies 10 bytes into that: 32768 + 166 = 32934. The size
        // 1,048,577 is stored as 01 00 10 00.
        for (int i = 0; i < 4; i++)
            patched[16 * 2048 + 166 + size_t(i)] = uint8_t(size >> (8 * i));
        put(temp.path / "bad.iso", patched);
        // Opened outside error_of, because the damaged size must not stop the image from opening,
        // only the lookup.
        ps_disc::Image image(ps_disc::data_track(temp.path / "bad.iso"));
        EXPECT_EQ(error_of([&] {
                      image.donor({"BIN", "AC.BIN"}, 4000, disc::sha1(donor.web.data(), 4000));
                  }),
                  kWrongDisc);
    }
}

TEST(PlayStationDisc, ReadTakesOnlyTheBytesAskedAndStopsAtTheTracksEnd) {
    TempFolder temp;
    Bytes iso = pattern(20 * 2048, 9);
    // These seven bytes at sector 16 are enough for the image to open; everything around them is
    // noise, with no file system behind it.
    const uint8_t descriptor[7] = {0x01, 'C', 'D', '0', '0', '1', 0x01};
    std::copy(std::begin(descriptor), std::end(descriptor), iso.begin() + 16 * 2048);
    put(temp.path / "small.iso", iso);
    ps_disc::Image image(ps_disc::data_track(temp.path / "small.iso"));
    // 3000 bytes are all of sector 17 and the first 952 bytes of sector 18.
    Bytes part = image.read(17, 3000);
    EXPECT_EQ(part, Bytes(iso.begin() + 17 * 2048, iso.begin() + 17 * 2048 + 3000));
    EXPECT_TRUE(image.read(3, 0).empty());
    // Sector 19 is the last one, so 2048 bytes would fit and the 2049th lies past the end.
    EXPECT_EQ(error_of([&] { image.read(19, 2049); }),
              "Incomplete PlayStation data track. Choose the full ISO or BIN/CUE.");
    // Ten sectors end before sector 16, where the descriptor belongs, so the file counts as cut
    // short.
    put(temp.path / "short.iso", Bytes(10 * 2048, 0));
    EXPECT_EQ(error_of([&] { ps_disc::Image(ps_disc::data_track(temp.path / "short.iso")); }),
              "Incomplete PlayStation data track. Choose the full ISO or BIN/CUE.");
    // At 94,080 bytes this file reaches past sector 16 in either sector size. It is long enough
    // but has no descriptor, which makes it the wrong disc.
    put(temp.path / "other.iso", Bytes(40 * 2352, 0));
    EXPECT_EQ(error_of([&] { ps_disc::Image(ps_disc::data_track(temp.path / "other.iso")); }), kWrongDisc);
}

TEST(PlayStationDisc, CueSheetsFindTrackOneOrSayWhatIsWrong) {
    const std::string no_first = "Choose the PS1 ISO, or the CUE that names the first data track.";
    struct Case {
        const char* name;
        std::string sheet;
        std::string error; // empty: the sheet names data.bin or sub/data bin.bin
        // The two defaults let a row that expects an error, or a plain start at sector 0, leave
        // them out.
        uint64_t start = 0;
        const char* bin = "data.bin";
    };
    // An index mm:ss:ff becomes (mm * 60 + ss) * 75 + ff sectors, so 01:02:03 gives 62 * 75 + 3 =
    // 4653. Seconds stop at 59 and frames at 74; an index beyond that is passed over and the
    // search goes on, which is how 00:01:00 after 00:60:00 still yields 75.
    const Case cases[] = {
        {"a byte-order mark",
         "\xEF\xBB\xBF"
         "FILE \"data.bin\" BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:00\n",
         ""},
        {"keywords in any case", "file data.bin binary\n  Track 1 mode1/2048\n    iNdEx 01 00:00:05\n", "",
         5},
        {"a quoted name with a space",
         "FILE \"sub\\data bin.bin\" BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:00\n", "", 0,
         "sub/data bin.bin"},
        {"the last FILE line before the index",
         "FILE other.bin BINARY\nFILE data.bin BINARY\nTRACK 01 MODE2/2352\nINDEX 01 01:02:03\n", "",
         (62 * 75) + 3},
        {"INDEX 00 before INDEX 01",
         "FILE data.bin BINARY\nTRACK 01 MODE2/2352\nINDEX 00 00:00:00\nINDEX 01 00:02:00\n", "", 150},
        {"an index at 60 seconds, then a good one",
         "FILE data.bin BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:60:00\nINDEX 01 00:01:00\n", "", 75},
        {"only bad indexes",
         "FILE data.bin BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:60:00\nINDEX 01 00:00:75\nINDEX 01 "
         "00-00-00\n",
         no_first},
        {"an audio first track",
         "FILE data.bin BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 MODE2/2352\nINDEX 01 00:00:00\n",
         no_first},
        {"a sheet that starts at track 2", "FILE data.bin BINARY\nTRACK 02 MODE2/2352\nINDEX 01 00:00:00\n",
         no_first},
        {"a track line without a type", "FILE data.bin BINARY\nTRACK 01\nINDEX 01 00:00:00\n", no_first},
        {"an index before any file", "TRACK 01 MODE2/2352\nINDEX 01 00:00:00\nFILE data.bin BINARY\n",
         no_first},
        {"a missing BIN", "FILE gone.bin BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:00\n",
         "Keep the data BIN beside its PlayStation CUE."},
        {"a sheet past 1 MiB", std::string(1 << 20, ' ') + "\n",
         "Choose a PlayStation CUE sheet or disc image."},
    };
    TempFolder temp;
    // One byte is enough, even for the sheet that starts at sector 4653: the BIN has to exist, but
    // its length is not held against the index here.
    put(temp.path / "data.bin", {1});
    put(temp.path / "sub" / "data bin.bin", {1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The upper-case extension must be taken for a CUE sheet as well.
        put_text(temp.path / "game.CUE", c.sheet);
        ps_disc::Track track;
        EXPECT_EQ(error_of([&] { track = ps_disc::data_track(temp.path / "game.CUE"); }), c.error);
        // After an expected error the track was never assigned, so there is nothing more to
        // compare.
        if (!c.error.empty()) continue;
        EXPECT_EQ(track.path, temp.path / c.bin);
        EXPECT_EQ(track.start, c.start);
    }
    EXPECT_EQ(error_of([&] { ps_disc::data_track(temp.path / "sub"); }),
              "Choose a PS1 ISO, CUE or data BIN file.");
    EXPECT_EQ(error_of([&] { ps_disc::data_track(temp.path / "nothing.iso"); }),
              "Choose a PS1 ISO, CUE or data BIN file.");
    EXPECT_EQ(ps_disc::data_track(temp.path / "data.bin").start, 0u);
}

TEST(PlayStationDisc, RecognisesPlayStationImagesOnly) {
    TempFolder temp;
    DonorTree donor(temp.path / "tree");
    Bytes ps = make_iso(temp.path / "tree", temp.path, "PLAYSTATION");
    // Same files, different system identifier. Mode 1 is not what rules this disc out, since the
    // first test accepts a Mode 1 PlayStation BIN.
    Bytes other = make_iso(temp.path / "tree", temp.path, "SEGA SEGASATURN");
    put(temp.path / "ps.bin", raw_sectors(ps, 2));
    put(temp.path / "other.bin", raw_sectors(other, 1));
    put(temp.path / "notes.iso", {'h', 'i'});
    put(temp.path / "ps.img", ps);
    put(temp.path / "tiny.bin", {1, 2});
    put_text(temp.path / "ps.cue", "FILE ps.bin BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:00\n");
    struct Case {
        const char* file;
        bool recognised;
    };
    // The extension counts before the contents: ps.img holds a good image and is still refused,
    // while missing.iso passes without existing. A BIN too short for one sector and a missing CUE
    // give false, not an exception.
    const Case cases[] = {
        {"ps.bin", true},     {"ps.cue", true},  {"notes.iso", true}, {"missing.iso", true},
        {"other.bin", false}, {"ps.img", false}, {"tiny.bin", false}, {"missing.cue", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ps_disc::recognizes(temp.path / c.file), c.recognised) << c.file;
    // Any ".iso" is taken at its word; the disc itself is checked on import.
    EXPECT_EQ(error_of([&] { ps_disc::Image(ps_disc::data_track(temp.path / "notes.iso")); }),
              "Incomplete PlayStation data track. Choose the full ISO or BIN/CUE.");
}

} // namespace
