// The board's field clock: colour RAM as each line saw it, the quiet restart,
// the next vertical sync and the board's fields of the "video" part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/board/video_board.h"
#include "runtime/core/config.h"
#include "runtime/core/memory.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/video/video.h"

namespace {

u64 line_ns(u64 n) {
    return n / 9 * 572000 + (n % 9 * 572000 + 8) / 9;
}

class BoardVideo : public ::testing::Test {
  protected:
    void SetUp() override {
        g_cpu = &g_master;
        g_master.poll_budget = -1;
        g_now = 0;
        g_cfg = SaturnConfig{};
        g_cfg.headless = true;
        g_cfg.settings = "-";
        VideoOptions o;
        o.early_sprites = false;
        // Set on both sides of video_init, so early sprites are off during the start as well as
        // after it.
        video_set_options(o);
        video_init();
        video_set_options(o);
        scu_write(0x98, 0, 4);
        // Empties the interrupt status, so a later take_ist tells of events from this test alone.
        scu_write(0xA4, 0, 4);
        raster_palettes.clear();
    }
    void TearDown() override { video_set_options(VideoOptions{}); }

    static void at_line(u64 n) {
        g_now = line_ns(n);
        for (u64 i = 0; i <= n / 263 + 1; i++)
            video_tick(g_now);
    }
    static void colour(u32 entry, u16 value) { video_write(0x05F00000 + entry * 2, value, 2); }
    // The colour a line was drawn with. Colour RAM is kept high byte first, so entry 5 is bytes 10
    // and 11.
    static u16 seen(int line, u32 entry) {
        const u8* c = stv_palette_at_line(line);
        return u16(c[entry * 2] << 8 | c[entry * 2 + 1]);
    }
    // Reads the interrupt status and clears it, so two calls in a row split the events at the
    // first call.
    static u32 take_ist() {
        u32 v = scu_read(0xA4, 4);
        scu_write(0xA4, 0, 4);
        return v;
    }
    static std::vector<u8> saved() {
        State s(false);
        video_state(s);
        return s.buffer();
    }
};

TEST_F(BoardVideo, a_change_during_a_line_shows_from_the_next_line) {
    // Written straight into the array, past video_write, so the starting colours leave no record
    // of their own.
    g_vdp2_cram[10] = 0x11, g_vdp2_cram[11] = 0x11;
    g_vdp2_cram[12] = 0x22, g_vdp2_cram[13] = 0x22;
    at_line(50);
    colour(5, 0x1234);
    colour(6, 0x5678);
    at_line(100);
    colour(5, 0x0ABC);
    at_line(120);
    colour(6, 0x0DEF);
    ASSERT_EQ(raster_palettes.size(), 3u);
    struct Case {
        int line;
        u16 five, six;
    };
    const Case cases[] = {
        {0, 0x1111, 0x2222},   {50, 0x1111, 0x2222},  {51, 0x1234, 0x5678},  {100, 0x1234, 0x5678},
        {101, 0x0ABC, 0x5678}, {120, 0x0ABC, 0x5678}, {121, 0x0ABC, 0x0DEF}, {223, 0x0ABC, 0x0DEF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(seen(c.line, 5), c.five) << "line " << c.line;
        EXPECT_EQ(seen(c.line, 6), c.six) << "line " << c.line;
    }
}

TEST_F(BoardVideo, writes_that_change_nothing_or_come_in_blanking_make_no_record) {
    struct Case {
        u16 tvmd;
        u64 line;
        u16 value;
        size_t records;
    };
    const Case cases[] = {
        {0x0000, 40, 0x0000, 0},  // the value already held
        {0x0000, 230, 0x7FFF, 0}, // 224-line mode: line 230 is in blanking
        {0x0010, 230, 0x7FFF, 1}, // 240-line mode: line 230 is visible
        {0x0000, 40, 0x7FFF, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        video_write(0x05F80000, c.tvmd, 2);
        at_line(c.line);
        colour(9, c.value);
        EXPECT_EQ(raster_palettes.size(), c.records) << "line " << c.line << " tvmd " << c.tvmd;
    }
}

TEST_F(BoardVideo, the_colour_ram_repeats_every_4_kb) {
    video_write(0x05F01000, 0xBEEF, 2);
    EXPECT_EQ(video_read(0x05F00000, 2), 0xBEEFu);
    EXPECT_EQ(seen(0, 0), 0x0000) << "line 0 was scanned with the old colour";
    EXPECT_EQ(seen(1, 0), 0xBEEF);
}

TEST_F(BoardVideo, line_0_empties_the_records_before_vblank_out) {
    at_line(10);
    colour(1, 0x4444);
    ASSERT_EQ(raster_palettes.size(), 1u);
    at_line(262);
    EXPECT_EQ(raster_palettes.size(), 1u);
    at_line(263);
    EXPECT_TRUE(raster_palettes.empty());
    // With no record left, the lookup gives colour RAM itself and not a copy, so this compares
    // addresses.
    EXPECT_EQ(stv_palette_at_line(0), g_vdp2_cram);
}

TEST_F(BoardVideo, nine_lines_take_572000_ns) {
    at_line(9);
    u64 from = video_raster_line();
    g_now = line_ns(9) + 572000;
    video_tick(g_now);
    EXPECT_EQ(video_raster_line(), from + 9);
    EXPECT_EQ(video_line_start(1), 63556u);
    EXPECT_EQ(video_line_start(9), 572000u);
}

TEST_F(BoardVideo, a_restart_passes_lines_silently_until_its_quiet_time) {
    at_line(100);
    // Drops what the first 100 lines raised, so that the check after the loop sees the quiet time
    // alone.
    take_ist();
    u64 vblanks = sat_vblanks();
    u64 quiet = g_now + 33000000;
    stv_video_clock_reset(quiet);
    EXPECT_EQ(video_raster_line(), 0u);
    // These two bytes are TVMD, so the restart also leaves the display switched off.
    EXPECT_EQ(g_vdp2_regs[0] | g_vdp2_regs[1], 0);
    for (u64 t = g_now; t < quiet - 100000; t += 1000000) {
        g_now = t;
        video_tick(t);
    }
    EXPECT_EQ(take_ist(), 0u);
    EXPECT_EQ(sat_vblanks(), vblanks);
    g_now = quiet + 20000000;
    for (int i = 0; i < 3; i++)
        video_tick(g_now);
    EXPECT_NE(take_ist() & 4, 0u) << "HBlank-in again after the quiet time";
    EXPECT_EQ(sat_vblanks(), vblanks + 1);
}

TEST_F(BoardVideo, next_vsync_by_the_line_in_the_field) {
    struct Case {
        u64 line, expected;
    };
    const Case cases[] = {
        {100, line_ns(237)},
        {238, 0},
        {250, line_ns(263 + 237)},
    };
    for (const Case& c : cases) {
        at_line(c.line);
        // A 0 in the table stands for the present time, which is known only after at_line.
        u64 expected = c.expected ? c.expected : g_now;
        EXPECT_EQ(stv_video_next_vsync(), expected) << "line " << c.line;
    }
}

// Where no line is composed early, the CPU's stores reach colour RAM by the
// direct path, which calls the record's hook only while a store may record:
// the records must be those of the same stores made through the decode, TVMD
// written by the CPU before each.
TEST_F(BoardVideo, colour_stores_by_the_direct_path_record_as_by_the_decode) {
    VideoOptions o;
    o.early_sprites = true;
    video_set_options(o);
    struct Step {
        u64 line;
        u8 tvmd; // the low byte of TVMD: 0x10 shows 240 lines, 0 224
        u32 entry;
        u16 value;
    };
    const Step steps[] = {
        {20, 0, 1, 0x1111},  {20, 0, 2, 0x2222},  // one record for the line
        {21, 0, 1, 0x1111},                      // the colour it holds: none
        {21, 0, 3, 0x3333},  {22, 0, 4, 0x4444},  // a line change records again
        {40, 0, 1, 0x4141},  {40, 0x10, 2, 0x4242}, // one record, whatever the height
        {230, 0, 5, 0x5555},                     // blanking under 224 lines
        {230, 0x10, 5, 0x5656},                  // visible once 240 show, the same line
        {230, 0x10, 6, 0x6666},  {245, 0x10, 7, 0x7777}, // past either height
        {263 + 10, 0x10, 8, 0x8888},             // the next field's line 10
        {263 + 10, 0x10, 9, 0x9999},  {263 + 11, 0, 1, 0x0101},
    };
    // Plays the steps from an empty colour RAM and returns the records of both fields in order,
    // each with its line and a copy of its colours.
    auto run = [&](bool direct) {
        video_init();
        video_set_options(o);
        raster_palettes.clear();
        std::memset(g_vdp2_cram, 0, sizeof g_vdp2_cram);
        std::vector<std::pair<u16, std::vector<u8>>> seen;
        u64 field_records = 0;
        for (const Step& s : steps) {
            if (s.line >= 263 && field_records == 0) {
                at_line(262);
                for (const RasterPalette& r : raster_palettes)
                    seen.push_back({r.line, std::vector<u8>(r.colours, r.colours + sizeof r.colours)});
                field_records = raster_palettes.size();
            }
            at_line(s.line);
            if (direct) {
                st16(0x25F80000, s.tvmd);
                st16(0x25F00000 + s.entry * 2, s.value);
            } else {
                sh2_mmio_write(0x05F80000, s.tvmd, 2);
                colour(s.entry, s.value);
            }
        }
        for (const RasterPalette& r : raster_palettes)
            seen.push_back({r.line, std::vector<u8>(r.colours, r.colours + sizeof r.colours)});
        // The final colour RAM closes the list under 0xFFFF, which is no line, so a store that
        // went astray shows even where the records agree.
        seen.push_back({0xFFFF, std::vector<u8>(g_vdp2_cram, g_vdp2_cram + sizeof g_vdp2_cram)});
        return seen;
    };
    const auto decoded = run(false);
    std::vector<u16> lines;
    for (const auto& r : decoded)
        lines.push_back(r.first);
    // Pins the decode's own records first; otherwise two runs that were wrong in the same way
    // would pass as equal.
    EXPECT_EQ(lines, (std::vector<u16>{20, 21, 22, 40, 230, 10, 11, 0xFFFF}));
    EXPECT_EQ(run(true), decoded);
}

TEST_F(BoardVideo, the_video_part_keeps_the_records_and_the_quiet_time) {
    at_line(30);
    colour(3, 0x1357);
    at_line(40);
    colour(3, 0x2468);
    video_quiet_until() = 777;
    std::vector<u8> bytes = saved();
    raster_palettes.clear();
    video_quiet_until() = 0;
    State in(true, bytes);
    video_state(in);
    ASSERT_EQ(raster_palettes.size(), 2u);
    EXPECT_EQ(raster_palettes[1].line, 40);
    EXPECT_EQ(seen(30, 3), 0x0000);
    EXPECT_EQ(seen(40, 3), 0x1357);
    EXPECT_EQ(seen(41, 3), 0x2468);
    EXPECT_EQ(video_quiet_until(), 777u);
    EXPECT_EQ(saved(), bytes);
}

TEST_F(BoardVideo, a_video_part_of_the_first_two_fields_clears_the_board_fields) {
    at_line(30);
    colour(3, 0x1357);
    video_quiet_until() = 5;
    // The part ends after these two values. The load must accept that, and empty the records and
    // the quiet time rather than keep the ones set above.
    u64 head[2] = {30, 0};
    State in(true, std::vector<u8>(reinterpret_cast<u8*>(head), reinterpret_cast<u8*>(head) + sizeof head));
    video_state(in);
    EXPECT_TRUE(raster_palettes.empty());
    EXPECT_EQ(video_quiet_until(), 0u);
}

TEST_F(BoardVideo, a_video_part_with_more_changes_than_a_field_holds_is_refused) {
    struct Case {
        u16 count;
        u16 first_line, second_line;
        bool refused;
    };
    const Case cases[] = {
        {257, 0, 1, true},  // more than the count can name
        {241, 0, 1, true},  // more than a field's visible lines
        {2, 10, 10, true},  // two records for one line
        {2, 10, 240, true}, // a line in blanking
        {2, 10, 11, false},
    };
    for (const Case& c : cases) {
        // The count sits at byte 24, after the two leading values and the quiet time. Each record
        // is a 2-byte line and 0x1000 bytes of colours, so the first starts at byte 26 and the
        // second at 4124.
        std::vector<u8> b(16 + 8 + 2, 0);
        std::memcpy(b.data() + 24, &c.count, 2);
        for (u16 i = 0; i < std::min<u16>(c.count, 2); i++) {
            u16 line = i == 0 ? c.first_line : c.second_line;
            size_t at = b.size();
            b.resize(at + 2 + 0x1000);
            std::memcpy(b.data() + at, &line, 2);
        }
        // Fills up to the size the count claims, 239 more records for 241, so the refusal cannot
        // be blamed on data that ends early.
        b.resize(b.size() + size_t(c.count > 2 ? c.count - 2 : 0) * (2 + 0x1000));
        State in(true, b);
        if (c.refused) {
            std::string message;
            try {
                video_state(in);
            } catch (const StateError& e) {
                message = e.message;
            }
            // The message stays empty if nothing is thrown, so a load that wrongly succeeds fails
            // here too.
            EXPECT_EQ(message, "invalid number of colour RAM changes") << c.count << " " << c.second_line;
        } else {
            video_state(in);
            EXPECT_EQ(raster_palettes.size(), 2u);
        }
    }
}

} // namespace
