// The change-over step of the mode screens' picture set-ups and the
// shoulder-button sound output switch.
#include "tests/recompiled/saturn/mnk/sound_modes/screen_fixture.h"

namespace screen_test {
namespace {
using namespace p_mnk;

// Checks two routines: the step that blanks the text, darkens the screen and starts a fade, and
// the one that turns a newly pressed R or L into an output mode. The first is followed through
// recorded calls, including the stack pointer at each one, because its arguments pile up on the
// stack. The second reads the pressed words of both pads, calls the output routine and updates two
// bytes in work RAM. The last test watches the order of those writes.
constexpr u32 kOffsetOff = 0x0604E0F4, kSetOffset = 0x06060E0C, kStartFade = 0x06060CB8,
              kWaitFrame = 0x0606116E;
constexpr u32 kSetOutput = 0x06050800;
constexpr u32 kPressed0 = 0x06073536, kPressed1 = 0x06073540;
constexpr u32 kOutputByte = 0x060D8438, kRecordByte = 0x060907B0;
constexpr u16 kR = 0x0080, kL = 0x0008;

class ChangeOverTest : public ScreenTest {};

TEST_F(ChangeOverTest, blanks_darkens_starts_the_fade_and_ends_in_the_frame_wait) {
    stubs<kOffsetOff, kSetOffset, kStartFade, kWaitFrame>();
    run(f_060564D0);
    // The calls are indexed one by one below, so a missing or extra one has to stop the test here.
    ASSERT_EQ(addresses(), (std::vector<u32>{kFill, kOffsetOff, kSetOffset, kStartFade, kWaitFrame}));
    const Call& blank = g_calls[0];
    EXPECT_EQ((std::vector<u32>{blank.r4, blank.r5, blank.r6, blank.r7, blank.stack[0]}),
              (std::vector<u32>{0, 0, 44, 56, 0x0A00}));
    EXPECT_EQ(g_calls[1].r4, 0x13Fu);
    // 0xFFFFFF01 is -255 as a signed word, given for all three values of the offset.
    const Call& dark = g_calls[2];
    EXPECT_EQ((std::vector<u32>{dark.r4, dark.r5, dark.r6, dark.r7, dark.stack[0]}),
              (std::vector<u32>{0, 36, 0xFFFFFF01, 0xFFFFFF01, 0xFFFFFF01}));
    const Call& fade = g_calls[3];
    EXPECT_EQ((std::vector<u32>{fade.r4, fade.r5, fade.r6, fade.r7, fade.stack[0]}),
              (std::vector<u32>{0, 1, 40, 0x060757FE, 0x060757F8}));
    // The three words stay until the fade has started; the blank's is still
    // below the other two.
    EXPECT_EQ(dark.sp, blank.sp - 4);
    // One word is pushed for each of the three calls with a stack argument and none is taken off
    // in between, so the fade sees the stack 8 bytes below the blank's.
    EXPECT_EQ(fade.sp, blank.sp - 8);
    EXPECT_EQ(dark.stack[1], 0x0A00u);
    // The frame wait is a tail jump: it returns to this routine's caller.
    const Call& wait = g_calls[4];
    EXPECT_EQ(wait.pr, kReturn);
    // All three words must be off the stack before the jump, since nothing of this routine runs
    // after it.
    EXPECT_EQ(wait.sp, kStack);
}

// R is looked for on both pads before L. R sends 1, stores 0x20 and sets bit 0x20 in the record
// byte (0x07 to 0x27); L sends 0, stores 0 and clears that bit (0xFF to 0xDF). In the last row
// 0x8F77 and 0x0F77 hold neither 0x80 nor 0x08, so both bytes keep their values.
TEST_F(ChangeOverTest, shoulder_buttons_switch_the_output) {
    // Static, so that the stub's lambda can use it without a capture; it is emptied for each row.
    static std::vector<u32> outputs;
    stub<kSetOutput>([](SH2Context& c) { outputs.push_back(c.r[4]); });
    struct Case {
        const char* name;
        u16 pressed0, pressed1;
        u8 output_before, record_before;
        std::vector<u32> sent;
        u8 output_after, record_after;
    };
    const Case cases[] = {
        {"R on the first pad", kR, 0, 0, 0x07, {1}, 0x20, 0x27},
        {"R on the second pad", 0, kR, 0, 0x07, {1}, 0x20, 0x27},
        {"R and L on one pad: mono", kR | kL, 0, 0, 0x00, {1}, 0x20, 0x20},
        {"L first, R second: mono", kL, kR, 0, 0x00, {1}, 0x20, 0x20},
        {"L", kL, 0, 0x20, 0xFF, {0}, 0x00, 0xDF},
        {"L on the second pad", 0, kL, 0x20, 0x20, {0}, 0x00, 0x00},
        {"R while mono repeats the update", kR, 0, 0x20, 0x20, {1}, 0x20, 0x20},
        {"neither writes nothing", 0x8F77, 0x0F77, 0x55, 0x66, {}, 0x55, 0x66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outputs.clear();
        put16(kPressed0, c.pressed0);
        put16(kPressed1, c.pressed1);
        put_bytes(kOutputByte, {c.output_before});
        put_bytes(kRecordByte, {c.record_before});
        run(f_06056516);
        EXPECT_EQ(outputs, c.sent);
        EXPECT_EQ(get8(kOutputByte), c.output_after);
        EXPECT_EQ(get8(kRecordByte), c.record_after);
    }
}

// At namespace scope because the watch callback has no capture through which to reach a local.
std::vector<std::pair<u32, u32>> g_stores;

TEST_F(ChangeOverTest, record_byte_is_written_twice_after_the_output_byte) {
    stub<kSetOutput>();
    g_stores.clear();
    // One window over both bytes; nothing else in it is written.
    sh2_set_watch(kRecordByte, kOutputByte + 1 - kRecordByte);
    g_sh2_watch_report = [](u32 address, u32 value, int, const void*) {
        // Only stores made by the routine are expected here: the test's own put_bytes to the
        // record byte is absent from the list below. The routine first writes 0x07 back unchanged
        // and then 0x27.
        g_stores.push_back({address, value});
    };
    put16(kPressed0, kR);
    put_bytes(kRecordByte, {0x07});
    run(f_06056516);
    EXPECT_EQ(g_stores, (std::vector<std::pair<u32, u32>>{
                            {kOutputByte, 0x20}, {kRecordByte, 0x07}, {kRecordByte, 0x27}}));
}

} // namespace
} // namespace screen_test
