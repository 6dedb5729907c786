// Remains that release bursts: the spreads and marks of the set-up, the
// burst schedule and its hand-over, and the dying path.
#include "tests/recompiled/saturn/mnk/enemies_e/remains_fixture.h"

namespace {
using namespace remains_test;

// Drives the bursting handler one call at a time and checks the slot fields, the burst slots it
// fills and the handler address it ends with. A shared helper packs limit, interval and spreads
// into the object and selects phase 1, the set-up, which also runs the first frame of the burst
// timer. Tests of later behaviour overwrite the phase after that helper. Bursts are counted from
// occupied slots, so memory must be reset between schedules.
class BurstingRemains : public RemainsTest {
  protected:
    // The limit shares its word with a high byte of 7 and the interval its byte with 0x20, so the
    // set-up has to mask both. The two bytes of parameter_a are the X and Y spreads.
    void bursting(u32 control, u32 limit, u32 interval, u32 parameter_a = 0x0302) {
        make_remains(control, 0x0113, 0x20 | interval);
        put16(kObject + kCountdown, 0x0700 | limit);
        put16(kObject + kGroupAFirst, parameter_a);
        phase(1);
        put32(data::kBurstingSpawnList + 8, 0);
    }
    // Counts slots 321 to 383 whose first byte is set. It is a running total as long as no burst
    // slot is freed between calls.
    int bursts() const {
        int n = 0;
        for (u32 i = 321; i < 384; i++)
            if (get8(slot_at(i)) != 0) n++;
        return n;
    }
};

TEST_F(BurstingRemains, set_up_writes_the_shared_spreads_and_its_groups) {
    bursting(0x0000, 3, 2, 0x0302);
    handle(f_06049D24);
    EXPECT_EQ(get32(data::kScatterSpreadX), fx(3));
    EXPECT_EQ(get32(data::kScatterSpreadY), fx(2));
    EXPECT_EQ(get16(kObject + kCountdown), 3u) << "the low byte is the burst limit";
    EXPECT_EQ(get16(kObject + kBurstCore), 2u);
    EXPECT_EQ(get8(kObject + kIndexByte), 2u);
    EXPECT_EQ(get8(kObject + kIndexCount), 1u) << "one frame of the interval used";
    EXPECT_EQ(get16(kObject + kBurstCount), 0u);
    const u16 groups[] = {0, 1, 1, 4};
    // The first of these words held the spreads 0x0302 on entry and is now 0, so the spreads have
    // to be read before the groups are written.
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(get16(kObject + kGroupAFirst + 2 * k), groups[k]);
    EXPECT_EQ(get16(record(2) + 0x52), 0x180u) << "core record";
    EXPECT_EQ(get16(record(3) + 6), 0x80u);
    EXPECT_EQ(get32(kFirstFree + 4), 0x0602C28Cu) << "companion";
}

// A burst falls on every (interval + 1)th call, and the one after the limit becomes the hand-over:
// call (limit + 1) * (interval + 1). Limit 2 with interval 1 gives 3 * 2 = 6, and limit 0 with
// interval 0 hands over at once.
TEST_F(BurstingRemains, bursts_every_interval_plus_one_frames_then_hands_over) {
    struct Case {
        const char* name;
        u32 limit, interval;
        std::vector<int> bursts_after; // bursts out after each call
        size_t hand_over_call;         // 1-based
    } const cases[] = {
        {"interval 1, limit 2", 2, 1, {0, 1, 1, 2, 2, 2}, 6},
        {"interval 0, limit 2", 2, 0, {1, 2, 2}, 3},
        {"interval 0, limit 0", 0, 0, {0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_memory();
        bursting(0x0000, c.limit, c.interval);
        for (size_t n = 1; n <= c.bursts_after.size(); n++) {
            SCOPED_TRACE(n);
            handle(f_06049D24);
            EXPECT_EQ(bursts(), c.bursts_after[n - 1]);
            // Comparing the two conditions also fails a hand-over that comes too early.
            EXPECT_EQ(get32(kObject + 4) == handler::kEnding, n == c.hand_over_call);
        }
    }
}

TEST_F(BurstingRemains, burst_objects_take_the_companion_and_the_link) {
    // Interval 0 lets the first call burst at once, and zero spreads keep the position
    // predictable.
    bursting(0x0004, 5, 0, 0x0000);
    handle(f_06049D24);
    const u32 burst = slot_at(321);
    EXPECT_EQ(get32(burst + 4), 0x0602C500u);
    EXPECT_EQ(get32(data::kScatterHandler), 0x0602C500u);
    EXPECT_EQ(get32(burst + kLink), 0x060C984Cu);
    EXPECT_EQ(get16(kObject + kBurstCount), 1u);
    // Spreads of 0 leave the burst on the object (no descriptor offsets).
    EXPECT_EQ(get32(burst + kX), fx(10));
    EXPECT_EQ(get32(burst + kY), fx(20));
    // Kind 4 alive: an eighth of the scroll step.
    ASSERT_EQ(calls_to(callee::kEighthScroll).size(), 1u);
    EXPECT_EQ(calls_to(callee::kEighthScroll)[0].r5, 3u);
}

// The object is alive and no burst is out against a limit of 5, so the depth alone causes the
// hand-over.
TEST_F(BurstingRemains, depth_limit_hands_over_even_with_bit_15) {
    bursting(0x8000, 5, 3);
    phase(2);
    put16(kObject + kAlive, 1);
    put32(kDepthEntry + data::kEntryDepth, fx(30));
    handle(f_06049D24);
    EXPECT_EQ(get32(kObject + 4), handler::kEnding);
}

TEST_F(BurstingRemains, alive_without_a_run_plays_its_animation) {
    bursting(0x1000, 5, 3);
    phase(2);
    put16(kObject + kAlive, 1);
    // The timer drops from 3 to 2 even on the call in which the one-entry script ends and frees
    // the slot.
    put_bytes(kObject + kIndexCount, {3});
    put_bytes(kObject + kRunCount, {0});
    put32(kObject + 0x68, 0x06032000);
    put_script(0x06032000, {{5, 0, 0x80}});
    put_bytes(kObject + kBehaviour, {0});
    handle(f_06049D24);
    EXPECT_EQ(get8(kObject + 0), 0u);
    EXPECT_EQ(get8(kObject + kIndexCount), 2u) << "the burst timer ran before";
}

TEST_F(BurstingRemains, phase_three_does_nothing) {
    bursting(0x0000, 5, 3);
    phase(3);
    const std::vector<u8> before = bytes(kObject, 0xC0);
    handle(f_06049D24);
    EXPECT_EQ(bytes(kObject, 0xC0), before);
    EXPECT_TRUE(log().empty());
}

} // namespace
