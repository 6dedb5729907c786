// vram_transfer_queue's requests and service, and the palette blends that
// queue their colours through it.
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kListLoad = 0x0600DB3C;
constexpr u32 kQueue = dt::kTransferQueue;

// Reads one long of a 16-byte queue entry. Offset 0 holds the word count, and 0 there marks the
// entry free; 4 holds a list address, 8 the source and 12 the destination.
u32 queued(u32 i, u32 field) {
    return get32(kQueue + 16 * i + field);
}

// Records the DMA start and the list load in place of running them, so the tests see what the
// service routine would send and in which order.
class ColourTransfers : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        record<de::kDmaStart>();
        record<kListLoad>();
    }
    void copy(u32 from, u32 to, u32 words) {
        ctx.r[4] = from;
        ctx.r[5] = to;
        ctx.r[6] = words;
        run(f_06011714);
    }
};

// Mixes the three kinds of request: a plain copy, a list given by address, and a list given by its
// number in the graphics set table. The table is looked up when the request is made, not when it
// is served.
TEST_F(ColourTransfers, sixteen_requests_are_served_in_order_and_a_seventeenth_is_refused) {
    constexpr u32 kSetTable = 0x06071000;
    put32(kGraphicsSetPointer, kSetTable);
    put32(kSetTable + 4 * 3, 0x06072300);
    for (u32 i = 0; i < 16; i++) {
        if (i % 3 == 1) {
            ctx.r[4] = 0x06072000 + i;
            run(f_060116A2);
        } else if (i % 3 == 2) {
            // Only the low half is the set number, so this asks for set 3.
            ctx.r[4] = 0xFFFF0003;
            run(f_060116D6);
        } else {
            // The last request uses 0x1000 words, the largest count still served as a copy. Counts
            // are in words but the DMA start takes bytes, so it must arrive as 0x2000.
            copy(0x06073000 + i, 0x25F00000 + 0x20 * i, i == 15 ? 0x1000 : i + 1);
        }
        EXPECT_EQ(ctx.r[0], 0u) << i;
    }
    put32(kSetTable + 4 * 3, 0x06079999); // queued sets keep the list they were given
    std::vector<u8> before;
    for (u32 a = kQueue; a < kQueue + 256; a++)
        before.push_back(u8(get8(a)));
    for (SH2Fn fn : {f_06011714, f_060116A2, f_060116D6}) {
        // The copy needs a nonzero count to meet the full queue, since a count of 0 is answered 0
        // with nothing queued.
        ctx.r[6] = 1;
        run(fn);
        EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    }
    for (u32 a = kQueue; a < kQueue + 256; a++)
        EXPECT_EQ(get8(a), before[a - kQueue]);

    run(f_06011630);
    std::vector<Call> want;
    for (u32 i = 0; i < 16; i++) {
        if (i % 3 == 1)
            want.push_back({kListLoad, 0x06072000 + i, 0, 0, 0});
        else if (i % 3 == 2)
            want.push_back({kListLoad, 0x06072300, 0, 0, 0});
        else
            want.push_back(
                {de::kDmaStart, 0x25F00000 + 0x20 * i, 0x06073000 + i, i == 15 ? 0x2000u : 2 * (i + 1), 0});
    }
    ASSERT_EQ(g_calls.size(), want.size());
    for (size_t k = 0; k < want.size(); k++) {
        EXPECT_EQ(g_calls[k].entry, want[k].entry) << k;
        EXPECT_EQ(g_calls[k].r4, want[k].r4) << k;
        if (want[k].entry == de::kDmaStart) {
            EXPECT_EQ(g_calls[k].r5, want[k].r5) << k;
            EXPECT_EQ(g_calls[k].r6, want[k].r6) << k;
        }
    }
    // Serving an entry clears its count, which frees it for the next request.
    for (u32 i = 0; i < 16; i++)
        EXPECT_EQ(queued(i, 0), 0u) << i;
}

TEST_F(ColourTransfers, service_stops_at_the_first_free_entry_and_a_large_count_is_a_list) {
    run(f_06011630);
    EXPECT_TRUE(g_calls.empty());

    copy(0x06073000, 0x25F00000, 0); // count 0: answered 0, nothing queued
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(queued(0, 0), 0u);

    // One more than the largest copy. Service then takes the long at +4 as a list address and
    // ignores source and destination.
    put32(kQueue, 0x1001);
    put32(kQueue + 4, 0x06072000);
    put32(kQueue + 32, 5); // behind a free entry: not looked at
    run(f_06011630);
    EXPECT_EQ(entries_of(g_calls), std::vector<u32>{kListLoad});
    EXPECT_EQ(g_calls[0].r4, 0x06072000u);
    EXPECT_EQ(queued(2, 0), 5u);
}

TEST_F(ColourTransfers, emptying_clears_only_the_first_longs) {
    // Gives every long a value of its own, so that any write beyond the counts would show.
    for (u32 i = 0; i < 16; i++)
        for (u32 f = 0; f < 16; f += 4)
            put32(kQueue + 16 * i + f, 0x100 + i + f);
    run(f_060115EC);
    for (u32 i = 0; i < 16; i++) {
        EXPECT_EQ(queued(i, 0), 0u);
        EXPECT_EQ(queued(i, 4), 0x104 + i);
        EXPECT_EQ(queued(i, 12), 0x10C + i);
    }
    copy(0x06073000, 0x25F00040, 8);
    EXPECT_EQ(queued(0, 4), 0x104u) << "a copy keeps the old list long";
}

class PaletteBlend : public ColourTransfers {
  protected:
    static constexpr u32 kFirst = 0x06074000, kSecond = 0x06075000;
    // Calls the blend with its fifth argument, the destination, on the stack. The routine must
    // leave r8 to r14 and the stack pointer as it found them.
    void blend(u32 count, u32 factor, u32 destination) {
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, destination);
        ctx.r[4] = kFirst;
        ctx.r[5] = kSecond;
        ctx.r[6] = count;
        ctx.r[7] = factor;
        mark_saved();
        run(f_06011500);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i);
        EXPECT_EQ(ctx.r[15], kStack - 4);
    }
};

// The factor is the second palette's share in 32nds. At either end no blending is needed, so the
// queued source is the palette itself and not the buffer. The factor is compared unsigned:
// 0xFFFFFFFF lies above 32 and picks the second palette.
TEST_F(PaletteBlend, factors_0_and_32_up_queue_a_palette_as_it_is) {
    put_words(kFirst, {0xFFFF, 0x8001});
    put_words(kSecond, {0x7FFF, 0x0000});
    struct Case {
        u32 factor, source;
    };
    for (const Case& c : {Case{0, kFirst}, Case{32, kSecond}, Case{33, kSecond}, Case{0xFFFFFFFF, kSecond}}) {
        // Empties the queue so that each case lands in entry 0.
        run(f_060115EC);
        blend(2, c.factor, 0x25F00800);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(queued(0, 0), 2u);
        EXPECT_EQ(queued(0, 8), c.source) << c.factor;
        EXPECT_EQ(queued(0, 12), 0x25F00800u);
    }
}

// Halfway between 31 and 0 is 15.5. Falling from 0x7FFF to 0, the lowest five-bit channel rounds
// to 16 and the other two to 15, giving 0x3DF0; rising, all three give 15, hence 0x3DEF. These
// expected values depend on that uneven rounding.
TEST_F(PaletteBlend, blended_colours_wait_in_the_buffer_at_the_colour_ram_offset) {
    put_words(kFirst, {0x7FFF, 0x0000, 0x7FFF});
    put_words(kSecond, {0x0000, 0x7FFF, 0x0000});
    struct Case {
        u32 factor, destination;
        std::vector<u32> colours;
    };
    const Case cases[] = {
        {16, 0x25F00800, {0x3DF0, 0x3DEF, 0x3DF0}},
        {1, 0x25F009E0, {0x7BDF, 0x0000, 0x7BDF}},
        {31, 0x25F00201, {0x0001, 0x7BDE, 0x0001}},
    };
    for (const Case& c : cases) {
        run(f_060115EC);
        blend(3, c.factor, c.destination);
        // The buffer mirrors colour RAM, so the destination's offset picks the place, with its low
        // bit dropped for word access. 0x25F00201 blends at offset 0x200, yet the queued
        // destination keeps the odd address.
        const u32 buffer = dt::kBlendBuffer + ((c.destination - 0x25F00000) & ~1u);
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(get16(buffer + 2 * k), c.colours[k]) << c.factor << " " << k;
        EXPECT_EQ(queued(0, 8), buffer);
        EXPECT_EQ(queued(0, 12), c.destination);
    }
    run(f_060115EC);
    blend(0, 16, 0x25F00800);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(queued(0, 0), 0u);
}

// The colours are written before a queue entry is asked for, so a caller told -1 has still changed
// the buffer.
TEST_F(PaletteBlend, a_full_queue_refuses_after_the_buffer_is_written) {
    for (u32 i = 0; i < 16; i++)
        put32(kQueue + 16 * i, 1);
    put_words(kFirst, {0x7FFF});
    put_words(kSecond, {0x0000});
    blend(1, 16, 0x25F00010);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(get16(dt::kBlendBuffer + 0x10), 0x3DF0u);
}

// Blending happens at once but copying waits for the service. Both entries point at the same
// buffer words, so the first one also sends 0x3DF0 in place of its own 0x7BDF.
TEST_F(PaletteBlend, two_blends_of_one_area_in_a_frame_both_carry_the_later_colours) {
    put_words(kFirst, {0x7FFF});
    put_words(kSecond, {0x0000});
    run(f_060115EC);
    blend(1, 1, 0x25F00800);
    blend(1, 16, 0x25F00800);
    EXPECT_EQ(queued(0, 8), queued(1, 8));
    EXPECT_EQ(get16(queued(0, 8)), 0x3DF0u);
}

// Palette table entries are eight bytes with the colour address at +4. Only the low half of the
// palette number counts, so 0x10000 + 120 picks entry 120.
TEST_F(PaletteBlend, palette_table_entries_pick_the_colour_addresses) {
    constexpr u32 kTable = 0x06076000;
    put32(kPaletteTablePointer, kTable);
    put32(kTable + 8 * 120 + 4, kFirst);
    put32(kTable + 8 * 73 + 4, kSecond);
    put_words(kFirst, {0x7FFF});
    put_words(kSecond, {0x0000});
    ctx.r[15] = kStack - 4;
    put32(kStack - 4, 0x25F009E0);
    ctx.r[4] = 0x10000 + 120;
    ctx.r[5] = 73;
    ctx.r[6] = 1;
    ctx.r[7] = 16;
    run(f_060115BA);
    EXPECT_EQ(ctx.r[15], kStack - 4);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get16(dt::kBlendBuffer + 0x9E0), 0x3DF0u);
    EXPECT_EQ(queued(0, 12), 0x25F009E0u);
}

} // namespace
} // namespace stv_test
