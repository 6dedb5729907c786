// The way back from low work RAM: the block copy called three times through
// the slot read once, then the return and the stack moved up into high work
// RAM.
#include "recompiled/arcade/work_ram_restore/module.h"
#include "recompiled/arcade/work_ram_restore/work_ram_restore.h"
#include "recompiled/arcade/work_ram_restore/work_ram_restore_memory.h"
#include "tests/recompiled/arcade/board_program_fixture.h"
#include "tests/support/forced_crc.h"

namespace board_test {
namespace {

using namespace p_work_ram_restore;

constexpr u32 kCopy = 0x00003100, kOtherCopy = 0x00003200;
constexpr u32 kLowStack = 0x002FFE00, kLowReturn = 0x0021C8C2;

// A copy that sends the next calls elsewhere, as a copy may leave r5.
void redirecting_copy(SH2Context& ctx) {
    recorder<kCopy>(ctx);
    ctx.r[0] = g_calls.back().r0; // the copy keeps r0
    ctx.r[5] = kOtherCopy;
}
void keeping_copy(SH2Context& ctx) {
    recorder<kOtherCopy>(ctx);
    ctx.r[0] = g_calls.back().r0;
}

class WorkRamRestore : public BoardProgramTest {
  protected:
    void SetUp() override {
        BoardProgramTest::SetUp();
        sh2_activate(&p_work_ram_restore::module);
        put32(kLowBlockCopySlot, kCopy);
        ctx.r[15] = kLowStack;
        put32(kLowStack, 0x11223344); // a word the caller pushed
        ctx.pr = kLowReturn;
    }
};

TEST_F(WorkRamRestore, returns_into_high_work_ram_with_the_stack_moved_alike) {
    stand_in(kCopy, [](SH2Context& c) {
        recorder<kCopy>(c);
        c.r[0] = g_calls.back().r0;
        put32(kLowBlockCopySlot, 0); // read once: a later change reaches no call
        c.r[7] = 0x77;
    });
    f_0021CD1C(ctx);
    EXPECT_EQ(ctx.pc, 0x0601C8C2u);
    EXPECT_EQ(ctx.pr, 0x0601C8C2u);
    EXPECT_EQ(ctx.r[0], 0x0601C8C2u);
    EXPECT_EQ(ctx.r[1], kWorkRamDistance);
    EXPECT_EQ(ctx.r[15], kLowStack + kWorkRamDistance);
    EXPECT_EQ(ctx.r[7], 0x77u); // as the last copy left it
    // The return address went on the low stack below the caller's word.
    EXPECT_EQ(get32(kLowStack - 4), kLowReturn);
    EXPECT_EQ(get32(kLowStack), 0x11223344u);
    ASSERT_EQ(g_calls.size(), 3u);
    const u32 returns[] = {0x0021CD28, 0x0021CD2C, 0x0021CD30};
    for (u32 k = 0; k < 3; k++) {
        EXPECT_EQ(g_calls[k].r0, kRestoreData);
        EXPECT_EQ(g_calls[k].r5, kCopy);
        EXPECT_EQ(g_calls[k].pr, returns[k]);
    }
    EXPECT_EQ(ticks(), 3); // one before each call off the timed path
}

TEST_F(WorkRamRestore, the_later_calls_follow_r5_as_the_first_left_it) {
    stand_in(kCopy, redirecting_copy);
    stand_in(kOtherCopy, keeping_copy);
    f_0021CD1C(ctx);
    EXPECT_EQ(call_order(), (std::vector<u32>{kCopy, kOtherCopy, kOtherCopy}));
    EXPECT_EQ(ctx.pc, kLowReturn + kWorkRamDistance);
}

// 80 bytes whose CRC-32 is the record's: any 76 bytes, then the 4 that
// bring the register to the value.
void put_image_with_crc(u32 at, u32 crc) {
    u8 image[0x50];
    for (u32 k = 0; k < 0x4C; k++)
        image[k] = u8(k * 29 + 3);
    force_crc(image, sizeof image, crc);
    for (u32 k = 0; k < 0x50; k++)
        put8(at + k, image[k]);
}

TEST_F(WorkRamRestore, a_call_to_the_base_finds_the_program_by_its_image) {
    sh2_deactivate_all();
    put_image_with_crc(p_work_ram_restore::module.base, *p_work_ram_restore::module.crc);
    ASSERT_EQ(sh2_identify(0x0021CD1C), &p_work_ram_restore::module);
    stand_in(kCopy, recorder<kCopy>);
    ostrel_call(ctx, 0x0021CD1C);
    EXPECT_EQ(ctx.pc, 0x0601C8C2u);
    EXPECT_EQ(call_order(), (std::vector<u32>{kCopy, kCopy, kCopy}));
    EXPECT_EQ(ctx.r[15], kLowStack + kWorkRamDistance);
}

} // namespace
} // namespace board_test
