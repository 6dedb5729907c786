// The rasteriser's output pinned down: random command lists hashed into one
// number per kind of list, framebuffers and clock counters together. The
// numbers were recorded before the plain-copy sprite rows and the packed
// Gouraud polygon rows; any change to a drawn dot or a charged clock changes
// them.
#include <cmath>

#include "tests/video/vdp1/random_list.h"

namespace vdp1_test {
namespace {

using Checksum = Vdp1Test;

struct Hash {
    u64 h = 1469598103934665603ull;
    void add(u64 v) {
        for (int i = 0; i < 8; i++, v >>= 8) h = (h ^ (v & 0xFF)) * 1099511628211ull;
    }
    void cells(const u16* c, size_t n) {
        for (size_t i = 0; i < n; i++) h = (h ^ c[i]) * 1099511628211ull;
    }
};

// The drawn framebuffer, the full-height buffer and every counter that the
// drawing time depends on or shows.
void add_result(Hash& h) {
    const vdp1::Vdp1& v = vdp1::g_vdp1;
    h.cells(g_fb[0], kFbCells);
    h.cells(g_hi[0], kHiCells);
    h.add(v.cycles);
    h.add(v.cycle_frac);
    h.add(v.pixel_work);
    h.add(v.cmd_count);
    h.add(v.next_due - v.draw_start);
    h.add(vdp1_reg_read(0x10, 2));
    h.add(vdp1_reg_read(0x12, 2));
    h.add(vdp1_reg_read(0x14, 2));
}

// Runs the started list to its end, in short slices of time when sliced (so
// quadrilaterals are left and taken up again between rows).
void run(bool sliced) {
    if (!sliced) {
        vdp1_tick(~u64(0) >> 1);
        return;
    }
    for (u64 t = g_now; vdp1::g_vdp1.drawing; t += 3000) vdp1_tick(t);
}

TEST_F(Checksum, random_lists_draw_the_recorded_pictures_in_the_recorded_time) {
    Hash h;
    for (u32 seed = 1; seed <= 300; seed++) {
        SetUp();
        RandomList list(seed);
        list.fill(1 + list.below(24));
        reg(0x00, u16(list.below(2)));
        reg(0x02, u16(list.rng() & 0x1C));
        bool sliced = list.chance(30);
        reg(0x04, 1);
        run(sliced);
        ASSERT_FALSE(vdp1::g_vdp1.drawing);
        add_result(h);
    }
    EXPECT_EQ(h.h, 11425045330122988236ull);
}

// Lists like a game's: sprites of every texel mode over clean or sparse
// textures, flipped or not, now and then off the edges, half-transparent or
// shaded, and Gouraud polygons at any angle. These take the fast paths.
struct GameList {
    std::mt19937 rng;
    explicit GameList(u32 seed) : rng(seed) {}
    u32 below(u32 n) { return u32(rng() % n); }
    bool chance(u32 percent) { return below(100) < percent; }

    void fill(u32 commands) {
        constexpr u32 kTex = 0x20000, kLut = 0x70000, kGrad = 0x71000;
        // Mostly clean texels; some textures have transparent dots and end codes.
        for (u32 i = kTex; i < kLut; i++) {
            u32 b = rng();
            if (i >= 0x60000) g_vdp1_vram[i] = u8(b);
            else g_vdp1_vram[i] = u8((1 + (b >> 8) % 14) << 4 | (1 + (b >> 16) % 14));
        }
        for (u32 i = kLut; i < kVdp1VramSize; i++) g_vdp1_vram[i] = u8(rng());
        Table t;
        if (chance(20)) t.user_clip(i16(below(100)), i16(below(100)), i16(150 + below(170)), i16(100 + below(124)));
        if (chance(10)) t.sys_clip(i16(200 + below(300)), i16(150 + below(150)));
        if (chance(20)) t.local(i16(int(below(40)) - 20), i16(int(below(40)) - 20));
        for (u32 i = 0; i < commands; i++) {
            Entry e;
            u16 mode = u16(below(6));
            u16 calc = u16(chance(60) ? 0 : below(8));
            e.pmod = u16(mode_bits(mode) | calc);
            if (chance(10)) e.pmod |= kEcdOff;
            if (chance(10)) e.pmod |= kSpd;
            if (chance(5)) e.pmod |= kMesh;
            if (chance(5)) e.pmod |= kClip | (chance(50) ? kClipOutside : 0);
            if (chance(5)) e.pmod |= kHss;
            if (chance(3)) e.pmod |= kMsbOn;
            if (chance(5)) e.pmod |= kPreclipOff;
            e.colr = u16(mode == 1 ? kLut / 8 + below(64) * 4 : rng());
            e.srca = u16((kTex + below(0x50000 - 0x200)) / 8);
            e.grda = u16((kGrad + 8 * below(256)) / 8);
            u32 w = 1 + below(4), hgt = 1 + below(32);
            e.size = u16(w << 8 | hgt);
            u16 flips = u16((chance(20) ? 0x10 : 0) | (chance(20) ? 0x20 : 0));
            auto on = [&](u32 span) { return i16(chance(10) ? int(below(span + 80)) - 40 : int(below(span))); };
            u32 kind = below(10);
            if (kind < 6) {
                e.ctrl = u16(kNormal | flips);
                e.xa = on(320), e.ya = on(224);
            } else if (kind < 8) {
                e.ctrl = u16(kScaled | flips);
                e.xa = on(320), e.ya = on(224);
                e.xc = i16(e.xa + int(below(48)) - 8), e.yc = i16(e.ya + int(below(48)) - 8);
            } else {
                e.ctrl = u16((chance(50) ? kPolygon : kDistorted) | flips);
                double cx = on(320), cy = on(224), r = 2 + below(30), angle = below(628) / 100.0;
                i16* corner[8] = {&e.xa, &e.ya, &e.xb, &e.yb, &e.xc, &e.yc, &e.xd, &e.yd};
                for (int k = 0; k < 4; k++) {
                    double a = angle + k * 1.5707963 + (chance(20) ? below(50) / 100.0 : 0);
                    *corner[2 * k] = i16(std::lround(cx + r * std::cos(a)));
                    *corner[2 * k + 1] = i16(std::lround(cy + r * std::sin(a)));
                }
            }
            t.add(e);
        }
        t.end();
    }
};

TEST_F(Checksum, game_like_lists_draw_the_recorded_pictures_in_the_recorded_time) {
    Hash h;
    for (u32 seed = 1; seed <= 300; seed++) {
        SetUp();
        GameList list(seed);
        list.fill(1 + list.below(120));
        reg(0x00, u16(list.chance(15) ? 1 : 0));
        reg(0x02, u16(list.chance(15) ? list.rng() & 0x1C : 0));
        bool sliced = list.chance(30);
        reg(0x04, 1);
        run(sliced);
        ASSERT_FALSE(vdp1::g_vdp1.drawing);
        add_result(h);
    }
    EXPECT_EQ(h.h, 16176337734700067159ull);
}

}  // namespace
}  // namespace vdp1_test
