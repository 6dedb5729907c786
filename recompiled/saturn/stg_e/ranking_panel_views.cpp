// The ranking panel's two views of the five entries of the chosen category
// and stage: the places view with the ranking picture and side piece, and
// the dates view; both end with the category's name and note which view is
// shown. Each name loop's head is also an entry of its own, run in the frame
// and registers its view's loop keeps.
#include "recompiled/saturn/stg_e/score_row_walk.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e {

Routine r_060E7574{module, 0x060E7574, f_060E7574, 128};
Routine r_060E7632{module, 0x060E7632, f_060E7632, 33};
Routine r_060E76E0{module, 0x060E76E0, f_060E76E0, 93};
Routine r_060E7758{module, 0x060E7758, f_060E7758, 33};

namespace {

using score_row::Walk;

constexpr u32 kRankingTable = 0x060907CC;
constexpr u32 kCategoryBytes = 480;
constexpr u32 kStageBytes = 80;
constexpr u32 kEntryBytes = 16;
constexpr u32 kCategoryNames = 0x060EFA68;
constexpr u32 kTextArea = 0x25E78316;
constexpr u32 kPictureItem = 0x00200080;
constexpr u32 kPictureMap = 0x0020008C;
constexpr u32 kPictureArea = 0x25E5E0CA;
constexpr u32 kSidePiece = 0x6A06;
constexpr u32 kSideArea = 0x25E78398;
constexpr u32 kPlacesRow = 0x25E7802C + 0x80 * 9;
constexpr u32 kDatesRow = 0x25E78496;
constexpr u32 kDatesRowsEnd = 0x25E78C16;
constexpr u32 kNameCells = 0x25E78B9A;
constexpr u32 kNameStyle = 0x3000;
constexpr u32 kCopy = 0x0601159E;

// Where a view's name loop stands, and the registers it keeps its constants in.
struct View {
    u32 entry, head;
    u32 flag;
    int index_reg, map_reg, style_reg, copy_reg;
};
constexpr View kPlaces{0x060E7574, 0xBE, 0, 9, 10, 12, 13};
constexpr View kDates{0x060E76E0, 0x78, 1, 10, 9, 13, 12};

u32 entry_of(u32 place) {
    return kRankingTable + kCategoryBytes * lds8(kCategoryChoice) + kStageBytes * lds8(kStageChoice) +
           kEntryBytes * place;
}

void open_view(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x00, 0x1E, 24);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= 4;
    c.call(p_mnk::f_060114DA, 0x1C, kTextArea, 0, 31, 20);
}

// The view's flag, then the frame undone.
void close_view(const OverlayCode& c, const View& v) {
    SH2Context& ctx = c.ctx;
    const u32 head = v.entry - c.base + v.head;
    c.run(head + 0x26, head + 0x28, 4);
    st8(kRankingView, v.flag);
    c.run(head + 0x2A, head + 0x40, 30);
    ctx.r[15] += 4;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// From the loop's head with r14 at a character: draw it and the rest of the
// name, store the view's flag and return.
void name_loop(const OverlayCode& c, const View& v) {
    SH2Context& ctx = c.ctx;
    const u32 head = v.entry - c.base + v.head;
    for (;;) {
        c.run(head, head + 0x18, 20);
        const u32 code = ld8(ctx.r[14]);
        push(ctx, ctx.r[v.style_reg]);
        c.call(p_mnk::f_0601159E, head + 0x16,
               ld32(ctx.r[v.map_reg]) + 2 * ld16(ctx.r[v.index_reg] + 2 * (code - 32)), ctx.r[11], 1, 2);
        c.run(head + 0x1A, head + 0x24, 9);
        ctx.r[15] += 4;
        ctx.r[14] += 1;
        ctx.r[11] += 2;
        ctx.r[0] = lds8(ctx.r[14]);
        if (ctx.r[0] == 0) break;
        branch_poll(ctx, c.tm);
    }
    close_view(c, v);
}

// The name loop's set-up and its first test, then the loop.
void category_name(const OverlayCode& c, const View& v, u32 at, u32 n) {
    SH2Context& ctx = c.ctx;
    c.run(at, at + 2 * (n - 1), n + n / 2);
    ctx.macl = 4 * u32(lds8(kCategoryChoice));
    ctx.r[14] = ld32(kCategoryNames + ctx.macl);
    ctx.r[11] = kNameCells;
    ctx.r[v.index_reg] = score_row::kGlyphIndex;
    ctx.r[v.map_reg] = kGlyphMap;
    ctx.r[v.style_reg] = kNameStyle;
    ctx.r[v.copy_reg] = kCopy;
    ctx.r[0] = lds8(ctx.r[14]);
    if (ctx.r[0] != 0) return name_loop(c, v);
    close_view(c, v);
}

} // namespace

void f_060E7574(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7574);
    open_view(c);
    c.run(0x20, 0x26, 5);
    c.call(p_mnk::f_0601176C, 0x24, kPictureItem);
    c.run(0x28, 0x3A, 17);
    push(ctx, 1);
    c.call(p_mnk::f_060115FE, 0x38, ld32(kPictureMap), kPictureArea, 16, 10);
    c.run(0x3C, 0x50, 18);
    push(ctx, 1);
    c.call(p_mnk::f_0601159E, 0x4E, ld32(kPanelCellMap) + kSidePiece, kSideArea, 6, 12);
    c.run(0x52, 0x5E, 9);
    ctx.r[15] += 8;
    for (u32 k = 0; k < 5; k++) {
        c.run(0x60, 0x6C, 12);
        c.call(f_060E6DB0, 0x6A, entry_of(k), kPlacesRow + 0x180 * k, k);
        c.run(0x6E, 0x7A, 8);
        if (k < 4) branch_poll(ctx, c.tm);
    }
    category_name(c, kPlaces, 0x7C, 33);
}

void f_060E7632(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7632);
    name_loop(c, kPlaces);
}

void f_060E76E0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E76E0);
    open_view(c);
    c.run(0x20, 0x2A, 8);
    u32 k = 0;
    for (u32 row = kDatesRow; row < kDatesRowsEnd; row += 0x180, k++) {
        c.run(0x2C, 0x38, 12);
        c.call(f_060E7188, 0x36, entry_of(k), row);
        c.run(0x3A, 0x42, 7);
        if (row + 0x180 < kDatesRowsEnd) branch_poll(ctx, c.tm);
    }
    category_name(c, kDates, 0x44, 26);
}

void f_060E7758(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7758);
    name_loop(c, kDates);
}

} // namespace p_stg_e
