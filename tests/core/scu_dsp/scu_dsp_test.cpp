// The SCU DSP through the SCU page's ports, with hand-encoded programs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/core/memory.h"
#include "runtime/core/scu.h"
#include "runtime/core/scu_dsp.h"
#include "runtime/core/state.h"

namespace {
// Instruction encodings. D1 destinations: 0-3 MC0-MC3, 4 RX, 5 P, 6 RA0, 7 WA0,
// 10 LOP, 11 TOP, 12-15 CT0-CT3; D1 sources: 0-3 M0-M3, 4-7 MC0-MC3, 9 ALU low, 10 ALU high.
namespace op {
// The operation-word builders fill separate bit ranges, so parts can be ORed into one word: ALU in
// bits 26-29, X bus in 20-25, Y bus in 14-19, D1 in 0-13.
constexpr u32 nop = 0;
constexpr u32 alu(u32 code) { return code << 26; }
constexpr u32 mov_x(u32 bank, bool inc = false) { return 1u << 25 | (inc ? 1u << 22 : 0) | bank << 20; }
// Bits 20-21 hold the bank for mov_x as well, so the two can share a word only when they name the
// same bank. mov_y and mov_a share bits 14-15 in the same way.
constexpr u32 mov_p(u32 bank) { return 3u << 23 | bank << 20; }
constexpr u32 mov_mul_p = 2u << 23;
constexpr u32 mov_y(u32 bank, bool inc = false) { return 1u << 19 | (inc ? 1u << 16 : 0) | bank << 14; }
constexpr u32 mov_a(u32 bank) { return 3u << 17 | bank << 14; }
constexpr u32 mov_alu_a = 2u << 17;
constexpr u32 clr_a = 1u << 17;
constexpr u32 imm(u32 dest, u32 value) { return 1u << 12 | dest << 8 | (value & 0xFF); }
constexpr u32 mov(u32 src, u32 dest) { return 3u << 12 | dest << 8 | src; }
// The value keeps 25 bits, since the condition field starts at bit 25 and must stay clear here.
// mvi(10, 3) gives 0xA8000003.
constexpr u32 mvi(u32 dest, u32 value) { return 2u << 30 | dest << 26 | (value & 0x1FFFFFF); }
constexpr u32 jmp(u32 target, u32 cond = 0) { return 0xDu << 28 | cond << 19 | target; }
constexpr u32 btm = 0xE0000000;
constexpr u32 lps = 0xE8000000;
constexpr u32 end = 0xF0000000;
constexpr u32 endi = 0xF8000000;
// Bank 4 stands for program RAM. The count sits in the low eight bits and is not masked here, so a
// larger one would spill into the bank field.
constexpr u32 dma_in(u32 bank, u32 count, u32 step, bool hold = false) {
    return 0xCu << 28 | (hold ? 1u << 14 : 0) | step << 15 | bank << 8 | count;
}
constexpr u32 dma_out(u32 bank, u32 count, u32 step) { return 0xCu << 28 | step << 15 | 1u << 12 | bank << 8 | count; }
// DMA with the count taken from data RAM bank b (bit 2: then CT + 1).
constexpr u32 dma_in_counted(u32 bank, u32 count_bank, bool inc) {
    return 0xCu << 28 | 1u << 13 | 1u << 15 | bank << 8 | (inc ? 4u : 0) | count_bank;
}
}  // namespace op

// Fields of the saved record.
struct Snapshot {
    std::vector<u8> b;
    u32 u8_at(size_t o) const { return b[o]; }
    u32 u16_at(size_t o) const { return b[o] | b[o + 1] << 8; }
    u32 u32_at(size_t o) const {
        u32 v;
        // The copy avoids a misaligned read from the byte vector and takes the word in the host's
        // byte order.
        std::memcpy(&v, b.data() + o, 4);
        return v;
    }
    // Each bank takes 64 words, so data(3, 5) reads at 0x400 + 4 * 197 = 0x714, and the four banks
    // end at 0x800, where PC is kept.
    u32 data(int bank, int index) const { return u32_at(0x400 + 4 * (64 * size_t(bank) + size_t(index))); }
    u32 pc() const { return u8_at(0x800); }
    u32 ct(int bank) const { return u8_at(0x802 + size_t(bank)); }
    u32 lop() const { return u16_at(0x808); }
    u32 ra0() const { return u32_at(0x838); }
    u32 wa0() const { return u32_at(0x83C); }
};
// State is taken through the save record because reading the control port changes it: that read
// clears V and the end flag.
Snapshot snapshot() {
    State s(false);
    scudsp_state(s);
    return {s.buffer()};
}

class Dsp : public ::testing::Test {
  protected:
    // Loading a zeroed record is the reset; its length must be the record's exact size, as a
    // shorter one throws. Tests with several cases call this again before each, since CT, LOP and
    // the flags outlast a run.
    void SetUp() override {
        State clean(true, std::vector<u8>(2112));
        scudsp_state(clean);
        scu_write(0xA4, 0, 4);
        std::memset(g_wram_h, 0, kWorkRamSize);
    }
    // Loads words from program address `at` and leaves PC after them.
    void load(const std::vector<u32>& words, u32 at = 0) {
        // Bit 15 makes the write set PC, and with bit 16 clear nothing starts. Each write to 0x84
        // then stores a word at PC and moves it on.
        scu_write(0x80, 0x8000 | at, 4);
        for (u32 w : words) scu_write(0x84, w, 4);
    }
    // Bits 15 and 16 together set PC and start the program. The run is over when the write
    // returns, so callers can check results at once.
    void run_from(u32 at) { scu_write(0x80, 0x18000 | at, 4); }
    void run(const std::vector<u32>& words) {
        load(words);
        run_from(0);
    }
    void put(int bank, int index, u32 value) {
        // The bank goes in bits 6-7 and the index in bits 0-5: put(3, 5) writes 0xC5. This address
        // is apart from the CT counters, so a program run afterwards still starts from the CT it
        // had.
        scu_write(0x88, u32(bank) << 6 | u32(index), 4);
        scu_write(0x8C, value, 4);
    }
};

TEST_F(Dsp, program_loads_from_the_port_and_starts_where_pc_points) {
    load({op::imm(0, 1), op::end, op::imm(0, 2), op::end});
    EXPECT_EQ(scu_read(0x80, 4) & 0xFF, 4u);
    scu_write(0x80, 0x8002, 4);  // PC only
    EXPECT_EQ(snapshot().data(0, 0), 0u);
    // Without bit 15 PC stays at 2, so this run stores 2 at MC0 index 0. The next run, from 0,
    // finds CT0 at 1 and stores its 1 at index 1.
    scu_write(0x80, 0x10000, 4);  // start at PC
    run_from(0);
    Snapshot s = snapshot();
    EXPECT_EQ(s.data(0, 0), 2u);
    EXPECT_EQ(s.data(0, 1), 1u);
    EXPECT_EQ(s.pc(), 2u);
    EXPECT_EQ(scu_read(0x80, 4) & 0x10000, 0u);  // EX is clear after the run
}

TEST_F(Dsp, lps_repeats_the_next_word_lop_plus_one_times) {
    for (u32 lop : {0u, 1u, 5u, 0xFFFu}) {
        SCOPED_TRACE(lop);
        SetUp();
        run({op::mvi(10, lop), op::lps, op::imm(1, 1), op::end});
        Snapshot s = snapshot();
        u32 runs = lop + 1;
        // CT has six bits, so the runs are seen modulo 64: LOP 5 leaves 6, and LOP 0xFFF gives
        // 4096 runs and leaves 0.
        EXPECT_EQ(s.ct(1), runs & 63);  // one MC1 write per run of the word
        EXPECT_EQ(s.lop(), 0u);
    }
}

TEST_F(Dsp, btm_loops_back_to_top_with_a_delay_slot) {
    // BTM goes back to word 3 while LOP is 3, 2 and 1, and falls through at 0. The body therefore
    // runs four times, and word 5 four times too: three as the delay slot, one in passing.
    run({op::mvi(10, 3), op::mvi(11, 3), op::nop,
         op::imm(0, 0x11),  // 3: the body
         op::btm,
         op::imm(1, 0x22),  // 5: the delay slot, and once more on the way out
         op::end});
    Snapshot s = snapshot();
    EXPECT_EQ(s.ct(0), 4u);
    EXPECT_EQ(s.ct(1), 4u);
    EXPECT_EQ(s.data(1, 3), 0x22u);
}

TEST_F(Dsp, jump_runs_its_delay_slot_first) {
    // Filling with END stops the run right after word 20. Word 12 would add a third MC0 write if
    // the jump came too late.
    std::vector<u32> program(32, op::end);
    program[10] = op::jmp(20);
    program[11] = op::imm(0, 0x11);
    program[12] = op::imm(0, 0x12);
    program[20] = op::imm(0, 0x20);
    load(program);
    run_from(10);
    Snapshot s = snapshot();
    EXPECT_EQ(s.data(0, 0), 0x11u);
    EXPECT_EQ(s.data(0, 1), 0x20u);
    EXPECT_EQ(s.ct(0), 2u);
}

TEST_F(Dsp, conditional_jumps_test_the_flags) {
    // After AND of zeros: Z = 1, S = 0, C = 0.
    struct Case {
        // Bit 5 asks for the chosen flags to be set, and without it for them to be clear. The low
        // bits choose the flags, and 0x23 is met by either Z or S: here Z alone is enough.
        u32 cond;
        bool taken;
    } cases[] = {{0x21, true}, {0x01, false}, {0x22, false}, {0x02, true}, {0x23, true},
                 {0x24, false}, {0x04, true}, {0x28, false}, {0x08, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cond);
        SetUp();
        // Word 4 is the delay slot and runs either way; word 5 runs only when the jump to 6 is not
        // taken. CT0 thus ends at 1 or 2.
        run({op::mvi(5, 0), op::clr_a, op::alu(1), op::jmp(6, c.cond), op::imm(0, 1), op::imm(0, 2), op::end});
        EXPECT_EQ(snapshot().ct(0), c.taken ? 1u : 2u);
    }
}

TEST_F(Dsp, alu_operations_set_results_and_flags) {
    struct Case {
        const char* name;
        u32 code;
        u32 acl, pl;
        u32 result;
        u32 flags;  // Z << 3 | S << 2 | C << 1 | V
    } cases[] = {
        {"AND", 1, 0xF0F0F0F0, 0x0FF00FF0, 0x00F000F0, 0},
        {"OR", 2, 0x80000000, 1, 0x80000001, 0b0100},
        {"XOR", 3, 0x12345678, 0x12345678, 0, 0b1000},
        {"ADD carry", 4, 0xFFFFFFFF, 1, 0, 0b1010},
        {"ADD overflow", 4, 0x7FFFFFFF, 1, 0x80000000, 0b0101},
        {"SUB borrow", 5, 1, 2, 0xFFFFFFFF, 0b0110},
        {"SUB overflow", 5, 0x80000000, 1, 0x7FFFFFFF, 0b0001},
        {"AD2 48-bit carry", 6, 0xFFFFFFFF, 1, 0, 0b1010},
        {"SR", 8, 0x80000001, 0, 0xC0000000, 0b0110},
        {"RR", 9, 1, 0, 0x80000000, 0b0110},
        {"SL", 10, 0x80000001, 0, 2, 0b0010},
        {"RL", 11, 0x80000001, 0, 3, 0b0010},
        {"RL8", 15, 0x01345678, 0, 0x34567801, 0b0010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put(0, 0, c.acl);
        put(1, 0, c.pl);
        // A and P load in one word because they use different buses. The ALU word must come after
        // it, as it works on the values they then hold.
        run({op::mov_a(0) | op::mov_p(1), op::alu(c.code), op::mov(9, 2), op::end});
        EXPECT_EQ(snapshot().data(2, 0), c.result);
        // The control port is read once and kept, since a second read would already find V
        // cleared.
        u32 ctl = scu_read(0x80, 4);
        // Z, S, C and V lie at bits 21, 22, 20 and 19 of the port, and are put in the table's
        // order here.
        u32 flags = (ctl >> 21 & 1) << 3 | (ctl >> 22 & 1) << 2 | (ctl >> 20 & 1) << 1 | (ctl >> 19 & 1);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(scu_read(0x80, 4) >> 19 & 1, 0u);  // the read cleared V
    }
}

TEST_F(Dsp, multiply_and_accumulate_through_the_buses) {
    struct Case {
        u32 x, y;
        u32 low, high;  // ALU bits 0-31 and 16-47 after two products are summed
    } cases[] = {{7, 6, 84, 0}, {u32(-7), 6, u32(-84), 0xFFFFFFFF}, {0x10000, 0x10000, 0, 0x20000}};
    for (const Case& c : cases) {
        SetUp();
        put(0, 0, c.x);
        put(1, 0, c.y);
        // The product is ready only after this word, so P takes it in the next. For 7 and 6, A
        // goes 0, 42, 84; for 0x10000 squared the sum is 2 to the 33rd, whose bits 16-47 read
        // 0x20000.
        run({op::mov_x(0) | op::mov_y(1) | op::clr_a,  // MUL = x * y at the end of the word
             op::mov_mul_p,
             op::alu(6) | op::mov_alu_a,  // A = A + P
             op::alu(6) | op::mov_alu_a,  // twice
             op::mov(9, 2), op::mov(10, 3), op::end});
        Snapshot s = snapshot();
        EXPECT_EQ(s.data(2, 0), c.low) << c.x;
        EXPECT_EQ(s.data(3, 0), c.high) << c.x;
    }
}

TEST_F(Dsp, dma_reads_work_ram_into_data_ram_by_step) {
    struct Case {
        u32 step_code;
        bool hold;
        u32 stride;     // bytes between the words read
        u32 ra0_grows;  // in words
    } cases[] = {{1, false, 4, 4}, {2, false, 4, 4}, {3, false, 16, 16}, {2, true, 4, 0}, {0, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step_code);
        SetUp();
        // Each word holds its own index, so the value that arrives tells which address was read.
        for (u32 j = 0; j < 64; j++) st32(0x06001000 + 4 * j, 0xA0000000 + j);
        // RA0 counts in words, hence the shift by 2. With step code 3 the four reads are 16 bytes
        // apart, so they fetch indices 0, 4, 8 and 12 and RA0 grows by 16.
        run({op::mvi(6, 0x06001000 >> 2), op::dma_in(2, 4, c.step_code, c.hold), op::end});
        Snapshot s = snapshot();
        for (int j = 0; j < 4; j++) EXPECT_EQ(s.data(2, j), 0xA0000000 + u32(j) * c.stride / 4) << j;
        EXPECT_EQ(s.ra0() & 0x01FFFFFF, ((0x06001000 >> 2) + c.ra0_grows) & 0x01FFFFFF);
        EXPECT_EQ(s.ct(2), 0u);  // the bank's CT stays
    }
}

TEST_F(Dsp, dma_writes_data_ram_to_work_ram_as_halfwords) {
    put(3, 5, 0x11223344);
    put(3, 6, 0x55667788);
    // Destination 15 sets CT3 to 5, so the transfer starts at the first word put there. The zero
    // checked at 0x06002008 shows that it stops after two.
    run({op::mvi(15, 5), op::mvi(7, 0x06002000 >> 2), op::dma_out(3, 2, 2), op::end});
    EXPECT_EQ(rt::ld32(0x06002000), 0x11223344u);
    EXPECT_EQ(rt::ld32(0x06002004), 0x55667788u);
    EXPECT_EQ(rt::ld32(0x06002008), 0u);
    EXPECT_EQ(snapshot().wa0() & 0x01FFFFFF, (0x06002000 >> 2) + 2u);
}

TEST_F(Dsp, dma_into_program_ram_runs_what_it_loaded) {
    st32(0x06003000, op::imm(3, 0x5A));
    st32(0x06003004, op::endi);
    // These words hold no END of their own: the run can stop only at the ENDI that the DMA brings
    // in, which also raises bit 5 at 0xA4.
    run({op::mvi(6, 0x06003000 >> 2), op::dma_in(4, 2, 2)});
    EXPECT_EQ(snapshot().data(3, 0), 0x5Au);
    EXPECT_EQ(scu_read(0xA4, 4), 1u << 5);
}

TEST_F(Dsp, dma_count_from_data_ram_is_kept_to_eight_bits) {
    put(1, 0, 0x7FFFFF03);  // a count of 3 once masked
    for (u32 j = 0; j < 8; j++) st32(0x06001000 + 4 * j, 0xB0 + j);
    // Bank 1 gives the count and its CT moves on by one. 0x7FFFFF03 masked is 3, so indices 0-2
    // are filled and index 3 keeps its zero.
    run({op::mvi(6, 0x06001000 >> 2), op::dma_in_counted(0, 1, true), op::end});
    Snapshot s = snapshot();
    EXPECT_EQ(s.data(0, 2), 0xB2u);
    EXPECT_EQ(s.data(0, 3), 0u);
    EXPECT_EQ(s.ct(1), 1u);
}

TEST_F(Dsp, endi_sets_the_end_flag_once_and_raises_the_scu_source) {
    run({op::end});
    EXPECT_EQ(scu_read(0x80, 4) & (1u << 18), 0u);
    EXPECT_EQ(scu_read(0xA4, 4), 0u);
    run({op::endi});
    EXPECT_EQ(scu_read(0xA4, 4), 1u << 5);
    EXPECT_EQ(scu_read(0x80, 4) & (1u << 18), 1u << 18);
    // The read before this one cleared the end flag, so the flag is reported once.
    EXPECT_EQ(scu_read(0x80, 4) & (1u << 18), 0u);
}

TEST_F(Dsp, data_port_walks_the_four_banks_and_wraps) {
    scu_write(0x88, 0, 4);
    // The address is set only once: its carry out of the six index bits moves to the next bank, so
    // write 64 lands in bank 1 at index 0. After 256 writes it is back at 0.
    for (u32 j = 0; j < 256; j++) scu_write(0x8C, 0x1000 + j, 4);
    Snapshot s = snapshot();
    EXPECT_EQ(s.data(0, 63), 0x103Fu);
    EXPECT_EQ(s.data(1, 0), 0x1040u);
    EXPECT_EQ(s.data(3, 63), 0x10FFu);
    scu_write(0x88, 0xFE, 4);
    EXPECT_EQ(scu_read(0x8C, 4), 0x10FEu);
    EXPECT_EQ(scu_read(0x8C, 4), 0x10FFu);
    EXPECT_EQ(scu_read(0x8C, 4), 0x1000u);  // back to bank 0
    EXPECT_EQ(scu_read(0x84, 4), 0u);
    EXPECT_EQ(scu_read(0x88, 4), 0u);
}

TEST_F(Dsp, scudsp_part_round_trips) {
    put(2, 7, 0xCAFEF00D);
    run({op::mvi(10, 9), op::mvi(6, 0x1234), op::mov_x(2) | op::mov_y(2), op::end});
    Snapshot before = snapshot();
    ASSERT_EQ(before.b.size(), 2112u);
    // Wiping the DSP first means that equal records can come only from the load.
    SetUp();
    State load(true, before.b);
    scudsp_state(load);
    EXPECT_TRUE(load.at_end());
    EXPECT_EQ(snapshot().b, before.b);

    State shorter(true, std::vector<u8>(before.b.begin(), before.b.end() - 1));
    EXPECT_THROW(scudsp_state(shorter), StateError);

    // Indices and the loop count from a file stay in their hardware widths.
    std::vector<u8> bad = before.b;
    // These bytes are CT0-CT3 and the two halves of LOP. On loading, CT is cut to six bits and LOP
    // to twelve, which keeps a later data RAM index within its bank.
    for (size_t k : {0x802, 0x803, 0x804, 0x805, 0x808, 0x809}) bad.at(k) = 0xFF;
    State odd(true, bad);
    scudsp_state(odd);
    Snapshot s = snapshot();
    EXPECT_EQ(s.ct(0), 63u);
    EXPECT_EQ(s.lop(), 0xFFFu);
    run({op::imm(3, 1), op::end});  // CT 63 wraps to 0
    EXPECT_EQ(snapshot().ct(3), 0u);
}

using DspDeath = Dsp;
TEST_F(DspDeath, encodings_outside_the_implemented_set_stop_the_run_naming_them) {
    struct Case {
        u32 word;
        const char* message;
    } cases[] = {
        {op::alu(7), "SCU DSP: ALU operation 7"},
        {op::alu(12), "SCU DSP: ALU operation C"},
        {0x40000000, "SCU DSP: undefined word 40000000"},
        {op::mov(8, 0), "SCU DSP: D1 source 8"},
        {op::imm(8, 0), "SCU DSP: destination 8"},
        {op::mvi(9, 0), "SCU DSP: destination 9"},
        {op::dma_in(5, 1, 1), "SCU DSP: DMA to 5"},
        {op::dma_out(4, 1, 1), "SCU DSP: DMA from 4"},
        {op::jmp(0, 0x30), "SCU DSP: condition 30"},
    };
    for (const Case& c : cases) {
        // The load happens in the test's own process, while EXPECT_EXIT runs the program in a
        // child. The exit and any state it changed stay there, so the cases need no reset between
        // them.
        load({c.word, op::end});
        EXPECT_EXIT(run_from(0), ::testing::ExitedWithCode(1), c.message);
    }
}

TEST_F(DspDeath, program_without_end_stops_after_ten_million_steps) {
    load(std::vector<u32>(256, op::nop));
    // With 256 NOPs PC wraps round program RAM. Ten million steps are 39062 rounds and 128 words,
    // which is 0x80, and the message gives the address one past it in hex. Another step limit
    // would change that number.
    EXPECT_EXIT(run_from(0), ::testing::ExitedWithCode(1), "SCU DSP: the program at 81 does not end");
}
}  // namespace
