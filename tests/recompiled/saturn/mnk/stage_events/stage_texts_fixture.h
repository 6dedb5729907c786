// Shared set-up for the tests of the stage texts and the text-layer kit: a
// text layer in high work RAM filled with a marker word, cursors and size
// records at fixed places, and calls that check the return and the stack.
#pragma once
#include <map>
#include <vector>

#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace stage_events_test {
using namespace mnk_test;
using namespace p_mnk;

constexpr u32 kPlane = 0x06040000; // 64 x 64 cells
constexpr u32 kMarker = 0x5555;    // what every untouched cell holds
constexpr u32 kCursor = 0x06050000;
constexpr u32 kSizes = 0x06050100; // block_size records

// The run-time library's signed division: r1 / r0 toward zero; counted.
inline int& divisions() {
    static int n = 0;
    return n;
}
inline void divide(SH2Context& c) {
    divisions()++;
    c.r[0] = c.r[0] == 0 ? 0 : u32(i32(c.r[1]) / i32(c.r[0]));
    c.r[1] = c.r[0];
    rts(c);
}

// The glyph lookup: glyphs by character code, the calls it had.
struct Glyph {
    i32 width, height, column, row;
};
struct Lookup {
    u32 source, font, code, size;
};
inline std::map<u32, Glyph>& glyphs() {
    static std::map<u32, Glyph> g;
    return g;
}
inline std::vector<Lookup>& lookups() {
    static std::vector<Lookup> l;
    return l;
}
// The size goes through r7, the source through r4; an unknown code gets a
// missing-glyph box.
inline void glyph_lookup(SH2Context& c) {
    lookups().push_back({c.r[4], c.r[5], c.r[6], c.r[7]});
    const auto it = glyphs().find(c.r[6] & 0xFF);
    const Glyph g = it == glyphs().end() ? Glyph{1, 2, 0, 24} : it->second;
    put16(c.r[7], u32(g.width));
    put16(c.r[7] + 2, u32(g.height));
    put16(c.r[4], u32(g.column));
    put16(c.r[4] + 2, u32(g.row));
    c.r[0] = 0xDEAD;
    rts(c);
}

class TextLayerTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        put32(kTextPlane, kPlane);
        for (u32 i = 0; i < 64 * 64; i++)
            put16(kPlane + 2 * i, kMarker);
        stand_in(entry::kDivide, divide);
        stand_in(text_callee::kGlyphLookup, glyph_lookup);
        divisions() = 0;
        glyphs().clear();
        lookups().clear();
    }
    static u32 cell(i32 column, i32 row) { return get16(kPlane + u32(row * 64 + column) * 2); }
    static void put_cursor(i32 column, i32 row) {
        put16(kCursor, u32(column));
        put16(kCursor + 2, u32(row));
    }
    static i32 cursor_column() { return i16(get16(kCursor)); }
    static i32 cursor_row() { return i16(get16(kCursor + 2)); }
    static void put_size(u32 at, i32 width, i32 height) {
        put16(at, u32(width));
        put16(at + 2, u32(height));
    }
    // Cells that no longer hold the marker.
    static u32 written() {
        u32 n = 0;
        for (u32 i = 0; i < 64 * 64; i++)
            n += get16(kPlane + 2 * i) != kMarker;
        return n;
    }
    // Runs the routine as a call from kReturn, with r8-r14 marked and checked
    // kept, and the stack back where it was.
    void run(SH2Fn f) {
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0xA0000000u + u32(i);
        const u32 sp = ctx.r[15];
        ctx.pr = kReturn;
        f(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA0000000u + u32(i)) << "r" << i;
    }
};

} // namespace stage_events_test
