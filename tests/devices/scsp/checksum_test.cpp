// Output checksums of two rich set-ups, recorded once from a known-good build:
// a faster implementation must reproduce every output sample and the chip's
// saved state bit for bit.
#include "tests/devices/scsp/scsp_fixture.h"

namespace scsptest {
namespace {

// FNV-1a over 32-bit values, byte by byte.
struct Hash {
    u64 h = 14695981039346656037ull;
    void add(u32 v) {
        for (int i = 0; i < 4; i++) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    void add(const std::vector<u8>& bytes) {
        for (u8 b : bytes) {
            h ^= b;
            h *= 1099511628211ull;
        }
    }
};

void put_step(int i, u16 w0, u16 w1, u16 w2, u16 w3) {
    const u16 w[4] = {w0, w1, w2, w3};
    for (int k = 0; k < 4; k++) w16(0x800 + 8 * u32(i) + 2 * u32(k), w[k]);
}

// MPRO fields.
u16 tra(u32 v) { return u16(v << 8); }
constexpr u16 kTwt = 1 << 7;
constexpr u16 kXsel = 1 << 15, kIwt = 1 << 5;
u16 ysel(u32 v) { return u16(v << 13); }
u16 ira(u32 v) { return u16(v << 6); }
constexpr u16 kTable = 1 << 15, kMwt = 1 << 14, kMrd = 1 << 13, kEwt = 1 << 12, kAdrl = 1 << 7, kFrcl = 1 << 6,
              kYrl = 1 << 3, kNegb = 1 << 2, kZero = 1 << 1, kBsel = 1;
u16 ewa(u32 v) { return u16(v << 8); }
u16 shift(u32 v) { return u16(v << 4); }
u16 coef(u32 v) { return u16(v << 9); }
constexpr u16 kNofl = 1 << 8, kAdreb = 1 << 1, kNxadr = 1;
u16 masa(u32 v) { return u16(v << 2); }

// Renders frames with CD audio of two different tones, hashing the outputs, the
// sounding mask and, now and then, the monitor word.
void render(Hash& h, int frames, int& t) {
    for (int n = 0; n < frames; n++, t++) {
        i16 cd_l = i16((t * 397) & 0xFFFF);
        i16 cd_r = i16(((t * 1021) ^ (t << 7)) & 0xFFFF);
        i16 out[2];
        scsp_sample(cd_l, cd_r, out);
        h.add(u32(u16(out[0])) | u32(u16(out[1])) << 16);
        h.add(scsp_active_slots());
        if ((t & 63) == 0) {
            w16(0x408, u32(t >> 6 & 31) << 11);
            h.add(r16(0x408));
        }
    }
}

void hash_state(Hash& h) {
    h.add(save(scsp_state));
    h.add(save(scspdsp_state));
}

// Slot k's words from a list; word 0 last, since it keys on.
void slot_set(int k, const u16 (&w)[12]) {
    for (int i = 1; i < 12; i++) slot_w(k, i, w[i]);
    slot_w(k, 0, w[0]);
}

TEST_F(Scsp, hand_made_setup_matches_its_recorded_checksum) {
    Rng rng{0x12345678};
    for (u32 i = 0; i < 0x8000; i++) ram16(0x10000 + 2 * i, u16(rng.next() >> 7));  // 16-bit waves
    for (u32 i = 0; i < 0x4000; i++) g_sound_ram[0x30000 + i] = u8(rng.next() >> 11);  // 8-bit waves
    w16(0x400, 15);
    w16(0x402, 1 << 7 | 0x28);  // RBL 1, RBP 0x28: the ring at word 0x28000

    // KYONEX|KYONB, SBCTL, SSCTL, LPCTL, PCM8B, SA high.
    auto w0 = [](u32 sbctl, u32 ssctl, u32 lpctl, u32 pcm8, u32 sa) {
        return u16(0x1800 | sbctl << 9 | ssctl << 7 | lpctl << 5 | pcm8 << 4 | (sa >> 16));
    };
    auto env = [](u32 d2r, u32 d1r, u32 eghold, u32 ar) { return u16(d2r << 11 | d1r << 6 | eghold << 5 | ar); };
    auto env2 = [](u32 bypass, u32 lpslnk, u32 krs, u32 dl, u32 rr) {
        return u16(bypass << 15 | lpslnk << 14 | krs << 10 | dl << 5 | rr);
    };
    auto pitch = [](u32 mask, i32 oct, u32 fns) { return u16(mask << 15 | (u32(oct) & 15) << 11 | fns); };
    auto lfo = [](u32 lfore, u32 lfof, u32 plfows, u32 plfos, u32 alfows, u32 alfos) {
        return u16(lfore << 15 | lfof << 10 | plfows << 8 | plfos << 5 | alfows << 3 | alfos);
    };
    auto mix = [](u32 disdl, u32 dipan, u32 efsdl, u32 efpan) {
        return u16(disdl << 13 | dipan << 8 | efsdl << 5 | efpan);
    };
    // 0: forward loop, saw pitch LFO.
    slot_set(0, {w0(0, 0, 1, 0, 0x10000), 0x0000, 100, 1500, env(5, 10, 0, 31), env2(0, 0, 15, 8, 14), 0x20,
                 0, pitch(0, 0, 0x100), lfo(0, 10, 0, 3, 0, 0), 0 << 3 | 4, mix(7, 0, 3, 5)});
    // 1: 8-bit reverse loop, triangle LFOs, one octave down.
    slot_set(1, {w0(0, 0, 2, 1, 0x30000), 0x0000, 200, 3000, env(3, 7, 0, 28), env2(0, 0, 2, 4, 9), 0x10, 0,
                 pitch(0, -1, 0x2A5), lfo(0, 17, 2, 5, 2, 5), 1 << 3 | 7, mix(6, 0x13, 4, 0x1E)});
    // 2: a short alternating loop, square LFOs, modulated by slots 1 and 0.
    slot_set(2, {w0(0, 0, 3, 0, 0x12000), 0x2000, 10, 20, env(0, 0, 0, 31), env2(0, 0, 15, 0, 31), 0x08,
                 u16(9 << 12 | 63 << 6 | 62), pitch(0, 2, 0x3FF), lfo(0, 3, 1, 2, 1, 3), 2 << 3 | 5,
                 mix(5, 0x09, 2, 0x0F)});
    // 3: no loop: it ends.
    slot_set(3, {w0(0, 0, 0, 0, 0x14000), 0x4000, 5, 800, env(0, 0, 0, 31), env2(0, 0, 15, 0, 31), 0x00, 0,
                 pitch(0, 3, 0x010), lfo(0, 0, 0, 0, 0, 0), 3 << 3 | 6, mix(7, 0x1F, 1, 0x10)});
    // 4: noise with noise LFOs.
    slot_set(4, {w0(0, 1, 1, 0, 0), 0, 0, 0xFFFF, env(0, 2, 0, 31), env2(0, 0, 15, 3, 31), 0x40, 0, pitch(0, 0, 0),
                 lfo(0, 5, 3, 7, 3, 7), 4 << 3 | 3, mix(4, 0x04, 5, 0x11)});
    // 5: a constant, SDIR.
    slot_set(5, {w0(1, 2, 1, 0, 0), 0, 0, 0xFFFF, env(0, 0, 0, 31), env2(1, 0, 15, 0, 31), 0x100, 0, pitch(0, 0, 0),
                 lfo(0, 0, 0, 0, 0, 0), 5 << 3 | 1, mix(2, 0x15, 6, 0x03)});
    // 6: flipped samples, the short-wave mask, LFO reset.
    slot_set(6, {w0(3, 0, 1, 0, 0x16000), 0x6000, 0x10, 0x3FF, env(9, 0, 0, 20), env2(0, 0, 6, 0, 5), 0x18, 0,
                 pitch(1, -2, 0x155), lfo(1, 20, 2, 4, 0, 4), 6 << 3 | 2, mix(6, 0x1A, 7, 0x0C)});
    // 7: 8-bit, EGHOLD, LPSLNK, STWINH, slow attack.
    slot_set(7, {w0(2, 0, 1, 1, 0x32000), 0x2000, 300, 2900, env(4, 13, 1, 9), env2(0, 1, 4, 12, 8), 0x200 | 0x30,
                 0, pitch(0, 1, 0x0AB), lfo(0, 28, 1, 1, 2, 2), 7 << 3 | 7, mix(7, 0x0B, 3, 0x17)});
    // 8: strong modulation, odd decay rates.
    slot_set(8, {w0(0, 0, 1, 0, 0x18000), 0x8000, 1000, 9000, env(7, 11, 0, 13), env2(0, 0, 7, 20, 17), 0x14,
                 u16(12 << 12 | 5 << 6 | 40), pitch(0, -3, 0x3C0), lfo(0, 31, 0, 6, 1, 6), 8 << 3 | 4,
                 mix(5, 0x12, 5, 0x08)});
    // 9-13: plain voices at different pitches and rates.
    for (int k = 9; k < 14; k++) {
        u32 u = u32(k);
        slot_set(k, {w0(0, 0, u & 1 ? 1 : 3, u & 2 ? 1 : 0, 0x10000 + 0x1000 * (u - 9)), u16(0x1000 * (u - 9)),
                     u16(50 * u), u16(1200 + 300 * u), env(u, 2 * u, 0, 14 + u), env2(0, 0, u - 9, u, 10 + u),
                     u16(8 * u), 0, pitch(0, i32(u % 4) - 1, 37 * u), lfo(0, 3 * u, u & 3, u % 8, (u + 1) & 3, u % 5),
                     u16((u & 15) << 3 | (u % 7 + 1)), mix(u % 8, u * 3 & 31, (u + 2) % 8, u * 5 & 31)});
    }
    // 14-17: effect levels only; 16 and 17 carry the CD audio.
    for (int k = 14; k < 18; k++) slot_w(k, 11, mix(0, 0, 2 + (k & 3), u32(k * 7) & 31));

    for (u32 i = 0; i < 64; i++) w16(0x700 + 2 * i, (i * 0x1733 + 0x0418) & 0xFFF8);
    for (u32 i = 0; i < 32; i++) w16(0x780 + 2 * i, i * 211 + 3);
    int p = 0;
    // Slot mixes in, scaled by coefficients and accumulated.
    put_step(p++, 0, u16(kXsel | ysel(1) | ira(32)), kZero, coef(1));
    put_step(p++, 0, u16(kXsel | ysel(1) | ira(33)), kBsel, coef(2));
    put_step(p++, tra(0) | kTwt | 1, u16(kXsel | ysel(1) | ira(34)), kBsel, coef(3));
    put_step(p++, 0, u16(kXsel | ysel(1) | ira(48)), u16(kBsel | kYrl), coef(4));
    // A delay tap: write the sum to the ring, read it back later with the float words.
    put_step(p++, tra(1), u16(ysel(2) | ira(49)), u16(kMwt | shift(1) | kBsel), masa(0));
    put_step(p++, tra(2), u16(ysel(3) | ira(63)), u16(kMrd | kBsel), masa(1));
    put_step(p++, tra(1), u16(ysel(1) | ira(63)), u16(kFrcl | shift(2)), coef(5));
    put_step(p++, 0, u16(ysel(0) | ira(63) | kIwt | 2), u16(kBsel | shift(0)), 0);
    put_step(p++, tra(3) | kTwt | 4, u16(kXsel | ysel(0) | ira(2)), u16(kEwt | ewa(0) | shift(0)), coef(6));
    // Table reads with the address register, without the float conversion.
    put_step(p++, 0, u16(kXsel | ysel(1) | ira(35)), u16(kAdrl | shift(0) | kZero), coef(7));
    put_step(p++, tra(4), u16(ysel(1) | ira(63)), u16(kTable | kMrd | kBsel), u16(kNofl | masa(2) | kAdreb));
    put_step(p++, 0, u16(ysel(1) | ira(63)), u16(kAdrl | shift(3) | kNegb), coef(8));
    put_step(p++, tra(5) | kTwt | 6, u16(kXsel | ysel(2) | ira(63) | kIwt | 5), u16(kBsel | shift(3)),
             u16(coef(9) | kNxadr));
    put_step(p++, 0, u16(kXsel | ysel(1) | ira(5)), u16(kEwt | ewa(1) | shift(1) | kBsel), coef(10));
    put_step(p++, tra(6), u16(ysel(3) | ira(36)), u16(kTable | kMwt | shift(2) | kNegb | kBsel),
             u16(kNofl | masa(3) | kAdreb | kNxadr));
    put_step(p++, tra(6), u16(kXsel | ysel(0) | ira(37)), u16(kFrcl | shift(3)), coef(11));
    put_step(p++, tra(7) | kTwt | 7, u16(kXsel | ysel(0) | ira(38)), u16(kEwt | ewa(2) | shift(2)), coef(12));
    // Back-to-back memory accesses: a write waiting behind two reads.
    put_step(p++, 0, u16(ysel(1) | ira(63)), u16(kMwt | shift(0) | kBsel), masa(4));
    put_step(p++, 0, u16(ysel(1) | ira(63)), u16(kMrd), masa(5));
    put_step(p++, 0, u16(ysel(1) | ira(63)), u16(kMrd), u16(kNofl | masa(6)));
    put_step(p++, 0, u16(ysel(1) | ira(63) | kIwt | 7), u16(kEwt | ewa(3) | shift(1) | kBsel), coef(13));
    put_step(p++, 0, u16(kXsel | ysel(1) | ira(7)), u16(kEwt | ewa(4) | shift(3) | kBsel), coef(14));
    // More outputs from TEMP with every shift.
    for (u32 j = 0; j < 8; j++)
        put_step(p++, tra(j * 9 & 127) | kTwt | u16((j * 13 + 20) & 127), u16(kXsel | ysel(j & 3) | ira(32 + j * 2)),
                 u16(kEwt | ewa(5 + j) | shift(j & 3) | (j & 1 ? kBsel : kNegb)), coef(20 + j));
    // Step 40 stays empty; step 41 stretches the program past it.
    p++;
    put_step(p++, 0, u16(ira(63)), u16(kEwt | ewa(15) | shift(1) | kBsel), 0);

    Hash h;
    int t = 0;
    render(h, 1500, t);
    // Key off slots 0-2, change a few pitches.
    for (int k = 0; k < 3; k++) slot_w(k, 0, u16((scsp_read(u32(32 * k), 2) & ~0x0800) | 0x1000));
    slot_w(8, 8, pitch(0, 1, 0x111));
    slot_w(2, 7, u16(6 << 12 | 2 << 6 | 1));
    render(h, 1000, t);
    // Key them on again, some with new settings.
    slot_w(1, 3, 1800);
    slot_w(0, 9, lfo(0, 12, 2, 7, 3, 1));
    for (int k = 0; k < 3; k++) slot_w(k, 0, u16(scsp_read(u32(32 * k), 2) | 0x1800));
    render(h, 700, t);
    // The program changes while it runs; the ring grows.
    put_step(5, tra(9), u16(ysel(3) | ira(40)), u16(kMrd | kBsel | shift(1)), u16(kNofl | masa(8)));
    put_step(60, tra(3), u16(kXsel | ysel(1) | ira(48)), u16(kEwt | ewa(9) | shift(0)), coef(30));
    w16(0x402, 3 << 7 | 0x10);
    render(h, 1800, t);
    hash_state(h);
    EXPECT_EQ(h.h, 0x65eb975ad9eaf4b9ull) << std::hex << h.h;
}

TEST_F(Scsp, random_setup_matches_its_recorded_checksum) {
    Rng rng{0xC0FFEE11};
    for (u32 i = 0; i < kSoundRamSize; i++) g_sound_ram[i] = u8(rng.next() >> 13);
    w16(0x400, 13);
    w16(0x402, rng.next() & 0x1FF);
    for (u32 i = 0; i < 64; i++) w16(0x700 + 2 * i, rng.next());
    for (u32 i = 0; i < 32; i++) w16(0x780 + 2 * i, rng.next());
    for (u32 i = 0; i < 128; i++) scsp_write(0xC00 + 4 * i, rng.next(), 4);
    for (u32 i = 0; i < 32; i++) scsp_write(0xE00 + 4 * i, rng.next(), 4);
    for (int i = 0; i < 128; i++) {
        // Sparse programs: every step keeps some fields clear, a few steps are empty.
        u32 r = rng.next();
        if (r % 9 == 0) continue;
        put_step(i, u16(rng.next() & rng.next()), u16(rng.next()), u16(rng.next() & rng.next()), u16(rng.next()));
    }
    auto random_slot = [&rng](int k) {
        u16 w[12];
        for (u16& x : w) x = u16(rng.next());
        w[0] = u16((w[0] & 0x07FF) | 0x1800);
        w[0] &= ~(rng.next() % 4 ? 0x0180 : 0);  // mostly SSCTL 0: sound RAM
        w[5] &= ~(rng.next() % 3 ? 0x8000 : 0);  // mostly with the envelope
        w[6] &= u16(0x33F);                      // audible levels
        w[8] &= ~(rng.next() % 3 ? 0x8000 : 0);
        slot_set(k, w);
    };
    for (int k = 0; k < 32; k++) random_slot(k);
    Hash h;
    int t = 0;
    for (int round = 0; round < 24; round++) {
        render(h, 250, t);
        u32 r = rng.next();
        int k = int(r % 32);
        switch (r >> 8 & 3) {
        case 0: random_slot(k); break;
        case 1: slot_w(k, 0, u16((scsp_read(u32(32 * k), 2) & ~0x0800) | 0x1000)); break;  // key off
        case 2: slot_w(k, int(r >> 12 & 15), rng.next()); break;
        default: put_step(int(r >> 12 & 127), u16(rng.next()), u16(rng.next()), u16(rng.next()), u16(rng.next()));
        }
    }
    hash_state(h);
    EXPECT_EQ(h.h, 0x577e9fba02a0ce00ull) << std::hex << h.h;
}

}  // namespace
}  // namespace scsptest
