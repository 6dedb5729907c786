// The beam part: its charge with the direction sound, the beam's start, the
// countdown and gate that end it, its hit test, debris and segment chain, and
// its removal with the parent.
#include <deque>

#include "tests/recompiled/saturn/stg_b/stg_b_fixture.h"

namespace stg_b_test {
namespace {

using namespace p_stg_b;

struct World {
    bool parent_gone = false;
    u32 angle = 64;
    std::deque<u32> animations; // what the animation steps return, in turn; then 0
};
World& world() {
    static World w;
    return w;
}

template <u32 Address> void recorder(SH2Context& c) {
    u32 extra = 0;
    if (Address == stg_b_callee::kSweptHits || Address == stg_b_callee::kDebris) extra = get32(c.r[15]);
    if (Address == stg_b_callee::kSegments) extra = get32(c.r[5] + 8);
    log().push_back({Address, c.r[4], c.r[5], c.r[6], c.r[7], extra});
    c.r[0] = 0;
    if (Address == stg_b_callee::kOnParent && world().parent_gone) c.r[0] = u32(-1);
    if (Address == stg_b_callee::kAngleOf) c.r[0] = world().angle;
    if (Address == stg_b_callee::kTrackedSound) c.r[0] = 0x55;
    // An empty queue returns 0, which the handler takes as an animation still running.
    if (Address == stg_b_callee::kAnimate && !world().animations.empty()) {
        c.r[0] = world().animations.front();
        world().animations.pop_front();
    }
    rts(c);
}

class BeamTest : public StgBTest {
  protected:
    void SetUp() override {
        StgBTest::SetUp();
        world() = World{};
        stand_in(stg_b_callee::kOnParent, recorder<stg_b_callee::kOnParent>);
        stand_in(stg_b_callee::kStopSound, recorder<stg_b_callee::kStopSound>);
        stand_in(stg_b_callee::kAngleOf, recorder<stg_b_callee::kAngleOf>);
        stand_in(stg_b_callee::kTrackedSound, recorder<stg_b_callee::kTrackedSound>);
        stand_in(stg_b_callee::kStartScript, recorder<stg_b_callee::kStartScript>);
        stand_in(stg_b_callee::kAnimate, recorder<stg_b_callee::kAnimate>);
        stand_in(stg_b_callee::kQueueCharged, recorder<stg_b_callee::kQueueCharged>);
        stand_in(stg_b_callee::kVelocity, recorder<stg_b_callee::kVelocity>);
        stand_in(stg_b_callee::kSweptHits, recorder<stg_b_callee::kSweptHits>);
        stand_in(stg_b_callee::kDebris, recorder<stg_b_callee::kDebris>);
        stand_in(stg_b_callee::kSegments, recorder<stg_b_callee::kSegments>);
        // Camera and part differ by 30 - 10 = 20 in x and 40 - 100 = -60 in z, the two arguments
        // the angle routine is expected to get.
        put32(kCameraPosition, fx(10));
        put32(kCameraPosition + 8, fx(100));
        put32(kSlot + 52, fx(30));
        put32(kSlot + 60, fx(40));
        put32(kAttackMode, beam::kGateOpen);
        // Pattern 2 selects the third 4-byte entry of the segment lists, hence the + 8 below.
        put16(kSlot + 20, 2);
        put32(beam::kSegmentLists + 8, 0x060E9000);
    }
    std::vector<u32> called() const {
        std::vector<u32> out;
        for (const Call& c : log())
            out.push_back(c.address);
        return out;
    }
    // Sets the state byte alone, so the other fields carry over from frame to frame. Clearing the
    // log first lets the checks see this frame's calls only.
    void frame(u32 state) {
        put_bytes(kSlot + 2, {u8(state)});
        log().clear();
        run(f_060E074C);
    }
};

TEST_F(BeamTest, the_set_up_charges_with_a_sound_aimed_from_the_camera) {
    frame(0);
    EXPECT_EQ(called(), (std::vector<u32>{stg_b_callee::kOnParent, stg_b_callee::kAngleOf,
                                          stg_b_callee::kTrackedSound, stg_b_callee::kStartScript,
                                          stg_b_callee::kAnimate, stg_b_callee::kQueueCharged}));
    EXPECT_EQ(log()[1].r4, fx(20));
    EXPECT_EQ(log()[1].r5, u32(-fx(60)));
    EXPECT_EQ(log()[2].r4, beam::kChargeSound);
    EXPECT_EQ(log()[2].r5, 0u); // an angle of 64 wraps to 0
    EXPECT_EQ(log()[3].r5, beam::kChargeScript);
    EXPECT_EQ(get16(kSlot + 114), 0x55u);
    EXPECT_EQ(get8(kSlot), 0x55u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 88), 0x2800u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x41u);
    EXPECT_EQ(get16(kSlot + 0x92), 40u);
}

// -1 from the animation ends the charge. The old sound must be stopped through the handle at +114
// before the beam's sound takes its place. The angle is cut to six bits, so -3 becomes 61. The
// second kAnimate is the start script's first step; neither kQueueCharged nor kSegments follows
// it.
TEST_F(BeamTest, the_charge_ends_into_the_beam_start_without_drawing) {
    put16(kSlot + 114, 0x33);
    world().angle = u32(-3);
    world().animations = {u32(-1)};
    frame(1);
    EXPECT_EQ(called(),
              (std::vector<u32>{stg_b_callee::kOnParent, stg_b_callee::kAnimate, stg_b_callee::kStopSound,
                                stg_b_callee::kAngleOf, stg_b_callee::kTrackedSound,
                                stg_b_callee::kStartScript, stg_b_callee::kAnimate}));
    EXPECT_EQ(log()[2].r4, 0x33u);
    EXPECT_EQ(log()[4].r4, beam::kBeamSound);
    EXPECT_EQ(log()[4].r5, 61u);
    EXPECT_EQ(log()[5].r5, beam::kStartScript);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 122), 1800u);
    EXPECT_EQ(get16(kSlot + 24), 0x730u);
    EXPECT_EQ(get16(kSlot + 96), 0x180u);
}

// The countdown at +122 is judged before it is lowered, as a signed word: 0 still runs and leaves
// 0xFFFF, and the next frame ends on that. A gate other than 2 ends the beam however much time is
// left. The frame that ends it still makes the hit test and draws the segments.
TEST_F(BeamTest, the_beam_runs_while_the_countdown_holds_and_the_gate_is_two) {
    struct Case {
        u32 count, gate;
        bool ends;
    } const cases[] = {
        {0, 2, false}, {1800, 2, false}, {0xFFFF, 2, true}, {1800, 1, true}, {5, u32(-1), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.gate);
        put16(kSlot + 122, c.count);
        put32(kAttackMode, c.gate);
        // Restored for each case, because a frame leaves 0x9000 here. The 8 at +126 is a multiple
        // of 4, so debris is due in each case.
        put16(kSlot + 94, 0x1000);
        put16(kSlot + 126, 8);
        frame(3);
        EXPECT_EQ(get8(kSlot + 2), c.ends ? 4u : 3u);
        EXPECT_EQ(get16(kSlot + 122), (c.count - 1) & 0xFFFF);
        EXPECT_EQ(calls_to(stg_b_callee::kStopSound).size(), c.ends ? 1u : 0u);
        EXPECT_EQ(get16(kSlot + 94), 0x9000u);
        // The last value is the argument passed on the stack: 0x140000 is 20.0 in 16.16 fixed
        // point.
        EXPECT_EQ(
            calls_to(stg_b_callee::kSweptHits),
            (std::vector<Call>{{stg_b_callee::kSweptHits, kSlot, kSlot + 52, kSlot + 64, 12, 0x140000}}));
        EXPECT_EQ(calls_to(stg_b_callee::kDebris),
                  (std::vector<Call>{{stg_b_callee::kDebris, kSlot + 52, 1, 0x9000, 0x3000, 0}}));
        // The vector is a three-long local of the handler, 12 bytes just under the 32 above it on
        // the stack. Its last long is the part's own z, 40.
        EXPECT_EQ(calls_to(stg_b_callee::kSegments),
                  (std::vector<Call>{
                      {stg_b_callee::kSegments, kSlot + 16, kStack - 32 - 12, 0x060E9000, 0x3000, fx(40)}}));
    }
}

// The counter at +126 is tested before it is raised, so debris comes at 4 and 8 but not at 5, 6 or
// 7.
TEST_F(BeamTest, the_beam_start_and_end_draw_without_a_hit_test_and_debris_comes_every_fourth_frame) {
    for (u32 count = 4; count < 9; count++) {
        put16(kSlot + 126, count);
        frame(2);
        EXPECT_EQ(calls_to(stg_b_callee::kDebris).size(), count % 4 == 0 ? 1u : 0u);
        EXPECT_TRUE(calls_to(stg_b_callee::kSweptHits).empty());
        EXPECT_EQ(calls_to(stg_b_callee::kSegments).size(), 1u);
        EXPECT_EQ(get16(kSlot + 126), count + 1);
    }
    // A non-zero result finishes the start script: state 3 begins with the on script.
    world().animations = {5};
    frame(2);
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(calls_to(stg_b_callee::kStartScript)[0].r5, beam::kOnScript);

    // 0 would be a debris frame in state 2, so the lack of debris shows that state 4 makes none.
    put16(kSlot + 126, 0);
    frame(4);
    EXPECT_TRUE(calls_to(stg_b_callee::kDebris).empty());
    EXPECT_EQ(calls_to(stg_b_callee::kSegments).size(), 1u);
    // The finished end script frees the slot before the segments are drawn.
    world().animations = {u32(-1)};
    frame(4);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_TRUE(calls_to(stg_b_callee::kSegments).empty());
}

// In state 0 no sound has been started, so the parent check is the sole call. In states 1 and 3
// kStopSound follows it, and nothing else runs.
TEST_F(BeamTest, a_lost_parent_removes_the_part_stopping_its_sound_after_the_set_up) {
    world().parent_gone = true;
    for (u32 state : {0u, 1u, 3u}) {
        // The previous pass freed the slot, so its kind has to be put back before the next state
        // is tried.
        put_bytes(kSlot, {0x55});
        put16(kSlot + 114, 0x44);
        frame(state);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(calls_to(stg_b_callee::kStopSound).size(), state == 0 ? 0u : 1u);
        EXPECT_EQ(called().size(), state == 0 ? 1u : 2u);
    }
}

} // namespace
} // namespace stg_b_test
