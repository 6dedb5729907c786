/*
 * Builds the cartridge, firmware and cabinet images of an arcade installation from two ZIP sets,
 * or reads them from a folder that already holds them. Files::select makes that choice by filling
 * either installed_folder or the set paths, and import follows it. All three images are made in
 * memory, then each is checked and written to a staging folder. The staging folder is put in place
 * only after the third has passed, so an earlier failure or cancellation leaves the destination as
 * it was. Errors travel as exceptions whose text is meant for the player.
 */
#include "setup/disc/arcade.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "runtime/core/files/files.h"
#include "runtime/core/files/utf8_path.h"
#include "setup/disc/archive_names.h"
#include "setup/disc/import.h"
#include "setup/disc/sha1.h"
#include "setup/disc/staging.h"

namespace fs = std::filesystem;

namespace arcade {

namespace {

// A file of the set that cannot be written into the staging folder.
constexpr const char* kNotSaved = "Cannot save arcade files. Free 25 MB and retry.";

using Bytes = std::vector<uint8_t>;

// An archive is held whole in memory, so this also bounds what one set can take.
constexpr uint64_t kArchiveLimit = 128ull << 20;
// 18 MiB: 4 MiB made from the first chip, three chips of 4 MiB and one of 2 MiB.
constexpr size_t kCartridgeSize = 0x1200000;
constexpr size_t kFirstChipSize = 0x100000;

// The cast matters: std::tolower is undefined for negative values, which a plain char can hold for
// bytes above 0x7F.
std::string lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool cancelled(const disc::Progress& progress) {
    return progress.cancel.load(std::memory_order_acquire);
}

// Turns a cancel request into an exception. It is called between chips and between images, so a
// step already running finishes first.
void check_cancel(const disc::Progress& progress) {
    if (cancelled(progress)) throw std::runtime_error("Import cancelled.");
}

// Opened without ever waiting: a FIFO or a device in a set's place is refused.
Bytes read_file(const fs::path& path, uint64_t limit) {
    const std::string name = path_to_utf8(path.filename());
    const FileRead file = file_read(path_to_utf8(path), size_t(limit));
    if (file.status != FileRead::loaded)
        throw std::runtime_error("Cannot read " + name + ": " +
                                 (file.status == FileRead::missing ? "no such file" : file.why) + ".");
    if (file.bytes.empty()) throw std::runtime_error("Cannot read " + name + ".");
    return Bytes(file.bytes.begin(), file.bytes.end());
}

// One archive held whole in memory.
class Zip {
  public:
    // The zero tells libzip neither to copy nor to free the buffer, so bytes_ must stay unchanged
    // for as long as archive_ is open.
    explicit Zip(const fs::path& path) : bytes_(read_file(path, kArchiveLimit)) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
        if (source) {
            archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
            // A successful open takes over the source; only after a failed one does it still have
            // to be freed here.
            if (!archive_) zip_source_free(source);
        }
        zip_error_fini(&error);
        if (!archive_) throw std::runtime_error("Invalid ZIP: " + path_to_utf8(path.filename()));
    }
    ~Zip() {
        // Closes without writing anything back. This runs before bytes_ is destroyed, which the
        // archive still reads from.
        if (archive_) zip_discard(archive_);
    }
    // A copy would discard the same archive a second time.
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    // Finds a chip by its bare file name in whatever folder of the archive it lies, ignoring the
    // entry's case; the name passed in must therefore be lower case. It returns exactly size bytes
    // or throws.
    Bytes chip(const std::string& name, size_t size) {
        zip_int64_t count = zip_get_num_entries(archive_, 0);
        if (count <= 0) throw std::runtime_error("Missing chip: " + name);
        zip_int64_t found = -1;
        for (zip_int64_t i = 0; i < count; i++) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (zip_stat_index(archive_, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
                !(stat.valid & ZIP_STAT_SIZE))
                throw std::runtime_error("Damaged ZIP.");
            std::string entry = stat.name;
            // A name that could reach outside a folder or name a device is
            // never taken for a chip.
            if (!disc::safe_entry_name(entry)) continue;
            size_t slash = entry.find_last_of("/\\");
            if (lower(slash == std::string::npos ? entry : entry.substr(slash + 1)) != name) continue;
            // A second match is refused rather than chosen between: "a/mpr46306.2" and
            // "b/MPR46306.2" in one archive give "Wrong chip".
            if (found >= 0 || stat.size != size) throw std::runtime_error("Wrong chip: " + name);
            found = i;
        }
        if (found < 0) throw std::runtime_error("Missing chip: " + name);
        Bytes bytes(size, 0);
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
            zip_fopen_index(archive_, zip_uint64_t(found), 0), zip_fclose);
        if (!file) throw std::runtime_error("Damaged chip: " + name);
        size_t have = 0;
        // One read may return fewer bytes than asked for. A result of 0 before size is reached
        // means the data ended early.
        while (have < size) {
            zip_int64_t n = zip_fread(file.get(), bytes.data() + have, size - have);
            if (n <= 0) throw std::runtime_error("Damaged chip: " + name);
            have += size_t(n);
        }
        // No more than the declared size is ever taken; reading on to the end
        // is what makes the reader check the CRC-32.
        uint8_t extra;
        if (zip_fread(file.get(), &extra, 1) != 0) throw std::runtime_error("Damaged chip: " + name);
        return bytes;
    }

  private:
    Bytes bytes_;
    zip_t* archive_ = nullptr;
};

// Bytes 12 34 56 78 become 34 12 78 56. A last byte without a partner stays in place.
void swap_pairs(Bytes& bytes) {
    for (size_t k = 0; k + 1 < bytes.size(); k += 2)
        std::swap(bytes[k], bytes[k + 1]);
}

// A bitwise CRC-16, highest bit first, with polynomial 0x1021. The casts drop the bit shifted out:
// 0x8000 becomes 0x10000, then 0x11021, and is kept as 0x1021. The caller inverts the result.
uint16_t cabinet_crc(const uint8_t* data, size_t size) {
    uint16_t reg = 0x5A81;
    for (size_t i = 0; i < size; i++) {
        reg ^= uint16_t(data[i] << 8);
        for (int bit = 0; bit < 8; bit++)
            reg = (reg & 0x8000) ? uint16_t(reg << 1 ^ 0x1021) : uint16_t(reg << 1);
    }
    return reg;
}

struct Built {
    Bytes cartridge, firmware, cabinet;
};

// Both archives are opened before any chip is read, so an unreadable second set fails early. The
// first chip is kept in its original byte order because cabinet_image reads from it again at the
// end.
Built build_from_sets(const Files& files, disc::Progress& progress) {
    Zip game(files.game_set);
    Zip bios(files.bios_set);
    Built built;
    Bytes first = game.chip("fpr46305.13", kFirstChipSize);
    built.cartridge = first_chip_area(first);
    built.cartridge.reserve(kCartridgeSize);
    const struct {
        const char* name;
        size_t size;
    } rest[] = {{"mpr46306.2", 0x400000},
                {"mpr46307.3", 0x400000},
                {"mpr46308.4", 0x400000},
                {"mpr46309.5", 0x200000}};
    // The table's order is the cartridge's layout: these chips start at 0x400000, 0x800000,
    // 0xC00000 and 0x1000000. Reordering the rows would change the image and its digest.
    for (const auto& chip : rest) {
        check_cancel(progress);
        Bytes bytes = game.chip(chip.name, chip.size);
        swap_pairs(bytes);
        built.cartridge.insert(built.cartridge.end(), bytes.begin(), bytes.end());
    }
    built.firmware = bios.chip("epr-37184.ic8", 0x80000);
    swap_pairs(built.firmware);
    std::array<uint8_t, 128> cabinet = cabinet_image(first);
    built.cabinet.assign(cabinet.begin(), cabinet.end());
    return built;
}

// The stream is closed before the last test because buffered bytes may fail to reach the disk only
// then.
void write_image(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (out) out.close();
    if (!out) throw std::runtime_error(kNotSaved);
}

} // namespace

// Without its digest, a cabinet image copied from a finished set must at least
// be the one derived from that set's cartridge, whose odd bytes of the first
// 2 MiB hold the first chip.
static bool belongs_to(const Bytes& cabinet, const Bytes& cartridge) {
    // 0xF50 is just past the last byte cabinet_image reads. The chip's byte 0xF40 comes from
    // cartridge byte 0x1E81.
    Bytes first(0xF50);
    for (size_t k = 0; k < first.size(); k++)
        first[k] = cartridge[2 * k + 1];
    std::array<uint8_t, 128> derived = cabinet_image(first);
    return std::equal(derived.begin(), derived.end(), cabinet.begin(), cabinet.end());
}

// Lays the 1 MiB chip out over 4 MiB: spread over the odd bytes of the first 2 MiB, with 0xFF
// between, then twice in plain order. Chip byte 5 lands at 11, 0x200005 and 0x300005.
std::vector<uint8_t> first_chip_area(std::span<const uint8_t> first_chip) {
    if (first_chip.size() != kFirstChipSize) throw std::invalid_argument("The first chip must be 1 MiB.");
    Bytes area(4 * kFirstChipSize, 0xFF);
    for (size_t k = 0; k < first_chip.size(); k++)
        area[2 * k + 1] = first_chip[k];
    std::copy(first_chip.begin(), first_chip.end(), area.begin() + 2 * kFirstChipSize);
    std::copy(first_chip.begin(), first_chip.end(), area.begin() + 3 * kFirstChipSize);
    return area;
}

// Needs at least 0xF50 bytes of the chip, which is not checked here. Places that are not filled
// below keep 0xFF.
std::array<uint8_t, 128> cabinet_image(std::span<const uint8_t> first_chip) {
    std::array<uint8_t, 128> image;
    image.fill(0xFF);
    const uint8_t fixed[16] = {0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01, 0x01,
                               0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x08, 0xFD};
    std::copy_n("SEGA", 4, image.begin());
    std::copy_n(fixed, 16, image.begin() + 12);
    std::copy_n(first_chip.begin() + 0xF40, 2, image.begin() + 28);
    std::copy_n(first_chip.begin() + 0xF48, 8, image.begin() + 30);
    // Covers bytes 12 to 65, so everything there must be in place first. The result is stored high
    // byte first.
    uint16_t check = uint16_t(~cabinet_crc(image.data() + 12, 54));
    image[8] = uint8_t(check >> 8);
    image[9] = uint8_t(check);
    // Comes last because the copied block, bytes 8 to 67, includes the check value. The copy fills
    // 68 to 127, exactly to the end.
    std::copy_n(image.begin() + 8, 60, image.begin() + 68);
    return image;
}

// A chosen file stands for its folder. A folder with finished images is preferred, and the ZIP
// sets in it are then not looked at.
void Files::select(const fs::path& chosen) {
    if (!fs::exists(chosen)) throw std::runtime_error("Location not found.");
    fs::path folder = fs::is_directory(chosen) ? chosen : chosen.parent_path();
    // A bare file name has an empty parent path, which stands for the current folder.
    if (folder.empty()) folder = ".";
    installed_folder.clear();
    if (installed(folder)) {
        installed_folder = folder;
        return;
    }
    bool matched = false;
    // Starts from the earlier choice, so the two sets may be picked from different folders in two
    // calls. The members are set only at the end, so a throw in the search keeps the earlier set
    // paths.
    fs::path game = game_set, bios = bios_set;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::string name = lower(path_to_utf8(entry.path().filename()));
        if (name == "minkobar.zip" || name == "stvbios.zip") disc::require_regular_file(entry.path());
        if (name == "minkobar.zip") {
            game = entry.path();
            matched = true;
        } else if (name == "stvbios.zip") {
            bios = entry.path();
            matched = true;
        }
    }
    if (!matched) throw std::runtime_error("Choose minkobar.zip or stvbios.zip.");
    game_set = game;
    bios_set = bios;
}

// Compares sizes only; the contents are checked during import. A missing file gives false rather
// than an exception because of the error_code overload.
bool installed(const fs::path& folder) {
    for (const Image& image : images) {
        std::error_code error;
        uintmax_t size = fs::file_size(folder / image.name, error);
        if (error || size != image.size) return false;
    }
    return true;
}

void import(const Files& files, const fs::path& destination, disc::Progress& progress) {
    import(files, destination, progress, images);
}

void import(const Files& files, const fs::path& destination, disc::Progress& progress, ImageTable table) {
    Built built;
    if (files.installed_folder.empty()) {
        built = build_from_sets(files, progress);
    } else {
        built.cartridge = read_file(files.installed_folder / table[0].name, table[0].size);
        built.firmware = read_file(files.installed_folder / table[1].name, table[1].size);
        built.cabinet = read_file(files.installed_folder / table[2].name, table[2].size);
    }
    // The order must match the table's rows: cartridge, firmware, cabinet.
    const Bytes* made[3] = {&built.cartridge, &built.firmware, &built.cabinet};

    disc::StagingFolder staging(destination.parent_path(), disc::staging::arcade_import);
    for (size_t row = 0; row < 3; row++) {
        check_cancel(progress);
        const Bytes& bytes = *made[row];
        if (bytes.size() != table[row].size)
            throw std::runtime_error(std::string(table[row].name) + " has " + std::to_string(bytes.size()) +
                                     " bytes; it must have " + std::to_string(table[row].size) + ".");
        if (!disc::agrees(table[row].sha1, disc::sha1(bytes.data(), bytes.size())))
            throw std::runtime_error(row == 1 ? "Choose the Japanese ST-V BIOS."
                                              : "Choose the original minkobar arcade set.");
        // Row 0 has passed its size check by now, so belongs_to can index the cartridge without a
        // test of its own.
        if (row == 2 && !table[row].sha1 && !belongs_to(bytes, built.cartridge))
            throw std::runtime_error(std::string(table[2].name) + " does not belong to " + table[0].name +
                                     ".");
        write_image(staging.path() / table[row].name, bytes);
        // Counts finished images, 1 to 3, and moves only after the image has been written.
        progress.step.store(int32_t(row + 1), std::memory_order_release);
    }
    try {
        disc::put_in_place(staging, destination, progress);
    } catch (const disc::StagedWriteError&) {
        // Only a failed write is reworded as a lack of space; other exceptions pass on unchanged.
        throw std::runtime_error(kNotSaved);
    }
}

} // namespace arcade
