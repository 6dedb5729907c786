// The cartridge memory test page: the four 8 MB windows of the cartridge area
// sized, listed with their sizes, and each window of a known size tested with
// a running percentage, by the diagnostics program's test or the cabinet's
// own as a board work-area word chooses; then a wait for a select switch.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0601F080{module, 0x0601F080, f_0601F080, 480};

namespace {
// A fixed address outside this program's own routines, called through r[3] when the diagnostics
// test is chosen.
constexpr u32 kDiagnosticsTest = 0x0002F55A;
constexpr u32 kFrame = 56;
constexpr u32 kWindowNames = 0x06032280;
constexpr u32 kSizeTexts = 0x060322B4;
constexpr u32 kFirstPosition = 0x03C2;
constexpr u32 kResultColumn = 28;

namespace text {
constexpr u32 kHeading = 0x060322E4, kAddress = 0x060322F0, kSize = 0x060322F8, kDiagnostics = 0x06032304;
constexpr u32 kAbsent = 0x06032314, kDash = 0x06032320, kBytes = 0x06032328, kTooSmall = 0x0603232C;
constexpr u32 kTesting = 0x06032334, kPassed = 0x0603233C, kFailed = 0x06032344, kFooter = 0x0603234C;
} // namespace text

// The locals, as offsets from r15; the parameter block follows them.
namespace local {
// The block at +16 takes the remaining 40 bytes of the 56-byte frame; its last long is at block
// +36.
constexpr u32 kAbsentByte = 0, kSizeByte = 4, kNamesEnd = 8, kChoice = 12, kBlock = 16;
// These reuse the places of the first three locals, so the window list must be finished before
// they are set.
constexpr u32 kPosition = 0, kRowA = 4, kRowB = 8;
} // namespace local

// Holds no page state of its own: the locals are in the stack frame at r[15], and r[8], r[10] and
// r[13] must already hold the plain attribute and the addresses of the cursor's row and column.
class CartridgePage {
  public:
    CartridgePage(SH2Context& ctx, const Timing& tm) : ctx_(ctx), r(ctx.r), tm_(tm) {}
    u32 at(u32 offset) const { return r[15] + offset; }
    void print(u32 attribute, u32 text, u32 ret) { held_print(ctx_, tm_, attribute, text, ret); }
    void print_at(u32 column, u32 row, u32 attribute, u32 text, u32 ret) {
        st32(r[13], column);
        st32(r[10], row);
        print(attribute, text, ret);
    }
    void copy_text(u32 ret) { copy_text_rows(ctx_, tm_, ret); }

    // Two pointers walk the size bytes in step, one for the absent test and one for the size text.
    // The sizes must have been found by f_0601F480 before this runs.
    void list_windows() {
        set_cursor(3, 7);
        st32(at(local::kSizeByte), kCartridgeWindowSizes);
        st32(at(local::kAbsentByte), kCartridgeWindowSizes);
        st32(at(local::kNamesEnd), kSizeTexts);
        // Names are 13 bytes each and end where the size texts begin: 0x06032280 + 4 * 13 =
        // 0x060322B4, hence four passes.
        for (r[11] = kWindowNames; r[11] < ld32(at(local::kNamesEnd)); r[11] += 13) {
            print(exts16(r[8]), r[11], 0x0601F166);
            st32(r[13], 16);
            // The size byte 0xFF reads as negative, which marks a window where nothing answered.
            if (i32(lds8(ld32(at(local::kAbsentByte)))) < 0) {
                print(0x3000, text::kAbsent, 0x0601F17A);
            } else {
                const u32 b = ld8(ld32(at(local::kSizeByte)));
                // Size texts are 9 bytes each, so size byte 3 picks the text at offset 27.
                print(0x5000, kSizeTexts + exts8(9 * b), 0x0601F18E);
            }
            st32(r[13], kResultColumn);
            print(0x6000, text::kDash, 0x0601F19C);
            print(exts16(r[8]), text::kBytes, 0x0601F1A6);
            st32(r[13], 3);
            st32(at(local::kSizeByte), ld32(at(local::kSizeByte)) + 1);
            st32(at(local::kAbsentByte), ld32(at(local::kAbsentByte)) + 1);
            if (r[11] + 13 < ld32(at(local::kNamesEnd))) branch_poll(ctx_, tm_);
        }
    }

    void test_window(u32 n) {
        const u32 b = lds8(kCartridgeWindowSizes + n);
        const u32 row = ld32(at(local::kRowA));
        // The signed load turns the byte 0xFF into 0xFFFFFFFF, so the comparison is with the full
        // long.
        if (b == 0xFFFFFFFF) return print_at(kResultColumn, row, 0x3000, text::kAbsent, 0x0601F1F2);
        // Size byte 4 means that only the window's base answered. It gives no length to test, so
        // the window is left out.
        if (b == 4) return print_at(kResultColumn, row, 0x5000, text::kTooSmall, 0x0601F206);
        print_at(kResultColumn, row, 0x4000, text::kTesting, 0x0601F216);
        copy_text(0x0601F224);
        // Size byte 0 gives 1 << 20, or 1 MB, and size byte 3 gives 1 << 23, the whole 8 MB
        // window.
        const u32 length = shift_via(ctx_, tm_, f_0602664C, 1, b + 20, 0x0601F230);
        const u32 block = at(local::kBlock);
        // The parameter block handed to either test in r[4]: start address, length, a zeroed long,
        // then the progress printer and its position. The long at +32 is filled once by f_0601F080
        // and must survive from window to window.
        st32(block, kCartridgeLow + n * 0x00800000);
        st32(block + 4, length);
        st32(block + 8, 0);
        st32(block + 12, kit::kProgressPrinter);
        st16(block + 16, ld32(at(local::kPosition)));
        st16(block + 18, 0xFFFF);
        // The index of the last long in the tested length: 1 MB gives 0x3FFFF.
        st32(block + 36, divide_via(ctx_, tm_, f_06026350, length, 4, 0x0601F26A) - 1);
        r[4] = at(local::kBlock);
        if (ld32(at(local::kChoice)) == 1) {
            r[3] = kDiagnosticsTest;
            polled_via(ctx_, tm_, r[3], 0x0601F27E);
        } else {
            polled_call(ctx_, tm_, f_0601F550, 0x0601F286);
        }
        // Both tests report in r[0], where zero means passed.
        if (r[0] == 0)
            print_at(kResultColumn, ld32(at(local::kRowB)), pages::kPassText, text::kPassed, 0x0601F29A);
        else
            print_at(kResultColumn, ld32(at(local::kRowB)), pages::kFailText, text::kFailed, 0x0601F2AA);
    }

  private:
    SH2Context& ctx_;
    u32* r;
    const Timing& tm_;
};
} // namespace

void f_0601F080(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601F080);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    r[8] = pages::kPlainText;
    r[9] = kCartridgeWindowSizes;
    r[10] = kCursorRow;
    r[13] = kCursorColumn;
    r[14] = kit::kStringPrinter;
    CartridgePage p(ctx, tm);
    st32(p.at(local::kChoice), 0);
    st32(p.at(local::kBlock + 32), kTextMap);
    r[12] = kResultColumn;

    polled_call(ctx, tm, f_06017F2A, 0x0601F0B0);
    polled_call(ctx, tm, f_06013A34, 0x0601F0B6);
    polled_call(ctx, tm, f_0601547E, 0x0601F0BC);
    image_rmw16(0, 0xFFFF, 0x8000);
    p.print_at(17, 1, exts16(r[8]), text::kHeading, 0x0601F0D4);
    p.print_at(16, 5, exts16(r[8]), text::kAddress, 0x0601F0E0);
    p.print_at(28, 5, exts16(r[8]), text::kSize, 0x0601F0EC);
    st16(kCartridgeControl, 12);
    // All three low bits must be set to choose the diagnostics program's test; otherwise the
    // choice stays 0 and f_0601F550 runs.
    if ((ld8(kBoardTestSelect) & 7) == 7) {
        p.print_at(15, 3, 0x6000, text::kDiagnostics, 0x0601F10A);
        st32(p.at(local::kChoice), 1);
    }
    // Fills the four size bytes that both the list and the tests read, so it comes before them.
    polled_call(ctx, tm, f_0601F480, 0x0601F116);
    p.list_windows();
    p.copy_text(0x0601F1C8);

    r[11] = 0;
    // The rows start at 7 and grow by 2 for each window, while the progress position grows by 256,
    // so the result and the percentage keep to the window's own line.
    st32(p.at(local::kRowA), 7);
    st32(p.at(local::kRowB), 7);
    st32(p.at(local::kPosition), kFirstPosition);
    for (; i32(r[11]) < 4; r[11]++) {
        p.test_window(r[11]);
        st32(p.at(local::kRowA), ld32(p.at(local::kRowA)) + 2);
        st32(p.at(local::kRowB), ld32(p.at(local::kRowB)) + 2);
        st32(p.at(local::kPosition), ld32(p.at(local::kPosition)) + 256);
        if (r[11] < 3) branch_poll(ctx, tm);
    }

    p.print_at(12, 20, exts16(r[8]), text::kFooter, 0x0601F2E2);
    polled_call(ctx, tm, f_060183D8, 0x0601F2E6);
    // Either of the two bits ends the wait. They are tested before the first call in the loop, so
    // a bit that is already set leaves at once.
    while ((ld16(kInputBlock + 0x2C) & 0x0204) == 0) {
        polled_call(ctx, tm, f_0601547E, 0x0601F2F2);
        branch_poll(ctx, tm);
    }
    // The control was set to 12 for the tests; on leaving, bit 3 of the work-area word decides
    // whether it stays 12 or becomes 13.
    st16(kCartridgeControl, (ld32(kBoardAreaWord) & 8) != 0 ? 12 : 13);
    r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
