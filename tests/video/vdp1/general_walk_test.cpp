// The rasteriser's short paths (upright sprite rows copied whole, rows that
// lie inside, untextured polygon rows on a cell index) against its plain
// dot-by-dot walk. Drawing outside a user window that lies beyond the
// framebuffer leaves every dot drawn but sends every line through the walk
// with all its tests, so each random scene is drawn both ways and must give
// the same framebuffer in the same time.
#include <algorithm>
#include <cmath>
#include <random>

#include "tests/video/vdp1/random_list.h"

namespace vdp1_test {
namespace {

using GeneralWalk = Vdp1Test;

struct Result {
    std::vector<u16> cells;
    u64 cycles, cycle_frac, pixel_work, end;
    bool operator==(const Result&) const = default;
};

// Texels 1-14 in every nibble at 0x20000: rows with nothing to leave out.
constexpr u32 kCleanTexels = 0x20000;

// Sprites and polygons, mostly on screen: normal and scaled sprites in the
// 4-bit and 8-bit modes with random end-code, transparency, pre-clipping and
// flip switches, some over clean texels; polygons with and without Gouraud
// shading, replaced or half-transparent.
void random_scene(std::mt19937& rng, u16 clip_bits) {
    auto below = [&](u32 n) { return u32(rng() % n); };
    for (u32 i = 0x10000; i < kVdp1VramSize; i++)
        g_vdp1_vram[i] = u8(rng());
    for (u32 i = kCleanTexels; i < kCleanTexels + 0x8000; i++)
        g_vdp1_vram[i] = u8((1 + below(14)) << 4 | (1 + below(14)));
    Table t;
    t.user_clip(600, 300, 601, 301);
    const u32 commands = 1 + below(40);
    for (u32 i = 0; i < commands; i++) {
        Entry e;
        const bool sprite = below(3) != 0;
        i16 x = i16(int(below(360)) - 20), y = i16(int(below(260)) - 20);
        if (sprite) {
            const bool scaled = below(4) == 0;
            e.ctrl = u16((scaled ? kScaled : kNormal) | (below(4) == 0 ? kFlipH : 0) |
                         (below(4) == 0 ? kFlipV : 0));
            const int mode = int(below(3)) == 2 ? 4 : int(below(2));
            e.pmod = u16(mode_bits(mode) | (below(3) == 0 ? kEcdOff : 0) | (below(3) == 0 ? kSpd : 0) |
                         (below(4) == 0 ? kPreclipOff : 0));
            e.colr = mode == 1 ? u16(0x30000 / 8) : u16(rng());
            e.srca = u16((below(2) ? kCleanTexels + 8 * below(0x800) : 0x10000 + 8 * below(0x8000)) / 8);
            e.size = u16((1 + below(4)) << 8 | (1 + below(32)));
            e.xa = x, e.ya = y;
            if (scaled) e.xc = i16(x + int(below(48))), e.yc = i16(y + int(below(48)));
        } else {
            e.ctrl = kPolygon;
            e.pmod = u16((below(2) ? 4 : 0) | (below(2) ? 3 : 0));
            e.colr = u16(rng());
            double cx = x, cy = y, r = 2 + below(40), angle = below(628) / 100.0;
            i16* corners[4][2] = {{&e.xa, &e.ya}, {&e.xb, &e.yb}, {&e.xc, &e.yc}, {&e.xd, &e.yd}};
            for (int k = 0; k < 4; k++) {
                double a = angle + k * 1.5707963 + (below(10) - 5) / 20.0;
                *corners[k][0] = i16(std::lround(cx + r * std::cos(a)));
                *corners[k][1] = i16(std::lround(cy + r * std::sin(a)));
            }
            e.grda = u16((0x38000 + 8 * below(256)) / 8);
        }
        e.pmod |= clip_bits;
        t.add(e);
    }
    t.end();
}

// How the CPU's stores reach VRAM: by the device's own path with the
// master's bus time at g_now, ahead of the slice's tick there; or after the
// tick, with the master anywhere in the window that follows, by that path or
// through the bus, which skips the device's hook where it could change
// nothing.
enum class Writes { None, AtNow, InWindow, InWindowByBus };
bool in_window(Writes writes) { return writes == Writes::InWindow || writes == Writes::InWindowByBus; }
void cpu_store(Writes writes, std::mt19937& cpu, u32 address, u16 value) {
    if (writes == Writes::AtNow) return video_write(address, value, 2);
    // Half of them in the first few ticks of the window, where the next
    // step is mostly still to come.
    g_master.poll_budget = i32(cpu() % 2 ? 256 - cpu() % 8 : cpu() % 257);
    if (writes == Writes::InWindowByBus)
        st16(address | 0x20000000, value);
    else
        video_write(address, value, 2);
    g_master.poll_budget = -1;
}

// With writes, the CPU stores a word into the texture of the sprite being
// drawn between the slices: the rows drawn after it must see it.
Result draw(u32 seed, u16 clip_bits, bool sliced, Writes writes = Writes::None) {
    std::mt19937 rng(seed), cpu(seed * 7 + 1);
    vdp1_init();
    random_scene(rng, clip_bits);
    vdp1_reg_write(0x04, 1, 2);
    if (sliced) {
        // Each slice moves the clock, then ticks the device.
        for (u64 t = g_now; vdp1::g_vdp1.drawing; t += 3000) {
            g_now = t;
            auto store = [&] {
                const vdp1::QuadRows& q = vdp1::quad_rows;
                if (q.rows <= 0 || !q.cmd.textured) return;
                const u16 words[] = {0, 0xFFFF, 0x0F00, u16(cpu())};
                const u32 bytes = u32(std::max(q.cmd.width * q.cmd.height / 2, 2));
                const u32 address = 0x05C00000 + ((q.cmd.srca + cpu() % bytes) & 0x7FFFE);
                cpu_store(writes, cpu, address, words[cpu() % 4]);
            };
            if (writes == Writes::AtNow) store();
            vdp1_tick(t);
            if (in_window(writes)) store();
        }
    } else {
        vdp1_tick(~u64(0) >> 1);
    }
    const vdp1::Vdp1& v = vdp1::g_vdp1;
    return Result{std::vector<u16>(g_fb[0], g_fb[0] + kFbCells), v.cycles, v.cycle_frac, v.pixel_work,
                  v.next_due - v.draw_start};
}

TEST_F(GeneralWalk, short_paths_draw_what_the_dot_by_dot_walk_draws) {
    for (u32 seed = 1; seed <= 60; seed++) {
        const bool sliced = seed % 3 == 0;
        SCOPED_TRACE(testing::Message() << "seed " << seed << (sliced ? " sliced" : ""));
        Result fast = draw(seed, 0, sliced);
        Result walked = draw(seed, kClip | kClipOutside, sliced);
        ASSERT_EQ(fast.cycles, walked.cycles);
        ASSERT_EQ(fast.cycle_frac, walked.cycle_frac);
        ASSERT_EQ(fast.pixel_work, walked.pixel_work);
        ASSERT_EQ(fast.end, walked.end);
        ASSERT_TRUE(fast.cells == walked.cells) << "the pictures differ";
        ASSERT_NE(size_t(std::count(fast.cells.begin(), fast.cells.end(), u16(0))), size_t(kFbCells))
            << "nothing was drawn";
    }
}

TEST_F(GeneralWalk, rows_drawn_after_a_cpu_write_to_their_texture_see_it) {
    for (u32 seed = 1; seed <= 30; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Result fast = draw(seed, 0, true, Writes::AtNow);
        Result walked = draw(seed, kClip | kClipOutside, true, Writes::AtNow);
        ASSERT_EQ(fast.cycles, walked.cycles);
        ASSERT_EQ(fast.pixel_work, walked.pixel_work);
        ASSERT_TRUE(fast.cells == walked.cells) << "the pictures differ";
    }
}

// Sprites that share one clean texture, the CPU storing transparent texels
// into it while they are drawn: the sprites after a store must see it.
Result draw_shared(u32 seed, u16 clip_bits, Writes writes = Writes::AtNow) {
    std::mt19937 rng(seed);
    vdp1_init();
    for (u32 i = kCleanTexels; i < kCleanTexels + 0x800; i++)
        g_vdp1_vram[i] = u8((1 + rng() % 14) << 4 | (1 + rng() % 14));
    Table t;
    t.user_clip(600, 300, 601, 301);
    for (int i = 0; i < 16; i++) {
        Entry e;
        e.ctrl = kNormal;
        e.pmod = u16(mode_bits(i % 2 ? 1 : 0) | clip_bits);
        e.colr = i % 2 ? u16(0x30000 / 8) : u16(0x120);
        e.srca = u16(kCleanTexels / 8);
        e.size = u16(2 << 8 | 16);
        e.xa = i16(20 * i), e.ya = i16(10 * i);
        t.add(e);
    }
    t.end();
    vdp1_reg_write(0x04, 1, 2);
    for (u64 at = g_now; vdp1::g_vdp1.drawing; at += 3000) {
        g_now = at;
        const bool stores = rng() % 4 == 0;
        auto store = [&] { cpu_store(writes, rng, 0x05C00000 + kCleanTexels + 2 * (rng() % 64), 0); };
        if (stores && writes == Writes::AtNow) store();
        vdp1_tick(at);
        if (stores && in_window(writes)) store();
    }
    const vdp1::Vdp1& v = vdp1::g_vdp1;
    return Result{std::vector<u16>(g_fb[0], g_fb[0] + kFbCells), v.cycles, v.cycle_frac, v.pixel_work,
                  v.next_due - v.draw_start};
}

TEST_F(GeneralWalk, sprites_drawn_after_a_cpu_write_to_the_texture_they_share_see_it) {
    for (u32 seed = 1; seed <= 10; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Result fast = draw_shared(seed, 0);
        Result walked = draw_shared(seed, kClip | kClipOutside);
        ASSERT_EQ(fast.cycles, walked.cycles);
        ASSERT_TRUE(fast.cells == walked.cells) << "the pictures differ";
    }
}

// The bus leaves out the hook only before stores it could change nothing
// for: the rows and sprites due before a store, the textures and rows found
// clean, come out as the device's own path gives them.
TEST_F(GeneralWalk, stores_through_the_bus_draw_what_the_devices_path_draws) {
    // Each list from one time mid-field, so that the master's windows fall
    // alike and are full ones.
    auto from_start = [](auto draw_list) {
        g_now = 5000000;
        return draw_list();
    };
    for (u32 seed = 1; seed <= 30; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const Result by_device = from_start([&] { return draw(seed, 0, true, Writes::InWindow); });
        const Result by_bus = from_start([&] { return draw(seed, 0, true, Writes::InWindowByBus); });
        ASSERT_TRUE(by_bus == by_device) << "the lists differ";
        const Result shared_by_device = from_start([&] { return draw_shared(seed, 0, Writes::InWindow); });
        const Result shared_by_bus = from_start([&] { return draw_shared(seed, 0, Writes::InWindowByBus); });
        ASSERT_TRUE(shared_by_bus == shared_by_device) << "the shared-texture lists differ";
    }
}

} // namespace
} // namespace vdp1_test
