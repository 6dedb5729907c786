// The stage 6 enemy's launch sequence: the gate and the choice of path, the
// launch, the watch of the launched part with its record 0 cycle, the effect
// record and the release stages.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

// Steps one recompiled handler a frame at a time and checks the state bits at +0x70, the stage
// flags at +0x74, the run block and the calls made. Each frame opens with three table copies to
// the handler's stack, so the calls of interest start at g_calls[3]. Spawn results come from a
// queue that a test fills beforehand. In the state, 0x1000 gates the sequence, 0x0800 requests a
// launch, 0x8000 marks the watch and 0x4000 the second list. The watch arms the release, whose
// stages then run down to a last one that closes the gate.
constexpr u32 kSlot = slot_at(70), kPart = slot_at(258), kPartB = slot_at(259), kRun = 0x060A2000;
constexpr u32 kCopy = 0x060533DC, kSpawn = 0x0602EFC0, kStep = 0x06014570, kSide = 0x06041E54;
constexpr u32 kLimit = 0x06027B02, kCycle = 0x0602E5AE, kRelease = 0x0602F07E, kAnimate = 0x0601417A;
constexpr u32 kScript = 0x060141CC, kDraw = 0x0600E778, kDivide = 0x06057B38;
constexpr u32 kEntry22 = 0x06065738, kEntry27 = 0x0606574C, kCameraZ = 0x0608DB60;

std::deque<u32> g_spawns;
std::vector<u32> g_copies, g_fifths;
u32 g_frame;
void copy_stand_in(SH2Context& ctx) {
    // Size, destination and source arrive in r0, r1 and r2. No bytes are moved, so tests can check
    // the addresses of these three tables but not their contents on the stack.
    g_calls.push_back({kCopy, ctx.r[0], ctx.r[1], ctx.r[2], 0});
    g_copies.push_back(ctx.r[2]);
    g_frame = ctx.r[15] + 4 + 32;
    rts(ctx);
}
template <u32 A>
void spawner(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    // SH-2 calls keep the return address in PR, not on the stack, so on entry r15 points straight
    // at the fifth argument.
    g_fifths.push_back(ld32(ctx.r[15]));
    // An empty queue answers 0, which the handler takes as a failed spawn.
    ctx.r[0] = 0;
    if (!g_spawns.empty()) {
        ctx.r[0] = g_spawns.front();
        g_spawns.pop_front();
    }
    rts(ctx);
}

class LaunchSequence : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        g_spawns.clear();
        g_copies.clear();
        g_fifths.clear();
        stand_in(kCopy, copy_stand_in);
        stand_in(kSpawn, spawner<kSpawn>);
        stand_in(kRelease, spawner<kRelease>);
        stand_in(kSide, spawner<kSide>);
        stand_in(kLimit, limiter<kLimit>);
        record<kStep, kCycle, kAnimate, kScript, kDraw, kDivide>();
        // The handler stores this answer plus 2 in the record, so a frame that steps the cycle
        // leaves 3 + 2 = 5 at kRun + 4.
        g_answers[kCycle] = 3;
        put8(kSlot, 0xF1);
        put8(kSlot + 2, 1);
        put32(kSlot + 0xBC, kRun);
        put16(kSlot + 0x72, 30);
        // Handed on sign-extended as the third argument of later spawns and releases, where it
        // shows up as 0xFFFF9000.
        put16(kRun + 0xAE, 0x9000);
    }
    void frame() {
        // Cleared for each frame, so counts and indexes refer to the last frame only. Slot and run
        // block carry over.
        g_calls.clear();
        g_fifths.clear();
        handler(p_arcade_6::f_060EB114, kSlot);
    }
    u32 state() const { return get16(kSlot + 0x70); }
    u32 flags() const { return get16(kSlot + 0x74); }
    u32 speed() const { return get16(kRun + 0x4C); }
};

TEST_F(LaunchSequence, sequence_flag_clear_copies_the_tables_and_returns) {
    // Every bit but 0x1000 is set, so only the gate can explain why nothing beyond the copies
    // happens.
    put16(kSlot + 0x70, 0xEFFF);
    put32(0x060F5278, 0x11111111);
    put32(0x060F52A8 + 44, 0x22222222);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kCopy, kCopy, kCopy}));
    EXPECT_EQ(g_copies, (std::vector<u32>{0x060F52D8, 0x060F5368, 0x060F53F8}));
    EXPECT_EQ(g_calls[0].r4, 144u);
    EXPECT_EQ(g_calls[2].r4, 176u);
    // The first copy goes to +0x14C of the handler's frame, which gives the frame's base. The
    // tables lie end to end: 0x0C + 176 = 0xBC, 0xBC + 144 = 0x14C and 0x14C + 144 = 0x1DC.
    const u32 frame_at = g_calls[0].r5 - 0x14C;
    EXPECT_EQ(g_calls[1].r5, frame_at + 0xBC);
    EXPECT_EQ(g_calls[2].r5, frame_at + 0x0C);
    // Two 48-byte tables are copied without kCopy. One is checked by its first long and the other
    // by its last, at 44. They can still be read after the return, as nothing has reused the
    // stack.
    EXPECT_EQ(get32(frame_at + 0x20C), 0x11111111u);
    EXPECT_EQ(get32(frame_at + 0x1DC + 44), 0x22222222u);
    EXPECT_EQ(state(), 0xEFFFu);
}

TEST_F(LaunchSequence, start_request_launches_both_lists_and_begins_the_watch) {
    struct Case {
        // Success of the first list sets 0x8000 and clears 0x0800, and success of the second sets
        // 0x4000. An earlier 0x4000 survives a failed second list, so 0x5800 gives 0xD400. If the
        // first fails, the request stays and only 0x0400 is added: 0x1800 becomes 0x1C00.
        u32 a, b, state_before, state_after, watched;
    } cases[] = {{kPart, kPartB, 0x1800, 0xD400, kPart},
                 {kPart, 0, 0x1800, 0x9400, kPart},
                 {kPart, 0, 0x5800, 0xD400, kPart},
                 {0, 0, 0x1800, 0x1C00, 0x12345678}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state_before);
        SCOPED_TRACE(c.a);
        SetUp();
        put16(kSlot + 0x70, c.state_before);
        put32(kSlot + 0x0C, 0x12345678);
        put16(kSlot + 0x76, 9);
        put16(kRun + 0x4C, 0x50);
        g_spawns = {c.a, c.b};
        frame();
        EXPECT_EQ(state(), c.state_after);
        EXPECT_EQ(get16(kSlot + 0x7E), 16u);
        EXPECT_EQ(get32(kSlot + 0x0C), c.watched);
        // The second list is tried only after the first has spawned something.
        EXPECT_EQ(count(kSpawn), c.a ? 2u : 1u);
        const Call* s = first(kSpawn);
        EXPECT_EQ(s->r6, 0xFFFF8000u);
        EXPECT_EQ(s->r7, 0x100u);
        EXPECT_EQ(g_fifths[0], 64u);
        EXPECT_EQ(get16(kSlot + 0x76), c.a ? 0u : 9u);
        EXPECT_EQ(speed(), c.a ? 0u : 0x50u);
        EXPECT_EQ(count(kLimit), 0u) << "no cycle step in a launch frame";
        TearDown();
    }
}

TEST_F(LaunchSequence, idle_path_launches_only_in_first_life_with_countdown_30) {
    struct Case {
        // The countdown is compared as signed: 30 launches, 29 does not, and 0x8000 counts as
        // negative. The watch bit is set even when nothing is launched, and 0x4000 and 0x0400 are
        // dropped.
        u32 phase, countdown, spawns, state_after;
    } cases[] = {{1, 30, 2, 0x9000}, {1, 29, 0, 0x9000}, {3, 100, 0, 0x9000}, {1, 0x8000, 0, 0x9000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        SCOPED_TRACE(c.countdown);
        SetUp();
        put8(kSlot + 2, c.phase);
        put16(kSlot + 0x72, c.countdown);
        // The low bit has no part in the sequence and must come through unchanged.
        put16(kSlot + 0x70, 0x5401);
        g_spawns = {kPart, 0};
        frame();
        EXPECT_EQ(count(kSpawn), c.spawns);
        EXPECT_EQ(state(), c.state_after | 1);
        TearDown();
    }
}

TEST_F(LaunchSequence, watch_ending_arms_the_release_and_steps_the_cycle) {
    put8(kSlot + 2, 3);
    put16(kSlot + 0x70, 0xD000);
    put16(kRun + 0x4C, 0x00FC);
    frame();
    EXPECT_EQ(state(), 0x1000u);
    EXPECT_EQ(flags(), 0x0E00u);
    // 0xFC + 8 would be 0x104, and the limiter holds it at 0x100.
    EXPECT_EQ(speed(), 0x100u);
    EXPECT_EQ(given(*first(kCycle), 3), (Call{kCycle, kRun + 0x4A, 0x100, 6, 0}));
    EXPECT_EQ(get16(kRun + 4), 5u);

    // With 0x0800 already set, ending the watch again must not put back the stage bits 0x0400 and
    // 0x0200, or a finished stage would repeat.
    SetUp();
    put8(kSlot + 2, 3);
    put16(kSlot + 0x70, 0x9000);
    put16(kSlot + 0x74, 0x0800);
    frame();
    EXPECT_EQ(flags(), 0x0800u) << "already armed: stage bits left alone";
}

TEST_F(LaunchSequence, watch_by_the_parts_pattern_and_script) {
    struct Case {
        // Pattern 0 spawns one pass and pattern 3 four, and 0x4000 doubles that to 8 by adding the
        // second list. Pattern 4 does nothing here. Pattern 5 takes a step while 0x0400 is set and
        // otherwise makes the two side spawns.
        u32 pattern, state;
        size_t passes, steps, sides;
    } cases[] = {{0, 0x9000, 1, 0, 0}, {3, 0x9000, 4, 0, 0}, {3, 0xD000, 8, 0, 0},
                 {4, 0x9400, 0, 0, 0}, {5, 0x9400, 0, 1, 0}, {5, 0x9000, 0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        SCOPED_TRACE(c.state);
        SetUp();
        put16(kSlot + 0x70, c.state);
        put32(kSlot + 0x0C, kPart);
        put16(kPart + 0x14, c.pattern);
        put16(kSlot + 0x5E, 0xC000);
        frame();
        EXPECT_EQ(count(kSpawn), c.passes);
        EXPECT_EQ(count(kStep), c.steps);
        EXPECT_EQ(count(kSide), c.sides);
        if (c.passes) {
            const Call* s = first(kSpawn);
            EXPECT_EQ(s->r6, 0xFFFF9000u);
            EXPECT_EQ(s->r7, 0x140u);
        }
        if (c.steps) {
            EXPECT_EQ(given(*first(kStep), 3), (Call{kStep, kSlot + 0x34, 0xFFFFC000, 0x100, 0}));
        }
        if (c.sides) {
            EXPECT_EQ(g_calls[3], (Call{kSide, kSlot + 0x10, 77, 0xFFFFFFD1, 0x180}));
            // 0xFFFFFFB4 is -76, so the two sides are not exact mirrors of each other: 77 against
            // -76, with fifth arguments of plus and minus 0x2800.
            EXPECT_EQ(g_calls[4], (Call{kSide, kSlot + 0x10, 0xFFFFFFB4, 0xFFFFFFD1, 0x180}));
            EXPECT_EQ(g_fifths, (std::vector<u32>{0x00002800, 0xFFFFD800}));
        }
        EXPECT_EQ(speed(), 8u);
        TearDown();
    }

    struct Script {
        // Only the exact address kEntry22 arms the release; one long further on does not. From
        // kEntry27 upward the effect starts and speed falls by 16, from 0 to 0xFFF0, without the
        // limiter. 0xFFFFFFFF takes that branch too, so the comparison is unsigned.
        u32 pointer, flags, speed, effect;
    } scripts[] = {{kEntry22, 0x0E00, 8, 0}, {kEntry22 + 4, 0, 8, 0}, {kEntry27, 0, 0xFFF0, 1},
                   {0xFFFFFFFF, 0, 0xFFF0, 1}};
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.pointer);
        SetUp();
        put16(kSlot + 0x70, 0x9000);
        put32(kSlot + 0x0C, kPart);
        put16(kPart + 0x14, 4);
        put32(kPart + 0x68, s.pointer);
        frame();
        EXPECT_EQ(flags(), s.flags);
        EXPECT_EQ(speed(), s.speed);
        EXPECT_EQ(count(kLimit), s.effect ? 0u : 1u);
        if (s.effect) {
            EXPECT_EQ(count(kDraw), 1u) << "the effect runs in the same frame";
        }
        TearDown();
    }
}

TEST_F(LaunchSequence, effect_record_draws_and_scales_until_its_script_ends) {
    put16(kSlot + 0x70, 0x1000);
    put16(kSlot + 0x74, 0x0800);
    put16(kSlot + 0x76, 1);
    // The divisor is the camera's value less the slot's: 0x00300000 - 0x00100000 = 0x00200000.
    // Only the low half of the quotient, 0x5678, is stored.
    put32(kCameraZ, 0x00300000);
    put32(kSlot + 0x3C, 0x00100000);
    g_answers[kDivide] = 0x12345678;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kCopy, kCopy, kCopy, kAnimate, kDraw, kDivide, kCycle, kAnimate}))
        << "then the final stage steps record 2";
    EXPECT_EQ(g_calls[3].r4, kRun + 0x1E0);
    EXPECT_EQ(g_calls[4].r5, 0xFFFE0000u);
    EXPECT_EQ(g_calls[5].r4, 0x00018000u);
    EXPECT_EQ(g_calls[5].r5, 0x00200000u);
    EXPECT_EQ(get16(kRun + 0x1E0 + 0x50), 0x5678u);
    EXPECT_EQ(get16(kRun + 4), 5u);

    // -128 instead of -1: any negative answer has to count as the end of the script. Record 2 gets
    // the same answer later in the frame, so the check below looks at the first script call.
    g_answers[kAnimate] = 0xFFFFFF80;
    frame();
    EXPECT_EQ(get16(kSlot + 0x76), 0u);
    EXPECT_EQ(given(*first(kScript), 2), (Call{kScript, kRun + 0x1E0, 0x060F4E78, 0, 0}));
    EXPECT_EQ(count(kDraw), 0u);
}

TEST_F(LaunchSequence, release_stages_paced_by_record_2) {
    struct Case {
        // Stages clear 0x0400 first, then 0x0200, each on a negative animate answer with hold at 0
        // and 0x0800 set. Phase picks the first stage's table: +0x14C for 1, +0x00C for 3. Nothing
        // is released at z of 0x00020000 or beyond on either side, yet the stage still advances.
        u32 flags, phase, z, hold, animate;
        u32 table, script, flags_after;
    } cases[] = {
        {0x0E00, 1, 0x0001FFFF, 0, 0x80000000, 0x14C, 0x060F4EFC, 0x0A00},
        {0x0E00, 3, 0xFFFE0001, 0, 0xFFFFFFFF, 0x00C, 0x060F4EFC, 0x0A00},
        {0x0A00, 3, 0, 0, 0xFFFFFFFF, 0x0BC, 0x060F4EC4, 0x0800},
        {0x0E00, 1, 0x00020000, 0, 0xFFFFFFFF, 0, 0x060F4EFC, 0x0A00},
        {0x0E00, 1, 0xFFFE0000, 0, 0xFFFFFFFF, 0, 0x060F4EFC, 0x0A00},
        {0x0E00, 1, 0, 0, 0, 0, 0, 0x0E00},
        {0x0E00, 1, 0, 1, 0xFFFFFFFF, 0, 0, 0x0E00},
        {0x0600, 1, 0, 0, 0xFFFFFFFF, 0, 0, 0x0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        SCOPED_TRACE(c.z);
        SetUp();
        put16(kSlot + 0x70, 0x1000);
        put16(kSlot + 0x74, c.flags);
        put8(kSlot + 2, c.phase);
        put32(kSlot + 0x3C, c.z);
        put16(kSlot + 0x5A, c.hold);
        put32(kSlot + 0x0C, kPart);
        put16(kSlot + 0x70, 0x1000);
        g_answers[kAnimate] = c.animate;
        frame();
        EXPECT_EQ(flags(), c.flags_after);
        const bool stepped = (c.flags & 0x0800) && c.hold == 0;
        EXPECT_EQ(count(kAnimate), stepped ? 1u : 0u);
        if (stepped) {
            EXPECT_EQ(first(kAnimate)->r4, kRun + 0xC0);
        }
        EXPECT_EQ(count(kRelease), c.table ? 1u : 0u);
        // Table offsets are relative to the handler's frame, so the base is worked out again from
        // the first copy of this frame.
        if (c.table) {
            const u32 frame_at = g_calls[0].r5 - 0x14C;
            EXPECT_EQ(*first(kRelease), (Call{kRelease, kSlot, frame_at + c.table, 0xFFFF9000, 0x100}));
            EXPECT_EQ(g_fifths, (std::vector<u32>{64}));
        }
        if (c.script) {
            EXPECT_EQ(given(*first(kScript), 2), (Call{kScript, kRun + 0xC0, c.script, 0, 0}));
        }
        TearDown();
    }
}

TEST_F(LaunchSequence, final_stage_ends_the_sequence_only_after_the_watch) {
    for (u32 watch : {0u, 0x8000u}) {
        SCOPED_TRACE(watch);
        SetUp();
        put16(kSlot + 0x70, 0x1000 | watch);
        // 0x0800 alone, without 0x0400 or 0x0200, is the final stage. 0x0100 is there to show that
        // other flags are kept.
        put16(kSlot + 0x74, 0x0900);
        put16(kSlot + 0x5A, 1); // not tested by the final stage
        put32(kSlot + 0x0C, kPart);
        // Pattern 4 leaves the watch running, so in the second round 0x8000 is still set when the
        // stage ends and the gate bit has to stay.
        put16(kPart + 0x14, 4);
        g_answers[kAnimate] = 0xFFFFFFFF;
        frame();
        EXPECT_EQ(flags(), 0x0100u);
        EXPECT_EQ(state() & 0x1000, watch ? 0x1000u : 0u);
        EXPECT_EQ(given(*first(kScript), 2), (Call{kScript, kRun + 0xC0, 0x060F4E2C, 0, 0}));
        TearDown();
    }
}

} // namespace
