// The save-state part "vdp1": a state taken in the middle of a quadrilateral
// continues to the same picture; broken parts are refused.
#include <climits>
#include <random>

#include "runtime/core/state.h"
#include "tests/video/vdp1/vdp1_builder.h"

namespace vdp1_test {
namespace {

using Vdp1State = Vdp1Test;

// A list with textured, Gouraud, half-transparent and clipped commands.
void scene() {
    for (int i = 0; i < 32 * 32; i++) g_vdp1_vram[0x10000 + i] = u8(1 + i % 250);
    gouraud_table(0x20000, rgb(0, 10, 31), rgb(31, 0, 5), rgb(12, 31, 0), rgb(31, 31, 31));
    Table t;
    t.local(4, 2);
    t.sprite(10, 10, 32, 32, 0x10000, mode_bits(4), 0x8000);
    t.polygon(20, 5, 90, 30, 70, 100, 5, 60, 0x8000 | rgb(16, 16, 16), 4 | 3, 0x20000 / 8);
    t.add(Entry{kDistorted, 0, u16(mode_bits(4) | kMesh), 0x8100, 0x10000 / 8, u16(4 << 8 | 32), 100, 100, 180,
                110, 170, 200, 90, 190});
    t.user_clip(120, 0, 200, 80);
    t.add(Entry{kScaled | 0xA00, 0, u16(mode_bits(4) | kClip), 0x8200, 0x10000 / 8, u16(4 << 8 | 32), 150, 40, 60,
                50});
    t.end();
}

std::vector<u8> save_part() {
    State s(false);
    vdp1_state(s);
    return s.buffer();
}

void load_part(const std::vector<u8>& bytes) {
    State s(true, bytes);
    vdp1_state(s);
    EXPECT_TRUE(s.at_end());
}

TEST_F(Vdp1State, round_trip_in_the_middle_of_a_quadrilateral_gives_the_same_picture) {
    scene();
    reg(0x04, 1);
    // Step until the second command (the Gouraud polygon) is half drawn.
    u64 t = sat_now();
    while (!(vdp1::g_vdp1.cmd_count == 3 && vdp1::quad_rows.rows > 0 && vdp1::quad_rows.rows < 60)) {
        t += 500;
        vdp1_tick(t);
        ASSERT_TRUE(vdp1::g_vdp1.drawing);
    }
    std::vector<u8> bytes = save_part();
    vdp1_tick(~u64(0) >> 1);
    std::vector<u16> picture(g_fb[0], g_fb[0] + kFbCells);
    u64 end = vdp1::g_vdp1.next_due;

    vdp1_init();  // forget everything
    load_part(bytes);
    vdp1_tick(t);
    EXPECT_TRUE(vdp1::g_vdp1.drawing);
    vdp1_tick(~u64(0) >> 1);
    EXPECT_EQ(vdp1::g_vdp1.next_due, end);
    EXPECT_FALSE(vdp1::g_vdp1.drawing);
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), g_fb[0]));
}

// A polygon that runs past the system window, half drawn, loaded while the
// rows of one wholly inside were being drawn: its rows are cut at the window
// as they were before the state was taken.
TEST_F(Vdp1State, quadrilateral_loaded_over_one_inside_keeps_to_its_window) {
    auto half_drawn = [](i16 x) {
        gouraud_table(0x20000, rgb(0, 10, 31), rgb(31, 0, 5), rgb(12, 31, 0), rgb(31, 31, 31));
        Table t;
        t.sys_clip(200, 150);
        t.polygon(i16(x), 20, i16(x + 110), 30, i16(x + 100), 120, i16(x - 10), 110, 0x8000 | rgb(16, 16, 16),
                  4 | 3, 0x20000 / 8);
        t.end();
        reg(0x04, 1);
        u64 t_now = sat_now();
        while (!(vdp1::quad_rows.rows > 0 && vdp1::quad_rows.rows < 60)) {
            t_now += 500;
            vdp1_tick(t_now);
            EXPECT_TRUE(vdp1::g_vdp1.drawing);
            if (!vdp1::g_vdp1.drawing) break;
        }
        return t_now;
    };
    const u64 t = half_drawn(150);  // x 140-260: past the window
    std::vector<u8> bytes = save_part();
    vdp1_tick(~u64(0) >> 1);
    std::vector<u16> picture(g_fb[0], g_fb[0] + kFbCells);

    vdp1_init();
    half_drawn(30);  // x 20-140: inside
    load_part(bytes);
    vdp1_tick(t);
    vdp1_tick(~u64(0) >> 1);
    EXPECT_FALSE(vdp1::g_vdp1.drawing);
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), g_fb[0])) << "the pictures differ";
}

// A quadrilateral's command is saved as its own decode gives it: a state
// taken in the middle of the mesh after the Gouraud polygon holds nothing of
// the polygon's colours.
TEST_F(Vdp1State, quadrilateral_state_holds_nothing_of_the_command_before) {
    auto part_in_the_mesh = [](u16 colour) {
        vdp1_init();
        scene();
        gouraud_table(0x20000, colour, colour, colour, colour);
        reg(0x04, 1);
        u64 t = sat_now();
        while (!(vdp1::g_vdp1.cmd_count == 4 && vdp1::quad_rows.rows > 0)) {
            t += 500;
            vdp1_tick(t);
            EXPECT_TRUE(vdp1::g_vdp1.drawing);
            if (!vdp1::g_vdp1.drawing) break;
        }
        const std::vector<u8> bytes = save_part();
        // All but VRAM (which holds the colours) and the framebuffers.
        return std::vector<u8>(bytes.begin() + kVdp1VramSize + sizeof g_fb, bytes.end());
    };
    EXPECT_EQ(part_in_the_mesh(rgb(0, 0, 0)), part_in_the_mesh(rgb(31, 7, 20)));
}

TEST_F(Vdp1State, state_taken_before_the_first_drawing_loads) {
    std::vector<u8> bytes = save_part();
    EXPECT_NO_THROW(load_part(bytes));
    EXPECT_EQ(vdp1::g_vdp1.draw_target, g_fb[0]);
}

// The CPU's accesses (the direct path's and the decode's) keep landing in the
// set the VDP1 draws as it changes sets, restarts and loads a state.
TEST_F(Vdp1State, cpu_reaches_the_drawn_framebuffer_after_a_change_a_restart_and_a_load) {
    constexpr u32 kAt = 0x25C80010;  // cell 8 of row 0
    auto expect_drawn = [](int set, u16 value, const char* when) {
        EXPECT_EQ(vdp1::g_vdp1.draw_index, set) << when;
        EXPECT_EQ(ld16(kAt), value) << when;
        EXPECT_EQ(sh2_mmio_read(kAt & 0x1FFFFFFF, 2), value) << when;
    };
    st16(kAt, 0x1234);
    EXPECT_EQ(g_fb[0][8], 0x1234);
    reg(0x02, 3);  // manual mode, a change request
    vdp1_vblank_out();
    expect_drawn(1, 0, "after the change");
    st16(kAt, 0x5678);
    sh2_mmio_write(kAt + 2 - 0x20000000, 0x9ABC, 2);
    EXPECT_EQ(g_fb[1][8], 0x5678);
    EXPECT_EQ(g_fb[1][9], 0x9ABC);
    EXPECT_EQ(g_fb[0][8], 0x1234) << "the shown set is left alone";
    const std::vector<u8> bytes = save_part();
    vdp1_init();
    expect_drawn(0, 0, "after the restart");
    load_part(bytes);
    expect_drawn(1, 0x5678, "after the load");
    st16(kAt, 0x0F0F);
    EXPECT_EQ(g_fb[1][8], 0x0F0F);
    EXPECT_EQ(g_fb[0][8], 0x1234);
}

TEST_F(Vdp1State, full_height_buffers_are_saved_only_when_drawn) {
    size_t plain = save_part().size();
    Table t;
    t.dot(1, 1, 0x8001);
    t.end();
    reg(0x02, 0x08);  // DIE
    draw_now();
    std::vector<u8> bytes = save_part();
    EXPECT_EQ(bytes.size(), plain + sizeof g_hi[0]);
    vdp1_init();
    load_part(bytes);
    EXPECT_EQ(g_hi[0][1 * 1024 + 1], 0x8001);
    EXPECT_EQ(vdp1::g_vdp1.hi_target, g_hi[0]);
}

TEST_F(Vdp1State, older_part_without_the_list_walk_loads_with_no_list) {
    Table t;
    t.dot(1, 1, 0x8001);
    t.end();
    reg(0x04, 1);
    std::vector<u8> bytes = save_part();
    constexpr size_t kWalk = 524288 * 2 + 2 + 1 + 1 + 4 + 4 + 32 + 4 + 3 * 8 + 8 * 4 + 1;
    bytes.resize(kWalk);
    load_part(bytes);
    EXPECT_EQ(vdp1::g_vdp1.cmd_addr, 0x80000u);
    vdp1_tick(~u64(0) >> 1);
    EXPECT_EQ(cell(1, 1), 0) << "nothing is drawn";
    EXPECT_FALSE(vdp1::g_vdp1.drawing) << "the draw end still comes";
}

TEST_F(Vdp1State, broken_parts_are_refused) {
    constexpr size_t kTarget = 524288 * 2 + 2;
    constexpr size_t kCoords = kTarget + 1 + 1 + 4 + 4 + 32 + 4 + 3 * 8;
    struct Case {
        const char* name;
        void (*patch)(std::vector<u8>&);
        const char* message;
    };
    const Case cases[] = {
        {"draw target in between", [](std::vector<u8>& b) { b[kTarget] = 255; },
         "VDP1 was drawing a frame in between"},
        {"row count above 4096",
         [](std::vector<u8>& b) {
             i32 rows = 5000;
             std::memcpy(b.data() + b.size() - 4, &rows, 4);
         },
         "invalid VDP1 row count"},
        {"short part", [](std::vector<u8>& b) { b.resize(1000); }, "a part is shorter than this build reads"},
        // Wild coordinates once overflowed the clipping arithmetic (INT_MIN - 319).
        {"system clip below zero",
         [](std::vector<u8>& b) {
             i32 x = INT_MIN;
             std::memcpy(b.data() + kCoords, &x, 4);
         },
         "a VDP1 clip or local coordinate is beyond what its command sets"},
        {"user clip y past 9 bits",
         [](std::vector<u8>& b) {
             i32 y = 0x200;
             std::memcpy(b.data() + kCoords + 12, &y, 4);
         },
         "a VDP1 clip or local coordinate is beyond what its command sets"},
        {"local x past 11 signed bits",
         [](std::vector<u8>& b) {
             i32 x = -1025;
             std::memcpy(b.data() + kCoords + 24, &x, 4);
         },
         "a VDP1 clip or local coordinate is beyond what its command sets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::vector<u8> bytes = save_part();
        c.patch(bytes);
        try {
            State s(true, bytes);
            vdp1_state(s);
            ADD_FAILURE() << "loaded";
        } catch (const StateError& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
}

TEST_F(Vdp1State, quadrilateral_that_set_up_cannot_make_is_refused) {
    scene();
    reg(0x04, 1);
    u64 t = sat_now();
    while (vdp1::quad_rows.rows == 0) vdp1_tick(t += 500);
    std::vector<u8> bytes = save_part();
    i32 dec = 0x7FFFFFFF;  // the texture row's decrement, the last field
    std::memcpy(bytes.data() + bytes.size() - 4, &dec, 4);
    try {
        State s(true, bytes);
        vdp1_state(s);
        ADD_FAILURE() << "loaded";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message, "invalid VDP1 row count");
    }
}

}  // namespace
}  // namespace vdp1_test
