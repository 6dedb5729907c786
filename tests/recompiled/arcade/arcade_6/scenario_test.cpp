// The scenario of background entry 4: its dispatch and common end, the
// opening fade, the loop and its release, the stop for the middle phase, the
// waves after the parts and the release of the entry.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kFind = 0x06020940, kLoad = 0x0602405C, kDistance = 0x060147F6, kCourse = 0x060148FC;
constexpr u32 kWhole = 0x06057B54, kBlend = 0x060E00A6, kEvent = 0x060E010C, kRetarget = 0x060E0172;
constexpr u32 kWave = 0x0602149A, kItem = 0x06011266, kRemove = 0x06005E78, kSpawn = 0x06005CD8;
constexpr u32 kScreen = 0x0605B820, kSignedRemainder = 0x060531F4;
constexpr u32 kCases = 0x060E02EC, kEntry = 0x060C1BB4 + 2 * 0x140, kDepthSource = 0x060C1BB4;
constexpr u32 kWeight = 0x060F98FC, kCourseSpeed = 0x060F990C, kFlags = 0x060F989C;
constexpr u32 kOrder = 0x060F98AC, kModes = 0x060F98BC;
// Byte offsets for states 0 to 25, counted from 0x060E02C6, the base used in the last test. The
// first one, 90, gives 0x060E0320, which is exactly where the 26-word table at kCases ends.
constexpr u16 kOffsets[] = {90,   118,  142,  168,  214,  260,  302,  402,  456,  478,  714,  854,  940,
                            1090, 1294, 1362, 1408, 1628, 1700, 1814, 1946, 1962, 2238, 2256, 2336, 2344};

// The whole part of a 16.16 value.
void whole_stand_in(SH2Context& ctx) {
    g_calls.push_back({kWhole, ctx.r[4], 0, 0, 0});
    ctx.r[0] = u32(i32(ctx.r[4]) >> 16);
    rts(ctx);
}
// The dividend comes in r1 and the divisor in r0, which must not be zero. The result takes the
// sign of the dividend.
void signed_remainder_stand_in(SH2Context& ctx) {
    g_calls.push_back({kSignedRemainder, ctx.r[1], ctx.r[0], 0, 0});
    ctx.r[0] = u32(i32(ctx.r[1]) % i32(ctx.r[0]));
    rts(ctx);
}

class Scenario : public ObjectTest {
  protected:
    // Bit 0 of the entry's first word is left clear here, which keeps the depth from being copied;
    // the first test sets it to 0x8005 to turn the copy on.
    void SetUp() override {
        ObjectTest::SetUp();
        record<kFind, kLoad, kDistance, kCourse, kBlend, kEvent, kRetarget, kWave, kItem, kRemove, kSpawn,
               kScreen>();
        stand_in(kWhole, whole_stand_in);
        stand_in(kSignedRemainder, signed_remainder_stand_in);
        for (u32 k = 0; k < 26; k++)
            put16(kCases + 2 * k, kOffsets[k]);
        put16(kEntry, 0x8004);
        put16(kEntry + 2, 4);
    }
    // The setter adds bit 7, but the getter returns the raw byte. Comparisons therefore use 0x80
    // plus the state, and a plain 0 means the entry has been released.
    void state(u32 s) { put8(kEntry + 189, 0x80 | s); }
    u32 state() const { return get8(kEntry + 189); }
    // Clearing the log first makes order(), count() and indexes into g_calls refer to this one
    // frame.
    void frame() {
        g_calls.clear();
        handler(p_arcade_6::f_060E0274, kEntry);
    }
    std::vector<u32> blends() const {
        std::vector<u32> v;
        for (const Call& c : g_calls)
            if (c.at == kBlend) v.push_back(c.r4);
        return v;
    }
};

// 0x9A is state 26, one past the table's last entry, so no case runs and the state byte stays put.
TEST_F(Scenario, past_the_last_state_only_the_depth_follows) {
    put32(0x060F98F8, kDepthSource);
    put32(kDepthSource + 32, 0x01234567);
    put8(kEntry + 189, 0x9A);
    frame();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get32(kEntry + 32), 0u);
    put16(kEntry, 0x8005);
    frame();
    EXPECT_EQ(get32(kEntry + 32), 0x01234567u);
    EXPECT_EQ(get8(kEntry + 189), 0x9Au);
}

// Each wait is tried just before and just after it can pass: no depth entry, a load that answers
// -1, and a height of 0x08000000 where only less will do. The weight then starts at 32.0 and falls
// to 10.0 in 221 frames, just under 0.1 a frame. The first blend already shows 31, because the
// weight is lowered before its whole part is taken.
TEST_F(Scenario, opening_finds_the_depth_entry_loads_and_fades_in_221_frames) {
    state(0);
    frame();
    EXPECT_EQ(state(), 0x80u);
    g_answers[kFind] = kDepthSource;
    frame();
    EXPECT_EQ(g_calls[0].r4, 8u);
    EXPECT_EQ(get32(0x060F98F8), kDepthSource);
    EXPECT_EQ(state(), 0x81u);
    g_answers[kLoad] = u32(-1);
    frame();
    EXPECT_EQ(state(), 0x81u);
    g_answers[kLoad] = 0;
    frame();
    EXPECT_EQ(g_calls[0].r4, 63u);
    put32(kEntry + 28, 0x08000000);
    frame();
    EXPECT_EQ(state(), 0x82u);
    put32(kEntry + 28, 0x07FFFFFF);
    frame();
    EXPECT_EQ(get32(kWeight), 0x00200000u);
    std::vector<u32> weights;
    int frames = 0;
    while (state() == 0x83u && frames < 300) {
        frame();
        frames++;
        for (u32 w : blends())
            weights.push_back(w);
    }
    EXPECT_EQ(frames, 221);
    ASSERT_EQ(weights.size(), 221u);
    EXPECT_EQ(weights.front(), 31u);
    EXPECT_EQ(weights[219], 10u);
    EXPECT_EQ(weights.back(), 10u);
    EXPECT_EQ(get32(kWeight), 0x000A0000u);
}

// State 4 moves on below 0x05000000, state 5 above 0x08000000 and state 6 below 0x06000000;
// equality is not enough. The threshold is tested before the release, so the first row goes to
// state 5 although the release is already -1. Otherwise the release leads to state 7 from any of
// the three.
TEST_F(Scenario, loop_moves_at_its_thresholds_and_a_release_jumps_to_the_stop) {
    struct Case {
        u32 state, y, release, next, velocity, rate;
    } cases[] = {
        {4, 0x04FFFFFF, u32(-1), 0x85, 0x00004000, 0x100}, {4, 0x05000000, u32(-1), 0x87, 0, 0},
        {4, 0x05000000, 0, 0x84, 0, 0},                    {5, 0x08000001, 0, 0x86, 0xFFFFE000, 0x200},
        {5, 0x08000000, 0, 0x85, 0, 0},                    {5, 0x08000000, u32(-1), 0x87, 0, 0},
        {6, 0x05FFFFFF, u32(-1), 0x84, 0x00002000, 0x100}, {6, 0x06000000, u32(-1), 0x87, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state * 0x100000000ull + c.y);
        put32(kEntry + 64, 0);
        put32(kEntry + 76, 0);
        put32(kFlags, 0);
        // The scenery director writes -1 to this long once its first caption has a slot.
        put32(0x060F9890, c.release);
        put32(kEntry + 28, c.y);
        state(c.state);
        frame();
        EXPECT_EQ(state(), c.next);
        EXPECT_EQ(get32(kEntry + 64), c.velocity);
        EXPECT_EQ(get32(kEntry + 76), c.rate);
        // Only the move out of state 4 raises this flag.
        EXPECT_EQ(get32(kFlags), c.state == 4 && c.velocity ? 1u : 0u);
    }
}

// Both flags become 1 here. The part waves later wait for each of them to turn to -1.
TEST_F(Scenario, stop_runs_states_7_and_8_in_one_frame) {
    put32(0x060EF9C8, 0);
    put16(kCourseSpeed, 77);
    state(7);
    frame();
    EXPECT_EQ(state(), 0x89u);
    EXPECT_EQ(get16(kCourseSpeed), 0u);
    EXPECT_EQ(get32(kFlags), 1u);
    EXPECT_EQ(get32(kFlags + 4), 1u);
}

// A distance of 3.0 or more raises the course speed from 127 to 129, where it stays. Being nearer
// is not enough to finish: the long at +52 must also be zero, which the frame at 0x0002FFFF with a
// 1 there shows.
TEST_F(Scenario, approach_speeds_up_far_away_and_signals_the_middle_phase_at_rest) {
    state(9);
    g_answers[kDistance] = 0x00030000;
    put16(kCourseSpeed, 127);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kDistance, kCourse}));
    EXPECT_EQ(g_calls[1], (Call{kCourse, kEntry + 24, 0x060EF950, 129, kEntry + 60}));
    frame();
    EXPECT_EQ(g_calls[1].r6, 129u);
    g_answers[kDistance] = 0x0002FFFF;
    put32(kEntry + 52, 1);
    frame();
    EXPECT_EQ(state(), 0x89u);
    put32(kEntry + 52, 0);
    // The random numbers are cut by different masks. 0x00FF0000 leaves 0x003F0000 to add to the
    // first coordinate and 0x007F0000 to take from the second.
    g_randoms = {0x00FF0000, 0x00FF0000};
    frame();
    EXPECT_EQ(get32(0x060F98A4), 1u);
    EXPECT_EQ(get32(0x060F9900), 0x07E00000u + 0x003F0000u);
    EXPECT_EQ(get32(0x060F9904), 0x06F00000u - 0x007F0000u);
    EXPECT_EQ(state(), 0x8Au);
}

// Up to count 1620 nothing is called; the next frame starts to follow the course. From 1799 the
// frame draws a new target with two random numbers in place of the course call. The -1 at
// 0x060F98A4 overrides all this and jumps from state 10 to 12, passing over 11.
TEST_F(Scenario, roam_waits_1620_frames_and_a_done_middle_phase_releases_the_first_wave) {
    state(10);
    put16(kEntry + 200, 1618);
    frame();
    frame();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get16(kEntry + 200), 1620u);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kSignedRemainder, kCourse}));
    EXPECT_EQ(g_calls[1], (Call{kCourse, kEntry + 24, 0x060F9900, 128, kEntry + 60}));
    put16(kEntry + 200, 1799);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kSignedRemainder, kRandom, kRandom}));
    put32(0x060F98A4, u32(-1));
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kWave}));
    EXPECT_EQ(get32(kEntry + 228), 0x060F645Cu);
    EXPECT_EQ(state(), 0x8Cu);
}

// State 14 serves part 0 and state 17 part 1, each with its own flag, order byte, mode byte and
// tables. A count of 1200 still waits and 1201 releases the wave even though the flag is 0. While
// waiting, the part is only retargeted.
TEST_F(Scenario, part_waves_come_on_the_part_end_or_after_1201_frames) {
    struct Case {
        u32 state, flag, counter;
        bool wave;
    } cases[] = {{14, u32(-1), 0, true}, {14, 0, 1200, false}, {14, 0, 1201, true},
                 {17, u32(-1), 0, true}, {17, 0, 1201, true},  {17, 0, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state * 10000 + c.counter);
        // The flag of the other part is held at 0, so a wave cannot be released by reading the
        // wrong one.
        put32(kFlags, c.state == 14 ? c.flag : 0);
        put32(kFlags + 4, c.state == 17 ? c.flag : 0);
        put8(kOrder + 2, 0);
        put8(kOrder + 3, 0);
        put16(kEntry + 200, c.counter);
        state(c.state);
        frame();
        EXPECT_EQ(count(kWave), c.wave ? 1u : 0u);
        EXPECT_EQ(count(kRetarget), c.wave ? 0u : 1u);
        const u32 part = c.state == 14 ? 0 : 1;
        EXPECT_EQ(get8(kOrder + 2 + part), c.wave ? 5u : 0u);
        if (c.wave) {
            EXPECT_EQ(get8(kModes + part), 3u);
            EXPECT_EQ(get32(kEntry + 228), c.state == 14 ? 0x060F64E0u : 0x060F6574u);
            EXPECT_EQ(state(), 0x80u + c.state + 1);
        } else {
            const Call* r = first(kRetarget);
            EXPECT_EQ(r->r4, kEntry);
            EXPECT_EQ(r->r5, c.state == 14 ? 0x060EF974u : 0x060EF998u);
            EXPECT_EQ(r->r6, c.state == 14 ? 0x060EF95Cu : 0x060EF98Cu);
        }
    }
}

TEST_F(Scenario, final_roam_draws_a_target_then_the_caption_sends_the_entry_down) {
    constexpr u32 kMusic = 0x06011A48, kCaption = 0x06005D8C, kCommand = 0x06011ACA, kRemainder = 0x060532BC;
    record<kMusic, kCaption, kCommand>();
    stand_in(kRemainder, signed_remainder_stand_in);
    state(20);
    put16(kEntry + 200, 0xFFFF);
    // Used in turn: 1.0 is added to 0x07E00000, 2.0 is taken from 0x05400000, 0x7F is masked to
    // 0x3F before 16 is added for the speed, and 100 leaves a remainder of 40, to which 60 is
    // added for the wait.
    g_randoms = {0x00010000, 0x00020000, 0x0000007F, 100};
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kMusic, kRandom, kRandom, kRandom, kRandom, kSignedRemainder}));
    EXPECT_EQ(g_calls[0].r4, 0x806Du);
    EXPECT_EQ(get32(0x060F9900), 0x07E10000u);
    EXPECT_EQ(get32(0x060F9904), 0x053E0000u);
    EXPECT_EQ(get16(kCourseSpeed), 0x3Fu + 16);
    EXPECT_EQ(get16(kEntry + 200), 40u + 60);
    EXPECT_EQ(state(), 0x95u);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kCourse}));
    EXPECT_EQ(get16(kEntry + 200), 99u);
    // The final signal replaces the course call with a request for the caption. Without a slot the
    // state stays at 0x95 and the request is repeated in the next frame; the entry is sent down at
    // -0.5 only once a slot is given.
    put32(0x060F98C0, u32(-1));
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kCaption}));
    EXPECT_EQ(state(), 0x95u);
    constexpr u32 kCaptionSlot = slot_at(10);
    g_answers[kCaption] = kCaptionSlot;
    put32(0x060F9898, 3);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kCaption, kCommand}));
    EXPECT_EQ(get16(kCaptionSlot + 112), 2u);
    EXPECT_EQ(get32(0x060F9898), 0u);
    EXPECT_EQ(get16(kEntry), 0x8000u);
    EXPECT_EQ(get32(kEntry + 64), 0xFFFF8000u);
    EXPECT_EQ(state(), 0x96u);
}

// The load is tried in state 22 alone, and its failure does not hold the state back: the descent
// runs in the same frame and advances, then runs again in state 23. The random number masked to
// 0x0007FF00 and lowered by 3.5 gives a value from -3.5 to just under 4.5.
TEST_F(Scenario, a_failed_loader_still_runs_the_descent_which_advances) {
    constexpr u32 kQueueSet = 0x060116D6, kStopMusic = 0x06011ADE;
    record<kQueueSet, kStopMusic>();
    g_answers[kLoad] = u32(-1);
    state(22);
    put32(kEntry + 28, 0x03BFFFFF);
    g_randoms = {0xFFFFFFFF};
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kLoad, kRandom, kQueueSet, kStopMusic}));
    EXPECT_EQ(get32(kEntry + 48), 0x0007FF00u + 0xFFFC8000u);
    EXPECT_EQ(state(), 0x97u);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kRandom, kQueueSet, kStopMusic}));
    EXPECT_EQ(state(), 0x98u);
}

TEST_F(Scenario, end_waits_for_a_closing_slot_then_frees_the_entry) {
    state(24);
    frame();
    EXPECT_EQ(state(), 0x99u);
    // Comparing r7 with the value from the same call leaves it unchecked; the other three
    // arguments are what counts.
    EXPECT_EQ(*first(kSpawn), (Call{kSpawn, 0x060E6314, 208, 48, first(kSpawn)->r7}));
    EXPECT_EQ(count(kScreen), 0u);
    g_answers[kSpawn] = slot_at(210);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kSpawn, kScreen}));
    EXPECT_EQ(g_calls[1].r4, 4u);
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(get16(kEntry), 0u);
}

TEST_F(Scenario, unknown_state_offset_is_jumped_to) {
    constexpr u32 kElsewhere = 0x060E02C6 + 0x20;
    record<kElsewhere>();
    put16(kCases + 2 * 5, 0x20);
    state(5);
    // The jump lands in the routine's own code, with its frame still pushed.
    ctx.r[4] = kEntry;
    run(p_arcade_6::f_060E0274);
    EXPECT_EQ(order(), (std::vector<u32>{kElsewhere}));
    EXPECT_EQ(ctx.r[15], kStack - 40);
}

} // namespace
