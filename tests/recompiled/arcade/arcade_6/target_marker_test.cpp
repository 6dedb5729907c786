// The target marker: its first frame runs set-up and the first animation
// step together; the launch mark sends up to two beams from beside its
// parent's parent; it waits on their count and ends with its link.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kSlot = slot_at(230), kParent = slot_at(220), kBase = slot_at(210);
constexpr u32 kBeamA = slot_at(256), kBeamB = slot_at(257);
constexpr u32 kStart = 0x060141CC, kSound = 0x06011B44, kLink = 0x0602F418, kStep = 0x0601417A;
constexpr u32 kSpawn = 0x06005D8C, kQueue = 0x0600E352;

// Slots that the spawn call hands out in order. An empty queue answers 0, which the marker must
// take as no slot free.
std::deque<u32> g_slots;
void spawn(SH2Context& ctx) {
    g_calls.push_back({kSpawn, ctx.r[4], ctx.r[5], ctx.r[6], 0});
    ctx.r[0] = 0;
    if (!g_slots.empty()) {
        ctx.r[0] = g_slots.front();
        g_slots.pop_front();
    }
    rts(ctx);
}

// The slots form a chain through the long at offset 8: marker, parent, then the parent's parent,
// whose position is the origin of the beams.
class TargetMarker : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kStart, kSound, kLink, kStep, kQueue>();
        stand_in(kSpawn, spawn);
        g_slots.clear();
        g_answers[kLink] = kParent;
        put8(kSlot, 0x5B);
        put32(kSlot + 8, kParent);
        put32(kParent + 8, kBase);
        put32(kBase + 52, 0x00100000);
        put32(kBase + 56, 0x00200000);
        put32(kBase + 60, 0x00300000);
        // Coordinates are 16.16 fixed point, so the marker stands at x -16 and y 5. They differ
        // from the base position, so that the two cannot be mixed up in the beams.
        put32(kSlot + 52, 0xFFF00000);
        put32(kSlot + 56, 0x00050000);
    }
    void frame() { handler(p_arcade_6::f_060E7504, kSlot); }
};

TEST_F(TargetMarker, first_frame_sets_up_steps_and_draws) {
    // The stale 7 shows that set-up really clears the beam count.
    put16(kSlot + 122, 7);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kStart, kSound, kLink, kStep, kQueue}));
    EXPECT_EQ(g_calls[0].r4, kSlot + 16);
    EXPECT_EQ(g_calls[0].r5, 0x060632E0u);
    EXPECT_EQ(g_calls[1].r4, 10u);
    EXPECT_EQ(g_calls[4].r4, kSlot + 16);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 22), 0x80u);
    EXPECT_EQ(get16(kSlot + 24), 0x230u);
    EXPECT_EQ(get32(kSlot + 108), 0x06070768u);
    EXPECT_EQ(get16(kSlot + 122), 0u);
}

// The count rises only for launches that got a slot, but both are tried and the phase moves on to
// 2 even when neither succeeds.
TEST_F(TargetMarker, launch_mark_sends_the_beams_that_find_slots) {
    struct Case {
        std::vector<u32> slots;
        u32 count;
    } cases[] = {{{kBeamA, kBeamB}, 2}, {{kBeamA}, 1}, {{}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        SetUp();
        put8(kSlot + 2, 1);
        g_slots.assign(c.slots.begin(), c.slots.end());
        // The launch mark arrives as a sign-extended byte, 0xFFFFFF80.
        g_answers[kStep] = 0xFFFFFF80;
        frame();
        EXPECT_EQ(count(kSpawn), 2u) << "the second launch is tried all the same";
        EXPECT_EQ(first(kSpawn)->r4, 0x060E7698u);
        EXPECT_EQ(first(kSpawn)->r5, 256u);
        EXPECT_EQ(first(kSpawn)->r6, 64u);
        EXPECT_EQ(get16(kSlot + 122), c.count);
        EXPECT_EQ(get8(kSlot + 2), 2u);
        EXPECT_EQ(g_calls.back().at, kQueue);
        // The beams start 36 to either side of the base x of 16: 16 + 36 = 52 is 0x34, and 16 - 36
        // = -20 is 0xFFEC. Their y is 32 - 14 = 18, or 0x12, and z is copied unchanged.
        const u32 xs[] = {0x00340000, 0xFFEC0000};
        for (size_t i = 0; i < c.slots.size(); i++) {
            const u32 beam = c.slots[i];
            EXPECT_EQ(get32(beam + 8), kSlot);
            EXPECT_EQ(get8(beam + 0x99), 0x5Bu);
            EXPECT_EQ(get32(beam + 52), xs[i]);
            EXPECT_EQ(get32(beam + 56), 0x00120000u);
            EXPECT_EQ(get32(beam + 60), 0x00300000u);
            // The longs at 76 and 80 receive the marker's own position, so the beam has its target
            // as well as its start.
            EXPECT_EQ(get32(beam + 76), 0xFFF00000u);
            EXPECT_EQ(get32(beam + 80), 0x00050000u);
        }
        TearDown();
    }
}

// Either condition is enough to end the wait: a count of 0 with the link intact, or a lost link
// while two beams are still counted. In both cases the slot is freed right after the link call,
// with no step and no drawing.
TEST_F(TargetMarker, waiting_marker_ends_on_its_count_or_its_link) {
    struct Case {
        u32 link, beams;
        std::vector<u32> calls;
        bool alive;
    } cases[] = {
        {kParent, 1, {kLink, kStep, kQueue}, true},
        {kParent, 0, {kLink}, false},
        {0, 2, {kLink}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beams);
        SetUp();
        put8(kSlot + 2, 2);
        put16(kSlot + 122, c.beams);
        g_answers[kLink] = c.link;
        g_answers[kStep] = 0xFFFFFFFF;
        frame();
        EXPECT_EQ(order(), c.calls) << "a negative step launches nothing more";
        EXPECT_EQ(get8(kSlot), c.alive ? 0x5Bu : 0u);
        TearDown();
    }
}

TEST_F(TargetMarker, broken_link_while_waiting_for_the_mark_retires_undrawn) {
    put8(kSlot + 2, 1);
    g_answers[kLink] = 0;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kLink}));
    EXPECT_EQ(get8(kSlot), 0u);
    // The second half needs a clean slot and an empty log, so the fixture is closed and opened
    // again in mid-test.
    TearDown();
    SetUp();
    put8(kSlot + 2, 3);
    frame();
    EXPECT_TRUE(g_calls.empty()) << "a phase above 2 does nothing";
}

} // namespace
