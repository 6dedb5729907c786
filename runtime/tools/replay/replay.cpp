/*
 * Turns a tape of start options and pad changes into checksummed bytes and back, and carries those
 * bytes to and from disk. Saving encodes the tape, writes it inside a numbered staging folder
 * beside the target and moves it into place, so the target is replaced by a finished file. Loading
 * bounds the file size before allocating, reads everything and lets the decoder check structure,
 * checksum and values in that order. Failures leave as exceptions, and the encoder does not
 * validate, so a tape that breaks the decoder's rules can be written but not read back.
 */
#include "runtime/tools/replay/replay.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "runtime/core/files/files.h"
#include "runtime/core/files/utf8_path.h"

namespace ostrel_replay {

int mode;
std::filesystem::path destination;
Tape tape;

namespace fs = std::filesystem;

// XOR comes before the multiplication, and the u32 product wraps. Empty input returns the starting
// value 0x811C9DC5. Changing either constant or the order would make existing replays fail their
// checksum.
u32 fnv1a(const u8* data, size_t n) {
    u32 h = 0x811C9DC5;
    for (size_t i = 0; i < n; i++) {
        h ^= data[i];
        h *= 0x01000193;
    }
    return h;
}

namespace {
void put16(std::vector<u8>& b, u16 v) {
    b.push_back(u8(v));
    b.push_back(u8(v >> 8));
}
void put32(std::vector<u8>& b, u32 v) {
    for (int i = 0; i < 4; i++)
        b.push_back(u8(v >> (8 * i)));
}
u16 get16(const u8* p) {
    return u16(p[0] | p[1] << 8);
}
// Each byte is widened to u32 before its shift; as an int, a top byte of 0x80 or more would be
// shifted into the sign bit.
u32 get32(const u8* p) {
    return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24;
}
} // namespace

std::vector<u8> encode(const Tape& t) {
    std::vector<u8> b{'O', 'Q', 'R', 'P'};
    b.push_back(t.enhanced ? 2 : 1);
    // The bools promote to int, so each lands on its own bit: an enhanced arcade tape in English
    // gives 1 + 4 + 0x40 = 0x45.
    u8 flags = u8(t.arcade | t.legacy << 1 | t.english << 2 | t.early_sprites << 3 | t.fourth_ship << 4 |
                  t.no_slowdown << 5 | (t.enhanced ? 0x40 : 0));
    b.push_back(flags);
    put32(b, u32(t.duration));
    if (t.enhanced) b.push_back(t.rules);
    b.reserve(b.size() + 9 * t.changes.size() + 4);
    for (const Change& c : t.changes) {
        put32(b, c.vblank);
        put16(b, c.pad1);
        put16(b, c.pad2);
        b.push_back(c.pad2_connected ? 1 : 0);
    }
    // The hash is computed before put32() appends to the vector, so it covers exactly the bytes
    // ahead of it.
    put32(b, fnv1a(b.data(), b.size()));
    return b;
}

Tape decode(const std::vector<u8>& b) {
    // The minimum of 14 bytes is a version 1 header and checksum with no changes, and it makes the
    // fixed header reads up to byte 9 valid.
    if (b.size() < kMinFileSize || b.size() > kMaxFileSize) throw Error("Invalid replay file size.");
    if (std::memcmp(b.data(), "OQRP", 4) != 0) throw Error("Choose a Ostrel Quindle replay (.oqr).");
    u8 version = b[4];
    size_t header;
    if (version == 1)
        header = 10;
    else if (version == 2)
        header = 11;
    else
        throw Error("Unsupported Ostrel Quindle replay version.");
    // The first test keeps the unsigned subtraction from wrapping and guarantees the rules byte of
    // version 2. Three changes in version 1 take 10 + 27 + 4 = 41 bytes, which leaves 27, a
    // multiple of 9.
    if (b.size() < header + 4 || (b.size() - header - 4) % 9 != 0)
        throw Error("The replay is incomplete or damaged.");
    if (fnv1a(b.data(), b.size() - 4) != get32(b.data() + b.size() - 4))
        throw Error("The replay is incomplete or damaged.");

    Tape t;
    u8 flags = b[5];
    t.arcade = flags & 1;
    t.legacy = flags & 2;
    t.english = flags & 4;
    t.early_sprites = flags & 8;
    t.fourth_ship = flags & 16;
    t.no_slowdown = flags & 32;
    u32 duration = get32(b.data() + 6);
    t.enhanced = version == 2;
    t.rules = version == 2 ? b[10] : 0;
    // Version 1 may use bits 0 to 5 only. Version 2 needs the enhanced and arcade bits, forbids
    // legacy and bit 7, and has five rule bits, hence the limit of 31.
    bool options_ok = version == 1
                          ? flags < 64
                          : (flags & 0x40) && !(flags & 0x80) && (flags & 1) && !(flags & 2) && t.rules <= 31;
    if (!options_ok || duration < 1 || duration > kMaxDuration)
        throw Error("Invalid replay options or duration.");
    t.duration = i32(duration);

    size_t n = (b.size() - header - 4) / 9;
    t.changes.reserve(n);
    const u8* p = b.data() + header;
    for (size_t i = 0; i < n; i++, p += 9) {
        Change c{get32(p), get16(p + 4), get16(p + 6), p[8] == 1};
        // VBlanks must rise strictly, so duplicates are refused, while a change at 0 or exactly at
        // the duration is accepted. The low three bits of both pad words must be clear.
        bool ok = c.vblank <= duration && (i == 0 || c.vblank > t.changes.back().vblank) &&
                  (c.pad1 & 7) == 0 && (c.pad2 & 7) == 0 && p[8] <= 1;
        if (!ok) throw Error("Invalid controller data in the replay.");
        t.changes.push_back(c);
    }
    return t;
}

namespace {

// A staging folder that an export killed halfway left behind: nothing but its
// one file inside, and untouched for longer than any export takes.
void remove_if_stale(const fs::path& folder) {
    std::error_code ec;
    // symlink_status() does not follow links, so a link that bears a staging name is left alone.
    if (!fs::is_directory(fs::symlink_status(folder, ec)) || !file_is_stale(path_to_utf8(folder))) return;
    fs::path inside = folder / "recording";
    if (fs::is_regular_file(fs::symlink_status(inside, ec))) fs::remove(inside, ec);
    fs::remove(folder, ec); // fails, and keeps it, when anything else is inside
}

} // namespace

void write(const fs::path& file, const Tape& t) {
    std::vector<u8> bytes = encode(t);
    auto staging_name = [&file](int n) {
        return path_from_utf8(path_to_utf8(file) + ".tmp-" + std::to_string(n));
    };
    // Sweeping first frees numbers that dead exports hold; otherwise 101 leftovers would block
    // every later export to this name.
    for (int n = 0; n <= 100; n++)
        remove_if_stale(staging_name(n));
    fs::path staging;
    for (int n = 0;; n++) {
        if (n > 100) throw Error("Cannot stage the replay export.");
        fs::path candidate = staging_name(n);
        // Creating the folder also claims its number: a false return means it already exists, and
        // the loop tries the next one.
        if (fs::create_directory(candidate)) { // throws on a failure other than "exists"
            staging = candidate;
            break;
        }
        if (!fs::is_directory(candidate))
            throw fs::filesystem_error("cannot create the staging folder", candidate,
                                       std::make_error_code(std::errc::file_exists));
    }
    std::error_code ignored;
    fs::path staged = staging / "recording";
    std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!file_write_new(path_to_utf8(staged), view)) {
        // The file goes first, because remove() deletes a folder only when it is empty.
        fs::remove(staged, ignored);
        fs::remove(staging, ignored);
        throw Error("Cannot save the replay. Check available space.");
    }
    const FileMove moved = file_move_into_place(path_to_utf8(staged), path_to_utf8(file));
    if (moved == FileMove::not_moved) {
        // errno is copied before the removals below, which could overwrite it.
        const std::error_code why(errno, std::generic_category());
        fs::remove(staged, ignored);
        fs::remove(staging, ignored);
        throw fs::filesystem_error("cannot put the replay in place", staged, file, why);
    }
    // In this case the replay is already in place, so the emptied staging folder is removed before
    // NotFlushed is thrown.
    const std::string unflushed = moved == FileMove::not_flushed ? file_not_flushed(path_to_utf8(file)) : "";
    fs::remove(staging, ignored);
    if (!unflushed.empty()) throw NotFlushed("The replay " + unflushed + ".");
}

Tape read(const fs::path& file) {
    std::string why;
    int fd = file_open_regular(path_to_utf8(file), why);
    if (fd < 0) throw Error("Cannot open the replay file.");
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size < off_t(kMinFileSize) || st.st_size > off_t(kMaxFileSize)) {
        ::close(fd);
        throw Error("Invalid replay file size.");
    }
    std::vector<u8> bytes(static_cast<size_t>(st.st_size));
    size_t have = 0;
    // One read() may deliver only part of the file. An interrupted call is repeated, while an
    // error or early end stops the loop and is caught by the length test below.
    while (have < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        have += size_t(n);
    }
    ::close(fd);
    if (have != bytes.size()) throw Error("Could not read the complete replay.");
    return decode(bytes);
}

} // namespace ostrel_replay
