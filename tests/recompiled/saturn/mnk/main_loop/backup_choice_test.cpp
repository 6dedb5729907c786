// The backup device choice: which device has room by the Stat answers, and
// what it leaves in backup_device and the Stat records.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "tests/recompiled/saturn/mnk/main_loop/modes_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;

constexpr u32 kTable = 0x06000A00;
constexpr u32 kStat = 0x0000300C;

// Puts a Stat stub into the backup library's call table and lets a test choose, per device, the
// free size and whether the call fails.
class BackupChoice : public ModesTest {
  protected:
    void SetUp() override {
        ModesTest::SetUp();
        put32(kBupTableCell, kTable);
        put32(kTable + bup_slot::kStat, kStat);
        stub<kStat>([this](SH2Context& c) {
            // The routine must ask with the bare save size, 0x1534, and leave the margin to its
            // own comparison. Each device has its own 24-byte status record.
            const u32 dev = c.r[4];
            EXPECT_EQ(c.r[5], 0x1534u);
            EXPECT_EQ(c.r[6], kBupStatus + 24 * dev);
            c.r[0] = fails_[dev];
            // A failing Stat writes nothing, so whatever the record held before is still there for
            // the caller to deal with.
            if (!fails_[dev]) put32(c.r[6] + kStatusFreeSize, free_[dev]);
        });
    }
    u32 free_[2] = {0, 0};
    u32 fails_[2] = {0, 0};
};

TEST_F(BackupChoice, picks_the_device_with_room_for_the_save_and_its_margin) {
    // 5428 + 64 = 5492 bytes. With 58 bytes a block less 30, 96 blocks give 5538 and fit, while 95
    // give 5480 and do not.
    constexpr u32 kNeeded = 0x1534 + 64;
    struct Case {
        const char* name;
        u32 devices;
        u32 free0, free1, fail0, fail1;
        // The result is the device number when one has room, 2 when both do, with device 1 stored
        // as the choice, and -1 when none does.
        u32 result, device;
        std::vector<u32> asked;
    } cases[] = {
        {"count 0 still asks device 0", 0, kNeeded, 0, 0, 0, 0, 0, {0}},
        {"exactly the needed size", 1, kNeeded, 0, 0, 0, 0, 0, {0}},
        {"one byte short", 1, kNeeded - 1, 0, 0, 0, 0xFFFFFFFF, 0, {0}},
        {"96 free blocks of the runtime's memory", 1, 96 * 58 - 30, 0, 0, 0, 0, 0, {0}},
        {"95 free blocks", 1, 95 * 58 - 30, 0, 0, 0, 0xFFFFFFFF, 0, {0}},
        {"both have room", 2, kNeeded, kNeeded, 0, 0, 2, 1, {0, 1}},
        {"only device 0", 2, kNeeded, 10, 0, 0, 0, 0, {0, 1}},
        {"only device 1", 2, 10, kNeeded, 0, 0, 1, 1, {0, 1}},
        {"device 1 fails", 2, kNeeded, kNeeded, 0, 1, 0, 0, {0, 1}},
        {"neither", 2, 10, 10, 0, 0, 0xFFFFFFFF, 0x55, {0, 1}},
        {"three devices is not a count it knows", 3, kNeeded, kNeeded, 0, 0, 0xFFFFFFFF, 0x55, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        free_[0] = c.free0;
        free_[1] = c.free1;
        fails_[0] = c.fail0;
        fails_[1] = c.fail1;
        put32(kBupDeviceCount, c.devices);
        // 0x55 is no device number, so finding it afterwards proves that a failed choice left the
        // cell unwritten.
        put32(kBupChosenDevice, 0x55);
        put32(kBupStatus + 24 + kStatusFreeBlocks, 77);
        ctx.r[4] = 0x1534;
        // Registers 8 to 14 belong to the caller in the SH calling convention, so they are filled
        // with known values and must survive.
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x500 + i;
        ctx.pr = kReturn;
        const u32 sp = ctx.r[15];
        f_06007714(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x500u + i);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(get32(kBupChosenDevice), c.device == 0x55 ? 0x55u : c.device);
        std::vector<u32> asked;
        for (const Call& k : g_calls)
            asked.push_back(k.r4);
        EXPECT_EQ(asked, c.asked);
        // A failed Stat on device 1 must zero its free block count, so the old 77 cannot pass for
        // a real answer; otherwise the field is untouched.
        EXPECT_EQ(get32(kBupStatus + 24 + kStatusFreeBlocks), c.fail1 ? 0u : 77u);
    }
}

} // namespace
