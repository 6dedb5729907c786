// The power-on road run through the firmware's own routines, the EEPROM's
// bit routines among them, with stand-ins only for what lies outside them:
// the services and cabinet programs' routines named by the work-RAM words,
// the sound program's postings and the board's clock change.
#include "runtime/board/io_ports.h"
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;

struct Stop {};
void cabinet_entry(SH2Context& ctx) {
    g_calls.push_back({0x06010000, ld32(0x06000824), ld8(0x06000650), 0, 0});
    if (g_count[0x06010000]++ == 1) throw Stop{};
    rts(ctx);
}
void vector_service(SH2Context& ctx) {
    g_calls.push_back({0x7000, ctx.r[4], ctx.r[5], ctx.pr, 0});
    rts(ctx);
}
void sum_check(SH2Context& ctx) {
    ctx.r[0] = 0x5A5A;
    rts(ctx);
}

class Road : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        stv_reset_io();
        g_board.eeprom.blank();
        stand_in(0x43B8, recorded<0x43B8>);
        for (u32 a : {0x1120u, 0x1458u, 0x14B6u, 0x129Cu, 0x13CCu, 0x0601258Cu, 0x0601270Cu, 0x0D10u})
            stand_in(a, counted<0>);
        stand_in(0x06010000, cabinet_entry);
        stand_in(0x7000, vector_service);
        stand_in(0x7100, sum_check);
        stand_in(0x4596, f_00004596);
        for (u32 w : {0x06000280u, 0x06000300u, 0x06000340u, 0x06000344u, 0x06000678u})
            put32(w, 0x7000);
        put32(0x06000690, 0x4596);
        put32(0x0600067C, 0x7100);
        put32(0x06000600, 0x7100);
        put32(0x0600024C, 1); // no CD wait
        // The restart command 1 of the table: the restart with start record 1.
        rom16(0x4164 + 2 * 4, 0x41D0 - 0x4164);
        put16(0x06000658, 0x0007);
    }
};

TEST_F(Road, power_on_runs_to_the_cabinet_program_and_back_through_a_restart) {
    ctx.pr = kReturn;
    EXPECT_THROW(f_000031C4(ctx), Stop);
    const std::vector<Call> entries = calls_to(0x06010000);
    ASSERT_EQ(entries.size(), 2u) << "entered again after the restart command";
    EXPECT_EQ(entries[0].r5, 4u);
    EXPECT_EQ(entries[1].r4, 0x204u) << "the restart's flags, bit 4 cleared again by the decision";
    EXPECT_EQ(get32(0x06000780), 0x53454741u) << "the fresh EEPROM's record rebuilt";
    EXPECT_EQ(g_board.eeprom.words[0], 0x53u) << "and saved";
    EXPECT_EQ(get32(0x06000248) & 0xF000, 0x1000u);
    EXPECT_EQ(get8(0x0600065B) & 0x10, 0x10u) << "the sound CPU held by the base state";
    EXPECT_EQ(get32(0x060002C4), 0x32CEu);
    EXPECT_EQ(get8(0x06000656), 1u);
}

} // namespace
} // namespace firmware_test
