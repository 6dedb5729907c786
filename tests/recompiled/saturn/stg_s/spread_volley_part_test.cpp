// The spread-volley part: set-up, commands while waiting, the attack from
// opening to closing, destroying hits and the fragment explosion.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

// Runs one stage part, f_060E0AA0, a call at a time with its callees replaced by recorders, and
// checks the logged calls, the phase byte in the slot and the part's status and command bytes in a
// table. The phase goes from 0 for set-up through 1 or 5 for waiting, 2 for opening, 3 for volleys
// and 4 for closing to 6 and 7 for the explosion. Tests plant the phase and the recorders' return
// values before a run, since these decide the branch taken. Random draws are predicted by stepping
// a second copy of the seed.
enum : u32 {
    kOnParent = 0x06015A52,
    kHitPoints = 0x0602AE7C,
    kScriptStart = 0x0601617C,
    kScriptStep = 0x0601612A,
    kFirePeriod = 0x0602AEAA,
    kCountdown = 0x0602B56C,
    kVolley = 0x060321C2,
    kHit = 0x06027A2E,
    kShielded = 0x06027C02,
    kAward = 0x0602A246,
    kFragment = 0x0602B58E,
    kFinal = 0x060320C0,
    kDraw = 0x0600EC4C,
};
// An entry is a status byte and then a command byte, so entry n starts at kTableD + 2 * n.
constexpr u32 kTableD = 0x060F1494;
// Address that the kFragment recorder hands back in the explosion test, so that the part's writes
// to the new fragment can be inspected.
constexpr u32 kFragmentSlot = 0x0607DEF8 + 330 * 192;

class VolleyTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        record<kOnParent>();
        record<kHitPoints>();
        record<kScriptStart>();
        record<kScriptStep>();
        record<kFirePeriod>();
        record<kCountdown>();
        record<kVolley>();
        record<kHit>();
        record<kShielded>();
        record<kAward>();
        record<kFragment>();
        record<kFinal>();
        record<kDraw>();
        // Index word 1 selects the entry at kTableD + 2, the one that entry(), status() and
        // command() use.
        put16(kSlot + 0x70, 1);
        put32(kRandomSeed, seed);
    }
    void phase(u32 p) { put_bytes(kSlot + 2, {u8(p)}); }
    u32 phase() const { return get8(kSlot + 2); }
    void entry(u32 status, u32 command) { put_bytes(kTableD + 2, {u8(status), u8(command)}); }
    u32 status() const { return get8(kTableD + 2); }
    u32 command() const { return get8(kTableD + 3); }
    // Mirrors the seed in memory. next_random(seed) advances it, so a test has to draw once for
    // each draw the part makes, in the same order, or later predictions drift.
    u32 seed = 0x00C0FFEE;
};

TEST_F(VolleyTest, set_up_neither_tests_hits_nor_draws) {
    phase(0);
    run(p_stg_s::f_060E0AA0);
    EXPECT_EQ(addresses(), (std::vector<u32>{kOnParent, kHitPoints}));
    EXPECT_EQ(calls_to(kHitPoints)[0].r5, 0x060ECA04u);
    EXPECT_EQ(get8(kSlot), 0x78u);
    EXPECT_EQ(get16(kSlot + 20), 20u);
    EXPECT_EQ(get16(kSlot + 0x8E), 6u);
    EXPECT_EQ(get8(kSlot + 0x91), 2u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(get16(kSlot + 0x9E), 0x0800u);
    EXPECT_EQ(get16(kSlot + 102), 0x4200u); // the stage's defaults
    EXPECT_EQ(phase(), 1u);
}

TEST_F(VolleyTest, commands_while_waiting) {
    // Command 0xFF goes to the explosion with no hit test and leaves status and command as found.
    // 0 keeps waiting, with kShielded called in phase 1 but kHit in phase 5. The other values, 5
    // and 0x80, start the attack: command cleared, status 1, flag 0x20.
    struct Case {
        u32 phase, command;
        std::vector<u32> calls;
        u32 next_phase, status, command_after, flags;
    } const cases[] = {
        {1, 0xFF, {kOnParent, kDraw}, 6, 0x33, 0xFF, 0},
        {5, 0xFF, {kOnParent, kDraw}, 6, 0x33, 0xFF, 0},
        {1, 0, {kOnParent, kShielded, kDraw}, 1, 0x33, 0, 0},
        {5, 0, {kOnParent, kHit, kDraw}, 5, 0x33, 0, 0},
        {1, 5, {kOnParent, kScriptStart, kHit, kDraw}, 2, 1, 0, 0x20},
        {5, 0x80, {kOnParent, kScriptStart, kHit, kDraw}, 2, 1, 0, 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << c.command);
        log().clear();
        phase(c.phase);
        entry(0x33, c.command);
        put_bytes(kSlot + 0x90, {0});
        put32(kRandomSeed, seed);
        run(p_stg_s::f_060E0AA0);
        EXPECT_EQ(addresses(), c.calls);
        EXPECT_EQ(phase(), c.next_phase);
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(command(), c.command_after);
        EXPECT_EQ(get8(kSlot + 0x90), c.flags);
        if (c.next_phase == 2) {
            // Drawn on a copy, because the seed in memory is rewritten from seed for every case.
            u32 s = seed;
            EXPECT_EQ(get8(kSlot + 18), next_random(s) & 15);
            EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x060EB384u);
        }
        EXPECT_EQ(calls_to(kDraw).back().r5, 0xFFEC0000u);
    }
}

TEST_F(VolleyTest, destroying_hit_scores_reports_and_explodes) {
    // In phase 4 the script step returns -1 in the same call, and the hit's phase 6 must still be
    // the one that remains. Phase 9 lies outside the 0 to 7 sequence and gets the hit test too.
    struct Case {
        u32 phase, step;
    } const cases[] = {{5, 0}, {2, 0}, {4, u32(-1)}, {9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        log().clear();
        phase(c.phase);
        entry(1, 0);
        returns(kScriptStep, c.step);
        returns(kHit, u32(-1));
        run(p_stg_s::f_060E0AA0);
        const std::vector<Call> awards = calls_to(kAward);
        ASSERT_EQ(awards.size(), 1u);
        EXPECT_EQ(awards[0].r4, kSlot);
        EXPECT_EQ(awards[0].r5, 20000u);
        EXPECT_EQ(status(), 0xFFu);
        EXPECT_EQ(phase(), 6u);
        EXPECT_EQ(calls_to(kHit)[0].r5, 0x060ECA9Cu);
    }
}

TEST_F(VolleyTest, attack_opens_fires_its_volleys_and_closes) {
    put32(0x06090120, 0x40); // progress >> 5 = 2
    // Index 2 picks the 3 as the volley count; the 9s around it would expose a wrong index.
    put_words(0x060EBFA8, {9, 9, 3, 9});
    phase(2);
    returns(kScriptStep, u32(-1));
    run(p_stg_s::f_060E0AA0);
    EXPECT_EQ(calls_to(kFirePeriod)[0].r5, 0x060EBFA0u);
    EXPECT_EQ(get16(kSlot + 0x7E), 3u);
    EXPECT_EQ(phase(), 3u);

    // Not due: no volley.
    log().clear();
    // -1 from the countdown means still waiting; the 0 set further down makes a volley due on
    // every call.
    returns(kCountdown, u32(-1));
    run(p_stg_s::f_060E0AA0);
    EXPECT_TRUE(calls_to(kVolley).empty());
    EXPECT_EQ(get16(kSlot + 0x7E), 3u);

    returns(kCountdown, 0);
    put_bytes(kSlot + 0x90, {0x20});
    // The unsigned counter ends the loop by wrapping below 0, which gives three volleys that leave
    // 2, 1 and 0.
    for (u32 left = 2; left != u32(-1); left--) {
        log().clear();
        run(p_stg_s::f_060E0AA0);
        const std::vector<Call> volleys = calls_to(kVolley);
        ASSERT_EQ(volleys.size(), 1u);
        // The mask leaves multiples of 0x100 up to 0x1F00, so the angle spans -0x0F80 to 0x0F80. A
        // masked 0x0300 gives -0x0C80, held as its unsigned wrap.
        const u32 angle = (next_random(seed) & 0x1F00) - 0x0F80;
        EXPECT_EQ(volleys[0], (Call{kVolley, kSlot + 16, 0x060EBFB8, angle, 256, 64}));
        EXPECT_EQ(get16(kSlot + 0x7E), left);
        EXPECT_EQ(phase(), left == 0 ? 4u : 3u);
    }
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    // The log holds just the last volley's call, so the closing script is started in that same
    // call.
    EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x060EB39Cu);

    // Closing: idle once the script has run through.
    entry(1, 0);
    // Two different values show that the word at + 24 is taken from + 102 when the closing ends.
    put16(kSlot + 24, 0x7777);
    put16(kSlot + 102, 0x4200);
    returns(kScriptStep, 0);
    run(p_stg_s::f_060E0AA0);
    EXPECT_EQ(phase(), 4u);
    returns(kScriptStep, u32(-2));
    run(p_stg_s::f_060E0AA0);
    EXPECT_EQ(phase(), 5u);
    EXPECT_EQ(status(), 0u);
    EXPECT_EQ(get16(kSlot + 24), 0x4200u);
}

TEST_F(VolleyTest, volley_count_of_0_wraps_to_65535_more) {
    phase(3);
    // The count is lowered before it is compared with 0, so a start at 0 does not end the phase.
    put16(kSlot + 0x7E, 0);
    run(p_stg_s::f_060E0AA0);
    EXPECT_EQ(get16(kSlot + 0x7E), 0xFFFFu);
    EXPECT_EQ(phase(), 3u);
}

TEST_F(VolleyTest, explosion_bursts_fragments_then_the_final_list) {
    phase(6);
    returns(kFragment, kFragmentSlot);
    put32(kFragmentSlot + 64, 1);
    put32(kFragmentSlot + 68, 2);
    put32(kFragmentSlot + 72, 3);
    run(p_stg_s::f_060E0AA0);
    // Gives 3 to 6 bursts; this draw comes before those for the delays.
    const u32 bursts = (next_random(seed) & 3) + 3;
    EXPECT_EQ(get16(kSlot + 0x7C), bursts);
    EXPECT_EQ(phase(), 7u);
    EXPECT_TRUE(calls_to(kHit).empty());
    u32 frames = 1, fragments = 0;
    std::vector<u32> delays;
    while (get8(kSlot) != 0 || frames == 1) {
        // Made active again before each call, so the 0 checked after the loop was written by the
        // call that issued the final list.
        put_bytes(kSlot, {0x78});
        log().clear();
        run(p_stg_s::f_060E0AA0);
        frames++;
        if (!calls_to(kFragment).empty()) {
            fragments++;
            delays.push_back(next_random(seed) & 3);
            EXPECT_EQ(get16(kSlot + 0x7A), delays.back());
            EXPECT_EQ(calls_to(kFragment)[0],
                      (Call{kFragment, kSlot + 16, 0x060ECB1C, 320, 64, get32(kStack - 4 * 4 - 4)}));
            EXPECT_EQ(get32(kFragmentSlot + 64) | get32(kFragmentSlot + 68) | get32(kFragmentSlot + 72), 0u);
        }
        EXPECT_TRUE(calls_to(kHit).empty());
        if (!calls_to(kFinal).empty()) break;
        ASSERT_LT(frames, 100u);
    }
    EXPECT_EQ(fragments, bursts);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(calls_to(kFinal)[0].r5, 0x060ECD24u);
    EXPECT_TRUE(calls_to(kDraw).empty());
    // The first burst on the call after the set-up's, each next one (and the
    // final list) its delay + 1 calls after the one before.
    u32 expected_frames = 2;
    // Delays of 0, 3 and 1 would put the bursts on frames 2, 3 and 7 and the final list on frame
    // 9.
    for (u32 d : delays)
        expected_frames += d + 1;
    EXPECT_EQ(frames, expected_frames);
}

TEST_F(VolleyTest, parent_gone_frees_the_slot_and_leaves_the_entry) {
    returns(kOnParent, u32(-1));
    for (u32 p : {1u, 3u, 7u}) {
        log().clear();
        put_bytes(kSlot, {0x78, 0, u8(p)});
        entry(1, 1);
        run(p_stg_s::f_060E0AA0);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(addresses(), std::vector<u32>{kOnParent});
        EXPECT_EQ(status(), 1u);
    }
}

TEST_F(VolleyTest, index_word_3_uses_entry_1) {
    put16(kSlot + 0x70, 3);
    phase(1);
    entry(0, 7);
    // Marker bytes in entry 0 show that index word 3 does not reach it, while command 7 in entry 1
    // starts the attack there.
    put_bytes(kTableD, {0x44, 0x55});
    run(p_stg_s::f_060E0AA0);
    EXPECT_EQ(status(), 1u);
    EXPECT_EQ(get8(kTableD), 0x44u);
    EXPECT_EQ(get8(kTableD + 1), 0x55u);
}

} // namespace
} // namespace stg_s_test
