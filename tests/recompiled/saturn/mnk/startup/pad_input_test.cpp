// Pad input: sampling into pad_state, device classification, the stick's
// direction buttons and the copy of the previous records.
#include <gtest/gtest.h>

#include <cmath>

#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/startup/pad_input.h"
#include "runtime/devices/smpc.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;
namespace pr = p_mnk::peripheral_record;

// Stand-ins: the direction as a signed byte angle, and the integer square root.
void direction(SH2Context& ctx) {
    // r4 is the horizontal and r5 the vertical distance, with a full turn counted as 256. Right
    // gives 0, down 64, and (60, -60) gives -32, which is 224 as an unsigned byte and so eighth 7
    // of 32 steps each.
    const double a = std::atan2(double(i32(ctx.r[5])), double(i32(ctx.r[4])));
    // Masking to a byte before the sign extension folds half a turn, +128, to -128, so left
    // returns 0xFFFFFF80.
    ctx.r[0] = u32(i32(i8(u8(i32(std::lround(a * 128 / M_PI)) & 0xFF))));
    rts(ctx);
}
void square_root(SH2Context& ctx) {
    // Counts up to the floor of the root, which is quick enough for the small squared distances
    // used here: 65 * 65 = 4225 gives 65, and 60 * 60 * 2 = 7200 gives 84.
    u32 v = ctx.r[4], s = 0;
    while ((s + 1) * (s + 1) <= v) s++;
    ctx.r[0] = s;
    rts(ctx);
}

// The records take 8 bytes per port and the status 2 bytes per port, so port 1 has its record at
// 0x06091008 and its status at 0x06091102.
constexpr u32 kRecords = 0x06091000, kStatus = 0x06091100;
constexpr u32 kPad1 = kPadState, kPad2 = kPadState + kPadStateSize;

class PadInput : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        stand_in(0x060355B8, direction);
        stand_in(0x0600440C, square_root);
        put32(kPeripheralDataPointer, kRecords);
        put32(kPortStatusPointer, kStatus);
        put32(kPadRecordPointer, kRecords);  // for calls without the sampling
        // Gives each eighth a bit of its own, 0x0100 for eighth 0 up to 0x8000 for eighth 7, so
        // the cleared bit in a result names the direction that was chosen.
        for (u32 k = 0; k < 8; k++) put16(kStickDirectionMasks + 2 * k, 0x100u << k);
        port(0, 0xF0, 1);
        port(1, 0xF0, 1);
        // A digital pad with nothing pressed. The last four bytes are recognisable leftovers, so a
        // test can tell an axis byte that was kept from one that was replaced.
        record(0, {0x00, 0x02, 0xFF, 0xFF, 0x12, 0x34, 0x56, 0x78});
        record(1, {0x00, 0x02, 0xFF, 0xFF, 0x12, 0x34, 0x56, 0x78});
    }
    void port(u32 n, u8 high, u8 count) { put_bytes(kStatus + 2 * n, {high, count}); }
    void record(u32 n, std::initializer_list<u8> bytes) { put_bytes(kRecords + 8 * n, bytes); }
    void buttons(u32 n, u16 active_low) { put16(kRecords + 8 * n + pr::kButtons, active_low); }
    // Runs the sampling for both ports. Previous and held words stay in pad_state between calls,
    // so repeated calls act as successive frames.
    void sample() {
        ctx.pr = kReturn;
        sample_controller_edges_0600562A(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    // Reads one port without the sampling, so it relies on the record pointer that SetUp stores.
    // The result is the active-low word sign-extended to 32 bits.
    u32 read(u32 n) {
        ctx.r[4] = n;
        ctx.pr = kReturn;
        read_peripheral_buttons_06005520(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        return ctx.r[0];
    }
};

TEST_F(PadInput, held_and_newly_pressed_over_frames) {
    struct Frame {
        u16 pad1, pad2;  // active low, as the SMPC reports them
        u16 held1, pressed1, held2, pressed2;
    };
    // The rows are successive frames and depend on their order, since a press is a held bit that
    // was not held in the frame before. In the fourth, 0xFFF9 inverts to 0x0006; bit 2 was already
    // held, so only 0x0002 is newly pressed.
    const Frame frames[] = {
        {0xFFFF, 0xFFFF, 0, 0, 0, 0},
        {0xFFFB, 0xFFFF, 0x0004, 0x0004, 0, 0},
        {0xFFFB, 0x7FFF, 0x0004, 0, 0x8000, 0x8000},
        {0xFFF9, 0x7FFF, 0x0006, 0x0002, 0x8000, 0},
        {0xFFFF, 0xFFFF, 0, 0, 0, 0},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(testing::Message() << std::hex << f.pad1 << " " << f.pad2);
        buttons(0, f.pad1);
        buttons(1, f.pad2);
        const u32 sp = ctx.r[15];
        sample();
        EXPECT_EQ(ctx.r[15], sp);
        EXPECT_EQ(get16(kPad1 + pad_word::kHeld), f.held1);
        EXPECT_EQ(get16(kPad1 + pad_word::kPressed), f.pressed1);
        EXPECT_EQ(get16(kPad2 + pad_word::kHeld), f.held2);
        EXPECT_EQ(get16(kPad2 + pad_word::kPressed), f.pressed2);
    }
    EXPECT_EQ(get32(kPadRecordPointer), kRecords);
    // The last frame holds nothing, but the previous word still has the 0x0006 held in the frame
    // before it.
    EXPECT_EQ(get16(kPad1 + pad_word::kPrevious), 0x0006u);
}

TEST_F(PadInput, empty_port_0_marks_both_pads_not_connected) {
    // Only port 0 has a count of zero, yet both records must be overwritten. With every button
    // word at 0x0000, reading either record as it stands would show a fully pressed pad.
    port(0, 0xF0, 0);
    buttons(0, 0x0000);
    buttons(1, 0x0000);  // port 1 reports a pad with everything pressed
    sample();
    EXPECT_EQ(get16(kPad1 + pad_word::kHeld), 0u);
    EXPECT_EQ(get16(kPad2 + pad_word::kHeld), 0u);
    for (u32 n = 0; n < 2; n++) {
        SCOPED_TRACE(n);
        const u32 R = kRecords + 8 * n;
        EXPECT_EQ(get8(R + pr::kType), 0xF0u);
        EXPECT_EQ(get16(R + pr::kButtons), 0xFFFFu);
        EXPECT_EQ(get16(kPadDeviceKind + 2 * n), 3u);
        // The two axis bytes go to 0x80, the stick's centre, and the other two to zero, so a
        // missing device cannot look like a deflected stick.
        EXPECT_EQ(get32(R + 4), 0x80800000u);
    }
}

TEST_F(PadInput, devices_by_type_and_size) {
    struct Case {
        const char* name;
        u8 type, size;
        u32 result;
        u16 kind;
        u32 axes;  // the bytes at +4..+7 afterwards
    };
    // Bytes the device does not supply are replaced by neutral ones, 0x80 for the two axes and 0
    // for the rest. Three bytes therefore keep only 0x12, five keep 0x12, 0x34 and 0x56, and nine
    // keep the four. The unknown type also loses its stored 0xFFF0 and reads as nothing pressed.
    const Case cases[] = {
        {"digital", 0x00, 0x02, 0xFFFFFFF0, 0, 0x80800000},
        {"analog, three bytes: keeps the first axis", 0x10, 3, 0xFFFFFFF0, 0, 0x12800000},
        {"analog, five bytes", 0x10, 5, 0xFFFFFFF0, 2, 0x12345600},
        {"analog, nine bytes", 0x10, 9, 0xFFFFFFF0, 2, 0x12345678},
        {"analog, another size", 0x10, 4, 0xFFFFFFF0, 2, 0x12345678},
        {"unknown type", 0x20, 2, 0xFFFFFFFF, 3, 0x80800000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the record and its axis bytes, which the previous case may have neutralised in
        // place.
        SetUp();
        record(0, {c.type, c.size, 0xFF, 0xF0, 0x12, 0x34, 0x56, 0x78});
        EXPECT_EQ(read(0), c.result);
        EXPECT_EQ(get16(kPadDeviceKind), c.kind);
        EXPECT_EQ(get32(kRecords + 4), c.axes);
    }
}

TEST_F(PadInput, stick_presses_the_nearest_direction_outside_the_dead_zone) {
    struct Case {
        const char* name;
        u8 x, y;
        u32 result;
    };
    // The dead zone is tested on the distance, not on each axis: 60 right and 60 up gives 84,
    // which is outside although neither axis passes 64. Eighth 7 clears 0x8000 from 0xFFFF, and
    // the remaining 0x7FFF is positive as a signed word, so the upper half of the result is zero
    // there and 0xFFFF in the other rows.
    const Case cases[] = {
        {"centre", 0x80, 0x80, 0xFFFFFFFF},
        {"magnitude 64 is inside", 0x80 + 64, 0x80, 0xFFFFFFFF},
        {"magnitude 65 to the right: eighth 0", 0x80 + 65, 0x80, 0xFFFFFEFF},
        {"down: eighth 2", 0x80, 0x80 + 65, 0xFFFFFBFF},
        {"left: eighth 4", 0x80 - 65, 0x80, 0xFFFFEFFF},
        {"up and right: eighth 7, bit 15 cleared", 0x80 + 60, 0x80 - 60, 0x00007FFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        record(0, {0x10, 6, 0xFF, 0xFF, c.x, c.y, 0x55, 0x66});
        // Marks r12 to r14, and MACL below, so the checks after the call show that the stick path
        // gives them back to its caller unchanged.
        for (int i = 12; i <= 14; i++) ctx.r[i] = 0x200 + i;
        ctx.macl = 0x1234;
        const u32 sp = ctx.r[15];
        EXPECT_EQ(read(0), c.result);
        EXPECT_EQ(get16(kPadDeviceKind), 1u);
        EXPECT_EQ(get16(kRecords + pr::kButtons), 0xFFFFu);  // the record is not changed
        EXPECT_EQ(get16(kRecords + 6), 0x5566u);
        for (int i = 12; i <= 14; i++) EXPECT_EQ(ctx.r[i], 0x200u + i);
        EXPECT_EQ(ctx.macl, 0x1234u);
        EXPECT_EQ(ctx.r[15], sp);
        // The stick path makes calls of its own, which use PR, so it has to restore the return
        // address before it leaves.
        EXPECT_EQ(ctx.pr, kReturn);
    }
}

TEST_F(PadInput, not_connected_and_previous_records) {
    ctx.r[1] = 0x1111;
    ctx.r[4] = 1;
    f_060054E6(ctx);
    EXPECT_EQ(ctx.r[0], 0xFFFFu);
    EXPECT_EQ(ctx.r[1], 0x1111u);
    EXPECT_EQ(get32(kRecords + 8), 0xF002FFFFu);
    EXPECT_EQ(get32(kRecords + 12), 0x80800000u);
    EXPECT_EQ(get16(kPadDeviceKind + 2), 3u);
    // Port 1 was passed in r4, so a wrong record offset would show up as a change in port 0.
    EXPECT_EQ(get32(kRecords), 0x0002FFFFu);  // port 0 untouched

    put32(kPadRecordPointer, kRecords);
    // Record 1 now differs from the not-connected one, so the copy is checked on fresh data. Its
    // last two bytes, 0x00 and 0x80, match the 0x0080 expected in r0.
    record(1, {0x10, 0x06, 0x9A, 0xBC, 0x80, 0x80, 0x00, 0x80});
    f_060056C8(ctx);
    for (u32 k = 0; k < 16; k++) EXPECT_EQ(get8(kPreviousPadRecords + k), get8(kRecords + k)) << k;
    EXPECT_EQ(ctx.r[0], 0x0080u);
}

TEST_F(PadInput, low_lag_input_replaces_a_digital_pads_word_in_its_record) {
    // With nothing held on the live pads the hook answers "nothing pressed".
    const SmpcLinks saved = smpc_links();
    SmpcLinks links = saved;
    links.low_lag_combat = [] { return true; };
    smpc_set_links(links);
    struct Case {
        const char* name;
        u8 type, size;
        u32 result;
        u16 stored;
    };
    // Both rows store 0xFFF0, four buttons pressed, while the live word is 0xFFFF, so the result
    // alone tells which of the two was used.
    const Case cases[] = {
        {"digital pad: the live word, written back", 0x00, 0x02, 0xFFFFFFFF, 0xFFFF},
        {"analog device: the stored word", 0x10, 0x05, 0xFFFFFFF0, 0xFFF0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        record(0, {c.type, c.size, 0xFF, 0xF0, 0x80, 0x80, 0, 0});
        EXPECT_EQ(read(0), c.result);
        EXPECT_EQ(get16(kRecords + pr::kButtons), c.stored);
    }
    smpc_set_links(saved);
}

TEST_F(PadInput, branch_tier_polls_before_each_call) {
    // The sampling's two calls, and in the stick path the branch and its two calls.
    record(0, {0x10, 6, 0xFF, 0xFF, 0x80, 0x80, 0, 0});
    sample();
    // Only port 0 takes the stick path. Its stick is centred, so the polls of that path are
    // charged even when no direction is pressed.
    EXPECT_EQ(ticks(), 2 + 3);
}

}  // namespace
