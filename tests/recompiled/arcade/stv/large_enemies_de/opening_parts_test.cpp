// The opening parts and radial burst: the fire windows and opening limits,
// the open-volley-close cycle, the rest flag and the burst's spawns and draws.
#include <set>

#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kOff = large_entry::kOffScreen, kMayFire = large_entry::kMayFire, kAim = large_entry::kAim;
constexpr u32 kPhase = large_entry::kPhaseStep, kHandlers = large_entry::kSetHandlers;
constexpr u32 kChild = large_entry::kCyclicChild, kBurstSpawn = 0x0602EFC0;
constexpr u32 kRandom = enemies_entry::kRandom;

std::set<u32> g_off;             // records off screen
u32 g_may_fire = 1;              // the fire check's answer
std::deque<u32> g_aims;          // directions the aim answers, in turn
bool g_slot_free = true;         // a volley child finds a slot
u32 g_list_length = 2;           // entries of the volley lists

void off_screen(SH2Context& ctx) {
    g_seen.push_back({kOff, ctx.r[4], 0, 0, 0, 0});
    ctx.r[0] = g_off.count(ctx.r[4]) ? 0xFFFFFFFF : 0;
    rts(ctx);
}
void may_fire(SH2Context& ctx) {
    g_seen.push_back({kMayFire, ctx.r[4], ctx.r[5], ctx.r[6], 0, 0});
    ctx.r[0] = g_may_fire;
    rts(ctx);
}
void aim(SH2Context& ctx) {
    g_seen.push_back({kAim, ctx.r[4], 0, 0, 0, 0});
    ctx.r[0] = g_aims.empty() ? 0 : g_aims.front();
    if (!g_aims.empty()) g_aims.pop_front();
    rts(ctx);
}
// The phase word at r4 advanced by r5 and wrapped at r6 whole units.
void phase_step(SH2Context& ctx) {
    g_seen.push_back({kPhase, ctx.r[4], ctx.r[5], ctx.r[6], 0, 0});
    u32 p = ld16(ctx.r[4]) + ctx.r[5];
    if ((p >> 8) >= ctx.r[6]) p -= ctx.r[6] << 8;
    st16(ctx.r[4], p);
    ctx.r[0] = p >> 8;
    rts(ctx);
}
void cyclic_child(SH2Context& ctx) {
    g_seen.push_back({kChild, ctx.r[4], ctx.r[5], ctx.r[7], ld32(ctx.r[15]), ld32(ctx.r[15] + 4)});
    if (g_slot_free) st16(ctx.r[7], (ld16(ctx.r[7]) + 1) % g_list_length);
    rts(ctx);
}
void burst_spawn(SH2Context& ctx) {
    g_seen.push_back({kBurstSpawn, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ld32(ctx.r[15])});
    rts(ctx);
}

class OpeningParts : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        g_off.clear();
        g_may_fire = 1;
        g_aims.clear();
        g_slot_free = true;
        g_list_length = 2;
        stand_in(kOff, off_screen);
        stand_in(kMayFire, may_fire);
        stand_in(kAim, aim);
        stand_in(kPhase, phase_step);
        stand_in(kHandlers, seeing<kHandlers>);
        stand_in(kChild, cyclic_child);
        stand_in(kBurstSpawn, burst_spawn);
        stand_in(kRandom, answering<kRandom>);
        // Progress 0x60: entry 3 of each progress table.
        put32(kGameProgress, 0x60);
        put16(kAttackPeriods + 6, 40);
        put16(kPart1Openings + 6, 2);
        put16(kPart0Openings + 6, 0x200);
        put16(kOpeningDistances + 6, 48);
        put32(kCurrentStage, 3);
        flags(attack::kPartsRun);
    }
    void flags(u32 f) { put16(kObject + attack::kFlags, f); }
    void state(u32 part, u32 s) { put8(kObject + attack::kState0 + part, s); }
    u32 state(u32 part) const { return get8(kObject + attack::kState0 + part); }
    u32 countdown(u32 part) const { return get16(kObject + attack::kCountdown0 + 2 * part); }
    u32 pattern(u32 part) const { return get16(record(part) + rec::kPattern); }
    void step() {
        g_seen.clear();
        g_calls.clear();
        call_pushed(f_0603AC48, kObject, 0, 0, 0, {});
    }
};

TEST_F(OpeningParts, EachPartOpensForAPlayerInItsWindowBelowItsLimit) {
    struct Case {
        u32 d0, d1;           // the aims of part 0's and part 1's checks
        u32 openings;         // +130 before
        u32 state0, state1;   // after
        u32 openings_after;
    };
    const Case cases[] = {
        {0x8000, 0x4001, 0, 1, 1, 0x0101},
        {0xBFFF, 0x7FFF, 0x0101, 1, 1, 0x0202},
        {0x4000, 0x4000, 0, 0, 0, 0},
        {0xC000, 0xC000, 0, 0, 0, 0},
        {0x7FFF, 0x8000, 0, 0, 0, 0},
        {0x12348000, 0xFFFF4001, 0, 1, 1, 0x0101}, // the low 16 bits count
        // Part 0's limit 0x200 reached; part 1 still opens.
        {0x8000, 0x4001, 0x0200, 0, 1, 0x0201},
        {0x8000, 0x4001, 0x0102, 1, 0, 0x0202},
    };
    for (const Case& c : cases) {
        state(0, 0);
        state(1, 0);
        put16(kObject + attack::kCountdown0, 0);
        put16(kObject + attack::kCountdown1, 0);
        put16(kObject + attack::kOpenings, c.openings);
        g_aims = {c.d0, c.d1};
        step();
        EXPECT_EQ(state(0), c.state0) << c.d0;
        EXPECT_EQ(state(1), c.state1) << c.d1;
        EXPECT_EQ(get16(kObject + attack::kOpenings), c.openings_after) << c.d0;
        // Every check that says yes reloads the countdown, opened or not.
        EXPECT_EQ(countdown(0), 40u);
        EXPECT_EQ(countdown(1), 40u);
        const auto fire = seen_of(kMayFire);
        ASSERT_EQ(fire.size(), 2u);
        EXPECT_EQ(fire[0], (Seen{kMayFire, record(0), 48u << 16, 0, 0, 0}));
        EXPECT_EQ(fire[1].r4, record(1));
        EXPECT_EQ(seen_of(kAim)[0].r4, kObject + 16);
    }
}

TEST_F(OpeningParts, WaitingCountsDownOnScreenOnly) {
    put16(kObject + attack::kCountdown0, 5);
    put16(kObject + attack::kCountdown1, 0);
    g_off = {record(0)};
    g_may_fire = 0;
    step();
    EXPECT_EQ(countdown(0), 5u);
    // A check that says no leaves the countdown at 0 and aims at nothing.
    EXPECT_EQ(countdown(1), 0u);
    EXPECT_TRUE(seen_of(kAim).empty());
    g_off.clear();
    step();
    EXPECT_EQ(countdown(0), 4u);
    // The rest flag on screen: at rest, and the pattern held at 1 from then.
    flags(attack::kPartsRun | attack::kPartsRest);
    g_off = {record(1)};
    step();
    EXPECT_EQ(state(0), 0x80u);
    EXPECT_EQ(state(1), 0u);
    put16(record(0) + rec::kPattern, 9);
    step();
    EXPECT_EQ(pattern(0), 1u);
    EXPECT_EQ(state(0), 0x80u);
    // Without bit 8 nothing of the parts runs.
    flags(0);
    put16(record(0) + rec::kPattern, 9);
    step();
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(pattern(0), 9u);
}

TEST_F(OpeningParts, OpenVolleyPauseAndClose) {
    state(0, 1);
    state(1, 0x80);
    put16(kObject + attack::kPhase0, 0);
    put16(record(0) + rec::kPattern, 1);
    put16(record(0) + volley::kCountdown, 7);
    std::vector<u32> patterns;
    for (int n = 0; n < 18; n++) {
        step();
        patterns.push_back(pattern(0));
    }
    EXPECT_EQ((std::vector<u32>(patterns.begin(), patterns.begin() + 5)), (std::vector<u32>{1, 2, 2, 3, 3}));
    EXPECT_EQ(patterns.back(), 10u);
    EXPECT_EQ(state(0), 1u);
    // At pattern 10: state 2, both lists refilled, the phase left alone.
    const u32 phase = get16(kObject + attack::kPhase0);
    step();
    EXPECT_EQ(state(0), 2u);
    EXPECT_EQ(get16(kObject + attack::kPhase0), phase);
    const auto refill = seen_of(kHandlers);
    ASSERT_EQ(refill.size(), 2u);
    EXPECT_EQ(refill[0].r4, kPart1Volley);
    EXPECT_EQ(refill[1].r4, kPart0Volley);
    EXPECT_EQ(refill[0].r5, kVolleyHandlers);
    step();
    step();
    EXPECT_EQ(state(0), 4u);
    // Two entries, 8 frames apart, the first on the 8th frame in state 4.
    std::vector<Seen> spawns;
    int frames = 0;
    while (state(0) == 4 && frames < 40) {
        step();
        frames++;
        for (const Seen& s : seen_of(kChild))
            spawns.push_back(s);
    }
    EXPECT_EQ(frames, 16);
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0], (Seen{kChild, record(0), kPart0Volley, record(0) + 74, 256, 64}));
    EXPECT_EQ(spawns[1].r5, kPart0Volley + 12);
    EXPECT_EQ(state(0), 5u);
    EXPECT_EQ(get16(record(0) + volley::kCountdown), 7u);
    for (int n = 0; n < 9; n++)
        step();
    EXPECT_EQ(state(0), 14u);
    // Closing from where the opening left the phase (9.0): 86/256 a frame
    // until it wraps past 16.0 and the pattern is 1.
    EXPECT_EQ(get16(kObject + attack::kPhase0), 0x900u);
    frames = 0;
    while (state(0) == 14 && frames < 60) {
        step();
        frames++;
    }
    EXPECT_EQ(frames, 21);
    EXPECT_EQ(get16(kObject + attack::kPhase0), 14u);
    EXPECT_EQ(pattern(0), 1u);
    EXPECT_EQ(state(0), 0u);
}

TEST_F(OpeningParts, EdgesOfTheCycle) {
    // Pattern 10 already on entry to state 1: no animation that frame.
    state(0, 1);
    state(1, 0x80);
    put16(record(0) + rec::kPattern, 10);
    step();
    EXPECT_EQ(state(0), 2u);
    EXPECT_TRUE(seen_of(kPhase).empty());
    // No slot for the first entry: the volley ends at once.
    state(0, 4);
    put16(record(0) + volley::kCountdown, 0);
    put16(record(0) + volley::kIndex, 0);
    g_slot_free = false;
    step();
    EXPECT_EQ(state(0), 5u);
    // The rest flag while closing: the phase still moves, then at rest.
    state(0, 14);
    put16(kObject + attack::kPhase0, 0x0100);
    flags(attack::kPartsRun | attack::kPartsRest);
    step();
    EXPECT_EQ(get16(kObject + attack::kPhase0), 0x0156u);
    EXPECT_EQ(pattern(0), 2u);
    EXPECT_EQ(state(0), 0x80u);
    // Unnamed states count up by one.
    for (u32 s : {2u, 3u, 5u, 13u, 0x81u, 0xFFu}) {
        state(0, s);
        step();
        EXPECT_EQ(state(0), (s + 1) & 0xFF) << s;
    }
}

TEST_F(OpeningParts, BurstSpawnsSixteenTimesFromARandomAngle) {
    struct Case {
        u32 stage;
        size_t draws;
        u32 reload;
    };
    put32(kGameProgress, 255);
    put16(kAttackPeriods + 14, 30);
    const Case cases[] = {{3, 1, 30}, {6, 2, 30 + 0xB}};
    for (const Case& c : cases) {
        flags(attack::kBurstRuns);
        put32(kCurrentStage, c.stage);
        put16(kObject + attack::kBurstCountdown, 0);
        g_answers = {0x1234ABCD, 0x0000007B};
        step();
        const auto spawns = seen_of(kBurstSpawn);
        ASSERT_EQ(spawns.size(), 16u);
        for (u32 k = 0; k < 16; k++)
            EXPECT_EQ(spawns[k], (Seen{kBurstSpawn, kObject, kBurstList, (0xAB00 + 0x1000 * k) & 0xFFFF, 256, 64}));
        EXPECT_EQ(calls_of(kRandom).size(), c.draws);
        EXPECT_EQ(get16(kObject + attack::kBurstCountdown), c.reload);
        EXPECT_EQ(seen_of(kMayFire)[0], (Seen{kMayFire, kObject + 16, 64u << 16, 0, 0, 0}));
        // No part ran.
        EXPECT_TRUE(seen_of(kOff).size() == 1);
        // A frame without a burst draws nothing.
        step();
        EXPECT_TRUE(calls_of(kRandom).empty());
        EXPECT_EQ(get16(kObject + attack::kBurstCountdown), c.reload - 1);
    }
    // Off screen: the countdown keeps.
    g_off = {kObject + 16};
    put16(kObject + attack::kBurstCountdown, 3);
    step();
    EXPECT_EQ(get16(kObject + attack::kBurstCountdown), 3u);
    EXPECT_TRUE(seen_of(kBurstSpawn).empty());
}

TEST_F(OpeningParts, TimeIsChargedAtCallsAndStepsBack) {
    // Two parts at rest: one step back to the second part.
    state(0, 0x80);
    state(1, 0x80);
    ctx.poll_budget = stv_test::kBudget;
    step();
    EXPECT_EQ(ticks(), 1);
    // A burst: test, shift, check, draw, 16 spawns with 15 steps back.
    flags(attack::kBurstRuns);
    put16(kObject + attack::kBurstCountdown, 0);
    ctx.poll_budget = stv_test::kBudget;
    step();
    EXPECT_EQ(ticks(), 4 + 16 + 15);
}

} // namespace
} // namespace large_test
