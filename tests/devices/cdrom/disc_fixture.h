// Small disc images made by the tests: hand-built ISO 9660 volumes (so that
// records can be damaged on purpose), raw Mode 1 and Mode 2 sectors, PCM
// audio, cue sheets, and genisoimage volumes for an outside reference.
#pragma once
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/core/types.h"

namespace disc {

namespace fs = std::filesystem;

// A fresh folder for one test, removed with the object. A death test's child
// ends without destructors, so folders of processes that are gone are removed
// by the next test that starts.
class TempDir {
  public:
    TempDir() {
        static int serial = 0;
        fs::path root = fs::temp_directory_path() / "ostrel-cd-tests";
        std::error_code ec;
        fs::create_directories(root, ec);
        for (const auto& e : fs::directory_iterator(root, ec)) {
            int pid = std::atoi(e.path().filename().string().c_str());
            if (pid > 0 && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH)
                fs::remove_all(e.path(), ec);
        }
        path_ = root / (std::to_string(getpid()) + "-" + std::to_string(serial++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

inline void write_file(const std::string& path, const std::vector<u8>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
inline void write_text(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
}
inline std::vector<u8> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

inline u8 bcd(u32 v) {
    return u8(v / 10 * 16 + v % 10);
}

// Deterministic filler, different for each seed.
inline std::vector<u8> pattern(size_t n, u32 seed) {
    std::vector<u8> v(n);
    u32 x = seed * 2654435761u + 1;
    for (auto& b : v) {
        x = x * 1103515245u + 12345u;
        b = u8(x >> 16);
    }
    return v;
}

inline void put_both16(u8* p, u16 v) {
    p[0] = u8(v);
    p[1] = u8(v >> 8);
    p[2] = u8(v >> 8);
    p[3] = u8(v);
}
inline void put_both32(u8* p, u32 v) {
    for (int i = 0; i < 4; i++) {
        p[i] = u8(v >> (8 * i));
        p[7 - i] = u8(v >> (8 * i));
    }
}

using Sector = std::array<u8, 2048>;

// An ISO 9660 volume built sector by sector (index = logical block).
struct Iso {
    std::vector<Sector> sectors;

    explicit Iso(size_t blocks) : sectors(blocks) {
        for (auto& s : sectors)
            s.fill(0);
    }
    u8* at(u32 block) { return sectors.at(block).data(); }

    // The primary volume descriptor at block 16 (and a terminator at 17).
    void pvd(u32 root_block, u32 root_size) {
        u8* p = at(16);
        p[0] = 1;
        std::memcpy(p + 1, "CD001", 5);
        p[6] = 1;
        record(p, 156, std::string(1, '\0'), root_block, root_size, true);
        u8* t = at(17);
        t[0] = 255;
        std::memcpy(t + 1, "CD001", 5);
        t[6] = 1;
    }

    // Writes one directory record at offset; returns the offset after it.
    static u32 record(u8* sector, u32 offset, const std::string& name, u32 extent, u32 size, bool dir) {
        u32 len = 33 + u32(name.size());
        len += len & 1;
        u8* r = sector + offset;
        std::memset(r, 0, len);
        r[0] = u8(len);
        put_both32(r + 2, extent);
        put_both32(r + 10, size);
        r[25] = dir ? 2 : 0;
        put_both16(r + 28, 1);
        r[32] = u8(name.size());
        std::memcpy(r + 33, name.data(), name.size());
        return offset + len;
    }

    struct Entry {
        std::string name; // as recorded ("NAME.BIN;1")
        u32 extent;
        u32 size;
        bool dir;
    };
    // A directory at block: ".", "..", then the entries, going on in the next
    // sector when a record would cross a sector's end. Returns its size.
    u32 directory(u32 block, u32 parent, const std::vector<Entry>& entries) {
        auto layout = [&](bool write, u32 size) {
            u32 b = block, off = 0;
            auto put = [&](const std::string& name, u32 extent, u32 length, bool dir) {
                u32 len = 33 + u32(name.size());
                len += len & 1;
                if (off + len > 2048) {
                    b++;
                    off = 0;
                }
                if (write) record(at(b), off, name, extent, length, dir);
                off += len;
            };
            put(std::string(1, '\0'), block, size, true);
            put(std::string(1, '\1'), parent, 2048, true);
            for (const Entry& e : entries)
                put(e.name, e.extent, e.size, e.dir);
            return (b - block + 1) * 2048;
        };
        u32 size = layout(false, 0);
        layout(true, size);
        return size;
    }

    void put(u32 block, const std::vector<u8>& data) {
        for (size_t i = 0; i < data.size(); i++)
            at(block + u32(i / 2048))[i % 2048] = data[i];
    }

    std::vector<u8> user_bytes() const {
        std::vector<u8> out;
        for (const auto& s : sectors)
            out.insert(out.end(), s.begin(), s.end());
        return out;
    }
};

// A raw Mode 1 sector for fad (sync, BCD address, mode 1, user data; no EDC/ECC).
inline std::array<u8, 2352> mode1(u32 fad, const u8* user) {
    std::array<u8, 2352> s{};
    std::memset(s.data() + 1, 0xFF, 10);
    s[12] = bcd(fad / 4500);
    s[13] = bcd(fad / 75 % 60);
    s[14] = bcd(fad % 75);
    s[15] = 1;
    std::memcpy(s.data() + 16, user, 2048);
    return s;
}

// A raw Mode 2 Form 1 sector: subheader {file, channel, submode, coding} twice, then user data.
inline std::array<u8, 2352> mode2(u32 fad, std::array<u8, 4> sub, const u8* user) {
    std::array<u8, 2352> s = mode1(fad, user);
    s[15] = 2;
    std::memcpy(s.data() + 16, sub.data(), 4);
    std::memcpy(s.data() + 20, sub.data(), 4);
    std::memcpy(s.data() + 24, user, 2048);
    return s;
}

// A volume as raw 2352-byte sectors starting at FAD 150.
inline std::vector<u8> raw_image(const Iso& iso) {
    std::vector<u8> out;
    for (size_t i = 0; i < iso.sectors.size(); i++) {
        auto s = mode1(u32(150 + i), iso.sectors[i].data());
        out.insert(out.end(), s.begin(), s.end());
    }
    return out;
}

// Stereo 16-bit PCM, little-endian: sample i of channel c is (i * 37 + c * 1000 + seed) & 0x7FFF.
inline std::vector<u8> pcm(size_t sectors, u32 seed) {
    std::vector<u8> out(sectors * 2352);
    for (size_t i = 0; i < out.size() / 2; i++) {
        u16 v = u16((i / 2 * 37 + (i % 2) * 1000 + seed) & 0x7FFF);
        out[2 * i] = u8(v);
        out[2 * i + 1] = u8(v >> 8);
    }
    return out;
}

// A volume whose root holds the given files (data from block 19 on).
struct File {
    std::string name; // as recorded, "NAME.BIN;1"
    std::vector<u8> data;
};
inline Iso simple_volume(const std::vector<File>& files, u32 spare_blocks = 0) {
    u32 next = 19;
    std::vector<Iso::Entry> entries;
    for (const File& f : files) {
        entries.push_back({f.name, next, u32(f.data.size()), false});
        next += u32((f.data.size() + 2047) / 2048);
        if (f.data.empty()) next++;
    }
    Iso iso(next + spare_blocks);
    u32 size = iso.directory(18, 18, entries);
    iso.pvd(18, size);
    for (size_t i = 0; i < files.size(); i++)
        iso.put(entries[i].extent, files[i].data);
    return iso;
}

// Writes the volume as one data track (raw 2352-byte or 2048-byte sectors)
// with a cue sheet beside it; returns the sheet's path.
inline std::string data_disc(const TempDir& dir, const std::string& stem, const Iso& iso, bool raw,
                             const std::string& extra = {}) {
    std::string bin = stem + (raw ? ".bin" : ".iso");
    write_file(dir / bin, raw ? raw_image(iso) : iso.user_bytes());
    std::string cue = dir / (stem + ".cue");
    write_text(cue, "FILE \"" + bin + "\" BINARY\n  TRACK 01 " + (raw ? "MODE1/2352" : "MODE1/2048") +
                        "\n    INDEX 01 00:00:00\n" + extra);
    return cue;
}

// Runs a command line with its error output discarded; true when it exits with 0.
inline bool run(const std::string& command) {
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

} // namespace disc
