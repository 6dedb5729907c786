#include "setup/disc/sha1.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace disc {

namespace {

uint32_t rotl(uint32_t x, int n) {
    return x << n | x >> (32 - n);
}

uint32_t big_endian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// What identifies the file's content without reading it: a writer that
// replaces, truncates or extends the file while it is read changes one of these.
struct Identity {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
};

bool identity_of(int fd, Identity& out) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    out = {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    return true;
}

bool same(const Identity& a, const Identity& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
}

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
    h_[0] += a;
    h_[1] += b;
    h_[2] += c;
    h_[3] += d;
    h_[4] += e;
}

void Sha1::absorb(const void* data, size_t size) {
    const uint8_t* in = static_cast<const uint8_t*>(data);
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
    const uint64_t bits = count_ * 8;
    static const uint8_t pad[64] = {0x80};
    size_t used = size_t(count_ % 64);
    absorb(pad, used < 56 ? 56 - used : 120 - used);
    uint8_t length[8];
    for (int i = 0; i < 8; i++)
        length[i] = uint8_t(bits >> (56 - 8 * i));
    absorb(length, 8);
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
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    Identity before{};
    if (!file || !identity_of(fileno(file.get()), before))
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
        if (std::ferror(file.get())) throw std::runtime_error("Cannot read the downloaded file.");
        if (n < buffer.size()) break;
    }
    // A digest of bytes that no longer are the file's would pass a check the
    // file itself fails, so a file that changed or vanished meanwhile fails.
    Identity after{}, named{};
    struct stat st;
    bool unchanged = identity_of(fileno(file.get()), after) && same(before, after) &&
                     read_total == uint64_t(before.size) && ::stat(path.c_str(), &st) == 0;
    if (unchanged) {
        named = {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
        unchanged = same(before, named);
    }
    if (!unchanged) throw std::runtime_error("The downloaded file changed while it was checked. Try again.");
    return state.finish();
}

} // namespace disc
