// The course's segments: the closes, the open with its fields anchored at
// the course point, the streaming object, and the failures that leave the
// rest undone; the colour calculation of the NBG2 segment.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kEntry = 0x060C1BB4 + 2 * 0x140, kStream = slot_at(330);
constexpr u32 kPosition = 0x060CA20C, kCcctl = 0x060D1908, kChanged = 0x060D193C;
constexpr u32 kClose = 0x0602129A, kOpen = 0x06021D00, kSpawn = 0x06005CD8, kPriority = 0x0605B17C;

// SetUp() makes the open and the spawn succeed, with kEntry and kStream as their results, so a
// segment runs to its end unless a test overrides an answer.
class Segments : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kClose, kOpen, kSpawn, kPriority>();
        g_answers[kOpen] = kEntry;
        g_answers[kSpawn] = kStream;
        // The depth a segment stores is its own anchor less this course position. With 0x01000000
        // here, an expected z of 0x0C000000 means an anchor of 0x0D000000, and 0xFF000000 means an
        // anchor of 0.
        put32(kPosition, 0x01000000);
        // What the open left: z from the template, the rest cleared.
        put32(kEntry + 32, 0x5555);
        // A ground word of 7 occurs in no expected result, so it tells a segment that writes 0
        // here from one that never reached the write.
        put16(kEntry + 176, 7);
    }
    void segment(SH2Fn fn) {
        g_calls.clear();
        mark_saved();
        run(fn);
        expect_saved();
    }
    std::vector<u32> closes() const {
        std::vector<u32> v;
        for (const Call& c : g_calls)
            if (c.at == kClose) v.push_back(c.r4);
        return v;
    }
};

TEST_F(Segments, each_member_closes_opens_and_anchors_its_entry) {
    struct Case {
        SH2Fn fn;
        std::vector<u32> closes;
        Call open;
        u32 handler, name, ground, z, item;
    } cases[] = {
        {p_arcade_3::f_060E0C20, {}, {kOpen, 0x060E72AC, 0x060E991C, 0x060E9488, 0xFFFFFFFF}, 0x060E05BC, 0x2000, 1,
         0x0C000000, 8},
        {p_arcade_3::f_060E0C74, {8}, {kOpen, 0x060E7338, 0x060E9B08, 0x060E9224, 0xFFFFFFFF}, 0x060E05BC, 0x3000, 1,
         0x09000000, 9},
        {p_arcade_3::f_060E0D48, {4}, {kOpen, 0x060E72AC, 0x060E99C0, 0x060E9114, 0xFFFFFFFF}, 0x060E05BC, 0x4000, 1,
         0x06000000, 0},
        {p_arcade_3::f_060E0D8A, {8}, {kOpen, 0x060E7338, 0x060E9BAC, 0x060E9004, 0xFFFFFFFF}, 0x060E05BC, 0x5000, 1,
         0x03000000, 0},
        {p_arcade_3::f_060E0CCE, {4}, {kOpen, 0x060E7220, 0x060E9878, 0, 0xFFFFFFFF}, 0, 0, 0, 0xFF000000, 0},
        {p_arcade_3::f_060E0EEE, {4, 16}, {kOpen, 0x060E74DC, 0x060E97D4, 0x060E8AD8, 0xFFFFFFFF}, 0x060E07A8, 0, 0,
         0xFF000000, 0},
    };
    // SetUp() runs again for each case because all cases share kEntry and kStream, and fields left
    // by one segment could satisfy the checks of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.open.r5);
        SetUp();
        segment(c.fn);
        EXPECT_EQ(closes(), c.closes);
        // The open is expected straight after the closes, so their number is its index: for the
        // closes 4 and 16 it is call 2. at() throws if the segment made fewer calls.
        EXPECT_EQ(g_calls.at(c.closes.size()), c.open);
        EXPECT_EQ(get32(kEntry + 192), c.handler);
        // The 0x80 flag goes with a handler: an entry whose handler is 0 must have the byte clear
        // as well.
        EXPECT_EQ(get8(kEntry + 189), c.handler ? 0x80u : 0u);
        EXPECT_EQ(get16(kEntry + 178), c.name);
        EXPECT_EQ(get16(kEntry + 176), c.ground);
        EXPECT_EQ(get32(kEntry + 32), c.z);
        EXPECT_EQ(count(kSpawn), c.item ? 1u : 0u);
        if (c.item) {
            EXPECT_EQ(given(g_calls.back(), 3), (Call{kSpawn, 0x060240B8, 320, 64, 0}));
            EXPECT_EQ(get16(kStream + 24), c.item);
            EXPECT_EQ(get32(kStream + 44), 0x200u);
        }
    }
}

TEST_F(Segments, a_failed_open_or_spawn_leaves_the_rest_undone) {
    g_answers[kOpen] = 0;
    segment(p_arcade_3::f_060E0C20);
    // This segment closes nothing, so the single call is the open itself, and no spawn followed
    // it.
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(get16(kEntry + 176), 7u);
    SetUp();
    g_answers[kSpawn] = 0;
    segment(p_arcade_3::f_060E0C74);
    // The handler is already in place when the spawn fails, so the entry is completed before the
    // spawn. Only the streaming object's fields are skipped.
    EXPECT_EQ(get32(kEntry + 192), 0x060E05BCu);
    EXPECT_EQ(get16(kStream + 24), 0u);
}

TEST_F(Segments, nbg2_segment_sets_its_colour_calculation_also_when_the_open_fails) {
    for (u32 opened : {kEntry, 0u}) {
        SCOPED_TRACE(opened);
        SetUp();
        g_answers[kOpen] = opened;
        // Both bytes of 0x0203 differ from those of the expected 0x0104, so a change to just one
        // of them would be noticed.
        put16(kCcctl, 0x0203);
        // The name word is cleared only after a successful open; 0x1111 must survive when the open
        // returns 0.
        put16(kEntry + 178, 0x1111);
        segment(p_arcade_3::f_060E0E70);
        EXPECT_EQ(closes(), std::vector<u32>{16});
        EXPECT_EQ(get16(kCcctl), 0x0104u);
        EXPECT_EQ(get8(kChanged), 0x80u);
        EXPECT_EQ(g_calls.back().at, kPriority);
        EXPECT_EQ(g_calls.back().r4, 16u);
        EXPECT_EQ(g_calls.back().r5, 6u);
        EXPECT_EQ(get16(kEntry + 178), opened ? 0u : 0x1111u);
        EXPECT_EQ(get32(kEntry + 32), 0x5555u) << "its depth stays as the open left it";
        EXPECT_EQ(get32(kEntry + 192), 0u);
    }
}

TEST_F(Segments, a_poll_tick_at_each_call_and_none_at_the_tail_jump) {
    segment(p_arcade_3::f_060E0C74);
    EXPECT_EQ(ticks(), 3) << "close, open, streaming object";
    SetUp();
    segment(p_arcade_3::f_060E0E70);
    // The segment makes three recorded calls but only two ticks, because the priority routine is
    // entered by a jump that returns directly to the segment's caller.
    EXPECT_EQ(ticks(), 2) << "close and open; the priority is a jump";
}

} // namespace
