// The command-list walk, its jump modes and limits, draw timing and the draw
// end, the register file, framebuffer change and erase.
#include <random>

#include "tests/video/vdp1/vdp1_builder.h"

namespace vdp1_test {
namespace {

using List = Vdp1Test;

u32 ist() { return scu_read(0xA4, 4); }

TEST_F(List, list_that_starts_with_end_draws_nothing_and_ends_after_one_fetch) {
    Table t;
    t.end();
    reg(0x04, 1);
    u64 start = sat_now();
    vdp1_tick(start + onchip_phi_ns(16) - 1);
    EXPECT_EQ(vdp1_reg_read(0x10, 2) & 2, 0u) << "the draw end waits for the fetch's 16 clocks";
    EXPECT_EQ(ist() & (1u << 13), 0u);
    vdp1_tick(start + onchip_phi_ns(16));
    EXPECT_EQ(vdp1_reg_read(0x10, 2), 3u) << "CEF set; BEF took the CEF of before the draw start";
    EXPECT_EQ(vdp1_reg_read(0x12, 2), 0u) << "LOPR";
    EXPECT_NE(ist() & (1u << 13), 0u) << "sprite draw end interrupt";
    EXPECT_TRUE(written().empty());
}

TEST_F(List, jump_modes_walk_the_table_as_linked) {
    // Each case lays out dots at x = slot; the drawn x values show the walk.
    struct Case {
        const char* name;
        std::vector<Entry> table;  // entry i at address 32 * i
        std::vector<int> drawn;
    };
    auto dot = [](int x, u16 ctrl = 0, u16 link = 0) {
        return Entry{u16(kPolygon | ctrl), link, 0, 0x8001, 0, 0, i16(x), 0, i16(x), 0, i16(x), 0, i16(x), 0};
    };
    auto link = [](int slot) { return u16(slot * 32 / 8); };
    const Case cases[] = {
        {"skip with assign jumps without drawing", {dot(0, kSkip | kJumpAssign, link(3)), dot(1), dot(2), dot(3), {kEnd}}, {3}},
        {"assign jumps after drawing", {dot(0, kJumpAssign, link(2)), dot(1), dot(2), {kEnd}}, {0, 2}},
        {"call returns behind the call",
         {dot(0, kJumpCall, link(3)), dot(1), {kEnd}, dot(3), dot(4, kJumpReturn)},
         {0, 3, 4, 1}},
        {"a call inside a call keeps the first return address",
         {dot(0, kJumpCall, link(3)), dot(1), {kEnd}, dot(3, kJumpCall, link(5)), dot(4), dot(5, kJumpReturn)},
         {0, 3, 5, 1}},
        {"return without a call continues with the next command", {dot(0, kJumpReturn), dot(1), {kEnd}}, {0, 1}},
        {"skipped return still returns", {dot(0, kJumpCall, link(2)), {kEnd}, dot(2, kSkip | kJumpReturn), dot(3)}, {0}},
        {"commands 12-15 are passed over", {Entry{12}, Entry{15}, dot(2), {kEnd}}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (size_t i = 0; i < c.table.size(); i++) write_entry(u32(32 * i), c.table[i]);
        draw_now();
        std::vector<int> xs;
        for (auto [x, y] : written()) xs.push_back(x);
        std::vector<int> expected = c.drawn;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(xs, expected);
        EXPECT_EQ(vdp1_reg_read(0x10, 2) & 2, 2u);
    }
}

TEST_F(List, call_and_return_draw_in_call_order) {
    // Order: every dot blends half-transparently over the one before, so the
    // walk order shows in the final value of one shared cell.
    Table t;
    auto half = [](u16 colour, u16 ctrl, u16 link) {
        return Entry{u16(kPolygon | ctrl), link, 3, colour, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    };
    write_entry(0, half(0x8000 | 31, kJumpCall, 3 * 4));  // red
    write_entry(32, half(0x8000 | 31 << 10, 0, 0));        // blue, after the return
    write_entry(64, Entry{kEnd});
    write_entry(96, half(0x8000 | 31 << 5, kJumpReturn, 0));  // green, in the call
    draw_now();
    // red, then green over red, then blue over that.
    u16 c = 0x8000 | 31;
    auto blend = [](u16 old, u16 col) { return u16((old + col - ((old ^ col) & 0x8421)) >> 1); };
    c = blend(c, 0x8000 | 31 << 5);
    c = blend(c, 0x8000 | 31 << 10);
    EXPECT_EQ(cell(0, 0), c);
}

TEST_F(List, command_limit_ends_the_list_after_20000_fetches) {
    // One dot command that jumps to itself: the list would never end.
    write_entry(0, Entry{u16(kPolygon | kJumpAssign), 0, 0, 0x8001});
    reg(0x04, 1);
    u64 start = sat_now();
    vdp1_tick(~u64(0) >> 1);
    // 19999 dots of 16 + 12 + 1 clocks plus 48/256 each, then the 20000th fetch.
    u64 clocks = 20000 * 16 + 19999 * 13 + 19999 * 48 / 256;
    EXPECT_EQ(vdp1::g_vdp1.next_due - start, onchip_phi_ns(clocks));
    EXPECT_EQ(vdp1_reg_read(0x12, 2), 0u);
    EXPECT_EQ(vdp1_reg_read(0x10, 2) & 2, 2u) << "a cut-off list still signals its end";
    EXPECT_FALSE(vdp1::g_vdp1.list_ended);
}

TEST_F(List, pixel_work_limit_ends_the_list_at_the_next_fetch) {
    // Two polygons of 1300 rows of 1600 dots beside the window: unclipped,
    // every dot is a step, and the second reaches the limit.
    Table t;
    t.polygon(320, 300, 1919, 300, 1919, 1599, 320, 1599, 0x8001, kPreclipOff);
    t.polygon(320, 300, 1919, 300, 1919, 1599, 320, 1599, 0x8001, kPreclipOff);
    u32 next = t.dot(5, 5, 0x8002);
    t.end();
    draw_now();
    EXPECT_EQ(vdp1::g_vdp1.pixel_work, 4000000u);
    EXPECT_EQ(vdp1_reg_read(0x12, 2), next / 8) << "LOPR names the command that was not drawn";
    EXPECT_NE(cell(5, 5), 0x8002);
    EXPECT_FALSE(vdp1::g_vdp1.list_ended);
}

TEST_F(List, quadrilateral_from_the_list_is_drawn_row_by_row_in_time) {
    Table t;
    for (int i = 0; i < 16 * 16; i++) g_vdp1_vram[0x1000 + i] = 1;
    t.sprite(0, 0, 16, 16, 0x1000, mode_bits(4), 0x8000);
    t.end();
    reg(0x04, 1);
    u64 start = sat_now();
    // The fetch takes 16 clocks; each row 12 + 16 dots + 16 * 48 / 256.
    vdp1_tick(start + onchip_phi_ns(16 + 31 * 4));
    for (int y = 0; y < 16; y++) EXPECT_EQ(cell(0, y) != 0, y <= 4) << "row " << y;
    vdp1_tick(~u64(0) >> 1);
    EXPECT_EQ(end_ns(), onchip_phi_ns(16 + 31 * 16 + 16));
    EXPECT_EQ(cell(15, 15), 0x8001);
}

TEST_F(List, cpu_write_to_vram_lands_after_the_commands_already_due) {
    Table t;
    t.dot(0, 0, 0x8001);
    t.dot(1, 0, 0x8002);
    t.end();
    reg(0x04, 1);
    u64 start = sat_now();
    // The first dot is fetched and drawn by 16 + 13 clocks; the second is due then.
    g_now = start + onchip_phi_ns(16 + 13) - 1;
    video_write(0x05C00000 + 6, 0x8005, 2);       // the first dot's colour: too late
    video_write(0x05C00000 + 32 + 6, 0x8003, 2);  // the second dot's colour: in time
    vdp1_tick(~u64(0) >> 1);
    EXPECT_EQ(cell(0, 0), 0x8001);
    EXPECT_EQ(cell(1, 0), 0x8003);
}

TEST_F(List, register_writes) {
    struct Case {
        const char* name;
        u32 offset;
        u32 value;
        int size;
        u16 tvmr, fbcr, ptmr, endr, reg7;
        bool draws;
    };
    const Case cases[] = {
        {"32 bits at 02 set FBCR and PTMR and start drawing", 0x02, 0x00080001, 4, 0, 0x0008, 1, 0, 0, true},
        {"32 bits at 00 set TVMR and FBCR", 0x00, 0x00010003, 4, 1, 3, 0, 0, 0, false},
        {"32 bits at 0E keep the upper half only", 0x0E, 0x12345678, 4, 0, 0, 0, 0, 0x1234, false},
        {"32 bits at 0C set ENDR and register 7", 0x0C, 0xAAAA5555, 4, 0, 0, 0, 0xAAAA, 0x5555, false},
        {"16 bits at 04 with 2 wait for the change", 0x04, 2, 2, 0, 0, 2, 0, 0, false},
        {"writes to 10-1F are dropped", 0x10, 0xFFFFFFFF, 4, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Table t;
        t.end();
        vdp1_reg_write(c.offset, c.value, c.size);
        EXPECT_EQ(vdp1_reg_read(0x00, 2), c.tvmr);
        EXPECT_EQ(vdp1_reg_read(0x02, 2), c.fbcr);
        EXPECT_EQ(vdp1_reg_read(0x04, 2), c.ptmr);
        EXPECT_EQ(vdp1_reg_read(0x0C, 2), c.endr);
        EXPECT_EQ(vdp1_reg_read(0x0E, 2), c.reg7);
        EXPECT_EQ(vdp1_reg_read(0x10, 2), c.draws ? 1u : 2u) << "EDSR: BEF takes CEF at the draw start";
        EXPECT_EQ(vdp1_reg_read(0x16, 2), 0x1000u) << "MODR";
        EXPECT_EQ(vdp1_draws(), c.draws ? 1u : 0u);
    }
}

TEST_F(List, register_reads_by_size) {
    reg(0x00, 0x0001);
    reg(0x06, 0x1234);
    reg(0x08, 0x5678);
    EXPECT_EQ(vdp1_reg_read(0x06, 1), 0x12u);
    EXPECT_EQ(vdp1_reg_read(0x07, 1), 0x34u);
    EXPECT_EQ(vdp1_reg_read(0x06, 4), 0x12345678u);
    EXPECT_EQ(vdp1_reg_read(0x1E, 4), 0x00000001u) << "the second half wraps to TVMR";
}

using ListDeath = Vdp1Test;

TEST_F(ListDeath, byte_write_to_a_register_stops_the_run) {
    EXPECT_DEATH(vdp1_reg_write(0x05, 1, 1), "byte write to VDP1 register 05");
}

TEST_F(ListDeath, tvmr_with_bits_1_and_0_set_stops_at_draw_start) {
    reg(0x00, 3);
    EXPECT_DEATH(reg(0x04, 1), "VDP1: unsupported TVMR 0003");
}

TEST_F(List, manual_change_and_erase_wait_for_their_requests) {
    reg(0x06, 0x7FFF);  // erase colour
    reg(0x08, 0);
    reg(0x0A, u16(1 << 9 | 0));  // X3 = 8, Y3 = 0: one row of eight dots
    reg(0x02, 2);                // manual mode with an erase request
    EXPECT_EQ(vdp1::g_vdp1.draw_index, 0);
    vdp1_vblank_out();
    EXPECT_EQ(vdp1::g_vdp1.draw_index, 0) << "no change without a request";
    EXPECT_EQ(cell(0, 0, 1), 0) << "the erase comes one VBlank-out later";
    vdp1_vblank_out();
    EXPECT_EQ(cell(0, 0, 1), 0x7FFF);
    EXPECT_EQ(cell(8, 0, 1), 0);
    reg(0x02, 3);  // change request
    vdp1_vblank_out();
    EXPECT_EQ(vdp1::g_vdp1.draw_index, 1);
    EXPECT_EQ(vdp1_frame_changes(), 1u);
    vdp1_vblank_out();
    EXPECT_EQ(vdp1::g_vdp1.draw_index, 1) << "a request serves one change";
}

TEST_F(List, automatic_mode_changes_every_field_and_starts_the_list) {
    Table t;
    t.dot(0, 0, 0x8001);
    t.end();
    reg(0x04, 2);
    vdp1_vblank_out();
    EXPECT_EQ(vdp1::g_vdp1.draw_index, 1);
    EXPECT_EQ(vdp1_draws(), 1u);
    vdp1_tick(~u64(0) >> 1);
    EXPECT_EQ(cell(0, 0, 1), 0x8001);
    // The next VBlank-out erases the framebuffer shown until now, shows the
    // new picture and draws again into the erased one.
    cell_ref(3, 3, 0) = 0x1111;
    reg(0x0A, u16(64 << 9 | 255));  // the whole framebuffer, erase colour 0
    vdp1_vblank_out();
    EXPECT_EQ(vdp1::g_vdp1.draw_index, 0);
    EXPECT_EQ(vdp1_dot(0, 0, false), 0x8001);
    EXPECT_EQ(cell(3, 3, 0), 0);
    EXPECT_EQ(vdp1_draws(), 2u);
    vdp1_vblank_out();
    EXPECT_EQ(cell(0, 0, 1), 0) << "erased before it is drawn into again";
}

TEST_F(List, erase_window_limits) {
    struct Case {
        const char* name;
        u16 ewlr, ewrr;
        int first_row, last_row, first_col, end_col;  // erased rectangle, empty when last_row < first_row
    };
    const Case cases[] = {
        {"Y1 = 256 erases nothing", 256, u16(2 << 9 | 300), 0, -1, 0, 0},
        {"Y3 below Y1 erases nothing", 10, u16(2 << 9 | 5), 0, -1, 0, 0},
        {"X3 x 8 beyond 512 is cut to 512", u16(60 << 9 | 3), u16(127 << 9 | 4), 3, 4, 480, 512},
        {"Y3 beyond 255 stops at 255", 250, u16(1 << 9 | 400), 250, 255, 0, 8},
        {"X1 at X3 erases nothing", u16(4 << 9), u16(4 << 9 | 10), 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        reg(0x06, 0x0421);
        reg(0x08, c.ewlr);
        reg(0x0A, c.ewrr);
        vdp1::g_vdp1.erase_pending = true;
        vdp1_vblank_out();  // erases framebuffer 1, then changes
        int erased = 0;
        for (int y = 0; y < 256; y++)
            for (int x = 0; x < 512; x++) {
                bool in = y >= c.first_row && y <= c.last_row && x >= c.first_col && x < c.end_col;
                if (g_fb[1][y * 512 + x] == 0x0421) erased++;
                if (in != (g_fb[1][y * 512 + x] == 0x0421)) {
                    ADD_FAILURE() << "at " << x << "," << y;
                    y = 256;
                    break;
                }
            }
        int expected = c.last_row < c.first_row ? 0 : (c.last_row - c.first_row + 1) * (c.end_col - c.first_col);
        EXPECT_EQ(erased, expected);
    }
}

TEST_F(List, full_height_buffer_is_drawn_and_erased_with_its_framebuffer) {
    Table t;
    t.dot(2, 3, 0x8001);  // odd row: with DIL = 1 it also lands in row 1 of the framebuffer
    t.dot(4, 6, 0x8002);  // even row: full-height buffer only
    t.end();
    reg(0x02, 0x0C);  // DIE, DIL = 1
    draw_now();
    EXPECT_EQ(g_hi[0][3 * 1024 + 2], 0x8001);
    EXPECT_EQ(g_hi[0][6 * 1024 + 4], 0x8002);
    EXPECT_EQ(cell(2, 1), 0x8001);
    EXPECT_EQ(cell(4, 3), 0);
    // Shown after the change, the full-height dots come from the full-height buffer.
    reg(0x02, 0x0F);  // manual change request
    vdp1_vblank_out();
    EXPECT_EQ(vdp1_dot(4, 6, true), 0x8002);
    EXPECT_EQ(vdp1_dot(2, 1, false), 0x8001);
    // Its erase covers the full-height rows 2 x Y1 to 2 x Y3 + 1.
    reg(0x06, 0x0001);
    reg(0x08, 0);
    reg(0x0A, u16(1 << 9 | 3));
    vdp1::g_vdp1.erase_pending = true;
    reg(0x02, 0x0E);  // manual, no change: the erase alone
    vdp1_vblank_out();
    EXPECT_EQ(g_hi[0][6 * 1024 + 4], 0x0001);
    EXPECT_EQ(g_hi[0][7 * 1024 + 4], 0x0001);
    EXPECT_EQ(g_hi[0][8 * 1024 + 4], 0);
}

TEST_F(List, cpu_framebuffer_access_by_size) {
    vdp1_fb_write(0x10, 0xABCD, 2);
    EXPECT_EQ(cell(8, 0), 0xABCD);
    vdp1_fb_write(0x11, 0x12, 1);
    EXPECT_EQ(cell(8, 0), 0xAB12);
    vdp1_fb_write(0x3FFFE, 0x11112222, 4);  // the second cell wraps to the first
    EXPECT_EQ(cell(511, 255), 0x1111);
    EXPECT_EQ(cell(0, 0), 0x2222);
    EXPECT_EQ(vdp1_fb_read(0x10, 1), 0xABu);
    EXPECT_EQ(vdp1_fb_read(0x10, 4), 0xAB120000u);
}

TEST_F(List, dump_holds_vram_the_drawn_framebuffer_and_the_registers) {
    g_vdp1_vram[5] = 0x5A;
    cell_ref(1, 0) = 0x1234;
    reg(0x06, 0xBEEF);
    std::FILE* f = std::tmpfile();
    ASSERT_TRUE(f);
    vdp1_dump(f);
    std::vector<u8> bytes(size_t(std::ftell(f)));
    std::rewind(f);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    ASSERT_EQ(bytes.size(), 524288u + 262144u + 32u);
    EXPECT_EQ(bytes[5], 0x5A);
    EXPECT_EQ(bytes[524288 + 2], 0x12);
    EXPECT_EQ(bytes[524288 + 3], 0x34);
    EXPECT_EQ(bytes[524288 + 262144 + 6], 0xBE);
    EXPECT_EQ(bytes[524288 + 262144 + 7], 0xEF);
}

// The compositor takes the sprite layer a row at a time: every row must hold
// the dots it would take one by one, in every way of showing the frames.
TEST_F(List, a_row_of_dots_is_the_dots_one_by_one) {
    std::mt19937 rng(7);
    for (u16& c : g_fb[0]) c = u16(rng());
    for (u16& c : g_fb[1]) c = u16(rng());
    for (u16& c : g_hi[1]) c = u16(rng());
    for (u16& c : g_ifb) c = u16(rng());
    vdp1::Vdp1& v = vdp1::g_vdp1;
    for (int way = 0; way < 16; way++) {
        v.show_ifb = way & 1;
        v.show_early = way & 2;
        v.regs[vdp1::TVMR] = u16((way >> 2) & 1);
        v.interlace_drawn[1] = way & 8;
        v.interlace_drawn[0] = false;
        v.draw_index = 0;
        for (bool full_height : {false, true})
            for (int y : {-1, 0, 100, 255, 256, 300, 511, 512}) {
                SCOPED_TRACE(testing::Message() << "way " << way << " full height " << full_height << " y " << y);
                for (int width : {1, 320, 513, 704, 1100}) {
                    std::vector<u16> row(size_t(width) + 1, 0x5A5A);
                    vdp1_row(y, width, full_height, row.data());
                    int wrong = 0;
                    for (int x = 0; x < width; x++) wrong += row[size_t(x)] != vdp1_dot(x, y, full_height);
                    EXPECT_EQ(wrong, 0) << "width " << width;
                    EXPECT_EQ(row[size_t(width)], 0x5A5A) << "written past the row";
                }
            }
    }
}

}  // namespace
}  // namespace vdp1_test
