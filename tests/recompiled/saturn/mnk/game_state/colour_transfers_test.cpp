// vram_transfer_queue filled, emptied and served, and the colour blends and
// palette fades queued through it.
#include "tests/recompiled/saturn/mnk/game_state/game_state_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;

// Drives the queue routines and the blends on emulated memory and then reads the queue back. A
// queue entry is free while its first long is 0, and that long doubles as the colour count or the
// palette mark, so adding, emptying and serving all turn on it. A blend either queues one of its
// source lists directly or mixes the two into the colour RAM shadow and queues the shadow, and a
// palette fade looks up two colour lists and ends in the same kind of entry.
constexpr u32 kPalettes = 0x06040000;    // palette_table
constexpr u32 kPaletteSets = 0x06040100; // palette_set_table
constexpr u32 kListA = 0x06041000;
constexpr u32 kListB = 0x06041100;
constexpr u32 kDestination = 0x25F009E0;

u32 entry(u32 i) {
    return kVramTransferQueue + kQueueEntrySize * i;
}

class ColourTransfersTest : public GameStateTest {
  protected:
    void SetUp() override {
        GameStateTest::SetUp();
        put32(kGraphicsIndex + graphics_index::kPaletteTable, kPalettes);
        put32(kGraphicsIndex + graphics_index::kPaletteSetTable, kPaletteSets);
    }
    // The values only have to be non-zero, so that no entry looks free.
    void fill_queue() {
        for (u32 i = 0; i < kQueueEntries; i++)
            put32(entry(i), 0x100 + i);
    }
    // Reads 0x100 bytes from the start of the queue, so a refused entry that changed any field
    // there would show, not just a changed first long.
    std::vector<u32> queue_bytes() const {
        std::vector<u32> out;
        for (u32 a = kVramTransferQueue; a < kVramTransferQueue + 0x100; a += 4)
            out.push_back(get32(a));
        return out;
    }
    void colours(u32 list, u32 n, u16 value) {
        for (u32 i = 0; i < n; i++)
            put16(list + 2 * i, value);
    }
    // The blend of count colours at level to the destination, as a call with
    // the destination as the stack argument.
    void blend(u32 count, u32 level, u32 destination = kDestination) {
        // The fifth argument goes on the stack, as the SH-2 convention has it, and the stack
        // pointer is restored after the call.
        ctx.r[4] = kListA;
        ctx.r[5] = kListB;
        ctx.r[6] = count;
        ctx.r[7] = level;
        ctx.r[15] -= 4;
        put32(ctx.r[15], destination);
        run(f_06011ABC);
        ctx.r[15] += 4;
    }
};

TEST_F(ColourTransfersTest, a_full_queue_refuses_every_kind_of_entry_and_stays_as_it_was) {
    fill_queue();
    const auto before = queue_bytes();
    // The copy and both palette routines share the refusal: -1 in r0 and no write to the queue.
    for (SH2Fn fn : {f_06011CD0, f_06011C5E, f_06011C92}) {
        ctx.r[4] = 0x06050000;
        ctx.r[5] = 0x25F00000;
        ctx.r[6] = 16;
        run(fn);
        EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
        EXPECT_EQ(queue_bytes(), before);
    }
}

TEST_F(ColourTransfersTest, entries_take_the_first_free_slot_with_their_own_fields) {
    // Entries 0 and 2 are taken, so the copy lands in the gap at 1, the next palette in 3 and the
    // last in 4.
    put32(entry(0), 5);
    put32(entry(2), 7);
    put32(entry(1) + 4, 0xAAAAAAAA);
    ctx.r[4] = 0x06050000;
    ctx.r[5] = 0x25F00040;
    ctx.r[6] = 0x20;
    run(f_06011CD0);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get32(entry(1)), 0x20u);
    EXPECT_EQ(get32(entry(1) + 4), 0xAAAAAAAAu); // not written for a copy
    EXPECT_EQ(get32(entry(1) + 8), 0x06050000u);
    EXPECT_EQ(get32(entry(1) + 12), 0x25F00040u);

    ctx.r[4] = 0x06051000;
    run(f_06011C5E);
    // Palette entries hold 0x10000 instead of a count, and their pointer goes in the second long,
    // which copies do not write.
    EXPECT_EQ(get32(entry(3)), 0x10000u);
    EXPECT_EQ(get32(entry(3) + 4), 0x06051000u);

    // The set table holds 4-byte pointers, so index 0x12 is read from 0x06040100 + 0x48 =
    // 0x06040148.
    put32(kPaletteSets + 4 * 0x12, 0x06052000);
    ctx.r[4] = 0xFFFF0012; // only the low 16 bits count
    run(f_06011C92);
    EXPECT_EQ(get32(entry(4)), 0x10000u);
    EXPECT_EQ(get32(entry(4) + 4), 0x06052000u);
}

// The call reports success, but the count is also the in-use mark, so a count of 0 leaves a slot
// that the next request can take.
TEST_F(ColourTransfersTest, a_count_of_0_leaves_the_entry_free) {
    ctx.r[4] = 0x06050000;
    ctx.r[5] = 0x25F00000;
    ctx.r[6] = 0;
    run(f_06011CD0);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get32(entry(0)), 0u);
}

TEST_F(ColourTransfersTest, emptying_clears_only_the_first_longs) {
    fill_queue();
    put32(entry(3) + 8, 0x1234);
    run(f_06011BA8);
    for (u32 i = 0; i < kQueueEntries; i++)
        EXPECT_EQ(get32(entry(i)), 0u);
    EXPECT_EQ(get32(entry(3) + 8), 0x1234u);
}

TEST_F(ColourTransfersTest, service_stops_at_the_first_free_entry_and_keeps_the_old_fields) {
    stub<gs_entry::kDmaCopy>();
    stub<0x0600DED0>();
    // 0x1000 is still a copy, of 0x1000 colours or 0x2000 bytes, while 0x1001 is already served as
    // a palette through its second long.
    put32(entry(0), 0x1000);
    put32(entry(0) + 8, 0x06050000);
    put32(entry(0) + 12, 0x25F00000);
    put32(entry(1), 0x1001);
    put32(entry(1) + 4, 0x06051000);
    put32(entry(2), 3);
    put32(entry(2) + 8, 0x06052000);
    put32(entry(2) + 12, 0x25F00800);
    // Entries 3 and 4 are free, so the service stops at 3 and never reaches this one. It stays
    // queued.
    put32(entry(5), 4);
    run(f_06011BEC);
    ASSERT_EQ(addresses(), (std::vector<u32>{gs_entry::kDmaCopy, 0x0600DED0, gs_entry::kDmaCopy}));
    const auto copies = calls_to(gs_entry::kDmaCopy);
    // The DMA copy takes destination, source and byte count, in that order, whereas the entry
    // holds source before destination.
    EXPECT_EQ((std::vector<u32>{copies[0].r4, copies[0].r5, copies[0].r6}),
              (std::vector<u32>{0x25F00000, 0x06050000, 0x2000}));
    EXPECT_EQ(calls_to(0x0600DED0)[0].r4, 0x06051000u);
    EXPECT_EQ(copies[1].r6, 6u);
    for (u32 i = 0; i < 3; i++)
        EXPECT_EQ(get32(entry(i)), 0u);
    EXPECT_EQ(get32(entry(0) + 8), 0x06050000u);
    EXPECT_EQ(get32(entry(5)), 4u);
}

TEST_F(ColourTransfersTest, blend_levels_queue_a_b_or_the_staged_mixture) {
    struct Case {
        u32 level;
        u16 a, b;
        u32 source; // 0: the staging words
        u16 staged;
    };
    // Level 0 queues list A, and 32 or more queues list B. The compare is unsigned, since
    // 0xFFFFFFFF also gives B. At level 16, black to 0x7FFF gives 31 * 16 / 32 = 15 in each 5-bit
    // field, or 0x3DEF. At level 1 from 0x7FFF to black, the low field stays 31 while the other
    // two drop to 30, giving 0x7BDF, so the fields do not round alike. Bit 15 is dropped from a
    // mixture.
    const Case cases[] = {
        {0, 0x1234, 0x4321, kListA, 0},  {32, 0x1234, 0x4321, kListB, 0},
        {40, 0x1234, 0x4321, kListB, 0}, {0xFFFFFFFF, 0x1234, 0x4321, kListB, 0},
        {16, 0x0000, 0x7FFF, 0, 0x3DEF}, {1, 0x7FFF, 0x0000, 0, 0x7BDF},
        {5, 0x8000, 0x8000, 0, 0x0000},
    };
    // The staging place is the shadow at the destination's own colour RAM offset, here 0x9E0.
    const u32 shadow = kColourRamShadow + 0x9E0;
    for (const Case& c : cases) {
        SetUp();
        colours(kListA, 16, c.a);
        colours(kListB, 16, c.b);
        // The 17th word is a guard: a blend of 16 colours must leave it at 0x5555, and a direct
        // list must leave all 17.
        colours(shadow, 17, 0x5555);
        blend(16, c.level);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(get32(entry(0)), 16u) << c.level;
        EXPECT_EQ(get32(entry(0) + 8), c.source ? c.source : shadow) << c.level;
        EXPECT_EQ(get32(entry(0) + 12), kDestination);
        EXPECT_EQ(words_at(shadow, 17),
                  (c.source ? std::vector<u16>(17, 0x5555) : [&] {
                      std::vector<u16> w(16, c.staged);
                      w.push_back(0x5555);
                      return w;
                  }()))
            << c.level;
    }
}

TEST_F(ColourTransfersTest, odd_destination_stages_at_the_even_offset_and_queues_the_odd_one) {
    colours(kListA, 4, 0x0000);
    colours(kListB, 4, 0x7FFF);
    // SH-2 word writes need an even address, so the staging offset is rounded down from 0x9E1 to
    // 0x9E0. The entry's destination is passed on unrounded.
    blend(4, 16, kDestination + 1);
    EXPECT_EQ(words_at(kColourRamShadow + 0x9E0, 4), std::vector<u16>(4, 0x3DEF));
    EXPECT_EQ(get32(entry(0) + 8), kColourRamShadow + 0x9E0);
    EXPECT_EQ(get32(entry(0) + 12), kDestination + 1);
}

TEST_F(ColourTransfersTest, blend_into_a_full_queue_still_stages_its_colours) {
    fill_queue();
    colours(kListA, 2, 0x0000);
    colours(kListB, 2, 0x7FFF);
    // The mixture is written before a queue slot is sought, so a -1 does not mean the shadow is
    // unchanged.
    blend(2, 8);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_NE(get16(kColourRamShadow + 0x9E0), 0u);
}

TEST_F(ColourTransfersTest, blend_of_no_colours_stages_nothing_and_leaves_the_entry_free) {
    colours(kColourRamShadow + 0x9E0, 1, 0x5555);
    blend(0, 8);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get32(entry(0)), 0u);
    EXPECT_EQ(get16(kColourRamShadow + 0x9E0), 0x5555u);
}

TEST_F(ColourTransfersTest, palette_fade_blends_the_colour_data_of_two_palettes) {
    // Palette table entries are 8 bytes, with a count word first and the colour pointer at offset
    // 4. The number of colours comes from r6 instead, hence 8 and not 99 in the queue.
    put32(kPalettes + 8 * 3 + 4, kListA);
    put32(kPalettes + 8 * 7 + 4, kListB);
    put16(kPalettes + 8 * 3, 99); // the count word is not used
    colours(kListA, 8, 0x0000);
    colours(kListB, 8, 0x7FFF);
    for (u32 level : {0u, 32u, 16u}) {
        // Emptying the queue puts each level's entry back in slot 0, where the checks look.
        run(f_06011BA8);
        // Only the low 16 bits select the palette, so 0x10003 means palette 3.
        ctx.r[4] = 0x10003;
        ctx.r[5] = 7;
        ctx.r[6] = 8;
        ctx.r[7] = level;
        ctx.r[15] -= 4;
        put32(ctx.r[15], 0x25F00100);
        run(f_06011B76);
        ctx.r[15] += 4;
        EXPECT_EQ(get32(entry(0)), 8u);
        EXPECT_EQ(get32(entry(0) + 8), level == 0 ? kListA : level == 32 ? kListB : kColourRamShadow + 0x100);
        EXPECT_EQ(get32(entry(0) + 12), 0x25F00100u);
    }
    // The last pass ran at level 16, and offset 14 is the eighth and last colour.
    EXPECT_EQ(get16(kColourRamShadow + 0x100 + 14), 0x3DEFu);
}

} // namespace
