// The swarm's group: its reset and entry recording, and the controller's
// start, waves, member indexes, durations and end.
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kCountKind = 0x0604B006, kPlace = 0x0604AC54, kSpawner = 0x0603E414, kProject = 0x0604B0A2;
constexpr u32 kRandom = enemies_entry::kRandom;
// Slot 330 lies inside the range of 64 slots from 320 that the controller asks to have counted for
// its own kind 0xC0.
const u32 kController = enemies_test::slot(330);
const u32 kMember = enemies_test::slot(210);

u32 entry(u32 i) { return kSpawnEntries + kSpawnEntryBytes * i; }

// The spawner: a member in g_result, its index in r5 kept.
void spawner(SH2Context& ctx) {
    // An answer of 0 stands for a refused member; the call is logged either way.
    g_seen.push_back({kSpawner, ctx.r[4], ctx.r[5], 0, 0, 0});
    ctx.r[0] = g_result[kSpawner];
    rts(ctx);
}
// The placement sees its block on the stack.
void place(SH2Context& ctx) {
    // The two longwords read here are 16 bytes apart, as are longwords 4 and 8 in record(), so
    // they show the x and y base and the z spread of the entry that was passed on.
    g_seen.push_back({kPlace, ctx.r[4], ld32(ctx.r[15]), ld32(ctx.r[15] + 16), 0, 0});
    rts(ctx);
}

class SwarmGroup : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        stand_in(kCountKind, step_in<kCountKind>);
        stand_in(kPlace, place);
        stand_in(kSpawner, spawner);
        stand_in(kProject, step_in<kProject>);
        stand_in(kRandom, random_seen);
        put8(kController, 1);
        g_result[kSpawner] = kMember;
    }
    // One recorded entry.
    void record(u32 flags, u32 per_wave, u32 delay, u32 interval, u32 duration) {
        // An entry is passed by value as 14 longwords, 56 bytes on the stack. Most fields are
        // halfword pairs with the first one in the high half.
        std::vector<u32> longs(14, 0);
        longs[0] = flags << 16;
        longs[4] = 0x00050006; // x and y base
        longs[8] = 0x00100000; // z spread
        longs[12] = per_wave << 16 | delay;
        longs[13] = interval << 16 | duration;
        // The stack grows down, so pushing from the last longword to the first leaves longs[0] at
        // the lowest address, where the callee expects the block to begin.
        for (u32 k = 14; k-- > 0;)
            push(ctx, longs[k]);
        call_pushed(f_0603E912, 0, 0, 0, 0, {});
        // The caller removes the 56 bytes itself; otherwise the stack would creep down with each
        // entry.
        ctx.r[15] += 56;
    }
    void frame() {
        g_seen.clear();
        call_pushed(f_0603D63E, kController, 0, 0, 0, {});
    }
    // This counts requests to the spawner, so refused members are included.
    size_t members() const { return seen_of(kSpawner).size(); }
};

TEST_F(SwarmGroup, ResetAndRecording) {
    put16(kGroupEntryCount, 2);
    for (u32 i = 0; i < 4; i++)
        put16(kLiveCounts + 2 * i, 5);
    put16(kFormationHeading, 0x33);
    // The draw is odd, which leaves the side toggle at 1. The formation heading is not part of the
    // reset and keeps its 0x33.
    g_answers = {0x12345677};
    call_pushed(f_0603E8EE, 0, 0, 0, 0, {});
    EXPECT_EQ(get32(kSideToggle), 1u);
    EXPECT_EQ(get16(kGroupEntryCount), 0u);
    for (u32 i = 0; i < 4; i++)
        EXPECT_EQ(get16(kLiveCounts + 2 * i), 0u);
    EXPECT_EQ(get16(kFormationHeading), 0x33u);

    record(0x0001, 3, 0, 59, 120);
    record(0x0002, 4, 5, 6, 7);
    record(0x0003, 9, 9, 9, 9); // a third entry is ignored
    EXPECT_EQ(get16(kGroupEntryCount), 2u);
    EXPECT_EQ(get16(entry(0) + spawn_entry::kFlags), 1u);
    EXPECT_EQ(get16(entry(1) + spawn_entry::kPerWave), 4u);
    EXPECT_EQ(get16(entry(1) + spawn_entry::kDuration), 7u);
    EXPECT_EQ(get32(kWaveCountdowns), 0u);
}

TEST_F(SwarmGroup, AControllerWithoutEntriesOrBesideAnotherLeaves) {
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kCountKind}));
    // The last two fields are compared with themselves, which leaves them unchecked; only the kind
    // and the slot range matter.
    EXPECT_EQ(g_seen[0], (Seen{kCountKind, 0xC0, 320, 64, g_seen[0].r7, g_seen[0].fifth}));
    EXPECT_EQ(get8(kController), 0u);

    SetUp();
    record(0, 1, 0, 0, 0xFFFF);
    g_result[kCountKind] = 0x100 + 1;
    frame();
    EXPECT_EQ(get8(kController), 0u);
    // A controller that finds another one frees only its own slot. The recorded entry stays, since
    // the other controller may still be working through it.
    EXPECT_EQ(get16(kGroupEntryCount), 1u);
}

// A delay of 0 gives a wave in frame 1. The interval 59 then has to run out before the next, so
// waves are 60 frames apart: 1 and 61. The third would fall in frame 121, but the duration of 120
// ends the entry first.
TEST_F(SwarmGroup, WavesComeByDelayAndIntervalUntilTheEntryEnds) {
    record(0x0000, 3, 0, 59, 120);
    std::vector<u32> wave_frames;
    for (u32 f = 1; f <= 120; f++) {
        // The controller must still be there before each frame, so its slot cannot have been freed
        // earlier than frame 120.
        ASSERT_NE(get8(kController), 0u) << f;
        frame();
        if (members() != 0) {
            EXPECT_EQ(members(), 3u);
            wave_frames.push_back(f);
        }
    }
    EXPECT_EQ(wave_frames, (std::vector<u32>{1, 61}));
    // Frame 120 ended the entry, reset the group and freed the slot.
    EXPECT_EQ(get8(kController), 0u);
    EXPECT_EQ(get16(kGroupEntryCount), 0u);
    EXPECT_EQ(get16(entry(0) + spawn_entry::kPerWave), 0u);
    EXPECT_EQ(get16(kMember + member::kEntryIndex), 0u);
    EXPECT_EQ(get16(kController + member::kOffScreen), 0xFFFFu);
    EXPECT_EQ(get16(kController + member::kCrowd), 1u);
}

TEST_F(SwarmGroup, AnEntryWhoseDurationRunsOutBeforeItsFirstWaveNeverEnds) {
    // Delay 10 puts the first wave in frame 11, while the duration reaches 0 in frame 10. Frame 11
    // takes it on to 0xFFFF, the value other tests record for an entry without an end, and frame
    // 12 leaves it there.
    record(0x0000, 1, 10, 0, 10);
    for (u32 f = 1; f <= 12; f++)
        frame();
    EXPECT_EQ(get8(kController), 0xC0u);
    EXPECT_EQ(get16(entry(0) + spawn_entry::kDuration), 0xFFFFu);
    // Delay 9, duration 10: the wave of frame 10 comes, and the entry ends then.
    SetUp();
    record(0x0000, 1, 9, 0, 10);
    for (u32 f = 1; f <= 10; f++) {
        frame();
        EXPECT_EQ(members(), f == 10 ? 1u : 0u) << f;
    }
    EXPECT_EQ(get8(kController), 0u);
}

TEST_F(SwarmGroup, MemberIndexesStartAtTheLowestIndex) {
    struct Case {
        u32 lowest, random, index;
    };
    // The index is lowest + random % (4 - lowest): 0 + 7 % 4 = 3, 2 + 5 % 2 = 3, 2 + 4 % 2 = 2.
    // Lowest index 3 leaves a range of 1, so every draw gives 3. Lowest index 4 leaves a range of
    // 0, and that division sets the runtime error word.
    const Case cases[] = {{0, 7, 3}, {0, 5, 1}, {2, 5, 3}, {2, 4, 2}, {3, 0xFFFFFFFF, 3}, {4, 1, 3}};
    for (const Case& c : cases) {
        SetUp();
        record(c.lowest, 1, 0, 0, 0xFFFF);
        g_answers = {c.random};
        frame();
        const auto asked = seen_of(kSpawner);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].r5, c.index) << c.lowest << " " << c.random;
        // The placement got the entry's block, and the member was projected.
        const auto placed = seen_of(kPlace);
        EXPECT_EQ(placed[0].r4, kController + 0x34);
        EXPECT_EQ(placed[0].r5, 0x00050006u);
        EXPECT_EQ(placed[0].r6, 0x00100000u);
        EXPECT_EQ(seen_of(kProject)[0].r4, kMember + 16);
    }
    // The check runs after the loop on what the last case left behind, so the case with lowest
    // index 4 has to stay at the end of the table.
    EXPECT_EQ(get32(p_stv::kRuntimeErrorWord), 0x44Eu); // the lowest index 4
    // A refused member is lost, and still takes its draws.
    SetUp();
    record(0, 10, 0, 0, 0xFFFF);
    g_result[kSpawner] = 0;
    frame();
    EXPECT_EQ(members(), 10u);
    // One draw per member is made before the spawner can refuse it; only the projection depends on
    // a member having been made.
    EXPECT_EQ(seen_of(kRandom).size(), 10u);
    EXPECT_TRUE(seen_of(kProject).empty());
}

} // namespace
} // namespace large_test
