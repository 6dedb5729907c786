// The clock change service around the board's change: the handler and
// mask put back, the mailbox exchange, the disc side only when in use.
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;

inline u32 g_handler, g_mask;
void get_handler(SH2Context& c) {
    g_calls.push_back({0x7304, c.r[4], 0, 0, 0});
    c.r[0] = g_handler;
    rts(c);
}
void set_handler(SH2Context& c) {
    g_calls.push_back({0x7300, c.r[4], c.r[5], 0, 0});
    g_handler = c.r[5];
    rts(c);
}
void set_mask(SH2Context& c) {
    g_calls.push_back({0x7340, c.r[4], 0, 0, 0});
    g_mask = c.r[4];
    put32(0x06000348, c.r[4]);
    rts(c);
}
// The change as its callers see it: the mode stored, and the sound program
// answering the mailbox meanwhile.
void change(SH2Context& c) {
    // The interrupt level goes into the log's r5 field, which is where the test reads it.
    g_calls.push_back({0x43B8, c.r[4], c.i, 0, 0});
    put32(0x06000324, c.r[4] & 1);
    st8(0x25A004F3, 0);
    st32(0x25A004F4, 0x000001FF);
    rts(c);
}

class ClockChange : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        stand_in(0x7300, set_handler);
        stand_in(0x7304, get_handler);
        stand_in(0x7340, set_mask);
        stand_in(0x732C, recorded<0x732C>);
        stand_in(0x72E4, recorded<0x72E4>);
        stand_in(0x4080, recorded<0x4080>);
        stand_in(0x43B8, change);
        put32(0x06000300, 0x7300);
        put32(0x06000304, 0x7304);
        put32(0x06000340, 0x7340);
        put32(0x0600032C, 0x732C);
        put32(0x060002E4, 0x72E4);
        put32(0x06000610, 0x06001234);
        put32(0x06000348, 0xFFFF7FFC);
        g_handler = 0x06015278;
        put8(0x06000730, 0x5A);
        put32(0x06000754, 0x010203FF);
        put8(0x0600065B, 0x08);
    }
};

TEST_F(ClockChange, the_service_puts_the_handler_and_mask_back_and_counts_the_mailbox) {
    for (u32 flags : {0x1000u, 0x1010u}) {
        // A fresh start for each flag word: the second pass again expects single calls and the
        // original mailbox count.
        SetUp();
        put32(0x06000248, flags);
        ctx.i = 3;
        ctx.t = 1;
        ctx.r[4] = 3;
        mark_saved();
        run(f_0000426C);
        expect_saved();
        EXPECT_EQ(ctx.i, 3u);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(g_handler, 0x06015278u);
        EXPECT_EQ(g_mask, 0xFFFF7FFCu);
        EXPECT_EQ(get32(0x06000324), 1u) << "bit 0 of the request";
        EXPECT_EQ(calls_to(0x43B8)[0].r5, 15u) << "changed with interrupts masked";
        // The first calls are the temporary settings, all but bit 0 masked and the handler from
        // 0x06000610 on vector 0x40; the final values above come from later calls.
        EXPECT_EQ(calls_to(0x7340)[0].r4, 0xFFFFFFFEu);
        EXPECT_EQ(calls_to(0x7300)[0], (Call{0x7300, 0x40, 0x06001234, 0, 0}));
        EXPECT_EQ(ld8(0x25A004F0), 0u);
        EXPECT_EQ(ld8(0x25A004F1), 0x5Au);
        EXPECT_EQ(ld8(0x25A004F2), 1u);
        // 0x010203FF + 0x000001FF; adding byte by byte would lose the carry and give 0x010204FE.
        EXPECT_EQ(get32(0x06000754), 0x010205FEu) << "one 32-bit addition";
        EXPECT_EQ(get32(0x06000824) & 0x80, 0x80u);
        EXPECT_EQ(get8(0x0600065B), 0x18u) << "the sound CPU held at the end";
        EXPECT_EQ(calls_to(0x4080).size(), 1u);
        EXPECT_EQ(calls_to(0x732C).size(), 1u);
        EXPECT_EQ(calls_to(0x72E4).size(), flags & 0x10 ? 1u : 0u);
        // r6 and r7 are taken from the logged call itself, so this compares just r4, the flags,
        // and r5.
        if (flags & 0x10) { EXPECT_EQ(calls_to(0x72E4)[0], (Call{0x72E4, flags, 0, calls_to(0x72E4)[0].r6, calls_to(0x72E4)[0].r7})); }
    }
}

} // namespace
} // namespace firmware_test
