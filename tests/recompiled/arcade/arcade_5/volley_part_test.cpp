// The volley part: set-up, the commands it takes while waiting, the volley
// cycle with its random spread, destruction by hits and the blow-up's
// fragments and last shot.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(210), kChild = slot_at(330), kRecord = kSlot + 16;
constexpr u32 kLink = 0x06013AA2, kHitPoints = 0x06027B5C, kPeriod = 0x06027B8A, kScriptStart = 0x060141CC;
constexpr u32 kScriptStep = 0x0601417A, kFireTimer = 0x0602824C, kVolley = 0x0602ECDE, kFragment = 0x0602826E;
constexpr u32 kFinal = 0x0602EBDC, kArmoured = 0x06024998, kHit = 0x06024826, kScore = 0x06026F26;
constexpr u32 kQueue = 0x0600E8B8, kProgress = 0x0608DBA4, kTable = 0x060F1354;

// Four arguments travel in r4 to r7, which the recorder keeps; the fifth lies on top of the stack
// and is copied here while the call is still running.
inline u32 g_pushed = 0;
void volley_stand_in(SH2Context& ctx) {
    recorder<kVolley>(ctx);
    g_pushed = ld32(ctx.r[15]);
}

class VolleyPart : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kLink, kHitPoints, kPeriod, kScriptStart, kScriptStep, kFireTimer, kFragment, kFinal, kArmoured, kHit,
               kScore, kQueue>();
        stand_in(kVolley, volley_stand_in);
        g_pushed = 0;
        put8(kSlot, 120);
        // This word picks the part's pair of bytes in the table: 1 leads to kTable + 2, the state
        // it reports, and kTable + 3, the command it receives.
        put16(kSlot + 0x70, 1);
    }
    // Forces the phase before the run, so whatever phase the previous frame left is overwritten,
    // and empties the log so that order() covers a single handler call.
    void frame(u32 phase) {
        put8(kSlot + 2, phase);
        g_calls.clear();
        handler(p_arcade_5::f_060E0A7C, kSlot);
    }
    u32 entry(u32 i) const { return get8(kTable + 2 + i); }
};

TEST_F(VolleyPart, set_up_neither_hits_nor_draws) {
    put8(kSlot, 1);
    put8(kSlot + 0x90, 0x20);
    frame(0);
    EXPECT_EQ(get8(kSlot), 120u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 20), 20u);
    EXPECT_EQ(get16(kSlot + 0x8E), 6u);
    EXPECT_EQ(get8(kSlot + 0x91), 2u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(get16(kSlot + 0x9E), 0x800u);
    EXPECT_EQ(get16(kSlot + 102), 0x4200u) << "the record defaults ran";
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kHitPoints}));
    EXPECT_EQ(g_calls[1].r5, 0x060EC924u);
}

// Phases 1 and 5 both wait, but 1 runs the kArmoured test and 5 the kHit test. Command 0 keeps the
// phase. 0xFF goes to the blow-up, phase 6, without a hit test and stays in the table. The other
// values tried, 1 and 0x80, start the cycle, report state 1 and are cleared once taken.
TEST_F(VolleyPart, waiting_takes_the_command_of_its_side) {
    struct Case {
        u32 phase, command, next, state, left;
        std::vector<u32> calls;
    } cases[] = {
        {1, 0, 1, 0, 0, {kLink, kArmoured, kQueue}},
        {5, 0, 5, 0, 0, {kLink, kHit, kQueue}},
        {1, 0xFF, 6, 0, 0xFF, {kLink, kQueue}},
        {5, 0xFF, 6, 0, 0xFF, {kLink, kQueue}},
        {1, 1, 2, 1, 0, {kLink, kScriptStart, kRandom, kHit, kQueue}},
        {5, 0x80, 2, 1, 0, {kLink, kScriptStart, kRandom, kHit, kQueue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase * 1000 + c.command);
        SetUp();
        put8(kTable + 2 + 1, c.command);
        put8(kTable + 1, 0x33); // the other side's command stays unread
        g_randoms = {0xFFFFFFF7};
        frame(c.phase);
        EXPECT_EQ(get8(kSlot + 2), c.next);
        EXPECT_EQ(entry(0), c.state);
        EXPECT_EQ(entry(1), c.left);
        EXPECT_EQ(order(), c.calls);
        if (c.next == 2) {
            EXPECT_EQ(first_call(kScriptStart)->r5, 0x060EB2A4u);
            EXPECT_EQ(get8(kSlot + 18), 7u);
            EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
        }
        EXPECT_EQ(get8(kTable + 1), 0x33u);
        TearDown();
    }
}

TEST_F(VolleyPart, the_cycle_opens_fires_its_volleys_and_closes) {
    put32(kProgress, 0x45); // row 2
    put16(0x060EBEC8 + 4, 2);
    // A negative answer ends the script, so phase 2 lasts one frame here; the answer stays in
    // force and ends the closing script in phase 4 as well.
    g_answers[kScriptStep] = 0xFFFFFFFF;
    frame(2);
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(get16(kSlot + 0x7E), 2u);
    EXPECT_EQ(first_call(kPeriod)->r5, 0x060EBEC0u);
    // A fire timer still running: no volley, but hits and the draw.
    g_answers[kFireTimer] = 0xFFFFFFFF;
    frame(3);
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kFireTimer, kHit, kQueue}));
    g_answers[kFireTimer] = 0;
    // The spread is bits 8 to 12 of the random number less 0xF80. 0x1F00 - 0xF80 gives the top
    // end, 0xF80; 0xFFFF00FF has those bits clear and gives the bottom end, -0xF80, while its
    // other set bits change nothing.
    struct Volley {
        u32 random, spread;
    } volleys[] = {{0x00001F00, 0xF80}, {0xFFFF00FF, 0xFFFFF080}};
    for (const Volley& v : volleys) {
        g_randoms = {v.random};
        frame(3);
        const Call* call = first_call(kVolley);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->r4, kRecord);
        EXPECT_EQ(call->r5, 0x060EBED8u);
        EXPECT_EQ(call->r6, v.spread);
        EXPECT_EQ(call->r7, 256u);
        EXPECT_EQ(g_pushed, 64u);
    }
    // The second volley takes the count from 1 to 0, which moves on to phase 4 and starts the
    // closing script in the same frame.
    EXPECT_EQ(get8(kSlot + 2), 4u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kFireTimer, kRandom, kVolley, kScriptStart, kHit, kQueue}));
    EXPECT_EQ(g_calls[4].r5, 0x060EB2BCu);
    put8(kTable + 2, 1);
    put16(kSlot + 24, 0x1111);
    put16(kSlot + 102, 0x4200);
    frame(4);
    EXPECT_EQ(get8(kSlot + 2), 5u);
    EXPECT_EQ(entry(0), 0u);
    EXPECT_EQ(get16(kSlot + 24), 0x4200u);
}

// The count is lowered before it is tested: 0 becomes 0xFFFF, which is not the end, so phase 3
// goes on.
TEST_F(VolleyPart, a_volley_count_of_zero_runs_on_until_the_count_wraps) {
    put16(kSlot + 0x7E, 0);
    frame(3);
    EXPECT_EQ(get16(kSlot + 0x7E), 0xFFFFu);
    EXPECT_EQ(get8(kSlot + 2), 3u);
}

TEST_F(VolleyPart, destruction_scores_reports_and_starts_the_blow_up_in_that_frame) {
    // Phase 1 is left out because it waits on the kArmoured test instead; 9 shows that a phase
    // outside the cycle still takes the hit test.
    for (u32 phase : {2u, 3u, 4u, 5u, 9u}) {
        SCOPED_TRACE(phase);
        SetUp();
        put8(kSlot + 0x90, 0x20);
        g_answers[kHit] = 0xFFFFFFFF;
        g_answers[kFireTimer] = 0xFFFFFFFF;
        frame(phase);
        EXPECT_EQ(get8(kSlot + 2), 6u);
        EXPECT_EQ(entry(0), 0xFFu);
        const Call* score = first_call(kScore);
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->r5, 20000u);
        EXPECT_EQ(get8(kSlot + 0x90), 0x20u) << "the lock-on bit stays";
        TearDown();
    }
}

TEST_F(VolleyPart, the_blow_up_throws_fragments_then_the_last_shot_and_frees_the_slot) {
    g_answers[kFragment] = kChild;
    put32(kChild + 64, 1);
    put32(kChild + 68, 2);
    put32(kChild + 72, 3);
    // The first number sets the fragment count, 4 giving 3. The next three set the delays, 0xF
    // giving 3.
    g_randoms = {0x00000004, 0x00000002, 0x0000000F, 0x00000000};
    frame(6);
    EXPECT_EQ(get8(kSlot + 2), 7u);
    EXPECT_EQ(get16(kSlot + 0x7C), 3u);
    EXPECT_EQ(get16(kSlot + 0x7A), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kRandom, kQueue})) << "no hit test in the blow-up";
    // Delays of 2, 3 and 0 frames after the three fragments.
    std::vector<std::vector<u32>> frames;
    int n = 0;
    // frame() would force the phase back, so the handler is called directly. The bound of 40 ends
    // the loop if the slot is not freed; the expected run takes 9 frames.
    while (get8(kSlot) != 0 && n++ < 40) {
        g_calls.clear();
        handler(p_arcade_5::f_060E0A7C, kSlot);
        frames.push_back(order());
    }
    const std::vector<u32> quiet{kLink, kQueue}, fragment{kLink, kRandom, kFragment, kQueue}, last{kLink, kFinal};
    EXPECT_EQ(frames, (std::vector<std::vector<u32>>{fragment, quiet, quiet, fragment, quiet, quiet, quiet, fragment,
                                                     last}));
    EXPECT_EQ(get32(kChild + 64), 0u);
    EXPECT_EQ(get32(kChild + 72), 0u);
    EXPECT_EQ(entry(0), 0u) << "a blow-up reports nothing";
    const Call* final_shot = first_call(kFinal);
    EXPECT_EQ(final_shot->r5, 0x060ECC44u);
    EXPECT_EQ(final_shot->r6, 320u);
}

// A negative link answer ends the handler at once, even before set-up in phase 0. The reported
// state stays 1, whereas destruction would write 0xFF.
TEST_F(VolleyPart, a_lost_parent_frees_the_slot_in_any_phase) {
    for (u32 phase : {0u, 3u, 7u}) {
        SetUp();
        put8(kTable + 2, 1);
        g_answers[kLink] = 0xFFFFFFFF;
        frame(phase);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(entry(0), 1u);
        EXPECT_EQ(order(), std::vector<u32>{kLink});
        TearDown();
    }
}

} // namespace
