// The video memory test page: both VDP1 frame buffers, VDP1 VRAM, VDP2 VRAM
// and colour RAM through the diagnostics program's memory test, each with a
// running percentage and a verdict on its line, then the menu palettes back
// and a wait for a select switch.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0601E090{module, 0x0601E090, f_0601E090, 528};

namespace {
// This is the entry of the diagnostics program's 32-bit walking-bit test, which takes its area
// descriptor in r4.
constexpr u32 kMemoryTest = 0x0002F55A;
constexpr u32 kResultColumn = 26;
// The last field is a long at offset 36, so the block ends at 40.
constexpr u32 kBlockSize = 40;
constexpr u32 kNoPosition = 0xFFFF;

namespace text {
constexpr u32 kRunning = 0x06031FC4, kPassed = 0x06031FCC, kFailed = 0x06031FD4;
constexpr u32 kVramPassed = 0x06031FDC, kVramFailed = 0x06031FE4, kVramTail = 0x06031FE0;
} // namespace text

struct Line {
    u32 column, row, attribute, text;
};
// An entry at column 26 carries no cursor row of its own into memory, so it must directly follow
// an entry on the same row.
constexpr Line kStatic[] = {
    {15, 3, 0x7000, 0x06031F68},  {6, 7, 0x3000, 0x06031F78},   {8, 8, 0x7000, 0x06031F80},
    {26, 8, 0x6000, 0x06031F90},  {8, 9, 0x7000, 0x06031F98},   {26, 9, 0x6000, 0x06031F90},
    {8, 10, 0x7000, 0x06031FA8},  {26, 10, 0x6000, 0x06031F90}, {6, 12, 0x3000, 0x06031FB0},
    {8, 13, 0x7000, 0x06031FA8},  {26, 13, 0x6000, 0x06031F90}, {8, 15, 0x7000, 0x06031FB8},
    {26, 15, 0x6000, 0x06031F90},
};

// position is a byte offset into a text plane of 128 bytes per row and 2 per cell: row 8, column
// 32 gives 8 * 128 + 64 = 0x440. divisor is the count of longs less one: 0x40000 / 4 - 1 = 0xFFFF.
// ret is the return address of the first print, from which the later calls' addresses are counted.
struct Memory {
    u32 row, first, length, progress, position, divisor, ret;
};
constexpr Memory kFrameBufferA{8, 0x25C80000, 0x00040000, 0x06018BA0, 0x0440, 0x0000FFFF, 0x0601E1F0};
// Same address as the first buffer, since VDP1 shows the CPU only the buffer being drawn to; the
// frame change between the two runs brings the other one here.
constexpr Memory kFrameBufferB{9, 0x25C80000, 0x00040000, 0x06018BA0, 0x04C0, 0x0000FFFF, 0x0601E250};
constexpr Memory kVdp1Vram{10, 0x25C00000, 0x00080000, 0x06018BA0, 0x0540, 0x0001FFFF, 0x0601E2A0};
constexpr Memory kVdp2Vram{13, 0x25E00000, 0x00080000, 0x06018508, kNoPosition, 0x0001FFFF, 0x0601E300};
constexpr Memory kColourRam{15, 0x25F00000, 0x00001000, 0x06018BA0, 0x07C0, 0x000003FF, 0x0601E3A0};

// The methods depend on registers that f_0601E090 loads first: r8 fail attribute, r10 zero, r11
// result column, r12 and r13 the addresses of the cursor row and column, r15 the descriptor block.
class VideoPage {
  public:
    VideoPage(SH2Context& ctx, const Timing& tm) : ctx_(ctx), r(ctx.r), tm_(tm) {}
    void print(u32 attribute, u32 text, u32 ret) { held_print(ctx_, tm_, attribute, text, ret); }
    void wait(u32 ret) { polled_call(ctx_, tm_, f_0601547E, ret); }
    // The block filled in its order; the end mark only where the list has a position.
    void fill(const Memory& m) {
        st32(r[15], m.first);
        st32(r[15] + 4, m.length);
        st32(r[15] + 8, r[10]);
        st32(r[15] + 12, m.progress);
        st16(r[15] + 16, m.position);
        if (m.position != kNoPosition) st16(r[15] + 18, 0xFFFF);
        st32(r[15] + 36, m.divisor);
    }
    void start(const Memory& m) {
        st32(r[13], r[11]);
        st32(r[12], m.row);
        print(0x4000, text::kRunning, m.ret);
    }
    // Returns the test's r0, where anything but 0 counts as a failure. The block must have been
    // filled, with r15 unmoved since.
    u32 test(const Memory& m) {
        r[4] = r[15];
        r[3] = kMemoryTest;
        polled_via(ctx_, tm_, r[3], m.ret + 8);
        return r[0];
    }
    void verdict(const Memory& m, u32 result) {
        st32(r[13], r[11]);
        st32(r[12], m.row);
        if (result != 0)
            print(exts16(r[8]), text::kFailed, m.ret + 16);
        else
            print(pages::kPassText, text::kPassed, m.ret + 16);
    }
    void run(const Memory& m) {
        fill(m);
        start(m);
        verdict(m, test(m));
    }

  private:
    SH2Context& ctx_;
    u32* r;
    const Timing& tm_;
};
} // namespace

void f_0601E090(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601E090);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 11, 10});
    // r10 can be cleared only once the caller's value is on the stack.
    r[10] = 0;
    push_regs(ctx, {9, 8});
    push(ctx, ctx.pr);
    r[8] = pages::kFailText;
    r[11] = kResultColumn;
    r[12] = kCursorRow;
    r[13] = kCursorColumn;
    r[14] = kit::kStringPrinter;
    r[15] -= kBlockSize;
    VideoPage p(ctx, tm);

    polled_call(ctx, tm, f_06017F2A, 0x0601E0B4);
    polled_call(ctx, tm, f_06013A34, 0x0601E0BA);
    image_rmw16(0, 0xFFFF, 0x8000);
    // A plot trigger mode of 0 keeps VDP1 from starting to draw into the memory under test.
    st16(kPtmr, r[10]);
    st32(kVdp1Interlace, r[10]);
    st32(kVdp1FrameChange, 1);
    p.wait(0x0601E0D6);

    u32 ret = 0x0601E0E8;
    for (const Line& l : kStatic) {
        if (l.column != kResultColumn) {
            st32(r[13], l.column);
            if (l.row == 8) r[9] = 8;
            st32(r[12], l.row);
        } else {
            st32(r[13], l.column);
        }
        p.print(l.attribute, l.text, ret);
        ret += 10;
    }

    p.run(kFrameBufferA);
    // The change is requested and two waits pass before the second run, or the first buffer could
    // be tested twice.
    st32(kVdp1FrameChange, 1);
    p.wait(0x0601E230);
    p.wait(0x0601E234);
    p.run(kFrameBufferB);
    p.run(kVdp1Vram);

    // The steps of run() are spelled out here because the text rows must be copied after the
    // running label is printed and before the test writes over VDP2 VRAM, which holds the text
    // plane. Interrupts stay masked until the verdict is printed.
    mask_interrupts(ctx, tm);
    p.fill(kVdp2Vram);
    p.start(kVdp2Vram);
    copy_text_rows(ctx, tm, kVdp2Vram.ret + 4);
    const u32 vram = p.test(kVdp2Vram);
    st32(r[13], r[11]);
    if (vram != 0) {
        st32(r[12], kVdp2Vram.row);
        p.print(pages::kFailText, text::kFailed, kVdp2Vram.ret + 16);
        r[5] = text::kVramFailed;
    } else {
        st32(r[12], kVdp2Vram.row);
        p.print(pages::kPassText, text::kPassed, kVdp2Vram.ret + 24);
        r[5] = text::kVramPassed;
    }
    // Column 32 is where the other lines have their percentage; this memory has no position for
    // one, so a second verdict text goes there.
    set_cursor(32, 13);
    const u32 second = r[5];
    p.print(0x5000, second, kVdp2Vram.ret + 32);
    // No cursor is set, so the tail continues from where the printer left it, in the fail
    // attribute for either result.
    p.print(pages::kFailText, text::kVramTail, kVdp2Vram.ret + 40);
    unmask_interrupts(ctx, tm);

    p.run(kColourRam);
    polled_call(ctx, tm, f_06018158, 0x0601E43C);
    polled_call(ctx, tm, f_060183FE, 0x0601E440);

    r[9] = 1;
    while (r[9] != 0) {
        // A select switch clears r9, but the wait below still runs once more before the loop ends.
        if ((lds16(kInputBlock + 0x2C) & 0x0204) != 0) r[9] = r[10];
        p.wait(0x0601E452);
        if (r[9] != 0) branch_poll(ctx, tm);
    }
    // The block must be dropped before the pops, which expect PR on top of the stack.
    r[15] += kBlockSize;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
