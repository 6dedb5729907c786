// The start-up road: the master start's reset-cause check, fills, copies
// and system vectors; the slave's wait and start; the halt loops' way out;
// the bare exception return; and the power-on road's hand-over decisions.
#include "runtime/board/io_ports.h"
#include "runtime/devices/smpc_internal.h"
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;

// A way out of a routine that jumps on and never returns.
struct Left {
    u32 at;
};
template <u32 A>
void leaves(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[15], ctx.r[7]});
    throw Left{A};
}

// The way purge as the cache set-up calls it: the way select in r0.
void way_purge(SH2Context& ctx) {
    // Logs the way select in the r4 place and the return address in the r5 place, so the caller's
    // own address can be checked.
    g_calls.push_back({0x40FA, ctx.r[0], ctx.pr, 0, 0});
    ctx.r[0] = 0;
    rts(ctx);
}

TEST_F(FirmwareTest, the_masters_reset_entry_sets_up_the_cache_and_goes_on_cached) {
    // Both roads are stood in, so that taking the slave's at 0x0240 would show up as a wrong
    // address and not run on into real code.
    stand_in(0x40FA, way_purge);
    stand_in(0x0220, leaves<0x0220>);
    stand_in(0x0240, leaves<0x0240>);
    ctx.pr = 0;
    EXPECT_THROW(p_firmware::f_00000200(ctx), Left);
    ASSERT_EQ(g_calls.size(), 5u);
    // The four ways are selected by 0x00, 0x40, 0x80 and 0xC0. The last two arrive sign-extended,
    // as the SH-2 loads its 8-bit immediates.
    const u32 ways[] = {0x00, 0x40, 0xFFFFFF80, 0xFFFFFFC0};
    for (u32 k = 0; k < 4; k++) {
        EXPECT_EQ(g_calls[k].r4, ways[k]);
        // The top three address bits are 001 in the cache-through area. The code must run from
        // there while it purges the cache it would otherwise be fetched from.
        EXPECT_EQ(g_calls[k].r5 >> 29, 1u) << "called from the cache-through view";
    }
    EXPECT_EQ(g_calls[4].at, 0x0220u) << "the master's road";
    EXPECT_EQ(ctx.r[7], 0xE0000000u);
    EXPECT_EQ(ctx.r[2], 0u);
    // GBR must point at the on-chip registers from 0xFFFFFE00 on.
    EXPECT_EQ(ctx.gbr, 0xFFFFFE00u);
}

class MasterStart : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        // The start can leave in two ways: 0x234 when the reset cause is refused, 0x31C4 when the
        // power-on road is to follow.
        stand_in(0x00000234, leaves<0x234>);
        stand_in(0x000031C4, leaves<0x31C4>);
        // Fill records: three "SEGA" runs and a zero run.
        const u32 fills[4][2] = {{2, 0x06010000}, {1, 0x06010010}, {3, 0x06010020}, {2, 0x06010030}};
        // A fill record is a count in longs and a destination, 8 bytes in all.
        for (u32 k = 0; k < 4; k++) {
            rom32(0x494 + 8 * k, fills[k][0]);
            rom32(0x498 + 8 * k, fills[k][1]);
        }
        // A copy record is a count in longs, a destination and a source, 12 bytes in all. The
        // counts 1 to 4 differ, so a count taken from the wrong record would show.
        for (u32 k = 0; k < 4; k++) {
            rom32(0x4B4 + 12 * k, k + 1);
            rom32(0x4B8 + 12 * k, 0x06011000 + 0x100 * k);
            rom32(0x4BC + 12 * k, 0x06012000 + 0x100 * k);
        }
        for (u32 k = 0; k < 16; k++)
            put32(0x06012000 + 0x100 * (k / 4) + 4 * (k % 4), 0xC0DE0000 + k);
        rom32(0x510, 0x06001F00);
        // A negative offset ends the vector list, so by default no vector is set.
        rom16(0x530, 0xFFFF);
        // The zero fill and the clearing of the flag can only be seen if both places hold
        // something else before.
        put32(0x06010030, 0x12345678);
        put32(0x0600024C, 0xFFFFFFFF);
    }
    // Runs the start with the given reset cause and returns the address at which it left, or 0 if
    // it came back.
    u32 start(u32 oreg31) {
        smpc_internal::g_smpc.oreg[31] = u8(oreg31);
        try {
            run(f_00000220);
        } catch (const Left& l) {
            return l.at;
        }
        return 0;
    }
};

TEST_F(MasterStart, only_a_reset_or_intback_code_goes_on) {
    const struct {
        // 0xF0 and 0x0D let the start go on; any of the other codes tried here sends it to 0x234
        // before the first fill.
        u32 oreg31, way;
    } cases[] = {{0xF0, 0x31C4}, {0x0D, 0x31C4}, {0x00, 0x234}, {0x10, 0x234}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oreg31);
        g_calls.clear();
        put32(0x06010000, 0);
        EXPECT_EQ(start(c.oreg31), c.way);
        EXPECT_EQ(get32(0x06010000), c.way == 0x31C4 ? 0x53454741u : 0u);
        if (c.way == 0x31C4) {
            // OREG31 now holds 0x1A, the code of the RESDISA command, in place of the reset cause.
            // The cause must therefore be read before the command is issued.
            EXPECT_EQ(smpc_internal::g_smpc.oreg[31], 0x1Au) << "RESDISA before the fills";
        }
    }
}

TEST_F(MasterStart, fills_copies_and_vectors_from_the_rom_lists) {
    // The list at 0x530 holds offsets from 0x06000200 and the list at 0x564 the values in the same
    // order: 0x0040 with 0x3333 fills 0x06000240, and 0x008C with 0x4578 fills 0x0600028C.
    rom16(0x530, 0x0040);
    rom16(0x532, 0x008C);
    rom16(0x534, 0xFFFF);
    rom32(0x564, 0x00003333);
    rom32(0x568, 0x00004578);
    EXPECT_EQ(start(0xF0), 0x31C4u);
    for (u32 a : {0x06010000u, 0x06010004u, 0x06010010u, 0x06010020u, 0x06010028u})
        EXPECT_EQ(get32(a), 0x53454741u) << std::hex << a;
    // The second record has a count of 1, so the long after it must be untouched.
    EXPECT_EQ(get32(0x06010014), 0u);
    EXPECT_EQ(get32(0x06010030), 0u) << "record 4 is the zero fill";
    EXPECT_EQ(get32(0x06011000), 0xC0DE0000u);
    // The second long of the fourth copy comes from source number 13, 0xD. The check after it
    // looks just past that record's four longs.
    EXPECT_EQ(get32(0x06011304), 0xC0DE000Du);
    EXPECT_EQ(get32(0x06011310), 0u);
    EXPECT_EQ(get32(0x06000240), 0x3333u);
    EXPECT_EQ(get32(0x0600028C), 0x4578u);
    EXPECT_EQ(get32(0x0600024C), 0u) << "cd_wait_flag";
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].r6, 0x06001F00u) << "the first stack from ROM";
    // The registers are compared as the routine leaves them: r4 still holds the last vector value
    // written.
    EXPECT_EQ(ctx.r[5], 0u);
    EXPECT_EQ(ctx.r[7], 0u);
    EXPECT_EQ(ctx.r[4], 0x4578u);
}

TEST_F(MasterStart, an_empty_vector_list_still_sets_the_stack_and_flag) {
    // 0x8000 ends the list as well as 0xFFFF does, because the test is on the sign and not on one
    // value.
    rom16(0x530, 0x8000);
    EXPECT_EQ(start(0x0D), 0x31C4u);
    EXPECT_EQ(get32(0x06000240), 0u);
    EXPECT_EQ(get32(0x0600024C), 0u);
    EXPECT_EQ(g_calls[0].r6, 0x06001F00u);
}

class SlaveStart : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        stand_in(0x00003170, recorded<0x3170>);
    }
};

TEST_F(SlaveStart, the_released_slave_takes_its_stack_and_entry) {
    stand_in(0x000031A0, leaves<0x31A0>);
    // This value in the word at 0x06000240 releases the slave; the master's power-on road writes
    // the same one. It has to be there before the run, or the slave would keep waiting.
    put32(0x06000240, 0x32524459);
    // A stack word of 0 means that none was given, and the slave falls back to 0x060FE000.
    for (u32 stack : {0u, 0x06070000u}) {
        g_calls.clear();
        put32(0x060002AC, stack);
        EXPECT_THROW(run(f_00000240), Left);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].r6, stack ? stack : 0x060FE000u);
    }
}

TEST_F(SlaveStart, the_slave_entry_opens_the_mask_and_jumps_through_its_vector) {
    stand_in(0x06070000, leaves<0x06070000>);
    put32(0x06000250, 0x06070000);
    // Starts with all maskable interrupts blocked, so that the mask of 0 afterwards must come from
    // the routine.
    ctx.i = 15;
    ctx.r[15] = kStack;
    EXPECT_THROW(run(f_000031A0), Left);
    EXPECT_EQ(ctx.i, 0u);
    EXPECT_EQ(ctx.r[15], kStack);
    // The return address is unchanged, so the entry is reached by a jump and could return straight
    // to the slave's caller.
    EXPECT_EQ(ctx.pr, kReturn);
    EXPECT_EQ(calls_to(0x3170).size(), 1u);
}

TEST_F(FirmwareTest, exception_return_pops_pc_and_status) {
    // An exception leaves PC at the stack pointer and the status register 4 bytes above it, so the
    // return raises r15 by 8. In 0xF1 bit 0 is T and bits 4-7 are the mask, 15; S, Q and M are
    // clear.
    ctx.r[15] = kStack - 8;
    put32(kStack - 8, 0x06004000);
    put32(kStack - 4, 0x000000F1);
    p_firmware::f_00000238(ctx);
    EXPECT_EQ(ctx.pc, 0x06004000u);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(ctx.t, 1u);
    EXPECT_EQ(ctx.i, 15u);
    EXPECT_EQ(ctx.s + ctx.q + ctx.m, 0u);
}

TEST_F(FirmwareTest, empty_entry_changes_nothing) {
    ctx.pc = 0x1234;
    ctx.r[0] = 0x55;
    const SH2Context before = ctx;
    p_firmware::f_00000600(ctx);
    // The whole context is compared, so even a changed pc or status bit would fail.
    EXPECT_EQ(std::memcmp(&before, &ctx, sizeof ctx), 0);
}

// The power-on road with every callee stood in: each records its call, the
// hand-overs end the run.
void flags_with_driver(SH2Context& ctx) {
    // Bit 4 of 0x1010 tells the road that there is a boot driver to copy and set up.
    st32(0x06000248, 0x1010);
    rts(ctx);
}

class PowerOn : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        stv_reset_io();
        stand_in(0x3576, vector_call);
        stand_in(0x44E8, empty_fill);
#define RECORD(a) stand_in(a, recorded<a>)
        RECORD(0x3130);
        RECORD(0x3080);
        RECORD(0x3058);
        RECORD(0x43B8);
        RECORD(0x35D8);
        RECORD(0x3162);
        RECORD(0x47AC);
        RECORD(0x3018);
        RECORD(0x336E);
        RECORD(0x47EA);
        RECORD(0x3020);
        RECORD(0x4648);
        RECORD(0x4B6A);
        RECORD(0x30B8);
        RECORD(0x3EA2);
        RECORD(0x0601258C);
        RECORD(0x18F0);
        RECORD(0x34C4);
        RECORD(0x3E4E);
        RECORD(0x4704);
        RECORD(0x06010000);
        RECORD(0x06044000);
#undef RECORD
        stand_in(0x3564, leaves<0x3564>);
        stand_in(0x413A, dispatcher);
        stand_in(0x0601008A, leaves<0x0601008A>);
        stand_in(0x06010106, leaves<0x06010106>);
        stand_in(0x0601357C, leaves<0x0601357C>);
        stand_in(0x06004100, leaves<0x06004100>);
        put32(0x06000254, 0x06004100);
        // The boot driver's set-up is called through this word.
        put32(0x060002E4, 0x06044000);
        // An answer of 1 from both routines lets the road reach the dispatcher; single tests
        // replace the answer to try the other ways.
        g_answers[0x3E4E] = {1};
        g_answers[0x4704] = {1};
    }
    static void vector_call(SH2Context& ctx) {
        // Logs r1 in the r6 place, because that register holds the address being set up.
        g_calls.push_back({0x3576, ctx.r[4], ctx.r[5], ctx.r[1], 0});
        // The road tests r5 after this call, so the test decides what it finds there.
        ctx.r[5] = g_vector_r5;
        rts(ctx);
    }
    static void empty_fill(SH2Context& ctx) {
        // The fill depends on T, which is therefore logged in the r4 place.
        g_calls.push_back({0x44E8, ctx.t, 0, 0, 0});
        rts(ctx);
    }
    // The mode dispatcher comes back only when a test asks it to.
    static void dispatcher(SH2Context& ctx) {
        g_calls.push_back({0x413A, ctx.r[4], 0, 0, 0});
        if (!g_dispatcher_returns) throw Left{0x413A};
        rts(ctx);
    }
    static inline u32 g_vector_r5 = 0;
    static inline bool g_dispatcher_returns = false;
    u32 road() {
        try {
            run(f_000031C4);
        } catch (const Left& l) {
            return l.at;
        }
        return 0;
    }
    bool called(u32 at) const { return !calls_to(at).empty(); }
};

TEST_F(PowerOn, the_road_in_order_to_the_cabinet_program) {
    g_vector_r5 = 0;
    put16(0x0600079A, 0x0000);
    EXPECT_EQ(road(), 0x413Au);
    std::vector<u32> order;
    for (const Call& c : g_calls)
        order.push_back(c.at);
    // The order is the point here: 0x30B8 must come after the second 0x3576 call, and the cabinet
    // entry at 0x06010000 before the clock fields are read at 0x3E4E. 0x47EA is absent, as the
    // EEPROM check at 0x336E asked for no write-back.
    const std::vector<u32> want = {0x3576, 0x44E8, 0x3130, 0x3080, 0x3058, 0x43B8, 0x35D8, 0x3162, 0x47AC,
                                   0x3018, 0x336E, 0x3576, 0x3020, 0x4648, 0x4B6A, 0x30B8, 0x3EA2, 0x0601258C,
                                   0x18F0, 0x34C4, 0x3EA2, 0x4648, 0x06010000, 0x3E4E, 0x413A};
    EXPECT_EQ(order, want);
    // The two vector calls set up different words: the first 0x06000280 with the value 0x370, the
    // second 0x06000340 with a mask that has only bit 15 clear.
    EXPECT_EQ(g_calls[0].r6, 0x06000280u);
    EXPECT_EQ(g_calls[0].r4, 0x370u);
    EXPECT_EQ(g_calls[1].r4, 1u) << "T set when r5 came back 0: 32 longs";
    EXPECT_EQ(g_calls[5].r4, 1u) << "the clock change's mode";
    EXPECT_EQ(g_calls[11].r6, 0x06000340u);
    EXPECT_EQ(g_calls[11].r4, 0xFFFF7FFFu);
    EXPECT_EQ(g_calls[13].r4, 0x19u);
    // This is the word that lets the waiting slave go.
    EXPECT_EQ(get32(0x06000240), 0x32524459u);
    EXPECT_EQ(get32(0x06000268), 0x4574u);
    EXPECT_EQ(get32(0x0600028C), 0x4578u);
    EXPECT_EQ(get32(0x060002C4), 0x32CEu);
    EXPECT_EQ(get32(0x06000824), 0x205u | 0x04u);
    EXPECT_EQ(get16(0x06000820), 1u);
    EXPECT_EQ(g_calls.back().r4, 1u);
    // The road ends with the stack at the top of work RAM, whatever the caller's stack was.
    EXPECT_EQ(ctx.r[15], 0x06100000u);
}

TEST_F(PowerOn, the_tail_follows_eeprom_word_13_and_the_clock_fields) {
    const struct {
        u32 word13, fields;
        bool returns;
        u32 way;
    } cases[] = {
        {0x0100, 1, false, 0x06010106}, // bits 8-9 = 1: the first sound start-up and CD wait skipped
        {0x0000, 0, false, 0x0601008A}, // the fields answer 0
        {0x0010, 1, false, 0x0601008A}, // bit 4 set, bit 5 clear
        {0x0030, 1, false, 0x413A},
        {0x0000, 1, true, 0x0601357C},  // the dispatcher came back
        {0x0200, 1, false, 0x413A},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word13);
        g_calls.clear();
        put16(0x0600079A, c.word13);
        g_answers[0x3E4E] = {c.fields};
        g_dispatcher_returns = c.returns;
        EXPECT_EQ(road(), c.way);
        // The routine at 0x3EA2 is called twice unless bits 8-9 hold exactly 1. Then one call
        // goes, and with it the wait at 0x18F0; a field of 2, as in 0x0200, keeps both.
        EXPECT_EQ(calls_to(0x3EA2).size(), (c.word13 & 0x300) == 0x100 ? 1u : 2u);
        EXPECT_EQ(called(0x18F0), (c.word13 & 0x300) != 0x100);
        EXPECT_TRUE(called(0x06010000)) << "the cabinet entry runs first";
    }
    // Put back for the tests that follow, which expect the dispatcher to end the road.
    g_dispatcher_returns = false;
}

TEST_F(PowerOn, a_pressed_test_switch_ends_the_road_at_the_test_menu) {
    // In 0xFB only bit 2 is low, and a low input means that the switch is pressed.
    st8(0x20400011, 0xFB); // port 2 driven from its latch
    st8(0x20400005, 0xFB);
    EXPECT_EQ(road(), 0x3564u);
    EXPECT_EQ(get32(0x06000240), 0x32524459u);
    EXPECT_TRUE(called(0x4648)) << "RESENAB before the check";
    EXPECT_FALSE(called(0x4B6A));
    // The selection is already 4 when the road turns off to the test menu.
    EXPECT_EQ(get8(0x06000650), 4u);
}

TEST_F(PowerOn, cd_wait_flag_boot_driver_and_written_back_eeprom) {
    // With the flag set beforehand the road skips the wait at 0x18F0. The 1 answered by 0x336E
    // asks for the EEPROM write at 0x47EA.
    put32(0x0600024C, 1);
    g_answers[0x336E] = {1};
    EXPECT_EQ(road(), 0x413Au);
    EXPECT_FALSE(called(0x18F0));
    EXPECT_TRUE(called(0x47EA));
    EXPECT_FALSE(called(0x06044000));
    // With a boot driver whose set-up fails, bit 4 of boot_flags goes.
    SetUp();
    // Two records of count, destination and source, as in the master start's copy list. Each moves
    // one long, so that both have to be processed for both checks to hold.
    rom32(0x35C0, 1);
    rom32(0x35C4, 0x06045000);
    rom32(0x35C8, 0x06046000);
    rom32(0x35CC, 1);
    rom32(0x35D0, 0x06045004);
    rom32(0x35D4, 0x06046004);
    put32(0x06046000, 0xAAAA);
    put32(0x06046004, 0xBBBB);
    stand_in(0x3018, flags_with_driver);
    // A nonzero answer from the set-up counts as a failure.
    g_answers[0x06044000] = {5};
    EXPECT_EQ(road(), 0x413Au);
    EXPECT_EQ(get32(0x06045000), 0xAAAAu);
    EXPECT_EQ(get32(0x06045004), 0xBBBBu);
    const std::vector<Call> set_up = calls_to(0x06044000);
    ASSERT_EQ(set_up.size(), 1u);
    // The set-up is given the flags as they were, with bit 4 still set; the bit is taken out only
    // after the failure, 0x1010 becoming 0x1000.
    EXPECT_EQ(set_up[0].r4, 0x1010u);
    EXPECT_EQ(set_up[0].r5, 0u);
    EXPECT_EQ(get32(0x06000248), 0x1000u);
}

TEST_F(PowerOn, r5_left_set_by_the_first_vector_fills_thirty_longs) {
    g_vector_r5 = 7;
    road();
    // Put back before the check, so that a failure there cannot carry the value over into another
    // test.
    g_vector_r5 = 0;
    // With r5 nonzero T is clear at the fill, the opposite of the ordinary road, where r5 comes
    // back 0.
    EXPECT_EQ(calls_to(0x44E8)[0].r4, 0u);
}

} // namespace
} // namespace firmware_test
