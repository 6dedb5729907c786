// The child spawners: one child at a position, formations turned by an angle
// or not, and one child linked to its parent.
#include "tests/recompiled/saturn/mnk/enemies_b/kit_fixture.h"

namespace {
using namespace kit_test;

constexpr u32 kOrigin = slot_at(230);
// The formation spawners take an address 16 bytes into the parent's slot, not the start of the
// slot.
constexpr u32 kOriginRecord = kOrigin + 16;
constexpr u32 kTop = slot_at(319), kBelowTop = slot_at(318);

// The spawners search slots 256 to 319, emptied before each test. The direction table holds a
// straight line, not a sine, so each entry is different and a wrong index cannot pass unnoticed.
class ChildSpawnerTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        clear_slots(256, 64);
        put_vec(kOrigin + kX, 0x00100000, 0x00200000, 0x00300000);
        // The 256 directions need 64 more entries, because the cosine is read 64 entries further
        // on without wrapping.
        for (u32 i = 0; i < 320; i++)
            put16(kDirectionXTable + 2 * i, u32(5 * i32(i) - 700));
    }
    static i32 s(u32 d) { return 5 * i32(d) - 700; }
    static i32 co(u32 d) { return s(d + 64); }
};

TEST_F(ChildSpawnerTest, a_child_at_a_position_takes_the_low_halves_of_its_stack_words) {
    // Stale values planted in the free slot show which fields a spawn clears and which it leaves
    // for its caller to set.
    put32(kTop + kVelocityX, 0x12345678);
    put16(kTop + 114, 0x7777);
    mark_saved();
    const u32 child = call_stacked(f_0603217A, {kHandlerA, 0x00010000, 0xFFFE8000, 0x00030000},
                                   {0xFFFF8040, 0x12340009, 256, 0x8040});
    expect_saved();
    EXPECT_EQ(child, kTop);
    EXPECT_EQ(get32(kTop + 4), kHandlerA);
    EXPECT_EQ(get32(kTop + kX), 0x00010000u);
    EXPECT_EQ(get32(kTop + kY), 0xFFFE8000u);
    EXPECT_EQ(get32(kTop + kZ), 0x00030000u);
    EXPECT_EQ(get16(kTop + kHeading), 0x8040u);
    EXPECT_EQ(get16(kTop + 112), 9u);
    EXPECT_EQ(get16(kTop + 114), 0u);
    EXPECT_EQ(get32(kTop + kVelocityX), 0x12345678u);
    // Slot 319 taken: the downward search finds 318.
    EXPECT_EQ(call_stacked(f_0603217A, {kHandlerA, 0, 0, 0}, {0, 0, 256, 0x8040}), kBelowTop);
    // Counts of 0 find nothing and write nothing.
    for (u32 count : {0u, 0x8000u})
        EXPECT_EQ(call_stacked(f_0603217A, {kHandlerA, 0, 0, 0}, {0, 0, 256, count}), 0u);
    EXPECT_EQ(get8(slot_at(317)), 0u);
}

// In the direction word 0x0200 turns the offsets, 0x0100 adds the angle to the heading, and the
// low byte is the heading's high byte. 0xFC05 has neither bit, which leaves 0x0500.
TEST_F(ChildSpawnerTest, a_formation_turns_the_marked_offsets_and_adds_the_angle_to_the_marked_headings) {
    struct Case {
        const char* name;
        u32 angle, direction;
        bool turned;
        u32 heading;
    } const cases[] = {
        {"turned by the angle's high byte", 0x40FF, 0x0305, true, 0x45FF},
        {"angle added, wrapping", 0xC000, 0x01C0, false, 0x8000},
        {"high bits have no effect", 0x40FF, 0xFC05, false, 0x0500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool wide : {false, true}) {
            SCOPED_TRACE(wide);
            clear_slots(256, 64);
            const i32 ox = -3, oy = 5;
            if (wide) {
                // A wide entry adds a Z offset and a second parameter, making it 16 bytes against
                // 12. A zero in place of the next handler ends the list.
                put_entry(kList, kHandlerA, {u16(ox), u16(oy), 2, u16(c.direction), 7, 8});
                put32(kList + 16, 0);
            } else {
                put_entry(kList, kHandlerA, {u16(ox), u16(oy), u16(c.direction), 7});
                put32(kList + 12, 0);
            }
            mark_saved();
            const u32 child =
                call_stacked(wide ? f_060322D0 : f_060321C2, {kOriginRecord, kList, c.angle, 256}, {0x8040});
            expect_saved();
            EXPECT_EQ(child, kTop);
            const u32 d = (c.angle & 0xFFFF) >> 8;
            // For angle 0x40FF d is 0x40, so s is -380 and co is -60. X moves by (-3 * -60 - 5 *
            // -380) << 8 = 0x82000 and Y by 0x34800. Unturned offsets are whole units.
            const u32 dx = c.turned ? u32(ox * co(d) - oy * s(d)) << 8 : u32(ox) << 16;
            const u32 dy = c.turned ? u32(ox * s(d) + oy * co(d)) << 8 : u32(oy) << 16;
            EXPECT_EQ(get32(kTop + kX), 0x00100000 + dx);
            EXPECT_EQ(get32(kTop + kY), 0x00200000 + dy);
            EXPECT_EQ(get32(kTop + kZ), wide ? 0x00320000u : 0x00300000u);
            // The heading uses the full angle, low byte included: 0x0500 + 0x40FF is 0x45FF.
            EXPECT_EQ(get16(kTop + kHeading), c.heading);
            EXPECT_EQ(get16(kTop + 112), 7u);
            EXPECT_EQ(get16(kTop + 114), wide ? 8u : 0u);
        }
    }
}

TEST_F(ChildSpawnerTest, a_formation_stops_at_the_first_full_spawn_and_an_empty_one_returns_r13) {
    fill_slots(256, 63); // room for one, at 319
    put_entry(kList, kHandlerA, {1, 2, 0, 0, 3, 4});
    put_entry(kList + 16, kHandlerB, {1, 2, 0, 0, 3, 4});
    put_entry(kList + 32, kHandlerC, {1, 2, 0, 0, 3, 4});
    put32(kList + 48, 0);
    // The result is 0 although the first child was made, so a caller cannot take 0 to mean that
    // nothing was spawned.
    EXPECT_EQ(call_stacked(f_060322D0, {kOriginRecord, kList, 0, 256}, {0x40}), 0u);
    EXPECT_EQ(get32(kTop + 4), kHandlerA);
    EXPECT_EQ(get32(kTop + kX), 0x00110000u);
    EXPECT_EQ(get16(kTop + 114), 4u);
    put32(kList, 0);
    // With an empty list no spawn sets the result, and the caller's r13 comes back; the value is
    // chosen to be recognisable.
    ctx.r[13] = 0x13131313;
    EXPECT_EQ(call_stacked(f_060321C2, {kOriginRecord, kList, 0, 256}, {0x40}), 0x13131313u);
}

// The child gets its handler, the parent's address and the parent's kind byte. Position and
// heading keep their stale values, so the caller or the child's handler has to set them.
TEST_F(ChildSpawnerTest, a_linked_child_gets_only_the_parent_link) {
    put_bytes(kOrigin, {0x89});
    put_vec(kTop + kX, 0x1111, 0x2222, 0x3333);
    put16(kTop + kHeading, 0x4444);
    mark_saved();
    EXPECT_EQ(call(f_060323E8, kOrigin, kHandlerA, 256, 0xFFFF8040), kTop);
    expect_saved();
    EXPECT_EQ(get32(kTop + 4), kHandlerA);
    EXPECT_EQ(get32(kTop + 8), kOrigin);
    EXPECT_EQ(get8(kTop + 0x99), 0x89u);
    EXPECT_EQ(get32(kTop + kX), 0x1111u);
    EXPECT_EQ(get16(kTop + kHeading), 0x4444u);
    fill_slots(256, 64);
    EXPECT_EQ(call(f_060323E8, kOrigin, kHandlerA, 256, 0x40), 0u);
}

} // namespace
