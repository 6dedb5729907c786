// The large enemy's opening parts: the entry check and the set-up by group,
// the display tails by signal, group A's cycle with its destruction and
// hand-over, group B's, and group C's aimed shot.
#include "tests/recompiled/arcade/arcade_1/arcade_1_fixture.h"

namespace arcade_1_test {
namespace {

using namespace p_arcade_1;

// Addresses of routines the part code calls. SetUp replaces each of them, so a test sees the call
// in the log instead of its effect.
constexpr u32 kFollow = 0x06013D98, kDurability = 0x06027B5C, kClearHits = 0x06027A44;
constexpr u32 kHitPart = 0x06024826, kUnsignedRemainder = 0x060532BC, kScore = 0x06026F26;
constexpr u32 kDepthFlag = 0x0602770A, kQueue = 0x0600EF32, kActivate = 0x06005F68;
constexpr u32 kScriptStart = 0x060141CC, kScriptStep = 0x0601417A, kDebris = 0x06028B10;
constexpr u32 kLerp = 0x06027BEC, kSpawnParts = 0x0602F07E, kArmFire = 0x06027B8A, kFireStep = 0x0602824C;
constexpr u32 kNearest = 0x06027DC8, kRemainder = 0x060531F4, kAbsolute = 0x0605376C;

// The three signals are neighbouring longwords. In these tests part 10 obeys B, parts 11 and 12
// obey C, and the other indexes used, 0xFFFF included, obey A.
constexpr u32 kSignalA = kGroupSignals, kSignalB = kGroupSignals + 4, kSignalC = kGroupSignals + 8;
// The state table's offsets as the image holds them.
constexpr u16 kOffsets[20] = {68,  842, 204, 398, 964, 996, 1032, 1112, 1134, 262,
                              294, 356, 378, 476, 508, 576, 798,  822,  1196, 1248};

// Takes the dividend in r1 and the divisor in r0 and answers in r0. The log entry is written first
// because r0 is then overwritten. A zero divisor gives 0, since dividing by zero is undefined on
// the host.
void unsigned_remainder(SH2Context& c) {
    log().push_back({kUnsignedRemainder, c.r[1], c.r[0], 0, 0, 0});
    c.r[0] = c.r[0] == 0 ? 0 : c.r[1] % c.r[0];
    rts(c);
}
// The signed counterpart: C++ truncates towards zero, so the result takes the dividend's sign, as
// in -7 by 3 giving -1.
void remainder(SH2Context& c) {
    log().push_back({kRemainder, c.r[1], c.r[0], 0, 0, 0});
    c.r[0] = c.r[0] == 0 ? 0 : u32(i32(c.r[1]) % i32(c.r[0]));
    rts(c);
}
// Negates in unsigned arithmetic, so 0x80000000 wraps to itself instead of overflowing a signed
// value.
void absolute(SH2Context& c) {
    log().push_back({kAbsolute, c.r[4], 0, 0, 0, 0});
    c.r[0] = i32(c.r[4]) < 0 ? 0 - c.r[4] : c.r[4];
    rts(c);
}
// Only logs its arguments and returns, leaving r14 as the dispatcher set it for the last test to
// inspect.
void unknown_state(SH2Context& c) {
    log().push_back({0x060E0F40 + 2000, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    rts(c);
}

// Runs one part slot through f_060E0E94 with its callees replaced. Tests steer it through the
// slot's state, the group signals and the results queued for the callees, then read the slot and
// the call log.
class OpeningPartTest : public Arcade1Test {
  protected:
    void SetUp() override {
        Arcade1Test::SetUp();
        // The state number picks a halfword here, which is added to 0x060E0F40 to give the
        // handler's address. State 5 holds 996, so it goes to 0x060E1324.
        for (u32 i = 0; i < 20; i++)
            put16(0x060E0F5C + 2 * i, kOffsets[i]);
        record<kFollow>();
        record<kDurability>();
        record<kClearHits>();
        record<kHitPart>();
        // The arithmetic routines really compute, because the code under test uses their results
        // in countdowns and angles; the recorded ones answer from the queue.
        stand_in(kUnsignedRemainder, unsigned_remainder);
        record<kScore>();
        record<kDepthFlag>();
        record<kQueue>();
        record<kActivate>();
        record<kScriptStart>();
        record<kScriptStep>();
        record<kDebris>();
        record<kLerp>();
        record<kSpawnParts>();
        record<kArmFire>();
        record<kFireStep>();
        record<kNearest>();
        stand_in(kRemainder, remainder);
        stand_in(kAbsolute, absolute);
        put32(kSlot + 8, kParentSlot);
    }
    // A nonzero first byte marks the slot as occupied and is what freeing clears. Fields not
    // written here keep what an earlier frame left, so a test that runs several cases must reset
    // those it checks.
    void part(u16 index, u8 state) {
        put8(kSlot, 84);
        put16(kSlot + 0x70, index);
        put8(kSlot + 2, state);
    }
    // Clearing the log first limits every later check to this one frame. Queued results are not
    // cleared.
    void frame() {
        log().clear();
        run_frame(f_060E0E94, kSlot);
    }
    // Drawing must be the frame's final call: a kQueue call with another after it counts as not
    // drawn. The emptiness test comes first because back() needs an element.
    bool drawn() const { return !log().empty() && log().back().address == kQueue; }
};

TEST_F(OpeningPartTest, a_negative_signal_or_a_lost_parent_frees_the_part_at_once) {
    part(10, 0);
    put32(kSignalB, 0xFFFFFFFF);
    frame();
    EXPECT_EQ(order(), std::vector<u32>{kFollow});
    EXPECT_EQ(get8(kSlot), 0u);
    // Set-up would leave 2 here, so 0 shows that the part was freed before set-up ran.
    EXPECT_EQ(get8(kSlot + 0x91), 0u);

    // State 18 normally lowers the living count. With the parent lost, the slot is freed first and
    // the count stays at 2.
    part(3, 18);
    put32(kLivingPartsA, 2);
    queue(kFollow, {0xFFFFFFFF});
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get32(kLivingPartsA), 2u);
}

TEST_F(OpeningPartTest, set_up_puts_each_group_into_its_shut_state_without_drawing) {
    // A different marker at each address shows which pattern a group took.
    put16(0x060E78E2, 0x0A0A);
    put16(0x060E7932, 0x0B0B);
    put16(0x060E7966, 0x0C0C);
    struct Case {
        u16 index;
        u8 state;
        u16 pattern;
        u32 counted;
    } const cases[] = {
        {10, 2, 0x0B0B, 0}, {11, 3, 0x0C0C, 0}, {12, 3, 0x0C0C, 0},
        {0, 1, 0x0A0A, 1},  {13, 1, 0x0A0A, 1}, {0xFFFF, 1, 0x0A0A, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.index);
        put32(kLivingPartsA, 4);
        // Even with every signal at 3, the set-up frame goes no further than the shut state.
        for (u32 a : {kSignalA, kSignalB, kSignalC})
            put32(a, 3);
        part(k.index, 0);
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kFollow, kDurability, kClearHits}));
        EXPECT_EQ(get8(kSlot), 84u);
        EXPECT_EQ(get8(kSlot + 2), k.state);
        EXPECT_EQ(get16(kSlot + 0x14), k.pattern);
        // Only group A is counted: index 0 takes the count from 4 to 5, while index 10 leaves it
        // at 4.
        EXPECT_EQ(get32(kLivingPartsA), 4 + k.counted);
        EXPECT_EQ(get8(kSlot + 0x91), 2u);
        EXPECT_EQ(get16(kSlot + 0x8E), 32u);
    }
}

TEST_F(OpeningPartTest, shut_parts_hide_at_signal_0_and_show_their_shut_frame_at_1) {
    put16(0x060E78E2, 0x0A0A);
    put16(0x060E7932, 0x0B0B);
    // Group C's shut frame is reached through a pointer: this longword leads to 0x060E7A00, whose
    // first halfword is the pattern. Set-up took its pattern from 0x060E7966 instead.
    put32(0x060EAB38 + 4, 0x060E7A00);
    put16(0x060E7A00, 0x0D0D);
    struct Case {
        u16 index;
        u8 state;
        u32 signal;
        bool shown;
        u16 pattern;
    } const cases[] = {
        {0, 1, kSignalA, false, 0},      {0, 1, kSignalA, true, 0x0A0A}, {10, 2, kSignalB, false, 0},
        {10, 2, kSignalB, true, 0x0B0B}, {12, 3, kSignalC, false, 0},    {12, 3, kSignalC, true, 0x0D0D},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.index << " " << k.shown);
        // The other two signals stay at 0, so a part that read the wrong one would remain hidden.
        for (u32 a : {kSignalA, kSignalB, kSignalC})
            put32(a, 0);
        put32(k.signal, k.shown ? 1 : 0);
        part(k.index, k.state);
        // Cleared so that a hidden part also proves its pattern was left alone.
        put16(kSlot + 0x14, 0);
        frame();
        EXPECT_EQ(drawn(), k.shown);
        EXPECT_EQ(get16(kSlot + 0x14), k.pattern);
        EXPECT_EQ(get8(kSlot + 2), k.state);
        EXPECT_TRUE(calls_to(kHitPart).empty());
    }
}

// Signal 2 opens the part from state 1 to 4, and a finished script moves it on to 5. Signal 3 then
// leads to 6, while signal 1 turns back to 7. States 7 and 8 lead back to 1 and, like 19, take no
// hits. State 25 lies past the twenty table entries, yet the part is still hit tested and drawn.
TEST_F(OpeningPartTest, group_a_cycles_by_its_signal) {
    struct Case {
        u8 state;
        u32 frame_signal, signal_now;
        u32 step; // the script step's result
        u8 next;
        bool hit_tested;
    } const cases[] = {
        {1, 2, 2, 0, 4, true},           {4, 2, 2, 0, 4, true},           {4, 2, 2, 0xFFFFFFFF, 5, true},
        {4, 1, 1, 0xFFFFFFFF, 7, true},  {5, 2, 2, 0, 5, true},           {5, 3, 3, 0, 6, true},
        {5, 1, 1, 0, 7, true},           {6, 2, 2, 0, 7, true},           {7, 2, 2, 0, 8, false},
        {7, 2, 2, 0x80000000, 1, false}, {8, 2, 2, 0xFFFFFFFF, 1, false}, {19, 2, 2, 0, 19, false},
        {25, 2, 2, 0, 25, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.state) << " " << k.frame_signal);
        // A state that never steps its script leaves its result queued, and the next case would
        // then receive it.
        queued_results().clear();
        queue(kScriptStep, {k.step});
        put32(kSignalA, k.frame_signal);
        part(0, k.state);
        frame();
        EXPECT_EQ(get8(kSlot + 2), k.next);
        EXPECT_EQ(calls_to(kHitPart).size(), k.hit_tested ? 1u : 0u);
        EXPECT_TRUE(drawn());
    }
}

TEST_F(OpeningPartTest, group_a_fires_when_its_countdown_runs_out) {
    // The interpolated value is the base of the new countdown, to which a random remainder by 7 is
    // added.
    queue(kLerp, {20});
    put32(kSignalA, 3);
    part(0, 6);
    put8(kSlot + 0x96, 0);
    u32 seed = 0x4321;
    put32(kRandomSeed, seed);
    frame();
    EXPECT_EQ(get8(kSlot + 0x96), (next_random(seed) % 7 + 20) & 0xFF);
    const std::vector<Call> shots = calls_to(kSpawnParts);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0], (Call{kSpawnParts, kSlot, 0x060E82EC, 0, 256, 128}));
    EXPECT_EQ(calls_to(kLerp)[0].r4, 20u);
    EXPECT_EQ(calls_to(kLerp)[0].r5, 8u);

    // A countdown still running only drops by one, from 3 to 2, and nothing is spawned.
    put8(kSlot + 0x96, 3);
    frame();
    EXPECT_TRUE(calls_to(kSpawnParts).empty());
    EXPECT_EQ(get8(kSlot + 0x96), 2u);
}

TEST_F(OpeningPartTest, destroyed_part_is_drawn_then_handed_to_the_explosion) {
    put32(kSignalA, 2);
    put32(kLivingPartsA, 1);
    part(4, 5);
    put16(kSlot + 0x66, 0x1234);
    put8(kSlot + 0x90, 1);
    // A result of -1 from the hit routine means destroyed. The part enters state 18 but is still
    // drawn in this frame; the hand-over waits for the next.
    queue(kHitPart, {0xFFFFFFFF});
    u32 seed = 77;
    put32(kRandomSeed, seed);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 18u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x1234u);
    EXPECT_EQ(get16(kSlot + 0x7C), 18 + next_random(seed) % 7);
    EXPECT_EQ(calls_to(kScore)[0].r5, 10000u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_TRUE(drawn());

    struct Case {
        u16 index;
        u32 count, after;
    } const cases[] = {{4, 1, 0}, {9, 3, 2}, {13, 3, 3}, {0xFFFF, 3, 2}, {4, 0, 0}};
    // One frame in state 18 is enough for the hand-over, whatever delay +0x7C holds. The count
    // drops by one but not below zero, and index 13 leaves it at 3.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.index);
        put32(kLivingPartsA, k.count);
        part(k.index, 18);
        frame();
        EXPECT_EQ(get32(kLivingPartsA), k.after);
        // The last three fields are copied from the logged call itself, so only the address and
        // first two arguments are really compared.
        EXPECT_EQ(log().back(), (Call{kActivate, 0x0602926C, kSlot, log().back().r6, log().back().r7,
                                      log().back().stacked}));
    }
}

// Signal 3 opens the part through 9 to 10 and, once there, sends it on through 11 and 12 back to
// 2. Signal 1 at the end of the opening script skips the open state.
TEST_F(OpeningPartTest, group_b_opens_and_shuts_without_hit_handling) {
    struct Case {
        u8 state;
        u32 signal;
        u32 step;
        u8 next;
    } const cases[] = {
        {2, 3, 0, 9},   {9, 3, 0xFFFFFFFF, 10}, {9, 1, 0xFFFFFFFF, 11}, {10, 2, 0, 10},
        {10, 3, 0, 11}, {11, 3, 0, 12},         {12, 3, 0xFFFFFFFF, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.state));
        queued_results().clear();
        queue(kScriptStep, {k.step});
        put32(kSignalB, k.signal);
        part(10, k.state);
        frame();
        EXPECT_EQ(get8(kSlot + 2), k.next);
        EXPECT_TRUE(calls_to(kHitPart).empty());
        EXPECT_TRUE(drawn());
    }
}

// The turn is subtracted for part 11 and added for part 12 at direction 0x1000. At 0x5000, and at
// 0xB000, which is -0x5000 when signed, the sides swap.
TEST_F(OpeningPartTest, group_c_throws_its_shots_beside_the_player_on_its_side) {
    struct Case {
        u16 index;
        u16 direction;
        bool plus; // base angle added to the direction
    } const cases[] = {
        {11, 0x1000, false},
        {12, 0x1000, true},
        {11, 0x5000, true},
        {12, 0xB000, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.index << " " << k.direction);
        queued_results().clear();
        const u32 shot = 0x0607B9C0 + 300 * 192;
        // Taken in call order: first the width of the random spread, then the base turn.
        queue(kLerp, {0x800, 0x2000});
        queue(kSpawnParts, {shot});
        put32(kSignalC, 3);
        put32(kLivingPartsA, 12);
        // With twelve living parts this is the halfword taken off the turn, leaving 0x2000 - 0x100
        // = 0x1F00.
        put16(0x060E7DA0 + 20, 0x0100);
        part(k.index, 15);
        put16(kSlot + 0x78, k.direction);
        u32 seed = 5;
        put32(kRandomSeed, seed);
        frame();
        const u32 r = next_random(seed);
        // Subtracting half the width centres the spread. A remainder of 0x400 adds nothing, so
        // part 11 at 0x1000 fires at 0x1000 - 0x1F00, or 0xFFFFF100.
        const u32 spread = u32(i32(r) % 0x800) - 0x400;
        const u32 turn = 0x2000 - 0x100;
        // The slot holds a halfword, so it must be sign-extended before the 32-bit sum: 0xB000
        // becomes 0xFFFFB000.
        const u32 direction = u32(i32(i16(k.direction)));
        const std::vector<Call> shots = calls_to(kSpawnParts);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].r5, 0x060E832Cu);
        EXPECT_EQ(shots[0].r6, k.plus ? direction + spread + turn : direction + spread - turn);
        // The range is -512 to 511, kept as a halfword, so a masked value of 0 is stored as
        // 0xFE00.
        EXPECT_EQ(get16(shot + 0x72), u32(u16((next_random(seed) & 1023) - 512)));
        EXPECT_EQ(calls_to(kNearest)[0].r5, kSlot + 0x76);
        EXPECT_EQ(get8(kSlot + 2), 15u);
    }
}

TEST_F(OpeningPartTest, an_unknown_table_offset_goes_to_its_address) {
    stand_in(0x060E0F40 + 2000, unknown_state);
    // Redirects state 5 alone, to show that the table in memory is really read and an offset
    // outside the known set is followed.
    put16(0x060E0F5C + 2 * 5, 2000);
    put32(kSignalA, 2);
    part(0, 5);
    mark_saved();
    ctx.r[4] = kSlot;
    ctx.pr = kReturn;
    f_060E0E94(ctx);
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, 0x060E0F40 + 2000}));
    // The handler is entered with the slot in r14. The substitute returns without restoring it, so
    // it is still visible here, and no draw call follows.
    EXPECT_EQ(ctx.r[14], kSlot);
}

} // namespace
} // namespace arcade_1_test
