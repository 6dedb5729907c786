// The stage's small helpers: the record set-up, the screen ramp object, the
// palette blend, the event object start and the entry retargeting.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kRecord = 0x060A0000;

// The record is filled with 0xFF first, so each byte that the set-up leaves alone can be
// recognised. It writes 24 of the 96 bytes.
TEST_F(ObjectTest, record_setup_writes_only_its_fields) {
    for (u32 i = 0; i < 96; i++)
        put8(kRecord + i, 0xFF);
    const u32 others = 0xC3C3C3C3;
    ctx.r[1] = others;
    ctx.r[4] = kRecord;
    run(p_arcade_6::f_060E1ABA);
    // The second run shows that the set-up depends on nothing it wrote the first time.
    run(p_arcade_6::f_060E1ABA);
    EXPECT_EQ(ctx.r[4], kRecord);
    // The registers left behind are part of the contract: r0, r3 and r5 must end with these values
    // and r4 still point at the record, while r1 is not touched.
    EXPECT_EQ(ctx.r[0], 82u);
    EXPECT_EQ(ctx.r[3], 0x0180u);
    EXPECT_EQ(ctx.r[5], 0u);
    EXPECT_EQ(ctx.r[1], others);
    EXPECT_EQ(get16(kRecord + 6), 0x0080u);
    EXPECT_EQ(get16(kRecord + 8), 0u);
    EXPECT_EQ(get16(kRecord + 82), 0x0180u);
    EXPECT_EQ(get16(kRecord + 86), 0u);
    EXPECT_EQ(get32(kRecord + 92), 0x060F5928u);
    for (u32 o : {48u, 52u, 56u})
        EXPECT_EQ(get32(kRecord + o), 0u) << o;
    for (u32 i = 0; i < 96; i++) {
        // Half-open ranges for the fields checked above: the words at 6 and 8, three longs from
        // 48, the words at 82 and 86, and the long at 92.
        const bool written = (i >= 6 && i < 10) || (i >= 48 && i < 60) || (i >= 82 && i < 84) ||
                             (i >= 86 && i < 88) || (i >= 92 && i < 96);
        if (!written) { EXPECT_EQ(get8(kRecord + i), 0xFFu) << i; }
    }
}

// The ramp object on background entry 16.
constexpr u32 kFind = 0x06020940, kRatio = 0x06059F2E, kDue = 0x0602824C, kConfigure = 0x0605B820;
constexpr u32 kEntry = 0x060C1BB4 + 0x140;
constexpr u32 kRampSlot = slot_at(3);

// Prepares a ramp slot and an entry that agree on number 16, held at +0x70 in the slot and +2 in
// the entry.
class ScreenRamp : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kFind, kRatio, kDue, kConfigure>();
        put16(kRampSlot + 0x70, 16);
        put8(kRampSlot, 1);
        put16(kEntry, 0x8000);
        put16(kEntry + 2, 16);
        // All ones, so that a cleared bit is visible: the start must turn the word into 0xFDFF,
        // with bit 9 alone removed.
        put16(0x060D1908, 0xFFFF);
    }
    void frame() { handler(p_arcade_6::f_060E0000, kRampSlot); }
};

// Until kFind returns an entry, the object repeats the search every frame and changes nothing. The
// frame that finds it also starts the ramp and moves to phase 1.
TEST_F(ScreenRamp, waits_for_its_entry_then_starts_at_ratio_0) {
    frame();
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kFind, kFind}));
    EXPECT_EQ(g_calls[0].r4, 16u);
    EXPECT_EQ(get8(kRampSlot + 2), 0u);
    EXPECT_EQ(get16(0x060D1908), 0xFFFFu);

    g_calls.clear();
    g_answers[kFind] = kEntry;
    frame();
    ASSERT_EQ(order(), (std::vector<u32>{kFind, kRatio}));
    // r6 and r7 are copied from the recorded call itself, so only the entry number and the ratio
    // are really compared.
    EXPECT_EQ(g_calls[1], (Call{kRatio, 16, 0, g_calls[1].r6, g_calls[1].r7}));
    EXPECT_EQ(get32(kRampSlot + 0xA0), kEntry);
    EXPECT_EQ(get8(0x060D193C), 0x80u);
    EXPECT_EQ(get16(0x060D1908), 0xFDFFu);
    EXPECT_EQ(get8(kRampSlot + 0x96), 5u);
    EXPECT_EQ(get8(kRampSlot + 0x97), 5u);
    EXPECT_EQ(get8(kRampSlot + 0x98), 0u);
    EXPECT_EQ(get8(kRampSlot + 2), 1u);
}

TEST_F(ScreenRamp, other_phases_do_nothing) {
    // 0x80 and 0xFF are negative as signed bytes; they must be ignored like 2 and must not be
    // taken for an early phase.
    for (u32 phase : {2u, 0x80u, 0xFFu}) {
        g_calls.clear();
        put8(kRampSlot + 2, phase);
        frame();
        EXPECT_TRUE(g_calls.empty()) << phase;
        EXPECT_EQ(get8(kRampSlot), 1u);
    }
}

TEST_F(ScreenRamp, steps_only_when_due_and_ends_after_ratio_32) {
    put8(kRampSlot + 2, 1);
    put32(kRampSlot + 0xA0, kEntry);
    put8(kRampSlot + 0x98, 30);
    // kDue answers -1 for not yet and 0 for due, so zero is the value that lets the ratio advance.
    g_answers[kDue] = u32(-1);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kDue}));
    EXPECT_EQ(get8(kRampSlot + 0x98), 30u);

    g_answers[kDue] = 0;
    g_calls.clear();
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kDue, kRatio}));
    EXPECT_EQ(g_calls[1].r5, 31u);
    EXPECT_EQ(get8(kRampSlot), 1u);

    g_calls.clear();
    frame();
    // Ratio 32 is still applied before the end. The same frame then configures the screen, clears
    // the entry's first word and frees the slot.
    ASSERT_EQ(order(), (std::vector<u32>{kDue, kRatio, kConfigure}));
    EXPECT_EQ(g_calls[1].r5, 32u);
    EXPECT_EQ(g_calls[2].r4, 16u);
    EXPECT_EQ(g_calls[2].r5, 0x0606460Cu);
    EXPECT_EQ(get16(kEntry), 0u);
    EXPECT_EQ(get8(kRampSlot), 0u);
}

// The palette blend's two queued ranges, with the pushed fifth argument.
constexpr u32 kQueue = 0x060115BA;
std::vector<std::vector<u32>> g_blends;
void blend_stand_in(SH2Context& ctx) {
    g_blends.push_back({ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ld32(ctx.r[15])});
    // Answers with the number of calls so far, so a final r0 of 2 shows that the second call's
    // result is passed back to the caller.
    ctx.r[0] = u32(g_blends.size());
    rts(ctx);
}

TEST_F(ObjectTest, palette_blend_queues_the_larger_range_first_with_the_same_weight) {
    // The weight is handed on unchecked: 0xFFFFFFFF must arrive in r7 as it is, with no clamping
    // to 32.
    for (u32 weight : {0u, 10u, 32u, 0xFFFFFFFFu}) {
        g_blends.clear();
        stand_in(kQueue, blend_stand_in);
        ctx.r[4] = weight;
        mark_saved();
        run(p_arcade_6::f_060E00A6);
        expect_saved();
        ASSERT_EQ(g_blends.size(), 2u);
        EXPECT_EQ(g_blends[0], (std::vector<u32>{168, 2, 256, weight, 0x25F00800}));
        EXPECT_EQ(g_blends[1], (std::vector<u32>{169, 2, 112, weight, 0x25F00200}));
        EXPECT_EQ(ctx.r[0], 2u);
    }
}

// The event object start.
constexpr u32 kCount = 0x060139F4, kSpawn = 0x06005CD8;
constexpr u32 kEvent = 0x060F7A9C, kEventTable = 0x060F0000, kEventSlot = slot_at(9);

class EventStart : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kCount, kSpawn>();
        // Words 2 and 3 form the long 0x060F0000, the address of the entry table. The others are
        // distinct, so a field copied from the wrong place shows up.
        put_words(kEvent, {0x0020, 0x0010, 0x060F, 0x0000, 0x1111, 0x2222, 0xC005, 0x7777});
    }
    void start() { handler(p_arcade_6::f_060E010C, kEvent); }
};

// The running event is looked for first, and a non-zero count ends the start before any slot is
// requested. In the second half the spawn gets no answer, and the handler must stop there.
TEST_F(EventStart, a_running_event_or_no_free_slot_starts_nothing) {
    g_answers[kCount] = 1;
    start();
    EXPECT_EQ(order(), (std::vector<u32>{kCount}));
    EXPECT_EQ(g_calls[0], (Call{kCount, 199, 7, 7, g_calls[0].r7}));
    g_calls.clear();
    g_answers[kCount] = 0;
    start();
    ASSERT_EQ(order(), (std::vector<u32>{kCount, kSpawn}));
    EXPECT_EQ(g_calls[1], (Call{kSpawn, 0x06032D04, 7, 7, g_calls[1].r7}));
}

// Every 32 steps of progress select the next 8-byte entry, rounding down: 160 / 32 = 5 gives
// offset 40, and 255 still gives entry 7.
TEST_F(EventStart, copies_the_record_with_the_entry_of_the_game_progress) {
    struct Case {
        u32 progress, entry;
    } cases[] = {{0, 0}, {31, 0}, {32, 1}, {160, 5}, {224, 7}, {255, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        g_calls.clear();
        g_answers[kSpawn] = kEventSlot;
        put32(0x0608DBA4, c.progress);
        start();
        EXPECT_EQ(get32(kEventSlot + 0xA0), kEventTable + 8 * c.entry);
        EXPECT_EQ(get16(kEventSlot + 126), 0x0020u);
        EXPECT_EQ(get16(kEventSlot + 128), 0x0010u);
        EXPECT_EQ(get16(kEventSlot + 112), 0x1111u);
        EXPECT_EQ(get16(kEventSlot + 114), 0x2222u);
        EXPECT_EQ(get16(kEventSlot + 94), 0xC005u);
    }
}

// The retargeting of entry kEntry toward the point pair (P, Q).
constexpr u32 kShip = 0x06027D3A, kLimit = 0x06027B34, kCourse = 0x060148FC;
constexpr u32 kP = 0x060EF974, kQ = 0x060EF95C, kRates = 0x060EF9EC, kPoint = 0x060F98E8;
constexpr u32 kShipSlot = slot_at(14);

// Sets up points P and Q, the entry's own z at +32 and three rates. The rates are distinct so that
// their order is checked when they are copied to the entry at +72.
class Retarget : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kShip, kCourse>();
        stand_in(kLimit, limiter<kLimit>);
        put32(kP, 0x00100000);
        put32(kQ, 0x00200000);
        put32(kQ + 4, 0x00300000);
        put32(kEntry + 32, 0x00444444);
        for (u32 k = 0; k < 3; k++)
            put32(kRates + 4 * k, 0x1000 + k);
    }
    // Runs the retargeting once with the given frame counter at +200 and the points passed in r5
    // and r6.
    void step(u32 counter) {
        put16(kEntry + 200, counter);
        ctx.r[5] = kP;
        ctx.r[6] = kQ;
        handler(p_arcade_6::f_060E0172, kEntry);
    }
    void expect_rates() {
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(get32(kEntry + 72 + 4 * k), 0x1000 + k);
    }
};

// Work is done only when the low six bits of the counter are zero. The values with the top bit set
// show that a counter read as negative is skipped just the same.
TEST_F(Retarget, skips_63_counts_of_64) {
    for (u32 counter : {1u, 0x3Fu, 0x41u, 0xFFFFu, 0x8001u}) {
        step(counter);
        EXPECT_TRUE(g_calls.empty()) << counter;
        EXPECT_EQ(get32(kEntry + 72), 0u);
    }
}

TEST_F(Retarget, aims_at_a_ship_within_192_with_random_rise_and_speed) {
    struct Case {
        u32 ship_x, target_x;
    } cases[] = {{0x00050000, 0x000B0000}, {0x01000000, 0xFF500000}, {0xFE000000, 0x00D00000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ship_x);
        g_calls.clear();
        g_answers[kShip] = kShipSlot;
        put32(kShipSlot + 52, c.ship_x);
        g_randoms = {0xFFFFFFFF, 0x12345685};
        step(0x40);
        ASSERT_EQ(order(), (std::vector<u32>{kShip, kLimit, kRandom, kRandom, kCourse}));
        EXPECT_EQ(get32(kPoint), c.target_x);
        // The rise is a whole number of units of at most 31, added to Q's y: the draw of all ones
        // gives 48.0 + 31.0.
        EXPECT_EQ(get32(kPoint + 4), 0x00300000u + 0x001F0000u);
        EXPECT_EQ(get32(kPoint + 8), 0x00444444u);
        // The second draw ends in 0x85, of which only 5 is kept and added to the base of 96,
        // making 101.
        EXPECT_EQ(get16(0x060F98F4), 96u + 5u);
        EXPECT_EQ(g_calls[4], (Call{kCourse, kEntry + 24, kPoint, 101, kEntry + 60}));
        expect_rates();
    }
}

// With no ship found, Q itself is passed as the target and no draw is made, so the shared point
// keeps its old contents. The rates are still copied.
TEST_F(Retarget, with_no_player_goes_to_the_course_point_at_128) {
    put32(kPoint, 0x5A5A5A5A);
    step(0);
    ASSERT_EQ(order(), (std::vector<u32>{kShip, kCourse}));
    EXPECT_EQ(g_calls[1], (Call{kCourse, kEntry + 24, kQ, 128, kEntry + 60}));
    EXPECT_EQ(get32(kPoint), 0x5A5A5A5Au);
    expect_rates();
}

} // namespace
