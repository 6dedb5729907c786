// The board's base state, the SCU set-up and the A-bus register, the
// half-word and long copies, and the sound CPU's start-up, reload and hold.
#include <cstring>

#include "runtime/devices/sound.h"
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;

// Flags 0x1008 have bit 3 set and give 12; 0x1000 has it clear and gives 13.
TEST_F(FirmwareTest, the_a_bus_register_follows_system_flags_bit_3) {
    for (auto [flags, value] : {std::pair{0x1008u, 12u}, {0x1000u, 13u}}) {
        put32(0x06000248, flags);
        sh2_set_watch(0x257FFFFC, 2);
        std::vector<u32> seen;
        // The report lambda captures nothing, so it reaches the vector through a static pointer.
        // The pointer is assigned apart from its declaration because a static initialiser runs
        // once, and would keep the address of the first pass's vector.
        static std::vector<u32>* sink;
        sink = &seen;
        g_sh2_watch_report = [](u32, u32 v, int, const void*) { sink->push_back(v); };
        run(f_00003646);
        EXPECT_EQ(seen, std::vector<u32>{value}) << std::hex << flags;
    }
}

// The watch covers all 0xC0 bytes of the registers, so the test pins the order and number of the
// stores as well as their values.
TEST_F(FirmwareTest, the_scu_set_up_clears_the_dma_levels_and_reapplies_the_mask) {
    static std::vector<std::pair<u32, u32>> stores;
    stores.clear();
    sh2_set_watch(0x25FE0000, 0xC0);
    g_sh2_watch_report = [](u32 a, u32 v, int, const void*) { stores.push_back({a, v}); };
    stand_in(0x7000, recorded<0x7000>);
    put32(0x06000340, 0x7000);
    // This word is the mask that must arrive in r4 of the routine named by the word at 0x06000340.
    put32(0x06000348, 0xFFFFBFFE);
    put32(0x06000248, 0x1000);
    // A marker value: the routine may use GBR for its own addressing but has to put it back.
    ctx.gbr = 0x12340000;
    call_routine(f_000035D8);
    // Three levels of six stores each, then nine single ones. The assertion guards the indexing
    // below.
    ASSERT_EQ(stores.size(), 18u + 9u);
    // Levels lie 0x20 apart. Level 2, for example, clears 0x25FE0040 to 0x25FE0050 and then stores
    // 7 at 0x25FE0054.
    for (u32 level = 0; level < 3; level++) {
        for (u32 k = 0; k < 5; k++)
            EXPECT_EQ(stores[6 * level + k], (std::pair<u32, u32>{0x25FE0000 + 0x20 * level + 4 * k, 0}));
        EXPECT_EQ(stores[6 * level + 5], (std::pair<u32, u32>{0x25FE0014 + 0x20 * level, 7})) << "the mode last";
    }
    const std::pair<u32, u32> rest[] = {{0x25FE0060, 0},          {0x25FE0080, 0},     {0x25FE00B0, 0x1FF01FF0},
                                        {0x25FE00B4, 0x1FF01FF0}, {0x25FE00B8, 31},    {0x25FE00A8, 1},
                                        {0x25FE0090, 0x3FF},      {0x25FE0094, 0x1FF}, {0x25FE0098, 0}};
    for (u32 k = 0; k < 9; k++)
        EXPECT_EQ(stores[18 + k], rest[k]) << k;
    EXPECT_EQ(ctx.vbr, 0x06000000u);
    EXPECT_EQ(ctx.gbr, 0x12340000u);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(given(g_calls[0], 1), (Call{0x7000, 0xFFFFBFFE, 0, 0, 0})) << "the mask in force, through the word";
}

// From 0x8011 one store of 0x0001 is expected: bits 15 and 4 go, bit 0 stays. From 0x0011 bit 15
// is already clear and nothing is stored. The routine at 0x34E6 is reached once either way.
TEST_F(FirmwareTest, the_display_off_waits_for_the_blank_only_when_the_display_is_on) {
    stand_in(0x34E6, recorded<0x34E6>);
    static std::vector<u32> tvmd;
    for (auto [before, after] : {std::pair{0x8011u, std::vector<u32>{0x0001}}, {0x0011u, std::vector<u32>{}}}) {
        tvmd.clear();
        // The watch is still armed from the pass before. It is switched off here so that seeding
        // the register is not recorded as a store of the routine.
        sh2_set_watch(0, 0);
        st16(0x25F80000, before);
        sh2_set_watch(0x25F80000, 2);
        g_sh2_watch_report = [](u32, u32 v, int, const void*) { tvmd.push_back(v); };
        g_calls.clear();
        call_routine(f_000034C4);
        EXPECT_EQ(tvmd, after) << std::hex << before;
        EXPECT_EQ(calls_to(0x34E6).size(), 1u);
    }
}

// Directly called routines and those reached through words in work RAM log into one list, so a
// position in that list stands for a place in the sequence.
TEST_F(FirmwareTest, the_base_state_makes_its_calls_in_order) {
    for (u32 a : {0x4648u, 0x40C0u, 0x40A8u, 0x35D8u, 0x40CEu, 0x3020u, 0x0D10u})
        stand_in(a, [](SH2Context& c) {
            // The slots for r6 and r7 carry r0 and the interrupt mask instead. The address is
            // logged as 0 because one lambda serves all seven routines, which are told apart by
            // position.
            g_calls.push_back({0, c.r[4], c.r[5], c.r[0], c.i});
            // The caller takes its next descriptor from the r0 handed back: 0x354C + 12 = 0x3558,
            // which the last two calls check.
            c.r[0] += 12;
            rts(c);
        });
    stand_in(0x7100, recorded<0x7100>);
    stand_in(0x7200, recorded<0x7200>);
    stand_in(0x7300, recorded<0x7300>);
    put32(0x06000344, 0x7100);
    put32(0x06000280, 0x7200);
    put32(0x06000300, 0x7300);
    put32(0x06000618, 0x06020000);
    rom32(0x0700, 0xCAFEF00D);
    // With all bits set beforehand, the result 0xFFFFFFBF shows that bit 6 alone is cleared.
    put32(0x06000824, 0xFFFFFFFF);
    call_routine(f_000034E6);
    EXPECT_EQ(get32(0x06000824), 0xFFFFFFBFu);
    EXPECT_EQ(get32(0x06000100), 0xCAFEF00Du);
    EXPECT_EQ(ctx.i, 0u);
    ASSERT_EQ(g_calls.size(), 11u);
    // The system words' routines take r4 and r5 at most.
    EXPECT_EQ(given(g_calls[0], 2), (Call{0x7100, 0xFFFFFFFE, 0x7FFE, 0, 0})) << "the V-blank-in source unmasked";
    EXPECT_EQ(g_calls[1].r4, 3u) << "slave off";
    EXPECT_EQ(g_calls[1].r7, 15u) << "with interrupts masked";
    EXPECT_EQ(g_calls[6].r4, 1u);
    EXPECT_EQ(given(g_calls[7], 1), (Call{0x7200, 0x0370, 0, 0, 0}));
    EXPECT_EQ(given(g_calls[8], 2), (Call{0x7300, 64, 0x06020000, 0, 0}));
    EXPECT_EQ(g_calls[9].r6, 0x354Cu);
    EXPECT_EQ(g_calls[10].r6, 0x3558u) << "the second descriptor behind the first";
    EXPECT_EQ(g_calls[10].r7, 0u) << "interrupts open again";
}

// The count is tested after an element has moved, as a signed number, so 0 and 0xFFFFFFFF still
// copy one element. r6 then ends one below its start, while a positive count ends at 0.
TEST_F(FirmwareTest, the_element_copies_copy_at_least_one_element_upwards) {
    struct Case {
        SH2Fn fn;
        u32 size, count, copied, dst;
    };
    const Case cases[] = {
        {f_00003680, 2, 1, 1, 0x06030100}, {f_00003680, 2, 0, 1, 0x06030100}, {f_00003680, 2, 30, 30, 0x06030100},
        {f_00003690, 4, 0xFFFFFFFF, 1, 0x06030100}, {f_00003690, 4, 5, 5, 0x06030100},
        {f_00003690, 4, 4, 4, 0x06030004}, // overlapping, one element up
    };
    for (const Case& c : cases) {
        // Each source byte is at least 0x80. None can be mistaken for the zeroed destination, and
        // a half-word loaded into r1 has to show its sign extension.
        for (u32 k = 0; k < 0x80; k++)
            put8(0x06030000 + k, u8(0x80 + k));
        for (u32 k = 0; k < 0x80; k++)
            put8(0x06030100 + k, 0);
        const u32 first = c.size == 2 ? get16(0x06030000) : get32(0x06030000);
        ctx.r[4] = c.dst;
        ctx.r[5] = 0x06030000;
        ctx.r[6] = c.count;
        run(c.fn);
        EXPECT_EQ(ctx.r[4], c.dst + c.size * c.copied);
        EXPECT_EQ(ctx.r[5], 0x06030000 + c.size * c.copied);
        EXPECT_EQ(ctx.r[6], i32(c.count) <= 0 ? c.count - 1 : 0u);
        if (c.dst == 0x06030004) {
            // Each long read is the one just written, so the four copies spread the first long
            // over five places.
            for (u32 k = 0; k < c.copied + 1; k++)
                EXPECT_EQ(get32(0x06030000 + 4 * k), first) << "the first element repeated";
        } else {
            EXPECT_EQ(get8(c.dst + c.size * c.copied), 0u) << "nothing past the run";
            EXPECT_EQ(get8(c.dst + c.size * c.copied - 1), get8(0x06030000 + c.size * c.copied - 1));
        }
        // r5 has moved past the source, so the element just below it is the last one loaded, which
        // r1 still holds.
        EXPECT_EQ(ctx.r[1], c.size == 2 ? exts16(get16(ctx.r[5] - 2)) : get32(ctx.r[5] - 4));
    }
}

// The posters as a sound program that takes each command after a number of
// refusals: r0 = 1 while it refuses.
inline std::map<u32, u32> g_refusals;
// Logs the command and uses up one refusal. An address without an entry reads as 0 from the map
// and is taken at once.
template <u32 A>
void poster(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], 0, 0});
    ctx.r[0] = g_refusals[A] > 0 ? (g_refusals[A]--, 0x101u) : 0x100u; // only the low byte counts
    rts(ctx);
}

// Gives the start-up patterned ROM blocks, empty sound RAM and posters that accept unless a test
// sets refusals. expect_blocks then checks where the data landed, whether or not the commands were
// taken.
class SoundStartUp : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        g_refusals.clear();
        stand_in(0x1120, recorded<0x1120>);
        stand_in(0x1458, poster<0x1458>);
        stand_in(0x14B6, poster<0x14B6>);
        stand_in(0x129C, poster<0x129C>);
        stand_in(0x13CC, poster<0x13CC>);
        // Each long is a block tag plus its byte offset, so a wrong source or a shifted copy shows
        // in the value. The three blocks adjoin: 0x34F70 + 0x497 * 4 = 0x361CC, and 0x361CC +
        // 0x3EC5 * 4 = 0x45CE0.
        for (u32 k = 0; k < 0x497 * 4; k += 4)
            rom32(0x34F70 + k, 0x11000000 + k);
        for (u32 k = 0; k < 0x3EC5 * 4; k += 4)
            rom32(0x361CC + k, 0x22000000 + k);
        for (u32 k = 0; k < 0x150 * 4; k += 4)
            rom32(0x45CE0 + k, 0x33000000 + k);
        // The check just past the first block expects 0, which holds only if earlier contents are
        // gone.
        std::memset(g_sound_ram, 0, sizeof g_sound_ram);
        put8(0x0600065B, 0x08);
        put32(0x06000824, 0x45);
    }
    // The ends of a block stand for the whole of it. The fill covers 0x25A20000 to 0x25A3FFFF, and
    // the 0x2200 after it is the upper half of block 2's first long.
    void expect_blocks() {
        EXPECT_EQ(ld32(0x25A10000), 0x11000000u);
        EXPECT_EQ(ld32(0x25A10000 + 0x496 * 4), 0x11000000u + 0x496 * 4);
        EXPECT_EQ(ld32(0x25A10000 + 0x497 * 4), 0u);
        EXPECT_EQ(ld32(0x25A40000 + 0x3EC4 * 4), 0x22000000u + 0x3EC4 * 4);
        EXPECT_EQ(ld32(0x25A50000 + 0x14F * 4), 0x33000000u + 0x14F * 4);
        for (u32 a : {0x25A00504u, 0x25A00514u, 0x25A0051Cu})
            EXPECT_EQ(ld32(a), 0x80000000u);
        EXPECT_EQ(ld16(0x25A20000), 0x6000u);
        EXPECT_EQ(ld16(0x25A3FFFE), 0x6000u);
        EXPECT_EQ(ld16(0x25A40000), 0x2200u) << "the fill stops at data block 2";
    }
};

TEST_F(SoundStartUp, commands_taken_confirm_the_program_and_leave_it_running) {
    // Three refusals and the attempt that succeeds make the four calls expected below.
    g_refusals[0x1458] = 3;
    mark_saved();
    run(f_00003EA2);
    expect_saved();
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(get32(0x06000824), 0x45u);
    EXPECT_EQ(calls_to(0x1458).size(), 4u);
    ASSERT_EQ(calls_to(0x1120).size(), 1u);
    const u32 record = calls_to(0x1120)[0].r4;
    // Eight saved longs and a 20-byte frame lie below the caller's stack, and the record starts 4
    // bytes into that frame.
    EXPECT_EQ(record, kStack - 4 * 8 - 20 + 4);
    // 0x34F4C + 36 = 0x34F70, the address where the first data block starts.
    EXPECT_EQ(get32(record + 8), 0x34F4Cu);
    EXPECT_EQ(get16(record + 12), 36u);
    EXPECT_EQ(calls_to(0x13CC)[0], (Call{0x13CC, 0, 0, 0, 0}));
    EXPECT_EQ(get8(0x0600065B), 0x08u) << "not held";
    expect_blocks();
}

TEST_F(SoundStartUp, a_posting_out_of_attempts_holds_the_cpu_after_every_step) {
    // The loop must give up after exactly 65,535 attempts: one more would succeed and return 1.
    g_refusals[0x1458] = 0xFFFF; // would be taken at the 65,536th attempt
    run(f_00003EA2);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(calls_to(0x1458).size(), 0xFFFFu);
    EXPECT_EQ(calls_to(0x14B6).size(), 1u) << "the later steps still run";
    // Failure drops bit 6, 0x45 to 0x05, and adds the hold bit to the port shadow, 0x08 | 0x10 =
    // 0x18.
    EXPECT_EQ(get32(0x06000824), 0x05u);
    EXPECT_EQ(get8(0x0600065B), 0x18u);
    EXPECT_EQ(ld8(0x20100077) & 0x10, 0x10u);
    expect_blocks();
}

TEST_F(SoundStartUp, the_reload_runs_only_the_loader_and_the_hold_writes_the_port) {
    put32(0x06000824, 0x45);
    run(f_00004080);
    EXPECT_EQ(get32(0x06000824), 0x05u);
    ASSERT_EQ(g_calls.size(), 1u);
    // One saved long and a 16-byte frame, so the record is at the frame's start here.
    EXPECT_EQ(g_calls[0].r4, kStack - 4 - 16);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(ld32(0x25A10000), 0u) << "no data block";
    // The second pass starts from a shadow of 0x18 and must leave it there: holding a held CPU
    // changes nothing.
    for (int k = 0; k < 2; k++) {
        run(f_000040C0);
        EXPECT_EQ(ctx.r[0], 0x18u);
        EXPECT_EQ(ctx.r[1], 0x0600065Bu);
        EXPECT_EQ(ctx.r[2], 0x20100077u);
        EXPECT_EQ(get8(0x0600065B), 0x18u);
    }
}

} // namespace
} // namespace firmware_test
