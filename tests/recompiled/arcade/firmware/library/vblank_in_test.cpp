#include "tests/recompiled/arcade/firmware/library/library_fixture.h"

namespace {
using namespace library_test;
using namespace p_firmware;

constexpr u32 kPerField = 0x06001200, kEvent = 0x06001300, kSound = 0x06001400;

class VblankIn : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        put32(kServicePerField, kPerField);
        put32(kServiceEvent, kEvent);
        put_rom32(kImageSoundRoutine, kSound);
        stand_in<kPerField>();
        stand_in<kEvent>([this](SH2Context& c) { c.r[0] = event; });
        stand_in<kSound>();
        stand_in<kCabCommitBlockAndImage>();
        stand_in<kCabCommitImage>();
        // The text plane is VDP2 VRAM: its stores go through the bus.
        sh2_set_watch(kCabinetTextPlane & 0xDFFFFFFF, 0x2000);
        // The mask above clears bit 29, the cache-through bit of an SH-2 address. plane_stores is
        // static so that this lambda can reach it without a capture.
        g_sh2_watch_report = [](u32 a, u32, int size, const void*) {
            plane_stores.push_back(a);
            EXPECT_EQ(size, 4);
        };
        plane_stores.clear();
        for (u32 k = 0; k < 0x800; k++)
            put32(kCabinetTextMap + 4 * k, 0x10000 + k);
    }
    void TearDown() override {
        // The watch and its report function are global, so they are removed here before a later
        // test can write to the same range.
        sh2_set_watch(0, 0);
        g_sh2_watch_report = nullptr;
        LibraryTest::TearDown();
    }
    void handler(SH2Fn fn, u32 display, u32 text, u32 flags) {
        put32(kCabinetDisplayState, display);
        put32(kCabinetTextEnable, text);
        put32(kFirmwareControlFlags, flags);
        mark_saved();
        ctx.r[14] = 0x0E;
        run(fn);
        EXPECT_EQ(ctx.r[14], 0x0Eu);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    u32 event = 0;
    static inline std::vector<u32> plane_stores;
};

TEST_F(VblankIn, works_once_a_field) {
    for (SH2Fn fn : {f_0000D278, f_0000D360}) {
        SetUp();
        // A set in-latch means this field is already handled. The out-latch and the flags get
        // non-zero values so that a change to them would show.
        put32(kCabinetBlankInLatch, 1);
        put32(kCabinetBlankOutLatch, 1);
        handler(fn, 1, 1, 0x140);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get32(kCabinetBlankOutLatch), 1u);
        EXPECT_EQ(get32(kCabinetBlankField), 0u);
        EXPECT_EQ(get32(kFirmwareControlFlags), 0x140u);
        EXPECT_TRUE(plane_stores.empty());
        EXPECT_EQ(ctx.pr, kReturn);
    }
}

TEST_F(VblankIn, full_handler_paths) {
    struct Case {
        const char* what;
        // The copy needs both switches. Flag 0x40 asks for the event call, and flag 0x100 ends up
        // set only when that call returns 1 or 2, which also start the sound: 0x140 with event 0
        // becomes 0x040, and 0x040 with event 2 becomes 0x140.
        u32 display, text, flags, event;
        std::vector<u32> calls;
        size_t copied;
        u32 flags_after;
    } cases[] = {
        {"display off", 0, 1, 0x140, 0, {kPerField, kEvent}, 0, 0x040},
        {"no text", 1, 0, 0x100, 0, {kPerField, kCabCommitBlockAndImage}, 0, 0},
        {"everything, event 1",
         1,
         1,
         0x140,
         1,
         {kPerField, kCabCommitBlockAndImage, kEvent, kSound},
         0x700,
         0x140},
        {"event 2", 0, 0, 0x040, 2, {kPerField, kEvent, kSound}, 0, 0x140},
        {"event 3", 0, 0, 0x040, 3, {kPerField, kEvent}, 0, 0x040},
        {"event 0", 0, 0, 0x140, 0, {kPerField, kEvent}, 0, 0x040},
    };
    for (const Case& c : cases) {
        SetUp();
        event = c.event;
        put32(kCabinetBlankOutLatch, 1);
        handler(f_0000D278, c.display, c.text, c.flags);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(called(), c.calls);
        EXPECT_EQ(get32(kCabinetBlankInLatch), 1u);
        EXPECT_EQ(get32(kCabinetBlankOutLatch), 0u);
        EXPECT_EQ(get32(kCabinetBlankField), 1u);
        EXPECT_EQ(get32(kFirmwareControlFlags), c.flags_after);
        ASSERT_EQ(plane_stores.size(), c.copied);
        if (c.copied) {
            EXPECT_EQ(plane_stores.front(), kCabinetTextPlane);
            EXPECT_EQ(plane_stores.back(), kCabinetTextPlane + 4 * (c.copied - 1));
        }
        for (const Call& k : g_calls) {
            if (k.address == kSound) {
                EXPECT_EQ(k.r4, 1u);
                EXPECT_EQ(k.r5, 0u);
                EXPECT_EQ(k.r6, 2u);
                EXPECT_EQ(k.r7, 0u);
                // Events 1 and 2 pass the same sound arguments but come from separate calls, told
                // apart by their return addresses.
                EXPECT_EQ(k.pr, c.event == 1 ? 0xD326u : 0xD342u);
            }
        }
        EXPECT_EQ(g_calls[0].pr, 0xD29Au);
    }
}

TEST_F(VblankIn, short_handler_ends_in_the_image_commit) {
    struct Case {
        // The short handler copies 0x580 longs instead of 0x700 and ignores the event flag: 0x140
        // stays unchanged and no event call is made.
        u32 display, text;
        std::vector<u32> calls;
        size_t copied;
    } cases[] = {
        {0, 1, {kPerField}, 0},
        {1, 0, {kPerField, kCabCommitImage}, 0},
        {1, 1, {kPerField, kCabCommitImage}, 0x580},
    };
    for (const Case& c : cases) {
        SetUp();
        handler(f_0000D360, c.display, c.text, 0x140);
        EXPECT_EQ(called(), c.calls);
        EXPECT_EQ(plane_stores.size(), c.copied);
        EXPECT_EQ(g_calls[0].pr, 0xD380u);
        // The commit is entered with the handler's caller in PR.
        if (c.display) { EXPECT_EQ(g_calls.back().pr, kReturn); }
        EXPECT_EQ(get32(kFirmwareControlFlags), 0x140u);
    }
}

TEST_F(VblankIn, text_copy_ticks_once_a_long_off_the_timed_path) {
    handler(f_0000D360, 1, 1, 0);
    // 0x580 longs are 1408 ticks, and 1 more makes 1409.
    EXPECT_EQ(ticks(), 1 + 0x580);
}

} // namespace
