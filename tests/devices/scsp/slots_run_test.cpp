// The slots computed a run of samples at a time against the same samples one
// at a time: random slot registers, sound RAM and stack, runs of every length
// with registers rewritten and keys pressed between them, must leave the chip
// alike and give the same mix and DSP inputs in every sample.
#include "runtime/devices/scsp_internal.h"
#include "tests/devices/scsp/scsp_fixture.h"

namespace scsptest {
namespace {

struct Rng {
    u64 x;
    u32 next() {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return u32(x >> 16);
    }
    u32 below(u32 n) { return next() % n; }
};

// A slot word at random; in a setup without modulation, MDL stays below 5.
void random_word(Rng& r, int slot, int word, bool modulation) {
    u32 v = r.next();
    if (word == 0) v &= ~0x1000u;  // keys are pressed by the caller
    if (word == 4 && r.below(2)) v |= 0x1F;         // often an attack that ends at once
    if (word == 6 && r.below(2)) v &= ~0xFFu;       // often full level
    if (word == 7 && !modulation) v &= 0x0FFF | (r.below(5) << 12);
    slot_w(slot, word, v);
}

void random_chip(u64 seed, bool modulation) {
    Rng r{seed};
    scsp_reset();
    for (u32 i = 0; i < kSoundRamSize; i += 4) {
        const u32 v = r.next();
        std::memcpy(g_sound_ram + i, &v, 4);
    }
    for (int k = 0; k < 32; k++)
        for (int w = 0; w < 12; w++) random_word(r, k, w, modulation);
    for (u32 i = 0; i < 64; i++) w16(0x600 + 2 * i, u16(r.next()) >> 1);  // within what a slot writes
    scsp::g_chip.noise = 1 + r.below(0x1FFFF);
    scsp::g_chip.counter = r.next();
    slot_w(int(r.below(32)), 0, 0x1800 | (r.next() & 0xFFF));  // KYONEX
}

struct Sample {
    i32 mix[2];
    i32 mixs[16];
    bool operator==(const Sample&) const = default;
};

using Runner = void (*)(int n, std::vector<Sample>& out);

void one_at_a_time(int n, std::vector<Sample>& out) {
    scsp::Chip& c = scsp::g_chip;
    for (int t = 0; t < n; t++) {
        c.mix[0] = c.mix[1] = 0;
        std::memset(c.dsp.mixs, 0, sizeof c.dsp.mixs);
        c.counter++;  // slots_run counts the sample before its increment
        scsp::slots_run();
        Sample s{};
        std::memcpy(s.mix, c.mix, sizeof s.mix);
        std::memcpy(s.mixs, c.dsp.mixs, sizeof s.mixs);
        out.push_back(s);
    }
    c.counter -= u32(n);
}

void as_a_run(int n, std::vector<Sample>& out) {
    scsp::SlotRun run;
    scsp::slots_run_samples(n, scsp::g_chip.counter, run);
    for (int t = 0; t < n; t++) {
        Sample s{};
        std::memcpy(s.mix, run.mix[t], sizeof s.mix);
        std::memcpy(s.mixs, run.mixs[t], sizeof s.mixs);
        out.push_back(s);
    }
}

// Runs of random length, each followed by a few rewritten words and a key-on
// request; the counter moves on as scsp_sample moves it.
std::vector<Sample> play(u64 seed, bool modulation, Runner runner) {
    Rng r{seed};
    std::vector<Sample> out;
    for (int i = 0; i < 12; i++) {
        const int n = 1 + int(r.below(scsp::kSlotRun));
        runner(n, out);
        scsp::g_chip.counter += u32(n);
        for (int j = 0; j < 3; j++) random_word(r, int(r.below(32)), int(r.below(12)), modulation);
        slot_w(int(r.below(32)), 0, 0x1800 | (r.next() & 0xFFF));
    }
    return out;
}

std::vector<u8> snapshot() {
    std::memset(scsp::g_chip.dsp.mixs, 0, sizeof scsp::g_chip.dsp.mixs);
    scsp::g_chip.mix[0] = scsp::g_chip.mix[1] = 0;
    return save(scsp_state);
}

TEST(ScspSlotsRun, runs_match_the_samples_one_at_a_time) {
    for (u64 seed = 1; seed <= 120; seed++) {
        const bool modulation = seed & 1;  // without it, only the run's last two samples reach the stack
        random_chip(seed, modulation);
        const std::vector<Sample> plain = play(seed * 31, modulation, one_at_a_time);
        const std::vector<u8> plain_state = snapshot();
        random_chip(seed, modulation);
        const std::vector<Sample> batched = play(seed * 31, modulation, as_a_run);
        const std::vector<u8> batched_state = snapshot();
        ASSERT_EQ(plain.size(), batched.size());
        for (size_t t = 0; t < plain.size(); t++) ASSERT_TRUE(plain[t] == batched[t]) << "seed " << seed << ", sample " << t;
        size_t at = 0;
        while (at < plain_state.size() && plain_state[at] == batched_state[at]) at++;
        ASSERT_EQ(at, plain_state.size()) << "seed " << seed << ": the states differ first at byte " << at;
    }
}

}  // namespace
}  // namespace scsptest
