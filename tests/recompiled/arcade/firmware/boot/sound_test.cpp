// The sound side of the firmware: the mailbox's claim and senders, the
// driver load's pointers, copy size and port writes, the area load, and the
// backup tick counter.
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;

constexpr u32 kArea = 0x06030000; // the command area, in work RAM for the test
// The first word points to the command area, the second to the slot in use. A successful claim
// sets the second back to the first.
constexpr u32 kCommandArea = 0x06002CA8, kCommandSlot = 0x06002CC4;

class Mailbox : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        put32(kCommandArea, kArea);
        put32(kCommandSlot, kArea);
    }
    // Runs one sender and checks what holds whether it posts or finds the slot busy. Parameters go
    // in from r4 upwards, as the routines expect them.
    void send(SH2Fn fn, u32 mask, std::initializer_list<u32> parameters) {
        u32 k = 4;
        for (u32 p : parameters)
            ctx.r[k++] = p;
        ctx.i = mask;
        ctx.t = 1;
        ctx.r[1] = 0x1111;
        ctx.r[13] = 0xA5A5000D;
        call_routine(fn);
        EXPECT_EQ(ctx.i, mask) << "the mask of entry comes back";
        EXPECT_EQ(ctx.r[1], 0x1111u);
        // 0xFFFFFF0F is the constant that clears the interrupt mask field, bits 4-7 of the status
        // register. It stays behind in r2, and r4 ends with the address of the slot word.
        EXPECT_EQ(ctx.r[2], 0xFFFFFF0Fu);
        EXPECT_EQ(ctx.r[4], kCommandSlot);
    }
};

// An answer of 0 means that the command was posted. The word goes to the start of the area and the
// parameters follow from byte 2, one byte each.
TEST_F(Mailbox, senders_post_their_parameters_then_their_word) {
    const struct {
        SH2Fn fn;
        u32 word;
        std::vector<u32> parameters;
        std::vector<u8> bytes; // +2 on
    } cases[] = {
        {f_0000135A, 0x8300, {0x1FF}, {0xFF}},
        {f_000013CC, 0x8700, {0x12, 0x34}, {0x12, 0x34}},
        {f_00001458, 0x0C00, {}, {}},
        {f_000014B6, 0x0D00, {}, {}},
        {f_0000151E, 0x0100, {1, 2, 3, 0x104}, {1, 2, 3, 4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // The filler makes both a stored zero and a store past the last parameter visible.
        for (u32 k = 0; k < 8; k++)
            put8(kArea + k, 0xEE);
        // A zero command byte marks the area as free; without this the claim would find 0xEE there
        // and refuse.
        put8(kArea, 0);
        put32(kCommandSlot, 0x06031000); // the claim puts the slot back at the area
        u32 k = 4;
        for (u32 p : c.parameters)
            ctx.r[k++] = p;
        ctx.i = 3;
        call_routine(c.fn);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.i, 3u);
        EXPECT_EQ(get32(kCommandSlot), kArea);
        EXPECT_EQ(get16(kArea), c.word);
        for (u32 b = 0; b < c.bytes.size(); b++)
            EXPECT_EQ(get8(kArea + 2 + b), c.bytes[b]) << b;
        EXPECT_EQ(get8(kArea + 2 + c.bytes.size()), 0xEEu) << "nothing past the parameters";
    }
}

TEST_F(Mailbox, a_busy_slot_is_left_alone_by_every_sender) {
    for (SH2Fn fn : {f_0000129C, f_0000135A, f_000013CC, f_00001458, f_000014B6, f_0000151E}) {
        // Both the area and the slot in use hold a nonzero command byte, so the claim fails. The
        // sender must answer 1, leave the slot word where it points and write no parameter in
        // either place.
        put_bytes(kArea, {0x83, 0x00, 0x77, 0x77, 0x77, 0x77, 0x77});
        put32(kCommandSlot, kArea + 0x20);
        put8(kArea + 0x20, 0x09);
        send(fn, 15, {1, 2, 3, 4});
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(get32(kCommandSlot), kArea + 0x20);
        EXPECT_EQ(get8(kArea + 0x22), 0u);
        EXPECT_EQ(get8(kArea + 2), 0x77u);
    }
}

TEST_F(Mailbox, the_claim_tests_the_command_byte_only) {
    // The command byte is free but the byte after it is not, and the claim must still succeed.
    put_bytes(kArea, {0x00, 0x5A});
    send(f_00001458, 15, {});
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get16(kArea), 0x0C00u) << "the word store overwrites byte +1";
}

class DriverLoad : public FirmwareTest {
  protected:
    static constexpr u32 kBlock = 0x06040000, kSource = 0x06041000;
    void SetUp() override {
        FirmwareTest::SetUp();
        // The driver stream: a single zero byte and the end, so that the
        // header comes from what the test puts in sound RAM afterwards.
        stand_in(0x00001760, unpack);
        // The bytes run from 1 to 200 with no zero among them, so copied bytes can be told from
        // the cleared destination.
        for (u32 k = 0; k < 200; k++)
            put8(kSource + k, u8(k + 1));
    }
    // The decompressor's stand-in writes the driver header.
    static void unpack(SH2Context& ctx) {
        g_calls.push_back({0x1760, ctx.r[4], ctx.r[5], 0, 0});
        // The header holds offsets into sound RAM, to which the driver load adds 0x25A00000. The
        // first, 0x1000, leads to a second table, whose entry at +8 gives 0x6000, the place where
        // the block's data is copied.
        st32(0x25A00400, 0x1000);
        st32(0x25A00404, 0x2000);
        st32(0x25A00408, 0x3000);
        // These two halves form the single offset 0x00045000, stored by words because its address
        // is not a multiple of 4.
        st16(0x25A00412, 0x0004);
        st16(0x25A00414, 0x5000);
        st32(0x25A01008, 0x6000);
        ctx.r[0] = 0x100;
        rts(ctx);
    }
    // Loads a block whose source pointer is at +8 and whose length in 16-bit units is at +12, then
    // returns how many bytes arrived.
    u32 load(u32 halves) {
        put32(kBlock + 8, kSource);
        put16(kBlock + 12, halves);
        for (u32 k = 0; k < 90; k++)
            st8(0x25A06000 + k, 0);
        ctx.r[4] = kBlock;
        ctx.r[13] = 0xA5A5000D;
        ctx.r[14] = 0xA5A5000E;
        run(f_00001120);
        EXPECT_EQ(ctx.r[13], 0xA5A5000Du);
        EXPECT_EQ(ctx.r[14], 0xA5A5000Eu);
        // Byte n of the source is n + 1, so the count stops at the first byte that was not copied
        // and still holds 0.
        u32 n = 0;
        while (n < 90 && ld8(0x25A06000 + n) == n + 1)
            n++;
        return n;
    }
};

TEST_F(DriverLoad, header_pointers_and_copy_size) {
    put8(0x0600065B, 0x0B);
    // The copy moves whole longs and one more: 36 halves are 72 bytes or 18 longs, and 19 longs
    // make 76 bytes. 37 halves round down to the same 18, and a length of 0 still copies 4 bytes.
    const struct {
        u32 halves, bytes;
    } cases[] = {{36, 76}, {37, 76}, {0, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(load(c.halves), c.bytes) << c.halves;
    EXPECT_EQ(get32(0x06002CA0), 0x25A45000u);
    EXPECT_EQ(get32(0x06002CA4), 0x25A01000u);
    EXPECT_EQ(get32(kCommandArea), 0x25A02000u);
    EXPECT_EQ(get32(0x06002CAC), 0x25A03000u);
    EXPECT_EQ(get32(kCommandSlot), 0x25A02000u);
    // The remaining pointers are not in the header; they lie at fixed distances from the command
    // area, 0x80 to 0xB0 above it.
    EXPECT_EQ(get32(0x06002CB0), 0x25A02080u);
    EXPECT_EQ(get32(0x06002CB4), 0x25A02090u);
    EXPECT_EQ(get32(0x06002CB8), 0x25A02094u);
    EXPECT_EQ(get32(0x06002CBC), 0x25A020A0u);
    EXPECT_EQ(get32(0x06002CC0), 0x25A020B0u);
    EXPECT_EQ(get8(0x0600065B), 0x0Bu) << "bit 4 set and cleared again, the rest kept";
    const std::vector<Call> unpacked = calls_to(0x1760);
    ASSERT_FALSE(unpacked.empty());
    EXPECT_EQ(unpacked[0].r4, 0x32000u);
    EXPECT_EQ(unpacked[0].r5, 0x25A00000u);
}

TEST_F(DriverLoad, sound_ram_is_cleared_below_0xB000_only) {
    // One byte on each side of the limit: the clear must reach 0xAFFF and stop before 0xB000.
    st8(0x25A0AFFF, 0x55);
    st8(0x25A0B000, 0x66);
    load(36);
    EXPECT_EQ(ld8(0x25A0AFFF), 0u);
    EXPECT_EQ(ld8(0x25A0B000), 0x66u);
}

class AreaLoad : public FirmwareTest {
  protected:
    static constexpr u32 kMap = 0x06050000, kData = 0x06051000;
    void SetUp() override {
        FirmwareTest::SetUp();
        put32(0x06002CAC, kMap);
        put_bytes(kData, {1, 2, 3, 4});
    }
    // A map entry is 8 bytes. Its first long has the end bit on top, then the type, the number in
    // bits 24-27 and the offset in the low 20 bits: 0x21F40000 is type 2, number 1, offset
    // 0x40000. Bit 31 of the second long marks the area as loaded.
    void entry(u32 k, u32 word0, u32 word4) {
        put32(kMap + 8 * k, word0);
        put32(kMap + 8 * k + 4, word4);
    }
    void load(u32 bytes, u32 type, u32 number) {
        ctx.r[4] = kData;
        ctx.r[5] = bytes;
        ctx.r[6] = type;
        ctx.r[7] = number;
        run(f_00001270);
    }
};

TEST_F(AreaLoad, first_matching_entry_is_filled_and_marked) {
    entry(0, 0x12010000, 0x00000001); // type 1, number 2
    entry(1, 0x21F40000, 0x00000123); // type 2, number 1, offset 0x40000
    entry(2, 0x21080000, 0x00000000); // the same type and number again
    entry(3, 0x80000000, 0);
    // The type is passed as 0x10002, and the search must still find type 2, so the upper half
    // plays no part. Entry 1 is taken and its twin, entry 2, stays unmarked.
    load(4, 0x10002, 1);
    EXPECT_EQ(ctx.r[0], 0x25A40000u);
    EXPECT_EQ(ld32(0x25A40000), 0x01020304u);
    EXPECT_EQ(get32(kMap + 12), 0x80000123u) << "bit 31 set, the rest kept";
    EXPECT_EQ(get32(kMap + 20), 0u);
    EXPECT_EQ(get32(kMap + 4), 1u);
}

TEST_F(AreaLoad, an_empty_load_still_marks_and_a_missing_area_does_nothing) {
    entry(0, 0x21F40000, 0);
    entry(1, 0x80000000, 0);
    st32(0x25A40000, 0x99999999);
    // With a length of 0 the entry is found and marked, but no data is stored.
    load(0, 2, 1);
    EXPECT_EQ(ld32(0x25A40000), 0x99999999u);
    EXPECT_EQ(get32(kMap + 4), 0x80000000u);
    // Rewriting the entry also clears its mark, so a wrong match in the loads that follow would
    // show.
    entry(0, 0xA1F40000, 0); // the end bit: never matched
    load(4, 2, 1);
    EXPECT_EQ(get32(kMap + 4), 0u);
    EXPECT_EQ(ld32(0x25A40000), 0x99999999u);
    load(4, 8, 1);
    EXPECT_EQ(get32(kMap + 4), 0u) << "type 8 never matches";
}

class TickCounter : public FirmwareTest {
  protected:
    // The counter's bytes sit at odd addresses only, +1, +3, +5 and +7, with the top byte first.
    static void read32(SH2Context& ctx) {
        g_calls.push_back({0x0600143E, ctx.r[4], ctx.r[5], 0, 0});
        u32 v = 0;
        for (u32 k = 0; k < 4; k++)
            v = v << 8 | ld8(ctx.r[5] + 1 + 2 * k);
        ctx.r[0] = v;
        rts(ctx);
    }
    // The writing partner goes from the low byte at +7 back to the top byte at +1, so a value
    // written here reads back the same through read32.
    static void write32(SH2Context& ctx) {
        g_calls.push_back({0x06001464, ctx.r[4], ctx.r[5], ctx.r[6], 0});
        for (u32 k = 0; k < 4; k++)
            st8(ctx.r[5] + 7 - 2 * k, ctx.r[6] >> (8 * k));
        ctx.r[0] = 0;
        rts(ctx);
    }
    void SetUp() override {
        FirmwareTest::SetUp();
        stand_in(0x0600143E, read32);
        stand_in(0x06001464, write32);
    }
    u32 counter() const { return u32(g_board.backup[0]) << 24 | g_board.backup[1] << 16 | g_board.backup[2] << 8 | g_board.backup[3]; }
    void set_counter(u32 v) {
        for (u32 k = 0; k < 4; k++)
            g_board.backup[k] = u8(v >> (24 - 8 * k));
    }
};

TEST_F(TickCounter, the_counter_steps_by_three_on_each_overflow) {
    // Each call adds 0x55929FAD, and the counter moves only if the sum overflows as a signed
    // number: 0x2A6D6052 reaches just 0x7FFFFFFF, one more reaches 0x80000000 and counts. Starting
    // at 0x80000000 there is no overflow. The counter itself is unsigned and stops at 0xFFFFFFFF:
    // 0xFFFFFFFD + 3 would wrap and is held there, while 0x7FFFFFFE goes on to 0x80000001.
    const struct {
        u32 accumulator, after, counter, counted;
        bool written;
    } cases[] = {
        {0, 0x55929FAD, 7, 7, false},
        {0x55929FAD, 0xAB253F5A, 7, 10, true},
        {0x2A6D6052, 0x7FFFFFFF, 7, 7, false},
        {0x2A6D6053, 0x80000000, 7, 10, true},
        {0x80000000, 0xD5929FAD, 7, 7, false},
        {0x55929FAD, 0xAB253F5A, 0xFFFFFFFD, 0xFFFFFFFF, true},
        {0x55929FAD, 0xAB253F5A, 0xFFFFFFFC, 0xFFFFFFFF, true},
        {0x55929FAD, 0xAB253F5A, 0xFFFFFFFF, 0xFFFFFFFF, true},
        {0x55929FAD, 0xAB253F5A, 0x7FFFFFFE, 0x80000001, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accumulator);
        g_calls.clear();
        put32(0x06000758, c.accumulator);
        set_counter(c.counter);
        call_routine(f_00000EFC);
        EXPECT_EQ(get32(0x06000758), c.after);
        EXPECT_EQ(counter(), c.counted);
        // An overflow costs one read and one write, even when the counter is already full;
        // otherwise backup memory is not touched at all.
        EXPECT_EQ(g_calls.size(), c.written ? 2u : 0u);
        if (c.written) {
            EXPECT_EQ(g_calls[0].r5, 0x20180000u);
            EXPECT_EQ(g_calls[1].r6, c.counted);
        }
    }
}

} // namespace
} // namespace firmware_test
