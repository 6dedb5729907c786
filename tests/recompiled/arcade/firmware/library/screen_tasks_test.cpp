// The background screens' task steps: the rotation-screen spin-in, the NBG0
// and NBG1 zoom sequences and the rotation background's start.
#include "tests/recompiled/arcade/firmware/library/library_fixture.h"

namespace {
using namespace library_test;
using namespace p_firmware;

constexpr u32 kRecord = 0x06035000;
constexpr u32 kBlock = 0x06040000;
constexpr u32 kImage = 0x06033480;
constexpr u32 kRotation = 0x060386A4;
constexpr u32 kFaderRecord = 0x06035100, kFaderBlock = 0x06040800;

// Drives a task routine one call at a time with r4 on a record whose block pointer leads to
// kBlock. The step byte in the record carries the state from call to call, and results are read
// back from the block, the rotation table and the VDP2 image.
class ScreenTask : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        put32(kRecord + kTaskBlock, kBlock);
        put32(kCabinetVdp2Image, kImage);
        put32(kCabinetRotationTable, kRotation);
        // A sine table with recognisable entries: entry i holds i.
        for (u32 i = 0; i < 5120; i++)
            put16(kCabinetSineTable + 2 * i, i);
    }
    // Forces the state before the call, for entering a sequence in the middle. again() keeps the
    // state the last call left, which the timelines depend on.
    void step(SH2Fn fn, u32 state) {
        put8(kRecord + kTaskStep, state);
        again(fn);
    }
    void again(SH2Fn fn) {
        ctx.r[4] = kRecord;
        mark_saved();
        run(fn);
        expect_saved();
    }
    u32 state() const { return get8(kRecord + kTaskStep); }
    u32 rotation(u32 field) const { return get32(kRotation + field); }
    u32 image16(u32 offset) const { return get16(kImage + offset); }
};

// Rotation-screen spin-in.

TEST_F(ScreenTask, spin_in_runs_its_schedule_for_both_layouts) {
    struct Case {
        // Both layouts take 60 spin steps of 0x444, and 60 * 0x444 = 0xFFF0. Layout 1 starts the
        // angle at 0x4000 and the zoom at 0x4400, so it ends at 0x13FF0, kept as the half-word
        // 0x3FF0, and at 0x143F0.
        u32 layout, first_angle, first_zoom, last_angle, last_zoom, hold_angle, row;
    } cases[] = {{0, 0x444, 0x444, 0xFFF0, 0xFFF0, 0, 22}, {1, 0x4444, 0x4844, 0x3FF0, 0x143F0, 0x4000, 36}};
    for (const Case& c : cases) {
        SetUp();
        put32(kFaderRecord + kTaskBlock, kFaderBlock);
        std::vector<u32> levels;
        // The level is read inside the call because later steps overwrite the list memory. The
        // address test leaves out calls made for other lists.
        stand_in<kCabRotationList>([&](SH2Context& x) {
            if (x.r[4] == kSpinLevelList) levels.push_back(get32(kSpinLevelList + 4));
        });
        stand_in<kCabRotationReset>();
        stand_in<kCabRotationPlanes>();
        stand_in<kCabMakeTask>([](SH2Context& x) { x.r[0] = kFaderRecord; });
        stand_in<p_cabinet::kit::kStringPrinter>();
        stand_in<kCabEndDeeperTasks>();
        put8(kCabinetLayout, c.layout);
        put8(kRecord + kTaskStep, 0);
        again(f_00009CD8);
        EXPECT_EQ(state(), 1u);
        // Call 1 stores 329, and the 329 calls from 2 to 330 use it up. The loop below therefore
        // stops one call short of the end.
        EXPECT_EQ(get32(kBlock + 84), 329u);
        EXPECT_EQ(get32(kSpinLevelList), 45u);
        EXPECT_EQ(get32(kSpinLevelList + 4), 15u);
        for (u32 k = 2; k <= 329; k++)
            again(f_00009CD8);
        EXPECT_TRUE(g_calls.empty());
        again(f_00009CD8); // call 330: the wait ends
        EXPECT_EQ(state(), 2u);
        EXPECT_TRUE(g_calls.empty());
        again(f_00009CD8); // call 331: set-up and the first spin step
        EXPECT_EQ(state(), 3u);
        ASSERT_EQ(levels, std::vector<u32>{10});
        EXPECT_EQ(get32(kFaderBlock + 28), u32(-6));
        EXPECT_EQ(g_calls[2].stack[3], 0x25E40000u);
        EXPECT_EQ(g_calls[2].r7, 0x25E40000u);
        EXPECT_EQ(get16(kBlock + 24), c.first_angle) << c.layout;
        EXPECT_EQ(get32(kBlock + 96), c.first_zoom) << c.layout;
        EXPECT_EQ(rotation(0), c.layout ? 0xFFDC0000u : 0u);
        for (u32 k = 332; k <= 390; k++)
            again(f_00009CD8);
        EXPECT_EQ(state(), 4u);
        EXPECT_EQ(get16(kBlock + 24), c.last_angle) << c.layout;
        EXPECT_EQ(get32(kBlock + 96), c.last_zoom) << c.layout;
        // The matrix of the last spin step: cos and sin entries >> 7 times zoom >> 8.
        const u32 i = c.last_angle >> 4;
        const u32 zz = c.last_zoom >> 8;
        EXPECT_EQ(rotation(28), ((i + 1024) >> 7) * zz);
        EXPECT_EQ(rotation(32), (i >> 7) * zz);
        EXPECT_EQ(rotation(40), 0 - (i >> 7) * zz);
        put32(kRotation + 0, 0x1234);
        again(f_00009CD8); // 391: hold
        EXPECT_EQ(calls_of(p_cabinet::kit::kStringPrinter), 0u);
        again(f_00009CD8); // 392: hold and print
        // The hold uses the exact angle 0 or 0x4000 instead of the last step's, but keeps the last
        // zoom. Layout 1 gives h = 1024 and (2048 >> 7) * 323 = 5168.
        const u32 h = c.hold_angle >> 4;
        EXPECT_EQ(rotation(44), ((h + 1024) >> 7) * zz);
        EXPECT_EQ(rotation(0), 0x1234u); // Xst written only in the set-up
        ASSERT_EQ(calls_of(p_cabinet::kit::kStringPrinter), 1u);
        EXPECT_EQ(g_calls.back().r4, 0x7000u);
        EXPECT_EQ(get32(kCabinetColumn), 32u);
        EXPECT_EQ(get32(kCabinetRow), c.row);
        EXPECT_EQ(state(), 5u);
        again(f_00009CD8); // 393: the first fade step, angle 0x3E00
        EXPECT_EQ(image16(0x114), (0x3E00u >> 4) >> 7);
        EXPECT_EQ(levels.back(), ((0x3E00u >> 4) >> 7) >> 3);
        // With 0 in entry 0, a last step that read the table would also leave zeros. 0x7FFF >> 7
        // is 255, so the zeros expected after call 424 have to be set outright.
        put16(kCabinetSineTable, 0x7FFF); // entry 0 is not 0
        for (u32 k = 394; k <= 423; k++)
            again(f_00009CD8);
        EXPECT_EQ(calls_of(kCabEndDeeperTasks), 0u);
        ctx.r[4] = kRecord;
        mark_saved();
        run(f_00009CD8); // 424: the last step jumps to the task ender
        expect_saved();
        EXPECT_EQ(state(), 6u);
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(image16(0x114 + 2 * k), 0u);
        ASSERT_EQ(calls_of(kCabEndDeeperTasks), 1u);
        EXPECT_EQ(g_calls.back().r4, 8u);
        // The caller's own return address in PR shows a jump and not a call: the ender returns
        // straight to whoever ran the step.
        EXPECT_EQ(g_calls.back().pr, kReturn);
        EXPECT_EQ(get16(kBlock + 26), 0x8000u);
        g_calls.clear();
        for (u32 s : {6u, 7u, 0xFFu}) {
            step(f_00009CD8, s);
            EXPECT_TRUE(g_calls.empty());
        }
    }
}

// NBG0 and NBG1 zoom sequences.

struct ZoomCase {
    SH2Fn fn;
    u32 layout, wait, list_routine, map_routine, zoom_routine, list, lowest, last_scale, screen, fixed_x, fixed_y;
    bool y_four_times;
};

TEST_F(ScreenTask, zoom_sequences_follow_their_timelines) {
    const ZoomCase cases[] = {
        {f_0000A170, 0, 180, kCabNbg0List, kCabMapNbg0, kCabZoomNbg0, kNbg0LevelList, 10, 0x17200, 0, 0, 112, false},
        {f_0000A170, 1, 180, kCabNbg0List, kCabMapNbg0, kCabZoomNbg0, kNbg0LevelList, 10, 0x17200, 0, 0, 112, false},
        {f_0000A34A, 0, 240, kCabNbg1List, kCabMapNbg1, kCabZoomNbg1, kNbg1LevelList, 8, 0x13400, 1, 351, 112, false},
        {f_0000A34A, 0xFF, 240, kCabNbg1List, kCabMapNbg1, kCabZoomNbg1, kNbg1LevelList, 8, 0x13400, 1, 351, 176,
         true},
    };
    for (const ZoomCase& c : cases) {
        SetUp();
        std::vector<i32> levels;
        auto list = [&, l = c.list](SH2Context& x) {
            if (x.r[4] == l) levels.push_back(i32(get32(l + 4)));
        };
        if (c.screen == 0) {
            stand_in<kCabNbg0List>(list);
            stand_in<kCabMapNbg0>();
            stand_in<kCabZoomNbg0>();
        } else {
            stand_in<kCabNbg1List>(list);
            stand_in<kCabMapNbg1>();
            stand_in<kCabZoomNbg1>();
        }
        stand_in<kCabScreenOff>();
        put8(kCabinetLayout, c.layout);
        for (u32 k = 0; k < 3; k++)
            put16(kImage + 0x114 + 2 * k, 0x55);
        step(c.fn, 0);
        EXPECT_EQ(state(), 1u);
        EXPECT_EQ(get32(kBlock + 84), c.wait);
        EXPECT_EQ(get32(c.list), 45u);
        EXPECT_EQ(get32(c.list + 4), 31u);
        // The 0x55 planted above survives only in the NBG1 sequence with layout 0; the other cases
        // zero the word in their first step.
        const bool cleared = c.screen == 0 || c.layout != 0;
        EXPECT_EQ(image16(0x114), cleared ? 0u : 0x55u);
        EXPECT_EQ(calls_of(c.list_routine), c.screen == 0 ? 1u : 0u);
        for (u32 k = 1; k < c.wait; k++)
            again(c.fn);
        EXPECT_EQ(calls_of(c.map_routine), 0u);
        again(c.fn);
        ASSERT_EQ(calls_of(c.map_routine), 1u);
        EXPECT_EQ(g_calls.back().r7, 0x25E64000u);
        EXPECT_EQ(state(), 2u);
        EXPECT_EQ(get8(kBlock + 43), 30u);
        g_calls.clear();
        // Step 2, 60 calls: the level falls on even frames, not below the lowest.
        for (u32 k = 0; k < 60; k++) {
            // Half of the 60 frames are even, so an unbounded fall from 30 would reach 0. The
            // floor of 10 is met at frame 38 and the floor of 8 at frame 42.
            put32(kCabinetFrameCounter, k);
            again(c.fn);
        }
        EXPECT_EQ(levels.front(), 29);
        EXPECT_EQ(levels.back(), i32(c.lowest));
        EXPECT_EQ(state(), 3u);
        // The test leaves the frame counter at 59, an odd frame, so the climb back to 31 does not
        // wait for even frames as the fall did.
        for (u32 k = 0; k < 30; k++)
            again(c.fn);
        EXPECT_EQ(levels.back(), 31);
        EXPECT_EQ(state(), 4u);
        EXPECT_EQ(get32(kBlock + 84), 60u);
        // The step ends with a zoom call and then the jump to the screen-off routine, so the last
        // zoom is the second entry from the end.
        const Call& last_zoom = g_calls[g_calls.size() - 2];
        EXPECT_EQ(last_zoom.address, c.zoom_routine);
        EXPECT_EQ(last_zoom.r4, c.fixed_x);
        EXPECT_EQ(last_zoom.r5, c.fixed_y);
        EXPECT_EQ(last_zoom.stack[0], c.last_scale);
        EXPECT_EQ(last_zoom.stack[1], c.y_four_times ? 4 * c.last_scale : c.last_scale);
        const Call& off = g_calls.back();
        EXPECT_EQ(off.address, kCabScreenOff);
        EXPECT_EQ(off.r4, c.screen);
        EXPECT_EQ(off.pr, kReturn);
        g_calls.clear();
        for (u32 s : {4u, 5u, 255u}) {
            step(c.fn, s);
            EXPECT_TRUE(g_calls.empty());
        }
    }
}

TEST_F(ScreenTask, zoom_levels_stay_within_their_bounds) {
    stand_in<kCabNbg0List>();
    stand_in<kCabZoomNbg0>();
    put32(kBlock + 84, 5);
    put8(kBlock + 43, 10);
    step(f_0000A170, 2);
    EXPECT_EQ(get32(kNbg0LevelList + 4), 10u);
    put8(kBlock + 43, 31);
    step(f_0000A170, 3);
    EXPECT_EQ(get32(kNbg0LevelList + 4), 31u);
    // 11 is still one above the floor, so only the odd frame can hold it there.
    put8(kBlock + 43, 11);
    put32(kCabinetFrameCounter, 1);
    step(f_0000A170, 2);
    EXPECT_EQ(get32(kNbg0LevelList + 4), 11u); // odd frame: no change
}

// Rotation background start.

TEST_F(ScreenTask, rotation_background_start_sets_the_upright_matrix) {
    struct Case {
        // The non-zero layouts turn the matrix by a quarter: the sine entry goes from 0 to 1024
        // and the cosine entry from 1024 to 2048. Entries are doubled, so that cosine term is
        // 4096. The xst value 0xFFC00000 is -64 in 16.16 form.
        u32 layout, cos_entry, sin_entry, xst;
    } cases[] = {{0, 1024, 0, 0}, {1, 2048, 1024, 0xFFC00000}, {0x80, 2048, 1024, 0xFFC00000},
                 {0xFF, 2048, 1024, 0xFFC00000}};
    for (const Case& c : cases) {
        SetUp();
        // With 0 returned for the block, the routine must still write the matrix and put the
        // scroll routine's address in the record's first long.
        stand_in<kCabClearedBlock>([](SH2Context& x) { x.r[0] = 0; }); // no free block
        put8(kCabinetLayout, c.layout);
        put32(kRotation + 4, 0x777);
        ctx.r[4] = kRecord;
        ctx.r[14] = 0xA5A5000E;
        run(f_0000B92C);
        EXPECT_EQ(ctx.r[14], 0xA5A5000Eu);
        EXPECT_EQ(ctx.r[15], kStack);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].pr, 0xB93Cu);
        EXPECT_EQ(g_calls[0].r4, kRecord);
        EXPECT_EQ(g_calls[0].r6, 0xE8u);
        EXPECT_EQ(get32(kRecord), kCabRotationScroll);
        EXPECT_EQ(rotation(28), 2 * c.cos_entry);
        EXPECT_EQ(rotation(44), 2 * c.cos_entry);
        EXPECT_EQ(rotation(32), 2 * c.sin_entry);
        EXPECT_EQ(rotation(40), 0 - 2 * c.sin_entry);
        EXPECT_EQ(rotation(0), c.xst);
        EXPECT_EQ(rotation(4), 0u);
    }
}

} // namespace
