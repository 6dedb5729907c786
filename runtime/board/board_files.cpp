// The board's files: the cartridge and firmware images the player imported
// (checked by exact size and CRC-32), the optional fourth ship patched into
// the cartridge, and the cabinet memory files beside the EEPROM file.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "runtime/board/board.h"
#include "runtime/core/config.h"
#include "runtime/core/data_dir.h"
#include "runtime/core/files/files.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/front/roster_files.h"
#include "runtime/host/settings/settings_file.h"

namespace fs = std::filesystem;

StvBoard g_board;
bool stv_ilvo;
std::string enhanced_data_track;
// The checksums of the player's reference images. None is published for this
// build: each is unknown (std::nullopt), the images are then taken at their
// exact sizes, and the run notes once which were not checked. The ship's
// files are the ones the setup program converts.
StvChecksums g_stv_checksums = {std::nullopt, std::nullopt, roster::kChecksums.frames, roster::kChecksums.web,
                                std::nullopt};
StvLinks g_stv_links;

namespace {

constexpr u32 kShipSize = 128030;
constexpr u32 kWeaponSize = 160;

// An image of exactly size bytes whose CRC-32 is crc, when crc is known.
bool load(const fs::path& file, u32 size, std::optional<u32> crc, std::vector<u8>& into) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff end = in.tellg();
    if (end != std::streamoff(size)) return false;
    into.resize(size);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(into.data()), size);
    return bool(in) && (!crc || sh2_crc32(into.data(), size, 0) == *crc);
}

// One note for the run naming the images it could not check against a reference.
void note_unchecked() {
    std::string names;
    auto add = [&](const std::optional<u32>& crc, const char* name) {
        if (!crc) names += std::string(names.empty() ? "" : ", ") + name;
    };
    add(g_stv_checksums.cartridge, "cartridge.bin");
    add(g_stv_checksums.firmware, "firmware.bin");
    // A ship the run's start loaded into the roster is named by the start's own note.
    if (stv_ilvo && !roster::available) {
        add(g_stv_checksums.ship, "ilvo.bin");
        add(g_stv_checksums.weapons, "ilvo-web.bin");
    }
    if (enhanced::active) add(g_stv_checksums.artwork, "the Saturn artwork block");
    if (!names.empty())
        sat_note("This build has no reference CRC-32 for %s; they were checked by size and layout only.",
                 names.c_str());
}

enum class Read { absent, loaded, unreadable };

// What is kept of a cabinet memory file this run cannot use but that may
// still be the player's: the file as it is, and one note saying why.
void note_kept(const std::string& file, const std::string& what) {
    sat_note("Cabinet memory file %s %s; it is left as it is and not saved over.", file.c_str(), what.c_str());
}

// A cabinet memory file of exactly size bytes. A missing file or one of
// another size holds nothing this run can use and is replaced at the next
// save. A file that cannot be read at all (a folder, no right to read it, a
// read error) may still be the player's, so it is noted once and never
// written over.
Read read_exact(const std::string& file, void* into, size_t size) {
    std::string why;
    bool missing = false;
    const int fd = file_open_regular(file, why, &missing);
    if (fd < 0 && missing) return Read::absent;
    Read result = Read::unreadable;
    if (fd >= 0) {
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            why = std::strerror(errno);
        } else if (st.st_size != off_t(size)) {
            result = Read::absent;
        } else {
            std::vector<char> bytes(size);
            size_t have = 0;
            while (have < size) {
                const ssize_t n = ::read(fd, bytes.data() + have, size - have);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                have += size_t(n);
            }
            if (have == size) {
                std::memcpy(into, bytes.data(), size);
                result = Read::loaded;
            } else {
                why = "it could not be read whole";
            }
        }
        ::close(fd);
    }
    if (result == Read::unreadable) note_kept(file, "cannot be read (" + why + ")");
    return result;
}

void find_data_track(const fs::path& d) {
    std::error_code ec;
    fs::path track = d / "disc" / "track01.bin";
    if (fs::is_regular_file(track, ec)) {
        enhanced_data_track = track.string();
        return;
    }
    std::ifstream location(d.parent_path() / "disc-location.txt");
    std::string cue;
    if (!location || !std::getline(location, cue) || cue.empty()) return;
    std::ifstream sheet{fs::path(cue)};
    std::string line;
    while (sheet && std::getline(sheet, line)) {
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos) continue;
        size_t end = line.find_first_of(" \t\r", start);
        if (line.compare(start, end == std::string::npos ? std::string::npos : end - start, "FILE") != 0)
            continue;
        size_t open = line.find('"', end == std::string::npos ? line.size() : end);
        size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close == std::string::npos) return;
        enhanced_data_track =
            (fs::path(cue).parent_path() / line.substr(open + 1, close - open - 1)).string();
        return;
    }
}

bool patch_ship(const fs::path& folder, std::string& error) {
    std::vector<u8> ship, weapons;
    if (!load(folder / "ilvo.bin", kShipSize, g_stv_checksums.ship, ship) ||
        (!g_stv_checksums.ship && !roster::well_formed(0, ship))) {
        error = std::string(sat_program_name()) + ": --ilvo: the Ilvo ship " +
                (folder / "ilvo.bin").string() + " is missing or damaged";
        return false;
    }
    if (!load(folder / "ilvo-web.bin", kWeaponSize, g_stv_checksums.weapons, weapons) ||
        (!g_stv_checksums.weapons && !roster::well_formed(1, weapons))) {
        error = std::string(sat_program_name()) + ": --ilvo: the Ilvo weapon data " +
                (folder / "ilvo-web.bin").string() + " is missing or damaged";
        return false;
    }
    std::memcpy(ostrel_ilvo_web_data(), weapons.data(), kWeaponSize);
    u8* c = g_board.cartridge.data();
    std::memcpy(c + 0xC05DC8, ship.data(), 128000);
    std::memcpy(c + 0xC059CA, ship.data() + 128000, 30);
    std::memcpy(c + 0xC05BCA, ship.data() + 128000, 30);
    for (u32 i = 0; i < 32; i++) {
        u8 v = c[0xD8921 + 2 * i];
        c[0x36C470 + i] = c[0x26C470 + i] = c[0xD88E1 + 2 * i] = v;
    }
    struct Byte {
        u32 offsets[3];
        u8 value;
    };
    static const Byte kBytes[] = {
        {{0x35F004, 0x25F004, 0xBE009}, 0x04}, {{0x35F005, 0x25F005, 0xBE00B}, 0x80},
        {{0x360FE7, 0x260FE7, 0xC1FCF}, 0x02}, {{0x360FF5, 0x260FF5, 0xC1FEB}, 0x09},
        {{0x360FFD, 0x260FFD, 0xC1FFB}, 0x01},
    };
    for (const Byte& b : kBytes)
        for (u32 at : b.offsets)
            c[at] = b.value;
    return true;
}

bool write_file(const std::string& file, const void* bytes, size_t size) {
    std::string unflushed;
    const bool stored = settings_store(file, std::string_view(static_cast<const char*>(bytes), size), &unflushed);
    if (!unflushed.empty()) sat_note("ST-V cabinet memory: %s", unflushed.c_str());
    return stored;
}

} // namespace

std::string stv_save_path(const std::string& save) {
    if (!save.empty()) return save;
    const char* name = enhanced::active ? "enhanced.eep" : stv_ilvo ? "stv-ilvo.eep" : "stv.eep";
    return (fs::path(sat_data_dir()) / "OstrelQuindle" / name).string();
}

void stv_blank_memory() {
    g_board.eeprom.blank();
    std::memset(g_board.backup, 0, sizeof g_board.backup);
    for (int i = 0; i < 4; i++)
        std::memcpy(g_board.backup + 16 * i, "BackUpRam Format", 16);
    g_board.clock = CabinetClock{};
    g_board.eeprom_dirty = g_board.backup_dirty = g_board.clock_dirty = false;
    g_board.countdown = 0;
    g_board.kept[0] = g_board.kept[1] = g_board.kept[2] = false;
}

const char kStvImportText[] = "Import minkobar.zip and stvbios.zip with setup.";

bool stv_open(const std::string& cartridge, std::string& error) {
    fs::path f = fs::path(cartridge).parent_path();
    fs::path d = f.parent_path();
    if (enhanced::active && enhanced_data_track.empty()) find_data_track(d);
    if (!load(cartridge, kCartridgeSize, g_stv_checksums.cartridge, g_board.cartridge) ||
        !load(f / "firmware.bin", kFirmwareSize, g_stv_checksums.firmware, g_board.firmware)) {
        error = std::string(sat_program_name()) + ": " + kStvImportText;
        return false;
    }
    if (stv_ilvo && !patch_ship(roster::library.empty() ? f : roster::library, error)) return false;
    note_unchecked();

    stv_blank_memory();
    g_board.path = stv_save_path(g_cfg.save);
    if (g_board.path == "-") return true;
    u8 words[kEepromFileSize];
    std::vector<u8> backup(kBackupSize);
    u8 clock[kClockFileSize];
    Read eeprom = read_exact(g_board.path, words, sizeof words);
    Read bram = read_exact(g_board.path + ".bram", backup.data(), kBackupSize);
    Read rtc = read_exact(g_board.path + ".rtc", clock, sizeof clock);
    if (eeprom == Read::loaded) std::memcpy(g_board.eeprom.words, words, sizeof words);
    if (bram == Read::loaded) std::memcpy(g_board.backup, backup.data(), kBackupSize);
    if (rtc == Read::loaded && !g_board.clock.from_file(clock)) {
        note_kept(g_board.path + ".rtc", "is damaged (its clock was set at a time no cabinet clock can show)");
        rtc = Read::unreadable;
    }
    g_board.kept[0] = eeprom == Read::unreadable;
    g_board.kept[1] = bram == Read::unreadable;
    g_board.kept[2] = rtc == Read::unreadable;
    return true;
}

void stv_save() {
    if (g_board.path == "-" || (g_stv_links.protect_scores && g_stv_links.protect_scores())) return;
    u8 clock[kClockFileSize];
    g_board.clock.to_file(clock);
    struct File {
        bool kept;
        bool& dirty;
        std::string name;
        const void* bytes;
        size_t size;
    };
    File files[] = {
        {g_board.kept[0], g_board.eeprom_dirty, g_board.path, g_board.eeprom.words, kEepromFileSize},
        {g_board.kept[1], g_board.backup_dirty, g_board.path + ".bram", g_board.backup, kBackupSize},
        {g_board.kept[2], g_board.clock_dirty, g_board.path + ".rtc", clock, kClockFileSize},
    };
    for (File& file : files) {
        if (!file.dirty || file.kept) continue;
        if (write_file(file.name, file.bytes, file.size))
            file.dirty = false;
        else
            sat_note("Could not save ST-V cabinet memory.");
    }
}
