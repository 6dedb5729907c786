// The compiled DSP pass against the plain interpreter: random programs,
// areas, registers and inputs, run for a few passes by each form from the same
// start, must leave the chip and sound RAM alike.
#include <string>

#include "runtime/devices/scsp_internal.h"
#include "tests/devices/scsp/scsp_fixture.h"

namespace scsptest {
namespace {

// A random chip: a program of random length with some all-zero steps and,
// in a third of the programs, sparse control words (so that steps whose
// results nothing sees occur), in another third steps that all add to acc
// (so that its sums run past 26 bits), random areas and ring, some
// coefficients 0, and DSP registers in their widths with any read and write
// state. low_temp keeps every TRA and TWA below 64.
void random_chip(u32 seed, bool low_temp = false) {
    Rng r{seed};
    scsp_reset();
    for (u32 i = 0; i < kSoundRamSize; i += 4) {
        const u32 v = r.next();
        std::memcpy(g_sound_ram + i, &v, 4);
    }
    w16(0x402, r.next() & 0x1FF);  // RBL, RBP
    const u32 length = 1 + r.below(128);
    const u32 style = r.below(3);
    for (u32 k = 0; k < length; k++) {
        if (r.below(4) == 0) continue;
        u16 w[4] = {u16(r.next()), u16(r.next()), u16(r.next()), u16(r.next())};
        if (style == 1) w[2] &= u16(r.next() & r.next());
        if (style == 2) w[2] = u16((w[2] & ~2u) | 1);  // ZERO clear, BSEL set
        if (low_temp) w[0] &= 0x3FBF;
        for (u32 j = 0; j < 4; j++) w16(0x800 + 8 * k + 2 * j, w[j]);
    }
    for (u32 i = 0; i < 64; i++) w16(0x700 + 2 * i, r.next());
    for (u32 i = 0; i < 32; i++) w16(0x780 + 2 * i, r.next());
    // An eighth of the coefficients 0 (below 8, as y drops three bits).
    Rng z{seed * 31};
    for (u32 i = 0; i < 64; i++)
        if (z.below(8) == 0) w16(0x700 + 2 * i, z.below(8));
    scsp::Dsp& d = scsp::g_chip.dsp;
    for (u32& t : d.temp) t = r.next();
    for (u32& m : d.mems) m = r.next();
    for (u16& e : d.efreg) e = u16(r.next());
    d.rc = i32(r.next());
    d.acc = scsp::sext(i32(r.next()), 26);
    d.frc = i32(r.next() & 0x1FFF);
    d.yr = scsp::sext(i32(r.next()), 24);
    d.adr = i32(r.next() & 0xFFF);
    d.inp = scsp::sext(i32(r.next()), 24);
    d.rd = scsp::sext(i32(r.next()), 24);
    d.ma = i32(r.next() & 0x7FFFF);
    d.read_state = u8(r.below(3));
    d.write_pending = u8(r.below(2));
    d.write_data = u16(r.next());
}

// Passes with fresh slot sums and CD audio each time, a coefficient changed
// before the second pass and the fourth, one program word changed before the
// third, one address before the fourth and the ring moved before the fifth.
// Before the second, which starts as the program leaves a pass, some chips
// take registers past their widths, as a state from elsewhere may hold them:
// inp, YR and RD past 24 bits, acc past 26 (not so far that doubling it
// overflows).
void passes(u32 seed, void (*pass)()) {
    Rng r{seed};
    scsp::Dsp& d = scsp::g_chip.dsp;
    for (int p = 0; p < 5; p++) {
        for (u32& m : d.mixs) m = r.next();
        d.exts[0] = u16(r.next());
        d.exts[1] = u16(r.next());
        if (p == 1) {
            if (r.below(3) == 0) d.inp = i32(r.next());
            if (r.below(3) == 0) d.yr = i32(r.next());
            if (r.below(3) == 0) d.acc = i32(r.next()) >> 2;
            if (r.below(3) == 0) d.rd = i32(r.next());
        }
        if (p == 1 || p == 3) w16(0x700 + 2 * r.below(64), r.next());
        if (p == 2) w16(0x800 + 2 * r.below(512), r.next());
        if (p == 3) w16(0x780 + 2 * r.below(32), r.next());
        if (p == 4) w16(0x402, r.next() & 0x1FF);
        pass();
    }
}

std::vector<u8> snapshot() {
    std::vector<u8> a = save(scsp_state), b = save(scspdsp_state);
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void threaded_pass() {
    scsp::g_dsp_native = false;
    scsp::dsp_run();
    scsp::g_dsp_native = true;
}

// The machine code without what only some hosts have (SSE4.1, MOVBE, BMI2).
void baseline_pass() {
    scsp::g_dsp_native_baseline = true;
    scsp::dsp_run();
    scsp::g_dsp_native_baseline = false;
}

// Each compiled form the build has: the threaded operations always, and the
// machine code where there is an emitter for the host, with and without
// what the host has beyond every x86-64.
struct Form {
    const char* name;
    void (*pass)();
};
constexpr Form kForms[] = {{"threaded", threaded_pass}, {"native", scsp::dsp_run}, {"baseline", baseline_pass}};

// Each form, from the chip made afresh, as the plain interpreter: the state
// after run, which takes the pass to run.
template <class Chip, class Run>
void expect_forms_as_plain(Chip chip, Run run, const std::string& what) {
    chip();
    run(scsp::dsp_run_plain);
    const std::vector<u8> plain = snapshot();
    for (const Form& form : kForms) {
        chip();
        run(form.pass);
        EXPECT_EQ(snapshot(), plain) << what << ", " << form.name;
    }
}
void one_pass(void (*pass)()) { pass(); }

TEST(ScspDspCompiled, random_programs_match_the_plain_interpreter) {
    for (u32 seed = 1; seed <= 300; seed++) {
        random_chip(seed);
        passes(seed * 7919, scsp::dsp_run_plain);
        const std::vector<u8> plain = snapshot();
        for (const Form& form : kForms) {
            random_chip(seed);
            passes(seed * 7919, form.pass);
            const std::vector<u8> compiled = snapshot();
            ASSERT_EQ(compiled.size(), plain.size());
            size_t at = 0;
            while (at < plain.size() && compiled[at] == plain[at]) at++;
            ASSERT_EQ(at, plain.size())
                << form.name << ", seed " << seed << ": the states differ first at byte " << at;
        }
    }
}

// A program that reaches only TEMP's first 64 entries, whose native code
// indexes them unmasked at the ring counters where none wraps: each form as
// the plain interpreter over 140 passes, every ring counter's low 7 bits
// among them.
TEST(ScspDspCompiled, a_program_of_the_low_temp_entries_matches_the_plain_interpreter_at_every_ring_counter) {
    const auto run = [](void (*pass)()) {
        Rng r{99};
        scsp::Dsp& d = scsp::g_chip.dsp;
        for (int p = 0; p < 140; p++) {
            for (u32& m : d.mixs) m = r.next();
            d.exts[0] = u16(r.next());
            d.exts[1] = u16(r.next());
            pass();
        }
    };
    for (u32 seed = 1; seed <= 12; seed++)
        expect_forms_as_plain([seed] { random_chip(seed, true); }, run, "seed " + std::to_string(seed));
}

// A state from elsewhere with one register past its width (MA past sound
// RAM's words), and a program whose first step sees it and whose second
// writes acc to TEMP 1 (adding 0, as FRC is 0): each form as the plain
// interpreter, from sound RAM cleared.
TEST(ScspDspCompiled, registers_past_their_widths_match_the_plain_interpreter) {
    struct Case {
        const char* name;
        u16 step[4];
        void (*widen)(scsp::Dsp&);
    };
    const Case cases[] = {
        // X = inp (no new input), Y = COEF 0, B zero.
        {"inp", {0, 1u << 15 | 1u << 13 | 63u << 6, 2, 0}, [](scsp::Dsp& d) { d.inp = 0x7FFFFFF0; }},
        // Y = YR >> 11, B zero.
        {"yr", {0, 2u << 13 | 63u << 6, 2, 0}, [](scsp::Dsp& d) { d.yr = -0x40000000; }},
        // sv from acc into TEMP 0, B acc.
        {"acc", {1u << 7, 63u << 6, 1, 0}, [](scsp::Dsp& d) { d.acc = 0x1FFFFFF0; }},
        // A write pending from the pass before, at an MA with bit 31 set:
        // twice it wraps into sound RAM.
        {"ma", {0, 63u << 6, 2, 0},
         [](scsp::Dsp& d) {
             d.ma = i32(0x80000010u);
             d.write_pending = 1;
             d.write_data = 0x1234;
         }},
    };
    for (const Case& c : cases) {
        auto chip = [&] {
            scsp_reset();
            std::memset(g_sound_ram, 0, kSoundRamSize);
            for (u32 j = 0; j < 4; j++) w16(0x800 + 2 * j, c.step[j]);
            w16(0x808, 1u << 7 | 1);  // TWT to TEMP 1
            w16(0x80A, 63u << 6);
            w16(0x80C, 1);  // B acc
            w16(0x700, 0x7FF8);
            scsp::Dsp& d = scsp::g_chip.dsp;
            for (u32 i = 0; i < 128; i++) d.temp[i] = 0x7FFFFF - i;
            c.widen(d);
        };
        expect_forms_as_plain(chip, one_pass, c.name);
    }
}

// The native code counts on each coefficient's size as it was made: one
// grown past it must make the code again, so that the clamp of a product it
// left out (one step) or the widening of a sum (five adding to acc) is there
// when the product reaches 2^23, and a multiply it left out for a
// coefficient 0 is made. Each step multiplies inp (EXTS 0, -2^23) by COEF 0,
// first 1 or 0, then -4096; the last step writes sv to TEMP 0.
TEST(ScspDspCompiled, a_coefficient_grown_past_the_code_bounds_matches_the_plain_interpreter) {
    for (const u32 products : {1u, 5u})
    for (const u32 first : {0x0008u, 0x0000u}) {
        auto chip = [&] {
            scsp_reset();
            for (u32 k = 0; k < products; k++) {
                w16(0x800 + 8 * k + 2, 1u << 15 | 1u << 13 | 48u << 6);  // X inp from EXTS 0, Y COEF 0
                w16(0x800 + 8 * k + 4, k == 0 ? 2 : 1);                  // B zero, then acc
            }
            w16(0x800 + 8 * products, 1u << 7);  // TWT to TEMP 0
            w16(0x800 + 8 * products + 2, 63u << 6);
            w16(0x700, first);
        };
        auto two_passes = [](void (*pass)()) {
            scsp::g_chip.dsp.exts[0] = 0x8000;
            pass();
            w16(0x700, 0x8000);
            scsp::g_chip.dsp.exts[0] = 0x8000;
            pass();
        };
        expect_forms_as_plain(chip, two_passes,
                              std::to_string(products) + " products from " + std::to_string(first));
    }
}

// Small programs whose native code keeps a value in a register: each form
// as the plain interpreter.
// - A step writing sv to TEMP 3 and to EFREG 0, a step after it that makes no
//   sv and multiplies TEMP 3 by COEF 0 into acc, and a third writing that to
//   TEMP 5: the code takes TEMP 3 from sv's register, so the EFREG write must
//   leave that as it is.
// - A read from a ring that runs past the end of sound RAM (so that the code
//   checks each address), its RD written to MEMS 0, and a step multiplying
//   MEMS 0 into acc, where the code takes RD's register itself: RD must be
//   widened as the in-RAM read widens it. The words read are negative.
TEST(ScspDspCompiled, values_kept_in_registers_match_the_plain_interpreter) {
    struct Case {
        const char* name;
        u16 steps[6][4];
        u16 rbl_rbp;
        i32 acc;
    };
    const Case cases[] = {
        {"a TEMP entry read after an EFREG write",
         {
             {1u << 7 | 3, 63u << 6, 1u << 12 | 2, 0},  // TWT to TEMP 3, EWT to EFREG 0, B zero
             {3u << 8, 1u << 13 | 63u << 6, 2, 0},      // X TEMP 3, Y COEF 0
             {1u << 7 | 5, 63u << 6, 2, 0},             // acc to TEMP 5
         },
         0, 0x123456},
        {"a read from a ring past the end of sound RAM",
         {
             {0, 63u << 6, 1u << 13 | 2, 0},             // MRD
             {0, 63u << 6, 2, 0},
             {0, 63u << 6 | 1u << 5, 2, 0},              // IWT RD to MEMS 0
             {0, 1u << 15 | 1u << 13, 2, 0},             // X MEMS 0, Y COEF 0
             {0, 1u << 15 | 1u << 13 | 48u << 6, 1, 0},  // X EXTS 0, B acc
             {1u << 7 | 5, 63u << 6, 2, 0},              // TWT to TEMP 5
         },
         0x3F, 0},  // an 8K-word ring from word 0x3F000
    };
    for (const Case& c : cases) {
        auto chip = [&] {
            scsp_reset();
            w16(0x402, c.rbl_rbp);
            for (u32 at = 0x7E000; at < kSoundRamSize; at += 2) ram16(at, 0xC123);
            for (u32 k = 0; k < 6; k++)
                for (u32 j = 0; j < 4; j++) w16(0x800 + 8 * k + 2 * j, c.steps[k][j]);
            w16(0x700, 0x7FF8);
            scsp::g_chip.dsp.acc = c.acc;
        };
        expect_forms_as_plain(chip, one_pass, c.name);
    }
}

// The machine code is made where the host has an emitter, so that the tests
// above check it rather than the threaded form twice.
TEST(ScspDspCompiled, the_native_form_is_made_where_the_host_has_one) {
    scsp_reset();
    w16(0x800, 0x0101);  // one step, neither reading nor writing: the pass runs compiled
    scsp::dsp_run();
#if defined(__x86_64__) && defined(__linux__)
    EXPECT_TRUE(scsp::dsp_native_ready(scsp::g_chip.program));
#else
    EXPECT_FALSE(scsp::dsp_native_ready(scsp::g_chip.program));
#endif
}

// A chip as the program starts it, before any reset: all zero, no program made yet.
TEST(ScspDspCompiled, a_chip_never_reset_runs_its_one_step) {
    std::memset(&scsp::g_chip, 0, sizeof scsp::g_chip);
    scsp::dsp_run();
    EXPECT_EQ(scsp::g_chip.dsp.rc, -1);
    scsp_reset();
}

}  // namespace
}  // namespace scsptest
