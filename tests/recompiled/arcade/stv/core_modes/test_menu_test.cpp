// Mode 9, the game test menu: entry services, the menu drawn in the first
// pass, the downward cursor, pages that return to a redrawn menu, and the
// leave through the firmware.
#include <map>

#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kFrameWait = 0x0605D9CA;
constexpr u32 kPrintFormatted = 0x06011102, kFillLongs = 0x060110AA;
constexpr u32 kReload = 0x06004A44;
// SetUp writes these into the words at 0x06000634 and 0x0600060C, through which the firmware
// services are called.
constexpr u32 kEntryEntry = 0x00003900, kExitEntry = 0x00003910;
// In menu order: entry 0 belongs to row 0 and so on up to row 4. Row 5 is the exit row and has no
// page.
constexpr u32 kPages[5] = {0x060077BE, 0x060079E8, 0x06007BEC, 0x060083A8, 0x06009576};
constexpr u32 kMark = 0x06060444, kEraser = 0x06060440;
// Screen address of the mark on row 0. Rows are 0x100 apart, so the exit row's mark is at +0x500.
constexpr u32 kMarkRow0 = 0x25E5E394;

// Ends a run from inside the frame wait, as the menu loops until its exit row is chosen.
struct Stop {};

// For the formatted print, r5 holds the text address from the stack instead of the register.
struct Call {
    u32 address, r4, r5, r6;
    bool operator==(const Call&) const = default;
};
std::vector<Call> g_calls;
u32 g_passes = 0;
u32 g_stop_after = 0;
// New presses only, not held buttons: one byte for the system inputs and one for the port.
struct Edges {
    u8 system, port;
};
std::map<u32, Edges> g_edges; // by pass

template <u32 Address> void library(SH2Context& ctx) {
    const u32* r = ctx.r;
    // The text pointer is passed on the stack here, so the register would say nothing useful.
    if (Address == kPrintFormatted)
        g_calls.push_back({Address, r[4], ld32(r[15]), 0});
    else
        g_calls.push_back({Address, r[4], r[5], r[6]});
    rts(ctx);
}
// A pass without an entry gets no edges, so a press acts in one pass only.
void set_edges(u32 pass) {
    const auto e = g_edges.find(pass);
    put8(0x0606ED43, e == g_edges.end() ? 0 : e->second.system);
    put8(0x0606ED41, e == g_edges.end() ? 0 : e->second.port);
}
void frame_wait(SH2Context& ctx) {
    g_calls.push_back({kFrameWait, 0, 0, 0});
    // Throws within the wait that reaches the limit, so whatever the menu does after that wait is
    // left out.
    if (++g_passes >= g_stop_after) throw Stop{};
    set_edges(g_passes + 1);
    rts(ctx);
}
template <u32 Address> void page(SH2Context& ctx) {
    g_calls.push_back({Address, 0, 0, 0});
    // A page leaves on a choice edge that the menu must not see again.
    put8(0x0606ED43, 0);
    put8(0x0606ED41, 0);
    rts(ctx);
}
void entry_service(SH2Context& ctx) {
    g_calls.push_back({kEntryEntry, ctx.r[4], 0, 0});
    rts(ctx);
}
// The mode byte is read at the time of the call, so the log shows whether the mode was changed
// before the firmware took over.
void exit_service(SH2Context& ctx) {
    g_calls.push_back({kExitEntry, ctx.r[4], ld8(kModeByte), 0});
    rts(ctx);
}

// Routines whose calls only need logging; pages, services and the frame wait are installed
// separately.
constexpr u32 kLibrary[] = {0x0605840C, 0x06010C18, 0x0605B17C, 0x0605AF4C, 0x0605B072,     0x06011266,
                            0x0600DB6A, 0x06058600, kFillLongs, kReload,    kPrintFormatted};

class TestMenu : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_calls.clear();
        g_edges.clear();
        g_passes = 0;
        add<0>();
        pages<0>();
        stand_in(kFrameWait, frame_wait);
        put32(0x06000634, kEntryEntry);
        put32(0x0600060C, kExitEntry);
        stand_in(kEntryEntry, entry_service);
        stand_in(kExitEntry, exit_service);
        // Base address of the text layer. The rows and marks expected by the tests are offsets
        // from it, such as +0x394 for the mark on row 0.
        put32(0x0608DAA8, 0x25E5E000);
        put8(kModeByte, 9);
        put8(kSubModeByte, 0);
    }
    template <size_t I> void add() {
        if constexpr (I < std::size(kLibrary)) {
            stand_in(kLibrary[I], library<kLibrary[I]>);
            add<I + 1>();
        }
    }
    template <size_t I> void pages() {
        if constexpr (I < std::size(kPages)) {
            stand_in(kPages[I], page<kPages[I]>);
            pages<I + 1>();
        }
    }
    bool run_menu(u32 stop = 100) {
        g_stop_after = stop;
        // Loads pass 1 whatever the count says, so g_passes must be 0 before every run.
        set_edges(1);
        ctx.r[15] = kStack;
        mark_saved();
        try {
            run(f_06007498);
        } catch (const Stop&) {
            // Stopped in mid-loop, so there are no restored registers to check.
            return false;
        }
        expect_saved();
        return true;
    }
    std::vector<Call> calls_to(u32 address) const {
        std::vector<Call> v;
        for (const Call& c : g_calls)
            if (c.address == address) v.push_back(c);
        return v;
    }
    // The cursor prints (mark and eraser) in order, as (row, text).
    std::vector<std::pair<u32, u32>> cursor_prints() const {
        std::vector<std::pair<u32, u32>> v;
        // Turns the print address into a row: 0x25E5E894 lies 0x500 past row 0, which is row 5.
        // Other texts are skipped.
        for (const Call& c : calls_to(kPrintFormatted))
            if (c.r5 == kMark || c.r5 == kEraser) v.push_back({(c.r4 - kMarkRow0) / 0x100, c.r5});
        return v;
    }
};

TEST_F(TestMenu, the_first_pass_sets_up_and_draws_with_the_cursor_on_the_exit_row) {
    EXPECT_FALSE(run_menu(1));
    EXPECT_EQ(get8(kSubModeByte), 2u);
    // Must hold before the first two entries are indexed.
    ASSERT_GE(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[0], (Call{kEntryEntry, 0x0608DBE8, 0, 0}));
    EXPECT_EQ(g_calls[1].address, kReload);
    std::vector<std::pair<u32, u32>> priorities;
    for (const Call& c : calls_to(0x0605B17C))
        priorities.push_back({c.r4, c.r5});
    EXPECT_EQ(priorities, (std::vector<std::pair<u32, u32>>{{0xFF00, 5}, {0x2D, 0}, {0x10, 6}}));
    EXPECT_EQ(calls_to(0x06011266).at(0).r4, 6u);
    EXPECT_EQ(calls_to(0x0600DB6A).at(0).r4, 12u);
    EXPECT_EQ(calls_to(kFillLongs), (std::vector<Call>{{kFillLongs, 0x25E5E000, 0x800, 0x0A000A00}}));
    const std::vector<Call> prints = calls_to(kPrintFormatted);
    // Order counts: the menu texts come first and the mark last, on row 5.
    const std::vector<Call> expected = {
        {kPrintFormatted, 0x25E5E19A, 0x060603AC, 0}, {kPrintFormatted, 0x25E5E39A, 0x060603B8, 0},
        {kPrintFormatted, 0x25E5E49A, 0x060603C4, 0}, {kPrintFormatted, 0x25E5E59A, 0x060603D0, 0},
        {kPrintFormatted, 0x25E5E69A, 0x060603E4, 0}, {kPrintFormatted, 0x25E5E79A, 0x060603F0, 0},
        {kPrintFormatted, 0x25E5E89A, 0x06060404, 0}, {kPrintFormatted, 0x25E5EC92, 0x0606040C, 0},
        {kPrintFormatted, 0x25E5ED12, 0x06060428, 0}, {kPrintFormatted, kMarkRow0 + 0x500, kMark, 0}};
    EXPECT_EQ(prints, expected);
}

TEST_F(TestMenu, entered_in_another_mode_it_leaves_at_once_through_the_firmware) {
    put8(kModeByte, 2);
    mark_saved();
    // Called directly, as this path reaches no frame wait and needs no stop.
    f_06007498(ctx);
    EXPECT_EQ(ctx.pc, kReturn);
    expect_saved();
    // The reload's arguments are copied from the log itself, so only its place in the sequence is
    // tested.
    EXPECT_EQ(g_calls, (std::vector<Call>{{kEntryEntry, 0x0608DBE8, 0, 0},
                                          {kReload, g_calls[1].r4, g_calls[1].r5, g_calls[1].r6},
                                          {kExitEntry, 2, 2, 0}}));
}

TEST_F(TestMenu, cursor_moves_only_down_and_a_choice_acts_on_the_row_under_it) {
    struct Case {
        const char* what;
        std::map<u32, Edges> edges;
        std::vector<std::pair<u32, u32>> cursor; // cursor prints after the first draw
        std::vector<u32> pages;                  // pages opened
    };
    // The cases separate the edges into two groups. System 0x08 and 0x20 and port 0x04 move the
    // cursor; system 0x10 and port 0x02 choose. The fourth case sets all bits outside these and
    // system 0x04, a further choice edge used in the exit test. From row 5 a move wraps to row 0.
    // With a move and a choice together the move comes first, so row 0 opens, and its mark is
    // printed again when the page returns.
    const Case cases[] = {
        {"system move wraps to row 0", {{2, {0x08, 0}}}, {{5, kEraser}, {0, kMark}}, {}},
        {"player 2 start and port move",
         {{2, {0x20, 0}}, {3, {0, 0x04}}},
         {{5, kEraser}, {0, kMark}, {0, kEraser}, {1, kMark}},
         {}},
        {"move and choice in one frame open row 0",
         {{2, {0x08, 0x02}}},
         {{5, kEraser}, {0, kMark}, {0, kMark}},
         {kPages[0]}},
        {"other edges do nothing", {{2, {0xC3, 0xF9}}}, {}, {}},
        {"row 4 by five moves from row 5, then player 1 start",
         {{2, {0x08, 0}}, {3, {0x08, 0}}, {4, {0x08, 0}}, {5, {0x08, 0}}, {6, {0x08, 0}}, {7, {0x10, 0}}},
         {{5, kEraser},
          {0, kMark},
          {0, kEraser},
          {1, kMark},
          {1, kEraser},
          {2, kMark},
          {2, kEraser},
          {3, kMark},
          {3, kEraser},
          {4, kMark},
          {4, kMark}},
         {kPages[4]}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_passes = 0;
        put8(kModeByte, 9);
        put8(kSubModeByte, 0);
        g_edges = c.edges;
        // Ten passes leave room for the longest case, which chooses in pass 7, and none of the
        // cases may leave the menu.
        EXPECT_FALSE(run_menu(10)) << c.what;
        std::vector<std::pair<u32, u32>> cursor = cursor_prints();
        ASSERT_FALSE(cursor.empty()) << c.what;
        cursor.erase(cursor.begin()); // the first pass's mark
        EXPECT_EQ(cursor, c.cursor) << c.what;
        std::vector<u32> opened;
        // Scans the whole log so that pages are listed in the order they were opened.
        for (const Call& k : g_calls)
            for (u32 p : kPages)
                if (k.address == p) opened.push_back(p);
        EXPECT_EQ(opened, c.pages) << c.what;
        // A page brings the whole menu back once, without a second set-up.
        EXPECT_EQ(calls_to(kFillLongs).size(), 1u + c.pages.size()) << c.what;
        // This call belongs to the set-up, so a second one would mean that a returning page had
        // restarted the mode.
        EXPECT_EQ(calls_to(0x0605840C).size(), 1u) << c.what;
        EXPECT_EQ(get8(kModeByte), 9u) << c.what;
    }
}

TEST_F(TestMenu, the_exit_row_clears_the_layer_sets_the_start_screen_and_jumps_to_the_firmware) {
    g_edges[2] = {0x04, 0}; // the cursor starts on the exit row
    EXPECT_TRUE(run_menu());
    // Set-up is pass 1 and the choice pass 2; one more frame is waited before the menu leaves.
    EXPECT_EQ(g_passes, 3u);
    EXPECT_EQ(get32(0x0608DB90), 3u);
    EXPECT_EQ(get8(kModeByte), 2u);
    EXPECT_EQ(get8(kSubModeByte), 0u);
    // The second fill blanks the layer with a different value from the one used when the menu is
    // drawn.
    EXPECT_EQ(calls_to(kFillLongs), (std::vector<Call>{{kFillLongs, 0x25E5E000, 0x800, 0x0A000A00},
                                                       {kFillLongs, 0x25E5E000, 0x800, 0xC00}}));
    // The last call of all, with the mode byte already changed to 2 when it is made.
    EXPECT_EQ(g_calls.back(), (Call{kExitEntry, 2, 2, 0}));
}

TEST_F(TestMenu, other_sub_states_only_wait_frames) {
    put8(kSubModeByte, 7);
    EXPECT_FALSE(run_menu(4));
    EXPECT_EQ(get32(0x0608DB90), 3u);
    // The entry service and the reload come before any sub-state is looked at, so they appear here
    // too.
    EXPECT_EQ(g_calls.size(), 2u + 4u); // entry service, reload, frame waits
}

} // namespace
} // namespace stv_test
