// The play statistics of the current slot on the backup lane: the timers
// by code, the readout, the reset with its seal and the duration split.
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;

// Spreads a long over the four odd bytes of eight, high byte first: 0x12345678 puts 0x12 at
// address + 1 and 0x78 at address + 7. Neighbouring fields therefore start 8 bytes apart.
void put_field(u32 address, u32 v) {
    for (u32 k = 0; k < 4; k++)
        st8(address + 1 + 2 * k, v >> (24 - 8 * k));
}
u32 field(u32 address) {
    u32 v = 0;
    for (u32 k = 0; k < 4; k++)
        v = v << 8 | ld8(address + 1 + 2 * k);
    return v;
}

class Statistics : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        stand_in(0x0ECC, f_00000ECC);
        stand_in(0x7648, recorded<0x7648>);
        put32(0x06000648, 0x7648);
        put8(0x06000650, 1);
    }
    static constexpr u32 kBlock = 0x20183DC0;
    // Clears the call log after the fixture's own set-up, so the single call to 0x7648 can only
    // come from this update. The check also holds for codes that change nothing.
    void update(u32 code, u32 now) {
        g_time_count = now;
        ctx.r[4] = code;
        g_calls.clear();
        call_routine(f_00003842);
        EXPECT_EQ(calls_to(0x7648).size(), 1u) << "every code commits";
    }
};

TEST_F(Statistics, a_play_folds_into_the_total_longest_and_shortest) {
    struct Case {
        u32 longest, shortest, total;
        u32 start, now;
        u32 longest_after, shortest_after, total_after;
    };
    // Each play lasts now - start, so 4600 - 1000 = 3600 ticks. A stored shortest of 0 counts as
    // unset and gives way to 3600, yet a play of 0 ticks does store 0. In the last row 0xFFFFFFF0
    // + 100 would wrap to 0x54, so the total stops at 0xFFFFFFFF.
    const Case cases[] = {
        {100, 0, 50, 1000, 4600, 3600, 3600, 3650},
        {5000, 4000, 50, 1000, 4600, 5000, 3600, 3650},
        {5000, 2000, 50, 1000, 4600, 5000, 2000, 3650},
        {5000, 2000, 50, 1000, 1000, 5000, 0, 50},
        {0, 0, 0xFFFFFFF0, 1000, 1100, 100, 100, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        put_field(kBlock + 20, c.longest);
        put_field(kBlock + 28, c.shortest);
        put_field(kBlock + 36, c.total);
        put32(0x06000834, c.start);
        update(0x21, c.now);
        EXPECT_EQ(field(kBlock + 20), c.longest_after);
        EXPECT_EQ(field(kBlock + 28), c.shortest_after);
        EXPECT_EQ(field(kBlock + 36), c.total_after);
        EXPECT_EQ(get32(0x06000834), c.start) << "the start kept";
    }
}

TEST_F(Statistics, the_running_timer_and_the_codes_that_do_nothing) {
    update(0x00, 700);
    EXPECT_EQ(get32(0x06000840), 700u);
    put_field(0x20183D54, 10);
    put_field(kBlock + 44, 20);
    // Code 0x01 adds the time since the running timer's start, 1000 - 700 = 300, to two fields: 10
    // becomes 310 and 20 becomes 320.
    update(0x01, 1000);
    EXPECT_EQ(field(0x20183D54), 310u);
    EXPECT_EQ(field(kBlock + 44), 320u);
    update(0x14, 2000);
    EXPECT_EQ(get32(0x06000840), 2000u) << "timer 4 is the running timer's word";
    update(0x10, 50);
    EXPECT_EQ(get32(0x06000830), 50u);
    const size_t lane = g_service_calls.size();
    update(0x02, 9999);
    update(0x35, 9999);
    EXPECT_EQ(g_service_calls.size(), lane) << "nothing read or written";
}

TEST_F(Statistics, the_readout_averages_and_the_reset_seals) {
    stand_in(0x2AF4, f_00002AF4);
    const u32 values[6] = {4, 9, 300, 20, 1000, 77};
    const u32 offsets[6] = {4, 12, 20, 28, 36, 44};
    for (u32 k = 0; k < 6; k++)
        put_field(kBlock + offsets[k], values[k]);
    put32(0x06002FC4, 0);
    ctx.r[4] = 0x06030000;
    call_routine(f_000039D4);
    // The fifth value is an average: the field at offset 36 divided by the one at offset 4, 1000 /
    // 4 = 250. The other five come through unchanged.
    const u32 want[6] = {4, 9, 300, 20, 250, 77};
    for (u32 k = 0; k < 6; k++)
        EXPECT_EQ(get32(0x06030000 + 4 * k), want[k]) << k;
    // With a divisor of 0 the average reads 0 and 0x044E appears at 0x06002FC4, which was zeroed
    // before the first readout.
    put_field(kBlock + 4, 0);
    ctx.r[4] = 0x06030000;
    call_routine(f_000039D4);
    EXPECT_EQ(get32(0x06030010), 0u);
    EXPECT_EQ(get32(0x06002FC4), 0x044Eu);

    stand_in(0x4908, recorded<0x4908>);
    stand_in(0x3690, f_00003690);
    stand_in(0x7600, recorded<0x7600>);
    put32(0x06000600, 0x7600);
    g_answers[0x7600] = {0xFFFF1234};
    put8(0x06000653, 1);
    call_routine(f_00003A9C);
    EXPECT_EQ(calls_to(0x4908)[0].r4, 1u);
    EXPECT_EQ(calls_to(0x4908)[0].r5, kBlock);
    EXPECT_EQ(calls_to(0x7600)[0].r4, 0x20183D04u);
    EXPECT_EQ(calls_to(0x7600)[0].r5, 0x17Cu);
    // Only the low 16 bits of the answer 0xFFFF1234 are kept, high byte first on the odd lane. The
    // range summed starts at 0x20183D04, just behind these bytes, and ends at 0x20183E80, where
    // the second copy begins.
    EXPECT_EQ(ld8(0x20183D01) << 8 | ld8(0x20183D03), 0x1234u);
    for (u32 a = 0x20183D01; a < 0x20183E80; a += 2)
        EXPECT_EQ(ld8(a + 0x180), ld8(a)) << std::hex << a;
    EXPECT_EQ(get8(0x06000653), 1u) << "the dirty mark left alone";
}

TEST_F(Statistics, a_duration_splits_into_its_fields) {
    stand_in(0x2A40, f_00002A40);
    // Sixty ticks make a second and a rest below that is dropped, so 59 gives 0. 5407380 ticks are
    // 90123 seconds: format 1 splits them into 1 day, 1 hour, 2 minutes and 3 seconds, while
    // format 0 has no days and gives 25 hours (0x19).
    const std::tuple<u32, u32, u32> cases[] = {
        {0, 216000, 0x00010000}, {1, 5407380, 0x01010203}, {0, 59, 0}, {1, 59, 0}, {0, 5407380, 0x00190203}};
    for (auto [format, ticks, packed] : cases) {
        ctx.r[4] = format;
        ctx.r[5] = ticks;
        ctx.macl = 0xABCD;
        call_routine(f_000036A0);
        EXPECT_EQ(ctx.r[0], packed) << format << " " << ticks;
        EXPECT_EQ(ctx.macl, 0xABCDu);
    }
}

} // namespace
} // namespace firmware_test
