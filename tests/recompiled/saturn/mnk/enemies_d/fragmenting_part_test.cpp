// The fragmenting enemy part: its set-up from the progress band, the
// approach and its three endings, the burst delay, the burst into four
// fragments and their flight until the four shots.
#include "tests/recompiled/saturn/mnk/enemies_d/parts_fixture.h"

namespace kit_d_test {
namespace {

constexpr u32 kReserve = 0x06017716;
constexpr u32 kRelease = 0x0601788A;
constexpr u32 kHitReaction = 0x06027A2E;
constexpr u32 kShadowCast = 0x06044438;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kDirection = 0x060355B8;
constexpr u32 kSpawnList = 0x06032014;
constexpr u32 kFormation = 0x060321C2;
constexpr u32 kExplosionStart = 0x0604D384;
constexpr u32 kAnimate = 0x0601612A;
constexpr u32 kPerspective = 0x0600DF42;
// The band tables are indexed by the progress band with different entry sizes: a countdown is a
// word and a step is a long, so band 2 sits at offset 4 in the first and 8 in the second.
constexpr u32 kBandCountdowns = 0x06071F3C;
constexpr u32 kBandSteps = 0x06071F4C;
constexpr u32 kOffsetsTable = 0x06071F6C;
constexpr u32 kFillTable = 0x06071F80;
constexpr u32 kShot = slot_at(350);
constexpr u32 kList = 0x06032400;

// Keeps the stacked argument of the formation calls, which the checks on r4 to r7 cannot show.
// SetUp empties it, because the static outlives a test.
inline std::vector<u32>& formation_stack() {
    static std::vector<u32> s;
    return s;
}
// Acts out a reservation: on success the slot gets the address of the records at 0xBC and the
// count 5 at 0x9D, which the part needs to find them. With an answer of 0 the slot is left
// untouched, as the failure test requires.
void reserve(SH2Context& c) {
    part_stand_ins::note(c, kReserve);
    const u32 made = answer()[kReserve];
    if (made != 0) {
        put32(c.r[4] + 0xBC, made);
        put_bytes(c.r[4] + 0x9D, {5});
    }
    c.r[0] = made;
    rts(c);
}
// Reads the long at r15 on entry, where the caller left the argument that did not fit in a
// register.
void formation(SH2Context& c) {
    part_stand_ins::note(c, kFormation);
    formation_stack().push_back(get32(c.r[15]));
    rts(c);
}

// Gives the part a parent, band 2 in the tables and five free records of 96 bytes at kRun. Records
// 0 to 3 are the fragments and record 4 is the shadow.
class FragmentingPartTest : public PartTest {
  protected:
    void SetUp() override {
        PartTest::SetUp();
        formation_stack().clear();
        using part_stand_ins::answering;
        stand_in(kReserve, reserve);
        stand_in(kRelease, answering<kRelease>);
        stand_in(kHitReaction, answering<kHitReaction>);
        stand_in(kShadowCast, answering<kShadowCast>);
        stand_in(kProject, answering<kProject>);
        stand_in(kDirection, answering<kDirection>);
        stand_in(kSpawnList, answering<kSpawnList>);
        stand_in(kFormation, formation);
        stand_in(kExplosionStart, answering<kExplosionStart>);
        stand_in(kAnimate, answering<kAnimate>);
        stand_in(kPerspective, answering<kPerspective>);
        answer()[kReserve] = kRun;
        give_parent();
        // The bit of another part, set beforehand, so a test can see that this part changes its
        // own bit and leaves the rest alone.
        put16(kParent + kPartMask, 0x0001);
        put32(kGameProgress, 2 << 5); // band 2
        put16(kBandCountdowns + 4, 1);
        put32(kBandSteps + 8, fx(3));
        put16(0x0607002C + 4, 7);
        put_bytes(0x0607003C + 2, {9});
        put_words(kOffsetsTable, {1, 2, 3, 4, 5, 6, 7, 8, 0x100, 0});
        put16(kFillTable, 0xFFFF);
        put_vec(kPartSlot + 52, fx(10), fx(20), fx(300));
        put16(kPartSlot + kHeading, 0x2000);
        put32(kPartSlot + 0xA0, kList);
        put32(kEntryA + 32, fx(-100));
        // The direction is a single byte that becomes the high byte of the heading: 0x12 is read
        // back as 0x1200.
        answer()[kDirection] = 0x12;
    }
    u32 record(u32 i) const { return kRun + 96 * i; }
};

TEST_F(FragmentingPartTest, set_up_reads_the_band_registers_the_part_and_runs_the_first_approach_frame) {
    // The low bits hold part number 3, which gives the mask bit 1 << 3 = 0x0008 and its complement
    // 0xFFF7 for clearing it. Bit 0x1000 is expected to be gone after set-up.
    put16(kPartSlot + kFlags, 0x1003);
    put16(record(4) + 4, 1);
    answer()[kit_callee::kChildSide] = 1;
    const u32 seed = get32(kRandomSeed);
    handle(f_06047ACC);
    EXPECT_EQ(kind(), 0xDBu);
    EXPECT_EQ(get8(kPartSlot + 16), 12u);
    EXPECT_EQ(get32(kPartSlot + 108), 0x06079F94u);
    EXPECT_EQ(get16(kPartSlot + kBaseColour), 0x2720u);
    EXPECT_EQ(get8(kPartSlot + 0x91), 0x45u);
    EXPECT_EQ(get8(kPartSlot + 0x90), 0x20u);
    EXPECT_EQ(get16(kPartSlot + kFlags), 0x0003u);
    EXPECT_EQ(get16(kPartSlot + 126), 0x0008u);
    EXPECT_EQ(get16(kPartSlot + 0x80), 0xFFF7u);
    EXPECT_EQ(get16(kPartSlot + kAngle), 0u);
    EXPECT_EQ(get16(kPartSlot + 0x92), 7u);
    EXPECT_EQ(get8(kPartSlot + 0x98), 9u);
    EXPECT_EQ(get16(kPartSlot + kSecondScale), 0x0180u);
    for (u32 i = 0; i < 5; i++)
        EXPECT_EQ(get16(record(i) + 82), 0x0180u) << i;
    EXPECT_EQ(get16(record(4) + 6), 0x9080u); // the shadow
    // Fragment 1 takes the second pair of the offsets table, (3, 4), as whole units: x is 10.0 +
    // 3.0.
    EXPECT_EQ(get32(record(1) + 36), fx(10 + 3));
    EXPECT_EQ(enemy_stand_ins::sounds(), std::vector<u32>{43});
    // The draws in order: attack counter, burst delay, approach step.
    const u32 a = next_random(seed), b = next_random(a), c = next_random(b);
    EXPECT_EQ(get16(kPartSlot + 114), a & 7);
    // The mask gives 0 to 31, and the added 1 keeps the delay from starting at zero.
    EXPECT_EQ(get16(kPartSlot + 0x82), (b & 31) + 1);
    // The band's step of 3.0 loses a random amount just under 0.5 at most, so the approach step
    // stays above 2.5 and never exceeds 3.0.
    EXPECT_EQ(get32(kPartSlot + kHeight), fx(3) - (c & 0x7FFF));
    // Countdown 1 ends the approach in the first frame with z not 0, which
    // still draws its shadow, attacks and draws itself.
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get16(kPartSlot + 124), 0u);
    EXPECT_EQ(get16(kParent + kPartMask), 0x0001u);
    EXPECT_EQ(calls_to(kShadowCast).size(), 1u);
    const auto attack = calls_to(kit_callee::kChildSide);
    ASSERT_EQ(attack.size(), 1u);
    EXPECT_EQ(attack[0].r5, kPartSlot + 114);
    EXPECT_EQ(attack[0].r7, kPartSlot + 116);
    EXPECT_EQ(get16(kPartSlot + kPattern), 9u);
    EXPECT_EQ(get16(kPartSlot + kHeading), 0x1200u);
    EXPECT_EQ(queued(), 2u); // the shadow, then the part
    EXPECT_EQ(get32(0x060B59C0), record(4));
    EXPECT_EQ(get32(0x060B59C4), kPartSlot + 16);
    // An attack that spawns makes the base colour 0x0720 for good.
    answer()[kit_callee::kChildSide] = 0;
    handle(f_06047ACC);
    EXPECT_EQ(get16(kPartSlot + kBaseColour), 0x2720u); // state 2 does not attack
    // Byte 2 of the slot is the state. It is put back to the approach because the attack, and with
    // it the colour change, happens only there.
    put_bytes(kPartSlot + 2, {1});
    handle(f_06047ACC);
    EXPECT_EQ(get16(kPartSlot + kBaseColour), 0x0720u);
    EXPECT_EQ(get16(kPartSlot + kColour), 0x0720u);
}

TEST_F(FragmentingPartTest, no_free_records_frees_the_slot_and_writes_nothing_else) {
    answer()[kReserve] = 0;
    put16(kPartSlot + kFlags, 0x8203);
    handle(f_06047ACC);
    EXPECT_EQ(kind(), 0u);
    EXPECT_EQ(get16(kPartSlot + kFlags), 0x8203u);
    EXPECT_EQ(get16(kParent + kPartMask), 0x0001u);
    EXPECT_TRUE(enemy_stand_ins::sounds().empty());
}

TEST_F(FragmentingPartTest, approach_endings_by_hit_burst_flag_and_field_test) {
    struct Case {
        const char* name;
        u32 flags, hit, range;
        u32 kind, state, mask;
        bool released, drawn;
    };
    // Flags 0x0602 name part 2, whose bit is 0x0004. A part in approach holds it in the parent's
    // mask, giving 0x0005, and going over to the burst takes it out again, back to 0x0001. The
    // other two endings leave the bit set but give the records back.
    const Case cases[] = {
        {"hit with the burst flag", 0x8602, 0xFFFFFFFF, 0, 0xDB, 2, 0x0001, false, false},
        {"hit without it", 0x0602, 0xFFFFFFFF, 0, 1, 1, 0x0005, true, false},
        {"off the field", 0x0602, 0, 0xFFFFFFFF, 0, 1, 0x0005, true, false},
        {"flying on", 0x0602, 0, 0, 0xDB, 1, 0x0005, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen().clear();
        put16(0x060B59BE, 0);
        put_bytes(kPartSlot, {1, 0, 0, 0});
        put16(kPartSlot + kFlags, c.flags);
        put16(kParent + kPartMask, 0x0001);
        // The first frame must neither be hit nor leave the field, or the approach could end
        // before the frame under test.
        answer()[kHitReaction] = 0;
        answer()[kit_callee::kRangeTest] = 0;
        handle(f_06047ACC); // set-up and a first frame
        answer()[kHitReaction] = c.hit;
        answer()[kit_callee::kRangeTest] = c.range;
        // Dropped here so that the release and drawing counts below cover the second frame only.
        seen().clear();
        handle(f_06047ACC);
        EXPECT_EQ(kind(), c.kind);
        EXPECT_EQ(phase(), c.state);
        EXPECT_EQ(get16(kParent + kPartMask), c.mask);
        EXPECT_EQ(calls_to(kRelease).size(), c.released ? 1u : 0u);
        EXPECT_EQ(calls_to(kProject).size(), c.drawn ? 1u : 0u);
        if (c.kind == 1) { EXPECT_EQ(get32(kPartSlot + 4), 0x0602C330u); }
        // Flags 0x0200 and 0x0400: no attack and no shadow, but the pitch copies the heading.
        EXPECT_TRUE(calls_to(kit_callee::kChildSide).empty());
        EXPECT_TRUE(calls_to(kShadowCast).empty());
    }
    EXPECT_EQ(get16(kPartSlot + kAngle), 0x1200u);
}

TEST_F(FragmentingPartTest, burst_launches_four_fragments_and_their_flight_ends_in_four_shots) {
    put16(kPartSlot + kFlags, 0x0602);
    // A long countdown keeps the approach from ending by itself. The test then forces state 2 with
    // a delay of one frame, so the next call moves on to state 3.
    put16(kBandCountdowns + 4, 0x7000);
    handle(f_06047ACC);
    put_bytes(kPartSlot + 2, {2});
    put16(kPartSlot + 0x82, 1);
    handle(f_06047ACC);
    EXPECT_EQ(phase(), 3u);
    const u32 seed = get32(kRandomSeed);
    handle(f_06047ACC);
    EXPECT_EQ(phase(), 4u);
    EXPECT_EQ(calls_to(kExplosionStart).size(), 1u);
    // One draw with its low byte cleared gives the common heading, and the fragments follow a
    // quarter turn apart. With a base of 0xC500, fragment 1 wraps from 0x10500 to 0x0500.
    const u32 base = next_random(seed) & 0xFF00;
    u32 s = next_random(seed);
    for (u32 i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(get16(record(i) + 78), (base + (i << 14)) & 0xFFFF);
        EXPECT_EQ(get32(record(i) + 56), fx(1.5));
        s = next_random(s);
    }
    // Five numbers were drawn in all: one for the heading and one for each fragment. An extra or
    // missing draw would shift what the generator gives to later code.
    EXPECT_EQ(get32(kRandomSeed), s);

    // Flight: the spawn list on the first frame, the explosion while the
    // animation runs, then 24 frames, then the four shots.
    answer()[kSpawnList] = kShot;
    handle(f_06047ACC);
    EXPECT_EQ(get32(0x060D825C), kList);
    const auto list = calls_to(kFormation);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].r5, kList);
    EXPECT_EQ(list[0].r7, 0x100u);
    EXPECT_EQ(formation_stack(), std::vector<u32>{64});
    EXPECT_EQ(get16(kPartSlot + 118), 0u);
    // One flight frame takes 0x1999, about 0.1, off the upward speed of 1.5.
    EXPECT_EQ(get32(record(0) + 56), fx(1.5) - 0x1999);
    EXPECT_EQ(calls_to(kPerspective).size(), 1u);
    answer()[kAnimate] = 0xFFFFFFFF;
    handle(f_06047ACC);
    EXPECT_EQ(get16(kPartSlot + 118), 2u);
    int frames = 0;
    // The limit of 40 only keeps a part that fails to end from hanging the test. The calls are
    // cleared before each frame, so the counts after the loop belong to the last frame, in which
    // the four shots and the release must fall together.
    while (kind() != 0 && frames < 40) {
        seen().clear();
        handle(f_06047ACC);
        frames++;
    }
    EXPECT_EQ(frames, 24);
    EXPECT_EQ(calls_to(kSpawnList).size(), 4u);
    EXPECT_EQ(calls_to(kRelease).size(), 1u);
    // The four spawns were all answered with the same slot, so these fields show the last shot
    // written.
    EXPECT_EQ(get16(kShot + 112), 0x00C0u);
    EXPECT_EQ(get16(kShot + 118), 0x00FFu);
    EXPECT_EQ(get32(kShot + 60), 0u);
}

} // namespace
} // namespace kit_d_test
