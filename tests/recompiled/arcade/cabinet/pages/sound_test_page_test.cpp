// The sound test page and its menu and tests: the menu's looks, the replies
// of the sound CPU, the fixed waits, and the page's cursor, select and leave
// handling frame by frame.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "runtime/core/memory.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kPrinter = 0x06017DF4, kWait = 0x0601547E, kMenu = 0x06032070;
constexpr u32 kCursorMarker = 0x06026CDA, kBlankMarker = 0x06026CDE;
constexpr u32 kPassed = 0x060320F8, kFailed = 0x06032100, kPlaceholder = 0x060320B8;

struct Print {
    u32 attribute, text, column, row;
    bool operator==(const Print&) const = default;
};
std::vector<Print> g_prints;
std::vector<std::pair<u32, u32>> g_sent; // parameter, command
u32 g_reply_to;                          // the reply the sound CPU writes on a command; 0: none
int g_waits;

void printer(SH2Context& ctx) {
    g_prints.push_back({ctx.r[4], ctx.r[5], get32(kCursorColumn), get32(kCursorRow)});
    rts(ctx);
}
void wait(SH2Context& ctx) {
    g_waits++;
    rts(ctx);
}
// The sound CPU: it takes the command as the byte lands and may answer at once.
void sound_cpu(u32 address, u32 value, int, const void*) {
    if ((address & 0x0FFFFFFF) != 0x05A00700) return;
    g_sent.push_back({ld8(kSoundParameter), value});
    if (g_reply_to != 0) st16(kSoundReply, g_reply_to);
}
u32 entry_text(u32 i) {
    return 0x06032400 + 16 * i;
}

class SoundTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_prints.clear();
        g_sent.clear();
        g_reply_to = 0;
        g_waits = 0;
        for (u32 i = 0; i < 5; i++)
            put_longs(kMenu + 12 * i, {10 + i, 5 + 2 * i, entry_text(i)});
        stand_in(kPrinter, printer);
        stand_in(kWait, wait);
        g_sh2_watch_report = sound_cpu;
        sh2_set_watch(kSoundCommand, 1);
    }
    void TearDown() override {
        sh2_set_watch(0, 0);
        g_sh2_watch_report = nullptr;
        KitTest::TearDown();
    }
};

TEST_F(SoundTest, menu_draws_one_selected_entry_by_the_whole_index) {
    for (u32 selected : {2u, 5u, 0x100u}) {
        SCOPED_TRACE(selected);
        g_prints.clear();
        ctx.r[4] = selected;
        mark_saved();
        run(f_0601E87E);
        expect_saved();
        ASSERT_EQ(g_prints.size(), 10u);
        for (u32 i = 0; i < 5; i++) {
            const bool on = i == selected;
            EXPECT_EQ(g_prints[2 * i], (Print{on ? 0x2000u : 0x7000u, entry_text(i), 10 + i, 5 + 2 * i}));
            EXPECT_EQ(g_prints[2 * i + 1],
                      (Print{0x2000, on ? kCursorMarker : kBlankMarker, 7 + i, 5 + 2 * i}));
        }
    }
}

TEST_F(SoundTest, running_mark_takes_the_low_byte_of_the_index) {
    ctx.r[4] = 0x101;
    run(f_0601E93C);
    EXPECT_EQ(g_prints, (std::vector<Print>{{0x1000, entry_text(1), 11, 7}, {0x1000, kCursorMarker, 8, 7}}));
}

TEST_F(SoundTest, reply_tests_show_the_sound_cpus_answer) {
    struct Case {
        const char* name;
        SH2Fn test;
        u32 ready, reply, parameter, row;
        Print result;
    };
    const Case cases[] = {
        {"test 0 passes", f_0601E99C, 1, 0x8000, 0, 7, {0x1000, kPassed, 35, 7}},
        {"test 0 fails", f_0601E99C, 1, 0x7FFF, 0, 7, {0x2000, kFailed, 35, 7}},
        {"test 0 with 0x8001 times out", f_0601E99C, 1, 0x8001, 0, 7, {0x2000, kFailed, 35, 7}},
        {"test 1 never answered", f_0601EA9C, 1, 0, 2, 9, {0x2000, kFailed, 35, 9}},
        {"test 1 passes", f_0601EA9C, 1, 0x8000, 2, 9, {0x1000, kPassed, 35, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_prints.clear();
        g_sent.clear();
        put32(kSoundReady, c.ready);
        g_reply_to = c.reply;
        ctx.poll_budget = 1 << 30;
        mark_saved();
        run(c.test);
        expect_saved();
        EXPECT_EQ(g_sent, (std::vector<std::pair<u32, u32>>{{c.parameter, 0x89}}));
        ASSERT_EQ(g_prints.size(), 4u);
        EXPECT_EQ(g_prints[2], (Print{0x6000, kPlaceholder, 35, c.row}));
        EXPECT_EQ(g_prints[3], c.result);
    }
}

TEST_F(SoundTest, reply_test_without_the_sound_cpu_touches_no_sound_ram) {
    put32(kSoundReady, 0);
    st16(kSoundReply, 0x1234);
    st8(kSoundParameter, 0x56);
    run(f_0601E99C);
    EXPECT_TRUE(g_sent.empty());
    EXPECT_EQ(ld16(kSoundReply), 0x1234u);
    EXPECT_EQ(ld8(kSoundParameter), 0x56u);
    ASSERT_EQ(g_prints.size(), 3u);
    EXPECT_EQ(g_prints[2], (Print{0x2000, kPlaceholder, 35, 7}));
}

TEST_F(SoundTest, fixed_wait_tests_send_their_commands) {
    mark_saved();
    run(f_0601EB92);
    expect_saved();
    EXPECT_EQ(g_waits, 270);
    EXPECT_EQ(g_sent, (std::vector<std::pair<u32, u32>>{{4, 0x89}, {5, 0x89}, {3, 0x89}}));
    ASSERT_EQ(g_prints.size(), 2u + 6u);
    EXPECT_EQ(g_prints[2], (Print{0x4000, 0x06032108, 11, 20}));
    EXPECT_EQ(g_prints[7], (Print{0x4000, 0x06032120, 28, 20}));
    g_waits = 0;
    g_sent.clear();
    g_prints.clear();
    run(f_0601ECB8);
    expect_saved();
    EXPECT_EQ(g_waits, 30);
    EXPECT_EQ(g_sent, (std::vector<std::pair<u32, u32>>{{0, 1}}));
    EXPECT_EQ(g_prints.back(), (Print{0x4000, 0x06032138, 16, 20}));
}

// The page, with its menu and tests stood in for.
std::vector<u32> g_events; // menu draws as 0x100 + selected, tests as their number, waits as 0xW
std::vector<u16> g_switch_script;
u32 g_query;
bool g_left;
void page_wait(SH2Context& ctx) {
    g_events.push_back(0xFF);
    const size_t frame = g_waits++;
    st16(0x0600072C, frame < g_switch_script.size() ? g_switch_script[frame] : 0);
    // A script that never leaves fails on the events, not by running forever.
    if (frame > g_switch_script.size() + 2) st32(kSoundExit, 1);
    rts(ctx);
}
void menu(SH2Context& ctx) {
    g_events.push_back(0x100 + ctx.r[4]);
    rts(ctx);
}
template <u32 N> void sound_test(SH2Context& ctx) {
    g_events.push_back(N);
    rts(ctx);
}
void query(SH2Context& ctx) {
    ctx.r[0] = g_query;
    rts(ctx);
}
void leave(SH2Context& ctx) {
    g_left = true;
    rts(ctx);
}

class SoundPageTest : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        g_events.clear();
        g_left = false;
        stand_in(kWait, page_wait);
        stand_in(0x0601E87E, menu);
        stand_in(0x0601E99C, sound_test<0>);
        stand_in(0x0601EA9C, sound_test<1>);
        stand_in(0x0601EB92, sound_test<2>);
        stand_in(0x0601ECB8, sound_test<3>);
        stand_in(0x06017F2A, recorder<0x06017F2A>);
        stand_in(0x060182F0, recorder<0x060182F0>);
        put32(service::kSoundQuery, 0x06026F40);
        stand_in(0x06026F40, query);
        stand_in(get32(service::kPageLeaveRom), leave);
    }
    // The events after the opening's nine waits, two menus, two tests and one wait.
    std::vector<u32> after_opening() const { return {g_events.begin() + 14, g_events.end()}; }
};

TEST_F(SoundPageTest, opening_runs_tests_0_and_1_then_parks_the_cursor) {
    // The word a pass sees is the one after the wait before it, so the
    // opening's ten waits take nine script entries. Then: select (entry 2 runs), move and select
    // (entry 3 runs in the same pass), move, then move and select (entry 4:
    // one more wait, and the page leaves without drawing the menu again).
    g_switch_script = std::vector<u16>(9, 0);
    for (u16 s : {0x0004, 0x0408 | 0x0200, 0x0400, 0x0004})
        g_switch_script.push_back(s);
    g_query = 7;
    mark_saved();
    run(f_0601E698);
    expect_saved();
    EXPECT_TRUE(g_left);
    EXPECT_EQ(get32(kSoundReady), 1u);
    EXPECT_EQ(get32(kSoundExit), 1u);
    const std::vector<u32> opening = {0xFF, 0xFF, 0xFF,  0xFF, 0xFF,  0xFF, 0xFF,
                                      0xFF, 0xFF, 0x100, 0,    0x101, 0xFF, 1};
    EXPECT_EQ(std::vector<u32>(g_events.begin(), g_events.begin() + 14), opening);
    EXPECT_EQ(after_opening(), (std::vector<u32>{0x102, 2, 0xFF, 0x102, 3, 0xFF, 0x103, 0xFF, 0x104, 0xFF}));
    EXPECT_EQ(image(0) & 0x8000, 0x8000u);
    EXPECT_EQ(g_prints[0], (Print{0x7000, 0x060320AC, 16, 1}));
    EXPECT_EQ(g_prints[1], (Print{0x6000, kPlaceholder, 35, 7}));
    EXPECT_EQ(g_prints[2], (Print{0x6000, kPlaceholder, 35, 9}));
}

TEST_F(SoundPageTest, a_move_from_the_leave_entry_wraps_to_entry_0) {
    g_switch_script = std::vector<u16>(9, 0);
    for (u16 s : {0x0400, 0x0400, 0x0400, 0x0004, 0x0400, 0x0008, 0x0400, 0x0008, 0x0004})
        g_switch_script.push_back(s);
    g_query = 1;
    run(f_0601E698);
    EXPECT_EQ(after_opening(), (std::vector<u32>{0x102, 0xFF, 0x103, 0xFF, 0x104, 0xFF, 0x100, 0, 0xFF, 0x100,
                                                 0xFF, 0x101, 0xFF, 0x102, 0xFF, 0x103, 0xFF, 0x104, 0xFF}));
}

TEST_F(SoundPageTest, without_the_sound_cpu_only_leaving_is_possible) {
    g_switch_script = std::vector<u16>(9, 0);
    for (u16 s : {0x0408, 0x0200})
        g_switch_script.push_back(s);
    g_query = 0;
    run(f_0601E698);
    EXPECT_TRUE(g_left);
    EXPECT_EQ(get32(kSoundReady), 0u);
    EXPECT_EQ(after_opening(), (std::vector<u32>{0x104, 0xFF, 0x104, 0xFF}));
    EXPECT_EQ(g_prints[3], (Print{0x2000, 0x060320C0, 8, 19}));
    EXPECT_EQ(g_prints[4], (Print{0x2000, 0x060320DC, 8, 20}));
}

} // namespace
} // namespace kit_test
