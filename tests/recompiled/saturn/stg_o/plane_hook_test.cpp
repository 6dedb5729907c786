// The hook on stage 3's second plane: its states picked through the
// overlay's jump table, the waits at their exact thresholds, the 270-frame
// hold, the retries while no streaming slot is free, and the final set-up
// that leaves the state byte to the plane's new records.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

// The entry is the second of a row of 0x140-byte records, the same size that the fill and snapshot
// loops cover.
constexpr u32 kEntry = 0x060C970C + 0x140;
constexpr u32 kJumpTable = 0x060E0038;
constexpr u32 kEndKind = 0x06007D94;
constexpr u32 kQueueSet = 0x06011C92;
constexpr u32 kStreamer = 0x060273D2;
constexpr u32 kFill = 0x06011666;
constexpr u32 kSetUpEntry = 0x06024F4C;
using EndKind = Answer<kEndKind>;
using QueueSet = Answer<kQueueSet>;
using Streamer = Answer<kStreamer>;
using Fill = Answer<kFill>;
using SetUpEntry = Answer<kSetUpEntry>;

// The actions' distances from the table base, as the table holds them.
enum Action : u16 {
    // kAdvance and kAdvanceToo are separate targets with the same tested effect, a step to the
    // next state; both are kept so that each table distance is exercised.
    kAdvance = 0x1E,
    kTurnAtX = 0x22,
    kSlowAtY = 0x46,
    kHold = 0x66,
    kAdvanceToo = 0x9A,
    kStopAtY = 0x9E,
    kEndHolders = 0xC4,
    kStream = 0xDE,
    kSetUpAnew = 0xF4,
    kReturnOnly = 0x112,
};

// The calls with only the argument registers each callee takes kept.
std::vector<Call> arguments(std::vector<Call> calls, std::vector<int> counts) {
    // Registers past a callee's argument count hold leftovers, so they are zeroed before
    // comparing: a count of 1 clears r5, r6 and r7. Calls beyond the list of counts stay as they
    // are, and a surplus call still fails the comparison by its number.
    for (size_t i = 0; i < calls.size() && i < counts.size(); i++) {
        u32* r[] = {&calls[i].r4, &calls[i].r5, &calls[i].r6, &calls[i].r7};
        for (int n = counts[i]; n < 4; n++)
            *r[n] = 0;
    }
    return calls;
}

class PlaneHookTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kEndKind, EndKind::fn);
        stand_in(kQueueSet, QueueSet::fn);
        stand_in(kStreamer, Streamer::fn);
        stand_in(kFill, Fill::fn);
        stand_in(kSetUpEntry, SetUpEntry::fn);
        Streamer::value() = 0;
        // Filling the record with a non-zero pattern makes a stray write, even of zero, show up in
        // a snapshot.
        for (u32 i = 0; i < 0x140; i += 4)
            put32(kEntry + i, 0x11111111);
    }
    // Puts the action at state 5 of the table, the rest doing nothing.
    void at_state(Action a, u8 state = 5) {
        // The table has eleven halfwords, for states 0 to 10. All are set to the bare return first
        // and the wanted one is written after, as the reverse order would wipe it. A test with a
        // second action must add it after this call.
        for (u32 k = 0; k < 11; k++)
            put16(kJumpTable + 2 * k, kReturnOnly);
        put16(kJumpTable + 2 * state, a);
        // The state byte carries bit 7 along with the number, so state 5 is stored as 0x85;
        // state() returns it with that bit.
        put_bytes(kEntry + 0xBD, {u8(0x80 | state)});
    }
    void step() { run_handler(p_stg_o::f_060E0004, kEntry); }
    u32 state() const { return get8(kEntry + 0xBD); }
    std::vector<u32> snapshot() const {
        std::vector<u32> s;
        for (u32 i = 0; i < 0x140; i += 4)
            s.push_back(get32(kEntry + i));
        return s;
    }
};

// The comparisons are strict and signed: x must be below 448.0 and y above 1280.0 or 1920.0, so
// one unit in the last place of the 16.16 value decides. 0x80000000 counts as a far negative x and
// passes. The plain actions get the fill pattern as their position, which leaves the record
// unchanged.
TEST_F(PlaneHookTest, waits_pass_only_beyond_their_positions) {
    struct Write {
        u32 offset, value;
    };
    struct Case {
        const char* name;
        Action action;
        u32 offset, position;
        bool passes;
        std::vector<Write> writes;
    } const cases[] = {
        {"x at 448.0 waits", kTurnAtX, 24, 0x01C00000, false, {}},
        {"x below 448.0 turns",
         kTurnAtX,
         24,
         0x01BFFFFF,
         true,
         {{60, 0}, {64, 0x40000}, {72, 0x300}, {76, 0x800}}},
        {"negative x turns",
         kTurnAtX,
         24,
         0x80000000,
         true,
         {{60, 0}, {64, 0x40000}, {72, 0x300}, {76, 0x800}}},
        {"y at 1280.0 waits", kSlowAtY, 28, 0x05000000, false, {}},
        {"y past 1280.0 slows and holds 270 frames",
         kSlowAtY,
         28,
         0x05000001,
         true,
         {{64, 0}, {76, 0x1000}, {0xC8, 0x010E1111}}},
        {"y at 1920.0 waits", kStopAtY, 28, 0x07800000, false, {}},
        {"y past 1920.0 stops",
         kStopAtY,
         28,
         0x07800001,
         true,
         {{52, 0}, {56, 0}, {64, 0}, {68, 0}, {76, 0}, {80, 0}}},
        {"plain advance", kAdvance, 24, 0x11111111, true, {}},
        {"the second plain advance", kAdvanceToo, 24, 0x11111111, true, {}},
        {"the bare return", kReturnOnly, 24, 0x11111111, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 0x140; i += 4)
            put32(kEntry + i, 0x11111111);
        at_state(c.action, 3);
        put32(kEntry + c.offset, c.position);
        // The expected record is taken after the state and position are in place, then patched
        // with the listed writes. Comparing the whole record also proves that nothing else
        // changed.
        std::vector<u32> want = snapshot();
        // Offsets become word indexes. The hold count is a halfword at 0xC8, so its expected word
        // is 0x010E, or 270, above the untouched pattern 0x1111.
        for (const Write& w : c.writes)
            want[w.offset / 4] = w.value;
        // The state at 0xBD is the second byte of the big-endian word at 0xBC, so the mask
        // replaces bits 16 to 23, taking 0x83 to 0x84.
        if (c.passes) want[0xBC / 4] = (want[0xBC / 4] & 0xFF00FFFF) | 0x00840000;
        step();
        EXPECT_EQ(snapshot(), want);
    }
}

// The count is lowered first and then tested for going below zero. From 270, the first 270 calls
// bring it to 0 with the state unchanged, and the next call makes it 0xFFFF and moves on.
TEST_F(PlaneHookTest, the_hold_lasts_270_calls_then_heads_back) {
    at_state(kSlowAtY, 1);
    put16(kJumpTable + 2 * 2, kHold);
    // 0x0600 is 1536.0, past the 1280.0 limit, so the first step loads the count and enters state
    // 2.
    put32(kEntry + 28, 0x06000000);
    step();
    ASSERT_EQ(state(), 0x82u);
    for (int i = 0; i < 270; i++)
        step();
    EXPECT_EQ(state(), 0x82u);
    EXPECT_EQ(get16(kEntry + 0xC8), 0u);
    step();
    EXPECT_EQ(state(), 0x83u);
    EXPECT_EQ(get16(kEntry + 0xC8), 0xFFFFu);
    // The word at 64 becomes -4.0, the opposite of the 4.0 set when the plane turned, which is
    // what sends it back.
    const std::pair<u32, u32> set[] = {{60, 0x8000}, {64, 0xFFFC0000}, {68, 0},
                                       {72, 0x300},  {76, 0x1000},     {80, 0}};
    for (auto [offset, value] : set)
        EXPECT_EQ(get32(kEntry + offset), value) << offset;
}

TEST_F(PlaneHookTest, ends_the_holders_and_retries_the_streamer_until_a_slot_is_free) {
    at_state(kEndHolders, 6);
    put16(kJumpTable + 2 * 7, kStream);
    step();
    EXPECT_EQ(state(), 0x87u);
    // An answer of -1 means no free slot: the state stays at 7 and the next call asks again. Two
    // refusals and one success give the three equal streamer calls in the log.
    Streamer::value() = 0xFFFFFFFF;
    step();
    step();
    EXPECT_EQ(state(), 0x87u);
    Streamer::value() = 0;
    step();
    EXPECT_EQ(state(), 0x88u);
    const std::vector<Call> want{
        {kEndKind, 0x060E0BD0, 208, 48, 0, kReturn}, {kQueueSet, 14, 0, 0, 0, kReturn},
        {kStreamer, 14, 0x800, 0, 0, kReturn},       {kStreamer, 14, 0x800, 0, 0, kReturn},
        {kStreamer, 14, 0x800, 0, 0, kReturn},
    };
    // Ending the holders and setting the queue both happen in the first step, before the streamer
    // is tried at all.
    EXPECT_EQ(arguments(log(), {3, 1, 2, 2, 2}), want);
}

TEST_F(PlaneHookTest, the_new_set_up_gives_the_later_placements_without_advancing) {
    at_state(kSetUpAnew, 10);
    // The fill address is read through this pointer, so the 0x060F0000 expected below shows that
    // the stored value is used and not the address of the pointer.
    put32(0x060E8D00, 0x060F0000);
    step();
    EXPECT_EQ(state(), 0x8Au);
    EXPECT_EQ(get32(kEntry + 0xE4), 0x060EE2A0u);
    const std::vector<Call> want{
        {kFill, 0x060F0000, 0x1000, 0, 0, kReturn},
        {kSetUpEntry, 0x060E8D80, kEntry, 0x060EE638, 0, kReturn},
    };
    EXPECT_EQ(arguments(log(), {3, 4}), want);
}

TEST_F(PlaneHookTest, states_past_the_table_do_nothing) {
    at_state(kAdvance, 3);
    // State 11 is the first without a table entry, tried with and without bit 7, and 0xFF is the
    // highest byte. Reading the table for these would jump to whatever follows it.
    for (u8 s : {u8(0x8B), u8(0xFF), u8(0x0B)}) {
        put_bytes(kEntry + 0xBD, {s});
        const std::vector<u32> before = snapshot();
        step();
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_o_test
