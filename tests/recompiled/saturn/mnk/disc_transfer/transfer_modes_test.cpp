// The copy routines of the transfer modes: the DMA set-up records and calls,
// the tails the CPU copies, and the time a CPU copy from the data port costs.
#include <string>

#include "runtime/core/onchip.h"
#include "tests/recompiled/saturn/mnk/disc_transfer/disc_fixture.h"

namespace disc_test {
namespace {

// The port is the fixed address that chunk data is read from; the source is plain memory with a
// known pattern.
constexpr u32 kDestination = 0x06040000, kSource = 0x06050000, kPort = 0x25818000;

// The DMA routines' calls, with the set-up records they were handed.
struct Call {
    std::string name;
    std::vector<u32> args;
};
// The log keeps the order of the calls as well as their arguments, since a channel has to be set
// up before it is started.
std::vector<Call> g_calls;
// The tests set these to play the hardware's progress: whether the SCU level is busy, and what the
// DMAC reports about a channel's end.
u32 g_level_busy, g_channel_ended;

// The record is copied out at the time of the call, so later changes to that memory cannot alter
// what was logged.
template <int Longs> std::vector<u32> record_at(u32 address) {
    std::vector<u32> v;
    for (int i = 0; i < Longs; i++)
        v.push_back(get32(address + 4 * i));
    return v;
}
void scu_program(SH2Context& ctx) {
    std::vector<u32> a = record_at<10>(ctx.r[4]);
    // The level follows the ten longs of the record as the eleventh value.
    a.push_back(ctx.r[5]);
    g_calls.push_back({"program", a});
    rts(ctx);
}
void scu_start(SH2Context& ctx) {
    g_calls.push_back({"start", {ctx.r[4]}});
    rts(ctx);
}
// The answer goes out through the pointer in r4, not in r0, and the call is not logged, so polling
// leaves the log unchanged.
void scu_busy(SH2Context& ctx) {
    EXPECT_EQ(ctx.r[5], 0u);
    put32(ctx.r[4], g_level_busy);
    rts(ctx);
}
void purge(SH2Context& ctx) {
    g_calls.push_back({"purge", {ctx.r[4], ctx.r[5]}});
    rts(ctx);
}
void dmac_operation(SH2Context& ctx) {
    g_calls.push_back({"operation", record_at<3>(ctx.r[4])});
    rts(ctx);
}
void dmac_program(SH2Context& ctx) {
    std::vector<u32> a = record_at<8>(ctx.r[4]);
    // The long at byte 32 is skipped, so the logged values are the first eight, the one at byte 36
    // and then the channel from r5.
    a.push_back(get32(ctx.r[4] + 36));
    a.push_back(ctx.r[5]);
    g_calls.push_back({"channel", a});
    rts(ctx);
}
void dmac_enable(SH2Context& ctx) {
    g_calls.push_back({"enable", {ctx.r[4]}});
    rts(ctx);
}
void dmac_disable(SH2Context& ctx) {
    g_calls.push_back({"disable", {ctx.r[4]}});
    rts(ctx);
}
void dmac_ended(SH2Context& ctx) {
    g_calls.push_back({"ended", {ctx.r[4]}});
    ctx.r[0] = g_channel_ended;
    rts(ctx);
}

class ModesTest : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        g_calls.clear();
        g_level_busy = 0;
        g_channel_ended = 0;
        stand_in(dma_routine::kScuProgram, scu_program);
        stand_in(dma_routine::kScuStart, scu_start);
        stand_in(dma_routine::kScuBusy, scu_busy);
        stand_in(dma_routine::kCachePurge, purge);
        stand_in(dma_routine::kDmacOperation, dmac_operation);
        stand_in(dma_routine::kDmacProgram, dmac_program);
        stand_in(dma_routine::kDmacEnable, dmac_enable);
        stand_in(dma_routine::kDmacDisable, dmac_disable);
        stand_in(dma_routine::kDmacEnded, dmac_ended);
        // Byte i holds 0x10 + i, so a copied value tells which address it was read from.
        for (u32 i = 0; i < 64; i++)
            put_bytes(kSource + i, {u8(0x10 + i)});
    }
    // A copy routine with its five arguments, the length on the stack.
    void copy(u32 address, u32 destination, u32 destination_step, u32 source, u32 source_step, u32 length) {
        // The first four arguments go in r4 to r7 and the fifth on the stack.
        put32(kStack, length);
        ctx.r[4] = destination;
        ctx.r[5] = destination_step;
        ctx.r[6] = source;
        ctx.r[7] = source_step;
        mark_saved();
        run(address);
        expect_saved();
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    u32 poll(u32 address) {
        ctx.r[4] = kHandle + handle::kTransfer;
        ctx.r[5] = kDestination;
        run(address);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        return ctx.r[0];
    }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const Call& c : g_calls)
            n.push_back(c.name);
        return n;
    }
};

TEST_F(ModesTest, every_start_routine_lets_the_copy_go) {
    for (u32 a : {0x0606593Cu, 0x06065B36u, 0x06065B64u, 0x06065B92u}) {
        // r0 is cleared first, so the 1 must come from the routine; the state machine takes 0 as a
        // refusal and would stay where it is.
        ctx.r[0] = 0;
        run(a);
        EXPECT_EQ(ctx.r[0], 1u) << std::hex << a;
    }
    // This poll reports the end at once. The CPU copy routine has moved every byte before it
    // returns, so there is nothing to wait for.
    EXPECT_EQ(poll(0x06065BD4), 0u);
}

TEST_F(ModesTest, scu_dma_copies_are_programmed_for_the_destinations_bus) {
    struct Case {
        u32 destination, destination_step, source_step;
        u32 read_add, write_add;
    };
    // A moving source gives a read add of 0x100 and a fixed one 0. The write add is 0 for a fixed
    // destination; for a moving one it is 1 at 0x25A00000 and 0x25E00000 and 2 at the other two
    // addresses, so it depends on where the destination lies.
    const Case cases[] = {
        {kDestination, 1, 0, 0, 2},   {0x25E00000, 1, 0, 0, 1}, // VDP2 memory
        {0x25A00000, 1, 1, 0x100, 1}, {0x25FE0000, 1, 0, 0, 2}, {kDestination, 0, 1, 0x100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.destination << " " << c.destination_step);
        g_calls.clear();
        put32(kDiscDmaBusy, 0);
        copy(0x06065940, c.destination, c.destination_step, kPort, c.source_step, 2048);
        EXPECT_EQ(names(), (std::vector<std::string>{"program", "start", "purge"}));
        EXPECT_EQ(g_calls[0].args,
                  (std::vector<u32>{kPort, c.destination, 2048, c.read_add, c.write_add, 0, 0, 0, 7, 3, 0}));
        EXPECT_EQ(g_calls[1].args, std::vector<u32>{0});
        EXPECT_EQ(g_calls[2].args, (std::vector<u32>{c.destination, 2048}));
        // The flag marks the level as in use by the disc copy until the poll below clears it.
        EXPECT_EQ(get32(kDiscDmaBusy), 1u);
    }
    // No destination: nothing is started and the busy flag keeps its value.
    g_calls.clear();
    put32(kDiscDmaBusy, 0);
    copy(0x06065940, 0, 1, kPort, 0, 2048);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get32(kDiscDmaBusy), 0u);
}

TEST_F(ModesTest, the_scu_poll_waits_for_the_levels_busy_byte) {
    put32(kDiscDmaBusy, 1);
    g_level_busy = 1;
    EXPECT_EQ(poll(0x060659D6), 1u);
    // While the level is busy the flag must stay set; only the poll that sees the level free
    // clears it.
    EXPECT_EQ(get32(kDiscDmaBusy), 1u);
    g_level_busy = 0;
    EXPECT_EQ(poll(0x060659D6), 0u);
    EXPECT_EQ(get32(kDiscDmaBusy), 0u);
}

TEST_F(ModesTest, dmac_copies_move_the_whole_longs_and_keep_the_tail) {
    copy(0x06065B3A, kDestination, 1, kSource, 0, 2050);
    // The channel is switched off before its registers are programmed and switched on last.
    EXPECT_EQ(names(), (std::vector<std::string>{"disable", "operation", "channel", "enable", "purge"}));
    EXPECT_EQ(g_calls[0].args, std::vector<u32>{0});
    EXPECT_EQ(g_calls[1].args, (std::vector<u32>{0, 1, 15}));
    EXPECT_EQ(g_calls[2].args,
              (std::vector<u32>{kSource, kDestination, 512, 1, 0, 0x800, 0x200, 0, 0x2FF, 0}));
    EXPECT_EQ(g_calls[4].args, (std::vector<u32>{kDestination, 2050}));
    // 2050 bytes are 512 longs and 2 bytes over. The DMA moves the longs, and the two bytes are
    // written down for the poll, while the purge already covers all 2050.
    EXPECT_EQ(get32(kDmacLeftover + leftover::kCount), 2u);
    // A fixed source does not advance, so the tail is read from the same address as the longs.
    EXPECT_EQ(get32(kDmacLeftover + leftover::kSource), kSource);
    EXPECT_EQ(get32(kDmacLeftover + leftover::kDestination), kDestination + 2048);

    // Until the channel reports its end the poll copies nothing.
    g_calls.clear();
    EXPECT_EQ(poll(0x06065B60), 1u);
    EXPECT_EQ(g_calls[0].args, std::vector<u32>{0});
    // The guards lie where the tail goes: two of them must be replaced and the third must survive,
    // which shows that the tail is written by bytes and not as a whole long.
    put_bytes(kDestination + 2048, {0xEE, 0xEE, 0xEE});
    g_channel_ended = 2;
    EXPECT_EQ(poll(0x06065B60), 0u);
    EXPECT_EQ(get8(kDestination + 2048), 0x10u);
    EXPECT_EQ(get8(kDestination + 2049), 0x11u);
    EXPECT_EQ(get8(kDestination + 2050), 0xEEu);
}

TEST_F(ModesTest, a_dmac_copy_of_a_tail_alone_touches_no_channel) {
    copy(0x06065B68, kDestination, 1, kSource + 4, 1, 3);
    // Three bytes hold no whole long, so there is nothing for the channel to do and the whole copy
    // is left to the poll.
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get32(kDmacLeftover + leftover::kCount), 3u);
    EXPECT_EQ(get32(kDmacLeftover + leftover::kSource), kSource + 4);
    EXPECT_EQ(get32(kDmacLeftover + leftover::kDestination), kDestination);
    g_channel_ended = 2;
    // The poll still asks about the channel, here channel 1, and writes the tail only when the
    // answer is not zero.
    EXPECT_EQ(poll(0x06065B8E), 0u);
    EXPECT_EQ(g_calls[0].args, std::vector<u32>{1});
    // The bytes at kSource + 4 begin at 0x14; the shift drops the fourth byte, which is not part
    // of the copy.
    EXPECT_EQ(get32(kDestination) >> 8, 0x141516u);
}

TEST_F(ModesTest, dmac_address_modes_follow_the_steps_signs) {
    copy(0x06065B68, kDestination, u32(-1), kSource, 1, 8);
    ASSERT_EQ(g_calls.size(), 5u);
    // A step of -1 becomes address mode 2 and a step of 1 becomes mode 1; the copies above show 0
    // for a fixed address.
    EXPECT_EQ(g_calls[2].args[3], 2u);
    EXPECT_EQ(g_calls[2].args[4], 1u);
    EXPECT_EQ(g_calls[2].args.back(), 1u);
    // The leftover addresses move with the steps too: two longs take the destination down by 8 and
    // the source up by 8.
    EXPECT_EQ(get32(kDmacLeftover + leftover::kDestination), kDestination - 8);
    EXPECT_EQ(get32(kDmacLeftover + leftover::kSource), kSource + 8);
}

TEST_F(ModesTest, cpu_copies_move_longs_then_the_tail_from_one_more_read) {
    copy(0x06065B96, kDestination, 1, kSource, 1, 6);
    EXPECT_EQ(get32(kDestination), 0x10111213u);
    // One more long, 0x14151617, is read for the tail and only its first two bytes are stored, so
    // the source gives up 8 bytes for a 6-byte copy.
    EXPECT_EQ(get8(kDestination + 4), 0x14u);
    EXPECT_EQ(get8(kDestination + 5), 0x15u);
    EXPECT_EQ(get8(kDestination + 6), 0u);
    // A fixed destination takes every long in turn.
    copy(0x06065B96, kDestination + 0x100, 0, kSource, 1, 12);
    // Three longs went to the same address, and the last one, read from kSource + 8, is what
    // remains.
    EXPECT_EQ(get32(kDestination + 0x100), 0x18191A1Bu);
    EXPECT_EQ(get32(kDestination + 0x104), 0u);
    // No destination: nothing.
    copy(0x06065B96, 0, 1, kSource, 1, 12);
    // The log covers the copies above as well: a CPU copy calls neither the DMA routines nor the
    // purge.
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ModesTest, a_timed_cpu_copy_from_the_data_port_costs_the_ports_clocks) {
    // The same four passes from plain memory and from the data port under a
    // timed access: the port's clocks by the destination's bus replace the
    // pass's 12 units, with the remainder carried from pass to pass.
    struct Case {
        u32 destination, clocks;
    };
    const Case cases[] = {{kDestination, 24}, {0x00250000, 33}, {0x25A10000, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.destination);
        set({.combat = 1});
        ctx.poll_budget = kBudget;
        copy(0x06065B96, c.destination, 1, kSource, 1, 16);
        // This is the cost of the same routine and length from plain memory, the base that the
        // port's cost is set against.
        const u32 plain = units();

        set({.combat = 1});
        ctx.poll_budget = kBudget;
        ostrel_cd::timed_access = 1;
        // Starting from 7 instead of 0 shows whether the remainder of an earlier copy is taken
        // into the first pass.
        ostrel_cd::copy_remainder = 7;
        u32 remainder = 7, port = 0;
        for (int i = 0; i < 4; i++) {
            // Each pass adds 15 times the access time to the carried remainder and divides by 400.
            // A total of 12407, for example, gives 31 and carries 7 on. The 15 taken off the
            // quotient leaves 16 units for that pass.
            const u32 t = remainder + 15 * u32(onchip_phi_ns(c.clocks));
            remainder = t % 400;
            port += t / 400 - 15;
        }
        copy(0x06065B96, c.destination, 1, kPort, 0, 16);
        // Four longs make four passes, each of which gives up its 12 units for the port's share.
        EXPECT_EQ(units(), plain - 4 * 12 + port);
        EXPECT_EQ(ostrel_cd::copy_remainder, remainder);
        // This is a global and would otherwise stay on for the plain copy of the next case.
        ostrel_cd::timed_access = 0;
    }
}

} // namespace
} // namespace disc_test
