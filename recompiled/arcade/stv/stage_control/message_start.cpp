// The timed English messages of the scene sequence: one of six fixed scripts
// at its start position in the last 64 slots, its first frame run at once.
// The second message carries the cabinet clock's year as a number printed
// into the second name table beside it.
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_stv {

Routine r_06038344{module, 0x06038344, f_06038344, 178};

namespace {
using namespace stage_control;

constexpr u32 kLocals = 56;
constexpr u32 kNumberWord = 0;  // the message number
constexpr u32 kYearCursor = 48; // column, row of the year's printer
constexpr u32 kMessageSlots = 64;

struct Start {
    u32 column, row, script;
};
constexpr Start kStarts[] = {
    {8, 5, 0x0606A638}, {2, 7, 0x0606A6BC},  {2, 7, 0x0606A6F0},
    {2, 6, 0x0606A874}, {31, 6, 0x0606A89C}, {30, 6, 0x0606A8C4},
};
constexpr i32 kYearMessage = 1;
constexpr u32 kYearBase = 0x802;

} // namespace

void f_06038344(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06038344);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    const u32 frame = r[15];
    const i32 m = i32(i16(r[4]));
    st16(frame + kNumberWord, u32(m));
    r[4] = kStageMessageHandler;
    r[5] = kBriefingFirstSlot;
    r[6] = kMessageSlots;
    polled_call(ctx, tm, f_06005D8C, 0x0603835C);
    const u32 s = r[0];
    r[14] = s;
    if (s != 0) {
        st8(s + object::kKind, kBriefingKind);
        if (m >= 0 && m < i32(std::size(kStarts))) {
            const Start& st = kStarts[m];
            st16(s + message::kHomeColumn, st.column);
            st16(s + message::kColumn, st.column);
            st16(s + message::kHomeRow, st.row);
            st16(s + message::kRow, st.row);
            st32(s + message::kScript, st.script);
        }
        if (m == kYearMessage) {
            const u32 year = kYearBase + (ld8(ld32(kClockReadingPointer) + 5) & 15);
            st16(frame + kYearCursor + cursor::kColumn, 42);
            st16(frame + kYearCursor + cursor::kRow, 14);
            push(ctx, 18);
            push(ctx, u32(-4));
            r[4] = frame + kYearCursor;
            r[5] = kFontItem;
            r[6] = 0xEC00;
            r[7] = year;
            polled_call(ctx, tm, f_06036CDC, 0x0603841C);
            r[15] += 8;
        }
        st16(s + message::kItem, 0xEC00);
        st16(s + message::kFontItem, kFontItem);
        st8(s + message::kByte90, 0);
        st8(s + message::kByte91, 0);
        st16(s + message::kPage, 0);
        st16(s + message::kDelay, 0);
        st16(s + message::kTimer, 0);
        st16(s + message::kSound, 0);
        r[4] = s;
        via(ctx, tm, ld32(s + object::kHandler), 0x06038472);
    }
    r[15] += kLocals;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
