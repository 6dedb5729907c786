// The spawn steps near a scenery entry: the depth tests, the counters and
// side words, what a spawned child is given, and the selector's choice.
#include "tests/recompiled/saturn/mnk/enemies_d/parts_fixture.h"

namespace kit_d_test {
namespace {
using namespace spawn_step;
using kit_callee::kChildFalling;
using kit_callee::kChildNormal;
using kit_callee::kChildSide;

constexpr u32 kEnemy = slot_at(250);
constexpr u32 kChild = slot_at(330);
constexpr u32 kDesc = 0x06032200;
// The steps receive these two addresses, not values. The counter and the side word live in the
// parent's slot and are updated in place, which is how one call leaves its state to the next.
constexpr u32 kCounter = kEnemy + 124;
constexpr u32 kSide = kEnemy + 114;
constexpr u32 kSpawner = 0x0602B58E;
constexpr u32 kEntryZ = 0xFF000000; // -256.0: below every limit

// The spawner is replaced by one that answers kChild, so the child's fields can be read at a known
// address. Both entries get the same depth, and the descriptor values all differ, so a copy into
// the wrong field shows.
class SpawnTest : public PartTest {
  protected:
    void SetUp() override {
        PartTest::SetUp();
        stand_in(kSpawner, part_stand_ins::answering<kSpawner>);
        answer()[kSpawner] = kChild;
        put32(kEntryA + 32, kEntryZ);
        put32(kEntryB + 32, kEntryZ);
        put16(kDesc + descriptor::kSpread, 0x0140);
        put32(kDesc + descriptor::kOffsetX, fx(3));
        put32(kDesc + descriptor::kOffsetY, fx(-4));
        put32(kDesc + descriptor::kSpreadX, fx(5));
        put32(kDesc + descriptor::kSpreadY, fx(6));
    }
    // Places the parent d above the entry in 16.16 fixed point. The addition wraps, so a depth
    // below is written as a large unsigned number: 0xFFFFFFFF is one unit below and 0xFFF00000 is
    // 16.0 below.
    void enemy_at(u32 d, u32 entry = kEntryZ) { put32(kEnemy + 60, entry + d); }
    // Looks at the calls noted since the last seen().clear(), so a loop has to clear them first or
    // an earlier spawn would count again.
    bool spawned() const { return !calls_to(kSpawner).empty(); }
};

TEST_F(SpawnTest, second_entry_steps_decide_by_side_word_mode_window_and_count) {
    struct Case {
        const char* name;
        u32 mode, side, d, counter;
        u32 result, counter_after, side_after;
        bool spawn;
    };
    // Result 0 means a child was made, 0xFFFFFFFF that the call only counted, and 1 that the step
    // stopped and re-armed the counter to 0xFFFF. The counter advances before it is tested: 0xFFFF
    // becomes 0 and 0x7FFF becomes 0x8000, both multiples of eight, while 3 becomes 4 and makes
    // nothing. The rows that go from 5 to 6 spawn for another reason than the count.
    const Case cases[] = {
        {"window, re-armed counter spawns at once", 0, 1, fx(10), 0xFFFF, 0, 0, 1, true},
        {"window, not the count", 0, 1, fx(10), 3, 0xFFFFFFFF, 4, 1, false},
        {"window edge 32.0 counts", 0, 1, 0x00200000, 3, 0xFFFFFFFF, 4, 1, false},
        {"past the window stops", 0, 1, 0x00200001, 3, 1, 0xFFFF, 1, false},
        {"below the entry stops", 0, 0xFFFF, 0xFFFFFFFF, 3, 1, 0xFFFF, 0xFFFF, false},
        {"key of low word 1 spawns whatever the counter", 0, 1, 0x00050001, 3, 0, 4, 1, true},
        {"counter wraps to 0x8000 and spawns", 0, 1, fx(10), 0x7FFF, 0, 0x8000, 1, true},
        {"fresh side word is recorded", 0, 0, fx(10), 3, 0xFFFFFFFF, 4, 1, false},
        {"every-call side word spawns", 0, 0x00FF, 0xFFFFFFFF, 5, 0, 6, 0x00FF, true},
        {"crossing with a fresh side word stops", 1, 0, fx(10), 5, 1, 0xFFFF, 1, false},
        {"crossing to the other side spawns", 1, 1, 0xFFF00000, 5, 0, 6, 0xFFFF, true},
        {"at the depth forces a spawn", 1, 1, 0, 5, 0, 6, 1, true},
    };
    // Mode bit 0x0010 is clear in these rows and the stacked pair is zero, so both steps have to
    // give the same answers.
    for (SH2Fn f : {f_0604903A, f_0604913E}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            seen().clear();
            put16(kDesc + descriptor::kMode, c.mode);
            put16(kSide, c.side);
            put16(kCounter, c.counter);
            // A junk value, so that the zero expected after a spawn proves that the step wrote
            // this word.
            put16(kChild + 114, 0xBEEF);
            enemy_at(c.d);
            put32(kShadowPlane2, kEntryB);
            mark_saved();
            const u32 result = call_stacked(f, kEnemy, kCounter, kDesc, kSide, {0});
            expect_saved();
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(get16(kCounter), c.counter_after);
            EXPECT_EQ(get16(kSide), c.side_after);
            EXPECT_EQ(spawned(), c.spawn);
            if (c.spawn) {
                EXPECT_EQ(get16(kChild + 112), 0x0140u);
                EXPECT_EQ(get16(kChild + 114), 0u);
                EXPECT_EQ(get16(kChild + 118), 0x00FFu);
            }
        }
    }
}

TEST_F(SpawnTest, sixteen_count_period_and_the_turned_offset_of_the_second_step) {
    put16(kDesc + descriptor::kMode, 0x0010);
    put16(kSide, 1);
    enemy_at(fx(10));
    put16(kEnemy + kHeading, 0x4000);
    put_direction(0x40, 0x100, 0);
    // 7 advances to 8, a multiple of eight but not of sixteen: the first step spawns and the
    // second, under mode 0x0010, only counts. 15 advances to 16 and both spawn.
    for (u32 counter : {7u, 15u}) {
        seen().clear();
        put16(kCounter, counter);
        EXPECT_EQ(call_stacked(f_0604903A, kEnemy, kCounter, kDesc, kSide, {0}), 0u) << counter;
        seen().clear();
        // The first step has already advanced the counter, so it is put back. The child's position
        // is set as well, because the second step adds its turned offset to what is there.
        put16(kCounter, counter);
        put_vec(kChild + 52, fx(1), fx(2), 0);
        const u32 r16 = call_stacked(f_0604913E, kEnemy, kCounter, kDesc, kSide, {0x00020003});
        EXPECT_EQ(r16, counter == 15 ? 0u : 0xFFFFFFFFu) << counter;
    }
    // Heading a quarter turn: x factor 1.0, y factor 0; the pair (2, 3) turns
    // to x - 3, y + 2; the flag bits 0001 give the child flag 1.
    EXPECT_EQ(get32(kChild + 52), fx(1 - 3));
    EXPECT_EQ(get32(kChild + 56), fx(2 + 2));
    EXPECT_EQ(get16(kChild + 114), 1u);
}

// The counter goes from 3 to 4, which is not a spawning count, so result 0 comes from the zero
// depth difference alone. The side word stays 0: at the exact depth no side is recorded.
TEST_F(SpawnTest, a_parent_exactly_at_the_depth_records_the_division_error_and_spawns) {
    enemy_at(0);
    put16(kSide, 0);
    put16(kCounter, 3);
    put32(kRuntimeError, 0);
    EXPECT_EQ(call(f_0604903A, kEnemy, kCounter, kDesc, kSide), 0u);
    EXPECT_EQ(get32(kRuntimeError), 0x44Eu);
    EXPECT_EQ(get16(kSide), 0u);
}

// 0xFFFF advances to 0, so a spawn is due, but the spawner answers 0. The caller gets the same
// 0xFFFFFFFF as from a call that only counted, and the count is not given back for an earlier
// retry.
TEST_F(SpawnTest, no_free_slot_keeps_the_advanced_counter) {
    answer()[kSpawner] = 0;
    put16(kSide, 1);
    enemy_at(fx(1));
    put16(kCounter, 0xFFFF);
    EXPECT_EQ(call(f_0604903A, kEnemy, kCounter, kDesc, kSide), 0xFFFFFFFFu);
    EXPECT_EQ(get16(kCounter), 0u);
    const auto spawns = calls_to(kSpawner);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].r4, kEnemy + 16);
    EXPECT_EQ(spawns[0].r5, kDesc);
    EXPECT_EQ(spawns[0].r6, 0x140u);
    EXPECT_EQ(spawns[0].r7, 64u);
}

TEST_F(SpawnTest, depth_gated_step_stops_counts_and_sets_the_child_up) {
    struct Case {
        const char* name;
        u32 mode, d, counter;
        u32 result, counter_after;
    };
    // Here 1 means spawned. A stop gives 0xFFFFFFFF with mode 1 and 0 with mode 2, and plain
    // counting gives 0 too, so only the counter tells those apart: 0xFFFF after a stop, 4 after
    // counting from 3. Mode 1 still accepts exactly 1.0, while mode 2 already refuses exactly
    // 32.0. The depth is compared as signed, so 0x80000000 is far below.
    const Case cases[] = {
        {"1.0 above counts with the stop mode", 1, 0x00010000, 3, 0, 4},
        {"just above 1.0 stops with -1", 1, 0x00010001, 3, 0xFFFFFFFF, 0xFFFF},
        {"32.0 with the stop mode is -1", 1, 0x00200000, 3, 0xFFFFFFFF, 0xFFFF},
        {"32.0 without it stops with 0", 2, 0x00200000, 3, 0, 0xFFFF},
        {"just below 32.0 counts", 2, 0x001FFFFF, 3, 0, 4},
        {"far below counts", 1, 0x80000000, 3, 0, 4},
        {"eighth count spawns", 2, 0, 0xFFFF, 1, 0},
        {"0x7FFF wraps and spawns", 2, 0, 0x7FFF, 1, 0x8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen().clear();
        // The low byte picks the depth limit. The high byte 0xA5 must not disturb that choice and
        // is expected later in the child's word 114.
        put16(kDesc + descriptor::kMode, c.mode | 0xA500);
        put16(kCounter, c.counter);
        enemy_at(c.d);
        EXPECT_EQ(call(f_06048ABA, kEnemy, 0xFFFF0100, kCounter, kDesc), c.result);
        EXPECT_EQ(get16(kCounter), c.counter_after);
        EXPECT_EQ(spawned(), c.result == 1);
    }
    // The last child: heading half a turn off with its low byte cleared, the
    // first step taken, the words of the descriptor copied.
    put16(kEnemy + kHeading, 0x7FC0);
    put32(kEnemy + kHeight, 0x12345678);
    put16(kCounter, 7);
    put_vec(kChild + 52, fx(1), fx(2), 0);
    // Junk that the step has to overwrite, so the zero read back is not just memory left
    // untouched.
    put32(kChild + 64, 0x11111111);
    EXPECT_EQ(call(f_06048ABA, kEnemy, 0, kCounter, kDesc), 1u);
    EXPECT_EQ(get16(kChild + kHeading), 0xFF00u);
    EXPECT_EQ(get32(kChild + kHeight), 0x12345678u);
    EXPECT_EQ(get16(kChild + kSpeed), 0u);
    EXPECT_EQ(get32(kChild + 64), 0u); // speed 0: no velocity, no first step
    EXPECT_EQ(get32(kChild + 52), fx(1));
    EXPECT_EQ(get32(kChild + 8), kEnemy);
    EXPECT_EQ(get32(kChild + 76), fx(3));
    EXPECT_EQ(get32(kChild + 80), fx(-4));
    EXPECT_EQ(get32(kChild + 0xB0), fx(5));
    EXPECT_EQ(get32(kChild + 0xB4), fx(6));
    EXPECT_EQ(get16(kChild + 112), 0x0140u);
    EXPECT_EQ(get16(kChild + 114), 0xA5u);
    EXPECT_EQ(get16(kChild + 118), 0x00FFu);
}

TEST_F(SpawnTest, depth_band_step_reports_the_side_and_spawns_every_fourth_count) {
    struct Case {
        const char* name;
        u32 d, entry, counter;
        u32 result, counter_after;
    };
    // Less than 48.0 either way is inside the band; 48.0 itself stops, answers 0 and re-arms the
    // counter. Inside it, 2 stands for the parent at the entry's depth or less than 24.0 below it,
    // and 1 for the rest. The entry itself must also lie below -16.0. The negative depths are
    // written as 0u minus the distance.
    const Case cases[] = {
        {"band edge above counts", 0x002FFFFF, kEntryZ, 0, 1, 1},
        {"band edge below counts", 0u - 0x002FFFFF, kEntryZ, 0, 1, 1},
        {"48.0 above stops", 0x00300000, kEntryZ, 0, 0, 0xFFFF},
        {"48.0 below stops", 0u - 0x00300000, kEntryZ, 0, 0, 0xFFFF},
        {"at the depth is 2", 0, kEntryZ, 0, 2, 1},
        {"24.0 below is 1", 0u - 0x00180000, kEntryZ, 0, 1, 1},
        {"just inside 24.0 below is 2", 0u - 0x0017FFFF, kEntryZ, 0, 2, 1},
        {"just above is 1", 1, kEntryZ, 0, 1, 1},
        {"entry at -16.0 stops", 0, 0xFFF00000, 0, 0, 0xFFFF},
        {"entry just below -16.0 counts", 0, 0xFFEFFFFF, 0, 2, 1},
        {"re-armed counter spawns", 0, kEntryZ, 0xFFFF, 2, 0},
        {"0x7FFF wraps and spawns", 0, kEntryZ, 0x7FFF, 2, 0x8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen().clear();
        put32(kEntryA + 32, c.entry);
        put16(kCounter, c.counter);
        // The row's own entry depth is passed, since d would otherwise be measured from kEntryZ in
        // the rows that move the entry.
        enemy_at(c.d, c.entry);
        mark_saved();
        EXPECT_EQ(call(f_06048B8E, kEnemy, kCounter, kDesc, 0x5555), c.result);
        expect_saved();
        EXPECT_EQ(get16(kCounter), c.counter_after);
        EXPECT_EQ(spawned(), (c.counter_after & 3) == 0 && c.result != 0);
    }
    EXPECT_EQ(get16(kChild + 112), 0x0140u);
    EXPECT_EQ(get16(kChild + 118), 0x00FFu);
    // A failed spawn still reports the side.
    answer()[kSpawner] = 0;
    put32(kEntryA + 32, kEntryZ);
    enemy_at(0);
    // 3 advances to 4, a spawning count, so the spawner really is asked and fails.
    put16(kCounter, 3);
    EXPECT_EQ(call(f_06048B8E, kEnemy, kCounter, kDesc), 2u);
}

TEST_F(SpawnTest, selector_picks_the_step_and_the_child_handler_of_the_copy) {
    struct Case {
        const char* name;
        u32 stage, state;
        u32 step, handler;
    };
    // The stage decides before the state word: the first row has state 1, which at stage 2 picks
    // the falling step. The last row shows that the whole word is compared, since its low byte
    // alone is 1.
    const Case cases[] = {
        {"stage 5 whatever the state", 5, 1, kChildSide, kLandingChild},
        {"state word 1", 2, 1, kChildFalling, kFallingChild},
        {"state word 0", 2, 0, kChildNormal, kNormalChild},
        {"state word 2", 2, 2, kChildNormal, kNormalChild},
        {"state word 0x0101", 2, 0x0101, kChildNormal, kNormalChild},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen().clear();
        answer()[c.step] = 2;
        put32(kStagePhase, c.stage);
        put16(kEntryA + kEntryState, c.state);
        // Nine longs make the 36 bytes below kStack. The seventh, at offset 24, is the handler
        // field, and its 0xDEAD has to be replaced by the selector's choice.
        std::initializer_list<u32> copy = {1, 2, 3, 4, 5, 6, 0xDEAD, 8, 9};
        const u32 sp = kStack - 36;
        mark_saved();
        EXPECT_EQ(call_stacked(f_06048A3E, kEnemy, 0x0400, kCounter, 0x7777, copy), 2u);
        expect_saved();
        EXPECT_EQ(get32(sp + 24), c.handler);
        const auto made = calls_to(c.step);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].r4, kEnemy);
        if (c.step == kChildNormal) {
            EXPECT_EQ(made[0].r5, 0x0400u);
            EXPECT_EQ(made[0].r6, kCounter);
            EXPECT_EQ(made[0].r7, sp);
        } else {
            EXPECT_EQ(made[0].r5, kCounter);
            EXPECT_EQ(made[0].r6, sp);
            if (c.step == kChildFalling) { EXPECT_EQ(made[0].r7, 0x7777u); }
            if (c.step == kChildSide) {
                // The side step needs a side word, and the selector lends it one from the stack
                // just below the copy, set to zero. The caller's slot therefore keeps no side from
                // this path.
                EXPECT_EQ(made[0].r7, sp - 12);
                EXPECT_EQ(get16(sp - 12), 0u);
            }
        }
    }
}

} // namespace
} // namespace kit_d_test
