// Shared set-up for the tests of the board's pages and of the library
// routines under them: a log of the calls the stand-ins saw (with the text
// cursor at the call), and a vertical-blank wait that runs a per-frame
// script and ends a page that would run for ever.
#pragma once
#include <functional>

#include "recompiled/arcade/cabinet/pages/pages.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {

constexpr u32 kStringPrinter = 0x06017DF4, kCellPrinter = 0x06017EDC, kHexPrinter = 0x060178B0;
constexpr u32 kFieldWaitAt = 0x0601547E, kHelpLines = 0x06018374, kBottomLines = 0x060183D8;
constexpr u32 kScrollLines = 0x06018438, kPageSetup = 0x06017F2A, kVdp1SetupAt = 0x06013A34;

// One call: the callee, r4, r5 and the cursor when it was made.
struct Seen {
    u32 at, r4, r5, column, row;
    bool operator==(const Seen&) const = default;
};
inline std::vector<Seen> g_seen;
template <u32 A>
void seen(SH2Context& ctx) {
    g_seen.push_back({A, ctx.r[4], ctx.r[5], get32(kCursorColumn), get32(kCursorRow)});
    rts(ctx);
}
inline std::vector<Seen> seen_at(u32 at) {
    std::vector<Seen> v;
    for (const Seen& s : g_seen)
        if (s.at == at) v.push_back(s);
    return v;
}

// Frames counted from 1; the script runs at the start of each wait, and a
// wait past the limit stops the run.
inline int g_frames;
inline int g_frame_limit;
inline std::function<void(int)> g_on_frame;
struct FrameLimit {};
inline void field_wait_stand_in(SH2Context& ctx) {
    ++g_frames;
    if (g_frames > g_frame_limit) throw FrameLimit{};
    if (g_on_frame) g_on_frame(g_frames);
    rts(ctx);
}

class BoardPageTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_seen.clear();
        g_frames = 0;
        g_frame_limit = 2000;
        g_on_frame = nullptr;
        ctx.poll_budget = 1 << 30;
        stand_in(kFieldWaitAt, field_wait_stand_in);
    }
    void TearDown() override {
        g_on_frame = nullptr;
        sh2_set_watch(0, 0);
        g_sh2_watch_report = nullptr;
        KitTest::TearDown();
    }
    i32 ticks_used() const { return (1 << 30) - ctx.poll_budget; }
    // The switches newly pressed from frame `at` on for one frame.
    static void press_at(int at, u32 bits) {
        g_on_frame = [at, bits](int f) { put16(kSwitchWord, f == at ? bits : 0); };
    }
};

} // namespace kit_test
