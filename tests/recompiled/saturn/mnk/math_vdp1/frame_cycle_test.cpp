// The frame's command list: the open's buffer choice and reset of the frame
// fields, and the close's end slot, list head, clearing sequence and Gouraud
// copy around the transfer.
#include <stdexcept>
#include <vector>

#include "tests/recompiled/saturn/mnk/math_vdp1/vdp1_fixture.h"

namespace {
using namespace vdp1_test;
using namespace p_mnk;
using namespace p_mnk::vdp1;

constexpr u32 kHead = 0x25C00000, kBuffer0 = 0x25C00020, kBuffer1 = 0x25C02080;

struct Call {
    u32 target, r4, r5, r6, pr;
    bool operator==(const Call&) const = default;
};
std::vector<Call> g_calls;
std::vector<u8> g_issuing; // the combat-work flag each callee saw
u32 g_slots_after_transfer;

class FrameCycle : public Vdp1Test {
  protected:
    void SetUp() override {
        Vdp1Test::SetUp();
        g_calls.clear();
        g_issuing.clear();
        g_slots_after_transfer = 5;
        stand_in(kTransfer, [](SH2Context& c) {
            g_calls.push_back({kTransfer, 0, 0, 0, c.pr});
            g_issuing.push_back(ostrel_timing::issuing_combat_work);
            put32(kSlotCount, g_slots_after_transfer);
            c.pc = c.pr;
        });
        stand_in(0x0606220E, [](SH2Context& c) {
            g_calls.push_back({0x0606220E, c.r[4], c.r[5], c.r[6], c.pr});
            g_issuing.push_back(ostrel_timing::issuing_combat_work);
            c.pc = c.pr;
        });
        // The 2 is a recognisable answer, which the close must pass on unchanged in r0.
        stand_in(0x0606232E, [](SH2Context& c) {
            g_calls.push_back({0x0606232E, 0, 0, 0, c.pr});
            c.r[0] = 2;
            c.pc = c.pr;
        });
        // Each address is followed by its link value, the distance from kHead divided by 8:
        // 0x25C02080 is 0x2080 bytes on, which gives 0x0410.
        const u32 descriptors[2][4] = {{kBuffer0, 0x0004, 0x25C02020, 0x0404},
                                       {kBuffer1, 0x0410, 0x25C04080, 0x0810}};
        for (u32 b = 0; b < 2; b++) {
            put32(kBuffers + 16 * b, descriptors[b][0]);
            put16(kBuffers + 16 * b + 4, descriptors[b][1]);
            put32(kBuffers + 16 * b + 8, descriptors[b][2]);
            put16(kBuffers + 16 * b + 12, descriptors[b][3]);
        }
        put32(kListHead, kHead);
        put32(kCommandArea, 0x060C7000);
        put32(kCommandAreaB, 0x060C8000);
        put32(kGouraudTables, 0x060C9000);
        put32(kBufferIndex, 0);
        // The fill marks words that nobody has written. The store log is cleared after it, so that
        // a test's list of stores starts empty.
        for (u32 a = kHead; a < kBuffer1 + 0x200; a += 2)
            st16(a, 0xEEEE);
        g_stores.clear();
    }
    void open(u32 argument) {
        ctx.r[4] = argument;
        run(f_0605C054);
    }
    void close() {
        mark_saved();
        run(f_0605C0FC);
        expect_saved();
    }
};

// The index starts at 0, so the first open takes buffer 1 and the second returns to buffer 0. Of
// the argument 0x12345 the low 16 bits are kept. The one logged store goes 128 bytes into the
// buffer, which is slot 4 at 32 bytes a slot, and the slot count of 5 points behind it.
TEST_F(FrameCycle, open_alternates_the_buffers_and_resets_the_frame_fields) {
    const struct {
        u32 buffer, commands, link, gouraud, gouraud_link;
    } frames[] = {{1, kBuffer1, 0x0410, 0x25C04080, 0x0810}, {0, kBuffer0, 0x0004, 0x25C02020, 0x0404}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.buffer);
        // Values the open has to replace; without them a field it failed to reset might look right
        // by chance.
        put32(kCommandWrite, 0x12345678);
        put32(kCommandCount, 9);
        put32(kCommandCountB, 9);
        g_stores.clear();
        open(0x12345);
        EXPECT_EQ(get32(kFrameOpen), 1u);
        EXPECT_EQ(get32(kBufferIndex), f.buffer);
        EXPECT_EQ(get32(kOpenArgument), 0x2345u);
        EXPECT_EQ(get32(kBufferCommands), f.commands);
        EXPECT_EQ(get16(kBufferCommandsLink), f.link);
        EXPECT_EQ(get32(kBufferGouraud), f.gouraud);
        EXPECT_EQ(get16(kBufferGouraudLink), f.gouraud_link);
        EXPECT_EQ(g_stores, (std::vector<Store>{{f.commands + 128, 0x4000, 2}}));
        EXPECT_EQ(get32(kSlotCount), 5u);
        EXPECT_EQ(get32(kCommandWrite), 0x060C7000u);
        EXPECT_EQ(get32(kCommandWriteB), 0x060C8000u);
        EXPECT_EQ(get32(kCommandCount), 0u);
        EXPECT_EQ(get32(kCommandCountB), 0u);
    }
}

// With 9 slots the end mark goes to 32 * 9 = 288 bytes into buffer 1. The head's link is the
// buffer's 0x0410 plus 16 units of 8 bytes, so it skips 128 bytes and enters the list at slot 4.
TEST_F(FrameCycle, close_ends_the_list_and_turns_the_head_to_the_new_buffer) {
    struct Case {
        u32 slots, gouraud_count;
    };
    for (const Case c : {Case{5, 0}, Case{9, 0}, Case{9, 3}}) {
        SCOPED_TRACE(c.slots * 10 + c.gouraud_count);
        // Every round starts from index 0, so the open picks buffer 1 each time.
        put32(kBufferIndex, 0);
        open(1);
        g_calls.clear();
        g_stores.clear();
        g_slots_after_transfer = c.slots;
        put32(kGouraudCount, c.gouraud_count);
        put16(kChangeMode, 1);
        close();
        // The order counts: the list gets its end before the head is turned to it.
        EXPECT_EQ(g_stores, (std::vector<Store>{{kBuffer1 + 32 * c.slots, 0x8000, 2},
                                                {kHead, 0x5000, 2},
                                                {kHead + 2, 0x0410 + 16, 2}}));
        std::vector<Call> want = {{kTransfer, 0, 0, 0, 0x0605C106}};
        if (c.gouraud_count != 0) {
            // 8 bytes are copied for each Gouraud entry, 24 for a count of 3, from the table in
            // work memory to the buffer's Gouraud area. With a count of 0 neither this copy nor
            // the query after it is called.
            want.push_back({0x0606220E, 0x25C04080, 0x060C9000, 8 * c.gouraud_count, 0x0605C200});
            want.push_back({0x0606232E, 0, 0, 0, kReturn});
        }
        EXPECT_EQ(g_calls, want);
        if (c.gouraud_count != 0) { // the state query's answer
            EXPECT_EQ(ctx.r[0], 2u);
        }
        EXPECT_EQ(ld16(kBuffer1 + 128), 0x4000u);
    }
}

// In this change mode the first four slots are filled and the head links to slot 0 (0x0004)
// instead of slot 4. Slot 3 then jumps on to slot 4 with 0x0004 + 16. The corners in slot 1 are
// inclusive, so 352 by 224 gives 351 and 223.
TEST_F(FrameCycle, clearing_sequence_covers_the_drawing_area_in_the_erase_colour) {
    put32(kBufferIndex, 1); // builds buffer 0
    open(1);
    put16(kChangeMode, 0xFFFF);
    put16(kEraseColour, 0x8421);
    put32(kDrawWidth, 352);
    put32(kDrawHeight, 224);
    put32(kLocalX, 176);
    // Just the low half is written to slot 2, so 0xFFFFFF90 (-112) appears there as 0xFF90.
    put32(kLocalY, 0xFFFFFF90);
    put32(kGouraudCount, 0);
    close();
    EXPECT_EQ(get32(kSlotCount), 3u);
    const u32 s0 = kBuffer0, s1 = kBuffer0 + 32, s2 = kBuffer0 + 64, s3 = kBuffer0 + 96;
    // Rows with 0xEEEE check that the close left the word as the fill set it.
    const struct {
        u32 address, value;
    } words[] = {
        {s0, 0x000A},
        {s0 + 2, 0xEEEE},
        {s0 + 12, 0},
        {s0 + 14, 0},
        {s0 + 16, 0xEEEE},
        {s1, 0x0004},
        {s1 + 4, 0x00E8},
        {s1 + 6, 0x8421},
        {s1 + 8, 0xEEEE},
        {s1 + 10, 0xEEEE},
        {s1 + 12, 0},
        {s1 + 14, 0},
        {s1 + 16, 351},
        {s1 + 18, 0},
        {s1 + 20, 351},
        {s1 + 22, 223},
        {s1 + 24, 0},
        {s1 + 26, 223},
        {s1 + 28, 0},
        {s2, 0x000A},
        {s2 + 12, 176},
        {s2 + 14, 0xFF90},
        {s3, 0x5000},
        {s3 + 2, 0x0004 + 16},
        {s3 + 4, 0xEEEE},
        {kHead, 0x5000},
        {kHead + 2, 0x0004},
        {kBuffer0 + 128, 0x4000},
        {kBuffer0 + 160, 0x8000},
    };
    for (const auto& w : words)
        EXPECT_EQ(ld16(w.address), w.value) << std::hex << w.address;
}

// The close's own blocks and the transfers it calls are combat work on the
// master; the slave leaves the flag alone, and either way the flag is back at
// its entry value when the close returns or an exception passes.
TEST_F(FrameCycle, close_holds_the_combat_work_flag_on_the_master_while_it_runs) {
    for (u32 cpu : {0u, 1u}) {
        SCOPED_TRACE(cpu);
        open(1);
        g_issuing.clear();
        put32(kGouraudCount, 2);
        // A count other than 0 makes the Gouraud copy run too, so two callees note the flag: the
        // transfer and the copy. The state query does not record it.
        put16(kChangeMode, 1);
        ctx.cpu = cpu;
        ostrel_timing::issuing_combat_work = 0;
        close();
        EXPECT_EQ(g_issuing, (std::vector<u8>(2, cpu == 0 ? 1 : 0)));
        EXPECT_EQ(ostrel_timing::issuing_combat_work, 0);
    }
    ctx.cpu = 0;
    open(1);
    // Replaces the usual transfer for the last part, to leave the close by an exception while the
    // flag is set.
    stand_in(kTransfer, [](SH2Context&) { throw std::runtime_error("transfer"); });
    ostrel_timing::issuing_combat_work = 0;
    EXPECT_THROW(f_0605C0FC(ctx), std::runtime_error);
    EXPECT_EQ(ostrel_timing::issuing_combat_work, 0);
}

} // namespace
