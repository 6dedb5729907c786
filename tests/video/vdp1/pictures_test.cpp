// Early, preview and interpolated sprite pictures.
#include "tests/video/vdp1/vdp1_builder.h"

namespace vdp1_test {
namespace {

class Pictures : public Vdp1Test {
  protected:
    void SetUp() override {
        Vdp1Test::SetUp();
        std::memset(g_wram_h, 0, kWorkRamSize);
    }
    static void options(bool early, bool preview, bool interp) {
        VideoOptions o;
        o.early_sprites = early;
        o.preview_sprites = preview;
        o.interp = interp;
        video_set_options(o);
    }
    static void combat() {
        g_wram_h[0x8FFB8] = 6;
        g_wram_h[0x8FFB9] = 2;
    }
    // An empty list whose first command word is first_word (the game's combat
    // list starts with 0x5000), drawn at a framebuffer change.
    static void draw_a_list_headed_by(u16 first_word) {
        Table t;
        t.add(Entry{first_word, 0x40 / 8});
        t.at = 0x40;
        t.end();
        reg(0x04, 2);
        vdp1_vblank_out();
        vdp1_tick(~u64(0) >> 1);
    }
};

TEST_F(Pictures, early_sprites_show_a_list_that_ended_at_end) {
    struct Case {
        const char* name;
        bool early;
        bool finish;  // the list runs to its end before VBlank-in
        bool cut;     // the list ends by the command limit instead of END
        u16 fbcr;
        bool shown_early;
    };
    const Case cases[] = {
        {"ended at END", true, true, false, 0, true},
        {"still drawing", true, false, false, 0, false},
        {"cut off by the command limit", true, true, true, 0, false},
        {"manual framebuffer change", true, true, false, 0x02, false},
        {"setting off", false, true, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        options(c.early, true, false);
        Table t;
        t.dot(1, 1, 0x8001, c.cut ? kJumpAssign : 0);
        if (!c.cut) t.end();
        reg(0x02, c.fbcr);
        reg(0x04, 1);
        if (c.finish) vdp1_tick(~u64(0) >> 1);
        EXPECT_FALSE(vdp1_interp_field(true));
        EXPECT_EQ(vdp1_dot(1, 1, false), c.shown_early ? 0x8001 : 0);
    }
}

TEST_F(Pictures, preview_draws_the_prepared_list_into_its_own_picture) {
    options(true, true, false);
    combat();
    // The game's combat list: a skipped jump at 0 over its header.
    Table t;
    t.add(Entry{u16(kSkip | kJumpAssign), 0x40 / 8});
    t.at = 0x40;
    t.dot(2, 2, 0x8002);
    t.end();
    reg(0x04, 2);      // draw at every change
    vdp1_vblank_out();  // change: draws into framebuffer 1, framebuffer 0 to be erased
    vdp1_tick(~u64(0) >> 1);
    g_fb[0][5 * 512 + 5] = 0x1234;  // the shown framebuffer's old picture
    reg(0x0A, u16(1 << 9 | 1));     // erase window: rows 0-1, columns 0-7
    reg(0x06, 0x0777);
    g_fb[0][1 * 512 + 1] = 0x1111;
    // The list that the next frame will draw has changed meanwhile.
    write_entry(0x40, Entry{kPolygon, 0, 0, 0x8003, 0, 0, 3, 3, 3, 3, 3, 3, 3, 3});
    EXPECT_FALSE(vdp1_interp_field(true));
    EXPECT_TRUE(vdp1::g_vdp1.show_ifb);
    EXPECT_EQ(vdp1_dot(3, 3, false), 0x8003) << "the prepared list";
    EXPECT_EQ(vdp1_dot(5, 5, false), 0x1234) << "over the shown picture";
    EXPECT_EQ(vdp1_dot(1, 1, false), 0x0777) << "erased as the next VBlank-out will";
    EXPECT_EQ(cell(1, 1, 0), 0x1111) << "the framebuffers are untouched";
    EXPECT_EQ(vdp1::g_vdp1.draw_target, g_fb[1]);
}

TEST_F(Pictures, preview_needs_combat_and_the_game_s_list) {
    struct Case {
        const char* name;
        bool combat;
        u16 first_word;
        bool preview_setting;
        bool shows;
    };
    const Case cases[] = {
        {"combat", true, 0x5000, true, true},
        {"not in combat", false, 0x5000, true, false},
        {"another list", true, 0x4000, true, false},
        {"setting off", true, 0x5000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        options(true, c.preview_setting, false);
        if (c.combat) combat();
        draw_a_list_headed_by(c.first_word);
        vdp1_interp_field(false);
        EXPECT_FALSE(vdp1::g_vdp1.show_ifb) << "nothing is composed";
        vdp1_interp_field(true);
        EXPECT_EQ(vdp1::g_vdp1.show_ifb, c.shows);
    }
}

// The combat test of the preview: the Saturn game's mode 6 with sub-mode 2, the
// arcade game's mode 6 alone, each at its own address.
TEST_F(Pictures, each_program_s_combat_is_read_from_its_own_mode_byte) {
    struct Case {
        const char* name;
        bool arcade;
        u32 mode_at;
        u8 mode, sub_mode;
        bool shows;
    };
    const Case cases[] = {
        {"saturn combat", false, 0x0608FFB8, 6, 2, true},
        {"saturn mode 6, sub-mode 1", false, 0x0608FFB8, 6, 1, false},
        {"saturn, the arcade game's byte", false, 0x0608DA80, 6, 2, false},
        {"arcade mode 6", true, 0x0608DA80, 6, 0, true},
        {"arcade mode 6, sub-mode 1", true, 0x0608DA80, 6, 1, true},
        {"arcade mode 7", true, 0x0608DA80, 7, 2, false},
        {"arcade, the saturn game's bytes", true, 0x0608FFB8, 6, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        roster::arcade = c.arcade;
        options(true, true, false);
        g_wram_h[c.mode_at & 0xFFFFF] = c.mode;
        g_wram_h[(c.mode_at + 1) & 0xFFFFF] = c.sub_mode;
        draw_a_list_headed_by(0x5000);
        vdp1_interp_field(true);
        EXPECT_EQ(vdp1::g_vdp1.show_ifb, c.shows);
    }
    roster::arcade = false;
}

// One game frame: a sprite at x, drawn, then a framebuffer change requested.
void game_frame(i16 x) {
    Table t;
    t.sprite(x, 10, 8, 1, 0x1000, mode_bits(4), 0x8000);
    t.end();
    vdp1_reg_write(0x04, 1, 2);
    vdp1_tick(~u64(0) >> 1);
    vdp1_reg_write(0x02, 3, 2);  // manual mode, change at the next VBlank-out
}

// A field: VBlank-out then VBlank-in; the result of the VBlank-in's decision.
bool field() {
    vdp1_vblank_out();
    return vdp1_interp_field(true);
}

int sprite_x() {
    for (int x = 0; x < 512; x++)
        if (vdp1_dot(x, 10, false)) return x;
    return -1;
}

TEST_F(Pictures, game_drawing_every_second_field_gets_interpolated_fields) {
    options(false, false, true);
    std::fill(g_vdp1_vram + 0x1000, g_vdp1_vram + 0x1008, 1);
    reg(0x02, 2);  // manual changes
    // The fields between two changes show the way from the frame before the
    // shown one to the shown one.
    game_frame(0);
    EXPECT_FALSE(field()) << "one recorded frame is not enough";
    EXPECT_FALSE(field());
    game_frame(20);
    EXPECT_TRUE(field());
    EXPECT_EQ(sprite_x(), 0) << "fraction 0";
    EXPECT_TRUE(field());
    EXPECT_EQ(sprite_x(), 10) << "fraction 1/2";
    game_frame(40);
    EXPECT_TRUE(field());
    EXPECT_EQ(sprite_x(), 20);
    EXPECT_TRUE(field());
    EXPECT_EQ(sprite_x(), 30);
}

TEST_F(Pictures, no_interpolation_beyond_eight_fields_or_every_field) {
    options(false, false, true);
    std::fill(g_vdp1_vram + 0x1000, g_vdp1_vram + 0x1008, 1);
    reg(0x02, 2);
    for (int i = 0; i < 3; i++) {
        game_frame(i16(10 * i));
        EXPECT_FALSE(field()) << "a frame every field";
    }
    for (int i = 0; i < 3; i++) {
        game_frame(i16(10 * i));
        for (int f = 0; f < 9; f++) EXPECT_FALSE(field()) << "a gap of 9 fields";
    }
}

TEST_F(Pictures, unmatched_sprite_follows_a_matched_corner) {
    options(false, false, true);
    std::fill(g_vdp1_vram + 0x1000, g_vdp1_vram + 0x1040, 1);
    reg(0x02, 2);
    auto frame = [](i16 x, u16 other_colour) {
        Table t;
        t.sprite(x, 10, 8, 1, 0x1000, mode_bits(4), 0x8000);
        // Its colour changes every frame, so it is never matched; its corner
        // sits on the first sprite's corner.
        t.sprite(x, 10, 8, 1, 0x1000, mode_bits(4), other_colour);
        t.end();
        vdp1_reg_write(0x04, 1, 2);
        vdp1_tick(~u64(0) >> 1);
        vdp1_reg_write(0x02, 3, 2);
    };
    frame(0, 0x8100);
    field(), field();
    frame(20, 0x8200);
    field(), field();
    frame(40, 0x8300);
    field();
    ASSERT_TRUE(field());
    EXPECT_EQ(vdp1_dot(30, 10, false), 0x8301) << "the second sprite moved with the first";
}

TEST_F(Pictures, scroll_registers_are_interpolated_one_register_at_a_time) {
    options(false, false, true);
    std::fill(g_vdp1_vram + 0x1000, g_vdp1_vram + 0x1008, 1);
    reg(0x02, 2);
    auto regs16 = [](int offset, u16 v) {
        g_vdp2_regs[offset] = u8(v >> 8);
        g_vdp2_regs[offset + 1] = u8(v);
    };
    struct Reg {
        int offset;
        u16 older, newer, half;
    };
    const Reg regs[] = {
        {0x70, 10, 20, 15},              // NBG0 X integer ...
        {0x72, 0x8000, 0x8000, 0x8000},  // ... and fraction: 10.5 to 20.5
        {0x74, 10, 11, 11},              // NBG0 Y 10.75 to 11.25 is 11.0
        {0x76, 0xC000, 0x4000, 0x0000},
        {0x90, 100, 110, 105},  // NBG2 X
        {0x92, 0, 100, 50},     // NBG2 Y: its own register, not NBG2 X's fraction
        {0x94, 0x7F0, 0x010, 0x000},  // NBG3 X wraps the short way, 2032 to 16
        {0x98, 0x0000, 0x0303, 0x0303},  // zoom control: not a position
        {0x9C, 0x0000, 0x0004, 0x0004},  // vertical cell-scroll table address
    };
    auto set_all = [&](bool newer) {
        for (const Reg& r : regs) regs16(r.offset, newer ? r.newer : r.older);
    };
    set_all(false);
    game_frame(0);
    field(), field();
    set_all(false);
    game_frame(0);
    field(), field();
    set_all(true);
    game_frame(0);
    ASSERT_TRUE(field());
    ASSERT_TRUE(field());  // fraction 1/2
    u8 out[48];
    vdp1_interp_scroll(out);
    for (const Reg& r : regs) {
        EXPECT_EQ(u16(out[r.offset - 0x70] << 8 | out[r.offset - 0x70 + 1]), r.half) << std::hex << r.offset;
    }
}

}  // namespace
}  // namespace vdp1_test
