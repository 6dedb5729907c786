// The game and hardware initialisation and its settings unpack.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "runtime/core/scu.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

struct Call {
    // stack is the long on top of the stack at the moment of the call, which is where a fifth
    // argument is passed.
    u32 address, r4, r5, r6, r7, stack;
    bool operator==(const Call&) const = default;
};
std::vector<Call> g_log;
bool g_status_arrives = false;

template <u32 Address> void logged(SH2Context& ctx) {
    g_log.push_back({Address, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ld32(ctx.r[15])});
    // Imitates a reply to the request with r4 = 0: the byte at 0x060D2004 becomes 1 if the test
    // wants the status to arrive, otherwise 0.
    if (Address == 0x0605DBC8 && ctx.r[4] == 0) {
        st8(0x060D2004, g_status_arrives ? 1 : 0);
    }
    // Fills the three-byte settings record that r4 points at with ones, so each field unpacked
    // from it afterwards has its largest value.
    if (Address == 0x00000634) put_bytes(ctx.r[4], {0xFF, 0xFF, 0xFF});
    rts(ctx);
}

// The firmware's vectors point at stand-ins at made-up firmware addresses.
constexpr u32 kClock = 0x00000320, kInstall = 0x00000300, kMask = 0x00000344, kSettings = 0x00000634;

class Initialisation : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_log.clear();
        g_status_arrives = false;
        for (u32 v : {kClock, kInstall, kMask, kSettings})
            put32(0x06000000 + v, v);
        stand_in(kClock, logged<kClock>);
        stand_in(kInstall, logged<kInstall>);
        stand_in(kMask, logged<kMask>);
        stand_in(kSettings, logged<kSettings>);
        stand_in(0x060115EC, logged<0x060115EC>);
        stand_in(0x06011B6A, logged<0x06011B6A>);
        stand_in(0x0604B5CA, logged<0x0604B5CA>);
        stand_in(0x06004EF0, logged<0x06004EF0>);
        stand_in(0x0600D78A, logged<0x0600D78A>);
        stand_in(0x0605D9CA, logged<0x0605D9CA>);
        stand_in(0x0605DBC8, logged<0x0605DBC8>);
        stand_in(0x0605EE08, logged<0x0605EE08>);
        stand_in(0x0601EEB0, logged<0x0601EEB0>);
        stand_in(0x060592D4, logged<0x060592D4>);
        stand_in(0x06059D18, logged<0x06059D18>);
        stand_in(0x060599FA, logged<0x060599FA>);
        // Hooks outlive a single test, so they are cleared both before and after it.
        sh2_hooks_clear();
    }
    void TearDown() override {
        sh2_hooks_clear();
        StvTest::TearDown();
    }
    std::vector<u32> order() const {
        std::vector<u32> v;
        for (const Call& c : g_log)
            v.push_back(c.address);
        return v;
    }
};

TEST_F(Initialisation, settings_unpack_fills_the_ten_longs) {
    struct Case {
        u8 b0, b1, b2;
        // In field order. Four fields are three bits wide and six are single bits, which accounts
        // for 18 of the 24 bits. The last case sets just the six left over: bit 3 of the first
        // byte, bits 0-1 of the second and bits 5-7 of the third.
        u32 want[10];
    };
    const Case cases[] = {
        {0xFF, 0xFF, 0xFF, {7, 7, 7, 1, 1, 1, 1, 1, 1, 7}},
        {0x00, 0x00, 0x00, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0xA5, 0x9C, 0x1A, {5, 4, 7, 0, 1, 1, 1, 1, 0, 2}},
        {0x08, 0x03, 0xE0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, // bits no field takes
    };
    // The destinations are scattered and do not follow the order of the fields, so this table
    // pairs each field of want with the address where it lands.
    const u32 to[10] = {0x0608DBB8, 0x0608DBD8, 0x0608DBDC, 0x060BDFA8, 0x060BDF9C,
                        0x0608DBE4, 0x060BDFA4, 0x0608DBF4, 0x0608DBA8, 0x0608DBE0};
    for (const Case& c : cases) {
        put_bytes(0x0608DBE8, {c.b0, c.b1, c.b2});
        run(f_06004B38);
        for (int k = 0; k < 10; k++)
            EXPECT_EQ(get32(to[k]), c.want[k]) << std::hex << int(c.b0) << " field " << k + 1;
    }
}

TEST_F(Initialisation, language_follows_the_board_code_unless_english_is_set) {
    struct Case {
        u32 board_word;
        bool english;
        u32 language;
    };
    const Case cases[] = {{0x1000, false, 0}, {0x2000, false, 1}, {0x4FFF, false, 1}, {0x1000, true, 1}};
    for (const Case& c : cases) {
        // A hook set by an English case would otherwise still be active in the next one.
        sh2_hooks_clear();
        if (c.english) sh2_hook_set(0x06005870, 2, 1);
        put32(0x06000248, c.board_word);
        // 0xBF has every bit of the byte set except 0x40, so the two values show that this one bit
        // decides what ends up at 0x0608DBF0.
        put32(0x06000798, c.english ? 0x40 : 0xBF);
        put32(0x0608DBF8, 0x1234);
        mark_saved();
        run(f_06005854);
        expect_saved();
        // The board code is the word shifted down by 12: 0x4FFF gives 4. Code 1 selects language
        // 0, and the codes 2 and 4 tried here select language 1.
        EXPECT_EQ(get32(0x0608DBBC), c.board_word >> 12);
        EXPECT_EQ(get32(0x0608DBC0), c.language) << std::hex << c.board_word;
        EXPECT_EQ(get32(0x0608DBF0), c.english ? 0u : 0xFFFFFFFFu);
        EXPECT_EQ(get32(0x0608DBF8), 0u);
        EXPECT_EQ(get32(0x0608DBD8), 7u); // unpacked from the filled record
        // Only the address and r4 are really compared. The other members are copied from the
        // logged call itself, since their values do not matter here.
        EXPECT_EQ(g_log.back(), (Call{kSettings, 0x0608DBE8, g_log.back().r5, g_log.back().r6,
                                      g_log.back().r7, g_log.back().stack}));
    }
}

TEST_F(Initialisation, brings_up_the_board_in_order_and_ends_in_the_colour_ram_mode) {
    for (bool status : {false, true}) {
        for (u8 sound : {0, 1}) {
            // Each of the four combinations needs a fresh board, so setup and teardown are called
            // by hand inside the loop. The two settings below must come after it, because SetUp
            // resets the status switch.
            SetUp();
            g_status_arrives = status;
            put8(0x06075FD1, sound);
            put32(0x060D1FF4, 0x060D2000);
            // Twenty non-zero bytes, so that the zeros checked at the end prove the clear and its
            // full length.
            put_bytes(0x0608DBC4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
            ctx.i = 7;
            scu_raise(1); // a vertical-blank end is due once the status is cleared
            mark_saved();
            // The wait for the vertical-blank end runs the devices: a small budget.
            ctx.poll_budget = 4;
            // The routine is entered directly, so the return address has to be set by hand; pc
            // must equal it afterwards.
            ctx.pr = kReturn;
            f_060058A0(ctx);
            EXPECT_EQ(ctx.pc, kReturn);
            expect_saved();
            std::vector<u32> want = {kClock, 0x060115EC, 0x06011B6A};
            // A sound byte of 1 leaves out just this one call, and the rest of the order is the
            // same.
            if (sound != 1) want.push_back(0x0604B5CA);
            for (u32 a : {kMask, kInstall, kInstall, kMask, kSettings, 0x06004EF0u, 0x0600D78Au, 0x0605D9CAu,
                          0x0605DBC8u, 0x0605D9CAu, 0x0605DBC8u, 0x0605EE08u, 0x0601EEB0u, 0x060592D4u,
                          0x06059D18u, 0x060599FAu})
                want.push_back(a);
            EXPECT_EQ(order(), want);
            // Returns the call to address a with index nth, counting from 0. If there is none it
            // returns an all-zero Call, so the checks below fail instead of reading past the log.
            auto find = [&](u32 a, int nth) {
                for (const Call& c : g_log)
                    if (c.address == a && nth-- == 0) return c;
                return Call{};
            };
            EXPECT_EQ(find(kClock, 0).r4, 1u);
            // The two vertical-blank interrupts, bits 0 and 1, are masked before their handlers
            // are installed at vectors 0x40 and 0x41, and unmasked only afterwards. In the other
            // order an interrupt could arrive while a handler is still missing.
            EXPECT_EQ(find(kMask, 0).r4, 0xFFFFFFFFu);
            EXPECT_EQ(find(kMask, 0).r5, 3u);
            EXPECT_EQ(find(kInstall, 0).r4, 0x40u);
            EXPECT_EQ(find(kInstall, 0).r5, 0x06004894u);
            EXPECT_EQ(find(kInstall, 1).r4, 0x41u);
            EXPECT_EQ(find(kInstall, 1).r5, 0x06004932u);
            // The first argument keeps bits and the second adds them: 0xFFFFFFFF with 3 sets bits
            // 0-1, and 0xFFFFFFFC with 0 clears them again.
            EXPECT_EQ(find(kMask, 1).r4, 0xFFFFFFFCu);
            EXPECT_EQ(find(kMask, 1).r5, 0u);
            const Call p0 = find(0x0605DBC8, 0), p1 = find(0x0605DBC8, 1);
            EXPECT_EQ(p0, (Call{0x0605DBC8, 0, 4, 6, 0x0608DAAC, 0}));
            EXPECT_EQ(p1, (Call{0x0605DBC8, 2, 4, 2, 0x0608DAAC, 0}));
            EXPECT_EQ(find(0x0605EE08, 0).r4, 0x00240000u);
            EXPECT_EQ(find(0x0605EE08, 0).r5, 0xD000u);
            EXPECT_EQ(find(0x06059D18, 0).r6, 1u);
            EXPECT_EQ(find(0x060599FA, 0).r4, 1u);
            if (sound != 1) {
                EXPECT_EQ(find(0x0604B5CA, 0).r4, 1u);
            }
            for (u32 k = 0; k < 20; k++)
                EXPECT_EQ(get8(0x0608DBC4 + k), 0u) << k;
            // The pointer is stored only if the status arrived; otherwise it stays 0, and the
            // start-up still runs to its end.
            EXPECT_EQ(get32(0x0608DB34), status ? 0x060D1FF8u : 0u);
            // Zero in both runs, so a status that did arrive has been consumed.
            EXPECT_EQ(get8(0x060D2004), 0u);
            EXPECT_EQ(get32(0x0608DB2C), 0x0608DAACu);
            EXPECT_EQ(get32(0x0608DB3C), 0x060D2000u);
            EXPECT_EQ(get32(0x0608DA88), 352u);
            EXPECT_EQ(get32(0x0608DA8C), 224u);
            // The run began at interrupt level 7, which blocks ordinary interrupts. Ending at 0
            // lets them through.
            EXPECT_EQ(ctx.i, 0u);
            EXPECT_EQ(ld8(0x20400011), 0x77u);
            TearDown();
        }
    }
}

} // namespace
} // namespace stv_test
