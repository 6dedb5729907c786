// The input groups: the carried coin switches merged after a clock change,
// the player groups of players 1 and 2, and the one- and two-player builders
// with the system group they end in.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace board_test {
namespace {

using namespace p_services;

// A switch group is four halfwords: held now at + 0, held at the previous read at + 2, newly
// pressed at + 4 and newly released at + 6.
constexpr u32 kSystemHeld = kSystemSwitches;
// Flag bit 7 says that a carried byte is waiting. The merge clears it, so the byte is used once.
constexpr u32 kCarried = 0x80;

// The carried byte in sound RAM, as the clock change leaves it.
void put_carried(u32 byte) {
    st8(kCarriedCoinSwitches, byte);
    // Reading the byte back proves that the store arrived before a test relies on it. A failed
    // ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(ld8(kCarriedCoinSwitches), byte);
}

class InputGroups : public BoardProgramTest {};

TEST_F(InputGroups, carried_coin_switches_merge_into_the_system_held_word) {
    struct Case {
        const char* name;
        u32 flags, coin_flags, r4, held, byte, expected;
    };
    // The carried byte is active low: a 0 bit is a closed switch. Switches 0 and 1 go to held bits
    // 0 and 1, switches 2 and 3 to bits 11 and 12. In the row for four, 0xF3 has bits 2 and 3 low,
    // so held 0x0003 becomes 0x1800. Common slots replace bits 0 and 1 whatever r4 says; per
    // player, r4 is the player count minus one and limits which bits are replaced.
    const Case cases[] = {
        {"common slots ignore r4", 0x1FF, 0x00, 9, 0x1803, 0xFE, 0x1801},
        {"per player, four", 0x180, 0x04, 3, 0x0003, 0xF3, 0x1800},
        {"per player, three keeps bit 12", 0x080, 0x04, 2, 0xFFFF, 0xF0, 0xFFFF},
        {"per player, one", 0x080, 0x04, 0, 0x0003, 0xFC, 0x0003},
        {"per player, two", 0x080, 0x04, 1, 0x0000, 0xFE, 0x0001},
        {"per player, other r4", 0x080, 0x04, 7, 0x1234, 0x00, 0x1234},
        {"no carried coins", 0x07F, 0x04, 3, 0x1234, 0x00, 0x1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row expects its own tick count, so the budget is refilled before each run.
        ctx.poll_budget = kBudget;
        put32(kServicesFlags, c.flags);
        put8(kCoinFlags, c.coin_flags);
        put16(kSystemHeld, c.held);
        // The previous, pressed and released halfwords lie from + 2 on; this pattern shows whether
        // the merge strays beyond the held word.
        put32(kSystemSwitches + 2, 0xAAAABBBB);
        put_carried(c.byte);
        ctx.r[4] = c.r4;
        mark_saved();
        run(f_0600249C);
        expect_saved();
        EXPECT_EQ(get16(kSystemHeld), c.expected);
        EXPECT_EQ(get32(kSystemSwitches + 2), 0xAAAABBBBu);
        // The waiting flag goes even when r4 matches no player count and nothing was merged; the
        // other flags stay.
        EXPECT_EQ(get32(kServicesFlags), c.flags & ~kCarried);
        EXPECT_EQ(ctx.r[4], c.r4);
        EXPECT_EQ(ticks(), c.coin_flags && c.r4 < 4 && (c.flags & kCarried) ? 1 : 0);
    }
}

TEST_F(InputGroups, a_player_group_takes_its_port_its_start_line_and_r5) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 port, port_c, held;
    };
    // Port 0x93 has bits 0, 1, 4 and 7 set. Bits 0 and 1 stay in place and bits 4 to 7 move up by
    // two, giving 0x243. Bit 3 from r5 makes 0x24B, and the start line adds 0x400 for 0x64B.
    const Case cases[] = {
        {"player 1, start on port C bit 4", f_0600229C, 0x93, 0x10, 0x064B},
        {"player 1, port C bit 5 is not his", f_0600229C, 0x93, 0x20, 0x024B},
        {"player 2, start on port C bit 5", f_060022DC, 0x93, 0x20, 0x064B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same group serves both functions, so the destination must come from r4 and not from
        // the player number.
        const u32 group = kPlayerSwitches + 8;
        // The old held word has to become the previous one before the new one is stored. 0x0041 is
        // still held in each row, so it is neither pressed nor released: 0x64B gives pressed bits
        // 0x60A.
        put16(group, 0x0041);
        put32(kPortImages + (c.fn == f_0600229C ? 0 : 4), c.port);
        put32(kPortImages + 8, c.port_c);
        ctx.r[4] = group;
        // Bit 16 does not fit the halfword group and must drop out there, while r5 itself comes
        // back unchanged.
        ctx.r[5] = 0x10008;
        run(c.fn);
        EXPECT_EQ(get16(group), c.held);
        EXPECT_EQ(get16(group + 2), 0x0041u);
        EXPECT_EQ(get16(group + 4), c.held & ~0x41u);
        EXPECT_EQ(get16(group + 6), 0x41u & ~c.held);
        EXPECT_EQ(ctx.r[4], group);
        EXPECT_EQ(ctx.r[5], 0x10008u);
    }
}

// The six port images (A, B, C, E, F, SMPC 2).
void put_ports(u32 a, u32 b, u32 c, u32 e, u32 f, u32 smpc) {
    const u32 v[] = {a, b, c, e, f, smpc};
    for (u32 k = 0; k < 6; k++)
        put32(kPortImages + 4 * k, v[k]);
}

TEST_F(InputGroups, the_builders_fill_their_groups_and_clear_the_others) {
    // Old contents in each group, so one that is not cleared stands out.
    for (u32 k = 0; k < 40; k += 4)
        put32(kPlayerSwitches + k, 0x5A5A5A5A);
    put_ports(0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0);
    run(f_06002160);
    // Port A gives bits 0-2 and 6-9, port F fills bits 3-5. The start bit 0x400 is missing because
    // port C is 0.
    EXPECT_EQ(get16(kPlayerSwitches), 0x3FFu); // port F bits 0-2 in bits 3-5
    for (u32 k = 8; k < 32; k += 4)
        EXPECT_EQ(get32(kPlayerSwitches + k), 0u) << k;

    // The first builder cleared group 2, so it needs old contents again to show that the second
    // builder writes it.
    put32(kPlayerSwitches + 8, 0x5A5A5A5A);
    put_ports(0x00, 0x00, 0x00, 0x00, 0x77, 0);
    run(f_060021A4);
    EXPECT_EQ(get16(kPlayerSwitches), 0x38u);     // port F bits 0-2
    EXPECT_EQ(get16(kPlayerSwitches + 8), 0x38u); // port F bits 4-6
    put_ports(0x00, 0x00, 0x00, 0x00, 0x88, 0);
    run(f_060021A4);
    EXPECT_EQ(get16(kPlayerSwitches), 0u); // port F bits 3 and 7 reach no group
    EXPECT_EQ(get16(kPlayerSwitches + 8), 0u);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(ticks(), 2 + 3 + 3); // a tick before each call
}

TEST_F(InputGroups, the_system_group_by_player_mask_and_coin_mode) {
    struct Case {
        const char* name;
        SH2Fn builder;
        u32 coin_flags, config, a, b, c, e, f, smpc;
        u32 held;
    };
    // Port C bits 0-4 keep their places, bit 7 moves to 14, and SMPC bits 1-2 move to 9-10: with
    // each line high that makes 0x461F for one player. Port C bit 5, the second player's start, is
    // reported from two players on. Coin bit 1 belongs to player 2 when coins are per player, so a
    // one-player cabinet drops it there and 0x461D remains.
    const Case cases[] = {
        {"one player, common coins", f_06002160, 0x00, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x461F},
        {"one player, per-player coins drop bit 1", f_06002160, 0x04, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
         0x461D},
        {"two players, common coins", f_060021A4, 0x00, 1, 0x08, 0x08, 0x33, 0x08, 0x08, 0, 0x0033},
        {"two players, per-player coins alike", f_060021A4, 0x04, 1, 0x08, 0x08, 0x33, 0x08, 0x08, 0, 0x0033},
        {"port C bit 6 only with config bit 2", f_06002160, 0x00, 4, 0, 0, 0xC0, 0, 0, 0, 0x6000},
        {"port C bit 6 held back", f_06002160, 0x00, 0, 0, 0, 0xC0, 0, 0, 0, 0x4000},
        {"SMPC bits 1-2 only", f_06002160, 0x00, 0, 0, 0, 0, 0, 0, 0xF9, 0x0000},
        {"SMPC bits 1-2", f_06002160, 0x00, 0, 0, 0, 0, 0, 0, 0x06, 0x0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put8(kCoinFlags, c.coin_flags);
        put32(kCabinetConfig, c.config);
        put16(kSystemSwitches, 0x8101); // bits 8 and 15 never come back
        put_ports(c.a, c.b, c.c, c.e, c.f, c.smpc);
        run(c.builder);
        EXPECT_EQ(get16(kSystemSwitches), c.held);
        EXPECT_EQ(get16(kSystemSwitches + 2), 0x8101u);
        EXPECT_EQ(get16(kSystemSwitches + 4), c.held & ~0x8101u);
        EXPECT_EQ(get16(kSystemSwitches + 6), 0x8101u & ~c.held);
        // The released bits are still in r0 when the builder returns.
        EXPECT_EQ(ctx.r[0], 0x8101u & ~c.held);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

// The first run may report edges. The second moves the held word to previous and finds the same
// lines, so the pressed and released halfwords, read here as one 32-bit word, must be 0 in each
// group.
TEST_F(InputGroups, a_second_read_with_the_same_ports_shows_no_edges) {
    put_ports(0x37, 0x51, 0xFF, 0, 0x05, 0x06);
    put32(kCabinetConfig, 1);
    run(f_060021A4);
    run(f_060021A4);
    for (u32 group : {kPlayerSwitches, kPlayerSwitches + 8, kSystemSwitches}) {
        EXPECT_EQ(get16(group), get16(group + 2)) << std::hex << group;
        EXPECT_EQ(get32(group + 4), 0u) << std::hex << group;
    }
}

TEST_F(InputGroups, a_coin_carried_over_a_clock_change_shows_as_released) {
    // Switch 0 was closed before the change and is open now.
    put32(kServicesFlags, kCarried);
    put8(kCoinFlags, 0);
    put_carried(0xFE);
    put_ports(0, 0, 0, 0, 0, 0);
    // The builder has to merge the carried byte before it moves held to previous. Then 0xFE puts
    // bit 0 into the previous word, the open port leaves the new held word at 0, and the
    // difference is a release. Merged later or not at all, the release would be lost.
    run(f_06002160);
    EXPECT_EQ(get16(kSystemSwitches + 2), 0x0001u);
    EXPECT_EQ(get16(kSystemSwitches + 6), 0x0001u);
    EXPECT_EQ(get32(kServicesFlags), 0u);
}

TEST_F(InputGroups, the_three_and_four_player_builders_take_players_3_and_4_from_their_own_ports) {
    struct Case {
        const char* name;
        SH2Fn builder;
        u32 e, f, group3, group4;
    };
    // 0xFF gives bits 0-2, the start bit 0x400 and bits 6-9: 0x7C7. 0x95 has bits 0, 2, 4 and 7,
    // which become 0x005, 0x040 and 0x200, so 0x245.
    const Case cases[] = {
        // Bit 3 of a player's own port is his start line; bits 4-7 land in 6-9.
        {"three players, port F ignored", f_060021F4, 0xFF, 0xFF, 0x07C7, 0},
        {"four players, start only", f_0600223A, 0x08, 0x08, 0x0400, 0x0400},
        {"four players, buttons without start", f_0600223A, 0x95, 0xF7, 0x0245, 0x03C7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.poll_budget = kBudget;
        // With the previous words at 0, each held bit also counts as newly pressed, which the
        // check on group 3 uses.
        for (u32 k = 0; k < 32; k += 4)
            put32(kPlayerSwitches + k, 0);
        put32(kPlayerSwitches + 24, 0x5A5A5A5A); // group 4, previous included
        // Port C 0x30 holds the start lines of players 1 and 2, the source of bit 10 in their
        // groups.
        put_ports(0xFF, 0xFF, 0x30, c.e, c.f, 0);
        run(c.builder);
        // Groups 0 and 1 take no extra bits from port F in these modes.
        EXPECT_EQ(get16(kPlayerSwitches), 0x7C7u);
        EXPECT_EQ(get16(kPlayerSwitches + 8), 0x7C7u);
        EXPECT_EQ(get16(kPlayerSwitches + 16), c.group3);
        EXPECT_EQ(get16(kPlayerSwitches + 20), c.group3); // all newly pressed
        EXPECT_EQ(get16(kPlayerSwitches + 24), c.group4);
        // With three players the fourth group is wiped, edges included, so its old contents must
        // not come out as a release.
        if (c.builder == f_060021F4) {
            EXPECT_EQ(get32(kPlayerSwitches + 28), 0u);
        }
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ticks(), c.builder == f_060021F4 ? 4 : 5); // a tick before each call
    }
}

TEST_F(InputGroups, a_far_player_group_reports_each_edge_once) {
    const u32 group = kPlayerSwitches + 16;
    put16(group, 0);
    // Held, still held, released.
    const u32 ports[] = {0x09, 0x09, 0x00};
    const u32 pressed[] = {0x0401, 0, 0}, released[] = {0, 0, 0x0401};
    for (u32 k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        ctx.r[4] = group;
        ctx.r[5] = ports[k];
        // The caller prepares the start bit: port bit 3 shifted by seven is bit 10, so 0x09 gives
        // 0x400. The raw port goes in r5.
        ctx.r[6] = ports[k] << 7 & 0x400;
        run(f_0600232C);
        EXPECT_EQ(get16(group), ports[k] ? 0x401u : 0u);
        EXPECT_EQ(get16(group + 4), pressed[k]);
        EXPECT_EQ(get16(group + 6), released[k]);
        EXPECT_EQ(ctx.r[4], group);
        EXPECT_EQ(ctx.r[5], ports[k]);
    }
}

TEST_F(InputGroups, the_system_group_of_three_and_four_players) {
    struct Case {
        const char* name;
        SH2Fn builder;
        u32 coin_flags, config, held;
    };
    // Every port shows every line; the modes differ in which they report.
    const Case cases[] = {
        {"three players, common coins", f_060021F4, 0x00, 2, 0x467F},
        {"four players, common coins", f_0600223A, 0x00, 3, 0x46FF},
        {"three players, per-player coins take chute 2", f_060021F4, 0x04, 2, 0x4E7F},
        {"four players, per-player coins take chutes 2 and 3", f_0600223A, 0x04, 3, 0x5EFF},
        {"port C bit 6 with config bit 2", f_0600223A, 0x00, 7, 0x66FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put8(kCoinFlags, c.coin_flags);
        put32(kCabinetConfig, c.config);
        put16(kSystemSwitches, 0x8101);
        put_ports(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF);
        run(c.builder);
        EXPECT_EQ(get16(kSystemSwitches), c.held);
        EXPECT_EQ(get16(kSystemSwitches + 2), 0x8101u);
        EXPECT_EQ(get16(kSystemSwitches + 4), c.held & ~0x8101u);
        EXPECT_EQ(get16(kSystemSwitches + 6), 0x8101u & ~c.held);
    }
}

} // namespace
} // namespace board_test
