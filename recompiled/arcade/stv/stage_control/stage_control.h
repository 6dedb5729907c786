// The stage briefing and its text printers: the briefing start with its date
// header and stage palette, the briefing objects (message reveal, quad sprite,
// cell fill, text writer, tile and block transfer), and the text-layer kit
// beneath them: glyph lookup, decimal and block-digit numbers, cell blocks,
// fills, characters at a cursor and percentage displays.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/stage_control/stage_control_memory.h"
#include "runtime/core/frame.h"

namespace p_stv {

// Callees of other subsystems, called directly.
void f_0604A170(SH2Context& ctx); // sprite set r5 tied to slot r4 as VDP1 character r6
void f_0604A348(SH2Context& ctx); // colour offset off for the screens of mask r4
void f_0605D514(SH2Context& ctx);
void f_0601417A(SH2Context& ctx); // timed pattern script step
void f_06014412(SH2Context& ctx); // x, y += velocity
void f_06030D30(SH2Context& ctx); // slot r4's movement_script run for a frame
void f_0604A254(SH2Context& ctx); // slot r4's current pattern sent over its character
void f_06058746(SH2Context& ctx); // character r4 released

void f_060365C8(SH2Context& ctx); // stage briefing start and its date header
void f_06033B10(SH2Context& ctx); // stage briefing object (object handler)
void f_06033EDA(SH2Context& ctx); // scene script object (object handler)
void f_06034A2C(SH2Context& ctx); // extended scene command r5 of object r4
void f_060352AC(SH2Context& ctx); // one step of object r4's cell-graphics animation
void f_0603643C(SH2Context& ctx); // piece r5 of VDP2 item r4 (bit 15: over frames)
void f_060384DA(SH2Context& ctx); // stage palette r5 into the sprite colours from r4
void f_0603566E(SH2Context& ctx); // message reveal object (object handler)
void f_0603535E(SH2Context& ctx); // quad sprite object (object handler)
void f_06036324(SH2Context& ctx); // cell fill object (object handler)
void f_06035C7A(SH2Context& ctx); // text writer object (object handler)
void f_060364EE(SH2Context& ctx); // VDP2 graphics block r4, page r5: the whole block
void f_06036538(SH2Context& ctx); // block-transfer object (object handler)
void f_06036108(SH2Context& ctx); // briefing tile object (object handler)
void f_0603819C(SH2Context& ctx); // glyph of character r6, font r5: place r4, size r7
void f_06036CDC(SH2Context& ctx); // decimal number r7 in glyph digits at cursor r4
void f_06036AA4(SH2Context& ctx); // number in block digits at cursor r4
void f_06036FB0(SH2Context& ctx); // cell block r5 of size r6 at cursor r4
void f_060371B4(SH2Context& ctx); // rectangle r4, r5, r6, r7 filled
void f_06037084(SH2Context& ctx); // character r6 at cursor r4
void f_06036A22(SH2Context& ctx); // short text r6 at cursor r4
void f_0603720C(SH2Context& ctx); // field of r5 x r6 cells blanked at cursor r4
void f_0603726C(SH2Context& ctx); // block-digit value and percent sign
void f_060372A4(SH2Context& ctx); // the same, capped at 100 in a blanked field
void f_06037316(SH2Context& ctx); // glyph-digit value and percent sign
void f_0603734E(SH2Context& ctx); // the same, capped at 100 in a blanked field
void f_060373D2(SH2Context& ctx); // percentage bonus r5 in block digits at cursor r4, awarded
void f_06037506(SH2Context& ctx); // the same in the English glyphs, style r7
void f_0603764A(SH2Context& ctx); // stage result message started, outcome r4 (0: boss destroyed)
void f_06037A3A(SH2Context& ctx); // every briefing, caption and message object removed
void f_06038344(SH2Context& ctx); // timed English message r4 (0-5) started and run once
void f_06037A74(SH2Context& ctx); // English stage message object (object handler)

namespace stage_control {

// Routines of other parts of the program, reached at their SH-2 addresses.
constexpr u32 kSignedDivide = display_entry::kSignedDivide;
constexpr u32 kUnsignedRemainder = display_entry::kUnsignedRemainder;
constexpr u32 kSignedRemainder = display_entry::kSignedRemainder;
constexpr u32 kColourCopy = 0x0605AFAC;
constexpr u32 kRandom = 0x06058176;
constexpr u32 kScoreAward = 0x0602712C;
constexpr u32 kStageMessageHandler = 0x06037A74;
constexpr u32 kDmaPrepare = display_entry::kDmaPrepare;
constexpr u32 kDmaStart = display_entry::kDmaStart;
constexpr u32 kDmaPoll = display_entry::kDmaPoll;

inline Timing entry(SH2Context& ctx, const Routine& self) {
    return core_entry(ctx, self);
}
// A polled call by address (a callee not in the project yet).
inline void via(SH2Context& ctx, const Timing& tm, u32 target, u32 ret) {
    display_text::via(ctx, tm, target, ret);
}
// A taken backward branch of a loop that goes on.
inline void loop_poll(SH2Context& ctx, const Timing& tm, bool again) {
    if (again) branch_poll(ctx, tm);
}
// A signed 16-bit word of emulated memory as a C++ int.
inline i32 word_at(u32 a) {
    return i32(lds16(a));
}

// Cells of consecutive codes from code, h rows of w from (column, row)
// downwards, each ORed with mask; text_plane is read for every row. Returns
// the code after the last cell.
u32 write_code_block(SH2Context& ctx, const Timing& tm, i32 column, i32 row, i32 w, i32 h, u32 code,
                     u32 mask);
// The glyph at sheet cell (sx, sy), w x h cells, copied ORed with mask into
// the plane that plane() gives (read for every row) with its top-left cell at
// (column, top).
template <typename Plane>
void copy_glyph(SH2Context& ctx, const Timing& tm, Plane plane, u32 sheet, i32 sx, i32 sy, i32 w, i32 h,
                i32 column, i32 top, u32 mask) {
    for (i32 j = 0; j < h; j++) {
        const u32 from = sheet + 2 * u32(sx) + kRowPitch * u32(sy + j);
        const u32 to = plane() + 2 * u32(column) + kRowPitch * u32(top + j);
        for (i32 k = 0; k < w; k++) {
            st16(to + 2 * u32(k), (ld16(from + 2 * u32(k)) | mask) & 0xFFFF);
            loop_poll(ctx, tm, k + 1 < w);
        }
        loop_poll(ctx, tm, j + 1 < h);
    }
}
// The briefing child slot leaves its list, as every child kind does it, when
// its head's kind byte is still set.
void leave_child_list(SH2Context& ctx, const Timing& tm, u32 slot);
// A child's removal: out of the list, then its slot freed.
inline void remove_child(SH2Context& ctx, const Timing& tm, u32 slot) {
    leave_child_list(ctx, tm, slot);
    st8(slot + object::kKind, 0);
}
// A child's state or request word: 1 runs on_one, 2 removes the child, any
// other value does nothing.
template <typename F> void child_request(SH2Context& ctx, const Timing& tm, u32 slot, u32 word, F on_one) {
    switch (word_at(slot + word)) {
    case 1:
        on_one();
        break;
    case 2:
        remove_child(ctx, tm, slot);
        break;
    default:
        break;
    }
}
// The printers' frame: r14 down to r8, PR and MACL saved, then locals bytes;
// returns the locals' base, the new r15.
inline u32 open_frame(SH2Context& ctx, u32 locals) {
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= locals;
    return ctx.r[15];
}
inline void close_frame(SH2Context& ctx, u32 locals) {
    ctx.r[15] += locals;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
// The data address of VDP2 item n.
inline u32 item_data(u32 n) {
    return ld32(ld32(kVdp2ItemTablePointer) + 8 * n + 4);
}
// Splits the magnitude v into m digits into the longs at slots (digit k at
// slots + 4k), most significant first, each through the program's signed
// division returning to ret; MACL keeps the last product. Returns the
// significant count, 1 for a value of 0.
u32 split_digits(SH2Context& ctx, const Timing& tm, u32 slots, u32 v, i32 m, u32 ret);

} // namespace stage_control
} // namespace p_stv
