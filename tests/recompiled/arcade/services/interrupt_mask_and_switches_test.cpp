// The SCU mask services keep the work-RAM copy that the interrupt stubs read
// back; the switch sampling inverts the ports, picks the input mapping by
// the player count and packs the coin switches; the two queries read the
// pressed words.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace board_test {
namespace {

using namespace p_services;

// One write seen by the watch window. The defaulted comparison lets a test hold the whole list
// against the expected one, so a missing, repeated or reordered store fails just as a wrong value
// does.
struct Store {
    u32 address, value;
    bool operator==(const Store&) const = default;
};
// Kept at namespace scope because the watch report is a plain function with no fixture to write
// to. It is emptied before each run that is checked, or stores of an earlier run would count.
inline std::vector<Store> g_scu_stores;
void log_store(u32 address, u32 value, int, const void*) {
    g_scu_stores.push_back({address, value});
}

class InterruptMask : public BoardProgramTest {
  protected:
    void SetUp() override {
        BoardProgramTest::SetUp();
        g_scu_stores.clear();
        // The 16 bytes take in the A-bus acknowledge register as well as the mask, which the
        // straight-write test relies on.
        sh2_set_watch(kScuInterruptMask & 0xDFFFFFFF, 0x10); // the window sees cache-through addresses folded
        g_sh2_watch_report = log_store;
    }
};

TEST_F(InterruptMask, set_and_change_keep_the_copy_and_the_register_alike) {
    struct Case {
        SH2Fn fn;
        u32 shadow, r4, r5, expected;
    };
    // The first routine replaces the copy with r4; the second forms (copy | r5) & r4. In the last
    // row 0x0000FFFE | 0x10000 is 0x0001FFFE, and the mask then clears bit 1 to give 0x0001FFFC.
    const Case cases[] = {
        {f_06000C00, 0x12345678, 0xFFFFFFFE, 0, 0xFFFFFFFE},
        {f_06000C0A, 0x0000BFFF, 0xFFFFFFFF, 0, 0x0000BFFF},     // written again unchanged
        {f_06000C0A, 0x00000000, 0xFFFFF7FF, 0x800, 0x00000000}, // the AND mask wins
        {f_06000C0A, 0x0000FFFE, 0xFFFFFFFD, 0x10000, 0x0001FFFC},
    };
    for (const Case& c : cases) {
        g_scu_stores.clear();
        put32(kScuMaskShadow, c.shadow);
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        // r0 and T get values of their own so that the checks below show both come back untouched.
        ctx.r[0] = 0xAAAA5555;
        ctx.t = 1;
        run(c.fn);
        EXPECT_EQ(get32(kScuMaskShadow), c.expected);
        EXPECT_EQ(g_scu_stores, (std::vector<Store>{{kScuInterruptMask, c.expected}}));
        EXPECT_EQ(ctx.r[3], kScuInterruptMask);
        EXPECT_EQ(ctx.r[0], 0xAAAA5555u);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ticks(), 0);
    }
}

TEST_F(InterruptMask, a_straight_write_acknowledges_the_a_bus_and_leaves_the_copy) {
    put32(kScuMaskShadow, 0x0000BFFE);
    ctx.r[4] = 0xFFFFFFFF;
    run(f_06000C1A);
    // The order counts here: the mask is stored first, the acknowledge second.
    EXPECT_EQ(g_scu_stores, (std::vector<Store>{{kScuInterruptMask, 0xFFFFFFFF}, {kScuAbusAcknowledge, 1}}));
    EXPECT_EQ(get32(kScuMaskShadow), 0x0000BFFEu);
    EXPECT_EQ(ctx.r[2], 1u);
    EXPECT_EQ(ctx.r[4], kScuAbusAcknowledge);
    // A change afterwards starts from the copy, not from what went to the SCU.
    g_scu_stores.clear();
    ctx.r[4] = 0xFFFFFFFF;
    ctx.r[5] = 1;
    run(f_06000C0A);
    // (0xBFFE | 1) & 0xFFFFFFFF is 0xBFFF. Had the straight write reached the copy, this would
    // read 0xFFFFFFFF.
    EXPECT_EQ(get32(kScuMaskShadow), 0x0000BFFFu);
}

class SwitchPorts : public BoardProgramTest {
  protected:
    void SetUp() override {
        BoardProgramTest::SetUp();
        for (u32 k = 0; k < 4; k++) {
            put32(kInputMappingTable + 4 * k, kMapping[k]);
        }
        // The address is a template argument and must be a constant expression, so these calls
        // cannot move into the loop above.
        stand_in(kMapping[0], recorder<kMapping[0]>);
        stand_in(kMapping[1], recorder<kMapping[1]>);
        stand_in(kMapping[2], recorder<kMapping[2]>);
        stand_in(kMapping[3], recorder<kMapping[3]>);
        // Inputs read their latch: a port then reads what the test writes.
        stv_io_write(0x20400011, 0x00, 1);
    }
    static constexpr u32 kMapping[4] = {0x06002160, 0x060021A4, 0x060021F4, 0x0600223A};
};

// The coin byte is active low. Bits 0 and 1 come from the cabinet port in place, bit 2 from player
// 1's bit 3 moved down one, bit 3 from player 2's bit 3, and the upper four bits stay 1, so three
// ports at 0x00 give 0xF0.
TEST_F(SwitchPorts, the_coin_switches_of_four_chutes_land_in_one_byte) {
    struct Case {
        u8 player1, player2, cabinet;
        u32 coin_byte;
    };
    const Case cases[] = {
        {0xFF, 0xFF, 0xFF, 0xFF}, {0xF7, 0xFF, 0xFF, 0xFB}, // player 1's bit 3 is chute 2
        {0xFF, 0xF7, 0xFF, 0xF7},                           // player 2's bit 3 is chute 3, unshifted
        {0xFF, 0xFF, 0xFE, 0xFE}, {0xFF, 0xFF, 0xFD, 0xFD}, {0x00, 0x00, 0x00, 0xF0},
    };
    for (const Case& c : cases) {
        stv_io_write(0x20400001, c.player1, 1);
        stv_io_write(0x20400003, c.player2, 1);
        stv_io_write(0x20400005, c.cabinet, 1);
        g_calls.clear();
        run(f_06002098);
        EXPECT_EQ(get8(kCoinSwitchByte), c.coin_byte);
        // The images hold the inverted port as a zero-extended byte: 0xF7 becomes 0x00000008. The
        // inner cast drops the high ones that the promotion to int brings in.
        EXPECT_EQ(get32(kPortImages + 0), u32(u8(~c.player1)));
        EXPECT_EQ(get32(kPortImages + 4), u32(u8(~c.player2)));
        EXPECT_EQ(get32(kPortImages + 8), u32(u8(~c.cabinet)));
        EXPECT_EQ(get32(kPortImages + 12), 0u);
        EXPECT_EQ(ctx.r[0], u32(u8(~c.player2)) & 8);
        EXPECT_EQ(ctx.r[2], kCoinSwitchByte);
        EXPECT_EQ(ctx.t, u32(~c.player1 & 1));
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].pr, 0x060020FEu);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(SwitchPorts, the_player_count_alone_picks_the_input_mapping) {
    // Only the low two bits index the table: 0xFFFFFFF8 picks entry 0 and 0x00000FF6 picks entry
    // 2.
    for (u32 config : {0u, 1u, 2u, 3u, 0xFFFFFFF8u, 0x00000FF6u}) {
        put32(kCabinetConfig, config);
        g_calls.clear();
        run(f_06002098);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].address, kMapping[config & 3]) << config;
    }
}

TEST_F(BoardProgramTest, the_queries_see_presses_but_not_the_start_switches_alone) {
    struct Case {
        u32 config;
        u16 player[4], system;
        u32 button, start;
    };
    // The first two rows differ only in bit 0 of player 2's word: 0x0400 is no press, 0x0401 is
    // one. Under configuration 4, 0x00FF for players 0 and 1 does not count as a button, while
    // system bit 13 does. System 0x0080 reports a start alone, and 0x0F0F satisfies neither query.
    const Case cases[] = {
        {0, {0, 0, 0x0400, 0}, 0, 0, 0},      {0, {0, 0, 0x0401, 0}, 0, 1, 0},
        {0, {0, 0, 0, 0x8000}, 0x0010, 1, 1}, {4, {0x00FF, 0x00FF, 0, 0}, 0x0080, 0, 1},
        {4, {0, 0, 0, 0}, 0x2000, 1, 0},      {0, {0, 0, 0, 0}, 0x0F0F, 0, 0},
    };
    for (const Case& c : cases) {
        put32(kCabinetConfig, c.config);
        for (u32 p = 0; p < 4; p++)
            put16(kPlayerSwitches + 8 * p + switches::kPressed, c.player[p]);
        put16(kSystemSwitches + switches::kPressed, c.system);
        run(f_06000C8C);
        EXPECT_EQ(ctx.r[0], c.button);
        EXPECT_EQ(ctx.t, u32(c.button == 0));
        EXPECT_EQ(ctx.r[6], kServicesState);
        // The second query runs on the same words without their being set again, so the first must
        // not use the presses up.
        run(f_06000CFA);
        EXPECT_EQ(ctx.r[0], c.start);
        EXPECT_EQ(ctx.r[4], c.start);
    }
}

} // namespace
} // namespace board_test
