// Samples whose outputs are silent take a short way (no slot playing or with
// its envelope running, an empty DSP program, no effect input): the same
// sequence of idle samples, a key-on, a release and idle again, run with it
// and with every sample the full way, must give the same outputs and leave
// the chip, its DSP and sound RAM alike, byte for byte.
#include "runtime/devices/scsp_internal.h"
#include "tests/devices/scsp/scsp_fixture.h"

namespace scsptest {
namespace {

constexpr int kSlot = 5;  // the slot keyed on: a looping 16-bit ramp at 0x10000

// The saved state (sound RAM, slots, stack, timers, DSP) and what the chip
// keeps beside it: the slots' lanes, the mix and the interrupt flag.
std::vector<u8> whole_state() {
    std::vector<u8> v = save(scsp_state), dsp = save(scspdsp_state);
    v.insert(v.end(), dsp.begin(), dsp.end());
    const scsp::Chip& c = scsp::g_chip;
    const auto* lanes = reinterpret_cast<const u8*>(&c.lanes);
    v.insert(v.end(), lanes, lanes + sizeof c.lanes);
    const auto* mix = reinterpret_cast<const u8*>(c.mix);
    v.insert(v.end(), mix, mix + sizeof c.mix);
    v.push_back(c.irq_current);
    return v;
}

struct Played {
    std::vector<i16> out;
    std::vector<u8> state;  // after each idle stretch
};

struct Case {
    const char* name;
    void (*setup)();
    i16 cd_left, cd_right;  // CD audio while the slot plays, and in the first idle stretch when idle_cd
    bool idle_cd;
    void (*after_idle)();  // after the first idle stretch, if any, and 50 samples more
};

void no_setup() {}

// DSP programs that end their pass with a read pending (its last step
// reads) or a write (its one step reads and writes: the read takes the next
// step's turn, and the write waits for the next pass).
void program_read() { w16(0xBFC, 0x2000); }  // step 127: MRD
void program_write() { w16(0x804, 0x6000); }  // step 0: MWT, MRD

// A slot that sounds while not playing: a constant source at full level.
void constant_source() {
    slot_w(9, 0, 0x0200);  // SBCTL 1
    slot_w(9, 5, 0x8000);  // EG bypass
    slot_w(9, 11, 0xE000);
}

void clear_program() {
    w16(0x804, 0);
    w16(0xBFC, 0);
}

Played sequence(const Case& c, bool quiet) {
    scsp::g_quiet_samples = quiet;
    std::memset(g_sound_ram, 0, sizeof g_sound_ram);
    for (u32 i = 0; i < 0x200; i++) ram16(0x10000 + 2 * i, u16(97 * i));
    scsp_reset();
    w16(0x400, 15);
    w16(0x402, 0x0085);  // RBL 1, RBP 5
    // What the empty program's step reads: TEMP, MEMS 0 and MADRS 0.
    for (u32 i = 0; i < 128; i++) {
        w16(0xC00 + 4 * i, 0x12 + i);
        w16(0xC02 + 4 * i, 0x3456 * (i + 1));
    }
    w16(0xE00, 0x00AB);
    w16(0xE02, 0xCDEF);
    w16(0x780, 0x1234);
    // Stack words for the first quiet samples to write over, or keep.
    for (u32 i = 0; i < 64; i++) w16(0x600 + 2 * i, 0x100 + 3 * i);
    slot_w(kSlot, 1, 0x0000);
    slot_w(kSlot, 3, 0x0100);   // LEA
    slot_w(kSlot, 4, 0x001F);   // AR 31
    slot_w(kSlot, 5, 0x001C);   // RR 28
    slot_w(kSlot, 11, 0xE0E0);  // DISDL 7, EFSDL 7
    slot_w(16, 11, 0x00E0);     // EXTS into the effect mix
    slot_w(17, 11, 0x00F0);
    c.setup();
    Played r;
    const auto samples = [&r](int n, i16 cd_left, i16 cd_right) {
        for (int i = 0; i < n; i++) {
            i16 o[2];
            scsp_sample(cd_left, cd_right, o);
            r.out.push_back(o[0]);
            r.out.push_back(o[1]);
        }
    };
    // Past 1,020 samples, where the LFO dividers come to 1 at LFOF 0.
    samples(2100, c.idle_cd ? c.cd_left : 0, c.idle_cd ? c.cd_right : 0);
    r.state = whole_state();  // what the idle stretch did, before the slot plays over it
    if (c.after_idle) {
        c.after_idle();
        samples(50, 0, 0);
        const std::vector<u8> after = whole_state();
        r.state.insert(r.state.end(), after.begin(), after.end());
    }
    slot_w(kSlot, 0, 0x1821);  // KYONEX, KYONB, LPCTL 1, SA 0x10000
    samples(400, c.cd_left, c.cd_right);
    slot_w(kSlot, 0, 0x1021);  // key off
    samples(3000, 0, 0);
    const std::vector<u8> end = whole_state();
    r.state.insert(r.state.end(), end.begin(), end.end());
    return r;
}

TEST_F(Scsp, quiet_samples_leave_the_chip_as_the_full_way_does) {
    const Case cases[] = {
        {"a reset chip", no_setup, 0, 0, false, nullptr},
        {"CD audio while the slot plays", no_setup, 0x2345, -0x2345, false, nullptr},
        {"CD audio on the left while idle", no_setup, -0x1234, 0, true, nullptr},
        {"CD audio on the right while idle", no_setup, 0, 0x1234, true, nullptr},
        {"an effect output", [] { w16(0xEC0 + 6, 0x4321); }, 0, 0, false, nullptr},
        // Quiet but with a source value: it sounds while not playing.
        {"an idle slot with a constant source", constant_source, 0, 0, false, nullptr},
        {"a constant source turned off", constant_source, 0, 0, false, [] { slot_w(9, 0, 0); }},
        {"a slot keeping its stack word", [] { slot_w(2, 6, 0x0200); }, 0, 0, false, nullptr},
        // Wave LFOs that move every 28 samples, and a divider of its own in the last slots.
        {"wave LFOs",
         [] {
             slot_w(7, 9, 0x5000 | 2 << 8 | 3 << 5 | 1 << 3 | 2);
             slot_w(30, 9, 0x4C00);
         },
         0, 0, false, nullptr},
        {"a noise LFO", [] { slot_w(8, 9, 0x5000 | 3 << 3 | 4); }, 0, 0, false, nullptr},
        {"an LFO reset", [] { slot_w(8, 9, 0x8000 | 1 << 3 | 4); }, 0, 0, false, nullptr},
        {"a level left from a stopped slot",
         [] {
             slot_w(3, 5, 0x001C);  // RR 28: it releases to silence
             scsp::g_chip.slot[3].level = 0x100 << 16;
             scsp::slots_refresh();
         },
         0, 0, false, nullptr},
        {"a DSP program", program_write, 0x111, 0x222, false, nullptr},
        // The program cleared with a read or a write pending from its last pass.
        {"a DSP program cleared with a read pending", program_read, 0, 0, false, clear_program},
        {"a DSP program cleared with a write pending", program_write, 0, 0, false, clear_program},
    };
    // The host's own setting back however the test ends.
    struct Keep {
        bool own = scsp::g_quiet_samples;
        ~Keep() { scsp::g_quiet_samples = own; }
    } keep;
    for (const Case& c : cases) {
        const Played quick = sequence(c, true);
        const scsp::Chip& chip = scsp::g_chip;
        // The sequence ends quiet, so that the short way ran at its end.
        EXPECT_EQ(chip.lanes.live, 0u) << c.name;
        const Played full = sequence(c, false);
        size_t at = 0;
        while (at < full.out.size() && quick.out[at] == full.out[at]) at++;
        EXPECT_EQ(at, full.out.size()) << c.name << ": the outputs differ first at sample " << at / 2;
        ASSERT_EQ(quick.state.size(), full.state.size()) << c.name;
        at = 0;
        while (at < full.state.size() && quick.state[at] == full.state[at]) at++;
        EXPECT_EQ(at, full.state.size()) << c.name << ": the states differ first at byte " << at;
    }
}

}  // namespace
}  // namespace scsptest
