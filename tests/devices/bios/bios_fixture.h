// Discs with an IP.BIN made by genisoimage, a user folder of the test's own,
// and calls into the BIOS as the recompiled code makes them.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/devices/bios.h"
#include "runtime/devices/bup.h"
#include "runtime/devices/cdrom.h"
#include "tests/devices/cdrom/disc_fixture.h"

namespace biostest {

using namespace disc;

struct Ip {
    std::string area = "JTUE      ";
    u32 ip_size = 0x1000;
    u32 stack = 0x06001F00;
    u32 first_read = 0x06004000;
    std::string product = "T-1234G   ";
    std::string version = "V1.001";
    std::string signature = "SEGA SEGASATURN ";
};

inline void put_be32(std::vector<u8>& v, size_t at, u32 x) {
    for (int i = 0; i < 4; i++) v[at + size_t(i)] = u8(x >> (24 - 8 * i));
}

// A 32 KiB IP.BIN: the header fields the boot reads, a pattern after them.
inline std::vector<u8> make_ip(const Ip& ip) {
    std::vector<u8> v = pattern(0x8000, 77);
    std::memset(v.data(), ' ', 0x100);
    std::memcpy(v.data(), ip.signature.data(), 16);
    std::memcpy(v.data() + 0x20, ip.product.data(), 10);
    std::memcpy(v.data() + 0x2A, ip.version.data(), 6);
    std::memcpy(v.data() + 0x40, ip.area.data(), 10);
    std::memset(v.data() + 0xE0, 0, 0x20);
    put_be32(v, 0xE0, ip.ip_size);
    put_be32(v, 0xE8, ip.stack);
    put_be32(v, 0xF0, ip.first_read);
    return v;
}

// genisoimage puts IP.BIN in the system area (-G); the root lists the
// directory AAA before the first file, B.BIN, and the files of more (names
// that sort after B.BIN) beside C.BIN. Returns the cue sheet, or an empty text
// when genisoimage is missing.
struct DiscFile {
    std::string name;
    std::vector<u8> bytes;
};
inline std::string make_disc(const TempDir& dir, const std::vector<u8>& ip, const std::vector<u8>& first,
                             const std::string& stem = "disc", const std::vector<DiscFile>& more = {}) {
    std::string src = dir / (stem + "-src");
    write_file(src + "/AAA/NOTE.TXT", pattern(10, 1));
    for (const DiscFile& f : more) write_file(src + "/" + f.name, f.bytes);
    write_file(src + "/B.BIN", first);
    write_file(src + "/C.BIN", pattern(3000, 2));
    write_file(dir / (stem + "-ip.bin"), ip);
    std::string iso = dir / (stem + ".iso");
    if (!run("genisoimage -quiet -G '" + (dir / (stem + "-ip.bin")) + "' -o '" + iso + "' '" + src + "'"))
        return {};
    std::string cue = dir / (stem + ".cue");
    write_text(cue, "FILE \"" + stem + ".iso\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n");
    return cue;
}

inline u32 word(u32 address) { return rt::ld32(address); }

// A user folder of the test's own, so that nothing lands in the real one.
class UserFolder {
  public:
    UserFolder() {
        setenv("HOME", dir_.path().c_str(), 1);
        setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
    }
    const TempDir& dir() const { return dir_; }

  private:
    TempDir dir_;
};

// A run of the disc at cue without a window, its output in the test's folder
// and its backup memory kept for the run alone.
inline SaturnConfig headless_run(const UserFolder& folder, const std::string& cue) {
    SaturnConfig config;
    config.cue = cue;
    config.out = folder.dir().path();
    config.save = "-";
    config.headless = true;
    return config;
}

// A BIOS call as recompiled code makes it: PR holds the return address.
inline SH2Context& call(u32 address, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
    SH2Context& c = g_master;
    g_cpu = &g_master;
    c.r[4] = r4;
    c.r[5] = r5;
    c.r[6] = r6;
    c.r[7] = r7;
    c.pr = 0x06004444;
    c.pc = 0;
    c.poll_budget = 1 << 30;
    EXPECT_TRUE(bios_call(c, address)) << std::hex << address;
    EXPECT_EQ(c.pc, 0x06004444u);
    return c;
}

}  // namespace biostest
