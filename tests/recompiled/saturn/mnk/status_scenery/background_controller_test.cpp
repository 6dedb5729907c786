// The controller's first run and later runs, and the list runner's clock,
// waits and cue marks. The commands in the lists call a recording routine
// with their tag, so the order in which the interpreter ran them shows.
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace {
using namespace scenery_test;

constexpr u32 kSlot = 0x0607DEF8 + 3 * 0xC0;
constexpr u32 kSequence = 0x06030000;
constexpr u32 kCue = 0x06031000;

constexpr u32 kTable = 0x06023A34;
constexpr u32 kTagged = 0x06044000;
constexpr u16 kCall = 0x8001; // command 1: calls a routine with a word

// A command that calls the recorder with tag t: 8 bytes.
std::vector<u16> cmd(u16 t) {
    return {kCall, t, 0x0604, 0x4000};
}
std::vector<u16> mark(u16 v) {
    return {v, 0};
}
std::vector<u16> list(std::initializer_list<std::vector<u16>> parts) {
    std::vector<u16> v;
    for (const auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}
void write(u32 at, const std::vector<u16>& words) {
    for (u32 i = 0; i < words.size(); i++)
        put16(at + 2 * i, words[i]);
}

class Controller : public SceneryTest {
  protected:
    void SetUp() override {
        SceneryTest::SetUp();
        put16(kTable + 2, 1574);
        stub<kTagged>();
    }
    // Runs the list runner and returns the tags of the commands it ran.
    std::vector<u32> frame() {
        g_calls.clear();
        ctx.r[4] = kSlot;
        run(f_0602416A);
        std::vector<u32> tags;
        for (const Call& c : g_calls)
            if (c.address == kTagged) tags.push_back(c.r4);
        return tags;
    }
    void start(u32 sequence, u32 cue) {
        put32(kSlot + controller::kSequencePointer, sequence);
        put32(kSlot + controller::kCuePointer, cue);
        put16(kSlot + controller::kCueClock, 0);
        put16(kSlot + controller::kSequenceWait, 0);
    }
};

TEST_F(Controller, sequence_waits_count_from_the_previous_mark) {
    write(kSequence, list({mark(0), cmd(1), mark(2), cmd(2), cmd(3), mark(5)}));
    start(kSequence, 0);
    EXPECT_EQ(frame(), (std::vector<u32>{1}));
    EXPECT_EQ(get32(kSlot + controller::kSequencePointer), kSequence + 12);
    EXPECT_EQ(frame(), (std::vector<u32>{}));
    EXPECT_EQ(frame(), (std::vector<u32>{2, 3}));
    EXPECT_EQ(get32(kSlot + controller::kSequencePointer), kSequence + 32);
    EXPECT_EQ(get16(kSlot + controller::kSequenceWait), 1u);
    for (int i = 0; i < 4; i++)
        EXPECT_TRUE(frame().empty());
    EXPECT_EQ(get32(kSlot + controller::kSequencePointer), kSequence + 32);
}

TEST_F(Controller, cue_marks_wait_for_the_clock) {
    write(kCue, list({mark(1), cmd(1), mark(1), cmd(2), mark(5), cmd(3), mark(0x7FFF)}));
    start(0, kCue);
    EXPECT_EQ(frame(), (std::vector<u32>{1, 2}));
    for (int i = 2; i < 5; i++)
        EXPECT_TRUE(frame().empty()) << i;
    EXPECT_EQ(frame(), (std::vector<u32>{3}));
    EXPECT_EQ(get16(kSlot + controller::kCueClock), 5u);
    EXPECT_EQ(get32(kSlot + controller::kCuePointer), kCue + 36);
}

TEST_F(Controller, cue_mark_of_zero_waits_for_the_clock_to_wrap) {
    write(kCue, list({mark(0), cmd(1), mark(3)}));
    start(0, kCue);
    put16(kSlot + controller::kCueClock, 0x7FFE);
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(frame(), (std::vector<u32>{1}));
    EXPECT_EQ(get16(kSlot + controller::kCueClock), 0u);
}

TEST_F(Controller, the_sequence_runs_before_the_cue_and_each_hands_its_own_counters) {
    write(kSequence, list({cmd(1), mark(9)}));
    write(kCue, list({cmd(2), mark(9)}));
    start(kSequence, kCue);
    EXPECT_EQ(frame(), (std::vector<u32>{1, 2}));
    EXPECT_EQ(g_calls[0].r5, kSlot + 28); // the record address reaches the called routine
    EXPECT_EQ(g_calls[1].r5, kSlot + 32);
}

// Entries here move freely and place objects, so a step shows as one call of
// the rectangle spawn, and hold their position, so a drawing shows as the
// open and close of its screen's change.
TEST_F(Controller, first_run_steps_active_entries_and_takes_the_lists) {
    stub<0x06024308>();
    open_entry(0, 0x9080, 4);
    open_entry(1, 0x1080, 8); // open, not active
    open_entry(3, 0x9080, 1);
    put32(kSequenceStart, kSequence);
    put32(kCueStart, kCue);
    put32(kBackgroundDistance, 0x12345678);
    put_words(kSlot + controller::kCueClock, {7, 7, 7, 7, 7, 7});
    put_bytes(kSlot + controller::kState, {0});
    ctx.r[4] = kSlot;
    run(f_06024D34);
    ASSERT_EQ(called(), (std::vector<u32>{0x06024308, 0x06024308}));
    EXPECT_EQ(g_calls[0].r4, linked_entry(0));
    EXPECT_EQ(g_calls[1].r4, linked_entry(3));
    EXPECT_EQ(get32(kSlot + controller::kSequencePointer), kSequence);
    EXPECT_EQ(get32(kSlot + controller::kCuePointer), kCue);
    for (u32 o = 0; o < 12; o += 2)
        EXPECT_EQ(get16(kSlot + controller::kCueClock + o), 0u) << o;
    EXPECT_EQ(get32(kBackgroundDistance), 0u);
    EXPECT_EQ(get8(kSlot + controller::kState), 1u);
}

TEST_F(Controller, later_runs_run_the_lists_then_draw_what_is_active_then) {
    stub<0x0605CC18>();
    stub<0x0605CC2C>();
    // The command closes entry 0 and opens entry 2 before the drawing.
    g_behaviour[kTagged] = [](SH2Context&) {
        put16(linked_entry(0), 0);
        put16(linked_entry(2), 0x8800);
        put16(linked_entry(2) + 2, 16);
    };
    open_entry(0, 0x8800, 4);
    open_entry(4, 0x8800, 32);
    write(kSequence, list({cmd(1), mark(9)}));
    start(kSequence, 0);
    put_bytes(kSlot + controller::kState, {1});
    ctx.r[4] = kSlot;
    run(f_06024D34);
    EXPECT_EQ(called(), (std::vector<u32>{kTagged, 0x0605CC18, 0x0605CC2C, 0x0605CC18, 0x0605CC2C}));
    EXPECT_EQ(g_calls[1].r4, 16u);
    EXPECT_EQ(g_calls[3].r4, 32u);
    EXPECT_EQ(get16(kSlot + controller::kCueClock), 1u);
}

TEST_F(Controller, any_other_state_does_nothing) {
    stub<0x06024308>();
    stub<0x0605CC18>();
    open_entry(0, 0x9880, 4);
    put_bytes(kSlot + controller::kState, {2});
    put32(kSequenceStart, kSequence);
    ctx.r[4] = kSlot;
    run(f_06024D34);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get32(kSlot + controller::kSequencePointer), 0u);
    EXPECT_EQ(get16(kSlot + controller::kCueClock), 0u);
}

} // namespace
