// The stage 3 homing part: its first frame and ring, riding and release,
// the ribbon's quads along its ring, the blinking line, the leaving test,
// the end of braking and the homing steer.
#include "tests/recompiled/arcade/arcade_2/overlay_fixture.h"

namespace {
using namespace arcade_2_test;

// Two unrelated slots, so a write to the parent can't be mistaken for one to the part.
constexpr u32 kSlot = slot_at(300), kParent = slot_at(210);
constexpr u32 kRingAlloc = 0x06027274, kScript = 0x060141CC, kFollow = 0x0602F42E, kStep = 0x0601417A;
constexpr u32 kRecordRing = 0x060272BA, kVelocity = 0x060315C4, kBrakes = 0x06014E84, kSound = 0x06011B44;
constexpr u32 kSprite = 0x0600DBAE, kParentOf = 0x0602F418, kBrake = 0x060150DE, kChoose = 0x0602E804;
constexpr u32 kDirection = 0x06031E14, kLimit = 0x0602E540, kMove = 0x06014412, kHitTest = 0x06024BDA;
constexpr u32 kPart = 0x0600DB80, kFirstQuad = 0x0600F778, kNextQuad = 0x0600FB18, kLine = 0x0600F444;
constexpr u32 kProject = 0x0600BEF8;
constexpr u32 kRank = 0x0608DBA4, kInUse = 0x060CF26C, kHeads = 0x060CF28C, kCounts = 0x060CF2CC;
constexpr u32 kEntries = 0x060CC26C;
// Any ring but the first will do: a missing ring index then shows up as a wrong address in the
// heads, the counts and the entries.
constexpr u32 kRing = 6;
constexpr u32 kRecords = 0x060B4998;

inline std::deque<u32> g_parts;
// Hands out the queued record addresses in order, then 0, which the part takes as no record being
// free. A test thus decides which quad or line gets a record.
void part_stand_in(SH2Context& ctx) {
    g_calls.push_back({kPart, 0, 0, 0, 0});
    ctx.r[0] = 0;
    if (!g_parts.empty()) {
        ctx.r[0] = g_parts.front();
        g_parts.pop_front();
    }
    rts(ctx);
}
// The quads' stand-ins answer their record + 24 and note the stacked half-width.
inline u32 g_stacked = 0;
template <u32 A>
void quad_stand_in(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    // The fifth argument has no register. At entry to the callee it lies at r15, so it is read
    // here, before control returns and the caller takes its stack space back.
    if (A == kNextQuad) g_stacked = ld32(ctx.r[15]);
    ctx.r[0] = ctx.r[4] + 24;
    rts(ctx);
}

class HomingRibbon : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        record<kRingAlloc, kScript, kFollow, kStep, kRecordRing, kVelocity, kBrakes, kSound, kSprite, kParentOf,
               kBrake, kChoose, kDirection, kLimit, kMove, kHitTest, kLine, kProject>();
        stand_in(kPart, part_stand_in);
        stand_in(kFirstQuad, quad_stand_in<kFirstQuad>);
        stand_in(kNextQuad, quad_stand_in<kNextQuad>);
        g_parts.clear();
        g_stacked = 0;
        // The part starts as already set up and owning its ring, so the tests can enter at a later
        // phase by writing +2. Those for the first frame put the kind byte back to 1.
        put8(kSlot, 0x9C);
        put16(kSlot + 0x7A, kRing);
        put8(kInUse + kRing, 0xFF);
        // The view test works from the middle of the screen, so 352 by 224 gives the limits 176
        // and 112.
        put32(0x0608DA88, 352);
        put32(0x0608DA8C, 224);
        // Half-widths of the five possible quads, all different, so that the stacked value tells
        // which quad was made last.
        for (u32 i = 0; i < 5; i++)
            put32(0x060ECEA8 + 4 * i, 0x100 * (i + 1));
    }
    void call() { handler(p_arcade_2::f_060E1D64, kSlot); }
    // Sets the ring's head and count, and how far behind the head each ribbon point lies. Fewer
    // than five offsets would leave the rest of the table as it was.
    void ring(u32 head, u32 count, std::initializer_list<u32> offsets) {
        put16(kHeads + 2 * kRing, head);
        put16(kCounts + 2 * kRing, count);
        u32 a = 0x060ECE94;
        for (u32 o : offsets) {
            put32(a, o);
            a += 4;
        }
    }
    // A ring holds 32 entries of 12 bytes, hence the stride of 384. Entry 31 lies 372 bytes into
    // its ring.
    static u32 entry(u32 e) { return kEntries + 384 * kRing + 12 * e; }
    // A part in flight, in view, whose ribbon is one quad long.
    void flying(u32 phase) {
        put8(kSlot + 2, phase);
        // A nonzero answer means the part is still braking, which keeps phase 2 from ending during
        // the call.
        g_answers[kBrake] = 1;
        // The first offset already equals the count of 1, so the ribbon stops after one quad.
        ring(5, 1, {1, 1, 1, 1, 1});
    }
};

TEST_F(HomingRibbon, the_first_frame_takes_a_ring_or_frees_the_slot) {
    put8(kSlot, 1);
    // All ones is the allocator's failure. The slot is freed before the script, the parent or the
    // sprite is touched.
    g_answers[kRingAlloc] = 0xFFFFFFFF;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kRingAlloc}));
    EXPECT_EQ(get8(kSlot), 0u);

    SetUp();
    put8(kSlot, 1);
    // The first frame goes straight on to riding, which needs a parent; without this answer the
    // slot would be freed.
    g_answers[kFollow] = kParent;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kRingAlloc, kScript, kFollow, kStep, kSprite}));
    EXPECT_EQ(first(kScript)->r5, 0x060ECE70u);
    EXPECT_EQ(first(kSprite)->r4, kSlot + 0x10);
    EXPECT_EQ(get8(kSlot), 0x9Cu);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x41u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x0290u);
    EXPECT_EQ(get32(kSlot + 0x6C), 0x060EF3F8u);
}

// While riding, the part depends on its parent: when the follow call answers 0, both the slot and
// the ring are given back. Otherwise a step answer with the top bit set releases it in the same
// frame.
TEST_F(HomingRibbon, riding_ends_with_the_parent_or_releases_the_part) {
    put8(kSlot + 2, 1);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollow}));
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kInUse + kRing), 0u);

    SetUp();
    put8(kSlot + 2, 1);
    // 255 >> 4 = 15, the word at +30 of the speed table.
    put32(kRank, 255);
    put16(0x060ECE30 + 30, 0x0345);
    put16(kParent + 0x70, 0x8123);
    g_answers[kFollow] = kParent;
    g_answers[kStep] = 0x80000000;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kStep, kRecordRing, kVelocity, kBrakes, kSound, kSprite}));
    EXPECT_EQ(first(kBrakes)->r5, 30u);
    EXPECT_EQ(first(kSound)->r4, 0x40u);
    EXPECT_EQ(get16(kSlot + 0x58), 0x0345u);
    // The speed is kept twice. Braking takes +0x58 down to 0, and homing later eases it back up
    // toward the copy at +0x74.
    EXPECT_EQ(get16(kSlot + 0x74), 0x0345u);
    EXPECT_EQ(get16(kSlot + 0x7C), 20u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    // Only the parent's top bit is cleared; the lower bits 0x123 survive.
    EXPECT_EQ(get16(kParent + 0x70), 0x0123u);
}

// A point is head minus offset, wrapped to 32: head 4 less 8 gives entry 28. An offset above the
// count is cut down to it, so with count 3 the offsets 4 and 5 both give 10 - 3 = 7, yet the
// ribbon goes on. Only an offset equal to the count ends it, which is why the 6 in the second row
// is never used.
TEST_F(HomingRibbon, the_ribbon_walks_back_along_the_ring_and_stops_where_an_offset_meets_the_count) {
    struct Case {
        const char* what;
        u32 head, count;
        std::vector<u32> offsets, points;
    } cases[] = {
        {"one entry, wrapped", 0, 1, {1, 2, 3, 4, 5}, {31}},
        {"offsets past the count use the oldest", 10, 3, {1, 4, 5, 3, 6}, {9, 7, 7, 7}},
        {"a full ring", 4, 32, {1, 2, 4, 8, 16}, {3, 2, 0, 28, 20}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        flying(2);
        put16(kHeads + 2 * kRing, k.head);
        put16(kCounts + 2 * kRing, k.count);
        for (u32 i = 0; i < 5; i++)
            put32(0x060ECE94 + 4 * i, k.offsets[i]);
        for (u32 i = 0; i < 5; i++)
            g_parts.push_back(kRecords + 96 * i);
        call();
        std::vector<Call> quads;
        for (const Call& c : g_calls)
            if (c.at == kFirstQuad || c.at == kNextQuad) quads.push_back(c);
        ASSERT_EQ(quads.size(), k.points.size());
        for (u32 i = 0; i < quads.size(); i++) {
            const u32 record = kRecords + 96 * i;
            EXPECT_EQ(quads[i].r4, record);
            EXPECT_EQ(quads[i].r6, entry(k.points[i]));
            // The pattern number goes up by one for each quad along the ribbon.
            EXPECT_EQ(get16(record + 4), 0x0262u + i);
            EXPECT_EQ(get16(record + 6), 0x0080u);
            if (i == 0) {
                // The first quad joins the part's own position to the newest point and takes its
                // half-width in r7.
                EXPECT_EQ(quads[i], (Call{kFirstQuad, record, kSlot + 0x34, entry(k.points[0]), 0x100}));
            } else {
                EXPECT_EQ(quads[i].at, kNextQuad);
                // Later quads run from the previous point to this one. Their r7 is what the
                // previous quad call answered, so neighbours can share an edge.
                EXPECT_EQ(quads[i].r5, entry(k.points[i - 1]));
                EXPECT_EQ(quads[i].r7, record - 96 + 24);
            }
        }
        // Only the last value is kept: four quads leave 0x400, the fourth half-width.
        if (quads.size() > 1) { EXPECT_EQ(g_stacked, 0x100u * quads.size()); }
        // The stacked argument must be taken off again after each quad, or the stack pointer would
        // drift.
        EXPECT_EQ(ctx.r[15], kStack);
        TearDown();
    }
}

TEST_F(HomingRibbon, a_missing_record_skips_its_quad_and_a_rejected_quad_ends_the_ribbon) {
    flying(2);
    ring(10, 5, {1, 2, 3, 4, 5});
    // The first request fails and the next two succeed; after that the queue is empty and the last
    // two fail as well.
    g_parts = {0, kRecords, kRecords + 96};
    call();
    std::vector<u32> seen;
    for (const Call& c : g_calls)
        if (c.at == kFirstQuad || c.at == kNextQuad) seen.push_back(c.at);
    EXPECT_EQ(seen, (std::vector<u32>{kFirstQuad, kNextQuad})) << "the second quad is the first drawn";
    // The skipped quad still moves the walk on: head 10 less the second offset 2 is entry 8, not
    // 9.
    EXPECT_EQ(first(kFirstQuad)->r6, entry(8));
    EXPECT_EQ(first(kNextQuad)->r5, entry(8));
    // A missing record does not end the walk, so all five offsets ask for one.
    EXPECT_EQ(count(kPart), 5u);
}

// The countdown drops first, and the line shows when the new value is odd: 2 becomes 1 and draws,
// 3 becomes 2 and does not. A lost parent clears the countdown at once. Without a record the count
// still drops, but the part is projected as usual.
TEST_F(HomingRibbon, the_line_blinks_while_the_countdown_runs_and_replaces_the_projection) {
    struct Case {
        u32 countdown, parent;
        size_t parts;
        bool line;
        u32 after;
    } cases[] = {
        {2, kParent, 1, true, 1}, {3, kParent, 1, false, 2}, {2, 0, 1, false, 0},
        {2, kParent, 0, false, 1}, {0, kParent, 1, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.countdown);
        SetUp();
        flying(2);
        put16(kSlot + 0x7C, k.countdown);
        g_answers[kParentOf] = k.parent;
        // The ribbon's single quad takes the first record, so the line can only get the second.
        // Leaving that out is the case of no free record.
        g_parts = {kRecords};
        if (k.parts) g_parts.push_back(kRecords + 96 * 9);
        call();
        EXPECT_EQ(count(kLine), k.line ? 1u : 0u);
        EXPECT_EQ(count(kProject), k.line ? 0u : 1u);
        EXPECT_EQ(get16(kSlot + 0x7C), k.after);
        if (k.line) {
            // The line runs from the part's position to its parent's.
            EXPECT_EQ(*first(kLine), (Call{kLine, kRecords + 96 * 9, kSlot + 0x34, kParent + 0x34, first(kLine)->r7}));
            EXPECT_EQ(get16(kRecords + 96 * 9 + 8), 0x0296u);
            EXPECT_EQ(get16(kRecords + 96 * 9 + 6), 0x00C0u);
        }
        TearDown();
    }
}

// The limits are inclusive: 176 and 0xFF90 (-112) are still in view, while 177, 113 and 0xFF4F
// (-177) are not. If no quad was drawn there is no ribbon end to test, and the part stays.
TEST_F(HomingRibbon, it_leaves_only_when_it_and_its_ribbon_end_are_out_of_view) {
    struct Case {
        const char* what;
        u32 x, y, corner_x;
        bool quad, leaves;
    } cases[] = {
        {"in view at the edge", 176, 0xFF90, 0, true, false},
        {"out of view, no quad drawn", 177, 0, 0, false, false},
        {"out of view, the ribbon's end in view", 0, 113, 0xFF50, true, false},
        {"both out of view", 0xFF4F, 0, 0xFF4F, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        flying(3);
        ring(3, 1, {1, 1, 1, 1, 1});
        put16(kSlot + 0x1C, k.x);
        put16(kSlot + 0x1E, k.y);
        if (k.quad) g_parts = {kRecords};
        // The quad call answered record + 24, so the end of the ribbon is read from the x and y
        // words there.
        put16(kRecords + 24, k.corner_x);
        put16(kRecords + 26, 0);
        call();
        EXPECT_EQ(get8(kSlot + 2), k.leaves ? 4u : 3u);
        // A leaving part no longer records its position in the ring, so the projection is its last
        // call.
        EXPECT_EQ(g_calls.back().at, k.leaves ? kProject : kRecordRing);
        TearDown();
    }
    // Phase 4 is the frame after leaving: it gives back slot and ring without a single call.
    SetUp();
    put8(kSlot + 2, 4);
    call();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kInUse + kRing), 0u);
    put8(kSlot, 0x9C);
    put8(kSlot + 2, 5);
    call();
    EXPECT_EQ(get8(kSlot), 0x9Cu) << "phase 5 does nothing";
}

// A brake answer of 0 ends phase 2. The old countdown of 7 is dropped for the 120 of the homing
// phase, which is already counted down once in this call.
TEST_F(HomingRibbon, braking_ends_when_both_velocities_stop_and_z_sinks_by_half_a_unit) {
    flying(2);
    g_answers[kBrake] = 0;
    g_answers[kParentOf] = 0;
    put16(kSlot + 0x58, 0x0300);
    put32(kSlot + 0x3C, 0xFFFF0000);
    put16(kSlot + 0x7C, 7);
    call();
    EXPECT_EQ(get16(kSlot + 0x58), 0u);
    EXPECT_EQ(get16(kSlot + 0x7C), 119u) << "120 less this frame's count";
    EXPECT_EQ(get8(kSlot + 2), 3u);
    // From -1.0 to -0.5: 0x8000 is added.
    EXPECT_EQ(get32(kSlot + 0x3C), 0xFFFF8000u);
    EXPECT_EQ(count(kLine), 0u) << "no parent this frame";
}

TEST_F(HomingRibbon, homing_aims_at_the_chosen_player_and_steers_by_the_divided_direction) {
    flying(3);
    put32(kRank, 0xE0); // >> 5 = 7
    // Rank step 7 selects the long at +28, the divisor 4 used on both velocity changes below.
    put32(0x060ECE50 + 28, 4);
    put16(kSlot + 0x58, 0x0100);
    put16(kSlot + 0x74, 0x0140);
    put16(kSlot + 0x7C, 2);
    put32(kSlot + 0x34, 0x00100000);
    put32(kSlot + 0x38, 0x00200000);
    put32(0x060BD9D8, 0x00500000);
    put32(0x060BD9DC, 0x00100000);
    put32(kSlot + 0x40, 0x1000);
    g_answers[kParentOf] = kParent;
    g_answers[kChoose] = 0x00000101; // low byte 1: player 2
    // The low byte 0xC0 indexes both direction tables, and shifted left by 8 it becomes the
    // heading 0xC000.
    g_answers[kDirection] = 0xFFFFFFC0;
    put16(0x0604C550 + 2 * 0xC0, 0x0010);
    put16(0x0604C5D0 + 2 * 0xC0, 0xFFFE);
    call();
    EXPECT_EQ(get16(kSlot + 0x58), 0x0120u) << "speed eased by 32";
    const Call* d = first(kDirection);
    ASSERT_NE(d, nullptr);
    // Player 2's position less the part's: 0x500000 - 0x100000 across and 0x100000 - 0x200000
    // down.
    EXPECT_EQ(d->r4, 0x00400000u);
    EXPECT_EQ(d->r5, 0xFFF00000u);
    EXPECT_EQ(get16(kSlot + 0x5E), 0xC000u);
    // The eased speed 0x120 is used, not the old 0x100: 0x10 * 0x120 / 4 = 0x480 is added to the
    // velocity already there.
    EXPECT_EQ(get32(kSlot + 0x40), 0x1000u + 0x10 * 0x120 / 4);
    // The table word is -2 but the change is +0x90, so this axis is subtracted.
    EXPECT_EQ(get32(kSlot + 0x44), u32(2 * 0x120 / 4));
    EXPECT_EQ(*first(kLimit), (Call{kLimit, kSlot + 0x10, 0x12000, first(kLimit)->r6, first(kLimit)->r7}));

    // With the countdown at 0 the parent isn't looked up and the heading keeps even its low byte,
    // which steering would have cleared.
    SetUp();
    flying(3);
    put16(kSlot + 0x5E, 0x017F);
    put16(kSlot + 0x7C, 0);
    call();
    EXPECT_EQ(count(kParentOf), 0u) << "no homing once the countdown is out";
    EXPECT_EQ(get16(kSlot + 0x5E), 0x017Fu);
}

} // namespace
