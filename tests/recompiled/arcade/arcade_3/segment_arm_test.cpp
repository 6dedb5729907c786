// The segment-chain arm: the parent test, the set-up of its slot and chain,
// the chain drawn while it explodes, the head's turning and its sound, the
// hit stage by phase, and the phase program on the core's commands.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kSlot = slot_at(220), kParent = slot_at(221), kCore = slot_at(210);
constexpr u32 kRun = 0x060B799C, kProgress = 0x0608DBA4;
constexpr u32 kPhaseSteps = 0x060E125C, kHeadSteps = 0x060E1CC4;
constexpr u32 kOrbit = 0x06013B9E, kReserve = 0x0601562A, kHitPoints = 0x06027B5C, kClearHits = 0x06027A44,
              kCopy = 0x060533DC, kPlace = 0x06013FC0, kQueue = 0x0600ECAA, kPlaceHead = 0x06014082,
              kGroup = 0x0602EABA, kAim = 0x06027DC8, kFragment = 0x0602826E, kMod = 0x060532BC,
              kTurn = 0x060281AC, kSound = 0x06011B44, kHit = 0x06024A90, kStop = 0x0602535C,
              kScore = 0x06026F26, kFire = 0x0602824C, kShot = 0x0602F07E, kScriptStep = 0x0601417A,
              kScriptStart = 0x060141CC, kCount = 0x06013978, kReload = 0x06027B8A, kLimit = 0x06027B02;
// Records 0 to 8 belong to the arm; record 9 serves as a guard for writes past the end.
constexpr u32 rec(u32 k) {
    return kRun + 96 * k;
}

// SetUp does not reset these two, so a test whose result depends on the head's angle sets g_turned
// itself.
u32 g_turned; // the angle the turn leaves
u32 g_turn_bound; // the lower bound pushed for it
void turn_stand_in(SH2Context& ctx) {
    g_calls.push_back({kTurn, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_turn_bound = get32(ctx.r[15]);
    put16(ctx.r[4], g_turned);
    rts(ctx);
}
// Clamps r4 to plus or minus r5, both taken as signed 16-bit values, so the upper halves of the
// registers are ignored. With r4 = 0xFF00 (-256) and r5 = 0x80 the answer is -128, returned
// sign-extended as 0xFFFFFF80.
void limit_stand_in(SH2Context& ctx) {
    g_calls.push_back({kLimit, ctx.r[4], ctx.r[5], 0, 0});
    const i32 v = i16(ctx.r[4]), l = i16(ctx.r[5]);
    ctx.r[0] = u32(v > l ? l : v < -l ? -l : v);
    rts(ctx);
}

class SegmentArm : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kOrbit, kReserve, kHitPoints, kClearHits, kCopy, kPlace, kQueue, kPlaceHead, kGroup, kAim,
               kFragment, kMod, kSound, kHit, kStop, kScore, kFire, kScriptStep, kScriptStart, kCount, kReload>();
        record_fifth<kShot>();
        stand_in(kAbs, abs_stand_in);
        stand_in(kTurn, turn_stand_in);
        stand_in(kLimit, limit_stand_in);
        // Any answer but 0 counts as the address of the reserved run, so this must be set before a
        // test that runs the set-up.
        g_answers[kReserve] = kRun;
        // Holds the fire by default; a test that wants a shot answers 0 instead.
        g_answers[kFire] = 0xFFFFFFFF;
        // One word per phase in each table, laid into the test memory before the first frame.
        // Phases may share an entry, as 2 and 3 do with 626, and phases 6 to 9 share 294 in the
        // second table.
        const u16 phases[16] = {46, 586, 626, 626, 816, 888, 1366, 1182, 1062, 1256, 2210, 2336, 2400, 1874, 2104, 2114};
        const u16 heads[16] = {82, 86, 86, 86, 86, 86, 294, 294, 294, 294, 126, 126, 86, 146, 46, 82};
        for (u32 p = 0; p < 16; p++) {
            put16(kPhaseSteps + 2 * p, phases[p]);
            put16(kHeadSteps + 2 * p, heads[p]);
        }
        put8(kSlot, 122);
        put32(kSlot + 8, kParent);
        put32(kSlot + 0x84, kCore);
        put32(kSlot + 0xBC, kRun);
        // The core can be reached two ways, from slot + 0x84 and through the parent's + 8, and
        // both must name the same slot.
        put32(kParent + 8, kCore);
    }
    void frame() {
        g_calls.clear();
        routine(p_arcade_3::f_060E11F0, kSlot);
    }
    void phase(u32 p) { put8(kSlot + 2, p); }
    u32 phase() const { return get8(kSlot + 2); }
    void command(u16 s) { put16(kCore + 0x82, s); }
};

TEST_F(SegmentArm, a_lost_parent_clears_only_the_kind_byte) {
    phase(6);
    g_answers[kOrbit] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(phase(), 6u);
    // The single call is the parent test itself, so nothing is placed, hit or queued after it
    // fails, and the phase byte keeps its old value.
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(SegmentArm, set_up_builds_the_slot_and_the_chain_and_draws_nothing) {
    put8(kSlot, 1);
    // Bit 7 is set in ten records, one more than the chain uses, to show both that set-up keeps
    // the bit and where it stops.
    for (u32 k = 0; k < 10; k++)
        put8(rec(k), 0x80);
    frame();
    EXPECT_EQ(get8(kSlot), 122u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kSlot + 0x14), 50u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x700u);
    EXPECT_EQ(get16(kSlot + 0x8E), 4u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x84u);
    EXPECT_EQ(get32(kSlot + 0x6C), 0x060E7DACu);
    EXPECT_EQ(get32(kSlot + 0x84), kCore);
    EXPECT_EQ(get16(rec(0) + 78), 0x8000u);
    for (u32 k = 1; k <= 8; k++) {
        SCOPED_TRACE(k);
        // The low bits count down towards the tip: record 1 reads 0x87 and record 8 reads 0x80.
        EXPECT_EQ(get8(rec(k)), 0x80u | (8 - k));
        EXPECT_EQ(get16(rec(k) + 4), 70u);
        EXPECT_EQ(get16(rec(k) + 18), 0x380u);
        EXPECT_EQ(get16(rec(k) + 86), 0x4F0u);
    }
    EXPECT_EQ(get8(rec(9)), 0x80u);
    EXPECT_EQ(count(kCopy), 1u);
    EXPECT_EQ(count(kQueue), 0u);
    EXPECT_EQ(count(kStop) + count(kHit), 0u);
    frame();
    EXPECT_EQ(count(kQueue), 9u) << "phase 1 draws the chain and the head";
}

TEST_F(SegmentArm, a_failed_reservation_ends_the_arm) {
    put8(kSlot, 1);
    g_answers[kReserve] = 0;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    // Set-up gives up before it reaches the hit points, so a slot without a chain is freed half
    // built.
    EXPECT_EQ(count(kHitPoints), 0u);
}

TEST_F(SegmentArm, the_exploding_chain_draws_the_segments_that_are_left) {
    struct Case {
        u32 index, queued;
    } cases[] = {{2, 7}, {8, 1}, {9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        SetUp();
        phase(13);
        // Above zero, this counter keeps the arm in phase 13 for the frame under test.
        put16(kSlot + 0x8C, 5);
        put16(kSlot + 0x74, c.index);
        frame();
        EXPECT_EQ(count(kQueue), c.queued);
        EXPECT_EQ(count(kPlaceHead), 0u);
        EXPECT_EQ(count(kHit) + count(kStop), 0u);
    }
}

TEST_F(SegmentArm, head_direction_and_turning_sound) {
    struct Case {
        u16 before, after;
        u32 d;
        bool sound;
    } cases[] = {{0x7FFF, 0x7FFF, 15, false}, {0x8000, 0x8000, 16, false}, {0xF800, 0xF800, 31, false},
                 {0x07FF, 0x07FF, 0, false},  {0x7F80, 0x8080, 16, true},  {0x0040, 0x0140, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        SetUp();
        phase(6);
        command(2);
        put16(kSlot + 0x7E, 5);
        // A value above zero here puts off the choice of a new segment length, which the tracking
        // test triggers by leaving the word at 0.
        put16(kSlot + 0x80, 5);
        put16(kSlot + 0x82, 5);
        put16(kSlot + 0x5A, c.before);
        put16(0x060E6724 + 2 * c.d, 0x1200 + c.d);
        put16(0x060E6764 + 2 * c.d, 0x10);
        put16(rec(8) + 78, 0x2000);
        put32(kSlot + 0x3C, 0x100);
        g_turned = c.after;
        frame();
        EXPECT_EQ(get16(kSlot + 0x14), 0x1200u + c.d);
        EXPECT_EQ(get16(kSlot + 0x5E), u16(c.after + 0x10));
        EXPECT_EQ(get32(kSlot + 0x3C), 0x300u);
        EXPECT_EQ(count(kSound), c.sound ? 1u : 0u);
        const std::vector<Call> turn = only(kTurn);
        ASSERT_EQ(turn.size(), 1u);
        EXPECT_EQ(turn[0].r6, 0x100u);
        // The head may turn 0x1000 to either side of the last segment's angle: 0x2000 + 0x1000 =
        // 0x3000 goes in r7 and 0x2000 - 0x1000 = 0x1000 on the stack.
        EXPECT_EQ(turn[0].r7, 0x3000u);
        EXPECT_EQ(g_turn_bound, 0x1000u) << "the lower bound pushed for the turn";
    }
}

TEST_F(SegmentArm, hit_stage_by_phase_and_the_core) {
    struct Case {
        u32 phase, core_phase;
        i32 hit;
        bool damaged, destroyed;
    } cases[] = {{3, 0, 0, false, false}, {12, 0, 0, false, false}, {4, 0, 0, true, false},
                 {9, 0, 0, true, false}, {7, 0, -1, true, true},   {6, 14, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << c.core_phase);
        SetUp();
        phase(c.phase);
        put8(kCore + 2, c.core_phase);
        command(0xFFFF);
        put16(kSlot + 0x7E, 5);
        put16(kSlot + 0x80, 5);
        put16(kSlot + 0x82, 5);
        put16(kSlot + 0x66, 0x700);
        // Differs from the 0x700 at + 0x66 so that the copy back into + 0x18 shows in the phases
        // that take no damage.
        put16(kSlot + 0x18, 0x7FFF);
        g_answers[kScriptStep] = 0;
        g_answers[kHit] = u32(c.hit);
        frame();
        EXPECT_EQ(count(kHit), c.damaged ? 1u : 0u);
        EXPECT_EQ(count(kStop), !c.damaged && !c.destroyed ? 1u : 0u);
        EXPECT_EQ(count(kScore), c.hit < 0 ? 1u : 0u);
        if (c.destroyed) {
            EXPECT_EQ(phase(), 13u);
        }
        if (!c.damaged && !c.destroyed) {
            EXPECT_EQ(get16(kSlot + 0x18), 0x700u);
            EXPECT_EQ(only(kStop)[0].r6, 1u);
        }
    }
}

TEST_F(SegmentArm, closed_arm_opens_on_a_command_and_decides_after_the_animation) {
    phase(1);
    command(0);
    frame();
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(count(kSound), 0u);
    command(3);
    frame();
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(only(kSound).at(0).r4, 0x42u);
    EXPECT_EQ(only(kScriptStart).at(0).r5, 0x060E668Cu);
    struct Case {
        u16 command;
        u32 phase;
    } cases[] = {{0, 12}, {1, 4}, {2, 6}, {5, 6}, {6, 13}, {7, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SetUp();
        phase(3);
        command(c.command);
        // Both tables are indexed by the band, but with different strides: entry 2 is at + 2 in
        // the byte table and at + 4 in the word table.
        put32(kProgress, 0x40); // band 2
        put8(0x060E5A70 + 2, 16);
        put16(0x060E5AB8 + 4, 9);
        // Old bits are put in to prove that the flags are replaced: merging would leave 0x23, not
        // 0x20.
        put8(kSlot + 0x90, 0x03);
        g_answers[kScriptStep] = 0xFFFFFFFF;
        frame();
        EXPECT_EQ(phase(), c.phase);
        EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
        if (c.phase == 4) {
            EXPECT_EQ(get16(kSlot + 0x7C), 9u);
        }
        if (c.phase == 6) {
            EXPECT_EQ(get8(kSlot + 0x96), 16u);
        }
    }
}

TEST_F(SegmentArm, phase_8_with_command_4_fires_once_and_moves_to_phase_7) {
    phase(8);
    command(4);
    put16(kSlot + 0x7E, 5);
    put16(kSlot + 0x80, 5);
    put16(kSlot + 0x82, 5);
    put16(0x060E5AA8, 3);
    g_answers[kFire] = 0;
    frame();
    EXPECT_EQ(count(kShot), 1u);
    EXPECT_EQ(only(kShot)[0].r5, 0x060E62FCu);
    EXPECT_EQ(g_fifths[kShot], std::vector<u32>{0x8040});
    EXPECT_EQ(phase(), 7u);
    EXPECT_EQ(get16(kSlot + 0x7C), 3u);
    // Phase 7 counts frames: with 3 on entry its step runs 5 times.
    g_answers[kFire] = 0xFFFFFFFF;
    put16(0x060E5A88, 6);
    u32 frames = 0;
    // The limit of 20 ends the loop if the phase never changes, and the frame count then fails the
    // test.
    while (phase() == 7 && frames < 20) {
        frame();
        frames++;
    }
    EXPECT_EQ(frames, 5u);
    EXPECT_EQ(phase(), 9u);
    EXPECT_EQ(get16(kSlot + 0x7C), 6u);
}

TEST_F(SegmentArm, aimed_countdown_waits_for_the_head_within_0x100) {
    // The limit is inclusive: a target 0x100 away lets the count at + 0x96 go from 4 to 3, while
    // 0x101 leaves it at 4.
    for (u16 off : {0x101, 0x100}) {
        SCOPED_TRACE(off);
        SetUp();
        phase(6);
        command(5);
        put16(kSlot + 0x7E, 5);
        put16(kSlot + 0x80, 5);
        put16(kSlot + 0x82, 5);
        put16(kSlot + 0x5A, 0x1000);
        // The turn leaves the head where it was, so the gap to the target at + 0x78 is exactly the
        // offset under test.
        g_turned = 0x1000;
        put16(kSlot + 0x78, 0x1000 + off);
        put8(kSlot + 0x96, 4);
        frame();
        EXPECT_EQ(get8(kSlot + 0x96), off == 0x100 ? 3u : 4u);
    }
}

TEST_F(SegmentArm, tracking_tail_sets_the_target_length_by_distance) {
    struct Case {
        u16 distance;
        u32 length;
    } cases[] = {{0, 0x200}, {100, 0xC00}, {1000, 0x1400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SetUp();
        phase(6);
        command(2);
        put16(kSlot + 0x7E, 5);
        put16(kSlot + 0x82, 5);
        put16(kSlot + 0x76, c.distance);
        // Just the low bits of the random value are kept, so 0x17 reloads + 0x80 with 7. That word
        // was left at 0, which is what makes this frame choose a length.
        g_randoms = {0x17};
        frame();
        EXPECT_EQ(get16(kSlot + 0x80), 7u);
        for (u32 k = 1; k <= 8; k++)
            EXPECT_EQ(get16(rec(k) + 24), c.length) << k;
        EXPECT_EQ(count(kShot), 0u) << "command 2 never fires";
    }
}

TEST_F(SegmentArm, destroyed_arm_writhes_bursts_and_explodes_from_the_tip) {
    phase(13);
    // One writhing frame remains: the first frame takes this to 0, the second makes the head burst
    // and enters phase 14.
    put16(kSlot + 0x8C, 1);
    put8(kSlot + 0x96, 50); // no debris in these frames
    constexpr u32 kLists = 0x060E8400;
    // Every entry points at one list, so it does not matter which entry is picked, nor that the
    // tables overlap: eight longs from 0x060E80CC run past 0x060E80DC.
    for (u32 t : {0x060E80CCu, 0x060E80DCu, 0x060E80FCu, 0x060E810Cu})
        for (u32 n = 0; n < 8; n++)
            put32(t + 4 * n, kLists);
    frame();
    EXPECT_EQ(count(kRandom), 1u) << "1 to 0 writhes";
    EXPECT_EQ(phase(), 13u);
    frame();
    EXPECT_EQ(phase(), 14u);
    EXPECT_EQ(count(kRandom), 0u);
    EXPECT_EQ(only(kGroup).size(), 2u) << "the head bursts";
    std::vector<u32> at;
    u32 frames = 0;
    while (get8(kSlot) != 0 && frames < 20) {
        frame();
        frames++;
        for (const Call& c : only(kGroup))
            at.push_back(c.r4);
    }
    // Nine records go in nine frames, record 8 first and record 0 last, and the slot is freed in
    // the frame that ends the chain.
    EXPECT_EQ(frames, 9u);
    ASSERT_EQ(at.size(), 9u);
    EXPECT_EQ(at.front(), rec(8));
    EXPECT_EQ(at.back(), rec(0));
}

} // namespace
