// The slots' fast form against their plain form: random registers, slot
// states, sound RAM and stack, run sample by sample by each form from the same
// start, with register writes and key requests between samples, must give the
// same mix every sample and leave the chip and sound RAM alike.
#include "runtime/devices/scsp_internal.h"
#include "tests/devices/scsp/scsp_fixture.h"

namespace scsptest {
namespace {

// Any register word of a slot but KYONEX, so that a write requests no key;
// in most writes without the rarer settings (a source other than sound RAM,
// SBCTL, EG hold, EG bypass, SDIR, the short-wave mask, LFO reset), so that
// most slots are of the kinds the fast form has its own code for.
// With near, modulation reads no word further than 31 on, none that the
// same sample writes before it; common is near and never the rarer settings,
// 16-bit samples in most slots and SA in sound RAM's first quarter, so that
// runs of slots are of the straight kinds, which the fast form plays four at
// a time.
enum class Settings { any, near, common };

void random_slot_word(Rng& r, int k, Settings setup) {
    const int w = int(r.below(12));
    u32 v = r.next();
    if (w == 0) v &= ~0x1000u;
    static constexpr u32 kRare[12] = {0x0780, 0, 0, 0, 0x0020, 0x8000, 0x0100, 0, 0x8000, 0x8000, 0, 0};
    if (setup == Settings::common || r.below(4)) v &= ~kRare[w];
    if (w == 0 && setup == Settings::common) v &= r.below(8) ? ~0x001Cu : ~0x000Cu;
    if (w == 7 && setup != Settings::any) v &= ~0x820u;
    // Short loops and low pitches in half the writes, so that slots reach their loop ends.
    if ((w == 2 || w == 3) && r.below(2)) v &= 0x3F;
    slot_w(k, w, v);
}

void random_chip(u32 seed, Settings setup) {
    Rng r{seed};
    scsp_reset();
    for (u32 i = 0; i < kSoundRamSize; i += 4) {
        const u32 v = r.next();
        std::memcpy(g_sound_ram + i, &v, 4);
    }
    for (int k = 0; k < 32; k++)
        for (int j = 0; j < 24; j++) random_slot_word(r, k, setup);
    scsp::Chip& c = scsp::g_chip;
    for (int k = 0; k < 32; k++) {
        scsp::Slot& s = c.slot[k];
        s.sounding = r.below(4) != 0;
        s.key_latch = r.below(2);
        s.reverse = r.below(4) == 0;
        s.loop_passed = r.below(2);
        u64 pos = r.next() & 0x3FFFFFFF;
        if (r.below(2)) pos &= 0xFFFFF;  // near the start, before short loop ends
        if (r.below(16) == 0) pos |= u64(r.next()) << 30;  // as a saved state may hold it
        scsp::set_position(s, pos);
        s.env_state = i32(r.below(4));
        s.level = i32(r.below(0x400)) << 16;
        s.lfo_pos = u8(r.next());
        c.lanes.lfo_div[k] = u16(1 + r.below(s.lfo_reload + 1u));
        scsp::slot_rates(s);
    }
    for (i32& e : c.stack) e = i32(i16(r.next()));
    c.stack_w = r.below(2) ? 32 * r.below(2) : r.below(64);  // half at the start of a half, as the chip keeps it
    c.noise = r.next() & 0x1FFFF;
    c.counter = r.below(4) == 0 ? 0xFFFFFFF0u + r.below(32) : r.next();
    scsp::slots_refresh();
}

// Samples with the mix cleared before each, as the chip does; a register
// written between some, and a key request before a few.
std::vector<i32> samples(u32 seed, Settings setup, void (*run)()) {
    Rng r{seed};
    scsp::Chip& c = scsp::g_chip;
    std::vector<i32> mixes;
    for (int n = 0; n < 600; n++) {
        if (r.below(8) == 0) random_slot_word(r, int(r.below(32)), setup);
        if (r.below(50) == 0) {
            const int k = int(r.below(32));
            const u32 rare = setup == Settings::common ? 0x079C : 0;
            slot_w(k, 0, (r.next() & 0xEFFF & ~rare) | 0x1000);
        }
        c.counter++;
        c.mix[0] = c.mix[1] = 0;
        run();
        mixes.push_back(c.mix[0]);
        mixes.push_back(c.mix[1]);
    }
    return mixes;
}

std::vector<u8> snapshot() {
    std::vector<u8> a = save(scsp_state), b = save(scspdsp_state);
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The widths the fast form plays straight slots at on this host: four at
// once, and eight where the host has what the wide form needs (AVX2 and
// BMI2), as the chip chose at start.
std::vector<bool> widths() {
    std::vector<bool> w{false};
    if (scsp::g_slots_wide) w.push_back(true);
    return w;
}

// Runs the body at each width, the host's own restored after.
template <class Body>
void at_each_width(Body body) {
    const bool own = scsp::g_slots_wide;
    for (const bool wide : widths()) {
        scsp::g_slots_wide = wide;
        body(wide ? "eight at once" : "four at once");
    }
    scsp::g_slots_wide = own;
}

TEST(ScspSlotsFast, random_registers_and_states_match_the_plain_form) {
    // Every other seed with modulation that reads nothing the sample writes
    // before it, which the fast form runs by kind rather than in slot order,
    // half of those with the common settings only.
    at_each_width([](const char* width) {
        for (u32 seed = 1; seed <= 60; seed++) {
            const Settings setup = seed % 4 == 1 ? Settings::common : seed & 1 ? Settings::near : Settings::any;
            random_chip(seed, setup);
            const std::vector<i32> fast = samples(seed * 7919, setup, scsp::slots_run);
            const std::vector<u8> fast_state = snapshot();
            random_chip(seed, setup);
            const std::vector<i32> plain = samples(seed * 7919, setup, scsp::slots_run_plain);
            const std::vector<u8> plain_state = snapshot();
            size_t at = 0;
            while (at < plain.size() && fast[at] == plain[at]) at++;
            ASSERT_EQ(at, plain.size()) << width << ", seed " << seed << ": the mixes differ first at sample " << at / 2;
            ASSERT_EQ(fast_state.size(), plain_state.size());
            at = 0;
            while (at < plain_state.size() && fast_state[at] == plain_state[at]) at++;
            ASSERT_EQ(at, plain_state.size()) << width << ", seed " << seed << ": the states differ first at byte " << at;
        }
    });
}

// A write that changes one of the fields the pitch LFO's increments follow
// (OCT, FNS, PLFOS) and keeps the others: the fast form's increments follow
// it as the plain form's do, for every slot.
TEST(ScspSlotsFast, a_write_of_one_pitch_field_changes_the_increments_as_in_the_plain_form) {
    struct Case {
        const char* field;
        int word;
        u16 flip;
    };
    static constexpr Case kCases[] = {{"OCT", 8, 0x1800}, {"FNS", 8, 0x0155}, {"PLFOS", 9, 0x00A0}};
    for (const Case& f : kCases) {
        const auto run = [&](void (*run)()) {
            random_chip(5, Settings::common);
            scsp::Chip& c = scsp::g_chip;
            std::vector<i32> mixes;
            for (int n = 0; n < 300; n++) {
                if (n % 100 == 50)
                    for (int k = 0; k < 32; k++) slot_w(k, f.word, c.slot[k].regs[f.word] ^ f.flip);
                c.counter++;
                c.mix[0] = c.mix[1] = 0;
                run();
                mixes.push_back(c.mix[0]);
                mixes.push_back(c.mix[1]);
            }
            return mixes;
        };
        const std::vector<i32> fast = run(scsp::slots_run);
        const std::vector<i32> plain = run(scsp::slots_run_plain);
        size_t at = 0;
        while (at < plain.size() && fast[at] == plain[at]) at++;
        EXPECT_EQ(at, plain.size()) << f.field << ": the mixes differ first at sample " << at / 2;
    }
}

// The fast form's own values are made again from a loaded state: a chip
// reset, loaded from a state saved mid-run, plays on as the run that was not
// saved.
TEST(ScspSlotsFast, a_state_loaded_mid_run_plays_on_as_the_run_that_was_not_saved) {
    at_each_width([](const char* width) {
        for (u32 seed = 1; seed <= 20; seed++) {
            const Settings setup = seed % 4 == 1 ? Settings::common : seed & 1 ? Settings::near : Settings::any;
            random_chip(seed, setup);
            samples(seed * 7919, setup, scsp::slots_run);
            const std::vector<u8> saved = save(scsp_state);
            const std::vector<i32> on = samples(seed * 104729, setup, scsp::slots_run);
            scsp_reset();
            load(scsp_state, saved);
            const std::vector<i32> loaded = samples(seed * 104729, setup, scsp::slots_run);
            size_t at = 0;
            while (at < on.size() && loaded[at] == on[at]) at++;
            ASSERT_EQ(at, on.size()) << width << ", seed " << seed << ": the mixes differ first at sample " << at / 2;
        }
    });
}

// The effect mix over all 18 inputs at once against the plain one, on random
// words and any level and pan, the extremes among them.
TEST(ScspSlotsFast, effect_mix_matches_the_plain_form) {
    at_each_width([](const char* width) {
        Rng r{77};
        scsp::Chip& c = scsp::g_chip;
        for (int round = 0; round < 200; round++) {
            scsp_reset();
            for (int k = 0; k < 18; k++) slot_w(k, 11, r.next());
            for (u16& e : c.dsp.efreg) e = u16(r.below(3) ? r.next() : r.below(2) ? 0x8000 : 0x7FFF);
            for (u16& e : c.dsp.exts) e = u16(r.next());
            const i32 start[2] = {i32(r.next()) >> 8, i32(r.next()) >> 8};
            c.mix[0] = start[0];
            c.mix[1] = start[1];
            scsp::mix_effects();
            const i32 fast[2] = {c.mix[0], c.mix[1]};
            c.mix[0] = start[0];
            c.mix[1] = start[1];
            scsp::mix_effects_plain();
            ASSERT_EQ(fast[0], c.mix[0]) << width << ", round " << round;
            ASSERT_EQ(fast[1], c.mix[1]) << width << ", round " << round;
        }
    });
}

}  // namespace
}  // namespace scsptest
