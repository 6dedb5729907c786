// The sound test page: items in a ring, the stop before each item, the map
// changes, and the leave through the sound reset.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using namespace p_stv::menu;

enum : u32 {
    kMap = 0x0604B5CA,
    kRequest = 0x0604C320,
    kService = 0x0604B8B2,
    kStart = 0x06011A38,
    kStop = 0x06011ADE,
    kReset = 0x06011B64,
    kWait = 0x0605D9CA
};
constexpr u32 kMusicTable = 0x0606052E, kEffectTable = 0x06060556, kItemFormat = 0x06060600;

struct Call {
    u32 address, r4;
    bool operator==(const Call&) const = default;
};
std::vector<Call> g_calls;
template <u32 address> void logged(SH2Context& ctx) {
    g_calls.push_back({address, address == kMap || address == kRequest || address == kStart ? ctx.r[4] : 0});
    if (address == kWait) return frame_wait_stand_in(ctx);
    rts(ctx);
}

class SoundTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_calls.clear();
        stand_in(kMap, logged<kMap>);
        stand_in(kRequest, logged<kRequest>);
        stand_in(kService, logged<kService>);
        stand_in(kStart, logged<kStart>);
        stand_in(kStop, logged<kStop>);
        stand_in(kReset, logged<kReset>);
        stand_in(kWait, logged<kWait>);
        // Music 1 and 2 on map 3, music 3 and 4 on map 0x85; effect 1 keeps
        // the map, effect 2 on map 4.
        put_bytes(kMusicTable, {0x11, 3, 0x12, 3, 0x93, 0x85, 0x93, 0x85});
        put_bytes(kEffectTable, {0x21, 0xFF, 0xA2, 4});
    }
    // The sound calls between the set-up and the leave, without the per-turn service and waits.
    std::vector<Call> sounds() const {
        std::vector<Call> s;
        for (const Call& c : g_calls)
            if (c.address != kService && c.address != kWait) s.push_back(c);
        return s;
    }
    std::vector<u32> items_shown() const {
        std::vector<u32> items;
        for (const PrintCall& p : g_prints)
            if (p.text == kItemFormat) items.push_back(p.arg);
        return items;
    }
};

TEST_F(SoundTest, steps_stop_the_music_select_changed_maps_and_play) {
    // A playing turn waits twice: after the stop (none), then at its end (the next step).
    const Edges step{0x08, 0}, none{0, 0};
    g_edge_script = {step, none, step, none, step, none, {0, 0x04}, none};
    put8(kSystemPressed, 0x28); // the press that opened the page is not read
    mark_saved();
    run(f_060079E8);
    expect_saved();
    const Call stop{kStop, 0};
    EXPECT_EQ(sounds(), (std::vector<Call>{{kMap, 0},
                                           stop,
                                           {kMap, 3},
                                           {kStart, 0x11}, // item 1
                                           stop,
                                           {kStart, 0x12}, // item 2: same map
                                           stop,
                                           {kMap, 0xFFFFFF85},
                                           {kStart, 0xFFFFFF93},
                                           stop,
                                           {kMap, 0xFFFFFF85},
                                           {kStart, 0xFFFFFF93},
                                           {kReset, 0}}));
}

TEST_F(SoundTest, effects_keep_the_map_on_a_negative_byte_and_the_ring_passes_item_0) {
    struct Case {
        const char* name;
        u32 start_item; // steps before the checked one
        std::vector<Call> last;
    } cases[] = {
        {"effect 1 keeps the map", 21, {{kStop, 0}, {kRequest, 0x21}, {kReset, 0}}},
        {"effect 2 selects map 4", 22, {{kStop, 0}, {kMap, 4}, {kRequest, 0xFFFFFFA2}, {kReset, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        g_prints.clear();
        g_waits = 0;
        g_edge_script.clear();
        for (u32 i = 0; i < c.start_item; i++) {
            g_edge_script.push_back({0x20, 0});
            g_edge_script.push_back({0, 0});
        }
        put8(kSystemPressed, 0);
        run(f_060079E8);
        const std::vector<Call> s = sounds();
        ASSERT_GE(s.size(), c.last.size());
        EXPECT_EQ(std::vector<Call>(s.end() - c.last.size(), s.end()), c.last);
    }
    // 104 steps then one more: item 0 plays and stops nothing, and a leave
    // press in the same frame is seen.
    g_calls.clear();
    g_prints.clear();
    g_waits = 0;
    g_edge_script.clear();
    // A playing turn waits twice: after the stop, then at its end.
    g_edge_script.push_back({0x08, 0});
    for (u32 i = 1; i < 104; i++) {
        g_edge_script.push_back({0, 0});
        g_edge_script.push_back({0x08, 0});
    }
    g_edge_script.push_back({0, 0});
    g_edge_script.push_back({0x18, 0});
    put8(kSystemPressed, 0);
    run(f_060079E8);
    const std::vector<u32> items = items_shown();
    ASSERT_EQ(items.size(), 106u);
    EXPECT_EQ(items.front(), 0u);
    EXPECT_EQ(items[104], 104u);
    EXPECT_EQ(items.back(), 0u);
    size_t stops = 0;
    for (const Call& call : g_calls)
        stops += call.address == kStop;
    EXPECT_EQ(stops, 104u);
}

TEST_F(SoundTest, a_leave_press_with_the_step_is_not_seen_but_the_next_frames_is) {
    // Step and leave in one frame: the leave test reads the frame after the stop's wait.
    g_edge_script = {{0x18, 0}, {0, 0}, {0, 0}, {0x10, 0}};
    run(f_060079E8);
    EXPECT_EQ(items_shown(), (std::vector<u32>{0, 1, 1, 1}));
    g_prints.clear();
    g_waits = 0;
    g_edge_script = {{0x08, 0}, {0x10, 0}};
    run(f_060079E8);
    EXPECT_EQ(items_shown(), (std::vector<u32>{0, 1}));
}

} // namespace
} // namespace stv_test
