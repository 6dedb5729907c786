// The visibility tests: the limits of the screen tests (off on the limit) and
// of the view volume (inside on the limit), the margin's low 16 bits, the
// widening below z = 0, the cut-off at 512.0, the camera gate and the web-lock
// exemption of the slot forms.
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;

// The record lies 0x10 bytes into the slot at kSlot, so the slot forms and the record forms can be
// tested on the same memory.
constexpr u32 kRecord = 0x06030010;
constexpr u32 kSlot = 0x06030000;
constexpr u32 kCameraZ = 0x060900E8;
constexpr u32 kWebLock = 0x060214E0;
constexpr u32 kHidden = 0xFFFFFFFF;

int g_lock_calls;
u32 g_lock_answer;
// Answers the web-lock search with a preset value. It also counts the calls and checks that the
// slot's address is passed, not its record's.
void lock_stand_in(SH2Context& ctx) {
    g_lock_calls++;
    EXPECT_EQ(ctx.r[4], kSlot);
    ctx.r[0] = g_lock_answer;
    rts(ctx);
}

class Visibility : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_lock_calls = 0;
        g_lock_answer = 0;
        stand_in(kWebLock, lock_stand_in);
    }
    // Fills what the screen tests read: a size byte, a zoom where 256 is 1.0, and a signed 16-bit
    // screen position.
    void screen_record(u32 size, u32 zoom, u32 x, u32 y) {
        put_bytes(kRecord, {u8(size)});
        put16(kRecord + 0x50, zoom);
        put16(kRecord + 0x0C, x);
        put16(kRecord + 0x0E, y);
    }
    // Fills the same size byte but a position in 16.16 fixed point, for the view volume tests.
    void position(u32 base, u32 x, u32 y, u32 z, u32 size) {
        put_bytes(base, {u8(size)});
        put32(base + 0x24, x);
        put32(base + 0x28, y);
        put32(base + 0x2C, z);
    }
    // The default r5 is a pattern whose low half is a large positive number. If a form without a
    // margin used it as one, the cases expected to be hidden would pass.
    u32 run(SH2Fn fn, u32 r4, u32 r5 = 0x5A5A5A5A) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        ctx.pc = 0;
        mark_saved();
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        expect_saved();
        return ctx.r[0];
    }
};

// The limits are 176 across and 112 down, each plus size x zoom / 256, and the position must stay
// strictly below them. Size 255 at zoom 0x7FFF widens by 32639, which makes 32815 and so still
// admits 32768.
TEST_F(Visibility, screen_test_widens_by_the_projected_size_and_counts_the_limit_as_off) {
    struct Case {
        u32 size, zoom, x, y, result;
    } const cases[] = {
        {0, 0, 175, 0, 0},
        {0, 0, 176, 0, kHidden},
        {0, 0, u32(-176) & 0xFFFF, 0, kHidden},
        {0, 0, 0, 111, 0},
        {0, 0, 0, u32(-112) & 0xFFFF, kHidden},
        {10, 256, 185, 121, 0}, // zoom 256 widens by exactly the size byte
        {10, 256, 186, 0, kHidden},
        {10, 256, 0, 122, kHidden},
        {32, 0x0180, 223, 0, 0}, // 32 x 1.5 = 48
        {32, 0x0180, 224, 0, kHidden},
        {20, 0xFF00, 155, 0, 0}, // a negative zoom narrows
        {20, 0xFF00, 156, 0, kHidden},
        {255, 0x7FFF, 0x8000, 0, 0}, // x -32768 is tested as 32768
        {0, 0, 0x8000, 0, kHidden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.zoom << " " << c.x << " " << c.y);
        screen_record(c.size, c.zoom, c.x, c.y);
        EXPECT_EQ(run(f_0604EBFC, kRecord), c.result);
    }
}

// Only the low half of r5 counts: 0x00010005 is 5 and moves the limits to 181 and 117, while
// 0x0000FFFF is -1 and moves them to 175 and 111. At -112 the vertical limit is 0, which even y 0
// does not stay below.
TEST_F(Visibility, margin_test_takes_the_low_half_of_r5_signed) {
    struct Case {
        u32 margin, x, y, result;
    } const cases[] = {
        {0x00010005, 180, 0, 0},       {0x00010005, 181, 0, kHidden}, {0x00010005, 0, 116, 0},
        {0x00010005, 0, 117, kHidden}, {0x0000FFFF, 174, 110, 0},     {0x0000FFFF, 175, 0, kHidden},
        {0x0000FFFF, 0, 111, kHidden}, {u32(-112), 0, 0, kHidden}, // no record passes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.margin << " " << c.x << " " << c.y);
        screen_record(200, 0x7FFF, c.x, c.y); // the size takes no part
        EXPECT_EQ(run(f_0604EC70, kRecord, c.margin), c.result);
    }
}

// The depth is the camera's z minus the record's, as a signed 32-bit number, and a negative depth
// hides the record before the screen test. In the last row 0x7FFFFFFF minus -1 wraps to
// 0x80000000.
TEST_F(Visibility, camera_gate_runs_the_screen_test_from_depth_zero_on) {
    struct Case {
        u32 camera, z, x, result;
    } const cases[] = {
        {0x00100000, 0x00100000, 0, 0},         // depth 0
        {0x00100000, 0x00100001, 0, kHidden},   // 1/65536 behind
        {0x00100000, 0x00000000, 176, kHidden}, // in front, off screen
        {0x7FFFFFFF, 0xFFFFFFFF, 0, kHidden},   // the depth wraps negative
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.camera << " " << c.z);
        put32(kCameraZ, c.camera);
        screen_record(0, 0, c.x, 0);
        put32(kRecord + 0x2C, c.z);
        EXPECT_EQ(run(f_0604EBBA, kRecord), c.result);
    }
}

// The limits are 176 x F and 112 x F, with margin and size added to the 176 and 112 first. F is
// 2.0 from z = 0 up. Below that, z is rounded down to whole units and each unit adds 1/256, so
// -1/65536 counts as -1 and gives 0x20100, and -256.0 gives 3.0.
TEST_F(Visibility, view_volume_widens_below_zero_and_counts_the_limit_as_inside) {
    struct Case {
        u32 x, y, z, size, margin, result;
    } const cases[] = {
        {0, 112 * 0x20000, 0, 0, 0, 0}, // F = 2.0, on the limit
        {0, 112 * 0x20000 + 1, 0, 0, 0, kHidden},
        {0, u32(-(112 * 0x20000)), 0, 0, 0, 0},
        {176 * 0x20000, 0, 0, 0, 0, 0},
        {176 * 0x20000 + 1, 0, 0, 0, 0, kHidden},
        {0, 112 * 0x20100, 0xFFFFFFFF, 0, 0, 0}, // just below zero: F = 0x20100
        {0, 112 * 0x20100 + 1, 0xFFFFFFFF, 0, 0, kHidden},
        {0, 112 * 0x30000, 0xFF000000, 0, 0, 0}, // -256.0: F = 3.0
        {0, 112 * 0x30000 + 1, 0xFF000000, 0, 0, kHidden},
        {0, 117 * 0x20000, 0, 0, 0x00010005, 0}, // margin 5
        {0, 117 * 0x20000 + 1, 0, 0, 0x00010005, kHidden},
        {0, 111 * 0x20000, 0, 0, 0x0000FFFF, 0}, // margin -1
        {0, 111 * 0x20000 + 1, 0, 0, 0x0000FFFF, kHidden},
        {0, 122 * 0x20000, 0, 10, 0, 0}, // the size byte widens
        {186 * 0x20000 + 1, 0, 0, 10, 0, kHidden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z << " " << c.margin);
        position(kRecord, c.x, c.y, c.z, c.size);
        EXPECT_EQ(run(f_0604ED9E, kRecord, c.margin), c.result);
    }
}

// Both ends of the range, 512.0 and -512.0, still pass the cut-off; one step beyond is hidden even
// at the centre of the view.
TEST_F(Visibility, cut_off_at_512_on_either_side_before_the_view_volume) {
    struct Case {
        u32 y, z, result;
    } const cases[] = {
        {0, 0x02000000, 0},
        {0, 0x02000001, kHidden},
        {112 * 0x40000, 0xFE000000, 0}, // -512.0 passes with F = 4.0
        {112 * 0x40000 + 1, 0xFE000000, kHidden},
        {0, 0xFDFFFFFF, kHidden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " " << c.z);
        position(kRecord, 0, c.y, c.z, 0);
        // A margin of 0x50 would let the fourth case through, one step over its limit, so its
        // hidden result shows that r5 is ignored.
        EXPECT_EQ(run(f_0604ECF0, kRecord, 0x00000050), c.result) << "r5 is no margin here";
    }
}

// The combined form looks for the lock, then applies the cut-off, then runs the slot form, which
// looks again. That is why a slot within the cut-off costs two searches, and a held or cut-off
// slot just one.
TEST_F(Visibility, slot_forms_exempt_a_web_locked_slot_and_test_its_record) {
    struct Case {
        u32 lock, x, z;
        u32 plain, cut; // results of the slot form and the combined form
        int plain_searches, cut_searches;
    } const cases[] = {
        {kHidden, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 1, 1}, // held: visible wherever it is
        {0, 0, 0x03000000, 0, kHidden, 1, 1},          // beyond the cut-off
        {0, 176 * 0x20000, 0, 0, 0, 1, 2},             // on the limit, searched twice
        {0, 176 * 0x20000 + 1, 0, kHidden, kHidden, 1, 2},
        {1, 176 * 0x20000 + 1, 0, kHidden, kHidden, 1, 2}, // only -1 exempts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lock << " " << c.x << " " << c.z);
        g_lock_answer = c.lock;
        // The position goes into the record inside the slot, while the calls below pass the slot
        // itself.
        position(kSlot + 0x10, c.x, 0, c.z, 0);
        g_lock_calls = 0;
        EXPECT_EQ(run(f_0604ED24, kSlot), c.plain);
        EXPECT_EQ(g_lock_calls, c.plain_searches);
        g_lock_calls = 0;
        EXPECT_EQ(run(f_0604ECB6, kSlot), c.cut);
        EXPECT_EQ(g_lock_calls, c.cut_searches);
    }
}

} // namespace
