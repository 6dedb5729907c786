// The launch bay: who takes the launch signal, the launch's two linked
// groups, and the break-up's bursts and last group.
#include <algorithm>

#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(225), kOther = slot_at(226);
constexpr u32 kLaunch = 0x060F136E;
constexpr u32 kParent = 0x06013AA2, kDefaults = 0x060E08D2, kKinds = 0x06013978, kScript = 0x060141CC;
constexpr u32 kStep = 0x0601417A, kGroup = 0x0602EBDC, kFragment = 0x0602826E, kDraw = 0x0600E8B8;
constexpr u32 kListA = 0x060ECFF8, kListB = 0x060ED018, kBreakList = 0x060ECBA4;

class LaunchBay : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kParent, kDefaults, kKinds, kScript, kStep, kGroup, kFragment, kDraw>();
        g_answers[kKinds] = 2;
        // Both bays start identical and waiting, so which one takes a signal depends only on which
        // runs first.
        for (u32 s : {kSlot, kOther}) {
            put8(s, 116);
            put8(s + 2, 1);
            put32(s + 8, slot_at(208));
            put8(s + 0x99, 112);
        }
    }
    // Leaves the phase alone, so consecutive calls follow the bay's own progress; a test that
    // needs another phase writes it first.
    void frame(u32 slot = kSlot) {
        g_calls.clear();
        handler(p_arcade_5::f_060E1C7A, slot);
    }
};

TEST_F(LaunchBay, start_shows_pattern_75_and_waits) {
    put8(kSlot + 2, 0);
    frame();
    EXPECT_EQ(get8(kSlot), 116u);
    EXPECT_EQ(get16(kSlot + 20), 75u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kDefaults, kDraw}));
    EXPECT_EQ(g_calls.back().r5, 0xFFEC0000u);
}

TEST_F(LaunchBay, the_first_bay_to_run_takes_the_signal) {
    put8(kLaunch, 1);
    frame(kSlot);
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kKinds, kScript, kDraw}));
    EXPECT_EQ(g_calls[2].r5, 0x060EB3F0u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    // Taking the signal clears it. The second bay then sees 0 and doesn't even count the plates,
    // as the missing kKinds shows.
    EXPECT_EQ(get8(kLaunch), 0u);
    frame(kOther);
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kDraw}));
    EXPECT_EQ(get8(kOther + 2), 1u);
}

// A signal of 1 breaks the bay up when the plate count is 0, while 0xFF does so with 2 plates
// left. The count is asked for in all three cases.
TEST_F(LaunchBay, breaks_up_with_no_plate_left_or_on_the_last_plates_signal) {
    struct Case {
        u32 signal, plates;
    } cases[] = {{1, 0}, {0xFF, 2}, {0x80, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        SetUp();
        put8(kLaunch, c.signal);
        g_answers[kKinds] = c.plates;
        g_randoms = {0xFF};
        put16(kSlot + 122, 9);
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kParent, kKinds, kRandom, kDraw}));
        EXPECT_EQ(get8(kLaunch), 0u);
        // The halfword at +124 is the number of bursts and the one at +122 the wait before the
        // next. The old wait of 9 must go, so that the first burst comes at once.
        EXPECT_EQ(get16(kSlot + 124), 10u);
        EXPECT_EQ(get16(kSlot + 122), 0u);
        EXPECT_EQ(get8(kSlot), 0xFFu);
        EXPECT_EQ(get8(kSlot + 2), 3u);
        TearDown();
    }
}

TEST_F(LaunchBay, a_launch_sends_two_groups_linked_to_its_parent) {
    const u32 a = slot_at(300), b = slot_at(301);
    put8(kSlot + 2, 2);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kStep, kDraw})) << "script running";
    g_answers[kStep] = 0x80000000;
    // Answers list A with a record and list B with 0, to cover a group that could not be made. The
    // recorder has to run first, because the list is read from the call it has just logged.
    stand_in(kGroup, [](SH2Context& ctx) {
        recorder<kGroup>(ctx);
        ctx.r[0] = g_calls.back().r5 == kListA ? slot_at(300) : 0;
    });
    put8(kLaunch, 1);
    // Any pattern but 75, so the return to the waiting pattern after the launch is visible.
    put16(kSlot + 20, 3);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kStep, kGroup, kGroup})) << "not drawn on the launch frame";
    EXPECT_EQ(g_calls[2].r5, kListA);
    EXPECT_EQ(g_calls[3].r5, kListB);
    for (size_t i : {2u, 3u}) {
        EXPECT_EQ(g_calls[i].r4, kSlot + 16);
        EXPECT_EQ(g_calls[i].r6, 256u);
        EXPECT_EQ(g_calls[i].r7, 64u);
    }
    // The bay copies its own parent link and its byte at +0x99 into the record that the group call
    // returned. For list B there is no record, so slot 301 must stay unlinked.
    EXPECT_EQ(get32(a + 8), slot_at(208));
    EXPECT_EQ(get8(a + 0x99), 112u);
    EXPECT_EQ(get32(b + 8), 0u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 20), 75u);
    EXPECT_EQ(get8(kLaunch), 1u) << "a launching bay leaves the signal";
}

TEST_F(LaunchBay, break_up_bursts_then_the_last_group) {
    const u32 fragment = slot_at(330);
    g_answers[kFragment] = fragment;
    put8(kSlot, 0xFF);
    put8(kSlot + 2, 3);
    put16(kSlot + 124, 3);
    put16(kSlot + 122, 0);
    // Each value sets a gap of itself plus one frame. The first burst is on frame 0, 0 puts the
    // second on frame 1, and 2 puts the third on frame 4.
    g_randoms = {0, 2, 0};
    std::vector<u32> bursts;
    for (u32 f = 0; f < 20 && get8(kSlot) != 0; f++) {
        // Dirtied before each frame, so every burst has to clear both words itself.
        put32(fragment + 64, 0x11);
        put32(fragment + 72, 0x33);
        frame();
        const std::vector<u32> calls = order();
        if (std::find(calls.begin(), calls.end(), kFragment) != calls.end()) {
            bursts.push_back(f);
            EXPECT_EQ(get32(fragment + 64), 0u);
            EXPECT_EQ(get32(fragment + 72), 0u);
            EXPECT_EQ(g_calls[2].r5, 0x060ECA84u);
            EXPECT_EQ(g_calls[2].r6, 320u);
            EXPECT_EQ(calls.back(), kDraw);
        }
    }
    EXPECT_EQ(bursts, (std::vector<u32>{0, 1, 4}));
    // The loop stops on the frame that frees the bay, so this is the log of that frame.
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kGroup})) << "last group, not drawn";
    EXPECT_EQ(g_calls[1].r5, kBreakList);
    EXPECT_EQ(g_calls[1].r6, 320u);
    EXPECT_EQ(get8(kSlot), 0u);
}

TEST_F(LaunchBay, losing_the_parent_frees_it_in_any_phase) {
    // Phase 9 has no step of its own, which shows that the parent check comes before the phase is
    // looked at.
    for (u32 phase : {1u, 3u, 9u}) {
        SetUp();
        g_answers[kParent] = 0xFFFFFFFF;
        put8(kSlot + 2, phase);
        put8(kLaunch, 1);
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kParent}));
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get8(kLaunch), 1u);
        TearDown();
    }
    // With its parent present, a bay in phase 9 is just drawn and leaves the signal for others.
    SetUp();
    put8(kSlot + 2, 9);
    put8(kLaunch, 1);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kDraw}));
}

} // namespace
