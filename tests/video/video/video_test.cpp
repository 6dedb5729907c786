// The field clock: lines from emulated time, the blanking events, the VBlank
// dump, TVSTAT and VCNT, mid-field composition, the video bus and the
// save-state part "video".
#include <gtest/gtest.h>

#include "runtime/core/config.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "runtime/core/scu.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/video/vdp1.h"
#include "runtime/video/video.h"

namespace {

// Raster line n begins at ceil(n x 572000 / 9) ns.
u64 line_ns(u64 n) { return n / 9 * 572000 + (n % 9 * 572000 + 8) / 9; }

// Each test starts at emulated time 0 with the timers off and the interrupt status empty. The
// helpers compute times from absolute line numbers, so they hold only while the field clock's
// epoch is 0.
class Video : public ::testing::Test {
  protected:
    // Some tests call this again inside their case loops to rewind the clock, so it has to reset
    // everything a case depends on, not only what a fresh process needs.
    void SetUp() override {
        g_cpu = &g_master;
        g_master.poll_budget = -1;  // the master's bus time is g_now
        g_now = 0;
        g_cfg.headless = true;  // no window, and no settings file
        g_cfg.settings = "-";
        VideoOptions o;
        o.early_sprites = false;
        video_set_options(o);
        video_init();
        video_set_options(o);  // the host's start takes the sprite options from its settings
        scu_write(0x98, 0, 4);  // timers off
        scu_write(0xA4, 0, 4);
    }
    // The options outlive a test, so the defaults go back here. Otherwise one test's dump list or
    // sprite setting would reach the next.
    void TearDown() override { video_set_options(VideoOptions{}); }

    // Runs the clock to the start of absolute line n (plus ns). Each tick stops
    // at a field's line 0, so a tick per field.
    static void at_line(u64 n, u64 ns = 0) {
        g_now = line_ns(n) + ns;
        for (u64 i = 0; i <= n / 263 + 1; i++) video_tick(g_now);
    }
    // Reading and then clearing means each call returns only the interrupts raised since the one
    // before. Bits are sticky, so several HBlanks in between still show as a single bit.
    static u32 take_ist() {
        u32 v = scu_read(0xA4, 4);
        scu_write(0xA4, 0, 4);
        return v;
    }
    static std::vector<u8> save_video() {
        State s(false);
        video_state(s);
        return s.buffer();
    }
    // The count sits at byte 16 of the saved part, behind the 8-byte line count and the 8-byte
    // VBlank count. A change to that layout must be followed here and in partial_part.
    static i32 partial_lines() {
        std::vector<u8> b = save_video();
        i32 v;
        std::memcpy(&v, b.data() + 16, 4);
        return v;
    }
    static void tvmd(u16 v) { video_write(0x05F80000, v, 2); }
};

TEST_F(Video, next_blanking_line_ends_poll_windows_at_lines_0_and_1) {
    // 263 lines x 572000 / 9 ns is 16715111.1, rounded up to 16715112.
    const u64 field = video_frame_ns();
    struct Case {
        u64 t, expected;
    };
    const Case cases[] = {
        {0, line_ns(1)},                  // line 0: the next line is line 1
        {line_ns(1) - 1, line_ns(1)},     //
        {line_ns(1), field},              // line 1: line 0 of the next field
        {line_ns(100) + 5, field},        //
        {field - 1, field},               // line 262: the next line is line 0
        {field, line_ns(264)},            // line 0 again
        {line_ns(264), line_ns(263 * 2)}, //
    };
    EXPECT_EQ(field, 16715112u);
    EXPECT_EQ(line_ns(263), field);
    for (const Case& c : cases) EXPECT_EQ(video_next_blanking_line(c.t), c.expected) << "t = " << c.t;
    // The offsets within a group of nine lines.
    const u64 offsets[9] = {0, 63556, 127112, 190667, 254223, 317778, 381334, 444889, 508445};
    // Nine lines last exactly 572000 ns, so the rounding starts again with every group and never
    // accumulates. Three lines, for example, are 190666.67 ns and round up to 190667.
    for (u64 i = 0; i < 9; i++) EXPECT_EQ(line_ns(9 + i), 572000 + offsets[i]);
}

// Asked again and again within a line, across lines out of order and after
// the clock restarts at another epoch, the answer is the one worked out afresh.
TEST_F(Video, next_blanking_line_holds_for_any_order_of_times_and_epochs) {
    const auto line_of = [](u64 d) { return d / 572000 * 9 + d % 572000 * 9 / 572000; };
    const auto plain = [&](u64 epoch, u64 t) {
        u64 n = (t < epoch ? 0 : line_of(t - epoch)) + 1;
        u64 l = n % 263;
        return epoch + (l == 0 || l == 1 ? line_ns(n) : line_ns(n - l + 263));
    };
    // The fixed seed makes a failing sequence repeat on every run.
    std::mt19937_64 rng(231);
    u64 epoch = 0;
    for (int round = 0; round < 4; round++) {
        if (round > 0) {
            g_now = line_ns(263 * 3) + rng() % 50000000;
            video_clock_restart(0);
            // Mirrors what the restart is expected to do: the new epoch is the start of the line
            // being scanned, not g_now itself. Only when the old epoch lies after g_now, which a
            // later round can produce, does the epoch become g_now.
            epoch = epoch > g_now ? g_now : epoch + line_ns(line_of(g_now - epoch));
        }
        if (round == 3) {
            video_init(); // the epoch back at 0
            epoch = 0;
        }
        u64 t = rng() % 100000000;
        for (int i = 0; i < 3000; i++) {
            // The same line mostly, its edges, and now and then anywhere.
            switch (rng() % 6) {
            case 0:
                t = rng() % 100000000;
                break;
            case 1:
                // Lands on the exact first nanosecond of the next line. A following step back by 1
                // ns then tests the last nanosecond of the line before, where a rounding error
                // would show.
                t = epoch + line_ns(line_of(t > epoch ? t - epoch : 0) + 1);
                break;
            case 2:
                t = t > 0 ? t - 1 : 0;
                break;
            default:
                // A step is shorter than a third of a line, so several queries in a row usually
                // fall within the same line.
                t += rng() % 20000;
                break;
            }
            ASSERT_EQ(video_next_blanking_line(t), plain(epoch, t)) << "t = " << t << ", epoch " << epoch;
        }
    }
}

TEST_F(Video, tick_across_a_field_stops_at_line_0) {
    at_line(262);
    take_ist();
    g_now = line_ns(263 + 10);
    video_tick(g_now);
    EXPECT_EQ(take_ist(), 0x6u) << "VBlank-out and line 0's HBlank-in";
    EXPECT_EQ(vdp1_frame_changes(), 1u);
    video_tick(g_now);
    EXPECT_EQ(take_ist(), 0x4u) << "lines 1-10 come with the next call";
    EXPECT_TRUE(scu_read(0xA4, 4) == 0);
    // Line 11 begins later.
    g_now = line_ns(263 + 11) - 1;
    video_tick(g_now);
    EXPECT_EQ(take_ist(), 0u);
}

TEST_F(Video, event_trace_over_two_fields) {
    // Timer 0 at line 100, timer 1 on every line; a VDP1 list started at every
    // framebuffer change ends one line after VBlank-out.
    scu_write(0x90, 100, 4);
    // Turns the timers on; SetUp left them off.
    scu_write(0x98, 1, 4);
    // Makes drawing start by itself at each framebuffer change, so the list below runs once per
    // field without a further write.
    vdp1_reg_write(0x04, 2, 2);
    g_vdp1_vram[0] = 0x80;  // END
    std::string trace;
    for (u64 n = 1; n <= 2 * 263 + 1; n++) {
        // Advancing a single line at a time ties every raised bit to the line that raised it.
        at_line(n);
        u32 ist = take_ist();
        ASSERT_TRUE(ist & 4) << "HBlank-in at every line, line " << n;
        ASSERT_TRUE(ist & 16) << "timer 1 at every line";
        // HBlank-in and timer 1 were just checked and come on every line, so they are masked to
        // leave only the rarer events in the trace.
        ist &= ~u32(4 | 16);
        if (ist) trace += std::to_string(n % 263) + ":" + std::to_string(ist) + " ";
    }
    EXPECT_EQ(trace, "100:8 224:1 0:2 1:8192 100:8 224:1 0:2 1:8192 ");
    EXPECT_EQ(sat_vblanks(), 2u);
    EXPECT_EQ(video_frame_changes(), 2u);
    EXPECT_EQ(video_draws(), 2u);
}

TEST_F(Video, vblank_in_line_and_reference_field_end_follow_the_vertical_resolution) {
    struct Case {
        u16 tvmd;
        u64 vblank_line, reference_end;
    };
    const Case cases[] = {{0x8000, 224, 254}, {0x8010, 240, 262}, {0x8020, 224, 254}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tvmd);
        // Rewinds the clock and the VBlank count to 0 for each resolution, since the counts below
        // are absolute.
        SetUp();
        tvmd(c.tvmd);
        at_line(c.vblank_line - 1);
        EXPECT_EQ(sat_vblanks(), 0u);
        at_line(c.vblank_line);
        EXPECT_EQ(sat_vblanks(), 1u);
        at_line(c.reference_end - 1);
        EXPECT_FALSE(video_at_reference_field_end());
        at_line(c.reference_end);
        EXPECT_TRUE(video_at_reference_field_end());
        at_line(263);
        // Once reached, the answer stays true through the following field's visible lines and
        // turns false only at the next VBlank-in, as the remaining checks show.
        EXPECT_TRUE(video_at_reference_field_end()) << "line 0 is long past it";
        at_line(263 + c.vblank_line - 1);
        EXPECT_TRUE(video_at_reference_field_end());
        at_line(263 + c.vblank_line);
        EXPECT_FALSE(video_at_reference_field_end());
    }
}

TEST_F(Video, tvstat_and_vcnt_latch_the_raster) {
    struct Case {
        u64 line;    // absolute line
        u64 dot;     // dot within the line (427-dot lines)
        u8 status;   // TVSTAT low byte
    };
    // Rounds up so that the time falls inside the wanted dot and not at the end of the one before.
    // Dot 80 is 11907.4 ns into the line and becomes 11908.
    auto ns_of_dot = [](u64 dot) { return (dot * 572000 + 9 * 427 - 1) / (9 * 427); };
    // Status bits: 0x02 is ODD, 0x04 HBlank and 0x08 VBlank, so 0x0A is VBlank with ODD set. The
    // cases share one clock without a reset and ODD flips at each VBlank-in, so their lines must
    // stay in ascending order.
    const Case cases[] = {
        {10, 100, 0x00},      // mid-line, before VBlank, before the first VBlank-in (ODD 0)
        {10, 79, 0x04},       // HBlank before dot 80
        {10, 400, 0x04},      // HBlank from dot 400
        {224, 200, 0x0A},     // VBlank; the first VBlank-in made ODD 1
        {262, 200, 0x0A},     //
        {263 + 5, 200, 0x02}, // the next field: VBlank over
        {263 + 224, 200, 0x08},  // second VBlank-in: ODD back to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " dot " << c.dot);
        at_line(c.line, ns_of_dot(c.dot));
        EXPECT_EQ(video_read(0x05F80004, 2), c.status);
        EXPECT_EQ(video_read(0x05F80005, 1), c.status) << "the low byte alone";
        EXPECT_EQ(video_read(0x05F80004, 1), 0u);
        EXPECT_EQ(video_read(0x05F8000A, 2), c.line % 263);
        EXPECT_EQ(video_read(0x05F8000B, 1), c.line % 263 & 0xFF) << "the low byte alone";
        // The longword covers two registers; VCNT is the lower half, so the upper one is masked
        // off.
        EXPECT_EQ(video_read(0x05F80008, 4) & 0xFFFF, c.line % 263);
    }
}

TEST_F(Video, vdp2_registers_are_a_plain_image) {
    video_write(0x05F80070, 0x12345678, 4);
    EXPECT_EQ(video_read(0x05F80070, 4), 0x12345678u);
    EXPECT_EQ(video_read(0x05F80071, 1), 0x34u);
    // TVSTAT is the exception to the plain image: a write lands in the array, but the next read
    // latches the raster over it.
    video_write(0x05F80004, 0xFFFF, 2);
    EXPECT_EQ(g_vdp2_regs[4], 0xFF) << "stored until the next latch";
    EXPECT_EQ(video_read(0x05F80004, 2), 0x0004u) << "latched: line 0, dot 0 is in HBlank";
    video_reboot();
    EXPECT_EQ(video_read(0x05F80070, 4), 0u);
}

TEST_F(Video, video_bus_reaches_its_memories) {
    struct Case {
        const char* name;
        u32 write_at, read_at;
        int size;
        const u8* memory;
        u32 index;
    };
    const Case cases[] = {
        {"VDP1 VRAM", 0x05C01230, 0x05C01230, 4, g_vdp1_vram, 0x1230},
        {"VDP2 VRAM, mirrored", 0x05E81234, 0x05E01234, 2, g_vdp2_vram, 0x1234},
        {"colour RAM, mirrored", 0x05F40FFE, 0x05F00FFE, 2, g_vdp2_cram, 0xFFE},
        {"VDP2 VRAM at its end wraps inside", 0x05E7FFFE, 0x05E7FFFE, 2, g_vdp2_vram, 0x7FFFE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values have 0xA1 as their top byte. Finding it at the lowest index of the array
        // proves big-endian order, and looking in the memory itself catches a read and a write
        // that are wrong in the same way.
        u32 value = c.size == 4 ? 0xA1B2C3D4 : 0xA1B2;
        video_write(c.write_at, value, c.size);
        EXPECT_EQ(video_read(c.read_at, c.size), value);
        EXPECT_EQ(c.memory[c.index], 0xA1);
    }
    video_write(0x05C80002, 0xBEEF, 2);
    // Framebuffer cells are 16-bit words, so byte offset 2 is index 1.
    EXPECT_EQ(g_fb[0][1], 0xBEEF) << "the framebuffer being drawn";
    EXPECT_EQ(video_read(0x05C80002, 2), 0xBEEFu);
    video_write(0x05D00006, 0x0421, 2);
    EXPECT_EQ(video_read(0x05D00006, 2), 0x0421u) << "VDP1 EWDR";
    EXPECT_EQ(video_read(0x05D00016, 2), 0x1000u) << "VDP1 MODR";
}

TEST_F(Video, video_owns_its_window) {
    struct Case {
        u32 address;
        bool owned;
    };
    // Where a false entry directly follows a true one by address, as 0x05D0001F and 0x05D00020 do,
    // the pair pins the last owned byte of a range.
    const Case cases[] = {{0x05A00000, true}, {0x05B00FFF, true}, {0x05B01000, false}, {0x05C00000, true},
                          {0x05D0001F, true}, {0x05D00020, false}, {0x05E00000, true}, {0x05F801FF, true},
                          {0x05F80200, false}, {0x05FE0000, false}};
    for (const Case& c : cases) EXPECT_EQ(video_owns(c.address), c.owned) << std::hex << c.address;
}

TEST_F(Video, vblank_dump_is_written_for_listed_vblanks_only) {
    std::filesystem::path out = std::filesystem::path(testing::TempDir()) / "video_dump_test";
    // Files left by an interrupted run would otherwise appear in the directory listing below.
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    VideoOptions o = video_options();
    o.out = out.string();
    // VBlanks are numbered from 0. The list also checks that 12 is read as one number: taken digit
    // by digit it would produce a dump-1.bin as well.
    o.dump = "2,12";
    video_set_options(o);
    g_vdp2_regs[0x1FF] = 0x5A;
    // Reaches the VBlank-in numbered 12, which is the thirteenth.
    at_line(263 * 12 + 224);
    ASSERT_EQ(sat_vblanks(), 13u);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(out)) names.push_back(e.path().filename().string());
    // Directory order is unspecified. Sorted as text, dump-12.bin comes before dump-2.bin.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"dump-12.bin", "dump-2.bin"}));
    EXPECT_EQ(std::filesystem::file_size(out / "dump-2.bin"), 1315360u);
    std::ifstream f(out / "dump-2.bin", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(u8(bytes.back()), 0x5A) << "the VDP2 registers come last";
    std::filesystem::remove_all(out);
}

TEST_F(Video, scan_end_of_smpc_commands) {
    const u64 vin = line_ns(224), last = line_ns(262), next_vin = line_ns(263 + 224);
    struct Case {
        u64 t;
        bool late;
        u64 expected;
    };
    const Case cases[] = {
        {1000, false, 1000 + 357500},
        {1000, true, vin - 1250000},            // late: not before 1.25 ms ahead of VBlank-in
        {vin - 100000, true, vin - 100000 + 357500},
        {vin + 10, false, last + 357500},      // in VBlank: from line 262
        {last + 10, false, last + 10 + 357500},
        {vin + 10, true, next_vin - 1250000},
    };
    for (const Case& c : cases) EXPECT_EQ(saturn_scan_end(c.t, c.late), c.expected) << c.t << " " << c.late;
}

// Starts in the second field with the display on. The expected compositions happen although
// g_cfg.headless is set; the headless flag in VideoOptions is the one that suppresses them.
class MidField : public Video {
  protected:
    void SetUp() override {
        Video::SetUp();
        tvmd(0x8000);      // display on, 320 x 224
        at_line(263 + 1);  // past the first VBlank-in
    }
    static u64 dot_ns(u64 dot) { return (dot * 572000 + 9 * 427 - 1) / (9 * 427); }
};

TEST_F(MidField, writes_compose_the_lines_already_scanned) {
    struct Case {
        const char* name;
        u64 line, dot;
        bool same_value;
        i32 lines;
    };
    const Case cases[] = {
        {"dot 50: the line is not visible yet", 100, 50, false, 100},
        {"dot 90: the line being scanned counts", 100, 90, false, 101},
        {"the same value again composes nothing", 100, 90, true, 0},
        {"in VBlank nothing is composed", 230, 90, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Set directly in the array, because a write over the bus could itself compose lines. The
        // register then holds 0x0001, which the same-value case writes again.
        g_vdp2_regs[0x71] = 0x01;
        at_line(263 + c.line, dot_ns(c.dot));
        video_write(0x05F80070, c.same_value ? 0x0001 : 0x0002, 2);
        EXPECT_EQ(partial_lines(), c.lines);
    }
}

TEST_F(MidField, nothing_is_composed_when_no_one_sees_the_picture_or_with_early_sprites) {
    VideoOptions o = video_options();
    o.headless = true;
    video_set_options(o);
    at_line(263 + 100, dot_ns(90));
    video_write(0x05E00000, 0x1234, 2);
    EXPECT_EQ(partial_lines(), 0);
    o.headless = false;
    o.early_sprites = true;
    video_set_options(o);
    // Each write here uses a new value, since repeating the old one would compose nothing whatever
    // the options say.
    video_write(0x05E00000, 0x4321, 2);
    EXPECT_EQ(partial_lines(), 0);
    o.early_sprites = false;
    video_set_options(o);
    video_write(0x05E00000, 0x5555, 2);
    EXPECT_EQ(partial_lines(), 101);
    at_line(2 * 263);
    EXPECT_EQ(partial_lines(), 0) << "line 0 starts afresh";
}

// A "video" part with partial lines: line_count, vblank_count, lines, mode, width, pixels, epoch.
std::vector<u8> partial_part(i32 lines, u16 mode, i32 width, u32 marker) {
    // Fields are packed without padding in the host's byte order: lines at byte 16, mode at 20,
    // width at 22, pixels from 26 and the epoch in the last 8 bytes.
    std::vector<u8> b;
    auto put = [&](const void* p, size_t n) { b.insert(b.end(), (const u8*)p, (const u8*)p + n); };
    u64 line = 263 + 50, vblank = 1, epoch = 0;
    put(&line, 8);
    put(&vblank, 8);
    put(&lines, 4);
    put(&mode, 2);
    put(&width, 4);
    // Double density, 3 in the mode's bits 6 and 7, stores two rows per line: 100 lines in mode
    // 0xC3 take 200 rows.
    size_t rows = size_t(lines) << ((mode >> 6) == 3 ? 1 : 0);
    std::vector<u32> pixels(size_t(width) * rows, marker);
    put(pixels.data(), pixels.size() * 4);
    put(&epoch, 8);
    return b;
}

void load_video(const std::vector<u8>& bytes) {
    State s(true, bytes);
    video_state(s);
    // Bytes left over would mean that the reader and the part disagree on the layout.
    EXPECT_TRUE(s.at_end());
}

// Turns a refusal into its message; a part that loads gives an empty one.
std::string load_error(const std::vector<u8>& bytes) {
    try {
        load_video(bytes);
    } catch (const StateError& e) {
        return e.message;
    }
    return "";
}

TEST_F(MidField, state_keeps_partial_lines_and_they_reach_the_picture) {
    load_video(partial_part(40, 0x00, 320, 0x00ABCDEF));
    EXPECT_EQ(partial_lines(), 40);
    std::vector<u8> again = save_video();
    // Saving right after loading must give back the same bytes, epoch included.
    EXPECT_EQ(again, partial_part(40, 0x00, 320, 0x00ABCDEF));
    tvmd(0x8000);
    Frame out;
    vdp2_compose(out);
    ASSERT_EQ(out.width, 320);
    ASSERT_EQ(out.height, 224);
    EXPECT_EQ(out.pixels[0], 0x00ABCDEFu);
    EXPECT_EQ(out.pixels[320 * 40 - 1], 0x00ABCDEFu);
    EXPECT_EQ(out.pixels[320 * 40], 0u) << "the lines after them are composed now";
}

TEST_F(MidField, state_refuses_partial_lines_that_its_mode_cannot_have) {
    struct Case {
        const char* name;
        i32 lines;
        u16 mode;
        i32 width;
    };
    const Case cases[] = {
        {"width 336", 10, 0x00, 336},
        {"320 dots in a 352-dot mode", 10, 0x01, 320},
        {"more lines than the mode shows before VBlank", 230, 0x00, 320},
        {"more than 240 lines", 241, 0x10, 320},
        {"negative", -5, 0x00, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A negative count would turn into an enormous row count, so the part is built with at
        // least one line and the real count is patched in afterwards.
        std::vector<u8> b = partial_part(std::max(c.lines, 1), c.mode, c.width, 1);
        std::memcpy(b.data() + 16, &c.lines, 4);
        EXPECT_EQ(load_error(b), "invalid Saturn scanout dimensions");
    }
    // Mode 0x10 allows 240 lines but is 320 dots wide, so here the width alone is wrong; 0x11
    // accepts the same size.
    EXPECT_EQ(load_error(partial_part(240, 0x10, 352, 1)), "invalid Saturn scanout dimensions");
    EXPECT_EQ(load_error(partial_part(240, 0x11, 352, 1)), "");
    EXPECT_EQ(load_error(partial_part(100, 0xC3, 704, 1)), "") << "double density: twice the rows";
}

TEST_F(MidField, older_part_without_partial_lines_or_epoch_derives_the_epoch) {
    std::vector<u8> b(16);
    u64 line = 1000, vblank = 3;
    std::memcpy(b.data(), &line, 8);
    std::memcpy(b.data() + 8, &vblank, 8);
    load_video(b);
    EXPECT_EQ(sat_vblanks(), 3u);
    EXPECT_EQ(partial_lines(), 0);
    // The current line now begins at line_count x 63556 ns.
    g_now = 1000 * 63556;
    EXPECT_EQ(video_next_blanking_line(g_now), 1000 * 63556 + line_ns(1052) - line_ns(1000));
    std::vector<u8> saved = save_video();
    u64 epoch;
    std::memcpy(&epoch, saved.data() + saved.size() - 8, 8);
    // 63556000 - 63555556 = 444 ns. The older count used a rounded line length, and the epoch
    // absorbs the difference so that the current line keeps its number.
    EXPECT_EQ(epoch, 1000 * 63556 - line_ns(1000));
}

TEST_F(MidField, short_part_is_refused) {
    std::vector<u8> b = partial_part(40, 0x00, 320, 1);
    // The 26 header bytes survive and promise 51200 bytes of pixels, of which only 74 are left.
    b.resize(100);
    EXPECT_EQ(load_error(b), "a part is shorter than this build reads");
}

}  // namespace
