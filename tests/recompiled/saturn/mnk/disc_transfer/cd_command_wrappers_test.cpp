// The CD block's selector, buffer-information, sector and file-system
// commands: the record each builds, the end flags it waits for, and what its
// answer leaves in the caller's words.
#include "tests/recompiled/saturn/mnk/disc_transfer/cd_layer_fixture.h"

namespace cd_layer_test {
namespace {

using Regs = std::array<u32, 4>;
using Words = std::vector<std::pair<u32, u32>>; // address, long

constexpr u32 kP0 = kScratch, kP1 = kScratch + 0x10, kP2 = kScratch + 0x20;
// A 16-bit copy of HIRQ in memory, apart from the register the model answers for. Giving the two
// different values shows which one a routine consults.
constexpr u32 kHirqCopy = 0x060DA044;
// Apart from the status in byte 0, byte i holds 0x80 + i, so an expected value names the bytes it
// was built from: 0x8687 is bytes 6 and 7.
constexpr Registers kAnswer{0x01, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87};

// Isolates one run at a time by emptying the recorded lists first, so index 0 is the command under
// test. The answer, results and HIRQ in cdb() are not reset between runs; a test sets them itself.
class CdCommands : public CdLayerTest {
  protected:
    // The routine run with the answer given; its one command, end flags and r0.
    u32 send(u32 address, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        cdb().commands.clear();
        cdb().end_flags.clear();
        mark_saved();
        const u32 result = run(address, r4, r5, r6, r7);
        expect_saved();
        return result;
    }
};

TEST_F(CdCommands, set_commands_cut_each_register_to_its_field_and_wait_for_their_end_flag) {
    put_bytes(kP0, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}); // file, channel, masks and values
    struct Case {
        u32 address, r4, r5, r6, r7;
        Regs want;
        u32 end_flag;
    } cases[] = {
        {0x0606862C, 0x1FF, 0, 0, 0, {0x3000, 0, 0xFF00, 0}, 0x40},
        {0x060686D0, 3, 0x12345678, 0xFF000010, 0, {0x4034, 0x5678, 0x0300, 0x0010}, 0x40},
        {0x0606874A, 2, kP0, 0, 0, {0x4222, 0x3355, 0x0211, 0x4466}, 0x40},
        {0x060687DE, 0x105, 0x80, 0, 0, {0x4480, 0, 0x0500, 0}, 0x40},
        {0x0606884C, 4, 0, 7, 0x1FF, {0x4600, 0x07FF, 0x0400, 0}, 0x40},
        {0x060688CE, 0xFC, 0xFF, 0, 0, {0x48FC, 0, 0xFF00, 0}, 0x40},
        {0x06068996, 3, 0x12345, 0xFFFF, 0, {0x5200, 0x2345, 0x0300, 0xFFFF}, 0x40},
        {0x06068A82, 5, 0x10, 0xAABBCCDD, 0, {0x5500, 0x0010, 0x05BB, 0xCCDD}, 0x40},
        {0x06068B8E, 3, 0xFFFF, 1, 0, {0x6300, 0xFFFF, 0x0300, 0x0001}, 0x80},
        {0x06068BBC, 0x106, 0x10020, 0, 0, {0x6400, 0, 0x0600, 0x0020}, 0x80},
        {0x06068BE6, 3, 9, 4, 0x111, {0x6511, 9, 0x0300, 4}, 0x100},
        {0x06068D84, 2, 0x21, 0x12345678, 0, {0x7434, 0x5678, 0x0200, 0x0021}, 0x200},
        {0x06068D84, 0x1F2, 0x89ABCDEF, 0, 0, {0x7400, 0, 0xF2AB, 0xCDEF}, 0x200},
    };
    // Many arguments carry excess high bits to show the cut. For 0x060686D0, 0x12345678 keeps 24
    // bits: 0x34 goes beside the code 0x40 and 0x5678 fills the second register. For 0x0606874A
    // the six bytes at kP0 are dealt out: 0x22 beside the code, 0x11 beside the selector number,
    // 0x33 paired with 0x55 and 0x44 with 0x66.
    for (const Case& c : cases) {
        // A refusal must come back unchanged, with the same record sent and the same end flag as
        // on success.
        for (u32 result : {0u, u32(-6)}) {
            cdb().results = {result};
            EXPECT_EQ(send(c.address, c.r4, c.r5, c.r6, c.r7), result) << std::hex << c.address;
            ASSERT_EQ(registers().size(), 1u);
            EXPECT_EQ(registers()[0], c.want) << std::hex << c.address;
            EXPECT_EQ(cdb().end_flags[0], c.end_flag) << std::hex << c.address;
        }
    }
}

TEST_F(CdCommands, get_commands_store_the_answer_zero_extended_in_their_order) {
    struct Case {
        u32 address, r4, r5, r6;
        Regs want;
        Words out;
    } cases[] = {
        {0x06068652, kP0, 0, 0, {0x3100, 0, 0, 0}, {{kP0, 0x84}}},
        {0x0606868C, kP0, 0, 0, {0x3200, 0, 0, 0}, {{kP0, 0x84}}},
        {0x060686FA, 0x107, kP0, kP1, {0x4100, 0, 0x0700, 0}, {{kP0, 0x818283}, {kP1, 0x858687}}},
        {0x06068808, 9, kP0, 0, {0x4500, 0, 0x0900, 0}, {{kP0, 0x81}}},
        {0x06068880, 1, kP0, kP1, {0x4700, 0, 0x0100, 0}, {{kP0, 0x82}, {kP1, 0x83}}},
        {0x06068880, 1, kP0, kP0, {0x4700, 0, 0x0100, 0}, {{kP0, 0x83}}}, // the fail connection wins
        {0x06068904, kP0, kP1, kP2, {0x5000, 0, 0, 0}, {{kP0, 0x8687}, {kP1, 0x84}, {kP2, 0x8283}}},
        {0x06068904, kP0, kP0, kP0, {0x5000, 0, 0, 0}, {{kP0, 0x8687}}}, // the total is stored last
        {0x06068952, 0x104, kP0, 0, {0x5100, 0, 0x0400, 0}, {{kP0, 0x8687}}},
        {0x06068C4E, kP0, 0, 0, {0x6700, 0, 0, 0}, {{kP0, 0x81}}},
    };
    for (const Case& c : cases) {
        // A rejected answer is copied out all the same.
        for (u32 result : {0u, u32(-5)}) {
            cdb().answer = kAnswer;
            // The model copies its answer out on -5 as it does on 0, so the routine has real bytes
            // to store in both rounds.
            cdb().results = {result};
            // The fill proves that a whole long is written: 0x84 must read back as 0x00000084, not
            // 0xEEEEEE84. It is renewed for each result because the run before overwrote it.
            for (u32 a : {kP0, kP1, kP2})
                put32(a, 0xEEEEEEEE);
            EXPECT_EQ(send(c.address, c.r4, c.r5, c.r6), result) << std::hex << c.address;
            ASSERT_EQ(registers().size(), 1u);
            EXPECT_EQ(registers()[0], c.want) << std::hex << c.address;
            EXPECT_EQ(cdb().end_flags[0], 0u);
            for (const auto& [at, want] : c.out)
                EXPECT_EQ(get32(at), want) << std::hex << c.address << " at " << at;
        }
    }
}

TEST_F(CdCommands, a_failed_get_copies_what_its_frame_held) {
    // 0x45's frame: r14, r13, r12 and PR, then the pointer, the answer at +4.
    constexpr u32 kAnswerArea = mnk_test::kStack - 16 - 20 + 4;
    // On -3 the model writes no answer, so the routine reads what already lay in its frame. Four
    // saved longs and a 20-byte frame put the answer at kStack - 32, and its byte 1, 0x3C, is the
    // one stored. A routine with another frame size needs another offset.
    put_bytes(kAnswerArea, {0x5A, 0x3C});
    cdb().results = {u32(-3)};
    EXPECT_EQ(send(0x06068808, 1, kP0), u32(-3));
    EXPECT_EQ(get32(kP0), 0x3Cu);
}

TEST_F(CdCommands, sector_information_cuts_the_frame_address_and_copies_the_subheader) {
    // Byte 0 is 0xFF so that a missing cut to 24 bits would show in the address. The last four
    // bytes go to offset 4 in their order.
    cdb().answer = {0xFF, 0x12, 0x34, 0x56, 0x01, 0x02, 0x03, 0x04};
    EXPECT_EQ(send(0x06068A28, 0x102, 0x1234, kP0), 0u);
    EXPECT_EQ(registers()[0], (Regs{0x5400, 0x1234, 0x0200, 0}));
    EXPECT_EQ(get32(kP0), 0x123456u);
    EXPECT_EQ(get32(kP0 + 4), 0x01020304u);
}

TEST_F(CdCommands, conditions_read_back_come_out_as_they_were_set) {
    const std::initializer_list<u8> conditions{0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    put_bytes(kP1, conditions);
    send(0x0606874A, 5, kP1);
    ASSERT_EQ(cdb().commands.size(), 1u);
    // The recorded set command doubles as the answer to the get, since both keep the conditions in
    // the same byte places. It has to be copied now, because the next send empties the list.
    cdb().answer = cdb().commands[0];
    // Eight bytes are filled although the conditions take six, so the last two must still read
    // 0xEE.
    put32(kP2, 0xEEEEEEEE);
    put32(kP2 + 4, 0xEEEEEEEE);
    EXPECT_EQ(send(0x06068788, 5, kP2), 0u);
    EXPECT_EQ(registers()[0], (Regs{0x4300, 0, 0x0500, 0}));
    std::vector<u8> back;
    for (u32 i = 0; i < 8; i++)
        back.push_back(u8(get8(kP2 + i)));
    EXPECT_EQ(back, (std::vector<u8>{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xEE, 0xEE}));
}

TEST_F(CdCommands, results_of_a_calculation_or_search_wait_for_the_selector_end_in_hirq) {
    struct Case {
        u32 address, r4, r5, r6;
        u32 code;
        Words out;
    } cases[] = {
        {0x060689C4, kP0, 0, 0, 0x53, {{kP0, 0x818283}}},
        {0x06068AAE, kP0, kP1, kP2, 0x56, {{kP0, 0x84}, {kP1, 0x8283}, {kP2, 0x858687}}},
    };
    for (const Case& c : cases) {
        cdb().answer = kAnswer;
        // Has 0x40, the selector end flag, up in the register itself, which lets the command go
        // out.
        cdb().hirq = 0x0041;
        for (u32 a : {kP0, kP1, kP2})
            put32(a, 0xEEEEEEEE);
        EXPECT_EQ(send(c.address, c.r4, c.r5, c.r6), 0u);
        ASSERT_EQ(registers().size(), 1u);
        EXPECT_EQ(registers()[0], (Regs{c.code << 8, 0, 0, 0}));
        EXPECT_EQ(cdb().end_flags[0], 0u); // the flag stays for the next selector command
        for (const auto& [at, want] : c.out)
            EXPECT_EQ(get32(at), want) << std::hex << c.address;

        // The sticky copy's flag does not open the gate.
        cdb().hirq = 0x0001;
        // Here the copy has 0x40 and the register does not: the routine must give -1, send nothing
        // and leave the copy alone.
        put16(kHirqCopy, 0x0041);
        EXPECT_EQ(send(c.address, c.r4, c.r5, c.r6), u32(-1));
        EXPECT_TRUE(cdb().commands.empty());
        EXPECT_EQ(get16(kHirqCopy), 0x0041u);
    }
    // Closed, the size still goes out as the frame's answer long cut to 24 bits.
    constexpr u32 kAnswerArea = mnk_test::kStack - 8 - 20 + 4;
    // HIRQ is still 0x0001 from the loop, so no exchange fills the answer. Two saved longs and a
    // 20-byte frame put it at kStack - 24; of the long planted there, the top byte 0xAB is
    // dropped.
    put32(kAnswerArea, 0xAB123456);
    EXPECT_EQ(send(0x060689C4, kP0), u32(-1));
    EXPECT_EQ(get32(kP0), 0x123456u);
}

TEST_F(CdCommands, the_abort_raises_the_file_system_flag_first_and_leaves_it_on_failure) {
    for (u32 result : {0u, u32(-2)}) {
        // Starts with 0x200 clear, so finding it set after the failure shows that the routine
        // raised it. The argument 0x1234 appears in no register of the command.
        put16(kHirqCopy, 0x0001);
        cdb().results = {result};
        EXPECT_EQ(send(0x06068DAE, 0x1234), result);
        EXPECT_EQ(registers()[0], (Regs{0x7500, 0, 0, 0}));
        EXPECT_EQ(cdb().end_flags[0], 0x200u);
        // Checked after a failure alone; what success leaves in the flag is not pinned down here.
        if (result != 0) { EXPECT_EQ(get16(kHirqCopy) & 0x200, 0x200u); }
    }
}

} // namespace
} // namespace cd_layer_test
