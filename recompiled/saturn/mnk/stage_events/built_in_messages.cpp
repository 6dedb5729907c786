// The starter of the six built-in messages of the last stage's screens: a
// script message object in the effect slots, its first frame run at once.
// The second message carries the clock's year as a number of its own.
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/stage_events/script_message.h"

namespace p_mnk {

Routine r_0603BDD8{module, 0x0603BDD8, f_0603BDD8, 216};

namespace {
using namespace script_message;

constexpr u32 kFirstSlot = 0x140;
constexpr u32 kSlots = 64;
constexpr u32 kFrame = 4; // the year's cursor record

struct BuiltIn {
    u32 script;
    u32 column, row;
};
// The scripts lie in the last stage's overlay data.
constexpr BuiltIn kMessages[6] = {
    {0x060F1C04, 8, 5}, {0x060F1C88, 2, 7},  {0x060F1CBC, 2, 7},
    {0x060F1E40, 2, 6}, {0x060F1E68, 31, 6}, {0x060F1E90, 30, 6},
};
constexpr u32 kYearMessage = 1;
constexpr u32 kYearBase = 2050;
constexpr u32 kYearByte = 5; // of the clock record: year tens and units, BCD
constexpr u32 kYearColumn = 42;
constexpr u32 kYearRow = 14;
constexpr u32 kYearDigits = 0xFFFFFFFC; // four, drawn leftwards
constexpr u32 kYearStyle = 18;          // glyph set 2 on the second text plane
constexpr u32 kCellBase = 0xEC00;

void leave(SH2Context& ctx, const HandlerCode& c) {
    c.run(0xC8, 0xD6, 8);
    ctx.r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace

void f_0603BDD8(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603BDD8);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 8);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    r[13] = exts16(r[4]);
    const u32 slot = c.call(f_06007CEC, 0x10, message_handler::kPrinting, kFirstSlot, kSlots);
    r[14] = slot;
    c.run(0x14, 0x1A, 5);
    if (slot == 0) return leave(ctx, c);
    c.run(0x1C, 0x24, 6);
    st8(slot + slot::kKind, kKind);
    const i32 n = i32(r[13]);
    if (n >= 0 && n < 6) {
        c.run(0x26, 0x50, 14);
        const BuiltIn& m = kMessages[n];
        st16(slot + kCursor, m.column);
        st16(slot + kCursorRow, m.row);
        st16(slot + kMargin, m.column);
        st16(slot + kMarginRow, m.row);
        st32(slot + kScript, m.script);
        if (u32(n) == kYearMessage) {
            c.run(0x52, 0x74, 14);
            st16(r[15], kYearColumn);
            st16(r[15] + 2, kYearRow);
            const u32 year = kYearBase + (ld8(ld32(kClockReading) + kYearByte) & 15);
            push(ctx, kYearStyle);
            push(ctx, kYearDigits);
            c.call(f_0603A784, 0x76, r[15] + 8, kTextFontItem, kCellBase, year);
            r[15] += 8;
        }
    }
    c.run(0x80, 0xA6, 14);
    st16(slot + kColour, kCellBase);
    st16(slot + kFontItem, kTextFontItem);
    st8(slot + 0x90, 0);
    st8(slot + 0x91, 0);
    st16(slot + kFontPage, 0);
    st16(slot + kCharDelay, 0);
    st16(slot + kTimer, 0);
    st16(slot + kTypeSound, 0);
    c.run(0xA8, 0xB0, 6);
    r[4] = slot;
    polled_via(ctx, c.tm, ld32(slot + slot::kHandler), c.base + 0xB4);
    leave(ctx, c);
}

} // namespace p_mnk
