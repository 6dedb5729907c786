/*
 * Computes SHA-1 over memory or over a file, with a check that the file stayed the same while it
 * was read. A message goes through absorb in pieces of any length; absorb passes 64-byte blocks to
 * compress, and finish pads the message through absorb as well before it prints the state.
 * file_sha1 takes the open file's identity before the first read and compares it afterwards with
 * both the open file and whatever the path then names. The Windows and POSIX branches define the
 * same helpers, so file_sha1 itself needs no platform code.
 */
#include "setup/disc/sha1.h"

#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace disc {

namespace {

// n has to be 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit
// value. The calls here use 1, 5 and 30.
uint32_t rotl(uint32_t x, int n) {
    return x << n | x >> (32 - n);
}

// Built by shifts, so neither the machine's byte order nor the alignment of p matters: 01 02 03 04
// gives 0x01020304.
uint32_t big_endian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// What identifies the file's content without reading it: a writer that
// replaces, truncates or extends the file while it is read changes one of these.
#ifdef _WIN32
struct Identity {
    DWORD volume = 0, index_high = 0, index_low = 0, size_high = 0, size_low = 0;
    FILETIME modified{};
    uint64_t size() const { return uint64_t(size_high) << 32 | size_low; }
};

// Leaves out untouched on failure. The invalid handle covers both a failed CreateFileW and a
// stream without a system handle.
bool identity_of_handle(HANDLE handle, Identity& out) {
    BY_HANDLE_FILE_INFORMATION info;
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info)) return false;
    out = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow,
           info.nFileSizeHigh,        info.nFileSizeLow,   info.ftLastWriteTime};
    return true;
}

bool identity_of(std::FILE* file, Identity& out) {
    return identity_of_handle(HANDLE(_get_osfhandle(_fileno(file))), out);
}

bool identity_of(const std::filesystem::path& path, Identity& out) {
    // Access 0 asks for the file's attributes only, and the three share flags let this open
    // succeed beside programs that are reading, writing or deleting the file.
    HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool known = identity_of_handle(handle, out);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    return known;
}

bool same(const Identity& a, const Identity& b) {
    return a.volume == b.volume && a.index_high == b.index_high && a.index_low == b.index_low &&
           a.size() == b.size() && CompareFileTime(&a.modified, &b.modified) == 0;
}

std::FILE* open_for_reading(const std::filesystem::path& path) {
    return _wfopen(path.c_str(), L"rb");
}
#else
struct Identity {
    dev_t device;
    ino_t inode;
    off_t file_size;
    timespec modified;
    uint64_t size() const { return uint64_t(file_size); }
};

Identity identity(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// Asks about the open file, whatever its path names by now; the overload below asks about the
// path, following links as fopen does.
bool identity_of(std::FILE* file, Identity& out) {
    struct stat st;
    if (::fstat(fileno(file), &st) != 0) return false;
    out = identity(st);
    return true;
}

bool identity_of(const std::filesystem::path& path, Identity& out) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    out = identity(st);
    return true;
}

// The nanoseconds count as well, since a rewrite of equal length can fall within the same second.
bool same(const Identity& a, const Identity& b) {
    return a.device == b.device && a.inode == b.inode && a.file_size == b.file_size &&
           a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
}

std::FILE* open_for_reading(const std::filesystem::path& path) {
    return std::fopen(path.c_str(), "rb");
}
#endif

} // namespace

void Sha1::compress(const uint8_t* block) {
    uint32_t w[80];
    for (int i = 0; i < 16; i++)
        w[i] = big_endian(block + 4 * i);
    for (int i = 16; i < 80; i++)
        w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4];
    // Four rounds of twenty steps, each with its own function and constant;
    // one loop per round keeps the step free of branches.
    auto step = [&](uint32_t f, uint32_t k, uint32_t word) {
        // t is worked out first because it needs all five old values; the moves then run from e up
        // to a, so that none reads a value already replaced.
        uint32_t t = rotl(a, 5) + f + e + k + word;
        e = d;
        d = c;
        c = rotl(b, 30);
        b = a;
        a = t;
    };
    for (int i = 0; i < 20; i++)
        step((b & c) | (~b & d), 0x5A827999, w[i]);
    for (int i = 20; i < 40; i++)
        step(b ^ c ^ d, 0x6ED9EBA1, w[i]);
    for (int i = 40; i < 60; i++)
        step((b & c) | (b & d) | (c & d), 0x8F1BBCDC, w[i]);
    for (int i = 60; i < 80; i++)
        step(b ^ c ^ d, 0xCA62C1D6, w[i]);
    // Added to the old state, not stored over it: this is what chains each block to those before
    // it.
    h_[0] += a;
    h_[1] += b;
    h_[2] += c;
    h_[3] += d;
    h_[4] += e;
}

void Sha1::absorb(const void* data, size_t size) {
    const uint8_t* in = static_cast<const uint8_t*>(data);
    // Taken before count_ grows, as the fill of buffer_ is kept nowhere else. After 100 bytes, 36
    // are pending; absorbing 50 more takes 28 to complete the block and leaves 22 at the start of
    // the buffer.
    size_t pending = size_t(count_ % 64);
    count_ += size;
    if (pending != 0) {
        size_t take = std::min(64 - pending, size);
        std::memcpy(buffer_.data() + pending, in, take);
        in += take;
        size -= take;
        if (pending + take < 64) return;
        compress(buffer_.data());
    }
    // Whole blocks straight from the caller's buffer: only a block that
    // straddles two calls is copied.
    for (; size >= 64; in += 64, size -= 64)
        compress(in);
    if (size) std::memcpy(buffer_.data(), in, size);
}

std::string Sha1::finish() {
    // The length must be that of the message alone, so it is saved before the padding below raises
    // count_.
    const uint64_t bits = count_ * 8;
    static const uint8_t pad[64] = {0x80};
    size_t used = size_t(count_ % 64);
    // Pads until 8 bytes of a block are free, always with at least the 0x80 byte. With 3 bytes
    // used it adds 53; with 60 used the length no longer fits, so 60 more bytes reach into a
    // second block, up to 120.
    absorb(pad, used < 56 ? 56 - used : 120 - used);
    uint8_t length[8];
    for (int i = 0; i < 8; i++)
        length[i] = uint8_t(bits >> (56 - 8 * i));
    absorb(length, 8);
    // Each snprintf writes 8 digits and a terminator that the next one overwrites; the last lands
    // in text[40].
    char text[41];
    for (int i = 0; i < 5; i++)
        std::snprintf(text + 8 * i, 9, "%08x", unsigned(h_[size_t(i)]));
    return std::string(text, 40);
}

std::string sha1(const void* data, size_t size) {
    Sha1 state;
    state.absorb(data, size);
    return state.finish();
}

std::string file_sha1(const std::filesystem::path& path, Progress& progress) {
    std::unique_ptr<std::FILE, FileCloser> file(open_for_reading(path));
    Identity before{};
    if (!file || !identity_of(file.get(), before))
        throw std::runtime_error("Cannot open the downloaded file.");
    Sha1 state;
    std::vector<uint8_t> buffer(65536);
    uint64_t read_total = 0;
    for (;;) {
        if (progress.cancel.load(std::memory_order_acquire)) throw std::runtime_error("Download cancelled.");
        size_t n = std::fread(buffer.data(), 1, buffer.size(), file.get());
        state.absorb(buffer.data(), n);
        read_total += n;
        progress.done.fetch_add(n, std::memory_order_relaxed);
        // Tested before the short count, because a failed read also returns fewer bytes and would
        // otherwise pass for the end of the file.
        if (std::ferror(file.get())) throw std::runtime_error("Cannot read the downloaded file.");
        // A file of exactly 131,072 bytes takes a third read, which returns 0 and ends the loop.
        if (n < buffer.size()) break;
    }
    // A digest of bytes that no longer are the file's would pass a check the
    // file itself fails, so a file that changed or vanished meanwhile fails.
    Identity after{}, named{};
    // The open file shows a change made in place, the byte count a read that did not match the
    // size, and the path a different file moved over the name, which the open file alone would not
    // reveal.
    const bool unchanged = identity_of(file.get(), after) && same(before, after) &&
                           read_total == before.size() && identity_of(path, named) && same(before, named);
    if (!unchanged) throw std::runtime_error("The downloaded file changed while it was checked. Try again.");
    return state.finish();
}

} // namespace disc
