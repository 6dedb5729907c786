// The sound CPU's bus, power, the 44,100 Hz clock, the WAV file, the online
// hold and the "sound" save-state part.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/devices/m68k/m68k.h"
#include "runtime/devices/scsp.h"
#include "runtime/devices/sound.h"

namespace {

constexpr u64 kSecond = 1000000000;

void put16(u32 a, u16 v) {
    g_sound_ram[a] = u8(v >> 8);
    g_sound_ram[a + 1] = u8(v);
}
void put32(u32 a, u32 v) {
    put16(a, u16(v >> 16));
    put16(a + 2, u16(v));
}
u32 ram32(u32 a) {
    return u32(g_sound_ram[a]) << 24 | g_sound_ram[a + 1] << 16 | g_sound_ram[a + 2] << 8 | g_sound_ram[a + 3];
}

// Emulated time in ns at which frame n is due.
u64 frame_time(u64 n) { return (n * 10000000 + 440) / 441; }
void advance_to_frame(u64 n) {
    g_now = frame_time(n);
    sound_tick();
}

std::vector<u8> save_sound() {
    State s(false);
    sound_state(s);
    return s.buffer();
}
void load_sound(const std::vector<u8>& b) {
    State s(true, b);
    sound_state(s);
}

std::vector<u8> read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}
u32 le32(const std::vector<u8>& b, size_t at) {
    return u32(b[at]) | u32(b[at + 1]) << 8 | u32(b[at + 2]) << 16 | u32(b[at + 3]) << 24;
}
u16 le16(const std::vector<u8>& b, size_t at) { return u16(b[at] | b[at + 1] << 8); }

class Sound : public testing::Test {
  protected:
    void start(const std::string& wav = "") {
        g_cfg = SaturnConfig{};
        g_cfg.wav = wav;
        g_now = 0;
        std::memset(g_sound_ram, 0, sizeof g_sound_ram);
        sound_init();
    }
    void SetUp() override { start(); }
    void TearDown() override {
        sound_close();
        if (!wav_.empty()) std::remove(wav_.c_str());
    }
    std::string wav_path() {
        wav_ = std::string(OSTREL_BINARY_DIR) + "/sound-test-" + std::to_string(getpid()) + ".wav";
        return wav_;
    }
    // A constant on slot 0 at full level, both channels: 27431 per sample.
    static void constant_tone() {
        scsp_write(0x400, 15, 2);
        scsp_write(0x0A, 0x8000, 2);
        scsp_write(0x16, 7 << 13, 2);
        scsp_write(0x00, 0x1800 | 0x100 | 0x200, 2);
    }
    // Reset vectors and "start: addq.l #1,d0 / loop: bra.s loop" at 0x400.
    static void spin_once() {
        put32(0, 0x7F000);
        put32(4, 0x400);
        put16(0x400, 0x5280);
        put16(0x402, 0x60FE);
    }
    // "loop: addq.l #1,d0 / bra.s loop" at 0x400: 18 cycles a turn.
    static void count_loop() {
        put32(0, 0x7F000);
        put32(4, 0x400);
        put16(0x400, 0x5280);
        put16(0x402, 0x60FC);
    }
    std::string wav_;
};

TEST_F(Sound, frames_follow_emulated_time_at_44100_hz) {
    struct Case {
        u64 ns;
        u64 frames;
    } cases[] = {{0, 0}, {22675, 0}, {22676, 1}, {500000, 22}, {kSecond, 44100}, {3 * kSecond, 132300}};
    for (const Case& c : cases) {
        g_now = c.ns;
        sound_tick();
        EXPECT_EQ(sound_samples(), c.frames) << c.ns << " ns";
    }
}

TEST_F(Sound, wav_file_holds_every_frame_behind_its_header) {
    start(wav_path());
    constant_tone();
    g_now = kSecond / 10;
    sound_tick();
    sound_close();
    std::vector<u8> f = read_file(wav_);
    const u32 n = 4410;
    ASSERT_EQ(f.size(), 44 + 4 * n);
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "RIFF");
    EXPECT_EQ(le32(f, 4), 36 + 4 * n);
    EXPECT_EQ(std::string(f.begin() + 8, f.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le32(f, 16), 16u);
    EXPECT_EQ(le16(f, 20), 1);
    EXPECT_EQ(le16(f, 22), 2);
    EXPECT_EQ(le32(f, 24), 44100u);
    EXPECT_EQ(le32(f, 28), 176400u);
    EXPECT_EQ(le16(f, 32), 4);
    EXPECT_EQ(le16(f, 34), 16);
    EXPECT_EQ(std::string(f.begin() + 36, f.begin() + 40), "data");
    EXPECT_EQ(le32(f, 40), 4 * n);
    EXPECT_EQ(i16(le16(f, 44)), 27431);
    EXPECT_EQ(i16(le16(f, 44 + 4 * (n - 1) + 2)), 27431);
}

TEST_F(Sound, wav_stops_growing_before_its_sizes_wrap) {
    static_assert(44 + 4 * u64(kWavMaxFrames) <= 0xFFFFFFFFu);
    static_assert(44 + 4 * (u64(kWavMaxFrames) + 1) > 0xFFFFFFFFu);
    struct Case {
        u32 written;
        u64 frames;
        u32 fit;
    } cases[] = {
        {0, 735, 735},
        {kWavMaxFrames - 5, 10, 5},
        {kWavMaxFrames, 1, 0},
        {0xFFFFFFFFu, 1, 0},
        {0, u64(1) << 40, kWavMaxFrames},
    };
    for (const Case& c : cases) EXPECT_EQ(sound_wav_fit(c.written, c.frames), c.fit) << c.written;
}

TEST_F(Sound, cpu_bus_map_mirrors_ram_and_reaches_the_scsp) {
    for (u32 i = 0; i < 4; i++) g_sound_ram[i] = u8(0xA0 + i);
    g_sound_ram[0x7FFFF] = 0x5A;
    struct Case {
        u32 address;
        int size;
        u32 value;
    } cases[] = {
        {0x080000, 1, 0xA0},        // the second copy of sound RAM
        {0x0FFFFF, 2, 0x5AA0},      // each byte wraps on its own
        {0x07FFFF, 4, 0x5AA0A1A2},
        {0x100404, 2, 0x0900},      // SCSP MIDI status
        {0x1FF404, 2, 0x0900},      // the SCSP window repeats
        {0x100405, 1, 0x00},
        {0x200000, 1, 0},
        {0xF00000, 4, 0},
        {0x1000000, 1, 0xA0},       // 24-bit addresses
    };
    for (const Case& c : cases) {
        u32 v = c.size == 1 ? m68k_read_memory_8(c.address)
                : c.size == 2 ? m68k_read_memory_16(c.address)
                              : m68k_read_memory_32(c.address);
        EXPECT_EQ(v, c.value) << std::hex << c.address;
        u32 d = c.size == 1 ? m68k_read_disassembler_8(c.address)
                : c.size == 2 ? m68k_read_disassembler_16(c.address)
                              : m68k_read_disassembler_32(c.address);
        EXPECT_EQ(d, c.value) << std::hex << c.address;
    }
    m68k_write_memory_16(0x0FFFFF, 0xBEEF);
    EXPECT_EQ(g_sound_ram[0x7FFFF], 0xBE);
    EXPECT_EQ(g_sound_ram[0], 0xEF);
    m68k_write_memory_32(0x100700, 0x12345678);  // COEF 0 and 1
    EXPECT_EQ(scsp_read(0x700, 4), 0x12345678u);
    m68k_write_memory_8(0x100701, 0x99);
    EXPECT_EQ(scsp_read(0x700, 2), 0x1299u);
    m68k_write_memory_32(0x200000, 0xFFFFFFFF);
    EXPECT_EQ(ram32(0), 0xEFA1A2A3u);
}

TEST_F(Sound, sh2_window_wraps_sound_ram_and_forwards_registers) {
    sound_write(0x05A7FFFF, 0x11223344, 4);
    EXPECT_EQ(g_sound_ram[0x7FFFF], 0x11);
    EXPECT_EQ(ram32(0) >> 8, 0x223344u);
    EXPECT_EQ(sound_read(0x05A7FFFF, 4), 0x11223344u);
    EXPECT_EQ(sound_read(0x05AFFFFF, 1), 0x11u);  // the RAM repeats up to the registers
    sound_write(0x05B00400, 0x000E, 2);
    EXPECT_EQ(sound_read(0x05B00400, 2), 0x000Eu);
    EXPECT_EQ(sound_read(0x05B00404, 2), 0x0900u);
}

TEST_F(Sound, sndon_resets_the_cpu_only_when_it_was_off) {
    spin_once();
    sound_power(true);
    EXPECT_EQ(m68k_get_reg(nullptr, M68K_REG_PC), 0x400u);
    EXPECT_EQ(m68k_get_reg(nullptr, M68K_REG_SP), 0x7F000u);
    advance_to_frame(2);
    EXPECT_EQ(m68k_get_reg(nullptr, M68K_REG_PC), 0x402u);
    sound_power(true);
    EXPECT_EQ(m68k_get_reg(nullptr, M68K_REG_PC), 0x402u);
    sound_power(false);
    advance_to_frame(4);  // off: frames go on, the CPU stands
    EXPECT_EQ(sound_samples(), 4u);
    EXPECT_EQ(m68k_get_reg(nullptr, M68K_REG_PC), 0x402u);
    sound_power(true);
    EXPECT_EQ(m68k_get_reg(nullptr, M68K_REG_PC), 0x400u);
    advance_to_frame(5);
    EXPECT_EQ(m68k_get_reg(nullptr, M68K_REG_D0), 2u);
}

TEST_F(Sound, cpu_runs_256_cycles_per_frame) {
    count_loop();
    sound_power(true);
    g_now = kSecond;
    sound_tick();
    // 44,100 frames of 256 cycles, less the reset's 40, at 18 cycles a turn.
    i64 want = (44100 * 256 - 40) / 18;
    i64 got = m68k_get_reg(nullptr, M68K_REG_D0);
    EXPECT_LE(std::abs(got - want), 1) << got;
}

// A clock thrown forward (a host that stalled under "--realtime", a damaged
// state) is not caught up in one call: only the last second is made, so one
// tick's work and buffer stay bounded however far ahead the clock is.
TEST_F(Sound, one_tick_makes_at_most_the_last_second_of_a_clock_far_ahead) {
    start(wav_path());
    count_loop();
    sound_power(true);
    g_now = 10 * kSecond;
    sound_tick();
    EXPECT_EQ(sound_samples(), 441000u); // the count follows the clock
    i64 second = (44100 * 256 - 40) / 18;
    i64 got = m68k_get_reg(nullptr, M68K_REG_D0);
    EXPECT_LE(std::abs(got - second), 1) << got;
    g_now += kSecond / 10;
    sound_tick(); // then each tick makes its own span again
    EXPECT_EQ(sound_samples(), 445410u);
    sound_close();
    EXPECT_EQ(read_file(wav_).size(), 44u + 4 * (44100 + 4410));
}

TEST_F(Sound, overrun_skips_the_cpu_until_the_debt_is_paid) {
    count_loop();
    sound_power(true);
    advance_to_frame(10);
    std::vector<u8> st = save_sound();
    i32 debt = -300;  // as after an instruction 300 cycles past its slice
    std::memcpy(&st[1 + 8], &debt, 4);
    load_sound(st);
    u32 d0 = m68k_get_reg(nullptr, M68K_REG_D0);
    advance_to_frame(11);
    EXPECT_EQ(m68k_get_reg(nullptr, M68K_REG_D0), d0);  // skipped
    advance_to_frame(12);
    u32 d1 = m68k_get_reg(nullptr, M68K_REG_D0);
    EXPECT_GE(d1, d0 + 11);  // 212 cycles
    EXPECT_LE(d1, d0 + 13);
}

bool have_binutils() {
    return std::system("command -v m68k-linux-gnu-as >/dev/null 2>&1 && command -v m68k-linux-gnu-ld "
                       ">/dev/null 2>&1 && command -v m68k-linux-gnu-objcopy >/dev/null 2>&1") == 0;
}

// Assembles NAME.s beside this file into a flat image from address 0.
std::vector<u8> assemble(const std::string& name) {
    std::string src = std::string(OSTREL_SOURCE_DIR) + "/tests/devices/sound/" + name + ".s";
    std::string base = std::string(OSTREL_BINARY_DIR) + "/sound-" + name + "-" + std::to_string(getpid());
    std::string cmd = "m68k-linux-gnu-as -m68000 -o '" + base + ".o' '" + src +
                      "' && m68k-linux-gnu-ld -N -Ttext=0 -e 0 --no-warn-rwx-segments -o '" + base + ".elf' '" +
                      base + ".o' && m68k-linux-gnu-objcopy -O binary '" + base + ".elf' '" + base + ".bin'";
    std::vector<u8> image;
    if (std::system(cmd.c_str()) == 0) image = read_file(base + ".bin");
    for (const char* ext : {".o", ".elf", ".bin"}) std::remove((base + ext).c_str());
    return image;
}

TEST_F(Sound, cpu_program_counts_timer_a_interrupts) {
    if (!have_binutils()) GTEST_SKIP() << "binutils-m68k-linux-gnu is not installed";
    std::vector<u8> image = assemble("timer_a");
    ASSERT_FALSE(image.empty());
    ASSERT_LE(image.size(), 0x2000u);
    std::memcpy(g_sound_ram, image.data(), image.size());
    sound_power(true);
    g_now = kSecond;
    sound_tick();
    // Ticks every 8 samples from 0; the count reaches 255 at sample 2040 and
    // then every 2048 samples: 21 times in 44,100 samples.
    EXPECT_EQ(ram32(0x1000), 21u);
    EXPECT_GT(m68k_get_reg(nullptr, M68K_REG_D0), 100000u);  // the main loop ran too
}

TEST_F(Sound, two_timers_on_one_level_both_interrupt_every_time) {
    if (!have_binutils()) GTEST_SKIP() << "binutils-m68k-linux-gnu is not installed";
    std::vector<u8> image = assemble("timers_ab");
    ASSERT_FALSE(image.empty());
    ASSERT_LE(image.size(), 0x2000u);
    std::memcpy(g_sound_ram, image.data(), image.size());
    sound_power(true);
    g_now = kSecond;
    sound_tick();
    // Both fire together 21 times; a lost second source would also keep
    // the level from ever changing again, so every later one would be lost.
    EXPECT_EQ(ram32(0x1000), 21u);
    EXPECT_EQ(ram32(0x1004), 21u);
    EXPECT_EQ(scsp_read(0x420, 2) & 0xC0, 0u); // nothing left pending at the end
}

TEST_F(Sound, hold_keeps_samples_until_released_and_a_rollback_drops_undone_ones) {
    start(wav_path());
    sound_hold(true);
    advance_to_frame(80);
    std::vector<u8> at80 = save_sound();
    advance_to_frame(100);
    sound_release(50);
    sound_release(40);  // below the mark: nothing
    load_sound(at80);   // back to frame 80: frames 80-99 are undone
    EXPECT_EQ(sound_samples(), 80u);
    sound_hold(false);
    advance_to_frame(90);
    sound_close();
    std::vector<u8> f = read_file(wav_);
    EXPECT_EQ(f.size(), 44u + 4 * 90);
}

TEST_F(Sound, going_back_before_played_samples_is_fatal) {
    sound_hold(true);
    advance_to_frame(10);
    std::vector<u8> at10 = save_sound();
    advance_to_frame(30);
    sound_release(20);
    EXPECT_EXIT(load_sound(at10), testing::ExitedWithCode(1), "sound: back before samples already played");
}

TEST_F(Sound, sound_part_round_trips_and_refuses_another_cpu_record) {
    count_loop();
    sound_power(true);
    advance_to_frame(100);
    std::vector<u8> a = save_sound();
    EXPECT_EQ(a.size(), 1 + 8 + 4 + 8 + 8 + m68k_state_size());
    advance_to_frame(200);
    load_sound(a);
    EXPECT_EQ(sound_samples(), 100u);
    EXPECT_EQ(save_sound(), a);

    std::vector<u8> other = a;
    u64 n = m68k_state_size() + 4;
    std::memcpy(&other[21], &n, 8);  // the record's length
    other.resize(other.size() + 4);
    advance_to_frame(150);
    try {
        load_sound(other);
        FAIL() << "a record of another size was taken";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message, "the 68000's registers are another size");
    }
    EXPECT_EQ(sound_samples(), 150u);  // nothing was taken from the refused part

    std::vector<u8> shorter(a.begin(), a.begin() + 20);
    EXPECT_THROW(load_sound(shorter), StateError);
}

}  // namespace
