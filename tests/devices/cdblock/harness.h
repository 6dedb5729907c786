// A settable clock and the host's side of the CD block's registers.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "runtime/core/mmio.h"
#include "runtime/core/progress.h"
#include "runtime/core/sh2.h"
#include "runtime/core/time.h"
#include "runtime/devices/cdblock.h"
#include "runtime/devices/cdblock_internal.h"
#include "runtime/devices/cdrom.h"
#include "tests/devices/cdrom/disc_fixture.h"

using namespace disc;

struct Answer {
    u16 cr1, cr2, cr3, cr4;
    bool operator==(const Answer&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Answer& a) {
    char b[40];
    std::snprintf(b, sizeof b, "%04X %04X %04X %04X", a.cr1, a.cr2, a.cr3, a.cr4);
    return o << b;
}

class CdBlockTest : public ::testing::Test {
  public:
    void SetUp() override {
        g_cpu = &g_master;
        g_master.poll_budget = -1; // the master's bus time is g_now
        g_now = 0;
        ostrel_cd::timed_access = 0;
        accurate(false);
        g_cd = CdBlock{};
    }

    static void accurate(bool on) {
        PollOptions o;
        o.accurate_drive = on;
        sat_set_poll_options(o);
    }

    // Opens a disc and resets the block as the machine start does.
    void insert(const std::string& cue) {
        std::string error;
        ASSERT_TRUE(cdrom_open(cue, error)) << error;
        cd_init();
    }

    static void issue(u16 cr1, u16 cr2 = 0, u16 cr3 = 0, u16 cr4 = 0) {
        cd_write(kCdCr1, cr1, 2);
        cd_write(kCdCr2, cr2, 2);
        cd_write(kCdCr3, cr3, 2);
        cd_write(kCdCr4, cr4, 2);
    }
    static Answer answer() {
        Answer a;
        a.cr1 = u16(cd_read(kCdCr1, 2));
        a.cr2 = u16(cd_read(kCdCr2, 2));
        a.cr3 = u16(cd_read(kCdCr3, 2));
        a.cr4 = u16(cd_read(kCdCr4, 2));
        return a;
    }
    static Answer cmd(u16 cr1, u16 cr2 = 0, u16 cr3 = 0, u16 cr4 = 0) {
        issue(cr1, cr2, cr3, cr4);
        return answer();
    }

    static u16 hirq() { return u16(cd_read(kCdHirq, 2)); }
    static void clear_hirq(u16 bits) { cd_write(kCdHirq, u16(~bits), 2); }

    // Moves the clock to ns and ticks once there.
    static void at(u64 ns) {
        g_now = ns;
        cd_tick();
    }
    // Ticks in device slices of step ns up to ns.
    static void run_to(u64 ns, u64 step = 102400) {
        while (g_now < ns) {
            g_now = std::min(ns, g_now + step);
            cd_tick();
        }
    }
    // Ticks until a HIRQ bit is set; false when it did not come within limit ns.
    static bool run_until(u16 bit, u64 limit = 60'000'000'000ull, u64 step = 102400) {
        u64 end = g_now + limit;
        while (!(g_cd.hirq & bit)) {
            if (g_now >= end) return false;
            g_now += step;
            cd_tick();
        }
        return true;
    }

    static u16 port16() { return u16(cd_read(kCdDataPort, 2)); }

    // Drains a word transfer through the data port.
    static std::vector<u16> words(u32 n) {
        std::vector<u16> w;
        for (u32 i = 0; i < n; i++)
            w.push_back(port16());
        return w;
    }

    u16 status() { return u16(cmd(0x0000).cr1 >> 8 & 0x0F); }

    // Track 1: a 150-sector data track (raw sectors) holding A.BIN; track 2:
    // 100 sectors of PCM (seed 3) from FAD 300; lead-out 400.
    std::string two_track_disc() {
        Iso iso = simple_volume({{"A.BIN;1", pattern(5000, 1)}}, 150 - 22);
        write_file(dir / "two.bin", raw_image(iso));
        write_file(dir / "two-music.bin", pcm(100, 3));
        std::string cue = dir / "two.cue";
        write_text(cue, "FILE \"two.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n"
                        "FILE \"two-music.bin\" BINARY\nTRACK 02 AUDIO\nINDEX 01 00:00:00\n");
        return cue;
    }

    // n raw sectors from FAD 150; sector i is Mode 2 when mode2(i) gives a subheader.
    std::string sector_disc(u32 n, std::array<u8, 4> (*sub)(u32), bool (*is_mode2)(u32)) {
        std::vector<u8> bin;
        for (u32 i = 0; i < n; i++) {
            std::vector<u8> user = pattern(2048, 100 + i);
            auto s = is_mode2(i) ? mode2(150 + i, sub(i), user.data()) : mode1(150 + i, user.data());
            bin.insert(bin.end(), s.begin(), s.end());
        }
        write_file(dir / "sectors.bin", bin);
        std::string cue = dir / "sectors.cue";
        write_text(cue, "FILE \"sectors.bin\" BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:00\n");
        return cue;
    }
    std::string plain_disc(u32 n) {
        return sector_disc(
            n, [](u32) { return std::array<u8, 4>{}; }, [](u32) { return false; });
    }

    // Plays n sectors from fad (data, fast drive) and ticks until they are read.
    void read_sectors(u32 fad, u32 n) {
        issue(0x1080 | u16(fad >> 16 & 0x7F), u16(fad), 0x0080 | u16(n >> 16 & 0x7F), u16(n));
        answer();
        run_to(g_now + (u64(n) + 1) * 1'000'000'000 / 300 + 1);
    }
    static u32 block_fad(i32 block) {
        const u8* b = g_cd.blocks[block];
        return u32(b[2352]) | u32(b[2353]) << 8 | u32(b[2354]) << 16 | u32(b[2355]) << 24;
    }
    static std::vector<u32> part_fads(int p) {
        std::vector<u32> out;
        for (i32 b : g_cd.parts[p])
            out.push_back(block_fad(b));
        return out;
    }

    TempDir dir;
};
