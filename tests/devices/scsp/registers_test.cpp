// The register file, timers, interrupts, DMA, the monitor word, the final mix
// and the "scsp" / "scspdsp" save-state parts.
#include <algorithm>

#include "runtime/core/scu.h"
#include "runtime/devices/scsp_internal.h"
#include "tests/devices/scsp/scsp_fixture.h"

namespace scsptest {
namespace {

TEST_F(Scsp, kyonex_reads_back_cleared_and_keys_on_at_the_next_sample) {
    slot_w(3, 0, 0x1800);
    EXPECT_EQ(r16(3 * 32), 0x0800);
    EXPECT_EQ(scsp_active_slots(), 0u);
    run();
    EXPECT_EQ(scsp_active_slots(), 1u << 3);
}

TEST_F(Scsp, byte_writes_merge_into_their_half_and_the_odd_byte_never_keys_on) {
    slot_w(2, 0, 0x0123);
    scsp_write(2 * 32 + 1, 0xFF, 1);
    EXPECT_EQ(r16(2 * 32), 0x01FF);
    run();
    EXPECT_EQ(scsp_active_slots(), 0u);
    scsp_write(2 * 32, 0x18, 1);  // the even byte holds KYONEX
    EXPECT_EQ(r16(2 * 32), 0x08FF);
    run();
    EXPECT_EQ(scsp_active_slots(), 1u << 2);
}

TEST_F(Scsp, access_sizes_split_and_join_words) {
    scsp_write(0x700, 0x12345678, 4);  // COEF 0 and 1
    EXPECT_EQ(r16(0x700), 0x1234);
    EXPECT_EQ(r16(0x702), 0x5678);
    EXPECT_EQ(scsp_read(0x700, 4), 0x12345678u);
    EXPECT_EQ(scsp_read(0x700, 1), 0x12u);
    EXPECT_EQ(scsp_read(0x701, 1), 0x34u);
    EXPECT_EQ(scsp_read(0x703, 2), 0x5678u);  // the low address bit is ignored
}

TEST_F(Scsp, special_words_read_as_the_chip_shows_them) {
    struct Case {
        u32 offset;
        u16 write;
        u16 read;
    } cases[] = {
        {0x404, 0x1234, 0x0900},  // MIDI: always empty
        {0x418, 0x07FF, 0},       // timer words read 0
        {0x422, 0x0000, 0},       // SCIRE
        {0x424, 0x00FF, 0},       // SCILV0
        {0x41E, 0xFFFF, 0x07FF},  // SCIEB keeps 11 bits
        {0x40A, 0xBEEF, 0xBEEF},  // stored only
        {0x0E * 2 + 32, 0x1234, 0},  // slot 1's word 14 does not exist
        {0x1000 - 2, 0x1234, 0},  // past EXTS
    };
    for (const Case& c : cases) {
        w16(c.offset, c.write);
        EXPECT_EQ(r16(c.offset), c.read) << std::hex << c.offset;
    }
}

TEST_F(Scsp, sound_stack_and_dsp_halves_store_what_the_cpus_write) {
    w16(0x600 + 2 * 5, 0x8001);
    EXPECT_EQ(r16(0x600 + 2 * 5), 0x8001);
    w16(0xC00 + 4 * 7, 0x00AB);      // TEMP 7, bits 31-16
    w16(0xC00 + 4 * 7 + 2, 0xCDEF);  // bits 15-0
    EXPECT_EQ(scsp_read(0xC00 + 4 * 7, 4), 0x00ABCDEFu);
    w16(0xEE0, 0x1111);  // EXTS is written by the chip only
    EXPECT_EQ(r16(0xEE0), 0);
}

// Timer A with prescale 0, loaded through its count byte.
TEST_F(Scsp, timer_a_raises_255_minus_n_ticks_after_its_load_then_every_256) {
    struct Case {
        u32 load;
        int first;  // samples until bit 6 shows after the write
    } cases[] = {{0xFE, 2}, {0xFF, 1}, {0x00, 256}};
    for (const Case& c : cases) {
        scsp_reset();
        w16(0x418, c.load);
        int n = 0;
        while (!(r16(0x420) & 0x40) && n < 1000) {
            run();
            n++;
        }
        EXPECT_EQ(n, c.first) << "load " << c.load;
        EXPECT_TRUE(r16(0x42C) & 0x40);  // the main CPU's pending bit too
        w16(0x422, 0x40);
        run(255);
        EXPECT_FALSE(r16(0x420) & 0x40);
        run();
        EXPECT_TRUE(r16(0x420) & 0x40) << "load " << c.load;
    }
}

TEST_F(Scsp, timer_prescale_divides_the_sample_clock) {
    w16(0x41A, 0x03FF);  // timer B: prescale 3, load 0xFF
    run();               // c = 0: the load takes effect
    EXPECT_TRUE(r16(0x420) & 0x80);
    w16(0x422, 0x80);
    run(8 * 255);
    EXPECT_FALSE(r16(0x420) & 0x80);
    run(8);
    EXPECT_TRUE(r16(0x420) & 0x80);
}

// The timers step between the samples at which they show only when looked
// at: against a model that ticks every timer at every sample, over writes of
// whole words and of either byte at random samples, and states saved and
// loaded again part-way, each sample's raised bits the same.
TEST_F(Scsp, timers_raise_as_a_count_ticked_every_sample_does) {
    struct Model {
        int prescale = 0, count = 0, pending = -1;
    };
    for (u32 seed = 1; seed <= 24; seed++) {
        Rng r{seed};
        scsp_reset();
        Model m[3];
        u32 counter = 0;
        struct Saved {
            std::vector<u8> bytes;
            Model m[3];
            u32 counter;
        } saved{save(scsp_state), {m[0], m[1], m[2]}, 0};
        for (int i = 0; i < 6000; i++) {
            if (r.below(48) == 0) {
                const u32 t = r.below(3), at = 0x418 + 2 * t;
                // Mostly short prescales and loads near 0xFF, so that counts reach it.
                const u32 prescale = r.below(4) ? r.below(3) : r.below(8);
                const u32 load = r.below(2) ? 0xF0 + r.below(16) : r.below(256);
                switch (r.below(3)) {
                case 0: w16(at, prescale << 8 | load), m[t].prescale = int(prescale), m[t].pending = int(load); break;
                case 1: scsp_write(at, prescale, 1), m[t].prescale = int(prescale); break;
                default: scsp_write(at + 1, load, 1), m[t].pending = int(load); break;
                }
            }
            if (r.below(400) == 0) {
                saved = {save(scsp_state), {m[0], m[1], m[2]}, counter};
            } else if (r.below(400) == 0) {
                scsp_reset();
                load(scsp_state, saved.bytes);
                std::copy(saved.m, saved.m + 3, m);
                counter = saved.counter;
            }
            u32 raised = 0;
            for (u32 t = 0; t < 3; t++) {
                Model& x = m[t];
                if (counter & ((1u << x.prescale) - 1)) continue;
                x.count = x.pending >= 0 ? x.pending : (x.count + 1) & 0xFF;
                x.pending = -1;
                if (x.count == 0xFF) raised |= 0x40u << t;
            }
            counter++;
            w16(0x422, 0x1C0);
            run();
            ASSERT_EQ(r16(0x420) & 0x1C0, raised) << "seed " << seed << ", sample " << i;
        }
    }
}

TEST_F(Scsp, sample_interrupt_gives_its_level_every_sample_until_reset) {
    w16(0x428, 0x80);   // SCILV2 bit 7: sources 7-10 get level 4
    w16(0x41E, 0x400);  // SCIEB: one sample elapsed
    run();
    EXPECT_EQ(scsp_cpu_level(), 4u);
    w16(0x422, 0x400);
    EXPECT_EQ(scsp_cpu_level(), 0u);
    run();
    EXPECT_EQ(scsp_cpu_level(), 4u);
}

// A sample whose interrupt sources stay as they were leaves the level alone,
// but not after a state is loaded: one from elsewhere may hold a level its
// sources do not give, and the first sample makes it theirs.
TEST_F(Scsp, the_first_sample_after_a_load_gives_the_sources_level) {
    w16(0x428, 0x80);
    w16(0x41E, 0x400);
    run();
    ASSERT_EQ(scsp_cpu_level(), 4u);
    scsp::g_chip.cpu_level = 0;  // a level its sources do not give
    const std::vector<u8> bytes = save(scsp_state);
    scsp_reset();
    run();  // the reset chip's sources settled: pending, but not enabled
    load(scsp_state, bytes);
    EXPECT_EQ(scsp_cpu_level(), 0u);
    run();
    EXPECT_EQ(scsp_cpu_level(), 4u);
}

TEST_F(Scsp, cpu_level_is_the_highest_of_the_enabled_sources) {
    w16(0x424, 0xC0);  // SCILV0: timer A and B bit 0
    w16(0x426, 0x40);  // SCILV1: timer A bit 1
    w16(0x428, 0x20);  // SCILV2: source 5 bit 2
    w16(0x41E, 0xE0);
    w16(0x420, 0x20);  // the CPU's own request (source 5)
    EXPECT_EQ(scsp_cpu_level(), 4u);
    w16(0x422, 0x20);
    EXPECT_EQ(scsp_cpu_level(), 0u);
    w16(0x41A, 0x00FF);  // timer B load 0xFF: it raises at the next sample
    run();
    EXPECT_EQ(scsp_cpu_level(), 1u);
}

TEST_F(Scsp, main_cpu_sees_one_sound_request_per_rising_edge) {
    scu_write(0xA4, 0, 4);
    w16(0x42A, 0x30);  // MCIEB: DMA end and the CPU's own request
    w16(0x42C, 0x20);
    EXPECT_TRUE(scu_read(0xA4, 4) & (1u << 6));
    scu_write(0xA4, 0, 4);
    // A second bit while the first is still pending: no new edge.
    w16(0x416, 0x1000);  // an empty DMA sets bit 4
    EXPECT_FALSE(scu_read(0xA4, 4) & (1u << 6));
    w16(0x42E, 0x30);
    w16(0x42C, 0x20);
    EXPECT_TRUE(scu_read(0xA4, 4) & (1u << 6));
}

TEST_F(Scsp, dma_moves_words_both_ways_and_an_empty_one_still_ends) {
    for (u32 k = 0; k < 8; k++) ram16(0x12340 + 2 * k, u16(0x1000 + k));
    // mem->reg: 16 bytes from 0x12340 into COEF 0-7.
    w16(0x412, 0x2340);
    w16(0x414, 0x1000 | 0x700);
    w16(0x416, 0x1000 | 16);
    for (u32 k = 0; k < 8; k++) EXPECT_EQ(r16(0x700 + 2 * k), 0x1000 + k);
    EXPECT_FALSE(r16(0x416) & 0x1000);
    EXPECT_TRUE(r16(0x420) & 0x10);
    // reg->mem: COEF back into sound RAM at 0x00100.
    w16(0x412, 0x0100);
    w16(0x414, 0x0700);
    w16(0x416, 0x3000 | 8);
    for (u32 k = 0; k < 4; k++) EXPECT_EQ(g_sound_ram[0x100 + 2 * k + 1], k);
    // DGATE: zeros into the registers.
    w16(0x414, 0x0700);
    w16(0x416, 0x5000 | 4);
    EXPECT_EQ(r16(0x700), 0);
    EXPECT_EQ(r16(0x704), 0x1002);
    // DTLG 0.
    w16(0x422, 0x10);
    w16(0x416, 0x1000);
    EXPECT_FALSE(r16(0x416) & 0x1000);
    EXPECT_TRUE(r16(0x420) & 0x10);
}

TEST_F(Scsp, dma_into_its_own_control_word_does_not_start_another) {
    ram16(0, 0x1000 | 2);  // a DEXE word
    w16(0x412, 0);
    w16(0x414, 0x416);
    w16(0x416, 0x1000 | 2);
    EXPECT_FALSE(r16(0x416) & 0x1000);
}

// CD audio through the effect mix (slot 16's EFSDL and EFPAN), then MVOL.
TEST_F(Scsp, effect_mix_pan_and_master_volume) {
    struct Case {
        u16 mvol, efpan;
        i16 left, right;
    } cases[] = {
        {15, 0x00, 27647, 27647},  // full scale on both sides
        {14, 0x00, 20735, 20735},
        {13, 0x00, 13823, 13823},
        {0, 0x00, 0, 0},
        {15, 0x1F, 27647, 0},  // pan 15 shuts the right side
        {15, 0x0F, 0, 27647},
        {15, 0x02, 13823, 27647},  // one pan step of 2: half on the left
    };
    for (const Case& c : cases) {
        scsp_reset();
        w16(0x400, c.mvol);
        slot_w(16, 11, 7 << 5 | c.efpan);
        Out o = run(1, 32767, 0);
        EXPECT_EQ(o.left, c.left) << "MVOL " << c.mvol << " EFPAN " << c.efpan;
        EXPECT_EQ(o.right, c.right) << "MVOL " << c.mvol << " EFPAN " << c.efpan;
    }
}

TEST_F(Scsp, monitor_word_shows_the_selected_slots_envelope) {
    slot_w(5, 4, 31);          // AR 31 (KRS 0, OCT 0: AR' 31)
    slot_w(5, 0, 0x1800 | 0x100);  // key on, SSCTL 2 (a constant)
    w16(0x408, 5 << 11 | 0x7FF);
    EXPECT_EQ(r16(0x408), 3 << 5 | 31);  // after reset: release, silent
    run();
    // Keyed on this sample: attack (SGC 0) at attenuation 640, EG 20.
    EXPECT_EQ(r16(0x408) & 0x7F, 20);
}

TEST_F(Scsp, scsp_part_round_trips_and_has_the_file_layout) {
    for (u32 i = 0; i < 0x1000; i++) g_sound_ram[i] = u8(i * 7);
    slot_w(0, 4, 0x001F);
    slot_w(0, 9, 0x1234);
    slot_w(0, 0, 0x1800);
    w16(0x402, 0x0185);
    w16(0x418, 0x03F0);
    w16(0x424, 0x40);
    w16(0x41E, 0x40);
    w16(0x810, 0x1234);
    w16(0x700, 0x4000);
    run(300);
    std::vector<u8> a = save(scsp_state);
    EXPECT_EQ(a.size(), 529654u);
    std::vector<u8> dsp = save(scspdsp_state);
    EXPECT_EQ(dsp.size(), 32u);
    scsp_reset();
    std::memset(g_sound_ram, 0, sizeof g_sound_ram);
    load(scsp_state, a);
    load(scspdsp_state, dsp);
    EXPECT_EQ(save(scsp_state), a);
    EXPECT_EQ(save(scspdsp_state), dsp);
    EXPECT_EQ(scsp_cpu_level(), 1u);  // timer A's interrupt, pending when saved
    Out before = run(10);
    load(scsp_state, a);
    load(scspdsp_state, dsp);
    Out after = run(10);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(r16(0x402), 0x0185);
}

TEST_F(Scsp, older_scsp_part_is_converted) {
    const size_t slot0 = 0x80000;
    slot_w(0, 2, 4);   // LSA 4
    slot_w(0, 3, 60);  // LEA 60
    slot_w(0, 5, 0x8000);  // envelope bypass: keeps sounding
    slot_w(0, 0, 0x1800 | 0x20);  // key on, forward loop
    run(3);
    std::vector<u8> part = save(scsp_state);
    part.resize(part.size() - 1 - 32 * 3);  // an older part ends after the sound CPU level
    // Slot 0's position as the older part kept it: 12 fractional bits, sample 5.
    u64 old_pos = 5u << 12;
    std::memcpy(&part[slot0 + 32 + 3], &old_pos, 8);
    // Slot 1: neither sounding nor keyed, in attack.
    i32 attack = 0;
    std::memcpy(&part[slot0 + 91 + 32 + 3 + 8], &attack, 4);
    load(scsp_state, part);
    std::vector<u8> now = save(scsp_state);
    u64 pos;
    std::memcpy(&pos, &now[slot0 + 32 + 3], 8);
    EXPECT_EQ(pos, u64(5) << 14);
    i32 state1;
    std::memcpy(&state1, &now[slot0 + 91 + 32 + 3 + 8], 4);
    EXPECT_EQ(state1, 3);
    const size_t tail = now.size() - 32 * 3;
    EXPECT_EQ(now[tail - 1], 0);  // key-on request
    EXPECT_EQ(now[tail], 1);      // slot 0 passed LSA
    u16 div;
    std::memcpy(&div, &now[tail + 1], 2);
    EXPECT_EQ(div, 1);
    EXPECT_EQ(now[tail + 3], 1);  // slot 1: position 0 is at its LSA 0
}

// Loaded state must never reach undefined behaviour: the slot code adds two
// stack words, and a bool with another bit pattern than 0 or 1 is undefined.
TEST_F(Scsp, loaded_state_is_checked_or_normalised) {
    struct Case {
        const char* name;
        void (*patch)();
        const char* refusal; // null: loads
    };
    const Case cases[] = {
        {"a stack word at the largest a slot writes", [] { scsp::g_chip.stack[7] = -0x10000; }, nullptr},
        {"a stack word past it", [] { scsp::g_chip.stack[7] = 0x7FFFFFFF; },
         "a sound stack word is beyond what a slot writes"},
        {"an envelope state past release", [] { scsp::g_chip.slot[3].env_state = 9; },
         "a slot's envelope state is not one of the four"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scsp_reset();
        c.patch();
        std::vector<u8> bytes = save(scsp_state);
        scsp_reset();
        try {
            load(scsp_state, bytes);
            EXPECT_EQ(c.refusal, nullptr) << "loaded";
        } catch (const StateError& e) {
            EXPECT_STREQ(e.message.c_str(), c.refusal);
        }
    }

    scsp_reset();
    std::vector<u8> bytes = save(scsp_state);
    const size_t sounding = 0x80000 + 32; // slot 0: its registers, then its sounding flag
    bytes[sounding] = 0x02;
    load(scsp_state, bytes);
    bool loaded = scsp::g_chip.slot[0].sounding;
    u8 raw;
    std::memcpy(&raw, &loaded, 1);
    EXPECT_EQ(raw, 1) << "any byte but 0 loads as true";
}

// A load refused part-way leaves the timers it had read within their widths:
// a later save brings their counts up to date by shifting with the prescale.
TEST_F(Scsp, a_refused_load_leaves_the_timers_within_their_widths) {
    scsp_reset();
    scsp::g_chip.timer[1] = {5, 0xAB, 0xCD};
    scsp::g_chip.stack[7] = 0x7FFFFFFF;  // refused, after the timers
    std::vector<u8> bytes = save(scsp_state);
    const i32 marked[3] = {5, 0xAB, 0xCD}, wild[3] = {-1869574000, 0x7FFFFFFF, 0x12345};
    auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const u8*>(marked),
                          reinterpret_cast<const u8*>(marked) + sizeof marked);
    ASSERT_NE(at, bytes.end());
    std::memcpy(&*at, wild, sizeof wild);
    scsp_reset();
    EXPECT_THROW(load(scsp_state, bytes), StateError);
    const scsp::Timer& t = scsp::g_chip.timer[1];
    EXPECT_EQ(t.prescale, -1869574000 & 7);
    EXPECT_EQ(t.count, 0xFF);
    EXPECT_EQ(t.pending, -1);
    scsp::g_chip.stack[7] = 0;
    EXPECT_NO_THROW(load(scsp_state, save(scsp_state)));
}

}  // namespace
}  // namespace scsptest
