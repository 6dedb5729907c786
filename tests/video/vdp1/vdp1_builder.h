// Test helpers: VDP1 command tables written into VRAM the way the console
// reads them (big-endian 32-byte entries), and a fixture that resets the
// device and runs lists to their end.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/onchip.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2.h"
#include "runtime/core/time.h"
#include "runtime/video/roster.h"
#include "runtime/video/vdp1.h"
#include "runtime/video/vdp1_draw.h"
#include "runtime/video/video.h"

namespace vdp1_test {

// CMDCTRL fields.
constexpr u16 kEnd = 0x8000;
constexpr u16 kSkip = 0x4000;
constexpr u16 kJumpAssign = 0x1000;
constexpr u16 kJumpCall = 0x2000;
constexpr u16 kJumpReturn = 0x3000;
constexpr u16 kFlipH = 0x10;
constexpr u16 kFlipV = 0x20;
enum Code : u16 {
    kNormal = 0,
    kScaled = 1,
    kDistorted = 2,
    kPolygon = 4,
    kPolyline = 5,
    kLine = 6,
    kUserClip = 8,
    kSysClip = 9,
    kLocal = 10
};
// CMDPMOD fields.
constexpr u16 kMsbOn = 0x8000;
constexpr u16 kHss = 0x1000;
constexpr u16 kPreclipOff = 0x800;
constexpr u16 kClip = 0x400;
constexpr u16 kClipOutside = 0x200;
constexpr u16 kMesh = 0x100;
constexpr u16 kEcdOff = 0x80;  // end codes drawn as colours
constexpr u16 kSpd = 0x40;
inline u16 mode_bits(int colour_mode) { return u16(colour_mode << 3); }

struct Entry {
    u16 ctrl = 0, link = 0, pmod = 0, colr = 0, srca = 0, size = 0;
    i16 xa = 0, ya = 0, xb = 0, yb = 0, xc = 0, yc = 0, xd = 0, yd = 0;
    u16 grda = 0;
};

inline void put16(u32 at, u16 v) {
    g_vdp1_vram[at & 0x7FFFF] = u8(v >> 8);
    g_vdp1_vram[(at + 1) & 0x7FFFF] = u8(v);
}

inline void write_entry(u32 at, const Entry& e) {
    const u16 w[16] = {e.ctrl,     e.link,     e.pmod,     e.colr,     e.srca,     e.size,
                       u16(e.xa),  u16(e.ya),  u16(e.xb),  u16(e.yb),  u16(e.xc),  u16(e.yc),
                       u16(e.xd),  u16(e.yd),  e.grda,     0};
    for (int i = 0; i < 16; i++) put16(at + 2 * u32(i), w[i]);
}

// A command table laid out from an address, one entry after the other.
struct Table {
    u32 at = 0;
    u32 add(const Entry& e) {
        write_entry(at, e);
        u32 here = at;
        at += 32;
        return here;
    }
    u32 end() { return add(Entry{kEnd}); }
    // A one-dot polygon: the four corners coincide.
    u32 dot(i16 x, i16 y, u16 colour, u16 ctrl_bits = 0, u16 link = 0) {
        return add(Entry{u16(kPolygon | ctrl_bits), link, 0, colour, 0, 0, x, y, x, y, x, y, x, y});
    }
    u32 polygon(i16 xa, i16 ya, i16 xb, i16 yb, i16 xc, i16 yc, i16 xd, i16 yd, u16 colour, u16 pmod = 0,
                u16 grda = 0) {
        return add(Entry{kPolygon, 0, pmod, colour, 0, 0, xa, ya, xb, yb, xc, yc, xd, yd, grda});
    }
    // A normal sprite of w x h texels at (x, y); w is a multiple of 8.
    u32 sprite(i16 x, i16 y, int w, int h, u32 texture, u16 pmod, u16 colr, u16 ctrl_bits = 0) {
        return add(Entry{u16(kNormal | ctrl_bits), 0, pmod, colr, u16(texture / 8), u16((w / 8) << 8 | h), x, y});
    }
    u32 local(i16 x, i16 y) { return add(Entry{kLocal, 0, 0, 0, 0, 0, x, y}); }
    u32 sys_clip(i16 x, i16 y) { return add(Entry{kSysClip, 0, 0, 0, 0, 0, 0, 0, 0, 0, x, y}); }
    u32 user_clip(i16 x1, i16 y1, i16 x2, i16 y2) {
        return add(Entry{kUserClip, 0, 0, 0, 0, 0, x1, y1, 0, 0, x2, y2});
    }
};

// Four Gouraud colours (RGB555 words) at a table address.
inline void gouraud_table(u32 at, u16 a, u16 b, u16 c, u16 d) {
    put16(at, a), put16(at + 2, b), put16(at + 4, c), put16(at + 6, d);
}
inline u16 rgb(int r, int g, int b) { return u16(r | g << 5 | b << 10); }

class Vdp1Test : public ::testing::Test {
  protected:
    void SetUp() override {
        g_cpu = &g_master;
        g_master.poll_budget = -1;  // the master's bus time is g_now
        g_now = 1000;
        g_trace = false;
        video_set_options(VideoOptions{});
        vdp1_init();
        std::memset(g_vdp2_regs, 0, sizeof g_vdp2_regs);
        std::memset(g_vdp2_cram, 0, sizeof g_vdp2_cram);
        scu_write(0xA4, 0, 4);  // no pending interrupt
        roster::fourth[0] = roster::fourth[1] = false;
        roster::available = false;
        roster::arcade = false; // the Saturn program's work-RAM addresses
    }
    void TearDown() override { video_set_options(VideoOptions{}); }

    static void reg(u32 offset, u16 value) { vdp1_reg_write(offset, value, 2); }
    // Starts the list at 0 now and runs it to its end.
    static void draw_now() {
        reg(0x04, 1);
        vdp1_tick(~u64(0) >> 1);
    }
    static u16 cell(int x, int y, int fb = 0) { return g_fb[fb][y * 512 + x]; }
    static u16& cell_ref(int x, int y, int fb = 0) { return g_fb[fb][y * 512 + x]; }
    // Every written cell of framebuffer 0 as (x, y).
    static std::vector<std::pair<int, int>> written(int fb = 0) {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < 256; y++)
            for (int x = 0; x < 512; x++)
                if (g_fb[fb][y * 512 + x]) out.emplace_back(x, y);
        return out;
    }
    // Clocks from the draw start to the draw end, from the draw end time.
    static u64 end_ns() { return vdp1::g_vdp1.next_due - vdp1::g_vdp1.draw_start; }
};

}  // namespace vdp1_test
