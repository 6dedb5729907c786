// The turret part: its set-up with the second record, the gate-driven
// states, and the common tail that eases, places and draws both layers.
#include <deque>

#include "tests/recompiled/saturn/stg_b/stg_b_fixture.h"

namespace stg_b_test {
namespace {

using namespace p_stg_b;

// The parent's own parent: SetUp stores this slot in the parent's link, and the turret must find
// it again at offset 0x84.
constexpr u32 kOwner = 0x0607DEF8 + 228 * 192;
constexpr u32 kSecond = kRun + 96 * 4;

// What the recorders should answer. The default is a parent that is present, a reservation that
// succeeds and animations that answer 0.
struct World {
    bool parent_gone = false, no_record = false;
    std::deque<u32> animations;
};
// The recorders are plain functions without access to the fixture, so their settings have to sit
// in a shared static. SetUp resets it for each test.
World& world() {
    static World w;
    return w;
}

template <u32 Address> void recorder(SH2Context& c) {
    // The fifth argument of this call is passed on the stack, so it has to be read at r15 before
    // returning.
    const u32 extra = Address == stg_b_callee::kSpawnParts ? get32(c.r[15]) : 0;
    log().push_back({Address, c.r[4], c.r[5], c.r[6], c.r[7], extra});
    c.r[0] = 0;
    if (Address == stg_b_callee::kOnParentMoving && world().parent_gone) c.r[0] = u32(-1);
    // Acts on its argument as well as answering: the record's address goes into the slot at 0xBC
    // and into r0. With no_record set it leaves the slot alone and answers 0.
    if (Address == stg_b_callee::kReserveRecords && !world().no_record) {
        put32(c.r[4] + 0xBC, kSecond);
        c.r[0] = kSecond;
    }
    // Returns the sum of both limits, so the speed passed on to the ease shows that this answer
    // was used: 32 + 96 gives 128.
    if (Address == stg_b_callee::kBySpeed) c.r[0] = c.r[4] + c.r[5];
    if (Address == stg_b_callee::kAnimate && !world().animations.empty()) {
        c.r[0] = world().animations.front();
        world().animations.pop_front();
    }
    rts(c);
}

class TurretTest : public StgBTest {
  protected:
    void SetUp() override {
        StgBTest::SetUp();
        world() = World{};
        stand_in(stg_b_callee::kOnParentMoving, recorder<stg_b_callee::kOnParentMoving>);
        stand_in(stg_b_callee::kReserveRecords, recorder<stg_b_callee::kReserveRecords>);
        stand_in(stg_b_callee::kClearHits, recorder<stg_b_callee::kClearHits>);
        stand_in(stg_b_callee::kStartScript, recorder<stg_b_callee::kStartScript>);
        stand_in(stg_b_callee::kAnimate, recorder<stg_b_callee::kAnimate>);
        stand_in(stg_b_callee::kSpawnParts, recorder<stg_b_callee::kSpawnParts>);
        stand_in(stg_b_callee::kBySpeed, recorder<stg_b_callee::kBySpeed>);
        stand_in(stg_b_callee::kEase, recorder<stg_b_callee::kEase>);
        stand_in(stg_b_callee::kAlongAngle, recorder<stg_b_callee::kAlongAngle>);
        stand_in(stg_b_callee::kQueueCharged, recorder<stg_b_callee::kQueueCharged>);
        put32(kParentSlot + 8, kOwner);
        put32(kSlot + 0x84, kOwner);
        put32(kSlot + 0xBC, kSecond);
        put_bytes(kParentSlot + 0x90, {0x03});
        put16(kParentSlot + 24, 0x1357);
        put16(kOwner + 94, 0x2000);
        // Turret index 2. The targets are halfwords, so its first target is the one written at + 4
        // on the next line.
        put16(kSlot + 112, 2);
        put16(turret::kInitialTargets + 4, 0xF800);
        put32(kSlot + 52, fx(1));
        put32(kSlot + 56, fx(2));
        put32(kSlot + 60, fx(3));
    }
    std::vector<u32> called() const {
        std::vector<u32> out;
        for (const Call& c : log())
            out.push_back(c.address);
        return out;
    }
    void frame(u32 state) {
        put_bytes(kSlot + 2, {u8(state)});
        log().clear();
        run(f_060E0A3C);
    }
};

// State 0 does not end the frame: after set-up the routine goes on through the common tail, so the
// turret is already eased, placed and drawn in two layers in its first frame.
TEST_F(TurretTest, the_set_up_copies_its_record_into_a_second_layer_and_aims_at_its_first_target) {
    frame(0);
    EXPECT_EQ(called(),
              (std::vector<u32>{stg_b_callee::kOnParentMoving, stg_b_callee::kReserveRecords,
                                stg_b_callee::kClearHits, stg_b_callee::kStartScript, stg_b_callee::kBySpeed,
                                stg_b_callee::kEase, stg_b_callee::kAlongAngle, stg_b_callee::kQueueCharged,
                                stg_b_callee::kAnimate, stg_b_callee::kQueueCharged}));
    EXPECT_EQ(get8(kSlot), 0x52u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get32(kSlot + 0x84), kOwner);
    EXPECT_EQ(get8(kSecond), 0x78u);
    EXPECT_EQ(get16(kSecond + 6), 0x80u);
    EXPECT_EQ(get16(kSecond + 16), 0xFFFCu);
    EXPECT_EQ(log()[3].r4, kSecond);
    EXPECT_EQ(log()[3].r5, turret::kSecondScript);
    EXPECT_EQ(get16(kAttackParams + 4), 0xF800u);
    EXPECT_EQ(get16(kSlot + 92), 0xF800u);
    EXPECT_EQ(get16(kSlot + 20), 5u);
    // The byte at 0x90 and the word at 24 are taken over from the parent.
    EXPECT_EQ(get8(kSlot + 0x90), 3u);
    EXPECT_EQ(get16(kSlot + 24), 0x1357u);
    // The tail: speed for mode 0, the ease, the reach along the angle, both layers.
    EXPECT_EQ(log()[4], (Call{stg_b_callee::kBySpeed, 32, 96, log()[4].r6, log()[4].r7, 0}));
    EXPECT_EQ(log()[5].r4, kSlot + 92);
    // The target 0xF800 reaches the ease sign-extended, as a negative angle.
    EXPECT_EQ(log()[5].r5, 0xFFFFF800u);
    EXPECT_EQ(log()[5].r6, 128u);
    // The direction is the turret's angle plus the owner's, wrapped to 16 bits: 0xF800 + 0x2000 =
    // 0x1800. The angle stored below is half a turn away from it, 0x1800 + 0x8000 = 0x9800.
    EXPECT_EQ(log()[6], (Call{stg_b_callee::kAlongAngle, kSlot + 52, kSlot + 52, 0x1800, 0x3100, 0}));
    EXPECT_EQ(get16(kSlot + 94), 0x9800u);
    EXPECT_EQ(log()[7].r4, kSlot + 16);
    EXPECT_EQ(log()[9].r4, kSecond);
    EXPECT_EQ(get32(kSecond + 36), fx(1));
    EXPECT_EQ(get32(kSecond + 44), fx(3));
    EXPECT_EQ(get16(kSecond + 78), 0x9800u);
}

TEST_F(TurretTest, without_a_pool_record_or_a_parent_the_turret_removes_itself_undrawn) {
    world().no_record = true;
    frame(0);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_TRUE(calls_to(stg_b_callee::kQueueCharged).empty());
    world().parent_gone = true;
    // Makes the slot live again after the first half freed it, so that the clearing for a lost
    // parent can be seen. That check comes before the state is acted on, so even state 3 makes
    // just the one call.
    put_bytes(kSlot, {0x52});
    frame(3);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(called(), std::vector<u32>{stg_b_callee::kOnParentMoving});
}

// Gate 1 starts the activation from state 1, and gate 2 in state 3 spawns the parts and loads a
// pause of 15. In state 4 gate 2 holds the count, while gate 0 counts down and leaves on the frame
// that begins with a negative count: from 15, sixteen frames reach 0xFFFF and the seventeenth
// returns to state 3. States 2 and 5 wait for an animation answer of -1, and states 6 and 9 change
// nothing.
TEST_F(TurretTest, the_gate_drives_activation_spawns_pauses_and_deactivation) {
    struct Case {
        u32 state, gate, animation, count;
        u32 want_state, want_count;
        u32 script; // started on the slot's record, or 0
        bool spawns;
    } const cases[] = {
        {1, 0, 0, 7, 1, 7, 0, false},
        {1, 1, 0, 7, 2, 7, turret::kActivateScript, false},
        {2, 1, 0, 7, 2, 7, 0, false},
        {2, 1, u32(-1), 7, 3, 7, 0, false},
        {3, 0, 0, 7, 5, 7, 0, false},
        {3, 2, 0, 7, 4, 15, 0, true},
        {3, u32(-1), 0, 7, 3, 7, 0, false},
        {4, 2, 0, 15, 4, 15, 0, false},
        {4, 0, 0, 0, 4, 0xFFFF, 0, false},
        {4, 0, 0, 0xFFFF, 3, 0xFFFE, 0, false},
        {5, 0, u32(-1), 7, 1, 7, turret::kDeactivateScript, false},
        {6, 0, 0, 7, 6, 7, 0, false},
        {9, 2, 0, 7, 9, 7, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.gate);
        put32(kAttackMode, c.gate);
        put16(kSlot + 126, c.count);
        // One answer per frame: the first animation call takes it and later ones get 0.
        world().animations = {c.animation};
        frame(c.state);
        EXPECT_EQ(get8(kSlot + 2), c.want_state);
        EXPECT_EQ(get16(kSlot + 126), c.want_count);
        const std::vector<Call> scripts = calls_to(stg_b_callee::kStartScript);
        EXPECT_EQ(scripts.size(), c.script ? 1u : 0u);
        if (c.script) { EXPECT_EQ(scripts[0].r5, c.script); }
        const std::vector<Call> spawns = calls_to(stg_b_callee::kSpawnParts);
        EXPECT_EQ(spawns.size(), c.spawns ? 1u : 0u);
        if (c.spawns) {
            EXPECT_EQ(spawns[0], (Call{stg_b_callee::kSpawnParts, kSlot, turret::kPartList, 0, 256, 128}));
        }
        // Both layers are drawn whatever the state did, including states without any action of
        // their own.
        EXPECT_EQ(calls_to(stg_b_callee::kQueueCharged).size(), 2u);
    }
}

// Uses state 9, which runs just the common tail. Mode 0xFFFF stands for values other than 0 and 1
// and gets the fastest pair, 64 and 160, so the ease receives 224.
TEST_F(TurretTest, the_owner_mode_picks_the_turning_speed) {
    for (const auto& [mode, low, high] :
         {std::tuple<u32, u32, u32>{0, 32, 96}, {1, 48, 128}, {0xFFFF, 64, 160}}) {
        put16(kOwner + 116, mode);
        frame(9);
        const std::vector<Call> speed = calls_to(stg_b_callee::kBySpeed);
        ASSERT_EQ(speed.size(), 1u);
        EXPECT_EQ(speed[0].r4, low);
        EXPECT_EQ(speed[0].r5, high);
        EXPECT_EQ(calls_to(stg_b_callee::kEase)[0].r6, low + high);
    }
}

} // namespace
} // namespace stg_b_test
