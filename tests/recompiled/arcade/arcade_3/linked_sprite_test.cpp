// The sprite at linked entry 4's depth: set-up and first draw in one call,
// its depth following the entry each frame, the frame step alone after.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kSlot = slot_at(240);
constexpr u32 kEntries = 0x060C1BB4, kEntryBytes = 0x140;
constexpr u32 kClear = 0x06027A44, kLink = 0x060136A4, kVelocity = 0x060315C4, kDepth = 0x060136F0,
              kQueue = 0x0600DBAE;

// Just the velocity and queue calls are recorded, so order() shows their sequence and nothing of
// the other callees.
class LinkedSprite : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kVelocity, kQueue>();
        put8(kSlot, 1);
        // Entry 2 of the table is the one in use with id 4.
        put16(kEntries + 2 * kEntryBytes, 0x8000);
        // The id differs from the table index, so the handler has to search for 4; taking it as an
        // index would reach another entry.
        put16(kEntries + 2 * kEntryBytes + 2, 4);
        put32(kEntries + 2 * kEntryBytes + 32, 0x00300000);
    }
    void frame() { routine(p_arcade_3::f_060E4412, kSlot); }
    std::vector<u32> order() const {
        std::vector<u32> v;
        for (const Call& c : g_calls)
            v.push_back(c.at);
        return v;
    }
};

TEST_F(LinkedSprite, first_call_sets_up_links_and_draws_at_the_entrys_depth) {
    // All bits are set in both longs beforehand so that the zeros checked below must come from
    // set-up.
    put32(kSlot + 0xA4, 0xFFFFFFFF);
    put32(kSlot + 0xB8, 0xFFFFFFFF);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot), 1u) << "the kind byte stays the spawner's";
    EXPECT_EQ(get8(kSlot + 16), 120u);
    EXPECT_EQ(get16(kSlot + 20), 71u);
    EXPECT_EQ(get16(kSlot + 22), 0x80u);
    EXPECT_EQ(get16(kSlot + 24), 0x27F0u);
    EXPECT_EQ(get16(kSlot + 102), 0x27F0u);
    EXPECT_EQ(get32(kSlot + 52), 0u);
    // This is -520.0 in 16.16 fixed point.
    EXPECT_EQ(get32(kSlot + 56), 0xFDF80000u);
    // The depth is the entry's 48.0 plus the sprite's own offset of 10.0, which is kept at +84.
    EXPECT_EQ(get32(kSlot + 60), 0x00300000u + 0x000A0000u);
    EXPECT_EQ(get32(kSlot + 84), 0x000A0000u);
    EXPECT_EQ(get16(kSlot + 88), 0x280u);
    EXPECT_EQ(get16(kSlot + 98), 0x100u);
    EXPECT_EQ(get32(kSlot + 108), 0x060E7DACu);
    EXPECT_EQ(get16(kSlot + 0x8E), 9u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x84u);
    EXPECT_EQ(get8(kSlot + 0x96), 10u);
    EXPECT_EQ(get16(kSlot + 0x9E), 0x7000u);
    EXPECT_EQ(get32(kSlot + 0xA0), kEntries + 2 * kEntryBytes);
    EXPECT_EQ(get32(kSlot + 0xA4), 0u);
    EXPECT_EQ(get32(kSlot + 0xB8), 0u);
    // The velocity is set before the sprite is queued, and both calls get the sprite part at +16,
    // not the start of the slot.
    EXPECT_EQ(order(), (std::vector<u32>{kVelocity, kQueue}));
    EXPECT_EQ(g_calls[0].r4, kSlot + 16);
    EXPECT_EQ(g_calls[1].r4, kSlot + 16);
}

TEST_F(LinkedSprite, later_frames_follow_the_entry_and_keep_x_and_y) {
    frame();
    for (u32 phase : {1u, 2u}) {
        SCOPED_TRACE(phase);
        put8(kSlot + 2, phase);
        // Set-up writes the word at +88, so this filler surviving proves that it did not run
        // again.
        put32(kSlot + 88, 0x12340000);
        // The entry's depth changes with each pass, so a depth kept from an earlier frame would
        // fail. For phase 1, just under -16.0 plus 10.0 gives 0xFFF9FFFF.
        put32(kEntries + 2 * kEntryBytes + 32, 0xFFF00000 - phase);
        g_calls.clear();
        frame();
        EXPECT_EQ(get32(kSlot + 60), 0xFFFA0000u - phase);
        EXPECT_EQ(get32(kSlot + 56), 0xFDF80000u);
        EXPECT_EQ(get32(kSlot + 88), 0x12340000u) << "no set-up";
        EXPECT_EQ(order(), std::vector<u32>{kQueue});
        EXPECT_EQ(get8(kSlot + 2), phase);
    }
}

} // namespace
