// The test-pattern page: its entry and exit, the colour bars' geometry and
// polygons, the cross-hatch grid and the text strips cleared out of it.
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kClockService = 0x06030300;

// A line or rectangle call: r4-r7 and the long its caller pushed.
struct Shape {
    u32 at, r4, r5, r6, r7, pushed;
    bool operator==(const Shape&) const = default;
};
std::vector<Shape> g_shapes;
template <u32 A>
void shape_recorder(SH2Context& ctx) {
    // The stack is read on entry, when the caller's pushed long is still on top; for the line and
    // the rectangle it is the colour.
    g_shapes.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], get32(ctx.r[15])});
    rts(ctx);
}

class PatternsTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_shapes.clear();
        for (u32 a : {0x06019530u, 0x060182D0u, 0x06017DF4u, 0x060184B8u, 0x06014164u, 0x06013AC4u, 0x060194DCu,
                      0x06019430u})
            stand_in(a, [](SH2Context& c) { rts(c); });
        stand_in(kit::kFieldWait, recorder<kit::kFieldWait>);
        stand_in(0x060192D2, shape_recorder<0x060192D2>);
        stand_in(0x06018D34, shape_recorder<0x06018D34>);
    }
    void press(u32 bits) { put16(kMenuSwitches + kPressedOffset, bits); }
    // Lines and rectangles share one list; this picks out one kind and keeps the order of the
    // calls, so indexes into the result follow the drawing order.
    std::vector<Shape> of(u32 at) const {
        std::vector<Shape> out;
        for (const Shape& s : g_shapes)
            if (s.at == at) out.push_back(s);
        return out;
    }
};

TEST_F(PatternsTest, PageSwitchesPatternsAndPutsTheScreenBack) {
    static std::vector<u32> shown;
    static std::vector<u32> results;
    shown.clear();
    // One result is used up per pattern shown, and the third has to end the page: a fourth run
    // would read past the end of this list.
    results = {0, 0, 1}; // move, move, select
    const auto pattern = [](SH2Context& c) {
        shown.push_back(c.pr);
        // The flag is set to 1 before the page runs, must be 0 while a pattern is shown, and is
        // back at 1 after the page.
        EXPECT_EQ(get8(kDoubleInterlace), 0u);
        c.r[0] = results[shown.size() - 1];
        rts(c);
    };
    stand_in(0x06018E0C, pattern);
    stand_in(0x060191B8, pattern);
    stand_in(kClockService, recorder<kClockService>);
    put32(service::kClockChangeVector, kClockService);
    put8(kDoubleInterlace, 1);
    put16(kVdp2Image, 0x80C1);
    for (u32 k = 0; k < 4; k++)
        put16(kVdp2Image + 0xF0 + 2 * k, 0x0505);
    mark_saved();
    run(f_06018CA4);
    expect_saved();
    // The return addresses tell the two patterns apart: a move switches from the first to the
    // second and back, and select leaves from the first.
    EXPECT_EQ(shown, (std::vector<u32>{0x06018CD6, 0x06018CE2, 0x06018CD6}));
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].r4, 0u);
    EXPECT_EQ(g_calls[1].r4, 1u);
    // The display bit 0x8000 is dropped on the way out while 0x00C1 stays.
    EXPECT_EQ(get16(kVdp2Image), 0x00C1u);
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(get16(kVdp2Image + 0xF0 + 2 * k), 0u);
    EXPECT_EQ(get8(kDoubleInterlace), 1u);
}

TEST_F(PatternsTest, ColourBarsSplitFractionalStepsByShifting) {
    put8(kBarHeights, 20);
    // Origin x and step are 16.16 fixed point, but origin y is a plain integer: 0xFF70 is -144 and
    // the fraction 0x8000 adds a half, giving -143.5.
    put_longs(kBarOrigins, {0xFF708000, 0xFFFFFFD8}); // a = -143.5, y0 = -40
    put32(kBarSteps, 0x00098000);                    // s = 9.5
    press(kSelectBits);
    run(f_06018E0C);
    EXPECT_EQ(ctx.r[0], 1u);
    // The frame: xl = -143 by division, xr = 160 - 1; y1 = y0 + 4h - 1.
    const std::vector<Shape> lines = of(0x060192D2);
    ASSERT_EQ(lines.size(), 4u);
    // Frame lines use screen coordinates with the centre at (160, 112): x is 160 - 143 = 17 and y
    // is 112 - 40 = 72. The bottom is -40 + 80 - 1 = 39, or 151 on the screen.
    EXPECT_EQ(lines[0], (Shape{0x060192D2, 17, 72, 319, 72, 1}));
    EXPECT_EQ(lines[1], (Shape{0x060192D2, 17, 151, 319, 151, 1}));
    EXPECT_EQ(lines[2], (Shape{0x060192D2, 17, 72, 17, 151, 1}));
    EXPECT_EQ(lines[3], (Shape{0x060192D2, 319, 72, 319, 151, 1}));
    const std::vector<Shape> bars = of(0x06018D34);
    // Four rows of 32 bars. Edges are rounded down by the shift: -143.5 gives -144, -134 stays,
    // -124.5 gives -125, so the widths alternate 10, 9, 10 and no gap opens between neighbours.
    ASSERT_EQ(bars.size(), 128u);
    EXPECT_EQ(bars[0], (Shape{0x06018D34, u32(-144), u32(-40), 10, 20, 0}));
    EXPECT_EQ(bars[1], (Shape{0x06018D34, u32(-134), u32(-40), 9, 20, 0x421}));
    EXPECT_EQ(bars[2].r6, 10u);
    // The first row is grey: each step adds 0x421, one unit in all three five-bit colour fields.
    // The next rows step a single field, shifted by 0, 5 and 10 bits.
    EXPECT_EQ(bars[31].pushed, 31u * 0x421);
    EXPECT_EQ(bars[32 + 5], (Shape{0x06018D34, bars[5].r4, u32(-20), bars[5].r6, 20, 5}));
    EXPECT_EQ(bars[64 + 5].pushed, 5u << 5);
    EXPECT_EQ(bars[96 + 31], (Shape{0x06018D34, bars[31].r4, 20, bars[31].r6, 20, 31u << 10}));
    EXPECT_EQ(g_calls.size(), 1u); // one field wait in the frame that ends it
}

TEST_F(PatternsTest, ColourBarsOnTheTurnedScreenAndBothInputs) {
    put8(kLayoutByte, 1);
    // The turned layout reads the second entry of each table: height at +1, the origin pair at +8
    // and the step at +4.
    put8(kBarHeights + 1, 10);
    put_longs(kBarOrigins + 8, {0xFF800000, 0xFFFFFFEC}); // a = -128, y0 = -20
    put32(kBarSteps + 4, 0x00080000);
    press(kSelectBits | kMoveBits);
    run(f_06018E0C);
    // Select alone gives 1 and ends the page; with both inputs pressed the move wins and the
    // result is 0.
    EXPECT_EQ(ctx.r[0], 0u);
    const std::vector<Shape> lines = of(0x060192D2);
    ASSERT_EQ(lines.size(), 4u);
    // xl = -128, xr = 127, y1 = 19: (160 - y, 112 + x).
    EXPECT_EQ(lines[0], (Shape{0x060192D2, 180, u32(-16), 141, u32(-16), 1}));
    EXPECT_EQ(lines[3], (Shape{0x060192D2, 141, u32(-16), 141, 239, 1}));
    EXPECT_EQ(of(0x06018D34)[31].r6, 8u);
}

TEST_F(PatternsTest, BarRectangleBecomesAQueuedPolygon) {
    struct Case {
        const char* why;
        u32 layout, x, y, w, h;
        std::vector<i16> vertices;
    };
    // Corners run from top right to bottom right, bottom left and top left, with the far edge at x
    // + w - 1: -144 + 10 - 1 = -135. Turned, a point (x, y) becomes (-y, x). A width of 0 is not
    // rejected; it puts the right edge at 2, left of the left edge at 3.
    const Case cases[] = {
        {"upright", 0, u32(-144), u32(-40), 10, 20, {-135, -40, -135, -21, -144, -21, -144, -40}},
        {"turned", 1, 5, 7, 4, 3, {-7, 5, -7, 8, -9, 8, -9, 5}},
        {"no width", 0, 3, 4, 0, 2, {2, 4, 2, 5, 3, 5, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        put32(kCommandCursor, 0x06039AA0);
        put32(kNodeCursor, 0x060355F0);
        // The head of the list the polygon joins. The new node goes in front: it takes the old
        // head as its link, points to the command, and becomes the head.
        put32(0x06034630, 0x0603AAAA);
        put8(kLayoutByte, c.layout);
        // Just the low half-word is used as the colour, and bit 0x8000 is added to it: 0x0123 is
        // stored as 0x8123.
        push(ctx, 0xABCD0123);
        mark_saved();
        ctx.r[4] = c.x;
        ctx.r[5] = c.y;
        ctx.r[6] = c.w;
        ctx.r[7] = c.h;
        run(f_06018D34);
        ctx.r[15] += 4;
        expect_saved();
        // One polygon uses 32 bytes of command and 8 bytes of node; both cursors must move on, or
        // the next polygon would overwrite this one.
        EXPECT_EQ(get32(kCommandCursor), 0x06039AC0u);
        EXPECT_EQ(get32(kNodeCursor), 0x060355F8u);
        EXPECT_EQ(get32(0x06034630), 0x060355F0u);
        EXPECT_EQ(get32(0x060355F0), 0x0603AAAAu);
        EXPECT_EQ(get32(0x060355F4), 0x06039AA0u);
        EXPECT_EQ(get16(0x06039AA0), 0x0004u);
        EXPECT_EQ(get16(0x06039AA4), 0x04C0u);
        EXPECT_EQ(get16(0x06039AA6), 0x8123u);
        for (u32 k = 0; k < 8; k++)
            EXPECT_EQ(get16(0x06039AAC + 2 * k), u32(u16(c.vertices[k]))) << k;
    }
}

TEST_F(PatternsTest, CrossHatchGridReachesEveryEdge) {
    press(kMoveBits);
    run(f_060191B8);
    EXPECT_EQ(ctx.r[0], 0u);
    const std::vector<Shape> lines = of(0x060192D2);
    // The vertical lines come first, then the horizontal ones, which is why the second loop starts
    // at 41.
    ASSERT_EQ(lines.size(), 41u + 29u);
    std::vector<u32> xs, ys;
    for (u32 k = 0; k < 41; k++) {
        EXPECT_EQ(lines[k].r4, lines[k].r6);
        EXPECT_EQ(lines[k].r5, 0u);
        EXPECT_EQ(lines[k].r7, 223u);
        xs.push_back(lines[k].r4);
    }
    for (u32 k = 41; k < 70; k++) {
        EXPECT_EQ(lines[k].r4, 0u);
        EXPECT_EQ(lines[k].r6, 319u);
        EXPECT_EQ(lines[k].r5, lines[k].r7);
        ys.push_back(lines[k].r5);
    }
    EXPECT_EQ(xs.front(), 0u);
    EXPECT_EQ(xs[19], 152u);
    EXPECT_EQ(xs[20], 159u);
    EXPECT_EQ(xs.back(), 319u);
    EXPECT_EQ(ys[13], 104u);
    EXPECT_EQ(ys[14], 111u);
    EXPECT_EQ(ys.back(), 223u);
    EXPECT_EQ(get32(kRunFlag), 0u);
}

TEST_F(PatternsTest, TextStripsGoToTheWorkerOfTheLayout) {
    stand_in(0x060193B4, recorder<0x060193B4>);
    stand_in(0x06019404, recorder<0x06019404>);
    // A strip is three bytes and a layout has four strips, so the second layout starts at +12. The
    // values from 0x80 up show that the bytes are passed without sign extension.
    put_bytes(kTextStrips, {1, 2, 3, 4, 5, 6, 0x80, 0x90, 0xA0, 7, 8, 9});
    put_bytes(kTextStrips + 12, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0});
    mark_saved();
    run(f_06019430);
    expect_saved();
    // The workers take three arguments, so what r7 happens to hold is dropped before comparing.
    for (Call& c : g_calls)
        c = given(c, 3);
    EXPECT_EQ(g_calls, (std::vector<Call>{{0x060193B4, 1, 2, 3, 0},
                                          {0x060193B4, 4, 5, 6, 0},
                                          {0x060193B4, 0x80, 0x90, 0xA0, 0},
                                          {0x060193B4, 7, 8, 9, 0}}));
    g_calls.clear();
    put8(kLayoutByte, 1);
    run(f_06019430);
    ASSERT_EQ(g_calls.size(), 4u);
    // A strip of zeros is still passed on; it is the worker that does nothing for a length of 0.
    EXPECT_EQ(given(g_calls[3], 3), (Call{0x06019404, 0, 0, 0, 0}));
}

TEST_F(PatternsTest, StripWorkersClearTheirRectangles) {
    for (u32 k = 0; k < 0x3000; k += 4)
        put32(kPatternBitmap + k, 0x11111111);
    // Upright: column 1, row 2, two cells: x 8-23 of rows 16-23.
    ctx.r[4] = 1;
    ctx.r[5] = 2;
    ctx.r[6] = 2;
    run(f_060193B4);
    // One row above and one below are included to catch an overrun. At two pixels a byte, x 8-23
    // is bytes 4 to 11, so the long at +12 must keep its fill.
    for (u32 y = 15; y <= 24; y++) {
        const bool inside = y >= 16 && y <= 23;
        EXPECT_EQ(get32(kPatternBitmap + y * 256 + 4), inside ? 0u : 0x11111111u) << y;
        EXPECT_EQ(get32(kPatternBitmap + y * 256 + 8), inside ? 0u : 0x11111111u) << y;
        EXPECT_EQ(get32(kPatternBitmap + y * 256 + 12), 0x11111111u) << y;
    }
    // Turned: column 1, row 2, no length: nothing.
    ctx.r[4] = 1;
    ctx.r[5] = 2;
    ctx.r[6] = 0;
    run(f_06019404);
    // Looks for changes anywhere in the 48 filled rows; those from the upright call in rows 16-23
    // are expected, and others would come from the empty strip.
    for (u32 k = 0; k < 0x3000; k += 4)
        if (get32(kPatternBitmap + k) != 0x11111111) {
            EXPECT_TRUE(k / 256 >= 16 && k / 256 <= 23) << k;
        }
    // Turned: x 312 - 16 to 319 - 16 of rows 8-15.
    ctx.r[6] = 1;
    // r4 and r5 still hold 1 and 2, because the empty run left them alone. The column now picks
    // the rows and the row counts back from the right edge: x 296 is byte 148.
    run(f_06019404);
    for (u32 y = 7; y <= 16; y++)
        EXPECT_EQ(get32(kPatternBitmap + y * 256 + 148), y >= 8 && y <= 15 ? 0u : 0x11111111u) << y;
}


TEST_F(PatternsTest, ScreenSetUpPutsTheBitmapUnderTheTextOfEitherLayout) {
    struct Case {
        u32 layout, cycle_b1, prina, prinb;
    };
    stand_in(0x06017F2A, [](SH2Context& c) {
        // Bits 0x00C0 are set here on purpose: the screen set-up has to clear them, giving 0x8103,
        // and can do so just if it changes the word after the page set-up.
        put16(kVdp2Image, 0x81C3); // what the page set-up leaves
        rts(c);
    });
    stand_in(kit::kVdp1Setup, [](SH2Context& c) { rts(c); });
    stand_in(0x06015B1A, recorder<0x06015B1A>);
    stand_in(0x060165E8, recorder<0x060165E8>);
    stand_in(0x060194DC, recorder<0x060194DC>);
    // The layout decides one cycle-pattern long and the two priority words; the remaining values
    // below hold for both layouts.
    for (const Case& c : {Case{0, 0xFF3FFFF7, 0x0600, 0x0700}, Case{1, 0x04FFFFFF, 0x0607, 0x0000}}) {
        SCOPED_TRACE(c.layout);
        g_calls.clear();
        put8(kLayoutByte, c.layout);
        mark_saved();
        run(f_06019530);
        expect_saved();
        EXPECT_EQ(image(0x00), 0x8103u);
        EXPECT_EQ(get32(kVdp2Image + 0x10), 0xFFF5FFF5u);
        EXPECT_EQ(get32(kVdp2Image + 0x14), 0xFFFFFFFFu);
        EXPECT_EQ(get32(kVdp2Image + 0x1C), c.cycle_b1);
        EXPECT_EQ(get32(kVdp2Image + 0x7C), 0x00010000u);
        EXPECT_EQ(get32(kVdp2Image + 0xAC), 0x0000FFFFu);
        EXPECT_EQ(image(0xF8), c.prina);
        EXPECT_EQ(image(0xFA), c.prinb);
        EXPECT_EQ(image(0xFC), 0u);
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(image(0xF0 + 2 * k), 0x0505u);
        EXPECT_EQ(get16(0x25F00802), 0xF3FFu);
        ASSERT_EQ(g_calls.size(), 3u);
        EXPECT_EQ(given(g_calls[0], 1), (Call{0x06015B1A, 0x06027794, 0, 0, 0}));
        EXPECT_EQ(given(g_calls[1], 1), (Call{0x060165E8, kPatternBitmap, 0, 0, 0}));
        EXPECT_EQ(g_calls[2].at, 0x060194DCu); // the help lines last
    }
}

} // namespace
} // namespace kit_test
