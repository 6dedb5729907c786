// The articulated arm: set-up and its child records, holding the commanded
// pose, the sweep with its volleys and reversals, the damage gate, the
// destruction and the wreck, and the drawing of body, shadow and segments.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kAttach = 0x06015B4E;
constexpr u32 kRelease = 0x0601788A;
constexpr u32 kHitPoints = 0x0602AE7C;
constexpr u32 kReserve = 0x06017716;
constexpr u32 kDamage = 0x06027A2E;
constexpr u32 kNoDamage = 0x06027C02;
constexpr u32 kAward = 0x0602A246;
constexpr u32 kFragment = 0x0602B58E;
constexpr u32 kLast = 0x060320C0;
constexpr u32 kDraw = 0x0600F1BC;
constexpr u32 kShadow = 0x06015844;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kSpawn = 0x06032562;
// Child records are 96 bytes long and handed out as one run, so record k sits at kChildren + 96 *
// k; the tests rely on that stride.
constexpr u32 kChildren = 0x060BF44C + 20 * 96;
constexpr u32 kRecord1 = 0x060F14A0; // side 1
constexpr u32 kPhase = 0x060F14B0;

// Runs one side-1 arm. Tests write its slot, the boss's slot and the arm's four-byte record, run
// single frames through frame(), then read memory and the logged calls back.
class ArmTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        record<kAttach>();
        record<kRelease>();
        record<kHitPoints>();
        // Reservation succeeds by default; a test that needs it to fail overrides the result with
        // returns().
        record<kReserve>(kChildren);
        record<kDamage>();
        record<kNoDamage>();
        record<kAward>();
        record<kFragment>();
        record<kLast>();
        record<kDraw>();
        record<kShadow>();
        record<kProject>();
        record<kSpawn>();
        put32(kSlot + 0x08, kParentSlot);
        put32(kSlot + 0xBC, kChildren);
        // Index 1 selects the side whose record is kRecord1. The same side picks 0x0200 from the
        // two words written below, so pose 5 becomes 0x0205 in the drawing test.
        put16(kSlot + 0x70, 1);
        // Phase 3 is the one in which the damage gate opens, so tests get the damage call unless
        // they change it.
        put32(kPhase, 3);
        put_words(0x060EDC3E, {0x0100, 0x0200});
        // Poses in one class pair whose case steps toward the target.
        for (u32 p = 0; p < 36; p++)
            put32(0x060EDB5C + 4 * p, 0);
        put_bytes(0x060EDBEC, {2});
        put16(0x060E42FC + 4, 30);
        for (u32 k = 0; k < 8; k++)
            put16(0x060EC2D0 + 2 * k, 0);
    }
    // Status is the arm's report; target, layout and sweep are orders to it. A target n stands for
    // pose n - 1, while 0 means no target yet and 0xFF means destruction.
    void side(u8 status, u8 target, u8 layout, u8 sweep) {
        put_bytes(kRecord1, {status, target, layout, sweep});
    }
    // The log is cleared before the run, so calls_to() and addresses() describe just this frame
    // and loops must add up their counts themselves. Writing the state byte lets a test enter a
    // state without passing through the earlier ones.
    void frame(u8 state) {
        put_bytes(kSlot + 2, {state});
        log().clear();
        run(p_stg_s::f_060E44EC);
    }
    u32 state() const { return get8(kSlot + 2); }
    i32 pose() const { return i16(get16(kSlot + 0x74)); }
    size_t volleys() const { return calls_to(kSpawn).size(); }
};

TEST_F(ArmTest, set_up_then_child_records_then_waits_for_a_target) {
    frame(0);
    EXPECT_EQ(get8(kSlot), 123u);
    EXPECT_EQ(get16(kSlot + 0x8E), 7u);
    EXPECT_EQ(get8(kSlot + 0x91), 2u);
    EXPECT_EQ(get16(kSlot + 0x80), 1u);
    EXPECT_EQ(get16(kSlot + 0x7E), 1u);
    EXPECT_EQ(state(), 1u);
    EXPECT_EQ(calls_to(kHitPoints)[0].r5, 0x060ECA54u);
    // When the reservation returns 0 the arm must stay in state 1 and ask again next frame,
    // because the later states work on the child records.
    returns(kReserve, 0);
    frame(1);
    EXPECT_EQ(state(), 1u);
    returns(kReserve, kChildren);
    frame(1);
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(calls_to(kReserve)[0].r5, 3u);
    for (u32 k = 0; k < 3; k++)
        EXPECT_EQ(get32(kChildren + 96 * k + 0x5C), 0x060EE4FCu) << k;
    // The third record belongs to the shadow; the drawing test finds it at the same offset of 192.
    EXPECT_EQ(get16(kChildren + 2 * 96 + 6), 0x8080u);
    EXPECT_EQ(get16(kChildren + 2 * 96 + 0x10), 0u);
    side(0, 0, 0, 0);
    frame(2);
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(addresses(), std::vector<u32>{kAttach});
    side(0, 0xFF, 0, 0); // any non-zero target starts it, even a destroy order
    frame(2);
    // The order is obeyed within the same frame: the state goes from 2 to 6 with no frame spent in
    // 3.
    EXPECT_EQ(state(), 6u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
}

// Target 6 means pose 5. From pose 3, steps fall on frames 1, 3, 5 and 7: pose 4 on frame 1 and
// pose 5 on frame 3. Status 1 first appears on frame 5, because a step frame reports arrival when
// it finds the pose already there. Between step frames the status drops back to 0.
TEST_F(ArmTest, holding_reports_the_pose_reached_on_step_frames) {
    side(0, 6, 0, 0);
    put16(kSlot + 0x74, 3);
    put16(kSlot + 0x80, 1);
    put16(kSlot + 0x7E, 0);
    const std::vector<std::pair<i32, u32>> expected = {{4, 0}, {4, 0}, {5, 0}, {5, 0},
                                                       {5, 1}, {5, 0}, {5, 1}};
    for (const auto& [p, status] : expected) {
        frame(3);
        EXPECT_EQ(pose(), p);
        EXPECT_EQ(get8(kRecord1), status);
        EXPECT_EQ(get16(kSlot + 0x76), 5u);
    }
}

TEST_F(ArmTest, sweep_fires_at_every_step_and_reverses) {
    put16(0x060EC2D0, 0); // delay 0
    put32(0x06090120, 0);
    // In 0x06 the high nibble 0 gives the start pose, the 2 is the both-segments flag kept at
    // +0x96, and the 4 gives the single reversal held at +0x7C.
    side(0, 6, 0, 0x06); // start pose 0, one reversal, both segments
    put16(kSlot + 0x74, 2);
    frame(3);
    EXPECT_EQ(state(), 4u);
    EXPECT_EQ(get8(kRecord1), 2u);
    EXPECT_EQ(get16(kSlot + 0x76), 0u);
    EXPECT_EQ(get16(kSlot + 0x7C), 1u);
    EXPECT_EQ(get8(kSlot + 0x96), 2u);
    EXPECT_EQ(get16(kSlot + 0x7A), 1u);
    u32 frames = 0;
    // State 4 brings the arm from pose 2 to the start pose without firing; the frame limit ends
    // the loop if the state does not change.
    while (state() == 4 && frames < 10) {
        frame(4);
        frames++;
        EXPECT_EQ(volleys(), 0u);
    }
    EXPECT_EQ(pose(), 0);
    EXPECT_EQ(state(), 5u);
    // Two legs of 16 steps: 17 volleys each, then the sweep ends.
    u32 fired = 0;
    // Both end poses of a leg fire, so the turning pose 16 counts twice: once as the end of the
    // first leg and once as the start of the second.
    frames = 0;
    while (state() == 5 && frames < 80) {
        frame(5);
        frames++;
        fired += u32(volleys());
        if (volleys() != 0) {
            const Call v = calls_to(kSpawn)[0];
            EXPECT_EQ(v.r5, 0x060EEDCCu);
            EXPECT_EQ(v.r6, 0u);
            EXPECT_EQ(v.r7, 256u);
            EXPECT_EQ(v.extra, 0xFFFF8040u);
        }
    }
    EXPECT_EQ(fired, 34u);
    EXPECT_EQ(pose(), 0);
    EXPECT_EQ(state(), 3u);
    EXPECT_EQ(get8(kRecord1), 0u);
    // The arm clears the sweep byte itself; left set, it would start another sweep from state 3.
    EXPECT_EQ(get8(kRecord1 + 3), 0u);
}

TEST_F(ArmTest, sweep_start_pose_direction_and_narrow_volleys) {
    // The start pose is twice the high nibble: 0x50 gives 5 * 2 = 10 and 0xF2 gives 30. Starts 0
    // and 8 sweep upward, 10 and 30 downward (0xFFFF is -1). The sweep start replaces the pose 5
    // that target 6 would give.
    struct Case {
        u8 command;
        u32 start;
        u16 direction;
        u8 wide;
    } const cases[] = {{0x01, 0, 1, 0}, {0x40, 8, 1, 0}, {0x50, 10, 0xFFFF, 0}, {0xF2, 30, 0xFFFF, 2}};
    for (const Case& c : cases) {
        side(0, 6, 0, c.command);
        frame(3);
        EXPECT_EQ(get16(kSlot + 0x76), c.start) << int(c.command);
        EXPECT_EQ(get16(kSlot + 0x7A), c.direction);
        EXPECT_EQ(get8(kSlot + 0x96), c.wide);
    }
    // Narrow: only the second entry is filled and the list starts there.
    put_words(0x060EEDCC, {0, 0, 0x1111, 0x1111, 0x1111, 0x1111});
    side(2, 6, 0, 0x01);
    put_bytes(kSlot + 0x96, {0});
    put16(kSlot + 0x7A, 1);
    put16(kSlot + 0x74, 3);
    put16(kSlot + 0x7E, 0);
    frame(5);
    ASSERT_EQ(volleys(), 1u);
    // Volley entries are 16 bytes long, so the second starts at 0x060EEDCC + 16 = 0x060EEDDC. The
    // filler word checked next shows that the first entry was not written.
    EXPECT_EQ(calls_to(kSpawn)[0].r5, 0x060EEDDCu);
    EXPECT_EQ(get16(0x060EEDCC + 4), 0x1111u);
    // A command cleared during the sweep ends it without a volley.
    side(2, 6, 0, 0);
    frame(5);
    EXPECT_EQ(volleys(), 0u);
    EXPECT_EQ(state(), 3u);
    EXPECT_EQ(get8(kRecord1), 0u);
}

// The gate needs phase 3, and boss state 16 still passes while 17 does not. When it is closed, the
// no-damage routine runs instead and even a destroy order is ignored, so the arm stays in state 3.
// When it is open, a damage result of -1 or target 0xFF leads to state 6, but just the shot-down
// arm brings the award.
TEST_F(ArmTest, damage_gate_and_destroy_order) {
    struct Case {
        const char* name;
        u32 phase;
        u8 boss_state, target;
        u32 hit;
        u32 next;
        bool damage, award;
    } const cases[] = {
        {"damage on", 3, 16, 6, 0, 3, true, false},         {"phase 2", 2, 0, 0xFF, 0, 3, false, false},
        {"boss state 17", 3, 17, 0xFF, 0, 3, false, false}, {"shot down", 3, 0, 6, 0xFFFFFFFF, 6, true, true},
        {"destroy order", 3, 0, 0xFF, 1, 6, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        side(0, c.target, 0, 0);
        put32(kPhase, c.phase);
        put_bytes(kParentSlot + 2, {c.boss_state});
        returns(kDamage, c.hit);
        frame(3);
        EXPECT_EQ(state(), c.next);
        EXPECT_EQ(calls_to(kDamage).size(), c.damage ? 1u : 0u);
        EXPECT_EQ(calls_to(kNoDamage).size(), c.damage ? 0u : 1u);
        EXPECT_EQ(calls_to(kAward).size(), c.award ? 1u : 0u);
        if (c.award) {
            EXPECT_EQ(calls_to(kAward)[0].r5, 50000u);
        }
    }
}

// Body and shadow make the first two draws; layouts 1 and 2 add two segments. Layout 1 places them
// on the arm at status 0 but on the boss at status 2 or 0xFF, while layout 2 uses the boss even at
// status 0.
TEST_F(ArmTest, drawing_by_layout) {
    put16(kParentSlot + 0x20, 0x0030);
    put16(kParentSlot + 0x5E, 0x0400);
    put16(kSlot + 0x74, 5);
    put16(0x060EC314 + 8 * 5, 0x1000); // mounted: segment 0 heading
    put16(0x060EC314 + 8 * 5 + 4, 0x2000);
    put16(0x060EC704 + 10 * (5 * 2 + 1) + 8, 0x3000); // layout 1, segment 1 heading
    struct Case {
        const char* name;
        u8 status, layout;
        u8 state;
        u32 draws;
        bool mounted;
    } const cases[] = {
        {"no segments", 0, 0, 3, 2, false}, {"layout 3", 0, 3, 3, 2, false},
        {"on the arm", 0, 1, 3, 4, false},  {"sweeping: on the boss", 2, 1, 4, 4, true},
        {"layout 2", 0, 2, 3, 4, true},     {"breaking up", 0xFF, 1, 7, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        side(c.status, 6, c.layout, 0);
        put16(kSlot + 0x7A, 5); // burst timer running
        // A running countdown keeps the pose at 5; a step would change the 0x0205 expected below.
        put16(kSlot + 0x7E, 9);
        put32(kPhase, 0);
        frame(c.state);
        EXPECT_EQ(calls_to(kDraw).size(), c.draws);
        EXPECT_EQ(get16(kSlot + 0x14), 0x0205u);
        EXPECT_EQ(get16(kSlot + 0x20), 0x002Eu);
        EXPECT_EQ(get16(kSlot + 0x5E), 0x0400u);
        EXPECT_EQ(calls_to(kDraw)[0].r4, kSlot + 16);
        EXPECT_EQ(calls_to(kShadow)[0].r5, kChildren + 192 + 0x24);
        EXPECT_EQ(calls_to(kDraw)[1].r4, kChildren + 192);
        EXPECT_EQ(get16(kChildren + 192 + 4), 0x0205u);
        if (c.draws == 4) {
            // The placement adds the reference's heading: the boss's on the boss.
            if (c.mounted) {
                // Mounted headings are turned by half a circle and negated: 0x1000 + 0x8000 =
                // 0x9000, negated 0x7000, plus the boss's 0x0400 gives 0x7400.
                EXPECT_EQ(get16(kChildren + 0x4E), (0x10000 - 0x9000 + 0x0400) & 0xFFFF);
                EXPECT_EQ(get16(kChildren + 96 + 0x4E), (0x10000 - 0xA000 + 0x0400) & 0xFFFF);
                EXPECT_EQ(get16(kChildren + 0x10), 0x0030u);
            } else {
                // On the arm the half turn is added without the negation: 0x3000 + 0x8000 + 0x0400
                // = 0xB400.
                EXPECT_EQ(get16(kChildren + 96 + 0x4E), (0xB000 + 0x0400) & 0xFFFF);
                EXPECT_EQ(get16(kChildren + 0x10), 0x002Eu);
            }
        }
    }
}

// The breakup reuses two sweep fields: +0x7C now holds the burst count instead of the reversals,
// and +0x7A the burst timer instead of the direction.
TEST_F(ArmTest, destruction_bursts_then_a_wreck_with_mounted_segments) {
    const u32 seed = 0x0DDBA11;
    put32(kRandomSeed, seed);
    side(0, 6, 1, 0);
    put16(kSlot + 0x66, 0x4444);
    frame(6);
    u32 s = seed;
    // The draw gives 3 to 6 bursts; advancing a copy of the seed lets the test predict the number.
    const u32 bursts = (next_random(s) & 3) + 3;
    EXPECT_EQ(state(), 7u);
    EXPECT_EQ(get8(kRecord1), 0xFFu);
    EXPECT_EQ(get16(kSlot + 0x18), 0x4444u);
    EXPECT_EQ(get16(kSlot + 0x7C), bursts);
    u32 fragments = 0, frames = 0;
    while (state() == 7 && frames < 40) {
        frame(7);
        frames++;
        fragments += u32(calls_to(kFragment).size());
        EXPECT_TRUE(calls_to(kDamage).empty());
        EXPECT_TRUE(calls_to(kNoDamage).empty());
    }
    EXPECT_EQ(fragments, bursts);
    // The log still holds the final frame of state 7, which also sets the boss's state to 11.
    EXPECT_EQ(calls_to(kLast)[0].r5, 0x060ECD74u);
    EXPECT_EQ(calls_to(kDraw).size(), 4u); // body and shadow a last time
    EXPECT_EQ(get8(kParentSlot + 2), 11u);
    EXPECT_EQ(get16(kSlot + 0x80), 0u);
    // The wreck: no body, no hit test; the segments follow the target pose.
    put16(kSlot + 0x74, 3);
    frame(8);
    EXPECT_EQ(pose(), 4);
    EXPECT_EQ(addresses(), (std::vector<u32>{kAttach, kProject, kDraw, kDraw}));
    // Layout 0 drops both segment draws, but the projection is still called.
    side(0xFF, 6, 0, 0);
    frame(8);
    EXPECT_EQ(addresses(), (std::vector<u32>{kAttach, kProject}));
}

// A result of -1 from the attach call means the boss is gone. It ends the frame before the state's
// own work, in set-up, holding and wreck alike.
TEST_F(ArmTest, boss_gone_releases_the_children_and_frees_the_slot) {
    returns(kAttach, u32(-1));
    for (const u8 st : {u8(0), u8(3), u8(8)}) {
        // The previous pass zeroed this byte, so it is set again to the 123 that set-up stores.
        put_bytes(kSlot, {123});
        frame(st);
        EXPECT_EQ(addresses(), (std::vector<u32>{kAttach, kRelease}));
        EXPECT_EQ(get8(kSlot), 0u);
    }
}

} // namespace
} // namespace stg_s_test
