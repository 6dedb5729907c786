// The swing-arm gun: set-up and its arm record, appearance and rise, the
// combat frame (aim, arm, damage gate, heading), the volleys and the
// explosion with its wreck.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

// Addresses of the routines the gun calls, down to kRelease. SetUp puts a recorder over each, so
// the tests check which calls a frame makes, in what order and with which registers, while
// returns() chooses the result the gun sees.
constexpr u32 kAttach = 0x06015B4E;
constexpr u32 kHitPoints = 0x0602AE7C;
constexpr u32 kReserve = 0x06017716;
constexpr u32 kStart = 0x0601617C;
constexpr u32 kStep = 0x0601612A;
constexpr u32 kPlace = 0x06015A86;
constexpr u32 kMeasure = 0x0602B0E8;
constexpr u32 kEase = 0x0602B3C8;
constexpr u32 kAlong = 0x060160E0;
constexpr u32 kDamage = 0x06027A2E;
constexpr u32 kNoDamage = 0x06027C02;
constexpr u32 kAward = 0x0602A246;
constexpr u32 kDraw = 0x0600F1BC;
constexpr u32 kVolley = 0x06032562;
constexpr u32 kFragment = 0x0602B58E;
constexpr u32 kLast = 0x060320C0;
constexpr u32 kRelease = 0x0601788A;
// Entry 9 of an array of 96-byte records: 9 * 96 is 0x360, so the arm record lies at 0x060BF7AC.
// Checks on the arm read at offsets from here.
constexpr u32 kArm = 0x060BF44C + 9 * 96;
constexpr u32 kPhase = 0x060F14B0;
// Three bytes in a row are used from here: status at +0, order at +1 and the volley count at +2.
constexpr u32 kRecord1 = 0x060F14AB;

class GunTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        record<kAttach>();
        record<kHitPoints>();
        record<kReserve>(kArm);
        record<kStart>();
        record<kStep>();
        record<kPlace>();
        record<kMeasure>();
        record<kEase>();
        record<kAlong>();
        record<kDamage>();
        record<kNoDamage>();
        record<kAward>();
        record<kDraw>();
        record<kVolley>();
        record<kFragment>();
        record<kLast>();
        record<kRelease>();
        put32(kSlot + 0x08, kParentSlot);
        put32(kSlot + 0xBC, kArm);
        // This word selects the gun's entries. With 1, the second of the two pointers below is the
        // one the appearance test expects at kStart; the two values differ so that a wrong index
        // shows.
        put16(kSlot + 0x70, 1);
        put32(0x060EED84, 0x060EB300);
        put32(0x060EED88, 0x060EB400);
        // Phase 3 lets the hit test run in combat, so tests that don't set the phase expect
        // kDamage among the calls.
        put32(kPhase, 3);
    }
    // Forces the state and runs one frame with an empty log, so addresses() covers that frame
    // alone. Tests that need the gun to carry its own state from frame to frame call run directly
    // instead.
    void frame(u8 state) {
        put_bytes(kSlot + 2, {state});
        log().clear();
        run(p_stg_s::f_060E39CC);
    }
    u32 state() const { return get8(kSlot + 2); }
    // The bytes go to memory as status, order, volleys, which is not the parameter order. Leaving
    // out the last two clears them, so a status seen after the frame was written by the gun.
    void order(u8 o, u8 volleys = 0, u8 status = 0) { put_bytes(kRecord1, {status, o, volleys}); }
    // Builds the expected call order of a combat frame after the calls in before. The frame draws
    // twice, with the hit test between the arm's placement and the last draw. Pass false for a
    // frame in which the gun is already exploding.
    static std::vector<u32> combat_calls(std::vector<u32> before, bool hit_test = true) {
        for (u32 a : {kMeasure, kEase, kEase, kDraw, kAlong})
            before.push_back(a);
        if (hit_test) before.push_back(kDamage);
        before.push_back(kDraw);
        return before;
    }
};

// State 0 runs on into the reservation within the same frame. A result of 0 leaves the gun in
// state 1, which asks again on the next frame without repeating the attachment's set-up of hit
// points.
TEST_F(GunTest, set_up_retries_its_arm_record_until_one_is_free) {
    returns(kReserve, 0);
    frame(0);
    EXPECT_EQ(get8(kSlot), 125u);
    EXPECT_EQ(get16(kSlot + 0x8E), 6u);
    EXPECT_EQ(get8(kSlot + 0x91), 2u);
    EXPECT_EQ(calls_to(kHitPoints)[0].r5, 0x060ECA64u);
    EXPECT_EQ(state(), 1u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kAttach, kHitPoints, kReserve}));
    returns(kReserve, kArm);
    frame(1);
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(calls_to(kReserve)[0].r5, 1u);
    // These arm fields can be filled in only once a record has been granted, so they are checked
    // after the second attempt.
    EXPECT_EQ(get16(kArm + 4), 0x01C6u);
    EXPECT_EQ(get32(kArm + 92), 0x060EE4FCu);
    EXPECT_TRUE(calls_to(kDraw).empty());
}

// Walks states 2 to 5 one frame at a time. Order 0 keeps the gun hidden, and 1 shows it but leaves
// it holding in state 4, while 0xEA sends it on to rise.
TEST_F(GunTest, appearance_waits_for_orders) {
    struct Case {
        const char* name;
        u8 state, order;
        // Result given by kStep. The script has ended when it is negative as a 32-bit value:
        // 0x80000000 ends it although its low byte is zero, and 5 does not.
        u32 step;
        u32 next;
        bool drawn;
    } const cases[] = {
        {"hidden", 2, 0, 0, 2, false},      {"any order shows it", 2, 1, 0, 3, false},
        {"appearing", 3, 1, 0x05, 3, true}, {"appeared", 3, 1, 0x80000000, 4, true},
        {"holding", 4, 1, 0, 4, true},      {"rising", 4, 0xEA, 0, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        order(c.order);
        returns(kStep, c.step);
        // The parent's two words must turn up in the gun's slot on frames that draw it, so the gun
        // follows its parent before it is shown.
        put16(kParentSlot + 0x20, 0x0707);
        put16(kParentSlot + 0x5E, 0x1230);
        put32(kSlot + 0x50, 0x12345678);
        frame(c.state);
        EXPECT_EQ(state(), c.next);
        if (c.state == 2 && c.next == 3) {
            EXPECT_EQ(calls_to(kStart)[0].r5, 0x060EB400u);
        }
        EXPECT_EQ(calls_to(kDraw).size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_EQ(get16(kSlot + 0x20), 0x0707u);
            EXPECT_EQ(get16(kSlot + 0x5E), 0x1230u);
        }
        // Entering state 5 overwrites the junk at 0x50 with -24.0 in 16.16 fixed point and clears
        // the frame counter at 0x7A. The rise reads its table from entry 0 because of that clear.
        if (c.next == 5) {
            EXPECT_EQ(get32(kSlot + 0x50), 0xFFE80000u);
            EXPECT_EQ(get16(kSlot + 0x14), 0x01D2u);
            EXPECT_EQ(get16(kSlot + 0x7A), 0u);
            EXPECT_EQ(calls_to(kPlace)[0].r5, kParentSlot + 16);
        }
    }
}

// Entry f of a table of signed bytes is taken off y as whole units on frame f. Entry 4 is 20, so y
// goes from 10.0 to -10.0; the last entry, 0x80, is -128 and moves y to 138.0, which fails if the
// byte is read as unsigned.
TEST_F(GunTest, rise_lifts_by_the_table_for_22_frames_then_fights) {
    for (u32 i = 0; i < 22; i++)
        put_bytes(0x060EC148 + i, {u8(i == 21 ? 0x80 : i * 5)});
    put32(kSlot + 0x50, 0xFFE80000);
    put16(kSlot + 0x7A, 0);
    put_bytes(kSlot + 2, {5});
    for (u32 f = 0; f < 22; f++) {
        SCOPED_TRACE(f);
        // The recorder at kAttach does not renew the position, so y is put back here; otherwise
        // the lifts would add up from frame to frame.
        put32(kSlot + 0x38, fx(10)); // the attachment's y each frame
        log().clear();
        run(p_stg_s::f_060E39CC);
        const i32 d = f == 21 ? -128 : i32(f * 5);
        EXPECT_EQ(get32(kSlot + 0x38), fx(10) - u32(d) * 65536u);
        EXPECT_EQ(state(), 5u);
        EXPECT_EQ(addresses(), (std::vector<u32>{kAttach, kDraw}));
    }
    // The 22nd lift still ends in state 5. The next frame enters state 6 and already runs a whole
    // combat frame. The offset at 0x50 goes from -24.0 to -20.0, and the status byte, cleared
    // here, must come back as 1.
    order(0x40);
    frame(5);
    EXPECT_EQ(state(), 6u);
    EXPECT_EQ(get32(kSlot + 0x50), 0xFFEC0000u);
    EXPECT_EQ(get8(kRecord1), 1u);
    EXPECT_EQ(get16(kSlot + 0x5A), 0x8000u);
    EXPECT_EQ(get16(kSlot + 0x7C), 0u);
    EXPECT_EQ(get16(kSlot + 0x14), 0x01CEu);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(addresses(), combat_calls({kAttach}));
}

// The hit test needs both a suitable phase and a suitable parent state: phase 2, or parent state
// 17 even in phase 9, takes the kNoDamage path. Order 127 moves the gun to state 9 before that
// choice, so neither routine is called.
TEST_F(GunTest, combat_frame_aims_swings_and_gates_damage) {
    struct Case {
        const char* name;
        u8 order;
        u32 phase;
        u8 boss_state;
        u32 hit;
        u32 next;
        bool damage, swings;
    } const cases[] = {
        {"swing to -22", 0xEA, 3, 16, 0, 6, true, true},
        {"phase 2: no damage", 0x16, 2, 0, 0, 6, false, true},
        {"boss state 17", 0x16, 9, 17, 0, 6, false, true},
        {"shot down", 0x16, 3, 0, 0xFFFFFFFF, 9, true, true},
        {"destroy order", 127, 3, 0, 0, 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        order(c.order);
        put32(kPhase, c.phase);
        put_bytes(kParentSlot + 2, {c.boss_state});
        put16(kParentSlot + 0x5E, 0x1000);
        // kEase is only recorded, so the aim and swing keep these values and the copies made from
        // them can be checked exactly.
        put16(kSlot + 0x5A, 0x2345);
        put16(kSlot + 0x7C, 0x0ABC);
        put16(kSlot + 0x78, 0x4400);
        put32(kSlot + 0x34, fx(1));
        put32(kSlot + 0x38, fx(2));
        put32(kSlot + 0x3C, fx(3));
        returns(kDamage, c.hit);
        frame(6);
        EXPECT_EQ(state(), c.next);
        const auto eases = calls_to(kEase);
        ASSERT_EQ(eases.size(), c.swings ? 2u : 1u);
        EXPECT_EQ(eases[0].r4, kSlot + 0x5A);
        EXPECT_EQ(eases[0].r5, 0x4400u);
        EXPECT_EQ(eases[0].r6, 256u);
        // The order byte is a signed swing target scaled by 256: 0xEA is -22 and becomes
        // 0xFFFFEA00. Order 127 must not be taken as a target, so that case has the aim's ease
        // alone.
        if (c.swings) {
            EXPECT_EQ(eases[1].r4, kSlot + 0x7C);
            EXPECT_EQ(eases[1].r5, exts8(c.order) << 8);
        }
        // The arm takes over the gun's swing angle and position, and kAlong then starts from the
        // arm's copy and writes toward the gun's own position. The copy has to come first.
        EXPECT_EQ(get16(kArm + 78), 0x0ABCu);
        EXPECT_EQ(get32(kArm + 36), fx(1));
        EXPECT_EQ(get32(kArm + 40), fx(2));
        EXPECT_EQ(get32(kArm + 44), fx(3));
        const Call along = calls_to(kAlong)[0];
        EXPECT_EQ(along.r4, kArm + 36);
        EXPECT_EQ(along.r5, kSlot + 0x34);
        EXPECT_EQ(along.r7, 0x4800u);
        // With the destroy order the gun is already in state 9: no hit test.
        EXPECT_EQ(calls_to(kDamage).size(), c.damage ? 1u : 0u);
        EXPECT_EQ(calls_to(kNoDamage).size(), !c.damage && c.swings ? 1u : 0u);
        // The award belongs to a gun that was shot down; one removed by order 127 reaches the same
        // state without it.
        EXPECT_EQ(calls_to(kAward).size(), c.hit ? 1u : 0u);
        // The heading adds up as 16-bit angles: parent 0x1000, aim 0x2345 and half a turn, 0x8000,
        // give 0xB345.
        EXPECT_EQ(get16(kSlot + 0x5E), 0xB345u);
        EXPECT_EQ(calls_to(kDraw).size(), 2u);
        EXPECT_EQ(log().back().r4, kSlot + 16);
    }
}

// State 6 is ready, 7 waits for the script's flag to fire and 8 waits for the script's end. The
// count drops at that end, not at the shot: 2 becomes 1 and restarts the script, 1 becomes 0 and
// returns to ready. A count already 0 wraps to 0xFF and therefore goes on firing.
TEST_F(GunTest, volleys_count_down_as_a_byte) {
    struct Case {
        const char* name;
        u8 state, volleys;
        u32 step;
        u8 next, volleys_after, status_after;
        bool starts, fires;
    } const cases[] = {
        {"ready, nothing to fire", 6, 0, 0, 6, 0, 1, false, false},
        {"ready, volleys given", 6, 2, 0, 7, 2, 2, true, false},
        {"firing, waiting", 7, 2, 0, 7, 2, 2, false, false},
        {"firing, flagged", 7, 2, 0x01, 8, 2, 2, false, true},
        {"volley running", 8, 2, 0x01, 8, 2, 2, false, false},
        {"volley done, more", 8, 2, 0x80000000, 7, 1, 2, true, false},
        {"last volley", 8, 1, 0xFFFFFF80, 6, 0, 1, false, false},
        {"count cleared meanwhile", 8, 0, 0xFFFFFF80, 7, 0xFF, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Status is seeded to match the state, 1 when ready and 2 during volleys, so a case that
        // should leave it alone is checked against a plausible value.
        order(0x10, c.volleys, c.state == 6 ? 1 : 2);
        returns(kStep, c.step);
        frame(c.state);
        EXPECT_EQ(state(), c.next);
        EXPECT_EQ(get8(kRecord1 + 2), c.volleys_after);
        EXPECT_EQ(get8(kRecord1), c.status_after);
        EXPECT_EQ(calls_to(kStart).size(), c.starts ? 1u : 0u);
        if (c.starts) {
            EXPECT_EQ(calls_to(kStart)[0].r5, 0x060EBAC8u);
        }
        ASSERT_EQ(calls_to(kVolley).size(), c.fires ? 1u : 0u);
        if (c.fires) {
            const Call v = calls_to(kVolley)[0];
            EXPECT_EQ(v.r4, kSlot);
            EXPECT_EQ(v.r5, 0x060EC168u);
            EXPECT_EQ(v.r6, 0u);
            EXPECT_EQ(v.r7, 208u);
            EXPECT_EQ(v.extra, 0x8030u);
        }
    }
}

// State 9 draws the number of bursts and state 10 spends them. The table's four words differ, so
// the checks below show that the wreck takes the second and the parent the fourth.
TEST_F(GunTest, explosion_bursts_then_leaves_a_wreck) {
    put_words(0x060EC15E, {0x0111, 0x0222, 0x0333, 0x0444});
    const u32 seed = 0xBADC0FFE;
    put32(kRandomSeed, seed);
    order(0x10, 0, 2);
    put16(kSlot + 0x66, 0x4242);
    put32(kSlot + 0x4C, fx(3));
    put32(kSlot + 0x50, fx(4));
    put32(kSlot + 0x54, fx(5));
    frame(9);
    u32 s = seed;
    // The low two bits plus 3 give 3 to 6 bursts. Replaying the generator from the same seed
    // predicts the number, which holds only if this is the first draw the gun makes.
    const u32 bursts = (next_random(s) & 3) + 3;
    EXPECT_EQ(state(), 10u);
    EXPECT_EQ(get16(kSlot + 0x7E), bursts);
    EXPECT_EQ(get16(kSlot + 0x7A), 0u);
    EXPECT_EQ(get8(kRecord1), 0xFFu);
    EXPECT_EQ(get16(kSlot + 0x18), 0x4242u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(addresses(), combat_calls({kAttach}, false));
    u32 fragments = 0, frames = 0;
    // The limit of 40 frames keeps a gun that never finishes from hanging the test. The log is
    // cleared on each pass, so after the loop it holds just the frame that left the wreck.
    while (state() == 10 && frames < 40) {
        log().clear();
        run(p_stg_s::f_060E39CC);
        frames++;
        fragments += u32(calls_to(kFragment).size());
    }
    EXPECT_EQ(fragments, bursts);
    EXPECT_EQ(state(), 11u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kAttach, kLast, kRelease, kDraw}));
    EXPECT_EQ(calls_to(kLast)[0].r5, 0x060ECD24u);
    EXPECT_EQ(get16(kSlot + 0x14), 0x0222u);
    // The offsets at 0x4C and 0x50 are cleared while 0x54 keeps its 5.0, so the wreck's third
    // coordinate is left as it was.
    EXPECT_EQ(get32(kSlot + 0x4C), 0u);
    EXPECT_EQ(get32(kSlot + 0x50), 0u);
    EXPECT_EQ(get32(kSlot + 0x54), fx(5));
    EXPECT_EQ(get8(kParentSlot + 2), 11u);
    EXPECT_EQ(get16(kParentSlot + 0x78), 0x0444u);
    frame(11);
    EXPECT_EQ(addresses(), (std::vector<u32>{kAttach, kDraw}));
    frame(12);
    EXPECT_EQ(addresses(), (std::vector<u32>{kAttach, kDraw}));
}

// While order 127 stands, each frame ends in state 9 and the bursts never begin. Once another
// order replaces it, the explosion runs through to the wreck, so whoever gives the order must also
// withdraw it.
TEST_F(GunTest, a_standing_destroy_order_keeps_the_explosion_from_ending) {
    order(127);
    put32(kRandomSeed, 1);
    put_bytes(kSlot + 2, {9});
    for (int f = 0; f < 30; f++) {
        log().clear();
        run(p_stg_s::f_060E39CC);
        EXPECT_EQ(state(), 9u);
        EXPECT_TRUE(calls_to(kFragment).empty());
    }
    order(0x10, 0, 0xFF);
    for (int f = 0; f < 40 && state() != 11; f++)
        run(p_stg_s::f_060E39CC);
    EXPECT_EQ(state(), 11u);
}

// A result of -1 from kAttach frees the slot at once in the four states tried. kRelease is not
// called, and nothing is drawn after the parent is gone.
TEST_F(GunTest, parent_gone_frees_the_slot_and_keeps_the_arm_record) {
    returns(kAttach, u32(-1));
    for (const u8 st : {u8(2), u8(6), u8(10), u8(11)}) {
        put_bytes(kSlot, {125});
        frame(st);
        EXPECT_EQ(addresses(), std::vector<u32>{kAttach});
        EXPECT_EQ(get8(kSlot), 0u);
    }
}

} // namespace
} // namespace stg_s_test
