#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/host/rank.h"
#include "runtime/host/window.h"
#include "runtime/video/roster.h"
#include "runtime/video/video.h"

namespace {

constexpr u64 kFieldNs = 16715112;
constexpr u32 kBackground = 0x00123456;

SH2Module stage_module(const char* name) {
    return SH2Module{name, 0x060E0000, 0x20000, 0, nullptr, 0, nullptr, nullptr, 1};
}
SH2Module stg_b = stage_module("STG_B");
SH2Module stg_a = stage_module("STG_A");
SH2Module stg_e = stage_module("STG_E");
SH2Module arcade_1 = stage_module("ARCADE_1");
SH2Module arcade_2 = stage_module("ARCADE_2");

void put16(u8* image, u32 offset, u32 v) {
    image[offset] = u8(v >> 8);
    image[offset + 1] = u8(v);
}

// The colour the display shows for palette entry i.
u32 colour(int i) {
    u32 c = u32(i) * 0x0421; // RGB555 grey levels 0-15
    return (c & 0x1F) << 19 | ((c >> 5) & 0x1F) << 11 | ((c >> 10) & 0x1F) << 3;
}

struct RankDisplay : ::testing::Test {
    void SetUp() override {
        std::memset(g_vdp2_regs, 0, sizeof g_vdp2_regs);
        std::memset(g_vdp2_cram, 0, sizeof g_vdp2_cram);
        std::memset(g_vdp2_vram, 0, sizeof g_vdp2_vram);
        put16(g_vdp2_regs, 0x00, 0x8000); // display on
        put16(g_vdp2_regs, 0x20, 0x0008); // NBG3 on
        put16(g_vdp2_regs, 0xFA, 0x0700); // NBG3 priority
        for (int i = 0; i < 16; i++)
            put16(g_vdp2_cram, u32(0x2C0 + i) * 2, u32(i) * 0x0421);
        // Every font cell a solid block of colour 1.
        std::memset(g_vdp2_vram + 0x74000, 0x11, 128 * 32);
        roster::arcade = false;
        st8(0x0608FFB8, 6);
        st8(0x0608FFB9, 2);
        st32(0x060C552C, 0);
        st8(0x06090123, 0);
        sh2_deactivate_all();
        host_display().rank_hud = 3;
        rank_reset();
    }
    void TearDown() override {
        sh2_deactivate_all();
        host_display().rank_hud = 0;
        rank_reset();
    }
    // Plays a stage for `seconds` at a steady rank, one observation per second.
    void play(const SH2Module* stage, u8 rank, int seconds) {
        for (int i = 0; i < seconds; i++) {
            u32 clock = rank_history.clock + (rank_history.clock == 0 ? 1 : 60);
            rank_history.observe(stage, clock, rank, 1000000000 / 60 + 1);
        }
    }
};

// A presented field at the point the history has reached, stage 1 loaded.
void field(Frame& f) {
    sh2_set_active_slot(0, &stg_b);
    st32(0x060C552C, rank_history.clock);
    st8(0x06090123, rank_history.rank);
    ostrel_rank_field(f);
}

Frame frame_of(int w, int h) {
    Frame f;
    f.width = w;
    f.height = h;
    f.pixels.assign(size_t(w) * size_t(h), kBackground);
    for (size_t i = 0; i < f.pixels.size(); i++)
        f.pixels[i] ^= u32(i * 2654435761u) & 0x0F0F0F;
    return f;
}

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
Box changed(const Frame& before, const Frame& after) {
    Box b;
    for (int y = 0; y < after.height; y++)
        for (int x = 0; x < after.width; x++)
            if (before.pixels[size_t(y) * after.width + x] != after.pixels[size_t(y) * after.width + x]) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

TEST_F(RankDisplay, the_strip_sits_at_the_bottom_left_of_each_frame_size) {
    play(&stg_b, 200, 61);
    struct Case {
        int w, h;
        int x0, y0, x1, y1; // frame pixels covered by number and graph
    };
    const Case cases[] = {
        {320, 224, 8, 208, 8 + 103, 215},
        {352, 240, 24, 224, 24 + 103, 231},
        {704, 480, 48, 448, 2 * (24 + 103) + 1, 463}, // 2x2 frame pixels per logical pixel
        {256, 192, 4, 176, 4 + 103, 183},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        Frame before = frame_of(c.w, c.h);
        Frame f = before;
        field(f);
        Box b = changed(before, f);
        EXPECT_EQ(b.x0, c.x0);
        EXPECT_EQ(b.y0, c.y0);
        EXPECT_EQ(b.x1, c.x1);
        EXPECT_EQ(b.y1, c.y1);
        // The number's first cell is solid colour 1.
        EXPECT_EQ(f.pixels[size_t(c.y0) * c.w + c.x0], colour(1));
    }
    // Too small a frame gets nothing, and a repaint then has nothing to restore.
    Frame before = frame_of(240, 224);
    Frame f = before;
    field(f);
    host_display().rank_hud = 0;
    paint_rank(f);
    EXPECT_EQ(f.pixels, before.pixels);
}

TEST_F(RankDisplay, switching_the_display_off_gives_back_the_covered_pixels) {
    play(&stg_b, 120, 30);
    for (int w : {320, 704}) {
        Frame before = frame_of(w, w == 704 ? 480 : 224);
        Frame f = before;
        field(f);
        Frame painted = f;
        ASSERT_NE(painted.pixels, before.pixels);
        // A repaint over a painted frame is the same picture, not paint over paint.
        paint_rank(f);
        EXPECT_EQ(f.pixels, painted.pixels);
        // The number alone: eight cells, the graph's pixels given back.
        host_display().rank_hud = 1;
        paint_rank(f);
        int scale = w == 704 ? 2 : 1, x0 = w == 704 ? 24 : 8;
        EXPECT_EQ(changed(before, f).x1, (x0 + 64) * scale - 1);
        host_display().rank_hud = 0;
        paint_rank(f);
        EXPECT_EQ(f.pixels, before.pixels);
        host_display().rank_hud = 3;
    }
    // Leaving play (the game's sub-mode) takes the palette away: restored as well.
    Frame before = frame_of(320, 224);
    Frame f = before;
    field(f);
    st8(0x0608FFB9, 3);
    paint_rank(f);
    EXPECT_EQ(f.pixels, before.pixels);
}

TEST_F(RankDisplay, a_steady_rank_draws_a_flat_line_at_the_middle_level) {
    host_display().rank_hud = 2;
    play(&stg_b, 200, 61);
    ASSERT_EQ(rank_history.count, 60u);
    Frame before = frame_of(320, 224);
    Frame f = before;
    field(f);
    // lo 192, hi 208: level ((200 - 192) * 6 + 8) / 16 = 3, so the line is row 224 - 13.
    const int right = 8 + 38, line = 224 - 13;
    auto at = [&](int x, int y) { return f.pixels[size_t(y) * 320 + x]; };
    EXPECT_EQ(at(right, line), colour(10)); // sample 0's joint covers the current point
    EXPECT_EQ(at(right, line + 1), colour(3));
    EXPECT_EQ(at(right - 1, line), colour(10));
    EXPECT_EQ(at(8 + 1, line), colour(10)); // the oldest sample, 37 pixels back
    EXPECT_EQ(at(8 + 1, line + 1), colour(3));
    EXPECT_EQ(at(8, line), before.pixels[size_t(line) * 320 + 8]);
    for (int y = 208; y < 216; y++)
        if (y != line && y != line + 1) {
            EXPECT_EQ(at(20, y), before.pixels[size_t(y) * 320 + 20]) << y;
        }
}

TEST_F(RankDisplay, history_takes_one_sample_per_second_and_fills_gaps_with_the_held_value) {
    RankHistory h;
    h.observe(&stg_a, 100, 50, kFieldNs);
    EXPECT_EQ(h.count, 1u);
    EXPECT_TRUE(h.active);
    // 120 fields in one observation: two seconds, the held rank then the new one.
    h.observe(&stg_a, 220, 70, kFieldNs);
    ASSERT_EQ(h.count, 3u);
    EXPECT_EQ(h.sample(0), 70);
    EXPECT_EQ(h.sample(1), 50);
    EXPECT_EQ(h.sample(2), 50);
    EXPECT_EQ(h.carry_ns, 120 * kFieldNs - 2000000000ull);
    // A paused counter changes nothing but the active flag.
    h.observe(&stg_a, 0, 99, kFieldNs);
    EXPECT_FALSE(h.active);
    EXPECT_EQ(h.count, 3u);
    EXPECT_EQ(h.clock, 220u);
    // A long gap adds at most a minute.
    h.observe(&stg_a, 220 + 60 * 500, 80, kFieldNs);
    EXPECT_EQ(h.count, 60u);
    EXPECT_EQ(h.sample(0), 80);
    EXPECT_EQ(h.sample(59), 70);
}

TEST_F(RankDisplay, a_new_game_or_no_stage_starts_the_history_again) {
    RankHistory h;
    h.observe(&stg_a, 100, 50, kFieldNs);
    h.observe(&stg_a, 400, 60, kFieldNs);
    ASSERT_GT(h.count, 1u);
    h.observe(&stg_a, 10, 61, kFieldNs); // counter went back
    EXPECT_EQ(h.count, 1u);
    EXPECT_EQ(h.sample(0), 61);
    h.observe(&stg_a, 400, 62, kFieldNs);
    h.observe(&stg_b, 500, 63, kFieldNs); // first stage entered
    EXPECT_EQ(h.count, 1u);
    EXPECT_EQ(h.sample(0), 63);
    h.observe(nullptr, 600, 64, kFieldNs);
    EXPECT_EQ(h.count, 0u);
    EXPECT_FALSE(h.active);

    // Through the game's memory: STG_E is no stage, so nothing is sampled or painted.
    sh2_set_active_slot(0, &stg_e);
    st32(0x060C552C, 500);
    st8(0x06090123, 40);
    observe_rank();
    EXPECT_EQ(rank_history.count, 0u);
    Frame before = frame_of(320, 224);
    Frame f = before;
    ostrel_rank_field(f);
    EXPECT_EQ(f.pixels, before.pixels);
    // With a real stage loaded the rank is read from work RAM.
    sh2_set_active_slot(1, &stg_a);
    observe_rank();
    EXPECT_EQ(rank_history.count, 1u);
    EXPECT_EQ(rank_history.rank, 40);
    // Outside play no stage is found.
    st8(0x0608FFB8, 9);
    observe_rank();
    EXPECT_EQ(rank_history.count, 0u);
}

TEST_F(RankDisplay, each_program_reads_its_own_game_memory) {
    struct Case {
        const char* name;
        bool arcade;
        u32 mode_at;
        u8 mode;
        u32 counter_at, rank_at;
        bool shown;
    };
    const Case cases[] = {
        {"saturn, mode 6", false, 0x0608FFB8, 6, 0x060C552C, 0x06090123, true},
        {"saturn, mode 7", false, 0x0608FFB8, 7, 0x060C552C, 0x06090123, true},
        {"arcade, mode 6", true, 0x0608DA80, 6, 0x060BD9A8, 0x0608DBA7, true},
        {"arcade, mode 7 is not play", true, 0x0608DA80, 7, 0x060BD9A8, 0x0608DBA7, false},
        {"arcade, the saturn game's bytes", true, 0x0608FFB8, 6, 0x060C552C, 0x06090123, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 a : {0x0608FFB8u, 0x0608FFB9u, 0x0608DA80u, 0x0608DA81u, 0x06090123u, 0x0608DBA7u})
            st8(a, 0);
        st32(0x060C552C, 0);
        st32(0x060BD9A8, 0);
        roster::arcade = c.arcade;
        rank_reset();
        sh2_set_active_slot(0, &stg_a);
        st8(c.mode_at, c.mode);
        st8(c.mode_at + 1, 2); // the display shows on sub-mode 2
        st32(c.counter_at, 500);
        st8(c.rank_at, 40);
        Frame before = frame_of(320, 224);
        Frame f = before;
        ostrel_rank_field(f);
        EXPECT_EQ(rank_history.count, c.shown ? 1u : 0u);
        EXPECT_EQ(rank_history.rank, c.shown ? 40 : 0);
        EXPECT_EQ(f.pixels != before.pixels, c.shown);
    }
    roster::arcade = false;
}

TEST_F(RankDisplay, either_program_s_first_stage_starts_a_new_game) {
    struct Case {
        const SH2Module* next;
        u32 count; // samples after entering it
        u8 newest;
    };
    const Case cases[] = {{&stg_b, 1, 63}, {&arcade_1, 1, 63}, {&stg_a, 6, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next->name);
        RankHistory h;
        h.observe(&arcade_2, 100, 50, kFieldNs);
        h.observe(&arcade_2, 400, 60, kFieldNs); // five seconds on
        ASSERT_EQ(h.count, 6u);
        h.observe(c.next, 500, 63, kFieldNs);
        EXPECT_EQ(h.count, c.count);
        EXPECT_EQ(h.sample(0), c.newest);
    }
}

} // namespace
