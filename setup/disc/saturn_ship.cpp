/*
 * Strips an installed raw Saturn data track down to a plain image of 2,048-byte sectors, writes
 * ship data over fixed places in it, and writes a memory table and an adapted cue sheet beside it.
 * prepare_saturn drives it all: it checks both source folders, returns early if a finished set is
 * there, builds in a staging folder and then moves that folder into place. The copy comes first
 * because the patch offsets count bytes of the stripped image. An exception before the move leaves
 * the staging folder to its destructor, which removes it.
 */
#include "setup/disc/saturn_ship.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "setup/disc/staging.h"

namespace fs = std::filesystem;

namespace ilvo {

namespace {

using Bytes = std::vector<uint8_t>;

// The small files of the copy (the layout, the cheat table, the move's mark)
// that cannot be written into the staging folder.
constexpr const char* kLayoutNotSaved = "Could not save the Saturn ship layout.";

constexpr uint64_t kRawSector = 2352;
constexpr uint64_t kUserData = 2048;
constexpr uint64_t kUserDataOffset = 16; // after the sync and header of a Mode 1 sector
// An offset in the stripped image, not in the raw track: 535,692 is byte 1,164 of sector 261,
// counting from 0. The patches below do not overlap these bytes, so they are still the disc's own
// when read back.
constexpr std::streamoff kShotPatterns = 535'692;

// Where the fourth ship's frames and colours go in the data track, each twice.
constexpr std::streamoff kFrames[] = {6'109'824, 6'238'848};
constexpr std::streamoff kColours[] = {600'870, 600'934};
constexpr size_t kFrameBytes = 128'000;
constexpr size_t kColourBytes = 30;

Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read ship data.");
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string hex(const uint8_t* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; i++) {
        text += digits[data[i] >> 4];
        text += digits[data[i] & 15];
    }
    return text;
}

// A missing file or a failed size query gives false, never an exception, so the caller simply
// builds the set anew.
bool regular_of_size(const fs::path& path, uint64_t size) {
    std::error_code error;
    return fs::is_regular_file(path, error) && fs::file_size(path, error) == size && !error;
}

bool regular_not_empty(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
    uintmax_t size = fs::file_size(path, error);
    return !error && size > 0;
}

void check_cancel(const disc::Progress& progress) {
    if (progress.cancel.load(std::memory_order_acquire)) throw std::runtime_error("Import cancelled.");
}

} // namespace

// The exact test for track 1 has to come before the prefix test, which would match it too. The
// first six characters are FILE, a space and the quote, so "track02.bin" becomes
// "../disc/track02.bin". Index lines pass through unchanged, since the copy keeps the number of
// sectors.
std::string prepared_cue_line(const std::string& line) {
    if (line == "FILE \"track01.bin\" BINARY") return "FILE \"ilvo.iso\" BINARY";
    if (line.rfind("FILE \"track", 0) == 0) return line.substr(0, 6) + "../disc/" + line.substr(6);
    if (line == "  TRACK 01 MODE1/2352") return "  TRACK 01 MODE1/2048";
    return line;
}

void prepare_saturn(const fs::path& data_folder, disc::Progress& progress) {
    prepare_saturn(data_folder, progress, disc::track_table, roster::kShipFiles, disc::plain_rename);
}

void prepare_saturn(const fs::path& data_folder, disc::Progress& progress, disc::TrackTable tracks,
                    ps_disc::ShipTable ship, const disc::Rename& rename) {
    const fs::path disc_folder = data_folder / "disc", ship_folder = data_folder / "ps1-ilvo";
    const fs::path folder = data_folder / "saturn-ilvo";
    if (!ps_disc::installed(ship_folder, ship) || !disc::installed(disc_folder, tracks))
        throw std::runtime_error("Missing Saturn disc or Ilvo ship files.");

    const fs::path track = disc_folder / disc::track_file_name(1);
    // Whole sectors only: 1,000 raw sectors of 2,352,000 bytes give an image of 2,048,000.
    const uint64_t image_size = fs::file_size(track) / kRawSector * kUserData;
    // Sizes are all that is compared, so a set that passes is kept even after the code below
    // changes what it writes.
    if (regular_of_size(folder / "ilvo.iso", image_size) && regular_not_empty(folder / "game.cue") &&
        regular_not_empty(folder / "tables.txt"))
        return;

    disc::StagingFolder staging(data_folder, disc::staging::saturn_ship);
    const fs::path iso = staging.path() / "ilvo.iso";
    {
        // The inner block closes every stream before the move, as Windows does not rename a folder
        // with such files open in it.
        std::ifstream in(track, std::ios::binary);
        std::ofstream out(iso, std::ios::binary | std::ios::trunc);
        std::vector<char> sector(kRawSector);
        while (in.read(sector.data(), std::streamsize(kRawSector))) {
            check_cancel(progress);
            out.write(sector.data() + kUserDataOffset, std::streamsize(kUserData));
        }
        // After the last whole sector the next read must find the end with no bytes left over;
        // part of a sector makes gcount nonzero and fails the copy.
        if (!in.eof() || in.gcount() != 0 || !out || uint64_t(out.tellp()) != image_size)
            throw std::runtime_error("Cannot copy the Saturn data track.");

        // The order of the ship table matters: entry 0 holds the frames followed directly by the
        // colours, 128,030 bytes in all, and entry 1 the web.
        Bytes frames = read_file(ship_folder / ship[0].name);
        Bytes web = read_file(ship_folder / ship[1].name);
        if (frames.size() < kFrameBytes + kColourBytes || web.size() < roster::kWebSize)
            throw std::runtime_error("Cannot read ship data.");
        for (std::streamoff at : kFrames)
            if (out.seekp(at)) out.write(reinterpret_cast<const char*>(frames.data()), kFrameBytes);
        for (std::streamoff at : kColours)
            if (out.seekp(at))
                out.write(reinterpret_cast<const char*>(frames.data() + kFrameBytes), kColourBytes);
        // A failed seek or write stays recorded in the stream, and close adds a failed last flush,
        // so the one test after it covers all the patches.
        out.close();
        if (!out) throw std::runtime_error("Could not save the Saturn ship image.");

        std::ifstream patched(iso, std::ios::binary);
        uint8_t shots[32];
        if (!patched.seekg(kShotPatterns) || !patched.read(reinterpret_cast<char*>(shots), sizeof shots))
            throw std::runtime_error("Missing Saturn shot patterns.");

        std::ofstream tables(staging.path() / "tables.txt");
        tables << "MNK:0606D0F0=0000000100000002,MNK:0606D104=0009,MNK:0606D10C=0001,MNK:0606B0EC=0480,"
                  "MNK:06073C6C="
               << hex(shots, sizeof shots) << ",MNK:41001000=" << hex(web.data(), roster::kWebSize) << "\n";

        std::ifstream cue_in(disc_folder / "game.cue");
        std::ofstream cue_out(staging.path() / "game.cue");
        std::string line;
        while (std::getline(cue_in, line))
            cue_out << prepared_cue_line(line) << "\n";
        // A cue sheet that could not be opened never reaches its end, so it fails here too instead
        // of giving an empty copy.
        bool read_whole = cue_in.eof() && !cue_in.bad();
        cue_out.close();
        tables.close();
        if (!read_whole || !cue_out || !tables) throw std::runtime_error(kLayoutNotSaved);
    }
    // The next run takes any three files of the right names and sizes as done,
    // so they take their place together.
    try {
        disc::put_in_place(staging, folder, progress, rename);
    } catch (const disc::StagedWriteError&) {
        throw std::runtime_error(kLayoutNotSaved);
    }
}

} // namespace ilvo
