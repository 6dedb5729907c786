// Objects riding a frame, the proximity tests and the progress-indexed
// spawn list fill.
#include "tests/recompiled/saturn/mnk/enemies_d/kit_fixture.h"

namespace kit_d_test {
namespace {

// Pins the frame-riding shifts, the two proximity tests and the spawn list fill by calling each
// routine on hand-written memory and reading the fields back. FrameTest plants two frame entries
// and an object, so a result shows which frame was used. ProximityTest sends both test variants
// through one helper that resets the log and the output word, so return value, callee order and
// stored distance can be compared. SpawnFillTest writes a 16-long table and a zero-terminated
// list, then checks which longs of the list change.
constexpr u32 kSurface = kLinkedEntryTable + 0x140;
constexpr u32 kLinked = kLinkedEntryTable + 3 * 0x140;

// The two frames carry different motion and depth, so a routine reading the wrong one gives
// different numbers. The surface frame is reached through the pointer at kShadowPlane1, the other
// through the slot's own link field.
class FrameTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        put32(kShadowPlane1, kSurface);
        put32(kSlot + kit_slot::kLink, kLinked);
        frame(kSurface, fx(7), fx(1), u32(-fx(2)));
        frame(kLinked, fx(9), fx(3), fx(4));
        put_vec(kSlot + 52, fx(100), fx(50), fx(40));
        put_vec(kSlot + 76, fx(1), fx(2), fx(3));
    }
    void frame(u32 at, u32 depth, u32 dx, u32 dy) {
        put32(at + 32, depth);
        put32(at + 48, dx);
        put32(at + 52, dy);
    }
};

// The frame's motion is subtracted: the surface frame's (1, -2) takes (100, 50) to (99, 52), and
// the linked frame's (3, 4) takes it to (97, 46). The first routine also sets z to the frame's
// depth plus the long at +84, 7 + 3 = 10. The last one leaves the position alone and shifts the
// pair at +76, (1, 2) to (-2, -2).
TEST_F(FrameTest, objects_shift_against_their_frame) {
    struct Case {
        SH2Fn f;
        u32 x, y, z, ox, oy;
    } const cases[] = {
        {f_06045D1A, fx(99), fx(52), fx(10), fx(1), fx(2)},
        {f_06045D3E, fx(99), fx(52), fx(40), fx(1), fx(2)},
        {f_06045D66, fx(97), fx(46), fx(40), fx(1), fx(2)},
        {f_06045D7C, fx(100), fx(50), fx(40), u32(-fx(2)), u32(-fx(2))},
    };
    for (const Case& c : cases) {
        // The routines change the object in place, so it is rebuilt for each case; otherwise the
        // shifts would add up.
        SetUp();
        call(c.f, kSlot);
        EXPECT_EQ(get32(kSlot + 52), c.x);
        EXPECT_EQ(get32(kSlot + 56), c.y);
        EXPECT_EQ(get32(kSlot + 60), c.z);
        EXPECT_EQ(get32(kSlot + 76), c.ox);
        EXPECT_EQ(get32(kSlot + 80), c.oy);
        EXPECT_EQ(get32(kSlot + 84), fx(3));
    }
    // This relies on the last case above having left the position at (100, 50, 40) and the long at
    // +84 at 3.0.
    frame(kSurface, fx(7), 0, 0); // a still frame still gives the depth
    call(f_06045D1A, kSlot);
    EXPECT_EQ(get32(kSlot + 52), fx(100));
    EXPECT_EQ(get32(kSlot + 60), fx(10));
}

class ProximityTest : public KitTest {
  protected:
    // Record at screen (x, y) with size byte 8; margins 2.0 and 0.
    u32 test(bool reporting, i32 x, i32 y, double distance, u32 margin = fx(2), u32 screen = 0) {
        // The size byte is in whole units and the margin is 16.16, so with the default margin the
        // reach is 8 + 2 = 10.0.
        put_bytes(kRecord, {8});
        put16(kRecord + 12, u32(x));
        put16(kRecord + 14, u32(y));
        answers().distance = fx(distance);
        log().clear();
        // A marker no case uses as a distance, so an untouched word can be told from a written
        // one.
        put32(kWord, 0x5555);
        mark_saved();
        const u32 r0 = reporting ? call(f_06045EAE, kRecord, margin, kWord, screen)
                                 : call(f_06045E40, kRecord, margin, screen);
        expect_saved();
        return r0;
    }
};

// A distance must exceed the reach to give 1; exactly 10.0 gives 0. The comparison is signed: a
// margin of -9.0 makes the reach -1.0, which even distance 0 exceeds. A y above 56 gives 0 at any
// distance tried here, and -1 means off screen. The screen margin is a signed low half, so 0xFFF0
// narrows the half width from 176 to 160 and x 170 falls outside.
TEST_F(ProximityTest, three_way_results) {
    struct Case {
        const char* name;
        i32 x, y;
        double distance;
        u32 margin, screen;
        u32 result;
    } const cases[] = {
        {"far and on screen", 0, 0, 10.5, fx(2), 0, 1},
        {"at the reach", 0, 0, 10, fx(2), 0, 0},
        {"within the reach", 0, 56, 3, fx(2), 0, 0},
        {"screen y 56 still tests", 0, 56, 20, fx(2), 0, 1},
        {"screen y 57", 0, 57, 20, fx(2), 0, 0},
        {"on the box edge: off screen", 176, 0, 20, fx(2), 0, 0xFFFFFFFF},
        {"inside the widened box", 176, 0, 20, fx(2), 1, 1},
        {"a shrunk box", 170, 0, 20, fx(2), 0xFFF0, 0xFFFFFFFF},
        {"the margin's low half only", 176, 0, 20, fx(2), 0x10000, 0xFFFFFFFF},
        {"no player: distance 0", 0, 0, 0, fx(2), 0, 0},
        {"no player, negative reach", 0, 0, 0, u32(-fx(9)), 0, 1},
        {"far above the screen", 0, -200, 20, fx(2), 0, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        for (bool reporting : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << " " << reporting);
            EXPECT_EQ(test(reporting, c.x, c.y, c.distance, c.margin, c.screen), c.result);
            EXPECT_EQ(get32(kWord), reporting ? fx(c.distance) : 0x5555u);
        }
    }
}

// At y 60 the plain test returns before calling anything, while the reporting one still measures
// and stores the distance. The last call fixes the order for the reporting test: distance first,
// then the screen test, then the size conversion.
TEST_F(ProximityTest, only_the_reporting_test_measures_below_the_line) {
    EXPECT_EQ(test(false, 0, 60, 20), 0u);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(test(true, 0, 60, 20), 0u);
    EXPECT_EQ(log().size(), 1u);
    EXPECT_EQ(get32(kWord), fx(20));
    EXPECT_EQ(test(true, 0, 0, 20, fx(2), 0x0005), 1u);
    EXPECT_EQ(log()[1], (Call{kit_callee::kOffScreen, kRecord, 5}));
    EXPECT_EQ(log()[2], (Call{kit_callee::kIntToFixed, 8, 0}));
}

class SpawnFillTest : public KitTest {};

// The index is the progress divided by 16, rounded down, so 15 still picks entry 0 and 255 picks
// the last. Entries are 12 bytes apart and only their first long is replaced. The walk stops at
// the zero long at +36, so the value at +48 must survive.
TEST_F(SpawnFillTest, entries_take_the_table_long_for_the_progress) {
    struct Case {
        u32 progress, index;
    } const cases[] = {{0, 0}, {15, 0}, {16, 1}, {255, 15}, {0x80, 8}};
    for (u32 i = 0; i < 16; i++)
        put32(kList + 4 * i, 0x06100000 + i);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        put32(kGameProgress, c.progress);
        for (u32 e = 0; e < 3; e++) {
            put32(kWord + 12 * e, 0x1111);
            put32(kWord + 12 * e + 4, 0x2222);
        }
        put32(kWord + 36, 0);
        put32(kWord + 48, 0x3333);
        call(f_06045DD8, kWord, kList);
        for (u32 e = 0; e < 3; e++) {
            EXPECT_EQ(get32(kWord + 12 * e), 0x06100000 + c.index);
            EXPECT_EQ(get32(kWord + 12 * e + 4), 0x2222u);
        }
        EXPECT_EQ(get32(kWord + 36), 0u);
        EXPECT_EQ(get32(kWord + 48), 0x3333u);
    }
}

// Both entries are cleared, so a zero just written does not stop the walk. Afterwards the list
// begins with its own terminator, and a later fill with a nonzero table long finds nothing to
// replace.
TEST_F(SpawnFillTest, a_table_long_of_0_empties_the_list) {
    put32(kGameProgress, 0);
    put32(kList, 0);
    put32(kList + 4, 0x0610AAAA);
    put32(kWord, 0x1111);
    put32(kWord + 12, 0x1111);
    call(f_06045DD8, kWord, kList);
    EXPECT_EQ(get32(kWord), 0u);
    EXPECT_EQ(get32(kWord + 12), 0u);
    put32(kGameProgress, 16);
    call(f_06045DD8, kWord, kList);
    EXPECT_EQ(get32(kWord + 12), 0u);
}

} // namespace
} // namespace kit_d_test
