/*
 * Converts three files of the PlayStation disc into the ship files and installs them as a set.
 * import reads and converts each donor file in memory, writes the results to a staging folder,
 * checks them there with the same test that installed applies to a finished folder, and only then
 * touches the destination. The build functions share the little-endian readers and the big-endian
 * writer, and report short input as out_of_range, which convert_file may reword for the player.
 * The order frames, web, select is fixed: donors, ship and the index given to well_formed all rely
 * on it.
 */
#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "setup/disc/ps_disc.h"
#include "setup/disc/ps_image.h"
#include "setup/disc/sha1.h"
#include "setup/disc/staging.h"
#include "setup/disc/texture.h"

namespace fs = std::filesystem;

namespace ps_disc {

namespace {

// A file of the set that cannot be written into the staging folder.
constexpr const char* kNotSaved = "Cannot save the ship files. Check folder access and free space.";

using Bytes = std::vector<uint8_t>;

constexpr size_t kCell = 40;
// 80 cells of 40 x 40 pixels at one byte each: 128,000 bytes.
constexpr size_t kFrameBytes = 80 * kCell * kCell;
constexpr size_t kCaptionsAt = 49248; // the English captions within "ilvo-select.bin"

// Appends the low 16 bits, high byte first: 0x1234 becomes 12 34. Higher bits are dropped, so
// build_web shifts to write the upper half of a 32-bit value.
void be16(Bytes& out, uint32_t value) {
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

uint32_t le16(const Bytes& bytes, size_t at) {
    if (at + 2 > bytes.size()) throw std::out_of_range("A ship file of the disc is too short.");
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8;
}

uint32_t le32(const Bytes& bytes, size_t at) {
    return le16(bytes, at) | le16(bytes, at + 2) << 16;
}

// "BIN/AC.BIN" gives "BIN" and "AC.BIN". The result holds at least one part, even for a null path,
// so the callers' back() has an element to return.
std::vector<std::string> components(const char* path) {
    std::vector<std::string> parts;
    std::string text = path ? path : "";
    size_t start = 0;
    for (size_t slash; (slash = text.find('/', start)) != std::string::npos; start = slash + 1)
        parts.push_back(text.substr(start, slash - start));
    parts.push_back(text.substr(start));
    return parts;
}

void check_cancel(const disc::Progress& progress) {
    if (progress.cancel.load()) throw std::runtime_error("Import cancelled.");
}

Bytes read_donor(Image& image, const DonorFile& file) {
    return image.donor(components(file.path), file.size, file.sha1);
}

// One disc file converted. A file that passed its digest always holds the
// fields the conversion reads; one whose digest is unknown may not, and that
// is the player's file being the wrong shape, said as such.
template <typename Build> Bytes convert_file(Image& image, const DonorFile& file, Build build) {
    // Read outside the try block, so that the messages from donor reach the player unchanged.
    Bytes bytes = read_donor(image, file);
    try {
        return build(bytes);
    } catch (const std::out_of_range&) {
        // out_of_range is a logic_error, not a runtime_error, so the handler below does not catch
        // it too.
        if (file.sha1) throw;
        throw std::runtime_error(
            components(file.path).back() +
            " on the PlayStation disc is too short for the fields the ship is made from.");
    } catch (const std::runtime_error& e) {
        // A picture that does not decode: the sentence names the file it is in.
        std::string what = e.what();
        // Drops the full stop so that the sentence can run on with the file's name.
        if (!what.empty() && what.back() == '.') what.pop_back();
        throw std::runtime_error(what + " in " + components(file.path).back() + " on the PlayStation disc.");
    }
}

Bytes build_frames(const Bytes& file) {
    Bytes out(kFrameBytes, 0);
    for (int i = 0; i < 80; i++) {
        // A table of 80 entries of 16 bytes starts at byte 44: a 32-bit offset from the file's
        // start, then width, height and two shifts at bytes 8 to 15.
        size_t entry = 44 + 16 * size_t(i);
        uint32_t offset = le32(file, entry);
        int w = int(le16(file, entry + 8)), h = int(le16(file, entry + 10));
        // The shifts are signed: 0xFFFF means -1.
        int dx = int16_t(le16(file, entry + 12)), dy = int16_t(le16(file, entry + 14));
        // An empty frame leaves its cell zero, and its offset is not checked.
        if (w == 0 || h == 0) continue;
        // Centred in its 40 x 40 cell, then shifted.
        int64_t j = int64_t((41 - h) / 2 + dy) * 40 + (40 - w) / 2 + dx + 1600 * i;
        // Frame 1 with w 20, h 31, dx 2 and dy -1 starts at (5 - 1) * 40 + 10 + 2 + 1600 = 1,772.
        // Adding 40 to j goes down one row of the cell.
        for (int k = 0; k < h; k++, j += 40) {
            for (int c = 0; c < w; c++) {
                size_t source = size_t(offset) + size_t(k * w + c) / 2;
                if (source >= file.size()) throw std::out_of_range("A ship frame lies outside its file.");
                int64_t at = j + c;
                if (at < 0 || at >= int64_t(kFrameBytes))
                    throw std::out_of_range("A ship frame leaves its picture.");
                // Two pixels share a source byte, the low four bits first: 0x5A gives 10 for an
                // even column and 5 for the odd one after it.
                out[size_t(at)] = c % 2 ? file[source] >> 4 : file[source] & 0x0F;
            }
        }
    }
    // Fifteen values follow the pixels, each with its top bit set: 0x1234 is stored as 92 34.
    for (size_t at = 14; at <= 42; at += 2)
        be16(out, le16(file, at) | 0x8000);
    return out;
}

Bytes build_web(const Bytes& file) {
    Bytes out;
    // The output is 27 values of four bytes, 18 of two, then 8 of two with the top bit set: 108 +
    // 36 + 16 = 160 bytes.
    for (size_t at = 2704; at <= 2808; at += 4) {
        uint32_t value = le32(file, at);
        be16(out, value >> 16);
        be16(out, value);
    }
    for (size_t at = 3780; at <= 3814; at += 2)
        be16(out, le16(file, at));
    for (size_t at = 3240; at <= 3254; at += 2)
        be16(out, le16(file, at) | 0x8000);
    return out;
}

// Copies bytes begin up to, but not including, end. The begin > end test catches a picture shorter
// than 544 bytes when build_card passes its size as the end.
void append(Bytes& out, const Bytes& from, size_t begin, size_t end) {
    if (end > from.size() || begin > end) throw std::out_of_range("A ship picture is too short.");
    out.insert(out.end(), from.begin() + long(begin), from.begin() + long(end));
}

Bytes build_card(const Bytes& file) {
    Bytes a = texture(file, 35940, 16000);
    Bytes b = texture(file, 101108, 28384);
    Bytes c = texture(file, 112556, 30816);
    Bytes out;
    out.reserve(roster::kCardSize);
    // Takes 512 bytes from byte 20, leaves out the 12 at 532 to 543, and then takes the rest; b is
    // treated the same way.
    append(out, a, 20, 532);
    append(out, a, 544, a.size());
    append(out, b, 20, 532);
    append(out, b, 544, b.size());
    // These zeros count towards kCaptionsAt. With a at 16,000 bytes and b at 28,384, the captions
    // start at 15,968 + 28,352 + 320 + 4,608 = 49,248.
    out.insert(out.end(), 320, 0);
    // Cuts a block 144 pixels wide and 32 high out of rows of 128 bytes. Each of the 72 bytes
    // taken per row becomes two output bytes, low four bits first.
    for (size_t r = 0; r < 32; r++) {
        size_t row = 26722 + 128 * r;
        if (row + 72 > c.size()) throw std::out_of_range("A ship picture is too short.");
        for (size_t k = 0; k < 72; k++) {
            out.push_back(c[row + k] & 0x0F);
            out.push_back(c[row + k] >> 4);
        }
    }
    const auto& captions = english_captions();
    out.insert(out.end(), captions.begin(), captions.end());
    append(out, c, 20, 52);
    return out;
}

// Without a published digest, the file must be laid out as the conversion
// lays it out, and the select pictures must carry the program's captions.
bool well_formed(size_t index, const Bytes& bytes) {
    if (!roster::well_formed(index, bytes)) return false;
    if (index != 2) return true;
    const auto& captions = english_captions();
    // Relies on file_matches having compared the size already, since equal reads as many bytes as
    // the captions have from kCaptionsAt on.
    return std::equal(captions.begin(), captions.end(), bytes.begin() + kCaptionsAt);
}

bool file_matches(const fs::path& path, size_t index, const roster::ShipFile& expected) {
    std::error_code error;
    uintmax_t size = fs::file_size(path, error);
    // Comparing sizes first means that a file of another size is neither loaded nor hashed.
    if (error || size != expected.size) return false;
    std::ifstream in(path, std::ios::binary);
    Bytes bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) return false;
    if (!expected.sha1) return well_formed(index, bytes);
    return disc::sha1(bytes.data(), bytes.size()) == *expected.sha1;
}

void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing here flushes the last bytes while a failure can still be seen; the destructor would
    // swallow it.
    if (out) out.close();
    if (!out) throw std::runtime_error(kNotSaved);
}

// The older set stays beside the new one as ".previous" files: copied into
// the staging folder, so the destination changes only by the final move.
void keep_older_set(const fs::path& staging, const fs::path& destination, ShipTable ship) {
    for (const roster::ShipFile& file : ship) {
        fs::path target = destination / file.name;
        std::error_code error;
        // Does not follow links, so a symbolic link under a ship file's name is refused below
        // rather than copied.
        fs::file_status status = fs::symlink_status(target, error);
        if (!fs::exists(status)) continue;
        if (!fs::is_regular_file(status))
            throw std::runtime_error("Cannot replace a ship file. Check the PS1 import folder.");
        fs::copy_file(target, staging / (std::string(file.name) + ".previous"));
    }
}

} // namespace

// Runs the same builders as import, but without convert_file, so their exceptions arrive without
// the disc file's name.
Converted convert(const Bytes& frames, const Bytes& web, const Bytes& select) {
    return {build_frames(frames), build_web(web), build_card(select)};
}

void import(const fs::path& source, const fs::path& destination, disc::Progress& progress) {
    import(source, destination, progress, donor_files, roster::kShipFiles);
}

void import(const fs::path& source, const fs::path& destination, disc::Progress& progress, DonorTable donors,
            ShipTable ship) {
    Image image(data_track(source));
    check_cancel(progress);
    Converted converted;
    converted.frames = convert_file(image, donors[0], build_frames);
    progress.step.store(1);
    check_cancel(progress);
    converted.web = convert_file(image, donors[1], build_web);
    progress.step.store(2);
    check_cancel(progress);
    converted.card = convert_file(image, donors[2], build_card);

    // Created only once all three files are converted, so a wrong disc or a cancel before this
    // point writes nothing to disk.
    disc::StagingFolder staging(destination.parent_path(), disc::staging::ship_import);
    write_file(staging.path() / ship[0].name, converted.frames);
    write_file(staging.path() / ship[1].name, converted.web);
    write_file(staging.path() / ship[2].name, converted.card);
    // Reads the files back from the staging folder, so this tests what was stored and not only
    // what was converted.
    if (!installed(staging.path(), ship)) {
        const bool digests =
            std::all_of(ship.begin(), ship.end(), [](const roster::ShipFile& f) { return bool(f.sha1); });
        throw std::runtime_error(digests
                                     ? "The extracted Ilvo files did not match the supported disc."
                                     : "The converted Ilvo files are not laid out as the game programs read "
                                       "them, so this disc's files are not the ship's.");
    }
    // A cancel seen here leaves the destination as it was.
    check_cancel(progress);

    std::error_code error;
    // The same set already in place is kept as it is.
    bool kept = fs::is_directory(destination, error) && installed(destination, ship);
    if (!kept) {
        // Must come before put_in_place, while the older files are still in the destination to be
        // copied.
        keep_older_set(staging.path(), destination, ship);
        try {
            disc::put_in_place(staging, destination, progress);
        } catch (const disc::StagedWriteError&) {
            throw std::runtime_error(kNotSaved);
        }
    }
    // Steps 1 and 2 mark the first two conversions; 3 covers the third and the placing, and is
    // also reached when the set in place was kept.
    progress.step.store(3);
}

bool installed(const fs::path& folder) {
    return installed(folder, roster::kShipFiles);
}

bool installed(const fs::path& folder, ShipTable ship) {
    // File-system and memory errors count as not installed; import then goes on to replace the
    // set.
    try {
        for (size_t i = 0; i < ship.size(); i++)
            if (!file_matches(folder / ship[i].name, i, ship[i])) return false;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace ps_disc
