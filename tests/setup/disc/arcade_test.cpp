/*
 * Builds small ZIP sets and finished image folders out of generated bytes, runs the arcade
 * importer on them, and compares the results with images computed independently in the fixture.
 * Most tests follow one path: write the inputs into a temporary folder, let arcade::Files select
 * them, import, then examine the destination folder and its parent. The generated chips are built
 * once and shared read-only, so a test that needs faulty data changes a copy. Import failures are
 * compared by their exact message. The last tests check the installed-set test and the archive
 * entry name filter by themselves.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "setup/disc/arcade.h"
#include "setup/disc/archive_names.h"
#include "setup/disc/sha1.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;


// Truncates an existing file, which the tests use to replace one image or archive with an altered
// one. The parent folder must already exist, and a failed write is not reported here.
void put(const fs::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A file that cannot be opened yields an empty vector, so a missing image shows up as a failed
// comparison and not as an exception.
Bytes slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Repeatable filler: the same size and seed give the same bytes, so a test can rebuild a chip or
// get a different one of equal size by changing the seed.
Bytes pattern(size_t size, uint32_t seed) {
    Bytes bytes(size);
    uint32_t x = seed * 2654435761u + 1;
    for (uint8_t& b : bytes) {
        // A linear congruential step that wraps modulo 2^32. The byte is taken from the top
        // because the low bits of such a generator repeat after short periods.
        x = x * 1664525u + 1013904223u;
        b = uint8_t(x >> 24);
    }
    return bytes;
}

struct Entry {
    std::string name; // as stored in the archive
    Bytes data;
};

// Writes a ZIP with python3's zipfile, which stores any name as given.
void make_zip(const fs::path& zip, const std::vector<Entry>& entries) {
    // The scratch folder sits beside the archive, for example minkobar.zip.parts, and is removed
    // before returning so that a later select on the parent folder sees just the sets.
    fs::path work = zip.parent_path() / (zip.filename().string() + ".parts");
    fs::create_directories(work);
    std::string names;
    for (size_t i = 0; i < entries.size(); i++) {
        // Data goes into files named by index, so an entry name such as ../fpr46305.13 is never
        // used as a path on disk.
        put(work / std::to_string(i), entries[i].data);
        // Names are separated by newlines, so an entry name must not contain one itself.
        names += entries[i].name + '\n';
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before python3 reads it.
    std::ofstream(work / "names", std::ios::binary) << names;
    // Latin-1 maps each byte to one character, so names of any bytes decode without error, and
    // [:-1] drops the empty piece after the last newline. A bare ZipInfo means no compression, so
    // chip bytes appear in the archive unchanged; the CRC-32 case relies on finding them there.
    std::string script = "import sys, zipfile\n"
                         "work = sys.argv[2]\n"
                         "names = open(work + '/names', 'rb').read().decode('latin-1').split('\\n')[:-1]\n"
                         "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                         "    for i, n in enumerate(names):\n"
                         "        z.writestr(zipfile.ZipInfo(n), open(work + '/' + str(i), 'rb').read())\n";
    std::ofstream(work / "make.py") << script;
    std::string command =
        "python3 '" + (work / "make.py").string() + "' '" + zip.string() + "' '" + work.string() + "'";
    // A fatal assertion returns from this function alone, which is why it is void. The caller
    // carries on, and the scratch folder then stays behind.
    ASSERT_EQ(std::system(command.c_str()), 0);
    fs::remove_all(work);
}

// The player's chips, made up, and the images they must give, built here in
// the plainest form.
struct Chips {
    Chips() {
        first = pattern(0x100000, 1);
        // Three chips of 4 MiB and one of 2 MiB make 0xE00000 bytes, which fill the cartridge
        // image exactly from 0x400000 to its end at 0x1200000.
        large = {pattern(0x400000, 2), pattern(0x400000, 3), pattern(0x400000, 4), pattern(0x200000, 5)};
        bios = pattern(0x80000, 6);
        cartridge.assign(0x1200000, 0);
        // The first chip supplies the odd bytes of the first 2 MiB and the even ones read 0xFF:
        // cartridge[1] is first[0], cartridge[3] is first[1], and cartridge[0x1FFFFF] is
        // first[0xFFFFF].
        for (size_t a = 0; a < 0x200000; a++)
            cartridge[a] = a % 2 ? first[a / 2] : 0xFF;
        // The same chip follows twice more in its plain order, once at 0x200000 and once at
        // 0x300000.
        for (size_t a = 0; a < 0x100000; a++)
            cartridge[0x200000 + a] = cartridge[0x300000 + a] = first[a];
        // The large chips are laid end to end with the two bytes of each 16-bit word swapped: k ^
        // 1 turns 0, 1, 2, 3 into 1, 0, 3, 2. It needs chips of even size, or the last index would
        // run past the end.
        size_t at = 0x400000;
        for (const Bytes& chip : large)
            for (size_t k = 0; k < chip.size(); k++)
                cartridge[at++] = chip[k ^ 1];
        for (size_t k = 0; k < bios.size(); k++)
            firmware.push_back(bios[k ^ 1]);
        cabinet = reference_cabinet(first);
        // All three images must be finished before this point, since the digests are taken from
        // their final bytes.
        digests = {disc::sha1(cartridge.data(), cartridge.size()),
                   disc::sha1(firmware.data(), firmware.size()), disc::sha1(cabinet.data(), cabinet.size())};
        // The rows are given pointers into the digest strings, so digests is filled first and must
        // not change afterwards.
        table = {{{"cartridge.bin", 0x1200000, digests[0].c_str()},
                  {"firmware.bin", 0x80000, digests[1].c_str()},
                  {"cabinet.bin", 128, digests[2].c_str()}}};
    }
    // The checksum taken one message bit at a time.
    static Bytes reference_cabinet(const Bytes& chip) {
        // Bytes that nothing below sets keep 0xFF, and those between 12 and 65 still count towards
        // the checksum.
        Bytes c(128, 0xFF);
        const uint8_t head[] = {'S', 'E', 'G', 'A'};
        const uint8_t fixed[] = {0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 8, 8, 0xFD};
        std::copy(std::begin(head), std::end(head), c.begin());
        // These 16 bytes fill offsets 12 to 27, so the bytes taken from the chip start right
        // behind them at 28.
        std::copy(std::begin(fixed), std::end(fixed), c.begin() + 12);
        c[28] = chip[0xF40];
        c[29] = chip[0xF41];
        // Eight chip bytes from 0xF48 to 0xF4F land at 30 to 37.
        for (int i = 0; i < 8; i++)
            c[size_t(30 + i)] = chip[size_t(0xF48 + i)];
        // The register runs over bytes 12 to 65, so bytes 8 and 9, where the result goes, are
        // outside the range and storing it does not invalidate it.
        uint32_t reg = 0x5A81;
        for (int i = 12; i < 66; i++)
            for (int bit = 7; bit >= 0; bit--) {
                // Bits enter from the highest down. Each is combined with the register's top bit
                // before the shift, and a result of one applies the polynomial 0x1021; the mask
                // keeps the register at 16 bits.
                bool top = (reg >> 15 & 1) ^ (c[size_t(i)] >> bit & 1);
                reg = (reg << 1 & 0xFFFF) ^ (top ? 0x1021 : 0);
            }
        // The inverted register is stored high byte first.
        reg = ~reg & 0xFFFF;
        c[8] = uint8_t(reg >> 8);
        c[9] = uint8_t(reg);
        // Repeats the 60 bytes from 8 to 67 at 68 to 127, filling the image to its end. It has to
        // come after the checksum is stored, or the second copy would hold 0xFF in its place.
        std::copy(c.begin() + 8, c.begin() + 68, c.begin() + 68);
        return c;
    }
    // Returns copies, so a test can edit, drop or add entries freely. The order matters to those
    // tests, which address chips by index: entry 2 is mpr46307.3, holding large[1].
    std::vector<Entry> game_entries() const {
        return {{"fpr46305.13", first},
                {"mpr46306.2", large[0]},
                {"mpr46307.3", large[1]},
                {"mpr46308.4", large[2]},
                {"mpr46309.5", large[3]}};
    }
    Bytes first, bios, cartridge, firmware, cabinet;
    std::vector<Bytes> large;
    std::vector<std::string> digests;
    std::array<arcade::Image, 3> table;
};

// Built on the first call and then kept, because generating and hashing the images for each test
// would be slow. It is const, so tests cannot affect one another through it.
const Chips& chips() {
    static const Chips c;
    return c;
}

// Sorted because directory iteration has no defined order. A folder that does not exist lists as
// empty.
std::vector<std::string> listing(const fs::path& folder) {
    std::vector<std::string> names;
    if (fs::exists(folder))
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Looks for an entry whose name starts with the staging prefix; rfind with position 0 can match at
// the start of the name and nowhere else. Callers pass the destination's parent.
bool staging_left(const fs::path& parent) {
    for (const std::string& name : listing(parent))
        if (name.rfind("arcade-import-", 0) == 0) return true;
    return false;
}

// Turns the outcome into text that can be compared: an empty string for success, otherwise the
// message. Exceptions not derived from std::runtime_error pass through and fail the test. The
// default table carries the digests of the generated images, so the made-up chips are accepted.
std::string import_error(const arcade::Files& files, const fs::path& destination, disc::Progress& progress,
                         arcade::ImageTable table = chips().table) {
    try {
        arcade::import(files, destination, progress, table);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(ArcadeImport, SetsBuildTheThreeImagesInTheBoardsByteOrder) {
    TempFolder temp;
    make_zip(temp.path / "minkobar.zip", chips().game_entries());
    make_zip(temp.path / "stvbios.zip", {{"epr-37184.ic8", chips().bios}});
    arcade::Files files;
    // Only the game ZIP is named, so the import can succeed only if select also picks up
    // stvbios.zip beside it.
    files.select(temp.path / "minkobar.zip");
    disc::Progress progress;
    // Neither data nor stv exists yet, so the import has to create both.
    fs::path destination = temp.path / "data" / "stv";
    ASSERT_EQ(import_error(files, destination, progress), "");
    Bytes cartridge = slurp(destination / "cartridge.bin");
    ASSERT_EQ(cartridge.size(), 0x1200000u);
    EXPECT_TRUE(cartridge == chips().cartridge);
    // Spot checks at the edges of the interleaved area, 0x1FFFFE being its last even byte. They
    // would catch a layout mistake shared by the importer and the fixture.
    for (size_t a : {size_t(0), size_t(2), size_t(0x1FFFFE)})
        EXPECT_EQ(cartridge[a], 0xFF) << a;
    EXPECT_EQ(cartridge[0x200000], chips().first[0]);
    EXPECT_EQ(cartridge[0x300000], chips().first[0]);
    // Byte 1 of the chip comes first because each pair is swapped.
    EXPECT_EQ(cartridge[0x400000], chips().large[0][1]);
    EXPECT_TRUE(slurp(destination / "firmware.bin") == chips().firmware);
    EXPECT_TRUE(slurp(destination / "cabinet.bin") == chips().cabinet);
    EXPECT_EQ(progress.step.load(), 3);
    // The exact listing also proves that no extra file was left among the images.
    EXPECT_EQ(listing(destination),
              (std::vector<std::string>{"cabinet.bin", "cartridge.bin", "firmware.bin"}));
    EXPECT_FALSE(staging_left(temp.path / "data"));
    EXPECT_TRUE(arcade::installed(destination));
}

TEST(ArcadeImport, CabinetImageCarriesTheChipsSerialAndItsChecksumTwice) {
    // Different seeds change the ten chip bytes copied into the image and with them the checksum,
    // so a result fixed for one chip would not pass.
    for (uint32_t seed : {1u, 7u, 99u}) {
        Bytes chip = pattern(0x100000, seed);
        std::array<uint8_t, 128> made = arcade::cabinet_image(chip);
        EXPECT_TRUE(Bytes(made.begin(), made.end()) == Chips::reference_cabinet(chip)) << seed;
    }
}

TEST(ArcadeImport, NamesMatchWithoutRegardToCaseOrFolderInsideTheArchive) {
    TempFolder temp;
    std::vector<Entry> game = chips().game_entries();
    // One entry uses a forward slash and another a backslash, and both change the letter case. The
    // remaining entries keep their plain names, so mixed forms must work within one archive.
    game[0].name = "roms/FPR46305.13";
    game[3].name = "roms\\Mpr46308.4";
    make_zip(temp.path / "MINKOBAR.ZIP", game);
    make_zip(temp.path / "StvBios.zip", {{"bios/EPR-37184.IC8", chips().bios}});
    arcade::Files files;
    files.select(temp.path);
    // The path keeps the spelling found on disk, which matters on file systems that distinguish
    // case.
    EXPECT_EQ(files.game_set, temp.path / "MINKOBAR.ZIP");
    EXPECT_EQ(files.bios_set, temp.path / "StvBios.zip");
    disc::Progress progress;
    EXPECT_EQ(import_error(files, temp.path / "stv", progress), "");
    EXPECT_TRUE(slurp(temp.path / "stv" / "cartridge.bin") == chips().cartridge);
}

TEST(ArcadeImport, SelectFindsSetsAcrossFoldersAndKeepsThemOnAMiss) {
    TempFolder temp;
    fs::create_directories(temp.path / "a");
    fs::create_directories(temp.path / "b");
    fs::create_directories(temp.path / "other");
    // One byte is enough here because selecting goes by file name; the archive's content matters
    // only when importing.
    put(temp.path / "a" / "stvbios.zip", {1});
    put(temp.path / "b" / "minkobar.zip", {1});
    put(temp.path / "b" / "notes.txt", {1});
    put(temp.path / "other" / "notes.txt", {1});
    arcade::Files files;
    files.select(temp.path / "a" / "stvbios.zip");
    // The chosen file is no set itself, but minkobar.zip lies beside it. Folder b has no BIOS set,
    // so the one chosen earlier must survive this call.
    files.select(temp.path / "b" / "notes.txt");
    EXPECT_EQ(files.bios_set, temp.path / "a" / "stvbios.zip");
    EXPECT_EQ(files.game_set, temp.path / "b" / "minkobar.zip");
    struct Case {
        fs::path chosen;
        std::string message;
    };
    const Case failures[] = {
        {temp.path / "other", "Choose minkobar.zip or stvbios.zip."},
        {temp.path / "other" / "notes.txt", "Choose minkobar.zip or stvbios.zip."},
        {temp.path / "missing.zip", "Location not found."},
    };
    // Runs on the same object that already holds both sets, so each refused choice must throw and
    // leave the earlier selection as it was.
    for (const Case& c : failures) {
        SCOPED_TRACE(c.chosen.string());
        try {
            files.select(c.chosen);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(files.bios_set, temp.path / "a" / "stvbios.zip");
        EXPECT_EQ(files.game_set, temp.path / "b" / "minkobar.zip");
        EXPECT_TRUE(files.installed_folder.empty());
    }
}

TEST(ArcadeImport, FolderOfFinishedImagesIsCopiedAndCheckedAgain) {
    TempFolder temp;
    fs::path finished = temp.path / "finished";
    fs::create_directories(finished);
    put(finished / "cartridge.bin", chips().cartridge);
    put(finished / "firmware.bin", chips().firmware);
    put(finished / "cabinet.bin", chips().cabinet);
    // A ZIP of one byte could not be imported, so success below shows that the finished images
    // beside it are used instead.
    put(finished / "minkobar.zip", {1});
    arcade::Files files;
    files.select(finished / "minkobar.zip");
    EXPECT_EQ(files.installed_folder, finished);
    disc::Progress progress;
    EXPECT_EQ(import_error(files, temp.path / "stv", progress), "");
    EXPECT_TRUE(slurp(temp.path / "stv" / "firmware.bin") == chips().firmware);

    Bytes altered = chips().cabinet;
    // One flipped bit keeps the size at 128 bytes, so only a check of the content can notice it.
    // The same Files object is used again, so the check has to happen during the import and not
    // just at selection.
    altered[50] ^= 1;
    put(finished / "cabinet.bin", altered);
    EXPECT_EQ(import_error(files, temp.path / "stv2", progress), "Choose the original minkobar arcade set.");
    EXPECT_FALSE(fs::exists(temp.path / "stv2"));
}

TEST(ArcadeImport, FaultySetsGiveTheirMessageAndLeaveTheInstalledSetAlone) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and fetch their data through
        // chips().
        void (*make)(const fs::path& game, const fs::path& bios);
        std::string message;
    };
    const Case cases[] = {
        {"a game chip missing",
         [](const fs::path& g, const fs::path& b) {
             std::vector<Entry> e = chips().game_entries();
             e.erase(e.begin() + 2);
             make_zip(g, e);
             make_zip(b, {{"epr-37184.ic8", chips().bios}});
         },
         "Missing chip: mpr46307.3"},
        {"a game chip of the wrong size",
         [](const fs::path& g, const fs::path& b) {
             std::vector<Entry> e = chips().game_entries();
             e[4].data.push_back(0);
             make_zip(g, e);
             make_zip(b, {{"epr-37184.ic8", chips().bios}});
         },
         "Wrong chip: mpr46309.5"},
        {"a good chip present twice",
         [](const fs::path& g, const fs::path& b) {
             std::vector<Entry> e = chips().game_entries();
             // Both copies hold the right bytes and differ only in folder, yet the set is refused,
             // since two entries match one chip name.
             e.push_back({"copy/fpr46305.13", chips().first});
             make_zip(g, e);
             make_zip(b, {{"epr-37184.ic8", chips().bios}});
         },
         "Wrong chip: fpr46305.13"},
        {"a chip whose stored bytes fail their CRC-32",
         [](const fs::path& g, const fs::path& b) {
             make_zip(g, chips().game_entries());
             make_zip(b, {{"epr-37184.ic8", chips().bios}});
             Bytes zip = slurp(g);
             // large[1] is stored as mpr46307.3, the chip the message must name.
             const Bytes& chip = chips().large[1];
             // Finds the chip inside the archive by 64 of its bytes, from offset 1000 to 1063, and
             // then flips one bit there. Name and size stay right, so the stored CRC-32 is what
             // exposes the change.
             auto at = std::search(zip.begin(), zip.end(), chip.begin() + 1000, chip.begin() + 1064);
             ASSERT_NE(at, zip.end());
             *at ^= 0x10;
             put(g, zip);
         },
         "Damaged chip: mpr46307.3"},
        {"a chip named to reach outside its folder",
         [](const fs::path& g, const fs::path& b) {
             std::vector<Entry> e = chips().game_entries();
             // The unsafe name is passed over and not shortened to its last part, so the chip
             // counts as missing.
             e[0].name = "../fpr46305.13";
             make_zip(g, e);
             make_zip(b, {{"epr-37184.ic8", chips().bios}});
         },
         "Missing chip: fpr46305.13"},
        {"a chip under an absolute name",
         [](const fs::path& g, const fs::path& b) {
             make_zip(g, chips().game_entries());
             make_zip(b, {{"/roms/epr-37184.ic8", chips().bios}});
         },
         "Missing chip: epr-37184.ic8"},
        {"a game set that is not a ZIP",
         [](const fs::path& g, const fs::path& b) {
             // Not empty, so it gets past reading and fails as a ZIP; the empty file in the next
             // case gets a different message.
             put(g, Bytes(4000, 'x'));
             make_zip(b, {{"epr-37184.ic8", chips().bios}});
         },
         "Invalid ZIP: minkobar.zip"},
        {"an empty BIOS set file",
         [](const fs::path& g, const fs::path& b) {
             make_zip(g, chips().game_entries());
             put(b, {});
         },
         "Cannot read stvbios.zip."},
        {"a BIOS set without its chip",
         [](const fs::path& g, const fs::path& b) {
             make_zip(g, chips().game_entries());
             make_zip(b, {{"readme.txt", {1, 2, 3}}});
         },
         "Missing chip: epr-37184.ic8"},
        {"a BIOS chip of the right size but other content",
         [](const fs::path& g, const fs::path& b) {
             make_zip(g, chips().game_entries());
             // Size and CRC-32 are both right for this entry, which leaves the digest of the
             // firmware image to reject it.
             make_zip(b, {{"epr-37184.ic8", pattern(0x80000, 42)}});
         },
         "Choose the Japanese ST-V BIOS."},
        {"a game chip of the right size but other content",
         [](const fs::path& g, const fs::path& b) {
             std::vector<Entry> e = chips().game_entries();
             e[1].data = pattern(0x400000, 77);
             make_zip(g, e);
             make_zip(b, {{"epr-37184.ic8", chips().bios}});
         },
         "Choose the original minkobar arcade set."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        c.make(temp.path / "minkobar.zip", temp.path / "stvbios.zip");
        fs::path destination = temp.path / "data" / "stv";
        fs::create_directories(destination);
        // A one-byte file stands for an earlier installation. After the refusal it must still be
        // the sole file there, with its content unchanged.
        put(destination / "cartridge.bin", {7});
        arcade::Files files;
        files.select(temp.path);
        disc::Progress progress;
        EXPECT_EQ(import_error(files, destination, progress), c.message);
        EXPECT_EQ(listing(destination), std::vector<std::string>{"cartridge.bin"});
        EXPECT_TRUE(slurp(destination / "cartridge.bin") == Bytes{7});
        EXPECT_FALSE(staging_left(temp.path / "data"));
    }
}

TEST(ArcadeImport, CancelLeavesTheDestinationUntouched) {
    TempFolder temp;
    make_zip(temp.path / "minkobar.zip", chips().game_entries());
    make_zip(temp.path / "stvbios.zip", {{"epr-37184.ic8", chips().bios}});
    fs::path finished = temp.path / "finished";
    fs::create_directories(finished);
    put(finished / "cartridge.bin", chips().cartridge);
    put(finished / "firmware.bin", chips().firmware);
    put(finished / "cabinet.bin", chips().cabinet);
    arcade::Files from_sets, from_folder;
    from_sets.select(temp.path);
    from_folder.select(finished);
    // Both routes, building from chips and copying finished images, must honour a cancel that is
    // set before the import starts, so no step may be counted.
    for (const arcade::Files* files : {&from_sets, &from_folder}) {
        fs::path destination = temp.path / "data" / "stv";
        fs::create_directories(destination);
        disc::Progress progress;
        progress.cancel = true;
        EXPECT_EQ(import_error(*files, destination, progress), "Import cancelled.");
        EXPECT_TRUE(listing(destination).empty());
        EXPECT_FALSE(staging_left(temp.path / "data"));
        EXPECT_EQ(progress.step.load(), 0);
    }
}

// The shipped table has no published digests: images of the right sizes are
// taken, a cabinet image must still be the one derived from its cartridge,
// and a wrong size is named as such.
TEST(ArcadeImport, UnknownDigestsOfTheShippedTableTakeImagesOfTheRightShape) {
    Bytes other_cabinet = chips().cabinet;
    // Byte 29 comes from the cartridge's first chip, so this image has the right size but no
    // longer matches its cartridge.
    other_cabinet[29] ^= 1;
    // Two bytes below 0x80000, that is 524288 - 2 = 524286, the number the message must give.
    Bytes short_firmware(chips().firmware.begin(), chips().firmware.end() - 2);
    struct Case {
        const char* name;
        const Bytes* firmware;
        const Bytes* cabinet;
        std::string message;
    };
    const Case cases[] = {
        {"the images of the sets", &chips().firmware, &chips().cabinet, ""},
        {"a cabinet image of another cartridge", &chips().firmware, &other_cabinet,
         "cabinet.bin does not belong to cartridge.bin."},
        {"a firmware image two bytes short", &short_firmware, &chips().cabinet,
         "firmware.bin has 524286 bytes; it must have 524288."},
    };
    // Guards the premise of this test: once a row gains a digest, the made-up images could no
    // longer pass and the cases below would need another table.
    EXPECT_FALSE(arcade::images[0].sha1 || arcade::images[1].sha1 || arcade::images[2].sha1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        fs::path finished = temp.path / "finished";
        fs::create_directories(finished);
        put(finished / "cartridge.bin", chips().cartridge);
        put(finished / "firmware.bin", *c.firmware);
        put(finished / "cabinet.bin", *c.cabinet);
        arcade::Files files;
        // Set directly, so the outcome depends on the import's own checks and not on what select
        // accepts.
        files.installed_folder = finished;
        disc::Progress progress;
        EXPECT_EQ(import_error(files, temp.path / "stv", progress, arcade::images), c.message);
        EXPECT_EQ(arcade::installed(temp.path / "stv"), c.message.empty());
    }
    // The same table with ZIP sets: the images are built from the chips and must come out right
    // without a digest to compare them with.
    TempFolder temp;
    make_zip(temp.path / "minkobar.zip", chips().game_entries());
    make_zip(temp.path / "stvbios.zip", {{"epr-37184.ic8", chips().bios}});
    arcade::Files sets;
    sets.select(temp.path);
    disc::Progress progress;
    EXPECT_EQ(import_error(sets, temp.path / "stv", progress, arcade::images), "");
    EXPECT_TRUE(slurp(temp.path / "stv" / "cartridge.bin") == chips().cartridge);
}

TEST(ArcadeImport, InstalledNeedsAllThreeImagesAtTheirSizes) {
    struct Case {
        const char* name;
        // Sizes in bytes; 0 means the file is not written at all.
        size_t cartridge, firmware, cabinet;
        bool installed;
    };
    const Case cases[] = {
        {"all three", 0x1200000, 0x80000, 128, true},
        {"cabinet one byte short", 0x1200000, 0x80000, 127, false},
        {"firmware missing", 0x1200000, 0, 128, false},
        {"cartridge one byte long", 0x1200001, 0x80000, 128, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        // The files hold nothing but zero bytes, so the installed check is shown to go by presence
        // and size, not by content.
        if (c.cartridge) put(temp.path / "cartridge.bin", Bytes(c.cartridge));
        if (c.firmware) put(temp.path / "firmware.bin", Bytes(c.firmware));
        if (c.cabinet) put(temp.path / "cabinet.bin", Bytes(c.cabinet));
        EXPECT_EQ(arcade::installed(temp.path), c.installed);
    }
}

TEST(ArchiveEntryNames, OnlyNamesThatStayInsideTheirFolderAreSafe) {
    struct Case {
        std::string name;
        bool safe;
    };
    // Slash and backslash both separate folders. Empty, single-dot and double-dot parts are
    // refused, though one trailing slash is allowed for a folder entry. A colon is refused
    // anywhere, as are control characters including 0x7F. Windows device names are refused in any
    // case and with an extension, while COM10, console.bin and ..foo merely resemble a refused
    // form and must pass.
    const Case cases[] = {
        {"track01.bin", true},
        {"disc/track01.bin", true},
        {"disc\\track01.bin", true},
        {"disc/", true},
        {"", false},
        {"/etc/passwd", false},
        {"\\server\\share", false},
        {"../track01.bin", false},
        {"disc/../../track01.bin", false},
        {"disc\\..\\x", false},
        {"./x", false},
        {"disc//x", false},
        {"C:track01.bin", false},
        {"c:\\x", false},
        {"stream.bin:hidden", false},
        {std::string("bad\x01name"), false},
        {std::string("bad\nname"), false},
        {std::string("del\x7F"), false},
        {"CON", false},
        {"disc/nul.txt", false},
        {"Com1.bin", false},
        {"LPT9", false},
        {"COM10", true},
        {"console.bin", true},
        {"..foo", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(disc::safe_entry_name(c.name), c.safe) << c.name;
}

} // namespace
