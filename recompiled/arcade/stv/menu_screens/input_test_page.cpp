// The test menu's input test: both players' seven control lines, redrawn
// every frame until the confirm key; and the three mark printers of the
// menu's cursor column.
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_stv {

// Shows the held state of both players' controls as a small state machine in r14: draw the
// captions once, refresh the lines each frame, then leave. The three mark printers are separate
// entries that share one body and differ only in their text.
Routine r_0600776A{module, 0x0600776A, f_0600776A, 9};
Routine r_0600777C{module, 0x0600777C, f_0600777C, 9};
Routine r_0600778E{module, 0x0600778E, f_0600778E, 9};
Routine r_060077BE{module, 0x060077BE, f_060077BE, 277};

using namespace menu;

namespace {
constexpr u32 kShow = 1, kLeave = 2;
constexpr u32 kCaptions[][2] = {
    {cell(3, 9), 0x060603B8}, {cell(7, 9), 0x06060454}, {cell(26, 9), 0x0606046C}};
constexpr u32 kRowFormats = 0x06060488, kRowFormatSize = 0x18;
// up, down, right, left, A, B, C
constexpr u32 kLineBits[] = {0x20, 0x10, 0x40, 0x80, 0x01, 0x02, 0x04};

// The cell stays in r4 as the caller set it; only the text goes on the stack, and it is dropped
// after the call. The return address is 0xC past each entry.
void mark_printer(SH2Context& ctx, const Routine& self, u32 text) {
    const Timing tm = page_entry(ctx, self);
    push(ctx, ctx.pr);
    push(ctx, text);
    polled_call(ctx, tm, f_06011102, self.address + 0xC);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}
u32 line_text(u32 held, u32 bit) {
    return (held & bit) != 0 ? kLineSet : kLineClear;
}
} // namespace

void f_0600776A(SH2Context& ctx) {
    mark_printer(ctx, r_0600776A, kBlankMark);
}
void f_0600777C(SH2Context& ctx) {
    mark_printer(ctx, r_0600777C, kCursorMark);
}
void f_0600778E(SH2Context& ctx) {
    mark_printer(ctx, r_0600778E, kEditorCursorMark);
}

void f_060077BE(SH2Context& ctx) {
    const Timing tm = page_entry(ctx, r_060077BE);
    u32* r = ctx.r;
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[14] = kDraw;
    for (;;) {
        switch (r[14] & 0xFFFF) {
        case kDraw:
            clear_text_layer(ctx, tm, 0x060077DE);
            // The loop variable must be a reference, because its place in the table gives the
            // return address: 0x060077EA, 0x060077F6, 0x06007802.
            for (const auto& c : kCaptions)
                print(ctx, tm, c[0], c[1], 0x060077EA + 0xC * u32(&c - kCaptions));
            r[14] = kShow;
            break;
        case kShow:
            // One index picks the bit, the format and the screen row, so the bit table must keep
            // the order of the formats; rows run from 10 to 22.
            for (r[13] = 0; r[13] < std::size(kLineBits); r[13]++) {
                const u32 bit = kLineBits[r[13]];
                const u32 second = line_text(ld8(kPlayer2Held), bit);
                const u32 first = line_text(ld8(kPadHeld), bit);
                print(ctx, tm, cell(10 + 2 * r[13], 9), kRowFormats + kRowFormatSize * r[13], first, second,
                      0x06007834 + 0x30 * r[13]);
            }
            // Leaving waits for the next turn, so the current frame is still finished by the frame
            // wait.
            if (confirm_pressed()) r[14] = kLeave;
            break;
        case kLeave:
            ctx.pr = pop(ctx);
            pop_saved(ctx, 9);
            return rts(ctx);
        default:
            break;
        }
        end_turn(ctx, tm, 0x060079C8);
    }
}

} // namespace p_stv
