// The effect DSP: float conversions, program length, the delayed memory
// pipeline and a delay line built from it.
#include "tests/devices/scsp/scsp_fixture.h"

namespace scsptest {
namespace {

struct Step {
    u16 w[4];
};
void put_step(int i, Step s) {
    for (int k = 0; k < 4; k++) w16(0x800 + 8 * u32(i) + 2 * u32(k), s.w[k]);
}

// Word fields.
constexpr u16 kXsel = 1 << 15, kIwt = 1 << 5;
u16 ysel(u32 v) { return u16(v << 13); }
u16 ira(u32 v) { return u16(v << 6); }
constexpr u16 kTable = 1 << 15, kMwt = 1 << 14, kMrd = 1 << 13, kEwt = 1 << 12, kZero = 1 << 1;
u16 ewa(u32 v) { return u16(v << 8); }
u16 shift(u32 v) { return u16(v << 4); }
constexpr u16 kNofl = 1 << 8;
u16 masa(u32 v) { return u16(v << 2); }

struct Regs {
    i32 acc, frc, yr, adr, inp, rd, ma;
};
Regs regs() {
    std::vector<u8> b = save(scspdsp_state);
    Regs r;
    std::memcpy(&r, b.data(), sizeof r);
    return r;
}

TEST(ScspFloat, fl16_and_val24_match_the_table) {
    struct Case {
        i32 value;
        u16 word;
        i32 back;
    } cases[] = {
        {0, 0x6000, 0},
        {0x7FFFFF, 0x07FF, 0x7FF800},
        {-0x800000, 0x8000, -0x800000},
        {-1, 0xE7FF, -1},  // twelve leading sign copies
        {0x000800, 0x5800, 0x000800},
        {0x123456, 0x111A, 0x123400},  // the bits below the mantissa are lost
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scsp_fl16(c.value), c.word) << std::hex << c.value;
        EXPECT_EQ(scsp_val24(c.word), c.back) << std::hex << c.word;
    }
    EXPECT_EQ(scsp_val24(0x0000), 0x400000);  // exponent 0 carries the implied bit
    // Every word whose exponent is at most 11 survives the way back.
    for (u32 w = 0; w < 0x10000; w++) {
        if ((w >> 11 & 15) > 11) continue;
        ASSERT_EQ(scsp_fl16(scsp_val24(u16(w))), w) << std::hex << w;
    }
}

TEST_F(Scsp, empty_program_still_runs_step_0) {
    w16(0x780, 5);  // MADRS 0
    g_sound_ram[0] = 0xAA;
    run();
    EXPECT_EQ(regs().ma, 5);  // step 0 addressed MADRS 0 + ring counter 0
    run();
    EXPECT_EQ(regs().ma, 4);  // the ring counter went down
    EXPECT_EQ(g_sound_ram[0], 0xAA);
}

TEST_F(Scsp, program_runs_up_to_one_step_past_its_last_one) {
    struct Case {
        int last;  // the last non-zero step
        i32 ma;    // where the last step run left the address
    } cases[] = {{126, 7}, {127, 0x40}, {5, 7}};
    for (const Case& c : cases) {
        scsp_reset();
        w16(0x780, 7);              // MADRS 0: the all-zero step's address
        w16(0x782, 0x40);           // MADRS 1
        put_step(c.last, {{0, 0, kTable, masa(1)}});
        run();
        EXPECT_EQ(regs().ma, c.ma) << "last step " << c.last;
    }
}

TEST_F(Scsp, read_in_the_last_step_arrives_in_the_next_pass) {
    w16(0x782, 0x100);  // MADRS 1: word 0x100, byte 0x200
    ram16(0x200, 0x1234);
    put_step(127, {{0, 0, u16(kTable | kMrd), u16(kNofl | masa(1))}});
    put_step(1, {{0, kIwt | 3, 0, 0}});  // MEMS 3 = rd
    run();
    EXPECT_EQ(scsp_read(0xE00 + 4 * 3, 4), 0u);
    run();
    EXPECT_EQ(scsp_read(0xE00 + 4 * 3, 4), 0x123400u);
}

TEST_F(Scsp, efreg_takes_the_last_write) {
    // acc = EXTS 0 << 8 / 2 in step 0; step 1 and 2 write sv >> 8 twice.
    w16(0x700, 0x4000);  // COEF 0: Y 2048, half
    put_step(0, {{0, u16(kXsel | ysel(1) | ira(48)), kZero, 0}});
    put_step(1, {{0, 0, u16(kEwt | ewa(2) | shift(1) | kZero), 0}});
    put_step(2, {{0, 0, u16(kEwt | ewa(2) | shift(0) | kZero), 0}});
    run(1, 0x1000);
    // Step 2 saw acc 0 from step 1 (ZERO and a zero TEMP product): EFREG 2 is 0.
    EXPECT_EQ(r16(0xEC0 + 4), 0);
    put_step(2, {{0, 0, u16(kZero), 0}});
    run(1, 0x1000);
    EXPECT_EQ(r16(0xEC0 + 4), 0x1000);
}

// CD audio through a ring-buffer delay of D samples in sound RAM:
//  0: acc = inp / 2 (inp = EXTS 0 << 8)
//  1: write sv = 2 acc (NOFL: sv >> 8) at MADRS 0 + rc
//  2: read (NOFL) at MADRS 1 + rc, which the write of D passes ago reached
//  3: the read lands in rd
//  4: MEMS 0 = rd
//  5: acc = MEMS 0 / 2
//  6: EFREG 0 = 2 acc >> 8
TEST_F(Scsp, dsp_program_delays_cd_audio_by_its_ring_offset) {
    constexpr int kDelay = 10;
    w16(0x700, 0x4000);
    w16(0x780, 0);
    w16(0x782, kDelay);
    w16(0x402, 0x0001);  // RBP 1: the ring starts at word 0x1000
    put_step(0, {{0, u16(kXsel | ysel(1) | ira(48)), kZero, 0}});
    put_step(1, {{0, ira(63), u16(kMwt | shift(1)), u16(kNofl | masa(0))}});
    put_step(2, {{0, ira(63), kMrd, u16(kNofl | masa(1))}});
    put_step(3, {{0, ira(63), 0, 0}});
    put_step(4, {{0, u16(ira(63) | kIwt | 0), 0, 0}});
    put_step(5, {{0, u16(kXsel | ysel(1) | ira(0)), kZero, 0}});
    put_step(6, {{0, ira(63), u16(kEwt | ewa(0) | shift(1)), 0}});
    for (int n = 0; n < 40; n++) {
        i16 in = i16(100 * (n + 1));
        run(1, in);
        i16 want = n >= kDelay ? i16(100 * (n - kDelay + 1)) : 0;
        ASSERT_EQ(i16(r16(0xEC0)), want) << "sample " << n;
    }
    // The ring lives above RBP's base: word 0x1000, byte 0x2000 and up.
    for (u32 b = 0; b < 0x2000; b++) ASSERT_EQ(g_sound_ram[b], 0) << b;
}

TEST_F(Scsp, effect_output_reaches_the_mix_through_efsdl) {
    w16(0x400, 15);
    w16(0x700, 0x4000);
    put_step(0, {{0, u16(kXsel | ysel(1) | ira(48)), kZero, 0}});
    put_step(1, {{0, 0, u16(kEwt | ewa(4) | shift(1) | kZero), 0}});
    slot_w(4, 11, 7 << 5);  // slot 4's EFSDL sets EFREG 4's level
    Out o = run(1, 32767);
    EXPECT_EQ(o.left, 27647);  // EFREG 4 holds the CD's full scale
    EXPECT_EQ(o.right, 27647);
}

}  // namespace
}  // namespace scsptest
