// Normal sprites drawn whole at once against the same sprites drawn row by
// row: a scaled sprite whose far corner is the normal one's covers the same
// quadrilateral with the same steppers and clocks, and never takes the whole
// sprite's path. Each random list is drawn both ways, in one run and in
// slices, and must give the same framebuffer, clocks and save-state part.
#include <algorithm>
#include <random>

#include "runtime/core/state.h"
#include "tests/video/vdp1/vdp1_builder.h"

namespace vdp1_test {
namespace {

using WholeSprite = Vdp1Test;

struct Drawn {
    std::vector<u16> cells;
    u64 cycles, cycle_frac, pixel_work, end;
    std::vector<std::vector<u8>> states;  // at the slices between commands
    bool operator==(const Drawn&) const = default;
};

constexpr u32 kClean = 0x20000;  // texels 1-14 in every nibble: clean textures

// Normal sprites around and across the windows, in every mode the whole
// sprite's path takes and some it leaves, with random windows, local origins
// and switches; with scaled, each is the scaled sprite of the same corners.
void scene(u32 seed, bool scaled) {
    std::mt19937 rng(seed);
    auto below = [&](u32 n) { return u32(rng() % n); };
    for (u32 i = 0x10000; i < kVdp1VramSize; i++) g_vdp1_vram[i] = u8(rng());
    for (u32 i = kClean; i < kClean + 0x8000; i++) g_vdp1_vram[i] = u8((1 + below(14)) << 4 | (1 + below(14)));
    for (u32 i = kClean + 0x8000; i < kClean + 0x10000; i++) g_vdp1_vram[i] = u8(1 + below(254));
    Table t;
    // The first word of VRAM is the colour of modes 6 and 7: the same both ways.
    t.local(0, 0);
    const u32 commands = 1 + below(60);
    for (u32 i = 0; i < commands; i++) {
        const u32 kind = below(20);
        if (kind == 0) {
            t.sys_clip(i16(below(400)), i16(below(300)));
            continue;
        }
        if (kind == 1) {
            const i16 x1 = i16(below(330)), y1 = i16(below(240));
            t.user_clip(x1, y1, i16(x1 + below(200)), i16(y1 + below(200)));
            continue;
        }
        if (kind == 2) {
            t.local(i16(int(below(60)) - 30), i16(int(below(60)) - 30));
            continue;
        }
        const int w = 8 * int(below(6)), h = int(below(34));
        const i16 x = i16(int(below(380)) - 40), y = i16(int(below(280)) - 30);
        const u32 mode = below(8);
        const bool clean = below(4) != 0;
        const u32 texture = clean ? kClean + (mode >= 2 ? 0x8000 : 0) + 8 * below(0x600) : 0x10000 + 8 * below(0x9000);
        u16 pmod = u16(mode_bits(int(mode)));
        if (below(3) == 0) pmod |= kEcdOff;
        if (below(3) == 0) pmod |= kSpd;
        if (below(4) == 0) pmod |= kPreclipOff;
        if (below(3) == 0) pmod |= below(3) == 0 ? u16(kClip | kClipOutside) : kClip;
        if (below(12) == 0) pmod |= u16(below(8));  // a colour calculation or shading
        if (below(16) == 0) pmod |= below(2) ? kMsbOn : kMesh;
        const u16 flips = u16((below(5) == 0 ? kFlipV : 0) | (below(8) == 0 ? kFlipH : 0));
        Entry e{u16((scaled ? kScaled : kNormal) | flips), 0, pmod, u16(rng()), u16(texture / 8),
                u16((w / 8) << 8 | h), x, y};
        if (mode == 1) e.colr = u16((0x30000 + 32 * below(8)) / 8);
        if (scaled) e.xc = i16(x + std::max(w, 1) - 1), e.yc = i16(y + std::max(h, 1) - 1);
        e.grda = u16(0x38000 / 8);
        t.add(e);
    }
    t.end();
}

// The save-state part after VRAM (which holds the two command tables).
std::vector<u8> state_part() {
    State s(false);
    vdp1_state(s);
    const std::vector<u8>& bytes = s.buffer();
    return std::vector<u8>(bytes.begin() + kVdp1VramSize, bytes.end());
}

Drawn draw(u32 seed, bool scaled, u64 slice) {
    vdp1_init();
    scene(seed, scaled);
    vdp1_reg_write(0x04, 1, 2);
    Drawn r;
    if (slice) {
        for (u64 t = g_now; vdp1::g_vdp1.drawing; t += slice) {
            vdp1_tick(t);
            if (vdp1::quad_rows.rows == 0) r.states.push_back(state_part());
        }
    } else {
        vdp1_tick(~u64(0) >> 1);
    }
    const vdp1::Vdp1& v = vdp1::g_vdp1;
    r.cells.assign(g_fb[0], g_fb[0] + kFbCells);
    r.cycles = v.cycles, r.cycle_frac = v.cycle_frac, r.pixel_work = v.pixel_work, r.end = v.next_due - v.draw_start;
    return r;
}

TEST_F(WholeSprite, draws_what_the_row_by_row_walk_draws_in_the_same_time) {
    const u64 slices[] = {0, 20000, 0, 3000};
    int drawn = 0;
    for (u32 seed = 1; seed <= 200; seed++) {
        const u64 slice = slices[seed % 4];
        SCOPED_TRACE(testing::Message() << "seed " << seed << " slice " << slice);
        const Drawn whole = draw(seed, false, slice), rows = draw(seed, true, slice);
        ASSERT_EQ(whole.cycles, rows.cycles);
        ASSERT_EQ(whole.cycle_frac, rows.cycle_frac);
        ASSERT_EQ(whole.pixel_work, rows.pixel_work);
        ASSERT_EQ(whole.end, rows.end);
        ASSERT_TRUE(whole.cells == rows.cells) << "the pictures differ";
        ASSERT_TRUE(whole.states == rows.states) << "the save states differ";
        drawn += std::count(whole.cells.begin(), whole.cells.end(), u16(0)) != kFbCells;
    }
    EXPECT_GT(drawn, 180) << "too few lists drew anything";
}

// Large sprites over the whole framebuffer until the pixel-work limit: the
// sprite that would pass it is left to the rows, which stop at it.
Drawn draw_large(u32 height, bool scaled, u64 slice) {
    vdp1_init();
    for (u32 i = 0x10000; i < 0x10000 + 504 * 255; i++) g_vdp1_vram[i] = u8(1 + i % 254);
    Table t;
    t.sys_clip(511, 255);
    for (int i = 0; i < 50; i++) {
        Entry e{u16(scaled ? kScaled : kNormal), 0, u16(mode_bits(4) | (i % 3 == 0 ? kPreclipOff : 0)),
                u16(0x100 * i), 0x10000 / 8, u16(63 << 8 | height), i16(i % 8), i16(i % int(256 - height))};
        if (scaled) e.xc = i16(e.xa + 503), e.yc = i16(e.ya + int(height) - 1);
        t.add(e);
    }
    t.end();
    vdp1_reg_write(0x04, 1, 2);
    Drawn r;
    for (u64 t = g_now; vdp1::g_vdp1.drawing; t += slice ? slice : ~u64(0) >> 2) {
        vdp1_tick(t);
        if (slice && vdp1::quad_rows.rows == 0) r.states.push_back(state_part());
    }
    const vdp1::Vdp1& v = vdp1::g_vdp1;
    r.cells.assign(g_fb[0], g_fb[0] + kFbCells);
    r.cycles = v.cycles, r.cycle_frac = v.cycle_frac, r.pixel_work = v.pixel_work, r.end = v.next_due - v.draw_start;
    return r;
}

TEST_F(WholeSprite, stops_at_the_pixel_work_limit_where_the_rows_stop) {
    const u32 heights[] = {255, 200, 171};
    for (u32 height : heights) {
        for (u64 slice : {u64(0), u64(2000000)}) {
            SCOPED_TRACE(testing::Message() << "height " << height << " slice " << slice);
            const Drawn whole = draw_large(height, false, slice), rows = draw_large(height, true, slice);
            ASSERT_EQ(whole.pixel_work, rows.pixel_work);
            ASSERT_GE(whole.pixel_work, 3999000u) << "the list did not reach the limit";
            ASSERT_EQ(whole.cycles, rows.cycles);
            ASSERT_EQ(whole.cycle_frac, rows.cycle_frac);
            ASSERT_EQ(whole.end, rows.end);
            ASSERT_TRUE(whole.cells == rows.cells) << "the pictures differ";
            ASSERT_TRUE(whole.states == rows.states) << "the save states differ";
        }
    }
}

}  // namespace
}  // namespace vdp1_test
