// The vertical-blank handlers: per-field work and the cabinet inputs.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

std::vector<u32> g_vb_calls;    // stand-in addresses, and r4 of a sound request
std::vector<u32> g_event_codes; // what the event code service hands out
std::vector<u32> g_player_events;

template <u32 Address> void vb_stand_in(SH2Context& ctx) {
    g_vb_calls.push_back(Address);
    // A sound request takes two places in the log, its address and then its code.
    if (Address == 0x0604C320) g_vb_calls.push_back(ctx.r[4]);
    if (Address == 0x00000668) {
        // An empty queue gives 0, which the handler treats as no event.
        ctx.r[0] = g_event_codes.empty() ? 0 : g_event_codes.front();
        if (!g_event_codes.empty()) g_event_codes.erase(g_event_codes.begin());
    }
    if (Address == 0x00000670) {
        // Here the empty value is -1, because 0 is a valid player number. It is also what ends the
        // handler's reading.
        ctx.r[0] = g_player_events.empty() ? 0xFFFFFFFF : g_player_events.front();
        if (!g_player_events.empty()) g_player_events.erase(g_player_events.begin());
    }
    // Imitates the redraw by clearing its request flag.
    if (Address == 0x0601F498) st8(0x060C1B88, 0);
    // Spoils registers that a called routine would normally preserve, so the register check passes
    // only if the handler restores them itself.
    if (Address != 0x0605DA76) ctx.r[11] = ctx.r[12] = ctx.r[13] = ctx.r[14] = 0xBAD;
    rts(ctx);
}

class VBlank : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_vb_calls.clear();
        g_event_codes.clear();
        g_player_events.clear();
        // Each pointer word holds its own offset, so the service called through 0x06000610 is
        // logged as 0x610.
        for (u32 v : {0x610u, 0x668u, 0x670u})
            put32(0x06000000 + v, v);
        stand_in(0x00000610, vb_stand_in<0x00000610>);
        stand_in(0x00000668, vb_stand_in<0x00000668>);
        stand_in(0x00000670, vb_stand_in<0x00000670>);
        stand_in(0x0605DA48, vb_stand_in<0x0605DA48>);
        stand_in(0x06011630, vb_stand_in<0x06011630>);
        stand_in(0x0604C320, vb_stand_in<0x0604C320>);
        stand_in(0x0601F498, vb_stand_in<0x0601F498>);
        stand_in(0x0605DA76, vb_stand_in<0x0605DA76>);
        // Every I/O port an output: a read gives the idle inputs AND the latch.
        st8(0x20400011, 0x00);
        st8(0x2010007B, 0xE7);
    }
    // Makes the ports inputs again. The two direction registers work in opposite senses: a 0 bit
    // means output in the first, a 1 bit in the second.
    void TearDown() override {
        st8(0x20400011, 0xFF);
        st8(0x2010007B, 0x00);
        StvTest::TearDown();
    }
    void ports(u8 p1, u8 p2, u8 system, u8 port2) {
        st8(0x20400001, p1);
        st8(0x20400003, p2);
        st8(0x20400005, system);
        st8(0x20100077, port2);
    }
};

TEST_F(VBlank, in_handler_runs_the_field_work_and_takes_one_event_code) {
    struct Case {
        std::vector<u32> codes;
        u8 redraw;
        std::vector<u32> after_queue; // calls between the transfer queue and the player events
    };
    // Only one code is taken per field: with 1 and 2 queued, just 0x8001 is requested. Codes 1 and
    // 2 also cause a redraw, even with the flag at 0 before. Code 0 leaves the redraw to the flag,
    // and code 3 does nothing.
    const Case cases[] = {
        {{1, 2}, 0, {0x0604C320, 0x8001, 0x0601F498}},
        {{2}, 1, {0x0604C320, 0x8002, 0x0601F498}},
        {{0}, 1, {0x0601F498}},
        {{3}, 0, {}},
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        g_vb_calls.clear();
        g_event_codes = c.codes;
        put8(0x060C1B88, c.redraw);
        // Filled with ones so that the clearing can be seen.
        put32(0x0606ED44, 0xFFFFFFFF);
        mark_saved();
        run(f_06004894);
        expect_saved();
        std::vector<u32> want = {0x00000610, 0x0605DA48, 0x06011630, 0x00000668};
        want.insert(want.end(), c.after_queue.begin(), c.after_queue.end());
        want.push_back(0x00000670);
        EXPECT_EQ(g_vb_calls, want);
        EXPECT_EQ(get32(0x0606ED44), 0u);
    }
}

TEST_F(VBlank, player_event_byte_keeps_the_last_event_of_player_0_or_1) {
    struct Case {
        std::vector<u32> events;
        u32 byte;
    };
    // The byte is the player number plus one, and the last valid event wins: 1 then 0 gives 1,
    // while 1, 3, 7 gives 2 because 3 and 7 are passed over.
    const Case cases[] = {{{}, 0}, {{1, 0}, 1}, {{0, 1}, 2}, {{2}, 0}, {{1, 3, 7}, 2}};
    for (const Case& c : cases) {
        g_player_events = c.events;
        // An old value that must go even when no event arrives.
        put8(0x060BDF98, 0x55);
        run(f_06004894);
        EXPECT_EQ(get8(0x060BDF98), c.byte);
        // The handler has to read on until the queue is empty, not stop at the first event.
        EXPECT_TRUE(g_player_events.empty());
    }
}

TEST_F(VBlank, out_handler_samples_inputs_with_their_new_presses) {
    struct Field {
        u8 p1, p2, system, port2;
        // Player and system inputs are low when active, so 0xFE is held as 0x01, and a press is a
        // bit that was not held in the field before. Start buttons arrive in the system byte and
        // are merged in as 0x08: system 0xEF makes player 1's 0x01 into 0x09. Port 2 is not
        // inverted; its last byte holds the bits that have just become 1.
        u8 p1_held, p1_pressed, p2_held, p2_pressed, system_held, system_pressed, port2_set;
    };
    // Button 1 held three fields, then start 1, then start 2 with a port-2 bit.
    const Field fields[] = {
        {0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F},
        {0xFE, 0xFF, 0xFF, 0x7E, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00},
        {0xFE, 0xFF, 0xFF, 0x7F, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01},
        {0xFE, 0xFF, 0xEF, 0x7F, 0x09, 0x08, 0x00, 0x00, 0x10, 0x10, 0x00},
        {0xFF, 0x7F, 0xDF, 0x7F, 0x00, 0x00, 0x88, 0x88, 0x20, 0x20, 0x00},
    };
    // Neighbouring bytes that the handler must leave alone, checked after the last field.
    put_bytes(0x0606ED36, {0x33});
    put_bytes(0x0606ED38, {0x44});
    const u32 mask = 0xE7; // the SMPC port's outputs; bits 3-4 stay inputs
    for (const Field& f : fields) {
        ports(f.p1, f.p2, f.system, f.port2);
        // Read before the handler runs, since it moves these values to the previous-field bytes
        // and then overwrites them.
        const u32 before_p1 = get8(0x0606ED34), before_port2 = get8(0x0606ED40);
        mark_saved();
        run(f_06004932);
        expect_saved();
        EXPECT_EQ(g_vb_calls.back(), 0x0605DA76u);
        EXPECT_EQ(get8(0x0606ED37), before_p1);
        EXPECT_EQ(get8(0x0606ED3D), before_port2);
        EXPECT_EQ(get8(0x0606ED34), f.p1_held);
        EXPECT_EQ(get8(0x0606ED35), f.p1_pressed);
        EXPECT_EQ(get8(0x0606ED39), f.p2_held);
        EXPECT_EQ(get8(0x0606ED3A), f.p2_pressed);
        EXPECT_EQ(get8(0x0606ED42), f.system_held);
        EXPECT_EQ(get8(0x0606ED43), f.system_pressed);
        // Bits 3 and 4 are not driven by the latch, so they are left out of the comparison.
        EXPECT_EQ(get8(0x0606ED40) & mask, f.port2 & mask);
        EXPECT_EQ(get8(0x0606ED41) & mask, f.port2_set & mask);
    }
    EXPECT_EQ(get8(0x0606ED36), 0x33u);
    EXPECT_EQ(get8(0x0606ED38), 0x44u);
}

} // namespace
} // namespace stv_test
