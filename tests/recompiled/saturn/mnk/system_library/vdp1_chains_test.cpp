/*
 * Checks the translated VDP1 command routines: a halfword copy, the linking of a command into the
 * chain of its level, and the walk that joins the chains into one drawing order. A chain table has
 * a 32-bit entry per level, the first command's index above the last one's, and 0xFFFF in the
 * upper half means empty. Commands are chained by index as they are written; the walk turns this
 * into jump addresses and empties the entries, so writing comes first. Tests then follow those
 * addresses up to the record named in the cell.
 */
#include <map>

#include "tests/recompiled/saturn/mnk/system_library/system_library_fixture.h"

namespace syslib_test {
namespace {

using namespace p_mnk::syslib::vdp1_chains;

constexpr u32 kTableA = 0x06050000, kTableB = 0x06050100;
constexpr u32 kAreaAddrA = 0x06051000, kAreaAddrB = 0x06053000;
constexpr u32 kCell = 0x06050F00;
constexpr u32 kBase = 0x0100; // link base
// Slots ahead of the first command of area A, so its command n sits in slot kHeads + n.
constexpr u32 kHeads = 3;

class Vdp1Chains : public SysLibTest {
  protected:
    void SetUp() override {
        SysLibTest::SetUp();
        put32(vdp1::kLevelCount, 8);
        put32(vdp1::kSlotCount, kHeads);
        put16(kBufferCommandsLink, kBase);
        put32(vdp1::kChainTable, kTableA);
        put32(vdp1::kCommandArea, kAreaAddrA);
        put32(vdp1::kCommandCount, 0);
        // Zero addresses for area B leave the walk with area A alone; the two-area test fills them
        // in.
        put32(vdp1::kChainTableB, 0);
        put32(vdp1::kCommandAreaB, 0);
        for (u32 i = 0; i < 8; i++) {
            put32(kTableA + 4 * i, 0xFFFFFFFF);
            put32(kTableB + 4 * i, 0xFFFFFFFF);
        }
        mark_saved();
    }
    void run(SH2Fn fn) {
        ctx.pr = mnk_test::kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        expect_saved();
    }
    // A writer's command in area A at level: linked, then counted.
    void write_a(u32 level) {
        ctx.r[4] = level;
        run(f_060643C4);
        // The routine returns the index it linked and leaves the count as it was, so the helper
        // raises it afterwards. Raised earlier, the count would name the wrong command.
        const u32 n = get32(vdp1::kCommandCount);
        EXPECT_EQ(ctx.r[0], n);
        put32(vdp1::kCommandCount, n + 1);
    }
    // Area B is built by the same rule through its own table and count.
    std::map<u32, std::vector<u32>> b_chains;
    void write_b(u32 level, u32 n) { b_chains[level].push_back(n); }
    // Belongs after the last write_b and before the walk. It stores the first and last index of
    // each level and chains the commands by index at offset 2, the form that linking gives area A.
    void lay_out_b() {
        for (auto& [level, cmds] : b_chains) {
            put16(kTableB + 4 * level, cmds.front());
            put16(kTableB + 4 * level + 2, cmds.back());
            for (size_t i = 0; i + 1 < cmds.size(); i++)
                put16(kAreaAddrB + 32 * cmds[i] + 2, cmds[i + 1]);
        }
    }
    u32 walk(u32 levels, u32 first_level) {
        // The junk value makes sure that the walk itself writes the cell, even when there is
        // nothing to draw.
        put32(kCell, 0xDEADBEEF);
        ctx.r[4] = levels;
        ctx.r[5] = kTableA + 4 * first_level;
        ctx.r[6] = kTableB + 4 * first_level;
        ctx.r[7] = kCell;
        run(f_06064410);
        return ctx.r[0];
    }
    // The slot a jump address names, and the record in that slot.
    static u32 record_of(u32 link, u32 count_a) {
        // Links count in units of 8 bytes, so a 32-byte command is 4 units. Link 0x0110 gives 0x10
        // / 4 - 3 = slot 1; slots from count_a onwards belong to area B.
        const u32 slot = (link - kBase) / 4 - kHeads;
        return slot < count_a ? kAreaAddrA + 32 * slot : kAreaAddrB + 32 * (slot - count_a);
    }
    // The records from the first link to the record the cell names.
    std::vector<u32> follow(u32 first, u32 count_a) {
        std::vector<u32> order;
        if (first == 0) return order;
        u32 at = record_of(first, count_a);
        // The cell decides where the list ends, not the last record's link. The limit of 64 stops
        // a chain that loops.
        for (int guard = 0; guard < 64; guard++) {
            order.push_back(at);
            if (at == get32(kCell)) break;
            at = record_of(get16(at + 2), count_a);
        }
        return order;
    }
};

constexpr u32 a(u32 n) {
    return kAreaAddrA + 32 * n;
}
constexpr u32 b(u32 n) {
    return kAreaAddrB + 32 * n;
}

TEST_F(Vdp1Chains, the_copy_runs_forward_halfword_by_halfword) {
    struct Case {
        u32 destination, source, count;
        std::vector<u32> after; // halfwords from 0x06040000
        u32 r4, r5, r6;
    };
    // In the second case the destination lies one halfword above the source, so each copied
    // halfword is read again and 0x1111 spreads. The count is signed: 0 and 0xFFFFFFFF copy
    // nothing and leave the registers as they were. Otherwise both pointers end just past the last
    // halfword.
    const Case cases[] = {
        {0x06040008,
         0x06040000,
         3,
         {0x1111, 0x2222, 0x3333, 0x4444, 0x1111, 0x2222, 0x3333},
         0x0604000E,
         0x06040006,
         0},
        {0x06040002, 0x06040000, 3, {0x1111, 0x1111, 0x1111, 0x1111, 0, 0, 0}, 0x06040008, 0x06040006, 0},
        {0x06040008, 0x06040000, 0, {0x1111, 0x2222, 0x3333, 0x4444, 0, 0, 0}, 0x06040008, 0x06040000, 0},
        {0x06040008,
         0x06040000,
         0xFFFFFFFF,
         {0x1111, 0x2222, 0x3333, 0x4444, 0, 0, 0},
         0x06040008,
         0x06040000,
         0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        mnk_test::put_words(0x06040000, {0x1111, 0x2222, 0x3333, 0x4444, 0, 0, 0});
        ctx.r[4] = c.destination;
        ctx.r[5] = c.source;
        ctx.r[6] = c.count;
        run(f_060643B2);
        for (u32 i = 0; i < c.after.size(); i++)
            EXPECT_EQ(get16(0x06040000 + 2 * i), c.after[i]) << c.count << " " << i;
        EXPECT_EQ(ctx.r[4], c.r4);
        EXPECT_EQ(ctx.r[5], c.r5);
        EXPECT_EQ(ctx.r[6], c.r6);
    }
}

TEST_F(Vdp1Chains, linking_threads_commands_in_call_order_and_bounds_the_level) {
    put16(a(7) + 2, 0x5555);
    write_a(2);          // 0
    write_a(2);          // 1
    write_a(13);         // 2: level 7
    write_a(2);          // 3
    // Levels are signed and held to 0 to 7: 13 became 7 above, and -1 becomes 0 here.
    write_a(0xFFFFFFFF); // 4: level 0
    // First command 0, last command 3; in between, the links run 0, 1, 3 and pass over command 2
    // of the other level.
    EXPECT_EQ(get32(kTableA + 4 * 2), 0x00000003u);
    EXPECT_EQ(get16(a(0) + 2), 1u);
    EXPECT_EQ(get16(a(1) + 2), 3u);
    EXPECT_EQ(get32(kTableA + 4 * 7), 0x00020002u);
    EXPECT_EQ(get32(kTableA), 0x00040004u);
    EXPECT_EQ(get16(a(2) + 2), 0u); // an empty level's first command links nothing
    EXPECT_EQ(get32(kTableA + 4 * 1), 0xFFFFFFFFu);
}

TEST_F(Vdp1Chains, one_area_walk_joins_the_levels_lowest_first) {
    for (u32 level : {3u, 1u, 3u, 5u, 1u, 3u})
        write_a(level);
    const u32 first = walk(8, 0);
    // Level 1 is the lowest one used and its first command is number 1: 0x0100 + 4 * (3 + 1) =
    // 0x0110.
    EXPECT_EQ(first, kBase + 4 * (kHeads + 1));
    EXPECT_EQ(get32(kCell), a(3));
    EXPECT_EQ(follow(first, 6), (std::vector<u32>{a(1), a(4), a(0), a(2), a(5), a(3)}));
    for (u32 i = 0; i < 8; i++)
        EXPECT_EQ(get16(kTableA + 4 * i), 0xFFFFu) << i;
}

TEST_F(Vdp1Chains, halves_walked_apart_join_like_one_walk) {
    const u32 levels[] = {6, 0, 2, 6, 4, 3, 0, 7};
    for (u32 level : levels)
        write_a(level);
    const u32 lower = walk(4, 0);
    // Has to be read before the second walk, which overwrites the cell.
    const u32 lower_last = get32(kCell);
    const u32 upper = walk(4, 4);
    const u32 upper_last = get32(kCell);
    put16(lower_last + 2, upper); // what the closing routine does
    put32(kCell, upper_last);
    const std::vector<u32> split = follow(lower, 8);

    // Starts the same commands again from empty tables and a count of 0. The split order was
    // collected before this, because the new writes and walk replace its links.
    SetUp();
    for (u32 level : levels)
        write_a(level);
    const u32 whole = walk(8, 0);
    EXPECT_EQ(whole, lower);
    EXPECT_EQ(get32(kCell), upper_last);
    EXPECT_EQ(follow(whole, 8), split);
    EXPECT_EQ(split, (std::vector<u32>{a(1), a(6), a(2), a(5), a(4), a(0), a(3), a(7)}));
}

TEST_F(Vdp1Chains, nothing_to_walk_gives_zero_and_empties_the_entries) {
    struct Case {
        u32 levels;
        u32 stale_last;
    };
    for (const Case c : {Case{0, 0x1234}, Case{8, 0x1234}, Case{0xFFFFFFFF, 0x1234}}) {
        // The upper half alone marks a level as empty; the old index in the lower half must be
        // neither followed nor cleared.
        for (u32 i = 0; i < 8; i++)
            put32(kTableA + 4 * i, 0xFFFF0000 | c.stale_last);
        EXPECT_EQ(walk(c.levels, 0), 0u);
        EXPECT_EQ(get32(kCell), 0u);
        for (u32 i = 0; i < 8; i++)
            EXPECT_EQ(get16(kTableA + 4 * i + 2), c.stale_last);
    }
}

TEST_F(Vdp1Chains, two_area_walk_draws_area_a_before_area_b_within_a_level) {
    put32(vdp1::kChainTableB, kTableB);
    put32(vdp1::kCommandAreaB, kAreaAddrB);
    write_a(1); // a0
    write_a(2); // a1
    write_a(1); // a2
    write_b(1, 0);
    write_b(3, 1);
    write_b(1, 2);
    write_b(0, 3);
    lay_out_b();
    const u32 first = walk(8, 0);
    // Area B's slots come after the three heads and the three commands of area A, so its command 3
    // has slot 9 and link 0x0124.
    EXPECT_EQ(first, kBase + 4 * (kHeads + 3 + 3)); // area B command 3, in level 0
    EXPECT_EQ(get32(kCell), b(1));
    // Level 1 shows the rule: a(0) and a(2) come first, then b(0) and b(2), each area in the order
    // of writing.
    EXPECT_EQ(follow(first, 3), (std::vector<u32>{b(3), a(0), a(2), b(0), b(2), a(1), b(1)}));
    for (u32 i = 0; i < 8; i++) {
        EXPECT_EQ(get16(kTableA + 4 * i), 0xFFFFu) << i;
        EXPECT_EQ(get16(kTableB + 4 * i), 0xFFFFu) << i;
    }
}

// A pending level-0 DMA end while the game loads, taken between the
// instructions of the chain walk; the number of times the handler ran per case.
TEST_F(Vdp1Chains, in_a_load_screen_a_pending_dma_end_is_taken_during_the_walk) {
    constexpr u32 kHandler = 0x06000B00;
    // Static so that the handler lambda can count without a capture; it is set back to 0 for each
    // case.
    static int taken = 0;
    ctx.vbr = 0x06000000;
    put32(0x06000000 + 4 * 0x4B, kHandler);
    stand_in(kHandler, [](SH2Context& x) {
        taken++;
        rte(x);
    });
    const u32 mask = scu_mask();
    struct Case {
        mnk_test::Flags flags;
        i32 cpu;
        int taken;
    };
    // The interrupt is taken only with load timing on, mode 0x0601 and CPU 0. The last three cases
    // each miss one of these.
    const Case cases[] = {
        {{.load_timing = 1, .mode = 0x0601}, 0, 1},
        {{.combat = 1, .load_timing = 1, .mode = 0x0602}, 0, 0},
        {{.combat = 1, .load_timing = 0, .mode = 0x0601}, 0, 0},
        {{.combat = 1, .load_timing = 1, .mode = 0x0601}, 1, 0},
    };
    for (const Case& c : cases) {
        taken = 0;
        // Clears a DMA end that an earlier case may have left pending, so that a count comes from
        // this case's own raise.
        scu_write(0xA4, 0, 4);
        // Bit 11 is the only clear mask bit, which lets through source 11 with its vector 0x40 +
        // 11 = 0x4B.
        scu_set_mask(0xFFFFF7FF);
        scu_raise(11);
        set(c.flags);
        ctx.cpu = c.cpu;
        // The level-0 DMA end arrives at level 5, so an interrupt mask of 3 does not hold it back.
        ctx.i = 3;
        write_a(1);
        walk(8, 0);
        ctx.cpu = 0;
        EXPECT_EQ(taken, c.taken) << c.flags.mode << " " << int(c.flags.load_timing) << " " << c.cpu;
    }
    scu_write(0xA4, 0, 4);
    scu_set_mask(mask);
}

} // namespace
} // namespace syslib_test
