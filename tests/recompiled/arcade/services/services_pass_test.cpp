// The services pass: what a hold leaves out, the test switch's calls, the
// bookkeeping save with its CRC and mirror, the coin meters' pulses, and the
// per-frame entry's coin sound.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"
#include "runtime/core/scu.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace board_test {
namespace {

using namespace p_services;

// Each target has its own address, so the call log shows which pointer was followed. The first
// three are reached through firmware ROM pointers, the others through work-RAM slots.
constexpr u32 kFrameWork = 0x00003100;
constexpr u32 kStartGate = 0x00003104;
constexpr u32 kSound = 0x00003108;
constexpr u32 kTestSwitch = 0x0600310C;
constexpr u32 kCoinSound = 0x06003110;
constexpr u32 kAccess = 0x06001412;

inline std::vector<u32> g_meter_stores;
void log_meter_store(u32, u32 value, int, const void*) {
    g_meter_stores.push_back(value);
}

// An arithmetic right shift of r0 by r1. Counts of 32 and up need their own branch because C++
// leaves such a shift undefined; they give the sign fill, so 0x80000000 by 40 becomes 0xFFFFFFFF.
void shift_right_stand_in(SH2Context& ctx) {
    const u32 count = ctx.r[1];
    ctx.r[0] = count >= 32 ? u32(i32(ctx.r[0]) >> 31) : u32(i32(ctx.r[0]) >> count);
    rts(ctx);
}

class ServicesPass : public BoardProgramTest {
  protected:
    void SetUp() override {
        BoardProgramTest::SetUp();
        scu_set_mask(0xBFFF); // no interrupt left to take from a test before
        scu_write(0xA4, 0, 4);
        put_rom32(kFirmwareFrameWork, kFrameWork);
        put_rom32(kFirmwareStartGate, kStartGate);
        put_rom32(kFirmwareSoundRequest, kSound);
        put32(slot::kTestSwitch, kTestSwitch);
        put32(slot::kCoinSound, kCoinSound);
        put32(slot::kBackupAccess, kAccess);
        stand_in(kFrameWork, recorder<kFrameWork>);
        stand_in(kStartGate, recorder<kStartGate>);
        stand_in(kSound, recorder<kSound>);
        stand_in(kTestSwitch, recorder<kTestSwitch>);
        stand_in(kCoinSound, recorder<kCoinSound>);
        stand_in(kAccess, stv_test::lane_access_stand_in);
        // These four callees of the pass are only recorded, so their order can be checked without
        // their effects. The bookkeeping save, its CRC and the meter code still run for real.
        stand_in(0x06002098, recorder<0x06002098>);
        stand_in(0x06001988, recorder<0x06001988>);
        stand_in(0x060014FE, recorder<0x060014FE>);
        stand_in(0x06000E22, recorder<0x06000E22>);
        stand_in(callee::kShiftRight, shift_right_stand_in);
        g_meter_stores.clear();
        sh2_set_watch(kPortMeters & 0xDFFFFFFF, 1); // the window sees cache-through addresses folded
        g_sh2_watch_report = log_meter_store;
    }
};

TEST_F(ServicesPass, a_hold_only_samples_the_switches_and_drives_the_meters) {
    put32(kServicesHold, 1);
    put8(kBookkeepingDirty, 1);
    put8(kMeterPulses, 1);
    mark_saved();
    run(f_06000D14);
    expect_saved();
    EXPECT_EQ(call_order(), std::vector<u32>{0x06002098});
    // The save is put off, not lost: the dirty flag is still set for a pass without the hold.
    EXPECT_EQ(get8(kBookkeepingDirty), 1u);
    // The meters do run under a hold. The waiting pulse has loaded its timer, and the same pass
    // has already counted it down to 15.
    EXPECT_EQ(get8(kMeterTimers), 15u);
    EXPECT_EQ(ctx.r[3], kPortMeters);
}

TEST_F(ServicesPass, the_pass_runs_its_steps_in_order) {
    g_answers[kStartGate] = {1};
    run(f_06000D14);
    EXPECT_EQ(call_order(),
              (std::vector<u32>{0x06002098, kFrameWork, 0x06001988, 0x060014FE, kStartGate, 0x06000E22}));
    EXPECT_EQ(g_calls[1].pr, 0x06000D32u);
    EXPECT_EQ(g_calls[5].pr, 0x06000D96u);
    g_calls.clear();
    // The gate's answer decides: on 1 the pass goes on to 0x06000E22, on 0 it does not.
    g_answers[kStartGate] = {0};
    run(f_06000D14);
    EXPECT_EQ(calls_to(0x06000E22).size(), 0u);
    g_calls.clear();
    // With this configuration bit set the gate is not even asked.
    put32(kCabinetConfig, 0x20);
    run(f_06000D14);
    EXPECT_EQ(calls_to(kStartGate).size(), 0u);
}

TEST_F(ServicesPass, the_frame_entry_requests_the_coin_sound_until_the_low_byte_is_0) {
    struct Case {
        u32 flags;
        std::vector<u32> events, sounds;
        size_t sound_calls;
        u32 pr;
    };
    // With the flags at 0 the coin sound slot is not called, whatever it would answer. Event 3
    // requests nothing, while events 1 and 2 request from different call sites, as the return
    // addresses show. For event 2, 0x101 and 0x1FF have nonzero low bytes and are followed by
    // another request; 0x200 ends the loop although the whole word is not 0.
    const Case cases[] = {
        {0x00, {1}, {0}, 0, 0},
        {0x40, {3}, {0}, 0, 0},
        {0x40, {1}, {0x100}, 1, 0x06000C5E},
        {0x40, {2}, {0x101, 0x1FF, 0x200}, 3, 0x06000C74},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kServicesFlags, c.flags);
        g_answers[kCoinSound] = c.events;
        g_answers[kSound] = c.sounds;
        run(f_06000C34);
        const std::vector<Call> sounds = calls_to(kSound);
        EXPECT_EQ(sounds.size(), c.sound_calls);
        for (const Call& s : sounds) {
            EXPECT_EQ(s.pr, c.pr);
            EXPECT_EQ(s.r4, 1u);
            EXPECT_EQ(s.r6, 2u);
        }
        EXPECT_EQ(calls_to(kCoinSound).size(), c.flags ? 1u : 0u);
        // This return address lies inside the services pass, which shows that the frame entry runs
        // the pass too.
        EXPECT_EQ(calls_to(0x06002098)[0].pr, 0x06000D20u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(ServicesPass, the_test_switch_calls_its_slot_by_game_and_flags) {
    struct Case {
        u32 enable, game, flags, pressed;
        size_t calls;
    };
    // Game 2 calls on 0x0004 only while its flag byte is 0; game 4 calls on it even with the flag
    // byte at 1. In game 4 a press of 0x0200 calls the slot twice, from two call sites.
    const Case cases[] = {
        {0, 2, 0, 0x0004, 0}, {1, 2, 1, 0x0004, 0}, {1, 2, 0, 0x0004, 1},
        {1, 4, 0, 0x0200, 2}, {1, 4, 1, 0x0004, 1}, {1, 2, 0, 0x0000, 0},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kTestSwitchEnable, c.enable);
        put8(kCurrentGame, c.game);
        put8(kGameFlags + c.game, c.flags);
        put16(kSystemSwitches + switches::kPressed, c.pressed);
        run(f_06000D14);
        const std::vector<Call> calls = calls_to(kTestSwitch);
        EXPECT_EQ(calls.size(), c.calls) << c.game << " " << c.flags;
        if (c.calls == 2) {
            EXPECT_EQ(calls[0].pr, 0x06000D66u);
            EXPECT_EQ(calls[1].pr, 0x06000D7Eu);
        }
    }
}

TEST_F(ServicesPass, a_changed_block_gets_its_crc_and_mirror) {
    // Only the odd addresses carry data. The value moves by 14 from one byte to the next, so a
    // mirror copied one byte off would not match.
    for (u32 a = kBookkeepingBlock + 1; a < kBookkeepingMirror; a += 2)
        backup_byte(a) = u8(a * 7);
    put8(kBookkeepingDirty, 1);
    run(f_06000D14);
    EXPECT_EQ(get8(kBookkeepingDirty), 0u);
    // The CRC as the routine computes it over the same bytes.
    SH2Context crc{};
    crc.r[4] = kBookkeepingData;
    crc.r[5] = kBookkeepingCrcBytes;
    crc.r[15] = kStack;
    f_060013E6(crc);
    // The CRC is stored high byte first on two odd addresses.
    EXPECT_EQ(u32(backup_byte(0x20183D01)) << 8 | backup_byte(0x20183D03), crc.r[0]);
    for (u32 k = 0; k < 384; k += 2)
        EXPECT_EQ(backup_byte(kBookkeepingMirror + 1 + k), backup_byte(kBookkeepingBlock + 1 + k)) << k;
    EXPECT_EQ(lane_calls(p_stv::lane::kWrite16), 1u);
}

TEST_F(BoardProgramTest, the_bookkeeping_crc_covers_the_low_bytes_from_the_seed_deadbeef_form) {
    struct Case {
        std::vector<u16> words;
        u32 length, crc;
    };
    // The high byte of each word is ignored, so the first row is the CRC of 0x61, 0x62, 0x63. The
    // length counts bus bytes, two for each data byte: 6 and 7 both halve to three, and r4 ends at
    // 0x06004006.
    const Case cases[] = {
        {{0xFF61, 0x0062, 0xAA63}, 6, 0x645B},
        {{0xFF61, 0x0062, 0xAA63}, 7, 0x645B}, // an odd length drops its last byte
        {{0x1200}, 2, 0xAB5E},
    };
    for (const Case& c : cases) {
        for (size_t k = 0; k < c.words.size(); k++)
            put16(0x06004000 + 2 * u32(k), c.words[k]);
        ctx.r[4] = 0x06004000;
        ctx.r[5] = c.length;
        run(f_060013E6);
        EXPECT_EQ(ctx.r[0], c.crc);
        EXPECT_EQ(ctx.r[3], 0x10210000u);
        EXPECT_EQ(ctx.r[4], 0x06004000u + 2 * (c.length / 2));
        EXPECT_EQ(ctx.r[5], 0u);
        EXPECT_EQ(ctx.r[2], 0u);
    }
}

TEST_F(ServicesPass, a_meter_pulse_is_eight_passes_on_and_eight_off) {
    put8(kMeterPulses, 2);
    std::vector<u32> bits;
    // Two pulses of 16 passes each, and one more pass to show that the output stays off
    // afterwards.
    for (int pass = 1; pass <= 33; pass++) {
        run(f_06000D14);
        bits.push_back(g_meter_stores.back() & 1);
        // A pulse is taken off the count when it begins, not when it ends: 2 becomes 1 on pass 1,
        // and 1 becomes 0 on pass 17, once the first pulse has run out.
        if (pass == 1) {
            EXPECT_EQ(get8(kMeterPulses), 1u);
        }
        if (pass == 17) {
            EXPECT_EQ(get8(kMeterPulses), 0u);
        }
    }
    for (int pass = 1; pass <= 33; pass++) {
        // The timer stands at 15 after pass 1 and drops by one a pass, so the output is on while
        // 15 to 8 remain and off from 7 to 0.
        const bool on = (pass >= 1 && pass <= 8) || (pass >= 17 && pass <= 24);
        EXPECT_EQ(bits[size_t(pass - 1)], on ? 1u : 0u) << pass;
    }
}

TEST_F(ServicesPass, meter_1_drives_bit_1_and_the_other_bits_go_back_as_read) {
    // Starting at 12, the timer drops to 11, still in the on half, so meter 1's bit is set. The
    // port gets one store for both meters.
    put8(kMeterTimers + 1, 12);
    run(f_06000D14);
    EXPECT_EQ(ctx.r[0], 2u);
    // The port reads 0 in its bits 2-7 on this board, and they go back so.
    EXPECT_EQ(g_meter_stores, std::vector<u32>{0x02});
    EXPECT_EQ(get8(kMeterTimers + 1), 11u);
}

} // namespace
} // namespace board_test
