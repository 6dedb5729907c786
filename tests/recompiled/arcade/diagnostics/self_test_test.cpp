// The self-test's entry, copy, drivers and labels: the entry hands its caller
// back every register through two stacks, the drivers print the pass or the
// fail label where the label was, and labels go to the plane and the map.
#include "recompiled/arcade/diagnostics/diagnostics.h"
#include "runtime/core/control.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace board_test {
namespace {

using namespace p_diagnostics;

TEST_F(BoardProgramTest, a_copy_block_moves_longs_in_ascending_order) {
    const u32 block = 0x06004000, source = 0x06004100, dest = 0x06004200;
    put32(block, 3);
    put32(block + 4, dest);
    put32(block + 8, source);
    for (u32 k = 0; k < 4; k++)
        put32(source + 4 * k, 0x11111111u * (k + 1));
    ctx.r[0] = block;
    run(f_0002F0D4);
    for (u32 k = 0; k < 3; k++)
        EXPECT_EQ(get32(dest + 4 * k), 0x11111111u * (k + 1));
    EXPECT_EQ(get32(dest + 12), 0u);
    EXPECT_EQ(ctx.r[0], block + 12);
    EXPECT_EQ(ctx.r[1], source + 12);
    EXPECT_EQ(ctx.r[3], dest + 12);
    EXPECT_EQ(ctx.r[4], 0x33333333u);
    EXPECT_EQ(ctx.r[6], 0u);
    EXPECT_EQ(ticks(), 2);
    // Overlapping upwards repeats the first long.
    put32(block + 4, source + 4);
    ctx.r[0] = block;
    run(f_0002F0D4);
    EXPECT_EQ(get32(source + 12), 0x11111111u);
}

TEST_F(BoardProgramTest, a_label_goes_to_the_plane_and_the_descriptors_map) {
    const u32 descriptor = 0x06004000, text = 0x06004100;
    put32(descriptor + descriptor::kTextMap, 0x060FA000);
    put8(text, 0x41);
    put8(text + 1, 0xC1);
    put8(text + 2, 0);
    ctx.r[15] = kStack - 4;
    put32(ctx.r[15], descriptor);
    ctx.r[4] = 27;
    ctx.r[5] = 5;
    ctx.r[6] = 0x4000;
    ctx.r[7] = text;
    ctx.r[0] = 0x1234;
    run(f_0002F2E4);
    EXPECT_EQ(ld16(0x25E622B6), 0x4041u);
    EXPECT_EQ(ld16(0x25E622B8), 0xFFC1u); // a high byte sets the cell's top bits
    EXPECT_EQ(get16(0x060FA2B6), 0x4041u);
    EXPECT_EQ(get16(0x060FA2B8), 0xFFC1u);
    EXPECT_EQ(ctx.r[7], text + 2);
    EXPECT_EQ(ctx.r[1], 0x25E622BAu);
    EXPECT_EQ(ctx.r[5], 0x060FA2BAu);
    EXPECT_EQ(ctx.r[2], 0xFFFFFFC1u);
    EXPECT_EQ(ctx.r[3], 0u);
    EXPECT_EQ(ctx.r[4], 0x4000u);
    EXPECT_EQ(ctx.r[0], 0x1234u);
    EXPECT_EQ(ctx.r[15], kStack - 4);
    EXPECT_EQ(ticks(), 1);
}

constexpr u32 kLabels = 0x0002F2E4;

class Drivers : public BoardProgramTest {
  protected:
    void SetUp() override {
        BoardProgramTest::SetUp();
        stand_in(kLabels, recorder<kLabels>);
        stand_in(0x0002F65E, recorder<0x0002F65E>);
        stand_in(0x0002F55A, recorder<0x0002F55A>);
        stand_in(0x0002F440, recorder<0x0002F440>);
    }
};

TEST_F(Drivers, each_driver_fills_its_descriptor_and_relabels_by_the_result) {
    struct Case {
        SH2Fn driver;
        u32 test, descriptor, start, size, offset, map, total, row;
        u32 label_pr, test_pr, pass_pr, fail_pr;
    };
    const Case cases[] = {
        {f_0002F134, 0x0002F65E, 0x20249800, 0x06000000, 0x100000, 0x02C4, 0x2024A000, 0x1FFFF, 5, 0x0002F164,
         0x0002F16C, 0x0002F17C, 0x0002F18C},
        {f_0002F1C4, 0x0002F55A, 0x060F6800, 0x00200000, 0x100000, 0x03C4, 0x060FA000, 0x3FFFF, 7, 0x0002F1F6,
         0x0002F1FE, 0x0002F20E, 0x0002F21E},
        {f_0002F258, 0x0002F440, 0x060F6800, 0x20180000, 0x4000, 0x04C4, 0x060FA000, 0xFFF, 9, 0x0002F28A,
         0x0002F292, 0x0002F2A2, 0x0002F2B2},
    };
    for (const Case& c : cases) {
        for (u32 result : {0u, 1u}) {
            g_calls.clear();
            g_answers[c.test] = {result};
            g_answers[kLabels] = {0x77}; // the label printer leaves r0 alone; the recorder sets it
            put32(c.descriptor + descriptor::kProgress, 99);
            mark_saved();
            run(c.driver);
            expect_saved();
            EXPECT_EQ(get32(c.descriptor + descriptor::kStart), c.start);
            EXPECT_EQ(get32(c.descriptor + descriptor::kSize), c.size);
            EXPECT_EQ(get32(c.descriptor + descriptor::kProgress), 0u);
            EXPECT_EQ(get32(c.descriptor + descriptor::kCallback), 0x0002F32Au);
            EXPECT_EQ(get16(c.descriptor + descriptor::kCellOffset), c.offset);
            EXPECT_EQ(get32(c.descriptor + descriptor::kTextMap), c.map);
            EXPECT_EQ(get32(c.descriptor + descriptor::kProgressTotal), c.total);
            ASSERT_EQ(g_calls.size(), 3u);
            EXPECT_EQ(g_calls[0].pr, c.label_pr);
            EXPECT_EQ(g_calls[0].r6, 0x4000u);
            EXPECT_EQ(g_calls[0].r7, 0x0002F820u);
            EXPECT_EQ(g_calls[0].r4, 27u);
            EXPECT_EQ(g_calls[0].r5, c.row);
            EXPECT_EQ(g_calls[1].address, c.test);
            EXPECT_EQ(g_calls[1].r4, c.descriptor);
            EXPECT_EQ(g_calls[1].pr, c.test_pr);
            EXPECT_EQ(g_calls[2].pr, result ? c.fail_pr : c.pass_pr);
            EXPECT_EQ(g_calls[2].r6, result ? 0x2000u : 0x1000u);
            EXPECT_EQ(g_calls[2].r7, result ? 0x0002F830u : 0x0002F828u);
        }
    }
}

// The entry with its three drivers stood in: each sees its stack where the
// entry puts it.
inline std::vector<u32> g_driver_sp;
template <u32 Address> void driver_stand_in(SH2Context& ctx) {
    g_driver_sp.push_back(ctx.r[15]);
    recorder<Address>(ctx);
}

TEST_F(BoardProgramTest, the_entry_runs_all_three_tests_and_returns_every_register) {
    g_driver_sp.clear();
    stand_in(0x0002F134, driver_stand_in<0x0002F134>);
    stand_in(0x0002F1C4, driver_stand_in<0x0002F1C4>);
    stand_in(0x0002F258, driver_stand_in<0x0002F258>);
    g_answers[0x0002F134] = {1}; // a failure does not stop the others
    // Six one-long blocks copying within work RAM high.
    for (u32 k = 0; k < 6; k++) {
        put_rom32(kCopyBlocks + 12 * k, 1);
        put_rom32(kCopyBlocks + 12 * k + 4, 0x06004000 + 4 * k);
        put_rom32(kCopyBlocks + 12 * k + 8, 0x06004100 + 4 * k);
        put32(0x06004100 + 4 * k, 0xB0000000u + k);
    }
    for (u32 i = 0; i < 15; i++)
        ctx.r[i] = 0xC0000000u + i;
    ctx.r[15] = kStack;
    ctx.pr = kReturn;
    f_0002F000(ctx);
    EXPECT_EQ(ctx.pc, kReturn);
    for (u32 i = 0; i < 15; i++)
        EXPECT_EQ(ctx.r[i], 0xC0000000u + i) << i;
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(ctx.pr, kReturn);
    EXPECT_EQ(call_order(), (std::vector<u32>{0x0002F134, 0x0002F1C4, 0x0002F258}));
    // Fifteen pushes below the entry r0 at S - 4: PR lands at S - 64, so that
    // the sixteen pops bring r15 back to S.
    EXPECT_EQ(g_driver_sp, (std::vector<u32>{0x2028FFC4, kStack - 64, kStack - 64}));
    EXPECT_EQ(get32(kStack - 4), 0xC0000000u);
    EXPECT_EQ(get32(kStack - 8), 0xC0000001u);
    EXPECT_EQ(get32(kStack - 64), kReturn);
    EXPECT_EQ(get32(0x20287FFC), kStack - 4);
    for (u32 k = 0; k < 6; k++)
        EXPECT_EQ(get32(0x06004000 + 4 * k), 0xB0000000u + k);
    EXPECT_EQ(g_calls[0].pr, 0x0002F036u);
    EXPECT_EQ(g_calls[1].pr, 0x0002F088u);
    EXPECT_EQ(g_calls[2].pr, 0x0002F096u);
}

// A call by address of the module's base, the entry in ROM, runs the entry
// as a call of any routine there, not a program start: it returns to its
// caller after its three tests.
TEST_F(BoardProgramTest, a_call_of_the_entry_by_address_runs_it_and_returns) {
    stand_in(0x0002F134, recorder<0x0002F134>);
    stand_in(0x0002F1C4, recorder<0x0002F1C4>);
    stand_in(0x0002F258, recorder<0x0002F258>);
    for (u32 address : {0x0002F000u, 0x2002F000u}) { // and through the cache-through alias
        SCOPED_TRACE(testing::Message() << std::hex << address);
        g_calls.clear();
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        ostrel_call(ctx, address);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(call_order(), (std::vector<u32>{0x0002F134, 0x0002F1C4, 0x0002F258}));
    }
}

// The firmware's base is the reset entry: a call of it by address starts
// the firmware afresh, as at a reset, rather than running it nested.
TEST_F(BoardProgramTest, a_call_of_the_reset_entry_by_address_is_a_program_start) {
    for (u32 address : {0x00000200u, 0x20000200u}) {
        SCOPED_TRACE(testing::Message() << std::hex << address);
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        testing::internal::CaptureStderr();
        try {
            ostrel_call(ctx, address);
            ADD_FAILURE() << "no program start";
        } catch (const ProgramStart& p) {
            EXPECT_EQ(p.pc, 0x00000200u);
        }
        testing::internal::GetCapturedStderr();
    }
}

} // namespace
} // namespace board_test

namespace board_test {
namespace {

// The whole program over real memory: every area is left holding the last
// pass's patterns, and the last percentage shown is 100.
TEST_F(BoardProgramTest, a_passing_run_leaves_the_last_patterns_and_100_percent) {
    put_rom_string(kPassLabel, "OK");
    ctx.poll_budget = 1 << 30; // no device runs in between
    ctx.r[15] = kStack;
    ctx.pr = kReturn;
    f_0002F000(ctx);
    EXPECT_EQ(ctx.pc, kReturn);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(get32(0x06000000), 0x80008000u);
    EXPECT_EQ(get16(0x00200000), 0x8000u);
    EXPECT_EQ(ld8(0x20180001), 0x01u);
    EXPECT_EQ(get16(0x060FA000 + 0x04C4 - 2), 0x5031u);
    EXPECT_EQ(get16(0x060FA000 + 0x04C4 + 4), 0x2025u);
    EXPECT_EQ(get16(0x060FA000 + 9 * 128 + 27 * 2), 0x104Fu);
    EXPECT_EQ(get32(0x060F6800 + descriptor::kProgress), 4096u);
}

} // namespace
} // namespace board_test
