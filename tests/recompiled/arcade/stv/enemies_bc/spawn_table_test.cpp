// The spawn-table controller: its start, timer, attempts, the five
// placement rules and its end.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

const u32 kController = slot(100);

class SpawnTable : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(enemies_entry::kRandom, answering<enemies_entry::kRandom>);
        only_free(208, 48);
        fill_old(208, 255);
        put8(kController, 1);
        put32(kController + slot::kX, 0x00108000);
        put32(kController + slot::kY, 0x00200000);
        put32(kController + slot::kZ, 0x00300000);
        put32(kPlayXMin, 0xFFFF0000);
        put32(kPlayXMax, 0xFFFEFFFD); // width -3 (raw): the half is -1
        put32(kPlayYMin, 0x00500000);
    }
    // Entry i: mode, count, delay, interval, handler, x, y, z, direction, 112, 114.
    void entry(u32 index, u32 mode, u32 count, u32 delay, u32 interval) {
        // The byte offset is cut to a signed 16-bit value: index 7 gives 168, while index 1366
        // already comes out negative.
        const u32 e = kSpawnTable + exts16(index * kSpawnEntrySize);
        put_words(e, {u16(mode), u16(count), u16(delay), u16(interval)});
        put32(e + 8, kHandler);
        put_words(e + 12, {u16(-1), 2, 3, 0x1234, 0x0111, 0x0222});
        // The controller finds its entry through word 112, so writing an entry here also selects
        // it.
        put16(kController + slot::kWord112, index);
    }
    void frame() {
        ctx.r[4] = kController;
        mark_saved();
        run(f_0602DB7A);
        expect_saved();
    }
    // Frames until the controller frees itself (at most limit), with the
    // frames that spawned.
    std::vector<u32> spawn_frames(u32 limit) {
        std::vector<u32> frames;
        for (u32 f = 0; f < limit && get8(kController) != 0; f++) {
            // A spawn shows up as new fixed-point conversion calls, so this sees only spawns that
            // get placed, and g_calls must not be cleared during the loop.
            const u32 before = calls_of(enemies_entry::kToFixed).size();
            // The range is freed again before each frame, so a full range can't hide an attempt.
            only_free(208, 48);
            put8(kController, get8(kController));
            frame();
            if (calls_of(enemies_entry::kToFixed).size() != before) frames.push_back(f);
        }
        return frames;
    }
};

TEST_F(SpawnTable, StartsAttemptsAtTheIntervalAndFreesItselfOnTheLast) {
    struct Case {
        u32 count, delay, interval;
        std::vector<u32> frames;
    };
    // The start frame already lowers the timer. With delay 1 and interval 3, frame 0 brings it to
    // 0, frame 1 attempts and loads 3, and three lowerings later frame 4 attempts again. Count 2
    // is then used up and the controller frees itself.
    const Case cases[] = {
        {1, 0, 5, {0}},
        {3, 0, 2, {0, 2, 4}},
        {2, 1, 3, {1, 4}},
        {2, 3, 1, {3, 4}},
    };
    for (const Case& c : cases) {
        put8(kController, 1);
        put8(kController + slot::kPhase, 0);
        entry(7, 0, c.count, c.delay, c.interval);
        EXPECT_EQ(spawn_frames(100), c.frames) << c.count << " " << c.delay << " " << c.interval;
        EXPECT_EQ(get8(kController), 0u);
    }
    // The start: kind 0x8F, credit and hit bytes cleared, phase 1.
    put8(kController, 1);
    put8(kController + slot::kPhase, 0);
    put8(kController + slot::kCredit, 3);
    put8(kController + slot::kHit, 4);
    // Delay 5 reads as 4 after a single frame, since the start and the first lowering share it.
    entry(7, 0, 0, 5, 1);
    frame();
    EXPECT_EQ(get8(kController), kControllerKind);
    EXPECT_EQ(get8(kController + slot::kCredit), 0u);
    EXPECT_EQ(get8(kController + slot::kHit), 0u);
    EXPECT_EQ(get8(kController + slot::kPhase), 1u);
    EXPECT_EQ(get16(kController + slot::kTimer), 4u);
    // Count 0 wraps to 0xFFFF at the first attempt; interval 0 waits 65,536 frames.
    put16(kController + slot::kTimer, 0);
    entry(7, 0, 0, 0, 0);
    put16(kController + slot::kAttempts, 0);
    frame();
    EXPECT_EQ(get16(kController + slot::kAttempts), 0xFFFFu);
    EXPECT_EQ(get16(kController + slot::kTimer), 0xFFFFu);
    EXPECT_EQ(get8(kController), kControllerKind);
    // Other phases do nothing.
    put8(kController + slot::kPhase, 2);
    g_calls.clear();
    frame();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get16(kController + slot::kTimer), 0xFFFFu);
}

TEST_F(SpawnTable, PlacementRules) {
    struct Case {
        u32 mode, x, y, z;
    };
    // Offsets (-1, 2, 3); controller (16.5, 32, 48); x minimum -1.0, half -1.
    const Case cases[] = {
        {0, 0xFFFF0000, 0x00020000, 0x00030000}, {1, 0x000F8000, 0x00220000, 0x00330000},
        {2, 0x000F8000, 0x00220000, 0x00030000}, {3, 0xFFFDFFFF, 0x00520000, 0x00030000},
        {4, 0xFFFF8000, 0x00310000, 0x00030000}, // spreads -16 and +15
    };
    // Mode 0 uses the offsets alone, mode 1 adds the controller's position on all axes, and mode 2
    // on x and y. Mode 3 adds the play area's minimums and, on x, half the width: -1.0 - 1.0 less
    // one raw unit is 0xFFFDFFFF. Mode 4 adds a spread to mode 2's place, so x is 16.5 - 1 - 16 =
    // -0.5.
    for (const Case& c : cases) {
        only_free(208, 48);
        put8(kController, 1);
        put8(kController + slot::kPhase, 0);
        entry(2, c.mode, 1, 0, 1);
        // The answers are queued for each mode, but only mode 4 draws, as the total of two calls
        // after the loop shows.
        g_answers = {0xFFE0FFFF, 0x001F0000};
        frame();
        const u32 n = slot(208);
        EXPECT_EQ(get32(n + slot::kX), c.x) << c.mode;
        EXPECT_EQ(get32(n + slot::kY), c.y) << c.mode;
        EXPECT_EQ(get32(n + slot::kZ), c.z) << c.mode;
        // The low byte of the entry's direction word becomes the high byte in the slot: 0x1234
        // gives 0x3400.
        EXPECT_EQ(get16(n + slot::kDirection), 0x3400u);
        EXPECT_EQ(get16(n + slot::kWord112), 0x0111u);
        EXPECT_EQ(get16(n + slot::kWord114), 0x0222u);
        EXPECT_EQ(get32(n + 4), kHandler);
    }
    EXPECT_EQ(calls_of(enemies_entry::kRandom).size(), 2u);
    // A mode outside 0-4 spawns without placing; a full range still counts.
    for (u32 n = 208; n < 256; n++)
        put32(slot(n) + slot::kX, kOld);
    only_free(208, 48);
    put8(kController + slot::kPhase, 0);
    // Count 2 allows one attempt with free slots and one with the range full.
    entry(2, 5, 2, 0, 1);
    frame();
    EXPECT_EQ(get8(slot(208)), 1u);
    EXPECT_EQ(get32(slot(208) + slot::kX), kOld);
    occupy(208, 48);
    frame();
    EXPECT_EQ(get8(kController), 0u);
}

TEST_F(SpawnTable, LargeIndexesWrapAheadOfTheTable) {
    entry(1366, 0, 1, 0, 1); // 1366 x 24 = 32,784: 32,752 bytes ahead
    // entry() wraps its address in the same way, so the other fields are already in place here.
    // The changed handler shows that the controller read this address.
    put32(kSpawnTable - 32752 + 8, kHandler + 2);
    put8(kController + slot::kPhase, 0);
    frame();
    EXPECT_EQ(get32(slot(208) + 4), kHandler + 2);
}

} // namespace
} // namespace enemies_test
