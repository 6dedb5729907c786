// Set-up for the briefing and text-printer tests: a text plane, a VDP2 item
// table with a made-up font sheet and glyph tables in work RAM, the callees
// outside this subsystem stood in by recorders (the display tests' recorder)
// and the program's division by a routine that divides and logs its return.
#pragma once
#include <vector>

#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {

namespace sc = p_stv::stage_control;

constexpr u32 kPlane = 0x06070000;     // the text layer's name table
constexpr u32 kItemTable = 0x06074000; // vdp2_item_table
constexpr u32 kSheet = 0x06076000;     // item 0x81's data: the font sheet

// The division's operands and return address, per call.
struct Division {
    u32 dividend, divisor, pr;
    bool operator==(const Division&) const = default;
};
inline std::vector<Division> g_divisions;
inline void logged_divide(SH2Context& ctx) {
    g_divisions.push_back({ctx.r[1], ctx.r[0], ctx.pr});
    ctx.r[0] = ctx.r[0] == 0 ? 0 : u32(i32(ctx.r[1]) / i32(ctx.r[0]));
    rts(ctx);
}

// A call with its first two stack longs, for callees that take stack words.
struct StackCall {
    u32 entry, r4, r5, r6, r7, s0, s1;
    bool operator==(const StackCall&) const = default;
};
inline std::vector<StackCall> g_stack_calls;
template <u32 Entry> void stack_recorder(SH2Context& ctx) {
    g_stack_calls.push_back(
        {Entry, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ld32(ctx.r[15]), ld32(ctx.r[15] + 4)});
    ctx.r[0] = 0;
    rts(ctx);
}

// object_table slot n.
constexpr u32 slot_at(u32 n) {
    return 0x0607B9C0 + 0xC0 * n;
}

inline u32 cell(i32 column, i32 row, u32 plane = kPlane) {
    return get16(plane + u32(2 * column + 128 * row));
}
// Sheet cell (x, y) of the made-up font sheet.
constexpr u32 sheet_cell(u32 x, u32 y) {
    return 0x1000 + 64 * y + x;
}

class StageControlTest : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        g_divisions.clear();
        g_stack_calls.clear();
        stand_in(sc::kSignedDivide, logged_divide);
        put32(sc::kTextPlane, kPlane);
        put32(p_stv::kVdp2ItemTablePointer, kItemTable);
        put32(kItemTable + 8 * sc::kFontItem + 4, kSheet);
        for (u32 y = 0; y < 32; y++)
            for (u32 x = 0; x < 64; x++)
                put16(kSheet + 2 * (64 * y + x), sheet_cell(x, y));
    }
    template <u32 Entry> void record_stack() { stand_in(Entry, stack_recorder<Entry>); }
    void cursor_at(u32 at, i32 column, i32 row) {
        put16(at, u32(column));
        put16(at + 2, u32(row));
    }
    static i32 column_of(u32 at) { return i32(i16(get16(at))); }
    static i32 row_of(u32 at) { return i32(i16(get16(at + 2))); }
    // Calls fn with stack longs, first at r15, removed after the return.
    void run_with(SH2Fn fn, std::initializer_list<u32> longs) {
        std::vector<u32> v(longs);
        for (size_t k = v.size(); k-- > 0;)
            push(ctx, v[k]);
        run(fn);
        ctx.r[15] += u32(4 * v.size());
    }
};

} // namespace stv_test
