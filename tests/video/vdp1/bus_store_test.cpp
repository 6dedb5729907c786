// The CPU's stores into VRAM through the bus while a list draws: the bus
// calls the VDP1's hook only where it can change something, so a store still
// lands after exactly the commands due by the master's bus time.
#include <chrono>

#include "runtime/core/progress.h"
#include "runtime/core/state.h"
#include "tests/video/vdp1/vdp1_builder.h"

namespace vdp1_test {
namespace {

using BusStore = Vdp1Test;

// Two dots, the second one's colour word stored by the CPU (through the
// cache-through address the game uses).
constexpr u32 kSecondColour = 0x25C00000 + 32 + 6;
void two_dots() {
    Table t;
    t.dot(0, 0, 0x8001);
    t.dot(1, 0, 0x8002);
    t.end();
}
// The second dot is due once the first one is fetched and drawn.
u64 second_due(u64 start) { return start + onchip_phi_ns(16 + 13); }
// Mid-field, where the master's window is a full one.
constexpr u64 kMidField = 5000000;

TEST_F(BusStore, a_store_lands_after_the_commands_due_by_the_masters_place_in_its_window) {
    bool before = false, after = false;
    for (i32 used = 0; used <= 6; used++) {
        SCOPED_TRACE(testing::Message() << used << " ticks into the window");
        SetUp();
        g_now = kMidField;
        two_dots();
        reg(0x04, 1);
        vdp1_tick(g_now);  // the slice at the window's start: the first dot
        g_master.poll_budget = 256 - used;
        const bool due = master_bus_time() >= second_due(kMidField);
        (due ? after : before) = true;
        st16(kSecondColour, 0x8003);
        g_master.poll_budget = -1;
        vdp1_tick(~u64(0) >> 1);
        EXPECT_EQ(cell(1, 0), due ? 0x8002 : 0x8003) << (due ? "drawn before the store" : "drawn after it");
    }
    EXPECT_TRUE(before && after) << "the stores lie on both sides of the second dot's time";
}

TEST_F(BusStore, a_store_in_host_clock_mode_lands_after_the_commands_due_by_the_host_clock) {
    // The host clock a second past the start, far ahead of g_now.
    PollOptions o;
    o.realtime = true;
    o.host_start = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    sat_set_poll_options(o);
    g_master.poll_budget = 256;
    two_dots();
    reg(0x04, 1);
    const u64 start = sat_now();
    while (sat_now() < second_due(start)) {
    }
    st16(kSecondColour, 0x8003);
    sat_set_poll_options(PollOptions{});
    vdp1_tick(~u64(0) >> 1);
    EXPECT_EQ(cell(1, 0), 0x8002) << "the host clock had passed the second dot's time";
}

// Between two of the walk's steps, with the next one still to come, a store
// into a texture the walk found clean must still make it look again.
TEST_F(BusStore, a_store_between_steps_makes_the_walk_look_at_the_textures_it_found_clean_again) {
    constexpr u32 kTexture = 0x10000;
    for (u32 i = 0; i < 16 * 16 / 2; i++) g_vdp1_vram[kTexture + i] = 0x11;
    Table t;
    t.sprite(0, 0, 16, 16, kTexture, mode_bits(0), 0x0100);
    t.polygon(0, 50, 300, 50, 300, 250, 0, 250, 0x8001);  // drawn row by row for a while
    t.sprite(100, 0, 16, 16, kTexture, mode_bits(0), 0x0100);
    t.end();
    g_now = kMidField;
    reg(0x04, 1);
    g_now += 50000;
    vdp1_tick(g_now);
    ASSERT_GT(vdp1::quad_rows.rows, 0) << "the polygon is being drawn";
    ASSERT_EQ(cell(0, 0), 0x0101) << "the first sprite is drawn";
    g_master.poll_budget = 256;  // at the window's start: the next row is still to come
    st16(0x25C00000 + kTexture, 0x0111);  // a texel left out of the second sprite
    vdp1_tick(~u64(0) >> 1);
    EXPECT_EQ(cell(100, 0), 0) << "the stored texel is left out";
    EXPECT_EQ(cell(101, 0), 0x0101);
}

// What the bus waits for follows the device through a list's end and a
// state taken before it.
TEST_F(BusStore, a_store_after_a_state_load_lands_after_the_commands_due) {
    two_dots();
    reg(0x04, 1);
    const u64 start = sat_now();
    State saved(false);
    vdp1_state(saved);
    vdp1_tick(~u64(0) >> 1);  // the list ends: no store can matter to it now
    State loading(true, saved.buffer());
    vdp1_state(loading);
    g_now = second_due(start);
    st16(kSecondColour, 0x8003);
    vdp1_tick(~u64(0) >> 1);
    EXPECT_EQ(cell(0, 0), 0x8001);
    EXPECT_EQ(cell(1, 0), 0x8002) << "the loaded list's second dot was due before the store";
}

} // namespace
} // namespace vdp1_test
